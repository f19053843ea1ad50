// CWalkthroughDlg: "Schritt für Schritt", the pulls of an answer to tick off one by one.
#pragma once

#include "dialog.h"
#include "session.h"

class CWalkthroughDlg : public CDialog {
public:
  // Shows the pulls of the session's answer with their ticks; a tick goes to the session. DoModal
  // gives IDC_LOOKS_DIFFERENT when the pillars looked other than a row's picture, and that row in
  // m_nDifferingRow.
  explicit CWalkthroughDlg(kolmun::Session& session, CWnd* pParent = nullptr);
  ~CWalkthroughDlg() override = default;

  kolmun::Session& m_session;
  int m_nDifferingRow = 0; // from 1

private:
  int m_nNextStep = 0;     // the row after the pull ticked off last
  int m_nDetailRow = -2;   // the row the detail line shows; -1 none, -2 before the first
  bool m_bFilling = false; // the rows are being put in: what the list tells of them is no tick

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
  void ShowNote(const kolmun::AnswerView& answer);

  int SelectedRow() const;
  // The selected pull in full under the list, read out when it changes.
  void ShowDetail();

  // The answer as the session showed it when the dialog opened; its rows stay while the dialog is
  // open, only their ticks change, and those the list itself shows.
  kolmun::AnswerView m_answer;

  static const MessageMapEntry messageMap[];
};
