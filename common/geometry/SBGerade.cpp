// Lines and segments: parameters, perpendiculars, distances, crossings,
// extensions and unions.
#include "SBGeometry.h"

#include <algorithm>
#include <cmath>

void CSBGerade::Reverse() {
  m_Punkt = GetEnde();
  m_Richtung = -m_Richtung;
}

int CSBGerade::GetParameter(const CSBPunkt& p, double& t, int bStrecke) const {
  if (IsNull()) return 0;
  if (!m_Richtung.IsParallel(CSBVektor(p - m_Punkt), t)) return 0;
  if (!bStrecke) return 1;
  return t >= -SB_EPS && t <= 1.0 + SB_EPS;
}

int CSBGerade::GetLot(const CSBPunkt& p, CSBGerade& lot) const {
  if (IsNull()) return 0;
  const double t = CSBVektor(p - m_Punkt).Skalarprodukt(m_Richtung) / m_Richtung.Skalarprodukt(m_Richtung);
  lot.Set(p, GetPunkt(t));
  return !lot.IsNull();
}

int CSBGerade::GetLotParameter(const CSBPunkt& p, double& t, double* pAbstand) const {
  if (IsNull()) return 0;
  CSBGerade lot;
  CSBPunkt fuss(p);
  double dAbstand = 0;
  if (GetLot(p, lot)) {
    dAbstand = lot.GetLength();
    fuss = lot.GetEnde();
  }
  if (pAbstand) *pAbstand = dAbstand;
  return GetParameter(fuss, t);
}

int CSBGerade::GetLotpunkt(const CSBPunkt& p, CSBPunkt& fusspunkt, double* pAbstand) const {
  double t;
  if (!GetLotParameter(p, t, pAbstand)) return 0;
  fusspunkt = GetPunkt(t);
  return 1;
}

int CSBGerade::GetNaechstesEnde(const CSBPunkt& p, int& nEnde) const {
  double t;
  if (!GetLotParameter(p, t)) return 0;
  nEnde = t >= 0.5 ? 1 : 0;
  return 1;
}

int CSBGerade::GetAbstand(const CSBGerade& g, double& dAbstand) const {
  if (IsNull() || g.IsNull()) return 0;
  const CSBVektor c = m_Richtung.Kreuzprodukt(g.m_Richtung);
  const double l = c.GetLength();
  if (l > SB_EPS) {
    dAbstand = CSBVektor(m_Punkt - g.m_Punkt).Skalarprodukt(c) / l;
  } else {
    CSBGerade lot;
    dAbstand = GetLot(g.m_Punkt, lot) ? lot.GetLength() : 0.0;
  }
  return 1;
}

int CSBGerade::GetAbstand(const CSBPunkt& p, double& dAbstand) const {
  if (IsNull()) return 0;
  double t;
  if (GetParameter(p, t)) {
    dAbstand = 0;
    return 1;
  }
  return GetAbstand(CSBGerade(p, m_Richtung), dAbstand);
}

int CSBGerade::GetWinkel(const CSBGerade& g, double& dWinkel) const {
  return m_Richtung.GetWinkel(g.m_Richtung, dWinkel);
}

int CSBGerade::GetSchnittParameter(const CSBGerade& g, double& t) const {
  if (IsNull() || g.IsNull()) return 0;
  const CSBVektor& p1 = m_Punkt;
  const CSBVektor& d1 = m_Richtung;
  const CSBVektor& p2 = g.m_Punkt;
  const CSBVektor& d2 = g.m_Richtung;
  // Each pair of coordinates gives a 2x2 system once the other line's
  // parameter is eliminated through the component divided by.
  auto solve = [&t](double a1, double b1, double a2, double b2, double pa1, double pb1, double pa2,
                    double pb2) {
    // a: the eliminating axis, b: the other axis of the pair.
    const double denom = a1 * b2 / a2 - b1;
    if (std::fabs(denom) <= SB_EPS) return false;
    t = (pb1 - pb2 - (pa1 - pa2) * b2 / a2) / denom;
    return true;
  };
  if (std::fabs(d2.x) > SB_EPS &&
      (solve(d1.x, d1.y, d2.x, d2.y, p1.x, p1.y, p2.x, p2.y) || solve(d1.x, d1.z, d2.x, d2.z, p1.x, p1.z, p2.x, p2.z)))
    return 1;
  if (std::fabs(d2.y) > SB_EPS &&
      (solve(d1.y, d1.x, d2.y, d2.x, p1.y, p1.x, p2.y, p2.x) || solve(d1.y, d1.z, d2.y, d2.z, p1.y, p1.z, p2.y, p2.z)))
    return 1;
  if (std::fabs(d2.z) > SB_EPS &&
      (solve(d1.z, d1.x, d2.z, d2.x, p1.z, p1.x, p2.z, p2.x) || solve(d1.z, d1.y, d2.z, d2.y, p1.z, p1.y, p2.z, p2.y)))
    return 1;
  return 0;
}

int CSBGerade::GetSchnittpunkt(const CSBGerade& g, CSBPunkt& schnitt) const {
  double t, s;
  if (!GetSchnittParameter(g, t)) return 0;
  const CSBPunkt x = GetPunkt(t);
  if (!g.m_Richtung.IsParallel(CSBVektor(x - g.m_Punkt), s)) return 0;
  schnitt = x;
  return 1;
}

int CSBGerade::GetSchnittpunktTol(const CSBGerade& g, CSBPunkt& schnitt, double dTol) const {
  double t, s;
  if (!GetSchnittParameter(g, t)) return 0;
  const CSBPunkt x = GetPunkt(t);
  if (!g.m_Richtung.IsParallelTol(CSBVektor(x - g.m_Punkt), s, dTol)) return 0;
  schnitt = x;
  return 1;
}

int CSBGerade::SchneidetStrecke(const CSBGerade& g) const {
  CSBPunkt x;
  double t;
  return GetSchnittpunkt(g, x) && g.GetParameter(x, t, 1);
}

int CSBGerade::GetVerlaengerung(const CSBGerade& g, int bAmEnde, CSBGerade& verlaengerung, int bAufDieser) const {
  CSBPunkt x;
  double t;
  if (!GetSchnittpunkt(g, x)) return 0;
  if (bAufDieser && !GetParameter(x, t, 1)) return 0;
  if (g.GetParameter(x, t, 1)) return 0;  // already on the segment g: nothing to extend
  if (bAmEnde) {
    if (!(t >= 0)) return 0;
    verlaengerung.Set(g.GetEnde(), x);
  } else {
    if (!(t <= 1)) return 0;
    verlaengerung.Set(g.GetAnfang(), x);
  }
  return 1;
}

int CSBGerade::GetVereinigung(const CSBGerade& g, CSBGerade* pVereinigung) const {
  double t0, t1;
  if (!pVereinigung || IsNull() || g.IsNull()) return 0;
  if (!GetParameter(g.GetAnfang(), t0) || !GetParameter(g.GetEnde(), t1)) return 0;
  const double tAnfang = (t0 < 0 || t1 < 0) ? std::min(t0, t1) : 0.0;
  const double tEnde = (t0 > 1 || t1 > 1) ? std::max(t0, t1) : 1.0;
  pVereinigung->Set(GetPunkt(tAnfang), GetPunkt(tEnde));
  return 1;
}

int CSBGerade::GetSpurpunkt(int nEbene, CSBPunkt& spurpunkt) const {
  double p, d;
  switch (nEbene) {
    case 0: p = m_Punkt.z; d = m_Richtung.z; break;
    case 1: p = m_Punkt.y; d = m_Richtung.y; break;
    case 2: p = m_Punkt.x; d = m_Richtung.x; break;
    default: return 0;
  }
  if (std::fabs(d) <= SB_EPS) return 0;
  spurpunkt = GetPunkt(-p / d);
  return 1;
}
