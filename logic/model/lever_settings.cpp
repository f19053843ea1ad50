// Pillar-list texts of the lever-settings lists, their couplings and the table rules.
#include "lever_settings.h"

#include "code_page.h"
#include "lever_code.h"

#include <algorithm>
#include <bit>
#include <span>

namespace kolmun {

namespace {

using ListEntry = PillarListItem;

constexpr PillarAttribute attributeOf(PillarListKind kind) {
  return kind == PillarListKind::Movement ? PillarAttribute::Position : PillarAttribute::Colour;
}

// The mask that a list text names: each digit a pillar, whose bit the pillar table gives. NO_MASK
// for a text that is not the digits of pillars with such a bit, ascending, separated by commas.
constexpr std::int32_t maskOfListText(std::string_view text, PillarListKind kind) {
  // In "2,3,5" the even indices 0, 2 and 4 hold the digits and the odd ones the commas. An empty
  // text skips the loop and gives 0, the valid mask that names no pillar.
  std::int32_t mask = 0;
  int previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i % 2 == 1) {
      // A comma needs a digit after it, so "2," is refused at index 1.
      if (text[i] != ',' || i + 1 == text.size()) {
        return NO_MASK;
      }
      continue;
    }
    const int pillar = text[i] - '0';
    // previous starts at 0, so '0' and characters below it fail this test, and "3,2" or "2,2"
    // fails at its second digit.
    const int bit =
        pillar > previous && pillar <= PILLAR_COUNT ? choiceBit(pillar, attributeOf(kind)) : NO_BIT;
    if (bit == NO_BIT) {
      return NO_MASK;
    }
    mask |= std::int32_t{1} << bit;
    previous = pillar;
  }
  return mask;
}

constexpr ListEntry movement(std::string_view text) {
  return {text, maskOfListText(text, PillarListKind::Movement)};
}

constexpr ListEntry recolour(std::string_view text) {
  return {text, maskOfListText(text, PillarListKind::Recolour)};
}

// Ordered so that every list's items are one run of a parse table.
constexpr std::array<ListEntry, 15> MOVEMENT_LISTS{{
    movement("2,3,4,5"),
    movement("2,3,4"),
    movement("2,3,5"),
    movement("2,4,5"),
    movement("3,4,5"),
    movement("2,3"),
    movement("2,4"),
    movement("2,5"),
    movement("3,4"),
    movement("3,5"),
    movement("4,5"),
    movement("2"),
    movement("3"),
    movement("4"),
    movement("5"),
}};

// The empty text comes first, outside the runs that the lists offer; it is here so that mask 0 can
// be parsed and formatted.
constexpr std::array<ListEntry, 6> RECOLOUR_LISTS{{
    recolour(""),
    recolour("1"),
    recolour("2"),
    recolour("3"),
    recolour("4"),
    recolour("5"),
}};

constexpr bool everyTextNamesAMask(std::span<const ListEntry> entries) {
  return std::none_of(entries.begin(), entries.end(),
                      [](const ListEntry& entry) { return entry.mask == NO_MASK; });
}
// A mistyped entry stops the build here instead of becoming a list item with NO_MASK.
static_assert(everyTextNamesAMask(MOVEMENT_LISTS) && everyTextNamesAMask(RECOLOUR_LISTS));
static_assert(MOVEMENT_LISTS[0].mask == POSITION_BITS, "lever 1 moves every outer pillar");

// The offsets and counts rest on the order of the two arrays: movement 0 has four pillars, 1 to 4
// have three, 5 to 10 two and 11 to 14 one. Adding or moving an entry there means adjusting these
// runs too.
constexpr auto MOVEMENT_ALL = std::span(MOVEMENT_LISTS).subspan(0, 1);
constexpr auto MOVEMENT_THREE = std::span(MOVEMENT_LISTS).subspan(1, 4);
constexpr auto MOVEMENT_TWO = std::span(MOVEMENT_LISTS).subspan(5, 6);
constexpr auto MOVEMENT_ONE = std::span(MOVEMENT_LISTS).subspan(11, 4);
constexpr auto RECOLOUR_CENTRE = std::span(RECOLOUR_LISTS).subspan(1, 1);
constexpr auto RECOLOUR_OUTER = std::span(RECOLOUR_LISTS).subspan(2, 4);

// Plain std::find_if: the web build's standard library lacks the ranges algorithms.
std::int32_t lookUpMask(std::span<const ListEntry> entries, std::string_view text) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [text](const ListEntry& entry) { return entry.text == text; });
  return found == entries.end() ? NO_MASK : found->mask;
}

// A three-pillar movement leaves one outer pillar standing; the recolour text names that pillar.
// Other movement texts leave the recolour text as it is.
void setUnmovedPillar(std::string& recolourText, std::string_view moveText) {
  const std::int32_t moved = parsePillarList(moveText, PillarListKind::Movement);
  // "2,3,5" leaves just pillar 4's position bit. "2,3" leaves two bits and "2,3,4,5" none, so both
  // return below with the recolour text untouched.
  const std::int32_t standing = POSITION_BITS & ~moved;
  if (moved == NO_MASK || std::popcount(static_cast<std::uint32_t>(standing)) != 1) {
    return;
  }
  // The standing mask is a position bit, which can't serve as a recolour mask. Its bit number
  // leads back to the pillar, and the pillar to its colour bit.
  const int pillar = PILLAR_CHOICES[static_cast<std::size_t>(
                                        std::countr_zero(static_cast<std::uint32_t>(standing)))]
                         .pillar;
  recolourText = formatPillarList(std::int32_t{1} << choiceBit(pillar, PillarAttribute::Colour));
}

void readMovement(LeverSettingsState& state, int lever) {
  state.table.move[lever] = parsePillarList(state.moveText[lever], PillarListKind::Movement);
}

void readRecolour(LeverSettingsState& state, int lever) {
  state.table.recolour[lever] =
      parsePillarList(state.recolourText[lever], PillarListKind::Recolour);
}

// Lever 4 follows lever 2's movement; lever 2 recolours the pillar it leaves standing.
void applyMovement2(LeverSettingsState& state) {
  readMovement(state, 2);
  // Both texts are settled before the masks are read from them: "2,3,5" gives lever 4 the same
  // movement and lever 2 the recolour text "4". The recolours of levers 4 and 5 stay as they are,
  // so a clash with them is left for validateLeverSettings to find.
  state.moveText[4] = state.moveText[2];
  setUnmovedPillar(state.recolourText[2], state.moveText[2]);
  readMovement(state, 4);
  readRecolour(state, 2);
}

// Lever 3 recolours the pillar it leaves standing, and lever 5 moves exactly that pillar.
void applyMovement3(LeverSettingsState& state) {
  readMovement(state, 3);
  // Must run before the copy to lever 5, which takes over the pillar named here. With "2,4,5" the
  // text becomes "3", read below as a colour bit for lever 3 and as a position bit for lever 5.
  setUnmovedPillar(state.recolourText[3], state.moveText[3]);
  state.moveText[5] = state.recolourText[3];
  readRecolour(state, 3);
  readMovement(state, 5);
}

// Levers 4 and 5 share out the outer pillars that levers 1 to 3 leave uncoloured: the other lever
// of the pair takes the lowest one still missing.
void applyComplement(LeverSettingsState& state, int chosen, int other) {
  auto& recolour = state.table.recolour;
  readRecolour(state, chosen);
  // If levers 1 to 3 recolour 1, 3 and 5 and the chosen lever takes 2, then 4 is missing and goes
  // to the other. If the chosen lever repeats 3, both 2 and 4 are missing: the other takes 2, and
  // the repeat remains for validateLeverSettings to refuse.
  const std::int32_t missing =
      (recolour[1] | recolour[2] | recolour[3] | recolour[chosen]) ^ COLOUR_BITS;
  // Pillar 1 is skipped, as it is offered to lever 1 alone. With no outer pillar missing, the
  // other lever keeps its mask.
  for (int pillar = 2; pillar <= PILLAR_COUNT; ++pillar) {
    const std::int32_t colour = std::int32_t{1} << choiceBit(pillar, PillarAttribute::Colour);
    if ((missing & colour) != 0) {
      recolour[other] = colour;
      break;
    }
  }
  state.recolourText[other] = formatPillarList(recolour[other]);
}

bool anyTwoEqual(std::span<const std::int32_t> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      if (values[i] == values[j]) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

// Whole texts must match exactly, so "3,2" gives NO_MASK. The kind decides between equal texts:
// "2" is a position bit or a colour bit, and "" is 0 as a recolour but NO_MASK as a movement.
std::int32_t parsePillarList(std::string_view text, PillarListKind kind) {
  return kind == PillarListKind::Movement ? lookUpMask(MOVEMENT_LISTS, text)
                                          : lookUpMask(RECOLOUR_LISTS, text);
}

// A pillar's movement and recolour bits differ, so the two kinds' items format every mask once.
std::string_view formatPillarList(std::int32_t mask) {
  for (const std::span<const ListEntry> entries :
       {std::span<const ListEntry>(MOVEMENT_LISTS), std::span<const ListEntry>(RECOLOUR_LISTS)}) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [mask](const ListEntry& entry) { return entry.mask == mask; });
    if (found != entries.end()) {
      return found->text;
    }
  }
  // An unlisted mask gives the same empty text as mask 0, so the text alone doesn't tell them
  // apart.
  return {};
}

// The spans point into the constant arrays and stay valid throughout the run. An empty one means
// that the lever has no such list, which fitsPillarLists relies on.
std::span<const PillarListItem> pillarListItems(int lever, PillarListKind kind) {
  if (kind == PillarListKind::Recolour) {
    if (lever == 1) {
      return RECOLOUR_CENTRE;
    }
    return lever >= 2 && lever <= 5 ? RECOLOUR_OUTER : std::span<const PillarListItem>{};
  }
  switch (lever) {
  case 1:
    return MOVEMENT_ALL;
  case 2:
  case 3:
  case 4:
    return MOVEMENT_THREE;
  case 5:
    return MOVEMENT_ONE;
  case 6:
  case 7:
  case 8:
  case 9:
    return MOVEMENT_TWO;
  default:
    return {};
  }
}

// True where the player has nothing to choose: lever 1's lists hold one item each, and
// applyMovement2 and applyMovement3 fill the others.
bool isFixedList(int lever, PillarListKind kind) {
  if (kind == PillarListKind::Movement) {
    return lever == 1 || lever == 4 || lever == 5;
  }
  return lever >= 1 && lever <= 3;
}

void populateLists(LeverSettingsState& state) {
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    state.moveText[lever] = formatPillarList(state.table.move[lever]);
  }
  for (int lever = 1; lever <= 5; ++lever) {
    state.recolourText[lever] = formatPillarList(state.table.recolour[lever]);
  }
  // These levers have no recolour list, so bits that a table carries there are dropped from the
  // table itself. codeText is not rewritten here.
  for (int lever = 6; lever <= LEVER_COUNT; ++lever) {
    state.table.recolour[lever] = 0;
  }
}

std::string* listText(LeverSettingsState& state, int lever, PillarListKind kind) {
  const std::span<std::string> texts = kind == PillarListKind::Movement
                                           ? std::span<std::string>(state.moveText)
                                           : state.recolourText;
  // Index 0 exists in the arrays but belongs to no lever, so it is refused like an index past the
  // end.
  if (lever < 1 || static_cast<std::size_t>(lever) >= texts.size()) {
    return nullptr;
  }
  return &texts[static_cast<std::size_t>(lever)];
}

const std::string* listText(const LeverSettingsState& state, int lever, PillarListKind kind) {
  // Casting const away is sound because the other overload just picks an address and writes
  // nothing.
  return listText(const_cast<LeverSettingsState&>(state), lever, kind);
}

// Expects the newly chosen text to be in the state already. It carries the choice to the coupled
// levers and the table, without checking the table rules.
void applySelection(LeverSettingsState& state, int lever, PillarListKind kind) {
  if (listText(state, lever, kind) == nullptr) {
    return; // no such list
  }
  if (kind == PillarListKind::Movement) {
    if (lever == 2) {
      applyMovement2(state);
    } else if (lever == 3) {
      applyMovement3(state);
    } else {
      readMovement(state, lever);
    }
  } else if (lever == 4) {
    applyComplement(state, 4, 5);
  } else if (lever == 5) {
    applyComplement(state, 5, 4);
  } else {
    readRecolour(state, lever);
  }
  // Comes last, so that the code also covers the levers that a coupling has just changed.
  state.codeText = encodeLeverCode(state.table);
}

bool fitsPillarLists(const LeverTable& table) {
  const auto listHolds = [](int lever, PillarListKind kind, std::int32_t mask) {
    const auto items = pillarListItems(lever, kind);
    // No list means no restriction, so the recolour entries of levers 6 to 9 pass with whatever
    // value they have.
    return items.empty() ||
           std::any_of(items.begin(), items.end(),
                       [mask](const PillarListItem& item) { return item.mask == mask; });
  };
  for (int lever = 1; lever <= LEVER_COUNT; ++lever) {
    const auto index = static_cast<std::size_t>(lever);
    if (!listHolds(lever, PillarListKind::Movement, table.move[index]) ||
        !listHolds(lever, PillarListKind::Recolour, table.recolour[index])) {
      return false;
    }
  }
  return true;
}

// The first broken rule decides the result, and so the message shown.
LeverSettingsRule validateLeverSettings(const LeverTable& table) {
  const auto& move = table.move;
  const auto recolourOfFirstFive = std::span(table.recolour).subspan(1, 5);
  const auto moveOfLastFour = std::span(move).subspan(6, 4);
  if (anyTwoEqual(recolourOfFirstFive)) {
    return LeverSettingsRule::EachPillarRecolouredOnce;
  }
  // The XOR is zero when each pillar occurs an even number of times, as with "2,3", "4,5", "2,4",
  // "3,5". It also passes "2,3", "2,3", "2,4", "2,4", where pillar 2 occurs four times. For
  // two-pillar movements such cases always contain equal levers, so the next test refuses them;
  // the two tests together ensure exactly twice.
  if ((move[6] ^ move[7] ^ move[8] ^ move[9]) != 0) {
    return LeverSettingsRule::EachPillarMovedTwice;
  }
  if (anyTwoEqual(moveOfLastFour)) {
    return LeverSettingsRule::NoTwoPairLeversAlike;
  }
  if (move[2] == move[3]) {
    return LeverSettingsRule::Levers2And3MoveDifferently;
  }
  return LeverSettingsRule::Satisfied;
}

std::string_view leverSettingsRuleMessage(LeverSettingsRule rule) {
  switch (rule) {
  case LeverSettingsRule::EachPillarRecolouredOnce:
    // The suffix on the last piece applies to the whole joined literal, so the earlier pieces are
    // converted too.
    return "Die Hebeleinstellungen sind ungültig.\n\n"
           "Achten Sie darauf, daß unter 'Umfärbung'\n"
           "insgesamt alle 5 Säulen zugeordnet sind."_cp1252;
  case LeverSettingsRule::EachPillarMovedTwice:
    return "Die Hebeleinstellungen sind ungültig.\n\n"
           "Achten Sie darauf, daß innerhalb der Hebel 6-9\n"
           "jede Säule nur 2x auftritt."_cp1252;
  case LeverSettingsRule::NoTwoPairLeversAlike:
    return "Die Hebeleinstellungen sind ungültig.\n\n"
           "Achten Sie darauf, daß innerhalb der Hebel 6-9\n"
           "identische Einstellungen nicht erlaubt sind."_cp1252;
  case LeverSettingsRule::Levers2And3MoveDifferently:
    return "Die Hebeleinstellungen sind ungültig.\n\n"
           "Achten Sie darauf, daß innerhalb der\n"
           "Bewegungen der Hebel 2 und 3 identische\n"
           "Einstellungen nicht erlaubt sind."_cp1252;
  case LeverSettingsRule::Satisfied:
    break;
  }
  return {};
}

} // namespace kolmun
