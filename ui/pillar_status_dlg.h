// CPillarStatusDlg: the main window "Kolmun", where the pillar status is entered and solved.
#pragma once

#include "dialog.h"
#include "lever_settings_dlg.h"
#include "solver.h"

class CPillarStatusDlg : public CDialog {
public:
  explicit CPillarStatusDlg(CWnd* pParent = nullptr);
  ~CPillarStatusDlg() override = default;

  // The current lever-effect code: what the settings file holds.
  CString m_strCode;
  CLeverSettingsDlg m_leverSettingsDlg;
  CString m_strResult;
  // Radio indices of the nine pairs: 0 first button ("Grün"/"Oben"), 1 second, -1 none.
  int m_nCentreColour = -1;
  int m_nNorthEastColour = -1;
  int m_nNorthEastPosition = -1;
  int m_nNorthWestColour = -1;
  int m_nNorthWestPosition = -1;
  int m_nSouthEastColour = -1;
  int m_nSouthEastPosition = -1;
  int m_nSouthWestColour = -1;
  int m_nSouthWestPosition = -1;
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
  void OnShowHelp();
  void OnShowInfo();

  void ShowInfoBox();
  // The nine radio members as one selection, and back.
  kolmun::PillarSelection GetSelection() const;
  void SetSelection(const kolmun::PillarSelection& selection);

  // The table of m_strCode and the answers for every start under it, made again whenever the
  // code may have changed, so that "Be&rechnung" only looks one up.
  kolmun::Solver m_solver;

  static const MessageMapEntry messageMap[];
};
