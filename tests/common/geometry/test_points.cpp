// Points and vectors: per-axis equality, type codes, null and parallel
// tests, angles, lengths and the oblique projection.
#include "geotest.h"

// Equality checks each coordinate difference against 1e-6 on its own: a difference of 1e-6 in x
// still counts equal and 1.1e-6 does not, and in the last case every axis differs by only 0.9e-6,
// so the points are equal although their distance is about 1.56e-6, as the check after the loop
// confirms.
TEST(SBPunkt, EqualityIsPerAxisWithin1e6) {
  struct Case {
    CSBPunkt a, b;
    bool equal;
  } cases[] = {
      {{1, 2, 3}, {1.000001, 2, 3}, true},
      {{1, 2, 3}, {1.0000011, 2, 3}, false},
      {{1, 2, 3}, {1, 2, 2.9999989}, false},
      // Per axis: equal although the distance exceeds 1e-6.
      {{0, 0, 0}, {0.9e-6, 0.9e-6, 0.9e-6}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.b.x << " " << c.b.z;
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_EQ(c.a.IsEqual(c.b), c.equal ? 1 : 0);
  }
  EXPECT_GT(CSBPunkt(0, 0, 0).GetAbstand(CSBPunkt(0.9e-6, 0.9e-6, 0.9e-6)), 1e-6);
}

// Assignment copies coordinates but keeps the target's own type code, and assigning a plain point
// into a valued one leaves its value of 9 alone; sums and differences take the type and value of
// the left operand, so d + p stays a valued point with value 7.
TEST(SBPunkt, TypeCodesSurviveCopiesAndAssignments) {
  CSBDPunkt d(1, 2, 3, 7);
  CSBPunkt p;
  p = d;
  EXPECT_EQ(p.GetType(), SBTYP_PUNKT);
  EXPECT_PT(p, 1, 2, 3);

  CSBDPunkt target(0, 0, 0, 9);
  target = CSBPunkt(4, 5, 6);
  EXPECT_EQ(target.value, 9);  // a plain point carries no value
  EXPECT_PT(target, 4, 5, 6);

  CSBVektor v(1, 0, 0);
  CSBVektor copy(v);
  CSBPunkt fromVektor(v);
  EXPECT_EQ(copy.GetType(), SBTYP_VEKTOR);
  EXPECT_EQ(fromVektor.GetType(), SBTYP_PUNKT);
  EXPECT_EQ(CSBDPunkt(d).GetType(), SBTYP_DPUNKT);
  EXPECT_EQ((d + p).GetType(), SBTYP_DPUNKT);
  EXPECT_EQ((d + p).value, 7);
  EXPECT_EQ((v - p).GetType(), SBTYP_VEKTOR);
  EXPECT_EQ(CSBGerade(p, p).GetType(), SBTYP_GERADE);
  EXPECT_EQ(CSBEbene().GetType(), SBTYP_EBENE);
  EXPECT_EQ(CSBGeoObjekt().GetType(), SBTYP_GEOOBJEKT);
}

// The value is compared with the same tolerance as the coordinates: 0.5 and 0.5000005 differ by
// 5e-7 and match, while 0.5 and 0.6 do not.
TEST(SBDPunkt, EqualityIncludesTheValue) {
  EXPECT_TRUE(CSBDPunkt(1, 2, 3, 0.5) == CSBDPunkt(1, 2, 3, 0.5000005));
  EXPECT_TRUE(CSBDPunkt(1, 2, 3, 0.5) != CSBDPunkt(1, 2, 3, 0.6));
  // As plain points they compare equal.
  EXPECT_TRUE(static_cast<const CSBPunkt&>(CSBDPunkt(1, 2, 3, 0.5)) == CSBPunkt(1, 2, 3));
}

// IsNull compares the length with 1e-6 and includes the limit, so (1e-6, 0, 0) is null; (0.8e-6,
// 0.8e-6, 0) has length about 1.13e-6 and is not.
TEST(SBVektor, NullAndAxisParallel) {
  struct Case {
    CSBVektor v;
    int isNull, isAchsparallel;
  } cases[] = {
      {{1e-6, 0, 0}, 1, 1},  // length exactly 1e-6 is null
      {{0, 0, 0}, 1, 1},
      {{1e-6, 0, 5}, 0, 1},
      {{1, 1, 0}, 0, 0},
      {{0.8e-6, 0.8e-6, 0}, 0, 1},  // longer than 1e-6, though every axis is "zero"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.IsNull(), c.isNull) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_EQ(c.v.IsAchsparallel(), c.isAchsparallel) << c.v.x << " " << c.v.y << " " << c.v.z;
  }
}

// IsParallel writes the factor t with b = t * a: (0, 0, 2) against (0, 0, -4) gives t = -2, and an
// off-axis part of 1e-7 still passes with t = 2.
TEST(SBVektor, IsParallelFindsTheFactor) {
  struct Case {
    CSBVektor a, b;
    int parallel;
    double t;
  } cases[] = {
      {{0, 0, 2}, {0, 0, -4}, 1, -2},
      {{1, 0, 0}, {2, 1e-7, 0}, 1, 2},
      {{0, 3, 0}, {0, 1, 0}, 1, 1.0 / 3},
      {{1, 0, 0}, {1, 1, 0}, 0, 1},   // t is written although not parallel
      {{1, 1, 1}, {0, 0, 0}, 1, 0},   // the null vector is 0 times any vector
  };
  for (const Case& c : cases) {
    double t = 99;
    EXPECT_EQ(c.a.IsParallel(c.b, t), c.parallel);
    EXPECT_DOUBLE_EQ(t, c.t);
  }
  double t = 99;
  // A null first vector is refused before t is touched.
  EXPECT_EQ(CSBVektor().IsParallel(CSBVektor(1, 0, 0), t), 0);
  EXPECT_EQ(t, 99);  // not written for a null vector

  // The tolerance form accepts strictly below the tolerance.
  EXPECT_EQ(CSBVektor(1, 0, 0).IsParallelTol(CSBVektor(2, 0.01, 0), t, 0.02), 1);
  EXPECT_EQ(CSBVektor(1, 0, 0).IsParallelTol(CSBVektor(2, 0.5, 0), t, 0.5), 0);
}

// GetWinkel gives the angle in radians from 0 for equal directions up to pi for opposite ones.
TEST(SBVektor, AnglesAndLengths) {
  double w = 42;
  EXPECT_EQ(CSBVektor(1, 0, 0).GetWinkel(CSBVektor(0, 2, 0), w), 1);
  EXPECT_DOUBLE_EQ(w, kPi / 2);
  EXPECT_EQ(CSBVektor(1, 0, 0).GetWinkel(CSBVektor(-3, 0, 0), w), 1);
  EXPECT_DOUBLE_EQ(w, kPi);
  // The cosine of parallel vectors can round past 1; the angle stays 0.
  for (double f : {0.1, 0.3, 0.7, 3.3}) {
    EXPECT_EQ(CSBVektor(f, f, f).GetWinkel(CSBVektor(2 * f, 2 * f, 2 * f), w), 1);
    EXPECT_FALSE(std::isnan(w));
    EXPECT_NEAR(w, 0, 1e-7);
  }
  w = 42;
  // A null partner is refused and w keeps 42.
  EXPECT_EQ(CSBVektor(1, 0, 0).GetWinkel(CSBVektor(), w), 0);
  EXPECT_EQ(w, 42);

  CSBVektor v(3, 0, 4);
  EXPECT_DOUBLE_EQ(v.GetLength(), 5);
  // GetLength(f) scales the length without changing the vector: 5 * 0.5 = 2.5.
  EXPECT_DOUBLE_EQ(v.GetLength(0.5), 2.5);
  // SetLength rescales in place: (3, 0, 4) * 0.5 / 5 = (0.3, 0, 0.4).
  EXPECT_EQ(v.SetLength(0.5), 1);
  EXPECT_PT(v, 0.3, 0, 0.4);
  // A target length of 1e-6 is refused, as is a null vector, and the vector stays unchanged.
  EXPECT_EQ(v.SetLength(1e-6), 0);
  EXPECT_EQ(CSBVektor().SetLength(1), 0);
  EXPECT_PT(v, 0.3, 0, 0.4);

  EXPECT_PT(CSBVektor(1, 0, 0).Kreuzprodukt(CSBVektor(0, 1, 0)), 0, 0, 1);
  EXPECT_PT(CSBVektor(0, 1, 0).Kreuzprodukt(CSBVektor(1, 0, 0)), 0, 0, -1);
  EXPECT_DOUBLE_EQ(GetDeterminante(CSBPunkt(1, 0, 0), CSBPunkt(0, 1, 0), CSBPunkt(0, 0, 1)), 1);
  EXPECT_DOUBLE_EQ(GetDeterminante(CSBPunkt(0, 1, 0), CSBPunkt(1, 0, 0), CSBPunkt(0, 0, 1)), -1);
  // Expanding along the first row: 1 * (50 - 48) - 2 * (40 - 42) + 3 * (32 - 35) = 2 + 4 - 9 = -3.
  EXPECT_DOUBLE_EQ(GetDeterminante(CSBPunkt(1, 2, 3), CSBPunkt(4, 5, 6), CSBPunkt(7, 8, 10)), -3);
}

// The oblique projection maps z straight up, x onto an axis 7 degrees below the horizontal, and y
// onto an axis 42 degrees above it shortened to 0.7; cos 7° ≈ 0.992546 and sin 7° ≈ 0.121869 are
// the numbers checked below.
TEST(SBPunkt, ObliqueProjection) {
  struct Case {
    CSBPunkt in;
    double x, y;
  } cases[] = {
      {{0, 0, 1}, 0, 1},
      {{1, 0, 0}, std::cos(7 * kPi / 180), -std::sin(7 * kPi / 180)},
      {{0, 1, 0}, 0.7 * std::cos(42 * kPi / 180), 0.7 * std::sin(42 * kPi / 180)},
  };
  for (Case c : cases) {
    c.in.ProjectOblique();
    EXPECT_PT(c.in, c.x, c.y, 0);
  }
  CSBPunkt p(1, 0, 0);
  p.ProjectOblique();
  EXPECT_NEAR(p.x, 0.992546, 1e-6);
  EXPECT_NEAR(p.y, -0.121869, 1e-6);
}

TEST(SBPunkt, SortingAndBoxes) {
  CSBPunkt pts[] = {{3, 9, 0}, {1, 8, 0}, {2, 7, 0}, {0, 6, 0}, {5, 5, 0}};
  // The last argument picks the axis to sort by, 0 for x and 1 for y.
  SortPunkte(pts, 5, 0);
  for (int i = 0; i < 4; i++) EXPECT_LE(pts[i].x, pts[i + 1].x);
  SortPunkte(pts, 5, 1);
  for (int i = 0; i < 4; i++) EXPECT_LT(pts[i].y, pts[i + 1].y);
  EXPECT_PT(pts[0], 5, 5, 0);  // whole points move, not single coordinates

  CSBPunkt one[] = {{7, 0, 0}};
  // Counts of one and zero leave the array as it is.
  SortPunkte(one, 1, 0);
  SortPunkte(one, 0, 0);
  EXPECT_PT(one[0], 7, 0, 0);

  CSBPunkt a(5, 0, 3), b(1, 2, 3);
  // SortMinMax leaves the per-axis minimum in a and the maximum in b: (5, 0, 3) and (1, 2, 3) give
  // (1, 0, 3) and (5, 2, 3).
  SortMinMax(a, b);
  EXPECT_PT(a, 1, 0, 3);
  EXPECT_PT(b, 5, 2, 3);
}
