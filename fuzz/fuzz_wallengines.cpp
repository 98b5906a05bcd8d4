// The masonry-wall engines: the input is a position document ("pos.qrx").
// Whatever it holds, each engine returns normally and leaves exactly one
// "result" whose "abbruch" is 0 or 1 (1 without result blocks), whose
// printout is an RTF group of 7-bit text, whose values are all finite and
// whose utilisations are not negative; a second run (flag 1) gives the same
// result and leaves the result document "pos.rtf".
#include <mcengine.h>
#include <qrdom.h>

#include "fuzz_engine_runs.h"
#include "qorfuzz.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz_wallengines {

std::string WallBytes(int elem, const char* attr) {
  int length = QRDOM_GetBinDataLength(elem, attr);
  std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) QRDOM_GetBinData(elem, attr, bytes.data());
  return bytes;
}

// Every value of the result blocks is finite; no utilisation is negative.
void CheckWallValues(int elem) {
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    std::string name = QRDOM_GetAttrNameByHandle(a);
    double v = QRDOM_GetDoubleByHandle(a);
    if (!std::isfinite(v)) QOR_FUZZ_FAIL();
    if (name.rfind("ausnutzung", 0) == 0 && v < 0) QOR_FUZZ_FAIL();
  }
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) CheckWallValues(c);
}

std::string CheckWall(int doc) {
  int root = QRDOM_GetRootElement(doc);
  int result = QRDOM_FindFirstChild(root, "result");
  if (!result || QRDOM_FindNextChild(result, "result")) QOR_FUZZ_FAIL();
  int abbruch = QRDOM_GetIntWithDefault(result, "abbruch", -1, 1);
  if (abbruch != 0 && abbruch != 1) QOR_FUZZ_FAIL();
  if (abbruch == 1 && QRDOM_GetFirstChild(result)) QOR_FUZZ_FAIL();
  std::string rtf = WallBytes(result, "rtf");
  if (rtf.rfind("{\\rtf1", 0) != 0 || rtf.back() != '}') QOR_FUZZ_FAIL();
  for (unsigned char c : rtf)
    if (c >= 0x80) QOR_FUZZ_FAIL();
  for (int c = QRDOM_GetFirstChild(result); c; c = QRDOM_GetNextChild(c)) CheckWallValues(c);
  return rtf + "|" + QRDOM_GetString(result, "message");
}

}  // namespace fuzz_wallengines

QOR_FUZZ_TARGET(wallengines) {
  return QorFuzzEngineRuns(data, size, McCalcRun, CheckWall);
}
