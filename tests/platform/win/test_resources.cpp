/*
 * Tests the in-memory resource table that QorRegisterResource fills per module and that the Win32
 * loaders read back. Each test registers static data under a fake module handle. It then checks
 * what FindResourceA, LoadStringA, LoadIconA, LoadBitmapA and LoadImageA return: the registered
 * pointer and size, fresh copies, resized handles or null. The Resources fixture unregisters both
 * fake modules in TearDown, so no registration carries into the next test. Its QorTestFolder base
 * supplies the scratch folder that the file-loading tests write .bmp and .ico files into,
 * including headers with impossible sizes.
 */
#include <windows.h>

#include "qortest.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Two made-up modules; each test drops their resources again.
HINSTANCE const kModuleA = reinterpret_cast<HINSTANCE>(0x7A000000);
HINSTANCE const kModuleB = reinterpret_cast<HINSTANCE>(0x7B000000);

// Fixture built on QorTestFolder, whose m_dir gives the scratch folder in both its Linux (Os) and
// Windows (Win) forms.
class Resources : public QorTestFolder {
 protected:
  // Runs even when an ASSERT ends a test early, so resources registered by a failed test never
  // reach the next one.
  void TearDown() override {
    QorUnregisterModuleResources(kModuleA);
    QorUnregisterModuleResources(kModuleB);
    QorTestFolder::TearDown();
  }
};

// Id 101 is registered under two modules and two kinds, plus a named kind and a "#180" name, so a
// lookup must match module, kind and name together.
TEST_F(Resources, ModulesKindsAndNamesStayApart) {
  // Static, so the registered pointers stay valid for the whole test; the bitmap lookup below
  // expects this very address back.
  static const char alpha[] = "Alpha", beta[] = "Beta", rtf[] = "{\\rtf1}";
  static const QOR_BITMAPRES bitmap{16, 14, 24, NULL};
  static const QOR_ICONRES icon{20, 20};
  // The size is the text length without a NUL (5 for "Alpha"), and LoadStringA reports the same
  // count.
  ASSERT_TRUE(QorRegisterResource(kModuleA, RT_STRING, MAKEINTRESOURCE(101), alpha, 5));
  ASSERT_TRUE(QorRegisterResource(kModuleB, RT_STRING, MAKEINTRESOURCE(101), beta, 4));
  ASSERT_TRUE(QorRegisterResource(kModuleA, RT_BITMAP, MAKEINTRESOURCE(101), &bitmap, sizeof bitmap));
  // sizeof rtf - 1 drops the array's NUL, so 7 bytes are stored and the string rebuilt below from
  // pointer and size matches with no NUL inside.
  ASSERT_TRUE(QorRegisterResource(kModuleA, "rtf", "Intro", rtf, sizeof rtf - 1));
  // "#180" is given as a name string; the lookups below reach it through MAKEINTRESOURCE(180) as
  // well.
  ASSERT_TRUE(QorRegisterResource(kModuleB, RT_ICON, "#180", &icon, sizeof icon));

  // One buffer is reused by every LoadStringA here; 32 bytes hold either text and its NUL.
  char buffer[32];
  EXPECT_EQ(LoadStringA(kModuleA, 101, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Alpha");
  EXPECT_EQ(LoadStringA(kModuleB, 101, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "Beta");

  // The same id of another kind, names without regard to case, "#n" = n.
  HRSRC found = FindResourceA(kModuleA, MAKEINTRESOURCE(101), RT_BITMAP);
  ASSERT_NE(found, nullptr);
  // LoadResource and LockResource give back the registered address itself, not a copy.
  EXPECT_EQ(LockResource(LoadResource(kModuleA, found)), &bitmap);
  EXPECT_EQ(SizeofResource(kModuleA, found), sizeof bitmap);
  // Module B has no bitmap 101, only a string with that id.
  EXPECT_EQ(FindResourceA(kModuleB, MAKEINTRESOURCE(101), RT_BITMAP), nullptr);
  // Name and kind given in upper case still find what was registered as "Intro" and "rtf".
  HRSRC text = FindResourceA(kModuleA, "INTRO", "RTF");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(LoadResource(kModuleA, text)), SizeofResource(kModuleA, text)),
            "{\\rtf1}");
  // "#3" is the numeric kind 3, which is RT_ICON, and MAKEINTRESOURCE(180) stands for the name
  // "#180", so both spellings must reach the same HRSRC; language 0 is passed to FindResourceExA.
  EXPECT_EQ(FindResourceExA(kModuleB, "#3", MAKEINTRESOURCE(180), 0), FindResourceA(kModuleB, "#180", RT_ICON));
  EXPECT_EQ(FindResourceA(kModuleB, MAKEINTRESOURCE(180), RT_BITMAP), nullptr);
  // A failed lookup sets the last error, which tells a missing name apart from other failures.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));

  // A module's resources go when it does; old HRSRCs then find nothing.
  QorUnregisterModuleResources(kModuleA);
  // After unregistering module A, even an id it had is gone.
  EXPECT_EQ(FindResourceA(kModuleA, MAKEINTRESOURCE(101), RT_BITMAP), nullptr);
  // found was taken before unregistering; it now yields null and size 0 instead of the old data.
  EXPECT_EQ(LoadResource(kModuleA, found), nullptr);
  EXPECT_EQ(SizeofResource(kModuleA, found), 0u);
  // Module B's string survives, because unregistering works per module.
  EXPECT_EQ(LoadStringA(kModuleB, 101, buffer, sizeof buffer), 4);
}

// A UTF-8 text loaded into buffers that are too small must stop before a split multibyte sequence
// and still end in a NUL.
TEST_F(Resources, LoadStringCopiesWholeCharacters) {
  static const char text[] = "Gr\xC3\xB6\xC3\x9F" "e";   // "Größe", 7 bytes
  ASSERT_TRUE(QorRegisterResource(kModuleA, RT_STRING, MAKEINTRESOURCE(7), text, sizeof text - 1));
  char buffer[8];
  // The 'x' fill makes a missing NUL show up in the STREQ checks.
  std::memset(buffer, 'x', sizeof buffer);
  // The return counts bytes copied without the NUL, not characters.
  EXPECT_EQ(LoadStringA(kModuleA, 7, buffer, 4), 2);   // "Grö" needs 4 bytes and the NUL
  EXPECT_STREQ(buffer, "Gr");
  // A 6-byte buffer holds 5 bytes before the NUL: "Grö" takes 4, and the fifth would be ß's first
  // byte alone, so the copy stops at 4.
  EXPECT_EQ(LoadStringA(kModuleA, 7, buffer, 6), 4);   // half of "ß" is left out
  EXPECT_STREQ(buffer, "Gr\xC3\xB6");
  const char* direct = nullptr;
  // With size 0 the buffer argument is treated as a place for a pointer to the registered text,
  // and the full length 7 comes back.
  EXPECT_EQ(LoadStringA(kModuleA, 7, reinterpret_cast<LPSTR>(&direct), 0), 7);   // size 0: the text itself
  EXPECT_EQ(direct, text);
  // Id 8 is not registered, so 0 comes back and the buffer is left as an empty string.
  EXPECT_EQ(LoadStringA(kModuleA, 8, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // A null buffer with a nonzero size gives 0 instead of a write.
  EXPECT_EQ(LoadStringA(kModuleA, 7, NULL, 10), 0);
}

// Covers stock icons and cursors under a null module, icons and bitmaps from registered resources,
// resizing through LoadImageA, and splitting an icon with GetIconInfo.
TEST_F(Resources, IconsCursorsAndBitmaps) {
  HICON error = LoadIconA(NULL, IDI_ERROR);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(LoadIconA(NULL, IDI_HAND), error);   // stock icons are shared
  int width = 0, height = 0;
  // Stock icons come out 32 x 32.
  EXPECT_TRUE(QorImageSize(error, &width, &height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  // Every other stock icon id must load too.
  for (LPCSTR id : {IDI_WARNING, IDI_INFORMATION, IDI_QUESTION, IDI_APPLICATION}) EXPECT_NE(LoadIconA(NULL, id), nullptr);
  EXPECT_TRUE(DestroyIcon(error));   // accepted, and the icon stays
  // Null size pointers are accepted, and the call still succeeding shows the stock icon is alive
  // after DestroyIcon.
  EXPECT_TRUE(QorImageSize(error, NULL, NULL));
  // A numeric id that no stock icon has gives null under a null module.
  EXPECT_EQ(LoadIconA(NULL, MAKEINTRESOURCE(101)), nullptr);
  EXPECT_NE(LoadCursorA(NULL, IDC_ARROW), nullptr);
  // The arrow cursor is a handle distinct from the application icon.
  EXPECT_NE(static_cast<HANDLE>(LoadCursorA(NULL, IDC_ARROW)), static_cast<HANDLE>(LoadIconA(NULL, IDI_APPLICATION)));

  static const QOR_ICONRES icon{16, 16};
  static const QOR_BITMAPRES bitmap{100, 142, 8, NULL};
  // LoadIconA finds the icon for module A under RT_GROUP_ICON; the registration results are not
  // checked here, but a failure would show in the loads below.
  QorRegisterResource(kModuleA, RT_GROUP_ICON, MAKEINTRESOURCE(132), &icon, sizeof icon);
  QorRegisterResource(kModuleA, RT_BITMAP, MAKEINTRESOURCE(544), &bitmap, sizeof bitmap);
  HICON own = LoadIconA(kModuleA, MAKEINTRESOURCE(132));
  ASSERT_NE(own, nullptr);
  // The size comes from the QOR_ICONRES data: 16 wide.
  EXPECT_TRUE(QorImageSize(own, &width, &height));
  EXPECT_EQ(width, 16);
  // The same id under module B finds nothing.
  EXPECT_EQ(LoadIconA(kModuleB, MAKEINTRESOURCE(132)), nullptr);

  // The bitmap is built from the QOR_BITMAPRES fields without pixel data, and GetObjectA reports
  // those fields back.
  HBITMAP loaded = LoadBitmapA(kModuleA, MAKEINTRESOURCE(544));
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(loaded, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 100);
  EXPECT_EQ(bm.bmHeight, 142);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  EXPECT_NE(LoadBitmapA(kModuleA, MAKEINTRESOURCE(544)), loaded);   // a new bitmap per call
  EXPECT_TRUE(DeleteObject(loaded));

  // Asking for 24 x 24 gives a new, scaled icon that the caller destroys.
  HANDLE resized = LoadImageA(kModuleA, MAKEINTRESOURCE(132), IMAGE_ICON, 24, 24, LR_DEFAULTCOLOR);
  EXPECT_TRUE(QorImageSize(resized, &width, &height));
  EXPECT_EQ(width, 24);
  EXPECT_TRUE(DestroyIcon(static_cast<HICON>(resized)));
  // A second DestroyIcon on a loaded icon fails, unlike the stock icon above, which accepted the
  // call and stayed.
  EXPECT_FALSE(DestroyIcon(static_cast<HICON>(resized)));
  // Nothing is registered as 545 in this test, so null.
  EXPECT_EQ(LoadImageA(kModuleA, MAKEINTRESOURCE(545), IMAGE_BITMAP, 0, 0, 0), nullptr);

  ICONINFO info{};
  // fIcon true marks an icon rather than a cursor.
  ASSERT_TRUE(GetIconInfo(own, &info));
  EXPECT_TRUE(info.fIcon);
  // The color bitmap keeps the icon's 16 x 16 size.
  EXPECT_TRUE(QorImageSize(info.hbmColor, &width, &height));
  EXPECT_EQ(width, 16);
  // Rebuilding an icon from its parts gives the same size.
  HICON rebuilt = CreateIconIndirect(&info);
  EXPECT_TRUE(QorImageSize(rebuilt, &width, &height));
  EXPECT_EQ(height, 16);
  // The bitmaps from GetIconInfo belong to the caller, so they are deleted here along with the
  // rebuilt icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(rebuilt);

  // Both start as non-null markers, so the test sees ExtractIconExA overwrite them with null.
  HICON large = reinterpret_cast<HICON>(1), small = reinterpret_cast<HICON>(1);
  // Index -1 asks for the icon count, which is 0 for this path.
  EXPECT_EQ(ExtractIconExA("C:\\prog\\qor.exe", -1, NULL, NULL, 0), 0u);
  // Asking for one icon at index 0 extracts none, returns 0 and nulls both outputs.
  EXPECT_EQ(ExtractIconExA("C:\\prog\\qor.exe", 0, &large, &small, 1), 0u);
  EXPECT_EQ(large, nullptr);
  EXPECT_EQ(small, nullptr);
}

// Rows stored bottom-up in the resource come out of GetBitmapBits top row first, and a CopyImage
// copy keeps that order in its own pixel store.
TEST_F(Resources, ALoadedBitmapHandsOutItsTopRowFirst) {
  // Two rows of 2 pixels at 24 bits (6 bytes, word-aligned), bottom row first
  // as a resource stores them.
  static const BYTE pixels[] = {1, 1, 1, 2, 2, 2, 9, 9, 9, 8, 8, 8};
  // 2 x 2 pixels at 24 bits: each row is 2 x 3 = 6 bytes, already even, so there are no pad bytes
  // and 12 bytes in all.
  static const QOR_BITMAPRES bitmap{2, 2, 24, pixels};
  QorRegisterResource(kModuleA, RT_BITMAP, MAKEINTRESOURCE(545), &bitmap, sizeof bitmap);
  HBITMAP loaded = LoadBitmapA(kModuleA, MAKEINTRESOURCE(545));
  ASSERT_NE(loaded, nullptr);
  BYTE out[12] = {};
  ASSERT_EQ(GetBitmapBits(loaded, sizeof out, out), 12);
  // The stored second row (9 9 9, 8 8 8) is the top row, so it comes first.
  const BYTE expected[] = {9, 9, 9, 8, 8, 8, 1, 1, 1, 2, 2, 2};
  EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(expected)));
  // Size 0 x 0 with no flags copies at the original size.
  HANDLE copy = CopyImage(loaded, IMAGE_BITMAP, 0, 0, 0);
  BYTE copied[12] = {};
  ASSERT_EQ(GetBitmapBits(static_cast<HBITMAP>(copy), sizeof copied, copied), 12);
  EXPECT_TRUE(std::equal(std::begin(copied), std::end(copied), std::begin(expected)));
  DeleteObject(loaded);   // the copy keeps its own rows
  ASSERT_EQ(GetBitmapBits(static_cast<HBITMAP>(copy), sizeof copied, copied), 12);
  EXPECT_TRUE(std::equal(std::begin(copied), std::end(copied), std::begin(expected)));
  DeleteObject(copy);
}

// Writes a minimal .bmp and .ico into the scratch folder and checks that LoadImageA with
// LR_LOADFROMFILE takes width and height from their headers, and refuses junk, missing files and a
// type mismatch.
TEST_F(Resources, LoadImageFromFileReadsTheHeaderSize) {
  // A 40-byte info header with a negative (top-down) height.
  std::string bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  // Offset 14 holds the info header size, 40; the width is at 18, the height at 22 and the bit
  // count at 28, all little-endian.
  bmp[14] = 40;
  bmp[18] = 24;                                            // width 24
  // 0xF0 with 0xFF in the three bytes above forms 0xFFFFFFF0, which is -16 as an int32.
  bmp[22] = static_cast<char>(0xF0);                       // height -16
  bmp[23] = bmp[24] = bmp[25] = static_cast<char>(0xFF);
  bmp[28] = 24;
  QorWriteFile(m_dir.Os("pic.bmp"), bmp);
  // An icon directory: reserved 0, type 1, one entry whose first two bytes, 0x30 and 0x20, are the
  // width 48 and height 32 checked below; the rest is zeros.
  std::string ico = std::string("\0\0\1\0\1\0", 6) + std::string("\x30\x20", 2) + std::string(14, '\0');
  QorWriteFile(m_dir.Os("app.ico"), ico);
  QorWriteFile(m_dir.Os("junk.bmp"), "not a bitmap");

  int width = 0, height = 0;
  // This call gives a full Windows-form path from m_dir.Win, while the later calls pass bare file
  // names that the asserts expect to reach the same files.
  HANDLE picture = LoadImageA(NULL, m_dir.Win("pic.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_TRUE(QorImageSize(picture, &width, &height));
  EXPECT_EQ(width, 24);
  // 16, not -16: a top-down header only changes the row order.
  EXPECT_EQ(height, 16);
  HANDLE icon = LoadImageA(NULL, "app.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_LOADTRANSPARENT);
  ASSERT_TRUE(QorImageSize(icon, &width, &height));
  EXPECT_EQ(width, 48);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(LoadImageA(NULL, "junk.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(NULL, "missing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(NULL, "app.ico", IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE), nullptr);   // an icon is no cursor
  DeleteObject(picture);
  DestroyIcon(static_cast<HICON>(icon));
}

// A .bmp info header with the given width, height and bits per pixel.
std::string BitmapFile(int32_t width, int32_t height, int bitsPerPixel) {
  std::string bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  // Only the 54-byte header is written, with no pixel data after it.
  bmp[14] = 40;
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = static_cast<char>(static_cast<uint32_t>(width) >> (8 * i));
    bmp[22 + i] = static_cast<char>(static_cast<uint32_t>(height) >> (8 * i));
  }
  bmp[28] = static_cast<char>(bitsPerPixel);
  return bmp;
}

// Sizes in an image header are checked before anything is computed from
// them: a crafted width or bit count is refused, never wrapped in int.
TEST_F(Resources, ImageHeadersWithImpossibleSizesAreRefused) {
  struct Case {
    int32_t width, height;
    int bits;
  } refused[] = {
      {INT32_MAX, 1, 24}, {0x10000000, 1, 32}, {1, INT32_MAX, 24}, {65536, 1, 1},   // sides
      {65535, 65535, 32},                                                              // 16 GiB of pixels
      {0, 5, 24}, {-5, 5, 24}, {16, 16, 0}, {16, 16, 7}, {16, 16, 64},               // zero, negative, bits
  };
  // Each case rewrites the same file, so a refusal can't come from an earlier case's data.
  for (const Case& c : refused) {
    QorWriteFile(m_dir.Os("crafted.bmp"), BitmapFile(c.width, c.height, c.bits));
    // The streamed numbers name the failing case in the test output.
    EXPECT_EQ(LoadImageA(NULL, "crafted.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
        << c.width << " x " << c.height << " x " << c.bits;
  }
  // The largest side still loads, and its row size comes out whole.
  QorWriteFile(m_dir.Os("wide.bmp"), BitmapFile(65535, 1, 32));
  HANDLE wide = LoadImageA(NULL, "wide.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_TRUE(wide);
  BITMAP bm = {};
  ASSERT_EQ(GetObjectA(wide, sizeof bm, &bm), (int)sizeof bm);
  EXPECT_EQ(bm.bmWidth, 65535);
  // 65535 x 3 = 196605 bytes is odd, so one pad byte gives 196606.
  EXPECT_EQ(bm.bmWidthBytes, 65535 * 3 + 1);   // loaded as 24 bits, rounded to a WORD
  // Sizes from the caller are held to the same bounds.
  EXPECT_EQ(CopyImage(wide, IMAGE_BITMAP, 65535, 65535, 0), nullptr);
  // An INT32_MAX width from the caller is refused just as it is in a header.
  EXPECT_EQ(CreateBitmap(INT32_MAX, 2, 1, 32, NULL), nullptr);
  EXPECT_EQ(LoadImageA(NULL, "wide.bmp", IMAGE_BITMAP, 65535, 65535, LR_LOADFROMFILE), nullptr);
  // An INT_MAX width on a stock icon request is refused as well.
  EXPECT_EQ(LoadImageA(NULL, MAKEINTRESOURCE(32512), IMAGE_ICON, INT_MAX, 16, 0), nullptr);   // IDI_APPLICATION
  EXPECT_EQ(ImageList_Create(INT_MAX, 16, ILC_COLOR32, 1, 1), nullptr);
  DeleteObject(wide);
}

}  // namespace
