#include <GridCtrl.h>

#include "qortest.h"
#include "qwindisplay.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A kit grid of the class Grid in a dialog (WS_VISIBLE among `dialogStyle`
// shows it), `rows` x 3 with one fixed row and column.
template <class Grid>
class KitGridTest : public QorTestFolder {
 protected:
  void MakeGrid(DWORD dialogStyle, int rows) {
    static const QOR_DLGITEM items[] = {{100, GRIDCTRL_CLASSNAME, "", 0, 0, 150, 100, WS_TABSTOP, 0}};
    const QOR_DLGTEMPLATE tmpl = {0, "Kit", 0, 0, 200, 120, WS_POPUP | WS_CAPTION | dialogStyle, 0, "MS Sans Serif", 8,
                                  items, 1};
    m_dialog = CreateDialogIndirectParamA(NULL, &tmpl, NULL, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    ASSERT_TRUE(m_grid.SubclassDlgItem(100, CWnd::FromHandle(m_dialog)));
    m_grid.SetRowCount(rows);
    m_grid.SetColumnCount(3);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
  }
  HWND m_dialog = NULL;
  Grid m_grid;
};

// A plain kit grid in a hidden dialog, 4 x 3.
class GridKitTest : public KitGridTest<CGridCtrl> {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeGrid(0, 4));
  }
};

TEST_F(GridKitTest, CountsAreCheckedAndFixedCellsMarked) {
  EXPECT_FALSE(m_grid.SetRowCount(-1));
  EXPECT_EQ(m_grid.GetRowCount(), 4);
  EXPECT_TRUE(m_grid.SetFixedColumnCount(9));
  EXPECT_EQ(m_grid.GetFixedColumnCount(), 3);
  m_grid.SetFixedColumnCount(1);
  EXPECT_TRUE(m_grid.GetItemState(0, 2) & GVIS_FIXEDROW);
  EXPECT_FALSE(m_grid.GetItemState(1, 1) & GVIS_FIXED);
  EXPECT_EQ(m_grid.GetCell(4, 0), nullptr);
  EXPECT_FALSE(m_grid.SetItemText(9, 9, "x"));
}

// The grid paints its background only beside its cells: each cell paints
// its whole rectangle, so a background under them would be painted twice.
TEST_F(GridKitTest, BackgroundIsPaintedBesideTheCellsNotUnderThem) {
  const COLORREF background = RGB(1, 2, 3);
  m_grid.SetGridBkColor(background);
  for (int c = 0; c < 3; ++c) m_grid.SetColumnWidth(c, 30);
  CRect cells(0, 0, 0, 0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      CRect rect;
      ASSERT_TRUE(m_grid.GetCellRect(r, c, &rect));
      cells |= rect;
    }
  CRect client;
  m_grid.GetClientRect(&client);
  ASSERT_LT(cells.right, client.right);
  ASSERT_LT(cells.bottom, client.bottom);
  QorClearDrawing(m_grid.m_hWnd);
  CClientDC dc(&m_grid);
  m_grid.OnDraw(&dc);
  int beside = 0;
  for (const QorDrawRecord& record : QorWindowDrawing(m_grid.m_hWnd)) {
    if (record.color != background) continue;
    int l = 0, t = 0, r = 0, b = 0;   // "ExtTextOut x,y \"\" opaque l,t,r,b"
    const size_t at = record.args.rfind(' ');
    ASSERT_EQ(std::sscanf(record.args.c_str() + at + 1, "%d,%d,%d,%d", &l, &t, &r, &b), 4) << record.Text();
    EXPECT_TRUE(CRect().IntersectRect(CRect(l, t, r, b), cells) == FALSE) << record.Text();
    ++beside;
  }
  EXPECT_GE(beside, 2);   // right of the columns and below the rows
}

// A tab in a cell's text is drawn as blanks, never as a character the
// font has no glyph for.
TEST_F(GridKitTest, ATabInACellIsDrawnAsBlanks) {
  m_grid.SetItemText(1, 1, "Ergebnisgrafik\t, Kopf");
  m_grid.SetColumnWidth(1, 400);
  QorClearDrawing(m_grid.m_hWnd);
  CClientDC dc(&m_grid);
  m_grid.OnDraw(&dc);
  bool drawn = false;
  for (const QorDrawRecord& record : QorWindowDrawing(m_grid.m_hWnd)) {
    if (record.args.find("Ergebnisgrafik") == std::string::npos) continue;
    drawn = true;
    EXPECT_EQ(record.args.find('\t'), std::string::npos) << record.Text();
    EXPECT_NE(record.args.find("Ergebnisgrafik  , Kopf"), std::string::npos) << record.Text();
  }
  EXPECT_TRUE(drawn);
}

TEST_F(GridKitTest, CellTypeTakesOverTextStateAndColours) {
  m_grid.SetItemText(1, 1, "a");
  m_grid.SetItemBkColour(1, 1, RGB(1, 2, 3));
  m_grid.SetItemState(1, 1, GVIS_READONLY);
  ASSERT_TRUE(m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCheck)));
  EXPECT_TRUE(m_grid.GetCell(1, 1)->IsKindOf(RUNTIME_CLASS(CGridCellCheck)));
  EXPECT_EQ(m_grid.GetItemText(1, 1), "a");
  EXPECT_EQ(m_grid.GetItemBkColour(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(m_grid.GetItemState(1, 1) & GVIS_READONLY, static_cast<UINT>(GVIS_READONLY));
}

TEST_F(GridKitTest, NavigationEndsOnGridsWithoutCells) {
  CCellID cell;
  m_grid.SetColumnCount(1);   // only the fixed column is left
  EXPECT_FALSE(m_grid.FindNextEditableCell(cell));
  EXPECT_EQ(cell, CCellID(-1, -1));
  EXPECT_FALSE(m_grid.FindPrevEditableCell(cell, FALSE));
  EXPECT_EQ(cell, CCellID(-1, -1));
  EXPECT_FALSE(m_grid.GetNextEditableCell(CCellID(1, 0), 0, 1, cell));
  m_grid.SetColumnCount(3);
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 3; ++c) m_grid.SetItemState(r, c, GVIS_READONLY);
  // From outside the grid, and with nothing editable: the walk ends.
  EXPECT_FALSE(m_grid.GetNextEditableCell(CCellID(-5, 70), 1, 1, cell, TRUE));
  EXPECT_TRUE(m_grid.GetNextEditableCell(CCellID(1, 1), 1, 0, cell, FALSE));
  EXPECT_EQ(cell, CCellID(2, 1));
}

TEST_F(GridKitTest, CopyAndPasteMoveTabSeparatedText) {
  m_grid.SetItemText(1, 1, "a");
  m_grid.SetItemText(1, 2, "b");
  m_grid.SetSelectedRange(1, 1, 1, 2);
  EXPECT_EQ(m_grid.CopyTextFromGrid(), "a\tb\r\n");
  ASSERT_TRUE(OpenClipboard(NULL));
  HANDLE mem = GetClipboardData(CF_TEXT);
  ASSERT_NE(mem, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(mem)), "a\tb\r\n");
  CloseClipboard();
  m_grid.SetFocusCell(2, 1);
  m_grid.OnEditPaste();
  EXPECT_EQ(m_grid.GetItemText(2, 1), "a");
  EXPECT_EQ(m_grid.GetItemText(2, 2), "b");
  // Selection off: copy and paste change nothing.
  m_grid.EnableSelection(FALSE);
  EXPECT_EQ(m_grid.CopyTextFromGrid(), "");
  m_grid.SetFocusCell(3, 1);
  m_grid.OnEditPaste();
  EXPECT_EQ(m_grid.GetItemText(3, 1), "");
}

TEST_F(GridKitTest, ShownScrollBarNarrowsTheClientArea) {
  CRect before;
  m_grid.GetClientRect(&before);
  m_grid.SetRowCount(40);
  CRect after;
  m_grid.GetClientRect(&after);
  EXPECT_TRUE(m_grid.GetStyle() & WS_VSCROLL);
  EXPECT_EQ(after.Width(), before.Width() - GetSystemMetrics(SM_CXVSCROLL));
  m_grid.EnsureVisible(39, 1);
  EXPECT_GT(GetScrollPos(m_grid.m_hWnd, SB_VERT), 0);
  EXPECT_TRUE(m_grid.IsCellVisible(39, 1));
  EXPECT_FALSE(m_grid.IsCellVisible(1, 1));
  m_grid.SetRowCount(4);
  EXPECT_FALSE(m_grid.GetStyle() & WS_VSCROLL);
}

// A line of the bars' arrows and the wheel is a shown row or column: where
// the first below or right of the fixed ones was hidden (0 high or wide), it
// was a pixel, and a material grid whose first row its kind hides crept
// three pixels a notch.
TEST_F(GridKitTest, ALineIsAShownRowOrColumnWhereTheFirstIsHidden) {
  m_grid.SetRowCount(40);
  m_grid.SetColumnCount(12);
  m_grid.SetRowHeight(1, 0);
  m_grid.SetColumnWidth(1, 0);
  const int row = m_grid.GetRowHeight(2), col = m_grid.GetColumnWidth(2);
  ASSERT_GT(row, 1);
  ASSERT_GT(col, 1);
  ASSERT_TRUE(m_grid.GetStyle() & WS_HSCROLL);
  auto pos = [this](int bar) { return GetScrollPos(m_grid.m_hWnd, bar); };
  m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(pos(SB_VERT), row);
  m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(pos(SB_VERT), 4 * row) << "three lines a notch";
  m_grid.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(pos(SB_VERT), 3 * row);
  m_grid.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(pos(SB_HORZ), col);
}

// A grid whose Tab hook lets the kit move, with a tip text of its own, an
// editor that opens on a single click, and the editable cells (1,1) and
// (2,2) only.
class HookedGrid : public CGridCtrl {
 public:
  BOOL OnTabOut(int, int, BOOL) override { return FALSE; }
  CString GetCellTipText(int row, int col) override {
    return row == 1 && col == 2 ? CString("ein langer Hinweis zu dieser Zelle") : CString();
  }
  std::vector<std::string> keys;
  std::vector<int> picks;
  void OnComboSelected(int, int, int index) override { picks.push_back(index); }
  void OnKeyDone(int row, int col, UINT key) override {
    CString s;
    s.Format("%d,%d %u", row, col, key);
    keys.push_back(s.GetString());
  }
};

// A shown 3 x 3 HookedGrid.
class HookedGridTest : public KitGridTest<HookedGrid> {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeGrid(WS_VISIBLE, 3));
    m_grid.SetSingleClickEdit(TRUE);
    for (int r = 1; r < 3; ++r)
      for (int c = 1; c < 3; ++c) m_grid.SetItemState(r, c, r == c ? 0 : GVIS_READONLY);
  }
};

TEST_F(HookedGridTest, TabMovesOverEditableCellsAndWraps) {
  m_grid.SetFocus();
  m_grid.SetFocusCell(1, 1);
  QorPressKey(m_grid.m_hWnd, VK_TAB);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 2));
  QorPressKey(m_grid.m_hWnd, VK_TAB);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(1, 1));
  QorPressKey(m_grid.m_hWnd, 'Q');   // no key of the table: no OnKeyDone
  EXPECT_EQ(m_grid.keys, (std::vector<std::string>{"2,2 9", "1,1 9"}));
}

TEST_F(HookedGridTest, EnterMovesOnAndOpensTheNextEditorEscStays) {
  ASSERT_TRUE(QorGridTypeText(m_grid.m_hWnd, 1, 1, "x", VK_RETURN));
  EXPECT_EQ(m_grid.GetItemText(1, 1), "x");
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 2));
  EXPECT_EQ(m_grid.GetEditCell(), CCellID(2, 2));
  HWND editor = QorGridEditor(m_grid.m_hWnd);
  ASSERT_NE(editor, nullptr);
  QorControlTypeText(editor, "y");
  QorPressKey(editor, VK_ESCAPE);
  EXPECT_EQ(m_grid.GetItemText(2, 2), "");
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 2));
  EXPECT_FALSE(m_grid.GetEditCell().IsValid());
  EXPECT_EQ(GetFocus(), m_grid.m_hWnd);
}

// A HookedGrid of 3 x 2 input cells, all editable, holding "5".
class SpreadsheetGridTest : public KitGridTest<HookedGrid> {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeGrid(WS_VISIBLE, 4));
    m_grid.SetSingleClickEdit(TRUE);
    for (int r = 1; r < 4; ++r)
      for (int c = 1; c < 3; ++c) m_grid.SetItemText(r, c, "5");
  }
  // Types the characters into the open editor key by key.
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) QorPressKey(QorGridEditor(m_grid.m_hWnd), static_cast<UINT>(*c));
  }
};

// Enter after an edit goes down the column, from a column's end to the top
// of the next column, from the grid's end (the hook lets Tab wrap) to its
// start; Tab goes along the row.
TEST_F(SpreadsheetGridTest, EnterMovesDownTheColumnTabAlongTheRow) {
  const struct {
    int row, col;
    UINT key;
    CCellID next;
  } cases[] = {
      {1, 1, VK_RETURN, CCellID(2, 1)}, {3, 1, VK_RETURN, CCellID(1, 2)}, {3, 2, VK_RETURN, CCellID(1, 1)},
      {1, 1, VK_TAB, CCellID(1, 2)},    {1, 2, VK_TAB, CCellID(2, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
    m_grid.EndEditing();
    ASSERT_TRUE(QorGridTypeText(m_grid.m_hWnd, c.row, c.col, "7", c.key));
    EXPECT_EQ(m_grid.GetItemText(c.row, c.col), "7");
    EXPECT_EQ(m_grid.GetFocusCell(), c.next);
    EXPECT_EQ(m_grid.GetEditCell(), c.next);
  }
}

// Typing after a click into a cell replaces its value, also in the editor
// that Enter opened before the click, wherever in the cell the click lands;
// a second click places the caret, and F2 opens with the caret at the end.
TEST_F(SpreadsheetGridTest, TypingAfterAClickReplacesTheValue) {
  ASSERT_TRUE(QorGridTypeText(m_grid.m_hWnd, 1, 1, "1", VK_RETURN));
  ASSERT_EQ(m_grid.GetEditCell(), CCellID(2, 1));
  HWND editor = QorGridEditor(m_grid.m_hWnd);
  ASSERT_NE(editor, nullptr);
  RECT r{};
  GetClientRect(editor, &r);
  for (int x : {1, static_cast<int>(r.right) - 2}) {
    SCOPED_TRACE(x);
    SetWindowTextA(editor, "5");
    SendMessageA(editor, EM_SETSEL, 1, 1);
    QorMouseClick(editor, x, r.bottom / 2);
    Type("24");
    char text[16] = "";
    GetWindowTextA(editor, text, sizeof text);
    EXPECT_STREQ(text, x == 1 ? "24" : "524");   // the second click placed the caret at the end
  }
  QorPressKey(editor, VK_ESCAPE);
  m_grid.SetFocusCell(3, 2);
  QorPressKey(m_grid.m_hWnd, VK_F2);
  ASSERT_EQ(m_grid.GetEditCell(), CCellID(3, 2));
  Type("0");
  QorPressKey(QorGridEditor(m_grid.m_hWnd), VK_RETURN);
  EXPECT_EQ(m_grid.GetItemText(3, 2), "50");
}

// However long the list, the field has no scroll bar of its own: one would
// lie over its arrow, where a click opens the list.
TEST_F(HookedGridTest, ComboListsDropByTheirOptionCount) {
  struct Case { int options; int lines; };
  for (const Case& c : {Case{2, 4}, Case{30, 15}}) {
    m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCombo));
    CStringArray options;
    for (int i = 0; i < c.options; ++i) {
      CString s;
      s.Format("Option %d", i);
      options.Add(s);
    }
    static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetOptions(options);
    m_grid.SetItemText(1, 1, "Option 1");
    m_grid.SetFocusCell(-1, -1);
    ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
    HWND list = QorGridEditor(m_grid.m_hWnd);
    ASSERT_NE(list, nullptr);
    auto* inPlace = dynamic_cast<CInPlaceList*>(CWnd::FromHandlePermanent(list));
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(inPlace->GetDropDownLines(), c.lines);
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL, 0);
    RECT field{};
    GetWindowRect(list, &field);
    EXPECT_EQ(SendMessageA(list, WM_NCHITTEST, 0, MAKELPARAM(field.right - 4, field.top + 4)), HTCLIENT);
    // The field, drawn with the cell's focus, is as high as its cell: the
    // row below shows whole and takes its clicks.
    CRect cell;
    ASSERT_TRUE(m_grid.GetCellRect(1, 1, &cell));
    QorClearDrawing(list);
    RedrawWindow(list, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    for (const QorDrawRecord& record : QorWindowDrawing(list)) {
      int l = 0, t = 0, r = 0, b = 0;
      if (std::sscanf(record.args.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) == 4 && record.op != "DrawText") {
        EXPECT_LE(b, cell.Height()) << record.op << " " << record.args;
      }
    }
    EXPECT_EQ(SendMessageA(list, WM_NCHITTEST, 0, MAKELPARAM(field.left + 4, field.top + cell.Height() + 1)),
              HTTRANSPARENT);
    EXPECT_LE(inPlace->GetDroppedWidth(), 200);
    // Esc after a change: the cell keeps its text.
    QorControlTypeText(list, "anders");
    QorPressKey(list, VK_ESCAPE);
    EXPECT_EQ(m_grid.GetItemText(1, 1), "Option 1");
  }
}

// A person present while it lives, with no input of their own: the test's
// calls are it.
class QuietDisplay : public CQorDisplay {
 public:
  QuietDisplay() { QorSetDisplay(this); }
  ~QuietDisplay() override { QorSetDisplay(NULL); }
  bool WaitForInput(int) override { return false; }
  void TopLevelChanged(HWND) override {}
  void TopLevelDestroyed(HWND) override {}
};

TEST_F(HookedGridTest, APersonPicksFromAComboCellsListByMouseAndKeys) {
  m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCombo));
  CStringArray options;
  for (const char* o : {"Ziegel", "Kalksandstein", "Porenbeton", "Leichtbeton", "Naturstein"}) options.Add(o);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetOptions(options);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetStyle(CBS_DROPDOWNLIST);
  m_grid.SetItemText(1, 1, "Ziegel");
  QuietDisplay display;
  ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
  HWND combo = QorGridEditor(m_grid.m_hWnd);
  ASSERT_NE(combo, nullptr);
  const int row = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  // The click that opened the editor dropped the list down; a click on its
  // third row picks.
  HWND list = FindWindowA("ComboLBox", NULL);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(GetCapture(), list);
  QorMouseMove(list, 20, 1 + 2 * row + row / 2);
  QorMouseClick(list, 20, 1 + 2 * row + row / 2);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(m_grid.GetItemText(1, 1), "Porenbeton");
  // F4 opens it again; Down and Enter pick the next option and end the edit.
  QorPressKey(combo, VK_F4);
  EXPECT_TRUE(FindWindowA("ComboLBox", NULL));
  QorPressKey(combo, VK_DOWN);
  QorPressKey(combo, VK_RETURN);
  EXPECT_FALSE(FindWindowA("ComboLBox", NULL));
  EXPECT_EQ(m_grid.GetItemText(1, 1), "Leichtbeton");
  EXPECT_FALSE(m_grid.GetEditCell() == CCellID(1, 1));   // Enter ended it (and moved on)
}

// A list closed without a pick of another entry reports no pick: closed
// by Esc, by a press outside it (whose release on the grid is no click that
// opens the list again), on the entry the cell shows; another entry is one.
TEST_F(HookedGridTest, AListClosedWithoutAnotherEntryReportsNoPick) {
  m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCombo));
  CStringArray options;
  for (const char* o : {"NM II", "NM IIa", "NM III"}) options.Add(o);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetOptions(options);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetStyle(CBS_DROPDOWNLIST);
  m_grid.SetItemText(1, 1, "NM III");
  QuietDisplay display;
  ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
  HWND combo = QorGridEditor(m_grid.m_hWnd);
  ASSERT_NE(combo, nullptr);
  const int row = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  auto list = [] { return FindWindowA("ComboLBox", NULL); };
  ASSERT_TRUE(list());
  QorPressKey(combo, VK_ESCAPE);
  EXPECT_FALSE(list());
  ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
  ASSERT_TRUE(list());
  RECT cell{};
  m_grid.GetCellRect(1, 1, &cell);
  POINT onCell{cell.left + 2, cell.top + 2};
  MapWindowPoints(m_grid.m_hWnd, list(), &onCell, 1);
  QorMouseDown(list(), onCell.x, onCell.y);   // outside the list, on the cell
  EXPECT_FALSE(list());
  QorMouseUp(m_grid.m_hWnd, cell.left + 2, cell.top + 2);
  EXPECT_FALSE(list());
  combo = QorGridEditor(m_grid.m_hWnd);
  ASSERT_NE(combo, nullptr);
  QorPressKey(combo, VK_F4);
  ASSERT_TRUE(list());
  QorMouseClick(list(), 20, 1 + 2 * row + row / 2);   // "NM III", shown
  EXPECT_FALSE(list());
  EXPECT_EQ(m_grid.picks, std::vector<int>{});
  QorPressKey(combo, VK_F4);
  QorMouseClick(list(), 20, 1 + row / 2);   // "NM II"
  EXPECT_EQ(m_grid.picks, std::vector<int>{0});
  EXPECT_EQ(m_grid.GetItemText(1, 1), "NM II");
}

// A pick is made when its list closes: the cell shows it and the grid's
// hook has acted on it. Esc afterwards, with the list closed or opened
// again and its highlight moved, ends the edit on the pick, so that the
// cell and what the hook changed agree.
TEST_F(HookedGridTest, EscAfterAPickKeepsThePick) {
  m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCombo));
  CStringArray options;
  for (const char* o : {"Leichtbeton", "Mauerwerk", "Normalbeton"}) options.Add(o);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetOptions(options);
  QuietDisplay display;
  for (UINT style : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
    for (bool reopen : {false, true}) {
      SCOPED_TRACE(testing::Message() << "style " << style << (reopen ? ", list opened again" : ""));
      static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetStyle(style);
      m_grid.SetItemText(1, 1, "Leichtbeton");
      m_grid.picks.clear();
      m_grid.SetFocusCell(-1, -1);
      ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
      HWND combo = QorGridEditor(m_grid.m_hWnd);
      ASSERT_NE(combo, nullptr);
      const int row = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
      HWND list = FindWindowA("ComboLBox", NULL);
      ASSERT_NE(list, nullptr);
      QorMouseMove(list, 20, 1 + row + row / 2);
      QorMouseClick(list, 20, 1 + row + row / 2);   // "Mauerwerk"
      ASSERT_EQ(m_grid.picks, std::vector<int>{1});
      ASSERT_EQ(m_grid.GetItemText(1, 1), "Mauerwerk");
      if (reopen) {
        QorPressKey(combo, VK_F4);
        QorPressKey(combo, VK_DOWN);
      }
      QorPressKey(combo, VK_ESCAPE);   // closes an open list without a pick, and ends the edit
      EXPECT_FALSE(FindWindowA("ComboLBox", NULL));
      EXPECT_FALSE(m_grid.GetEditCell().IsValid());
      EXPECT_EQ(m_grid.GetItemText(1, 1), "Mauerwerk");
      EXPECT_EQ(m_grid.picks, std::vector<int>{1});
    }
  }
}

// Down on the closed list of an editor the mouse opened steps its
// selection without closing a list: the edit that ends on the entry (Enter,
// Tab, the focus leaving) picks it, so the hook acts on what the cell
// shows; Esc puts the cell's entry back and picks nothing.
TEST_F(HookedGridTest, AnEditEndingOnASteppedEntryPicksIt) {
  m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCombo));
  CStringArray options;
  for (const char* o : {"Leichtbeton", "Mauerwerk", "Normalbeton"}) options.Add(o);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetOptions(options);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetStyle(CBS_DROPDOWNLIST);
  QuietDisplay display;
  const struct {
    UINT key;   // 0: the focus goes to the grid
    const char* text;
    std::vector<int> picks;
  } cases[] = {{VK_RETURN, "Mauerwerk", {1}}, {VK_TAB, "Mauerwerk", {1}}, {0, "Mauerwerk", {1}},
               {VK_ESCAPE, "Leichtbeton", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    m_grid.EndEditing();
    m_grid.SetItemText(1, 1, "Leichtbeton");
    m_grid.picks.clear();
    m_grid.SetFocusCell(-1, -1);
    ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
    HWND combo = QorGridEditor(m_grid.m_hWnd);
    ASSERT_NE(combo, nullptr);
    QorPressKey(combo, VK_F4);   // closes the list the click dropped, on the cell's entry
    ASSERT_FALSE(FindWindowA("ComboLBox", NULL));
    QorPressKey(combo, VK_DOWN);
    ASSERT_TRUE(IsWindow(combo));
    EXPECT_EQ(m_grid.picks, std::vector<int>{});
    if (c.key)
      QorPressKey(combo, c.key);
    else
      m_grid.SetFocus();
    EXPECT_EQ(m_grid.GetItemText(1, 1), c.text);
    EXPECT_EQ(m_grid.picks, c.picks);
  }
  // In an editable list a text typed after the step is what the edit ends on:
  // no pick.
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetStyle(CBS_DROPDOWN);
  m_grid.SetItemText(1, 1, "Leichtbeton");
  m_grid.SetFocusCell(-1, -1);
  ASSERT_TRUE(QorGridClickCell(m_grid.m_hWnd, 1, 1));
  HWND combo = QorGridEditor(m_grid.m_hWnd);
  ASSERT_NE(combo, nullptr);
  QorPressKey(combo, VK_F4);
  QorPressKey(combo, VK_DOWN);
  QorControlTypeText(combo, "Ziegel");
  QorPressKey(combo, VK_RETURN);
  EXPECT_EQ(m_grid.GetItemText(1, 1), "Ziegel");
  EXPECT_EQ(m_grid.picks, std::vector<int>{});
}

TEST_F(HookedGridTest, TitleTipShowsTheHookTextWhenWiderThanTheCell) {
  ASSERT_TRUE(QorMouseMove(m_grid.m_hWnd, m_grid.GetColumnWidth(0) + m_grid.GetColumnWidth(1) + 5,
                           m_grid.GetRowHeight(0) + 5));
  CTitleTip* tip = m_grid.GetTitleTipWnd();
  ASSERT_NE(tip->m_hWnd, nullptr);
  EXPECT_TRUE(tip->IsShown());
  EXPECT_EQ(tip->GetTipText(), "ein langer Hinweis zu dieser Zelle");
  m_grid.SetItemText(1, 1, "kurz");
  QorMouseMove(m_grid.m_hWnd, m_grid.GetColumnWidth(0) + 5, m_grid.GetRowHeight(0) + 5);
  EXPECT_FALSE(tip->IsShown());
}

TEST(ClipboardTest, NeedsToBeOpenAndOwnsItsData) {
  QorPlatformResetForTests();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 3);
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), nullptr);   // not open
  ASSERT_TRUE(OpenClipboard(NULL));
  EXPECT_FALSE(OpenClipboard(NULL));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), mem);
  UINT format = RegisterClipboardFormatA("Rich Text Format");
  EXPECT_EQ(RegisterClipboardFormatA("rich text format"), format);
  EXPECT_GE(format, 0xC000u);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(EmptyClipboard());   // frees the block
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GlobalLock(mem), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
