// The Info box (menu and system menu) and the help message box.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

constexpr wchar_t HELP_TEXT[] =
    L"Um den Farbstatus der Säulen zu erfahren ist es evtl. notwendig,\n"
    L"diese ohne Farbveränderung an die Oberfläche zu bringen. Dazu sollte\n"
    L"man Hebel 1 betätigen, bei welchem die äußeren Säulen alle bewegt werden,\n"
    L"sich aber nur die Farbe der Mitte verändert. Danach sollte man in der\n"
    L"Lage sein, die entsprechenden Säulenfarben einzutragen.";
// std::size counts the terminating null, hence the minus 1. Each umlaut must be a single wchar_t;
// a source file read in the wrong encoding would split them and raise the count.
static_assert(std::size(HELP_TEXT) - 1 == 333, "the help text is 333 bytes in Windows-1252");

// The program's own icon, taken from the built file at the size the Info box shows it.
HICON programIcon() {
  // As a data file the program is only mapped for its resources: none of its code runs, and its
  // architecture may differ from the test's.
  HMODULE file = LoadLibraryExW(kolmunExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (file == nullptr) {
    return nullptr;
  }
  // Without LR_SHARED the icon is a copy of its own, so it stays valid after FreeLibrary. A failed
  // load gives nullptr here too.
  HICON icon =
      static_cast<HICON>(LoadImageW(file, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  FreeLibrary(file);
  return icon;
}

using InfoAndHelpTest = KolmunTest;

TEST_F(InfoAndHelpTest, InfoBoxShowsNameVersionCreditLineThanksAndTheProgramIcon) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  postCommand(main, ID_SHOW_INFO);
  HWND info = process().waitForOwnedDialog(main);
  ASSERT_NE(info, nullptr) << "\"?\" > \"Info...\" opened no dialog over the main window";

  EXPECT_EQ(windowText(info), INFO_CAPTION);
  const std::vector<std::wstring> texts = staticTexts(info);
  // Fatal, because the checks below index the three texts.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], L"Kolmun, Version 1.2 (Final)");
  EXPECT_EQ(texts[1], CREDIT_LINE);
  EXPECT_FALSE(texts[2].empty()) << "the line of thanks";
  EXPECT_EQ(itemText(info, IDOK), L"OK");
  EXPECT_EQ(focusedWindow(info), GetDlgItem(info, IDOK));
  EXPECT_TRUE(showsIcon(findIconStatic(info), programIcon())) << "the icon is not icon group 128";
  EXPECT_FALSE(IsWindowEnabled(main)) << "the Info box must be modal";
  postClick(info, IDOK);
  EXPECT_TRUE(waitUntilGone(info));
}

TEST_F(InfoAndHelpTest, SystemCommandsSixteenToThirtyOneOpenTheInfoBox) {
  // The system menu of another process can't be read under Wine; its command is what counts.
  HWND main = start();
  ASSERT_NE(main, nullptr);
  // Windows keeps the low four bits of a system command for itself, so a program has to compare
  // the command with those bits masked off: 16 & 0xFFF0 and 31 & 0xFFF0 both give 16, while 32
  // would be another command.
  for (WPARAM command = IDM_INFOBOX; command <= IDM_INFOBOX + 15; ++command) {
    SCOPED_TRACE("system command " + std::to_string(command));
    postSysCommand(main, command);
    HWND info = process().waitForOwnedDialog(main);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(windowText(info), INFO_CAPTION);
    postClick(info, IDOK);
    // The old box must be gone before the next round, or waitForOwnedDialog could find it again
    // and credit it to the next command.
    ASSERT_TRUE(waitUntilGone(info));
  }
}

TEST_F(InfoAndHelpTest, TheLastEntryOfTheSystemMenuOpensTheInfoBox) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  openSystemMenu(main);
  // The keys below must not be sent before the menu is open: Enter would otherwise reach the main
  // window, where it computes.
  ASSERT_NE(process().waitForPopupMenu(), nullptr) << "the system menu did not open";
  pressKey(main, VK_UP); // from the first entry up to the last one
  pressKey(main, VK_RETURN);
  HWND info = process().waitForOwnedDialog(main);
  ASSERT_NE(info, nullptr) << "the last entry of the system menu is not the Info entry";
  EXPECT_EQ(windowText(info), INFO_CAPTION);
  postClick(info, IDOK);
  EXPECT_TRUE(waitUntilGone(info));
}

// One way to close the Info box; unlike WayToEnd, its function gets the box and not the main
// window.
struct WayToClose {
  const char* name;
  void (*close)(HWND info);
};

void PrintTo(const WayToClose& way, std::ostream* out) {
  *out << way.name;
}

const WayToClose WAYS_TO_CLOSE[] = {
    {"OkButton", [](HWND info) { postClick(info, IDOK); }},
    {"EnterKey", [](HWND info) { pressKey(info, VK_RETURN); }},
    {"EscapeKey", [](HWND info) { pressKey(info, VK_ESCAPE); }},
    {"CloseBox", [](HWND info) { postSysCommand(info, SC_CLOSE); }},
};

class InfoBoxClosingTest : public KolmunTest, public ::testing::WithParamInterface<WayToClose> {};

TEST_P(InfoBoxClosingTest, ClosesAndLeavesTheMainWindowAsItWas) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  // 42 is 2 + 8 + 32, so bits 1, 3 and 5 are set: Nordwest, Nordost and Südost are green, and the
  // other six pairs get their second button. The state and its answer give the main window
  // something that closing the box could disturb.
  ASSERT_TRUE(enterPillarState(main, 42));
  ASSERT_TRUE(click(main, IDC_COMPUTE));
  postCommand(main, ID_SHOW_INFO);
  HWND info = process().waitForOwnedDialog(main);
  ASSERT_NE(info, nullptr);

  GetParam().close(info);
  ASSERT_TRUE(waitUntilGone(info));
  // Polled, since the main window belongs to another process and need not be enabled at the very
  // moment the box is gone.
  EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main) != FALSE; }));
  EXPECT_EQ(itemText(main, IDC_RESULT), L"2 4 1 ");
  EXPECT_EQ(shownPillarState(main), 42);
  // A timeout of 0 asks for the state at this moment; no exit code means that the program still
  // runs.
  EXPECT_EQ(process().waitForExit(0ms), std::nullopt) << "closing the Info box ended the program";
  EXPECT_EQ(snapshotFile(settingsPath()), initialSettings());
}

// The name ends the full test name, as in
// Ways/InfoBoxClosingTest.ClosesAndLeavesTheMainWindowAsItWas/EscapeKey, so each must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ways, InfoBoxClosingTest, ::testing::ValuesIn(WAYS_TO_CLOSE),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InfoAndHelpTest, HelpShowsTheFiveLinesWithTheInformationIcon) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  postCommand(main, ID_SHOW_HELP);
  HWND box = process().waitForOwnedDialog(main);
  ASSERT_NE(box, nullptr) << "\"?\" > \"Hilfe...\" opened no message box";

  const MessageBoxContent content = readMessageBox(box);
  EXPECT_EQ(content.caption, L"Hilfe");
  EXPECT_EQ(content.text, HELP_TEXT);
  EXPECT_EQ(content.buttonIds, std::vector<int>{IDOK});
  // Compared as strings so that a failure prints the icons' names and not bare enum values.
  EXPECT_STREQ(toString(identifyIcon(content.icon)), toString(StandardIcon::Information));
  postClick(box, IDOK);
  EXPECT_TRUE(waitUntilGone(box));
  // Nothing was computed, so the result field must still show its start text.
  EXPECT_EQ(itemText(main, IDC_RESULT), CREDIT_LINE);
}

} // namespace
} // namespace kolmun::e2e
