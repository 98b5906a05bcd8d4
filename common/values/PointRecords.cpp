// Builders of point lists and their conversions to and from float arrays.
#include "PointRecords.h"

#include <afx.h>

#include <algorithm>

// Each overload builds the list from a braced initializer, in argument order.
XYVector MakeXYVector(XY p1) { return {p1}; }
XYVector MakeXYVector(XY p1, XY p2) { return {p1, p2}; }
XYVector MakeXYVector(XY p1, XY p2, XY p3) { return {p1, p2, p3}; }
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4) { return {p1, p2, p3, p4}; }
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5) { return {p1, p2, p3, p4, p5}; }
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6) { return {p1, p2, p3, p4, p5, p6}; }
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7) { return {p1, p2, p3, p4, p5, p6, p7}; }
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7, XY p8) {
  return {p1, p2, p3, p4, p5, p6, p7, p8};
}
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7, XY p8, XY p9) {
  return {p1, p2, p3, p4, p5, p6, p7, p8, p9};
}
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7, XY p8, XY p9, XY p10) {
  return {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
}

namespace {

// Copying an XYZ resets its tolerance, so each point's own is set again.
XYZVector KeepTolerances(std::initializer_list<const XYZ*> points) {
  XYZVector v;
  // Without the reserve, growth would copy the earlier points through the copy constructor and
  // reset their tolerances again; XYZ declares no move constructor.
  v.reserve(points.size());
  for (const XYZ* p : points) {
    v.push_back(*p);
    v.back().tolerance = p->tolerance;
  }
  return v;
}

}  // namespace

// The addresses are passed so that the tolerances are read from the callers' points rather than
// from copies.
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2) { return KeepTolerances({&p1, &p2}); }
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3) { return KeepTolerances({&p1, &p2, &p3}); }
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3, const XYZ& p4) {
  return KeepTolerances({&p1, &p2, &p3, &p4});
}
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3, const XYZ& p4, const XYZ& p5) {
  return KeepTolerances({&p1, &p2, &p3, &p4, &p5});
}
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3, const XYZ& p4, const XYZ& p5, const XYZ& p6) {
  return KeepTolerances({&p1, &p2, &p3, &p4, &p5, &p6});
}

XYZVector XYVectorToXYZVector(const XYVector& points, double z) {
  XYZVector v;
  v.reserve(points.size());
  // Each point gets the same z and the default tolerance set by the three-number constructor.
  for (const XY& p : points) v.emplace_back(p.x, p.y, z);
  return v;
}

// For example, 3 points leave 6 floats, x then y for each point, and return 3; the doubles are
// narrowed to float.
int XYVectorToFloatArray(const XYVector& points, CArray<float, float>* pTarget) {
  if (!pTarget) return 0;
  pTarget->RemoveAll();
  for (const XY& p : points) {
    pTarget->Add(static_cast<float>(p.x));
    pTarget->Add(static_cast<float>(p.y));
  }
  return static_cast<int>(points.size());
}

// Same layout with 3 floats per point: x, y, then z.
int XYZVectorToFloatArray(const XYZVector& points, CArray<float, float>* pTarget) {
  if (!pTarget) return 0;
  pTarget->RemoveAll();
  for (const XYZ& p : points) {
    pTarget->Add(static_cast<float>(p.x));
    pTarget->Add(static_cast<float>(p.y));
    pTarget->Add(static_cast<float>(p.z));
  }
  return static_cast<int>(points.size());
}

int XYZToFloatArray(const XYZ& point, CArray<float, float>* pTarget) {
  // XYZVectorToFloatArray returns 1 for the one-point list and 0 for a null target, and that
  // result is passed on as 1 or 0.
  return XYZVectorToFloatArray(XYZVector{point}, pTarget) ? 1 : 0;
}

int FloatArrayToXYVector(const CArray<float, float>* pSource, XYVector* pTarget) {
  if (!pTarget) return 0;
  pTarget->clear();
  // The target is cleared before the source is checked, so a null source leaves it empty and
  // returns 0.
  if (!pSource) return 0;
  // Integer division drops a trailing float, so 5 floats give 2 points.
  const INT_PTR n = pSource->GetSize() / 2;
  for (INT_PTR i = 0; i < n; i++) pTarget->emplace_back((*pSource)[2 * i], (*pSource)[2 * i + 1]);
  return static_cast<int>(pTarget->size());
}

int FloatArrayToXYZVector(const CArray<float, float>* pSource, XYZVector* pTarget) {
  if (!pTarget) return 0;
  pTarget->clear();
  if (!pSource) return 0;
  // For example, 7 floats give 2 points and the seventh float is ignored.
  const INT_PTR n = pSource->GetSize() / 3;
  for (INT_PTR i = 0; i < n; i++)
    pTarget->emplace_back((*pSource)[3 * i], (*pSource)[3 * i + 1], (*pSource)[3 * i + 2]);
  return static_cast<int>(pTarget->size());
}

XY GetMiddleXY(XY a, XY b) {
  // Ordering each axis first makes the result the same in either argument order; for example, (0,
  // 4) and (2, 0) give (1, 2).
  const XY lo = GetMinXY(a, b), hi = GetMaxXY(a, b);
  return XY(lo.x + (hi.x - lo.x) * 0.5, lo.y + (hi.y - lo.y) * 0.5);
}

// Coordinates are taken per axis, so the result may be neither input: (0, 4) and (2, 0) give (2,
// 4), and GetMinXY gives (0, 0).
XY GetMaxXY(XY a, XY b) { return XY(std::max(a.x, b.x), std::max(a.y, b.y)); }

XY GetMinXY(XY a, XY b) { return XY(std::min(a.x, b.x), std::min(a.y, b.y)); }
