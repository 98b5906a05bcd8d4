#include <TreePaths.h>

#include "qortest.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

const QOR_DLGITEM kTreeItems[] = {
    {100, WC_TREEVIEWA, "", 0, 0, 150, 100, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTreeDialog = {0, "Liste", 0, 0, 160, 110, WS_POPUP | WS_CAPTION, 0,
                                     "MS Sans Serif", 8, kTreeItems, 1};

INT_PTR NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class TreePathsTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_dialog = CreateDialogIndirectParamA(NULL, &kTreeDialog, NULL, NoDialogProc, 0);
    ASSERT_NE(m_dialog, nullptr);
    ASSERT_TRUE(m_tree.SubclassDlgItem(100, CWnd::FromHandle(m_dialog)));
  }
  HTREEITEM Insert(const char* path, HTREEITEM after = NULL, BOOL noCase = FALSE) {
    HTREEITEM item = NULL;
    EXPECT_TRUE(InsertTreeItemByPath(&item, path, &m_tree, after, noCase)) << path;
    return item;
  }
  std::string Path(HTREEITEM item) {
    CString path;
    GetTreeItemPath(&path, &item, &m_tree);
    return path.GetString();
  }
  std::string Paths(const CArray<HTREEITEM, HTREEITEM>& items) {
    std::string out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
      out += (i ? "|" : "") + (items[i] == TVI_ROOT ? std::string("ROOT") : Path(items[i]));
    return out;
  }
  // A
  //   A1
  //     A1a
  //   A2
  // B
  //   B1
  void BuildSample() {
    for (const char* path : {"A\\A1\\A1a", "A\\A2", "B\\B1"}) Insert(path);
  }
  HWND m_dialog = NULL;
  CTreeCtrl m_tree;
};

TEST_F(TreePathsTest, InsertCreatesMissingParentsAndSharesEqualPaths) {
  HTREEITEM item = Insert("Gruppe\\Eintrag");
  EXPECT_EQ(m_tree.GetCount(), 2u);
  EXPECT_EQ(Path(item), "Gruppe\\Eintrag");
  EXPECT_EQ(m_tree.GetItemText(m_tree.GetParentItem(item)), "Gruppe");
  EXPECT_EQ(m_tree.GetItemData(item), 0u);
  EXPECT_EQ(Insert("Gruppe\\Eintrag"), item);
  EXPECT_EQ(Insert("GRUPPE\\eintrag", NULL, TRUE), item);
  EXPECT_EQ(m_tree.GetCount(), 2u);
  Insert("GRUPPE\\eintrag");   // case matters: a new group
  EXPECT_EQ(m_tree.GetCount(), 4u);
  EXPECT_EQ(Path(Insert("Gruppe\\Unter\\Blatt")), "Gruppe\\Unter\\Blatt");

  HTREEITEM out = (HTREEITEM)1;
  EXPECT_FALSE(InsertTreeItemByPath(&out, "", &m_tree, NULL, FALSE));
  EXPECT_FALSE(InsertTreeItemByPath(&out, "X", NULL, NULL, FALSE));
}

TEST_F(TreePathsTest, InsertAfterGivenItem) {
  HTREEITEM a = Insert("A");
  Insert("C");
  Insert("B", a);   // after A, before C
  Insert("A\\y");
  Insert("A\\x", TVI_FIRST);
  CArray<HTREEITEM, HTREEITEM> items;
  CollectTreeItems(TVI_ROOT, &m_tree, &items, TRUE);
  EXPECT_EQ(Paths(items), "ROOT|A|A\\x|A\\y|B|C");
}

TEST_F(TreePathsTest, FindFollowsTheFirstMatchOnly) {
  HTREEITEM first = m_tree.InsertItem("A");
  HTREEITEM second = m_tree.InsertItem("A");
  m_tree.InsertItem("x", second);
  HTREEITEM found = (HTREEITEM)1;
  EXPECT_FALSE(FindTreeItemByPath(&found, NULL, "A\\x", &m_tree, FALSE));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(FindTreeItemByPath(&found, NULL, "a", &m_tree, TRUE));
  EXPECT_EQ(found, first);
  EXPECT_FALSE(FindTreeItemByPath(&found, NULL, "a", &m_tree, FALSE));
  // below a given start item
  EXPECT_TRUE(FindTreeItemByPath(&found, &second, "x", &m_tree, FALSE));
  EXPECT_EQ(Path(found), "A\\x");

  // without a tree (or its window) the result stays untouched
  CTreeCtrl unattached;
  found = (HTREEITEM)1;
  EXPECT_FALSE(FindTreeItemByPath(&found, NULL, "A", NULL, FALSE));
  EXPECT_FALSE(FindTreeItemByPath(&found, NULL, "A", &unattached, FALSE));
  EXPECT_EQ(found, (HTREEITEM)1);
  CString path = "alt";
  EXPECT_FALSE(GetTreeItemPath(&path, &first, &unattached));
  EXPECT_EQ(path, "");
  HTREEITEM none = NULL;
  EXPECT_FALSE(GetTreeItemPath(&path, &none, &m_tree));
}

TEST_F(TreePathsTest, PathOrDataAndTheExtendedInsert) {
  HTREEITEM item = NULL;
  ASSERT_TRUE(InsertTreeItemByPathEx(&item, "  Lasten\\g", 7, 1, &m_tree, NULL, FALSE));
  EXPECT_EQ(Path(item), "Lasten\\g");
  EXPECT_EQ(m_tree.GetItemData(item), 7u);
  int image = -1, selected = -1;
  m_tree.GetItemImage(item, image, selected);
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 1);
  HTREEITEM group = m_tree.GetParentItem(item);
  m_tree.SetItemData(group, 3);

  HTREEITEM found = NULL;
  EXPECT_TRUE(FindTreeItemByPathOrData(&found, NULL, "   Lasten\\g", 99, &m_tree, FALSE));
  EXPECT_EQ(found, item);
  // the first level also matches by data, deeper levels only by text
  EXPECT_TRUE(FindTreeItemByPathOrData(&found, NULL, "Anders\\g", 3, &m_tree, FALSE));
  EXPECT_EQ(found, item);
  EXPECT_FALSE(FindTreeItemByPathOrData(&found, NULL, "Lasten\\q", 7, &m_tree, FALSE));
  EXPECT_FALSE(FindTreeItemByPathOrData(&found, NULL, "   ", 3, &m_tree, FALSE));
  EXPECT_EQ(found, nullptr);
}

TEST_F(TreePathsTest, SelectScrollsAndRepaints) {
  BuildSample();
  m_tree.SetRedraw(FALSE);
  QorResetWindowStats(m_tree.m_hWnd);
  HTREEITEM item = NULL;
  EXPECT_TRUE(SelectTreeItemByPath(&item, "A\\A1\\A1a", &m_tree, FALSE));
  EXPECT_EQ(Path(item), "A\\A1\\A1a");
  EXPECT_EQ(m_tree.GetSelectedItem(), item);
  EXPECT_TRUE(m_tree.GetItemState(m_tree.GetParentItem(item), TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_FALSE(QorIsRedrawOff(m_tree.m_hWnd));
  QorWindowCounters stats = QorWindowStats(m_tree.m_hWnd);
  EXPECT_EQ(stats.updateNow, 1);
  EXPECT_GE(stats.erases, 1);

  // a missing path selects the first visible item
  item = (HTREEITEM)1;
  EXPECT_FALSE(SelectTreeItemByPath(&item, "A\\fehlt", &m_tree, FALSE));
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(m_tree.GetSelectedItem(), m_tree.GetFirstVisibleItem());
  EXPECT_EQ(QorWindowStats(m_tree.m_hWnd).updateNow, 2);
}

TEST_F(TreePathsTest, DeleteTakesTheChildrenAlong) {
  BuildSample();
  EXPECT_TRUE(DeleteTreeItemByPath("a", &m_tree, TRUE));
  EXPECT_EQ(m_tree.GetCount(), 2u);
  EXPECT_FALSE(DeleteTreeItemByPath("A", &m_tree, FALSE));
  EXPECT_FALSE(DeleteTreeItemByPath("B\\B2", &m_tree, FALSE));
}

TEST_F(TreePathsTest, CollectDepthFirstOrSiblingsTogether) {
  BuildSample();
  HTREEITEM a = m_tree.GetRootItem();
  struct Case { HTREEITEM start; BOOL include; const char* expected; } cases[] = {
      {TVI_ROOT, TRUE, "ROOT|A|A\\A1|A\\A1\\A1a|A\\A2|B|B\\B1"},
      {TVI_ROOT, FALSE, "A|B|A\\A1|A\\A2|A\\A1\\A1a|B\\B1"},
      {a, TRUE, "A|A\\A1|A\\A1\\A1a|A\\A2"},
      {a, FALSE, "A\\A1|A\\A2|A\\A1\\A1a"},
  };
  for (const Case& c : cases) {
    CArray<HTREEITEM, HTREEITEM> items;
    items.Add(TVI_ROOT);   // appended to, never emptied
    CollectTreeItems(c.start, &m_tree, &items, c.include);
    EXPECT_EQ(Paths(items), std::string("ROOT|") + c.expected);
  }
}

TEST_F(TreePathsTest, DumpWritesThePathsBelowTheFirstItem) {
  BuildSample();
  CString log = m_dir.Win("tree.log").c_str();
  DumpTreeToLog(&m_tree, log);
  std::istringstream lines(QorReadFile(m_dir.Os("tree.log")));
  std::vector<std::string> paths;
  for (std::string line; std::getline(lines, line);) paths.push_back(line.substr(line.find("] ") + 2));
  EXPECT_EQ(paths, (std::vector<std::string>{"A\\A1", "A\\A2", "A\\A1\\A1a"}));
}

}  // namespace
