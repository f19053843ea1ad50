// Where the windows open: the main window in the middle of the screen, each dialog in the middle
// of the window it belongs to.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

POINT centreOf(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

RECT frameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

// Centred to within a pixel of rounding.
void expectCentred(const RECT& inner, const RECT& outer) {
  const POINT a = centreOf(inner);
  const POINT b = centreOf(outer);
  EXPECT_NEAR(a.x, b.x, 1);
  EXPECT_NEAR(a.y, b.y, 1);
}

using PlacementTest = KolmunTest;

TEST_F(PlacementTest, MainWindowOpensInTheMiddleOfTheScreenAndDialogsInTheMiddleOfTheirOwner) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  expectCentred(frameOf(main), workArea);

  postCommand(main, ID_SHOW_INFO);
  HWND info = process().waitForOwnedDialog(main);
  ASSERT_NE(info, nullptr);
  expectCentred(frameOf(info), frameOf(main));
  postClick(info, IDOK);
  ASSERT_TRUE(waitUntilGone(info));

  postCommand(main, ID_LEVER_SETTINGS);
  HWND settings = process().waitForOwnedDialog(main);
  ASSERT_NE(settings, nullptr);
  expectCentred(frameOf(settings), frameOf(main));
  postClick(settings, IDC_ENTER_CODE);
  HWND entry = process().waitForOwnedDialog(settings);
  ASSERT_NE(entry, nullptr);
  expectCentred(frameOf(entry), frameOf(settings));
  postClick(entry, IDCANCEL);
  ASSERT_TRUE(waitUntilGone(entry));
  postClick(settings, IDCANCEL);
  ASSERT_TRUE(waitUntilGone(settings));
}

} // namespace
} // namespace kolmun::e2e
