// The grid kit and the input grid driven by operation sequences: the first
// byte picks the grid (even: a kit grid, odd: the input grid), the rest is a
// list of operations, each an operation byte and its arguments (layout,
// cell kinds and classes, formats, values, states, focus and selection,
// clicks, typing, keys, copy and paste, scrolling, painting, resizing).
//
// Expected after every operation: the counts are not negative and the fixed
// counts within them; every cell inside the grid exists, belongs to it,
// knows its place and carries the fixed marks of its place, no cell outside
// exists (cells the input grid makes headers may carry fixed marks too);
// the focus, edit and selection lie inside the grid (or are none);
// the input grid keeps records only of its cells, each of the cell class
// its kind makes.
#include <QORGridCtrl.h>

#include <windows.h>

#include "qorfuzz.h"
#include "qorfuzzbytes.h"

#include <cmath>
#include <cstring>
#include <string>

namespace fuzz_grid {

// Control id shared by the dialog template and SubclassDlgItem, which finds the grid by it.
constexpr int kIdGrid = 100;
// Bounds the operations per input, next to the 4096-byte cap on the whole input.
constexpr size_t kMaxOperations = 256;

using Bytes = QorFuzzBytes;

// The grids with their insides in reach of the checks.
class KitGrid : public CGridCtrl {
 public:
  // Number of row vectors actually held; CheckShape compares it and ColSlots with the reported
  // counts.
  size_t RowSlots() const { return m_cells.size(); }
  size_t ColSlots(size_t row) const { return m_cells[row].size(); }
};

class InputGrid : public CQORGridCtrl {
 public:
  // Calls f with each key and record of the cell-info map, in the map's own iteration order.
  template <class F>
  void ForEachInfo(F f) const {
    for (POSITION pos = m_mapCellInfo.GetStartPosition(); pos;) {
      LONGLONG key = 0;
      cellInfo* info = NULL;
      m_mapCellInfo.GetNextAssoc(pos, key, info);
      f(key, info);
    }
  }
  size_t RowSlots() const { return m_cells.size(); }
  size_t ColSlots(size_t row) const { return m_cells[row].size(); }
};

// The runtime class a cell of each input-grid kind must have. Both combo kinds map to
// CGridCellCombo, and any kind not listed expects a plain CGridCell.
CRuntimeClass* ClassOfKind(int kind) {
  switch (kind) {
    case CQORGridCtrl::CT_CHECK: return RUNTIME_CLASS(CGridCellCheck);
    case CQORGridCtrl::CT_COMBO:
    case CQORGridCtrl::CT_COMBOLIST: return RUNTIME_CLASS(CGridCellCombo);
    case CQORGridCtrl::CT_BUTTON: return RUNTIME_CLASS(CGridCellButton);
    case CQORGridCtrl::CT_RADIO: return RUNTIME_CLASS(CQORGridCellRadio);
    case CQORGridCtrl::CT_RICH: return RUNTIME_CLASS(CQORGridCellRich);
    default: return RUNTIME_CLASS(CGridCell);
  }
}

// Cells of the fixed rows and columns carry the fixed marks; with
// `exactMarks` no other cell does (the input grid marks header cells of its
// own outside them).
template <class Grid>
void CheckShape(Grid& g, bool exactMarks) {
  const int rows = g.GetRowCount(), cols = g.GetColumnCount();
  if (rows < 0 || cols < 0) QOR_FUZZ_FAIL();
  if (g.GetFixedRowCount() < 0 || g.GetFixedRowCount() > rows) QOR_FUZZ_FAIL();
  if (g.GetFixedColumnCount() < 0 || g.GetFixedColumnCount() > cols) QOR_FUZZ_FAIL();
  // Storage must match the counts exactly. For example, 3 reported rows need 3 row vectors, each
  // with as many slots as there are columns.
  if (g.RowSlots() != static_cast<size_t>(rows)) QOR_FUZZ_FAIL();
  const CCellID focus = g.GetFocusCell();
  for (int r = 0; r < rows; ++r) {
    if (g.ColSlots(static_cast<size_t>(r)) != static_cast<size_t>(cols)) QOR_FUZZ_FAIL();
    if (g.GetRowHeight(r) < 0) QOR_FUZZ_FAIL();
    for (int c = 0; c < cols; ++c) {
      CGridCellBase* cell = g.GetCell(r, c);
      if (!cell || cell->GetGrid() != &g) QOR_FUZZ_FAIL();
      // Only CGridCell-derived cells are asked for their stored row and column; other cell bases
      // skip this check.
      CGridCell* plain = dynamic_cast<CGridCell*>(cell);
      if (plain && (plain->GetRow() != r || plain->GetCol() != c)) QOR_FUZZ_FAIL();
      const DWORD state = cell->GetState();
      const bool fixedRow = r < g.GetFixedRowCount(), fixedCol = c < g.GetFixedColumnCount();
      // Required marks: a fixed row needs GVIS_FIXEDROW, a fixed column needs GVIS_FIXEDCOL, and
      // either one also needs GVIS_FIXED.
      if ((fixedRow && !(state & GVIS_FIXEDROW)) || (fixedCol && !(state & GVIS_FIXEDCOL)) ||
          ((fixedRow || fixedCol) && !(state & GVIS_FIXED)))
        QOR_FUZZ_FAIL();
      // With exact marks, each flag must be set exactly when its condition holds, so a mark
      // outside the fixed area also fails.
      if (exactMarks && (((state & GVIS_FIXEDROW) != 0) != fixedRow || ((state & GVIS_FIXEDCOL) != 0) != fixedCol ||
                         ((state & GVIS_FIXED) != 0) != (fixedRow || fixedCol)))
        QOR_FUZZ_FAIL();
      // Only the focus cell may carry the focused flag.
      if ((state & GVIS_FOCUSED) && focus != CCellID(r, c)) QOR_FUZZ_FAIL();
    }
  }
  for (int c = 0; c < cols; ++c)
    if (g.GetColumnWidth(c) < 0) QOR_FUZZ_FAIL();
  // One step past each edge (row count, column count, -1) must yield no cell.
  if (g.GetCell(rows, 0) || g.GetCell(0, cols) || g.GetCell(-1, 0) || g.GetCell(0, -1)) QOR_FUZZ_FAIL();
  // A default CCellID stands for "no focus"; anything else must be a valid cell.
  if (focus != CCellID() && !g.IsValid(focus)) QOR_FUZZ_FAIL();
  const CCellID edit = g.GetEditCell();
  if (edit != CCellID() && !g.IsValid(edit)) QOR_FUZZ_FAIL();
  const CCellRange sel = g.GetSelectedRange();
  // The selection is checked only when it reports itself valid; an empty selection passes.
  if (sel.IsValid() && !g.IsValid(sel)) QOR_FUZZ_FAIL();
}

void CheckRecords(InputGrid& g) {
  g.ForEachInfo([&](LONGLONG key, const CQORGridCtrl::cellInfo* info) {
    // Key and record must agree on the position, using key = row * 65536 + col. For example, row 2
    // and column 3 give 131075.
    if (!info || key != static_cast<LONGLONG>(info->row) * 65536 + info->col) QOR_FUZZ_FAIL();
    CGridCellBase* cell = g.GetCell(info->row, info->col);
    if (!cell) QOR_FUZZ_FAIL();
    // The class must match exactly; a subclass of the expected class fails.
    if (cell->GetRuntimeClass() != ClassOfKind(info->type)) QOR_FUZZ_FAIL();
  });
}

// Picks one of 19 keys by U8 % 19. The last entry, 0, sends a key code the grid has no case for.
UINT Key(Bytes& in) {
  static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP,   VK_DOWN, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE,
                              VK_PRIOR, VK_NEXT, VK_HOME, VK_END,  VK_DELETE, VK_F2,  VK_BACK,   'A',
                              '7',      VK_OEM_COMMA, 0};
  return keys[in.U8() % (sizeof keys / sizeof keys[0])];
}

// If the clipboard cannot be opened, nothing is placed. Once SetClipboardData succeeds the system
// owns the memory, so it is freed only on failure. The copy includes the terminating NUL that
// CF_TEXT needs.
void PutOnClipboard(const std::string& text) {
  if (!OpenClipboard(NULL)) return;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (mem) {
    std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
}

// Operations both grids take. Returns false for an operation byte that is
// not one of them.
bool CommonOperation(CGridCtrl& g, uint8_t op, Bytes& in) {
  // Counts are taken before the operation. The row and column helpers reach below and beyond the
  // grid, so invalid indices reach every setter.
  const int rows = g.GetRowCount(), cols = g.GetColumnCount();
  auto row = [&] { return in.Int(-1, rows + 1); };
  auto col = [&] { return in.Int(-1, cols + 1); };
  HWND wnd = g.m_hWnd;
  switch (op) {
    case 0: { int r = row(), c = col(); g.SetItemText(r, c, in.Text().c_str()); break; }
    case 1: {
      int r = row(), c = col();
      // The fixed marks belong to the grid; the rest of the state is the caller's.
      UINT keep = g.GetItemState(r, c) & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
      UINT state = static_cast<UINT>(in.U8()) & ~static_cast<UINT>(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
      g.SetItemState(r, c, state | keep);
      break;
    }
    // Format bits are the byte shifted by 0 to 11 places. For example, byte 5 shifted by 3 gives
    // 40.
    case 2: { int r = row(), c = col(); g.SetItemFormat(r, c, static_cast<UINT>(in.U8()) << (in.U8() % 12)); break; }
    case 3: { int r = row(); g.SetRowHeight(r, in.Int(-2, 60)); break; }
    case 4: { int c = col(); g.SetColumnWidth(c, in.Int(-2, 200)); break; }
    case 5: { int r = row(), c = col(); g.SetFocusCell(r, c); break; }
    case 6: { int r1 = row(), c1 = col(), r2 = row(), c2 = col(); g.SetSelectedRange(r1, c1, r2, c2, in.U8() & 1); break; }
    case 7: { int r = row(), c = col(); QorGridClickCell(wnd, r, c); break; }
    case 8: { int r = row(), c = col(); QorGridDoubleClickCell(wnd, r, c); break; }
    case 9: {
      int r = row(), c = col();
      if (in.U8() & 1) CQorUIDriver::Instance().ScriptMenuCommand(in.U8());
      QorGridRightClickCell(wnd, r, c);
      break;
    }
    case 10: { int r = row(), c = col(); std::string t = in.Text(); QorGridTypeText(wnd, r, c, t.c_str(), Key(in)); break; }
    case 11: { int r = row(), c = col(); int i = in.Int(-1, 6); QorGridPickComboItem(wnd, r, c, i, Key(in)); break; }
    case 12: {
      HWND editor = QorGridEditor(wnd);
      bool toEditor = in.U8() & 1;
      UINT key = Key(in);
      // The key goes to the in-place editor only when one exists and the byte asks for it;
      // otherwise it goes to the grid window.
      QorPressKey(editor && toEditor ? editor : wnd, key);
      break;
    }
    // Holds Shift or Control down or releases it; the state lasts into later operations such as
    // clicks and keys.
    case 13: { UINT vk = in.U8() & 1 ? VK_SHIFT : VK_CONTROL; QorSetKeyState(vk, in.U8() & 1); break; }
    case 14: PutOnClipboard(in.Text()); g.OnEditPaste(); break;
    case 15: { int r = row(), c = col(); g.PasteTextToGrid(CCellID(r, c), in.Text().c_str()); break; }
    case 16: {
      switch (in.U8() % 3) {
        case 0: g.OnEditCopy(); break;
        case 1: g.OnEditCut(); break;
        default: g.OnEditSelectAll(); break;
      }
      break;
    }
    // Width and height are even values from 0 to 510. Zero sizes are included.
    case 17: { int w = in.Int(0, 255) * 2, h = in.Int(0, 255) * 2; g.MoveWindow(0, 0, w, h); break; }
    case 18: {
      // Only the x coordinates are doubled, so drags reach twice as far across as down.
      int x = in.Int(0, 255) * 2, y = in.Int(0, 255), x2 = in.Int(0, 255) * 2, y2 = in.Int(0, 255);
      bool right = in.U8() & 1;
      QorMouseDown(wnd, x, y, right);
      QorMouseMove(wnd, x2, y2);
      QorMouseUp(wnd, x2, y2, right);
      break;
    }
    case 19: {
      UINT msg = in.U8() & 1 ? WM_VSCROLL : WM_HSCROLL;
      // The scroll code (0 to 8) goes in the low word and the thumb position (0 to 1020) in the
      // high word of wParam.
      int code = in.Int(0, 8), pos = in.U8() * 4;
      WPARAM w = MAKEWPARAM(code, pos);
      g.SendMessage(msg, w, 0);
      break;
    }
    case 20: g.Invalidate(); g.UpdateWindow(); break;
    case 21: { int r = row(), c = col(); g.EnsureVisible(r, c); break; }
    case 22: g.ExpandLastColumn(); break;
    case 23: g.EndEditing(); break;
    case 24: {
      switch (in.U8() % 6) {
        case 0: g.EnableSelection(in.U8() & 1); break;
        case 1: g.SetEditable(in.U8() & 1); break;
        case 2: g.SetSingleClickEdit(in.U8() & 1); break;
        case 3: g.SetHandleTabKey(in.U8() & 1); break;
        case 4: g.SetRowResize(in.U8() & 1); g.SetColumnResize(in.U8() & 1); break;
        default: g.SetTrackFocusCell(in.U8() & 1); break;
      }
      break;
    }
    case 25: {
      CCellID cell(row(), col());
      switch (in.U8() % 3) {
        case 0: g.FindNextEditableCell(cell, in.U8() & 1); break;
        case 1: g.FindPrevEditableCell(cell, in.U8() & 1); break;
        default: {
          CCellID out;
          int dr = in.Int(-1, 1), dc = in.Int(-1, 1);
          g.GetNextEditableCell(cell, dr, dc, out, in.U8() & 1);
          break;
        }
      }
      break;
    }
    // Returning false lets the caller handle its own operation bytes.
    default: return false;
  }
  return true;
}

void KitOperation(KitGrid& g, uint8_t op, Bytes& in) {
  // op % 32 gives 0 to 31: 0 to 25 are common, and 26 to 31 are kit-only, with 31 falling to the
  // default branch.
  if (CommonOperation(g, op % 32, in)) return;
  const int rows = g.GetRowCount(), cols = g.GetColumnCount();
  switch (op % 32) {
    case 26: g.SetRowCount(in.Int(-1, 30)); break;
    case 27: g.SetColumnCount(in.Int(-1, 12)); break;
    case 28: g.SetFixedRowCount(in.Int(-1, 4)); break;
    case 29: g.SetFixedColumnCount(in.Int(-1, 4)); break;
    case 30: {
      // CObject is no cell class; it makes SetCellType face a class it has to refuse.
      static CRuntimeClass* const classes[] = {RUNTIME_CLASS(CGridCell), RUNTIME_CLASS(CGridCellCheck),
                                               RUNTIME_CLASS(CGridCellCombo), RUNTIME_CLASS(CGridCellButton),
                                               RUNTIME_CLASS(CQORGridCellRadio), RUNTIME_CLASS(CObject)};
      int r = in.Int(-1, rows), c = in.Int(-1, cols);
      CRuntimeClass* cls = classes[in.U8() % 6];
      g.SetCellType(r, c, cls);
      // The cell is checked for being a combo before options are set, since the type change may
      // not have taken effect.
      if (CGridCellCombo* combo = dynamic_cast<CGridCellCombo*>(g.GetCell(r, c))) {
        CStringArray options;
        for (int n = in.U8() % 5; n > 0; --n) options.Add(in.Text().c_str());
        combo->SetOptions(options);
        combo->SetStyle(in.U8() & 1 ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
      }
      break;
    }
    // Reached only by op 31; it acts only when the cell there is a check cell.
    default: {
      int r = in.Int(-1, rows), c = in.Int(-1, cols);
      if (CGridCellCheck* check = dynamic_cast<CGridCellCheck*>(g.GetCell(r, c))) {
        check->SetCheck(in.U8() & 1);
        check->SetDisabled(in.U8() & 1);
      }
      break;
    }
  }
}

// Values 0 to 14 of U8 % 16 pick a fixed format, including an empty one. Value 15 takes the text
// from the input, kept in own, which must outlive the returned pointer.
const char* Format(Bytes& in, std::string& own) {
  static const char* const formats[] = {"%lf", "%.2lf", "%lg", "%d", "%ld", "%-8.3lf kN %%", "%s", "%n",
                                        "%5.1f", "%i", "%x", "%*lf", "", "%lld", "%hhd"};
  unsigned i = in.U8() % 16;
  if (i < 15) return formats[i];
  own = in.Text();
  return own.c_str();
}

void InputOperation(InputGrid& g, uint8_t op, Bytes& in) {
  // op % 64: values 26 to 63 are input-grid-only, and 63 goes to the default branch.
  if (CommonOperation(g, op % 64, in)) return;
  const int rows = g.GetRowCount(), cols = g.GetColumnCount();
  // A row and column are read for every own operation, even ones that use neither, so each
  // operation consumes the same leading bytes.
  const int r = in.Int(-1, rows), c = in.Int(-1, cols);
  switch (op % 64) {
    case 26: {
      int layoutRows = in.Int(-1, 30), layoutCols = in.Int(-1, 12), fixedRows = in.Int(-1, 4), fixedCols = in.Int(-1, 4);
      g.InitLayout(layoutRows, layoutCols, fixedRows, fixedCols);
      break;
    }
    case 27: g.ChangeRowCount(in.Int(-1, 30)); break;
    case 28: if (in.U8() & 1) g.AddRow(); else g.RemoveLastRow(); break;
    case 29: g.SetCellType(r, c, in.Int(-1, 11)); break;
    case 30: {
      std::string a, b;
      const char* input = Format(in, a);
      const char* display = Format(in, b);
      // Seven factors, including zero, a negative one, a huge one and NaN.
      static const double factors[] = {1, 100, 0, -1, 1e-3, 1e300, NAN};
      g.SetCellFormat(r, c, input, display, factors[in.U8() % 7]);
      break;
    }
    case 31: { int kind = in.Int(-1, 11); g.SetCellTypeFormat(r, c, kind, in.Text().c_str()); break; }
    case 32: g.SetDouble(r, c, in.Double()); break;
    case 33: {
      // high ranges from -128 to 127, so the value spans from -128 * 16777216 = -2147483648 up to
      // 127 * 16777216 + 255 = 2130706687, both within int.
      int high = in.U8() - 128, low = in.U8();
      g.SetInt(r, c, high * 16777216 + low);
      break;
    }
    case 34: g.SetText(r, c, in.Text().c_str()); break;
    case 35: g.SetCDouble(r, c, CDouble(in.Text().c_str())); break;
    case 36: g.SetCheck(r, c, in.U8() & 1); break;
    case 37: g.SetRadio(r, c, in.U8() & 1); break;
    case 38: {
      CStringArray options;
      for (int n = in.U8() % 5; n > 0; --n) options.Add(in.Text().c_str());
      g.SetComboOptions(r, c, options);
      break;
    }
    case 39: g.SetComboIndex(r, c, in.Int(-2, 6)); break;
    case 40: g.SetComboText(r, c, in.Text().c_str()); break;
    case 41: g.SetButtonText(r, c, in.Text().c_str()); break;
    case 42: g.SetRichText(r, c, in.Text().c_str()); break;
    case 43: g.SetRichHeaderText(r, c, in.Text().c_str()); break;
    case 44: {
      // Every getter once: they end an edit and read the cell as its kind.
      int i = 0, check = 0;
      double d = 0;
      CString s;
      CDouble cd;
      // Comma expressions simply call each getter in turn on the same cell.
      g.GetText(r, c), g.GetInt(r, c), g.GetDouble(r, c), g.GetCDouble(r, c), g.GetCheck(r, c);
      g.GetRadio(r, c), g.GetComboText(r, c), g.GetComboIndex(r, c), g.GetButtonText(r, c), g.GetRichText(r, c);
      g.GetIntEx(r, c, &i), g.GetDoubleEx(r, c, &d), g.GetCheckEx(r, c, &check), g.GetTextEx(r, c, &s);
      g.GetCDoubleEx(r, c, &cd), g.GetComboIndexEx(r, c, &i), g.GetCellTipText(r, c);
      g.IsDoubleChanged(r, c, d), g.IsTextChanged(r, c, s), g.IsCDoubleChanged(r, c, cd);
      break;
    }
    case 45: {
      // Ranges from -128 to 127.
      int i = static_cast<int>(in.U8()) - 128;
      double d = in.Double();
      CString s = in.Text().c_str();
      CDouble cd(in.Text().c_str());
      switch (in.U8() % 5) {
        case 0: g.SetIntEx(r, c, &i, in.U8() & 1); break;
        case 1: g.SetDoubleEx(r, c, &d, in.U8() & 1); break;
        case 2: g.SetTextEx(r, c, &s, in.U8() & 1); break;
        case 3: g.SetCDoubleEx(r, c, &cd, static_cast<BOOL>(in.U8() & 1)); break;
        default: { int index = in.Int(-2, 6); g.SetComboIndexEx(r, c, index, in.U8() & 1); break; }
      }
      break;
    }
    case 46: g.EnableCell(r, c, in.U8() & 1); break;
    case 47: { BOOL enable = in.U8() & 1; g.EnableCellEx(r, c, enable, in.U8() & 1); break; }
    case 48: if (in.U8() & 1) g.EnableRow(r, in.U8() & 1); else g.EnableColumn(c, in.U8() & 1); break;
    case 49: {
      if (in.U8() & 1) {
        g.EnableGrid(in.U8() & 1);
      } else {
        int keyColumns = in.Int(-1, 4);
        g.EnableGridEx(keyColumns, in.U8() & 1);
      }
      break;
    }
    case 50: if (in.U8() & 1) g.SetCellReadOnly(r, c, in.U8() & 1); else g.SetColumnReadOnly(c, in.U8() & 1); break;
    case 51: { BOOL show = in.U8() & 1; g.ShowColumn(c, show, in.U8() & 1); break; }
    case 52: g.ShowRow(r, in.U8() & 1); break;
    case 53: g.SetRelColumnWidth(c, in.Int(-5, 100)); g.AdjustColumnWidths(); break;
    case 54: if (in.U8() & 1) g.SetGroupCaption(c, in.Text().c_str()); else g.SetGroupHeaderText(c, in.Text().c_str()); break;
    case 55: g.SetGroupHeaderFlag(in.U8() & 1); break;
    case 56: g.MarkRow(r); break;
    case 57: g.GotoCell(r, c); break;
    case 58: {
      int r2 = in.Int(-1, rows), c2 = in.Int(-1, cols);
      if (in.U8() & 1) {
        std::string text = in.Text();
        UINT id = in.U8();
        g.AddMenuItem(r, c, r2, c2, text.c_str(), id, in.U8() & 1);
      }
      else g.AddRowMenu(in.Int(-1, cols));
      break;
    }
    case 59: g.SetCellAlign(r, c, in.Int(-1, 3)); break;
    case 60: {
      BYTE red = in.U8(), green = in.U8(), blue = in.U8();
      // The second color repeats the byte in all four bytes; for example, 0x40 gives 0x40404040.
      g.SetCellColors(r, c, RGB(red, green, blue), static_cast<COLORREF>(in.U8()) * 0x01010101u);
      break;
    }
    case 61: {
      std::string face = in.Text();
      BOOL italic = in.U8() & 1, underline = in.U8() & 1;
      // Height may be negative or zero; weight runs from 0 to 1020 in steps of 4.
      int height = in.Int(-30, 30), weight = in.U8() * 4;
      g.SetCellFont(r, c, face.c_str(), italic, underline, height, weight);
      break;
    }
    case 62: { std::string text = in.Text(); g.SetSymbolText(r, c, text.c_str(), in.U8() & 1); break; }
    default: g.SetTextCentered(r, c, in.Text().c_str()); break;
  }
}

// A page (a visible dialog) with one grid of the class Grid, subclassed.
template <class Grid>
class Page {
 public:
  // Creates a visible dialog holding one grid-class control, then subclasses that control with the
  // grid object. Either failure ends the input as a fuzz failure.
  Page() {
    static const QOR_DLGITEM items[] = {{kIdGrid, GRIDCTRL_CLASSNAME, "Tabelle", 0, 0, 160, 90, WS_TABSTOP, 0, FALSE}};
    static const QOR_DLGTEMPLATE tmpl = {0, "Seite", 0, 0, 200, 120, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                                         "MS Sans Serif", 8, items, 1};
    m_dialog = CreateDialogIndirectParamA(NULL, &tmpl, NULL,
                                          [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    if (!m_dialog || !grid.SubclassDlgItem(kIdGrid, CWnd::FromHandle(m_dialog))) QOR_FUZZ_FAIL();
  }
  // The grid window is destroyed first, while the dialog that contains it still exists.
  ~Page() {
    if (grid.m_hWnd) grid.DestroyWindow();
    DestroyWindow(m_dialog);
  }
  Grid grid;

 private:
  HWND m_dialog = NULL;
};

}  // namespace fuzz_grid

QOR_FUZZ_TARGET(grid) {
  // Inputs over 4096 bytes are skipped.
  if (size > 4096) return 0;
  Bytes in(data, size);
  QorFuzzScratch scratch;
  // An even first byte selects the kit grid, an odd one the input grid.
  if (in.U8() % 2 == 0) {
    Page<KitGrid> page;
    KitGrid& g = page.grid;
    // Starts small: at most 8 rows, 6 columns and 2 fixed of each.
    g.SetRowCount(in.Int(0, 8));
    g.SetColumnCount(in.Int(0, 6));
    g.SetFixedRowCount(in.Int(0, 2));
    g.SetFixedColumnCount(in.Int(0, 2));
    // The grid must already hold its invariants before any operation runs.
    CheckShape(g, true);
    for (size_t n = 0; n < kMaxOperations && !in.Empty(); ++n) {
      KitOperation(g, in.U8(), in);
      CheckShape(g, true);
    }
  } else {
    Page<InputGrid> page;
    InputGrid& g = page.grid;
    // The group header flag is set before InitLayout, which builds the layout.
    g.SetGroupHeaderFlag(in.U8() & 1);
    int rows = in.Int(0, 8), cols = in.Int(0, 6), fixedRows = in.Int(0, 2), fixedCols = in.Int(0, 2);
    g.InitLayout(rows, cols, fixedRows, fixedCols);
    g.AdjustColumnWidths();
    // The checks do not require exact marks, because this grid marks its own header cells outside
    // the fixed area.
    CheckShape(g, false);
    for (size_t n = 0; n < kMaxOperations && !in.Empty(); ++n) {
      InputOperation(g, in.U8(), in);
      CheckShape(g, false);
      // Cell records are checked after every operation, along with the shape.
      CheckRecords(g);
    }
  }
  return 0;
}
