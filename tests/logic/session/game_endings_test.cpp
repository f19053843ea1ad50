// Games one after another on one session, as players met them: however a game ended, the next
// begins clean. Its pillars are its own, its panel lists its own pulls, an earlier game's pulls
// never make a table or a way certain, and this game's readings are never dropped for them.
#include "code_page.h"
#include "decoded_table.h"
#include "game_side.h"
#include "lever_code.h"
#include "session.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kolmun {
namespace {

using testing::answerAt;
using testing::firstDifferingRow;
using testing::tableOf;

std::string utf8(std::string_view windows1252) {
  return windows1252ToUtf8(windows1252);
}

// A player at one access: the game's levers, where its pillars stand, and the pulls made there.
struct Access {
  LeverTable hidden;
  PillarState game = 0;
  int pulls = 0;

  void pull(int lever) {
    game = applyLever(game, lever, hidden);
    ++pulls;
  }
};

// The player sets the pillars as a player taps them: one attribute after another, from what the
// screen shows.
ScreenView setOneByOne(Session& session, PillarState pillars) {
  ScreenView screen = session.screen();
  for (int bit = 0; bit < STATE_BITS; ++bit) {
    if (((screen.pillars.state ^ pillars) >> bit & 1) != 0) {
      screen = session.setPillars(screen.pillars.state ^ (1 << bit));
    }
  }
  return screen;
}

// Every reading right: pulls what the panel asks for until it asks for none.
ScreenView pullAsAsked(Session& session, ScreenView screen, Access& access) {
  for (int pulls = 0; screen.learning.nextStep == LearningStep::Observe && pulls < 12; ++pulls) {
    if (screen.learning.pullFirst) {
      access.pull(screen.learning.awaitedLever);
    }
    screen = session.observe(access.game);
  }
  return screen;
}

// Follows the answer on screen, ticking each row off, up to the first row that the game does
// not show, which the player says, reading right; gives the screen then, or with every row met.
ScreenView followTicking(Session& session, ScreenView screen, Access& access) {
  const std::vector<PullView> rows = screen.answer.steps;
  for (const PullView& row : rows) {
    access.pull(row.lever);
    if (access.game != row.after.state) {
      session.looksDifferent(row.number);
      return session.observe(access.game);
    }
    screen = session.tick(row.number, true);
  }
  return screen;
}

// A game at its access from the pillars as set, as the player plays it: Berechnung, the answer
// followed, the learning followed, until the access is open. No right reader is told that no
// table fits, and the panel never lists more pulls than this game made.
void playToTheKeyState(Session& session, ScreenView screen, Access& access) {
  for (int rounds = 0; rounds < 8 && access.game != KEY_STATE; ++rounds) {
    screen = pullAsAsked(session, screen, access);
    EXPECT_EQ(screen.learning.misfit, 0) << utf8(screen.learning.instruction);
    EXPECT_TRUE(screen.learning.offers.empty());
    EXPECT_LE(static_cast<int>(screen.learning.pulls.size()), access.pulls);
    if (!screen.answered) {
      screen = session.compute();
    }
    screen = followTicking(session, screen, access);
  }
  EXPECT_EQ(access.game, KEY_STATE);
}

// The first game of the evening learnt at the access of one player's report: pulled as asked from
// 499, the learning's last pull opens it. The next access, set one pillar after another, is
// answered under the code in use, and its pillars are never taken for what the first game's last
// pull showed: its reading after a row that looked different is no misreading.
TEST(NextGame, ItsPillarsAreItsOwnAfterTheKeyStateCameDuringTheLearning) {
  Session session;
  Access first{.hidden = tableOf("9h988kck1u0k8w2878"), .game = 499};
  ScreenView screen = pullAsAsked(session, session.beginLearning(first.game), first);
  ASSERT_EQ(first.game, KEY_STATE);
  ASSERT_TRUE(screen.learning.code.empty()) << "the access opened before the levers were found";

  Access next{.hidden = tableOf("9h8k5w7q7c28787k1w"), .game = 460};
  screen = setOneByOne(session, next.game);
  EXPECT_FALSE(screen.learning.active) << "the first game has nothing to say of these pillars";
  screen = session.compute();
  EXPECT_EQ(screen.answer.note, "") << "no levers are being learnt";
  const int row = firstDifferingRow(screen.answer, next.game, next.hidden);
  ASSERT_GT(row, 0);
  next.pulls = row;
  session.looksDifferent(row);
  screen = session.observe(next.game);
  EXPECT_EQ(screen.learning.misfit, 0) << utf8(screen.learning.instruction);
  EXPECT_EQ(screen.learning.pulls.size(), static_cast<std::size_t>(row));
  EXPECT_EQ(screen.learning.pulls.front().number, 1) << "the next game's pulls count anew";
  playToTheKeyState(session, screen, next);
}

// A way certain before the levers, followed row by row to the key state: the next access's
// pillars, set one at a time, begin the next game, whatever the first game's tables say of them.
TEST(NextGame, ItsPillarsAreItsOwnAfterAWayFollowedToTheKeyState) {
  Session session;
  Access first{.hidden = tableOf(testing::GAME_CODE), .game = testing::GAME_START};
  ScreenView screen = pullAsAsked(session, session.beginLearning(first.game), first);
  ASSERT_TRUE(screen.learning.code.empty());
  ASSERT_FALSE(screen.answer.steps.empty()) << "a way certain before the levers are known";
  screen = followTicking(session, screen, first);
  ASSERT_EQ(first.game, KEY_STATE);

  for (std::size_t table = 3; table < USUAL_TABLE_COUNT; table += 211) {
    SCOPED_TRACE(table);
    Session evening = session;
    Access next{.hidden = usualLeverTables()[table],
                .game = static_cast<PillarState>(table * 7 % KEY_STATE)};
    screen = setOneByOne(evening, next.game);
    EXPECT_FALSE(screen.learning.active);
    playToTheKeyState(evening, evening.compute(), next);
  }
}

// Another player's evening under the Windows program: the first game learnt from 231 with
// "Beginnen" to a certain way; the second, under other levers from 490, met with "Berechnung"
// under the factory code. Its first row looks different; from there on its own readings lead,
// and levers that need the first game's pulls are never called found for certain, nor offered
// to keep.
TEST(NextGame, AnEarlierGamesPullsNeverMakeTheLeversCertain) {
  Session session;
  Access first{.hidden = tableOf("9h9e8k9k5c28781w7k"), .game = 231};
  ScreenView screen = pullAsAsked(session, session.beginLearning(first.game), first);
  ASSERT_FALSE(screen.answer.steps.empty());
  followTicking(session, screen, first);

  const LeverTable second = tableOf("9h9e98a8407k8w0k1w");
  Access next{.hidden = second, .game = 490};
  setOneByOne(session, next.game);
  screen = session.compute();
  const int row = firstDifferingRow(screen.answer, next.game, second);
  ASSERT_EQ(row, 1);
  next.pulls = 1;
  session.looksDifferent(row);
  screen = session.observe(next.game);
  for (int pulls = 0; screen.learning.nextStep == LearningStep::Observe && pulls < 12; ++pulls) {
    next.pull(screen.learning.awaitedLever);
    screen = session.observe(next.game);
    if (!screen.learning.code.empty() && screen.learning.code != encodeLeverCode(second)) {
      EXPECT_NE(utf8(screen.learning.instruction).find("wohl"), std::string::npos)
          << screen.learning.code;
      EXPECT_FALSE(screen.learning.take) << "a code that needs the first game's pulls";
    }
  }
  playToTheKeyState(session, screen, next);
}

// Levers found with an earlier game's pulls: probable, their code not offered, and the answer
// says what it rests on, until the answer's rows have been followed to the key state.
TEST(NextGame, LeversFoundWithAnEarlierGamesPullsAreProbableUntilTheirAnswerHeld) {
  // The same levers at both accesses: the first game narrows them, the second's first pulls
  // tell them with it.
  const LeverTable levers = tableOf(testing::GAME_CODE);
  Session session;
  Access first{.hidden = levers, .game = testing::GAME_START};
  ScreenView screen = pullAsAsked(session, session.beginLearning(first.game), first);
  followTicking(session, screen, first);
  int probable = 0;
  for (PillarState start = 1; start < KEY_STATE && probable < 3; start += 37) {
    Session evening = session;
    Access next{.hidden = tableOf(DEFAULT_LEVER_CODE), .game = start};
    setOneByOne(evening, start);
    const int row = firstDifferingRow(evening.compute().answer, next.game, levers);
    if (row == 0) {
      continue;
    }
    next.hidden = levers;
    evening.looksDifferent(row);
    screen = evening.observe(next.game);
    for (int pulls = 0; screen.learning.code.empty() &&
                        screen.learning.nextStep == LearningStep::Observe && pulls < 8;
         ++pulls) {
      next.pull(screen.learning.awaitedLever);
      screen = evening.observe(next.game);
    }
    if (screen.learning.code.empty() || screen.learning.candidates != 1 ||
        utf8(screen.learning.instruction).find("wohl") == std::string::npos) {
      continue;
    }
    ++probable;
    SCOPED_TRACE(start);
    EXPECT_EQ(screen.learning.code, testing::GAME_CODE);
    EXPECT_FALSE(screen.learning.take);
    EXPECT_NE(screen.answer.note.find(EARLIER_GAMES_CAVEAT), std::string::npos);
    EXPECT_EQ(screen.answer.note.find(TAKE_CODE_WORD), std::string::npos);
    const std::vector<PullView> rows = screen.answer.steps;
    for (const PullView& step : rows) {
      screen = evening.tick(step.number, true);
    }
    EXPECT_TRUE(screen.learning.take) << "the answer's rows held to the key state";
  }
  EXPECT_GT(probable, 0);
}

// A game begun with "Berechnung" under the factory code, in which one pillar was misread after a
// pull the learning asked for: the way that its tables share is then the wrong one, and a row of
// it looks different. The game goes on at that row with every reading it had, so that the
// reading really wrong is offered, instead of beginning again from the row with hundreds of
// tables. Two such games, found among the usual tables.
TEST(SameGame, ASecondLooksDifferentKeepsTheGamesReadings) {
  const struct {
    const char* code;
    PillarState start;
    int misreadAt; // of the readings the learning asks for after the first row looked different
    int bit;
  } cases[] = {{"9h5w8k2k1u787k281w", 247, 1, 3}, {"9h8k5w7q7c7k8w0k1w", 369, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const LeverTable levers = tableOf(c.code);
    Session session;
    Access access{.hidden = levers, .game = c.start};
    session.setPillars(c.start);
    const int row = firstDifferingRow(session.compute().answer, access.game, levers);
    ASSERT_GT(row, 0);
    session.looksDifferent(row);
    ScreenView screen = session.observe(access.game);
    PillarState misread = 0;
    for (int reading = 0; screen.learning.nextStep == LearningStep::Observe && reading < 12;
         ++reading) {
      access.pull(screen.learning.awaitedLever);
      misread = reading == c.misreadAt ? access.game ^ (1 << c.bit) : misread;
      screen = session.observe(reading == c.misreadAt ? misread : access.game);
    }
    ASSERT_EQ(screen.learning.misfit, 0);
    ASSERT_FALSE(screen.answer.steps.empty()) << "a way certain on the misread reading";
    const std::size_t pulls = screen.learning.pulls.size();
    const int differing = firstDifferingRow(screen.answer, access.game, levers);
    ASSERT_GT(differing, 0);
    session.looksDifferent(differing);
    screen = session.observe(access.game);
    EXPECT_EQ(screen.learning.pulls.size(), pulls + static_cast<std::size_t>(differing));
    EXPECT_GT(screen.learning.misfit, 0) << "the misread reading does not fit the row";
    const std::string truth =
        misreadingSentence(row + 1 + c.misreadAt, c.bit, misread ^ (1 << c.bit));
    EXPECT_NE(std::find(screen.learning.offers.begin(), screen.learning.offers.end(), truth),
              screen.learning.offers.end())
        << utf8(truth);
  }
}

// While the game awaits what the pillars show after a row that looked different, its panel gives
// no answer: the one it gave before is not the game's any more.
TEST(SameGame, APanelThatAwaitsAReadingShowsNoAnswer) {
  Session session;
  Access access{.hidden = tableOf(testing::GAME_CODE), .game = testing::GAME_START};
  ScreenView screen = pullAsAsked(session, session.beginLearning(access.game), access);
  ASSERT_NE(screen.learning.answer, "");
  const ScreenView differs = session.looksDifferent(1);
  EXPECT_TRUE(differs.learning.observe);
  EXPECT_EQ(differs.learning.answer, "");
  EXPECT_FALSE(differs.answered);
}

// After levers found on a correction chosen among several and kept with "Code übernehmen", a row
// that looks different from the same pillars begins the next game: it lists none of the pulls
// that no longer fit, and offers nothing.
TEST(NextGame, BeginsAtARowThatLooksDifferentAfterTheCodeWasTaken) {
  Session session;
  auto [game, state, misfit] = testing::misreadAfterTheSecondPull(session);
  ASSERT_GT(misfit.offers.size(), 1U);
  const LearningView found =
      testing::learnByFollowing(session, session.takeOffer(1).learning, state, game, true);
  ASSERT_FALSE(found.code.empty());
  const ScreenView taken = session.takeLearnedCode();
  ASSERT_EQ(taken.keep, found.code);
  // The next access has the levers of the report, which the code taken does not.
  Access next{.hidden = game, .game = taken.pillars.state};
  const int row = firstDifferingRow(session.compute().answer, next.game, game);
  ASSERT_GT(row, 0);
  next.pulls = row;
  session.looksDifferent(row);
  const ScreenView seen = session.observe(next.game);
  EXPECT_EQ(seen.learning.pulls.size(), static_cast<std::size_t>(row));
  EXPECT_TRUE(seen.learning.offers.empty());
  EXPECT_EQ(seen.learning.misfit, 0);
}

// The next game from the very pillars where the last ended lists only its own pulls, counted
// from 1, each with a lever.
TEST(NextGame, FromTheSamePillarsListsOnlyItsOwnPulls) {
  Session session;
  PillarState state = testing::GAME_START;
  testing::learnByFollowing(session, session.beginLearning(state).learning, state,
                            tableOf(testing::GAME_CODE), true);
  ASSERT_EQ(session.screen().learning.code, testing::GAME_CODE);
  const LeverTable other = usualLeverTables()[100];
  const int row = firstDifferingRow(session.compute().answer, state, other);
  ASSERT_GT(row, 0);
  session.looksDifferent(row);
  const ScreenView seen = session.observe(state);
  ASSERT_EQ(seen.learning.pulls.size(), static_cast<std::size_t>(row));
  for (const PullView& pull : seen.learning.pulls) {
    EXPECT_NE(pull.lever, 0) << pull.caption;
  }
  EXPECT_EQ(seen.learning.pulls.front().caption, "Zug 1");
}

} // namespace
} // namespace kolmun
