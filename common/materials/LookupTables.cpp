// The angle-gauge table, the timber factors and the program versions.
#include "LookupTables.h"

#include "ProgDB.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Every angle the table lists, by key.
constexpr int kAngleKeys[] = {
    203,     253,     254,      303,     304,     305,      354,      355,      404,      405,
    454,     455,     505,      506,     507,     556,      605,      606,      608,      657,
    706,     707,     709,      757,     758,     806,      808,      907,      909,      1008,
    8010,    10010,   10012,    11010,   12010,   12011,    12012,    13012,    14013,    15012,
    15014,   15015,   16015,    16017,   18016,   18018,    20016,    20018,    20020,    20024,
    30203,   30204,   40203,    40204,   40254,   45303,    45304,    45305,    50304,    50305,
    50404,   50405,   60305,    60405,   60406,   60407,    60507,    65505,    65509,    70506,
    75507,   75509,   75555,    75557,   75559,   80406,    80408,    80607,    80658,    90606,
    90608,   100506,  100508,   100657,  100659,  100757,   100759,   120808,   130658,   150759,
    806510,  1005010, 1006511,  1007511, 1208010, 1208012,  1306510,  1306512,  1309012,  1507511,
    1608012, 1809010, 1809012,  2509010, 2509012, 2509014,  2509016,  15010010, 15010012, 15010014,
    20010010, 20010012, 20010014,
};
static_assert(std::size(kAngleKeys) == 113);
static_assert(std::is_sorted(std::begin(kAngleKeys), std::end(kAngleKeys)));

// The listed angles whose values are at hand (d1, d2, w1, w2, w3 in mm);
// the other keys answer zeros like an unlisted key.
struct AngleRow {
  int key;
  double d1, d2, w1, w2, w3;
};
constexpr AngleRow kAngleValues[] = {
    {203, 4.3, 4.3, 12, 0, 12},    {305, 11, 11, 17, 0, 17},         {8010, 23, 23, 45, 0, 45},
    {11010, 25, 25, 45, 70, 45},   {75507, 23, 13, 40, 0, 30},       {1306510, 25, 21, 50, 90, 36},
    {2509010, 28, 25, 105, 156, 60}, {20010014, 28, 25, 65, 150, 55},
};

const AngleRow* FindAngleValues(int key) {
  for (const AngleRow& row : kAngleValues)
    if (row.key == key) return &row;
  return nullptr;
}

}  // namespace

void GetAngleGauges(CString name, double* d1, double* d2, double* w1, double* w2, double* w3) {
  int key = 0;
  DigitsToInt(name, &key);
  const AngleRow* row = IsAngleGaugeKey(key) ? FindAngleValues(key) : nullptr;
  *d1 = row ? row->d1 : 0;
  *d2 = row ? row->d2 : 0;
  *w1 = row ? row->w1 : 0;
  *w2 = row ? row->w2 : 0;
  *w3 = row ? row->w3 : 0;
}

bool IsAngleGaugeKey(int key) { return std::binary_search(std::begin(kAngleKeys), std::end(kAngleKeys), key); }

bool HasAngleGaugeValues(int key) { return IsAngleGaugeKey(key) && FindAngleValues(key); }

double GetTimberFactor(CString woodKind, double a, int norm, double b) {
  if (norm == 3 || norm == 32) {
    if (woodKind == "NH" && a >= 290) return 0.8;
    if (woodKind == "BS" || woodKind == "LH") {
      if (a >= 450) return 0.55;
      if (a >= 290) return 0.7;
    }
    if (woodKind == "FSH" && a >= 450) return 0.7;
    return 0.65 * std::sqrt(450 / a) * std::sqrt(20 / (10 * b));
  }
  if (woodKind == "NH") return 0.8;
  if (woodKind == "BS") return 0.7;
  if (woodKind == "LH") return a > 450 ? 0.7 : 0.5;
  return 0;
}

double GetProgVersion(const CProgDB& catalogue, CString progName, CString moduleName) {
  if (progName.CompareNoCase("BORVIK Werkhaus") != 0) progName.Replace("QR-", "");
  CProgDB::ProgEntry* entry = nullptr;
  for (POSITION pos = catalogue.GetStartPosition(); pos;) {
    catalogue.GetNextProgram(pos, entry);
    if (entry && entry->shortProgName == progName && entry->shortModuleName == moduleName)
      return entry->progVersion;
  }
  return -1;
}
