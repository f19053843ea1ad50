// Windows-1252 at the Win32 boundary: conversions and string resources.
#include "code_page.h"
#include "cstring.h"
#include "probe_ids.h"

#include <gtest/gtest.h>

using kolmun::operator""_cp1252;

namespace {

TEST(Text, GermanLettersCrossTheBoundaryExactly) {
  const std::string german = "\xe4\xf6\xfc\xc4\xd6\xdc\xdf \x80";
  const std::wstring wide = widenText(german);
  // Byte 0x80 must become U+20AC. Widening each byte to the code unit of the same number would
  // pass for the seven letters but give U+0080 here.
  EXPECT_EQ(wide, L"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df \u20ac");
  EXPECT_EQ(narrowText(wide), german);
  EXPECT_EQ(narrowText(L"\u0105\uff19\u0119"), "???") << "no look-alikes for 'ą', '９' and 'ę'";
  EXPECT_EQ(widenText(""), L"");
  EXPECT_EQ(narrowText(L""), "");
}

TEST(Text, LoadStringGivesTheResourceInWindows1252) {
  CString text;
  EXPECT_TRUE(text.LoadString(IDS_PROBE));
  EXPECT_EQ(text.str(), "Inf&o über Kolmun"_cp1252);

  // The object still holds the text loaded above, so a failed load has to empty it, not merely
  // return false.
  EXPECT_FALSE(text.LoadString(IDS_MISSING));
  EXPECT_TRUE(text.IsEmpty());
}

} // namespace
