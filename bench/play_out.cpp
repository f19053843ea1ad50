// Plays every usual table from each start, every reading right, under each way of choosing the
// pulls, and prints how many pulls opened the access: mean, median, 95th percentile and worst,
// beside the floor of the table known beforehand. Then, for as many starts, the exact optimum of
// the mean under the planner's bound and without it, the starts where the planner loses most, and
// its worst case beside the best possible one.
//
//   kolmun_play_out [starts] [exact starts] [lookahead pulls] [pulls per halving] [small set]
//                   [threads]
// All 511 starts and all of them exactly unless told (some minutes on six threads).
#include "game_play_out.h"
#include "lever_choice.h"
#include "on_threads.h"
#include "play_figures.h"
#include "pull_bound.h"
#include "pull_planner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kolmun {
namespace {

using bench::figuresOf;
using bench::printRow;

double secondsSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct SlowestDecision {
  double seconds = 0;
  PillarState state = 0;
  int candidates = 0;
  int pullsMade = 0;
};

struct Played {
  std::vector<std::vector<int>> pulls; // by start, by table
  long decisions = 0;
  double seconds = 0;
  SlowestDecision slowest;

  std::vector<int> all() const {
    std::vector<int> joined;
    for (const auto& start : pulls) {
      joined.insert(joined.end(), start.begin(), start.end());
    }
    return joined;
  }
};

// Each start's games on a thread; every decision timed.
Played playAll(const std::vector<PillarState>& starts, const testing::PullChoice& choose,
               int threads) {
  Played played;
  played.pulls.resize(starts.size());
  std::vector<Played> byStart(starts.size());
  onThreads(threads, static_cast<int>(starts.size()), [&](int i) {
    Played& mine = byStart[static_cast<std::size_t>(i)];
    const testing::PullChoice timed = [&](PillarState state, const TableSet& candidates,
                                          int pullsMade) {
      const auto begin = std::chrono::steady_clock::now();
      const int lever = choose(state, candidates, pullsMade);
      const double seconds = secondsSince(begin);
      ++mine.decisions;
      mine.seconds += seconds;
      if (seconds > mine.slowest.seconds) {
        mine.slowest = {seconds, state, candidates.size(), pullsMade};
      }
      return lever;
    };
    played.pulls[static_cast<std::size_t>(i)] =
        testing::playOut(starts[static_cast<std::size_t>(i)], TableSet::all(), timed);
  });
  for (const Played& start : byStart) {
    played.decisions += start.decisions;
    played.seconds += start.seconds;
    if (start.slowest.seconds > played.slowest.seconds) {
      played.slowest = start.slowest;
    }
  }
  return played;
}

double meanOf(const std::vector<int>& pulls) {
  double sum = 0;
  for (const int p : pulls) {
    sum += p;
  }
  return sum / static_cast<double>(pulls.size());
}

int worstOf(const std::vector<int>& pulls) {
  return *std::max_element(pulls.begin(), pulls.end());
}

void printDecisions(const char* way, const Played& played) {
  std::printf("%s: %ld decisions, %.3f ms each on average (certainWay included), the slowest "
              "%.2f ms (state %d, %d tables possible, after %d pulls)\n",
              way, played.decisions, 1000 * played.seconds / static_cast<double>(played.decisions),
              1000 * played.slowest.seconds, played.slowest.state, played.slowest.candidates,
              played.slowest.pullsMade);
}

// The exact figures of one start.
struct Exact {
  double bounded = 0;   // the optimum of the mean under the bound
  double unbounded = 0; // without it
  int fewestWorst = 0;  // the best possible worst case
};

// The starts where a way of playing loses most against an optimum, and how many it meets.
void printLosses(const char* way, const std::vector<PillarState>& starts, const Played& played,
                 const std::vector<double>& optimum) {
  std::vector<std::pair<double, int>> losses;
  int atOptimum = 0;
  for (std::size_t i = 0; i < optimum.size(); ++i) {
    const double loss = meanOf(played.pulls[i]) - optimum[i];
    atOptimum += loss < 1e-9 ? 1 : 0;
    losses.emplace_back(loss, starts[i]);
  }
  std::sort(losses.begin(), losses.end(), [](const auto& a, const auto& b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  });
  std::printf("  %s: at it on %d starts; loses most on", way, atOptimum);
  for (std::size_t i = 0; i < std::min<std::size_t>(8, losses.size()); ++i) {
    std::printf(" start %d %.3f;", losses[i].second, losses[i].first);
  }
  std::printf("\n");
}

void printExact(const std::vector<PillarState>& starts, const Played& planned, const Played& before,
                int count, int threads) {
  const auto begin = std::chrono::steady_clock::now();
  std::vector<Exact> exact(static_cast<std::size_t>(count));
  onThreads(threads, count, [&](int i) {
    const PillarState start = starts[static_cast<std::size_t>(i)];
    exact[static_cast<std::size_t>(i)] = {
        optimalExpectedPulls(start, TableSet::all(), MOST_PULLS_PER_GAME),
        optimalExpectedPulls(start, TableSet::all(), MAX_PULLS),
        fewestPullsForEvery(start, TableSet::all())};
  });
  const double seconds = secondsSince(begin);

  double bounded = 0;
  double unbounded = 0;
  double fewestWorst = 0;
  double plannedMean = 0;
  std::vector<int> worstAbove(4, 0); // the planner's worst case above the best possible: 0..3+
  std::vector<double> boundedOptima;
  std::vector<double> unboundedOptima;
  for (int i = 0; i < count; ++i) {
    const Exact& e = exact[static_cast<std::size_t>(i)];
    const std::vector<int>& pulls = planned.pulls[static_cast<std::size_t>(i)];
    bounded += e.bounded;
    unbounded += e.unbounded;
    fewestWorst += e.fewestWorst;
    plannedMean += meanOf(pulls);
    ++worstAbove[static_cast<std::size_t>(std::clamp(worstOf(pulls) - e.fewestWorst, 0, 3))];
    boundedOptima.push_back(e.bounded);
    unboundedOptima.push_back(e.unbounded);
  }
  std::printf("\nexact, %d starts (%.0f s on %d threads):\n", count, seconds, threads);
  std::printf("  the optimum of the mean within %d pulls: %.4f; unbounded: %.4f; the planner "
              "%.4f, %.4f above the bounded optimum\n",
              MOST_PULLS_PER_GAME, bounded / count, unbounded / count, plannedMean / count,
              (plannedMean - bounded) / count);
  std::printf("  the best possible worst case: %.3f on average over the starts\n",
              fewestWorst / count);
  std::printf("  the planner's worst case at the best possible on %d starts, one above on %d, two "
              "on %d, more on %d\n",
              worstAbove[0], worstAbove[1], worstAbove[2], worstAbove[3]);
  std::printf("  against the optimum within %d pulls:\n", MOST_PULLS_PER_GAME);
  printLosses("the planner", starts, planned, boundedOptima);
  std::printf("  against the optimum without a bound:\n");
  printLosses("the planner", starts, planned, unboundedOptima);
  printLosses("the planner before", starts, before, unboundedOptima);
}

std::vector<PillarState> startsToPlay(int count) {
  if (count >= KEY_STATE) {
    std::vector<PillarState> every;
    for (PillarState start = 0; start < KEY_STATE; ++start) {
      every.push_back(start);
    }
    return every;
  }
  return bench::sampleOfStarts(count);
}

int run(int argc, char** argv) {
  const int startCount = argc > 1 ? std::atoi(argv[1]) : KEY_STATE;
  const int exactCount = argc > 2 ? std::atoi(argv[2]) : KEY_STATE;
  PlanningOptions options;
  options.pullsMade = 0; // each decision tells the planner how far its game has come
  options.pulls = argc > 3 ? std::atoi(argv[3]) : options.pulls;
  options.pullsPerHalving = argc > 4 ? std::atof(argv[4]) : options.pullsPerHalving;
  options.smallSet = argc > 5 ? std::atoi(argv[5]) : options.smallSet;
  const int threads = argc > 6 ? std::atoi(argv[6]) : 6;
  options.aheadSet = argc > 7 ? std::atoi(argv[7]) : options.aheadSet;
  const std::vector<PillarState> starts = startsToPlay(startCount);
  std::printf("%d usual tables, %zu starts, every reading right; planner: %d pulls ahead, %.2f per "
              "halving beyond, sets of at most %d searched further; %d threads\n\n",
              USUAL_TABLE_COUNT, starts.size(), options.pulls, options.pullsPerHalving,
              options.smallSet, threads);
  preparePlanner(); // before the threads, which then only read the planner's tables

  const Played floor = playAll(starts, testing::answerAtOnce, threads);
  const Played whole = playAll(starts, testing::learnWholeTableFirst, threads);
  PlanningOptions before = options;
  before.pullsMade = PULLS_UNKNOWN;
  const auto plan = [](const PlanningOptions& with) {
    return [with](PillarState state, const TableSet& candidates, int pullsMade) {
      PlanningOptions at = with;
      at.pullsMade = with.pullsMade == PULLS_UNKNOWN ? PULLS_UNKNOWN : pullsMade;
      return certainWay(state, candidates) ? 0 : planPull(state, candidates, at).lever;
    };
  };
  const Played searched = playAll(starts, plan(before), threads);
  const Played planned = playAll(starts, plan(options), threads);

  bench::printHeader();
  printRow("the table known beforehand (the floor)", figuresOf(floor.all()));
  printRow("find the whole table, then answer", figuresOf(whole.all()));
  printRow("the planner before: no bound, every pull searched", figuresOf(searched.all()));
  printRow("the planner: within the bound, two pulls from the table", figuresOf(planned.all()));
  std::printf("\n");
  printDecisions("the planner before", searched);
  printDecisions("the planner", planned);

  if (exactCount > 0) {
    printExact(starts, planned, searched, std::min(exactCount, static_cast<int>(starts.size())),
               threads);
  }
  return 0;
}

} // namespace
} // namespace kolmun

int main(int argc, char** argv) {
  return kolmun::run(argc, argv);
}
