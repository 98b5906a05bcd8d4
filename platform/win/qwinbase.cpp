#include "qwinbase.h"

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
