#include "qorxdisplay.h"

// Replaced by the X implementation.
std::unique_ptr<CQorDisplay> QorOpenXDisplay(std::string* why) {
  if (why) *why = "this build has no X display";
  return nullptr;
}

BOOL QorXWindowToPng(CQorDisplay*, HWND, const char*) { return FALSE; }
