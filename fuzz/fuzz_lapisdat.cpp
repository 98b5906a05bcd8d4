// Lapisdat data files: the input is "lapisdat.dat" of the program folder.
// Whatever it holds, every group, class and mortar the library reports reads
// without overrunning the callers' buffers (names NUL-terminated within 256
// bytes, the text within 80), values are finite, and data that was read
// writes back to text that reads the same.
#include <lapisdat.h>

#include "qorfuzz.h"

#include <cmath>
#include <cstring>
#include <string>

namespace fuzz_lapisdat {

void CheckName(const char* name, size_t size) {
  if (std::memchr(name, '\0', size) == nullptr) QOR_FUZZ_FAIL();
}

}  // namespace fuzz_lapisdat

QOR_FUZZ_TARGET(lapisdat) {
  QorFuzzScratch scratch;
  QRTONEMate_ResetForTests();
  scratch.Write("lapisdat.dat", data, size);
  for (int flag = 0; flag < 2; ++flag) {
    if (!QRTONEMate_Start("EC", flag)) {
      if (QRTONEMate_GetGrpsNo() != 0) QOR_FUZZ_FAIL();
      continue;
    }
    int groups = QRTONEMate_GetGrpsNo();
    for (int g = -1; g <= groups; ++g) {
      char name[kLapisNameSize];
      char mortars[kLapisMaxMortars][kLapisNameSize];
      char classes[kLapisMaxClasses][kLapisNameSize];
      int nm = -1, nc = -1;
      BOOL ok = QRTONEMate_GetGrp(g, name, &nm, mortars, &nc, classes);
      if (ok != (g >= 0 && g < groups)) QOR_FUZZ_FAIL();
      if (nm < 0 || nm > kLapisMaxMortars || nc < 0 || nc > kLapisMaxClasses) QOR_FUZZ_FAIL();
      CheckName(name, sizeof name);
      for (int m = 0; m < nm; ++m) CheckName(mortars[m], kLapisNameSize);
      for (int c = 0; c < nc; ++c) CheckName(classes[c], kLapisNameSize);
      for (int c = -1; c <= nc; ++c) {
        for (int m = -1; m <= nm; ++m) {
          char text[kLapisTextSize];
          double values[kLapisValueCount];
          QRTONEMate_GetMaterialValues(g, c, m, text, values);
          CheckName(text, sizeof text);
          for (double v : values) {
            if (!std::isfinite(v)) QOR_FUZZ_FAIL();
          }
        }
      }
    }
  }
  std::string written = QRTONEMate_WriteText();
  if (!written.empty()) {
    if (!QRTONEMate_LoadText(written.data(), written.size())) QOR_FUZZ_FAIL();
    if (QRTONEMate_WriteText() != written) QOR_FUZZ_FAIL();
  }
  QRTONEMate_ResetForTests();
  return 0;
}
