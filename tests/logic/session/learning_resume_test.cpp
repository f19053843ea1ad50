// A learning that the front kept across a reload comes back as it was left: a table resting on a
// guessed correction still says it is a guess, a pull that looked other than the answer's picture
// still awaits its reading, and a correction taken back leaves a record that reads back.
#include "decoded_table.h"
#include "game_side.h"
#include "lever_choice.h"
#include "session.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <string>

namespace kolmun {
namespace {

using testing::answerAt;
using testing::firstDifferingRow;
using testing::learnByFollowing;
using testing::tableOf;

using testing::GAME_CODE;
using testing::GAME_START;
using testing::NORDWEST_UP;

// The reloaded page's session, from the record the front kept.
ScreenView reloadedScreen(Session& session, const std::string& record) {
  const std::optional<ScreenView> resumed = session.resumeLearning(record);
  EXPECT_TRUE(resumed.has_value()) << record;
  return resumed.value_or(ScreenView{});
}

LearningView reloaded(Session& session, const std::string& record) {
  return reloadedScreen(session, record).learning;
}

void expectSamePanel(const LearningView& resumed, const LearningView& left) {
  EXPECT_EQ(resumed.record, left.record);
  EXPECT_EQ(resumed.instruction, left.instruction);
  EXPECT_EQ(resumed.awaitedLever, left.awaitedLever);
  EXPECT_EQ(resumed.code, left.code);
  EXPECT_EQ(resumed.pulls.size(), left.pulls.size());
}

// Nordwest read down after lever 4 fits no table; of the two offers the player picks the first,
// which is right but chosen among several: the levers found rest on a guess. Reloaded before the
// levers are found and after, the learning stays a guess.
TEST(LearningResume, AGuessedCorrectionComesBackStillAGuess) {
  const LeverTable game = tableOf(GAME_CODE);
  Session session;
  PillarState state = GAME_START;
  session.beginLearning(state);
  state = applyLever(state, 6, game);
  session.observe(6, state);
  state = applyLever(state, 4, game);
  const LearningView misfit = session.observe(4, state & ~NORDWEST_UP).learning;
  ASSERT_EQ(misfit.offers.size(), 2U);
  const LearningView corrected = session.takeOffer(0).learning;
  EXPECT_EQ(corrected.record, "37 6>289 4>369| #2=373?");
  const LearningView found = learnByFollowing(session, corrected, state, game);
  ASSERT_EQ(found.code, GAME_CODE);
  EXPECT_EQ(found.instruction.substr(0, 29), "Die Hebel sind wohl ermittelt");

  for (const LearningView& left : {corrected, found}) {
    SCOPED_TRACE(left.record);
    Session page;
    expectSamePanel(reloaded(page, left.record), left);
    EXPECT_EQ(page.screen().learning.record, left.record);
  }
  // The levers found answer at once, and the answer still says what they rest on.
  Session page;
  reloaded(page, found.record);
  const ScreenView screen = page.screen();
  ASSERT_TRUE(screen.answered);
  EXPECT_NE(screen.answer.note.find(GUESS_CAVEAT), std::string::npos) << screen.answer.note;
}

// Under the factory code from 40, the game's levers show other than the answer's picture at row
// 2: the reading after lever 4 is awaited, the picture itself is refused, and the answer waits.
TEST(LearningResume, AReadingAwaitedAfterLooksDifferentIsStillAwaited) {
  const LeverTable game = tableOf(GAME_CODE);
  Session session;
  PillarState state = 40;
  const AnswerView answer = answerAt(session, state);
  const int row = firstDifferingRow(answer, state, game);
  ASSERT_EQ(row, 2);
  const LearningView differs = session.looksDifferent(row).learning;
  EXPECT_EQ(differs.record, "40 1>381| ~4>173");

  Session page;
  const ScreenView resumedScreen = reloadedScreen(page, differs.record);
  const LearningView& resumed = resumedScreen.learning;
  expectSamePanel(resumed, differs);
  EXPECT_EQ(resumedScreen.pillars.state, 173);
  EXPECT_FALSE(resumed.pullFirst) << "lever 4 was pulled already";
  EXPECT_EQ(page.screen().hidden, AnswerHidden::AwaitsReading);
  EXPECT_TRUE(page.observe(173).learning.refused) << "the picture itself, as before the reload";
  const LearningView seen = page.observe(state).learning;
  EXPECT_FALSE(seen.refused);
  EXPECT_EQ(seen.record, "40 1>381 4>" + std::to_string(state) + "|");
}

// The player corrects a reading, then sets it back to what he entered: no correction is left,
// and the record, which holds none that repeats an entered reading, reads back.
TEST(LearningResume, ACorrectionTakenBackLeavesNoneInTheRecord) {
  LeverLearning learning(GAME_START);
  learning.observe(6, 289);
  learning.observe(4, 373 & ~NORDWEST_UP);
  ASSERT_GT(learning.misfitPull(), 0);
  ASSERT_EQ(learning.correctState(2, 373), ReadingOutcome::Recorded);
  EXPECT_EQ(learning.record(), "37 6>289 4>369| #2=373");
  ASSERT_EQ(learning.correctState(2, 373 & ~NORDWEST_UP), ReadingOutcome::Recorded);
  EXPECT_EQ(learning.record(), "37 6>289 4>369|");
  EXPECT_FALSE(learning.guessed());

  const std::optional<LeverLearning> back = LeverLearning::fromRecord(learning.record());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->record(), learning.record());
  EXPECT_EQ(back->misfitPull(), learning.misfitPull());
  EXPECT_EQ(back->misreadings(), learning.misreadings());
}

// The player insisted on a reading that left the pillars as they were: no table fits then, and
// the learning with that pull, and with it taken back, comes back after a reload all the same.
TEST(LearningResume, AnInsistedReadingThatChangedNothingComesBack) {
  Session session;
  session.setPillars(257);
  session.beginLearning();
  session.observe(suggestLever(257, TableSet::all()), 17);
  EXPECT_TRUE(session.observe(17).learning.refused);
  const LearningView insisted = session.insist().learning;
  EXPECT_GT(insisted.misfit, 0);
  Session afterInsisting;
  expectSamePanel(reloaded(afterInsisting, insisted.record), insisted);
  const LearningView undone = session.undo().learning;
  Session afterUndo;
  expectSamePanel(reloaded(afterUndo, undone.record), undone);
}

} // namespace
} // namespace kolmun
