// CInfoDlg: the Info box "Info über Kolmun", and the help text of the main window.
#pragma once

#include "dialog.h"

#include <string_view>

// Five lines, shown in the message box "Hilfe". Windows-1252.
extern const std::string_view HELP_TEXT;

class CInfoDlg : public CDialog {
public:
  CInfoDlg();
  ~CInfoDlg() override = default;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
