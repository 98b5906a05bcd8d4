// Transformations of point lists and the polygon tests.
#include "PointListTransform.h"

#include "SBGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Applies a list operation to the first nCount points of an array.
template <class OP>
void OnArray(XY* pPoints, int nCount, OP op) {
  // Copies the first nCount points into a temporary list, runs the list operation and copies the
  // result back; every operation passed here keeps the size, so the copy back fits exactly.
  if (!pPoints || nCount <= 0) return;
  XYVector list(pPoints, pPoints + nCount);
  op(&list);
  std::copy(list.begin(), list.end(), pPoints);
}

bool Matches(const XYZ& a, const XYZ& b) {
  // Only a's tolerance is used, so Matches(a, b) and Matches(b, a) can differ when the two
  // tolerances differ.
  return std::fabs(a.x - b.x) < a.tolerance && std::fabs(a.y - b.y) < a.tolerance && std::fabs(a.z - b.z) < a.tolerance;
}

}  // namespace

void MovePoints(XYVector* pPoints, double dx, double dy) {
  if (!pPoints || (dx == 0 && dy == 0)) return;
  for (XY& p : *pPoints) {
    p.x += dx;
    p.y += dy;
  }
}

void MovePointArray(XY* pPoints, int nCount, double dx, double dy) {
  OnArray(pPoints, nCount, [&](XYVector* l) { MovePoints(l, dx, dy); });
}

void MovePoints3D(XYZVector* pPoints, XYZ offset) {
  if (!pPoints || (offset.x == 0 && offset.y == 0 && offset.z == 0)) return;
  for (XYZ& p : *pPoints) {
    p.x += offset.x;
    p.y += offset.y;
    p.z += offset.z;
  }
}

void MovePointArray3D(XYZ* pPoints, int nCount, XYZ offset) {
  // In place, so that the points keep their tolerance as in the list form.
  for (int i = 0; pPoints && i < nCount; i++) {
    pPoints[i].x += offset.x;
    pPoints[i].y += offset.y;
    pPoints[i].z += offset.z;
  }
}

void RotatePoints(XYVector* pPoints, XY centre, double angle) {
  // Moves the centre to the origin, rotates there and moves back; for example, (1, 0) rotated
  // about (0, 0) by pi/2 becomes (0, 1), up to rounding.
  if (!pPoints || angle == 0) return;
  MovePoints(pPoints, -centre.x, -centre.y);
  const double c = std::cos(angle), s = std::sin(angle);
  for (XY& p : *pPoints) p = XY(c * p.x - s * p.y, s * p.x + c * p.y);
  MovePoints(pPoints, centre.x, centre.y);
}

void RotatePointArray(XY* pPoints, int nCount, XY centre, double angle) {
  OnArray(pPoints, nCount, [&](XYVector* l) { RotatePoints(l, centre, angle); });
}

void RotateAndMove(XYVector* pPoints, double angle, double dx, double dy) {
  // The order matters: (1, 0) rotated by pi/2 and then moved by (1, 0) ends at (1, 1), while
  // moving first would end at (0, 2).
  RotatePoints(pPoints, XY(0.0, 0.0), angle);
  MovePoints(pPoints, dx, dy);
}

void RotateAndMovePoints(XY* pPoints, int nCount, double angle, double dx, double dy) {
  OnArray(pPoints, nCount, [&](XYVector* l) { RotateAndMove(l, angle, dx, dy); });
}

void RotatePointArray3D(XYZ* pPoints, int nCount, double angleX, double angleY, double angleZ) {
  // Each point becomes a CSBPunkt, goes through mx, then my, then mz, and is written back as a new
  // XYZ.
  if (!pPoints) return;
  CSBMatrix mx, my, mz;
  mx.Rotate(angleX, 0, 0);
  my.Rotate(0, angleY, 0);
  mz.Rotate(0, 0, angleZ);
  for (int i = 0; i < nCount; i++) {
    CSBPunkt p(pPoints[i].x, pPoints[i].y, pPoints[i].z);
    p = mz.Transform(my.Transform(mx.Transform(p)));
    pPoints[i] = XYZ(p.x, p.y, p.z);
  }
}

void ScalePoints(XYVector* pPoints, XY centre, double factor) { ScalePointsXY(pPoints, centre, factor, factor); }

void ScalePointsXY(XYVector* pPoints, XY centre, double factorX, double factorY) {
  // For example, centre (1, 1) with factors 2 and 3 maps (2, 2) to (3, 4); a factor of 0 collapses
  // that axis onto the centre.
  if (!pPoints) return;
  MovePoints(pPoints, -centre.x, -centre.y);
  for (XY& p : *pPoints) {
    p.x *= factorX;
    p.y *= factorY;
  }
  MovePoints(pPoints, centre.x, centre.y);
}

void ScalePoints3D(XYZVector* pPoints, XYZ centre, XYZ factors) {
  if (!pPoints) return;
  MovePoints3D(pPoints, XYZ(-centre.x, -centre.y, -centre.z));
  for (XYZ& p : *pPoints) {
    p.x *= factors.x;
    p.y *= factors.y;
    p.z *= factors.z;
  }
  MovePoints3D(pPoints, XYZ(centre.x, centre.y, centre.z));
}

void MirrorPoints(XYVector* pPoints, double sumX, double sumY, bool mirrorY, bool mirrorX) {
  if (!pPoints) return;
  for (XY& p : *pPoints) {
    // sumX is twice the x of the mirror line, so sumX 10 maps x 3 to 7 about x = 5.
    if (mirrorX) p.x = sumX - p.x;
    if (mirrorY) p.y = sumY - p.y;
  }
}

void MirrorPointArray(XY* pPoints, int nCount, double sumX, double sumY, bool mirrorY, bool mirrorX) {
  OnArray(pPoints, nCount, [&](XYVector* l) { MirrorPoints(l, sumX, sumY, mirrorY, mirrorX); });
}

bool IsSamePolygon3D(const XYZVector& first, const XYZVector& second) {
  const size_t n = first.size();
  // Different sizes, or fewer than three points, never match; the first point of first fixes where
  // the walk starts in second.
  if (n != second.size() || n < 3) return false;
  size_t i = 0;
  while (i < n && !Matches(first[0], second[i])) i++;
  if (i == n) return false;
  // Walk the second list from the match, one neighbour at a time; forward
  // wins when both neighbours match.
  for (size_t j = 1; j < n; j++) {
    // forward and backward are the cyclic neighbours of i, so n 4 with i 0 gives 1 and 3; each
    // step chooses between them afresh.
    const size_t forward = (i + 1) % n, backward = i == 0 ? n - 1 : i - 1;
    if (Matches(first[j], second[forward]))
      i = forward;
    else if (Matches(first[j], second[backward]))
      i = backward;
    else
      return false;
  }
  return true;
}

bool IsPlanar(const XYZVector& points) {
  if (points.size() < 3) return false;
  if (points.size() == 3) return true;
  auto punkt = [&](size_t i) { return CSBPunkt(points[i].x, points[i].y, points[i].z); };
  // The plane is built from points 1, 0 and 2 in that order; u and v are discarded.
  const CSBEbene ebene(punkt(1), punkt(0), punkt(2));
  for (size_t i = 3; i < points.size(); i++) {
    double u, v;
    if (!ebene.GetParameter(punkt(i), u, v)) return false;
  }
  return true;
}
