// Variable definitions: the input is a position document in the current
// folder ("pos.qrx", so imported values whose path starts with "pos" take
// their values from the input itself). Its "vardef" under "input" is read
// (either layout), evaluated, written and read again to the same slots,
// kinds, texts and bytes; the exports are written twice to the same
// elements; the result text is written in both layouts as RTF whose braces
// balance, and no temporary picture file is left behind.
#include <ReportWriter.h>
#include <VarDef.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <windows.h>

#include "qorfuzz.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz_vardef {

int CountDescendants(int elem) {
  int n = 0;
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) n += 1 + CountDescendants(c);
  return n;
}

// The texts and bytes that make an entry; values of formulas are left out
// (a formula may draw random numbers).
std::string Describe(CVarDef::CVarDefEntry* entry) {
  if (!entry) return "-";
  std::string d = std::to_string(entry->type) + "|" + std::to_string(entry->format) + "|" +
                  std::to_string(entry->digits) + "|" + std::to_string(entry->textHeight) + "|";
  auto text = [&](const CString& s) { d += std::string(s.GetString(), static_cast<size_t>(s.GetLength())) + "|"; };
  auto bytes = [&](const std::vector<BYTE>& b) { d += std::string(b.begin(), b.end()) + "|"; };
  switch (entry->type) {
    case CVarDef::kVariable: {
      auto* v = static_cast<CVarDef::CVarDefVariable*>(entry);
      text(v->desc);
      text(v->varName);
      text(v->unit);
      d += std::to_string(v->val.m_bConst) + std::to_string(v->bExported);
      if (!v->val.m_bConst) text(v->val.m_strFormula);
      break;
    }
    case CVarDef::kHeader: text(static_cast<CVarDef::CVarDefHeader*>(entry)->title); break;
    case CVarDef::kFormula: {
      auto* f = static_cast<CVarDef::CVarDefFormula*>(entry);
      text(f->desc);
      text(f->unit);
      if (!f->val.m_bConst) text(f->val.m_strFormula);
      break;
    }
    case CVarDef::kText: text(static_cast<CVarDef::CVarDefText*>(entry)->text); break;
    case CVarDef::kPicture: {
      auto* p = static_cast<CVarDef::CVarDefPicture*>(entry);
      text(p->fileName);
      bytes(p->fileBuffer);
      break;
    }
    case CVarDef::kSkizze: bytes(static_cast<CVarDef::CVarDefSkizze*>(entry)->fileBuffer); break;
    case CVarDef::kImpVal: {
      const CImportData::ImpVal& i = static_cast<CVarDef::CVarDefImpVal*>(entry)->impVal;
      text(i.varPath);
      text(i.desc);
      text(i.varName);
      break;
    }
    case CVarDef::kTableSum: {
      auto* s = static_cast<CVarDef::CVarDefTableSum*>(entry);
      text(s->desc);
      text(s->varName);
      text(s->unit);
      d += std::to_string(s->bExported);
      break;
    }
    default: QOR_FUZZ_FAIL();
  }
  return d;
}

// Braces outside escapes open and close in order and end balanced.
bool Balanced(const std::string& rtf) {
  long depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}' && --depth < 0) {
      return false;
    }
  }
  return depth == 0;
}

}  // namespace fuzz_vardef

QOR_FUZZ_TARGET(vardef) {
  QorFuzzScratch scratch;   // the current folder
  // Temporary picture files go into the scratch folder, to be counted.
  const std::string tmp = scratch.Os("tmp");
  std::filesystem::create_directories(tmp);
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string savedTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", tmp.c_str(), 1);

  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (doc) {
    CVarDef list;
    list.ReadData(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"));
    QRDOM_CloseDoc(doc);
    if (list.GetEntryCount() > CVarDef::kMaxEntries) QOR_FUZZ_FAIL();
    CStringArray names, descriptions, units;
    CArray<double, double> values;
    list.GetVariables(names, descriptions, units, values, FALSE);
    if (names.GetSize() != values.GetSize() || names.GetSize() != units.GetSize()) QOR_FUZZ_FAIL();

    // Written and read back: the same slots and entries.
    int out = QRDOM_CreateDoc("");
    int root = QRDOM_GetRootElement(out);
    int input = QRDOM_AddChildElement(root, "input");
    list.WriteData(input);
    CVarDef back;
    back.ReadData(input);
    if (back.GetEntryCount() != list.GetEntryCount()) QOR_FUZZ_FAIL();
    for (int i = 0; i < list.GetEntryCount(); ++i)
      if (Describe(back.GetEntry(i)) != Describe(list.GetEntry(i))) QOR_FUZZ_FAIL();

    // Exports written twice: the second write adds nothing.
    int exports = QRDOM_AddChildElement(root, "exports");
    list.WriteExports(exports);
    const int once = CountDescendants(exports);
    list.WriteExports(exports);
    if (CountDescendants(exports) != once) QOR_FUZZ_FAIL();
    // The folder writer, with the descriptions as paths, is just as stable.
    int folders = QRDOM_AddChildElement(root, "folders");
    for (int pass = 0; pass < 2; ++pass) {
      for (INT_PTR i = 0; i < names.GetSize() && i < 64; ++i)
        WriteVariableValue(folders, descriptions[i], descriptions[i], names[i], values[i], units[i]);
      if (pass == 0 && CountDescendants(folders) > 0) QRDOM_SetInt(folders, "n", CountDescendants(folders));
    }
    if (CountDescendants(folders) != QRDOM_GetInt(folders, "n")) QOR_FUZZ_FAIL();
    QRDOM_CloseDoc(out);

    // The result text in both layouts.
    for (int forPagix = 0; forPagix <= 1; ++forPagix) {
      if (!list.WriteRtf("out.rtf", forPagix)) QOR_FUZZ_FAIL();
      std::ifstream in(scratch.Os("out.rtf"), std::ios::binary);
      const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (rtf.rfind("{\\rtf1", 0) != 0 || !Balanced(rtf)) QOR_FUZZ_FAIL();
    }
    if (std::filesystem::directory_iterator(tmp) != std::filesystem::directory_iterator()) QOR_FUZZ_FAIL();
  }
  if (oldTmp)
    setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");
  return 0;
}
