// The main window from the keyboard alone: the mnemonics of its three buttons, Enter and Esc.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

using KeyboardTest = KolmunTest;

TEST_F(KeyboardTest, AltRComputesAndAltSResets) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(enterPillarState(main, 42));

  pressAltKey(main, 'R'); // "Be&rechnung"
  // The key press does not wait for the answer, so the test polls until the text differs from the
  // credit line shown at the start.
  EXPECT_EQ(waitForTextChange(main, IDC_RESULT, CREDIT_LINE), L"2 4 1 ");

  pressAltKey(main, 'S'); // "Re&set"
  EXPECT_EQ(waitForTextChange(main, IDC_RESULT, L"2 4 1 "), CREDIT_LINE);
  // State 0 means that all nine pairs show their second button. It is polled because the text may
  // change before the buttons do, and a pair caught halfway gives -1.
  EXPECT_TRUE(waitUntil([&] { return shownPillarState(main) == 0; }))
      << "Alt+S left pillar buttons pressed";
  // The 200 ms give a wrongly assigned mnemonic time to end the program.
  EXPECT_EQ(process().waitForExit(200ms), std::nullopt) << "a mnemonic ended the program";
}

TEST_F(KeyboardTest, AltBEndsWithoutWritingTheSettingsFile) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  pressAltKey(main, 'B'); // "&Beenden"
  expectCleanExit();
  EXPECT_EQ(snapshotFile(settingsPath()), initialSettings());
}

TEST_F(KeyboardTest, EnterComputesAndEscEndsWithoutTouchingTheMouse) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  // The compute button has the focus from the start, so Enter needs no Tab or click first.
  EXPECT_EQ(focusedWindow(main), GetDlgItem(main, IDC_COMPUTE));
  pressKey(main, VK_RETURN);
  EXPECT_EQ(waitForTextChange(main, IDC_RESULT, CREDIT_LINE), L"5 3 5 4 2 3 1 ");
  pressKey(main, VK_ESCAPE);
  expectCleanExit();
  EXPECT_EQ(snapshotFile(settingsPath()), initialSettings());
}

} // namespace
} // namespace kolmun::e2e
