// The load readers: the input is a position document in the current folder
// ("pos.qrx"). The load combinations are read from its "input" element under
// the norm of its "lastUeberlagerung", generated when the actions are few,
// written back and read again by a second object to the same rows; every
// "load" element below "input" is read, written and read again to the same
// values. The generator's norm data is copied into the scratch program folder.
//
// Then the document is read as the destination of load transfer by a
// position data object: its rows take loads over from "Src.qrx" beside it,
// which holds the part of the input after a line "--source--" (or the same
// bytes when there is none). No load may carry a number that is not finite,
// and writing the rows and reading them again keeps them.
#include <BaseData.h>
#include <LKData.h>
#include <LUData.h>
#include <Load.h>
#include <qrdom.h>
#include <qwinproc.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "qorfuzz.h"

namespace fuzz_loads {

// combinor.dat of the real program folder, read before the scratch folder
// takes its place.
const std::string& NormData() {
  static const std::string bytes = [] {
    std::string folder = QorExeDir();
    folder = folder.substr(0, folder.rfind('\\'));
    std::ifstream in(QorToOsPath((folder + "\\combinor.dat").c_str()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

int Positive(const CLKData& lk, bool actions) {
  int n = 0;
  if (actions) {
    for (INT_PTR i = 0; i < lk.m_Einwirkungen.GetSize(); ++i) n += lk.m_Einwirkungen[i].einw > 0;
  } else {
    for (INT_PTR i = 0; i < lk.m_Lastfaelle.GetSize(); ++i)
      n += lk.m_Lastfaelle[i].lf > 0 && lk.m_Lastfaelle[i].einw > 0;
  }
  return n;
}

void Loads(int elem, int out, int depth) {
  if (depth > 16) return;
  for (int e = QRDOM_GetFirstChild(elem); e; e = QRDOM_GetNextChild(e)) {
    if (std::string(QRDOM_GetElementName(e)) == "load") {
      CLoad load;
      load.ReadData(e);
      const int copy = QRDOM_AddChildElement(out, "load");
      load.WriteData(copy);
      CLoad back;
      back.ReadData(copy);
      if (back.lc != load.lc || back.ltype != load.ltype || back.LCGen != load.LCGen ||
          back.LCGenList.GetSize() != load.LCGenList.GetSize() || back.desc != load.desc)
        QOR_FUZZ_FAIL();
      load.FormatLCGen();
      (void)GetLoadTypeName(load.ltype);
      (void)GetDirectionName(load.direction);
    } else {
      Loads(e, out, depth + 1);
    }
  }
}

class FuzzPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

bool FiniteLoads(const CLUData& list) {
  for (INT_PTR r = 0; r < list.m_luData.GetSize(); ++r) {
    const CLUDataObj& row = list.m_luData[r];
    for (INT_PTR i = 0; i < row.m_load.GetSize(); ++i) {
      const CLoad& l = row.m_load[i];
      for (const CDouble* v : {&l.val0, &l.val1, &l.val2, &l.val3, &l.val4, &l.val5, &l.offset, &l.length})
        if (!std::isfinite(v->m_dValue)) return false;
    }
  }
  return true;
}

// The destination read, written and read again.
void Transfer(int doc) {
  FuzzPosition first;
  first.m_hDoc = doc;
  first.ReadData(doc);
  if (!FiniteLoads(first.m_LUData)) QOR_FUZZ_FAIL();
  // A number of a source that is none refuses with a message naming it.
  for (INT_PTR i = 0; i < first.m_unreadableNumbers.GetSize(); ++i)
    if (first.m_unreadableNumbers[i].Find("\", Attribut \"") < 0) QOR_FUZZ_FAIL();
  const INT_PTR rows = first.m_LUData.m_luData.GetSize();
  first.WriteData(doc);
  FuzzPosition second;
  second.m_hDoc = doc;
  second.ReadData(doc);
  if (!FiniteLoads(second.m_LUData)) QOR_FUZZ_FAIL();
  // A position without "info" is not read at all.
  if (QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info") && rows > 0 &&
      second.m_LUData.m_luData.GetSize() != rows)
    QOR_FUZZ_FAIL();
}

}  // namespace fuzz_loads

QOR_FUZZ_TARGET(loads) {
  const std::string norms = NormData();
  QorFuzzScratch scratch;
  scratch.Write("combinor.dat", norms);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string marker = "\n--source--\n";
  const size_t split = bytes.find(marker);
  const std::string dest = split == std::string::npos ? bytes : bytes.substr(0, split);
  scratch.Write("Src.qrx", split == std::string::npos ? bytes : bytes.substr(split + marker.size()));
  const int doc = scratch.OpenDoc("pos.qrx", reinterpret_cast<const uint8_t*>(dest.data()), dest.size());
  if (!doc) return 0;
  const int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
  if (input) {
    CLKData first;
    first.ReadData(input);
    first.SetNorm(first.GetNorm());
    if (first.m_Einwirkungen.GetSize() <= 8 && first.m_Lastfaelle.GetSize() <= 16) (void)first.Calc();
    first.WriteData(input);

    CLKData second;
    second.ReadData(input);
    // Without a numbered action the reader makes the default actions again.
    const bool sameActions = Positive(first, true) == 0 || Positive(second, true) == Positive(first, true);
    if (!sameActions || Positive(second, false) != Positive(first, false) ||
        second.m_Results.GetSize() != first.m_Results.GetSize() || second.m_nModus != first.m_nModus)
      QOR_FUZZ_FAIL();

    const int out = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "copies");
    Loads(input, out, 0);
  }
  Transfer(doc);
  QRDOM_CloseDoc(doc);
  return 0;
}
