#include "SBGeometry.h"
#include "sketchtest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

const double kSoilTestNaN = std::numeric_limits<double>::quiet_NaN();
const double kSoilTestInf = std::numeric_limits<double>::infinity();
constexpr long kSoilTestArrowRed = 0x4040C0;
const char* const kSoilCallerStyleSent = "SetStyle(1193046, 2, 5, 0)";

// The last SetStyle sent to the 2D control.
std::string SoilLastStyle(const Lines& log) {
  std::string last;
  for (const std::string& line : log)
    if (line.rfind("SetStyle(", 0) == 0) last = line;
  return last;
}

// Whether every number of every call is finite.
bool SoilAllFinite(const std::vector<LoggedCall>& calls) {
  for (const LoggedCall& c : calls)
    for (double v : c.n)
      if (!std::isfinite(v)) return false;
  return true;
}

std::vector<std::string> SoilTexts(const std::vector<LoggedCall>& calls, const std::string& op = "DrawText") {
  std::vector<std::string> texts;
  for (const LoggedCall& c : CallsOf(calls, op)) texts.push_back(c.texts.empty() ? "" : c.texts[0]);
  return texts;
}

// ------------------------------------------------------------------ 2D

TEST_F(SketchTest, BarRowsDrawOverhangsBarsAndTheSlabInOrder) {
  struct Case {
    LONG kind;
    double sign;   // kind 1 measures the levels downwards
  } cases[] = {{0, 1}, {1, -1}};
  for (const Case& k : cases) {
    m_d.style = SketchCallerStyle(0.5f);
    // a = 3, b = 1: the overhang strokes reach from 3 to 3 - (1 + 0.5).
    m_d.DrawBarRow2D(&m_2d, k.kind, 0x00FF00, XY(0.0, 0.0), {1, 2}, 3, 1, 0.5, 0.5, -0.5);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << k.kind;
    Lines log = Log2D();
    EXPECT_EQ(SoilLastStyle(log), kSoilCallerStyleSent) << k.kind;
    auto calls = ParseCalls(log);
    auto lines = CallsOf(calls, "DrawLine");
    ASSERT_EQ(lines.size(), 4u) << k.kind;
    const double s = k.sign;
    EXPECT_TRUE(NumbersNear(lines[0].n, {-0.5, 3 * s, -0.5, 1.5 * s})) << k.kind;   // left overhang
    EXPECT_TRUE(NumbersNear(lines[1].n, {1, 0, 1, 3 * s})) << k.kind;               // bar 1 to level a
    EXPECT_TRUE(NumbersNear(lines[2].n, {3, 0, 3, 3 * s})) << k.kind;               // bar 2
    EXPECT_TRUE(NumbersNear(lines[3].n, {2.5, 3 * s, 2.5, 1.5 * s})) << k.kind;     // right overhang, negative
    // Two circles per bar: the bar in the fill colour, a black core of 0.2 d.
    auto arcs = CallsOf(calls, "DrawArc");
    ASSERT_EQ(arcs.size(), 8u) << k.kind;
    EXPECT_TRUE(NumbersNear(arcs[0].n, {1, 0, 1.25, 0, 1.25, 0})) << k.kind;
    EXPECT_TRUE(NumbersNear(arcs[2].n, {1, 0, 1.05, 0, 1.05, 0})) << k.kind;
    EXPECT_EQ(CountInColour(calls, "DrawArc", 0x00FF00), 2) << k.kind;
    // The slab from the left overhang to the last bar (negative overhang: 0).
    auto rects = CallsOf(calls, "DrawRectangle");
    ASSERT_EQ(rects.size(), 2u) << k.kind;
    EXPECT_TRUE(NumbersNear(rects[0].n, {-0.5, 2 * s, 3, 3 * s})) << k.kind;
    EXPECT_EQ(CountInColour(calls, "DrawRectangle", 0x00FF00), 1) << k.kind;
    // Strokes in line style 1, black.
    EXPECT_EQ(CountInColour(calls, "DrawLine", 0), 4) << k.kind;
  }
  // No overhangs and no bars: only the slab; a distance that is no number
  // ends the row.
  m_d.DrawBarRow2D(&m_2d, 0, 0x00FF00, XY(1.0, 0.0), {}, 2, 1, 0.5, 0, 0);
  auto calls = ParseCalls(Log2D());
  EXPECT_TRUE(CallsOf(calls, "DrawLine").empty());
  EXPECT_TRUE(NumbersNear(CallsOf(calls, "DrawRectangle").at(0).n, {1, 1, 1, 2}));
  m_d.DrawBarRow2D(&m_2d, 0, 0x00FF00, XY(0.0, 0.0), {1, kSoilTestNaN, 1}, 2, 1, 0.5, 0, 0);
  EXPECT_EQ(CallsOf(ParseCalls(Log2D()), "DrawArc").size(), 4u);   // two circles of two passes
}

TEST_F(SketchTest, SectionProfilesTurnMirrorAndCarryTheOutlineOnThePad) {
  const XYVector square = {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0), XY(0.0, 1.0)};
  struct Case {
    LONG kind;
    double corners;
    std::vector<double> firstCorner;   // of the section
    std::vector<double> outlineBox;    // x min, x max, y min, y max of the placed outline
  } cases[] = {
      // Width 4, height 6, web 1, flange 1: the pad is a quarter of the
      // outline's height (0.25) thick on top of the flange.
      {0, 10, {-0.5, 0}, {0, 1, 6.25, 7.25}},
      {1, 6, {-0.5, -0}, {1.5, 2.5, -7.25, -6.25}},
      {16, 10, {0.5, 0}, {-1, 0, 6.25, 7.25}},
      {17, 6, {0.5, 0}, {-2.5, -1.5, -7.25, -6.25}},
  };
  for (const Case& k : cases) {
    m_d.style = SketchCallerStyle(0.5f);
    m_d.DrawSectionProfile2D(&m_2d, k.kind, 0x00C0FF, XY(0.0, 0.0), 4, 6, 1, 1, 0, square);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << k.kind;
    Lines log = Log2D();
    EXPECT_EQ(SoilLastStyle(log), kSoilCallerStyleSent) << k.kind;
    auto calls = ParseCalls(log);
    auto polygons = CallsOf(calls, "DrawPolygon");
    ASSERT_EQ(polygons.size(), 6u) << k.kind;   // section, pad, outline: fill and edge each
    EXPECT_EQ(polygons[0].n[0], k.corners) << k.kind;
    EXPECT_TRUE(NumbersNear({polygons[0].n[1], polygons[0].n[2]}, k.firstCorner))
        << k.kind;
    EXPECT_EQ(polygons[2].n[0], 4) << k.kind;
    EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0), 4) << k.kind;          // three edges and the black pad
    EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0x00C0FF), 2) << k.kind;   // section and outline fills
    EXPECT_EQ(CountInColour(calls, "DrawLine", 0x00C0FF), 1) << k.kind;      // the axis
    const LoggedCall& outline = polygons[4];
    std::vector<double> xs, ys;
    for (size_t i = 1; i + 1 < outline.n.size(); i += 2) {
      xs.push_back(outline.n[i]);
      ys.push_back(outline.n[i + 1]);
    }
    EXPECT_TRUE(NumbersNear({*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()),
                             *std::min_element(ys.begin(), ys.end()), *std::max_element(ys.begin(), ys.end())},
                            k.outlineBox))
        << k.kind;
  }
  // Without an outline the pad is a twentieth of the height thick, and no
  // outline is drawn; no size, nothing.
  m_d.DrawSectionProfile2D(&m_2d, 0, 0x00C0FF, XY(0.0, 0.0), 4, 6, 1, 1, 2, {});
  auto polygons = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
  ASSERT_EQ(polygons.size(), 4u);
  EXPECT_TRUE(NumbersNear(polygons[2].n, {4, -1, 6, 1, 6, 1, 6.3, -1, 6.3}));
  for (double width : {0.0, -1.0, kSoilTestNaN}) {
    m_d.DrawSectionProfile2D(&m_2d, 0, 0, XY(0.0, 0.0), width, 6, 1, 1, 0, square);
    EXPECT_TRUE(Log2D().empty()) << width;
  }
}

TEST_F(SketchTest, SupportReactionsDrawArrowsArcsAndLetters) {
  m_d.style.textHeight = 0.5f;
  // Size -1: the text height 0.5; arrows 1 long with heads of 0.375.
  m_d.DrawSupportReactions2D(&m_2d, XY(2.0, 1.0), -1, -1, -1, true, true, true, true, true, true, true);
  Lines log = Log2D();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "FitView()");
  auto calls = ParseCalls(log);
  auto shafts = CallsOf(calls, "DrawLine");
  ASSERT_EQ(shafts.size(), 6u);
  EXPECT_TRUE(NumbersNear(shafts[0].n, {1, 1, 2, 1}));   // from the left
  EXPECT_TRUE(NumbersNear(shafts[1].n, {2, 2, 2, 1}));   // from above
  EXPECT_TRUE(NumbersNear(shafts[2].n, {3, 1, 2, 1}));   // from the right
  EXPECT_TRUE(NumbersNear(shafts[3].n, {2, 0, 2, 1}));   // from below
  // The moments: an arc of radius 0.6 over the top and one under it, each
  // ending at its head's base.
  auto arcs = CallsOf(calls, "DrawArc");
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[0].n[3], 1 + 0.6 * 0.5, 1e-9);    // starts at 30 degrees
  EXPECT_NEAR(arcs[1].n[5], 1 - 0.6 * 0.5, 1e-9);    // ends at 330 degrees
  EXPECT_NEAR(shafts[4].n[2], 2 + 0.6 * std::cos(150 * 3.141592653589793 / 180), 1e-9);   // tip at 150
  EXPECT_NEAR(shafts[5].n[2], 2 + 0.6 * std::cos(210 * 3.141592653589793 / 180), 1e-9);   // tip at 210
  EXPECT_EQ(CountInColour(calls, "DrawLine", kSoilTestArrowRed), 6);
  EXPECT_EQ(SoilTexts(calls), (std::vector<std::string>{"H", "P", "H", "P", "M", "M"}));
  for (const LoggedCall& t : CallsOf(calls, "DrawText")) EXPECT_NEAR(t.n[3], 0.5, 1e-6);
  // Without labels: no fitting, no letters; given lengths are used.
  m_d.DrawSupportReactions2D(&m_2d, XY(0.0, 0.0), 3, 1, 2, false, false, true, false, false, false, false);
  log = Log2D();
  EXPECT_EQ(std::count(log.begin(), log.end(), "FitView()"), 0);
  calls = ParseCalls(log);
  EXPECT_TRUE(CallsOf(calls, "DrawText").empty());
  ASSERT_EQ(CallsOf(calls, "DrawLine").size(), 1u);
  EXPECT_TRUE(NumbersNear(CallsOf(calls, "DrawLine")[0].n, {0, 3, 0, 0}));
}

TEST_F(SketchTest, AreaLoadsBuildTheBandAlongTheLine) {
  // Line (0, 0)-(4, 0), reference 10, size 2: ordinates 1.2 and 0.6 set off
  // 0.4; head 35 % of 2.
  m_d.DrawAreaLoad2D(&m_2d, XY(0.0, 0.0), XY(4.0, 0.0), 10, 2, 10, 5, 0, 0, "a", "b", -1);
  auto calls = ParseCalls(Log2D());
  auto polygons = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(polygons.size(), 2u * 2 + 4 * 2);   // band halves, arrow heads
  EXPECT_TRUE(NumbersNear(polygons[0].n, {4, 0, 0.4, 2, 0.4, 2, 1.3, 0, 1.6}));
  EXPECT_TRUE(NumbersNear(polygons[2].n, {4, 2, 0.4, 4, 0.4, 4, 1.0, 2, 1.3}));
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0xFFDAB5), 2);
  auto shafts = CallsOf(calls, "DrawLine");
  ASSERT_EQ(shafts.size(), 4u);
  EXPECT_TRUE(NumbersNear(shafts[1].n, {4.0 / 3, 1.4, 4.0 / 3, 0}));
  EXPECT_NEAR(polygons[4].n[4] - polygons[4].n[2], 0.7, 1e-4);   // head length 0.7 (tip at 0)
  EXPECT_EQ(SoilTexts(calls), (std::vector<std::string>{"a", "b"}));

  // Given from right to left the load is the same, its values and labels
  // turned round; the labels run along the line's angle.
  m_d.DrawAreaLoad2D(&m_2d, XY(4.0, 0.0), XY(0.0, 0.0), 10, 2, 5, 10, 0, 0, "b", "a", -1);
  auto back = ParseCalls(Log2D());
  EXPECT_TRUE(NumbersNear(CallsOf(back, "DrawPolygon")[0].n, polygons[0].n));
  EXPECT_EQ(SoilTexts(back), (std::vector<std::string>{"a", "b"}));

  struct Case {
    const char* name;
    XY end;
    double reference, angle;
    std::vector<double> firstBand;   // the first half's four corners
    double textAngle;
  } cases[] = {
      // Reference 0: the values are lengths.
      {"lengths", XY(4.0, 0.0), 0, 0, {4, 0, 0.4, 2, 0.4, 2, 7.9, 0, 10.4}, 0},
      // A slanted line (3, 4), 5 long: the band turned by its angle.
      {"slanted", XY(3.0, 4.0), 10, 0, {4, -0.32, 0.24, 1.18, 2.24, 0.46, 2.78, -1.28, 0.96}, 53.130102},
      // Angle 90: the upper corners 0.4 higher.
      {"angle", XY(4.0, 0.0), 10, 90, {4, 0, 0.4, 2, 0.4, 2, 1.7, 0, 2.0}, 0},
  };
  for (const Case& k : cases) {
    m_d.DrawAreaLoad2D(&m_2d, XY(0.0, 0.0), k.end, k.reference, 2, 10, 5, k.angle, 0, "a", "b", -1);
    auto got = ParseCalls(Log2D());
    ASSERT_FALSE(CallsOf(got, "DrawPolygon").empty()) << k.name;
    EXPECT_TRUE(NumbersNear(CallsOf(got, "DrawPolygon")[0].n, k.firstBand)) << k.name;
    EXPECT_NEAR(CallsOf(got, "DrawText").at(0).n[2], k.textAngle, 1e-5) << k.name;
  }
  // An element code brackets the load, its labels in the annotation colour.
  m_d.DrawAreaLoad2D(&m_2d, XY(0.0, 0.0), XY(4.0, 0.0), 10, 2, 10, 5, 0, 7, "a", "", -1);
  Lines log = Log2D();
  EXPECT_EQ(*std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("SetElementCode", 0) == 0; }),
            "SetElementCode(7, 2)");
  EXPECT_EQ(CountInColour(ParseCalls(log), "DrawText", 0xC04040), 1);
  // Nothing for equal points (to 4 decimals) or both values 0.
  m_d.DrawAreaLoad2D(&m_2d, XY(1.0, 2.0), XY(1.00004, 2.00001), 10, 2, 10, 5, 0, 0, "a", "b", -1);
  EXPECT_TRUE(Log2D().empty());
  m_d.DrawAreaLoad2D(&m_2d, XY(0.0, 0.0), XY(4.0, 0.0), 10, 2, 0, 0, 0, 0, "a", "b", -1);
  EXPECT_TRUE(Log2D().empty());
}

TEST_F(SketchTest, SoilSketchPointsFollowTheSlope) {
  // a = 300; wall 30 x 300, soil 200 high and 200 wide behind it.
  struct Case {
    const char* name;
    double slope, soilWidth;
    std::vector<double> soil;   // x, y of each corner
  } cases[] = {
      // 20 degrees: the slope reaches 200 + 0.2 a = 260 at 30 + 60 / tan 20.
      {"knee", 20, 200, {30, 0, 230, 0, 230, 260, 30 + 60 / std::tan(20 * 3.141592653589793 / 180), 260, 30, 200}},
      // 10 degrees stays below 260 up to the far edge.
      {"no knee", 10, 200, {30, 0, 230, 0, 230, 200 + 200 * std::tan(10 * 3.141592653589793 / 180), 30, 200}},
      // Level, and a soil width of 0: 0.8 a.
      {"level", 0, 0, {30, 0, 270, 0, 270, 200, 30, 200}},
      // A slope of a right angle counts as level.
      {"right angle", 90, 200, {30, 0, 230, 0, 230, 200, 30, 200}},
  };
  for (const Case& k : cases) {
    SoilSketchPoints p;
    ASSERT_TRUE(CalcSoilSketchPoints(300, 300, 30, 200, k.soilWidth, k.slope * 3.141592653589793 / 180, &p))
        << k.name;
    std::vector<double> soil;
    for (const XY& q : p.soil) {
      soil.push_back(q.x);
      soil.push_back(q.y);
    }
    EXPECT_TRUE(NumbersNear(soil, k.soil, 1e-6)) << k.name;
    EXPECT_TRUE(NumbersNear({p.wall[2].x, p.wall[2].y}, {30, 300})) << k.name;
    EXPECT_TRUE(NumbersNear({p.ground[0].x, p.ground[0].y}, {-60, -30})) << k.name;
    EXPECT_EQ(p.loadSize, 24) << k.name;
  }
  // The loads lie on the two parts of the surface, 0.02 a = 6 short at each end.
  SoilSketchPoints p;
  ASSERT_TRUE(CalcSoilSketchPoints(300, 300, 30, 200, 200, 0, &p));
  EXPECT_TRUE(NumbersNear({p.load1[0].x, p.load1[0].y, p.load1[1].x, p.load1[1].y}, {36, 200, 124, 200}));
  EXPECT_TRUE(NumbersNear({p.load2[0].x, p.load2[1].x}, {136, 224}));
  // Input that draws no wall: false and empty points.
  for (auto bad : std::vector<std::vector<double>>{
           {0, 300, 30, 200, 200, 0}, {300, 0, 30, 200, 200, 0}, {300, 300, -1, 200, 200, 0},
           {300, 300, 30, -1, 200, 0}, {300, 300, 30, 200, kSoilTestNaN, 0}, {300, 300, 30, 200, 200, kSoilTestInf}}) {
    EXPECT_FALSE(CalcSoilSketchPoints(bad[0], bad[1], bad[2], bad[3], bad[4], bad[5], &p));
    EXPECT_TRUE(p.wall.empty() && p.soil.empty() && p.ground.empty());
  }
  EXPECT_FALSE(CalcSoilSketchPoints(300, 300, 30, 200, 200, 0, nullptr));
}

TEST_F(SketchTest, SoilSketch2DFramesAndDrawsWallSoilGroundDimensionsAndLoads) {
  m_d.style = SketchCallerStyle(0.5f);
  XYPair frame = m_d.DrawSoilSketch2D(&m_2d, 300, 30, 200, 200, 20, 5, 10, 1, true, true);
  EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f));
  Lines log = Log2D();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "Clear()");
  EXPECT_EQ(SoilLastStyle(log), kSoilCallerStyleSent);
  // The frame is widened to the window's 2 : 1.
  double fw = frame.p2.x - frame.p1.x, fh = frame.p2.y - frame.p1.y;
  ASSERT_GT(fh, 0);
  EXPECT_NEAR(fw / fh, 2, 1e-6);
  auto calls = ParseCalls(log);
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", SoilSketchPoints::kWallColour), 1);
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", SoilSketchPoints::kSoilColour), 1);
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", SoilSketchPoints::kGroundColour), 1);
  EXPECT_GE(CountInColour(calls, "DrawPolygon", 0xC04040), 1);   // the soil's edge
  bool hatched = false;
  for (const std::string& line : log) hatched = hatched || line.rfind("SetStyle(" + std::to_string(0x659BC4) + ", 0, 1,", 0) == 0;
  EXPECT_TRUE(hatched);
  EXPECT_EQ(SoilTexts(calls, "DrawDimension"), (std::vector<std::string>{"3.00 m", "0.30 m"}));
  EXPECT_EQ(SoilTexts(calls), (std::vector<std::string>{"20.00 °", "5.00 kN/m²", "10.00 kN/m²"}));
  // Text height 4 x 1 % of the frame's height.
  for (const LoggedCall& t : CallsOf(calls, "DrawText")) EXPECT_NEAR(t.n[3], 0.04 * fh, 1e-3);
  // The larger load is drawn at 0.6 of the load size 0.08 a (24): 14.4.
  auto loadBands = CallsOf(calls, "DrawPolygon");
  bool fullBand = false;
  for (const LoggedCall& p : loadBands)
    if (p.n[0] == 4 && std::fabs((p.n[8] - p.n[2]) - 14.4) < 1e-6) fullBand = true;
  EXPECT_TRUE(fullBand);

  // Without the flags: the three parts only.
  m_d.DrawSoilSketch2D(&m_2d, 300, 30, 200, 200, 20, 5, 10, 1, false, false);
  calls = ParseCalls(Log2D());
  EXPECT_EQ(CallsOf(calls, "DrawPolygon").size(), 6u);
  EXPECT_TRUE(CallsOf(calls, "DrawText").empty());
  EXPECT_TRUE(CallsOf(calls, "DrawDimension").empty());

  // No control, or a wall that cannot be drawn: two (0, 0) corners, nothing sent.
  for (double height : {300.0, 0.0, kSoilTestNaN}) {
    CPlotwerk2D* control = height == 300 ? nullptr : &m_2d;
    XYPair none = m_d.DrawSoilSketch2D(control, height, 30, 200, 200, 20, 5, 10, 1, true, true);
    EXPECT_TRUE(NumbersNear({none.p1.x, none.p1.y, none.p2.x, none.p2.y}, {0, 0, 0, 0})) << height;
    EXPECT_TRUE(Log2D().empty()) << height;
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << height;
  }
}

TEST_F(SketchTest, SplitDiagramsScaleAgainstTheReferenceAndZeroWhatIsNoNumber) {
  // Corners (0, 0)-(8, 4), reference 2: v1 = 1 gives 2, v2 = 3 gives
  // (3 - 2) / 2 x 4 = 2, v3 = 2 gives 4. The left half (mirrored) spans 0..4,
  // the right one 6..8.
  m_d.DrawSplitDiagram2D(&m_2d, XY(0.0, 0.0), XY(8.0, 4.0), 1, 3, 2, 2, 1, 2, 2, 1, true, true);
  auto calls = ParseCalls(Log2D());
  std::vector<LoggedCall> pink, green;
  long colour = -1;
  for (const LoggedCall& c : calls) {
    if (c.op == "SetStyle") colour = static_cast<long>(c.n[0]);
    if (c.op == "DrawLine" && colour == 0xFF3787) pink.push_back(c);
    if (c.op == "DrawLine" && colour == 0x40C040) green.push_back(c);
  }
  ASSERT_EQ(pink.size(), 2u);
  ASSERT_EQ(green.size(), 2u);
  EXPECT_TRUE(NumbersNear(pink[0].n, {4 - 4.0 / 3, 0, 4 - 4.0 / 3, 2}));
  EXPECT_TRUE(NumbersNear(green[0].n, {4 - 8.0 / 3, 0, 4 - 8.0 / 3, 2}));
  EXPECT_TRUE(NumbersNear(pink[1].n, {6 + 2.0 / 3, 0, 6 + 2.0 / 3, 4}));
  EXPECT_TRUE(NumbersNear(green[1].n, {6 + 4.0 / 3, 0, 6 + 4.0 / 3, 0}));   // v4 = reference: 0
  EXPECT_EQ(CountInColour(calls, "DrawLine", 0x4040C0), 2);   // the base lines
  // Four arcs of 16 strokes per half and 24 arrow shafts in black.
  EXPECT_EQ(CountInColour(calls, "DrawLine", 0), 2 * 4 * 16 + 24);
  // The further values scaled so the larger (2) is 0.05 x 8: the right
  // sag 0.4 deep, the left 0.2.
  double lowest = 0;
  for (const LoggedCall& l : CallsOf(calls, "DrawLine")) lowest = std::min({lowest, l.n[1], l.n[3]});
  // The deepest arrow tail: 0.05 x 2 under the right sag, next to its middle.
  EXPECT_NEAR(lowest, -0.4 * (1 - 1.0 / 36) - 0.05 * 2, 1e-9);

  // The flags give the rows of arrows: 0.75 x size two rows of three per
  // half, 0.5 x size one row of six per half.
  struct Case {
    bool arrows1, arrows2;
    size_t heads;
  } cases[] = {{true, true, 24}, {true, false, 12}, {false, true, 12}, {false, false, 0}};
  for (const Case& k : cases) {
    m_d.DrawSplitDiagram2D(&m_2d, XY(0.0, 0.0), XY(8.0, 4.0), 1, 3, 2, 2, 1, 2, 2, 1, k.arrows1, k.arrows2);
    EXPECT_EQ(CallsOf(ParseCalls(Log2D()), "DrawPolygon").size(), 2 * k.heads) << k.arrows1 << k.arrows2;
  }
  // Reference 0: v / 0 is infinite or, for 0, no number; both become 0, as
  // does a further value scale of 0 / 0.
  m_d.DrawSplitDiagram2D(&m_2d, XY(0.0, 0.0), XY(8.0, 4.0), 0, 3, kSoilTestNaN, 2, 0, 0, 0, 1, true, true);
  calls = ParseCalls(Log2D());
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(SoilAllFinite(calls));
  // The variant draws the left half unmirrored and gives the right one a
  // level line at the left one's first height.
  m_d.DrawSplitDiagram2DVariant(&m_2d, XY(0.0, 0.0), XY(8.0, 4.0), 1, 3, 2, 2, 1, 2, 2, 1, false, false);
  calls = ParseCalls(Log2D());
  EXPECT_EQ(CountInColour(calls, "DrawLine", 0x4040C0), 3);   // two base lines and the level
  bool level = false;
  for (const LoggedCall& l : CallsOf(calls, "DrawLine"))
    if (NumbersNear(l.n, {6, 2, 8, 2})) level = true;
  EXPECT_TRUE(level);
}

// ------------------------------------------------------------------ 3D

TEST_F(SketchTest, RodsAndLinesAsCylindersUseTwentyEightSegments) {
  m_d.DrawRod3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 2), 0.5);
  auto calls = ParseCalls(Log3D());
  ASSERT_EQ(CallsOf(calls, "DefineOutline").size(), 1u);
  EXPECT_EQ(CallsOf(calls, "DefineOutline")[0].n[0], 28);
  EXPECT_NEAR(CallsOf(calls, "DefineOutline")[0].n[1], 0.25, 1e-6);
  EXPECT_EQ(CallsOf(calls, "ExtrudeOutline").size(), 1u);
  struct Case {
    double diameter;
    size_t outlines, strokes;
  } cases[] = {{0.2, 1, 0}, {0, 0, 0}, {-1, 0, 1}};
  for (const Case& k : cases) {
    m_d.DrawLineAsCylinder3D(&m_3d, CSBGerade(CSBPunkt(1, 2, 3), CSBVektor(0, 0, 4)), k.diameter);
    Lines log = Log3D();
    calls = ParseCalls(log);
    EXPECT_EQ(CallsOf(calls, "DefineOutline").size(), k.outlines) << k.diameter;
    EXPECT_EQ(CallsOf(calls, "DrawPolyline").size(), k.strokes) << k.diameter;
    if (k.strokes) {
      EXPECT_EQ(log[0], "DrawPolyline(2, [1 2 3 1 2 7])");
    }
  }
}

TEST_F(SketchTest, QuadNetsAndAxisGridsDrawTheirStrokeFamilies) {
  DrawQuadNet3D(&m_3d, XYZ(0, 0, 0), XYZ(2, 0, 0), XYZ(2, 2, 0), XYZ(0, 2, 0), 2);
  EXPECT_EQ(Log3D(), (Lines{"DrawPolyline(2, [0 0 0 0 2 0])", "DrawPolyline(2, [1 0 0 1 2 0])",
                            "DrawPolyline(2, [2 0 0 2 2 0])", "DrawPolyline(2, [0 0 0 2 0 0])",
                            "DrawPolyline(2, [0 1 0 2 1 0])", "DrawPolyline(2, [0 2 0 2 2 0])"}));
  DrawAxisGrid3D(&m_3d, XYZ(0, 0, 0), 1, 2, 3, 1);
  EXPECT_EQ(Log3D(), (Lines{"DrawPolyline(2, [0 0 0 1 0 0])", "DrawPolyline(2, [0 2 3 1 2 3])",
                            "DrawPolyline(2, [0 0 0 0 2 0])", "DrawPolyline(2, [1 0 3 1 2 3])",
                            "DrawPolyline(2, [0 0 0 0 0 3])", "DrawPolyline(2, [1 2 0 1 2 3])"}));
  // n = 0 would divide 0 by 0: nothing, as for negative counts; a huge
  // count is capped.
  for (LONG n : {0L, -3L}) {
    DrawQuadNet3D(&m_3d, XYZ(0, 0, 0), XYZ(2, 0, 0), XYZ(2, 2, 0), XYZ(0, 2, 0), n);
    DrawAxisGrid3D(&m_3d, XYZ(0, 0, 0), 1, 2, 3, n);
    EXPECT_TRUE(Log3D().empty()) << n;
  }
  // (Counted as scene objects with the call log off: 200,002 strokes.)
  m_3d.EnableCallLog(FALSE);
  LONG before = m_3d.GetSceneObjectCount();
  DrawQuadNet3D(&m_3d, XYZ(0, 0, 0), XYZ(2, 0, 0), XYZ(2, 2, 0), XYZ(0, 2, 0), 2000000000);
  EXPECT_EQ(m_3d.GetSceneObjectCount() - before, 2 * (CSketchDrawer::kMaxSectionCount + 1));
  m_3d.EnableCallLog(TRUE);
}

TEST_F(SketchTest, AxisArrowsPointAlongTheNegativeFlaggedAxesInTheArrowColour) {
  m_d.style = SketchCallerStyle(0.5f);
  m_d.DrawAxisArrow3D(&m_3d, XYZ(1, 2, 3), XYZ(1, 0, 5), 2);
  EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f));
  Lines log = Log3D();
  auto calls = ParseCalls(log);
  auto arrows = CallsOf(calls, "DrawArrow");
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_TRUE(NumbersNear(arrows[0].n, {1, 2, 3, -1, 0, -1, 1, 0, 1, -2, 1}));
  EXPECT_EQ(CountInColour(calls, "DrawArrow", kSoilTestArrowRed), 1);
  EXPECT_EQ(ParseCall(log.back()).n.at(0), 0x123456);   // the caller's colour sent back
}

TEST_F(SketchTest, TaperedBodiesAndBoxesGrowInHalvedStagesFromTheEnd) {
  // Diameters 1 and 2, three steps: stages end at 50, 25 and (the last one)
  // the start; the radii at their ends are 1, 0.5 + sqrt(0.5) x 0.5,
  // 0.5 + sqrt(0.25) x 0.5 and 0.5.
  const double r2 = 0.5 + std::sqrt(0.5) * 0.5;
  m_d.DrawTaperedBody3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 8), 1, 2, 8, 3);
  auto calls = ParseCalls(Log3D());
  auto outlines = CallsOf(calls, "DefineOutline");
  auto extrusions = CallsOf(calls, "ExtrudeOutline");
  ASSERT_EQ(extrusions.size(), 3u);
  ASSERT_EQ(outlines.size(), 6u);
  std::vector<double> radii;
  for (const LoggedCall& o : outlines) radii.push_back(o.n[1]);
  EXPECT_TRUE(NumbersNear(radii, {1, r2, r2, 0.75, 0.75, 0.5}, 1e-6));
  EXPECT_EQ(outlines[0].n[0], 8);
  std::vector<double> spans;
  for (const LoggedCall& e : extrusions) spans.insert(spans.end(), {e.n[2], e.n[5]});
  EXPECT_TRUE(NumbersNear(spans, {8, 4, 4, 2, 2, 0}));
  // The stages stop below 1 % (six of them), whatever the step count;
  // no steps, nothing; not solid: half the segments, wire bodies.
  struct Case {
    LONG steps;
    bool solid;
    size_t stages;
    double points;
  } cases[] = {{100, true, 6, 8}, {0, true, 0, 0}, {-2, true, 0, 0}, {1, false, 1, 4}};
  for (const Case& k : cases) {
    m_d.style.solid = k.solid;
    m_d.DrawTaperedBody3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 8), 1, 2, 8, k.steps);
    calls = ParseCalls(Log3D());
    extrusions = CallsOf(calls, "ExtrudeOutline");
    ASSERT_EQ(extrusions.size(), k.stages) << k.steps;
    if (k.stages == 0) continue;
    EXPECT_EQ(CallsOf(calls, "DefineOutline")[0].n[0], k.points) << k.steps;
    EXPECT_EQ(extrusions[0].n[6] < 0, !k.solid) << k.steps;
  }
  m_d.style.solid = true;
  // A box: closed five-point rectangles of the widths, the height kept.
  m_d.DrawTaperedBox3D(&m_3d, XYZ(0, 0, 0), XYZ(4, 0, 0), 1, -3, 2, 1);
  calls = ParseCalls(Log3D());
  outlines = CallsOf(calls, "DefineOutline");
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_TRUE(NumbersNear(outlines[0].n, {5, -1.5, -1, 1.5, -1, 1.5, 1, -1.5, 1, -1.5, -1}));
  EXPECT_TRUE(NumbersNear(outlines[1].n, {5, -0.5, -1, 0.5, -1, 0.5, 1, -0.5, 1, -0.5, -1}));
  const std::vector<double> e = CallsOf(calls, "ExtrudeOutline").at(0).n;
  EXPECT_TRUE(NumbersNear(std::vector<double>(e.begin(), e.begin() + 6), {4, 0, 0, 0, 0, 0}));   // end to start
}

TEST_F(SketchTest, SoilSketch3DDrawsPrismsTextsAndLoadRows) {
  m_d.style = SketchCallerStyle(0.5f);
  DrawSoilSketch3D(&m_3d, &m_2d, 300, 30, 200, 200, 20, 5, 10, 1, true, true);
  EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f));
  EXPECT_EQ(m_2d.GetPrimitiveCount(), 0);   // measured and cleared again
  Log2D();
  Lines log = Log3D();
  auto calls = ParseCalls(log);
  EXPECT_EQ(CallsOf(calls, "BeginScene").size(), 1u);
  ASSERT_EQ(CallsOf(calls, "SetBackColor").size(), 1u);
  EXPECT_EQ(CallsOf(calls, "SetBackColor")[0].n[0], 0xFFFFFF);
  auto extrusions = CallsOf(calls, "ExtrudeOutline");
  ASSERT_EQ(extrusions.size(), 3u);
  EXPECT_NEAR(std::fabs(extrusions[0].n[2] - extrusions[0].n[5]), 0.8 * 300, 1e-3);   // 0.8 a deep
  EXPECT_EQ(CountInColour(calls, "ExtrudeOutline", 0x808080), 1);
  EXPECT_EQ(SoilTexts(calls), (std::vector<std::string>{"3.00 m", "0.30 m"}));
  auto rows = CallsOf(calls, "DrawLoadArrows");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].n[0], 4);
  EXPECT_EQ(rows[0].texts, std::vector<std::string>{"5.00 kN/m²"});
  EXPECT_EQ(rows[1].texts, std::vector<std::string>{"10.00 kN/m²"});
  // Without a 2D control the sketch is drawn all the same; without a 3D
  // control nothing happens on either.
  DrawSoilSketch3D(&m_3d, nullptr, 300, 30, 200, 200, 20, 5, 10, 1, false, false);
  EXPECT_EQ(CallsOf(ParseCalls(Log3D()), "ExtrudeOutline").size(), 3u);
  DrawSoilSketch3D(nullptr, &m_2d, 300, 30, 200, 200, 20, 5, 10, 1, true, true);
  EXPECT_TRUE(Log2D().empty());
  EXPECT_TRUE(Log3D().empty());
}

// Every drawer: nothing without a control, the caller's style kept after
// drawing, and the control left with the caller's style by those that change it.
TEST_F(SketchTest, SoilDrawersGiveTheCallerItsStyleAndNeedAControl) {
  const XYVector square = {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0), XY(0.0, 1.0)};
  struct Drawer2D {
    const char* name;
    bool sendsStyle;
    std::function<void(CPlotwerk2D*)> draw;
  } drawers2D[] = {
      {"polyline", false, [&](CPlotwerk2D* c) { DrawPolyline2D(c, square); }},
      {"bar row", true,
       [&](CPlotwerk2D* c) { m_d.DrawBarRow2D(c, 0, 0xFF, XY(0.0, 0.0), {1, 1}, 2, 1, 0.3, 0.2, 0.2); }},
      {"section", true,
       [&](CPlotwerk2D* c) { m_d.DrawSectionProfile2D(c, 0, 0xFF, XY(0.0, 0.0), 4, 6, 1, 1, 0, square); }},
      {"reactions", true,
       [&](CPlotwerk2D* c) {
         m_d.DrawSupportReactions2D(c, XY(0.0, 0.0), -1, -1, -1, true, true, true, true, true, true, true);
       }},
      {"area load", true,
       [&](CPlotwerk2D* c) { m_d.DrawAreaLoad2D(c, XY(0.0, 0.0), XY(4.0, 1.0), 10, 2, 10, 5, 0, 3, "a", "b", -1); }},
      {"soil", true, [&](CPlotwerk2D* c) { m_d.DrawSoilSketch2D(c, 300, 30, 200, 200, 20, 5, 10, 1, true, true); }},
      {"split", true,
       [&](CPlotwerk2D* c) {
         m_d.DrawSplitDiagram2D(c, XY(0.0, 0.0), XY(8.0, 4.0), 1, 3, 2, 2, 1, 2, 2, 1, true, true);
       }},
      {"split variant", true,
       [&](CPlotwerk2D* c) {
         m_d.DrawSplitDiagram2DVariant(c, XY(0.0, 0.0), XY(8.0, 4.0), 1, 3, 2, 2, 1, 2, 2, 1, true, true);
       }},
      {"half", true,
       [&](CPlotwerk2D* c) { m_d.DrawHalfDiagram2D(c, XY(0.0, 0.0), XY(4.0, 4.0), 1, 2, 0, 0.5, 0.5, false); }},
      {"half variant", true,
       [&](CPlotwerk2D* c) { m_d.DrawHalfDiagram2DVariant(c, XY(0.0, 0.0), XY(4.0, 4.0), 1, 2, 0, 0.5, 0.5, 1); }},
  };
  for (auto& [name, sendsStyle, draw] : drawers2D) {
    m_d.style = SketchCallerStyle(0.5f);
    m_d.savedStyle = DrawStyle();
    draw(nullptr);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    draw(&m_2d);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    Lines log = Log2D();
    ASSERT_FALSE(log.empty()) << name;
    if (sendsStyle) {
      EXPECT_EQ(SoilLastStyle(log), kSoilCallerStyleSent) << name;
    }
  }
  struct Drawer3D {
    const char* name;
    std::function<void(CPlotwerk3D*)> draw;
  } drawers3D[] = {
      {"rod", [&](CPlotwerk3D* c) { m_d.DrawRod3D(c, XYZ(0, 0, 0), XYZ(1, 0, 0), 0.1); }},
      {"line", [&](CPlotwerk3D* c) {
         m_d.DrawLineAsCylinder3D(c, CSBGerade(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0)), -1);
       }},
      {"net", [&](CPlotwerk3D* c) { DrawQuadNet3D(c, XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0), XYZ(0, 1, 0), 2); }},
      {"grid", [&](CPlotwerk3D* c) { DrawAxisGrid3D(c, XYZ(0, 0, 0), 1, 1, 1, 2); }},
      {"arrow", [&](CPlotwerk3D* c) { m_d.DrawAxisArrow3D(c, XYZ(0, 0, 0), XYZ(1, 1, 1), 1); }},
      {"body", [&](CPlotwerk3D* c) { m_d.DrawTaperedBody3D(c, XYZ(0, 0, 0), XYZ(1, 0, 0), 1, 2, 8, 2); }},
      {"box", [&](CPlotwerk3D* c) { m_d.DrawTaperedBox3D(c, XYZ(0, 0, 0), XYZ(1, 0, 0), 1, 2, 1, 2); }},
      {"soil", [&](CPlotwerk3D* c) { DrawSoilSketch3D(c, nullptr, 300, 30, 200, 200, 20, 5, 10, 1, true, true); }},
  };
  for (auto& [name, draw] : drawers3D) {
    m_d.style = SketchCallerStyle(0.5f);
    draw(nullptr);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    draw(&m_3d);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    EXPECT_FALSE(Log3D().empty()) << name;
  }
  // Input that is no number draws nothing.
  const double nan = kSoilTestNaN;
  m_d.DrawBarRow2D(&m_2d, 0, 0xFF, XY(nan, 0.0), {1}, 2, 1, 0.3, 0, 0);
  m_d.DrawSupportReactions2D(&m_2d, XY(0.0, 0.0), nan, -1, -1, true, true, true, true, true, true, true);
  m_d.DrawAreaLoad2D(&m_2d, XY(0.0, 0.0), XY(4.0, 1.0), 10, 2, nan, 5, 0, 3, "a", "b", -1);
  m_d.DrawHalfDiagram2D(&m_2d, XY(0.0, 0.0), XY(0.0, 4.0), 1, 2, 0, 0.5, 0.5, false);   // no width
  EXPECT_TRUE(Log2D().empty());
  m_d.DrawRod3D(&m_3d, XYZ(0, 0, 0), XYZ(1, 0, nan), 0.1);
  m_d.DrawAxisArrow3D(&m_3d, XYZ(0, 0, 0), XYZ(1, 1, 1), kSoilTestInf);
  m_d.DrawTaperedBody3D(&m_3d, XYZ(0, 0, 0), XYZ(1, 0, 0), 0, 0, 8, 2);
  m_d.DrawTaperedBox3D(&m_3d, XYZ(0, 0, 0), XYZ(1, 0, 0), 1, 2, 0, 2);
  DrawAxisGrid3D(&m_3d, XYZ(0, 0, 0), 1, nan, 1, 2);
  EXPECT_TRUE(Log3D().empty());
}

// ------------------------------------------------------------ pictures

TEST_F(SketchTest, SoilSketchesMakePictures) {
  m_d.DrawSoilSketch2D(&m_2d, 300, 30, 200, 250, 20, 5, 10, 1, true, true);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "sketch-soil-2d");

  DrawSoilSketch3D(&m_3d, &m_2d, 300, 30, 200, 250, 20, 5, 10, 1, true, true);
  m_d.SetColor3D(&m_3d, 0x404040, true);
  DrawAxisGrid3D(&m_3d, XYZ(-280, -30, -60), 280, 0, 60, 4);
  DrawQuadNet3D(&m_3d, XYZ(-280, 340, 0), XYZ(-180, 340, 0), XYZ(-180, 340, 120), XYZ(-280, 340, 120), 4);
  m_d.SetColor3D(&m_3d, 0x4080C0, true);
  m_d.DrawTaperedBody3D(&m_3d, XYZ(-100, -30, 200), XYZ(-100, 200, 200), 10, 40, 24, 6);
  m_d.DrawTaperedBox3D(&m_3d, XYZ(-170, -30, 200), XYZ(-170, 200, 200), 10, 40, 20, 3);
  m_d.DrawRod3D(&m_3d, XYZ(-30, 300, 120), XYZ(0, 380, 120), 6);
  m_d.DrawAxisArrow3D(&m_3d, XYZ(-15, 400, 120), XYZ(0, 1, 0), 20);
  m_d.FinishSketch3D(&m_3d);
  SavePicture(m_3d, "sketch-soil-3d");
}

TEST_F(SketchTest, BarRowsAndSplitDiagramsMakeAPicture) {
  m_d.SetupSketch2D(&m_2d, -1, -8, 31, 10, 4, nullptr, true, true);
  m_d.DrawBarRow2D(&m_2d, 0, 0x80C0FF, XY(0.0, 5.0), {1, 2, 2, 2}, 3, 1, 0.6, 0.8, 0.8);
  m_d.DrawBarRow2D(&m_2d, 1, 0xC0FFC0, XY(0.0, 3.0), {1.5, 2, 2}, 2, 0.8, 0.5, 0.5, -1);
  XYVector rail = {XY(-0.6, 0.0), XY(0.6, 0.0), XY(0.25, 0.4), XY(0.25, 1.0), XY(0.5, 1.2), XY(-0.5, 1.2),
                   XY(-0.25, 1.0), XY(-0.25, 0.4)};
  m_d.DrawSectionProfile2D(&m_2d, 0, 0xC0C0C0, XY(11.0, 1.0), 4, 4, 0.6, 0.8, 2, rail);
  m_d.DrawSectionProfile2D(&m_2d, 17, 0xC0C0C0, XY(17.0, 6.5), 3, 3, 0.5, 0.5, 0, rail);
  m_d.DrawSupportReactions2D(&m_2d, XY(25.0, 4.0), 2.5, -1, 0.6, true, true, true, true, false, false, true);
  XYVector zigzag = {XY(20.0, 0.5), XY(22.0, 1.5), XY(24.0, 0.5), XY(26.0, 1.5), XY(28.0, 0.5)};
  DrawPolyline2D(&m_2d, zigzag);
  m_d.DrawSplitDiagram2D(&m_2d, XY(0.0, -3.0), XY(14.0, -1.0), 1, 3, 2, 2.5, 1, 2, 2, 0.4, true, true);
  m_d.DrawSplitDiagram2DVariant(&m_2d, XY(16.0, -3.0), XY(30.0, -1.0), 1.5, 2.5, 2, 3, 2, 1, 2, 0.4, true, false);
  m_d.DrawHalfDiagram2D(&m_2d, XY(2.0, -7.0), XY(12.0, -5.0), 1.8, 1.2, 0.5, 0.3, 0.2, false);
  m_d.DrawHalfDiagram2DVariant(&m_2d, XY(16.0, -7.0), XY(26.0, -5.0), 1.2, 1.8, 0, 0.3, 0, 1.5);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "sketch-bar-rows-2d");
}

}  // namespace
