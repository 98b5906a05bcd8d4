// Bearing pressure under a concentrated load and partial-area pressure
// (docs/engines.md).
#include <InputRanges.h>
#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <string>

#include "ConcreteSteelGrades.h"
#include "MasonryTables.h"
#include "mdengine.h"

namespace {


// Compressive strength f of a masonry (MN/m²) and the values it is formed
// from: permissible σ0 (family A, DIN 1053-1 6.9.3), fd = 0.85·fk/1.5 (DIN
// 1053-100 8.9.1) with fk = βR = 2.67·σ0 (DIN 1053-1 7.9.1) (family B),
// fd = ζ·fk/1.5 from the Eurocode record (family E, DIN EN 1996-1-1/NA). βR stands
// in where σ0 is 0 (σ0 = βR/2.67).
struct Strength {
  double f = 0;
  double sigma0 = 0;  // A, B
  double betaR = 0;   // A, B: only where σ0 was not entered
  double fk = 0;      // B: 2.67·σ0; E: the record's
};

Strength StrengthOf(const MdCalc& c, const MdEntry& e, const char* sigma0Key, const char* betaKey,
                    const char* ecName) {
  Strength s;
  if (c.family == MdFamily::E) {
    s.fk = e.Child(ecName).NumOr("fk", 0);
    if (s.fk > 0) s.f = c.zeta * s.fk / 1.5;
    return s;
  }
  s.sigma0 = e.NumOr(sigma0Key, 0);
  if (!(s.sigma0 > 0)) {
    s.betaR = e.NumOr(betaKey, 0);
    s.sigma0 = s.betaR / 2.67;
  }
  if (!(s.sigma0 > 0)) return s;
  s.fk = 2.67 * s.sigma0;
  s.f = c.family == MdFamily::A ? s.sigma0 : 0.85 * s.fk / 1.5;
  return s;
}

// What is wrong where an entry's masonry has no strength: the Eurocode
// record's fk, or both DIN values it may be formed from, named as the
// page shows them.
std::string NoStrength(const MdCalc& c, const MdEntry& e, const char* first, const char* second,
                       const char* ecName) {
  if (c.family == MdFamily::E) {
    const MdEntry ec = e.Child(ecName);
    return ec.Named("fk") + MdFormat(" = %g: muss größer als 0 sein", ec.NumOr("fk", 0));
  }
  return e.Named(first) + MdFormat(" = %g und ", e.NumOr(first, 0)) + e.Named(second) +
         MdFormat(" = %g: eines von beiden muss größer als 0 sein", e.NumOr(second, 0));
}

// The keys of a DIN masonry block of the bearing entry: the wall's or the
// underpinning's strength class, mortar type and group.
struct DinKeys {
  const char* klass;
  const char* mortar;
  const char* group;
};
constexpr DinKeys kWallKeys{"fk", "ma", "mg"}, kUnderpinningKeys{"fku", "mau", "mgu"};

// The rows a checker retraces the strength of the wall (`of` empty) or of
// the underpinning (`of` " Untermauerung") from; a DIN strength says whether
// it was entered or is its table's value for the class and mortar.
void PrintStrength(const MdCalc& c, const MdEntry& e, const DinKeys& keys, const Strength& s, const std::string& of,
                   MdPrint& print) {
  const std::string name = of.empty() ? " Wand" : of;
  // The underpinning's strength is fu in the rows that use it.
  const std::string f = of.empty() ? " f" : " fu";
  if (c.family == MdFamily::E) {
    // The record's fk the library's value for it or entered.
    const MdEcLibrary library(e.Child(of.empty() ? "mateEC" : "mateEC2"));
    if (library.Holds(MdEcLibrary::kFk, s.fk)) print.Text(library.Line());
    print.Row("fk" + of + library.Mark(MdEcLibrary::kFk, s.fk), s.fk, 3, "MN/m²");
    print.Text(MdGammaMLine(c));
    print.Row("Festigkeit" + name + f + " = ζ·fk/1.5", s.f, 3, "MN/m²");
    return;
  }
  const int norm = c.family == MdFamily::A ? 9 : 10, kind = e.Int("nach", 0) - 1, mortar = e.Int(keys.mortar, 0);
  auto source = [&](double value, bool isSigma0) {
    if (!MdDinStrengthFromTable(norm, kind, e.NumOr(keys.klass, 0), mortar, e.Int(keys.group, 0), value, isSigma0))
      return std::string(" (Eingabe)");
    print.Text("Tabellenwert: " + MdDinStrengthTable(norm, kind, mortar));
    return std::string(" (Tabellenwert)");
  };
  if (s.betaR > 0) {
    print.Row("βR" + of + source(s.betaR, false), s.betaR, 3, "MN/m²");
    print.Row("σ0" + of + " = βR/2.67", s.sigma0, 3, "MN/m²");
  } else {
    print.Row("σ0" + of + source(s.sigma0, true), s.sigma0, 3, "MN/m²");
  }
  if (c.family == MdFamily::A) {
    print.Row("Festigkeit" + name + f + " = σ0", s.f, 3, "MN/m²");
  } else {
    print.Row("fk" + of + " = 2.67·σ0", s.fk, 3, "MN/m²");
    print.Text(MdGammaMLine(c));
    print.Row("Festigkeit" + name + f + " = 0.85·fk/1.5", s.f, 3, "MN/m²");
  }
}

// The underpinning's masonry by name. Its Eurocode record is masonry
// whatever its kind holds: its grid offers no other kind.
void PrintUnderpinningMaterial(const MdCalc& c, const MdEntry& e, MdPrint& print) {
  // The Eurocode record only where it is the norm's: the DIN pages hide it.
  const std::string ecMasonry = c.family == MdFamily::E ? MdEcMasonryName(e.Child("mateEC2")) : std::string();
  print.Text("Material Untermauerung: " +
             (c.family == MdFamily::E ? (ecMasonry.empty() ? std::string("Mauerwerk (ohne Bezeichnung)") : ecMasonry)
                                      : MdDinMasonryName(e.Int("nach", 0) - 1, e.Int("ksfu", 0), e.NumOr("fku", 0),
                                                         e.Int("mau", 0), e.Int("mgu", 0))));
}

// The spread of a load down a depth h, `side` per metre of depth on either
// side of the loaded length, cut at the wall end that lies a1 away.
double SpreadBy(double along, double a1, double h, double side) {
  const double grow = h * side;
  return along + std::min(a1, grow) + grow;
}

// The depth whose spread gives the length `need` (the inverse of SpreadBy).
double DepthFor(double need, double along, double a1, double side) {
  double extra = need - along;
  if (extra <= 0) return 0;
  return extra <= 2 * a1 ? extra / (2 * side) : (extra - a1) / side;
}

// Masonry spreads a load at 60° to the horizontal: h/√3 on either side
// (DIN 1053-1 6.9.3, 7.9.3; DIN 1053-100 9.9.3; DIN EN 1996-1-1 6.1.3 (5)).
constexpr double kMasonrySide = 1 / std::numbers::sqrt3;
// A concrete pad spreads it no wider than DIN EN 1992-1-1 6.7 (3), Figure
// 6.29, lets the design distribution area grow, h ≥ b2 − b1: h/2 on either
// side (1:2, 63.4° to the horizontal). That is less than the masonry's 60°
// spread, so the masonry under the pad is loaded over the shorter length.
constexpr double kPadSide = 0.5;

double Spread60(double along, double a1, double h) { return SpreadBy(along, a1, h, kMasonrySide); }
double DepthFor60(double need, double along, double a1) { return DepthFor(need, along, a1, kMasonrySide); }

// The characteristic strength fck of the pad's concrete grade by its name
// on the pad page's list (the normal-weight classes of the grade table,
// C12/15 to C50/60); 0 where none is chosen. A name off that list is
// refused, naming it and the list.
double PadConcreteStrength(const std::string& grade) {
  if (grade.empty()) return 0;
  const std::string breach = QorConcreteNameBreach(grade.c_str(), false);
  if (!breach.empty()) throw MdAbort{"Betonkissen: Betongüte (in der Datei: Attribut 'kissen_name') " + breach};
  return QorConcreteFck(grade.c_str(), false);
}
// The smallest grade the pad page offers, taken where none is chosen.
constexpr double kPadLeastFck = 12;

// Increase factor of a concentrated load on the area along × across at the
// edge distance a1 of a wall of height hw and thickness t, always by the
// clause (the entry's "beta" shows on no page): family A 1.3 (DIN 1053-1
// 6.9.3), B β = 1 + 0.1 a1/l ≤ 1.5
// (DIN 1053-100 9.9.3), E DIN EN 1996-1-1 6.1.3 (6.10) with Aef = lefm·t at mid
// height (the 60° spread cut at the wall end) and Ab/Aef ≤ 0.45, bounded by
// 1 and min(1.25 + a1/(2 hc), 1.5).
// `where` names the bearing in the printout ("unter dem Auflager", "unter
// dem Betonkissen"), so that the lines of two bearings do not read alike;
// `masonry` the Eurocode records of the masonry the area stands on (the
// wall's "mateEC", the underpinning's "mateEC2", or both where the
// underpinning lies under part of it): the increase holds only where each
// is of solid units.
double Beta(const MdCalc& c, const MdEntry& e, double a1, double hw, double along, double across, double t,
            const char* where, std::initializer_list<const char*> masonry, MdPrint& print) {
  const std::string of = std::string("β ") + where + ": ";
  // DIN 1053-1 6.9.3 and DIN 1053-100 9.9.3 raise the strength only for a
  // loaded area A1 ≤ 2 d²; DIN EN 1996-1-1 6.1.3 only for units of group 1
  // (here: solid units).
  if (c.family != MdFamily::E && along * across > 2 * t * t) {
    print.Text(of + "Lastfläche " + MdNumber(along * across, 4) + " m² > 2·d² = " + MdNumber(2 * t * t, 4) +
               " m²: β = 1");
    return 1.0;
  }
  // The conditions that admit the DIN increase, with their values: the area
  // and the eccentricity, 0 for a bearing centred on the wall (e < d/6).
  if (c.family != MdFamily::E)
    print.Text(of + "Lastfläche " + MdNumber(along * across, 4) + " m² ≤ 2·d² = " + MdNumber(2 * t * t, 4) +
               " m², Last mittig (e = 0 < d/6): Erhöhung zulässig");
  if (c.family == MdFamily::E) {
    // The unit type from the Eurocode record's group (the DIN unit type is
    // hidden under this norm); unknown units are taken as perforated.
    bool solid = true;
    std::string units;
    for (const char* record : masonry) {
      const MdEcUnitType unit = MdEcUnitTypeOf(e.Child(record));
      solid = solid && unit.solid;
      if (!units.empty()) units += "; ";
      units += (std::string(record) == "mateEC2" ? "Untermauerung: " : "Wand: ") + unit.text;
    }
    if (!solid) {
      print.Text(of + "Erhöhung nur für Steine der Gruppe 1 (DIN EN 1996-1-1 6.1.3): " + units + ": β = 1");
      return 1.0;
    }
    print.Text(of + "Erhöhung nach DIN EN 1996-1-1 6.1.3 (6.10): " + units);
  }
  if (c.family == MdFamily::A) return 1.3;
  if (c.family == MdFamily::B) return std::min(1 + 0.1 * a1 / along, 1.5);
  double lefm = Spread60(along, a1, hw / 2);
  double ratio = std::min(along * across / (lefm * t), 0.45);
  double beta = (1 + 0.3 * a1 / hw) * (1.5 - 1.1 * ratio);
  double upper = std::min(1.25 + a1 / (2 * hw), 1.5);
  return std::clamp(beta, 1.0, std::max(upper, 1.0));
}

// Reduction of the resistance at mid-height for slenderness. The wall is
// taken as held at top and bottom by flat-bearing floor slabs and the load
// as centred. Its buckling length hk = ρ2·hw (β of the DIN norms) with ρ2
// by the wall thickness: 0.75 for t ≤ 17.5 cm, 0.90 up to 25 cm, 1.00
// beyond (DIN 1053-1 6.7.2, DIN 1053-100 8.7.2, DIN EN 1996-1-1/NA NCI to
// 5.5.1.2). Family A k2 = 1 up to hk/d = 10, else (25 - hk/d)/15 (DIN
// 1053-1 6.9.1); B Φ2 = 0.85 - 0.0011 (hk/d)² (DIN 1053-100 8.9.1); E Φm of
// DIN EN 1996-1-1 6.1.2.2 by the German annex (NDP to 6.1.2.2 (2)) with the
// first-order eccentricity 0: em = hef/450, as the masonry-wall engine e.
// The entry names no unit kind, so the creep coefficient is the annex's
// largest, φ∞ = 2.0 (NDP 3.7.4, lightweight concrete units): a larger ek,
// a smaller Φm.
constexpr double kBearingPhiInf = 2.0;
// Norm code 35 (the EN without the German annex) takes the smaller of the
// annex's Φm and that of the EN's informative Annex G, which needs the
// modulus E: the record's, else E = 550·fk (a soft unit; a smaller E gives
// a smaller Φm, the EN recommends 1000·fk).
constexpr double kBearingSoftUnitKE = 550.0;

double Slenderness(const MdCalc& c, const MdEntry& e, double hw, double t, MdPrint& print) {
  double factor = MdRho2ByThickness(t);
  double hk = factor * hw, ratio = hk / t;
  const bool ec = c.family == MdFamily::E;
  print.Text("Wand oben und unten durch Decken gehalten, Last mittig:");
  // The thickness bounds in metres, as the thickness itself is printed.
  const char* band = factor < 0.8   ? (ec ? "Abminderungsbeiwert ρ2 (t ≤ 0.175 m)" : "Knicklängenbeiwert β (t ≤ 0.175 m)")
                     : factor < 1.0 ? (ec ? "Abminderungsbeiwert ρ2 (0.175 m < t ≤ 0.250 m)"
                                          : "Knicklängenbeiwert β (0.175 m < t ≤ 0.250 m)")
                                    : (ec ? "Abminderungsbeiwert ρ2 (t > 0.250 m)" : "Knicklängenbeiwert β (t > 0.250 m)");
  print.Row(band, factor, 2, "");
  print.Row(ec ? "Knicklänge hef = ρ2·hw" : "Knicklänge hk = β·hw", hk, 3, "m");
  print.Row(ec ? "Schlankheit hef/t" : "Schlankheit hk/t", ratio, 2, "");
  double limit = ec ? 27 : 25;
  if (ratio > limit || (c.family == MdFamily::A && ratio >= 25)) throw MdAbort{MdFormat("Schlankheit hk/t = %.2f > %.0f", ratio, limit)};
  if (c.family == MdFamily::A) {
    double k2 = ratio <= 10 ? 1.0 : (25 - ratio) / 15;
    print.Row("k2", k2, 4, "");
    return k2;
  }
  if (c.family == MdFamily::B) {
    double phi = 0.85 - 0.0011 * ratio * ratio;
    print.Row("Φ2 = 0.85 − 0.0011·(hk/t)²", phi, 4, "");
    return phi;
  }
  MdMidHeight m = MdPhiMidAnnex(t, hk, 0, kBearingPhiInf);
  print.Row("em = hef/450", m.em, 4, "m");
  // ek with its rule either side of hef/t = 15 (DIN EN 1996-1-1 6.1.2.2 (2)).
  print.Text("ek = 0.002·φ∞·(hef/t)·√(t·em) für hef/t > 15, sonst ek = 0 (DIN EN 1996-1-1 6.1.2.2 (2))");
  print.Row(ratio > 15 ? "ek (hef/t > 15, φ∞ = 2.0)" : "ek (hef/t ≤ 15)", m.ek, 4, "m");
  print.Row("emk = max(em + ek; 0.05·t)", m.emk, 4, "m");
  print.Row("Φm = 1.14·(1 − 2·emk/t) − 0.024·hef/t", m.phi, 4, "");
  if (c.norm != 35) return m.phi;
  const MdEntry record = e.Child("mateEC");
  const double fk = record.NumOr("fk", 0), recordE = record.NumOr("E", 0);
  if (const std::string breach = QorModulusBreach(recordE, fk, record.Str("nameGrp")); !breach.empty())
    throw MdAbort{record.Named("E") + " = " + QorValueText(recordE, "MN/m²") + ": ist " + breach};
  const double modulus = recordE > 0 ? recordE : kBearingSoftUnitKE * fk;
  const double phiG = MdPhiMidAnnexG(t, hk, m.emk, fk, modulus);
  const MdEcLibrary library(record);
  if (recordE > 0 && library.Holds(MdEcLibrary::kE, recordE)) print.Text(library.Line());
  print.Row(recordE > 0 ? "E" + library.Mark(MdEcLibrary::kE, recordE) : "E = 550·fk (nicht eingegeben)", modulus, 0,
            "MN/m²");
  print.Row("λ = hef/t·√(fk/E)", ratio * std::sqrt(fk / modulus), 4, "");
  print.Row("Φm nach Anhang G = A1·exp(−u²/2)", phiG, 4, "");
  print.Row("Φm = min(NA-Formel; Anhang G)", std::min(m.phi, phiG), 4, "");
  return std::min(m.phi, phiG);
}

// A required height of the printout: none when the loaded length itself
// suffices (the value 0 stays in the result block).
void RequiredSize(MdPrint& print, const char* label, double value) {
  if (value > 0)
    print.Row(label, value, 3, "m");
  else
    print.Row(label, "keine, die Lastlänge l reicht aus");
}

// The utilisation of one block, NEd/NRd: never negative or not finite.
double Ratio(double ned, double nrd) {
  double u = ned / nrd;
  if (!std::isfinite(u) || u < 0)
    throw MdAbort{MdFormat("Ausnutzung %g nicht bestimmbar (NEd %g kN, NRd %g kN)", u, ned, nrd)};
  return u;
}

}  // namespace

void MdBearing(const MdCalc& c, const MdEntry& e, MdOut& out) {
  MdPrint& print = *c.print;
  double dw = e.Size("dw"), hw = e.Size("hw");
  double gammaW = e.Size("gamma_w"), putz = e.Num("putz");
  int lri = e.Int("lri", 0);
  double bl = e.Size("bl"), ll = e.Size("ll");
  // The loaded area: "along" the wall and "across" it.
  double along = lri == 0 ? ll : bl, across = lri == 0 ? bl : ll;
  if (across - dw > 1e-4)
    throw MdAbort{e.Named(lri == 0 ? "bl" : "ll") + " = " + MdNumber(across, 3) + " m: ist größer als " +
                  e.Named("dw") + " = " + MdNumber(dw, 3) + " m"};
  double a1 = std::max(e.NumOr("a1", 0), 0.0);
  // Norm 9: a bearing as wide as the wall may stand for a narrower one (a
  // beam's flange), which must be checked with its own width.
  bool widened = c.family == MdFamily::A && std::fabs(across - dw) <= 1e-4;
  MdGamma gamma = MdGammas(c, e);
  double p, line;  // design support force (kN) and line load (kN/m)
  if (c.family == MdFamily::A) {
    p = e.Size("pauf");
    line = e.NumOr("pl", 0);
  } else {
    p = gamma.g * e.Num("paufg") + gamma.q * e.Num("paufq");
    line = gamma.g * e.NumOr("plg", 0) + gamma.q * e.NumOr("plq", 0);
  }
  if (p < 0 || p + line * along < 0)
    throw MdUplift(std::min(p, p + line * along));
  const Strength wallStrength = StrengthOf(c, e, "sigma0", "betar", "mateEC");
  // The underpinning's Eurocode record only where an underpinning is
  // entered: a bearing without one never reads it.
  const bool underEntered = e.NumOr("unter_l_inp", 0) > 0 && e.NumOr("unter_h_inp", 0) > 0;
  const Strength underStrength =
      c.family != MdFamily::E || underEntered ? StrengthOf(c, e, "sigma0u", "betaru", "mateEC2") : Strength{};
  const double f = wallStrength.f, fu = underStrength.f;
  if (!(f > 0)) throw MdAbort{NoStrength(c, e, "sigma0", "betar", "mateEC")};
  double beta = Beta(c, e, a1, hw, along, across, dw, "unter dem Auflager", {"mateEC"}, print);
  double force = p + line * along;
  // Each input by its caption and symbol on the page and the pop-ups, with
  // the letter the formulas below give it where that differs.
  print.Text("Material Wand: " + MdMaterialName(c, e));
  print.Row("Dicke der Wand d (Formelzeichen t)", dw, 3, "m");
  print.Row("Höhe der Wand h (Formelzeichen hw)", hw, 3, "m");
  print.Row("spez. Gewicht der Wand γ (Formelzeichen γw)", gammaW, 2, "kN/m³");
  print.Row("Putzgewicht pg", putz, 2, "kN/m²");
  print.Row(lri == 0 ? "Länge der Last ll (längs der Wand, Formelzeichen l)"
                     : "Breite der Last bl (längs der Wand, Formelzeichen l)",
            along, 3, "m");
  print.Row(lri == 0 ? "Breite der Last bl (quer zur Wand, Formelzeichen b)"
                     : "Länge der Last ll (quer zur Wand, Formelzeichen b)",
            across, 3, "m");
  if (widened)
    print.Text("Die Last ist so breit wie die Wand (b = t): ist das Auflager schmaler (ein Trägerflansch), ist die "
               "Tragfähigkeit überschätzt; die wirkliche Breite ist maßgebend.");
  print.Row("Randabstand a1", a1, 3, "m");
  if (c.family == MdFamily::A) {
    print.Row("Auflagerkraft A (charakteristisch)", p, 3, "kN");
    print.Row("zusätzliche Linienlast Ll (Formelzeichen pl)", line, 3, "kN/m");
  } else {
    print.Row("Auflagerkraft ständig Agk", e.Num("paufg"), 3, "kN");
    print.Row("Auflagerkraft veränderlich Aqk", e.Num("paufq"), 3, "kN");
    print.Row("Auflagerkraft A = γG·Agk + γQ·Aqk (Bemessung)", p, 3, "kN");
    print.Row("zusätz. Linienlast ständig Llgk", e.NumOr("plg", 0), 3, "kN/m");
    print.Row("zusätz. Linienlast veränderlich Llqk", e.NumOr("plq", 0), 3, "kN/m");
    print.Row("Linienlast pl = γG·Llgk + γQ·Llqk (Bemessung)", line, 3, "kN/m");
  }
  PrintStrength(c, e, kWallKeys, wallStrength, "", print);
  print.Row("β", beta, 3, "");
  print.Text(c.family == MdFamily::A   ? "Pressung unter der Einzellast nach DIN 1053-1 6.9.3"
             : c.family == MdFamily::B ? "Pressung unter der Einzellast nach DIN 1053-100"
                                       : "Pressung unter der Einzellast nach DIN EN 1996-1-1 6.1.3");
  double utilisation = 0;

  // The load reaches the member right under the bearing: the concrete pad
  // where one is entered, else the underpinning where one is entered (and
  // has a strength), else the wall. Only that member's check and those below
  // it form the verdict; the bearing directly on the wall is then printed
  // for information.
  const double lk = e.NumOr("kissen_l_inp", 0), hk = e.NumOr("kissen_h_inp", 0);
  const bool pad = lk > 0 && hk > 0;
  const double lu = e.NumOr("unter_l_inp", 0), hu = e.NumOr("unter_h_inp", 0);
  const bool underpinning = fu > 0 && lu > 0 && hu > 0;
  const char* carrier = pad ? "das Betonkissen" : underpinning ? "die Untermauerung" : nullptr;

  {  // directly under the bearing
    double nrd = beta * along * across * f * 1000;
    double lreq = force / (beta * across * f * 1000);
    print.Text(carrier ? std::string("Unter dem Auflager (nur zur Information: die Last trägt ") + carrier + "):"
                       : std::string("Unter dem Auflager:"));
    print.Row("NEd = A + pl·l", force, 3, "kN");
    print.Row("NRd = β·b·l·f", nrd, 3, "kN");
    print.Row("erf. Länge l = NEd/(β·b·f)", lreq, 3, "m");
    double u = Ratio(force, nrd);
    print.UtilisationRow(carrier ? "Ausnutzung Wand unter Auflager NEd/NRd (Information)" : "Ausnutzung Wand unter Auflager NEd/NRd",
              u, 3, "");
    MdOut::Values block{{"a", p}, {"verteilbreite", along}, {"nedc", force}, {"nrdc", nrd}, {"l_erf", lreq}};
    if (!carrier) {
      utilisation = std::max(utilisation, u);
      block.push_back({"ausnutz", u});
    }
    out.WriteBlock("unter", block);
  }
  // The area on which the load enters the member below the pad (or, without
  // a pad, the bearing's own): along × across at the edge distance a1 with
  // its increase factor.
  struct Area {
    double along, across, a1, beta;
  } entry{along, across, a1, beta};
  bool underpinningPrinted = false;  // its material and strength
  if (pad) {
    // The pad: its concrete under the bearing as a partially loaded area
    // (DIN EN 1992-1-1 6.7), and the masonry under it loaded over the pad's
    // length in effect, checked by the masonry's partial-area clause.
    double bk = e.NumOr("kissen_b_inp", 0);
    if (!(bk > 0)) bk = dw;
    print.Text("Betonkissen:");
    print.Row("Länge des Betonkissens l (Formelzeichen lk)", lk, 3, "m");
    print.Row("Breite des Betonkissens b (Formelzeichen bk)", bk, 3, "m");
    print.Row("Höhe des Betonkissens h (Formelzeichen hk)", hk, 3, "m");

    // Concrete: FRdu = Ac0·fcd·√(Ac1/Ac0) ≤ 3.0·fcd·Ac0 (6.63), Ac1 similar to
    // Ac0 = l·b (both sides grow by one factor k), centred on the load and
    // within the pad, which ends at the wall end: k ≤ 1 + 2·a1/l, lk/l,
    // min(bk; t)/b; h ≥ b2 − b1 and h ≥ d2 − d1: k ≤ 1 + hk/max(l; b);
    // b2 ≤ 3·b1: k ≤ 3. √(Ac1/Ac0) = k.
    const std::string grade = e.Str("kissen_name");
    double fck = PadConcreteStrength(grade);
    // The grade's fck from the table of the classes (DIN EN 1992-1-1 Table
    // 3.1), printed with it.
    if (fck > 0) {
      print.Text("Betongüte " + grade + " (fck nach DIN EN 1992-1-1 Tabelle 3.1)");
    } else {
      fck = kPadLeastFck;
      print.Text("Betongüte " + (grade.empty() ? std::string("nicht gewählt") : "\"" + grade + "\" unbekannt") +
                 ": die kleinste der Auswahl, C12/15, angesetzt (fck nach DIN EN 1992-1-1 Tabelle 3.1)");
    }
    const double fcd = 0.85 * fck / 1.5;
    const double kPlace = std::min({1 + 2 * a1 / along, 3.0, lk / along, std::min(bk, dw) / across});
    const double k = std::min(kPlace, 1 + hk / std::max(along, across));
    const double ac0 = along * across;
    const double frdu = ac0 * fcd * std::max(k, 0.0) * 1000;
    // The global safety concept designs the concrete for 1.75 times the
    // working load (as its concrete members).
    const double concreteFactor = c.family == MdFamily::A ? 1.75 : 1.0;
    print.Text("Beton des Betonkissens unter dem Auflager: Teilflächenbelastung nach DIN EN 1992-1-1 6.7 (Ac1 "
               "ähnlich Ac0, mittig unter der Last, im Kissen; h ≥ b2 − b1; b2 ≤ 3·b1):");
    print.Row("Festigkeit Beton des Kissens fck", fck, 2, "MN/m²");
    print.Text(MdGammaCLine(c, true));
    print.Row("Festigkeit Beton des Kissens fcd = 0.85·fck/1.5", fcd, 3, "MN/m²");
    print.Row("k = min(1 + 2·a1/l; 3; lk/l; min(bk; t)/b)", kPlace, 3, "");
    print.Row("k = min(k; 1 + hk/max(l; b))", k, 3, "");
    print.Row("Ac0 = l·b", ac0, 4, "m²");
    print.Row("Ac1 = k·l·k·b", k * k * ac0, 4, "m²");
    print.Row("FRdu = Ac0·fcd·√(Ac1/Ac0) ≤ 3.0·fcd·Ac0 (6.63)", frdu, 3, "kN");
    if (c.family == MdFamily::A) {
      print.Text("Globaler Sicherheitsbeiwert γ = 1.75 (DIN 1053-3):");
      print.Row("NEd = 1.75·(A + pl·l)", concreteFactor * force, 3, "kN");
    }
    const double concreteUse = Ratio(concreteFactor * force, frdu);
    print.UtilisationRow(c.family == MdFamily::A ? "Ausnutzung Beton des Betonkissens 1.75·NEd/FRdu"
                                      : "Ausnutzung Beton des Betonkissens NEd/FRdu",
              concreteUse, 3, "");

    // Masonry under the pad: the spread through the pad's height (h/2 on
    // either side), centred on the load, cut at the wall end, at most the
    // pad's own length; across the wall likewise up to the pad's and the
    // wall's width.
    const double reach = SpreadBy(along, a1, hk, kPadSide);
    const double leff = std::min(reach, lk);
    const double beff = std::min({across + 2 * kPadSide * hk, bk, dw});
    // The pad's own edge distance: it reaches (leff − l)/2 nearer the end.
    const double a1k = std::max(0.0, a1 - (leff - along) / 2);
    // The masonry under the pad: the underpinning's where it lies under the
    // whole length in effect, else the weaker of the two (and the increase
    // only where both are of solid units).
    const bool underWhole = underpinning && lu >= leff;
    const double fm = underpinning ? (underWhole ? fu : std::min(f, fu)) : f;
    const char* under = !underpinning ? "Wand" : underWhole ? "Untermauerung" : "Wand und Untermauerung";
    print.Text(std::string("Mauerwerk unter dem Betonkissen (") + under +
               "): Lastausbreitung im Kissen 1:2 (h ≥ b2 − b1, DIN EN 1992-1-1 6.7), mittig unter der Last, "
               "am Wandende begrenzt, höchstens lk:");
    print.Row("Ausbreitung l + min(a1; hk/2) + hk/2", reach, 3, "m");
    print.Row("wirksame Länge l' = min(Ausbreitung; lk)", leff, 3, "m");
    print.Row("wirksame Breite b' = min(b + hk; bk; t)", beff, 3, "m");
    print.Row("Randabstand des Kissens a1' = a1 − (l' − l)/2", a1k, 3, "m");
    const double betaK =
        !underpinning ? Beta(c, e, a1k, hw, leff, beff, dw, "unter dem Betonkissen", {"mateEC"}, print)
        : underWhole  ? Beta(c, e, a1k, hw, leff, beff, dw, "unter dem Betonkissen", {"mateEC2"}, print)
                      : Beta(c, e, a1k, hw, leff, beff, dw, "unter dem Betonkissen", {"mateEC", "mateEC2"}, print);
    print.Row("β' unter dem Betonkissen", betaK, 3, "");
    // The strength of the masonry under the pad, named as what it is: the
    // underpinning's is formed here, where the load first reaches it.
    if (underpinning) {
      PrintUnderpinningMaterial(c, e, print);
      PrintStrength(c, e, kUnderpinningKeys, underStrength, " Untermauerung", print);
      underpinningPrinted = true;
    }
    std::string strength = "f";
    if (!underpinning) {
      print.Row("Festigkeit Wand f", fm, 3, "MN/m²");
    } else if (!underWhole) {
      strength = "f'";
      print.Row("Festigkeit f' = min(f; fu) (Untermauerung < l')", fm, 3, "MN/m²");
    } else {
      strength = "fu";
    }
    const double masonryNrd = betaK * leff * beff * fm * 1000;
    print.Row("NEd = A + pl·l", force, 3, "kN");
    print.Row("NRd = β'·l'·b'·" + strength, masonryNrd, 3, "kN");
    const double masonryUse = Ratio(force, masonryNrd);
    print.UtilisationRow("Ausnutzung Mauerwerk unter dem Kissen NEd/NRd", masonryUse, 3, "");
    // The pad length at which the masonry check holds, and the height that
    // spreads the load over it.
    const double lreq = std::max(force / (betaK * beff * fm * 1000), along);
    const double hreq = DepthFor(lreq, along, a1, kPadSide);
    print.Row("erf. Länge lk = max(NEd/(β'·b'·" + strength + "); l)", lreq, 3, "m");
    RequiredSize(print, "erf. Höhe hk (Ausbreitung 1:2 bis erf. Länge)", hreq);
    const double u = std::max(concreteUse, masonryUse);
    print.UtilisationRow("Ausnutzung Betonkissen max(Beton; Mauerwerk)", u, 3, "");
    utilisation = std::max(utilisation, u);
    // The pad's block: its verdict, and the forces of the concrete and of
    // the masonry under it apart, so that the results name each by its
    // member.
    out.WriteBlock("kissen", {{"a", p}, {"verteilbreite", leff}, {"nedc", force},
                               {"nrdc", std::min(masonryNrd, frdu / concreteFactor)},
                               {"ausnutz", u}, {"l_erf", lreq}, {"erfhoehe", hreq},
                               {"l_gew", lk}, {"b_gew", bk}, {"h_gew", hk},
                               {"nedc_beton", concreteFactor * force}, {"nrdc_beton", frdu},
                               {"ausnutz_beton", concreteUse}, {"nrdc_mauerwerk", masonryNrd},
                               {"ausnutz_mauerwerk", masonryUse}});
    entry = {leff, beff, a1k, betaK};
  }
  if (underpinning) {
    // Underpinning of stronger masonry: the load on it (from the bearing, or
    // from the pad over the pad's area), and the load spread at 60° through
    // its height onto the wall below.
    double spread = std::min(Spread60(entry.along, entry.a1, hu), lu);
    print.Text(pad ? "Untermauerung höherer Festigkeit (unter dem Betonkissen):" : "Untermauerung höherer Festigkeit:");
    // Without a pad the bearing stands on the underpinning: its increase by
    // the underpinning's units (the Eurocode's; the DIN factor is the
    // area's alone).
    const double betaU = !pad && c.family == MdFamily::E
                             ? Beta(c, e, entry.a1, hw, entry.along, entry.across, dw, "auf der Untermauerung",
                                    {"mateEC2"}, print)
                             : entry.beta;
    double n1 = betaU * entry.along * entry.across * fu * 1000;
    double n2 = spread * dw * f * 1000;
    double nrd = std::min(n1, n2);
    double lreq = force / (dw * f * 1000);
    double hreq = DepthFor60(lreq, entry.along, entry.a1);
    if (!underpinningPrinted) PrintUnderpinningMaterial(c, e, print);
    print.Row("Länge der Untermauerung l (Formelzeichen lu)", lu, 3, "m");
    print.Row("Höhe der Untermauerung h (Formelzeichen hu)", hu, 3, "m");
    if (underpinningPrinted)
      print.Row("Festigkeit Untermauerung fu (siehe oben)", fu, 3, "MN/m²");
    else
      PrintStrength(c, e, kUnderpinningKeys, underStrength, " Untermauerung", print);
    if (!pad) print.Row("β auf der Untermauerung", betaU, 3, "");
    print.Row(pad ? "NRd auf der Untermauerung β'·b'·l'·fu" : "NRd auf der Untermauerung β·b·l·fu", n1, 3, "kN");
    print.Text(pad ? "s = min(l' + min(a1'; hu/√3) + hu/√3; lu)" : "s = min(l + min(a1; hu/√3) + hu/√3; lu)");
    print.Row("Verteilbreite unter der Untermauerung s", spread, 3, "m");
    print.Row("NRd auf der Wand darunter s·t·f", n2, 3, "kN");
    print.Row("erf. Verteilbreite s = NEd/(t·f)", lreq, 3, "m");
    RequiredSize(print, "erf. Höhe hu (60°-Ausbreitung bis erf. s)", hreq);
    double u = Ratio(force, nrd);
    print.UtilisationRow("Ausnutzung Untermauerung/Wand NEd/min(NRd)", u, 3, "");
    utilisation = std::max(utilisation, u);
    // The block's verdict, and each member's resistance apart (the
    // underpinning's, the wall's below it), so that the results name the
    // member whose resistance governs.
    out.WriteBlock("hoeher", {{"a", p}, {"verteilbreite", spread}, {"nedc", force}, {"nrdc", nrd},
                               {"ausnutz", u}, {"l_erf", lreq}, {"erfhoehe", hreq},
                               {"l_gew", lu}, {"h_gew", hu},
                               {"nrdc_untermauerung", n1}, {"ausnutz_untermauerung", Ratio(force, n1)},
                               {"nrdc_wand", n2}, {"ausnutz_wand", Ratio(force, n2)}});
  }
  {  // at half the wall height: 60° spread cut at the wall end, the wall
     // above, and the resistance reduced for slenderness
    print.Text(c.family == MdFamily::A   ? "In halber Wandhöhe (DIN 1053-1 6.9.1):"
               : c.family == MdFamily::B ? "In halber Wandhöhe (DIN 1053-100, vereinfachtes Verfahren):"
                                         : "In halber Wandhöhe (DIN EN 1996-1-1/NA zu 6.1.2.2):");
    double phi = Slenderness(c, e, hw, dw, print);
    double spread = Spread60(along, a1, hw / 2);
    double linePart = line * (e.Int("kld", 0) ? spread : along);
    double wall = (gammaW * dw + putz) * hw / 2 * spread * (c.family == MdFamily::A ? 1.0 : gamma.g);
    double ned = p + linePart + wall;
    double nrd = phi * spread * dw * f * 1000;
    double lreq = ned / (phi * dw * f * 1000);
    double hreq = 2 * DepthFor60(lreq, along, a1);
    print.Row("Verteilbreite s = l + min(a1; hw/(2·√3)) + hw/(2·√3)", spread, 3, "m");
    print.Row(c.family == MdFamily::A ? "Wandgewicht (γw·t + pg)·hw/2·s" : "Wandgewicht γG·(γw·t + pg)·hw/2·s", wall, 3,
              "kN");
    print.Row("NEd = A + Linienlast + Wandgewicht", ned, 3, "kN");
    // The reduction factor under the name its rows above give it.
    print.Row(c.family == MdFamily::A   ? "NRd = k2·s·t·f"
              : c.family == MdFamily::B ? "NRd = Φ2·s·t·f"
                                        : "NRd = Φm·s·t·f",
              nrd, 3, "kN");
    print.Row(c.family == MdFamily::A   ? "erf. Verteilbreite s = NEd/(k2·t·f)"
              : c.family == MdFamily::B ? "erf. Verteilbreite s = NEd/(Φ2·t·f)"
                                        : "erf. Verteilbreite s = NEd/(Φm·t·f)",
              lreq, 3, "m");
    RequiredSize(print, "erf. Wandhöhe hw (s(hw/2) = erf. s)", hreq);
    double u = Ratio(ned, nrd);
    print.UtilisationRow("Ausnutzung Wand in halber Höhe NEd/NRd", u, 3, "");
    utilisation = std::max(utilisation, u);
    out.WriteBlock("halbe", {{"a", p}, {"verteilbreite", spread}, {"nedc", ned}, {"nrdc", nrd},
                              {"ausnutz", u}, {"l_erf", lreq}, {"erfhoehe", hreq}});
  }
  print.Verdict("maßgebende Ausnutzung", utilisation);
}

void MdPartialArea(const MdCalc& c, const MdEntry& e, MdOut& out) {
  MdPrint& print = *c.print;
  double dw = e.Size("dw");
  double ll = e.Size("ll"), bl = e.Size("bl");
  double el = e.NumOr("el", 0), al = std::max(e.NumOr("al", 0), 0.0);
  // The inputs by the page's symbols (d, l1, b1, a1, e: those of DIN 1053-1
  // and DIN 1053-100); the Eurocode names the wall thickness t.
  const bool eurocode = c.family == MdFamily::E;
  print.Text("Material: " + MdMaterialName(c, e));
  print.Row(eurocode ? "Dicke der Wand d (t nach DIN EN 1996-1-1)" : "Dicke der Wand d", dw, 3, "m");
  print.Row("Länge der Last l1", ll, 3, "m");
  print.Row("Breite der Last b1", bl, 3, "m");
  print.Row("Exzentrizität e", el, 3, "m");
  print.Row("Lastabstand a1", al, 3, "m");
  MdGamma gamma = MdGammas(c, e);
  double a = c.family == MdFamily::A ? e.Num("paufg") + e.Num("paufq")
                                     : gamma.g * e.Num("paufg") + gamma.q * e.Num("paufq");
  if (a < 0)
    throw MdUplift(a);
  // The load area stands on the wall (QorPartialAreaOnWall, the input
  // check's rule too). Across it lies the width b1 ("lri" 0) or the length
  // l1 ("lri" 1), the other along it. Along the wall it begins a1 ≥ 0 from
  // the wall's end, so it never reaches past that end.
  const bool widthAcross = e.Int("lri", 0) == 0;
  const char* acrossKey = widthAcross ? "bl" : "ll";
  const char* acrossSymbol = widthAcross ? "b1" : "l1";
  const double along = widthAcross ? ll : bl;
  const QorPartialAreaPlace place = QorPartialAreaOnWall(dw, ll, bl, el, !widthAcross);
  const double across = place.across;
  if (place.breach == QorFaceBreach::WiderThanWall)
    throw MdAbort{e.Named(acrossKey) + " = " + MdNumber(across, 3) + " m: ist größer als " + e.Named("dw") + " = " +
                  MdNumber(dw, 3) + " m"};
  if (place.breach == QorFaceBreach::BeyondFace)
    throw MdAbort{e.Named("el") + " = " + MdNumber(el, 3) + " m mit " + e.Named(acrossKey) + " = " +
                  MdNumber(across, 3) + " m: die Last reicht über die Wandseite hinaus, |e| + " + acrossSymbol +
                  "/2 = " + MdNumber(place.reach, 3) + " m ist größer als d/2 = " + MdNumber(dw / 2, 3) + " m (" +
                  e.Named("dw") + " = " + MdNumber(dw, 3) + " m)"};
  // The area is the loaded area itself: its eccentricity is the place the
  // face rule above admits, and it bounds the increase below (|e| < d/6),
  // not the area a second time.
  double area = ll * bl;
  double sigmaD = a / 1000 / area;
  print.Row("Auflagerkraft ständig Agk", e.Num("paufg"), 3, "kN");
  print.Row("Auflagerkraft veränd. Aqk", e.Num("paufq"), 3, "kN");
  print.Row(c.family == MdFamily::A ? "Auflagerkraft (charakteristisch) A = Agk + Aqk"
                                    : "Auflagerkraft (Bemessung) A = γG·Agk + γQ·Aqk",
            a, 3, "kN");
  print.Text(std::string(widthAcross ? "Last in Wandebene: l1 längs, b1 quer zur Wand"
                                     : "Last senkrecht zur Wandebene: b1 längs, l1 quer zur Wand") +
             "; die Last reicht |e| + " + acrossSymbol + "/2 = " + MdNumber(std::fabs(el) + across / 2, 3) +
             " m ≤ d/2 = " + MdNumber(dw / 2, 3) + " m von der Wandachse");
  print.Row(c.family == MdFamily::E ? "Fläche Ab = l1·b1" : "Fläche A1 = l1·b1", area, 4, "m²");
  double sigmaR;
  if (c.family == MdFamily::E) {
    // DIN EN 1996-1-1 6.1.3: NRdc = β·Ab·fd (6.9),
    // fd = ζ·fk/1.5 from the Eurocode record alone (the DIN strength, σ0,
    // η and k0 are hidden under this norm). β of (6.10) needs the height hc
    // of the wall up to the level of the load, which the entry does not
    // hold; (6.10) gives β ≥ 1 for every height, so β = 1 is on the safe
    // side. Units not of group 1 get no increase anyway (6.1.3).
    // The clause applies to a load whose eccentricity from the wall's
    // centre line is at most t/4 (6.1.3 (4)); beyond it the wall needs
    // another check, and this one is not made. e lies across the wall in
    // both orientations; a narrow load area may stand on the wall with its
    // centre beyond t/4.
    if (std::fabs(el) > dw / 4 + 1e-9)
      throw MdAbort{MdFormat("Ausmitte |e| = %s m > t/4 = %s m: DIN EN 1996-1-1 6.1.3 gilt nur für |e| ≤ t/4, "
                             "Teilflächenpressung nicht nachgewiesen",
                             MdNumber(std::fabs(el), 3).c_str(), MdNumber(dw / 4, 3).c_str())};
    const Strength s = StrengthOf(c, e, "sigma0", "betar", "mateEC");
    if (!(s.f > 0)) throw MdAbort{NoStrength(c, e, "sigma0", "betar", "mateEC")};
    const MdEcUnitType unit = MdEcUnitTypeOf(e.Child("mateEC"));
    print.Text("Teilflächenpressung nach DIN EN 1996-1-1 6.1.3: NRdc = β·Ab·f (6.9)");
    if (!unit.solid)
      print.Text("Erhöhung nur für Steine der Gruppe 1 (6.1.3): " + unit.text + ": β = 1");
    else
      print.Text(unit.text + ": β = (1 + 0.3·a1/hc)·(1.5 − 1.1·Ab/Aef) (6.10) braucht die Wandhöhe hc bis zur "
                 "Lastebene, die die Eingabe nicht enthält; (6.10) gibt für jede Höhe β ≥ 1: β = 1");
    const double beta = 1.0;
    PrintStrength(c, e, kWallKeys, s, "", print);
    print.Row("β", beta, 3, "");
    print.Row("NEdc", a, 3, "kN");
    sigmaR = beta * s.f;
    print.Row("NRdc = β·Ab·f", sigmaR * area * 1000, 3, "kN");
  } else {
    // β grows with the distance a1 from the wall's end against the load's
    // length along the wall: l1, or b1 with the load across the wall.
    const char* alongSymbol = widthAcross ? "l1" : "b1";
    double beta = std::min(1 + 0.1 * al / along, 1.5);
    // The increase holds for A1 ≤ 2 d² and |e| < d/6 (DIN 1053-1 6.9.3 and
    // 7.9.3, DIN 1053-100 9.9.3); otherwise β = 1. The printout shows both
    // conditions with their values, held or not. The bound d/6 itself does
    // not hold (a millimetre input lies on it exactly).
    const bool areaOk = area <= 2 * dw * dw + 1e-12, eccentricityOk = std::fabs(el) < dw / 6 - 1e-9;
    print.Text(c.family == MdFamily::A
                   ? "Erhöhung β nur für A1 ≤ 2·d² und |e| < d/6 (DIN 1053-1 6.9.3, 7.9.3):"
                   : "Erhöhung β nur für A1 ≤ 2·d² und |e| < d/6 (DIN 1053-100 9.9.3):");
    print.Text("A1 = " + MdNumber(area, 4) + (areaOk ? " m² ≤ 2·d² = " : " m² > 2·d² = ") +
               MdNumber(2 * dw * dw, 4) + (areaOk ? " m²: erfüllt" : " m²: nicht erfüllt, β = 1"));
    print.Text("|e| = " + MdNumber(std::fabs(el), 3) + (eccentricityOk ? " m < d/6 = " : " m ≥ d/6 = ") +
               MdNumber(dw / 6, 3) + (eccentricityOk ? " m: erfüllt" : " m: nicht erfüllt, β = 1"));
    if (!areaOk || !eccentricityOk) beta = 1.0;
    print.Row(areaOk && eccentricityOk ? std::string("β = min(1 + 0.1·a1/") + alongSymbol + "; 1.5)"
                                       : std::string("β (ohne Erhöhung)"),
              beta, 3, "");
    // Whether a strength is the table's value for the masonry's kind, class
    // ("sfk") and mortar, or was entered.
    const int norm = c.family == MdFamily::A ? 9 : 10;
    const int kind = e.Int("nach", 0) - 1, mortar = e.Int("ma", 0), group = e.Int("mg", 0);
    auto source = [&](double value, bool isSigma0) {
      if (!MdDinStrengthFromTable(norm, kind, e.NumOr("sfk", 0), mortar, group, value, isSigma0)) return std::string(" (Eingabe)");
      print.Text("Tabellenwert: " + MdDinStrengthTable(norm, kind, mortar));
      return std::string(" (Tabellenwert)");
    };
    if (c.family == MdFamily::A) {
      // DIN 1053-1 7.9.3: beta·βR/γ with γ = 2.0 for walls.
      double sigma0 = e.NumOr("sigma0", 0);
      double betaR = sigma0 > 0 ? 2.67 * sigma0 : e.NumOr("fk", 0);
      if (!(betaR > 0)) throw MdAbort{NoStrength(c, e, "sigma0", "fk", "mateEC")};
      sigmaR = beta * betaR / 2.0;
      print.Text("Teilflächenpressung nach DIN 1053-1 7.9.3: zul. σ = β·βR/γ, γ = 2.0");
      if (sigma0 > 0) {
        print.Row("σ0" + source(sigma0, true), sigma0, 3, "MN/m²");
        print.Row("βR = 2.67·σ0 (DIN 1053-1 7.9.1)", betaR, 3, "MN/m²");
      } else {
        print.Row("βR" + source(betaR, false), betaR, 3, "MN/m²");
      }
    } else {
      double fk = e.NumOr("fk", 0);
      std::string fkSource;
      if (fk > 0) fkSource = source(fk, false);
      if (!(fk > 0)) {
        // Only σ0 given: fk = 2.67 σ0, the factor between the two tables.
        double sigma0 = e.NumOr("sigma0", 0);
        if (!(sigma0 > 0)) throw MdAbort{NoStrength(c, e, "fk", "sigma0", "mateEC")};
        fk = 2.67 * sigma0;
        print.Text("Keine Druckfestigkeit fk eingegeben: fk = 2.67·σ0 = " + MdNumber(fk, 3) + " MN/m²");
      }
      // η and k0 are the norm's (no page of the entry sets them): η 0.85
      // for the long-term load, k0 1.0 for a wall.
      const double eta = 0.85, k0 = 1.0;
      sigmaR = k0 * beta * eta * fk / 1.5;
      print.Text("Teilflächenpressung nach DIN 1053-100 9.9.3: zul. σ = k0·β·η·fk/1.5");
      print.Text(MdGammaMLine(c));
      print.Row("fk" + fkSource, fk, 3, "MN/m²");
      print.Row("η", eta, 3, "");
      print.Row("k0", k0, 3, "");
    }
  }
  double utilisation = sigmaD / sigmaR;
  print.Row(eurocode ? "σEd = NEdc/Ab" : "vorh. σ = A/A1", sigmaD, 4, "MN/m²");
  print.Row(eurocode                 ? "σRd = β·f"
            : c.family == MdFamily::A ? "zul. σ = β·βR/γ"
                                      : "zul. σ = k0·β·η·fk/1.5",
            sigmaR, 4, "MN/m²");
  out.Set(out.Gruppe(), "a", a);
  out.Set(out.Gruppe(), "flaeche", area);
  out.Set(out.Gruppe(), "sigma_d", sigmaD);
  out.Set(out.Gruppe(), "sigma_r", sigmaR);
  out.Set(out.Gruppe(), "ausnutzung", utilisation);
  print.Verdict("maßgebende Ausnutzung", utilisation);
}
