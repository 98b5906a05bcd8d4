// Murcheck's storey-load and DIN material dialogs, opened from the storey
// pages and sketch picks and driven through the UI driver.
#include "wanddialogstest.h"

#include <algorithm>
#include <functional>

namespace wand_dialogs_test {

// ------------------------------------------------------------ storey loads

// Loads of a storey in every field, so that zeroing shows.
void FillWandStoreyLoads(WandGesXRecord& s) {
  for (CDouble* v : {&s.last_genau_gl, &s.last_genau_gr, &s.last_genau_ql, &s.last_genau_qr, &s.last_nahe_gl,
                     &s.last_nahe_gr, &s.last_nahe_ql, &s.last_nahe_qr, &s.last_auflg, &s.last_auflq, &s.last_voll,
                     &s.last_vollg, &s.last_vollq})
    *v = 5.0;
}

// What the load dialog shows for the storey's slabs and wall (every shown
// grid holding its rows without a bar), and which loads OK leaves (0 for
// what the storey cannot carry).
TEST_F(WandDialogs, LoadDialogLayoutFollowsTheStoreysSlabsAndWall) {
  const struct Case {
    const char* name;
    bool below;
    int left, right, method;   // slabs ticked, last_ermittlung
    double span, height;
    bool list, text, boxAll, boxFurther, exact, approx;
    bool leftOn, rightOn;      // slab-load columns of the shown grid
    bool bearingOn, momentsOn; // further-load rows 1-2 and 3-5
  } cases[] = {
      {"below without slabs", true, 0, 0, 0, 1.0, 2.75, false, true, false, true, false, false, false, false, false, true},
      {"below, slab without span", true, 1, 1, 0, 0.0, 2.75, false, true, false, true, false, false, false, false, false,
       true},
      {"below, left slab, exact", true, 1, 0, 0, 1.0, 2.75, true, false, true, false, true, false, true, false, false, true},
      {"below of height 0, approx", true, 1, 1, 1, 1.0, 0.0, true, false, true, false, false, true, false, false, false,
       false},
      {"above of height 0, approx", false, 1, 1, 1, 1.0, 0.0, true, false, true, false, false, true, true, true, true, true},
      {"above without slabs", false, 0, 0, 0, 1.0, 2.75, false, true, true, false, false, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(10, "M2", [&c](CWandData& d) {
      WandGesXRecord& s = c.below ? d.gesu : d.geso;
      s.decke_l_vorhanden = c.left;
      s.decke_r_vorhanden = c.right;
      s.last_ermittlung = c.method;
      s.wand_hoehe = c.height;
      s.decke_l_spannw = s.decke_r_spannw = c.span;
      FillWandStoreyLoads(s);
    });
    WandGesXRecord& s = c.below ? Data().gesu : Data().geso;
    CWandGesXDlg& page = c.below ? static_cast<CWandGesXDlg&>(m_dlg->m_GesuDlg) : m_dlg->m_GesoDlg;
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, c.below ? CWandDlg::kTabGesu : CWandDlg::kTabGeso));
    bool seen = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandLastDlg& dlg = *static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog));
          seen = true;
          CString title;
          dlg.GetWindowText(title);
          EXPECT_EQ(title, c.below ? "Belastung durch das Geschoss unterhalb" : "Belastung durch das Geschoss oberhalb");
          EXPECT_EQ(Shown(dlg, IDC_LAST_LIST), c.list);
          EXPECT_EQ(Shown(dlg, IDC_LAST_NO_SLAB_TEXT), c.text);
          EXPECT_EQ(Shown(dlg, IDC_LAST_BOX_ALL), c.boxAll);
          EXPECT_EQ(Shown(dlg, IDC_LAST_BOX_FURTHER), c.boxFurther);
          EXPECT_FALSE(Shown(dlg, IDC_LAST_TAKEOVER));
          EXPECT_EQ(Shown(dlg.m_Grid1), c.exact);
          EXPECT_EQ(Shown(dlg.m_Grid2), c.approx);
          EXPECT_TRUE(Shown(dlg.m_Grid3));
          // A shown grid holds its rows without a bar (the rows stood a
          // pixel or two taller than the grid, and bars scrolled those).
          for (CQORGridCtrl* grid : {static_cast<CQORGridCtrl*>(&dlg.m_Grid1), static_cast<CQORGridCtrl*>(&dlg.m_Grid2),
                                     static_cast<CQORGridCtrl*>(&dlg.m_Grid3)}) {
            if (!Shown(*grid)) continue;
            CRect client;
            grid->GetClientRect(&client);
            EXPECT_FALSE(grid->GetStyle() & (WS_VSCROLL | WS_HSCROLL)) << "grid " << grid->GetDlgCtrlID();
            EXPECT_LE(grid->GetTotalRowHeight(), client.Height()) << "grid " << grid->GetDlgCtrlID();
          }
          CQORGridCtrl* slabs = c.exact ? static_cast<CQORGridCtrl*>(&dlg.m_Grid1) : &dlg.m_Grid2;
          if (c.exact || c.approx) {
            EXPECT_EQ(slabs->IsCellEnabled(1, 2) != FALSE, c.leftOn);
            EXPECT_EQ(slabs->IsCellEnabled(2, 3) != FALSE, c.rightOn);
            if (!c.leftOn) { EXPECT_EQ(slabs->GetItemText(1, 2), ""); }
          }
          EXPECT_EQ(dlg.m_Grid3.IsCellEnabled(1, 1) != FALSE, c.bearingOn);
          EXPECT_EQ(dlg.m_Grid3.IsCellEnabled(4, 1) != FALSE, c.momentsOn);
          // With partial safety factors the moment comes as two rows.
          EXPECT_FALSE(dlg.m_Grid3.IsRowVisible(3));
          EXPECT_TRUE(dlg.m_Grid3.IsRowVisible(4));
          if (c.text) {
            CString text;
            dlg.GetDlgItemText(IDC_LAST_NO_SLAB_TEXT, text);
            EXPECT_EQ(text, "Die Höhe der Wand des Geschosses unterhalb beträgt 0.00 m.");
          }
          QorClick(dialog, IDOK);
        },
        IDD_WAND_LAST);
    ASSERT_TRUE(QorClick(page.m_hWnd, c.below ? IDC_GESU_LOAD : IDC_GESO_LOAD));
    EXPECT_TRUE(seen);
    // A slab without span counts as none: its loads go too.
    const bool noSlab = !(c.left || c.right) || c.span <= 0;
    const bool exactLeft = c.left && !noSlab, exactRight = c.right && !noSlab;
    const bool wall = !c.below || c.height > 0;
    EXPECT_DOUBLE_EQ(s.last_genau_gl.GetValue(), exactLeft ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(s.last_genau_qr.GetValue(), exactRight ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(s.last_nahe_gl.GetValue(), exactLeft && wall ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(s.last_nahe_qr.GetValue(), exactRight && wall ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(s.last_auflg.GetValue(), c.bearingOn ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(s.last_auflq.GetValue(), c.bearingOn ? 5.0 : 0.0);
    EXPECT_DOUBLE_EQ(s.last_vollg.GetValue(), 5.0);   // an emptied moment keeps its value
    EXPECT_EQ(s.last_ermittlung, c.method);
    Close();
  }
}

// The fixed-end moments are in kNm for a shear wall as the page shows it
// ("Beanspr." under DIN 1053-100), else per metre: under the Eurocodes,
// whose pages hide the choice, a stored shear wall keeps kNm/m, the unit
// their engine takes.
TEST_F(WandDialogs, TheMomentsUnitFollowsTheShownShearWall) {
  const struct {
    int norm;
    const char* shown;
  } cases[] = {{10, "5.00 kNm"}, {36, "5.00 kNm/m"}, {35, "5.00 kNm/m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.norm);
    Open(c.norm, "M2", [](CWandData& d) {
      d.nago.scheibe = 1;
      FillWandStoreyLoads(d.geso);
    });
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
    bool opened = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          opened = true;
          CWandLastDlg& dlg = *static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog));
          EXPECT_EQ(dlg.m_Grid3.GetItemText(4, 1), c.shown);
          EXPECT_EQ(dlg.m_Grid3.GetItemText(5, 1), c.shown);
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_LAST);
    ASSERT_TRUE(QorClick(m_dlg->m_GesoDlg.m_hWnd, IDC_GESO_LOAD));
    EXPECT_TRUE(opened);
    Close();
  }
}

// The way of entering the loads: a list choice shows its grid and reaches
// the storey on OK; "M1" knows only the line loads; Cancel keeps the storey;
// the moments' unit follows the shear-wall switch.
TEST_F(WandDialogs, LoadDialogMethodModuleAndCancel) {
  for (const char* module : {"M2", "M1"}) {
    SCOPED_TRACE(module);
    const bool m1 = std::string(module) == "M1";
    Open(10, module, [](CWandData& d) {
      d.geso.last_ermittlung = 0;
      d.nago.scheibe = 1;
      FillWandStoreyLoads(d.geso);
    });
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandLastDlg& dlg = *static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog));
          EXPECT_EQ(Shown(dlg, IDC_LAST_LIST), !m1);
          EXPECT_EQ(Shown(dlg.m_Grid1), !m1);
          EXPECT_EQ(Shown(dlg.m_Grid2), m1);
          EXPECT_EQ(dlg.m_Grid3.GetItemText(4, 1), "5.00 kNm");
          // The single-value takeover: the slab loads and the first three
          // further loads.
          auto menuRange = [](CQORGridCtrl& grid) {
            const auto& items = grid.GetMenuItems();
            return items.size() == 1 && items[0].nID == ID_WAND_TAKEOVER
                       ? std::vector<int>{items[0].nRowFrom, items[0].nColFrom, items[0].nRowTo, items[0].nColTo}
                       : std::vector<int>{};
          };
          EXPECT_EQ(menuRange(dlg.m_Grid1), (std::vector<int>{1, 2, 2, 3}));
          EXPECT_EQ(menuRange(dlg.m_Grid2), (std::vector<int>{1, 2, 2, 3}));
          EXPECT_EQ(menuRange(dlg.m_Grid3), (std::vector<int>{1, 1, 3, 1}));
          QorGridTypeText((m1 ? dlg.m_Grid2 : static_cast<CQORGridCtrl&>(dlg.m_Grid1)).m_hWnd, 1, 2, "7");
          QorGridTypeText(dlg.m_Grid3.m_hWnd, 1, 1, "8");
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_LAST);
    ASSERT_TRUE(QorClick(m_dlg->m_GesoDlg.m_hWnd, IDC_GESO_LOAD));
    EXPECT_EQ(Data().geso.last_ermittlung, 0);
    EXPECT_DOUBLE_EQ(Data().geso.last_genau_gl.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(Data().geso.last_nahe_gl.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(Data().geso.last_auflg.GetValue(), 5.0);

    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandLastDlg& dlg = *static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog));
          if (!m1) {
            ASSERT_TRUE(QorPickComboItem(dialog, IDC_LAST_LIST, 1));
            EXPECT_FALSE(Shown(dlg.m_Grid1));
            EXPECT_TRUE(Shown(dlg.m_Grid2));
          }
          QorGridTypeText(dlg.m_Grid2.m_hWnd, 2, 3, "6,5");
          QorGridTypeText(dlg.m_Grid3.m_hWnd, 5, 1, "1,5");
          QorClick(dialog, IDOK);
        },
        IDD_WAND_LAST);
    ASSERT_TRUE(QorClick(m_dlg->m_GesoDlg.m_hWnd, IDC_GESO_LOAD));
    EXPECT_EQ(Data().geso.last_ermittlung, 1);
    EXPECT_DOUBLE_EQ(Stored("input\\geso", "last_nahe_qr"), 6.5);
    EXPECT_DOUBLE_EQ(Stored("input\\geso", "last_vollq"), 1.5);
    EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "input\\geso", "last_ermittlung", -1), 1);
    Close();
  }
}

// A change of the way of entering the slab loads carries the loads into
// the new way's fields, so the calculation keeps them: the simplified method
// turns a stored position's area loads into their support loads when its
// dialog opens (OK without a change keeps the loads the engine reads); a
// list change carries them both ways; a support load of a slab without span
// has no area load, and the person is asked before it is dropped.
TEST_F(WandDialogs, ChangingTheWayOfEnteringLoadsCarriesTheLoads) {
  auto slabs = [](CWandData& d) {
    WandGesXRecord& o = d.geso;
    o.last_ermittlung = 0;
    o.decke_l_spannw = 3.5;
    o.decke_l_ende = 1;   // hinged: half the load
    o.decke_r_spannw = 4.5;
    o.decke_r_ende = 2;   // fixed: 3/8
    o.last_genau_gl = o.last_genau_gr = 6.5;
    o.last_genau_ql = o.last_genau_qr = 2.0;
    o.last_nahe_gl = o.last_nahe_gr = o.last_nahe_ql = o.last_nahe_qr = 0.0;
  };
  auto runLoadDialog = [this](std::function<void(CWandLastDlg&, HWND)> script) {
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
    bool seen = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          seen = true;
          script(*static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog)), dialog);
        },
        IDD_WAND_LAST);
    ASSERT_TRUE(QorClick(m_dlg->m_GesoDlg.m_hWnd, IDC_GESO_LOAD));
    EXPECT_TRUE(seen);
  };

  Open(9, "M1", slabs);
  runLoadDialog([](CWandLastDlg& dlg, HWND dialog) {
    EXPECT_EQ(dlg.m_Grid2.GetItemText(1, 2), "11.38 kN/m");
    QorClick(dialog, IDOK);
  });
  EXPECT_EQ(Data().geso.last_ermittlung, 1);
  EXPECT_NEAR(Stored("input\\geso", "last_nahe_gl"), 11.375, 1e-9);
  EXPECT_NEAR(Stored("input\\geso", "last_nahe_ql"), 3.5, 1e-9);
  EXPECT_NEAR(Stored("input\\geso", "last_nahe_gr"), 6.5 * 4.5 * 0.375, 1e-9);
  EXPECT_NEAR(Stored("input\\geso", "last_nahe_qr"), 2.0 * 4.5 * 0.375, 1e-9);
  Close();

  Open(10, "M2", slabs);
  runLoadDialog([](CWandLastDlg& dlg, HWND dialog) {
    ASSERT_TRUE(QorPickComboItem(dialog, IDC_LAST_LIST, 1));
    EXPECT_EQ(dlg.m_Grid2.GetItemText(1, 2), "11.38 kN/m");
    QorGridTypeText(dlg.m_Grid2.m_hWnd, 2, 2, "7");
    ASSERT_TRUE(QorPickComboItem(dialog, IDC_LAST_LIST, 0));
    EXPECT_EQ(dlg.m_Grid1.GetItemText(2, 2), "4.00 kN/m²");
    EXPECT_EQ(dlg.m_Grid1.GetItemText(1, 3), "6.50 kN/m²");
    QorClick(dialog, IDOK);
  });
  EXPECT_EQ(Data().geso.last_ermittlung, 0);
  EXPECT_NEAR(Stored("input\\geso", "last_genau_ql"), 4.0, 1e-9);
  EXPECT_NEAR(Stored("input\\geso", "last_genau_gr"), 6.5, 1e-9);
  EXPECT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), 0u);

  // The left slab loses its span: its support loads cannot become area loads.
  Data().geso.last_ermittlung = 1;
  Data().geso.decke_l_spannw = 0.0;
  Data().geso.last_nahe_gl = 9.0;
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    CQorUIDriver::Instance().ClearRecords();
    CQorUIDriver::Instance().ScriptMessageBoxAnswer(answer);
    runLoadDialog([answer](CWandLastDlg& dlg, HWND dialog) {
      ASSERT_TRUE(QorPickComboItem(dialog, IDC_LAST_LIST, 0));
      EXPECT_EQ(Shown(dlg.m_Grid2), answer == IDNO);
      QorClick(dialog, IDOK);
    });
    const auto& boxes = CQorUIDriver::Instance().MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Decke links"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(Data().geso.last_ermittlung, answer == IDNO ? 1 : 0);
    EXPECT_DOUBLE_EQ(Data().geso.last_nahe_gl.GetValue(), 9.0);   // the way not in use keeps its fields
  }
  EXPECT_DOUBLE_EQ(Data().geso.last_genau_gl.GetValue(), 0.0);
}

// A pick on a load of the sketch opens the storey's load dialog at the
// cell of that load, on the storey's tab.
TEST_F(WandDialogs, LoadPicksOpenTheLoadDialogAtTheirCell) {
  const struct {
    int code, tab, grid;
    CCellID cell;
  } cases[] = {
      {30, CWandDlg::kTabGeso, 1, CCellID(1, 2)},
      {33, CWandDlg::kTabGeso, 2, CCellID(1, 3)},
      {36, CWandDlg::kTabGesu, 1, CCellID(1, 3)},
      {39, CWandDlg::kTabGesu, 3, CCellID(1, 1)},
  };
  Open(10, "M2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    bool below = false;
    CCellID focus;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandLastDlg& dlg = *static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog));
          below = dlg.IsBelow();
          CQORGridCtrl* grids[] = {&dlg.m_Grid1, &dlg.m_Grid2, &dlg.m_Grid3};
          focus = grids[c.grid - 1]->GetFocusCell();
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_LAST);
    Data().OnDraftSelect(nullptr, c.code, nullptr);
    EXPECT_EQ(CurrentTab(), c.tab);
    EXPECT_EQ(below, c.tab == CWandDlg::kTabGesu);
    EXPECT_EQ(focus, c.cell);
  }
  EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
}

// ---------------------------------------------------------- DIN material

// The rows of the material grid as one letter each: '-' hidden, 'r' shown
// read-only, 'e' shown and editable.
std::string WandMateRowStates(CQORGridCtrl& grid) {
  std::string states;
  for (int row = 1; row < grid.GetRowCount(); ++row)
    states += !grid.IsRowVisible(row) ? '-' : grid.IsCellEnabled(row, 2) ? 'e' : 'r';
  return states;
}

// Runs the DIN material dialog of a page through its "Material" button.
template <class Script>
void RunWandMateDialog(CWandDlg& main, int tab, Script script) {
  ASSERT_TRUE(QorPickTab(main.m_hWnd, IDC_WAND_TAB, tab));
  bool seen = false;
  CQorUIDriver::Instance().ScriptDialog(
      [&](HWND dialog) {
        seen = true;
        script(*static_cast<CWandMateDlg*>(CWnd::FromHandle(dialog)), dialog);
      },
      IDD_WAND_MATE);
  CWnd& page = tab == CWandDlg::kTabNago ? static_cast<CWnd&>(main.m_NagoDlg)
               : tab == CWandDlg::kTabGeso ? static_cast<CWnd&>(main.m_GesoDlg)
                                           : static_cast<CWnd&>(main.m_GesuDlg);
  const int button = tab == CWandDlg::kTabNago ? IDC_NAGO_MATERIAL
                     : tab == CWandDlg::kTabGeso ? IDC_GESO_MATERIAL
                                                 : IDC_GESU_MATERIAL;
  ASSERT_TRUE(QorClick(page.m_hWnd, button));
  EXPECT_TRUE(seen);
}

// Rows by storey, partial safety factors (norm 10 has them, 9 not), design
// kind, suitability, stone kind and mortar kind. The strength row is the
// one the norm computes with: σ0 (row 11) without partial safety factors,
// fk (row 10) with them, never both.
TEST_F(WandDialogs, MaterialRowsFollowTheChoices) {
  const struct Case {
    const char* name;
    int norm, tab, berart, eignung, gesteinsart, moertel;
    const char* rows;   // rows 1 to 15
    bool joint, recipe;   // joint check box (by the verified storey's stone), recipe grid
  } cases[] = {
      {"check, natural stone", 10, CWandDlg::kTabNago, 1, 1, 0, 0, "reeeeeeeee-eeee", true, false},
      {"no partial safety", 9, CWandDlg::kTabNago, 1, 1, 0, 0, "eee-e--ee-eee--", false, false},
      {"design, artificial", 10, CWandDlg::kTabNago, 0, 1, 1, 0, "-eeeerreee-eeee", false, false},
      {"design, tested masonry", 10, CWandDlg::kTabNago, 0, 0, 0, 0, "eeeee--ee--eeee", true, false},
      {"check, tested masonry", 10, CWandDlg::kTabNago, 1, 0, 1, 0, "eeeeee-eee-eeee", false, false},
      {"check, tested masonry, thin bed", 9, CWandDlg::kTabNago, 1, 0, 1, 1, "eee-e--er-eee--", false, false},
      {"thin bed", 10, CWandDlg::kTabNago, 1, 1, 1, 1, "eeeeerrere-eeee", false, false},
      {"light mortar", 10, CWandDlg::kTabNago, 1, 1, 1, 2, "eeeeerreee-eeee", false, true},
      {"above, natural stone", 10, CWandDlg::kTabGeso, 0, 1, 0, 0, "reeeeeeeee-ee--", true, false},
      {"below, tested masonry", 10, CWandDlg::kTabGesu, 1, 0, 1, 2, "eeeee----e-ee--", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.norm, "M2", [&c](CWandData& d) {
      d.steu.berart = c.berart;
      d.steu.eignung = c.eignung;
      for (WandMateRecord* m : {&d.nago.mate, &d.geso.mate, &d.gesu.mate}) {
        m->gesteinsart = c.gesteinsart;
        m->moertel = c.moertel;
      }
    });
    RunWandMateDialog(*m_dlg, c.tab, [&](CWandMateDlg& dlg, HWND dialog) {
      EXPECT_EQ(WandMateRowStates(dlg.m_Grid1), c.rows);
      EXPECT_EQ(Shown(dlg, IDC_MATE_JOINT40), c.joint);
      EXPECT_FALSE(Shown(dlg, IDC_MATE_EDITOR));
      EXPECT_EQ(Shown(dlg.m_Grid2), c.recipe);
      EXPECT_EQ(dlg.m_Grid1.GetItemText(1, 0), c.eignung ? "Steinfestigkeitsklasse" : "Mauerwerksfestigkeitsklasse");
      CStringArray options;
      dlg.m_Grid1.GetComboOptions(9, 2, options);
      EXPECT_EQ(options.GetSize() > 0 ? options[0] : CString(), c.moertel == 2 ? "LM 21" : "I");
      if (c.moertel == 1) {
        EXPECT_EQ(dlg.m_Grid1.GetItemText(9, 2).Trim(), "");
      }
      if (std::string(c.name) == "check, natural stone") {
        // Natural stone with partial safety factors: solid units and
        // normal mortar only.
        dlg.m_Grid1.GetComboOptions(5, 2, options);
        EXPECT_EQ(options.GetSize(), 1);
        dlg.m_Grid1.GetComboOptions(8, 2, options);
        EXPECT_EQ(options.GetSize(), 1);
        EXPECT_EQ(dlg.m_Grid1.GetItemText(1, 2).Trim(), "");
        QorClick(dialog, IDC_MATE_JOINT40);
      }
      if (c.recipe) QorGridClickCell(dlg.m_Grid2.m_hWnd, 1, 1);
      QorClick(dialog, IDOK);
    });
    const WandMateRecord& m = c.tab == CWandDlg::kTabNago ? Data().nago.mate
                              : c.tab == CWandDlg::kTabGeso ? Data().geso.mate
                                                             : Data().gesu.mate;
    // Without partial safety factors, and without a suitability test,
    // the stone is artificial.
    EXPECT_EQ(m.gesteinsart, c.norm == 9 || c.eignung != 1 ? 1 : c.gesteinsart);
    EXPECT_EQ(m.fug40, std::string(c.name) == "check, natural stone" ? 1 : 0);
    EXPECT_EQ(m.din105_1bis4, c.recipe ? 1 : 0);
    Close();
  }
}

// A stored value that the row's list does not hold is shown as every grid
// shows one and kept on OK: a strength class 12.0 where the masonry classes
// (no suitability test) have none, marked as not in the list; a slab grade
// 0, none chosen, as an empty cell. Picking an entry stores it. (The list
// used to write its first entry over such a value.)
TEST_F(WandDialogs, MaterialListsKeepValuesTheyDoNotHold) {
  Open(10, "M2", [](CWandData& d) {
    d.steu.eignung = 0;
    d.geso.mate.festigkeit = 120;
    d.geso.mate.betonguete = 0;
    d.geso.mate.norm = 0;
    d.geso.mate.gesteinsart = 1;
  });
  RunWandMateDialog(*m_dlg, CWandDlg::kTabGeso, [](CWandMateDlg& dlg, HWND dialog) {
    EXPECT_EQ(dlg.m_Grid1.GetItemText(1, 2), "12 (nicht in der Liste)");
    EXPECT_EQ(dlg.m_Grid1.GetItemText(3, 2), "");
    // Another row's pick stores the grid; the values not in the lists stay.
    ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid1.m_hWnd, 2, 2, 2));   // DIN 1045-1
    EXPECT_EQ(dlg.m_Grid1.GetItemText(1, 2), "12 (nicht in der Liste)");
    EXPECT_EQ(dlg.m_Grid1.GetItemText(3, 2), "");
    QorClick(dialog, IDOK);
  });
  EXPECT_EQ(Data().geso.mate.festigkeit, 120);
  EXPECT_EQ(Data().geso.mate.betonguete, 0);
  EXPECT_EQ(Data().geso.mate.norm, 1);
  EXPECT_DOUBLE_EQ(Stored("input\\geso\\mate", "festigkeit"), 12.0);

  RunWandMateDialog(*m_dlg, CWandDlg::kTabGeso, [](CWandMateDlg& dlg, HWND dialog) {
    ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid1.m_hWnd, 1, 2, 1));   // 1.2
    QorClick(dialog, IDOK);
  });
  EXPECT_EQ(Data().geso.mate.festigkeit, 12);
}

// The unit strength classes are those of the norm's masonry table: DIN
// 1053-1 (Table 4a) has no 10 and 16, whose sigma0 the table lookup took
// from class 2's row (0.5 MN/m² in NM IIa, none in NM III, which the input
// check then called not defined); DIN 1053-100 has them. A stored class the
// list does not hold is kept.
TEST_F(WandDialogs, UnitClassesAreThoseOfTheNormsTable) {
  const std::vector<std::string> table4a = {"2.0", "4.0", "6.0", "8.0", "12.0", "20.0", "28.0", "36.0", "48.0", "60.0"};
  for (int norm : {9, 10}) {
    SCOPED_TRACE(norm);
    Open(norm, "M2", [](CWandData& d) {
      d.steu.berart = 1;
      d.steu.eignung = 1;
      d.nago.mate.gesteinsart = 1;
      d.nago.mate.moertel = 0;
      d.nago.mate.moertelgruppe = 2;   // IIa
      d.nago.mate.festigkeit = 100;
    });
    std::vector<std::string> classes;
    double sigma0 = -1;
    RunWandMateDialog(*m_dlg, CWandDlg::kTabNago, [&](CWandMateDlg& dlg, HWND dialog) {
      CStringArray options;
      dlg.m_Grid1.GetComboOptions(1, 2, options);
      for (INT_PTR i = 0; i < options.GetSize(); ++i) classes.push_back(options[i].GetString());
      EXPECT_EQ(dlg.m_Grid1.GetItemText(1, 2), norm == 9 ? "10 (nicht in der Liste)" : "10.0");
      const auto twelve = std::find(classes.begin(), classes.end(), "12.0");
      ASSERT_NE(twelve, classes.end());
      ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid1.m_hWnd, 1, 2, static_cast<int>(twelve - classes.begin())));
      sigma0 = CDouble(dlg.GetWorkingCopy().nago.mate.sigma0).GetValue();
      QorClick(dialog, IDCANCEL);
    });
    if (norm == 9) {
      EXPECT_EQ(classes, table4a);
      EXPECT_NEAR(sigma0, 1.6, 1e-9) << "Table 4a, class 12 in NM IIa";
    } else {
      EXPECT_EQ(classes.size(), table4a.size() + 2);
      EXPECT_NE(std::find(classes.begin(), classes.end(), "10.0"), classes.end());
      EXPECT_NE(std::find(classes.begin(), classes.end(), "16.0"), classes.end());
      EXPECT_NEAR(sigma0, 5.0 / 2.67, 1e-9) << "fk 5.0 of class 12 in NM IIa";
    }
    EXPECT_EQ(Data().nago.mate.festigkeit, 100) << "cancelled";
    Close();
  }
}

// A new position is one its dialogs allow as it is: line loads for the
// simplified method, units of artificial stone.
TEST_F(WandDialogs, NewPositionsAreAsTheirDialogsAllow) {
  for (const char* module : {"M1", "M2"}) {
    SCOPED_TRACE(module);
    Open(9, module);
    const int doc = m_dlg->HostCreateEmptyDoc();
    ASSERT_NE(doc, 0);
    const int loads = std::string(module) == "M1" ? 1 : 0;
    EXPECT_EQ(QRDOM_GetIntByPath(doc, "input\\geso", "last_ermittlung", -1), loads);
    EXPECT_EQ(QRDOM_GetIntByPath(doc, "input\\gesu", "last_ermittlung", -1), loads);
    for (const char* storey : {"input\\nago\\mate", "input\\geso\\mate", "input\\gesu\\mate"})
      EXPECT_EQ(QRDOM_GetIntByPath(doc, storey, "gesteinsart", -1), 1) << storey;
    QRDOM_CloseDoc(doc);
    Close();
  }
}

// A change of the strength data recomputes sigma0 and fk, except on the
// verified storey in design; the slab norm never does.
TEST_F(WandDialogs, MaterialStrengthIsRecomputedByRow) {
  const struct Case {
    const char* name;
    int tab, berart, gesteinsart, row, index;
    const char* typed;   // typed into the row instead of a pick
    bool recompute;
  } cases[] = {
      {"above, class", CWandDlg::kTabGeso, 0, 1, 1, 6, nullptr, true},
      {"above, unit kind", CWandDlg::kTabGeso, 0, 1, 5, 1, nullptr, true},
      {"above, slab norm", CWandDlg::kTabGeso, 0, 1, 2, 2, nullptr, false},
      {"verified in design, unit kind", CWandDlg::kTabNago, 0, 1, 5, 1, nullptr, false},
      {"verified in check, mortar group", CWandDlg::kTabNago, 1, 1, 9, 3, nullptr, true},
      {"verified in check, natural stone", CWandDlg::kTabNago, 1, 0, 7, 0, "25", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(10, "M2", [&c](CWandData& d) {
      d.steu.berart = c.berart;
      d.steu.eignung = 1;
      for (WandMateRecord* m : {&d.nago.mate, &d.geso.mate}) {
        m->gesteinsart = c.gesteinsart;
        m->festigkeit = 120;
        m->moertelgruppe = 2;
        m->sigma0 = 0.777;
        m->fk = 0.777;
      }
    });
    // (Writing a position in design works out the verified storey's values.)
    const WandMateRecord& stored = c.tab == CWandDlg::kTabNago ? Data().nago.mate : Data().geso.mate;
    const double sigma0Before = CDouble(stored.sigma0).GetValue(), fkBefore = CDouble(stored.fk).GetValue();
    double sigma0 = 0, fk = 0, expected = 0;
    RunWandMateDialog(*m_dlg, c.tab, [&](CWandMateDlg& dlg, HWND dialog) {
      if (c.typed) {
        ASSERT_TRUE(QorGridTypeText(dlg.m_Grid1.m_hWnd, c.row, 2, c.typed));
      } else {
        ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid1.m_hWnd, c.row, 2, c.index));
      }
      CWandData& copy = dlg.GetWorkingCopy();
      const WandMateRecord& m = c.tab == CWandDlg::kTabNago ? copy.nago.mate : copy.geso.mate;
      const bool artificial = m.gesteinsart != 0;
      expected = GetMauerwerkSigma0(10, 1, artificial ? m.festigkeit / 10.0 : 25.0, artificial ? m.moertel : 0,
                                    m.moertelgruppe, m.gesteinsart, m.gueteklasse, m.steinart ? "" : nullptr);
      sigma0 = CDouble(m.sigma0).GetValue();
      fk = CDouble(m.fk).GetValue();
      QorClick(dialog, IDOK);
    });
    if (c.recompute) {
      EXPECT_GT(expected, 0.0);
      EXPECT_DOUBLE_EQ(sigma0, expected);
      EXPECT_NEAR(fk, 2.67 * expected, 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(sigma0, sigma0Before);
      EXPECT_DOUBLE_EQ(fk, fkBefore);
    }
    Close();
  }
}

// The final creep number brings its value once; a typed value stays
// through picking the same number again. Cancel keeps the position.
TEST_F(WandDialogs, MaterialCreepNumberAndCancel) {
  Open(10, "M2", [](CWandData& d) {
    d.nago.mate.endkriechzahl_idx = 0;
    d.nago.mate.endkriechzahl = 1.0;
  });
  RunWandMateDialog(*m_dlg, CWandDlg::kTabNago, [](CWandMateDlg& dlg, HWND dialog) {
    QorGridPickComboItem(dlg.m_Grid1.m_hWnd, 14, 2, 2);
    EXPECT_EQ(dlg.m_Grid1.GetItemText(15, 2), "2.00");
    QorClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(Data().nago.mate.endkriechzahl_idx, 0);
  EXPECT_DOUBLE_EQ(Data().nago.mate.endkriechzahl.GetValue(), 1.0);

  RunWandMateDialog(*m_dlg, CWandDlg::kTabNago, [](CWandMateDlg& dlg, HWND dialog) {
    QorGridTypeText(dlg.m_Grid1.m_hWnd, 12, 2, "abc");    // no number: kept as typed
    QorGridPickComboItem(dlg.m_Grid1.m_hWnd, 14, 2, 2);   // "Leichtbetonsteine"
    QorGridTypeText(dlg.m_Grid1.m_hWnd, 15, 2, "2,5");
    QorGridPickComboItem(dlg.m_Grid1.m_hWnd, 14, 2, 2, 0);   // the list stays open
    EXPECT_EQ(dlg.m_Grid1.GetItemText(15, 2), "2.50");
    QorClick(dialog, IDOK);
  });
  EXPECT_DOUBLE_EQ(Stored("input\\nago\\mate", "endkriechzahl"), 2.5);
  EXPECT_STREQ(Data().nago.mate.mauergewicht.GetText(), "abc");
  EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "input\\nago\\mate", "endkriechzahl_idx", -1), 2);
}

// "Material" opens the Eurocode dialog for the norms 35 and 36 and the DIN
// dialog otherwise, each for the page's storey.
TEST_F(WandDialogs, MaterialButtonsOpenTheDialogOfNormAndStorey) {
  const struct {
    int norm, tab, button;
    UINT dialog;
    const char* title;
  } cases[] = {
      {10, CWandDlg::kTabNago, IDC_NAGO_MATERIAL, IDD_WAND_MATE, "Material für nachzuweisendes Geschoss"},
      {9, CWandDlg::kTabGeso, IDC_GESO_MATERIAL, IDD_WAND_MATE, "Material für das Geschoss oberhalb"},
      {10, CWandDlg::kTabGesu, IDC_GESU_MATERIAL, IDD_WAND_MATE, "Material für das Geschoss unterhalb"},
      {35, CWandDlg::kTabGeso, IDC_GESO_MATERIAL, IDD_WAND_MATE_EC, "Materialwerte für Geschoss oberhalb"},
      {36, CWandDlg::kTabNago, IDC_NAGO_MATERIAL, IDD_WAND_MATE_EC, "Materialwerte für nachzuweisendes Geschoss"},
      {35, CWandDlg::kTabGesu, IDC_GESU_MATERIAL, IDD_WAND_MATE_EC, "Materialwerte für Geschoss unterhalb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Open(c.norm, "M2");
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, c.tab));
    CString title;
    CQorUIDriver::Instance().ScriptDialog(
        [&title](HWND dialog) {
          CWnd::FromHandle(dialog)->GetWindowText(title);
          QorClick(dialog, IDCANCEL);
        },
        c.dialog);
    CWnd& page = c.tab == CWandDlg::kTabNago ? static_cast<CWnd&>(m_dlg->m_NagoDlg)
                 : c.tab == CWandDlg::kTabGeso ? static_cast<CWnd&>(m_dlg->m_GesoDlg)
                                               : static_cast<CWnd&>(m_dlg->m_GesuDlg);
    ASSERT_TRUE(QorClick(page.m_hWnd, c.button));
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
    Close();
  }
  // Without a data object the opener and the dialog do nothing.
  RunWandMaterialDialog(nullptr, nullptr);
  CWandMateDlg empty;
  CQorUIDriver::Instance().ScriptDialog([](HWND dialog) { QorClick(dialog, IDOK); }, IDD_WAND_MATE);
  EXPECT_EQ(empty.DoModal(), IDOK);
}

}  // namespace wand_dialogs_test

namespace wand_dialogs_test {

// The material of the three storeys as one text: every field the material
// dialogs show or keep.
std::string WandMaterialText(CWandData& d) {
  std::string text;
  auto number = [&text](const char* name, double value) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, " %s=%.9g", name, value);
    text += buffer;
  };
  for (WandMateRecord* m : {&d.nago.mate, &d.geso.mate, &d.gesu.mate}) {
    for (int v : {m->festigkeit, m->norm, m->betonguete, m->steinart, m->gesteinsart, m->gueteklasse, m->moertel,
                  m->moertelgruppe, m->endkriechzahl_idx})
      number("i", v);
    for (CDouble* v : {&m->fbk, &m->fk, &m->sigma0, &m->mauergewicht, &m->putzgewicht, &m->endkriechzahl})
      number("d", v->GetValue());
    text += "\n";
  }
  for (WandMateEC* m : {&d.nago.mateEC, &d.geso.mateEC, &d.gesu.mateEC}) {
    text += std::string(m->nameGrp) + "/" + std::string(m->nameMrt) + "/" + std::string(m->nameKlasse);
    for (int v : {m->indexGrp, m->indexMrt, m->indexKlasse}) number("i", v);
    for (double v : {m->fk, m->fvk0, m->fbtcal, m->gWall, m->gStucco, m->E, m->EDecke}) number("d", v);
    text += "\n";
  }
  return text;
}

// Every masonry-wall example is a position its dialogs make: each storey's
// material dialog of the example's norm shows every list value as an entry
// of its list (nothing "nicht in der Liste"), the Eurocode lists the unit
// the file names, and OK leaves every material value as it was.
TEST_F(WandDialogs, TheExamplesMaterialIsWhatItsDialogsShow) {
  const std::string units = QorReadFile(QOR_LAPISDAT_FILE);
  ASSERT_FALSE(units.empty());
  for (const char* file : {"M1 Innenwand Obergeschoss.qrx", "M2 Aussenwand Wind.qrx", "M1 Kellerwand Erddruck.qrx",
                           "M2 Giebelwand Wind.qrx"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(QRTONEMate_LoadText(units.data(), units.size()));
    const int example = QRDOM_OpenDoc(QorFromOsPath(std::string(QOR_EXAMPLES_DIR "/") + file).c_str());
    ASSERT_NE(example, 0);
    Open(10, "M2", [example](CWandData& d) { d.ReadData(example); });
    QRDOM_CloseDoc(example);
    const bool eurocode = IsWandEurocodeNorm(Data().m_nNorm);
    const std::string before = WandMaterialText(Data());
    for (int tab : {CWandDlg::kTabNago, CWandDlg::kTabGeso, CWandDlg::kTabGesu}) {
      SCOPED_TRACE(tab);
      if (eurocode) {
        const WandMateEC& record = tab == CWandDlg::kTabNago   ? Data().nago.mateEC
                                   : tab == CWandDlg::kTabGeso ? Data().geso.mateEC
                                                               : Data().gesu.mateEC;
        bool seen = false;
        CQorUIDriver::Instance().ScriptDialog(
            [&](HWND dialog) {
              seen = true;
              auto& dlg = *static_cast<wandcheck::CWandMateECDlg*>(CWnd::FromHandle(dialog));
              using G = wandcheck::CWandMateECGrid;
              EXPECT_EQ(dlg.m_Grid.GetItemText(G::kGroup, 1), record.nameGrp);
              EXPECT_EQ(dlg.m_Grid.GetItemText(G::kMortar, 1), record.nameMrt);
              if (dlg.m_Grid.IsRowVisible(G::kClass)) {
                EXPECT_EQ(dlg.m_Grid.GetItemText(G::kClass, 1), record.nameKlasse);
              }
              QorClick(dialog, IDOK);
            },
            IDD_WAND_MATE_EC);
        ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, tab));
        CWnd& page = tab == CWandDlg::kTabNago   ? static_cast<CWnd&>(m_dlg->m_NagoDlg)
                     : tab == CWandDlg::kTabGeso ? static_cast<CWnd&>(m_dlg->m_GesoDlg)
                                                 : static_cast<CWnd&>(m_dlg->m_GesuDlg);
        ASSERT_TRUE(QorClick(page.m_hWnd, tab == CWandDlg::kTabNago   ? IDC_NAGO_MATERIAL
                                          : tab == CWandDlg::kTabGeso ? IDC_GESO_MATERIAL
                                                                      : IDC_GESU_MATERIAL));
        EXPECT_TRUE(seen);
      } else {
        RunWandMateDialog(*m_dlg, tab, [](CWandMateDlg& dlg, HWND dialog) {
          for (int row = 1; row < dlg.m_Grid1.GetRowCount(); ++row) {
            if (!dlg.m_Grid1.IsRowVisible(row)) continue;
            EXPECT_EQ(std::string(dlg.m_Grid1.GetItemText(row, 2)).find("nicht in der Liste"), std::string::npos)
                << row << ": " << dlg.m_Grid1.GetItemText(row, 0) << " " << dlg.m_Grid1.GetItemText(row, 2);
          }
          QorClick(dialog, IDOK);
        });
      }
    }
    EXPECT_EQ(WandMaterialText(Data()), before);
    Close();
  }
  QRTONEMate_ResetForTests();
}

}  // namespace wand_dialogs_test
