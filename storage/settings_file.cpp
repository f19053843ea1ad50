// The settings file: the current lever-effect code as one length-prefixed string.
#include "settings_file.h"

#include "durable_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace kolmun {

namespace {

constexpr std::uint8_t WIDE_LENGTH_MARK = 0xFF;
constexpr std::uint16_t LONG_LENGTH_MARK = 0xFFFF;
constexpr std::size_t LONGEST_PREFIX = 7; // FF, FFFF, 32-bit length
constexpr std::size_t FIRST_WIDE_LENGTH = 0xFF;
constexpr std::size_t FIRST_LONG_LENGTH = 0xFFFE;

struct LengthPrefix {
  std::size_t size; // bytes the prefix itself takes
  std::uint64_t length;
};

std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

void appendLittleEndian(std::string& out, std::uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) {
    out.push_back(static_cast<char>(value & 0xFFU));
    value >>= 8;
  }
}

// Reads only as far as the bytes go; nothing when they end inside the prefix.
std::optional<LengthPrefix> parseLengthPrefix(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    return std::nullopt;
  }
  if (bytes[0] != WIDE_LENGTH_MARK) {
    return LengthPrefix{1, bytes[0]};
  }
  if (bytes.size() < 3) {
    return std::nullopt;
  }
  const std::uint32_t wide = readLittleEndian(bytes.subspan(1, 2));
  if (wide != LONG_LENGTH_MARK) {
    return LengthPrefix{3, wide};
  }
  if (bytes.size() < LONGEST_PREFIX) {
    return std::nullopt;
  }
  return LengthPrefix{LONGEST_PREFIX, readLittleEndian(bytes.subspan(3, 4))};
}

// Closes the file when the reading or writing function leaves.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t READ_CHUNK = 4096;

// Reads `length` bytes a chunk at a time, so a length prefix that claims more than the file holds
// never allocates more than the file gives.
bool readText(std::FILE* in, std::uint64_t length, std::string& text) {
  std::array<char, READ_CHUNK> chunk{};
  while (text.size() < length) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), length - text.size()));
    const std::size_t read = std::fread(chunk.data(), 1, wanted, in);
    text.append(chunk.data(), read);
    if (read != wanted) {
      return false;
    }
  }
  return true;
}

// Writes all bytes and puts them on the disk; closes the file either way.
bool writeAndClose(std::FILE* out, std::string_view bytes) {
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  written = written && flushToDisk(out);
  return std::fclose(out) == 0 && written;
}

struct TemporaryFile {
  std::string name;
  std::FILE* file = nullptr;
};

constexpr int TEMPORARY_NAME_TRIES = 16;

// Numbers the saves of this program, so that threads saving at once take different names.
std::atomic<unsigned> savesStarted{0};

// A temporary file of this save alone: beside the target, so that the rename stays in one
// directory and with it atomic; named after the program and the save, so that saves of other
// programs and threads don't meet; created only where no file is, so that neither another save's
// file, nor one left by a crash, nor a link planted at the name is written through. A name in use
// (also by a program of the same number on another computer, in a shared folder) is skipped for
// the next.
TemporaryFile createTemporaryBeside(const char* target) {
  const std::string namePrefix =
      std::string(target) + '.' + std::to_string(currentProcessId()) + '-';
  for (int tries = 0; tries < TEMPORARY_NAME_TRIES; ++tries) {
    TemporaryFile temporary{namePrefix + std::to_string(savesStarted++) + ".tmp"};
    const NewFile created = createNewFile(temporary.name.c_str());
    if (created.file != nullptr || !created.nameTaken) {
      temporary.file = created.file;
      return temporary;
    }
  }
  return {};
}

} // namespace

std::string encodeSettingsString(std::string_view text) {
  std::string out;
  const std::size_t length = text.size();
  out.reserve(length + LONGEST_PREFIX);
  if (length < FIRST_WIDE_LENGTH) {
    out.push_back(static_cast<char>(length));
  } else {
    out.push_back(static_cast<char>(WIDE_LENGTH_MARK));
    if (length < FIRST_LONG_LENGTH) {
      appendLittleEndian(out, static_cast<std::uint32_t>(length), 2);
    } else {
      appendLittleEndian(out, LONG_LENGTH_MARK, 2);
      appendLittleEndian(out, static_cast<std::uint32_t>(length), 4);
    }
  }
  out.append(text);
  return out;
}

std::optional<std::string> decodeSettingsString(std::span<const std::uint8_t> bytes) {
  const auto prefix = parseLengthPrefix(bytes);
  if (!prefix || prefix->length > bytes.size() - prefix->size) {
    return std::nullopt;
  }
  const auto characters = bytes.subspan(prefix->size, static_cast<std::size_t>(prefix->length));
  return std::string(characters.begin(), characters.end());
}

bool loadSettings(std::string& code) {
  return loadSettings(SETTINGS_FILE_NAME, code);
}

bool loadSettings(const char* file, std::string& code) {
  const File in(std::fopen(file, "rb"));
  if (!in) {
    return false;
  }
  // Up to the longest prefix; what follows a shorter one is the text's start.
  std::array<std::uint8_t, LONGEST_PREFIX> start{};
  const std::size_t count = std::fread(start.data(), 1, start.size(), in.get());
  const auto prefix = parseLengthPrefix(std::span(start).first(count));
  if (!prefix) {
    return false;
  }
  const auto afterPrefix = std::span(start).first(count).subspan(prefix->size);
  const auto firstCharacters = afterPrefix.first(
      static_cast<std::size_t>(std::min<std::uint64_t>(afterPrefix.size(), prefix->length)));
  std::string text(firstCharacters.begin(), firstCharacters.end());
  if (!readText(in.get(), prefix->length, text)) {
    return false;
  }
  code = std::move(text);
  return true;
}

bool saveSettings(std::string_view code) {
  return saveSettings(SETTINGS_FILE_NAME, code);
}

bool saveSettings(const char* file, std::string_view code) {
  const TemporaryFile temporary = createTemporaryBeside(file);
  if (temporary.file == nullptr) {
    return false; // nothing was created, so nothing to clean up
  }
  // Replacing by rename keeps the old file whole until the new one is complete on the disk.
  if (writeAndClose(temporary.file, encodeSettingsString(code)) &&
      replaceFile(temporary.name.c_str(), file)) {
    return true;
  }
  std::remove(temporary.name.c_str()); // gone already when only the directory's sync failed
  return false;
}

} // namespace kolmun
