// A kit grid under a person's input: clicks, double clicks and keys as the
// display posts them (WM_CHAR one byte at a time, to the window that has the
// focus when the key is pressed).
#include <GridCtrl.h>

#include "qortest.h"
#include "qwindisplay.h"
#include "qwinrender.h"

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

namespace gridinput {

std::vector<std::string> s_notes;   // "<code> <row>,<col>" of the grid's notifications to its dialog

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const NM_GRIDVIEW* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (nm->hdr.code == static_cast<UINT>(GVN_ENDLABELEDIT) || nm->hdr.code == static_cast<UINT>(GVN_BEGINLABELEDIT))
      s_notes.push_back(std::string(nm->hdr.code == static_cast<UINT>(GVN_ENDLABELEDIT) ? "end " : "begin ") +
                        std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn));
  }
  return 0;
}

// A shown grid of 4 x 3 (one fixed row and column) in a dialog, every cell
// editable, (3,2) a check box.
class GridInput : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    s_notes.clear();
    static const QOR_DLGITEM items[] = {{100, GRIDCTRL_CLASSNAME, "", 0, 0, 180, 100, WS_TABSTOP, 0}};
    const QOR_DLGTEMPLATE tmpl = {0, "Grid", 0, 0, 200, 120, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, "MS Sans Serif", 8,
                                  items, 1};
    m_dialog = CreateDialogIndirectParamA(NULL, &tmpl, NULL, DialogProc, 0);
    ASSERT_TRUE(m_grid.SubclassDlgItem(100, CWnd::FromHandle(m_dialog)));
    m_grid.SetRowCount(4);
    m_grid.SetColumnCount(3);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetColumnWidth(1, 90);
    m_grid.SetItemText(0, 1, "Wert");
    m_grid.SetItemText(1, 0, "h");
    m_grid.SetItemText(2, 0, "t");
    m_grid.SetItemText(1, 1, "2,50");
    ASSERT_TRUE(m_grid.SetCellType(3, 2, RUNTIME_CLASS(CGridCellCheck)));
  }
  POINT Centre(int row, int col) {
    CRect rect;
    m_grid.GetCellRect(row, col, &rect);
    return POINT{rect.CenterPoint().x, rect.CenterPoint().y};
  }
  void Click(int row, int col) {
    POINT p = Centre(row, col);
    ASSERT_TRUE(QorMouseClick(m_grid.m_hWnd, p.x, p.y));
  }
  // A person's typing: each byte to whatever window has the focus as the
  // key goes down, all posted before any runs.
  static void Type(const std::string& bytes) {
    for (unsigned char c : bytes) PostMessageA(GetFocus(), WM_CHAR, c, 1);
    QorPumpMessages();
  }
  HWND Editor() { return QorGridEditor(m_grid.m_hWnd); }
  std::string EditorText() {
    char text[64] = "";
    GetWindowTextA(Editor(), text, sizeof text);
    return text;
  }

  HWND m_dialog = NULL;
  CGridCtrl m_grid;
};

TEST_F(GridInput, TypingOpensTheEditorWithTheCharacterAndAClickAwayStores) {
  Click(2, 1);
  EXPECT_EQ(GetFocus(), m_grid.m_hWnd);
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
  EXPECT_FALSE(m_grid.GetEditCell().IsValid());
  // The first byte opens the editor; the rest, posted to the grid before
  // the editor took the focus, reach the editor too ("ä" is two bytes).
  Type("24,\xC3\xA4");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "24,\xC3\xA4");
  QorPressKey(NULL, VK_BACK);
  QorPressKey(NULL, '5');
  // A click elsewhere in the grid ends the edit and keeps the text.
  Click(1, 1);
  EXPECT_EQ(m_grid.GetItemText(2, 1), "24,5");
  EXPECT_EQ(s_notes, (std::vector<std::string>{"begin 2,1", "end 2,1"}));
  EXPECT_EQ(GetFocus(), m_grid.m_hWnd);
}

TEST_F(GridInput, DoubleClickEditsEscapeCancelsArrowsCommitAndMove) {
  POINT p = Centre(1, 1);
  ASSERT_TRUE(QorMouseDoubleClick(m_grid.m_hWnd, p.x, p.y));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(GetFocus(), Editor());
  // The editor is an edit: the keys of item editing work in it.
  QorPressKey(NULL, VK_END);
  QorPressKey(NULL, VK_LEFT, QOR_KEY_SHIFT);
  Type("9");
  EXPECT_EQ(EditorText(), "2,59");
  QorPressKey(NULL, VK_ESCAPE);
  EXPECT_EQ(m_grid.GetItemText(1, 1), "2,50");
  EXPECT_FALSE(m_grid.GetEditCell().IsValid());
  // Opened by typing, the arrows end the edit and move on.
  Type("3");
  QorPressKey(NULL, VK_DOWN);
  EXPECT_EQ(m_grid.GetItemText(1, 1), "3");
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
  // Tab commits too.
  Type("7");
  QorPressKey(NULL, VK_TAB);
  EXPECT_EQ(m_grid.GetItemText(2, 1), "7");
}

TEST_F(GridInput, CheckCellsToggleByClickAndSpace) {
  auto* check = dynamic_cast<CGridCellCheck*>(m_grid.GetCell(3, 2));
  ASSERT_NE(check, nullptr);
  m_grid.RedrawWindow();   // the box has its place once drawn
  CRect box = check->GetCheckPlacement();
  ASSERT_FALSE(box.IsRectEmpty());
  ASSERT_TRUE(QorMouseClick(m_grid.m_hWnd, box.CenterPoint().x, box.CenterPoint().y));
  EXPECT_TRUE(check->GetCheck());
  QorPressKey(NULL, VK_SPACE);
  EXPECT_FALSE(check->GetCheck());
}

// A grid with its editor open by a double click, part of the text
// selected by Shift+Left.
TEST_F(GridInput, PictureOfAnOpenEditor) {
  m_grid.SetItemText(2, 1, "12,75");
  POINT p = Centre(2, 1);
  ASSERT_TRUE(QorMouseDoubleClick(m_grid.m_hWnd, p.x, p.y));
  QorPressKey(NULL, VK_END);
  QorPressKey(NULL, VK_LEFT, QOR_KEY_SHIFT);
  QorPressKey(NULL, VK_LEFT, QOR_KEY_SHIFT);
  ASSERT_NE(Editor(), nullptr);
  DWORD start = 0, end = 0;
  SendMessageA(Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 5u);
  std::string dir = QorTestPictureDir("controls");
  if (!dir.empty()) {
    EXPECT_TRUE(QorPaintWindowToPng(m_dialog, (dir + "grid-editor.png").c_str()));
  }
}

// A person at a display that never sends input: the windows shown to a
// person (the combo's drop-down list) exist while it is set.
class SilentPerson : public CQorDisplay {
 public:
  bool WaitForInput(int) override { return false; }
  void TopLevelChanged(HWND) override {}
  void TopLevelDestroyed(HWND) override {}
};

HWND ShownDropDown() {
  for (HWND top = GetTopWindow(NULL); top; top = GetWindow(top, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(top, name, sizeof name);
    if (std::string(name) == "ComboLBox" && IsWindowVisible(top)) return top;
  }
  return NULL;
}

// With single-click editing (the input grid's way), one click on a combo
// cell opens its editor with the list dropped down for a person; without a
// person the editor opens and nothing drops down.
TEST_F(GridInput, OneClickOnAComboCellDropsItsListDownForAPerson) {
  m_grid.SetSingleClickEdit(TRUE);
  ASSERT_TRUE(m_grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellCombo)));
  CStringArray options;
  for (const char* o : {"MG I", "MG II", "MG IIa", "MG III"}) options.Add(o);
  static_cast<CGridCellCombo*>(m_grid.GetCell(2, 1))->SetOptions(options);
  m_grid.SetItemText(2, 1, "MG II");
  Click(2, 1);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_FALSE(SendMessageA(Editor(), CB_GETDROPPEDSTATE, 0, 0));
  m_grid.EndEditing();

  SilentPerson person;
  QorSetDisplay(&person);
  Click(1, 2);   // elsewhere first: the combo cell is not the focus cell
  Click(2, 1);
  HWND editor = Editor();
  EXPECT_NE(editor, nullptr);
  EXPECT_TRUE(editor && SendMessageA(editor, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_NE(ShownDropDown(), nullptr);
  m_grid.EndEditing();
  QorPumpMessages();
  EXPECT_EQ(ShownDropDown(), nullptr);
  QorSetDisplay(nullptr);
}

// The colour of a pixel of a window (window coordinates) as the renderer
// paints it.
uint32_t PixelOf(HWND window, POINT at) {
  RECT r{};
  GetWindowRect(window, &r);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.right - r.left, r.bottom - r.top);
  cairo_t* cr = cairo_create(s);
  QorPaintWindow(window, cr, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  uint32_t pixel = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                     at.y * cairo_image_surface_get_stride(s))[at.x] & 0xFFFFFF;
  cairo_surface_destroy(s);
  return pixel;
}

// Where the keyboard is shows: the focus cell has a dark frame while the
// grid has the focus, none once the focus went elsewhere.
TEST_F(GridInput, TheFocusCellShowsAFrameWhileTheGridHasTheKeyboard) {
  HWND other = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 170, 60, 20, m_dialog, NULL,
                               NULL, NULL);
  CRect cell;
  m_grid.GetCellRect(2, 1, &cell);
  POINT corner{cell.left + 1, cell.top + cell.Height() / 2};   // the frame's left edge, in the grid
  m_grid.ClientToScreen(&corner);
  RECT dialog{};
  GetWindowRect(m_dialog, &dialog);
  corner.x -= dialog.left;
  corner.y -= dialog.top;
  const uint32_t blank = PixelOf(m_dialog, corner);
  Click(2, 1);
  ASSERT_EQ(GetFocus(), m_grid.m_hWnd);
  ASSERT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
  EXPECT_EQ(PixelOf(m_dialog, corner), 0u) << std::hex << blank;
  SetFocus(other);
  EXPECT_EQ(PixelOf(m_dialog, corner), blank);
}

// The open editor lies inside its cell's grid lines: the lines along the
// cell's bottom and right edges stay drawn in the grid lines' colour
// around it (the editor covered the line below its cell).
TEST_F(GridInput, TheOpenEditorLeavesItsCellsGridLinesShowing) {
  m_grid.SetItemText(2, 1, "12,75");
  POINT p = Centre(2, 1);
  ASSERT_TRUE(QorMouseDoubleClick(m_grid.m_hWnd, p.x, p.y));
  ASSERT_NE(Editor(), nullptr);
  CRect cell;
  m_grid.GetCellRect(2, 1, &cell);
  RECT dialog{};
  GetWindowRect(m_dialog, &dialog);
  // A point of the grid in the dialog's window coordinates.
  auto inDialog = [&](int x, int y) {
    POINT at{x, y};
    m_grid.ClientToScreen(&at);
    return POINT{at.x - dialog.left, at.y - dialog.top};
  };
  const uint32_t line = m_grid.GetGridLineColor() & 0xFFFFFF;
  const uint32_t bgr = ((line & 0xFF) << 16) | (line & 0xFF00) | (line >> 16);   // as the renderer stores it
  for (int x : {cell.left + 2, cell.CenterPoint().x, cell.right - 3})
    EXPECT_EQ(PixelOf(m_dialog, inDialog(x, cell.bottom - 1)), bgr) << "below the cell at " << x;
  for (int y : {cell.top + 2, cell.CenterPoint().y, cell.bottom - 3})
    EXPECT_EQ(PixelOf(m_dialog, inDialog(cell.right - 1, y)), bgr) << "right of the cell at " << y;
}

// A display's way of painting: the whole dialog once, then only what was
// invalidated. After a pick in the in-cell combo (its window reaches below
// the cell, over the cells under it) the picture equals a fresh painting of
// the dialog: no strip of the closed list stays.
TEST_F(GridInput, APickInTheCellComboLeavesNothingOfItsList) {
  m_grid.SetSingleClickEdit(TRUE);
  ASSERT_TRUE(m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCombo)));
  CStringArray options;
  for (const char* o : {"MG I", "MG II", "MG IIa", "MG III"}) options.Add(o);
  static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1))->SetOptions(options);
  m_grid.SetItemText(1, 1, "MG I");
  m_grid.SetItemText(2, 1, "unter der Liste");
  RECT r{};
  GetWindowRect(m_dialog, &r);
  OffsetRect(&r, -r.left, -r.top);
  auto surface = [&] { return cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.right, r.bottom); };
  cairo_surface_t* shown = surface();
  cairo_t* cr = cairo_create(shown);
  QorPaintWindow(m_dialog, cr, nullptr);
  RECT painted{};
  QorPaintUpdates(m_dialog, cr, &painted);
  ASSERT_TRUE(QorGridPickComboItem(m_grid.m_hWnd, 1, 1, 2, 0));
  QorPaintUpdates(m_dialog, cr, &painted);   // the open editor, as the person saw it
  m_grid.EndEditing();
  QorPumpMessages();
  ASSERT_EQ(Editor(), nullptr);
  EXPECT_EQ(m_grid.GetItemText(1, 1), "MG IIa");
  QorPaintUpdates(m_dialog, cr, &painted);
  cairo_destroy(cr);
  cairo_surface_t* fresh = surface();
  cr = cairo_create(fresh);
  QorPaintWindow(m_dialog, cr, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(shown);
  cairo_surface_flush(fresh);
  int differing = 0;
  for (int y = 0; y < r.bottom; ++y)
    differing += std::memcmp(cairo_image_surface_get_data(shown) + y * cairo_image_surface_get_stride(shown),
                             cairo_image_surface_get_data(fresh) + y * cairo_image_surface_get_stride(fresh),
                             static_cast<size_t>(r.right) * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows that still show the closed list";
  cairo_surface_destroy(shown);
  cairo_surface_destroy(fresh);
}

}  // namespace gridinput
