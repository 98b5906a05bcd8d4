// The renderer: a window tree painted into a cairo surface by the windows
// themselves. Each window gets WM_NCPAINT (its frame, caption and scroll
// bars), WM_ERASEBKGND and WM_PAINT with device contexts whose drawing is
// rasterised into the surface; then its visible children, top of the
// z-order first (a lower sibling paints over a higher one it overlaps, as
// with the window manager's WM_PAINT order), each clipped to its parent's
// client area. One renderer for
// the test pictures, the host's `show` and a display: the caller owns the
// surface (an image surface for PNGs, a window surface on a display).
//
// Text keeps the GDI's deterministic metrics (QorTextWidth: each letter its
// own width by fixed proportions): a line is laid out in that box, then
// drawn with a real face of the font's family that is narrowed to fit when
// wider.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"

#include <functional>

typedef struct _cairo cairo_t;

// Paints `window` and its visible descendants into `cr`, the window's top-
// left corner at cr's user-space origin; only what lies inside `clip`
// (window coordinates, NULL: the whole window) is touched. Hidden windows
// paint nothing. FALSE for a dead window or a null context.
BOOL QorPaintWindow(HWND window, cairo_t* cr, const RECT* clip);
// Repaints what was invalidated in `window`'s tree since it was last
// painted (InvalidateRect, RedrawWindow, a control changing its state) into
// `cr` as QorPaintWindow does, and validates it; `painted` (window
// coordinates) receives the bounds of what was repainted, empty when
// nothing was pending. FALSE for a dead window or a null context.
BOOL QorPaintUpdates(HWND window, cairo_t* cr, RECT* painted);
// QorPaintWindow into a PNG file (Linux path) of the window's size: FALSE
// when the window is dead or the file cannot be written.
BOOL QorPaintWindowToPng(HWND window, const char* osPath);

// Lets a window that draws with cairo itself (the sketch controls) draw
// into the surface a DC rasterises into: `draw` runs with the DC's (0, 0)
// at the context's origin, clipped to the DC's area. FALSE, without calling
// `draw`, for a DC that only records.
BOOL QorDCDrawCairo(HDC dc, const std::function<void(cairo_t*)>& draw);

// How often the renderer ran: window trees and single windows painted.
struct QorPaintCounters {
  unsigned long trees = 0;
  unsigned long windows = 0;
};
QorPaintCounters QorGetPaintCounters();
#pragma GCC visibility pop
