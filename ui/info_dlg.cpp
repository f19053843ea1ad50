// CInfoDlg: template 100, no data and no handlers of its own.
#include "info_dlg.h"

#include "code_page.h"
#include "resource.h"

using kolmun::operator""_cp1252;

constexpr std::string_view HELP_TEXT =
    "Um den Farbstatus der Säulen zu erfahren ist es evtl. notwendig,\n"
    "diese ohne Farbveränderung an die Oberfläche zu bringen. Dazu sollte\n"
    "man Hebel 1 betätigen, bei welchem die äußeren Säulen alle bewegt werden,\n"
    "sich aber nur die Farbe der Mitte verändert. Danach sollte man in der\n"
    "Lage sein, die entsprechenden Säulenfarben einzutragen."_cp1252;
static_assert(HELP_TEXT.size() == 333);

CInfoDlg::CInfoDlg() : CDialog(IDD_INFOBOX, nullptr) {}

void CInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
}
