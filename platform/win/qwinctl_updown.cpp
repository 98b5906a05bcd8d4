// The "msctls_updown32" class: a range (lower 100, upper 0 at first, as on
// Windows), a position, a buddy window and a base. The up arrow moves the
// position toward the upper bound, the down arrow toward the lower one.
// With UDS_SETBUDDYINT a changed position is written into the buddy's text and
// read back from it before each click and on UDM_GETPOS; UDS_AUTOBUDDY takes
// the previous sibling as buddy when the control is made. Programmatic
// position changes do not notify; a click sends UDN_DELTAPOS (a non-zero
// answer refuses it), then WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION and the position, then SB_ENDSCROLL.
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

using namespace qorctl;

namespace {

struct UpDownState {
  int lower = 100;
  int upper = 0;
  int pos = 0;
  HWND buddy = NULL;
  int base = 10;
};

int Clamp(const UpDownState* st, long long pos) {
  const long long lo = std::min(st->lower, st->upper), hi = std::max(st->lower, st->upper);
  return static_cast<int>(std::clamp<long long>(pos, lo, hi));
}

bool BuddyInt(HWND hwnd, const UpDownState* st) { return st->buddy && IsWindow(st->buddy) && (Style(hwnd) & UDS_SETBUDDYINT); }

void WriteBuddy(HWND hwnd, const UpDownState* st) {
  if (!BuddyInt(hwnd, st)) return;
  char text[32];
  if (st->base == 16)
    snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(st->pos));
  else
    snprintf(text, sizeof text, "%d", st->pos);
  SetWindowTextA(st->buddy, text);
}

// Takes the buddy's number as the position; false (position kept) when the
// text is no number of the base or lies outside the range.
bool ReadBuddy(HWND hwnd, UpDownState* st) {
  if (!BuddyInt(hwnd, st)) return true;
  const std::string text = WindowText(st->buddy);
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, st->base == 16 ? 16 : 10);
  if (errno != 0 || !end || *end != '\0') return false;
  if (value != Clamp(st, value)) return false;
  st->pos = static_cast<int>(value);
  return true;
}

LRESULT SetPos(HWND hwnd, UpDownState* st, long long pos) {
  const int previous = st->pos;
  st->pos = Clamp(st, pos);
  WriteBuddy(hwnd, st);
  return previous;
}

// One click on an arrow; FALSE when refused.
BOOL Click(HWND hwnd, UpDownState* st, bool up) {
  ReadBuddy(hwnd, st);
  const int toward = st->upper >= st->lower ? 1 : -1;
  const int delta = up ? toward : -toward;
  NMUPDOWN nm = {};
  nm.iPos = st->pos;
  nm.iDelta = delta;
  if (NotifyParent(hwnd, &nm.hdr, UDN_DELTAPOS) != 0 || !Alive(hwnd, st)) return FALSE;
  const long long lo = std::min(st->lower, st->upper), hi = std::max(st->lower, st->upper);
  long long next = static_cast<long long>(st->pos) + nm.iDelta;
  if (next > hi) next = (Style(hwnd) & UDS_WRAP) ? lo : hi;
  if (next < lo) next = (Style(hwnd) & UDS_WRAP) ? hi : lo;
  st->pos = static_cast<int>(next);
  WriteBuddy(hwnd, st);
  HWND parent = GetParent(hwnd);
  if (parent) {
    const UINT scroll = (Style(hwnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    SendMessageA(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(st->pos)), reinterpret_cast<LPARAM>(hwnd));
    if (!Alive(hwnd, st)) return TRUE;
    SendMessageA(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(st->pos)), reinterpret_cast<LPARAM>(hwnd));
  }
  return TRUE;
}

LRESULT Handle(HWND hwnd, UpDownState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      return PaintUpDown(hwnd);
    case WM_CREATE:
      if (Style(hwnd) & UDS_AUTOBUDDY) st->buddy = GetWindow(hwnd, GW_HWNDPREV);
      return 0;
    case UDM_SETRANGE:
      st->upper = static_cast<short>(LOWORD(lParam));
      st->lower = static_cast<short>(HIWORD(lParam));
      st->pos = Clamp(st, st->pos);
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(st->upper), static_cast<WORD>(st->lower));
    case UDM_SETRANGE32:
      st->lower = static_cast<int>(wParam);
      st->upper = static_cast<int>(lParam);
      st->pos = Clamp(st, st->pos);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = st->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = st->upper;
      return 0;
    case UDM_SETPOS:
      return static_cast<WORD>(SetPos(hwnd, st, static_cast<short>(LOWORD(lParam))));
    case UDM_GETPOS: {
      const bool ok = ReadBuddy(hwnd, st);
      return MAKELONG(static_cast<WORD>(st->pos), ok ? 0 : 1);
    }
    case UDM_SETPOS32:
      return SetPos(hwnd, st, static_cast<int>(lParam));
    case UDM_GETPOS32: {
      const bool ok = ReadBuddy(hwnd, st);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
      return st->pos;
    }
    case UDM_SETBUDDY: {
      HWND previous = st->buddy;
      st->buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(st->buddy);
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      const int previous = st->base;
      st->base = static_cast<int>(wParam);
      WriteBuddy(hwnd, st);
      return previous;
    }
    case UDM_GETBASE:
      return st->base;
    case QOR_UDM_CLICK:
      return IsWindowEnabled(hwnd) ? Click(hwnd, st, wParam != 0) : FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The upper (right, UDS_HORZ) half is the up arrow.
      RECT client{};
      GetClientRect(hwnd, &client);
      bool up = (Style(hwnd) & UDS_HORZ) ? GET_X_LPARAM(lParam) >= client.right / 2 : GET_Y_LPARAM(lParam) < client.bottom / 2;
      Click(hwnd, st, up);
      return 0;
    }
    case WM_KEYDOWN:
      if ((Style(hwnd) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) Click(hwnd, st, wParam == VK_UP);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_updownClassAtom = RegisterControlClass(UPDOWN_CLASSA, Proc<UpDownState, Handle>);

}  // namespace

BOOL QorClickSpin(HWND updown, bool up, int count) {
  if (!IsWindow(updown) || !IsWindowVisible(updown) || !IsWindowEnabled(updown) || count < 0) return FALSE;
  for (int i = 0; i < count; ++i)
    if (!IsWindow(updown) || !SendMessageA(updown, QOR_UDM_CLICK, up ? 1 : 0, 0)) return FALSE;
  return TRUE;
}
