// Shortest lever sequence from a pillar state to the key state, and its text for the result field.
#pragma once

#include "pillar_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace kolmun {

inline constexpr int MAX_PULLS = 15;

struct LeverSequence {
  std::array<std::int32_t, MAX_PULLS> levers{}; // first pull first
  std::int32_t length = 0;
};

enum class SearchOutcome {
  AlreadyKeyState, // the start is the key state: nothing to pull
  Found,           // sequence holds the answer
  NoSequence,      // no sequence of at most MAX_PULLS pulls reaches the key state
};

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::NoSequence;
  LeverSequence sequence;
};

// The answers for every start under one lever table, computed once by a breadth-first search
// backwards from the key state. Every lever is a bijection of the 512 states, so each state has
// exactly one predecessor per lever; visiting levers 1..9 in order with a FIFO queue reproduces
// the tie-break of the reference enumeration (compare by the last pull first).
class ShortestSequences {
public:
  explicit ShortestSequences(const LeverTable& table);

  SearchResult find(PillarState start) const;

private:
  // For each state: the lever of its first pull on the way to the key state (0 = unreachable),
  // the state that pull leads to, and the number of pulls left.
  std::array<std::int8_t, STATE_COUNT> firstLever_{};
  std::array<std::int16_t, STATE_COUNT> successor_{};
  std::array<std::int8_t, STATE_COUNT> distance_{};
};

// The state after each pull of the sequence, first pull first; entries from sequence.length on
// are unused. What the player should see after every step of an answer.
std::array<PillarState, MAX_PULLS>
statesAfterPulls(PillarState start, const LeverSequence& sequence, const LeverTable& table);

// Convenience for a single start; builds the whole answer table (a few microseconds).
SearchResult findShortestSequence(PillarState start, const LeverTable& table);

// "Dies ist bereits der Schlüsselzustand...", the lever numbers each followed by one blank, or
// the text for a start without answer. Windows-1252.
std::string formatSearchResult(const SearchResult& result);

} // namespace kolmun
