// Must not compile with the learning's include paths: the session composes the learning, not back.
#include "session.h"
