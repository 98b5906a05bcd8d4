// Engine "mccalc_b": masonry walls under DIN 1053-100 (norm code 10),
// partial safety factors.
#include "mcengine.h"

extern "C" __attribute__((visibility("default"))) void WANDN_Calc(int doc, int flag) {
  McCalcRun(doc, flag, MdFamily::B);
}
