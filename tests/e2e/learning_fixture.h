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

  // "Beginnen" on the pillars as the dialog shows them (the game's state), then every pull asked
  // for, read right, until the levers are known; state follows the game.
  void learnUntilKnown(HWND learning, const LeverGame& game, int& state) {
    ASSERT_TRUE(enterPillarState(learning, state));
    ASSERT_TRUE(click(learning, IDC_LEARN_BEGIN));
    while (pullAsAsked(learning, game, state)) {
    }
    ASSERT_EQ(instruction(learning), LEVERS_FOUND);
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
