#include <DlgBase.h>
#include <QORGridCtrl.h>

#include "qortest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int IDC_GRID1 = 100, IDC_GRID2 = 101;

// Records the hooks a page would answer.
class RecordingGrid : public CQORGridCtrl {
 public:
  std::vector<std::string> calls;
  void Note(const char* what, int r, int c, int extra = 0) {
    CString s;
    s.Format("%s %d,%d %d", what, r, c, extra);
    calls.push_back(s.GetString());
  }
  void OnCheckChanged(int r, int c) override { Note("check", r, c); }
  void OnComboSelected(int r, int c, int i) override { Note("combo", r, c, i); }
  void OnButtonClicked(int r, int c) override { Note("button", r, c); }
  void OnCellChanged(int r, int c, preDefCellType t) override { Note("changed", r, c, t); }
  void OnMenuCommand(int r, int c, UINT id) override { Note("menu", r, c, static_cast<int>(id)); }
};

// A page with two input grids (3 x 3, one fixed row and column), each with
// a caption, and a button.
class QorGridTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    static const QOR_DLGITEM items[] = {
        {IDC_GRID1, GRIDCTRL_CLASSNAME, "Eins", 0, 0, 160, 60, WS_TABSTOP, 0},
        {IDC_GRID2, GRIDCTRL_CLASSNAME, "Zwei", 0, 70, 160, 60, WS_TABSTOP, 0},
        {IDOK, "Button", "OK", 0, 140, 40, 14, WS_TABSTOP, 0},
    };
    static const QOR_DLGTEMPLATE tmpl = {0, "Seite", 0, 0, 200, 160, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                                         "MS Sans Serif", 8, items, 3};
    m_dialog = CreateDialogIndirectParamA(NULL, &tmpl, NULL, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    ASSERT_TRUE(m_g1.SubclassDlgItem(IDC_GRID1, CWnd::FromHandle(m_dialog)));
    ASSERT_TRUE(m_g2.SubclassDlgItem(IDC_GRID2, CWnd::FromHandle(m_dialog)));
    for (RecordingGrid* g : {&m_g1, &m_g2}) {
      g->InitLayout(3, 3, 1, 1);
      g->AdjustColumnWidths();
    }
  }
  HWND m_dialog = NULL;
  RecordingGrid m_g1, m_g2;
};

TEST_F(QorGridTest, KindsMakeTheirCellClasses) {
  struct Case { int kind; CRuntimeClass* cls; int result; };
  const Case cases[] = {
      {1, RUNTIME_CLASS(CGridCell), 1},         {2, RUNTIME_CLASS(CGridCell), 2},
      {3, RUNTIME_CLASS(CGridCellCheck), 3},    {4, RUNTIME_CLASS(CGridCellCombo), 4},
      {5, RUNTIME_CLASS(CGridCellCombo), 5},    {6, RUNTIME_CLASS(CGridCellButton), 6},
      {7, RUNTIME_CLASS(CGridCell), 7},         {9, RUNTIME_CLASS(CQORGridCellRadio), 9},
      {10, RUNTIME_CLASS(CQORGridCellRich), 10}, {0, RUNTIME_CLASS(CGridCell), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m_g1.SetCellType(1, 1, c.kind), c.result) << c.kind;
    EXPECT_EQ(m_g1.GetCell(1, 1)->GetRuntimeClass(), c.cls) << c.kind;
  }
  m_g1.SetCellType(1, 1, 3);
  EXPECT_EQ(m_g1.SetCellType(1, 1, 8), 3);
  EXPECT_EQ(m_g1.SetCellType(1, 1, 11), 3);
  EXPECT_EQ(m_g1.GetItemBkColour(1, 1), RGB(224, 224, 224));
  EXPECT_EQ(m_g1.SetCellType(7, 7, 2), 0);   // outside: no record
  EXPECT_EQ(m_g1.GetCellInfo(7, 7), nullptr);
  EXPECT_EQ(m_g1.GetCheck(7, 7), FALSE);
  EXPECT_EQ(m_g1.GetComboIndex(7, 7), -1);
}

TEST_F(QorGridTest, DoubleCellShowsTheFactorAndReadsTypedCommas) {
  m_g1.SetCellType(1, 1, 2);
  m_g1.SetCellFormat(1, 1, "%lf", "%.2lf", 100);
  m_g1.SetDouble(1, 1, 0.125);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "12.50");
  EXPECT_DOUBLE_EQ(m_g1.GetDouble(1, 1), 0.125);
  EXPECT_EQ(m_g1.GetText(1, 1), "");   // typed cells have no plain text
  ASSERT_TRUE(QorGridTypeText(m_g1.m_hWnd, 1, 1, "13,2", 0));
  EXPECT_EQ(GetWindowTextLengthA(QorGridEditor(m_g1.m_hWnd)), 4);
  QorPressKey(QorGridEditor(m_g1.m_hWnd), VK_ESCAPE);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "12.50");   // Esc keeps the value, shown in full while edited
  ASSERT_TRUE(QorGridTypeText(m_g1.m_hWnd, 1, 1, "13,2", VK_RETURN));
  EXPECT_EQ(m_g1.GetItemText(1, 1), "13.20");
  EXPECT_DOUBLE_EQ(m_g1.GetDouble(1, 1), 0.132);
  EXPECT_NE(std::find(m_g1.calls.begin(), m_g1.calls.end(), "changed 1,1 2"), m_g1.calls.end());
  m_g1.SetCellType(1, 2, 2);
  m_g1.SetDouble(1, 2, 1.0 / 3);
  EXPECT_EQ(m_g1.GetItemText(1, 2), "0.333333");
  m_g1.SetItemText(1, 2, "abc");
  EXPECT_EQ(m_g1.GetDouble(1, 2), 0.0);
}

// As a person types into a number cell: a click on it, the characters as
// the keyboard sends them (to the grid; the first opens the editor), Enter.
TEST_F(QorGridTest, TypedKeysReachTheNumberCellAndItsPage) {
  m_g1.SetCellType(1, 1, 2);
  m_g1.SetCellFormat(1, 1, "%lf", "%.2lf", 100);
  m_g1.SetDouble(1, 1, 0.125);
  CRect rect;
  m_g1.GetCellRect(1, 1, &rect);
  ASSERT_TRUE(QorMouseClick(m_g1.m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y));
  for (char c : std::string("13,2")) PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
  QorPumpMessages();
  QorPressKey(NULL, VK_RETURN);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "13.20");
  EXPECT_DOUBLE_EQ(m_g1.GetDouble(1, 1), 0.132);
  EXPECT_NE(std::find(m_g1.calls.begin(), m_g1.calls.end(), "changed 1,1 2"), m_g1.calls.end());
}

// An editor opened and ended without typing (Enter, Tab, a click elsewhere)
// changes nothing: no change is reported, the number keeps every digit the
// display rounds away, a formula stays a formula; one typed is a change.
TEST_F(QorGridTest, AnEditEndedOnItsOpeningTextChangesNothing) {
  m_g1.SetCellType(1, 1, CQORGridCtrl::CT_CDOUBLE);
  m_g1.SetCellFormat(1, 1, "%lf", "%.2lf m", 1.0);
  m_g1.SetCDouble(1, 1, CDouble(0.1149));
  m_g1.SetCellType(2, 1, CQORGridCtrl::CT_DOUBLE);
  m_g1.SetCellFormat(2, 1, "%lf", "%.3lf kN", 1.0);
  m_g1.SetDouble(2, 1, 2.5);
  for (UINT key : {VK_RETURN, VK_TAB, VK_ESCAPE}) {
    SCOPED_TRACE(key);
    for (int row : {1, 2}) {
      m_g1.calls.clear();
      ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, row, 1));   // opened, nothing typed
      ASSERT_EQ(m_g1.GetEditCell(), CCellID(row, 1));
      QorPressKey(QorGridEditor(m_g1.m_hWnd), key);
      m_g1.EndEditing();
      EXPECT_EQ(std::count(m_g1.calls.begin(), m_g1.calls.end(), "changed " + std::to_string(row) + ",1 " +
                                                                      std::to_string(row == 1 ? 7 : 2)),
                0);
    }
    EXPECT_EQ(m_g1.GetItemText(1, 1), "0.11 m");
    EXPECT_EQ(m_g1.GetCDouble(1, 1).GetValue(), 0.1149);
    EXPECT_EQ(m_g1.GetItemText(2, 1), "2.500 kN");
  }
  ASSERT_TRUE(QorGridTypeText(m_g1.m_hWnd, 1, 1, "0.2", VK_RETURN));
  EXPECT_EQ(m_g1.GetCDouble(1, 1).GetValue(), 0.2);
  EXPECT_NE(std::find(m_g1.calls.begin(), m_g1.calls.end(), "changed 1,1 7"), m_g1.calls.end());
}

TEST_F(QorGridTest, UnsafeOrWrongFormatsAndFactorsAreNotTaken) {
  m_g1.SetCellType(1, 1, 2);
  const char* refused[] = {"", "%s", "%n", "%*lf", "%lf %lf", "%d", "%Lf", "no number"};
  for (const char* f : refused) {
    m_g1.SetCellFormat(1, 1, "%lf", f, 1.0);
    EXPECT_EQ(m_g1.GetCellInfo(1, 1)->strDisplayFormat, "%lg") << f;
  }
  m_g1.SetCellFormat(1, 1, "%lf", "%-8.3lf kN %%", 0.0);   // a zero factor keeps 1.0
  EXPECT_EQ(m_g1.GetCellInfo(1, 1)->strDisplayFormat, "%-8.3lf kN %%");
  EXPECT_EQ(m_g1.GetCellInfo(1, 1)->dFactor, 1.0);
  m_g1.SetDouble(1, 1, 2);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "2.000    kN %");
  EXPECT_DOUBLE_EQ(m_g1.GetDouble(1, 1), 2.0);
  m_g1.SetCellType(1, 2, 1);
  m_g1.SetCellFormat(1, 2, "%ld", "%lf", 1.0);
  EXPECT_EQ(m_g1.GetCellInfo(1, 2)->strDisplayFormat, "%ld");
  m_g1.SetInt(1, 2, -42);
  EXPECT_EQ(m_g1.GetInt(1, 2), -42);
}

TEST_F(QorGridTest, FormulaCellShowsTheValueUnderlinedAndEditsTheFormula) {
  CQORParser parser;
  parser.AddVariable("a", "A", "m", 3.0);
  m_g1.SetCellType(1, 1, 7);
  CDouble formula(2.0, &parser);
  formula.SetText("2*a");
  m_g1.SetCDouble(1, 1, formula);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "6");
  EXPECT_TRUE(m_g1.GetItemFont(1, 1)->lfUnderline);
  m_g1.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
  EXPECT_EQ(GetWindowTextLengthA(QorGridEditor(m_g1.m_hWnd)), 3);   // "2*a"
  m_g1.EndEditing();
  ASSERT_TRUE(QorGridTypeText(m_g1.m_hWnd, 1, 1, "", VK_RETURN));
  // Confirming an empty text gives the constant 0 and an empty cell.
  EXPECT_EQ(m_g1.GetItemText(1, 1), "");
  EXPECT_EQ(m_g1.GetCDouble(1, 1).GetValue(), 0.0);
  m_g1.SetCellFormat(1, 1, "%lf", "%.3lf m", 1.0);
  m_g1.SetCDouble(1, 1, CDouble(2.5));
  EXPECT_EQ(m_g1.GetItemText(1, 1), "2.500 m");
  EXPECT_FALSE(m_g1.GetItemFont(1, 1)->lfUnderline);
  m_g1.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
  EXPECT_EQ(GetWindowTextLengthA(QorGridEditor(m_g1.m_hWnd)), 3);   // "2.5"
  m_g1.EndEditing();
  EXPECT_EQ(m_g1.GetCDouble(1, 1).GetValue(), 2.5);
}

// A typed text that is no number (no leading number, no known variable)
// would read as 0: the cell shows it as typed, in red, until a number
// replaces it; a formula over a known variable is a number.
TEST_F(QorGridTest, FormulaCellMarksATextThatIsNoNumber) {
  CQORParser parser;
  parser.AddVariable("a", "A", "m", 3.0);
  m_g1.SetCellType(1, 1, 7);
  m_g1.SetCellFormat(1, 1, "%lf", "%.3lf m", 1.0);
  m_g1.SetCDouble(1, 1, CDouble(1.0, &parser));
  const struct {
    const char* typed;
    const char* shown;
    bool noNumber;
  } cases[] = {{"abc", "abc", true}, {"2*a", "6.000 m", false}, {"2*b", "2*b", true},
               {"0,5", "0.500 m", false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(QorGridTypeText(m_g1.m_hWnd, 1, 1, c.typed, VK_RETURN)) << c.typed;
    EXPECT_EQ(m_g1.GetItemText(1, 1), c.shown) << c.typed;
    EXPECT_EQ(m_g1.IsNoNumberCell(1, 1) != FALSE, c.noNumber) << c.typed;
    EXPECT_EQ(m_g1.GetItemFgColour(1, 1) == RGB(255, 0, 0), c.noNumber) << c.typed;
  }
  CDouble stored(0.0, &parser);
  stored.SetText("abc");
  m_g1.SetCDouble(1, 1, stored);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "abc");
  EXPECT_EQ(m_g1.GetItemFgColour(1, 1), RGB(255, 0, 0));
}

TEST_F(QorGridTest, DisabledCellsKeepTheCallersValue) {
  m_g1.SetCellType(1, 1, 2);
  m_g1.EnableCell(1, 1, FALSE);
  double value = 7.5;
  m_g1.SetDoubleEx(1, 1, &value);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "");
  double read = 1.25;
  EXPECT_EQ(m_g1.GetDoubleEx(1, 1, &read), 1.25);
  EXPECT_FALSE(m_g1.IsDoubleChanged(1, 1, 3.0));
  EXPECT_FALSE(m_g1.IsIntChanged(1, 1, 3));
  EXPECT_EQ(m_g1.GetItemBkColour(1, 1), RGB(224, 224, 224));
  m_g1.SetCellType(1, 2, 3);
  m_g1.EnableCell(1, 2, FALSE);
  EXPECT_FALSE(m_g1.IsCellEnabled(1, 2));
  EXPECT_TRUE(m_g1.IsCellReadOnly(1, 2));
  m_g1.GotoCell(1, 2);
  QorPressKey(m_g1.m_hWnd, VK_SPACE);
  EXPECT_FALSE(m_g1.GetCheck(1, 2));
  EXPECT_TRUE(m_g1.calls.empty() || m_g1.calls.back().rfind("check", 0) != 0);
}

// Enabling, disabling or marking read-only a heading cell keeps it a
// heading: its fixed marks choose its default cell.
TEST_F(QorGridTest, HeadingCellsStayHeadingsWhenEnabledOrReadOnly) {
  m_g1.SetCellType(0, 2, 6);
  m_g1.SetCellType(2, 0, 2);
  m_g1.EnableCell(0, 1, FALSE);
  m_g1.EnableCell(2, 0, TRUE);
  m_g1.SetColumnReadOnly(0, TRUE);
  m_g1.SetCellReadOnly(0, 2, TRUE);
  const struct {
    int row, col;
    UINT marks;
  } cells[] = {{0, 1, GVIS_FIXED | GVIS_FIXEDROW}, {0, 2, GVIS_FIXED | GVIS_FIXEDROW},
               {1, 0, GVIS_FIXED | GVIS_FIXEDCOL}, {2, 0, GVIS_FIXED | GVIS_FIXEDCOL}};
  for (const auto& c : cells) {
    EXPECT_EQ(m_g1.GetItemState(c.row, c.col) & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL), c.marks) << c.row << "," << c.col;
    EXPECT_TRUE(m_g1.GetItemState(c.row, c.col) & GVIS_READONLY) << c.row << "," << c.col;
    EXPECT_EQ(m_g1.GetCell(c.row, c.col)->GetDefaultCell(), m_g1.GetDefaultCell(c.row == 0, c.col == 0));
  }
  m_g1.EnableCell(1, 1, FALSE);
  EXPECT_EQ(m_g1.GetItemState(1, 1), static_cast<UINT>(GVIS_READONLY));   // a body cell gets no marks
}

TEST_F(QorGridTest, CheckRadioAndButtonCellsTakeClicksAndSpace) {
  m_g1.SetCellType(1, 1, 3);
  m_g1.SetCellType(1, 2, 9);
  m_g1.SetCellType(2, 1, 6);
  m_g1.SetButtonText(2, 1, "...");
  m_g1.EnableCell(2, 1, FALSE);   // a greyed button still reports clicks
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 1));
  EXPECT_TRUE(m_g1.GetCheck(1, 1));
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 2));
  EXPECT_TRUE(m_g1.GetRadio(1, 2));
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 2, 1));
  QorPressKey(m_g1.m_hWnd, VK_SPACE);
  EXPECT_EQ(m_g1.calls, (std::vector<std::string>{"check 1,1 0", "check 1,2 0", "button 2,1 0", "button 2,1 0"}));
}

// Enter on a check or radio cell (a slab's "vorhanden") or on a push button
// (a ">>" beside a value, greyed or not) moves on as Enter does from the
// grid's other cells: down the column with the next editor open, from the
// grid's last cell on to the next grid as Tab leaves it. Only Space (or a
// click) toggles the box or presses the button.
TEST_F(QorGridTest, EnterOnABoxCellMovesOnAndLeavesTheBox) {
  const struct {
    int kind, row, col;
    RecordingGrid* grid;
    CCellID next;
    bool editor, greyed;
  } cases[] = {
      {3, 1, 1, &m_g1, CCellID(2, 1), true, false},    // check above a number: that number's editor
      {3, 2, 2, &m_g2, CCellID(1, 1), false, false},   // the grid's last cell: on to the next grid
      {9, 1, 1, &m_g1, CCellID(2, 1), true, false},    // a radio cell alike
      {6, 1, 1, &m_g1, CCellID(2, 1), true, false},    // a push button alike, not pressed
      {6, 1, 1, &m_g1, CCellID(2, 1), true, true},     // a greyed push button
      {6, 2, 2, &m_g2, CCellID(1, 1), false, false},   // a push button in the grid's last cell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.row << "," << c.col << (c.greyed ? " greyed" : ""));
    for (RecordingGrid* g : {&m_g1, &m_g2}) {
      g->EndEditing();
      g->InitLayout(1, 1, 1, 1);   // fresh cells
      g->InitLayout(3, 3, 1, 1);
      for (int r = 1; r < 3; ++r)
        for (int col = 1; col < 3; ++col) g->SetCellType(r, col, r == c.row && col == c.col ? c.kind : 2);
      g->calls.clear();
    }
    if (c.kind == 6) m_g1.SetButtonText(c.row, c.col, ">>");
    if (c.greyed) m_g1.EnableCell(c.row, c.col, FALSE);
    m_g1.SetFocus();
    m_g1.SetFocusCell(c.row, c.col);
    QorPressKey(NULL, VK_RETURN);
    EXPECT_EQ(c.grid->GetFocusCell(), c.next);
    EXPECT_EQ(c.grid->GetEditCell(), c.editor ? c.next : CCellID());
    EXPECT_TRUE(GetFocus() == c.grid->m_hWnd || ::IsChild(c.grid->m_hWnd, GetFocus()));
    EXPECT_FALSE(c.kind == 3 ? m_g1.GetCheck(c.row, c.col) : c.kind == 9 && m_g1.GetRadio(c.row, c.col));
    EXPECT_TRUE(m_g1.calls.empty());
  }
}

TEST_F(QorGridTest, ComboCellsFindTheLastEqualOptionAndPickAsAPerson) {
  m_g1.SetCellType(1, 1, 5);
  CStringArray options;
  options.Add("A");
  options.Add("B");
  options.Add("A");
  m_g1.SetComboOptions(1, 1, options);
  m_g1.SetComboText(1, 1, "A");
  EXPECT_EQ(m_g1.GetComboIndex(1, 1), 2);
  m_g1.SetComboText(1, 1, "a");
  EXPECT_EQ(m_g1.GetComboIndex(1, 1), -1);
  EXPECT_EQ(m_g1.SetComboIndex(1, 1, 7), -1);
  EXPECT_EQ(m_g1.GetComboText(1, 1), "a");
  EXPECT_EQ(m_g1.SetComboIndex(1, 1, -1), -1);
  EXPECT_EQ(m_g1.GetComboText(1, 1), "");
  ASSERT_TRUE(QorGridPickComboItem(m_g1.m_hWnd, 1, 1, 1, VK_RETURN));
  EXPECT_EQ(m_g1.GetComboText(1, 1), "B");
  EXPECT_NE(std::find(m_g1.calls.begin(), m_g1.calls.end(), "combo 1,1 1"), m_g1.calls.end());
}

TEST_F(QorGridTest, ColumnsShareTheWidthByWeight) {
  m_g1.MoveWindow(0, 0, 250, 100);
  m_g1.InitLayout(2, 4, 1, 1);
  int weights[] = {5, 20, 20, 80};
  for (int c = 0; c < 4; ++c) m_g1.SetRelColumnWidth(c, weights[c]);
  m_g1.AdjustColumnWidths();
  EXPECT_EQ(std::vector<int>({m_g1.GetColumnWidth(0), m_g1.GetColumnWidth(1), m_g1.GetColumnWidth(2),
                              m_g1.GetColumnWidth(3)}),
            std::vector<int>({10, 40, 40, 160}));
  m_g1.ShowColumn(3, FALSE);
  EXPECT_EQ(m_g1.GetColumnWidth(3), 0);
  EXPECT_EQ(m_g1.GetColumnWidth(0), 28);   // 5, 20, 20 of 250
  EXPECT_EQ(m_g1.GetColumnWidth(2), 250 - 28 - 111);
  for (int c = 0; c < 4; ++c) m_g1.SetRelColumnWidth(c, 0);
  m_g1.ShowColumn(3, TRUE);
  EXPECT_EQ(m_g1.GetColumnWidth(0), 63);   // all weights 0: equal shares
  m_g1.ShowRow(1, FALSE);
  EXPECT_FALSE(m_g1.IsRowVisible(1));
  m_g1.ShowRow(1, TRUE);
  EXPECT_EQ(m_g1.GetRowHeight(1), m_g1.GetRowHeight(0));
}

TEST_F(QorGridTest, GroupCaptionsSpanTheirColumns) {
  RecordingGrid grid;
  ASSERT_TRUE(grid.Create(CRect(0, 50, 300, 200), CWnd::FromHandle(m_dialog), 200, WS_CHILD | WS_VISIBLE));
  grid.SetGroupHeaderFlag(TRUE);
  grid.InitLayout(3, 5, 1, 0);
  const char* captions[] = {"A", "", "", "B", ""};
  for (int c = 0; c < 5; ++c) {
    grid.SetRelColumnWidth(c, 10);
    grid.SetGroupCaption(c, captions[c]);
  }
  grid.SetGroupCaption(9, "ignored");
  grid.AdjustColumnWidths();
  CGridCtrl* header = grid.GetGroupHeader();
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->GetColumnCount(), 2);
  EXPECT_EQ(header->GetItemText(0, 0), "A");
  EXPECT_EQ(header->GetItemText(0, 1), "B");
  EXPECT_EQ(header->GetColumnWidth(0), grid.GetColumnWidth(0) + grid.GetColumnWidth(1) + grid.GetColumnWidth(2));
}

TEST_F(QorGridTest, MarkedRowColoursAndRowCountChanges) {
  m_g1.SetCellType(1, 1, 2);
  m_g1.EnableCell(1, 1, FALSE);
  m_g1.SetCellType(1, 2, 6);
  m_g1.MarkRow(1);
  EXPECT_EQ(m_g1.GetItemBkColour(1, 1), RGB(120, 160, 200));
  EXPECT_EQ(m_g1.GetItemBkColour(1, 2), CLR_DEFAULT);
  m_g1.MarkRow(-1);
  EXPECT_EQ(m_g1.GetItemBkColour(1, 1), RGB(224, 224, 224));
  m_g1.SetCellType(2, 1, 7);
  m_g1.ChangeRowCount(2);
  m_g1.ChangeRowCount(3);
  EXPECT_EQ(m_g1.GetCellType(2, 1), 0);
}

TEST_F(QorGridTest, RecordKeysDoNotCollideBeyond32767Rows) {
  m_g1.InitLayout(32770, 2, 0, 0);
  m_g1.SetCellType(32768, 0, 2);
  EXPECT_EQ(m_g1.GetCellType(32768, 0), 2);
  EXPECT_EQ(m_g1.GetCellType(0, 0), 0);   // 32768 * 65536 would wrap onto (0, 0) in 32 bits
  m_g1.SetCellType(0, 0, 3);
  EXPECT_EQ(m_g1.GetCellType(32768, 0), 2);
}

TEST_F(QorGridTest, KeysMoveOverEditableCells) {
  m_g1.InitLayout(4, 4, 1, 1);
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 4; ++c) m_g1.SetItemState(r, c, GVIS_READONLY);
  m_g1.SetItemState(1, 1, 0);
  m_g1.SetItemState(2, 1, 0);
  struct Case { int r, c; UINT key; int er, ec; };
  const Case cases[] = {
      {1, 1, VK_TAB, 2, 1},    // the next editable cell
      {1, 3, VK_RIGHT, 1, 1},  // the next editable cell is (2,1): only its column is taken
      {1, 1, VK_DOWN, 2, 1},   // the next editable cell below
      {1, 2, VK_DOWN, 2, 2},   // none in the column: the next shown cell
      {3, 2, VK_DOWN, 1, 2},   // wraps to the first non-fixed row
  };
  for (const Case& c : cases) {
    m_g1.SetFocusCell(c.r, c.c);
    m_g1.SetFocus();
    m_g1.SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(m_g1.GetFocusCell(), CCellID(c.er, c.ec)) << c.r << "," << c.c << " key " << c.key;
  }
}

TEST_F(QorGridTest, TabWalksBetweenGridsAndBack) {
  m_g1.SetFocus();
  m_g1.SetFocusCell(2, 2);
  QorSetKeyState(VK_SHIFT, false);
  QorPressKey(m_g1.m_hWnd, VK_TAB);
  EXPECT_EQ(GetFocus(), m_g2.m_hWnd);
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(m_g1.GetFocusCell(), CCellID(-1, -1));
  QorSetKeyState(VK_SHIFT, true);
  QorPressKey(m_g2.m_hWnd, VK_TAB);
  QorSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(GetFocus(), m_g1.m_hWnd);
  EXPECT_EQ(m_g1.GetFocusCell(), CCellID(2, 2));
}

// Tab leaves a grid for the next control with a text, or for the next
// input grid with a cell to edit (grids have no text of their own); it
// passes over a grid whose cells are all read-only.
TEST_F(QorGridTest, TabOutReachesGridsWithoutATextAndEndsWhenNothingTakesIt) {
  SetWindowTextA(m_g2.m_hWnd, "");
  SetDlgItemTextA(m_dialog, IDOK, "");
  m_g1.SetFocus();
  m_g1.SetFocusCell(2, 2);
  EXPECT_TRUE(m_g1.OnTabOut(2, 2, FALSE));
  EXPECT_EQ(GetFocus(), m_g2.m_hWnd);
  m_g2.SetColumnReadOnly(1, TRUE);
  m_g2.SetColumnReadOnly(2, TRUE);
  m_g1.SetFocus();
  m_g1.SetFocusCell(2, 2);
  EXPECT_FALSE(m_g1.OnTabOut(2, 2, FALSE));
  m_g1.ModifyStyle(WS_TABSTOP, 0);   // the grid is no tab stop: still one round only
  EXPECT_FALSE(m_g1.OnTabOut(2, 2, FALSE));
}

TEST_F(QorGridTest, ContextMenuOffersEntriesAndVariables) {
  CQORParser parser;
  parser.AddVariable("b", "Breite", "m", 2.0);
  m_g1.SetCellType(1, 1, 7);
  CDouble value(0.0, &parser);
  value.m_bConst = 0;
  value.m_strFormula = "2*";
  m_g1.SetCDouble(1, 1, value);
  CQorUIDriver::Instance().ScriptMenuCommand(1);
  ASSERT_TRUE(QorGridRightClickCell(m_g1.m_hWnd, 1, 1));
  ASSERT_EQ(CQorUIDriver::Instance().Menus().size(), 1u);
  EXPECT_EQ(CQorUIDriver::Instance().Menus()[0].lines.size(), 1u);   // no "Seperator1" without entries
  EXPECT_EQ(m_g1.GetEditCell(), CCellID(1, 1));   // the editor shows the new formula
  m_g1.EndEditing();
  EXPECT_EQ(m_g1.GetCDouble(1, 1).m_strFormula, "2*b");
  EXPECT_EQ(m_g1.GetItemText(1, 1), "4");

  m_g1.AddMenuItem(1, 0, 1, 2, "Zeile löschen", 7);
  m_g1.AddMenuItem("Überall", 8);
  CQorUIDriver::Instance().ScriptMenuCommand(7);
  ASSERT_TRUE(QorGridRightClickCell(m_g1.m_hWnd, 1, 2));
  EXPECT_EQ(m_g1.calls.back(), "menu 1,2 7");
  CQorUIDriver::Instance().ScriptMenuCancel();
  ASSERT_TRUE(QorGridRightClickCell(m_g1.m_hWnd, 2, 2));
  EXPECT_EQ(CQorUIDriver::Instance().Menus().back().lines.size(), 1u);   // only the whole-grid entry
  EXPECT_EQ(m_g1.GetMarkedRow(), 2);
  EXPECT_EQ(m_g1.calls.back(), "menu 1,2 7");
}

TEST_F(QorGridTest, LinkedGridsClearEachOtherAndForgetDestroyedOnes) {
  CDlgBase::LinkGrids(&m_g1, &m_g2);
  CDlgBase::LinkGrids({&m_g1, &m_g2});
  EXPECT_EQ(m_g1.GetLinkedGrids().size(), 2u);   // linking twice links twice
  m_g2.SetFocusCell(1, 1);
  m_g2.MarkRow(1);
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 2, 2));
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(-1, -1));
  EXPECT_EQ(m_g2.GetMarkedRow(), -1);
  {
    RecordingGrid third;
    third.Create(CRect(0, 0, 10, 10), CWnd::FromHandle(m_dialog), 300);
    CDlgBase::LinkGrids(&m_g1, &third);
    EXPECT_EQ(m_g1.GetLinkedGrids().size(), 3u);
  }
  EXPECT_EQ(m_g1.GetLinkedGrids().size(), 2u);
}

TEST_F(QorGridTest, SetCellFontCutsLongFaceNamesAtACharacterBoundary) {
  std::string face(30, 'x');
  face += "\xC3\xA4y";   // the 31st byte would split the "ä"
  m_g1.SetCellFont(1, 1, face.c_str(), FALSE, FALSE, -1, 700);
  EXPECT_EQ(std::string(m_g1.GetItemFont(1, 1)->lfFaceName), std::string(30, 'x'));
  EXPECT_EQ(m_g1.GetItemFont(1, 1)->lfWeight, 700);
}

TEST_F(QorGridTest, UncoveredCellsGetNoMenuAndCancellingKeepsTheFocusCell) {
  m_g1.AddMenuItem(1, 1, 1, 1, "Nur hier", 3);
  m_g1.SetFocusCell(1, 1);
  ASSERT_TRUE(QorGridRightClickCell(m_g1.m_hWnd, 2, 2));
  EXPECT_TRUE(CQorUIDriver::Instance().Menus().empty());
  EXPECT_EQ(m_g1.GetFocusCell(), CCellID(1, 1));
  EXPECT_EQ(m_g1.GetMarkedRow(), -1);
  CQorUIDriver::Instance().ScriptMenuCancel();
  m_g1.SetFocusCell(2, 2);
  ASSERT_TRUE(QorGridRightClickCell(m_g1.m_hWnd, 1, 1));
  EXPECT_EQ(CQorUIDriver::Instance().Menus().size(), 1u);
  EXPECT_EQ(m_g1.GetFocusCell(), CCellID(2, 2));
  EXPECT_EQ(m_g1.GetMarkedRow(), 1);
  EXPECT_TRUE(m_g1.calls.empty());
}

TEST_F(QorGridTest, RadioCellsToggleOnTheirOwn) {
  m_g1.SetCellType(1, 1, 9);
  m_g1.SetCellType(1, 2, 9);
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 1));
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 2));
  EXPECT_TRUE(m_g1.GetRadio(1, 1));
  EXPECT_TRUE(m_g1.GetRadio(1, 2));
  EXPECT_TRUE(m_g1.SetRadio(1, 1, FALSE));   // the previous state
  m_g1.EnableCell(1, 1, FALSE);
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 1));
  EXPECT_FALSE(m_g1.GetRadio(1, 1));
}

// A smaller layout forgets the kinds of the cells it drops: made again,
// they are plain text cells.
TEST_F(QorGridTest, SmallerLayoutForgetsTheKindsOfDroppedCells) {
  m_g1.SetCellType(2, 2, 2);
  m_g1.SetCellType(1, 1, 3);
  m_g1.InitLayout(2, 2, 1, 1);
  m_g1.InitLayout(3, 3, 1, 1);
  EXPECT_EQ(m_g1.GetCellInfo(2, 2), nullptr);
  EXPECT_EQ(m_g1.GetCellType(2, 2), 0);
  m_g1.SetItemText(2, 2, "frei");
  EXPECT_EQ(m_g1.GetText(2, 2), "frei");
  EXPECT_EQ(m_g1.GetCellType(1, 1), 3);   // a kept cell keeps its kind
}

TEST_F(QorGridTest, KindZeroForgetsFormatsAndFormula) {
  m_g1.SetCellType(1, 1, 7);
  m_g1.SetCellFormat(1, 1, "%lf", "%.1lf", 10);
  m_g1.SetCDouble(1, 1, CDouble("1+1"));
  EXPECT_EQ(m_g1.SetCellType(1, 1, 0), 0);
  EXPECT_EQ(m_g1.GetCellInfo(1, 1), nullptr);
  m_g1.SetCellType(1, 1, 2);
  const CQORGridCtrl::cellInfo* info = m_g1.GetCellInfo(1, 1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->strInputFormat, "%lf");
  EXPECT_EQ(info->strDisplayFormat, "%lg");
  EXPECT_EQ(info->dFactor, 1.0);
  EXPECT_EQ(info->pCDouble, nullptr);
}

TEST_F(QorGridTest, RichTextCellsKeepTheirTextAndOpenNoEditor) {
  m_g1.SetRichText(1, 1, "A\\sub s\\sub0 ");
  EXPECT_EQ(m_g1.GetCellType(1, 1), 10);
  EXPECT_EQ(m_g1.GetRichText(1, 1), "A\\sub s\\sub0 ");
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 1));
  ASSERT_TRUE(QorGridClickCell(m_g1.m_hWnd, 1, 1));
  EXPECT_EQ(m_g1.GetFocusCell(), CCellID(1, 1));   // selected like any cell
  EXPECT_EQ(QorGridEditor(m_g1.m_hWnd), nullptr);
  m_g1.SetRichHeaderText(1, 2, "h");
  EXPECT_EQ(m_g1.GetItemState(1, 2) & (GVIS_FIXED | GVIS_FIXEDROW), static_cast<UINT>(GVIS_FIXED | GVIS_FIXEDROW));
  EXPECT_EQ(m_g1.GetItemFormat(1, 2), 37u);
}

TEST_F(QorGridTest, ExFormsFollowTheEnabledState) {
  m_g1.SetCellType(1, 1, 1);
  m_g1.SetCellType(1, 2, 5);
  CStringArray options;
  options.Add("x");
  options.Add("y");
  m_g1.SetComboOptions(1, 2, options);
  int value = 5;
  m_g1.SetIntEx(1, 1, &value);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "5");
  EXPECT_EQ(m_g1.SetComboIndexEx(1, 2, 1), -1);   // the previous index
  m_g1.EnableCell(1, 1, FALSE);
  m_g1.EnableCell(1, 2, FALSE);
  int read = 9;
  EXPECT_EQ(m_g1.GetIntEx(1, 1, &read), 9);
  EXPECT_EQ(m_g1.GetIntEx(1, 1, &read, FALSE), 5);
  EXPECT_EQ(m_g1.SetComboIndexEx(1, 2, 0), 0);    // did nothing
  EXPECT_EQ(m_g1.GetComboText(1, 2), "y");
  m_g1.SetCellType(2, 1, 7);
  m_g1.EnableCell(2, 1, FALSE);
  m_g1.SetItemText(2, 1, "3");
  CDouble three(3.0);
  EXPECT_EQ(m_g1.SetCDoubleEx(2, 1, &three, TRUE).m_dValue, 0.0);
  EXPECT_EQ(m_g1.GetItemText(2, 1), "");
  EXPECT_EQ(m_g1.GetCDoubleEx(2, 1, CDouble(4.0)).m_dValue, 4.0);
}

TEST_F(QorGridTest, EnableGridGreysHeadingsAndPlainCells) {
  m_g1.SetCellType(1, 1, 2);
  m_g1.EnableGrid(FALSE);
  EXPECT_FALSE(m_g1.IsWindowEnabled());
  EXPECT_EQ(m_g1.GetDefaultCell(TRUE, FALSE)->GetTextClr(), RGB(128, 128, 128));
  EXPECT_FALSE(m_g1.IsCellEnabled(2, 2));   // a plain cell
  EXPECT_TRUE(m_g1.IsCellEnabled(1, 1));    // typed cells keep their state
  m_g1.EnableGridEx(2, TRUE);
  EXPECT_TRUE(m_g1.IsWindowEnabled());
  EXPECT_FALSE(m_g1.IsCellEnabled(2, 1));   // key columns are read-only again
  EXPECT_EQ(m_g1.GetDefaultCell(TRUE, TRUE)->GetTextClr(), RGB(0, 0, 0));
}

TEST_F(QorGridTest, FocusReturnsToTheClickedCellOrByTabToTheFirst) {
  ASSERT_TRUE(QorGridClickCell(m_g2.m_hWnd, 2, 2));
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(2, 2));
  QorPressKey(QorGridEditor(m_g2.m_hWnd), VK_ESCAPE);   // the grid has the focus again
  ::SetFocus(GetDlgItem(m_dialog, IDOK));
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(-1, -1));   // focus left for another control
  ASSERT_TRUE(QorGridClickCell(m_g2.m_hWnd, 2, 1));
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(2, 1));     // a click keeps the clicked cell
  QorPressKey(QorGridEditor(m_g2.m_hWnd), VK_ESCAPE);
  ::SetFocus(GetDlgItem(m_dialog, IDOK));
  ::SetFocus(m_g2.m_hWnd);   // from the control after it: entered backwards
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(2, 2));
  ::SetFocus(m_g1.m_hWnd);
  ::SetFocus(m_g2.m_hWnd);   // from the control before it: the first editable cell
  EXPECT_EQ(m_g2.GetFocusCell(), CCellID(1, 1));
}

TEST_F(QorGridTest, DeleteAndPasteChangeNothingWithoutSelection) {
  m_g1.SetItemText(1, 1, "bleibt");
  m_g1.GotoCell(1, 1);
  QorPressKey(m_g1.m_hWnd, VK_DELETE);
  EXPECT_EQ(m_g1.GetItemText(1, 1), "bleibt");
}

TEST_F(QorGridTest, RightClickInTheEditorOpensTheCellsMenu) {
  m_g1.AddMenuItem("Alle", 4);
  ASSERT_TRUE(QorGridTypeText(m_g1.m_hWnd, 1, 2, "7", 0));
  HWND editor = QorGridEditor(m_g1.m_hWnd);
  ASSERT_NE(editor, nullptr);
  CQorUIDriver::Instance().ScriptMenuCommand(4);
  ASSERT_TRUE(QorMouseClick(editor, 2, 2, true));
  EXPECT_EQ(m_g1.GetItemText(1, 2), "7");   // the edit ended before the command
  EXPECT_EQ(m_g1.calls.back(), "menu 1,2 4");
}

TEST_F(QorGridTest, GridWithAnOpenEditorGoesCleanly) {
  auto* grid = new RecordingGrid;
  ASSERT_TRUE(grid->Create(CRect(0, 0, 200, 80), CWnd::FromHandle(m_dialog), 300, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
  grid->InitLayout(2, 2, 1, 1);
  grid->SetCellType(1, 1, 7);
  CDlgBase::LinkGrids(grid, &m_g1);
  ASSERT_TRUE(QorGridTypeText(grid->m_hWnd, 1, 1, "2*3", 0));
  delete grid;
  EXPECT_TRUE(m_g1.GetLinkedGrids().empty());
  QorPumpMessages();
}

}  // namespace
