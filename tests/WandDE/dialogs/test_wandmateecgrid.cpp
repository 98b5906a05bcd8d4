// The Eurocode material grid on a page of its own, driven through its cells.
#include "gridpagetest.h"

#include <WandMateECGrid.h>
#include <WadeMaterials.h>

#include <GridCtrl.h>
#include <MasonryUnits.h>
#include <MateHandler.h>
#include <lapisdat.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wand_mate_ec_grid_test {

constexpr int kGridId = 4711;

class MateECGrid : public WadeGridPageTest<CWandMateECGrid> {
 protected:
  // An earlier test of the program may have loaded the library from
  // elsewhere; a later one finds it unloaded.
  void SetUp() override {
    QRTONEMate_ResetForTests();
    WadeGridPageTest::SetUp();
  }
  void TearDown() override {
    WadeGridPageTest::TearDown();
    QRTONEMate_ResetForTests();
  }
  void Open(const char* module, int norm, WadeMateEC* record) {
    m_pData->m_strModuleName = module;
    m_pData->m_nNorm = norm;
    Close();
    OpenPage<kGridId, 160, 260, 180>();
    m_pGrid = std::make_unique<CWandMateECGrid>();
    ASSERT_TRUE(m_pGrid->SubclassDlgItem(kGridId, CWnd::FromHandle(m_dialog)));
    m_pGrid->SetWadeData(m_pData.get());
    m_pGrid->InitGrid();
    m_pGrid->SetRecord(record);
    m_pGrid->ExchangeData(FALSE);
  }
  std::vector<int> ShownRows() {
    std::vector<int> rows;
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row)
      if (m_pGrid->IsRowVisible(row)) rows.push_back(row);
    return rows;
  }
  bool Pick(int row, int index) { return QorGridPickComboItem(m_pGrid->m_hWnd, row, 1, index) != FALSE; }

};

}  // namespace wand_mate_ec_grid_test

using wand_mate_ec_grid_test::MateECGrid;

TEST_F(MateECGrid, RowsFollowKindAndModule) {
  struct Case {
    const char* module;
    int art;
    std::vector<int> rows;
    int artAfter;
  };
  const Case cases[] = {
      {"M6", 1, {1, 2, 4, 5, 6, 7, 8, 11}, 1},
      {"M6", 2, {1, 10, 11}, 2},
      {"M7", 2, {2, 4, 5, 6, 7, 8, 11}, 1},
      {"M8", 2, {2, 4, 5, 6}, 1},
      {"M3", 1, {1, 2, 4, 5, 6, 7, 8, 9}, 1},
  };
  for (const Case& c : cases) {
    WadeMateEC record;
    record.art = c.art;
    Open(c.module, 36, &record);
    EXPECT_EQ(ShownRows(), c.rows) << c.module << " art " << c.art;
    EXPECT_EQ(record.art, c.artAfter) << c.module;
  }
}

TEST_F(MateECGrid, GroupChoiceFillsTheLibraryValuesAndTheLastGroupKeepsItsName) {
  WadeMateEC record;
  record.art = 1;
  Open("M6", 36, &record);
  const int groups = m_pData->masonryGroupCount;
  ASSERT_GE(groups, 2);

  // The group's first mortar and the first class it has an fk for (the
  // library's first class, 2, has none).
  ASSERT_TRUE(Pick(2, 1));
  EXPECT_EQ(record.indexGrp, 1);
  EXPECT_EQ(record.indexMrt, 0);
  EXPECT_EQ(record.indexKlasse, 1);
  WadeMateEC expected;
  GetMateECValues(1, 1, 0, expected);
  EXPECT_EQ(record.nameGrp, expected.nameGrp);
  EXPECT_DOUBLE_EQ(record.fk.GetValue(), expected.fk.GetValue());
  EXPECT_DOUBLE_EQ(record.E.GetValue(), expected.E.GetValue());

  ASSERT_TRUE(Pick(2, groups - 1));
  EXPECT_TRUE(m_pGrid->IsRowVisible(3));
  EXPECT_TRUE(record.nameGrp.IsEmpty());
  ASSERT_TRUE(QorGridTypeText(m_pGrid->m_hWnd, 3, 1, "Eigenes MW"));
  EXPECT_EQ(record.nameGrp, "Eigenes MW");
  CString name;
  CStringArray mortars, classes;
  GetMateGrpLists(groups - 1, name, mortars, classes);
  if (classes.GetSize() > 1) {
    ASSERT_TRUE(Pick(5, 1));
  }
  if (mortars.GetSize() > 1) {
    ASSERT_TRUE(Pick(4, 1));
  }
  EXPECT_EQ(record.nameGrp, "Eigenes MW");
}

TEST_F(MateECGrid, ConcreteChoiceStoresNameAndValues) {
  WadeMateEC record;
  record.art = 2;
  Open("M6", 36, &record);
  CStringArray options;
  ASSERT_GT(m_pGrid->GetComboOptions(10, 1, options), 0);
  ASSERT_TRUE(Pick(10, 0));
  double values[3] = {0, 0, 0};
  GetConcreteValues(36, true, options[0], values);
  EXPECT_EQ(record.nameBeton, options[0]);
  EXPECT_DOUBLE_EQ(record.fkBeton.GetValue(), values[0]);
  EXPECT_DOUBLE_EQ(record.gamma_g_Beton.GetValue(), values[1]);
  EXPECT_DOUBLE_EQ(record.gamma_a_Beton.GetValue(), values[2]);
  EXPECT_GT(values[0], 0);
}

TEST_F(MateECGrid, WithoutRecordTheGridIsEmptyAndDisabled) {
  WadeMateEC record;
  record.art = 1;
  record.fk = 5.0;
  Open("M6", 36, &record);
  EXPECT_FALSE(m_pGrid->GetItemText(6, 1).IsEmpty());
  m_pGrid->SetRecord(nullptr);
  m_pGrid->ExchangeData(TRUE);
  EXPECT_TRUE(m_pGrid->GetItemText(6, 1).IsEmpty());
  EXPECT_FALSE(m_pGrid->IsCellEnabled(6, 1));
  EXPECT_DOUBLE_EQ(record.fk.GetValue(), 5.0);
}

// The grid shows what the record holds: a class that was never chosen (no
// name) shows no class instead of the list's first one, an index the list
// lacks shows the stored name marked; a store keeps both. fbt,cal 0 says
// which value the engines then take from the class.
TEST_F(MateECGrid, ShowsTheRecordsChoicesAsHeldAndWhatAZeroFbtcalMeans) {
  WadeMateEC record;
  record.art = 1;
  record.fk = 5.0;
  Open("M5", 36, &record);
  EXPECT_EQ(std::string(m_pGrid->GetComboText(5, 1)), "");
  EXPECT_EQ(std::string(m_pGrid->GetComboText(4, 1)), "");
  record.indexKlasse = 40;
  record.nameKlasse = "12";
  record.nameMrt = "NM III";
  record.indexMrt = 2;
  m_pGrid->ExchangeData(FALSE);
  EXPECT_EQ(std::string(m_pGrid->GetComboText(5, 1)), "12 (nicht in der Liste)");
  EXPECT_EQ(std::string(m_pGrid->GetComboText(4, 1)), "NM III");
  EXPECT_EQ(std::string(m_pGrid->GetItemText(8, 1)), "0 → 0.240 MN/m²");
  m_pGrid->ExchangeData(TRUE);
  EXPECT_EQ(record.indexKlasse, 40);
  EXPECT_EQ(record.indexMrt, 2);
  ASSERT_TRUE(QorGridTypeText(m_pGrid->m_hWnd, 8, 1, "0.384"));
  EXPECT_EQ(std::string(m_pGrid->GetItemText(8, 1)), "0.384 MN/m²");
  EXPECT_DOUBLE_EQ(record.fbtcal.GetValue(), 0.384);
}

// Only a pick of another entry is a change, and it changes what depends on
// it: the mortar group shown picked again leaves every value as held (a
// strength of the position's own, a typed fbt,cal); another mortar group
// brings its strengths from the library but keeps the unit's typed fbt,cal;
// another class brings the class's values, fbt,cal among them.
TEST_F(MateECGrid, OnlyAnotherEntryChangesAndOnlyWhatDependsOnIt) {
  WadeMateEC record;
  record.art = 1;
  GetMateECValues(0, 1, 1, record);
  CString name;
  CStringArray mortars, classes;
  GetMateGrpLists(0, name, mortars, classes);
  ASSERT_GE(mortars.GetSize(), 2);
  ASSERT_GE(classes.GetSize(), 3);
  record.fk = 4.2;
  record.fbtcal = 0.384;
  Open("M5", 36, &record);
  ASSERT_EQ(std::string(m_pGrid->GetComboText(4, 1)), std::string(mortars[1]));

  // The class options start at the library's second class (the first has
  // no fk): option 0 is library class 1.
  for (int row : {2, 4, 5}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(Pick(row, row == 4 ? 1 : 0));   // the entry shown
    EXPECT_EQ(record.indexGrp, 0);
    EXPECT_EQ(record.indexMrt, 1);
    EXPECT_EQ(record.indexKlasse, 1);
    EXPECT_DOUBLE_EQ(record.fk.GetValue(), 4.2);
    EXPECT_DOUBLE_EQ(record.fbtcal.GetValue(), 0.384);
  }

  ASSERT_TRUE(Pick(4, 0));
  WadeMateEC library;
  GetMateECValues(0, 1, 0, library);
  EXPECT_EQ(record.indexMrt, 0);
  EXPECT_DOUBLE_EQ(record.fk.GetValue(), library.fk.GetValue());
  EXPECT_DOUBLE_EQ(record.fvk0.GetValue(), library.fvk0.GetValue());
  EXPECT_DOUBLE_EQ(record.fbtcal.GetValue(), 0.384);

  ASSERT_TRUE(Pick(5, 1));
  GetMateECValues(0, 2, 0, library);
  EXPECT_EQ(record.indexKlasse, 2);
  EXPECT_DOUBLE_EQ(record.fk.GetValue(), library.fk.GetValue());
  EXPECT_DOUBLE_EQ(record.fbtcal.GetValue(), library.fbtcal.GetValue());
}

// Every mortar and class the grid offers for a library group fills in the
// library's fk, above 0: the tables leave combinations open (class 2, the
// thin-bed and light mortars, the strong mortars with weak units), and a
// pick of one would carry a strength of 0. Choosing a group picks its first
// mortar and the first class that mortar has an fk for; another mortar keeps
// the class where it can.
TEST_F(MateECGrid, EveryOfferedMortarAndClassHasTheLibrarysFk) {
  WadeMateEC record;
  record.art = 1;
  Open("M8", 36, &record);
  const int groups = m_pData->masonryGroupCount;
  ASSERT_GE(groups, 5);
  int picks = 0;
  for (int g = 0; g + 1 < groups; ++g) {
    ASSERT_TRUE(Pick(2, g == 0 ? 1 : 0));  // away, so that the pick below is a change
    ASSERT_TRUE(Pick(2, g));
    SCOPED_TRACE(std::string(record.nameGrp));
    EXPECT_GT(record.fk.GetValue(), 0) << record.nameMrt << " " << record.nameKlasse;
    CStringArray mortars;
    const int mortarCount = m_pGrid->GetComboOptions(4, 1, mortars);
    ASSERT_GT(mortarCount, 0);
    for (int m = 0; m < mortarCount; ++m) {
      if (m_pGrid->GetComboText(4, 1) != mortars[m]) {
        ASSERT_TRUE(Pick(4, m));
      }
      EXPECT_EQ(record.nameMrt, mortars[m]);
      CStringArray classes;
      const int classCount = m_pGrid->GetComboOptions(5, 1, classes);
      ASSERT_GT(classCount, 0) << mortars[m];
      for (int k = 0; k < classCount; ++k) {
        if (m_pGrid->GetComboText(5, 1) != classes[k]) {
          ASSERT_TRUE(Pick(5, k));
        }
        EXPECT_EQ(record.nameKlasse, classes[k]);
        WadeMateEC library;
        GetMateECValues(record.indexGrp, record.indexKlasse, record.indexMrt, library);
        EXPECT_GT(record.fk.GetValue(), 0) << record.nameMrt << " " << record.nameKlasse;
        EXPECT_DOUBLE_EQ(record.fk.GetValue(), library.fk.GetValue());
        ++picks;
      }
    }
  }
  EXPECT_GT(picks, 100);

  // HLz A/B in NM III: class 4 (2.9), not class 2 (no fk); NM IIIa has
  // none below 10, so class 4 moves up to 10 (5.6).
  ASSERT_TRUE(Pick(2, 1));
  ASSERT_TRUE(Pick(2, 0));
  CStringArray mortars;
  m_pGrid->GetComboOptions(4, 1, mortars);
  auto option = [](const CStringArray& list, const char* name) {
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i] == name) return i;
    return -1;
  };
  ASSERT_TRUE(Pick(4, option(mortars, "NM III")));
  EXPECT_EQ(record.nameKlasse, "4");
  EXPECT_DOUBLE_EQ(record.fk.GetValue(), 2.9);
  ASSERT_TRUE(Pick(4, option(mortars, "NM IIIa")));
  EXPECT_EQ(record.nameKlasse, "10");
  EXPECT_DOUBLE_EQ(record.fk.GetValue(), 5.6);
  EXPECT_EQ(option(mortars, "DM"), -1);
}
