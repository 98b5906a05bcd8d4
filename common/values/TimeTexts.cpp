#include "TimeTexts.h"

#include <afxapp.h>
#include <qwinbase.h>
#include <qwintime.h>
#include <qwinui.h>

#include <climits>
#include <ctime>

#include "TextLists.h"

namespace {

void SystemClock(LONGLONG* seconds, int* milliseconds) {
  SYSTEMTIME st;
  GetSystemTime(&st);
  *milliseconds = st.wMilliseconds;
  *seconds = static_cast<LONGLONG>(time(nullptr));
}

StopWatchClock g_clock = SystemClock;
QorTestResetRegistrar g_resetClock([] { g_clock = SystemClock; });

StopWatch ReadClock() {
  StopWatch now = {0, 0};
  g_clock(&now.seconds, &now.milliseconds);
  return now;
}

LONGLONG ElapsedMs(StopWatch start) {
  const StopWatch now = ReadClock();
  return (now.seconds - start.seconds) * 1000 + (now.milliseconds - start.milliseconds);
}

struct tm NowUtc() {
  const time_t t = static_cast<time_t>(ReadClock().seconds);
  struct tm fields = {};
  gmtime_r(&t, &fields);
  return fields;
}

CString Field(int value, int width, BOOL padded) {
  CString text = IntToString(value, 10);
  return padded ? FitText(text, width, 1, '0', false, false) : text;
}

}  // namespace

void SetStopWatchClock(StopWatchClock clock) { g_clock = clock ? clock : SystemClock; }

StopWatch StopWatchStart() { return ReadClock(); }

int StopWatchElapsed(StopWatch start) {
  const LONGLONG ms = ElapsedMs(start);
  return ms > INT_MAX ? INT_MAX : ms < INT_MIN ? INT_MIN : static_cast<int>(ms);
}

CString StopWatchReport(StopWatch start) {
  const LONGLONG ms = ElapsedMs(start);
  const LONGLONG secs = ms / 1000;
  CString text;
  text.Format("## ::StopWatch::   Total days: %lld, hours: %02d, mins: %02d, secs: %02d, milli: %lld", static_cast<long long>(secs / 86400),
              static_cast<int>(secs / 3600 % 24), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60),
              static_cast<long long>(ms % 1000));
  return text;
}

void StopWatchStop(StopWatch start, BOOL show) {
  const CString text = StopWatchReport(start);
  if (show) AfxMessageBox(text, MB_OK);
}

CString GetDateText(BOOL padded) {
  const struct tm t = NowUtc();
  return Field(t.tm_mday, 2, padded) + "." + Field(t.tm_mon + 1, 2, padded) + "." + Field(t.tm_year + 1900, 4, padded);
}

CString GetDateTextYMD(BOOL padded) {
  const struct tm t = NowUtc();
  return Field(t.tm_year + 1900, 4, padded) + "." + Field(t.tm_mon + 1, 2, padded) + "." + Field(t.tm_mday, 2, padded);
}

CString GetTimeText(BOOL padded, BOOL dots) {
  const struct tm t = NowUtc();
  const char* sep = dots ? "." : ":";
  return Field(t.tm_hour, 2, padded) + sep + Field(t.tm_min, 2, padded) + sep + Field(t.tm_sec, 2, padded);
}

int ShowMessageBox(const char* caption, const char* text, int type) {
  return MessageBox(NULL, text, caption, static_cast<UINT>(type));
}
