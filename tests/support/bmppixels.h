// The pixels of a 24-bit BMP as the sketch controls write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The pixels (0x00RRGGBB) in the order the file stores them (bottom row
// first); empty for anything that is not a whole 24-bit BMP.
inline std::vector<uint32_t> BmpPixels24(const std::string& b) {
  auto le = [&b](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0 || le(28, 2) != 24) return {};
  const size_t width = le(18, 4), height = le(22, 4), offset = le(10, 4);
  const size_t row = (width * 3 + 3) & ~size_t(3);
  if (b.size() < offset + row * height) return {};
  std::vector<uint32_t> pixels;
  for (size_t y = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x) pixels.push_back(le(offset + row * y + 3 * x, 3));
  return pixels;
}
