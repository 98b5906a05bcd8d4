// Material databases: the input is "standard.material.dat" of the program
// folder. The material handler lists every level and builds every object it
// lists (formulas evaluated); lists stay within the priority limit, and
// nothing fails, whatever the tree holds.
#include <MateHandler.h>
#include <qrmate.h>

#include "qorfuzz.h"

QOR_FUZZ_TARGET(materials) {
  QorFuzzScratch scratch;
  QRMATE_ResetForTests();
  scratch.Write("standard.material.dat", data, size);
  {
    CMateHandler handler;
    CStringArray kats;
    auto checkSize = [](int count) {
      // Slots up to the largest priority, plus one appended name per element.
      if (count < 0 || count > kMaxMatePriority + 1 + 100000) QOR_FUZZ_FAIL();
    };
    checkSize(handler.GetKategorien(kats));
    for (INT_PTR k = 0; k < kats.GetSize() && k < 50; ++k) {
      CStringArray ukats;
      checkSize(handler.GetUnterkategorien(kats[k], ukats));
      for (INT_PTR u = 0; u < ukats.GetSize() && u < 50; ++u) {
        CStringArray norms;
        checkSize(handler.GetNormen(kats[k], ukats[u], norms));
        for (INT_PTR n = 0; n < norms.GetSize() && n < 50; ++n) {
          CStringArray objects;
          checkSize(handler.GetObjekte(kats[k], ukats[u], norms[n], objects));
          handler.GetDefaultObjekt(kats[k], ukats[u], norms[n]);
          for (INT_PTR o = 0; o < objects.GetSize() && o < 50; ++o) {
            CMateObj obj = handler.GetObjekt(kats[k], ukats[u], norms[n], objects[o]);
            CStringArray names, values;
            obj.GetProperties(names, values);
            handler.HasZeroValue(kats[k], ukats[u], norms[n], objects[o]);
          }
        }
      }
    }
  }
  QRMATE_ResetForTests();
  return 0;
}
