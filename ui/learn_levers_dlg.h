// CLearnLeversDlg: "Hebel ermitteln", where the levers are learnt from pulls the player watches.
#pragma once

#include "dialog.h"
#include "session.h"

class CLearnLeversDlg : public CDialog {
public:
  // Shows the view it opens with, on the pillars of the selection unless the view shows others.
  CLearnLeversDlg(kolmun::Session& session, const kolmun::PillarSelection& selection,
                  kolmun::LearningView view, CWnd* pParent = nullptr);
  ~CLearnLeversDlg() override = default;

  kolmun::Session& m_session;
  kolmun::PillarSelection m_selection;
  // What the learning shows now; after IDOK it holds the code taken over, to keep.
  kolmun::LearningView m_view;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Enter without a step to suggest does nothing here.
  void OnOK() override {}
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnBegin();
  void OnObserve();
  void OnUndo();
  void OnRestart();
  void OnCorrect();
  void OnTake();

  // Shows the view in place of the one before.
  void Show(kolmun::LearningView view);
  void ShowView();
  // The control of the step the view suggests: the default button, and where the focus goes when
  // the control that had it is gone. 0 when none is suggested.
  int NextStepControl() const;

  static const MessageMapEntry messageMap[];
};
