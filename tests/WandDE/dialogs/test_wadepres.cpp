// The bearing-pressure page and its two pop-ups, driven as a person would:
// the page's grids and radios, the buttons "Belastung" and "Untermauerung
// & Betonkissen", the choices inside the pop-ups, OK and "Abbrechen"; then
// the document.
#include "wadesourcetest.h"

#include <WadePresKissenDlg.h>
#include <WadePresLastDlg.h>
#include <VarDef.h>

namespace wadepres_test {

class PresPage : public WadeSourceFolderTest {
 protected:
  CWadePresDlg& Page() { return m_dlg->m_PresDlg; }
  WadePresItem& Entry() { return Data().pres.entries.at(static_cast<size_t>(Data().pres.active)); }

  // An M8 position with one entry "P1", the page shown.
  template <class Fill> void OpenWith(int norm, Fill fill) {
    const std::string file = "pos" + std::to_string(++m_positions) + ".qrx";
    HandOver("M8", norm, [&](CWadeData& d) {
      WadePresItem e;
      e.lnp = 1;
      e.name = "P1";
      e.dw = 0.24;
      fill(e);
      d.pres.entries.push_back(e);
    }, file.c_str());
    ASSERT_TRUE(PickTab(kWadeTabPres));
  }
  // An arch-action position "V" whose vaults 1 and 2 were calculated: the
  // support forces of vault i are a = 10 i, agk = 10 i + 1, ... bqk = 10 i + 5;
  // vault 2's result lacks "bgk".
  void SaveCalculatedVaults(const char* file = "V.qrx", bool calculated = true) {
    SavePosition(file, "M3", 9, [](CWadeData& d) { d.woel.entries = {Vault(1, "W1"), Vault(2, "W2")}; },
                 [calculated](int doc) {
                   if (!calculated) return;
                   const int woel = QRDOM_AddChildElement(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "result"), "woel");
                   const char* const keys[] = {"a", "agk", "aqk", "b", "bgk", "bqk"};
                   for (int vault = 1; vault <= 2; ++vault) {
                     const int system = QRDOM_AddChildElement(QRDOM_AddChildElement(woel, "gruppe"), "system");
                     for (int k = 0; k < 6; ++k)
                       if (vault != 2 || k != 4) QRDOM_SetDouble(system, keys[k], 10.0 * vault + k);
                   }
                 });
  }
  // Opens the load pop-up with the button; `act` runs inside it.
  template <class Act> void InLoadDialog(Act act) {
    CQorUIDriver::Instance().ScriptDialog(
        [act](HWND hwnd) {
          auto* dlg = dynamic_cast<CWadePresLastDlg*>(CWnd::FromHandlePermanent(hwnd));
          ASSERT_NE(dlg, nullptr);
          act(*dlg, hwnd);
        },
        IDD_WADE_PRES_LAST);
    ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_PRES_LOAD));
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
  }
  int m_positions = 0;
};

// A new entry typed in, with the wall and its masonry: the document holds
// what was typed and the strength computed from the choices; the
// underpinning offers "keine" first and follows the wall's masonry kind.
TEST_F(PresPage, AnEntryTypedInReachesTheDocumentWithItsComputedStrength) {
  HandOver("M8", 9);
  ASSERT_TRUE(PickTab(kWadeTabPres));
  EXPECT_FALSE(Page().m_Grid02.IsCellEnabled(1, 2));
  ASSERT_TRUE(QorGridTypeText(Page().m_Grid01.m_hWnd, 1, 3, "P1", 0));
  ASSERT_TRUE(QorGridClickCell(Page().m_Grid02.m_hWnd, 1, 0));
  ASSERT_EQ(Data().pres.entries.size(), 1u);
  // Every grid of the new entry takes input at once, the partial safety
  // factors and the underpinning included.
  EXPECT_TRUE(Page().m_Grid07.IsCellEnabled(1, 2));
  EXPECT_TRUE(Page().m_Grid06.IsCellEnabled(1, 1) || !Page().m_Grid06.IsRowVisible(1));
  ASSERT_TRUE(Type(Page().m_Grid02, 1, 2, "0.24"));
  ASSERT_TRUE(Type(Page().m_Grid02, 2, 2, "2.5"));

  CWadePresGrid04& mate = Page().m_Grid04;
  CWadePresGrid06& under = Page().m_Grid06;
  EXPECT_FALSE(under.IsRowVisible(1));
  EXPECT_FALSE(under.IsCellEnabled(3, 1));   // suitability test: no mortar
  ASSERT_TRUE(PickText(mate, 1, 1, "Rezeptmauerwerk"));
  EXPECT_TRUE(under.IsCellEnabled(3, 1));    // the underpinning follows the kind
  EXPECT_EQ(Options(under, 2, 1).front(), "keine");
  EXPECT_EQ(Options(mate, 2, 1).front(), "2.0");
  ASSERT_TRUE(PickText(mate, 2, 1, "12.0"));
  ASSERT_TRUE(PickText(mate, 3, 1, "Normal"));
  ASSERT_TRUE(PickText(mate, 4, 1, "II"));
  EXPECT_NEAR(mate.GetCDouble(6, 1).GetValue(), 3.204, 1e-9);
  EXPECT_NEAR(mate.GetCDouble(7, 1).GetValue(), 1.2, 1e-9);
  // A new unit type stores but computes nothing: a typed strength stays.
  ASSERT_TRUE(Type(mate, 7, 1, "1.1"));
  ASSERT_TRUE(PickText(mate, 5, 1, "Hohlblock"));
  EXPECT_NEAR(mate.GetCDouble(7, 1).GetValue(), 1.1, 1e-9);
  ASSERT_TRUE(PickText(mate, 3, 1, "Dünnbett"));
  EXPECT_FALSE(mate.IsCellEnabled(4, 1));
  EXPECT_EQ(mate.GetItemText(4, 1), "");
  ASSERT_TRUE(PickText(mate, 3, 1, "Normal"));

  ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_PRES_ACROSS));
  CWadeData back;
  Fetch(back);
  ASSERT_EQ(back.pres.entries.size(), 1u);
  WadePresItem& e = back.pres.entries[0];
  EXPECT_EQ(e.name, "P1");
  EXPECT_DOUBLE_EQ(e.dw.GetValue(), 0.24);
  EXPECT_DOUBLE_EQ(e.hw.GetValue(), 2.5);
  EXPECT_EQ(e.lri, 1);
  EXPECT_EQ(e.nach, 1);
  EXPECT_DOUBLE_EQ(e.fk, 12.0);
  EXPECT_EQ(e.ma, 0);
  EXPECT_EQ(e.ksf, 2);
  EXPECT_DOUBLE_EQ(e.fku, 0);   // "keine"
}

// The grids of the norm, both Eurocode grids on the entry's two records;
// the list's fifth command; the wall cells mark their sketch elements.
TEST_F(PresPage, NormGridsAndNewEntryCommand) {
  struct Case {
    int norm;
    bool din, safety, eurocode;
  } cases[] = {{9, true, false, false}, {10, true, true, false}, {36, false, false, true}};
  for (const Case& c : cases) {
    OpenWith(c.norm, [](WadePresItem&) {});
    EXPECT_EQ(Page().m_Grid04.IsWindowVisible() != FALSE, c.din) << c.norm;
    EXPECT_EQ(Page().m_Grid06.IsWindowVisible() != FALSE, c.din) << c.norm;
    EXPECT_EQ(Page().m_Grid07.IsWindowVisible() != FALSE, c.safety) << c.norm;
    EXPECT_EQ(Page().m_ECGrid.IsWindowVisible() != FALSE, c.eurocode) << c.norm;
    EXPECT_EQ(Page().m_ECGridUnder.IsWindowVisible() != FALSE, c.eurocode) << c.norm;
    EXPECT_EQ(Page().m_ECGrid.GetRecord(), &Entry().mateEC);
    EXPECT_EQ(Page().m_ECGridUnder.GetRecord(), &Entry().mateEC2);
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
  ASSERT_TRUE(PickTab(kWadeTabPres));
  ASSERT_TRUE(MenuCommand(Page().m_Grid01, 1, 3, 5));
  ASSERT_EQ(Data().pres.entries.size(), 2u);
  EXPECT_EQ(Data().pres.active, 0);
  EXPECT_EQ(Data().pres.entries[0].dw.GetValue(), 0);
  EXPECT_DOUBLE_EQ(Data().pres.entries[1].dw.GetValue(), 0.24);
  EXPECT_EQ(Page().m_Grid01.GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(Page().m_ECGrid.GetRecord(), &Data().pres.entries[0].mateEC);

  ExpectSketchMarks(Page(), {{&Page().m_Grid02, 1, 2, 34, false}, {&Page().m_Grid02, 2, 2, 35, false}});
}

// The load pop-up takes the support forces of the chosen side of a
// calculated vault over; OK brings them to the page's entry.
TEST_F(PresPage, LoadDialogTakesTheForcesOfAVaultOver) {
  SaveCalculatedVaults();
  SavePosition("S.qrx", "M5", 9, [](CWadeData&) {});
  OpenWith(9, [](WadePresItem& e) { e.pauf = 99; });
  InLoadDialog([this](CWadePresLastDlg& dlg, HWND hwnd) {
    CWadePresLastGrid01& grid = dlg.m_Grid01;
    EXPECT_TRUE(grid.IsRowVisible(6));
    EXPECT_FALSE(grid.IsRowVisible(9));
    ASSERT_TRUE(PickText(grid, 5, 2, "übernehmen aus Gewölbe"));
    EXPECT_FALSE(grid.IsRowVisible(6));
    EXPECT_TRUE(grid.IsRowVisible(9));
    EXPECT_EQ(Options(grid, 9, 0), std::vector<std::string>{"V"});
    ASSERT_TRUE(PickText(grid, 9, 0, "V"));
    EXPECT_EQ(Options(grid, 9, 2), (std::vector<std::string>{"1:W1", "2:W2"}));
    ASSERT_TRUE(PickText(grid, 9, 2, "1:W1"));
    ASSERT_TRUE(PickText(grid, 10, 2, "rechts"));
    EXPECT_DOUBLE_EQ(dlg.WorkingCopy().pres.entries[0].pauf.GetValue(), 13);   // "b" of vault 1
    EXPECT_TRUE(grid.PendingMessage().IsEmpty());
    EXPECT_DOUBLE_EQ(Entry().pauf.GetValue(), 99);   // the page's entry until OK
    ASSERT_TRUE(QorClick(hwnd, IDOK));
  });
  WadePresItem& e = Entry();
  EXPECT_EQ(e.kae, 1);
  EXPECT_EQ(e.posname, "V");
  EXPECT_EQ(e.ngfs, 1);
  EXPECT_EQ(e.aufnr, 1);
  EXPECT_DOUBLE_EQ(e.pauf.GetValue(), 13);
  EXPECT_DOUBLE_EQ(e.paufg.GetValue(), 14);
  EXPECT_DOUBLE_EQ(e.paufq.GetValue(), 15);
  // A force the result lacks reads 0.
  InLoadDialog([](CWadePresLastDlg& dlg, HWND hwnd) {
    ASSERT_TRUE(PickText(dlg.m_Grid01, 9, 2, "2:W2"));
    ASSERT_TRUE(QorClick(hwnd, IDOK));
  });
  EXPECT_DOUBLE_EQ(Entry().pauf.GetValue(), 23);
  EXPECT_DOUBLE_EQ(Entry().paufg.GetValue(), 0);
  EXPECT_DOUBLE_EQ(Entry().paufq.GetValue(), 25);
  // Another source kind lists its own positions.
  InLoadDialog([](CWadePresLastDlg& dlg, HWND hwnd) {
    ASSERT_TRUE(PickText(dlg.m_Grid01, 5, 2, "übernehmen aus Sturz"));
    EXPECT_EQ(Options(dlg.m_Grid01, 9, 0), std::vector<std::string>{"S"});
    ASSERT_TRUE(QorClick(hwnd, IDCANCEL));
  });
  EXPECT_EQ(Entry().kae, 1);
}

// A take-over that cannot be made leaves the forces; OK then asks: No keeps
// the dialog open, Yes closes it without saving. A source named by no plain
// file name, one never calculated and a missing element all ask, also after
// a switch from typed forces.
TEST_F(PresPage, AFailedTakeOverMakesOkAsk) {
  SaveCalculatedVaults();
  SaveCalculatedVaults("U.qrx", false);
  struct Case {
    const char* label;
    int kae;
    const char* posname;
    int ngfs;
  } cases[] = {{"missing element", 1, "V", 7}, {"never calculated", 1, "U", 1}, {"no plain name", 1, "..\\V", 1},
               {"typed before", 0, "U", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenWith(9, [&](WadePresItem& e) {
      e.kae = c.kae;
      e.posname = c.posname;
      e.ngfs = c.ngfs;
      e.pauf = 5;
      e.bl = 0.2;
    });
    InLoadDialog([&](CWadePresLastDlg& dlg, HWND hwnd) {
      CWadePresLastGrid01& grid = dlg.m_Grid01;
      if (c.kae == 0) {
        ASSERT_TRUE(PickText(grid, 5, 2, "übernehmen aus Gewölbe"));
        ASSERT_TRUE(PickText(grid, 9, 0, "U"));
      }
      EXPECT_FALSE(grid.PendingMessage().IsEmpty());
      EXPECT_DOUBLE_EQ(dlg.WorkingCopy().pres.entries[0].pauf.GetValue(), 5);
      ASSERT_TRUE(Type(grid, 3, 2, "0.3"));
      CQorUIDriver::Instance().ClearRecords();
      CQorUIDriver::Instance().ScriptMessageBoxAnswer(IDNO);
      ASSERT_TRUE(QorClick(hwnd, IDOK));
      ASSERT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), 1u);
      EXPECT_NE(CQorUIDriver::Instance().MessageBoxes()[0].text.find("Fehler beim Importieren des Gewölbes"),
                std::string::npos);
      EXPECT_TRUE(::IsWindow(hwnd));
      CQorUIDriver::Instance().ScriptMessageBoxAnswer(IDYES);
      ASSERT_TRUE(QorClick(hwnd, IDOK));
    });
    EXPECT_EQ(Entry().kae, c.kae);
    EXPECT_DOUBLE_EQ(Entry().tl.GetValue(), 0);   // the typed depth was discarded
    EXPECT_DOUBLE_EQ(Entry().pauf.GetValue(), 5);
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
}

// The rows of the load pop-up follow the norm and the force source: the
// loaded area and its edge distance, which every norm's calculation reads,
// show under every norm; the forces in the form of the norm. Its line-load
// switch and its focus request.
TEST_F(PresPage, LoadDialogRowsFollowNormAndSource) {
  struct Case {
    int norm, kae;
    std::vector<int> shown;
  } cases[] = {{9, 0, {1, 2, 3, 4, 5, 6, 11, 14}},
               {10, 0, {1, 2, 3, 4, 5, 7, 8, 12, 13, 14}},
               {36, 1, {1, 2, 3, 4, 5, 9, 10, 12, 13, 14}}};
  for (const Case& c : cases) {
    OpenWith(c.norm, [&](WadePresItem& e) { e.kae = c.kae; });
    InLoadDialog([&](CWadePresLastDlg& dlg, HWND hwnd) {
      std::vector<int> shown;
      for (int row = 0; row < dlg.m_Grid01.GetRowCount(); ++row)
        if (dlg.m_Grid01.IsRowVisible(row)) shown.push_back(row);
      EXPECT_EQ(shown, c.shown) << c.norm;
      ASSERT_TRUE(QorClick(hwnd, IDCANCEL));
    });
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
  // A pick of a load element in the sketch opens the pop-up at its cell.
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND hwnd) {
        auto* dlg = dynamic_cast<CWadePresLastDlg*>(CWnd::FromHandlePermanent(hwnd));
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_Grid01.GetFocusCell(), CCellID(2, 2));
        ::EndDialog(hwnd, IDCANCEL);
      },
      IDD_WADE_PRES_LAST);
  Data().OnDraftSelect(nullptr, 31, 0);
  EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabPres);
}

// Every text of the load pop-up shows whole in its cell (the grid draws a
// text too long for its cell cut, with an ellipsis): the labels under each
// norm and source, and the chosen source in its list cell.
TEST_F(PresPage, LoadDialogShowsEveryTextWhole) {
  for (int norm : {9, 10, 36})
    for (int kae : {0, 1}) {
      OpenWith(norm, [&](WadePresItem& e) { e.kae = kae; });
      InLoadDialog([&](CWadePresLastDlg& dlg, HWND hwnd) {
        CWadePresLastGrid01& grid = dlg.m_Grid01;
        for (int row = 1; row < grid.GetRowCount(); ++row) {
          if (!grid.IsRowVisible(row)) continue;
          for (int col = 0; col < grid.GetColumnCount(); ++col) {
            CGridCellBase* cell = grid.GetCell(row, col);
            if (!cell || CString(cell->GetText()).IsEmpty()) continue;
            EXPECT_LE(cell->GetCellExtent(nullptr).cx, grid.GetColumnWidth(col))
                << "norm " << norm << ", source " << kae << ": \"" << cell->GetText() << "\"";
          }
        }
        ASSERT_TRUE(QorClick(hwnd, IDCANCEL));
      });
      ASSERT_TRUE(PickTab(kWadeTabSteu));
    }
}

// "Lastübernahme" in the load pop-up: the cell names the chosen variable,
// and the position keeps the variable also when the pop-up is cancelled.
TEST_F(PresPage, AValueTakenOverInTheLoadDialogStaysRegistered) {
  OpenWith(10, [](WadePresItem&) {});
  InLoadDialog([](CWadePresLastDlg& dlg, HWND hwnd) {
    ScriptTakeOver(IDOK);
    ASSERT_TRUE(MenuCommand(dlg.m_Grid01, 7, 2, 6));
    EXPECT_DOUBLE_EQ(dlg.m_Grid01.GetCDouble(7, 2).GetValue(), 12.5);
    EXPECT_STREQ(dlg.m_Grid01.GetCDouble(7, 2).GetText(), "Pos2_N");
    ASSERT_TRUE(QorClick(hwnd, IDCANCEL));
  });
  EXPECT_EQ(Entry().paufg.GetValue(), 0);
  bool registered = false;
  for (int i = 0; i < Data().m_VarDef.GetEntryCount(); ++i)
    if (auto* entry = dynamic_cast<CVarDef::CVarDefImpVal*>(Data().m_VarDef.GetEntry(i)))
      registered = registered || entry->impVal.varPath == "Pos2\\N";
  EXPECT_TRUE(registered);
}

// The underpinning and pad pop-up: sizes and grade reach the entry on OK
// only; a grade the database lacks is kept.
TEST_F(PresPage, UnderpinningAndPadDialog) {
  OpenWith(9, [](WadePresItem& e) { e.kissen_name = "C99/105 alt"; });
  auto inPadDialog = [this](auto act) {
    CQorUIDriver::Instance().ScriptDialog(
        [act](HWND hwnd) {
          auto* dlg = dynamic_cast<CWadePresKissenDlg*>(CWnd::FromHandlePermanent(hwnd));
          ASSERT_NE(dlg, nullptr);
          act(*dlg, hwnd);
        },
        IDD_WADE_PRES_KISSEN);
    ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_PRES_PAD));
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
  };
  inPadDialog([](CWadePresKissenDlg& dlg, HWND hwnd) {
    EXPECT_EQ(dlg.m_Grid02.GetItemText(4, 2), "C99/105 alt");
    ASSERT_TRUE(Type(dlg.m_Grid01, 1, 2, "0.5"));
    ASSERT_TRUE(Type(dlg.m_Grid02, 2, 2, "0.2"));
    ASSERT_TRUE(QorClick(hwnd, IDOK));
  });
  EXPECT_DOUBLE_EQ(Entry().unter_l_inp.GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(Entry().kissen_b_inp.GetValue(), 0.2);
  EXPECT_EQ(Entry().kissen_name, "C99/105 alt");

  inPadDialog([](CWadePresKissenDlg& dlg, HWND hwnd) {
    ASSERT_GT(dlg.m_Grid02.Grades().GetCount(), 1);
    const std::vector<std::string> grades = Options(dlg.m_Grid02, 4, 2);
    ASSERT_TRUE(PickText(dlg.m_Grid02, 4, 2, grades[1].c_str()));
    ASSERT_TRUE(Type(dlg.m_Grid02, 3, 2, "0.4"));
    ASSERT_TRUE(QorClick(hwnd, IDCANCEL));
  });
  EXPECT_EQ(Entry().kissen_name, "C99/105 alt");
  EXPECT_DOUBLE_EQ(Entry().kissen_h_inp.GetValue(), 0);

  std::string chosen;
  inPadDialog([&chosen](CWadePresKissenDlg& dlg, HWND hwnd) {
    const std::vector<std::string> grades = Options(dlg.m_Grid02, 4, 2);
    ASSERT_FALSE(grades.empty());
    chosen = grades[0];
    ASSERT_TRUE(PickText(dlg.m_Grid02, 4, 2, chosen.c_str()));
    ASSERT_TRUE(QorClick(hwnd, IDOK));
  });
  EXPECT_EQ(Entry().kissen_name, chosen.c_str());
}

}  // namespace wadepres_test
