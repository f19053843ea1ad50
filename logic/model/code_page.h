// The system's texts are single-byte Windows-1252, written as UTF-8 in the source and converted at
// compile time; the command line and the web page speak UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kolmun {

// Every byte maps to one code point; the five bytes that Windows-1252 leaves unassigned keep their
// C1 control code points, so no byte is lost.
std::string windows1252ToUtf8(std::string_view text);

// The other way, for text typed in a UTF-8 front end: a character that Windows-1252 cannot hold,
// or a malformed sequence, becomes '?', never a look-alike letter, so that a check refuses it.
std::string utf8ToWindows1252(std::string_view text);

namespace code_page_detail {

// Windows-1252 0x80..0x9F as code points, shared by both directions of the conversion; the five
// unassigned bytes keep their C1 control code points.
inline constexpr std::array<char16_t, 32> HIGH_CONTROLS{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Deliberately never constexpr nor defined: the conversion runs only at compile time, and reaching
// one of these stops the build with a message that names the fault.
void characterOutsideWindows1252();
void malformedUtf8();

// A string literal as a template argument; the source is UTF-8.
template <std::size_t N> struct Utf8Literal {
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      bytes[i] = text[i];
    }
  }
  char bytes[N]{}; // with the closing NUL
};

// One character's worth of UTF-8: its code point and how many bytes it takes.
struct Utf8Sequence {
  char32_t codePoint;
  std::size_t length; // 0: malformed, no character
};

constexpr bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// 0 for a byte that can't start a sequence (a continuation byte, or an overlong or too large lead).
constexpr std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead < 0xC2) {
    return 0;
  }
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

// The character at the front of non-empty text, by the strict rules of UTF-8: every trail byte
// checked, nothing cut short, no overlong form, no surrogate, nothing beyond U+10FFFF. Anything
// else is malformed, so that no disguised character (an overlong '/' or '9') slips through. Both
// the literals at compile time and the front ends' input at run time go through here.
constexpr Utf8Sequence decodeUtf8(std::string_view text) {
  constexpr Utf8Sequence MALFORMED{0, 0};
  constexpr std::array<char32_t, 5> SMALLEST{0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = sequenceLength(lead);
  if (length == 0 || length > text.size()) {
    return MALFORMED;
  }
  if (length == 1) {
    return {lead, 1};
  }
  char32_t codePoint = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(text[i])) {
      return MALFORMED;
    }
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
  }
  const bool overlong = codePoint < SMALLEST[length];
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (overlong || surrogate || codePoint > 0x10FFFF) {
    return MALFORMED;
  }
  return {codePoint, length};
}

// The literal's bytes from start on, without the closing NUL.
template <std::size_t N>
constexpr std::string_view bytesFrom(const Utf8Literal<N>& text, std::size_t start) {
  return {text.bytes + start, N - 1 - start};
}

// The literal's character at start; a malformed sequence stops the build.
template <std::size_t N>
constexpr Utf8Sequence sequenceAt(const Utf8Literal<N>& text, std::size_t start) {
  const Utf8Sequence sequence = decodeUtf8(bytesFrom(text, start));
  if (sequence.length == 0) {
    malformedUtf8();
  }
  return sequence;
}

// The byte of a code point, or -1 when Windows-1252 has none.
constexpr int windows1252ByteOrNone(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int>(codePoint);
  }
  for (std::size_t i = 0; i < HIGH_CONTROLS.size(); ++i) {
    if (HIGH_CONTROLS[i] == codePoint) {
      return static_cast<int>(0x80 + i);
    }
  }
  return -1;
}

constexpr char windows1252Byte(char32_t codePoint) {
  const int byte = windows1252ByteOrNone(codePoint);
  if (byte < 0) {
    characterOutsideWindows1252();
  }
  return static_cast<char>(byte);
}

// How many characters the literal holds. A malformed sequence counts as its first byte here: the
// conversion stops the build on it, where the compiler names the fault (clang reports a failed
// template argument only as "invalid explicitly-specified argument").
template <std::size_t N> constexpr std::size_t windows1252Length(const Utf8Literal<N>& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < N; ++count) {
    const std::size_t length = decodeUtf8(bytesFrom(text, i)).length;
    i += length == 0 ? 1 : length;
  }
  return count;
}

template <std::size_t Length, std::size_t N>
constexpr std::array<char, Length + 1> toWindows1252(const Utf8Literal<N>& text) {
  std::array<char, Length + 1> out{}; // ends with NUL, so data() is a C string too
  std::size_t written = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const Utf8Sequence sequence = sequenceAt(text, i);
    out[written++] = windows1252Byte(sequence.codePoint);
    i += sequence.length;
  }
  return out;
}

// One static copy of the bytes per distinct text.
template <Utf8Literal text>
inline constexpr auto WINDOWS1252_BYTES = toWindows1252<windows1252Length(text)>(text);

} // namespace code_page_detail

// "Schlüssel"_cp1252: the text's Windows-1252 bytes, made by the compiler. A character that
// Windows-1252 lacks is a compile error, so no text can reach a window in another code page.
template <code_page_detail::Utf8Literal text> consteval std::string_view operator""_cp1252() {
  const auto& bytes = code_page_detail::WINDOWS1252_BYTES<text>;
  return {bytes.data(), bytes.size() - 1};
}

} // namespace kolmun
