// The grid window: cells, sizes, focus, selection, scrolling, drawing,
// its hooks and defaults and the clipboard (its input: GridInput.cpp).
#include "GridCtrl.h"
#include "GridKeys.h"

#include <algorithm>
#include <vector>
#include <cstring>

namespace {

// The window class "MFCGridCtrl" (and the title tip's), registered when the
// library loads, so that dialog templates create grids; DDX_Control then
// subclasses them into their CGridCtrl.
bool RegisterGridClasses() {
  // DefWindowProcA serves until MFC subclasses the window. CS_DBLCLKS is needed for the window to
  // receive the double-click messages mapped below.
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.lpszClassName = GRIDCTRL_CLASSNAME;
  QorRegisterSystemClass(wc);
  // The same structure is reused for the title tip, with CS_SAVEBITS so that the screen beneath
  // the popup is saved.
  wc.style = CS_SAVEBITS;
  wc.lpszClassName = TITLETIP_CLASSNAME;
  QorRegisterSystemClass(wc);
  return true;
}
// A namespace-scope initializer, so registration runs when the module is initialized. The
// (void)s_registered uses below keep it referenced.
const bool s_registered = RegisterGridClasses();

const int kDefaultMargin = 3;

// The per-cell setters: the change made on the cell; FALSE without one.
template <class Change>
BOOL SetOnCell(CGridCellBase* cell, Change change) {
  // GetCell gives NULL for invalid coordinates, so every per-cell setter reports FALSE there
  // without calling the change.
  if (!cell) return FALSE;
  change(*cell);
  return TRUE;
}

// Moves *pos as a scroll-bar request asks, by lines and pages of the given
// sizes (the vertical and horizontal codes share their values: SB_LINEUP is
// SB_LINELEFT, SB_TOP is SB_LEFT, ...); false for a request that does not
// scroll.
bool ScrollTo(UINT code, UINT thumb, int line, int page, int* pos) {
  switch (code) {
    case SB_LINEDOWN: *pos += line; return true;
    case SB_LINEUP: *pos -= line; return true;
    case SB_PAGEDOWN: *pos += page; return true;
    case SB_PAGEUP: *pos -= page; return true;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: *pos = static_cast<int>(thumb); return true;
    case SB_TOP: *pos = 0; return true;
    case SB_BOTTOM: *pos = 0x7FFFFFFF; return true;
    default: return false;
  }
}

}  // namespace

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(WM_GETDLGCODE, &CGridCtrl::OnGetDlgCode)
  ON_MESSAGE(WM_SETFONT, &CGridCtrl::OnSetFontMsg)
  ON_MESSAGE(WM_GETFONT, &CGridCtrl::OnGetFontMsg)
  ON_NOTIFY(GVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, &CGridCtrl::OnEndInPlaceEdit)
END_MESSAGE_MAP()

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_pRtcDefault(RUNTIME_CLASS(CGridCell)),
      m_crGridBkColour(::GetSysColor(COLOR_3DFACE)),
      m_crGridLineColour(RGB(192, 192, 192)) {
  (void)s_registered;
  // The default cells must be set up first, because new rows and columns take their heights and
  // widths from m_cellDefault. The fixed counts come last, since they are clamped to the row and
  // column counts.
  SetupDefaultCells();
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

// The window goes first, then each owned cell. Slots emptied by DestroyCell are NULL, which delete
// accepts.
CGridCtrl::~CGridCtrl() {
  if (m_hWnd) DestroyWindow();
  for (auto& row : m_cells)
    for (CGridCellBase* cell : row) delete cell;
  m_cells.clear();
}

void CGridCtrl::EnsureCreated() { (void)s_registered; }

// The scroll bars can only be set once the window exists, because ResetScrollBars returns early
// without one.
BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT nID, DWORD dwStyle) {
  EnsureCreated();
  if (!CWnd::Create(GRIDCTRL_CLASSNAME, NULL, dwStyle, rect, parent, nID)) return FALSE;
  ResetScrollBars();
  return TRUE;
}

// All four defaults get the font, margin, text colour, face colour and centred format. The normal
// default then gets the window colour and left alignment, so fixed headers are centred and body
// cells are left-aligned.
void CGridCtrl::SetupDefaultCells() {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  CGridDefaultCell* cells[] = {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef};
  for (CGridDefaultCell* cell : cells) {
    cell->SetGrid(this);
    cell->SetFont(&lf);
    cell->SetMargin(kDefaultMargin);
    cell->SetTextClr(::GetSysColor(COLOR_WINDOWTEXT));
    cell->SetBackClr(::GetSysColor(COLOR_3DFACE));
    cell->SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  m_cellDefault.SetBackClr(::GetSysColor(COLOR_WINDOW));
  m_cellDefault.SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  m_cellFixedColDef.SetState(GVIS_FIXED | GVIS_FIXEDCOL);
  m_cellFixedRowDef.SetState(GVIS_FIXED | GVIS_FIXEDROW);
  m_cellFixedRowColDef.SetState(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
}

// Const, yet it hands out a mutable default cell. A cell in both a fixed row and a fixed column
// gets the corner default.
CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const {
  CGridCtrl* self = const_cast<CGridCtrl*>(this);
  if (bFixedRow && bFixedCol) return &self->m_cellFixedRowColDef;
  if (bFixedRow) return &self->m_cellFixedRowDef;
  if (bFixedCol) return &self->m_cellFixedColDef;
  return &self->m_cellDefault;
}

// ------------------------------------------------------------------ size

CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol) {
  // When the registered class does not create a grid cell, the object is deleted and a plain
  // CGridCell is used instead. Grid and coordinates are set so that the cell can resolve its
  // defaults and redraw itself.
  CObject* object = m_pRtcDefault->CreateObject();
  CGridCellBase* cell = dynamic_cast<CGridCellBase*>(object);
  if (!cell) {
    delete object;
    cell = new CGridCell;
  }
  cell->SetGrid(this);
  cell->SetCoords(nRow, nCol);
  return cell;
}

// Out-of-range coordinates are ignored. The slot is nulled so that the destructor does not delete
// the cell a second time.
void CGridCtrl::DestroyCell(int nRow, int nCol) {
  if (nRow < 0 || nRow >= static_cast<int>(m_cells.size())) return;
  auto& row = m_cells[static_cast<size_t>(nRow)];
  if (nCol < 0 || nCol >= static_cast<int>(row.size())) return;
  delete row[static_cast<size_t>(nCol)];
  row[static_cast<size_t>(nCol)] = NULL;
}

// Only cells in fixed rows or columns have their marks rewritten. Example with one fixed row and
// one fixed column: (0,3) gets FIXED|FIXEDROW, (2,0) gets FIXED|FIXEDCOL and (0,0) gets all three.
// Other cells are written back unchanged.
void CGridCtrl::UpdateFixedStates() {
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c) {
      CGridCellBase* cell = m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (!cell) continue;
      DWORD state = cell->GetState();
      bool fixedRow = r < m_nFixedRows, fixedCol = c < m_nFixedCols;
      if (fixedRow || fixedCol) {
        state &= ~static_cast<DWORD>(GVIS_FIXEDROW | GVIS_FIXEDCOL);
        state |= GVIS_FIXED | (fixedRow ? GVIS_FIXEDROW : 0) | (fixedCol ? GVIS_FIXEDCOL : 0);
      }
      cell->SetState(state);
    }
}

// Editing ends first, because the edited cell may be removed. Example 5→3: rows 3 and 4 lose their
// cells before the resize. Growing adds rows of default height with a new cell in every column. A
// focus cell in a removed row is cleared, and a selection past the end is reset.
BOOL CGridCtrl::SetRowCount(int nRows) {
  if (nRows < 0) return FALSE;
  if (nRows == m_nRows) return TRUE;
  EndEditing();
  int oldRows = m_nRows;
  for (int r = nRows; r < oldRows; ++r)
    for (int c = 0; c < m_nCols; ++c) DestroyCell(r, c);
  m_cells.resize(static_cast<size_t>(nRows));
  m_arRowHeights.resize(static_cast<size_t>(nRows), m_cellDefault.GetHeight());
  m_nRows = nRows;
  for (int r = oldRows; r < nRows; ++r) {
    m_cells[static_cast<size_t>(r)].resize(static_cast<size_t>(m_nCols), NULL);
    for (int c = 0; c < m_nCols; ++c) m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = CreateCell(r, c);
  }
  if (m_nFixedRows > nRows) m_nFixedRows = nRows;
  if (m_idCurrentCell.row >= nRows) SetFocusCell(-1, -1);
  if (!IsValid(m_SelectedRange)) m_SelectedRange.Set();
  UpdateFixedStates();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// Same pattern as the rows. New columns take the default cell's width.
BOOL CGridCtrl::SetColumnCount(int nCols) {
  if (nCols < 0) return FALSE;
  if (nCols == m_nCols) return TRUE;
  EndEditing();
  int oldCols = m_nCols;
  for (int r = 0; r < m_nRows; ++r) {
    for (int c = nCols; c < oldCols; ++c) DestroyCell(r, c);
    auto& row = m_cells[static_cast<size_t>(r)];
    row.resize(static_cast<size_t>(nCols), NULL);
    for (int c = oldCols; c < nCols; ++c) row[static_cast<size_t>(c)] = CreateCell(r, c);
  }
  m_arColWidths.resize(static_cast<size_t>(nCols), m_cellDefault.GetWidth());
  m_nCols = nCols;
  if (m_nFixedCols > nCols) m_nFixedCols = nCols;
  if (m_idCurrentCell.col >= nCols) SetFocusCell(-1, -1);
  if (!IsValid(m_SelectedRange)) m_SelectedRange.Set();
  UpdateFixedStates();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// Example: old 2, new 1. Row 1's cells in non-fixed columns lose every fixed mark. Cells in fixed
// columns keep theirs, because UpdateFixedStates then marks them FIXED|FIXEDCOL again.
BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  int old = m_nFixedRows;
  m_nFixedRows = std::min(nFixedRows, m_nRows);
  // Cells of rows that stop being fixed lose their fixed marks.
  for (int r = m_nFixedRows; r < old && r < m_nRows; ++r)
    for (int c = m_nFixedCols; c < m_nCols; ++c) {
      CGridCellBase* cell = m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (cell) cell->SetState(cell->GetState() & ~static_cast<DWORD>(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL));
    }
  UpdateFixedStates();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// The r >= m_nFixedRows check keeps the marks of cells that stay fixed through their row.
BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return FALSE;
  int old = m_nFixedCols;
  m_nFixedCols = std::min(nFixedCols, m_nCols);
  // Cells of columns that stop being fixed lose their fixed marks.
  for (int r = 0; r < m_nRows; ++r)
    for (int c = m_nFixedCols; c < old && c < m_nCols; ++c) {
      CGridCellBase* cell = m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (cell && r >= m_nFixedRows)
        cell->SetState(cell->GetState() & ~static_cast<DWORD>(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL));
    }
  UpdateFixedStates();
  ResetScrollBars();
  Refresh();
  return TRUE;
}

// -1 for a row outside the grid.
int CGridCtrl::GetRowHeight(int nRow) const {
  return nRow >= 0 && nRow < m_nRows ? m_arRowHeights[static_cast<size_t>(nRow)] : -1;
}

// A height of 0 is allowed and hides the row: hit-testing and drawing skip it. Only the scroll
// bars are recomputed; there is no repaint.
BOOL CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= m_nRows || height < 0) return FALSE;
  m_arRowHeights[static_cast<size_t>(row)] = height;
  ResetScrollBars();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const {
  return nCol >= 0 && nCol < m_nCols ? m_arColWidths[static_cast<size_t>(nCol)] : -1;
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= m_nCols || width < 0) return FALSE;
  m_arColWidths[static_cast<size_t>(col)] = width;
  ResetScrollBars();
  return TRUE;
}

int CGridCtrl::GetFixedRowHeight() const {
  int h = 0;
  for (int r = 0; r < m_nFixedRows; ++r) h += GetRowHeight(r);
  return h;
}

int CGridCtrl::GetFixedColumnWidth() const {
  int w = 0;
  for (int c = 0; c < m_nFixedCols; ++c) w += GetColumnWidth(c);
  return w;
}

// Includes the fixed columns; the scrolling code subtracts them itself.
long CGridCtrl::GetVirtualWidth() const {
  long w = 0;
  for (int c = 0; c < m_nCols; ++c) w += GetColumnWidth(c);
  return w;
}

long CGridCtrl::GetVirtualHeight() const {
  long h = 0;
  for (int r = 0; r < m_nRows; ++r) h += GetRowHeight(r);
  return h;
}

// Hidden columns (width 0) are skipped, and the last shown one takes up the gap. Example: client
// 500, columns summing to 420 gives +80. A grid wider than its client is left as it is.
void CGridCtrl::ExpandLastColumn() {
  if (!m_hWnd || m_nCols == 0) return;
  int last = m_nCols - 1;
  while (last >= 0 && GetColumnWidth(last) == 0) --last;
  if (last < 0) return;
  CRect client;
  GetClientRect(&client);
  long width = GetVirtualWidth();
  if (width < client.Width()) m_arColWidths[static_cast<size_t>(last)] += static_cast<int>(client.Width() - width);
  ResetScrollBars();
}

// ----------------------------------------------------------------- cells

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const {
  if (!IsValid(nRow, nCol)) return NULL;
  return m_cells[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
}

// The new cell copies the old one through the virtual operator=, so converting a text cell to a
// check cell keeps its text and colours. An open editor on that cell is ended first, since the
// editor belongs to the old object. Grid and coordinates are set after the copy.
BOOL CGridCtrl::SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass) {
  if (!IsValid(nRow, nCol) || !pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
    return FALSE;
  CObject* object = pRuntimeClass->CreateObject();
  CGridCellBase* cell = dynamic_cast<CGridCellBase*>(object);
  if (!cell) {
    delete object;
    return FALSE;
  }
  if (m_idEditCell == CCellID(nRow, nCol)) EndEditing();
  CGridCellBase*& slot = m_cells[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
  if (slot) *cell = *slot;
  cell->SetGrid(this);
  cell->SetCoords(nRow, nCol);
  delete slot;
  slot = cell;
  return TRUE;
}

// Affects only cells created afterwards.
BOOL CGridCtrl::SetDefaultCellType(CRuntimeClass* pRuntimeClass) {
  if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) return FALSE;
  m_pRtcDefault = pRuntimeClass;
  return TRUE;
}

// Only the fields named in the mask change. The state goes through SetItemState so that its focus
// and read-only rules apply.
BOOL CGridCtrl::SetItem(const GV_ITEM* pItem) {
  if (!pItem) return FALSE;
  CGridCellBase* cell = GetCell(pItem->row, pItem->col);
  if (!cell) return FALSE;
  if (pItem->mask & GVIF_TEXT) cell->SetText(pItem->strText);
  if (pItem->mask & GVIF_PARAM) cell->SetData(pItem->lParam);
  if (pItem->mask & GVIF_IMAGE) cell->SetImage(pItem->iImage);
  if (pItem->mask & GVIF_STATE) SetItemState(pItem->row, pItem->col, pItem->nState);
  if (pItem->mask & GVIF_FORMAT) cell->SetFormat(pItem->nFormat);
  if (pItem->mask & GVIF_BKCLR) cell->SetBackClr(pItem->crBkClr);
  if (pItem->mask & GVIF_FGCLR) cell->SetTextClr(pItem->crFgClr);
  if (pItem->mask & GVIF_FONT) cell->SetFont(&pItem->lfFont);
  if (pItem->mask & GVIF_MARGIN) cell->SetMargin(pItem->nMargin);
  return TRUE;
}

// Format, font and margin come back as the cell's getters resolve them, including values inherited
// from the default cells.
BOOL CGridCtrl::GetItem(GV_ITEM* pItem) {
  if (!pItem) return FALSE;
  CGridCellBase* cell = GetCell(pItem->row, pItem->col);
  if (!cell) return FALSE;
  if (pItem->mask & GVIF_TEXT) pItem->strText = cell->GetText();
  if (pItem->mask & GVIF_PARAM) pItem->lParam = cell->GetData();
  if (pItem->mask & GVIF_IMAGE) pItem->iImage = cell->GetImage();
  if (pItem->mask & GVIF_STATE) pItem->nState = cell->GetState();
  if (pItem->mask & GVIF_FORMAT) pItem->nFormat = cell->GetFormat();
  if (pItem->mask & GVIF_BKCLR) pItem->crBkClr = cell->GetBackClr();
  if (pItem->mask & GVIF_FGCLR) pItem->crFgClr = cell->GetTextClr();
  if (pItem->mask & GVIF_FONT) pItem->lfFont = *cell->GetFont();
  if (pItem->mask & GVIF_MARGIN) pItem->nMargin = cell->GetMargin();
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str) {
  return SetOnCell(GetCell(nRow, nCol), [&](CGridCellBase& cell) { cell.SetText(str); });
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? CString(cell->GetText()) : CString();
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
  return SetOnCell(GetCell(nRow, nCol), [&](CGridCellBase& cell) { cell.SetData(lParam); });
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetData() : 0;
}

// A read-only state on the cell being edited closes its editor.
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return FALSE;
  // The focus mark follows the focus cell, not the caller.
  if ((state & GVIS_FOCUSED) && CCellID(nRow, nCol) != m_idCurrentCell) state &= ~static_cast<UINT>(GVIS_FOCUSED);
  cell->SetState(state);
  if (m_idEditCell == CCellID(nRow, nCol) && (state & GVIS_READONLY)) EndEditing();
  return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? static_cast<UINT>(cell->GetState()) : 0;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
  return SetOnCell(GetCell(nRow, nCol), [&](CGridCellBase& cell) { cell.SetFormat(nFormat); });
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? static_cast<UINT>(cell->GetFormat()) : 0;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
  return SetOnCell(GetCell(nRow, nCol), [&](CGridCellBase& cell) { cell.SetBackClr(cr); });
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetBackClr() : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
  return SetOnCell(GetCell(nRow, nCol), [&](CGridCellBase& cell) { cell.SetTextClr(cr); });
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetTextClr() : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* lf) {
  return SetOnCell(GetCell(nRow, nCol), [&](CGridCellBase& cell) { cell.SetFont(lf); });
}

// An invalid cell gives the normal default cell's font.
const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetFont() : m_cellDefault.GetFont();
}

BOOL CGridCtrl::IsItemEditing(int nRow, int nCol) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->IsEditing() : FALSE;
}

BOOL CGridCtrl::IsValid(const CCellRange& range) const {
  return range.IsValid() && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols;
}

// Needs the grid to be editable, the cell to be valid, and the cell not to be read-only.
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const {
  return m_bEditable && IsValid(nRow, nCol) && !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const {
  return m_bEnableSelection && m_SelectedRange.InRange(nRow, nCol);
}

// ------------------------------------------------------ focus, selection

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
  // An invalid cell clears the focus. The GVIS_FOCUSED mark moves from the old cell to the new one
  // and both are repainted. Returns the previous focus cell; the same cell again changes nothing.
  if (!IsValid(cell)) cell = CCellID();
  CCellID prev = m_idCurrentCell;
  if (cell == prev) return prev;
  m_idCurrentCell = cell;
  if (CGridCellBase* old = GetCell(prev.row, prev.col)) {
    old->SetState(old->GetState() & ~static_cast<DWORD>(GVIS_FOCUSED));
    RedrawCell(prev);
  }
  if (CGridCellBase* now = GetCell(cell.row, cell.col)) {
    now->SetState(now->GetState() | GVIS_FOCUSED);
    RedrawCell(cell);
  }
  return prev;
}

BOOL CGridCtrl::GetFocusCellEx(int& nRow, int& nCol) const {
  nRow = GetFocusRow();
  nCol = GetFocusColumn();
  return IsValid(m_idCurrentCell);
}

// Repaints only when there was a selection to clear.
void CGridCtrl::ResetSelectedRange() {
  if (m_SelectedRange.IsValid() && m_hWnd) Invalidate();
  m_SelectedRange.Set();
}

// Nothing happens while selection is off. An invalid range clears the selection. The whole window
// is repainted whenever it exists.
void CGridCtrl::SetSelectedRange(const CCellRange& Range, BOOL bForceRepaint) {
  if (!m_bEnableSelection) return;
  if (!IsValid(Range)) {
    m_SelectedRange.Set();
  } else {
    m_SelectedRange = Range;
  }
  if (m_hWnd) Invalidate();
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint) {
  SetSelectedRange(CCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol), bForceRepaint);
}

// An empty range while selection is disabled.
CCellRange CGridCtrl::GetSelectedRange() const { return m_bEnableSelection ? m_SelectedRange : CCellRange(); }

// Selects only the non-fixed cells, and nothing when there are none.
void CGridCtrl::SelectAllCells() {
  if (!m_bEnableSelection || m_nRows <= m_nFixedRows || m_nCols <= m_nFixedCols) return;
  SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

// The hook is called first, even when selection is off. The range spans the anchor and the current
// cell in normalized order. Example: anchor (5,2) and current (3,4) give rows 3..5, columns 2..4.
void CGridCtrl::OnSelecting(const CCellID& currentCell) {
  OnCellSelecting(currentCell.row, currentCell.col);
  if (!m_bEnableSelection || !IsValid(currentCell)) return;
  const CCellID& start = IsValid(m_SelectionStartCell) ? m_SelectionStartCell : currentCell;
  SetSelectedRange(std::min(start.row, currentCell.row), std::min(start.col, currentCell.col),
                   std::max(start.row, currentCell.row), std::max(start.col, currentCell.col));
}

// ------------------------------------------------------ geometry, scroll

int CGridCtrl::GetScrollPos32(int nBar) const { return m_hWnd ? ::GetScrollPos(m_hWnd, nBar) : 0; }

BOOL CGridCtrl::SetScrollPos32(int nBar, int nPos, BOOL bRedraw) {
  if (!m_hWnd) return FALSE;
  ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
  if (bRedraw) Invalidate();
  return TRUE;
}

// Sums the sizes before the cell. The scroll offset applies only to non-fixed rows and columns, so
// fixed cells stay in place. Example: widths 50, 60, 70, one fixed column, scrolled 30: column 2
// starts at 110 - 30 = 80.
BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p) {
  if (!IsValid(nRow, nCol) || !p) return FALSE;
  int x = 0, y = 0;
  for (int c = 0; c < nCol; ++c) x += GetColumnWidth(c);
  for (int r = 0; r < nRow; ++r) y += GetRowHeight(r);
  if (nCol >= m_nFixedCols) x -= GetScrollPos32(SB_HORZ);
  if (nRow >= m_nFixedRows) y -= GetScrollPos32(SB_VERT);
  p->x = x;
  p->y = y;
  return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) {
  POINT origin;
  if (!pRect || !GetCellOrigin(nRow, nCol, &origin)) return FALSE;
  pRect->left = origin.x;
  pRect->top = origin.y;
  pRect->right = origin.x + GetColumnWidth(nCol);
  pRect->bottom = origin.y + GetRowHeight(nRow);
  return TRUE;
}

// Fixed columns are searched from 0 and scrolled columns from fixedW minus the scroll position.
// Columns of width 0 are never hit. Example: fixed width 50, scroll 30, columns 1 and 2 of 60 and
// 70: x = 90 starts at 20, passes column 1 at 80 and lands in column 2, which ends at 150.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) {
  CCellID cell;
  if (point.x < 0 || point.y < 0) return cell;
  int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
  // column
  int col = -1;
  if (point.x < fixedW) {
    int x = 0;
    for (int c = 0; c < m_nFixedCols; ++c) {
      x += GetColumnWidth(c);
      if (point.x < x) { col = c; break; }
    }
  } else {
    int x = fixedW - GetScrollPos32(SB_HORZ);
    for (int c = m_nFixedCols; c < m_nCols; ++c) {
      x += GetColumnWidth(c);
      if (point.x < x && GetColumnWidth(c) > 0) { col = c; break; }
    }
  }
  int row = -1;
  if (point.y < fixedH) {
    int y = 0;
    for (int r = 0; r < m_nFixedRows; ++r) {
      y += GetRowHeight(r);
      if (point.y < y) { row = r; break; }
    }
  } else {
    int y = fixedH - GetScrollPos32(SB_VERT);
    for (int r = m_nFixedRows; r < m_nRows; ++r) {
      y += GetRowHeight(r);
      if (point.y < y && GetRowHeight(r) > 0) { row = r; break; }
    }
  }
  if (row < 0 || col < 0) return cell;
  if (!bAllowFixedCellCheck && IsCellFixed(row, col)) return cell;
  return CCellID(row, col);
}

// Left and top are clamped so that fixed parts wider than the client still give a valid, empty
// rectangle.
CRect CGridCtrl::GetClientNonFixedRect() {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  client.left = std::min<LONG>(client.right, GetFixedColumnWidth());
  client.top = std::min<LONG>(client.bottom, GetFixedRowHeight());
  return client;
}

// Intersects the client area with each ancestor's client area mapped into grid coordinates, up to
// the desktop. The result is the part actually shown when the grid sits inside a scrolled pane.
// MapWindowPoints with 2 points converts the whole RECT.
CRect CGridCtrl::GetShownClientRect() {
  CRect shown;
  if (!m_hWnd) return shown;
  GetClientRect(&shown);
  const HWND desktop = ::GetDesktopWindow();
  for (HWND parent = ::GetAncestor(m_hWnd, GA_PARENT); parent && parent != desktop;
       parent = ::GetAncestor(parent, GA_PARENT)) {
    RECT room{};
    ::GetClientRect(parent, &room);
    ::MapWindowPoints(parent, m_hWnd, reinterpret_cast<POINT*>(&room), 2);
    shown.IntersectRect(shown, CRect(room));
  }
  return shown;
}

// A non-fixed cell counts only if it reaches past the fixed area. Example: fixed width 50 and a
// cell scrolled to 20..45 is hidden. A zero-width cell counts when its left edge is at or past the
// fixed edge.
BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol) || !m_hWnd) return FALSE;
  CRect client, rect;
  GetClientRect(&client);
  GetCellRect(nRow, nCol, &rect);
  int minX = nCol < m_nFixedCols ? 0 : GetFixedColumnWidth();
  int minY = nRow < m_nFixedRows ? 0 : GetFixedRowHeight();
  bool inX = rect.left < client.right && (rect.right > minX || (rect.right == rect.left && rect.left >= minX));
  bool inY = rect.top < client.bottom && (rect.bottom > minY || (rect.bottom == rect.top && rect.top >= minY));
  return inX && inY;
}

// Hit-tests the top-left corner of the non-fixed area, with fixed cells excluded.
CCellID CGridCtrl::GetTopleftNonFixedCell(BOOL bForceRecalculation) {
  CRect area = GetClientNonFixedRect();
  CCellID cell = GetCellFromPt(CPoint(area.left, area.top), FALSE);
  return cell;
}

// Rows are probed in the first non-fixed column and columns in the first non-fixed row. When there
// is no such column or row, the probe is out of range and the range stays at -1.
CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect) {
  CRect area = GetClientNonFixedRect();
  int minRow = -1, maxRow = -1, minCol = -1, maxCol = -1;
  for (int r = m_nFixedRows; r < m_nRows; ++r)
    if (IsCellVisible(r, std::max(m_nFixedCols, std::min(m_nCols - 1, m_nFixedCols)))) {
      if (minRow < 0) minRow = r;
      maxRow = r;
    }
  for (int c = m_nFixedCols; c < m_nCols; ++c)
    if (IsCellVisible(std::max(m_nFixedRows, std::min(m_nRows - 1, m_nFixedRows)), c)) {
      if (minCol < 0) minCol = c;
      maxCol = c;
    }
  if (pRect) *pRect = area;
  return CCellRange(minRow, minCol, maxRow, maxCol);
}

// Scrolls only as far as needed. Example: area 20..200 with the cell at 190..210 and pos 100
// scrolls to 110. A cell taller or wider than the area is not scrolled toward its far edge.
void CGridCtrl::EnsureVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol) || !m_hWnd) return;
  CRect area = GetClientNonFixedRect();
  CRect rect;
  GetCellRect(nRow, nCol, &rect);
  if (nRow >= m_nFixedRows) {
    int pos = GetScrollPos32(SB_VERT);
    if (rect.top < area.top)
      SetScrollPos32(SB_VERT, pos - (area.top - rect.top));
    else if (rect.bottom > area.bottom && rect.Height() <= area.Height())
      SetScrollPos32(SB_VERT, pos + (rect.bottom - area.bottom));
  }
  if (nCol >= m_nFixedCols) {
    int pos = GetScrollPos32(SB_HORZ);
    if (rect.left < area.left)
      SetScrollPos32(SB_HORZ, pos - (area.left - rect.left));
    else if (rect.right > area.right && rect.Width() <= area.Width())
      SetScrollPos32(SB_HORZ, pos + (rect.right - area.right));
  }
}

// Showing or hiding a bar resizes the client and sends WM_SIZE, which calls back here. The flag
// stops that nested call.
void CGridCtrl::ResetScrollBars() {
  if (!m_hWnd || m_bInResetScroll) return;
  m_bInResetScroll = TRUE;
  // The client area without bars, then the bars that the content needs
  // (a shown bar takes room from the other direction).
  CRect window;
  ::GetClientRect(m_hWnd, &window);
  DWORD style = GetStyle();
  int fullW = window.Width() + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  int fullH = window.Height() + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
  long contentW = GetVirtualWidth(), contentH = GetVirtualHeight();
  bool needV = contentH > fullH, needH = contentW > fullW;
  // A vertical bar narrows the width. Example: full 400x300, content 380x500: the vertical bar is
  // needed, and 380 > 383 is false, so there is no horizontal bar.
  if (needV && !needH) needH = contentW > fullW - ::GetSystemMetrics(SM_CXVSCROLL);
  if (needH && !needV) needV = contentH > fullH - ::GetSystemMetrics(SM_CYHSCROLL);
  ::ShowScrollBar(m_hWnd, SB_VERT, needV);
  ::ShowScrollBar(m_hWnd, SB_HORZ, needH);
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  // The page is the non-fixed client part and the range is the non-fixed content, so the top
  // position is content minus page.
  int pageW = std::max(0, client.Width() - GetFixedColumnWidth());
  int pageH = std::max(0, client.Height() - GetFixedRowHeight());
  long scrollW = contentW - GetFixedColumnWidth(), scrollH = contentH - GetFixedRowHeight();
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  // The range is inclusive, hence the -1.
  si.nMax = needH ? static_cast<int>(std::max(0L, scrollW - 1)) : 0;
  si.nPage = needH ? static_cast<UINT>(pageW) : 0;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &si, FALSE);
  // A hidden bar's position is reset to 0 so that its content is not left scrolled out of reach.
  if (!needH) ::SetScrollPos(m_hWnd, SB_HORZ, 0, FALSE);
  si.nMax = needV ? static_cast<int>(std::max(0L, scrollH - 1)) : 0;
  si.nPage = needV ? static_cast<UINT>(pageH) : 0;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, FALSE);
  if (!needV) ::SetScrollPos(m_hWnd, SB_VERT, 0, FALSE);
  m_bInResetScroll = FALSE;
}

// A line of the arrows and the wheel is the first shown row or column past
// the fixed ones: a hidden one (0 high or wide) made it a pixel, and a grid
// whose first rows a choice hides crept three pixels a notch.
void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  int pos = GetScrollPos32(SB_VERT);
  int line = 0;
  // Example: rows 1..3 of heights 0, 0 and 20 give a line of 20. With no shown row, the line is 1.
  for (int r = m_nFixedRows; r < m_nRows && line <= 0; ++r) line = GetRowHeight(r);
  line = std::max(1, line);
  int page = std::max(1, GetClientNonFixedRect().Height());
  if (ScrollTo(nSBCode, nPos, line, page, &pos)) SetScrollPos32(SB_VERT, pos);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  int pos = GetScrollPos32(SB_HORZ);
  int line = 0;
  for (int c = m_nFixedCols; c < m_nCols && line <= 0; ++c) line = GetColumnWidth(c);
  line = std::max(1, line);
  int page = std::max(1, GetClientNonFixedRect().Width());
  if (ScrollTo(nSBCode, nPos, line, page, &pos)) SetScrollPos32(SB_HORZ, pos);
}

// --------------------------------------------------------------- drawing

BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC) {
  // With a DC the cell is painted at once; without one it is invalidated and left to WM_PAINT.
  // FALSE for a cell that is not visible or while drawing is off.
  if (!m_bAllowDraw || !m_hWnd || !IsCellVisible(nRow, nCol)) return FALSE;
  CRect rect;
  GetCellRect(nRow, nCol, &rect);
  if (pDC) {
    DrawCell(pDC, nRow, nCol, rect, TRUE);
  } else {
    InvalidateRect(rect, TRUE);
  }
  return TRUE;
}

// TRUE if any cell of the row was repainted or invalidated.
BOOL CGridCtrl::RedrawRow(int row) {
  BOOL any = FALSE;
  for (int c = 0; c < m_nCols; ++c) any |= RedrawCell(row, c);
  return any;
}

BOOL CGridCtrl::RedrawColumn(int col) {
  BOOL any = FALSE;
  for (int r = 0; r < m_nRows; ++r) any |= RedrawCell(r, col);
  return any;
}

void CGridCtrl::Refresh() {
  if (m_hWnd && m_bAllowDraw) Invalidate();
}

void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars) {
  m_bAllowDraw = bAllowDraw;
  if (bAllowDraw && bResetScrollBars) ResetScrollBars();
  if (bAllowDraw) Refresh();
}

// Hidden rows and columns have empty rectangles and are skipped.
void CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, const CRect& rect, BOOL bErase) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell || rect.IsRectEmpty()) return;
  cell->Draw(pDC, nRow, nCol, rect, bErase);
}

void CGridCtrl::OnDraw(CDC* pDC) {
  if (!m_bAllowDraw || !pDC) return;
  CRect client;
  GetClientRect(&client);
  // Each cell paints its whole rectangle: the grid's background shows only
  // beside the cells, where they tile a rectangle without a gap.
  struct Shown {
    int row, col;
    CRect rect;
  };
  std::vector<Shown> shown;
  CRect cells(0, 0, 0, 0);
  // The summed cell area is checked against the union's area. They are equal only when the cells
  // cover the union with no gap or overlap.
  long long area = 0;
  for (int r = 0; r < m_nRows; ++r)
    for (int c = 0; c < m_nCols; ++c) {
      if (!IsCellVisible(r, c)) continue;
      CRect rect;
      GetCellRect(r, c, &rect);
      if (rect.IsRectEmpty()) continue;
      shown.push_back({r, c, rect});
      cells = cells.IsRectEmpty() ? rect : (cells | rect);
      area += static_cast<long long>(rect.Width()) * rect.Height();
    }
  // Example: a union of 300x200 with 60000 summed leaves only the four strips around the cells to
  // fill. Any mismatch fills the whole client before the cells paint over it.
  if (!cells.IsRectEmpty() && area == static_cast<long long>(cells.Width()) * cells.Height()) {
    const CRect strips[] = {CRect(client.left, client.top, client.right, cells.top),
                            CRect(client.left, cells.bottom, client.right, client.bottom),
                            CRect(client.left, cells.top, cells.left, cells.bottom),
                            CRect(cells.right, cells.top, client.right, cells.bottom)};
    for (const CRect& strip : strips)
      if (!strip.IsRectEmpty()) pDC->FillSolidRect(strip, m_crGridBkColour);
  } else {
    pDC->FillSolidRect(client, m_crGridBkColour);
  }
  for (const Shown& cell : shown) {
    const CRect& rect = cell.rect;
    DrawCell(pDC, cell.row, cell.col, rect, TRUE);
    // The grid lines along the cell's right and bottom edges.
    CRect right(rect.right - 1, rect.top, rect.right, rect.bottom), bottom(rect.left, rect.bottom - 1, rect.right, rect.bottom);
    // The lines sit on the last pixel column and row inside each cell, painted after the cell.
    pDC->FillSolidRect(right, m_crGridLineColour);
    pDC->FillSolidRect(bottom, m_crGridLineColour);
  }
  // Where the keyboard is: a frame around the focus cell while the grid has
  // the focus and no editor lies over the cell (the editor shows its caret).
  if (m_bFrameFocus && IsValid(m_idCurrentCell) && m_idCurrentCell != m_idEditCell && ::GetFocus() == m_hWnd &&
      IsCellVisible(m_idCurrentCell.row, m_idCurrentCell.col)) {
    CRect rect;
    GetCellRect(m_idCurrentCell.row, m_idCurrentCell.col, &rect);
    rect.right -= 1;   // inside the grid lines
    rect.bottom -= 1;
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWTEXT);
    // Two nested one-pixel frames, stopping early on cells too small for them.
    for (int inset = 0; inset < 2 && rect.Width() > 2 && rect.Height() > 2; ++inset) {
      pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + 1), frame);
      pDC->FillSolidRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), frame);
      pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), frame);
      pDC->FillSolidRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), frame);
      rect.DeflateRect(1, 1);
    }
  }
}

// The focus frame depends on which window has the focus, so the focus cell is repainted when focus
// is gained and when it is lost.
void CGridCtrl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  RedrawCell(m_idCurrentCell);
}

void CGridCtrl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  RedrawCell(m_idCurrentCell);
}

void CGridCtrl::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

// TRUE with nothing erased; OnDraw paints the background itself.
BOOL CGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  ResetScrollBars();
}

// The edit cell is cleared and the title tip window destroyed before the grid window goes.
void CGridCtrl::OnDestroy() {
  m_idEditCell = CCellID();
  if (m_TitleTip.m_hWnd) m_TitleTip.DestroyWindow();
  CWnd::OnDestroy();
}

// Return on the cell the grid shows with its focus frame is the cell's (it
// opens the editor, and a Return that reaches the grid while its editor
// opens goes to the editor) before it reaches the dialog's default button.
// The grid claims the key and its character alike: the character opens the
// editor (OnChar), and a dialog manager asked only for the key would take
// the character as a dialog key that already acted.
LRESULT CGridCtrl::OnGetDlgCode(WPARAM, LPARAM lParam) {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // A grid without a cell to edit (a table to read) leaves Tab to the
  // dialog, which moves on: it would keep the focus and do nothing.
  CCellID editable;
  // Ctrl held leaves Tab (Ctrl+Tab) to the dialog.
  if (m_bHandleTabKey && !gridkit::KeyDown(VK_CONTROL) && FindNextEditableCell(editable, TRUE)) code |= DLGC_WANTTAB;
  // lParam may be NULL, and then no Return check is made.
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  const bool enter = msg && ((msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) ||
                             (msg->message == WM_CHAR && msg->wParam == '\r'));
  // Return is claimed only while the grid has the focus and is visible, and only when it either
  // shows a focus frame on a visible cell or has an editor open.
  if (enter && ::GetFocus() == m_hWnd && ::IsWindowVisible(m_hWnd) &&
      ((m_bFrameFocus && IsValid(m_idCurrentCell) && IsCellVisible(m_idCurrentCell.row, m_idCurrentCell.col)) ||
       m_idEditCell.IsValid()))
    code |= DLGC_WANTMESSAGE;
  return code;
}

LRESULT CGridCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam) {
  // The handle is only stored. Its LOGFONT goes into all four default cells, so every cell without
  // a font of its own follows it.
  m_hFont = reinterpret_cast<HFONT>(wParam);
  LOGFONT lf{};
  if (m_hFont && ::GetObjectA(m_hFont, sizeof lf, &lf)) {
    CGridDefaultCell* cells[] = {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef};
    for (CGridDefaultCell* cell : cells) cell->SetFont(&lf);
  }
  // The low word of lParam is the redraw flag of WM_SETFONT.
  if (LOWORD(lParam)) Invalidate();
  return 0;
}

LRESULT CGridCtrl::OnGetFontMsg(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }

// ---------------------------------------------------- hooks and defaults

void CGridCtrl::OnCheckChanged(int, int) {}
// Empty hooks for derived grids to override. OnTabOut lets Tab leave the grid by default.
void CGridCtrl::OnComboSelected(int, int, int) {}
void CGridCtrl::OnButtonClicked(int, int) {}
void CGridCtrl::OnCellSelecting(int, int) {}
void CGridCtrl::OnKeyDone(int, int, UINT) {}
CString CGridCtrl::GetCellTipText(int, int) { return CString(); }
BOOL CGridCtrl::OnTabOut(int, int, BOOL) { return TRUE; }
void CGridCtrl::OnFixedColumnClick(CCellID&) {}
void CGridCtrl::OnFixedRowClick(CCellID&) {}

// Drag-and-drop and printing are not set up headless: they do nothing.
void CGridCtrl::OnBeginDrag() {}
DWORD CGridCtrl::OnDragEnter(void*, DWORD, CPoint) { return 0; }
DWORD CGridCtrl::OnDragOver(void*, DWORD, CPoint) { return 0; }
void CGridCtrl::OnDragLeave() {}
BOOL CGridCtrl::OnDrop(void*, DWORD, CPoint) { return FALSE; }
void* CGridCtrl::CreateDragImage(CPoint*) { return NULL; }
void CGridCtrl::OnBeginPrinting(CDC*, void*) {}
void CGridCtrl::OnPrint(CDC*, void*) {}
void CGridCtrl::OnEndPrinting(CDC*, void*) {}
void CGridCtrl::PrintFixedRowCells(int, int, int&, CRect&, CDC*, BOOL&) {}
void CGridCtrl::PrintColumnHeadings(CDC*, void*) {}
void CGridCtrl::PrintHeader(CDC*, void*) {}
void CGridCtrl::PrintFooter(CDC*, void*) {}
void CGridCtrl::PrintRowButtons(CDC*, void*) {}

// Sends a WM_NOTIFY with the row, column and control ID to the parent and returns the parent's
// answer. It returns 0 without a window or parent. The stack structure is enough because
// SendMessage returns only after the parent has handled it.
LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const {
  if (!m_hWnd) return 0;
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return 0;
  NM_GRIDVIEW nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
  nm.hdr.code = static_cast<UINT>(nMessage);
  nm.iRow = nRow;
  nm.iColumn = nCol;
  return ::SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// -------------------------------------------------------------- clipboard

CString CGridCtrl::CopyTextFromGrid() {
  // Columns are separated by tabs and every row ends with CRLF. Example: a 2x2 selection gives
  // "a\tb\r\nc\td\r\n".
  CCellRange range = GetSelectedRange();
  if (!IsValid(range)) return CString();
  CString text;
  for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r) {
    for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c) {
      if (c > range.GetMinCol()) text += '\t';
      text += GetItemText(r, c);
    }
    text += "\r\n";
  }
  if (::OpenClipboard(m_hWnd)) {
    ::EmptyClipboard();
    // The terminating null is copied too.
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(text.GetLength()) + 1);
    if (mem) {
      std::memcpy(::GlobalLock(mem), text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
      ::GlobalUnlock(mem);
      // On success the clipboard owns the memory; otherwise it is freed here.
      if (!::SetClipboardData(CF_TEXT, mem)) ::GlobalFree(mem);
    }
    ::CloseClipboard();
  }
  // The text is returned even when the clipboard could not be opened.
  return text;
}

// CRs are dropped, lines are split at LF and fields at tabs. The text goes down and right from the
// cell and is clipped at the grid's edges. A non-editable cell is skipped but still uses up its
// column. Example: "1\t2\r\n3\r\n" at (2,1) sets (2,1)=1, (2,2)=2 and (3,1)=3.
BOOL CGridCtrl::PasteTextToGrid(CCellID cell, const CString& text) {
  if (!IsValid(cell) || !m_bEnableSelection) return FALSE;
  int r = cell.row, start = 0;
  CString all(text);
  all.Remove('\r');
  while (start <= all.GetLength() && r < m_nRows) {
    int end = all.Find('\n', start);
    if (end < 0) end = all.GetLength();
    CString line = all.Mid(start, end - start);
    // The empty piece after a final LF stops the loop. An empty line in the middle still sets its
    // first cell to "" and moves down a row.
    if (line.IsEmpty() && end == all.GetLength()) break;
    int c = cell.col, from = 0;
    while (c < m_nCols) {
      int tab = line.Find('\t', from);
      CString value = tab < 0 ? line.Mid(from) : line.Mid(from, tab - from);
      if (IsCellEditable(r, c)) SetItemText(r, c, value);
      ++c;
      if (tab < 0) break;
      from = tab + 1;
    }
    ++r;
    start = end + 1;
  }
  Refresh();
  return TRUE;
}

// Only editable cells in the selection are cleared.
void CGridCtrl::CutSelectedText() {
  CCellRange range = GetSelectedRange();
  if (!IsValid(range)) return;
  for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r)
    for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c)
      if (IsCellEditable(r, c)) SetItemText(r, c, "");
  Refresh();
}

void CGridCtrl::OnEditCut() {
  if (!IsValid(GetSelectedRange())) return;
  // Copied before clearing, so the clipboard holds the text that was cut.
  CopyTextFromGrid();
  CutSelectedText();
}

void CGridCtrl::OnEditCopy() { CopyTextFromGrid(); }

void CGridCtrl::OnEditPaste() {
  // Needs selection on, a valid focus cell and an open clipboard. The paste starts at the focus
  // cell.
  if (!m_bEnableSelection || !IsValid(m_idCurrentCell) || !::OpenClipboard(m_hWnd)) return;
  CString text;
  if (HANDLE mem = ::GetClipboardData(CF_TEXT)) {
    const char* bytes = static_cast<const char*>(::GlobalLock(mem));
    size_t size = ::GlobalSize(mem);
    // strnlen bounds the read by the block's size, in case the data has no terminator.
    if (bytes) text = CString(bytes, static_cast<int>(strnlen(bytes, size)));
    ::GlobalUnlock(mem);
  }
  ::CloseClipboard();
  PasteTextToGrid(m_idCurrentCell, text);
}

void CGridCtrl::OnEditSelectAll() { SelectAllCells(); }
