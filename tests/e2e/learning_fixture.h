// The fixture of the tests that learn levers against a game of the test's own: "Hebel ermitteln"
// opened from the main window, pulls as the game makes them, and the steps the dialog offers.
#pragma once

#include "learning_dialogs.h"
#include "lever_dialogs.h"

#include <string>
#include <vector>

namespace kolmun::e2e {

// A table of the usual shape that differs from the factory one in every list.
inline const std::string HIDDEN_CODE = OTHER_VALID_CODE;
inline const std::wstring LEVERS_FOUND = L"Die Hebel sind ermittelt.";
inline const std::wstring WAY_CERTAIN =
    L"Der Weg steht fest: Die Antwort öffnet den Zugang, welche Hebel es auch sind. Die Hebel und "
    L"ihr Code sind aber noch nicht ermittelt.";
// Starts of the hidden levers' game. From all brown and down the pulls asked for, read right, make
// the way to the key state certain before the levers are known; from the others they find the
// levers first, the second also when its third pull is read with Südost brown and that is mended.
inline constexpr int CERTAIN_START = 0;
inline constexpr int FOUND_START = 378;
inline constexpr int MENDED_START = 45;

class LearningTest : public LeverDialogsTest {
protected:
  HWND openLearning(HWND main) {
    postCommand(main, ID_LEARN_LEVERS);
    HWND learning = process().waitForWindow(LEARN_CAPTION);
    EXPECT_NE(learning, nullptr) << "\"Hebel ermitteln\" did not open";
    return learning;
  }

  // Kolmun started, and "Hebel ermitteln" opened from its main window; nullptr when either failed.
  HWND startLearning() {
    HWND main = start();
    return main != nullptr ? openLearning(main) : nullptr;
  }

  static std::wstring instruction(HWND learning) {
    return itemText(learning, IDC_LEARN_INSTRUCTION);
  }

  // Sets the pillars as read and presses "Beobachtet".
  static void observe(HWND learning, int reading) {
    ASSERT_TRUE(enterPillarState(learning, reading));
    ASSERT_TRUE(click(learning, IDC_LEARN_OBSERVE));
  }

  // Pulls the lever the dialog asks for in the game and reads the pillars right; false when it
  // asks for none.
  bool pullAsAsked(HWND learning, const LeverGame& game, int& state) {
    const int lever = askedLever(instruction(learning));
    if (lever == 0) {
      return false;
    }
    state = game.pull(state, lever);
    observe(learning, state);
    return true;
  }

  // "Beginnen" on the game's state, then every pull asked for, read right, until the levers are
  // known; state follows the game.
  void learnUntilKnown(HWND learning, const LeverGame& game, int& state) {
    ASSERT_TRUE(enterPillarState(learning, state));
    ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
    while (pullAsAsked(learning, game, state)) {
    }
    ASSERT_EQ(instruction(learning), LEVERS_FOUND);
  }

  // Every pull asked for, read right, until none is: the game ends with the levers found and
  // their code offered, or with a way certain under every table left, whose answer shows without
  // a code. The player then takes the code over, or closes the dialog, and the main window answers
  // the pillars as last read. Whether the levers were found; state follows the game.
  bool playUntilAnswered(HWND learning, HWND main, const LeverGame& game, int& state,
                         const std::string& code) {
    // The focus on »Beobachtet«, as after a click on it: once no pull is asked for, it goes on
    // to the next step, and with none, to »Schließen«, which shows the answer in the main window.
    do {
      SendMessageW(learning, WM_NEXTDLGCTL,
                   reinterpret_cast<WPARAM>(GetDlgItem(learning, IDC_LEARN_OBSERVE)), TRUE);
    } while (pullAsAsked(learning, game, state));
    const bool found = instruction(learning) == LEVERS_FOUND;
    EXPECT_EQ(focusedWindow(learning), GetDlgItem(learning, found ? IDC_LEARN_TAKE : IDCANCEL));
    const std::wstring answer = itemText(learning, IDC_LEARN_ANSWER);
    EXPECT_TRUE(isShown(learning, IDC_LEARN_ANSWER));
    EXPECT_EQ(game.play(state, answer), KEY_STATE) << "answer " << answer;
    if (found) {
      EXPECT_EQ(itemText(learning, IDC_LEARN_CODE), wide(code));
    } else {
      EXPECT_EQ(instruction(learning), WAY_CERTAIN);
      EXPECT_FALSE(isShown(learning, IDC_LEARN_CODE));
      EXPECT_FALSE(isEnabled(learning, IDC_LEARN_TAKE)) << "no code is known to take over";
    }
    expectEachFoundFieldWithItsLabel(learning);
    postClick(learning, found ? IDC_LEARN_TAKE : IDCANCEL);
    EXPECT_TRUE(waitUntilClosed(learning, main));
    EXPECT_EQ(shownPillarState(main), state) << "the main window shows other pillars than seen";
    EXPECT_EQ(itemText(main, IDC_RESULT), answer);
    return found;
  }

  // The code and the answer each shown with its label while it has a text: with a way certain
  // and no code, the answer's label shows and the code's does not.
  static void expectEachFoundFieldWithItsLabel(HWND learning) {
    const struct {
      int label;
      int field;
    } found[] = {{IDC_LEARN_CODE_LABEL, IDC_LEARN_CODE},
                 {IDC_LEARN_ANSWER_LABEL, IDC_LEARN_ANSWER}};
    for (const auto& [label, field] : found) {
      const bool has = !itemText(learning, field).empty();
      EXPECT_EQ(isShown(learning, field), has) << "field " << field;
      EXPECT_EQ(isShown(learning, label), has) << "label " << label << " of field " << field;
    }
  }

  static int defaultButton(HWND dialog) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(dialog, DM_GETDEFID, 0, 0, SMTO_NORMAL, 2000, &result);
    return HIWORD(result) == DC_HASDEFID ? LOWORD(result) : 0;
  }

  // Which of the steps' buttons are enabled, in their order on screen.
  static std::vector<bool> stepsEnabled(HWND learning) {
    std::vector<bool> enabled;
    for (const int id :
         {IDC_LEARN_BEGIN, IDC_LEARN_OBSERVE, IDC_LEARN_UNDO, IDC_LEARN_RESTART, IDC_LEARN_TAKE}) {
      enabled.push_back(isEnabled(learning, id));
    }
    return enabled;
  }
};

} // namespace kolmun::e2e
