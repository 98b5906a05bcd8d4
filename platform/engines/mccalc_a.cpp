// Engine "mccalc_a": masonry walls under the old DIN 1053-1 (norm code 9),
// global safety with permissible stresses.
#include "mcengine.h"

extern "C" __attribute__((visibility("default"))) void WAND_Calc(int doc, int flag) {
  McCalcRun(doc, flag, MdFamily::A);
}
