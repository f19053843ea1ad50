// Pillar-list texts of the lever-settings lists, their couplings and the table rules.
#pragma once

#include "pillar_state.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kolmun {

inline constexpr std::int32_t NO_MASK = -1;

enum class PillarListKind { Movement, Recolour };

// One item of a lever-settings list: its text and the mask it names.
struct PillarListItem {
  std::string_view text;
  std::int32_t mask;
};

// The items that the list of that lever and kind offers, in their order; empty for a list that
// does not exist (recolour of levers 6 to 9).
std::span<const PillarListItem> pillarListItems(int lever, PillarListKind kind);

// A fixed list is one that the user cannot operate: only the couplings and the table set it.
bool isFixedList(int lever, PillarListKind kind);

// The mask a list text names in the kind's table, or NO_MASK. Exact, case-sensitive comparison.
std::int32_t parsePillarList(std::string_view text, PillarListKind kind);

// The list text of a mask ("2,3,4"); the empty text for a mask the lists don't hold.
std::string_view formatPillarList(std::int32_t mask);

// What the lever-settings dialog shows and exchanges with its controls. Index 0 is unused.
// The table is edited in place and belongs to the caller.
struct LeverSettingsState {
  explicit LeverSettingsState(LeverTable& editedTable) : table(editedTable) {}

  std::array<std::string, LEVER_COUNT + 1> moveText; // levers 1..9
  std::array<std::string, 6> recolourText;           // levers 1..5
  std::string codeText;
  LeverTable& table;
};

// The text of the list of that lever and kind; nullptr for a list that does not exist.
std::string* listText(LeverSettingsState& state, int lever, PillarListKind kind);
const std::string* listText(const LeverSettingsState& state, int lever, PillarListKind kind);

// Sets the fourteen texts from the table and clears R[6..9]; codeText stays as it is.
void populateLists(LeverSettingsState& state);

// Applies the rule (and couplings) of the list of that lever and kind after the user chose an
// item, then rebuilds codeText from the table.
void applySelection(LeverSettingsState& state, int lever, PillarListKind kind);

// Whether every mask of the table is an item of its lever's list (a lever without a recolour list
// may recolour anything): what a code must decode to for the code check to accept it.
bool fitsPillarLists(const LeverTable& table);

// The four rules that OK of the lever settings checks, in the order it checks them.
enum class LeverSettingsRule {
  Satisfied,                // the table may be confirmed
  EachPillarRecolouredOnce, // levers 1 to 5 recolour each pillar exactly once
  EachPillarMovedTwice,     // levers 6 to 9 move each outer pillar exactly twice
  NoTwoPairLeversAlike,     // no two of levers 6 to 9 move the same pillars
  Levers2And3MoveDifferently,
};

// The first rule the table breaks, or Satisfied.
LeverSettingsRule validateLeverSettings(const LeverTable& table);

// The German message of a broken rule (Windows-1252, '\n' for line breaks); empty for Satisfied.
std::string_view leverSettingsRuleMessage(LeverSettingsRule rule);

} // namespace kolmun
