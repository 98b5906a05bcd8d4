// The in-place editors over a cell (text edit and drop-down list) and the
// title tip.
#include "GridCtrl.h"
#include "GridKeys.h"

#include <qwindisplay.h>

#include <algorithm>

namespace {

bool IsMoveKey(UINT nChar) {
  return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_DOWN || nChar == VK_UP || nChar == VK_RIGHT ||
         nChar == VK_LEFT;
}

// Sends the grid the end of an edit: GVN_ENDLABELEDIT with the text and the
// key that ended it, then lets the editor window close itself.
void SendEndEdit(CWnd* editor, CGridCtrl* grid, int row, int col, const CString& text, UINT lastChar) {
  GV_DISPINFO info{};
  info.hdr.hwndFrom = editor->m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(editor->GetDlgCtrlID());
  info.hdr.code = GVN_ENDLABELEDIT;
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = row;
  info.item.col = col;
  info.item.strText = text;
  info.item.lParam = static_cast<LPARAM>(lastChar);
  HWND gridWnd = grid ? grid->m_hWnd : NULL;
  editor->PostMessage(WM_CLOSE, 0, 0);
  if (gridWnd && ::IsWindow(gridWnd))
    ::SendMessageA(gridWnd, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Gives the grid the focus back when the ended editor still has it (the
// grid's end handling may already have moved it on).
void ReturnFocus(CWnd* editor, CGridCtrl* grid) {
  if (grid && grid->m_hWnd && ::GetFocus() == editor->m_hWnd) grid->SetFocus();
}

// Ends an editor's edit by a key, which it keeps as the key that ended the
// edit, and gives the grid the focus back.
template <class Editor>
void EndByKey(Editor* editor, UINT& lastChar, CGridCtrl* grid, UINT key) {
  lastChar = key;
  editor->EndEdit();
  ReturnFocus(editor, grid);
}

// The grid paints anew where a closing editor lay: a drop-down list's
// window reaches below its field, over the cells under it, and nothing
// else would paint them again.
void RepaintEditorPlace(CWnd* editor, CGridCtrl* grid) {
  if (!grid || !grid->m_hWnd || !editor->m_hWnd) return;
  CRect place;
  editor->GetWindowRect(&place);
  grid->ScreenToClient(&place);
  grid->InvalidateRect(&place, TRUE);
}

// Passes a right click on an editor on to its grid, in the grid's client
// coordinates.
void ForwardRButtonUp(CWnd* editor, CGridCtrl* grid, UINT nFlags, CPoint point) {
  if (!grid || !grid->m_hWnd) return;
  editor->MapWindowPoints(grid, &point, 1);
  grid->OnRButtonUp(nFlags, point);
}

}  // namespace

// ------------------------------------------------------------ CInPlaceEdit

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_DESTROY()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_MESSAGE(WM_GETDLGCODE, &CInPlaceEdit::OnGetDlgCode)
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           CString sInitText, UINT nFirstChar)
    : m_pGrid(dynamic_cast<CGridCtrl*>(pParent)),
      m_nRow(nRow),
      m_nColumn(nColumn),
      m_sInitText(sInitText),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON) {
  CRect place = rect;
  if (!Create(dwStyle | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, place, pParent, nID)) return;
  if (pParent) SetFont(pParent->GetFont());
  SetWindowText(sInitText);
  SetFocus();
  // Opened by a click, Enter, Space or a move key: all the text selected;
  // by Backspace: the caret at the end; by a typed character: that
  // character replaces the text.
  if (nFirstChar == VK_BACK) {
    SetSel(sInitText.GetLength(), sInitText.GetLength());
  } else {
    SetSel(0, -1);
    const bool byKey = nFirstChar == VK_RETURN || nFirstChar == VK_SPACE || CGridCtrl::IsCellMoveKey(nFirstChar);
    m_bFirstClickSelects = byKey;
    if (nFirstChar != VK_LBUTTON && !byKey) SendMessage(WM_CHAR, nFirstChar, 0);
  }
}

void CInPlaceEdit::EndEdit() {
  if (m_bEnding || !m_hWnd) return;
  m_bEnding = TRUE;
  CString text;
  GetWindowText(text);
  SendEndEdit(this, m_pGrid, m_nRow, m_nColumn, text, m_nLastChar);
}

void CInPlaceEdit::PostNcDestroy() { delete this; }

void CInPlaceEdit::OnDestroy() {
  RepaintEditorPlace(this, m_pGrid);
  CEdit::OnDestroy();
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  EndEdit();
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) {
    if (nChar == VK_ESCAPE) SetWindowText(m_sInitText);
    EndByKey(this, m_nLastChar, m_pGrid, nChar);
    return;
  }
  Default();
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (IsMoveKey(nChar) && (m_bExitOnArrows || gridkit::KeyDown(VK_CONTROL))) {
    EndByKey(this, m_nLastChar, m_pGrid, nChar);
    return;
  }
  Default();
}

// The first click into an editor that a key opened selects the cell as a
// click into a closed cell does: the whole text, the arrows then staying
// inside; only a further click places the caret where it lands.
void CInPlaceEdit::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bFirstClickSelects) {
    Default();
    return;
  }
  m_bFirstClickSelects = FALSE;
  m_bExitOnArrows = FALSE;
  if (::GetFocus() != m_hWnd) SetFocus();
  SetSel(0, -1);
}

void CInPlaceEdit::OnRButtonUp(UINT nFlags, CPoint point) { ForwardRButtonUp(this, m_pGrid, nFlags, point); }

LRESULT CInPlaceEdit::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

// -------------------------------------------------------------- CComboEdit

IMPLEMENT_DYNAMIC(CComboEdit, CEdit)

BOOL CComboEdit::IsExitKey(UINT nChar) { return IsMoveKey(nChar) ? TRUE : FALSE; }

// ------------------------------------------------------------ CInPlaceList

IMPLEMENT_DYNAMIC(CInPlaceList, CComboBox)

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
  ON_WM_DESTROY()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_RBUTTONUP()
  ON_CONTROL_REFLECT(CBN_DROPDOWN, &CInPlaceList::OnDropdown)
  ON_CONTROL_REFLECT(CBN_CLOSEUP, &CInPlaceList::OnCloseUp)
  ON_MESSAGE(WM_GETDLGCODE, &CInPlaceList::OnGetDlgCode)
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           COLORREF crFore, COLORREF crBack, const CStringArray& Items, CString sInitText,
                           UINT nFirstChar)
    : m_pGrid(dynamic_cast<CGridCtrl*>(pParent)),
      m_nRow(nRow),
      m_nCol(nColumn),
      m_sInitText(sInitText),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON) {
  int count = static_cast<int>(Items.GetSize());
  m_nLines = count <= 4 ? 4 : std::min(count, 15);
  int itemHeight = std::max<LONG>(rect.Height(), 1);
  CRect place = rect;
  place.bottom = place.top + itemHeight + m_nLines * itemHeight + 2;
  // No WS_VSCROLL for a long list: the platform's drop-down shows its own
  // scroll bar, and on the combo window the style would put a bar beside
  // the field, over its arrow, where a click no longer opens the list.
  DWORD style = (dwStyle & 3u) | WS_CHILD | WS_VISIBLE | CBS_AUTOHSCROLL;
  if (!Create(style, place, pParent, nID)) return;
  if (pParent) SetFont(pParent->GetFont());
  // The field is as high as its cell (its edge included): a taller one
  // would cover the top of the row below while the cell has the focus.
  SetItemHeight(-1, static_cast<UINT>(std::max(1, itemHeight - 6)));
  for (INT_PTR i = 0; i < Items.GetSize(); ++i) AddString(Items[i]);
  // The option equal to the text (case matters), else the text as typed.
  int select = -1;
  for (INT_PTR i = 0; i < Items.GetSize(); ++i)
    if (Items[i] == sInitText) select = static_cast<int>(i);
  if (select >= 0)
    SetCurSel(select);
  else if ((dwStyle & 3u) != CBS_DROPDOWNLIST)
    SetWindowText(sInitText);
  SetDroppedWidth(static_cast<UINT>(GetCorrectDropWidth()));
  SetFocus();
  if (nFirstChar != VK_LBUTTON && nFirstChar != VK_RETURN && nFirstChar >= 32 && (dwStyle & 3u) != CBS_DROPDOWNLIST) {
    CString typed(static_cast<char>(nFirstChar));
    SetWindowText(typed);
  }
  // Opened by the mouse: the person clicked the cell (its arrow) to choose,
  // so the list drops down at once rather than at a second click. Without
  // a person there is no list to show.
  if (nFirstChar == VK_LBUTTON && ::QorPersonPresent() && m_hWnd) ShowDropDown(TRUE);
}

int CInPlaceList::GetCorrectDropWidth() {
  const int kMaxWidth = 200;
  int widest = 0;
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SIZE zero{0, 0};
  ::GetTextExtentPoint32A(dc, "0", 1, &zero);
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(m_hWnd, dc);
  return std::min(kMaxWidth, widest + ::GetSystemMetrics(SM_CXVSCROLL) + static_cast<int>(zero.cx));
}

void CInPlaceList::EndEdit() {
  if (m_bEnding || !m_hWnd) return;
  m_bEnding = TRUE;
  CString text;
  GetWindowText(text);
  // A drop-down list without a selection (the cell showed a text that is
  // none of its options, and nothing was picked) ends on the cell's text:
  // nothing can be typed into it.
  if ((GetStyle() & 3u) == CBS_DROPDOWNLIST && GetCurSel() < 0) text = m_sInitText;
  // The arrow keys step the selection of the closed list without closing
  // it: the edit ending on such an entry picks it as a closing list does,
  // so the grid's hook acts on what the cell will show. Esc has put the
  // cell's entry back, which picks nothing; typing into the field of an
  // editable list leaves no entry selected.
  PickSelection();
  UINT last = m_nLastChar;
  m_nLastChar = 0;
  SendEndEdit(this, m_pGrid, m_nRow, m_nCol, text, last);
}

void CInPlaceList::PostNcDestroy() { delete this; }

void CInPlaceList::OnDestroy() {
  RepaintEditorPlace(this, m_pGrid);
  CComboBox::OnDestroy();
}

void CInPlaceList::OnKillFocus(CWnd* pNewWnd) {
  CComboBox::OnKillFocus(pNewWnd);
  EndEdit();
}

void CInPlaceList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    // The text from before the edit goes back into the list.
    int select = -1;
    for (int i = 0; i < GetCount(); ++i) {
      CString option;
      GetLBText(i, option);
      if (option == m_sInitText) select = i;
    }
    SetCurSel(select);
    if (select < 0 && (GetStyle() & 3u) != CBS_DROPDOWNLIST) SetWindowText(m_sInitText);
    EndByKey(this, m_nLastChar, m_pGrid, VK_ESCAPE);
    return;
  }
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    EndByKey(this, m_nLastChar, m_pGrid, VK_RETURN);   // Tab ends the edit as Enter does
    return;
  }
  Default();
}

void CInPlaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CComboEdit::IsExitKey(nChar) && (m_bExitOnArrows || gridkit::KeyDown(VK_CONTROL))) {
    EndByKey(this, m_nLastChar, m_pGrid, nChar);
    return;
  }
  Default();
}

void CInPlaceList::OnRButtonUp(UINT nFlags, CPoint point) { ForwardRButtonUp(this, m_pGrid, nFlags, point); }

void CInPlaceList::OnDropdown() { SetDroppedWidth(static_cast<UINT>(GetCorrectDropWidth())); }

// Only a pick of an entry other than the cell's is a change: a list closed
// by Esc, by a click outside it or on its arrow keeps the selection it
// opened with, and picking the entry shown picks nothing new. A pick is
// made here, in the cell and by the grid's hook, so it is the text that
// Esc puts back from then on: Esc cannot take back what the hook did.
void CInPlaceList::OnCloseUp() { PickSelection(); }

void CInPlaceList::PickSelection() {
  int select = GetCurSel();
  if (select < 0 || !m_pGrid || !m_pGrid->m_hWnd) return;
  CString text;
  GetLBText(select, text);
  if (text == m_pGrid->GetItemText(m_nRow, m_nCol)) return;
  m_sInitText = text;
  m_pGrid->SetItemText(m_nRow, m_nCol, text);
  m_pGrid->OnComboSelected(m_nRow, m_nCol, select);
}

LRESULT CInPlaceList::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

// --------------------------------------------------------------- CTitleTip

IMPLEMENT_DYNAMIC(CTitleTip, CWnd)

BOOL CTitleTip::Create(CWnd* pParentWnd) {
  if (m_hWnd) return TRUE;
  return CreateEx(WS_EX_TOOLWINDOW, TITLETIP_CLASSNAME, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                  pParentWnd ? pParentWnd->m_hWnd : NULL, NULL);
}

void CTitleTip::Show(CRect rectTitle, LPCTSTR lpszTitleText, int xoffset, LPRECT lpHoverRect,
                     const LOGFONT* lpLogFont, COLORREF crTextClr, COLORREF crBackClr) {
  if (!m_hWnd) return;
  SetWindowText(lpszTitleText ? lpszTitleText : "");
  CWnd* owner = GetOwner();
  CRect screen = rectTitle;
  if (owner) owner->ClientToScreen(&screen);
  SetWindowPos(&wndTop, screen.left + xoffset, screen.top, screen.Width(), screen.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CTitleTip::Hide() {
  if (m_hWnd && IsWindowVisible()) ShowWindow(SW_HIDE);
}

CString CTitleTip::GetTipText() const {
  CString text;
  if (m_hWnd) GetWindowText(text);
  return text;
}
