// The value take-over dialogs, driven as a person would: the position list,
// the value tree, the three buttons, the grid's row menu and OK; then the
// position's variable definitions.
#include <BaseData.h>
#include <Catalogue.h>
#include <DlgImportVal.h>
#include <DlgSimpleImportVal.h>
#include <ImportValSources.h>
#include <ProgDB.h>
#include <TreePaths.h>
#include <VarDef.h>

#include <qrdom.h>
#include <qwincmnctl.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace importvaldlgs_test {

class TakeOverPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

struct SourceValue {
  const char* folder;   // "" directly under "exports", else a backslash path of folders
  const char* desc;
  const char* varName;
  double val;
  const char* unit;
};

// A position document of the program in the folder (relative to the current
// folder); with exports == false it has no "exports" part.
void WriteSource(const std::string& file, const char* prog, const char* module, const std::vector<SourceValue>& values,
                 bool exports = true) {
  const int doc = QRDOM_CreateDoc(file.c_str());
  const int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", prog);
  QRDOM_SetString(root, "modulename", module);
  QRDOM_AddChildElement(root, "input");
  if (exports) {
    const int element = QRDOM_AddChildElement(root, "exports");
    for (const SourceValue& v : values) {
      // The writer takes the folders from every segment but the last.
      const std::string path = *v.folder ? std::string(v.folder) + "\\" + v.desc : std::string(v.desc);
      WriteVariableValue(element, path.c_str(), v.desc, v.varName, v.val, v.unit);
    }
  }
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
}

// The tree item of a text path, NULL when none.
HTREEITEM Item(CTreeCtrl& tree, const char* path) {
  HTREEITEM item = NULL;
  FindTreeItemByPath(&item, NULL, path, &tree, FALSE);
  return item;
}

bool IsBold(CTreeCtrl& tree, const char* path) {
  HTREEITEM item = Item(tree, path);
  return item && (tree.GetItemState(item, TVIS_BOLD) & TVIS_BOLD);
}

int RowOf(CListCtrl& list, const char* text) {
  for (int i = 0; i < list.GetItemCount(); ++i)
    if (list.GetItemText(i, 0) == text) return i;
  return -1;
}

std::vector<std::string> Rows(CListCtrl& list, int column) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, column).GetString());
  return rows;
}

// The grid's rows below the heading, "path|name|value".
std::vector<std::string> GridRows(CImportValGrid& grid) {
  std::vector<std::string> rows;
  for (int row = 1; row < grid.GetRowCount(); ++row)
    rows.push_back(std::string(grid.GetText(row, 0)) + "|" + grid.GetText(row, 1).GetString() + "|" +
                   grid.GetText(row, 2).GetString());
  return rows;
}

// The variable definitions as "type:text" lines ("1:title", "6:path=name").
std::vector<std::string> Entries(CVarDef& vardef) {
  std::vector<std::string> lines;
  for (int i = 0; i < vardef.GetEntryCount(); ++i) {
    CVarDef::CVarDefEntry* entry = vardef.GetEntry(i);
    if (auto* header = dynamic_cast<CVarDef::CVarDefHeader*>(entry))
      lines.push_back("1:" + std::string(header->title));
    else if (auto* imp = dynamic_cast<CVarDef::CVarDefImpVal*>(entry))
      lines.push_back("6:" + std::string(imp->impVal.varPath) + "=" + imp->impVal.varName.GetString());
    else if (auto* var = dynamic_cast<CVarDef::CVarDefVariable*>(entry))
      lines.push_back("0:" + std::string(var->varName));
    else
      lines.push_back(entry ? std::to_string(entry->type) : "-");
  }
  return lines;
}

void AddImpVal(CVarDef& vardef, const char* path, const char* name, double value = 0) {
  auto* entry = new CVarDef::CVarDefImpVal;
  entry->impVal.varPath = path;
  entry->impVal.varName = name;
  entry->impVal.value = value;
  vardef.AddEntry(entry);
}

void AddVariable(CVarDef& vardef, const char* name) {
  auto* entry = new CVarDef::CVarDefVariable;
  entry->varName = name;
  vardef.AddEntry(entry);
}

void AddHeader(CVarDef& vardef, const char* title) {
  auto* entry = new CVarDef::CVarDefHeader;
  entry->title = title;
  vardef.AddEntry(entry);
}

// The project: four positions of the masonry-wall program, one of the
// variable-list program, one of a program the catalogue does not know, one
// damaged file.
class ImportValDlgs : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    LastImportPosition.Empty();
    LastImportValuePath.Empty();
    AddProgram("WAND", "M5");
    AddProgram(CBaseData::kVariablesProgram, "");
    WriteSource("Pos2.qrx", "WAND", "M5",
                {{"", "N", "N", 12.5, "kN"},
                 {"", "q", "q k", 3, "kN/m"},
                 {"Lager A", "A", "A_v", 7, "kN"},
                 {"Lager A\\Achse 1", "B", "B", -1.25, "kN"}});
    WriteSource("12a.qrx", "WAND", "M5", {{"", "M", "N", 1, "kNm"}});
    WriteSource("Vars.qrx", CBaseData::kVariablesProgram, "", {{"", "h", "h", 2.4, "m"}});
    WriteSource("NoExports.qrx", "WAND", "M5", {}, false);
    WriteSource("NoValues.qrx", "WAND", "M5", {});
    WriteSource("Alien.qrx", "OTHER", "X1", {{"", "z", "z", 1, ""}});
    QorWriteFile(m_dir.Os("Broken.qrx"), "<?xml version=\"1.0\"?>\n<root progname=\"WAND\" modulename=\"M5\"><exp");
  }
  static void AddProgram(const char* prog, const char* module) {
    CProgDB::ProgEntry entry;
    entry.shortProgName = prog;
    entry.shortModuleName = module;
    entry.progType = CProgDB::kTypeModule;
    GetProgDB().AddProgram(prog, module, entry);
  }
  template <class Dialog>
  static INT_PTR Run(Dialog& dlg, UINT templateId, std::function<void(HWND, Dialog&)> inside) {
    Dialog* self = &dlg;
    CQorUIDriver::Instance().ScriptDialog([self, inside](HWND hwnd) { inside(hwnd, *self); }, templateId);
    return dlg.DoModal();
  }

  TakeOverPosition pos;
};

TEST(ImportValNames, VariableNamesFromPositionAndValue) {
  struct Case {
    const char* file;
    const char* varName;
    const char* expected;
  } cases[] = {
      {"12a.qrx", "N", "P_12a_N"},
      {"Wand-1.qrx", "q k", "Wand_1_q_k"},
      {"POS.QRX", "x", "POS_x"},
      {"\\proj\\Pos2.qrx", "v", "Pos2_v"},
      {"Maß.qrx", "σ_d", "Ma____d"},      // one "_" per character, whatever its length
      {"A\xff.qrx", "b", "A__b"},          // an invalid byte is one character
      {"9.qrx", "", "P_9_"},
  };
  for (const Case& c : cases) EXPECT_EQ(importval::MakeVarName(c.file, c.varName), c.expected) << c.file;
}

TEST_F(ImportValDlgs, AddImportValueUpdatesOrAppendsWithAHeaderFirst) {
  CImportData::ImpVal value;
  value.varPath = "Pos2\\N";
  value.varName = "Pos2_N";
  value.value = 12.5;
  struct Case {
    std::function<void(CVarDef&)> before;
    std::vector<std::string> after;
  } cases[] = {
      {[](CVarDef&) {}, {"6:Pos2\\N=Pos2_N"}},
      {[](CVarDef& v) { AddVariable(v, "a"); }, {"0:a", "1:Lastübernahmen", "6:Pos2\\N=Pos2_N"}},
      {[](CVarDef& v) { AddHeader(v, "Werte"); }, {"1:Werte", "6:Pos2\\N=Pos2_N"}},
      {[](CVarDef& v) {
         AddVariable(v, "a");
         AddImpVal(v, "POS2\\n", "old");
       },
       {"0:a", "6:Pos2\\N=Pos2_N"}},   // the same path in another case: updated, nothing added
      {[](CVarDef& v) {
         AddVariable(v, "a");
         AddImpVal(v, "12a\\M", "P_12a_N");
       },
       {"0:a", "6:12a\\M=P_12a_N", "6:Pos2\\N=Pos2_N"}},
  };
  for (Case& c : cases) {
    TakeOverPosition position;
    c.before(position.m_VarDef);
    AddImportValue(&position, value);
    EXPECT_EQ(Entries(position.m_VarDef), c.after);
  }
}

// A person picks the position, opens the folder and double-clicks a value;
// the choice is remembered for the next opening in the same process.
TEST_F(ImportValDlgs, SingleValueChosenFromListAndTree) {
  CDlgSimpleImportVal dlg;
  const INT_PTR result = Run<CDlgSimpleImportVal>(dlg, IDD_SIMPLE_IMPORT_VAL, [](HWND, CDlgSimpleImportVal& self) {
    // Recognised files only, sorted without case; the program column.
    EXPECT_EQ(Rows(self.m_List, 0),
              (std::vector<std::string>{"12a", "Broken", "NoExports", "NoValues", "Pos2", "Vars"}));
    EXPECT_EQ(Rows(self.m_List, 1), (std::vector<std::string>{"QR-WAND/M5", "QR-WAND/M5", "QR-WAND/M5", "QR-WAND/M5",
                                                              "QR-WAND/M5", "QR-BORVIK"}));
    // The program column shows its widest program whole, measured as the
    // list draws it; the two columns keep their width together.
    {
      CClientDC dc(&self.m_List);
      CFont* old = dc.SelectObject(self.m_List.GetFont());
      CRect text(0, 0, 0, 0);
      dc.DrawText("QR-WAND/M5", -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      dc.SelectObject(old);
      EXPECT_GE(self.m_List.GetColumnWidth(1), text.Width() + 4 + 2);   // the cell's margins, left and right
      CRect list;
      self.m_List.GetWindowRect(&list);
      EXPECT_LE(self.m_List.GetColumnWidth(0) + self.m_List.GetColumnWidth(1), list.Width());
    }
    EXPECT_EQ(self.m_List.GetSelectedCount(), 0u);
    EXPECT_EQ(self.m_Tree.GetCount(), 0u);
    ASSERT_TRUE(QorPickListViewItem(self.m_List.m_hWnd, RowOf(self.m_List, "Pos2")));
    // Values first, then the folders, each as the document holds them.
    CTreeCtrl& tree = self.m_Tree;
    std::vector<std::string> top;
    for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) top.push_back(tree.GetItemText(i).GetString());
    EXPECT_EQ(top, (std::vector<std::string>{"N [kN] =  12.50", "q [kN/m] =   3.00", "Lager A"}));
    HTREEITEM leaf = Item(tree, "Lager A\\Achse 1\\B [kN] =  -1.25");
    ASSERT_NE(leaf, nullptr);
    ASSERT_TRUE(QorPickTreeItem(::GetParent(tree.m_hWnd), importval::IDC_VALUE_TREE, leaf, true));
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_Value.varPath, "Pos2\\Lager A\\Achse 1\\B");
  EXPECT_EQ(dlg.m_Value.desc, "B");
  EXPECT_EQ(dlg.m_Value.varName, "Pos2_B");
  EXPECT_DOUBLE_EQ(dlg.m_Value.value, -1.25);
  EXPECT_EQ(dlg.m_Value.unit, "kN");
  EXPECT_EQ(LastImportPosition, "Pos2");
  EXPECT_EQ(LastImportValuePath, "Lager A\\Achse 1\\B [kN] =  -1.25");

  AddVariable(pos.m_VarDef, "a");
  dlg.ApplyTo(&pos);
  EXPECT_EQ(Entries(pos.m_VarDef), (std::vector<std::string>{"0:a", "1:Lastübernahmen", "6:Pos2\\Lager A\\Achse 1\\B=Pos2_B"}));

  // Opened again: the position and the value are selected; OK on a folder
  // leaves the dialog open, OK on a value ends it.
  CDlgSimpleImportVal again;
  EXPECT_EQ(Run<CDlgSimpleImportVal>(again, IDD_SIMPLE_IMPORT_VAL,
                                     [](HWND hwnd, CDlgSimpleImportVal& self) {
                                       EXPECT_EQ(importval::SingleSelectedPosition(self.m_List), "Pos2");
                                       CTreeCtrl& tree = self.m_Tree;
                                       EXPECT_EQ(tree.GetSelectedItem(), Item(tree, "Lager A\\Achse 1\\B [kN] =  -1.25"));
                                       ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "Lager A")));
                                       QorClick(hwnd, IDOK);
                                       EXPECT_TRUE(::IsWindow(hwnd));
                                       ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE,
                                                                   Item(tree, "q [kN/m] =   3.00")));
                                       QorClick(hwnd, IDOK);
                                     }),
            IDOK);
  EXPECT_EQ(again.m_Value.varName, "Pos2_q_k");
}

// The root items of the tree, read as one text, and whether each of them
// stands inside the tree's width.
std::string TreeMessage(CTreeCtrl& tree, bool* inside) {
  std::string text;
  CRect client;
  tree.GetClientRect(&client);
  *inside = true;
  for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
    text += (text.empty() ? "" : " ") + std::string(tree.GetItemText(i).GetString());
    CRect r;
    tree.GetItemRect(i, &r, TRUE);
    if (r.right > client.right) *inside = false;
  }
  return text;
}

// Files that cannot be taken from never end the dialog: it stays open until
// the person cancels. What the tree says of them stands whole inside its
// pane, broken into lines (before, one line ran past the pane's edge).
TEST_F(ImportValDlgs, UnusableSourcesLeaveTheSingleValueDialogOpen) {
  struct Case {
    const char* row;
    const char* message;
  } cases[] = {
      {"NoExports", "Die Datei 'NoExports.qrx' exportiert keine Ergebnisse!"},
      {"NoValues", "Die Datei 'NoValues.qrx' exportiert keine Ergebnisse!"},
      {"Broken", "Die Datei kann nicht gelesen werden: 'Broken.qrx'"},
  };
  for (const Case& c : cases) {
    CDlgSimpleImportVal dlg;
    EXPECT_EQ(Run<CDlgSimpleImportVal>(dlg, IDD_SIMPLE_IMPORT_VAL,
                                       [&c](HWND hwnd, CDlgSimpleImportVal& self) {
                                         ASSERT_TRUE(QorPickListViewItem(self.m_List.m_hWnd, RowOf(self.m_List, c.row)));
                                         bool inside = false;
                                         EXPECT_EQ(TreeMessage(self.m_Tree, &inside), c.message);
                                         EXPECT_TRUE(inside) << c.message;
                                         QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, self.m_Tree.GetRootItem(), true);
                                         const size_t said = CQorUIDriver::Instance().MessageBoxes().size();
                                         QorClick(hwnd, IDOK);
                                         EXPECT_TRUE(::IsWindow(hwnd));
                                         // OK says what it waits for.
                                         ASSERT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), said + 1);
                                         EXPECT_EQ(CQorUIDriver::Instance().MessageBoxes().back().text,
                                                   "Bitte wählen Sie den gewünschten Wert");
                                         QorClick(hwnd, IDCANCEL);
                                       }),
              IDCANCEL)
        << c.row;
  }
  // A folder without positions: the list is empty and the tree says why
  // (before, nothing was said); OK does nothing. Both dialogs alike.
  CreateDirectoryA("leer", NULL);
  SetCurrentDirectoryA("leer");
  CDlgSimpleImportVal empty;
  EXPECT_EQ(Run<CDlgSimpleImportVal>(empty, IDD_SIMPLE_IMPORT_VAL,
                                     [](HWND hwnd, CDlgSimpleImportVal& self) {
                                       EXPECT_EQ(self.m_List.GetItemCount(), 0);
                                       bool inside = false;
                                       EXPECT_EQ(TreeMessage(self.m_Tree, &inside),
                                                 "Im Ordner der Position gibt es keine andere Position.");
                                       EXPECT_TRUE(inside);
                                       QorClick(hwnd, IDOK);
                                       EXPECT_TRUE(::IsWindow(hwnd));
                                       QorClick(hwnd, IDCANCEL);
                                     }),
            IDCANCEL);
  CDlgImportVal several;
  several.m_pData = &pos;
  EXPECT_EQ(Run<CDlgImportVal>(several, IDD_IMPORT_VAL,
                               [](HWND hwnd, CDlgImportVal& self) {
                                 bool inside = false;
                                 EXPECT_EQ(TreeMessage(self.m_Tree, &inside),
                                           "Im Ordner der Position gibt es keine andere Position.");
                                 QorClick(hwnd, IDCANCEL);
                               }),
            IDCANCEL);
}

// A long position name stands whole in the list (the list scrolls where
// it has no room for it) beside the program, whose column takes no more
// than its texts need (before, the program column kept 40 % of the width
// and the position column cut "M2 Aussenwand Wind Ost"); the two columns fill
// the list.
TEST_F(ImportValDlgs, APositionNameIsNotCutWhereTheListHasRoom) {
  WriteSource("M2 Aussenwand Wind Ost.qrx", "WAND", "M5", {{"", "N", "N", 1, "kN"}});
  CDlgSimpleImportVal dlg;
  EXPECT_EQ(Run<CDlgSimpleImportVal>(dlg, IDD_SIMPLE_IMPORT_VAL,
                                     [](HWND hwnd, CDlgSimpleImportVal& self) {
                                       CClientDC dc(&self.m_List);
                                       CFont* old = dc.SelectObject(self.m_List.GetFont());
                                       const int name = dc.GetTextExtent("M2 Aussenwand Wind Ost").cx;
                                       const int program = std::max(dc.GetTextExtent("QR-WAND/M5").cx,
                                                                    dc.GetTextExtent("Programm").cx);
                                       dc.SelectObject(old);
                                       CRect client;
                                       self.m_List.GetClientRect(&client);
                                       const int room = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
                                       const int first = self.m_List.GetColumnWidth(0),
                                                 second = self.m_List.GetColumnWidth(1);
                                       EXPECT_LE(second, program + 16) << "the program column's own need";
                                       EXPECT_GE(first + second, room) << "the columns fill the list";
                                       EXPECT_GE(first, name + 4 + 2) << "the name whole, with the cell's margins";
                                       QorClick(hwnd, IDCANCEL);
                                     }),
            IDCANCEL);
}

// A name wider than the list leaves the program column beyond its right
// edge: the list scrolls sideways to it.
TEST_F(ImportValDlgs, TheProgramColumnIsReachedBesideAVeryLongName) {
  WriteSource("M2 Aussenwand Wind Ost Achse 12 bis 17 Erdgeschoss links und rechts.qrx", "WAND", "M5",
              {{"", "N", "N", 1, "kN"}});
  CDlgSimpleImportVal dlg;
  EXPECT_EQ(Run<CDlgSimpleImportVal>(dlg, IDD_SIMPLE_IMPORT_VAL,
                                     [](HWND hwnd, CDlgSimpleImportVal& self) {
                                       CRect client;
                                       self.m_List.GetClientRect(&client);
                                       const int both = self.m_List.GetColumnWidth(0) + self.m_List.GetColumnWidth(1);
                                       ASSERT_GT(both, client.Width()) << "the name fits: no case";
                                       EXPECT_TRUE(self.m_List.GetStyle() & WS_HSCROLL);
                                       self.m_List.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
                                       self.m_List.GetClientRect(&client);
                                       CRect row;
                                       ASSERT_TRUE(self.m_List.GetItemRect(0, &row, LVIR_BOUNDS));
                                       EXPECT_LE(row.right, client.right) << "the program column is cut";
                                       EXPECT_GE(row.right, client.right - 1);
                                       QorClick(hwnd, IDCANCEL);
                                     }),
            IDCANCEL);
}

// Choosing and removing by item and folder, an edited name, the grid's row
// menu, and OK: a Header and the values after the position's own lines.
TEST_F(ImportValDlgs, ImportDialogChoosesRemovesAndMergesOnOk) {
  AddVariable(pos.m_VarDef, "a");
  CDlgImportVal dlg;
  dlg.m_pData = &pos;
  const INT_PTR result = Run<CDlgImportVal>(dlg, IDD_IMPORT_VAL, [](HWND hwnd, CDlgImportVal& self) {
    CTreeCtrl& tree = self.m_Tree;
    EXPECT_EQ(self.m_Grid.GetRowCount(), 1);   // the heading only
    EXPECT_NE(self.m_btnChoose.GetBitmap(), nullptr);
    ASSERT_TRUE(QorPickListViewItem(self.m_List.m_hWnd, RowOf(self.m_List, "Pos2")));
    ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "N [kN] =  12.50")));
    QorClick(hwnd, IDC_IMPORT_CHOOSE);
    // A folder chooses every value below it, and removes them again.
    ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "Lager A")));
    QorClick(hwnd, IDC_IMPORT_CHOOSE);
    EXPECT_TRUE(IsBold(tree, "Lager A\\A [kN] =   7.00"));
    EXPECT_TRUE(IsBold(tree, "Lager A\\Achse 1\\B [kN] =  -1.25"));
    EXPECT_EQ(GridRows(self.m_Grid), (std::vector<std::string>{"Pos2\\N|Pos2_N|12.50 kN", "Pos2\\Lager A\\A|Pos2_A_v|7.00 kN",
                                                              "Pos2\\Lager A\\Achse 1\\B|Pos2_B|-1.25 kN"}));
    QorClick(hwnd, IDC_IMPORT_REMOVE);
    EXPECT_FALSE(IsBold(tree, "Lager A\\A [kN] =   7.00"));
    EXPECT_EQ(self.m_Grid.GetRowCount(), 2);
    QorClick(hwnd, IDC_IMPORT_CHOOSE);
    ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "q [kN/m] =   3.00"), true));
    EXPECT_TRUE(IsBold(tree, "q [kN/m] =   3.00"));
    // The name of the first row edited, then the second row deleted through
    // the row menu: the edit stays, the tree item loses its bold state.
    ASSERT_TRUE(QorGridTypeText(self.m_Grid.m_hWnd, 1, 1, "N_k", VK_RETURN));
    CQorUIDriver::Instance().ScriptMenuItem("Wert löschen");
    ASSERT_TRUE(QorGridRightClickCell(self.m_Grid.m_hWnd, 2, 0));
    EXPECT_FALSE(IsBold(tree, "Lager A\\A [kN] =   7.00"));
    EXPECT_TRUE(IsBold(tree, "Lager A\\Achse 1\\B [kN] =  -1.25"));
    EXPECT_EQ(GridRows(self.m_Grid), (std::vector<std::string>{"Pos2\\N|N_k|12.50 kN", "Pos2\\Lager A\\Achse 1\\B|Pos2_B|-1.25 kN",
                                                              "Pos2\\q|Pos2_q_k|3.00 kN/m"}));
    // A value of another position.
    ASSERT_TRUE(QorPickListViewItem(self.m_List.m_hWnd, RowOf(self.m_List, "12a")));
    ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "M [kNm] =   1.00"), true));
    QorClick(hwnd, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(Entries(pos.m_VarDef),
            (std::vector<std::string>{"0:a", "1:Lastübernahmen", "6:Pos2\\N=N_k", "6:Pos2\\Lager A\\Achse 1\\B=Pos2_B",
                                      "6:Pos2\\q=Pos2_q_k", "6:12a\\M=P_12a_N"}));
  auto* first = dynamic_cast<CVarDef::CVarDefImpVal*>(pos.m_VarDef.GetEntry(2));
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->impVal.value, 12.5);
  EXPECT_EQ(first->impVal.unit, "kN");
}

// Opening with values taken over before: the last one's position is shown
// with its chosen values bold. A double click forms a chosen value's name
// anew; an entry kept in another letter case is updated in place, one no
// longer chosen goes, and new ones follow the last entry kept.
TEST_F(ImportValDlgs, ImportDialogOpensOnTheLastSourceAndKeepsEntryOrder) {
  AddHeader(pos.m_VarDef, "Werte");
  AddImpVal(pos.m_VarDef, "pos2\\n", "eigen", 10);   // another letter case than the source
  pos.m_VarDef.AddEntry(new CVarDef::CVarDefText);
  AddImpVal(pos.m_VarDef, "12a\\M", "P_12a_N", 1);
  AddImpVal(pos.m_VarDef, "Pos2\\q", "q_alt", 3);
  pos.m_VarDef.AddEntry(new CVarDef::CVarDefText);
  CDlgImportVal dlg;
  dlg.m_pData = &pos;
  const INT_PTR result = Run<CDlgImportVal>(dlg, IDD_IMPORT_VAL, [](HWND hwnd, CDlgImportVal& self) {
    CTreeCtrl& tree = self.m_Tree;
    EXPECT_EQ(importval::SingleSelectedPosition(self.m_List), "Pos2");
    EXPECT_TRUE(IsBold(tree, "N [kN] =  12.50"));
    EXPECT_TRUE(IsBold(tree, "q [kN/m] =   3.00"));
    EXPECT_FALSE(IsBold(tree, "Lager A\\A [kN] =   7.00"));
    EXPECT_EQ(self.m_Grid.GetRowCount(), 4);
    // Double click on a chosen value: still chosen, its name formed anew.
    ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "N [kN] =  12.50"), true));
    EXPECT_TRUE(IsBold(tree, "N [kN] =  12.50"));
    // The value of 12a (now the first row) removed through its row.
    CQorUIDriver::Instance().ScriptMenuCommand(1);
    ASSERT_TRUE(QorGridRightClickCell(self.m_Grid.m_hWnd, 1, 1));
    ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, Item(tree, "Lager A\\A [kN] =   7.00"), true));
    QorClick(hwnd, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(Entries(pos.m_VarDef), (std::vector<std::string>{"1:Werte", "6:Pos2\\N=Pos2_N", "3", "6:Pos2\\q=q_alt",
                                                             "6:Pos2\\Lager A\\A=Pos2_A_v", "3"}));

  // "Alle entfernen": nothing bold, and OK removes every taken-over value.
  CDlgImportVal clear;
  clear.m_pData = &pos;
  EXPECT_EQ(Run<CDlgImportVal>(clear, IDD_IMPORT_VAL,
                               [](HWND hwnd, CDlgImportVal& self) {
                                 QorClick(hwnd, IDC_IMPORT_CLEAR);
                                 EXPECT_EQ(self.m_Grid.GetRowCount(), 1);
                                 EXPECT_FALSE(IsBold(self.m_Tree, "N [kN] =  12.50"));
                                 EXPECT_FALSE(IsBold(self.m_Tree, "Lager A\\A [kN] =   7.00"));
                                 QorClick(hwnd, IDOK);
                               }),
            IDOK);
  EXPECT_EQ(Entries(pos.m_VarDef), (std::vector<std::string>{"1:Werte", "3", "3"}));
}

// The sources are the files beside the position's document, not those of
// the current folder; the position being edited is no source of its own.
TEST_F(ImportValDlgs, SourcesComeFromTheFolderOfThePositionsDocument) {
  CreateDirectoryA("projekt", NULL);
  WriteSource("projekt\\Decke.qrx", "WAND", "M5", {{"", "g", "g", 5, "kN/m2"}});
  WriteSource("projekt\\Wand.qrx", "WAND", "M1", {{"", "h", "h", 3, "m"}});
  pos.m_hDoc = QRDOM_CreateDoc(m_dir.Win("projekt\\WAND.qrx").c_str());
  CDlgSimpleImportVal single;
  single.m_pData = &pos;
  Run<CDlgSimpleImportVal>(single, IDD_SIMPLE_IMPORT_VAL, [](HWND hwnd, CDlgSimpleImportVal& self) {
    EXPECT_EQ(Rows(self.m_List, 0), (std::vector<std::string>{"Decke"}));
    QorClick(hwnd, IDCANCEL);
  });
  CDlgImportVal dlg;
  dlg.m_pData = &pos;
  EXPECT_EQ(Run<CDlgImportVal>(dlg, IDD_IMPORT_VAL,
                               [](HWND hwnd, CDlgImportVal& self) {
                                 EXPECT_EQ(Rows(self.m_List, 0), (std::vector<std::string>{"Decke"}));
                                 ASSERT_TRUE(QorPickListViewItem(self.m_List.m_hWnd, 0));
                                 ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE,
                                                             Item(self.m_Tree, "g [kN/m2] =   5.00"), true));
                                 QorClick(hwnd, IDOK);
                               }),
            IDOK);
  EXPECT_EQ(Entries(pos.m_VarDef), (std::vector<std::string>{"6:Decke\\g=Decke_g"}));
  QRDOM_CloseDoc(pos.m_hDoc);
  pos.m_hDoc = 0;
}

}  // namespace importvaldlgs_test

namespace importvaldlgs_test {

// A "desc" holding a backslash splits the tree path into further levels;
// the value is taken over all the same, and its refresh finds nothing
// under that path. Folders nested deeper than the tree follows are left
// out; every value above them is shown.
TEST_F(ImportValDlgs, SplitDescriptionsAndDeepFoldersOfASource) {
  const int doc = QRDOM_CreateDoc("Split.qrx");
  const int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M5");
  int element = QRDOM_AddChildElement(root, "exports");
  const int split = QRDOM_AddChildElement(element, "value");
  QRDOM_SetString(split, "desc", "x\\y");
  QRDOM_SetString(split, "varName", "v");
  QRDOM_SetDouble(split, "val", 1);
  QRDOM_SetString(split, "unit", "kN");
  for (int level = 0; level < 80; ++level) {
    element = QRDOM_AddChildElement(element, "folder");
    QRDOM_SetString(element, "desc", "f");
    const int value = QRDOM_AddChildElement(element, "value");
    QRDOM_SetString(value, "desc", "d");
  }
  ASSERT_TRUE(QRDOM_SaveDoc(doc));

  CStringArray labels;
  importval::ValueArray values;
  importval::CollectValues(QRDOM_FindFirstChild(root, "exports"), "Split", labels, values);
  QRDOM_CloseDoc(doc);
  ASSERT_EQ(values.GetSize(), 1 + importval::kMaxFolderDepth);
  ASSERT_EQ(labels.GetSize(), values.GetSize());
  EXPECT_EQ(labels[0], "Split\\x\\y [kN] =   1.00");

  CDlgSimpleImportVal dlg;
  EXPECT_EQ(Run<CDlgSimpleImportVal>(dlg, IDD_SIMPLE_IMPORT_VAL,
                                     [](HWND hwnd, CDlgSimpleImportVal& self) {
                                       ASSERT_TRUE(QorPickListViewItem(self.m_List.m_hWnd, RowOf(self.m_List, "Split")));
                                       HTREEITEM leaf = Item(self.m_Tree, "x\\y [kN] =   1.00");
                                       ASSERT_NE(leaf, nullptr);
                                       ASSERT_TRUE(QorPickTreeItem(hwnd, importval::IDC_VALUE_TREE, leaf, true));
                                     }),
            IDOK);
  EXPECT_EQ(dlg.m_Value.varPath, "Split\\x\\y");
  EXPECT_EQ(dlg.m_Value.varName, "Split_v");
  CImportData::ImpVal refreshed = dlg.m_Value;
  EXPECT_EQ(refreshed.Update(), 2);
}

}  // namespace importvaldlgs_test
