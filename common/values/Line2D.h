// Small value classes of the sketch code: a straight line in the plane, a
// segment in space and a list of dimensions with nominal proportions.
#pragma once

#include <afxstr.h>

#include <vector>

#include "PointRecords.h"

// A line through two points with its angle, slope and intercept. Every
// change of a point recomputes them. A vertical line gets CalcAtan's right
// angle and so a large but finite slope. Nothing is guarded: parallel lines
// and zero slopes give infinite or NaN results.
class CLine2D {
 public:
  double angle;
  double slope;
  double intercept;
  XY p1;
  XY p2;

  CLine2D();
  CLine2D(double x1, double y1, double x2, double y2);
  CLine2D(XY a, XY b);

  void SetP1(double x, double y);
  void SetP1(XY a, XY b);  // takes the first point
  void SetP2(double x, double y);
  XY GetP1() const { return p1; }
  XY GetP2() const { return p2; }
  double GetSlope() const { return slope; }
  double GetIntercept() const { return intercept; }

  double GetY(double x) const;
  double GetX(double y) const;
  double GetXWithSlope(double otherSlope, double y) const;
  XY GetPointAtX(double x) const;
  XY GetPointAtY(double y) const;
  // Intercept of the parallel through (x, y).
  double GetInterceptThrough(double x, double y) const;
  XY Intersect(CLine2D other) const;
  // Crossing with the line through a and b.
  XY Intersect(XY a, XY b) const;
  // Shifted by the distance to the left of the direction p1 -> p2.
  CLine2D GetParallel(double distance) const;
  CLine2D GetShifted(double dx, double dy) const;
  CLine2D GetPerpendicular(double x, double y) const;

 private:
  void Recompute();
};

// A segment between two points in space; each keeps its own tolerance.
class XYZChain {
 public:
  XYZ pkt;
  XYZ post;

  XYZChain();
  XYZChain(const XYZ& first, const XYZ& second);

  XYZ GetPkt() const { return pkt; }
  XYZ GetPost() const { return post; }
  void SetPkt(const XYZ& p);
  void SetPkt(const XYZ& p, const XYZ& unused);  // takes the first point
  void SetPost(const XYZ& p);
  // pkt + percent / 100 * (post - pkt), not clamped.
  XYZ GetPointAtPercent(double percent) const;
};

typedef std::vector<XYZChain> XYZChainVector;

// Named dimensions with nominal factors. A dimension whose value equals the
// undefined marker is derived from a reference dimension:
// factor / reference factor * reference value. Reading may change the list
// (the first undefined dimension can take its factor as value, and the
// reference found is stored).
class CRatioList {
 public:
  struct Entry {
    CString name;
    double factor;
    double value;
  };

  CRatioList() { RemoveAll(); }

  void RemoveAll();
  void Add(CString name, double factor, double value);
  void SetUndefinedValue(double marker) { m_undefined = marker; }
  // Makes the named entry the reference unless its value is undefined or
  // the name is unknown; returns the reference position.
  int SetReference(CString name);
  // -1 when the name or a usable reference is missing.
  double GetValue(CString name, bool alwaysDerive);
  double GetValueWithReference(CString name, CString referenceName, bool alwaysDerive);
  double GetValueWithLargerReference(CString name, CString reference1, CString reference2);
  CString GetNameAt(int position);
  int FindName(CString name) const;
  int FindReference(int excluded);
  int ResolveFirstUndefined();

  const std::vector<Entry>& Entries() const { return m_entries; }
  int GetReference() const { return m_reference; }

 private:
  bool IsUndefined(double v) const { return v == m_undefined; }
  int FirstUndefinedWithFactor() const;

  std::vector<Entry> m_entries;
  int m_reference;
  bool m_allUndefined;
  double m_undefined;
};
