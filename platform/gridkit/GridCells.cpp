// The cell classes of the kit: the base, the text cell, the default cells,
// the check box cell and the combo box cell.
#include "GridCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

// The font of a cell outside any grid.
const LOGFONT& FallbackFont() {
  // Built once, on the first call. Every caller gets the same static LOGFONT, so the pointer that
  // CGridCell::GetFont returns from it stays valid for the life of the program. A negative
  // lfHeight asks for a character height of 11 logical units.
  static LOGFONT lf = [] {
    LOGFONT f{};
    f.lfHeight = -11;
    f.lfWeight = FW_NORMAL;
    std::strcpy(f.lfFaceName, "MS Sans Serif");
    return f;
  }();
  return lf;
}

// CLR_DEFAULT means the cell has no colour of its own. For example, own = CLR_DEFAULT with
// fallback = grey gives grey, and own = red gives red whatever the fallback is.
COLORREF Resolve(COLORREF own, COLORREF fallback) { return own == CLR_DEFAULT ? fallback : own; }

}  // namespace

// ----------------------------------------------------------- CGridCellBase

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

CGridCellBase::CGridCellBase() = default;
CGridCellBase::~CGridCellBase() = default;

// Picks one of the grid's four default cells by the cell's fixed-row and fixed-column flags. A
// cell outside any grid gets NULL, so its getters fall back to their built-in values.
CGridCellBase* CGridCellBase::GetDefaultCell() const {
  CGridCtrl* grid = GetGrid();
  return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : NULL;
}

// Copies through the target's virtual setters, so a target with its own storage rules (a default
// cell ignoring a NULL font) keeps them. Assigning a cell to itself does nothing.
void CGridCellBase::operator=(const CGridCellBase& cell) {
  if (this == &cell) return;
  SetGrid(cell.GetGrid());
  SetText(cell.GetText());
  SetImage(cell.GetImage());
  SetData(cell.GetData());
  SetState(cell.GetState());
  SetTextClr(cell.GetTextClr());
  SetBackClr(cell.GetBackClr());
  SetMargin(cell.GetMargin());
  // The raw format and font: "none of its own" stays so.
  if (const CGridCell* text = dynamic_cast<const CGridCell*>(&cell)) {
    // m_nFormat may be the -1 "take the default cell's" marker. GetFormat would turn that into a
    // concrete format, which would stop the copy following later changes to the defaults.
    SetFormat(text->m_nFormat);
    // A NULL m_plfFont passes on as SetFont(NULL), which drops any font the target had.
    SetFont(text->m_plfFont);
  } else {
    SetFormat(cell.GetFormat());
    SetFont(cell.IsDefaultFont() ? NULL : cell.GetFont());
  }
}

// Measures on a device context of the grid's window, or of the screen when the cell has no grid.
// It uses a GDI font made from the cell's resolved LOGFONT. A NULL string measures as empty,
// giving 0 width.
CSize CGridCellBase::GetTextExtent(LPCTSTR str, CDC* pDC) {
  CGridCtrl* grid = GetGrid();
  HDC dc = ::GetDC(grid ? grid->m_hWnd : NULL);
  HFONT font = ::CreateFontIndirectA(GetFont());
  // The old font must be selected back before DeleteObject runs on the new one, because a font
  // still selected into a DC cannot be freed.
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{0, 0};
  const char* text = str ? str : "";
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::ReleaseDC(grid ? grid->m_hWnd : NULL, dc);
  return CSize(size.cx, size.cy);
}

// Text size plus the margin on both sides. Example: text 40x13 with margin 3 gives 46x19.
CSize CGridCellBase::GetCellExtent(CDC* pDC) {
  CSize size = GetTextExtent(GetText(), pDC);
  size.cx += 2 * static_cast<int>(GetMargin());
  size.cy += 2 * static_cast<int>(GetMargin());
  return size;
}

// Shrinks only horizontally; vertical placement is left to the DT_VCENTER format. Example: left 0,
// right 78, margin 3 gives 3..75. FALSE only for a NULL rectangle.
BOOL CGridCellBase::GetTextRect(LPRECT pRect) {
  if (!pRect) return FALSE;
  int margin = static_cast<int>(GetMargin());
  pRect->left += margin;
  pRect->right -= margin;
  return TRUE;
}

// Each colour is resolved in order: the cell's own, then its default cell's, then the system
// window colours for a cell without a grid. A selected cell that is not fixed is drawn in
// highlight colours whatever its own colours are. While an editor is open the text is left out,
// since the editor window lies over the cell.
BOOL CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
  if (!pDC) return FALSE;
  CGridCellBase* def = GetDefaultCell();
  COLORREF back = Resolve(GetBackClr(), def ? def->GetBackClr() : ::GetSysColor(COLOR_WINDOW));
  COLORREF text = Resolve(GetTextClr(), def ? def->GetTextClr() : ::GetSysColor(COLOR_WINDOWTEXT));
  if (IsSelected() && !IsFixed()) {
    back = ::GetSysColor(COLOR_HIGHLIGHT);
    text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  if (bEraseBkgnd) pDC->FillSolidRect(rect, back);
  DrawCellText(pDC, rect, text, !IsEditing());
  return TRUE;
}

// The temporary CFont is destroyed at the end of scope, which is after the old font is reselected
// below. GetTextRect is virtual, so check cells move their text past the box here.
void CGridCellBase::DrawCellText(CDC* pDC, CRect rect, COLORREF colour, BOOL showText) {
  CFont font;
  font.CreateFontIndirect(GetFont());
  CFont* oldFont = pDC->SelectObject(&font);
  pDC->SetTextColor(colour);
  pDC->SetBkMode(TRANSPARENT);
  GetTextRect(rect);
  // A tab in a cell's text (a label and its qualifier) stands as blanks to
  // the next tab stop; drawn as it is, the font shows a box for it.
  if (showText) pDC->DrawText(GetText(), -1, rect, GetFormat() | DT_EXPANDTABS);
  pDC->SelectObject(oldFont);
}

// --------------------------------------------------------------- CGridCell

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

CGridCell::CGridCell() : m_nFormat(static_cast<DWORD>(-1)), m_nMargin(static_cast<UINT>(-1)) {}

// The cell owns its heap copy of the font.
CGridCell::~CGridCell() { delete m_plfFont; }

// A NULL font frees the cell's copy, so GetFont follows the default cell again. An existing copy
// is reused rather than reallocated.
void CGridCell::SetFont(const LOGFONT* plf) {
  if (!plf) {
    delete m_plfFont;
    m_plfFont = NULL;
    return;
  }
  if (!m_plfFont) m_plfFont = new LOGFONT;
  *m_plfFont = *plf;
}

// -1 means the format comes from the default cell. Without a grid, a left-aligned, vertically
// centred single line is used.
DWORD CGridCell::GetFormat() const {
  if (m_nFormat == static_cast<DWORD>(-1)) {
    CGridCellBase* def = GetDefaultCell();
    return def ? def->GetFormat() : (DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  return m_nFormat;
}

// The def != this check keeps a cell that is its own default from asking itself forever. With no
// usable default the margin is 3.
UINT CGridCell::GetMargin() const {
  if (m_nMargin != static_cast<UINT>(-1)) return m_nMargin;
  CGridCellBase* def = GetDefaultCell();
  return def && def != this ? def->GetMargin() : 3;
}

// The order is the cell's own copy, then the default cell's font, then the static fallback.
const LOGFONT* CGridCell::GetFont() const {
  if (m_plfFont) return m_plfFont;
  CGridCellBase* def = GetDefaultCell();
  return def && def != this ? def->GetFont() : &FallbackFont();
}

// While an editor is open, further keys go to it as WM_CHAR. nChar also reaches a new editor, so
// the key that started editing becomes its first input.
BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) {
  if (m_bEditing) {
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, nChar);
    return TRUE;
  }
  DWORD format = GetFormat();
  // DT_LEFT is 0, so right and centre are tested and anything else is left. Example:
  // DT_CENTER|DT_VCENTER gives ES_CENTER.
  DWORD style = (format & DT_RIGHT) ? ES_RIGHT : (format & DT_CENTER) ? ES_CENTER : ES_LEFT;
  m_bEditing = TRUE;
  return KeepEditor(new CInPlaceEdit(GetGrid(), rect, style, nID, nRow, nCol, GetText(), nChar));
}

// An editor whose window did not get created is deleted, and the editing flag is cleared, so the
// cell is not left marked as editing. On success the cell keeps only the pointer; OnEndEdit later
// drops it without deleting it.
BOOL CGridCell::KeepEditor(CWnd* editor) {
  m_pEditWnd = editor;
  if (m_pEditWnd->m_hWnd) return TRUE;
  delete m_pEditWnd;
  m_pEditWnd = NULL;
  m_bEditing = FALSE;
  return FALSE;
}

// dynamic_cast gives NULL when no editor is open or it is not an in-place edit, and then nothing
// happens.
void CGridCell::EndEdit() {
  if (CInPlaceEdit* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->EndEdit();
}

// Called when the editor is done. It clears the pointer and the flag but does not delete the
// window.
void CGridCell::OnEndEdit() {
  m_pEditWnd = NULL;
  m_bEditing = FALSE;
}

// -------------------------------------------------------- CGridDefaultCell

IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

CGridDefaultCell::CGridDefaultCell() : m_Size(78, 19) {
  // Default cells hold concrete values, never the -1 markers, so the chain of inherited values
  // ends at them.
  m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  m_nMargin = 3;
  m_lfFont = FallbackFont();
}

// A NULL font is ignored, so a default cell always keeps a font. It is stored in a member, not on
// the heap.
void CGridDefaultCell::SetFont(const LOGFONT* plf) {
  if (plf) m_lfFont = *plf;
}

// ------------------------------------------------------------ CGridCellBox

IMPLEMENT_DYNAMIC(CGridCellBox, CGridCell)

void CGridCellBox::CopyBoxState(const CGridCellBox& other) {
  // Only the on and disabled flags are copied. m_Rect stays as this cell's own last drawn place.
  m_bOn = other.m_bOn;
  m_bDisabled = other.m_bDisabled;
}

// Returns the previous state. The cell redraws only once it has been drawn (m_Rect is set) and
// sits in a grid.
BOOL CGridCellBox::SetOn(BOOL bOn) {
  BOOL old = m_bOn;
  m_bOn = bOn;
  if (!m_Rect.IsRectEmpty() && GetGrid()) GetGrid()->RedrawCell(m_nRow, m_nCol);
  return old;
}

BOOL CGridCellBox::SetDisabled(BOOL bDisabled) {
  BOOL old = m_bDisabled;
  m_bDisabled = bDisabled;
  if (!m_Rect.IsRectEmpty() && GetGrid()) GetGrid()->RedrawCell(m_nRow, m_nCol);
  return old;
}

// The box is a square whose side is the scroll-bar arrow width, inset by margin-1 from the
// top-left. It is centred horizontally when the cell is wide enough. Example: side 17, margin 3,
// cell 0..100: 100 > 23, so left = 41, right = 57, top = 2, bottom = 18. A cell 0..20 wide gives
// left 2, right 18.
CRect CGridCellBox::BoxPlacement(const CRect& cell, int margin) {
  int side = ::GetSystemMetrics(SM_CXHSCROLL);
  CRect place(cell.left + margin - 1, cell.top + margin - 1, 0, 0);
  if (cell.Width() > side + 2 * margin) place.left = cell.left + (cell.Width() - side) / 2;
  place.right = place.left + side - 1;
  place.bottom = place.top + side - 1;
  return place;
}

// After the state flips, the grid repaints the cell and calls its OnCheckChanged hook, which
// derived grids use to react.
void CGridCellBox::Toggle() {
  SetOn(!m_bOn);
  if (CGridCtrl* grid = GetGrid()) {
    grid->RedrawCell(m_nRow, m_nCol);
    grid->OnCheckChanged(m_nRow, m_nCol);
  }
}

// m_Rect is refreshed from the grid so that the cell-relative point becomes a client point. Only a
// click inside the box toggles; a click on the label does not.
void CGridCellBox::OnClick(CPoint PointCellRelative) {
  if (m_bDisabled) return;
  // The cell's place now (it may not have been drawn yet).
  if (CGridCtrl* grid = GetGrid()) grid->GetCellRect(m_nRow, m_nCol, &m_Rect);
  CPoint point = PointCellRelative + m_Rect.TopLeft();
  if (GetBoxPlacement().PtInRect(point)) Toggle();
}

// Returns TRUE, so the key counts as handled even when the box is disabled.
BOOL CGridCellBox::OnSpaceKey() {
  if (!m_bDisabled) Toggle();
  return TRUE;
}

// The base draw paints the background and text first, then the frame control is drawn over it.
// Recording m_Rect is what lets later SetOn/SetDisabled calls repaint.
BOOL CGridCellBox::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
  BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
  m_Rect = rect;
  CRect box = GetBoxPlacement();
  UINT state = BoxStyle() | (m_bOn ? DFCS_CHECKED : 0) | (m_bDisabled ? DFCS_INACTIVE : 0);
  if (pDC) pDC->DrawFrameControl(box, DFC_BUTTON, state);
  return drawn;
}

// ---------------------------------------------------------- CGridCellCheck

IMPLEMENT_DYNCREATE(CGridCellCheck, CGridCellBox)

CGridCellCheck::CGridCellCheck() = default;

void CGridCellCheck::operator=(const CGridCellBase& cell) {
  CGridCellBase::operator=(cell);
  if (const CGridCellCheck* check = dynamic_cast<const CGridCellCheck*>(&cell)) CopyBoxState(*check);
}

// Adds the box and its two margins to the width, and makes the height at least the box plus
// margins. Example: text extent 46x19, side 17, margin 3 gives 69x23.
CSize CGridCellCheck::GetCellExtent(CDC* pDC) {
  CSize size = CGridCell::GetCellExtent(pDC);
  size.cx += ::GetSystemMetrics(SM_CXHSCROLL) + 2 * static_cast<int>(GetMargin());
  size.cy = std::max<LONG>(size.cy, ::GetSystemMetrics(SM_CXHSCROLL) + 2 * static_cast<int>(GetMargin()));
  return size;
}

// Moves the left edge past the box, then the base applies the margins. Example: 0..100, side 17,
// margin 3 gives 26..97.
BOOL CGridCellCheck::GetTextRect(LPRECT pRect) {
  if (!pRect) return FALSE;
  pRect->left += ::GetSystemMetrics(SM_CXHSCROLL) + 2 * static_cast<int>(GetMargin());
  return CGridCell::GetTextRect(pRect);
}

// ---------------------------------------------------------- CGridCellCombo

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

CGridCellCombo::CGridCellCombo() = default;

// The options and style are copied only when the source is also a combo cell; other sources give
// only the base fields.
void CGridCellCombo::operator=(const CGridCellBase& cell) {
  CGridCellBase::operator=(cell);
  if (const CGridCellCombo* combo = dynamic_cast<const CGridCellCombo*>(&cell)) {
    SetOptions(combo->m_Strings);
    m_dwStyle = combo->m_dwStyle;
  }
}

// Replaces the list rather than adding to it.
void CGridCellCombo::SetOptions(const CStringArray& ar) {
  m_Strings.RemoveAll();
  for (INT_PTR i = 0; i < ar.GetSize(); ++i) m_Strings.Add(ar[i]);
}

// Unlike the text cell, keys arriving while the list is open are not forwarded. The list is
// created with the cell's colours, its options and its current text.
BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) {
  if (m_bEditing) return TRUE;
  m_bEditing = TRUE;
  return KeepEditor(new CInPlaceList(GetGrid(), rect, m_dwStyle, nID, nRow, nCol, GetTextClr(), GetBackClr(),
                                    m_Strings, GetText(), nChar));
}

void CGridCellCombo::EndEdit() {
  if (CInPlaceList* list = dynamic_cast<CInPlaceList*>(m_pEditWnd)) list->EndEdit();
}

// The arrow is drawn only on editable cells with no editor open. Example: a cell 200..300 with the
// shown area 0..260 and an arrow width of 17 gives left 200, right 260; 60 >= 17, so the button
// spans 243..260.
BOOL CGridCellCombo::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
  BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
  int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
  CGridCtrl* grid = GetGrid();
  bool editable = grid && grid->IsCellEditable(nRow, nCol);
  if (pDC && editable && !IsEditing() && rect.Width() > arrow && rect.Height() > 0) {
    // The arrow stands whole at the right end of the part of the cell that
    // shows where a pane the grid stands in cuts the cell (a sliver at the
    // pane's edge was neither seen nor hit); where less than an arrow's
    // width of the cell shows, none is drawn.
    LONG left = rect.left, right = rect.right;
    if (grid) {
      const CRect shown = grid->GetShownClientRect();
      left = std::max(left, shown.left);
      right = std::min(right, shown.right);
    }
    if (right - left >= arrow) {
      CRect button(right - arrow, rect.top, right, rect.bottom);
      pDC->DrawFrameControl(button, DFC_SCROLL, DFCS_SCROLLDOWN);
    }
  }
  return drawn;
}

// Adds room for the drop arrow to the text cell's extent.
CSize CGridCellCombo::GetCellExtent(CDC* pDC) {
  CSize size = CGridCell::GetCellExtent(pDC);
  size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
  return size;
}
