// The reinforced-masonry page, driven as a person would: members typed
// into the list, values and list choices in the grids, the "Scheibe" and
// "Platte" radios, the list's commands; then the document.
#include "wadesourcetest.h"

#include <DlgSimpleImportVal.h>

namespace wadebema_test {

class BemaPage : public WadeSourceFolderTest {
 protected:
  CWadeBemaDlg& Page() { return m_dlg->m_BemaDlg; }
  WadeBemaItem& Entry(size_t i) { return Data().bema.entries.at(i); }

  // An M7 position with the members, the page shown.
  void OpenWith(int norm, std::vector<WadeBemaItem> members) {
    const std::string file = "pos" + std::to_string(++m_positions) + ".qrx";
    HandOver("M7", norm, [&](CWadeData& d) { d.bema.entries = members; }, file.c_str());
    ASSERT_TRUE(PickTab(kWadeTabBema));
  }
  static WadeBemaItem Member(const char* name, int ksp, double width) {
    WadeBemaItem e;
    e.Reset();
    e.name = name;
    e.ksp = ksp;
    e.b = width;
    return e;
  }
  std::vector<int> VisibleRows(CQORGridCtrl& grid) {
    std::vector<int> rows;
    for (int row = 1; row < grid.GetRowCount(); ++row)
      if (grid.IsRowVisible(row)) rows.push_back(row);
    return rows;
  }
  int m_positions = 0;
};

// A new member typed in is a masonry plate with every number 0; its
// cross-section, forces, masonry and steel reach the document; "Scheibe"
// stores 0.
TEST_F(BemaPage, AMemberTypedInReachesTheDocument) {
  HandOver("M7", 9);
  ASSERT_TRUE(PickTab(kWadeTabBema));
  ASSERT_TRUE(QorGridTypeText(Page().m_Grid01.m_hWnd, 1, 3, "B1", 0));
  ASSERT_TRUE(QorGridClickCell(Page().m_Grid02.m_hWnd, 1, 0));
  ASSERT_EQ(Data().bema.entries.size(), 1u);
  EXPECT_EQ(Entry(0).ksp, 1);
  EXPECT_EQ(Entry(0).imat, 1);
  EXPECT_EQ(Page().m_nSystem, 1);
  CWadeBemaGrid04& mate = Page().m_Grid04;
  EXPECT_EQ(VisibleRows(mate), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  const char* section[] = {"0.24", "1.5", "0.2"};
  for (int row = 1; row <= 3; ++row) ASSERT_TRUE(Type(Page().m_Grid02, row, 3, section[row - 1]));
  ASSERT_TRUE(Type(Page().m_Grid03, 1, 2, "50"));
  ASSERT_TRUE(Type(Page().m_Grid03, 3, 2, "12"));
  ASSERT_TRUE(PickText(mate, 3, 1, "Rezeptmauerwerk"));
  ASSERT_TRUE(PickText(mate, 5, 1, "12.0"));
  ASSERT_TRUE(PickText(mate, 6, 1, "Normal"));
  ASSERT_TRUE(PickText(mate, 7, 1, "II"));
  EXPECT_NEAR(mate.GetCDouble(8, 1).GetValue(), 3.204, 1e-9);
  EXPECT_NEAR(mate.GetCDouble(9, 1).GetValue(), 1.2, 1e-9);
  const std::vector<std::string> steels = Options(mate, 11, 1);
  ASSERT_FALSE(steels.empty());
  ASSERT_TRUE(PickText(mate, 11, 1, steels.back().c_str()));
  EXPECT_GT(mate.GetCDouble(12, 1).GetValue(), 0);
  ASSERT_TRUE(PickText(mate, 6, 1, "Dünnbett"));
  EXPECT_FALSE(mate.IsCellEnabled(7, 1));
  EXPECT_EQ(mate.GetItemText(7, 1), "");
  ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_BEMA_SCHEIBE));
  EXPECT_EQ(Entry(0).ksp, 0);

  CWadeData back;
  Fetch(back);
  ASSERT_EQ(back.bema.entries.size(), 1u);
  WadeBemaItem& e = back.bema.entries[0];
  EXPECT_EQ(e.name, "B1");
  EXPECT_EQ(e.ksp, 0);
  EXPECT_EQ(e.imat, 1);
  EXPECT_DOUBLE_EQ(e.b.GetValue(), 0.24);
  EXPECT_DOUBLE_EQ(e.d.GetValue(), 1.5);
  EXPECT_DOUBLE_EQ(e.h.GetValue(), 0.2);
  EXPECT_DOUBLE_EQ(e.n.GetValue(), 50);
  EXPECT_DOUBLE_EQ(e.m.GetValue(), 12);
  EXPECT_EQ(e.nach, 1);
  EXPECT_DOUBLE_EQ(e.fk, 12.0);
  EXPECT_EQ(e.ma, 1);
  EXPECT_EQ(e.stahl, steels.back().c_str());
  EXPECT_GT(e.zul_bts.GetValue(), 0);
  EXPECT_EQ(e.mauer, "");
}

// The forces and the cross-section's symbols follow the norm; the
// Eurocode grid replaces the material grid.
TEST_F(BemaPage, ForcesSymbolsAndGridsFollowTheNorm) {
  struct Case {
    int norm;
    std::vector<int> forces;
    const char* depthSymbol;
    bool din, safety, eurocode;
  } cases[] = {{9, {1, 2, 3}, "d", true, false, false},
               {10, {4, 5, 6, 7, 8, 9}, "h", true, true, false},
               {15, {4, 5, 6, 7, 8, 9}, "h", true, true, false},
               {36, {4, 5, 6, 7, 8, 9}, "h", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    OpenWith(c.norm, {Member("B1", 1, 0.24)});
    EXPECT_EQ(VisibleRows(Page().m_Grid03), c.forces);
    EXPECT_EQ(Page().m_Grid02.GetItemText(2, 2), c.depthSymbol);
    EXPECT_EQ(Page().m_Grid04.IsWindowVisible() != FALSE, c.din);
    EXPECT_EQ(Page().m_Grid06.IsWindowVisible() != FALSE, c.safety);
    EXPECT_EQ(Page().m_ECGrid.IsWindowVisible() != FALSE, c.eurocode);
    EXPECT_EQ(Page().m_ECGrid.GetRecord(), &Entry(0).mateEC);
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
}

// "Neues Mauerwerk einfügen" inserts a reset member before the row; the
// radios follow the chosen member and keep their value for the empty row.
TEST_F(BemaPage, NewMemberCommandAndRadiosPerMember) {
  OpenWith(9, {Member("B1", 0, 0.24)});
  EXPECT_EQ(Page().m_nSystem, 0);
  ASSERT_TRUE(MenuCommand(Page().m_Grid01, 1, 3, 5));
  ASSERT_EQ(Data().bema.entries.size(), 2u);
  EXPECT_EQ(Data().bema.active, 0);
  EXPECT_EQ(Entry(0).name, "");
  EXPECT_EQ(Entry(0).ksp, 1);
  EXPECT_EQ(Entry(0).imat, 1);
  EXPECT_EQ(Entry(0).b.GetValue(), 0);
  EXPECT_EQ(Entry(1).name, "B1");
  EXPECT_EQ(Page().m_nSystem, 1);
  EXPECT_EQ(Page().m_Grid01.GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(Page().m_Grid02.GetCDouble(1, 3).GetValue(), 0);

  ASSERT_TRUE(QorGridClickCell(Page().m_Grid01.m_hWnd, 2, 3));
  EXPECT_EQ(Page().m_nSystem, 0);
  EXPECT_DOUBLE_EQ(Page().m_Grid02.GetCDouble(1, 3).GetValue(), 0.24);
  ASSERT_TRUE(QorGridClickCell(Page().m_Grid01.m_hWnd, 3, 3));   // the empty row
  EXPECT_EQ(Page().m_nSystem, 0);
  EXPECT_FALSE(Page().m_Grid02.IsCellEnabled(1, 3));
  EXPECT_FALSE(Page().m_Grid03.IsCellEnabled(1, 2));
  ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_BEMA_PLATTE));   // stores into no member
  EXPECT_EQ(Entry(0).ksp, 1);
  EXPECT_EQ(Entry(1).ksp, 0);
}

// Selected cells mark their sketch elements (forces filled); picks of the
// sketch lead to the cells; "Lastübernahme" is offered on every force row.
TEST_F(BemaPage, SketchMarksPicksAndTakeOver) {
  OpenWith(10, {Member("B1", 1, 0.24)});
  ASSERT_NO_FATAL_FAILURE(ExpectSketchMarks(Page(), {{&Page().m_Grid02, 1, 3, 24, false},
                                                     {&Page().m_Grid02, 3, 3, 26, false},
                                                     {&Page().m_Grid03, 4, 2, 27, true},
                                                     {&Page().m_Grid03, 7, 2, 28, true},
                                                     {&Page().m_Grid03, 9, 2, 29, true}}));

  ASSERT_TRUE(PickTab(kWadeTabSteu));
  Data().OnDraftSelect(nullptr, 25, 0);
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabBema);
  EXPECT_EQ(Page().m_Grid02.GetFocusCell(), CCellID(2, 3));

  for (int row = 4; row <= 9; ++row) {
    CQorUIDriver::Instance().ScriptDialog([](HWND hwnd) { ::EndDialog(hwnd, IDCANCEL); }, IDD_SIMPLE_IMPORT_VAL);
    ASSERT_TRUE(MenuCommand(Page().m_Grid03, row, 2, 6));
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u) << row;
  }
}

}  // namespace wadebema_test
