// The 3D sketch control's triangulation of planar polygons: ear clipping in
// the polygon's own plane. It needs no window.
#include "plotwerk3d.h"
#include "plotvec.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace {

using plotwerk::Cross;
using plotwerk::Dot;
using plotwerk::Len;
using plotwerk::Mul;
using plotwerk::Sub;
using plotwerk::V3;

struct V2 {
  double x, y;
};

// Twice the signed area of the triangle a, b, c (positive counter-clockwise).
double Orient(const V2& a, const V2& b, const V2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The ring of remaining corners (indexes into the corner arrays) and the
// tolerances of one polygon.
class EarClipper {
 public:
  EarClipper(std::vector<V2> q, double dTolLen, double dTolArea)
      : m_q(std::move(q)), m_tolLen(dTolLen), m_tolArea(dTolArea) {
    for (size_t i = 0; i < m_q.size(); i++) m_ring.push_back(static_cast<int>(i));
  }

  // Triangles as index triples in the ring's order.
  std::vector<int> Run() {
    std::vector<int> tri;
    DropStraight();
    while (m_ring.size() > 3) {
      size_t best = m_ring.size();
      for (size_t k = 0; k < m_ring.size(); k++) {
        if (IsEar(k)) {
          best = k;
          break;
        }
      }
      if (best == m_ring.size()) {
        // No clean ear (a self-touching or numerically ragged outline): clip
        // the most convex corner so that the loop always ends.
        double dMax = m_tolArea;
        for (size_t k = 0; k < m_ring.size(); k++) {
          const double o = Turn(k);
          if (o > dMax) {
            dMax = o;
            best = k;
          }
        }
        if (best == m_ring.size()) break;
      }
      // Corners that become flat on the way stay: the triangles then meet
      // corner to corner, without T-junctions.
      Clip(best, tri);
    }
    if (m_ring.size() == 3 && Turn(1) > m_tolArea) Clip(1, tri);
    return tri;
  }

 private:
  size_t Prev(size_t k) const { return (k + m_ring.size() - 1) % m_ring.size(); }
  size_t Next(size_t k) const { return (k + 1) % m_ring.size(); }
  const V2& Q(size_t k) const { return m_q[m_ring[k]]; }
  double Turn(size_t k) const { return Orient(Q(Prev(k)), Q(k), Q(Next(k))); }
  bool Same(const V2& a, const V2& b) const {
    return std::fabs(a.x - b.x) <= m_tolLen && std::fabs(a.y - b.y) <= m_tolLen;
  }

  // Removes corners of the outline that run straight on or turn straight
  // back: they span no area.
  void DropStraight() {
    for (size_t k = 0; m_ring.size() >= 3 && k < m_ring.size();) {
      if (std::fabs(Turn(k)) <= m_tolArea) {
        m_ring.erase(m_ring.begin() + static_cast<std::ptrdiff_t>(k));
        k = k > 0 ? k - 1 : 0;
      } else {
        k++;
      }
    }
  }

  bool IsEar(size_t k) const {
    if (Turn(k) <= m_tolArea) return false;  // reflex or flat corner
    const V2 &a = Q(Prev(k)), &b = Q(k), &c = Q(Next(k));
    for (size_t j = 0; j < m_ring.size(); j++) {
      if (j == k || j == Prev(k) || j == Next(k)) continue;
      const V2& p = Q(j);
      if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
      if (Orient(a, b, p) >= -m_tolArea && Orient(b, c, p) >= -m_tolArea && Orient(c, a, p) >= -m_tolArea)
        return false;  // another corner inside or on the candidate
    }
    return true;
  }

  void Clip(size_t k, std::vector<int>& tri) {
    tri.push_back(m_ring[Prev(k)]);
    tri.push_back(m_ring[k]);
    tri.push_back(m_ring[Next(k)]);
    m_ring.erase(m_ring.begin() + static_cast<std::ptrdiff_t>(k));
  }

  std::vector<V2> m_q;
  std::vector<int> m_ring;
  double m_tolLen, m_tolArea;
};

}  // namespace

LONG CPlotwerk3D::Triangulate(LONG nPoints, const float* pPoints) {
  m_Triangulation.clear();
  // At most 9 floats per corner come back, and their count is a LONG.
  if (!pPoints || nPoints < 3 || nPoints > INT32_MAX / 9) return 0;
  std::vector<V3> p;
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, dMag = 0;
  const size_t count = static_cast<size_t>(nPoints);
  for (size_t i = 0; i < count; i++) {
    const double c[3] = {pPoints[3 * i], pPoints[3 * i + 1], pPoints[3 * i + 2]};
    for (int a = 0; a < 3; a++) {
      if (!std::isfinite(c[a])) return 0;
      lo[a] = std::min(lo[a], c[a]);
      hi[a] = std::max(hi[a], c[a]);
      dMag = std::max(dMag, std::fabs(c[a]));
    }
    p.push_back({c[0], c[1], c[2]});
  }
  const double dExtent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  if (!(dExtent > 0)) return 0;
  // Tolerances follow the size of the polygon and the float resolution of
  // its coordinates.
  const double dTolLen = 1e-6 * std::max(dExtent, dMag);
  const double dTolArea = 1e-7 * dExtent * std::max(dExtent, dMag);

  // Near-equal successive corners (the last one with the first) are merged.
  std::vector<int> keep;
  for (size_t i = 0; i < count; i++)
    if (keep.empty() || Len(Sub(p[i], p[keep.back()])) > dTolLen) keep.push_back(static_cast<int>(i));
  while (keep.size() > 1 && Len(Sub(p[keep.back()], p[keep.front()])) <= dTolLen) keep.pop_back();
  if (keep.size() < 3) return 0;

  // The plane's normal by Newell's method; the frame (u, v) has u x v = n,
  // so the outline runs counter-clockwise in it.
  V3 n{0, 0, 0};
  for (size_t i = 0; i < keep.size(); i++) {
    const V3 &a = p[keep[i]], &b = p[keep[(i + 1) % keep.size()]];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  const double dLen = Len(n);
  if (dLen <= 2 * dTolArea) return 0;  // no area
  n = Mul(n, 1 / dLen);
  const V3 achse = std::fabs(n.x) <= std::fabs(n.y) && std::fabs(n.x) <= std::fabs(n.z) ? V3{1, 0, 0}
                   : std::fabs(n.y) <= std::fabs(n.z)                                   ? V3{0, 1, 0}
                                                                                         : V3{0, 0, 1};
  V3 u = Cross(n, achse);
  u = Mul(u, 1 / Len(u));
  const V3 v = Cross(n, u);

  std::vector<V2> q;
  for (int i : keep) q.push_back({Dot(Sub(p[i], p[keep[0]]), u), Dot(Sub(p[i], p[keep[0]]), v)});
  const std::vector<int> tri = EarClipper(std::move(q), dTolLen, dTolArea).Run();
  for (int k : tri) {
    const size_t i = static_cast<size_t>(keep[k]);
    m_Triangulation.insert(m_Triangulation.end(), pPoints + 3 * i, pPoints + 3 * i + 3);
  }
  return static_cast<LONG>(m_Triangulation.size());
}

void CPlotwerk3D::GetTriangulation(float* pBuffer) {
  if (pBuffer && !m_Triangulation.empty())
    std::memcpy(pBuffer, m_Triangulation.data(), m_Triangulation.size() * sizeof(float));
}
