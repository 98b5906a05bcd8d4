// Engine "mccalc_e": masonry walls under DIN EN 1996-3/NA and
// DIN EN 1996-1-1 (norm codes 35, 36 and every other code as 36).
#include "mcengine.h"

extern "C" __attribute__((visibility("default"))) void WAND_Calc(int doc, int flag) {
  McCalcRun(doc, flag, MdFamily::E);
}
