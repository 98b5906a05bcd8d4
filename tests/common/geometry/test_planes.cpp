// Planes: local frames, plane coordinates, degenerate planes, crossings with
// lines and planes, projections, angles and transformations.
#include "geotest.h"

#include <afx.h>

#include <vector>

TEST(SBEbene, LocalAndGlobalCoordinates) {
  const CSBEbene xy(0, CSBPunkt(1, 2, 3));
  CSBPunkt p;
  EXPECT_EQ(xy.LocalToGlobal(CSBPunkt(5, 6, 0), p), 1);
  EXPECT_PT(p, 6, 8, 3);
  EXPECT_EQ(xy.GlobalToLocal(CSBPunkt(0, 0, 10), p), 1);
  EXPECT_NEAR(p.z, 7, 1e-12);
  double d;
  EXPECT_EQ(xy.GetAbstand(CSBPunkt(4, 4, 1), d), 1);
  EXPECT_NEAR(d, -2, 1e-12);
}

// Planes through three points: the local frame is orthonormal, right-handed
// and starts at the first point, and the two matrices are inverse.
TEST(SBEbene, FramesOfPlanesThroughThreePoints) {
  const CSBPunkt cases[][3] = {
      {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}},
      {{1, 2, 3}, {4, 2, 3}, {1, 2, 7}},
      {{1, 1, 1}, {2, 3, 4}, {-1, 0, 5}},
      {{0, 0, 5}, {0, 5, 0}, {5, 0, 0}},
      {{3, -2, 1}, {3, -2, 4}, {1, 5, 1}},
  };
  for (const auto& c : cases) {
    const CSBEbene e(c[0], c[1], c[2]);
    ASSERT_FALSE(e.IsNull());
    const CSBMatrix product = e.m_LokalZuGlobal * e.m_GlobalZuLokal;
    for (int r = 0; r < 4; r++)
      for (int k = 0; k < 4; k++) EXPECT_NEAR(product(r, k), r == k ? 1 : 0, 1e-12);

    CSBPunkt l0, l1, l2;
    e.GlobalToLocal(c[0], l0);
    e.GlobalToLocal(c[1], l1);
    e.GlobalToLocal(c[2], l2);
    EXPECT_PT(l0, 0, 0, 0);
    // The first point lies on the local x axis at its distance, the third on
    // the positive y side, all in the plane.
    EXPECT_PT(l1, c[0].GetAbstand(c[1]), 0, 0);
    EXPECT_GT(l2.y, 0);
    EXPECT_NEAR(l2.z, 0, 1e-12);
    EXPECT_NEAR(CSBPunkt(l2.x, l2.y, 0).GetLength(), c[0].GetAbstand(c[2]), 1e-12);
    // Local z is the signed distance along the normal.
    CSBVektor n = e.m_Vektor1.Kreuzprodukt(e.m_Vektor2);
    n.SetLength(2.5);
    double d;
    e.GetAbstand(c[0] + n, d);
    EXPECT_NEAR(d, 2.5, 1e-12);
  }
}

TEST(SBEbene, PlaneCoordinates) {
  const CSBEbene e(CSBPunkt(0, 0, 0), CSBPunkt(2, 0, 0), CSBPunkt(0, 3, 0));
  double u = 9, v = 9;
  EXPECT_EQ(e.GetParameter(CSBPunkt(1, 1.5, 0), u, v), 1);
  EXPECT_DOUBLE_EQ(u, 0.5);
  EXPECT_DOUBLE_EQ(v, 0.5);
  u = v = 9;
  EXPECT_EQ(e.GetParameter(CSBPunkt(1, 1.5, 1), u, v), 0);
  EXPECT_EQ(u, 9);
  EXPECT_EQ(v, 9);
  CSBPunkt local;
  e.GlobalToLocal(CSBPunkt(1, 1.5, 0), local);
  EXPECT_PT(local, 1, 1.5, 0);
  EXPECT_PT(e.GetPunkt(0.5, 0.5), 1, 1.5, 0);

  // With vectors that are not orthonormal plane and local coordinates differ.
  const CSBEbene schief(CSBPunkt(0, 0, 0), CSBVektor(2, 0, 0), CSBVektor(1, 1, 0));
  EXPECT_EQ(schief.GetParameter(CSBPunkt(1, 1, 0), &u, &v), 1);
  EXPECT_NEAR(u, 0, 1e-12);
  EXPECT_NEAR(v, 1, 1e-12);
  EXPECT_EQ(schief.GetParameter(CSBPunkt(1, 1, 0), nullptr, nullptr), 1);
  schief.GlobalToLocal(CSBPunkt(1, 1, 0), local);
  EXPECT_PT(local, 1, 1, 0);

  // A tilted plane.
  const CSBEbene tilted(CSBPunkt(1, 1, 1), CSBVektor(1, 0, 1), CSBVektor(0, 2, 0));
  EXPECT_EQ(tilted.GetParameter(tilted.GetPunkt(-1.5, 0.25), u, v), 1);
  EXPECT_NEAR(u, -1.5, 1e-12);
  EXPECT_NEAR(v, 0.25, 1e-12);
}

TEST(SBEbene, DegeneratePlanesRefuseEverything) {
  InitGeometryGlobals();
  const CSBEbene cases[] = {
      CSBEbene(CSBPunkt(1, 1, 1), CSBVektor(1, 2, 3), CSBVektor(3, 6, 9)),
      CSBEbene(CSBPunkt(1, 1, 1), CSBVektor(0, 0, 0), CSBVektor(0, 1, 0)),
      CSBEbene(CSBPunkt(1, 1, 1), CSBVektor(1, 0, 0), CSBVektor(0, 0, 0)),
      CSBEbene(),
      g_Nullebene,
  };
  for (const CSBEbene& e : cases) {
    EXPECT_TRUE(e.IsNull());
    double u, v, d;
    CSBPunkt p;
    CSBGerade g;
    EXPECT_EQ(e.GetParameter(CSBPunkt(1, 1, 1), u, v), 0);
    EXPECT_EQ(e.LocalToGlobal(CSBPunkt(1, 1, 1), p), 0);
    EXPECT_EQ(e.GlobalToLocal(CSBPunkt(1, 1, 1), p), 0);
    EXPECT_EQ(e.GetAbstand(CSBPunkt(1, 1, 1), d), 0);
    EXPECT_EQ(e.GetSchnittpunkt(CSBGerade(CSBPunkt(0, 0, 0), CSBVektor(1, 1, 1)), p), 0);
    EXPECT_EQ(e.GetLot(CSBPunkt(5, 5, 5), g), 0);
    EXPECT_EQ(e.GetSchnittgerade(g_EbeneXY, g), 0);
    EXPECT_EQ(g_EbeneXY.GetSchnittrichtung(e, g), 0);
  }
  // Building the matrices of a degenerate plane reports the failed inversion.
  CSBEbene e;
  EXPECT_EQ(e.Set3Points(CSBPunkt(0, 0, 0), CSBPunkt(1, 1, 1), CSBPunkt(2, 2, 2)), 0);
  EXPECT_EQ(e.Set3Points(CSBPunkt(0, 0, 0), CSBPunkt(1, 1, 1), CSBPunkt(2, 2, 3)), 1);
}

TEST(SBEbene, LinesCrossingPlanes) {
  InitGeometryGlobals();
  struct Case {
    CSBEbene ebene;
    CSBGerade gerade;
    int crosses;
    CSBPunkt at;
  } cases[] = {
      {g_EbeneYZ, CSBGerade(CSBPunkt(-3, 0, 0), CSBVektor(1, 0, 0)), 1, {0, 0, 0}},
      {g_EbeneXY, CSBGerade(CSBPunkt(0, 0, 2), CSBVektor(1, 1, -1)), 1, {2, 2, 0}},
      {CSBEbene(CSBPunkt(0, 0, 1), CSBPunkt(1, 0, 2), CSBPunkt(0, 1, 1)), CSBGerade(CSBPunkt(5, 0, 0), CSBVektor(0, 0, 1)), 1,
       {5, 0, 6}},
      // Parallel off the plane, and lying in it: no single crossing point.
      {g_EbeneXY, CSBGerade(CSBPunkt(0, 0, 1), CSBVektor(1, 2, 0)), 0, {}},
      {g_EbeneXY, CSBGerade(CSBPunkt(0, 0, 0), CSBVektor(1, 2, 0)), 0, {}},
      {g_EbeneXY, CSBGerade(CSBPunkt(0, 0, 1), CSBVektor(0, 0, 0)), 0, {}},
  };
  for (const Case& c : cases) {
    CSBPunkt s(9, 9, 9);
    EXPECT_EQ(c.ebene.GetSchnittpunkt(c.gerade, s), c.crosses);
    if (c.crosses) {
      EXPECT_PT(s, c.at.x, c.at.y, c.at.z);
    } else {
      EXPECT_PT(s, 9, 9, 9);
    }
  }

  CSBGerade lot;
  EXPECT_EQ(g_EbeneXY.GetLot(CSBPunkt(1, 2, 5), lot), 1);
  EXPECT_PT(lot.GetAnfang(), 1, 2, 5);
  EXPECT_PT(lot.GetEnde(), 1, 2, 0);
  CSBGerade n;
  EXPECT_EQ(g_EbeneZX.GetNormale(2, 3, n), 1);
  EXPECT_PT(n.GetAnfang(), 3, 0, 2);
  EXPECT_PT(n.m_Richtung, 0, 1, 0);

  double d = 9;
  EXPECT_EQ(g_EbeneXY.GetAbstand(CSBGerade(CSBPunkt(0, 0, 2), CSBVektor(1, 0, 0)), d), 1);
  EXPECT_DOUBLE_EQ(d, 2);
  EXPECT_EQ(g_EbeneXY.GetAbstand(CSBGerade(CSBPunkt(0, 0, 2), CSBVektor(1, 0, 1)), d), 1);
  EXPECT_EQ(d, 0);
}

TEST(SBEbene, SegmentsMissingThePlane) {
  InitGeometryGlobals();
  struct Case {
    CSBPunkt p1, p2;
    int misses;
  } cases[] = {
      {{0, 0, -1}, {0, 0, 1}, 0},   // crosses
      {{0, 0, 0}, {3, 3, 3}, 0},    // starts in the plane
      {{0, 0, 1}, {0, 0, 3}, 1},    // ends before the plane
      {{1, 0, 1}, {4, 0, 1}, 1},    // parallel off the plane
      {{1, 0, 0}, {4, 2, 0}, 0},    // lies in the plane
      {{1, 1, 0}, {1, 1, 0}, 0},    // a point in the plane
      {{1, 1, 2}, {1, 1, 2}, 1},    // a point off the plane
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_EbeneXY.MissesStrecke(c.p1, c.p2), c.misses) << c.p1.z << " " << c.p2.x << " " << c.p2.z;
}

TEST(SBEbene, AnglesOfLines) {
  InitGeometryGlobals();
  struct Case {
    CSBVektor richtung;
    double winkel;
  } cases[] = {{{0, 0, 3}, kPi / 2}, {{1, 2, 0}, 0}, {{1, 0, 1}, kPi / 4}, {{0, -1, -1}, kPi / 4}};
  for (const Case& c : cases) {
    double w = 9;
    EXPECT_EQ(g_EbeneXY.GetWinkel(CSBGerade(CSBPunkt(1, 1, 1), c.richtung), w), 1);
    EXPECT_NEAR(w, c.winkel, 1e-12);
  }
  double w;
  EXPECT_EQ(g_EbeneXY.GetWinkel(CSBGerade(), w), 0);
}

TEST(SBEbene, IntersectionOfPlanes) {
  const CSBEbene quadrat(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  CSBGerade s;
  EXPECT_EQ(quadrat.GetSchnittgerade(CSBEbene(2, CSBPunkt(0.5, 0, 0)), s), 1);
  EXPECT_PT(s.GetAnfang(), 0.5, 0, 0);
  EXPECT_PT(s.GetEnde(), 0.5, 1, 0);

  // Through a corner and the opposite corner: every edge line is crossed,
  // twice at each corner; the result joins the two corners.
  const CSBEbene diagonal(CSBPunkt(0, 0, 0), CSBVektor(1, 1, 0), CSBVektor(0, 0, 1));
  EXPECT_EQ(quadrat.GetSchnittgerade(diagonal, s), 1);
  EXPECT_PT(s.GetAnfang(), 0, 0, 0);
  EXPECT_PT(s.GetEnde(), 1, 1, 0);

  // An oblique plane whose line crosses two edges inside the square and the
  // other two edge lines outside it.
  const CSBEbene schraeg(CSBPunkt(0.25, 0, 0), CSBVektor(0.5, 1, 0), CSBVektor(0, 0, 1));
  EXPECT_EQ(quadrat.GetSchnittgerade(schraeg, s), 1);
  EXPECT_PT(s.GetAnfang(), 0.25, 0, 0);
  EXPECT_PT(s.GetEnde(), 0.75, 1, 0);

  const CSBEbene parallel(CSBPunkt(0, 0, 3), CSBVektor(2, 1, 0), CSBVektor(0, 1, 0));
  EXPECT_EQ(quadrat.GetSchnittgerade(parallel, s), 0);
  EXPECT_EQ(quadrat.GetSchnittrichtung(parallel, s), 0);

  // The direction of intersection lies in this plane through its origin.
  const CSBEbene xz(CSBPunkt(7, 7, 7), CSBVektor(1, 0, 0), CSBVektor(0, 0, 1));
  EXPECT_EQ(quadrat.GetSchnittrichtung(xz, s), 1);
  EXPECT_PT(s.GetAnfang(), 0, 0, 0);
  EXPECT_NEAR(s.m_Richtung.y, 0, 1e-12);
  EXPECT_NEAR(s.m_Richtung.z, 0, 1e-12);
  EXPECT_GT(std::fabs(s.m_Richtung.x), 0.5);

  std::vector<CSBGerade> kanten;
  EXPECT_EQ(quadrat.GetKanten(kanten), 1);
  ASSERT_EQ(kanten.size(), 4u);
  EXPECT_PT(kanten[0].GetEnde(), 1, 0, 0);
  EXPECT_PT(kanten[1].GetEnde(), 0, 1, 0);
  EXPECT_PT(kanten[2].GetAnfang(), 1, 0, 0);
  EXPECT_PT(kanten[3].GetAnfang(), 0, 1, 0);
  EXPECT_PT(kanten[3].GetEnde(), 1, 1, 0);
}

TEST(SBEbene, ProjectionOfSegments) {
  InitGeometryGlobals();
  CSBGerade p;
  EXPECT_EQ(g_EbeneXY.ProjectGerade(CSBGerade(CSBPunkt(1, 2, 3), CSBPunkt(4, 6, -8)), p), 1);
  EXPECT_PT(p.GetAnfang(), 1, 2, 0);
  EXPECT_PT(p.GetEnde(), 4, 6, 0);
  EXPECT_EQ(g_EbeneXY.ProjectGerade(CSBGerade(CSBPunkt(1, 2, 3), CSBPunkt(1, 2, -8)), p), 0);

  struct Case {
    CSBGerade a, b;
    int count;
  } cases[] = {
      {{CSBPunkt(0, 0, 1), CSBPunkt(2, 0, 1)}, {CSBPunkt(1, 0, 5), CSBPunkt(3, 0, 5)}, 1},  // overlap
      {{CSBPunkt(0, 0, 0), CSBPunkt(1, 0, 0)}, {CSBPunkt(1, 0, 2), CSBPunkt(3, 0, 2)}, 1},  // touch
      {{CSBPunkt(0, 0, 0), CSBPunkt(1, 0, 0)}, {CSBPunkt(2, 0, 0), CSBPunkt(3, 0, 0)}, 2},  // gap of 1
      {{CSBPunkt(0, 0, 0), CSBPunkt(1, 0, 0)}, {CSBPunkt(0, 1, 0), CSBPunkt(1, 1, 0)}, 2},  // side by side
  };
  for (const Case& c : cases) {
    CArray<CSBGerade, CSBGerade&> geraden;
    CSBGerade a = c.a, b = c.b;
    geraden.Add(a);
    geraden.Add(b);
    EXPECT_EQ(g_EbeneXY.ProjectGeraden(geraden), 1);
    ASSERT_EQ(geraden.GetSize(), c.count);
    EXPECT_NEAR(geraden[0].GetAnfang().z, 0, 1e-12);
  }

  // Three pieces of one line merge into one, whatever their order.
  CArray<CSBGerade, CSBGerade&> geraden;
  CSBGerade g1(CSBPunkt(4, 0, 0), CSBPunkt(6, 0, 0)), g2(CSBPunkt(0, 0, 0), CSBPunkt(2, 0, 0)),
      g3(CSBPunkt(1, 0, 0), CSBPunkt(4.5, 0, 0));
  geraden.Add(g1);
  geraden.Add(g2);
  geraden.Add(g3);
  EXPECT_EQ(g_EbeneXY.ProjectGeraden(geraden), 1);
  ASSERT_EQ(geraden.GetSize(), 1);
  EXPECT_DOUBLE_EQ(geraden[0].GetLength(), 6);
  EXPECT_EQ(g_Nullebene.ProjectGeraden(geraden), 0);
}

TEST(SBEbene, Transformations) {
  CSBEbene e(0, CSBPunkt(1, 0, 0));
  EXPECT_EQ(e.Rotate(0, 0, kPi / 2), 1);
  EXPECT_PT(e.m_Ursprung, 0, 1, 0);
  EXPECT_PT(e.m_Vektor1, 0, 1, 0);
  EXPECT_PT(e.m_Vektor2, -1, 0, 0);
  // The frame follows: local x now points along global y.
  CSBPunkt p;
  e.LocalToGlobal(CSBPunkt(2, 0, 0), p);
  EXPECT_PT(p, 0, 3, 0);

  CSBEbene t(0, CSBPunkt(1, 0, 0));
  EXPECT_EQ(t.Translate(1, 2, 3), 1);
  EXPECT_PT(t.m_Ursprung, 2, 2, 3);
  EXPECT_PT(t.m_Vektor1, 1, 0, 0);
  EXPECT_EQ(t.Scale(2, 0, 3), 1);  // factor 0 keeps the axis
  EXPECT_PT(t.m_Ursprung, 4, 2, 9);
  EXPECT_PT(t.m_Vektor1, 2, 0, 0);
  EXPECT_PT(t.m_Vektor2, 0, 1, 0);

  const CSBEbene copy(t);
  EXPECT_PT(copy.m_Ursprung, 4, 2, 9);
  copy.LocalToGlobal(CSBPunkt(1, 1, 1), p);
  EXPECT_PT(p, 5, 3, 10);
}
