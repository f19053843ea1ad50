// Whether every table still possible can still open the access within a number of pulls: the
// bound that keeps every game within MOST_PULLS_PER_GAME pulls.
#pragma once

#include "node_memo.h"
#include "pillar_state.h"
#include "table_set.h"

#include <cstddef>

namespace kolmun {

// Exact, by a search over the outcomes with bounds from each table's own distance. It keeps what
// it has found, so that asking about several levers of one decision costs little more than about
// one. The tables' rows must have been required.
class PullBound {
public:
  // No limit on the nodes stored: for measuring, where an exact answer may take seconds.
  static constexpr std::size_t EVERY_NODE = 0;
  // A search that needs more nodes than mostNodes stops there and takes what it could not decide
  // as not within the pulls (EVERY_NODE: no limit).
  explicit PullBound(std::size_t mostNodes = EVERY_NODE) : mostNodes_(mostNodes) {}

  // Whether some way of playing on from the state (each pull chosen after the reading of the one
  // before) opens the access within `pulls` pulls under every table of the set.
  bool canOpenWithin(PillarState state, const TableSet& candidates, int pulls);

  // Whether every outcome of the lever's pull can open the access within `pulls` pulls in all,
  // the pull included.
  bool leverKeepsWithin(PillarState state, const TableSet& candidates, int lever, int pulls);

private:
  bool someLeverCan(PillarState state, const TableSet& candidates, int pulls);

  NodeMemo memo_; // by the node and the pulls left
  std::size_t mostNodes_;
};

// The fewest pulls within which some way of playing opens the access under every table of the
// set: the best worst case. For measuring; the tables' rows must have been required.
int fewestPullsForEvery(PillarState state, const TableSet& candidates);

} // namespace kolmun
