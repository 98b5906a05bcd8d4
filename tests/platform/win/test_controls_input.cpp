// The standard controls under a person's input: only the messages a mouse
// and a keyboard make (button and move messages, WM_KEYDOWN with WM_CHAR,
// one WM_CHAR per UTF-8 byte), posted and pumped as the display posts them.
#include <windows.h>

#include <gtest/gtest.h>

#include "qortest.h"
#include "qwindisplay.h"
#include "qwinrender.h"
#include "win_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace controlinput {

std::vector<std::string> s_log;   // "cmd <id> <code>", "ntf <id> <code>", "vscroll <code> <pos>"

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      s_log.push_back("cmd " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
      return 0;
    case WM_HELP:
      s_log.push_back("help " + std::to_string(reinterpret_cast<const HELPINFO*>(lParam)->iCtrlId));
      return TRUE;
    case WM_CONTEXTMENU:
      s_log.push_back("context " + std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))) + " " +
                      std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)));
      return 0;
    case WM_NOTIFY: {
      const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr->code == TVN_SELCHANGED)
        s_log.push_back("tvsel " + std::to_string(reinterpret_cast<const NMTREEVIEWA*>(lParam)->action));
      else
        s_log.push_back("ntf " + std::to_string(hdr->idFrom) + " " + std::to_string(static_cast<int>(hdr->code)));
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

class ControlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    QorPlatformResetForTests();
    s_log.clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "QorInputTestParent";
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, "QorInputTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(parent);
  }
  void TearDown() override { QorPlatformResetForTests(); }

  HWND Make(const char* cls, DWORD style, int id, const char* text = "", int cx = 200, int cy = 24) {
    HWND hwnd = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), NULL, NULL);
    EXPECT_TRUE(hwnd) << cls;
    return hwnd;
  }
  HWND MakeWideList();

  static std::string Text(HWND hwnd) {
    char buffer[256] = "";
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  static std::pair<int, int> Sel(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  // Bytes as the display sends a person's typing: one WM_CHAR each.
  static void TypeBytes(HWND target, const std::string& bytes) {
    for (unsigned char c : bytes) PostMessageA(target, WM_CHAR, c, 1);
    QorPumpMessages();
  }
  // Runs a little script of keys and typed text on the focus window:
  // "{Left}", "{S-End}", "{C-a}" (S- Shift, C- Ctrl) press a key, any
  // other byte is typed.
  static void Keys(const std::string& script) {
    for (size_t i = 0; i < script.size();) {
      if (script[i] != '{') {
        size_t next = script.find('{', i);
        if (next == std::string::npos) next = script.size();
        TypeBytes(GetFocus(), script.substr(i, next - i));
        i = next;
        continue;
      }
      size_t close = script.find('}', i);
      std::string key = script.substr(i + 1, close - i - 1);
      i = close + 1;
      UINT modifiers = 0;
      while (key.size() > 2 && key[1] == '-') {
        modifiers |= key[0] == 'S' ? QOR_KEY_SHIFT : QOR_KEY_CONTROL;
        key = key.substr(2);
      }
      static const std::pair<const char*, UINT> names[] = {
          {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP},       {"Down", VK_DOWN},     {"Home", VK_HOME},
          {"End", VK_END},   {"Del", VK_DELETE},  {"BS", VK_BACK},     {"Enter", VK_RETURN},  {"Ins", VK_INSERT},
          {"Tab", VK_TAB},   {"Space", VK_SPACE}, {"Esc", VK_ESCAPE}};
      UINT vk = key.size() == 1 ? static_cast<UINT>(key[0] - 'a' + 'A') : 0;
      for (const auto& n : names)
        if (key == n.first) vk = n.second;
      ASSERT_NE(vk, 0u) << key;
      QorPressKey(NULL, vk, modifiers);
    }
  }
  // The x where byte position `pos` of the edit's text starts, as painted.
  static int XOf(HWND edit, size_t pos) {
    return static_cast<short>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, pos, 0)));
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : s_log) n += l == line;
    return n;
  }

  HWND parent = NULL;
};

// Items "item 0" to "item <count - 1>" at the end of a list view.
void InsertNamedItems(HWND list, int count) {
  for (int i = 0; i < count; ++i) {
    std::string name = "item " + std::to_string(i);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = name.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// ------------------------------------------------------------------ edits

TEST_F(ControlInput, EditKeysMoveSelectAndChange) {
  struct Case {
    DWORD style;
    const char* start;   // the text before (set with WM_SETTEXT: caret at 0)
    const char* keys;
    const char* text;    // after
    int selStart, selEnd;
  } cases[] = {
      {0, "", "12,5", "12,5", 4, 4},
      {0, "abc", "{End}{Left}{BS}", "ac", 1, 1},
      {0, "abc", "{Right}{Del}", "ac", 1, 1},
      {0, "abcdef", "{End}{S-Left}{S-Left}", "abcdef", 4, 6},
      {0, "abcdef", "{End}{S-Left}{S-Left}X", "abcdX", 5, 5},
      {0, "abcdef", "{S-End}{Left}", "abcdef", 0, 0},          // Left ends a selection at its start
      {0, "abcdef", "{S-End}{Right}", "abcdef", 6, 6},
      {0, "abc", "{End}{S-Home}{S-Right}", "abc", 1, 3},       // the caret is the moving end
      {0, "Grüße", "{End}{Left}{Left}", "Grüße", 4, 4},        // over whole characters (ß, ü: 2 bytes)
      {0, "Grüße", "{End}{Left}{Left}{Del}", "Grüe", 4, 4},
      {0, "Grüße", "{End}{Left}{BS}{BS}", "Gre", 2, 2},
      {0, "one two three", "{End}{C-Left}", "one two three", 8, 8},
      {0, "one two three", "{End}{C-Left}{C-Left}{C-S-Right}", "one two three", 4, 8},
      {0, "abc", "{C-a}", "abc", 0, 3},
      {0, "abc", "{C-a}{C-c}{End}{C-v}", "abcabc", 6, 6},
      {0, "abc", "{C-a}{C-x}", "", 0, 0},
      {0, "abc", "{C-a}{C-x}{C-v}{C-v}", "abcabc", 6, 6},
      {0, "abc", "{S-End}{C-Ins}{Home}{S-Ins}", "abcabc", 3, 3},
      {ES_NUMBER, "1", "{End}x2", "12", 2, 2},
      {ES_READONLY, "abc", "{C-a}{BS}x{Del}", "abc", 0, 3},
      {ES_MULTILINE | ES_WANTRETURN, "ab\r\ncd", "{C-End}{Up}", "ab\r\ncd", 2, 2},
      {ES_MULTILINE | ES_WANTRETURN, "ab\r\ncd", "{Right}{Down}{S-Home}", "ab\r\ncd", 4, 5},
      {ES_MULTILINE | ES_WANTRETURN, "ab\r\ncd", "{End}{Enter}x", "ab\r\nx\r\ncd", 5, 5},
      {ES_MULTILINE | ES_WANTRETURN, "ab\r\ncd", "{C-End}{Left}{Left}{BS}", "abcd", 2, 2},   // CR LF is one character
  };
  for (const Case& c : cases) {
    HWND edit = Make("Edit", c.style, 7);
    SetWindowTextA(edit, c.start);
    SetFocus(edit);
    Keys(c.keys);
    EXPECT_EQ(Text(edit), c.text) << c.start << " " << c.keys;
    EXPECT_EQ(Sel(edit), std::make_pair(c.selStart, c.selEnd)) << c.start << " " << c.keys;
    DestroyWindow(edit);
  }
}

TEST_F(ControlInput, EditTakesMultiByteCharactersWhole) {
  HWND edit = Make("Edit", 0, 7);
  SetFocus(edit);
  s_log.clear();
  const std::string change = "cmd 7 " + std::to_string(EN_CHANGE);
  // The lead byte alone changes nothing; its continuation makes the letter.
  TypeBytes(edit, "\xC3");
  EXPECT_EQ(Text(edit), "");
  EXPECT_EQ(Count(change), 0);
  TypeBytes(edit, "\xA4");
  EXPECT_EQ(Text(edit), "\xC3\xA4");
  EXPECT_EQ(Count(change), 1);
  // Three and four bytes, each one change.
  TypeBytes(edit, "\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Text(edit), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Count(change), 3);
  // Broken sequences leave nothing behind: a stray continuation byte, a
  // lead byte cut off by another character, bytes that lead nothing.
  TypeBytes(edit, "\x80" "\xC3" "a" "\xC0\xAF" "\xFF" "\xED\xA0\x80");
  EXPECT_EQ(Text(edit), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "a");
  EXPECT_EQ(Count(change), 4);
  EXPECT_TRUE(QorUtf8Valid(Text(edit).data(), Text(edit).size()));
  // A lead byte left waiting when the focus goes is dropped.
  TypeBytes(edit, "\xC3");
  SetFocus(parent);
  SetFocus(edit);
  TypeBytes(edit, "\xA4");
  EXPECT_EQ(Text(edit), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "a");
}

TEST_F(ControlInput, EditClicksPlaceTheCaretAndDragsSelect) {
  HWND other = Make("Edit", 0, 8, "x");
  HWND edit = Make("Edit", 0, 7, "one two three");
  SetFocus(other);
  const int y = 8;
  // A click between characters: the caret goes to the nearer boundary.
  ASSERT_TRUE(QorMouseClick(edit, XOf(edit, 2) + 1, y));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Sel(edit), std::make_pair(2, 2));
  ASSERT_TRUE(QorMouseClick(edit, XOf(edit, 5) - 1, y));
  EXPECT_EQ(Sel(edit), std::make_pair(5, 5));
  ASSERT_TRUE(QorMouseClick(edit, 500, y));   // beyond the text: its end
  EXPECT_EQ(Sel(edit), std::make_pair(13, 13));
  // A drag selects from where it started; backwards too.
  ASSERT_TRUE(QorMouseDown(edit, XOf(edit, 8), y));
  ASSERT_TRUE(QorMouseMove(edit, XOf(edit, 10), y));
  EXPECT_EQ(Sel(edit), std::make_pair(8, 10));
  ASSERT_TRUE(QorMouseMove(edit, XOf(edit, 4), y));
  ASSERT_TRUE(QorMouseUp(edit, XOf(edit, 4), y));
  EXPECT_EQ(Sel(edit), std::make_pair(4, 8));
  EXPECT_EQ(GetCapture(), static_cast<HWND>(NULL));
  // Moving without the button selects nothing more; Shift+click extends
  // from the anchor, where the drag began.
  ASSERT_TRUE(QorMouseMove(edit, XOf(edit, 1), y));
  EXPECT_EQ(Sel(edit), std::make_pair(4, 8));
  QorSetKeyState(VK_SHIFT, true);
  ASSERT_TRUE(QorMouseClick(edit, XOf(edit, 13), y));
  QorSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(Sel(edit), std::make_pair(8, 13));
  // A double click selects the word under the pointer.
  ASSERT_TRUE(QorMouseDoubleClick(edit, XOf(edit, 5), y));
  EXPECT_EQ(Sel(edit), std::make_pair(4, 7));
  // Typing replaces what the mouse selected.
  TypeBytes(edit, "2");
  EXPECT_EQ(Text(edit), "one 2 three");
}

// With a person at a display, places follow the glyphs the renderer draws
// (narrow letters take less room than wide ones); without one, headless
// programs measure with the fixed metrics and never load a font.
class StandInDisplay : public CQorDisplay {
 public:
  StandInDisplay() { QorSetDisplay(this); }
  ~StandInDisplay() override { QorSetDisplay(NULL); }
  bool WaitForInput(int) override { return false; }
  void TopLevelChanged(HWND) override {}
  void TopLevelDestroyed(HWND) override {}
};

TEST_F(ControlInput, WithAPersonPlacesFollowTheGlyphsDrawn) {
  HWND narrow = Make("Edit", 0, 9, "iiii"), wide = Make("Edit", 0, 10, "MMMM");
  StandInDisplay display;
  EXPECT_LT(XOf(narrow, 4), XOf(wide, 4));
  EXPECT_LT(XOf(narrow, 1), XOf(narrow, 2));
  HWND edit = Make("Edit", 0, 11, "Wanddicke");
  ASSERT_TRUE(QorMouseClick(edit, XOf(edit, 4) + 1, 8));
  EXPECT_EQ(Sel(edit), std::make_pair(4, 4));
}

TEST_F(ControlInput, LongTextScrollsToKeepTheCaretInView) {
  HWND edit = Make("Edit", ES_AUTOHSCROLL, 7, "", 60);
  SetFocus(edit);
  std::string text(40, 'm');
  TypeBytes(edit, text);
  // The last character shows at the right edge: a click there hits its end.
  RECT client{};
  GetClientRect(edit, &client);
  ASSERT_TRUE(QorMouseClick(edit, client.right - 2, 8));
  EXPECT_EQ(Sel(edit).first, 40);
  Keys("{Home}");
  ASSERT_TRUE(QorMouseClick(edit, 1, 8));
  EXPECT_EQ(Sel(edit), std::make_pair(0, 0));
}

// Keys a control does not use go on to the default handling: F1 asks for
// help from the edit, the list view and the tab control alike.
TEST_F(ControlInput, F1StillAsksForHelp) {
  for (const char* cls : {"Edit", "SysListView32", "SysTabControl32"}) {
    HWND control = Make(cls, 0, 40);
    SetFocus(control);
    s_log.clear();
    QorPressKey(NULL, VK_F1);
    EXPECT_EQ(s_log, std::vector<std::string>{"help 40"}) << cls;
    DestroyWindow(control);
  }
}

// A focused edit with text selected by the mouse and the caret at the
// selection's end, for a person to look at.
TEST_F(ControlInput, PictureOfAFocusedEditWithSelection) {
  HWND edit = Make("Edit", WS_BORDER, 7, "Wanddicke 24,0 cm", 220, 26);
  ASSERT_TRUE(QorMouseDown(edit, XOf(edit, 10), 8));
  ASSERT_TRUE(QorMouseMove(edit, XOf(edit, 14), 8));
  ASSERT_TRUE(QorMouseUp(edit, XOf(edit, 14), 8));
  EXPECT_EQ(Sel(edit), std::make_pair(10, 14));
  std::string dir = QorTestPictureDir("controls");
  if (!dir.empty()) {
    EXPECT_TRUE(QorPaintWindowToPng(edit, (dir + "edit-selection.png").c_str()));
  }
}

// The underscore lies below the line's descent: an edit in a dialog's
// font shows it all the same (a person saw "QOR_OPENER" as "QOR OPENER").
TEST_F(ControlInput, AnUnderscoreShowsInAnEdit) {
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  for (const DWORD style : {DWORD{0}, DWORD{ES_MULTILINE}}) {
    HWND edit = Make("Edit", style, 12, "___", 120, 20);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_GT(DarkPixels(edit), 6) << (style ? "multi-line" : "single line");
    DestroyWindow(edit);
  }
  DeleteObject(font);
}

// ---------------------------------------------------------------- buttons

TEST_F(ControlInput, ButtonsClickOnReleaseOverThem) {
  HWND push = Make("Button", BS_PUSHBUTTON, 5, "OK", 80, 24);
  const std::string clicked = "cmd 5 " + std::to_string(BN_CLICKED);
  ASSERT_TRUE(QorMouseDown(push, 10, 10));
  EXPECT_EQ(GetFocus(), push);
  EXPECT_TRUE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Off the button the face comes up, back over it it goes down again.
  ASSERT_TRUE(QorMouseMove(push, 200, 10));
  EXPECT_FALSE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  ASSERT_TRUE(QorMouseMove(push, 12, 10));
  EXPECT_TRUE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  ASSERT_TRUE(QorMouseUp(push, 12, 10));
  EXPECT_EQ(Count(clicked), 1);
  // Released elsewhere: no click.
  ASSERT_TRUE(QorMouseDown(push, 10, 10));
  ASSERT_TRUE(QorMouseMove(push, 200, 10));
  ASSERT_TRUE(QorMouseUp(push, 200, 10));
  EXPECT_EQ(Count(clicked), 1);
  EXPECT_EQ(GetCapture(), static_cast<HWND>(NULL));
  // Space on the focused button clicks it; a check box toggles.
  Keys("{Space}");
  EXPECT_EQ(Count(clicked), 2);
  HWND check = Make("Button", BS_AUTOCHECKBOX, 6, "Check", 80, 24);
  ASSERT_TRUE(QorMouseClick(check, 5, 5));
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  Keys("{Space}");
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// A group box and a plain label let the mouse through to what they frame
// or lie over; buttons and edits take it.
TEST_F(ControlInput, FramesAndLabelsLetTheMouseThrough) {
  const struct {
    const char* cls;
    DWORD style;
    LRESULT hit;
  } cases[] = {{"Button", BS_GROUPBOX, HTTRANSPARENT}, {"Static", 0, HTTRANSPARENT},
               {"Button", BS_AUTORADIOBUTTON, HTCLIENT}, {"Edit", 0, HTCLIENT}};
  int id = 40;
  for (const auto& c : cases) {
    HWND control = Make(c.cls, c.style, id++, "x");
    POINT at{5, 5};
    ClientToScreen(control, &at);
    EXPECT_EQ(SendMessageA(control, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), c.hit) << c.cls << " " << c.style;
    DestroyWindow(control);
  }
}

// A right click asks the parent for the context menu of the control, at
// the screen point; the menu key and Shift+F10 ask from the keyboard (-1,-1).
TEST_F(ControlInput, RightClickAndKeysAskForTheContextMenu) {
  HWND button = Make("Button", BS_PUSHBUTTON, 50, "x");
  HWND edit = Make("Edit", 0, 51, "24,0");
  POINT at{5, 6};
  ClientToScreen(button, &at);
  ASSERT_TRUE(QorMouseClick(button, 5, 6, true));
  SetFocus(button);
  ASSERT_TRUE(QorPressKey(NULL, VK_APPS));
  SetFocus(edit);
  ASSERT_TRUE(QorPressKey(NULL, VK_F10, QOR_KEY_SHIFT));
  std::erase_if(s_log, [](const std::string& line) { return line.starts_with("cmd "); });   // focus notices
  EXPECT_EQ(s_log, (std::vector<std::string>{"context 50 " + std::to_string(at.x) + "," + std::to_string(at.y),
                                             "context 50 -1,-1", "context 51 -1,-1"}));
}

TEST_F(ControlInput, UpDownArrowsTakeClicks) {
  HWND buddy = Make("Edit", 0, 20, "5", 60, 20);
  HWND spin = Make(UPDOWN_CLASSA, UDS_SETBUDDYINT, 21, "", 16, 20);
  SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessageA(spin, UDM_SETRANGE32, 0, 10);
  SendMessageA(spin, UDM_SETPOS32, 0, 5);
  ASSERT_TRUE(QorMouseClick(spin, 8, 3));   // the upper half
  EXPECT_EQ(Text(buddy), "6");
  ASSERT_TRUE(QorMouseClick(spin, 8, 17));
  ASSERT_TRUE(QorMouseClick(spin, 8, 17));
  EXPECT_EQ(Text(buddy), "4");
}

// A dialog with a tab control, an edit and an auto radio group: the keys a
// person uses, through the dialog's own key handling.
class DialogInput : public ControlInput {
 protected:
  void SetUp() override {
    ControlInput::SetUp();
    static const QOR_DLGITEM items[] = {
        {10, "SysTabControl32", "", 4, 4, 150, 14, WS_TABSTOP, 0},
        {11, "Edit", "", 4, 24, 80, 12, WS_TABSTOP | WS_BORDER, 0},
        {12, "Button", "A", 4, 40, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
        {13, "Button", "B", 4, 52, 40, 10, BS_AUTORADIOBUTTON, 0},
        {14, "Button", "C", 4, 64, 40, 10, BS_AUTORADIOBUTTON, 0},
        {IDOK, "Button", "OK", 100, 60, 40, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0},
    };
    static const QOR_DLGTEMPLATE tmpl = {0, "Keys", 0, 0, 200, 90, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                                         "MS Sans Serif", 8, items, 6};
    dialog = CreateDialogIndirectParamA(NULL, &tmpl, parent, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    ASSERT_TRUE(dialog);
    tabs = GetDlgItem(dialog, 10);
    for (const char* name : {"Wand", "Lasten", "Bemessung"}) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(name);
      SendMessageA(tabs, TCM_INSERTITEMA, SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
    }
  }
  int Tab() const { return static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)); }
  HWND dialog = NULL;
  HWND tabs = NULL;
};

TEST_F(DialogInput, TabControlKeysAndCtrlTab) {
  SetFocus(GetDlgItem(dialog, 11));
  Keys("{C-Tab}");
  EXPECT_EQ(Tab(), 1);
  Keys("{C-Tab}{C-Tab}");   // round the end
  EXPECT_EQ(Tab(), 0);
  Keys("{C-S-Tab}");
  EXPECT_EQ(Tab(), 2);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));   // the focus stays where it was
  // Focused, the arrows pick the neighbours and stop at the ends.
  RECT first{};
  SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  ASSERT_TRUE(QorMouseClick(tabs, first.left + 3, first.top + 3));
  EXPECT_EQ(Tab(), 0);
  EXPECT_EQ(GetFocus(), tabs);
  Keys("{Right}{Right}{Right}");
  EXPECT_EQ(Tab(), 2);
  Keys("{Left}");
  EXPECT_EQ(Tab(), 1);
  Keys("{Home}");
  EXPECT_EQ(Tab(), 0);
  // Only the tabs take the mouse: a press below them goes through to the
  // page that lies over the display area.
  POINT onTab{first.left + 3, first.top + 3}, below{first.left + 3, first.bottom + 6};
  ClientToScreen(tabs, &onTab);
  ClientToScreen(tabs, &below);
  EXPECT_EQ(SendMessageA(tabs, WM_NCHITTEST, 0, MAKELPARAM(onTab.x, onTab.y)), HTCLIENT);
  EXPECT_EQ(SendMessageA(tabs, WM_NCHITTEST, 0, MAKELPARAM(below.x, below.y)), HTTRANSPARENT);
}

// A press on a tab soon after the last one on the same spot comes as a
// double click: it picks the tab too, also when the program has gone back
// from the tab the first press picked (the input check's jump does).
TEST_F(DialogInput, TabControlPicksByTheSecondPressOfADoubleClick) {
  RECT second{};
  SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  const int x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;
  ASSERT_TRUE(QorMouseClick(tabs, x, y));
  EXPECT_EQ(Tab(), 1);
  SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
  QorSetKeyState(VK_LBUTTON, true);
  PostMessageA(tabs, WM_LBUTTONDBLCLK, QorMouseKeyFlags(), MAKELPARAM(x, y));
  QorPumpMessages();
  ASSERT_TRUE(QorMouseUp(tabs, x, y));
  EXPECT_EQ(Tab(), 1);
}

TEST_F(DialogInput, FocusByTabSelectsAllByClickPlacesTheCaret) {
  HWND edit = GetDlgItem(dialog, 11);
  SetWindowTextA(edit, "24,0");
  SetFocus(tabs);
  Keys("{Tab}");
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Sel(edit), std::make_pair(0, 4));
  Keys("30");
  EXPECT_EQ(Text(edit), "30");
  SetFocus(tabs);
  ASSERT_TRUE(QorMouseClick(edit, 500, 5));
  EXPECT_EQ(Sel(edit), std::make_pair(2, 2));
  // A click on the dialog's empty face changes nothing.
  RECT face{};
  GetClientRect(dialog, &face);
  ASSERT_TRUE(QorMouseClick(dialog, face.right - 3, face.bottom - 3));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Sel(edit), std::make_pair(2, 2));
}

TEST_F(DialogInput, ArrowsMoveThroughAnAutoRadioGroup) {
  HWND a = GetDlgItem(dialog, 12), b = GetDlgItem(dialog, 13), c = GetDlgItem(dialog, 14);
  ASSERT_TRUE(QorMouseClick(a, 3, 3));
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_CHECKED);
  Keys("{Down}");
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  Keys("{Down}{Down}");   // round the group's end
  EXPECT_EQ(GetFocus(), a);
  Keys("{Up}");
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// -------------------------------------------------------------- list view

TEST_F(ControlInput, ListViewKeysMoveTheSelection) {
  HWND list = Make("SysListView32", LVS_REPORT | LVS_SINGLESEL, 9, "", 200, 120);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 150;
  column.pszText = const_cast<char*>("Name");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  InsertNamedItems(list, 20);
  auto selected = [&] { return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); };
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  ASSERT_TRUE(QorMouseClick(list, row.left + 4, (row.top + row.bottom) / 2));
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(selected(), 1);
  s_log.clear();
  Keys("{Down}{Down}");
  EXPECT_EQ(selected(), 3);
  EXPECT_GE(Count("ntf 9 " + std::to_string(static_cast<int>(LVN_ITEMCHANGED))), 2);
  Keys("{Up}");
  EXPECT_EQ(selected(), 2);
  Keys("{End}");
  EXPECT_EQ(selected(), 19);
  EXPECT_GT(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);   // scrolled to show it
  Keys("{Home}");
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);
  // The wheel scrolls without selecting.
  PostMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  QorPumpMessages();
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 3);
  EXPECT_EQ(selected(), 0);
}

// A list with more rows than it shows has a vertical bar that reaches its
// last row, shown whole; the bar follows the wheel and is painted again as
// it moves; a list whose rows all fit has none.
TEST_F(ControlInput, ListViewScrollsToItsLastRowByItsBar) {
  HWND list = Make("SysListView32", LVS_REPORT | LVS_SINGLESEL, 9, "", 200, 120);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 150;
  column.pszText = const_cast<char*>("Name");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  auto bar = [&] { return (GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0; };
  InsertNamedItems(list, 3);
  EXPECT_FALSE(bar());
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  InsertNamedItems(list, 20);
  ASSERT_TRUE(bar());
  const int page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 19);
  EXPECT_EQ(static_cast<int>(si.nPage), page);
  SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 20 - page);
  RECT client{}, last{};
  GetClientRect(list, &client);
  last.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&last));
  EXPECT_LE(last.bottom, client.bottom) << "the last row is cut";
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 20 - page);
  SendMessageA(list, WM_VSCROLL, SB_LINEUP, 0);
  SendMessageA(list, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), std::max(0, 20 - 2 * page - 1));
  // The wheel moves the bar's thumb too, and the bar is painted again.
  SendMessageA(list, WM_VSCROLL, SB_TOP, 0);
  ValidateRect(list, NULL);
  PostMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  QorPumpMessages();
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 3);
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(list, &dirty, FALSE));
  EXPECT_GE(dirty.right, client.right + 1) << "the bar is not painted again";
}

// A report view 200 x 120 with two columns of 150 (wider than the list
// together) and 20 rows.
HWND ControlInput::MakeWideList() {
  HWND list = Make("SysListView32", LVS_REPORT | LVS_SINGLESEL, 9, "", 200, 120);
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 150;
    column.pszText = const_cast<char*>(c == 0 ? "Position" : "Programm");
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  InsertNamedItems(list, 20);
  return list;
}

// Columns wider than the list: a horizontal bar shows, the rows' area
// gets shorter by it (the last row still reached whole), the bar moves the
// header, rows and hit tests sideways to the last column's right edge, and
// it goes again, back at the start, once the columns fit.
TEST_F(ControlInput, ListViewScrollsSidewaysToItsLastColumn) {
  HWND list = MakeWideList();
  auto style = [&] { return static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE)); };
  auto rowRect = [&](int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
  };
  ASSERT_TRUE(style() & WS_HSCROLL);
  ASSERT_TRUE(style() & WS_VSCROLL);
  RECT client{};
  GetClientRect(list, &client);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &si));
  EXPECT_EQ(si.nMax, 299);
  EXPECT_EQ(static_cast<LONG>(si.nPage), client.right);
  // The vertical bar's page follows the shorter rows' area.
  SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_LE(rowRect(19).bottom, client.bottom) << "the last row is under the horizontal bar";
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  EXPECT_EQ(static_cast<int>(si.nPage), static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0)));
  SendMessageA(list, WM_VSCROLL, SB_TOP, 0);

  SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
  const int scrolled = 300 - static_cast<int>(client.right);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), scrolled);
  EXPECT_EQ(rowRect(0).right, client.right) << "the last column's right edge";
  EXPECT_EQ(rowRect(0).left, -scrolled);
  // A click left in the list, now on the second column, hits that column of
  // the row under it and selects the row.
  const RECT third = rowRect(2);
  LVHITTESTINFO hit{};
  hit.pt = {170 - scrolled, (third.top + third.bottom) / 2};
  ASSERT_GT(hit.pt.x, 0);
  EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
  EXPECT_EQ(hit.iSubItem, 1);
  ASSERT_TRUE(QorMouseClick(list, hit.pt.x, hit.pt.y));
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  // Line steps and the sideways wheel move it back, no further than the start.
  SendMessageA(list, WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_LT(GetScrollPos(list, SB_HORZ), scrolled);
  PostMessageA(list, WM_MOUSEHWHEEL, MAKEWPARAM(0, static_cast<WORD>(-10 * WHEEL_DELTA)), 0);
  QorPumpMessages();
  EXPECT_EQ(rowRect(0).left, 0);
  PostMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)), 0);
  QorPumpMessages();
  EXPECT_LT(rowRect(0).left, 0) << "Shift and the wheel turn it sideways";
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);
  // Columns that fit: no bar, nothing scrolled.
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(20, 0));
  EXPECT_FALSE(style() & WS_HSCROLL);
  EXPECT_EQ(rowRect(0).left, 0);
}

// Left and Right scroll a report view with a horizontal bar sideways by a
// line step, no further than its ends, and leave the selection alone; a
// list whose columns fit does not move.
TEST_F(ControlInput, ListViewLeftAndRightScrollItSideways) {
  HWND list = MakeWideList();
  RECT client{};
  GetClientRect(list, &client);
  const int end = 300 - static_cast<int>(client.right);
  SendMessageA(list, WM_HSCROLL, SB_LINERIGHT, 0);
  const int step = GetScrollPos(list, SB_HORZ);
  SendMessageA(list, WM_HSCROLL, SB_LEFT, 0);
  ASSERT_GT(step, 0);
  ASSERT_LT(step, end);
  SetFocus(list);
  LVITEMA chosen{};
  chosen.state = chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&chosen));
  s_log.clear();
  const struct {
    const char* keys;
    int pos;
  } cases[] = {
      {"{Right}", step}, {"{Right}{Right}", 3 * step}, {"{Left}", 2 * step},
      {"{Left}{Left}{Left}", 0},   // no further than the start
  };
  for (const auto& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), c.pos) << c.keys;
  }
  for (int i = 0; i * step <= end; ++i) Keys("{Right}");
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), end) << "no further than the last column's right edge";
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);
  EXPECT_TRUE(s_log.empty()) << "a key that only scrolls reports no change";
  // Columns that fit: nothing to scroll.
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(20, 0));
  Keys("{Right}");
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(row.left, 0);
}

// -------------------------------------------------------------------- tree

// An item of that text added last under `parentItem`.
HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parentItem, const char* text) {
  TVINSERTSTRUCTA ins{};
  ins.hParent = parentItem;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<char*>(text);
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

TEST_F(ControlInput, TreeClicksSelectDoubleClicksExpandKeysMove) {
  HWND tree = Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 30, "", 200, 150);
  auto insert = [&](HTREEITEM parentItem, const char* text) { return InsertTreeItem(tree, parentItem, text); };
  HTREEITEM wall = insert(TVI_ROOT, "Wand");
  HTREEITEM stone = insert(wall, "Stein");
  RECT r{};
  std::memcpy(&r, &wall, sizeof wall);
  ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
  auto caret = [&] { return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)); };
  ASSERT_TRUE(QorMouseClick(tree, r.left + 3, (r.top + r.bottom) / 2));
  EXPECT_EQ(GetFocus(), tree);
  EXPECT_EQ(caret(), wall);
  EXPECT_EQ(Count("tvsel " + std::to_string(TVC_BYMOUSE)), 1);
  ASSERT_TRUE(QorMouseDoubleClick(tree, r.left + 3, (r.top + r.bottom) / 2));
  EXPECT_TRUE(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(wall), TVIS_EXPANDED) & TVIS_EXPANDED);
  Keys("{Down}");
  EXPECT_EQ(caret(), stone);
  EXPECT_EQ(Count("tvsel " + std::to_string(TVC_BYKEYBOARD)), 1);
  // The wheel scrolls three items a notch, the selection stays.
  for (int i = 0; i < 30; ++i) insert(TVI_ROOT, "Lage");
  PostMessageA(tree, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  QorPumpMessages();
  auto next = [&](UINT code, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  };
  HTREEITEM third = next(TVGN_NEXTVISIBLE, next(TVGN_NEXTVISIBLE, next(TVGN_NEXTVISIBLE, wall)));
  EXPECT_EQ(next(TVGN_FIRSTVISIBLE, NULL), third);
  EXPECT_EQ(caret(), stone);
}

// An item wider than the tree (a message in a narrow pane) is reached by a
// horizontal bar: the bar comes with the item and goes with it, and
// scrolled to its right end the item's text ends inside the tree, where a
// click still finds it. A tree whose items fit has no bar.
TEST_F(ControlInput, TreeScrollsSidewaysToItsWidestItem) {
  HWND tree = Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_LINESATROOT, 31, "", 150, 120);
  auto insert = [&](const char* text) { return InsertTreeItem(tree, TVI_ROOT, text); };
  auto bar = [&] {
    UpdateWindow(tree);
    return (GetWindowLongA(tree, GWL_STYLE) & WS_HSCROLL) != 0;
  };
  auto textRect = [&](HTREEITEM item) {
    RECT r{};
    std::memcpy(&r, &item, sizeof item);
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  };
  HTREEITEM first = insert("Lager A");
  EXPECT_FALSE(bar());
  const LONG firstLeft = textRect(first).left;
  HTREEITEM message = insert("Die Datei 'Pos2.qrx' exportiert keine Ergebnisse!");
  ASSERT_TRUE(bar());
  RECT client{};
  GetClientRect(tree, &client);
  const RECT before = textRect(message);
  EXPECT_GT(before.right, client.right);
  SendMessageA(tree, WM_HSCROLL, SB_BOTTOM, 0);
  UpdateWindow(tree);
  const RECT after = textRect(message);
  EXPECT_LT(after.left, before.left);
  EXPECT_LE(after.right, client.right) << "the end of the text stays out of view";
  EXPECT_GE(after.right, client.right - 8);
  EXPECT_GT(GetScrollPos(tree, SB_HORZ), 0);
  TVHITTESTINFO hit{};
  hit.pt = POINT{(std::max<LONG>(after.left, 0) + std::min(after.right, client.right)) / 2, (after.top + after.bottom) / 2};
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), message);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(message));
  EXPECT_FALSE(bar());
  EXPECT_EQ(textRect(first).left, firstLeft) << "the items stay scrolled without their bar";
}

// ------------------------------------------------------------ scroll bars

LRESULT CALLBACK ScrolledProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL) {
    SCROLLINFO si{sizeof si, SIF_ALL};
    GetScrollInfo(hwnd, SB_VERT, &si);
    int pos = si.nPos;
    switch (LOWORD(wParam)) {
      case SB_LINEUP: pos -= 1; break;
      case SB_LINEDOWN: pos += 1; break;
      case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
      case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: pos = si.nTrackPos; break;
      default: break;
    }
    SetScrollPos(hwnd, SB_VERT, pos, TRUE);
    s_log.push_back("vscroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(GetScrollPos(hwnd, SB_VERT)));
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(ControlInput, ScrollBarArrowsTrackAndThumb) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ScrolledProc;
  wc.lpszClassName = "QorScrolledTest";
  RegisterClassA(&wc);
  HWND view = CreateWindowExA(0, "QorScrolledTest", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 217, parent,
                              NULL, NULL, NULL);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(view, SB_VERT, &si, TRUE);
  RECT client{};
  GetClientRect(view, &client);
  ASSERT_EQ(client.right, 100 - 17);
  auto press = [&](int x, int y) {   // as the display does: hit test, then the non-client button
    POINT screen{x, y};
    ClientToScreen(view, &screen);
    LPARAM at = MAKELPARAM(screen.x, screen.y);
    LRESULT hit = SendMessageA(view, WM_NCHITTEST, 0, at);
    if (hit == HTCLIENT) return hit;
    PostMessageA(view, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
    QorPumpMessages();
    return hit;
  };
  const int bar = client.right + 8;
  EXPECT_EQ(press(40, 40), HTCLIENT);
  EXPECT_EQ(press(bar, 5), HTVSCROLL);   // the up arrow
  ASSERT_TRUE(QorMouseUp(view, bar, 5));
  EXPECT_EQ(s_log, (std::vector<std::string>{"vscroll " + std::to_string(SB_LINEUP) + " 0", "vscroll 8 0"}));
  s_log.clear();
  press(bar, client.bottom - 5);
  QorMouseUp(view, bar, client.bottom - 5);
  press(bar, client.bottom - 30);   // the track below the thumb
  QorMouseUp(view, bar, client.bottom - 30);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 11);
  // The thumb: 17 + (183 - 18) * 11 / 90 = 37 from the top, 18 long.
  s_log.clear();
  press(bar, 40);
  ASSERT_TRUE(QorMouseMove(view, bar, 40 + 33));   // 33 of the 165 pixels the thumb can move: a fifth
  ASSERT_TRUE(QorMouseUp(view, bar, 40 + 33));
  ASSERT_GE(s_log.size(), 3u);
  EXPECT_EQ(s_log[0], "vscroll " + std::to_string(SB_THUMBTRACK) + " " + std::to_string(GetScrollPos(view, SB_VERT)));
  EXPECT_EQ(s_log[s_log.size() - 2].rfind("vscroll " + std::to_string(SB_THUMBPOSITION), 0), 0u);
  EXPECT_EQ(s_log.back(), "vscroll " + std::to_string(SB_ENDSCROLL) + " " + std::to_string(GetScrollPos(view, SB_VERT)));
  EXPECT_GT(GetScrollPos(view, SB_VERT), 11);
  EXPECT_EQ(GetCapture(), static_cast<HWND>(NULL));
}

}  // namespace controlinput

namespace controlinput {

// A read-only multi-line text with its own scroll bar (a results text):
// the wheel and the bar's arrow scroll it by lines.
TEST_F(ControlInput, MultiLineEditScrollsByWheelAndBar) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  HWND edit = Make("Edit", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 50, text.c_str(), 200, 80);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
  PostMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  QorPumpMessages();
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 3);
  RECT client{};
  GetClientRect(edit, &client);
  POINT arrow{client.right + 8, client.bottom - 4};   // the down arrow
  ClientToScreen(edit, &arrow);
  ASSERT_EQ(SendMessageA(edit, WM_NCHITTEST, 0, MAKELPARAM(arrow.x, arrow.y)), HTVSCROLL);
  PostMessageA(edit, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(arrow.x, arrow.y));
  QorPumpMessages();
  ASSERT_TRUE(QorMouseUp(edit, client.right + 8, client.bottom - 4));
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 4);
  // Never beyond the last page.
  for (int i = 0; i < 10; ++i) PostMessageA(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
  QorPumpMessages();
  SCROLLINFO si{sizeof si, SIF_ALL};
  GetScrollInfo(edit, SB_VERT, &si);
  EXPECT_EQ(si.nPos, si.nMax + 1 - static_cast<int>(si.nPage));
}

}  // namespace controlinput
