// CPillarStatusDlg: the main window "Kolmun", where the pillar status is entered and solved.
#pragma once

#include "dialog.h"
#include "lever_settings_dlg.h"
#include "session.h"

class CPillarStatusDlg : public CDialog {
public:
  explicit CPillarStatusDlg(CWnd* pParent = nullptr);
  ~CPillarStatusDlg() override = default;

  // The code in use, the pillars as set, the answer asked for, the lever settings being edited and
  // the learning of the levers: every dialog opened from here works on this one session, and each
  // shows what it says.
  kolmun::Session m_session;
  CLeverSettingsDlg m_leverSettingsDlg{m_session};
  HICON m_hIcon;

protected:
  BOOL OnInitDialog() override;
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnPillarClicked(UINT id);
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
  // The screen as the session has it: the pillars, the result field, whether the walkthrough's
  // menu item opens anything; a code it gives to keep goes to the settings file.
  void Show(const kolmun::ScreenView& screen);
  // "Hebel ermitteln" on the session's learning, then the screen as the learning left it.
  void RunLearning();
  // Writes the code to the settings file, and says so when that fails.
  void SaveCode(std::string_view code);

  static const MessageMapEntry messageMap[];
};
