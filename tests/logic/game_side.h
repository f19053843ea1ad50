// Test helper: the game's side of a session, a player who pulls what he is told and reads every
// state right.
#pragma once

#include "decoded_table.h"
#include "session.h"

namespace kolmun::testing {

// Pulls what the panel asks for and reads every state right, until the panel names the levers.
inline LearningView learnByFollowing(Session& session, LearningView view, PillarState& game,
                                     const LeverTable& hidden) {
  for (int pulls = 0; view.code.empty() && view.next == LearningStep::Observe && pulls < 8;
       ++pulls) {
    game = applyLever(game, view.awaitedLever, hidden);
    view = session.observe(game);
  }
  return view;
}

// Follows an answer: pulls its levers until the pillars look other than a row's picture; gives
// that row's number, 0 when every row matched.
inline int firstDifferingRow(const AnswerView& answer, PillarState& game,
                             const LeverTable& hidden) {
  for (const PullView& row : answer.steps) {
    game = applyLever(game, row.lever, hidden);
    if (game != row.after.state) {
      return row.number;
    }
  }
  return 0;
}

// The report of a wrong pick: the game's table from 200, lever 6, then lever 4 with Nordwest
// (bit 2) read down, so that no table fits and several offers mend it. The game stands at state.
struct WrongPick {
  LeverTable game = tableOf("9h989e9w3o281w787k");
  PillarState state = 200;
  LearningView misfit;
};

inline WrongPick misreadAfterTheSecondPull(Session& session) {
  WrongPick pick;
  session.beginLearning(pick.state);
  pick.state = applyLever(pick.state, 6, pick.game);
  session.observe(pick.state);
  pick.state = applyLever(pick.state, 4, pick.game);
  pick.misfit = session.observe(pick.state ^ 4);
  return pick;
}

} // namespace kolmun::testing
