// DDX_/DDV_ functions: members to controls and back.
#include "data_exchange.h"

#include <string>

namespace {

ValidationWords validationWords;

// Moves values between a dialog's members and its controls, in the direction set by
// m_bSaveAndValidate. Each exchange first checks Failed, then gets its control through
// PrepareCtrl, which remembers it for a validation that follows. Once DDV_MaxChars calls Fail, the
// later exchanges return without touching members or controls.
std::string comboItemText(HWND combo, WPARAM index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) {
    return {};
  }
  // One extra place for the terminating null that CB_GETLBTEXT writes.
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()));
  // Cuts the text to what was copied, dropping the terminator; an error result, which is negative,
  // gives an empty text.
  wide.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return narrowText(wide);
}

bool isRadioButton(HWND control) {
  return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

bool startsGroup(HWND control) {
  return (GetWindowLongW(control, GWL_STYLE) & WS_GROUP) != 0;
}

} // namespace

void SetValidationWords(const ValidationWords& words) {
  validationWords = words;
}

HWND CDataExchange::PrepareCtrl(int id) {
  m_lastControl = GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_lastControl;
}

// The pass counts as failed even when the control was not found; only the focus change is left out
// then.
void CDataExchange::Fail() {
  m_failed = true;
  if (m_lastControl != nullptr) {
    SetFocus(m_lastControl);
  }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
  if (pDX->Failed()) {
    return;
  }
  const HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    value = CWnd(control).GetWindowText().str();
  } else {
    CWnd(control).SetWindowText(value);
  }
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  DDX_Text(pDX, id, value.str());
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& index) {
  if (pDX->Failed()) {
    return;
  }
  const HWND first = pDX->PrepareCtrl(firstId);
  if (pDX->m_bSaveAndValidate) {
    index = -1;
  }
  int position = 0;
  for (HWND control = first; control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    // The first button normally starts the group itself, so it must not end the walk.
    if (control != first && startsGroup(control)) {
      break;
    }
    // Labels and other controls in between take no position: button, label, button gives 0 and 1.
    if (!isRadioButton(control)) {
      continue;
    }
    if (pDX->m_bSaveAndValidate) {
      if (index == -1 && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        index = position;
      }
    } else {
      // An index of -1 matches no position, so it clears the whole group.
      SendMessageW(control, BM_SETCHECK, position == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++position;
  }
}

void DDX_CBString(CDataExchange* pDX, int id, std::string& value) {
  if (pDX->Failed()) {
    return;
  }
  const HWND combo = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    value =
        selected == CB_ERR ? std::string() : comboItemText(combo, static_cast<WPARAM>(selected));
    return;
  }
  // CB_FINDSTRINGEXACT ignores case, so the items are compared here.
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  // If no item matches, -1 goes to CB_SETCURSEL, which clears the selection.
  LRESULT match = -1;
  for (LRESULT item = 0; item < count && match < 0; ++item) {
    if (comboItemText(combo, static_cast<WPARAM>(item)) == value) {
      match = item;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value) {
  DDX_CBString(pDX, id, value.str());
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
  if (pDX->Failed()) {
    return;
  }
  if (!pDX->m_bSaveAndValidate) {
    SendMessageW(pDX->LastControl(), EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    return;
  }
  if (value.GetLength() <= maxChars) {
    return;
  }
  const std::string message =
      validationWords.tooLong != nullptr ? validationWords.tooLong(maxChars) : std::string();
  pDX->m_pDlgWnd->MessageBox(message, validationWords.refusalCaption, MB_ICONEXCLAMATION);
  pDX->Fail();
}
