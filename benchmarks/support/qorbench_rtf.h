// The bare pass over RTF bytes that the RTF benchmarks measure against.
#pragma once

#include <cstddef>
#include <string>

// Counts control words and groups: the bare lower bound of reading RTF.
inline size_t QorBenchTokeniseRtf(const std::string& rtf) {
  size_t tokens = 0;
  const char* p = rtf.data();
  const char* end = p + rtf.size();
  while (p < end) {
    char c = *p++;
    if (c == '{' || c == '}') {
      ++tokens;
    } else if (c == '\\' && p < end) {
      if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) {
        while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) ++p;
        if (p < end && *p == '-') ++p;
        while (p < end && *p >= '0' && *p <= '9') ++p;
        if (p < end && *p == ' ') ++p;
      } else {
        ++p;
      }
      ++tokens;
    }
  }
  return tokens;
}
