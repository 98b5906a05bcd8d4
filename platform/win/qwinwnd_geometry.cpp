// Geometry of the windows: the client area within the window, positions and
// sizes (SetWindowPos and the calls built on it), the mapping between
// client and screen coordinates, placement and the window under a point.
#include "qwinwnd_internal.h"

#include "qwinbase.h"
#include "qwingdi.h"
#include "qwinui.h"

#include <algorithm>

namespace qorwnd {

RECT ClientRectOf(const Window& w) {
  RECT ins = ClientInsets(w.style, w.exStyle);
  RECT r{0, 0, std::max(0, Width(w.rect) - ins.left - ins.right), std::max(0, Height(w.rect) - ins.top - ins.bottom)};
  return r;
}

RECT ClientInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = 3;
  else if (style & WS_BORDER)
    frame = 1;
  RECT r{frame, frame, frame, frame};
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += 18;
  int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  r.left += edge;
  r.top += edge;
  r.right += edge;
  r.bottom += edge;
  if (style & WS_VSCROLL) r.right += 17;
  if (style & WS_HSCROLL) r.bottom += 17;
  return r;
}

POINT ClientOrigin(const Window& w) {
  RECT ins = ClientInsets(w.style, w.exStyle);
  POINT p{w.rect.left + ins.left, w.rect.top + ins.top};
  if (w.parent)
    if (Window* parent = FindQuiet(w.parent)) {
      POINT o = ClientOrigin(*parent);
      p.x += o.x;
      p.y += o.y;
    }
  return p;
}

}  // namespace qorwnd

using namespace qorwnd;

namespace {
// Internal WINDOWPOS flags: the client area kept its size / position.
const UINT kNoClientSize = 0x0800;
const UINT kNoClientMove = 0x1000;
}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w || hwnd == g_desktop) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = Width(w->rect);
    wp.cy = Height(w->rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    w = FindQuiet(hwnd);
    if (!w) return FALSE;
  }
  RECT oldRect = w->rect;
  RECT oldClient = ClientRectOf(*w);
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  std::vector<HWND> oldOrder;
  if (!(wp.flags & SWP_NOZORDER)) oldOrder = Siblings(*w);
  w->rect = {wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
  if (!(wp.flags & SWP_NOZORDER)) {
    HWND after = wp.hwndInsertAfter;
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      if (!w->parent) {
        if (after == HWND_TOPMOST)
          w->exStyle |= WS_EX_TOPMOST;
        else
          w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      }
      after = HWND_TOP;
    }
    if (after == HWND_TOP || after == HWND_BOTTOM || (after != hwnd && FindQuiet(after)))
      LinkAfter(*w, after);
  }
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  const bool isVisible = (w->style & WS_VISIBLE) != 0;
  if (!(wp.flags & SWP_NOREDRAW) && w->parent && (wasVisible || isVisible)) {
    const bool moved = !EqualRect(&oldRect, &w->rect);
    if (wasVisible != isVisible || moved) {
      if (wasVisible) InvalidateInParent(*w, oldRect);
      if (isVisible) InvalidateInParent(*w, w->rect);
    } else if (!(wp.flags & SWP_NOZORDER) && Siblings(*w) != oldOrder) {
      InvalidateInParent(*w, w->rect);   // raised over or put under its siblings
    }
  }
  RECT newClient = ClientRectOf(*w);
  if (newClient.right == oldClient.right && newClient.bottom == oldClient.bottom) wp.flags |= kNoClientSize;
  if (w->rect.left == oldRect.left && w->rect.top == oldRect.top) wp.flags |= kNoClientMove;
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  DisplayTopLevelChanged(hwnd);
  return TRUE;
}

// Used by DefWindowProc for WM_WINDOWPOSCHANGED.
void qorwnd::WindowPosChangedDefault(HWND hwnd, const WINDOWPOS* wp) {
  Window* w = FindQuiet(hwnd);
  if (!w || !wp) return;
  if (!(wp->flags & kNoClientSize)) {
    RECT client = ClientRectOf(*w);
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    w = FindQuiet(hwnd);
    if (!w) return;
  }
  if (!(wp->flags & kNoClientMove)) {
    RECT ins = ClientInsets(w->style, w->exStyle);
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + ins.left, w->rect.top + ins.top));
  }
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  RECT ins = ClientInsets(w->style, w->exStyle);
  POINT origin = ClientOrigin(*w);
  LONG left = origin.x - ins.left, top = origin.y - ins.top;
  *rect = {left, top, left + Width(w->rect), top + Height(w->rect)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ClientRectOf(*w);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  from = NormParent(from);
  to = NormParent(to);
  if (from) {
    Window* w = Find(from);
    if (!w) return 0;
    a = ClientOrigin(*w);
  }
  if (to) {
    Window* w = Find(to);
    if (!w) return 0;
    b = ClientOrigin(*w);
  }
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = Find(hwnd);
  if (!w || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  placement->rcNormalPosition = w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  if (!Find(hwnd)) return FALSE;
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECT& r = placement->rcNormalPosition;
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return IsWindow(hwnd);
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

HWND DeepestAt(HWND hwnd, POINT screen) {
  Window* w = FindQuiet(hwnd);
  if (!w) return NULL;
  for (HWND child : w->children) {
    Window* c = FindQuiet(child);
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
    RECT r;
    GetWindowRect(child, &r);
    if (c->hasRegion) {   // only its region takes the mouse
      RECT in = c->region;
      OffsetRect(&in, r.left, r.top);
      IntersectRect(&r, &r, &in);
    }
    if (Contains(r, screen)) return DeepestAt(child, screen);
  }
  return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT point) {
  for (HWND top : TopLevel()) {
    Window* w = FindQuiet(top);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(top, &r);
    if (Contains(r, point)) return DeepestAt(top, point);
  }
  return NULL;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Window* p = Find(parent);
  if (!p) return NULL;
  RECT client = ClientRectOf(*p);
  if (!Contains(client, point)) return NULL;
  for (HWND child : p->children) {
    Window* c = FindQuiet(child);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (Contains(c->rect, point)) return child;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT ins = ClientInsets(style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), exStyle);
  rect->left -= ins.left;
  rect->top -= ins.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->right += ins.right;
  rect->bottom += ins.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
