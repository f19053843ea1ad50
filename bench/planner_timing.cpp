// The planner's times as a program without Google Benchmark measures them, for the Windows builds
// under Wine: a game's first pull in a program that has planned nothing yet, then every decision of
// the games from that start under every usual table (the tables of distances derived as they are
// needed), the rest of those tables, and every decision of the games from a sample of starts, the
// game's pull count given, every reading right.
//
//   kolmun_planner_timing [START] [STARTS] [unknown]
// START for the first pull (0, the pillars as the program shows them at start), STARTS games'
// starts spread over the 511 (16); `unknown` plays without telling the planner the game's pulls.
#include "pull_planner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kolmun {
namespace {

double millisecondsSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
      .count();
}

struct Decisions {
  long count = 0;
  double milliseconds = 0;
  double slowest = 0;
  int slowestTables = 0;
  int slowestPulls = 0;
  int mostPulls = 0;
  // Of every decision in the order made, to compare builds: the 32-bit one computes in the x87
  // unit's wider registers.
  std::uint32_t digest = 2166136261u;
};

// Plays on from the state under every table of the set at once, as a session would decide: the
// way when it is certain, else the planner's pull.
bool gamesPullsUnknown = false;

PlanningOptions optionsAt(int pulls) {
  return {.pullsMade = gamesPullsUnknown ? PULLS_UNKNOWN : pulls};
}

void playFrom(PillarState state, const TableSet& tables, int pulls, Decisions& decisions) {
  if (state == KEY_STATE) {
    decisions.mostPulls = std::max(decisions.mostPulls, pulls);
    return;
  }
  const auto begin = std::chrono::steady_clock::now();
  const bool certain = certainWay(state, tables).has_value();
  const int lever = certain ? 0 : planPull(state, tables, optionsAt(pulls)).lever;
  const double milliseconds = millisecondsSince(begin);
  ++decisions.count;
  decisions.milliseconds += milliseconds;
  if (milliseconds > decisions.slowest) {
    decisions.slowest = milliseconds;
    decisions.slowestTables = tables.size();
    decisions.slowestPulls = pulls;
  }
  for (const int part : {pulls, state, lever}) {
    decisions.digest = (decisions.digest ^ static_cast<std::uint32_t>(part)) * 16777619u;
  }
  if (certain || lever == 0) {
    tables.forEach([&](int table) {
      decisions.mostPulls = std::max(decisions.mostPulls, pulls + pullsToKeyState(table, state));
    });
    return;
  }
  std::array<bool, STATE_COUNT> seen{};
  const auto usual = usualLeverTables();
  tables.forEach([&](int table) {
    const PillarState after = applyLever(state, lever, usual[static_cast<std::size_t>(table)]);
    if (!seen[static_cast<std::size_t>(after)]) {
      seen[static_cast<std::size_t>(after)] = true;
      playFrom(after, tablesAgreeingWith(tables, state, lever, after), pulls + 1, decisions);
    }
  });
}

void print(const char* what, int starts, const Decisions& decisions, double milliseconds) {
  std::printf("%s, %d start%s: %ld decisions in %.0f ms, %.3f ms each on average, the slowest "
              "%.2f ms (%d tables possible, after %d pulls); the longest game %d pulls; digest "
              "%08x\n",
              what, starts, starts == 1 ? "" : "s", decisions.count, milliseconds,
              decisions.milliseconds / static_cast<double>(decisions.count), decisions.slowest,
              decisions.slowestTables, decisions.slowestPulls, decisions.mostPulls,
              static_cast<unsigned>(decisions.digest));
}

int run(int argc, char** argv) {
  const PillarState first = argc > 1 ? std::atoi(argv[1]) : 0;
  const int startCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 16;
  gamesPullsUnknown = argc > 3 && std::string_view(argv[3]) == "unknown";
  auto begin = std::chrono::steady_clock::now();
  const bool certain = certainWay(first, TableSet::all()).has_value();
  const int lever = planPull(first, TableSet::all(), optionsAt(0)).lever;
  std::printf("the first pull from %d, nothing planned before: lever %d%s, %.2f ms\n", first, lever,
              certain ? " (the way certain)" : "", millisecondsSince(begin));
  begin = std::chrono::steady_clock::now();
  Decisions deriving;
  playFrom(first, TableSet::all(), 0, deriving);
  print("its games, the distances derived as needed", 1, deriving, millisecondsSince(begin));
  const int left = preparePlannerPart(0);
  begin = std::chrono::steady_clock::now();
  preparePlanner();
  std::printf("the other %d tables' distances: %.2f ms\n", left, millisecondsSince(begin));

  Decisions decisions;
  begin = std::chrono::steady_clock::now();
  for (int i = 0; i < startCount; ++i) {
    playFrom(i * KEY_STATE / startCount, TableSet::all(), 0, decisions);
  }
  print("every usual table", startCount, decisions, millisecondsSince(begin));
  return 0;
}

} // namespace
} // namespace kolmun

int main(int argc, char** argv) {
  return kolmun::run(argc, argv);
}
