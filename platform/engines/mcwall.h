// Inside the masonry-wall engines: the wall as read from the position
// document, its loads and the steps shared by the reader (mcwall.cpp), the
// method limits (mclimits.cpp) and the checks (mccheck.cpp).
// docs/engines.md ("Masonry-wall engines") gives every formula with its
// clause.
#pragma once

#include <string>
#include <vector>

#include "mcengine.h"

namespace mcwall {

constexpr double kKiloPerMega = 1000.0;  // MN/m² · m² → kN

// An index or switch that chooses a formula: only a known value (a missing
// one is none).
int Choice(const MdEntry& e, const char* key, int lo, int hi, const std::string& input);

struct Slab {
  bool present = false;
  double span = 0, thick = 0, width = 0;  // m
  int end = 0;                            // far end: 0 free, 1 hinged, 2 fixed
  double wg = 0, wq = 0;                  // area loads, kN/m² (derived for line loads)
  double fg = 0, fq = 0;                  // support forces on the wall, kN
  bool lineLoad = false;                  // entered as line loads (kN/m), not area loads
};

struct Storey {
  bool wall = false;
  double h = 0, t = 0, b = 0;
  double gw = 0, gp = 0;
  double Eslab = 0;  // modulus of its slabs (E), MN/m²: "EDecke" of its Eurocode record
  Slab slab[2];  // left (the outer side of an outer wall), right
  double auflg = 0, auflq = 0;   // kN/m
  double vollg = 0, vollq = 0;   // kNm/m
};

struct Material {
  int elem = 0;       // the record read (EC) or the "mate" element (DIN)
  double fk = 0;      // characteristic strength (B, E), MN/m²
  double sigma0 = 0;  // basic permissible stress (A), MN/m²
  double E = 0;       // modulus of elasticity (E), MN/m²
  double fvk0 = 0, fbtcal = 0, phi = 0;
  // The unit strength class the Eurocode record names (E), or the one the
  // DIN design took (A, B; natural stone: the stone strength; 0: the
  // "mate" element's own).
  double unitClass = 0;
  std::string name;
  // DIN: the table whose value for the unit, class and mortar σ0 or fk is
  // (completed by the plug-in under the design kind "Bemessung", or picked
  // in the material dialog); empty where another value was entered.
  std::string table;
  // DIN: the design kind ("Bemessung" or "Nachrechnen") as the printout
  // names it.
  std::string designKind;
  // DIN, design kind "Bemessung": which unit strength class the engine took
  // and why (empty where it took the entered one).
  std::string classChoice;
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
  int leaves = 0;  // "mauerwerk" of an outer wall: 1 single-leaf, 2 two-leaf (0 not given)
  double abst = 0, gammaIn = 0, betaIn = 0, festigkeit = 0;
  bool flat = false, pier = false, centred = false, shearWall = false;
  // DIN natural stone (DinNaturalStone): its units' strength is the stone
  // strength "fbk", it has no unit strength class and no unit type.
  bool naturalStone = false;
  double gw = 0, gp = 0;
  Storey above, below;
  // Horizontal loads.
  bool wind = false, earth = false, general = false;
  double windLoad = 0, windFrom = 0;  // kN/m over the height, from z
  double windQ = 0, windCpe = 0, windCs = 0, windF = 0, windB = 0;
  double he = 0, rhoE = 0, kah = 0, pg = 0, pq = 0;
  double hg = 0, hq = 0, hz = 0;  // general load (kN) at z
  // In-plane loads (kN at z m above the foot): the Eurocodes' point loads,
  // or (DIN 1053-100) the wind on the end face as sWd at sWdz; with the
  // in-plane moments sMg, sMq (kNm) of DIN 1053-100.
  double sG = 0, sGz = 0, sQ = 0, sQz = 0, sWd = 0, sWdz = 0, sWs = 0, sWsz = 0;
  double sMg = 0, sMq = 0;
  bool windInPlane = false;  // the wind acts on the end face of a shear wall (DIN 1053-100)
  int rating = -1, criteria = -1;  // fire resistance as the dialog's list indexes (engine e)
};

// A utilisation: the quotient; 1000 (shown as "unendlich") only when the
// resistance is gone (not above 0) or the quotient cannot be formed.
double Ratio(double acting, double resist);

// The wall of the storey above (or below) over the verified wall's width,
// with its own unit weights or, without them, the verified wall's.
double WallWeight(const Wall& w, const Storey& s);

// ---------------------------------------------------------------- limits (mclimits.cpp)

// Whether the verified wall is an inner wall: slabs on both sides at its
// head. Any other wall (a slab on one side, none) counts as an outer wall.
bool InnerWall(const Wall& w);
// The imposed area load of a slab (kN/m²), the entered one or the one its
// line load stands for.
double ImposedLoad(const Slab& s);
// Aborts ("vereinfachtes Verfahren nicht anwendbar: ...") when the wall lies
// outside a condition of the simplified method that the input holds, and
// prints the conditions it does not hold (the building height).
void CheckSimplifiedLimits(const Wall& w, const Material& m, MdPrint& print);
// The condition of the approximate basement-wall check that fails ("" when
// every one the input holds is met).
std::string BasementOutside(const Wall& w);
// ρ2 of a wall held at head and foot; eTop is the eccentricity at the head
// (the exact method of family E; 0 otherwise).
double Rho2(const Wall& w, double eTop, MdPrint* print);

// ---------------------------------------------------------------- checks (mccheck.cpp)

// Computes the wall with one material, writes its blocks under result and
// its printout; returns the largest utilisation.
double Compute(const Wall& w, const Material& m, int result, MdPrint& print);

}  // namespace mcwall
