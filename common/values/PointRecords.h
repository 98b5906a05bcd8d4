// Plain point records and point lists: the form in which the framework
// describes the 2D and 3D shapes it draws or measures. Records are value
// types that own nothing; the sketch controls take points as float arrays
// (x, y per point in the plane, x, y, z per point in space).
#pragma once

#include <vector>

template <class TYPE, class ARG_TYPE> class CArray;

// Tolerance every XYZ constructor gives its point.
constexpr double XYZ_TOLERANCE = 0.0001;

struct XYZ;

// A point or displacement in the plane.
struct XY {
  double x;
  double y;

  XY() : x(0), y(0) {}
  XY(double dx, double dy) : x(dx), y(dy) {}
  XY(float fx, float fy) : x(fx), y(fy) {}
  XY(XYZ p);  // drops z and the tolerance
};

// A point in space. Every constructor, the copy constructor included, sets
// the tolerance to XYZ_TOLERANCE; assignment copies it. Comparisons use the
// tolerance of the point they start from.
struct XYZ {
  double tolerance;
  double x;
  double y;
  double z;

  XYZ() : tolerance(XYZ_TOLERANCE), x(0), y(0), z(0) {}
  XYZ(double dx, double dy, double dz) : tolerance(XYZ_TOLERANCE), x(dx), y(dy), z(dz) {}
  XYZ(const XYZ& p) : tolerance(XYZ_TOLERANCE), x(p.x), y(p.y), z(p.z) {}
  // x from the number, y and z from the other point.
  XYZ(double dx, XYZ p) : tolerance(XYZ_TOLERANCE), x(dx), y(p.y), z(p.z) {}
  XYZ& operator=(const XYZ&) = default;
};

inline XY::XY(XYZ p) : x(p.x), y(p.y) {}

// Two points, as a segment.
struct XYPair {
  XY p1;
  XY p2;

  XYPair() = default;
  XYPair(XY a, XY b) : p1(a), p2(b) {}
};

// A point in space carrying one number; the point keeps its tolerance.
struct XYZF {
  XYZ point;
  float value;

  XYZF() : value(0) {}
  XYZF(const XYZ& p, float f) : point(p), value(f) { point.tolerance = p.tolerance; }
};

// A point in the plane in single precision.
struct fXY {
  float x;
  float y;

  fXY() : x(0), y(0) {}
  fXY(float fx, float fy) : x(fx), y(fy) {}
};

typedef std::vector<XY> XYVector;
typedef std::vector<XYZ> XYZVector;
typedef std::vector<XYPair> XYPairVector;
typedef std::vector<fXY> fXYVector;

// Lists of the given points, in argument order.
XYVector MakeXYVector(XY p1);
XYVector MakeXYVector(XY p1, XY p2);
XYVector MakeXYVector(XY p1, XY p2, XY p3);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7, XY p8);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7, XY p8, XY p9);
XYVector MakeXYVector(XY p1, XY p2, XY p3, XY p4, XY p5, XY p6, XY p7, XY p8, XY p9, XY p10);
// Each point keeps its own tolerance.
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2);
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3);
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3, const XYZ& p4);
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3, const XYZ& p4, const XYZ& p5);
XYZVector MakeXYZVector(const XYZ& p1, const XYZ& p2, const XYZ& p3, const XYZ& p4, const XYZ& p5, const XYZ& p6);
// One point (x, y, z) per input point.
XYZVector XYVectorToXYZVector(const XYVector& points, double z);

// The target's storage is released, then the coordinates of every point
// are appended as floats; returns the number of points (0 for a null target).
int XYVectorToFloatArray(const XYVector& points, CArray<float, float>* pTarget);
int XYZVectorToFloatArray(const XYZVector& points, CArray<float, float>* pTarget);
// The target becomes exactly x, y, z of the point; returns 1.
int XYZToFloatArray(const XYZ& point, CArray<float, float>* pTarget);
// The target is cleared, then one point is appended per complete pair (or
// triple) of floats; a remainder is dropped. Returns the target's count.
int FloatArrayToXYVector(const CArray<float, float>* pSource, XYVector* pTarget);
int FloatArrayToXYZVector(const CArray<float, float>* pSource, XYZVector* pTarget);

// Per axis: min + (max - min) * 0.5, the larger, the smaller coordinate.
XY GetMiddleXY(XY a, XY b);
XY GetMaxXY(XY a, XY b);
XY GetMinXY(XY a, XY b);
