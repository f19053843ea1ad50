// The pulls of an answer or of a learning session in a report-view list, one row per pull. The
// walkthrough's rows have a tick box named "erledigt" and a drawing of the pillars after the pull;
// every row says in its texts all that the drawing shows.
#pragma once

#include "controls.h"
#include "views.h"

#include <span>

enum class PullListKind { Walkthrough, Learning };

void SetUpPullList(CListCtrl list, PullListKind kind);

// The rows, in place of those before. A drawing is as high as the dialog's font makes a height of
// DRAWING_HEIGHT_DU dialog units, so that it grows with the DPI as the texts do.
void ShowPulls(const CWnd& dialog, CListCtrl list, std::span<const kolmun::PullView> pulls,
               PullListKind kind);

inline constexpr int DRAWING_HEIGHT_DU = 24;
