// The result reader: the input is a position document in the current folder
// ("pos.qrx") whose "result" is read into generic result records. A faulty
// "result" raises CResultDocumentError and nothing else; every record read
// holds whole points; the records written under a new "result" read back
// without fault.
#include <BaseData.h>
#include <qrdom.h>

#include "qorfuzz.h"

namespace fuzz_results {

class Position : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

}  // namespace fuzz_results

QOR_FUZZ_TARGET(results) {
  QorFuzzScratch scratch;   // the current folder
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  Position pos;
  try {
    pos.ReadResults(doc);
  } catch (const CResultDocumentError&) {
    // the records read before the fault stay
  }
  QRDOM_CloseDoc(doc);

  int out = QRDOM_CreateDoc("");
  int result = QRDOM_AddChildElement(QRDOM_GetRootElement(out), "result");
  for (INT_PTR i = 0; i < pos.m_results.GetSize(); ++i) {
    const CBaseData::CResult& r = pos.m_results[i];
    int perPoint = CBaseData::CResult::ValuesPerPoint(r.type);
    if (perPoint == 0 || r.values.GetSize() % perPoint != 0) QOR_FUZZ_FAIL();
    if (r.poi.GetSize() > r.values.GetSize()) QOR_FUZZ_FAIL();
    CBaseData::CResult copy = r;
    copy.Thin();
    r.WriteData(result);
  }
  Position back;
  try {
    back.ReadResults(out);
  } catch (const CResultDocumentError&) {
    QOR_FUZZ_FAIL();
  }
  if (back.m_results.GetSize() > pos.m_results.GetSize()) QOR_FUZZ_FAIL();
  QRDOM_CloseDoc(out);
  return 0;
}
