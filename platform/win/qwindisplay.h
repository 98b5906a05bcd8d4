// A person at a display. Without one (the default, and always in the
// headless tests, `calc`, `list`, `convert` and `show`) nothing waits for a
// person: a modal loop ends when it runs dry, message boxes and menus take
// the UI driver's scripted or default answers. A display (the X display of
// platform/display, or a test's stand-in) is set by the program that shows
// its windows to a person; from then on loops wait for that person's input,
// top-level windows are mirrored on the display, and the clock of timers
// follows real time.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"

#include <functional>

class CQorDisplay {
 public:
  virtual ~CQorDisplay() = default;
  // Paints what became invalid in the shown top-level windows, then waits
  // until the person's input arrives or `timeoutMs` passes (-1: no limit).
  // Input is turned into posted messages (PostMessage) or sent ones, as the
  // window system's hardware input would. False when the display is gone.
  virtual bool WaitForInput(int timeoutMs) = 0;
  // A top-level window (no parent) was shown or hidden, moved, resized, got
  // another caption or another z-order place: the display mirrors it.
  virtual void TopLevelChanged(HWND window) = 0;
  // A top-level window is being destroyed (still valid during the call).
  virtual void TopLevelDestroyed(HWND window) = 0;
  // The "not taken" sound (MessageBeep, Beep): the display's bell. A
  // display without one stays silent.
  virtual void Bell() {}
};

// Sets the display (NULL: none; the caller keeps ownership and unsets it
// before destroying it). The clock of timers goes on from its current value
// in real time while a display is set. Top-level windows already shown are
// told to the display (TopLevelChanged) at once.
void QorSetDisplay(CQorDisplay* display);
CQorDisplay* QorGetDisplay();
// The screen's size in pixels, as a display reports it (GetSystemMetrics,
// the desktop window); 1280 x 1024 until a display sets it and again after
// the test reset.
void QorSetScreenSize(int width, int height);
// The work area (SPI_GETWORKAREA), as a display reports it: the screen less
// its panels, kept within the screen; the whole screen until a display sets
// it and again whenever the screen's size is set.
void QorSetWorkArea(const RECT& area);
// The work area as the window manager gives it in its 32-bit cardinals:
// `areas` holds x, y, width and height for each desktop, `current` the
// current desktop's number first (none, or one without an area: the first
// desktop's). FALSE, and nothing set, when `areas` holds no whole area.
BOOL QorSetWorkAreaOfDesktops(const long* current, size_t currentCount, const long* areas, size_t count);
// Whether a person answers: a display is set.
BOOL QorPersonPresent();

// The message loop of modal loops and of a program's main window: pumps the
// posted messages (each offered to `preTranslate` first, then to its
// dialog's keyboard handling), fires due timers, and when nothing is left
// waits for the person's input, until `done` answers true. Without a display
// it returns once nothing is left to do. TRUE when `done` ended the loop,
// FALSE when the loop ran dry (no display) or the display went away.
BOOL QorRunLoopUntil(const std::function<bool()>& done,
                     const std::function<BOOL(MSG*)>& preTranslate = std::function<BOOL(MSG*)>());

#pragma GCC visibility pop
