// The session over a whole evening at the game: it holds the whole screen (the pillars as set, the
// answer asked for, its ticks, the learning's panel), shows one thing at a time, and lets every
// game after the first be learnt from its own readings.
#include "code_page.h"
#include "decoded_table.h"
#include "game_side.h"
#include "lever_code.h"
#include "session.h"
#include "usual_tables.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <string>

namespace kolmun {
namespace {

using testing::firstDifferingRow;
using testing::learnByFollowing;
using testing::tableOf;

using testing::GAME_CODE;
using testing::GAME_START;

// The first game of the evening: its levers learnt, and their code taken over or not.
Session afterFirstGame(bool taken) {
  Session session;
  PillarState game = GAME_START;
  const LearningView found =
      learnByFollowing(session, session.beginLearning(game).learning, game, tableOf(GAME_CODE));
  EXPECT_EQ(found.code, GAME_CODE);
  if (taken) {
    session.takeLearnedCode();
  }
  return session;
}

// Later games with levers of their own: the answer from the levers of the first game looks
// different at some row; the pillars there, read right, are no misreading, and the learning goes
// on from this game's pulls to this game's levers. A slice of the usual tables, each from its own
// start, after the first game's code was taken over and after it was not; and from the very
// pillars where the first game's learning left them, which tell nothing about the game.
TEST(SessionEvening, ALaterGameIsLearntFromItsOwnReadings) {
  const LeverTable first = tableOf(GAME_CODE);
  enum class Earlier { Taken, NotTaken, NotTakenSamePillars };
  int played = 0;
  for (const Earlier earlier : {Earlier::Taken, Earlier::NotTaken, Earlier::NotTakenSamePillars}) {
    for (std::size_t table = 5; table < USUAL_TABLE_COUNT; table += 89) {
      const LeverTable& later = usualLeverTables()[table];
      if (later == first) {
        continue;
      }
      SCOPED_TRACE(::testing::Message()
                   << "table " << table << ", earlier game " << static_cast<int>(earlier));
      Session session = afterFirstGame(earlier == Earlier::Taken);
      const PillarState start = earlier == Earlier::NotTakenSamePillars
                                    ? session.screen().pillars.state
                                    : static_cast<PillarState>(table * 37 % STATE_COUNT);
      session.setPillars(start);
      const ScreenView asked = session.compute();
      ASSERT_TRUE(asked.answered);
      PillarState game = start;
      const int row = firstDifferingRow(asked.answer, game, later);
      if (row == 0) {
        continue; // the first game's answer opens this access too
      }
      ++played;
      session.looksDifferent(row);
      EXPECT_EQ(session.screen().hidden, AnswerHidden::AwaitsReading)
          << "the answer that looked different stands beside the request to read the pillars";
      const LearningView seen = session.observe(game).learning;
      EXPECT_FALSE(seen.refused) << windows1252ToUtf8(seen.instruction);
      EXPECT_EQ(seen.misfit, 0) << windows1252ToUtf8(seen.instruction);
      const LearningView found = learnByFollowing(session, seen, game, later);
      EXPECT_EQ(found.code, encodeLeverCode(later));
    }
  }
  EXPECT_GT(played, 30);
}

// A reading that contradicts this game's own readings is still a misreading.
TEST(SessionEvening, ThisGamesOwnReadingsContradictingIsAMisreading) {
  Session session = afterFirstGame(true);
  const LeverTable later = usualLeverTables()[100];
  session.setPillars(77);
  PillarState game = 77;
  const int row = firstDifferingRow(session.compute().answer, game, later);
  ASSERT_GT(row, 0);
  session.looksDifferent(row);
  LearningView view = session.observe(game).learning;
  ASSERT_EQ(view.misfit, 0);
  // The pillars as they stood before the last pull, given as if after the next: no table of this
  // game's pulls takes them there, whatever the first game said.
  const PillarState before = game;
  game = applyLever(game, view.awaitedLever, later);
  view = session.observe(before ^ 1).learning;
  EXPECT_GT(view.misfit, 0);
  EXPECT_NE(windows1252ToUtf8(view.instruction).find("Wahrscheinlich wurde eine Säule falsch"),
            std::string::npos);
  // Only this game's pulls are listed: those of its answer up to the row, and the two since.
  EXPECT_EQ(view.pulls.size(), static_cast<std::size_t>(row + 1));
}

// The pillars are the session's: wherever the learning leaves them, a front that shows them again
// (a dialog opened anew) shows the last reading, and the answer belongs to it.
TEST(SessionScreen, ThePillarsShownAreTheLastReadingAndTheAnswerIsForThem) {
  Session session;
  session.setPillars(RESET_STATE);
  PillarState game = GAME_START;
  learnByFollowing(session, session.beginLearning(game).learning, game, tableOf(GAME_CODE));
  const ScreenView found = session.screen();
  EXPECT_EQ(found.pillars.state, game);
  ASSERT_TRUE(found.answered) << "levers found answer without being asked";
  EXPECT_EQ(found.answer.text, formatSearchResult(Solver(GAME_CODE).find(game)));
  const ScreenView taken = session.takeLearnedCode();
  EXPECT_EQ(taken.pillars.state, game);
  EXPECT_EQ(taken.keep, GAME_CODE);
  EXPECT_EQ(session.screen().keep, "") << "a code is handed out to keep once";
  // Each pillar's look, so that no front reads a bit: Nordwest (2) of 373 stands up.
  const ScreenView set = session.setPillars(373);
  EXPECT_TRUE(set.pillars.pillars.at(1).up);
  EXPECT_EQ(set.pillars.pillars.at(0).green, (373 & 1) != 0);
  EXPECT_TRUE(set.pillars.pillars.at(0).up) << "the centre never moves";
  EXPECT_EQ(set.answer.text, formatSearchResult(Solver(GAME_CODE).find(373)))
      << "the answer follows the pillars";
}

// Ticks belong to the walkthrough on screen: they follow it while it stays, and a new »Berechnung«
// starts it unticked, from the same pillars too, as a new game may begin where the last stood.
TEST(SessionScreen, TicksStayWithTheWalkthroughUntilBerechnungAsksAnew) {
  Session session;
  session.setPillars(GAME_START);
  const ScreenView asked = session.compute();
  const int rows = static_cast<int>(asked.answer.steps.size());
  ASSERT_GT(rows, 1);
  for (int row = 1; row <= rows; ++row) {
    session.tick(row, true);
  }
  EXPECT_TRUE(session.screen().answer.steps.front().done) << "a tick lasts while its rows show";
  const ScreenView again = session.compute();
  ASSERT_EQ(static_cast<int>(again.answer.steps.size()), rows);
  for (const PullView& step : again.answer.steps) {
    EXPECT_FALSE(step.done) << step.caption;
  }
  EXPECT_EQ(again.answer.nextRow, 1);
}

// One instruction at a time: an answer asked for gives way to the learning's next step, until
// asked again or the levers are found; while no table fits, no code is known to answer.
TEST(SessionScreen, TheAnswerGivesWayToTheLearningsInstruction) {
  Session session;
  session.setPillars(GAME_START);
  EXPECT_EQ(session.screen().hidden, AnswerHidden::NotAsked);
  EXPECT_TRUE(session.compute().answered);
  session.beginLearning();
  EXPECT_EQ(session.screen().hidden, AnswerHidden::AwaitsReading);
  const ScreenView askedAgain = session.compute();
  EXPECT_TRUE(askedAgain.answered);
  EXPECT_NE(askedAgain.answer.note, "") << "it says which code answers";
  session.observe(6, 289);
  EXPECT_EQ(session.screen().hidden, AnswerHidden::AwaitsReading);
  session.observe(4, 369); // Nordwest read down after lever 4: no table fits
  EXPECT_EQ(session.compute().hidden, AnswerHidden::NoTableFits);
  EXPECT_TRUE(session.screen().answer.steps.empty());
}

// The guess caveat stands once, beside the answer whose pictures test the guess, and goes once
// every row was ticked off as matching.
TEST(SessionScreen, TheGuessCaveatStandsOnceAndGoesOnceEveryRowMatched) {
  Session session;
  auto [game, state, misfit] = testing::misreadAfterTheSecondPull(session);
  ASSERT_GT(misfit.offers.size(), 1U);
  learnByFollowing(session, session.takeOffer(0).learning, state, game);
  ScreenView view = session.screen();
  ASSERT_TRUE(view.answered);
  ASSERT_FALSE(view.answer.steps.empty());
  const auto caveats = [](const ScreenView& screen) {
    return (screen.answer.note.find(GUESS_CAVEAT) != std::string::npos ? 1 : 0) +
           (screen.learning.instruction.find(GUESS_CAVEAT) != std::string::npos ? 1 : 0);
  };
  EXPECT_EQ(caveats(view), 1);
  const int rows = static_cast<int>(view.answer.steps.size());
  for (int row = 1; row <= rows; ++row) {
    EXPECT_EQ(view.answer.nextRow, row);
    view = session.tick(row, true);
  }
  EXPECT_EQ(view.answer.nextRow, 0);
  EXPECT_EQ(caveats(view), 0);
  EXPECT_EQ(windows1252ToUtf8(view.learning.instruction), "Die Hebel sind ermittelt.");
}

} // namespace
} // namespace kolmun
