// Tests of the shortest-sequence search against the reference enumeration and a forward search.
#include "code_page.h"
#include "decoded_table.h"
#include "lever_code.h"
#include "reference_enumeration.h"
#include "search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace kolmun {
namespace {

using testing::enumerateShortestSequence;

// The number of values the enumeration visits for a seven-pull answer that ends in lever 1: 1 ×
// 9^6.
constexpr std::int64_t NINE_TO_THE_SIXTH = 531441;

using testing::tableOf;

// Written out rather than decoded, so that a fault in the decoder cannot send the enumeration
// into a start without answer.
LeverTable factoryTable() {
  LeverTable table;
  table.move = {0, 340, 336, 324, 336, 16, 20, 272, 320, 68};
  table.recolour = {0, 1, 2, 8, 128, 32, 0, 0, 0, 0};
  return table;
}

// Builds a result by hand so that the formatter can be tested without a search. The levers are
// appended without a bounds check, so a list must not be longer than the sequence's array.
std::string formatLevers(std::initializer_list<std::int32_t> levers) {
  SearchResult result;
  result.outcome = SearchOutcome::Found;
  for (const std::int32_t lever : levers) {
    result.sequence.levers[static_cast<std::size_t>(result.sequence.length++)] = lever;
  }
  return formatSearchResult(result);
}

TEST(FormatSearchResult, Texts) {
  SearchResult keyState;
  keyState.outcome = SearchOutcome::AlreadyKeyState;
  EXPECT_EQ(windows1252ToUtf8(formatSearchResult(keyState)),
            "Dies ist bereits der Schlüsselzustand...");

  SearchResult none;
  none.outcome = SearchOutcome::NoSequence;
  EXPECT_EQ(windows1252ToUtf8(formatSearchResult(none)),
            "Keine Hebelfolge mit höchstens 15 Zügen möglich.");

  // Each lever is followed by a blank, the last one too, so the expected texts end in a space.
  EXPECT_EQ(formatLevers({2, 4, 1}), "2 4 1 ");
  EXPECT_EQ(formatLevers({9}), "9 ");
  EXPECT_EQ(formatLevers({9, 8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4}),
            "9 8 7 6 5 4 3 2 1 9 8 7 6 5 4 ");
}

// Pulls needed from each start, by a plain forward breadth-first search with applyLever; -1 when
// the key state cannot be reached at all.
std::array<int, STATE_COUNT> forwardDistances(const LeverTable& table) {
  std::array<int, STATE_COUNT> result{};
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    std::array<int, STATE_COUNT> distance{};
    distance.fill(-1);
    // One place per state is enough: a state enters the queue only while its distance is still -1,
    // and so at most once.
    std::array<PillarState, STATE_COUNT> queue{};
    std::size_t head = 0;
    std::size_t tail = 0;
    distance[static_cast<std::size_t>(start)] = 0;
    queue[tail++] = start;
    // States leave the queue in order of distance, so the first distance given to the key state is
    // the shortest and the loop can stop. Starting at the key state gives 0 without a pass; an
    // emptied queue leaves -1.
    while (head < tail && distance[KEY_STATE] < 0) {
      const PillarState state = queue[head++];
      for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
        const auto next = static_cast<std::size_t>(applyLever(state, lever, table));
        if (distance[next] < 0) {
          distance[next] = distance[static_cast<std::size_t>(state)] + 1;
          queue[tail++] = static_cast<PillarState>(next);
        }
      }
    }
    result[static_cast<std::size_t>(start)] = distance[KEY_STATE];
  }
  return result;
}

// The reference figures for the factory table: the answer, and what the original enumeration
// spends on it.
struct FactoryExample {
  // In the rows with an exact call count, values is the last lever times 9 for each earlier pull:
  // "6 4 " gives 4 × 9 = 36 and "2 4 1 " gives 1 × 9 × 9 = 81.
  PillarState start;
  const char* text; // UTF-8
  std::int64_t values;
  std::int64_t calls; // -1: fewer than 15 values' worth each
};

const FactoryExample FACTORY_EXAMPLES[] = {
    {511, "Dies ist bereits der Schlüsselzustand...", 0, 0},
    {170, "1 ", 1, 1},
    {187, "6 4 ", 36, 304},
    {42, "2 4 1 ", 81, 527},
    {0, "5 3 5 4 2 3 1 ", NINE_TO_THE_SIXTH, -1},
    {260, "9 6 5 2 3 4 1 ", NINE_TO_THE_SIXTH, -1},
};

TEST(ShortestSequence, FactoryExamples) {
  const LeverTable factory = factoryTable();
  for (const FactoryExample& example : FACTORY_EXAMPLES) {
    EXPECT_EQ(windows1252ToUtf8(formatSearchResult(findShortestSequence(example.start, factory))),
              example.text)
        << example.start;
  }
}

TEST(StatesAfterPulls, FollowTheAnswerToTheKeyState) {
  const LeverTable factory = factoryTable();
  const SearchResult answer = findShortestSequence(42, factory); // 2 4 1
  ASSERT_EQ(answer.sequence.length, 3);
  // Element i is the state after pull i + 1; the start itself is not included. Lever 2 gives 42 ^
  // 336 = 378, lever 4 gives 378 ^ 336 ^ 128 = 170, and lever 1 gives 170 ^ 341 = 511.
  const auto states = statesAfterPulls(42, answer.sequence, factory);
  // Lever 4 finds Südwest up after lever 2, so it turns it green on the way down.
  EXPECT_EQ(states[0], 378);
  EXPECT_EQ(states[1], 170);
  EXPECT_EQ(states[2], KEY_STATE);
}

TEST(ReferenceEnumeration, FactoryExamplesCostWhatTheOriginalSpends) {
  const LeverTable factory = factoryTable();
  const std::array<int, STATE_COUNT> distances = forwardDistances(factory);
  for (const FactoryExample& example : FACTORY_EXAMPLES) {
    // A start without answer would keep the enumeration busy for 9^15 press arrays.
    ASSERT_LE(distances[static_cast<std::size_t>(example.start)], 7) << example.start;
    // Needed beside the upper limit, because an unreachable start has distance -1 and would pass
    // that check.
    ASSERT_GE(distances[static_cast<std::size_t>(example.start)], 0) << example.start;
    const testing::EnumerationRun run = enumerateShortestSequence(example.start, factory);
    EXPECT_EQ(windows1252ToUtf8(formatSearchResult(run.result)), example.text) << example.start;
    EXPECT_EQ(run.valuesVisited, example.values) << example.start;
    if (example.calls >= 0) {
      EXPECT_EQ(run.applyLeverCalls, example.calls) << example.start;
    } else {
      EXPECT_LT(run.applyLeverCalls, 15 * NINE_TO_THE_SIXTH) << example.start;
    }
  }
}

TEST(ShortestSequence, FactoryTableNeedsOneToSevenPulls) {
  const ShortestSequences answers(factoryTable());
  std::array<int, MAX_PULLS + 1> startsByLength{};
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    const SearchResult result = answers.find(start);
    if (result.outcome == SearchOutcome::Found) {
      ++startsByLength[static_cast<std::size_t>(result.sequence.length)];
    }
  }
  // The counts add up to 511, every state but the key state. That one is reported as
  // AlreadyKeyState rather than Found, so length 0 stays at 0, as do the unlisted lengths 8 to 15.
  const std::array<int, MAX_PULLS + 1> expected{0, 9, 44, 117, 168, 117, 48, 8};
  EXPECT_EQ(startsByLength, expected);
}

// Pulls the levers one after another with applyLever, so an answer is judged independently of the
// search that found it. The parameter start serves as the running state; an empty sequence returns
// it unchanged.
PillarState replay(PillarState start, const LeverSequence& sequence, const LeverTable& table) {
  for (std::int32_t pull = 0; pull < sequence.length; ++pull) {
    start = applyLever(start, sequence.levers[static_cast<std::size_t>(pull)], table);
  }
  return start;
}

struct TableCase {
  const char* name;
  LeverTable table;
  int oracleUpTo;   // starts whose answer has at most this many pulls go to the enumeration
  bool unreachable; // the table leaves some starts without any sequence
};

// Takes the table by value and returns the changed copy, so that a table case can be written as
// one expression. The edit is a plain function pointer, so a lambda passed here must not capture
// anything.
LeverTable edited(LeverTable table, void (*edit)(LeverTable&)) {
  edit(table);
  return table;
}

// The limits of 4 and 5 pulls keep the enumeration short: at 5 pulls it visits at most 9 × 9^4 =
// 59049 values per start. The factory table can use MAX_PULLS because its answers end at 7 pulls.
// With only pillar 2 and the centre recoloured, a brown pillar 3 can never turn green, hence the
// unreachable starts.
const TableCase TABLE_CASES[] = {
    {"factory", factoryTable(), MAX_PULLS, false},
    {"centreOnSix", tableOf("9h9e98cw1c0l7k8w1w"), 5, false},
    {"recolourOnSixToNine",
     edited(factoryTable(),
            [](LeverTable& t) { t.recolour = {0, 1, 2, 8, 128, 32, 171, 40, 130, 9}; }),
     5, false},
    {"otherAcceptedCode",
     edited(factoryTable(),
            [](LeverTable& t) {
              t.move = {0, 340, 84, 276, 324, 4, 80, 260, 20, 272};
              t.recolour = {0, 1, 128, 32, 8, 2, 0, 0, 0, 0};
            }),
     4, false},
    {"sameMoveTwice", tableOf("9h9e98cw1c0k0k8w1w"), 4, false},
    {"onlyPillarTwoRecoloured",
     edited(factoryTable(), [](LeverTable& t) { t.recolour = {0, 1, 2, 2, 2, 2, 0, 0, 0, 0}; }), 5,
     true},
    {"twoLeversOnly", tableOf("116j00000000000000"), 5, true},
    {"fifteenPullsDeep", tableOf("7c680p0u0000000000"), 5, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableCase. Without it, messages would show the parameter as raw bytes.
void PrintTo(const TableCase& tableCase, std::ostream* out) {
  *out << tableCase.name;
}

class ShortestSequenceOnTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ShortestSequenceOnTable, LengthsMatchAForwardSearchAndAnswersReachTheKeyState) {
  const TableCase& c = GetParam();
  const ShortestSequences answers(c.table);
  const std::array<int, STATE_COUNT> distances = forwardDistances(c.table);
  bool sawUnreachable = false;
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    const SearchResult result = answers.find(start);
    const int distance = distances[static_cast<std::size_t>(start)];
    if (start == KEY_STATE) {
      EXPECT_EQ(result.outcome, SearchOutcome::AlreadyKeyState);
    } else if (distance < 0 || distance > MAX_PULLS) {
      sawUnreachable = true;
      EXPECT_EQ(result.outcome, SearchOutcome::NoSequence) << start;
    } else {
      ASSERT_EQ(result.outcome, SearchOutcome::Found) << start;
      EXPECT_EQ(result.sequence.length, distance) << start;
      // Equal length alone would not show that the levers are right, so the answer is also pulled
      // through on the table.
      EXPECT_EQ(replay(start, result.sequence, c.table), KEY_STATE) << start;
    }
  }
  EXPECT_EQ(sawUnreachable, c.unreachable);
}

TEST_P(ShortestSequenceOnTable, AnswersAreTheEnumerationsAnswers) {
  const TableCase& c = GetParam();
  const ShortestSequences answers(c.table);
  const std::array<int, STATE_COUNT> distances = forwardDistances(c.table);
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    const int distance = distances[static_cast<std::size_t>(start)];
    // Besides the long answers this leaves out the key state (distance 0) and unreachable starts
    // (-1), for which the enumeration has no last lever to compare.
    if (distance < 1 || distance > c.oracleUpTo) {
      continue; // the enumeration would take too long; lengths are checked above
    }
    const SearchResult fast = answers.find(start);
    ASSERT_EQ(fast.sequence.length, distance) << start;
    const testing::EnumerationRun reference = enumerateShortestSequence(start, c.table);
    // Several sequences can share the shortest length, so the texts are compared: the fast search
    // must pick the very one the enumeration meets first.
    ASSERT_EQ(formatSearchResult(fast), formatSearchResult(reference.result)) << start;
    // The enumeration's own signature: a × 9^(L−1) values for an answer ending in lever a.
    std::int64_t expectedValues =
        fast.sequence.levers[static_cast<std::size_t>(fast.sequence.length - 1)];
    // Starts at pull 1 and so multiplies L - 1 times; a one-pull answer with lever 3 keeps the
    // value 3.
    for (std::int32_t pull = 1; pull < fast.sequence.length; ++pull) {
      expectedValues *= LEVER_COUNT;
    }
    EXPECT_EQ(reference.valuesVisited, expectedValues) << start;
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tables, ShortestSequenceOnTable, ::testing::ValuesIn(TABLE_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ShortestSequence, LongestAnswersHaveFifteenPulls) {
  const LeverTable table = tableOf("7c680p0u0000000000");
  const ShortestSequences answers(table);
  int deepest = 0;
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    const SearchResult result = answers.find(start);
    if (result.sequence.length == MAX_PULLS) {
      ++deepest;
      // 15 pulls at one digit and one blank each make 30 characters.
      EXPECT_EQ(formatSearchResult(result).size(), 30U);
    }
  }
  // Without this the test would pass even if no start had a 15-pull answer, since the check in the
  // loop would never run.
  EXPECT_GT(deepest, 0);
}

// A table with entries outside their masks (a list that names no item) is searched within its
// masks: every answer reaches the key state under the masked table, and the walkthrough's states
// stay among the 512.
TEST(ShortestSequence, TableWithEntriesOutsideTheirMasksIsSearchedWithinThem) {
  LeverTable table = tableOf(DEFAULT_LEVER_CODE);
  // Under the masks -1 keeps every allowed bit, so lever 4 moves all outer pillars (340) and can
  // recolour all five (171). 100000 has only bits 32 and 128 among its lowest nine, neither a
  // movement bit, so lever 9 moves nothing.
  table.move[4] = -1;
  table.recolour[4] = -1;
  table.move[9] = 100000;
  LeverTable masked = table;
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    masked.move[lever] &= POSITION_BITS;
    masked.recolour[lever] &= COLOUR_BITS;
  }
  const ShortestSequences answers(table);
  int found = 0;
  for (PillarState start = 0; start < STATE_COUNT; ++start) {
    const SearchResult result = answers.find(start);
    if (result.outcome != SearchOutcome::Found) {
      continue;
    }
    ++found;
    // The search and statesAfterPulls receive the raw table, but the replay uses the masked copy.
    // That ties their results to what the masked entries do.
    EXPECT_EQ(replay(start, result.sequence, masked), KEY_STATE) << start;
    const auto states = statesAfterPulls(start, result.sequence, table);
    for (std::int32_t pull = 0; pull < result.sequence.length; ++pull) {
      const PillarState state = states[static_cast<std::size_t>(pull)];
      ASSERT_TRUE(state >= 0 && state < STATE_COUNT) << start << " pull " << pull;
    }
    EXPECT_EQ(states[static_cast<std::size_t>(result.sequence.length - 1)], KEY_STATE) << start;
  }
  // Starts without an answer are skipped above, so this guards against a run in which nothing was
  // checked.
  EXPECT_GT(found, 0);
}

} // namespace
} // namespace kolmun
