// The ring-beam page and its load dialog, driven as a person would; then
// the document.
#include "wadedlgtest.h"

#include <PlauCtrlV2.h>
#include <qorsnapshot.h>
#include <qrdom.h>

#include <functional>

namespace waderiba_test {

class RingBeamPage : public WadeMaterialDialogTest {
 protected:
  // An M6 position under the norm, the ring-beam tab shown.
  void OpenRingBeams(int norm) {
    HandOver("M6", norm);
    ASSERT_TRUE(PickTab(kWadeTabRiba));
  }
  // A new entry typed into the empty row; the person then clicks a label.
  void NewRingBeam(const char* name) {
    const int emptyRow = static_cast<int>(Data().riba.entries.size()) + 1;
    ASSERT_TRUE(QorGridTypeText(Riba().m_Grid01.m_hWnd, emptyRow, 3, name, 0));
    ASSERT_TRUE(QorGridClickCell(Riba().m_Grid02.m_hWnd, 1, 0));
  }
  // One ring beam with the given loads in a handed-over M6 position.
  void OpenOneRingBeam(int norm) {
    HandOver("M6", norm, [](CWadeData& d) {
      WadeRibaItem e;
      e.name = "R1";
      e.q = 0.5;
      e.bh = 3;
      e.hl = 4;
      e.hlg = 5;
      d.riba.entries.push_back(e);
    });
    ASSERT_TRUE(PickTab(kWadeTabRiba));
  }
  std::vector<int> ShownRows(CQORGridCtrl& grid) {
    std::vector<int> rows;
    for (int row = 1; row < grid.GetRowCount(); ++row)
      if (grid.IsRowVisible(row)) rows.push_back(row);
    return rows;
  }
};

// Recipe masonry under the old norm takes its strengths from the tables,
// and the entry reaches the document with the design basis one higher.
TEST_F(RingBeamPage, MasonryChosenInTheGridReachesTheDocument) {
  OpenRingBeams(9);
  NewRingBeam("R1");
  ASSERT_EQ(Data().riba.entries.size(), 1u);
  ASSERT_TRUE(Type(Riba().m_Grid02, 1, 3, "4.5"));
  CQORGridCtrl& mate = Riba().m_Grid04;
  ASSERT_TRUE(PickText(mate, 1, 1, "Mauerwerk"));
  ASSERT_TRUE(PickText(mate, 4, 1, "Rezeptmauerwerk"));
  EXPECT_EQ(Options(mate, 6, 1).size(), 10u);
  ASSERT_TRUE(PickText(mate, 6, 1, "12.0"));
  ASSERT_TRUE(PickText(mate, 7, 1, "Normal"));
  ASSERT_TRUE(PickText(mate, 8, 1, "II"));
  ASSERT_TRUE(PickText(mate, 12, 1, "BSt 500 S"));

  CWadeData back;
  Fetch(back);
  ASSERT_EQ(back.riba.entries.size(), 1u);
  WadeRibaItem& e = back.riba.entries[0];
  EXPECT_EQ(e.name, "R1");
  EXPECT_DOUBLE_EQ(e.lw.GetValue(), 4.5);
  EXPECT_EQ(e.imat, 1);
  EXPECT_EQ(e.nach, 1);
  EXPECT_DOUBLE_EQ(e.fk, 12.0);
  EXPECT_EQ(e.ma, 0);
  EXPECT_EQ(e.mgruppe, 1);
  EXPECT_NEAR(e.sigma0.GetValue(), 1.2, 1e-9);
  EXPECT_NEAR(e.zul_btr.GetValue(), 3.204, 1e-9);
  EXPECT_EQ(e.stahl, "BSt 500 S");
  EXPECT_DOUBLE_EQ(e.zul_bts.GetValue(), 500.0);
  const int entry = FirstEntryElement("riba");
  ASSERT_NE(entry, 0);
  EXPECT_EQ(QRDOM_GetInt(entry, "nach"), 2);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(entry, "fk"), 12.0);
}

// The geometry texts, the load rows and the grids shown follow the norm.
TEST_F(RingBeamPage, TextsRowsAndGridsFollowTheNorm) {
  struct Case {
    int norm;
    const char* bearing;
    std::vector<std::string> symbols;   // rows 2 to 5
    std::vector<int> loadRows;
    bool din, eurocode, safety;
  };
  const Case cases[] = {
      {9, "Auflagerbreite", {"b", "qb", "qh", "qs"}, {1, 2, 3, 4, 9}, true, false, false},
      {10, "Auflagerlänge", {"la", "b", "h", "d"}, {1, 2, 5, 6, 7, 8, 9}, true, false, true},
      {36, "Auflagerlänge", {"la", "b", "h", "d"}, {1, 2, 5, 6, 7, 8, 9}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    OpenOneRingBeam(c.norm);
    CQORGridCtrl& geometry = Riba().m_Grid02;
    EXPECT_EQ(std::string(geometry.GetText(2, 1)), c.bearing);
    std::vector<std::string> symbols;
    for (int row = 2; row <= 5; ++row) symbols.push_back(std::string(geometry.GetText(row, 2)));
    EXPECT_EQ(symbols, c.symbols);
    EXPECT_EQ(Riba().m_Grid04.IsWindowVisible() != FALSE, c.din);
    EXPECT_EQ(Riba().m_GridEC.IsWindowVisible() != FALSE, c.eurocode);
    EXPECT_EQ(Riba().m_Grid06.IsWindowVisible() != FALSE, c.safety);
    RunRibaLoadDialog([&](CWadeRibaLastDlg& dlg, HWND hwnd) {
      EXPECT_EQ(ShownRows(dlg.m_Grid), c.loadRows);
      // Every control lies inside the dialog (the grid's caption too, not
      // under the title bar), and the grid shows its rows whole.
      RECT client{};
      ::GetClientRect(hwnd, &client);
      for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(NULL, hwnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << ::GetDlgCtrlID(child) << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
      }
      RECT inside{}, last{};
      ::GetClientRect(dlg.m_Grid.m_hWnd, &inside);
      if (!c.loadRows.empty()) dlg.m_Grid.GetCellRect(c.loadRows.back(), 2, &last);
      EXPECT_LE(last.bottom, inside.bottom);
      // The take-over is offered on the wind pressure and the loads only.
      std::vector<int> offered;
      for (const CQORGridCtrl::menuItem& item : dlg.m_Grid.GetMenuItems())
        for (int row = item.nRowFrom; row <= item.nRowTo; ++row)
          if (item.nID == 6 && item.nColFrom <= 2 && item.nColTo >= 2) offered.push_back(row);
      EXPECT_EQ(offered, (std::vector<int>{1, 3, 4, 5, 6, 7, 8}));
      dlg.EndDialog(IDCANCEL);
    });
  }
}

// OK brings the edited loads back into the position, "Abbrechen" keeps the
// old ones.
TEST_F(RingBeamPage, LoadDialogBringsItsCopyBackOnlyOnOk) {
  OpenOneRingBeam(9);
  struct Case {
    int button;
    double q;
    int kra;
  };
  for (const Case c : {Case{IDCANCEL, 0.5, 0}, Case{IDOK, 0.8, 1}}) {
    RunRibaLoadDialog([&c](CWadeRibaLastDlg& dlg, HWND hwnd) {
      EXPECT_DOUBLE_EQ(dlg.m_Grid.GetCDouble(1, 2).GetValue(), 0.5);
      EXPECT_DOUBLE_EQ(dlg.m_Grid.GetCDouble(3, 2).GetValue(), 4);
      ASSERT_TRUE(QorGridTypeText(dlg.m_Grid.m_hWnd, 1, 2, "0.8"));
      ASSERT_TRUE(QorGridClickCell(dlg.m_Grid.m_hWnd, 9, 2));   // "mit Ringankerfunktion"
      EXPECT_DOUBLE_EQ(dlg.WorkingCopy().riba.entries[0].q.GetValue(), 0.8);
      EXPECT_EQ(dlg.WorkingCopy().riba.entries[0].kra, 1);
      EXPECT_DOUBLE_EQ(dlg.GetData()->riba.entries[0].q.GetValue(), 0.5) << "the position waits for OK";
      ASSERT_TRUE(QorClick(hwnd, c.button));
    });
    const WadeRibaItem& e = Data().riba.entries[0];
    EXPECT_DOUBLE_EQ(const_cast<WadeRibaItem&>(e).q.GetValue(), c.q) << c.button;
    EXPECT_EQ(e.kra, c.kra) << c.button;
    EXPECT_DOUBLE_EQ(const_cast<WadeRibaItem&>(e).hl.GetValue(), 4) << "untouched loads stay";
  }
  CWadeData back;
  Fetch(back);
  EXPECT_DOUBLE_EQ(back.riba.entries[0].q.GetValue(), 0.8);
}

// The load dialog opens with the focus in its grid, a cell framed, as the
// other pop-ups do (before, nothing had the focus: no frame, and a key
// typed went nowhere).
TEST_F(RingBeamPage, TheLoadDialogOpensWithTheFocusInItsGrid) {
  OpenOneRingBeam(10);
  RunRibaLoadDialog([](CWadeRibaLastDlg& dlg, HWND hwnd) {
    EXPECT_EQ(::GetFocus(), dlg.m_Grid.m_hWnd);
    EXPECT_TRUE(dlg.m_Grid.GetFocusCell().IsValid());
    ASSERT_TRUE(QorClick(hwnd, IDCANCEL));
  });
}

// A value taken over in the load dialog lives on in the position after the
// dialog and its copy are gone: the number is the position's own and sees
// the position's variables.
TEST_F(RingBeamPage, ATakenOverLoadSeesThePositionsVariablesAfterOk) {
  OpenOneRingBeam(10);
  RunRibaLoadDialog([](CWadeRibaLastDlg& dlg, HWND hwnd) {
    ScriptTakeOver(IDOK);
    ASSERT_TRUE(MenuCommand(dlg.m_Grid, 1, 2, 6));
    EXPECT_DOUBLE_EQ(dlg.m_Grid.GetCDouble(1, 2).GetValue(), 12.5);
    ASSERT_TRUE(QorClick(hwnd, IDOK));
  });
  WadeRibaItem& e = Data().riba.entries[0];
  EXPECT_STREQ(e.q.GetText(), "Pos2_N");
  EXPECT_EQ(e.q.m_pParser, &Data().m_Parser);
  EXPECT_DOUBLE_EQ(e.q.GetValue(), 12.5);
  EXPECT_EQ(e.hl.m_pParser, &Data().m_Parser);
}

// A text typed into a number cell that is no number: the cell shows it
// marked, the input check names it and leads to the cell, and the
// position's number keeps the text (it is no 0 the engine would take).
TEST_F(RingBeamPage, ATypedTextThatIsNoNumberIsNamedByTheInputCheck) {
  OpenOneRingBeam(10);
  ASSERT_TRUE(Type(Riba().m_Grid02, 1, 3, "abc"));
  EXPECT_EQ(Riba().m_Grid02.GetItemText(1, 3), "abc");
  EXPECT_TRUE(Riba().m_Grid02.IsNoNumberCell(1, 3));
  EXPECT_TRUE(Data().riba.entries[0].lw.IsNoNumber());
  CPlauCtrlV2 list;
  EXPECT_FALSE(Data().CheckPlausibility(&list, 0));
  int named = 0;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    const CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
    if (m.text.Find("lichte Weite lcl: \"abc\" ist keine Zahl") < 0) continue;
    ++named;
    EXPECT_EQ(m.kind, CPlauCtrlV2::kError);
    EXPECT_EQ(m.tabId, kWadeTabRiba);
    EXPECT_EQ(m.grid, &Riba().m_Grid02);
    EXPECT_EQ(m.row, 1);
    EXPECT_EQ(m.col, 3);
  }
  EXPECT_EQ(named, 1);
  ASSERT_TRUE(Type(Riba().m_Grid02, 1, 3, "4"));
  CPlauCtrlV2 mended;
  Data().CheckPlausibility(&mended, 0);
  for (int i = 0; i < mended.GetMessageCount(); ++i)
    EXPECT_LT(mended.GetMessageAt(i).text.Find("ist keine Zahl"), 0) << mended.GetMessageAt(i).text;
}

// The partial safety factors: 0, which the engines replace by the norm's
// factors, says so; a typed factor shows as itself.
TEST_F(RingBeamPage, ASafetyFactorOfZeroNamesTheNormsFactor) {
  OpenOneRingBeam(10);
  EXPECT_EQ(std::string(Riba().m_Grid06.GetItemText(1, 2)), "0 = Norm: 1.35");
  EXPECT_EQ(std::string(Riba().m_Grid06.GetItemText(2, 2)), "0 = Norm: 1.50");
  ASSERT_TRUE(Type(Riba().m_Grid06, 1, 2, "1,4"));
  EXPECT_EQ(std::string(Riba().m_Grid06.GetItemText(1, 2)), "1.40");
  EXPECT_DOUBLE_EQ(Data().riba.entries[0].gamma_g.GetValue(), 1.4);
  ASSERT_TRUE(Type(Riba().m_Grid06, 1, 2, "0"));
  EXPECT_EQ(std::string(Riba().m_Grid06.GetItemText(1, 2)), "0 = Norm: 1.35");
}

// Sketch picks and input checks lead to the page's grids and button.
TEST_F(RingBeamPage, PicksAndInputChecksLeadToThePage) {
  OpenOneRingBeam(9);
  EXPECT_EQ(m_dlg->LookupTarget(kWadeTabRiba, WadePickGrid::RibaGrid02).grid, &Riba().m_Grid02);
  CPlauCtrlV2 list;
  Data().CheckPlausibility(&list, 0);
  bool geometry = false, material = false, button = false;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    const CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
    if (m.grid == &Riba().m_Grid02 && m.row == 1 && m.col == 3) geometry = true;
    if (m.grid == &Riba().m_Grid04 && m.row == 9 && m.col == 1) material = true;
    if (m.control == Riba().GetDlgItem(IDC_RIBA_LOADS) && m.click) button = true;
  }
  EXPECT_TRUE(geometry);
  EXPECT_TRUE(material);
  EXPECT_FALSE(button) << "wind pressure and height are given";

  Data().riba.entries[0].q = 0;
  Data().m_nNorm = 36;
  CPlauCtrlV2 eurocode;
  Data().CheckPlausibility(&eurocode, 0);
  bool ecGrid = false;
  button = false;
  for (int i = 0; i < eurocode.GetMessageCount(); ++i) {
    const CPlauCtrlV2::plauMessage m = eurocode.GetMessageAt(i);
    if (m.grid == &Riba().m_GridEC && m.row == 11 && m.col == 1) ecGrid = true;   // "Stahl"
    if (m.control == Riba().GetDlgItem(IDC_RIBA_LOADS) && m.click) button = true;
  }
  EXPECT_TRUE(ecGrid);
  EXPECT_TRUE(button);
}

// Without an entry the value grids and the Eurocode grid are empty and
// disabled; deleting the last entry gets there too.
TEST_F(RingBeamPage, WithoutEntryTheValueGridsAreEmptyAndDisabled) {
  OpenOneRingBeam(36);
  ASSERT_EQ(Riba().m_GridEC.GetRecord(), &Data().riba.entries[0].mateEC);
  ASSERT_TRUE(MenuCommand(Riba().m_Grid01, 1, 2, 1));   // "Ringbalken löschen"
  ASSERT_TRUE(Data().riba.entries.empty());
  Riba().UpdateControls();
  EXPECT_EQ(Riba().m_GridEC.GetRecord(), nullptr);
  EXPECT_FALSE(Riba().m_GridEC.IsWindowEnabled());
  EXPECT_FALSE(Riba().m_Grid02.IsCellEnabled(1, 3));
  EXPECT_EQ(std::string(Riba().m_Grid02.GetItemText(1, 3)), "");
  EXPECT_FALSE(Riba().m_Grid04.IsCellEnabled(1, 1));
}

// One picture of the page with an entry, for a person to look at.
TEST_F(RingBeamPage, PictureOfThePage) {
  const std::string folder = QorTestPictureDir("dialogs");
  if (folder.empty()) GTEST_SKIP() << "outside CTest";
  HandOver("M6", 10, [](CWadeData& d) {
    WadeRibaItem e;
    e.name = "R1";
    e.lw = 4.5;
    e.imat = 1;
    e.nach = 1;
    e.fk = 12;
    e.q = 0.5;
    d.riba.entries.push_back(e);
  });
  ASSERT_TRUE(PickTab(kWadeTabRiba));
  EXPECT_TRUE(QorSnapshotWindow(Riba().m_hWnd, folder + "/wade-riba.png"));
  RunRibaLoadDialog([&folder](CWadeRibaLastDlg&, HWND hwnd) {
    EXPECT_TRUE(QorSnapshotWindow(hwnd, folder + "/wade-riba-last.png"));
    ::EndDialog(hwnd, IDCANCEL);
  });
}

}  // namespace waderiba_test
