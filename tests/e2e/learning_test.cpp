// "Hebel ermitteln": whole learning runs against levers that the test hides in its own model of
// the game, misreadings mended, the code taken over, and what the dialog keeps between openings.
#include "learning_fixture.h"

#include <string>
#include <vector>

namespace kolmun::e2e {
namespace {

constexpr int START = 0;

const std::wstring DISCARD_QUESTION = L"Die beobachteten Züge gehen dabei verloren. Neu beginnen?";

std::wstring askingFor(int lever) {
  return L"Ziehen Sie jetzt Hebel " + std::to_wstring(lever) + L".";
}

TEST_F(LearningTest, FindsTheHiddenLeversThroughTwoMendedMisreadingsAndTakesTheirCodeOver) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(enterPillarState(main, MENDED_START));
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  EXPECT_EQ(owner(learning), main);
  EXPECT_FALSE(IsWindowEnabled(main)) << "the dialog must be modal";
  // Before "Beginnen" it says how the learning goes.
  EXPECT_EQ(instruction(learning),
            L"Stellen Sie oben den Säulenstatus ein, den Sie sehen, und wählen Sie »Beginnen«. "
            L"Kolmun nennt dann Zug für Zug den Hebel, den Sie ziehen sollen; stellen Sie danach "
            L"oben ein, was die Säulen zeigen, und wählen Sie »Beobachtet«.");
  EXPECT_EQ(shownPillarState(learning), MENDED_START) << "it starts from the main window's pillars";
  EXPECT_EQ(stepsEnabled(learning), (std::vector<bool>{true, false, false, false, false}));
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  const int first = askedLever(instruction(learning));
  ASSERT_NE(first, 0) << instruction(learning);
  EXPECT_EQ(instruction(learning), askingFor(first));
  EXPECT_EQ(itemText(learning, IDC_LEARN_COUNT),
            L"Noch 1.728 Hebel-Tabellen möglich. Wählen Sie nach dem Zug das Bild, das die "
            L"Säulen zeigen.");
  EXPECT_EQ(defaultButton(learning), IDC_LEARN_OBSERVE);

  // The first pull read with the centre's colour the other way, and taken back with "Zurück": the
  // pillars show that reading again, and the dialog waits for what they really showed after it.
  int state = game.pull(MENDED_START, first);
  observe(learning, state ^ 1 << LeverGame::colourBit(1));
  ASSERT_TRUE(click(learning, IDC_LEARN_UNDO));
  EXPECT_EQ(shownPillarState(learning), state ^ 1 << LeverGame::colourBit(1));
  EXPECT_EQ(instruction(learning), L"Wählen Sie das Bild, das die Säulen nach Hebel " +
                                       std::to_wstring(first) + L" zeigten.");
  observe(learning, state);
  ASSERT_TRUE(pullAsAsked(learning, game, state));

  // The third pull read with Südost brown: no table fits, and the correction offered mends it.
  const int lever = askedLever(instruction(learning));
  ASSERT_NE(lever, 0) << instruction(learning);
  state = game.pull(state, lever);
  ASSERT_NE(state & 1 << LeverGame::colourBit(4), 0) << "Südost is green after pull 3";
  observe(learning, state ^ 1 << LeverGame::colourBit(4));
  EXPECT_EQ(instruction(learning), L"Nach Zug 3 passt keine Hebel-Tabelle mehr. Wahrscheinlich "
                                   L"wurde eine Säule falsch abgelesen:");
  EXPECT_EQ(itemText(learning, IDC_LEARN_COUNT), L"Keine Hebel-Tabelle passt.");
  EXPECT_EQ(listRows(learning, IDC_LEARN_OFFERS),
            std::vector<std::wstring>{L"Nach Zug 3 war Südost wohl grün."});
  EXPECT_TRUE(isShown(learning, IDC_LEARN_CORRECT));
  EXPECT_FALSE(isShown(learning, IDC_LEARN_CODE));
  EXPECT_EQ(stepsEnabled(learning), (std::vector<bool>{true, false, true, true, false}));
  EXPECT_EQ(itemText(learning, IDC_LEARN_RESTART_HINT),
            L"»Neu ab hier« vergisst die beobachteten Züge. Stellen Sie danach oben ein, was die "
            L"Säulen jetzt zeigen, und wählen Sie »Beginnen«.");
  EXPECT_EQ(defaultButton(learning), IDC_LEARN_CORRECT);
  ASSERT_TRUE(click(learning, IDC_LEARN_CORRECT));
  EXPECT_EQ(shownPillarState(learning), state) << "the pillars show the reading as mended";
  EXPECT_FALSE(isShown(learning, IDC_LEARN_OFFERS));
  EXPECT_EQ(itemText(learning, IDC_LEARN_RESTART_HINT), L"");

  while (pullAsAsked(learning, game, state)) {
  }
  EXPECT_EQ(instruction(learning), LEVERS_FOUND);
  EXPECT_EQ(itemText(learning, IDC_LEARN_COUNT), L"Eine Hebel-Tabelle passt.");
  EXPECT_EQ(itemText(learning, IDC_LEARN_CODE), wide(HIDDEN_CODE));
  const std::wstring answer = itemText(learning, IDC_LEARN_ANSWER);
  EXPECT_EQ(game.play(state, answer), KEY_STATE) << "answer " << answer;
  EXPECT_EQ(stepsEnabled(learning), (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(defaultButton(learning), IDC_LEARN_TAKE);
  const std::vector<std::wstring> pulls = listRows(learning, IDC_LEARN_PULLS);
  ASSERT_FALSE(pulls.empty());
  EXPECT_EQ(pulls.front().substr(0, 17), L"Zug 1 | Hebel " + std::to_wstring(first) + L" |");

  // "Code übernehmen" keeps the code as OK in the lever settings does, and the main window
  // answers the dialog's pillars with the levers found.
  postClick(learning, IDC_LEARN_TAKE);
  ASSERT_TRUE(waitUntilClosed(learning, main));
  EXPECT_EQ(readFileBytes(settingsPath()), settingsFile(HIDDEN_CODE));
  EXPECT_EQ(shownPillarState(main), state);
  EXPECT_EQ(itemText(main, IDC_RESULT), answer);
  const std::wstring fromStart = compute(main, MENDED_START);
  EXPECT_EQ(game.play(MENDED_START, fromStart), KEY_STATE) << "answer " << fromStart;
  HWND settings = openSettings(main);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(shownLists(settings), OTHER_VALID_LISTS);
}

TEST_F(LearningTest, ClosingKeepsTheCodeAndReopeningShowsTheLearningWhereItWas) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  const std::wstring factoryAnswer = compute(main, START);
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  int state = START;
  ASSERT_TRUE(pullAsAsked(learning, game, state));
  const std::vector<std::wstring> pulls = listRows(learning, IDC_LEARN_PULLS);
  const std::wstring asked = instruction(learning);
  pressKey(learning, VK_ESCAPE);
  ASSERT_TRUE(waitUntilClosed(learning, main));
  EXPECT_TRUE(settingsFileUntouched());
  EXPECT_EQ(compute(main, START), factoryAnswer);
  // While the levers are being learnt, the walkthrough says which code its answer comes from.
  postCommand(main, ID_WALKTHROUGH);
  HWND walkthrough = process().waitForWindow(WALKTHROUGH_CAPTION);
  ASSERT_NE(walkthrough, nullptr);
  EXPECT_TRUE(isShown(walkthrough, IDC_STEPS_NOTE));
  EXPECT_EQ(itemText(walkthrough, IDC_STEPS_NOTE),
            L"Diese Antwort gilt für den eingestellten Hebel-Wirkungs-Code " + wide(FACTORY_CODE) +
                L", nicht für die Hebel, die gerade ermittelt werden.");
  postClick(walkthrough, IDCANCEL);
  ASSERT_TRUE(waitUntilClosed(walkthrough, main));

  learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  EXPECT_EQ(listRows(learning, IDC_LEARN_PULLS), pulls);
  EXPECT_EQ(instruction(learning), asked);
  EXPECT_EQ(defaultButton(learning), IDC_LEARN_OBSERVE);
  ASSERT_TRUE(click(learning, IDCANCEL));
  ASSERT_TRUE(waitUntilClosed(learning, main));
  EXPECT_TRUE(settingsFileUntouched());
}

TEST_F(LearningTest, BeginningAgainAsksBeforeDiscardingPullsAndNeuAbHierWaitsForThePillars) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  int state = START;
  ASSERT_TRUE(pullAsAsked(learning, game, state));

  for (const int answer : {IDNO, IDYES}) {
    postClick(learning, IDC_LEARN_BEGIN);
    HWND box = process().waitForOwnedDialog(learning);
    ASSERT_NE(box, nullptr) << "\"Beginnen\" did not ask";
    const MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.caption, LEARN_CAPTION);
    EXPECT_EQ(content.text, DISCARD_QUESTION);
    EXPECT_EQ(content.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_STREQ(toString(identifyIcon(content.icon)), toString(StandardIcon::Exclamation));
    EXPECT_EQ(focusedWindow(box), GetDlgItem(box, IDNO)) << "No is the default answer";
    postClick(box, answer);
    ASSERT_TRUE(waitUntilClosed(box, learning));
    EXPECT_EQ(listRows(learning, IDC_LEARN_PULLS).size(), answer == IDNO ? 1u : 0u);
  }

  // Readings with the centre green, which it is not, until no table fits; then "Neu ab hier":
  // nothing is asked for until "Beginnen".
  for (int pull = 0; pull < 5 && !isEnabled(learning, IDC_LEARN_RESTART); ++pull) {
    state = game.pull(state, askedLever(instruction(learning)));
    observe(learning, state ^ 1 << LeverGame::colourBit(1));
  }
  ASSERT_TRUE(isEnabled(learning, IDC_LEARN_RESTART)) << instruction(learning);
  ASSERT_TRUE(click(learning, IDC_LEARN_RESTART));
  EXPECT_EQ(instruction(learning), L"Stellen Sie oben ein, was die Säulen jetzt zeigen, und "
                                   L"wählen Sie dann »Beginnen«.");
  EXPECT_TRUE(listRows(learning, IDC_LEARN_PULLS).empty());
  EXPECT_EQ(stepsEnabled(learning), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(defaultButton(learning), IDC_LEARN_BEGIN);
  ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
  EXPECT_EQ(process().findOwnedDialog(learning), nullptr) << "nothing left to discard";
  EXPECT_NE(askedLever(instruction(learning)), 0);
}

TEST_F(LearningTest, FromTheKeyboardEnterTakesTheNextStepAndTabGoesAsOnScreen) {
  const LeverGame game(HIDDEN_CODE);
  HWND main = start();
  ASSERT_NE(main, nullptr);
  HWND learning = openLearning(main);
  ASSERT_NE(learning, nullptr);
  EXPECT_EQ(focusedWindow(learning), GetDlgItem(learning, IDC_LEARN_BEGIN));
  pressKey(learning, VK_RETURN);
  const std::wstring asked = waitForTextChange(learning, IDC_LEARN_INSTRUCTION, L"");
  const int lever = askedLever(asked);
  ASSERT_NE(lever, 0) << asked;
  EXPECT_EQ(asked, askingFor(lever));

  // Tab from "Beginnen" through the enabled buttons, the pillars as they stand, the list of pulls
  // and the pictures of what the pull can show; each radio pair is one stop, at its pressed
  // button, and the pictures are one, at the likeliest.
  const int order[] = {IDC_LEARN_OBSERVE,       IDCANCEL,
                       IDC_NORTHWEST_BROWN,     IDC_NORTHWEST_DOWN,
                       IDC_NORTHEAST_BROWN,     IDC_NORTHEAST_DOWN,
                       IDC_CENTRE_BROWN,        IDC_SOUTHWEST_BROWN,
                       IDC_SOUTHWEST_DOWN,      IDC_SOUTHEAST_BROWN,
                       IDC_SOUTHEAST_DOWN,      IDC_LEARN_PULLS,
                       IDC_LEARN_OUTCOME_FIRST, IDC_LEARN_BEGIN};
  for (const int id : order) {
    pressKey(learning, VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(learning) == GetDlgItem(learning, id); }))
        << "Tab did not reach control " << id;
  }

  // From all brown and down a lever only turns pillars green and raises them: the arrow keys
  // press "Grün" and "Oben" in the pairs it changes, and Enter on a pillar button is "Beobachtet".
  const int after = game.pull(START, lever);
  const struct {
    int bit;
    int button; // the pressed button of the pair, all brown and down; the other is the one before
  } pairs[] = {{LeverGame::colourBit(1), IDC_CENTRE_BROWN},
               {LeverGame::colourBit(2), IDC_NORTHWEST_BROWN},
               {LeverGame::positionBit(2), IDC_NORTHWEST_DOWN},
               {LeverGame::colourBit(3), IDC_NORTHEAST_BROWN},
               {LeverGame::positionBit(3), IDC_NORTHEAST_DOWN},
               {LeverGame::colourBit(4), IDC_SOUTHEAST_BROWN},
               {LeverGame::positionBit(4), IDC_SOUTHEAST_DOWN},
               {LeverGame::colourBit(5), IDC_SOUTHWEST_BROWN},
               {LeverGame::positionBit(5), IDC_SOUTHWEST_DOWN}};
  for (const auto& [bit, button] : pairs) {
    if ((after >> bit & 1) == 0) {
      continue;
    }
    for (int tab = 0; tab < 20 && focusedWindow(learning) != GetDlgItem(learning, button); ++tab) {
      const HWND before = focusedWindow(learning);
      pressKey(learning, VK_TAB);
      waitUntil([&] { return focusedWindow(learning) != before; });
    }
    pressKey(learning, VK_UP);
    EXPECT_TRUE(waitUntil([&] { return isChecked(learning, button - 1); }));
  }
  ASSERT_EQ(shownPillarState(learning), after)
      << "lever " << lever << " turns a pillar brown or down";
  pressKey(learning, VK_RETURN);
  const std::wstring next = waitForTextChange(learning, IDC_LEARN_INSTRUCTION, asked);
  EXPECT_NE(askedLever(next), 0) << "the reading was not taken as the game's: " << next;
  EXPECT_EQ(listRows(learning, IDC_LEARN_PULLS).size(), 1u);

  pressKey(learning, VK_ESCAPE);
  EXPECT_TRUE(waitUntilClosed(learning, main));
  EXPECT_TRUE(settingsFileUntouched());
}

} // namespace
} // namespace kolmun::e2e
