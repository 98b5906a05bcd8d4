// The partial-area pressure page, driven as a person would: entries typed
// into the list, values into the grids, choices in the list cells, the
// direction radios; then the document.
#include "wadesourcetest.h"

#include <plotwerk2d.h>

namespace wadetfpr_test {

class TfprPage : public WadeSourceFolderTest {
 protected:
  CWadeTfprDlg& Page() { return m_dlg->m_TfprDlg; }

  // An M9 position with one entry, the page shown.
  template <class Fill> void OpenWith(int norm, Fill fill) {
    const std::string file = "pos" + std::to_string(++m_positions) + ".qrx";
    HandOver("M9", norm, [&](CWadeData& d) {
      WadeTfprItem e;
      e.ltp = 1;
      e.name = "T1";
      fill(e);
      d.tfpr.entries.push_back(e);
    }, file.c_str());
    ASSERT_TRUE(PickTab(kWadeTabTfpr));
  }
  int m_positions = 0;
  WadeTfprItem& Entry() { return Data().tfpr.entries.at(static_cast<size_t>(Data().tfpr.active)); }
};

// Texts that are no number typed into d, l1 and b1: the question before a
// save names them in the page's order (before, d, b1, l1: the order the
// entry holds its values in), and its default button, what Return answers,
// is "Nein": back to the first of them, nothing saved (before, "Ja" saved
// them as typed).
TEST_F(TfprPage, TheQuestionBeforeASaveNamesThePagesOrderAndKeepsTheFileByDefault) {
  OpenWith(10, [](WadeTfprItem& e) {
    e.dw = 0.24;
    e.ll = 0.2;
    e.bl = 0.115;
  });
  ASSERT_TRUE(Type(Page().m_Grid02, 1, 2, "dx"));
  ASSERT_TRUE(Type(Page().m_Grid02, 2, 2, "lx"));
  ASSERT_TRUE(Type(Page().m_Grid02, 3, 2, "bx"));
  CQorUIDriver& ui = CQorUIDriver::Instance();
  ui.ClearRecords();
  EXPECT_EQ(m_dlg->SendMessage(kQorAskBeforeSave), 1) << "Return answered Ja: the texts would be saved";
  ASSERT_EQ(ui.MessageBoxes().size(), 1u);
  const QorShownMessageBox& box = ui.MessageBoxes()[0];
  EXPECT_FALSE(box.scripted);
  EXPECT_EQ(box.answer, IDNO);
  const size_t d = box.text.find("\"dx\""), l = box.text.find("\"lx\""), b = box.text.find("\"bx\"");
  ASSERT_NE(d, std::string::npos) << box.text;
  ASSERT_NE(l, std::string::npos) << box.text;
  ASSERT_NE(b, std::string::npos) << box.text;
  EXPECT_LT(d, l) << box.text;
  EXPECT_LT(l, b) << box.text;
  EXPECT_EQ(Page().m_Grid02.GetFocusCell(), CCellID(1, 2)) << "Nein goes to d, the first named";
}

// A new entry typed in, its geometry, direction and masonry: the document
// holds what was typed and the strength computed from the choices.
TEST_F(TfprPage, AnEntryTypedInReachesTheDocumentWithItsComputedStrength) {
  HandOver("M9", 10);
  ASSERT_TRUE(PickTab(kWadeTabTfpr));
  EXPECT_EQ(Page().m_Grid01.GetRowCount(), 2);
  EXPECT_FALSE(Page().m_Grid02.IsCellEnabled(1, 2));   // no entry: nothing to edit
  for (int row = 0; row <= 2; ++row) EXPECT_FALSE(Page().m_Grid03.IsCellEnabled(row, 2)) << "loads, row " << row;
  ASSERT_TRUE(QorGridTypeText(Page().m_Grid01.m_hWnd, 1, 3, "T1", 0));
  ASSERT_TRUE(QorGridClickCell(Page().m_Grid02.m_hWnd, 1, 0));
  ASSERT_EQ(Data().tfpr.entries.size(), 1u);
  // The partial safety factors of the new entry show and take input at
  // once, not only after the position is opened again.
  EXPECT_TRUE(Page().m_Grid06.IsCellEnabled(1, 2));
  EXPECT_EQ(Page().m_Grid06.GetItemText(1, 2), "0 = Norm: 1.35");
  ASSERT_TRUE(Type(Page().m_Grid06, 2, 2, "1.6"));
  EXPECT_DOUBLE_EQ(Entry().gamma_q.GetValue(), 1.6);
  const char* geometry[] = {"0.24", "0.2", "0.115", "0.5", "0.01"};
  for (int row = 1; row <= 5; ++row) ASSERT_TRUE(Type(Page().m_Grid02, row, 2, geometry[row - 1]));
  ASSERT_TRUE(Type(Page().m_Grid03, 1, 2, "40"));   // the loads of the new entry
  EXPECT_DOUBLE_EQ(Entry().paufg.GetValue(), 40);

  CWadeTfprGrid04& mate = Page().m_Grid04;
  ASSERT_TRUE(PickText(mate, 1, 1, "Rezeptmauerwerk"));
  EXPECT_TRUE(mate.IsCellEnabled(3, 1));   // mortar and unit only for prescribed masonry
  ASSERT_TRUE(PickText(mate, 2, 1, "12.0"));
  ASSERT_TRUE(PickText(mate, 3, 1, "Normal"));
  ASSERT_TRUE(PickText(mate, 4, 1, "II"));
  ASSERT_TRUE(PickText(mate, 5, 1, "Lochstein"));
  EXPECT_NEAR(mate.GetCDouble(6, 1).GetValue(), 3.7, 1e-9);
  EXPECT_NEAR(mate.GetCDouble(7, 1).GetValue(), 3.7 / 2.67, 1e-9);

  ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_TFPR_ACROSS));
  EXPECT_EQ(Entry().lri, 1);

  CWadeData back;
  Fetch(back);
  ASSERT_EQ(back.tfpr.entries.size(), 1u);
  WadeTfprItem& e = back.tfpr.entries[0];
  EXPECT_EQ(e.name, "T1");
  const double expected[] = {0.24, 0.2, 0.115, 0.5, 0.01};
  CDouble* fields[] = {&e.dw, &e.ll, &e.bl, &e.al, &e.el};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(fields[i]->GetValue(), expected[i]) << i;
  EXPECT_EQ(e.lri, 1);
  EXPECT_EQ(e.nach, 1);
  EXPECT_DOUBLE_EQ(e.sfk, 12.0);
  EXPECT_EQ(e.ma, 0);
  EXPECT_EQ(e.mg, 1);
  EXPECT_EQ(e.ksf, 1);
  EXPECT_NEAR(e.fk, 3.7, 1e-9);
  EXPECT_NEAR(e.sigma0, 3.7 / 2.67, 1e-9);
}

// The masonry lists follow the kind and the mortar: classes by kind, norm
// and mortar; thin-bed mortar has no group; suitability-tested masonry uses
// neither mortar nor unit type.
TEST_F(TfprPage, MasonryListsFollowKindAndMortar) {
  struct Case {
    int norm, nach, ma;
    std::vector<std::string> classes, groups;
    bool mortarRows;
  } cases[] = {
      {10, 1, 0, {"2.0", "4.0", "6.0", "8.0", "10.0", "12.0", "16.0", "20.0", "28.0", "36.0", "48.0", "60.0"}, {"I", "II", "IIa", "III", "IIIa"}, true},
      {15, 1, 2, {"2.0", "4.0", "6.0", "8.0", "10.0", "12.0", "16.0", "20.0", "28.0"}, {"LM21", "LM36"}, true},
      {10, 1, 1, {"2.0", "4.0", "6.0", "8.0", "10.0", "12.0", "16.0", "20.0", "28.0"}, {}, true},
      {10, 0, 0, {"1.0", "1.2", "1.4", "1.7", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", "6.0", "7.0",
                 "9.0", "11.0", "13.0", "16.0", "20.0", "25.0"}, {"I", "II", "IIa", "III", "IIIa"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.norm) + " " + std::to_string(c.nach) + " " + std::to_string(c.ma));
    OpenWith(c.norm, [&](WadeTfprItem& e) {
      e.nach = c.nach;
      e.ma = c.ma;
      e.mg = 1;
    });
    CWadeTfprGrid04& mate = Page().m_Grid04;
    EXPECT_EQ(Options(mate, 2, 1), c.classes);
    EXPECT_EQ(Options(mate, 4, 1), c.groups);
    EXPECT_EQ(mate.IsCellEnabled(3, 1) != FALSE, c.mortarRows);
    EXPECT_EQ(mate.IsCellEnabled(5, 1) != FALSE, c.mortarRows);
    EXPECT_EQ(mate.IsCellEnabled(4, 1) != FALSE, c.mortarRows && c.ma != 1);
    if (c.ma == 1 || !c.mortarRows) {
      EXPECT_EQ(mate.GetItemText(4, 1), "");
    }
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
}

// The support forces come from a vault of an arch-action position of the
// folder: only compatible positions are offered, their vaults as
// "number:name"; a position without vaults offers none and keeps no vaults
// of the position before.
TEST_F(TfprPage, ForcesFromAVaultOfACompatiblePosition) {
  SavePosition("V.qrx", "M3", 10, [](CWadeData& d) { d.woel.entries = {Vault(1, "W1"), Vault(2, "W2")}; });
  SavePosition("Leer.qrx", "M3", 10, [](CWadeData&) {});
  SavePosition("Alt.qrx", "M3", 9, [](CWadeData& d) { d.woel.entries = {Vault(5, "N")}; });
  SavePosition("Sturz.qrx", "M5", 10, [](CWadeData&) {});
  OpenWith(10, [](WadeTfprItem& e) {
    e.paufg = 12;
    e.paufq = 3;
  });
  CWadeTfprGrid03& load = Page().m_Grid03;
  EXPECT_TRUE(load.IsRowVisible(1));
  EXPECT_FALSE(load.IsRowVisible(3));

  ASSERT_TRUE(PickText(load, 0, 2, "übernehmen"));
  EXPECT_EQ(Entry().kae, 1);
  EXPECT_FALSE(load.IsRowVisible(1));
  EXPECT_FALSE(load.IsRowVisible(2));
  for (int row : {0, 3, 4, 5}) EXPECT_TRUE(load.IsRowVisible(row)) << row;
  EXPECT_EQ(Options(load, 3, 2), (std::vector<std::string>{"Leer", "V"}));

  ASSERT_TRUE(PickText(load, 3, 2, "V"));
  EXPECT_EQ(Entry().posname, "V");
  EXPECT_EQ(Options(load, 4, 2), (std::vector<std::string>{"1:W1", "2:W2"}));
  EXPECT_EQ(Entry().ngfs, 1);   // the first vault of the new source
  ASSERT_TRUE(PickText(load, 4, 2, "2:W2"));
  ASSERT_TRUE(PickText(load, 5, 2, "rechts"));
  EXPECT_EQ(Entry().ngfs, 2);
  EXPECT_EQ(Entry().aufnr, 1);
  ASSERT_EQ(Data().woel.entries.size(), 2u);

  ASSERT_TRUE(PickText(load, 3, 2, "Leer"));
  EXPECT_EQ(Options(load, 4, 2), std::vector<std::string>{"keine definiert"});
  EXPECT_TRUE(Data().woel.entries.empty());
  EXPECT_EQ(Entry().ngfs, -1);

  // Back to typed forces: the typed values were kept.
  ASSERT_TRUE(PickText(load, 0, 2, "eingeben"));
  EXPECT_TRUE(load.IsRowVisible(1));
  EXPECT_FALSE(load.IsRowVisible(3));
  EXPECT_DOUBLE_EQ(load.GetCDouble(1, 2).GetValue(), 12);
  CWadeData back;
  Fetch(back);
  EXPECT_EQ(back.tfpr.entries[0].kae, 0);
  EXPECT_DOUBLE_EQ(back.tfpr.entries[0].paufq.GetValue(), 3);
}

// A stored source that the folder does not offer (or that names no plain
// file) stays shown with its vault until the person picks another; such a
// name is never opened.
TEST_F(TfprPage, AStoredSourceMissingFromTheFolderStaysUntilAnotherIsPicked) {
  SavePosition("V.qrx", "M3", 10, [](CWadeData& d) { d.woel.entries = {Vault(1, "W1")}; });
  for (const char* stored : {"Weg", "..\\V", "C:V"}) {
    SCOPED_TRACE(stored);
    OpenWith(10, [stored](WadeTfprItem& e) {
      e.kae = 1;
      e.posname = stored;
      e.ngfs = 7;
    });
    CWadeTfprGrid03& load = Page().m_Grid03;
    EXPECT_EQ(load.GetComboText(3, 2), stored);
    EXPECT_EQ(load.GetComboText(4, 2), "7");
    ASSERT_TRUE(PickText(load, 5, 2, "links"));   // stores: the stored source is read, and has nothing
    EXPECT_EQ(Entry().posname, stored);
    EXPECT_EQ(Entry().ngfs, 7);
    EXPECT_TRUE(Data().woel.entries.empty());
    ASSERT_TRUE(PickText(load, 3, 2, "V"));
    EXPECT_EQ(Entry().posname, "V");
    EXPECT_EQ(Entry().ngfs, 1);
    EXPECT_EQ(Options(load, 3, 2), std::vector<std::string>{"V"});
    ASSERT_TRUE(PickTab(kWadeTabSteu));
  }
}

// The list's fifth command inserts an all-zero entry before the row and
// shows it; choosing an entry shows its direction.
TEST_F(TfprPage, NewEntryCommandAndDirectionPerEntry) {
  OpenWith(10, [](WadeTfprItem& e) {
    e.dw = 0.24;
    e.lri = 1;
  });
  EXPECT_EQ(Page().m_nDirection, 1);
  ASSERT_TRUE(MenuCommand(Page().m_Grid01, 1, 3, 5));
  ASSERT_EQ(Data().tfpr.entries.size(), 2u);
  EXPECT_EQ(Data().tfpr.active, 0);
  EXPECT_EQ(Data().tfpr.entries[0].name, "");
  EXPECT_EQ(Data().tfpr.entries[0].dw.GetValue(), 0);
  EXPECT_EQ(Data().tfpr.entries[1].name, "T1");
  EXPECT_EQ(Page().m_Grid02.GetCDouble(1, 2).GetValue(), 0);
  EXPECT_EQ(Page().m_nDirection, 0);
  EXPECT_EQ(Page().m_Grid01.GetFocusCell(), CCellID(1, 1));
  ASSERT_TRUE(QorGridClickCell(Page().m_Grid01.m_hWnd, 2, 3));
  EXPECT_EQ(Data().tfpr.active, 1);
  EXPECT_EQ(Page().m_nDirection, 1);
  EXPECT_DOUBLE_EQ(Page().m_Grid02.GetCDouble(1, 2).GetValue(), 0.24);
  // The empty row: the radios keep their value, nothing is stored by them.
  ASSERT_TRUE(QorGridClickCell(Page().m_Grid01.m_hWnd, 3, 3));
  EXPECT_EQ(Page().m_nDirection, 1);
  ASSERT_TRUE(QorClick(Page().m_hWnd, IDC_TFPR_IN_PLANE));
  EXPECT_EQ(Data().tfpr.entries[1].lri, 1);
}

// The grids of the norm; geometry cells mark their sketch elements; a
// sketch pick of the geometry leads to its cell.
TEST_F(TfprPage, NormGridsSketchMarksAndPicks) {
  // A partial-area position is read under norm 10 or 15, and computed by
  // DIN 1053-100 whatever other norm is picked: "DIN EN 1996/NAD" on the
  // control page becomes the code asked for, the radio of DIN 1053-100
  // stays checked with a note of both, and the pages stay those of the
  // norm computed.
  OpenWith(15, [](WadeTfprItem&) {});
  EXPECT_TRUE(Page().m_Grid04.IsWindowVisible());
  EXPECT_TRUE(Page().m_Grid06.IsWindowVisible());
  EXPECT_FALSE(Page().m_ECGrid.IsWindowVisible());
  ASSERT_TRUE(PickTab(kWadeTabSteu));
  CWadeSteuDlg& steu = m_dlg->m_SteuDlg;
  CWnd* note = steu.GetDlgItem(IDC_STEU_NORM_ASKED);
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->IsWindowVisible());
  ASSERT_TRUE(QorClick(steu.m_hWnd, IDC_STEU_NORM_EC));
  EXPECT_EQ(Data().m_nNorm, 10);
  EXPECT_EQ(Data().normAsked, 36);
  EXPECT_EQ(steu.IsDlgButtonChecked(IDC_STEU_NORM_DIN1053_100), BST_CHECKED);
  EXPECT_EQ(steu.IsDlgButtonChecked(IDC_STEU_NORM_EC), BST_UNCHECKED);
  EXPECT_TRUE(note->IsWindowVisible());
  CString text;
  note->GetWindowText(text);
  EXPECT_STREQ(text, "gewählt: DIN EN 1996/NAD\nnachgewiesen nach: DIN 1053 - 100");
  ASSERT_TRUE(PickTab(kWadeTabTfpr));
  EXPECT_TRUE(Page().m_Grid04.IsWindowVisible());
  EXPECT_TRUE(Page().m_Grid06.IsWindowVisible());
  EXPECT_FALSE(Page().m_ECGrid.IsWindowVisible());
  // "DIN 1053 - 100" picked: nothing else is asked for.
  ASSERT_TRUE(PickTab(kWadeTabSteu));
  ASSERT_TRUE(QorClick(steu.m_hWnd, IDC_STEU_NORM_DIN1053_100));
  EXPECT_EQ(Data().normAsked, 0);
  EXPECT_FALSE(note->IsWindowVisible());
  ASSERT_TRUE(PickTab(kWadeTabTfpr));

  CPlotwerk2D sketch;
  ASSERT_TRUE(sketch.Create("", WS_CHILD, CRect(0, 0, 200, 100), &Page(), 4711));
  Data().graph2D = &sketch;
  ASSERT_TRUE(PickTab(kWadeTabTfpr));
  const LONG elements[] = {43, 39, 40, 42, 41};
  for (int row = 1; row <= 5; ++row) {
    ASSERT_TRUE(QorGridClickCell(Page().m_Grid02.m_hWnd, row, 2));
    EXPECT_EQ(Data().m_nMarkedElement, elements[row - 1]) << row;
    EXPECT_FALSE(Data().m_bMarkedFilled);
  }
  Data().graph2D = nullptr;

  ASSERT_TRUE(PickTab(kWadeTabSteu));
  Data().OnDraftSelect(nullptr, 42, 0);   // the load distance
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabTfpr);
  EXPECT_EQ(Page().m_Grid02.GetFocusCell(), CCellID(4, 2));
}

}  // namespace wadetfpr_test
