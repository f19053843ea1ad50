// The settings file: the current lever-effect code as one length-prefixed string.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolmun {

// Resolved against the current directory at the moment of the call.
inline constexpr const char* SETTINGS_FILE_NAME = "Kolmun.cfg";

// The string format: length 0..254 as one byte; up to 0xFFFD as 0xFF + 16-bit; beyond as
// 0xFF 0xFFFF + 32-bit; all little-endian, then the bytes. Nothing else in the file.
std::string encodeSettingsString(std::string_view text);

// The string at the start of the bytes, or nothing when they don't hold a whole one. Bytes after
// the string are ignored.
std::optional<std::string> decodeSettingsString(std::span<const std::uint8_t> bytes);

// File names are as the C library's fopen takes them (on Windows, in the ANSI code page).

// False (code unchanged) when the file can't be opened, is empty, or its length runs past its end.
bool loadSettings(std::string& code);
bool loadSettings(const char* file, std::string& code);

// Writes a temporary file of this save's own beside the target, puts its bytes on the disk and
// renames it over the old one, so the old file stays whole when any step fails, also in a power
// cut, and saves of other programs or threads at the same time don't mix. True when the new file
// is in place and on the disk; the temporary file is gone either way.
bool saveSettings(std::string_view code);
bool saveSettings(const char* file, std::string_view code);

} // namespace kolmun
