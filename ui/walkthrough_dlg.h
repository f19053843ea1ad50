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

protected:
  BOOL OnInitDialog() override;
  // Enter presses "Schließen", the default button; IDOK has no button here.
  void OnOK() override {}
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnLooksDifferent();
  void OnStepChanged(const NMHDR& header);

  int SelectedRow() const;

  static const MessageMapEntry messageMap[];
};
