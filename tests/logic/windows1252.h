// Test helper: the Windows-1252 bytes of a UTF-8 text in the Latin-1 range, so the expected German
// texts can be written with their umlauts instead of hex escapes.
#pragma once

#include <string>
#include <string_view>

namespace kolmun::testing {

inline std::string windows1252(std::u8string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead == 0xC2 || lead == 0xC3) { // two-byte forms of U+0080 to U+00FF
      const auto trail = static_cast<unsigned char>(text[++i]);
      bytes += static_cast<char>(((lead & 0x03U) << 6) | (trail & 0x3FU));
    } else {
      bytes += static_cast<char>(lead);
    }
  }
  return bytes;
}

} // namespace kolmun::testing
