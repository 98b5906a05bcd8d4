#include "sketchtest.h"

#include <functional>
#include <limits>

namespace {

constexpr long kSectionTestGrey = 0xD4D4D4;
const double kSectionTestNaN = std::numeric_limits<double>::quiet_NaN();
const double kSectionTestInf = std::numeric_limits<double>::infinity();

DrawStyle SectionCallerStyle() {
  DrawStyle s = SketchCallerStyle(0.5f);
  return s;
}

// The centres and diameters of the circles drawn: DrawCircle2D draws each
// circle twice (fill, outline), as an arc from (x + d/2, y) round to itself.
std::vector<std::vector<double>> SectionCircles(const std::vector<LoggedCall>& calls) {
  std::vector<std::vector<double>> circles;
  auto arcs = CallsOf(calls, "DrawArc");
  for (size_t i = 0; i + 1 < arcs.size(); i += 2)
    circles.push_back({arcs[i].n[0], arcs[i].n[1], 2 * (arcs[i].n[2] - arcs[i].n[0])});
  return circles;
}

TEST_F(SketchTest, RoundSectionsPlaceTheCircleByTheFlagsAndSpreadTheBars) {
  struct Case {
    LONG flags, count;
    double x, y;        // centre of the section in the box (0, 0)-(10, 4)
    size_t bars;
  } cases[] = {
      {0, 4, 2, 2, 4}, {0x2, 0, 8, 2, 0}, {0x20, -3, 5, 2, 0}, {0x20 | 0x4, 1, 5, 2, 1},
  };
  for (const Case& k : cases) {
    m_d.DrawRoundSection2D(&m_2d, 0, 0, 10, 4, 0, k.flags, k.count);
    auto calls = ParseCalls(Log2D());
    auto circles = SectionCircles(calls);
    ASSERT_EQ(circles.size(), 1 + k.bars) << k.flags;
    EXPECT_TRUE(NumbersNear(circles[0], {k.x, k.y, 4})) << k.flags;
    EXPECT_GE(CountInColour(calls, "DrawArc", kSectionTestGrey), 1) << k.flags;
    if (k.bars > 0) {
      // The first bar at 90 degrees on the radius 0.4 D, 0.05 D across.
      EXPECT_TRUE(NumbersNear(circles[1], {k.x, k.y + 1.6, 0.2})) << k.flags;
      EXPECT_GE(CountInColour(calls, "DrawArc", 0), 2) << k.flags;
    }
  }
  // Four bars a quarter turn apart; 7 bars step by the whole degrees of 360 / 7.
  m_d.DrawRoundSection2D(&m_2d, 0, 0, 10, 4, 0, 0, 4);
  auto four = SectionCircles(ParseCalls(Log2D()));
  EXPECT_TRUE(NumbersNear(four[2], {2 - 1.6, 2, 0.2}));
  m_d.DrawRoundSection2D(&m_2d, 0, 0, 10, 4, 0, 0, 7);
  auto seven = SectionCircles(ParseCalls(Log2D()));
  ASSERT_EQ(seven.size(), 8u);
  double a = (90.0 + 51) * 3.141592653589793 / 180;
  EXPECT_TRUE(NumbersNear(seven[2], {2 + 1.6 * std::cos(a), 2 + 1.6 * std::sin(a), 0.2}));
}

TEST_F(SketchTest, RectSectionsFitTheProportionsAndLineBothSidesWithBars) {
  // 2 x 4 in a 10 x 10 box: scale 2.5, centred in x: 2.5 .. 7.5 by 0 .. 10.
  m_d.DrawRectSection2D(&m_2d, 0, 0, 10, 10, 2, 4, 0x20, 2);
  auto calls = ParseCalls(Log2D());
  auto rects = CallsOf(calls, "DrawRectangle");
  ASSERT_EQ(rects.size(), 2u);   // fill, outline
  EXPECT_TRUE(NumbersNear(rects[0].n, {2.5, 0, 7.5, 10}));
  EXPECT_EQ(CountInColour(calls, "DrawRectangle", kSectionTestGrey), 1);
  auto bars = SectionCircles(calls);
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_TRUE(NumbersNear(bars[0], {3.0, 2.5, 0.25}));
  EXPECT_TRUE(NumbersNear(bars[1], {7.0, 2.5, 0.25}));
  EXPECT_TRUE(NumbersNear(bars[3], {7.0, 7.5, 0.25}));
  // Flags 0x2 | 0x4 put a wide section at the upper right; count 0: no bars.
  m_d.DrawRectSection2D(&m_2d, 0, 0, 10, 10, 4, 2, 0x2 | 0x4, 0);
  calls = ParseCalls(Log2D());
  EXPECT_TRUE(NumbersNear(CallsOf(calls, "DrawRectangle")[0].n, {0, 5, 10, 10}));
  EXPECT_TRUE(SectionCircles(calls).empty());
}

TEST_F(SketchTest, ToothedBandsBuildCountTeethOnEachSide) {
  m_d.DrawToothedBand2D(&m_2d, XY(0.0, 0.0), XY(10.0, 0.0), 0, 3, 0);
  auto calls = ParseCalls(Log2D());
  auto polygons = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(polygons.size(), 2u);   // fill, outline
  EXPECT_EQ(polygons[0].n[0], 4 * 3 + 6);
  // Thickness 0 becomes 0.075 x 10: the sides at +-0.375, teeth to +-0.75.
  double top = 0;
  for (size_t i = 2; i < polygons[0].n.size(); i += 2) top = std::max(top, polygons[0].n[i]);
  EXPECT_NEAR(top, 0.75, 1e-9);
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", kSectionTestGrey), 1);
  auto strokes = CallsOf(calls, "DrawLine");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_TRUE(NumbersNear(strokes[0].n, {1.5, -0.375, 1.5, 0.375}));
  EXPECT_TRUE(NumbersNear(strokes[1].n, {8.5, -0.375, 8.5, 0.375}));
  EXPECT_EQ(CountInColour(calls, "DrawLine", 0xC0C0C0), 2);
  Lines log;
  m_d.DrawToothedBand2D(&m_2d, XY(0.0, 0.0), XY(10.0, 0.0), 0, 3, 0);
  for (const std::string& line : Log2D())
    if (line.rfind("SetStyle(12632256", 0) == 0) log.push_back(line);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(ParseCall(log[0]).n[1], 1);   // line style 1

  // The count is a loop bound: nothing for a count that is not a positive
  // number, the cap above it, at least one tooth below 1.
  struct Case {
    double count;
    double points;   // of the band; 0: nothing drawn
  } cases[] = {
      {kSectionTestNaN, 0}, {kSectionTestInf, 0}, {-kSectionTestInf, 0}, {0, 0},
      {-2, 0}, {0.5, 10}, {2.9, 14}, {1e12, 4.0 * 100000 + 6},
  };
  for (const Case& k : cases) {
    m_d.DrawToothedBand2D(&m_2d, XY(0.0, 0.0), XY(10.0, 0.0), 1, k.count, 0);
    auto got = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
    if (k.points == 0) {
      EXPECT_TRUE(got.empty()) << k.count;
    } else {
      ASSERT_FALSE(got.empty()) << k.count;
      EXPECT_EQ(got[0].n[0], k.points) << k.count;
    }
  }
  // Two equal points: no direction, nothing.
  m_d.DrawToothedBand2D(&m_2d, XY(1.0, 1.0), XY(1.0, 1.0), 1, 3, 0);
  EXPECT_TRUE(Log2D().empty());
}

TEST_F(SketchTest, AngleMarksShowTheAngleInDegreesOrTheGivenText) {
  const double quarter = 3.141592653589793 / 2;
  m_d.DrawAngleMark2D(&m_2d, 0, 0, 2, 0, quarter, "", 0);
  auto calls = ParseCalls(Log2D());
  auto lines = CallsOf(calls, "DrawLine");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(NumbersNear(lines[1].n, {0, 0, 0, 2}));
  auto arcs = CallsOf(calls, "DrawArc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(NumbersNear(arcs[0].n, {0, 0, 1, 0, 0, 1}));
  auto texts = CallsOf(calls, "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].texts, std::vector<std::string>{"90.00"});
  EXPECT_TRUE(CallsOf(calls, "SetElementCode").empty());
  // Clockwise: the arc runs from the turned line back to the first one.
  m_d.DrawAngleMark2D(&m_2d, 0, 0, 2, 0, -quarter, "alpha", 7);
  Lines log = Log2D();
  calls = ParseCalls(log);
  EXPECT_TRUE(NumbersNear(CallsOf(calls, "DrawArc")[0].n, {0, 0, 0, -1, 1, 0}));
  EXPECT_EQ(CallsOf(calls, "DrawText")[0].texts, std::vector<std::string>{"alpha"});
  EXPECT_EQ(log.front(), "SetElementCode(7, 2)");
  EXPECT_EQ(CountInColour(calls, "DrawLine", 0xC04040), 2);
  // Nothing within half a degree of 0 and for a non-finite angle.
  for (double angle : {0.0, 0.0087, -0.0087, kSectionTestNaN}) {
    m_d.DrawAngleMark2D(&m_2d, 0, 0, 2, 0, angle, "", 0);
    EXPECT_TRUE(Log2D().empty()) << angle;
  }
  m_d.DrawAngleMark2D(&m_2d, 0, 0, 2, 0, 0.0088, "", 0);
  EXPECT_FALSE(Log2D().empty());
}

TEST_F(SketchTest, RotatedRectsTurnAboutTheCentreAndDimensionTheGivenSides) {
  m_d.DrawRotatedRect2D(&m_2d, XY(1.0, 1.0), 90, 4, 2);
  auto polygons = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
  ASSERT_FALSE(polygons.empty());
  EXPECT_TRUE(NumbersNear(polygons[0].n, {4, 2, -1, 2, 3, 0, 3, 0, -1}));
  struct Case {
    const char* widthText;
    const char* heightText;
    size_t dimensions;
  } cases[] = {{"4.00", "2.00", 2}, {"", "2.00", 1}, {"", "", 0}};
  for (const Case& k : cases) {
    m_d.DrawRotatedRect2D(&m_2d, XY(0.0, 0.0), 30, 4, 2, true, k.widthText, 0, k.heightText, 0, "", 0);
    auto calls = ParseCalls(Log2D());
    EXPECT_EQ(CallsOf(calls, "DrawDimension").size(), k.dimensions) << k.widthText << k.heightText;
    auto texts = CallsOf(calls, "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].texts, std::vector<std::string>{"30.00"});
    // The mark's first line: 0.75 of the width along x from the lower left corner.
    auto lines = CallsOf(calls, "DrawLine");
    ASSERT_GE(lines.size(), 1u);
    EXPECT_NEAR(lines[0].n[2] - lines[0].n[0], 3.0, 1e-6);
  }
  // The short form draws no dimensions and no mark.
  m_d.DrawRotatedRect2D(&m_2d, XY(0.0, 0.0), 30, 4, 2);
  auto calls = ParseCalls(Log2D());
  EXPECT_TRUE(CallsOf(calls, "DrawDimension").empty());
  EXPECT_TRUE(CallsOf(calls, "DrawText").empty());
}

TEST_F(SketchTest, SteppedSymbolsStandOnTheLineAndNeedAWidth) {
  m_d.style.fillStyle = 3;
  m_d.DrawSteppedSymbol2D(&m_2d, XY(0.0, 0.0), XY(0.0, 5.0), 2, 10);
  auto polygons = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
  ASSERT_EQ(polygons.size(), 3u);
  // The band runs up the line, 2 wide; the step above it is 3.4 wide and 2 high.
  EXPECT_TRUE(NumbersNear(polygons[0].n, {4, 1, 0, -1, 0, -1, 5, 1, 5}));
  EXPECT_TRUE(NumbersNear(polygons[1].n, {4, 1.7, 5, -1.7, 5, -1.7, 7, 1.7, 7}));
  EXPECT_TRUE(NumbersNear(polygons[2].n, {4, 1.4, 7, -1.4, 7, -1, 15, 1, 15}));
  for (double w : {0.0, -1.0, kSectionTestNaN}) {
    m_d.DrawSteppedSymbol2D(&m_2d, XY(0.0, 0.0), XY(0.0, 5.0), w, 10);
    EXPECT_TRUE(Log2D().empty()) << w;
  }
}

TEST_F(SketchTest, ReinforcedSectionsDrawOutlineStrokesAndLimitedBars) {
  m_d.DrawReinforcedSection2D(&m_2d, XY(0.0, 0.0), XY(30.0, 50.0), 3, 2.5, 1, 0, 2, 3, 2, 0.6, 0.5, 0);
  auto calls = ParseCalls(Log2D());
  // Outline (fill, edge), seven strokes, then 3 x 2 groups of two bars each.
  EXPECT_EQ(CallsOf(calls, "DrawPolygon").size(), 2u);
  EXPECT_EQ(CallsOf(calls, "DrawLine").size(), 7u);
  auto bars = SectionCircles(calls);
  ASSERT_EQ(bars.size(), 12u);
  EXPECT_NEAR(bars[0][2], 2.0, 1e-9);   // 2.5 limited to 2.5 x 0.6 + 0.5
  struct Case {
    LONG count, rows;
    size_t bars;
  } cases[] = {{0, 2, 0}, {3, 0, 0}, {-1, 5, 0}, {1, 1, 2}};
  for (const Case& k : cases) {
    m_d.DrawReinforcedSection2D(&m_2d, XY(0.0, 0.0), XY(30.0, 50.0), 3, 2.5, 1, 0, 2, k.count, k.rows, 10, 0, 0);
    auto got = ParseCalls(Log2D());
    EXPECT_EQ(SectionCircles(got).size(), k.bars) << k.count << " " << k.rows;
    EXPECT_EQ(CallsOf(got, "DrawLine").size(), 7u);
  }
}

TEST_F(SketchTest, AutoDimensionsOffsetOnlySlantedDirections) {
  struct Case {
    double x1, y1, x2, y2;
    std::vector<double> dimension;   // points, offset, offset2 as sent
  } cases[] = {
      {0, 0, 4, 0.00001, {0, 0, 4, 0.00001, 0, -0.0001}},        // level to 4 decimals
      {0, 0, 0.00002, 3, {-1.0001, 0, -1.00008, 3, 1, 0}},       // plumb: moved left by 1 + 0.0001
      {0, 0, 4, 3, {-1.0001, 0, 2.9999, 3, 1, -0.0001}},
  };
  for (const Case& k : cases) {
    m_d.DrawAutoDimension2D(&m_2d, k.x1, k.y1, k.x2, k.y2, "d", 0, 0.2, 0);
    auto dims = CallsOf(ParseCalls(Log2D()), "DrawDimension");
    ASSERT_EQ(dims.size(), 1u);
    std::vector<double> head(dims[0].n.begin(), dims[0].n.begin() + 6);
    EXPECT_TRUE(NumbersNear(head, k.dimension, 1e-6)) << k.x2 << " " << k.y2;
  }
}

TEST_F(SketchTest, LabelledDiagramsLabelTheScaleAndThePositiveRows) {
  std::vector<LabelledValue> rows = {
      {0, "a", 10}, {0, "b", 0}, {0, "c", -1}, {0, "nan", kSectionTestNaN}, {0, "d", 20}};
  m_d.DrawLabelledDiagram2D(&m_2d, XY(0.0, 0.0), XY(35.0, 10.0), 1, 0.5, 30, rows, "T1", "T2");
  auto calls = ParseCalls(Log2D());
  std::vector<std::string> texts;
  std::vector<double> angles;
  for (const LoggedCall& t : CallsOf(calls, "DrawText")) {
    texts.push_back(t.texts.at(0));
    angles.push_back(t.n.at(2));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"9.99", "19.98", "30.00", "T1", "T2", "a", "d"}));
  EXPECT_EQ(angles, (std::vector<double>{90, 90, 90, 0, 0, 0, 0}));
  // Arrow shaft, three ticks, the base and a stroke per positive row; the
  // scale is 35 / 3.5 = 10 long along x.
  auto lines = CallsOf(calls, "DrawLine");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_NEAR(lines[0].n[2] - lines[0].n[0], 12, 1e-9);
  EXPECT_NEAR(lines[5].n[2] - lines[5].n[0], 10.0 / 3, 1e-9);
  // Other layouts run up the frame's height, texts turned the other way.
  m_d.DrawLabelledDiagram2D(&m_2d, XY(0.0, 0.0), XY(10.0, 35.0), 3, 0.5, 0, {}, "T1", "T2");
  calls = ParseCalls(Log2D());
  lines = CallsOf(calls, "DrawLine");
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines[0].n[3] - lines[0].n[1], 12, 1e-9);
  auto first = CallsOf(calls, "DrawText").at(0);
  EXPECT_EQ(first.texts.at(0), "0.00");   // a scale value of 0 labels 0
  EXPECT_EQ(first.n.at(2), 0);
}

TEST_F(SketchTest, SectionDrawersGiveTheCallerItsStyleAndNeedAControl) {
  std::vector<LabelledValue> rows = {{0, "a", 1}};
  // The short rectangle and the stepped symbol change no style: they draw
  // with the landed polygon drawer, which leaves the control's fill off.
  std::vector<std::pair<const char*, std::function<void(CPlotwerk2D*)>>> drawers = {
      {"labelled",
       [&](CPlotwerk2D* c) { m_d.DrawLabelledDiagram2D(c, XY(0.0, 0.0), XY(7.0, 4.0), 1, 0.3, 2, rows, "x", "y"); }},
      {"angle", [&](CPlotwerk2D* c) { m_d.DrawAngleMark2D(c, 0, 0, 1, 0, 1, "", 3); }},
      {"rect", [&](CPlotwerk2D* c) { m_d.DrawRotatedRect2D(c, XY(0.0, 0.0), 20, 3, 1, true, "3", 1, "1", 2, "", 3); }},
      {"rect short", [&](CPlotwerk2D* c) { m_d.DrawRotatedRect2D(c, XY(0.0, 0.0), 20, 3, 1); }},
      {"stepped", [&](CPlotwerk2D* c) { m_d.DrawSteppedSymbol2D(c, XY(0.0, 0.0), XY(1.0, 1.0), 0.2, 0.5); }},
      {"band", [&](CPlotwerk2D* c) { m_d.DrawToothedBand2D(c, XY(0.0, 0.0), XY(4.0, 1.0), 0.3, 5, 0); }},
      {"round", [&](CPlotwerk2D* c) { m_d.DrawRoundSection2D(c, 0, 0, 4, 4, 0, 0x30, 6); }},
      {"rect section", [&](CPlotwerk2D* c) { m_d.DrawRectSection2D(c, 0, 0, 4, 4, 2, 3, 0x30, 3); }},
      {"reinforced",
       [&](CPlotwerk2D* c) {
         m_d.DrawReinforcedSection2D(c, XY(0.0, 0.0), XY(3.0, 5.0), 0.3, 0.2, 0.1, 0, 4, 2, 1, 1, 0, 0);
       }},
      {"auto dimension", [&](CPlotwerk2D* c) { m_d.DrawAutoDimension2D(c, 0, 0, 3, 1, "d", 5, 0, 0); }},
  };
  for (auto& [name, draw] : drawers) {
    m_d.style = SectionCallerStyle();
    draw(nullptr);
    EXPECT_EQ(m_d.style, SectionCallerStyle()) << name;
    draw(&m_2d);
    EXPECT_EQ(m_d.style, SectionCallerStyle()) << name;
    Lines log = Log2D();
    ASSERT_FALSE(log.empty()) << name;
    // The control is left with the caller's style.
    std::string lastStyle;
    for (const std::string& line : log)
      if (line.rfind("SetStyle(", 0) == 0) lastStyle = line;
    if (std::string(name) != "rect short" && std::string(name) != "stepped") {
      EXPECT_EQ(lastStyle, "SetStyle(1193046, 2, 5, 0)") << name;
    }
  }
}

TEST_F(SketchTest, SectionsAndBandsMakeAPicture) {
  m_d.SetupSketch2D(&m_2d, -1, -1, 31, 15, 4, nullptr, true, true);
  m_d.SetStyle2D(&m_2d, 0, 0, 0xC0E0F0, 0);
  m_d.DrawRoundSection2D(&m_2d, 0, 0, 6, 6, 0, 0x30, 8);
  m_d.DrawRectSection2D(&m_2d, 7, 0, 13, 6, 3, 5, 0x30, 4);
  m_d.DrawReinforcedSection2D(&m_2d, XY(14.0, 0.0), XY(18.0, 6.0), 0.4, 0.2, 0.1, 0, 2, 3, 2, 1, 0, 0);
  m_d.DrawToothedBand2D(&m_2d, XY(19.0, 1.0), XY(29.0, 3.0), 0, 8, 0);
  m_d.DrawSteppedSymbol2D(&m_2d, XY(20.0, 5.0), XY(22.0, 7.0), 0.4, 1.5);
  m_d.DrawRotatedRect2D(&m_2d, XY(3.0, 10.0), 25, 4, 2, true, "4.00", 0, "2.00", 0, "", 0);
  m_d.DrawAngleMark2D(&m_2d, 8, 8, 11, 8, 0.9, "", 0);
  m_d.DrawAutoDimension2D(&m_2d, 8, 12, 12, 12, "4.00", 0, 0, 0);
  std::vector<LabelledValue> rows = {{0, "a", 4}, {0, "b", 9}, {0, "c", 6}};
  m_d.DrawLabelledDiagram2D(&m_2d, XY(14.0, 8.0), XY(30.0, 14.0), 1, 0.35, 9, rows, "Wert", "Zeile");
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "sketch-sections-2d");
}

}  // namespace
