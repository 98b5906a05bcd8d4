#include "ProgramTexts.h"

#include <Catalogue.h>
#include <HostPaths.h>
#include <MenuCreator.h>

#include <cstring>

namespace programtexts {

struct SoilEntry {
  const char* text;
  double modulus;
};

// Each modulus is the middle of the range its entry shows.
constexpr SoilEntry kSoils[] = {
    {"Torf \t(0.4-1.0 MN/m²)", 0.7},
    {"Schlick Klei, org. fett \t(0.5-3.0 MN/m²)", 1.75},
    {"Ton, breiig \t(0.4-1.0 MN/m²)", 0.7},
    {"Ton, leicht knetbar,weich \t(1.5-3.0 MN/m²)", 2.25},
    {"Schlick Klei, org. mager \t(2.0-5.0 MN/m²)", 3.5},
    {"Ton, leicht knetbar, steif \t(3.0-6.0 MN/m²)", 4.5},
    {"Schluff \t(3.0-8.0 MN/m²)", 5.5},
    {"Lehm, weich Lößlehm \t(4.0-8.0 MN/m²)", 6},
    {"Ton, halbfest \t(6.0-20.0 MN/m²)", 13},
    {"Lehm, Geschiebemergel, fest \t(6.0-50.0 MN/m²)", 28},
    {"Ton, hart \t(8.0-50.0 MN/m²)", 29},
    {"Sand, locker, rund \t(40.0-80.0 MN/m²)", 60},
    {"Sand, locker, eckig \t(50.0-100.0 MN/m²)", 75},
    {"Sand, mitteldicht, rund \t(80.0-160.0 MN/m²)", 120},
    {"Sand, mitteldicht, eckig \t(100.0-200.0 MN/m²)", 150},
    {"Kies, ohne Sand, hart \t(100.0-200.0 MN/m²)", 150},
    {"Naturschotter, scharfkantig \t(150.0-300.0 MN/m²)", 225},
};
constexpr UINT kSoilCount = sizeof(kSoils) / sizeof(kSoils[0]);

}  // namespace programtexts

double ChooseSoilModulus(HWND owner) {
  using namespace programtexts;
  CMenuCreator menu;
  for (UINT id = 1; id <= kSoilCount; ++id) menu.AddEntry(kSoils[id - 1].text, id, FALSE, FALSE);
  POINT cursor = {0, 0};
  GetCursorPos(&cursor);
  UINT chosen = menu.Popup(cursor.x, cursor.y, owner);
  return chosen >= 1 && chosen <= kSoilCount ? kSoils[chosen - 1].modulus : 0.0;
}

CString GetDefaultTemplatePath(const char* program, const char* module) {
  const bool hasModule = module && *module;
  if (!QorIsPlainFileName(program) || (hasModule && !QorIsPlainFileName(module))) return CString();
  CString path = GetCommonDataDir() + "\\Vorlagen\\QR-" + program;
  if (hasModule) path += CString("_") + module;
  return path + " Vorbelegung.qrx";
}

CString GetVersionDoc(CString program, CString module) {
  program.Replace("QR-", "");
  CProgDB& catalogue = GetProgDB();
  POSITION pos = catalogue.GetStartPosition();
  while (pos) {
    CProgDB::ProgEntry* entry = nullptr;
    catalogue.GetNextProgram(pos, entry);
    if (entry && entry->shortProgName == program && entry->shortModuleName == module) return entry->versionDoc;
  }
  return CString();
}
