// Fixture of the masonry-wall engines: the wall of the worked examples in
// docs/engines.md, set on a masonry-wall data object. The engine tests and
// the fuzz seed writer share it.
#pragma once

#include <WandData.h>

#include "mcengine.h"

// The wall of the worked examples under the norm code and module ("M1" or
// "M2"); the data object's identification, factors and records are set.
void McStandardWall(CWandData& d, int norm, const char* module);
// The norm code of each family's worked examples: 9, 10 and 36.
int McNormOf(MdFamily family);
