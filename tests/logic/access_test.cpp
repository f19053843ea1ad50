// What a player wants in the end is the access open. A modelled player at the game does what the
// session says (pull, read, take an offered correction, follow the answer, say when a row looks
// different) and reads every state right but one; whichever offer he takes, each in turn, he must
// reach the key state. Over every usual table, from starts spread over all 512, with the misread
// reading and pillar spread over the run, starting with the learning or with an answer under the
// factory code.
#include "decoded_table.h"
#include "lever_learning.h"
#include "session.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

namespace kolmun {
namespace {

// More than any run needs; a run that gets here is stuck in a loop. Likewise the offers: each pick
// splits the run, so a player led from offer to offer would also multiply the runs.
constexpr int PULL_LIMIT = 40;
constexpr int STEP_LIMIT = 4 * PULL_LIMIT;
constexpr int OFFER_LIMIT = 6;
// Some 8,000 runs each way now; far more means that the picks keep splitting the runs.
constexpr long RUN_LIMIT = 100000;

// The game with its hidden table, and the player: what the front's pillars show, how many states
// he has read, and which reading he gets wrong.
struct Player {
  LeverTable hidden;
  PillarState game = 0;
  PillarState shown = 0;
  int readings = 0;
  int misreadAt = -1;
  int misreadBit = 0;
  int pulls = 0;
  int steps = 0; // every step the player takes in the panel
  int offersTaken = 0;
  int lookedDifferent = 0;

  PillarState read() {
    const bool wrong = readings++ == misreadAt;
    shown = wrong ? game ^ (1 << misreadBit) : game;
    return shown;
  }
  void pull(int lever) {
    game = applyLever(game, lever, hidden);
    ++pulls;
  }
};

struct Tally {
  long runs = 0;
  long opened = 0;
  long withLooksDifferent = 0;
  int worstPulls = 0;
  int mostOffers = 0;
  std::vector<std::string> failures;

  void end(const Player& player, bool open, const std::string& why) {
    ++runs;
    worstPulls = std::max(worstPulls, player.pulls);
    mostOffers = std::max(mostOffers, player.offersTaken);
    withLooksDifferent += player.lookedDifferent > 0 ? 1 : 0;
    if (open) {
      ++opened;
    } else if (failures.size() < 5) {
      failures.push_back(why + " (" + std::to_string(player.pulls) + " pulls, misread reading " +
                         std::to_string(player.misreadAt) + " bit " +
                         std::to_string(player.misreadBit) + ")");
    }
  }
};

void play(Session session, Player player, LearningView view, Tally& tally);

// Follows the answer from the pillars as shown; a row that the game does not show goes on learning.
// An answer that says the pillars are in the key state, with the access closed, has them read
// again, as its note says.
void followAnswer(Session& session, Player& player, Tally& tally) {
  AnswerView answer = session.answer(player.shown);
  if (answer.steps.empty() && player.game != KEY_STATE &&
      answer.note.find(KEY_STATE_CHECK) != std::string::npos) {
    answer = session.answer(player.read());
  }
  for (const PullView& row : answer.steps) {
    player.pull(row.lever);
    if (player.game != row.after.state) {
      ++player.lookedDifferent;
      const LearningView view = session.looksDifferent(row.number);
      player.shown = view.show ? view.show->state : player.shown;
      play(std::move(session), player, view, tally);
      return;
    }
  }
  tally.end(player, player.game == KEY_STATE, "ended short of the key state: " + answer.text);
}

// Learns until the view names the levers, then follows the answer. At an offer the run splits:
// one run for each offer taken.
void play(Session session, Player player, LearningView view, Tally& tally) {
  if (tally.runs > RUN_LIMIT) {
    return;
  }
  while (view.code.empty() || view.next == LearningStep::Observe) {
    if (player.pulls > PULL_LIMIT || ++player.steps > STEP_LIMIT) {
      tally.end(player, false, "no end");
      return;
    }
    switch (view.next) {
    case LearningStep::Observe:
      // A refused reading is read again; the lever was pulled already.
      if (view.pullFirst && !view.refused) {
        player.pull(view.awaitedLever);
      }
      {
        // A refused reading that he reads the same again he insists on: he sees it so.
        const PillarState given = player.shown;
        const PillarState reading = player.read();
        view = view.refused && view.insist && reading == given ? session.insist()
                                                               : session.observe(reading);
      }
      break;
    case LearningStep::Offer:
      if (++player.offersTaken > OFFER_LIMIT) {
        tally.end(player, false, "offer after offer");
        return;
      }
      for (int offer = 0; offer < static_cast<int>(view.offers.size()); ++offer) {
        Session taking = session;
        Player choosing = player;
        const LearningView taken = taking.takeOffer(offer);
        choosing.shown = taken.show ? taken.show->state : choosing.shown;
        play(std::move(taking), choosing, taken, tally);
      }
      return;
    case LearningStep::Undo:
      view = session.undo();
      break;
    case LearningStep::Restart:
      view = session.restartLearning();
      break;
    case LearningStep::Begin:
      view = session.beginLearning(player.read());
      break;
    case LearningStep::Take:
    case LearningStep::None:
      tally.end(player, false, "nothing to do: " + view.instruction);
      return;
    }
  }
  followAnswer(session, player, tally);
}

// Every table natively (some 16,000 runs, seconds); every 17th under the sanitizers.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLMUN_SANITIZED 1
#endif
#endif
#ifdef KOLMUN_SANITIZED
constexpr std::size_t TABLE_STEP = 17;
#else
constexpr std::size_t TABLE_STEP = 1;
#endif

// A start for each table, spread over the 512 states, and the same every run.
PillarState startFor(std::size_t table) {
  return static_cast<PillarState>((table * 2654435761U >> 7) % STATE_COUNT);
}

// Every table, from its start, with one pillar misread at one reading: the reading and pillar
// turn with the table, so that over all tables every reading a run makes and every pillar are
// misread many times. A slice of the tables under the sanitizers, where a run is slower.
TEST(AccessOpens, WhateverReadingIsWrongAndWhicheverOfferIsTaken) {
  constexpr int READINGS_MISREAD = 8;
  Tally learningFirst;
  Tally answerFirst;
  for (std::size_t table = 0; table < USUAL_TABLE_COUNT; table += TABLE_STEP) {
    for (int variant = 0; variant < 2; ++variant) {
      Player player{.hidden = usualLeverTables()[table], .game = startFor(table)};
      player.misreadAt = static_cast<int>((table / 2 + variant) % (READINGS_MISREAD + 1)) - 1;
      player.misreadBit = static_cast<int>((table + 4 * variant) % 9);
      // The player who knows his levers differ learns them first.
      Session learner;
      const LearningView begun = learner.beginLearning(player.read());
      play(std::move(learner), player, begun, learningFirst);
      // The player who does not presses "Berechnung" under the factory code.
      player.readings = 0;
      Session solver;
      player.read();
      followAnswer(solver, player, answerFirst);
    }
  }
  for (const auto& [name, tally] :
       {std::pair("learning first", &learningFirst), std::pair("answer first", &answerFirst)}) {
    std::cout << name << ": " << tally->runs << " runs, " << tally->opened << " opened, "
              << tally->withLooksDifferent << " with \"Sieht anders aus\", worst "
              << tally->worstPulls << " pulls, at most " << tally->mostOffers << " offers taken\n";
    EXPECT_EQ(tally->opened, tally->runs) << name;
    EXPECT_LE(tally->runs, RUN_LIMIT) << name << ": the picks keep splitting the runs";
    for (const std::string& failure : tally->failures) {
      ADD_FAILURE() << name << ": " << failure;
    }
    RecordProperty(std::string(name) + " worst pulls", tally->worstPulls);
  }
}

} // namespace
} // namespace kolmun
