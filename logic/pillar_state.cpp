#include "pillar_state.h"
