// Polygon faces: validation and normalisation, containment with boundary,
// boundary parameters, crossings with lines, centroids, the dump, and the
// face built from point records.
#include "geotest.h"

#include "GeoConvert.h"
#include "SBFlaeche.h"

#include <cstdio>
#include <vector>

namespace {

// Splits the (x, y) pairs into the two parallel arrays that the CSBVieleck constructor takes
// together with the corner count; the coordinates are local to the plane e.
CSBVieleck Face(const CSBEbene& e, const std::vector<std::pair<double, double>>& xy) {
  std::vector<double> x, y;
  for (auto [a, b] : xy) {
    x.push_back(a);
    y.push_back(b);
  }
  return CSBVieleck(e, x.data(), y.data(), static_cast<int>(xy.size()));
}

// The 2 x 2 square with its corners listed counter-clockwise from the origin, so its area is 4 and
// its centroid is (1, 1).
const std::vector<std::pair<double, double>> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};

}  // namespace

using SBVieleck = GeoTest;

// Each case gives the expected validity and the number of corners kept after equal neighbours are
// merged. An invalid face still reports its corners: the bow tie keeps 4 and the collinear case
// keeps 3. "closing duplicate" repeats the first corner as the last, so that corner is dropped and
// 3 remain.
TEST_F(SBVieleck, ValidationDropsDuplicatesAndRejectsBadPolygons) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> xy;
    int valid, corners;
  } cases[] = {
      {"square", kSquare, 1, 4},
      {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 1, 4},
      {"duplicate", {{0, 0}, {2, 0}, {2, 0}, {2, 2}}, 1, 3},
      {"closing duplicate", {{0, 0}, {2, 0}, {2, 2}, {0, 0}}, 1, 3},
      {"too few after merge", {{0, 0}, {1, 0}, {1, 0}}, 0, 2},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0, 4},
      {"overlapping collinear edges", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, 0, 4},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 3},
      {"two corners", {{0, 0}, {1, 0}}, 0, 2},
      {"concave L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 1, 6},
      // Non-neighbouring edges crossing: the last edge crosses the second.
      {"crossing far edges", {{0, 0}, {4, 0}, {4, 2}, {1, 2}, {1, -1}}, 0, 5},
  };
  for (const Case& c : cases) {
    const CSBVieleck v = Face(g_EbeneXY, c.xy);
    EXPECT_EQ(v.IsValid(), c.valid) << c.name;
    // Empty and invalid go together here: each invalid face is empty and each valid face is not.
    EXPECT_EQ(v.IsEmpty(), !c.valid) << c.name;
    EXPECT_EQ(v.GetEckenzahl(), c.corners) << c.name;
    EXPECT_EQ(v.GetType(), SBTYP_VIELECK);
    if (c.valid) {
      // The clockwise square must also pass this check, so its stored corner order has to differ
      // from its input order.
      EXPECT_GT(v.GetFlaecheninhalt(), 0) << c.name << " is stored counter-clockwise";
    }
  }
  // The clockwise square is reversed, not rotated.
  const CSBVieleck cw = Face(g_EbeneXY, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
  // Reversing (0,0),(0,2),(2,2),(2,0) gives (2,0),(2,2),(0,2),(0,0). Corner 0 becomes (2,0) and
  // corner 3 the origin, whereas a rotation that started at the origin would put (0,0) first.
  EXPECT_PT(cw.GetEckpunktLokal(0), 2, 0, 0);
  EXPECT_PT(cw.GetEckpunktLokal(3), 0, 0, 0);
  EXPECT_PT(cw.GetEckpunktLokal(9), 2, 0, 0);  // out of range: vertex 0
  // A default face has no corners and answers with the origin.
  EXPECT_PT(CSBVieleck().GetEckpunktLokal(0), 0, 0, 0);
  // A default CSBEbene gives no usable plane, so even the square built in it is invalid.
  EXPECT_EQ(Face(CSBEbene(), kSquare).IsValid(), 0);  // degenerate plane
}

// The boundary counts as inside: the edge point (2,1), the corner (0,0) and the top-edge point
// (1,2). A point 0.5 off the plane or 1e-3 outside is not inside. In the L, (2,2) and (1.5,1.5)
// lie in the notch beyond the inner corner (1,1), while (1,2) and (2,1) lie on its inner edges.
TEST_F(SBVieleck, ContainsWithBoundaryInside) {
  const CSBVieleck sq = Face(g_EbeneXY, kSquare);
  const CSBVieleck l = Face(g_EbeneXY, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  struct Case {
    const CSBVieleck* face;
    CSBPunkt p;
    int inside;
  } cases[] = {
      {&sq, {1, 1, 0}, 1},     {&sq, {2, 1, 0}, 1},    {&sq, {0, 0, 0}, 1},    {&sq, {3, 1, 0}, 0},
      {&sq, {1, 1, 0.5}, 0},   {&sq, {-1e-3, 1, 0}, 0}, {&sq, {1, 2, 0}, 1},   {&sq, {-1, -1, 0}, 0},
      {&sq, {3, 3, 0}, 0},     {&l, {2, 2, 0}, 0},     {&l, {0.5, 2.5, 0}, 1}, {&l, {2.5, 0.5, 0}, 1},
      {&l, {1, 2, 0}, 1},      {&l, {2, 1, 0}, 1},     {&l, {1.5, 1.5, 0}, 0}, {&l, {0.5, 0.5, 0}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.face->Contains(c.p), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
    // The point-side test must agree with the face's Contains in every case.
    EXPECT_EQ(c.p.IsInVieleck(*c.face), c.inside);
  }
  // Diagonal jumps of the winding count: points level with no vertex.
  const CSBVieleck diamond = Face(g_EbeneXY, {{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
  // All of the diamond's edges are diagonal, and inside means |x| + |y| <= 2. (0.5,0.5) sums to 1
  // and (1.5,1.5) to 3. (-1.9,0.05) sums to 1.95, which puts it just inside near the left corner.
  EXPECT_EQ(diamond.ContainsLocal(0.5, 0.5), 1);
  EXPECT_EQ(diamond.ContainsLocal(1.5, 1.5), 0);
  EXPECT_EQ(diamond.ContainsLocal(-1.9, 0.05), 1);
  // A face without corners contains nothing.
  EXPECT_EQ(CSBVieleck().ContainsLocal(0, 0), 0);
}

TEST_F(SBVieleck, BoundaryParameterAndCrossings) {
  const CSBVieleck sq = Face(g_EbeneXY, kSquare);
  double t = -1;
  EXPECT_EQ(sq.IsOnRand(CSBPunkt(2, 1, 0), &t), 1);
  // The parameter runs along the single edge that is hit, not along the whole boundary: (2,1) is
  // halfway from (2,0) to (2,2).
  EXPECT_DOUBLE_EQ(t, 0.5);  // the second edge, (2,0)-(2,2)
  EXPECT_EQ(sq.IsOnRand(CSBPunkt(1, 1, 0), &t), 0);
  // The point lies over the edge but 1 off the plane, so it is not on the boundary.
  EXPECT_EQ(sq.IsOnRand(CSBPunkt(2, 1, 1), &t), 0);

  CSBPunktArray x;
  // y = 1 meets the right edge at (2,1) and the left edge at (0,1). (2,1) comes first although the
  // line runs from x = -1 towards x = 3, which matches the order of the edges that are met.
  EXPECT_EQ(sq.GetSchnittpunkte(CSBGerade(CSBPunkt(-1, 1, 0), CSBPunkt(3, 1, 0)), x), 2);
  EXPECT_PT(x[0], 2, 1, 0);
  EXPECT_PT(x[1], 0, 1, 0);
  // Through two corners: each corner once although two edges meet there.
  EXPECT_EQ(sq.GetSchnittpunkte(CSBGerade(CSBPunkt(0, 0, 0), CSBPunkt(2, 2, 0)), x), 2);
  EXPECT_PT(x[0], 0, 0, 0);
  EXPECT_PT(x[1], 2, 2, 0);
  EXPECT_EQ(sq.GetSchnittpunkte(CSBGerade(CSBPunkt(5, 0, 0), CSBPunkt(5, 1, 0)), x), 0);
  // Two equal points give a line without direction, which yields no crossings.
  EXPECT_EQ(sq.GetSchnittpunkte(CSBGerade(CSBPunkt(1, 1, 0), CSBPunkt(1, 1, 0)), x), 0);
}

TEST_F(SBVieleck, CentroidInGlobalCoordinates) {
  EXPECT_PT(Face(g_EbeneXY, kSquare).GetSchwerpunkt(), 1, 1, 0);
  // The plane's origin is (5,5,5) and its axes run along global y and z, so local (u, v) maps to
  // (5, 5+u, 5+v). The local centroid (1,1) becomes (5,6,6) and corner (2,2) becomes (5,7,7).
  const CSBEbene e(CSBPunkt(5, 5, 5), CSBVektor(0, 1, 0), CSBVektor(0, 0, 1));
  const CSBVieleck v = Face(e, kSquare);
  EXPECT_PT(v.GetSchwerpunkt(), 5, 6, 6);
  EXPECT_PT(v.GetEckpunkt(2), 5, 7, 7);
  // (5,6.5,5.5) is local (1.5,0.5) and lies inside; moving x to 6 leaves the plane.
  EXPECT_EQ(v.Contains(CSBPunkt(5, 6.5, 5.5)), 1);
  EXPECT_EQ(v.Contains(CSBPunkt(6, 6.5, 5.5)), 0);
  // Three collinear corners give an invalid face, whose centroid is the origin, not the midpoint
  // (1,0,0).
  EXPECT_PT(Face(g_EbeneXY, {{0, 0}, {1, 0}, {2, 0}}).GetSchwerpunkt(), 0, 0, 0);
}

TEST_F(SBVieleck, GlobalPointsAndPointRecords) {
  // The plane lies at z = 1 with global x and y as its axes. Global corners at z = 1 therefore
  // become local z = 0, so corner 2 (2,2,1) is local (2,2,0) and the area is 4.
  const CSBEbene e(CSBPunkt(0, 0, 1), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  CSBPunktArray pts;
  for (auto [x, y] : kSquare) {
    CSBPunkt p(x, y, 1);
    pts.Add(p);
  }
  const CSBVieleck v(e, pts);
  EXPECT_EQ(v.IsValid(), 1);
  EXPECT_PT(v.GetEckpunktLokal(2), 2, 2, 0);
  EXPECT_NEAR(v.GetFlaecheninhalt(), 4, 1e-12);

  // A face from point records at z = 3 contains (1,1,3) but not (1,1,0), which is off its plane.
  const CSBVieleck r = MakeCSBVieleck({XYZ(0, 0, 3), XYZ(2, 0, 3), XYZ(2, 2, 3), XYZ(0, 2, 3)});
  EXPECT_EQ(r.IsValid(), 1);
  EXPECT_EQ(r.GetEckenzahl(), 4);
  EXPECT_EQ(r.Contains(CSBPunkt(1, 1, 3)), 1);
  EXPECT_EQ(r.Contains(CSBPunkt(1, 1, 0)), 0);
  // Two records form no face: no corners are kept, whereas the constructor case "two corners"
  // keeps 2.
  const CSBVieleck two = MakeCSBVieleck({XYZ(0, 0, 0), XYZ(1, 0, 0)});
  EXPECT_EQ(two.GetEckenzahl(), 0);
  EXPECT_EQ(two.IsEmpty(), 1);
  EXPECT_TRUE(two.IsNull());
}

TEST_F(SBVieleck, DumpKeepsThePlaneNotTheVertices) {
  const CSBEbene e(CSBPunkt(1, 2, 3), CSBVektor(0, 1, 0), CSBVektor(0, 0, 1));
  const CSBVieleck v = Face(e, kSquare);
  FILE* fp = tmpfile();
  ASSERT_NE(fp, nullptr);
  v.Write(fp);
  // 72 bytes are nine doubles, the same size as a plane dump (origin and two vectors); no corners
  // are written.
  EXPECT_EQ(ftell(fp), 72);
  rewind(fp);
  // r starts as a triangle in XY. The read replaces only its plane, so the three local corners
  // stay and are now placed in the plane at (1,2,3) with axes y and z.
  CSBVieleck r = Face(g_EbeneXY, {{0, 0}, {1, 0}, {0, 1}});
  r.Read(fp);
  fclose(fp);
  EXPECT_PT(r.m_Ursprung, 1, 2, 3);
  EXPECT_EQ(r.GetEckenzahl(), 3);
  EXPECT_EQ(r.IsValid(), 1);
  // Local corner 1 is (1,0), which maps to (1, 2+1, 3+0).
  EXPECT_PT(r.GetEckpunkt(1), 1, 3, 3);  // old vertices, new plane
}
