// CWalkthroughDlg: template 141, the answer's pulls with their ticks, and "Sieht anders aus".
#include "walkthrough_dlg.h"

#include "pull_list.h"
#include "resource.h"
#include "wording.h"

#include <string>

namespace {

// Posted when a pull is ticked off: the list selects the row of the key that ticked it only after
// telling of the tick.
constexpr UINT WM_SELECT_NEXT_STEP = WM_APP + 1;

// The list's check boxes are its state images: 1 the empty box, 2 the ticked one. (Wine leaves
// the state image out of the old state it reports.)
constexpr UINT TICKED = INDEXTOSTATEIMAGEMASK(2);

bool ticksTheRow(const NMLISTVIEW& change) {
  return (change.uChanged & LVIF_STATE) != 0 &&
         (change.uNewState & LVIS_STATEIMAGEMASK) == TICKED &&
         (change.uOldState & LVIS_STATEIMAGEMASK) != TICKED;
}

} // namespace

constexpr MessageMapEntry CWalkthroughDlg::messageMap[] = {
    OnClicked<&CWalkthroughDlg::OnLooksDifferent>(IDC_LOOKS_DIFFERENT),
    OnNotifyMessage<&CWalkthroughDlg::OnStepChanged>(LVN_ITEMCHANGED, IDC_STEPS),
    OnNotifyResult<&CWalkthroughDlg::OnDrawStep>(NM_CUSTOMDRAW, IDC_STEPS),
    OnOwnMessage<&CWalkthroughDlg::OnSelectNextStep>(WM_SELECT_NEXT_STEP),
};

std::span<const MessageMapEntry> CWalkthroughDlg::GetMessageMap() const {
  return messageMap;
}

CWalkthroughDlg::CWalkthroughDlg(kolmun::Session& session, CWnd* pParent)
    : CDialog(IDD_WALKTHROUGH, pParent), m_session(session) {}

BOOL CWalkthroughDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_answer = m_session.screen().answer;
  ShowNote(m_answer);
  CListCtrl steps(GetDlgItem(IDC_STEPS));
  SetUpPullList(steps, PullListKind::Walkthrough);
  m_bFilling = true;
  ShowPulls(*this, steps, m_answer.steps, PullListKind::Walkthrough);
  m_bFilling = false;
  // The first pull not yet ticked off is the one to make.
  const int row = m_answer.nextRow > 0 ? m_answer.nextRow - 1 : 0;
  steps.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ShowDetail();
  GotoDlgCtrl(steps);
  return FALSE;
}

void CWalkthroughDlg::ShowNote(const kolmun::AnswerView& answer) {
  CWnd note = GetDlgItem(IDC_STEPS_NOTE);
  note.SetWindowText(answer.note);
  note.ShowWindow(answer.note.empty() ? SW_HIDE : SW_SHOW);
}

int CWalkthroughDlg::SelectedRow() const {
  // Searching from -1 includes the first row; the result is -1 when no row is selected.
  return CListCtrl(GetDlgItem(IDC_STEPS)).GetNextItem(-1, LVNI_SELECTED);
}

// A tick set or taken back goes to the session, whose answer may then say less beside it; a pull
// ticked off moves the selection on to the next, the pull to make now.
void CWalkthroughDlg::OnStepChanged(const NMHDR& header) {
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  const UINT after = change.uNewState & LVIS_STATEIMAGEMASK;
  // State image 0 while a row is being inserted; the rows' own ticks are the session's already.
  if (!m_bFilling && (change.uChanged & LVIF_STATE) != 0 && after != 0 &&
      after != (change.uOldState & LVIS_STATEIMAGEMASK)) {
    ShowNote(m_session.tick(change.iItem + 1, after == TICKED).answer);
  }
  const int next = change.iItem + 1;
  if (!m_bFilling && ticksTheRow(change) && next < static_cast<int>(m_answer.steps.size())) {
    m_nNextStep = next;
    PostMessageW(m_hWnd, WM_SELECT_NEXT_STEP, 0, 0);
  }
  ShowDetail();
}

void CWalkthroughDlg::OnSelectNextStep() {
  CListCtrl steps(GetDlgItem(IDC_STEPS));
  const UINT place = LVIS_SELECTED | LVIS_FOCUSED;
  steps.SetItemState(-1, 0, place);
  steps.SetItemState(m_nNextStep, place, place);
  steps.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(m_nNextStep), FALSE);
}

LRESULT CWalkthroughDlg::OnDrawStep(const NMHDR& header) {
  return DrawPullRow(header);
}

void CWalkthroughDlg::ShowDetail() {
  const int row = SelectedRow();
  // The list tells of every state a row goes through; the line changes with the selected row.
  if (row == m_nDetailRow) {
    return;
  }
  m_nDetailRow = row;
  GetDlgItem(IDC_LOOKS_DIFFERENT).EnableWindow(row >= 0);
  std::string detail;
  if (row >= 0 && row < static_cast<int>(m_answer.steps.size())) {
    const kolmun::PullView& pull = m_answer.steps[static_cast<std::size_t>(row)];
    for (const std::string_view part :
         {std::string_view(pull.caption), std::string_view(", "),
          std::string_view(pull.leverCaption), std::string_view(": "),
          std::string_view(pull.change), std::string_view("; "), kolmun::AFTER_WORD,
          std::string_view(": "), std::string_view(pull.after.words), std::string_view(".")}) {
      detail += part;
    }
    if (pull.reachesKeyState) {
      detail.append(" ").append(kolmun::KEY_STATE_MARK).append(".");
    }
  }
  CWnd line = GetDlgItem(IDC_STEP_DETAIL);
  line.SetWindowText(detail);
  if (!detail.empty()) {
    line.AnnounceTextChange();
  }
}

void CWalkthroughDlg::OnLooksDifferent() {
  const int row = SelectedRow();
  if (row < 0) {
    return;
  }
  // List rows count from 0 but the session counts from 1, so the first row is passed on as 1.
  m_nDifferingRow = row + 1;
  EndDialog(IDC_LOOKS_DIFFERENT);
}
