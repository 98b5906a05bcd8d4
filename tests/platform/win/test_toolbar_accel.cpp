// The toolbar control, accelerator tables and the tooltip text rule at the
// Win32 level: button states and layout, clicks reaching the parent, text
// requests in both forms, malformed tables and key matching.
#include <windows.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace test_toolbar_accel {

// Every message the parent handles, as one line each in arrival order; the tests compare the whole
// list.
std::vector<std::string> g_log;
bool g_wide = false;          // the parent asks for TTN_NEEDTEXTW
std::string g_tipText;        // what the parent answers

// Logs WM_COMMAND as "cmd id code", adding "ctl" when lParam carries a control handle, and answers
// tooltip requests through QorSetToolTipText.
LRESULT CALLBACK BarParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    g_log.push_back("cmd " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) +
                    (lParam ? " ctl" : ""));
    return 0;
  }
  // This answer decides whether the toolbar sends TTN_NEEDTEXTA or TTN_NEEDTEXTW.
  if (msg == WM_NOTIFYFORMAT) return g_wide ? NFR_UNICODE : NFR_ANSI;
  if (msg == WM_NOTIFY) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW) {
      g_log.push_back(std::string(hdr->code == TTN_NEEDTEXTA ? "tipA " : "tipW ") + std::to_string(hdr->idFrom));
      QorSetToolTipText(hdr, g_tipText.c_str());
      return 0;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ToolBarAccel : public ::testing::Test {
 protected:
  // QorPlatformResetForTests runs first and last, so each test starts from the same platform state
  // before the parent and toolbar are made.
  void SetUp() override {
    QorPlatformResetForTests();
    g_log.clear();
    g_wide = false;
    g_tipText.clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BarParentProc;
    wc.lpszClassName = "QorToolBarTestParent";
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, "QorToolBarTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL,
                             NULL, NULL);
    ASSERT_TRUE(parent);
    // TBSTYLE_TOOLTIPS makes the bar ask its parent for tip text.
    bar = CreateWindowExA(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0,
                          0, 0, parent, (HMENU)(INT_PTR)0xE800, NULL, NULL);
    ASSERT_TRUE(bar);
    // In index order: separator, button 101, check 102, separator with width 12 in iBitmap, check
    // group 103 and 104, disabled button 105.
    TBBUTTON buttons[] = {
        {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
        {0, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {1, 102, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0},
        {12, 0, 0, TBSTYLE_SEP, {}, 0, 0},
        {2, 103, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
        {3, 104, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
        {4, 105, 0, TBSTYLE_BUTTON, {}, 0, 0},   // disabled
    };
    ASSERT_TRUE(SendMessage(bar, TB_ADDBUTTONS, std::size(buttons), (LPARAM)buttons));
  }
  void TearDown() override { QorPlatformResetForTests(); }

  // Uses EXPECT, not ASSERT, so a failed lookup still returns an empty rect for the caller to
  // report.
  RECT Item(int index) {
    RECT r = {};
    EXPECT_TRUE(SendMessage(bar, TB_GETITEMRECT, index, (LPARAM)&r));
    return r;
  }
  HWND parent = NULL;
  HWND bar = NULL;
};

TEST_F(ToolBarAccel, ButtonsLieLeftToRightWithSeparatorWidths) {
  // Default separator 8, a separator of its own width 12, buttons 23 x 22.
  struct Row { int index; RECT rect; } rows[] = {
      {0, {0, 2, 8, 24}}, {1, {8, 2, 31, 24}}, {2, {31, 2, 54, 24}}, {3, {54, 2, 66, 24}}, {4, {66, 2, 89, 24}},
  };
  // Each item starts where the one before ends: 0+8=8, 8+23=31, 31+23=54, 54+12=66, 66+23=89; top
  // 2 and bottom 24 give the 22-pixel height.
  for (const Row& row : rows) {
    RECT r = Item(row.index);
    EXPECT_TRUE(r.left == row.rect.left && r.top == row.rect.top && r.right == row.rect.right &&
                r.bottom == row.rect.bottom)
        << row.index << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  // A hidden button takes no room; a separator widened through the button
  // information moves what follows (a placeholder turned into room for a box).
  SendMessage(bar, TB_HIDEBUTTON, 101, TRUE);
  // With 101 hidden, index 2 starts at 8, where 101 began.
  EXPECT_EQ(Item(2).left, 8);
  TBBUTTONINFO info = {};
  info.cbSize = sizeof info;
  // TBIF_BYINDEX makes wParam 2 an index, not a command id.
  info.dwMask = TBIF_BYINDEX | TBIF_STYLE | TBIF_SIZE;
  info.fsStyle = TBSTYLE_SEP;
  info.cx = 90;
  ASSERT_TRUE(SendMessage(bar, TB_SETBUTTONINFO, 2, (LPARAM)&info));
  EXPECT_EQ(Item(2).right - Item(2).left, 90);
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 102, 0), 2);   // the separator keeps its id
  // A separator can't be pressed, even under id 102.
  EXPECT_FALSE(QorPressToolBarButton(bar, 102));
  // Unknown ids and indexes.
  RECT r;
  // Index 7 is one past the last of the seven items.
  EXPECT_FALSE(SendMessage(bar, TB_GETITEMRECT, 7, (LPARAM)&r));
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 999, 0), -1);
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, 999, 0), -1);
}

TEST_F(ToolBarAccel, ButtonsDrawAsFramesThatShowTheirState) {
  // 102 is checked before painting, so its frame shows pressed.
  SendMessage(bar, TB_CHECKBUTTON, 102, TRUE);
  // Clearing the drawing log first means only this paint's records are read.
  QorClearDrawing(bar);
  InvalidateRect(bar, NULL, TRUE);
  UpdateWindow(bar);
  std::vector<std::string> states;
  // The last word of each DrawFrameControl record is its state; the five buttons give five frames,
  // and separators give none.
  for (const QorDrawRecord& record : QorWindowDrawing(bar))
    if (record.op == "DrawFrameControl") states.push_back(record.args.substr(record.args.rfind(' ') + 1));
  // Push frames; the checked one pushed (0x200), the disabled one inactive (0x100).
  EXPECT_EQ(states, (std::vector<std::string>{"0x10", "0x210", "0x10", "0x10", "0x110"}));
}

TEST_F(ToolBarAccel, PressesToggleChecksAndReachTheParent) {
  EXPECT_TRUE(QorPressToolBarButton(bar, 101));
  EXPECT_TRUE(QorPressToolBarButton(bar, 102));
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, 102, 0), TRUE);
  EXPECT_TRUE(QorPressToolBarButton(bar, 102));
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, 102, 0), FALSE);
  // A check group keeps one button down.
  EXPECT_TRUE(QorPressToolBarButton(bar, 103));
  EXPECT_TRUE(QorPressToolBarButton(bar, 104));
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, 103, 0), FALSE);
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, 104, 0), TRUE);
  // Each press reaches the parent as WM_COMMAND with code 0 and the toolbar handle.
  EXPECT_EQ(g_log, (std::vector<std::string>{"cmd 101 0 ctl", "cmd 102 0 ctl", "cmd 102 0 ctl", "cmd 103 0 ctl",
                                             "cmd 104 0 ctl"}));
  // Disabled buttons, separators, unknown ids and a hidden toolbar take no press.
  g_log.clear();
  EXPECT_FALSE(QorPressToolBarButton(bar, 105));
  EXPECT_FALSE(QorPressToolBarButton(bar, 0));
  EXPECT_FALSE(QorPressToolBarButton(bar, 999));
  // Once enabled, 105 takes a press.
  SendMessage(bar, TB_ENABLEBUTTON, 105, TRUE);
  EXPECT_TRUE(QorPressToolBarButton(bar, 105));
  ShowWindow(bar, SW_HIDE);
  // Hiding the whole bar refuses presses again, so only 105 is logged.
  EXPECT_FALSE(QorPressToolBarButton(bar, 101));
  EXPECT_EQ(g_log, (std::vector<std::string>{"cmd 105 0 ctl"}));
}

TEST_F(ToolBarAccel, ToolTipTextsAreAskedAndCutInBothForms) {
  const std::string longText = std::string(78, 'x') + "\xC3\xBC" "abc";   // ü straddles byte 79
  // The A form keeps at most 79 bytes and the W form 159 characters, each plus its zero; the rows
  // check both limits and a multibyte character at the cut.
  struct Row {
    bool wide;
    std::string answer;
    std::string shown;
  } rows[] = {
      {false, "Kopieren", "Kopieren"},
      {true, "Einf\xC3\xBCgen", "Einf\xC3\xBCgen"},
      {false, longText, std::string(78, 'x')},   // 79 bytes would split the ü: cut before it
      {true, std::string(200, 'w'), std::string(159, 'w')},
      {false, "", ""},
  };
  for (const Row& row : rows) {
    g_wide = row.wide;
    g_tipText = row.answer;
    g_log.clear();
    // Returns the text the tip would show after the parent answered.
    EXPECT_EQ(QorHoverToolBarButton(bar, 102), row.shown) << row.answer;
    // There is exactly one request per hover, in the form the parent chose.
    EXPECT_EQ(g_log, (std::vector<std::string>{std::string(row.wide ? "tipW" : "tipA") + " 102"}));
  }
  // An unknown id shows no tip.
  EXPECT_EQ(QorHoverToolBarButton(bar, 999), "");
  // The rule itself: the field and its zero always hold; other codes are refused.
  NMTTDISPINFOA a = {};
  a.hdr.code = TTN_NEEDTEXTA;
  // 100 'a's are cut to 79, so the zero fits in the 80-byte field.
  EXPECT_TRUE(QorSetToolTipText(&a.hdr, std::string(100, 'a').c_str()));
  EXPECT_EQ(std::string(a.lpszText), std::string(79, 'a'));
  NMTTDISPINFOW w = {};
  w.hdr.code = TTN_NEEDTEXTW;
  EXPECT_TRUE(QorSetToolTipText(&w.hdr, "k\xE2\x82\xAC\xFF"));   // a bad byte stands as U+FFFD
  // The three bytes after k form one UTF-8 character, U+20AC.
  EXPECT_EQ(std::wstring(w.lpszText), std::wstring(L"k\u20AC\uFFFD"));
  NMHDR other = {};
  other.code = NM_CLICK;
  // Any code other than the two text requests is refused.
  EXPECT_FALSE(QorSetToolTipText(&other, "x"));
}

// ------------------------------------------------------------ accelerators

TEST_F(ToolBarAccel, MalformedAcceleratorTablesDoNotLoad) {
  // The test uses its own fake module handle and unregisters it at the end.
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7C100000);
  static const ACCEL good[] = {{FVIRTKEY | FNOINVERT, VK_F5, 500}, {FVIRTKEY | FALT | FNOINVERT, '1', 501}};
  // 0x40 is a bit beyond the defined ACCEL flags.
  static const ACCEL badFlag[] = {{0x40 | FVIRTKEY, VK_F5, 500}};
  static const ACCEL noKey[] = {{FVIRTKEY, 0, 500}};
  static const ACCEL noCommand[] = {{FVIRTKEY, VK_F5, 0}};
  // 300 is beyond the 0 to 255 range of a virtual-key code.
  static const ACCEL bigKey[] = {{FVIRTKEY, 300, 500}};
  // FCONTROL on a character row (no FVIRTKEY) is refused.
  static const ACCEL ctrlChar[] = {{FCONTROL, 'a', 500}};
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(1), good, sizeof good);
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(2), badFlag, sizeof badFlag);
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(3), noKey, sizeof noKey);
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(4), noCommand, sizeof noCommand);
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(5), bigKey, sizeof bigKey);
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(6), ctrlChar, sizeof ctrlChar);
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(7), good, sizeof good - 1);   // a cut row
  // Size 0 means an empty table.
  QorRegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCE(8), good, 0);
  HACCEL table = LoadAccelerators(module, MAKEINTRESOURCE(1));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAccelerators(module, MAKEINTRESOURCE(1)), table);   // one table per resource
  // A null buffer returns the row count, 2.
  EXPECT_EQ(CopyAcceleratorTable(table, NULL, 0), 2);
  EXPECT_FALSE(DestroyAcceleratorTable(table));                      // it lives with its module
  // Ids 2 to 8 each fail with ERROR_INVALID_DATA, unlike the missing id 9.
  for (int id = 2; id <= 8; ++id) {
    EXPECT_EQ(LoadAccelerators(module, MAKEINTRESOURCE(id)), nullptr) << id;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_DATA) << id;
  }
  EXPECT_EQ(LoadAccelerators(module, MAKEINTRESOURCE(9)), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_NAME_NOT_FOUND);
  QorUnregisterModuleResources(module);
  // Unregistering the module takes its table with it.
  EXPECT_EQ(LoadAccelerators(module, MAKEINTRESOURCE(1)), nullptr);
}

TEST_F(ToolBarAccel, KeysMatchRowsWithExactlyTheirModifiers) {
  // Rows without FVIRTKEY match characters from WM_CHAR and WM_SYSCHAR, and FVIRTKEY rows match
  // key-down messages.
  ACCEL rows[] = {
      {FVIRTKEY | FNOINVERT, VK_F5, 11544},          {FVIRTKEY | FSHIFT | FNOINVERT, VK_F5, 40052},
      {FVIRTKEY | FCONTROL | FNOINVERT, VK_RETURN, 40001}, {FVIRTKEY | FALT | FNOINVERT, '0', 40036},
      {FALT, 's', 40051},                             {0, 'q', 700},
  };
  HACCEL table = CreateAcceleratorTable(rows, (int)std::size(rows));
  ASSERT_NE(table, nullptr);
  struct Row {
    UINT message;
    WPARAM key;
    UINT modifiers;   // QOR_KEY_*
    int command;      // 0: no match
  } cases[] = {
      {WM_KEYDOWN, VK_F5, 0, 11544},
      {WM_KEYDOWN, VK_F5, QOR_KEY_SHIFT, 40052},
      {WM_KEYDOWN, VK_F5, QOR_KEY_CONTROL, 0},
      {WM_KEYDOWN, VK_RETURN, QOR_KEY_CONTROL, 40001},
      {WM_KEYDOWN, VK_RETURN, 0, 0},
      {WM_SYSKEYDOWN, '0', QOR_KEY_ALT, 40036},
      {WM_KEYDOWN, '0', 0, 0},
      {WM_SYSCHAR, 's', QOR_KEY_ALT, 40051},
      {WM_CHAR, 'q', 0, 700},
      {WM_CHAR, 'q', QOR_KEY_ALT, 0},
      {WM_KEYUP, VK_F5, 0, 0},
  };
  // The MSG carries no modifiers, so the key state set here is what the match sees.
  for (const Row& c : cases) {
    QorSetKeyState(VK_SHIFT, c.modifiers & QOR_KEY_SHIFT);
    QorSetKeyState(VK_CONTROL, c.modifiers & QOR_KEY_CONTROL);
    QorSetKeyState(VK_MENU, c.modifiers & QOR_KEY_ALT);
    g_log.clear();
    // lParam 1 is a repeat count of 1.
    MSG msg = {parent, c.message, c.key, 1, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(parent, table, &msg), c.command ? TRUE : FALSE) << c.message << " " << c.key;
    std::vector<std::string> expected;
    // A matched accelerator arrives as WM_COMMAND with code 1 and no control handle.
    if (c.command) expected.push_back("cmd " + std::to_string(c.command) + " 1");
    EXPECT_EQ(g_log, expected) << c.message << " " << c.key;
  }
  // Modifiers are released so the key state doesn't outlive the loop.
  QorSetKeyState(VK_SHIFT, false);
  QorSetKeyState(VK_CONTROL, false);
  QorSetKeyState(VK_MENU, false);
  ACCEL copy[2] = {};
  // Copying into 2 slots takes the first two rows; the second is Shift+F5, 40052.
  EXPECT_EQ(CopyAcceleratorTable(table, copy, 2), 2);
  EXPECT_EQ(copy[1].cmd, 40052);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  MSG msg = {parent, WM_KEYDOWN, VK_F5, 1, 0, {0, 0}};
  EXPECT_FALSE(TranslateAccelerator(parent, table, &msg));   // a stale table
  // Zero rows create no table.
  EXPECT_EQ(CreateAcceleratorTable(rows, 0), nullptr);
}

}  // namespace test_toolbar_accel
