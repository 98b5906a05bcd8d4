// More common controls: the list view ("SysListView32", report view), the
// up-down control ("msctls_updown32") and the tooltip ("tooltips_class32"),
// with the values Windows uses, and the person-like actions on them.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"

#include <string>

#define WC_LISTVIEWA "SysListView32"
#define WC_LISTVIEW WC_LISTVIEWA
#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

// ------------------------------------------------------------ List view

#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_DOUBLEBUFFER 0x00010000

#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_STATEIMAGEMASK 0xF000

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200

#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL)

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)

struct LVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef LVITEMA LVITEM;
typedef LVITEMA* LPLVITEMA;
typedef LVITEMA* LPLVITEM;

struct LVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
typedef LVCOLUMNA LVCOLUMN;
typedef LVCOLUMNA* LPLVCOLUMNA;
typedef LVCOLUMNA* LPLVCOLUMN;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

// ------------------------------------------------------------ Up-down control

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080

#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

#define UDM_SETRANGE (QOR_CTL_WM_USER + 101)
#define UDM_GETRANGE (QOR_CTL_WM_USER + 102)
#define UDM_SETPOS (QOR_CTL_WM_USER + 103)
#define UDM_GETPOS (QOR_CTL_WM_USER + 104)
#define UDM_SETBUDDY (QOR_CTL_WM_USER + 105)
#define UDM_GETBUDDY (QOR_CTL_WM_USER + 106)
#define UDM_SETBASE (QOR_CTL_WM_USER + 109)
#define UDM_GETBASE (QOR_CTL_WM_USER + 110)
#define UDM_SETRANGE32 (QOR_CTL_WM_USER + 111)
#define UDM_GETRANGE32 (QOR_CTL_WM_USER + 112)
#define UDM_SETPOS32 (QOR_CTL_WM_USER + 113)
#define UDM_GETPOS32 (QOR_CTL_WM_USER + 114)

#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

// ------------------------------------------------------------ Tooltips

#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_SUBCLASS 0x0010
// Ours: a tool that stands for every descendant control of the owner (uId
// is the owner), each asked for by its own handle with TTF_IDISHWND. The
// class library's CWnd::EnableToolTips adds such a tool.
#define TTF_QOR_CHILDREN 0x40000000

#define TTM_ACTIVATE (QOR_CTL_WM_USER + 1)
#define TTM_ADDTOOLA (QOR_CTL_WM_USER + 4)
// lParam: a MSG* of mouse input over a tool's window (a tool without
// TTF_SUBCLASS gets its input this way): with a person present the tooltip
// shows after the pointer rests on a tool and hides when it leaves or clicks.
#define TTM_RELAYEVENT (QOR_CTL_WM_USER + 7)
#define TTM_DELTOOLA (QOR_CTL_WM_USER + 5)
#define TTM_GETTOOLCOUNT (QOR_CTL_WM_USER + 13)
#define TTM_POP (QOR_CTL_WM_USER + 28)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA

#define LPSTR_TEXTCALLBACKA ((LPSTR)(LONG_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)

struct TOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;        // the window that owns the tool (gets TTN_NEEDTEXT)
  UINT_PTR uId;     // the tool: a control's handle with TTF_IDISHWND
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;   // the text, or LPSTR_TEXTCALLBACK to ask the owner
  LPARAM lParam;
};
typedef TOOLINFOA TOOLINFO;

// The text request a tooltip sends the tool's owner (the tooltip window is
// the sender, its id 0). With TTF_IDISHWND in uFlags, hdr.idFrom is the
// handle of the hovered control.
struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFOA* LPNMTTDISPINFOA;
typedef NMTTDISPINFOA NMTTDISPINFO;
typedef NMTTDISPINFOA TOOLTIPTEXTA;
typedef NMTTDISPINFOA TOOLTIPTEXT;

// The wide request, sent instead when the owner answers WM_NOTIFYFORMAT
// (NF_QUERY, from the tooltip) with NFR_UNICODE. A wide character is a
// wchar_t, one code point (see qwinshlobj.h); the field holds 160 of them,
// room for what callers copy into it (Windows' 80 would overflow).
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
struct NMTTDISPINFOW {
  NMHDR hdr;
  wchar_t* lpszText;
  wchar_t szText[160];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFOW* LPNMTTDISPINFOW;
typedef NMTTDISPINFOW TOOLTIPTEXTW;

// WM_NOTIFYFORMAT: which form of notification a window wants.
#define NFR_ANSI 1
#define NFR_UNICODE 2
#define NF_QUERY 3
#define NF_REQUERY 4

// Puts a UTF-8 tooltip text into a TTN_NEEDTEXTA or TTN_NEEDTEXTW request
// (by its code): into szText, cut so that the text and its terminating zero
// fit the field (80 bytes, 160 wide characters), never inside a UTF-8
// sequence, and points lpszText at it. FALSE (nothing written) for another
// notification or a NULL request; a NULL text counts as "".
BOOL QorSetToolTipText(NMHDR* request, const char* text);

// ------------------------------------------------------------ Toolbar

#define TOOLBARCLASSNAMEA "ToolbarWindow32"
#define TOOLBARCLASSNAME TOOLBARCLASSNAMEA

// Button styles (TBBUTTON::fsStyle).
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_NOPREFIX 0x0020
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
// Window styles.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_ALTDRAG 0x0400
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000
#define CCS_TOP 0x0001
#define CCS_NOMOVEY 0x0002
#define CCS_BOTTOM 0x0003
#define CCS_NORESIZE 0x0004
#define CCS_NOPARENTALIGN 0x0008
#define CCS_ADJUSTABLE 0x0020
#define CCS_NODIVIDER 0x0040

// Button states (TBBUTTON::fsState).
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20
#define TBSTATE_ELLIPSES 0x40
#define TBSTATE_MARKED 0x80

#define TB_ENABLEBUTTON (QOR_CTL_WM_USER + 1)
#define TB_CHECKBUTTON (QOR_CTL_WM_USER + 2)
#define TB_PRESSBUTTON (QOR_CTL_WM_USER + 3)
#define TB_HIDEBUTTON (QOR_CTL_WM_USER + 4)
#define TB_ISBUTTONENABLED (QOR_CTL_WM_USER + 9)
#define TB_ISBUTTONCHECKED (QOR_CTL_WM_USER + 10)
#define TB_ISBUTTONPRESSED (QOR_CTL_WM_USER + 11)
#define TB_ISBUTTONHIDDEN (QOR_CTL_WM_USER + 12)
#define TB_SETSTATE (QOR_CTL_WM_USER + 17)
#define TB_GETSTATE (QOR_CTL_WM_USER + 18)
#define TB_ADDBITMAP (QOR_CTL_WM_USER + 19)
#define TB_ADDBUTTONSA (QOR_CTL_WM_USER + 20)
#define TB_INSERTBUTTONA (QOR_CTL_WM_USER + 21)
#define TB_DELETEBUTTON (QOR_CTL_WM_USER + 22)
#define TB_GETBUTTON (QOR_CTL_WM_USER + 23)
#define TB_BUTTONCOUNT (QOR_CTL_WM_USER + 24)
#define TB_COMMANDTOINDEX (QOR_CTL_WM_USER + 25)
#define TB_BUTTONSTRUCTSIZE (QOR_CTL_WM_USER + 30)
#define TB_SETBUTTONSIZE (QOR_CTL_WM_USER + 31)
#define TB_SETBITMAPSIZE (QOR_CTL_WM_USER + 32)
#define TB_AUTOSIZE (QOR_CTL_WM_USER + 33)
#define TB_GETTOOLTIPS (QOR_CTL_WM_USER + 35)
#define TB_SETTOOLTIPS (QOR_CTL_WM_USER + 36)
#define TB_SETPARENT (QOR_CTL_WM_USER + 37)
#define TB_GETITEMRECT (QOR_CTL_WM_USER + 29)
#define TB_GETRECT (QOR_CTL_WM_USER + 51)
#define TB_GETBUTTONSIZE (QOR_CTL_WM_USER + 58)
#define TB_GETBUTTONINFOA (QOR_CTL_WM_USER + 65)
#define TB_SETBUTTONINFOA (QOR_CTL_WM_USER + 66)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_INSERTBUTTON TB_INSERTBUTTONA
#define TB_GETBUTTONINFO TB_GETBUTTONINFOA
#define TB_SETBUTTONINFO TB_SETBUTTONINFOA

// A button: its image index (for a separator its width in pixels, 0 for the
// default), command id, state, style. The image is the iBitmap-th picture of
// the toolbar's bitmaps (TB_ADDBITMAP), in the order they were added.
struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

// TB_ADDBITMAP's lParam (wParam: the number of pictures in the bitmap, side
// by side at the bitmap size): hInst NULL and nID a bitmap handle, which the
// toolbar copies; or hInst a module and nID its RT_BITMAP resource. The
// answer is the index of the first added picture, -1 on failure.
struct TBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;
};
typedef TBADDBITMAP* LPTBADDBITMAP;

#define TBIF_IMAGE 0x00000001
#define TBIF_TEXT 0x00000002
#define TBIF_STATE 0x00000004
#define TBIF_STYLE 0x00000008
#define TBIF_LPARAM 0x00000010
#define TBIF_COMMAND 0x00000020
#define TBIF_SIZE 0x00000040
#define TBIF_BYINDEX 0x80000000
struct TBBUTTONINFOA {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  WORD cx;
  DWORD_PTR lParam;
  LPSTR pszText;
  int cchText;
};
typedef TBBUTTONINFOA TBBUTTONINFO;
typedef TBBUTTONINFOA* LPTBBUTTONINFOA;

// ------------------------------------------------------------ person-like input

// Clicks a list-view item as a person would (made visible first): the item
// becomes the only selected one and the focused one (LVN_ITEMCHANGED for
// each change), then NM_CLICK; `doubleClick` adds NM_DBLCLK. FALSE for a
// bad index or a disabled or hidden control.
BOOL QorPickListViewItem(HWND list, int item, bool doubleClick = false);
// Clicks the up or down arrow of an up-down control `count` times: each
// click sends UDN_DELTAPOS (a non-zero answer refuses it), moves the
// position within the range (wrapping with UDS_WRAP), writes it into an
// integer buddy and sends WM_VSCROLL / WM_HSCROLL with SB_THUMBPOSITION.
BOOL QorClickSpin(HWND updown, bool up, int count = 1);
// Right-clicks a tree item (made visible first): press and release of the
// right button over it; the release sends NM_RCLICK and, when that is
// answered 0, WM_CONTEXTMENU, which reaches the tree's parent. FALSE for a
// stale item or a disabled or hidden tree.
BOOL QorRightClickTreeItem(HWND tree, HTREEITEM item);
// Rests the mouse over a control: the tooltip that has the control as a
// tool shows its text (asking the owner with TTN_NEEDTEXT for a callback
// text). Answers the text shown, "" when no tooltip shows one.
std::string QorHoverControl(HWND control);
// The text the tooltip showed last (empty when none).
std::string QorGetToolTipText(HWND tooltip);

// Presses a toolbar button as a person's click does (the mouse pressed and
// released over it): a check button toggles, then the toolbar's parent gets
// WM_COMMAND with the button's id (code BN_CLICKED, the toolbar's handle).
// FALSE (nothing sent) for a missing, hidden or disabled toolbar, an id
// without a button, a separator, or a hidden or disabled button.
BOOL QorPressToolBarButton(HWND toolbar, int commandId);
// Rests the mouse over a toolbar button: the toolbar's tooltip asks the
// toolbar's parent with TTN_NEEDTEXT (TTN_NEEDTEXTW when the parent answers
// WM_NOTIFYFORMAT with NFR_UNICODE): the tooltip window is the sender,
// hdr.idFrom the button's command id, no TTF_IDISHWND. Answers the text
// shown, "" when none (no tooltip, no such button, no text).
std::string QorHoverToolBarButton(HWND toolbar, int commandId);

#pragma GCC visibility pop
