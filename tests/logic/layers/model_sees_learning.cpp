// Must not compile with the model's include paths: the learning builds on the model, not back.
#include "table_set.h"
