// CMenu: the class library's wrapper of a menu handle. Each member calls the
// Win32 menu function of the same name on m_hMenu (see qwinmenu.h for what
// the headless menus do, and the UI driver for how TrackPopupMenu is
// answered).
//
// Ownership as for the GDI wrappers (afxgdi.h): the wrapper that created,
// loaded or attached a menu destroys it in its destructor unless it was
// detached; FromHandle and GetSubMenu give the owning wrapper or a temporary
// one. A window's menu (CWnd::SetMenu) and its system menu are destroyed
// with the window.
//
// afxwin.h includes the GDI, menu and control headers at its end, so this
// header includes afxwin.h first and declares its classes (once) after it.
#include "afxwin.h"
#include "afxgdi.h"

#include <type_traits>

#ifndef QOR_AFXMENU_H
#define QOR_AFXMENU_H

class AFX_API CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  CMenu() = default;
  ~CMenu() override;

  HMENU m_hMenu = NULL;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return AfxIsNullWrapper(this) ? NULL : m_hMenu; }
  BOOL operator==(const CMenu& menu) const { return m_hMenu == menu.m_hMenu; }
  BOOL operator!=(const CMenu& menu) const { return m_hMenu != menu.m_hMenu; }

  static CMenu* FromHandle(HMENU hMenu);
  static void DeleteTempMap();
  // Takes ownership of a menu; FALSE for NULL, a dead menu or while one is held.
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  // Creation fails (FALSE) while the wrapper holds a menu.
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // The menu resource of the current module (or the platform's).
  BOOL LoadMenu(LPCTSTR lpszResourceName);
  BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
  BOOL DestroyMenu();

  // The bitmap forms take a CBitmap (a template, so that a NULL text still
  // picks the text form).
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
  }
  template <class Bitmap, std::enable_if_t<std::is_base_of_v<CBitmap, Bitmap>, int> = 0>
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const Bitmap* pBmp) {
    return ::AppendMenuA(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)AfxGdiHandleOf(pBmp));
  }
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
  }
  template <class Bitmap, std::enable_if_t<std::is_base_of_v<CBitmap, Bitmap>, int> = 0>
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const Bitmap* pBmp) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)AfxGdiHandleOf(pBmp));
  }
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
  }
  template <class Bitmap, std::enable_if_t<std::is_base_of_v<CBitmap, Bitmap>, int> = 0>
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const Bitmap* pBmp) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)AfxGdiHandleOf(pBmp));
  }
  BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) {
    return ::InsertMenuItemA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
  }
  BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) {
    return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
  }
  BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) {
    return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
  }
  BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
  // Destroys a deleted popup; a wrapper of it (temporary or not) then holds
  // a dead handle.
  BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return (UINT)::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
  }
  BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked) {
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, (HBITMAP)AfxGdiHandleOf(pBmpUnchecked),
                                (HBITMAP)AfxGdiHandleOf(pBmpChecked));
  }
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

  UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
  UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
  int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
  }
  // The item's text; "" (and 0) when the item is missing.
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  // The popup at that position as a wrapper; NULL when it is no popup.
  CMenu* GetSubMenu(int nPos) const;

  // Shows the menu (the UI driver picks). With TPM_RETURNCMD the result is
  // the command picked, 0 for cancel; otherwise TRUE when a command was
  // picked, which is then posted to pWnd as WM_COMMAND unless TPM_NONOTIFY.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);
};

#endif  // QOR_AFXMENU_H
