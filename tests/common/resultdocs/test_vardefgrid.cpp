// The variable-definition grid driven as a person would: kinds chosen on
// the last row, typed cells, the context menu, pictures from files, the
// sketch tool; then the variable definitions checked.
#include <BaseData.h>
#include <Catalogue.h>
#include <DlgImportVal.h>
#include <ProgDB.h>
#include <TreePaths.h>
#include <VarDef.h>
#include <VarDefGrid.h>
#include <qortest.h>
#include <qrdom.h>
#include <qwincmnctl.h>
#include <qwinproc.h>
#include <qwinui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kGridId = 11050;

class GridPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
  void UpdateVariables() override {
    ++updates;
    CBaseData::UpdateVariables();
  }
  void RefreshDrafts(int) override { ++redraws; }
  int updates = 0;
  int redraws = 0;
};

class VarDefGridTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    static const QOR_DLGITEM items[] = {
        {kGridId, GRIDCTRL_CLASSNAME, "", 0, 0, 400, 200, WS_TABSTOP, 0},
    };
    static const QOR_DLGTEMPLATE tmpl = {0, "Variablen", 0, 0, 420, 220, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                                         "MS Sans Serif", 8, items, 1};
    m_dialog = CreateDialogIndirectParamA(NULL, &tmpl, NULL, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    ASSERT_TRUE(m_grid.SubclassDlgItem(kGridId, CWnd::FromHandle(m_dialog)));
    m_grid.SetData(&m_position);
    m_grid.InitGrid();
    m_grid.ExchangeData(FALSE);
  }
  void TearDown() override {
    if (m_grid.m_hWnd) m_grid.DestroyWindow();
    if (m_dialog) DestroyWindow(m_dialog);
    QorTestFolder::TearDown();
  }
  HWND Grid() { return m_grid.m_hWnd; }
  CVarDef& List() { return m_position.m_VarDef; }
  template <class Entry>
  Entry* At(int index) {
    return dynamic_cast<Entry*>(List().GetEntry(index));
  }
  // Chooses a kind on the row (the last row makes a new entry).
  void PickKind(int row, int kind) { ASSERT_TRUE(QorGridPickComboItem(Grid(), row, 0, kind)); }
  void Type(int row, int col, const char* text) { ASSERT_TRUE(QorGridTypeText(Grid(), row, col, text)); }
  // The lines of the context menu of a cell (the menu is cancelled; a cell
  // without menu leaves no script behind).
  std::vector<std::string> MenuOf(int row, int col) {
    CQorUIDriver::Instance().Reset();
    CQorUIDriver::Instance().ScriptMenuCancel();
    QorGridRightClickCell(Grid(), row, col);
    std::vector<std::string> lines;
    if (!CQorUIDriver::Instance().Menus().empty()) lines = CQorUIDriver::Instance().Menus().back().lines;
    CQorUIDriver::Instance().Reset();
    return lines;
  }
  bool Offers(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  void Command(int row, int col, const char* path) {
    CQorUIDriver::Instance().ScriptMenuItem(path);
    size_t before = CQorUIDriver::Instance().Menus().size();
    ASSERT_TRUE(QorGridRightClickCell(Grid(), row, col));
    EXPECT_EQ(CQorUIDriver::Instance().Menus().size(), before + 1) << path;
    EXPECT_EQ(CQorUIDriver::Instance().PendingMenuScripts(), 0u) << path;
  }
  // Variable a = 2, Berechnung a*3, table sum s.
  void ThreeRows() {
    PickKind(1, CVarDef::kVariable);
    Type(1, 1, "Breite");
    Type(1, 2, "a");
    Type(1, 3, "2");
    PickKind(2, CVarDef::kFormula);
    Type(2, 1, "Dreifach");
    Type(2, 3, "a*3");
    PickKind(3, CVarDef::kTableSum);
    Type(3, 1, "Summe");
    Type(3, 2, "s");
  }

  HWND m_dialog = NULL;
  GridPosition m_position;
  CVarDefGrid m_grid;
};

TEST_F(VarDefGridTest, KindsOnTheLastRowBuildTheListAndTheSumFollows) {
  EXPECT_EQ(m_grid.GetRowCount(), 2);
  ThreeRows();
  EXPECT_EQ(m_grid.GetRowCount(), 5);   // three entries, the empty row, the header
  ASSERT_EQ(List().GetEntryCount(), 3);
  auto* a = At<CVarDef::CVarDefVariable>(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->desc, "Breite");
  EXPECT_EQ(a->varName, "a");
  EXPECT_DOUBLE_EQ(a->val.GetValue(), 2.0);
  auto* f = At<CVarDef::CVarDefFormula>(1);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->val.GetText(), "a*3");
  EXPECT_DOUBLE_EQ(f->val.GetValue(), 6.0);
  auto* s = At<CVarDef::CVarDefTableSum>(2);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->val, 8.0);
  EXPECT_DOUBLE_EQ(m_grid.GetDouble(3, 3), 8.0);
  // The sum cell is read-only; the unit combo takes a typed unit.
  EXPECT_FALSE(m_grid.IsCellEnabled(3, 3));
  Type(1, 4, "kN/m");
  EXPECT_EQ(a->unit, "kN/m");
  // A changed value reaches the sum and the position's variables.
  int updates = m_position.updates;
  Type(1, 3, "4");
  EXPECT_DOUBLE_EQ(At<CVarDef::CVarDefTableSum>(2)->val, 16.0);
  EXPECT_GT(m_position.updates, updates);
  EXPECT_GT(m_position.redraws, 0);
  double value = 0;
  EXPECT_TRUE(m_position.m_Parser.Evaluate("s", &value));
  EXPECT_DOUBLE_EQ(value, 16.0);
  // Typing the stored text again changes nothing.
  updates = m_position.updates;
  Type(1, 1, "Breite");
  EXPECT_EQ(m_position.updates, updates);
}

TEST_F(VarDefGridTest, ChangingAKindReplacesTheEntryAndKeepsTheSharedCells) {
  ThreeRows();
  At<CVarDef::CVarDefVariable>(0)->format = CVarDef::kBold;
  PickKind(1, CVarDef::kFormula);
  auto* f = At<CVarDef::CVarDefFormula>(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->desc, "Breite");
  EXPECT_DOUBLE_EQ(f->val.GetValue(), 2.0);
  EXPECT_EQ(f->format, 0);   // a fresh entry
  // The row takes the Berechnung layout: no variable name.
  EXPECT_FALSE(m_grid.IsCellEnabled(1, 2));
  PickKind(1, CVarDef::kHeader);
  EXPECT_EQ(At<CVarDef::CVarDefHeader>(0)->title, "Breite");
  EXPECT_EQ(m_grid.GetItemText(1, 3), "");   // emptied and off
  EXPECT_FALSE(m_grid.IsCellEnabled(1, 3));
  EXPECT_EQ(m_grid.GetItemFont(1, 1)->lfWeight, FW_BOLD);
}

TEST_F(VarDefGridTest, HeaderTextsFollowTheSelectedRowsKind) {
  ThreeRows();
  EXPECT_TRUE(QorGridClickCell(Grid(), 2, 1));
  EXPECT_EQ(m_grid.GetItemText(0, 3), "Formel");
  EXPECT_EQ(m_grid.GetItemText(0, 2), "-");
  EXPECT_TRUE(QorGridClickCell(Grid(), 3, 1));
  EXPECT_EQ(m_grid.GetItemText(0, 5), "Auswahl");
  EXPECT_EQ(m_grid.GetItemText(0, 3), "Wert");
  EXPECT_TRUE(QorGridClickCell(Grid(), 4, 1));   // the empty row leaves them
  EXPECT_EQ(m_grid.GetItemText(0, 3), "Wert");
}

TEST_F(VarDefGridTest, ContextMenuOffersWhatTheRowAllowsAndItsCommandsWork) {
  ThreeRows();
  std::vector<std::string> first = MenuOf(1, 1);
  EXPECT_TRUE(Offers(first, "Zeile löschen"));
  EXPECT_FALSE(Offers(first, "Zeile nach oben schieben"));
  EXPECT_TRUE(Offers(first, "Zeile nach unten schieben"));
  EXPECT_TRUE(Offers(first, "Fett"));
  EXPECT_FALSE(Offers(first, "Nachkommastellen"));
  EXPECT_TRUE(Offers(MenuOf(1, 3), "Nachkommastellen"));
  EXPECT_FALSE(Offers(MenuOf(2, 0), "Zeile nach oben schieben"));   // not in the kind column
  EXPECT_TRUE(Offers(MenuOf(2, 1), "Zeile nach oben schieben"));
  EXPECT_FALSE(Offers(MenuOf(3, 1), "Zeile nach unten schieben"));  // the last entry
  EXPECT_TRUE(MenuOf(4, 1).empty());                                 // the empty row

  Command(1, 1, "Format\\Fett");
  Command(1, 1, "Format\\Zentriert");
  Command(1, 1, "Schriftgrad\\12");
  Command(1, 3, "Nachkommastellen\\3");
  auto* a = At<CVarDef::CVarDefVariable>(0);
  EXPECT_EQ(a->format, CVarDef::kBold | CVarDef::kCentered);
  EXPECT_EQ(a->textHeight, 12);
  EXPECT_EQ(a->digits, 3);
  EXPECT_TRUE(Offers(MenuOf(1, 1), "Fett [7] (checked)"));
  Command(1, 1, "Format\\Fett");
  EXPECT_EQ(At<CVarDef::CVarDefVariable>(0)->format, CVarDef::kCentered);
  Command(1, 1, "Schriftgrad\\Standard");
  EXPECT_EQ(At<CVarDef::CVarDefVariable>(0)->textHeight, 0);

  // A copy keeps kind, texts and value, not format, digits or size.
  Command(1, 1, "Zeile kopieren");
  ASSERT_EQ(List().GetEntryCount(), 4);
  auto* copy = At<CVarDef::CVarDefVariable>(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->desc, "Breite");
  EXPECT_EQ(copy->digits, 2);
  EXPECT_EQ(copy->format, 0);
  EXPECT_EQ(m_grid.GetRowCount(), 6);

  // Moves: order by kind codes.
  auto kinds = [&] {
    std::string k;
    for (int i = 0; i < List().GetEntryCount(); ++i) k += char('0' + List().GetEntry(i)->type);
    return k;
  };
  EXPECT_EQ(kinds(), "0027");
  Command(3, 1, "Zeile an den Anfang schieben");
  EXPECT_EQ(kinds(), "2007");
  Command(1, 1, "Zeile ans Ende schieben");
  EXPECT_EQ(kinds(), "0072");
  Command(3, 1, "Zeile nach oben schieben");
  EXPECT_EQ(kinds(), "0702");
  Command(2, 1, "Zeile nach unten schieben");
  EXPECT_EQ(kinds(), "0072");
  Command(4, 1, "Zeile löschen");
  EXPECT_EQ(kinds(), "007");
  EXPECT_EQ(m_grid.GetRowCount(), 5);
  // The sum follows the moved rows: 2 + 2 now.
  EXPECT_DOUBLE_EQ(At<CVarDef::CVarDefTableSum>(2)->val, 4.0);
}

TEST_F(VarDefGridTest, CommandsOutOfRangeAndEmptySlotsLeaveTheListAsItWas) {
  ThreeRows();
  for (UINT id : {0u, 57u, 200u}) m_grid.OnMenuCommand(1, 1, id);
  m_grid.OnMenuCommand(9, 1, 1);   // no such row
  auto* a = At<CVarDef::CVarDefVariable>(0);
  EXPECT_EQ(a->digits, 2);
  EXPECT_EQ(a->textHeight, 0);
  EXPECT_EQ(a->format, 0);
  EXPECT_EQ(List().GetEntryCount(), 3);

  // An empty slot loads as a row without kind, stays empty when stored and
  // offers no format.
  List().InsertEntry(1, nullptr);
  m_grid.ExchangeData(FALSE);
  EXPECT_EQ(m_grid.GetComboIndex(2, 0), -1);
  EXPECT_FALSE(Offers(MenuOf(2, 1), "Fett"));
  m_grid.OnMenuCommand(2, 1, 7);
  m_grid.ExchangeData(TRUE);
  ASSERT_EQ(List().GetEntryCount(), 4);
  EXPECT_EQ(List().GetEntry(1), nullptr);
  EXPECT_DOUBLE_EQ(At<CVarDef::CVarDefTableSum>(3)->val, 8.0);
}

TEST_F(VarDefGridTest, PictureComesFromTheChosenFileUnlessItCannotBeRead) {
  QorWriteFile(m_dir.Os("Bilder/haus.emf"), "EMF-1");
  QorWriteFile(m_dir.Os("Bilder/dach.bmp"), "BMP-22");
  PickKind(1, CVarDef::kPicture);
  CQorUIDriver& driver = CQorUIDriver::Instance();
  driver.ScriptFileChoice(m_dir.Win("Bilder\\haus.emf").c_str());
  ASSERT_TRUE(QorGridClickCell(Grid(), 1, 2));
  auto* p = At<CVarDef::CVarDefPicture>(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p->fileBuffer.begin(), p->fileBuffer.end()), "EMF-1");
  EXPECT_EQ(p->fileName, "haus.emf");
  EXPECT_EQ(m_grid.GetItemText(1, 1), "haus.emf");
  ASSERT_EQ(driver.FileDialogs().size(), 1u);
  const QorShownFileDialog& shown = driver.FileDialogs()[0];
  EXPECT_EQ(shown.flags, 12u);
  EXPECT_EQ(shown.defExt, "*.emf");
  EXPECT_EQ(shown.filter, "emf Dateien (*.emf)|*.emf|Bitmap Dateien (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*||");
  EXPECT_EQ(shown.initialDir, QorExeDir().substr(0, QorExeDir().find_last_of('\\')) + "\\Abbildungen");
  // Sizes typed in centimetres.
  Type(1, 3, "12,5");
  EXPECT_DOUBLE_EQ(At<CVarDef::CVarDefPicture>(0)->dWidth, 12.5);
  EXPECT_EQ(m_grid.GetItemText(1, 3), "12.5 cm");

  // A second choice replaces the bytes; a cancelled dialog, a file that
  // cannot be read and one above the limit keep them.
  driver.ScriptFileChoice(m_dir.Win("Bilder\\dach.bmp").c_str());
  QorGridClickCell(Grid(), 1, 2);
  p = At<CVarDef::CVarDefPicture>(0);
  EXPECT_EQ(std::string(p->fileBuffer.begin(), p->fileBuffer.end()), "BMP-22");
  std::filesystem::resize_file(m_dir.Os("Bilder/haus.emf"), CVarDefGrid::kMaxPictureBytes + 1);   // sparse
  driver.ClearRecords();
  for (const char* bad : {"", "Bilder\\fehlt.emf", "Bilder", "Bilder\\haus.emf"}) {
    if (*bad)
      driver.ScriptFileChoice(m_dir.Win(bad).c_str());
    else
      driver.ScriptFileChoice(NULL);
    QorGridClickCell(Grid(), 1, 2);
    p = At<CVarDef::CVarDefPicture>(0);
    EXPECT_EQ(std::string(p->fileBuffer.begin(), p->fileBuffer.end()), "BMP-22") << bad;
    EXPECT_EQ(p->fileName, "dach.bmp") << bad;
  }
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);   // only the size is reported
  EXPECT_NE(driver.MessageBoxes()[0].text.find("haus.emf"), std::string::npos);
}

TEST_F(VarDefGridTest, SketchToolRunsInAFreshFolderAndOnlyItsPictureIsTaken) {
  // The exe folder of this test: bin\ in the test folder.
  std::filesystem::create_directories(m_dir.Os("bin"));
  QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
  // A stale picture in the current folder is never taken, nor removed.
  QorWriteFile(m_dir.Os("xxxx.emf"), "STALE");
  PickKind(1, CVarDef::kSkizze);
  CQorUIDriver& driver = CQorUIDriver::Instance();

  // Without the tool: the starter reports it and the entry stays empty.
  driver.ClearRecords();
  ASSERT_TRUE(QorGridClickCell(Grid(), 1, 2));
  auto* k = At<CVarDef::CVarDefSkizze>(0);
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->fileBuffer.empty());
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].caption, "Error");

  // A tool that fails and leaves nothing.
  std::string tool = m_dir.Os("bin/sketcher");
  QorWriteFile(tool, "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  QorGridClickCell(Grid(), 1, 2);
  EXPECT_TRUE(At<CVarDef::CVarDefSkizze>(0)->fileBuffer.empty());

  // A tool that draws: its picture names the folder it ran in.
  QorWriteFile(tool, "#!/bin/sh\npwd > xxxx.emf\necho x > .rtf\n");
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  QorGridClickCell(Grid(), 1, 2);
  k = At<CVarDef::CVarDefSkizze>(0);
  std::string ranIn(k->fileBuffer.begin(), k->fileBuffer.end());
  ASSERT_FALSE(ranIn.empty());
  ranIn.pop_back();   // the newline
  EXPECT_NE(ranIn, m_dir.OsPath());
  EXPECT_FALSE(std::filesystem::exists(ranIn));   // removed afterwards
  EXPECT_EQ(QorReadFile(m_dir.Os("xxxx.emf")), "STALE");
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os(".rtf")));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(m_dir.OsPath()));
}

TEST_F(VarDefGridTest, AuswahlTakesValuesOverThroughTheImportDialog) {
  // A source position of a catalogued program with one exported value.
  CProgDB::ProgEntry program;
  program.shortProgName = "WAND";
  program.shortModuleName = "M5";
  program.progType = CProgDB::kTypeModule;
  GetProgDB().AddProgram("WAND", "M5", program);
  const int source = QRDOM_CreateDoc("Pos2.qrx");
  const int root = QRDOM_GetRootElement(source);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M5");
  QRDOM_AddChildElement(root, "input");
  WriteVariableValue(QRDOM_AddChildElement(root, "exports"), "N", "N", "N", 12.5, "kN");
  ASSERT_TRUE(QRDOM_SaveDoc(source));
  QRDOM_CloseDoc(source);

  ThreeRows();
  PickKind(4, CVarDef::kImpVal);
  EXPECT_EQ(m_grid.GetButtonText(4, 5), "Auswahl");
  // Cancelled: nothing changes.
  CQorUIDriver::Instance().ScriptDialog([](HWND hwnd) { QorClick(hwnd, IDCANCEL); }, IDD_IMPORT_VAL);
  ASSERT_TRUE(QorGridClickCell(Grid(), 4, 5));
  EXPECT_EQ(List().GetEntryCount(), 4);
  CBaseData* dialogData = nullptr;
  CQorUIDriver::Instance().ScriptDialog(
      [&dialogData](HWND hwnd) {
        auto* shown = dynamic_cast<CDlgImportVal*>(CWnd::FromHandlePermanent(hwnd));
        ASSERT_NE(shown, nullptr);
        dialogData = shown->m_pData;
        CListCtrl& list = shown->m_List;
        int row = -1;
        for (int i = 0; i < list.GetItemCount(); ++i)
          if (list.GetItemText(i, 0) == "Pos2") row = i;
        ASSERT_TRUE(QorPickListViewItem(list.m_hWnd, row));
        HTREEITEM item = NULL;
        FindTreeItemByPath(&item, NULL, "N [kN] =  12.50", &shown->m_Tree, FALSE);
        ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, item, true));
        QorClick(hwnd, IDOK);
      },
      IDD_IMPORT_VAL);
  ASSERT_TRUE(QorGridClickCell(Grid(), 4, 5));
  EXPECT_EQ(dialogData, &m_position);
  // The taken-over value is a row of the grid, summed into nothing above it.
  int found = -1;
  for (int i = 0; i < List().GetEntryCount(); ++i) {
    auto* imported = dynamic_cast<CVarDef::CVarDefImpVal*>(List().GetEntry(i));
    if (imported && imported->impVal.varPath == "Pos2\\N") found = i;
  }
  ASSERT_GE(found, 0);
  EXPECT_EQ(m_grid.GetText(found + 1, 1), "Pos2 - N");
  EXPECT_EQ(m_grid.GetText(found + 1, 2), "Pos2_N");
  EXPECT_DOUBLE_EQ(m_grid.GetDouble(found + 1, 3), 12.5);
  EXPECT_EQ(m_grid.GetRowCount(), List().GetEntryCount() + 2);
  double value = 0;
  EXPECT_TRUE(m_position.m_Parser.Evaluate("Pos2_N", &value));
  EXPECT_DOUBLE_EQ(value, 12.5);
}

}  // namespace
