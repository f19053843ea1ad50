// The code-entry dialog behind "Code eingeben": what it shows, what it refuses, and what it hands
// back.
#include "lever_dialogs.h"

#include <functional>
#include <string>

namespace kolmun::e2e {
namespace {

using LeverCodeTest = LeverDialogsTest;

// Compared whole with the box's text, so the line break and the spelling with ß are part of what
// is expected.
const std::wstring WRONG_LENGTH_MESSAGE = L"Der Hebel-Wirkungs-Code muß\n18 Zeichen umfassen";
const std::wstring BAD_CHARACTER_MESSAGE =
    L"Der Hebel-Wirkungs-Code darf nur\nZeichen von 1-9 und von a-z umfassen.";
// The entry refuses less than OK in the settings dialog does: a code that moves levers 2 and 3
// alike passes here and fails only there, under rule 4.
const std::wstring INVALID_TABLE_MESSAGE = L"Dieser Hebel-Wirkungs-Code ist ungültig.";
// Our framework's own message for a text longer than the field takes.
const std::wstring TOO_LONG_MESSAGE = L"Bitte geben Sie höchstens 18 Zeichen ein.";

// Polls, because the program moves the focus in its own thread and may do so a moment after the
// dialog is found or a message box is gone.
bool focusIsIn(HWND dialog, int id) {
  return waitUntil([&] { return focusedWindow(dialog) == GetDlgItem(dialog, id); });
}

// The file holds a code other than the factory one, so a field that merely offered the default
// would fail. The factory code typed afterwards then differs from what the settings dialog showed
// before, which proves that OK handed it back.
TEST_F(LeverCodeTest, OpensWithTheCurrentCodeInTheFocusedFieldWhichTakesAtMost18Characters) {
  HWND main = start(settingsFile(LEVER_6_RECOLOUR_CODE));
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  HWND entry = openCodeEntry(settings);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(owner(entry), settings);
  EXPECT_FALSE(IsWindowEnabled(settings)) << "the code-entry dialog must be modal";
  EXPECT_EQ(itemText(entry, IDC_CODE), wide(LEVER_6_RECOLOUR_CODE));
  EXPECT_TRUE(focusIsIn(entry, IDC_CODE));

  HWND field = GetDlgItem(entry, IDC_CODE);
  EXPECT_EQ(SendMessageW(field, EM_GETLIMITTEXT, 0, 0), 18);
  // The text limit of an edit field holds for typed characters, not for WM_SETTEXT. Only the
  // single WM_CHAR messages of typeInto can show that the 19th is dropped.
  typeInto(field, FACTORY_CODE + "w");
  EXPECT_EQ(itemText(entry, IDC_CODE), wide(FACTORY_CODE)) << "a 19th character was taken";

  // Enter in the field presses the default button OK.
  pressKey(entry, VK_RETURN);
  ASSERT_TRUE(waitUntilClosed(entry, settings)) << "the factory code must be accepted";
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(FACTORY_CODE));
}

// The cases share one open dialog, so each also shows that the refusal before it left the field
// usable.
TEST_F(LeverCodeTest, EachRefusalShowsItsMessageAndKeepsTheTypedTextInTheFocusedField) {
  struct Case {
    const char* what;
    std::wstring typed;
    const std::wstring& message;
  };
  // From "upper case" on, each text has 18 characters and so gets past the length check. The
  // Polish a stands where SWAPPED_RECOLOUR_CODE has its a, the full-width 9 where the factory code
  // has its first 9; a best-fit conversion to Windows-1252 would turn both into valid codes. In
  // the last case 9d is 9*36+13 = 337 = 256+64+16+1: lever 1 moves pillars 3, 4 and 5 but not 2.
  const Case cases[] = {
      {"17 characters", wide(FACTORY_CODE.substr(0, 17)), WRONG_LENGTH_MESSAGE},
      {"empty field", L"", WRONG_LENGTH_MESSAGE},
      {"upper case", L"9H9E98CW1C0K7K8W1W", BAD_CHARACTER_MESSAGE},
      {"a blank", L"9h9e98cw1c0k7k8w1 ", BAD_CHARACTER_MESSAGE},
      // Accepted codes but for one character that Windows-1252 lacks and that looks like its own.
      {"a Polish a", L"9h9e98\u01058400k7k8w1w", BAD_CHARACTER_MESSAGE},
      {"a full-width 9", L"\uff19h9e98cw1c0k7k8w1w", BAD_CHARACTER_MESSAGE},
      {"lever 1 moves three pillars", L"9d9e98cw1c0k7k8w1w", INVALID_TABLE_MESSAGE},
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  HWND entry = openCodeEntry(settings);
  ASSERT_NE(entry, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    typeInto(GetDlgItem(entry, IDC_CODE), test.typed);
    postClick(entry, IDOK);
    expectMessageBox(process(), entry, INPUT_ERROR_CAPTION, test.message,
                     StandardIcon::Exclamation);
    EXPECT_FALSE(isGone(entry)) << "a refused code must keep the dialog open";
    EXPECT_EQ(itemText(entry, IDC_CODE), test.typed);
    EXPECT_TRUE(focusIsIn(entry, IDC_CODE));
  }

  // Cancelling after the refusals shows that none of the refused texts reached the settings
  // dialog.
  postClick(entry, IDCANCEL);
  ASSERT_TRUE(waitUntilClosed(entry, settings));
  EXPECT_EQ(shownLists(settings), FACTORY_LISTS);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(FACTORY_CODE));
  // The next opening offers the current code again, not the text refused last.
  entry = openCodeEntry(settings);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(itemText(entry, IDC_CODE), wide(FACTORY_CODE));
}

// In the typed code 5w is 5*36+32 = 212 = 4+16+64+128: lever 2 moves 2,3,4 and recolours 5, as
// OTHER_VALID_LISTS has it. The answer to the probe state shows that the main window searches with
// the new table and doesn't just store its code.
TEST_F(LeverCodeTest, AnAcceptedCodeFillsTheListsAndAfterOkIsStoredAndSearchedWith) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  enterCode(settings, OTHER_VALID_CODE);
  EXPECT_EQ(shownLists(settings), OTHER_VALID_LISTS);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(OTHER_VALID_CODE));
  confirm(settings);
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(OTHER_VALID_CODE));
  EXPECT_EQ(compute(main, PROBE_STATE), OTHER_VALID_ANSWER);
}

// Lever 6 has 0k = 20 = 4+16 for moving pillars 2 and 3; 0l = 21 adds 1, the recolour of the
// centre. No list stands for that bit, so the lists look like the factory ones and only the code
// tells the tables apart.
TEST_F(LeverCodeTest, AnEnteredRecolourOfLevers6To9ShowsInTheCodeUntilTheNextChoice) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  enterCode(settings, LEVER_6_RECOLOUR_CODE);
  EXPECT_EQ(shownLists(settings), FACTORY_LISTS);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(LEVER_6_RECOLOUR_CODE));
  // Choosing the item lever 7 already shows changes no mask, but the code is built from the table.
  ASSERT_TRUE(choose(settings, IDC_MOVE_7, L"3,5"));
  // The rebuilt code has 0k for lever 6 again: the choice dropped the recolour that no list shows.
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(FACTORY_CODE));
}

// The text typed before each cancel is a valid code that OK would take, so only the cancel can
// keep it out. The second pass also finds what the first one left.
TEST_F(LeverCodeTest, ACancelledEntryLeavesListsCodeAndTableAsTheChoicesLeftThem) {
  struct Way {
    const char* name;
    std::function<void(HWND)> cancel;
  };
  const Way ways[] = {
      {"Abbrechen", [](HWND entry) { postClick(entry, IDCANCEL); }},
      {"Esc", [](HWND entry) { pressKey(entry, VK_ESCAPE); }},
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  // A choice first, so that the dialog's code differs from the main window's.
  ASSERT_TRUE(choose(settings, IDC_RECOLOUR_4, L"4"));
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    HWND entry = openCodeEntry(settings);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(itemText(entry, IDC_CODE), wide(SWAPPED_RECOLOUR_CODE));
    typeInto(GetDlgItem(entry, IDC_CODE), OTHER_VALID_CODE);
    way.cancel(entry);
    ASSERT_TRUE(waitUntilClosed(entry, settings));
    EXPECT_EQ(shownLists(settings), SWAPPED_RECOLOUR_LISTS);
    EXPECT_EQ(itemText(settings, IDC_CODE), wide(SWAPPED_RECOLOUR_CODE));
  }
  // Lists and code could look right over a changed table; the saved file and the answer show that
  // the table itself was left alone.
  confirm(settings);
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(SWAPPED_RECOLOUR_CODE));
  EXPECT_EQ(compute(main, PROBE_STATE), SWAPPED_RECOLOUR_ANSWER);
}

TEST_F(LeverCodeTest, ALongerCodeFromTheFileIsShownWholeAndRefusedUntilShortened) {
  // 20 characters: the program starts with such a file and builds the table from the first 18.
  const std::string longCode = FACTORY_CODE + "ab";
  HWND main = start(settingsFile(longCode));
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(shownLists(settings), FACTORY_LISTS) << "the first 18 characters make the table";
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(longCode));
  HWND entry = openCodeEntry(settings);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(itemText(entry, IDC_CODE), wide(longCode));

  postClick(entry, IDOK);
  // One OK brings two boxes in this order, the framework's and then the dialog's own. The second
  // appears only once the first is closed, which expectMessageBox does, so the calls can't be
  // swapped.
  expectMessageBox(process(), entry, INPUT_ERROR_CAPTION, TOO_LONG_MESSAGE,
                   StandardIcon::Exclamation);
  expectMessageBox(process(), entry, INPUT_ERROR_CAPTION, WRONG_LENGTH_MESSAGE,
                   StandardIcon::Exclamation);
  EXPECT_FALSE(isGone(entry));
  EXPECT_EQ(itemText(entry, IDC_CODE), wide(longCode));

  typeInto(GetDlgItem(entry, IDC_CODE), FACTORY_CODE);
  postClick(entry, IDOK);
  ASSERT_TRUE(waitUntilClosed(entry, settings))
      << "18 characters of the factory code must be accepted";
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(FACTORY_CODE));
}

} // namespace
} // namespace kolmun::e2e
