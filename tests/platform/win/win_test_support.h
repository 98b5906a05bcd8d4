// Helpers shared by the tests of the window layer.
#pragma once

#include <windows.h>

#include <cairo.h>

#include "qwinrender.h"

// Whether two rectangles have the same four edges (compared directly, not
// through the layer under test).
inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// How many pixels of a window, painted on white, are dark (its text).
inline int DarkPixels(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  QorPaintWindow(window, cr, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int dark = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = data + y * stride + 4 * x;
      dark += p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
  cairo_surface_destroy(surface);
  return dark;
}
