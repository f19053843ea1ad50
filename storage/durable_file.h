// The steps of a durable save that each platform does its own way.
#pragma once

#include <cstdio>

namespace kolmun {

// No other program running on this computer has this number at the same time.
unsigned currentProcessId(); // a DWORD on Windows, a pid_t elsewhere: 32 bits either way

struct NewFile {
  std::FILE* file = nullptr; // open for binary writing; null when it couldn't be created
  bool nameTaken = false;    // null because something (a file, a directory, a link) has the name
};

// Creates the file only if nothing has that name yet; a link at the name is not followed.
NewFile createNewFile(const char* name);

// Flushes the stream and waits until its bytes are on the disk.
bool flushToDisk(std::FILE* file);

// Renames `from` over `to`, replacing an existing file in one step, and waits until the rename
// itself is on the disk. False when the rename fails (both files then as they were) or when it
// can't be put on the disk (`to` may then be the new file, or after a power cut the old one).
bool replaceFile(const char* from, const char* to);

} // namespace kolmun
