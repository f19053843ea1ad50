// Tests of learning a lever table of the usual shape: the tables, narrowing by pulls, the decision
// trees of the suggested pulls, and a learning session: readings refused, undone pulls corrected,
// and the pillars read wrong that it offers once no table fits.
#include "decoded_table.h"
#include "lever_choice.h"
#include "lever_code.h"
#include "lever_learning.h"
#include "lever_settings.h"
#include "pull_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace kolmun {
namespace {

using testing::tableOf;

int indexOf(const LeverTable& table) {
  const auto tables = usualLeverTables();
  const auto found = std::find(tables.begin(), tables.end(), table);
  return found == tables.end() ? -1 : static_cast<int>(found - tables.begin());
}

TEST(UsualLeverTables, AreTheDistinctTablesTheDialogAccepts) {
  std::array<LeverTable, USUAL_TABLE_COUNT> derived{};
  EXPECT_EQ(deriveUsualLeverTables(derived), 1728);

  std::set<std::string> codes;
  for (const LeverTable& table : usualLeverTables()) {
    codes.insert(encodeLeverCode(table));
    EXPECT_EQ(validateLeverSettings(table), LeverSettingsRule::Satisfied);
  }
  EXPECT_EQ(codes.size(), 1728U);

  EXPECT_GE(indexOf(tableOf(DEFAULT_LEVER_CODE)), 0);
  // Accepted by the code check, but levers 6 and 7 move the same pillars.
  EXPECT_EQ(indexOf(tableOf("9h9e98cw1c0k0k8w1w")), -1);
  // Lever 6 also recolours the centre, which no list offers.
  EXPECT_EQ(indexOf(tableOf("9h9e98cw1c0l7k8w1w")), -1);
}

TEST(UsualLeverTablesDeathTest, AnotherCountEndsTheProgram) {
  requireEveryUsualTable(USUAL_TABLE_COUNT);
  EXPECT_DEATH(requireEveryUsualTable(1727), "1727 tables");
  EXPECT_DEATH(requireEveryUsualTable(0), "0 tables");
  EXPECT_DEATH(requireEveryUsualTable(1729), "1729 tables");
}

// Counted by hand: lever 4 moves what lever 2 moves (4 ways), lever 3 moves three other pillars
// (3 ways), levers 4 and 5 share two colours (2 ways), levers 6 to 9 give 72 ways.
TEST(TablesAgreeingWith, FollowTheGatedRecolouring) {
  const struct {
    PillarState before;
    int lever;
    PillarState after;
    int tables;
  } cases[] = {
      {0, 1, 341, 1728},  // every table has the same lever 1
      {0, 1, 340, 0},     //
      {0, 2, 336, 432},   // lever 2 moves 3, 4, 5: M[2] known, Nordwest down so not recoloured
      {4, 2, 342, 432},   // Nordwest up: lever 2 turns it green (R[2] follows M[2])
      {4, 2, 340, 0},     // ... never leaves it brown
      {0, 4, 336, 432},   // Südwest down: whichever pillar lever 4 recolours stays brown
      {256, 4, 208, 144}, // Südwest up and turned green: R[4] = 5 rules out M[3] = 2,3,4
      {256, 4, 80, 288},  // Südwest up and still brown: R[4] is the other colour left
      {0, 6, 20, 288},    // a pair: 12 of the 72 ways for levers 6 to 9
      {0, 0, 0, 0},       // no such lever
      {0, 1, 512, 0},     // no such state
      {-1, 1, 340, 0},    //
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tablesAgreeingWith(TableSet::all(), c.before, c.lever, c.after).size(), c.tables)
        << c.before << " -" << c.lever << "-> " << c.after;
  }
}

// Why a learning session refuses a reading equal to the state before it.
TEST(UsualLeverTables, EveryLeverChangesEveryState) {
  int unchanged = 0;
  for (const LeverTable& table : usualLeverTables()) {
    for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
      for (PillarState state = 0; state < STATE_COUNT; ++state) {
        unchanged += applyLever(state, lever, table) == state ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(unchanged, 0);
}

// The factory table with the movements of two of levers 6 to 9 swapped, also a usual table.
LeverTable factoryWithSwapped(int lever, int other) {
  LeverTable table = tableOf(DEFAULT_LEVER_CODE);
  std::swap(table.move[static_cast<std::size_t>(lever)],
            table.move[static_cast<std::size_t>(other)]);
  return table;
}

TableSet setOf(std::initializer_list<LeverTable> tables) {
  TableSet set;
  for (const LeverTable& table : tables) {
    set.insert(indexOf(table));
  }
  return set;
}

TEST(SuggestLever, WeighsTheGroupsOfEveryLever) {
  const LeverTable factory = tableOf(DEFAULT_LEVER_CODE);
  const struct {
    const char* what;
    PillarState state;
    TableSet candidates;
    int lever;
  } cases[] = {
      {"only levers 6 and 7 tell two tables apart, each into groups of one: the lower", 0,
       setOf({factory, factoryWithSwapped(6, 7)}), 6},
      {"lever 9 tells three tables apart, levers 7 and 8 leave a group of two", 0,
       setOf({factory, factoryWithSwapped(8, 9), factoryWithSwapped(7, 9)}), 9},
      // Levers 2 to 5 each leave groups of 72 at most; levers 4 and 5 split the rest finer, but
      // their group of 72 is shared by several effects whose gate is closed. Counted once per
      // effect, it would make lever 2 look better.
      {"effects with the same outcome form one group", 16,
       tablesAgreeingWith(TableSet::all(), 4, 6, 16), 4},
      {"one table left", 0, setOf({factory}), 0},
      {"none left", 0, TableSet{}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suggestLever(c.state, c.candidates), c.lever) << c.what;
  }
}

// Far more than any table takes; a learning that gets there has lost its way.
constexpr int PULL_BOUND = 12;

// The lever that tells the tables left apart soonest. The learning asks for pulls that open the
// access, and asks for none once the way is certain; these tests find the whole table, as a player
// who goes on pulling would, to see how readings are recorded and mended on the way.
int leverToPull(const LeverLearning& learning) {
  return suggestLever(learning.current(), learning.candidates());
}

// Pulls on the hidden table until one table or none is left.
void followSuggestions(LeverLearning& learning, const LeverTable& hidden) {
  while (learning.candidateCount() > 1) {
    if (learning.pullCount() == PULL_BOUND) {
      ADD_FAILURE() << "still " << learning.candidateCount() << " tables after " << PULL_BOUND
                    << " pulls";
      return;
    }
    const int lever = leverToPull(learning);
    learning.observe(lever, applyLever(learning.current(), lever, hidden));
  }
}

TEST(LeverLearning, FollowsAHiddenTableAndMendsAPillarReadWrong) {
  const LeverTable hidden = usualLeverTables()[1000];
  LeverLearning learning(42);
  followSuggestions(learning, hidden);
  ASSERT_NE(learning.identifiedTable(), nullptr);
  EXPECT_EQ(*learning.identifiedTable(), hidden);
  EXPECT_EQ(learning.pullCount(), 5);
  EXPECT_EQ(learning.awaited().lever, 0);
  EXPECT_EQ(learning.misfitPull(), 0);

  // Nordwest's colour read wrong after a sixth pull; nothing fits from there on.
  const PillarState sixth = applyLever(learning.current(), 1, hidden);
  const PillarState misread = sixth ^ 2;
  learning.observe(1, misread);
  learning.observe(1, applyLever(sixth, 1, hidden));
  EXPECT_EQ(learning.candidateCount(), 0);
  EXPECT_EQ(learning.misfitPull(), 6);
  EXPECT_EQ(learning.identifiedTable(), nullptr);
  EXPECT_EQ(learning.awaited().lever, 0);
  EXPECT_EQ(learning.pull(5).after, misread);
  EXPECT_EQ(learning.pull(5).before, learning.pull(4).after);
  EXPECT_EQ(learning.misreadings(),
            (std::vector<Misreading>{{.reading = 6, .bit = 1, .corrected = sixth}}));

  LeverLearning mended = learning;
  const struct {
    int reading;
    PillarState corrected;
    ReadingOutcome outcome;
  } corrections[] = {
      {-1, sixth, ReadingOutcome::NoSuchReading},
      {8, sixth, ReadingOutcome::NoSuchReading},
      {6, 512, ReadingOutcome::NoSuchState},
      {6, learning.pull(5).before, ReadingOutcome::StateUnchanged},
      {6, learning.pull(6).after, ReadingOutcome::StateUnchanged},
      {6, sixth, ReadingOutcome::Recorded},
  };
  for (const auto& c : corrections) {
    EXPECT_EQ(mended.correctState(c.reading, c.corrected), c.outcome) << c.reading;
  }
  EXPECT_EQ(mended.pull(5).after, sixth);
  EXPECT_EQ(mended.pull(6).before, sixth);
  EXPECT_EQ(mended.misfitPull(), 0);
  ASSERT_NE(mended.identifiedTable(), nullptr);
  EXPECT_EQ(*mended.identifiedTable(), hidden);
  EXPECT_TRUE(mended.misreadings().empty());

  learning.undo();
  learning.undo();
  EXPECT_EQ(learning.misfitPull(), 0);
  ASSERT_NE(learning.identifiedTable(), nullptr);
  EXPECT_EQ(*learning.identifiedTable(), hidden);

  for (int pull = 0; pull < 6; ++pull) {
    learning.undo(); // one more than there are
  }
  EXPECT_EQ(learning.pullCount(), 0);
  EXPECT_EQ(learning.current(), 42);
  EXPECT_EQ(learning.candidateCount(), USUAL_TABLE_COUNT);
}

// A chain that starts where no recorded pull left the pillars: the pulls before it stay, and
// there is nothing of it to take back until it has a pull.
TEST(LeverLearning, AFurtherChainStartsWhereThePillarsStandAndKeepsThePullsBefore) {
  LeverLearning learning(0);
  learning.observe(6, 20);
  learning.continueFrom(20); // where the pillars stand: no new chain
  EXPECT_EQ(learning.readingCount(), 2);
  learning.continueFrom(300);
  EXPECT_EQ(learning.readingCount(), 3);
  EXPECT_EQ(learning.current(), 300);
  EXPECT_EQ(learning.place(2).kind, ReadingPlace::BeforePull);
  EXPECT_EQ(learning.place(2).pull, 2);
  EXPECT_FALSE(learning.canUndo());
  learning.undo();
  EXPECT_EQ(learning.pullCount(), 1);
  EXPECT_EQ(learning.candidateCount(), 288);
  EXPECT_EQ(learning.record(), "0 6>20 @300|");
}

// The learning from a later reading on is the one that began there: the pulls after it, each with
// its lever, and the candidates of those alone.
TEST(LeverLearning, SinceAReadingHoldsThePullsAfterIt) {
  const LeverTable factory = tableOf(DEFAULT_LEVER_CODE);
  LeverLearning learning(0);
  PillarState state = 0;
  for (const int lever : {6, 4, 5, 2}) {
    state = applyLever(state, lever, factory);
    learning.observe(lever, state);
  }
  const LeverLearning later = learning.since(2);
  EXPECT_EQ(later.pullCount(), 2);
  EXPECT_EQ(later.readingCount(), 3);
  EXPECT_EQ(later.pull(0).lever, 5);
  EXPECT_EQ(later.pull(0).before, learning.pull(1).after);
  EXPECT_EQ(later.pull(1).lever, 2);
  EXPECT_EQ(later.pull(2).lever, 0) << "no third pull";
  LeverLearning fresh(learning.pull(1).after);
  fresh.observe(5, learning.pull(2).after);
  fresh.observe(2, learning.pull(3).after);
  EXPECT_EQ(later.candidates(), fresh.candidates());
  EXPECT_EQ(later.record(), fresh.record());
}

TEST(LeverLearning, RecordsOnlyAReadingThatTellsOfAPull) {
  LeverLearning learning(0);
  const struct {
    int lever;
    PillarState after;
    ReadingOutcome outcome;
  } cases[] = {
      {6, 20, ReadingOutcome::Recorded},
      {4, 20, ReadingOutcome::StateUnchanged}, // the same reading tapped twice
      {0, 21, ReadingOutcome::NoSuchLever},
      {10, 21, ReadingOutcome::NoSuchLever},
      {4, 512, ReadingOutcome::NoSuchState},
      {4, -1, ReadingOutcome::NoSuchState},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(learning.observe(c.lever, c.after), c.outcome) << c.lever << " " << c.after;
  }
  EXPECT_EQ(learning.pullCount(), 1);
  EXPECT_EQ(learning.candidateCount(), 288);

  followSuggestions(learning, tableOf(DEFAULT_LEVER_CODE));
  ASSERT_EQ(learning.candidateCount(), 1);
  const int pulls = learning.pullCount();
  EXPECT_EQ(learning.observe(learning.awaited().lever, learning.current() ^ 1),
            ReadingOutcome::NoSuchLever);
  EXPECT_EQ(learning.pullCount(), pulls);
}

// A player who misread the state after pull 6 and pulled 4 from there undoes both: the game has
// made both pulls, so the session asks for what he read after each, not for a new pull.
TEST(LeverLearning, AfterAnUndoAwaitsTheUndonePullsInTheirOrder) {
  const LeverTable factory = tableOf(DEFAULT_LEVER_CODE);
  const PillarState afterSix = applyLever(0, 6, factory);
  const PillarState afterFour = applyLever(afterSix, 4, factory);
  LeverLearning learning(0);
  learning.observe(6, afterSix ^ 1);
  learning.observe(4, afterFour);
  learning.undo();
  learning.undo();
  learning.undo(); // nothing left to undo

  const auto expectAwaited = [&](int lever, bool correction, PillarState recorded) {
    const AwaitedPull awaited = learning.awaited();
    EXPECT_EQ(awaited.lever, lever);
    EXPECT_EQ(awaited.correction, correction);
    EXPECT_EQ(awaited.recorded, recorded);
  };
  const auto observeAwaited = [&](PillarState after) {
    return learning.observe(learning.awaited().lever, after);
  };
  expectAwaited(6, true, afterSix ^ 1);
  EXPECT_EQ(observeAwaited(learning.current()), ReadingOutcome::StateUnchanged);
  EXPECT_EQ(observeAwaited(afterSix), ReadingOutcome::Recorded);
  expectAwaited(4, true, afterFour);

  learning.undo(); // the correction itself, undone again
  expectAwaited(6, true, afterSix);
  observeAwaited(afterSix);
  EXPECT_EQ(observeAwaited(afterFour), ReadingOutcome::Recorded);
  EXPECT_EQ(learning.pull(0).lever, 6);
  EXPECT_EQ(learning.pull(1).before, afterSix);
  EXPECT_EQ(learning.pull(1).lever, 4);
  EXPECT_EQ(learning.pullCount(), 2);
  expectAwaited(0, false, afterFour); // no pull to correct: the next is the player's choice

  // A lever given with the reading stands for the one pulled: a wrong lever recorded is mended.
  learning.undo();
  EXPECT_EQ(learning.observe(5, applyLever(afterSix, 5, factory)), ReadingOutcome::Recorded);
  EXPECT_EQ(learning.pull(1).lever, 5);
  EXPECT_FALSE(learning.awaited().correction);
}

// What became of the single pillars that players following the suggestions read wrong.
struct MisreadingTally {
  // The pillar that a pull of a lever moving only it left read as it was: the state unchanged.
  int refused = 0;
  int noticed = 0;           // some pull then fit no table
  int oneOffer = 0;          // ... and the pillar read wrong was the only one offered
  int unnoticed = 0;         // a table was identified all the same
  int wronglyIdentified = 0; // ... and not the hidden one
};

// A player following the suggestions on the hidden table who reads every state right: the
// sessions and the states after each pull. Misreadings start from these, so the suggestions that
// come before them, the dearest, are made once.
struct RightReadings {
  std::vector<LeverLearning> sessions;
  std::vector<PillarState> truth;

  RightReadings(const LeverTable& hidden, PillarState start) {
    LeverLearning learning(start);
    sessions.push_back(learning);
    truth.push_back(start);
    while (learning.candidateCount() > 1 && learning.pullCount() < PULL_BOUND) {
      const int lever = leverToPull(learning);
      truth.push_back(applyLever(truth.back(), lever, hidden));
      learning.observe(lever, truth.back());
      sessions.push_back(learning);
    }
  }
};

// The game pulls what the learning suggests from where its pillars truly stand; the player reads
// every state right but the one with the index misread (0 the start), where he reads the bit the
// other way. Once no table fits, the pillar read wrong must be among those offered, and taking it
// must lead on to the hidden table.
void misreadOnce(const LeverTable& hidden, const RightReadings& right, int misread, int bit,
                 MisreadingTally& tally) {
  std::array<PillarState, PULL_BOUND + 1> truth{};
  std::copy_n(right.truth.begin(), misread + 1, truth.begin());
  const auto read = [&](int at) { return at == misread ? truth[at] ^ (1 << bit) : truth[at]; };
  LeverLearning learning =
      misread == 0 ? LeverLearning(read(0)) : right.sessions[static_cast<std::size_t>(misread - 1)];
  while (learning.candidateCount() > 1) {
    const int pulls = learning.pullCount();
    if (pulls == PULL_BOUND) {
      ADD_FAILURE() << "no end after " << PULL_BOUND << " pulls";
      return;
    }
    const int lever = leverToPull(learning);
    truth[pulls + 1] = applyLever(truth[pulls], lever, hidden);
    const ReadingOutcome outcome = learning.observe(lever, read(pulls + 1));
    if (outcome == ReadingOutcome::StateUnchanged && misread == pulls + 1) {
      ++tally.refused;
      return;
    }
    ASSERT_EQ(outcome, ReadingOutcome::Recorded);
  }
  if (learning.misfitPull() == 0) {
    ++tally.unnoticed;
    tally.wronglyIdentified += *learning.identifiedTable() == hidden ? 0 : 1;
    return;
  }
  ++tally.noticed;
  const std::vector<Misreading> offers = learning.misreadings();
  const Misreading readWrong{.reading = misread, .bit = bit, .corrected = truth[misread]};
  ASSERT_NE(std::find(offers.begin(), offers.end(), readWrong), offers.end());
  ASSERT_TRUE(std::is_sorted(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
    return std::pair(a.reading, a.bit) < std::pair(b.reading, b.bit);
  }));
  tally.oneOffer += offers.size() == 1 ? 1 : 0;

  ASSERT_EQ(learning.correctState(misread, truth[misread]), ReadingOutcome::Recorded);
  followSuggestions(learning, hidden);
  ASSERT_NE(learning.identifiedTable(), nullptr);
  EXPECT_EQ(*learning.identifiedTable(), hidden);
}

// A pull read as another state that it can give, several pillars otherwise (a picture chosen by
// mistake): once no table fits and no single pillar mends the readings, that reading is offered
// as the state the pull gave.
TEST(LeverLearning, OffersAnotherOutcomeOfAPullWhereNoSinglePillarMends) {
  int offered = 0;
  for (std::size_t t = 0; t < USUAL_TABLE_COUNT && offered < 3; t += 97) {
    const LeverTable& hidden = usualLeverTables()[t];
    LeverLearning learning(0);
    PillarState truth = 0;
    int mistaken = -1;
    for (const int lever : {6, 2, 7, 4, 8, 5}) {
      const PillarState after = applyLever(truth, lever, hidden);
      // The second pull read as another table's outcome of it, three pillars or more otherwise.
      PillarState reading = after;
      if (learning.pullCount() == 1) {
        for (const LeverTable& other : usualLeverTables()) {
          const PillarState outcome = applyLever(learning.current(), lever, other);
          if (std::popcount(static_cast<unsigned>(outcome ^ after)) >= 3) {
            reading = outcome;
            break;
          }
        }
        mistaken = learning.readingCount();
      }
      learning.observe(lever, reading);
      truth = after;
      if (learning.misfitPull() > 0) {
        break;
      }
    }
    const std::vector<Misreading> offers = learning.misreadings();
    if (learning.misfitPull() == 0 || offers.empty() || offers.front().bit != NO_BIT) {
      continue;
    }
    ++offered;
    EXPECT_TRUE(std::any_of(offers.begin(), offers.end(),
                            [&](const Misreading& m) {
                              return m.reading == mistaken &&
                                     m.corrected == applyLever(learning.reading(mistaken - 1),
                                                               learning.pull(1).lever, hidden);
                            }))
        << "table " << t;
  }
  EXPECT_GT(offered, 0);
}

// A session comes back from its record as it was: pulls, candidates, the undone pull awaited.
TEST(LeverLearning, ComesBackFromItsRecord) {
  const LeverTable factory = tableOf(DEFAULT_LEVER_CODE);
  LeverLearning learning(42);
  PillarState state = 42;
  for (const int lever : {6, 4, 5}) {
    state = applyLever(state, lever, factory);
    learning.observe(lever, state);
  }
  learning.undo();
  const std::string record = learning.record();
  EXPECT_EQ(record, "42 6>62 4>366| 5>350");

  const std::optional<LeverLearning> back = LeverLearning::fromRecord(record);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->record(), record);
  EXPECT_EQ(back->candidates(), learning.candidates());
  EXPECT_EQ(back->awaited().lever, 5);
  EXPECT_TRUE(back->awaited().correction);
  EXPECT_EQ(LeverLearning::fromRecord("300|")->record(), "300|");

  // A pull that left the pillars as they were stands only where the player insisted on it, and
  // comes back as he gave it; a chain never starts where the pillars already stood.
  EXPECT_EQ(LeverLearning::fromRecord("42 6>42|")->record(), "42 6>42|");
  for (const char* notARecord : {"", "512|", "42", "42 6>62", "42 6>62|x", "42 @42|", "42 0>62|",
                                 "42 6>62| ", "-1|", "42 6>1000|"}) {
    EXPECT_FALSE(LeverLearning::fromRecord(notARecord).has_value()) << notARecord;
  }
}

TEST(LeverLearning, OffersThePillarReadWrongOnceNoTableFits) {
  MisreadingTally tally;
  // A sample small enough for the sanitizer build: every 97th table, each from one of the starts.
  constexpr std::array<PillarState, 4> STARTS{0, 93, 300, 511};
  for (std::size_t table = 0; table < USUAL_TABLE_COUNT; table += 97) {
    const LeverTable& hidden = usualLeverTables()[table];
    const PillarState start = STARTS[table / 97 % STARTS.size()];
    const RightReadings right(hidden, start);
    // The states that the player reads before the table is known
    for (std::size_t misread = 0; misread < right.truth.size(); ++misread) {
      for (int bit = 0; (1 << bit) < STATE_COUNT; ++bit) {
        misreadOnce(hidden, right, static_cast<int>(misread), bit, tally);
        if (HasFatalFailure()) {
          FAIL() << "table " << table << " from " << start << ", bit " << bit << " at " << misread;
        }
      }
    }
  }
  std::cout << tally.refused << " misreadings refused as no change, " << tally.noticed
            << " noticed, " << tally.oneOffer << " of them with one offer; " << tally.unnoticed
            << " unnoticed, " << tally.wronglyIdentified
            << " of them with a wrong table identified\n";
  RecordProperty("refused", tally.refused);
  RecordProperty("noticed", tally.noticed);
  RecordProperty("oneOffer", tally.oneOffer);
  RecordProperty("unnoticed", tally.unnoticed);
  RecordProperty("wronglyIdentified", tally.wronglyIdentified);
}

// Where the walks through the decision trees end: how many pulls each table took.
struct TreeWalk {
  std::array<long, 8> tablesByPulls{}; // more than 7 pulls counts as 7
  TableSet identified;
  long leaves = 0;
};

constexpr int PULL_LIMIT = 7;

// Follows the suggestions from the learning's state for every outcome that some candidate gives,
// as a player with any hidden table would. Each outcome is recorded with its lever and undone
// after: an undone pull left awaiting its correction is taken over by the next one recorded, and
// the session is not copied, which the sanitizer build would feel.
void walk(LeverLearning& learning, TreeWalk& result) {
  const int pulls = learning.pullCount();
  if (learning.candidateCount() == 1 || pulls == PULL_LIMIT) {
    ++result.tablesByPulls[static_cast<std::size_t>(pulls)];
    ++result.leaves;
    learning.candidates().forEach([&](int index) { result.identified.insert(index); });
    return;
  }
  const int lever = suggestLever(learning.current(), learning.candidates());
  std::array<bool, STATE_COUNT> seen{};
  const auto tables = usualLeverTables();
  learning.candidates().forEach([&](int index) {
    const PillarState after =
        applyLever(learning.current(), lever, tables[static_cast<std::size_t>(index)]);
    if (!seen[static_cast<std::size_t>(after)]) {
      seen[static_cast<std::size_t>(after)] = true;
      learning.observe(lever, after);
      walk(learning, result);
      learning.undo();
    }
  });
}

// Five is also the least any choice of pulls can do: lever 1 is the same in every table, a pull of
// lever 6 to 9 tells only that lever's pair (the 72 ways take three), and one pull of lever 2 to 5
// leaves at least two of the 24 ways for levers 2 to 5. So the average is five too.
TEST(LeverLearning, EveryTableIsKnownWithinFivePullsFromEveryStart) {
  std::array<long, 8> tablesByPulls{};
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    LeverLearning learning(start);
    TreeWalk tree;
    walk(learning, tree);
    ASSERT_EQ(tree.leaves, USUAL_TABLE_COUNT) << "a leaf with more than one table from " << start;
    ASSERT_EQ(tree.identified, TableSet::all()) << start;
    for (std::size_t pulls = 0; pulls < tablesByPulls.size(); ++pulls) {
      tablesByPulls[pulls] += tree.tablesByPulls[pulls];
    }
  }
  long total = 0;
  int worst = 0;
  for (std::size_t pulls = 0; pulls < tablesByPulls.size(); ++pulls) {
    total += static_cast<long>(pulls) * tablesByPulls[pulls];
    if (tablesByPulls[pulls] > 0) {
      worst = static_cast<int>(pulls);
    }
  }
  std::cout << "pulls over all tables and starts: worst " << worst << ", average "
            << static_cast<double>(total) / (USUAL_TABLE_COUNT * STATE_COUNT) << "\n";
  EXPECT_LE(worst, 5);
}

} // namespace
} // namespace kolmun
