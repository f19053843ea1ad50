// Plays every usual table from a fixed sample of starts, every reading right, under each way of
// choosing the pulls, and prints how many pulls opened the access: mean, median, 95th percentile
// and worst, beside the floor of the table known beforehand. Then the exact expected optimum for
// the first few starts, and the gap to it.
//
//   kolmun_play_out [starts] [exact starts] [lookahead pulls] [pulls per halving] [small set]
#include "game_play_out.h"
#include "lever_learning.h"
#include "play_figures.h"
#include "pull_planner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kolmun {
namespace {

using bench::figuresOf;
using bench::printRow;
using bench::sampleOfStarts;

struct SlowestDecision {
  double seconds = 0;
  PillarState state = 0;
  int candidates = 0;
};

struct Played {
  std::vector<int> pulls; // the games of each start together, table by table
  int decisions = 0;
  double seconds = 0;
  SlowestDecision slowest;
};

Played playAll(const std::vector<PillarState>& starts, const testing::PullChoice& choose) {
  Played played;
  const testing::PullChoice timed = [&](PillarState state, const TableSet& candidates) {
    const auto begin = std::chrono::steady_clock::now();
    const int lever = choose(state, candidates);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ++played.decisions;
    played.seconds += seconds;
    if (seconds > played.slowest.seconds) {
      played.slowest = {seconds, state, candidates.size()};
    }
    return lever;
  };
  for (const PillarState start : starts) {
    const std::vector<int> pulls = testing::playOut(start, TableSet::all(), timed);
    played.pulls.insert(played.pulls.end(), pulls.begin(), pulls.end());
  }
  return played;
}

double meanOf(const std::vector<int>& pulls, std::size_t first, std::size_t count) {
  double sum = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    sum += pulls[i];
  }
  return sum / static_cast<double>(count);
}

int run(int argc, char** argv) {
  const int startCount = argc > 1 ? std::atoi(argv[1]) : 64;
  const int exactCount = argc > 2 ? std::atoi(argv[2]) : 4;
  PlanningOptions options;
  options.pulls = argc > 3 ? std::atoi(argv[3]) : options.pulls;
  options.pullsPerHalving = argc > 4 ? std::atof(argv[4]) : options.pullsPerHalving;
  options.smallSet = argc > 5 ? std::atoi(argv[5]) : options.smallSet;
  const std::vector<PillarState> starts = sampleOfStarts(startCount);
  std::printf("%d usual tables, %zu starts, every reading right; planner: %d pulls ahead, %.2f per "
              "halving beyond, sets of at most %d searched further\n\n",
              USUAL_TABLE_COUNT, starts.size(), options.pulls, options.pullsPerHalving,
              options.smallSet);

  const Played floor = playAll(starts, testing::answerAtOnce);
  const Played today = playAll(starts, testing::learnWholeTableFirst);
  const Played planned = playAll(starts, [&](PillarState state, const TableSet& candidates) {
    return certainWay(state, candidates) ? 0 : planPull(state, candidates, options).lever;
  });

  bench::printHeader();
  printRow("the table known beforehand (the floor)", figuresOf(floor.pulls));
  printRow("today: find the whole table, then answer", figuresOf(today.pulls));
  printRow("planned pulls, the answer once certain", figuresOf(planned.pulls));
  std::printf("\nplanner: %d decisions in %.2f s of planning, %.3f ms each on average (certainWay "
              "included)\n",
              planned.decisions, planned.seconds,
              1000 * planned.seconds / std::max(1, planned.decisions));
  std::printf("slowest decision: %.1f ms, from state %d with %d tables possible\n",
              1000 * planned.slowest.seconds, planned.slowest.state, planned.slowest.candidates);

  if (exactCount <= 0) {
    return 0;
  }
  constexpr int MOST_PULLS = 12;
  std::printf("\nexact expected optimum with at most %d pulls, first %d starts:\n", MOST_PULLS,
              exactCount);
  double optimumSum = 0;
  double plannedSum = 0;
  const int counted = std::min(exactCount, static_cast<int>(starts.size()));
  for (int i = 0; i < counted; ++i) {
    const PillarState start = starts[static_cast<std::size_t>(i)];
    const auto begin = std::chrono::steady_clock::now();
    const double optimum = optimalExpectedPulls(start, TableSet::all(), MOST_PULLS);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Each start's games lie together, table by table, in the order the starts were played.
    const double plannedMean =
        meanOf(planned.pulls, static_cast<std::size_t>(i) * USUAL_TABLE_COUNT, USUAL_TABLE_COUNT);
    std::printf("  start %3d: optimum %.3f, planner %.3f, gap %.3f (%.1f s)\n", start, optimum,
                plannedMean, plannedMean - optimum, seconds);
    std::fflush(stdout);
    optimumSum += optimum;
    plannedSum += plannedMean;
  }
  std::printf("  mean: optimum %.3f, planner %.3f, gap %.3f\n", optimumSum / counted,
              plannedSum / counted, (plannedSum - optimumSum) / counted);
  return 0;
}

} // namespace
} // namespace kolmun

int main(int argc, char** argv) {
  return kolmun::run(argc, argv);
}
