// CDialog with real controls: data exchange both ways, validation, message-map routing, OK/Cancel.
// Each test runs its body inside the probe dialog's OnInitDialog; message boxes that the body
// causes are read and closed by a CBT hook.
#include "code_page.h"
#include "data_exchange.h"
#include "dialog.h"
#include "probe_ids.h"
#include "win_app.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kolmun::operator""_cp1252;

namespace {

// What the hook read from one message box before closing it. The text joins the captions of the
// box's non-icon static controls.
struct SeenMessageBox {
  std::string caption;
  std::string text;
  bool exclamationIcon = false;
};

// A hook procedure gets no pointer to its test, so the boxes are collected here. SetUp empties the
// list, so a test can count its own boxes from 0.
std::vector<SeenMessageBox> seenBoxes;
// The probe dialog initialised last. The hook compares against it so that the probe's own
// activation isn't taken for a message box.
HWND probeWindow = nullptr;

// Reads up to 511 characters, the buffer less its terminator; a longer text is cut.
std::string textOf(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return narrowText(buffer);
}

// Records a message box of this thread as it is activated, then presses its OK.
LRESULT CALLBACK closeMessageBoxes(int code, WPARAM wParam, LPARAM lParam) {
  // A window handle only for some hook codes, HCBT_ACTIVATE among them, so it is used only after
  // the code is checked.
  const auto window = reinterpret_cast<HWND>(wParam);
  // Activating another window can report a window of another program here: leave those alone.
  if (code == HCBT_ACTIVATE && window != probeWindow &&
      GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    SeenMessageBox box{textOf(window), {}, false};
    // The system's stock icons are shared: loading one again gives the same handle, so the icon in
    // the box can be recognised by comparing handles.
    const HICON exclamation = LoadIconW(nullptr, IDI_EXCLAMATION);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t className[16] = {};
      GetClassNameW(child, className, 16);
      // Skips the OK button, whose caption would otherwise end up in the recorded text.
      if (std::wstring_view(className) != L"Static") {
        continue;
      }
      // The type is a number in the low style bits, not a flag of its own, so it is masked out and
      // compared whole.
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        box.exclamationIcon =
            reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == exclamation;
      } else {
        box.text += textOf(child);
      }
    }
    seenBoxes.push_back(box);
    // Posted rather than sent: the box is still being activated here, and its own message loop
    // takes the command once it runs.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  }
  // The result is passed on because a nonzero one from a CBT hook would prevent the activation.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A dialog whose test is handed in as a function. The fields are exchanged with the controls by
// UpdateData, and each command or notification handler adds a line to calls, so a test can compare
// what was routed, where to and in which order.
class ProbeDlg : public CDialog {
public:
  ProbeDlg() : CDialog(IDD_PROBE) {}

  std::function<void(ProbeDlg&)> body;
  // The index of the checked button within its group, or -1 when none is checked.
  int radioA = -1;
  int radioB = -1;
  CString text;
  std::string item;
  std::vector<std::string> calls;

  HWND item_(int id) const { return GetDlgItem(id).m_hWnd; }
  bool checked(int id) const { return SendMessageW(item_(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // Sends what the control itself would send its parent: ID in the low word, notification code in
  // the high word, its handle in lParam. The handler has run by the time this returns.
  LRESULT command(int id, int code) {
    return SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(item_(id)));
  }
  // The limit of an edit control holds for typing, not for text set by the program, so this can
  // also put in a text that is too long.
  void setText(std::string_view value) {
    SetWindowTextW(item_(IDC_EDIT), widenText(value).c_str());
  }
  LRESULT selection() const { return SendMessageW(item_(IDC_COMBO), CB_GETCURSEL, 0, 0); }

protected:
  // The order matters: the length check follows the exchange of its own text, and when it fails,
  // the combo box after it is not read.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Radio(pDX, IDC_A0, radioA);
    DDX_Radio(pDX, IDC_B0, radioB);
    DDX_Text(pDX, IDC_EDIT, text);
    DDV_MaxChars(pDX, text, 5);
    DDX_CBString(pDX, IDC_COMBO, item);
  }
  // The base class fills the controls from the fields, so it must run before the body, which
  // expects them filled. The body runs inside DoModal, before the dialog's message loop starts.
  BOOL OnInitDialog() override {
    probeWindow = m_hWnd;
    CDialog::OnInitDialog();
    if (body) {
      body(*this);
    }
    return TRUE;
  }
  std::span<const MessageMapEntry> GetMessageMap() const override;

private:
  void OnProbeCommand() { calls.push_back("command"); }
  void OnButtonClicked() { calls.push_back("clicked"); }
  void OnComboChanged(UINT id) { calls.push_back("selchange " + std::to_string(id)); }
  void OnRadioClicked(UINT id) { calls.push_back("radio " + std::to_string(id)); }
  void OnButtonNotified(const NMHDR& header) {
    calls.push_back("notify " + std::to_string(header.idFrom));
  }
  HCURSOR OnQueryDragIcon() { return LoadCursorW(nullptr, IDC_HAND); }

  static const MessageMapEntry messageMap[];
};

// Most rows match a control ID together with a notification code; the range row takes IDC_A0 to
// IDC_A2 and hands the handler the ID that sent it.
constexpr MessageMapEntry ProbeDlg::messageMap[] = {
    OnCommand<&ProbeDlg::OnProbeCommand>(ID_PROBE_COMMAND),
    OnClicked<&ProbeDlg::OnButtonClicked>(IDC_BUTTON),
    OnNotify<&ProbeDlg::OnComboChanged>(CBN_SELCHANGE, IDC_COMBO),
    OnNotifyRange<&ProbeDlg::OnRadioClicked>(BN_CLICKED, IDC_A0, IDC_A2),
    OnNotifyMessage<&ProbeDlg::OnButtonNotified>(NM_CLICK, IDC_BUTTON),
    OnQueryDragIconMessage<&ProbeDlg::OnQueryDragIcon>(),
};

// Defined below the table because the span takes its length from the array, whose size is unknown
// inside the class.
std::span<const MessageMapEntry> ProbeDlg::GetMessageMap() const {
  return messageMap;
}

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    seenBoxes.clear();
    // Limited to this thread, which lets the procedure live in the program itself instead of a
    // DLL.
    hook_ = SetWindowsHookExW(WH_CBT, closeMessageBoxes, nullptr, GetCurrentThreadId());
  }
  void TearDown() override { UnhookWindowsHookEx(hook_); }

  // Runs the dialog with the body; the body ends it unless it expects to. A dialog that could not
  // be created fails the test rather than skipping the body's checks.
  INT_PTR run(ProbeDlg& dlg, std::function<void(ProbeDlg&)> body) {
    // The lambda stored in the dialog refers to this local and to the body parameter. It is valid
    // only until DoModal returns, so a dialog run again needs a new body.
    bool ran = false;
    dlg.body = [&](ProbeDlg& d) {
      ran = true;
      body(d);
    };
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(ran) << "DoModal gave " << result << ", error " << GetLastError();
    return result;
  }

private:
  HHOOK hook_ = nullptr;
};

TEST_F(DialogTest, RadioGroupsCountOnlyRadioButtonsUpToTheNextGroup) {
  ProbeDlg dlg;
  run(dlg, [](ProbeDlg& d) {
    // Written -1 by OnInitDialog: nothing checked, and reading gives -1 back.
    EXPECT_FALSE(d.checked(IDC_A0) || d.checked(IDC_A1) || d.checked(IDC_A2));
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(d.radioA, -1);

    const int buttons[] = {IDC_A0, IDC_A1, IDC_A2};
    for (int index = 0; index < 3; ++index) {
      d.radioA = index;
      // Gives 1, 0, 1 for the indexes 0, 1, 2, so the second group changes on each round and a
      // mix-up between the groups shows.
      d.radioB = 1 - index % 2;
      d.UpdateData(FALSE);
      for (int button = 0; button < 3; ++button) {
        EXPECT_EQ(d.checked(buttons[button]), button == index) << index << " " << button;
      }
      EXPECT_FALSE(d.checked(IDC_CHECK)) << "a check box is no member of the group";
      EXPECT_EQ(d.checked(IDC_B1), index % 2 == 0);
      // A value that no button stands for: if reading left a field alone, the comparisons below
      // would fail.
      d.radioA = d.radioB = -7;
      d.UpdateData(TRUE);
      EXPECT_EQ(d.radioA, index);
      EXPECT_EQ(d.radioB, 1 - index % 2);
    }

    // A check box that is checked doesn't count as the group's choice.
    SendMessageW(d.item_(IDC_A2), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(d.item_(IDC_CHECK), BM_SETCHECK, BST_CHECKED, 0);
    d.UpdateData(TRUE);
    EXPECT_EQ(d.radioA, -1);
    d.EndDialog(IDABORT);
  });
}

TEST_F(DialogTest, ComboStringsMatchExactlyBothWays) {
  ProbeDlg dlg;
  run(dlg, [](ProbeDlg& d) {
    // Items from the initialisation data, in their order.
    const HWND combo = d.item_(IDC_COMBO);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);

    struct Case {
      std::string value;
      LRESULT selected;
    };
    // "Abc" and "abc" differ only in case and must select different items, while "ABC" selects
    // none; "2,3 " must not match "2,3" despite its trailing blank.
    const Case cases[] = {{"abc", 1},  {"Abc", 0},      {std::string("Grün"_cp1252), 2},
                          {"2,3", 3},  {"ABC", CB_ERR}, {"2,3 ", CB_ERR},
                          {"", CB_ERR}};
    for (const Case& c : cases) {
      // Starts from a selected item, so the CB_ERR cases also prove that a value without a match
      // clears the selection.
      SendMessageW(combo, CB_SETCURSEL, 3, 0);
      d.item = c.value;
      d.UpdateData(FALSE);
      EXPECT_EQ(d.selection(), c.selected) << c.value;
      d.item = "stale";
      d.UpdateData(TRUE);
      EXPECT_EQ(d.item, c.selected == CB_ERR ? "" : c.value) << c.value;
    }
    d.EndDialog(IDABORT);
  });
}

TEST_F(DialogTest, TextAndItsLengthLimitInBothDirections) {
  // The refusal speaks the program's words, whatever they are.
  SetValidationWords({"Zu lang", [](int maxChars) {
                        return std::string(std::string_view("Höchstens "_cp1252)) +
                               std::to_string(maxChars) + ".";
                      }});
  ProbeDlg dlg;
  dlg.text = "Grün"_cp1252;
  run(dlg, [](ProbeDlg& d) {
    EXPECT_EQ(GetWindowTextLengthW(d.item_(IDC_EDIT)), 4);
    // The limit comes from DDV_MaxChars, which sets it on the edit control while the fields are
    // written to the controls.
    EXPECT_EQ(SendMessageW(d.item_(IDC_EDIT), EM_GETLIMITTEXT, 0, 0), 5);

    // Exactly 5 characters, the longest text accepted; "sechs!" below has 6 and is refused.
    d.setText("Ärger"_cp1252);
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(d.text.str(), "Ärger"_cp1252);
    EXPECT_TRUE(seenBoxes.empty());

    // Too long: stored all the same, reported, and the exchanges after it are skipped.
    d.item = "untouched";
    d.setText("sechs!");
    EXPECT_FALSE(d.UpdateData(TRUE));
    EXPECT_EQ(d.text.str(), "sechs!");
    EXPECT_EQ(d.item, "untouched");
    ASSERT_EQ(seenBoxes.size(), 1u);
    EXPECT_EQ(seenBoxes[0].caption, "Zu lang");
    EXPECT_EQ(seenBoxes[0].text, "Höchstens 5."_cp1252);
    EXPECT_TRUE(seenBoxes[0].exclamationIcon);
    EXPECT_EQ(GetFocus(), d.item_(IDC_EDIT));
    d.EndDialog(IDABORT);
  });
}

TEST_F(DialogTest, MessageMapRoutesCommandsAndNotificationsToTheirMembers) {
  ProbeDlg dlg;
  run(dlg, [](ProbeDlg& d) {
    d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROBE_COMMAND, 0), 0);
    // An accelerator puts 1 in the high word where a menu puts 0; both must reach the same
    // handler.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROBE_COMMAND, 1), 0); // accelerator
    d.command(IDC_BUTTON, BN_CLICKED);
    d.command(IDC_COMBO, CBN_SELCHANGE);
    d.command(IDC_COMBO, CBN_DROPDOWN); // no row for it
    d.command(IDC_BUTTON, BN_SETFOCUS);
    // A row for a range of controls: each of them, and none beyond.
    d.command(IDC_A2, BN_CLICKED);
    d.command(IDC_A0, BN_CLICKED);
    d.command(IDC_B0, BN_CLICKED);
    // Only the row's control and code: not another code of it, nor its code from another control.
    const std::pair<int, UINT> notifications[] = {
        {IDC_BUTTON, NM_CLICK}, {IDC_BUTTON, NM_DBLCLK}, {IDC_COMBO, NM_CLICK}};
    for (const auto& [id, code] : notifications) {
      NMHDR header{d.item_(id), static_cast<UINT_PTR>(id), code};
      d.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
    }
    // Seven of the twelve messages leave a line. The drop-down, the focus code, the click on
    // IDC_B0, the double-click and the combo box's NM_CLICK leave none.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"command", "command", "clicked",
                                                 "selchange " + std::to_string(IDC_COMBO),
                                                 "radio " + std::to_string(IDC_A2),
                                                 "radio " + std::to_string(IDC_A0),
                                                 "notify " + std::to_string(IDC_BUTTON)}));
    // The dialog procedure gives this result directly, not through DWLP_MSGRESULT.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(d.SendMessage(WM_QUERYDRAGICON)),
              LoadCursorW(nullptr, IDC_HAND));
    d.EndDialog(IDABORT);
  });
}

// A click on the probe's button, as the mouse gives it: pressed and released, through the queue.
void postButtonClick(ProbeDlg& dlg) {
  PostMessageW(dlg.item_(IDC_BUTTON), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageW(dlg.item_(IDC_BUTTON), WM_LBUTTONUP, 0, 0);
}

// The click is posted right after an inner dialog has closed, then again once the double-click
// time is over. The first must be swallowed, the second must arrive as "clicked".
TEST_F(DialogTest, TheRestOfAClickThatClosedADialogNeverReachesItsOwner) {
  for (const bool waited : {false, true}) {
    SCOPED_TRACE(waited ? "after the double-click time" : "at once");
    ProbeDlg owner;
    run(owner, [&](ProbeDlg& d) {
      ProbeDlg closing;
      // Posted, so that the inner dialog's own message loop receives it and closes the dialog as a
      // user's Cancel would.
      closing.body = [](ProbeDlg& c) { PostMessageW(c.m_hWnd, WM_COMMAND, IDCANCEL, 0); };
      closing.DoModal();
      if (waited) {
        Sleep(GetDoubleClickTime() + 100);
      }
      postButtonClick(d);
      // Queued behind the click, so the owner handles or drops the click before it closes.
      PostMessageW(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    // Checked only after the run: the posted messages are dispatched once the body has returned
    // and the owner's loop runs.
    EXPECT_EQ(owner.calls,
              waited ? std::vector<std::string>{"clicked"} : std::vector<std::string>{});
  }
}

TEST_F(DialogTest, CancelEndsWithoutReadingTheControls) {
  ProbeDlg dlg;
  dlg.text = "alt";
  const INT_PTR result = run(dlg, [](ProbeDlg& d) {
    d.setText("neu");
    d.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.text.str(), "alt");
}

TEST_F(DialogTest, OkEndsOnlyWhenEveryValueIsAccepted) {
  ProbeDlg dlg;
  const INT_PTR result = run(dlg, [](ProbeDlg& d) {
    // During OnInitDialog the dialog is still hidden. Shown here, its visibility tells whether OK
    // has ended it.
    ShowWindow(d.m_hWnd, SW_SHOWNA); // EndDialog would hide it
    d.setText("zu lang");
    d.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(IsWindowVisible(d.m_hWnd)) << "a refused value must keep the dialog open";
    EXPECT_EQ(seenBoxes.size(), 1u);

    d.setText("kurz");
    d.SendMessage(WM_COMMAND, IDOK);
    // EndDialog hides the window at once but destroys it only later, so the handle can still be
    // asked here.
    EXPECT_FALSE(IsWindowVisible(d.m_hWnd));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.text.str(), "kurz");
}

// Giving FALSE from InitInstance ends the program without a message loop, so the entry function
// returns to the test.
class CountingApp : public CWinApp {
public:
  BOOL InitInstance() override {
    ++initCalls;
    return FALSE;
  }
  int initCalls = 0;
};

TEST(WinApp, EntryRunsInitInstanceOnceAndEndsWithZeroWhenItGivesFalse) {
  CountingApp app;
  // Constructing the object is enough to make it the program's application; nothing else registers
  // it here.
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxWinMain(GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L"/x"), SW_SHOW), 0);
  EXPECT_EQ(app.initCalls, 1);
}

} // namespace
