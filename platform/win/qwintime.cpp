#include "qwintime.h"

#include <cerrno>
#include <ctime>

namespace {

void FillSystemTime(const struct tm& t, long nanoseconds, LPSYSTEMTIME st) {
  st->wYear = (WORD)(t.tm_year + 1900);
  st->wMonth = (WORD)(t.tm_mon + 1);
  st->wDayOfWeek = (WORD)t.tm_wday;
  st->wDay = (WORD)t.tm_mday;
  st->wHour = (WORD)t.tm_hour;
  st->wMinute = (WORD)t.tm_min;
  st->wSecond = (WORD)t.tm_sec;
  st->wMilliseconds = (WORD)(nanoseconds / 1000000);
}

ULONGLONG MonotonicNanoseconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (ULONGLONG)ts.tv_sec * 1000000000ull + (ULONGLONG)ts.tv_nsec;
}

}  // namespace

void GetSystemTime(LPSYSTEMTIME st) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  gmtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, ts.tv_nsec, st);
}

void GetLocalTime(LPSYSTEMTIME st) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  localtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, ts.tv_nsec, st);
}

DWORD GetTickCount() { return (DWORD)GetTickCount64(); }

ULONGLONG GetTickCount64() { return MonotonicNanoseconds() / 1000000ull; }

void Sleep(DWORD milliseconds) {
  if (milliseconds == INFINITE) {
    for (;;) {
      struct timespec hour = {3600, 0};
      nanosleep(&hour, nullptr);
    }
  }
  struct timespec ts = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
  // A signal interrupts nanosleep; sleep on for what is left.
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
  }
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = (LONGLONG)MonotonicNanoseconds();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000LL;
  return TRUE;
}
