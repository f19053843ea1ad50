// Durable save on Windows: CREATE_NEW, _commit and a written-through MoveFileEx.
#include "durable_file.h"

#include <cstdint>
#include <fcntl.h>
#include <io.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace kolmun {

unsigned currentProcessId() {
  return GetCurrentProcessId();
}

NewFile createNewFile(const char* name) {
  // msvcrt's fopen has no exclusive mode; CREATE_NEW fails on any existing name, a link included.
  // The sharing is fopen's.
  const HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return {nullptr, error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS};
  }
  const int descriptor =
      _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (descriptor == -1) {
    CloseHandle(handle);
    std::remove(name);
    return {};
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) {
    _close(descriptor); // closes the handle too
    std::remove(name);
  }
  return {file, false};
}

bool flushToDisk(std::FILE* file) {
  // _commit is the C runtime's FlushFileBuffers.
  return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool replaceFile(const char* from, const char* to) {
  // Windows refuses to replace a file while anyone holds it open: another save's rename that is
  // still writing itself through, a reader, a virus scanner. Such a hold ends in moments, so the
  // rename is tried again for a while before the save gives up.
  constexpr int TRIES = 20;
  constexpr DWORD PAUSE_MS = 25;
  for (int tries = 1;; ++tries) {
    // The ANSI variant reads the names as fopen does. Write-through returns only once the rename
    // itself is on the disk.
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE) {
      return true;
    }
    const DWORD error = GetLastError();
    if (tries == TRIES || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
      return false;
    }
    Sleep(PAUSE_MS);
  }
}

} // namespace kolmun
