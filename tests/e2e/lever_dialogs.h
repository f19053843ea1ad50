// Shared ground of the tests of the lever-settings and code-entry dialogs: tables, their codes and
// answers, reading the fourteen lists, typing, message boxes, and the fixture that opens the
// dialog.
#pragma once

#include "kolmun_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace kolmun::e2e {

inline const std::wstring SETTINGS_CAPTION = L"Hebel-Einstellungen";
inline const std::wstring CODE_ENTRY_CAPTION = L"Eingabe des Hebel-Wirkungs-Codes";
inline const std::wstring INPUT_ERROR_CAPTION = L"Eingabefehler";

// Factory table with levers 4 and 5 trading their recolour (recolour 4 set to "4").
inline const std::string SWAPPED_RECOLOUR_CODE = "9h9e98a8400k7k8w1w";
// Factory table with lever 6 also recolouring the centre ("0l"), which no list can show.
inline const std::string LEVER_6_RECOLOUR_CODE = "9h9e98cw1c0l7k8w1w";
// A table that differs from the factory one in every list a user or a coupling can change.
inline const std::string OTHER_VALID_CODE = "9h5w8k2k1u1w78287k";

// One pillar state whose answer tells these tables apart (answers from kolmun-solve).
inline constexpr int PROBE_STATE = 34;
inline const std::wstring FACTORY_ANSWER = L"6 3 4 1 ";
inline const std::wstring SWAPPED_RECOLOUR_ANSWER = L"5 3 5 3 1 ";
inline const std::wstring LEVER_6_RECOLOUR_ANSWER = L"3 4 3 2 1 ";
inline const std::wstring OTHER_VALID_ANSWER = L"1 4 2 ";

// The lists as the data exchange orders them: movement 1 to 9, then recolour 1 to 5.
inline constexpr int MOVEMENT_LISTS[] = {IDC_MOVE_1, IDC_MOVE_2, IDC_MOVE_3, IDC_MOVE_4, IDC_MOVE_5,
                                         IDC_MOVE_6, IDC_MOVE_7, IDC_MOVE_8, IDC_MOVE_9};
inline constexpr int RECOLOUR_LISTS[] = {IDC_RECOLOUR_1, IDC_RECOLOUR_2, IDC_RECOLOUR_3,
                                         IDC_RECOLOUR_4, IDC_RECOLOUR_5};

inline const std::wstring FACTORY_LISTS =
    L"2,3,4,5 3,4,5 2,4,5 3,4,5 3 2,3 3,5 4,5 2,4 / 1 2 3 5 4";
inline const std::wstring SWAPPED_RECOLOUR_LISTS =
    L"2,3,4,5 3,4,5 2,4,5 3,4,5 3 2,3 3,5 4,5 2,4 / 1 2 3 4 5";
inline const std::wstring OTHER_VALID_LISTS =
    L"2,3,4,5 2,3,4 2,3,5 2,3,4 4 2,4 2,5 3,4 3,5 / 1 5 4 3 2";

// The item a list shows, or the empty text when it shows none.
inline std::wstring shownItem(HWND dialog, int id) {
  const int index = comboSelection(dialog, id);
  return index < 0 ? std::wstring() : comboItemText(dialog, id, index);
}

// All fourteen shown items in one line: the movement lists, a slash, the recolour lists.
inline std::wstring shownLists(HWND dialog) {
  std::wstring shown;
  for (int id : MOVEMENT_LISTS) {
    shown += shownItem(dialog, id) + L" ";
  }
  shown += L"/";
  for (int id : RECOLOUR_LISTS) {
    shown += L" " + shownItem(dialog, id);
  }
  return shown;
}

// A user's choice of the item with this text.
inline bool choose(HWND dialog, int id, const std::wstring& item) {
  const std::vector<std::wstring> items = comboItems(dialog, id);
  for (size_t index = 0; index < items.size(); ++index) {
    if (items[index] == item) {
      return chooseComboItem(dialog, id, static_cast<int>(index));
    }
  }
  return false;
}

inline std::wstring wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// Replaces the edit field's text as typing would: emptied, then one character at a time.
inline void typeInto(HWND edit, const std::wstring& text) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_NORMAL, 2000,
                      &ignored);
  for (wchar_t character : text) {
    SendMessageTimeoutW(edit, WM_CHAR, static_cast<WPARAM>(character), 1, SMTO_NORMAL, 2000,
                        &ignored);
  }
}

inline void typeInto(HWND edit, const std::string& ascii) {
  typeInto(edit, wide(ascii));
}

// Waits for the message box over owner, checks all it shows and closes it with its OK button.
inline void expectMessageBox(const KolmunProcess& process, HWND owner, const std::wstring& caption,
                             const std::wstring& text, StandardIcon icon) {
  HWND box = process.waitForOwnedDialog(owner);
  ASSERT_NE(box, nullptr) << "no message box appeared";
  const MessageBoxContent content = readMessageBox(box);
  EXPECT_EQ(content.caption, caption);
  EXPECT_EQ(content.text, text);
  EXPECT_EQ(content.buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_STREQ(toString(identifyIcon(content.icon)), toString(icon));
  postClick(box, IDOK);
  EXPECT_TRUE(waitUntilGone(box));
}

// Waits until a modal dialog is destroyed and the handler of its owner that ran it has ended: only
// then do the owner's controls show what that handler made of the result.
inline bool waitUntilClosed(HWND dialog, HWND dialogOwner) {
  if (!waitUntil([&] { return !IsWindow(dialog); })) {
    return false;
  }
  // The owner's thread takes a sent message only once it waits for input again.
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(dialogOwner, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0;
}

class LeverDialogsTest : public KolmunTest {
protected:
  HWND openSettings(HWND main) {
    postCommand(main, ID_LEVER_SETTINGS);
    HWND settings = process().waitForWindow(SETTINGS_CAPTION);
    EXPECT_NE(settings, nullptr) << "\"Hebel-Einstellungen\" did not open";
    return settings;
  }

  // "Code eingeben", a typed code and OK; the code-entry dialog must accept it.
  void enterCode(HWND settings, const std::string& code) {
    HWND entry = openCodeEntry(settings);
    ASSERT_NE(entry, nullptr);
    typeInto(GetDlgItem(entry, IDC_CODE), code);
    postClick(entry, IDOK);
    ASSERT_TRUE(waitUntilClosed(entry, settings)) << "the code-entry dialog refused " << code;
  }

  // OK, and the main window's handler run to its end: dialog destroyed, file saved, code decoded.
  // Reading the file while the program replaces it could make its save fail, so wait for that end.
  void confirm(HWND settings) {
    HWND main = owner(settings);
    postClick(settings, IDOK);
    ASSERT_TRUE(waitUntilClosed(settings, main)) << "OK did not close the dialog";
  }

  // Opens the code-entry dialog with "Code eingeben".
  HWND openCodeEntry(HWND settings) {
    postClick(settings, IDC_ENTER_CODE);
    HWND entry = process().waitForWindow(CODE_ENTRY_CAPTION);
    EXPECT_NE(entry, nullptr) << "\"Code eingeben\" opened no code-entry dialog";
    return entry;
  }

  std::wstring compute(HWND main, int state) {
    enterPillarState(main, state);
    EXPECT_TRUE(click(main, IDC_COMPUTE)) << "the search did not end";
    return itemText(main, IDC_RESULT);
  }

  bool settingsFileUntouched() const {
    const std::optional<FileSnapshot> now = snapshotFile(settingsPath());
    return now && initialSettings() && *now == *initialSettings();
  }
};

} // namespace kolmun::e2e
