// The lintel and flat-lintel pages, driven as a person would; then the
// document. Their load may come through arch action from a vault of
// another position of the folder.
#include "wadesourcetest.h"

#include <PlauCtrlV2.h>
#include <plotwerk2d.h>
#include <qorsnapshot.h>
#include <qrdom.h>

#include <algorithm>
#include <cstdio>

namespace wadestur_test {

// Rows of the loading grid.
enum { kArch = 1, kPosition = 2, kVault = 3, kWeight = 4, kTotal = 5, kPermanent = 6, kVariable = 7 };

class LintelPages : public WadeSourceFolderTest {
 protected:
  static WadeWoelItem Arch(int number, const char* name) {
    WadeWoelItem e;
    e.lfw = number;
    e.name = name;
    e.b = 24;
    return e;
  }
  // A.qrx: an arch-action position with the vaults 1 "W1" and 2 "W2";
  // B.qrx: one with the vault 5 "W5".
  void ArchFolder(int norm) {
    SavePosition("A.qrx", "M3", norm, [](CWadeData& d) { d.woel.entries = {Arch(1, "W1"), Arch(2, "W2")}; });
    SavePosition("B.qrx", "M3", norm, [](CWadeData& d) { d.woel.entries = {Arch(5, "W5")}; });
  }
  template <class Item> static Item Lintel(const char* name) {
    Item e;
    e.name = name;
    return e;
  }
};

TEST_F(LintelPages, ArchActionTakesAVaultOfAnotherPosition) {
  ArchFolder(9);
  HandOver("M5", 9, [](CWadeData& d) { d.stur.entries = {Lintel<WadeSturItem>("S1")}; }, "own.qrx");
  ASSERT_TRUE(PickTab(kWadeTabStur));
  CQORGridCtrl& load = Stur().m_Grid03;
  // Without arch action the load rows are editable, position and vault not.
  EXPECT_FALSE(load.IsCellEnabled(kPosition, 2));
  EXPECT_TRUE(load.IsCellEnabled(kTotal, 2));
  ASSERT_TRUE(Type(load, kTotal, 2, "7"));

  ASSERT_TRUE(QorGridClickCell(load.m_hWnd, kArch, 2));
  EXPECT_TRUE(load.IsCellEnabled(kPosition, 2));
  EXPECT_TRUE(load.IsCellEnabled(kWeight, 2));
  EXPECT_FALSE(load.IsCellEnabled(kTotal, 2));
  EXPECT_EQ(Options(load, kPosition, 2), (std::vector<std::string>{"A", "B"}));
  ASSERT_TRUE(PickText(load, kPosition, 2, "A"));
  EXPECT_EQ(Options(load, kVault, 2), (std::vector<std::string>{"1:W1", "2:W2"}));
  ASSERT_TRUE(PickText(load, kVault, 2, "2:W2"));
  ASSERT_TRUE(Type(load, kWeight, 2, "20"));

  CWadeData back;
  Fetch(back);
  ASSERT_EQ(back.stur.entries.size(), 1u);
  const WadeSturItem& e = back.stur.entries[0];
  EXPECT_EQ(e.mg, 1);
  EXPECT_EQ(e.posname, "A");
  EXPECT_EQ(e.nrw, 2);
  EXPECT_DOUBLE_EQ(const_cast<WadeSturItem&>(e).gw.GetValue(), 20);
  EXPECT_DOUBLE_EQ(const_cast<WadeSturItem&>(e).gq.GetValue(), 7) << "the direct load stays in the entry";
  ASSERT_EQ(back.woel.entries.size(), 1u);
  EXPECT_EQ(back.woel.entries[0].name, "W2");
  EXPECT_EQ(e.woelidx, 0);

  // Unchecking shows the direct load typed earlier again.
  ASSERT_TRUE(QorGridClickCell(load.m_hWnd, kArch, 2));
  EXPECT_TRUE(load.IsCellEnabled(kTotal, 2));
  EXPECT_DOUBLE_EQ(load.GetCDouble(kTotal, 2).GetValue(), 7);
}

// The vault list follows a new position only; a vault choice is stored at
// once.
TEST_F(LintelPages, VaultListFollowsTheChosenPosition) {
  ArchFolder(9);
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat lintel" : "lintel");
    if (flat) {
      HandOver("M4", 9, [](CWadeData& d) {
        d.flas.entries = {Lintel<WadeFlasItem>("F1")};
        d.flas.entries[0].mg = 1;
        d.flas.entries[0].posname = "A";
        d.flas.entries[0].nrw = 1;
      }, "flat.qrx");
    } else {
      HandOver("M5", 9, [](CWadeData& d) {
        d.stur.entries = {Lintel<WadeSturItem>("S1")};
        d.stur.entries[0].mg = 1;
        d.stur.entries[0].posname = "A";
        d.stur.entries[0].nrw = 1;
      }, "lintel.qrx");
    }
    ASSERT_TRUE(PickTab(flat ? kWadeTabFlas : kWadeTabStur));
    CQORGridCtrl& load = flat ? static_cast<CQORGridCtrl&>(Flas().m_Grid03) : Stur().m_Grid03;
    int& nrw = flat ? Data().flas.entries[0].nrw : Data().stur.entries[0].nrw;
    EXPECT_EQ(std::string(load.GetComboText(kVault, 2)), "1:W1");

    ASSERT_TRUE(PickText(load, kVault, 2, "2:W2"));
    EXPECT_EQ(nrw, 2);
    ASSERT_TRUE(PickText(load, kPosition, 2, "A"));   // the same position: the list stays
    EXPECT_EQ(std::string(load.GetComboText(kVault, 2)), "2:W2");
    EXPECT_EQ(nrw, 2);
    ASSERT_TRUE(PickText(load, kPosition, 2, "B"));
    EXPECT_EQ(Options(load, kVault, 2), (std::vector<std::string>{"5:W5"}));
  }
}

// A stored source that the folder no longer lists stays the entry's source
// until the person picks another; other positions are still offered.
TEST_F(LintelPages, AStoredSourceStaysWhenItsFileIsGone) {
  ArchFolder(9);
  HandOver("M5", 9, [](CWadeData& d) {
    d.stur.entries = {Lintel<WadeSturItem>("S1")};
    d.stur.entries[0].mg = 1;
    d.stur.entries[0].posname = "Gone";
    d.stur.entries[0].nrw = 3;
  }, "own.qrx");
  ASSERT_TRUE(PickTab(kWadeTabStur));
  CQORGridCtrl& load = Stur().m_Grid03;
  EXPECT_EQ(Options(load, kPosition, 2), (std::vector<std::string>{"A", "B", "Gone"}));
  EXPECT_EQ(std::string(load.GetComboText(kPosition, 2)), "Gone");
  EXPECT_EQ(Options(load, kVault, 2), (std::vector<std::string>{"keine definiert"}));
  ASSERT_TRUE(Type(load, kWeight, 2, "18"));   // a store of the grid

  CWadeData back;
  Fetch(back);
  EXPECT_EQ(back.stur.entries[0].posname, "Gone");
  EXPECT_EQ(back.stur.entries[0].nrw, 3);

  ASSERT_TRUE(PickText(load, kPosition, 2, "B"));
  EXPECT_EQ(Data().stur.entries[0].posname, "B");
  EXPECT_EQ(Options(load, kPosition, 2), (std::vector<std::string>{"A", "B"}));
}

// The rows and texts follow the norm; a position list is asked again only
// for the same document handed over again or after another norm.
TEST_F(LintelPages, RowsTextsAndPositionListFollowTheNorm) {
  struct Case {
    int norm;
    std::vector<int> loadRows;
    const char* bearing;
    const char* depthLintel;
    const char* depthFlat;
  };
  const Case cases[] = {
      {9, {kArch, kPosition, kVault, kWeight, kTotal}, "Auflagerbreite", "qd", "qs"},
      {10, {kArch, kPosition, kVault, kWeight, kPermanent, kVariable}, "Auflagerlänge", "d", "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    const std::string name = "pos" + std::to_string(c.norm) + ".qrx";
    HandOver("M5", c.norm, [](CWadeData& d) {
      d.stur.entries = {Lintel<WadeSturItem>("S1")};
      d.flas.entries = {Lintel<WadeFlasItem>("F1")};
    }, name.c_str());
    std::vector<int> rows;
    for (int row = 1; row < Stur().m_Grid03.GetRowCount(); ++row)
      if (Stur().m_Grid03.IsRowVisible(row)) rows.push_back(row);
    EXPECT_EQ(rows, c.loadRows);
    EXPECT_EQ(std::string(Stur().m_Grid02.GetText(2, 1)), c.bearing);
    EXPECT_EQ(std::string(Stur().m_Grid02.GetText(5, 2)), c.depthLintel);
  }
  // The flat lintel's depth symbol under the old norm.
  HandOver("M4", 9, [](CWadeData& d) { d.flas.entries = {Lintel<WadeFlasItem>("F1")}; }, "flat9.qrx");
  EXPECT_EQ(std::string(Flas().m_Grid02.GetText(5, 2)), "qs");

  // The list is built once; the same document again asks the folder anew.
  EXPECT_EQ(Options(Flas().m_Grid03, kPosition, 2), (std::vector<std::string>{"keine definiert"}));
  ArchFolder(9);
  Flas().m_Grid03.ExchangeData(FALSE);
  EXPECT_EQ(Options(Flas().m_Grid03, kPosition, 2), (std::vector<std::string>{"keine definiert"}));
  m_dlg->HandOverDocument(Data().m_hDoc);
  EXPECT_EQ(Options(Flas().m_Grid03, kPosition, 2), (std::vector<std::string>{"A", "B"}));
  std::remove(m_dir.Os("B.qrx").c_str());
  ASSERT_TRUE(PickTab(kWadeTabSteu));
  ASSERT_TRUE(QorClick(m_dlg->m_SteuDlg.m_hWnd, IDC_STEU_NORM_DIN1053));   // the norm clicked again
  EXPECT_EQ(Flas().m_Grid03.m_PositionList.GetCount(), 0);
  Flas().UpdateData(FALSE);
  EXPECT_EQ(Options(Flas().m_Grid03, kPosition, 2), (std::vector<std::string>{"A"}));
}

// The loading grid shows the rows of the norm before the first entry as
// after it: the first entry typed in moves no row under the pointer (before,
// a new position under partial safety showed "Gesamtlast" until the entry
// existed). The variable load is gqk, the permanent one ggk.
TEST_F(LintelPages, TheFirstEntryMovesNoLoadRow) {
  for (int norm : {9, 10, 36}) {
    for (const char* module : {"M4", "M5"}) {
      SCOPED_TRACE(std::string(module) + " norm " + std::to_string(norm));
      const bool flat = std::string(module) == "M4";
      HandOver(module, norm, [](CWadeData&) {}, (std::string(module) + std::to_string(norm) + ".qrx").c_str());
      ASSERT_TRUE(PickTab(flat ? kWadeTabFlas : kWadeTabStur));
      CQORGridCtrl& list = flat ? static_cast<CQORGridCtrl&>(Flas().m_Grid01) : Stur().m_Grid01;
      CQORGridCtrl& loads = flat ? static_cast<CQORGridCtrl&>(Flas().m_Grid03) : Stur().m_Grid03;
      auto shown = [&loads] {
        std::vector<int> rows;
        for (int row = 1; row < loads.GetRowCount(); ++row)
          if (loads.IsRowVisible(row)) rows.push_back(row);
        return rows;
      };
      const std::vector<int> expected = norm == 9 ? std::vector<int>{kArch, kPosition, kVault, kWeight, kTotal}
                                                  : std::vector<int>{kArch, kPosition, kVault, kWeight, kPermanent,
                                                                     kVariable};
      EXPECT_EQ(shown(), expected) << "no entry yet";
      ASSERT_TRUE(QorGridTypeText(list.m_hWnd, 1, 3, "E1", 0));
      ASSERT_TRUE(QorGridClickCell(loads.m_hWnd, kArch, 0));
      ASSERT_EQ(flat ? Data().flas.entries.size() : Data().stur.entries.size(), 1u);
      EXPECT_EQ(shown(), expected) << "the first entry";
      EXPECT_EQ(std::string(loads.GetText(kPermanent, 1)), "ggk");
      EXPECT_EQ(std::string(loads.GetText(kVariable, 1)), "gqk");
    }
  }
}

// "Neuen Sturz einfügen" inserts a reset entry before the entry of the row.
TEST_F(LintelPages, InsertNewEntryBeforeTheRow) {
  HandOver("M5", 10, [](CWadeData& d) {
    WadeSturItem a = Lintel<WadeSturItem>("S1");
    a.lns = 1;
    a.lw = 3;
    WadeSturItem b = Lintel<WadeSturItem>("S2");
    b.lns = 2;
    b.lw = 4;
    b.stahl = "BSt 500 S";
    d.stur.entries = {a, b};
  });
  ASSERT_TRUE(PickTab(kWadeTabStur));
  ASSERT_TRUE(MenuCommand(Stur().m_Grid01, 2, 2, 5));
  ASSERT_EQ(Data().stur.entries.size(), 3u);
  const WadeSturItem& fresh = Data().stur.entries[1];
  EXPECT_EQ(fresh.lns, 0);
  EXPECT_TRUE(fresh.name.IsEmpty());
  EXPECT_EQ(fresh.mg, 0);
  EXPECT_DOUBLE_EQ(const_cast<WadeSturItem&>(fresh).gw.GetValue(), 0);
  EXPECT_EQ(fresh.lw.m_pParser, &Data().m_Parser);
  EXPECT_EQ(Data().stur.active, 1);
  EXPECT_DOUBLE_EQ(Stur().m_Grid02.GetCDouble(1, 3).GetValue(), 0);
  EXPECT_EQ(Data().stur.entries[2].name, "S2");
  EXPECT_DOUBLE_EQ(Data().stur.entries[2].lw.GetValue(), 4);
  // The command is offered on entry rows only.
  bool offeredOnEmptyRow = false;
  for (const CQORGridCtrl::menuItem& item : Stur().m_Grid01.GetMenuItems())
    if (item.nID == 5 && item.nRowTo >= 4) offeredOnEmptyRow = true;
  EXPECT_FALSE(offeredOnEmptyRow);
  EXPECT_EQ(Stur().m_GridEC.GetRecord(), &Data().stur.entries[1].mateEC);
}

// The flat lintel's own keys and sketch elements.
TEST_F(LintelPages, FlatLintelKeysAndSketchTargets) {
  HandOver("M4", 10, [](CWadeData& d) {
    d.flas.entries = {Lintel<WadeFlasItem>("F1")};
    d.flas.entries[0].imat = 1;
    d.flas.entries[0].lw = 0;
  });
  ASSERT_TRUE(PickTab(kWadeTabFlas));
  ASSERT_TRUE(QorGridClickCell(Flas().m_Grid04.m_hWnd, 5, 1));   // "Stauchung <= 2 o/oo"
  CWadeData back;
  Fetch(back);
  EXPECT_EQ(back.flas.entries[0].kde, 1);
  EXPECT_EQ(QRDOM_GetInt(FirstEntryElement("flas"), "kde"), 1);

  EXPECT_EQ(m_dlg->LookupTarget(kWadeTabFlas, WadePickGrid::FlasGrid02).grid, &Flas().m_Grid02);
  EXPECT_EQ(m_dlg->LookupTarget(kWadeTabFlas, WadePickGrid::FlasGrid03).grid, &Flas().m_Grid03);
  EXPECT_EQ(m_dlg->LookupTarget(kWadeTabFlas, WadePickGrid::FlasGrid04).grid, &Flas().m_Grid04);
  EXPECT_EQ(m_dlg->LookupTarget(kWadeTabStur, WadePickGrid::SturGrid02).grid, &Stur().m_Grid02);
  Data().OnDraftSelect(nullptr, 14, 0);   // the flat lintel's clear span
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabFlas);
  EXPECT_EQ(Flas().m_Grid02.GetFocusCell(), CCellID(1, 3));

  // Input checks lead to the geometry, loading and material grids, and
  // under the Eurocode norms to the Eurocode grid.
  Data().flas.entries[0].mg = 1;
  auto targets = [this] {
    CPlauCtrlV2 list;
    Data().CheckPlausibility(&list, 0);
    std::vector<std::pair<CQORGridCtrl*, int>> found;
    for (int i = 0; i < list.GetMessageCount(); ++i) found.push_back({list.GetMessageAt(i).grid, list.GetMessageAt(i).row});
    return found;
  };
  const auto din = targets();
  for (const auto& expected : std::vector<std::pair<CQORGridCtrl*, int>>{
           {&Flas().m_Grid02, 1}, {&Flas().m_Grid03, 4}, {&Flas().m_Grid04, 9}, {&Flas().m_Grid04, 12}})
    EXPECT_NE(std::find(din.begin(), din.end(), expected), din.end()) << expected.second;
  Data().m_nNorm = 36;
  const auto eurocode = targets();
  EXPECT_NE(std::find(eurocode.begin(), eurocode.end(), std::make_pair(static_cast<CQORGridCtrl*>(&Flas().m_GridEC), 11)),
            eurocode.end());
}

// A selected geometry cell marks its dimension in the 2D sketch.
TEST_F(LintelPages, GeometryCellsMarkTheirSketchDimensions) {
  struct Case {
    const char* module;
    int tab;
    int row, col;
    LONG element;
  };
  const Case cases[] = {{"M5", kWadeTabStur, 1, 3, 9},  {"M5", kWadeTabStur, 5, 3, 12},
                        {"M4", kWadeTabFlas, 1, 3, 14}, {"M4", kWadeTabFlas, 5, 3, 17}, {"M6", kWadeTabRiba, 2, 3, 18},
                        {"M6", kWadeTabRiba, 6, 3, 23}};
  CPlotwerk2D sketch;
  ASSERT_TRUE(sketch.Create("", WS_CHILD, CRect(0, 0, 200, 100), m_dlg, 4711));
  std::string shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " row " + std::to_string(c.row));
    if (shown != c.module) {
      HandOver(c.module, 9, [](CWadeData& d) {
        d.stur.entries = {Lintel<WadeSturItem>("S1")};
        d.flas.entries = {Lintel<WadeFlasItem>("F1")};
        d.riba.entries = {Lintel<WadeRibaItem>("R1")};
      }, (std::string(c.module) + ".qrx").c_str());
      ASSERT_TRUE(PickTab(c.tab));
      shown = c.module;
    }
    Data().graph2D = &sketch;
    CQORGridCtrl& geometry = c.tab == kWadeTabStur   ? static_cast<CQORGridCtrl&>(Stur().m_Grid02)
                             : c.tab == kWadeTabFlas ? static_cast<CQORGridCtrl&>(Flas().m_Grid02)
                                                     : static_cast<CQORGridCtrl&>(Riba().m_Grid02);
    ASSERT_TRUE(QorGridClickCell(geometry.m_hWnd, c.row, c.col));
    EXPECT_EQ(Data().m_nMarkedElement, c.element);
    Data().graph2D = nullptr;
  }
}

// One picture per page with an entry, for a person to look at.
TEST_F(LintelPages, PicturesOfThePages) {
  const std::string folder = QorTestPictureDir("dialogs");
  if (folder.empty()) GTEST_SKIP() << "outside CTest";
  ArchFolder(9);
  HandOver("M5", 9, [](CWadeData& d) {
    d.stur.entries = {Lintel<WadeSturItem>("S1")};
    d.stur.entries[0].lw = 1.5;
    d.stur.entries[0].mg = 1;
    d.stur.entries[0].posname = "A";
    d.stur.entries[0].nrw = 2;
    d.stur.entries[0].imat = 2;
    d.stur.entries[0].mat = "C20/25";
  });
  ASSERT_TRUE(PickTab(kWadeTabStur));
  EXPECT_TRUE(QorSnapshotWindow(Stur().m_hWnd, folder + "/wade-stur.png"));
  HandOver("M4", 36, [](CWadeData& d) {
    d.flas.entries = {Lintel<WadeFlasItem>("F1")};
    d.flas.entries[0].gqk = 3;
  }, "flat.qrx");
  ASSERT_TRUE(PickTab(kWadeTabFlas));
  EXPECT_TRUE(QorSnapshotWindow(Flas().m_hWnd, folder + "/wade-flas.png"));
}

}  // namespace wadestur_test
