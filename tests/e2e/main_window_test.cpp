// The main window at work: computing from the buttons, Enter, "Re&set", and a table without answer.
#include "kolmun_fixture.h"

namespace kolmun::e2e {
namespace {

using MainWindowTest = KolmunTest;

TEST_F(MainWindowTest, ComputesTheShortestLeverSequenceForTheButtonsPressed) {
  struct Case {
    int state;
    const wchar_t* result;
  };
  const Case cases[] = {
      {0, L"5 3 5 4 2 3 1 "},   {170, L"1 "},
      {187, L"6 4 "},  // a shorter answer found after a longer one
      {42, L"2 4 1 "}, // ties broken by the last pull, then the one before
      {260, L"9 6 5 2 3 4 1 "}, {511, KEY_STATE_TEXT.c_str()},
      {0, L"5 3 5 4 2 3 1 "}, // back again: nothing of an earlier search lingers
  };
  HWND main = start();
  ASSERT_NE(main, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE("pillar state " + std::to_string(test.state));
    ASSERT_TRUE(enterPillarState(main, test.state));
    ASSERT_EQ(shownPillarState(main), test.state) << "each click must press one button of its pair";
    ASSERT_TRUE(click(main, IDC_COMPUTE)) << "the search did not end";
    EXPECT_EQ(itemText(main, IDC_RESULT), test.result);
    EXPECT_EQ(shownPillarState(main), test.state) << "computing changed the buttons";
  }
}

TEST_F(MainWindowTest, EnterComputesWhetherTheFocusIsOnTheComputeButtonOrOnAPillarButton) {
  HWND main = start();
  ASSERT_NE(main, nullptr);
  pressKey(main, VK_RETURN);
  EXPECT_EQ(waitForTextChange(main, IDC_RESULT, CREDIT_LINE), L"5 3 5 4 2 3 1 ");

  ASSERT_TRUE(enterPillarState(main, 170)); // a click also moves the focus to the button clicked
  ASSERT_NE(focusedWindow(main), GetDlgItem(main, IDC_COMPUTE));
  pressKey(main, VK_RETURN);
  EXPECT_EQ(waitForTextChange(main, IDC_RESULT, L"5 3 5 4 2 3 1 "), L"1 ");
  EXPECT_EQ(process().waitForExit(200ms), std::nullopt) << "Enter ended the program";
}

TEST_F(MainWindowTest, ResetRestoresButtonsAndCreditLineButKeepsTheLeverTable) {
  // A table other than the factory one shows whether "Re&set" brought the factory table back.
  HWND main = start(settingsFile(CODE_WITHOUT_PILLAR_5_COLOUR));
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(enterPillarState(main, 511 - 128)); // only pillar 5 brown
  ASSERT_TRUE(click(main, IDC_COMPUTE)) << "a search without answer must end too";
  EXPECT_EQ(itemText(main, IDC_RESULT), NO_ANSWER_TEXT);

  ASSERT_TRUE(click(main, IDC_RESET));
  EXPECT_EQ(shownPillarState(main), 0);
  EXPECT_EQ(itemText(main, IDC_RESULT), CREDIT_LINE);

  ASSERT_TRUE(click(main, IDC_COMPUTE));
  EXPECT_EQ(itemText(main, IDC_RESULT), NO_ANSWER_TEXT);
  // Pillar 5 green: this table has an answer, and not the factory table's "2 4 ".
  ASSERT_TRUE(enterPillarState(main, 509));
  ASSERT_TRUE(click(main, IDC_COMPUTE));
  EXPECT_EQ(itemText(main, IDC_RESULT), L"4 2 ");
}

} // namespace
} // namespace kolmun::e2e
