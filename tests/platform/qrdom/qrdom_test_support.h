// Helpers shared by the tests of the document library.
#pragma once

#include <qrdom.h>

#include <string>

// An element's 16-byte fingerprint as a string, for comparisons.
inline std::string Fp(int elem) {
  unsigned char fp[16];
  QRDOM_GetFingerPrint(elem, fp);
  return std::string(reinterpret_cast<char*>(fp), 16);
}
