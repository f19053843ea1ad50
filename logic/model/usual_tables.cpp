// Deriving the tables of the usual shape from the lever settings' lists, as a user can choose in
// them.
#include "usual_tables.h"

#include "lever_code.h"
#include "lever_code_check.h"
#include "lever_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kolmun {

namespace {

struct ListChoice {
  int lever;
  PillarListKind kind;
};

// The lists that settle levers 1 to 5. The fixed lists hold one item or follow a coupling, and
// recolour 5 is left out because the complement rule sets it from recolour 4 (choosing it as well
// only repeats tables).
constexpr std::array<ListChoice, 3> COUPLED_LISTS{{
    {2, PillarListKind::Movement},
    {3, PillarListKind::Movement},
    {4, PillarListKind::Recolour},
}};

// The lists of levers 6 to 9, which no coupling joins to the others.
constexpr std::array<ListChoice, 4> PAIR_LISTS{{
    {6, PillarListKind::Movement},
    {7, PillarListKind::Movement},
    {8, PillarListKind::Movement},
    {9, PillarListKind::Movement},
}};

// What a user working through the dialog can make of the lists: every item of the first list,
// each followed by every choice in the rest, the couplings of a choice acting on the lists after
// it.
template <typename Made>
void chooseFrom(std::span<const ListChoice> lists, LeverSettingsState& state, Made made) {
  if (lists.empty()) {
    made(state.table);
    return;
  }
  const auto [lever, kind] = lists.front();
  std::string& text = *listText(state, lever, kind);
  for (const PillarListItem& item : pillarListItems(lever, kind)) {
    text = item.text;
    applySelection(state, lever, kind);
    chooseFrom(lists.subspan(1), state, made);
  }
}

bool codeIsAccepted(const LeverTable& table) {
  return checkLeverCode(encodeLeverCode(table)) == LeverCodeCheck::Accepted;
}

// Calls accepted(table) for each table that choices in the lists make of the start table and that
// the dialog's OK and the code check accept.
template <typename Accepted>
void acceptedChoices(const LeverTable& start, std::span<const ListChoice> lists,
                     Accepted accepted) {
  LeverTable edited = start;
  LeverSettingsState state(edited);
  populateLists(state);
  chooseFrom(lists, state, [&](const LeverTable& table) {
    if (validateLeverSettings(table) == LeverSettingsRule::Satisfied && codeIsAccepted(table)) {
      accepted(table);
    }
  });
}

} // namespace

int deriveUsualLeverTables(std::span<LeverTable, USUAL_TABLE_COUNT> tables) {
  LeverTable factory;
  decodeLeverCode(DEFAULT_LEVER_CODE, factory);
  // No coupling joins levers 6 to 9 to the others, so their movements are chosen once, on the
  // factory table, and joined to every accepted choice for levers 1 to 5 (choosing them again for
  // each would make the same movements 24 times over). Room for all 6^4 combinations.
  std::array<std::array<std::int32_t, 4>, 1296> pairMoves{};
  std::size_t pairMovesFound = 0;
  acceptedChoices(factory, PAIR_LISTS, [&](const LeverTable& table) {
    if (pairMovesFound < pairMoves.size()) {
      std::copy_n(table.move.begin() + 6, 4, pairMoves[pairMovesFound++].begin());
    }
  });

  int found = 0;
  acceptedChoices(factory, COUPLED_LISTS, [&](const LeverTable& firstFive) {
    for (std::size_t pair = 0; pair < pairMovesFound; ++pair) {
      LeverTable joined = firstFive;
      std::copy(pairMoves[pair].begin(), pairMoves[pair].end(), joined.move.begin() + 6);
      if (validateLeverSettings(joined) != LeverSettingsRule::Satisfied ||
          !codeIsAccepted(joined)) {
        continue;
      }
      if (found < USUAL_TABLE_COUNT) {
        tables[static_cast<std::size_t>(found)] = joined;
      }
      ++found;
    }
  });
  return found;
}

void requireEveryUsualTable(int derived) {
  if (derived == USUAL_TABLE_COUNT) {
    return;
  }
  // No printf: the Windows program leaves the printf family out for size.
  static_assert(USUAL_TABLE_COUNT == 1728, "the message below names the count");
  std::array<char, 16> count{};
  std::to_chars(count.data(), count.data() + count.size() - 1, derived);
  std::fputs("kolmun: the lever-settings rules gave ", stderr);
  std::fputs(count.data(), stderr);
  std::fputs(" tables of the usual shape; the learning is built for 1728\n", stderr);
  std::abort();
}

std::span<const LeverTable, USUAL_TABLE_COUNT> usualLeverTables() {
  static const auto tables = [] {
    std::array<LeverTable, USUAL_TABLE_COUNT> derived{};
    requireEveryUsualTable(deriveUsualLeverTables(derived));
    return derived;
  }();
  return tables;
}

} // namespace kolmun
