// The standard scroll bars of a window: range, page and position per bar,
// kept beside the window table and dropped when the window dies. Showing a
// bar is its style bit, so the client rectangle narrows as on Windows; a bar
// set anew with its redraw flag is painted again with the window's frame.
//
// A person uses them as on Windows: WM_NCHITTEST answers HTVSCROLL /
// HTHSCROLL over a bar, and WM_NCLBUTTONDOWN there sends the window
// WM_VSCROLL / WM_HSCROLL: SB_LINEUP/DOWN on the arrows, SB_PAGEUP/DOWN on
// the track, SB_THUMBTRACK while the thumb is dragged and SB_THUMBPOSITION
// where it is let go; SB_ENDSCROLL when the button comes up. While the
// button is held the bar takes the window's mouse messages (it captures).
#include "qwinwnd.h"
#include "qwinwnd_internal.h"
#include "qwinbase.h"
#include "qwingdi.h"
#include "qwinctl_impl.h"

#include <algorithm>
#include <map>

namespace {

struct Bar {
  int nMin = 0;
  int nMax = 100;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

struct Bars {
  Bar bar[2];
};

std::map<HWND, Bars>& ScrollBarTable() {
  static std::map<HWND, Bars> table;
  static bool listening = false;
  if (!listening) {
    listening = true;
    QorAddWindowDestroyListener([](HWND hwnd) { ScrollBarTable().erase(hwnd); });
  }
  return table;
}

// The bar the mouse holds: which window and bar, and what it grabbed.
struct Tracking {
  HWND hwnd = NULL;
  int bar = SB_VERT;
  bool thumb = false;
  int grab = 0;   // where along the thumb it was taken
};
Tracking s_tracking;

void ResetScrollBars() {
  ScrollBarTable().clear();
  s_tracking = Tracking();
}
QorTestResetRegistrar s_scrollTestReset(&ResetScrollBars);

Bar* FindBar(HWND hwnd, int bar) {
  if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &ScrollBarTable()[hwnd].bar[bar];
}

int MaxPos(const Bar& b) {
  int page = b.nPage > 0 ? static_cast<int>(std::min<UINT>(b.nPage, 0x7FFFFFFF)) - 1 : 0;
  return std::max(b.nMin, b.nMax - page);
}

void Clamp(Bar& b) {
  b.nPos = std::clamp(b.nPos, b.nMin, MaxPos(b));
  b.nTrackPos = b.nPos;
}

// The bars are painted with the window's frame, outside its client area:
// a bar that changed while shown is painted again (the window's whole
// rectangle, in its client coordinates, marked for painting).
void RedrawBars(HWND hwnd, int bar, bool redraw, const Bar& before, const Bar& after) {
  if (!redraw || (before.nMin == after.nMin && before.nMax == after.nMax && before.nPage == after.nPage &&
                  before.nPos == after.nPos))
    return;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return;
  qorctl::InvalidateWithFrame(hwnd, FALSE);
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Bar* b = FindBar(hwnd, bar);
  if (!b || !info) return 0;
  const Bar before = *b;
  if (info->fMask & SIF_RANGE) {
    b->nMin = info->nMin;
    b->nMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) b->nPage = std::min<UINT>(info->nPage, static_cast<UINT>(b->nMax - b->nMin + 1));
  if (info->fMask & SIF_POS) b->nPos = info->nPos;
  Clamp(*b);
  RedrawBars(hwnd, bar, redraw != FALSE, before, *b);
  return b->nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  Bar* b = FindBar(hwnd, bar);
  if (!b || !info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = b->nMin;
    info->nMax = b->nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = b->nPage;
  if (info->fMask & SIF_POS) info->nPos = b->nPos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b->nTrackPos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  Bar* b = FindBar(hwnd, bar);
  if (!b) return 0;
  const Bar before = *b;
  int old = b->nPos;
  b->nPos = pos;
  Clamp(*b);
  RedrawBars(hwnd, bar, redraw != FALSE, before, *b);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  Bar* b = FindBar(hwnd, bar);
  return b ? b->nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  if (!FindBar(hwnd, bar)) return FALSE;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  Bar* b = FindBar(hwnd, bar);
  if (!b) return FALSE;
  if (minPos) *minPos = b->nMin;
  if (maxPos) *maxPos = b->nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) return FALSE;
  DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (wanted == style) return TRUE;
  RECT before{};
  GetClientRect(hwnd, &before);
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  RECT after{};
  GetClientRect(hwnd, &after);
  if (after.right != before.right || after.bottom != before.bottom)
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
  return TRUE;
}

// ------------------------------------------------------------ the person's use

namespace qorwnd {

bool ScrollThumb(HWND hwnd, int bar, int length, int side, int* at, int* thumb) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd, bar, &si) || si.nMax <= si.nMin) return false;
  int track = length - 2 * side;
  int64_t range = static_cast<int64_t>(si.nMax) - si.nMin + 1;
  *thumb = si.nPage > 0 ? std::max(8, static_cast<int>(track * static_cast<int64_t>(si.nPage) / range)) : side;
  if (*thumb >= track) return false;
  int64_t span = std::max<int64_t>(1, range - std::max<int64_t>(1, si.nPage));
  *at = side + static_cast<int>(static_cast<int64_t>(track - *thumb) * (si.nTrackPos - si.nMin) / span);
  return true;
}

namespace {

// A bar strip in the window's client coordinates: beside the client area.
struct Strip {
  int bar;
  RECT rect;
  bool vertical() const { return bar == SB_VERT; }
  int length() const { return vertical() ? rect.bottom - rect.top : rect.right - rect.left; }
  int side() const { return vertical() ? rect.right - rect.left : rect.bottom - rect.top; }
  int Along(POINT client) const { return vertical() ? client.y - rect.top : client.x - rect.left; }
};

bool StripOf(HWND hwnd, int bar, Strip* strip) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return false;
  RECT client{};
  GetClientRect(hwnd, &client);
  strip->bar = bar;
  strip->rect = bar == SB_VERT ? RECT{client.right, 0, client.right + kScrollBarSize, client.bottom}
                               : RECT{0, client.bottom, client.right, client.bottom + kScrollBarSize};
  return true;
}

POINT ToClient(HWND hwnd, POINT screen) {
  ScreenToClient(hwnd, &screen);
  return screen;
}

void Scroll(HWND hwnd, int bar, int code, int pos = 0) {
  SendMessageA(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

void EndTracking() {
  Tracking t = s_tracking;
  s_tracking = Tracking();
  if (Bar* b = FindBar(t.hwnd, t.bar)) b->nTrackPos = b->nPos;
  if (GetCapture() == t.hwnd) ReleaseCapture();
}

}  // namespace

LRESULT ScrollBarHitTest(HWND hwnd, POINT screen) {
  POINT pt = ToClient(hwnd, screen);
  for (int bar : {SB_VERT, SB_HORZ}) {
    Strip strip;
    if (StripOf(hwnd, bar, &strip) && PtInRect(&strip.rect, pt)) return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
  }
  return HTCLIENT;
}

void ScrollBarButtonDown(HWND hwnd, WPARAM hit, POINT screen) {
  Strip strip;
  int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  if (!IsWindowEnabled(hwnd) || !StripOf(hwnd, bar, &strip)) return;
  int along = strip.Along(ToClient(hwnd, screen));
  int side = strip.side(), length = strip.length();
  if (length < 2 * side) return;
  int at = 0, thumb = 0;
  bool hasThumb = ScrollThumb(hwnd, bar, length, side, &at, &thumb);
  s_tracking = Tracking{hwnd, bar, false, 0};
  SetCapture(hwnd);
  if (along < side) {
    Scroll(hwnd, bar, SB_LINEUP);
  } else if (along >= length - side) {
    Scroll(hwnd, bar, SB_LINEDOWN);
  } else if (hasThumb && along >= at && along < at + thumb) {
    s_tracking.thumb = true;
    s_tracking.grab = along - at;
  } else if (hasThumb) {
    Scroll(hwnd, bar, along < at ? SB_PAGEUP : SB_PAGEDOWN);
  }
}

bool ScrollBarTrackMessage(const MSG& msg) {
  if (!s_tracking.hwnd) return false;
  if (!IsWindow(s_tracking.hwnd)) {
    s_tracking = Tracking();
    return false;
  }
  if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) return false;
  HWND hwnd = s_tracking.hwnd;
  int bar = s_tracking.bar;
  Strip strip;
  Bar* b = FindBar(hwnd, bar);
  if (!b || !StripOf(hwnd, bar, &strip)) {
    EndTracking();
    return false;
  }
  if (s_tracking.thumb) {
    // The mouse point (in the client coordinates of the window it came to)
    // moves the thumb; the position follows in proportion.
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ClientToScreen(msg.hwnd, &pt);
    int side = strip.side(), length = strip.length();
    int at = 0, thumb = 0;
    if (ScrollThumb(hwnd, bar, length, side, &at, &thumb)) {
      int room = std::max(1, length - 2 * side - thumb);
      int offset = std::clamp(strip.Along(ToClient(hwnd, pt)) - s_tracking.grab - side, 0, room);
      int64_t span = std::max<int64_t>(0, static_cast<int64_t>(MaxPos(*b)) - b->nMin);
      int pos = b->nMin + static_cast<int>(span * offset / room);
      if (pos != b->nTrackPos || msg.message == WM_LBUTTONUP) {
        b->nTrackPos = pos;
        Scroll(hwnd, bar, msg.message == WM_LBUTTONUP ? SB_THUMBPOSITION : SB_THUMBTRACK, pos);
      }
    }
  }
  if (msg.message == WM_LBUTTONUP && s_tracking.hwnd == hwnd) {
    EndTracking();
    Scroll(hwnd, bar, SB_ENDSCROLL);
  }
  return true;
}

}  // namespace qorwnd
