// CPillarStatusDlg: the main window "Kolmun", where the pillar status is entered and solved.
#pragma once

#include "dialog.h"
#include "lever_settings_dlg.h"
#include "session.h"

class CPillarStatusDlg : public CDialog {
public:
  explicit CPillarStatusDlg(CWnd* pParent = nullptr);
  ~CPillarStatusDlg() override = default;

  // The code in use, its answers, the lever settings being edited and the learning of the levers:
  // every dialog opened from here works on this one session.
  kolmun::Session m_session;
  CLeverSettingsDlg m_leverSettingsDlg{m_session};
  CString m_strResult;
  kolmun::PillarSelection m_selection;
  // The last answer, whose pulls "Schritt für Schritt" shows; none after a reset.
  kolmun::AnswerView m_answer;
  HICON m_hIcon;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnReset();
  void OnCompute();
  void OnQuit();
  void OnLeverSettings();
  void OnLearnLevers();
  void OnWalkthrough();
  void OnShowHelp();
  void OnShowInfo();
  LRESULT OnDrawButton(const NMHDR& header);

  void ShowInfoBox();
  // Answers the pillars as the selection holds them.
  void ShowAnswer();
  // "Hebel ermitteln", from the view it opens with; keeps a code it took over.
  void RunLearning(kolmun::LearningView view);
  // Writes the code that a view gave to keep to the settings file, and says so when that fails.
  void SaveCode(std::string_view code);

  static const MessageMapEntry messageMap[];
};
