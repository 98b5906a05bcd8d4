/*
 * Keeps menus as MenuObject entries in the GDI object table, each holding a vector of items, where
 * a popup item stores only the HMENU of another MenuObject, so every walk re-resolves handles with
 * Menu() and skips dead ones. Lookups go through Find or InsertionPoint, which return the owning
 * menu plus an index; the API functions then edit that vector in place. Linking a popup is refused
 * when it would form a cycle (Reaches), and every recursive walk stops past kMaxMenuDepth.
 * TrackPopupMenuEx sends the menu-loop messages around CQorUIDriver::ShowPopupMenu, which takes
 * the next queued script, else a present person's pick, and records each shown menu as text lines.
 */
#include "qwinmenu.h"

#include "qwinbase.h"
#include "qwindisplay.h"
#include "qwinpopup.h"
#include "qwingdiint.h"
#include "qwinres.h"
#include "qwinui.h"
#include "qwinwnd.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>

namespace {

// Item type bits (MFT_*) and state bits (MFS_*) as AppendMenu's flags carry them.
const UINT kTypeBits = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MFT_RADIOCHECK |
                       MFT_RIGHTJUSTIFY | MFT_RIGHTORDER;
const UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
// Bounds every recursive walk; items below this depth are skipped by searches and listings, and
// Reaches refuses them.
const int kMaxMenuDepth = 32;

// An item with a non-null `sub` is a popup; its `id` is then never matched by command.
struct MenuItem {
  UINT type = 0;    // MFT_* bits
  UINT state = 0;   // MFS_* bits
  UINT id = 0;
  HMENU sub = NULL;
  std::string text;
  // Tells no text apart from empty text; only items with text are listed by their text or matched
  // by CommandOfPath.
  bool hasText = false;
  HBITMAP bitmap = NULL;   // MFT_BITMAP item or hbmpItem
  HBITMAP checked = NULL;
  HBITMAP unchecked = NULL;
  // Owner-draw item data from AppendMenu, or the MIIM_DATA value.
  ULONG_PTR data = 0;
};

struct MenuObject : QorGdiObject {
  static constexpr int Kind = QOR_GDI_MENU;
  MenuObject() : QorGdiObject(Kind) {}
  bool popup = false;
  std::vector<MenuItem> items;
};

// Null when the handle does not resolve, which every caller checks.
std::shared_ptr<MenuObject> Menu(HMENU menu) { return QorGdiGetAs<MenuObject>(menu); }

// Like Menu, but also sets the last error; silent callers such as IsMenu and the walks use Menu.
std::shared_ptr<MenuObject> MenuOrFail(HMENU menu) {
  std::shared_ptr<MenuObject> m = Menu(menu);
  if (!m) SetLastError(ERROR_INVALID_HANDLE);   // ERROR_INVALID_MENU_HANDLE on Windows
  return m;
}

// An item found by position or by command (depth first through the popups).
struct Found {
  // The shared pointer keeps the owning menu alive while the index is used; Item does no bounds
  // check and is valid only until that menu's vector changes.
  std::shared_ptr<MenuObject> menu;
  size_t index = 0;
  MenuItem& Item() const { return menu->items[index]; }
};

// Searches items in order, descending into each popup before going on, so a command inside an
// earlier popup wins over a later top-level item with the same id. Popups are never matched
// themselves.
bool FindCommand(const std::shared_ptr<MenuObject>& menu, UINT id, Found* found, int depth) {
  if (depth > kMaxMenuDepth) return false;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    MenuItem& item = menu->items[i];
    if (item.sub) {
      if (auto sub = Menu(item.sub); sub && FindCommand(sub, id, found, depth + 1)) return true;
    } else if (item.id == id) {
      *found = Found{menu, i};
      return true;
    }
  }
  return false;
}

bool Find(HMENU menu, UINT item, UINT flags, Found* found) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    // An out-of-range position fails without setting the last error; only a dead handle sets one.
    if (item >= m->items.size()) return false;
    *found = Found{m, item};
    return true;
  }
  return FindCommand(m, item, found, 0);
}

// Whether `target` is `menu` or one of its popups: putting `menu` into
// `target` would make a cycle.
bool Reaches(HMENU menu, const MenuObject* target, int depth) {
  std::shared_ptr<MenuObject> m = Menu(menu);
  if (!m) return false;
  // Also true past the depth limit, so over-deep nesting is refused like a cycle. Example: A holds
  // popup B; putting A into B calls Reaches(A, B), finds B among A's items and refuses.
  if (m.get() == target || depth > kMaxMenuDepth) return true;
  for (const MenuItem& item : m->items)
    if (item.sub && Reaches(item.sub, target, depth + 1)) return true;
  return false;
}

// The item AppendMenu/InsertMenu/ModifyMenu describe for a place in
// `container`; false when invalid.
bool MakeItem(const MenuObject* container, UINT flags, UINT_PTR id, LPCSTR content, MenuItem* item) {
  *item = MenuItem{};
  // For MF_POPUP the id argument carries the popup's HMENU, and the item's id gets its truncated
  // value as well.
  item->type = flags & kTypeBits;
  item->state = flags & kStateBits;
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(id);
    if (!Menu(sub) || Reaches(sub, container, 0)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    item->sub = sub;
    item->id = static_cast<UINT>(id);
  } else {
    item->id = static_cast<UINT>(id);
  }
  // A separator ignores content; MF_BITMAP treats it as a bitmap handle, MF_OWNERDRAW as item
  // data, and otherwise null content leaves the item without text.
  if (flags & MF_SEPARATOR) return true;
  if (flags & MF_BITMAP) {
    item->bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(content));
  } else if (flags & MF_OWNERDRAW) {
    item->data = reinterpret_cast<ULONG_PTR>(content);
  } else if (content) {
    item->text = content;
    item->hasText = true;
  }
  return true;
}

// Collects the popup handles first, then removes this menu from the table and recurses, so popups
// held by other menus are destroyed too.
void DestroyTree(HMENU menu, int depth) {
  std::shared_ptr<MenuObject> m = Menu(menu);
  if (!m || depth > kMaxMenuDepth) return;
  std::vector<HMENU> subs;
  for (const MenuItem& item : m->items)
    if (item.sub) subs.push_back(item.sub);
  QorGdiRemove(menu);
  for (HMENU sub : subs) DestroyTree(sub, depth + 1);
}

// For a popup only the low byte of the flags is kept, plus MF_POPUP and the item count (capped at
// 255) in bits 8 to 15; a grayed popup of 3 items gives 0x01 | 0x10 | 0x300 = 0x311, and
// MF_DEFAULT drops out.
UINT StateFlags(const MenuItem& item) {
  UINT flags = item.state | item.type;
  if (item.sub) {
    std::shared_ptr<MenuObject> sub = Menu(item.sub);
    size_t count = sub ? std::min<size_t>(sub->items.size(), 0xFF) : 0;
    flags = (flags & 0xFF) | MF_POPUP | static_cast<UINT>(count << 8);
  }
  return flags;
}

bool GoodInfo(LPCMENUITEMINFOA info) {
  // A size up to the start of hbmpItem is accepted; a smaller size or null info is refused.
  if (!info || info->cbSize < offsetof(MENUITEMINFOA, hbmpItem)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// Only a full-size structure has hbmpItem read or written.
bool HasItemBitmap(const MENUITEMINFOA* info) { return info->cbSize >= sizeof(MENUITEMINFOA); }

// Applies the fields of `info` that its mask names to `item`.
bool ApplyInfo(const MenuObject* container, LPCMENUITEMINFOA info, MenuItem* item) {
  UINT mask = info->fMask;
  // Runs before any field is changed, so a refused submenu leaves the item untouched; a null
  // hSubMenu detaches the popup without destroying it.
  if (mask & MIIM_SUBMENU) {
    if (info->hSubMenu && (!Menu(info->hSubMenu) || Reaches(info->hSubMenu, container, 0))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    item->sub = info->hSubMenu;
  }
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) item->type = info->fType & kTypeBits;
  // MIIM_TYPE clears the text first, then sets text or a bitmap from dwTypeData; MIIM_STRING
  // applies only without MIIM_TYPE, so MIIM_TYPE wins when both are given.
  if (mask & MIIM_TYPE) {
    item->hasText = false;
    item->text.clear();
    if (info->fType & MFT_BITMAP) {
      item->bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
    } else if (!(info->fType & (MFT_SEPARATOR | MFT_OWNERDRAW)) && info->dwTypeData) {
      item->text = info->dwTypeData;
      item->hasText = true;
    }
  }
  if ((mask & MIIM_STRING) && !(mask & MIIM_TYPE)) {
    item->hasText = info->dwTypeData != nullptr;
    item->text = info->dwTypeData ? info->dwTypeData : "";
  }
  if ((mask & MIIM_BITMAP) && HasItemBitmap(info)) item->bitmap = info->hbmpItem;
  if (mask & MIIM_STATE) item->state = info->fState & kStateBits;
  if (mask & MIIM_ID) item->id = info->wID;
  if (mask & MIIM_CHECKMARKS) {
    item->checked = info->hbmpChecked;
    item->unchecked = info->hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item->data = info->dwItemData;
  return true;
}

// The text of an item without "&" marks and without the shortcut part
// after a tab.
std::string PlainText(const std::string& text) { return QorStripPrefixes(text.substr(0, text.find('\t'))); }

void Lines(HMENU menu, int depth, std::vector<std::string>* lines) {
  std::shared_ptr<MenuObject> m = Menu(menu);
  if (!m || depth > kMaxMenuDepth) return;
  // Popups list their items right after their own line, two spaces deeper per level.
  std::string indent(2 * depth, ' ');
  for (const MenuItem& item : m->items) {
    if (item.type & MFT_SEPARATOR) {
      lines->push_back(indent + "----");
      continue;
    }
    std::string line = indent;
    if (item.hasText) line += item.text;
    else if (item.type & MFT_OWNERDRAW) line += "<ownerdraw>";
    else if (item.bitmap || (item.type & MFT_BITMAP)) line += "<bitmap>";
    line += item.sub ? " >" : " [" + std::to_string(item.id) + "]";
    if (item.state & MFS_CHECKED) line += (item.type & MFT_RADIOCHECK) ? " (radio checked)" : " (checked)";
    // MFS_GRAYED is both low bits, so state 1 or 3 shows " (grayed)" and state 2 alone shows "
    // (disabled)".
    if ((item.state & MFS_GRAYED) == MFS_GRAYED || (item.state & MF_GRAYED)) line += " (grayed)";
    else if (item.state & MF_DISABLED) line += " (disabled)";
    if (item.state & MFS_DEFAULT) line += " (default)";
    // Only text items with an item or check-mark bitmap get this; bitmap-only items already show
    // "<bitmap>".
    if (item.hasText && (item.bitmap || item.checked || item.unchecked)) line += " (bitmap)";
    lines->push_back(line);
    if (item.sub) Lines(item.sub, depth + 1, lines);
  }
}

// The command of the item at `path` ("A\x"), 0 when missing, not a command
// or disabled on the way.
UINT CommandOfPath(HMENU menu, const std::string& path) {
  // Splits the path at backslashes and, level by level, takes the first text item whose text
  // equals the part once both have "&" marks and the tab part removed; "File\\Open" matches
  // "&File" and then "&Open\tCtrl+O". Every intermediate hit must be a popup and the last one a
  // command.
  size_t start = 0;
  for (int depth = 0; depth <= kMaxMenuDepth; ++depth) {
    std::shared_ptr<MenuObject> m = Menu(menu);
    if (!m) return 0;
    size_t end = path.find('\\', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const MenuItem* hit = nullptr;
    for (const MenuItem& item : m->items)
      if (item.hasText && !(item.type & MFT_SEPARATOR) && PlainText(item.text) == PlainText(part)) {
        hit = &item;
        break;
      }
    // A grayed or disabled item anywhere along the path stops the pick.
    if (!hit || (hit->state & (MF_GRAYED | MF_DISABLED))) return 0;
    if (end == std::string::npos) return hit->sub ? 0 : hit->id;
    if (!hit->sub) return 0;
    menu = hit->sub;
    start = end + 1;
  }
  // A path with more parts than the depth limit allows picks nothing.
  return 0;
}

// The virtual cursor, set and read only by SetCursorPos and GetCursorPos.
POINT g_cursor{0, 0};
const QorTestResetRegistrar s_menuTestReset([] { g_cursor = POINT{0, 0}; });

HMENU MakeMenu(bool popup) {
  auto menu = std::make_unique<MenuObject>();
  menu->popup = popup;
  // The table takes ownership; the handle is the only way back to the object.
  return static_cast<HMENU>(QorGdiAdd(std::move(menu)));
}

// `next` is shared across the recursion, so a popup's items are read right after its entry, and
// each level returns at its MF_END entry. Example: [POPUP "File", Open 1, Exit 2 | MF_END] gives a
// File popup with two items, and the top level ends at `count` with depth 0.
bool ParseTemplate(const QOR_MENUITEMRES* items, size_t count, size_t* next, HMENU menu, int depth) {
  while (*next < count) {
    const QOR_MENUITEMRES& res = items[(*next)++];
    // MF_END shares its bit with MF_HILITE, so it is stripped before the flags become item state.
    UINT flags = res.flags & ~MF_END;
    bool ok;
    if (flags & MF_POPUP) {
      HMENU sub = MakeMenu(true);
      // A failed popup, or one refused by AppendMenu, is destroyed with its partly built items.
      if (depth >= kMaxMenuDepth || !ParseTemplate(items, count, next, sub, depth + 1)) {
        DestroyMenu(sub);
        return false;
      }
      ok = AppendMenuA(menu, flags, reinterpret_cast<UINT_PTR>(sub), res.text);
      if (!ok) DestroyMenu(sub);
    } else {
      ok = AppendMenuA(menu, flags, res.id, res.text);
    }
    if (!ok) return false;
    if (res.flags & MF_END) return true;
  }
  return depth == 0;   // a popup's items must end with MF_END
}

// Where an inserted item goes: before the item at `position` or of that
// command (in whichever popup it sits), or at the end.
bool InsertionPoint(HMENU menu, UINT position, bool byPosition, Found* at) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  if (!m) return false;
  // By position, and for -1, the index is clamped, so -1 or any too-large position appends; by
  // command the item goes before that command in the popup that holds it, and a missing command
  // fails without setting the last error.
  if (byPosition || position == static_cast<UINT>(-1)) {
    *at = Found{m, std::min<size_t>(position, m->items.size())};
    return true;
  }
  return FindCommand(m, position, at, 0);
}

}  // namespace

// ------------------------------------------------------------ menus

HMENU CreateMenu() { return MakeMenu(false); }
HMENU CreatePopupMenu() { return MakeMenu(true); }

// Destroys the whole tree, including popups that are still linked into other menus.
BOOL DestroyMenu(HMENU menu) {
  if (!MenuOrFail(menu)) return FALSE;
  DestroyTree(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Menu(menu) != nullptr; }

HMENU LoadMenuA(HINSTANCE module, LPCSTR name) {
  if (!name) return NULL;
  HRSRC resource = FindResourceA(module, name, RT_MENU);
  if (!resource) return NULL;
  const auto* items = static_cast<const QOR_MENUITEMRES*>(LoadResource(module, resource));
  // Trailing bytes that make no whole entry are ignored.
  size_t count = SizeofResource(module, resource) / sizeof(QOR_MENUITEMRES);
  if (!items || count == 0) return NULL;
  HMENU menu = CreateMenu();
  size_t next = 0;
  // A malformed template destroys the partly built menu and sets ERROR_INVALID_DATA.
  if (!ParseTemplate(items, count, &next, menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return NULL;
  }
  return menu;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR content) {
  Found at;
  MenuItem item;
  // The cycle check runs against the menu that actually receives the item, which by command may be
  // a popup.
  if (!InsertionPoint(menu, position, flags & MF_BYPOSITION, &at) || !MakeItem(at.menu.get(), flags, id, content, &item))
    return FALSE;
  at.menu->items.insert(at.menu->items.begin() + at.index, std::move(item));
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR content) {
  // Forcing MF_BYPOSITION with -1 always appends to `menu` itself and never searches by command.
  return InsertMenuA(menu, static_cast<UINT>(-1), (flags & ~MF_BYPOSITION) | MF_BYPOSITION, id, content);
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR content) {
  Found found;
  MenuItem item;
  // The check-mark bitmaps are kept, and the data too unless the new item is owner-draw; a popup
  // replaced by another is destroyed after the swap, while the same popup stays.
  if (!Find(menu, position, flags, &found) || !MakeItem(found.menu.get(), flags, id, content, &item)) return FALSE;
  HMENU old = found.Item().sub;
  item.checked = found.Item().checked;
  item.unchecked = found.Item().unchecked;
  item.data = (flags & MF_OWNERDRAW) ? item.data : found.Item().data;
  found.Item() = std::move(item);
  if (old && old != found.Item().sub) DestroyMenu(old);   // a replaced popup is destroyed
  return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFOA info) {
  Found at;
  MenuItem item;
  if (!GoodInfo(info) || !InsertionPoint(menu, position, byPosition, &at) || !ApplyInfo(at.menu.get(), info, &item))
    return FALSE;
  at.menu->items.insert(at.menu->items.begin() + at.index, std::move(item));
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFOA info) {
  Found found;
  if (!GoodInfo(info) || !Find(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &found)) return FALSE;
  // Edits a copy and stores it only when ApplyInfo succeeds.
  MenuItem item = found.Item();
  if (!ApplyInfo(found.menu.get(), info, &item)) return FALSE;
  found.Item() = std::move(item);
  return TRUE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPMENUITEMINFOA info) {
  Found found;
  if (!GoodInfo(info) || !Find(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &found)) return FALSE;
  const MenuItem& item = found.Item();
  UINT mask = info->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item.type;
  if (mask & MIIM_STATE) info->fState = item.state;
  if (mask & MIIM_ID) info->wID = item.id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = item.sub;
  if (mask & MIIM_CHECKMARKS) {
    info->hbmpChecked = item.checked;
    info->hbmpUnchecked = item.unchecked;
  }
  if (mask & MIIM_DATA) info->dwItemData = item.data;
  if ((mask & MIIM_BITMAP) && HasItemBitmap(info)) info->hbmpItem = item.bitmap;
  // A bitmap item answers MIIM_TYPE with its handle in dwTypeData instead of text.
  if ((mask & MIIM_TYPE) && (item.type & MFT_BITMAP)) {
    info->dwTypeData = reinterpret_cast<LPSTR>(item.bitmap);
  } else if (mask & (MIIM_TYPE | MIIM_STRING)) {
    UINT length = static_cast<UINT>(item.text.size());
    // cch is the buffer size on entry and the copied count on exit; "Open" with cch 3 gives "Op"
    // and cch 2. A null buffer or cch 0 reports the full length.
    if (info->dwTypeData && info->cch > 0) {
      UINT copied = std::min(length, info->cch - 1);
      std::memcpy(info->dwTypeData, item.text.data(), copied);
      info->dwTypeData[copied] = 0;
      info->cch = copied;
    } else {
      info->cch = length;
    }
  }
  return TRUE;
}

// The popup of a removed item stays alive and must be destroyed by the caller.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Found found;
  if (!Find(menu, position, flags, &found)) return FALSE;
  found.menu->items.erase(found.menu->items.begin() + found.index);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Found found;
  if (!Find(menu, position, flags, &found)) return FALSE;
  HMENU sub = found.Item().sub;
  found.menu->items.erase(found.menu->items.begin() + found.index);
  // The item is erased before the popup is destroyed.
  if (sub) DestroyMenu(sub);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Found found;
  if (!Find(menu, item, flags, &found)) return static_cast<DWORD>(-1);
  UINT& state = found.Item().state;
  DWORD previous = state & MF_CHECKED;
  // Only the MF_CHECKED bit of flags is used; the previous value is 0 or MF_CHECKED.
  state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Found found;
  if (!Find(menu, item, flags, &found)) return -1;
  UINT& state = found.Item().state;
  BOOL previous = static_cast<BOOL>(state & (MF_GRAYED | MF_DISABLED));
  // State 3 with MF_ENABLED returns 3 and leaves 0.
  state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  if (!m) return FALSE;
  size_t from, to, hit;
  std::shared_ptr<MenuObject> owner = m;
  if (flags & MF_BYPOSITION) {
    // By position the range must lie in `menu` itself; by command all three items must be found in
    // the same menu, which may be a popup, with first <= check <= last.
    if (first > last || last >= m->items.size() || check < first || check > last) return FALSE;
    from = first;
    to = last;
    hit = check;
  } else {
    Found a, b, c;
    if (!FindCommand(m, first, &a, 0) || !FindCommand(m, last, &b, 0) || !FindCommand(m, check, &c, 0) ||
        a.menu != b.menu || a.menu != c.menu || a.index > b.index || c.index < a.index || c.index > b.index)
      return FALSE;
    owner = a.menu;
    from = a.index;
    to = b.index;
    hit = c.index;
  }
  for (size_t i = from; i <= to; ++i) {
    MenuItem& item = owner->items[i];
    // Separators in the range are left as they are; the checked item also gets MFT_RADIOCHECK, and
    // the others keep their type bits.
    if (item.type & MFT_SEPARATOR) continue;
    if (i == hit) {
      item.state |= MF_CHECKED;
      item.type |= MFT_RADIOCHECK;
    } else {
      item.state &= ~MF_CHECKED;
    }
  }
  return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  Found found;
  if (!Find(menu, position, flags, &found)) return FALSE;
  found.Item().unchecked = unchecked;
  found.Item().checked = checked;
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  if (!m) return FALSE;
  Found found;
  // An invalid item fails before anything is changed; -1 clears the default in `menu` only.
  if (item != static_cast<UINT>(-1) && !Find(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &found))
    return FALSE;
  for (MenuItem& i : m->items) i.state &= ~MF_DEFAULT;
  if (found.menu) {
    // The default is cleared in both `menu` and the item's own menu, which differ when a command
    // sits in a popup.
    for (MenuItem& i : found.menu->items) i.state &= ~MF_DEFAULT;
    found.Item().state |= MF_DEFAULT;
  }
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  // A popup or a missing position gives -1; a separator gives its stored id.
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size() || m->items[position].sub)
    return static_cast<UINT>(-1);
  return m->items[position].id;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
  Found found;
  if (!Find(menu, item, flags, &found)) return 0;
  const std::string& text = found.Item().text;
  int length = static_cast<int>(std::min<size_t>(text.size(), INT32_MAX));
  // The returned length counts the "&" marks and the tab part, as the text is not stripped.
  if (!buffer) return length;
  return QorCopyTextOut(text, buffer, max);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Found found;
  if (!Find(menu, item, flags, &found)) return static_cast<UINT>(-1);
  return StateFlags(found.Item());
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::shared_ptr<MenuObject> m = MenuOrFail(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return NULL;
  HMENU sub = m->items[position].sub;
  // A popup destroyed elsewhere gives NULL rather than its dead handle.
  return Menu(sub) ? sub : NULL;
}

std::vector<std::string> QorMenuLines(HMENU menu) {
  std::vector<std::string> lines;
  Lines(menu, 0, &lines);
  return lines;
}

// ------------------------------------------------------------ popup menus

// One path for the script and the person: the owner gets the menu loop's
// messages around the pick either way (WM_ENTERMENULOOP, WM_INITMENUPOPUP,
// then the closing WM_MENUSELECT, WM_UNINITMENUPOPUP and WM_EXITMENULOOP),
// unless TPM_NONOTIFY.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  if (!MenuOrFail(menu)) return FALSE;
  // IsWindow is checked again after each send, because the owner's handlers may destroy it; once
  // it is gone, no further message and no WM_COMMAND are sent.
  bool notify = owner && IsWindow(owner) && !(flags & TPM_NONOTIFY);
  if (notify) SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
  if (notify && IsWindow(owner)) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  UINT command = CQorUIDriver::Instance().ShowPopupMenu(menu, flags, x, y, owner);
  notify = notify && IsWindow(owner);
  if (notify) {
    // A 0xFFFF high word with a null menu handle is the closing WM_MENUSELECT.
    SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (IsWindow(owner)) SendMessageA(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    if (IsWindow(owner)) SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    notify = IsWindow(owner);
  }
  // TPM_RETURNCMD returns the command, 0 on cancel, and posts nothing.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  // Posted, not sent, so WM_COMMAND arrives after TrackPopupMenu has returned.
  if (command && notify) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return command ? TRUE : FALSE;
}

// The reserved value and the rectangle are not used.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, NULL);
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = g_cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  g_cursor = POINT{x, y};
  return TRUE;
}

// ------------------------------------------------------------ the UI driver's menu part

void CQorUIDriver::ScriptMenuCommand(UINT id) { m_menuScripts.push_back(MenuScript{MenuScript::COMMAND, id, {}}); }

// A null path is stored as "".
void CQorUIDriver::ScriptMenuItem(const char* path) {
  m_menuScripts.push_back(MenuScript{MenuScript::ITEM, 0, path ? path : ""});
}

void CQorUIDriver::ScriptMenuCancel() { m_menuScripts.push_back(MenuScript{MenuScript::CANCEL, 0, {}}); }

UINT CQorUIDriver::ShowPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) {
  UINT command = 0;
  // Scripts are used first in, first out, one per shown menu; CANCEL and an unmatched path give 0,
  // as does no script with nobody present.
  if (!m_menuScripts.empty()) {
    MenuScript script = std::move(m_menuScripts.front());
    m_menuScripts.pop_front();
    if (script.kind == MenuScript::COMMAND) command = script.id;
    else if (script.kind == MenuScript::ITEM) command = CommandOfPath(menu, script.path);
  } else if (QorPersonPresent()) {
    // Nobody scripted this menu: the person picks.
    bool notify = owner && IsWindow(owner) && !(flags & TPM_NONOTIFY);
    command = qorpopup::RunPopupMenu(menu, flags, x, y, owner, notify);
  }
  // Every shown menu is recorded with its lines and the pick, a cancelled one too.
  m_menus.push_back(QorShownMenu{owner, x, y, flags, QorMenuLines(menu), command});
  return command;
}
