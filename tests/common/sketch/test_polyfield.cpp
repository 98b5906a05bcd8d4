/*
 * Exercises CPolyField, a body held as a list of 3D polygons, through table-driven gtest cases.
 * These cover building lofts, prisms, beams, extrusions and bolts; transforming, appending and
 * removing polygons; dropping duplicate and collinear points; cutting by planes, polygons and
 * other bodies; reading what PolySurface writes; and owning and drawing into a control. Small
 * helpers (Square, Extent, Flat, Cube, PlaneX) build inputs and flatten results into number lists
 * so NumbersNear and EXPECT_EQ can compare them. The duplicate test checks the library's grid
 * search against plain pairwise references defined here. The draw tests read back calls logged by
 * the fixture's control m_3d and rely on each Log3D call returning only the calls made since the
 * previous one.
 */
#include "sketchtest.h"

#include <BoltTable.h>
#include <PointListTransform.h>
#include <PolyField.h>
#include <PolySurface.h>
#include <SBGeometry.h>
#include <qrdom.h>
#include <qwinui.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

namespace polyfield_test {

// Quiet NaN used throughout to check that non-finite arguments are refused, while NaN point data
// is carried through unchanged.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Unit square at height z, four corners counter-clockwise seen from +z, not closed by repeating
// the first point.
XYZVector Square(double z) { return {XYZ(0, 0, z), XYZ(1, 0, z), XYZ(1, 1, z), XYZ(0, 1, z)}; }

// The smallest and largest coordinate of every point of the polygons along
// one axis (0 x, 1 y, 2 z).
std::pair<double, double> Extent(const XYZVectorList& polygons, int axis) {
  // Huge sentinels let the first point set both bounds; with no points at all the pair comes back
  // as (1e300, -1e300), with lo above hi.
  double lo = 1e300, hi = -1e300;
  for (const XYZVector& polygon : polygons)
    for (const XYZ& p : polygon) {
      double v = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  return {lo, hi};
}

// Lists x, y, z of each point in turn, so {(1,2,3),(4,5,6)} gives {1,2,3,4,5,6}; point tolerances
// are dropped, so points differing only in tolerance flatten equal.
std::vector<double> Flat(const XYZVector& polygon) {
  std::vector<double> n;
  for (const XYZ& p : polygon) n.insert(n.end(), {p.x, p.y, p.z});
  return n;
}

// The unit cube as a prism along z.
CPolyField Cube() {
  // The axis from (0.5, 0.5, 0) to (0.5, 0.5, 1) plus section offsets of ±0.5 spans 0..1 on every
  // axis; the tests expect six faces, four sides and two ends.
  CPolyField body;
  body.SetPrism(XYZ(0.5, 0.5, 0), XYZ(0.5, 0.5, 1),
                {XY(-0.5, -0.5), XY(0.5, -0.5), XY(0.5, 0.5), XY(-0.5, 0.5)});
  return body;
}

// A plane is given by a point and two spanning vectors; spanning y and z through (x, 0, 0) gives
// the plane at that x.
CSBEbene PlaneX(double x) { return CSBEbene(CSBPunkt(x, 0, 0), CSBVektor(0, 1, 0), CSBVektor(0, 0, 1)); }

TEST(PolyField, LoftsJoinTwoRowsAndAnEmptyRowBuildsNothing) {
  // `one` is a single apex, so lofting the square to it builds a cone.
  const XYZVector four = Square(0), top = Square(2), one = {XYZ(0.5, 0.5, 3)};
  struct Case {
    const char* name;
    XYZVector bottom, top;
    // For four-point rows, four side faces plus the two rows; a top of one point is allowed, other
    // unequal rows or an empty row build nothing.
    int faces;   // polygons in all
  } cases[] = {
      {"equal rows", four, top, 6},
      {"a cone", four, one, 6},
      {"unequal rows", four, {XYZ(0, 0, 1), XYZ(1, 0, 1), XYZ(1, 1, 1)}, 0},
      {"empty bottom, one point on top", {}, one, 0},
      {"one point at the bottom, empty top", one, {}, 0},
      {"both empty", {}, {}, 0},
  };
  // Each body first holds an unrelated square, so a count of 0 after SetLoft shows that a failed
  // loft still clears the body.
  for (const Case& k : cases) {
    CPolyField body;
    body.AddPolygon(Square(9));
    EXPECT_EQ(body.SetLoft(k.bottom, k.top), k.faces) << k.name;
    ASSERT_EQ(body.GetPolygonCount(), k.faces) << k.name;
    EXPECT_FALSE(body.IsTriangulated());
    if (k.faces == 0) continue;
    // Face i runs bottom i, top i, top i+1, bottom i+1; the last one wraps.
    const XYZVectorList p = body.GetPolygons();
    // With a one-point top, 1 % 1 and 3 % 1 both pick index 0, so every cone face holds the apex
    // twice.
    XYZ t0 = k.top[0], t1 = k.top[1 % k.top.size()];
    EXPECT_TRUE(NumbersNear(Flat(p[0]), Flat({k.bottom[0], t0, t1, k.bottom[1]}))) << k.name;
    // Face 3 wraps: for four-point rows it runs bottom 3, top 3, top 0, bottom 0.
    EXPECT_TRUE(NumbersNear(Flat(p[3]), Flat({k.bottom[3], k.top[3 % k.top.size()], t0, k.bottom[0]}))) << k.name;
    // The rows closed by their first point.
    ASSERT_EQ(p[4].size(), 5u);
    EXPECT_TRUE(NumbersNear(Flat({p[4].back()}), Flat({k.bottom[0]})));
    EXPECT_EQ(p[5].size(), k.top.size() + 1);
  }
}

TEST(PolyField, SectionsAreSetSquareToTheAxis) {
  struct Case {
    const char* name;
    XYZ from, to;
    std::vector<double> firstCorner;   // of the section (-1, -0.5) at `from`
  } cases[] = {
      {"along +z keeps x and y", XYZ(0, 0, 0), XYZ(0, 0, 4), {-1, -0.5, 0}},
      {"along -z mirrors x", XYZ(0, 0, 4), XYZ(0, 0, 0), {1, -0.5, 4}},
      {"along +x: x to y, y to z", XYZ(0, 0, 0), XYZ(4, 0, 0), {0, -1, -0.5}},
      {"along +y: x to -x, y to z", XYZ(0, 0, 0), XYZ(0, 4, 0), {1, 0, -0.5}},
  };
  // SetBeam(from, to, 2, 1) builds six faces of a 2 by 1 section; the corner (-1, -0.5) maps
  // through the frame each case names, e.g. along +x to (0, -1, -0.5).
  for (const Case& k : cases) {
    CPolyField body;
    ASSERT_EQ(body.SetBeam(k.from, k.to, 2, 1), 6) << k.name;
    EXPECT_TRUE(NumbersNear(Flat({body.Polygons()[0][0]}), k.firstCorner, 1e-9)) << k.name;
    // The far end lies at `to`.
    EXPECT_TRUE(NumbersNear(Flat({body.Polygons()[0][1]}),
                            {k.firstCorner[0] + k.to.x - k.from.x, k.firstCorner[1] + k.to.y - k.from.y,
                             k.firstCorner[2] + k.to.z - k.from.z},
                            1e-9))
        << k.name;
  }
  // Coinciding ends and a NaN width build nothing; for the extrusions, lists of 2 and 1 points
  // give 4 faces, while 3 and 2 points give none and leave the body empty.
  CPolyField body;
  EXPECT_EQ(body.SetPrism(XYZ(1, 1, 1), XYZ(1, 1, 1), {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0)}), 0);
  EXPECT_EQ(body.SetBeam(XYZ(0, 0, 0), XYZ(1, 0, 0), kNaN, 1), 0);
  EXPECT_EQ(body.SetExtrusion(XYZ(0, 0, 0), XYZ(0, 0, 1), {XY(0.0, 0.0), XY(1.0, 0.0)}, {XY(0.0, 0.0)}), 4);
  EXPECT_TRUE(body.SetExtrusion(XYZ(0, 0, 0), XYZ(0, 0, 1), {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0)},
                                {XY(0.0, 0.0), XY(1.0, 0.0)}) == 0 && body.IsEmpty());
}

TEST(PolyField, TransformationsMoveEveryPointAndRefuseNonFiniteArguments) {
  struct Case {
    const char* name;
    std::function<void(CPolyField&)> apply;
    std::vector<double> point;   // where (1, 2, 3) goes
  } cases[] = {
      {"mirror x about 2", [](CPolyField& b) { b.MirrorX(2); }, {3, 2, 3}},
      {"mirror y about -1", [](CPolyField& b) { b.MirrorY(-1); }, {1, -4, 3}},
      {"scale", [](CPolyField& b) { b.Scale(2, 0, -1); }, {2, 0, -3}},
      {"rotate about z", [](CPolyField& b) { b.Rotate(0, 0, M_PI / 2); }, {-2, 1, 3}},
      // About x first: (1, -3, 2), then about y: (2, -3, -1).
      {"x before y", [](CPolyField& b) { b.Rotate(M_PI / 2, M_PI / 2, 0); }, {2, -3, -1}},
      {"mirror by NaN", [](CPolyField& b) { b.MirrorX(kNaN); }, {1, 2, 3}},
      {"rotate by infinity", [](CPolyField& b) { b.Rotate(0, INFINITY, 0); }, {1, 2, 3}},
      {"scale by NaN", [](CPolyField& b) { b.Scale(1, 1, kNaN); }, {1, 2, 3}},
      {"move by NaN", [](CPolyField& b) { b.Move(XYZ(kNaN, 0, 0)); }, {1, 2, 3}},
  };
  // Each case moves the single point (1, 2, 3). Mirroring x about 2 gives 2*2 - 1 = 3, mirroring y
  // about -1 gives -2 - 2 = -4, Scale multiplies per axis, and a quarter turn about z takes (1, 2)
  // to (-2, 1). A non-finite argument leaves the point where it was.
  for (const Case& k : cases) {
    CPolyField body;
    body.AddPolygon({XYZ(1, 2, 3)});
    k.apply(body);
    EXPECT_TRUE(NumbersNear(Flat(body.Polygons()[0]), k.point, 1e-9)) << k.name;
  }

  // Appending keeps "triangulated" only when both bodies were.
  CPolyField a, b;
  a.AddPolygon(Square(0));
  b.AddPolygon(Square(0));
  // Triangulating splits a's square into two triangles; b stays a single quad.
  a.Triangulate();
  EXPECT_TRUE(a.IsTriangulated());
  ASSERT_EQ(a.GetPolygonCount(), 2);
  // c copies a's triangulated flag; appending a moved up by 5 keeps it and puts points at z 0 and
  // 5.
  CPolyField c(a);
  c.AppendMoved(a, XYZ(0, 0, 5));
  EXPECT_TRUE(c.IsTriangulated());
  EXPECT_EQ(Extent(c.Polygons(), 2), std::make_pair(0.0, 5.0));
  // A NaN offset makes AppendMoved add nothing, so the count stays at 2 + 2 = 4.
  c.AppendMoved(a, XYZ(0, 0, kNaN));
  EXPECT_EQ(c.GetPolygonCount(), 4);
  // Appending the untriangulated b (making 5) clears the flag; appending c to itself doubles from
  // 5 to 10 instead of feeding on its own growth.
  c.Append(b);
  EXPECT_FALSE(c.IsTriangulated());
  c.Append(c);
  EXPECT_EQ(c.GetPolygonCount(), 10);

  // Removing by index: out of range changes nothing.
  c.RemovePolygon(10);
  c.RemovePolygon(-1);
  // RemovePolygons takes inclusive first and last indices; a negative first, a last past the end
  // (10 of 10), or first after last are refused whole, not clipped.
  c.RemovePolygons(-1, 2);
  c.RemovePolygons(3, 10);
  c.RemovePolygons(4, 3);
  EXPECT_EQ(c.GetPolygonCount(), 10);
  // Range 2..9 takes eight of ten, leaving two; removing index 0 leaves one.
  c.RemovePolygons(2, 9);
  c.RemovePolygon(0);
  EXPECT_EQ(c.GetPolygonCount(), 1);
}

// The plain pairwise forms the grid versions must match.
XYZVectorList PairwiseDuplicatesRemoved(XYZVectorList polygons) {
  // The backward inner scan erases j without shifting any index still to be visited, so the first
  // of each group of equal polygons survives in place, the order the grid result must reproduce.
  for (size_t i = 0; i < polygons.size(); i++)
    for (size_t j = polygons.size(); j-- > i + 1;)
      if (IsSamePolygon3D(polygons[i], polygons[j])) polygons.erase(polygons.begin() + j);
  return polygons;
}

// The same backward scan for points; a later point goes when it lies within its own tolerance of
// an earlier one on every axis, and a NaN coordinate never compares below a tolerance, so it is
// never removed.
XYZVector PairwisePointsRemoved(XYZVector points) {
  for (size_t i = 0; i < points.size(); i++)
    for (size_t j = points.size(); j-- > i + 1;) {
      const XYZ &a = points[i], &b = points[j];
      if (std::fabs(a.x - b.x) < b.tolerance && std::fabs(a.y - b.y) < b.tolerance &&
          std::fabs(a.z - b.z) < b.tolerance)
        points.erase(points.begin() + j);
    }
  return points;
}

TEST(PolyField, DuplicatesFoundByTheGridAreThoseOfEveryPair) {
  // Triangles on a coarse lattice, many of them near copies (shifted by
  // less or a little more than the tolerance, turned, reversed), some
  // points with larger tolerances, some fanning out from one point.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(0, 3), choice(0, 6);
  std::uniform_real_distribution<double> jitter(-0.00015, 0.00015);
  XYZVectorList polygons;
  for (int i = 0; i < 600; i++) {
    // Corners fall on a 4 by 4 lattice of unit cells with the third corner at one of four heights,
    // so many draws repeat exactly.
    XYZ a(cell(random), cell(random), 0), b(a.x + 1, a.y, 0), c(a.x, a.y + 1, cell(random) * 0.5);
    XYZVector t = {a, b, c};
    // Choices 0 and 1 turn or reverse the corners, 2 jitters x and y, 3 moves the first corner by
    // 0.005 and widens its tolerance to 0.01, 4 adds a fourth point, 5 swaps the first corner for
    // the shared point (9, 9, 9), and 6 keeps the triangle.
    switch (choice(random)) {
      case 0: std::rotate(t.begin(), t.begin() + 1, t.end()); break;
      case 1: std::reverse(t.begin(), t.end()); break;
      case 2:
        for (XYZ& p : t) p = XYZ(p.x + jitter(random), p.y + jitter(random), p.z);
        break;
      case 3: t[0].tolerance = 0.01; t[0].x += 0.005; break;
      case 4: t.push_back(XYZ(a.x + 0.5, a.y + 0.5, 0)); break;
      case 5: t = {XYZ(9, 9, 9), b, c}; break;
      default: break;
    }
    polygons.push_back(t);
  }
  // The bounds make sure the set holds both many duplicates and many distinct polygons, so
  // matching results below mean something.
  XYZVectorList want = PairwiseDuplicatesRemoved(polygons);
  ASSERT_LT(want.size(), 300u);
  ASSERT_GT(want.size(), 20u);
  CPolyField body;
  body.AddPolygons(polygons);
  body.RemoveDuplicatePolygons();
  ASSERT_EQ(body.GetPolygonCount(), static_cast<int>(want.size()));
  // Survivors must match the pairwise result in order and exact coordinates, so the grid keeps the
  // first of each group where it stood.
  for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(Flat(body.Polygons()[i]), Flat(want[i])) << i;

  XYZVector points;
  for (const XYZVector& polygon : polygons) points.insert(points.end(), polygon.begin(), polygon.end());
  // A NaN point appended last must survive as the last point.
  points.push_back(XYZ(kNaN, 0, 0));
  XYZVector wantPoints = PairwisePointsRemoved(points);
  XYZVector got = points;
  // RemoveDuplicatePoints3D works in place and returns the number of points kept.
  EXPECT_EQ(RemoveDuplicatePoints3D(&got), static_cast<int>(wantPoints.size()));
  ASSERT_EQ(got.size(), wantPoints.size());
  // Stops before the NaN point, whose flattened form never compares equal, not even to itself.
  for (size_t i = 0; i + 1 < got.size(); i++) EXPECT_EQ(Flat({got[i]}), Flat({wantPoints[i]})) << i;
  EXPECT_TRUE(std::isnan(got.back().x));   // never equal to anything, so kept

  // First occurrences are kept in order: {3, 1, 3, 2, 1, 7} becomes {3, 1, 2, 7}, and the count 4
  // is returned.
  std::vector<int> ints = {3, 1, 3, 2, 1, 7};
  EXPECT_EQ(RemoveDuplicateInts(&ints), 4);
  EXPECT_EQ(ints, (std::vector<int>{3, 1, 2, 7}));
}

TEST(PolyField, PointCleanUpsKeepCornersAndTheClosingPoint) {
  struct Case {
    const char* name;
    XYZVector polygon;
    XYZVector collinearRemoved;
  } cases[] = {
      {"midpoints", {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0), XYZ(2, 2, 0), XYZ(0, 2, 0), XYZ(0, 1, 0)},
       {XYZ(0, 0, 0), XYZ(2, 0, 0), XYZ(2, 2, 0), XYZ(0, 2, 0)}},
      {"closed by its first point", {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0), XYZ(1, 1, 0), XYZ(0, 0, 0)},
       {XYZ(0, 0, 0), XYZ(2, 0, 0), XYZ(1, 1, 0), XYZ(0, 0, 0)}},
      {"a triangle stays", {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0)}, {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0)}},
      {"the first point on the closing edge", {XYZ(1, 0, 0), XYZ(2, 0, 0), XYZ(2, 1, 0), XYZ(0, 1, 0), XYZ(0, 0, 0)},
       {XYZ(2, 0, 0), XYZ(2, 1, 0), XYZ(0, 1, 0), XYZ(0, 0, 0)}},
  };
  // A point on the line through its neighbours goes, wrapping round the ends: (0, 1, 0) lies
  // between (0, 2, 0) and (0, 0, 0), and the first point (1, 0, 0) lies on the closing edge. A
  // repeated closing point stays, and a three-point polygon is kept even if straight.
  for (const Case& k : cases) {
    XYZVector p = k.polygon;
    CPolyField::RemoveCollinearPoints(p);
    EXPECT_EQ(Flat(p), Flat(k.collinearRemoved)) << k.name;
  }

  // Points 0.00005 apart merge, so (0.00005, 0, 0) goes; points 0.0002 apart do not, so (1, 0,
  // 0.0002) stays; the closing copy of the first point is kept.
  CPolyField body;
  body.AddPolygon({XYZ(0, 0, 0), XYZ(0.00005, 0, 0), XYZ(1, 0, 0), XYZ(1, 0, 0.0002), XYZ(1, 1, 0), XYZ(0, 0, 0)});
  body.MergePoints();
  EXPECT_EQ(Flat(body.Polygons()[0]),
            Flat({XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 0, 0.0002), XYZ(1, 1, 0), XYZ(0, 0, 0)}));
}

TEST(PolyField, CutsLeaveEveryPartOnItsSide) {
  CPolyField cube = Cube();
  XYZVectorList front, back;
  EXPECT_EQ(cube.CutByPlane(PlaneX(0.25), &front, &back), 10);   // four sides and both ends split
  EXPECT_EQ(front.size(), 5u);   // the face at x = 1 whole
  EXPECT_EQ(back.size(), 5u);
  // Each side's x extent shows that every part stays on its side of x = 0.25, with the cut points
  // lying exactly on the plane.
  EXPECT_EQ(Extent(front, 0), std::make_pair(0.25, 1.0));
  EXPECT_EQ(Extent(back, 0), std::make_pair(0.0, 0.25));
  for (const XYZVector& part : front) EXPECT_GE(part.size(), 3u);

  XYZVectorList segments;
  // The plane x = 0.25 misses the faces at x = 0 and x = 1 and crosses the other four, each in a
  // segment of length 1.
  EXPECT_EQ(Cube().SectionByPlane(PlaneX(0.25), &segments), 4);
  for (const XYZVector& s : segments) {
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].x, 0.25, 1e-12);
    EXPECT_NEAR(s[1].x, 0.25, 1e-12);
    EXPECT_NEAR(std::hypot(s[0].y - s[1].y, s[0].z - s[1].z), 1, 1e-12);
  }

  // A plane through a face: the face goes to neither side, the rest behind.
  front.clear();
  back.clear();
  CPolyField touched = Cube();
  // Six returned against five listed parts: the face lying in the plane stays in the body but goes
  // to neither list.
  EXPECT_EQ(touched.CutByPlane(PlaneX(1), &front, &back), 6);
  EXPECT_EQ(front.size(), 0u);
  EXPECT_EQ(back.size(), 5u);

  // Planes that span nothing, or are not finite, cut nothing.
  CPolyField same = Cube();
  // The spanning vectors (0,1,0) and (0,2,0) are parallel, so this plane has no normal; a NaN
  // point makes the next one non-finite. Both leave all six faces.
  EXPECT_EQ(same.CutByPlane(CSBEbene(CSBPunkt(0.5, 0, 0), CSBVektor(0, 1, 0), CSBVektor(0, 2, 0))), 6);
  EXPECT_EQ(same.CutByPlane(CSBEbene(CSBPunkt(kNaN, 0, 0), CSBVektor(0, 1, 0), CSBVektor(0, 0, 1))), 6);
  // The cutter face's first three points lie on one line, and CutByField leaves the cube whole
  // with it; a two-point polygon spans no plane either.
  CPolyField collinear;
  collinear.AddPolygon({XYZ(0.5, 0, 0), XYZ(0.5, 1, 0), XYZ(0.5, 2, 0), XYZ(0.6, 0, 5)});
  EXPECT_EQ(same.CutByField(collinear, false), 6);
  EXPECT_EQ(same.CutByPolygon({XYZ(0.5, 0, 0), XYZ(0.5, 1, 0)}), 6);

  // Two faces at x = 0.5 and y = 0.5: one after the other, each face part
  // is cut again; from the original, the two cuts are collected.
  CPolyField cutter;
  cutter.AddPolygon({XYZ(0.5, 0, 0), XYZ(0.5, 1, 0), XYZ(0.5, 0, 1)});
  cutter.AddPolygon({XYZ(0, 0.5, 0), XYZ(1, 0.5, 0), XYZ(0, 0.5, 1)});
  // sequential cuts by x = 0.5, then cuts those parts by y = 0.5; collected cuts the original cube
  // once by each face and gathers both results, ten parts each.
  CPolyField sequential = Cube(), collected = Cube();
  EXPECT_EQ(sequential.CutByField(cutter, false), 4 * 2 + 2 * 4);   // sides split once, ends in four
  EXPECT_EQ(collected.CutByField(cutter, true), 2 * 10);
  // Cutting by the first cutter face alone matches a single plane cut: ten parts.
  EXPECT_EQ(CPolyField(Cube()).CutByPolygon(cutter.Polygons()[0]), 10);
}

TEST(PolyField, LargeCutResultsDropTheirDuplicates) {
  // A body of 160 triangles, each there twice, cut by a plane that misses
  // it: at 151 polygons and more the duplicates go.
  CPolyField body, miss;
  for (int i = 0; i < 80; i++) {
    XYZVector t = {XYZ(i, 0, 0), XYZ(i + 1, 0, 0), XYZ(i, 1, 0)};
    body.AddPolygon(t);
    std::reverse(t.begin(), t.end());
    body.AddPolygon(t);
  }
  miss.AddPolygon({XYZ(0, 0, 9), XYZ(1, 0, 9), XYZ(0, 1, 9)});
  CPolyField small = body;
  small.RemovePolygons(0, 19);   // 140 left: below the limit
  // Below the limit the cut returns every polygon, duplicates included; at 160 each reversed twin
  // is dropped, leaving 80.
  EXPECT_EQ(small.CutByField(miss, false), 140);
  EXPECT_EQ(body.CutByField(miss, false), 80);
}

TEST(PolyField, ReadsWhatThePolygonSurfaceWrites) {
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  PolySurface surface;
  surface.istriangulated = true;
  surface.rgbcolor = 0x123456;
  surface.reflective = true;
  // Point data must come back exactly: a coordinate as small as 1e-300, a NaN and an empty third
  // polygon all survive the write and read.
  surface.polygons = {Square(1), {XYZ(0.1, -2, 1e-300), XYZ(5, 6, 7), XYZ(kNaN, 0, 0)}, {}};
  surface.WriteData(root, "koerper");

  // Built with colour 0x1, so the read has to replace it with the written colour.
  CPolyField body(nullptr, 0x1, false);
  EXPECT_EQ(body.Read(root, "koerper"), 3);
  EXPECT_TRUE(body.IsTriangulated());
  EXPECT_EQ(body.GetColor(), 0x123456u);
  EXPECT_TRUE(body.IsReflective());
  ASSERT_EQ(body.GetPolygonCount(), 3);
  EXPECT_EQ(Flat(body.Polygons()[0]), Flat(Square(1)));
  EXPECT_EQ(body.Polygons()[1][0].z, 1e-300);
  EXPECT_TRUE(std::isnan(body.Polygons()[1][2].x));
  EXPECT_TRUE(body.Polygons()[2].empty());

  // A missing element empties the body and leaves the flags.
  EXPECT_EQ(body.Read(root, "fehlt"), 0);
  EXPECT_TRUE(body.IsEmpty());
  EXPECT_TRUE(body.IsTriangulated());
  EXPECT_EQ(body.GetColor(), 0x123456u);

  // Missing attributes read 0.
  int bare = QRDOM_AddChildElement(root, "bare");
  int polygon = QRDOM_AddChildElement(bare, "polygon");
  // The first point has no attributes and the second only y = 2, so they read as (0, 0, 0) and (0,
  // 2, 0); the flags and colour missing here clear what the previous read set.
  QRDOM_AddChildElement(polygon, "p");
  QRDOM_SetDouble(QRDOM_AddChildElement(polygon, "p"), "y", 2);
  EXPECT_EQ(body.Read(root, "bare"), 1);
  EXPECT_FALSE(body.IsTriangulated());
  EXPECT_EQ(body.GetColor(), 0u);
  EXPECT_FALSE(body.IsReflective());
  EXPECT_EQ(Flat(body.Polygons()[0]), (std::vector<double>{0, 0, 0, 0, 2, 0}));
  QRDOM_CloseDoc(doc);
}

TEST(PolyField, EachBodyOwnsAWindowlessControlAndCopiesMakeTheirOwn) {
  CPolyField own;
  // A body built without a control makes its own, one without a window handle.
  ASSERT_NE(own.GetControl(), nullptr);
  EXPECT_EQ(own.GetControl()->GetSafeHwnd(), nullptr);
  // Copy construction and assignment each make a fresh control of their own instead of sharing the
  // source's.
  CPolyField copy(own), assigned;
  assigned = own;
  EXPECT_NE(copy.GetControl(), own.GetControl());
  EXPECT_NE(assigned.GetControl(), own.GetControl());
  EXPECT_NE(copy.GetControl(), nullptr);

  CPlotwerk3D given;
  // A control passed in is shared by copies. SetControl(nullptr) goes back to a control of the
  // body's own, not to none.
  CPolyField shared(&given);
  CPolyField sharedCopy(shared);
  EXPECT_EQ(sharedCopy.GetControl(), &given);
  own.SetControl(&given);
  EXPECT_EQ(own.GetControl(), &given);
  own.SetControl(nullptr);
  EXPECT_NE(own.GetControl(), &given);

  // The windowless control triangulates: an L of six corners gives four
  // triangles; a polygon without area gives none and goes.
  own.AddPolygon({XYZ(0, 0, 0), XYZ(2, 0, 0), XYZ(2, 1, 0), XYZ(1, 1, 0), XYZ(1, 2, 0), XYZ(0, 2, 0)});
  own.AddPolygon({XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(2, 0, 0)});
  EXPECT_EQ(own.Triangulate(), 4);
  EXPECT_TRUE(own.IsTriangulated());
  XYZVectorList triangles;
  // Two squares give two triangles each; a null control triangulates nothing and leaves the output
  // list at its four triangles.
  EXPECT_EQ(TriangulatePolygons3D(own.GetControl(), {Square(0), Square(1)}, &triangles), 4);
  EXPECT_EQ(TriangulatePolygon3D(nullptr, Square(0), &triangles), 0);
  EXPECT_EQ(triangles.size(), 4u);
  // Drawing into the windowless control does nothing and fails nothing.
  EXPECT_EQ(own.Draw(nullptr, false, true), 0);

  CSBPunkt a(1, 2, 3), b(4, 5, 6);
  // After the swap a.x is 4 and b.x is 1, so 4 + 10 * 1 = 14.
  SwapCSBPunkt(&a, &b);
  EXPECT_EQ(a.x + 10 * b.x, 4 + 10);
  XYZVectorList list;
  AssignPolygonList(&list, {Square(0)});
  EXPECT_EQ(list.size(), 1u);
}

TEST(PolyField, BoltsComeFromTheTableAndOtherSizesBuildNothing) {
  struct Case {
    const char* name;
    int size;
    bool second;
    double diameter;
    double across;   // width across flats of the head (0: nothing built)
  } cases[] = {
      {"M12", 12, false, 0, 18},   {"row 3 is M22", 3, false, -1, 34}, {"M22", 22, true, 0, 36},
      {"M36 HV", 7, true, 0, 60},  {"scaled M20", 20, false, 10, 15},  {"size 14", 14, false, 0, 0},
      {"size -1", -1, false, 0, 0}, {"row 8", 8, false, 0, 0},
  };
  // Size is a metric size such as 12 or 22, or a small row index (3 reads as M22, 7 with the
  // second table as M36 HV). A positive diameter scales the bolt by diameter / d, so M20 at 10 has
  // its width across flats halved to 15; sizes 14, -1 and row 8 have no row.
  for (const Case& k : cases) {
    CPolyField bolt;
    int n = bolt.SetBoltBySize(k.size, k.second, XYZ(0, 0, 0), XYZ(0, 0, 100), k.diameter);
    if (k.across == 0) {
      EXPECT_EQ(n, 0) << k.name;
      continue;
    }
    ASSERT_EQ(n, 8 + 14 + 8) << k.name;   // head, shank and nut with their ends
    // The head's end face: a hexagon whose opposite sides lie `across` apart.
    const XYZVector& head = bolt.Polygons()[6];
    ASSERT_EQ(head.size(), 7u) << k.name;
    // Opposite corners of a regular hexagon lie 2r apart and opposite sides 2r cos 30° apart, so
    // the corner distance times cos(pi/6) gives the width across flats.
    EXPECT_NEAR(std::hypot(head[0].x - head[3].x, head[0].y - head[3].y) * std::cos(M_PI / 6), k.across, 1e-9)
        << k.name;
    const BoltDimensions* row = GetBoltDimensions(BoltRow(k.size), k.second);
    double scale = k.diameter > 0 ? k.diameter / row->d : 1;
    // The head reaches back from `from` by the row's head height k, scaled like the rest of the
    // bolt.
    EXPECT_NEAR(Extent({head}, 2).first, -row->k * scale, 1e-9) << k.name;
  }
  CPolyField bolt;
  // A zero third argument builds nothing; with 2 and 10 the bolt has 14 + 8 + 14 faces, spans z
  // from -10 to 0 and reaches out to x = 1.7.
  EXPECT_EQ(bolt.SetBolt(XYZ(0, 0, 0), XYZ(0, 0, 1), 0, 10), 0);
  EXPECT_EQ(bolt.SetBolt(XYZ(0, 0, 0), XYZ(0, 0, 1), 2, 10), 14 + 8 + 14);
  EXPECT_EQ(Extent(bolt.Polygons(), 2), std::make_pair(-10.0, 0.0));
  EXPECT_NEAR(Extent(bolt.Polygons(), 0).second, 1.7, 1e-9);

  // The shipped catalogue has no crane wheels: nothing is built.
  EXPECT_EQ(bolt.SetRoller("A 45", XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 24), 0);
  EXPECT_EQ(bolt.SetWheelFlange("A 45", XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 24), 0);
  EXPECT_TRUE(bolt.IsEmpty());

  CPolyField arrow;
  // SetArrowBar builds 12 faces and sets its own colour; its x extent passes the point (2, 0, 0)
  // by 0.05 / sqrt(2).
  EXPECT_EQ(arrow.SetArrowBar(XYZ(0, 0, 0), XYZ(0, 0, 1), 0.1, true, XYZ(2, 0, 0), 10), 12);
  EXPECT_EQ(arrow.GetColor(), 0x4040C0u);
  EXPECT_NEAR(Extent(arrow.Polygons(), 0).second, 2 + 0.05 / std::sqrt(2.0), 1e-9);
}

class PolyFieldDrawTest : public SketchTest {
 protected:
  CPolyField TwoFaces(COLORREF colour) {
    // A triangle at z = 0 and a square at z = 1 on the fixture's recording control, in the given
    // colour.
    CPolyField body(&m_3d, colour, true);
    body.AddPolygon({XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0)});
    body.AddPolygon({XYZ(0, 0, 1), XYZ(1, 0, 1), XYZ(1, 1, 1), XYZ(0, 1, 1)});
    return body;
  }
};

TEST_F(PolyFieldDrawTest, FacesGoAsClosedPolygonsOrAsEdges) {
  CPolyField body = TwoFaces(0x112233);
  EXPECT_EQ(body.Draw(nullptr, false, true), 0);
  // The style carries the colour 0x112233 in decimal, 1122867; each face goes as one DrawPolygon
  // of its points, ending in 1 where DrawColoured below sends 0 for filled faces.
  EXPECT_EQ(Log3D(), (Lines{"SetStyle(1122867, 1, \"\", 0, 0)", "DrawPolygon(3, [0 0 0 1 0 0 1 1 0], 1)",
                            "DrawPolygon(4, [0 0 1 1 0 1 1 1 1 0 1 1], 1)"}));
  body.Draw(nullptr, true, true);
  // Each edge goes as its own two-point polyline and the closing edge is left out, so the triangle
  // gives two and the square three; the last runs from (1, 1, 1) to (0, 1, 1).
  auto calls = ParseCalls(Log3D());
  EXPECT_EQ(CallsOf(calls, "DrawPolyline").size(), 2u + 3u);   // no closing edge
  EXPECT_TRUE(NumbersNear(CallsOf(calls, "DrawPolyline").back().n, {2, 1, 1, 1, 0, 1, 1}));

  // Without a colour of its own the control's colour stays; an empty body
  // sends nothing.
  TwoFaces(CPolyField::kNoColour).Draw(&m_3d, false, false);
  EXPECT_EQ(CallsOf(ParseCalls(Log3D()), "SetStyle").size(), 0u);
  CPolyField(&m_3d).Draw(nullptr, false, true);
  EXPECT_TRUE(Log3D().empty());

  // Filled faces in the eight colours, in turn.
  CPolyField many(&m_3d);
  for (int i = 0; i < 10; i++) many.AddPolygon({XYZ(i, 0, 0), XYZ(i + 1, 0, 0), XYZ(i, 1, 0)});
  many.DrawColoured(nullptr);
  calls = ParseCalls(Log3D());
  auto styles = CallsOf(calls, "SetStyle");
  auto polygons = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(styles.size(), 10u);
  ASSERT_EQ(polygons.size(), 10u);
  for (int i = 0; i < 10; i++) {
    // Face i takes kColouredFaces[i % 8], so faces 8 and 9 wrap round to the first two colours.
    EXPECT_EQ(styles[i].n[0], CPolyField::kColouredFaces[i % 8]);
    EXPECT_EQ(polygons[i].n.back(), 0);   // filled
  }
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0x8000), 2);
}

TEST_F(PolyFieldDrawTest, APolygonTooLongForTheControlIsReportedNotCut) {
  CPolyField body(&m_3d, 0x808080, false);
  // Points 1e-4 radians apart on the unit circle, so even 32768 of them stay short of a full turn
  // (about 3.28 radians).
  auto ring = [](size_t n) {
    XYZVector p;
    for (size_t i = 0; i < n; i++) p.push_back(XYZ(std::cos(i * 1e-4), std::sin(i * 1e-4), 0));
    return p;
  };
  // 32767 points are drawn and 32768 are refused, as is the triangle with a NaN point; each
  // refusal raises one debug box naming the polygon's index, and the polygon is skipped, not cut
  // to fit.
  body.AddPolygon(ring(32768));
  body.AddPolygon(ring(32767));
  body.AddPolygon({XYZ(0, 0, 0), XYZ(kNaN, 0, 0), XYZ(0, 1, 0)});
  body.AddPolygon(ring(3));
  CQorUIDriver::Instance().Reset();
  body.Draw(nullptr, false, true);
  auto polygons = CallsOf(ParseCalls(Log3D()), "DrawPolygon");
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].n[0], 32767);
  EXPECT_EQ(polygons[1].n[0], 3);
  const auto& boxes = CQorUIDriver::Instance().MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "DEBUG-MESSAGE: CPolyField::Draw(..) ==> Fehler in der Methode DrawPolygonPtr bei Polygon Nr. 0\n"
            "Nachfolgend das Polygon!");
  EXPECT_NE(boxes[1].text.find("Polygon Nr. 2\n"), std::string::npos);

  // With the last Draw argument false, and in DrawColoured, the same refusals raise no box, yet
  // each draw still sends the two drawable polygons.
  CQorUIDriver::Instance().Reset();
  body.Draw(nullptr, false, false);
  body.DrawColoured(nullptr);
  EXPECT_TRUE(CQorUIDriver::Instance().MessageBoxes().empty());
  EXPECT_EQ(CallsOf(ParseCalls(Log3D()), "DrawPolygon").size(), 4u);
}

TEST_F(PolyFieldDrawTest, PolygonBodiesMakeAPicture) {
  // The 3D view is set up before drawing and finished afterwards, so SavePicture stores a bolt, a
  // beam cut by the plane x = 0 and a wavy surface.
  m_d.SetView3D(&m_3d, true, true, true);
  CPolyField bolt(&m_3d, 0x606060, false);
  bolt.SetBoltBySize(20, false, XYZ(0, 0, 0), XYZ(0, 0, 60), 0);
  bolt.Draw(nullptr, false, false);
  CPolyField beam(&m_3d, 0x4080C0, false);
  beam.SetBeam(XYZ(-60, -40, 30), XYZ(60, -40, 30), 20, 30);
  beam.CutByPolygon({XYZ(0, 0, 0), XYZ(0, 1, 0), XYZ(0, 0, 1)});
  beam.Draw(nullptr, false, false);
  CPolyField surface(&m_3d);
  for (int i = 0; i < 12; i++)
    for (int j = 0; j < 6; j++) {
      // Grid point (a, b) steps 10 in x and z, with y waving by 5 sin(a + b); each cell is split
      // into two triangles.
      auto at = [](int a, int b) { return XYZ(-60 + 10 * a, 40 + 5 * std::sin(a + b), 10 * b); };
      surface.AddPolygon({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      surface.AddPolygon({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  surface.DrawColoured(nullptr);
  m_d.FinishSketch3D(&m_3d);
  SavePicture(m_3d, "sketch-polygon-bodies-3d");
}

}  // namespace polyfield_test
