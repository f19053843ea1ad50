// Must compile with the model's include paths: a header of its own room.
#include "solver.h"
