// What the fuzz targets of the calculation engines share: every family of an
// engine runs over the input document with flag 0 and then flag 1; the
// second run must leave the same result (as `check` sees it) and a result
// document "pos.rtf" that is one RTF group. Runs the engine once more on the
// closed handle, which must return at once.
#pragma once

#include <mdengine.h>
#include <qrdom.h>

#include "qorfuzz.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

template <class Check>
int QorFuzzEngineRuns(const uint8_t* data, size_t size, void (*run)(int, int, MdFamily) noexcept, Check check) {
  QorFuzzScratch scratch;
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E}) {
    run(doc, 0, family);
    std::string first = check(doc);
    std::remove(scratch.Os("pos.rtf").c_str());
    run(doc, 1, family);
    if (check(doc) != first) QOR_FUZZ_FAIL();
    // Flag 1: the result document beside the position, written by the
    // report library.
    std::ifstream file(scratch.Os("pos.rtf"), std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t last = written.find_last_not_of("\r\n");
    if (written.rfind("{\\rtf1", 0) != 0 || last == std::string::npos || written[last] != '}') QOR_FUZZ_FAIL();
  }
  QRDOM_CloseDoc(doc);
  run(doc, 0, MdFamily::E);  // no document any more
  return 0;
}
