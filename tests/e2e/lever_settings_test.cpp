// The lever-settings dialog: its lists and their couplings, the rule messages, and what OK and
// cancel keep.
#include "lever_dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

using LeverSettingsTest = LeverDialogsTest;

// The four rule messages differ only in the advice after this common opening. Their numbers follow
// the order in which OK checks the rules, which decides the message when a table breaks several.
std::wstring ruleMessage(const wchar_t* advice) {
  return L"Die Hebeleinstellungen sind ungültig.\n\nAchten Sie darauf, daß " + std::wstring(advice);
}
const std::wstring RULE_1_MESSAGE =
    ruleMessage(L"unter 'Umfärbung'\ninsgesamt alle 5 Säulen zugeordnet sind.");
const std::wstring RULE_2_MESSAGE =
    ruleMessage(L"innerhalb der Hebel 6-9\njede Säule nur 2x auftritt.");
const std::wstring RULE_3_MESSAGE =
    ruleMessage(L"innerhalb der Hebel 6-9\nidentische Einstellungen nicht erlaubt sind.");
const std::wstring RULE_4_MESSAGE = ruleMessage(
    L"innerhalb der\nBewegungen der Hebel 2 und 3 identische\nEinstellungen nicht erlaubt sind.");

// A disabled list either has a single item (movement 1, recolour 1) or follows another list:
// movement 4 and recolour 2 follow movement 2, movement 5 and recolour 3 follow movement 3. The
// items are compared in order, since choose turns a text into its index.
TEST_F(LeverSettingsTest, OpensOverTheMainWindowWithEachListsItemsAndOnlyTheFreeListsEnabled) {
  struct List {
    int id;
    std::vector<std::wstring> items;
    bool enabled;
  };
  const std::vector<std::wstring> threePillars{L"2,3,4", L"2,3,5", L"2,4,5", L"3,4,5"};
  const std::vector<std::wstring> twoPillars{L"2,3", L"2,4", L"2,5", L"3,4", L"3,5", L"4,5"};
  const std::vector<std::wstring> onePillar{L"2", L"3", L"4", L"5"};
  const List lists[] = {
      {IDC_MOVE_1, {L"2,3,4,5"}, false},  {IDC_MOVE_2, threePillars, true},
      {IDC_MOVE_3, threePillars, true},   {IDC_MOVE_4, threePillars, false},
      {IDC_MOVE_5, onePillar, false},     {IDC_MOVE_6, twoPillars, true},
      {IDC_MOVE_7, twoPillars, true},     {IDC_MOVE_8, twoPillars, true},
      {IDC_MOVE_9, twoPillars, true},     {IDC_RECOLOUR_1, {L"1"}, false},
      {IDC_RECOLOUR_2, onePillar, false}, {IDC_RECOLOUR_3, onePillar, false},
      {IDC_RECOLOUR_4, onePillar, true},  {IDC_RECOLOUR_5, onePillar, true},
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(owner(settings), main);
  EXPECT_FALSE(IsWindowEnabled(main)) << "the dialog must be modal";
  EXPECT_EQ(focusedWindow(settings), GetDlgItem(settings, IDOK));
  for (const List& list : lists) {
    SCOPED_TRACE("list " + std::to_string(list.id));
    EXPECT_EQ(comboItems(settings, list.id), list.items);
    EXPECT_EQ(isEnabled(settings, list.id), list.enabled);
  }
  EXPECT_EQ(shownLists(settings), FACTORY_LISTS);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(FACTORY_CODE));
}

// The code in the file differs from the factory one in each list that can change, so a list left
// at its default would show.
TEST_F(LeverSettingsTest, ListsShowTheTableOfTheCodeReadAtStart) {
  HWND main = start(settingsFile(OTHER_VALID_CODE));
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(shownLists(settings), OTHER_VALID_LISTS);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(OTHER_VALID_CODE));
}

// A lever's value is the sum of 4, 16, 64, 256 for moving pillars 2 to 5 and 1, 2, 8, 32, 128 for
// recolouring pillars 1 to 5. After the first step lever 4 moves 2,4,5 and recolours 5:
// 4+64+256+128 = 452 = 12*36+20, written ck.
TEST_F(LeverSettingsTest, EachChoiceShowsTheCoupledListsAndTheNewCodeAtOnce) {
  // One choice after the other, each on the table the ones before left; the codes are worked out
  // from the masks by hand: two base-36 digits of movement + recolour per lever.
  struct Step {
    const char* what;
    int id;
    const wchar_t* item;
    const wchar_t* lists;
    const char* code;
  };
  // The order matters, as each row expects what the rows above left. The first step leaves pillar
  // 3 recoloured twice and pillar 2 not at all, which breaks rule 1, yet brings no message: the
  // rules are checked at OK. In the last step levers 1 to 4 hold 1, 3, 2, 3, so 4 and 5 are left
  // and recolour 5 takes 4.
  const Step steps[] = {
      {"movement 2 sets movement 4 and recolour 2", IDC_MOVE_2, L"2,4,5",
       L"2,3,4,5 2,4,5 2,4,5 2,4,5 3 2,3 3,5 4,5 2,4 / 1 3 3 5 4", "9h9898ck1c0k7k8w1w"},
      {"movement 3 sets recolour 3 and movement 5", IDC_MOVE_3, L"3,4,5",
       L"2,3,4,5 2,4,5 3,4,5 2,4,5 2 2,3 3,5 4,5 2,4 / 1 3 2 5 4", "9h989eck100k7k8w1w"},
      {"recolour 4 gives recolour 5 the pillar left over", IDC_RECOLOUR_4, L"4",
       L"2,3,4,5 2,4,5 3,4,5 2,4,5 2 2,3 3,5 4,5 2,4 / 1 3 2 4 5", "9h989e9w3o0k7k8w1w"},
      {"recolour 5 gives recolour 4 the pillar left over", IDC_RECOLOUR_5, L"4",
       L"2,3,4,5 2,4,5 3,4,5 2,4,5 2 2,3 3,5 4,5 2,4 / 1 3 2 5 4", "9h989eck100k7k8w1w"},
      {"movement 6 is coupled to nothing", IDC_MOVE_6, L"3,4",
       L"2,3,4,5 2,4,5 3,4,5 2,4,5 2 3,4 3,5 4,5 2,4 / 1 3 2 5 4", "9h989eck10287k8w1w"},
      {"recolour 4 on a pillar lever 2 has: recolour 5 the smallest left", IDC_RECOLOUR_4, L"3",
       L"2,3,4,5 2,4,5 3,4,5 2,4,5 2 3,4 3,5 4,5 2,4 / 1 3 2 3 4", "9h989e9810287k8w1w"},
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(choose(settings, step.id, step.item));
    EXPECT_EQ(shownLists(settings), step.lists);
    EXPECT_EQ(itemText(settings, IDC_CODE), wide(step.code));
  }
}

// Each case opens the dialog anew and cancels it at the end, so its change starts from the factory
// table and not from the case before.
TEST_F(LeverSettingsTest, OkRefusesATableThatBreaksARuleWithTheFirstBrokenRulesMessage) {
  struct Case {
    const char* what;
    std::function<void(HWND)> change;
    const std::wstring& message;
  };
  // Moving 2,4 with lever 6 gives 2,4 3,5 4,5 2,4: pillar 3 once and pillar 4 three times. Levers
  // 6 and 9 are then alike too, but rule 2 comes before rule 3. In the typed code lever 3 is 9k =
  // 344 = 336+8: it moves 3,4,5 like lever 2 but still recolours 3, so rule 1 holds and rule 4 is
  // reached. Chosen in the lists, equal movements give both levers the same recolour, and rule 1
  // speaks first.
  const Case cases[] = {
      {"levers 2 and 4 recolour pillar 2",
       [](HWND settings) { EXPECT_TRUE(choose(settings, IDC_RECOLOUR_4, L"2")); }, RULE_1_MESSAGE},
      {"pillars 3 and 4 moved once among levers 6 to 9",
       [](HWND settings) { EXPECT_TRUE(choose(settings, IDC_MOVE_6, L"2,4")); }, RULE_2_MESSAGE},
      {"levers 6 and 7 alike, 8 and 9 alike",
       [](HWND settings) {
         // Both choices are needed: 2,3 2,3 4,5 4,5 has each pillar twice and so keeps rule 2,
         // while after the first alone pillar 2 would appear three times.
         EXPECT_TRUE(choose(settings, IDC_MOVE_7, L"2,3"));
         EXPECT_TRUE(choose(settings, IDC_MOVE_9, L"4,5"));
       },
       RULE_3_MESSAGE},
      {"levers 2 and 3 move alike, which only a typed code can give",
       [this](HWND settings) { enterCode(settings, "9h9e9kcw1c0k7k8w1w"); }, RULE_4_MESSAGE},
      {"the coupling makes equal movements of levers 2 and 3 break rule 1 too",
       [](HWND settings) { EXPECT_TRUE(choose(settings, IDC_MOVE_2, L"2,4,5")); }, RULE_1_MESSAGE},
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    HWND settings = openSettings(main);
    ASSERT_NE(settings, nullptr);
    test.change(settings);
    const std::wstring lists = shownLists(settings);
    const std::wstring code = itemText(settings, IDC_CODE);
    // The second OK shows that the first refusal didn't let the table through or wear off.
    for (int attempt = 0; attempt < 2; ++attempt) {
      postClick(settings, IDOK);
      expectMessageBox(process(), settings, INPUT_ERROR_CAPTION, test.message,
                       StandardIcon::Exclamation);
      EXPECT_FALSE(isGone(settings)) << "a broken rule must keep the dialog open";
    }
    EXPECT_EQ(shownLists(settings), lists);
    EXPECT_EQ(itemText(settings, IDC_CODE), code);
    postClick(settings, IDCANCEL);
    ASSERT_TRUE(waitUntilClosed(settings, main));
  }
  EXPECT_TRUE(settingsFileUntouched());
}

TEST_F(LeverSettingsTest, OkWritesTheNewCodeTheSearchUsesItAndTheNextStartReadsIt) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(choose(settings, IDC_RECOLOUR_4, L"4"));
  confirm(settings);
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(SWAPPED_RECOLOUR_CODE));
  // Waits a short while for a box that must not come; a failed save would report itself in one
  // owned by the main window.
  EXPECT_EQ(process().waitForOwnedDialog(main, 300ms), nullptr) << "a message after a good save";
  EXPECT_EQ(compute(main, PROBE_STATE), SWAPPED_RECOLOUR_ANSWER);

  // A second run in the same directory, the file left as the first one wrote it.
  const std::optional<FileSnapshot> written = snapshotFile(settingsPath());
  launch(std::nullopt);
  main = process().waitForWindow(MAIN_CAPTION);
  ASSERT_NE(main, nullptr) << "no main window: did the start complain about the file?";
  EXPECT_EQ(compute(main, PROBE_STATE), SWAPPED_RECOLOUR_ANSWER);
  settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(shownLists(settings), SWAPPED_RECOLOUR_LISTS);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(SWAPPED_RECOLOUR_CODE));
  // The start has only to read the file, so the snapshot taken before the second run must still
  // match.
  EXPECT_TRUE(snapshotFile(settingsPath()) == written) << "the start rewrote the file";
}

// Without a choice the code isn't rebuilt from the lists, so lever 6 keeps its 0l. A choice, even
// of the item already shown, would turn it into 0k.
TEST_F(LeverSettingsTest, OkWithoutChoiceRewritesTheSameCodeAndKeepsTheRecolourOfLevers6To9) {
  HWND main = start(settingsFile(LEVER_6_RECOLOUR_CODE));
  ASSERT_NE(main, nullptr);
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(shownLists(settings), FACTORY_LISTS) << "no list can show lever 6's recolour";
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(LEVER_6_RECOLOUR_CODE));
  confirm(settings);

  const std::optional<FileSnapshot> now = snapshotFile(settingsPath());
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->bytes, settingsFile(LEVER_6_RECOLOUR_CODE));
  // The bytes are the same before and after, so only the time of the last write can tell that OK
  // wrote the file.
  EXPECT_NE(CompareFileTime(&now->lastWrite, &initialSettings()->lastWrite), 0)
      << "OK must write the file even when nothing changed";
  // This answer differs from the factory table's, so the recolour that no list shows still counts
  // in the search.
  EXPECT_EQ(compute(main, PROBE_STATE), LEVER_6_RECOLOUR_ANSWER);
}

TEST_F(LeverSettingsTest, CancelLeavesTheFileAndTheTableAsTheyWere) {
  struct Way {
    const char* name;
    std::function<void(HWND)> cancel;
  };
  const Way ways[] = {
      {"Abbrechen", [](HWND settings) { postClick(settings, IDCANCEL); }},
      {"Esc", [](HWND settings) { pressKey(settings, VK_ESCAPE); }},
      {"close box", [](HWND settings) { postSysCommand(settings, SC_CLOSE); }},
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    HWND settings = openSettings(main);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(shownLists(settings), FACTORY_LISTS) << "an earlier cancel left its choice behind";
    EXPECT_EQ(itemText(settings, IDC_CODE), wide(FACTORY_CODE));
    ASSERT_TRUE(choose(settings, IDC_RECOLOUR_4, L"4"));
    // Makes sure that there is a change to throw away; without it the cancel would prove nothing.
    ASSERT_EQ(itemText(settings, IDC_CODE), wide(SWAPPED_RECOLOUR_CODE));
    way.cancel(settings);
    ASSERT_TRUE(waitUntilClosed(settings, main));
    EXPECT_EQ(compute(main, PROBE_STATE), FACTORY_ANSWER);
    EXPECT_TRUE(settingsFileUntouched());
  }
}

// Kolmun.cfg held open by another program that shares it with no one, for the time of a test.
class LockedFile {
public:
  // Share mode 0 makes other attempts to open the file fail while the handle is open. Read access
  // is enough for that and leaves content and write time alone, which the test compares later.
  // OPEN_EXISTING creates nothing, so a missing file shows as locked() being false.
  explicit LockedFile(const std::filesystem::path& file)
      : m_handle(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // Frees the file also when a failed ASSERT leaves the test early.
  ~LockedFile() { unlock(); }
  // The object owns its handle; a copy would close the same handle a second time.
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  bool locked() const { return m_handle != INVALID_HANDLE_VALUE; }
  // May be called more than once: the handle is reset after closing, so the destructor does
  // nothing after an explicit unlock.
  void unlock() {
    if (m_handle != INVALID_HANDLE_VALUE) {
      CloseHandle(m_handle);
      m_handle = INVALID_HANDLE_VALUE;
    }
  }

private:
  HANDLE m_handle;
};

TEST_F(LeverSettingsTest, AFailedSaveIsReportedAndTheNewCodeStaysForThisRun) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  // Locked only after the start, because the program reads the file then and would find it barred.
  LockedFile lock(settingsPath());
  ASSERT_TRUE(lock.locked());
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(choose(settings, IDC_RECOLOUR_4, L"4"));
  // Returns although the error box is still open: the box runs a message loop in the main window's
  // thread, and that answers the message waitUntilClosed sends.
  confirm(settings);
  expectMessageBox(process(), main, L"Datei nicht gespeichert",
                   L"Kolmun.cfg konnte nicht gespeichert werden.", StandardIcon::Stop);
  // Must come before the file is checked, since the lock would keep the test itself from reading
  // it.
  lock.unlock();
  EXPECT_TRUE(settingsFileUntouched());
  // The failed save costs only the file: the search and the reopened dialog go on with the new
  // table.
  EXPECT_EQ(compute(main, PROBE_STATE), SWAPPED_RECOLOUR_ANSWER);
  settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(itemText(settings, IDC_CODE), wide(SWAPPED_RECOLOUR_CODE));
}

} // namespace
} // namespace kolmun::e2e
