// A game at one access: what the game before hands it, how it ends, when an answer followed
// belongs to it, and what it gives up when its readings contradict themselves.
#include "decoded_table.h"
#include "game.h"
#include "lever_choice.h"
#include "lever_code.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolmun {
namespace {

using testing::tableOf;

const LeverTable REPORT = tableOf("9h5w9e380c78280k8w");
constexpr PillarState REPORT_START = 37;

// Pulls what the game asks for under the table, every reading right, until it asks for none.
void pullAsAsked(Game& game, const LeverTable& table) {
  for (int pulls = 0; game.awaited().lever != 0 && pulls < 12; ++pulls) {
    const int lever = game.awaited().lever;
    ASSERT_EQ(game.observe(0, applyLever(game.learning().current(), lever, table)),
              ReadingOutcome::Recorded);
  }
}

// The game after one that narrowed the tables: their pulls count while they agree with its own,
// its own alone once they do not, and levers that need them are no certainty.
TEST(Game, AnEarlierGamesPullsCountWhileTheyAgree) {
  Game first(REPORT_START);
  pullAsAsked(first, REPORT);
  ASSERT_GT(first.candidates().size(), 1);

  Game same = Game::after(&first, first.learning().current());
  EXPECT_EQ(same.candidates(), first.candidates()) << "no reading of its own yet";
  EXPECT_EQ(same.learning().pullCount(), 0);
  // Pulled under the same levers, both games' pulls narrow the tables together.
  for (int pulls = 0; same.identifiedTable() == nullptr && pulls < 8; ++pulls) {
    const int lever = suggestLever(same.learning().current(), same.candidates());
    same.observe(lever, applyLever(same.learning().current(), lever, REPORT));
  }
  ASSERT_NE(same.identifiedTable(), nullptr);
  EXPECT_EQ(*same.identifiedTable(), REPORT);
  if (same.learning().candidateCount() > 1) {
    EXPECT_EQ(same.caveatAt(same.learning().current()), Caveat::EarlierGames);
    EXPECT_FALSE(same.codeOffered()) << "only with the earlier game's pulls";
    EXPECT_EQ(same.ending(), GameEnd::None);
  }

  // Under other levers, the next game's readings soon contradict the earlier ones: they alone go
  // on, and no table fits nothing.
  const LeverTable other = usualLeverTables()[1000];
  Game next = Game::after(&first, 300);
  for (int pulls = 0; next.awaited().lever != 0 && pulls < 12; ++pulls) {
    const int lever = next.awaited().lever;
    next.observe(0, applyLever(next.learning().current(), lever, other));
    EXPECT_EQ(next.learning().misfitPull(), 0);
    EXPECT_FALSE(next.candidates().empty());
  }
  EXPECT_TRUE(next.identifiedTable() == nullptr || *next.identifiedTable() == other);
}

// A game ends with the levers found on its own readings, the key state read, the code taken, the
// answer followed to the key state, or "Neu ab hier"; a reading taken back opens it again.
TEST(Game, EndsInNamedWays) {
  Game found(REPORT_START);
  pullAsAsked(found, REPORT);
  // The player tells the tables apart, pulling on.
  for (int lever = 1; found.learning().candidateCount() > 1 && lever <= LEVER_COUNT; ++lever) {
    found.observe(lever, applyLever(found.learning().current(), lever, REPORT));
  }
  ASSERT_EQ(found.learning().candidateCount(), 1);
  EXPECT_EQ(found.ending(), GameEnd::LeversFound);
  EXPECT_FALSE(found.continuesAt(found.learning().current()));
  EXPECT_TRUE(found.codeOffered());
  Game taken = found;
  taken.takeCode();
  EXPECT_EQ(taken.ending(), GameEnd::CodeTaken);
  EXPECT_EQ(taken.record(), "") << "nothing left to resume";
  found.undo();
  EXPECT_EQ(found.ending(), GameEnd::None) << "the last reading is awaited again";

  Game way(REPORT_START);
  pullAsAsked(way, REPORT);
  ASSERT_TRUE(way.certainWay().has_value());
  EXPECT_EQ(way.ending(), GameEnd::None);
  EXPECT_TRUE(way.continuesAt(way.learning().current())) << "its answer may still look different";
  Game followed = way;
  followed.rowsTicked(1, 2);
  EXPECT_EQ(followed.ending(), GameEnd::None) << "one row of two ticked off";
  followed.rowsTicked(2, 2);
  EXPECT_EQ(followed.ending(), GameEnd::WayFollowed);
  EXPECT_FALSE(followed.continuesAt(followed.learning().current()));
  Game left = way;
  left.answerAskedAnew(1);
  EXPECT_EQ(left.ending(), GameEnd::Left);
  EXPECT_FALSE(left.standsAt(RESET_STATE)) << "pillars set elsewhere are the next game's";
  EXPECT_TRUE(left.standsAt(left.learning().current()));

  // A pull the player chose himself that happens to open the access.
  PillarState beforeKey = 0;
  while (applyLever(beforeKey, 1, REPORT) != KEY_STATE) {
    ++beforeKey;
  }
  Game opened(beforeKey);
  ASSERT_EQ(opened.observe(1, KEY_STATE), ReadingOutcome::Recorded);
  EXPECT_EQ(opened.ending(), GameEnd::KeyStateReached);
  EXPECT_FALSE(opened.standsAt(beforeKey));

  const Game restarted = Game::restarted();
  EXPECT_EQ(restarted.ending(), GameEnd::Restarted);
  EXPECT_EQ(Game::after(&restarted, 5).candidates().size(), USUAL_TABLE_COUNT)
      << "forgotten pulls hand nothing on";
}

// The answer followed within the game looked different, and its pulls contradict the game's
// readings beyond any one correction. The readings before the answer would go only if the
// answer's pulls fitted a table on their own; these do not, so every pull stays.
TEST(Game, GivesUpTheReadingsBeforeTheAnswerOnlyForPullsThatFit) {
  Game game(REPORT_START);
  const PillarState first = applyLever(REPORT_START, 6, REPORT);
  game.observe(6, first);
  // Levers 7 and 8 move outer pillars only: each of the answer's two pulls recolours two of them,
  // which no table does, and no one reading changed mends both.
  const PillarState seen = applyLever(first, 7, REPORT) ^ 0b1010;
  const PillarState read = applyLever(seen, 8, REPORT) ^ 0b101000;
  game.followUntilDifferent(std::array{7, 8}, std::array{seen, applyLever(seen, 8, REPORT)}, 2);
  ASSERT_EQ(game.observe(0, read), ReadingOutcome::Recorded);
  ASSERT_GT(game.learning().misfitPull(), 0);
  ASSERT_TRUE(game.learning().misreadings().empty());
  EXPECT_EQ(game.learning().pullCount(), 3) << "every pull stays listed";
}

// The pictures of what the pull asked for can show: every table still possible behind one of
// them, the likeliest first, the game's own among them; after a row that looked different, not
// the row's picture.
TEST(Game, ShowsWhatThePullAwaitedCanGive) {
  Game game(REPORT_START);
  const AwaitedPull pull = game.awaited();
  ASSERT_NE(pull.lever, 0);
  const std::vector<PossibleOutcome> outcomes = game.possibleOutcomes();
  ASSERT_GT(outcomes.size(), 1U);
  int tables = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    tables += outcomes[i].tables;
    if (i > 0) {
      EXPECT_GE(outcomes[i - 1].tables, outcomes[i].tables);
    }
  }
  EXPECT_EQ(tables, USUAL_TABLE_COUNT);
  const PillarState truth = applyLever(REPORT_START, pull.lever, REPORT);
  EXPECT_TRUE(std::any_of(outcomes.begin(), outcomes.end(),
                          [&](const PossibleOutcome& o) { return o.after == truth; }));

  // After a row that looked different: the row's picture is no outcome to choose.
  Game differs(REPORT_START);
  const PillarState picture = applyLever(REPORT_START, 6, tableOf(DEFAULT_LEVER_CODE));
  differs.followUntilDifferent(std::array{6}, std::array{picture}, 1);
  const std::vector<PossibleOutcome> others = differs.possibleOutcomes();
  EXPECT_FALSE(others.empty());
  EXPECT_TRUE(std::none_of(others.begin(), others.end(),
                           [&](const PossibleOutcome& o) { return o.after == picture; }));
  // Nothing to show once no pull is awaited.
  Game found(REPORT_START);
  pullAsAsked(found, REPORT);
  EXPECT_TRUE(found.possibleOutcomes().empty());
}

// A game comes back from its record with the earlier games' pulls it still counts.
TEST(Game, ComesBackFromItsRecordWithTheEarlierGamesPulls) {
  Game first(REPORT_START);
  pullAsAsked(first, REPORT);
  Game next = Game::after(&first, 300);
  next.observe(4, applyLever(300, 4, REPORT));
  const std::string record = next.record();
  ASSERT_NE(record.find(" & "), std::string::npos) << record;
  const std::optional<Game> back = Game::fromRecord(record);
  ASSERT_TRUE(back.has_value()) << record;
  EXPECT_EQ(back->record(), record);
  EXPECT_EQ(back->candidates(), next.candidates());
  EXPECT_EQ(back->awaited().lever, next.awaited().lever);
  // A record of one learning alone, as kept before, is a game of its own.
  EXPECT_TRUE(Game::fromRecord(first.learning().record()).has_value());
  for (const char* notARecord : {"37| & ", "37| & x", " & 37|", "37| & 37| & 37|"}) {
    EXPECT_FALSE(Game::fromRecord(notARecord).has_value()) << notARecord;
  }
}

} // namespace
} // namespace kolmun
