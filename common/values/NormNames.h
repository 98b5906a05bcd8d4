// The text name of a design-code (norm) number.
#pragma once

#include <afx.h>

// Codes outside 0 to 32 give "DIN 1045-1"; codes 30 to 32 name the German
// national annex unless plainEurocode is set.
CString GetNormName(int code, BOOL plainEurocode);
