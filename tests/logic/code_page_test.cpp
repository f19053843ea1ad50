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

} // namespace
} // namespace kolmun
