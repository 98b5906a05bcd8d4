// Every Tab stop of the masonry-wall pages shows where the focus is.
#include "wanddialogstest.h"

#include <GridCtrl.h>

#include <algorithm>
#include <vector>

namespace wand_dialogs_test {

// Tab from the page's first control once round the main dialog: every stop
// is a control a person sees, and a grid that takes the focus shows it in a
// cell (before, the captions over the grids, "Geometrie" and the like, were
// stops of their own with nothing to show: two after "Horizontale
// Belastung" and more on the storey pages).
TEST_F(WandDialogs, EveryTabStopShowsTheFocus) {
  Open();
  struct Page {
    int tab;
    CWnd* window;
  };
  for (const Page& p : {Page{CWandDlg::kTabNago, &m_dlg->m_NagoDlg}, Page{CWandDlg::kTabGeso, &m_dlg->m_GesoDlg},
                        Page{CWandDlg::kTabGesu, &m_dlg->m_GesuDlg}}) {
    SCOPED_TRACE(p.tab);
    m_dlg->SelectTab(p.tab, &m_dlg->m_Tab);
    HWND first = ::GetNextDlgTabItem(p.window->m_hWnd, NULL, FALSE);
    ASSERT_NE(first, nullptr);
    ::SetFocus(first);
    // A grid takes Tab from cell to cell: the walk ends back on the first
    // control after having left it.
    int stops = 0;
    bool left = false;
    for (; stops < 200; ++stops) {
      const HWND focus = ::GetFocus();
      ASSERT_NE(focus, nullptr);
      char text[64] = "";
      ::GetWindowTextA(focus, text, sizeof text);
      const std::string what = std::to_string(::GetDlgCtrlID(focus)) + " \"" + text + "\"";
      EXPECT_TRUE(::IsWindowVisible(focus)) << what;
      if (auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(focus))) {
        EXPECT_TRUE(grid->GetFocusCell().IsValid()) << "a grid holds the focus in no cell: " << what;
        EXPECT_GT(grid->GetRowCount(), grid->GetFixedRowCount()) << "a grid with nothing to enter: " << what;
      }
      QorPressKey(focus, VK_TAB, 0);
      left = left || ::GetFocus() != first;
      if (left && ::GetFocus() == first) break;
    }
    EXPECT_LT(stops, 200) << "the Tab key never came back to the first control";
  }
}

// The storey pages' Tab order follows their look, column by column: the
// wall grid, the ring-beam grid under it, the slab grid (and the foundation
// under that), then the buttons (before, the ring-beam grid came after the
// slab grid).
TEST_F(WandDialogs, StoreyPagesTabInTheOrderTheyShow) {
  Open();
  struct Page {
    int tab;
    CWnd* window;
    std::vector<int> order;
  };
  const Page pages[] = {
      {CWandDlg::kTabGeso, &m_dlg->m_GesoDlg,
       {IDC_GESO_GRID_WALL, IDC_GESO_GRID_RING, IDC_GESO_GRID_SLAB, IDC_GESO_GRID_FOUNDATION, IDC_GESO_MATERIAL,
        IDC_GESO_LOAD}},
      {CWandDlg::kTabGesu, &m_dlg->m_GesuDlg,
       {IDC_GESU_GRID_WALL, IDC_GESU_GRID_RING, IDC_GESU_GRID_SLAB, IDC_GESU_GRID_FOUNDATION, IDC_GESU_MATERIAL,
        IDC_GESU_LOAD}},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.tab);
    m_dlg->SelectTab(p.tab, &m_dlg->m_Tab);
    std::vector<int> expected;
    for (int id : p.order) {
      CWnd* control = p.window->GetDlgItem(id);
      if (control && control->IsWindowVisible() && control->IsWindowEnabled()) expected.push_back(id);
    }
    ASSERT_GE(expected.size(), 4u);
    HWND first = ::GetNextDlgTabItem(p.window->m_hWnd, NULL, FALSE);
    ASSERT_NE(first, nullptr);
    ::SetFocus(first);
    // A grid takes Tab from cell to cell; the walk ends back on the first
    // control after having left it.
    std::vector<int> walked;
    bool left = false;
    for (int stops = 0; stops < 200; ++stops) {
      // The page's own controls (the walk goes on round the main dialog).
      const int id = ::GetDlgCtrlID(::GetFocus());
      const bool own = std::find(p.order.begin(), p.order.end(), id) != p.order.end();
      if (own && (walked.empty() || walked.back() != id)) walked.push_back(id);
      QorPressKey(::GetFocus(), VK_TAB, 0);
      left = left || ::GetFocus() != first;
      if (left && ::GetFocus() == first) break;
    }
    EXPECT_EQ(walked, expected);
  }
}

}  // namespace wand_dialogs_test
