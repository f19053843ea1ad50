// CLearnLeversDlg: "Hebel ermitteln", where the levers are learnt from pulls the player watches.
#pragma once

#include "dialog.h"
#include "session.h"

class CLearnLeversDlg : public CDialog {
public:
  // Shows the session's learning on the session's pillars; every step is the session's, and after
  // each the dialog shows the screen that the step gave. Ends with IDOK once the levers found
  // became the code in use; the code that the step's screen handed out to keep is then m_strKeep,
  // for the main window to keep.
  explicit CLearnLeversDlg(kolmun::Session& session, CWnd* pParent = nullptr);
  ~CLearnLeversDlg() override = default;

  kolmun::Session& m_session;
  std::string m_strKeep;

protected:
  BOOL OnInitDialog() override;
  // Enter without a step to suggest does nothing here.
  void OnOK() override {}
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnPillarClicked(UINT id);
  // A picture of what the pull awaited can show: the reading, in one choice.
  void OnOutcomeChosen(UINT id);
  void OnBegin();
  void OnObserve();
  void OnInsist();
  void OnUndo();
  void OnRestart();
  void OnCorrect();
  void OnTake();
  LRESULT OnDrawPulls(const NMHDR& header);
  LRESULT OnDrawButton(const NMHDR& header);

  // Shows the pillars as set and the learning's panel of the screen, in place of what was shown
  // before.
  void Show(const kolmun::ScreenView& screen);
  // The control of the step the view suggests: the default button, and where the focus goes when
  // the control that had it is gone. 0 when none is suggested.
  static int NextStepControl(const kolmun::LearningView& view);

  static const MessageMapEntry messageMap[];
  // Whether "Beginnen" asks first, as the last screen shown said.
  bool m_bConfirmBegin = false;
};
