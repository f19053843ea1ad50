// The two steps of a durable save that each platform does its own way.
#pragma once

#include <cstdio>

namespace kolmun {

// Flushes the stream and waits until its bytes are on the disk.
bool flushToDisk(std::FILE* file);

// Renames `from` over `to`, replacing an existing file in one step (on Windows also written
// through to the disk). False, and both files as they were, when that can't be done.
bool replaceFile(const char* from, const char* to);

} // namespace kolmun
