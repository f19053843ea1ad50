// Durable save on POSIX systems: fsync and rename.
#include "durable_file.h"

#include <unistd.h>

namespace kolmun {

bool flushToDisk(std::FILE* file) {
  return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool replaceFile(const char* from, const char* to) {
  return std::rename(from, to) == 0;
}

} // namespace kolmun
