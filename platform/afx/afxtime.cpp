/*
 * Keeps calendar times and time spans as whole seconds in a time_t. Calendar fields reach a CTime
 * through mktime in local time, and a FILETIME through its tick count moved to the 1970 epoch. The
 * field getters and Format convert back through localtime_r on every call, FormatGmt through
 * gmtime_r, and both print with strftime. CTimeSpan::Format parses its own %D, %H, %M and %S.
 */
#include "afxtime.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
const LONGLONG kFileTimeEpoch = 116444736000000000LL;

// dst below 0 lets mktime decide on daylight time; mktime also normalizes fields, so month 13
// becomes January of the next year.
time_t MakeLocal(int year, int month, int day, int hour, int minute, int second, int dst) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
  return mktime(&t);
}

// Null or empty formats give ""; the buffer tries 128, 512, 2048, 8192, 32768 and 131072 bytes.
CString StrFTime(const char* format, const struct tm& t) {
  if (!format || !*format) return CString();
  // strftime returns 0 both for "buffer too small" and for an empty result;
  // grow a few times, then take the empty result as meant.
  for (size_t size = 128; size <= 128 * 1024; size *= 4) {
    std::vector<char> buf(size);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    size_t n = strftime(buf.data(), size, format, &t);
#pragma GCC diagnostic pop
    if (n > 0) return CString(buf.data(), (int)n);
  }
  return CString();
}

}  // namespace

// (1, 2, 3, 4) gives (24 + 2) * 3600 + 180 + 4 = 93784 seconds; days is widened to time_t before
// multiplying.
CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
    : m_span(((time_t)days * 24 + hours) * 3600 + (time_t)minutes * 60 + seconds) {}

CString CTimeSpan::Format(const char* format) const {
  CString out;
  if (!format) return out;
  for (const char* p = format; *p; ++p) {
    // A '%' ending the format is copied as text; an unknown %x keeps both characters.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out.AppendFormat("%lld", (long long)GetDays()); break;
      case 'H': out.AppendFormat("%02d", (int)GetHours()); break;
      case 'M': out.AppendFormat("%02d", (int)GetMinutes()); break;
      case 'S': out.AppendFormat("%02d", (int)GetSeconds()); break;
      case '%': out += '%'; break;
      default:
        out += '%';
        out += *p;
    }
  }
  return out;
}

CTime CTime::GetCurrentTime() noexcept { return CTime(time(nullptr)); }

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
    : m_time(MakeLocal(year, month, day, hour, minute, second, dst)) {}

CTime::CTime(const SYSTEMTIME& st, int dst)
    : m_time(MakeLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst)) {}

CTime::CTime(const FILETIME& ft, int) {
  LONGLONG ticks = (LONGLONG)(((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime);
  // 10,000,000 ticks per second; dst is ignored and no local-time conversion happens.
  m_time = (time_t)((ticks - kFileTimeEpoch) / 10000000LL);
}

struct tm CTime::Local() const {
  struct tm t = {};
  localtime_r(&m_time, &t);
  return t;
}

int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
// Sunday gives 1, Saturday 7.
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }

CString CTime::Format(const char* format) const {
  struct tm t;
  if (!localtime_r(&m_time, &t)) return CString();
  return StrFTime(format, t);
}

CString CTime::FormatGmt(const char* format) const {
  struct tm t;
  if (!gmtime_r(&m_time, &t)) return CString();
  return StrFTime(format, t);
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t;
  // SYSTEMTIME holds years 1601..30827 only; wDayOfWeek stays 0-based unlike GetDayOfWeek, and
  // milliseconds are 0.
  if (!localtime_r(&m_time, &t) || t.tm_year + 1900 < 1601 || t.tm_year + 1900 > 30827) return FALSE;
  st.wYear = (WORD)(t.tm_year + 1900);
  st.wMonth = (WORD)(t.tm_mon + 1);
  st.wDayOfWeek = (WORD)t.tm_wday;
  st.wDay = (WORD)t.tm_mday;
  st.wHour = (WORD)t.tm_hour;
  st.wMinute = (WORD)t.tm_min;
  st.wSecond = (WORD)t.tm_sec;
  st.wMilliseconds = 0;
  return TRUE;
}
