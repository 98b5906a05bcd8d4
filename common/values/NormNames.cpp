/*
 * Maps a norm code to its name: the switch answers codes 30 to 32, the table answers codes 0 to
 * 29, and every other code falls back to one fixed name.
 */
#include "NormNames.h"

CString GetNormName(int code, BOOL plainEurocode) {
  static const char* const kNames[] = {
      "EC2", "DIN 1045-1", "SIA 162", "EC5", "DIN 1052 Neu", "DIN 1052", "DIN 1045", "DIN 18800",
      "EC 3", "DIN 1053", "DIN 1053 100", "SIA 161", "SIA 262:2003", "SIA 263:2003", "SIA 265:2003",
      "SIA 266:2003", "SIA 264:2003", "SIA 267:2003", "DIN 1054", "DIN 1054-1", "DIN 4017",
      "DIN 4017-1", "SIA 163", "SIA 164", "SIA 165", "SIA 166", "SIA 167", "SIA 261:2003", "EC7",
      "DIN 1045-1"};
  switch (code) {
    case 30: return plainEurocode ? "EC2" : "EC2 NA (DE)";
    case 31: return plainEurocode ? "EC 3" : "EC3 NA (DE)";
    case 32: return plainEurocode ? "EC5" : "EC5 NA (DE)";
    default: break;
  }
  // The table holds 30 names, so code 40 or -1 returns "DIN 1045-1".
  if (code < 0 || code >= (int)(sizeof kNames / sizeof kNames[0])) return "DIN 1045-1";
  return kNames[code];
}
