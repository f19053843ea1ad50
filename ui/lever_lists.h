// The fourteen lists of the lever settings: which lever and kind each combo box of template 130
// shows, in the order of the dialog's data exchange.
#pragma once

#include "lever_settings.h"
#include "resource.h"

#include <array>

struct LeverListControl {
  int id;
  int lever;
  kolmun::PillarListKind kind;
};

inline constexpr std::array<LeverListControl, 14> LEVER_LIST_CONTROLS{{
    {IDC_MOVE_1, 1, kolmun::PillarListKind::Movement},
    {IDC_MOVE_2, 2, kolmun::PillarListKind::Movement},
    {IDC_MOVE_3, 3, kolmun::PillarListKind::Movement},
    {IDC_MOVE_4, 4, kolmun::PillarListKind::Movement},
    {IDC_MOVE_5, 5, kolmun::PillarListKind::Movement},
    {IDC_MOVE_6, 6, kolmun::PillarListKind::Movement},
    {IDC_MOVE_7, 7, kolmun::PillarListKind::Movement},
    {IDC_MOVE_8, 8, kolmun::PillarListKind::Movement},
    {IDC_MOVE_9, 9, kolmun::PillarListKind::Movement},
    {IDC_RECOLOUR_1, 1, kolmun::PillarListKind::Recolour},
    {IDC_RECOLOUR_2, 2, kolmun::PillarListKind::Recolour},
    {IDC_RECOLOUR_3, 3, kolmun::PillarListKind::Recolour},
    {IDC_RECOLOUR_4, 4, kolmun::PillarListKind::Recolour},
    {IDC_RECOLOUR_5, 5, kolmun::PillarListKind::Recolour},
}};
