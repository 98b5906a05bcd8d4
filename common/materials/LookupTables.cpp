// The angle-gauge table, the timber factors and the program versions.
#include "LookupTables.h"

#include "ProgDB.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The hole and gauge data of the listed angles by key: d1, d2 the largest
// hole diameters in the first and the second leg, w1 and w2 the gauge lines
// of the first leg (w2 = 0: one line), w3 the gauge line of the second leg,
// all in mm. The values belong to the width of a leg, as in the gauge
// tables (Wurzelmaße and largest hole diameters) of DIN 997:1970-10
// "Anreißmaße für Formstahl und Stabstahl" for the equal-leg angles of
// DIN 1028 / EN 10056-1 and the unequal-leg angles of DIN 1029 /
// EN 10056-1; legs from 110 mm on carry two gauge lines. The table's
// long-standing rows are kept where they differ from the per-leg values, and
// the other thicknesses of the same angle follow them: the 30 mm leg takes
// holes of 11 mm, the short leg of L 130 x 65 the gauge 36, and L 250 x 90
// the gauges 105 / 156 and 60.
struct AngleRow {
  int key;
  double d1, d2, w1, w2, w3;
};
constexpr AngleRow kAngles[] = {
    {203, 4.3, 4.3, 12, 0, 12},  // L 20 x 3
    {253, 6.4, 6.4, 15, 0, 15},  // L 25 x 3
    {254, 6.4, 6.4, 15, 0, 15},  // L 25 x 4
    {303, 11, 11, 17, 0, 17},  // L 30 x 3
    {304, 11, 11, 17, 0, 17},  // L 30 x 4
    {305, 11, 11, 17, 0, 17},  // L 30 x 5
    {354, 11, 11, 18, 0, 18},  // L 35 x 4
    {355, 11, 11, 18, 0, 18},  // L 35 x 5
    {404, 11, 11, 22, 0, 22},  // L 40 x 4
    {405, 11, 11, 22, 0, 22},  // L 40 x 5
    {454, 13, 13, 25, 0, 25},  // L 45 x 4
    {455, 13, 13, 25, 0, 25},  // L 45 x 5
    {505, 13, 13, 30, 0, 30},  // L 50 x 5
    {506, 13, 13, 30, 0, 30},  // L 50 x 6
    {507, 13, 13, 30, 0, 30},  // L 50 x 7
    {556, 17, 17, 30, 0, 30},  // L 55 x 6
    {605, 17, 17, 35, 0, 35},  // L 60 x 5
    {606, 17, 17, 35, 0, 35},  // L 60 x 6
    {608, 17, 17, 35, 0, 35},  // L 60 x 8
    {657, 21, 21, 35, 0, 35},  // L 65 x 7
    {706, 21, 21, 40, 0, 40},  // L 70 x 6
    {707, 21, 21, 40, 0, 40},  // L 70 x 7
    {709, 21, 21, 40, 0, 40},  // L 70 x 9
    {757, 23, 23, 40, 0, 40},  // L 75 x 7
    {758, 23, 23, 40, 0, 40},  // L 75 x 8
    {806, 23, 23, 45, 0, 45},  // L 80 x 6
    {808, 23, 23, 45, 0, 45},  // L 80 x 8
    {907, 25, 25, 50, 0, 50},  // L 90 x 7
    {909, 25, 25, 50, 0, 50},  // L 90 x 9
    {1008, 25, 25, 55, 0, 55},  // L 100 x 8
    {8010, 23, 23, 45, 0, 45},  // L 80 x 10
    {10010, 25, 25, 55, 0, 55},  // L 100 x 10
    {10012, 25, 25, 55, 0, 55},  // L 100 x 12
    {11010, 25, 25, 45, 70, 45},  // L 110 x 10
    {12010, 25, 25, 50, 80, 50},  // L 120 x 10
    {12011, 25, 25, 50, 80, 50},  // L 120 x 11
    {12012, 25, 25, 50, 80, 50},  // L 120 x 12
    {13012, 25, 25, 50, 90, 50},  // L 130 x 12
    {14013, 28, 28, 55, 95, 55},  // L 140 x 13
    {15012, 28, 28, 60, 105, 60},  // L 150 x 12
    {15014, 28, 28, 60, 105, 60},  // L 150 x 14
    {15015, 28, 28, 60, 105, 60},  // L 150 x 15
    {16015, 28, 28, 60, 115, 60},  // L 160 x 15
    {16017, 28, 28, 60, 115, 60},  // L 160 x 17
    {18016, 28, 28, 65, 135, 65},  // L 180 x 16
    {18018, 28, 28, 65, 135, 65},  // L 180 x 18
    {20016, 28, 28, 65, 150, 65},  // L 200 x 16
    {20018, 28, 28, 65, 150, 65},  // L 200 x 18
    {20020, 28, 28, 65, 150, 65},  // L 200 x 20
    {20024, 28, 28, 65, 150, 65},  // L 200 x 24
    {30203, 11, 4.3, 17, 0, 12},  // L 30 x 20 x 3
    {30204, 11, 4.3, 17, 0, 12},  // L 30 x 20 x 4
    {40203, 11, 4.3, 22, 0, 12},  // L 40 x 20 x 3
    {40204, 11, 4.3, 22, 0, 12},  // L 40 x 20 x 4
    {40254, 11, 6.4, 22, 0, 15},  // L 40 x 25 x 4
    {45303, 13, 11, 25, 0, 17},  // L 45 x 30 x 3
    {45304, 13, 11, 25, 0, 17},  // L 45 x 30 x 4
    {45305, 13, 11, 25, 0, 17},  // L 45 x 30 x 5
    {50304, 13, 11, 30, 0, 17},  // L 50 x 30 x 4
    {50305, 13, 11, 30, 0, 17},  // L 50 x 30 x 5
    {50404, 13, 11, 30, 0, 22},  // L 50 x 40 x 4
    {50405, 13, 11, 30, 0, 22},  // L 50 x 40 x 5
    {60305, 17, 11, 35, 0, 17},  // L 60 x 30 x 5
    {60405, 17, 11, 35, 0, 22},  // L 60 x 40 x 5
    {60406, 17, 11, 35, 0, 22},  // L 60 x 40 x 6
    {60407, 17, 11, 35, 0, 22},  // L 60 x 40 x 7
    {60507, 17, 13, 35, 0, 30},  // L 60 x 50 x 7
    {65505, 21, 13, 35, 0, 30},  // L 65 x 50 x 5
    {65509, 21, 13, 35, 0, 30},  // L 65 x 50 x 9
    {70506, 21, 13, 40, 0, 30},  // L 70 x 50 x 6
    {75507, 23, 13, 40, 0, 30},  // L 75 x 50 x 7
    {75509, 23, 13, 40, 0, 30},  // L 75 x 50 x 9
    {75555, 23, 17, 40, 0, 30},  // L 75 x 55 x 5
    {75557, 23, 17, 40, 0, 30},  // L 75 x 55 x 7
    {75559, 23, 17, 40, 0, 30},  // L 75 x 55 x 9
    {80406, 23, 11, 45, 0, 22},  // L 80 x 40 x 6
    {80408, 23, 11, 45, 0, 22},  // L 80 x 40 x 8
    {80607, 23, 17, 45, 0, 35},  // L 80 x 60 x 7
    {80658, 23, 21, 45, 0, 35},  // L 80 x 65 x 8
    {90606, 25, 17, 50, 0, 35},  // L 90 x 60 x 6
    {90608, 25, 17, 50, 0, 35},  // L 90 x 60 x 8
    {100506, 25, 13, 55, 0, 30},  // L 100 x 50 x 6
    {100508, 25, 13, 55, 0, 30},  // L 100 x 50 x 8
    {100657, 25, 21, 55, 0, 35},  // L 100 x 65 x 7
    {100659, 25, 21, 55, 0, 35},  // L 100 x 65 x 9
    {100757, 25, 23, 55, 0, 40},  // L 100 x 75 x 7
    {100759, 25, 23, 55, 0, 40},  // L 100 x 75 x 9
    {120808, 25, 23, 50, 80, 45},  // L 120 x 80 x 8
    {130658, 25, 21, 50, 90, 36},  // L 130 x 65 x 8
    {150759, 28, 23, 60, 105, 40},  // L 150 x 75 x 9
    {806510, 23, 21, 45, 0, 35},  // L 80 x 65 x 10
    {1005010, 25, 13, 55, 0, 30},  // L 100 x 50 x 10
    {1006511, 25, 21, 55, 0, 35},  // L 100 x 65 x 11
    {1007511, 25, 23, 55, 0, 40},  // L 100 x 75 x 11
    {1208010, 25, 23, 50, 80, 45},  // L 120 x 80 x 10
    {1208012, 25, 23, 50, 80, 45},  // L 120 x 80 x 12
    {1306510, 25, 21, 50, 90, 36},  // L 130 x 65 x 10
    {1306512, 25, 21, 50, 90, 36},  // L 130 x 65 x 12
    {1309012, 25, 25, 50, 90, 50},  // L 130 x 90 x 12
    {1507511, 28, 23, 60, 105, 40},  // L 150 x 75 x 11
    {1608012, 28, 23, 60, 115, 45},  // L 160 x 80 x 12
    {1809010, 28, 25, 65, 135, 50},  // L 180 x 90 x 10
    {1809012, 28, 25, 65, 135, 50},  // L 180 x 90 x 12
    {2509010, 28, 25, 105, 156, 60},  // L 250 x 90 x 10
    {2509012, 28, 25, 105, 156, 60},  // L 250 x 90 x 12
    {2509014, 28, 25, 105, 156, 60},  // L 250 x 90 x 14
    {2509016, 28, 25, 105, 156, 60},  // L 250 x 90 x 16
    {15010010, 28, 25, 60, 105, 55},  // L 150 x 100 x 10
    {15010012, 28, 25, 60, 105, 55},  // L 150 x 100 x 12
    {15010014, 28, 25, 60, 105, 55},  // L 150 x 100 x 14
    {20010010, 28, 25, 65, 150, 55},  // L 200 x 100 x 10
    {20010012, 28, 25, 65, 150, 55},  // L 200 x 100 x 12
    {20010014, 28, 25, 65, 150, 55},  // L 200 x 100 x 14
};
static_assert(std::size(kAngles) == 113);

constexpr bool KeysAscend() {
  for (size_t i = 1; i < std::size(kAngles); ++i)
    if (kAngles[i - 1].key >= kAngles[i].key) return false;
  return true;
}
static_assert(KeysAscend());

const AngleRow* FindAngle(int key) {
  const AngleRow* row = std::lower_bound(std::begin(kAngles), std::end(kAngles), key,
                                         [](const AngleRow& r, int k) { return r.key < k; });
  return row != std::end(kAngles) && row->key == key ? row : nullptr;
}

}  // namespace

void GetAngleGauges(CString name, double* d1, double* d2, double* w1, double* w2, double* w3) {
  int key = 0;
  DigitsToInt(name, &key);
  const AngleRow* row = FindAngle(key);
  *d1 = row ? row->d1 : 0;
  *d2 = row ? row->d2 : 0;
  *w1 = row ? row->w1 : 0;
  *w2 = row ? row->w2 : 0;
  *w3 = row ? row->w3 : 0;
}

bool IsAngleGaugeKey(int key) { return FindAngle(key) != nullptr; }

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
