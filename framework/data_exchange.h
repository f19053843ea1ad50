// Data exchange between a dialog's members and its controls, in both directions.
#pragma once

#include "cstring.h"
#include "wnd.h"

#include <string>
#include <string_view>

// One pass of DoDataExchange. Reading (m_bSaveAndValidate) fills the members from the controls;
// writing shows the members in the controls. A validation that refuses a value tells the user,
// puts the focus on the control, and ends the pass: the exchanges after it are skipped, and
// UpdateData gives FALSE.
class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate != FALSE), m_pDlgWnd(dialog) {}

  // The control of the current exchange; remembered for a validation that follows it.
  HWND PrepareCtrl(int id);
  HWND LastControl() const { return m_lastControl; }

  // Stops the pass after a refused value.
  void Fail();
  bool Failed() const { return m_failed; }
  bool Succeeded() const { return !m_failed; }

  const bool m_bSaveAndValidate;
  CWnd* const m_pDlgWnd;

private:
  HWND m_lastControl = nullptr;
  bool m_failed = false;
};

// The whole text of an edit control.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);

// A group of radio buttons, named by its first button. The group runs up to the next control that
// starts a group (WS_GROUP); only radio buttons count in it. Writing checks the button at the
// index and clears the others; reading gives the index of the checked one, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int firstId, int& index);

// A combo box list. Writing selects the item whose text equals the value exactly (byte for byte,
// case-sensitive), or none; reading gives the text of the selected item, empty when none is.
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_CBString(CDataExchange* pDX, int id, std::string& value);

// What the validations say, in the program's own language and as Windows-1252 text: the caption
// of the box that refuses a value, and the sentence that refuses a text of more than maxChars
// characters. The framework has no words of its own; the program gives them once at start-up.
struct ValidationWords {
  std::string_view refusalCaption;
  std::string (*tooLong)(int maxChars) = nullptr;
};
void SetValidationWords(const ValidationWords& words);

// Follows the DDX_Text of an edit control. Writing limits what can be typed to maxChars
// characters; reading refuses a longer value (it has already been stored) with a message.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
