// One game at one access: what the player read there, what earlier games' pulls still tell, the
// levers or the way it found, and how it ended.
#pragma once

#include "lever_learning.h"
#include "pillar_state.h"
#include "solver.h"
#include "table_set.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun {

// How a game ended. Levers found and the key state read come with the readings and go again when a
// reading is taken back; the others are the player's acts.
enum class GameEnd {
  None,
  LeversFound,     // this game's own readings tell the table, on no guess
  CodeTaken,       // the levers found became the code in use
  WayFollowed,     // the rows of its answer were followed to the key state
  KeyStateReached, // a reading was the key state
  Left,            // some rows of its answer were followed, then an answer was asked anew
  Restarted,       // "Neu ab hier": the pulls are forgotten, the next game waits for "Beginnen"
};

// One state that the pull awaited can leave the pillars in, and how many of the tables still
// possible give it.
struct PossibleOutcome {
  PillarState after = 0;
  int tables = 0;
};

// What an answer of the game rests on beyond this game's readings as the player gave them.
enum class Caveat {
  None,
  Guess,        // a correction chosen among several offers
  EarlierGames, // pulls of earlier games, whose levers may have been others
};

// A game lives from its beginning ("Beginnen", or an answer followed that looked different at
// some row) to one of its endings. What an ended game hands the next is its pulls, as evidence of
// the levers while the next game's readings agree with them; once they do not, the next game's
// readings alone go on. Nothing that needs that evidence is called certain, and the code of levers
// found with it is offered to keep only once this game's own readings confirm them.
class Game {
public:
  // "Beginnen" at the pillars as read: nothing from earlier games.
  explicit Game(PillarState start);
  // The game that an answer followed from the start begins: with the pulls that the game before
  // it hands on, if any.
  static Game after(const Game* before, PillarState start);
  // "Neu ab hier": no pulls, waiting for "Beginnen".
  static Game restarted();
  // A game kept by a front across a restart, as record() wrote it; nothing for a text that is
  // not one.
  static std::optional<Game> fromRecord(std::string_view record);

  // ---- The player's acts ---------------------------------------------------------------------
  // The player pulled the lever (0: the one awaited) and gives what the pillars show; insisted:
  // he gives a refused reading again, sure of it.
  ReadingOutcome observe(int lever, PillarState after, bool insisted = false);
  // Records the reading refused last, as given. Nothing for another state or none refused.
  ReadingOutcome insist(PillarState after);
  void undo();
  // Takes the offered correction with this index, if there is one.
  void takeOffer(int offer);
  // The pulls of an answer from the game's last reading (or its start) up to the row (from 1)
  // whose picture the pillars do not show: those before it are seen, the row's outcome awaited.
  void followUntilDifferent(std::span<const int> levers, std::span<const PillarState> pictures,
                            int row);
  // The levers found became the code in use.
  void takeCode();
  // The player ticked off that many of the rows of the game's answer as pictured: all of them,
  // the last in the key state, and what the answer rests on held (a guess, the levers found with
  // earlier games' pulls, which may then be kept), and the game ended.
  void rowsTicked(int ticked, int rows);
  // The pillars stand in the key state: a guess that the game rests on held.
  void keyStateShown();
  // The player asked for an answer anew after ticking off rows of the game's answer: he went on
  // elsewhere, and the game ended.
  void answerAskedAnew(int ticked);

  // ---- Where it stands -----------------------------------------------------------------------
  GameEnd ending() const;
  // Whether an answer from the start that looks different at some row belongs to this game: it
  // goes on where its readings left the pillars and has not ended.
  bool continuesAt(PillarState start) const;
  // Whether the game has anything to say of pillars set to the state: a pull awaited, a misfit, a
  // start awaited, levers found, or the state where its readings left the pillars. Pillars it has
  // nothing to say of belong to the next game: a way certain from its last reading, or one
  // followed to the key state, was this access's.
  bool standsAt(PillarState pillars) const;
  // The learning's own readings, this game's only.
  const LeverLearning& learning() const { return learning_; }
  // The pull whose outcome the game waits for; lever 0 when none.
  AwaitedPull awaited() const;
  // The states the pull awaited can give under the tables that this game's own readings leave,
  // the likeliest first (ties in the order of the states); for a pull that looked other than an
  // answer's picture, without that picture. A player who read every pillar of this game right
  // finds what the pillars show among them. None while no pull is awaited or no table fits.
  std::vector<PossibleOutcome> possibleOutcomes() const;
  // The tables still possible: those of this game's readings, narrowed by the earlier games' pulls
  // while they agree.
  TableSet candidates() const;
  // The one table left, or nullptr.
  const LeverTable* identifiedTable() const;
  // The levers found may be kept as the code: this game's own readings tell them, or the rows of
  // their answer were followed to the key state.
  bool codeOffered() const;
  // The way from the last reading that every table still possible shares, while more than one is.
  const std::optional<Walkthrough>& certainWay() const { return plan().way; }
  // The game's answer from the pillars at the state: under the levers found, from its last
  // reading the way certain, and while it awaits a reading a way that every table still possible
  // shares from there; nothing else.
  std::optional<Walkthrough> answerFrom(PillarState state) const;
  // Whether an answer of the game from the state is shown without being asked: levers found or a
  // way certain, and no pull awaited.
  bool answersUnasked() const;
  // What the game's answer from the state rests on.
  Caveat caveatAt(PillarState state) const;

  // What the panel says of the last reading given, and the one refused last (for insist()).
  ReadingOutcome lastReading() const { return lastReading_; }
  const std::optional<PillarState>& refusedReading() const { return refusedReading_; }

  // The game as a short text: the learning's record, then " & " and the earlier games' pulls as a
  // learning's record, if the game holds any. Empty once the code is taken: nothing to resume.
  std::string record() const;

private:
  // The planner's choice for the last reading and the tables it was made for: it takes
  // milliseconds, and every view asks for it several times.
  struct Plan {
    PillarState state = 0;
    TableSet candidates{};
    int lever = 0;
    std::optional<Walkthrough> way{};
  };

  Game(LeverLearning learning, std::optional<LeverLearning> earlier);

  const Plan& plan() const;
  // After the readings changed: an earlier game whose pulls no longer agree is dropped, and the
  // player's acts that ended the game are undone with them.
  void readingsChanged();
  // Readings that no single correction mends would leave the player only "Neu ab hier", which
  // forgets the pulls of the answer just followed too. When those fit a table on their own, the
  // readings before them are the ones at fault (a guess that did not hold): the learning goes on
  // from where the answer began.
  void keepTheAnswersReadingsAlone();
  // The pulls that this game hands the next: its own, and the earlier games' while they agree.
  std::optional<LeverLearning> evidence() const;
  bool restsOnEarlierGames() const;
  const Solver& solverOf(const LeverTable& table) const;

  LeverLearning learning_;
  std::optional<LeverLearning> earlier_;
  // The reading where the answer followed last began; 0 while none was followed in this game.
  int answerStart_ = 0;
  ReadingOutcome lastReading_ = ReadingOutcome::Recorded;
  std::optional<PillarState> refusedReading_{};
  bool restarted_ = false;
  bool codeTaken_ = false;
  bool followed_ = false;
  bool left_ = false;
  // The rows of the answer of levers found with an earlier game's pulls held to the key state.
  bool confirmed_ = false;
  mutable std::optional<Plan> plan_;
  mutable std::optional<Solver> solver_;
};

} // namespace kolmun
