// Polygon bodies: their data, the duplicate and point clean-ups, the
// transformations, the document reader and drawing. The solids and the cuts
// are in PolyFieldSolids.cpp.
#include "PolyField.h"

#include "PointListTransform.h"
#include "SBGeometry.h"
#include "afxwin.h"
#include "linguor.h"
#include "plotwerk3d.h"
#include "qrdom.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

const COLORREF CPolyField::kColouredFaces[8] = {0x8000,   0x800000, 0x40C0C0, 0x64B4,
                                                0xC0C0C0, 0x3CA0FC, 0xFFFF00, 0xFF3787};

namespace polyfield {

bool FinitePoint(const XYZ& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool FinitePolygon(const XYZVector& polygon) {
  return std::all_of(polygon.begin(), polygon.end(), FinitePoint);
}

// a equals b within b's tolerance, on every axis.
bool EqualWithin(const XYZ& a, const XYZ& b) {
  return std::fabs(a.x - b.x) < b.tolerance && std::fabs(a.y - b.y) < b.tolerance &&
         std::fabs(a.z - b.z) < b.tolerance;
}

// Cubic cells over space, so that the points within a reach of a point are
// found in the few cells around it. The cells are eight times the reach
// wide, so the reach around a point mostly stays in one or two cells per
// axis. Cell indices are clamped for huge coordinates; those points share
// an edge cell, which stays correct (every candidate is tested exactly) and
// only costs time.
struct CellKey {
  long long x, y, z;
  bool operator==(const CellKey&) const = default;
};
struct CellKeyHash {
  size_t operator()(const CellKey& k) const {
    size_t h = std::hash<long long>()(k.x);
    h = h * 1000003u ^ std::hash<long long>()(k.y);
    return h * 1000003u ^ std::hash<long long>()(k.z);
  }
};
struct CellPair {
  CellKey a, b;
  bool operator==(const CellPair&) const = default;
};
struct CellPairHash {
  size_t operator()(const CellPair& k) const { return CellKeyHash()(k.a) * 31u ^ CellKeyHash()(k.b); }
};

class CellSpace {
 public:
  // reach: the largest distance per axis at which points are still sought
  // (finite and positive, or infinite: one cell for all).
  explicit CellSpace(double reach) : m_reach(reach), m_cell(std::isfinite(reach) ? 8 * reach : 0) {}
  CellKey Key(const XYZ& p) const { return {Index(p.x), Index(p.y), Index(p.z)}; }
  // Calls f(cell) for every cell that holds points within the reach of p.
  template <class F>
  void Around(const XYZ& p, F&& f) const {
    CellKey lo = Key(XYZ(p.x - m_reach, p.y - m_reach, p.z - m_reach));
    CellKey hi = Key(XYZ(p.x + m_reach, p.y + m_reach, p.z + m_reach));
    for (long long x = lo.x; x <= hi.x; x++)
      for (long long y = lo.y; y <= hi.y; y++)
        for (long long z = lo.z; z <= hi.z; z++) f(CellKey{x, y, z});
  }

 private:
  long long Index(double v) const {
    if (m_cell == 0 || !std::isfinite(v)) return 0;
    double q = std::floor(v / m_cell);
    const double limit = 4e18;
    return static_cast<long long>(std::clamp(q, -limit, limit));
  }
  double m_reach, m_cell;
};

// Points by their cell.
class PointGrid {
 public:
  explicit PointGrid(double reach) : m_space(reach) {}
  void Add(const XYZ& p, size_t value) {
    if (FinitePoint(p)) m_cells[m_space.Key(p)].push_back(value);
  }
  // Calls f(value) for every value added at a point that can lie within
  // the reach of p.
  template <class F>
  void Near(const XYZ& p, F&& f) const {
    if (!FinitePoint(p)) return;
    m_space.Around(p, [&](const CellKey& k) {
      auto it = m_cells.find(k);
      if (it != m_cells.end())
        for (size_t v : it->second) f(v);
    });
  }

 private:
  CellSpace m_space;
  std::unordered_map<CellKey, std::vector<size_t>, CellKeyHash> m_cells;
};

// Polygons by the cells of their first two points. A polygon that
// IsSamePolygon3D finds equal to a kept one has a point within the reach
// of the kept one's first point, and a neighbour of that point within the
// reach of its second point (the comparison walks from neighbour to
// neighbour), so the candidates come from the cell pairs of neighbouring
// points: a fan of polygons sharing their first point still finds few.
class PolygonGrid {
 public:
  explicit PolygonGrid(double reach) : m_space(reach) {}
  void Add(const XYZVector& polygon, size_t value) {
    if (polygon.size() >= 3 && FinitePoint(polygon[0]) && FinitePoint(polygon[1]))
      m_cells[{m_space.Key(polygon[0]), m_space.Key(polygon[1])}].push_back(value);
  }
  // Calls f(value) for every kept polygon that can equal the polygon
  // (values may come more than once).
  template <class F>
  void Candidates(const XYZVector& polygon, F&& f) const {
    size_t n = polygon.size();
    if (n < 3) return;
    for (size_t i = 0; i < n; i++) {
      if (!FinitePoint(polygon[i])) continue;
      for (size_t j : {(i + 1) % n, (i + n - 1) % n}) {
        if (!FinitePoint(polygon[j])) continue;
        m_space.Around(polygon[i], [&](const CellKey& a) {
          m_space.Around(polygon[j], [&](const CellKey& b) {
            auto it = m_cells.find({a, b});
            if (it != m_cells.end())
              for (size_t v : it->second) f(v);
          });
        });
      }
    }
  }

 private:
  CellSpace m_space;
  std::unordered_map<CellPair, std::vector<size_t>, CellPairHash> m_cells;
};

// The largest finite tolerance of the points (0 when none is positive);
// infinite when a point has an infinite one.
double LargestTolerance(const XYZVector& points, double largest) {
  for (const XYZ& p : points)
    if (p.tolerance > largest) largest = p.tolerance;   // NaN never counts
  return largest;
}

void ToFloats(const XYZVector& polygon, std::vector<float>* out) {
  out->clear();
  out->reserve(3 * polygon.size());
  for (const XYZ& p : polygon) {
    out->push_back(static_cast<float>(p.x));
    out->push_back(static_cast<float>(p.y));
    out->push_back(static_cast<float>(p.z));
  }
}

bool AllFinite(const std::vector<float>& floats) {
  return std::all_of(floats.begin(), floats.end(), [](float f) { return std::isfinite(f); });
}

// Whether the float triples can be drawn: the count fits the control's
// short and every coordinate is finite after the conversion.
bool Drawable(const XYZVector& polygon, const std::vector<float>& floats) {
  return polygon.size() <= CPolyField::kMaxDrawnPoints && AllFinite(floats);
}

CString Translate(const char* text) { return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "Sketch", text)); }

}  // namespace polyfield

// ------------------------------------------------------------- data

CPolyField::CPolyField(CPlotwerk3D* control, COLORREF rgbcolor, bool reflective)
    : m_rgbcolor(rgbcolor), m_reflective(reflective) {
  Attach(control);
}

CPolyField::CPolyField(const CPolyField& other) { CopyFrom(other); }

CPolyField& CPolyField::operator=(const CPolyField& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

CPolyField::~CPolyField() = default;

void CPolyField::CopyFrom(const CPolyField& other) {
  if (this == &other) return;
  Attach(other.m_control == other.m_own.get() ? nullptr : other.m_control);
  m_triangulated = other.m_triangulated;
  m_polygons = other.m_polygons;
  m_rgbcolor = other.m_rgbcolor;
  m_reflective = other.m_reflective;
}

void CPolyField::SetControl(CPlotwerk3D* control) { Attach(control); }

void CPolyField::Attach(CPlotwerk3D* control) {
  if (!control) {
    if (!m_own) m_own = std::make_unique<CPlotwerk3D>();
    control = m_own.get();
  }
  m_control = control;
}

void CPolyField::Clear() {
  m_polygons.clear();
  m_triangulated = false;
}

void CPolyField::AddPolygon(XYZVector polygon) {
  m_polygons.push_back(std::move(polygon));
  m_triangulated = false;
}

void CPolyField::AddPolygons(XYZVectorList polygons) {
  m_polygons.insert(m_polygons.end(), std::make_move_iterator(polygons.begin()),
                    std::make_move_iterator(polygons.end()));
  m_triangulated = false;
}

void CPolyField::Append(const CPolyField& other) {
  bool both = m_triangulated && other.m_triangulated;
  XYZVectorList copy = other.m_polygons;   // the other body may be this one
  m_polygons.insert(m_polygons.end(), copy.begin(), copy.end());
  m_triangulated = both;
}

void CPolyField::AppendMoved(const CPolyField& other, XYZ offset) {
  if (!polyfield::FinitePoint(offset)) return;
  bool both = m_triangulated && other.m_triangulated;
  XYZVectorList copy = other.m_polygons;
  for (XYZVector& polygon : copy) MovePoints3D(&polygon, offset);
  m_polygons.insert(m_polygons.end(), copy.begin(), copy.end());
  m_triangulated = both;
}

void CPolyField::RemovePolygon(int index) {
  if (index < 0 || index >= GetPolygonCount()) return;
  m_polygons.erase(m_polygons.begin() + index);
}

void CPolyField::RemovePolygons(int first, int last) {
  if (first < 0 || first > last || last >= GetPolygonCount()) return;
  m_polygons.erase(m_polygons.begin() + first, m_polygons.begin() + last + 1);
}

void CPolyField::RemoveDuplicatePolygons() {
  // IsSamePolygon3D compares within the tolerances of the kept polygon's
  // points; the grid's reach is the largest of them.
  double reach = 0;
  for (const XYZVector& polygon : m_polygons) reach = polyfield::LargestTolerance(polygon, reach);
  if (!(reach > 0)) return;   // no point can equal another
  polyfield::PolygonGrid grid(reach);
  XYZVectorList kept;
  std::vector<size_t> seen;   // per kept polygon: the last polygon tested against it
  size_t stamp = 0;
  for (XYZVector& polygon : m_polygons) {
    bool duplicate = false;
    ++stamp;
    grid.Candidates(polygon, [&](size_t j) {
      if (duplicate || seen[j] == stamp) return;
      seen[j] = stamp;
      duplicate = IsSamePolygon3D(kept[j], polygon);
    });
    if (duplicate) continue;
    grid.Add(polygon, kept.size());
    kept.push_back(std::move(polygon));
    seen.push_back(0);
  }
  m_polygons = std::move(kept);
}

void CPolyField::RemoveCollinearPoints(XYZVector& polygon) {
  if (polygon.size() < 3) return;
  // A repeated first point at the end closes the polygon; it is set aside
  // and put back.
  bool repeated = polygon.size() >= 4 && polyfield::EqualWithin(polygon.back(), polygon.front());
  XYZVector work(polygon.begin(), polygon.end() - (repeated ? 1 : 0));
  size_t n = work.size();
  if (n < 3) return;
  auto punkt = [](const XYZ& p) { return CSBPunkt(p.x, p.y, p.z); };
  XYZVector kept;
  size_t removed = 0;
  for (size_t i = 0; i < n; i++) {
    const XYZ& before = kept.empty() ? work[n - 1] : kept.back();
    const XYZ& after = i + 1 < n ? work[i + 1] : kept.front();
    if (n - removed > 3 && punkt(work[i]).IsOnStrecke(punkt(before), punkt(after))) {
      removed++;
      continue;
    }
    kept.push_back(work[i]);
  }
  if (repeated) kept.push_back(kept.front());
  polygon = std::move(kept);
}

void CPolyField::MergePoints() {
  for (XYZVector& polygon : m_polygons) {
    XYZVector merged;
    merged.reserve(polygon.size());
    for (const XYZ& p : polygon)
      if (merged.empty() || !polyfield::EqualWithin(merged.back(), p)) merged.push_back(p);
    polygon = std::move(merged);
  }
}

// ------------------------------------------------------------- transformations

void CPolyField::MirrorX(double a) {
  if (!std::isfinite(a)) return;
  for (XYZVector& polygon : m_polygons)
    for (XYZ& p : polygon) p.x = 2 * a - p.x;
}

void CPolyField::MirrorY(double a) {
  if (!std::isfinite(a)) return;
  for (XYZVector& polygon : m_polygons)
    for (XYZ& p : polygon) p.y = 2 * a - p.y;
}

void CPolyField::Move(XYZ offset) {
  if (!polyfield::FinitePoint(offset)) return;
  for (XYZVector& polygon : m_polygons) MovePoints3D(&polygon, offset);
}

void CPolyField::Rotate(double ax, double ay, double az) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(az)) return;
  for (XYZVector& polygon : m_polygons)
    RotatePointArray3D(polygon.data(), static_cast<int>(polygon.size()), ax, ay, az);
}

void CPolyField::Scale(double fx, double fy, double fz) {
  if (!std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(fz)) return;
  for (XYZVector& polygon : m_polygons) ScalePoints3D(&polygon, XYZ(0, 0, 0), XYZ(fx, fy, fz));
}

int CPolyField::Triangulate() {
  XYZVectorList triangles;
  for (const XYZVector& polygon : m_polygons) TriangulatePolygon3D(m_control, polygon, &triangles);
  m_polygons = std::move(triangles);
  m_triangulated = true;
  return GetPolygonCount();
}

// ------------------------------------------------------------- document

int CPolyField::Read(int parent, CString name) {
  m_polygons.clear();
  int element = QRDOM_FindFirstChild(parent, name);
  if (!element) return 0;
  m_triangulated = QRDOM_GetInt(element, "istriangulated") != 0;
  m_rgbcolor = static_cast<COLORREF>(QRDOM_GetInt(element, "rgbcolor"));
  m_reflective = QRDOM_GetInt(element, "reflective") != 0;
  for (int poly = QRDOM_FindFirstChild(element, "polygon"); poly; poly = QRDOM_FindNextChild(poly, "polygon")) {
    XYZVector points;
    for (int p = QRDOM_FindFirstChild(poly, "p"); p; p = QRDOM_FindNextChild(p, "p"))
      points.emplace_back(QRDOM_GetDouble(p, "x"), QRDOM_GetDouble(p, "y"), QRDOM_GetDouble(p, "z"));
    m_polygons.push_back(std::move(points));
  }
  return GetPolygonCount();
}

// ------------------------------------------------------------- drawing

int CPolyField::Draw(CPlotwerk3D* control, bool edgesOnly, bool report) {
  if (m_polygons.empty()) return 0;
  CPlotwerk3D* c = control ? control : m_control;
  if (m_rgbcolor != kNoColour) c->SetStyle(static_cast<LONG>(m_rgbcolor), m_reflective, "", 0, 0);
  std::vector<float> floats;
  for (size_t i = 0; i < m_polygons.size(); i++) {
    const XYZVector& polygon = m_polygons[i];
    if (edgesOnly) {
      for (size_t k = 0; k + 1 < polygon.size(); k++) {
        polyfield::ToFloats({polygon[k], polygon[k + 1]}, &floats);
        c->DrawPolyline(2, floats.data());
      }
      continue;
    }
    if (polygon.empty()) continue;
    polyfield::ToFloats(polygon, &floats);
    if (!polyfield::Drawable(polygon, floats)) {
      if (report) {
        CString text = polyfield::Translate("DEBUG-MESSAGE: CPolyField::Draw(..) ==> Fehler in der Methode DrawPolygonPtr bei "
                                 "Polygon Nr. ");
        CString number;
        number.Format("%zu", i);
        AfxMessageBox(text + number + polyfield::Translate("\nNachfolgend das Polygon!"), MB_OK);
      }
      continue;
    }
    c->DrawPolygon(static_cast<short>(polygon.size()), floats.data(), TRUE);
  }
  return 0;
}

void CPolyField::DrawColoured(CPlotwerk3D* control) {
  CPlotwerk3D* c = control ? control : m_control;
  std::vector<float> floats;
  for (size_t i = 0; i < m_polygons.size(); i++) {
    const XYZVector& polygon = m_polygons[i];
    if (polygon.empty()) continue;
    polyfield::ToFloats(polygon, &floats);
    if (!polyfield::Drawable(polygon, floats)) continue;
    c->SetStyle(static_cast<LONG>(kColouredFaces[i % 8]), m_reflective, "", 0, 0);
    c->DrawPolygon(static_cast<short>(polygon.size()), floats.data(), FALSE);
  }
}

// ------------------------------------------------------------- point-list helpers

void AssignPolygonList(XYZVectorList* target, const XYZVectorList& source) {
  if (target && target != &source) *target = source;
}

int RemoveDuplicateInts(std::vector<int>* values) {
  if (!values) return 0;
  std::unordered_set<int> seen;
  std::vector<int> kept;
  for (int v : *values)
    if (seen.insert(v).second) kept.push_back(v);
  *values = std::move(kept);
  return static_cast<int>(values->size());
}

int RemoveDuplicatePoints3D(XYZVector* points) {
  if (!points) return 0;
  double reach = polyfield::LargestTolerance(*points, 0);
  if (!(reach > 0)) return static_cast<int>(points->size());
  polyfield::PointGrid grid(reach);
  XYZVector kept;
  for (const XYZ& p : *points) {
    bool duplicate = false;
    grid.Near(p, [&](size_t j) { duplicate = duplicate || polyfield::EqualWithin(kept[j], p); });
    if (duplicate) continue;
    grid.Add(p, kept.size());
    kept.push_back(p);
  }
  *points = std::move(kept);
  return static_cast<int>(points->size());
}

void SwapCSBPunkt(CSBPunkt* a, CSBPunkt* b) {
  if (!a || !b) return;
  std::swap(a->x, b->x);
  std::swap(a->y, b->y);
  std::swap(a->z, b->z);
}

int TriangulatePolygon3D(CPlotwerk3D* control, const XYZVector& polygon, XYZVectorList* triangles) {
  if (!control || !triangles || polygon.size() < 3 || polygon.size() > static_cast<size_t>(LONG_MAX / 9)) return 0;
  std::vector<float> floats;
  polyfield::ToFloats(polygon, &floats);
  if (!polyfield::AllFinite(floats)) return 0;
  LONG count = control->Triangulate(static_cast<LONG>(polygon.size()), floats.data());
  if (count <= 0) return 0;
  std::vector<float> result(static_cast<size_t>(count));
  control->GetTriangles(result.data());
  int made = 0;
  for (size_t i = 0; i + 9 <= result.size(); i += 9, made++) {
    const float* t = &result[i];
    triangles->push_back({XYZ(t[0], t[1], t[2]), XYZ(t[3], t[4], t[5]), XYZ(t[6], t[7], t[8])});
  }
  return made;
}

int TriangulatePolygons3D(CPlotwerk3D* control, const XYZVectorList& polygons, XYZVectorList* triangles) {
  int made = 0;
  for (const XYZVector& polygon : polygons) made += TriangulatePolygon3D(control, polygon, triangles);
  return made;
}
