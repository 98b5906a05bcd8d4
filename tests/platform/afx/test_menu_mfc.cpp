#include <afxwin.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Menu resource 400: "File" with "Open" (11) and "Exit" (12) after a separator.
const QOR_MENUITEMRES kMenu400[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 11, "&Open"},
    {MF_SEPARATOR, 0, NULL},
    {MF_STRING | MF_END, 12, "E&xit"},
    {MF_STRING | MF_END, 13, "&Help"},
};
const QOR_BITMAPRES kBitmap401 = {13, 13, 8, NULL};
struct RegisterResources {
  RegisterResources() {
    AfxGetStaticModuleState()->RegisterResource(RT_MENU, 400, kMenu400, sizeof kMenu400);
    AfxGetStaticModuleState()->RegisterResource(RT_BITMAP, 401, &kBitmap401, sizeof kBitmap401);
  }
} s_resources;

// The owner of the menus: records the commands it receives.
class CMenuOwner : public CWnd {
 public:
  BOOL CreateTopLevel() {
    return CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL);
  }
  afx_msg void OnCommandRange(UINT nID) { commands.push_back(nID); }
  std::vector<UINT> commands;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
  ON_COMMAND_RANGE(1, 99, &CMenuOwner::OnCommandRange)
END_MESSAGE_MAP()

class MenuMfc : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(owner.CreateTopLevel());
  }
  // A popup: "Sub" with "One" (1) and "Two" (2), a separator, "Three" (3)
  // checked.
  void BuildPopup(CMenu& popup, CMenu& sub) {
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    ASSERT_TRUE(sub.AppendMenu(MF_STRING, 1, "One"));
    ASSERT_TRUE(sub.AppendMenu(MF_STRING, 2, "Two"));
    ASSERT_TRUE(popup.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), "Sub"));
    ASSERT_TRUE(popup.AppendMenu(MF_SEPARATOR, 0, NULL));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING | MF_CHECKED, 3, "Three"));
  }
  CQorUIDriver& ui = CQorUIDriver::Instance();
  CMenuOwner owner;
};

TEST_F(MenuMfc, TrackPopupMenuReturnsThePickedCommand) {
  CMenu popup, sub;
  BuildPopup(popup, sub);
  ui.ScriptMenuItem("Sub\\Two");
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 20, &owner), 2);
  ASSERT_EQ(ui.Menus().size(), 1u);
  const QorShownMenu& shown = ui.Menus()[0];
  EXPECT_EQ(shown.owner, owner.m_hWnd);
  EXPECT_EQ(shown.x, 10);
  EXPECT_EQ(shown.y, 20);
  std::vector<std::string> expected = {"Sub >", "  One [1]", "  Two [2]", "----", "Three [3] (checked)"};
  EXPECT_EQ(shown.lines, expected);

  ui.ScriptMenuCancel();
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
  QorPumpMessages();
  EXPECT_TRUE(owner.commands.empty());   // TPM_RETURNCMD posts nothing
}

TEST_F(MenuMfc, WithoutReturnCmdTheCommandReachesTheOwner) {
  CMenu popup, sub;
  BuildPopup(popup, sub);
  ui.ScriptMenuCommand(3);
  EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner), TRUE);
  EXPECT_TRUE(owner.commands.empty());   // posted, not sent
  QorPumpMessages();
  EXPECT_EQ(owner.commands, std::vector<UINT>{3});

  // No script: the menu is cancelled.
  EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner), FALSE);
  QorPumpMessages();
  EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(MenuMfc, ItemsStatesAndSubMenus) {
  CMenu popup, sub;
  BuildPopup(popup, sub);
  EXPECT_EQ(popup.GetMenuItemCount(), 3u);
  EXPECT_EQ(popup.GetMenuItemID(2), 3u);
  EXPECT_EQ(popup.GetMenuItemID(1), 0u);            // separator
  EXPECT_EQ(popup.GetMenuItemID(0), (UINT)-1);      // popup
  CString text;
  EXPECT_EQ(popup.GetMenuString(3, text, MF_BYCOMMAND), 5);
  EXPECT_EQ(text, "Three");
  EXPECT_EQ(popup.GetMenuString(77, text, MF_BYCOMMAND), 0);
  EXPECT_EQ(text, "");

  CMenu* sub0 = popup.GetSubMenu(0);
  ASSERT_NE(sub0, nullptr);
  EXPECT_EQ(sub0->m_hMenu, ::GetSubMenu(popup, 0));
  EXPECT_EQ(popup.GetSubMenu(0), sub0);             // the same temporary
  EXPECT_EQ(popup.GetSubMenu(2), nullptr);
  EXPECT_EQ(sub0->GetMenuItemCount(), 2u);

  EXPECT_EQ(popup.CheckMenuItem(3, MF_UNCHECKED | MF_BYCOMMAND), (UINT)MF_CHECKED);
  EXPECT_EQ(popup.GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED, 0u);
  popup.EnableMenuItem(1, MF_GRAYED | MF_BYCOMMAND);   // inside the popup
  EXPECT_TRUE(sub0->GetMenuState(1, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(sub0->CheckMenuRadioItem(1, 2, 2, MF_BYCOMMAND));
  EXPECT_TRUE(sub0->GetMenuState(2, MF_BYCOMMAND) & MF_CHECKED);

  CBitmap checked, unchecked;
  ASSERT_TRUE(checked.LoadBitmap(401));
  ASSERT_TRUE(unchecked.LoadBitmap(401));
  EXPECT_TRUE(popup.SetMenuItemBitmaps(3, MF_BYCOMMAND, &unchecked, &checked));
  ASSERT_TRUE(popup.AppendMenu(MF_STRING, 4, &checked));
  ASSERT_TRUE(popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 5, "First"));
  EXPECT_TRUE(popup.ModifyMenu(5, MF_BYCOMMAND | MF_STRING, 6, "Changed"));
  EXPECT_TRUE(popup.DeleteMenu(2, MF_BYPOSITION));   // the separator
  std::vector<std::string> lines = QorMenuLines(popup);
  std::vector<std::string> expected = {"Changed [6]", "Sub >", "  One [1] (grayed)", "  Two [2] (radio checked)",
                                       "Three [3] (bitmap)", "<bitmap> [4]"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(popup.SetMenuItemBitmaps(3, MF_BYCOMMAND, NULL, NULL));
  EXPECT_EQ(QorMenuLines(popup)[4], "Three [3]");
}

TEST_F(MenuMfc, LoadedMenusAndOwnership) {
  HMENU loaded;
  {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(400));
    loaded = menu;
    EXPECT_EQ(CMenu::FromHandle(loaded), &menu);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    CString text;
    file->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "");                       // the separator
    file->GetMenuString(12, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "E&xit");
    EXPECT_EQ(menu.GetMenuItemID(1), 13u);
    EXPECT_FALSE(menu.CreatePopupMenu());      // holds a menu already
  }
  EXPECT_FALSE(IsMenu(loaded));                // destroyed with its wrapper
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(499));

  CMenu kept;
  ASSERT_TRUE(kept.CreateMenu());
  HMENU hKept = kept.Detach();
  EXPECT_TRUE(IsMenu(hKept));
  EXPECT_NE(CMenu::FromHandle(hKept), &kept);  // a temporary now
  EXPECT_TRUE(DestroyMenu(hKept));
}

TEST_F(MenuMfc, WindowMenusLiveAndDieWithTheirWindow) {
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(400));
  EXPECT_EQ(owner.GetMenu(), nullptr);
  EXPECT_TRUE(owner.SetMenu(&bar));
  EXPECT_EQ(owner.GetMenu(), &bar);
  HMENU hBar = bar.Detach();                   // the window owns it now

  CMenu* system = owner.GetSystemMenu(FALSE);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system, owner.GetSystemMenu(FALSE));
  EXPECT_EQ(system->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  HMENU hSystem = *system;
  EXPECT_EQ(owner.GetSystemMenu(TRUE), nullptr);
  EXPECT_FALSE(IsMenu(hSystem));
  hSystem = *owner.GetSystemMenu(FALSE);

  CWnd child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_CHILD, CRect(0, 0, 10, 10), &owner, 5));
  EXPECT_FALSE(child.SetMenu(&bar));           // children have no menu bar
  EXPECT_EQ(child.GetSystemMenu(FALSE), nullptr);

  owner.DestroyWindow();
  EXPECT_FALSE(IsMenu(hBar));
  EXPECT_FALSE(IsMenu(hSystem));
}

}  // namespace
