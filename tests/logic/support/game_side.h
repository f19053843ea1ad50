// Test helper: the game's side of a session, a player who pulls what he is told and reads every
// state right.
#pragma once

#include "decoded_table.h"
#include "game.h"
#include "lever_choice.h"
#include "session.h"

#include <optional>
#include <string>

namespace kolmun::testing {

// The table of a player's report and its start, g bo bu gu bu: lever 6 leads to 289, lever 4 then
// to 373, where Nordwest stands up.
inline const std::string GAME_CODE = "9h5w9e380c78280k8w";
inline constexpr PillarState GAME_START = 37;
inline constexpr int NORDWEST_UP = 4;

// Pulls what the panel asks for and reads every state right, until the panel names the levers.
// Once the answer is certain the panel asks for no pull; the player goes on with the pull that
// tells the tables left apart soonest, as one who wants the code too. A player telling apart
// pulls those from the start, as the learning asked before it aimed at the key state.
inline LearningView learnByFollowing(Session& session, LearningView view, PillarState& game,
                                     const LeverTable& hidden, bool tellingApart = false) {
  for (int pulls = 0; view.code.empty() && pulls < 12; ++pulls) {
    const bool asked = view.nextStep == LearningStep::Observe;
    int lever = asked ? view.awaitedLever : 0;
    if ((asked && view.pullFirst && tellingApart) || (!asked && !view.answer.empty())) {
      const std::optional<Game> playing = Game::fromRecord(view.record);
      lever = playing ? suggestLever(playing->learning().current(), playing->candidates()) : 0;
    }
    if (lever == 0) {
      break;
    }
    game = applyLever(game, lever, hidden);
    view = session.observe(lever, game).learning;
  }
  return view;
}

// »Berechnung« at the pillars: the answer as the screen shows it.
inline AnswerView answerAt(Session& session, PillarState start) {
  session.setPillars(start);
  return session.compute().answer;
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
  session.observe(6, pick.state);
  pick.state = applyLever(pick.state, 4, pick.game);
  pick.misfit = session.observe(4, pick.state ^ 4).learning;
  return pick;
}

} // namespace kolmun::testing
