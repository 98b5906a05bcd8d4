// Fuzz target of the RTF reader: any bytes are read (behind the "{\rtf"
// start the reader insists on), written, read and written again; reading the
// writing must give the same document model as the first reading, the two
// writings must agree and reading must never fail on well-started input.
// The document is then laid out as the rich edit paints it: a place's point
// leads back to a place painted at that point.
#include <qorrichdoc.h>
#include <qorrichpaint.h>
#include <windows.h>

// The test program of the rich edit compiles this file too, without the
// fuzz support's include folder.
#include "support/qorfuzz.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

QOR_FUZZ_TARGET(rtf) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.compare(0, 5, "{\\rtf") != 0) input.insert(0, "{\\rtf1 ");
  CQorRichDoc first;
  if (!QorReadRtf(input.data(), input.size(), &first)) abort();
  std::string once = QorWriteRtf(first);
  CQorRichDoc second;
  if (!QorReadRtf(once.data(), once.size(), &second)) abort();
  if (!first.SameContent(second)) abort();
  if (QorWriteRtf(second) != once) abort();
  // Partial writings (what a selection streams out) read back as well.
  LONG half = first.Length() / 2;
  std::string part = QorWriteRtf(first, half / 2, half + 1);
  CQorRichDoc third;
  if (!QorReadRtf(part.data(), part.size(), &third)) abort();

  HDC dc = CreateCompatibleDC(NULL);
  const RECT area{1, 1, 240, 600};
  QorRichLook look{half / 2, half + 1, false};
  QorPaintRichDoc(dc, first, area, RGB(255, 255, 255), &look);
  const LONG step = std::max<LONG>(1, first.Length() / 12);
  for (LONG pos = 0; pos <= first.Length(); pos += step) {
    POINT pt{}, again{};
    if (!QorRichPointOfChar(dc, first, area, pos, &pt)) continue;
    LONG hit = QorRichCharFromPoint(dc, first, area, pt);
    if (hit < 0 || hit > first.Length()) abort();
    if (!QorRichPointOfChar(dc, first, area, hit, &again) || again.x != pt.x || again.y != pt.y) abort();
  }
  DeleteDC(dc);
  return 0;
}
