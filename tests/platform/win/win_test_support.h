// Helpers shared by the tests of the window layer.
#pragma once

#include <windows.h>

// Whether two rectangles have the same four edges (compared directly, not
// through the layer under test).
inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
