// CWalkthroughDlg: template 141, the answer's pulls with their ticks, and "Sieht anders aus".
#include "walkthrough_dlg.h"

#include "pull_list.h"
#include "resource.h"
#include "wording.h"

#include <string>

constexpr MessageMapEntry CWalkthroughDlg::messageMap[] = {
    OnClicked<&CWalkthroughDlg::OnLooksDifferent>(IDC_LOOKS_DIFFERENT),
    OnNotifyMessage<&CWalkthroughDlg::OnStepChanged>(LVN_ITEMCHANGED, IDC_STEPS),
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
  ShowPulls(*this, steps, m_answer.steps, PullListKind::Walkthrough);
  // The first pull not yet ticked off is the one to make.
  const int row = m_answer.next > 0 ? m_answer.next - 1 : 0;
  steps.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  OnStepChanged({});
  GotoDlgCtrl(steps);
  return FALSE;
}

void CWalkthroughDlg::ShowNote(const kolmun::AnswerView& answer) {
  CWnd note = GetDlgItem(IDC_STEPS_NOTE);
  note.SetWindowText(answer.note);
  note.ShowWindow(answer.note.empty() ? SW_HIDE : SW_SHOW);
}

int CWalkthroughDlg::SelectedRow() const {
  return CListCtrl(GetDlgItem(IDC_STEPS)).GetNextItem(-1, LVNI_SELECTED);
}

// A tick set or taken back goes to the session, whose answer may then say less beside it; and the
// selected pull in full under the list, where a row's columns may cut its words short.
void CWalkthroughDlg::OnStepChanged(const NMHDR& header) {
  if (header.hwndFrom != nullptr) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const UINT before = change.uOldState & LVIS_STATEIMAGEMASK;
    const UINT after = change.uNewState & LVIS_STATEIMAGEMASK;
    // State image 1 is the empty box, 2 the ticked one; 0 while a row is being inserted.
    if ((change.uChanged & LVIF_STATE) != 0 && before != 0 && after != 0 && before != after) {
      ShowNote(m_session.tick(change.iItem + 1, after == INDEXTOSTATEIMAGEMASK(2)).answer);
    }
  }
  const int row = SelectedRow();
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
  GetDlgItem(IDC_STEP_DETAIL).SetWindowText(detail);
}

void CWalkthroughDlg::OnLooksDifferent() {
  const int row = SelectedRow();
  if (row < 0) {
    return;
  }
  m_nDifferingRow = row + 1;
  EndDialog(IDC_LOOKS_DIFFERENT);
}
