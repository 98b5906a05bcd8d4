// A small masonry-unit library for the masonry-wall tests: two groups of
// their own (three classes, two mortars); the library adds the user group
// as the last one.
#pragma once

#include <lapisdat.h>

// Replaces whatever the library held by the test units; false when the
// library refused them.
inline bool LoadWandTestUnits() {
  static const char kText[] =
      "family\tEC\tTest\n"
      "mortars\tNM II\tNM III\n"
      "fvk0\t0.1\t0.2\n"
      "classes\t4\t12\t20\n"
      "group\tHLz\t1100\t1.0\t6e-6\t1\t0\n"
      "fk\t4\t2\t3\n"
      "fk\t12\t5\t6\n"
      "fk\t20\t7\t8\n"
      "group\tKS\t950\t1.5\t8e-6\t1\t1\n"
      "fk\t12\t9\t10\n";
  QRTONEMate_ResetForTests();
  return QRTONEMate_LoadText(kText, sizeof kText - 1);
}

// The test units for the lifetime of the object; the library is emptied
// again afterwards.
struct WandEcUnitLibrary {
  WandEcUnitLibrary() : loaded(LoadWandTestUnits()) {}
  ~WandEcUnitLibrary() { QRTONEMate_ResetForTests(); }
  WandEcUnitLibrary(const WandEcUnitLibrary&) = delete;
  WandEcUnitLibrary& operator=(const WandEcUnitLibrary&) = delete;
  bool loaded = false;
};
