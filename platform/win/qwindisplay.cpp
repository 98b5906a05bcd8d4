// The display hook of the window system and the one message loop that
// modal loops and a program's main window run.
#include "qwindisplay.h"

#include "qwinbase.h"
#include "qwinui.h"
#include "qwinwnd_internal.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

struct DisplayState {
  CQorDisplay* display = nullptr;
  // The clock's value and the real time when the display was set: while a
  // display is set, the clock is base + real time elapsed since.
  ULONGLONG clockBase = 0;
  std::chrono::steady_clock::time_point realBase;
};

DisplayState& Shared() {
  static DisplayState state;
  return state;
}

bool IsTopLevel(HWND hwnd) {
  qorwnd::Window* w = qorwnd::FindQuiet(hwnd);
  return w && !w->parent && hwnd != qorwnd::Desktop();
}

}  // namespace

void QorSetDisplay(CQorDisplay* display) {
  DisplayState& s = Shared();
  s.display = display;
  s.clockBase = CQorUIDriver::Instance().ClockNow64();
  s.realBase = std::chrono::steady_clock::now();
  // Windows already shown appear on the new display at once, bottom first.
  if (display) {
    std::vector<HWND> shown = qorwnd::TopLevel();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (Shared().display == display && IsWindowVisible(*it)) display->TopLevelChanged(*it);
  }
}

CQorDisplay* QorGetDisplay() { return Shared().display; }

// Moves the timers' clock on to real time (never backwards).
void qorwnd::DisplayFollowRealTime() {
  DisplayState& s = Shared();
  if (!s.display) return;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.realBase);
  CQorUIDriver::Instance().SetClock(s.clockBase + static_cast<ULONGLONG>(elapsed.count()));
}

BOOL QorPersonPresent() { return Shared().display ? TRUE : FALSE; }

void qorwnd::DisplayTopLevelChanged(HWND hwnd) {
  if (Shared().display && IsTopLevel(hwnd)) Shared().display->TopLevelChanged(hwnd);
}

void qorwnd::DisplayTopLevelDestroyed(HWND hwnd) {
  if (Shared().display && IsTopLevel(hwnd)) Shared().display->TopLevelDestroyed(hwnd);
}

BOOL QorRunLoopUntil(const std::function<bool()>& done, const std::function<BOOL(MSG*)>& preTranslate) {
  if (!QorCheckUIThread()) return FALSE;
  CQorUIDriver& driver = CQorUIDriver::Instance();
  while (!done()) {
    qorwnd::DisplayFollowRealTime();
    if (qorwnd::PumpOne(preTranslate)) continue;
    if (qorwnd::RunTimersUntil(driver.ClockNow64()) > 0) continue;
    CQorDisplay* display = Shared().display;
    if (!display) return FALSE;   // nothing left to do and nobody to wait for
    int timeout = -1;
    ULONGLONG due = 0;
    if (qorwnd::NextTimerDue(&due)) {
      ULONGLONG now = driver.ClockNow64();
      timeout = due <= now ? 0 : static_cast<int>(std::min<ULONGLONG>(due - now, 0x7FFFFFFF));
    }
    if (!display->WaitForInput(timeout)) return FALSE;
  }
  return TRUE;
}
