// Learning an unknown lever table of the usual shape from the pulls that a player watches.
#pragma once

#include "pillar_state.h"
#include "table_set.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun {

struct Pull {
  PillarState before = 0;
  int lever = 0;
  PillarState after = 0;
};

// What became of a reading that the player gives a learning; only Recorded changes it.
enum class ReadingOutcome {
  Recorded,
  // A pull would leave the pillars as they were, which no lever of a usual table does: the same
  // reading given twice (a second tap), or the one pillar that a pull moved read as it was.
  StateUnchanged,
  // The player said the pillars look other than an answer's picture of them, then gave the
  // picture itself.
  SameAsPicture,
  NoSuchLever,   // outside 1..9, or none awaited
  NoSuchState,   // outside 0..511
  NoSuchReading, // no reading with that index
};

// The pull whose outcome a learning waits for.
struct AwaitedPull {
  int lever = 0; // 0 when none
  // The pull was made and recorded, then undone: the player now corrects what he read after it.
  bool correction = false;
  // The pull was made following an answer, and the pillars look other than its picture.
  bool differs = false;
  // What the pillars are to show while the outcome is given: for a correction, the state recorded
  // for the pull before the undo; for a pull that differs, the answer's picture; else the current
  // state.
  PillarState recorded = 0;
};

// A change of the readings that lets some table fit every pull, as a learning offers it once none
// does: the reading with that index (0 the start) with the bit read the other way, or, where no
// single bit mends the readings, a pull's reading as another state that the pull can give (bit
// NO_BIT). Once the player
// has taken corrections, an offer is made from the readings as he entered them (dropping those
// corrections) if any such change fits, so that a wrong pick never hides the reading that was
// really wrong; reading -1 then stands for the entered readings themselves.
struct Misreading {
  int reading = 0;
  int bit = 0;
  PillarState corrected = 0;
  bool dropsCorrections = false;

  friend bool operator==(const Misreading&, const Misreading&) = default;
};

// One bit of a reading that an offer changes, compared with the readings as they stand.
struct ReadingChange {
  int reading = 0; // its index
  int bit = 0;
  bool set = false;     // the bit after the change
  bool entered = false; // the change brings back the reading as the player entered it
};

// Where a reading stands among the pulls: the first state, the state after pull n, or the first
// state of a later chain of pulls, seen before pull n.
struct ReadingPlace {
  enum Kind { Start, AfterPull, BeforePull } kind = Start;
  int pull = 0;
};

// A learning: the states the player read and the pulls between them. Readings come in
// chains: one from the start, and one more each time the player went on from a state that no
// recorded pull led to (he followed an answer from there). The player's corrections stand beside
// what he entered, which the learning keeps. The player decides how many pulls there are, so they
// are kept in a vector. A reading is named by its index among them all, 0 the first state.
class LeverLearning {
public:
  explicit LeverLearning(PillarState start = 0);

  // The player pulled the lever and reads the state after. While undone pulls await their
  // correction, this records the first of them again, with the lever given here. A reading that
  // was refused and is given again, the player insisting, is recorded as he gives it: then a
  // reading before it must have been wrong, and the offers say which.
  ReadingOutcome observe(int lever, PillarState after, bool insisted = false);
  // Drops the last pull. It stays pulled in the game, so its outcome is awaited again before any
  // new suggestion. Nothing happens when there is none, or when a chain starts after it.
  void undo();
  // Whether undo() has a pull to take back.
  bool canUndo() const { return readings_.back().lever != 0; }
  // The pillars stand at the state without a recorded pull leading there: a new chain starts
  // there, unless it is the current state. Undone pulls are no longer awaited.
  void continueFrom(PillarState state);
  // The player pulled the lever following an answer, which showed the picture for the outcome;
  // the pillars look otherwise, and the outcome is awaited next.
  void expectOtherThan(int lever, PillarState picture);

  PillarState current() const { return reading(readingCount() - 1); }
  int pullCount() const { return pulls_; }
  // index 0 is the first pull; the readings as they stand, corrections taken
  Pull pull(int index) const;

  TableSet candidates() const { return readings_.back().candidates; }
  int candidateCount() const { return candidates().size(); }
  // The number (from 1) of the first pull after which no table fits; 0 while some table fits.
  int misfitPull() const;
  // The outcome of the earliest undone pull, else of a pull that differed from an answer; lever 0
  // when neither (the next pull is the player's or the planner's choice).
  AwaitedPull awaited() const;
  // The one table left, or nullptr while there are more or none.
  const LeverTable* identifiedTable() const;

  // Every reading in order: one per chain start and one per pull; each as it stands (corrected), as
  // the player entered it, and where it stands among the pulls.
  int readingCount() const { return static_cast<int>(readings_.size()); }
  PillarState reading(int index) const;
  PillarState entered(int index) const { return at(index).entered; }
  ReadingPlace place(int index) const;

  // While no table fits: each single pillar whose reading, the other way, lets some table fit
  // every pull; by reading, then bit. Empty while some table fits. Their number grows with the
  // pulls, hence the vector.
  std::vector<Misreading> misreadings() const;
  // What taking the offer changes, bit by bit, against the readings as they stand.
  std::vector<ReadingChange> changesOf(const Misreading& offer) const;
  // Takes an offer; guessed when it was one of several, so that the table found rests on a guess.
  void take(const Misreading& offer, bool guessed);
  // Replaces the reading with that index, which ends one pull and starts the next, and narrows the
  // candidates of every pull again.
  ReadingOutcome correctState(int index, PillarState corrected);
  // Whether a correction the readings rest on was chosen among several offers.
  bool guessed() const;
  // Every pull matched the picture that the guessed table gave for it: the guess held.
  void confirmGuess();

  // The learning from the reading with that index on, as if the player had begun there: what was
  // read before it no longer counts.
  LeverLearning since(int index) const;
  // The readings of another learning, as they stand, as a further chain of this one: pulls of
  // another game, which tell of the levers only while both games had the same.
  void addChainsOf(const LeverLearning& other);

  // The learning as a short text ("42 6>62 4>366| 5>350": the start, each pull's lever and state
  // after, "@" before the start of a further chain, then the undone pulls in the order they were
  // made; "#3=100" a correction of reading 3, "?" when guessed; "~4>100" a pull that differed
  // from the picture), for a front that keeps it across a restart; and the learning again from
  // such a text, or nothing for a text that is not one as record() writes it.
  std::string record() const;
  static std::optional<LeverLearning> fromRecord(std::string_view record);

private:
  struct Reading {
    PillarState entered = 0;
    int lever = 0; // of the pull that led here; 0 for the start of a chain
    std::optional<PillarState> corrected{};
    bool guessed = false;
    TableSet candidates{}; // those that fit every pull up to here
  };
  struct Expected {
    int lever = 0;
    PillarState picture = 0;
  };

  const Reading& at(int index) const { return readings_[static_cast<std::size_t>(index)]; }
  Reading& at(int index) { return readings_[static_cast<std::size_t>(index)]; }
  TableSet candidatesBefore(int index) const {
    return index == 0 ? TableSet::all() : at(index - 1).candidates;
  }
  // Narrows the candidates again from the reading with that index on.
  void narrowFrom(int index);
  void append(PillarState entered, int lever);
  // The offers that change one bit of the given readings; with `dropsCorrections` (the readings as
  // entered, without the player's corrections), the readings themselves too, when they fit.
  void collectMisreadings(std::span<const PillarState> readings, bool dropsCorrections,
                          std::vector<Misreading>& found) const;
  // The offers that give a pull's reading as another state the pull can give, up to the misfit:
  // for readings that no single pillar mends.
  void collectOtherOutcomes(std::span<const PillarState> readings, std::span<const int> levers,
                            std::span<const TableSet> after, std::size_t misfit,
                            bool dropsCorrections, std::vector<Misreading>& found) const;

  std::vector<Reading> readings_;
  int pulls_ = 0;
  // Pulls made in the game but no longer recorded, latest first: the next to correct at the back.
  std::vector<Pull> undone_;
  std::optional<Expected> expected_;
};

} // namespace kolmun
