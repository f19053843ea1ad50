#include "lever_code.h"
