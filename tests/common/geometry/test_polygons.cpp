// Polygons with curved edges: edge types and lengths, bulges from radii,
// the arcs of curved edges, points on edges, the outline, the nearest edge,
// extensions, the dump, and the outline as point records.
#include "geotest.h"

#include "GeoConvert.h"
#include "SBFlaeche.h"

#include <cstdio>
#include <vector>

namespace {

struct V {
  double x, y, bulge;
};

CSBPolygon Poly(const std::vector<V>& v, const CSBEbene& e = g_EbeneXY) {
  CSBPolygon p(e);
  for (const V& q : v) {
    CSBDPunkt d(q.x, q.y, 0, q.bulge);
    p.m_Punkte.Add(d);
  }
  return p;
}

}  // namespace

using SBPolygon = GeoTest;

TEST_F(SBPolygon, StraightEdges) {
  const CSBPolygon p = Poly({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  EXPECT_EQ(p.GetType(), SBTYP_POLYGON);
  EXPECT_EQ(p.GetKantenzahl(), 2);
  EXPECT_EQ(p.GetKantentyp(0), SBTYP_GERADE);
  EXPECT_EQ(p.GetKantentyp(1), SBTYP_GERADE);
  EXPECT_DOUBLE_EQ(p.GetKantenlaenge(0), 2);
  EXPECT_DOUBLE_EQ(p.GetKantenlaenge(1), 2);
  CSBPunktArray pts;
  EXPECT_EQ(p.GetPunkte(pts, 36), 3);
  ASSERT_EQ(pts.GetSize(), 3);
  EXPECT_PT(pts[2], 2, 2, 0);
  CSBPunkt q;
  EXPECT_EQ(p.GetPunktAufKante(1, 0.25, q), 1);
  EXPECT_PT(q, 2, 0.5, 0);
  EXPECT_EQ(Poly({{0, 0, 0}, {0, 0, 0}}).GetKantentyp(0), 0);  // null chord
  EXPECT_EQ(Poly({}).GetKantenzahl(), 0);
}

TEST_F(SBPolygon, EdgeIndexOutOfRange) {
  CSBPolygon p = Poly({{0, 0, -1}, {2, 0, 0}, {2, 2, 0}});
  CSBKreisbogen k;
  CSBPunkt q;
  for (int a : {-1, 2, 3}) {
    EXPECT_EQ(p.GetKantentyp(a), 0) << a;
    EXPECT_EQ(p.GetKantenlaenge(a), 0) << a;
    EXPECT_EQ(p.SetRadius(a, 1), 0) << a;
    EXPECT_EQ(p.GetBogen(a, k), 0) << a;
    EXPECT_EQ(p.GetPunktAufKante(a, 0.5, q), 0) << a;
  }
}

TEST_F(SBPolygon, BulgeFromRadius) {
  struct Case {
    double radius;
    int ok;
    double bulge;
  } cases[] = {
      {1, 1, -1},   {-1, 1, 1},         {2, 1, -(2 - std::sqrt(3.0))}, {-2, 1, 2 - std::sqrt(3.0)},
      {0.5, 1, -0.5}, {1e-7, 0, 0.125}, {0, 0, 0.125},
  };
  for (const Case& c : cases) {
    CSBPolygon p = Poly({{0, 0, 0.125}, {2, 0, 0}});
    EXPECT_EQ(p.SetRadius(0, c.radius), c.ok) << c.radius;
    EXPECT_NEAR(p.m_Punkte[0].value, c.bulge, 1e-12) << c.radius;
  }
  CSBPolygon d = Poly({{1, 1, 0}, {1, 1, 0}});
  EXPECT_EQ(d.SetRadius(0, 1), 0);  // no chord
  // The radius comes back from the arc.
  CSBPolygon p = Poly({{0, 0, 0}, {2, 0, 0}});
  p.SetRadius(0, 2);
  CSBKreisbogen k;
  ASSERT_EQ(p.GetBogen(0, k), 1);
  EXPECT_NEAR(k.GetRadius(), 2, 1e-12);
  EXPECT_NEAR(k.GetBogenwinkel(), kPi / 3, 1e-12);
}

TEST_F(SBPolygon, ArcOfACurvedEdge) {
  const CSBPolygon p = Poly({{0, 0, -1}, {2, 0, 0}, {2, 2, 0}});
  EXPECT_EQ(p.GetKantentyp(0), SBTYP_KREISBOGEN);
  CSBKreisbogen k;
  ASSERT_EQ(p.GetBogen(0, k), 1);
  EXPECT_PT(k.m_Ursprung, 1, 0, 0);
  EXPECT_NEAR(k.GetRadius(), 1, 1e-12);
  EXPECT_NEAR(k.GetAnfangswinkel(), 0, 1e-12);
  EXPECT_NEAR(k.GetBogenwinkel(), kPi, 1e-12);
  EXPECT_PT(k.GetPunktBeiWinkel(0), 2, 0, 0);           // first axis (1, 0, 0)
  EXPECT_PT(k.GetPunktBeiWinkel(kPi / 2), 1, 1, 0);     // second axis (0, 1, 0)
  EXPECT_NEAR(p.GetKantenlaenge(0), kPi, 1e-12);
  EXPECT_EQ(p.GetBogen(1, k), 0);  // straight

  struct Case {
    double bulge, x, px, py;
  } cases[] = {
      {-1, 0.5, 1, 1}, {-1, 0, 0, 0}, {-1, 1, 2, 0}, {1, 0.5, 1, -1}, {1, 0, 0, 0}, {1, 1, 2, 0},
      {-(std::sqrt(2.0) - 1), 0.5, 1, std::sqrt(2.0) - 1},  // a quarter circle to the left
  };
  for (const Case& c : cases) {
    const CSBPolygon q = Poly({{0, 0, c.bulge}, {2, 0, 0}});
    CSBPunkt pt;
    ASSERT_EQ(q.GetPunktAufKante(0, c.x, pt), 1);
    EXPECT_PT(pt, c.px, c.py, 0);
  }
}

TEST_F(SBPolygon, OutlineWithArcs) {
  CSBPunktArray pts;
  const CSBPolygon p = Poly({{0, 0, -1}, {2, 0, 0}, {2, 2, 0}});
  EXPECT_EQ(p.GetPunkte(pts, 36), 20);
  ASSERT_EQ(pts.GetSize(), 20);
  EXPECT_PT(pts[0], 0, 0, 0);  // the first arc is turned to start at its edge's start
  EXPECT_PT(pts[9], 1, 1, 0);
  EXPECT_PT(pts[18], 2, 0, 0);
  EXPECT_PT(pts[19], 2, 2, 0);

  struct Case {
    std::vector<V> v;
    int perCircle;
    std::vector<CSBPunkt> expected;
  } cases[] = {
      // A later arc drops its first point, which repeats the previous one.
      {{{0, 0, 0}, {2, 0, -1}, {2, 2, 0}}, 4, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
      // A circle of two half arcs, closed.
      {{{0, 0, -1}, {2, 0, -1}, {0, 0, 0}}, 4, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, -1, 0}, {0, 0, 0}}},
      // One segment per circle: arcs by their end points.
      {{{0, 0, -1}, {2, 0, 1}, {4, 0, 0}}, 1, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}},
      {{{0, 0, 0}}, 4, {}},
  };
  for (const Case& c : cases) {
    CSBPunktArray out;
    CSBPunkt marker(7, 7, 7);
    out.Add(marker);
    EXPECT_EQ(Poly(c.v).GetPunkte(out, c.perCircle), static_cast<int>(c.expected.size()));
    ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(c.expected.size()) + 1);
    for (size_t i = 0; i < c.expected.size(); i++)
      EXPECT_PT(out[i + 1], c.expected[i].x, c.expected[i].y, c.expected[i].z) << i;
  }
  EXPECT_EQ(Poly({{0, 0, 0}, {1, 0, 0}}, g_Nullebene).GetPunkte(pts, 4), 0);
}

TEST_F(SBPolygon, InAnotherPlane) {
  // The vertical plane y = 0 through (0, 0, 5): local y is global z.
  const CSBEbene e(CSBPunkt(0, 0, 5), CSBVektor(1, 0, 0), CSBVektor(0, 0, 1));
  const CSBPolygon p = Poly({{0, 0, -1}, {2, 0, 0}}, e);
  CSBPunkt q;
  ASSERT_EQ(p.GetPunktAufKante(0, 0.5, q), 1);
  EXPECT_PT(q, 1, 0, 6);
  CSBKreisbogen k;
  ASSERT_EQ(p.GetBogen(0, k), 1);
  EXPECT_PT(k.m_Ursprung, 1, 0, 5);
  const XYZVector r = PolygonToXYZVector(p);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_DOUBLE_EQ(r[1].x, 2);
  EXPECT_DOUBLE_EQ(r[1].z, 5);
  EXPECT_DOUBLE_EQ(r[1].tolerance, 0.0001);
}

TEST_F(SBPolygon, NearestStraightEdge) {
  const CSBPolygon p = Poly({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  CSBGerade g;
  EXPECT_EQ(p.GetNaechsteKante(CSBPunkt(1, -1, 0), g), 1);
  EXPECT_PT(g.GetAnfang(), 0, 0, 0);
  EXPECT_PT(g.GetEnde(), 2, 0, 0);
  EXPECT_EQ(p.GetNaechsteKante(CSBPunkt(3, 3, 0), g), 0);  // no foot on a segment
  EXPECT_EQ(p.GetNaechsteKante(CSBPunkt(1, 1, 0), g), 1);  // a tie keeps the earlier edge
  EXPECT_PT(g.GetAnfang(), 0, 0, 0);
  EXPECT_EQ(p.GetNaechsteKante(CSBPunkt(1.9, 1, 0), g), 1);
  EXPECT_PT(g.GetAnfang(), 2, 0, 0);
  // Curved edges are never candidates.
  EXPECT_EQ(Poly({{0, 0, -1}, {2, 0, 0}}).GetNaechsteKante(CSBPunkt(1, -1, 0), g), 0);
}

TEST_F(SBPolygon, ExtensionUpToTheOutline) {
  // A square whose right edge bulges out to x = 6 (centre (4, 2), radius 2).
  const CSBPolygon p = Poly({{0, 0, 0}, {4, 0, 1}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}});
  CSBGerade e;
  EXPECT_EQ(p.GetVerlaengerung(CSBGerade(CSBPunkt(1, 2, 0), CSBPunkt(2, 2, 0)), 1, e), 1);
  EXPECT_PT(e.GetAnfang(), 2, 2, 0);
  EXPECT_PT(e.GetEnde(), 6, 2, 0);
  EXPECT_EQ(p.GetVerlaengerung(CSBGerade(CSBPunkt(1, 2, 0), CSBPunkt(2, 2, 0)), 0, e), 1);
  EXPECT_PT(e.GetAnfang(), 1, 2, 0);
  EXPECT_PT(e.GetEnde(), 0, 2, 0);
  // Upwards the top edge is nearer than anything else.
  EXPECT_EQ(p.GetVerlaengerung(CSBGerade(CSBPunkt(3, 1, 0), CSBPunkt(3, 2, 0)), 1, e), 1);
  EXPECT_PT(e.GetEnde(), 3, 4, 0);
  EXPECT_EQ(p.GetVerlaengerung(CSBGerade(CSBPunkt(1, 1, 0), CSBPunkt(1, 1, 0)), 1, e), 0);
  EXPECT_EQ(p.GetVerlaengerung(CSBGerade(CSBPunkt(1, 10, 0), CSBPunkt(2, 10, 0)), 1, e), 0);
}

TEST_F(SBPolygon, DumpRoundTripAndDamagedCounts) {
  const CSBPolygon p = Poly({{0, 0, -1}, {2, 0, 0.5}, {2, 2, 0}}, CSBEbene(0, CSBPunkt(1, 2, 3)));
  FILE* fp = tmpfile();
  ASSERT_NE(fp, nullptr);
  p.Write(fp);
  EXPECT_EQ(ftell(fp), 72 + 4 + 3 * 32);
  rewind(fp);
  CSBPolygon r;
  r.Read(fp);
  ASSERT_EQ(r.m_Punkte.GetSize(), 3);
  EXPECT_TRUE(r.m_Punkte[1] == p.m_Punkte[1]);
  EXPECT_PT(r.m_Ursprung, 1, 2, 3);

  // A count beyond the data, or negative, never asks for more vertices than
  // the stream holds.
  for (int32_t bad : {INT32_MAX, 5, -3}) {
    fseek(fp, 72, SEEK_SET);
    fwrite(&bad, 4, 1, fp);
    rewind(fp);
    CSBPolygon b;
    b.Read(fp);
    EXPECT_EQ(b.m_Punkte.GetSize(), bad < 0 ? 0 : 3) << bad;
  }
  fclose(fp);
}
