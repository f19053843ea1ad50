// Must compile with the learning's include paths: a header of its own room and one of the model.
#include "lever_learning.h"
#include "solver.h"
