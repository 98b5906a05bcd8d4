// Polygon bodies: the solids (lofts, extrusions, prisms, beams, arrow bars,
// bolts, crane wheels) and the cuts by planes.
#include "BoltTable.h"
#include "PolyField.h"
#include "ProfileDimensions.h"
#include "SBGeometry.h"

#include <algorithm>
#include <cmath>

namespace polyfield_solids {

struct Vec {
  double x, y, z;
};
Vec Minus(const XYZ& a, const XYZ& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec& a) { return std::sqrt(Dot(a, a)); }
Vec Times(const Vec& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
XYZ Plus(const XYZ& p, const Vec& v) { return XYZ(p.x + v.x, p.y + v.y, p.z + v.z); }
bool Finite(const Vec& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool FiniteXYZ(const XYZ& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The frame of an axis: a its unit direction, v the global z made square to
// it (the global y for an axis along z), u = v x a.
struct Frame {
  Vec u, v, a;
};

bool AxisFrame(const XYZ& from, const XYZ& to, Frame* f) {
  Vec a = Minus(to, from);
  double l = Length(a);
  if (!(l > 0) || !std::isfinite(l)) return false;
  a = Times(a, 1 / l);
  Vec up = std::hypot(a.x, a.y) < 1e-6 ? Vec{0, 1, 0} : Vec{0, 0, 1};
  double along = Dot(up, a);
  Vec v{up.x - along * a.x, up.y - along * a.y, up.z - along * a.z};
  v = Times(v, 1 / Length(v));
  *f = {Cross(v, a), v, a};
  return true;
}

XYZVector Place(const Frame& f, const XYZ& at, const XYVector& section) {
  XYZVector row;
  row.reserve(section.size());
  for (const XY& s : section) row.push_back(Plus(at, {f.u.x * s.x + f.v.x * s.y, f.u.y * s.x + f.v.y * s.y,
                                                      f.u.z * s.x + f.v.z * s.y}));
  return row;
}

// The loft faces of two rows, appended; false (nothing appended) when they
// cannot be joined.
bool Loft(XYZVector bottom, XYZVector top, XYZVectorList* out) {
  size_t nb = bottom.size(), nt = top.size();
  if (nb == 0 || nt == 0) return false;
  if (nb != nt && nb != 1 && nt != 1) return false;
  size_t n = std::max(nb, nt);
  for (size_t i = 0; i < n; i++)
    out->push_back({bottom[i % nb], top[i % nt], top[(i + 1) % nt], bottom[(i + 1) % nb]});
  bottom.push_back(bottom[0]);
  top.push_back(top[0]);
  out->push_back(std::move(bottom));
  out->push_back(std::move(top));
  return true;
}

// A regular polygon of `sides` corners on a circle of the diameter.
XYVector Regular(int sides, double diameter) {
  XYVector points;
  for (int i = 0; i < sides; i++) {
    double a = 2 * 3.141592653589793 * i / sides;
    points.push_back(XY(diameter / 2 * std::cos(a), diameter / 2 * std::sin(a)));
  }
  return points;
}

// A hexagon of the width across flats.
XYVector Hexagon(double acrossFlats) { return Regular(6, acrossFlats / std::cos(3.141592653589793 / 6)); }

// A prism of the section between two points on the frame's axis.
void Prism(const Frame& f, const XYZ& from, const XYZ& to, const XYVector& section, XYZVectorList* out) {
  Loft(Place(f, from, section), Place(f, to, section), out);
}

// A plane as a point and a unit normal (vector 1 x vector 2); false for
// one that spans no plane or is not finite.
struct Cutter {
  XYZ origin;
  Vec n;
};

bool MakeCutter(const CSBEbene& e, Cutter* c) {
  Vec v1{e.m_Vektor1.x, e.m_Vektor1.y, e.m_Vektor1.z}, v2{e.m_Vektor2.x, e.m_Vektor2.y, e.m_Vektor2.z};
  Vec n = Cross(v1, v2);
  double l = Length(n);
  if (!(l > 1e-12 * Length(v1) * Length(v2)) || !std::isfinite(l)) return false;
  c->origin = XYZ(e.m_Ursprung.x, e.m_Ursprung.y, e.m_Ursprung.z);
  c->n = Times(n, 1 / l);
  return FiniteXYZ(c->origin) && Finite(c->n);
}

double Distance(const Cutter& c, const XYZ& p) { return Dot(Minus(p, c.origin), c.n); }

// -1 behind, 0 on the plane within the point's tolerance (or at no finite
// distance, so that no crossing is computed with it), 1 in front.
int Side(const Cutter& c, const XYZ& p, double* d) {
  *d = Distance(c, p);
  if (!(std::fabs(*d) > p.tolerance) || !std::isfinite(*d)) return 0;
  return *d > 0 ? 1 : -1;
}

XYZ Crossing(const XYZ& a, double da, const XYZ& b, double db) {
  double t = da / (da - db);
  return XYZ(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

int Split(const XYZVector& polygon, const Cutter& c, XYZVector* front, XYZVector* back) {
  size_t n = polygon.size();
  std::vector<int> side(n);
  std::vector<double> d(n);
  bool anyFront = false, anyBack = false;
  for (size_t i = 0; i < n; i++) {
    side[i] = Side(c, polygon[i], &d[i]);
    anyFront = anyFront || side[i] > 0;
    anyBack = anyBack || side[i] < 0;
  }
  if (!anyFront || !anyBack) {
    if (anyFront) *front = polygon;
    if (anyBack) *back = polygon;
    return 0;
  }
  for (size_t i = 0; i < n; i++) {
    size_t j = (i + 1) % n;
    if (side[i] >= 0) front->push_back(polygon[i]);
    if (side[i] <= 0) back->push_back(polygon[i]);
    if (side[i] * side[j] < 0) {
      XYZ q = Crossing(polygon[i], d[i], polygon[j], d[j]);
      front->push_back(q);
      back->push_back(q);
    }
  }
  return 1;
}

}  // namespace polyfield_solids

// ------------------------------------------------------------- solids

int CPolyField::SetLoft(XYZVector bottom, XYZVector top) {
  Clear();
  polyfield_solids::Loft(std::move(bottom), std::move(top), &m_polygons);
  return GetPolygonCount();
}

int CPolyField::SetExtrusion(XYZ from, XYZ to, XYVector startSection, XYVector endSection) {
  Clear();
  polyfield_solids::Frame f;
  if (!polyfield_solids::AxisFrame(from, to, &f)) return 0;
  polyfield_solids::Loft(polyfield_solids::Place(f, from, startSection), polyfield_solids::Place(f, to, endSection),
                         &m_polygons);
  return GetPolygonCount();
}

int CPolyField::SetPrism(XYZ from, XYZ to, XYVector section) { return SetExtrusion(from, to, section, section); }

int CPolyField::SetBeam(XYZ from, XYZ to, double width, double height) {
  if (!std::isfinite(width) || !std::isfinite(height)) {
    Clear();
    return 0;
  }
  double w = width / 2, h = height / 2;
  return SetPrism(from, to, {XY(-w, -h), XY(w, -h), XY(w, h), XY(-w, h)});
}

int CPolyField::SetArrowBar(XYZ from, XYZ to, double size, bool second, XYZ direction, double length) {
  using namespace polyfield_solids;
  Clear();
  m_rgbcolor = 0x4040C0;
  Frame f;
  if (!std::isfinite(size) || !AxisFrame(from, to, &f)) return 0;
  double s = size / 2;
  XYVector square = {XY(-s, -s), XY(s, -s), XY(s, s), XY(-s, s)};
  Prism(f, from, to, square, &m_polygons);
  Vec d{direction.x, direction.y, direction.z};
  double l = Length(d);
  if (second && l > 0 && std::isfinite(l) && std::isfinite(length)) {
    d = Times(d, length / l);
    XYZ from2 = Plus(from, Times(d, 0.1)), to2 = Plus(to, Times(d, 0.2));
    Frame f2;
    if (AxisFrame(from2, to2, &f2)) Prism(f2, from2, to2, square, &m_polygons);
  }
  return GetPolygonCount();
}

int CPolyField::SetBolt(XYZ from, XYZ to, double d, double h) {
  using namespace polyfield_solids;
  Clear();
  Frame f;
  if (!m_control || !(d > 0) || !(h > 0) || !std::isfinite(d) || !std::isfinite(h) || !AxisFrame(from, to, &f))
    return 0;
  XYZ p1 = Plus(from, Times(f.a, -0.2 * h)), p2 = Plus(from, Times(f.a, -0.7 * h)), p3 = Plus(from, Times(f.a, -h));
  Prism(f, from, p1, Regular(12, d), &m_polygons);
  Prism(f, p1, p2, Regular(6, 1.4 * d), &m_polygons);
  Prism(f, p2, p3, Regular(12, 1.7 * d), &m_polygons);
  return GetPolygonCount();
}

int CPolyField::SetBoltBySize(int size, bool secondSet, XYZ from, XYZ to, double diameter) {
  using namespace polyfield_solids;
  Clear();
  const BoltDimensions* b = GetBoltDimensions(BoltRow(size), secondSet);
  Frame f;
  if (!b || !m_control || !AxisFrame(from, to, &f)) return 0;
  double scale = diameter > 0 && std::isfinite(diameter) ? diameter / b->d : 1;
  double k = b->k * scale, m = b->m * scale, d = b->d * scale, s = b->s * scale;
  Prism(f, Plus(from, Times(f.a, -k)), from, Hexagon(s), &m_polygons);
  Prism(f, from, Plus(to, Times(f.a, m + 0.25 * d)), Regular(12, d), &m_polygons);
  Prism(f, to, Plus(to, Times(f.a, m)), Hexagon(s), &m_polygons);
  return GetPolygonCount();
}

namespace polyfield_solids {
// A cylinder from the extents of a catalogue profile of the series.
void Wheel(const char* series, CString name, XYZ from, XYZ to, double unitFactor, int sides, XYZVectorList* out) {
  Frame f;
  if (!(unitFactor > 0) || !std::isfinite(unitFactor) || !AxisFrame(from, to, &f)) return;
  double w = 0, h = 0, offset = 0;
  if (GetProfileExtents(series, name, &w, &h, &offset) == -1 &&
      GetProfileExtents(series, name + " rolle", &w, &h, &offset) == -1)
    return;
  w /= unitFactor;
  h /= unitFactor;
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
  Prism(f, from, Plus(from, Times(f.a, h)), Regular(std::clamp(sides, 3, 1024), w), out);
}
}  // namespace polyfield_solids

int CPolyField::SetRoller(CString name, XYZ from, XYZ to, double unitFactor, int sides) {
  Clear();
  polyfield_solids::Wheel("Rollen", name, from, to, unitFactor, sides, &m_polygons);
  return GetPolygonCount();
}

int CPolyField::SetWheelFlange(CString name, XYZ from, XYZ to, double unitFactor, int sides) {
  Clear();
  polyfield_solids::Wheel("Spurkranz", name, from, to, unitFactor, sides, &m_polygons);
  return GetPolygonCount();
}

// ------------------------------------------------------------- cuts

int CPolyField::SplitPolygonByPlane(const XYZVector& polygon, const CSBEbene& plane, XYZVector* front,
                                    XYZVector* back) {
  XYZVector f, b;
  polyfield_solids::Cutter c;
  int crossed = polyfield_solids::MakeCutter(plane, &c) ? polyfield_solids::Split(polygon, c, &f, &b) : 0;
  if (front) *front = std::move(f);
  if (back) *back = std::move(b);
  return crossed;
}

int CPolyField::CutByPlane(const CSBEbene& plane, XYZVectorList* front, XYZVectorList* back) {
  polyfield_solids::Cutter c;
  if (!polyfield_solids::MakeCutter(plane, &c)) return GetPolygonCount();
  if (!m_triangulated) MergePoints();
  XYZVectorList parts;
  parts.reserve(m_polygons.size());
  bool split = false;
  for (XYZVector& polygon : m_polygons) {
    XYZVector f, b;
    if (polyfield_solids::Split(polygon, c, &f, &b)) {
      split = true;
      parts.push_back(f);
      parts.push_back(b);
    } else {
      parts.push_back(std::move(polygon));
    }
    if (front && !f.empty()) front->push_back(std::move(f));
    if (back && !b.empty()) back->push_back(std::move(b));
  }
  m_polygons = std::move(parts);
  if (split) m_triangulated = false;
  return GetPolygonCount();
}

int CPolyField::SectionByPlane(const CSBEbene& plane, XYZVectorList* segments) const {
  using namespace polyfield_solids;
  Cutter c;
  if (!segments || !MakeCutter(plane, &c)) return 0;
  int made = 0;
  for (const XYZVector& polygon : m_polygons) {
    size_t n = polygon.size();
    if (n < 3) continue;
    std::vector<int> side(n);
    std::vector<double> d(n);
    bool anyFront = false, anyBack = false;
    for (size_t i = 0; i < n; i++) {
      side[i] = Side(c, polygon[i], &d[i]);
      anyFront = anyFront || side[i] > 0;
      anyBack = anyBack || side[i] < 0;
    }
    if (!anyFront || !anyBack) continue;
    // The points where the outline meets the plane, ordered along the line
    // in which the polygon's plane meets it, pair by pair.
    XYZVector hits;
    for (size_t i = 0; i < n; i++) {
      size_t j = (i + 1) % n;
      if (side[i] == 0 && FiniteXYZ(polygon[i])) hits.push_back(polygon[i]);
      if (side[i] * side[j] < 0) hits.push_back(Crossing(polygon[i], d[i], polygon[j], d[j]));
    }
    Vec normal{0, 0, 0};
    for (size_t i = 0; i < n; i++) {
      const XYZ &p = polygon[i], &q = polygon[(i + 1) % n];
      normal.x += (p.y - q.y) * (p.z + q.z);
      normal.y += (p.z - q.z) * (p.x + q.x);
      normal.z += (p.x - q.x) * (p.y + q.y);
    }
    Vec along = Cross(c.n, normal);
    if (!Finite(along)) continue;
    std::sort(hits.begin(), hits.end(), [&](const XYZ& a, const XYZ& b) {
      return Dot({a.x, a.y, a.z}, along) < Dot({b.x, b.y, b.z}, along);
    });
    for (size_t i = 0; i + 1 < hits.size(); i += 2, made++) segments->push_back({hits[i], hits[i + 1]});
  }
  return made;
}

int CPolyField::CutByField(const CPolyField& other, bool eachFromOriginal) {
  CPolyField cutter(other);
  cutter.MergePoints();
  std::vector<CSBEbene> planes;
  for (const XYZVector& face : cutter.m_polygons) {
    if (face.size() < 3) continue;
    CSBEbene plane(CSBPunkt(face[0].x, face[0].y, face[0].z), CSBPunkt(face[1].x, face[1].y, face[1].z),
                   CSBPunkt(face[2].x, face[2].y, face[2].z));
    polyfield_solids::Cutter c;
    if (polyfield_solids::MakeCutter(plane, &c)) planes.push_back(plane);
  }
  if (planes.empty()) return GetPolygonCount();
  if (eachFromOriginal) {
    XYZVectorList collected;
    bool triangulated = true;
    for (const CSBEbene& plane : planes) {
      CPolyField copy(*this);
      copy.CutByPlane(plane);
      triangulated = triangulated && copy.m_triangulated;
      collected.insert(collected.end(), std::make_move_iterator(copy.m_polygons.begin()),
                       std::make_move_iterator(copy.m_polygons.end()));
    }
    m_polygons = std::move(collected);
    m_triangulated = triangulated;
  } else {
    for (const CSBEbene& plane : planes) CutByPlane(plane);
  }
  if (m_polygons.size() >= kCutDuplicateLimit) RemoveDuplicatePolygons();
  return GetPolygonCount();
}

int CPolyField::CutByPolygon(XYZVector polygon) {
  CPolyField face(m_control);
  face.AddPolygon(std::move(polygon));
  return CutByField(face, false);
}
