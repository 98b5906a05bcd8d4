// Test support for hidden surfaces: reads a 3D control's paint order and
// checks, at sample points of its picture, that the face painted last over
// a point is one of the nearest there.
#pragma once

#include <gtest/gtest.h>
#include <plotwerk3d.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Whether (x, y) lies inside the face's outline, and its depth there.
inline bool DepthAt(const CPlotwerk3D::PaintedFace& f, double x, double y, double* depth) {
  const std::vector<double>& o = f.outline;
  size_t n = o.size() / 2;
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = o[2 * i], yi = o[2 * i + 1], xj = o[2 * j], yj = o[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  if (!inside) return false;
  // The plane through the corners (Newell), solved for the depth.
  double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
  for (size_t i = 0; i < n; i++) {
    size_t j = (i + 1) % n;
    double ai[3] = {o[2 * i], o[2 * i + 1], f.depth[i]}, aj[3] = {o[2 * j], o[2 * j + 1], f.depth[j]};
    nx += (ai[1] - aj[1]) * (ai[2] + aj[2]);
    ny += (ai[2] - aj[2]) * (ai[0] + aj[0]);
    nz += (ai[0] - aj[0]) * (ai[1] + aj[1]);
    cx += ai[0];
    cy += ai[1];
    cz += ai[2];
  }
  cx /= n;
  cy /= n;
  cz /= n;
  if (std::fabs(nz) < 1e-9) return false;   // seen edge-on
  *depth = cz - (nx * (x - cx) + ny * (y - cy)) / nz;
  return true;
}

// At every sample point the face painted last is one of the nearest there.
inline void ExpectNearestPaintedLast(const CPlotwerk3D& plot, const char* name, int* covered) {
  std::vector<CPlotwerk3D::PaintedFace> faces = plot.GetPaintOrder();
  ASSERT_FALSE(faces.empty()) << name;
  int wrong = 0;
  *covered = 0;
  RECT rc = {0, 0, 0, 0};
  ::GetClientRect(plot.GetSafeHwnd(), &rc);
  for (double y = 2.5; y < rc.bottom; y += 3) {
    for (double x = 2.5; x < rc.right; x += 3) {
      double last = 0, nearest = -1e300, d = 0;
      bool any = false;
      for (const auto& f : faces) {
        if (!DepthAt(f, x, y, &d)) continue;
        any = true;
        last = d;
        nearest = std::max(nearest, d);
      }
      if (!any) continue;
      ++*covered;
      // Scene units are small against pixels; depths agree to rounding.
      if (last < nearest - 1e-6 * (1 + std::fabs(nearest))) wrong++;
    }
  }
  EXPECT_EQ(wrong, 0) << name << ": of " << *covered << " points";
}

