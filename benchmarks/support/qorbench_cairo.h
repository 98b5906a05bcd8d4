// The end of the benchmarks' bare cairo passes: the picture flushed and
// written as PNG (a failure ends the program), the context and surface freed.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <cstdlib>

inline void FinishPng(cairo_surface_t* surface, cairo_t* cr, const char* path) {
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png(surface, path) != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "cannot write %s\n", path);
    exit(1);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
