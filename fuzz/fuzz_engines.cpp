// The wall-details engines: the input is a position document ("pos.qrx").
// Whatever it holds, each engine returns normally and leaves exactly one
// "result" whose "abbruch" is 0 or 1, whose printout is an RTF group of
// 7-bit text, and whose values are all finite; a second run (flag 1) gives
// the same result and leaves the result document "pos.rtf".
#include <mdengine.h>
#include <qrdom.h>

#include "fuzz_engine_runs.h"
#include "qorfuzz.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz_engines {

std::string Bytes(int elem, const char* attr) {
  int length = QRDOM_GetBinDataLength(elem, attr);
  std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) QRDOM_GetBinData(elem, attr, bytes.data());
  return bytes;
}

// Every value below the result's kind sections is finite.
void CheckFinite(int elem, int depth) {
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    std::string name = QRDOM_GetAttrNameByHandle(a);
    if (depth > 0 && name != "bez" && !std::isfinite(QRDOM_GetDoubleByHandle(a))) QOR_FUZZ_FAIL();
  }
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) CheckFinite(c, depth + 1);
}

std::string Check(int doc) {
  int root = QRDOM_GetRootElement(doc);
  int result = QRDOM_FindFirstChild(root, "result");
  if (!result || QRDOM_FindNextChild(result, "result")) QOR_FUZZ_FAIL();
  int abbruch = QRDOM_GetIntWithDefault(result, "abbruch", -1, 1);
  if (abbruch != 0 && abbruch != 1) QOR_FUZZ_FAIL();
  std::string rtf = Bytes(result, "rtf");
  if (rtf.rfind("{\\rtf1", 0) != 0 || rtf.back() != '}') QOR_FUZZ_FAIL();
  for (unsigned char c : rtf)
    if (c >= 0x80) QOR_FUZZ_FAIL();
  CheckFinite(result, 0);
  return rtf + "|" + QRDOM_GetString(result, "message");
}

}  // namespace fuzz_engines

QOR_FUZZ_TARGET(engines) {
  return QorFuzzEngineRuns(data, size, MdCalcRun, Check);
}
