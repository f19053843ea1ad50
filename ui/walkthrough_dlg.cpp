// CWalkthroughDlg: template 141, the answer's pulls with their ticks, and "Sieht anders aus".
#include "walkthrough_dlg.h"

#include "pull_list.h"
#include "resource.h"
#include "wording.h"

#include <string>

// Lists the pulls of an answer and keeps the detail line and the button in step with the selected
// row. OnInitDialog selects the first row, OnStepChanged follows the list's notifications, and
// OnLooksDifferent closes the dialog with its own result after storing the row. The answer is held
// by reference and must outlive the dialog.
constexpr MessageMapEntry CWalkthroughDlg::messageMap[] = {
    OnClicked<&CWalkthroughDlg::OnLooksDifferent>(IDC_LOOKS_DIFFERENT),
    OnNotifyMessage<&CWalkthroughDlg::OnStepChanged>(LVN_ITEMCHANGED, IDC_STEPS),
};

std::span<const MessageMapEntry> CWalkthroughDlg::GetMessageMap() const {
  return messageMap;
}

CWalkthroughDlg::CWalkthroughDlg(const kolmun::AnswerView& answer, CWnd* pParent)
    : CDialog(IDD_WALKTHROUGH, pParent), m_answer(answer) {}

BOOL CWalkthroughDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd note = GetDlgItem(IDC_STEPS_NOTE);
  note.SetWindowText(m_answer.note);
  note.ShowWindow(m_answer.note.empty() ? SW_HIDE : SW_SHOW);
  CListCtrl steps(GetDlgItem(IDC_STEPS));
  SetUpPullList(steps, PullListKind::Walkthrough);
  ShowPulls(*this, steps, m_answer.steps, PullListKind::Walkthrough);
  steps.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Called directly so that the detail line and the button also start out right for an answer
  // without steps, where there is no row to select.
  OnStepChanged({});
  GotoDlgCtrl(steps);
  return FALSE;
}

int CWalkthroughDlg::SelectedRow() const {
  // Searching from -1 includes the first row; the result is -1 when no row is selected.
  return CListCtrl(GetDlgItem(IDC_STEPS)).GetNextItem(-1, LVNI_SELECTED);
}

// The selected pull in full under the list, where a row's columns may cut its words short.
void CWalkthroughDlg::OnStepChanged(const NMHDR& /*header*/) {
  const int row = SelectedRow();
  GetDlgItem(IDC_LOOKS_DIFFERENT).EnableWindow(row >= 0);
  std::string detail;
  // With no row selected the detail stays empty, which clears the text of the previous one.
  if (row >= 0 && row < static_cast<int>(m_answer.steps.size())) {
    const kolmun::PullView& pull = m_answer.steps[static_cast<std::size_t>(row)];
    detail = pull.caption + ", " + pull.leverCaption + ": " + pull.change + "; " +
             std::string(kolmun::AFTER_WORD) + ": " + pull.after.words + ".";
    if (pull.reachesKeyState) {
      detail += " " + std::string(kolmun::KEY_STATE_MARK) + ".";
    }
  }
  GetDlgItem(IDC_STEP_DETAIL).SetWindowText(detail);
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
