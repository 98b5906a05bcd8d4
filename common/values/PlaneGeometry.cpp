/*
 * Geometry on point records: distances, direction angles, polar, parabola and circle points, and
 * coplanarity through the CSBEbene plane type. Both parabola functions share ParabolaThrough,
 * which fits y = a s^2 + b s + y1 with s measured from the first x.
 */
#include "PlaneGeometry.h"

#include <cmath>

#include "AngleHelpers.h"
#include "GeoConvert.h"

double GetDistance(XY p, double x, double y) {
  return std::sqrt((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y));
}

XY GetVectorXY(XY p1, XY p2) { return XY(p2.x - p1.x, p2.y - p1.y); }

XY GetPolarPoint(double x, double y, double angle, double length) {
  return XY(x + std::cos(angle) * length, y + std::sin(angle) * length);
}

double GetLineAngle(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double base = 0;
  // The quadrant picks a base of 0, 90, 180 or 270 degrees; dx <= 0 with dy <= 0, a zero-length
  // line included, takes 180.
  if (dx < 0 && dy > 0)
    base = 90;
  else if (dx <= 0 && dy <= 0)
    base = 180;
  else if (dx > 0 && dy < 0)
    base = 270;
  base *= DEG_TO_RAD;
  if ((dx < 0 && dy > 0) || (dx > 0 && dy < 0)) return base + std::fabs(CalcAtan(dy, dx));
  // Otherwise dx, rounded to ten decimals, decides: dx 1, dy 1 gives 0 + pi/4, and dx -1, dy -1
  // gives pi + pi/4.
  if (std::floor(dx * 1e10 + 0.5) / 1e10 != 0) return base + std::fabs(std::atan(dy / dx));
  return base + QUARTER_TURN;
}

XY GetIntersection(CLine2D line1, CLine2D line2) { return line1.Intersect(line2); }

namespace {

// y = a s^2 + b s + y1 with s measured from x1.
struct Parabola {
  double a, b;
};

Parabola ParabolaThrough(double x1, double y1, double x2, double y2, double x3, double y3) {
  // Coinciding coordinates would make the system singular; nudge the middle
  // point apart.
  if (x2 == x1) x2 += 0.01;
  if (y2 == y1) y2 += 0.01;
  if (x3 == x2) x2 += 0.01;
  if (y3 == y2) y2 += 0.01;
  const double h = x2 - x1, l = y2 - y1, dx3 = x3 - x1, dy3 = y3 - y1;
  Parabola p;
  // Solves l = a h^2 + b h and dy3 = a dx3^2 + b dx3; the points (0, 0), (1, 1) and (2, 4) give a
  // = 2 / 2 = 1 and b = 0.
  p.a = (dy3 * h - l * dx3) / (dx3 * dx3 * h - h * h * dx3);
  p.b = l / h - h * p.a;
  return p;
}

}  // namespace

XY GetParabolaPoint(double x1, double y1, double x2, double y2, double x3, double y3, double offset) {
  const Parabola p = ParabolaThrough(x1, y1, x2, y2, x3, y3);
  return XY(x1 + offset, p.a * offset * offset + p.b * offset + y1);
}

void MakeParabolaPoints(XY p1, double x2, double y2, double x3, double y3, int count, XYVector* target) {
  if (!target) return;
  target->push_back(p1);
  if (count <= 0) return;
  const Parabola p = ParabolaThrough(p1.x, p1.y, x2, y2, x3, y3);
  const bool sameSign = (p1.x >= 0) == (x3 >= 0);
  // Same-sign x values subtract their magnitudes and others add them; for example, x1 2, x3 5 and
  // count 3 sample x at 3, 4 and 5.
  const double span = sameSign ? std::fabs(std::fabs(p1.x) - std::fabs(x3)) : std::fabs(p1.x) + std::fabs(x3);
  const double step = span / count;
  for (int i = 1; i <= count; ++i) {
    const double s = step * i;
    target->push_back(XY(p1.x + s, p.a * s * s + p.b * s + p1.y));
  }
}

XYVector MakeCirclePoints(double radius, int count) {
  XYVector points;
  for (int i = 0; i < count; ++i) {
    // The last angle stops one step short of 2 pi, so count 4 gives (r, 0), (0, r), (-r, 0) and
    // (0, -r), up to rounding.
    const double angle = i * 3.141592653589793 * 2 / count;
    points.push_back(XY(radius * std::cos(angle), radius * std::sin(angle)));
  }
  return points;
}

XYZ GetPointOnLine3D(XYZ p1, XYZ p2, double percent) { return XYZChain(p1, p2).GetPointAtPercent(percent); }

bool AreCoplanar(XYZVector list1, XYZVector list2) {
  // The three points that define the plane are skipped through from1 or from2; every other point
  // must make GetParameter return true.
  CSBEbene plane;
  size_t from1 = 0, from2 = 0;
  if (list1.size() >= 3) {
    plane = MakeCSBEbene(list1[0], list1[1], list1[2]);
    from1 = 3;
  } else if (list2.size() >= 3) {
    plane = MakeCSBEbene(list2[0], list2[1], list2[2]);
    from2 = 3;
  } else {
    return false;
  }
  double u, v;
  for (size_t i = from1; i < list1.size(); ++i)
    if (!plane.GetParameter(MakeCSBPunkt(list1[i]), u, v)) return false;
  for (size_t i = from2; i < list2.size(); ++i)
    if (!plane.GetParameter(MakeCSBPunkt(list2[i]), u, v)) return false;
  return true;
}
