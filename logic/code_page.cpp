// Windows-1252 to UTF-8, for the front ends that speak UTF-8.
#include "code_page.h"

#include <array>

namespace kolmun {

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes keep their C1 control code points.
constexpr std::array<char16_t, 32> CP1252_HIGH_CONTROLS{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

// Length of the UTF-8 sequence that starts with this byte; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead < 0xE0) {
    return 2;
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    return 3;
  }
  return lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
}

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

char toWindows1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < CP1252_HIGH_CONTROLS.size(); ++i) {
    if (CP1252_HIGH_CONTROLS[i] == codePoint) {
      return static_cast<char>(0x80 + i);
    }
  }
  return NOT_IN_CODE_PAGE;
}

} // namespace

std::string utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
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
    appendUtf8(out, highControl ? CP1252_HIGH_CONTROLS[byte - 0x80U] : char32_t{byte});
  }
  return out;
}

} // namespace kolmun
