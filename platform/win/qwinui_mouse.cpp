// Person-like mouse actions of the UI driver: button and move messages at a
// client point, posted and pumped as the hardware input of a real click.
#include "qwinui.h"
#include "qwinwnd.h"

namespace {

// A window takes mouse input only while it exists, it and every ancestor carry WS_VISIBLE, and it
// is itself enabled; the enabled check looks at this window alone, not its parents.
bool CanTakeInput(HWND window) { return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); }

// Each coordinate is cut to 16 bits through short, so a negative client coordinate keeps its sign
// in the packed value: x = -5 becomes 0xFFFB in the low word.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y))); }

// The message is posted rather than sent, so it goes through the queue like hardware input; the
// pump then runs it before the caller continues, and the result is TRUE whatever the handler did.
BOOL PostAndPump(HWND window, UINT msg, int x, int y) {
  // The flags are read after the caller has set the button state, so a down message carries its
  // own button's flag and an up message no longer does.
  PostMessageA(window, msg, QorMouseKeyFlags(), Point(x, y));
  QorPumpMessages();
  return TRUE;
}

}  // namespace

BOOL QorMouseDown(HWND window, int x, int y, bool right) {
  if (!CanTakeInput(window)) return FALSE;
  QorSetKeyState(right ? VK_RBUTTON : VK_LBUTTON, true);
  return PostAndPump(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x, y);
}

BOOL QorMouseUp(HWND window, int x, int y, bool right) {
  // The button is released even when the window can no longer take input, so a failed up never
  // leaves the button reading as down.
  if (!CanTakeInput(window)) {
    QorSetKeyState(right ? VK_RBUTTON : VK_LBUTTON, false);
    return FALSE;
  }
  QorSetKeyState(right ? VK_RBUTTON : VK_LBUTTON, false);
  return PostAndPump(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, x, y);
}

BOOL QorMouseClick(HWND window, int x, int y, bool right) {
  if (!QorMouseDown(window, x, y, right)) return FALSE;
  return QorMouseUp(window, x, y, right);
}

BOOL QorMouseDoubleClick(HWND window, int x, int y) {
  if (!QorMouseClick(window, x, y)) return FALSE;
  if (!CanTakeInput(window)) return FALSE;
  // The second press arrives as WM_LBUTTONDBLCLK in place of a second down message, with the left
  // button marked down first as for a real press.
  QorSetKeyState(VK_LBUTTON, true);
  PostAndPump(window, WM_LBUTTONDBLCLK, x, y);
  return QorMouseUp(window, x, y);
}

BOOL QorMouseMove(HWND window, int x, int y) {
  if (!CanTakeInput(window)) return FALSE;
  return PostAndPump(window, WM_MOUSEMOVE, x, y);
}

WPARAM QorMouseKeyFlags() {
  WPARAM flags = 0;
  // A key reads as down when the high bit of its state is set, which makes the SHORT negative.
  if (GetKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}
