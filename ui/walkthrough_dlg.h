// CWalkthroughDlg: "Schritt für Schritt", the pulls of an answer to tick off one by one.
#pragma once

#include "dialog.h"
#include "views.h"

class CWalkthroughDlg : public CDialog {
public:
  // Shows the answer's pulls. DoModal gives IDC_LOOKS_DIFFERENT when the pillars looked other
  // than a row's picture, and that row in m_nDifferingRow.
  explicit CWalkthroughDlg(const kolmun::AnswerView& answer, CWnd* pParent = nullptr);
  ~CWalkthroughDlg() override = default;

  const kolmun::AnswerView& m_answer;
  int m_nDifferingRow = 0; // from 1

private:
  int m_nNextStep = 0;   // the row after the pull ticked off last
  int m_nDetailRow = -2; // the row the detail line shows; -1 none, -2 before the first

protected:
  BOOL OnInitDialog() override;
  // Enter presses "Schließen", the default button; IDOK has no button here.
  void OnOK() override {}
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnLooksDifferent();
  void OnStepChanged(const NMHDR& header);
  LRESULT OnDrawStep(const NMHDR& header);
  void OnSelectNextStep();

  int SelectedRow() const;
  // The selected pull in full under the list, read out when it changes.
  void ShowDetail();

  static const MessageMapEntry messageMap[];
};
