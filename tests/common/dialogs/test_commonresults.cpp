// The results page: the tree of result groups, the table of the picked
// item, the result text, the help-text callback, the redraws and the
// result document button.
#include <BaseData.h>
#include <CommonResults.h>

#include <plotwerk2d.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ResultsPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
  void RefreshDrafts(int) override { log += "refresh "; }
  void Draw2D(int) override { log += "2d "; }
  void Draw3D(int) override { log += "3d "; }
  void ExportResultDrafts() override { log += "export(" + std::to_string(selectedResultCode) + ") "; }
  void OpenOutput() override {
    log += "open ";
    lastDrawnResultCode = 77;
  }
  std::string log;
};

std::vector<std::string> g_tips;
void RecordTip(const char* text) { g_tips.emplace_back(text ? text : "(null)"); }

CommonResultItem Item(int id, const char* path, std::vector<std::vector<CString>> rows = {}, const char* text = "",
                      bool visible = false) {
  CommonResultItem item;
  item.id = id;
  item.path = path;
  item.text = text;
  item.icon = 519;
  item.visible = visible;
  item.rows = std::move(rows);
  return item;
}

class ResultsPage : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    g_tips.clear();
    static const QOR_DLGTEMPLATE host = {0, "Haupt", 0, 0, 420, 230, WS_POPUP | WS_VISIBLE, 0, "MS Sans Serif", 8,
                                         nullptr, 0};
    m_host = CreateDialogIndirectParamA(NULL, &host, NULL, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    ASSERT_TRUE(page.Create(IDD_COMMON_RESULTS, CWnd::FromHandle(m_host)));
    page.ShowWindow(SW_SHOW);
    page.SetData(&pos);
    page.SetResultLists(&lists);
    pos.selectedResultCode = -1;
    lists.items = {Item(1, "Sturz"), Item(2, "Sturz\\1:Pos A", {}, "", true),
                   Item(3, "Sturz\\1:Pos A\\System", {{"Systemlänge", "2.40 m", "x"}, {"max. Moment", "5.10 kNm", "y"}},
                        "tip-system"),
                   Item(4, "Sturz\\1:Pos A\\Bemessung", {{"Nachweis", "erfüllt"}}, "tip-design"), Item(5, "")};
  }
  void TearDown() override {
    SetShowRtfTipCallback(nullptr);
    page.DestroyWindow();
    ::DestroyWindow(m_host);
    QorTestFolder::TearDown();
  }
  HTREEITEM Find(const char* text) {
    for (HTREEITEM item = page.m_Tree.GetRootItem(); item;) {
      if (page.m_Tree.GetItemText(item) == text) return item;
      HTREEITEM next = page.m_Tree.GetChildItem(item);
      if (!next) next = page.m_Tree.GetNextSiblingItem(item);
      for (HTREEITEM up = item; !next && (up = page.m_Tree.GetParentItem(up));) next = page.m_Tree.GetNextSiblingItem(up);
      item = next;
    }
    return NULL;
  }
  void Pick(const char* text) {
    HTREEITEM item = Find(text);
    ASSERT_NE(item, nullptr) << text;
    ASSERT_TRUE(QorPickTreeItem(page.m_hWnd, IDC_RESULTS_TREE, item));
  }
  HWND m_host = NULL;
  ResultsPosition pos;
  CommonResultLists lists;
  CCommonResultsDlg page;
};

TEST_F(ResultsPage, TreeOfGroupsWithTheFirstItemSelected) {
  page.SetActive(TRUE);
  page.FillTree(TRUE);
  HTREEITEM top = page.m_Tree.GetRootItem();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(page.m_Tree.GetItemText(top), "Sturz");
  EXPECT_EQ(page.m_Tree.GetItemData(top), 1u);
  EXPECT_TRUE(page.m_Tree.GetItemState(top, TVIS_BOLD) & TVIS_BOLD);
  EXPECT_TRUE(page.m_Tree.GetItemState(top, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(page.m_Tree.GetSelectedItem(), top);
  HTREEITEM entry = page.m_Tree.GetChildItem(top);
  EXPECT_EQ(page.m_Tree.GetItemText(entry), "1:Pos A");
  EXPECT_FALSE(page.m_Tree.GetItemState(entry, TVIS_BOLD) & TVIS_BOLD);
  HTREEITEM system = page.m_Tree.GetChildItem(entry);
  EXPECT_EQ(page.m_Tree.GetItemText(system), "System");
  EXPECT_EQ(page.m_Tree.GetItemText(page.m_Tree.GetNextSiblingItem(system)), "Bemessung");
  EXPECT_EQ(page.m_Tree.GetCount(), 4u);   // the item without path is left out
  EXPECT_EQ(pos.selectedResultCode, 1);    // the first item's selection reached the data object
}

TEST_F(ResultsPage, PickingAnItemShowsItsTableTextAndPath) {
  lists.strResultText = "Nachweis erfüllt\n{\\par \\pard}Ende\r";
  page.FillTree(FALSE);   // selects the first item (its help text is empty)
  SetShowRtfTipCallback(RecordTip);
  page.SetActive(TRUE);
  pos.log.clear();
  Pick("System");
  EXPECT_EQ(page.m_List.GetColumnCount(), 3);
  EXPECT_EQ(page.m_List.GetColumnTitle(0), "Größe");
  EXPECT_EQ(page.m_List.GetColumnTitle(1), "Wert");
  EXPECT_EQ(page.m_List.GetColumnTitle(2), " ");
  EXPECT_EQ(page.m_List.GetColumnWidth(0), 170);
  EXPECT_EQ(page.m_List.GetColumnWidth(2), 150);
  ASSERT_EQ(page.m_List.GetItemCount(), 2);
  EXPECT_EQ(page.m_List.GetItemText(1, 0), "max. Moment");
  EXPECT_EQ(page.m_List.GetItemText(1, 1), "5.10 kNm");
  EXPECT_EQ(page.m_List.GetItemText(1, 2), "y");
  EXPECT_EQ(lists.strResultText, "Nachweis erfüllt\r\n\r\nEnde");
  CString shown;
  page.GetDlgItemText(IDC_RESULTS_TEXT, shown);
  EXPECT_EQ(shown, lists.strResultText);
  EXPECT_TRUE(page.GetDlgItem(IDC_RESULTS_TEXT)->IsWindowVisible());
  CString path;
  page.GetDlgItemText(IDC_RESULTS_PATH, path);
  EXPECT_EQ(path, "Sturz\\1:Pos A\\System");
  EXPECT_EQ(g_tips, (std::vector<std::string>{"tip-system"}));
  EXPECT_EQ(pos.selectedResultCode, 3);
  EXPECT_EQ(pos.log, "refresh 2d 3d ");

  // A narrower table after a wider one keeps no stale column.
  Pick("Bemessung");
  EXPECT_EQ(page.m_List.GetColumnCount(), 2);
  EXPECT_EQ(page.m_List.GetItemText(0, 1), "erfüllt");
  // An item without rows: an empty table without columns; an empty text
  // hides the text field.
  lists.strResultText.Empty();
  Pick("1:Pos A");
  EXPECT_EQ(page.m_List.GetColumnCount(), 0);
  EXPECT_EQ(page.m_List.GetItemCount(), 0);
  EXPECT_FALSE(page.GetDlgItem(IDC_RESULTS_TEXT)->IsWindowVisible());
}

TEST_F(ResultsPage, RedrawsOnlyForAnotherItemOnAnActivePage) {
  page.FillTree(FALSE);
  pos.log.clear();
  Pick("System");   // inactive page: the item changes, nothing is drawn
  EXPECT_EQ(pos.selectedResultCode, 3);
  EXPECT_EQ(pos.log, "");
  page.SetActive(TRUE);
  ASSERT_TRUE(QorPickTreeItem(page.m_hWnd, IDC_RESULTS_TREE, Find("Sturz")));
  pos.log.clear();
  pos.selectedResultCode = 1;
  // The tree's selection notifies only when it changes; the same item
  // handed in again through the handler redraws nothing.
  NMHDR header = {page.m_Tree.m_hWnd, IDC_RESULTS_TREE, TVN_SELCHANGED};
  page.SendMessage(WM_NOTIFY, IDC_RESULTS_TREE, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(pos.log, "");
}

TEST_F(ResultsPage, WithoutResultListsNothingHappens) {
  page.SetResultLists(nullptr);
  page.FillTree(TRUE);
  EXPECT_EQ(page.m_Tree.GetCount(), 0u);
  page.RefreshTree();   // no result sketch window: nothing
  EXPECT_EQ(page.m_Tree.GetCount(), 0u);
}

TEST_F(ResultsPage, NoResultsStateAndTheDocumentButton) {
  CPlotwerk2D sketch;
  ASSERT_TRUE(sketch.Create(NULL, WS_CHILD, CRect(0, 0, 100, 100), CWnd::FromHandle(m_host), 900));
  page.SetResultSketch(&sketch);
  page.RefreshTree();
  ASSERT_EQ(page.m_Tree.GetCount(), 1u);
  EXPECT_EQ(page.m_Tree.GetItemText(page.m_Tree.GetRootItem()), "Keine Rechenergebnisse");

  page.SetActive(TRUE);
  pos.selectedResultCode = 4;
  pos.log.clear();
  ASSERT_TRUE(QorClick(page.m_hWnd, IDC_RESULTS_CREATE_DOC));
  EXPECT_EQ(pos.log, "export(4) open refresh 2d 3d ");
  EXPECT_EQ(pos.selectedResultCode, 4);
  EXPECT_EQ(pos.lastDrawnResultCode, -1);
  pos.selectedResultCode = -1;
  pos.log.clear();
  QorClick(page.m_hWnd, IDC_RESULTS_CREATE_DOC);
  EXPECT_EQ(pos.log, "export(-1) open ");
}

TEST_F(ResultsPage, OpenFilesButtonIsHiddenUntilFilesAreSet) {
  EXPECT_FALSE(page.GetDlgItem(IDC_RESULTS_OPEN_FILES)->IsWindowVisible());
  CString caption;
  page.GetDlgItemText(IDC_RESULTS_OPEN_FILES, caption);
  EXPECT_EQ(caption, "Dateien öffnen");
  page.SetDocumentFiles(TRUE, {"a.rtf"});
  EXPECT_TRUE(page.GetDlgItem(IDC_RESULTS_OPEN_FILES)->IsWindowVisible());
  page.SetDocumentFiles(FALSE, {});
  EXPECT_FALSE(page.GetDlgItem(IDC_RESULTS_OPEN_FILES)->IsWindowVisible());
}

}  // namespace
