// The polygon surface: moving, triangulation through the 3D sketch control
// (merging near-equal points first) and writing into a document.
#include "geotest.h"

#include "PolySurface.h"

#include <plotwerk3d.h>
#include <qortest.h>
#include <qrdom.h>

#include <string>
#include <vector>

namespace {

// Shoelace formula for the signed area in the XY plane, positive for counterclockwise order; the
// unit square gives (0 + 1 + 1 + 0) / 2 = 1.
double Area2D(const XYZVector& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); i++) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a / 2;
}

// A counterclockwise unit square with four corners and no repeated closing point.
XYZVector Square() { return {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0)}; }

}  // namespace

// Move adds the offset to every point, leaves each point's tolerance as it was, and returns the
// number of polygons it moved, here 2 and 0 for an empty surface.
TEST(PolySurface, MoveShiftsEveryPolygon) {
  PolySurface s;
  s.polygons = {Square(), {XYZ(5, 5, 5)}};
  s.polygons[1][0].tolerance = 0.5;
  EXPECT_EQ(s.Move(XYZ(1, 2, 3)), 2);
  EXPECT_DOUBLE_EQ(s.polygons[0][2].x, 2);
  EXPECT_DOUBLE_EQ(s.polygons[0][2].y, 3);
  EXPECT_DOUBLE_EQ(s.polygons[0][2].z, 3);
  EXPECT_DOUBLE_EQ(s.polygons[1][0].z, 8);
  EXPECT_DOUBLE_EQ(s.polygons[1][0].tolerance, 0.5);
  EXPECT_EQ(PolySurface().Move(XYZ(1, 1, 1)), 0);
}

// Each case gives the triangle count and the summed signed area, so a clockwise input must come
// out with -1. Merging drops a point near its predecessor before triangulating: in the fourth case
// the first point is dropped because it follows (0.00003, 0, 0), which leaves a square missing a
// sliver of area 0.00003 / 2 = 0.000015. The L has six corners, so 6 - 2 = 4 triangles covering 3
// * 1 + 1 * 2 = 5.
TEST(PolySurface, TriangulateTurnsPolygonsIntoClosedTriangles) {
  struct Case {
    const char* name;
    std::vector<XYZVector> polygons;
    int triangles;
    double area;  // of all triangles together
  } cases[] = {
      {"square", {Square()}, 2, 1},
      {"clockwise square", {{XYZ(0, 0, 0), XYZ(0, 1, 0), XYZ(1, 1, 0), XYZ(1, 0, 0)}}, 2, -1},
      {"near-equal second point", {{XYZ(0, 0, 0), XYZ(0.00005, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0)}}, 1, 0.5},
      {"near-equal last and first", {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0), XYZ(0.00003, 0, 0)}}, 2,
       0.999985},  // the first point goes: it is the last one's successor
      {"closed square", {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0), XYZ(0, 0, 0)}}, 2, 1},
      {"concave L",
       {{XYZ(0, 0, 0), XYZ(3, 0, 0), XYZ(3, 1, 0), XYZ(1, 1, 0), XYZ(1, 3, 0), XYZ(0, 3, 0)}}, 4, 5},
      {"two polygons", {Square(), {XYZ(0, 0, 1), XYZ(2, 0, 1), XYZ(0, 2, 1)}}, 3, 3},  // areas in XY
      {"too few after merging", {{XYZ(0, 0, 0), XYZ(0.00005, 0, 0), XYZ(1, 0, 0)}}, 0, 0},
      {"collinear", {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0)}}, 0, 0},
      {"none", {}, 0, 0},
  };
  // One control serves every case.
  CPlotwerk3D control;
  for (const Case& c : cases) {
    PolySurface s;
    s.control = &control;
    s.polygons = c.polygons;
    EXPECT_EQ(s.Triangulate(), c.triangles) << c.name;
    // The flag is set even when no triangle results.
    EXPECT_TRUE(s.istriangulated) << c.name;
    ASSERT_EQ(s.polygons.size(), static_cast<size_t>(c.triangles)) << c.name;
    double area = 0;
    for (const XYZVector& t : s.polygons) {
      // Each triangle is closed by repeating its first point as a fourth point.
      ASSERT_EQ(t.size(), 4u) << c.name;
      EXPECT_EQ(t[3].x, t[0].x);
      EXPECT_EQ(t[3].y, t[0].y);
      EXPECT_EQ(t[3].z, t[0].z);
      area += Area2D({t[0], t[1], t[2]});
    }
    EXPECT_NEAR(area, c.area, 1e-6) << c.name;
  }
}

TEST(PolySurface, MergingDropsTheSuccessorWithinTheTolerance) {
  CPlotwerk3D control;
  PolySurface s;
  s.control = &control;
  s.polygons = {{XYZ(0, 0, 0), XYZ(0.00005, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0)}};
  ASSERT_EQ(s.Triangulate(), 1);
  // The point at x = 0.00005 is gone, so the later of the two near-equal points was dropped.
  for (const XYZ& p : s.polygons[0]) EXPECT_NE(p.x, 0.00005f);
  // With a tolerance of 0 nothing is merged: the polygon keeps four corners.
  s.istriangulated = false;
  s.polygons = {{XYZ(0, 0, 0), XYZ(0.5, -0.25, 0), XYZ(1, 0, 0), XYZ(1, 1, 0)}};
  for (XYZ& p : s.polygons[0]) p.tolerance = 0;
  EXPECT_EQ(s.Triangulate(), 2);
}

// Without a control the polygons stay as they were, the flag stays false and the return value is
// the polygon count.
TEST(PolySurface, WithoutAControlNothingIsLost) {
  PolySurface s;
  s.polygons = {Square()};
  EXPECT_EQ(s.Triangulate(), 1);
  EXPECT_FALSE(s.istriangulated);
  EXPECT_EQ(s.polygons[0].size(), 4u);
}

using PolySurfaceDoc = QorTestFolder;

// Writing removes any earlier child of the same name before adding the new one, so a second write
// replaces the first and unrelated siblings remain.
TEST_F(PolySurfaceDoc, WritingTwiceLeavesOneElement) {
  const int doc = QRDOM_CreateDoc("");
  const int root = QRDOM_GetRootElement(doc);
  QRDOM_AddChildElement(root, "other");
  PolySurface s;
  s.rgbcolor = 0x123456;
  s.WriteData(root, "surface");
  s.polygons = {Square()};
  s.reflective = true;
  s.WriteData(root, "surface");
  int n = 0;
  for (int e = QRDOM_FindFirstChild(root, "surface"); e; e = QRDOM_FindNextChild(e, "surface")) n++;
  EXPECT_EQ(n, 1);
  EXPECT_NE(QRDOM_FindFirstChild(root, "other"), 0);  // siblings stay
  const int e = QRDOM_FindFirstChild(root, "surface");
  // The flag is stored as the integer 1.
  EXPECT_EQ(QRDOM_GetInt(e, "reflective"), 1);
  EXPECT_NE(QRDOM_FindFirstChild(e, "polygon"), 0);

  // An empty surface writes only the element with its three attributes.
  PolySurface empty;
  empty.WriteData(root, "surface");
  const int f = QRDOM_FindFirstChild(root, "surface");
  EXPECT_EQ(QRDOM_GetFirstChild(f), 0);
  std::vector<std::string> attrs;
  for (int a = QRDOM_GetFirstAttrHandle(f); a; a = QRDOM_GetNextAttrHandle(a)) attrs.push_back(QRDOM_GetAttrNameByHandle(a));
  EXPECT_EQ(attrs, (std::vector<std::string>{"istriangulated", "rgbcolor", "reflective"}));

  // An empty name would match every child: nothing is deleted or written.
  s.WriteData(root, "");
  // A null name is refused in the same way.
  s.WriteData(root, nullptr);
  EXPECT_NE(QRDOM_FindFirstChild(root, "other"), 0);
  EXPECT_NE(QRDOM_FindFirstChild(root, "surface"), 0);
  QRDOM_CloseDoc(doc);
}

// The round trip checks that polygons are written as "polygon" children holding "p" children with
// x, y and z, that an empty polygon still gets its element, and that values such as 1/3 and 1e-9
// come back as exactly the same doubles.
TEST_F(PolySurfaceDoc, RoundTripThroughAFile) {
  PolySurface s;
  s.istriangulated = true;
  s.rgbcolor = 0xC04040;
  s.polygons = {{XYZ(0.1, -2.5, 1e-9), XYZ(1.0 / 3, 4, 5), XYZ(6, 7, 8.125), XYZ(0.1, -2.5, 1e-9)}, {}, Square()};
  int doc = QRDOM_CreateDoc("surface.qrx");
  const int parent = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input");
  s.WriteData(parent, "body");
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);

  doc = QRDOM_OpenDoc("surface.qrx");
  ASSERT_NE(doc, 0);
  const int e = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "body");
  ASSERT_NE(e, 0);
  EXPECT_EQ(QRDOM_GetInt(e, "istriangulated"), 1);
  EXPECT_EQ(QRDOM_GetInt(e, "rgbcolor"), 0xC04040);
  // reflective was never set, so 0 is written.
  EXPECT_EQ(QRDOM_GetInt(e, "reflective"), 0);
  std::vector<XYZVector> back;
  for (int p = QRDOM_FindFirstChild(e, "polygon"); p; p = QRDOM_FindNextChild(p, "polygon")) {
    back.emplace_back();
    for (int q = QRDOM_FindFirstChild(p, "p"); q; q = QRDOM_FindNextChild(q, "p"))
      back.back().push_back(XYZ(QRDOM_GetDouble(q, "x"), QRDOM_GetDouble(q, "y"), QRDOM_GetDouble(q, "z")));
  }
  QRDOM_CloseDoc(doc);
  ASSERT_EQ(back.size(), s.polygons.size());
  for (size_t i = 0; i < back.size(); i++) {
    ASSERT_EQ(back[i].size(), s.polygons[i].size());
    for (size_t j = 0; j < back[i].size(); j++) {
      EXPECT_EQ(back[i][j].x, s.polygons[i][j].x);  // exact doubles
      EXPECT_EQ(back[i][j].y, s.polygons[i][j].y);
      EXPECT_EQ(back[i][j].z, s.polygons[i][j].z);
    }
  }
}
