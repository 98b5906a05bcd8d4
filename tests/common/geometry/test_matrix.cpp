// The 4x4 transformation matrix: inversion with full pivoting, rotation
// order, scaling, translation and the transformation of points.
#include "geotest.h"

namespace {

// Writes the listed values row by row into a default matrix; unlisted entries keep their defaults,
// which the singular test relies on for (3,3) = 1.
CSBMatrix FromRows(std::initializer_list<std::initializer_list<double>> rows) {
  CSBMatrix m;
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (double v : row) m(r, c++) = v;
    r++;
  }
  return m;
}

::testing::AssertionResult IsIdentity(const CSBMatrix& m, double tol = 1e-12) {
  // Each element must be within tol of the identity; the message names the first element that is
  // not.
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++)
      if (std::fabs(m(r, c) - (r == c ? 1.0 : 0.0)) > tol)
        return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << m(r, c);
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SBMatrix, InverseTimesMatrixIsIdentity) {
  CSBMatrix rotated;
  rotated.Rotate(0.3, -1.1, 2.0);
  rotated.Translate(4, -5, 6);
  rotated.Scale(2, 0.5, 3);
  // The cases put zeros or a small value (1e-3) where the first pivots would be, so the inversion
  // has to swap rows or columns. Both product orders are checked.
  const CSBMatrix cases[] = {
      FromRows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}),  // permutation
      FromRows({{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}),  // cyclic permutation
      FromRows({{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}),  // reversal
      FromRows({{0, 2, 1, 3}, {4, 0, 1, 1}, {1, 5, 0, 2}, {0, 0, 0, 1}}),  // zeros on the diagonal
      FromRows({{1e-3, 7, 0, 0}, {9, 2, 0, 0}, {0, 0, 0, 4}, {0, 0, 5, 0}}),
      rotated,
  };
  for (const CSBMatrix& m : cases) {
    CSBMatrix inv;
    EXPECT_EQ(m.Inverse(inv), 1);
    EXPECT_TRUE(IsIdentity(m * inv));
    EXPECT_TRUE(IsIdentity(inv * m));
  }
}

TEST(SBMatrix, InverseOfTranslationAndScaling) {
  CSBMatrix t, inv;
  t.SetTranslation(1, 2, 3);
  ASSERT_EQ(t.Inverse(inv), 1);
  // The inverse of a shift by (1,2,3) moves the origin to (-1,-2,-3).
  EXPECT_PT(inv.Transform(CSBPunkt(0, 0, 0)), -1, -2, -3);
  EXPECT_PT(inv.Transform(CSBPunkt(1, 2, 3)), 0, 0, 0);

  CSBMatrix s;
  s.SetScale(2, 3, 1);
  ASSERT_EQ(s.Inverse(inv), 1);
  EXPECT_DOUBLE_EQ(inv(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(inv(1, 1), 1.0 / 3);
  EXPECT_DOUBLE_EQ(inv(2, 2), 1);

  // The output may be the matrix itself.
  ASSERT_EQ(t.Inverse(t), 1);
  EXPECT_PT(t.Transform(CSBPunkt(0, 0, 0)), -1, -2, -3);
}

TEST(SBMatrix, SingularMatricesFail) {
  // A zero row, a pivot of 1e-16 and two dependent rows each make the inversion fail.
  const CSBMatrix zeroRow = FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}, {0, 0, 0, 1}});
  const CSBMatrix tiny = FromRows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1e-16, 0}, {0, 0, 0, 1}});
  const CSBMatrix dependent = FromRows({{1, 2, 0, 0}, {2, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  for (const CSBMatrix& m : {zeroRow, tiny, dependent}) {
    CSBMatrix inv;
    EXPECT_EQ(m.Inverse(inv), 0);
  }
  // A zero matrix has no pivot at all: the output is left alone.
  CSBMatrix zero = FromRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  // out has 7s in row 0 and identity values elsewhere; the failed call must keep both.
  CSBMatrix out = FromRows({{7, 7, 7, 7}});
  EXPECT_EQ(zero.Inverse(out), 0);
  EXPECT_EQ(out(0, 0), 7);
  EXPECT_EQ(out(3, 3), 1);
  CSBMatrix nan = FromRows({{NAN}});
  // A NaN entry fails as well.
  EXPECT_EQ(nan.Inverse(out), 0);
}

TEST(SBMatrix, RotationOrderAndSkippedAngles) {
  CSBMatrix m;
  // The first angle turns about x: (0,1,0) goes to (0,0,1).
  m.Rotate(kPi / 2, 0, 0);
  EXPECT_PT(m.Transform(CSBPunkt(0, 1, 0)), 0, 0, 1);

  // Applied to a point, z turns first, then x.
  CSBMatrix zx;
  zx.Rotate(kPi / 2, 0, kPi / 2);
  // (1,0,0) turned about z goes to (0,1,0), then about x to (0,0,1). Turning about x first would
  // leave (0,1,0).
  EXPECT_PT(zx.Transform(CSBPunkt(1, 0, 0)), 0, 0, 1);

  CSBMatrix y;
  y.Rotate(0, kPi / 2, 0);
  // A quarter turn about y takes (0,0,1) to (1,0,0).
  EXPECT_PT(y.Transform(CSBPunkt(0, 0, 1)), 1, 0, 0);

  CSBMatrix small;
  // Angles this small, including -1e-6, are skipped, so the matrix stays exactly the identity.
  small.Rotate(1e-7, -1e-6, 1e-7);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) EXPECT_EQ(small(r, c), r == c ? 1.0 : 0.0);
}

TEST(SBMatrix, ScaleTranslateAndTransform) {
  CSBMatrix s;
  // Zero factors are replaced by 1, so no axis collapses.
  s.SetScale(0, 2, 0);
  EXPECT_EQ(s(0, 0), 1);
  EXPECT_EQ(s(1, 1), 2);
  EXPECT_EQ(s(2, 2), 1);
  EXPECT_EQ(s(3, 3), 1);

  // this := this * T: the translation is applied before what was there.
  CSBMatrix m;
  // m becomes S * T: (0,0,0) is first shifted to (1,0,0), then scaled to (2,0,0). Shifting after
  // the scale would give (1,0,0).
  m.SetScale(2, 2, 2);
  m.Translate(1, 0, 0);
  EXPECT_PT(m.Transform(CSBPunkt(0, 0, 0)), 2, 0, 0);
  m.SetIdentity();
  m.Translate(CSBPunkt(1, 2, 3));
  EXPECT_PT(m.Transform(CSBPunkt(1, 1, 1)), 2, 3, 4);

  // Components as small as 1e-16 and -1e-15 come out as exact zeros, and the result is a point.
  const CSBPunkt p = CSBMatrix().Transform(CSBPunkt(1e-16, 1, -1e-15));
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 1.0);
  EXPECT_EQ(p.z, 0.0);
  EXPECT_EQ(p.GetType(), SBTYP_PUNKT);

  // The fourth row takes no part in a transformation.
  CSBMatrix w;
  // No division by w: w(3,3) = 2 leaves the point as it was.
  w(3, 0) = 5;
  w(3, 3) = 2;
  EXPECT_PT(w.Transform(CSBPunkt(1, 2, 3)), 1, 2, 3);
}
