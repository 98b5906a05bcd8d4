// The drawing colour table and its initial values.
#include "DrawingColors.h"

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r) | COLORREF(g) << 8 | COLORREF(b) << 16; }
constexpr COLORREF kFlag = 0x01000000;

// Entries that equal another entry (14 to 16, 18 to 21) are copies of it.
constexpr COLORREF kDefaults[kDrawingColorCount + 1] = {
    0,
    Rgb(50, 94, 111),            // 1
    Rgb(58, 110, 135),           // 2
    Rgb(75, 131, 162),           // 3
    Rgb(160, 90, 90),            // 4
    Rgb(76, 76, 76),             // 5
    Rgb(128, 128, 128),          // 6
    Rgb(192, 192, 192),          // 7
    Rgb(138, 102, 53),           // 8
    Rgb(180, 133, 69),           // 9
    Rgb(196, 155, 101),          // 10
    Rgb(90, 90, 255),            // 11
    Rgb(132, 85, 30),            // 12
    Rgb(132, 85, 30) | kFlag,    // 13
    Rgb(192, 192, 192),          // 14 = 7
    Rgb(128, 128, 128),          // 15 = 6
    Rgb(192, 192, 192),          // 16 = 7
    Rgb(64, 64, 192) | kFlag,    // 17
    Rgb(75, 131, 162),           // 18 = 3
    Rgb(75, 131, 162),           // 19 = 3
    Rgb(180, 133, 69),           // 20 = 9
    Rgb(180, 133, 69),           // 21 = 20
    Rgb(254, 179, 1),            // 22
    Rgb(180, 100, 0),            // 23
    Rgb(220, 150, 0) | kFlag,    // 24
};

QorTestResetRegistrar g_resetColors(ResetDrawingColors);

}  // namespace

// Constant-initialised, so the table holds its values before any static
// constructor of the library runs.
COLORREF DrawingColors[kDrawingColorCount + 1] = {
    kDefaults[0],  kDefaults[1],  kDefaults[2],  kDefaults[3],  kDefaults[4],
    kDefaults[5],  kDefaults[6],  kDefaults[7],  kDefaults[8],  kDefaults[9],
    kDefaults[10], kDefaults[11], kDefaults[12], kDefaults[13], kDefaults[14],
    kDefaults[15], kDefaults[16], kDefaults[17], kDefaults[18], kDefaults[19],
    kDefaults[20], kDefaults[21], kDefaults[22], kDefaults[23], kDefaults[24],
};

COLORREF GetDefaultDrawingColor(int entry) {
  return entry >= 1 && entry <= kDrawingColorCount ? kDefaults[entry] : 0;
}

void ResetDrawingColors() {
  for (int i = 1; i <= kDrawingColorCount; ++i) DrawingColors[i] = kDefaults[i];
}
