// Angle helpers, the line and ratio classes, plane geometry and the numeric
// helpers.
#include <numbers>
#include <AngleHelpers.h>
#include <Line2D.h>
#include <NumericHelpers.h>
#include <PlaneGeometry.h>
#include <afxcoll.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {


TEST(AngleHelpers, AtanTreatsTinyDxAsRightAngle) {
  struct {
    double dx, dy, expected;
  } cases[] = {{0, 5, QUARTER_TURN},     {0, -5, QUARTER_TURN},          {4e-11, 1, QUARTER_TURN},
               {-5e-11, 1, QUARTER_TURN}, {5e-11, 1, std::atan(2e10)}, {1, 1, std::numbers::pi / 4},
               {-1, 1, -std::numbers::pi / 4}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(CalcAtan(c.dx, c.dy), c.expected) << c.dx << " " << c.dy;
  EXPECT_EQ(QUARTER_TURN, 1.5707963093416042);
}

TEST(AngleHelpers, TrianglesAndDirections) {
  EXPECT_EQ(CalcAngleFromOpposite(1, 1), QUARTER_TURN);
  EXPECT_EQ(CalcAngleFromAdjacent(0, 1), QUARTER_TURN);
  EXPECT_DOUBLE_EQ(CalcAngleFromAdjacent(-0.5, 1), -std::numbers::pi / 3);
  EXPECT_DOUBLE_EQ(CalcAngleFromAdjacent(0.5, 1), std::numbers::pi / 3);
  EXPECT_DOUBLE_EQ(CalcAngleFromOpposite(0.5, 1), std::numbers::pi / 6);
  EXPECT_DOUBLE_EQ(CalcCathetus(3, 5), 4);
  EXPECT_TRUE(std::isnan(CalcCathetus(5, 3)));
  EXPECT_DOUBLE_EQ(CalcHypot(3, 4), 5);
  EXPECT_NEAR(CalcHypotByAngle(std::numbers::pi / 4, 3), 3 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(CalcHypotByAngleCot(std::numbers::pi / 4, 3), 3 * std::sqrt(2.0), 1e-12);
  EXPECT_EQ(CalcSin(1.234, 0), 0);
  EXPECT_TRUE(std::isinf(CalcCot(0, 1)));

  const XY down = GetDirectionXY(0);
  EXPECT_DOUBLE_EQ(down.x, 0);
  EXPECT_DOUBLE_EQ(down.y, -1);
  const XY right = GetDirectionXY(90);
  EXPECT_DOUBLE_EQ(right.x, 1);
  EXPECT_NEAR(right.y, 0, 1e-15);
  const XYZ left = GetDirectionXYZ(270);
  EXPECT_DOUBLE_EQ(left.x, -1);
  EXPECT_NEAR(left.y, 0, 1e-15);
  EXPECT_EQ(left.z, 0);
  EXPECT_EQ(left.tolerance, 0.0001);
}

void ExpectPoint(XY p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

TEST(Line2D, SlopeInterceptParallelAndCrossings) {
  const CLine2D def;
  EXPECT_DOUBLE_EQ(def.angle, std::numbers::pi / 4);
  EXPECT_DOUBLE_EQ(def.GetIntercept(), 0);

  const CLine2D diag(0, 0, 2, 2);
  EXPECT_EQ(diag.GetSlope(), 0.9999999999999999);
  EXPECT_EQ(diag.GetIntercept(), 0);
  EXPECT_DOUBLE_EQ(diag.GetY(3), 3);
  EXPECT_DOUBLE_EQ(diag.GetX(3), 3);
  ExpectPoint(diag.GetPointAtY(1), 1, 1);
  EXPECT_DOUBLE_EQ(diag.GetInterceptThrough(0, 5), 5);
  const CLine2D par = diag.GetParallel(std::sqrt(2.0));
  ExpectPoint(par.GetP1(), -1, 1);
  ExpectPoint(par.GetP2(), 1, 3);
  const CLine2D shifted = diag.GetShifted(1, -1);
  ExpectPoint(shifted.GetP1(), 1, -1);
  EXPECT_NEAR(shifted.GetIntercept(), -2, 1e-12);

  // y = x against y = -x + 2, both as a line and as two points.
  ExpectPoint(CLine2D(0, 0, 1, 1).Intersect(CLine2D(0, 2, 2, 0)), 1, 1);
  ExpectPoint(GetIntersection(CLine2D(0, 0, 1, 1), CLine2D(0, 2, 2, 0)), 1, 1);
  ExpectPoint(CLine2D(0, 0, 1, 1).Intersect(XY(0.0, 2.0), XY(2.0, 0.0)), 1, 1);

  // A vertical line has a large finite slope and still crosses near x = 2.
  const CLine2D vertical(2, 0, 2, 5);
  EXPECT_EQ(vertical.angle, QUARTER_TURN);
  EXPECT_TRUE(std::isfinite(vertical.GetSlope()));
  EXPECT_GT(vertical.GetSlope(), 1e7);
  ExpectPoint(vertical.Intersect(CLine2D(0, 0, 1, 1)), 2, 2, 1e-6);

  // Parallel lines have no crossing: the result is not finite, not a crash.
  const XY none = CLine2D(0, 0, 1, 1).Intersect(CLine2D(0, 1, 1, 2));
  EXPECT_FALSE(std::isfinite(none.x));
  // A horizontal line has no x for a given y.
  EXPECT_FALSE(std::isfinite(CLine2D(0, 3, 4, 3).GetX(5)));

  CLine2D moved;
  moved.SetP1(1, 0);
  moved.SetP2(1, 0.0 + 1e-12);
  EXPECT_EQ(moved.angle, QUARTER_TURN);
  moved.SetP1(XY(0.0, 0.0), XY(9.0, 9.0));
  EXPECT_NEAR(moved.GetSlope(), 0, 1e-9);
}

TEST(Line2D, Perpendicular) {
  const CLine2D p = CLine2D(0, 0, 1, 1).GetPerpendicular(0, 0);
  ExpectPoint(p.GetP1(), 0, 0);
  ExpectPoint(p.GetP2(), 1, -1);
  // Perpendicular to a horizontal line: the second point is held at a fixed
  // height whatever y is.
  for (double y : {-7.0, 0.0, 5.0}) {
    const CLine2D h = CLine2D(0, 3, 4, 3).GetPerpendicular(2, y);
    ExpectPoint(h.GetP1(), 2, y);
    ExpectPoint(h.GetP2(), 3, 294967296.0);
  }
}

TEST(Line2D, ChainPointAtPercent) {
  const XYZChain chain(XYZ(0, 0, 0), XYZ(10, 20, 30));
  for (auto c : {std::pair{50.0, 0.5}, std::pair{150.0, 1.5}, std::pair{-10.0, -0.1}}) {
    const XYZ p = chain.GetPointAtPercent(c.first);
    EXPECT_DOUBLE_EQ(p.x, 10 * c.second);
    EXPECT_DOUBLE_EQ(p.y, 20 * c.second);
    EXPECT_DOUBLE_EQ(p.z, 30 * c.second);
    EXPECT_EQ(p.tolerance, 0.0001);
  }
  XYZ loose(1, 2, 3);
  loose.tolerance = 0.5;
  EXPECT_EQ(XYZChain(loose, loose).pkt.tolerance, 0.5);
  const XYZChain def;
  EXPECT_EQ(def.post.x, 1);
  const XYZ p = GetPointOnLine3D(XYZ(0, 0, 0), XYZ(10, 20, 30), 50);
  EXPECT_DOUBLE_EQ(p.y, 10);
}

CRatioList MakeProfileRatios() {
  CRatioList list;
  list.Add("qb", 1, 0);
  list.Add("qh", 3, 6);
  list.Add("qn", 0.85, 0);
  list.SetUndefinedValue(0);
  EXPECT_EQ(list.SetReference("qh"), 1);
  return list;
}

TEST(RatioList, DerivesUndefinedMembersFromReference) {
  CRatioList list = MakeProfileRatios();
  EXPECT_DOUBLE_EQ(list.GetValue("qb", false), 2);
  EXPECT_DOUBLE_EQ(list.GetValue("qn", false), 1.7);
  EXPECT_DOUBLE_EQ(list.GetValue("qh", false), 6);
  // Always derive: qh may not be its own reference; none other qualifies,
  // so qb takes its factor as value.
  EXPECT_DOUBLE_EQ(list.GetValue("qh", true), 3);
  EXPECT_DOUBLE_EQ(list.GetValue("qb", false), 1);
  EXPECT_EQ(list.GetValue("missing", false), -1);
}

TEST(RatioList, AllUndefinedAndUnknownNames) {
  CRatioList list;
  list.Add("z", 0, 0);  // its factor is undefined as well
  list.Add("a", 2, 0);
  list.Add("b", 4, 0);
  EXPECT_DOUBLE_EQ(list.GetValue("b", false), 4);
  EXPECT_EQ(list.Entries()[1].value, 2);
  EXPECT_EQ(list.GetReference(), 1);

  CRatioList other = MakeProfileRatios();
  // An unknown or undefined reference leaves the reference as it was.
  EXPECT_EQ(other.SetReference("nope"), 1);
  EXPECT_EQ(other.SetReference("qn"), 1);
  EXPECT_EQ(other.GetValueWithReference("qb", "nope", false), -1);
  EXPECT_EQ(other.GetReference(), 1);
  EXPECT_EQ(other.Entries()[0].value, 0);

  CRatioList empty;
  EXPECT_EQ(empty.FindReference(-1), -1);
  EXPECT_EQ(empty.GetValue("x", true), -1);
  EXPECT_EQ(empty.ResolveFirstUndefined(), -1);
}

TEST(RatioList, TemporaryAndLargerReference) {
  CRatioList list;
  list.Add("qb", 1, 0);
  list.Add("qh", 3, 6);
  list.Add("qw", 2, 8);
  list.SetReference("qh");
  EXPECT_DOUBLE_EQ(list.GetValueWithReference("qb", "qw", false), 4);
  EXPECT_EQ(list.GetReference(), 1);  // set back
  EXPECT_DOUBLE_EQ(list.GetValueWithLargerReference("qb", "qh", "qw"), 4);
  EXPECT_DOUBLE_EQ(list.GetValueWithLargerReference("qb", "qw", "qh"), 4);

  CRatioList fresh;
  fresh.Add("qb", 1, 0);
  fresh.Add("qw", 2, 8);
  EXPECT_DOUBLE_EQ(fresh.GetValueWithReference("qb", "qw", false), 4);
  EXPECT_EQ(fresh.GetReference(), 1);  // no earlier reference: the temporary one stays
}

TEST(RatioList, NamesAndPositions) {
  CRatioList list;
  list.Add("qb", 1, 0);
  list.Add("qh", 3, 6);
  // Undefined entry without a reference names itself; no crash.
  EXPECT_EQ(list.GetNameAt(0), "qb");
  EXPECT_EQ(list.GetNameAt(1), "qh");
  EXPECT_EQ(list.GetReference(), 1);
  EXPECT_EQ(list.GetNameAt(0), "qh");
  EXPECT_EQ(list.GetNameAt(2), "");
  EXPECT_EQ(list.GetNameAt(-1), "");
  EXPECT_EQ(list.FindName("QH"), -1);
  EXPECT_EQ(list.ResolveFirstUndefined(), 0);
  EXPECT_EQ(list.Entries()[0].value, 1);
  list.RemoveAll();
  EXPECT_TRUE(list.Entries().empty());
  EXPECT_EQ(list.GetReference(), -1);
}

TEST(PlaneGeometry, LineAngleAllQuadrants) {
  struct {
    double x2, y2, expected;
  } cases[] = {{1, 1, std::numbers::pi / 4},      {-1, 1, 3 * std::numbers::pi / 4}, {-1, -1, 5 * std::numbers::pi / 4},
               {1, -1, 7 * std::numbers::pi / 4}, {0, 1, QUARTER_TURN}, {0, -1, std::numbers::pi + QUARTER_TURN},
               {0, 0, std::numbers::pi + QUARTER_TURN}, {-1, 0, std::numbers::pi}, {1, 0, 0}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(GetLineAngle(0, 0, c.x2, c.y2), c.expected) << c.x2 << " " << c.y2;
  EXPECT_DOUBLE_EQ(GetLineAngle(2, 3, 2, 3), std::numbers::pi + QUARTER_TURN);
}

TEST(PlaneGeometry, DistancesAndPolarPoints) {
  EXPECT_DOUBLE_EQ(GetDistance(XY(0.0, 0.0), 3, 4), 5);
  ExpectPoint(GetVectorXY(XY(1.0, 2.0), XY(4.0, 0.0)), 3, -2);
  ExpectPoint(GetPolarPoint(1, 1, std::numbers::pi / 2, 2), 1, 3);
}

TEST(PlaneGeometry, ParabolaPoints) {
  const double xs[] = {0, 0.5, 1, 1.5, 2}, ys[] = {0, 0.75, 1, 0.75, 0};
  for (double x3 : {2.0, -2.0}) {
    XYVector points(1, XY(9.0, 9.0));  // not cleared
    MakeParabolaPoints(XY(0.0, 0.0), 1, 1, x3, 0, 4, &points);
    ASSERT_EQ(points.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(points[i + 1].x, xs[i], 1e-12) << x3 << " " << i;
    if (x3 > 0) {
      for (int i = 0; i < 5; ++i) EXPECT_NEAR(points[i + 1].y, ys[i], 1e-12) << i;
    }
  }
  XYVector one;
  MakeParabolaPoints(XY(1.0, 2.0), 2, 3, 4, 5, 0, &one);
  ASSERT_EQ(one.size(), 1u);
  ExpectPoint(GetParabolaPoint(0, 0, 1, 1, 2, 0, 1.5), 1.5, 0.75);
  // Coinciding x of the first two points: the middle one moves to x = 0.01.
  ExpectPoint(GetParabolaPoint(0, 0, 0, 1, 2, 0, 0.01), 0.01, 1);
  ExpectPoint(GetParabolaPoint(0, 0, 0, 1, 2, 0, 2), 2, 0);
}

TEST(PlaneGeometry, CirclePoints) {
  const XYVector c = MakeCirclePoints(2, 4);
  ASSERT_EQ(c.size(), 4u);
  ExpectPoint(c[0], 2, 0);
  ExpectPoint(c[1], 0, 2);
  ExpectPoint(c[2], -2, 0);
  ExpectPoint(c[3], 0, -2);
  EXPECT_TRUE(MakeCirclePoints(2, 0).empty());
  EXPECT_TRUE(MakeCirclePoints(2, -3).empty());
}

TEST(PlaneGeometry, Coplanarity) {
  const XYZVector square = {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0)};
  const XYZVector off = {XYZ(0.5, 0.5, 0.1)};
  EXPECT_TRUE(AreCoplanar(square, {}));
  EXPECT_TRUE(AreCoplanar({}, square));
  EXPECT_TRUE(AreCoplanar({XYZ(5, 5, 0)}, square));
  EXPECT_FALSE(AreCoplanar(square, off));
  XYZVector withOff = square;
  withOff.push_back(off[0]);
  EXPECT_FALSE(AreCoplanar(withOff, {}));
  EXPECT_FALSE(AreCoplanar(off, square));
  EXPECT_FALSE(AreCoplanar({XYZ(0, 0, 0), XYZ(1, 0, 0)}, {XYZ(0, 1, 0), XYZ(1, 1, 0)}));
  // Three points on one line span no plane.
  EXPECT_FALSE(AreCoplanar({XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0)}, {XYZ(3, 0, 0)}));
}

TEST(NumericHelpers, RangesAndRatios) {
  EXPECT_TRUE(IsBetween(5, 10, 0));
  EXPECT_TRUE(IsBetween(0, 0, 10));
  EXPECT_FALSE(IsBetween(10.000001, 0, 10));
  EXPECT_TRUE(IsOutside(-1, 0, 10));
  EXPECT_TRUE(IsBetweenInt(3, 3, 3));
  EXPECT_TRUE(IsOutsideInt(4, 3, 3));
  EXPECT_TRUE(IsWithinRatio(0, 0, 0.1));
  EXPECT_TRUE(IsWithinRatio(-95, -100, 0.1));
  EXPECT_FALSE(IsWithinRatio(95, -100, 0.1));
  EXPECT_TRUE(IsWithinRatio(109, 100, 0.1));
  EXPECT_FALSE(IsWithinRatio(111, 100, 0.1));
}

TEST(NumericHelpers, Extremes) {
  EXPECT_EQ(GetMaxOfN(0, 7.0), 7.0);
  EXPECT_EQ(GetMaxOfN(3, 1.0, 9.0, -4.0), 9.0);
  EXPECT_EQ(GetMinOfN(3, 1.0, 9.0, -4.0), -4.0);
  EXPECT_EQ(GetMinIntOfN(3, 4, -2, 9), -2);
  EXPECT_EQ(GetMaxIntOfN(3, 4, -2, 9), 9);
  EXPECT_EQ(GetMaxIntOfN(-1, 5), 5);
  EXPECT_EQ(GetMaxOf5(1, 5, 3, 2, 4), 5);
  EXPECT_EQ(GetMinOf5(1, 5, 3, 2, 0.5), 0.5);
  EXPECT_EQ(GetMaxOf3(-1, -2, -3), -1);
  EXPECT_EQ(GetMinOf4(4, 3, 2, 1), 1);
  EXPECT_EQ(GetMiddle(4, -2), 1);
  struct {
    double a, b, d;
  } diffs[] = {{-3, 4, 7}, {-3, -4, 1}, {0, -4, 4}, {5, 2, 3}};
  for (auto c : diffs) EXPECT_EQ(GetAbsDifference(c.a, c.b), c.d) << c.a << " " << c.b;
}

TEST(NumericHelpers, RoundingAndConversion) {
  struct {
    double a, step, r;
  } multiples[] = {{7, 5, 5}, {8, 5, 10}, {7.5, 5, 5}, {-9, 5, -5}, {-2, 5, 0}, {1e30, 1, 2147483648.0}};
  for (auto c : multiples) EXPECT_EQ(RoundToMultiple(c.a, c.step), c.r) << c.a;
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.25, 1), 1.3);
  EXPECT_EQ(RoundToDecimals(1.25, -1), 1);
  EXPECT_EQ(RoundToDecimals(1.2345, 2), 1.23);
  EXPECT_EQ(GetSign(0), 1);
  EXPECT_EQ(GetSign(-5), -1);
  EXPECT_FALSE(IsInfinite(NAN));
  EXPECT_TRUE(IsInfinite(-INFINITY));
  EXPECT_TRUE(IsInfinite(Divide(1, 0)));
  EXPECT_GT(Divide(1, 0), 0);
  EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(RadToDeg(std::numbers::pi), 180);
  EXPECT_DOUBLE_EQ(Atan2Int(1, -1), 3 * std::numbers::pi / 4);
  EXPECT_EQ(PowInt(2, -1), 0.5);
  EXPECT_EQ(IntToDouble(-3), -3.0);
  XYZ a(0, 0, 0), b(1, 2, 2);
  a.tolerance = 7;
  EXPECT_EQ(GetDistance3D(a, b), 3);

  CArray<double, double> values;
  AddDoubles(&values, 1);
  AddDoubles(&values, 2, 3, 4, 5);
  AddDoubles(&values, 6, 7);
  AddDoubles(&values, 8, 9, 10);
  ASSERT_EQ(values.GetSize(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(values[i], i + 1);
}

}  // namespace
