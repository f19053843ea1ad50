// Tests of the conversions between Windows-1252 and UTF-8.
#include "code_page.h"

#include <gtest/gtest.h>

namespace kolmun {
namespace {

// The upper half of Windows-1252, bytes 0x80 to 0xFF in order, each written as the character it
// stands for; the five bytes without a character as their C1 control escapes.
#define HIGH_HALF                                                                                         \
  "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ" \
  "\u00a0¡¢£¤¥¦§¨©ª«¬\u00ad®¯°±²³´µ¶·¸¹º»¼½¾¿"                              \
  "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"

TEST(Windows1252, EveryByteOfTheUpperHalfBothWays) {
  constexpr std::string_view bytes = HIGH_HALF ""_cp1252;
  ASSERT_EQ(bytes.size(), 128U);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(bytes[i]), 0x80 + i) << i;
  }
  EXPECT_EQ(windows1252ToUtf8(bytes), HIGH_HALF);
}

TEST(Windows1252, GermanTextsAndTheirPieces) {
  static_assert("Schlüssel muß"_cp1252 == "Schl\xfcssel mu\xdf");
  static_assert("a\n"
                "Ä"_cp1252 == "a\n\xc4",
                "pieces join before the conversion");
  static_assert(""_cp1252.empty() && "x"_cp1252.data()[1] == '\0', "a C string too");
  EXPECT_EQ(windows1252ToUtf8("S\xe4ule \xf6\xdc"), "Säule öÜ");
  EXPECT_EQ(windows1252ToUtf8(std::string_view("a\0b\n", 4)), std::string_view("a\0b\n", 4));
}

TEST(Utf8ToWindows1252, IsTheInverseForEveryByte) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(one)), one) << byte;
  }
}

struct Conversion {
  std::string_view utf8;
  std::string_view expected;
};

TEST(Utf8ToWindows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const Conversion cases[] = {
      {"9h9e98cw1c0k7k8w1w", "9h9e98cw1c0k7k8w1w"},
      {"S\u00e4ule \u20ac", "S\xe4ule \x80"},
      {"\u0105", "?"},       // a with ogonek: no best fit to 'a'
      {"\uff19", "?"},       // full-width nine: no best fit to '9'
      {"\U0001F600x", "?x"}, // outside the basic plane
      // The edges of what UTF-8 allows, each one character.
      {"\xe0\xa0\x80", "?"},     // U+0800, the smallest in three bytes
      {"\xed\x9f\xbf", "?"},     // U+D7FF, just below the surrogates
      {"\xee\x80\x80", "?"},     // U+E000, just above them
      {"\xf0\x90\x80\x80", "?"}, // U+10000, the smallest in four bytes
      {"\xf4\x8f\xbf\xbf", "?"}, // U+10FFFF, the largest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
  }
}

// A malformed sequence gives '?' for its first byte and decoding goes on with the next, so that no
// disguised ASCII character slips through and a good character after a bad byte survives.
TEST(Utf8ToWindows1252, MalformedSequencesGiveAQuestionMarkPerByte) {
  const Conversion cases[] = {
      {"a\xc3", "a?"},                     // sequence cut short
      {"\xe2\x82", "??"},                  // three-byte sequence cut short
      {"\xff\x80z", "??z"},                // bytes that start no sequence
      {"\xc3(", "?("},                     // lead byte without its trail byte
      {"\xe2(\xa1", "?(?"},                // a bad trail byte in the middle
      {"\xc0\xb9", "??"},                  // '9' in an overlong form of two bytes
      {"\xe0\x80\xb9", "???"},             // of three bytes
      {"\xf0\x80\x80\xb9", "????"},        // of four bytes
      {"\xe0\x9f\xbf", "???"},             // U+07FF in three bytes
      {"\xed\xa0\x80", "???"},             // a lone surrogate, the first
      {"\xed\xbf\xbf", "???"},             // the last
      {"\xf4\x90\x80\x80", "????"},        // U+110000, beyond Unicode
      {"\xf5\x80\x80\x80", "????"},        // a lead byte only beyond Unicode uses
      {"\xed\xa0\x80\xc3\xa4", "???\xe4"}, // the good character after it stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
  }
}

} // namespace
} // namespace kolmun
