// Planes: local frames, coordinates, crossings, projections, angles and
// transformations.
#include "SBGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CSBEbene::CSBEbene(const CSBEbene& e) : CSBGeoObjekt() {
  m_nType = SBTYP_EBENE;
  Set(e);
}

CSBEbene::CSBEbene(const CSBPunkt& p1, const CSBPunkt& p2, const CSBPunkt& p3) {
  m_nType = SBTYP_EBENE;
  Set3Points(p1, p2, p3);
}

CSBEbene::CSBEbene(const CSBPunkt& ursprung, const CSBVektor& v1, const CSBVektor& v2) {
  m_nType = SBTYP_EBENE;
  Set(ursprung, v1, v2);
}

CSBEbene::CSBEbene(int nHauptebene, const CSBPunkt& p) {
  m_nType = SBTYP_EBENE;
  SetHauptebene(nHauptebene, p);
}

CSBEbene& CSBEbene::operator=(const CSBEbene& e) {
  Set(e);
  return *this;
}

int CSBEbene::Set(const CSBEbene& e) { return Set(e.m_Ursprung, e.m_Vektor1, e.m_Vektor2); }

int CSBEbene::Set(const CSBPunkt& ursprung, const CSBVektor& v1, const CSBVektor& v2) {
  m_Ursprung = ursprung;
  m_Vektor1 = v1;
  m_Vektor2 = v2;
  return BuildMatrices();
}

int CSBEbene::Set3Points(const CSBPunkt& p1, const CSBPunkt& p2, const CSBPunkt& p3) {
  return Set(p1, CSBVektor(p2 - p1), CSBVektor(p3 - p1));
}

int CSBEbene::SetHauptebene(int nHauptebene, const CSBPunkt& p) {
  if (nHauptebene == 0) return Set(p, CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  if (nHauptebene == 1) return Set(p, CSBVektor(0, 0, 1), CSBVektor(1, 0, 0));
  return Set(p, CSBVektor(0, 1, 0), CSBVektor(0, 0, 1));
}

int CSBEbene::BuildMatrices() {
  const CSBVektor a3 = m_Vektor1.Kreuzprodukt(m_Vektor2);
  const CSBVektor achse[3] = {m_Vektor1, a3.Kreuzprodukt(m_Vektor1), a3};
  const CSBVektor einheit[3] = {CSBVektor(1, 0, 0), CSBVektor(0, 1, 0), CSBVektor(0, 0, 1)};
  m_LokalZuGlobal.SetIdentity();
  for (int j = 0; j < 3; j++) {
    for (int i = 0; i < 3; i++) {
      // A null axis (degenerate plane) leaves a zero column; the inversion
      // then fails and the matrices are not used.
      double w;
      m_LokalZuGlobal.m[i][j] = achse[j].GetWinkel(einheit[i], w) ? std::cos(w) : 0.0;
    }
  }
  m_LokalZuGlobal.m[0][3] = m_Ursprung.x;
  m_LokalZuGlobal.m[1][3] = m_Ursprung.y;
  m_LokalZuGlobal.m[2][3] = m_Ursprung.z;
  return m_LokalZuGlobal.Inverse(m_GlobalZuLokal);
}

int CSBEbene::IsNull() const {
  double t;
  return m_Vektor1.IsNull() || m_Vektor2.IsNull() || m_Vektor1.IsParallel(m_Vektor2, t);
}

int CSBEbene::LocalToGlobal(const CSBPunkt& lokal, CSBPunkt& global) const {
  if (IsNull()) return 0;
  global = m_LokalZuGlobal.Transform(lokal);
  return 1;
}

int CSBEbene::LocalToGlobal(CSBPunkt& p) const { return LocalToGlobal(CSBPunkt(p), p); }

int CSBEbene::GlobalToLocal(const CSBPunkt& global, CSBPunkt& lokal) const {
  if (IsNull()) return 0;
  lokal = m_GlobalZuLokal.Transform(global);
  return 1;
}

int CSBEbene::GlobalToLocal(CSBPunkt& p) const { return GlobalToLocal(CSBPunkt(p), p); }

CSBPunkt CSBEbene::GetPunkt(double u, double v) const {
  return m_Ursprung + m_Vektor1 * u + m_Vektor2 * v;
}

int CSBEbene::GetParameter(const CSBPunkt& p, double& u, double& v) const {
  if (IsNull()) return 0;
  // P = origin + u * vector 1 + v * vector 2: the line along vector 1 from
  // the origin meets the line along -vector 2 from P at u on the one and v
  // on the other.
  const CSBGerade a(m_Ursprung, m_Vektor1);
  const CSBGerade b(p, -m_Vektor2);
  CSBPunkt x;
  double du, dv;
  if (!a.GetSchnittpunkt(b, x) || !a.GetSchnittParameter(b, du) || !b.GetSchnittParameter(a, dv)) return 0;
  u = du;
  v = dv;
  return 1;
}

int CSBEbene::GetParameter(const CSBPunkt& p, double* pU, double* pV) const {
  double u, v;
  if (!GetParameter(p, u, v)) return 0;
  if (pU) *pU = u;
  if (pV) *pV = v;
  return 1;
}

int CSBEbene::GetAbstand(const CSBPunkt& p, double& dAbstand) const {
  CSBPunkt lokal;
  if (!GlobalToLocal(p, lokal)) return 0;
  dAbstand = lokal.z;
  return 1;
}

int CSBEbene::GetAbstand(CSBGerade g, double& dAbstand) const {
  if (IsNull() || g.IsNull()) return 0;
  CSBPunkt x;
  if (GetSchnittpunkt(g, x)) {
    dAbstand = 0;
    return 1;
  }
  return GetAbstand(g.GetAnfang(), dAbstand);
}

int CSBEbene::GetNormale(double u, double v, CSBGerade& normale) const {
  if (IsNull()) return 0;
  normale.Set(GetPunkt(u, v), m_Vektor1.Kreuzprodukt(m_Vektor2));
  return 1;
}

int CSBEbene::GetLot(const CSBPunkt& p, CSBGerade& lot) const {
  if (IsNull()) return 0;
  CSBPunkt x;
  if (!GetSchnittpunkt(CSBGerade(p, m_Vektor1.Kreuzprodukt(m_Vektor2)), x)) return 0;
  lot.Set(p, x);
  return 1;
}

int CSBEbene::GetSchnittpunkt(const CSBGerade& g, CSBPunkt& schnitt) const {
  if (IsNull() || g.IsNull()) return 0;
  // Q + t d = origin + u v1 + v v2, solved for t by Cramer's rule.
  const CSBVektor m1 = -m_Vektor1, m2 = -m_Vektor2;
  const double d = GetDeterminante(g.m_Richtung, m1, m2);
  if (std::fabs(d) <= SB_EPS) return 0;  // parallel to the plane
  const double t = GetDeterminante(m_Ursprung - g.m_Punkt, m1, m2) / d;
  schnitt = g.GetPunkt(t);
  return 1;
}

int CSBEbene::MissesStrecke(const CSBPunkt& p1, const CSBPunkt& p2) const {
  CSBPunkt x;
  if (GetSchnittpunkt(CSBGerade(p1, p2), x)) return !x.IsOnStrecke(p1, p2);
  // No single crossing point (segment parallel to the plane, of zero length,
  // or a degenerate plane): the segment meets the plane only when it lies in it.
  double u, v;
  return !(GetParameter(p1, u, v) && GetParameter(p2, u, v));
}

int CSBEbene::ProjectGerade(const CSBGerade& strecke, CSBGerade& projektion) const {
  if (strecke.IsNull()) return 0;
  CSBPunkt a, b;
  if (!GlobalToLocal(strecke.GetAnfang(), a) || !GlobalToLocal(strecke.GetEnde(), b)) return 0;
  a.z = 0;
  b.z = 0;
  LocalToGlobal(a);
  LocalToGlobal(b);
  projektion.Set(a, b);
  return !projektion.IsNull();
}

int CSBEbene::GetKanten(std::vector<CSBGerade>& kanten) const {
  const CSBPunkt o(m_Ursprung), a = m_Ursprung + m_Vektor1, b = m_Ursprung + m_Vektor2;
  const CSBPunkt c = a + m_Vektor2;
  kanten.clear();
  kanten.emplace_back(o, a);
  kanten.emplace_back(o, b);
  kanten.emplace_back(a, c);
  kanten.emplace_back(b, c);
  return 1;
}

int CSBEbene::GetSchnittgerade(const CSBEbene& e, CSBGerade& schnitt) const {
  if (IsNull() || e.IsNull()) return 0;
  std::vector<CSBGerade> kanten;
  GetKanten(kanten);
  std::vector<CSBPunkt> punkte;
  std::vector<int> aufKante;
  for (const CSBGerade& kante : kanten) {
    CSBPunkt x;
    if (!e.GetSchnittpunkt(kante, x)) continue;
    punkte.push_back(x);
    aufKante.push_back(x.IsOnStrecke(kante));
  }
  if (punkte.size() < 2) return 0;
  if (punkte.size() == 4 && std::count(aufKante.begin(), aufKante.end(), 1) == 2) {
    std::vector<CSBPunkt> auswahl;
    for (size_t i = 0; i < punkte.size(); i++)
      if (aufKante[i]) auswahl.push_back(punkte[i]);
    punkte = auswahl;
  }
  // A crossing through a corner yields the corner twice: take the first
  // point that differs from the first one.
  for (size_t i = 1; i < punkte.size(); i++) {
    if (punkte[i] != punkte[0]) {
      schnitt.Set(punkte[0], punkte[i]);
      return 1;
    }
  }
  return 0;
}

int CSBEbene::GetSchnittrichtung(const CSBEbene& e, CSBGerade& richtung) const {
  if (IsNull() || e.IsNull()) return 0;
  const CSBPunkt a = m_Ursprung + e.m_Vektor1, b = m_Ursprung + e.m_Vektor2;
  double u, v;
  if (GetParameter(a, u, v) && GetParameter(b, u, v)) return 0;  // parallel planes
  const CSBGerade ab(a, b);
  CSBPunkt x;
  if (GetSchnittpunkt(ab, x)) {
    richtung.Set(m_Ursprung, x);
    return 1;
  }
  return ProjectGerade(ab, richtung);
}

int CSBEbene::GetWinkel(const CSBGerade& g, double& dWinkel) const {
  if (IsNull() || g.IsNull()) return 0;
  CSBPunkt x;
  double h;
  if (GetSchnittpunkt(g, x) && GetAbstand(x + g.m_Richtung, h))
    dWinkel = std::asin(std::min(1.0, std::fabs(h) / g.m_Richtung.GetLength()));
  else
    dWinkel = 0;
  return 1;
}

int CSBEbene::GetWinkel(const CSBEbene& e, double& dWinkel) const {
  if (IsNull() || e.IsNull()) return 0;
  const double pi2 = std::numbers::pi / 2;
  double a;
  if (!m_Vektor1.Kreuzprodukt(m_Vektor2).GetWinkel(e.m_Vektor1.Kreuzprodukt(e.m_Vektor2), a))
    dWinkel = 0;
  else if (std::fabs(a) - pi2 >= SB_EPS)
    dWinkel = a > 0 ? a - pi2 : a + pi2;
  else
    dWinkel = a > 0 ? a + pi2 : a - pi2;
  return 1;
}

int CSBEbene::Rotate(double ax, double ay, double az) {
  CSBMatrix m;
  m.Rotate(ax, ay, az);
  return Transform(m);
}

int CSBEbene::Scale(double a, double b, double c) {
  CSBMatrix m;
  m.Scale(a, b, c);
  return Transform(m);
}

int CSBEbene::Translate(double dx, double dy, double dz) {
  CSBMatrix m;
  m.Translate(dx, dy, dz);
  return Transform(m);
}

int CSBEbene::Translate(const CSBPunkt& p) { return Translate(p.x, p.y, p.z); }

int CSBEbene::Transform(const CSBMatrix& matrix) {
  const CSBPunkt p2 = matrix.Transform(m_Ursprung + m_Vektor2);
  const CSBPunkt p1 = matrix.Transform(m_Ursprung + m_Vektor1);
  const CSBPunkt o = matrix.Transform(m_Ursprung);
  return Set3Points(o, p1, p2);
}
