// The pulls of an answer or of a learning session in a report-view list, one row per pull. The
// walkthrough's rows have a tick box, labelled with the pull, and a drawing of the pillars after
// it; every row says in its texts all that the drawing shows. The rows are drawn by the list's
// owner (DrawPullRow): the longer texts run over several lines, so that a row reads whole in the
// list's width, and the drawing keeps its colours in the selected row.
#pragma once

#include "controls.h"
#include "views.h"

#include <span>

enum class PullListKind { Walkthrough, Learning };

void SetUpPullList(CListCtrl list, PullListKind kind);

// The rows, in place of those before, with columns that share the list's width and rows as high
// as their longest text needs. A drawing is as high as the dialog's font makes a height of
// DRAWING_HEIGHT_DU dialog units, so that it grows with the DPI as the texts do.
void ShowPulls(const CWnd& dialog, CListCtrl list, std::span<const kolmun::PullView> pulls,
               PullListKind kind);

// The answer to the list's NM_CUSTOMDRAW: each row drawn here, as ShowPulls laid it out.
LRESULT DrawPullRow(const NMHDR& header);

inline constexpr int DRAWING_HEIGHT_DU = 24;
