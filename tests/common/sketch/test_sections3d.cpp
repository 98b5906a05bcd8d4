/*
 * Tests the 3D drawers of the fixture's drawer m_d (dimensioned box, tapered cylinder, axis cross
 * and plane) by parsing the calls they log on the control m_3d. Each test sets a style or flag on
 * m_d, draws, reads the log with Log3D and checks the coordinates and counts with CallsOf and
 * ParseCalls. The guard test runs every drawer first on a null control, then on m_3d, and checks
 * that m_d.style comes back as the caller left it.
 */
#include "SBGeometry.h"
#include "sketchtest.h"

#include <functional>
#include <limits>

namespace {
const double kSection3DNaN = std::numeric_limits<double>::quiet_NaN();
const double kSection3DInf = std::numeric_limits<double>::infinity();

// The points of a logged DrawPolygon/DrawPolyline (after the count) as
// numbers.
std::vector<double> Section3DPoints(const LoggedCall& call) {
  // Skips the leading point count, and for DrawPolygon also the one number logged after the point
  // list, so only x, y, z triples remain.
  return std::vector<double>(call.n.begin() + 1, call.n.end() - (call.op == "DrawPolygon" ? 1 : 0));
}
}  // namespace

TEST_F(SketchTest, DimensionedBoxDrawsTwelveEdgesTurnedAndLabelsOnlyForValues) {
  // A distinctive caller style, so that any drawer leaving its own style behind fails the
  // comparison below.
  m_d.style = SketchCallerStyle(0.5f);
  // Turned by -90 degrees: the width runs along -y, the depth along +x;
  // the heights are given high first.
  m_d.DrawDimensionedBox3D(&m_3d, XYZ(1, 2, 0), 3, 1, 2, 1, 90, 0.1, 2, "b", 1, "", 0, "h");
  EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f));
  auto calls = ParseCalls(Log3D());
  auto rings = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(rings.size(), 6u);
  std::vector<double> bottom = Section3DPoints(rings[0]);
  // Heights 3 and 1, width 2, depth 1: the bottom ring lies at the lower height 1, runs from (1,
  // 2) down the width along -y to (1, 0), then 1 along +x, and closes on its first corner.
  std::vector<double> want = {1, 2, 1, 1, 0, 1, 2, 0, 1, 2, 2, 1, 1, 2, 1};
  ASSERT_EQ(bottom.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) EXPECT_NEAR(bottom[i], want[i], 1e-9) << i;
  EXPECT_NEAR(Section3DPoints(rings[1])[2], 3, 1e-9);  // the top at the higher height
  // Rings 0 and 1 are the bottom and top; the other four are two-point posts, giving the twelve
  // edges.
  for (size_t i = 2; i < 6; i++) EXPECT_EQ(rings[i].n[0], 2) << "post " << i;
  // Width labelled by its text, depth by its value (empty text), no height
  // label for the value 0; each set off its edge by the offset.
  auto texts = CallsOf(calls, "DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].texts, std::vector<std::string>{"b"});
  // The width edge lies at x = 1; the offset 0.1 puts its label at 0.9.
  EXPECT_NEAR(texts[0].n[0], 0.9, 1e-6);
  EXPECT_EQ(texts[1].texts, std::vector<std::string>{"1.00"});
  // The depth edge lies at y = 0, so its label sits at -0.1.
  EXPECT_NEAR(texts[1].n[1], -0.1, 1e-6);
  // The control ends in the caller's style.
  std::string lastStyle;
  for (const LoggedCall& c : calls)
    if (c.op == "SetStyle") lastStyle = std::to_string(static_cast<long>(c.n[0]));
  EXPECT_EQ(lastStyle, std::to_string(0x123456));

  // All three values 0: edges only, style untouched.
  m_d.DrawDimensionedBox3D(&m_3d, XYZ(0, 0, 0), 0, 1, 1, 1, 0, 0, 0, "a", 0, "b", 0, "c");
  calls = ParseCalls(Log3D());
  EXPECT_EQ(CallsOf(calls, "DrawPolygon").size(), 6u);
  EXPECT_TRUE(CallsOf(calls, "DrawText").empty());
}

TEST_F(SketchTest, TaperedCylinderRegistersTwoCirclesAndExtrudesBetweenTheSmallerAndLargerCorner) {
  struct Case {
    bool solid;
    LONG count;
    LONG points;  // per outline
    LONG sign;    // of the outline numbers
  } cases[] = {{true, 8, 8, 1}, {false, 8, 4, -1}, {true, 3, 3, 1}};
  for (const Case& k : cases) {
    m_d.style.solid = k.solid;
    // Corners (1, 0, 2) and (0, 3, 0) give the extrusion box (0, 0, 0)-(1, 3, 2) by taking each
    // coordinate's minimum and maximum; the diameter -0.5 still yields a radius of 0.25.
    m_d.DrawTaperedCylinder3D(&m_3d, XYZ(1, 0, 2), XYZ(0, 3, 0), 1, -0.5f, k.count);
    auto calls = ParseCalls(Log3D());
    auto outlines = CallsOf(calls, "DefineOutline");
    auto extrusions = CallsOf(calls, "ExtrudeOutline");
    ASSERT_EQ(outlines.size(), 2u) << k.count;
    ASSERT_EQ(extrusions.size(), 1u) << k.count;
    EXPECT_EQ(outlines[0].n[0], k.points);
    EXPECT_NEAR(outlines[0].n[1], 0.5, 1e-6);   // radius of |d1| / 2
    EXPECT_NEAR(outlines[1].n[1], 0.25, 1e-6);  // radius of |d2| / 2
    const std::vector<double>& e = extrusions[0].n;
    // The first six extrusion numbers are the smaller corner, then the larger one.
    EXPECT_EQ((std::vector<double>(e.begin(), e.begin() + 6)), (std::vector<double>{0, 0, 0, 1, 3, 2}));
    // The two outlines just registered, negated when not solid.
    EXPECT_GT(e[6] * k.sign, 0);
    // The second outline number follows the first by one in the sign's direction: ids n and n + 1
    // when solid, -n and -n - 1 when not.
    EXPECT_EQ(e[7], e[6] + k.sign);
  }
  m_d.style.solid = true;
}

TEST_F(SketchTest, AxisCrossDrawsThreeStrokesAndOptionalLabels) {
  DrawAxisCross3D(&m_3d, XYZ(1, 1, 1), XYZ(1, 2, 3), true);
  // Each label stands at the stroke's end: the origin plus one component of the length vector.
  EXPECT_EQ(Log3D(), (Lines{"DrawPolyline(2, [1 1 1 2 1 1])", "DrawPolyline(2, [1 1 1 1 3 1])",
                            "DrawPolyline(2, [1 1 1 1 1 4])", "DrawLabel([2 1 1], \"X\")",
                            "DrawLabel([1 3 1], \"Y\")", "DrawLabel([1 1 4], \"Z\")"}));
  DrawAxisCross3D(&m_3d, XYZ(0, 0, 0), XYZ(1, 1, 1), false);
  EXPECT_TRUE(CallsOf(ParseCalls(Log3D()), "DrawLabel").empty());
}

TEST_F(SketchTest, PlaneDrawsItsParallelogramAsStrokesOrOnePolyline) {
  // A corner and two spanning vectors; the four edges walk the parallelogram corner, +u, +u+v, +v
  // and back.
  CSBEbene plane(CSBPunkt(0, 0, 1), CSBVektor(2, 0, 0), CSBVektor(0, 3, 0));
  m_d.DrawPlane3D(&m_3d, plane, 0);
  EXPECT_EQ(Log3D(), (Lines{"DrawPolyline(2, [0 0 1 2 0 1])", "DrawPolyline(2, [2 0 1 2 3 1])",
                            "DrawPolyline(2, [2 3 1 0 3 1])", "DrawPolyline(2, [0 3 1 0 0 1])"}));
  m_d.DrawPlane3D(&m_3d, plane, CSketchDrawer::kPlaneAsPolyline);
  Lines log = Log3D();
  ASSERT_EQ(log.size(), 1u);
  // The polyline form repeats the first corner, so four corners log five points.
  EXPECT_EQ(log[0].rfind("DrawPolygon(5, [0 0 1 2 0 1 2 3 1 0 3 1 0 0 1]", 0), 0u) << log[0];
}

// Null controls, non-finite input and counts out of range draw nothing and
// leave the caller's style; a huge count is capped, not looped over.
TEST_F(SketchTest, Sections3DGuardsDrawNothing) {
  const double nan = kSection3DNaN, inf = kSection3DInf;
  CSBEbene plane(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  CSBEbene badPlane(CSBPunkt(nan, 0, 0), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  struct Case {
    const char* name;
    std::function<void(CPlotwerk3D*)> draw;
  } cases[] = {
      {"box", [&](CPlotwerk3D* c) { m_d.DrawDimensionedBox3D(c, XYZ(0, 0, 0), 0, 1, 1, 1, 0, 0, 1, "", 1, "", 1, ""); }},
      {"box nan base",
       [&](CPlotwerk3D* c) { m_d.DrawDimensionedBox3D(c, XYZ(nan, 0, 0), 0, 1, 1, 1, 0, 0, 1, "", 1, "", 1, ""); }},
      {"box inf width",
       [&](CPlotwerk3D* c) { m_d.DrawDimensionedBox3D(c, XYZ(0, 0, 0), 0, 1, inf, 1, 0, 0, 1, "", 1, "", 1, ""); }},
      {"box nan value",
       [&](CPlotwerk3D* c) { m_d.DrawDimensionedBox3D(c, XYZ(0, 0, 0), 0, 1, 1, 1, 0, 0, nan, "", 1, "", 1, ""); }},
      {"cylinder", [&](CPlotwerk3D* c) { m_d.DrawTaperedCylinder3D(c, XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 1, 8); }},
      {"cylinder nan point",
       [&](CPlotwerk3D* c) { m_d.DrawTaperedCylinder3D(c, XYZ(0, nan, 0), XYZ(0, 0, 1), 1, 1, 8); }},
      {"cylinder inf diameter",
       [&](CPlotwerk3D* c) {
         m_d.DrawTaperedCylinder3D(c, XYZ(0, 0, 0), XYZ(0, 0, 1), std::numeric_limits<float>::infinity(), 1, 8);
       }},
      {"cylinder diameters 0", [&](CPlotwerk3D* c) { m_d.DrawTaperedCylinder3D(c, XYZ(0, 0, 0), XYZ(0, 0, 1), 0, 0, 8); }},
      {"cylinder count 2", [&](CPlotwerk3D* c) { m_d.DrawTaperedCylinder3D(c, XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 1, 2); }},
      {"cylinder count -5",
       [&](CPlotwerk3D* c) { m_d.DrawTaperedCylinder3D(c, XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 1, -5); }},
      {"cross", [&](CPlotwerk3D* c) { DrawAxisCross3D(c, XYZ(0, 0, 0), XYZ(1, 1, 1), true); }},
      {"cross inf length", [&](CPlotwerk3D* c) { DrawAxisCross3D(c, XYZ(0, 0, 0), XYZ(1, inf, 1), true); }},
      {"plane", [&](CPlotwerk3D* c) { m_d.DrawPlane3D(c, plane, 0); }},
      {"plane nan", [&](CPlotwerk3D* c) { m_d.DrawPlane3D(c, badPlane, 0); }},
  };
  for (auto& [name, draw] : cases) {
    m_d.style = SketchCallerStyle(0.5f);
    draw(nullptr);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    // Reading the log here discards what the null-control draw may have left, so the check after
    // the next draw sees only that draw.
    Log3D();
    // The unmodified cases draw on a control; the others draw nothing.
    draw(&m_3d);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    // Names without a space are the valid cases, which must draw; every name with a space marks
    // bad input that must draw nothing.
    bool plain = std::string(name).find(' ') == std::string::npos;
    EXPECT_EQ(Log3D().empty(), !plain) << name;
  }
  // A count far above the cap is cut to it.
  m_d.style.solid = true;
  // With solid on, the outline's point count equals the count used, so a count of two billion
  // shows up capped at kMaxSectionCount.
  m_d.DrawTaperedCylinder3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 1, 2000000000);
  auto outlines = CallsOf(ParseCalls(Log3D()), "DefineOutline");
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0].n[0], CSketchDrawer::kMaxSectionCount);
}

TEST_F(SketchTest, Sections3DMakeAPicture) {
  // Builds one scene from every 3D drawer and saves it for viewing; it has no expectations of its
  // own.
  m_d.SetView3D(&m_3d, true, true, true);
  m_d.SetColor3D(&m_3d, 0x808080, true);
  m_d.style.textHeight = 0.12f;
  DrawAxisCross3D(&m_3d, XYZ(0, 0, 0), XYZ(3, 2, 2), true);
  m_d.DrawDimensionedBox3D(&m_3d, XYZ(0.5, 0.5, 0), 0, 1, 1.5, 0.8, 20, 0.1, 1.5, "", 0.8, "", 1, "");
  m_d.SetColor3D(&m_3d, 0x4080C0, true);
  m_d.DrawTaperedCylinder3D(&m_3d, XYZ(2.2, 1.2, 0), XYZ(2.2, 1.2, 1.5), 0.8f, 0.3f, 24);
  m_d.DrawPlane3D(&m_3d, CSBEbene(CSBPunkt(0, 0, 1.8), CSBVektor(2.5, 0, 0), CSBVektor(0, 1.5, 0)), 0);
  m_d.FinishSketch3D(&m_3d);
  SavePicture(m_3d, "sketch-sections-3d");
}
