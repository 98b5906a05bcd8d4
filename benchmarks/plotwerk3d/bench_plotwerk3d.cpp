// The 3D sketch control against cairo alone, call log off: a masonry wall
// of about 20,000 stones drawn by DrawMasonryBody3D and a polygon body of
// 50,000 triangles (a wavy surface) drawn filled by CPolyField::DrawColoured,
// in a 1200 x 800 control saved as PNG; against
// projecting the same faces, ordering them by mean depth, filling and
// outlining them with cairo and writing the PNG. Prints the median times and
// their ratio (the control also orders its faces for hidden surfaces).
//
//   bench_plotwerk3d [repetitions]
#include "../support/qorbench.h"
#include "../support/qorbench_cairo.h"
#include <PolyField.h>
#include <SketchDrawer.h>
#include <plotwerk3d.h>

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

constexpr int kWidth = 1200, kHeight = 800, kGrid = 158;   // 2 x 158 x 158 triangles
constexpr double kCourse = 0.1, kWallX = 30, kWallY = 15.5, kDepth = -0.3;

struct P3 {
  double x, y, z;
};
struct Face {
  std::vector<P3> pts;
  unsigned colour;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

P3 Surface(int i, int j) {
  double x = 32 + i * 0.1, z = -j * 0.1;
  return {x, 3 + std::sin(i * 0.2) * std::cos(j * 0.15), z};
}

// The faces the control gets, for cairo alone: the boxes' six faces.
void AddBox(std::vector<Face>* faces, double x1, double y1, double x2, double y2, double z1, double z2,
            unsigned colour) {
  P3 c[8] = {{x1, y1, z1}, {x2, y1, z1}, {x2, y2, z1}, {x1, y2, z1},
             {x1, y1, z2}, {x2, y1, z2}, {x2, y2, z2}, {x1, y2, z2}};
  const int q[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : q) faces->push_back({{c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, colour});
}

std::vector<Face> MakeFaces(size_t* stones) {
  std::vector<Face> faces;
  double inset = 0.15 * kCourse;
  AddBox(&faces, inset, inset, kWallX - inset, kWallY - inset, -inset, kDepth + inset, 0xC0C0C0);
  XYPairVector units = BuildBondUnits(0, 0, kWallX, kWallY, kCourse, 2 * kCourse, 0.1 * kCourse);
  *stones = units.size();
  for (const XYPair& u : units) AddBox(&faces, u.p1.x, u.p1.y, u.p2.x, u.p2.y, 0, kDepth, 0x4080C0);
  // The surface's triangles in the colours DrawColoured gives them.
  unsigned k = 0;
  for (int i = 0; i < kGrid; i++)
    for (int j = 0; j < kGrid; j++) {
      P3 a = Surface(i, j), b = Surface(i + 1, j), c = Surface(i + 1, j + 1), d = Surface(i, j + 1);
      faces.push_back({{a, b, c}, CPolyField::kColouredFaces[k++ % 8]});
      faces.push_back({{a, c, d}, CPolyField::kColouredFaces[k++ % 8]});
    }
  return faces;
}

XYZ SurfacePoint(int i, int j) {
  P3 p = Surface(i, j);
  return XYZ(p.x, p.y, p.z);
}

// The surface as a polygon body (built once, like the faces for cairo).
void MakeSurfaceBody(CPolyField* body) {
  XYZVectorList triangles;
  for (int i = 0; i < kGrid; i++)
    for (int j = 0; j < kGrid; j++) {
      XYZ a = SurfacePoint(i, j), b = SurfacePoint(i + 1, j), c = SurfacePoint(i + 1, j + 1),
          d = SurfacePoint(i, j + 1);
      triangles.push_back({a, b, c});
      triangles.push_back({a, c, d});
    }
  body->AddPolygons(std::move(triangles));
}

double RunControl(CPlotwerk3D& plot, CPolyField& surface, const char* path) {
  auto start = std::chrono::steady_clock::now();
  plot.BeginScene(FALSE, TRUE, TRUE);
  plot.SetBackColor(0xFFFFFF);
  DrawMasonryBody3D(&plot, XY(0.0, 0.0), XY(kWallX, kWallY), 0, kDepth, XY(0.0, 0.0), XY(0.0, 0.0), 0x4080C0,
                    0xC0C0C0, kCourse, XYZ(1, 1, 0), -1, -1, -1, false);
  surface.DrawColoured(&plot);
  plot.EndScene();
  if (!plot.SavePng(path)) {
    fprintf(stderr, "cannot save %s\n", path);
    exit(1);
  }
  return Since(start);
}

double RunCairo(const std::vector<Face>& faces, const float* view, const char* path) {
  auto start = std::chrono::steady_clock::now();
  double az = view[1] * M_PI / 180, el = view[2] * M_PI / 180;
  double ca = std::cos(az), sa = std::sin(az), ce = std::cos(el), se = std::sin(el);
  struct Projected {
    std::vector<double> xy;
    double depth;
    unsigned colour;
  };
  std::vector<Projected> items;
  items.reserve(faces.size());
  double box[4] = {1e300, 1e300, -1e300, -1e300};
  for (const Face& f : faces) {
    Projected p{{}, 0, f.colour};
    for (const P3& q : f.pts) {
      double xr = q.x * ca + q.z * sa, zr = -q.x * sa + q.z * ca;
      double x = xr, y = q.y * ce - zr * se, z = q.y * se + zr * ce;
      p.xy.push_back(x);
      p.xy.push_back(y);
      p.depth += z / f.pts.size();
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
    items.push_back(std::move(p));
  }
  std::stable_sort(items.begin(), items.end(), [](const Projected& a, const Projected& b) { return a.depth < b.depth; });
  double scale = 0.85 * std::min(kWidth / (box[2] - box[0]), kHeight / (box[3] - box[1]));
  double cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  for (const Projected& p : items) {
    for (size_t i = 0; i < p.xy.size(); i += 2) {
      double x = kWidth / 2.0 + (p.xy[i] - cx) * scale, y = kHeight / 2.0 - (p.xy[i + 1] - cy) * scale;
      if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    unsigned c = p.colour;
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_stroke(cr);
  }
  FinishPng(surface, cr, path);
  return Since(start);
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  CPlotwerk3D plot;
  if (!plot.Create("", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0)) {
    fprintf(stderr, "cannot create the control\n");
    return 1;
  }
  size_t stones = 0;
  std::vector<Face> faces = MakeFaces(&stones);
  CPolyField surface(&plot);
  MakeSurfaceBody(&surface);
  std::vector<float> view(static_cast<size_t>(plot.GetViewSize()));
  plot.GetView(view.data());
  std::string dir = "/tmp/bench_plotwerk3d." + std::to_string(getpid());
  std::string ours = dir + "-control.png", theirs = dir + "-cairo.png";
  std::vector<double> control, cairoOnly;
  for (int i = 0; i < repetitions; i++) {
    control.push_back(RunControl(plot, surface, ours.c_str()));
    cairoOnly.push_back(RunCairo(faces, view.data(), theirs.c_str()));
  }
  unlink(ours.c_str());
  unlink(theirs.c_str());
  double c = Median(control), p = Median(cairoOnly);
  printf("stones: %zu, triangles: %d, faces: %zu, picture %d x %d, %d repetitions\n", stones, 2 * kGrid * kGrid,
         faces.size(), kWidth, kHeight, repetitions);
  printf("cairo alone, mean depth + PNG:  %8.1f ms\n", p * 1e3);
  printf("3D control, draw + save PNG:    %8.1f ms\n", c * 1e3);
  printf("ratio control / cairo:          %8.2f\n", c / p);
  return 0;
}
