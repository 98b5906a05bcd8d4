// Transformations of point lists, the polygon comparison and the planarity
// test, and the conversions to and from geometry objects.
#include <gtest/gtest.h>

#include "GeoConvert.h"
#include "PointListTransform.h"

#include <cmath>
#include <numbers>

namespace {


::testing::AssertionResult Near(const XY& p, double x, double y, double tol = 1e-12) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not (" << x << ", " << y << ")";
}

::testing::AssertionResult Near(const XYZ& p, double x, double y, double z, double tol = 1e-12) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol && std::fabs(p.z - z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << x << ", " << y
                                       << ", " << z << ")";
}

}  // namespace

TEST(PointLists, MoveRotateScaleMirror) {
  XYVector v = MakeXYVector(XY(1.0, 0.0));
  RotatePoints(&v, XY(0.0, 0.0), std::numbers::pi / 2);
  EXPECT_TRUE(Near(v[0], 0, 1, 1e-15));
  v = MakeXYVector(XY(1.0, 0.0));
  RotatePoints(&v, XY(1.0, 1.0), std::numbers::pi);
  EXPECT_TRUE(Near(v[0], 1, 2));
  v = MakeXYVector(XY(1e-300, 5.0));
  RotatePoints(&v, XY(3.0, 3.0), 0);  // exactly 0: untouched
  MovePoints(&v, 0, 0);
  EXPECT_EQ(v[0].x, 1e-300);

  v = MakeXYVector(XY(3.0, 3.0));
  ScalePoints(&v, XY(1.0, 1.0), 2);
  EXPECT_TRUE(Near(v[0], 5, 5));
  v = MakeXYVector(XY(3.0, 3.0));
  ScalePointsXY(&v, XY(1.0, 1.0), 2, 0);
  EXPECT_TRUE(Near(v[0], 5, 1));

  struct Mirror {
    bool mirrorY, mirrorX;
    double x, y;
  } mirrors[] = {{false, true, 8, 7}, {true, false, 2, -3}, {true, true, 8, -3}, {false, false, 2, 7}};
  for (const Mirror& m : mirrors) {
    v = MakeXYVector(XY(2.0, 7.0));
    MirrorPoints(&v, 10, 4, m.mirrorY, m.mirrorX);
    EXPECT_TRUE(Near(v[0], m.x, m.y));
  }

  v = MakeXYVector(XY(1.0, 0.0), XY(0.0, 2.0));
  RotateAndMove(&v, std::numbers::pi / 2, 10, 20);
  EXPECT_TRUE(Near(v[0], 10, 21));
  EXPECT_TRUE(Near(v[1], 8, 20));
}

TEST(PointLists, ArrayFormsTouchOnlyTheirCount) {
  XY a[3] = {XY(1.0, 1.0), XY(2.0, 2.0), XY(3.0, 3.0)};
  MovePointArray(a, 2, 1, -1);
  EXPECT_TRUE(Near(a[1], 3, 1));
  EXPECT_TRUE(Near(a[2], 3, 3));
  RotatePointArray(a, 1, XY(0.0, 0.0), std::numbers::pi);
  EXPECT_TRUE(Near(a[0], -2, 0));
  RotateAndMovePoints(a, 3, 0, 1, 1);
  EXPECT_TRUE(Near(a[2], 4, 4));
  MirrorPointArray(a, 3, 0, 0, false, true);
  EXPECT_TRUE(Near(a[2], -4, 4));
  MovePointArray(a, 0, 5, 5);
  MovePointArray(a, -1, 5, 5);
  EXPECT_TRUE(Near(a[2], -4, 4));

  XYZ b[2] = {XYZ(1, 2, 3), XYZ(4, 5, 6)};
  b[0].tolerance = 0.5;
  MovePointArray3D(b, 1, XYZ(1, 1, 1));
  EXPECT_TRUE(Near(b[0], 2, 3, 4));
  EXPECT_EQ(b[0].tolerance, 0.5);
  EXPECT_TRUE(Near(b[1], 4, 5, 6));

  XYZVector list = MakeXYZVector(b[0], b[1]);
  MovePoints3D(&list, XYZ(0, 0, -1));
  EXPECT_EQ(list[0].tolerance, 0.5);
  EXPECT_TRUE(Near(list[0], 2, 3, 3));
  ScalePoints3D(&list, XYZ(1, 1, 1), XYZ(2, 3, 4));
  EXPECT_TRUE(Near(list[1], 7, 13, 17));
  EXPECT_EQ(list[0].tolerance, 0.5);
}

TEST(PointLists, RotationInSpace) {
  struct Case {
    double ax, ay, az;
    XYZ in, out;
  } cases[] = {
      {std::numbers::pi / 2, 0, 0, XYZ(0, 1, 0), XYZ(0, 0, 1)},
      {0, std::numbers::pi / 2, 0, XYZ(0, 0, 1), XYZ(1, 0, 0)},
      {0, 0, std::numbers::pi / 2, XYZ(1, 0, 0), XYZ(0, 1, 0)},
      // About x first, then z: (0, 1, 0) -> (0, 0, 1) stays on the z axis.
      {std::numbers::pi / 2, 0, std::numbers::pi / 2, XYZ(0, 1, 0), XYZ(0, 0, 1)},
      // About x first, then y: (0, 1, 0) -> (0, 0, 1) -> (1, 0, 0).
      {std::numbers::pi / 2, std::numbers::pi / 2, 0, XYZ(0, 1, 0), XYZ(1, 0, 0)},
      {1e-7, 0, 0, XYZ(0, 1, 0), XYZ(0, 1, 0)},
  };
  for (Case& c : cases) {
    c.in.tolerance = 0.5;
    XYZ pts[1] = {c.in};
    pts[0].tolerance = 0.5;
    RotatePointArray3D(pts, 1, c.ax, c.ay, c.az);
    EXPECT_TRUE(Near(pts[0], c.out.x, c.out.y, c.out.z, 0));  // residues within 1e-15 become 0
    EXPECT_EQ(pts[0].tolerance, XYZ_TOLERANCE);
  }
}

TEST(PointLists, SamePolygon) {
  const XYZ A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0);
  struct Case {
    XYZVector second;
    bool same;
  } cases[] = {
      {{A, B, C, D}, true},
      {{C, B, A, D}, true},  // the other way round, from another start
      {{B, C, D, A}, true},
      {{A, B, D, C}, false},
      {{A, B, C}, false},
      {{A, B, C, XYZ(0.0001, 1, 0)}, false},  // off by exactly the tolerance
      {{A, B, C, XYZ(0.00009, 1, 0)}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSamePolygon3D({A, B, C, D}, c.second), c.same);
  EXPECT_FALSE(IsSamePolygon3D({A, B}, {A, B}));
  // The first list's tolerance decides.
  XYZVector wide = MakeXYZVector(A, B, C, D);
  wide[3].tolerance = 0.01;
  EXPECT_TRUE(IsSamePolygon3D(wide, {A, B, C, XYZ(0, 1.005, 0)}));
}

TEST(PointLists, Planarity) {
  struct Case {
    XYZVector points;
    bool planar;
  } cases[] = {
      {{XYZ(0, 0, 0), XYZ(1, 0, 0)}, false},
      {{XYZ(0, 0, 0), XYZ(1, 1, 1), XYZ(2, 2, 2)}, true},  // three points always
      {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0)}, true},
      {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0.5)}, false},  // bent quadrilateral
      {{XYZ(1, 0, 0), XYZ(0, 1, 0), XYZ(0, 0, 1), XYZ(1, 1, -1), XYZ(-2, 1, 2)}, true},
      {{XYZ(0, 0, 0), XYZ(1, 1, 1), XYZ(2, 2, 2), XYZ(3, 3, 3)}, false},  // a line: no plane
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlanar(c.points), c.planar) << c.points.size();
}

TEST(GeoConvert, GeometryObjectsFromAndToPointRecords) {
  InitGeometryGlobals();
  const XYZVector xy = EbeneToXYZVector(g_EbeneXY);
  ASSERT_EQ(xy.size(), 3u);
  EXPECT_TRUE(Near(xy[0], 0, 0, 0));
  EXPECT_TRUE(Near(xy[1], 1, 0, 0));
  EXPECT_TRUE(Near(xy[2], 0, 1, 0));
  EXPECT_EQ(xy[2].tolerance, XYZ_TOLERANCE);

  const XYZVector g = GeradeToXYZVector(MakeCSBGerade(XYZ(1, 2, 3), XYZ(1, 2, 3)));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_TRUE(Near(g[0], 1, 2, 3));
  EXPECT_TRUE(Near(g[1], 1, 2, 3));

  const CSBGerade line = MakeCSBGerade(XYZ(1, 2, 3), XYZ(4, 6, 3));
  EXPECT_EQ(line.m_Richtung.x, 3);
  EXPECT_EQ(line.m_Richtung.y, 4);
  EXPECT_EQ(MakeCSBPunkt(XYZ(7, 8, 9)).z, 9);

  // p1, p2, p3 and p2, p1, p3: one plane, other origin and vectors.
  const XYZ p1(0, 0, 1), p2(2, 0, 1), p3(0, 3, 1);
  const CSBEbene e1 = MakeCSBEbene(p1, p2, p3), e2 = MakeCSBEbene(p2, p1, p3);
  EXPECT_EQ(e1.m_Ursprung.x, 0);
  EXPECT_EQ(e2.m_Ursprung.x, 2);
  EXPECT_EQ(e2.m_Vektor1.x, -2);
  double u, v;
  EXPECT_EQ(e1.GetParameter(CSBPunkt(5, 5, 1), u, v), 1);
  EXPECT_EQ(e2.GetParameter(CSBPunkt(5, 5, 1), u, v), 1);
  EXPECT_EQ(e2.GetParameter(CSBPunkt(5, 5, 2), u, v), 0);
  const XYZVector back = EbeneToXYZVector(e2);
  EXPECT_TRUE(Near(back[1], 0, 0, 1));
  EXPECT_TRUE(Near(back[2], 0, 3, 1));
}
