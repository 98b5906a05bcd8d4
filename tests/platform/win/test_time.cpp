/*
 * Checks the time functions against the C library: GetSystemTime against time() in UTC,
 * GetLocalTime under a forced time zone, and the tick counts and performance counter across a
 * Sleep. Seconds turns a SYSTEMTIME into Unix seconds with timegm, so comparisons need no
 * local-time conversion.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "qortest.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {


// timegm reads the fields as UTC; the day of week and day of year are left unset because it
// ignores them.
long long Seconds(const SYSTEMTIME& st) {
  struct tm t = {};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  return (long long)timegm(&t);
}

// Adds the millisecond field, so two readings a few ms apart can be compared.
long long Milliseconds(const SYSTEMTIME& st) { return Seconds(st) * 1000 + st.wMilliseconds; }

}  // namespace

TEST(SystemTime, IsUtcWithMilliseconds) {
  // POSIX TZ offsets count west as positive, so -5 means UTC+5.
  QorScopedTimeZone zone("QQQ-5");  // five hours east: local time differs from UTC
  SYSTEMTIME utc, local;
  GetSystemTime(&utc);
  GetLocalTime(&local);
  long long now = (long long)time(nullptr);
  // 2 seconds of slack covers a second boundary between the readings.
  EXPECT_LE(std::llabs(Seconds(utc) - now), 2);
  // Local time must run 5 x 3600 = 18000 seconds ahead of UTC.
  EXPECT_LE(std::llabs(Seconds(local) - now - 5 * 3600), 2);
  struct tm t;
  time_t s = (time_t)Seconds(utc);
  gmtime_r(&s, &t);
  EXPECT_EQ(utc.wDayOfWeek, t.tm_wday);
  EXPECT_LT(utc.wMilliseconds, 1000);

  // Two readings 25 ms apart differ by about that, so milliseconds are real.
  GetSystemTime(&utc);
  Sleep(25);
  SYSTEMTIME later;
  GetSystemTime(&later);
  long long diff = Milliseconds(later) - Milliseconds(utc);
  EXPECT_GE(diff, 25);
  // The upper bound keeps a frozen or second-only clock from passing by chance.
  EXPECT_LT(diff, 1000);
}

TEST(TickCount, IsMonotonicMillisecondsAndSleepWaits) {
  ULONGLONG start = GetTickCount64();
  DWORD start32 = GetTickCount();
  LARGE_INTEGER c0, c1, freq;
  ASSERT_TRUE(QueryPerformanceFrequency(&freq));
  ASSERT_TRUE(QueryPerformanceCounter(&c0));
  Sleep(30);
  ASSERT_TRUE(QueryPerformanceCounter(&c1));
  ULONGLONG elapsed = GetTickCount64() - start;
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 5000u);
  EXPECT_GE(GetTickCount() - start32, 30u);  // unsigned difference survives a wrap
  double seconds = double(c1.QuadPart - c0.QuadPart) / double(freq.QuadPart);
  EXPECT_GE(seconds, 0.030);
  EXPECT_LT(seconds, 5.0);
  // HighPart must be the upper 32 bits of QuadPart.
  EXPECT_EQ(c1.QuadPart >> 32, (LONGLONG)c1.HighPart);
}
