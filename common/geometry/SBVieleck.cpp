// The polygon face: validation, area, centroid, point containment, boundary
// tests and crossings with lines.
#include "SBFlaeche.h"

#include <cmath>
#include <utility>

// A polygon lying in a plane, stored as a flat list of local (x, y) pairs in m_Ecken; the point
// constructors turn global points into these through the plane's GlobalToLocal, while the
// two-array constructor takes raw local coordinates. Every constructor and Set ends in Pruefen,
// which drops repeated neighbouring vertices, rejects fewer than three vertices, overlapping or
// crossing edges and zero area, turns a clockwise outline counter-clockwise and only then sets
// m_bValid. Area, centroid and containment work in local coordinates; boundary and line crossings
// use global vertices from LocalToGlobal.
CSBVieleck::CSBVieleck(const CSBVieleck& v) : CSBFlaeche() {
  m_nType = SBTYP_VIELECK;
  Set(v);
}

CSBVieleck::CSBVieleck(const CSBEbene& e, const CSBPunktArray& punkte) : CSBFlaeche(e) {
  m_nType = SBTYP_VIELECK;
  for (INT_PTR i = 0; i < punkte.GetSize(); i++) AddLokal(punkte[i]);
  Pruefen();
}

CSBVieleck::CSBVieleck(const CSBEbene& e, const CSBDPunktArray& punkte) : CSBFlaeche(e) {
  m_nType = SBTYP_VIELECK;
  for (INT_PTR i = 0; i < punkte.GetSize(); i++) AddLokal(punkte[i]);
  Pruefen();
}

CSBVieleck::CSBVieleck(const CSBEbene& e, const CSBPunkt* pPunkte, int n) : CSBFlaeche(e) {
  m_nType = SBTYP_VIELECK;
  for (int i = 0; pPunkte && i < n; i++) AddLokal(pPunkte[i]);
  Pruefen();
}

CSBVieleck::CSBVieleck(const CSBEbene& e, const double* pX, const double* pY, int n) : CSBFlaeche(e) {
  m_nType = SBTYP_VIELECK;
  for (int i = 0; pX && pY && i < n; i++) {
    m_Ecken.Add(pX[i]);
    m_Ecken.Add(pY[i]);
  }
  Pruefen();
}

void CSBVieleck::AddLokal(const CSBPunkt& global) {
  // On a degenerate plane the points have no local coordinates; the face
  // stays without vertices and is invalid.
  CSBPunkt lokal;
  if (!GlobalToLocal(global, lokal)) return;
  m_Ecken.Add(lokal.x);
  m_Ecken.Add(lokal.y);
}

void CSBVieleck::Set(const CSBVieleck& v) {
  if (&v == this) return;
  CSBEbene::Set(v);
  m_Ecken.Copy(v.m_Ecken);
  Pruefen();
}

// An index outside 0..n-1 falls back to vertex 0, and a polygon without vertices yields the
// default point, so callers can index cyclically with (i + 1) % n.
CSBPunkt CSBVieleck::GetEckpunktLokal(int i) const {
  const int n = GetEckenzahl();
  if (n == 0) return CSBPunkt();
  if (i < 0 || i >= n) i = 0;
  return CSBPunkt(m_Ecken[2 * i], m_Ecken[2 * i + 1], 0);
}

CSBPunkt CSBVieleck::GetEckpunkt(int i) const {
  CSBPunkt p = GetEckpunktLokal(i);
  LocalToGlobal(p);
  return p;
}

// Signed shoelace sum: the unit square (0,0),(1,0),(1,1),(0,1) gives terms 0, 1, 1, 0, so an area
// of 1; the same square run clockwise gives -1.
double CSBVieleck::GetFlaecheninhalt() const {
  const int n = GetEckenzahl();
  double a = 0;
  for (int i = 0; i < n; i++) {
    const CSBPunkt p = GetEckpunktLokal(i), q = GetEckpunktLokal((i + 1) % n);
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

int CSBVieleck::Pruefen() {
  m_bValid = 0;
  if (IsNull()) return 0;
  int n = GetEckenzahl();
  if (n < 3) return 0;
  // i is not advanced after a removal, so the vertex that moved into slot i is compared again, and
  // the last vertex is compared with the first. (0,0),(0,0),(1,0),(0,1) loses its first vertex and
  // keeps three.
  for (int i = 0; i < n;) {
    const CSBPunkt p = GetEckpunktLokal(i), q = GetEckpunktLokal((i + 1) % n);
    if (std::fabs(p.x - q.x) <= SB_EPS && std::fabs(p.y - q.y) <= SB_EPS) {
      m_Ecken.RemoveAt(2 * i, 2);
      if (--n < 3) return 0;
    } else {
      i++;
    }
  }
  // Edge k runs from vertex k - 1 to vertex k; edge n closes the polygon.
  auto kante = [this, n](int k) { return CSBGerade(GetEckpunktLokal(k - 1), GetEckpunktLokal(k % n)); };
  for (int q = 1; q < n; q++) {
    const CSBGerade a = kante(q);
    for (int r = q + 1; r <= n; r++) {
      const CSBGerade b = kante(r);
      CSBGerade vereinigung;
      if (a.GetVereinigung(b, &vereinigung) &&
          vereinigung.GetLength() - a.GetLength() - b.GetLength() < -SB_EPS)
        return 0;  // collinear edges overlap
      // Edges 1 and n share vertex 0, just as edges q and q+1 share vertex q, so their meeting
      // point is not a crossing.
      const bool bNachbarn = r == q + 1 || (q == 1 && r == n);
      CSBPunkt x;
      double t;
      if (!bNachbarn && a.GetSchnittpunkt(b, x) && a.GetParameter(x, t, 1) && b.GetParameter(x, t, 1))
        return 0;  // crossing edges
    }
  }
  const double flaeche = GetFlaecheninhalt();
  if (std::fabs(flaeche) <= SB_EPS) return 0;
  // Reversing the vertex pairs turns a negative area positive, so a valid polygon always runs
  // counter-clockwise in local coordinates.
  if (flaeche < 0) {
    for (int i = 0; i < n / 2; i++) {
      std::swap(m_Ecken[2 * i], m_Ecken[2 * (n - 1 - i)]);
      std::swap(m_Ecken[2 * i + 1], m_Ecken[2 * (n - 1 - i) + 1]);
    }
  }
  m_bValid = 1;
  return 1;
}

int CSBVieleck::Contains(const CSBPunkt& p) const {
  if (IsEmpty()) return 0;
  double u, v;
  if (!GetParameter(p, u, v)) return 0;
  CSBPunkt lokal;
  GlobalToLocal(p, lokal);
  return ContainsLocal(lokal.x, lokal.y);
}

int CSBVieleck::ContainsLocal(double u, double v) const {
  if (IsEmpty()) return 0;
  const int n = GetEckenzahl();
  const CSBPunkt p(u, v, 0);
  for (int i = 0; i < n; i++) {
    double t;
    if (CSBGerade(GetEckpunktLokal(i), GetEckpunktLokal((i + 1) % n)).GetParameter(p, t, 1)) return 1;
  }
  // Quadrants around (u, v) are numbered counter-clockwise: 0 lower left, 1 lower right, 2 upper
  // right, 3 upper left. Points on the line y = v count as lower.
  auto quadrant = [u, v](const CSBPunkt& e) {
    if (e.y <= v) return e.x <= u ? 0 : 1;
    return e.x > u ? 2 : 3;
  };
  int nZaehler = 0;
  CSBPunkt vorher = GetEckpunktLokal(n - 1);
  for (int i = 0; i < n; i++) {
    const CSBPunkt e = GetEckpunktLokal(i);
    // The step between quadrants, taken mod 4: 1 is a quarter turn counter-clockwise, 3 a quarter
    // turn clockwise, and 2 a half turn whose sense is found below.
    switch (((quadrant(e) - quadrant(vorher)) % 4 + 4) % 4) {
      case 1: nZaehler++; break;
      case 3: nZaehler--; break;
      case 2: {
        // A diagonal jump: the side on which the edge passes the point
        // decides the direction of the half turn.
        if (std::fabs(e.y - vorher.y) <= SB_EPS) return 0;
        const double xc = (e.x - vorher.x) * (v - vorher.y) / (e.y - vorher.y) + vorher.x;
        if (u == xc) return 1;
        // Around (0,0), the edge from (0.5,-2) to (-2,1) meets y = 0 at x ≈ -1.17. It passes left
        // of the point while rising, so the half turn is clockwise and counts -2.
        nZaehler += ((u > xc) == (e.y > vorher.y)) ? -2 : 2;
        break;
      }
      default: break;
    }
    vorher = e;
  }
  // Each full turn around the point adds ±4, so the count is four times the winding number, and
  // any nonzero winding is accepted.
  return nZaehler != 0 && nZaehler % 4 == 0;
}

int CSBVieleck::IsOnRand(const CSBPunkt& p, double* pParameter, const int*) const {
  if (IsEmpty()) return 0;
  double u, v;
  if (!GetParameter(p, u, v)) return 0;
  const int n = GetEckenzahl();
  for (int i = 0; i < n; i++) {
    double t;
    if (CSBGerade(GetEckpunkt(i), GetEckpunkt((i + 1) % n)).GetParameter(p, t, 1)) {
      if (pParameter) *pParameter = t;
      return 1;
    }
  }
  return 0;
}

int CSBVieleck::GetSchnittpunkte(const CSBGerade& g, CSBPunktArray& punkte) const {
  if (IsEmpty() || g.IsNull()) return 0;
  punkte.RemoveAll();
  const int n = GetEckenzahl();
  for (int i = 0; i < n; i++) {
    const CSBGerade kante(GetEckpunkt(i), GetEckpunkt((i + 1) % n));
    CSBPunkt x;
    double t;
    if (kante.GetSchnittpunkt(g, x) && kante.GetParameter(x, t, 1)) punkte.Add(x);
  }
  // A crossing through a vertex is found on both of its edges.
  for (INT_PTR i = 0; i < punkte.GetSize(); i++) {
    for (INT_PTR j = punkte.GetSize() - 1; j > i; j--)
      if (punkte[j] == punkte[i]) punkte.RemoveAt(j);
  }
  return static_cast<int>(punkte.GetSize());
}

// Polygon centroid formula: the unit square gives sx = sy = 3 and a = 1, so (0.5, 0.5), which is
// then turned global. A near-zero area gives the default point.
CSBPunkt CSBVieleck::GetSchwerpunkt() const {
  const int n = GetEckenzahl();
  const double a = GetFlaecheninhalt();
  if (std::fabs(a) <= SB_EPS) return CSBPunkt();
  double sx = 0, sy = 0;
  for (int i = 0; i < n; i++) {
    const CSBPunkt p = GetEckpunktLokal(i), q = GetEckpunktLokal((i + 1) % n);
    const double g = p.x * q.y - q.x * p.y;
    sx += (p.x + q.x) * g;
    sy += (p.y + q.y) * g;
  }
  CSBPunkt s(sx / (6 * a), sy / (6 * a), 0);
  LocalToGlobal(s);
  return s;
}

// The polygon is taken by value, so its copy constructor runs Pruefen again before Contains is
// called.
int CSBPunkt::IsInVieleck(CSBVieleck vieleck) const { return vieleck.Contains(*this); }
