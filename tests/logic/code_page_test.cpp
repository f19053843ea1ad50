// Tests of the Windows-1252 to UTF-8 conversion.
#include "code_page.h"

#include <gtest/gtest.h>

namespace kolmun {
namespace {

TEST(Windows1252ToUtf8, ConvertsEveryByteRange) {
  EXPECT_EQ(windows1252ToUtf8("Schl\xfc"
                              "sselzustand"),
            "Schlüsselzustand");
  EXPECT_EQ(windows1252ToUtf8("mu\xdf \xe4\xf6\xc4\xd6\xdc"), "muß äöÄÖÜ");
  EXPECT_EQ(windows1252ToUtf8("\x80\x9f\x81\xa0\xff"), "€Ÿ\xc2\x81\xc2\xa0ÿ");
  EXPECT_EQ(windows1252ToUtf8(std::string_view("a\0b\n", 4)), std::string_view("a\0b\n", 4));
}

TEST(Utf8ToWindows1252, IsTheInverseForEveryByte) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(one)), one) << byte;
  }
}

TEST(Utf8ToWindows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const struct {
    std::string_view utf8;
    std::string_view expected;
  } cases[] = {
      {"9h9e98cw1c0k7k8w1w", "9h9e98cw1c0k7k8w1w"},
      {"S\u00e4ule \u20ac", "S\xe4ule \x80"},
      {"\u0105", "?"},         // a with ogonek: no best fit to 'a'
      {"\uff19", "?"},         // full-width nine: no best fit to '9'
      {"\U0001F600x", "?x"},   // outside the basic plane
      {"a\xc3", "a?"},         // sequence cut short
      {"\xff\x80z", "??z"},    // bytes that start no sequence
      {"\xc3(", "?("},         // lead byte without its trail byte
      {"\xe0\x80\xb9", "???"}, // '9' in an overlong form
      {"\xed\xa0\x80", "???"}, // a lone surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
  }
}

} // namespace
} // namespace kolmun
