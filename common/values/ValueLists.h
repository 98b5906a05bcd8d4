// The framework's small lists of numbers and texts (value semantics).
#pragma once

#include <afxstr.h>

#include <vector>

typedef std::vector<int> INTVector;
typedef std::vector<double> DBLVector;
typedef std::vector<CString> STRVector;
