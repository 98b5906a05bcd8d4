/*
 * Wraps menu handles in CMenu objects and keeps the menu bar and system menu of each top-level
 * window. A CMenu that created or attached a menu owns it and is its permanent wrapper in Menus().
 * FromHandle otherwise hands out temporaries owned by the map, whose handle is cleared before they
 * are deleted, so dropping them leaves the menu alive. WindowMenuTable maps windows to their
 * menus, and a window-destroy listener destroys those menus along with the window.
 */
#include "afxmenu.h"

#include "afxhandlemap.h"

#include <qwinbase.h>

#include <map>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

using MenuMap = CQorHandleMap<HMENU, CMenu>;

// Made on first use and never deleted. The callbacks tell the map whether a handle is a live menu,
// read a wrapper's handle and clear it.
MenuMap& Menus() {
  static MenuMap* map = new MenuMap([](HMENU h) { return ::IsMenu(h) != FALSE; },
                                    [](const CMenu* p) { return p->m_hMenu; },
                                    [](CMenu* p) { p->m_hMenu = NULL; });
  return *map;
}

// The menu bar and the system menu of top-level windows; both are destroyed
// with their window.
struct WindowMenus {
  HMENU menu = NULL;
  HMENU systemMenu = NULL;
};

std::map<HWND, WindowMenus>& WindowMenuTable() {
  static auto* table = new std::map<HWND, WindowMenus>;
  // Initialising this static registers the listener only once, on the first use of the table.
  static const int listener = QorAddWindowDestroyListener([](HWND hWnd) {
    auto& menus = WindowMenuTable();
    auto it = menus.find(hWnd);
    if (it == menus.end()) return;
    if (it->second.menu) ::DestroyMenu(it->second.menu);
    if (it->second.systemMenu) ::DestroyMenu(it->second.systemMenu);
    menus.erase(it);
  });
  (void)listener;
  return *table;
}

// Drops all temporary wrappers and destroys every menu the table still holds.
const QorTestResetRegistrar s_menuTestReset([] {
  CMenu::DeleteTempMap();
  auto& menus = WindowMenuTable();
  for (auto& entry : menus) {
    if (entry.second.menu) ::DestroyMenu(entry.second.menu);
    if (entry.second.systemMenu) ::DestroyMenu(entry.second.systemMenu);
  }
  menus.clear();
});

bool CanHaveMenu(HWND hWnd) {
  return ::IsWindow(hWnd) && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0;
}

}  // namespace

// ------------------------------------------------------------------ CMenu

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) {
  return Menus().FromHandle<CMenu>(hMenu, [](HMENU handle) {
    CMenu* menu = new CMenu;
    menu->m_hMenu = handle;
    return menu;
  });
}

void CMenu::DeleteTempMap() { Menus().DeleteTemp(); }

CMenu* AfxMenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

BOOL CMenu::Attach(HMENU hMenu) {
  // Refuses a NULL or dead menu, and a wrapper that already holds one; on success FromHandle
  // returns this wrapper for the handle.
  if (hMenu == NULL || m_hMenu != NULL || !::IsMenu(hMenu)) return FALSE;
  m_hMenu = hMenu;
  Menus().SetPermanent(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu != NULL) Menus().RemovePermanent(hMenu, this);
  m_hMenu = NULL;
  return hMenu;
}

BOOL CMenu::CreateMenu() {
  if (m_hMenu != NULL) return FALSE;
  // A failed ::CreateMenu gives NULL, which Attach rejects, so the result is FALSE.
  return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu != NULL) return FALSE;
  return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  if (m_hMenu != NULL) return FALSE;
  return Attach(::LoadMenuA(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == NULL) return FALSE;
  // Detach removes the map entry and clears the handle before the menu goes, so a second call, or
  // the destructor after it, returns FALSE.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // A first call with no buffer gives the length. The second call passes length + 1 to leave room
  // for the terminator: "&File" needs a buffer of 6.
  int length = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
  if (length <= 0) {
    rString.Empty();
    return 0;
  }
  length = ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(length), length + 1, nFlags);
  rString.ReleaseBuffer(length);
  return length;
}

// NULL when the item at nPos opens no submenu.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : NULL, lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->m_hWnd : NULL, lptpm);
}

// ------------------------------------------------------------------ CWnd's menu members

CMenu* CWnd::GetMenu() const {
  auto& menus = WindowMenuTable();
  auto it = menus.find(m_hWnd);
  return it == menus.end() ? NULL : CMenu::FromHandle(it->second.menu);
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
  if (!CanHaveMenu(m_hWnd)) return FALSE;
  HMENU hMenu = pMenu ? pMenu->m_hMenu : NULL;
  if (hMenu != NULL && !::IsMenu(hMenu)) return FALSE;
  // The menu replaced is not destroyed, as on Windows.
  WindowMenuTable()[m_hWnd].menu = hMenu;
  return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  if (!CanHaveMenu(m_hWnd)) return NULL;
  WindowMenus& menus = WindowMenuTable()[m_hWnd];
  if (bRevert) {
    // Back to the standard menu: the window's own copy goes.
    if (menus.systemMenu) ::DestroyMenu(menus.systemMenu);
    menus.systemMenu = NULL;
    return NULL;
  }
  // Built on the first request with the standard commands, then kept per window, so later calls
  // return the same handle.
  if (menus.systemMenu == NULL) {
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, SC_RESTORE, "&Restore");
    ::AppendMenuA(hMenu, MF_STRING, SC_MOVE, "&Move");
    ::AppendMenuA(hMenu, MF_STRING, SC_SIZE, "&Size");
    ::AppendMenuA(hMenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    ::AppendMenuA(hMenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hMenu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    menus.systemMenu = hMenu;
  }
  return CMenu::FromHandle(menus.systemMenu);
}
