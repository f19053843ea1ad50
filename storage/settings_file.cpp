// The settings file: the current lever-effect code as one length-prefixed string.
#include "settings_file.h"

#include <array>
#include <fstream>
#include <system_error>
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

// The prefix's bytes as far as the file holds them (up to seven), and the file's size.
struct FileStart {
  std::array<std::uint8_t, LONGEST_PREFIX> bytes{};
  std::size_t count = 0;
  std::uint64_t fileSize = 0;
};

std::optional<FileStart> readFileStart(std::ifstream& in) {
  FileStart start;
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in || end < 0) {
    return std::nullopt;
  }
  start.fileSize = static_cast<std::uint64_t>(end);
  in.read(reinterpret_cast<char*>(start.bytes.data()),
          static_cast<std::streamsize>(LONGEST_PREFIX));
  start.count = static_cast<std::size_t>(in.gcount());
  in.clear(); // a file shorter than the longest prefix ends the read early
  return start;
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

bool loadSettings(const std::filesystem::path& file, std::string& code) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return false;
  }
  const auto start = readFileStart(in);
  if (!start) {
    return false;
  }
  const auto prefix = parseLengthPrefix(std::span(start->bytes).first(start->count));
  // The length is checked against the file before anything is allocated for it.
  if (!prefix || prefix->length > start->fileSize - prefix->size) {
    return false;
  }
  std::string text(static_cast<std::size_t>(prefix->length), '\0');
  in.seekg(static_cast<std::streamoff>(prefix->size), std::ios::beg);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (static_cast<std::size_t>(in.gcount()) != text.size()) {
    return false; // the file shrank while it was read
  }
  code = std::move(text);
  return true;
}

bool saveSettings(std::string_view code) {
  return saveSettings(SETTINGS_FILE_NAME, code);
}

bool saveSettings(const std::filesystem::path& file, std::string_view code) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  const std::string bytes = encodeSettingsString(code);
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) {
    return false; // nothing was created, so nothing to clean up
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code failure;
  if (out) {
    // Replacing by rename keeps the old file whole until the new one is complete.
    std::filesystem::rename(temporary, file, failure);
  }
  if (!out || failure) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

} // namespace kolmun
