// The masonry-wall engines' statics: the loads of the storey above, the
// node moments (the frame of DIN EN 1996-1-1 Annex C and the 5 % rule), the
// horizontal loads by their sources and the effective height. The checks
// that stand on them are in mccheck.cpp; docs/engines.md ("Masonry-wall
// engines") gives every formula with its clause.
#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mcstatics.h"

namespace mcwall {

// The sense of a joint moment, one rule for every joint, its fixed-end
// moments and its parts: positive where the slabs on the left govern, M =
// M left − M right. A slab on one side turns the joint, and with it the
// wall's end, the same way at the head and at the foot: two slabs on the
// same side bend the wall in double curvature, slabs on opposite sides in
// single curvature.
//
// The larger magnitude of two moments, with its sense.
double Larger(double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// The moment the joints give at mid-height: the linear course between the
// head's moment and the foot's (DIN 1053-1 7.2.5, DIN 1053-100 9.2.5, DIN
// EN 1996-1-1 6.1.2.2 (2)) at its middle. The wall's end at the foot
// stands on the joint, so a joint moment turns it the other way than the
// same moment turns the head: the middle takes half their difference, near
// nothing where the slabs at head and foot lie on the same side, half the
// sum of their magnitudes where they lie on opposite sides. A joint whose
// moment has no sense (an entered fixed-end moment) adds by magnitude.
double MidJointMoment(double head, double foot, const bool sensed[2]) {
  if (sensed[0] && sensed[1]) return std::fabs(head - foot) / 2;
  return (std::fabs(head) + std::fabs(foot)) / 2;
}

// Whether an entered fixed-end moment acts at the joint (the frame of
// family E, the 5 % rule's companion of a and b; a shear wall takes them in
// its plane instead).
bool EnteredMoment(const Wall& w, const Storey& j) {
  return (j.vollg != 0 || j.vollq != 0) && (w.family == MdFamily::E || !w.shearWall);
}

// The 5% rule at one joint (DIN 1053-1 7.2.3, DIN 1053-100 9.2.3): the
// slab's rotation puts its support force F at 5% of its span l off the
// wall's axis, M = 0.05 F l. Between two slabs the difference acts, with
// the sense of the side that governs; the engines take the larger of the
// clause's two readings of it (the difference of the moments F l, and the
// difference of the forces on the larger span), with and without a
// cantilever (its relief is not counted on). Permanent and variable parts
// alike: the variable part of the slabs that carry their imposed load (the
// arrangements load each slab or not). The joint's moment (kNm) as a whole;
// the caller shares it out.
void NodeMoment(const Storey& joint, double* mg, double* mq) {
  *mg = *mq = 0;
  for (bool withCantilevers : {true, false}) {
    double fgl[2] = {0, 0}, fg[2] = {0, 0}, fql[2] = {0, 0}, fq[2] = {0, 0}, lmax = 0;
    for (int i = 0; i < 2; ++i) {
      const Slab& s = joint.slab[i];
      if (!s.present || (s.end == 0 && !withCantilevers)) continue;
      fgl[i] = s.fg * s.span;
      fg[i] = s.fg;
      fql[i] = s.fq * s.span;
      fq[i] = s.fq;
      lmax = std::max(lmax, s.span);
    }
    *mg = Larger(*mg, 0.05 * Larger(fgl[0] - fgl[1], (fg[0] - fg[1]) * lmax));
    *mq = Larger(*mq, 0.05 * Larger(fql[0] - fql[1], (fq[0] - fq[1]) * lmax));
  }
}

// Annex C frame at one joint (DIN EN 1996-1-1 C (1) to (4)): the moment in
// the verified wall (kNm) from the slabs' fixed-end moments, distributed by
// the members' stiffness and reduced by η = 1 − km/4. The printout gives
// every term: the moduli, each member's stiffness with its factor n, the
// fixed-end moments. The neighbouring wall bears with the verified wall's
// modulus (its own dialog shows none), the slabs with their storey's
// "EDecke".
void FrameMoment(const Wall& w, const Storey& joint, double Ewall, double* mg, double* mq, MdPrint* print,
                 const char* where) {
  *mg = *mq = 0;
  if (!joint.slab[0].present && !joint.slab[1].present && joint.vollg == 0 && joint.vollq == 0) {
    // No slab and no entered fixed-end moment: the frame has nothing to
    // distribute there.
    print->Text(MdFormat("Rahmen %s: keine Decke am %s, kein Knotenmoment (0).", where, where));
    return;
  }
  auto wallK = [](double E, double t, double h) { return 4 * E * t * t * t / 12 / h; };
  const double Edecke = joint.Eslab;
  const double eOther = Ewall;
  double kv = wallK(Ewall, w.t, w.h);
  double ko = joint.wall ? wallK(eOther, joint.t, joint.h) : 0;
  double ks = 0, femG[2] = {0, 0}, femQ[2] = {0, 0};
  print->Text(MdFormat("Rahmen %s (DIN EN 1996-1-1 Anhang C): Steifigkeit n·E·I/l je m Wand, I = d³/12", where));
  print->Row("  E Mauerwerk der Wand", Ewall, 0, "MN/m²");
  print->Row("  Wand: n = 4, 4·E·t³/(12·h)", kv, 3, "MNm/m");
  if (joint.wall) {
    print->Row("  E Mauerwerk der anschließenden Wand", eOther, 0, "MN/m²");
    print->Row("  anschließende Wand: n = 4, 4·E·t³/(12·h)", ko, 3, "MNm/m");
  }
  if (Edecke > 0) print->Row("  E Decke", Edecke, 0, "MN/m²");
  for (int i = 0; i < 2; ++i) {
    const Slab& s = joint.slab[i];
    if (!s.present) continue;
    const char* side = i == 0 ? "links" : "rechts";
    double scale = s.width / w.b;  // per metre of wall
    if (s.end == 0) {
      femG[i] = s.wg * s.span * s.span / 2 * scale;
      femQ[i] = s.wq * s.span * s.span / 2 * scale;
      print->Row(MdFormat("  Decke %s, Kragarm: ständig g·l²/2", side), femG[i], 3, "kNm/m");
      print->Row(MdFormat("  Decke %s, Kragarm: veränderlich q·l²/2", side), femQ[i], 3, "kNm/m");
      continue;
    }
    int n = s.end == 2 ? 4 : 3;
    femG[i] = s.wg * s.span * s.span / (4.0 * (n - 1)) * scale;
    femQ[i] = s.wq * s.span * s.span / (4.0 * (n - 1)) * scale;
    double k = Edecke > 0 ? n * Edecke * s.thick * s.thick * s.thick / 12 / s.span * scale : 0;
    ks += k;
    print->Row(MdFormat("  Decke %s: n = %d, n·E·d³/(12·l)", side, n), k, 3, "MNm/m");
    print->Row(MdFormat("  Decke %s: ständig g·l²/(4·(n − 1))", side), femG[i], 3, "kNm/m");
    print->Row(MdFormat("  Decke %s: veränderlich q·l²/(4·(n − 1))", side), femQ[i], 3, "kNm/m");
  }
  double km = std::min(ks / (kv + ko), 2.0);
  double eta = 1 - km / 4;
  double share = kv / (kv + ko + ks);
  // The fixed-end moments' difference, left minus right, permanent and
  // variable alike (the variable part of the slabs that carry their imposed
  // load; the arrangements load each slab or not).
  double dG = femG[0] - femG[1], dQ = femQ[0] - femQ[1];
  print->Row(MdFormat("Rahmen %s: Steifigkeitsanteil der Wand", where), share, 4, "");
  print->Row(MdFormat("Rahmen %s: km = Σ Decken/Σ Wände ≤ 2", where), km, 4, "");
  print->Row(MdFormat("Rahmen %s: η = 1 − km/4", where), eta, 4, "");
  print->Row(MdFormat("Rahmen %s: ΔMg = Ml − Mr (ständig)", where), dG, 3, "kNm/m");
  print->Row(MdFormat("Rahmen %s: ΔMq = Ml − Mr (veränderlich)", where), dQ, 3, "kNm/m");
  if (joint.vollg != 0 || joint.vollq != 0) {
    // A fixed-end moment entered in "Zusätzliche Lasten" is a further
    // member's load at the joint beside the slabs (DIN EN 1996-1-1 C (1)
    // takes the moments of every member there): it adds to the slabs'
    // difference, never stands in its place. The pop-up states no sense, so
    // the two add by magnitude (the sections and the middle take the
    // joint's moment by magnitude too).
    print->Text(MdFormat("Rahmen %s: Volleinspannmomente aus \"Zusätzliche Lasten\" (ohne Drehsinn) neben denen "
                         "der Decken, mit dem Betrag addiert:",
                         where));
    print->Row(MdFormat("Rahmen %s: Mg,ein (Eingabe, ständig)", where), joint.vollg, 3, "kNm/m");
    print->Row(MdFormat("Rahmen %s: Mq,ein (Eingabe, veränderlich)", where), joint.vollq, 3, "kNm/m");
    dG = std::fabs(dG) + std::fabs(joint.vollg);
    dQ = std::fabs(dQ) + std::fabs(joint.vollq);
    print->Row(MdFormat("Rahmen %s: ΔMg = |Ml − Mr| + |Mg,ein|", where), dG, 3, "kNm/m");
    print->Row(MdFormat("Rahmen %s: ΔMq = |Ml − Mr| + |Mq,ein|", where), dQ, 3, "kNm/m");
  }
  // The node moment the wall takes, from the terms above, with its sense:
  // the fixed-end moments' difference times the wall's share and the
  // reduction η, per metre times the wall's width.
  *mg = share * eta * dG * w.b;
  *mq = share * eta * dQ * w.b;
  print->Row(MdFormat("Rahmen %s: Mg = Anteil·η·ΔMg·b", where), *mg, 3, "kNm");
  print->Row(MdFormat("Rahmen %s: Mq = Anteil·η·ΔMq·b", where), *mq, 3, "kNm");
}

// The node moment of the 5% rule at one joint (head: the slabs of the
// storey above; foot: those of the storey below), as the wall takes it:
// under the roof slab (top storey) the whole joint moment goes into the
// wall below it; at an intermediate floor half into the wall above and half
// into the wall below. Fixed-end moments the load pop-up shows (a shear
// wall takes them in its plane instead): the wall takes its share by
// stiffness, t³/h against the wall across the joint, unreduced (the slabs'
// stiffness is no input of these norms; leaving it out gives the wall
// more). No clause for combining a frame moment with the 5 % rule could be
// confirmed: the node moment is the larger of the two, the side of the
// smaller capacity.
void RuleMoment(const Wall& w, const Storey& j, bool head, double* mg, double* mq, MdPrint* print) {
  const double part = head && w.storeyKind == 0 ? 1.0 : 0.5;
  NodeMoment(j, mg, mq);
  *mg *= part;
  *mq *= part;
  if (head)
    print->Text(MdFormat("Knotenmomente nach der 5%%-Regel, M = 0.05·F·l: am Wandkopf %s, am Wandfuß die Hälfte.",
                         w.storeyKind == 0 ? "ganz (Dachdecke)" : "die Hälfte"));
  if (w.shearWall || (j.vollg == 0 && j.vollq == 0)) return;
  const double kv = w.t * w.t * w.t / w.h;
  const double ko = j.wall && j.h > 0 && j.t > 0 ? j.t * j.t * j.t / j.h : 0;
  const double share = kv / (kv + ko);
  const double fg = share * j.vollg * w.b, fq = share * j.vollq * w.b;
  const char* where = head ? "Wandkopf" : "Wandfuß";
  print->Row(MdFormat("%s: Volleinspannmoment ständig wie eingegeben", where), j.vollg, 3, "kNm/m");
  if (w.family != MdFamily::A)
    print->Row(MdFormat("%s: Volleinspannmoment veränderlich wie eingegeben", where), j.vollq, 3, "kNm/m");
  print->Row(MdFormat("%s: Anteil der Wand t³/h : Σ t³/h", where), share, 4, "");
  print->Text(MdFormat("%s: Knotenmoment = max(5%%-Regel; Anteil·Volleinspannmoment·b), der größere Betrag; das "
                       "Volleinspannmoment ohne Drehsinn: in Wandmitte mit dem Betrag",
                       where));
  *mg = Larger(*mg, fg);
  *mq = Larger(*mq, fq);
}

// Whether wind over the whole height is the wall's only horizontal load:
// its support force is then w·h/2 and its moment w·h²/8 (the wall spanning
// its height), which the printout names so.
bool WindAlone(const Wall& w) { return w.wind && !(w.windFrom > 0) && !w.earth && !w.general; }

// The horizontal loads with the factors of a pick.
MdBeamLoads HorizontalDesign(const Wall& w, const Loads& L, const std::vector<double>& factor) {
  MdBeamLoads design(w.h);
  for (size_t i = 0; i < L.horiz.size(); ++i)
    if (factor[i] != 0) design.Add(L.horiz[i].loads, factor[i]);
  return design;
}

// The largest moment of the loads along the height by its magnitude, of
// either sign (a load that points away from the fill bends the wall the
// other way, no less).
double LargestMoment(const MdBeamLoads& loads) {
  MdBeamLoads reversed(loads.Span());
  reversed.Add(loads, -1);
  double x = 0, positive = 0, negative = 0;
  loads.MaxMoment(&x, &positive);
  reversed.MaxMoment(&x, &negative);
  return std::max(std::fabs(positive), std::fabs(negative));
}


// The horizontal sources by the factors of a pick, for the printout:
// "Erddruck mit γG = 1.35", each variable one into the list of the loaded
// or unloaded loads.
std::string HorizontalText(const Wall& w, const Loads& L, const HorizontalPick& pick, std::string* on,
                           std::string* off) {
  std::string permanent;
  for (size_t i = 0; i < L.horiz.size(); ++i) {
    if (L.horiz[i].permanent) {
      permanent += std::string("; ") + L.horiz[i].name;
      if (w.family != MdFamily::A) permanent += " mit γG = " + MdNumber(pick.factor[i], 2);
      continue;
    }
    std::string& list = pick.factor[i] != 0 ? *on : *off;
    list += (list.empty() ? "" : ", ") + std::string(L.horiz[i].name);
  }
  return permanent;
}

// The horizontal sources of a pick on a line of their own.
std::string HorizontalLine(const Wall& w, const Loads& L, const HorizontalPick& pick) {
  std::string on, off;
  std::string text = HorizontalText(w, L, pick, &on, &off);
  if (!on.empty()) text += "; veränderlich belastet: " + on;
  if (!off.empty()) text += "; unbelastet: " + off;
  return text.size() > 2 ? text.substr(2) : text;
}

Loads ComputeLoads(const Wall& w, const Material& m, MdPrint* print) {
  Loads L;
  const Storey& o = w.above;
  for (const Slab& s : o.slab) {
    L.ngHead += s.fg;
    L.nqHead += s.fq;
  }
  L.ngHead += o.auflg * w.b;
  L.nqHead += o.auflq * w.b;
  if (o.wall) {
    double g = WallWeight(w, o);
    L.ngHead += g;
    print->Row("Eigengewicht der Wand darüber (γw·t + Putz)·h·b", g, 2, "kN");
  }
  L.gWall = (w.gw * w.t + w.gp) * w.h * w.b;
  L.sensed[0] = !EnteredMoment(w, w.above);
  L.sensed[1] = !EnteredMoment(w, w.below);
  if (!w.simplified) {
    if (w.family == MdFamily::E) {
      FrameMoment(w, w.above, m.E, &L.moG, &L.moQ, print, "Wandkopf");
      FrameMoment(w, w.below, m.E, &L.muG, &L.muQ, print, "Wandfuß");
    } else {
      // The rule holds for imposed loads up to 5 kN/m² on the slabs.
      for (const Storey* joint : {&w.above, &w.below})
        for (const Slab& s : joint->slab)
          if (s.present && ImposedLoad(s) > 5.0 + 1e-9)
            throw MdAbort{MdFormat("5%%-Regel nicht anwendbar: Nutzlast einer Decke q = %.2f kN/m² > 5.00 kN/m²",
                                   ImposedLoad(s))};
      RuleMoment(w, w.above, true, &L.moG, &L.moQ, print);
      RuleMoment(w, w.below, false, &L.muG, &L.muQ, print);
    }
  }
  auto source = [&](const char* name, bool permanent) -> MdBeamLoads& {
    L.horiz.push_back({name, permanent, MdBeamLoads(w.h)});
    return L.horiz.back().loads;
  };
  if (w.earth) {
    double top = std::min(w.he, w.h);
    source("Erddruck", true)
        .Linear(0, top, w.kah * (w.rhoE * w.he + w.pg) * w.b, w.kah * (w.rhoE * (w.he - top) + w.pg) * w.b);
  }
  if (w.general && w.hg != 0) source("Horizontallast ständig", true).Point(w.hz, w.hg);
  if (w.wind && w.windFrom < w.h) source("Wind", false).Uniform(std::max(w.windFrom, 0.0), w.h, w.windLoad);
  if (w.earth && w.pq != 0) source("Erddruck aus veränderlicher Auflast", false).Uniform(0, std::min(w.he, w.h), w.kah * w.pq * w.b);
  if (w.general && w.hq != 0) source("Horizontallast veränderlich", false).Point(w.hz, w.hq);
  L.horizG = MdBeamLoads(w.h);
  L.horizQ = MdBeamLoads(w.h);
  for (const HorizontalSource& h : L.horiz) (h.permanent ? L.horizG : L.horizQ).Add(h.loads, 1.0);
  L.mid = WorstHorizontal(w, L, LargestMoment);
  L.mhMid = L.mid.value;
  L.mhGmid = L.horizG.Moment(w.h / 2);
  L.mhQmid = L.horizQ.Moment(w.h / 2);
  return L;
}

// Slenderness: the effective height by the sides that hold the wall (DIN
// 1053-1 6.7.2, DIN 1053-100 8.7.2; DIN EN 1996-1-1 5.5.1.2 (5.6) to (5.8)),
// within hk/t ≤ 25 (DIN 1053-1 6.9.1, DIN 1053-100 8.9.1) or hef/t ≤ 27
// (DIN EN 1996-1-1 5.5.1.4).
double EffectiveHeight(const Wall& w, double eTop, MdPrint* print) {
  double rho2 = Rho2(w, eTop, print);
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
  if (w.sides >= 3) print->Row("Abminderung der Knicklänge, zweiseitig ρ2", rho2, 4, "");
  // A wall held at head and foot only reduces by ρ2, the name the notes
  // on it use ("ρ2 = 1").
  print->Row(w.sides >= 3 ? "Abminderung der Knicklänge ρ" : "Abminderung der Knicklänge ρ2", rho, 4, "");
  print->Row("Knicklänge hk", hk, 3, "m");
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

}  // namespace mcwall
