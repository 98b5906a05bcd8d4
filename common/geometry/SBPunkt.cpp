// Points and vectors: comparisons, lengths, products, the oblique drawing
// projection and the segment test of a point.
#include "SBGeometry.h"

#include <algorithm>
#include <cmath>

// Provides the tolerance-based point and vector arithmetic the geometry code rests on: equality
// per coordinate within SB_EPS, lengths and distances, cross and triple products, angle and
// parallel tests, an in-place oblique projection onto the drawing plane, and point sorting.
// Segment and polygon membership build on CSBGerade::GetParameter and CSBVieleck::Contains.
int CSBPunkt::IsEqual(const CSBPunkt& p) const {
  return std::fabs(x - p.x) <= SB_EPS && std::fabs(y - p.y) <= SB_EPS && std::fabs(z - p.z) <= SB_EPS;
}

double CSBPunkt::GetAbstand(const CSBPunkt& p) const {
  const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CSBPunkt::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

void CSBPunkt::ProjectOblique() {
  // The depth axis becomes the vertical one, then x is drawn at -7 degrees
  // and the depth at -42 degrees, foreshortened to 0.7.
  const double a = -0.12217304763960307, b = -0.7330382858376184;
  const double px = x, py = z, pz = -y;
  x = px * std::cos(a) - 0.7 * pz * std::cos(b);
  y = px * std::sin(a) + 0.7 * pz * std::sin(b) + py;
  z = 0;
}

// Matching either end counts as on the segment. A point farther from p1 or p2 than the two ends
// are from each other lies beyond an end, so only points inside both ranges reach the line test.
int CSBPunkt::IsOnStrecke(const CSBPunkt& p1, const CSBPunkt& p2) const {
  if (*this == p1 || *this == p2) return 1;
  const double l = p1.GetAbstand(p2);
  if (l < p1.GetAbstand(*this) || p2.GetAbstand(*this) > l) return 0;
  double t;
  return CSBGerade(p1, p2).GetParameter(*this, t);
}

int CSBPunkt::IsOnStrecke(const CSBGerade& strecke) const {
  return IsOnStrecke(strecke.GetAnfang(), strecke.GetEnde());
}

bool CSBDPunkt::operator==(const CSBDPunkt& p) const {
  return IsEqual(p) && std::fabs(value - p.value) <= SB_EPS;
}

CSBVektor CSBVektor::Kreuzprodukt(const CSBVektor& v) const {
  return CSBVektor(y * v.z - v.y * z, z * v.x - v.z * x, x * v.y - v.x * y);
}

double CSBVektor::GetLength(double f) const {
  const double fx = f * x, fy = f * y, fz = f * z;
  return std::sqrt(fx * fx + fy * fy + fz * fz);
}

int CSBVektor::IsNull() const { return !(GetLength() > SB_EPS); }

int CSBVektor::IsAchsparallel() const {
  const int nNull = (std::fabs(x) <= SB_EPS) + (std::fabs(y) <= SB_EPS) + (std::fabs(z) <= SB_EPS);
  return nNull >= 2;
}

// Finds t from the first usable component; the caller decides how close
// t times this vector must come to v.
static int ParallelFactor(const CSBVektor& a, const CSBVektor& v, double& t) {
  if (a.IsNull()) return 0;
  if (std::fabs(a.x) > SB_EPS)
    t = v.x / a.x;
  else if (std::fabs(a.y) > SB_EPS)
    t = v.y / a.y;
  else
    t = v.z / a.z;
  return 1;
}

int CSBVektor::IsParallel(const CSBVektor& v, double& t) const {
  if (!ParallelFactor(*this, v, t)) return 0;
  return GetPunkt(t) == v;
}

int CSBVektor::IsParallelTol(const CSBVektor& v, double& t, double dTol) const {
  if (!ParallelFactor(*this, v, t)) return 0;
  return std::fabs(t * x - v.x) < dTol && std::fabs(t * y - v.y) < dTol && std::fabs(t * z - v.z) < dTol;
}

int CSBVektor::GetWinkel(const CSBVektor& v, double& dWinkel) const {
  const double la = GetLength(), lb = v.GetLength();
  if (la <= SB_EPS || lb <= SB_EPS) return 0;
  // Rounding can push the cosine of (anti)parallel vectors just past 1.
  dWinkel = std::acos(std::clamp(Skalarprodukt(v) / (la * lb), -1.0, 1.0));
  return 1;
}

// (3,4,0) with length 10 is scaled by 10/5 to (6,8,0); a null vector or a target of SB_EPS or less
// is left unchanged and returns 0.
int CSBVektor::SetLength(double dLength) {
  if (IsNull() || dLength <= SB_EPS) return 0;
  *this *= dLength / GetLength();
  return 1;
}

// Triple product p1 · (p2 × p3), which is zero when the three position vectors are coplanar.
double GetDeterminante(const CSBPunkt& p1, const CSBPunkt& p2, const CSBPunkt& p3) {
  return p1.x * p2.y * p3.z - p1.x * p3.y * p2.z + p2.x * p3.y * p1.z - p2.x * p1.y * p3.z +
         p3.x * p1.y * p2.z - p3.x * p2.y * p1.z;
}

// Works per coordinate, so it may mix the two points: a (3,1,0) and b (1,2,0) become a (1,1,0) and
// b (3,2,0), the corners of their bounding box.
CSBPunkt& SortMinMax(CSBPunkt& a, CSBPunkt& b) {
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  if (a.z > b.z) std::swap(a.z, b.z);
  return a;
}

// Shell sort with gaps n/2, n/4 … 1, on x for axis 0, y for axis 1 and z otherwise; an n of 0 or 1
// does nothing, and equal keys may change order.
void SortPunkte(CSBPunkt* pPunkte, int n, int nAchse) {
  auto key = [nAchse](const CSBPunkt& p) { return nAchse == 0 ? p.x : nAchse == 1 ? p.y : p.z; };
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; i++) {
      CSBPunkt tmp(pPunkte[i]);
      int j = i;
      for (; j >= gap && key(pPunkte[j - gap]) > key(tmp); j -= gap) pPunkte[j] = pPunkte[j - gap];
      pPunkte[j] = tmp;
    }
  }
}
