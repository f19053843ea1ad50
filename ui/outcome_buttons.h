// The pictures of what the pull awaited can show, as push buttons of "Hebel ermitteln": each the
// pillars' drawing after the pull, named in words for a screen reader. Choosing one is the
// reading; the state it gives travels with its button, as the drawing does.
#pragma once

#include "resource.h"
#include "views.h"
#include "wnd.h"

#include <span>

inline constexpr int OUTCOME_BUTTONS = IDC_LEARN_OUTCOME_LAST - IDC_LEARN_OUTCOME_FIRST + 1;

constexpr bool IsOutcomeButton(int id) {
  return id >= IDC_LEARN_OUTCOME_FIRST && id <= IDC_LEARN_OUTCOME_LAST;
}

// Once, as the dialog opens: the buttons that the system draws without their texts.
void SetUpOutcomes(const CWnd& dialog);

// The outcomes on the buttons, the likeliest first, and the buttons beyond them hidden.
void ShowOutcomes(const CWnd& dialog, std::span<const kolmun::OutcomeView> outcomes);

// The state that the button's picture shows.
kolmun::PillarState ShownOutcome(const CWnd& button);

// The answer to a button's NM_CUSTOMDRAW: the system draws the button, without text, and the
// drawing goes on its face, with a focus plainly visible.
LRESULT DrawOutcome(const NMHDR& header);
