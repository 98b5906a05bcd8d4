// A millisecond stop watch, the current UTC date and time as texts, and a
// plain message box. All times are UTC; the local time zone is never used.
#pragma once

#include <afxstr.h>
#include <wintypes.h>

struct StopWatch {
  LONGLONG seconds;  // since 1970-01-01 00:00 UTC
  int milliseconds;  // 0 to 999
};

// The clock the stop watch and the texts read: seconds since 1970 UTC and
// the millisecond part. Replaceable for tests; NULL restores the system
// clock (the platform's tests reset it as well).
typedef void (*StopWatchClock)(LONGLONG* seconds, int* milliseconds);
void SetStopWatchClock(StopWatchClock clock);

StopWatch StopWatchStart();
// Milliseconds since start, held within the int range.
int StopWatchElapsed(StopWatch start);
// The report text of the time since start.
CString StopWatchReport(StopWatch start);
// Builds the report and, when show is set, shows it with an OK button.
void StopWatchStop(StopWatch start, BOOL show);

// d.m.yyyy, yyyy.m.d and h:m:s; padded gives 4-digit years and 2-digit
// fields; dots replaces the colons by points.
CString GetDateText(BOOL padded);
CString GetDateTextYMD(BOOL padded);
CString GetTimeText(BOOL padded, BOOL dots);

// A system message box without owner; returns the button pressed.
int ShowMessageBox(const char* caption, const char* text, int type);
