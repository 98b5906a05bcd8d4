// The X display: each shown top-level window is an X window the size of its
// inside (the window less the frame and caption, which the window manager
// draws), painted by the renderer into a back buffer and copied to the
// server; the window manager's moves, resizes and close requests come back
// as the window's own messages.
#include "qorxdisplay_impl.h"

#include <qwinbase.h>
#include <qwinrender.h>

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace qorx {
namespace {

CQorXDisplay* g_current = nullptr;
bool g_connectionLost = false;

// What belonged to a connection that was lost: any call on it would write
// to the dead connection (and Xlib would spin), so it is kept as it is.
struct Lost {
  std::vector<Display*> displays;
  std::vector<cairo_surface_t*> surfaces;
};
const int kHostByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;

Lost& LostParts() {
  static Lost* lost = new Lost;
  return *lost;
}

// Requests on windows that went away meanwhile (a window destroyed by the
// person while its repaint was queued) fail harmlessly: ignored.
int IgnoreError(Display*, XErrorEvent*) { return 0; }
// A lost connection: Xlib calls this, then the exit handler below, which
// returns instead of ending the process, so the loop can end cleanly.
int ConnectionLost(Display*) {
  g_connectionLost = true;
  return 0;
}
void StayAlive(Display*, void*) { g_connectionLost = true; }

// What of a top-level window the window manager draws: frame and caption
// (not the client edge or scroll bars, which are the window's own).
RECT FrameInsets(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, FALSE, exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  return RECT{-r.left, -r.top, r.right, r.bottom};
}

// The largest side of an X window (and its back buffer): more than any
// screen shows.
const int kMaxSide = 8192;

// The inside of a top-level window in screen coordinates: at least one
// pixel, at most kMaxSide on each side.
RECT InsideOf(HWND hwnd) {
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  RECT ins = FrameInsets(hwnd);
  // X places windows with 16-bit coordinates.
  LONG left = std::clamp<LONG>(r.left + ins.left, -16384, 16384), top = std::clamp<LONG>(r.top + ins.top, -16384, 16384);
  LONG width = std::clamp<LONG>(r.right - ins.right - (r.left + ins.left), 1, kMaxSide);
  LONG height = std::clamp<LONG>(r.bottom - ins.bottom - (r.top + ins.top), 1, kMaxSide);
  return RECT{left, top, left + width, top + height};
}

// Menus, drop-downs and tool tips: pop-ups without a caption, which no
// window manager frames or places.
bool IsBarePopup(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
}

std::string CaptionOf(HWND hwnd) {
  int length = GetWindowTextLengthA(hwnd);
  std::string text(static_cast<size_t>(std::max(0, length)) + 1, '\0');
  int got = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

// The caption as ISO 8859-1 for WM_NAME (STRING): a character beyond it,
// or an invalid byte, becomes '?'.
std::string Latin1Of(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t code = 0;
    size_t length = QorUtf8Decode(utf8.data() + i, utf8.size() - i, &code);
    out += code <= 0xFF ? static_cast<char>(code) : '?';
    i += length ? length : 1;
  }
  return out;
}

// _MOTIF_WM_HINTS: which fields count, the window manager's functions and
// the frame's decorations.
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncResize = 2, kMwmFuncMove = 4, kMwmFuncMinimize = 8, kMwmFuncMaximize = 16, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorResizeh = 4, kMwmDecorTitle = 8, kMwmDecorMenu = 16,
               kMwmDecorMinimize = 32, kMwmDecorMaximize = 64;

}  // namespace

void MotifHintsOf(DWORD style, long hints[2]) {
  long functions = kMwmFuncMove, decorations = kMwmDecorBorder;
  if ((style & WS_CAPTION) == WS_CAPTION) decorations |= kMwmDecorTitle;
  if (style & WS_THICKFRAME) {
    functions |= kMwmFuncResize;
    decorations |= kMwmDecorResizeh;
  }
  // The minimise and maximise boxes stand on the caption beside the system menu.
  if (style & WS_SYSMENU) {
    functions |= kMwmFuncClose;
    decorations |= kMwmDecorMenu;
    if (style & WS_MINIMIZEBOX) {
      functions |= kMwmFuncMinimize;
      decorations |= kMwmDecorMinimize;
    }
    if (style & WS_MAXIMIZEBOX) {
      functions |= kMwmFuncMaximize;
      decorations |= kMwmDecorMaximize;
    }
  }
  hints[0] = functions;
  hints[1] = decorations;
}

CQorXDisplay* CQorXDisplay::Current() { return g_current; }

CQorXDisplay::CQorXDisplay(Display* dpy)
    : m_dpy(dpy), m_screen(DefaultScreen(dpy)), m_root(RootWindow(dpy, DefaultScreen(dpy))) {
  g_current = this;
  g_connectionLost = false;
  XSetErrorHandler(IgnoreError);
  XSetIOErrorHandler(ConnectionLost);
  XSetIOErrorExitHandler(m_dpy, StayAlive, nullptr);
  m_wmProtocols = XInternAtom(m_dpy, "WM_PROTOCOLS", False);
  m_wmDelete = XInternAtom(m_dpy, "WM_DELETE_WINDOW", False);
  m_netWmName = XInternAtom(m_dpy, "_NET_WM_NAME", False);
  m_motifHints = XInternAtom(m_dpy, "_MOTIF_WM_HINTS", False);
  m_netWmType = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE", False);
  m_netWmTypeNormal = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE_NORMAL", False);
  m_netWmTypeDialog = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  m_utf8String = XInternAtom(m_dpy, "UTF8_STRING", False);
  m_settle = XInternAtom(m_dpy, "_QOR_SETTLE", False);
  m_netWorkArea = XInternAtom(m_dpy, "_NET_WORKAREA", False);
  m_netCurrentDesktop = XInternAtom(m_dpy, "_NET_CURRENT_DESKTOP", False);
  // A panel that appears or goes, or another desktop, changes the work area:
  // the root window's property changes say so (PropertyNotify).
  XWindowAttributes rootAttributes{};
  XGetWindowAttributes(m_dpy, m_root, &rootAttributes);
  XSelectInput(m_dpy, m_root, rootAttributes.your_event_mask | PropertyChangeMask);
  // A true-colour screen of 24 bits with 8-bit channels takes the renderer's
  // pixels (32 bits each, x8r8g8b8) as they are; any other through cairo.
  Visual* visual = DefaultVisual(m_dpy, m_screen);
  int depth = DefaultDepth(m_dpy, m_screen);
  m_directCopy = (depth == 24 || depth == 32) && visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
                 visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
  // A held key repeats as presses alone, without a release between them.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(m_dpy, True, &detectable);
  // An input method composes dead keys and sequences; without one the keys'
  // own symbols give the text.
  XSetLocaleModifiers("");
  m_im = XOpenIM(m_dpy, nullptr, nullptr, nullptr);
}

CQorXDisplay::~CQorXDisplay() {
  if (QorGetDisplay() == this) QorSetDisplay(nullptr);
  std::vector<HWND> shown;
  for (auto& [hwnd, m] : m_mirrors) shown.push_back(hwnd);
  for (HWND hwnd : shown)
    if (Mirror* m = Find(hwnd)) Destroy(*m);
  if (!g_connectionLost) {
    for (auto& [shape, cursor] : m_cursors) XFreeCursor(m_dpy, cursor);
    if (m_im) XCloseIM(m_im);
    XCloseDisplay(m_dpy);
  } else {
    LostParts().displays.push_back(m_dpy);
  }
  g_current = nullptr;
}

Mirror* CQorXDisplay::Find(HWND hwnd) {
  auto it = m_mirrors.find(hwnd);
  return it == m_mirrors.end() ? nullptr : it->second.get();
}

Mirror* CQorXDisplay::FindX(Window xwin) {
  auto it = m_byX.find(xwin);
  return it == m_byX.end() ? nullptr : Find(it->second);
}

Window CQorXDisplay::XWindowOf(HWND hwnd) const {
  auto it = m_mirrors.find(hwnd);
  return it == m_mirrors.end() ? 0 : it->second->xwin;
}

// ------------------------------------------------------------ the windows

void CQorXDisplay::TopLevelChanged(HWND hwnd) {
  if (g_connectionLost || !IsWindow(hwnd)) return;
  Mirror* m = Find(hwnd);
  if (!m) {
    if (!IsWindowVisible(hwnd)) return;   // not shown yet: nothing to mirror
    Create(hwnd);
    m = Find(hwnd);
    if (!m) return;
  }
  Update(*m);
}

void CQorXDisplay::TopLevelDestroyed(HWND hwnd) {
  if (Mirror* m = Find(hwnd)) Destroy(*m);
}

// The server's bell at its own volume.
void CQorXDisplay::Bell() {
  XBell(m_dpy, 0);
  XFlush(m_dpy);
}

void CQorXDisplay::Create(HWND hwnd) {
  auto mirror = std::make_unique<Mirror>();
  Mirror& m = *mirror;
  m.hwnd = hwnd;
  m.overrideRedirect = IsBarePopup(hwnd);
  RECT inside = InsideOf(hwnd);
  m.x = inside.left;
  m.y = inside.top;
  m.width = inside.right - inside.left;
  m.height = inside.bottom - inside.top;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = m.overrideRedirect ? True : False;
  attrs.background_pixmap = None;   // no flash of a background before the first copy
  attrs.bit_gravity = NorthWestGravity;
  attrs.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     KeyPressMask | KeyReleaseMask | FocusChangeMask;
  m.xwin = XCreateWindow(m_dpy, m_root, m.x, m.y, static_cast<unsigned>(m.width), static_cast<unsigned>(m.height), 0,
                         CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWBackPixmap | CWBitGravity | CWEventMask, &attrs);
  if (!m.xwin) return;
  if (!m.overrideRedirect) {
    XSetWMProtocols(m_dpy, m.xwin, &m_wmDelete, 1);
    XClassHint* classHint = XAllocClassHint();
    if (classHint) {
      char name[] = "qor";
      char cls[] = "Qor";
      classHint->res_name = name;
      classHint->res_class = cls;
      XSetClassHint(m_dpy, m.xwin, classHint);
      XFree(classHint);
    }
    XWMHints* hints = XAllocWMHints();
    if (hints) {
      hints->flags = InputHint | StateHint;
      hints->input = True;
      hints->initial_state = NormalState;
      XSetWMHints(m_dpy, m.xwin, hints);
      XFree(hints);
    }
  }
  if (m_im) {
    m.ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, m.xwin,
                     XNFocusWindow, m.xwin, nullptr);
    if (m.ic) {
      long mask = 0;
      if (!XGetICValues(m.ic, XNFilterEvents, &mask, nullptr) && mask) {
        XWindowAttributes wa{};
        XGetWindowAttributes(m_dpy, m.xwin, &wa);
        XSelectInput(m_dpy, m.xwin, wa.your_event_mask | mask);
      }
    }
  }
  if (!m_directCopy)
    m.target = cairo_xlib_surface_create(m_dpy, m.xwin, DefaultVisual(m_dpy, m_screen), m.width, m.height);
  m_byX[m.xwin] = hwnd;
  m_mirrors[hwnd] = std::move(mirror);
  SetCaption(*m_mirrors[hwnd], CaptionOf(hwnd));
}

void CQorXDisplay::Destroy(Mirror& m) {
  HWND hwnd = m.hwnd;
  if (!g_connectionLost) {
    if (m_grab == m.xwin) {
      XUngrabPointer(m_dpy, CurrentTime);
      m_grab = 0;
    }
    if (m.ic) XDestroyIC(m.ic);
    XDestroyWindow(m_dpy, m.xwin);
    XFlush(m_dpy);
  }
  if (m.back) cairo_surface_destroy(m.back);
  if (m.target) {
    if (g_connectionLost) LostParts().surfaces.push_back(m.target);
    else cairo_surface_destroy(m.target);
  }
  m_byX.erase(m.xwin);
  m_mirrors.erase(hwnd);   // `m` is gone from here on
  if (m_lastPress.target == hwnd) m_lastPress = {};
  if (m_raised == hwnd) m_raised = NULL;
  if (m_active == hwnd) m_active = NULL;
}

void CQorXDisplay::SetCaption(Mirror& m, const std::string& caption) {
  m.caption = caption;
  if (m.overrideRedirect) return;
  std::string latin1 = Latin1Of(caption);
  XChangeProperty(m_dpy, m.xwin, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
  XChangeProperty(m_dpy, m.xwin, m_netWmName, m_utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
}

void CQorXDisplay::Update(Mirror& m) {
  HWND hwnd = m.hwnd;
  bool visible = IsWindowVisible(hwnd) != FALSE;
  RECT inside = InsideOf(hwnd);
  int x = inside.left, y = inside.top;
  int width = inside.right - inside.left, height = inside.bottom - inside.top;
  bool applying = m_applying == hwnd;   // the window manager's own change: X has it already
  if (width != m.width || height != m.height) {
    m.width = width;
    m.height = height;
    RenewBuffer(m);
    if (!applying) XResizeWindow(m_dpy, m.xwin, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
  if (x != m.x || y != m.y) {
    m.x = x;
    m.y = y;
    if (!applying) XMoveWindow(m_dpy, m.xwin, x, y);
  }
  if (!m.overrideRedirect) {
    // Where the window manager should put it, and whether the person may resize it.
    XSizeHints* size = XAllocSizeHints();
    if (size) {
      // Static gravity: the window manager puts its frame around the inside
      // at this place, as the window's own rectangle has it.
      size->flags = USPosition | PPosition | PSize | PWinGravity;
      size->win_gravity = StaticGravity;
      size->x = m.x;
      size->y = m.y;
      size->width = m.width;
      size->height = m.height;
      // A disabled window (the owner of an open pop-up) is not resized by a
      // person either.
      if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) || !IsWindowEnabled(hwnd)) {
        size->flags |= PMinSize | PMaxSize;
        size->min_width = size->max_width = m.width;
        size->min_height = size->max_height = m.height;
      } else {
        // The sizes the window allows a person to drag it to (its whole
        // rectangle, as WM_GETMINMAXINFO gives them; 0: no limit). As on
        // Windows the largest is the screen's with the sizing frame unless
        // the window says otherwise.
        MINMAXINFO limits{};
        limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
        SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        if (Find(hwnd) != &m) {   // the window went away meanwhile
          XFree(size);
          return;
        }
        RECT ins = FrameInsets(hwnd);
        int frameX = ins.left + ins.right, frameY = ins.top + ins.bottom;
        if (limits.ptMinTrackSize.x > 0 || limits.ptMinTrackSize.y > 0) {
          size->flags |= PMinSize;
          size->min_width = std::max(1, static_cast<int>(limits.ptMinTrackSize.x) - frameX);
          size->min_height = std::max(1, static_cast<int>(limits.ptMinTrackSize.y) - frameY);
        }
        if (limits.ptMaxTrackSize.x > 0 && limits.ptMaxTrackSize.y > 0) {
          size->flags |= PMaxSize;
          size->max_width = std::max(1, static_cast<int>(limits.ptMaxTrackSize.x) - frameX);
          size->max_height = std::max(1, static_cast<int>(limits.ptMaxTrackSize.y) - frameY);
        }
      }
      XSetWMNormalHints(m_dpy, m.xwin, size);
      XFree(size);
    }
    // What the window manager offers on the frame: the buttons and actions
    // the window's styles have on Windows (a message box or a dialog has no
    // minimise or maximise button); a disabled window is neither moved nor
    // resized, minimised or maximised (its buttons stay).
    long motif[2] = {0, 0};
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    MotifHintsOf(style, motif);
    if (!IsWindowEnabled(hwnd)) motif[0] &= ~(kMwmFuncMove | kMwmFuncResize | kMwmFuncMinimize | kMwmFuncMaximize);
    if (motif[0] != m.motif[0] || motif[1] != m.motif[1]) {
      m.motif[0] = motif[0];
      m.motif[1] = motif[1];
      long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, motif[0], motif[1], 0, 0};
      XChangeProperty(m_dpy, m.xwin, m_motifHints, m_motifHints, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(hints), 5);
      // A window without a minimise box is a dialog to the window manager
      // (which then offers no minimise either); one with it a normal window.
      Atom type = (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX) ? m_netWmTypeNormal : m_netWmTypeDialog;
      XChangeProperty(m_dpy, m.xwin, m_netWmType, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&type), 1);
    }
    // The owner, once it is on the display itself.
    HWND owner = GetWindow(hwnd, GW_OWNER);
    Window ownerX = XWindowOf(owner);
    if (owner != m.owner && (ownerX || !owner)) {
      m.owner = owner;
      if (ownerX) XSetTransientForHint(m_dpy, m.xwin, ownerX);
      else XDeleteProperty(m_dpy, m.xwin, XA_WM_TRANSIENT_FOR);
    }
    std::string caption = CaptionOf(hwnd);
    if (caption != m.caption) SetCaption(m, caption);
  }
  if (visible && !m.mapped) {
    m.mapped = true;
    m.fullPaint = true;
    XMapRaised(m_dpy, m.xwin);
    m_raised = hwnd;
  } else if (visible && !applying && m_raised != hwnd && TopShown() == hwnd) {
    // Brought to the top of the z-order (BringWindowToTop, SetWindowPos).
    XRaiseWindow(m_dpy, m.xwin);
    m_raised = hwnd;
  } else if (!visible && m.mapped) {
    m.mapped = false;
    m.viewable = false;
    if (m.overrideRedirect) XUnmapWindow(m_dpy, m.xwin);
    else XWithdrawWindow(m_dpy, m.xwin, m_screen);
  }
}

void CQorXDisplay::RenewBuffer(Mirror& m) {
  if (m.back) cairo_surface_destroy(m.back);
  m.back = nullptr;
  m.fullPaint = true;
  if (m.target) cairo_xlib_surface_set_size(m.target, std::max(1, m.width), std::max(1, m.height));
}

// ------------------------------------------------------------- painting

void CQorXDisplay::Paint(HWND hwnd) {
  Mirror* m = Find(hwnd);
  if (!m || !m->mapped || g_connectionLost) return;
  RECT ins = FrameInsets(hwnd);
  int width = m->width, height = m->height;
  if (!m->back) {
    const int w = std::max(1, width), h = std::max(1, height);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
    const size_t bytes = stride > 0 ? static_cast<size_t>(stride) * static_cast<size_t>(h) : 0;
    if (bytes > m->pixelBytes) {
      m->pixels.reset();
      m->pixelBytes = 0;
      m->pixels.reset(new (std::nothrow) unsigned char[bytes]);
      if (m->pixels) m->pixelBytes = bytes;
    }
    if (m->pixels) m->back = cairo_image_surface_create_for_data(m->pixels.get(), CAIRO_FORMAT_RGB24, w, h, stride);
    if (!m->back || cairo_surface_status(m->back) != CAIRO_STATUS_SUCCESS) {   // no memory for it: nothing shown
      if (m->back) cairo_surface_destroy(m->back);
      m->back = nullptr;
      return;
    }
  }
  cairo_surface_t* back = cairo_surface_reference(m->back);
  bool whole = m->fullPaint;
  m->fullPaint = false;
  cairo_t* cr = cairo_create(back);
  cairo_translate(cr, -ins.left, -ins.top);
  RECT painted{0, 0, 0, 0};
  if (whole) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    RECT area{ins.left, ins.top, ins.left + width, ins.top + height};
    QorPaintWindow(hwnd, cr, &area);
    painted = area;
  } else {
    // Window painting may run any code: the mirror is looked up again after.
    QorPaintUpdates(hwnd, cr, &painted);
  }
  cairo_destroy(cr);
  cairo_surface_flush(back);
  cairo_surface_destroy(back);
  m = Find(hwnd);
  if (!m || m->back != back || painted.right <= painted.left || painted.bottom <= painted.top) return;
  CopyToWindow(*m, painted.left - ins.left, painted.top - ins.top, painted.right - painted.left,
               painted.bottom - painted.top);
}

void CQorXDisplay::CopyToWindow(Mirror& m, int x, int y, int w, int h) {
  // Before the window is mapped the server drops what is drawn; the Expose
  // that follows the mapping copies again.
  if (!m.back || (!m_directCopy && !m.target) || g_connectionLost) return;
  int left = std::max(0, x), top = std::max(0, y);
  int right = std::min(m.width, x + w), bottom = std::min(m.height, y + h);
  if (right <= left || bottom <= top) return;
  if (m_directCopy) {
    // The back buffer's pixels are the visual's: put them as they are.
    int width = cairo_image_surface_get_width(m.back), height = cairo_image_surface_get_height(m.back);
    XImage* image = XCreateImage(m_dpy, DefaultVisual(m_dpy, m_screen), static_cast<unsigned>(DefaultDepth(m_dpy, m_screen)),
                                 ZPixmap, 0, reinterpret_cast<char*>(cairo_image_surface_get_data(m.back)),
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                                 cairo_image_surface_get_stride(m.back));
    if (!image) return;
    image->byte_order = kHostByteOrder;
    XInitImage(image);
    XPutImage(m_dpy, m.xwin, DefaultGC(m_dpy, m_screen), image, left, top, left, top,
              static_cast<unsigned>(std::min(right, width) - left), static_cast<unsigned>(std::min(bottom, height) - top));
    image->data = nullptr;   // the back buffer's, not the image's
    XDestroyImage(image);
    return;
  }
  cairo_t* cr = cairo_create(m.target);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, m.back, 0, 0);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(m.target);
}

// A window the program has shown is first painted once X has mapped it: a
// window manager may give it another size before it maps it (a frame as tall
// as the screen under a title bar), and a paint before that would be done
// again at the size it gives (the whole window and its sketches drawn twice).
// Menus and tool tips are mapped by the server at once.
bool CQorXDisplay::AwaitsMapping(const Mirror& m) const { return !m.overrideRedirect && !m.viewable && !m.back; }

void CQorXDisplay::PaintAll() {
  std::vector<HWND> shown, gone;
  for (auto& [hwnd, m] : m_mirrors) {
    // A window made the child of another (SetParent) is painted by its parent.
    if (!IsWindow(hwnd) || GetAncestor(hwnd, GA_PARENT) != GetDesktopWindow()) gone.push_back(hwnd);
    else if (m->mapped && !AwaitsMapping(*m)) shown.push_back(hwnd);
  }
  for (HWND hwnd : gone)
    if (Mirror* m = Find(hwnd)) Destroy(*m);
  for (HWND hwnd : shown) Paint(hwnd);
}

HWND CQorXDisplay::TopShown() {
  for (HWND top = GetTopWindow(NULL); top; top = GetWindow(top, GW_HWNDNEXT))
    if (IsWindowVisible(top)) return top;
  return NULL;
}

// The window system's active window has the keyboard on the display too
// (after a modal dialog ends its owner is active again).
void CQorXDisplay::FollowActive() {
  HWND active = GetActiveWindow();
  if (active == m_active) return;
  Mirror* m = Find(active);
  if (!m || !m->viewable || m->overrideRedirect) return;
  m_active = active;
  XSetInputFocus(m_dpy, m->xwin, RevertToParent, CurrentTime);
}

// -------------------------------------------------------------- the wait

// A pop-up that has the capture (an open menu or drop-down) takes every
// press, also one outside the program's windows, so that a click elsewhere
// closes it; the grab ends with the capture.
void CQorXDisplay::UpdateGrab() {
  HWND capture = GetCapture();
  Window want = 0;
  if (capture) {
    HWND top = GetAncestor(capture, GA_ROOT);
    Mirror* m = Find(top);
    if (m && m->overrideRedirect && m->viewable) want = m->xwin;
  }
  if (want == m_grab) return;
  if (m_grab) XUngrabPointer(m_dpy, CurrentTime);
  m_grab = 0;
  if (want && XGrabPointer(m_dpy, want, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                           GrabModeAsync, None, None, CurrentTime) == GrabSuccess)
    m_grab = want;
}

bool CQorXDisplay::WaitForInput(int timeoutMs) {
  if (g_connectionLost) return false;
  PaintAll();
  UpdateGrab();
  FollowActive();
  // A test asked whether the input it sent is handled: answered once
  // nothing is queued, due or left to paint (the pixels went out before).
  bool awaited = false;   // a shown window not yet mapped: its first paint is due
  for (const auto& [hwnd, m] : m_mirrors) awaited = awaited || (m->mapped && AwaitsMapping(*m));
  if (m_settlePending && timeoutMs != 0 && !g_connectionLost && !awaited && !XPending(m_dpy)) {
    m_settlePending = false;
    if (FindX(m_settleWindow)) {
      long answer[2] = {m_settleAsked, timeoutMs};
      XChangeProperty(m_dpy, m_settleWindow, m_settle, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(answer), 2);
    }
  }
  XFlush(m_dpy);
  if (g_connectionLost) return false;
  if (!XPending(m_dpy)) {
    pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
    int got;
    do {
      got = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (got < 0 && errno == EINTR);
    if (got > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) g_connectionLost = true;
  }
  while (!g_connectionLost && XPending(m_dpy)) {
    XEvent ev;
    XNextEvent(m_dpy, &ev);
    if (XFilterEvent(&ev, None)) continue;   // taken by the input method (a dead key)
    if (HandleEvent(ev)) break;
  }
  return !g_connectionLost;
}

bool CQorXDisplay::HandleEvent(XEvent& ev) {
  switch (ev.type) {
    case Expose: {
      Mirror* m = FindX(ev.xexpose.window);
      if (!m) return false;
      if (!m->back || m->fullPaint) Paint(m->hwnd);
      else CopyToWindow(*m, ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height);
      return false;
    }
    case MapNotify: {
      Mirror* m = FindX(ev.xmap.window);
      if (!m) return false;
      m->viewable = true;
      // The active window gets the keyboard once it can take it; the
      // pixels come with the Expose that follows.
      if (!m->overrideRedirect && GetActiveWindow() == m->hwnd) {
        m_active = m->hwnd;
        XSetInputFocus(m_dpy, m->xwin, RevertToParent, CurrentTime);
      }
      return false;
    }
    case UnmapNotify:
      if (Mirror* m = FindX(ev.xunmap.window)) {
        m->viewable = false;
        // The window manager iconified a window the program still shows.
        // One that Windows would not let a person minimise (no minimise
        // button, or disabled under its pop-up) is shown again: a manager
        // that draws the button on every dialog, and takes the pop-up's
        // owner along, would leave nothing on a screen without a task bar.
        // Owned windows of an enabled owner follow it as they do on Windows.
        if (!m->overrideRedirect && IsWindowVisible(m->hwnd)) {
          HWND owner = GetWindow(m->hwnd, GW_OWNER);
          const bool minimisable = (GetWindowLongA(m->hwnd, GWL_STYLE) & WS_MINIMIZEBOX) != 0;
          if (!IsWindowEnabled(m->hwnd) || (!minimisable && !(owner && IsWindowEnabled(owner))))
            XMapWindow(m_dpy, m->xwin);
        }
      }
      return false;
    case ConfigureNotify:
      Configured(ev.xconfigure);
      return false;
    case PropertyNotify:
      // What is opened or placed from now on goes by the new work area; the
      // windows already open stay where they are.
      if (ev.xproperty.window == m_root &&
          (ev.xproperty.atom == m_netWorkArea || ev.xproperty.atom == m_netCurrentDesktop))
        ReadWorkArea(m_dpy);
      return false;
    case MappingNotify:
      // Another keyboard layout: the key tables are read again.
      if (ev.xmapping.request != MappingPointer) XRefreshKeyboardMapping(&ev.xmapping);
      return false;
    case ClientMessage: {
      Mirror* m = FindX(ev.xclient.window);
      if (m && ev.xclient.message_type == m_settle && ev.xclient.format == 32) {
        m_settleWindow = ev.xclient.window;
        m_settleAsked = ev.xclient.data.l[0];
        m_settlePending = true;
        return false;
      }
      if (m && ev.xclient.message_type == m_wmProtocols && static_cast<Atom>(ev.xclient.data.l[0]) == m_wmDelete &&
          IsWindowEnabled(m->hwnd))
        PostMessageA(m->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return false;
    }
    case ButtonPress:
    case ButtonRelease:
      Button(ev.xbutton, ev.type == ButtonPress);
      return true;
    case MotionNotify: {
      // Only the last of a run of moves counts.
      while (XEventsQueued(m_dpy, QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(m_dpy, &next);
        if (next.type != MotionNotify || next.xmotion.window != ev.xmotion.window) break;
        XNextEvent(m_dpy, &ev);
      }
      Motion(ev.xmotion);
      return true;
    }
    case KeyPress:
    case KeyRelease:
      Key(ev.xkey, ev.type == KeyPress);
      return true;
    case FocusIn:
      if (Mirror* m = FindX(ev.xfocus.window)) {
        if (m->ic) XSetICFocus(m->ic);
        HWND hwnd = m->hwnd;
        // The window manager gave it the keyboard: it becomes the active window.
        if (ev.xfocus.mode == NotifyNormal && ev.xfocus.detail != NotifyInferior && GetActiveWindow() != hwnd &&
            IsWindowEnabled(hwnd)) {
          m_active = hwnd;
          ActivateTop(hwnd);
        }
      }
      return false;
    case FocusOut:
      if (Mirror* m = FindX(ev.xfocus.window))
        if (m->ic) XUnsetICFocus(m->ic);
      return false;
    default:
      return false;
  }
}

// The window manager moved or resized a window (or the server confirms our
// own request): the window takes the new place as its own SetWindowPos, so
// WM_SIZE lays out a resized dialog. A disabled window (the owner of an open
// pop-up) takes none, as on Windows, where its frame takes no input: it
// keeps its own place and size, which X is then told.
void CQorXDisplay::Configured(const XConfigureEvent& ev) {
  Mirror* m = FindX(ev.window);
  if (!m) return;
  HWND hwnd = m->hwnd;
  int x = ev.x, y = ev.y;
  if (!m->overrideRedirect) {
    // Inside a window manager's frame the event's place is the frame's:
    // ask where the window is on the screen.
    Window child = 0;
    XTranslateCoordinates(m_dpy, ev.window, m_root, 0, 0, &x, &y, &child);
  }
  int width = ev.width, height = ev.height;
  if (x == m->x && y == m->y && width == m->width && height == m->height) return;
  RECT ins = FrameInsets(hwnd);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (width == m->width && height == m->height) flags |= SWP_NOSIZE;
  if (x == m->x && y == m->y) flags |= SWP_NOMOVE;
  if (IsWindowEnabled(hwnd)) {
    m_applying = hwnd;
    SetWindowPos(hwnd, NULL, x - ins.left, y - ins.top, width + ins.left + ins.right, height + ins.top + ins.bottom,
                 flags);
    m_applying = NULL;
  }
  // A window that refused the size (WM_WINDOWPOSCHANGING, or disabled) keeps
  // its own: X is told so.
  if ((m = Find(hwnd))) {
    m->x = x;
    m->y = y;
    if (m->width != width || m->height != height) {
      m->width = width;
      m->height = height;
      RenewBuffer(*m);
    }
    Update(*m);
  }
}

BOOL CQorXDisplay::SaveWindowPng(HWND hwnd, const char* osPath) {
  Mirror* m = Find(hwnd);
  if (!m || !osPath || g_connectionLost) return FALSE;
  PaintAll();
  XSync(m_dpy, False);
  m = Find(hwnd);
  XWindowAttributes wa{};
  if (!m || !XGetWindowAttributes(m_dpy, m->xwin, &wa) || wa.map_state != IsViewable) return FALSE;
  XImage* image = XGetImage(m_dpy, m->xwin, 0, 0, static_cast<unsigned>(m->width), static_cast<unsigned>(m->height),
                            AllPlanes, ZPixmap);
  if (!image) return FALSE;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
  unsigned char* data = cairo_image_surface_get_data(out);
  int stride = cairo_image_surface_get_stride(out);
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
    if (!mask) return 0;
    int shift = __builtin_ctzl(mask);
    unsigned long max = mask >> shift;
    return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / max);
  };
  for (int y = 0; y < image->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < image->width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      row[x] = (channel(pixel, image->red_mask) << 16) | (channel(pixel, image->green_mask) << 8) |
               channel(pixel, image->blue_mask);
    }
  }
  cairo_surface_mark_dirty(out);
  XDestroyImage(image);
  bool ok = cairo_surface_write_to_png(out, osPath) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok ? TRUE : FALSE;
}

bool ReadWorkArea(Display* dpy) {
  Window root = DefaultRootWindow(dpy);
  auto cardinals = [&](const char* name, std::vector<long>& out) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    out.clear();
    if (XGetWindowProperty(dpy, root, XInternAtom(dpy, name, False), 0, 1024, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data) == Success &&
        type == XA_CARDINAL && format == 32 && data)
      out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
  };
  std::vector<long> desktop, areas;
  cardinals("_NET_CURRENT_DESKTOP", desktop);
  cardinals("_NET_WORKAREA", areas);
  return QorSetWorkAreaOfDesktops(desktop.data(), desktop.size(), areas.data(), areas.size()) != FALSE;
}

}  // namespace qorx

// ------------------------------------------------------------ the entries

std::unique_ptr<CQorDisplay> QorOpenXDisplay(std::string* why) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    if (why) *why = "no display: DISPLAY is not set";
    return nullptr;
  }
  if (qorx::CQorXDisplay::Current()) {
    if (why) *why = "the display is already open";
    return nullptr;
  }
  Display* dpy = XOpenDisplay(name);
  if (!dpy) {
    if (why) *why = std::string("cannot open display ") + name;
    return nullptr;
  }
  // Windows place and size themselves on the screen the person has, within
  // the part of it that the panels leave; that part is read once the
  // display watches it, so that no change in between is missed.
  QorSetScreenSize(DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
  auto display = std::make_unique<qorx::CQorXDisplay>(dpy);
  qorx::ReadWorkArea(dpy);
  return display;
}

BOOL QorXWindowToPng(CQorDisplay* display, HWND window, const char* osPath) {
  auto* x = dynamic_cast<qorx::CQorXDisplay*>(display);
  return x ? x->SaveWindowPng(window, osPath) : FALSE;
}

unsigned long QorXWindowId(CQorDisplay* display, HWND window) {
  auto* x = dynamic_cast<qorx::CQorXDisplay*>(display);
  return x ? x->XWindowOf(window) : 0;
}
