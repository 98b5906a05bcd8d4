// Every Tab stop of the masonry-wall pages shows where the focus is.
#include "wanddialogstest.h"

#include <GridCtrl.h>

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
    int stops = 0;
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
      if (::GetFocus() == first) break;
    }
    EXPECT_LT(stops, 200) << "the Tab key never came back to the first control";
  }
}

}  // namespace wand_dialogs_test
