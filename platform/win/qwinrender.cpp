// The renderer: window trees painted by their own WM_NCPAINT, WM_ERASEBKGND
// and WM_PAINT into a cairo context, and the default non-client and
// background painting of DefWindowProc and DefDlgProc.
#include "qwinrender.h"

#include "qwingdiint.h"
#include "qwinwnd_internal.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace qorwnd;

namespace {

// A window being painted: where its top-left lies in the context and what
// of the context it may touch.
struct PaintTarget {
  cairo_t* cr = nullptr;
  POINT origin{0, 0};
  RECT clip{};   // context coordinates
  QorPixelTarget pixels;   // cr's pixels as the paint found them
};

std::map<HWND, PaintTarget>& Targets() {
  static std::map<HWND, PaintTarget> targets;
  return targets;
}

QorPaintCounters& Counters() {
  static QorPaintCounters counters;
  return counters;
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
  return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Paints one window and then its visible children, top of the z-order
// first; `origin` is the window's top-left and `clip` what it may touch, in
// context coordinates.
void PaintTree(HWND hwnd, cairo_t* cr, const QorPixelTarget& pixels, POINT origin, RECT clip) {
  Window* w = FindQuiet(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  RECT bounds{origin.x, origin.y, origin.x + Width(w->rect), origin.y + Height(w->rect)};
  clip = Intersect(clip, bounds);
  if (w->hasRegion) {   // the window and its children show only inside its region
    RECT region = w->region;
    OffsetRect(&region, origin.x, origin.y);
    clip = Intersect(clip, region);
  }
  if (Empty(clip)) return;
  Targets()[hwnd] = PaintTarget{cr, origin, clip, pixels};
  Counters().windows++;
  Send(hwnd, WM_NCPAINT, 1, 0);
  if (HDC dc = GetDC(hwnd)) {
    Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hwnd, dc);
  }
  if ((w = FindQuiet(hwnd))) {
    // The whole client area is to be painted, whatever was pending.
    w->updatePending = true;
    w->updateRect = ClientRectOf(*w);
    Send(hwnd, WM_PAINT, 0, 0);
  }
  Targets().erase(hwnd);
  w = FindQuiet(hwnd);
  if (!w) return;
  w->updatePending = w->erasePending = false;
  RECT ins = ClientInsets(w->style, w->exStyle);
  POINT client{origin.x + ins.left, origin.y + ins.top};
  RECT clientRect = ClientRectOf(*w);
  OffsetRect(&clientRect, client.x, client.y);
  RECT childClip = Intersect(clip, clientRect);
  if (Empty(childClip)) return;
  // Siblings paint from the top of the z-order down, as the window manager
  // hands out WM_PAINT: a lower sibling that overlaps a higher one paints
  // over it (pages below a dialog's tab control and frame show on them).
  std::vector<HWND> children = w->children;
  for (HWND hwndChild : children) {
    Window* child = FindQuiet(hwndChild);
    if (!child) continue;
    PaintTree(hwndChild, cr, pixels, POINT{client.x + child->rect.left, client.y + child->rect.top}, childClip);
  }
}

// The bounds, in the root's window coordinates, of what is pending in the
// tree below `hwnd` (whose top-left is at `origin`).
void CollectUpdates(HWND hwnd, POINT origin, RECT* bounds) {
  Window* w = FindQuiet(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  RECT ins = ClientInsets(w->style, w->exStyle);
  POINT client{origin.x + ins.left, origin.y + ins.top};
  if (w->updatePending) {
    RECT r = w->updateRect;
    OffsetRect(&r, client.x, client.y);
    if (Empty(*bounds)) *bounds = r;
    else UnionRect(bounds, bounds, &r);
  }
  for (HWND child : w->children)
    if (Window* c = FindQuiet(child)) CollectUpdates(child, POINT{client.x + c->rect.left, client.y + c->rect.top}, bounds);
}

}  // namespace

void QorRenderAttach(DCObject& d, HWND window, bool whole) {
  auto it = Targets().find(window);
  if (it == Targets().end()) return;
  Window* w = FindQuiet(window);
  if (!w) return;
  const PaintTarget& target = it->second;
  RECT area{0, 0, Width(w->rect), Height(w->rect)};
  POINT origin = target.origin;
  if (!whole) {
    RECT ins = ClientInsets(w->style, w->exStyle);
    origin.x += ins.left;
    origin.y += ins.top;
    area = ClientRectOf(*w);
  }
  RECT clip = target.clip;
  OffsetRect(&clip, -origin.x, -origin.y);
  d.cr = target.cr;
  d.pixels = target.pixels;
  d.origin = origin;
  d.clip = Intersect(area, clip);
}

BOOL QorPaintWindow(HWND window, cairo_t* cr, const RECT* clip) {
  Window* w = Find(window);
  if (!w || !cr) return FALSE;
  RECT all{0, 0, Width(w->rect), Height(w->rect)};
  RECT area = clip ? Intersect(all, *clip) : all;
  Counters().trees++;
  if (Empty(area)) return TRUE;
  cairo_save(cr);
  // Where solid rectangles go straight into the pixels: taken once for all
  // the windows of the tree, cr being in this state between drawing calls.
  QorPixelTarget pixels;
  qorraster::PixelTargetOf(cr, &pixels);
  PaintTree(window, cr, pixels, POINT{0, 0}, area);
  cairo_restore(cr);
  return TRUE;
}

BOOL QorPaintUpdates(HWND window, cairo_t* cr, RECT* painted) {
  if (!Find(window) || !cr) return FALSE;
  RECT bounds{0, 0, 0, 0};
  CollectUpdates(window, POINT{0, 0}, &bounds);
  if (painted) *painted = bounds;
  if (Empty(bounds)) return TRUE;
  return QorPaintWindow(window, cr, &bounds);
}

BOOL QorPaintWindowToPng(HWND window, const char* osPath) {
  Window* w = Find(window);
  if (!w || !osPath || !*osPath) return FALSE;
  int width = std::max(1, Width(w->rect)), height = std::max(1, Height(w->rect));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  bool ok = QorPaintWindow(window, cr, nullptr) && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  ok = ok && cairo_surface_write_to_png(surface, osPath) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? TRUE : FALSE;
}

BOOL QorDCDrawCairo(HDC dc, const std::function<void(cairo_t*)>& draw) {
  auto d = QorGdiGetAs<DCObject>(dc);
  if (!d || !d->cr || !draw) return FALSE;
  cairo_t* cr = d->cr;
  cairo_save(cr);
  cairo_translate(cr, d->origin.x, d->origin.y);
  cairo_rectangle(cr, d->clip.left, d->clip.top, Width(d->clip), Height(d->clip));
  cairo_clip(cr);
  cairo_new_path(cr);
  {
    struct Custom {   // ends with the drawing, however it leaves
      Custom() { qorraster::CustomDrawing(true); }
      ~Custom() { qorraster::CustomDrawing(false); }
    } custom;
    draw(cr);
  }
  cairo_restore(cr);
  return TRUE;
}

QorPaintCounters QorGetPaintCounters() { return Counters(); }

// ------------------------------------------------------------ default painting

namespace qorwnd {

bool BeingRendered(HWND hwnd) { return Targets().count(hwnd) != 0; }

// The frame, caption, client edge and scroll bars of a window, as its
// styles ask for them.
void PaintNonClient(HWND hwnd) {
  if (!BeingRendered(hwnd)) return;
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  const DWORD style = w->style, exStyle = w->exStyle;
  // Most controls have nothing outside their client area: no DC for them.
  if (!(style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER | WS_VSCROLL | WS_HSCROLL)) &&
      !(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)))
    return;
  const std::string caption = w->text;
  RECT r{0, 0, Width(w->rect), Height(w->rect)};
  RECT ins = ClientInsets(style, exStyle);
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST);
    int frame = (style & WS_THICKFRAME) ? 4 : 3;
    r = RECT{frame, frame, r.right - frame, r.bottom - frame};
  } else if (style & WS_BORDER) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    RECT bar{r.left, r.top, r.right, r.top + 18};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT text{bar.left + 4, bar.top, bar.right - 20, bar.bottom};
    DrawTextA(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    DeleteObject(font);
    if (style & WS_SYSMENU) {
      RECT close{bar.right - 18, bar.top + 2, bar.right - 2, bar.bottom - 2};
      DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    }
    r.top = bar.bottom;
  }
  if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // Scroll bars: the strips beside the client area, their arrows and thumb.
  auto bar = [&](int which, RECT strip) {
    FillRect(dc, &strip, GetSysColorBrush(COLOR_SCROLLBAR));
    bool vertical = which == SB_VERT;
    int side = vertical ? Width(strip) : Height(strip);
    int length = vertical ? Height(strip) : Width(strip);
    if (side <= 0 || length < 2 * side) return;
    RECT first = vertical ? RECT{strip.left, strip.top, strip.right, strip.top + side}
                          : RECT{strip.left, strip.top, strip.left + side, strip.bottom};
    RECT last = vertical ? RECT{strip.left, strip.bottom - side, strip.right, strip.bottom}
                         : RECT{strip.right - side, strip.top, strip.right, strip.bottom};
    DrawFrameControl(dc, &first, DFC_SCROLL, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    DrawFrameControl(dc, &last, DFC_SCROLL, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    int at = 0, thumb = 0;
    if (!ScrollThumb(hwnd, which, length, side, &at, &thumb)) return;
    RECT knob = vertical ? RECT{strip.left, strip.top + at, strip.right, strip.top + at + thumb}
                         : RECT{strip.left + at, strip.top, strip.left + at + thumb, strip.bottom};
    DrawFrameControl(dc, &knob, DFC_BUTTON, DFCS_BUTTONPUSH);
  };
  RECT client{ins.left, ins.top, Width(w->rect) - ins.right, Height(w->rect) - ins.bottom};
  const int size = kScrollBarSize;
  if (style & WS_VSCROLL) bar(SB_VERT, RECT{client.right, client.top, client.right + size, client.bottom});
  if (style & WS_HSCROLL) bar(SB_HORZ, RECT{client.left, client.bottom, client.right, client.bottom + size});
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    RECT corner{client.right, client.bottom, client.right + size, client.bottom + size};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(hwnd, dc);
}

// The background of the client area in `brush` (a handle or a system-colour
// value); nothing without one.
void EraseBackground(HWND hwnd, HDC dc, HBRUSH brush) {
  if (!dc || !brush || !BeingRendered(hwnd)) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
}

}  // namespace qorwnd
