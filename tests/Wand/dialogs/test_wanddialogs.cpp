// Murcheck's main dialog, its pages and pop-ups, driven through the UI
// driver: a position handed over as the host does ("SetData"), edited in the
// grids, lists and menus, and read back ("GetData").
#include "wanddialogstest.h"
#include "wandpagecaptions.h"

#include <RegSettings.h>

#include <functional>

namespace wand_dialogs_test {

TEST_F(WandDialogs, StartsOnTheVerifiedStoreyAndTabSwitchesMoveThePageValues) {
  Open();
  EXPECT_EQ(CurrentTab(), CWandDlg::kTabNago);
  EXPECT_TRUE(Shown(m_dlg->m_NagoDlg));
  EXPECT_FALSE(Shown(m_dlg->m_GesoDlg));
  ASSERT_FALSE(g_helpTexts.empty());
  EXPECT_EQ(g_helpTexts.back(), "WandNagoDlg.rtf");

  // An edit reaches the data object at once; a tab change stores the page.
  ASSERT_TRUE(QorGridTypeText(m_dlg->m_NagoDlg.m_Grid01.m_hWnd, 1, 2, "3,1"));
  EXPECT_DOUBLE_EQ(Data().nago.hoehe.GetValue(), 3.1);
  ASSERT_TRUE(QorGridTypeText(m_dlg->m_NagoDlg.m_Grid03.m_hWnd, 5, 1, "17"));
  EXPECT_NE(Data().nago.a.GetValue(), 17.0);   // the other settings wait for the page
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
  EXPECT_DOUBLE_EQ(Data().nago.a.GetValue(), 17.0);
  EXPECT_TRUE(Shown(m_dlg->m_GesoDlg));
  EXPECT_FALSE(Shown(m_dlg->m_NagoDlg));
  EXPECT_EQ(g_helpTexts.back(), "WandGesoDlg.rtf");

  // Text that is no number is kept as typed (the input check names it).
  ASSERT_TRUE(QorGridTypeText(m_dlg->m_GesoDlg.m_pGrid1->m_hWnd, 3, 2, "abc"));
  EXPECT_TRUE(Data().geso.wand_breite.IsNoNumber());
  EXPECT_DOUBLE_EQ(Stored("input\\nago", "hoehe"), 3.1);
  EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "input\\nago", "geschossart", -1), 2);

  // Enter and Esc inside a page close nothing.
  QorPressKey(m_dlg->m_GesoDlg.m_hWnd, VK_RETURN, 0);
  QorPressKey(m_dlg->m_GesoDlg.m_hWnd, VK_ESCAPE, 0);
  EXPECT_TRUE(::IsWindow(m_dlg->m_GesoDlg.m_hWnd));
  EXPECT_TRUE(Shown(m_dlg->m_GesoDlg));
}

TEST_F(WandDialogs, ResizingKeepsTheTabsAndPagesInside) {
  Open();
  m_dlg->MoveWindow(0, 0, 800, 500);
  RECT tab, frame, page;
  ASSERT_TRUE(GetWindowRectInParent(m_dlg->m_hWnd, m_dlg->m_Tab.m_hWnd, &tab));
  ASSERT_TRUE(GetWindowRectInParent(m_dlg->m_hWnd, ::GetDlgItem(m_dlg->m_hWnd, IDC_WAND_FRAME), &frame));
  ASSERT_TRUE(GetWindowRectInParent(m_dlg->m_hWnd, m_dlg->m_NagoDlg.m_hWnd, &page));
  EXPECT_EQ(tab.left, 2);
  EXPECT_EQ(tab.top, 2);
  EXPECT_EQ(tab.right, 798);
  EXPECT_EQ(tab.bottom, 498);
  EXPECT_EQ(frame.left, 4);
  EXPECT_EQ(frame.top, 23);
  EXPECT_EQ(frame.right, 796);
  EXPECT_EQ(frame.bottom, 496);
  EXPECT_EQ(page.left, frame.left);
  EXPECT_EQ(page.top, frame.top);
  EXPECT_EQ(page.right, frame.right);
  EXPECT_EQ(page.bottom, frame.bottom);
}

TEST_F(WandDialogs, ABasementTakesTheStoreyBelowAwayAndGivesItBack) {
  Open(10, "M2", [](CWandData& d) { d.nago.geschossart = 1; });
  CWandNagoDlg& page = m_dlg->m_NagoDlg;
  ASSERT_TRUE(QorPickComboItem(page.m_hWnd, IDC_NAGO_KIND, 2));   // "Kellergeschoss"
  EXPECT_EQ(Data().nago.geschossart, 2);
  EXPECT_DOUBLE_EQ(Data().gesu.wand_hoehe.GetValue(), 0.0);
  EXPECT_DOUBLE_EQ(Data().gesu.wand_hoehe_SAVE.GetValue(), 2.75);
  EXPECT_EQ(m_dlg->m_GesuDlg.m_pGrid1->GetText(2, 2), "");   // no wall, no thickness
  ASSERT_TRUE(QorPickComboItem(page.m_hWnd, IDC_NAGO_KIND, 1));   // "Zwischengeschoss"
  EXPECT_DOUBLE_EQ(Data().gesu.wand_hoehe.GetValue(), 2.75);
  EXPECT_DOUBLE_EQ(Data().geso.wand_hoehe.GetValue(), 2.75);
  ASSERT_TRUE(QorPickComboItem(page.m_hWnd, IDC_NAGO_KIND, 0));   // "Dachgeschoss"
  EXPECT_DOUBLE_EQ(Data().geso.wand_hoehe.GetValue(), 0.0);
  EXPECT_DOUBLE_EQ(Stored("input\\geso", "wand_hoehe"), 0.0);
  EXPECT_DOUBLE_EQ(Stored("input\\geso", "wand_hoehe_SAVE"), 2.75);
}

TEST_F(WandDialogs, RowsAndControlsFollowNormAndModule) {
  struct Case {
    int norm;
    const char* module;
    bool gamma, eta, beta;
    bool other[10];   // rows 1 to 9 of the other-settings grid
    bool loading, inPlane;
  } cases[] = {
      {36, "M2", false, false, false, {false, true, true, true, false, true, true, true, true, true}, false, true},
      // The flat-bearing slabs (row 1) set ρ2 under the DIN norms too.
      {9, "M2", true, false, true, {false, true, true, true, false, true, false, false, false, false}, false, false},
      // The simplified method takes no γ: the row would show a value that
      // decides nothing.
      {9, "M1", false, false, true, {false, true, true, true, true, true, false, false, false, false}, false, false},
      {10, "M1", false, true, true, {false, true, true, true, true, true, false, false, false, false}, true, false},
      {35, "M1", false, false, false, {false, true, true, false, true, true, false, false, false, false}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.norm) + c.module);
    Open(c.norm, c.module);
    CWandNagoDlg& page = m_dlg->m_NagoDlg;
    EXPECT_EQ(page.m_Grid02.IsRowVisible(3) != FALSE, c.gamma);
    EXPECT_EQ(page.m_Grid02.IsRowVisible(4) != FALSE, c.eta);
    EXPECT_EQ(page.m_Grid02.IsRowVisible(5) != FALSE, c.beta);
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(page.m_Grid03.IsRowVisible(row) != FALSE, c.other[row]) << row;
    EXPECT_EQ(Shown(page, IDC_NAGO_LOADING), c.loading);
    EXPECT_EQ(Shown(page, IDC_NAGO_SCHEIBE), c.inPlane);
    // Kept as it was: the simplified-method switch is hidden once a
    // position is handed over, and its value still moves.
    EXPECT_FALSE(Shown(page, IDC_NAGO_SIMPLIFIED));
    Close();
  }
}

// A safety value, long-term factor or reduction of 0 is taken by the norm:
// the page shows the value the engine then takes beside it (γ from the
// cross-section, β from the slabs' bearing), a typed 0 at once, and a value
// above 0 alone.
TEST_F(WandDialogs, FactorsOfZeroShowTheNormsValue) {
  const struct {
    int norm;
    const char* module;
    double dicke, a;
    int flaechig;
    const char *gamma, *eta, *beta;
  } cases[] = {
      {10, "M2", 24.0, 20.0, 1, "0 → 2.000", "0 → 0.850", "0 → 0.900"},
      {9, "M2", 17.5, 17.5, 1, "0 → 2.500", "0 → 0.850", "0 → 0.750"},
      {9, "M2", 24.0, 10.0, 1, "0 → 2.000", "0 → 0.850", "0 → 1.000"},
      {9, "M1", 24.0, 20.0, 0, "0.000", "0 → 0.850", "0 → 1.000"},   // M1 takes no γ
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.norm) + c.module + " t " + std::to_string(c.dicke));
    Open(c.norm, c.module, [&c](CWandData& d) {
      d.nago.dicke = c.dicke;
      d.nago.breite = 0.5;
      d.nago.a = c.a;
      d.nago.flaechig = c.flaechig;
      d.nago.gamma = d.nago.eta = d.nago.beta = 0.0;
    });
    CWandNagoGrid02& grid = m_dlg->m_NagoDlg.m_Grid02;
    EXPECT_EQ(grid.GetItemText(3, 2), c.gamma);
    EXPECT_EQ(grid.GetItemText(4, 2), c.eta);
    EXPECT_EQ(grid.GetItemText(5, 2), c.beta);
    QorGridTypeText(grid.m_hWnd, 5, 2, "0,8");
    EXPECT_EQ(grid.GetItemText(5, 2), "0.800");
    EXPECT_DOUBLE_EQ(Stored("input\\nago", "beta"), 0.8);
    QorGridTypeText(grid.m_hWnd, 5, 2, "0");
    EXPECT_EQ(grid.GetItemText(5, 2), c.beta);
    EXPECT_DOUBLE_EQ(Stored("input\\nago", "beta"), 0.0);
    Close();
  }

  // The partial safety factors of a new position are 0: each shows the
  // norm's value the engine takes.
  Open(10, "M2", [](CWandData& d) {
    for (CDouble* f : {&d.steu.teil_g, &d.steu.teil_q, &d.steu.teil_a, &d.steu.teil_nm, &d.steu.teil_nc,
                       &d.steu.teil_ns, &d.steu.teil_am, &d.steu.teil_ac, &d.steu.teil_as})
      *f = 0.0;
  });
  CWandTeilsicherDlg dlg;
  dlg.SetData(&Data());
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dialog) {
        auto& d = *static_cast<CWandTeilsicherDlg*>(CWnd::FromHandle(dialog));
        EXPECT_EQ(d.m_Grid01.GetItemText(0, 2), "0 → 1.35");
        EXPECT_EQ(d.m_Grid01.GetItemText(1, 2), "0 → 1.50");
        EXPECT_EQ(d.m_Grid01.GetItemText(2, 2), "0 → 1.00");
        EXPECT_EQ(d.m_Grid02.GetItemText(1, 2), "0 → 1.50");
        EXPECT_EQ(d.m_Grid02.GetItemText(3, 2), "0 → 1.15");
        EXPECT_EQ(d.m_Grid02.GetItemText(1, 3), "0 → 1.30");
        EXPECT_EQ(d.m_Grid02.GetItemText(3, 3), "0 → 1.00");
        QorGridTypeText(d.m_Grid01.m_hWnd, 0, 2, "1,4");
        EXPECT_EQ(d.m_Grid01.GetItemText(0, 2), "1.40");
        QorClick(dialog, IDOK);
      },
      IDD_WAND_TEILSICHER);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(Data().steu.teil_g.GetValue(), 1.4);
  EXPECT_DOUBLE_EQ(Data().steu.teil_q.GetValue(), 0.0);

  // The wind's form factor: 0 is taken as 1.
  Data().hobe.wind_formfaktor = 0.0;
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dialog) {
        auto* hobe = static_cast<CWandHobeDlg*>(CWnd::FromHandle(dialog));
        EXPECT_EQ(hobe->m_Grid01.GetItemText(5, 1), "0 → 1.000");
        QorGridTypeText(hobe->m_Grid01.m_hWnd, 5, 1, "1,2");
        EXPECT_EQ(hobe->m_Grid01.GetItemText(5, 1), "1.200");
        QorGridTypeText(hobe->m_Grid01.m_hWnd, 5, 1, "0");
        EXPECT_EQ(hobe->m_Grid01.GetItemText(5, 1), "0 → 1.000");
        QorClick(dialog, IDOK);
      },
      IDD_WAND_HOBE);
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabNago));
  ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_HOBE));
  EXPECT_DOUBLE_EQ(Data().hobe.wind_formfaktor.GetValue(), 0.0);
}

// The norm's γ and β that a factor of 0 shows follow the inputs they are
// taken from as a person types them: the thickness and width (γ, β) and the
// slabs' bearing (β). They showed the values of the page as it was opened
// until the page was left and opened again.
TEST_F(WandDialogs, FactorsOfZeroFollowTheInputsAsTheyAreTyped) {
  Open(10, "M2", [](CWandData& d) {
    d.nago.dicke = 24.0;
    d.nago.breite = 0.5;
    d.nago.a = 20.0;
    d.nago.flaechig = 1;
    d.nago.gamma = d.nago.eta = d.nago.beta = 0.0;
  });
  CWandNagoDlg& page = m_dlg->m_NagoDlg;
  CWandNagoGrid02& system = page.m_Grid02;
  ASSERT_EQ(system.GetItemText(3, 2), "0 → 2.000");
  ASSERT_EQ(system.GetItemText(5, 2), "0 → 0.900");
  const struct {
    const char* what;
    std::function<void()> step;
    const char *gamma, *beta;
  } steps[] = {
      {"t 17.5 cm", [&] { QorGridTypeText(page.m_Grid01.m_hWnd, 2, 2, "17.5"); }, "0 → 2.500", "0 → 0.750"},
      {"b 1 m", [&] { QorGridTypeText(page.m_Grid01.m_hWnd, 3, 2, "1"); }, "0 → 2.000", "0 → 0.750"},
      {"slabs not flat", [&] { QorGridClickCell(page.m_Grid03.m_hWnd, 1, 1); }, "0 → 2.000", "0 → 1.000"},
      {"slabs flat again", [&] { QorGridClickCell(page.m_Grid03.m_hWnd, 1, 1); }, "0 → 2.000", "0 → 0.750"},
      {"t 24 cm", [&] { QorGridTypeText(page.m_Grid01.m_hWnd, 2, 2, "24"); }, "0 → 2.000", "0 → 0.900"},
      {"bearing 10 cm", [&] { QorGridTypeText(page.m_Grid03.m_hWnd, 5, 1, "10"); }, "0 → 2.000", "0 → 1.000"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.step();
    EXPECT_EQ(system.GetItemText(3, 2), s.gamma);
    EXPECT_EQ(system.GetItemText(5, 2), s.beta);
  }
  EXPECT_DOUBLE_EQ(Stored("input\\nago", "beta"), 0.0);   // the factor itself stays 0
}

TEST_F(WandDialogs, SystemDistanceRowFollowsTheSupportedSides) {
  Open(10, "M2", [](CWandData& d) {
    d.nago.nseitig = 3;
    d.nago.abst = 4.5;
  });
  CWandNagoGrid02& grid = m_dlg->m_NagoDlg.m_Grid02;
  EXPECT_TRUE(grid.IsRowVisible(2));
  EXPECT_EQ(grid.GetItemText(2, 2), "4.500 m");
  ASSERT_TRUE(QorGridPickComboItem(grid.m_hWnd, 1, 2, 1));   // two-sided
  EXPECT_FALSE(grid.IsRowVisible(2));
  EXPECT_EQ(Data().nago.nseitig, 2);
  EXPECT_DOUBLE_EQ(Stored("input\\nago", "abst"), 4.5);   // a hidden distance is kept
}

TEST_F(WandDialogs, SlabsEnableTheirCellsAndCopyToTheOtherSide) {
  Open(10, "M2", [](CWandData& d) {
    d.geso.decke_l_spannw = 4.2;
    d.geso.decke_r_vorhanden = 0;
  });
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
  CWandGesXGrid2& slab = *m_dlg->m_GesoDlg.m_pGrid2;
  EXPECT_EQ(slab.GetItemText(2, 3), "");
  EXPECT_FALSE(slab.IsCellEnabled(2, 3));
  // "<<" from the right side without slab does nothing.
  ASSERT_TRUE(QorGridClickCell(slab.m_hWnd, 6, 3));
  EXPECT_EQ(Data().geso.decke_r_vorhanden, 0);
  EXPECT_DOUBLE_EQ(Data().geso.decke_l_spannw.GetValue(), 4.2);
  // ">>" copies the left slab, its switch included.
  ASSERT_TRUE(QorGridClickCell(slab.m_hWnd, 6, 2));
  EXPECT_EQ(Data().geso.decke_r_vorhanden, 1);
  EXPECT_DOUBLE_EQ(Data().geso.decke_r_spannw.GetValue(), 4.2);
  EXPECT_TRUE(slab.IsCellEnabled(2, 3));
  // Switching the left slab off empties and disables its cells; the record
  // keeps the values.
  ASSERT_TRUE(QorGridClickCell(slab.m_hWnd, 1, 2));
  EXPECT_EQ(Data().geso.decke_l_vorhanden, 0);
  EXPECT_FALSE(slab.IsCellEnabled(2, 2));
  EXPECT_EQ(slab.GetItemText(2, 2), "");
  EXPECT_DOUBLE_EQ(Stored("input\\geso", "decke_l_spannw"), 4.2);
}

TEST_F(WandDialogs, FoundationAndRingBeamFollowTheStorey) {
  Open(10, "M2", [](CWandData& d) {
    d.gesu.wand_hoehe = 0.0;
    d.gesu.decke_l_vorhanden = d.gesu.decke_r_vorhanden = 0;
    d.geso.decke_l_vorhanden = 0;
    d.geso.ringbalken = 1;
  });
  CWandGesXDlg& below = m_dlg->m_GesuDlg;
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGesu));
  EXPECT_TRUE(below.m_pGrid3->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(below.m_pGrid4->IsCellEnabled(1, 2));   // no slab, no ring beam
  EXPECT_FALSE(m_dlg->m_GesoDlg.m_pGrid3->GetStyle() & WS_VISIBLE);   // never above
  ASSERT_TRUE(QorGridTypeText(below.m_pGrid3->m_hWnd, 1, 2, "40"));
  EXPECT_EQ(Data().gesu.wand_einspannung, 40);
  // A wall height hides the foundation as soon as it is stored.
  ASSERT_TRUE(QorGridTypeText(below.m_pGrid1->m_hWnd, 1, 2, "2,5"));
  EXPECT_FALSE(below.m_pGrid3->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(below.m_pGrid1->IsCellEnabled(2, 2));

  // Above: a ring beam with a right slab alone has its insulation.
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
  CWandGesXGrid4& ring = *m_dlg->m_GesoDlg.m_pGrid4;
  EXPECT_TRUE(ring.IsCellEnabled(2, 2));
  EXPECT_TRUE(ring.IsCellEnabled(3, 2));
  ASSERT_TRUE(QorGridClickCell(ring.m_hWnd, 1, 2));   // no ring beam
  EXPECT_EQ(Data().geso.ringbalken, 0);
  EXPECT_FALSE(ring.IsCellEnabled(2, 2));
  EXPECT_FALSE(ring.IsCellEnabled(3, 2));
}

TEST_F(WandDialogs, EurocodeSimplifiedMethodSwitchesTheRingBeamOff) {
  Open(36, "M1");
  EXPECT_FALSE(m_dlg->m_GesoDlg.m_pGrid4->IsWindowEnabled());
  EXPECT_TRUE(m_dlg->m_GesoDlg.m_pGrid2->IsWindowEnabled());
}

// An in-plane point load beyond its range or no number leads to the button
// of the pop-up that shows it, "Scheibenlasten" (Eurocode M2).
TEST_F(WandDialogs, InPlaneLoadChecksLeadToTheirPopUp) {
  Open(36, "M2", [](CWandData& d) {
    d.hobe.scheibe_G = 1e9;
    d.hobe.scheibe_Wd.SetText("abc");
  });
  CPlauCtrlV2 list;
  EXPECT_FALSE(Data().CheckPlausibility(&list, 0));
  int inPlane = 0;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    const CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
    if (m.text.Find("Lasten in Wandebene") < 0) continue;
    ++inPlane;
    EXPECT_EQ(m.control, m_dlg->m_NagoDlg.GetDlgItem(IDC_NAGO_SCHEIBE)) << m.text;
  }
  EXPECT_EQ(inPlane, 2);
}

// With a main dialog the input checks lead to the page grids and buttons.
TEST_F(WandDialogs, InputChecksNameTheirGridsAndButtons) {
  Open(10, "M2", [](CWandData& d) {
    d.nago.a = 0.0;
    d.gesu.wand_dicke = 0.0;
    d.hobe.wind_staudruck = 0.0;
  });
  CPlauCtrlV2 list;
  EXPECT_FALSE(Data().CheckPlausibility(&list, 0));
  struct Target {
    std::string text;
    int tab;
    CQORGridCtrl* grid;
    int row, col;
    CWnd* control;
  };
  std::vector<Target> targets;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
    targets.push_back({m.text.GetString(), m.tabId, m.grid, m.row, m.col, m.control});
  }
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].text, "NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe nicht definiert");
  EXPECT_EQ(targets[0].grid, &m_dlg->m_NagoDlg.m_Grid03);
  EXPECT_EQ(targets[0].row, 5);
  EXPECT_EQ(targets[0].col, 1);
  EXPECT_EQ(targets[1].tab, CWandDlg::kTabGesu);
  EXPECT_EQ(targets[1].grid, m_dlg->m_GesuDlg.m_pGrid1);
  EXPECT_EQ(targets[2].control, m_dlg->m_NagoDlg.GetDlgItem(IDC_NAGO_HOBE));

  // "Zum Eingabefeld springen" reaches the input each message names: its
  // page comes up and the keyboard goes to its cell.
  EXPECT_EQ(list.m_pMainDlg, m_dlg);
  EXPECT_EQ(list.m_pTabCtrl, &m_dlg->m_Tab);
  ASSERT_NE(CurrentTab(), CWandDlg::kTabGesu);
  list.GotoMessageTarget(list.GetMessageAt(1));
  EXPECT_EQ(m_dlg->m_Tab.GetCurSel(), CWandDlg::kTabGesu);
  EXPECT_TRUE(Shown(m_dlg->m_GesuDlg));
  EXPECT_EQ(::GetFocus(), m_dlg->m_GesuDlg.m_pGrid1->m_hWnd);
  EXPECT_EQ(m_dlg->m_GesuDlg.m_pGrid1->GetFocusCell(), CCellID(2, 2));
  list.GotoMessageTarget(list.GetMessageAt(0));
  EXPECT_TRUE(Shown(m_dlg->m_NagoDlg));
  EXPECT_EQ(::GetFocus(), m_dlg->m_NagoDlg.m_Grid03.m_hWnd);
  EXPECT_EQ(m_dlg->m_NagoDlg.m_Grid03.GetFocusCell(), CCellID(5, 1));
}

// A text typed into a number cell that is no number ("abc" as the storey
// height) stays in the cell, marked, and in the position, where it is no
// number the calculation could take: the input check names it by its key
// and leads to its cell; in a pop-up, to the button that opens the pop-up.
// The position read back holds the text, and a number typed over it ends
// the message.
TEST_F(WandDialogs, ATypedTextThatIsNoNumberIsNamedByTheInputCheck) {
  Open(10, "M1");
  CWandNagoGrid01& geometry = m_dlg->m_NagoDlg.m_Grid01;
  ASSERT_TRUE(QorGridTypeText(geometry.m_hWnd, 1, 2, "abc"));
  EXPECT_EQ(std::string(geometry.GetItemText(1, 2)), "abc");
  EXPECT_TRUE(geometry.IsNoNumberCell(1, 2));
  EXPECT_TRUE(Data().nago.hoehe.IsNoNumber());
  Data().nago.mate.mauergewicht.SetText("xyz");
  auto named = [&](const char* words) {
    CPlauCtrlV2 list;
    EXPECT_FALSE(Data().CheckPlausibility(&list, 0));
    std::vector<CPlauCtrlV2::plauMessage> found;
    for (int i = 0; i < list.GetMessageCount(); ++i)
      if (list.GetMessageAt(i).text.Find(words) >= 0) found.push_back(list.GetMessageAt(i));
    return found;
  };
  const auto height = named("NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h: \"abc\" ist keine Zahl");
  ASSERT_EQ(height.size(), 1u);
  EXPECT_EQ(height[0].kind, CPlauCtrlV2::kError);
  EXPECT_EQ(height[0].tabId, CWandDlg::kTabNago);
  EXPECT_EQ(height[0].grid, &geometry);
  EXPECT_EQ(height[0].row, 1);
  EXPECT_EQ(height[0].col, 2);
  const auto weight = named("NAGE Material: Mauerwerksgewicht Mgw: \"xyz\" ist keine Zahl");
  ASSERT_EQ(weight.size(), 1u);
  EXPECT_EQ(weight[0].control, m_dlg->m_NagoDlg.GetDlgItem(IDC_NAGO_MATERIAL));
  EXPECT_TRUE(weight[0].click);
  // What the host saves on OK: the text, not the height before it.
  ASSERT_EQ(m_dlg->HostGetData(m_doc), 1);
  const int height0 = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(m_doc), "input"), "nago"), "hoehe");
  ASSERT_NE(height0, 0);
  EXPECT_STREQ(QRDOM_GetString(height0, "exp"), "abc");
  ASSERT_TRUE(QorGridTypeText(geometry.m_hWnd, 1, 2, "3,2"));
  EXPECT_TRUE(named("\"hoehe\"").empty());
  EXPECT_DOUBLE_EQ(Data().nago.hoehe.GetValue(), 3.2);
}

// ------------------------------------------------------------ pop-ups

TEST_F(WandDialogs, HorizontalLoadDialogFollowsTheStoreyAndKeepsCancelledInput) {
  struct Case {
    int norm;
    const char* module;
    int kind;
    bool earth, windOn, partial;
  } cases[] = {{9, "M2", 2, true, true, false}, {10, "M2", 1, false, true, true}, {36, "M1", 2, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.norm) + c.module);
    Open(c.norm, c.module, [&c](CWandData& d) { d.nago.geschossart = c.kind; });
    bool seen = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandHobeDlg* dlg = static_cast<CWandHobeDlg*>(CWnd::FromHandle(dialog));
          seen = true;
          EXPECT_EQ((dlg->m_Grid02.GetStyle() & WS_VISIBLE) != 0, c.earth);
          EXPECT_EQ(dlg->m_Grid01.IsWindowEnabled() != FALSE, c.windOn);
          EXPECT_EQ(dlg->m_Grid03.IsWindowEnabled() != FALSE, c.windOn);
          EXPECT_TRUE(dlg->m_Grid02.IsWindowEnabled());
          EXPECT_EQ(dlg->m_Grid02.IsRowVisible(4) != FALSE, !c.partial);   // "Auflast"
          EXPECT_EQ(dlg->m_Grid02.IsRowVisible(5) != FALSE, c.partial);    // "Auflast ständig"
          EXPECT_EQ(dlg->m_Grid01.IsRowVisible(5) != FALSE, c.norm != 36);  // form factor
          // An edit, then Cancel.
          QorGridTypeText(dlg->m_Grid02.m_hWnd, 2, 1, "9");
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_HOBE);
    ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_HOBE));
    EXPECT_TRUE(seen);
    EXPECT_DOUBLE_EQ(Data().hobe.erd_hoehe.GetValue(), 1.0);
    Close();
  }
}

// The verified-storey page's geometry and the horizontal-load pop-up show the
// table's captions, against which the printout is held (test_wallengines:
// TheWallAndItsHorizontalLoadsAreNamedByThePagesCaptions), each row under
// the families the table gives it.
TEST_F(WandDialogs, TheStoreyPageAndTheHorizontalLoadPopUpShowTheTablesCaptions) {
  for (const auto& [norm, family] : {std::pair{9, 'A'}, std::pair{10, 'B'}, std::pair{36, 'E'}}) {
    SCOPED_TRACE(norm);
    Open(norm, "M2", [](CWandData& d) { d.nago.geschossart = 2; });
    bool seen = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&, family = family](HWND dialog) {
          CWandHobeDlg* dlg = static_cast<CWandHobeDlg*>(CWnd::FromHandle(dialog));
          seen = true;
          for (const WandInputCaption& c : WandInputCaptionTable()) {
            CQORGridCtrl& grid = c.grid == WandInputGrid::Geometry ? static_cast<CQORGridCtrl&>(m_dlg->m_NagoDlg.m_Grid01)
                                 : c.grid == WandInputGrid::Wind   ? static_cast<CQORGridCtrl&>(dlg->m_Grid01)
                                 : c.grid == WandInputGrid::Earth  ? static_cast<CQORGridCtrl&>(dlg->m_Grid02)
                                                                   : static_cast<CQORGridCtrl&>(dlg->m_Grid03);
            int row = 0;
            for (int r = 1; r < grid.GetRowCount() && !row; ++r)
              if (std::string(grid.GetItemText(r, 0)) == c.caption) row = r;
            ASSERT_GT(row, 0) << c.caption;
            EXPECT_EQ(grid.IsRowVisible(row) != FALSE, std::strchr(c.families, family) != nullptr) << c.caption;
          }
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_HOBE);
    ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_HOBE));
    EXPECT_TRUE(seen);
    Close();
  }
}

// "bei Außenwänden: Mauerwerk" shows what the calculation takes: a record
// without a choice (0) is computed single-leaf ("einschalige Außenwand") and
// shows "einschalig"; it keeps its 0 until another choice is made, and a
// choice made is stored.
TEST_F(WandDialogs, TheOuterWallsMasonryShowsWhatTheCalculationTakes) {
  const struct {
    int stored;
    const char* shown;
  } cases[] = {{0, "einschalig"}, {1, "einschalig"}, {2, "zweischalig"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Open(9, "M1", [&c](CWandData& d) { d.nago.mauerwerk = c.stored; });
    CQORGridCtrl& other = m_dlg->m_NagoDlg.m_Grid03;
    EXPECT_TRUE(other.IsRowVisible(4));
    EXPECT_STREQ(other.GetItemText(4, 1), c.shown);
    EXPECT_EQ(Stored("input\\nago", "mauerwerk"), c.stored);
    Close();
  }
  Open(9, "M1", [](CWandData& d) { d.nago.mauerwerk = 0; });
  m_dlg->m_NagoDlg.m_Grid03.SetComboIndex(4, 1, 1);
  EXPECT_EQ(Stored("input\\nago", "mauerwerk"), 2);
}

TEST_F(WandDialogs, HorizontalLoadsReachThePositionOnOk) {
  Open(9, "M2");
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dialog) {
        CWandHobeDlg* dlg = static_cast<CWandHobeDlg*>(CWnd::FromHandle(dialog));
        // Unticking the wind empties its rows and keeps their values.
        QorGridClickCell(dlg->m_Grid01.m_hWnd, 1, 1);
        EXPECT_EQ(dlg->m_Grid01.GetItemText(2, 1), "");
        QorGridTypeText(dlg->m_Grid02.m_hWnd, 3, 1, "19");
        QorClick(dialog, IDOK);
      },
      IDD_WAND_HOBE);
  ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_HOBE));
  EXPECT_EQ(Data().hobe.wind_vorhanden, 0);
  EXPECT_DOUBLE_EQ(Data().hobe.wind_staudruck.GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(Stored("input\\hobe", "erd_gewicht"), 19.0);
}

TEST_F(WandDialogs, PicksSelectTheCellOfTheirValue) {
  Open(10, "M2");
  // A wall pick of the storey below moves to its tab and cell.
  Data().OnDraftSelect(nullptr, 11, nullptr);
  EXPECT_EQ(CurrentTab(), CWandDlg::kTabGesu);
  EXPECT_EQ(m_dlg->m_GesuDlg.m_pGrid1->GetFocusCell(), CCellID(2, 2));
  // A load pick opens the horizontal-load dialog at its cell; inside it, a
  // sketch click (event 3) moves that dialog's own grid.
  std::vector<CCellID> cells;
  CQorUIDriver::Instance().ScriptDialog(
      [&cells](HWND dialog) {
        CWandHobeDlg* dlg = static_cast<CWandHobeDlg*>(CWnd::FromHandle(dialog));
        cells.push_back(dlg->m_Grid03.GetFocusCell());
        QorRaiseControlEvent(dlg->m_Sketch.m_hWnd, 3,
                             {QorEventArg::Int(27), QorEventArg::Real(0), QorEventArg::Real(0), QorEventArg::Bool(false),
                              QorEventArg::Bool(false)});
        cells.push_back(dlg->m_Grid02.GetFocusCell());
        // Grid numbers outside 1 to 3 select nothing.
        EXPECT_FALSE(dlg->GotoGridCell(4, 2, 1));
        QorClick(dialog, IDCANCEL);
      },
      IDD_WAND_HOBE);
  Data().OnDraftSelect(nullptr, 25, nullptr);
  EXPECT_EQ(CurrentTab(), CWandDlg::kTabNago);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], CCellID(3, 1));   // partial safety: the permanent load
  EXPECT_EQ(cells[1], CCellID(2, 1));
  // A closed dialog selects nothing.
  CWandHobeDlg closed;
  EXPECT_FALSE(closed.GotoGridCell(1, 2, 1));
}

TEST_F(WandDialogs, InPlaneLoadsOnOk) {
  Open(36, "M2");
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dialog) {
        CWandHobeScheibeDlg* dlg = static_cast<CWandHobeScheibeDlg*>(CWnd::FromHandle(dialog));
        QorGridTypeText(dlg->m_Grid.m_hWnd, 1, 1, "12,5");
        QorClick(dialog, IDOK);
      },
      IDD_WAND_HOBE_SCHEIBE);
  ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_SCHEIBE));
  EXPECT_DOUBLE_EQ(Stored("input\\hobe", "scheibe_G"), 12.5);
}

// "Scheibenlasten" opens its dialog with the focus in the grid's first cell
// to edit, framed (before, on the grid's hidden title cell: nothing showed
// the focus and a key typed went nowhere).
TEST_F(WandDialogs, InPlaneLoadsOpenWithTheFocusInTheFirstCell) {
  Open(36, "M2");
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dialog) {
        CWandHobeScheibeDlg* dlg = static_cast<CWandHobeScheibeDlg*>(CWnd::FromHandle(dialog));
        EXPECT_EQ(::GetFocus(), dlg->m_Grid.m_hWnd);
        EXPECT_EQ(dlg->m_Grid.GetFocusCell(), CCellID(1, 1));
        QorClick(dialog, IDCANCEL);
      },
      IDD_WAND_HOBE_SCHEIBE);
  ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_SCHEIBE));
}

// A value of another position taken over into a load cell (horizontal and
// storey loads): the cell names the value, OK brings it into the position,
// and the value stays registered with the position after Cancel.
TEST_F(WandDialogs, TakeOverAValueIntoALoadCell) {
  CProgDB::ProgEntry program;
  program.shortProgName = "WAND";
  program.shortModuleName = "M2";
  program.progType = CProgDB::kTypeModule;
  GetProgDB().AddProgram("WAND", "M2", program);
  {
    const int source = QRDOM_CreateDoc("Pos2.qrx");
    const int root = QRDOM_GetRootElement(source);
    QRDOM_SetString(root, "progname", "WAND");
    QRDOM_SetString(root, "modulename", "M2");
    QRDOM_AddChildElement(root, "input");
    WriteVariableValue(QRDOM_AddChildElement(root, "exports"), "w", "w", "w", 0.65, "kN/m2");
    ASSERT_TRUE(QRDOM_SaveDoc(source));
    QRDOM_CloseDoc(source);
  }
  LastImportPosition.Empty();
  LastImportValuePath.Empty();
  Open(9, "M2");
  auto pickValue = [](HWND, CDlgSimpleImportVal* self) {
    // The window carries the words of the command that opened it.
    CString title;
    self->GetWindowText(title);
    EXPECT_STREQ(title, "Lastübernahme");
    CListCtrl& list = self->m_List;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 0) == "Pos2") QorPickListViewItem(list.m_hWnd, i);
    HTREEITEM leaf = NULL;
    FindTreeItemByPath(&leaf, NULL, "w [kN/m2] =   0.65", &self->m_Tree, FALSE);
    ASSERT_NE(leaf, nullptr);
    QorPickTreeItem(::GetParent(self->m_Tree.m_hWnd), importval::IDC_VALUE_TREE, leaf, true);
  };
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    std::string shown;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandHobeDlg* dlg = static_cast<CWandHobeDlg*>(CWnd::FromHandle(dialog));
          CQorUIDriver::Instance().ScriptDialog(
              [&](HWND import) { pickValue(import, static_cast<CDlgSimpleImportVal*>(CWnd::FromHandle(import))); },
              IDD_SIMPLE_IMPORT_VAL);
          CQorUIDriver::Instance().ScriptMenuCommand(ID_WAND_TAKEOVER);
          QorGridRightClickCell(dlg->m_Grid01.m_hWnd, 2, 1);
          shown = dlg->m_Grid01.GetItemText(2, 1).GetString();
          EXPECT_EQ(dlg->m_Grid01.GetFocusCell(), CCellID(2, 1));
          QorClick(dialog, answer);
        },
        IDD_WAND_HOBE);
    ASSERT_TRUE(QorClick(m_dlg->m_NagoDlg.m_hWnd, IDC_NAGO_HOBE));
    EXPECT_EQ(shown, "0.650 kN/m²");
    EXPECT_EQ(m_dlg->m_data.m_VarDef.GetEntryCount() > 0, true);
    if (answer == IDCANCEL) {
      EXPECT_DOUBLE_EQ(Data().hobe.wind_staudruck.GetValue(), 1.0);
    }
  }
  EXPECT_STREQ(Data().hobe.wind_staudruck.GetText(), "Pos2_w");
  EXPECT_DOUBLE_EQ(Data().hobe.wind_staudruck.GetValue(), 0.65);

  // The storey load dialog takes values over the same way; its further
  // loads reach the storey when the dialog stores on OK.
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGeso));
  CQorUIDriver::Instance().ScriptDialog(
      [&](HWND dialog) {
        CWandLastDlg* dlg = static_cast<CWandLastDlg*>(CWnd::FromHandle(dialog));
        CQorUIDriver::Instance().ScriptDialog(
            [&](HWND import) { pickValue(import, static_cast<CDlgSimpleImportVal*>(CWnd::FromHandle(import))); },
            IDD_SIMPLE_IMPORT_VAL);
        CQorUIDriver::Instance().ScriptMenuCommand(ID_WAND_TAKEOVER);
        QorGridRightClickCell(dlg->m_Grid3.m_hWnd, 1, 1);
        EXPECT_EQ(dlg->m_Grid3.GetItemText(1, 1), "0.65 kN/m");
        EXPECT_EQ(dlg->m_Grid3.GetFocusCell(), CCellID(1, 1));
        QorClick(dialog, IDOK);
      },
      IDD_WAND_LAST);
  ASSERT_TRUE(QorClick(m_dlg->m_GesoDlg.m_hWnd, IDC_GESO_LOAD));
  EXPECT_STREQ(Data().geso.last_auflg.GetText(), "Pos2_w");
  EXPECT_DOUBLE_EQ(Data().geso.last_auflg.GetValue(), 0.65);
}

// ------------------------------------------------------ additional functions

TEST_F(WandDialogs, TheMenuOpensBelowTheButtonWithItsFiveCommands) {
  Open();
  CQorUIDriver::Instance().ScriptMenuCancel();
  ASSERT_TRUE(QorClick(m_dlg->m_hWnd, IDC_WAND_FUNCTIONS));
  const auto& menus = CQorUIDriver::Instance().Menus();
  ASSERT_EQ(menus.size(), 1u);
  const QorShownMenu& menu = menus[0];
  EXPECT_EQ(menu.flags & (TPM_RETURNCMD | TPM_NONOTIFY), static_cast<UINT>(TPM_RETURNCMD | TPM_NONOTIFY));
  CRect button;
  m_dlg->m_btnFunctions.GetWindowRect(&button);
  EXPECT_EQ(menu.x, (button.left + button.right) / 2);
  EXPECT_EQ(menu.y, button.bottom);
  ASSERT_EQ(menu.lines.size(), 9u);
  EXPECT_EQ(menu.lines[0], "Alle wirksamen Breiten setzen [1] (bitmap)");
  EXPECT_EQ(menu.lines[1], "----");
  EXPECT_EQ(menu.lines[8], "Speichern als Geschoss darunter [5] (bitmap)");
  EXPECT_NE(m_dlg->m_btnFunctions.SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  // Nothing chosen: nothing changed.
  EXPECT_DOUBLE_EQ(Stored("input\\geso", "decke_l_vorhanden"), 1.0);
}

TEST_F(WandDialogs, EffectiveWidthsOnAWorkingCopy) {
  Open(10, "M2", [](CWandData& d) { d.gesu.decke_l_vorhanden = 0; });
  for (int answer : {IDCANCEL, IDOK}) {
    CQorUIDriver::Instance().ScriptMenuCommand(ID_WAND_ALL_WIDTHS);
    CQorUIDriver::Instance().ScriptDialog(
        [answer](HWND dialog) {
          CWandAlleBreitenDlg* dlg = static_cast<CWandAlleBreitenDlg*>(CWnd::FromHandle(dialog));
          EXPECT_FALSE(dlg->m_Grid.IsCellEnabled(6, 2));   // no left slab below
          EXPECT_EQ(dlg->m_Grid.GetItemText(6, 2), "");
          QorGridTypeText(dlg->m_Grid.m_hWnd, 4, 2, "0,8");
          QorClick(dialog, answer);
        },
        IDD_WAND_ALLE_BREITEN);
    ASSERT_TRUE(QorClick(m_dlg->m_hWnd, IDC_WAND_FUNCTIONS));
    EXPECT_DOUBLE_EQ(Data().nago.breite.GetValue(), answer == IDOK ? 0.8 : 1.0);
  }
  EXPECT_DOUBLE_EQ(Stored("input\\nago", "breite"), 0.8);
  EXPECT_DOUBLE_EQ(Stored("input\\gesu", "decke_l_breite"), 1.0);
}

TEST_F(WandDialogs, OuterWallAndStoreyCopiesAskFirst) {
  Open(10, "M2", [](CWandData& d) {
    d.geso.wand_dicke = 0.365;
    d.gesu.wand_dicke = 0.175;
  });
  auto run = [this](UINT command, int answer) {
    CQorUIDriver::Instance().ScriptMenuCommand(command);
    CQorUIDriver::Instance().ScriptMessageBoxAnswer(answer);
    ASSERT_TRUE(QorClick(m_dlg->m_hWnd, IDC_WAND_FUNCTIONS));
  };
  run(ID_WAND_OUTER_WALL, IDNO);
  EXPECT_EQ(Data().geso.decke_l_vorhanden, 1);
  run(ID_WAND_OUTER_WALL, IDYES);
  EXPECT_EQ(Data().geso.decke_l_vorhanden, 0);
  EXPECT_EQ(Data().gesu.decke_l_vorhanden, 0);
  EXPECT_EQ(Data().geso.decke_r_vorhanden, 1);
  run(ID_WAND_COPY_DOWN, IDYES);
  EXPECT_DOUBLE_EQ(Data().gesu.wand_dicke.GetValue(), 0.365);
  EXPECT_EQ(Data().gesu.kind, kWandStoreyBelow);
  Data().gesu.wand_dicke = 0.2;
  m_dlg->UpdateData(FALSE);
  run(ID_WAND_COPY_UP, IDYES);
  EXPECT_DOUBLE_EQ(Data().geso.wand_dicke.GetValue(), 0.2);
  EXPECT_EQ(Data().geso.kind, kWandStoreyAbove);
  const auto& boxes = CQorUIDriver::Instance().MessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].type & (MB_YESNO | MB_ICONQUESTION), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_NE(boxes[2].text.find("Achtung: Die Zusatzlasten werden nicht neu berechnet!"), std::string::npos);
}

TEST_F(WandDialogs, SaveAsStoreyBelowRefusedAtTheQuestionChangesNothing) {
  Open();
  CQorUIDriver::Instance().ScriptMenuCommand(ID_WAND_SAVE_BELOW);
  CQorUIDriver::Instance().ScriptMessageBoxAnswer(IDNO);
  ASSERT_TRUE(QorClick(m_dlg->m_hWnd, IDC_WAND_FUNCTIONS));
  EXPECT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), 1u);
  EXPECT_DOUBLE_EQ(Data().geso.wand_hoehe.GetValue(), 2.75);
  EXPECT_FALSE(QRDOM_DoesPathExist(m_doc, "result"));
}

// ---------------------------------------------------------- host actions

TEST_F(WandDialogs, HostActionsOnTheDialog) {
  Open();
  // A document 0: held, nothing read, the pages still filled.
  Data().nago.dicke = 30.0;
  EXPECT_EQ(m_dlg->HostSetData(0), 1);
  EXPECT_EQ(m_dlg->m_hDoc, 0);
  EXPECT_EQ(m_dlg->m_NagoDlg.m_Grid01.GetItemText(2, 2), "30.0 cm");
  // "GetData" for a document that is not the held one writes nothing.
  EXPECT_EQ(m_dlg->HostGetData(m_doc), 1);
  EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(m_doc, "input\\nago", "dicke", -1, 0), 24.0);
  EXPECT_EQ(m_dlg->HostSetData(m_doc), 1);

  // "CreateEmptyDoc" leaves the user's position alone.
  const int empty = m_dlg->HostCreateEmptyDoc();
  ASSERT_NE(empty, 0);
  EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(empty, "input\\nago", "hoehe", -1, 0), 0.0);
  QRDOM_CloseDoc(empty);
  EXPECT_DOUBLE_EQ(Stored("input\\nago", "hoehe"), 2.75);

  CString text = "Notiz";
  EXPECT_EQ(m_dlg->HostAnnotation(&text, TRUE, true), 1);
  CString back;
  EXPECT_EQ(m_dlg->HostAnnotation(&back, FALSE, true), 1);
  EXPECT_EQ(back, "Notiz");
  // The start tab is remembered for the document.
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabGesu));
  EXPECT_EQ(m_dlg->HostGetData(m_doc), 1);
  EXPECT_EQ(Data().GetStartTab(2), CWandDlg::kTabGesu);
}

// A new position starts in the norm of the user's norm family among those
// the control page offers, its radio checked; a family the page has no norm
// for (SIA) starts in DIN 1053-100.
TEST_F(WandDialogs, ANewPositionStartsInANormItsPageShows) {
  const struct {
    const char* family;
    int norm, radio;
  } cases[] = {{"", 10, IDC_STEU_NORM_DIN_100},
               {"EC", 35, IDC_STEU_NORM_EC},
               {"ECNA", 36, IDC_STEU_NORM_EC_NAD},
               {"SIA", 10, IDC_STEU_NORM_DIN_100}};
  const CString family = CRegSettings::GetGlobal().m_strDefaultNorm;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    CRegSettings::GetGlobal().m_strDefaultNorm = c.family;
    Open(9, "M1");
    const int empty = m_dlg->HostCreateEmptyDoc();
    ASSERT_NE(empty, 0);
    EXPECT_EQ(QRDOM_GetIntByPath(empty, "info", "norm", -1), c.norm);
    ASSERT_EQ(m_dlg->HostSetData(empty), 1);
    EXPECT_EQ(Data().m_nNorm, c.norm);
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabSteu));
    for (int radio : {IDC_STEU_NORM_DIN_OLD, IDC_STEU_NORM_DIN_100, IDC_STEU_NORM_EC, IDC_STEU_NORM_EC_NAD})
      EXPECT_EQ(m_dlg->m_SteuDlg.IsDlgButtonChecked(radio) == BST_CHECKED, radio == c.radio) << radio;
    Close();
    QRDOM_CloseDoc(empty);
  }
  CRegSettings::GetGlobal().m_strDefaultNorm = family;
}

// Every module grid leaves its cells and data alone while it has no data
// object, and a storey grid while it has no storey record.
// The nine partial safety factors: two decimals shown, a formula kept as a
// formula through OK, the document and a reload; Cancel after editing every
// cell changes nothing.
TEST_F(WandDialogs, PartialSafetyFactorsOnAWorkingCopy) {
  Open(10, "M2");
  CWandData& d = Data();
  CDouble WandSteuRecord::*const factors[] = {&WandSteuRecord::teil_g,  &WandSteuRecord::teil_q,
                                              &WandSteuRecord::teil_a,  &WandSteuRecord::teil_nm,
                                              &WandSteuRecord::teil_nc, &WandSteuRecord::teil_ns,
                                              &WandSteuRecord::teil_am, &WandSteuRecord::teil_ac,
                                              &WandSteuRecord::teil_as};
  // Cells by factor: the action grid (rows 0-2) then the resistance grid.
  const struct {
    int grid, row, col;
  } cells[] = {{1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {2, 1, 2}, {2, 2, 2}, {2, 3, 2}, {2, 1, 3}, {2, 2, 3}, {2, 3, 3}};
  for (int i = 0; i < 9; ++i) d.steu.*factors[i] = 1.0 + i / 10.0;
  d.steu.teil_g = 1.35;

  auto run = [&d](int answer, auto edit) {
    CWandTeilsicherDlg dlg;
    dlg.SetData(&d);
    CQorUIDriver::Instance().ScriptDialog(
        [answer, edit](HWND dialog) {
          edit(*static_cast<CWandTeilsicherDlg*>(CWnd::FromHandle(dialog)));
          QorClick(dialog, answer);
        },
        IDD_WAND_TEILSICHER);
    return dlg.DoModal();
  };
  auto grid = [](CWandTeilsicherDlg& dlg, int which) -> CQORGridCtrl& {
    return which == 1 ? static_cast<CQORGridCtrl&>(dlg.m_Grid01) : dlg.m_Grid02;
  };

  EXPECT_EQ(run(IDCANCEL,
                [&](CWandTeilsicherDlg& dlg) {
                  EXPECT_EQ(dlg.m_Grid01.GetItemText(0, 2), "1.35");
                  EXPECT_EQ(dlg.m_Grid02.GetItemText(3, 3), "1.80");   // teil_as
                  EXPECT_FALSE(dlg.m_Grid02.IsCellEnabled(1, 1));
                  for (const auto& c : cells) QorGridTypeText(grid(dlg, c.grid).m_hWnd, c.row, c.col, "3");
                }),
            IDCANCEL);
  EXPECT_DOUBLE_EQ(d.steu.teil_g.GetValue(), 1.35);
  for (int i = 1; i < 9; ++i) EXPECT_DOUBLE_EQ((d.steu.*factors[i]).GetValue(), 1.0 + i / 10.0) << i;

  EXPECT_EQ(run(IDOK,
                [](CWandTeilsicherDlg& dlg) {
                  QorGridTypeText(dlg.m_Grid01.m_hWnd, 0, 2, "1.2+0.15");
                  QorGridTypeText(dlg.m_Grid02.m_hWnd, 2, 3, "1.25");   // teil_ac
                }),
            IDOK);
  EXPECT_STREQ(d.steu.teil_g.m_strFormula, "1.2+0.15");
  EXPECT_DOUBLE_EQ(d.steu.teil_ac.GetValue(), 1.25);
  EXPECT_DOUBLE_EQ(d.steu.teil_nc.GetValue(), 1.4);   // untouched cells stay

  EXPECT_EQ(m_dlg->HostGetData(m_doc), 1);
  ASSERT_EQ(m_dlg->HostSetData(m_doc), 1);
  EXPECT_STREQ(Data().steu.teil_g.m_strFormula, "1.2+0.15");
  EXPECT_DOUBLE_EQ(Data().steu.teil_g.GetValue(), 1.35);
  EXPECT_EQ(run(IDCANCEL, [](CWandTeilsicherDlg& dlg) { EXPECT_EQ(dlg.m_Grid01.GetItemText(0, 2), "1.35"); }),
            IDCANCEL);
}

// Fire protection on the position itself: the lists show the stored
// indices, OK stores the picks, Cancel keeps what was typed out, F1 asks for
// the module's help file (none is shipped, so the opening fails quietly).
TEST_F(WandDialogs, FireProtectionOnOkAndCancelWithHelp) {
  Open(35, "M2", [](CWandData& d) {
    d.rating = 0;
    d.criteria = 0;
    d.nPutz = 1;
  });
  CWandData& d = Data();
  auto run = [&d](int answer, auto edit) {
    CWandFireDlg dlg;
    dlg.SetData(&d);
    CQorUIDriver::Instance().ScriptDialog(
        [answer, edit](HWND dialog) {
          edit(*static_cast<CWandFireDlg*>(CWnd::FromHandle(dialog)));
          QorClick(dialog, answer);
        },
        IDD_WAND_FIRE);
    return dlg.DoModal();
  };
  auto cell = [](CWandFireDlg& dlg, int entry) {
    int row = -1, col = -1;
    dlg.m_Grid.GetEntryCells(entry, NULL, NULL, &row, &col);
    return std::pair<int, int>(row, col);
  };

  EXPECT_EQ(run(IDCANCEL,
                [&cell](CWandFireDlg& dlg) {
                  const auto [row, col] = cell(dlg, 0);
                  EXPECT_EQ(dlg.m_Grid.GetItemText(row, col), "kein Brandschutznachweis");
                  const auto [putzRow, putzCol] = cell(dlg, 2);
                  QorGridTypeText(dlg.m_Grid.m_hWnd, putzRow, putzCol, "2");
                  HELPINFO info = {};
                  info.cbSize = sizeof info;
                  ::SendMessage(dlg.m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                }),
            IDCANCEL);
  EXPECT_EQ(d.nPutz, 1);
  ASSERT_FALSE(QorShellCalls().empty());
  const std::string help = QorShellCalls().back().file;
  EXPECT_EQ(help.substr(help.size() - 9), "\\wand.chm");

  EXPECT_EQ(run(IDOK,
                [&cell](CWandFireDlg& dlg) {
                  const auto [row, col] = cell(dlg, 1);
                  ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid.m_hWnd, row, col, 2));
                  EXPECT_EQ(dlg.m_Grid.GetItemText(row, col), "REIM - Wand ist tragend und Brandwand");
                  const auto [ratingRow, ratingCol] = cell(dlg, 0);
                  ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid.m_hWnd, ratingRow, ratingCol, 3));
                }),
            IDOK);
  EXPECT_EQ(d.criteria, 2);
  EXPECT_EQ(d.rating, 3);
  EXPECT_EQ(d.nPutz, 1);

  // Without a position the dialog opens and closes without touching anything.
  CWandFireDlg empty;
  CQorUIDriver::Instance().ScriptDialog([](HWND dialog) { QorClick(dialog, IDOK); }, IDD_WAND_FIRE);
  EXPECT_EQ(empty.DoModal(), IDOK);
}

// ------------------------------------------------------------ control page

// The stored input fingerprint of the position's document.
CFingerPrint StoredFingerprint(int doc) {
  CFingerPrint stored;
  stored.ReadAttr(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "input_fingerprint");
  return stored;
}

TEST_F(WandDialogs, NormRadiosShowTheirControlsAndClearTheFingerprint) {
  const struct {
    int radio, code;
    bool din, fire, safety, other;
    const char* output;
  } cases[] = {
      {IDC_STEU_NORM_EC, 35, false, true, false, true, "Ausgabesteuerung"},
      {IDC_STEU_NORM_DIN_OLD, 9, true, false, false, false, "Ergebnisgrafiken"},
      {IDC_STEU_NORM_EC_NAD, 36, false, true, false, true, "Ausgabesteuerung"},
      {IDC_STEU_NORM_DIN_100, 10, true, false, true, true, "Ergebnisgrafiken"},
  };
  Open(10, "M2");
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabSteu));
  CWandSteuDlg& page = m_dlg->m_SteuDlg;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Data().StoreInputFingerprint();
    ASSERT_NE(StoredFingerprint(m_doc), CFingerPrint());
    ASSERT_TRUE(QorClick(page.m_hWnd, c.radio));
    EXPECT_EQ(Data().m_nNorm, c.code);
    EXPECT_EQ(StoredFingerprint(m_doc), CFingerPrint());
    for (int id : {IDC_STEU_SKETCH_2D, IDC_STEU_ECCENTRICITY, IDC_STEU_SUITABILITY, IDC_STEU_NO_SHEAR,
                   IDC_STEU_SUITABILITY_GROUP})
      EXPECT_EQ(Shown(page, id), c.din) << id;
    EXPECT_EQ(Shown(page, IDC_STEU_FIRE), c.fire);
    EXPECT_EQ(Shown(page, IDC_STEU_SAFETY), c.safety);
    EXPECT_EQ(Shown(page, IDC_STEU_OTHER_GROUP), c.other);
    EXPECT_EQ(Shown(page, IDC_STEU_PICTURE_DIN), c.din);
    EXPECT_EQ(Shown(page, IDC_STEU_PICTURE_EC), !c.din);
    EXPECT_FALSE(Shown(page, IDC_STEU_PICTURE_SIA));
    CString caption;
    page.GetDlgItem(IDC_STEU_OUTPUT)->GetWindowText(caption);
    EXPECT_EQ(caption, c.output);
  }
}

// A norm code no radio button stands for checks none and survives tab
// switches, a save and a reload, until the user picks a norm.
TEST_F(WandDialogs, AnUnlistedNormIsKeptUntilOneIsPicked) {
  Open(15, "M2");
  CWandSteuDlg& page = m_dlg->m_SteuDlg;
  EXPECT_EQ(page.m_nNormRadio, -1);
  for (int id : {IDC_STEU_NORM_DIN_OLD, IDC_STEU_NORM_DIN_100, IDC_STEU_NORM_EC, IDC_STEU_NORM_EC_NAD})
    EXPECT_FALSE(page.IsDlgButtonChecked(id)) << id;
  for (int id : {IDC_STEU_PICTURE_DIN, IDC_STEU_PICTURE_EC, IDC_STEU_PICTURE_SIA}) EXPECT_FALSE(Shown(page, id)) << id;
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabSteu));
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabNago));
  EXPECT_EQ(m_dlg->HostGetData(m_doc), 1);
  ASSERT_EQ(m_dlg->HostSetData(m_doc), 1);
  EXPECT_EQ(Data().m_nNorm, 15);
  EXPECT_TRUE(Data().bPartialSafety);
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabSteu));
  ASSERT_TRUE(QorClick(page.m_hWnd, IDC_STEU_NORM_DIN_100));
  EXPECT_EQ(Data().m_nNorm, 10);
}

// The buttons open their dialogs on the position.
TEST_F(WandDialogs, ControlPageButtonsOpenTheFireAndSafetyDialogs) {
  const struct {
    int norm, button;
    UINT dialog;
  } cases[] = {{35, IDC_STEU_FIRE, IDD_WAND_FIRE}, {10, IDC_STEU_SAFETY, IDD_WAND_TEILSICHER}};
  for (const auto& c : cases) {
    Open(c.norm, "M2");
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabSteu));
    bool opened = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&opened](HWND dialog) {
          opened = true;
          QorClick(dialog, IDCANCEL);
        },
        c.dialog);
    ASSERT_TRUE(QorClick(m_dlg->m_SteuDlg.m_hWnd, c.button));
    EXPECT_TRUE(opened) << c.norm;
    Close();
  }
}

// Output dialog from the page's button: "maximal" ticks every graphic, one
// box unticked afterwards makes the choice the user's own (the list says
// "benutzerdef.", OK stores preset 0 and user preset 0); Cancel drops a
// chosen preset.
TEST_F(WandDialogs, OutputPresetsAndTheUsersOwnChoice) {
  Open(10, "M2", [](CWandData& d) {
    d.ausgVorgabe = 1;
    d.ausgUserVorgabe = 2;
    d.material = 0;
    d.steu.skizzeresult_ausm_kopf = 0;
  });
  ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, CWandDlg::kTabSteu));
  auto run = [this](int answer, auto edit) {
    CQorUIDriver::Instance().ScriptDialog(
        [answer, edit](HWND dialog) {
          edit(dialog, *static_cast<CWandSteuAusgDlg*>(CWnd::FromHandle(dialog)));
          QorClick(dialog, answer);
        },
        IDD_WAND_STEU_AUSG);
    ASSERT_TRUE(QorClick(m_dlg->m_SteuDlg.m_hWnd, IDC_STEU_OUTPUT));
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
  };
  auto preset = [](HWND dialog) {
    return static_cast<int>(::SendDlgItemMessage(dialog, IDC_STEU_AUSG_PRESET, CB_GETCURSEL, 0, 0));
  };

  run(IDCANCEL, [&preset](HWND dialog, CWandSteuAusgDlg&) {
    EXPECT_EQ(preset(dialog), 1);
    ASSERT_TRUE(QorPickComboItem(dialog, IDC_STEU_AUSG_PRESET, CWandSteuAusgDlg::kMaximal));
  });
  EXPECT_EQ(Data().ausgVorgabe, 1);
  EXPECT_EQ(Data().material, 0);

  run(IDOK, [&preset](HWND dialog, CWandSteuAusgDlg& dlg) {
    ASSERT_TRUE(QorPickComboItem(dialog, IDC_STEU_AUSG_PRESET, CWandSteuAusgDlg::kMaximal));
    EXPECT_EQ(dlg.m_Grid.GetRowCount(), 16);
    // Each graphic's label reads as one text, its position after a comma.
    EXPECT_EQ(dlg.m_Grid.GetItemText(1, 0), "Ergebnisgrafik für Spannung, Kopf");
    EXPECT_EQ(dlg.m_Grid.GetItemText(10, 0), "Ergebnisgrafik für Druck, Zusatz");
    for (int row = 1; row < dlg.m_Grid.GetRowCount(); ++row) EXPECT_EQ(dlg.m_Grid.GetItemText(row, 0).Find('\t'), -1) << row;
    for (int row = 1; row <= 12; ++row) EXPECT_TRUE(dlg.m_Grid.GetCheck(row, 1)) << row;
    EXPECT_FALSE(dlg.m_Grid.GetCheck(13, 1));   // the eccentricity graphics are no preset's
    ASSERT_TRUE(QorGridClickCell(dlg.m_Grid.m_hWnd, 2, 1));
    EXPECT_EQ(preset(dialog), CWandSteuAusgDlg::kUserDefined);
    EXPECT_TRUE(dlg.m_Grid.GetCheck(1, 1));
  });
  const CWandData& d = Data();
  EXPECT_EQ(d.ausgVorgabe, 0);
  EXPECT_EQ(d.ausgUserVorgabe, 0);
  EXPECT_EQ(d.steu.skizzeresult_spann_kopf, 1);
  EXPECT_EQ(d.steu.skizzeresult_spann_fuss, 0);
  EXPECT_EQ(d.steu.skizzeresult_auflast, 1);
  EXPECT_EQ(d.material, 1);
}

// The Eurocode output parts: eight rows, six for a module "m1".
TEST_F(WandDialogs, EurocodeOutputRowsFollowTheModule) {
  for (const char* module : {"M2", "m1"}) {
    Open(35, module);
    CWandSteuAusgDlg dlg;
    dlg.SetData(&Data());
    int shown = 0;
    CQorUIDriver::Instance().ScriptDialog(
        [&shown](HWND dialog) {
          CWandSteuAusgDlg& d = *static_cast<CWandSteuAusgDlg*>(CWnd::FromHandle(dialog));
          for (int row = 1; row < d.m_Grid.GetRowCount(); ++row) shown += d.m_Grid.IsRowVisible(row) ? 1 : 0;
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_STEU_AUSG);
    dlg.DoModal();
    EXPECT_EQ(shown, module[0] == 'M' ? 8 : 6) << module;
    Close();
  }
}

// Eurocode material: rows by target and design kind (every storey shows the
// unit weights its wall is computed with); a group change resets
// mortar and class to the first with an fk and loads the library's values; the user group shows its
// typed name and keeps it through a class change; Cancel restores the record.
TEST_F(WandDialogs, EurocodeMaterialRowsChoicesAndCancel) {
  WandEcUnitLibrary library;
  ASSERT_TRUE(library.loaded);
  using wandcheck::CWandMateECDlg;
  using wandcheck::CWandMateECGrid;
  using G = CWandMateECGrid;
  const struct {
    int target, berart;
    std::vector<int> shown;
  } cases[] = {
      {2, 0, {G::kGroup, G::kMortar, G::kWallWeight, G::kStuccoWeight, G::kESlab}},
      {0, 1, {G::kGroup, G::kMortar, G::kWallWeight, G::kStuccoWeight, G::kESlab}},
      {1, 0, {G::kGroup, G::kMortar, G::kWallWeight, G::kStuccoWeight}},
      {1, 1, {G::kGroup, G::kMortar, G::kClass, G::kDensity, G::kFk, G::kFvk0, G::kFbtcal, G::kWallWeight,
              G::kStuccoWeight, G::kPhi, G::kE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + "/" + std::to_string(c.berart));
    Open(35, "M2", [&c](CWandData& d) {
      d.steu.berart = c.berart;
      for (WandMateEC* m : {&d.geso.mateEC, &d.nago.mateEC, &d.gesu.mateEC}) GetMateECValues(0, 0, 0, *m);
    });
    CWandMateECDlg dlg;
    dlg.SetData(&Data());
    dlg.m_nTarget = c.target;
    std::vector<int> shown;
    CQorUIDriver::Instance().ScriptDialog(
        [&shown](HWND dialog) {
          CWandMateECDlg& d = *static_cast<CWandMateECDlg*>(CWnd::FromHandle(dialog));
          for (int row = 0; row < G::kEntryCount; ++row)
            if (d.m_Grid.IsRowVisible(row)) shown.push_back(row);
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_MATE_EC);
    dlg.DoModal();
    EXPECT_EQ(shown, c.shown);
    Close();
  }

  Open(35, "M2", [](CWandData& d) {
    d.steu.berart = 1;
    GetMateECValues(0, 1, 1, d.nago.mateEC);
  });
  WandMateEC& mate = Data().nago.mateEC;
  const WandMateEC before = mate;
  const int userGroup = Data().mateGroupCount - 1;
  ASSERT_GE(userGroup, 1);
  // A group's pick takes its first mortar and that mortar's first class
  // with an fk.
  const int firstMortar = MateOfferedMortars(1, false).at(0);
  const int firstClass = MateOfferedClasses(1, firstMortar, false).at(0);
  WandMateEC expected;
  GetMateECValues(1, firstClass, firstMortar, expected);
  ASSERT_GT(expected.fk, 0);
  auto run = [this](int answer, auto edit) {
    CWandMateECDlg dlg;
    dlg.SetData(&Data());
    dlg.m_nTarget = 1;
    CQorUIDriver::Instance().ScriptDialog(
        [answer, edit](HWND dialog) {
          edit(*static_cast<CWandMateECDlg*>(CWnd::FromHandle(dialog)));
          QorClick(dialog, answer);
        },
        IDD_WAND_MATE_EC);
    return dlg.DoModal();
  };
  EXPECT_EQ(run(IDCANCEL,
                [&](CWandMateECDlg& dlg) {
                  ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid.m_hWnd, G::kGroup, 1, 1));
                  EXPECT_EQ(mate.indexGrp, 1);
                  EXPECT_EQ(mate.indexMrt, firstMortar);
                  EXPECT_EQ(mate.indexKlasse, firstClass);
                  EXPECT_DOUBLE_EQ(mate.fk, expected.fk);
                  EXPECT_FALSE(dlg.m_Grid.IsRowVisible(G::kGroupName));
                }),
            IDCANCEL);
  EXPECT_EQ(mate.indexGrp, before.indexGrp);
  EXPECT_EQ(mate.indexMrt, before.indexMrt);
  EXPECT_DOUBLE_EQ(mate.fk, before.fk);

  EXPECT_EQ(run(IDOK,
                [&](CWandMateECDlg& dlg) {
                  ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid.m_hWnd, G::kGroup, 1, userGroup));
                  EXPECT_TRUE(dlg.m_Grid.IsRowVisible(G::kGroupName));
                  EXPECT_EQ(mate.nameGrp, "");
                  ASSERT_TRUE(QorGridTypeText(dlg.m_Grid.m_hWnd, G::kGroupName, 1, "Eigener Stein"));
                  CStringArray classes;
                  ASSERT_GT(dlg.m_Grid.GetComboOptions(G::kClass, 1, classes), 1);
                  ASSERT_TRUE(QorGridPickComboItem(dlg.m_Grid.m_hWnd, G::kClass, 1, 1));
                  EXPECT_EQ(mate.indexKlasse, 1);
                  EXPECT_EQ(mate.nameGrp, "Eigener Stein");
                }),
            IDOK);
  EXPECT_EQ(mate.indexGrp, userGroup);
  EXPECT_EQ(mate.nameGrp, "Eigener Stein");
}

// Every mortar and class the pop-up offers for a library group fills in the
// library's fk, above 0: its tables leave combinations open (class 2, the
// thin-bed and light mortars, the strong mortars with weak units). Choosing
// a group takes its first mortar and the first class that mortar has an fk
// for; another mortar keeps the class where it has one. OK keeps the picks.
TEST_F(WandDialogs, EurocodeMaterialOffersOnlyMortarsAndClassesWithTheLibrarysFk) {
  const std::string units = QorReadFile(QOR_LAPISDAT_FILE);
  ASSERT_TRUE(QRTONEMate_LoadText(units.data(), units.size()));
  struct Reset {
    ~Reset() { QRTONEMate_ResetForTests(); }
  } reset;
  using wandcheck::CWandMateECDlg;
  using G = wandcheck::CWandMateECGrid;
  Open(35, "M2", [](CWandData& d) {
    d.steu.berart = 1;
    GetMateECValues(0, 1, 1, d.nago.mateEC);
  });
  WandMateEC& mate = Data().nago.mateEC;
  const int groups = Data().mateGroupCount;
  ASSERT_GE(groups, 5);
  int picks = 0;
  auto option = [](const CStringArray& list, const char* name) {
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i] == name) return i;
    return -1;
  };
  CWandMateECDlg dlg;
  dlg.SetData(&Data());
  dlg.m_nTarget = 1;
  CQorUIDriver::Instance().ScriptDialog(
      [&](HWND dialog) {
        auto& g = static_cast<CWandMateECDlg*>(CWnd::FromHandle(dialog))->m_Grid;
        const HWND grid = g.m_hWnd;
        for (int group = 0; group + 1 < groups; ++group) {
          ASSERT_TRUE(QorGridPickComboItem(grid, G::kGroup, 1, group == 0 ? 1 : 0));
          ASSERT_TRUE(QorGridPickComboItem(grid, G::kGroup, 1, group));
          SCOPED_TRACE(std::string(mate.nameGrp));
          EXPECT_GT(mate.fk, 0) << mate.nameMrt << " " << mate.nameKlasse;
          CStringArray mortars;
          const int mortarCount = g.GetComboOptions(G::kMortar, 1, mortars);
          ASSERT_GT(mortarCount, 0);
          for (int m = 0; m < mortarCount; ++m) {
            ASSERT_TRUE(QorGridPickComboItem(grid, G::kMortar, 1, m));
            EXPECT_EQ(mate.nameMrt, mortars[m]);
            CStringArray classes;
            const int classCount = g.GetComboOptions(G::kClass, 1, classes);
            ASSERT_GT(classCount, 0) << mortars[m];
            for (int k = 0; k < classCount; ++k) {
              ASSERT_TRUE(QorGridPickComboItem(grid, G::kClass, 1, k));
              EXPECT_EQ(mate.nameKlasse, classes[k]);
              EXPECT_EQ(g.GetItemText(G::kClass, 1), classes[k]);
              WandMateEC expected;
              GetMateECValues(mate.indexGrp, mate.indexKlasse, mate.indexMrt, expected);
              EXPECT_GT(mate.fk, 0) << mate.nameMrt << " " << mate.nameKlasse;
              EXPECT_DOUBLE_EQ(mate.fk, expected.fk);
              ++picks;
            }
          }
        }
        // HLz A/B in NM III: class 4 (2.9), not class 2 (no fk); NM IIIa has
        // none below 10, so class 4 moves up to 10 (5.6).
        ASSERT_TRUE(QorGridPickComboItem(grid, G::kGroup, 1, 1));
        ASSERT_TRUE(QorGridPickComboItem(grid, G::kGroup, 1, 0));
        CStringArray mortars;
        g.GetComboOptions(G::kMortar, 1, mortars);
        EXPECT_EQ(option(mortars, "DM"), -1);
        ASSERT_TRUE(QorGridPickComboItem(grid, G::kMortar, 1, option(mortars, "NM III")));
        EXPECT_EQ(mate.nameKlasse, "4");
        EXPECT_DOUBLE_EQ(mate.fk, 2.9);
        ASSERT_TRUE(QorGridPickComboItem(grid, G::kMortar, 1, option(mortars, "NM IIIa")));
        EXPECT_EQ(mate.nameKlasse, "10");
        EXPECT_EQ(g.GetItemText(G::kClass, 1), "10");
        EXPECT_DOUBLE_EQ(mate.fk, 5.6);
        QorClick(dialog, IDOK);
      },
      IDD_WAND_MATE_EC);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_GT(picks, 100);
  EXPECT_EQ(mate.indexGrp, 0);
  EXPECT_EQ(mate.nameMrt, "NM IIIa");
  EXPECT_EQ(mate.nameKlasse, "10");
  WandMateEC stored;
  GetMateECValues(mate.indexGrp, mate.indexKlasse, mate.indexMrt, stored);
  EXPECT_EQ(stored.nameMrt, "NM IIIa");
  EXPECT_EQ(stored.nameKlasse, "10");

  // A stored class no longer offered (class 2 of an earlier pick) shows its
  // name marked and stays through OK.
  const int mortar = MateOfferedMortars(0, false).at(0);
  GetMateECValues(0, 0, mortar, mate);
  ASSERT_EQ(mate.nameKlasse, "2");
  const WandMateEC before = mate;
  CString mortarShown, classShown;
  CWandMateECDlg again;
  again.SetData(&Data());
  again.m_nTarget = 1;
  CQorUIDriver::Instance().ScriptDialog(
      [&](HWND dialog) {
        auto& g = static_cast<CWandMateECDlg*>(CWnd::FromHandle(dialog))->m_Grid;
        mortarShown = g.GetItemText(G::kMortar, 1);
        classShown = g.GetItemText(G::kClass, 1);
        QorClick(dialog, IDOK);
      },
      IDD_WAND_MATE_EC);
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(mortarShown, before.nameMrt);
  EXPECT_EQ(classShown, CComboItemList::NotInListText("2"));
  EXPECT_EQ(mate.indexMrt, before.indexMrt);
  EXPECT_EQ(mate.indexKlasse, 0);
  EXPECT_EQ(mate.nameKlasse, "2");
}

// The verified storey's fbt,cal shows what the calculation takes: without
// a typed value 0.020 times the unit strength class (the Giebelwand's KS L
// class 12: 0.240), as the wall details' material grid shows it; a typed
// value as it is, also right after it is typed.
TEST_F(WandDialogs, EurocodeMaterialShowsTheFbtcalTheCalculationTakes) {
  using wandcheck::CWandMateECDlg;
  using G = wandcheck::CWandMateECGrid;
  for (const auto& c : {std::pair<double, const char*>{0.0, "0 = Norm: 0.240 N/mm²"}, {0.3, "0.30 N/mm²"}}) {
    Open(36, "M2", [&c](CWandData& d) {
      d.steu.berart = 1;
      d.nago.mateEC.nameKlasse = "12";
      d.nago.mateEC.fbtcal = c.first;
    });
    CWandMateECDlg dlg;
    dlg.SetData(&Data());
    dlg.m_nTarget = 1;
    CString shown, typed;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          CWandMateECDlg& d = *static_cast<CWandMateECDlg*>(CWnd::FromHandle(dialog));
          shown = d.m_Grid.GetItemText(G::kFbtcal, 1);
          ASSERT_TRUE(QorGridTypeText(d.m_Grid.m_hWnd, G::kFbtcal, 1, "0"));
          typed = d.m_Grid.GetItemText(G::kFbtcal, 1);
          QorClick(dialog, IDCANCEL);
        },
        IDD_WAND_MATE_EC);
    dlg.DoModal();
    EXPECT_STREQ(shown, c.second);
    EXPECT_STREQ(typed, "0 = Norm: 0.240 N/mm²");
    Close();
  }
}

TEST(WandGridsWithoutData, ExchangeNothing) {
  CWandNagoGrid01 nago1;
  CWandNagoGrid02 nago2;
  CWandNagoGrid03 nago3;
  CWandGesoGrid1 wall;
  CWandGesuGrid2 slab;
  CWandGesoGrid3 foundation;
  CWandGesuGrid4 ring;
  CWandHobeGrid01 wind;
  CWandHobeGrid02 earth;
  CWandHobeGrid03 general;
  CWandHobeScheibeGrid inPlane;
  CWandAlleBreitenGrid01 widths;
  CWandTeilsicherGrid01 actions;
  CWandTeilsicherGrid02 resistances;
  CWandSteuAusgGrid01 output;
  CWandLastGrid1 exact;
  CWandLastGrid2 approx;
  CWandLastGrid3 further;
  CWandMateGrid1 material;
  CWandMateGrid2 recipe;
  for (CQORGridCtrlWand* grid : std::initializer_list<CQORGridCtrlWand*>{
           &nago1, &nago2, &nago3, &wall, &slab, &foundation, &ring, &wind, &earth, &general, &inPlane, &widths, &actions, &resistances, &output, &exact, &approx, &further, &material, &recipe}) {
    grid->ExchangeData(TRUE);
    grid->ExchangeData(FALSE);
  }
  CWandData data;
  data.geso.wand_hoehe = 2.5;
  for (CWandGesXGridBase* grid : std::initializer_list<CWandGesXGridBase*>{&wall, &slab, &foundation, &ring}) {
    grid->m_pData = &data;
    grid->ExchangeData(TRUE);
  }
  EXPECT_DOUBLE_EQ(data.geso.wand_hoehe.GetValue(), 2.5);
}

// ---------------------------------------------------------------- pictures

// One picture per dialog (each page of the main dialog, the pop-ups) in
// <build>/test-pictures/dialogs/, for a person to look at.
TEST_F(WandDialogs, PicturesOfEveryDialog) {
  const std::string folder = QorTestPictureDir("dialogs");
  if (folder.empty()) GTEST_SKIP() << "no build folder";
  Open(10, "M2", [](CWandData& d) {   // thicknesses in centimetres, as stored
    d.nago.dicke = 24.0;
    d.nago.nseitig = 4;
    for (WandGesXRecord* s : {&d.geso, &d.gesu}) {
      s->wand_dicke = 24.0;
      s->decke_l_dicke = s->decke_r_dicke = 18.0;
    }
    // A header entry: selected, it gives the grid's header row its texts.
    auto* header = new CVarDef::CVarDefHeader;
    header->title = "Nachweis";
    d.m_VarDef.AddEntry(header);
  });
  const struct {
    int tab;
    const char* name;
  } pages[] = {{CWandDlg::kTabVarDef, "wand_vardef.png"},
               {CWandDlg::kTabSteu, "wand_steu.png"},
               {CWandDlg::kTabNago, "wand_nago.png"},
               {CWandDlg::kTabGeso, "wand_geso.png"},
               {CWandDlg::kTabGesu, "wand_gesu.png"}};
  for (const auto& page : pages) {
    ASSERT_TRUE(QorPickTab(m_dlg->m_hWnd, IDC_WAND_TAB, page.tab));
    if (page.tab == CWandDlg::kTabVarDef && m_dlg->m_VarDefDlg.m_Grid.m_hWnd) {
      EXPECT_TRUE(QorGridClickCell(m_dlg->m_VarDefDlg.m_Grid.m_hWnd, 1, 1));
    }
    EXPECT_TRUE(QorSnapshotWindow(m_dlg->m_hWnd, folder + page.name)) << page.name;
  }
  auto snapshot = [&folder](const char* name) {
    return [&folder, name](HWND dialog) {
      EXPECT_TRUE(QorSnapshotWindow(dialog, folder + name)) << name;
      QorClick(dialog, IDCANCEL);
    };
  };
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_hobe.png"), IDD_WAND_HOBE);
  m_dlg->m_NagoDlg.OpenHobeDialog(-1, -1, -1);
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_hobe_scheibe.png"), IDD_WAND_HOBE_SCHEIBE);
  m_dlg->m_NagoDlg.OpenScheibeDialog();
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_alle_breiten.png"), IDD_WAND_ALLE_BREITEN);
  m_dlg->RunFunction(ID_WAND_ALL_WIDTHS);
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_teilsicher.png"), IDD_WAND_TEILSICHER);
  CWandTeilsicherDlg safety;
  safety.SetData(&Data());
  safety.DoModal();
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_steu_ausg.png"), IDD_WAND_STEU_AUSG);
  CWandSteuAusgDlg output;
  output.SetData(&Data());
  output.DoModal();
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_mate_ec.png"), IDD_WAND_MATE_EC);
  wandcheck::CWandMateECDlg material;
  material.SetData(&Data());
  material.DoModal();
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_last.png"), IDD_WAND_LAST);
  m_dlg->m_GesuDlg.OpenLoadDialog(-1, -1, -1);
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_mate.png"), IDD_WAND_MATE);
  RunWandMaterialDialog(&m_dlg->m_NagoDlg, &Data());
  CQorUIDriver::Instance().ScriptDialog(snapshot("wand_fire.png"), IDD_WAND_FIRE);
  CWandFireDlg fire;
  fire.SetData(&Data());
  fire.DoModal();
  EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
}

}  // namespace wand_dialogs_test
