// The masonry-wall engines' checks: the compression checks at the head, the
// middle and the foot of the wall, the basement-wall check and the shear
// checks, by norm family and method, on the statics of mcstatics.cpp. docs/engines.md
// ("Masonry-wall engines") gives every formula with its clause.
#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mcstatics.h"

namespace mcwall {

// ---------------------------------------------------------------- checks

// The utilisation row of a check without capacity: the condition that fails
// stands in the row above; no number stands for it.
constexpr const char* kNoCapacityWords = "keine Tragfähigkeit";

// The printout's name of a stress case (its result element's name).
const char* CaseLabel(const char* name) {
  static const struct {
    const char* element;
    const char* label;
  } kLabels[] = {{"m_minn", "min N"},
                 {"m_maxn", "max N"},
                 {"zent", "zentrisch"},
                 {"exzent", "exzentrisch"},
                 {"exzent_ungewollt", "mit ungewollter Ausmitte"}};
  for (const auto& l : kLabels)
    if (std::string(name) == l.element) return l.label;
  return name;
}

// One section check: normal force N (kN) with the moment M (kNm) about the
// wall's thickness.
struct Section {
  double n = 0, m = 0;
  double joints = -1;  // the middle's: the part of m the joint moments give (-1 elsewhere)
};

double Ratio(double acting, double resist) {
  double r = acting / resist;
  if (!(resist > 0) || !std::isfinite(r)) return 1000.0;
  return r;
}

// Φ of the exact method and the eccentricities it is formed from (m), so
// that the printout shows the terms the engine computed with.
struct Phi {
  double e = 0;      // of the section's moment, |M|/N
  double einit = 0;  // the unintended eccentricity hk/450 where the clause takes it
  double ek = 0;     // creep (family E, mid-height; 0 for hef/t ≤ 15)
  double ei = 0;     // the eccentricity Φ is formed with
  double value = 1;
  // Norm code 35 at mid-height: the annex's Φm and that of Annex G, whose
  // smaller is the value.
  bool annexG = false;
  double phiAnnex = 0;
  MdAnnexG g;
};

// B: DIN 1053-100 9.9.1 at head and foot, 9.9.2 at mid-height with ea =
// hk/450; E: DIN EN 1996-1-1 6.1.2.2 (6.4), (6.5) with einit = hef/450 of
// 5.5.1.1 and ei at least 0.05·t.
Phi PhiEnd(const Wall& w, double hk, Section s) {
  Phi f;
  f.e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
  f.ei = f.e;
  if (w.family == MdFamily::E) {
    f.einit = hk / 450;
    f.ei = std::max(f.e + f.einit, 0.05 * w.t);
  }
  f.value = 1 - 2 * f.ei / w.t;
  return f;
}

Phi PhiMid(const Wall& w, const Material& m, double hk, Section s) {
  Phi f;
  f.e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
  f.einit = hk / 450;
  double r = hk / w.t;
  if (w.family == MdFamily::B) {
    f.ei = f.e + f.einit;
    f.value = std::min(1.14 * (1 - 2 * f.ei / w.t) - 0.024 * r, 1 - 2 * f.ei / w.t);
    return f;
  }
  // DIN EN 1996-1-1 6.1.2.2 with the German annex's Φm in place of the
  // informative Annex G.
  // Norm code 35 (the EN without the annex): Annex G as well, and the
  // smaller of the two (soft units get less by Annex G).
  MdMidHeight mid = MdPhiMidAnnex(w.t, hk, f.e, m.phi);
  f.ek = mid.ek;
  f.ei = mid.emk;
  f.value = mid.phi;
  if (w.norm == 35) {
    f.annexG = true;
    f.phiAnnex = mid.phi;
    f.g = MdPhiMidAnnexGTerms(w.t, hk, mid.emk, m.fk, m.E);
    f.value = std::min(mid.phi, f.g.phi);
  }
  return f;
}

// The formula of Φ at a position of the wall (0 head, 1 foot, 2 middle) of
// the exact method, printed once under the position's heading; the rows of
// each case then give its terms.
void PrintPhiFormula(const Wall& w, int position, MdPrint& print) {
  const bool e = w.family == MdFamily::E;
  if (position < 2) {
    print.Text(e ? "Φ = 1 − 2·ei/t mit ei = max(|M|/N + hk/450; 0.05·t) (DIN EN 1996-1-1 6.1.2.2 (6.4), (6.5))"
                 : "Φ = 1 − 2·e/t mit e = |M|/N (DIN 1053-100 9.9.1)");
    return;
  }
  if (e) {
    print.Text("Φm = min(1.14·(1 − 2·emk/t) − 0.024·hk/t; 1 − 2·emk/t) (DIN EN 1996-1-1/NA NCI zu 6.1.2.2)");
    print.Text("mit emk = max(em + ek; 0.05·t), em = |M|/N + hk/450,");
    print.Text("ek = 0.002·φ∞·(hk/t)·√(t·em) für hk/t > 15, sonst ek = 0");
  } else {
    print.Text("Φm = min(1.14·(1 − 2·em/t) − 0.024·hk/t; 1 − 2·em/t) mit em = |M|/N + hk/450 (DIN 1053-100 9.9.2)");
  }
}

struct Checker {
  const Wall& w;
  const Material& mat;
  MdOut& out;
  MdPrint& print;
  double hk = 0;
  double worst = 0;
  bool quiet = false;  // a case computed and written but not printed (it repeats another)
  std::string gone;    // the first check without capacity: where, and the condition that fails
  // The last check's utilisation and whether it found no capacity.
  double lastU = 0;
  bool lastNone = false;
  // The name of the case that "m_minn" holds: the arrangement it stands for
  // (the exact method), "min N" in the simplified method.
  std::string otherName = CaseLabel("m_minn");

  std::string Label(const char* name) const {
    return std::string(name) == "m_minn" ? otherName : std::string(CaseLabel(name));
  }

  void Say(const std::string& label, double value, int decimals, const char* unit) {
    if (!quiet) print.Row(label, value, decimals, unit);
  }

  double A() const { return w.b * w.t; }

  // The part of the middle's moment the joints give (their linear course).
  void SayJoints(const char* label, const Section& s) {
    if (!w.simplified && s.joints >= 0) Say(MdFormat("%s: M aus den Knotenmomenten", label), s.joints, 3, "kNm");
  }

  void Note(double u) { worst = std::max(worst, u); }

  // A check that finds no capacity (utilisation 1000, "unendlich"): the
  // condition that fails, with its values, in the printout and beside the
  // utilisation ("versagen"), where a reader of the results (the host's
  // summary line) finds it.
  void NoCapacity(int elem, const std::string& where, const std::string& why) {
    QRDOM_SetString(elem, "versagen", (where + ": " + why).c_str());
    if (gone.empty()) gone = where + ": " + why;
    if (!quiet) print.Text("Keine Tragfähigkeit: " + why);
  }

  // A check's utilisation, written and printed; a check without capacity
  // (its condition named by NoCapacity) has none: its row says so and its
  // element keeps the condition only.
  void Utilisation(int elem, const std::string& label, double u, bool none) {
    lastU = u;
    lastNone = none;
    if (none) {
      if (!quiet) print.Row(label, kNoCapacityWords);
      return;
    }
    out.Set(elem, "ausnutzung", u);
    if (!quiet) print.UtilisationRow(label, u, 4);
  }

  // Family A, DIN 1053-1 simplified method: σ = N/A ≤ k σ0 (6.9.1).
  double SimplifiedK() {
    double k1 = w.pier && A() < 0.1 ? 0.8 : 1.0;
    double r = hk / w.t;
    double k2 = r <= 10 ? 1.0 : (25 - r) / 15;
    bool endSupport = false;
    double l = HeadSpan(w, &endSupport);
    // k3 only where the wall is the slab's end support (DIN 1053-1 6.9.1):
    // 0.5 under the top storey's slab, with or without centring (on the
    // safe side), else by the span unless the bearing centres the load.
    double k3 = 1.0;
    const char* k3Rule = "k3 = 1 (kein Endauflager)";
    if (endSupport && w.storeyKind == 0) {
      k3 = 0.5;
      k3Rule = "k3 = 0.5 (Decke über dem obersten Geschoss)";
    } else if (endSupport && w.centred) {
      k3Rule = "k3 = 1 (zentrierte Deckenauflagerung)";
    } else if (endSupport) {
      k3 = l <= 4.2 ? 1.0 : 1.7 - l / 6;
      k3Rule = l <= 4.2 ? "k3 = 1 (Deckenstützweite l ≤ 4.20 m)" : "k3 = 1.7 − l/6";
    }
    print.Row(k1 < 1 ? "k1 = 0.8 (Pfeiler, A < 0.1 m²)" : "k1", k1, 3, "");
    print.Row(r <= 10 ? "k2 = 1 (hk/t ≤ 10)" : "k2 = (25 − hk/t)/15", k2, 4, "");
    if (endSupport && w.storeyKind != 0 && !w.centred) print.Row("Deckenstützweite l", l, 3, "m");
    print.Row(k3Rule, k3, 4, "");
    print.Text("k = min(k1·k2; k1·k3) (DIN 1053-1 6.9.1)");
    return std::min(k1 * k2, k1 * k3);
  }

  // Families B and E, simplified method: Φ = min(Φ1, Φ2) (DIN 1053-100
  // 8.9.1, DIN EN 1996-3/NA 4.2.2).
  double SimplifiedPhi() {
    double at = std::min(w.a / w.t, 1.0);
    double r = hk / w.t;
    double phi2 = 0.85 * at - 0.0011 * r * r;
    bool endSupport = false;
    double l = HeadSpan(w, &endSupport);
    // Φ1 only where the wall is the slab's end support (DIN 1053-100,
    // DIN EN 1996-3/NA NCI 4.2.2.3): 0.333 in the top storey, else by the
    // span or, with a centred bearing, 0.9 a/t.
    double phi1 = 1.0;
    const char* phi1Rule = "Φ1 = 1 (kein Endauflager)";
    if (endSupport && w.storeyKind == 0) {
      phi1 = 0.333;
      phi1Rule = "Φ1 = 0.333 (Decke über dem obersten Geschoss)";
    } else if (endSupport && w.centred) {
      phi1 = 0.9 * at;
      phi1Rule = "Φ1 = 0.9·a/t (zentrierte Deckenauflagerung)";
    } else if (endSupport) {
      phi1 = std::min(mat.fk >= 1.8 ? 1.6 - l / 6 : 1.6 - l / 5, 0.9 * at);
      phi1Rule = mat.fk >= 1.8 ? "Φ1 = min(1.6 − l/6; 0.9·a/t) (fk ≥ 1.8 MN/m²)" : "Φ1 = min(1.6 − l/5; 0.9·a/t) (fk < 1.8 MN/m²)";
    }
    print.Row("a/t (höchstens 1)", at, 4, "");
    if (endSupport && w.storeyKind != 0 && !w.centred) print.Row("Deckenstützweite l", l, 3, "m");
    print.Row(phi1Rule, phi1, 4, "");
    print.Row("Φ2 = 0.85·a/t − 0.0011·(hk/t)²", phi2, 4, "");
    print.Text("Φ = min(Φ1; Φ2)");
    return std::max(std::min(phi1, phi2), 0.0);
  }

  // fd = η fk/γM (DIN 1053-100 8.9.1) or ζ fk/γM (DIN EN 1996-1-1/NA); a
  // cross-section smaller than 0.1 m² bears with 0.8 fd (DIN 1053-100
  // 8.9.1, DIN EN 1996-1-1/NA NCI 6.1.2.1).
  double Fd() const { return SmallSection() * (w.family == MdFamily::E ? w.zeta : w.eta) * mat.fk / w.gM; }
  double SmallSection() const { return w.family != MdFamily::A && A() < 0.1 ? 0.8 : 1.0; }

  // Family A: the stress case of a section (DIN 1053-1 6.9.1 or 7.9.1).
  // planned: the eccentricity of the loads without the deflection f of
  // the mid-height check (DIN 1053-1 7.9.2), which the gaping limit of
  // 7.9.1 bounds; < 0 where the section's own is that.
  double StressA(int parent, const char* name, Section s, double zul, bool edge, const char* where = "",
                 double planned = -1) {
    int c = QRDOM_AddChildElement(parent, name);
    double sigma = s.n / A() / kKiloPerMega;
    out.Set(c, "normalkraft", s.n);
    out.Set(c, "vorh_sigma", sigma);
    out.Set(c, "zul_sigma", zul);
    double u = Ratio(sigma, zul);
    // The edge stress and its permissible value, printed beside the mean
    // stress where they decide (-1: no edge stress formed).
    double sr = -1, zulR = -1;
    bool triangle = false, none = false;
    if (edge) {
      out.Set(c, "moment", s.m);
      double e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
      if (planned < 0) planned = e;
      zulR = 1.33 * zul;
      out.Set(c, "zul_sigma_r", zulR);
      Say(MdFormat("%s: Ausmitte e", Label(name).c_str()), e, 4, "m");
      // The edge stress of the section without tension: linear up to t/6,
      // the triangle over 3·(t/2 − e) beyond, up to e < t/2.
      if (e < w.t / 2) {
        triangle = e > w.t / 6;
        sr = !triangle ? sigma * (1 + 6 * e / w.t) : 2 * s.n / (3 * w.b * (w.t / 2 - e)) / kKiloPerMega;
        out.Set(c, "vorh_sigma_r", sr);
        u = std::max(u, Ratio(sr, zulR));
      } else {
        u = 1000.0;
        none = true;
        NoCapacity(c, MdFormat("%s %s", where, Label(name).c_str()),
                   MdFormat("Ausmitte e = %s m ≥ t/2 = %s m, der Querschnitt hat keine Druckzone",
                            MdNumber(e, 4).c_str(), MdNumber(w.t / 2, 4).c_str()));
      }
      // Under working loads the joint gapes at most to the centroid (DIN
      // 1053-1 7.9.1): the loads' eccentricity at most t/3 (the node
      // moment limited to t/3 lands on the limit itself: a rounding error
      // does not take it beyond). Beyond, the check fails by the ratio.
      const double gap = planned / (w.t / 3);
      if (gap > 1 + 1e-12 && u < 1000) {
        u = std::max(u, gap);
        if (!quiet)
          print.Text(MdFormat("%s: Ausmitte der Lasten e = %s m > t/3 = %s m: die Fuge klafft über den Schwerpunkt "
                              "(DIN 1053-1 7.9.1), Ausnutzung e/(t/3) = %s",
                              Label(name).c_str(), MdNumber(planned, 4).c_str(), MdNumber(w.t / 3, 4).c_str(),
                              MdUtilisation(gap, 4).c_str()));
      }
    } else if (std::string(name) != "zent") {
      out.Set(c, "moment", 0.0);  // the simplified method has no eccentricity
    }
    const std::string labelText = Label(name);
    const char* label = labelText.c_str();
    Say(MdFormat("%s: N", label), s.n, 2, "kN");
    if (edge) Say(MdFormat("%s: M", label), s.m, 3, "kNm");
    Say(MdFormat("%s: vorh σ", label), sigma, 4, "MN/m²");
    // The simplified method's permissible stress is zul σD, as its row
    // above ("zul σD = k·σ0") names it.
    Say(MdFormat(w.simplified ? "%s: zul σD" : "%s: zul σ", label), zul, 4, "MN/m²");
    if (sr >= 0) {
      Say(MdFormat(triangle ? "%s: vorh σR = 2·N/(3·b·(t/2 − e))" : "%s: vorh σR = N/A·(1 + 6·e/t)", label), sr, 4,
          "MN/m²");
      Say(MdFormat("%s: zul σR = 1.33·zul σ", label), zulR, 4, "MN/m²");
    }
    Utilisation(c, MdFormat("%s: Ausnutzung", label), u, none);
    Note(u);
    return u;
  }

  // Family A at mid-height (DIN 1053-1 7.9.2): the edge stress with the
  // additional eccentricity f; the gaping limit bounds the loads' own.
  double MidA(int parent, const char* name, Section s, double zul, const char* where) {
    const double ecc = s.n > 0 ? std::fabs(s.m) / s.n : 0;
    const double lam = hk / w.t, mm = 6 * ecc / w.t;
    const double f = lam * (1 + mm) * hk / 1800;
    SayJoints(Label(name).c_str(), s);
    Say(MdFormat("%s: Ausmitte der Lasten |M|/N", Label(name).c_str()), ecc, 4, "m");
    Say(MdFormat("%s: f = λ·(1 + m)·hk/1800", Label(name).c_str()), f, 4, "m");
    if (!quiet) print.Text(MdFormat("%s: Randspannung mit e = |M|/N + f", Label(name).c_str()));
    s.m = s.n * (ecc + f);
    return StressA(parent, name, s, zul, true, where, ecc);
  }

  // The utilisation a check would give, computed on a probe element that is
  // removed again: nothing printed, noted or written.
  template <class F>
  double Probe(int result, F check) {
    const int probe = QRDOM_AddChildElement(result, "probe");
    const double keepWorst = worst;
    const std::string keepGone = gone;
    quiet = true;
    const double u = check(probe);
    quiet = false;
    worst = keepWorst;
    gone = keepGone;
    QRDOM_DeleteElement(probe);
    return u;
  }

  // The terms of Φ under a case's label: those of the exact method (the
  // middle's Φm), or the simplified method's Φ alone.
  void SayPhi(const char* label, const Phi& f, int position) {
    if (w.simplified) {
      Say(MdFormat("%s: Φ", label), f.value, 4, "");
      return;
    }
    const bool e = w.family == MdFamily::E, mid = position == 2;
    Say(MdFormat("%s: e = |M|/N", label), f.e, 4, "m");
    if (mid && e) {
      Say(MdFormat("%s: em = e + hk/450", label), f.e + f.einit, 4, "m");
      Say(MdFormat("%s: ek", label), f.ek, 4, "m");
      Say(MdFormat("%s: emk = max(em + ek; 0.05·t)", label), f.ei, 4, "m");
    } else if (mid) {
      Say(MdFormat("%s: em = e + hk/450", label), f.ei, 4, "m");
    } else if (e) {
      Say(MdFormat("%s: ei = max(e + hk/450; 0.05·t)", label), f.ei, 4, "m");
    }
    if (f.annexG) {
      Say(MdFormat("%s: Φm nach NA-Formel", label), f.phiAnnex, 4, "");
      Say(MdFormat("%s: λ = hk/t·√(fk/E)", label), f.g.lambda, 4, "");
      Say(MdFormat("%s: u = (λ − 0.063)/(0.73 − 1.17·emk/t)", label), f.g.u, 4, "");
      Say(MdFormat("%s: Φm nach Anhang G = A1·exp(−u²/2)", label), f.g.phi, 4, "");
      Say(MdFormat("%s: Φm = min(NA-Formel; Anhang G)", label), f.value, 4, "");
      return;
    }
    Say(MdFormat(mid ? "%s: Φm" : "%s: Φ", label), f.value, 4, "");
  }

  // Family B: NRd = Φ A fd (DIN 1053-100 8.9.1, 9.9.1); the stress form for
  // the "spannung" block.
  double StressB(int parent, const char* name, Section s, const Phi& f, int position, bool edge) {
    int c = QRDOM_AddChildElement(parent, name);
    const double phi = f.value;
    double fd = Fd();
    double sigma = s.n / A() / kKiloPerMega;
    double nrd = std::max(phi, 0.0) * A() * fd * kKiloPerMega;
    out.Set(c, "normalkraft", s.n);
    out.Set(c, "moment", s.m);
    out.Set(c, "vorh_sigma", sigma);
    // A section without capacity keeps no capacity value (Φ·fd would be
    // none or below 0): the condition stands in its place.
    if (nrd > 0) out.Set(c, "zul_sigma", phi * fd);
    double u = Ratio(s.n, nrd);
    if (edge) {
      double e = s.n > 0 ? std::fabs(s.m) / s.n : 0;
      out.Set(c, "zul_sigma_r", fd);
      if (w.t - 2 * e > 0) out.Set(c, "vorh_sigma_r", s.n / (w.b * (w.t - 2 * e)) / kKiloPerMega);
    }
    const std::string labelText = Label(name);
    const char* label = labelText.c_str();
    Say(MdFormat("%s: NEd", label), s.n, 2, "kN");
    if (!w.simplified) Say(MdFormat("%s: MEd", label), s.m, 3, "kNm");
    SayJoints(label, s);
    SayPhi(label, f, position);
    Say(MdFormat(position == 2 && !w.simplified ? "%s: NRd = Φm·A·fd" : "%s: NRd = Φ·A·fd", label), nrd, 2, "kN");
    if (!(nrd > 0)) NoCapacity(c, MdFormat("%s %s", PositionTitle(position), label), PhiGone(f, position));
    Utilisation(c, MdFormat("%s: Ausnutzung", label), u, !(nrd > 0));
    Note(u);
    return u;
  }

  static const char* PositionTitle(int position) {
    return position == 0 ? "Wandkopf" : position == 1 ? "Wandfuß" : "Wandmitte";
  }

  // Why Φ leaves no capacity, with the values it is formed from.
  std::string PhiGone(const Phi& f, int position) const {
    if (w.simplified)
      return MdFormat("Φ = %s ≤ 0 (hk/t = %s, a/t = %s)", MdNumber(f.value, 4).c_str(), MdNumber(hk / w.t, 3).c_str(),
                      MdNumber(std::min(w.a / w.t, 1.0), 4).c_str());
    if (position == 2)
      return MdFormat("Φm = %s ≤ 0: %s = %s m, hk/t = %s, t = %s m", MdNumber(f.value, 4).c_str(),
                      w.family == MdFamily::E ? "emk" : "em", MdNumber(f.ei, 4).c_str(),
                      MdNumber(hk / w.t, 3).c_str(), MdNumber(w.t, 3).c_str());
    return MdFormat("Φ = 1 − 2·%s/t = %s ≤ 0: %s = %s m ≥ t/2 = %s m", w.family == MdFamily::E ? "ei" : "e",
                    MdNumber(f.value, 4).c_str(), w.family == MdFamily::E ? "ei" : "e", MdNumber(f.ei, 4).c_str(),
                    MdNumber(w.t / 2, 4).c_str());
  }
};

// The design sections at head (z = h), middle and foot (z = 0): the case
// with the largest normal force and the worst of the other arrangements
// (the simplified method: the permanent loads alone, "min N"), kept in the
// element "m_minn".
struct Cases {
  Section maxN, minN;
  bool limited = false;  // the node moment's eccentricity was limited to t/3
  std::string minName = CaseLabel("m_minn");  // the printout's name of the case minN: its arrangement
  size_t number = 0;     // the index of minN's arrangement in the list (exact method)
  std::string minLoads;  // the arrangement minN stands for, by its loads
};

// The name of an arrangement by its number in the list (the first is max
// N) and the line that gives its loads and the factor of each source.
std::string ArrangementName(size_t index) {
  return index == 0 ? std::string("max N") : MdFormat("Anordnung %d", static_cast<int>(index) + 1);
}
std::string ArrangementLine(size_t index, const std::string& loads) {
  return MdFormat("Lastanordnung %d: ", static_cast<int>(index) + 1) + loads;
}

// A variable action that is present or absent as a whole: the imposed load
// of a slab at the head (its support force in N at every section, its
// moment at the head), of a slab at the foot (its moment at the foot only:
// the slab rests on the wall below) and the variable load from the storeys
// above (in N only). A joint whose slabs carry no imposed load but whose
// fixed-end moment has a variable part takes that moment as its action.
struct VarAction {
  enum Kind { kHead, kFoot, kAbove } kind;
  int slab;  // 0 left, 1 right; -1 the entered fixed-end moment (or the load from above)
};

std::string ActionName(const VarAction& a) {
  if (a.kind == VarAction::kAbove) return "Last von oben";
  const char* where = a.kind == VarAction::kHead ? "Wandkopf" : "Wandfuß";
  if (a.slab < 0) return MdFormat("Volleinspannmoment am %s", where);
  return MdFormat("Decke am %s %s", where, a.slab == 0 ? "links" : "rechts");
}

std::vector<VarAction> VariableActions(const Wall& w) {
  std::vector<VarAction> acts;
  const Storey* joints[2] = {&w.above, &w.below};
  for (int k = 0; k < 2; ++k) {
    const Storey& j = *joints[k];
    const VarAction::Kind kind = k == 0 ? VarAction::kHead : VarAction::kFoot;
    bool any = false;
    for (int i = 0; i < 2; ++i)
      if (j.slab[i].present && (j.slab[i].fq != 0 || j.slab[i].wq != 0)) {
        acts.push_back({kind, i});
        any = true;
      }
    if (!any && j.vollq != 0) acts.push_back({kind, -1});
  }
  if (w.above.auflq != 0) acts.push_back({VarAction::kAbove, -1});
  return acts;
}

// The characteristic variable node moment at a joint (kNm), with its
// sense, from only the actions of that joint that the arrangement holds
// loaded; the entered fixed-end moment's variable part goes with them.
double JointVariableMoment(const Wall& w, const Material& m, bool head, const std::vector<VarAction>& acts,
                           unsigned loaded) {
  Storey j = head ? w.above : w.below;
  const VarAction::Kind kind = head ? VarAction::kHead : VarAction::kFoot;
  bool on[2] = {false, false}, any = false;
  for (size_t k = 0; k < acts.size(); ++k)
    if (acts[k].kind == kind && (loaded >> k & 1u)) {
      any = true;
      if (acts[k].slab >= 0) on[acts[k].slab] = true;
    }
  for (int i = 0; i < 2; ++i)
    if (!on[i]) j.slab[i].fq = j.slab[i].wq = 0;
  if (!any) j.vollq = 0;
  MdPrint scratch;
  double mg = 0, mq = 0;
  if (w.family == MdFamily::E)
    FrameMoment(w, j, m.E, &mg, &mq, &scratch, head ? "Wandkopf" : "Wandfuß");
  else
    RuleMoment(w, j, head, &mg, &mq, &scratch);
  return mq;
}

// One arrangement: the permanent loads with one factor g (γG,sup or
// γG,inf = 1.0; family A the working loads), each variable action present
// or absent; its sections at head, foot and middle. Under the 5% rule
// (families A and B, exact method) the eccentricity of the node moment at
// the head and the foot is limited to t/3 with the arrangement's own normal
// force there (DIN 1053-1 7.2.4, DIN 1053-100 9.2.4). Each joint's moment
// keeps its sense (the sections take its magnitude); the middle takes the
// joints' linear course (MidJointMoment) as they stand after the limit, and
// the magnitude of the horizontal loads' largest design moment on top.
struct Arrangement {
  double g = 1;
  unsigned loaded = 0;
  Section at[3];  // head, foot, middle
  bool limited[3] = {false, false, false};
};

Arrangement Arrange(const Wall& w, const Material& m, const Loads& L, const std::vector<VarAction>& acts, double g,
                    unsigned loaded) {
  Arrangement a;
  a.g = g;
  a.loaded = loaded;
  double nq = 0;
  for (size_t k = 0; k < acts.size(); ++k) {
    if (!(loaded >> k & 1u)) continue;
    if (acts[k].kind == VarAction::kHead && acts[k].slab >= 0) nq += w.above.slab[acts[k].slab].fq;
    if (acts[k].kind == VarAction::kAbove) nq += w.above.auflq * w.b;
  }
  const double z[3] = {w.h, 0, w.h / 2};
  for (int p = 0; p < 3; ++p) a.at[p].n = g * (L.ngHead + L.gWall * (w.h - z[p]) / w.h) + w.gQ * nq;
  if (w.simplified) return a;
  // A joint without a sense (an entered fixed-end moment) adds its parts
  // by magnitude, as the middle adds it.
  auto part = [&](double moment, int p) { return L.sensed[p] ? moment : std::fabs(moment); };
  double joint[2] = {g * part(L.moG, 0) + w.gQ * part(JointVariableMoment(w, m, true, acts, loaded), 0),
                     g * part(L.muG, 1) + w.gQ * part(JointVariableMoment(w, m, false, acts, loaded), 1)};
  for (int p = 0; p < 2; ++p) {
    const double cap = std::max(a.at[p].n, 0.0) * w.t / 3;
    if (w.family != MdFamily::E && std::fabs(joint[p]) > cap) {
      joint[p] = std::copysign(cap, joint[p]);
      a.limited[p] = true;
    }
    a.at[p].m = std::fabs(joint[p]);
  }
  a.at[2].joints = MidJointMoment(joint[0], joint[1], L.sensed);
  a.at[2].m = a.at[2].joints + L.mhMid;
  return a;
}

// Every arrangement of the exact method (the simplified method, which has
// no moments, takes the largest normal force and the permanent loads
// alone). The first is the case max N: every load, γG,sup.
std::vector<Arrangement> Arrangements(const Wall& w, const Material& m, const Loads& L,
                                      const std::vector<VarAction>& acts) {
  const unsigned all = (1u << acts.size()) - 1;
  std::vector<Arrangement> list{Arrange(w, m, L, acts, w.gG, all)};
  if (w.simplified) {
    list.push_back(Arrange(w, m, L, acts, 1.0, 0));
    return list;
  }
  std::vector<double> factors{1.0};
  if (w.gG != 1.0) factors.push_back(w.gG);
  for (double g : factors)
    for (unsigned loaded = 0; loaded <= all; ++loaded)
      if (!(g == w.gG && loaded == all)) list.push_back(Arrange(w, m, L, acts, g, loaded));
  return list;
}

// The arrangement by its loads and the factor each source takes, so that a
// checker retraces it; at mid-height (middle) with the horizontal loads.
std::string ArrangementText(const Wall& w, const Loads& L, const std::vector<VarAction>& acts, const Arrangement& a,
                            bool middle) {
  std::string on, off;
  for (size_t k = 0; k < acts.size(); ++k) {
    std::string& list = (a.loaded >> k & 1u) ? on : off;
    list += (list.empty() ? "" : ", ") + ActionName(acts[k]);
  }
  const bool horizontal = middle && !L.horiz.empty();
  std::string text = w.family == MdFamily::A ? std::string(horizontal ? "ständige Lasten des Tragwerks" : "ständige Lasten")
                     : horizontal ? "ständige Lasten des Tragwerks mit γG = " + MdNumber(a.g, 2)
                                  : "ständige Lasten mit γG = " + MdNumber(a.g, 2);
  if (horizontal) text += HorizontalText(w, L, L.mid, &on, &off);
  if (on.empty() && off.empty()) return text + ", keine veränderlichen Lasten";
  return text + "; veränderlich belastet: " + (on.empty() ? std::string("keine") : on) +
         "; unbelastet: " + (off.empty() ? std::string("keine") : off);
}

// The basement wall under earth pressure: the normal force at half the
// fill height between its lower and upper bound (DIN 1053-1 8.1.2.3, DIN
// 1053-100 10.1.2.3, DIN EN 1996-3/NA 4.5).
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
  std::string outside = BasementOutside(w);
  bool applies = outside.empty();
  print.Heading("Kellerwand unter Erddruck");
  print.Text(w.family == MdFamily::A   ? "Näherungsnachweis nach DIN 1053-1 8.1.2.3"
             : w.family == MdFamily::B ? "Näherungsnachweis nach DIN 1053-100 (wie DIN 1053-1 8.1.2.3)"
                                       : "Näherungsnachweis nach DIN EN 1996-3/NA 4.5");
  print.Text("Kellerdecke als Scheibe vorausgesetzt, Geländeoberfläche nicht ansteigend.");
  // Each bound with the normal force it bounds, the relation the clause
  // asks for and the share of the bound that is used: the lower bound
  // holds while the permanent force is at least the bound (its share
  // bound/force at most 1), the upper while the largest force is at most
  // the bound.
  const std::string lowerRule = MdFormat("ρe·h·he²/(%s·t)", MdNumber(beta, 0).c_str());
  const std::string upperRule = w.family == MdFamily::A ? "0.45·t·σ0" : "t·fd/3";
  auto relation = [&](const char* what, double force, const char* holds, const char* fails, bool met, double bound,
                      const std::string& rule) {
    print.Text(MdFormat("%s: %s kN/m %s %s kN/m (%s) %s", what, MdNumber(force, 2).c_str(), met ? holds : fails,
                        MdNumber(bound, 2).c_str(), rule.c_str(), met ? "eingehalten" : "nicht eingehalten"));
  };
  print.Text("Untere Grenze: Normalkraft ständig ≥ " + lowerRule);
  print.Row("Normalkraft in halber Anschütthöhe, ständig", nInf, 2, "kN/m");
  print.Row("untere Grenze " + lowerRule, lim, 2, "kN/m");
  relation("Normalkraft ständig ≥ untere Grenze", nInf, "≥", "<", nInf >= lim, lim, lowerRule);
  print.UtilisationRow("Ausnutzung untere Grenze/Normalkraft ständig", Ratio(lim, nInf), 4, "");
  print.Text("Obere Grenze: größte Normalkraft ≤ " + upperRule);
  print.Row("Normalkraft in halber Anschütthöhe, größte", nSup, 2, "kN/m");
  print.Row("obere Grenze " + upperRule, rd, 2, "kN/m");
  relation("größte Normalkraft ≤ obere Grenze", nSup, "≤", ">", nSup <= rd, rd, upperRule);
  print.UtilisationRow("Ausnutzung größte Normalkraft/obere Grenze", Ratio(nSup, rd), 4, "");
  if (!applies) {
    std::string why = "Näherungsnachweis der Kellerwand nicht anwendbar: " + outside;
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
    // sees this check too; none where the approximation does not apply (the
    // verdict leaves it out, as the printout's largest utilisation does).
    if (applies) out.Set(e, "ausnutzung", u);
  } else {
    int e = out.Block("auflast");
    out.Set(e, "normalkraft", nInf);
    out.Set(e, "max_n", rd);
    out.Set(e, "min_n", lim);
    QRDOM_SetInt(e, "erlaubt", applies && nInf >= lim && nSup <= rd ? 1 : 0);
    if (applies) out.Set(e, "ausnutzung", u);
  }
  print.UtilisationRow("Ausnutzung max(untere; obere Grenze)", u, 4, applies ? "" : "(nicht anwendbar, nicht gewertet)");
  if (applies) ck.Note(u);
  return u;
}

// The shear strength of the bed joints under the normal stress σ (MN/m²):
// in the wall's plane (wall shear) or across it (plate shear). Family a
// the permissible τ (DIN 1053-1 6.9.5, 7.9.5 with Table 5), b and e the
// design value fvd (DIN 1053-100 9.9.5, DIN EN 1996-1-1/NA NDP 3.6.2).
double ShearStrength(const Wall& w, const Material& m, double sigma, bool plate, MdPrint& print) {
  const double kLimit[3] = {0.014, 0.012, 0.010};
  const double kFbt[3] = {0.032, 0.026, 0.020};
  // The upper limit of the in-plane shear is formed from the units'
  // strength (max τ, fvlt); a material without it is refused by name, as
  // the wall-details engines refuse it: without the limit the strength
  // could exceed what the units bear. Plate shear has no such limit (DIN
  // 1053-1 6.9.5, DIN 1053-100 9.9.5, DIN EN 1996-1-1/NA NDP 3.6.2 (3)) and
  // needs no unit class; the EN without its annex (norm code 35) knows one
  // rule for every shear, fvk0 + 0.4·σ up to fvlt (3.6.2 (3)).
  const bool plateAsWall = plate && w.family == MdFamily::E && w.norm == 35;
  if (w.family == MdFamily::A) {
    double s0 = MdSigma0HS(w.mortar, w.mortarGroup);
    print.Row("σ0HS (DIN 1053-1 Tabelle 5)", s0, 3, "MN/m²");
    double base = s0 + (plate ? 0.3 : 0.2) * sigma;
    if (plate) {
      print.Text(MdPlateShearNote(MdFamily::A));
      print.Text("zul τ = σ0HS + 0.3·σ");
      return base;
    }
    const double unitClass = m.unitClass > 0 ? m.unitClass : MdShearUnitClass(MdEntry(m.elem), "festigkeit");
    double maxTau = kLimit[w.unitType] * unitClass;
    print.Row("Steinfestigkeitsklasse βNSt", unitClass, 1, "MN/m²");
    print.Row(MdFormat("Obergrenze max τ = %s·βNSt", MdNumber(kLimit[w.unitType], 3).c_str()), maxTau, 4, "MN/m²");
    print.Text("zul τ = min(σ0HS + 0.2·σ; max τ)");
    return std::min(base, maxTau);
  }
  // Under the Eurocode both strengths come from the material record, which
  // its dialog shows: fbt,cal entered, else the smallest share of the unit
  // strength class the record names (as the wall-details engines take it).
  const bool ec = w.family == MdFamily::E;
  double fvk0 = ec ? std::max(m.fvk0, 0.0) : MdFvk0(w.mortar, w.mortarGroup);
  // Under the Eurocode the library's value for the record or entered
  // (where the library cannot tell: the record's).
  const MdEcLibrary library(MdEntry(ec ? m.elem : 0));
  auto recordMark = [&library](MdEcLibrary::Value which, double value) {
    const std::string mark = library.Mark(which, value);
    return mark.empty() ? std::string(" (Material)") : mark;
  };
  print.Row(ec ? "fvk0" + recordMark(MdEcLibrary::kFvk0, fvk0) : "fvk0 (DIN 1053-100 Tabelle 5)", fvk0, 3, "MN/m²");
  if (plate && !plateAsWall) {
    print.Text(MdPlateShearNote(ec ? MdFamily::E : MdFamily::B));
    print.Text("fvd = (fvk0 + 0.6·σ)/γM");
    return (fvk0 + 0.6 * sigma) / w.gM;
  }
  bool ecEntered = false;
  // Natural stone: the units' strength is the stone strength (designed,
  // else entered) and, as the clause's shares are given by the type of
  // artificial units, the smallest share, on the safe side.
  const bool natural = !ec && w.naturalStone;
  const double unitClass = ec                ? 0.0
                           : m.unitClass > 0 ? m.unitClass
                           : natural         ? MdShearUnitClass(MdEntry(m.elem), "fbk", "die Gesteinsfestigkeit")
                                             : MdShearUnitClass(MdEntry(m.elem), "festigkeit");
  const double share = natural ? kFbt[2] : kFbt[w.unitType];
  double fbt = ec ? MdEcFbtcal(MdEntry(m.elem), &ecEntered) : share * unitClass;
  if (ecEntered) {
    print.Row("fbt,cal" + recordMark(MdEcLibrary::kFbtcal, fbt), fbt, 4, "MN/m²");
  } else if (ec) {
    print.Text(MdFbtcalShareNote(w.family, -1));
    print.Row("Steinfestigkeitsklasse fst (Material)", m.unitClass, 1, "MN/m²");
    print.Row("fbt,cal = 0.020·fst", fbt, 4, "MN/m²");
  } else if (natural) {
    print.Text(MdFbtcalShareNote(w.family, -1));
    print.Row("Gesteinsfestigkeit fbk", unitClass, 1, "MN/m²");
    print.Row(MdFormat("fbt,cal = %s·fbk", MdNumber(share, 3).c_str()), fbt, 4, "MN/m²");
  } else {
    print.Text(MdFbtcalShareNote(w.family, w.unitType));
    print.Row("Steinfestigkeitsklasse fst", unitClass, 1, "MN/m²");
    print.Row(MdFormat("fbt,cal = %s·fst", MdNumber(kFbt[w.unitType], 3).c_str()), fbt, 4, "MN/m²");
  }
  double fvlt = 0.45 * fbt * std::sqrt(1 + sigma / fbt);
  print.Row("fvlt = 0.45·fbt,cal·√(1 + σ/fbt,cal)", fvlt, 4, "MN/m²");
  if (plateAsWall) print.Text(kMdPlateShearOneRule);
  print.Text("fvd = min(fvk0 + 0.4·σ; fvlt)/γM");
  return std::min(fvk0 + 0.4 * sigma, fvlt) / w.gM;
}

// The clause of the shear-wall check by norm family (none under DIN
// 1053-1, whose pages load the wall as a plate only).
const char* ShearWallClause(MdFamily family) {
  return family == MdFamily::B ? "Scheibenschub nach DIN 1053-100"
                               : "Scheibenschub nach DIN EN 1996-1-1 6.2 mit NA (NDP 6.2)";
}

struct ShearResult {
  bool present = false;
  double v = 0, tau = 0, zul = 0, vrd = 0, u = 0;
  std::string failure;  // the condition that leaves no capacity, with its values
};

// vShape: the formula of the shear force; tauShape: that of τ.
void PrintShear(const ShearResult& r, const Wall& w, const std::string& vShape, const char* tauShape,
                MdPrint& print) {
  print.Row(vShape, r.v, 2, "kN");
  print.Row(tauShape, r.tau, 4, "MN/m²");
  print.Row(w.family == MdFamily::A ? "zul τ" : "fvd", r.zul, 4, "MN/m²");
  if (!r.failure.empty())
    print.Row("Ausnutzung", kNoCapacityWords);
  else
    print.UtilisationRow("Ausnutzung", r.u, 4, "");
}

// In-plane shear of a shear wall at its foot: τ = c V/(t lc) over the
// compressed length lc, c = 1.0 to 1.5 by h/b (DIN 1053-100 9.9.5, DIN EN
// 1996-1-1 6.2 with the NA).
ShearResult WallShear(const Wall& w, const Material& m, const Loads& L, MdPrint& print) {
  ShearResult r;
  r.present = true;
  r.v = w.gG * std::fabs(w.sG) + w.gQ * (std::fabs(w.sQ) + std::fabs(w.sWd) + std::fabs(w.sWs));
  double mm = w.gG * (std::fabs(w.sG) * w.sGz + w.sMg) +
              w.gQ * (std::fabs(w.sQ) * w.sQz + std::fabs(w.sWd) * w.sWdz + std::fabs(w.sWs) * w.sWsz + w.sMq);
  double n = L.ngHead + L.gWall;  // the permanent load at the foot, γG,inf = 1.0
  double e = n > 0 ? std::fabs(mm) / n : INFINITY;
  double lc = e <= w.b / 6 ? w.b : e < w.b / 2 ? 3 * (w.b / 2 - e) : 0;
  double ratio = w.h / w.b;
  double c = ratio <= 1 ? 1.0 : ratio >= 2 ? 1.5 : 1.0 + 0.5 * (ratio - 1);
  // Under characteristic loads the bed joint may gape at most to the
  // centroid, e ≤ b/3 (DIN 1053-100 9.9.1, DIN EN 1996-1-1/NA NCI to
  // 6.1.2.1):
  // the permanent normal force against the unfactored moment.
  double mk = std::fabs(w.sG) * w.sGz + std::fabs(w.sQ) * w.sQz + std::fabs(w.sWd) * w.sWdz + std::fabs(w.sWs) * w.sWsz +
              w.sMg + w.sMq;
  double ek = n > 0 ? mk / n : INFINITY;
  double gap = Ratio(ek, w.b / 3);
  print.Heading("Schub in Wandebene (Wandfuß)");
  print.Text(ShearWallClause(w.family));
  print.Row("Moment am Wandfuß, charakteristisch", mk, 2, "kNm");
  print.Row("Ausmitte e = M/N (ständig)", ek, 4, "m");
  print.Row("Klaffen der Fuge: e/(b/3)", gap, 4, gap <= 1 ? "(erfüllt)" : "(nicht erfüllt)");
  if (gap > 1) print.Text("Die Lagerfuge klafft unter charakteristischen Lasten über den Schwerpunkt: nicht nachgewiesen.");
  if (w.family == MdFamily::B) print.Text("MEd = γG·Σ|Mg| + γQ·(Σ|Mq| + W·z)");
  print.Row("Moment am Wandfuß, Bemessung", mm, 2, "kNm");
  print.Row("überdrückte Länge lc", lc, 3, "m");
  print.Row("Schubspannungsverteilung c", c, 3, "");
  r.u = 1000.0;
  if (lc > 0) {
    double sigma = n / (w.t * lc) / kKiloPerMega;
    print.Row("σ (ständig)", sigma, 4, "MN/m²");
    r.tau = c * r.v / (w.t * lc) / kKiloPerMega;
    r.zul = ShearStrength(w, m, sigma, false, print);
    r.vrd = r.zul * w.t * lc / c * kKiloPerMega;
    r.u = Ratio(r.tau, r.zul);
  } else {
    r.failure = MdFormat("Schub in Wandebene: Ausmitte e = MEd/N = %s m ≥ b/2 = %s m, keine überdrückte Länge",
                         MdNumber(e, 4).c_str(), MdNumber(w.b / 2, 4).c_str());
    print.Text("Keine Tragfähigkeit: " + r.failure);
  }
  PrintShear(r, w, w.family == MdFamily::B ? "VEd = γQ·W" : "VEd = γG·|G| + γQ·(|Q| + |Wd| + |Ws|)",
             "vorh τ = c·VEd/(t·lc)", print);
  // The gaping check governs the block when it is the larger.
  r.u = std::max(r.u, gap);
  return r;
}

// Shear across the wall from the horizontal loads at its head or foot (the
// support forces of the wall spanning its height), with the permanent
// normal force there: τ = 1.5 V/(b t) (c = 1.5, DIN 1053-1 7.9.5).
ShearResult PlateShear(const Wall& w, const Material& m, const Loads& L, bool head, MdPrint& print) {
  ShearResult r;
  // Each horizontal source with the factor that gives the larger support
  // force there.
  const HorizontalPick pick = WorstHorizontal(
      w, L, [head](const MdBeamLoads& d) { return std::fabs(head ? d.ReactionRight() : d.ReactionLeft()); });
  r.v = pick.value;
  if (!(r.v > 0)) return r;
  r.present = true;
  double n = L.ngHead + (head ? 0 : L.gWall);
  double sigma = std::max(n, 0.0) / (w.b * w.t) / kKiloPerMega;
  print.Heading(head ? "Schub senkrecht zur Wand (Wandkopf)" : "Schub senkrecht zur Wand (Wandfuß)");
  print.Text(w.family == MdFamily::A   ? "Plattenschub nach DIN 1053-1 6.9.5"
             : w.family == MdFamily::B ? "Plattenschub nach DIN 1053-100"
                                       : "Plattenschub nach DIN EN 1996-1-1 6.2 mit NA");
  if (!WindAlone(w)) print.Text("Horizontallasten: " + HorizontalLine(w, L, pick));
  print.Row("σ (ständig)", sigma, 4, "MN/m²");
  r.tau = 1.5 * r.v / (w.b * w.t) / kKiloPerMega;
  r.zul = ShearStrength(w, m, sigma, true, print);
  r.vrd = r.zul * w.b * w.t / 1.5 * kKiloPerMega;
  r.u = Ratio(r.tau, r.zul);
  const bool a = w.family == MdFamily::A;
  PrintShear(r, w,
             WindAlone(w) ? (a ? "V = w·h/2 (charakteristisch)" : "VEd = γQ·w·h/2")
                          : (a ? "V: Auflagerkraft aus Horizontallasten (charakt.)"
                               : "VEd: Auflagerkraft aus Horizontallasten"),
             a ? "vorh τ = 1.5·V/(b·t)" : "vorh τ = 1.5·VEd/(b·t)", print);
  return r;
}

void WriteShear(const Wall& w, int schub, const char* pos, const ShearResult& r, MdOut& out) {
  int e = QRDOM_AddChildElement(schub, pos);
  bool head = std::string(pos) == "kopf";
  const bool gone = !r.failure.empty() && r.u >= 1000.0;
  if (w.family == MdFamily::E) {
    out.Set(e, head ? "vedo" : "vedu", r.v);
    // A check without capacity keeps the condition, no number (neither
    // utilisation nor resistance).
    if (!gone) out.Set(e, head ? "vrdo" : "vrdu", r.vrd);
    if (!gone) out.Set(e, "ausnutzung", r.u);
    if (gone) QRDOM_SetString(e, "versagen", ("Wandfuß: " + r.failure).c_str());
    return;
  }
  int q = QRDOM_AddChildElement(e, "q_max");
  out.Set(q, "querkraft", r.v);
  if (r.zul > 0) {
    out.Set(q, "vorh_tau", r.tau);
    out.Set(q, "zul_tau", r.zul);
  }
  if (!gone) out.Set(q, "ausnutzung", r.u);
  if (gone) QRDOM_SetString(q, "versagen", ("Wandfuß: " + r.failure).c_str());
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
    if (foot.u >= 1000.0 && !foot.failure.empty() && ck.gone.empty()) ck.gone = "Wandfuß: " + foot.failure;
  }
}

// Computes the wall with one material; returns the largest utilisation.
double Compute(const Wall& w, const Material& m, int result, MdPrint& print) {
  MdOut out(result);
  Checker ck{w, m, out, print};
  // Masonry sections under 0.04 m² bear no load (DIN 1053-1 2.3, DIN
  // 1053-100 alike).
  if (w.family != MdFamily::E && ck.A() < 0.04 - 1e-12)
    throw MdAbort{MdFormat("Querschnittsfläche A = b t = %.4f m² < 0.04 m²: als tragender Querschnitt unzulässig", ck.A())};
  if (w.simplified) CheckSimplifiedLimits(w, m, print);
  print.Heading("Baustoff");
  if (w.family != MdFamily::E) print.Text("Material: " + m.name);
  if (w.family != MdFamily::E && !m.designKind.empty()) print.Text(m.designKind);
  if (w.family != MdFamily::E && !m.classChoice.empty()) print.Text(m.classChoice);
  // A DIN strength: the table's value or the entered one.
  if (w.family != MdFamily::E && !m.table.empty()) print.Text("Tabellenwert: " + m.table);
  // A Eurocode strength: the masonry-unit library's value for the record or
  // the entered one.
  const MdEcLibrary library(MdEntry(w.family == MdFamily::E ? m.elem : 0));
  if (w.family == MdFamily::E &&
      (library.Holds(MdEcLibrary::kFk, m.fk) || library.Holds(MdEcLibrary::kE, m.E) ||
       library.Holds(MdEcLibrary::kFvk0, m.fvk0) || library.Holds(MdEcLibrary::kFbtcal, m.fbtcal)))
    print.Text(library.Line());
  const std::string source = w.family == MdFamily::E ? library.Mark(MdEcLibrary::kFk, m.fk)
                             : m.table.empty()       ? " (Eingabe)"
                                                     : " (Tabellenwert)";
  if (w.family == MdFamily::A) {
    print.Row(std::string("Grundwert der zul. Druckspannung σ0") + source, m.sigma0, 3, "MN/m²");
  } else {
    print.Row(std::string("Druckfestigkeit fk") + source, m.fk, 3, "MN/m²");
    // The strength's factor under the material it belongs to (DIN
    // EN 1996-1-1/NA NDP 3.7.1 ζ; DIN 1053-100 8.9.1 η).
    if (w.family == MdFamily::E)
      print.Row("Beiwert ζ", w.zeta, 2, "");
    else
      print.Row("Beiwert η", w.eta, 2, "");
    if (w.family == MdFamily::E && !w.simplified) print.Row("Endkriechzahl φ∞", m.phi, 2, "");
    // The modulus the frame's stiffnesses are formed from (exact method).
    if (w.family == MdFamily::E && !w.simplified)
      print.Row("E-Modul E" + library.Mark(MdEcLibrary::kE, m.E), m.E, 0, "MN/m²");
    if (ck.SmallSection() < 1)
      print.Text(MdFormat("Querschnitt A = %.4f m² < 0.1 m²: fd mit dem Faktor 0.8.", ck.A()));
    print.Row(w.family == MdFamily::E ? (ck.SmallSection() < 1 ? "fd = 0.8·ζ·fk/γM" : "fd = ζ·fk/γM")
                                      : (ck.SmallSection() < 1 ? "fd = 0.8·η·fk/γM" : "fd = η·fk/γM"),
              ck.Fd(), 4, "MN/m²");
  }
  print.Heading("Lasten");
  print.Row("Wichte des Mauerwerks γw", w.gw, 2, "kN/m³");
  print.Row("Putz", w.gp, 2, "kN/m²");
  Loads L = ComputeLoads(w, m, &print);
  const std::vector<VarAction> acts = VariableActions(w);
  const std::vector<Arrangement> arr = Arrangements(w, m, L, acts);
  // The eccentricity at the head decides ρ2 of the exact method (DIN EN
  // 1996-1-1 5.5.1.2 (11)): the largest of every arrangement.
  double eTop = 0;
  if (w.family == MdFamily::E && !w.simplified)
    for (const Arrangement& a : arr)
      if (a.at[0].n > 0) eTop = std::max(eTop, std::fabs(a.at[0].m) / a.at[0].n);
  print.Heading("Knicklänge");
  ck.hk = EffectiveHeight(w, eTop, &print);
  print.Heading("Schnittgrößen");
  print.Row("Normalkraft am Wandkopf, ständig", L.ngHead, 2, "kN");
  print.Row("Normalkraft am Wandkopf, veränderlich", L.nqHead, 2, "kN");
  print.Row("Eigengewicht der Wand Gw = (γw·t + Putz)·h·b", L.gWall, 2, "kN");
  // The two cases of every position and the combination each is formed with.
  if (w.family == MdFamily::A && w.simplified) {
    print.Text("max N = Ng + Nq, min N = Ng (Gebrauchslasten); Ng mit dem Eigengewicht der Wand oberhalb der Stelle.");
  } else if (w.simplified) {
    print.Text(MdFormat("max N = γG·Ng + γQ·Nq (γG = %s, γQ = %s); min N = 1.0·Ng (γG,inf = 1.0, ständige Lasten "
                        "allein); Ng mit dem Eigengewicht der Wand oberhalb der Stelle.",
                        MdNumber(w.gG, 2).c_str(), MdNumber(w.gQ, 2).c_str()));
  } else {
    // Each variable action with its force and its moment together: every
    // arrangement of them, the permanent loads with one factor.
    if (w.family == MdFamily::A)
      print.Text("max N = Ng + Nq mit Mg + Mq (Gebrauchslasten, alle Lasten); Ng mit dem Eigengewicht der Wand "
                 "oberhalb der Stelle.");
    else
      print.Text(MdFormat("max N = γG·Ng + γQ·Nq mit γG·Mg + γQ·Mq (γG = %s, γQ = %s, alle Lasten); Ng mit dem "
                          "Eigengewicht der Wand oberhalb der Stelle.",
                          MdNumber(w.gG, 2).c_str(), MdNumber(w.gQ, 2).c_str()));
    print.Text(std::string("Lastanordnungen: die veränderlichen Lasten je vorhanden oder nicht, mit Kraft und Moment "
                           "zusammen: Decke am Wandkopf (Auflagerkraft in N an Kopf, Mitte und Fuß, Moment am "
                           "Wandkopf), Decke am Wandfuß (Moment am Wandfuß), Last von oben (in N); ") +
               (w.family == MdFamily::A ? "die ständigen Lasten immer."
                                        : "die ständigen Lasten des Tragwerks alle mit γG oder alle mit γG,inf = 1.0.") +
               MdFormat(" An jeder Stelle neben max N (Anordnung 1) die ungünstigste der übrigen %d Anordnungen, "
                        "benannt mit ihrer Nummer.",
                        static_cast<int>(arr.size()) - 1));
    // The horizontal loads by source: each permanent one a source of its own.
    std::string permanent, variable;
    for (const HorizontalSource& h : L.horiz) {
      std::string& list = h.permanent ? permanent : variable;
      list += (list.empty() ? "" : ", ") + std::string(h.name);
    }
    if (!permanent.empty() && w.family != MdFamily::A)
      print.Text("Horizontallasten in Wandmitte, ständig (" + permanent +
                 "): je eine eigene Quelle mit γG oder γG,inf = 1.0, wie ungünstiger, unabhängig von den ständigen "
                 "Lasten des Tragwerks.");
    if (!variable.empty() && !WindAlone(w))
      print.Text("Horizontallasten in Wandmitte, veränderlich (" + variable + "): je vorhanden oder nicht, wie ungünstiger.");
    print.Text(MdFormat("Momente: Knotenmoment aus den Lasten der Anordnung mit seinem Drehsinn, positiv wo die Decken "
                        "links überwiegen (M = M links − M rechts), an Kopf und Fuß mit dem Betrag. Wandmitte: "
                        "linearer Verlauf zwischen Kopf und Fuß (%s), M = |MKopf − MFuß|/2: Decken an Kopf und Fuß auf "
                        "derselben Seite drehen die Wandenden gleich (doppelte Krümmung), auf verschiedenen Seiten "
                        "addieren sich die Beträge; dazu der Betrag des Moments aus Horizontallasten.",
                        w.family == MdFamily::A   ? "DIN 1053-1 7.2.5"
                        : w.family == MdFamily::B ? "DIN 1053-100 9.2.5"
                                                  : "DIN EN 1996-1-1 6.1.2.2 (2)"));
    if (!L.sensed[0] || !L.sensed[1])
      print.Text("Ein eingegebenes Volleinspannmoment hat keinen Drehsinn: Wandmitte mit (|MKopf| + |MFuß|)/2.");
    if (!acts.empty()) {
      std::string names;
      for (const VarAction& a : acts) names += (names.empty() ? "" : ", ") + ActionName(a);
      print.Text("Veränderliche Lasten: " + names + ".");
    }
  }
  if (!w.simplified) {
    print.Row("Moment am Wandkopf, ständig", L.moG, 3, "kNm");
    print.Row("Moment am Wandkopf, veränderlich", L.moQ, 3, "kNm");
    if (!w.below.slab[0].present && !w.below.slab[1].present && w.below.vollg == 0 && w.below.vollq == 0) {
      print.Text("Moment am Wandfuß: keine Decke am Wandfuß, daher kein Knotenmoment (0).");
    } else {
      print.Row("Moment am Wandfuß, ständig", L.muG, 3, "kNm");
      print.Row("Moment am Wandfuß, veränderlich", L.muQ, 3, "kNm");
    }
    if (WindAlone(w))
      print.Row(w.family == MdFamily::A ? "Moment aus Wind M = w·h²/8" : "Moment aus Wind MEd = γQ·w·h²/8", L.mhMid, 3,
                "kNm");
    else
      print.Row(w.family == MdFamily::A ? "Moment aus Horizontallasten (größtes)"
                                        : "Moment aus Horizontallasten (größtes, Bemessung)",
                L.mhMid, 3, "kNm");
  }
  const char* posName[3] = {"kopf", "fuss", "mitte"};
  const char* posTitle[3] = {"Wandkopf", "Wandfuß", "Wandmitte"};
  // Family A's permissible stress of the exact method.
  const double betaR = 2.67 * m.sigma0;
  const double gammaA = w.gammaIn > 0 ? w.gammaIn : ck.A() < 0.1 ? 2.5 : 2.0;
  const double zulExactA = betaR / gammaA;
  // At every position the case max N (the first arrangement) and the worst
  // of the others, named by its number in the list.
  Cases c[3];
  for (int p = 0; p < 3; ++p) {
    c[p].maxN = arr[0].at[p];
    c[p].limited = arr[0].limited[p];
    size_t pick = arr.size() > 1 ? 1 : 0;
    if (!w.simplified && arr.size() > 2) {
      double best = -1;
      for (size_t i = 1; i < arr.size(); ++i) {
        const Section& s = arr[i].at[p];
        double u = 0;
        if (w.family == MdFamily::A) {
          u = ck.Probe(result, [&](int probe) {
            return p == 2 ? ck.MidA(probe, "m_minn", s, zulExactA, posTitle[p])
                          : ck.StressA(probe, "m_minn", s, zulExactA, true, posTitle[p]);
          });
        } else {
          const Phi f = p == 2 ? PhiMid(w, m, ck.hk, s) : PhiEnd(w, ck.hk, s);
          u = Ratio(s.n, std::max(f.value, 0.0) * ck.A() * ck.Fd() * kKiloPerMega);
        }
        if (u > best) {
          best = u;
          pick = i;
        }
      }
    }
    c[p].minN = arr[pick].at[p];
    c[p].limited = c[p].limited || arr[pick].limited[p];
    if (!w.simplified) {
      c[p].minLoads = ArrangementText(w, L, acts, arr[pick], p == 2);
      c[p].minName = ArrangementName(pick);
      c[p].number = pick;
    }
  }
  if (c[0].limited || c[1].limited)
    print.Text("Ausmitte der Deckenlast auf t/3 begrenzt: Rissen in Mauerwerk und Putz ist durch konstruktive "
               "Maßnahmen (Fugenausbildung, Zentrierleisten, Kantennut) entgegenzuwirken.");
  for (int p = 0; p < 3; ++p)
    if (c[p].minN.n < 0 || c[p].maxN.n < 0)
      throw MdAbort{MdFormat("Normalkraft %.2f kN < 0 (%s): die Wand ist nicht überdrückt",
                             std::min(c[p].minN.n, c[p].maxN.n), posTitle[p])};

  if (w.family == MdFamily::E) {
    int druck = out.Block("druck");
    const char* keys[3][2] = {{"nedo", "nrdo"}, {"nedu", "nrdu"}, {"nedm", "nrdm"}};
    Phi phiS;
    if (w.simplified) phiS.value = ck.SimplifiedPhi();
    for (int p = 0; p < 3; ++p) {
      print.Heading(posTitle[p]);
      if (!w.simplified) PrintPhiFormula(w, p, print);
      if (p == 2 && !w.simplified && w.norm == 35) {
        print.Text("Norm ohne nationalen Anhang: Φm = min(Φm nach NA-Formel; Φm nach Anhang G = A1·exp(−u²/2))");
        print.Text("mit A1 = 1 − 2·emk/t, u = (λ − 0.063)/(0.73 − 1.17·emk/t), λ = hk/t·√(fk/E), E = " +
                   MdNumber(m.E, 0) + " MN/m²");
      }
      double best = -1, ned = 0, nrd = 0;
      std::string gone;  // the governing case's condition, where it has no capacity
      for (int which = 0; which < 2; ++which) {
        const Section& s = which == 0 ? c[p].maxN : c[p].minN;
        const char* label = which == 0 ? "max N" : c[p].minName.c_str();
        if (which == 1 && !c[p].minLoads.empty()) print.Text(ArrangementLine(c[p].number, c[p].minLoads));
        const Phi phi = w.simplified ? phiS : p == 2 ? PhiMid(w, m, ck.hk, s) : PhiEnd(w, ck.hk, s);
        double rd = std::max(phi.value, 0.0) * ck.A() * ck.Fd() * kKiloPerMega;
        double u = Ratio(s.n, rd);
        print.Row(MdFormat("%s: NEd", label), s.n, 2, "kN");
        if (!w.simplified) print.Row(MdFormat("%s: MEd", label), s.m, 3, "kNm");
        ck.SayJoints(label, s);
        ck.SayPhi(label, phi, p);
        print.Row(MdFormat(p == 2 && !w.simplified ? "%s: NRd = Φm·A·fd" : "%s: NRd = Φ·A·fd", label), rd, 2, "kN");
        const std::string why = rd > 0 ? std::string() : ck.PhiGone(phi, p);
        if (!why.empty()) print.Text("Keine Tragfähigkeit: " + why);
        if (!why.empty())
          print.Row(MdFormat("%s: Ausnutzung", label), kNoCapacityWords);
        else
          print.UtilisationRow(MdFormat("%s: Ausnutzung", label), u, 4);
        if (u > best) {
          best = u;
          ned = s.n;
          nrd = rd;
          gone = why.empty() ? std::string() : std::string(posTitle[p]) + " " + label + ": " + why;
        }
      }
      int e = QRDOM_AddChildElement(druck, posName[p]);
      out.Set(e, keys[p][0], ned);
      // A position without capacity keeps the condition, no number (neither
      // utilisation nor resistance).
      if (gone.empty()) out.Set(e, keys[p][1], nrd);
      if (!gone.empty()) {
        QRDOM_SetString(e, "versagen", gone.c_str());
        if (ck.gone.empty()) ck.gone = gone;
        print.Row("Ausnutzung (maßgebend)", kNoCapacityWords);
      } else {
        out.Set(e, "ausnutzung", best);
        print.UtilisationRow("Ausnutzung (maßgebend)", best, 4, "");
      }
      ck.Note(best);
    }
    if (!w.simplified) {
      // Characteristic eccentricities, permanent and variable.
      int am = out.Block("ausmitten");
      const char* k[3][6] = {{"mgkk", "ngkk", "exgk", "mqkk", "nqkk", "exqk"},
                             {"mgfk", "ngfk", "exgf", "mqfk", "nqfk", "exqf"},
                             {"mgmk", "ngmk", "exgm", "mqmk", "nqmk", "exqm"}};
      // Head and foot their magnitudes, the middle the joints' linear course.
      double mg[3] = {std::fabs(L.moG), std::fabs(L.muG), MidJointMoment(L.moG, L.muG, L.sensed) + std::fabs(L.mhGmid)};
      double mq[3] = {std::fabs(L.moQ), std::fabs(L.muQ), MidJointMoment(L.moQ, L.muQ, L.sensed) + std::fabs(L.mhQmid)};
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
    double k = 0, zul = 0;
    Phi phiS;
    if (w.family == MdFamily::A) {
      if (w.simplified) {
        k = ck.SimplifiedK();
        zul = k * m.sigma0;
        print.Row("zul σD = k·σ0", zul, 4, "MN/m²");
      } else {
        zul = zulExactA;
        print.Row("βR = 2.67·σ0 (DIN 1053-1 7.9.1)", betaR, 4, "MN/m²");
        print.Row(w.gammaIn > 0 ? "γ (Eingabe)" : "γ (DIN 1053-1 7.9.1)", gammaA, 2, "");
      }
    } else if (w.simplified) {
      phiS.value = ck.SimplifiedPhi();
    }
    for (int p = 0; p < 3; ++p) {
      print.Heading(posTitle[p]);
      if (w.family == MdFamily::B && !w.simplified) PrintPhiFormula(w, p, print);
      int e = QRDOM_AddChildElement(sp, posName[p]);
      bool edge = !w.simplified;
      // Every case of the position, as the Eurocode's section lays them
      // out: max N, the worst other arrangement, then the governing one.
      double best = -1;
      bool bestNone = false;
      auto note = [&](double u) {
        if (u > best) {
          best = u;
          bestNone = ck.lastNone;
        }
      };
      for (int which = 0; which < 2; ++which) {
        Section s = which == 0 ? c[p].maxN : c[p].minN;
        const char* name = which == 0 ? "m_maxn" : "m_minn";
        ck.otherName = c[p].minName;
        if (which == 1 && !c[p].minLoads.empty()) print.Text(ArrangementLine(c[p].number, c[p].minLoads));
        if (w.family == MdFamily::A) {
          if (p == 2 && !w.simplified) {
            // DIN 1053-1 7.9.2: the additional eccentricity at mid-height.
            note(ck.MidA(e, name, s, zul, posTitle[p]));
            continue;
          }
          note(ck.StressA(e, name, s, zul, edge, posTitle[p]));
        } else {
          const Phi phi = w.simplified ? phiS : p == 2 ? PhiMid(w, m, ck.hk, s) : PhiEnd(w, ck.hk, s);
          note(ck.StressB(e, name, s, phi, p, edge));
        }
      }
      if (p == 1 && !w.simplified) {
        // The foot: centric, eccentric and (DIN 1053-100 9.9.2, DIN EN
        // 1996-1-1 5.5.1.1) with the unintended eccentricity. DIN 1053-1
        // 7.9.2 takes the unintended eccentricity at mid-height only, within
        // f: family A forms no such case at the foot.
        Section s = c[1].maxN;
        const double ea = ck.hk / 450;
        Section centric{s.n, 0}, unintended{s.n, std::fabs(s.m) + s.n * ea};
        // The eccentric case is the case max N itself, and so is the
        // centric one where no moment acts at the foot: written, and printed
        // as that.
        const bool centricIsMaxN = s.m == 0;
        ck.quiet = centricIsMaxN;
        if (w.family == MdFamily::A)
          ck.StressA(e, "zent", centric, zul, false);
        else
          ck.StressB(e, "zent", centric, PhiEnd(w, ck.hk, centric), p, false);
        note(ck.lastU);
        if (centricIsMaxN) print.Text("zentrisch: wie max N.");
        ck.quiet = true;
        if (w.family == MdFamily::A)
          ck.StressA(e, "exzent", s, zul, true);
        else
          ck.StressB(e, "exzent", s, PhiEnd(w, ck.hk, s), p, true);
        ck.quiet = false;
        print.Text("exzentrisch: wie max N.");
        if (w.family == MdFamily::A) {
          print.Text("Ungewollte Ausmitte: nach DIN 1053-1 7.9.2 nur in halber Wandhöhe (in f enthalten).");
        } else {
          print.Row("ungewollte Ausmitte ea = hk/450", ea, 4, "m");
          print.Text("mit ungewollter Ausmitte: M = |M| + N·ea");
          // The arrangement of the variable loads that this case finds
          // worst (max N where none is worse).
          size_t worst = 0;
          double most = -1;
          for (size_t i = 0; i < arr.size(); ++i) {
            const Section& f = arr[i].at[1];
            const Section with{f.n, std::fabs(f.m) + f.n * ea};
            const double u =
                Ratio(with.n, std::max(PhiEnd(w, ck.hk, with).value, 0.0) * ck.A() * ck.Fd() * kKiloPerMega);
            if (u > most) {
              most = u;
              worst = i;
            }
          }
          if (worst != 0) {
            const Section& f = arr[worst].at[1];
            unintended = Section{f.n, std::fabs(f.m) + f.n * ea};
            print.Text("mit ungewollter Ausmitte: " + ArrangementLine(worst, ArrangementText(w, L, acts, arr[worst], false)));
          }
          note(ck.StressB(e, "exzent_ungewollt", unintended, PhiEnd(w, ck.hk, unintended), p, true));
        }
      }
      if (bestNone)
        print.Row("Ausnutzung (maßgebend)", kNoCapacityWords);
      else
        print.UtilisationRow("Ausnutzung (maßgebend)", best, 4, "");
    }
    if (w.festigkeit > 0) {
      int st = out.Block(w.eignung == 1 ? "stein" : "mauerwerk");
      out.Set(st, "festigkeit", w.festigkeit);
    }
  }
  if (w.earth && w.storeyKind == 2) Basement(w, m, L, ck, out, print);
  Shear(w, m, L, ck, out, print);
  // The verdict stays on the page of the last rows it sums up.
  print.KeepWithNext(2);
  // 1000 is no utilisation: where a check has no capacity, the verdict
  // names it and the condition that fails.
  if (ck.worst >= 1000.0 && !ck.gone.empty())
    print.Text("größte Ausnutzung: keine Tragfähigkeit (nicht erfüllt), " + ck.gone);
  else
    print.UtilisationRow("größte Ausnutzung", ck.worst, 4, ck.worst <= 1 ? "(erfüllt)" : "(nicht erfüllt)");
  return ck.worst;
}

}  // namespace mcwall
