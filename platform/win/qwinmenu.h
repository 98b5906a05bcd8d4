// Menus without a display: menus and popups are entries of the GDI object
// table holding their items; TrackPopupMenu asks the scripted UI driver
// (CQorUIDriver::ScriptMenuCommand / ScriptMenuItem / ScriptMenuCancel) which
// command is picked and records the menu as text lines (QorMenuLines).
// A destroyed menu's handle fails cleanly; DestroyMenu destroys the popups
// of its items too.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"

#include <string>
#include <vector>

// Item flags (AppendMenu, InsertMenu, ModifyMenu, GetMenuState).
#define MF_INSERT 0x00000000u
#define MF_CHANGE 0x00000080u
#define MF_APPEND 0x00000100u
#define MF_DELETE 0x00000200u
#define MF_REMOVE 0x00001000u
#define MF_BYCOMMAND 0x00000000u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u
#define MF_ENABLED 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_UNCHECKED 0x00000000u
#define MF_CHECKED 0x00000008u
#define MF_USECHECKBITMAPS 0x00000200u
#define MF_STRING 0x00000000u
#define MF_BITMAP 0x00000004u
#define MF_OWNERDRAW 0x00000100u
#define MF_POPUP 0x00000010u
#define MF_MENUBARBREAK 0x00000020u
#define MF_MENUBREAK 0x00000040u
#define MF_UNHILITE 0x00000000u
#define MF_HILITE 0x00000080u
#define MF_DEFAULT 0x00001000u
#define MF_SYSMENU 0x00002000u
#define MF_HELP 0x00004000u
#define MF_RIGHTJUSTIFY 0x00004000u
#define MF_MOUSESELECT 0x00008000u
#define MF_END 0x00000080u

// MENUITEMINFOA.
#define MIIM_STATE 0x00000001u
#define MIIM_ID 0x00000002u
#define MIIM_SUBMENU 0x00000004u
#define MIIM_CHECKMARKS 0x00000008u
#define MIIM_TYPE 0x00000010u
#define MIIM_DATA 0x00000020u
#define MIIM_STRING 0x00000040u
#define MIIM_BITMAP 0x00000080u
#define MIIM_FTYPE 0x00000100u

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200u
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000u
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY

#define MFS_GRAYED 0x00000003u
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;   // text in and out; with MFT_BITMAP (MIIM_TYPE) the HBITMAP
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;
typedef MENUITEMINFOA MENUITEMINFO;
typedef MENUITEMINFOA* LPMENUITEMINFO;
typedef const MENUITEMINFOA* LPCMENUITEMINFO;

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_HORIZONTAL 0x0000u
#define TPM_VERTICAL 0x0040u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u
#define TPM_RECURSE 0x0001u
#define TPM_HORPOSANIMATION 0x0400u
#define TPM_HORNEGANIMATION 0x0800u
#define TPM_VERPOSANIMATION 0x1000u
#define TPM_VERNEGANIMATION 0x2000u
#define TPM_NOANIMATION 0x4000u
#define TPM_LAYOUTRTL 0x8000u

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

// A menu resource (RT_MENU) is an array of these, in the order of a menu
// template: an MF_POPUP item is followed by the items of its popup, and the
// last item of every level carries MF_END. The other flags (MF_SEPARATOR,
// MF_CHECKED, MF_GRAYED, ...) are the item's; `text` may be NULL for a
// separator. LoadMenu returns the top level as a menu (CreateMenu) whose
// items are usually popups.
struct QOR_MENUITEMRES {
  UINT flags;
  UINT id;
  const char* text;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU LoadMenuA(HINSTANCE module, LPCSTR name);   // NULL when missing or malformed
#define LoadMenu LoadMenuA

// `item` is the command id (MF_POPUP: the HMENU of the popup) and `content`
// the text (MF_BITMAP: an HBITMAP; MF_OWNERDRAW: item data). A popup may sit
// in one menu only; a menu cannot contain itself.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR content);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR content);  // position -1 appends
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR content);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define InsertMenuItem InsertMenuItemA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA

// MF_BYCOMMAND searches the popups too (depth first). RemoveMenu keeps a
// removed popup alive; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);    // previous MF_CHECKED/MF_UNCHECKED; -1 when missing
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);    // previous MF_GRAYED/MF_DISABLED bits; -1 when missing
// Checks `check` and unchecks the others in first..last (radio check mark);
// FALSE when an index or command is missing.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);

int GetMenuItemCount(HMENU menu);                  // -1 for a dead menu
UINT GetMenuItemID(HMENU menu, int position);      // -1 for a popup or a missing item (a separator: its id, usually 0)
// The item text (without the NUL) copied into buffer (max - 1 bytes); with a
// NULL buffer the length. 0 when missing.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags);
#define GetMenuString GetMenuStringA
// The item's flags; for a popup the item count in the high byte. -1 when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);         // NULL when the item is no popup

// The message the owner gets when a popup menu closes.
#ifndef WM_UNINITMENUPOPUP
#define WM_UNINITMENUPOPUP 0x0125
#endif

// Asks the UI driver for the pick and records the menu: a scripted pick,
// else the person's when one is present (a menu window at the point),
// else none. With TPM_RETURNCMD
// returns the command (0 on cancel); otherwise returns TRUE when a command
// was picked and posts WM_COMMAND(id) to `owner` unless TPM_NONOTIFY.
// FALSE (0) for a dead menu.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);

// The menu as text, one line per item, indented by two spaces per depth:
//   "Text >"                 a popup, followed by its items
//   "Text [id]"              a command
//   "----"                   a separator
// followed by " (checked)", " (grayed)", " (disabled)", " (default)",
// " (bitmap)" (check-mark or item bitmaps) as they apply. An item without
// text (MF_BITMAP, MF_OWNERDRAW) shows as "<bitmap>" / "<ownerdraw>".
std::vector<std::string> QorMenuLines(HMENU menu);

// The virtual cursor position (screen pixels), (0, 0) at start and after a
// test reset.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
#pragma GCC visibility pop
