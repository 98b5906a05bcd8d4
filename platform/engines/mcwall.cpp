// The masonry-wall engines: loads of the storey above, eccentricities, the
// compression checks at the head, the middle and the foot of the wall, the
// in-plane shear and the basement-wall check, by norm family and method.
// docs/engines.md ("Masonry-wall engines") gives every formula with its
// clause and the worked examples.
#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mcengine.h"

namespace mcwall {

constexpr double kKiloPerMega = 1000.0;  // MN/m² · m² → kN

// ---------------------------------------------------------------- reading

// An index or switch that chooses a formula: only a known value (a missing
// one is none).
int Choice(const MdEntry& e, const char* key, int lo, int hi) {
  int v = e.Int(key, lo - 1);
  if (v < lo || v > hi) throw MdAbort{MdFormat("Wert '%s' = %d unbekannt", key, v)};
  return v;
}

// A factor of the position: the stored value, or the norm's value (with a
// line for "message") when it is 0 or less.
struct Replaced {
  const char* key;
  double value;
};

double Factor(const MdEntry& steu, const char* key, double norm, std::vector<Replaced>* replaced) {
  double v = steu.NumOr(key, norm);
  if (v > 0) return v;
  replaced->push_back({key, norm});
  return norm;
}

struct Slab {
  bool present = false;
  double span = 0, thick = 0, width = 0;  // m
  int end = 0;                            // far end: 0 free, 1 hinged, 2 fixed
  double wg = 0, wq = 0;                  // area loads, kN/m² (derived for line loads)
  double fg = 0, fq = 0;                  // support forces on the wall, kN
};

// Share of a slab's load that goes into the wall, by its far end: free
// (a cantilever) the whole load, hinged the simple beam's half, fixed the
// propped cantilever's 3/8.
double SupportShare(int end) { return end == 0 ? 1.0 : end == 1 ? 0.5 : 0.375; }

struct Storey {
  bool wall = false;
  double h = 0, t = 0, b = 0;
  double gw = 0, gp = 0, E = 0;
  Slab slab[2];  // left, right
  double auflg = 0, auflq = 0;   // kN/m
  double vollg = 0, vollq = 0;   // kNm/m
};

Slab ReadSlab(const MdEntry& s, char side, bool exact) {
  Slab d;
  // The key with '#' replaced by the side's letter.
  auto key = [side](const char* pattern) {
    std::string k(pattern);
    k[k.find('#')] = side;
    return k;
  };
  d.present = s.Int(key("decke_#_vorhanden").c_str(), 0) != 0;
  if (!d.present) return d;
  d.span = s.Size(key("decke_#_spannw").c_str());
  d.thick = s.Size(key("decke_#_dicke").c_str()) / 100.0;
  d.width = s.Size(key("decke_#_breite").c_str());
  d.end = Choice(s, key("decke_#_ende").c_str(), 0, 2);
  double share = SupportShare(d.end);
  if (exact) {
    d.wg = s.NumOr(key("last_genau_g#").c_str(), 0);
    d.wq = s.NumOr(key("last_genau_q#").c_str(), 0);
    d.fg = share * d.wg * d.span * d.width;
    d.fq = share * d.wq * d.span * d.width;
  } else {
    double ag = s.NumOr(key("last_nahe_g#").c_str(), 0), aq = s.NumOr(key("last_nahe_q#").c_str(), 0);
    d.fg = ag * d.width;
    d.fq = aq * d.width;
    // The area load that gives this support force, for the frame moments.
    d.wg = ag / (share * d.span);
    d.wq = aq / (share * d.span);
  }
  return d;
}

// ---------------------------------------------------------------- the wall

struct Material {
  int elem = 0;       // the record read (EC) or the "mate" element (DIN)
  double fk = 0;      // characteristic strength (B, E), MN/m²
  double sigma0 = 0;  // basic permissible stress (A), MN/m²
  double E = 0;       // modulus of elasticity (E), MN/m²
  double fvk0 = 0, fbtcal = 0, phi = 0;
  std::string name;
};

struct Wall {
  MdFamily family = MdFamily::B;
  int norm = 10;
  bool simplified = true;
  double zeta = 0.85;
  double gG = 1, gQ = 1, gM = 1;  // family A: 1
  double eta = 0.85;              // family B: long-term factor
  int eignung = 0;
  // Verified storey.
  double h = 0, t = 0, b = 0, a = 0;
  int storeyKind = 1, sides = 2, unitType = 0, mortar = 0, mortarGroup = 0;
  double abst = 0, gammaIn = 0, betaIn = 0, festigkeit = 0;
  bool flat = false, pier = false, centred = false, shearWall = false;
  double gw = 0, gp = 0;
  Storey above, below;
  // Horizontal loads.
  bool wind = false, earth = false, general = false;
  double windLoad = 0, windFrom = 0;  // kN/m over the height, from z
  double he = 0, rhoE = 0, kah = 0, pg = 0, pq = 0;
  double hg = 0, hq = 0, hz = 0;  // general load (kN) at z
  double sG = 0, sGz = 0, sQ = 0, sQz = 0, sWd = 0, sWdz = 0, sWs = 0, sWsz = 0;
  int rating = 0, criteria = 0;
  std::vector<std::string> notes;  // lines of the printout's head
};

double WallWeight(const Wall& w, const Storey& s, double* gw, double* gp) {
  *gw = s.gw > 0 ? s.gw : w.gw;
  *gp = s.gw > 0 ? s.gp : w.gp;
  return (*gw * s.t + *gp) * s.h * std::min(s.b, w.b);
}

void ReadStorey(const MdEntry& s, Storey* st, bool ec) {
  if (!s.Elem()) return;
  st->h = s.NumOr("wand_hoehe", 0);
  st->wall = st->h > 0;
  if (st->wall) {
    st->t = s.Size("wand_dicke") / 100.0;
    st->b = s.Size("wand_breite");
    MdEntry mate = s.Child("mate");
    st->gw = mate.NumOr("mauergewicht", 0);
    st->gp = mate.NumOr("putzgewicht", 0);
    if (ec) {
      MdEntry rec = s.Child("mateEC");
      if (rec.NumOr("gWall", 0) > 0) {
        st->gw = rec.Num("gWall");
        st->gp = rec.NumOr("gStucco", 0);
      }
      st->E = rec.NumOr("E", 0);
    }
  }
  bool exact = Choice(s, "last_ermittlung", 0, 1) == 0;
  st->slab[0] = ReadSlab(s, 'l', exact);
  st->slab[1] = ReadSlab(s, 'r', exact);
  st->auflg = s.NumOr("last_auflg", 0);
  st->auflq = s.NumOr("last_auflq", 0);
  st->vollg = s.NumOr("last_vollg", s.NumOr("last_voll", 0));
  st->vollq = s.NumOr("last_vollq", 0);
}

// ---------------------------------------------------------------- statics

struct Loads {
  double ngHead = 0, nqHead = 0, gWall = 0;  // kN, characteristic
  double moG = 0, moQ = 0, muG = 0, muQ = 0;  // kNm, characteristic magnitudes
  MdBeamLoads horizG{1}, horizQ{1};
  double mhMid = 0;  // design moment of the horizontal loads at mid-height (its largest)
  double mhGmid = 0, mhQmid = 0;
};

// Annex C frame at one joint: the moment in the verified wall (kNm) from the
// slabs' fixed-end moments, distributed by the members' stiffness and
// reduced by η = 1 − km/4.
void FrameMoment(const Wall& w, const Storey& joint, double Ewall, double Edecke, double* mg, double* mq,
                 MdPrint* print, const char* where) {
  auto wallK = [](double E, double t, double h) { return 4 * E * t * t * t / 12 / h; };
  double kv = wallK(Ewall, w.t, w.h);
  double ko = joint.wall ? wallK(joint.E > 0 ? joint.E : Ewall, joint.t, joint.h) : 0;
  double ks = 0, femG[2] = {0, 0}, femQ[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const Slab& s = joint.slab[i];
    if (!s.present) continue;
    double scale = s.width / w.b;  // per metre of wall
    if (s.end == 0) {
      femG[i] = s.wg * s.span * s.span / 2 * scale;
      femQ[i] = s.wq * s.span * s.span / 2 * scale;
      continue;
    }
    int n = s.end == 2 ? 4 : 3;
    femG[i] = s.wg * s.span * s.span / (4.0 * (n - 1)) * scale;
    femQ[i] = s.wq * s.span * s.span / (4.0 * (n - 1)) * scale;
    if (Edecke > 0) ks += n * Edecke * s.thick * s.thick * s.thick / 12 / s.span * scale;
  }
  double km = std::min(ks / (kv + ko), 2.0);
  double eta = 1 - km / 4;
  double share = kv / (kv + ko + ks);
  double dG = femG[0] - femG[1], dQ = std::max(femQ[0], femQ[1]);
  if (joint.vollg != 0 || joint.vollq != 0) {
    dG = joint.vollg;
    dQ = joint.vollq;
  }
  *mg = std::fabs(share * eta * dG) * w.b;
  *mq = std::fabs(share * eta * dQ) * w.b;
  print->Row(MdFormat("Rahmen %s: Steifigkeitsanteil der Wand", where), share, 4, "");
  print->Row(MdFormat("Rahmen %s: km", where), km, 4, "");
  print->Row(MdFormat("Rahmen %s: η = 1 − km/4", where), eta, 4, "");
}

Loads ComputeLoads(const Wall& w, const Material& m, double Edecke, MdPrint* print) {
  Loads L;
  const Storey& o = w.above;
  for (const Slab& s : o.slab) {
    L.ngHead += s.fg;
    L.nqHead += s.fq;
  }
  L.ngHead += o.auflg * w.b;
  L.nqHead += o.auflq * w.b;
  if (o.wall) {
    double gw = 0, gp = 0;
    double g = WallWeight(w, o, &gw, &gp);
    L.ngHead += g;
    print->Row("Eigengewicht der Wand darüber", g, 2, "kN");
  }
  L.gWall = (w.gw * w.t + w.gp) * w.h * w.b;
  if (!w.simplified) {
    if (w.family == MdFamily::E) {
      FrameMoment(w, w.above, m.E, Edecke, &L.moG, &L.moQ, print, "Wandkopf");
      FrameMoment(w, w.below, m.E, Edecke, &L.muG, &L.muQ, print, "Wandfuß");
    } else {
      double es = w.t / 2 - std::min(w.a, w.t) / 3;
      L.moG = std::fabs(o.slab[0].fg - o.slab[1].fg) * es;
      L.moQ = std::max(o.slab[0].fq, o.slab[1].fq) * es;
      print->Row("Ausmitte der Deckenauflagerkraft t/2 - a/3", es, 4, "m");
    }
  }
  L.horizG = MdBeamLoads(w.h);
  L.horizQ = MdBeamLoads(w.h);
  if (w.wind && w.windFrom < w.h) L.horizQ.Uniform(std::max(w.windFrom, 0.0), w.h, w.windLoad);
  if (w.earth) {
    double top = std::min(w.he, w.h);
    L.horizG.Linear(0, top, w.kah * (w.rhoE * w.he + w.pg) * w.b, w.kah * (w.rhoE * (w.he - top) + w.pg) * w.b);
    if (w.pq != 0) L.horizQ.Uniform(0, top, w.kah * w.pq * w.b);
  }
  if (w.general) {
    L.horizG.Point(w.hz, w.hg);
    L.horizQ.Point(w.hz, w.hq);
  }
  MdBeamLoads design(w.h);
  design.Add(L.horizG, w.gG);
  design.Add(L.horizQ, w.gQ);
  double x = 0, mmax = 0;
  design.MaxMoment(&x, &mmax);
  L.mhMid = std::fabs(mmax);
  L.mhGmid = L.horizG.Moment(w.h / 2);
  L.mhQmid = L.horizQ.Moment(w.h / 2);
  return L;
}

// Slenderness: the effective height by the sides that hold the wall.
double EffectiveHeight(const Wall& w, MdPrint* print) {
  double rho2;
  if (w.betaIn > 0) {
    rho2 = w.betaIn;
  } else if (w.family == MdFamily::E) {
    rho2 = w.flat && w.a >= 2 * w.t / 3 ? 0.75 : 1.0;
  } else {
    rho2 = !w.flat ? 1.0 : w.t <= 0.175 ? 0.75 : w.t <= 0.25 ? 0.90 : 1.00;
  }
  double rho = rho2;
  if (w.sides >= 3) {
    double L = w.abst, h = w.h;
    if (w.family == MdFamily::E) {
      if (w.sides == 3)
        rho = h <= 3.5 * L ? std::max(rho2 / (1 + std::pow(rho2 * h / (3 * L), 2)), 0.3) : 1.5 * L / h;
      else
        rho = h <= 1.15 * L ? rho2 / (1 + std::pow(rho2 * h / L, 2)) : 0.5 * L / h;
    } else if (w.sides == 3 && L <= 15 * w.t) {
      rho = std::max(rho2 / (1 + std::pow(rho2 * h / (3 * L), 2)), 0.3);
    } else if (w.sides == 4 && L <= 30 * w.t) {
      rho = h <= L ? rho2 / (1 + std::pow(rho2 * h / L, 2)) : L / (2 * h);
    }
  }
  double hk = rho * w.h;
  print->Row("Abminderung der Knicklänge ρ", rho, 4, "");
  print->Row("Knicklänge hk", hk, 4, "m");
  print->Row("Schlankheit hk/t", hk / w.t, 3, "");
  double limit = w.family == MdFamily::E ? 27 : 25;
  if (hk / w.t > limit) throw MdAbort{MdFormat("Schlankheit hk/t = %.2f > %g", hk / w.t, limit)};
  return hk;
}

// The largest span of the slabs at the wall head and whether the wall is
// their end support (a slab on one side only).
double HeadSpan(const Wall& w, bool* endSupport) {
  double l = 0;
  for (const Slab& s : w.above.slab)
    if (s.present) l = std::max(l, s.span);
  *endSupport = w.above.slab[0].present != w.above.slab[1].present;
  return l;
}

// ---------------------------------------------------------------- checks

// One section check: normal force N (kN) with the moment M (kNm) about the
// wall's thickness.
struct Section {
  double n = 0, m = 0;
};

// A utilisation; 1000 (shown as "unendlich") when the resistance is gone or
// the quotient cannot be formed.
double Ratio(double acting, double resist) {
  double r = acting / resist;
  if (!(resist > 0) || !std::isfinite(r)) return 1000.0;
  return std::min(r, 1000.0);
}

struct Checker {
  const Wall& w;
  const Material& mat;
  MdOut& out;
  MdPrint& print;
  double hk = 0;
  double worst = 0;

  double A() const { return w.b * w.t; }

  void Note(double u) { worst = std::max(worst, u); }

  // Family A, DIN 1053-1 simplified method: σ = N/A ≤ k σ0.
  double SimplifiedK() {
    double k1 = w.pier && A() < 0.1 ? 0.8 : 1.0;
    double r = hk / w.t;
    double k2 = r <= 10 ? 1.0 : (25 - r) / 15;
    bool endSupport = false;
    double l = HeadSpan(w, &endSupport);
    double k3 = 1.0;
    if (l > 0 && w.storeyKind == 0) {
      k3 = 0.5;
    } else if (endSupport && !w.centred) {
      if (l > 6.0) throw MdAbort{MdFormat("Deckenstützweite %.2f m > 6.00 m: vereinfachtes Verfahren nicht anwendbar", l)};
      k3 = l <= 4.2 ? 1.0 : 1.7 - l / 6;
    }
    print.Row("k1", k1, 3, "");
    print.Row("k2", k2, 4, "");
    print.Row("k3", k3, 4, "");
    return std::min(k1 * k2, k1 * k3);
  }

  // Families B and E, simplified method: Φ = min(Φ1, Φ2).
  double SimplifiedPhi() {
    double at = std::min(w.a / w.t, 1.0);
    double r = hk / w.t;
    double phi2 = 0.85 * at - 0.0011 * r * r;
    bool endSupport = false;
    double l = HeadSpan(w, &endSupport);
    double phi1 = 1.0;
    if (l > 0 && w.storeyKind == 0) {
      phi1 = 0.333;
    } else if (endSupport && w.centred) {
      phi1 = 0.9 * at;
    } else if (endSupport) {
      if (l > 6.0) throw MdAbort{MdFormat("Deckenstützweite %.2f m > 6.00 m: vereinfachtes Verfahren nicht anwendbar", l)};
      phi1 = std::min(mat.fk >= 1.8 ? 1.6 - l / 6 : 1.6 - l / 5, 0.9 * at);
    }
    print.Row("Φ1 (Deckenverdrehung)", phi1, 4, "");
    print.Row("Φ2 (Knicken)", phi2, 4, "");
    return std::max(std::min(phi1, phi2), 0.0);
  }

  double Fd() const {
    if (w.family == MdFamily::E) return w.zeta * mat.fk / w.gM;
    return w.eta * mat.fk / w.gM;
  }

  // Family A: the stress case of a section (DIN 1053-1 6.9.1 or 7.9.1).
  double StressA(int parent, const char* name, Section s, double zul, bool edge) {
    int c = QRDOM_AddChildElement(parent, name);
    double sigma = s.n / A() / kKiloPerMega;
    out.Set(c, "normalkraft", s.n);
    out.Set(c, "vorh_sigma", sigma);
    out.Set(c, "zul_sigma", zul);
    double u = Ratio(sigma, zul);
    if (edge) {
      out.Set(c, "moment", s.m);
      double e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
      double zulR = 1.33 * zul;
      out.Set(c, "zul_sigma_r", zulR);
      if (e <= w.t / 3) {
        double sr = e <= w.t / 6 ? sigma * (1 + 6 * e / w.t) : 2 * s.n / (3 * w.b * (w.t / 2 - e)) / kKiloPerMega;
        out.Set(c, "vorh_sigma_r", sr);
        u = std::max(u, Ratio(sr, zulR));
      } else {
        u = 1000.0;  // the joint gapes beyond the centroid
      }
      print.Row(MdFormat("%s: Ausmitte e", name), e, 4, "m");
    } else if (std::string(name) != "zent") {
      out.Set(c, "moment", 0.0);  // the simplified method has no eccentricity
    }
    out.Set(c, "ausnutzung", u);
    print.Row(MdFormat("%s: N", name), s.n, 2, "kN");
    print.Row(MdFormat("%s: vorh σ", name), sigma, 4, "MN/m²");
    print.Row(MdFormat("%s: zul σ", name), zul, 4, "MN/m²");
    print.Row(MdFormat("%s: Ausnutzung", name), u, 4, "");
    Note(u);
    return u;
  }

  // Family B: NRd = Φ A fd; the stress form for the "spannung" block.
  double StressB(int parent, const char* name, Section s, double phi, bool edge) {
    int c = QRDOM_AddChildElement(parent, name);
    double fd = Fd();
    double sigma = s.n / A() / kKiloPerMega;
    out.Set(c, "normalkraft", s.n);
    out.Set(c, "moment", s.m);
    out.Set(c, "vorh_sigma", sigma);
    out.Set(c, "zul_sigma", phi * fd);
    double u = Ratio(s.n, std::max(phi, 0.0) * A() * fd * kKiloPerMega);
    if (edge) {
      double e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
      out.Set(c, "zul_sigma_r", fd);
      if (w.t - 2 * e > 0) out.Set(c, "vorh_sigma_r", s.n / (w.b * (w.t - 2 * e)) / kKiloPerMega);
    }
    out.Set(c, "ausnutzung", u);
    print.Row(MdFormat("%s: NEd", name), s.n, 2, "kN");
    print.Row(MdFormat("%s: Φ", name), phi, 4, "");
    print.Row(MdFormat("%s: NRd = Φ A fd", name), std::max(phi, 0.0) * A() * fd * kKiloPerMega, 2, "kN");
    print.Row(MdFormat("%s: Ausnutzung", name), u, 4, "");
    Note(u);
    return u;
  }
};

// The design sections at head (z = h), middle and foot (z = 0): the case
// with the largest and the one with the smallest normal force.
struct Cases {
  Section maxN, minN;
};

Cases At(const Wall& w, const Loads& L, double z, double mg, double mq, double mh) {
  double ng = L.ngHead + L.gWall * (w.h - z) / w.h;
  Cases c;
  c.maxN.n = w.gG * ng + w.gQ * L.nqHead;
  c.maxN.m = w.gG * mg + w.gQ * mq + mh;
  // The smallest normal force: the permanent loads alone with γG,inf = 1.0
  // (the working load of family A), and the whole moment.
  c.minN.n = ng;
  c.minN.m = mg + w.gQ * mq + mh;
  if (w.family == MdFamily::A) c.minN.m = mg + mq + mh;
  return c;
}

// Phi of the exact method (B: DIN 1053-100; E: DIN EN 1996-1-1).
double PhiEnd(const Wall& w, double hk, Section s) {
  double e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
  if (w.family == MdFamily::E) e = std::max(e + hk / 450, 0.05 * w.t);
  return 1 - 2 * e / w.t;
}

double PhiMid(const Wall& w, const Material& m, double hk, Section s) {
  double e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
  double r = hk / w.t;
  if (w.family == MdFamily::B) {
    double em = e + hk / 450;
    return std::min(1.14 * (1 - 2 * em / w.t) - 0.024 * r, 1 - 2 * em / w.t);
  }
  double em = e + hk / 450;
  double ek = r > 15 ? 0.002 * m.phi * r * std::sqrt(w.t * em) : 0;
  double emk = std::max(em + ek, 0.05 * w.t);
  double lambda = r * std::sqrt(m.fk / m.E);
  double u = (lambda - 0.063) / (0.73 - 1.17 * emk / w.t);
  return (1 - 2 * emk / w.t) * std::exp(-u * u / 2);
}

// The basement wall under earth pressure: the normal force at half the
// fill height between its lower and upper bound.
double Basement(const Wall& w, const Material& m, const Loads& L, Checker& ck, MdOut& out, MdPrint& print) {
  double he = std::min(w.he, w.h);
  double z = he / 2;
  double ng = (L.ngHead + L.gWall * (w.h - z) / w.h) / w.b;
  double nq = L.nqHead / w.b;
  double nInf = ng;
  double nSup = w.gG * ng + w.gQ * nq;
  double beta = 20;
  if (w.family == MdFamily::E && w.sides >= 3) {
    double bc = w.abst;
    beta = bc >= 2 * w.h ? 20 : bc <= w.h ? 40 : 60 - 20 * bc / w.h;
  }
  double lim = w.rhoE * w.h * w.he * w.he / (beta * w.t);
  double rd = w.family == MdFamily::A ? 0.45 * w.t * m.sigma0 * kKiloPerMega : w.t * ck.Fd() / 3 * kKiloPerMega;
  bool applies = w.he <= 1.15 * w.h && w.pg + w.pq <= 5.0;
  print.Heading("Kellerwand unter Erddruck");
  print.Row("Normalkraft in halber Anschütthöhe, ständig", nInf, 2, "kN/m");
  print.Row("Normalkraft in halber Anschütthöhe, größte", nSup, 2, "kN/m");
  print.Row("untere Grenze", lim, 2, "kN/m");
  print.Row("obere Grenze", rd, 2, "kN/m");
  if (!applies) {
    std::string why = "Anschütthöhe > 1.15 h oder Geländeauflast > 5 kN/m²: Näherungsnachweis nicht anwendbar";
    if (w.simplified) throw MdAbort{why};
    print.Text(why + "; der Erddruck ist in der Biegung der Wand enthalten.");
  }
  double u = std::max(Ratio(lim, nInf), Ratio(nSup, rd));
  if (w.family == MdFamily::E) {
    int e = out.Block("normalkraft");
    out.Set(e, "n1_edinf", nInf);
    out.Set(e, "n1_edsup", nSup);
    out.Set(e, "n1_limd", lim);
    out.Set(e, "n1_rd", rd);
    out.Set(e, "n1_edinf_zu_n1_limd", nInf / lim);
    out.Set(e, "n1_edsup_zu_n1_rd", nSup / rd);
    // The check's utilisation beside the ratios, as every other checking
    // block carries it, so that a reader of the results (the host's verdict)
    // sees this check too.
    out.Set(e, "ausnutzung", u);
  } else {
    int e = out.Block("auflast");
    out.Set(e, "normalkraft", nInf);
    out.Set(e, "max_n", rd);
    out.Set(e, "min_n", lim);
    QRDOM_SetInt(e, "erlaubt", applies && nInf >= lim && nSup <= rd ? 1 : 0);
    out.Set(e, "ausnutzung", u);
  }
  print.Row("Ausnutzung", u, 4, "");
  if (applies) ck.Note(u);
  return u;
}

// The shear strength of the bed joints under the normal stress σ (MN/m²):
// in the wall's plane (wall shear) or across it (plate shear). Family a
// the permissible τ, b and e the design value fvd.
double ShearStrength(const Wall& w, const Material& m, double sigma, bool plate, MdPrint& print) {
  const double kLimit[3] = {0.014, 0.012, 0.010};
  const double kFbt[3] = {0.032, 0.026, 0.020};
  if (w.family == MdFamily::A) {
    double base = MdSigma0HS(w.mortar, w.mortarGroup) + (plate ? 0.3 : 0.2) * sigma;
    if (w.festigkeit > 0) return std::min(base, kLimit[w.unitType] * w.festigkeit);
    print.Text("Ohne Steinfestigkeitsklasse: zul τ = σ0HS ohne Reibungsanteil.");
    return MdSigma0HS(w.mortar, w.mortarGroup);
  }
  double fvk0 = w.family == MdFamily::E && m.fvk0 > 0 ? m.fvk0 : MdFvk0(w.mortar, w.mortarGroup);
  double fbt = w.family == MdFamily::E && m.fbtcal > 0 ? m.fbtcal : kFbt[w.unitType] * w.festigkeit;
  if (!(fbt > 0)) {
    print.Text("Ohne Steinzugfestigkeit: fvk = fvk0 ohne Reibungsanteil.");
    return fvk0 / w.gM;
  }
  double fvlt = 0.45 * fbt * std::sqrt(1 + sigma / fbt);
  return std::min(fvk0 + (plate ? 0.6 : 0.4) * sigma, fvlt) / w.gM;
}

struct ShearResult {
  bool present = false;
  double v = 0, tau = 0, zul = 0, vrd = 0, u = 0;
};

void PrintShear(const ShearResult& r, const Wall& w, MdPrint& print) {
  print.Row("Querkraft V", r.v, 2, "kN");
  print.Row("vorh τ", r.tau, 4, "MN/m²");
  print.Row(w.family == MdFamily::A ? "zul τ" : "fvd", r.zul, 4, "MN/m²");
  print.Row("Ausnutzung", r.u, 4, "");
}

// In-plane shear of a shear wall at its foot.
ShearResult WallShear(const Wall& w, const Material& m, const Loads& L, MdPrint& print) {
  ShearResult r;
  r.present = true;
  r.v = w.gG * std::fabs(w.sG) + w.gQ * (std::fabs(w.sQ) + std::fabs(w.sWd) + std::fabs(w.sWs));
  double mm = w.gG * std::fabs(w.sG) * w.sGz +
              w.gQ * (std::fabs(w.sQ) * w.sQz + std::fabs(w.sWd) * w.sWdz + std::fabs(w.sWs) * w.sWsz);
  double n = L.ngHead + L.gWall;  // the permanent load at the foot, γG,inf = 1.0
  double e = n > 0 ? std::fabs(mm) / n : INFINITY;
  double lc = e <= w.b / 6 ? w.b : e < w.b / 2 ? 3 * (w.b / 2 - e) : 0;
  double ratio = w.h / w.b;
  double c = ratio <= 1 ? 1.0 : ratio >= 2 ? 1.5 : 1.0 + 0.5 * (ratio - 1);
  print.Heading("Schub in Wandebene (Wandfuß)");
  print.Row("Moment am Wandfuß", mm, 2, "kNm");
  print.Row("überdrückte Länge lc", lc, 4, "m");
  print.Row("Schubspannungsverteilung c", c, 3, "");
  r.u = 1000.0;
  if (lc > 0) {
    double sigma = n / (w.t * lc) / kKiloPerMega;
    print.Row("σ (ständig)", sigma, 4, "MN/m²");
    r.tau = c * r.v / (w.t * lc) / kKiloPerMega;
    r.zul = ShearStrength(w, m, sigma, false, print);
    r.vrd = r.zul * w.t * lc / c * kKiloPerMega;
    r.u = Ratio(r.tau, r.zul);
  }
  PrintShear(r, w, print);
  return r;
}

// Shear across the wall from the horizontal loads at its head or foot (the
// support forces of the wall spanning its height), with the permanent
// normal force there.
ShearResult PlateShear(const Wall& w, const Material& m, const Loads& L, bool head, MdPrint& print) {
  ShearResult r;
  MdBeamLoads design(w.h);
  design.Add(L.horizG, w.gG);
  design.Add(L.horizQ, w.gQ);
  r.v = std::fabs(head ? design.ReactionRight() : design.ReactionLeft());
  if (!(r.v > 0)) return r;
  r.present = true;
  double n = L.ngHead + (head ? 0 : L.gWall);
  double sigma = std::max(n, 0.0) / (w.b * w.t) / kKiloPerMega;
  print.Heading(head ? "Schub senkrecht zur Wand (Wandkopf)" : "Schub senkrecht zur Wand (Wandfuß)");
  print.Row("σ (ständig)", sigma, 4, "MN/m²");
  r.tau = 1.5 * r.v / (w.b * w.t) / kKiloPerMega;
  r.zul = ShearStrength(w, m, sigma, true, print);
  r.vrd = r.zul * w.b * w.t / 1.5 * kKiloPerMega;
  r.u = Ratio(r.tau, r.zul);
  PrintShear(r, w, print);
  return r;
}

void WriteShear(const Wall& w, int schub, const char* pos, const ShearResult& r, MdOut& out) {
  int e = QRDOM_AddChildElement(schub, pos);
  bool head = std::string(pos) == "kopf";
  if (w.family == MdFamily::E) {
    out.Set(e, head ? "vedo" : "vedu", r.v);
    out.Set(e, head ? "vrdo" : "vrdu", r.vrd);
    out.Set(e, "ausnutzung", r.u);
    return;
  }
  int q = QRDOM_AddChildElement(e, "q_max");
  out.Set(q, "querkraft", r.v);
  if (r.zul > 0) {
    out.Set(q, "vorh_tau", r.tau);
    out.Set(q, "zul_tau", r.zul);
  }
  out.Set(q, "ausnutzung", r.u);
}

// The shear checks: across the wall at head and foot (exact method with
// horizontal loads), in the wall's plane at the foot (a shear wall); the
// foot keeps the governing one.
void Shear(const Wall& w, const Material& m, const Loads& L, Checker& ck, MdOut& out, MdPrint& print) {
  ShearResult head, foot, plane;
  if (!w.simplified && (w.wind || w.earth || w.general)) {
    head = PlateShear(w, m, L, true, print);
    foot = PlateShear(w, m, L, false, print);
  }
  if (w.shearWall) plane = WallShear(w, m, L, print);
  if (plane.present && (!foot.present || plane.u >= foot.u)) foot = plane;
  if (!head.present && !foot.present) return;
  int schub = out.Block("schub");
  if (head.present) {
    WriteShear(w, schub, "kopf", head, out);
    ck.Note(head.u);
  }
  if (foot.present) {
    WriteShear(w, schub, "fuss", foot, out);
    ck.Note(foot.u);
  }
}

// Computes the wall with one material; returns the largest utilisation.
double Compute(const Wall& w, const Material& m, double Edecke, int result, MdPrint& print) {
  MdOut out(result);
  if (w.family == MdFamily::A) {
    print.Row("Grundwert der zulässigen Druckspannung σ0", m.sigma0, 3, "MN/m²");
  } else {
    print.Row("Druckfestigkeit fk", m.fk, 3, "MN/m²");
    double fd = w.family == MdFamily::E ? w.zeta * m.fk / w.gM : w.eta * m.fk / w.gM;
    print.Row(w.family == MdFamily::E ? "fd = ζ fk / γM" : "fd = η fk / γM", fd, 4, "MN/m²");
  }
  Checker ck{w, m, out, print};
  ck.hk = EffectiveHeight(w, &print);
  Loads L = ComputeLoads(w, m, Edecke, &print);
  print.Row("Normalkraft am Wandkopf, ständig", L.ngHead, 2, "kN");
  print.Row("Normalkraft am Wandkopf, veränderlich", L.nqHead, 2, "kN");
  print.Row("Eigengewicht der Wand", L.gWall, 2, "kN");
  if (!w.simplified) {
    print.Row("Moment am Wandkopf, ständig", L.moG, 3, "kNm");
    print.Row("Moment am Wandkopf, veränderlich", L.moQ, 3, "kNm");
    print.Row("Moment am Wandfuß, ständig", L.muG, 3, "kNm");
    print.Row("Moment am Wandfuß, veränderlich", L.muQ, 3, "kNm");
    print.Row("Moment aus Horizontallasten (größtes, Bemessung)", L.mhMid, 3, "kNm");
  }
  const char* posName[3] = {"kopf", "fuss", "mitte"};
  const char* posTitle[3] = {"Wandkopf", "Wandfuß", "Wandmitte"};
  Cases c[3] = {At(w, L, w.h, L.moG, L.moQ, 0), At(w, L, 0, L.muG, L.muQ, 0),
                At(w, L, w.h / 2, (L.moG + L.muG) / 2, (L.moQ + L.muQ) / 2, L.mhMid)};
  if (w.simplified)
    for (Cases& k : c) k.maxN.m = k.minN.m = 0;
  for (int p = 0; p < 3; ++p)
    if (c[p].minN.n < 0 || c[p].maxN.n < 0)
      throw MdAbort{MdFormat("Normalkraft %.2f kN < 0 (%s): die Wand ist nicht überdrückt",
                             std::min(c[p].minN.n, c[p].maxN.n), posTitle[p])};

  if (w.family == MdFamily::E) {
    int druck = out.Block("druck");
    const char* keys[3][2] = {{"nedo", "nrdo"}, {"nedu", "nrdu"}, {"nedm", "nrdm"}};
    double phiS = w.simplified ? ck.SimplifiedPhi() : 0;
    for (int p = 0; p < 3; ++p) {
      print.Heading(posTitle[p]);
      double best = -1, ned = 0, nrd = 0;
      for (const Section& s : {c[p].maxN, c[p].minN}) {
        double phi = w.simplified ? phiS : p == 2 ? PhiMid(w, m, ck.hk, s) : PhiEnd(w, ck.hk, s);
        double rd = std::max(phi, 0.0) * ck.A() * ck.Fd() * kKiloPerMega;
        double u = Ratio(s.n, rd);
        print.Row("NEd", s.n, 2, "kN");
        print.Row("MEd", s.m, 3, "kNm");
        print.Row("Φ", phi, 4, "");
        print.Row("NRd = Φ A fd", rd, 2, "kN");
        if (u > best) {
          best = u;
          ned = s.n;
          nrd = rd;
        }
      }
      int e = QRDOM_AddChildElement(druck, posName[p]);
      out.Set(e, keys[p][0], ned);
      out.Set(e, keys[p][1], nrd);
      out.Set(e, "ausnutzung", best);
      print.Row("Ausnutzung", best, 4, "");
      ck.Note(best);
    }
    if (!w.simplified) {
      // Characteristic eccentricities, permanent and variable.
      int am = out.Block("ausmitten");
      const char* k[3][6] = {{"mgkk", "ngkk", "exgk", "mqkk", "nqkk", "exqk"},
                             {"mgfk", "ngfk", "exgf", "mqfk", "nqfk", "exqf"},
                             {"mgmk", "ngmk", "exgm", "mqmk", "nqmk", "exqm"}};
      double mg[3] = {L.moG, L.muG, (L.moG + L.muG) / 2 + std::fabs(L.mhGmid)};
      double mq[3] = {L.moQ, L.muQ, (L.moQ + L.muQ) / 2 + std::fabs(L.mhQmid)};
      double z[3] = {w.h, 0, w.h / 2};
      for (int p = 0; p < 3; ++p) {
        int e = QRDOM_AddChildElement(am, posName[p]);
        double ng = L.ngHead + L.gWall * (w.h - z[p]) / w.h, nq = L.nqHead;
        out.Set(e, k[p][0], mg[p]);
        out.Set(e, k[p][1], ng);
        out.Set(e, k[p][2], ng > 0 ? mg[p] / ng : 0.0);
        out.Set(e, k[p][3], mq[p]);
        out.Set(e, k[p][4], nq);
        out.Set(e, k[p][5], nq > 0 ? mq[p] / nq : 0.0);
      }
    }
  } else {
    int sp = out.Block("spannung");
    double k = 0, zul = 0, phiS = 0;
    if (w.family == MdFamily::A) {
      double betaR = 2.67 * m.sigma0;
      double gamma = w.gammaIn > 0 ? w.gammaIn : ck.A() < 0.1 ? 2.5 : 2.0;
      if (w.simplified) {
        k = ck.SimplifiedK();
        zul = k * m.sigma0;
        print.Row("zul σD = k σ0", zul, 4, "MN/m²");
      } else {
        zul = betaR / gamma;
        print.Row("βR = 2.67 σ0", betaR, 4, "MN/m²");
        print.Row("γ", gamma, 2, "");
      }
    } else if (w.simplified) {
      phiS = ck.SimplifiedPhi();
    }
    for (int p = 0; p < 3; ++p) {
      print.Heading(posTitle[p]);
      int e = QRDOM_AddChildElement(sp, posName[p]);
      bool edge = !w.simplified;
      for (int which = 0; which < 2; ++which) {
        Section s = which == 0 ? c[p].minN : c[p].maxN;
        const char* name = which == 0 ? "m_minn" : "m_maxn";
        if (w.family == MdFamily::A) {
          if (p == 2 && !w.simplified) {
            // DIN 1053-1 7.9.2: the additional eccentricity at mid-height.
            double ecc = s.n > 0 ? std::fabs(s.m) / s.n : 0;
            double lam = ck.hk / w.t, mm = 6 * ecc / w.t;
            double f = lam * (1 + mm) * ck.hk / 1800;
            print.Row(MdFormat("%s: f = λ (1 + m) hk / 1800", name), f, 4, "m");
            s.m = s.n * (ecc + f);
          }
          ck.StressA(e, name, s, zul, edge);
        } else {
          double phi = w.simplified ? phiS : p == 2 ? PhiMid(w, m, ck.hk, s) : PhiEnd(w, ck.hk, s);
          ck.StressB(e, name, s, phi, edge);
        }
      }
      if (p == 1 && !w.simplified) {
        // The foot: centric, eccentric and with the unintended eccentricity.
        Section s = c[1].maxN;
        Section centric{s.n, 0}, unintended{s.n, std::fabs(s.m) + s.n * ck.hk / 450};
        if (w.family == MdFamily::A) {
          ck.StressA(e, "zent", centric, zul, false);
          ck.StressA(e, "exzent", s, zul, true);
          ck.StressA(e, "exzent_ungewollt", unintended, zul, true);
        } else {
          ck.StressB(e, "zent", centric, 1.0, false);
          ck.StressB(e, "exzent", s, PhiEnd(w, ck.hk, s), true);
          ck.StressB(e, "exzent_ungewollt", unintended, PhiEnd(w, ck.hk, unintended), true);
        }
      }
    }
    if (w.festigkeit > 0) {
      int st = out.Block(w.eignung == 1 ? "stein" : "mauerwerk");
      out.Set(st, "festigkeit", w.festigkeit);
    }
  }
  if (w.earth && w.storeyKind == 2) Basement(w, m, L, ck, out, print);
  Shear(w, m, L, ck, out, print);
  print.Row("größte Ausnutzung", ck.worst, 4, ck.worst <= 1 ? "(erfüllt)" : "(nicht erfüllt)");
  return ck.worst;
}

// ---------------------------------------------------------------- the run

Wall ReadWall(int root, int input, MdFamily family, int norm, double zeta, std::string* message, MdPrint& print) {
  Wall w;
  w.family = family;
  w.norm = norm;
  w.zeta = zeta;
  std::string module = QRDOM_GetString(root, "modulename");
  if (module == "M1" || module == "m1")
    w.simplified = true;
  else if (module == "M2" || module == "m2")
    w.simplified = false;
  else
    throw MdAbort{MdFormat("Unbekanntes Modul '%s'", module.c_str())};
  print.Text(w.simplified ? "Vereinfachtes Verfahren (M1)" : "Genaueres Verfahren (M2)");

  MdEntry steu(QRDOM_FindFirstChild(input, "steu"));
  if (family != MdFamily::A) {
    std::vector<Replaced> replaced;
    w.gG = Factor(steu, "teil_g", 1.35, &replaced);
    w.gQ = Factor(steu, "teil_q", 1.5, &replaced);
    Factor(steu, "teil_a", 1.0, &replaced);
    w.gM = Factor(steu, "teil_nm", 1.5, &replaced);
    Factor(steu, "teil_nc", 1.5, &replaced);
    Factor(steu, "teil_ns", 1.15, &replaced);
    Factor(steu, "teil_am", 1.3, &replaced);
    Factor(steu, "teil_ac", 1.3, &replaced);
    Factor(steu, "teil_as", 1.0, &replaced);
    if (!replaced.empty()) {
      std::string line = "Teilsicherheitsbeiwerte <= 0, mit den Werten der Norm gerechnet:";
      print.Text(line);
      for (const Replaced& r : replaced) {
        line += MdFormat(" %s %.2f", r.key, r.value);
        print.Row(r.key, r.value, 2, "");
      }
      MdAppendLine(*message, line);
    }
    print.Row("γG", w.gG, 2, "");
    print.Row("γQ", w.gQ, 2, "");
    print.Row("γM", w.gM, 2, "");
  }
  w.eignung = steu.Int("eignung", 0);

  MdEntry nago(QRDOM_FindFirstChild(input, "nago"));
  if (!nago.Elem()) throw MdAbort{"Abschnitt 'nago' fehlt"};
  w.h = nago.Size("hoehe");
  w.t = nago.Size("dicke") / 100.0;
  w.b = nago.Size("breite");
  w.a = nago.Size("a") / 100.0;
  w.storeyKind = Choice(nago, "geschossart", 0, 2);
  w.sides = Choice(nago, "nseitig", 1, 4);
  if (w.sides == 1) throw MdAbort{"Einseitig gehaltene Wand (nseitig 1) wird nicht nachgewiesen"};
  if (w.sides >= 3) w.abst = nago.Size("abst");
  w.gammaIn = nago.NumOr("gamma", 0);
  w.betaIn = nago.NumOr("beta", 0);
  double eta = nago.NumOr("eta", 0);
  w.eta = eta > 0 ? eta : 0.85;
  w.flat = nago.Int("flaechig", 0) != 0;
  w.pier = nago.Int("pfeiler", 0) != 0;
  w.centred = nago.Int("auflagerkrafteinleitung", 0) != 0;
  w.shearWall = nago.Int("scheibe", 0) != 0;
  MdEntry mate = nago.Child("mate");
  w.gw = mate.Size("mauergewicht");
  w.gp = mate.NumOr("putzgewicht", 0);
  w.festigkeit = mate.NumOr("festigkeit", 0);
  bool ec = family == MdFamily::E;
  ReadStorey(MdEntry(QRDOM_FindFirstChild(input, "geso")), &w.above, ec);
  ReadStorey(MdEntry(QRDOM_FindFirstChild(input, "gesu")), &w.below, ec);
  if (w.above.wall && !(w.above.gw > 0))
    print.Text("Wand darüber ohne Wichte: mit der Wichte der nachzuweisenden Wand gerechnet.");

  MdEntry hobe(QRDOM_FindFirstChild(input, "hobe"));
  w.wind = hobe.Int("wind_vorhanden", 0) != 0;
  if (w.wind) {
    double q = hobe.Size("wind_staudruck");
    double ff = hobe.NumOr("wind_formfaktor", 0);
    double cp = std::max(std::fabs(hobe.NumOr("wind_druckbeiwert", 0.8)), std::fabs(hobe.NumOr("wind_sogbeiwert", -0.5)));
    w.windLoad = q * cp * (ff > 0 ? ff : 1.0) * hobe.Size("wind_belabreite");
    w.windFrom = hobe.NumOr("wind_unterkante", 0);
    if (w.simplified) {
      w.wind = false;
      print.Text("Wind senkrecht zur Wand: im vereinfachten Verfahren durch die Halterung der Decken abgedeckt.");
    }
  }
  w.earth = hobe.Int("erd_vorhanden", 0) != 0 && w.storeyKind == 2;
  if (w.earth) {
    w.he = hobe.Size("erd_hoehe");
    w.rhoE = hobe.Size("erd_gewicht");
    w.kah = hobe.Size("erd_beiwert");
    double total = hobe.NumOr("erd_auflast", 0), g = hobe.NumOr("erd_auflastg", 0), q = hobe.NumOr("erd_auflastq", 0);
    if (family == MdFamily::A) {
      w.pg = total != 0 ? total : g + q;
    } else if (g == 0 && q == 0) {
      w.pg = total;
    } else {
      w.pg = g;
      w.pq = q;
    }
    if (w.simplified) print.Text("Erddruck: Nachweis der Kellerwand über die Normalkraft.");
  }
  w.general = hobe.Int("allg_vorhanden", 0) != 0;
  if (w.general) {
    if (w.simplified) throw MdAbort{"Allgemeine Horizontallast: nur im genaueren Verfahren (M2) nachweisbar"};
    double all = hobe.NumOr("allg_horiz", 0);
    if (family == MdFamily::A) {
      w.hg = all * w.b;
    } else {
      w.hg = hobe.NumOr("allg_horizg", all) * w.b;
      w.hq = hobe.NumOr("allg_horizq", 0) * w.b;
    }
    w.hz = hobe.NumOr("allg_angriff", 0);
  }
  if (w.shearWall) {
    w.sG = hobe.NumOr("scheibe_G", 0);
    w.sGz = hobe.NumOr("scheibe_Gz", 0);
    w.sQ = hobe.NumOr("scheibe_Q", 0);
    w.sQz = hobe.NumOr("scheibe_Qz", 0);
    w.sWd = hobe.NumOr("scheibe_Wd", 0);
    w.sWdz = hobe.NumOr("scheibe_Wdz", 0);
    w.sWs = hobe.NumOr("scheibe_Ws", 0);
    w.sWsz = hobe.NumOr("scheibe_Wsz", 0);
  }
  if (w.shearWall || (!w.simplified && (w.wind || w.earth || w.general))) {
    // The bed joints' shear strength needs the unit type and the mortar.
    w.unitType = Choice(mate, "steinart", 0, 2);
    w.mortar = Choice(mate, "moertel", 0, 2);
    w.mortarGroup = Choice(mate, "moertelgruppe", 0, 4);
  }
  if (family == MdFamily::E) {
    MdEntry fire(QRDOM_FindFirstChild(input, "fireEC"));
    int rating = fire.Int("rating", 0), criteria = fire.Int("criteria", 0);
    print.Text(MdFormat("Feuerwiderstand: Klasse %d, Kriterium %d; ein Brandschutznachweis wird nicht geführt.",
                        rating, criteria));
  }
  print.Row("Wandhöhe h", w.h, 3, "m");
  print.Row("Wanddicke t", w.t, 3, "m");
  print.Row("Wandbreite b", w.b, 3, "m");
  print.Row("Deckenauflagertiefe a", w.a, 3, "m");
  return w;
}

// The Eurocode records to choose from: every class the plug-in wrote when
// the engine chooses the class (design kind 0), else the one record.
std::vector<int> EcRecords(int nago, bool choose) {
  std::vector<int> records;
  int container = QRDOM_FindFirstChild(nago, "mateEC");
  for (int r = container ? QRDOM_FindFirstChild(container, "mateEC") : 0; r; r = QRDOM_FindNextChild(r, "mateEC")) {
    records.push_back(r);
    if (!choose) break;
  }
  if (records.empty()) throw MdAbort{"Eurocode-Material (mateEC) fehlt"};
  // The library lists every strength class of the group, also those its
  // tables leave open (strength 0): such a class is no candidate. When no
  // class has a strength, the list stays whole, so the first one's missing
  // value is named.
  if (choose) {
    std::vector<int> candidates;
    for (int r : records)
      if (MdEntry(r).NumOr("fk", 0) > 0 && MdEntry(r).NumOr("E", 0) > 0) candidates.push_back(r);
    if (!candidates.empty()) records = candidates;
  }
  return records;
}

Material EcMaterial(int record, Wall* w) {
  MdEntry r(record);
  Choice(r, "indexGrp", 0, 1000000);
  Choice(r, "indexKlasse", 0, 1000000);
  Choice(r, "indexMrt", 0, 1000000);
  Material m;
  m.elem = record;
  m.fk = r.Size("fk");
  m.E = r.Size("E");
  m.fvk0 = r.NumOr("fvk0", 0);
  m.fbtcal = r.NumOr("fbtcal", 0);
  m.phi = std::max(r.NumOr("phi", 0), 0.0);
  m.name = r.Str("nameGrp") + " " + r.Str("nameKlasse") + " " + r.Str("nameMrt");
  if (r.NumOr("gWall", 0) > 0) {
    w->gw = r.Num("gWall");
    w->gp = r.NumOr("gStucco", 0);
  }
  return m;
}

void Run(int doc, int flag, MdFamily family) {
  int root = QRDOM_GetRootElement(doc);
  if (!root) return;
  int result = MdFreshResult(root);
  std::string message;
  MdPrint print;
  int info = QRDOM_FindFirstChild(root, "info");
  int norm = info ? QRDOM_GetIntWithDefault(info, "norm", -999999, 1) : -999999;
  double zeta = 0.85;
  std::string replaced = MdNormNote(family, norm, &zeta);
  if (!replaced.empty()) MdAppendLine(message, replaced);
  print.Heading(MdFormat("Wandnachweis nach %s, Norm %d", MdFamilyText(family), norm));
  if (!replaced.empty()) print.Text(replaced);
  print.Text("Ersatzrechnung nach Lehrbuch, kein geprüfter Nachweis.");
  int abbruch = 0;
  try {
    int input = QRDOM_FindFirstChild(root, "input");
    if (!input) throw MdAbort{"Abschnitt 'input' fehlt"};
    Wall w = ReadWall(root, input, family, norm, zeta, &message, print);
    int nago = QRDOM_FindFirstChild(input, "nago");
    if (family == MdFamily::E) {
      print.Row("Beiwert ζ", zeta, 2, "");
      MdEntry steu(QRDOM_FindFirstChild(input, "steu"));
      bool choose = steu.Int("berart", 1) == 0;
      std::vector<int> records = EcRecords(nago, choose);
      double edecke = MdEntry(records[0]).NumOr("EDecke", 0);
      if (!w.simplified && !(edecke > 0))
        print.Text("E-Modul der Decke nicht angegeben: Decken ohne Steifigkeit im Rahmen (η = 1).");
      // The first class (the weakest) that passes every check, else the last.
      size_t pick = records.size() - 1;
      for (size_t i = 0; i + 1 < records.size(); ++i) {
        Wall wi = w;
        Material m = EcMaterial(records[i], &wi);
        MdPrint scratch;
        bool passes = Compute(wi, m, edecke, result, scratch) <= 1.0;
        for (int c; (c = QRDOM_GetFirstChild(result)) != 0;) QRDOM_DeleteElement(c);
        if (passes) {
          pick = i;
          break;
        }
      }
      Wall wi = w;
      Material m = EcMaterial(records[pick], &wi);
      print.Heading(MdFormat("Material %s", m.name.c_str()));
      if (records.size() > 1) print.Text("Festigkeitsklasse: die kleinste, mit der alle Nachweise erfüllt sind.");
      Compute(wi, m, edecke, result, print);
    } else {
      MdEntry mate = MdEntry(nago).Child("mate");
      Material m;
      m.elem = mate.Elem();
      if (family == MdFamily::A)
        m.sigma0 = mate.Size("sigma0");
      else
        m.fk = mate.Size("fk");
      Compute(w, m, 0, result, print);
    }
  } catch (const MdAbort& a) {
    for (int c; (c = QRDOM_GetFirstChild(result)) != 0;) QRDOM_DeleteElement(c);
    abbruch = 1;
    MdAppendLine(message, "Wand: " + a.reason);
    print.Text("Abbruch: " + a.reason);
  }
  MdFinishResult(doc, flag, family, result, abbruch, message, abbruch ? 0 : 1, print);
}

}  // namespace mcwall

void McCalcRun(int doc, int flag, MdFamily family) noexcept {
  try {
    mcwall::Run(doc, flag, family);
  } catch (...) {
    // Nothing crosses the C entry; a failure leaves what was written.
  }
}
