// A popup menu for a person: one "#32768" window per open level (the menu
// and the submenus opened from it), painted with its items (the "&" letter
// underlined, the shortcut text after a tab right-aligned, separators,
// check marks, grey disabled items, submenu arrows). The first level holds
// the mouse capture, so every click reaches the menu: a click outside its
// windows cancels it. The keys act on the innermost level (up, down, right
// and Enter open a submenu, left and Escape close one, letters pick by
// their mnemonic) wherever the display sends them.
#include "qwinpopup.h"

#include "qwinctl_impl.h"
#include "qwindisplay.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qorpopup {
namespace {

const int kBorder = 3;
const int kCheckWidth = 22;    // the check-mark column
const int kArrowWidth = 18;    // the submenu-arrow column
const int kShortcutGap = 24;   // between the label and the shortcut text
const int kSeparatorHeight = 8;

struct Entry {
  UINT type = 0;
  UINT state = 0;
  UINT id = 0;
  HMENU sub = NULL;
  std::string label;      // before the tab
  std::string shortcut;   // after the tab
  RECT rect{};            // in the level window's client area
  bool Separator() const { return (type & MFT_SEPARATOR) != 0; }
  bool Enabled() const { return !(state & (MF_GRAYED | MF_DISABLED)); }
};

struct Level {
  HMENU menu = NULL;
  HWND window = NULL;
  std::vector<Entry> items;
  int hot = -1;
};

struct Tracker {
  HWND owner = NULL;
  UINT flags = 0;
  bool notify = false;
  std::vector<Level> levels;
  bool done = false;
  bool closing = false;   // the menu's own capture release is no cancel
  UINT command = 0;
};

Tracker* g_tracker = nullptr;   // the menu being tracked (a nested one hides the outer)

std::vector<Entry> ReadItems(HMENU menu) {
  std::vector<Entry> items;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    std::string text(info.cch + 1, '\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    text.resize(info.cch);
    Entry e;
    e.type = info.fType;
    e.state = info.fState;
    e.id = info.wID;
    e.sub = info.hSubMenu;
    size_t tab = text.find('\t');
    e.label = text.substr(0, tab);
    if (tab != std::string::npos) e.shortcut = text.substr(tab + 1);
    if (e.label.empty() && !e.Separator() && (e.type & (MFT_BITMAP | MFT_OWNERDRAW))) e.label = "?";
    items.push_back(std::move(e));
  }
  return items;
}

// Lays the items out and returns the window's size.
SIZE Layout(std::vector<Entry>* items) {
  int labelWidth = 0, shortcutWidth = 0;
  int lineHeight = std::max<int>(20, TextSize("Ag").cy + 6);
  for (const Entry& e : *items) {
    if (e.Separator()) continue;
    labelWidth = std::max<int>(labelWidth, TextSize(e.label, true).cx);
    if (!e.shortcut.empty()) shortcutWidth = std::max<int>(shortcutWidth, TextSize(e.shortcut).cx);
  }
  int width = kCheckWidth + labelWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kArrowWidth;
  width = std::max(width, 80);
  int y = kBorder;
  for (Entry& e : *items) {
    int height = e.Separator() ? kSeparatorHeight : lineHeight;
    e.rect = RECT{kBorder, y, kBorder + width, y + height};
    y += height;
  }
  return SIZE{width + 2 * kBorder, y + kBorder};
}

Level* LevelOf(HWND window) {
  if (!g_tracker) return nullptr;
  for (Level& level : g_tracker->levels)
    if (level.window == window) return &level;
  return nullptr;
}

void PaintItem(HDC dc, const Entry& e, bool hot) {
  if (e.Separator()) {
    int y = (e.rect.top + e.rect.bottom) / 2 - 1;
    RECT dark{e.rect.left + 2, y, e.rect.right - 2, y + 1}, light{e.rect.left + 2, y + 1, e.rect.right - 2, y + 2};
    FillRect(dc, &dark, GetSysColorBrush(COLOR_3DSHADOW));
    FillRect(dc, &light, GetSysColorBrush(COLOR_3DHILIGHT));
    return;
  }
  if (hot) FillRect(dc, &e.rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  COLORREF color = !e.Enabled() ? GetSysColor(COLOR_GRAYTEXT)
                   : hot        ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : GetSysColor(COLOR_MENUTEXT);
  int midY = (e.rect.top + e.rect.bottom) / 2;
  if (e.state & MFS_CHECKED) {
    HPEN pen = CreatePen(PS_SOLID, 2, color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (e.type & MFT_RADIOCHECK) {
      HBRUSH brush = CreateSolidBrush(color);
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      Ellipse(dc, e.rect.left + 8, midY - 3, e.rect.left + 15, midY + 4);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
    } else {
      POINT tick[] = {{e.rect.left + 7, midY}, {e.rect.left + 10, midY + 3}, {e.rect.left + 16, midY - 4}};
      Polyline(dc, tick, 3);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  RECT label{e.rect.left + kCheckWidth, e.rect.top, e.rect.right - kArrowWidth, e.rect.bottom};
  DrawMnemonicLine(dc, label, e.label, color);
  if (!e.shortcut.empty()) {
    COLORREF old = SetTextColor(dc, color);
    DrawTextA(dc, e.shortcut.c_str(), static_cast<int>(e.shortcut.size()), &label,
              DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    SetTextColor(dc, old);
  }
  if (e.sub) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int x = e.rect.right - kArrowWidth + 6;
    POINT arrow[] = {{x, midY - 4}, {x + 4, midY}, {x, midY + 4}};
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      Paint p(hwnd, GetSysColorBrush(COLOR_MENU));
      DrawEdge(p.dc, &p.client, EDGE_RAISED, BF_RECT);
      if (const Level* level = LevelOf(hwnd))
        for (size_t i = 0; i < level->items.size(); ++i)
          PaintItem(p.dc, level->items[i], static_cast<int>(i) == level->hot);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the menu ends, as it does on Windows.
      if (g_tracker && !g_tracker->closing && !g_tracker->levels.empty() && g_tracker->levels[0].window == hwnd &&
          !LevelOf(reinterpret_cast<HWND>(lParam)))
        g_tracker->done = true;
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_menuClass = qorctl::RegisterControlClass("#32768", MenuProc, CS_SAVEBITS);

void Send(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_tracker->notify && IsWindow(g_tracker->owner)) SendMessageA(g_tracker->owner, msg, wParam, lParam);
}

// Highlights item `index` of the level (-1: none) and tells the owner.
void SetHot(size_t level, int index) {
  Level& l = g_tracker->levels[level];
  if (l.hot == index) return;
  l.hot = index;
  InvalidateRect(l.window, NULL, TRUE);
  if (index < 0) return;
  const Entry& e = l.items[static_cast<size_t>(index)];
  UINT flags = (e.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE | (e.sub ? MF_POPUP : 0);
  HMENU menu = l.menu;
  Send(WM_MENUSELECT, MAKEWPARAM(e.sub ? static_cast<UINT>(index) : e.id, flags), reinterpret_cast<LPARAM>(menu));
}

// Closes the levels deeper than `keep`.
void CloseAbove(size_t keep) {
  while (g_tracker->levels.size() > keep + 1) {
    Level level = g_tracker->levels.back();
    g_tracker->levels.pop_back();
    if (IsWindow(level.window)) DestroyWindow(level.window);
    Send(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), 0);
  }
}

// Opens a level: the root at the tracking point by the TPM_ alignment, a
// submenu beside its item (on the left when the right has no room).
bool OpenLevel(HMENU menu, int x, int y, const RECT* beside) {
  Level level;
  level.menu = menu;
  level.items = ReadItems(menu);
  if (level.items.empty()) return false;
  SIZE size = Layout(&level.items);
  RECT r;
  if (beside) {
    r = RECT{beside->right - 2, beside->top - kBorder, beside->right - 2 + size.cx, beside->top - kBorder + size.cy};
    if (r.right > GetSystemMetrics(SM_CXSCREEN)) OffsetRect(&r, beside->left - size.cx + 2 - r.left, 0);
  } else {
    UINT f = g_tracker->flags;
    int left = (f & TPM_RIGHTALIGN) ? x - size.cx : (f & TPM_CENTERALIGN) ? x - size.cx / 2 : x;
    int top = (f & TPM_BOTTOMALIGN) ? y - size.cy : (f & TPM_VCENTERALIGN) ? y - size.cy / 2 : y;
    r = RECT{left, top, left + size.cx, top + size.cy};
  }
  r = KeepOnScreen(r);
  level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP, r.left, r.top, size.cx,
                                 size.cy, g_tracker->owner && IsWindow(g_tracker->owner) ? g_tracker->owner : NULL,
                                 NULL, NULL, NULL);
  if (!level.window) return false;
  g_tracker->levels.push_back(std::move(level));
  ShowAt(g_tracker->levels.back().window, r);
  return true;
}

// Opens the submenu of the hot item of `level` (closing deeper ones), its
// first item highlighted when `select`.
void OpenSub(size_t level, bool select) {
  Level& l = g_tracker->levels[level];
  if (l.hot < 0) return;
  const Entry e = l.items[static_cast<size_t>(l.hot)];
  if (!e.sub || !e.Enabled()) return;
  if (g_tracker->levels.size() > level + 1 && g_tracker->levels[level + 1].menu == e.sub) {
    if (select && g_tracker->levels[level + 1].hot < 0) SetHot(level + 1, 0);
    return;
  }
  CloseAbove(level);
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(e.sub), MAKELPARAM(l.hot, FALSE));
  if (!g_tracker || g_tracker->done) return;
  RECT beside = e.rect;
  MapWindowPoints(g_tracker->levels[level].window, NULL, reinterpret_cast<POINT*>(&beside), 2);
  if (!OpenLevel(e.sub, 0, 0, &beside) || !select) return;
  Level& sub = g_tracker->levels.back();
  for (size_t i = 0; i < sub.items.size(); ++i)
    if (!sub.items[i].Separator()) {
      SetHot(g_tracker->levels.size() - 1, static_cast<int>(i));
      break;
    }
}

// Enter on the hot item (or a mnemonic): a submenu opens, a command ends
// the menu.
void Activate(size_t level) {
  Level& l = g_tracker->levels[level];
  if (l.hot < 0) return;
  const Entry& e = l.items[static_cast<size_t>(l.hot)];
  if (!e.Enabled()) return;
  if (e.sub) {
    OpenSub(level, true);
    return;
  }
  g_tracker->command = e.id;
  g_tracker->done = true;
}

void MoveHot(size_t level, int step) {
  Level& l = g_tracker->levels[level];
  int n = static_cast<int>(l.items.size());
  int at = l.hot;
  for (int tries = 0; tries < n; ++tries) {
    at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    if (!l.items[static_cast<size_t>(at)].Separator()) {
      SetHot(level, at);
      return;
    }
  }
}

void OnKey(UINT vk) {
  size_t deepest = g_tracker->levels.size() - 1;
  switch (vk) {
    case VK_UP: MoveHot(deepest, -1); break;
    case VK_DOWN: MoveHot(deepest, 1); break;
    case VK_RIGHT: OpenSub(deepest, true); break;
    case VK_RETURN: Activate(deepest); break;
    case VK_LEFT:
    case VK_ESCAPE:
      if (deepest > 0) CloseAbove(deepest - 1);
      else if (vk == VK_ESCAPE) g_tracker->done = true;
      break;
    case VK_MENU:
    case VK_F10: g_tracker->done = true; break;
    default: break;
  }
}

void OnChar(char ch) {
  size_t deepest = g_tracker->levels.size() - 1;
  Level& l = g_tracker->levels[deepest];
  char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<int> hits;
  for (size_t i = 0; i < l.items.size(); ++i) {
    const Entry& e = l.items[i];
    if (e.Separator() || e.label.empty()) continue;
    // An item without a "&" letter answers to its first letter.
    char key = Mnemonic(e.label);
    if (!key) key = static_cast<char>(std::tolower(static_cast<unsigned char>(e.label[0])));
    if (key == wanted) hits.push_back(static_cast<int>(i));
  }
  if (hits.empty()) return;
  if (hits.size() == 1) {
    SetHot(deepest, hits[0]);
    Activate(deepest);
    return;
  }
  auto next = std::upper_bound(hits.begin(), hits.end(), l.hot);   // several: the next one is highlighted
  SetHot(deepest, next == hits.end() ? hits[0] : *next);
}

// Where a screen point lies: the deepest level whose window holds it and
// the item there (-1: none, a separator or the border).
bool HitTest(POINT screen, size_t* level, int* item) {
  for (size_t i = g_tracker->levels.size(); i-- > 0;) {
    const Level& l = g_tracker->levels[i];
    RECT r;
    GetWindowRect(l.window, &r);
    if (!PtInRect(&r, screen)) continue;
    POINT p = screen;
    ScreenToClient(l.window, &p);
    *level = i;
    *item = -1;
    for (size_t k = 0; k < l.items.size(); ++k)
      if (PtInRect(&l.items[k].rect, p) && !l.items[k].Separator()) *item = static_cast<int>(k);
    return true;
  }
  return false;
}

void OnMouse(const MSG& msg) {
  if (msg.message == WM_MOUSEWHEEL) return;
  size_t level = 0;
  int item = -1;
  bool inside = HitTest(ScreenPointOf(msg), &level, &item);
  bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN;
  bool up = msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && (g_tracker->flags & TPM_RIGHTBUTTON));
  if (!inside) {
    if (down) g_tracker->done = true;   // a click outside the menu cancels it
    return;
  }
  if (item < 0) return;
  if (msg.message == WM_MOUSEMOVE || down) {
    SetHot(level, item);
    const Entry& e = g_tracker->levels[level].items[static_cast<size_t>(item)];
    if (e.sub) OpenSub(level, false);
    else CloseAbove(level);
  } else if (up) {
    SetHot(level, item);
    const Entry& e = g_tracker->levels[level].items[static_cast<size_t>(item)];
    if (!e.sub) Activate(level);
  }
}

BOOL PreTranslate(MSG* msg) {
  if (!g_tracker || g_tracker->levels.empty()) return FALSE;
  if (IsMouseMessage(msg->message)) {
    OnMouse(*msg);
    return TRUE;
  }
  if (!IsKeyMessage(msg->message)) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) OnKey(static_cast<UINT>(msg->wParam));
  else if (msg->message == WM_CHAR || msg->message == WM_SYSCHAR) OnChar(static_cast<char>(msg->wParam));
  return TRUE;
}

}  // namespace

UINT RunPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner, bool notify) {
  Tracker tracker;
  tracker.owner = owner;
  tracker.flags = flags;
  tracker.notify = notify;
  Tracker* outer = g_tracker;
  g_tracker = &tracker;
  bool liveOwner = owner && IsWindow(owner);
  if (OpenLevel(menu, x, y, nullptr)) {
    HWND root = tracker.levels[0].window;
    SetCapture(root);
    QorRunLoopUntil(
        [&] { return tracker.done || !IsWindow(root) || (liveOwner && !IsWindow(owner)); },
        [](MSG* msg) { return PreTranslate(msg); });
    tracker.closing = true;
    if (GetCapture() == root) ReleaseCapture();
    CloseAbove(0);
    if (IsWindow(root)) DestroyWindow(root);
  }
  g_tracker = outer;
  return tracker.command;
}

}  // namespace qorpopup
