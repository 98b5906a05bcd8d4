// 100,000 mixed primitives (lines, rectangles, 8-point polygons, arcs and
// 1,000 texts, all with element codes) drawn into a 1200 x 800 2D sketch
// control and saved as PNG, against cairo drawing the same shapes into an
// image surface and writing the PNG, with the call log off. Prints the
// median times and their ratio.
//
//   bench_plotwerk [repetitions]
#include "../support/qorbench.h"
#include "../support/qorbench_cairo.h"
#include <plotwerk2d.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1200, kHeight = 800, kShapes = 100000, kTexts = 1000;

struct Shape {
  enum Kind { kLine, kRect, kPolygon, kArc, kText } kind;
  double v[16];
  unsigned colour;
  int fill;   // 0 solid, 3 none
  LONG code;
};

// A fixed mix over the drawing (0, 0)-(1200, 800), deterministic.
std::vector<Shape> MakeShapes() {
  std::vector<Shape> shapes;
  unsigned seed = 12345;
  auto next = [&]() {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < kShapes; i++) {
    Shape s = {};
    s.colour = static_cast<unsigned>(next() * 0xFFFFFF);
    s.code = i % 50;
    s.fill = 3;
    double x = next() * kWidth, y = next() * kHeight, r = 2 + next() * 20;
    if (i % 100 == 0 && i / 100 < kTexts) {
      s.kind = Shape::kText;
      s.v[0] = x;
      s.v[1] = y;
      s.v[2] = 8 + next() * 6;
    } else {
      switch (i % 20) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
          s.kind = Shape::kLine;
          s.v[0] = x; s.v[1] = y; s.v[2] = x + (next() - 0.5) * 60; s.v[3] = y + (next() - 0.5) * 60;
          break;
        case 8: case 9: case 10: case 11:
          s.kind = Shape::kRect;
          s.v[0] = x; s.v[1] = y; s.v[2] = x + r; s.v[3] = y + r * 0.6;
          s.fill = (i % 2) ? 0 : 3;
          break;
        case 12: case 13: case 14:
          s.kind = Shape::kPolygon;
          for (int k = 0; k < 8; k++) {
            s.v[2 * k] = x + r * std::cos(k * M_PI / 4);
            s.v[2 * k + 1] = y + r * 0.7 * std::sin(k * M_PI / 4);
          }
          s.fill = (i % 2) ? 0 : 3;
          break;
        default:
          s.kind = Shape::kArc;
          s.v[0] = x; s.v[1] = y; s.v[2] = r; s.v[3] = next() * 2 * M_PI; s.v[4] = s.v[3] + next() * 2 * M_PI;
          break;
      }
    }
    shapes.push_back(s);
  }
  return shapes;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Through the control: the drawing fills the view exactly (a white frame
// stroke over the whole drawing), so drawing units are pixels.
double RunControl(CPlotwerk2D& plot, const std::vector<Shape>& shapes, const char* path) {
  auto start = std::chrono::steady_clock::now();
  plot.Clear();
  plot.SetStyle(0xFFFFFF, 4, 3, TRUE);
  plot.DrawLine(0, 0, kWidth, kHeight);
  plot.FitView();
  plot.LockView(TRUE);
  for (const Shape& s : shapes) {
    plot.SetElementCode(s.code, 2);
    plot.SetStyle(static_cast<LONG>(s.colour), 0, s.fill, TRUE);
    switch (s.kind) {
      case Shape::kLine: plot.DrawLine(s.v[0], s.v[1], s.v[2], s.v[3]); break;
      case Shape::kRect: plot.DrawRectangle(s.v[0], s.v[1], s.v[2], s.v[3]); break;
      case Shape::kPolygon: {
        double xs[8], ys[8];
        for (int k = 0; k < 8; k++) {
          xs[k] = s.v[2 * k];
          ys[k] = s.v[2 * k + 1];
        }
        plot.DrawPolygon(8, xs, ys);
        break;
      }
      case Shape::kArc:
        plot.DrawArc(s.v[0], s.v[1], s.v[0] + s.v[2] * std::cos(s.v[3]), s.v[1] + s.v[2] * std::sin(s.v[3]),
                     s.v[0] + s.v[2] * std::cos(s.v[4]), s.v[1] + s.v[2] * std::sin(s.v[4]));
        break;
      case Shape::kText: plot.DrawText(s.v[0], s.v[1], 0, s.v[2], "Text 12.5 kN"); break;
    }
  }
  plot.Refresh();
  if (!plot.SavePng(path)) {
    fprintf(stderr, "cannot save %s\n", path);
    exit(1);
  }
  return Since(start);
}

void SetColour(cairo_t* cr, unsigned c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// Cairo alone: the same shapes in the same pixels (y down), the same colours.
double RunCairo(const std::vector<Shape>& shapes, const char* path) {
  auto start = std::chrono::steady_clock::now();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const Shape& s : shapes) {
    SetColour(cr, s.colour);
    switch (s.kind) {
      case Shape::kLine:
        cairo_move_to(cr, s.v[0], kHeight - s.v[1]);
        cairo_line_to(cr, s.v[2], kHeight - s.v[3]);
        cairo_stroke(cr);
        break;
      case Shape::kRect:
      case Shape::kPolygon:
        if (s.kind == Shape::kRect) {
          cairo_rectangle(cr, s.v[0], kHeight - s.v[3], s.v[2] - s.v[0], s.v[3] - s.v[1]);
        } else {
          cairo_move_to(cr, s.v[0], kHeight - s.v[1]);
          for (int k = 1; k < 8; k++) cairo_line_to(cr, s.v[2 * k], kHeight - s.v[2 * k + 1]);
          cairo_close_path(cr);
        }
        if (s.fill == 0) cairo_fill_preserve(cr);
        cairo_stroke(cr);
        break;
      case Shape::kArc:
        cairo_arc_negative(cr, s.v[0], kHeight - s.v[1], s.v[2], -s.v[3], -s.v[4]);
        cairo_stroke(cr);
        break;
      case Shape::kText:
        cairo_set_font_size(cr, s.v[2]);
        cairo_move_to(cr, s.v[0], kHeight - s.v[1]);
        cairo_show_text(cr, "Text 12.5 kN");
        break;
    }
  }
  FinishPng(surface, cr, path);
  return Since(start);
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  std::vector<Shape> shapes = MakeShapes();
  CPlotwerk2D plot;
  if (!plot.Create("", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0)) {
    fprintf(stderr, "cannot create the control\n");
    return 1;
  }
  std::string dir = "/tmp/bench_plotwerk." + std::to_string(getpid());
  std::string ours = dir + "-control.png", theirs = dir + "-cairo.png";
  std::vector<double> control, cairoOnly;
  for (int i = 0; i < repetitions; i++) {
    control.push_back(RunControl(plot, shapes, ours.c_str()));
    cairoOnly.push_back(RunCairo(shapes, theirs.c_str()));
  }
  unlink(ours.c_str());
  unlink(theirs.c_str());
  double c = Median(control), p = Median(cairoOnly);
  printf("primitives: %d (%d texts), picture %d x %d, %d repetitions\n", kShapes, kTexts, kWidth, kHeight,
         repetitions);
  printf("cairo alone, draw + PNG:        %8.1f ms\n", p * 1e3);
  printf("2D control, draw + save PNG:    %8.1f ms\n", c * 1e3);
  printf("ratio control / cairo:          %8.2f\n", c / p);
  return 0;
}
