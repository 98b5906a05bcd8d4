// Internal state of the window system, shared by qwinwnd.cpp (and its parts
// qwinwnd_class.cpp, qwinwnd_geometry.cpp, qwinwnd_tree.cpp), qwinmsg.cpp,
// qwindlg.cpp and qwinuidlg.cpp. Single-threaded: every window lives on the
// one UI thread (QorCheckUIThread; Find and FindQuiet find nothing on any
// other), so the tables take no locks (only the class registry does, since
// classes register during static initialisation).
#pragma once

#include "qwinwnd.h"
#include "qwindlg.h"
#include "qwinbase.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qorwnd {

// A registered window class.
struct WindowClass {
  WNDCLASSEXA wc{};
  std::string name;
  std::string menuName;
  ATOM atom = 0;
  bool system = false;   // QorRegisterSystemClass: survives the test reset
  std::vector<uint8_t> extra;   // cbClsExtra
  int windows = 0;       // live windows of the class
};

// One window of the table.
struct Window {
  HWND hwnd = NULL;
  std::shared_ptr<WindowClass> cls;
  HINSTANCE instance = NULL;
  UINT_PTR ctrlId = 0;          // GWLP_ID (control id; the menu of a top-level window)
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};                  // in the parent's client coordinates (screen for top-level)
  HWND parent = NULL;           // children only
  HWND owner = NULL;            // top-level only
  std::vector<HWND> children;   // z-order, top first
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  std::vector<uint8_t> extra;   // cbWndExtra (dialogs: DWLP_ slots)
  HFONT font = NULL;
  HFONT ownedFont = NULL;       // the template font a dialog created (deleted with it)
  DWORD thread = 0;
  bool redraw = true;
  bool destroying = false;
  bool updatePending = false;
  bool erasePending = false;
  RECT updateRect{};            // client coordinates, valid while updatePending
  bool hasRegion = false;       // SetWindowRgn: paints and takes the mouse only in `region`
  RECT region{};                // window coordinates
  QorWindowCounters counters{};
  std::map<std::string, HANDLE> props;   // names folded to lower case
  // dialogs
  bool isDialog = false;
  UINT templateId = 0;
  bool ended = false;
  INT_PTR result = 0;
  int defId = 0;
  HWND lastFocus = NULL;
  long recordIndex = -1;        // index in the driver's Dialogs(), -1 = none
};

// Lookup of a live window; nullptr (and ERROR_INVALID_WINDOW_HANDLE) for a
// stale or foreign handle. The pointer is valid until the next call that may
// run a window procedure: re-look-up after every message sent.
Window* Find(HWND hwnd);
Window* FindQuiet(HWND hwnd);   // no error code
std::vector<HWND>& TopLevel();  // top-level windows, z-order, top first
// Screen origin of a window's client area.
POINT ClientOrigin(const Window& w);
// Client rectangle size from the window rectangle and styles.
RECT ClientInsets(DWORD style, DWORD exStyle);
// The client rectangle in client coordinates (origin 0, 0).
RECT ClientRectOf(const Window& w);
// The sibling list a window lives in.
std::vector<HWND>& Siblings(const Window& w);
// The desktop window (parent of the top-level windows); a parent argument
// that names it, or HWND_MESSAGE, means no parent.
HWND Desktop();
HWND NormParent(HWND hwnd);
// Destroys every window (the desktop stays), empties the queue, the timers,
// focus, capture, key states and the classes not registered as system
// classes. The test reset.
void ResetWindowSystem();

// WM_SIZE / WM_MOVE as DefWindowProc sends them for WM_WINDOWPOSCHANGED.
void WindowPosChangedDefault(HWND hwnd, const WINDOWPOS* wp);

// The links between windows.
bool IsDescendant(HWND ancestor, HWND hwnd);   // hwnd lies (deeper) inside ancestor
HWND RootOf(HWND hwnd);                        // the top-level window hwnd lies in (or is)
void Unlink(Window& w);                        // out of its sibling list
// Places w in its sibling list after `after` (HWND_TOP, HWND_BOTTOM or a sibling).
void LinkAfter(Window& w, HWND after);
// A child's place in its parent, as it was or is, becomes invalid there
// (painted again); nothing for a top-level window.
void InvalidateInParent(const Window& w, const RECT& place);
// Live windows whose procedure lies in an unloaded module's code fall back to
// DefWindowProc.
void DropModuleProcedures(HINSTANCE module);

// Window classes (qwinwnd_class.cpp): the class a name (or an atom) means for
// a module, its own class first, then a global one; nullptr when none.
std::shared_ptr<WindowClass> LookupClass(HINSTANCE instance, LPCSTR name);
// Drops every class not registered as a system class (the test reset).
void ResetClasses();

// Reads (get) and/or writes (set) a T at `index` of a window's or a class's
// extra bytes; false (ERROR_INVALID_INDEX) when it does not fit in them.
template <typename T>
bool ExtraAccess(std::vector<uint8_t>& bytes, int index, T* get, const T* set) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > bytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  if (get) std::memcpy(get, bytes.data() + index, sizeof(T));
  if (set) std::memcpy(bytes.data() + index, set, sizeof(T));
  return true;
}

// Messages (qwinmsg.cpp).
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PurgeWindow(HWND hwnd);   // drops queued messages and timers of a dying window
// A key-down taken before dispatch (an accelerator) makes no character:
// drops the WM_CHAR / WM_SYSCHAR the UI driver queued right after it for the
// same window (TranslateMessage would have made it from this key).
void DropKeyCharacter(const MSG& keyDown);
// One pass of the pump: takes the next posted message, offers it to
// `preTranslate`, then IsDialogMessage of its dialog, then dispatches.
// False when the queue is empty (or only WM_QUIT is left).
bool PumpOne(const std::function<BOOL(MSG*)>& preTranslate);
// Fires timers due at or before `now` in order; the clock moves to each due
// time. Returns the number fired.
int RunTimersUntil(ULONGLONG now);
// The time the next timer is due; false when no timer is set.
bool NextTimerDue(ULONGLONG* due);
// Time passes with a message loop running: posted messages are pumped, due
// timers fire in order (posted messages first at each step).
void AdvanceClock(DWORD ms);
void ResetMessages();

// The display (qwindisplay.cpp): tells it of a top-level window's change or
// end; nothing without a display or for a child window.
void DisplayTopLevelChanged(HWND hwnd);
void DisplayTopLevelDestroyed(HWND hwnd);
// With a display the timers' clock follows real time: moves it on to now.
void DisplayFollowRealTime();

// Dialogs (qwindlg.cpp).
HWND RootDialog(HWND hwnd);    // the outermost dialog that contains hwnd (or is it)
const std::function<BOOL(MSG*)>* CurrentModalFilter();

// The focus window.
extern HWND g_focus;
extern HWND g_active;
extern HWND g_capture;
// The desktop window, once Desktop() made it.
extern HWND g_desktop;

// The renderer (qwinrender.cpp): whether a window is being painted into a
// surface, and the default painting of its frame and background then.
bool BeingRendered(HWND hwnd);
void PaintNonClient(HWND hwnd);
void EraseBackground(HWND hwnd, HDC dc, HBRUSH brush);

// The window scroll bars (qwinscroll.cpp): the thumb's place along a bar
// strip of `length` pixels with arrows `side` long (false: no thumb shows),
// the bar under a window point (WM_NCHITTEST), and the person's clicks and
// drags on it (WM_NCLBUTTONDOWN; then the tracking takes the mouse messages
// until the button is released).
constexpr int kScrollBarSize = 17;
bool ScrollThumb(HWND hwnd, int bar, int length, int side, int* at, int* thumb);
LRESULT ScrollBarHitTest(HWND hwnd, POINT screen);
void ScrollBarButtonDown(HWND hwnd, WPARAM hit, POINT screen);
bool ScrollBarTrackMessage(const MSG& msg);

// Case-folded (ASCII) copy of a name.
std::string Fold(const char* s);

// The extent of a rectangle.
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace qorwnd
