// Durable save on POSIX systems: exclusive create, fsync, rename and fsync of the directory.
#include "durable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace kolmun {

namespace {

std::string directoryOf(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? "." : std::string(file.substr(0, slash + 1));
}

// A rename changes the directory, not the file, so only the directory's own sync puts it on the
// disk; until then a power cut may bring back the old file. A save that can't be made to last is
// reported as failed: the caller still has the code and can tell the user or save again.
bool syncDirectoryOf(const char* file) {
  const int directory = open(directoryOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory == -1) {
    return false;
  }
  const bool synced = fsync(directory) == 0;
  close(directory);
  return synced;
}

} // namespace

unsigned currentProcessId() {
  return static_cast<unsigned>(getpid());
}

NewFile createNewFile(const char* name) {
  // O_EXCL fails on any existing name; a link is not followed, not even one to nothing.
  const int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor == -1) {
    return {nullptr, errno == EEXIST};
  }
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    close(descriptor);
    std::remove(name);
  }
  return {file, false};
}

bool flushToDisk(std::FILE* file) {
  return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool replaceFile(const char* from, const char* to) {
  return std::rename(from, to) == 0 && syncDirectoryOf(to);
}

} // namespace kolmun
