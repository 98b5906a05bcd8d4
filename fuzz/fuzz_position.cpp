// The position reader: the input is a position document in the current
// folder ("pos.qrx"). The position data object reads it (its identification,
// "info", "input", annotations, colours and generic results) and writes it
// back; from then on the document has "info", and a read, a write and a
// read again give the same values, the Pagix document's among them.
#include <BaseData.h>
#include <qrdom.h>

#include "qorfuzz.h"

namespace fuzz_position {

class Position : public CBaseData {
 public:
  Position() {
    TabAnnotation records[] = {MakeTabAnnotation(1, "woel", ""), MakeTabAnnotation(2, "stur", "")};
    InitAnnotations(2, records);
  }
  bool CheckInput(CStringArray&, int) override { return true; }
};

}  // namespace fuzz_position

QOR_FUZZ_TARGET(position) {
  QorFuzzScratch scratch;   // the current folder
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  Position first;
  first.m_hDoc = doc;
  first.ReadData(doc);
  (void)first.GetStartTab(0);
  (void)first.IsCalcNeeded();
  first.WriteData(doc);

  Position second;
  second.m_hDoc = doc;
  second.ReadData(doc);
  second.WriteData(doc);
  Position third;
  third.m_hDoc = doc;
  third.ReadData(doc);
  if (third.m_strProgName != second.m_strProgName || third.m_strModuleName != second.m_strModuleName ||
      third.m_nPage != second.m_nPage || third.m_strFreeText != second.m_strFreeText ||
      third.m_strPosDesc != second.m_strPosDesc || third.m_nNorm != second.m_nNorm ||
      third.m_strComment != second.m_strComment || third.m_results.GetSize() != second.m_results.GetSize())
    QOR_FUZZ_FAIL();
  // The Pagix document: its text, start page, macro and values come back.
  CPagixSubData& p2 = second.m_Pagix;
  CPagixSubData& p3 = third.m_Pagix;
  if (p3.GetText().GetText() != p2.GetText().GetText() || p3.iPage != p2.iPage || p3.macroText != p2.macroText ||
      p3.exportValues.GetSize() != p2.exportValues.GetSize() || p3.inputValues.GetSize() != p2.inputValues.GetSize() ||
      p3.tableProp.nCol != p2.tableProp.nCol || p3.tableProp.defaultTexts.GetSize() != p2.tableProp.defaultTexts.GetSize())
    QOR_FUZZ_FAIL();
  for (int tab = 1; tab <= 2; ++tab) {
    CString a, b;
    second.GetAnnotation(tab, a);
    third.GetAnnotation(tab, b);
    if (a != b) QOR_FUZZ_FAIL();
  }
  QRDOM_CloseDoc(doc);
  return 0;
}
