// What a player wants in the end is the access open, in every game of an evening. A modelled
// player at the game does what the session says (pull, read, take an offered correction, follow
// the answer, say when a row looks different) and reads every state right but one; whichever offer
// he takes, each in turn, he must reach the key state. Over every usual table, from starts spread
// over all 512, with the misread reading and pillar spread over the run, starting with the
// learning or with an answer under the factory code; and as the later game of an evening, after
// an earlier game with another table in the same session that ended in each of the ways a game
// ends, its pillars set one attribute at a time as a player sets them.
#include "code_page.h"
#include "decoded_table.h"
#include "game_side.h"
#include "lever_choice.h"
#include "lever_code.h"
#include "lever_learning.h"
#include "session.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>

namespace kolmun {
namespace {

// Every game opens within this many pulls, however many games came before it in the session: the
// longest answer has 15, and the learning tells the usual tables apart in 5 more. The pulls made
// following an answer up to a row that looked different count as seen, and a misread pillar is
// mended by an offered correction from the pulls seen, not by pulling again.
constexpr int PULL_BOUND = 20;
// More than any run needs; a run that gets here is stuck in a loop. Likewise the offers: each pick
// splits the run, so a player led from offer to offer would also multiply the runs.
constexpr int PULL_LIMIT = 40;
constexpr int STEP_LIMIT = 4 * PULL_LIMIT;
constexpr int OFFER_LIMIT = 6;
// Some 8,000 games each way in one game per session now; far more means that the picks keep
// splitting the runs.
constexpr long RUN_LIMIT = 100000;

// What a path of games came to: games played (one per run, the runs split at each offer), opened,
// how many a player who had read every pillar right was told that no table fits (or offered a
// correction, or refused a reading), and the pulls and offers it took.
struct Tally {
  long runs = 0;
  long opened = 0;
  long left = 0; // games the player left half-way, on purpose
  long toldNothingFits = 0;
  long withLooksDifferent = 0;
  long withOffers = 0;
  long readings = 0;  // the pulls' readings the player gave
  long byPicture = 0; // ... by choosing one of the pictures shown
  int worstPulls = 0;
  int mostOffers = 0;
  std::vector<std::string> failures;

  void fail(const std::string& why) {
    if (failures.size() < 5) {
      failures.push_back(why);
    }
  }
};

// How a game begins: the player learns the levers first (»Beginnen«), or asks for the answer
// under the code in use (»Berechnung«).
enum class Opening { Learning, Answer };

// How the player ends an earlier game of the evening. However he began, he follows what the panel
// asks until it gives an answer; then:
enum class Ending {
  Followed,    // he follows the answer; with ticksRows, ticking each row off
  LeversFound, // he pulls on, telling the tables apart, until the levers are found, not kept
  CodeTaken,   // ... and keeps them with »Code übernehmen«, then follows the answer
  LeftHalfWay, // he follows half of the answer's rows, ticking them off, and goes on elsewhere
};

// One game of an evening: its hidden table and start, the reading the player gets wrong in it (-1
// for none) and how: which pillar's bit he reads the other way, or (WRONG_PICTURE) another of the
// pictures that the panel shows than the one the pillars show; how it opens and ends, and whether
// the player ticks the walkthrough's rows off as he goes.
constexpr int WRONG_PICTURE = -1;
struct Game {
  LeverTable hidden;
  PillarState start = 0;
  int misreadAt = -1;
  int misreadBit = 0;
  Opening opening = Opening::Learning;
  Ending ending = Ending::Followed;
  bool ticksRows = false; // ticks each row off that looked as its picture
  Tally* tally = nullptr;
  // Where the game's figures go instead when the earlier game's pulls (or, for the earlier game,
  // its own) reached the key state during the learning, so that its answer had no row.
  Tally* keyStateTally = nullptr;
};

// The games played one after another in one session; the second waits for the first to end.
struct Evening {
  std::array<Game, 2> games;
  std::size_t count = 1;
};

// The player in one game: what the game's pillars are and what the front's pillars show, how
// many states he has read, and what he did.
struct Player {
  const Evening* evening = nullptr;
  std::size_t index = 0;
  Tally* tally = nullptr;
  PillarState game = 0;
  PillarState shown = 0;
  int readings = 0;
  int pulls = 0;
  int steps = 0; // every step the player takes in the panel
  int offersTaken = 0;
  int lookedDifferent = 0;
  bool toldNothingFits = false;
  // The game has begun in the session (»Beginnen«, or an answer that looked different): until
  // then, the screen may still show the last game, where that has anything to say.
  bool begun = false;
  // The session's calls of the evening so far, to replay a failing case.
  std::string calls;

  void called(const std::string& call, int argument) {
    calls += call + "(" + std::to_string(argument) + ") ";
  }

  const Game& playing() const { return evening->games[index]; }
  bool isLater() const { return index > 0; }
  // Until the misread reading is given, every reading the session holds of this game is right.
  bool readRightSoFar() const { return playing().misreadAt < 0 || readings <= playing().misreadAt; }
  // The pillars as the player reads them. Where the panel shows the pictures of the pull's
  // outcomes, he chooses the one the pillars show, or the wrong one: the next in the panel's order.
  PillarState read(const std::vector<OutcomeView>& pictures = {}) {
    const bool wrong = readings++ == playing().misreadAt;
    const bool wrongPicture = playing().misreadBit == WRONG_PICTURE;
    shown = wrong && !wrongPicture ? game ^ (1 << playing().misreadBit) : game;
    if (wrong && wrongPicture) {
      const auto truth = std::find_if(pictures.begin(), pictures.end(),
                                      [&](const OutcomeView& o) { return o.after.state == game; });
      shown = pictures.size() < 2 ? game ^ 1
              : truth == pictures.end() || truth + 1 == pictures.end()
                  ? pictures.front().after.state
                  : (truth + 1)->after.state;
    }
    return shown;
  }
  void pull(int lever) {
    game = applyLever(game, lever, playing().hidden);
    ++pulls;
  }
  std::string earlierGames() const {
    std::string games;
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
      const Game& before = evening->games[earlier];
      games += ", after table " + encodeLeverCode(before.hidden) + " from " +
               std::to_string(before.start) + " misread at " + std::to_string(before.misreadAt);
    }
    return games;
  }
  std::string describe() const {
    return " (game " + std::to_string(index + 1) + " of " + std::to_string(evening->count) + ", " +
           std::to_string(pulls) + " pulls, misread reading " +
           std::to_string(playing().misreadAt) + " bit " + std::to_string(playing().misreadBit) +
           ", table " + encodeLeverCode(playing().hidden) + ", start " +
           std::to_string(playing().start) + earlierGames() + ")\n  calls: " + calls;
  }
};

void startGame(Session session, const Evening& evening, std::size_t index, std::string calls,
               bool earlierReachedKeyState);
void play(Session session, Player player, LearningView view);

// What every screen holds to: a player who has read every pillar right so far is never told that
// no table fits, offered a correction or refused a reading, nor told that levers other than the
// game's are found; the panel lists no pull of an earlier game; and the answer's note and the
// panel never contradict each other.
LearningView seen(Player& player, const ScreenView& screen) {
  const LearningView& view = screen.learning;
  Tally& tally = *player.tally;
  if (player.readRightSoFar() && !player.toldNothingFits &&
      (view.misfit > 0 || !view.offers.empty() || view.refused)) {
    player.toldNothingFits = true;
    tally.fail("read right, yet told: " + windows1252ToUtf8(view.instruction) + player.describe());
  }
  if (player.begun && player.readRightSoFar() && view.instruction == "Die Hebel sind ermittelt." &&
      view.code != encodeLeverCode(player.playing().hidden)) {
    tally.fail("read right, yet told of other levers found, " + view.code + player.describe());
  }
  if (player.begun && static_cast<int>(view.pulls.size()) > player.pulls) {
    tally.fail("the panel lists " + std::to_string(view.pulls.size()) + " pulls of a game of " +
               std::to_string(player.pulls) + player.describe());
  }
  if (screen.answered && view.instruction.starts_with("Der Weg steht") &&
      screen.answer.note.find(", nicht für die Hebel, die gerade ermittelt werden."_cp1252) !=
          std::string::npos) {
    tally.fail("the panel's way and the answer's code contradict each other" + player.describe());
  }
  return view;
}

// The game ends; once the access is open or left, the evening's next game begins in the same
// session.
void endGame(Session& session, const Player& player, bool open, const std::string& why) {
  Tally& tally = *player.tally;
  ++tally.runs;
  tally.worstPulls = std::max(tally.worstPulls, player.pulls);
  tally.mostOffers = std::max(tally.mostOffers, player.offersTaken);
  tally.withLooksDifferent += player.lookedDifferent > 0 ? 1 : 0;
  tally.withOffers += player.offersTaken > 0 ? 1 : 0;
  tally.toldNothingFits += player.toldNothingFits ? 1 : 0;
  const bool left = why == "left half-way";
  if (!open && !left) {
    tally.fail(why + player.describe());
    return;
  }
  ++(left ? tally.left : tally.opened);
  if (player.index + 1 < player.evening->count) {
    startGame(session, *player.evening, player.index + 1, player.calls + "| ",
              player.tally == player.playing().keyStateTally);
  }
}

// The player pulls on past a certain way, telling the tables left apart, until the levers are
// found; a reading he misreads there is mended as the panel asks.
LearningView pullUntilFound(Session& session, Player& player, LearningView view) {
  while (view.code.empty() && view.misfit == 0 && player.pulls < PULL_LIMIT) {
    const std::optional<kolmun::Game> playing = kolmun::Game::fromRecord(view.record);
    const int lever =
        playing ? suggestLever(playing->learning().current(), playing->candidates()) : 0;
    if (lever == 0) {
      break;
    }
    player.pull(lever);
    player.called("observe", player.read());
    view = seen(player, session.observe(lever, player.shown));
  }
  return view;
}

// Follows the answer on screen; a row that the game does not show goes on learning. An answer
// that says the pillars are in the key state, with the access closed, has them read again, as its
// note says.
void followAnswer(Session& session, Player& player, AnswerView answer) {
  if (answer.steps.empty() && player.game != KEY_STATE &&
      answer.note.find(KEY_STATE_CHECK) != std::string::npos) {
    session.setPillars(player.read());
    answer = session.compute().answer;
    player.called("answer", player.shown);
  }
  const bool leaves = player.playing().ending == Ending::LeftHalfWay && !player.isLater();
  const int rows = static_cast<int>(answer.steps.size());
  for (const PullView& row : answer.steps) {
    if (leaves && row.number > rows / 2) {
      endGame(session, player, false, "left half-way");
      return;
    }
    player.pull(row.lever);
    if (player.game != row.after.state) {
      ++player.lookedDifferent;
      player.called("looksDifferent", row.number);
      player.begun = true;
      const ScreenView screen = session.looksDifferent(row.number);
      const LearningView view = seen(player, screen);
      player.shown = screen.pillars.state;
      play(std::move(session), player, view);
      return;
    }
    if (player.playing().ticksRows || leaves) {
      seen(player, session.tick(row.number, true));
      player.called("tick", row.number);
    }
  }
  endGame(session, player, player.game == KEY_STATE,
          "ended short of the key state: " + windows1252ToUtf8(answer.text));
}

// Learns until the view gives the answer (levers found or the way certain), ends the game as this
// player does, then follows the answer. At an offer the run splits: one run for each offer taken.
void play(Session session, Player player, LearningView view) {
  if (player.tally->runs > RUN_LIMIT) {
    return;
  }
  while (view.answer.empty() || view.nextStep == LearningStep::Observe) {
    if (player.pulls > PULL_LIMIT || ++player.steps > STEP_LIMIT) {
      endGame(session, player, false, "no end");
      return;
    }
    switch (view.nextStep) {
    case LearningStep::Observe:
      // A refused reading is read again; the lever was pulled already.
      if (view.pullFirst && !view.refused) {
        player.pull(view.awaitedLever);
      }
      {
        // A refused reading that he reads the same again he insists on: he sees it so.
        const PillarState given = player.shown;
        const bool rightSoFar = player.readRightSoFar();
        const PillarState reading = player.read(view.outcomes);
        const bool pictured =
            std::any_of(view.outcomes.begin(), view.outcomes.end(),
                        [&](const OutcomeView& o) { return o.after.state == reading; });
        ++player.tally->readings;
        player.tally->byPicture += pictured ? 1 : 0;
        if (rightSoFar && !view.outcomes.empty() &&
            std::none_of(view.outcomes.begin(), view.outcomes.end(),
                         [&](const OutcomeView& o) { return o.after.state == player.game; })) {
          player.tally->fail("the pictures leave out what the pillars show" + player.describe());
        }
        const bool insisting = view.refused && view.insist && reading == given;
        player.called(insisting ? "insist" : "observe", reading);
        view = seen(player, insisting ? session.insist() : session.observe(reading));
        // A picture chosen by mistake shows in the pillars above at once: he takes it back and
        // chooses the one the pillars show.
        if (pictured && reading != player.game && player.playing().misreadBit == WRONG_PICTURE &&
            view.undo && view.misfit == 0) {
          player.called("undo", 0);
          view = seen(player, session.undo());
          player.called("observe", player.game);
          view = seen(player, session.observe(player.game));
        }
      }
      break;
    case LearningStep::Offer:
      if (++player.offersTaken > OFFER_LIMIT) {
        endGame(session, player, false, "offer after offer");
        return;
      }
      for (int offer = 0; offer < static_cast<int>(view.offers.size()); ++offer) {
        Session taking = session;
        Player choosing = player;
        const ScreenView taken = taking.takeOffer(offer);
        choosing.called("takeOffer", offer);
        choosing.shown = taken.pillars.state;
        play(std::move(taking), choosing, seen(choosing, taken));
      }
      return;
    case LearningStep::Undo:
      view = seen(player, session.undo());
      player.called("undo", 0);
      break;
    case LearningStep::Restart:
      view = seen(player, session.restartLearning());
      player.called("restartLearning", 0);
      break;
    case LearningStep::Begin:
      player.begun = true;
      view = seen(player, session.beginLearning(player.read()));
      player.called("beginLearning", player.shown);
      break;
    case LearningStep::Take:
    case LearningStep::None:
      endGame(session, player, false, "nothing to do: " + windows1252ToUtf8(view.instruction));
      return;
    }
  }
  if (!player.isLater() && player.playing().keyStateTally != nullptr && !view.pulls.empty() &&
      view.pulls.back().after.state == KEY_STATE) {
    player.tally = player.playing().keyStateTally;
  }
  const Ending ending = player.isLater() ? Ending::Followed : player.playing().ending;
  if (ending == Ending::LeversFound || ending == Ending::CodeTaken) {
    view = pullUntilFound(session, player, view);
    if (view.misfit > 0 || view.nextStep == LearningStep::Observe) {
      play(std::move(session), player, view);
      return;
    }
  }
  if (ending == Ending::CodeTaken && view.take) {
    seen(player, session.takeLearnedCode());
    player.called("takeLearnedCode", 0);
  }
  followAnswer(session, player, session.screen().answer);
}

// The player sets the pillars as he reads them, one attribute after another as he taps them, from
// what the screen shows.
void setPillarsOneByOne(Session& session, Player& player, PillarState pillars) {
  PillarState shown = session.screen().pillars.state;
  for (int bit = 0; bit < STATE_BITS; ++bit) {
    if (((shown ^ pillars) >> bit & 1) != 0) {
      shown ^= 1 << bit;
      seen(player, session.setPillars(shown));
      player.called("setPillars", shown);
    }
  }
}

// The player sets the pillars as he reads them, then begins as this game does.
void startGame(Session session, const Evening& evening, std::size_t index, std::string calls,
               bool earlierReachedKeyState) {
  const Game& game = evening.games[index];
  Player player{.evening = &evening,
                .index = index,
                .tally = earlierReachedKeyState ? game.keyStateTally : game.tally,
                .game = game.start,
                .calls = std::move(calls)};
  setPillarsOneByOne(session, player, player.read());
  if (game.opening == Opening::Learning) {
    player.begun = true;
    const LearningView begun = seen(player, session.beginLearning());
    player.called("beginLearning", player.shown);
    play(std::move(session), player, begun);
  } else {
    player.called("compute", player.shown);
    const ScreenView asked = session.compute();
    seen(player, asked);
    followAnswer(session, player, asked.answer);
  }
}

// Every table natively (some 16,000 single games and 40,000 evenings, seconds); every 17th under
// the sanitizers.
#ifdef KOLMUN_SANITIZED
constexpr std::size_t TABLE_STEP = 17;
#else
constexpr std::size_t TABLE_STEP = 1;
#endif

// A start for each table, spread over the 512 states, and the same every run.
PillarState startFor(std::size_t table) {
  return static_cast<PillarState>((table * 2654435761U >> 7) % STATE_COUNT);
}

// Another table than this one, spread over the rest.
std::size_t otherTable(std::size_t table, std::size_t kind) {
  const std::size_t offset = 1 + ((table + kind) * 2246822519U >> 5) % (USUAL_TABLE_COUNT - 1);
  return (table + offset) % USUAL_TABLE_COUNT;
}

void expectEveryGameOpened(const std::map<std::string, Tally>& tallies) {
  for (const auto& [name, tally] : tallies) {
    std::cout << name << ": " << tally.runs << " games, " << tally.opened << " opened, "
              << (tally.left > 0 ? std::to_string(tally.left) + " left half-way, " : "")
              << tally.toldNothingFits << " read right and told that nothing fits, "
              << tally.withLooksDifferent << " with \"Sieht anders aus\", " << tally.withOffers
              << " with offers (at most " << tally.mostOffers << " taken), worst "
              << tally.worstPulls << " pulls, " << tally.byPicture << " of " << tally.readings
              << " readings by picture\n";
    EXPECT_EQ(tally.opened + tally.left, tally.runs) << name;
    EXPECT_EQ(tally.toldNothingFits, 0) << name;
    EXPECT_LE(tally.worstPulls, PULL_BOUND) << name;
    EXPECT_LE(tally.runs, RUN_LIMIT) << name << ": the picks keep splitting the runs";
    for (const std::string& failure : tally.failures) {
      ADD_FAILURE() << name << ": " << failure;
    }
    ::testing::Test::RecordProperty(name + ": games", std::to_string(tally.runs));
    ::testing::Test::RecordProperty(name + ": worst pulls", tally.worstPulls);
    ::testing::Test::RecordProperty(name + ": with Sieht anders aus",
                                    std::to_string(tally.withLooksDifferent));
    ::testing::Test::RecordProperty(name + ": with offers", std::to_string(tally.withOffers));
  }
}

// Every table, from its start, with one pillar misread at one reading: the reading and pillar
// turn with the table, so that over all tables every reading a run makes and every pillar are
// misread many times. A slice of the tables under the sanitizers, where a run is slower.
TEST(AccessOpens, WhateverReadingIsWrongAndWhicheverOfferIsTaken) {
  constexpr int READINGS_MISREAD = 8;
  std::map<std::string, Tally> tallies;
  for (std::size_t table = 0; table < USUAL_TABLE_COUNT; table += TABLE_STEP) {
    for (int variant = 0; variant < 2; ++variant) {
      Game game{.hidden = usualLeverTables()[table], .start = startFor(table)};
      game.misreadAt = static_cast<int>((table / 2 + variant) % (READINGS_MISREAD + 1)) - 1;
      game.misreadBit = variant == 1 && table % 3 == 0
                            ? WRONG_PICTURE
                            : static_cast<int>((table + 4 * variant) % 9);
      // The player who knows his levers differ learns them first; the player who does not
      // presses "Berechnung" under the factory code.
      for (const auto& [opening, name] : {std::pair(Opening::Learning, "learning first"),
                                          std::pair(Opening::Answer, "answer first")}) {
        game.opening = opening;
        game.tally = &tallies[name];
        const Evening single{.games = {game}};
        startGame(Session(), single, 0, "", false);
      }
    }
  }
  expectEveryGameOpened(tallies);
}

// How an earlier game of the evening ended, as the player ends it: an answer under the code in
// use followed, the levers learnt and kept or not, a certain way (or the levers) followed to the
// key state, or a way left half-way. A learning whose last pull reaches the key state ends there.
struct EarlierGame {
  const char* name;
  Ending ending;
  bool underItsCode; // the code in use is the earlier game's own, which answers it
};
constexpr std::array<EarlierGame, 5> EARLIER_GAMES{{
    {"an answer under the code in use", Ending::Followed, true},
    {"levers learnt, not taken", Ending::LeversFound, false},
    {"levers learnt and taken", Ending::CodeTaken, false},
    {"a way followed to the key state", Ending::Followed, false},
    {"a way left half-way", Ending::LeftHalfWay, false},
}};

// Every table as the later game of an evening, after an earlier game with another table in the
// same session, each of the kinds above; the later game's player sets its pillars one attribute
// at a time and opens it with »Berechnung« under whatever the earlier one left, and for one kind
// in turn also with »Beginnen«. The evening's one misread reading falls in the later game, or for
// some evenings in the earlier one, so that the later game's player reads right throughout. The
// later game's player ticks the rows off for half the tables, eight in turn; the earlier game's
// ticks them off where he follows a way to the key state, so that what it rests on held.
TEST(AccessOpens, InEveryGameOfAnEveningWhateverCameBefore) {
  constexpr int READINGS_MISREAD = 8;
  constexpr int EARLIER_MISREAD = 4;
  std::map<std::string, Tally> tallies;
  for (std::size_t table = 0; table < USUAL_TABLE_COUNT; table += TABLE_STEP) {
    for (std::size_t kind = 0; kind < EARLIER_GAMES.size(); ++kind) {
      const EarlierGame& earlier = EARLIER_GAMES[kind];
      const std::size_t other = otherTable(table, kind);
      Evening evening{.games = {}, .count = 2};
      Game& first = evening.games[0];
      Game& later = evening.games[1];
      first = {.hidden = usualLeverTables()[other],
               .start = startFor(other + 1),
               .opening =
                   earlier.underItsCode || table % 2 == 0 ? Opening::Answer : Opening::Learning,
               .ending = earlier.ending,
               .ticksRows = !earlier.underItsCode,
               .tally = &tallies[std::string("earlier game, ") + earlier.name],
               .keyStateTally = &tallies["earlier game, the key state reached while learning"]};
      later = {.hidden = usualLeverTables()[table],
               .start = startFor(table),
               .ticksRows = table / 8 % 2 == 1};
      const int misread =
          static_cast<int>((table / 2 + kind) % (READINGS_MISREAD + 1 + EARLIER_MISREAD));
      if (misread <= READINGS_MISREAD) {
        later.misreadAt = misread - 1;
        later.misreadBit = table % 5 == 0 ? WRONG_PICTURE : static_cast<int>((table + kind) % 9);
      } else {
        first.misreadAt = misread - READINGS_MISREAD - 1;
        first.misreadBit = static_cast<int>((table + kind) % 9);
      }
      const Session session =
          earlier.underItsCode ? Session(encodeLeverCode(first.hidden)) : Session();
      for (const Opening opening : {Opening::Answer, Opening::Learning}) {
        if (opening == Opening::Learning && table % EARLIER_GAMES.size() != kind) {
          continue;
        }
        later.opening = opening;
        const std::string path =
            opening == Opening::Answer ? "Berechnung after " : "Beginnen after ";
        later.tally = &tallies[path + earlier.name];
        later.keyStateTally = &tallies[path + "the key state reached while learning"];
        startGame(session, evening, 0, "", false);
      }
    }
  }
  expectEveryGameOpened(tallies);
}

} // namespace
} // namespace kolmun
