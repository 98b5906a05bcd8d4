#include "qwinbase.h"

#include <algorithm>

#include <mutex>
#include <vector>

namespace {
thread_local DWORD t_lastError = 0;

std::vector<QorResetFn>& ResetList() {
  static std::vector<QorResetFn> list;
  return list;
}
std::mutex& ResetMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

void QorRegisterTestReset(QorResetFn fn) {
  std::lock_guard<std::mutex> lock(ResetMutex());
  ResetList().push_back(fn);
}

void QorPlatformResetForTests() {
  std::vector<QorResetFn> copy;
  {
    std::lock_guard<std::mutex> lock(ResetMutex());
    copy = ResetList();
  }
  for (QorResetFn fn : copy) fn();
  t_lastError = 0;
}

int QorCopyTextOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int64_t QorUtf8CodePoints(const char* text, size_t size) {
  int64_t n = 0;
  for (size_t i = 0; i < size; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}

std::string QorToAsciiLower(std::string text) {
  for (char& c : text) c = QorAsciiLower(c);
  return text;
}

std::string QorToAsciiUpper(std::string text) {
  for (char& c : text) c = QorAsciiUpper(c);
  return text;
}

int QorCompareNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(QorAsciiLower(a[i]));
    unsigned char y = static_cast<unsigned char>(QorAsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
