// PNG encoding: signature, IHDR, the deflated rows as IDAT chunks, IEND.
#include "qwinpng.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kPngLevel = 3;
constexpr size_t kIdatBytes = 1 << 16;   // each IDAT's most
constexpr int kRowsAtOnce = 16;          // rows converted per deflate call

void PutBE(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const unsigned char* data, size_t size) {
  PutBE(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.append(type, 4);
  if (size) out.append(reinterpret_cast<const char*>(data), size);
  PutBE(out, static_cast<uint32_t>(
                 crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4))));
}

// The deflate stream and the buffers of one thread, reset for each picture.
struct PngStream {
  z_stream z{};
  bool ready = false;
  std::vector<unsigned char> rows;   // filter byte and RGB, kRowsAtOnce rows
  std::vector<unsigned char> out;    // one IDAT's data
  ~PngStream() {
    if (ready) deflateEnd(&z);
  }
  bool Start() {
    if (ready) return deflateReset(&z) == Z_OK;
    ready = deflateInit2(&z, kPngLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    return ready;
  }
};

}  // namespace

std::string QorEncodePng(const unsigned char* pixels, int width, int height, int stride) {
  // A row of RGB and its filter byte must fit zlib's 32-bit counts a few
  // rows at a time; PNG's own limit is 2^31 - 1 either way.
  if (!pixels || width <= 0 || height <= 0 || stride / 4 < width || width > (1 << 24)) return std::string();
  static thread_local PngStream s;
  if (!s.Start()) return std::string();
  const size_t rowBytes = 3 * static_cast<size_t>(width) + 1;
  s.rows.resize(rowBytes * kRowsAtOnce);
  s.out.resize(kIdatBytes);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13];
  for (int i = 0; i < 4; i++) {
    header[i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
    header[4 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
  }
  header[8] = 8;    // bits a sample
  header[9] = 2;    // RGB
  header[10] = 0;   // deflate
  header[11] = 0;   // adaptive filtering (each row says its filter: none)
  header[12] = 0;   // no interlace
  PutChunk(png, "IHDR", header, sizeof header);

  z_stream& z = s.z;
  z.next_out = s.out.data();
  z.avail_out = static_cast<uInt>(s.out.size());
  for (int y0 = 0; y0 < height; y0 += kRowsAtOnce) {
    const int count = height - y0 < kRowsAtOnce ? height - y0 : kRowsAtOnce;
    unsigned char* to = s.rows.data();
    for (int y = y0; y < y0 + count; y++) {
      const unsigned char* from = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
      *to++ = 0;   // filter: none
      for (int x = 0; x < width; x++, from += 4, to += 3) {
        uint32_t px;
        std::memcpy(&px, from, 4);
        to[0] = static_cast<unsigned char>(px >> 16);
        to[1] = static_cast<unsigned char>(px >> 8);
        to[2] = static_cast<unsigned char>(px);
      }
    }
    z.next_in = s.rows.data();
    z.avail_in = static_cast<uInt>(rowBytes * static_cast<size_t>(count));
    const int flush = y0 + count == height ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      const int result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) return std::string();
      if (z.avail_out == 0) {
        PutChunk(png, "IDAT", s.out.data(), s.out.size());
        z.next_out = s.out.data();
        z.avail_out = static_cast<uInt>(s.out.size());
      }
      if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0) break;
    }
  }
  if (const size_t left = s.out.size() - z.avail_out) PutChunk(png, "IDAT", s.out.data(), left);
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}
