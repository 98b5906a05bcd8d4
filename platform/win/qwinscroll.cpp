// The standard scroll bars of a window: range, page and position per bar,
// kept beside the window table and dropped when the window dies. Showing a
// bar is its style bit, so the client rectangle narrows as on Windows.
#include "qwinwnd.h"
#include "qwinbase.h"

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

std::map<HWND, Bars>& Table() {
  static std::map<HWND, Bars> table;
  static bool listening = false;
  if (!listening) {
    listening = true;
    QorAddWindowDestroyListener([](HWND hwnd) { Table().erase(hwnd); });
  }
  return table;
}

void ResetScrollBars() { Table().clear(); }
QorTestResetRegistrar s_scrollTestReset(&ResetScrollBars);

Bar* FindBar(HWND hwnd, int bar) {
  if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &Table()[hwnd].bar[bar];
}

int MaxPos(const Bar& b) {
  int page = b.nPage > 0 ? static_cast<int>(std::min<UINT>(b.nPage, 0x7FFFFFFF)) - 1 : 0;
  return std::max(b.nMin, b.nMax - page);
}

void Clamp(Bar& b) { b.nPos = std::clamp(b.nPos, b.nMin, MaxPos(b)); }

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Bar* b = FindBar(hwnd, bar);
  if (!b || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    b->nMin = info->nMin;
    b->nMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) b->nPage = std::min<UINT>(info->nPage, static_cast<UINT>(b->nMax - b->nMin + 1));
  if (info->fMask & SIF_POS) b->nPos = info->nPos;
  Clamp(*b);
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
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b->nPos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  Bar* b = FindBar(hwnd, bar);
  if (!b) return 0;
  int old = b->nPos;
  b->nPos = pos;
  Clamp(*b);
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
