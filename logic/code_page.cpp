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

constexpr char32_t MALFORMED = 0xFFFFFFFF;

// The code point of a well-formed sequence, or MALFORMED (a bad trail byte, an overlong form, a
// surrogate), so that no disguised ASCII character slips through.
char32_t decodeSequence(std::string_view sequence) {
  constexpr std::array<char32_t, 5> SMALLEST{0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) {
    return lead;
  }
  char32_t codePoint = lead & (0x7FU >> sequence.size());
  for (const char c : sequence.substr(1)) {
    const auto trail = static_cast<unsigned char>(c);
    if ((trail & 0xC0U) != 0x80) {
      return MALFORMED;
    }
    codePoint = (codePoint << 6) | (trail & 0x3FU);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint < SMALLEST[sequence.size()] || surrogate ? MALFORMED : codePoint;
}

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
    const std::size_t length =
        code_page_detail::sequenceLength(static_cast<unsigned char>(text[0]));
    const char32_t codePoint =
        length == 0 || length > text.size() ? MALFORMED : decodeSequence(text.substr(0, length));
    // A malformed sequence costs only its first byte; the next one may start a good one.
    out.push_back(codePoint == MALFORMED ? NOT_IN_CODE_PAGE : toWindows1252(codePoint));
    text.remove_prefix(codePoint == MALFORMED ? 1 : length);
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
