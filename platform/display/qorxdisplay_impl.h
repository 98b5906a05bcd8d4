// The X display's inner parts, shared by its source files: the mirror of
// each shown top-level window (qorxdisplay.cpp: X windows, back buffers,
// painting, the wait) and the translation of the person's input into window
// messages (qorxinput.cpp, with the key table of qorxkeys.cpp).
#pragma once

#include "qorxdisplay.h"

#include <windows.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace qorx {

// One top-level window on the display.
struct Mirror {
  HWND hwnd = NULL;
  Window xwin = 0;
  XIC ic = nullptr;               // the input context of the person's typing (null: plain lookup)
  cairo_surface_t* back = nullptr;    // what the window looks like, client area at (0, 0)
  // The back buffer's pixels, kept from one size to the next while they
  // hold it: a window made smaller or grown again within the largest size
  // it had paints into memory already in use, not into fresh pages.
  std::unique_ptr<unsigned char[]> pixels;
  size_t pixelBytes = 0;
  cairo_surface_t* target = nullptr;  // the X window as a cairo surface (screens of other depths)
  int x = 0, y = 0;               // the client area's screen position as last told to X
  int width = 0, height = 0;      // its size; the back buffer's size
  bool mapped = false;            // asked to be shown
  bool viewable = false;          // MapNotify seen
  bool overrideRedirect = false;  // a menu, drop-down or tool tip: no frame, placed by us
  bool fullPaint = true;          // the back buffer is stale as a whole
  std::string caption;
  HWND owner = NULL;              // the owner told as WM_TRANSIENT_FOR
  unsigned shape = ~0u;           // the pointer's shape over it (X cursor font), none set yet
  long motif[2] = {-1, -1};       // the functions and decorations last told (_MOTIF_WM_HINTS)
};

// The window manager's functions and frame decorations (_MOTIF_WM_HINTS)
// that a top-level window's styles give it: hints[0] functions, hints[1]
// decorations.
void MotifHintsOf(DWORD style, long hints[2]);

// The keyboard's view of one key event.
struct KeyInfo {
  UINT vk = 0;            // 0: a key without a virtual-key code (only its text counts)
  bool extended = false;  // the lParam's extended-key bit (arrows, Insert, Delete, ...)
};
// Reads the work area the window manager reports for the current desktop
// (_NET_WORKAREA, _NET_CURRENT_DESKTOP on the root window) and sets it as
// the screen's; false, and the area kept, when it reports none it can read.
bool ReadWorkArea(Display* dpy);

// The virtual-key code of a key, from its unshifted keysym.
KeyInfo KeyFromKeysym(KeySym keysym);
// UTF-8 text of a keysym that types a character ("" when none): the
// fallback when no input method gives the text.
std::string TextOfKeysym(KeySym keysym);

class CQorXDisplay : public CQorDisplay {
 public:
  CQorXDisplay(Display* dpy);
  ~CQorXDisplay() override;
  CQorXDisplay(const CQorXDisplay&) = delete;
  CQorXDisplay& operator=(const CQorXDisplay&) = delete;

  bool WaitForInput(int timeoutMs) override;
  void TopLevelChanged(HWND window) override;
  void TopLevelDestroyed(HWND window) override;
  void Bell() override;

  // The X window of a top-level window (0: not on the display).
  Window XWindowOf(HWND hwnd) const;
  // Paints what is pending and writes the window's pixels as the server has
  // them into a PNG.
  BOOL SaveWindowPng(HWND hwnd, const char* osPath);

  static CQorXDisplay* Current();

 private:
  // qorxdisplay.cpp
  Mirror* Find(HWND hwnd);
  Mirror* FindX(Window xwin);
  void Create(HWND hwnd);
  void Destroy(Mirror& m);
  void Update(Mirror& m);
  void SetCaption(Mirror& m, const std::string& caption);
  void RenewBuffer(Mirror& m);
  void PaintAll();
  // A managed window shown but not yet mapped by X, never painted: its first
  // paint waits for the mapping.
  bool AwaitsMapping(const Mirror& m) const;
  HWND TopShown();
  void FollowActive();
  void Paint(HWND hwnd);
  void CopyToWindow(Mirror& m, int x, int y, int w, int h);
  void UpdateGrab();
  // True for the person's input (keys, buttons, moves): the loop dispatches
  // its messages before the next input is read, so key states stay in step.
  bool HandleEvent(XEvent& ev);
  void Configured(const XConfigureEvent& ev);

  // qorxinput.cpp
  void SetShape(Mirror& m, unsigned shape);
  void ActivateTop(HWND top);
  bool PointerAt(Window xwin, int x, int y, unsigned int state, HWND* top, POINT* screen);
  void Button(const XButtonEvent& ev, bool press);
  void Motion(const XMotionEvent& ev);
  void Key(XKeyEvent& ev, bool press);
  HWND MouseTarget(HWND top, POINT screen, int* hit);
  void Activate(HWND top, HWND target, int hit, UINT msg, bool* eat);
  bool DoubleClick(HWND target, int button, Time time, POINT screen);
  void SyncModifiers(unsigned int state);

  Display* m_dpy;
  int m_screen;
  Window m_root;
  Atom m_wmProtocols, m_wmDelete, m_netWmName, m_utf8String, m_motifHints;
  Atom m_netWmType, m_netWmTypeNormal, m_netWmTypeDialog;
  Atom m_netWorkArea, m_netCurrentDesktop;   // on the root window: the work area is read again when they change
  // The settle question of a test that drives the display (_QOR_SETTLE, a
  // client message to one of our windows, its number in data.l[0]): once
  // every event before it is handled and painted and nothing is left to
  // do, the answer is written as that window's _QOR_SETTLE property: the
  // number, and the milliseconds until the next timer is due (-1: none).
  Atom m_settle;
  Window m_settleWindow = 0;
  long m_settleAsked = 0;
  bool m_settlePending = false;
  XIM m_im = nullptr;
  bool m_directCopy = false;      // the back buffers' pixels fit the screen as they are
  std::map<HWND, std::unique_ptr<Mirror>> m_mirrors;
  std::map<Window, HWND> m_byX;
  // A window-system change made by the display itself (a resize by the
  // window manager): its TopLevelChanged only records, tells X nothing.
  HWND m_applying = NULL;
  Window m_grab = 0;              // the pop-up that holds the pointer grab
  HWND m_raised = NULL;           // the window last raised on X
  HWND m_active = NULL;           // the window last given the X input focus
  // The last button press, for double clicks.
  struct {
    HWND target = NULL;
    int button = 0;
    Time time = 0;
    POINT at{0, 0};
  } m_lastPress;
  bool m_keysDown[256] = {};
  std::map<unsigned, Cursor> m_cursors;   // pointer shapes made so far
};

}  // namespace qorx
