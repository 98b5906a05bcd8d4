// The position finders (the arch, lintel and flat-lintel entries of the
// other positions of the current folder, as two-level choice lists) and the
// material lookups of the Eurocode material grids.
#include "WadeData.h"
#include "WadeMaterials.h"
#include "WadeSections.h"

#include <Catalogue.h>
#include <ComboItemList.h>
#include <FileIdentification.h>
#include <FileSystem.h>
#include <MateHandler.h>
#include <lapisdat.h>
#include <qrdom.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The program and module of a position file as the catalogue knows them;
// a file whose key the catalogue does not list (a module code in lower
// case, say) by its header texts.
void IdentifyPosition(const CString& path, CString& prog, CString& module) {
  // The catalogue is asked first. The header of the file itself is read only when the catalogue
  // has no program entry for the path.
  if (CProgDB::ProgEntry* entry = GetProgDB().GetProgramOfFile(path)) {
    prog = entry->shortProgName;
    module = entry->shortModuleName;
    return;
  }
  ReadPositionHeader(path, prog, module, NULL);
}

// Item is the entry type of one section, and number points at the member shown as each entry's
// number. read fills an entry from its group and gets the position's version as a third argument.
template <class Item, class Read>
void FindPositions(const CWadeData& data, CComboItemList& list, const char* module, const char* key,
                   int Item::*number, Read read) {
  // The list is emptied first, so calling this again rebuilds it and does not append to the old
  // items.
  list.RemoveAll();
  const CString none = data.TranslateData("keine definiert");
  CFileSystem fs;
  // Only the "*.qrx" files of the current folder are listed, and the unique_ptr frees the list
  // that the file system hands back.
  std::unique_ptr<CStringList> files(fs.GetFileList("*.qrx", 0));
  CString folder = fs.GetFullPath("");
  int taken = 0;
  for (POSITION pos = files->GetHeadPosition(); pos;) {
    CString file = files->GetNext(pos);
    // The last four characters, the ".qrx" extension, are dropped: "W12.qrx" gives the shown name
    // "W12".
    CString name = file.Left(file.GetLength() - 4);
    CString prog, fileModule;
    IdentifyPosition(file, prog, fileModule);
    // Both comparisons ignore letter case, so a module code read from a header in lower case still
    // matches.
    if (prog.CompareNoCase("WAND") != 0 || fileModule.CompareNoCase(module) != 0) continue;
    CString path = folder + "\\" + name + ".qrx";
    // A file with an unfitting norm is skipped before anything is added. taken therefore counts
    // only the positions shown, and it stays the index that SetSubList attaches the sublist to.
    if (!data.IsNormCompatible(path)) continue;
    list.AddItem(taken, name);

    WadeEntryList<Item> entries;
    ReadPositionSection(path, key, entries, read);
    CComboItemList sub;
    for (size_t i = 0; i < entries.entries.size(); ++i) {
      const Item& entry = entries.entries[i];
      CString text;
      // The text is "number:name", so entry number 3 named "A" shows "3:A". The item's id is the
      // entry's index in its section, and its number is passed as the second value.
      text.Format("%d:%s", entry.*number, entry.name.GetString());
      sub.AddItem(static_cast<int>(i), entry.*number, 0.0, text);
    }
    // A position without entries of the kind still gets a sublist, holding the single item "none"
    // with id -1.
    if (entries.entries.empty()) sub.AddItem(-1, none);
    list.SetSubList(taken, sub);
    ++taken;
  }
  // When no file qualified, the top list holds only the item "none" with id -1.
  if (list.GetCount() == 0) list.AddItem(-1, none);
}

void ReadValues(const char* category, const char* subcategory, const CString& norm, const CString& name,
                const char* const keys[3], double out[3]) {
  CMateHandler* handler = GetMateHandler();
  CMateObj object = handler ? handler->GetObjekt(category, subcategory, norm, name) : CMateObj();
  // out always receives three values, in the order of keys.
  for (int i = 0; i < 3; ++i) out[i] = std::atof(object.GetValue(keys[i]));
}

}  // namespace

// ---------------------------------------------------------------- finders

bool CWadeData::IsNormCompatible(CString path) const {
  int doc = QRDOM_OpenDoc(path);
  int norm = doc ? QRDOM_GetIntByPath(doc, "info", "norm", -999999) : -999999;
  if (doc) QRDOM_CloseDoc(doc);
  // Under norm 9, every norm except 10 and 15 is accepted. Under any other norm, the file's norm
  // must equal m_nNorm exactly.
  if (m_nNorm == 9) return norm != 10 && norm != 15;
  return norm == m_nNorm;
}

void CWadeData::FindWoelPositions(CComboItemList& list) const {
  // The arches are module M3, section "woel", numbered by lfw. Their reader ignores the version
  // argument, unlike the two lintel readers below.
  FindPositions<WadeWoelItem>(*this, list, "M3", "woel", &WadeWoelItem::lfw,
                              [](WadeWoelItem& e, int g, double) { e.ReadData(g); });
}

void CWadeData::FindSturPositions(CComboItemList& list) const {
  FindPositions<WadeSturItem>(*this, list, "M5", "stur", &WadeSturItem::lns,
                              [](WadeSturItem& e, int g, double version) { e.ReadData(g, version); });
}

void CWadeData::FindFlasPositions(CComboItemList& list) const {
  FindPositions<WadeFlasItem>(*this, list, "M4", "flas", &WadeFlasItem::lns,
                              [](WadeFlasItem& e, int g, double version) { e.ReadData(g, version); });
}

// ---------------------------------------------------------------- materials

void GetConcreteSteelKeys(int normChoice, bool normalConcrete, CString& norm, CString& concreteCategory,
                          CString& concreteSubcategory, CString& steelCategory, CString& steelSubcategory) {
  // 0 picks "EC2", 1 picks "DIN 1045-1", and every other value picks "EC2 NA (DE)".
  norm = normChoice == 0 ? "EC2" : normChoice == 1 ? "DIN 1045-1" : "EC2 NA (DE)";
  concreteCategory = "Beton";
  concreteSubcategory = normalConcrete ? "Normalbeton" : "Leichtbeton";
  steelCategory = "Stahl";
  steelSubcategory = "Betonstahl";
}

void GetConcreteSteelNames(int normChoice, bool normalConcrete, CStringArray& concreteNames,
                           CStringArray& steelNames) {
  concreteNames.RemoveAll();
  steelNames.RemoveAll();
  CMateHandler* handler = GetMateHandler();
  if (!handler) return;
  CString norm, concrete, concreteSub, steel, steelSub;
  GetConcreteSteelKeys(normChoice, normalConcrete, norm, concrete, concreteSub, steel, steelSub);
  // Both the standard and the user library are opened before the names are listed, so the two
  // arrays draw on both.
  handler->OpenStandard(true);
  handler->OpenUser(true);
  handler->GetObjekte(concrete, concreteSub, norm, concreteNames);
  handler->GetObjekte(steel, steelSub, norm, steelNames);
}

void GetConcreteValues(int normChoice, bool normalConcrete, CString name, double out[3]) {
  CString norm, concrete, concreteSub, steel, steelSub;
  GetConcreteSteelKeys(normChoice, normalConcrete, norm, concrete, concreteSub, steel, steelSub);
  // out receives fck, gamma_cg and gamma_ca, in that order.
  static const char* const kKeys[3] = {"fck", "gamma_cg", "gamma_ca"};
  ReadValues(concrete, concreteSub, norm, name, kKeys, out);
}

void GetSteelValues(int normChoice, bool normalConcrete, CString name, double out[3]) {
  CString norm, concrete, concreteSub, steel, steelSub;
  GetConcreteSteelKeys(normChoice, normalConcrete, norm, concrete, concreteSub, steel, steelSub);
  // out receives fyk, gamma_sg and gamma_sa, in that order.
  static const char* const kKeys[3] = {"fyk", "gamma_sg", "gamma_sa"};
  ReadValues(steel, steelSub, norm, name, kKeys, out);
}

void GetMateECValues(int group, int classIndex, int mortarIndex, WadeMateEC& record) {
  CString groupName;
  CStringArray mortars, classes;
  GetMateGrpLists(group, groupName, mortars, classes);
  // The buffers are zero-initialised, so a slot the call leaves unwritten reads as 0.
  char text[kLapisTextSize] = {};
  double values[kLapisValueCount] = {};
  QRTONEMate_GetMaterialValues(group, classIndex, mortarIndex, text, values);
  record.indexGrp = group;
  record.indexKlasse = classIndex;
  record.indexMrt = mortarIndex;
  record.nameGrp = groupName;
  record.nameKlasse = MateNameAt(classes, classIndex);
  record.nameMrt = MateNameAt(mortars, mortarIndex);
  // The record takes fk, fvk0, fbtcal and E from slots 2, 3, 4 and 8 of the value array.
  record.fk = values[2];
  record.fvk0 = values[3];
  record.fbtcal = values[4];
  record.E = values[8];
}

// ---------------------------------------------------------------- source positions

namespace wade_source_forces {

// The numbers of the elements of the kind in the document's input, in order.
std::vector<int> SourceNumbers(int input, int kind, double version) {
  std::vector<int> numbers;
  // Kind 1 reads arches, 2 lintels and 3 flat lintels. Any other kind returns an empty vector.
  if (kind == 1) {
    WadeEntryList<WadeWoelItem> list;
    ReadWadeSection(input, "woel", list, [](WadeWoelItem& e, int g) { e.ReadData(g); });
    for (const WadeWoelItem& e : list.entries) numbers.push_back(e.lfw);
  } else if (kind == 2) {
    WadeEntryList<WadeSturItem> list;
    ReadWadeSection(input, "stur", list, [version](WadeSturItem& e, int g) { e.ReadData(g, version); });
    for (const WadeSturItem& e : list.entries) numbers.push_back(e.lns);
  } else if (kind == 3) {
    WadeEntryList<WadeFlasItem> list;
    ReadWadeSection(input, "flas", list, [version](WadeFlasItem& e, int g) { e.ReadData(g, version); });
    for (const WadeFlasItem& e : list.entries) numbers.push_back(e.lns);
  }
  return numbers;
}

// The "system" element of the element's result group, 0 when the document
// lacks any part of the way.
int SourceSystem(int doc, int kind, int number) {
  const char* const sections[] = {"woel", "stur", "flas"};
  const int root = QRDOM_GetRootElement(doc);
  // The kind is checked here before it is used to index sections[kind - 1].
  if (!root || kind < 1 || kind > 3) return 0;
  const int input = QRDOM_FindFirstChild(root, "input");
  const int result = QRDOM_FindFirstChild(root, "result");
  if (!input || !result) return 0;
  const std::vector<int> numbers = SourceNumbers(input, kind, QRDOM_GetDouble(root, "version"));
  // The index of the first entry carrying the number picks the result group of the same place, so
  // input order and group order must match. With the numbers {4, 7, 9} and number 7, index is 1,
  // and the loop below moves on to the second "gruppe".
  size_t index = 0;
  while (index < numbers.size() && numbers[index] != number) ++index;
  // A number that no entry carries returns 0 before the result groups are walked.
  if (index == numbers.size()) return 0;
  int group = QRDOM_FindFirstChild(QRDOM_FindFirstChild(result, sections[kind - 1]), "gruppe");
  for (size_t i = 0; i < index && group; ++i) group = QRDOM_FindNextChild(group, "gruppe");
  return group ? QRDOM_FindFirstChild(group, "system") : 0;
}

}  // namespace wade_source_forces

bool ReadWadeSourceVaults(const CString& posname, WadeEntryList<WadeWoelItem>& vaults) {
  // The list is cleared first, so a false return leaves it empty rather than holding older
  // entries.
  vaults.Clear();
  ReadPositionSection(WadeSourcePositionPath(posname), "woel", vaults,
                      [](WadeWoelItem& e, int g, double) { e.ReadData(g); });
  return !vaults.entries.empty();
}

bool ReadWadeSourceForces(const CString& posname, int kind, int number, double forces[6]) {
  const CString path = WadeSourcePositionPath(posname);
  // An empty path opens nothing, and the function returns false without touching forces.
  const int doc = path.IsEmpty() ? 0 : QRDOM_OpenDoc(path);
  if (!doc) return false;
  const int system = wade_source_forces::SourceSystem(doc, kind, number);
  const char* const keys[] = {"a", "agk", "aqk", "b", "bgk", "bqk"};
  // The forces are written only when a system node was found, in the order a, agk, aqk, b, bgk,
  // bqk. On failure the array keeps its old contents.
  for (int i = 0; i < 6 && system; ++i) forces[i] = QRDOM_GetDouble(system, keys[i]);
  // The document is closed only after the reads, because the system node lies inside it.
  QRDOM_CloseDoc(doc);
  return system != 0;
}
