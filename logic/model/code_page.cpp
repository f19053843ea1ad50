// Conversions between Windows-1252 and UTF-8, for the front ends that speak UTF-8.
#include "code_page.h"

namespace kolmun {

namespace {

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

constexpr char NOT_IN_CODE_PAGE = '?';

// Where Windows-1252 has no byte for a character, '?' stands in: no best fit to a look-alike.
char toWindows1252(char32_t codePoint) {
  const int byte = code_page_detail::windows1252ByteOrNone(codePoint);
  return byte < 0 ? NOT_IN_CODE_PAGE : static_cast<char>(byte);
}

} // namespace

std::string utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const code_page_detail::Utf8Sequence sequence = code_page_detail::decodeUtf8(text);
    const bool malformed = sequence.length == 0;
    // A malformed sequence costs only its first byte; the next one may start a good one.
    out.push_back(malformed ? NOT_IN_CODE_PAGE : toWindows1252(sequence.codePoint));
    text.remove_prefix(malformed ? 1 : sequence.length);
  }
  return out;
}

std::string windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool highControl = byte >= 0x80 && byte < 0xA0;
    appendUtf8(out, highControl ? code_page_detail::HIGH_CONTROLS[byte - 0x80U] : char32_t{byte});
  }
  return out;
}

} // namespace kolmun
