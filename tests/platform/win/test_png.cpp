// The PNG encoder: what it writes decodes (through cairo's reader, which is
// libpng's) to the very pixels it was given, for sizes that end a deflate
// call, a row group or an IDAT chunk mid-way, rows with padding after them
// and the unused top byte set; sizes it cannot encode give nothing.
#include <gtest/gtest.h>
#include "qwinpng.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testpng {

// The pixels of a picture `stride` bytes a row, the top byte and the
// padding after each row filled with what must not show. `kind` 0: flat
// colour with a few lines (as the drawings are), 1: every pixel its own
// (deflate finds little to shorten, so the data spans several IDATs).
std::vector<unsigned char> Picture(int width, int height, int stride, int kind) {
  std::vector<unsigned char> bytes(static_cast<size_t>(stride) * height, 0xA5);
  uint32_t noise = 12345;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      uint32_t px = 0xFFFFFF;
      if (kind == 0 && (x == y || y % 7 == 3 || x % 11 == 5)) px = 0x1020C0 + static_cast<uint32_t>(x % 3);
      if (kind == 1) px = (noise = noise * 1103515245u + 12345u) >> 8;
      px |= 0x5A000000u;   // the top byte is no part of the colour
      std::memcpy(&bytes[static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x)], &px, 4);
    }
  return bytes;
}

struct Reading {
  const std::string* png;
  size_t at = 0;
};

cairo_status_t ReadPart(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reading*>(closure);
  if (r->png->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->png->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Every difference between the decoded PNG and the picture, or why it did
// not decode.
std::string Differences(const std::string& png, const std::vector<unsigned char>& picture, int width, int height,
                        int stride) {
  Reading reading{&png};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPart, &reading);
  std::string out;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    out = std::string("does not decode: ") + cairo_status_to_string(cairo_surface_status(s));
  } else if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24) {
    out = "decodes with alpha";
  } else if (cairo_image_surface_get_width(s) != width || cairo_image_surface_get_height(s) != height) {
    out = "decodes as " + std::to_string(cairo_image_surface_get_width(s)) + " x " +
          std::to_string(cairo_image_surface_get_height(s));
  } else {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int decodedStride = cairo_image_surface_get_stride(s);
    int wrong = 0;
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) {
        uint32_t given, decoded;
        std::memcpy(&given, &picture[static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x)], 4);
        std::memcpy(&decoded, data + static_cast<size_t>(y) * decodedStride + 4 * static_cast<size_t>(x), 4);
        if ((given & 0xFFFFFF) != (decoded & 0xFFFFFF) && wrong++ < 3)
          out += "pixel " + std::to_string(x) + "," + std::to_string(y) + " ";
      }
    if (wrong) out += "(" + std::to_string(wrong) + " wrong)";
  }
  cairo_surface_destroy(s);
  return out;
}

// The PNG's chunks by type, in order.
std::vector<std::string> ChunkTypes(const std::string& png) {
  std::vector<std::string> types;
  for (size_t at = 8; at + 12 <= png.size();) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
    const size_t length = (size_t{b[0]} << 24) | (size_t{b[1]} << 16) | (size_t{b[2]} << 8) | b[3];
    types.push_back(png.substr(at + 4, 4));
    at += 12 + length;
  }
  return types;
}

}  // namespace testpng

TEST(Png, DecodesToThePixelsItWasGiven) {
  const struct {
    int width, height, stride, kind;
    bool severalData;   // more than one IDAT chunk
  } cases[] = {
      {1, 1, 4, 0, false},       // the least picture
      {3, 2, 12, 1, false},      // odd widths: rows not whole words of RGB
      {7, 17, 28, 0, false},     // one row past a group of rows
      {5, 16, 32, 1, false},     // padding after each row
      {600, 400, 2400, 0, false},   // the sketches' picture without a size
      {640, 480, 2600, 1, true},    // rows padded, data past an IDAT's most
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", stride " + std::to_string(c.stride));
    const std::vector<unsigned char> picture = testpng::Picture(c.width, c.height, c.stride, c.kind);
    const std::string png = QorEncodePng(picture.data(), c.width, c.height, c.stride);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_EQ(testpng::Differences(png, picture, c.width, c.height, c.stride), "");
    const std::vector<std::string> types = testpng::ChunkTypes(png);
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
    EXPECT_EQ(types.size() > 3, c.severalData);
  }
}

// The stream and buffers kept for the next picture carry nothing over: a
// picture encodes the same after a larger one as before it.
TEST(Png, APictureEncodesTheSameAfterAnother) {
  const std::vector<unsigned char> small = testpng::Picture(9, 5, 36, 0), large = testpng::Picture(640, 480, 2560, 1);
  const std::string first = QorEncodePng(small.data(), 9, 5, 36);
  ASSERT_FALSE(QorEncodePng(large.data(), 640, 480, 2560).empty());
  EXPECT_EQ(QorEncodePng(small.data(), 9, 5, 36), first);
  EXPECT_EQ(testpng::Differences(first, small, 9, 5, 36), "");
}

TEST(Png, RefusesWhatIsNoPicture) {
  const std::vector<unsigned char> picture = testpng::Picture(4, 4, 16, 0);
  EXPECT_EQ(QorEncodePng(picture.data(), 0, 4, 16), "");
  EXPECT_EQ(QorEncodePng(picture.data(), 4, 0, 16), "");
  EXPECT_EQ(QorEncodePng(picture.data(), -4, 4, 16), "");
  EXPECT_EQ(QorEncodePng(picture.data(), 4, 4, 15), "");   // a row longer than the stride
  EXPECT_EQ(QorEncodePng(picture.data(), 4, 4, -16), "");
  EXPECT_EQ(QorEncodePng(nullptr, 4, 4, 16), "");
  EXPECT_NE(QorEncodePng(picture.data(), 4, 4, 16), "");   // and the picture itself encodes
}
