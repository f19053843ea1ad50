// Shortest lever sequences to the key state by one breadth-first search backwards over all states.
#include "search.h"

#include "code_page.h"

namespace kolmun {

namespace {

using StateMap = std::array<std::int16_t, STATE_COUNT>;

// Keeps the maps bijections even for a table whose entries stray outside their masks (a
// lever-settings list without a choice), so no index can leave the 512 states.
LeverTable withinMasks(const LeverTable& table) {
  LeverTable masked = table;
  for (std::size_t lever = 1; lever <= LEVER_COUNT; ++lever) {
    masked.move[lever] &= POSITION_BITS;
    masked.recolour[lever] &= COLOUR_BITS;
  }
  return masked;
}

// Every lever permutes the 512 states, so its inverse is a plain table: the one state from
// which a pull of that lever leads to the given state.
void buildInverse(const LeverTable& table, int lever, StateMap& inverse) {
  for (PillarState state = 0; state < STATE_COUNT; ++state) {
    const PillarState next = applyLever(state, lever, table);
    inverse[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(state);
  }
}

} // namespace

ShortestSequences::ShortestSequences(const LeverTable& table) {
  const LeverTable masked = withinMasks(table);
  std::array<StateMap, LEVER_COUNT + 1> inverse{};
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    buildInverse(masked, lever, inverse[static_cast<std::size_t>(lever)]);
  }

  // Walking back from the key state, the first label a state receives is its first pull and the
  // state it was reached from is what that pull leads to. The queue keeps each layer ordered by
  // the answers' last pull, then the one before, so the first label is the tie-break winner.
  std::array<std::int16_t, STATE_COUNT> queue{};
  std::size_t head = 0;
  std::size_t tail = 0;
  queue[tail++] = KEY_STATE;
  while (head < tail) {
    const PillarState reached = queue[head++];
    const std::int8_t pullsLeft = distance_[static_cast<std::size_t>(reached)];
    if (pullsLeft == MAX_PULLS) {
      continue; // longer answers are not offered
    }
    for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
      const std::int16_t before =
          inverse[static_cast<std::size_t>(lever)][static_cast<std::size_t>(reached)];
      const auto index = static_cast<std::size_t>(before);
      if (before == KEY_STATE || firstLever_[index] != 0) {
        continue;
      }
      firstLever_[index] = static_cast<std::int8_t>(lever);
      successor_[index] = static_cast<std::int16_t>(reached);
      distance_[index] = static_cast<std::int8_t>(pullsLeft + 1);
      queue[tail++] = before;
    }
  }
}

SearchResult ShortestSequences::find(PillarState start) const {
  SearchResult result;
  if (start == KEY_STATE) {
    result.outcome = SearchOutcome::AlreadyKeyState;
    return result;
  }
  if (start < 0 || start >= STATE_COUNT || firstLever_[static_cast<std::size_t>(start)] == 0) {
    result.outcome = SearchOutcome::NoSequence;
    return result;
  }
  result.outcome = SearchOutcome::Found;
  for (PillarState state = start; state != KEY_STATE;
       state = successor_[static_cast<std::size_t>(state)]) {
    result.sequence.levers[static_cast<std::size_t>(result.sequence.length++)] =
        firstLever_[static_cast<std::size_t>(state)];
  }
  return result;
}

std::array<PillarState, MAX_PULLS>
statesAfterPulls(PillarState start, const LeverSequence& sequence, const LeverTable& table) {
  // The answers were found under the table within its masks; the states follow the same table.
  const LeverTable masked = withinMasks(table);
  std::array<PillarState, MAX_PULLS> states{};
  PillarState state = start;
  for (std::int32_t pull = 0; pull < sequence.length && pull < MAX_PULLS; ++pull) {
    const auto index = static_cast<std::size_t>(pull);
    state = applyLever(state, sequence.levers[index], masked);
    states[index] = state;
  }
  return states;
}

SearchResult findShortestSequence(PillarState start, const LeverTable& table) {
  return ShortestSequences(table).find(start);
}

std::string formatSearchResult(const SearchResult& result) {
  switch (result.outcome) {
  case SearchOutcome::AlreadyKeyState:
    return std::string("Dies ist bereits der Schlüsselzustand..."_cp1252);
  case SearchOutcome::NoSequence:
    return std::string("Keine Hebelfolge mit höchstens 15 Zügen möglich."_cp1252);
  case SearchOutcome::Found:
    break;
  }
  std::string text;
  for (std::int32_t pull = 0; pull < result.sequence.length; ++pull) {
    text += std::to_string(result.sequence.levers[static_cast<std::size_t>(pull)]);
    text += ' ';
  }
  return text;
}

} // namespace kolmun
