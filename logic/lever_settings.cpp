#include "lever_settings.h"
