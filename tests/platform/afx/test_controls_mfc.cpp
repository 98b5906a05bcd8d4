#include <afxcmn.h>
#include <afxwin.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum {
  IDD_CONTROLS = 7001,
  IDD_TABTREE = 7002,
  IDC_LABEL = 101,
  IDC_PICTURE,
  IDC_CHECK,
  IDC_PUSH,
  IDC_EDIT,
  IDC_COMBO,
  IDC_LIST,
  IDC_PROGRESS,
  IDC_TAB = 201,
  IDC_TREE,
};

const QOR_DLGITEM kControls[] = {
    {IDC_LABEL, "Static", "Label", 5, 5, 50, 8, SS_LEFT, 0},
    {IDC_PICTURE, "Static", NULL, 60, 5, 20, 20, SS_BITMAP, 0},
    {IDC_CHECK, "Button", "Check", 5, 30, 50, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PUSH, "Button", "Push", 60, 30, 50, 14, BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 0},
    {IDC_EDIT, "Edit", "", 5, 50, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {IDC_COMBO, "ComboBox", "", 5, 70, 100, 60, CBS_DROPDOWN | CBS_HASSTRINGS | WS_TABSTOP, 0},
    {IDC_LIST, "ListBox", "", 110, 50, 80, 60, LBS_MULTIPLESEL | LBS_HASSTRINGS | WS_TABSTOP, 0},
    {IDC_PROGRESS, "msctls_progress32", "", 5, 120, 180, 10, 0, 0},
};
const QOR_DLGITEM kTabTree[] = {
    {IDC_TAB, "SysTabControl32", "", 5, 5, 200, 20, WS_TABSTOP, 0},
    {IDC_TREE, "SysTreeView32", "", 5, 30, 200, 100, TVS_HASBUTTONS | TVS_HASLINES | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplates[] = {
    {IDD_CONTROLS, "Controls", 0, 0, 200, 140, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, "MS Sans Serif", 8,
     kControls, sizeof kControls / sizeof kControls[0]},
    {IDD_TABTREE, "Tab and tree", 0, 0, 210, 140, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, "MS Sans Serif", 8,
     kTabTree, sizeof kTabTree / sizeof kTabTree[0]},
};
AfxDialogTemplateRegistrar s_templates(AfxGetStaticModuleState(), kTemplates);

// A 64 x 16 strip: four 16 x 16 images.
const QOR_BITMAPRES kStrip = {64, 16, 8, NULL};
const QOR_BITMAPRES kSmall = {16, 16, 8, NULL};
struct RegisterBitmaps {
  RegisterBitmaps() {
    AfxGetStaticModuleState()->RegisterResource(RT_BITMAP, 500, &kStrip, sizeof kStrip);
    AfxGetStaticModuleState()->RegisterResource(RT_BITMAP, 501, &kSmall, sizeof kSmall);
  }
} s_bitmaps;

class CControlsDlg : public CDialog {
 public:
  CControlsDlg() : CDialog(IDD_CONTROLS) {}
  CStatic m_label, m_picture;
  CButton m_check, m_push;
  CEdit m_edit;
  CComboBox m_combo;
  CListBox m_list;
  CProgressCtrl m_progress;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_LABEL, m_label);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Control(pDX, IDC_CHECK, m_check);
    DDX_Control(pDX, IDC_PUSH, m_push);
    DDX_Control(pDX, IDC_EDIT, m_edit);
    DDX_Control(pDX, IDC_COMBO, m_combo);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
  }
};

class ControlsMfc : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
  }
  CControlsDlg dlg;
};

TEST_F(ControlsMfc, WrappersAreBoundWithTheirClassNames) {
  struct { CWnd* wnd; const char* className; int id; } cases[] = {
      {&dlg.m_label, "CStatic", IDC_LABEL},       {&dlg.m_check, "CButton", IDC_CHECK},
      {&dlg.m_edit, "CEdit", IDC_EDIT},           {&dlg.m_combo, "CComboBox", IDC_COMBO},
      {&dlg.m_list, "CListBox", IDC_LIST},        {&dlg.m_progress, "CProgressCtrl", IDC_PROGRESS},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.wnd->GetRuntimeClass()->m_lpszClassName, c.className);
    EXPECT_EQ(dlg.GetDlgItem(c.id), c.wnd) << c.className;
  }

  // A control made by Create, and a control without a permanent wrapper:
  // its temporary wrapper is of the control's class, so the MFC cast holds.
  CButton made;
  ASSERT_TRUE(made.Create("Made", WS_CHILD | BS_CHECKBOX, CRect(0, 0, 40, 12), &dlg, 300));
  char className[32] = {};
  GetClassNameA(made, className, sizeof className);
  EXPECT_STREQ(className, "Button");
  EXPECT_EQ(made.GetDlgCtrlID(), 300);
  HWND hLoose = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 10, 10, dlg, (HMENU)301, NULL, NULL);
  CWnd* loose = dlg.GetDlgItem(301);
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(loose->IsKindOf(RUNTIME_CLASS(CTreeCtrl)));
  EXPECT_EQ(((CTreeCtrl*)loose)->GetCount(), 0u);
  HWND hGone = NULL;
  {
    CButton gone;
    ASSERT_TRUE(gone.Create("Gone", WS_CHILD, CRect(0, 0, 1, 1), &dlg, 302));
    hGone = gone;
  }
  EXPECT_FALSE(IsWindow(hGone));   // the destructor destroyed the window
  EXPECT_TRUE(IsWindow(hLoose));
}

TEST_F(ControlsMfc, ButtonsAndPictures) {
  dlg.m_check.SetCheck(BST_CHECKED);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), (UINT)BST_CHECKED);
  EXPECT_EQ(dlg.m_check.GetCheck(), BST_CHECKED);
  EXPECT_EQ(dlg.m_check.GetButtonStyle(), (UINT)BS_AUTOCHECKBOX);
  dlg.m_check.SetState(TRUE);
  EXPECT_TRUE(dlg.m_check.GetState() & BST_PUSHED);

  CBitmap first, second;
  ASSERT_TRUE(first.LoadBitmap(501));
  ASSERT_TRUE(second.LoadBitmap(501));
  EXPECT_EQ(dlg.m_push.SetBitmap(first), nullptr);
  EXPECT_EQ(dlg.m_push.SetBitmap(second), (HBITMAP)first);
  EXPECT_EQ(dlg.m_push.GetBitmap(), (HBITMAP)second);
  EXPECT_EQ(dlg.m_picture.SetBitmap(first), nullptr);
  EXPECT_EQ(dlg.m_picture.GetBitmap(), (HBITMAP)first);
  HICON hIcon = LoadIconA(NULL, IDI_WARNING);
  dlg.m_picture.ModifyStyle(SS_TYPEMASK, SS_ICON);
  dlg.m_picture.SetIcon(hIcon);
  EXPECT_EQ(dlg.m_picture.GetIcon(), hIcon);
  dlg.m_push.SetBitmap(NULL);
  dlg.m_picture.SetBitmap(NULL);
}

TEST_F(ControlsMfc, EditSelectionAndLimits) {
  dlg.m_edit.SetWindowText("hello");
  dlg.m_edit.SetSel(1, 3);
  int start = -1, end = -1;
  dlg.m_edit.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(dlg.m_edit.GetSel(), (DWORD)MAKELONG(1, 3));
  dlg.m_edit.ReplaceSel("XY");
  CString text;
  dlg.m_edit.GetWindowText(text);
  EXPECT_EQ(text, "hXYlo");
  EXPECT_EQ(dlg.m_edit.GetLineCount(), 1);
  dlg.m_edit.LimitText(3);
  EXPECT_EQ(dlg.m_edit.GetLimitText(), 3u);
  EXPECT_TRUE(dlg.m_edit.SetReadOnly());
  EXPECT_TRUE(dlg.m_edit.GetStyle() & ES_READONLY);
}

TEST_F(ControlsMfc, ComboTextsAndData) {
  CComboBox& combo = dlg.m_combo;
  EXPECT_EQ(combo.AddString("alpha"), 0);
  EXPECT_EQ(combo.AddString("beta"), 1);
  EXPECT_EQ(combo.InsertString(0, "zero"), 0);
  EXPECT_EQ(combo.GetCount(), 3);
  CString text;
  combo.GetLBText(2, text);
  EXPECT_EQ(text, "beta");
  text = "stale";
  combo.GetLBText(7, text);                 // a bad index gives ""
  EXPECT_EQ(text, "");
  char buffer[16] = {};
  EXPECT_EQ(combo.GetLBText(1, buffer), 5);
  EXPECT_STREQ(buffer, "alpha");
  EXPECT_EQ(combo.GetLBTextLen(0), 4);

  int payload = 42;
  EXPECT_NE(combo.SetItemDataPtr(1, &payload), CB_ERR);
  EXPECT_EQ(combo.GetItemDataPtr(1), &payload);
  EXPECT_EQ(combo.GetItemDataPtr(9), nullptr);
  combo.SetItemData(2, 77);
  EXPECT_EQ(combo.GetItemData(2), 77u);

  EXPECT_EQ(combo.FindStringExact(-1, "BETA"), 2);   // without case
  EXPECT_EQ(combo.FindString(-1, "al"), 1);
  EXPECT_EQ(combo.SelectString(-1, "ze"), 0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.DeleteString(0), 2);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ControlsMfc, ListBoxMultipleSelection) {
  CListBox& list = dlg.m_list;
  for (const char* item : {"a", "b", "c", "d"}) list.AddString(item);
  EXPECT_NE(list.SetSel(1), LB_ERR);
  EXPECT_NE(list.SetSel(3), LB_ERR);
  EXPECT_EQ(list.GetSelCount(), 2);
  int selected[4] = {-1, -1, -1, -1};
  EXPECT_EQ(list.GetSelItems(4, selected), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 3);
  list.SelItemRange(FALSE, 0, 3);
  EXPECT_EQ(list.GetSelCount(), 0);
  list.SelItemRange(TRUE, 0, 1);
  EXPECT_EQ(list.GetSelCount(), 2);
  EXPECT_TRUE(list.GetSel(0));
  CString text;
  list.GetText(2, text);
  EXPECT_EQ(text, "c");
  list.GetText(4, text);
  EXPECT_EQ(text, "");
}

TEST_F(ControlsMfc, ProgressRangesAndSteps) {
  CProgressCtrl& bar = dlg.m_progress;
  bar.SetRange(0, 4);
  bar.SetStep(1);
  EXPECT_EQ(bar.StepIt(), 0);
  EXPECT_EQ(bar.StepIt(), 1);
  EXPECT_EQ(bar.StepIt(), 2);
  EXPECT_EQ(bar.GetPos(), 3);
  int lower = -1, upper = -1;
  bar.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 4);
  bar.SetRange32(-5, 100000);
  bar.GetRange(lower, upper);
  EXPECT_EQ(lower, -5);
  EXPECT_EQ(upper, 100000);
  EXPECT_EQ(bar.SetPos(500), 3);
  EXPECT_EQ(bar.OffsetPos(10), 500);
  EXPECT_EQ(bar.GetPos(), 510);
}

// ------------------------------------------------------------------ tab, tree and image lists

class CTabTreeDlg : public CDialog {
 public:
  CTabTreeDlg() : CDialog(IDD_TABTREE) {}
  CTabCtrl m_tab;
  CTreeCtrl m_tree;
  std::vector<int> tabChanges;
  std::vector<HTREEITEM> treeChanges;
  std::vector<UINT> treeActions;
  int doubleClicks = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_TAB, m_tab);
    DDX_Control(pDX, IDC_TREE, m_tree);
  }
  afx_msg void OnTabChange(NMHDR*, LRESULT* pResult) {
    tabChanges.push_back(m_tab.GetCurSel());
    *pResult = 0;
  }
  afx_msg void OnTreeChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    NMTREEVIEW* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    treeChanges.push_back(nm->itemNew.hItem);
    treeActions.push_back(nm->action);
    *pResult = 0;
  }
  afx_msg void OnTreeDblClk(NMHDR*, LRESULT* pResult) {
    ++doubleClicks;
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTabTreeDlg, CDialog)
  ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &CTabTreeDlg::OnTabChange)
  ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CTabTreeDlg::OnTreeChanged)
  ON_NOTIFY(NM_DBLCLK, IDC_TREE, &CTabTreeDlg::OnTreeDblClk)
END_MESSAGE_MAP()

class TabTreeMfc : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(dlg.Create(IDD_TABTREE));
  }
  CTabTreeDlg dlg;
};

TEST_F(TabTreeMfc, TabItemsAndPickedTabsReachTheParent) {
  CTabCtrl& tab = dlg.m_tab;
  EXPECT_EQ(tab.InsertItem(0, "First"), 0);
  EXPECT_EQ(tab.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Second", 0, 1234), 1);
  EXPECT_EQ(tab.InsertItem(99, "Third", 2), 2);   // beyond the count: appended
  EXPECT_EQ(tab.GetItemCount(), 3);

  char text[32] = {};
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(tab.GetItem(1, &item));
  EXPECT_STREQ(text, "Second");
  EXPECT_EQ(item.lParam, 1234);

  EXPECT_EQ(tab.GetCurSel(), 0);                  // the first tab is selected on insertion
  EXPECT_EQ(tab.SetCurSel(2), 0);
  EXPECT_TRUE(dlg.tabChanges.empty());            // programmatic: no notification
  ASSERT_TRUE(QorPickTab(dlg, IDC_TAB, 1));
  EXPECT_EQ(dlg.tabChanges, std::vector<int>{1});
  EXPECT_EQ(tab.GetCurSel(), 1);
  EXPECT_TRUE(tab.DeleteItem(0));
  EXPECT_TRUE(tab.DeleteAllItems());
  EXPECT_EQ(tab.GetItemCount(), 0);
  EXPECT_EQ(tab.GetCurSel(), -1);
}

TEST_F(TabTreeMfc, TreeInsertionNavigationAndItems) {
  CTreeCtrl& tree = dlg.m_tree;
  HTREEITEM group = tree.InsertItem("Group");
  HTREEITEM b = tree.InsertItem("b", 1, 2, group);
  HTREEITEM a = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE, "a", 0, 0, TVIS_BOLD, TVIS_BOLD, 55, group, TVI_FIRST);
  TVINSERTSTRUCT insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = (LPSTR) "Other";
  HTREEITEM other = tree.InsertItem(&insert);
  ASSERT_TRUE(group && a && b && other);

  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_EQ(tree.GetRootItem(), group);
  EXPECT_EQ(tree.GetChildItem(TVI_ROOT), group);
  EXPECT_EQ(tree.GetChildItem(group), a);
  EXPECT_EQ(tree.GetNextSiblingItem(a), b);
  EXPECT_EQ(tree.GetPrevSiblingItem(b), a);
  EXPECT_EQ(tree.GetParentItem(b), group);
  EXPECT_EQ(tree.GetNextSiblingItem(group), other);
  EXPECT_TRUE(tree.ItemHasChildren(group));
  EXPECT_FALSE(tree.ItemHasChildren(a));

  EXPECT_EQ(tree.GetItemText(a), "a");
  EXPECT_TRUE(tree.SetItemText(a, "renamed"));
  EXPECT_EQ(tree.GetItemText(a), "renamed");
  std::string longText(1000, 'x');
  EXPECT_TRUE(tree.SetItemText(b, longText.c_str()));
  EXPECT_EQ(std::string(tree.GetItemText(b)), longText);
  EXPECT_EQ(tree.GetItemData(a), 55u);
  EXPECT_TRUE(tree.SetItemData(a, 66));
  EXPECT_EQ(tree.GetItemData(a), 66u);
  int image = -1, selected = -1;
  ASSERT_TRUE(tree.GetItemImage(b, image, selected));
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(tree.GetItemState(a, TVIS_BOLD), (UINT)TVIS_BOLD);
  EXPECT_TRUE(tree.Expand(group, TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(group, TVIS_EXPANDED), (UINT)TVIS_EXPANDED);
  EXPECT_TRUE(tree.SetCheck(b));
  EXPECT_TRUE(tree.GetCheck(b));

  EXPECT_TRUE(tree.SelectItem(b));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  EXPECT_TRUE(tree.SortChildren(TVI_ROOT));
  EXPECT_EQ(tree.GetRootItem(), group);   // "Group" < "Other"

  EXPECT_TRUE(tree.DeleteItem(group));
  EXPECT_EQ(tree.GetCount(), 1u);
  EXPECT_EQ(tree.GetItemText(a), "");     // stale items fail cleanly
  EXPECT_EQ(tree.GetItemData(a), 0u);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(TabTreeMfc, PickedTreeItemsReachTheParent) {
  CTreeCtrl& tree = dlg.m_tree;
  HTREEITEM first = tree.InsertItem("first");
  HTREEITEM second = tree.InsertItem("second");
  tree.SelectItem(first);
  ASSERT_EQ(dlg.treeActions.size(), 1u);
  EXPECT_EQ(dlg.treeActions[0], (UINT)TVC_UNKNOWN);

  ASSERT_TRUE(QorPickTreeItem(dlg, IDC_TREE, second));
  ASSERT_EQ(dlg.treeChanges.size(), 2u);
  EXPECT_EQ(dlg.treeChanges[1], second);
  EXPECT_EQ(dlg.treeActions[1], (UINT)TVC_BYMOUSE);
  EXPECT_EQ(tree.GetSelectedItem(), second);
  EXPECT_EQ(dlg.doubleClicks, 0);
  ASSERT_TRUE(QorPickTreeItem(dlg, IDC_TREE, first, true));
  EXPECT_EQ(dlg.doubleClicks, 1);
}

TEST_F(TabTreeMfc, ImageListsCountAndAttachToControls) {
  CImageList icons;
  ASSERT_TRUE(icons.Create(24, 24, ILC_COLOR8, 0, 4));
  EXPECT_EQ(icons.Add(LoadIconA(NULL, IDI_ERROR)), 0);
  EXPECT_EQ(icons.Add(LoadIconA(NULL, IDI_WARNING)), 1);
  EXPECT_EQ(icons.GetImageCount(), 2);
  EXPECT_FALSE(icons.Create(16, 16, ILC_COLOR8, 0, 1));   // holds a list already
  icons.SetBkColor(GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(icons.GetBkColor(), RGB(255, 255, 255));

  EXPECT_EQ(dlg.m_tree.SetImageList(&icons, TVSIL_NORMAL), nullptr);
  EXPECT_EQ(dlg.m_tree.GetImageList(TVSIL_NORMAL), &icons);
  EXPECT_EQ(dlg.m_tree.GetImageList(TVSIL_STATE), nullptr);
  EXPECT_EQ(dlg.m_tab.SetImageList(&icons), nullptr);
  EXPECT_EQ(dlg.m_tab.GetImageList(), &icons);

  CImageList strip;
  ASSERT_TRUE(strip.Create(500, 16, 1, RGB(0, 255, 0)));
  EXPECT_EQ(strip.GetImageCount(), 4);
  CBitmap small;
  ASSERT_TRUE(small.LoadBitmap(501));
  EXPECT_EQ(strip.Add(&small, RGB(0, 255, 0)), 4);
  EXPECT_TRUE(strip.Remove(0));
  EXPECT_EQ(strip.GetImageCount(), 4);
  CImageList missing;
  EXPECT_FALSE(missing.Create(599, 16, 1, CLR_NONE));

  // A list without a wrapper: a temporary one, the same on each request.
  HIMAGELIST hLoose = ImageList_Create(8, 8, ILC_COLOR8, 0, 1);
  CImageList* loose = CImageList::FromHandle(hLoose);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(CImageList::FromHandle(hLoose), loose);
  EXPECT_EQ(CImageList::FromHandlePermanent(hLoose), nullptr);
  dlg.m_tree.SetImageList(loose, TVSIL_STATE);
  EXPECT_EQ(dlg.m_tree.GetImageList(TVSIL_STATE), loose);
  CImageList::DeleteTempMap();
  EXPECT_EQ(ImageList_GetImageCount(hLoose), 0);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(hLoose, &cx, &cy));   // still alive
  EXPECT_TRUE(ImageList_Destroy(hLoose));

  HIMAGELIST hIcons = icons;
  icons.DeleteImageList();
  EXPECT_FALSE(ImageList_GetIconSize(hIcons, &cx, &cy));
}

}  // namespace
