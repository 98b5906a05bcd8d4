// Small button and menu pictures drawn by code: 16 x 16 at 24 bits
// (bottom-up rows of blue, green, red), one colour on the button face grey,
// which the transparent loading takes as background.
#pragma once

#include <afxwin.h>

#include <array>

constexpr int kDrawnIconSide = 16;
using DrawnIconPixels = std::array<BYTE, kDrawnIconSide * kDrawnIconSide * 3>;

// The picture whose pixel (x, y), y counted from the top, is `colour` where
// inside(x, y) holds.
template <class Inside>
DrawnIconPixels DrawIcon16(COLORREF colour, Inside inside) {
  DrawnIconPixels pixels{};
  for (int y = 0; y < kDrawnIconSide; ++y) {
    for (int x = 0; x < kDrawnIconSide; ++x) {
      const COLORREF c = inside(x, y) ? colour : RGB(192, 192, 192);
      BYTE* p = &pixels[static_cast<size_t>(((kDrawnIconSide - 1 - y) * kDrawnIconSide + x) * 3)];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return pixels;
}
