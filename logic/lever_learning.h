// Learning an unknown lever table of the usual shape from the pulls that a player watches.
#pragma once

#include "pillar_state.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolmun {

// The tables of the usual shape are those that the lever-settings dialog makes from a choice in
// each list the user operates and then accepts: 12 pairs of movements for levers 2 and 3, two
// ways to share the last two colours between levers 4 and 5, and 72 ways for levers 6 to 9 to move
// each outer pillar twice.
inline constexpr int USUAL_TABLE_COUNT = 1728;

// Derives the tables of the usual shape from the lists' items, their couplings and the table
// rules, in a fixed order. Gives how many it finds; stores no more than fit.
int deriveUsualLeverTables(std::span<LeverTable, USUAL_TABLE_COUNT> tables);

// Ends the program, with a message on the standard error, unless the derivation gave every table
// of the usual shape: with fewer, zeroed tables would become candidates unnoticed. A fault of the
// build, not of any input, and the Windows program has no exceptions to report it with.
void requireEveryUsualTable(int derived);

// The tables of the usual shape, derived on first use. A table's index here is its number in a
// TableSet.
std::span<const LeverTable, USUAL_TABLE_COUNT> usualLeverTables();

// A set of tables of the usual shape, by index. Unlike std::bitset it visits just its members, 64
// tables at a step, which matters when the learning narrows or weighs a few dozen candidates.
class TableSet {
public:
  static TableSet all();

  void insert(int index) { words_[word(index)] |= bit(index); }
  int size() const;

  // Calls visit(index) for each member, in ascending order.
  template <typename Visit> void forEach(Visit visit) const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      for (std::uint64_t rest = words_[w]; rest != 0; rest &= rest - 1) {
        visit(static_cast<int>(w * WORD_BITS) + std::countr_zero(rest));
      }
    }
  }

  friend bool operator==(const TableSet&, const TableSet&) = default;

private:
  static constexpr std::size_t WORD_BITS = 64;
  static std::size_t word(int index) { return static_cast<std::size_t>(index) / WORD_BITS; }
  static std::uint64_t bit(int index) {
    return std::uint64_t{1} << (static_cast<std::size_t>(index) % WORD_BITS);
  }

  std::array<std::uint64_t, (USUAL_TABLE_COUNT + WORD_BITS - 1) / WORD_BITS> words_{};
};

// The candidates under which a pull of the lever takes before to after (gated recolouring and
// all). A lever outside 1..9 or a state outside 0..511 fits none.
TableSet tablesAgreeingWith(const TableSet& candidates, PillarState before, int lever,
                            PillarState after);

// The lever to pull next from the state so that the candidates are told apart in few pulls: the
// one whose outcomes leave the smallest largest group of candidates; ties go to the smaller sum
// of squared group sizes, then to the lower lever. 0 when fewer than two candidates are left.
int suggestLever(PillarState state, const TableSet& candidates);

// One pull as the player saw it: the state before, the lever, the state after.
struct Pull {
  PillarState before = 0;
  int lever = 0;
  PillarState after = 0;
};

// What became of a reading that the player gives a learning session; only Recorded changes it.
enum class ReadingOutcome {
  Recorded,
  // A pull would leave the pillars as they were, which no lever of a usual table does: the same
  // reading given twice (a second tap), or the one pillar that a pull moved read as it was.
  StateUnchanged,
  NoSuchLever,    // outside 1..9, or none awaited
  NoSuchState,    // outside 0..511
  NoSuchPosition, // no recorded state there
};

// The pull whose outcome a learning session waits for.
struct AwaitedPull {
  int lever = 0; // 0 when none: one table or none left, and nothing to correct
  // The pull was made and recorded, then undone: the player now corrects what he read after it.
  bool correction = false;
  // For a correction, the state recorded for the pull before the undo; else the current state.
  PillarState recorded = 0;
};

// One pillar read the wrong way at a recorded state, as a session offers it once no table fits.
struct Misreading {
  int position = 0;          // 0 the start, k the state after pull k
  int bit = 0;               // of the pillar state
  PillarState corrected = 0; // the recorded state with the bit read the other way

  friend bool operator==(const Misreading&, const Misreading&) = default;
};

// A learning session: a start state and the pulls seen since, each from where the last one left
// the pillars. The player decides how many pulls there are, so they are kept in a vector. A new
// session from where the pillars stand is a new LeverLearning from current().
class LeverLearning {
public:
  explicit LeverLearning(PillarState start = 0) : start_(start) {}

  // The player pulled the lever and reads the state after. While undone pulls await their
  // correction, this records the first of them again, with the lever given here.
  ReadingOutcome observe(int lever, PillarState after);
  // The outcome of the awaited pull.
  ReadingOutcome observe(PillarState after) { return observe(awaited().lever, after); }
  // Drops the last pull. It stays pulled in the game, so its outcome is awaited again before any
  // new suggestion. Nothing happens when there is none.
  void undo();

  PillarState current() const { return recorded(pullCount()); }
  int pullCount() const { return static_cast<int>(steps_.size()); }
  // index 0 is the first pull
  Pull pull(int index) const { return steps_[static_cast<std::size_t>(index)].pull; }

  TableSet candidates() const;
  int candidateCount() const { return candidates().size(); }
  // The number (from 1) of the first pull after which no table fits; 0 while some table fits.
  int misfitPull() const;
  // The outcome of the earliest undone pull, else of the lever that suggestLever picks.
  AwaitedPull awaited() const;
  int nextLever() const { return awaited().lever; }
  // The one table left, or nullptr while there are more or none.
  const LeverTable* identifiedTable() const;

  // While no table fits: each single pillar, at a recorded state up to the misfit pull, which
  // read the other way lets some table fit every pull; by position, then bit. Empty while some
  // table fits. Their number grows with the pulls, hence the vector.
  std::vector<Misreading> misreadings() const;
  // Replaces the recorded state at the position (0 the start, k the state after pull k), which
  // ends one pull and starts the next, and narrows the candidates of every pull again.
  ReadingOutcome correctState(int position, PillarState corrected);

  // The session as a short text ("42 6>62 4>366| 5>350": the start, each pull's lever and state
  // after, then the undone pulls in the order they were made), for a front that keeps it across
  // a restart; and the session again from such a text, or nothing for a text that is not one.
  std::string record() const;
  static std::optional<LeverLearning> fromRecord(std::string_view record);

private:
  struct Step {
    Pull pull;
    TableSet candidates; // those that fit every pull up to this one
  };

  PillarState recorded(int position) const {
    return position == 0 ? start_ : steps_[static_cast<std::size_t>(position - 1)].pull.after;
  }
  // The candidates before the pull with this index.
  TableSet candidatesBefore(int pullIndex) const;
  bool someTableFitsWith(int position, PillarState corrected) const;

  PillarState start_;
  std::vector<Step> steps_;
  // Pulls made in the game but no longer recorded, latest first: the next to correct at the back.
  std::vector<Pull> undone_;
};

} // namespace kolmun
