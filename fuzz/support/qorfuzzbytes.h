// The input of a fuzz target that drives a window by operations, read from
// the front; reads past the end give zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class QorFuzzBytes {
 public:
  QorFuzzBytes(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
  bool Empty() const { return m_n == 0; }
  uint8_t U8() {
    if (!m_n) return 0;
    --m_n;
    return *m_p++;
  }
  // A value in [lo, hi].
  int Int(int lo, int hi) { return lo + static_cast<int>(U8() % static_cast<unsigned>(hi - lo + 1)); }
  double Double() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | U8();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // A short text of the input's bytes (NUL ends a C string anyway).
  std::string Text() {
    std::string s;
    for (int n = U8() % 24; n > 0 && m_n; --n) {
      char c = static_cast<char>(U8());
      if (c) s += c;
    }
    return s;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
};
