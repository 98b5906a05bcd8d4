// The input grid's layout (rows, columns, group header, marked row) and its
// events: hooks, focus and Tab between grids, mouse and the context menu.
#include "QORGridCtrl.h"
#include "QORGridLook.h"

#include "MenuCreator.h"

#include <commctrl.h>
#include <strings.h>

#include <algorithm>

namespace {

using qorgrid::kGrey;
using qorgrid::kWhite;
// The background of the marked row's cells in MarkRow: kMarked for cells open to input,
// kMarkedReadOnly for read-only ones, so the marking still tells the two apart.
const COLORREF kMarked = RGB(128, 192, 255);
const COLORREF kMarkedReadOnly = RGB(120, 160, 200);
using qorgrid::kCentredFormat;

// While it is set, OnSize of any grid returns at once, so a size message that arrives while one
// grid handles its own size is ignored rather than handled inside it.
bool g_bInSize = false;   // one flag for every grid of the plug-in

// Whether a window is an edit control: an Edit, or an in-place editor (a
// child of a grid, as the combo's edit field is).
bool IsEditControl(CWnd* wnd) {
  // A null window, or one without a handle, is no edit control.
  if (!wnd || !wnd->m_hWnd) return false;
  // A class name longer than the buffer is cut to 63 characters, which still suffices for the
  // comparisons below.
  char cls[64] = "";
  ::GetClassNameA(wnd->m_hWnd, cls, sizeof cls);
  // The class name is compared without regard to case.
  if (QorCompareNoCase(cls, WC_EDITA) == 0) return true;
  // Otherwise it counts only as an in-place editor: its parent must map to a permanent CGridCtrl
  // object (FromHandlePermanent gives NULL for other windows, and the cast then fails) and its ID
  // must be IDC_INPLACE_CONTROL.
  HWND parent = ::GetParent(wnd->m_hWnd);
  return parent && dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(parent)) &&
         ::GetDlgCtrlID(wnd->m_hWnd) == IDC_INPLACE_CONTROL;
}

// Gives the grid the parent's font (the WM_GETFONT answer passed on unchanged, without a redraw)
// and removes both the border and the client edge.
void SetupPlainGrid(CGridCtrl& grid, CWnd* parent) {
  if (parent) grid.SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), 0);
  grid.ModifyStyle(WS_BORDER, 0);
  grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
}

}  // namespace

// ------------------------------------------------------------------ layout

void CQORGridCtrl::InitLayout(int rows, int cols, int fixedRows, int fixedCols) {
  // Any negative count leaves the whole layout as it was.
  if (rows < 0 || cols < 0 || fixedRows < 0 || fixedCols < 0) return;
  CWnd* parent = m_hWnd ? GetParent() : NULL;
  if (m_hWnd) SetupPlainGrid(*this, parent);
  // Sets the white background of the kit's default cell for cells that are not fixed.
  GetDefaultCell(FALSE, FALSE)->SetBackClr(kWhite);
  m_nLayoutRows = rows;
  m_nLayoutCols = cols;
  // The stored fixed counts never exceed the totals: 3 fixed rows of 2 rows are kept as 2.
  m_nLayoutFixedRows = std::min(fixedRows, rows);
  m_nLayoutFixedCols = std::min(fixedCols, cols);
  // Weights start at 0, which AdjustColumnWidths reads as an equal share; every column starts
  // visible; the row heights are filled in below.
  m_arRelWidths.assign(static_cast<size_t>(cols), 0);
  m_arColVisible.assign(static_cast<size_t>(cols), 1);
  m_arSavedHeights.assign(static_cast<size_t>(rows), 0);
  SetRowCount(rows);
  SetColumnCount(cols);
  // A smaller layout drops the cells beyond it, and with them their kinds:
  // a cell made there again is a plain one.
  RemoveInfoOutside();
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
  ResetSelectedRange();
  SetTrackFocusCell(FALSE);
  ResetSelectedRange();
  EnableSelection(FALSE);
  ResetSelectedRange();
  SetRowResize(FALSE);
  SetColumnResize(FALSE);
  // Each row's height as the kit set it is remembered, so ShowRow can restore it after hiding the
  // row at height 0 and FitRowsToWindow can tell which rows are still at their own height.
  for (int r = 0; r < rows; ++r) m_arSavedHeights[static_cast<size_t>(r)] = GetRowHeight(r);
  // InitRow runs for non-fixed rows only, after their heights are saved.
  for (int r = m_nLayoutFixedRows; r < rows; ++r) InitRow(r);
  m_arGroupCaptions.RemoveAll();
  // One empty caption for each column; captions set before InitLayout are lost, so SetGroupCaption
  // must come after it.
  m_arGroupCaptions.SetSize(cols);
  // The group header is made once, only when SetGroupHeaderFlag was called before, and only when
  // the grid has a window and a parent.
  if (m_bGroupHeader && m_hWnd && parent && !m_GroupHeader.m_hWnd) {
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    m_rcHeader = rect;
    // The header is as tall as the grid's fixed rows.
    int h = GetFixedRowHeight();
    CRect headerRect(rect.left, rect.top, rect.right, rect.top + h);
    // The header is a caption: no Tab stop (the focus in it would show
    // nowhere).
    if (m_GroupHeader.Create(headerRect, parent, 0, WS_CHILD | WS_VISIBLE | WS_BORDER)) {
      SetupPlainGrid(m_GroupHeader, parent);
      m_GroupHeader.SetTrackFocusCell(FALSE);
      m_GroupHeader.EnableSelection(FALSE);
      m_GroupHeader.SetRowResize(FALSE);
      m_GroupHeader.SetColumnResize(FALSE);
      m_GroupHeader.SetGridBkColor(::GetSysColor(COLOR_MENU));
    }
    // The grid moves down by the header's height plus one pixel and shrinks by the same amount, so
    // header and grid together fill the grid's first rectangle: with a height of 200 and h = 20
    // the grid starts 21 pixels lower and is 179 tall.
    MoveWindow(rect.left, rect.top + h + 1, rect.Width(), std::max(0, rect.Height() - h - 1));
  }
  // AdjustColumnWidths does nothing until this is set.
  m_bLaidOut = 1;
}

void CQORGridCtrl::ChangeRowCount(int rows) {
  if (rows < 0) return;
  int old = GetRowCount();
  m_nLayoutRows = rows;
  SetRowCount(rows);
  // Saved heights of the rows that remain are kept; those of new rows are filled in below.
  m_arSavedHeights.resize(static_cast<size_t>(rows), 0);
  // Dropped rows lose their cell records, so a row that comes back later starts as plain cells.
  for (int r = rows; r < old; ++r)
    for (int c = 0; c < GetColumnCount(); ++c) RemoveInfo(r, c);
  // New rows get their height saved before InitRow, as in InitLayout.
  for (int r = old; r < rows; ++r) {
    m_arSavedHeights[static_cast<size_t>(r)] = GetRowHeight(r);
    InitRow(r);
  }
  // Widths are worked out again, together with the fit of the rows, only when the count really
  // changed.
  if (rows != old) AdjustColumnWidths();
}

void CQORGridCtrl::SetRelColumnWidth(int col, int width) {
  // A column outside the layout is ignored; the weight takes effect at the next
  // AdjustColumnWidths.
  if (col >= 0 && col < static_cast<int>(m_arRelWidths.size())) m_arRelWidths[static_cast<size_t>(col)] = width;
}

int CQORGridCtrl::GetRelColumnWidth(int col) const {
  return col >= 0 && col < static_cast<int>(m_arRelWidths.size()) ? m_arRelWidths[static_cast<size_t>(col)] : 0;
}

void CQORGridCtrl::ShowColumn(int col, BOOL show, BOOL adjust) {
  // A column outside the layout, or one already in the wanted state, changes nothing.
  if (col < 0 || col >= static_cast<int>(m_arColVisible.size())) return;
  int wanted = show ? 1 : 0;
  if (m_arColVisible[static_cast<size_t>(col)] == wanted) return;
  m_arColVisible[static_cast<size_t>(col)] = wanted;
  // With adjust FALSE a caller can switch several columns and then call AdjustColumnWidths once.
  if (adjust) AdjustColumnWidths();
}

BOOL CQORGridCtrl::IsColumnVisible(int col) const {
  return col >= 0 && col < static_cast<int>(m_arColVisible.size()) ? m_arColVisible[static_cast<size_t>(col)] : 0;
}

void CQORGridCtrl::ShowRow(int row, BOOL show) {
  // The row must lie within both the layout's row count and the kit's.
  if (row < 0 || row >= m_nLayoutRows || row >= GetRowCount()) return;
  // The BOOLs are compared as truth values, so a row already shown or hidden is left alone.
  if ((IsRowVisible(row) != 0) == (show != 0)) return;
  // Hiding sets the height to 0; showing restores the height saved when the row was made.
  SetRowHeight(row, show ? m_arSavedHeights[static_cast<size_t>(row)] : 0);
  // The total height of the shown rows changed, so the pixel fit is worked out again.
  FitRowsToWindow();
  InvalidateGrid(TRUE);
}

BOOL CQORGridCtrl::IsCellShown(int row, int col) { return IsCellVisible(row, col) && IsRowVisible(row); }

// The rows' heights come from the font, a pixel or so more than the
// template's grids were drawn for: where the shown rows overflow the
// window by no more than a pixel for each row, the rows at their own
// height give up one pixel each (their texts keep their room) rather than
// a bar scrolling those few pixels. A grid that really holds more rows than it
// shows keeps its bar.
void CQORGridCtrl::FitRowsToWindow() {
  if (!m_hWnd || m_nLayoutRows <= 0) return;
  // Only rows that have a saved height take part.
  const int rows = std::min<int>(GetRowCount(), static_cast<int>(m_arSavedHeights.size()));
  CRect client;
  GetClientRect(&client);
  const DWORD style = GetStyle();
  // The room without bars, unless the columns need the sideways one.
  const bool wide = GetVirtualWidth() > client.Width() + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  // When a sideways bar is present but not needed, its height counts as room, since it goes once
  // the rows fit.
  const int height = client.Height() + ((style & WS_HSCROLL) && !wide ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
  // The number of pixels by which the rows overflow that room.
  const long excess = GetVirtualHeight() - height;
  int full = 0;   // shown rows at their own height, which may give up a pixel
  for (int r = 0; r < rows; ++r)
    if (GetRowHeight(r) > 1 && GetRowHeight(r) == m_arSavedHeights[static_cast<size_t>(r)]) ++full;
  // With 10 full rows, an excess of 7 makes each row lose a pixel (10 pixels, enough); an excess
  // of 12 leaves every row as it is and the bar stays; no excess means nothing to do.
  if (excess <= 0 || excess > full) return;
  // All of them, so that the rows stay alike.
  for (int r = 0; r < rows; ++r)
    if (GetRowHeight(r) > 1 && GetRowHeight(r) == m_arSavedHeights[static_cast<size_t>(r)])
      SetRowHeight(r, GetRowHeight(r) - 1);
}

void CQORGridCtrl::AdjustColumnWidths() {
  // Needs InitLayout done, a layout with rows, and a window.
  if (!m_bLaidOut || m_nLayoutRows == 0 || !m_hWnd) return;
  // The rows are fitted first, before the client width is read below.
  FitRowsToWindow();
  // Only columns that have a weight take part.
  int cols = std::min<int>(GetColumnCount(), static_cast<int>(m_arRelWidths.size()));
  long sum = 0;
  int last = -1, visible = 0;
  for (int c = 0; c < cols; ++c)
    if (m_arColVisible[static_cast<size_t>(c)]) {
      sum += m_arRelWidths[static_cast<size_t>(c)];
      last = c;
      ++visible;
    }
  // Visible columns that all have weight 0 share the width equally.
  bool equal = sum == 0;
  // With all weights 0, each visible column counts as 1.
  if (equal) sum = visible;
  CRect client;
  GetClientRect(&client);
  double width = client.Width();
  for (int c = 0; c < cols; ++c) {
    int w = 0;
    // The last visible column gets 1 pixel here and the kit's ExpandLastColumn then widens it over
    // the rest, so it takes the rounding leftovers: a client width of 300 and weights 1, 2, 1 give
    // 75 and 150, and the last column about 75.
    if (c == last) {
      w = 1;
    } else if (m_arColVisible[static_cast<size_t>(c)] && sum > 0) {
      double weight = equal ? 1.0 : m_arRelWidths[static_cast<size_t>(c)];
      w = static_cast<int>(weight * width / static_cast<double>(sum) + 0.5);
    }
    SetColumnWidth(c, w);
  }
  ExpandLastColumn();
  InvalidateGrid(TRUE);
  if (!m_GroupHeader.m_hWnd) return;

  CWnd* parent = GetParent();
  if (!parent) return;
  CRect rect;
  GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  // The first row with a height; when no row is shown, the header is left as it is.
  int firstShown = -1;
  for (int r = 0; r < GetRowCount() && firstShown < 0; ++r)
    if (GetRowHeight(r) > 0) firstShown = r;
  if (firstShown < 0) return;
  int h = GetFixedRowHeight();
  // The header is as tall as the fixed rows, or else as the first shown row.
  if (h == 0) h = GetRowHeight(firstShown);
  // The header sits right above the grid and is as wide as the grid, filling the one-pixel gap
  // that InitLayout left.
  m_GroupHeader.MoveWindow(rect.left, rect.top - h - 1, rect.Width(), h + 1);
  // Groups: a column with a caption starts one; columns before the first
  // caption form a group without caption.
  std::vector<int> widths;
  std::vector<CString> captions;
  for (int c = 0; c < cols; ++c) {
    CString caption = c < m_arGroupCaptions.GetSize() ? m_arGroupCaptions[c] : CString();
    // With 5 columns and captions on columns 0 and 3, the groups are columns 0 to 2 and columns 3
    // to 4, each as wide as its columns together.
    if (!caption.IsEmpty() || widths.empty()) {
      widths.push_back(GetColumnWidth(c));
      captions.push_back(caption);
    } else {
      widths.back() += GetColumnWidth(c);
    }
  }
  int groups = static_cast<int>(widths.size());
  // The first time through, the header gets one fixed row and one centred column for each group,
  // with the captions; later calls only update the widths, so new captions show only through
  // SetGroupHeaderText.
  if (m_GroupHeader.GetColumnCount() == 0) {
    m_GroupHeader.SetRowCount(1);
    m_GroupHeader.SetFixedRowCount(1);
    m_GroupHeader.SetColumnCount(groups);
    for (int g = 0; g < groups; ++g) {
      m_GroupHeader.SetItemFormat(0, g, kCentredFormat);
      m_GroupHeader.SetItemText(0, g, captions[static_cast<size_t>(g)]);
      m_GroupHeader.SetColumnWidth(g, widths[static_cast<size_t>(g)]);
    }
    m_GroupHeader.SetRowHeight(0, h);
    // As with the columns, the last group is cut to 1 pixel and then widened to the right edge.
    if (groups > 1) {
      m_GroupHeader.SetColumnWidth(groups - 1, 1);
      m_GroupHeader.ExpandLastColumn();
    }
  } else {
    int n = std::min(groups, m_GroupHeader.GetColumnCount());
    for (int g = 0; g < n; ++g) m_GroupHeader.SetColumnWidth(g, widths[static_cast<size_t>(g)]);
    if (groups > 1 && groups < m_GroupHeader.GetColumnCount()) {
      m_GroupHeader.SetColumnWidth(groups - 1, 1);
      m_GroupHeader.ExpandLastColumn();
    }
  }
  m_GroupHeader.Invalidate();
}

void CQORGridCtrl::SetGroupCaption(int col, LPCTSTR text) {
  // A caption is used only when the header is first built; columns outside the layout are ignored.
  if (col >= 0 && col < m_arGroupCaptions.GetSize()) m_arGroupCaptions[col] = text;
}

void CQORGridCtrl::MarkRow(int row) {
  int fixedRows = GetFixedRowCount(), fixedCols = GetFixedColumnCount();
  // The previously marked row, if it is a non-fixed row still in the grid, gets back its normal
  // colours: check and radio cells and read-only cells grey, the others white; button cells keep
  // their own colour.
  if (m_nMarkedRow >= fixedRows && m_nMarkedRow < GetRowCount()) {
    for (int c = fixedCols; c < GetColumnCount(); ++c) {
      preDefCellType type = GetCellType(m_nMarkedRow, c);
      if (type == CT_BUTTON) continue;
      if (type == CT_CHECK || type == CT_RADIO)
        SetItemBkColour(m_nMarkedRow, c, kGrey);
      else
        SetItemBkColour(m_nMarkedRow, c, (GetItemState(m_nMarkedRow, c) & GVIS_READONLY) ? kGrey : kWhite);
    }
  }
  // A row of -1, or a fixed row, only removes the marking.
  if (row >= fixedRows && row < GetRowCount()) {
    for (int c = fixedCols; c < GetColumnCount(); ++c) {
      if (GetCellType(row, c) == CT_BUTTON) continue;
      SetItemBkColour(row, c, (GetItemState(row, c) & GVIS_READONLY) ? kMarkedReadOnly : kMarked);
    }
  }
  // Stored even when out of range, so GetMarkedRow answers -1 after MarkRow(-1).
  m_nMarkedRow = row;
  InvalidateGrid(TRUE);
}

void CQORGridCtrl::InvalidateGrid(BOOL erase) {
  if (m_hWnd) Invalidate(erase);
  if (m_GroupHeader.m_hWnd) m_GroupHeader.Invalidate(erase);
}

int CQORGridCtrl::GetGroupHeaderHeight() {
  if (!m_GroupHeader.m_hWnd) return 0;
  // The same height rule that AdjustColumnWidths uses to place the header.
  if (GetFixedRowHeight() > 0) return GetFixedRowHeight();
  for (int r = 0; r < GetRowCount(); ++r)
    if (GetRowHeight(r) > 0) return GetRowHeight(r);
  return 0;
}

// The kit's virtual height: all row heights together, hidden rows counting 0.
int CQORGridCtrl::GetTotalRowHeight() { return static_cast<int>(GetVirtualHeight()); }

void CQORGridCtrl::SetGroupHeaderText(int col, LPCTSTR text) {
  if (!m_GroupHeader.m_hWnd) return;
  // Here col numbers a group of the header, not a column of the grid.
  m_GroupHeader.SetItemText(0, col, text);
  m_GroupHeader.Invalidate();
}

void CQORGridCtrl::OnSize(UINT nType, int cx, int cy) {
  if (g_bInSize) return;
  g_bInSize = true;
  // Any in-place editor is closed before the size changes.
  EndEditing();
  // The window's default size handling runs here, not the kit's; the rows are then fitted and the
  // kit's scroll bars set anew.
  CWnd::OnSize(nType, cx, cy);
  FitRowsToWindow();
  ResetScrollBars();
  g_bInSize = false;
}

void CQORGridCtrl::OnShowWindow(BOOL bShow, UINT nStatus) {
  // The message is handled as usual, and the group header then follows the grid's visibility.
  Default();
  if (m_GroupHeader.m_hWnd) m_GroupHeader.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// ------------------------------------------------------------------- hooks

void CQORGridCtrl::OnCheckChanged(int, int) {}
// These hooks do nothing here; derived grids override them to react to checks, combo picks,
// buttons, keys, clicks, new rows and menu commands.
void CQORGridCtrl::OnComboSelected(int, int, int) {}
void CQORGridCtrl::OnButtonClicked(int, int) {}
void CQORGridCtrl::OnKeyDone(int, int, UINT) {}
// No tip text for any cell unless a derived grid gives one.
CString CQORGridCtrl::GetCellTipText(int, int) { return CString(); }
void CQORGridCtrl::InitGrid() {}
void CQORGridCtrl::OnCellChanged(int, int, preDefCellType) {}
void CQORGridCtrl::OnCellClicked(int, int) {}
void CQORGridCtrl::InitRow(int) {}
void CQORGridCtrl::OnMenuCommand(int, int, UINT) {}

void CQORGridCtrl::OnCellSelecting(int, int) {
  // Runs over a copy of the list, so a change to the list meanwhile cannot upset the loop; every
  // other linked grid loses its marking and its focus cell.
  for (CQORGridCtrl* grid : std::vector<CQORGridCtrl*>(m_arLinkedGrids)) {
    if (!grid || grid == this) continue;
    grid->MarkRow(-1);
    grid->SetFocusCell(-1, -1);
  }
}

void CQORGridCtrl::OnCellEditStarted(int row, int col, preDefCellType) {
  SetFocusCell(row, col);
  // Marks the grid as entered, so that OnSetFocus keeps the current cell rather than going to the
  // first one to edit, and so that OnKillFocus clears the focus cell.
  m_bEntered = 1;
}

// Rich-text cells keep their windows only while they are painted: a cell
// the kit no longer draws (scrolled away, hidden) loses its window.
void CQORGridCtrl::OnDraw(CDC* pDC) {
  // Visits every cell, fixed and hidden ones included, so each paint costs time in proportion to
  // rows times columns.
  auto forEachRichCell = [this](auto action) {
    for (int row = 0; row < GetRowCount(); ++row)
      for (int col = 0; col < GetColumnCount(); ++col)
        if (auto* cell = dynamic_cast<CQORGridCellRich*>(GetCell(row, col))) action(*cell);
  };
  // Each pass opens before the kit paints and closes after it, so only the rich cells painted in
  // between keep their windows.
  forEachRichCell([](CQORGridCellRich& cell) { cell.BeginPaintPass(); });
  CGridCtrl::OnDraw(pDC);
  forEachRichCell([](CQORGridCellRich& cell) { cell.EndPaintPass(); });
}

void CQORGridCtrl::GotoCell(int row, int col) {
  // The focus is taken first, and only when the grid lacks it, since this runs OnSetFocus.
  if (m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
  // A row or column of -1 skips the scrolling.
  if (row != -1 && col != -1) EnsureVisible(row, col);
  SetFocusCell(row, col);
  // The hook runs as if the person chose the cell, so derived grids react and linked grids lose
  // their marking.
  OnCellSelecting(row, col);
  RedrawCell(row, col);
}

void CQORGridCtrl::AddMenuItem(int rowFrom, int colFrom, int rowTo, int colTo, LPCTSTR text, UINT id, BOOL check) {
  m_arMenuItems.push_back({rowFrom, colFrom, rowTo, colTo, CString(text), id, check});
}

void CQORGridCtrl::AddMenuItem(LPCTSTR text, UINT id, BOOL check) {
  // Bounds of 2^30 make the entry show for every cell.
  AddMenuItem(0, 0, 1 << 30, 1 << 30, text, id, check);
}

void CQORGridCtrl::AddRowMenu(int lastCol) {
  RemoveAllMenuItems();
  // With -1 the range reaches the column count, one past the last column, which still covers every
  // column.
  int toCol = lastCol == -1 ? GetColumnCount() : lastCol;
  int lastRow = GetRowCount() - 1;
  static const char* const kTexts[] = {"Zeile löschen", "Zeile kopieren", "Zeile einfügen", "Zeile duplizieren",
                                       "Leerzeile einfügen"};
  // The five entries cover rows 1 to the last row (row 0 is left out) and get IDs 1 to 5 in this
  // order; OnMenuCommand receives the chosen ID.
  for (UINT i = 0; i < 5; ++i) AddMenuItem(1, 0, lastRow, toCol, kTexts[i], i + 1, FALSE);
}

// ----------------------------------------------------------------- editing

void CQORGridCtrl::OnEditCell(int row, int col, CPoint point, UINT nChar) {
  if (!IsValid(row, col)) return;
  preDefCellType type = GetCellType(row, col);
  cellInfo* info = FindInfo(row, col);
  // False when the editor is already open in this cell, so a repeated call keeps the texts
  // recorded when the edit began.
  const bool starts = GetEditCell() != CCellID(row, col);
  // The text shown now, which an edit that changes nothing puts back.
  const CString shown = GetItemText(row, col);
  // Only a cell that will be edited shows its number in full or its formula.
  bool editable = IsCellEditable(row, col) && !IsCellFixed(row, col);
  if (editable && info &&
      (type == CT_DOUBLE || (type == CT_CDOUBLE && info->pCDouble && info->pCDouble->m_bConst))) {
    double value;
    // The shown text is read with the input format and written again with %lg: "2.50" becomes
    // "2.5"; text that does not scan is left as it is.
    if (info->inputFormat.ScanDouble(GetItemText(row, col), &value)) {
      CString text;
      text.Format("%lg", value);
      SetItemText(row, col, text);
    }
  }
  // A Tab does not open the editor of a combo, combo list or rich cell, and then the hook is not
  // called either.
  if ((type == CT_COMBO || type == CT_COMBOLIST || type == CT_RICH) && nChar == VK_TAB) return;
  // A formula cell opens with its formula instead of its value.
  if (editable && type == CT_CDOUBLE && info && info->pCDouble && !info->pCDouble->m_bConst)
    SetItemText(row, col, info->pCDouble->m_strFormula);
  // The text the editor opens with, taken after the replacements above.
  const CString editorText = GetItemText(row, col);
  // (An edit of another cell that this one ends is judged by its own start.)
  CGridCtrl::OnEditCell(row, col, point, nChar);
  // Recorded only when this call really opened the editor in this cell.
  if (starts && GetEditCell() == CCellID(row, col)) {
    m_editStartCell = CCellID(row, col);
    m_strShownBeforeEdit = shown;
    m_strEditorStartText = editorText;
  }
  // The hook runs whether or not the kit opened an editor.
  OnCellEditStarted(row, col, type);
}

void CQORGridCtrl::OnEndEditCell(int row, int col, CString text) {
  // A nested end, from the calls made below, is ignored.
  if (m_bInEndEdit) return;
  m_bInEndEdit = 1;
  // The edit counts as untouched only for the same cell and the same text; otherwise the text is
  // taken as a change.
  const bool untouched = m_editStartCell == CCellID(row, col) && text == m_strEditorStartText;
  const CString shownBefore = m_strShownBeforeEdit;
  // The record is cleared at once, so it serves a single end of editing.
  m_editStartCell = CCellID();
  if (untouched) {
    // The editor ends on the text it opened with: the cell shows again what
    // it showed (its number as displayed, its formula's value), its value
    // stays as it was to the last digit, and no change is reported.
    CGridCtrl::OnEndEditCell(row, col, shownBefore);
    m_bInEndEdit = 0;
    return;
  }
  preDefCellType type = GetCellType(row, col);
  cellInfo* info = FindInfo(row, col);
  if (type == CT_DOUBLE && info) {
    // A comma counts as the decimal point: "2,5" is read as 2.5 and shown in the display format;
    // text that does not scan is kept as typed.
    text.Replace(',', '.');
    double value;
    if (CGridNumberFormat("%lf", true).ScanDouble(text, &value)) text = info->displayFormat.PrintDouble(value);
  } else if (type == CT_CDOUBLE && info && info->pCDouble) {
    // The typed text goes to the CDouble, and what ShowCDouble then shows is what the kit stores.
    if (!text.IsEmpty()) {
      info->pCDouble->SetText(text);
      ShowCDouble(row, col, *info);
      text = GetItemText(row, col);
    } else {
      // An empty entry makes the value the constant 0 without a formula, and the cell is passed on
      // empty.
      info->pCDouble->m_bConst = 1;
      info->pCDouble->m_strFormula.Empty();
      info->pCDouble->m_dValue = 0.0;
      ShowCDouble(row, col, *info);
      text.Empty();
    }
  }
  CGridCtrl::OnEndEditCell(row, col, text);
  // The kit stores the text first; only then is the change reported, with the cell's kind.
  OnCellChanged(row, col, type);
  m_bInEndEdit = 0;
}

// ------------------------------------------------------------ focus, Tab

void CQORGridCtrl::OnSetFocus(CWnd* pOldWnd) {
  CGridCtrl::OnSetFocus(pOldWnd);
  // Grids that do not handle Tab keep the kit's behaviour alone.
  if (!GetHandleTabKey()) return;
  // Focus gained by a click goes to the focus cell the kit holds, by way of GotoCell.
  if (m_bMouseAction) {
    CCellID cell = GetFocusCell();
    GotoCell(cell.row, cell.col);
    return;
  }
  // A grid already entered that still has a valid focus cell keeps it, for example when the focus
  // comes back from its own in-place editor.
  if (m_bEntered && IsValid(GetFocusCell())) return;
  CWnd* parent = GetParent();
  if (parent) {
    HWND next = ::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, FALSE);
    bool nextIsGrid = next && dynamic_cast<CQORGridCtrl*>(CWnd::FromHandlePermanent(next));
    // Entered backwards when the focus comes from the control that follows this grid in tab order
    // and is no input grid, or when the grid that handed over the focus said so by
    // SetEnteredBackwards.
    bool backwards = (next && next != m_hWnd && pOldWnd && pOldWnd->m_hWnd == next && !nextIsGrid) ||
                     m_bEnteredBackwards;
    CCellID target;
    // Backwards leads to the last cell open to editing, otherwise to the first.
    if (backwards)
      FindPrevEditableCell(target, TRUE);
    else
      FindNextEditableCell(target, TRUE);
    // The flag serves one entry only.
    m_bEnteredBackwards = 0;
    // While GotoCell runs, IsFocusMove answers true, so the hooks treat the move as no choice of
    // the person.
    m_bFocusEntry = 1;
    GotoCell(target.row, target.col);
    m_bFocusEntry = 0;
    SetFocusCell(target);
  }
  m_bEntered = 1;
}

void CQORGridCtrl::OnKillFocus(CWnd* pNewWnd) {
  CGridCtrl::OnKillFocus(pNewWnd);
  CWnd* parent = GetParent();
  // Focus that leaves the dialog, goes to no window, or goes to an edit control (such as the
  // in-place editor) keeps the focus cell and the marking; only a move to another control of the
  // same parent clears them.
  if (!pNewWnd || !parent || !::IsChild(parent->m_hWnd, pNewWnd->m_hWnd) || IsEditControl(pNewWnd)) return;
  // The clearing happens once for each entry.
  if (!m_bEntered) return;
  m_bEntered = 0;
  MarkRow(-1);
  SetFocusCell(-1, -1);
  InvalidateGrid(TRUE);
}

BOOL CQORGridCtrl::OnTabOut(int row, int col, BOOL shift) {
  if (!GetHandleTabKey()) return FALSE;
  CCellID first, last;
  BOOL any = FindNextEditableCell(first, TRUE);
  FindPrevEditableCell(last, TRUE);
  CCellID here(row, col);
  // The grid is left when it has no cell to edit, on Tab from its last editable cell, or on
  // Shift+Tab from its first; otherwise FALSE lets the kit move within the grid.
  bool leave = !any || (!shift && here == last) || (shift && here == first);
  if (!leave) return FALSE;
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  // The dialog's tab order from the grid (the frame's, where the dialog
  // lies in one), passing over controls without a text, but not over an
  // input grid with a cell to edit (a grid has no text of its own) or a
  // tab control; one round at most, also when the grid itself is no tab
  // stop.
  HWND found = NULL, firstSeen = NULL, w = m_hWnd;
  for (;;) {
    w = ::GetNextDlgTabItem(parent->m_hWnd, w, shift);
    // The search stops when it reaches this grid again or the first control it saw, so it never
    // runs more than one round.
    if (!w || w == m_hWnd || w == firstSeen) break;
    if (!firstSeen) firstSeen = w;
    CQORGridCtrl* grid = dynamic_cast<CQORGridCtrl*>(CWnd::FromHandlePermanent(w));
    CCellID cell;
    char kind[32] = {};
    ::GetClassNameA(w, kind, sizeof kind);
    if (::GetWindowTextLengthA(w) > 0 || strcasecmp(kind, WC_TABCONTROLA) == 0 ||
        (grid && grid->GetHandleTabKey() && grid->FindNextEditableCell(cell, TRUE))) {
      found = w;
      break;
    }
  }
  // With no control found, FALSE lets the kit handle the Tab.
  if (!found) return FALSE;
  // This grid gives up its marking and focus cell before the focus moves on.
  MarkRow(-1);
  SetFocusCell(-1, -1);
  InvalidateGrid(TRUE);
  // On Shift+Tab a target grid is told to start at its last editable cell.
  if (CQORGridCtrl* grid = dynamic_cast<CQORGridCtrl*>(CWnd::FromHandlePermanent(found)))
    grid->SetEnteredBackwards(shift);
  ::SetFocus(found);
  return TRUE;
}

// ------------------------------------------------------------------- mouse

void CQORGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // The kit's handler runs with the mouse flag set, so the OnSetFocus it causes takes the click
  // path.
  AsMouseAction([&] { CGridCtrl::OnLButtonDown(nFlags, point); });
}

void CQORGridCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  // The cell is found before the kit handles the release.
  CCellID cell = GetCellFromPt(point);
  AsMouseAction([&] { CGridCtrl::OnLButtonUp(nFlags, point); });
  // OnCellClicked follows the kit's handling, and only for a valid cell.
  if (IsValid(cell)) OnCellClicked(cell.row, cell.col);
}

void CQORGridCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  AsMouseAction([&] { CGridCtrl::OnRButtonDown(nFlags, point); });
}

void CQORGridCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
  CCellID cell = GetCellFromPt(point);
  // The menu opens only over a cell of the grid.
  if (!IsValid(cell)) return;
  int row = cell.row, col = cell.col;
  CMenuCreator menu;
  int entries = 0;
  UINT highest = 0;
  for (const menuItem& item : m_arMenuItems) {
    // Entries whose inclusive range holds the cell are added in the order they were added to the
    // grid; a text containing "Separator" becomes a separator.
    if (row < item.nRowFrom || row > item.nRowTo || col < item.nColFrom || col > item.nColTo) continue;
    menu.AddEntry(item.strText, item.nID, item.strText.Find("Separator") >= 0, item.bCheck);
    // Variable entries get IDs above the highest ID used: after the row menu's IDs 1 to 5 they
    // start at 6.
    highest = std::max(highest, item.nID);
    ++entries;
  }
  CStringArray texts, names;
  cellInfo* info = FindInfo(row, col, CT_CDOUBLE);
  if (info && info->pCDouble) {
    CQORParser* parser = info->pCDouble->m_pParser;
    // The parser fills the menu texts and the names to insert, at matching indices.
    if (parser) parser->GetVariableMenu(texts, names);
    // A separator with ID -1 stands between the grid's own entries and the variables.
    if (texts.GetSize() > 0 && entries > 0) menu.AddEntry("Seperator1", static_cast<UINT>(-1), TRUE, FALSE);
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
      menu.AddEntry(texts[i], highest + 1 + static_cast<UINT>(i), FALSE, FALSE);
      ++entries;
    }
  }
  // Without entries no menu opens and no row is marked.
  if (entries == 0) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  // The row is marked while the menu is open and stays marked after it closes.
  MarkRow(row);
  InvalidateGrid(TRUE);
  UINT chosen = menu.Popup(screen.x, screen.y, m_hWnd);
  // 0 means the menu was dismissed.
  if (chosen == 0) return;
  if (info && info->pCDouble && chosen > highest && chosen <= highest + static_cast<UINT>(names.GetSize())) {
    // With highest 5 and chosen 7, the name is names[1].
    CString name = names[static_cast<INT_PTR>(chosen - highest - 1)];
    bool wasEditing = GetEditCell() == CCellID(row, col);
    // An open editor is closed first, so what was typed is stored before the value is read.
    if (wasEditing) EndEditing();
    CDouble value = GetCDouble(row, col);
    CString text = value.GetText();
    // A text that ends in "(", "*", "+", "-" or "/" gets the name appended ("a+" becomes "a+x");
    // any other text is replaced by the name.
    if (!text.IsEmpty() && CString("(*+-/").Find(text[text.GetLength() - 1]) >= 0)
      text += name;
    else
      text = name;
    value.SetText(text);
    SetCDouble(row, col, value);
    OnCellChanged(row, col, CT_CDOUBLE);
    // The editor is opened again on the cell, unless it already is open, so that typing can go on.
    if (GetEditCell() != CCellID(row, col)) OnEditCell(row, col, CPoint(-1, -1), VK_LBUTTON);
    return;
  }
  // For the grid's own entries the kit's release handler runs as a mouse action, and then
  // OnMenuCommand receives the chosen ID.
  AsMouseAction([&] { CGridCtrl::OnRButtonUp(nFlags, point); });
  OnMenuCommand(row, col, chosen);
}
