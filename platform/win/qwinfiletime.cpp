// File times: FILETIME (100-ns ticks since 1601-01-01, UTC) to and from
// Unix times and civil dates, compared and turned to local time.
#include "qwinfile.h"
#include "qwinfile_internal.h"

#include <ctime>

using namespace qwinfile_internal::ticks;

namespace {
// Sets ERROR_INVALID_PARAMETER and returns FALSE, so each check below can fail in a single return.
BOOL InvalidParameter() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
}  // namespace

// Nanoseconds are floored to whole 100-ns ticks for both signs: -150 ns gives -((150 + 99) / 100)
// = -2 ticks, the earlier tick. A time before 1601 is clamped to tick 0 rather than returned
// negative.
FILETIME QorFileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
  int64_t ticks = kUnixEpochTicks + seconds * kTicksPerSecond;
  ticks += nanoseconds >= 0 ? nanoseconds / 100 : -((-nanoseconds + 99) / 100);
  return FromTicks(ticks < 0 ? 0 : ticks);
}

int64_t QorUnixSecondsFromFileTime(const FILETIME& fileTime) {
  int64_t t = Ticks(fileTime) - kUnixEpochTicks;
  int64_t sec = t / kTicksPerSecond;
  // Floor division: one tick before the Unix epoch gives t = -1, which truncates to 0 seconds with
  // remainder -1, so the result is corrected to -1.
  return (t % kTicksPerSecond < 0) ? sec - 1 : sec;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  // The ticks are compared as unsigned, so a FILETIME with its top bit set sorts after every
  // ordinary one.
  uint64_t x = (uint64_t)Ticks(*a), y = (uint64_t)Ticks(*b);
  return x < y ? -1 : x > y ? 1 : 0;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME st) {
  // A negative tick count has no civil date here and is refused before any field is written.
  if (!fileTime || !st || Ticks(*fileTime) < 0) return InvalidParameter();
  int64_t ticks = Ticks(*fileTime);
  int64_t days = ticks / kTicksPerDay, rest = ticks % kTicksPerDay;
  // Civil date of a day count (days since 1970-01-01), proleptic Gregorian.
  int64_t z = days - kDays1601To1970 + 719468;
  // Floor division, so a day before the shifted epoch still falls in the earlier 146097-day
  // (400-year) era.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // The year counted here begins in March, so January and February belong to the next civil year.
  int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  st->wYear = (WORD)year;
  st->wMonth = (WORD)month;
  st->wDay = (WORD)day;
  // Day 0 is a Monday, so (0 + 1) % 7 = 1; this matches wDayOfWeek counting from 0 for Sunday.
  st->wDayOfWeek = (WORD)((days + 1) % 7);  // 1601-01-01 was a Monday
  st->wHour = (WORD)(rest / (3600 * kTicksPerSecond));
  st->wMinute = (WORD)(rest / (60 * kTicksPerSecond) % 60);
  st->wSecond = (WORD)(rest / kTicksPerSecond % 60);
  st->wMilliseconds = (WORD)(rest / 10000 % 1000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
  if (!st || !fileTime) return InvalidParameter();
  static const int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = st->wYear, m = st->wMonth;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // Each field is range-checked, and February gets its 29th day only in a Gregorian leap year, so
  // 1900-02-29 is refused and 2000-02-29 is accepted.
  if (y < 1601 || y > 30827 || m < 1 || m > 12 || st->wDay < 1 ||
      st->wDay > kDaysIn[m - 1] + (m == 2 && leap ? 1 : 0) || st->wHour > 23 || st->wMinute > 59 ||
      st->wSecond > 59 || st->wMilliseconds > 999)
    return InvalidParameter();
  // Day count of a civil date (days since 1970-01-01).
  int64_t yy = m <= 2 ? y - 1 : y;
  int64_t era = yy / 400;
  int64_t yoe = yy - era * 400;
  int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + st->wDay - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t days = era * 146097 + doe - 719468 + kDays1601To1970;
  // The time of day is at most 86399 seconds, so the int sum fits before it is widened by
  // kTicksPerSecond.
  int64_t ticks = days * kTicksPerDay +
                  ((st->wHour * 60 + st->wMinute) * 60 + st->wSecond) * kTicksPerSecond +
                  (int64_t)st->wMilliseconds * 10000;
  *fileTime = FromTicks(ticks);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) return InvalidParameter();
  time_t t = (time_t)QorUnixSecondsFromFileTime(*fileTime);
  struct tm local;
  // The offset is the one localtime_r reports for this instant, whole seconds only, so daylight
  // saving follows the date that is converted.
  if (!localtime_r(&t, &local)) return InvalidParameter();
  *localFileTime = FromTicks(Ticks(*fileTime) + (int64_t)local.tm_gmtoff * kTicksPerSecond);
  return TRUE;
}
