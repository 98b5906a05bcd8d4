// Lines and segments: the parameter window of a segment, perpendiculars,
// distances, crossings, extensions and unions.
#include "geotest.h"

namespace {
// Runs from (0,0,0) to (2,0,0), so parameter t corresponds to x = 2t.
const CSBGerade kXAchse(CSBPunkt(0, 0, 0), CSBPunkt(2, 0, 0));
}

// t = x / 2 is written whether or not the segment test passes. In these cases the segment window
// takes t = -1e-6 but not -2e-6, and 1.00000075 but not 1.0000015, so its margin on t lies between
// 1e-6 and 1.5e-6 at both ends. A point 1e-7 off the line still counts as on it.
TEST(SBGerade, ParameterAndSegmentWindow) {
  struct Case {
    CSBPunkt p;
    int onLine, onSegment;
    double t;
  } cases[] = {
      {{1, 0, 0}, 1, 1, 0.5},
      {{2.0000015, 0, 0}, 1, 1, 1.00000075},
      {{2.000003, 0, 0}, 1, 0, 1.0000015},
      {{-0.000002, 0, 0}, 1, 1, -1e-6},
      {{-0.000004, 0, 0}, 1, 0, -2e-6},
      {{7, 0, 0}, 1, 0, 3.5},
      {{1, 1e-7, 0}, 1, 1, 0.5},
  };
  for (const Case& c : cases) {
    double t = 99;
    EXPECT_EQ(kXAchse.GetParameter(c.p, t), c.onLine) << c.p.x;
    EXPECT_DOUBLE_EQ(t, c.t);
    EXPECT_EQ(kXAchse.GetParameter(c.p, t, 1), c.onSegment) << c.p.x;
  }
  double t = 99;
  // A point 0.1 off the line is not on it, and a default line without direction fails.
  EXPECT_EQ(kXAchse.GetParameter(CSBPunkt(1, 0.1, 0), t), 0);
  EXPECT_EQ(CSBGerade().GetParameter(CSBPunkt(), t), 0);
}

TEST(SBGerade, PointOnSegment) {
  const CSBPunkt a(0, 0, 0), b(2, 0, 0);
  struct Case {
    CSBPunkt p;
    int on;
  } cases[] = {
      {{1, 1e-7, 0}, 1}, {{3, 0, 0}, 0}, {{-0.5, 0, 0}, 0}, {{0, 0, 0}, 1}, {{2, 0, 0}, 1}, {{1, 0.5, 0}, 0},
  };
  // A point 1e-7 off still lies on the segment; points beyond either end do not.
  for (const Case& c : cases) EXPECT_EQ(c.p.IsOnStrecke(a, b), c.on) << c.p.x << " " << c.p.y;
  // The end points of a segment of length 0 lie on it.
  EXPECT_EQ(a.IsOnStrecke(a, a), 1);
  // A zero-length segment holds only its own point.
  EXPECT_EQ(CSBPunkt(1, 0, 0).IsOnStrecke(a, a), 0);
  // The line overload uses the line's start and end as the segment.
  EXPECT_EQ(CSBPunkt(1, 0, 0).IsOnStrecke(kXAchse), 1);
}

TEST(SBGerade, Perpendiculars) {
  CSBGerade lot;
  // The perpendicular starts at the given point and its direction (0,-1,0) reaches the foot
  // (1,0,0).
  EXPECT_EQ(kXAchse.GetLot(CSBPunkt(1, 1, 0), lot), 1);
  EXPECT_PT(lot.m_Punkt, 1, 1, 0);
  EXPECT_PT(lot.m_Richtung, 0, -1, 0);
  // A point on the line has no perpendicular: the call fails but still sets the start, leaving a
  // null result.
  EXPECT_EQ(kXAchse.GetLot(CSBPunkt(5, 0, 0), lot), 0);
  EXPECT_PT(lot.m_Punkt, 5, 0, 0);  // set, with zero direction
  EXPECT_TRUE(lot.IsNull());

  double t, d;
  CSBPunkt fuss;
  int nEnde = -1;
  // The foot of (1.5,2,0) lies at t = 0.75 (x / 2), at distance 2.
  EXPECT_EQ(kXAchse.GetLotParameter(CSBPunkt(1.5, 2, 0), t, &d), 1);
  EXPECT_DOUBLE_EQ(t, 0.75);
  EXPECT_DOUBLE_EQ(d, 2);
  // The foot may lie beyond the ends: (-1,0,3) has its foot at (-1,0,0), at t = -0.5 and distance
  // 3.
  EXPECT_EQ(kXAchse.GetLotpunkt(CSBPunkt(-1, 0, 3), fuss, &d), 1);
  EXPECT_PT(fuss, -1, 0, 0);
  EXPECT_DOUBLE_EQ(d, 3);
  EXPECT_EQ(kXAchse.GetLotParameter(CSBPunkt(0.5, 0, 0), t, &d), 1);  // on the line
  EXPECT_DOUBLE_EQ(t, 0.25);
  EXPECT_EQ(d, 0);
  // nEnde 1 is the end (2,0,0) and 0 the start. (1.5,2) is nearer the end and (0.9,-2) nearer the
  // start.
  EXPECT_EQ(kXAchse.GetNaechstesEnde(CSBPunkt(1.5, 2, 0), nEnde), 1);
  EXPECT_EQ(nEnde, 1);
  EXPECT_EQ(kXAchse.GetNaechstesEnde(CSBPunkt(0.9, -2, 0), nEnde), 1);
  EXPECT_EQ(nEnde, 0);
  EXPECT_EQ(CSBGerade().GetLotParameter(CSBPunkt(1, 1, 1), t), 0);
}

TEST(SBGerade, Distances) {
  const CSBGerade x(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0));
  const CSBGerade skew(CSBPunkt(0, 0, 1), CSBVektor(0, 1, 0));
  const CSBGerade parallel(CSBPunkt(5, 3, 0), CSBVektor(-2, 0, 0));
  double d = 0;
  // The distance between skew lines is compared as an absolute value, so it may be signed. Lines
  // along x at z = 0 and along y at z = 1 are 1 apart in either order.
  EXPECT_EQ(x.GetAbstand(skew, d), 1);
  EXPECT_DOUBLE_EQ(std::fabs(d), 1);
  EXPECT_EQ(skew.GetAbstand(x, d), 1);
  EXPECT_DOUBLE_EQ(std::fabs(d), 1);
  // The opposite direction of the parallel line does not matter: (5,3,0) lies 3 from the x axis.
  EXPECT_EQ(x.GetAbstand(parallel, d), 1);
  EXPECT_DOUBLE_EQ(d, 3);
  EXPECT_EQ(x.GetAbstand(CSBGerade(CSBPunkt(7, 0, 0), CSBVektor(3, 0, 0)), d), 1);  // collinear
  EXPECT_EQ(d, 0);
  EXPECT_EQ(x.GetAbstand(CSBPunkt(4, 0, -2), d), 1);
  EXPECT_DOUBLE_EQ(d, 2);
  EXPECT_EQ(x.GetAbstand(CSBPunkt(4, 0, 0), d), 1);
  EXPECT_EQ(d, 0);
  // A default line gives no distance.
  EXPECT_EQ(x.GetAbstand(CSBGerade(), d), 0);

  double w;
  // The angle uses only the directions, so the skew pair still gives pi / 2.
  EXPECT_EQ(x.GetWinkel(skew, w), 1);
  EXPECT_DOUBLE_EQ(w, kPi / 2);
}

TEST(SBGerade, Crossings) {
  const CSBGerade x(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0));
  const CSBGerade up(CSBPunkt(1, 1, 0), CSBVektor(0, 1, 0));
  double t = 99;
  CSBPunkt s(9, 9, 9);
  // up is the vertical line through (1,1). It meets x at (1,0,0), which is t = 1 on x's direction
  // (1,0,0).
  EXPECT_EQ(x.GetSchnittParameter(up, t), 1);
  EXPECT_DOUBLE_EQ(t, 1);
  EXPECT_EQ(x.GetSchnittpunkt(up, s), 1);
  EXPECT_PT(s, 1, 0, 0);

  // Parallel lines have no crossing parameter.
  t = 99;
  EXPECT_EQ(x.GetSchnittParameter(CSBGerade(CSBPunkt(0, 1, 0), CSBVektor(2, 0, 0)), t), 0);
  // A failed call leaves t unchanged.
  EXPECT_EQ(t, 99);

  // Skew lines get a parameter from two coordinates, but no crossing point.
  const CSBGerade skew(CSBPunkt(1, 1, 1), CSBVektor(0, 1, 0));
  s.Set(9, 9, 9);
  // The parameter comes from x and y alone, but the point test fails and s is left unchanged.
  EXPECT_EQ(x.GetSchnittParameter(skew, t), 1);
  EXPECT_EQ(x.GetSchnittpunkt(skew, s), 0);
  EXPECT_PT(s, 9, 9, 9);
  // A gap of 0.001 lies within the tolerance 0.01, and the point returned lies on this line,
  // (1,0,0).
  EXPECT_EQ(x.GetSchnittpunktTol(CSBGerade(CSBPunkt(1, 1, 0.001), CSBVektor(0, 1, 0)), s, 0.01), 1);
  EXPECT_PT(s, 1, 0, 0);

  // A crossing in space that needs the z components.
  const CSBGerade a(CSBPunkt(0, 0, 0), CSBVektor(1, 1, 1));
  const CSBGerade b(CSBPunkt(2, 2, 0), CSBVektor(0, 0, 1));
  // On a, x and y equal 2 only at t = 2, where z is 2 as well, so the lines meet at (2,2,2).
  EXPECT_EQ(a.GetSchnittpunkt(b, s), 1);
  EXPECT_PT(s, 2, 2, 2);

  // up crosses kXAchse at x = 1, inside the segment. The line at x = 3 crosses only the extension
  // beyond (2,0).
  EXPECT_EQ(up.SchneidetStrecke(kXAchse), 1);
  EXPECT_EQ(CSBGerade(CSBPunkt(3, 1, 0), CSBVektor(0, 1, 0)).SchneidetStrecke(kXAchse), 0);
}

TEST(SBGerade, ExtensionUpToThisLine) {
  const CSBGerade wand(CSBPunkt(0, 0, 0), CSBPunkt(10, 0, 0));
  const CSBGerade stab(CSBPunkt(5, 1, 0), CSBPunkt(5, 2, 0));  // ends short of the wall
  CSBGerade e;
  // The second argument picks the end to extend (0 for the start). The result runs from that end,
  // (5,1), to the crossing (5,0). The last argument asks for the crossing to lie on this segment.
  EXPECT_EQ(wand.GetVerlaengerung(stab, 0, e, 1), 1);
  EXPECT_PT(e.GetAnfang(), 5, 1, 0);
  EXPECT_PT(e.GetEnde(), 5, 0, 0);
  EXPECT_EQ(wand.GetVerlaengerung(stab, 1, e, 0), 0);  // the wall lies before its start
  // Reversed, the end is (5,1) and faces the wall, so extending the end works.
  EXPECT_EQ(wand.GetVerlaengerung(stab.GetReversed(), 1, e, 0), 1);
  EXPECT_PT(e.GetAnfang(), 5, 1, 0);
  EXPECT_PT(e.GetEnde(), 5, 0, 0);
  // The crossing must lie on this segment when asked.
  const CSBGerade kurz(CSBPunkt(0, 0, 0), CSBPunkt(2, 0, 0));
  // The crossing at x = 5 lies beyond kurz's end at x = 2. It fails when the crossing must lie on
  // kurz and succeeds otherwise.
  EXPECT_EQ(kurz.GetVerlaengerung(stab, 0, e, 1), 0);
  EXPECT_EQ(kurz.GetVerlaengerung(stab, 0, e, 0), 1);
  // Nothing to extend when the segment already reaches the line.
  EXPECT_EQ(wand.GetVerlaengerung(CSBGerade(CSBPunkt(5, -1, 0), CSBPunkt(5, 1, 0)), 0, e, 0), 0);
}

// The union runs from the lowest to the highest of the four ends along first's direction, even
// across the gap 1..2. A reversed other still gives an ascending result. A parallel offset segment
// and a zero-length segment fail.
TEST(SBGerade, UnionOfCollinearSegments) {
  const CSBGerade first(CSBPunkt(0, 0, 0), CSBPunkt(1, 0, 0));
  struct Case {
    CSBGerade other;
    int ok;
    double from, to;
  } cases[] = {
      {{CSBPunkt(2, 0, 0), CSBPunkt(3, 0, 0)}, 1, 0, 3},
      {{CSBPunkt(0.5, 0, 0), CSBPunkt(0.7, 0, 0)}, 1, 0, 1},
      {{CSBPunkt(0.5, 0, 0), CSBPunkt(-2, 0, 0)}, 1, -2, 1},
      {{CSBPunkt(3, 0, 0), CSBPunkt(-1, 0, 0)}, 1, -1, 3},
      {{CSBPunkt(0, 1, 0), CSBPunkt(1, 1, 0)}, 0, 0, 0},
      {{CSBPunkt(2, 0, 0), CSBPunkt(2, 0, 0)}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CSBGerade u(CSBPunkt(9, 9, 9), CSBPunkt(9, 9, 9));
    EXPECT_EQ(first.GetVereinigung(c.other, &u), c.ok);
    if (!c.ok) continue;
    EXPECT_PT(u.GetAnfang(), c.from, 0, 0);
    EXPECT_PT(u.GetEnde(), c.to, 0, 0);
  }
  // With no output pointer the call fails, even for the segment with itself.
  EXPECT_EQ(first.GetVereinigung(first, nullptr), 0);
}

TEST(SBGerade, TracePointsAndReversal) {
  const CSBGerade g(CSBPunkt(1, 1, 1), CSBPunkt(1, 3, -1));
  CSBPunkt s;
  // g's direction is (0,2,-2). Index 0 asks for z = 0, reached at t = 0.5: (1,2,0). Index 1 asks
  // for y = 0, reached at t = -0.5: (1,0,2).
  EXPECT_EQ(g.GetSpurpunkt(0, s), 1);
  EXPECT_PT(s, 1, 2, 0);
  EXPECT_EQ(g.GetSpurpunkt(1, s), 1);
  EXPECT_PT(s, 1, 0, 2);
  EXPECT_EQ(g.GetSpurpunkt(2, s), 0);  // parallel to x = 0
  // Index 3 gives no trace point.
  EXPECT_EQ(g.GetSpurpunkt(3, s), 0);
  // kXAchse lies in z = 0 and so never crosses it.
  EXPECT_EQ(kXAchse.GetSpurpunkt(0, s), 0);

  CSBGerade r(g);
  r.Reverse();
  EXPECT_PT(r.GetAnfang(), 1, 3, -1);
  EXPECT_PT(r.GetEnde(), 1, 1, 1);
  EXPECT_PT(g.GetReversed().m_Richtung, 0, -2, 2);
  // The argument scales the full length 2 sqrt 2, so 0.5 gives sqrt 2.
  EXPECT_DOUBLE_EQ(g.GetLength(0.5), std::sqrt(2.0));
}
