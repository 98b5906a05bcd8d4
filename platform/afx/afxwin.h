// Windows in the MFC manner on top of the headless window system: CPoint,
// CSize, CRect, message maps, event sink maps, CWnd and its handle map,
// CDialog and dialog data exchange (DDX/DDV).
//
// Window state lives in the Win32 window table (platform/win); a CWnd is a
// thin wrapper that holds the handle. A CWnd attached to a window is its
// "permanent" wrapper. Create, CreateEx, SubclassWindow and DDX_Control also
// subclass the window (Attach alone does not): its messages then go through
// AfxWndProc, which finds the CWnd in the handle map and calls WindowProc:
//   WindowProc -> OnWndMsg (message map; WM_COMMAND -> OnCommand -> OnCmdMsg;
//   WM_NOTIFY -> OnNotify; control notifications are first reflected to the
//   control's own CWnd; WM_QOR_CONTROLEVENT -> event sink map)
//   -> DefWindowProc (the procedure that was subclassed, or ::DefWindowProc).
// FromHandle of a handle without a permanent wrapper returns a temporary
// wrapper, kept until that window is destroyed. A temporary wrapper is a
// CWnd unless a wrapper class was registered for the window's class name
// (AfxTemporaryWrapperRegistrar), so that `(CButton*)GetDlgItem(id)` really
// points to a CButton.
//
// Message maps are spelled as in MFC; member-function handlers are named
// with their class: ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo). The ON_WM_xxx
// entries call the handler of fixed name (OnSize, OnTimer, ...) with the
// MFC signature. Each entry is a captureless lambda that calls the handler
// on the map's class, so handlers are type-checked by the compiler.
//
// Dialog templates are C++ tables (QOR_DLGTEMPLATE, qwindlg.h) registered
// per module as RT_DIALOG resources:
//   static AfxDialogTemplateRegistrar r(AfxGetStaticModuleState(), kTemplates);
// CDialog looks a template up in the current module, then the platform's.
//
// One UI thread: the handle map and the message state are not locked.
#pragma once

#include <windows.h>

#include "afx.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class CWnd;
class CDialog;
class CDC;
class CMenu;
class CFont;
class CRgn;
class CScrollBar;
class CCmdUI;
class CDataExchange;
struct CCreateContext;

// GetNextWindow is a member of CWnd; the Win32 macro becomes a function.
#ifdef GetNextWindow
#undef GetNextWindow
inline HWND GetNextWindow(HWND hWnd, UINT nDirection) { return ::GetWindow(hWnd, nDirection); }
#endif

// The afx_msg marker of message handlers.
#ifndef afx_msg
#define afx_msg
#endif

#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif

// ------------------------------------------------------- CPoint CSize CRect

class CPoint;
class CRect;

class CSize : public SIZE {
 public:
  CSize() noexcept { cx = cy = 0; }
  CSize(int initCX, int initCY) noexcept { cx = initCX; cy = initCY; }
  CSize(SIZE initSize) noexcept { cx = initSize.cx; cy = initSize.cy; }
  CSize(POINT initPt) noexcept { cx = initPt.x; cy = initPt.y; }
  // Low word cx, high word cy, both signed.
  explicit CSize(DWORD dwSize) noexcept { cx = (short)LOWORD(dwSize); cy = (short)HIWORD(dwSize); }

  BOOL operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
  BOOL operator!=(SIZE size) const noexcept { return !(*this == size); }
  void operator+=(SIZE size) noexcept { cx += size.cx; cy += size.cy; }
  void operator-=(SIZE size) noexcept { cx -= size.cx; cy -= size.cy; }
  void SetSize(int CX, int CY) noexcept { cx = CX; cy = CY; }
  CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const noexcept { return CSize(-cx, -cy); }
  inline CPoint operator+(POINT point) const noexcept;
  inline CPoint operator-(POINT point) const noexcept;
};

class CPoint : public POINT {
 public:
  CPoint() noexcept { x = y = 0; }
  CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
  CPoint(POINT initPt) noexcept { x = initPt.x; y = initPt.y; }
  CPoint(SIZE initSize) noexcept { x = initSize.cx; y = initSize.cy; }
  // From an lParam of a mouse message: low word x, high word y, both signed.
  explicit CPoint(LPARAM dwPoint) noexcept { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

  void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
  void Offset(POINT point) noexcept { Offset(point.x, point.y); }
  void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) noexcept { x = X; y = Y; }
  BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
  BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
  void operator+=(SIZE size) noexcept { Offset(size); }
  void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) noexcept { Offset(point); }
  void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }
  CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const noexcept { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
  CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
  inline CRect operator+(const RECT* lpRect) const noexcept;
  inline CRect operator-(const RECT* lpRect) const noexcept;
};

inline CPoint CSize::operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }

// A rectangle; right and bottom are exclusive, as in Win32.
class CRect : public RECT {
 public:
  CRect() noexcept { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
  CRect(LPCRECT lpSrcRect) noexcept { CopyRect(lpSrcRect); }
  CRect(POINT point, SIZE size) noexcept { left = point.x; top = point.y; right = left + size.cx; bottom = top + size.cy; }
  CRect(POINT topLeft, POINT bottomRight) noexcept { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

  int Width() const noexcept { return right - left; }
  int Height() const noexcept { return bottom - top; }
  CSize Size() const noexcept { return CSize(Width(), Height()); }
  CPoint TopLeft() const noexcept { return CPoint(left, top); }
  CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
  CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() noexcept { return this; }
  operator LPCRECT() const noexcept { return this; }

  // Empty: no area (width or height 0 or less). Null: all four are 0.
  BOOL IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
  BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const noexcept {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  void SetRect(int x1, int y1, int x2, int y2) noexcept { left = x1; top = y1; right = x2; bottom = y2; }
  void SetRect(POINT topLeft, POINT bottomRight) noexcept { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT lpSrcRect) noexcept {
    left = lpSrcRect->left; top = lpSrcRect->top; right = lpSrcRect->right; bottom = lpSrcRect->bottom;
  }
  BOOL EqualRect(LPCRECT lpRect) const noexcept {
    return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
  }

  void InflateRect(int x, int y) noexcept { left -= x; top -= y; right += x; bottom += y; }
  void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
  void InflateRect(LPCRECT lpRect) noexcept { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void InflateRect(int l, int t, int r, int b) noexcept { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT lpRect) noexcept { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void DeflateRect(int l, int t, int r, int b) noexcept { left += l; top += t; right -= r; bottom -= b; }

  void OffsetRect(int x, int y) noexcept { left += x; top += y; right += x; bottom += y; }
  void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
  void MoveToX(int x) noexcept { right += x - left; left = x; }
  void MoveToY(int y) noexcept { bottom += y - top; top = y; }
  void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }

  // Swaps the edges so that left <= right and top <= bottom.
  void NormalizeRect() noexcept {
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
  }
  // The overlap of both; FALSE and an empty (all 0) rectangle when they do
  // not overlap.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept;
  // The smallest rectangle holding both; empty rectangles are left out.
  // FALSE (and all 0) when both are empty.
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept;

  void operator=(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
  BOOL operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
  BOOL operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
  // Exact overloads, so that comparing two CRects is never ambiguous with the
  // reversed forms C++20 also considers.
  BOOL operator==(const CRect& rect) const noexcept { return EqualRect(&rect); }
  BOOL operator!=(const CRect& rect) const noexcept { return !EqualRect(&rect); }
  void operator+=(POINT point) noexcept { OffsetRect(point); }
  void operator+=(SIZE size) noexcept { OffsetRect(size); }
  void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
  void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
  void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
  void operator&=(const RECT& rect) noexcept { IntersectRect(this, &rect); }
  void operator|=(const RECT& rect) noexcept { UnionRect(this, &rect); }
  CRect operator+(POINT point) const noexcept { CRect r(*this); r.OffsetRect(point); return r; }
  CRect operator-(POINT point) const noexcept { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
  CRect operator+(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(size); return r; }
  CRect operator-(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
  CRect operator+(LPCRECT lpRect) const noexcept { CRect r(*this); r.InflateRect(lpRect); return r; }
  CRect operator-(LPCRECT lpRect) const noexcept { CRect r(*this); r.DeflateRect(lpRect); return r; }
  CRect operator&(const RECT& rect2) const noexcept { CRect r; r.IntersectRect(this, &rect2); return r; }
  CRect operator|(const RECT& rect2) const noexcept { CRect r; r.UnionRect(this, &rect2); return r; }
};

inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { CRect r(lpRect); r.OffsetRect(x, y); return r; }
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { CRect r(lpRect); r.OffsetRect(-x, -y); return r; }

// ---------------------------------------------------------------- message maps

// Base of reflected messages: a parent reflects message m to the control as
// WM_REFLECT_BASE + m.
#define WM_REFLECT_BASE 0xBC00

// Codes of OnCmdMsg: a command or control notification has HIWORD(nCode) 0
// and the notification code in the low word; WM_NOTIFY notifications have
// MAKELONG(code, WM_NOTIFY) and pExtra an AFX_NOTIFY; reflected ones use
// WM_REFLECT_BASE + WM_COMMAND / WM_NOTIFY as the high word.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// What a map entry's handler gets.
struct AFX_MSGCALL {
  UINT message;      // the window message (commands: WM_COMMAND, notifications: WM_NOTIFY)
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;          // command / control id
  UINT nCode;        // notification code
  void* pExtra;      // NMHDR* of a notification, CCmdUI* of an update entry
  LRESULT* pResult;  // the message's result
};
// Calls the handler; TRUE when the message counts as handled (the _EX
// handlers decide themselves).
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSGCALL& call);

enum AfxMsgEntryKind : UINT {
  AfxEntryEnd = 0,
  AfxEntryMessage,            // a window message nMessage
  AfxEntryRegisteredMessage,  // the message in *pnMessage
  AfxEntryCommand,            // WM_COMMAND: code nCode, ids nID..nLastID
  AfxEntryNotify,             // WM_NOTIFY: code nCode, ids nID..nLastID
  AfxEntryReflectCommand,     // WM_COMMAND reflected to the control
  AfxEntryReflectNotify,      // WM_NOTIFY reflected to the control
  AfxEntryUpdateCommandUI,    // CN_UPDATE_COMMAND_UI for nID..nLastID
};

struct AFX_MSGMAP_ENTRY {
  UINT nKind;
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  const UINT* pnMessage;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                           \
 protected:                                             \
  static const AFX_MSGMAP* GetThisMessageMap();         \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
    typedef theClass ThisClass;                                                         \
    typedef baseClass TheBaseClass;                                                     \
    static_assert(std::is_base_of_v<TheBaseClass, ThisClass>, "map chains to a base"); \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                 \
    {AfxEntryEnd, 0, 0, 0, 0, NULL, NULL}};                                               \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                   \
  }

// Entry building blocks: the lambda body runs with p_ (ThisClass*) and c_
// (AFX_MSGCALL&) and returns TRUE unless the body returns itself.
#define AFX_MSG_LAMBDA(...)                                        \
  [](CCmdTarget* t_, AFX_MSGCALL& c_) -> BOOL {                    \
    ThisClass* p_ = static_cast<ThisClass*>(t_);                   \
    (void)p_; (void)c_;                                            \
    __VA_ARGS__;                                                   \
    return TRUE;                                                   \
  }
#define AFX_WM_ENTRY(msg, ...) {AfxEntryMessage, (UINT)(msg), 0, 0, 0, NULL, AFX_MSG_LAMBDA(__VA_ARGS__)},
#define AFX_CMD_ENTRY(kind, code, id, idLast, ...) \
  {kind, 0, (UINT)(code), (UINT)(id), (UINT)(idLast), NULL, AFX_MSG_LAMBDA(__VA_ARGS__)},

// Commands and control notifications (WM_COMMAND).
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(AfxEntryCommand, CN_COMMAND, id, id, (p_->*(memberFxn))())
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryCommand, CN_COMMAND, id, id, return (p_->*(memberFxn))(c_.nID))
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryCommand, CN_COMMAND, id, idLast, (p_->*(memberFxn))(c_.nID))
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryCommand, wNotifyCode, id, id, (p_->*(memberFxn))())
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryCommand, wNotifyCode, id, idLast, (p_->*(memberFxn))(c_.nID))
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryUpdateCommandUI, CN_UPDATE_COMMAND_UI, id, id, (p_->*(memberFxn))((CCmdUI*)c_.pExtra))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryUpdateCommandUI, CN_UPDATE_COMMAND_UI, id, idLast, (p_->*(memberFxn))((CCmdUI*)c_.pExtra))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY notifications: void (NMHDR*, LRESULT*); the _RANGE forms get the
// id first; the _EX forms return BOOL, FALSE letting the search go on.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryNotify, wNotifyCode, id, id, (p_->*(memberFxn))((NMHDR*)c_.pExtra, c_.pResult))
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryNotify, wNotifyCode, id, idLast, (p_->*(memberFxn))(c_.nID, (NMHDR*)c_.pExtra, c_.pResult))
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryNotify, wNotifyCode, id, id, return (p_->*(memberFxn))(c_.nID, (NMHDR*)c_.pExtra, c_.pResult))
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryNotify, wNotifyCode, id, idLast, return (p_->*(memberFxn))(c_.nID, (NMHDR*)c_.pExtra, c_.pResult))

// Reflected to the control's own map (the control's class declares them).
// A reflected notification that the control handles does not reach the
// parent; the _EX forms return FALSE to pass it on to the parent too.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryReflectNotify, wNotifyCode, 0, 0, (p_->*(memberFxn))((NMHDR*)c_.pExtra, c_.pResult))
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryReflectNotify, wNotifyCode, 0, 0, return (p_->*(memberFxn))((NMHDR*)c_.pExtra, c_.pResult))
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryReflectCommand, wNotifyCode, 0, 0, (p_->*(memberFxn))())
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_CMD_ENTRY(AfxEntryReflectCommand, wNotifyCode, 0, 0, return (p_->*(memberFxn))())

// Any message: LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
  AFX_WM_ENTRY(message, *c_.pResult = (p_->*(memberFxn))(c_.wParam, c_.lParam))
// A message number held in a UINT variable (RegisterWindowMessage).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)              \
  {AfxEntryRegisteredMessage, 0, 0, 0, 0, &(nMessageVariable),          \
   AFX_MSG_LAMBDA(*c_.pResult = (p_->*(memberFxn))(c_.wParam, c_.lParam))},

// Window messages with the handler names and signatures of MFC.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, *c_.pResult = p_->OnCreate((LPCREATESTRUCT)c_.lParam))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, p_->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, p_->OnNcDestroy())
#define ON_WM_SIZE() \
  AFX_WM_ENTRY(WM_SIZE, p_->OnSize((UINT)c_.wParam, (short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam)))
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, p_->OnMove((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam)))
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, p_->OnShowWindow((BOOL)c_.wParam, (UINT)c_.lParam))
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, p_->OnTimer((UINT_PTR)c_.wParam))
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, p_->OnPaint())
#define ON_WM_ERASEBKGND() \
  AFX_WM_ENTRY(WM_ERASEBKGND, *c_.pResult = p_->OnEraseBkgnd(AfxDCFromHandle((HDC)c_.wParam)))
// All WM_CTLCOLORxxx messages (nCtlColor = CTLCOLOR_xxx).
#define ON_WM_CTLCOLOR()                                                                   \
  AFX_WM_ENTRY(WM_CTLCOLOR, *c_.pResult = (LRESULT)p_->OnCtlColor(                        \
                   AfxDCFromHandle((HDC)c_.wParam), CWnd::FromHandle((HWND)c_.lParam), c_.nCode))
#define ON_WM_HELPINFO() AFX_WM_ENTRY(WM_HELP, *c_.pResult = p_->OnHelpInfo((HELPINFO*)c_.lParam))
#define ON_WM_CONTEXTMENU() \
  AFX_WM_ENTRY(WM_CONTEXTMENU, p_->OnContextMenu(CWnd::FromHandle((HWND)c_.wParam), CPoint(c_.lParam)))
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, p_->OnLButtonDown((UINT)c_.wParam, CPoint(c_.lParam)))
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, p_->OnLButtonUp((UINT)c_.wParam, CPoint(c_.lParam)))
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, p_->OnLButtonDblClk((UINT)c_.wParam, CPoint(c_.lParam)))
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, p_->OnRButtonDown((UINT)c_.wParam, CPoint(c_.lParam)))
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, p_->OnRButtonUp((UINT)c_.wParam, CPoint(c_.lParam)))
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, p_->OnMouseMove((UINT)c_.wParam, CPoint(c_.lParam)))
#define ON_WM_MOUSEWHEEL()                                                                       \
  AFX_WM_ENTRY(WM_MOUSEWHEEL, *c_.pResult = p_->OnMouseWheel(LOWORD(c_.wParam), (short)HIWORD(c_.wParam), \
                                                             CPoint(c_.lParam)))
#define ON_WM_MOUSEHWHEEL() \
  AFX_WM_ENTRY(WM_MOUSEHWHEEL, p_->OnMouseHWheel(LOWORD(c_.wParam), (short)HIWORD(c_.wParam), CPoint(c_.lParam)))
#define ON_WM_KEYDOWN() \
  AFX_WM_ENTRY(WM_KEYDOWN, p_->OnKeyDown((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, p_->OnKeyUp((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, p_->OnChar((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, p_->OnSetFocus(CWnd::FromHandle((HWND)c_.wParam)))
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, p_->OnKillFocus(CWnd::FromHandle((HWND)c_.wParam)))
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, p_->OnClose())
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, p_->OnGetMinMaxInfo((MINMAXINFO*)c_.lParam))
#define ON_WM_VSCROLL()                                                                 \
  AFX_WM_ENTRY(WM_VSCROLL, p_->OnVScroll(LOWORD(c_.wParam), (short)HIWORD(c_.wParam),   \
                                         AfxScrollBarFromHandle((HWND)c_.lParam)))
#define ON_WM_HSCROLL()                                                                 \
  AFX_WM_ENTRY(WM_HSCROLL, p_->OnHScroll(LOWORD(c_.wParam), (short)HIWORD(c_.wParam),   \
                                         AfxScrollBarFromHandle((HWND)c_.lParam)))
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, p_->OnSysCommand((UINT)c_.wParam, c_.lParam))
#define ON_WM_DRAWITEM() \
  AFX_WM_ENTRY(WM_DRAWITEM, p_->OnDrawItem((int)c_.wParam, (LPDRAWITEMSTRUCT)c_.lParam); *c_.pResult = TRUE)
#define ON_WM_MEASUREITEM() \
  AFX_WM_ENTRY(WM_MEASUREITEM, p_->OnMeasureItem((int)c_.wParam, (LPMEASUREITEMSTRUCT)c_.lParam); *c_.pResult = TRUE)
#define ON_WM_SETCURSOR()                                                                             \
  AFX_WM_ENTRY(WM_SETCURSOR, *c_.pResult = p_->OnSetCursor(CWnd::FromHandle((HWND)c_.wParam),         \
                                                           LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_ACTIVATE()                                                                     \
  AFX_WM_ENTRY(WM_ACTIVATE, p_->OnActivate(LOWORD(c_.wParam), CWnd::FromHandle((HWND)c_.lParam), \
                                           (BOOL)HIWORD(c_.wParam)))
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, p_->OnEnable((BOOL)c_.wParam))
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, p_->OnWindowPosChanged((WINDOWPOS*)c_.lParam))
#define ON_WM_INITMENUPOPUP()                                                                    \
  AFX_WM_ENTRY(WM_INITMENUPOPUP, p_->OnInitMenuPopup(AfxMenuFromHandle((HMENU)c_.wParam),          \
                                                     LOWORD(c_.lParam), (BOOL)HIWORD(c_.lParam)))

// Wrappers for handler arguments: the CDC / CMenu of a handle (temporary
// when none is attached; defined with the GDI and menu wrappers), and the
// CScrollBar of a scroll-bar control (NULL
// when the handle is NULL or its wrapper is no CScrollBar, e.g. a trackbar:
// take the handle from GetCurrentMessage()->lParam then).
AFX_API CDC* AfxDCFromHandle(HDC hDC);
AFX_API CMenu* AfxMenuFromHandle(HMENU hMenu);
AFX_API CScrollBar* AfxScrollBarFromHandle(HWND hWnd);

// ------------------------------------------------------------ event sink maps

// Parameter lists of ON_EVENT, one character per parameter (the VARIANT
// type; 0x40 marks a by-reference parameter, passed as a pointer).
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PBOOL "\x4B"
#define VTS_COLOR VTS_I4
#define VTS_HANDLE VTS_I4
#define VTS_XPOS_PIXELS VTS_I4
#define VTS_YPOS_PIXELS VTS_I4

typedef LONG DISPID;

// One entry: controls nCtlID..nLastID, event dispid. pfn converts the event's
// arguments to the handler's parameters and calls it; it returns FALSE
// without calling when count or kinds do not fit the vts list and the
// handler. *pbHandled receives TRUE for void handlers, else what the BOOL
// handler returned.
struct AFX_EVENTSINKMAP_ENTRY {
  UINT nCtlID;
  UINT nLastID;
  DISPID dispid;
  LPCSTR pvtsParams;
  BOOL (*pfn)(CCmdTarget* pTarget, UINT nCtlID, std::vector<QorEventArg>& args, LPCSTR pvtsParams,
              BOOL* pbHandled);
};

struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

#define DECLARE_EVENTSINK_MAP()                             \
 protected:                                                 \
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();     \
  const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                           \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
  const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                               \
    typedef theClass ThisClass;                                                            \
    typedef baseClass TheBaseClass;                                                        \
    static_assert(std::is_base_of_v<TheBaseClass, ThisClass>, "map chains to a base");    \
    static const AFX_EVENTSINKMAP_ENTRY _eventsinkEntries[] = {

#define END_EVENTSINK_MAP()                                                                       \
    {0, 0, 0, NULL, NULL}};                                                                       \
    static const AFX_EVENTSINKMAP eventsinkMap = {&TheBaseClass::GetThisEventSinkMap, &_eventsinkEntries[0]}; \
    return &eventsinkMap;                                                                         \
  }

// The handler is named as in MFC without '&': ON_EVENT(CMyDlg, IDC_SKETCH,
// 1, CMyDlg::OnClickSketch, VTS_I4 VTS_R8). ON_EVENT_RANGE handlers get the
// control id first.
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)                              \
  {(UINT)(id), (UINT)(id), (DISPID)(dispid), vtsParams,                                    \
   [](CCmdTarget* t_, UINT, std::vector<QorEventArg>& a_, LPCSTR v_, BOOL* h_) -> BOOL {    \
     return AfxInvokeEventHandler(static_cast<theClass*>(t_), &pfnHandler, a_, v_, h_);    \
   }},
#define ON_EVENT_RANGE(theClass, idFirst, idLast, dispid, pfnHandler, vtsParams)              \
  {(UINT)(idFirst), (UINT)(idLast), (DISPID)(dispid), vtsParams,                             \
   [](CCmdTarget* t_, UINT id_, std::vector<QorEventArg>& a_, LPCSTR v_, BOOL* h_) -> BOOL {  \
     return AfxInvokeEventHandlerWithId(static_cast<theClass*>(t_), &pfnHandler, id_, a_, v_, h_); \
   }},

namespace afx_detail {

// Whether an argument of that kind may be passed for VARIANT type vt.
AFX_API bool EventVtMatchesKind(unsigned char vt, const QorEventArg& arg);

// Holds one handler argument converted from an event argument; by-reference
// parameters (pointers) point to a copy that is written back after the call.
template <class T, bool ByRef = std::is_pointer_v<T> && !std::is_same_v<T, const char*>>
struct EventArgHolder {
  static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, const char*> || std::is_same_v<T, CString>,
                "event handler parameter: a number, BOOL, LPCTSTR, CString or a pointer to one of these");
  static bool Fits(unsigned char vt) {
    if constexpr (std::is_floating_point_v<T>) return vt == 4 || vt == 5;
    else if constexpr (std::is_arithmetic_v<T>) return vt == 2 || vt == 3 || vt == 0x0B;
    else return vt == 8;
  }
  explicit EventArgHolder(QorEventArg& arg) : m_arg(arg) {}
  T Get() {
    if constexpr (std::is_floating_point_v<T>) return static_cast<T>(m_arg.d);
    else if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(m_arg.i);
    else if constexpr (std::is_same_v<T, const char*>) return m_arg.s.c_str();
    else return CString(m_arg.s.c_str());
  }
  void WriteBack() {}
  QorEventArg& m_arg;
};

template <class T>
struct EventArgHolder<T, true> {
  using U = std::remove_pointer_t<T>;
  static_assert(!std::is_const_v<U> && (std::is_arithmetic_v<U> || std::is_same_v<U, CString>),
                "by-reference event parameter: a pointer to a number, BOOL or CString");
  static bool Fits(unsigned char vt) {
    if (!(vt & 0x40)) return false;
    return EventArgHolder<U>::Fits(static_cast<unsigned char>(vt & 0x3F));
  }
  explicit EventArgHolder(QorEventArg& arg) : m_arg(arg), m_value(EventArgHolder<U>(arg).Get()) {}
  U* Get() { return &m_value; }
  void WriteBack() {
    if constexpr (std::is_floating_point_v<U>) m_arg.d = static_cast<double>(m_value);
    else if constexpr (std::is_arithmetic_v<U>) m_arg.i = static_cast<long long>(m_value);
    else m_arg.s = static_cast<const char*>(m_value);
  }
  QorEventArg& m_arg;
  U m_value;
};

template <bool WithId, class R, class Target, class Pmf, class... A, size_t... I>
BOOL InvokeEventHandler(Target* pTarget, Pmf pfn, UINT nID, std::vector<QorEventArg>& args, LPCSTR vts,
                        BOOL* pbHandled, std::index_sequence<I...>) {
  constexpr size_t n = sizeof...(A);
  const unsigned char* v = reinterpret_cast<const unsigned char*>(vts ? vts : "");
  size_t vtsLength = 0;
  while (v[vtsLength]) ++vtsLength;
  if (args.size() != n || vtsLength != n) return FALSE;
  bool fits = true;
  ((fits = fits && EventArgHolder<std::decay_t<A>>::Fits(v[I]) && EventVtMatchesKind(v[I], args[I])), ...);
  if (!fits) return FALSE;
  std::tuple<EventArgHolder<std::decay_t<A>>...> holders{EventArgHolder<std::decay_t<A>>(args[I])...};
  (void)holders;
  (void)nID;
  BOOL handled = TRUE;
  if constexpr (WithId) {
    if constexpr (std::is_void_v<R>) (pTarget->*pfn)(nID, std::get<I>(holders).Get()...);
    else handled = (pTarget->*pfn)(nID, std::get<I>(holders).Get()...);
  } else {
    if constexpr (std::is_void_v<R>) (pTarget->*pfn)(std::get<I>(holders).Get()...);
    else handled = (pTarget->*pfn)(std::get<I>(holders).Get()...);
  }
  (std::get<I>(holders).WriteBack(), ...);
  *pbHandled = handled;
  return TRUE;
}

}  // namespace afx_detail

// Calls an event handler `void/BOOL (Base::*)(params...)` on pTarget with the
// arguments converted to its parameter types (see AFX_EVENTSINKMAP_ENTRY).
template <class Target, class Base, class R, class... A>
BOOL AfxInvokeEventHandler(Target* pTarget, R (Base::*pfn)(A...), std::vector<QorEventArg>& args, LPCSTR vts,
                           BOOL* pbHandled) {
  static_assert(std::is_void_v<R> || std::is_same_v<R, BOOL>, "event handlers return void or BOOL");
  return afx_detail::InvokeEventHandler<false, R, Target, R (Base::*)(A...), A...>(
      pTarget, pfn, 0, args, vts, pbHandled, std::index_sequence_for<A...>{});
}
template <class Target, class Base, class R, class... A>
BOOL AfxInvokeEventHandlerWithId(Target* pTarget, R (Base::*pfn)(UINT, A...), UINT nID,
                                 std::vector<QorEventArg>& args, LPCSTR vts, BOOL* pbHandled) {
  static_assert(std::is_void_v<R> || std::is_same_v<R, BOOL>, "event handlers return void or BOOL");
  return afx_detail::InvokeEventHandler<true, R, Target, R (Base::*)(UINT, A...), A...>(
      pTarget, pfn, nID, args, vts, pbHandled, std::index_sequence_for<A...>{});
}

// --------------------------------------------------------------------- CCmdUI

// The state of a command's user-interface element (menu item or control),
// handed to ON_UPDATE_COMMAND_UI handlers. Only control elements (m_pOther)
// change here.
class AFX_API CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = NULL;
  CMenu* m_pSubMenu = NULL;
  CWnd* m_pOther = NULL;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Asks pTarget's OnCmdMsg with CN_UPDATE_COMMAND_UI; TRUE when a handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ----------------------------------------------------------------------- CWnd

// Registers, per window class name (ASCII case ignored), the wrapper class
// that FromHandle creates as temporary wrapper: put one static registrar
// next to each control wrapper, e.g.
//   static AfxTemporaryWrapperRegistrar<CButton> s_button("Button");
AFX_API void AfxRegisterTemporaryWrapper(LPCSTR lpszWndClassName, CWnd* (*pfnNew)());
template <class T>
struct AfxTemporaryWrapperRegistrar {
  explicit AfxTemporaryWrapperRegistrar(LPCSTR lpszWndClassName) {
    AfxRegisterTemporaryWrapper(lpszWndClassName, []() -> CWnd* { return new T; });
  }
};

// The window procedure of every window that a CWnd receives messages for.
// A CException* thrown by a handler ends there: it is reported (except a
// CUserException) and the message answers 0 (WM_CREATE: -1).
AFX_API LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The dialog procedure of CDialog windows (WM_INITDIALOG -> OnInitDialog).
AFX_API INT_PTR AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

class AFX_API CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  // Destroys a window that is still attached (after detaching, so no
  // message reaches the half-destroyed object).
  ~CWnd() override;

  HWND m_hWnd = NULL;

  operator HWND() const { return m_hWnd; }
  // m_hWnd (never call it on a NULL pointer: use AfxSafeHwnd for that).
  HWND GetSafeHwnd() const { return m_hWnd; }
  BOOL operator==(const CWnd& wnd) const { return m_hWnd == wnd.m_hWnd; }
  BOOL operator!=(const CWnd& wnd) const { return m_hWnd != wnd.m_hWnd; }

  // Insert-after values of SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // ---- handle map
  // The permanent wrapper of hWnd, else a temporary one (kept until the
  // window is destroyed); NULL for NULL or a handle that is no window.
  static CWnd* FromHandle(HWND hWnd);
  // The permanent wrapper, NULL when none.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Deletes the temporary wrappers (also of live windows).
  static void DeleteTempMap();
  // Makes this the permanent wrapper of hWnd, without subclassing. FALSE
  // when this is attached already, hWnd is no window or has a permanent
  // wrapper.
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  // Attach and route the window's messages through this object.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // ---- creation
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                        int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();

  // ---- messages
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  // The message being processed (the last one AfxWndProc received).
  static const MSG* GetCurrentMessage();

  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Offers pMsg to PreTranslateMessage of the permanent wrappers from
  // pMsg->hwnd up the parent chain to hWndStop (inclusive) or the top.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  // ---- text and ids
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  // The id of the first checked radio button in the id range, 0 when none.
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nType = MB_OK);

  // ---- state, style, position
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  // The window's style changes; with nFlags, SetWindowPos(nFlags |
  // SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) follows.
  static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  // Lays the control bars among the children with ids nIDFirst..nIDLast out
  // in the client area (lpRectClient, else the client rectangle): each takes
  // its part at its aligned side (WM_SIZEPARENT, afxext.h) in z-order; the
  // child nIDLeftOver (0 for none) gets what is left. reposQuery moves
  // nothing and answers the room left in lpRectParam; reposExtra first
  // narrows the room by the borders in lpRectParam.
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = 0, LPRECT lpRectParam = NULL,
                      LPCRECT lpRectClient = NULL, BOOL bStretch = TRUE);
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  // pWndInsertAfter: a window, &wndTop, &wndBottom, &wndTopMost,
  // &wndNoTopMost, or NULL (with SWP_NOZORDER).
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
  // Centers on the owner (pAlternateOwner, else the parent or owner, else
  // the screen), kept on the screen.
  void CenterWindow(CWnd* pAlternateOwner = NULL);
  void BringWindowToTop();

  // ---- painting
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  // prgnUpdate is not supported (regions do not exist here): a non-NULL
  // region redraws the whole window.
  BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void UpdateWindow();
  void SetRedraw(BOOL bRedraw = TRUE);

  // ---- focus and relations
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetActiveWindow();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetForegroundWindow();
  static CWnd* GetDesktopWindow();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;   // the owner, else the parent
  void SetOwner(CWnd* pOwnerWnd);
  // The window that owns a pop-up shown for pParent: pParent (its top-level
  // parent, since children own nothing), else the main window's; NULL when
  // neither exists. *pWndTop receives that top-level window.
  static CWnd* GetSafeOwner(CWnd* pParent = NULL, HWND* pWndTop = NULL);
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetTopWindow() const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  // The first descendant (depth first) with that id; bOnlyPerm: only
  // permanent wrappers count.
  CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;

  // ---- timers (they fire when the UI driver's clock advances)
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = NULL);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // ---- data exchange
  // Runs DoDataExchange: FALSE loads the controls, TRUE saves and validates
  // (FALSE when a value fails; the user has been told and the control has
  // the focus). Control notifications to this window are dropped meanwhile.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // Tooltips are not shown yet; the switch is recorded.
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  BOOL AreToolTipsEnabled() const { return m_bToolTips; }

  // ---- fonts, device contexts, menus (with the GDI and menu wrappers)
  CFont* GetFont() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(LPPAINTSTRUCT lpPaint);
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  CMenu* GetSystemMenu(BOOL bRevert) const;

  // ---- message processing
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message map's handler of the message; FALSE when there is none.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The subclassed procedure (m_pfnSuper) or ::DefWindowProc.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // DefWindowProc of the current message.
  LRESULT Default();
  // WM_COMMAND: reflection to the control, then OnCmdMsg.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: reflection to the control, then OnCmdMsg.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_QOR_CONTROLEVENT: the event sink map's handler for (control id,
  // dispid). *pResult: 1 when a handler was called, else 0.
  virtual BOOL OnControlEvent(QOR_CONTROLEVENT* pEvent, LRESULT* pResult);
  // A message that the parent reflects to this control; TRUE when handled
  // here (the parent then does nothing more).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Reflects the current message to the permanent wrapper of hWndChild.
  static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
  BOOL SendChildNotifyLastMsg(LRESULT* pResult = NULL);
  // After the window's last message; the wrapper is detached already.
  // Classes whose objects live on the heap may `delete this` here.
  virtual void PostNcDestroy();

 protected:
  WNDPROC m_pfnSuper = NULL;   // the procedure this object subclassed
  HWND m_hWndOwner = NULL;     // SetOwner's window (GetOwner falls back to the parent)
  BOOL m_bToolTips = FALSE;

  // Default handlers: the default window processing (Default()).
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  // Default processing, then Detach and PostNcDestroy.
  afx_msg void OnNcDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  // Reflected to the control first (WM_REFLECT_BASE + WM_CTLCOLOR).
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnClose();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  // Reflected to the control first.
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend struct AfxWndInternals;

 private:
  explicit CWnd(HWND hWndConstant);   // wndTop & co.
  DECLARE_MESSAGE_MAP()
};

// The handle of pWnd, NULL for a NULL pointer (MFC's pWnd->GetSafeHwnd()).
inline HWND AfxSafeHwnd(const CWnd* pWnd) { return pWnd ? pWnd->m_hWnd : NULL; }

// A scroll-bar control (class "ScrollBar"); only the wrapper type.
class AFX_API CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar() = default;
};

// Registers a window class in the current module's instance, procedure
// DefWindowProc (CWnd subclasses its windows), and returns its generated
// name "Afx:<instance>:<style>:<cursor>:<brush>:<icon>" (the same name for
// the same arguments; the text stays valid).
AFX_API LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0, HICON hIcon = 0);
// Registers lpWndClass (hInstance NULL: the current module's); TRUE also
// when a class of that name is registered already in that instance.
AFX_API BOOL AfxRegisterClass(WNDCLASS* lpWndClass);

// Offers pMsg to the current thread's PreTranslateMessage (CWinThread's
// default walks the window tree); TRUE when it was handled.
AFX_API BOOL AfxPreTranslateMessage(MSG* pMsg);
// Takes one posted message, pre-translates and dispatches it; FALSE when the
// queue is empty or the message was WM_QUIT.
AFX_API BOOL AfxPumpMessage();

// -------------------------------------------------------------------- dialogs

// Registers dialog templates of a module (tables that outlive it) as its
// RT_DIALOG resources, at static-initialisation time.
struct AFX_API AfxDialogTemplateRegistrar {
  AfxDialogTemplateRegistrar(AFX_MODULE_STATE* pState, const QOR_DLGTEMPLATE& tmpl);
  AfxDialogTemplateRegistrar(AFX_MODULE_STATE* pState, const QOR_DLGTEMPLATE* templates, size_t count);
  template <size_t N>
  AfxDialogTemplateRegistrar(AFX_MODULE_STATE* pState, const QOR_DLGTEMPLATE (&templates)[N])
      : AfxDialogTemplateRegistrar(pState, templates, N) {}
};
// The template of that name (id or "#id") in the current module, else the
// platform's; NULL when neither has it. *phInst receives its module.
AFX_API const QOR_DLGTEMPLATE* AfxFindDialogTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst = NULL);

class AFX_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  ~CDialog() override;

  // Modeless: creates the dialog from the template of the current module
  // (else the platform's); pParentWnd NULL means the main window. FALSE
  // when the template is missing or creation fails (a WS_CHILD template
  // needs a parent).
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  // hInst: the module whose window classes the controls use (NULL: the
  // current module).
  virtual BOOL CreateIndirect(const QOR_DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = NULL,
                              HINSTANCE hInst = NULL);
  // Makes DoModal use this template.
  BOOL InitModalIndirect(const QOR_DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = NULL);

  // Modal: the owner (GetSafeOwner of the parent) is disabled, the dialog
  // runs (UI driver script, posted messages, timers) until EndDialog, then
  // is destroyed and the owner enabled again. Returns the EndDialog result,
  // -1 when the template is missing or the dialog cannot be created.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  // WM_INITDIALOG: UpdateData(FALSE); TRUE lets the dialog manager set the
  // focus to the first tab stop.
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont);

  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;   // MAKELONG(id, DC_HASDEFID), 0 when none
  void MapDialogRect(LPRECT lpRect) const;

  // Dialog keyboard handling (IsDialogMessage) for messages of this dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  UINT m_nIDHelp = 0;
  LPCTSTR m_lpszTemplateName = NULL;
  const QOR_DLGTEMPLATE* m_lpDialogTemplate = NULL;
  CWnd* m_pParentWnd = NULL;

 protected:
  // A dialog is created from its template; the window form stays reachable
  // for the dialog's own code only.
  using CWnd::Create;

  // UpdateData(TRUE), and EndDialog(IDOK) when it succeeds.
  virtual void OnOK();
  // EndDialog(IDCANCEL).
  virtual void OnCancel();
  virtual void PreInitDialog();

  int m_nModalResult = -1;
  BOOL m_bModal = FALSE;

  // Creates from the template with this object attached before
  // WM_INITDIALOG.
  BOOL CreateDlgIndirect(const QOR_DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

  friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// ------------------------------------------------------------------------ DDX

// The context of one DoDataExchange run.
class AFX_API CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;   // TRUE: controls -> members (with validation)
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = NULL;   // the control of the last DDX call
  BOOL m_bEditLastControl = FALSE;
  UINT m_idLastControl = 0;

  // The control of that id (remembered for Fail and DDV); throws
  // CNotSupportedException when the dialog has no such control.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Gives the last control the focus (an edit's text selected) and throws
  // CUserException, which UpdateData catches.
  [[noreturn]] void Fail();
};

// Subclasses the control into rControl once (nothing when it is attached).
AFX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Text of a control <-> value. Numbers: "C" locale, leading and trailing
// blanks allowed; a text that is no number shows "Please enter an integer."
// (UINT: "Please enter a positive integer.", float/double: "Please enter a
// number.") and fails. Doubles are written with "%.15g", floats "%.6g".
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);
// Check box state 0, 1, 2 (BM_GETCHECK / BM_SETCHECK).
AFX_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio group that starts at nIDC (which must have WS_GROUP) and runs to
// the next control with WS_GROUP: index of the checked button, -1 none.
AFX_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
AFX_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
AFX_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
AFX_API void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Validation of the value of the preceding DDX call, when saving: a value
// out of range shows "Please enter an integer between a and b." / "Please
// enter a number between a and b." and fails. DDV_MaxChars also limits the
// edit's length when loading.
AFX_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
AFX_API void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
AFX_API void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
AFX_API void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
AFX_API void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

// The prompts of data exchange, platform strings (a module may register its
// own text under the same id).
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_UINT 0xF117

// The GDI, menu and control wrappers.
#if __has_include("afxgdi.h")
#include "afxgdi.h"
#endif
#if __has_include("afxmenu.h")
#include "afxmenu.h"
#endif
#if __has_include("afxctl.h")
#include "afxctl.h"
#endif
#if __has_include("afxdlgs.h")
#include "afxdlgs.h"
#endif
