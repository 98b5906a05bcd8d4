/*
 * Implements the control wrappers declared in afxctl.h. Every CImageList wrapper is tracked in one
 * handle map: Attach and the Create overloads register a wrapper as the permanent owner of its
 * HIMAGELIST, Detach unregisters it, and FromHandle returns that owner or builds a temporary. The
 * controls' SetImageList and GetImageList send the list handle to the control and turn the handle
 * it returns back into a wrapper through FromHandle. Each control's Create passes its ANSI Win32
 * class name to CWnd::Create. The remaining methods pack arguments into the control's structures
 * or buffers, send one message and unpack the reply.
 */
#include "afxctl.h"

#include "afxhandlemap.h"

#include <qwinbase.h>

#include <cstring>

// CImageList gets dynamic creation, so a runtime class can construct it; the control classes get
// only runtime type information.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

using ImageListMap = CQorHandleMap<HIMAGELIST, CImageList>;

// The map is allocated on the first call and never freed, so it stays usable while other static
// objects are destroyed at exit.
ImageListMap& ImageLists() {
  static ImageListMap* map = new ImageListMap(
      [](HIMAGELIST h) {
        // A handle counts as a live image list only when ImageList_GetIconSize succeeds on it; the
        // size it reports is discarded.
        int cx = 0, cy = 0;
        return ::ImageList_GetIconSize(h, &cx, &cy) != FALSE;
      },
      [](const CImageList* p) { return p->m_hImageList; }, [](CImageList* p) { p->m_hImageList = NULL; });
  return *map;
}

// On a test reset, every temporary CImageList wrapper is dropped so that none carries over into
// the next test.
const QorTestResetRegistrar s_ctlTestReset([] { CImageList::DeleteTempMap(); });

// CWnd::FromHandle of a control without a permanent wrapper gives a
// temporary of the control's wrapper class, so that the MFC idiom
// `(CButton*)GetDlgItem(id)` points to a real CButton.
const AfxTemporaryWrapperRegistrar<CStatic> s_static(WC_STATICA);
const AfxTemporaryWrapperRegistrar<CButton> s_button(WC_BUTTONA);
const AfxTemporaryWrapperRegistrar<CEdit> s_edit(WC_EDITA);
const AfxTemporaryWrapperRegistrar<CComboBox> s_combo(WC_COMBOBOXA);
const AfxTemporaryWrapperRegistrar<CListBox> s_listBoxWrappers(WC_LISTBOXA);
const AfxTemporaryWrapperRegistrar<CTabCtrl> s_tab(WC_TABCONTROLA);
const AfxTemporaryWrapperRegistrar<CTreeCtrl> s_tree(WC_TREEVIEWA);
const AfxTemporaryWrapperRegistrar<CProgressCtrl> s_progress(PROGRESS_CLASSA);

// The text of a list item of a combo or list box into a CString; "" when
// the index is bad.
void ItemText(HWND hWnd, UINT lenMessage, UINT textMessage, int nIndex, CString& rString) {
  // The length excludes the terminating NUL. A bad index yields a negative error code, which
  // leaves the string empty.
  int length = (int)::SendMessageA(hWnd, lenMessage, nIndex, 0);
  if (length < 0) {
    rString.Empty();
    return;
  }
  // GetBufferSetLength(length) reserves room for length characters plus a NUL. The text message
  // returns the count it copied, and ReleaseBuffer trims the string to that count, or to 0 on an
  // error. For an item "abc", length is 3 and copied is 3.
  int copied = (int)::SendMessageA(hWnd, textMessage, nIndex, (LPARAM)rString.GetBufferSetLength(length));
  rString.ReleaseBuffer(copied < 0 ? 0 : copied);
}

}  // namespace

// ------------------------------------------------------------------ CImageList

CImageList::~CImageList() { DeleteImageList(); }

// Gives the permanent wrapper of the handle when one is registered; otherwise the lambda builds a
// new wrapper holding the handle, and it is not registered as permanent.
CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
  return ImageLists().FromHandle<CImageList>(hImageList, [](HIMAGELIST handle) {
    CImageList* list = new CImageList;
    list->m_hImageList = handle;
    return list;
  });
}

// Looks only among the wrappers registered by Attach and never builds a temporary.
CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
  return ImageLists().LookupPermanent(hImageList);
}

void CImageList::DeleteTempMap() { ImageLists().DeleteTemp(); }

// Fails on a NULL handle or while this wrapper already holds a list. Registering this wrapper
// makes FromHandle return it for the handle.
BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (hImageList == NULL || m_hImageList != NULL) return FALSE;
  m_hImageList = hImageList;
  ImageLists().SetPermanent(hImageList, this);
  return TRUE;
}

// Unregisters the wrapper and hands the handle back to the caller, who then owns the list. A
// wrapper with no list returns NULL without touching the map.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST hImageList = m_hImageList;
  if (hImageList != NULL) ImageLists().RemovePermanent(hImageList, this);
  m_hImageList = NULL;
  return hImageList;
}

// When ImageList_Create fails it returns NULL, which Attach rejects, so the call returns FALSE.
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  if (m_hImageList != NULL) return FALSE;
  return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

// Every image has the bitmap's height and is cx pixels wide. A 64x16 bitmap with cx 16 gives four
// 16x16 images.
BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  if (m_hImageList != NULL) return FALSE;
  CBitmap bitmap;
  BITMAP info{};
  if (!bitmap.LoadBitmap(lpszBitmapID) || !bitmap.GetBitmap(&info)) return FALSE;
  // The bit depths 4, 8, 16, 24 and 32 equal the ILC_COLOR4 to ILC_COLOR32 flags and are used as
  // they are; any other depth falls back to ILC_COLOR. A 24-bit bitmap with a mask colour gives
  // ILC_MASK | 24.
  UINT depth = info.bmBitsPixel;
  UINT flags = (crMask == CLR_NONE ? 0 : ILC_MASK) |
               (depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32 ? depth : ILC_COLOR);
  HIMAGELIST hList = ::ImageList_Create(cx, info.bmHeight, flags, 0, nGrow);
  if (hList == NULL) return FALSE;
  int first = crMask == CLR_NONE ? ::ImageList_Add(hList, bitmap, NULL) : ::ImageList_AddMasked(hList, bitmap, crMask);
  // The new list is not attached yet, so it has to be destroyed here or it would leak.
  if (first < 0) {
    ::ImageList_Destroy(hList);
    return FALSE;
  }
  return Attach(hList);
}

// Detaching first removes the handle from the map before the list is destroyed.
BOOL CImageList::DeleteImageList() {
  if (m_hImageList == NULL) return FALSE;
  return ::ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ::ImageList_Add(m_hImageList, (HBITMAP)AfxGdiHandleOf(pbmImage), (HBITMAP)AfxGdiHandleOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ::ImageList_AddMasked(m_hImageList, (HBITMAP)AfxGdiHandleOf(pbmImage), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ::ImageList_Replace(m_hImageList, nImage, (HBITMAP)AfxGdiHandleOf(pbmImage),
                             (HBITMAP)AfxGdiHandleOf(pbmMask));
}

// ------------------------------------------------------------------ control creation

CStatic::~CStatic() { DestroyWindow(); }
// Each control destructor destroys the window the wrapper still holds.
CButton::~CButton() { DestroyWindow(); }
CEdit::~CEdit() { DestroyWindow(); }
CComboBox::~CComboBox() { DestroyWindow(); }
CListBox::~CListBox() { DestroyWindow(); }
CTabCtrl::~CTabCtrl() { DestroyWindow(); }
CTreeCtrl::~CTreeCtrl() { DestroyWindow(); }
CProgressCtrl::~CProgressCtrl() { DestroyWindow(); }

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATICA, lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTONA, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDITA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOXA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOXA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROLA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEWA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

// ------------------------------------------------------------------ Edit

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  // EM_GETSEL writes full DWORD positions through these pointers, whereas its return value packs
  // each position into 16 bits.
  DWORD start = 0, end = 0;
  ::SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  nStartChar = (int)start;
  nEndChar = (int)end;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  SendMessage(EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
  // EM_SETSEL does not scroll, so EM_SCROLLCARET brings the caret into view unless bNoScroll is
  // set.
  if (!bNoScroll) SendMessage(EM_SCROLLCARET, 0, 0);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  // The first WORD of the buffer carries its size, so a buffer needs at least 2 bytes. Sizes above
  // 0xFFFF are clamped, so nMaxLength 70000 is sent as 65535.
  if (lpszBuffer == NULL || nMaxLength < 2) return 0;   // EM_GETLINE reads the size from the buffer
  *(WORD*)lpszBuffer = (WORD)(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
  return (int)::SendMessageA(m_hWnd, EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

// ------------------------------------------------------------------ ComboBox and ListBox

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

void* CComboBox::GetItemDataPtr(int nIndex) const {
  LRESULT data = ::SendMessageA(m_hWnd, CB_GETITEMDATA, nIndex, 0);
  // CB_ERR is ambiguous because an item may store -1 as its data. Only then is the index checked
  // against GetCount, so a valid item holding -1 returns (void*)-1.
  return data == CB_ERR && (nIndex < 0 || nIndex >= GetCount()) ? NULL : (void*)data;
}

void CListBox::GetText(int nIndex, CString& rString) const {
  ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

void* CListBox::GetItemDataPtr(int nIndex) const {
  LRESULT data = ::SendMessageA(m_hWnd, LB_GETITEMDATA, nIndex, 0);
  // As in CComboBox: LB_ERR means a bad index only when nIndex is outside 0..GetCount()-1.
  return data == LB_ERR && (nIndex < 0 || nIndex >= GetCount()) ? NULL : (void*)data;
}

// For example, bSelect FALSE with items 2 and 5 sends (5, 2), which deselects items 2 through 5.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  // LB_SELITEMRANGEEX selects first..last and deselects last..first.
  return bSelect ? (int)SendMessage(LB_SELITEMRANGEEX, nFirstItem, nLastItem)
                 : (int)SendMessage(LB_SELITEMRANGEEX, nLastItem, nFirstItem);
}

// ------------------------------------------------------------------ Tab control

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam) {
  // The structure is zeroed, so any field not named in nMask is sent as 0.
  TCITEM item{};
  item.mask = nMask;
  item.pszText = (LPSTR)lpszItem;
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
                          DWORD dwStateMask) {
  TCITEM item{};
  item.mask = nMask;
  item.pszText = (LPSTR)lpszItem;
  item.iImage = nImage;
  item.lParam = lParam;
  item.dwState = dwState;
  item.dwStateMask = dwStateMask;
  return InsertItem(nItem, &item);
}

CSize CTabCtrl::SetItemSize(CSize size) {
  // Width and height travel as the low and high 16-bit words, and the previous size comes back
  // packed the same way. A previous 80x20 tab has LOWORD 80 and HIWORD 20.
  LRESULT previous = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
  return CSize(LOWORD(previous), HIWORD(previous));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  // The handle the control returns is wrapped through FromHandle, giving its permanent owner or a
  // temporary wrapper.
  return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)AfxImageListHandleOf(pImageList)));
}

CImageList* CTabCtrl::GetImageList() const {
  return CImageList::FromHandle((HIMAGELIST)::SendMessageA(m_hWnd, TCM_GETIMAGELIST, 0, 0));
}

// ------------------------------------------------------------------ Tree view

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  // Zeroing the structure leaves unmasked fields and the rest of the item at 0.
  TVINSERTSTRUCT insert{};
  insert.hParent = hParent;
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = nMask;
  insert.item.pszText = (LPSTR)lpszItem;
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  insert.item.state = nState;
  insert.item.stateMask = nStateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = nMask;
  item.pszText = (LPSTR)lpszItem;
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // Grows the buffer until the text fits (TVM_GETITEM cuts it to the buffer).
  for (int size = 256;; size *= 4) {
    // Sizes run 256, 1024, 4096 and so on. A result of size-1 characters may be cut short, so the
    // next pass retries with four times the room. For a 300-character text, the 256 pass returns
    // 255 characters and the 1024 pass returns all 300. At 1<<24 the text is returned as it is.
    CString text;
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = text.GetBuffer(size);
    // The buffer is pre-terminated so that ReleaseBuffer finds an empty string if the control
    // writes no text.
    item.pszText[0] = '\0';
    item.cchTextMax = size;
    // A stale item fails here and gives an empty string rather than whatever the buffer holds.
    if (!GetItem(&item)) return CString();
    text.ReleaseBuffer();
    if (text.GetLength() < size - 1 || size >= (1 << 24)) return text;
  }
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = TVIF_PARAM;
  // A failed read and an item whose stored value is 0 both return 0.
  return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  if (!GetItem(&item)) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  TVITEM item{};
  item.hItem = hItem;
  item.mask = TVIF_STATE;
  item.stateMask = nStateMask;
  // The result keeps only the requested bits, so other state bits the control reports are dropped.
  return GetItem(&item) ? item.state & nStateMask : 0;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList) {
  return CImageList::FromHandle(
      (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nImageList, (LPARAM)AfxImageListHandleOf(pImageList)));
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const {
  return CImageList::FromHandle((HIMAGELIST)::SendMessageA(m_hWnd, TVM_GETIMAGELIST, nImageList, 0));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
  static_assert(sizeof(HTREEITEM) <= sizeof(RECT), "the item fits the rectangle");
  // The control reads the item handle from the start of the rectangle and then overwrites the
  // whole rectangle with the item's bounds.
  std::memcpy(lpRect, &hItem, sizeof hItem);
  return (BOOL)::SendMessageA(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info{};
  info.pt = pt;
  HTREEITEM hItem = HitTest(&info);
  // The hit-test flags are written only when the caller passes somewhere to store them.
  if (pFlags) *pFlags = info.flags;
  return hItem;
}

// ------------------------------------------------------------------ Progress bar

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  // With wParam FALSE, PBM_GETRANGE fills both bounds into this structure, and its return value is
  // not used.
  PBRANGE range{0, 0};
  ::SendMessageA(m_hWnd, PBM_GETRANGE, FALSE, (LPARAM)&range);
  nLower = range.iLow;
  nUpper = range.iHigh;
}
