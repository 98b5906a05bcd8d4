// The polygon with curved edges: edges, bulges and their arcs, the outline
// as points, the nearest edge and extensions up to the outline.
#include "SBFlaeche.h"

#include <afx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kDumpPunkt = 32;  // x, y, z and bulge

bool IsGekruemmt(double dBulge) { return std::fabs(dBulge) > SB_EPS; }

}  // namespace

CSBPolygon::CSBPolygon(const CSBPolygon& p) : CSBEbene(p) {
  m_nType = SBTYP_POLYGON;
  m_Punkte.Copy(p.m_Punkte);
}

void CSBPolygon::Set(const CSBPolygon& p) {
  if (&p == this) return;
  CSBEbene::Set(p);
  m_Punkte.Copy(p.m_Punkte);
}

CSBPunkt CSBPolygon::Global(const CSBPunkt& lokal) const {
  CSBPunkt g;
  LocalToGlobal(lokal, g);
  return g;
}

int CSBPolygon::GetKantenzahl() const { return m_Punkte.GetSize() > 0 ? static_cast<int>(m_Punkte.GetSize() - 1) : 0; }

int CSBPolygon::GetKantentyp(int a) const {
  if (!IsKante(a) || CSBGerade(m_Punkte[a], m_Punkte[a + 1]).IsNull()) return 0;
  return IsGekruemmt(m_Punkte[a].value) ? SBTYP_KREISBOGEN : SBTYP_GERADE;
}

double CSBPolygon::GetKantenlaenge(int a) const {
  if (!IsKante(a)) return 0;
  CSBKreisbogen bogen;
  if (IsGekruemmt(m_Punkte[a].value) && GetBogen(a, bogen)) return bogen.GetRadius() * bogen.GetBogenwinkel();
  return m_Punkte[a].GetAbstand(m_Punkte[a + 1]);
}

int CSBPolygon::SetRadius(int a, double dRadius) {
  if (!IsKante(a) || std::fabs(dRadius) <= SB_EPS) return 0;
  const double d = m_Punkte[a].GetAbstand(m_Punkte[a + 1]) / 2;
  if (d <= SB_EPS / 2) return 0;
  const double r = std::fabs(dRadius);
  const double f = r > d ? std::sqrt(r * r - d * d) : 0.0;
  const double b = (r - f) / d;
  m_Punkte[a].value = dRadius > 0 ? -b : b;
  return 1;
}

int CSBPolygon::GetBogen(int a, CSBKreisbogen& bogen) const {
  if (IsNull() || !IsKante(a) || !IsGekruemmt(m_Punkte[a].value)) return 0;
  const CSBPunkt pa(m_Punkte[a].x, m_Punkte[a].y, m_Punkte[a].z);
  const CSBPunkt pb(m_Punkte[a + 1].x, m_Punkte[a + 1].y, m_Punkte[a + 1].z);
  const CSBGerade sehne(pa, pb);
  const double d = sehne.GetLength() / 2;
  // The sagitta from the chord's midpoint to the arc's middle.
  CSBGerade stich;
  if (!sehne.GetSenkrechte(stich, 0.5, -m_Punkte[a].value * d, g_EbeneXY)) return 0;
  const double s = stich.GetLength();
  const double r = (d * d / s + s) / 2;
  CSBVektor zurueck(stich.GetAnfang() - stich.GetEnde());
  zurueck.SetLength(r);
  const CSBPunkt mitte = Global(stich.GetEnde() + zurueck);
  // Directions turn with the plane but do not move with its origin.
  const CSBPunkt null = Global(CSBPunkt());
  const CSBPunkt v1 = Global(sehne.m_Richtung) - null, v2 = Global(stich.m_Richtung) - null;
  CSBKreisbogen k;
  k.Set(mitte, mitte + v1, mitte + v2, r, 0, 2 * std::numbers::pi);
  double wa, wb;
  if (!k.IsOnRand(Global(pa), &wa) || !k.IsOnRand(Global(pb), &wb)) return 0;
  k.SetBogen(r, wb, wa - wb);
  bogen = k;
  return 1;
}

int CSBPolygon::GetPunktAufKante(int a, double x, CSBPunkt& punkt) const {
  if (IsNull() || !IsKante(a)) return 0;
  const CSBPunkt pa = Global(m_Punkte[a]);
  CSBKreisbogen bogen;
  if (GetBogen(a, bogen)) {
    if (bogen.GetAnfangspunkt() != pa) x = 1 - x;
    punkt = bogen.GetPunktBeiWinkel(x * bogen.GetBogenwinkel());
    return 1;
  }
  punkt = Global(CSBGerade(m_Punkte[a], m_Punkte[a + 1]).GetPunkt(x));
  return 1;
}

int CSBPolygon::GetPunkte(CSBPunktArray& punkte, int nPerCircle) const {
  if (IsNull() || m_Punkte.GetSize() < 2) return 0;
  int m = 0;
  CSBPunkt vorher = Global(m_Punkte[0]);
  for (int i = 1; i < m_Punkte.GetSize(); i++) {
    CSBPunkt aktuell = Global(m_Punkte[i]);
    CSBKreisbogen bogen;
    if (!IsGekruemmt(m_Punkte[i - 1].value)) {
      if (m == 0) {
        punkte.Add(vorher);
        m++;
      }
      punkte.Add(aktuell);
      m++;
    } else if (GetBogen(i - 1, bogen)) {
      const INT_PTR s = punkte.GetSize();
      const int k = bogen.GetPunkte(punkte, nPerCircle);
      if (k > 0) {
        // Arcs run from the edge's end to its start: turn them round.
        if (punkte[s] != vorher) std::reverse(punkte.GetData() + s, punkte.GetData() + s + k);
        if (m != 0) {
          punkte.RemoveAt(s);  // repeats the previous point
          m--;
        }
        m += k;
      }
    }
    vorher = aktuell;
  }
  return m;
}

int CSBPolygon::GetNaechsteKante(const CSBPunkt& p, CSBGerade& kante) const {
  if (IsNull() || m_Punkte.GetSize() < 2) return 0;
  kante = g_Nullgerade;
  bool bGefunden = false;
  double dBest = 0;
  for (int a = 0; a < GetKantenzahl(); a++) {
    if (GetKantentyp(a) != SBTYP_GERADE) continue;
    const CSBGerade g(Global(m_Punkte[a]), Global(m_Punkte[a + 1]));
    CSBPunkt fuss;
    double d, t;
    if (!g.GetLotpunkt(p, fuss, &d) || !g.GetParameter(fuss, t, 1)) continue;
    if (!bGefunden || d < dBest) {
      kante = g;
      dBest = d;
      bGefunden = true;
    }
  }
  return bGefunden;
}

int CSBPolygon::GetVerlaengerung(const CSBGerade& g, int bAmEnde, CSBGerade& verlaengerung) const {
  if (IsNull() || m_Punkte.GetSize() < 2 || g.IsNull()) return 0;
  verlaengerung = g_Nullgerade;
  bool bGefunden = false;
  for (int a = 0; a < GetKantenzahl(); a++) {
    CSBGerade kandidat;
    CSBKreisbogen bogen;
    int bOk;
    if (IsGekruemmt(m_Punkte[a].value))
      bOk = GetBogen(a, bogen) && bogen.GetVerlaengerung(g, bAmEnde, kandidat);
    else
      bOk = CSBGerade(Global(m_Punkte[a]), Global(m_Punkte[a + 1])).GetVerlaengerung(g, bAmEnde, kandidat, 1);
    if (bOk && (!bGefunden || verlaengerung.GetLength() > kandidat.GetLength())) {
      verlaengerung = kandidat;
      bGefunden = true;
    }
  }
  return bGefunden;
}

// The dump: the plane, a 32-bit vertex count, then every vertex with its
// bulge. A count that is negative or larger than the rest of the stream can
// hold comes from a damaged file; it is cut to what the stream holds, so a
// damaged file never asks for unbounded memory.
namespace {

int32_t BegrenzteAnzahl(int32_t n, long long nRest) {
  if (n < 0) return 0;
  return static_cast<int32_t>(std::min<long long>(n, std::max(0LL, nRest) / kDumpPunkt));
}

}  // namespace

void CSBPolygon::Read(FILE* fp) {
  CSBEbene::Read(fp);
  if (!fp) return;
  int32_t n = 0;
  if (fread(&n, 4, 1, fp) != 1) n = 0;
  const long pos = ftell(fp);
  long long nRest = 0;
  if (pos >= 0 && fseek(fp, 0, SEEK_END) == 0) {
    nRest = ftell(fp) - pos;
    fseek(fp, pos, SEEK_SET);
  }
  m_Punkte.SetSize(BegrenzteAnzahl(n, nRest));
  for (INT_PTR i = 0; i < m_Punkte.GetSize(); i++) m_Punkte[i].Read(fp);
}

void CSBPolygon::Read(CFile* pFile) {
  CSBEbene::Read(pFile);
  if (!pFile) return;
  int32_t n = 0;
  if (pFile->Read(&n, 4) != 4) n = 0;
  const long long nRest = static_cast<long long>(pFile->GetLength()) - static_cast<long long>(pFile->GetPosition());
  m_Punkte.SetSize(BegrenzteAnzahl(n, nRest));
  for (INT_PTR i = 0; i < m_Punkte.GetSize(); i++) m_Punkte[i].Read(pFile);
}

void CSBPolygon::Write(FILE* fp) const {
  CSBEbene::Write(fp);
  if (!fp) return;
  const int32_t n = static_cast<int32_t>(m_Punkte.GetSize());
  fwrite(&n, 4, 1, fp);
  for (INT_PTR i = 0; i < m_Punkte.GetSize(); i++) m_Punkte[i].Write(fp);
}

void CSBPolygon::Write(CFile* pFile) const {
  CSBEbene::Write(pFile);
  if (!pFile) return;
  const int32_t n = static_cast<int32_t>(m_Punkte.GetSize());
  pFile->Write(&n, 4);
  for (INT_PTR i = 0; i < m_Punkte.GetSize(); i++) m_Punkte[i].Write(pFile);
}
