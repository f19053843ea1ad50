// Playing every table of a set at once, splitting it by each pull's outcome.
#include "game_play_out.h"

#include "lever_choice.h"
#include "pull_planner.h"

#include <algorithm>

namespace kolmun::testing {

namespace {

// Plays all tables of a set together, depth first: one pull is chosen for the whole set, which is
// then split by the state each table leads to, and each part plays on with its own choice and one
// pull more. playOut starts the recursion and hands down one result vector, which a branch fills
// only where it ends. The other functions are choices to pass in, where 0 ends a branch.
void playFrom(PillarState state, const TableSet& tables, int pulls, const PullChoice& choose,
              std::vector<int>& taken) {
  // The choice isn't asked at the key state or from MOST_PULLS_PLAYED on, so the recursion ends
  // even if it would go on pulling.
  const int lever =
      state == KEY_STATE || pulls >= MOST_PULLS_PLAYED ? 0 : choose(state, tables, pulls);
  if (lever == 0) {
    tables.forEach([&](int table) {
      taken[static_cast<std::size_t>(table)] = pulls + pullsToKeyState(table, state);
    });
    return;
  }
  const auto usual = usualLeverTables();
  std::vector<PillarState> outcomes;
  tables.forEach([&](int table) {
    const PillarState after = applyLever(state, lever, usual[static_cast<std::size_t>(table)]);
    // Each outcome is kept once; a repeat would play the same part again.
    if (std::find(outcomes.begin(), outcomes.end(), after) == outcomes.end()) {
      outcomes.push_back(after);
    }
  });
  for (const PillarState after : outcomes) {
    playFrom(after, tablesAgreeingWith(tables, state, lever, after), pulls + 1, choose, taken);
  }
}

} // namespace

int learnWholeTableFirst(PillarState state, const TableSet& candidates, int) {
  return suggestLever(state, candidates);
}

int plannedPullOrCertainAnswer(PillarState state, const TableSet& candidates, int pullsMade) {
  return certainWay(state, candidates)
             ? 0
             : planPull(state, candidates, {.pullsMade = pullsMade}).lever;
}

int answerAtOnce(PillarState, const TableSet&, int) {
  return 0;
}

std::vector<int> playOut(PillarState start, const TableSet& tables, const PullChoice& choose,
                         int pullsMade) {
  std::vector<int> taken(USUAL_TABLE_COUNT, -1);
  playFrom(start, tables, pullsMade, choose, taken);
  return taken;
}

} // namespace kolmun::testing
