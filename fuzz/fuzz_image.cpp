// Image files: the input is loaded from a file as a bitmap, an icon and a
// cursor. A loaded image reports a positive size, and a bitmap's row size
// holds its width at its colour depth.
#include <windows.h>

#include "qorfuzz.h"


QOR_FUZZ_TARGET(image) {
  QorFuzzScratch scratch;
  scratch.Write("image.bmp", data, size);
  const std::string path = scratch.Win("image.bmp");
  for (UINT type : {IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR}) {
    HANDLE image = LoadImageA(NULL, path.c_str(), type, 0, 0, LR_LOADFROMFILE);
    if (!image) continue;
    int width = 0, height = 0;
    if (!QorImageSize(image, &width, &height) || width <= 0 || height <= 0) QOR_FUZZ_FAIL();
    HANDLE copy = CopyImage(image, type, 16, 16, 0);
    if (type == IMAGE_BITMAP) {
      BITMAP bm = {};
      if (GetObjectA(image, sizeof bm, &bm) != sizeof bm) QOR_FUZZ_FAIL();
      const long long rowBits = static_cast<long long>(bm.bmWidth) * bm.bmBitsPixel;
      if (bm.bmWidth != width || bm.bmHeight != height || bm.bmWidthBytes < 0 ||
          static_cast<long long>(bm.bmWidthBytes) * 8 < rowBits)
        QOR_FUZZ_FAIL();
      DeleteObject(copy);
      DeleteObject(image);
    } else if (type == IMAGE_ICON) {
      DestroyIcon(static_cast<HICON>(copy));
      DestroyIcon(static_cast<HICON>(image));
    } else {
      DestroyCursor(static_cast<HCURSOR>(copy));
      DestroyCursor(static_cast<HCURSOR>(image));
    }
  }
  return 0;
}
