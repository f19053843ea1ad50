// The outcome buttons: what each shows and says, and its drawing.
#include "outcome_buttons.h"

#include "controls.h"
#include "pillar_drawing.h"
#include "wording.h"

#include <algorithm>
#include <string>

namespace {

// A button's data: the drawing's looks, and above them the state.
constexpr int STATE_SHIFT = 16;

} // namespace

void SetUpOutcomes(const CWnd& dialog) {
  // A bitmap button shows its bitmap and never its text; this one is a pixel under the drawing.
  static const HBITMAP blank = CreateBitmap(1, 1, 1, 1, nullptr);
  for (int index = 0; index < OUTCOME_BUTTONS; ++index) {
    dialog.GetDlgItem(IDC_LEARN_OUTCOME_FIRST + index)
        .SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(blank));
  }
}

void ShowOutcomes(const CWnd& dialog, std::span<const kolmun::OutcomeView> outcomes) {
  for (int index = 0; index < OUTCOME_BUTTONS; ++index) {
    CWnd button = dialog.GetDlgItem(IDC_LEARN_OUTCOME_FIRST + index);
    if (index >= static_cast<int>(outcomes.size())) {
      button.ShowWindow(SW_HIDE);
      continue;
    }
    const kolmun::OutcomeView& outcome = outcomes[static_cast<std::size_t>(index)];
    SetWindowLongPtrW(button.m_hWnd, GWLP_USERDATA,
                      PackLooks(outcome.after) | LPARAM{outcome.after.state} << STATE_SHIFT);
    // What a row of the walkthrough says of its pull: the change, and the pillars after it.
    std::string name = outcome.change;
    name.append("; ").append(kolmun::AFTER_WORD).append(": ").append(outcome.after.words);
    button.SetWindowText(name);
    button.ShowWindow(SW_SHOW);
  }
}

kolmun::PillarState ShownOutcome(const CWnd& button) {
  return static_cast<kolmun::PillarState>(GetWindowLongPtrW(button.m_hWnd, GWLP_USERDATA) >>
                                          STATE_SHIFT);
}

LRESULT DrawOutcome(const NMHDR& header) {
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  if (draw.dwDrawStage == CDDS_POSTPAINT) {
    // Within the button's edge and its focus ring, as large as the face allows.
    const int edge = MulDiv(4, GetDeviceCaps(draw.hdc, LOGPIXELSX), 96);
    const LONG size =
        std::min(draw.rc.right - draw.rc.left, draw.rc.bottom - draw.rc.top) - 2 * edge;
    const LONG left = (draw.rc.left + draw.rc.right - size) / 2;
    const LONG top = (draw.rc.top + draw.rc.bottom - size) / 2;
    DrawPillars(draw.hdc, GetWindowLongPtrW(header.hwndFrom, GWLP_USERDATA) & LOOKS_MASK,
                {left, top, left + size, top + size});
  }
  return DrawButtonFocusPlainly(header);
}
