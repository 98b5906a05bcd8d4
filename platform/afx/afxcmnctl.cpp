#include "afxcmnctl.h"

#include <qwinbase.h>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

const AfxTemporaryWrapperRegistrar<CListCtrl> s_listCtrlWrappers(WC_LISTVIEWA);
const AfxTemporaryWrapperRegistrar<CSpinButtonCtrl> s_spin(UPDOWN_CLASSA);
const AfxTemporaryWrapperRegistrar<CToolTipCtrl> s_tip(TOOLTIPS_CLASSA);

}  // namespace

// ------------------------------------------------------------------ CListCtrl

CListCtrl::~CListCtrl() { DestroyWindow(); }

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEWA, NULL, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPSTR>(lpszColumnHeading ? lpszColumnHeading : "");
  column.fmt = nFormat;
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

int CListCtrl::GetColumnCount() const {
  int count = 0;
  LVCOLUMN column = {};
  column.mask = LVCF_FMT;
  while (GetColumn(count, &column)) ++count;
  return count;
}

CString CListCtrl::GetColumnTitle(int nCol) const {
  char text[260] = "";
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  return GetColumn(nCol, &column) ? CString(text) : CString();
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  LVITEM item = {};
  item.mask = LVIF_TEXT;
  item.iItem = nItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = nItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Grows the buffer until the text fits, as MFC does.
  for (int size = 256;; size *= 2) {
    CString text;
    LVITEM item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = size;
    item.pszText = text.GetBufferSetLength(size);
    int copied = (int)::SendMessageA(m_hWnd, LVM_GETITEMTEXT, nItem, (LPARAM)&item);
    text.ReleaseBuffer(copied < 0 ? 0 : copied);
    if (copied < size - 1 || size >= (1 << 24)) return text;
  }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item = {};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return (BOOL)SendMessage(LVM_SETITEMTEXT, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item = {};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEM item = {};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  item.lParam = (LPARAM)dwData;
  return SetItem(&item);
}

int CListCtrl::GetItemImage(int nItem) const {
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = nItem;
  return GetItem(&item) ? item.iImage : -1;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item = {};
  item.state = nState;
  item.stateMask = nMask;
  return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect) return FALSE;
  lpRect->left = (LONG)nCode;
  return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info = {};
  info.pt = pt;
  int item = (int)::SendMessageA(m_hWnd, LVM_HITTEST, 0, (LPARAM)&info);
  if (pFlags) *pFlags = info.flags;
  return item;
}

// A POSITION is the item index + 1 (NULL: no further item), as MFC's.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(-1, LVNI_SELECTED) + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(item, LVNI_SELECTED) + 1));
  return item;
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
  return CImageList::FromHandle((HIMAGELIST)::SendMessageA(m_hWnd, LVM_GETIMAGELIST, nImageList, 0));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return CImageList::FromHandle(
      (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, nImageListType, (LPARAM)AfxImageListHandleOf(pImageList)));
}

// ------------------------------------------------------------------ CSpinButtonCtrl

CSpinButtonCtrl::~CSpinButtonCtrl() { DestroyWindow(); }

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(UPDOWN_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD range = (DWORD)::SendMessageA(m_hWnd, UDM_GETRANGE, 0, 0);
  lower = (int)(short)HIWORD(range);
  upper = (int)(short)LOWORD(range);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)AfxSafeHwnd(pWndBuddy), 0));
}

// ------------------------------------------------------------------ CToolTipCtrl

CToolTipCtrl::~CToolTipCtrl() { DestroyWindow(); }

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(0, TOOLTIPS_CLASSA, NULL, WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText) {
  HWND tool = AfxSafeHwnd(pWnd);
  if (!tool) return FALSE;
  TOOLINFO info = {};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = ::GetParent(tool);
  info.uId = (UINT_PTR)tool;
  info.lpszText = const_cast<LPSTR>(lpszText);
  return (BOOL)SendMessage(TTM_ADDTOOL, 0, (LPARAM)&info);
}

void CToolTipCtrl::DelTool(CWnd* pWnd) {
  TOOLINFO info = {};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND;
  info.uId = (UINT_PTR)AfxSafeHwnd(pWnd);
  SendMessage(TTM_DELTOOL, 0, (LPARAM)&info);
}
