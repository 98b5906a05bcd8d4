// The wall-details reader: the input is a position document in the current
// folder ("pos.qrx"). A wall-details data object reads it (input sections,
// older layouts, norm and module filters) and its results, and writes it
// back (arch copies of lintels are looked up in the same folder); from then
// on a read after a write gives the entries that were written. The same
// bytes as a source position ("src.qrx") give the bearing-pressure and
// partial-area pop-ups their vaults and support forces.
#include <WadeData.h>
#include <WadeSections.h>
#include <qrdom.h>

#include "qorfuzz.h"

#include <cstring>
#include <vector>

namespace fuzz_wadedata {

template <class Item> bool SameNames(const WadeEntryList<Item>& a, const WadeEntryList<Item>& b) {
  if (a.active != b.active || a.entries.size() != b.entries.size()) return false;
  for (size_t i = 0; i < a.entries.size(); ++i)
    if (a.entries[i].name != b.entries[i].name) return false;
  return true;
}

// Views compare by their bytes: a stored view may hold NaNs.
bool SameBytes(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

}  // namespace fuzz_wadedata

QOR_FUZZ_TARGET(wadedata) {
  QorFuzzScratch scratch;   // the current folder
  scratch.Write("src.qrx", data, size);
  {
    WadeEntryList<WadeWoelItem> vaults;
    if (ReadWadeSourceVaults("src", vaults) == vaults.entries.empty()) QOR_FUZZ_FAIL();
    const int first = vaults.entries.empty() ? -1 : vaults.entries.front().lfw;
    for (int kind = 0; kind <= 4; ++kind) {
      for (int number : {0, 1, first}) {
        double forces[6];
        if (ReadWadeSourceForces("src", kind, number, forces) && (kind < 1 || kind > 3)) QOR_FUZZ_FAIL();
      }
    }
    // A name with a folder is never opened.
    if (ReadWadeSourceVaults("..\\in\\src", vaults) || !vaults.entries.empty()) QOR_FUZZ_FAIL();
  }
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  {
    CWadeData first;
    first.m_hDoc = doc;
    first.ReadData(doc);
    try {
      first.ReadResults(doc);
    } catch (const CResultDocumentError&) {
      // a faulty generic part; the wall-details lists are read all the same
    }
    for (const CommonResultItem& item : first.resultLists.items)
      if (((item.id >> 16) & 0xff) == 0 && (item.id & 0xffff) != 0) QOR_FUZZ_FAIL();
    first.WriteData(doc);

    CWadeData second;
    second.m_hDoc = doc;
    second.ReadData(doc);
    second.WriteData(doc);
    CWadeData third;
    third.m_hDoc = doc;
    third.ReadData(doc);
    if (third.m_strModuleName != second.m_strModuleName || third.m_nNorm != second.m_nNorm ||
        third.bPartialSafety != second.bPartialSafety || third.eignung != second.eignung ||
        !SameBytes(third.steu.perspektive3d, second.steu.perspektive3d) || third.steu.berart != second.steu.berart)
      QOR_FUZZ_FAIL();
    if (!SameNames(third.woel, second.woel) || !SameNames(third.stur, second.stur) ||
        !SameNames(third.flas, second.flas) || !SameNames(third.riba, second.riba) ||
        !SameNames(third.bema, second.bema) || !SameNames(third.pres, second.pres) ||
        !SameNames(third.tfpr, second.tfpr))
      QOR_FUZZ_FAIL();
    for (size_t i = 0; i < third.pres.entries.size(); ++i)
      if (third.pres.entries[i].kae != second.pres.entries[i].kae ||
          third.pres.entries[i].nach != second.pres.entries[i].nach)
        QOR_FUZZ_FAIL();
    for (size_t i = 0; i < third.stur.entries.size(); ++i)
      if (third.stur.entries[i].woelidx != second.stur.entries[i].woelidx ||
          third.stur.entries[i].mgruppe != second.stur.entries[i].mgruppe)
        QOR_FUZZ_FAIL();
  }
  QRDOM_CloseDoc(doc);
  return 0;
}
