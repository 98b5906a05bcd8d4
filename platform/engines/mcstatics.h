// The statics of the masonry-wall engines that their checks stand on: the
// loads of the storey above, the node moments of the frame and of the 5 %
// rule, the horizontal loads by their sources, the effective height.
// Internal to the engines' source library (mcstatics.cpp, mccheck.cpp).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "mcwall.h"

namespace mcwall {

// One horizontal load by its source. A permanent one (the earth pressure
// with its permanent surcharge, the general load's permanent part) is a
// source of its own beside the structure (DIN EN 1990 Table A1.2(B) note 3,
// DIN 1055-100 alike: the soil is not the structure): it takes γG,sup or
// γG,inf = 1.0, whichever is worse for the section, whatever factor the
// structure's permanent loads take. A variable one (wind, the fill's
// variable surcharge, the general load's variable part) is present with γQ
// or absent.
struct HorizontalSource {
  const char* name;
  bool permanent;
  MdBeamLoads loads;
};

// The factor each horizontal source takes (in the order of Loads::horiz)
// and the value they give.
struct HorizontalPick {
  std::vector<double> factor;
  double value = 0;
};

struct Loads {
  double ngHead = 0, nqHead = 0, gWall = 0;  // kN, characteristic
  // kNm, characteristic, with every slab of the joint loaded; each with its
  // sense, M left − M right (the sign rule below).
  double moG = 0, moQ = 0, muG = 0, muQ = 0;
  // Whether the slabs give the joint's moment its sense (head, foot): an
  // entered fixed-end moment acts with none the input states.
  bool sensed[2] = {true, true};
  MdBeamLoads horizG{1}, horizQ{1};           // characteristic, all permanent and all variable ones
  std::vector<HorizontalSource> horiz;
  // The design moment of the horizontal loads at mid-height (the largest
  // magnitude along the height), each source with the factor that makes it
  // largest.
  HorizontalPick mid;
  double mhMid = 0;
  double mhGmid = 0, mhQmid = 0;
};

double Larger(double a, double b);
double MidJointMoment(double head, double foot, const bool sensed[2]);
bool EnteredMoment(const Wall& w, const Storey& j);
void NodeMoment(const Storey& joint, double* mg, double* mq);
void FrameMoment(const Wall& w, const Storey& joint, double Ewall, double* mg, double* mq, MdPrint* print,
                 const char* where);
void RuleMoment(const Wall& w, const Storey& j, bool head, double* mg, double* mq, MdPrint* print);
bool WindAlone(const Wall& w);
MdBeamLoads HorizontalDesign(const Wall& w, const Loads& L, const std::vector<double>& factor);
double LargestMoment(const MdBeamLoads& loads);
std::string HorizontalText(const Wall& w, const Loads& L, const HorizontalPick& pick, std::string* on,
                           std::string* off);
std::string HorizontalLine(const Wall& w, const Loads& L, const HorizontalPick& pick);
Loads ComputeLoads(const Wall& w, const Material& m, MdPrint* print);
double EffectiveHeight(const Wall& w, double eTop, MdPrint* print);
double HeadSpan(const Wall& w, bool* endSupport);

// The factors of the horizontal sources that make measure largest: each
// permanent source at γG,sup or 1.0, each variable one with γQ or absent.
// The first of equals is kept, every source at γG,sup and present first.
template <class Measure>
HorizontalPick WorstHorizontal(const Wall& w, const Loads& L, Measure measure) {
  const size_t n = L.horiz.size();
  HorizontalPick best;
  best.value = -1;
  std::vector<double> factor(n);
  for (unsigned choice = 0; choice < (1u << n); ++choice) {
    bool repeat = false;
    for (size_t i = 0; i < n; ++i) {
      const bool other = choice >> i & 1u;
      factor[i] = L.horiz[i].permanent ? (other ? 1.0 : w.gG) : (other ? 0.0 : w.gQ);
      // Where γG,sup is 1.0 the permanent source has one factor only.
      repeat = repeat || (other && L.horiz[i].permanent && w.gG == 1.0);
    }
    if (repeat) continue;
    const double v = measure(HorizontalDesign(w, L, factor));
    if (v > best.value) {
      best.value = v;
      best.factor = factor;
    }
  }
  best.value = std::max(best.value, 0.0);
  if (best.factor.size() != n) best.factor.assign(n, 0.0);
  return best;
}

}  // namespace mcwall
