// Angles, rotations, perpendiculars and parallels in a plane.
#include "geotest.h"

using SBInEbene = GeoTest;

// Angles are measured from the plane's first axis towards its second and lie in [0, 2 pi), so
// (1,-1) gives 7 pi / 4 rather than -pi / 4. For (3,3,9) only the part in the plane counts, giving
// pi / 4.
TEST_F(SBInEbene, DirectionAngles) {
  struct Case {
    CSBVektor v;
    double winkel;
  } cases[] = {
      {{1, 0, 0}, 0},          {{0, 1, 0}, kPi / 2},        {{-1, 0, 0}, kPi},
      {{0, -1, 0}, 3 * kPi / 2}, {{1, -1, 0}, 7 * kPi / 4}, {{-1, -1, 0}, 5 * kPi / 4},
      {{-2, 2, 0}, 3 * kPi / 4}, {{3, 3, 9}, kPi / 4},
  };
  for (const Case& c : cases) {
    double w = -1;
    EXPECT_EQ(c.v.GetWinkelInEbene(w, g_EbeneXY), 1);
    EXPECT_NEAR(w, c.winkel, 1e-12) << c.v.x << " " << c.v.y;
  }
  double w = -1;
  // A vector along the normal has no direction in the plane: the call fails and w keeps -1. The
  // null plane fails as well.
  EXPECT_EQ(CSBVektor(0, 0, 1).GetWinkelInEbene(w, g_EbeneXY), 0);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(CSBVektor(1, 0, 0).GetWinkelInEbene(w, g_Nullebene), 0);

  // Angle 0 is the plane's first axis, whatever the plane's position.
  const CSBEbene wand(CSBPunkt(5, 5, 5), CSBVektor(0, 1, 0), CSBVektor(0, 0, 1));
  EXPECT_EQ(CSBVektor(0, 0, 1).GetWinkelInEbene(w, wand), 1);
  EXPECT_NEAR(w, kPi / 2, 1e-12);
  EXPECT_EQ(CSBVektor(0, -2, 0).GetWinkelInEbene(w, wand), 1);
  EXPECT_NEAR(w, kPi, 1e-12);
}

TEST_F(SBInEbene, RotatingPoints) {
  struct Case {
    CSBPunkt p;
    double winkel;
    CSBEbene ebene;
    CSBPunkt soll;
  } cases[] = {
      {{1, 0, 7}, kPi / 2, g_EbeneXY, {0, 1, 7}},
      {{2, 1, 0}, kPi / 2, CSBEbene(0, CSBPunkt(1, 1, 0)), {1, 2, 0}},
      {{0, 0, 3}, kPi / 2, g_EbeneXY, {0, 0, 3}},  // on the axis: unchanged
      {{1, 1, 0}, kPi, g_EbeneYZ, {1, -1, 0}},
  };
  for (Case& c : cases) {
    c.p.Rotate(c.winkel, c.ebene);
    EXPECT_PT(c.p, c.soll.x, c.soll.y, c.soll.z);
  }
  CSBPunkt p(2, 1, 0);
  // The explicit centre (1,1,0) is used instead of the plane's position at (10,10,0): a half turn
  // of (2,1) about (1,1) gives (0,1).
  p.Rotate(CSBPunkt(1, 1, 0), kPi, CSBEbene(0, CSBPunkt(10, 10, 0)));
  EXPECT_PT(p, 0, 1, 0);
  // Turning in the null plane leaves the point where it was.
  p.Rotate(kPi, g_Nullebene);
  EXPECT_PT(p, 0, 1, 0);

  CSBGerade g(CSBPunkt(0, 0, 0), CSBPunkt(2, 0, 0));
  // Parameter 0.5 picks the pivot (1,0) on the segment, and the quarter turn takes the ends (0,0)
  // and (2,0) to (1,-1) and (1,1).
  g.Rotate(0.5, kPi / 2, g_EbeneXY);  // about its middle
  EXPECT_PT(g.GetAnfang(), 1, -1, 0);
  EXPECT_PT(g.GetEnde(), 1, 1, 0);
}

TEST_F(SBInEbene, PerpendicularsAndTurningSense) {
  CSBVektor s;
  // The signed length picks the side: -3 turns (2,0) clockwise to (0,-3). The result takes that
  // length, not the input's: +1 turns (0,5) to (-1,0).
  EXPECT_EQ(CSBVektor(2, 0, 0).GetSenkrechte(s, -3, g_EbeneXY), 1);
  EXPECT_PT(s, 0, -3, 0);
  EXPECT_EQ(CSBVektor(0, 5, 0).GetSenkrechte(s, 1, g_EbeneXY), 1);
  EXPECT_PT(s, -1, 0, 0);
  // Along the normal there is no quarter turn in the plane.
  s.Set(9, 9, 9);
  // The call fails and s keeps its earlier value.
  EXPECT_EQ(CSBVektor(0, 0, 2).GetSenkrechte(s, 1, g_EbeneXY), 0);
  EXPECT_PT(s, 9, 9, 9);

  // Sense 0 covers counter-clockwise, no turn and the half turn; 2 marks a clockwise turn.
  struct Case {
    CSBVektor von, nach;
    int sinn;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0},   {{1, 0, 0}, {0, -1, 0}, 2}, {{1, 0, 0}, {-1, 0, 0}, 0},
      {{1, 0, 0}, {1, 0, 0}, 0},   {{0, -1, 0}, {1, 1, 0}, 0},  // across angle 0
      {{1, 1, 0}, {0, -1, 0}, 2},
  };
  for (const Case& c : cases) {
    int n = -1;
    EXPECT_EQ(c.von.GetDrehsinn(c.nach, n, g_EbeneXY), 1);
    EXPECT_EQ(n, c.sinn) << c.von.x << "," << c.von.y << " -> " << c.nach.x << "," << c.nach.y;
  }
  int n = -1;
  EXPECT_EQ(CSBVektor(0, 0, 1).GetDrehsinn(CSBVektor(1, 0, 0), n, g_EbeneXY), 0);
}

TEST_F(SBInEbene, ParallelAndPerpendicularLines) {
  const CSBGerade g(CSBPunkt(0, 0, 0), CSBPunkt(2, 0, 0));
  CSBGerade p;
  // Offset +1 moves the line to the left of its direction (+x), onto y = 1; -1 moves it onto y =
  // -1. The ends keep their x.
  EXPECT_EQ(g.GetParallele(p, 1, g_EbeneXY), 1);
  EXPECT_PT(p.GetAnfang(), 0, 1, 0);
  EXPECT_PT(p.GetEnde(), 2, 1, 0);
  EXPECT_EQ(g.GetParallele(p, -1, g_EbeneXY), 1);
  EXPECT_PT(p.GetAnfang(), 0, -1, 0);
  EXPECT_PT(p.GetEnde(), 2, -1, 0);

  // The perpendicular starts at parameter 0.5, the point (1,0), and runs 2 to the left; a length
  // of 0 fails.
  EXPECT_EQ(g.GetSenkrechte(p, 0.5, 2, g_EbeneXY), 1);
  EXPECT_PT(p.GetAnfang(), 1, 0, 0);
  EXPECT_PT(p.GetEnde(), 1, 2, 0);
  EXPECT_EQ(g.GetSenkrechte(p, 0.5, 0, g_EbeneXY), 0);

  // Only the directions decide: b runs against a and still counts as parallel. A line along z has
  // no direction in XY and is neither.
  const CSBGerade a(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0));
  const CSBGerade b(CSBPunkt(5, 5, 0), CSBVektor(-3, 0, 0));
  const CSBGerade c(CSBPunkt(5, 5, 0), CSBVektor(0, 2, 0));
  EXPECT_EQ(a.IsParallelInEbene(b, g_EbeneXY), 1);
  EXPECT_EQ(a.IsSenkrechtInEbene(b, g_EbeneXY), 0);
  EXPECT_EQ(a.IsParallelInEbene(c, g_EbeneXY), 0);
  EXPECT_EQ(a.IsSenkrechtInEbene(c, g_EbeneXY), 1);
  EXPECT_EQ(a.IsParallelInEbene(CSBGerade(CSBPunkt(), CSBVektor(0, 0, 1)), g_EbeneXY), 0);
}
