// Numeric helpers: angle normalisation and readability, right-angle
// multiples, cubic roots, rounding, arc segment counts and Shell sorts.
#include "geotest.h"

#include "SBNumeric.h"

#include <climits>

using SBNumeric = GeoTest;

// Angles are mapped into [0, 2 pi): -pi / 2 becomes 3 pi / 2 and 7 pi becomes pi.
TEST_F(SBNumeric, NormalizeAngleAndQuadrants) {
  struct Case {
    double in, out;
  } cases[] = {
      {-kPi / 2, 3 * kPi / 2}, {5 * kPi / 2, kPi / 2}, {0, 0}, {-0.1, 2 * kPi - 0.1}, {7 * kPi, kPi},
      {-3 * kPi / 4, 5 * kPi / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-12) << c.in;
  // The sine of 2 pi is -2.4e-16; the 1e-15 rounding of the transformation
  // into the plane's frame turns it into a plain 0.
  EXPECT_EQ(NormalizeAngle(2 * kPi), 0.0);
  // An angle a little further below a full turn keeps its place below 2 pi.
  EXPECT_NEAR(NormalizeAngle(-1e-9), 2 * kPi - 1e-9, 1e-14);

  // Quadrant index 0 starts at 0, 1 at pi / 2 and 2 at pi; -0.1 normalizes into the last quarter,
  // index 3.
  EXPECT_EQ(GetQuadrant(-0.1), 3);
  EXPECT_EQ(GetQuadrant(kPi), 2);
  EXPECT_EQ(GetQuadrant(kPi / 2), 1);
  EXPECT_EQ(GetQuadrant(0.3), 0);
}

// Unreadable angles are turned by pi: 150 degrees becomes 330. -90 degrees normalizes to 270,
// which is unreadable, and becomes 90. 120 degrees is readable, but an angle just under 300
// degrees is not and is turned to just under 120.
TEST_F(SBNumeric, ReadableAngles) {
  const double deg = kPi / 180;
  struct Case {
    double in, out;
    int readable;
  } cases[] = {
      {150 * deg, 330 * deg, 0}, {90 * deg, 90 * deg, 1}, {310 * deg, 310 * deg, 1},
      {-90 * deg, 90 * deg, 0},  {-30 * deg, 330 * deg, 1}, {2 * kPi / 3, 2 * kPi / 3, 1},
      {-kPi / 3 - 1e-9, 2 * kPi / 3 - 1e-9, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsReadableAngle(c.in), c.readable) << c.in / deg;
    EXPECT_NEAR(GetReadableAngle(c.in), c.out, 1e-12) << c.in / deg;
  }
}

// pi + 1e-7 and 3 pi / 2 - 1e-7 count as multiples, but pi - 1e-7 does not.
TEST_F(SBNumeric, RightAngleMultiples) {
  struct Case {
    double in;
    int result;
  } cases[] = {{kPi, 1}, {kPi + 1e-7, 1}, {kPi - 1e-7, 0}, {0, 1}, {-kPi / 2, 1}, {-kPi / 2 - 1e-7, 1}, {1, 0}};
  for (const Case& c : cases) {
    double r = -1;
    EXPECT_EQ(IsRightAngleMultiple(c.in, r), c.result) << c.in;
    // r is written in every case and is never negative.
    EXPECT_GE(r, 0);
  }
  double r;
  IsRightAngleMultiple(kPi, r);
  EXPECT_EQ(r, 0);
  IsRightAngleMultiple(kPi - 1e-7, r);
  // Just under pi, r is nearly pi / 2.
  EXPECT_NEAR(r, kPi / 2, 1e-6);
}

// The count is the number of real roots written, in the order listed: 3, 1, 2 for (x-1)(x-2)(x-3).
// a = 0 falls back to a quadratic, a = b = 0 to a linear equation, and x^2 + 1 gives none. 2x^3 =
// 16 gives 2, and the triple root 1 is counted three times.
TEST_F(SBNumeric, CubicRoots) {
  struct Case {
    double a, b, c, d;
    int count;
    double roots[3];
  } cases[] = {
      {1, -6, 11, -6, 3, {3, 1, 2}},
      {1, 0, 1, 1, 1, {-0.6823278038280193}},
      {0, 1, 0, -1, 2, {1, -1}},
      {0, 0, 2, -4, 1, {2}},
      {0, 1, 0, 1, 0, {}},
      {0, 0, 0, 0, 0, {}},
      {2, 0, 0, -16, 1, {2}},
      {1, -3, 3, -1, 3, {1, 1, 1}},  // discriminant exactly 0
  };
  for (const Case& c : cases) {
    double x[3] = {99, 99, 99};
    ASSERT_EQ(SolveCubic(c.a, c.b, c.c, c.d, x), c.count) << c.a << " " << c.b << " " << c.c << " " << c.d;
    for (int i = 0; i < 3; i++) {
      if (i < c.count) {
        EXPECT_NEAR(x[i], c.roots[i], 1e-9);
      } else {
        EXPECT_EQ(x[i], 99);  // roots that are not counted are not written
      }
    }
  }
}

TEST_F(SBNumeric, Rounding) {
  struct Case {
    double x;
    int digits;
    double out;
  } cases[] = {
      {1.24495, 2, 1.25},  // the 0.51 offset rounds up from 0.49 of the last digit
      {1.2440, 2, 1.24},
      {-1.25, 1, -1.2},
      {-1.26, 1, -1.3},
      {2.5, 0, 3},
      {7, 3, 7},
  };
  for (const Case& c : cases) EXPECT_NEAR(RoundToDigits(c.x, c.digits), c.out, 1e-12) << c.x;
  // 7.25 mod 2 is 1.25, which rounds to 1.3 at one digit.
  EXPECT_NEAR(RoundedFmod(7.25, 2, 1), 1.3, 1e-12);

  // RoundToFraction rounds v in place to the fraction n and returns the decimal digits of the
  // result. With n = 2, 0.74 becomes 0.5 and 0.76 becomes 1, with 1 digit; n = 100 needs 2 digits
  // and n = 1 none.
  struct FractionCase {
    int n;
    double in, out;
    int digits;
  } fractions[] = {
      {10, -2.449, -2.4, 1}, {10, 2.45, 2.5, 1}, {2, 0.74, 0.5, 1}, {2, 0.76, 1, 1},
      {4, 0.37, 0.3, 1},     {4, 0.38, 0.5, 1},  {100, 1.234, 1.23, 2}, {1, 2.6, 3, 0},
  };
  for (const FractionCase& c : fractions) {
    double v = c.in;
    EXPECT_EQ(RoundToFraction(c.n, v), c.digits) << c.n << " " << c.in;
    EXPECT_NEAR(v, c.out, 1e-12) << c.n << " " << c.in;
  }
}

// A positive n is segments per full turn, scaled by the sweep and rounded up: pi / 2 of 36 gives
// 9, pi / 2 + 0.01 gives 10, and 0.1 still gives 1. A negative n is a fixed count whatever the
// sweep. 0 gives 0, and INT_MIN gives INT_MAX, because its negation does not fit in an int.
TEST_F(SBNumeric, ArcSegmentCounts) {
  struct Case {
    double sweep;
    int n, count;
  } cases[] = {
      {2 * kPi, 36, 36}, {kPi / 2, 36, 9}, {0.1, 36, 1}, {1.0, -5, 5}, {100.0, -5, 5}, {1.0, 0, 0},
      {kPi / 2 + 0.01, 36, 10}, {1.0, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(GetArcSegmentCount(c.sweep, c.n), c.count) << c.sweep << " " << c.n;
}

TEST(SBNumericPlain, SortsAndOrders) {
  int a[] = {3, 1, 2};
  // With 1 as the last argument the array is sorted ascending, and the call returns 0.
  EXPECT_EQ(ShellSort(a, 3, 1), 0);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 3);
  ShellSortDescending(a, 3);
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[2], 1);

  // Duplicates, negatives and tiny values sort in both directions, and a single element stays as
  // it was.
  double d[] = {0.5, -2, 9, 9, 1e-9, -7, 3};
  ShellSort(d, 7, 1);
  for (int i = 0; i < 6; i++) EXPECT_LE(d[i], d[i + 1]);
  ShellSortDescending(d, 7);
  for (int i = 0; i < 6; i++) EXPECT_GE(d[i], d[i + 1]);
  double one[] = {4};
  ShellSort(one, 1, 1);
  EXPECT_EQ(one[0], 4);

  double x = 1, y = 2;
  // OrderDescending puts the larger value first and OrderAscending the smaller; Swap works for int
  // and char.
  OrderDescending(x, y);
  EXPECT_EQ(x, 2);
  OrderAscending(x, y);
  EXPECT_EQ(x, 1);
  int i = 5, j = 6;
  Swap(i, j);
  EXPECT_EQ(i, 6);
  char c1 = 'a', c2 = 'b';
  Swap(c1, c2);
  EXPECT_EQ(c1, 'b');
}
