// Operations of points, vectors and lines that need a plane: direction
// angles, rotations about the plane's normal, perpendiculars and parallels.
// The plane's first local axis is angle 0; angles grow from e1 towards e2.
#include "SBGeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The plane with the vectors of `ebene` and its origin moved to `ursprung`.
CSBEbene EbeneDurch(const CSBPunkt& ursprung, const CSBEbene& ebene) {
  return CSBEbene(ursprung, ebene.m_Vektor1, ebene.m_Vektor2);
}

}  // namespace

int CSBVektor::GetWinkelInEbene(double& dWinkel, const CSBEbene& ebene) const {
  CSBPunkt p;
  if (!ebene.GlobalToLocal(ebene.m_Ursprung + *this, p)) return 0;
  const double x = p.x, y = p.y;
  if (CSBVektor(x, y, 0).IsNull()) return 0;
  if (y < 0) {
    if (x < 0)
      dWinkel = std::atan(y / x) + kPi;
    else if (x > 0)
      dWinkel = 2 * kPi - std::atan(std::fabs(y) / x);
    else
      dWinkel = 3 * kPi / 2;
  } else if (y > 0) {
    if (x < 0)
      dWinkel = kPi - std::atan(y / std::fabs(x));
    else if (x > 0)
      dWinkel = std::atan(y / x);
    else
      dWinkel = kPi / 2;
  } else {
    dWinkel = x < 0 ? kPi : 0.0;
  }
  return 1;
}

int CSBVektor::GetSenkrechte(CSBVektor& senkrechte, double dLength, const CSBEbene& ebene) const {
  // A vector along the normal (or a degenerate plane) has no quarter turn in
  // the plane: that is a failure, not the unturned vector.
  double w;
  if (!GetWinkelInEbene(w, ebene)) return 0;
  CSBPunkt p(*this);
  p.Rotate(CSBPunkt(), dLength > 0 ? kPi / 2 : -kPi / 2, ebene);
  CSBVektor v(p);
  if (!v.SetLength(std::fabs(dLength))) return 0;
  senkrechte = v;
  return 1;
}

int CSBVektor::GetDrehsinn(const CSBVektor& v, int& nSinn, const CSBEbene& ebene) const {
  double a1, a2;
  if (!GetWinkelInEbene(a1, ebene) || !v.GetWinkelInEbene(a2, ebene)) return 0;
  // The counter-clockwise turn from this direction to v, in [0, 2 pi).
  double d = a2 - a1;
  if (d < 0) d += 2 * kPi;
  if (d >= 2 * kPi) d -= 2 * kPi;
  nSinn = d <= kPi ? 0 : 2;
  return 1;
}

void CSBPunkt::Rotate(double dWinkel, const CSBEbene& ebene) {
  CSBPunkt lokal;
  if (!ebene.GlobalToLocal(*this, lokal)) return;
  double phi;
  if (!CSBVektor(lokal.x, lokal.y, 0).GetWinkelInEbene(phi, g_EbeneXY)) return;
  const double r = std::sqrt(lokal.x * lokal.x + lokal.y * lokal.y);
  const CSBPunkt gedreht(r * std::cos(phi + dWinkel), r * std::sin(phi + dWinkel), lokal.z);
  ebene.LocalToGlobal(gedreht, *this);
}

void CSBPunkt::Rotate(const CSBPunkt& zentrum, double dWinkel, const CSBEbene& ebene) {
  CSBPunkt p = *this - zentrum;
  p.Rotate(dWinkel, EbeneDurch(g_Nullpunkt, ebene));
  Set(p + zentrum);
}

int CSBGerade::GetWinkelInEbene(double& dWinkel, const CSBEbene& ebene) const {
  return m_Richtung.GetWinkelInEbene(dWinkel, ebene);
}

int CSBGerade::IsParallelInEbene(const CSBGerade& g, const CSBEbene& ebene) const {
  double a1, a2;
  if (!GetWinkelInEbene(a1, ebene) || !g.GetWinkelInEbene(a2, ebene)) return 0;
  return std::fabs(std::fabs(std::cos(a1 - a2)) - 1) <= SB_EPS;
}

int CSBGerade::IsSenkrechtInEbene(const CSBGerade& g, const CSBEbene& ebene) const {
  double a1, a2;
  if (!GetWinkelInEbene(a1, ebene) || !g.GetWinkelInEbene(a2, ebene)) return 0;
  return std::fabs(std::fabs(std::sin(a1 - a2)) - 1) <= SB_EPS;
}

int CSBGerade::GetParallele(CSBGerade& parallele, double dAbstand, const CSBEbene& ebene) const {
  double phi;
  if (!GetWinkelInEbene(phi, ebene)) return 0;
  const CSBPunkt versatz(dAbstand * std::cos(phi + kPi / 2), dAbstand * std::sin(phi + kPi / 2), 0);
  CSBPunkt a, b;
  EbeneDurch(GetAnfang(), ebene).LocalToGlobal(versatz, a);
  EbeneDurch(GetEnde(), ebene).LocalToGlobal(versatz, b);
  parallele.Set(a, b);
  return !parallele.IsNull();
}

int CSBGerade::GetSenkrechte(CSBGerade& senkrechte, double t, double dLength, const CSBEbene& ebene) const {
  double phi;
  if (!GetWinkelInEbene(phi, ebene)) return 0;
  const CSBPunkt p = GetPunkt(t);
  const CSBPunkt versatz(dLength * std::cos(phi + kPi / 2), dLength * std::sin(phi + kPi / 2), 0);
  CSBPunkt ende;
  EbeneDurch(p, ebene).LocalToGlobal(versatz, ende);
  senkrechte.Set(p, ende);
  return !senkrechte.IsNull();
}

void CSBGerade::Rotate(double t, double dWinkel, const CSBEbene& ebene) {
  const CSBPunkt zentrum = GetPunkt(t);
  CSBPunkt a = GetAnfang(), b = GetEnde();
  a.Rotate(zentrum, dWinkel, ebene);
  b.Rotate(zentrum, dWinkel, ebene);
  Set(a, b);
}
