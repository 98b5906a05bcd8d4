// The reinforced-masonry, bearing-pressure and partial-area pages in the
// main dialog: a load takeover of the control page reloads them, and one
// picture per page and pop-up for a person to look at.
#include "qorsnapshot.h"
#include "wadesourcetest.h"
#include "qorsnapshot.h"

#include <PlauCtrlV2.h>
#include <qorsnapshot.h>
#include <WadePresKissenDlg.h>
#include <WadePresLastDlg.h>
#include <qorsnapshot.h>

#include "qorsnapshot.h"

#include <set>
#include <tuple>

namespace wadeloadpages_test {

using LoadPages = WadeSourceFolderTest;

// What a takeover changes on each page, and the cell that shows it.
struct ReloadCase {
  const char* module;
  int tab;
  void (*fill)(CWadeData&);
  void (*change)(CWadeData&);
  CQORGridCtrl& (*grid)(CWadeDlg&);
  int row, col;
  double shown;
};

TEST_F(LoadPages, ALoadTakeoverReloadsEveryPage) {
  const ReloadCase cases[] = {
      {"M7", kWadeTabBema, [](CWadeData& d) { d.bema.entries.resize(1); },
       [](CWadeData& d) { d.bema.entries[0].n = 41.5; },
       [](CWadeDlg& dlg) -> CQORGridCtrl& { return dlg.m_BemaDlg.m_Grid03; }, 1, 2, 41.5},
      {"M8", kWadeTabPres, [](CWadeData& d) { d.pres.entries.resize(1); },
       [](CWadeData& d) { d.pres.entries[0].hw = 2.75; },
       [](CWadeDlg& dlg) -> CQORGridCtrl& { return dlg.m_PresDlg.m_Grid02; }, 2, 2, 2.75},
      {"M9", kWadeTabTfpr, [](CWadeData& d) { d.tfpr.entries.resize(1); },
       [](CWadeData& d) { d.tfpr.entries[0].paufg = 7.25; },
       [](CWadeDlg& dlg) -> CQORGridCtrl& { return dlg.m_TfprDlg.m_Grid03; }, 1, 2, 7.25},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.module);
    HandOver(c.module, c.module[1] == '9' ? 10 : 9, c.fill, (std::string(c.module) + ".qrx").c_str());
    ASSERT_TRUE(PickTab(kWadeTabSteu));
    CQorUIDriver::Instance().ScriptDialog(
        [this, &c](HWND hwnd) {
          c.change(Data());
          static_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd))->EndDialog(IDOK);
        },
        522);
    ASSERT_TRUE(QorClick(m_dlg->m_SteuDlg.m_hWnd, IDC_STEU_LOAD_TAKEOVER));
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
    // The page, not shown, already shows the new value.
    EXPECT_DOUBLE_EQ(c.grid(*m_dlg).GetCDouble(c.row, c.col).GetValue(), c.shown);
    ASSERT_TRUE(PickTab(c.tab));
    EXPECT_DOUBLE_EQ(c.grid(*m_dlg).GetCDouble(c.row, c.col).GetValue(), c.shown);
  }
}

// The input checks of the three kinds lead to the pages' grids, or press
// the bearing-pressure page's buttons.
using PlauCell = std::tuple<CQORGridCtrl*, int, int>;

// The cells and buttons the input checks of the dialog's position lead to;
// every button message presses its button.
void CollectTargets(CWadeData& data, std::set<PlauCell>& cells, std::set<int>& buttons) {
  CPlauCtrlV2 list;
  data.CheckPlausibility(&list, 0);
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    const CPlauCtrlV2::plauMessage& m = list.GetMessageAt(i);
    if (m.grid) cells.insert({m.grid, m.row, m.col});
    if (m.control) {
      EXPECT_TRUE(m.click);
      buttons.insert(m.control->GetDlgCtrlID());
    }
  }
}

TEST_F(LoadPages, InputChecksLeadToTheGridsAndButtons) {
  struct Case {
    const char* module;
    int norm;
    void (*fill)(CWadeData&);
    std::set<PlauCell> cells;
    std::set<int> buttons;
  };
  CWadeBemaDlg& bema = m_dlg->m_BemaDlg;
  CWadePresDlg& pres = m_dlg->m_PresDlg;
  CWadeTfprDlg& tfpr = m_dlg->m_TfprDlg;
  const Case cases[] = {
      {"M7", 9,
       [](CWadeData& d) {
         d.bema.entries.resize(1);
         d.bema.entries[0].kb = d.bema.entries[0].ks = 1;
       },
       {{&bema.m_Grid02, 1, 3}, {&bema.m_Grid02, 2, 3}, {&bema.m_Grid02, 3, 3}, {&bema.m_Grid03, 1, 2},
        {&bema.m_Grid03, 2, 2}, {&bema.m_Grid04, 8, 1}, {&bema.m_Grid04, 11, 1}},
       {}},
      {"M7", 36, [](CWadeData& d) { d.bema.entries.resize(1); }, {{&bema.m_ECGrid, 6, 1}}, {}},
      // A new entry has no underpinning: its record is not judged.
      {"M8", 36, [](CWadeData& d) { d.pres.entries.resize(1); }, {{&pres.m_ECGrid, 6, 1}}, {IDC_PRES_LOAD}},
      {"M8", 36,
       [](CWadeData& d) {
         d.pres.entries.resize(1);
         d.pres.entries[0].unter_l_inp = 0.8;
         d.pres.entries[0].unter_h_inp = 0.25;
       },
       {{&pres.m_ECGrid, 6, 1}, {&pres.m_ECGridUnder, 6, 1}}, {IDC_PRES_LOAD}},
      {"M8", 9,
       [](CWadeData& d) {
         d.pres.entries.resize(1);
         // A pad wider than the wall (its length and height make it one).
         d.pres.entries[0].kissen_l_inp = 0.5;
         d.pres.entries[0].kissen_b_inp = 0.3;
         d.pres.entries[0].kissen_h_inp = 0.2;
       },
       {{&pres.m_Grid02, 1, 2}, {&pres.m_Grid02, 2, 2}, {&pres.m_Grid02, 3, 2}},
       {IDC_PRES_LOAD, IDC_PRES_PAD}},
      {"M9", 10, [](CWadeData& d) { d.tfpr.entries.resize(1); }, {{&tfpr.m_Grid02, 1, 2}, {&tfpr.m_Grid02, 3, 2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.norm));
    HandOver(c.module, c.norm, c.fill, (std::string(c.module) + std::to_string(c.norm) + ".qrx").c_str());
    std::set<PlauCell> cells;
    std::set<int> buttons;
    CollectTargets(Data(), cells, buttons);
    for (const PlauCell& cell : c.cells) EXPECT_EQ(cells.count(cell), 1u) << std::get<1>(cell);
    if (std::string(c.module) == "M8" && c.cells.size() == 1) {
      EXPECT_EQ(cells.count({&pres.m_ECGridUnder, 6, 1}), 0u);
    }
    EXPECT_EQ(buttons, c.buttons);
  }
}

// One picture per page with an entry, and of the two pop-ups.
TEST_F(LoadPages, Pictures) {
  const std::string folder = QorTestPictureDir("dialogs");
  if (folder.empty()) GTEST_SKIP() << "outside CTest";
  struct Page {
    const char* module;
    int norm, tab;
    void (*fill)(CWadeData&);
    const char* picture;
  } pages[] = {
      {"M7", 9, kWadeTabBema,
       [](CWadeData& d) {
         WadeBemaItem e;
         e.Reset();
         e.name = "B1";
         e.b = 0.24;
         e.d = 1.5;
         e.h = 0.2;
         e.n = 50;
         e.nach = 1;
         e.fk = 12;
         d.bema.entries = {e};
       },
       "wade-bema-member.png"},
      {"M8", 10, kWadeTabPres,
       [](CWadeData& d) {
         WadePresItem e;
         e.name = "P1";
         e.dw = 0.24;
         e.hw = 2.5;
         e.gamma_w = 18;
         e.nach = 1;
         e.fk = 12;
         d.pres.entries = {e};
       },
       "wade-pres-entry.png"},
      {"M9", 10, kWadeTabTfpr,
       [](CWadeData& d) {
         WadeTfprItem e;
         e.name = "T1";
         e.dw = 0.24;
         e.kae = 1;
         e.posname = "V";
         d.tfpr.entries = {e};
       },
       "wade-tfpr-entry.png"},
  };
  // The pages' templates are larger than the other tests' window.
  m_dlg->SetWindowPos(NULL, 0, 0, 1020, 420, SWP_NOZORDER);
  for (const Page& p : pages) {
    HandOver(p.module, p.norm, p.fill, (std::string(p.module) + ".qrx").c_str());
    ASSERT_TRUE(PickTab(p.tab));
    EXPECT_TRUE(QorSnapshotWindow(m_dlg->m_hWnd, folder + "/" + p.picture)) << p.picture;
  }
  const std::pair<UINT, const char*> popups[] = {{IDD_WADE_PRES_LAST, "wade-pres-last.png"},
                                                 {IDD_WADE_PRES_KISSEN, "wade-pres-kissen.png"}};
  const int buttons[] = {IDC_PRES_LOAD, IDC_PRES_PAD};
  HandOver("M8", 10, pages[1].fill, "M8-popups.qrx");
  ASSERT_TRUE(PickTab(kWadeTabPres));
  for (int i = 0; i < 2; ++i) {
    const std::string file = folder + "/" + popups[i].second;
    CQorUIDriver::Instance().ScriptDialog(
        [file](HWND hwnd) {
          EXPECT_TRUE(QorSnapshotWindow(hwnd, file)) << file;
          ::EndDialog(hwnd, IDCANCEL);
        },
        popups[i].first);
    ASSERT_TRUE(QorClick(m_dlg->m_PresDlg.m_hWnd, buttons[i]));
  }
}

}  // namespace wadeloadpages_test
