// Imported values: the input is a position document in the current folder
// ("pos.qrx"). Its root's imported values are read, taken again from their
// source positions (the input itself when a path starts with "pos"),
// written to a new document and read back unchanged.
#include <ImportData.h>
#include <qrdom.h>
#include <windows.h>

#include "qorfuzz.h"

#include <cmath>

namespace fuzz_importdata {

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace fuzz_importdata

QOR_FUZZ_TARGET(importdata) {
  QorFuzzScratch scratch;   // the current folder
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  CImportData imports;
  imports.ReadData(QRDOM_GetRootElement(doc));
  QRDOM_CloseDoc(doc);
  for (INT_PTR i = 0; i < imports.m_values.GetSize(); ++i) (void)imports.m_values[i].Update();

  int out = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(out);
  imports.WriteData(root);
  QRDOM_SetInt(root, "numOfValues", static_cast<int>(imports.m_values.GetSize()));
  CImportData back;
  back.ReadData(root);
  QRDOM_CloseDoc(out);
  if (back.m_values.GetSize() != imports.m_values.GetSize()) QOR_FUZZ_FAIL();
  for (INT_PTR i = 0; i < back.m_values.GetSize(); ++i) {
    const CImportData::ImpVal& a = imports.m_values[i];
    const CImportData::ImpVal& b = back.m_values[i];
    if (a.varPath != b.varPath || a.desc != b.desc || a.varName != b.varName || a.unit != b.unit ||
        !Same(a.value, b.value))
      QOR_FUZZ_FAIL();
  }
  return 0;
}
