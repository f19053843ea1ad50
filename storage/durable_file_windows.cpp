// Durable save on Windows: _commit and a written-through MoveFileEx.
#include "durable_file.h"

#include <io.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace kolmun {

bool flushToDisk(std::FILE* file) {
  // _commit is the C runtime's FlushFileBuffers.
  return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool replaceFile(const char* from, const char* to) {
  // The ANSI variant reads the names as fopen does. Write-through returns only once the rename
  // itself is on the disk.
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

} // namespace kolmun
