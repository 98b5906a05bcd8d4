// CTime (a point in time, 64-bit seconds since 1970, shown in local time) and
// CTimeSpan (a signed number of seconds).
#pragma once

#include <windows.h>

#include "afxstr.h"

#include <compare>
#include <ctime>

class CTimeSpan {
 public:
  CTimeSpan() noexcept = default;
  CTimeSpan(time_t seconds) noexcept : m_span(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept;

  LONGLONG GetDays() const noexcept { return m_span / 86400; }
  LONGLONG GetTotalHours() const noexcept { return m_span / 3600; }
  LONG GetHours() const noexcept { return (LONG)(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const noexcept { return m_span / 60; }
  LONG GetMinutes() const noexcept { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const noexcept { return m_span; }
  LONG GetSeconds() const noexcept { return (LONG)(m_span - GetTotalMinutes() * 60); }
  time_t GetTimeSpan() const noexcept { return m_span; }

  // "%D" total days, "%H" hours 00-23, "%M" minutes 00-59, "%S" seconds
  // 00-59, "%%" a percent sign; any other text is copied.
  CString Format(const char* format) const;

  CTimeSpan operator+(CTimeSpan other) const noexcept { return CTimeSpan(m_span + other.m_span); }
  CTimeSpan operator-(CTimeSpan other) const noexcept { return CTimeSpan(m_span - other.m_span); }
  CTimeSpan& operator+=(CTimeSpan other) noexcept { m_span += other.m_span; return *this; }
  CTimeSpan& operator-=(CTimeSpan other) noexcept { m_span -= other.m_span; return *this; }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  time_t m_span = 0;
};

class CTime {
 public:
  static CTime GetCurrentTime() noexcept;

  CTime() noexcept = default;
  CTime(time_t time) noexcept : m_time(time) {}
  // A local time; dst < 0 lets the time zone rules decide about daylight
  // saving, 0 says standard time, > 0 daylight saving time. Out-of-range
  // fields are normalised (month 13 is January of the next year).
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  CTime(const SYSTEMTIME& localTime, int dst = -1);  // a local time, as MFC
  CTime(const FILETIME& fileTime, int dst = -1);     // a UTC point in time

  time_t GetTime() const noexcept { return m_time; }
  int GetYear() const;
  int GetMonth() const;      // 1-12
  int GetDay() const;        // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday

  // strftime in local time (Format) or UTC (FormatGmt).
  CString Format(const char* format) const;
  CString FormatGmt(const char* format) const;
  // The local time as a SYSTEMTIME (milliseconds 0); FALSE outside its range.
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
  CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
  CTimeSpan operator-(CTime other) const noexcept { return CTimeSpan(m_time - other.m_time); }
  CTime& operator+=(CTimeSpan span) noexcept { m_time += span.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan span) noexcept { m_time -= span.GetTimeSpan(); return *this; }
  auto operator<=>(const CTime&) const = default;

 private:
  struct tm Local() const;
  time_t m_time = 0;
};
