#include "NormPictures.h"

#include <qwinres.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace norm_pictures {

// Pixels in bottom-up rows of blue, green, red.
constexpr int kWidth = 100;
constexpr int kHeight = 142;
using Pixels = std::vector<BYTE>;

// Letters of 5 by 7 dots, one text row per dot row.
struct Glyph {
  char letter;
  const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
};

class Picture {
 public:
  Picture() : m_pixels(static_cast<size_t>(kWidth * kHeight * 3), 0xFF) {}

  void Set(int x, int y, COLORREF c) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    BYTE* p = &m_pixels[static_cast<size_t>(((kHeight - 1 - y) * kWidth + x) * 3)];
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
  }
  void Fill(int left, int top, int right, int bottom, COLORREF c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, c);
  }
  // The letters centred under the flag, each dot 4 by 4 pixels.
  void Letters(const char* text) {
    constexpr int dot = 4, advance = 6 * dot;
    const int count = static_cast<int>(std::strlen(text));
    int x = (kWidth - (count * advance - dot)) / 2;
    for (const char* c = text; *c; ++c, x += advance)
      for (const Glyph& glyph : kGlyphs)
        if (glyph.letter == *c)
          for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
              if (glyph.rows[row][col] == '#') Fill(x + col * dot, 92 + row * dot, x + (col + 1) * dot, 92 + (row + 1) * dot, RGB(0, 0, 0));
  }
  const Pixels& Data() const { return m_pixels; }

 private:
  Pixels m_pixels;
};

// The flag stands in the rectangle 10, 10 to 90, 62.
Pixels DrawGerman() {
  Picture p;
  p.Fill(10, 10, 90, 27, RGB(0, 0, 0));
  p.Fill(10, 27, 90, 45, RGB(221, 0, 0));
  p.Fill(10, 45, 90, 62, RGB(255, 206, 0));
  p.Letters("DIN");
  return p.Data();
}

Pixels DrawEuropean() {
  Picture p;
  p.Fill(10, 10, 90, 62, RGB(0, 51, 153));
  for (int i = 0; i < 12; ++i) {
    const double angle = i * 3.14159265358979 / 6;
    const int cx = 50 + static_cast<int>(std::lround(18 * std::cos(angle)));
    const int cy = 36 + static_cast<int>(std::lround(18 * std::sin(angle)));
    p.Fill(cx - 2, cy - 2, cx + 2, cy + 2, RGB(255, 204, 0));
  }
  p.Letters("EC");
  return p.Data();
}

Pixels DrawSwiss() {
  Picture p;
  p.Fill(24, 10, 76, 62, RGB(218, 41, 28));
  p.Fill(45, 18, 55, 54, RGB(255, 255, 255));
  p.Fill(32, 31, 68, 41, RGB(255, 255, 255));
  p.Letters("SIA");
  return p.Data();
}

}  // namespace norm_pictures

void RegisterNormPictures(AFX_MODULE_STATE* module, UINT german, UINT european, UINT swiss) {
  using namespace norm_pictures;
  static const Pixels germanPixels = DrawGerman();
  static const Pixels europeanPixels = DrawEuropean();
  static const Pixels swissPixels = DrawSwiss();
  static const QOR_BITMAPRES germanBitmap = {kWidth, kHeight, 24, germanPixels.data()};
  static const QOR_BITMAPRES europeanBitmap = {kWidth, kHeight, 24, europeanPixels.data()};
  static const QOR_BITMAPRES swissBitmap = {kWidth, kHeight, 24, swissPixels.data()};
  if (!module) return;
  module->RegisterResource(RT_BITMAP, german, &germanBitmap, sizeof germanBitmap);
  module->RegisterResource(RT_BITMAP, european, &europeanBitmap, sizeof europeanBitmap);
  module->RegisterResource(RT_BITMAP, swiss, &swissBitmap, sizeof swissBitmap);
}
