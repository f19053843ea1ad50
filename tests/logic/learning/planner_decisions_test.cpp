// The planner's every decision over all 511 starts and the 1,728 usual tables, every reading
// right, held to a record: a choice that changes anywhere names the first start where it shows,
// though every game might still open the access.
#include "game_play_out.h"
#include "planner_decisions.h"
#include "pull_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kolmun {
namespace {

// Every start natively (some seconds); every 17th under the sanitizers.
#ifdef KOLMUN_SANITIZED
constexpr PillarState START_STEP = 17;
#else
constexpr PillarState START_STEP = 1;
#endif

struct Played {
  RecordedStart record;
  int worst = 0;
};

// The games from the start under every table, as the planner plays them: the pulls of all of
// them together, and a digest of every decision in the order they were made.
Played playFrom(PillarState start) {
  std::uint32_t digest = 2166136261u;
  const testing::PullChoice choose = [&](PillarState state, const TableSet& candidates,
                                         int pullsMade) {
    const int lever = testing::plannedPullOrCertainAnswer(state, candidates, pullsMade);
    for (const int part : {pullsMade, state, lever}) {
      digest = (digest ^ static_cast<std::uint32_t>(part)) * 16777619u;
    }
    return lever;
  };
  const std::vector<int> pulls = testing::playOut(start, TableSet::all(), choose);
  Played played;
  for (const int p : pulls) {
    played.record.pulls += p;
    played.worst = std::max(played.worst, p);
  }
  played.record.digest = digest;
  return played;
}

// KOLMUN_RECORD_DECISIONS=FILE writes the record anew, for a planner changed on purpose.
void writeRecord(const char* file, const std::vector<Played>& played) {
  std::string text = "// What the planner's decisions test holds the planner to: for each start, "
                     "the pulls of its\n// games under all usual tables and a digest of every "
                     "decision. Written by the test with\n// KOLMUN_RECORD_DECISIONS="
                     "tests/logic/learning/planner_decisions.h.\n#pragma once\n\n#include "
                     "<array>\n#include <cstdint>\n\nnamespace kolmun {\n\nstruct RecordedStart "
                     "{\n  int pulls = 0;\n  std::uint32_t digest = 0;\n};\n\n// clang-format off\n"
                     "inline constexpr std::array<RecordedStart, 511> RECORDED_STARTS{{\n";
  for (std::size_t start = 0; start < played.size(); ++start) {
    char item[40];
    std::snprintf(item, sizeof item, "%s{%d, 0x%08x},", start % 4 == 0 ? "    " : " ",
                  played[start].record.pulls, played[start].record.digest);
    text += item;
    text += start % 4 == 3 || start + 1 == played.size() ? "\n" : "";
  }
  text += "}};\n// clang-format on\n\n} // namespace kolmun\n";
  std::FILE* out = std::fopen(file, "w");
  ASSERT_NE(out, nullptr) << file;
  std::fputs(text.c_str(), out);
  std::fclose(out);
}

TEST(PlannerDecisions, EveryStartPlaysAsRecorded) {
  preparePlanner();
  const char* recordTo = std::getenv("KOLMUN_RECORD_DECISIONS");
  std::vector<Played> played;
  int firstDiffering = -1;
  int differing = 0;
  long pulls = 0;
  int worst = 0;
  for (PillarState start = 0; start < KEY_STATE; start += recordTo ? 1 : START_STEP) {
    const Played now = playFrom(start);
    played.push_back(now);
    pulls += now.record.pulls;
    worst = std::max(worst, now.worst);
    const RecordedStart& recorded = RECORDED_STARTS[static_cast<std::size_t>(start)];
    if (recordTo == nullptr &&
        (now.record.pulls != recorded.pulls || now.record.digest != recorded.digest)) {
      ++differing;
      if (firstDiffering < 0) {
        firstDiffering = start;
        ADD_FAILURE() << "start " << start << ": " << now.record.pulls << " pulls in all, digest "
                      << now.record.digest << "; recorded " << recorded.pulls << ", "
                      << recorded.digest;
      }
    }
  }
  if (recordTo != nullptr) {
    writeRecord(recordTo, played);
    GTEST_SKIP() << "recorded to " << recordTo;
  }
  EXPECT_EQ(differing, 0) << "starts that play otherwise than recorded, the first "
                          << firstDiffering
                          << "; a planner changed on purpose records anew with "
                             "KOLMUN_RECORD_DECISIONS=tests/logic/learning/planner_decisions.h";
  EXPECT_LE(worst, MOST_PULLS_PER_GAME);
  if (START_STEP == 1) {
    EXPECT_LE(static_cast<double>(pulls) / (KEY_STATE * USUAL_TABLE_COUNT), 6.17);
  }
}

} // namespace
} // namespace kolmun
