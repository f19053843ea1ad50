// The nine radio pairs of the pillar status, as the main window and "Hebel ermitteln" both lay
// them out under the same control IDs: which choice each pair shows, by its first button.
#pragma once

#include "controls.h"
#include "data_exchange.h"
#include "pillar_selection.h"
#include "pillar_state.h"
#include "resource.h"
#include "views.h"

#include <array>
#include <cstdint>

struct PillarButtons {
  std::int32_t PillarSelection::*choice;
  int firstId; // "Grün" or "Oben"; the second button follows it
};

// In the order of the main window's data exchange.
inline constexpr std::array<PillarButtons, kolmun::CHOICE_COUNT> PILLAR_BUTTONS{{
    {&PillarSelection::centreColour, IDC_CENTRE_GREEN},
    {&PillarSelection::northEastColour, IDC_NORTHEAST_GREEN},
    {&PillarSelection::northEastPosition, IDC_NORTHEAST_UP},
    {&PillarSelection::northWestColour, IDC_NORTHWEST_GREEN},
    {&PillarSelection::northWestPosition, IDC_NORTHWEST_UP},
    {&PillarSelection::southEastColour, IDC_SOUTHEAST_GREEN},
    {&PillarSelection::southEastPosition, IDC_SOUTHEAST_UP},
    {&PillarSelection::southWestColour, IDC_SOUTHWEST_GREEN},
    {&PillarSelection::southWestPosition, IDC_SOUTHWEST_UP},
}};

inline void DDX_Pillars(CDataExchange* pDX, PillarSelection& selection) {
  for (const PillarButtons& pair : PILLAR_BUTTONS) {
    DDX_Radio(pDX, pair.firstId, selection.*pair.choice);
  }
}

// A pillar button's focus drawn plainly: on the selected (pressed) button of a pair the system's
// dotted focus line can hardly be seen. Other controls draw as usual.
inline LRESULT DrawPillarButtonFocus(const NMHDR& header) {
  const auto id = static_cast<int>(header.idFrom);
  for (const PillarButtons& pair : PILLAR_BUTTONS) {
    if (id == pair.firstId || id == pair.firstId + 1) {
      return DrawButtonFocusPlainly(header);
    }
  }
  return CDRF_DODEFAULT;
}

// The pillars as the buttons show them.
inline kolmun::PillarState shownPillars(CWnd& dialog) {
  PillarSelection selection{};
  CDataExchange exchange(&dialog, TRUE);
  DDX_Pillars(&exchange, selection);
  return packPillarState(selection);
}

// Presses the buttons as the session has the pillars.
inline void showPillars(CWnd& dialog, const kolmun::StateView& pillars) {
  PillarSelection selection = unpackPillarState(pillars.state);
  CDataExchange exchange(&dialog, FALSE);
  DDX_Pillars(&exchange, selection);
}

// The eighteen buttons in one run of IDs, for one message-map row that hears each click.
inline constexpr UINT FIRST_PILLAR_BUTTON = IDC_NORTHWEST_GREEN;
inline constexpr UINT LAST_PILLAR_BUTTON = IDC_SOUTHEAST_DOWN;
static_assert(LAST_PILLAR_BUTTON - FIRST_PILLAR_BUTTON + 1 == 2 * kolmun::CHOICE_COUNT);
