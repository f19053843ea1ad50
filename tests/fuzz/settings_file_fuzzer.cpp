// libFuzzer target: the settings-file string format and loadSettings on arbitrary file contents.
#include "settings_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// One file per fuzzing process, removed when it ends.
struct ScratchFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kolmun-fuzz-" + std::to_string(getpid()) + ".cfg");
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& scratchFile() {
  static const ScratchFile file;
  return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<std::string> decoded = kolmun::decodeSettingsString(bytes);
  if (decoded) {
    const std::string encoded = kolmun::encodeSettingsString(*decoded);
    const auto* const encodedBytes = reinterpret_cast<const std::uint8_t*>(encoded.data());
    require(kolmun::decodeSettingsString(std::span(encodedBytes, encoded.size())) == decoded);
  }

  // The file reader must agree with the in-memory decoder on every content.
  {
    std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string code = "unchanged";
  const bool loaded = kolmun::loadSettings(scratchFile().c_str(), code);
  require(loaded == decoded.has_value());
  require(code == (loaded ? *decoded : std::string("unchanged")));
  return 0;
}
