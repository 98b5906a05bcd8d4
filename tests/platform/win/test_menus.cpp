/*
 * Tests for menu emulation: menus are built with the Win32 menu calls and read back through
 * QorMenuLines. That function renders each item on one line, indented two spaces per level, with "
 * >" after popups, "----" for separators, the id in brackets and states in parentheses.
 * TrackPopupMenu takes its answer from the scripts queued on the CQorUIDriver singleton and
 * records every menu it shows in ui.Menus(). OwnerProc collects what reaches an owner window in
 * g_received. QorPlatformResetForTests runs before and after each test, so scripts, records and
 * the cursor position do not carry over between tests.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The messages an owner window received.
std::vector<MSG> g_received;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only these two messages are kept, so the notification tests can count exactly what a tracked
  // menu sent. The time and point fields stay zero.
  if (msg == WM_COMMAND || msg == WM_INITMENUPOPUP) g_received.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The fixture resets the platform around each test and holds the menus that Build creates.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    QorPlatformResetForTests();
    g_received.clear();
  }
  void TearDown() override { QorPlatformResetForTests(); }

  static HWND MakeOwner() {
    // The function-local static registers the window class once per process, and later owners
    // reuse that atom.
    static const ATOM atom = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = "QorMenuTestOwner";
      return RegisterClassA(&wc);
    }();
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
    // void.
    EXPECT_NE(atom, 0);
    return CreateWindowExA(0, "QorMenuTestOwner", "owner", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  }

  // File > (Open [1], ---, Recent > (a.qrx [11] checked), Exit [2] grayed), Help [3]
  void Build() {
    // Recent is filled before it is attached. The resulting positions are: in file, 0 Open, 1
    // separator, 2 Recent, 3 Exit; in bar, 0 File, 1 Help. Later tests address items by these
    // positions.
    bar = CreatePopupMenu();
    file = CreatePopupMenu();
    recent = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(recent, MF_STRING | MF_CHECKED, 11, "a.qrx"));
    ASSERT_TRUE(AppendMenuA(file, MF_STRING, 1, "&Open\tCtrl+O"));
    ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, NULL));
    ASSERT_TRUE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent"));
    ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 2, "E&xit"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    ASSERT_TRUE(AppendMenuA(bar, MF_STRING, 3, "&Help"));
  }

  // Reference to the singleton driver, whose scripts and records the platform reset clears.
  CQorUIDriver& ui = CQorUIDriver::Instance();
  HMENU bar = NULL, file = NULL, recent = NULL;
};

TEST_F(Menus, NestedPopupsSeparatorsChecksAndBitmaps) {
  Build();
  HBITMAP tick = CreateBitmap(13, 13, 1, 1, NULL);
  // Command 3 is Help; giving it a checked bitmap adds "(bitmap)" to its line.
  ASSERT_TRUE(SetMenuItemBitmaps(bar, 3, MF_BYCOMMAND, NULL, tick));
  // With MF_BITMAP the string argument carries the bitmap handle, and the item renders as
  // "<bitmap> [4]".
  ASSERT_TRUE(AppendMenuA(bar, MF_BITMAP, 4, reinterpret_cast<LPCSTR>(tick)));
  EXPECT_EQ(QorMenuLines(bar), (Lines{
                                   "&File >",
                                   "  &Open\tCtrl+O [1]",
                                   "  ----",
                                   "  &Recent >",
                                   "    a.qrx [11] (checked)",
                                   "  E&xit [2] (grayed)",
                                   "&Help [3] (bitmap)",
                                   "<bitmap> [4]",
                               }));
  // The top level counts File, Help and the bitmap item, not the nested items.
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetSubMenu(bar, 1), nullptr);
  // A popup item has no command id, so its id reads as -1.
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));   // a popup
  EXPECT_EQ(GetMenuItemID(bar, 1), 3u);
  EXPECT_EQ(GetMenuItemID(bar, 7), static_cast<UINT>(-1));
  // For a popup, the high byte holds the popup's item count: file has 4 items, giving MF_POPUP |
  // 0x400.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), MF_POPUP | (4u << 8));   // item count in the high byte
  // Id 2 is not at the top level; the search by command descends into File and finds the grayed
  // Exit.
  EXPECT_EQ(GetMenuState(bar, 2, MF_BYCOMMAND), MF_GRAYED);                 // found inside the popup
  EXPECT_EQ(GetMenuState(bar, 9, MF_BYPOSITION), static_cast<UINT>(-1));
  char text[16];
  // The return value is the length without the terminator: "a.qrx" gives 5.
  EXPECT_EQ(GetMenuStringA(bar, 11, text, sizeof text, MF_BYCOMMAND), 5);
  EXPECT_STREQ(text, "a.qrx");
  EXPECT_EQ(GetMenuStringA(file, 1, NULL, 0, MF_BYPOSITION), 0);   // the separator has no text
  // A 4-byte buffer holds 3 characters plus the terminator, so "&Open…" is cut to "&Op" and 3 is
  // returned.
  EXPECT_EQ(GetMenuStringA(file, 0, text, 4, MF_BYPOSITION), 3);
  EXPECT_STREQ(text, "&Op");
  DestroyMenu(bar);
  DeleteObject(tick);
}

TEST_F(Menus, ItemsChangeByCommandAndByPosition) {
  Build();
  // CheckMenuItem returns the state before the change. The second call therefore sees the
  // unchecked state left by the first.
  EXPECT_EQ(CheckMenuItem(bar, 11, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(bar, 11, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // An id found nowhere in the tree yields -1.
  EXPECT_EQ(CheckMenuItem(bar, 99, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  EXPECT_EQ(EnableMenuItem(bar, 2, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  // Disabling File by position shows as "(disabled)" on its line below.
  EXPECT_EQ(EnableMenuItem(bar, 0, MF_BYPOSITION | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
  // Bar has only two items, so position 5 is refused.
  EXPECT_EQ(EnableMenuItem(bar, 5, MF_BYPOSITION | MF_GRAYED), -1);

  // By command, the new item goes before the item with id 3, which is Help.
  ASSERT_TRUE(InsertMenuA(bar, 3, MF_BYCOMMAND | MF_STRING, 5, "&About"));   // before Help
  ASSERT_TRUE(InsertMenuA(recent, 0, MF_BYPOSITION | MF_STRING, 10, "z.qrx"));
  // Id 1 is Open inside File. It is replaced in place by Load with a new id 21 and the checked
  // state.
  ASSERT_TRUE(ModifyMenuA(bar, 1, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 21, "&Load"));
  // Within ids 10..11 of Recent, 10 gets the radio check and 11 loses its checkmark, as the
  // rendering shows.
  ASSERT_TRUE(CheckMenuRadioItem(bar, 10, 11, 10, MF_BYCOMMAND));
  EXPECT_EQ(QorMenuLines(bar), (Lines{
                                   "&File > (disabled)",
                                   "  &Load [21] (checked)",
                                   "  ----",
                                   "  &Recent >",
                                   "    z.qrx [10] (radio checked)",
                                   "    a.qrx [11]",
                                   "  E&xit [2]",
                                   "&About [5]",
                                   "&Help [3]",
                               }));
  // Ids 10 and 3 lie in different menus, so the range call fails.
  EXPECT_FALSE(CheckMenuRadioItem(bar, 10, 3, 10, MF_BYCOMMAND));   // not in one popup

  // RemoveMenu keeps a popup alive, DeleteMenu destroys it.
  ASSERT_TRUE(RemoveMenu(file, 2, MF_BYPOSITION));
  // After Recent is removed, File holds Load, separator and Exit, so the re-appended popup lands
  // at position 3.
  EXPECT_TRUE(IsMenu(recent));
  ASSERT_TRUE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Again"));
  ASSERT_TRUE(DeleteMenu(file, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(recent));
  // Id 11 lived in the destroyed Recent, so it can no longer be found.
  EXPECT_FALSE(DeleteMenu(bar, 11, MF_BYCOMMAND));
  // Modifying a popup item into a command destroys the popup.
  HMENU sub = CreatePopupMenu();
  // Bar now holds File, About, Help and Sub, so Sub is at position 3.
  ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub"));
  ASSERT_TRUE(ModifyMenuA(bar, 3, MF_BYPOSITION | MF_STRING, 7, "Plain"));
  EXPECT_FALSE(IsMenu(sub));
  DestroyMenu(bar);
}

TEST_F(Menus, ItemInfoRoundTrip) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  char name[] = "&Options";
  MENUITEMINFOA in{};
  in.cbSize = sizeof in;
  in.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA;
  in.dwTypeData = name;
  in.wID = 42;
  in.fState = MFS_CHECKED | MFS_DEFAULT;
  in.hSubMenu = sub;
  in.dwItemData = 0xABCD;
  ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, &in));

  MENUITEMINFOA out{};
  out.cbSize = sizeof out;
  out.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &out));
  // Without a buffer, the call only reports the length: "&Options" has 8 characters.
  EXPECT_EQ(out.cch, 8u);   // no buffer: the length
  char buffer[5];
  out.dwTypeData = buffer;
  // The buffer holds 4 characters plus the terminator, and cch comes back as the 4 characters
  // copied.
  out.cch = sizeof buffer;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &out));
  EXPECT_STREQ(buffer, "&Opt");
  EXPECT_EQ(out.cch, 4u);
  EXPECT_EQ(out.wID, 42u);
  EXPECT_EQ(out.fState, MFS_CHECKED | MFS_DEFAULT);
  EXPECT_EQ(out.hSubMenu, sub);
  EXPECT_EQ(out.dwItemData, 0xABCDu);
  // The type stays MFT_STRING even though the item carries a submenu.
  EXPECT_EQ(out.fType, MFT_STRING);

  MENUITEMINFOA change{};
  change.cbSize = sizeof change;
  change.fMask = MIIM_STATE;
  change.fState = MFS_GRAYED;
  ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &change));
  // MIIM_STATE replaces the whole state, so checked drops out and only "(grayed)" remains.
  EXPECT_EQ(QorMenuLines(menu), (Lines{"&Options > (grayed)"}));
  change.cbSize = 8;   // too small
  // A cbSize below the structure's size is refused.
  EXPECT_FALSE(SetMenuItemInfoA(menu, 0, TRUE, &change));
  EXPECT_FALSE(GetMenuItemInfoA(menu, 3, TRUE, &out));
  DestroyMenu(menu);
  // Destroying a menu also destroys a submenu attached through item info.
  EXPECT_FALSE(IsMenu(sub));
}

TEST_F(Menus, CyclesAndDeadMenusAreRefused) {
  Build();
  // A popup that contains itself is refused.
  EXPECT_FALSE(AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "Self"));
  // Bar already holds recent through File, so placing bar under recent would close a cycle.
  EXPECT_FALSE(AppendMenuA(recent, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "Loop"));
  // Id 11 sits in Recent, which is inside file, so inserting file there would nest file within
  // itself.
  EXPECT_FALSE(InsertMenuA(bar, 11, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(file), "Loop"));
  // A value that is no live menu handle is refused as a popup.
  EXPECT_FALSE(AppendMenuA(bar, MF_POPUP, 0x1234, "Bogus"));
  EXPECT_EQ(GetMenuItemCount(bar), 2);

  // Destroying bar also invalidates file and recent.
  ASSERT_TRUE(DestroyMenu(bar));   // takes its popups along
  // Every call on a destroyed handle returns its failure value instead of acting.
  for (HMENU dead : {bar, file, recent}) {
    EXPECT_FALSE(IsMenu(dead));
    EXPECT_EQ(GetMenuItemCount(dead), -1);
    EXPECT_FALSE(AppendMenuA(dead, MF_STRING, 1, "x"));
    EXPECT_EQ(CheckMenuItem(dead, 1, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_FALSE(DestroyMenu(dead));
    EXPECT_EQ(TrackPopupMenu(dead, TPM_RETURNCMD, 0, 0, 0, NULL, NULL), 0);
  }
  // Nothing was recorded, because TrackPopupMenu on dead menus showed nothing.
  EXPECT_TRUE(QorMenuLines(bar).empty());
  EXPECT_TRUE(ui.Menus().empty());
}

TEST_F(Menus, LoadMenuBuildsTheTemplate) {
  // The template is flat. MF_POPUP opens a level and MF_END closes the current level after its
  // item: Deep closes More, Paste closes Edit, and Help ends the top level.
  static const QOR_MENUITEMRES items[] = {
      {MF_POPUP, 0, "&Edit"},
      {MF_STRING, 100, "&Copy"},
      {MF_SEPARATOR, 0, NULL},
      {MF_POPUP, 0, "&More"},
      {MF_STRING | MF_END, 101, "Deep"},
      {MF_STRING | MF_GRAYED | MF_END, 102, "&Paste"},
      {MF_STRING | MF_END, 200, "&Help"},
  };
  static const QOR_MENUITEMRES broken[] = {
      {MF_POPUP, 0, "&Edit"},
      {MF_STRING, 100, "&Copy"},   // the popup never ends
  };
  // The module value serves only as the key for the registered resources.
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7C000000);
  QorRegisterResource(module, RT_MENU, MAKEINTRESOURCE(300), items, sizeof items);
  QorRegisterResource(module, RT_MENU, MAKEINTRESOURCE(301), broken, sizeof broken);
  HMENU menu = LoadMenuA(module, MAKEINTRESOURCE(300));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(QorMenuLines(menu), (Lines{"&Edit >", "  &Copy [100]", "  ----", "  &More >", "    Deep [101]",
                                       "  &Paste [102] (grayed)", "&Help [200]"}));
  // A popup that is never closed makes the load fail.
  EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCE(301)), nullptr);
  EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCE(302)), nullptr);
  DestroyMenu(menu);
  QorUnregisterModuleResources(module);
}

TEST_F(Menus, TrackPopupMenuAsksTheDriverAndRecords) {
  Build();
  // Scripts are consumed one per call, in queue order. A scripted command is returned even if no
  // item has that id.
  ui.ScriptMenuCommand(77);                  // returned as scripted
  ui.ScriptMenuItem("File\\Recent\\a.qrx");  // accelerators and shortcuts do not count
  ui.ScriptMenuItem("&File\\Exit");          // grayed: nothing
  ui.ScriptMenuItem("File\\Nope");
  ui.ScriptMenuItem("File\\Recent");         // a popup is no command
  ui.ScriptMenuCancel();
  // TPM_RETURNCMD makes the function return the picked id instead of TRUE.
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD | TPM_NONOTIFY, 10, 20, 0, NULL, NULL), 77);
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD, 0, 0, 0, NULL, NULL), 11);
  EXPECT_EQ(TrackPopupMenuEx(bar, TPM_RETURNCMD, 0, 0, NULL, NULL), 0);
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD, 0, 0, 0, NULL, NULL), 0);
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD, 0, 0, 0, NULL, NULL), 0);
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD, 0, 0, 0, NULL, NULL), 0);
  // All six scripts are used up by the six calls above.
  EXPECT_EQ(ui.PendingMenuScripts(), 0u);
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD, 0, 0, 0, NULL, NULL), 0);   // no script: cancel

  const auto& shown = ui.Menus();
  // Seven records, one per call, including cancelled and refused picks.
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[0].x, 10);
  EXPECT_EQ(shown[0].y, 20);
  EXPECT_EQ(shown[0].flags, TPM_RETURNCMD | TPM_NONOTIFY);
  EXPECT_EQ(shown[0].result, 77u);
  EXPECT_EQ(shown[1].result, 11u);
  // Each record holds a snapshot of the rendering at the time it was shown.
  EXPECT_EQ(shown[1].lines, QorMenuLines(bar));
  EXPECT_EQ(shown[1].lines.at(4), "    a.qrx [11] (checked)");
  DestroyMenu(bar);
}

TEST_F(Menus, WithoutReturnCmdTheCommandIsPostedToTheOwner) {
  Build();
  HWND owner = MakeOwner();
  ASSERT_NE(owner, nullptr);
  ui.ScriptMenuCommand(3);
  ui.ScriptMenuCommand(1);
  ui.ScriptMenuCancel();
  // Without TPM_RETURNCMD, a pick returns TRUE.
  EXPECT_EQ(TrackPopupMenu(bar, TPM_RIGHTBUTTON, 5, 5, 0, owner, NULL), TRUE);
  // WM_INITMENUPOPUP arrives synchronously, while WM_COMMAND is posted and only appears after the
  // pump.
  ASSERT_EQ(g_received.size(), 1u);   // WM_INITMENUPOPUP went before; WM_COMMAND is only posted
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_INITMENUPOPUP));
  EXPECT_EQ(g_received[0].wParam, reinterpret_cast<WPARAM>(bar));
  QorPumpMessages();
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[1].message, static_cast<UINT>(WM_COMMAND));
  // wParam carries id 3, and lParam is 0 because a menu, not a control, sent it.
  EXPECT_EQ(g_received[1].wParam, 3u);
  EXPECT_EQ(g_received[1].lParam, 0);

  g_received.clear();
  EXPECT_EQ(TrackPopupMenu(bar, TPM_NONOTIFY, 5, 5, 0, owner, NULL), TRUE);   // picked, but nobody is told
  // A cancelled menu returns FALSE yet still sends WM_INITMENUPOPUP, the only message counted
  // below.
  EXPECT_EQ(TrackPopupMenu(bar, 0, 5, 5, 0, owner, NULL), FALSE);              // cancelled
  QorPumpMessages();
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_INITMENUPOPUP));
  // The last record keeps the owner window passed in.
  EXPECT_EQ(ui.Menus().back().owner, owner);
  DestroyWindow(owner);
  DestroyMenu(bar);
}

TEST_F(Menus, VirtualCursorPosition) {
  POINT p{9, 9};
  // The point starts at 9,9 so that the zero read back proves it was written.
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 0);
  // Negative coordinates are stored as given.
  ASSERT_TRUE(SetCursorPos(120, -4));
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, -4);
  EXPECT_FALSE(GetCursorPos(NULL));
  // The reset returns the virtual cursor to the origin.
  QorPlatformResetForTests();
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
}

}  // namespace
