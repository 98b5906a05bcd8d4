// The window manager's work area: the first byte says whether the current
// desktop's number is given, then come 8-byte values as the cardinals of the
// current desktop (if given) and of the desktops' areas, as Xlib hands them
// over. Whatever they hold, the work area stays a non-empty part of the
// screen, and an area list without one whole area leaves it as it was.
#include <windows.h>

#include "qwindisplay.h"
#include "qorfuzz.h"

#include <cstring>
#include <vector>

QOR_FUZZ_TARGET(workarea) {
  if (size < 1 || size > 4096) return 0;
  std::vector<long> values((size - 1) / sizeof(long));
  if (!values.empty()) std::memcpy(values.data(), data + 1, values.size() * sizeof(long));
  const size_t current = (data[0] & 1) && !values.empty() ? 1 : 0;
  QorSetScreenSize(1280, 800);
  const BOOL set = QorSetWorkAreaOfDesktops(values.data(), current, values.data() + current, values.size() - current);
  RECT area{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) QOR_FUZZ_FAIL();
  if (area.left < 0 || area.top < 0 || area.right > 1280 || area.bottom > 800 || area.left >= area.right ||
      area.top >= area.bottom)
    QOR_FUZZ_FAIL();
  if (!set && (area.left != 0 || area.top != 0 || area.right != 1280 || area.bottom != 800)) QOR_FUZZ_FAIL();
  return 0;
}
