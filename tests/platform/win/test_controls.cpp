/*
 * Drives a set of window controls (buttons, statics, edits, combo and list boxes, tabs, tree
 * views, progress bars) through the Win32 message interface under GoogleTest and checks what they
 * answer and what they tell their parent. Every test runs on the Controls fixture, whose popup
 * parent window uses ParentProc to append one line to s_log for each WM_COMMAND and WM_NOTIFY a
 * child sends, and to answer TRUE to the notification codes placed in s_refuse. A test creates
 * children with Make, sends messages or calls the Qor-prefixed functions, then compares return
 * values, styles and the exact s_log sequence built with Cmd, Ntf or the tree line format. The
 * Tree fixture adds one tree view and small helpers on top. s_log and s_refuse are shared globals,
 * so SetUp clears both and tests clear s_log again just before the steps whose notifications they
 * check.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// What the parent of the controls under test was told, one line each:
// "cmd <id> <code>" for WM_COMMAND, "ntf <id> <code>" for WM_NOTIFY, and for
// the tree's NMTREEVIEWA "<TVN name> <action> <old item text>><new item text>".
std::vector<std::string> s_log;
// Tests fill this to veto a change announced by an "-ING" notification (TCN_SELCHANGING,
// TVN_ITEMEXPANDING, TVN_SELCHANGING) and clear it before the next step; codes are held as UINT,
// so negative notification codes are stored in their unsigned form.
std::set<UINT> s_refuse;   // WM_NOTIFY codes the parent answers TRUE

// Reads a tree item's text with TVM_GETITEM into a 64-byte buffer, so longer texts come back cut.
// A NULL item gives "-", which is how a notification without an old or new item is logged (a
// deletion logs "A1x>-"); "?" marks a handle the tree rejects.
std::string ItemText(HWND tree, HTREEITEM item) {
  if (!item) return "-";
  char text[64] = "";
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = sizeof text;
  // TVM_GETITEM answers nonzero on success; the char buffer then becomes the returned std::string.
  return SendMessage(tree, TVM_GETITEM, 0, (LPARAM)&tv) ? text : "?";
}

// Only these five tree notifications are decoded as NMTREEVIEWA; nullptr sends every other code to
// the generic "ntf" line in ParentProc.
const char* TreeCodeName(UINT code) {
  switch (code) {
    case TVN_SELCHANGING: return "SELCHANGING";
    case TVN_SELCHANGED: return "SELCHANGED";
    case TVN_ITEMEXPANDING: return "EXPANDING";
    case TVN_ITEMEXPANDED: return "EXPANDED";
    case TVN_DELETEITEM: return "DELETE";
    default: return nullptr;
  }
}

// The window procedure of the test parent: it records notifications and, for WM_NOTIFY, its return
// value is the parent's answer that the control reads.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    // The notification code is cast to short so that a code kept in the high word as 0xFFFF logs
    // as -1, the same text Cmd produces from an int code.
    s_log.push_back("cmd " + std::to_string(LOWORD(wParam)) + " " + std::to_string((short)HIWORD(wParam)));
    return 0;
  }
  if (msg == WM_NOTIFY) {
    const NMHDR* hdr = (const NMHDR*)lParam;
    // Tree notifications carry NMTREEVIEWA, whose action and old and new items are logged;
    // ItemText asks the sending tree (hwndFrom) for the item texts while the notification is still
    // in progress.
    if (const char* name = TreeCodeName(hdr->code)) {
      const NMTREEVIEWA* nm = (const NMTREEVIEWA*)lParam;
      s_log.push_back(std::string(name) + " " + std::to_string(nm->action) + " " +
                      ItemText(hdr->hwndFrom, nm->itemOld.hItem) + ">" + ItemText(hdr->hwndFrom, nm->itemNew.hItem));
    } else {
      // The code is cast to int so negative codes such as TCN_SELCHANGING log as negative numbers,
      // matching Ntf.
      s_log.push_back("ntf " + std::to_string(hdr->idFrom) + " " + std::to_string((int)hdr->code));
    }
    // TRUE for a code in s_refuse, FALSE for every other notification; a control that honours the
    // answer then leaves its state unchanged.
    return s_refuse.count(hdr->code) ? TRUE : FALSE;
  }
  // Every other message, including creation and painting, gets default handling.
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Builds the expected WM_COMMAND line in exactly ParentProc's format, so tests can compare whole
// s_log vectors for equality.
std::string Cmd(int id, int code) { return "cmd " + std::to_string(id) + " " + std::to_string(code); }
// Expected WM_NOTIFY line for codes TreeCodeName does not decode; the code is printed as int as
// ParentProc does.
std::string Ntf(int id, UINT code) { return "ntf " + std::to_string(id) + " " + std::to_string((int)code); }

// Fixture that gives each test a fresh parent window and empty s_log and s_refuse, plus helpers to
// create children and read their text.
class Controls : public ::testing::Test {
 protected:
  // The reset runs before anything else so the class registration and the parent window are made
  // on a freshly reset platform.
  void SetUp() override {
    QorPlatformResetForTests();
    s_log.clear();
    s_refuse.clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "QorControlsTestParent";
    // The return value is not checked; CreateWindowExA below is what must succeed, and the ASSERT
    // stops the test if it does not.
    RegisterClassA(&wc);
    // A visible 400x300 popup with no owner; every control made by Make is its child, so their
    // notifications reach ParentProc.
    parent = CreateWindowExA(0, "QorControlsTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL,
                             NULL, NULL);
    ASSERT_TRUE(parent);
  }
  void TearDown() override { QorPlatformResetForTests(); }

  // Creates a visible child of the parent with the control id passed as the HMENU argument, which
  // is the id that appears in Cmd and Ntf lines. EXPECT rather than ASSERT lets the test go on
  // with a NULL handle, naming the failed class in the message.
  HWND Make(const char* cls, DWORD style, int id, const char* text = "", int cx = 200, int cy = 100) {
    HWND hwnd = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, cx, cy, parent,
                                (HMENU)(INT_PTR)id, NULL, NULL);
    EXPECT_TRUE(hwnd) << cls;
    return hwnd;
  }
  // Window text through a 256-byte buffer; longer text comes back cut and an empty or failed read
  // gives "".
  std::string Text(HWND hwnd) {
    char buffer[256] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }

  HWND parent = NULL;
};

// ------------------------------------------------------------------ buttons

TEST_F(Controls, ButtonKindsAnswerClicksAndChecks) {
  // One button kind and the check state BM_GETCHECK must report after each of three BM_CLICK
  // messages.
  struct Case {
    DWORD style;
    std::vector<LRESULT> afterClicks;   // BM_GETCHECK after each of three clicks
  } cases[] = {
      {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},   // the owner checks it
      {BS_PUSHBUTTON, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
  };
  // ++id in Make gives the four buttons ids 101 to 104, and Cmd below reads the same incremented
  // id.
  int id = 100;
  for (const Case& c : cases) {
    HWND button = Make("Button", c.style, ++id);
    // Cleared per button so only its three clicks are logged.
    s_log.clear();
    for (LRESULT expected : c.afterClicks) {
      SendMessage(button, BM_CLICK, 0, 0);
      EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), expected) << c.style;
    }
    // Each click sends exactly one BN_CLICKED, whether or not the check changed; for BS_CHECKBOX
    // and the push button nothing changes yet three clicks are still logged.
    EXPECT_EQ(s_log, std::vector<std::string>(3, Cmd(id, BN_CLICKED))) << c.style;
    EXPECT_EQ(GetFocus(), button);   // a click takes the focus, as the mouse does
  }
  // Indeterminate only for three-state kinds; push buttons keep no check.
  HWND check = Make("Button", BS_CHECKBOX, 1);
  HWND three = Make("Button", BS_3STATE, 2);
  HWND push = Make("Button", BS_PUSHBUTTON, 3);
  // The same BST_INDETERMINATE request to three kinds: the plain check box reports BST_CHECKED,
  // the three-state box keeps indeterminate, and the push button stays unchecked.
  for (HWND b : {check, three, push}) SendMessage(b, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // BM_SETSTATE sets the pushed look, which BM_GETSTATE reports in BST_PUSHED independently of any
  // check.
  SendMessage(push, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
}

// A group runs from a WS_GROUP button up to the next one; a click on an auto radio unchecks the
// other radios of its group only.
TEST_F(Controls, AutoRadioGroupsRunFromOneGroupStyleToTheNext) {
  HWND r[6];
  r[0] = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, 10);
  r[1] = Make("Button", BS_AUTORADIOBUTTON, 11);
  r[2] = Make("Button", BS_RADIOBUTTON, 12);   // a plain radio of the group is unchecked too
  r[3] = Make("Button", BS_AUTOCHECKBOX, 13);  // not a radio: untouched
  r[4] = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, 14);
  r[5] = Make("Button", BS_AUTORADIOBUTTON, 15);
  // Radios 0 and 2, the check box 3 and radio 4 of the second group start checked, so the click on
  // r[1] must clear 0 and 2 and leave 3 and 4: {0, 1, 0, 1, 1, 0}.
  for (int i : {0, 2, 3, 4}) SendMessage(r[i], BM_SETCHECK, BST_CHECKED, 0);
  s_log.clear();

  SendMessage(r[1], BM_CLICK, 0, 0);
  std::vector<LRESULT> checks;
  for (HWND b : r) checks.push_back(SendMessage(b, BM_GETCHECK, 0, 0));
  EXPECT_EQ(checks, (std::vector<LRESULT>{0, 1, 0, 1, 1, 0}));
  // Only the clicked button reports; the buttons it unchecked send nothing.
  EXPECT_EQ(s_log, std::vector<std::string>{Cmd(11, BN_CLICKED)});

  // r[5] is in the second group, so only r[4] is cleared: {0, 1, 0, 1, 0, 1}.
  SendMessage(r[5], BM_CLICK, 0, 0);
  checks.clear();
  for (HWND b : r) checks.push_back(SendMessage(b, BM_GETCHECK, 0, 0));
  EXPECT_EQ(checks, (std::vector<LRESULT>{0, 1, 0, 1, 0, 1}));
}

// A radio button is a tab stop while it is checked, so that Tab enters its
// group on the checked one.
TEST_F(Controls, ARadioButtonIsATabStopWhileItIsChecked) {
  HWND a = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10);
  HWND b = Make("Button", BS_AUTORADIOBUTTON | WS_TABSTOP, 11);
  HWND box = Make("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 12);
  // Reads the WS_TABSTOP bit of the two radios and the check box, in that order.
  auto stops = [&] {
    std::vector<bool> v;
    for (HWND h : {a, b, box}) v.push_back((GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP) != 0);
    return v;
  };
  // BM_SETCHECK does not touch the other radios, so a is unchecked explicitly before b is checked,
  // giving tab stops {false, true, true}.
  SendMessage(a, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(stops(), (std::vector<bool>{false, true, true}));
  SendMessage(a, BM_CLICK, 0, 0);   // the click unchecks the rest of the group
  EXPECT_EQ(stops(), (std::vector<bool>{true, false, true}));
  SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);   // a check box keeps its tab stop
  EXPECT_EQ(stops(), (std::vector<bool>{true, false, true}));
}

// Where the focus is, the control shows it, and it stops showing it when
// the focus moves on: each repaints on either change.
TEST_F(Controls, TheFocusShowsInTheControlThatHasItAndNowhereElse) {
  // A drop-down list with one selected item, whose field is drawn in the highlight colour while
  // focused.
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST, 20, "", 120, 100);
  SendMessage(combo, CB_ADDSTRING, 0, (LPARAM) "Zwischengeschoss");
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  HWND list = Make("ListBox", 0, 21, "", 120, 60);
  SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "eins");
  SendMessage(list, LB_SETCURSEL, 0, 0);
  HWND tabs = Make(WC_TABCONTROLA, 0, 22, "", 200, 80);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("Steuerwerte");
  SendMessage(tabs, TCM_INSERTITEMA, 0, (LPARAM)&item);
  // The push button that takes the focus away from each control in turn.
  HWND other = Make("Button", BS_PUSHBUTTON, 23, "OK", 60, 20);
  // A list of positions none of which is chosen yet, and an empty tree
  // (before, neither showed the focus: two Tab stops a person could not see).
  HWND positions = Make(WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL, 24, "", 200, 80);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = 150;
  column.pszText = const_cast<char*>("Position");
  SendMessage(positions, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
  LVITEMA row{};
  row.mask = LVIF_TEXT;
  row.pszText = const_cast<char*>("M2 Aussenwand Wind");
  SendMessage(positions, LVM_INSERTITEMA, 0, (LPARAM)&row);
  HWND tree = Make(WC_TREEVIEWA, TVS_HASBUTTONS, 25, "", 200, 80);
  // The highlight colour is how a focused drop-list field is recognised among the draw records.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // What a repaint of the control draws: "" when it was not repainted.
  auto repaint = [&](HWND control) {
    // Flushes any pending paint so the records hold what this repaint drew.
    UpdateWindow(control);
    std::string marks = "painted";
    for (const QorDrawRecord& r : QorWindowDrawing(control))
      // (a list box shows its selection either way, as on Windows; a
      // drop-down list's field is highlighted only while it has the focus)
      if (r.op == "DrawFocusRect" || (control == combo && r.color == highlight)) marks = "painted with the focus";
    // Checked after the loop so that a control with no records at all reports "" whatever the loop
    // set; the records are then cleared for the next call.
    if (QorWindowDrawing(control).empty()) marks = "";
    QorClearDrawing(control);
    return marks;
  };
  for (HWND control : {combo, list, tabs, positions, tree}) {
    SCOPED_TRACE(std::to_string(GetDlgCtrlID(control)));
    // Focus goes elsewhere first and the resulting paint is flushed and discarded, so the next
    // check sees only the repaint caused by gaining the focus.
    SetFocus(other);
    UpdateWindow(control);
    QorClearDrawing(control);
    SetFocus(control);
    // Gaining the focus must repaint with a focus mark, and losing it must repaint without one; a
    // missing repaint would give "".
    EXPECT_EQ(repaint(control), "painted with the focus");
    SetFocus(other);
    EXPECT_EQ(repaint(control), "painted");
  }
}

TEST_F(Controls, DisabledHiddenAndGroupBoxesIgnoreClicks) {
  HWND disabled = Make("Button", BS_AUTOCHECKBOX, 1);
  HWND hidden = Make("Button", BS_AUTOCHECKBOX, 2);
  HWND group = Make("Button", BS_GROUPBOX, 3);
  EnableWindow(disabled, FALSE);
  ShowWindow(hidden, SW_HIDE);
  s_log.clear();
  // A disabled button, a hidden one and a group box each ignore BM_CLICK: none becomes checked and
  // none sends BN_CLICKED.
  for (HWND b : {disabled, hidden, group}) {
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  }
  EXPECT_TRUE(s_log.empty());
  // BM_CLICK on a button that can be clicked takes the focus, so the disabled one must not have
  // received it.
  EXPECT_NE(GetFocus(), disabled);
}

TEST_F(Controls, ButtonStyleAndImages) {
  HWND button = Make("Button", BS_PUSHBUTTON | BS_NOTIFY | BS_BITMAP, 1);
  // BM_SETSTYLE replaces only the BS_TYPEMASK bits; BS_NOTIFY and BS_BITMAP survive the change to
  // BS_DEFPUSHBUTTON.
  SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & (BS_TYPEMASK | BS_NOTIFY | BS_BITMAP),
            BS_DEFPUSHBUTTON | BS_NOTIFY | BS_BITMAP);
  // A default push button answers WM_GETDLGCODE with both button flags.
  EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // Handle values that the test only passes in and compares.
  HBITMAP first = (HBITMAP)(INT_PTR)0x1234, second = (HBITMAP)(INT_PTR)0x5678;
  // BM_SETIMAGE returns the image it replaces: 0 the first time, then first.
  EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)first), 0);
  EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)second), (LRESULT)first);
  EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)second);
  // Asking for an icon when a bitmap is set gives 0.
  EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_ICON, 0), 0);
}

TEST_F(Controls, StaticPicturesAndClicks) {
  HWND picture = Make("Static", SS_ICON | SS_NOTIFY, 7);
  HICON icon = LoadIcon(NULL, IDI_WARNING);
  // STM_SETIMAGE also returns the previous image, none at first.
  EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_ICON, (LPARAM)icon), 0);
  EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_ICON, 0), (LRESULT)icon);
  // STM_GETICON reports the same icon as STM_GETIMAGE with IMAGE_ICON; the bitmap slot stays
  // empty.
  EXPECT_EQ(SendMessage(picture, STM_GETICON, 0, 0), (LRESULT)icon);
  EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  // Created with a resource name, the picture comes from the module (here the stock icons).
  HWND named = Make("Static", SS_ICON, 9, IDI_WARNING);
  EXPECT_EQ(SendMessage(named, STM_GETICON, 0, 0), (LRESULT)icon);
  EXPECT_EQ(GetWindowTextLength(named), 0);
  s_log.clear();
  // A button-up alone is enough for a click report; the SS_NOTIFY picture logs STN_CLICKED with
  // its id 7.
  SendMessage(picture, WM_LBUTTONUP, 0, 0);
  SendMessage(Make("Static", SS_LEFT, 8, "plain"), WM_LBUTTONUP, 0, 0);   // no SS_NOTIFY: silent
  EXPECT_EQ(s_log, std::vector<std::string>{Cmd(7, STN_CLICKED)});
}

// ---------------------------------------------------------------------- edit

TEST_F(Controls, EditTextNotificationsLimitAndReadOnly) {
  HWND single = Make("Edit", ES_AUTOHSCROLL, 1);
  HWND multi = Make("Edit", ES_MULTILINE, 2);
  s_log.clear();
  // A single-line edit reports EN_UPDATE before EN_CHANGE for WM_SETTEXT.
  SetWindowText(single, "abc");
  SetWindowText(multi, "x\r\ny\r\nz");
  EXPECT_EQ(s_log, (std::vector<std::string>{Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE)}));   // multi-line: silent
  // Two CRLF pairs give three lines; a single-line edit always has one.
  EXPECT_EQ(SendMessage(multi, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(single, EM_GETLINECOUNT, 0, 0), 1);

  // Typing keeps the limit (WM_SETTEXT does not) and reports the cut.
  SendMessage(single, EM_LIMITTEXT, 4, 0);
  s_log.clear();
  // The six bytes of "héllo" against a limit of 4 keep "h", the two bytes of "é" and one "l": the
  // limit counts bytes, and the typing reports success though text was cut.
  EXPECT_TRUE(QorControlTypeText(single, "h\xC3\xA9llo"));   // "héllo": the cut keeps é whole
  EXPECT_EQ(Text(single), "h\xC3\xA9l");
  // After the change, EN_MAXTEXT reports that typed text was cut.
  EXPECT_EQ(s_log, (std::vector<std::string>{Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE), Cmd(1, EN_MAXTEXT)}));
  // Typing sets the modify flag.
  EXPECT_EQ(SendMessage(single, EM_GETMODIFY, 0, 0), TRUE);
  SetWindowText(single, "longer than four");
  EXPECT_EQ(Text(single), "longer than four");

  // EM_SETREADONLY shows up as the ES_READONLY style bit.
  SendMessage(single, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLong(single, GWL_STYLE) & ES_READONLY);
  s_log.clear();
  // Typing into a read-only edit and into a disabled one fails, and neither sends a notification.
  EXPECT_FALSE(QorControlTypeText(single, "no"));
  EnableWindow(multi, FALSE);
  EXPECT_FALSE(QorControlTypeText(multi, "no"));
  EXPECT_TRUE(s_log.empty());
}

TEST_F(Controls, EditSelectionClampsAndReplaces) {
  HWND edit = Make("Edit", 0, 1, "hello world");
  // Both outputs start at 99 so a value EM_GETSEL failed to write would show up.
  DWORD start = 99, end = 99;
  struct Case { int from, to; DWORD start, end; } cases[] = {
      {0, -1, 0, 11},   // all
      {6, 100, 6, 11},  // past the end: clamped
      {8, 2, 2, 8},     // reversed: ordered
      {-1, 0, 8, 8},    // -1: no selection, the caret stays at the end
  };
  // The cases run in order, and the last depends on the previous one: 8,2 leaves 2..8, so -1
  // leaves no selection with the caret at 8.
  for (const Case& c : cases) {
    SendMessage(edit, EM_SETSEL, c.from, c.to);
    LRESULT packed = SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, c.start) << c.from << "," << c.to;
    EXPECT_EQ(end, c.end) << c.from << "," << c.to;
    // The packed result holds the start in the low word and the end in the high word.
    EXPECT_EQ(packed, MAKELRESULT(c.start, c.end));
  }
  SendMessage(edit, EM_SETSEL, 0, 5);
  s_log.clear();
  // Replacing "hello" (0..5) with "goodbye" leaves the caret after the new text, 0 + 7 = 7.
  SendMessage(edit, EM_REPLACESEL, FALSE, (LPARAM) "goodbye");
  EXPECT_EQ(Text(edit), "goodbye world");
  SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 7u);
  EXPECT_EQ(s_log, (std::vector<std::string>{Cmd(1, EN_UPDATE), Cmd(1, EN_CHANGE)}));
}

TEST_F(Controls, KeysReachTheFocusedControl) {
  HWND edit = Make("Edit", ES_UPPERCASE, 1);
  HWND check = Make("Button", BS_AUTOCHECKBOX, 2);
  SetFocus(edit);
  // Keys go to the focused edit: A and B give "AB", backspace removes B, C gives "AC";
  // ES_UPPERCASE keeps letters upper case.
  for (UINT vk : {(UINT)'A', (UINT)'B', (UINT)VK_BACK, (UINT)'C'}) QorPressKey(NULL, vk);
  EXPECT_EQ(Text(edit), "AC");
  SetFocus(check);
  s_log.clear();
  QorPressKey(NULL, VK_SPACE);   // down pushes, up clicks
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(s_log, std::vector<std::string>{Cmd(2, BN_CLICKED)});
}

// ------------------------------------------------------- combo and list box

TEST_F(Controls, ComboListEditsAndFinds) {
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 5);
  // CBS_SORT ignores case: "Alpha" and "alpha" compare equal and "Alpha" ends up first, both
  // before "beta" and "gamma".
  for (const char* s : {"beta", "Alpha", "gamma", "alpha"}) SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)s);
  auto items = [&] {
    std::vector<std::string> out;
    // 32 bytes is enough for every item text this test adds.
    char text[32];
    for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
      SendMessage(combo, CB_GETLBTEXT, i, (LPARAM)text);
      out.push_back(text);
    }
    return out;
  };
  EXPECT_EQ(items(), (std::vector<std::string>{"Alpha", "alpha", "beta", "gamma"}));
  // The returned index is where the item went; 6 is beyond the five items and refused, while -1
  // appends at 5.
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 1, (LPARAM) "zeta"), 1);   // never sorted
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 6, (LPARAM) "x"), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, -1, (LPARAM) "omega"), 5);
  EXPECT_EQ(items(), (std::vector<std::string>{"Alpha", "zeta", "alpha", "beta", "gamma", "omega"}));

  // Finding: prefix or exact, ASCII case ignored, after `start`, wrapping.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, -1, (LPARAM) "AL"), 0);
  // Search starts after the start index and wraps: from 0 it finds "alpha" at 2; from 2 it passes
  // beta, gamma and omega and wraps to "Alpha" at 0.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 0, (LPARAM) "al"), 2);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 2, (LPARAM) "al"), 0);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, -1, (LPARAM) "GAMMA"), 4);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, -1, (LPARAM) "gam"), CB_ERR);

  // Selection: no notification; the drop-list's text follows it.
  s_log.clear();
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 3, 0), 3);
  EXPECT_EQ(Text(combo), "beta");
  // A drop-list's text only follows its selection: WM_SETTEXT is refused with CB_ERR and the text
  // stays.
  EXPECT_EQ(SendMessage(combo, WM_SETTEXT, 0, (LPARAM) "other"), CB_ERR);
  EXPECT_EQ(Text(combo), "beta");
  // Deleting returns the remaining count; the selection at 3 shifts down to 2 with its item
  // "beta".
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 5);   // before the selection: it moves along
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
  // The list is now zeta, alpha, gamma, omega; deleting the selected index 2 leaves no selection
  // and an empty field.
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 2, 0), 4);   // the selection itself: none left
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(combo), "");
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_TRUE(s_log.empty());

  // Out of range.
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 4, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 4, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, -1, 7), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 3, 7), CB_OKAY);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 3, 0), 7);
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, -1, (LPARAM) "nothing"), CB_ERR);
  // CB_SELECTSTRING uses the prefix search: "om" selects omega at 3 and the field shows it.
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, -1, (LPARAM) "om"), 3);
  EXPECT_EQ(Text(combo), "omega");
  EXPECT_FALSE(QorControlTypeText(combo, "typed"));   // a drop-list has no edit part
}

// A press on the field soon after the last one comes as a double click (the
// class takes them): it opens the list as any press does, here after the
// keys closed the list the first press opened.
TEST_F(Controls, ComboOpensByTheSecondPressOfADoubleClick) {
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST, 6);
  SendMessage(combo, CB_ADDSTRING, 0, (LPARAM) "one");
  // The first press opens the list; Escape closes it again before the double click.
  SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessage(combo, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The second press arrives as WM_LBUTTONDBLCLK and must open the list like a plain press.
  SendMessage(combo, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(Controls, ComboEditPartAndDropDown) {
  HWND combo = Make("ComboBox", CBS_DROPDOWN, 6);
  SendMessage(combo, CB_ADDSTRING, 0, (LPARAM) "one");
  // A CBS_DROPDOWN accepts any text without choosing an item.
  SetWindowText(combo, "free text");
  EXPECT_EQ(Text(combo), "free text");
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Text(combo), "one");
  s_log.clear();
  // Typing "ONE" selects "one" though the case differs; typing "typed" matches nothing and clears
  // the selection.
  EXPECT_TRUE(QorControlTypeText(combo, "ONE"));   // the item of the typed text is selected
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(QorControlTypeText(combo, "typed"));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // Each typed text sends CBN_EDITUPDATE then CBN_EDITCHANGE; CB_SHOWDROPDOWN sends CBN_DROPDOWN
  // when opening and CBN_CLOSEUP when closing.
  EXPECT_EQ(s_log, (std::vector<std::string>{Cmd(6, CBN_EDITUPDATE), Cmd(6, CBN_EDITCHANGE), Cmd(6, CBN_EDITUPDATE),
                                             Cmd(6, CBN_EDITCHANGE), Cmd(6, CBN_DROPDOWN), Cmd(6, CBN_CLOSEUP)}));
  EXPECT_EQ(Text(combo), "typed");
  // Resetting clears both the items and the field's text.
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Text(combo), "");
}

// A drop-down combo box given WS_VSCROLL (as dialog templates give it for
// its list) shows no scroll bar beside its field: the field is the whole
// window.
TEST_F(Controls, ADropDownComboHasNoScrollBarBesideItsField) {
  for (DWORD kind : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
    HWND combo = Make("ComboBox", kind | WS_VSCROLL, 7);
    RECT window{}, client{};
    GetWindowRect(combo, &window);
    GetClientRect(combo, &client);
    // The client rectangle starts at 0, so client.right is its width; it must equal the full
    // window width, with no room kept for a scroll bar.
    EXPECT_EQ(client.right, window.right - window.left) << kind;
    // Destroyed so the second kind, with the same id 7, is the only child with that id.
    DestroyWindow(combo);
  }
}

TEST_F(Controls, ListBoxSingleAndMultipleSelection) {
  HWND single = Make("ListBox", LBS_NOTIFY, 1);
  HWND multi = Make("ListBox", LBS_MULTIPLESEL, 2);
  for (HWND list : {single, multi})
    for (const char* s : {"a", "b", "c", "d"}) SendMessage(list, LB_ADDSTRING, 0, (LPARAM)s);

  EXPECT_EQ(SendMessage(single, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessage(single, LB_GETSEL, 2, 0), 1);
  // LB_SETSEL works only on a multiple-selection list, and LB_GETSELCOUNT likewise answers LB_ERR
  // here.
  EXPECT_EQ(SendMessage(single, LB_SETSEL, TRUE, 1), LB_ERR);        // multiple selection only
  EXPECT_EQ(SendMessage(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(single, LB_SETCURSEL, (WPARAM)-1, 0), LB_ERR);  // -1 clears, answering LB_ERR
  EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), LB_ERR);

  // LB_SETCURSEL is for single-selection lists and is refused here.
  EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 1, 0), LB_ERR);
  // -1 as the index selects every item; then item 1 is deselected, leaving 0, 2 and 3.
  SendMessage(multi, LB_SETSEL, TRUE, -1);   // all
  SendMessage(multi, LB_SETSEL, FALSE, 1);
  int selected[8] = {};
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 8, (LPARAM)selected), 3);
  EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 2, (LPARAM)selected), 2);   // the buffer's size bounds it
  // Deleting the selected item 0 returns the three left, two of them selected; index 7 does not
  // exist.
  EXPECT_EQ(SendMessage(multi, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(multi, LB_GETSEL, 7, 0), LB_ERR);

  // Owner-drawn without strings: the "string" is item data, never read as text.
  HWND drawn = Make("ListBox", LBS_OWNERDRAWFIXED | LBS_SORT, 3);
  EXPECT_EQ(SendMessage(drawn, LB_ADDSTRING, 0, 0xBEEF), 0);
  EXPECT_EQ(SendMessage(drawn, LB_ADDSTRING, 0, 0xDEAD), 1);
  EXPECT_EQ(SendMessage(drawn, LB_GETITEMDATA, 1, 0), 0xDEAD);
  EXPECT_EQ(SendMessage(drawn, LB_FINDSTRING, -1, 0xDEAD), 1);
  LPARAM data = 0;
  // LB_GETTEXT copies the item data, reporting its size in bytes.
  EXPECT_EQ(SendMessage(drawn, LB_GETTEXT, 0, (LPARAM)&data), (LRESULT)sizeof data);
  EXPECT_EQ(data, 0xBEEF);
}

// An index argument is an int: a 64-bit WPARAM (or LPARAM) beyond the int
// range is no index, never the item of its low half, and nothing is read or
// written past the items.
TEST_F(Controls, IndexesBeyondTheIntRangeAreRefused) {
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST, 1);
  HWND list = Make("ListBox", LBS_MULTIPLESEL, 2);
  HWND tab = Make("SysTabControl32", 0, 3, "", 300, 200);
  TCITEMA item = {};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = (LPSTR) "tab";
  // Each list gets "a" and "b"; each tab is inserted at index 2, which, beyond the count, is
  // appended.
  for (const char* s : {"a", "b"}) {
    SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)s);
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM)s);
    SendMessage(tab, TCM_INSERTITEM, 2, (LPARAM)&item);
  }
  char text[64] = "";
  RECT rc = {};
  // A copy of the inserted item with a buffer for the text that TCM_GETITEM would fill.
  TCITEMA get = item;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  // A message taking an index in WPARAM, its LPARAM, and the answer it must give when that index
  // is refused.
  struct Case {
    HWND hwnd;
    UINT msg;
    LPARAM lParam;
    LRESULT refused;
  } cases[] = {
      {combo, CB_GETLBTEXT, (LPARAM)text, CB_ERR},   {combo, CB_GETLBTEXTLEN, 0, CB_ERR},
      {combo, CB_SETITEMDATA, 7, CB_ERR},            {combo, CB_GETITEMDATA, 0, CB_ERR},
      {combo, CB_DELETESTRING, 0, CB_ERR},           {combo, CB_INSERTSTRING, (LPARAM) "x", CB_ERR},
      {combo, CB_SETCURSEL, 0, CB_ERR},              {combo, CB_SETTOPINDEX, 0, CB_ERR},
      {list, LB_GETTEXT, (LPARAM)text, LB_ERR},      {list, LB_GETTEXTLEN, 0, LB_ERR},
      {list, LB_SETITEMDATA, 7, LB_ERR},             {list, LB_GETITEMDATA, 0, LB_ERR},
      {list, LB_DELETESTRING, 0, LB_ERR},            {list, LB_INSERTSTRING, (LPARAM) "x", LB_ERR},
      {list, LB_GETSEL, 0, LB_ERR},                  {list, LB_SETCARETINDEX, 0, LB_ERR},
      {list, LB_SETANCHORINDEX, 0, LB_ERR},          {list, LB_SETTOPINDEX, 0, LB_ERR},
      {list, LB_GETITEMRECT, (LPARAM)&rc, LB_ERR},   {tab, TCM_GETITEM, (LPARAM)&get, FALSE},
      {tab, TCM_SETITEM, (LPARAM)&item, FALSE},      {tab, TCM_DELETEITEM, 0, FALSE},
      {tab, TCM_GETITEMRECT, (LPARAM)&rc, FALSE},    {tab, TCM_HIGHLIGHTITEM, 1, FALSE},
      {tab, TCM_SETCURSEL, 0, -1},                   {tab, TCM_INSERTITEM, (LPARAM)&item, -1},
  };
  // With a 64-bit WPARAM the low halves of these values are 0, 1 and 0, all valid item indexes, so
  // a call that used the low half would act on an existing item.
  for (WPARAM high : {(WPARAM)0x100000000ull, (WPARAM)0x100000001ull, (WPARAM)0x7FFFFFFF00000000ull}) {
    for (const Case& c : cases) EXPECT_EQ(SendMessage(c.hwnd, c.msg, high, c.lParam), c.refused) << c.msg << " " << high;
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, (LPARAM)high), LB_ERR);   // the list's index in LPARAM
  }
  // Nothing changed: two items each, item data 0, nothing selected in the list, and the first tab,
  // selected when it was inserted, still selected.
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
  // The int -1 still means "all" or "from the start" however it is widened.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "a"), 0);
  // -1 in LPARAM selects every item, here both.
  EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, -1), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
}

// ----------------------------------------------------------------------- tab

TEST_F(Controls, TabInsertDeleteAndSelectionEdges) {
  HWND tab = Make("SysTabControl32", 0, 9, "", 300, 200);
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  char text[16];
  auto insert = [&](int index, const char* s) {
    item.pszText = (LPSTR)s;
    return (int)SendMessage(tab, TCM_INSERTITEM, index, (LPARAM)&item);
  };
  // An empty tab control has no selection.
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(insert(5, "A"), 0);   // beyond the count: appended; the first tab is selected
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(insert(7, "B"), 1);
  EXPECT_EQ(insert(0, "C"), 0);   // before the selection: "A" stays selected
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 1);
  // A negative index is refused, so three tabs remain: C, A, B.
  EXPECT_EQ(insert(-1, "X"), -1);
  EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 3);

  TCITEMA get = {};
  get.mask = TCIF_TEXT;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  // Index 2 is "B" after "C" went in at 0; index 3 does not exist.
  ASSERT_TRUE(SendMessage(tab, TCM_GETITEM, 2, (LPARAM)&get));
  EXPECT_STREQ(text, "B");
  EXPECT_FALSE(SendMessage(tab, TCM_GETITEM, 3, (LPARAM)&get));

  s_log.clear();
  EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 2, 0), 1);    // the previous selection; no notification
  EXPECT_EQ(SendMessage(tab, TCM_SETCURSEL, 3, 0), -1);   // out of range: unchanged
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(s_log.empty());
  // Deleting the selected tab leaves none selected; index 2 no longer exists, so the second delete
  // fails.
  EXPECT_TRUE(SendMessage(tab, TCM_DELETEITEM, 2, 0));   // the selected tab: none selected
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
  EXPECT_FALSE(SendMessage(tab, TCM_DELETEITEM, 2, 0));
  SendMessage(tab, TCM_SETCURSEL, 1, 0);
  // Deleting all tabs also clears the selection; the next insert is selected as the first was.
  EXPECT_TRUE(SendMessage(tab, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(insert(0, "again"), 0);
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
}

TEST_F(Controls, TabClicksNotifyAndMayBeRefused) {
  HWND tab = Make("SysTabControl32", 0, 9, "", 300, 200);
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  for (const char* s : {"First", "Second"}) {
    item.pszText = (LPSTR)s;
    // Index 9 is beyond the count, so each tab is appended.
    SendMessage(tab, TCM_INSERTITEM, 9, (LPARAM)&item);
  }
  RECT second = {};
  ASSERT_TRUE(SendMessage(tab, TCM_GETITEMRECT, 1, (LPARAM)&second));
  // A point one pixel inside the second tab's top-left corner, which the hit test places on its
  // label.
  TCHITTESTINFO hit = {{second.left + 1, second.top + 1}, 0};
  EXPECT_EQ(SendMessage(tab, TCM_HITTEST, 0, (LPARAM)&hit), 1);
  EXPECT_EQ(hit.flags, (UINT)TCHT_ONITEMLABEL);

  // With TCN_SELCHANGING refused, the press sends only that notification and the first tab stays
  // selected.
  s_refuse = {TCN_SELCHANGING};
  s_log.clear();
  SendMessage(tab, WM_LBUTTONDOWN, 0, MAKELPARAM(second.left + 1, second.top + 1));
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(s_log, std::vector<std::string>{Ntf(9, TCN_SELCHANGING)});
  s_refuse.clear();
  s_log.clear();
  // Unrefused, the same press sends TCN_SELCHANGING, moves the selection and then sends
  // TCN_SELCHANGE.
  SendMessage(tab, WM_LBUTTONDOWN, 0, MAKELPARAM(second.left + 1, second.top + 1));
  EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(s_log, (std::vector<std::string>{Ntf(9, TCN_SELCHANGING), Ntf(9, TCN_SELCHANGE)}));

  // The display area and back.
  RECT rc = {0, 0, 300, 200}, back;
  // FALSE turns the window rectangle into the display area below the tabs; TRUE turns it back,
  // which must give the original rectangle.
  SendMessage(tab, TCM_ADJUSTRECT, FALSE, (LPARAM)&rc);
  EXPECT_GT(rc.top, second.bottom - 1);
  back = rc;
  SendMessage(tab, TCM_ADJUSTRECT, TRUE, (LPARAM)&back);
  RECT window = {0, 0, 300, 200};
  EXPECT_TRUE(EqualRect(&back, &window));
}

// ---------------------------------------------------------------------- tree

class Tree : public Controls {
 protected:
  // Every Tree test gets one tree view, id 20, with buttons and lines at the root, tall enough for
  // the items the tests show.
  void SetUp() override {
    Controls::SetUp();
    tree = Make("SysTreeView32", TVS_HASBUTTONS | TVS_LINESATROOT, 20, "", 200, 160);
  }
  // Inserts an item with text and item data under parentItem after the given item, returning its
  // handle or NULL on failure.
  HTREEITEM Insert(const char* text, HTREEITEM parentItem = TVI_ROOT, HTREEITEM after = TVI_LAST, LPARAM data = 0) {
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = parentItem;
    tvis.hInsertAfter = after;
    tvis.item.mask = TVIF_TEXT | TVIF_PARAM;
    tvis.item.pszText = (LPSTR)text;
    tvis.item.lParam = data;
    return (HTREEITEM)SendMessage(tree, TVM_INSERTITEM, 0, (LPARAM)&tvis);
  }
  // TVM_GETNEXTITEM with a relation code; item defaults to NULL for codes that need no starting
  // item.
  HTREEITEM Next(UINT code, HTREEITEM item = NULL) {
    return (HTREEITEM)SendMessage(tree, TVM_GETNEXTITEM, code, (LPARAM)item);
  }
  // Walks the first child and then its next siblings, giving each text followed by a space, such
  // as "a K m b z ".
  std::string Children(HTREEITEM parentItem) {
    std::string out;
    for (HTREEITEM c = Next(TVGN_CHILD, parentItem); c; c = Next(TVGN_NEXT, c)) out += ItemText(tree, c) + " ";
    return out;
  }
  // A state mask of 0xFFFF asks for every state bit.
  UINT State(HTREEITEM item) { return (UINT)SendMessage(tree, TVM_GETITEMSTATE, (WPARAM)item, 0xFFFF); }

  HWND tree = NULL;
};

TEST_F(Tree, InsertOrders) {
  HTREEITEM m = Insert("m");
  // "a" goes first; "z" last; "K" with TVI_SORT lands before "m" as k sorts before m without case;
  // "b" goes right after "m".
  Insert("a", TVI_ROOT, TVI_FIRST);
  Insert("z");
  Insert("K", TVI_ROOT, TVI_SORT);   // before "m" without case, though the rest is unsorted
  Insert("b", TVI_ROOT, m);          // after an item
  EXPECT_EQ(Children(TVI_ROOT), "a K m b z ");
  HTREEITEM child = Insert("child", m);
  // The root's first item "a" is not a child of m, so "late" is appended after "child".
  HTREEITEM late = Insert("late", m, Next(TVGN_ROOT));   // not a sibling: appended
  EXPECT_EQ(Next(TVGN_NEXT, child), late);
  EXPECT_EQ(Children(m), "child late ");
  // Seven items: a, K, m, b, z, child, late.
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 7);
  // A NULL parent walks the root level as TVI_ROOT does.
  EXPECT_EQ(Children(NULL), Children(TVI_ROOT));
}

TEST_F(Tree, EveryGetNextItemCode) {
  // The tree is A {A1, A2 {A2x}}, B {B1}, C.
  HTREEITEM a = Insert("A"), a1 = Insert("A1", a), a2 = Insert("A2", a), a2x = Insert("A2x", a2);
  HTREEITEM b = Insert("B"), b1 = Insert("B1", b), c = Insert("C");
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)a);   // A open, A2 and B closed
  // Only A is open, so the visible order is A, A1, A2, B, C: the next visible after A2 is B, and
  // B1 inside the closed B has none.
  struct Case { UINT code; HTREEITEM from, expected; } cases[] = {
      {TVGN_ROOT, NULL, a},           {TVGN_CHILD, NULL, a},
      {TVGN_CHILD, TVI_ROOT, a},      {TVGN_CHILD, a2, a2x},
      {TVGN_CHILD, c, NULL},          {TVGN_NEXT, a1, a2},
      {TVGN_NEXT, a2, NULL},          {TVGN_PREVIOUS, b, a},
      {TVGN_PREVIOUS, a, NULL},       {TVGN_PARENT, a2x, a2},
      {TVGN_PARENT, a, NULL},         {TVGN_FIRSTVISIBLE, NULL, a},
      {TVGN_NEXTVISIBLE, a2, b},      {TVGN_NEXTVISIBLE, b1, NULL},   // inside a closed item
      {TVGN_PREVIOUSVISIBLE, b, a2},  {TVGN_PREVIOUSVISIBLE, a, NULL},
      {TVGN_LASTVISIBLE, NULL, c},    {TVGN_CARET, NULL, NULL},
      {TVGN_DROPHILITE, NULL, NULL},
  };
  for (const Case& k : cases)
    EXPECT_EQ(Next(k.code, k.from), k.expected) << k.code << " from " << ItemText(tree, k.from);
  // Drop-highlighting B1 works though it is hidden, and sets its TVIS_DROPHILITED bit.
  SendMessage(tree, TVM_SELECTITEM, TVGN_DROPHILITE, (LPARAM)b1);
  EXPECT_EQ(Next(TVGN_DROPHILITE), b1);
  EXPECT_TRUE(State(b1) & TVIS_DROPHILITED);
}

TEST_F(Tree, DeletingAnnouncesChildrenFirstAndLeavesStaleHandles) {
  HTREEITEM a = Insert("A"), a1 = Insert("A1", a), a1x = Insert("A1x", a1), a2 = Insert("A2", a);
  HTREEITEM b = Insert("B");
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)a1x);
  s_log.clear();
  // A subtree is announced child first, depth first: A1x, A1, A2, then A, each as an old item with
  // no new item and action 0; only B is left.
  EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, (LPARAM)a));
  EXPECT_EQ(s_log, (std::vector<std::string>{"DELETE 0 A1x>-", "DELETE 0 A1>-", "DELETE 0 A2>-", "DELETE 0 A>-"}));
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 1);
  // The caret was on A1x; it is cleared with no selection notification, as the log holds only
  // deletions.
  EXPECT_EQ(Next(TVGN_CARET), (HTREEITEM)NULL);   // the selection went with it, silently

  // Every use of a stale handle fails cleanly.
  for (HTREEITEM stale : {a, a1, a1x, a2}) {
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = stale;
    EXPECT_FALSE(SendMessage(tree, TVM_GETITEM, 0, (LPARAM)&item));
    EXPECT_FALSE(SendMessage(tree, TVM_SETITEM, 0, (LPARAM)&item));
    EXPECT_FALSE(SendMessage(tree, TVM_DELETEITEM, 0, (LPARAM)stale));
    EXPECT_FALSE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)stale));
    EXPECT_FALSE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)stale));
    EXPECT_FALSE(Next(TVGN_NEXT, stale));
    EXPECT_FALSE(Insert("orphan", stale));
  }
  EXPECT_NE(Insert("new"), a);   // handles are never reused

  // TVI_ROOT deletes everything; destroying the tree announces what is left.
  s_log.clear();
  // TVI_ROOT deletes every remaining root item, each announced in order.
  EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT));
  EXPECT_EQ(s_log, (std::vector<std::string>{"DELETE 0 B>-", "DELETE 0 new>-"}));
  Insert("last");
  s_log.clear();
  // Destroying the tree announces a deletion for each item still in it.
  DestroyWindow(tree);
  EXPECT_EQ(s_log, std::vector<std::string>{"DELETE 0 last>-"});
  (void)b;
}

TEST_F(Tree, ExpandStatesAndTheirNotifications) {
  HTREEITEM a = Insert("A"), leaf = Insert("leaf");
  Insert("A1", a);
  auto expand = [&](UINT code, HTREEITEM item) { return SendMessage(tree, TVM_EXPAND, code, (LPARAM)item); };
  // A leaf has nothing to expand; a collapsed item cannot be collapsed.
  EXPECT_FALSE(expand(TVE_EXPAND, leaf));     // nothing to expand
  EXPECT_FALSE(expand(TVE_COLLAPSE, a));      // already collapsed
  s_refuse = {TVN_ITEMEXPANDING};
  s_log.clear();
  // The refused TVN_ITEMEXPANDING makes the expand fail and leaves the state bit clear.
  EXPECT_FALSE(expand(TVE_EXPAND, a));        // refused by the parent
  EXPECT_FALSE(State(a) & TVIS_EXPANDED);
  s_refuse.clear();
  s_log.clear();
  // Toggling a collapsed item expands it and sets both TVIS_EXPANDED and TVIS_EXPANDEDONCE.
  EXPECT_TRUE(expand(TVE_TOGGLE, a));
  EXPECT_EQ(State(a) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), (UINT)(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  EXPECT_TRUE(expand(TVE_EXPAND, a));         // already open: success, silent
  EXPECT_TRUE(expand(TVE_COLLAPSE, a));       // expanded once: silent from now on
  EXPECT_TRUE(expand(TVE_EXPAND, a));
  // Only the first expansion is announced, with action 2 (TVE_EXPAND), no old item and A as the
  // new item.
  EXPECT_EQ(s_log, (std::vector<std::string>{"EXPANDING 2 ->A", "EXPANDED 2 ->A"}));

  // Collapse-reset removes the children and forgets the first expansion.
  s_log.clear();
  // The reset deletes A1, announcing it, and clears both expansion bits, so the next expansion
  // notifies again with two lines.
  EXPECT_TRUE(expand(TVE_COLLAPSE | TVE_COLLAPSERESET, a));
  EXPECT_EQ(s_log, std::vector<std::string>{"DELETE 0 A1>-"});
  EXPECT_EQ(State(a) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), 0u);
  Insert("A1 again", a);
  s_log.clear();
  EXPECT_TRUE(expand(TVE_EXPAND, a));
  EXPECT_EQ(s_log.size(), 2u);

  // The state bit set directly changes the display without notifications.
  TVITEMA item = {};
  item.mask = TVIF_STATE;
  item.hItem = a;
  item.stateMask = TVIS_EXPANDED;
  item.state = 0;
  SendMessage(tree, TVM_SETITEM, 0, (LPARAM)&item);
  EXPECT_EQ(Next(TVGN_LASTVISIBLE), leaf);
}

TEST_F(Tree, SelectionNotifiesExpandsParentsAndMayBeRefused) {
  HTREEITEM a = Insert("A"), a1 = Insert("A1", a), b = Insert("B");
  s_log.clear();
  // A programmatic selection logs action 0; the hidden A1 is then shown by expanding A, after
  // SELCHANGED.
  EXPECT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)a1));
  EXPECT_EQ(s_log, (std::vector<std::string>{"SELCHANGING 0 ->A1", "SELCHANGED 0 ->A1", "EXPANDING 2 ->A",
                                             "EXPANDED 2 ->A"}));
  EXPECT_EQ(Next(TVGN_CARET), a1);
  EXPECT_TRUE(State(a1) & TVIS_SELECTED);

  s_log.clear();
  // Selecting the item already selected succeeds and sends nothing.
  EXPECT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)a1));   // already selected: silent
  EXPECT_TRUE(s_log.empty());

  s_refuse = {TVN_SELCHANGING};
  // A refused user selection fails and leaves the caret on A1.
  EXPECT_FALSE(QorTreeSelectByUser(tree, b, TVC_BYMOUSE));
  EXPECT_EQ(Next(TVGN_CARET), a1);
  s_refuse.clear();
  s_log.clear();
  EXPECT_TRUE(QorTreeSelectByUser(tree, b, TVC_BYMOUSE));
  // The mouse selection logs action 1, TVC_BYMOUSE, with the old and new items, and moves the
  // TVIS_SELECTED bit.
  EXPECT_EQ(s_log, (std::vector<std::string>{"SELCHANGING 1 A1>B", "SELCHANGED 1 A1>B"}));
  EXPECT_FALSE(State(a1) & TVIS_SELECTED);
  EXPECT_TRUE(State(b) & TVIS_SELECTED);

  // Keys move along the visible items.
  s_log.clear();
  // A is open, so the visible item above B is A1; a keyboard move logs action 2.
  SendMessage(tree, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Next(TVGN_CARET), a1);
  EXPECT_EQ(s_log.back(), "SELCHANGED 2 B>A1");
  // Selecting NULL succeeds and leaves no selection.
  EXPECT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, 0));   // NULL: no selection
  EXPECT_EQ(Next(TVGN_CARET), (HTREEITEM)NULL);
}

TEST_F(Tree, ItemDataImagesStatesAndText) {
  HTREEITEM item = Insert("a rather long text", TVI_ROOT, TVI_LAST, 42);
  TVITEMA set = {};
  set.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  set.hItem = item;
  set.iImage = 3;
  set.iSelectedImage = 4;
  // The state mask limits which bits TVM_SETITEM changes, so TVIS_CUT, outside it, is not set.
  set.stateMask = TVIS_BOLD | TVIS_STATEIMAGEMASK;
  set.state = TVIS_BOLD | INDEXTOSTATEIMAGEMASK(2) | TVIS_CUT;   // TVIS_CUT is outside the mask
  ASSERT_TRUE(SendMessage(tree, TVM_SETITEM, 0, (LPARAM)&set));

  char text[8];
  TVITEMA get = {};
  get.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
  get.hItem = item;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  // Asking for every state bit returns bold and the state image index 2 only.
  get.stateMask = 0xFFFF;
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEM, 0, (LPARAM)&get));
  // The 8-byte buffer takes seven characters and the terminator.
  EXPECT_STREQ(text, "a rathe");   // cut to the buffer
  EXPECT_EQ(get.iImage, 3);
  EXPECT_EQ(get.iSelectedImage, 4);
  EXPECT_EQ(get.lParam, 42);
  EXPECT_EQ(get.state, (UINT)(TVIS_BOLD | INDEXTOSTATEIMAGEMASK(2)));
  // The item has no children, so cChildren is 0; a narrower state mask reports only the bits it
  // names.
  EXPECT_EQ(get.cChildren, 0);
  get.stateMask = TVIS_BOLD;
  SendMessage(tree, TVM_GETITEM, 0, (LPARAM)&get);
  EXPECT_EQ(get.state, (UINT)TVIS_BOLD);

  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR8, 4, 4);
  // Each setter returns what it replaces: no image list at first, and -1 as the previous
  // background colour.
  EXPECT_EQ(SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)images), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), (LRESULT)images);
  EXPECT_EQ(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0), 0);
  EXPECT_EQ(SendMessage(tree, TVM_SETBKCOLOR, 0, RGB(1, 2, 3)), -1);
  EXPECT_EQ(SendMessage(tree, TVM_GETBKCOLOR, 0, 0), (LRESULT)RGB(1, 2, 3));

  // The item rectangle and the hit test agree.
  RECT rc;
  memcpy(&rc, &item, sizeof item);   // the item goes in where the rectangle comes out
  // TRUE asks for the text part of the item, whose top-left corner plus one pixel the hit test
  // must place on the label.
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&rc));
  TVHITTESTINFO hit = {{rc.left + 1, rc.top + 1}, 0, NULL};
  EXPECT_EQ((HTREEITEM)SendMessage(tree, TVM_HITTEST, 0, (LPARAM)&hit), item);
  EXPECT_EQ(hit.flags, (UINT)TVHT_ONITEMLABEL);
  // 40 pixels below the only item lies no item.
  hit.pt = {rc.left + 1, rc.bottom + 40};
  EXPECT_EQ((HTREEITEM)SendMessage(tree, TVM_HITTEST, 0, (LPARAM)&hit), (HTREEITEM)NULL);
  EXPECT_EQ(hit.flags, (UINT)TVHT_NOWHERE);
  ImageList_Destroy(images);
}

TEST_F(Tree, SortChildren) {
  HTREEITEM g = Insert("g");
  for (const char* s : {"c", "A", "b"}) Insert(s, g);
  HTREEITEM z = Insert("z", g);
  Insert("y", z);
  Insert("x", z);
  // FALSE sorts only g's children, ignoring case, so z's children stay "y x"; TRUE sorts the whole
  // subtree.
  SendMessage(tree, TVM_SORTCHILDREN, FALSE, (LPARAM)g);
  EXPECT_EQ(Children(g), "A b c z ");
  EXPECT_EQ(Children(z), "y x ");
  SendMessage(tree, TVM_SORTCHILDREN, TRUE, (LPARAM)g);
  EXPECT_EQ(Children(z), "x y ");
}

// ------------------------------------------------------------------ progress

TEST_F(Controls, ProgressRangesPositionsAndSteps) {
  HWND bar = Make("msctls_progress32", 0, 30);
  PBRANGE range = {};
  // With TRUE the low bound is returned and the structure filled; a new bar runs from 0 to 100.
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, (LPARAM)&range), 0);
  EXPECT_EQ(range.iHigh, 100);
  // PBM_SETRANGE returns the previous range packed as low and high words.
  EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 60000)), MAKELRESULT(0, 100));
  // 60000 does not fit in a signed 16-bit value; the high bound reads back as 60000, so the halves
  // are unsigned.
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 60000);   // unsigned 16-bit halves
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 10);            // clamped into the new range

  SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 4));
  SendMessage(bar, PBM_SETSTEP, 1, 0);
  // Each step gives the message, its argument, the value it returns and the position after it.
  struct Step { UINT msg; WPARAM arg; LRESULT previous; int after; } steps[] = {
      {PBM_SETPOS, 9, 4, 4},                 // clamped to the top (SETRANGE clamped 10 to 4)
      {PBM_DELTAPOS, (WPARAM)-7, 4, 0},      // clamped to the bottom
      {PBM_STEPIT, 0, 0, 1},
      {PBM_STEPIT, 0, 1, 2},
      {PBM_STEPIT, 0, 2, 3},
      {PBM_STEPIT, 0, 3, 4},
      {PBM_STEPIT, 0, 4, 0},                 // past the upper bound: back to the lower
      {PBM_SETSTEP, (WPARAM)-3, 1, 0},       // the previous step
      {PBM_STEPIT, 0, 0, 4},                 // below the lower bound: to the upper
  };
  // STEPIT returns the previous position; 4 + 1 = 5 is past 4 and wraps to 0, while 0 - 3 = -3
  // wraps to 4.
  for (const Step& s : steps) {
    EXPECT_EQ(SendMessage(bar, s.msg, s.arg, 0), s.previous) << s.msg;
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), s.after) << s.msg;
  }
  // PBM_SETRANGE32 also returns the previous range packed, and the signed low bound -50 reads
  // back.
  EXPECT_EQ(SendMessage(bar, PBM_SETRANGE32, (WPARAM)-50, 50), MAKELRESULT(0, 4));
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), -50);
  // With low and high both 7, stepping returns 7 and the position stays 7.
  SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(7, 7));   // empty range: everything is 7
  EXPECT_EQ(SendMessage(bar, PBM_STEPIT, 0, 0), 7);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 7);
}

}  // namespace
