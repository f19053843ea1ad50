// Start-up: the settings file loaded or replaced by the factory code, and the window's first state.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

using StartupTest = KolmunTest;

TEST_F(StartupTest, MissingSettingsFileIsReportedAndReplacedByTheFactoryCode) {
  launch(std::nullopt);
  HWND box = process().waitForOwnedDialog(nullptr);
  ASSERT_NE(box, nullptr) << "no message about the missing settings file";

  const MessageBoxContent content = readMessageBox(box);
  EXPECT_EQ(content.caption, L"Datei nicht gefunden");
  EXPECT_EQ(content.text,
            L"Kolmun.cfg konnte nicht geladen werden.\nDie Einstellungen wurden zurückgesetzt.");
  EXPECT_EQ(content.buttonIds, std::vector<int>{IDOK});
  EXPECT_STREQ(toString(identifyIcon(content.icon)), toString(StandardIcon::Stop));
  wchar_t ownerCaption[64] = {};
  GetWindowTextW(owner(box), ownerCaption, 64);
  EXPECT_EQ(std::wstring(ownerCaption), MAIN_CAPTION) << "the message belongs to the main window";

  postClick(box, IDOK);
  HWND main = process().waitForWindow(MAIN_CAPTION);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(FACTORY_CODE));
  EXPECT_EQ(settingsFile(FACTORY_CODE),
            (Bytes{0x12, 0x39, 0x68, 0x39, 0x65, 0x39, 0x38, 0x63, 0x77, 0x31, 0x63, 0x30, 0x6b,
                   0x37, 0x6b, 0x38, 0x77, 0x31, 0x77}));
  // The factory table is in use: start state 0 has its known answer.
  ASSERT_TRUE(click(main, IDC_COMPUTE));
  EXPECT_EQ(itemText(main, IDC_RESULT), L"5 3 5 4 2 3 1 ");
}

TEST_F(StartupTest, ReadableSettingsFileIsUsedWithoutMessageAndLeftUntouched) {
  // Any text is taken as it is; this one leaves pillar 5 without a lever that recolours it.
  HWND main = start(settingsFile(CODE_WITHOUT_PILLAR_5_COLOUR));
  ASSERT_NE(main, nullptr);

  // A start-up message would have been shown, modally, before the main window became visible.
  EXPECT_EQ(process().findOwnedDialog(main), nullptr);
  ASSERT_TRUE(click(main, IDC_COMPUTE));
  EXPECT_EQ(itemText(main, IDC_RESULT), NO_ANSWER_TEXT) << "the file's code was not the one used";
  EXPECT_EQ(snapshotFile(settingsPath()), initialSettings()) << "the settings file was rewritten";
}

TEST_F(StartupTest, WindowOpensWithEveryPillarBrownAndDownAndTheCreditLine) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  for (const RadioPair& pair : RADIO_PAIRS) {
    EXPECT_FALSE(isChecked(main, pair.firstId)) << "button " << pair.firstId;
    EXPECT_TRUE(isChecked(main, pair.firstId + 1)) << "button " << pair.firstId + 1;
  }
  EXPECT_EQ(itemText(main, IDC_RESULT), CREDIT_LINE);
  EXPECT_EQ(focusedWindow(main), GetDlgItem(main, IDC_COMPUTE));
}

} // namespace
} // namespace kolmun::e2e
