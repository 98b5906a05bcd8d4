// The limits within which the masonry-wall engines' methods apply: the
// conditions of the simplified method (DIN 1053-1 6.1 with Table 1, DIN
// 1053-100 8.1 with Table 2, DIN EN 1996-3/NA 4.2.1.1 with Table NA.2), of the
// approximate basement-wall check (DIN 1053-1 8.1.2.3, DIN EN 1996-3/NA
// 4.5) and the slenderness factor ρ2 of a wall held at head and foot.
// docs/engines.md ("Limits of the methods") gives the conditions.
#include <InputRanges.h>

#include <cmath>
#include <string>

#include "mcwall.h"

namespace mcwall {

namespace {

// Sizes are compared a rounding error generously, so that a value entered
// as the limit itself is inside.
constexpr double kEps = 1e-9;

const char* SideName(int i) { return i == 0 ? "links" : "rechts"; }

[[noreturn]] void Outside(const std::string& what) {
  throw MdAbort{"vereinfachtes Verfahren nicht anwendbar: " + what};
}

}  // namespace

bool InnerWall(const Wall& w) { return w.above.slab[0].present && w.above.slab[1].present; }

double ImposedLoad(const Slab& s) { return s.wq; }

void CheckSimplifiedLimits(const Wall& w, const Material& m, MdPrint& print) {
  const bool inner = InnerWall(w);
  const bool twoLeaf = !inner && w.leaves == 2;
  const char* kind = inner ? "Innenwand (Decken beidseitig)"
                     : twoLeaf ? "Tragschale einer zweischaligen Außenwand"
                               : "einschalige Außenwand (Decke einseitig)";
  print.Heading("Voraussetzungen des vereinfachten Verfahrens");
  print.Text(std::string("Wandart: ") + kind);

  // Thickness: every load-bearing wall at least 11.5 cm; a single-leaf
  // outer wall at least 17.5 cm (the thinner ones only for garages and the
  // like, which the input does not say); the German annex to EN 1996-3
  // allows 15 cm with fk ≥ 1.8 MN/m².
  if (w.t < 0.115 - kEps) Outside(MdFormat("Wanddicke t = %.3f m < 0.115 m", w.t));
  const double thinOuter = w.family == MdFamily::E && m.fk >= 1.8 ? 0.15 : 0.175;
  if (!inner && !twoLeaf && w.t < thinOuter - kEps)
    Outside(MdFormat("einschalige Außenwand mit t = %.3f m < %.3f m", w.t, thinOuter));

  // Clear storey height: 2.75 m for walls thinner than 24 cm, 12 t for
  // outer walls of 24 cm and more, none for thicker inner walls.
  double hmax = INFINITY;
  std::string rule;
  if (w.t < 0.24 - kEps) {
    hmax = 2.75;
    rule = "t < 0.240 m";
  } else if (!inner) {
    hmax = 12 * w.t;
    rule = "Außenwand, t ≥ 0.240 m: 12·t";
  }
  if (w.h > hmax + kEps) Outside(MdFormat("lichte Geschosshöhe h = %.3f m > %.3f m (%s)", w.h, hmax, rule.c_str()));
  // Each condition with the position's value, its relation and the limit.
  print.Text(MdFormat("Wanddicke t = %.3f m ≥ %.3f m%s", w.t, !inner && !twoLeaf ? thinOuter : 0.115,
                      !inner && !twoLeaf ? " (einschalige Außenwand)" : ""));
  print.Text(std::isfinite(hmax) ? MdFormat("lichte Geschosshöhe h = %.3f m ≤ %.3f m (%s)", w.h, hmax, rule.c_str())
                                 : MdFormat("lichte Geschosshöhe h = %.3f m: keine Grenze (Innenwand, t ≥ 0.240 m)", w.h));

  // Imposed load on the slabs: 5 kN/m², 3 kN/m² over an outer leaf
  // thinner than 17.5 cm.
  const double qmax = !inner && w.t < 0.175 - kEps ? 3.0 : 5.0;
  for (int i = 0; i < 2; ++i) {
    const Slab& s = w.above.slab[i];
    if (!s.present) continue;
    if (ImposedLoad(s) > qmax + kEps)
      Outside(MdFormat("Nutzlast der Decke %s q = %.2f kN/m² > %.1f kN/m²", SideName(i), ImposedLoad(s), qmax));
    // Slab spans at most 6 m, on either side, unless the bearing centres
    // the slab's load (centring strips).
    if (!w.centred && s.span > 6.0 + kEps)
      Outside(MdFormat("Deckenstützweite %s l = %.2f m > 6.00 m", SideName(i), s.span));
    print.Text(MdFormat("Nutzlast der Decke %s q = %.2f kN/m² ≤ %.2f kN/m²", SideName(i), ImposedLoad(s), qmax));
    print.Text(w.centred ? MdFormat("Deckenstützweite %s l = %.3f m: mittige Auflagerkrafteinleitung, keine Grenze",
                                    SideName(i), s.span)
                         : MdFormat("Deckenstützweite %s l = %.3f m ≤ 6.000 m", SideName(i), s.span));
  }
  print.Text("Gebäudehöhe ≤ 20 m über Gelände vorausgesetzt (nicht eingegeben).");
  if (!inner && w.t < 0.175 - kEps)
    print.Text("Höchstens zwei Vollgeschosse und ein ausgebautes Dachgeschoss, aussteifende Querwände im "
               "Abstand ≤ 4.50 m vorausgesetzt (nicht eingegeben).");
}

std::string BasementOutside(const Wall& w) {
  // The domain the input check judges too (QorBasementMethodOutside).
  QorBasementBreach b;
  const int norm = w.family == MdFamily::A ? 9 : w.family == MdFamily::B ? 10 : 36;
  const char* outside = QorBasementMethodOutside(norm, w.h, w.t, w.he, w.pg + w.pq, &b);
  const std::string key = outside ? outside : "";
  if (key == "hoehe") return MdFormat("lichte Höhe der Kellerwand h = %.3f m > 2.60 m", w.h);
  if (key == "dicke") return MdFormat("Wanddicke t = %.3f m < 0.240 m", w.t);
  if (key == "erd_hoehe")
    return MdFormat("Anschütthöhe he = %.3f m > %s = %.3f m", w.he, w.family == MdFamily::E ? "1.15 h" : "h", b.bound);
  if (key == "erd_auflast") return MdFormat("Geländeauflast p = %.2f kN/m² > 5.00 kN/m²", w.pg + w.pq);
  return "";
}

double Rho2(const Wall& w, double eTop, MdPrint* print) {
  // The entered reduction "beta" belongs to the DIN pages (the Eurocode
  // pages show none).
  if (w.betaIn > 0 && w.family != MdFamily::E) return w.betaIn;
  // Flat-bearing solid slabs hold the wall partly fixed when they bear on
  // the whole thickness (t < 24 cm) or at least 17.5 cm deep.
  const bool bears = w.t < 0.24 - kEps ? w.a >= w.t - kEps : w.a >= 0.175 - kEps;
  double rho2 = !w.flat || !bears ? 1.0 : MdRho2ByThickness(w.t);
  if (w.flat && !bears && print) print->Text("Deckenauflagertiefe zu klein für eine Abminderung der Knicklänge: ρ2 = 1.");
  if (w.family == MdFamily::E && !w.simplified && eTop > 0.25 * w.t && rho2 < 1.0) {
    rho2 = 1.0;
    if (print) print->Text("Ausmitte am Wandkopf > 0.25 t: ρ2 = 1.");
  }
  return rho2;
}

}  // namespace mcwall
