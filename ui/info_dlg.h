// CInfoDlg: the Info box "Info über Kolmun".
#pragma once

#include "dialog.h"

class CInfoDlg : public CDialog {
public:
  CInfoDlg();
  ~CInfoDlg() override = default;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
