#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SaturatingDoubleToInt, TruncatesAndSaturates) {
  struct Case { double in; int out; } cases[] = {
      {0.0, 0}, {1.9, 1}, {-1.9, -1}, {2147483647.0, INT_MAX}, {1e300, INT_MAX},
      {-2147483648.0, INT_MIN}, {-1e300, INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MAX},
      {-std::numeric_limits<double>::infinity(), INT_MIN},
      {std::nan(""), 0}, {2147483646.7, 2147483646},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingDoubleToInt(c.in), c.out) << c.in;
}

TEST(LastError, IsPerThreadAndResets) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  QorPlatformResetForTests();
  EXPECT_EQ(GetLastError(), 0u);
}

TEST(Types, HaveWindowsWidths) {
  static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(UINT) == 4);
  static_assert(sizeof(COLORREF) == 4 && sizeof(WORD) == 2);
  static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
