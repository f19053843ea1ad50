// Sets of usual tables, and the index of what each lever does in each of them.
#pragma once

#include "usual_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace kolmun {

// A set of tables of the usual shape, by index. Unlike std::bitset it visits just its members, 64
// tables at a step, which matters when the learning narrows or weighs a few dozen candidates.
class TableSet {
public:
  static TableSet all();

  void insert(int index) { words_[word(index)] |= bit(index); }
  // Keeps the members that the other set has too.
  TableSet& operator&=(const TableSet& other) {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      words_[w] &= other.words_[w];
    }
    return *this;
  }
  int size() const;
  // Cheaper than size() == 0 where only that is asked, as it is in the search for misreadings.
  bool empty() const {
    return std::all_of(words_.begin(), words_.end(), [](std::uint64_t w) { return w == 0; });
  }

  // The least member; -1 for an empty set.
  int first() const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      if (words_[w] != 0) {
        return static_cast<int>(w * WORD_BITS) + std::countr_zero(words_[w]);
      }
    }
    return -1;
  }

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

// No lever of a usual table has more effects (pairs of masks) than this; the planner keeps a
// lever's outcomes in arrays of this size and ends the program on a table with more.
inline constexpr int MOST_LEVER_EFFECTS = 16;

// The usual tables' levers by effect: a pull's outcome depends only on the pulled lever's two
// masks, and each lever has few such pairs (no more than its movement list has items times its
// recolour list), so the learning weighs effects rather than 1,728 tables.
struct LeverEffects {
  // effectOf[table][lever]: which of the lever's effects the table has
  std::array<std::array<std::uint16_t, LEVER_COUNT + 1>, USUAL_TABLE_COUNT> effectOf{};
  std::array<int, LEVER_COUNT + 1> effectCount{};
  // for each lever and effect, a table that has it
  std::array<std::array<std::int16_t, STATE_COUNT>, LEVER_COUNT + 1> tableWithEffect{};
};

// Built on first use.
const LeverEffects& leverEffects();

// The state after a pull of the lever with that effect.
PillarState outcomeOfEffect(PillarState state, int lever, int effect);

} // namespace kolmun
