#include <afx.h>

#include <gtest/gtest.h>

#include "qortest.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {


const char* kCet = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

TEST(CTimeSpan, FormatsAndSplitsLikeMfc) {
  struct Case {
    time_t seconds;
    const char* format;
    const char* text;
  } cases[] = {
      {90061, "%D %H %M %S", "1 01 01 01"},
      {0, "%D:%H:%M:%S", "0:00:00:00"},
      {86399, "%H:%M:%S", "23:59:59"},
      {400 * 86400 + 5, "%D days, %S s, 100%%", "400 days, 05 s, 100%"},
      {59, "%x %", "%x %"},  // unknown codes and a trailing "%" stay as written
  };
  for (const Case& c : cases) EXPECT_STREQ(CTimeSpan(c.seconds).Format(c.format), c.text) << c.format;

  CTimeSpan span(2, 3, 4, 5);
  EXPECT_EQ(span.GetTotalSeconds(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
  EXPECT_EQ(span.GetDays(), 2);
  EXPECT_EQ(span.GetHours(), 3);
  EXPECT_EQ(span.GetTotalHours(), 51);
  EXPECT_EQ(span.GetMinutes(), 4);
  EXPECT_EQ(span.GetTotalMinutes(), 51 * 60 + 4);
  EXPECT_EQ(span.GetSeconds(), 5);
  EXPECT_TRUE(span - CTimeSpan(5) < span);
  EXPECT_EQ((span + CTimeSpan(55)).GetMinutes(), 5);
}

TEST(CTime, SystemTimeRoundTripsInLocalTime) {
  QorScopedTimeZone zone(kCet);
  // Winter, summer, and the last day of a leap February.
  SYSTEMTIME cases[] = {{2024, 1, 2, 16, 8, 30, 5, 0}, {2023, 7, 4, 6, 23, 59, 59, 0}, {2024, 2, 4, 29, 0, 0, 0, 0}};
  for (const SYSTEMTIME& st : cases) {
    CTime t(st);
    SYSTEMTIME back = {};
    ASSERT_TRUE(t.GetAsSystemTime(back));
    EXPECT_EQ(memcmp(&back, &st, sizeof st), 0) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond), t);
    EXPECT_EQ(t.GetDayOfWeek(), st.wDayOfWeek + 1);
  }
  // Local 2024-01-16 08:30:05 CET is 07:30:05 UTC.
  CTime winter(cases[0]);
  EXPECT_EQ(winter.GetTime(), 1705390205);
  EXPECT_EQ(winter.GetHour(), 8);
  EXPECT_STREQ(winter.Format("%d/%m/%y %H:%M:%S"), "16/01/24 08:30:05");
  EXPECT_STREQ(winter.FormatGmt("%Y-%m-%d %H:%M"), "2024-01-16 07:30");
  EXPECT_STREQ(CTime(cases[1]).Format("%d/%m/%y %H:%M:%S"), "06/07/23 23:59:59");  // CEST
  EXPECT_STREQ(winter.Format(""), "");
}

TEST(CTime, FileTimeArithmeticAndCurrentTime) {
  QorScopedTimeZone zone(kCet);
  // 2024-01-16 07:30:05 UTC as 100 ns steps since 1601.
  ULONGLONG ticks = (1705390205ULL + 11644473600ULL) * 10000000ULL + 1234567;
  FILETIME ft = {(DWORD)ticks, (DWORD)(ticks >> 32)};
  CTime t(ft);
  EXPECT_EQ(t.GetTime(), 1705390205);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 1);
  EXPECT_EQ(t.GetDay(), 16);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 5);

  CTime later = t + CTimeSpan(1, 16, 0, 0);  // across midnight
  EXPECT_EQ(later.GetDay(), 18);
  EXPECT_EQ(later.GetHour(), 0);
  EXPECT_EQ((later - t).GetTotalHours(), 40);
  EXPECT_TRUE(t < later && later != t && later - CTimeSpan(144000) == t);

  time_t before = time(nullptr);
  time_t now = CTime::GetCurrentTime().GetTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, before + 2);
  EXPECT_GT(sizeof(now), 4u);
}
