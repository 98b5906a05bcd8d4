// The class library's wrappers of the list view (CListCtrl), the up-down
// control (CSpinButtonCtrl) and the tooltip (CToolTipCtrl): thin calls of
// the controls' messages (qwincmnctl.h), with the wrapper rules of
// afxctl.h (FromHandle of such a control gives a temporary of its class).
#pragma once

#include "afxcoll.h"
#include "afxctl.h"

#ifndef QOR_AFXCMNCTL_H
#define QOR_AFXCMNCTL_H

class AFX_API CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl() = default;
  ~CListCtrl() override;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Columns.
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  int InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return (int)SendMessage(LVM_INSERTCOLUMN, nCol, (LPARAM)pColumn);
  }
  BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, nCol, 0); }
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return (BOOL)::SendMessageA(m_hWnd, LVM_GETCOLUMN, nCol, (LPARAM)pColumn);
  }
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return (BOOL)SendMessage(LVM_SETCOLUMN, nCol, (LPARAM)pColumn); }
  int GetColumnWidth(int nCol) const { return (int)::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, nCol, 0); }
  BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
  // The number of columns (the list has no header control here).
  int GetColumnCount() const;
  CString GetColumnTitle(int nCol) const;

  // Items.
  int GetItemCount() const { return (int)::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  int InsertItem(const LVITEM* pItem) { return (int)SendMessage(LVM_INSERTITEM, 0, (LPARAM)pItem); }
  BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, nItem, 0); }
  BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS, 0, 0); }
  BOOL GetItem(LVITEM* pItem) const { return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEM, 0, (LPARAM)pItem); }
  BOOL SetItem(const LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEM, 0, (LPARAM)pItem); }
  CString GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  int GetItemImage(int nItem) const;
  UINT GetItemState(int nItem, UINT nMask) const { return (UINT)::SendMessageA(m_hWnd, LVM_GETITEMSTATE, nItem, nMask); }
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  int HitTest(CPoint pt, UINT* pFlags = NULL) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, nItem, bPartialOK); }
  int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, LVM_GETTOPINDEX, 0, 0); }
  int GetCountPerPage() const { return (int)::SendMessageA(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0); }

  // Selection and focus.
  UINT GetSelectedCount() const { return (UINT)::SendMessageA(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
  int GetNextItem(int nItem, int nFlags) const { return (int)::SendMessageA(m_hWnd, LVM_GETNEXTITEM, nItem, nFlags); }
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  int GetSelectionMark() const { return (int)::SendMessageA(m_hWnd, LVM_GETSELECTIONMARK, 0, 0); }
  int SetSelectionMark(int iIndex) { return (int)SendMessage(LVM_SETSELECTIONMARK, 0, iIndex); }

  // Appearance.
  CImageList* GetImageList(int nImageList) const;
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  DWORD GetExtendedStyle() const { return (DWORD)::SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
  DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
  COLORREF GetBkColor() const { return (COLORREF)::SendMessageA(m_hWnd, LVM_GETBKCOLOR, 0, 0); }
  BOOL SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, cr); }
};

class AFX_API CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  CSpinButtonCtrl() = default;
  ~CSpinButtonCtrl() override;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // 16-bit range and position (the position answered with a non-zero high
  // word when it could not be read from the buddy) and the 32-bit forms.
  void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
  void GetRange(int& lower, int& upper) const;
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, (WPARAM)lower, (LPARAM)upper); }
  void GetRange32(int& lower, int& upper) const {
    ::SendMessageA(m_hWnd, UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
  }
  int SetPos(int nPos) { return (int)(short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
  int GetPos() const { return (int)::SendMessageA(m_hWnd, UDM_GETPOS, 0, 0); }
  int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, nPos); }
  int GetPos32(BOOL* lpbError = NULL) const { return (int)::SendMessageA(m_hWnd, UDM_GETPOS32, 0, (LPARAM)lpbError); }
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0)); }
  int SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, nBase, 0); }
  int GetBase() const { return (int)::SendMessageA(m_hWnd, UDM_GETBASE, 0, 0); }
};

class AFX_API CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  CToolTipCtrl() = default;
  ~CToolTipCtrl() override;

  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  // A control of the owner as a tool (TTF_IDISHWND); LPSTR_TEXTCALLBACK asks
  // the owner with TTN_NEEDTEXT when the tool is hovered.
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK);
  void DelTool(CWnd* pWnd);
  int GetToolCount() const { return (int)::SendMessageA(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
  void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate, 0); }
  void Pop() { SendMessage(TTM_POP, 0, 0); }
};

// The toolbar control ("ToolbarWindow32"); CToolBar::GetToolBarCtrl gives
// one for a CToolBar.
class AFX_API CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)
 public:
  CToolBarCtrl() = default;
  ~CToolBarCtrl() override;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons) { return (BOOL)SendMessage(TB_ADDBUTTONS, nNumButtons, (LPARAM)lpButtons); }
  BOOL InsertButton(int nIndex, LPTBBUTTON lpButton) { return (BOOL)SendMessage(TB_INSERTBUTTON, nIndex, (LPARAM)lpButton); }
  BOOL DeleteButton(int nIndex) { return (BOOL)SendMessage(TB_DELETEBUTTON, nIndex, 0); }
  int GetButtonCount() const { return (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0); }
  BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const { return (BOOL)::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)lpButton); }
  int CommandToIndex(UINT nID) const { return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nID, 0); }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect); }
  BOOL GetRect(int nID, LPRECT lpRect) const { return (BOOL)::SendMessageA(m_hWnd, TB_GETRECT, (WPARAM)(UINT)nID, (LPARAM)lpRect); }
  BOOL EnableButton(int nID, BOOL bEnable = TRUE) { return (BOOL)SendMessage(TB_ENABLEBUTTON, (WPARAM)(UINT)nID, MAKELPARAM(bEnable, 0)); }
  BOOL CheckButton(int nID, BOOL bCheck = TRUE) { return (BOOL)SendMessage(TB_CHECKBUTTON, (WPARAM)(UINT)nID, MAKELPARAM(bCheck, 0)); }
  BOOL PressButton(int nID, BOOL bPress = TRUE) { return (BOOL)SendMessage(TB_PRESSBUTTON, (WPARAM)(UINT)nID, MAKELPARAM(bPress, 0)); }
  BOOL HideButton(int nID, BOOL bHide = TRUE) { return (BOOL)SendMessage(TB_HIDEBUTTON, (WPARAM)(UINT)nID, MAKELPARAM(bHide, 0)); }
  // TRUE / FALSE, or -1 for an id without a button.
  BOOL IsButtonEnabled(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONENABLED, (WPARAM)(UINT)nID, 0); }
  BOOL IsButtonChecked(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONCHECKED, (WPARAM)(UINT)nID, 0); }
  BOOL IsButtonPressed(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONPRESSED, (WPARAM)(UINT)nID, 0); }
  BOOL IsButtonHidden(int nID) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONHIDDEN, (WPARAM)(UINT)nID, 0); }
  int GetState(int nID) const { return (int)::SendMessageA(m_hWnd, TB_GETSTATE, (WPARAM)(UINT)nID, 0); }
  BOOL SetState(int nID, UINT nState) { return (BOOL)SendMessage(TB_SETSTATE, (WPARAM)(UINT)nID, MAKELPARAM(nState, 0)); }
  int GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const { return (int)::SendMessageA(m_hWnd, TB_GETBUTTONINFO, (WPARAM)(UINT)nID, (LPARAM)ptbbi); }
  BOOL SetButtonInfo(int nID, TBBUTTONINFO* ptbbi) { return (BOOL)SendMessage(TB_SETBUTTONINFO, (WPARAM)(UINT)nID, (LPARAM)ptbbi); }
  BOOL SetButtonSize(CSize size) { return (BOOL)SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
  BOOL SetBitmapSize(CSize size) { return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
  DWORD GetButtonSize() const { return (DWORD)::SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0); }
  void SetButtonStructSize(int nSize) { SendMessage(TB_BUTTONSTRUCTSIZE, nSize, 0); }
  void AutoSize() { SendMessage(TB_AUTOSIZE, 0, 0); }
  CToolTipCtrl* GetToolTips() const { return (CToolTipCtrl*)CWnd::FromHandle((HWND)::SendMessageA(m_hWnd, TB_GETTOOLTIPS, 0, 0)); }
  void SetToolTips(CToolTipCtrl* pTip) { SendMessage(TB_SETTOOLTIPS, (WPARAM)(pTip ? pTip->m_hWnd : NULL), 0); }
};

#endif  // QOR_AFXCMNCTL_H
