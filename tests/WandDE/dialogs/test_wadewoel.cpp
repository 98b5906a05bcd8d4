// The vault page and the entry-list pattern, driven as a person would: type
// into the grids, tick, use the list's menu; then the document.
#include "wadedlgtest.h"

#include <qrdom.h>

namespace wadewoel_test {

class VaultPage : public WadeDialogTest {
 protected:
  // An M3 position under the norm, the vault tab shown.
  void OpenVaults(int norm) {
    HandOver("M3", norm);
    ASSERT_TRUE(PickTab(kWadeTabWoel));
  }
  // A new entry typed into the empty row (the person then clicks a label of
  // the geometry grid; Enter would move on to the new empty row and choose
  // it), then the grids' values.
  void NewVault(const char* name, const char* thickness, const char* span, const char* bearing) {
    const int emptyRow = static_cast<int>(Data().woel.entries.size()) + 1;
    ASSERT_TRUE(QorGridTypeText(Woel().m_Grid01.m_hWnd, emptyRow, 3, name, 0));
    ASSERT_TRUE(QorGridClickCell(Woel().m_Grid02.m_hWnd, 1, 0));
    const char* values[] = {thickness, span, bearing};
    for (int row = 1; row <= 3; ++row) {
      if (values[row - 1]) {
        ASSERT_TRUE(Type(Woel().m_Grid02, row, 2, values[row - 1]));
      }
    }
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const WadeWoelItem& e : Data().woel.entries) names.push_back(e.name.GetString());
    return names;
  }
};

TEST_F(VaultPage, AVaultTypedInReachesTheDocument) {
  OpenVaults(9);
  EXPECT_EQ(Woel().m_Grid01.GetRowCount(), 2);   // headings and the empty row
  NewVault("G1", "24", "2.5", "0.3");
  ASSERT_TRUE(QorGridClickCell(Woel().m_Grid04.m_hWnd, 1, 3));   // "Deckenlast berücksichtigen"
  ASSERT_TRUE(Woel().m_Grid04.IsCellEnabled(2, 3));
  ASSERT_TRUE(Type(Woel().m_Grid04, 2, 3, "10"));

  CWadeData back;
  Fetch(back);
  const int woel = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(Data().m_hDoc), "input"), "woel");
  ASSERT_NE(woel, 0);
  EXPECT_EQ(QRDOM_GetInt(woel, "active"), 0);
  ASSERT_EQ(back.woel.entries.size(), 1u);
  WadeWoelItem& e = back.woel.entries[0];
  EXPECT_EQ(e.lfw, 0);
  EXPECT_EQ(e.name, "G1");
  EXPECT_DOUBLE_EQ(e.b.GetValue(), 24);
  EXPECT_DOUBLE_EQ(e.lw.GetValue(), 2.5);
  EXPECT_DOUBLE_EQ(e.la.GetValue(), 0.3);
  EXPECT_EQ(e.md, 1);
  EXPECT_DOUBLE_EQ(e.pd.GetValue(), 10);
  for (CDouble* zero : {&e.gamma_w, &e.putz, &e.agk, &e.aqk, &e.yd, &e.pe, &e.egk, &e.eqk, &e.ye, &e.xe,
                              &e.gamma_g, &e.gamma_q})
    EXPECT_EQ(zero->GetValue(), 0);
  EXPECT_EQ(e.me + e.mp + e.mg + e.skizze2d + e.skizze3d + e.skizzeresult_system, 0);
}

TEST_F(VaultPage, NewEntriesStartFromTheFirstAndTheListCommandsFollowIt) {
  OpenVaults(9);
  NewVault("G1", "24", "2.5", "0.3");
  NewVault("G2", nullptr, nullptr, nullptr);
  ASSERT_EQ(Data().woel.entries.size(), 2u);
  EXPECT_DOUBLE_EQ(Data().woel.entries[1].b.GetValue(), 24);   // copied from G1
  EXPECT_EQ(Data().woel.active, 1);
  ASSERT_TRUE(Type(Woel().m_Grid02, 1, 2, "30"));               // edits G2 only
  EXPECT_DOUBLE_EQ(Data().woel.entries[0].b.GetValue(), 24);
  EXPECT_DOUBLE_EQ(Data().woel.entries[1].b.GetValue(), 30);
  // A number alone makes an entry with an empty name; a third entry starts
  // from the first, not from the current one.
  ASSERT_TRUE(QorGridTypeText(Woel().m_Grid01.m_hWnd, 3, 2, "7", 0));
  ASSERT_TRUE(QorGridClickCell(Woel().m_Grid02.m_hWnd, 1, 0));
  ASSERT_EQ(Data().woel.entries.size(), 3u);
  EXPECT_EQ(Data().woel.entries[2].lfw, 7);
  EXPECT_EQ(Data().woel.entries[2].name, "");
  EXPECT_DOUBLE_EQ(Data().woel.entries[2].b.GetValue(), 24);
  EXPECT_EQ(Woel().m_Grid01.GetRowCount(), 5);

  struct Step {
    int row;
    UINT command;
    std::vector<std::string> names;
    int active;
  } steps[] = {
      {1, 4, {"G1", "G1", "G2", ""}, 0},   // duplicate: the copy before its source, current
      {2, 1, {"G1", "G2", ""}, 1},         // delete in the middle: the following entry current
      {1, 2, {"G1", "G2", ""}, 0},         // copy changes no entry (the click chose the row)
      {4, 3, {"G1", "G2", "", "G1"}, 3},   // paste in the empty row appends
      {2, 3, {"G1", "G1", "G2", "", "G1"}, 1},   // paste in row 2 inserts before entry 2
      {5, 1, {"G1", "G1", "G2", ""}, 4},   // delete the last: the empty row is chosen
      {5, 2, {"G1", "G1", "G2", ""}, 4},   // copy in the empty row changes nothing
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(MenuCommand(Woel().m_Grid01, step.row, 3, step.command)) << step.row << " " << step.command;
    EXPECT_EQ(Names(), step.names) << step.row << " " << step.command;
    EXPECT_EQ(Data().woel.active, step.active) << step.row << " " << step.command;
    EXPECT_EQ(Woel().m_Grid01.GetRowCount(), static_cast<int>(step.names.size()) + 2);
  }
  // With the empty row chosen the value grids are disabled and empty.
  EXPECT_FALSE(Woel().m_Grid02.IsCellEnabled(1, 2));
  EXPECT_EQ(Woel().m_Grid02.GetItemText(1, 2), "");
  // A click on another entry's name makes it current again.
  ASSERT_TRUE(QorGridClickCell(Woel().m_Grid01.m_hWnd, 3, 3));
  EXPECT_EQ(Data().woel.active, 2);
  EXPECT_TRUE(Woel().m_Grid02.IsCellEnabled(1, 2));
  EXPECT_DOUBLE_EQ(Woel().m_Grid02.GetCDouble(1, 2).GetValue(), 30);
}

// The load rows follow the norm and their switches; a value of a switched
// off load is kept and shows again.
TEST_F(VaultPage, LoadRowsFollowTheNormAndTheirSwitch) {
  struct Case {
    int norm;
    bool oldLoadRows, partialRows, safetyGrid;
  } cases[] = {{9, true, false, false}, {10, false, true, true}, {36, false, true, true}, {35, false, true, true}};
  for (const Case& c : cases) {
    HandOver("M3", c.norm, [](CWadeData& d) {
      WadeWoelItem e;
      e.name = "G1";
      e.md = 1;
      e.pd = 4.5;
      d.woel.entries.push_back(e);
    }, (std::to_string(c.norm) + ".qrx").c_str());
    ASSERT_TRUE(PickTab(kWadeTabWoel));
    CWadeWoelGrid04& loads = Woel().m_Grid04;
    EXPECT_EQ(loads.IsRowVisible(2) != FALSE, c.oldLoadRows) << c.norm;
    EXPECT_EQ(loads.IsRowVisible(7) != FALSE, c.oldLoadRows) << c.norm;
    EXPECT_EQ(loads.IsRowVisible(3) != FALSE, c.partialRows) << c.norm;
    EXPECT_EQ(loads.IsRowVisible(9) != FALSE, c.partialRows) << c.norm;
    EXPECT_EQ(Woel().m_Grid06.IsWindowVisible() != FALSE, c.safetyGrid) << c.norm;
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
  // Norm 35 last: unticking empties and disables, ticking shows the value again.
  ASSERT_TRUE(PickTab(kWadeTabWoel));
  CWadeWoelGrid04& loads = Woel().m_Grid04;
  ASSERT_TRUE(QorGridClickCell(loads.m_hWnd, 1, 3));
  EXPECT_FALSE(loads.IsCellEnabled(2, 3));
  EXPECT_EQ(loads.GetItemText(2, 3), "");
  EXPECT_EQ(Data().woel.entries[0].md, 0);
  EXPECT_DOUBLE_EQ(Data().woel.entries[0].pd.GetValue(), 4.5);
  ASSERT_TRUE(QorGridClickCell(loads.m_hWnd, 1, 3));
  EXPECT_TRUE(loads.IsCellEnabled(2, 3));
  EXPECT_DOUBLE_EQ(loads.GetCDouble(2, 3).GetValue(), 4.5);
}

// The load rows follow the norm picked on the control page with or without
// an entry, so that the first entry moves no row: before, a new position
// showed every load row of every norm, or those of the norm before the
// pick, until its first vault was typed in.
TEST_F(VaultPage, TheFirstEntryMovesNoLoadRow) {
  struct Case {
    int radio;
    std::vector<int> rows;
  };
  const Case cases[] = {{IDC_STEU_NORM_DIN1053, {1, 2, 5, 6, 7, 10, 11}},
                        {IDC_STEU_NORM_DIN1053_100, {1, 3, 4, 5, 6, 8, 9, 10, 11}},
                        {IDC_STEU_NORM_EC, {1, 3, 4, 5, 6, 8, 9, 10, 11}}};
  HandOver("M3", 10);
  CWadeWoelGrid04& loads = Woel().m_Grid04;
  auto shown = [&loads] {
    std::vector<int> rows;
    for (int row = 1; row < loads.GetRowCount(); ++row)
      if (loads.IsRowVisible(row)) rows.push_back(row);
    return rows;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("radio " + std::to_string(c.radio));
    ASSERT_TRUE(PickTab(kWadeTabSteu));
    ASSERT_TRUE(QorClick(m_dlg->m_SteuDlg.m_hWnd, c.radio));
    ASSERT_TRUE(PickTab(kWadeTabWoel));
    EXPECT_EQ(shown(), c.rows) << "no entry yet";
  }
  NewVault("G1", nullptr, nullptr, nullptr);
  ASSERT_EQ(Data().woel.entries.size(), 1u);
  EXPECT_EQ(shown(), cases[2].rows) << "the first entry";
}

// Selecting a value cell marks its sketch element; the single load is
// marked filled.
TEST_F(VaultPage, SelectedCellsMarkTheirSketchElements) {
  HandOver("M3", 9, [](CWadeData& d) {
    WadeWoelItem e;
    e.name = "G1";
    e.md = 1;
    e.me = 1;
    d.woel.entries.push_back(e);
  });
  ASSERT_TRUE(PickTab(kWadeTabWoel));
  ExpectSketchMarks(Woel(), {{&Woel().m_Grid02, 1, 2, 3, false},
                             {&Woel().m_Grid02, 3, 2, 1, false},
                             {&Woel().m_Grid04, 7, 3, 7, true},
                             {&Woel().m_Grid04, 5, 3, 4, false},
                             {&Woel().m_Grid04, 10, 3, 5, false}});
}

// "Lastübernahme" on a value cell: the chosen value of another position
// becomes a variable of this one and the cell's formula; a cancelled choice
// changes nothing.
TEST_F(VaultPage, AValueTakenOverBecomesTheCellsFormula) {
  HandOver("M3", 9, [](CWadeData& d) {
    WadeWoelItem e;
    e.name = "G1";
    e.gamma_w = 18;
    d.woel.entries.push_back(e);
  });
  ASSERT_TRUE(PickTab(kWadeTabWoel));
  for (int answer : {IDCANCEL, IDOK}) {
    ScriptTakeOver(answer);
    ASSERT_TRUE(MenuCommand(Woel().m_Grid03, 1, 2, 6));
    EXPECT_EQ(CQorUIDriver::Instance().PendingDialogScripts(), 0u);
    if (answer == IDCANCEL) {
      EXPECT_DOUBLE_EQ(Woel().m_Grid03.GetCDouble(1, 2).GetValue(), 18);
    }
  }
  EXPECT_DOUBLE_EQ(Woel().m_Grid03.GetCDouble(1, 2).GetValue(), 12.5);
  ASSERT_TRUE(PickTab(kWadeTabSteu));   // the page stores
  WadeWoelItem& e = Data().woel.entries[0];
  EXPECT_STREQ(e.gamma_w.GetText(), "Pos2_N");
  EXPECT_DOUBLE_EQ(e.gamma_w.GetValue(), 12.5);
}

}  // namespace wadewoel_test
