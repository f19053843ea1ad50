// CInfoDlg: the Info box "Info über Kolmun", and the help text of the main window.
#pragma once

#include "dialog.h"

// Five lines, shown in the message box "Hilfe". Windows-1252.
inline constexpr char HELP_TEXT[] = "Um den Farbstatus der S\xe4"
                                    "ulen zu erfahren ist es evtl. notwendig,\n"
                                    "diese ohne Farbver\xe4"
                                    "nderung an die Oberfl\xe4"
                                    "che zu bringen. Dazu sollte\n"
                                    "man Hebel 1 bet\xe4"
                                    "tigen, bei welchem die \xe4"
                                    "u\xdf"
                                    "eren S\xe4"
                                    "ulen alle bewegt werden,\n"
                                    "sich aber nur die Farbe der Mitte ver\xe4"
                                    "ndert. Danach sollte man in der\n"
                                    "Lage sein, die entsprechenden S\xe4"
                                    "ulenfarben einzutragen.";
static_assert(sizeof HELP_TEXT - 1 == 333);

class CInfoDlg : public CDialog {
public:
  CInfoDlg();
  ~CInfoDlg() override = default;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
