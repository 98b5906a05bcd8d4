/*
 * Checks the drawer's marker and block routines: 2D parabolas, slanted loads, bolts, value
 * trapezoids, grouped bars, marker arrows, rotated texts, wedges, point marks, value curves, face
 * figures and zigzags, and 3D extrusions, plane polygons, restraint symbols, point marks, face
 * discs and poly-field scenes. Each test draws on the fixture's logging controls, parses the log
 * with ParseCalls, picks calls with CallsOf and compares their numbers with NumbersNear or counts
 * colours with CountInColour. A guard test runs the drawers with a null control and with NaN or
 * infinite input, and expects nothing drawn and the caller's style handed back. Two picture tests
 * draw everything and save images.
 */
#include "SBFlaeche.h"
#include "sketchtest.h"

#include <cstring>
#include <functional>
#include <limits>

namespace {
// NaN and infinity feed the guard test, where each such case must log nothing.
const double kMarkerNaN = std::numeric_limits<double>::quiet_NaN();
const double kMarkerInf = std::numeric_limits<double>::infinity();
// As a decimal this is 12599360, the colour that element codes switch to in the logs.
constexpr long kMarkerLoadBlue = 0xC04040;
constexpr long kMarkerRed = 0x4040C0;

// The value-initialised label keeps its last byte 0, because strncpy copies at most one byte fewer
// than the array holds; a long label is cut short and stays terminated.
CSketchDrawer::GroupedBar MarkerBar(LONG group, LONG code, double value, const char* label) {
  CSketchDrawer::GroupedBar bar{group, code, value, {}};
  std::strncpy(bar.label, label, sizeof(bar.label) - 1);
  return bar;
}

// The texts of the logged DrawText calls, in order.
std::vector<std::string> MarkerTexts(const std::vector<LoggedCall>& calls) {
  std::vector<std::string> texts;
  // at(0) takes each call's first text argument and throws if a DrawText call carries none.
  for (const LoggedCall& t : CallsOf(calls, "DrawText")) texts.push_back(t.texts.at(0));
  return texts;
}

// The last SetStyle sent in a log.
std::string MarkerLastStyle(const Lines& log) {
  std::string last;
  for (const std::string& line : log)
    if (line.rfind("SetStyle(", 0) == 0) last = line;
  return last;
}
}  // namespace

// ------------------------------------------------------------------ 2D

TEST_F(SketchTest, ParabolasDrawCountStrokesThroughTheThreePoints) {
  // Through (0,0), (1,1) and (2,0) the curve is y = x(2 - x); four strokes split x into steps of
  // 0.5, so the first ends at (0.5, 0.75).
  m_d.DrawParabola2D(&m_2d, XY(0.0, 0.0), XY(1.0, 1.0), XY(2.0, 0.0), 4);
  auto strokes = CallsOf(ParseCalls(Log2D()), "DrawLine");
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_TRUE(NumbersNear(strokes[0].n, {0, 0, 0.5, 0.75}));
  EXPECT_TRUE(NumbersNear(strokes[1].n, {0.5, 0.75, 1, 1}));
  EXPECT_TRUE(NumbersNear(strokes[3].n, {1.5, 0.75, 2, 0}));
  // The count is a loop bound: nothing at 0 or below, the cap above it.
  for (LONG count : {0, -3}) {
    m_d.DrawParabola2D(&m_2d, XY(0.0, 0.0), XY(1.0, 1.0), XY(2.0, 0.0), count);
    EXPECT_TRUE(Log2D().empty()) << count;
  }
  // Two billion sections are cut to kMaxSectionCount, which logs one stroke each.
  m_d.DrawParabola2D(&m_2d, XY(0.0, 0.0), XY(1.0, 1.0), XY(2.0, 0.0), 2000000000);
  EXPECT_EQ(Log2D().size(), static_cast<size_t>(CSketchDrawer::kMaxSectionCount));
}

TEST_F(SketchTest, SlantedPointLoadsDrawTwoArrowsTurnedOntoThePoint) {
  struct Case {
    double reference, value, angle;
    std::vector<double> far, middle;   // the far end and the point 0.2 x size out
    double textAngle;
  } cases[] = {
      // Size 2: far end (0.4 + 0.6 x 2 / 2) x 2 = 2 above the point.
      {2, 2, 0, {1, 3}, {1, 1.4}, 0},
      {2, -2, 0, {1, 3}, {1, 1.4}, 0},                    // the value counts by its size
      {0, 0.5, 0, {1, 2.4}, {1, 1.4}, 0},                 // no reference: the value is the ratio
      {2, 2, 3.141592653589793 / 2, {-1, 1}, {0.6, 1}, 90},  // turned a quarter left
  };
  for (const Case& k : cases) {
    // With size 2 the middle point lies 0.4 out, at (1, 1.4). The far end lies (0.4 + 0.6 x
    // |value| / reference) x size out. Without a reference the value itself is the ratio, so 0.5
    // gives (0.4 + 0.3) x 2 = 1.4.
    m_d.DrawSlantedPointLoad2D(&m_2d, XY(1.0, 1.0), k.reference, 2, k.value, k.angle, 0, "P", -1);
    auto calls = ParseCalls(Log2D());
    auto shafts = CallsOf(calls, "DrawLine");
    ASSERT_EQ(shafts.size(), 2u) << k.value;
    // The first shaft runs from the far end to the middle point, and the second from the middle
    // point onto the loaded point.
    std::vector<double> first = k.far, second = k.middle;
    first.insert(first.end(), k.middle.begin(), k.middle.end());
    second.insert(second.end(), {1, 1});
    EXPECT_TRUE(NumbersNear(shafts[0].n, first)) << k.value;
    EXPECT_TRUE(NumbersNear(shafts[1].n, second)) << k.value;
    // Filled heads of 35 % of the size in the load colour.
    auto heads = CallsOf(calls, "DrawPolygon");
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(CountInColour(calls, "DrawPolygon", kMarkerLoadBlue), 4);
    // n[0] is the corner count, so n[1..4] are the first two corners. Their distance combines the
    // head's length of 0.7 with a half-width of 0.7 / 3.
    double dx = heads[1].n[1] - heads[1].n[3], dy = heads[1].n[2] - heads[1].n[4];
    EXPECT_NEAR(std::hypot(dx, dy), std::hypot(0.7, 0.7 / 3), 1e-6);
    auto texts = CallsOf(calls, "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    // The label sits at the far end, turned with the load: 90 degrees for the quarter turn.
    EXPECT_TRUE(NumbersNear({texts[0].n[0], texts[0].n[1], texts[0].n[2]}, {k.far[0], k.far[1], k.textAngle}));
  }
  // Value 0 draws nothing; a code marks arrows and label.
  m_d.DrawSlantedPointLoad2D(&m_2d, XY(1.0, 1.0), 2, 2, 0, 0, 0, "P", -1);
  EXPECT_TRUE(Log2D().empty());
  m_d.DrawSlantedPointLoad2D(&m_2d, XY(1.0, 1.0), 2, 2, 1, 0, 9, "", 50);
  auto codes = CallsOf(ParseCalls(Log2D()), "SetElementCode");
  // Code 9 is sent twice, once for the arrows and once for the label, even though the label is
  // empty.
  EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](const LoggedCall& c) { return c.n[0] == 9; }), 2);
}

TEST_F(SketchTest, BoltsComeFromTheTableAndLieOnTheLine) {
  // Size 3 is the fourth row, M22; size 14 is no size.
  m_d.DrawBolt2D(&m_2d, 3, false, XY(0.0, 0.0), XY(10.0, 0.0), 0);
  Lines byRow = Log2D();
  m_d.DrawBolt2D(&m_2d, 22, false, XY(0.0, 0.0), XY(10.0, 0.0), 0);
  // Size 22 is matched by its diameter and gives the same drawing as row 3.
  EXPECT_EQ(Log2D(), byRow);
  for (LONG size : {14, 8, -1}) {
    m_d.DrawBolt2D(&m_2d, size, false, XY(0.0, 0.0), XY(10.0, 0.0), 0);
    EXPECT_TRUE(Log2D().empty()) << size;
  }
  // Unscaled M22 (d 22, k 14, e 37.72, m 19.4): the shank through the nut
  // and a third of d beyond, the head's faces behind p1, the nut's beyond p2.
  auto polygons = CallsOf(ParseCalls(byRow), "DrawPolygon");
  ASSERT_EQ(polygons.size(), 7u);
  // n holds the corner count and then x, y pairs: the shank spans d / 2 = 11 on either side of the
  // axis.
  EXPECT_TRUE(NumbersNear(polygons[0].n, {4, 0, -11, 10 + 19.4 + 22.0 / 3, -11, 10 + 19.4 + 22.0 / 3, 11, 0, 11}));
  // The head's face spans -14..0 in x (k) and lies between e / 2 and e / 4 below the axis:
  // -18.86..-9.43.
  EXPECT_TRUE(NumbersNear(polygons[1].n, {4, -14, -18.86, 0, -18.86, 0, -9.43, -14, -9.43}));
  EXPECT_TRUE(NumbersNear(polygons[6].n, {4, 10, 9.43, 29.4, 9.43, 29.4, 18.86, 10, 18.86}));
  // Scaled by length / d and turned onto a line up the y axis; the second
  // set has other heads.
  m_d.DrawBolt2D(&m_2d, 22, false, XY(1.0, 1.0), XY(1.0, 5.0), 2.2);
  auto turned = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
  ASSERT_EQ(turned.size(), 7u);
  // Scale 2.2 / 22 = 0.1 makes the half-diameter 1.1, so the shank spans x -0.1..2.1. It reaches 4
  // + 1.94 + 2.2 / 3 above its start at y 1.
  EXPECT_TRUE(NumbersNear(turned[0].n, {4, 2.1, 1, 2.1, 4 + 1.94 + 2.2 / 3 + 1, -0.1, 4 + 1.94 + 2.2 / 3 + 1, -0.1, 1},
                          1e-6));
  m_d.DrawBolt2D(&m_2d, 22, true, XY(0.0, 0.0), XY(10.0, 0.0), 0);
  auto preloaded = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
  ASSERT_EQ(preloaded.size(), 7u);
  // The preloaded set draws a wider head: half of 39.55 instead of 37.72.
  EXPECT_NEAR(preloaded[1].n[2], -0.5 * 39.55, 1e-9);
}

TEST_F(SketchTest, ValueTrapezoidsScaleTheLargerValueToTheHeight) {
  struct Case {
    double v1, v2;
    std::vector<double> polygon;
    std::vector<std::string> texts;
  } cases[] = {
      {2, 4, {4, 0, 0, 10, 0, 10, 5, 0, 2.5}, {"2.00", "4.00"}},
      // 0 and less count as 0.001: both reach the full height.
      {0, -1, {4, 0, 0, 10, 0, 10, 5, 0, 5}, {"0.00", "-1.00"}},
  };
  for (const Case& k : cases) {
    // The trapezoid spans x 0..10 with height 5 for the larger value, so 2 against 4 rises to 2.5
    // on the first edge.
    m_d.DrawValueTrapezoid2D(&m_2d, XY(10.0, 5.0), XY(0.0, 0.0), k.v1, k.v2, 0, 0, 0.5);
    auto calls = ParseCalls(Log2D());
    auto polygons = CallsOf(calls, "DrawPolygon");
    ASSERT_FALSE(polygons.empty());
    EXPECT_TRUE(NumbersNear(polygons.back().n, k.polygon)) << k.v1;
    auto texts = CallsOf(calls, "DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(MarkerTexts(calls), k.texts);
    // Turned by 90 degrees in the given height, outside the two edges.
    EXPECT_TRUE(NumbersNear(texts[0].n, {-0.1, 0, 90, 0.5}));
    EXPECT_TRUE(NumbersNear(texts[1].n, {10.6, 0, 90, 0.5}));
  }
}

TEST_F(SketchTest, GroupedBarsStandAtThePitchWithReferencesAndGroupStrokes) {
  std::vector<CSketchDrawer::GroupedBar> bars = {MarkerBar(1, 0, 1, "a"), MarkerBar(1, 0, 2, "b"),
                                                 MarkerBar(2, 7, 4, "c")};
  // The four numbers 1, 2, 0 and 5 are reference values drawn as strokes at those heights; with
  // the largest being 5 in a height of 5, the scale is 1.
  m_d.DrawGroupedBars2D(&m_2d, XY(0.0, 0.0), XY(10.0, 5.0), bars, 1, 2, 0, 5, 0.5);
  Lines log = Log2D();
  auto calls = ParseCalls(log);
  // Pitch 10 / 2; bars 0.9 x 5 wide round the columns 0, 5 and 10; the
  // largest value (the reference 5) fills the height.
  auto rects = CallsOf(calls, "DrawRectangle");
  ASSERT_EQ(rects.size(), 6u);   // fill, outline
  // Each bar is 4.5 wide and centred on its column, and its height is its value: 1, 2 and 4.
  EXPECT_TRUE(NumbersNear(rects[0].n, {-2.25, 0, 2.25, 1}));
  EXPECT_TRUE(NumbersNear(rects[2].n, {2.75, 0, 7.25, 2}));
  EXPECT_TRUE(NumbersNear(rects[4].n, {7.75, 0, 12.25, 4}));
  // One of each bar's two rectangles is grey 0x808080.
  EXPECT_EQ(CountInColour(calls, "DrawRectangle", 0x808080), 3);
  // Four reference strokes, then one between the groups.
  auto strokes = CallsOf(calls, "DrawLine");
  ASSERT_EQ(strokes.size(), 5u);
  EXPECT_TRUE(NumbersNear(strokes[0].n, {0, 1, 10, 1}));
  EXPECT_TRUE(NumbersNear(strokes[2].n, {0, 0, 10, 0}));
  EXPECT_TRUE(NumbersNear(strokes[3].n, {0, 5, 10, 5}));
  // The group stroke stands halfway between group 1's last column at 5 and group 2's column at 10.
  EXPECT_TRUE(NumbersNear(strokes[4].n, {7.5, 0, 7.5, 5}));
  // Each bar writes its value with two decimals, then its label.
  EXPECT_EQ(MarkerTexts(calls), (std::vector<std::string>{"1.00", "a", "2.00", "b", "4.00", "c"}));
  // The texts are centred by their measured width and carry the codes.
  EXPECT_NE(std::find(log.begin(), log.end(), "GetTextWidth(0.5, \"4.00\")"), log.end());
  // Bar c's code 7 is sent with 2, as element codes are elsewhere.
  EXPECT_NE(std::find(log.begin(), log.end(), "SetElementCode(7, 2)"), log.end());

  // One entry: the pitch is the width (no division by 0), the bar centred.
  m_d.DrawGroupedBars2D(&m_2d, XY(0.0, 0.0), XY(10.0, 5.0), {MarkerBar(1, 0, 2, "")}, 0, 0, 0, 0, 0.5);
  calls = ParseCalls(Log2D());
  rects = CallsOf(calls, "DrawRectangle");
  ASSERT_FALSE(rects.empty());
  // A single bar takes 0.9 of the whole width 10, spanning 0.5..9.5. With references of 0 its
  // value 2 is the largest, so it fills the height 5.
  EXPECT_TRUE(NumbersNear(rects[0].n, {0.5, 0, 9.5, 5}));
  EXPECT_EQ(MarkerTexts(calls), std::vector<std::string>{"2.00"});
  // No entries: nothing.
  m_d.DrawGroupedBars2D(&m_2d, XY(0.0, 0.0), XY(10.0, 5.0), {}, 1, 2, 3, 4, 0.5);
  EXPECT_TRUE(Log2D().empty());
}

TEST_F(SketchTest, MarkerArrowsMapTheSideCodeAndDrawTwice) {
  m_d.style.textHeight = 1;
  struct Case {
    LONG code, side;
  } cases[] = {{1, 0}, {2, -1}, {3, 1}, {-4, 1}};
  // Codes 1, 2 and 3 map to sides 0, -1 and 1, and the negative code -4 also gives side 1.
  for (const Case& k : cases) {
    m_d.DrawMarkerArrow2D(&m_2d, XY(2.0, 3.0), k.code, 90, "");
    Lines log = Log2D();
    auto arrows = CallsOf(ParseCalls(log), "DrawArrow");
    ASSERT_EQ(arrows.size(), 2u) << k.code;
    // Length textHeight, from the angle's direction onto the point.
    EXPECT_TRUE(NumbersNear(arrows[0].n, {2, 3, 0, -1, -1, static_cast<double>(k.side), 0, 1}, 1e-9)) << k.code;
    // The arrow is first drawn in red, then drawn again after SetStyle(0, 0, 3, 0); the drawer's
    // own style is sent back after both.
    EXPECT_EQ(log[0], "SetStyle(" + std::to_string(kMarkerRed) + ", 0, 0, 0)");
    EXPECT_EQ(log[2], "SetStyle(0, 0, 3, 0)");
    EXPECT_EQ(log.back(), "SetStyle(0, 0, 3, 1)");   // the drawer's style again
  }
  // Side code 0: nothing. A symbol size and a text over the point.
  m_d.DrawMarkerArrow2D(&m_2d, XY(2.0, 3.0), 0, 90, "A");
  EXPECT_TRUE(Log2D().empty());
  m_d.style.symbolSize = 2;
  m_d.DrawMarkerArrow2D(&m_2d, XY(2.0, 3.0), 1, 90, "A");
  Lines log = Log2D();
  auto calls = ParseCalls(log);
  // With symbol size 2, the arrow's length is 2 instead of the text height.
  EXPECT_NEAR(CallsOf(calls, "DrawArrow")[0].n[3], -2, 1e-9);
  auto texts = CallsOf(calls, "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  double w = m_2d.GetTextWidth(1, "A");
  // The label is centred by its measured width and placed at 3 + 3.6 - 1, with the text height
  // taken off.
  EXPECT_TRUE(NumbersNear({texts[0].n[0], texts[0].n[1]}, {2 - 0.5 * w, 3 + 3.6 - 1}, 1e-9));
}

TEST_F(SketchTest, RotatedTextsAndSquareWedgesFollowTheirBasicForms) {
  m_d.style.flag2D = 0;
  m_d.DrawRotatedText2D(&m_2d, 30, XY(1.0, 2.0), "t", 5);
  // Code 5 wraps the text in its element code and the highlight colour, and flag2D stays 0
  // afterwards.
  EXPECT_EQ(Log2D(), (Lines{"SetElementCode(5, 2)", "SetStyle(12599360, 0, 3, 1)", "DrawText(1, 2, 30, 1, \"t\")",
                            "SetElementCode(0, 0)"}));
  EXPECT_EQ(m_d.style.flag2D, 0);
  m_d.DrawRotatedText2D(&m_2d, -45, XY(1.0, 2.0), "t", 0);
  // Code 0 still sends SetElementCode(0, 0) before and after, with the style's own colour.
  EXPECT_EQ(Log2D(), (Lines{"SetElementCode(0, 0)", "SetStyle(0, 0, 3, 0)", "DrawText(1, 2, -45, 1, \"t\")",
                            "SetElementCode(0, 0)"}));
  m_d.style.fillStyle = 3;
  m_d.DrawSquareWedge2D(&m_2d, XY(0.0, 0.0), 0, 2);
  // Size 2 at angle 0 gives a triangle with its tip on the point and its base 2 below, from x -1
  // to 1.
  EXPECT_EQ(CallsOf(ParseCalls(Log2D()), "DrawPolygon")[0].n, (std::vector<double>{3, 0, 0, -2, -1, -2, 1}));
}

TEST_F(SketchTest, PointMarksCrossThePointAndLabelItsCoordinates) {
  m_d.MarkPoint2D(&m_2d, XY(1.0, 2.0), 1, true, 0x00FF00, "A");
  auto calls = ParseCalls(Log2D());
  auto strokes = CallsOf(calls, "DrawLine");
  ASSERT_EQ(strokes.size(), 2u);
  // Size 1 crosses (1, 2) with strokes reaching 1 each way in x and in y.
  EXPECT_TRUE(NumbersNear(strokes[0].n, {0, 2, 2, 2}));
  EXPECT_TRUE(NumbersNear(strokes[1].n, {1, 1, 1, 3}));
  EXPECT_EQ(CountInColour(calls, "DrawLine", 0x00FF00), 2);
  auto texts = CallsOf(calls, "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  // The label joins the coordinates, with two decimals each, and the given text.
  EXPECT_EQ(texts[0].texts, std::vector<std::string>{"(1.00,2.00) A"});
  EXPECT_TRUE(NumbersNear(texts[0].n, {1, 2, 0, 0.25}));   // at the point, in 0.25 x size
  EXPECT_EQ(CountInColour(calls, "DrawText", 0x00FF00), 1);
  // Without the label only the cross; every point of a list is marked.
  m_d.MarkPoints2D(&m_2d, {XY(0.0, 0.0), XY(1.0, 1.0), XY(2.0, 0.0)}, 0.5, false, 0, "A");
  calls = ParseCalls(Log2D());
  // Three points give two strokes each and no text.
  EXPECT_EQ(CallsOf(calls, "DrawLine").size(), 6u);
  EXPECT_TRUE(CallsOf(calls, "DrawText").empty());
}

TEST_F(SketchTest, ValueCurvesFitTheNegatedValuesIntoTheFrame) {
  // Ordinates 1, 2, 1 (negated) over x 0 .. 2 fill 10 x 4; the written
  // values are the negated third values.
  FloatTripleVector triples = {{0, -1, -10}, {1, -2, -20}, {2, -1, -10}};
  m_d.style.fillStyle = 3;
  // The scale is 10 / 2 = 5 in x and 4 / 2 = 2 in y, so the area closes the curve (0,2), (5,4),
  // (10,2) down to the base line.
  m_d.DrawValueCurve2D(&m_2d, XY(0.0, 0.0), XY(10.0, 4.0), 0, triples, 0, 0);
  auto calls = ParseCalls(Log2D());
  auto areas = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(NumbersNear(areas[0].n, {5, 0, 0, 0, 2, 5, 4, 10, 2, 10, 0}));
  auto strokes = CallsOf(calls, "DrawLine");
  ASSERT_EQ(strokes.size(), 2u);
  // Two strokes join the three points; the second runs from (5,4) to (10,2).
  EXPECT_TRUE(NumbersNear(strokes[1].n, {5, 4, 10, 2}));
  EXPECT_EQ(MarkerTexts(calls), (std::vector<std::string>{"10.00", "20.00", "10.00"}));
  // Mode 2 runs backwards; a text within 5 % of both extents of the last
  // one written is left out.
  FloatTripleVector close = {{0, -1, -1}, {0.05f, -1.05f, -2}, {0.3f, -1.5f, -3}, {2, 0, 0}};
  // The second point lies 0.05 from the first in x, within 5 % of 2 = 0.1, and 0.05 in ordinate,
  // within 5 % of 1.5 = 0.075, so its 2.00 is skipped.
  m_d.DrawValueCurve2D(&m_2d, XY(0.0, 0.0), XY(10.0, 4.0), 0, close, 0, 0);
  EXPECT_EQ(MarkerTexts(ParseCalls(Log2D())), (std::vector<std::string>{"1.00", "3.00", "0.00"}));
  m_d.DrawValueCurve2D(&m_2d, XY(0.0, 0.0), XY(10.0, 4.0), 0, close, 2, 0);
  // Running backwards, 0.00, 3.00 and 2.00 are written, and the first point is then too close to
  // the second and is dropped.
  EXPECT_EQ(MarkerTexts(ParseCalls(Log2D())), (std::vector<std::string>{"0.00", "3.00", "2.00"}));
  // Without extent a curve scales by 1; an empty list, or one of no
  // numbers, draws nothing.
  m_d.DrawValueCurve2D(&m_2d, XY(1.0, 1.0), XY(10.0, 4.0), 0, {{3, 0, 5}, {3, 0, 6}}, 0, 0);
  // Both points sit at x 3 with ordinate 0, so there is no extent and the scale is 1; every corner
  // lands on the origin (1, 1).
  EXPECT_TRUE(NumbersNear(CallsOf(ParseCalls(Log2D()), "DrawPolygon")[0].n, {4, 1, 1, 1, 1, 1, 1, 1, 1}));
  m_d.DrawValueCurve2D(&m_2d, XY(0.0, 0.0), XY(10.0, 4.0), 0, {}, 0, 0);
  EXPECT_TRUE(Log2D().empty());
  float nan = std::numeric_limits<float>::quiet_NaN();
  m_d.DrawValueCurve2D(&m_2d, XY(0.0, 0.0), XY(10.0, 4.0), 0, {{nan, 1, 1}}, 0, 0);
  // A single NaN x makes the whole list draw nothing.
  EXPECT_TRUE(Log2D().empty());
}

TEST_F(SketchTest, FaceFiguresDrawSevenCirclesInTheirColours) {
  m_d.style = SketchCallerStyle(0.5f);
  DrawFaceFigure2D(&m_2d, 0, 0, 10, true, true);
  // The style is unchanged after the figure.
  EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f));
  Lines log = Log2D();
  ASSERT_FALSE(log.empty());
  // With true flags the figure clears first and ends with Refresh and SetZoomWindow.
  EXPECT_EQ(log.front(), "Clear()");
  EXPECT_EQ(log[log.size() - 2], "Refresh()");
  EXPECT_EQ(log.back(), "SetZoomWindow(0, 0, 0, 0)");
  auto calls = ParseCalls(log);
  auto arcs = CallsOf(calls, "DrawArc");
  ASSERT_EQ(arcs.size(), 14u);   // fill and outline of each circle
  // Ears, face, mouth, its cover, eyes: centres and radii.
  std::vector<std::vector<double>> circles = {{-3.4, 3.4, 2.25}, {3.4, 3.4, 2.25}, {0, 0, 5},
                                              {0, -1, 3},        {0, 0.7, 3.5},    {-2.4, 2, 1},
                                              {2.4, 2, 1}};
  // Fill and outline alternate, so arc 2i is circle i; its third number less its first is the
  // radius. Size 10 gives a face of radius 5.
  for (size_t i = 0; i < circles.size(); i++)
    EXPECT_TRUE(NumbersNear({arcs[2 * i].n[0], arcs[2 * i].n[1], arcs[2 * i].n[2] - arcs[2 * i].n[0]}, circles[i]))
        << i;
  // Each colour's count is twice its number of circles, because each circle has a fill and an
  // outline: 2 + 2 + 1 + 2 = 7.
  EXPECT_EQ(CountInColour(calls, "DrawArc", 0), 4);
  EXPECT_EQ(CountInColour(calls, "DrawArc", 0x3CA0FC), 4);
  EXPECT_EQ(CountInColour(calls, "DrawArc", 0x4040C0), 2);
  EXPECT_EQ(CountInColour(calls, "DrawArc", 0xC04040), 4);
  DrawFaceFigure2D(&m_2d, 0, 0, 10, false, false);
  log = Log2D();
  // With both flags false the figure neither clears nor refreshes.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Clear()"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Refresh()"), 0);
}

TEST_F(SketchTest, ZigzagsSwingToAlternateSidesAlongTheSegment) {
  struct Case {
    XY start, end;
    LONG count;
    double amplitude;
    std::vector<double> points;   // x, y pairs
  } cases[] = {
      {XY(0.0, 0.0), XY(8.0, 0.0), 4, 1, {0, 0, 1, 1, 3, -1, 5, 1, 7, -1, 8, 0}},
      // Amplitude 0 or less: twice the pitch.
      {XY(0.0, 0.0), XY(8.0, 0.0), 2, 0, {0, 0, 2, 8, 6, -8, 8, 0}},
      {XY(0.0, 0.0), XY(8.0, 0.0), 2, -1, {0, 0, 2, 8, 6, -8, 8, 0}},
      // Turned and moved onto the segment.
      {XY(1.0, 1.0), XY(1.0, 5.0), 2, 0.5, {1, 1, 0.5, 2, 1.5, 4, 1, 5}},
      // No teeth: the segment (a count of 0 no longer divides by 0).
      {XY(0.0, 0.0), XY(8.0, 2.0), 0, 1, {0, 0, 8, 2}},
      {XY(0.0, 0.0), XY(8.0, 2.0), -5, 1, {0, 0, 8, 2}},
  };
  for (const Case& k : cases) {
    // out starts with a stale point, which shows that the list is replaced and not appended to.
    XYVector out = {XY(9.0, 9.0)};
    // Over 8 units with 4 teeth the pitch is 2, and the points swing 1 to the left at 1, to the
    // right at 3, and so on. With an amplitude of 0 or less and 2 teeth, the pitch of 4 doubled
    // gives swings of 8. Going up the y axis, the first swing goes to x 0.5, on the left.
    MakeZigzagPoints(&out, k.start, k.end, k.count, k.amplitude);
    std::vector<double> got;
    for (const XY& p : out) got.insert(got.end(), {p.x, p.y});
    EXPECT_TRUE(NumbersNear(got, k.points, 1e-6)) << k.count << " " << k.amplitude;
  }
  XYVector out;
  MakeZigzagPoints(&out, XY(0.0, 0.0), XY(1.0, 0.0), 2000000000, 1);
  // The cap leaves kMaxSectionCount points between the start and the end.
  EXPECT_EQ(out.size(), static_cast<size_t>(CSketchDrawer::kMaxSectionCount) + 2);
  MakeZigzagPoints(&out, XY(0.0, kMarkerNaN), XY(1.0, 0.0), 3, 1);
  // A NaN coordinate empties the list rather than leaving the old points.
  EXPECT_TRUE(out.empty());
  // A null output must simply return.
  MakeZigzagPoints(nullptr, XY(0.0, 0.0), XY(1.0, 0.0), 3, 1);
}

// ------------------------------------------------------------------ 3D

TEST_F(SketchTest, OutlineExtrusionsAndSquareBlocks) {
  const float square[8] = {0, 0, 1, 0, 1, 1, 0, 1}, smaller[8] = {0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f};
  LONG first = m_3d.DefineOutline(4, square), second = m_3d.DefineOutline(4, smaller);
  Log3D();
  // The range extrudes between the two points from the first outline number to the second, with
  // flag 0.
  ExtrudeOutlineRange3D(&m_3d, first, second, XYZ(0, 0, 1), XYZ(1, 2, 3));
  EXPECT_EQ(Log3D(), Lines{"ExtrudeOutline([0 0 1], [1 2 3], 1, 2, 0)"});
  // The prism registers its outline (kept by the drawer) and extrudes that
  // number at both ends, solid or not.
  m_d.style.solid = false;
  // With solid false, the extrusion carries 0 as its last number.
  m_d.DrawPrismBetween3D(&m_3d, {XY(0.0, 0.0), XY(1.0, 0.0), XY(0.0, 1.0)}, XYZ(0, 0, 0), XYZ(0, 0, 2));
  m_d.style.solid = true;
  Lines log = Log3D();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "DefineOutline(3, [0 0 1 0 0 1])");
  ASSERT_EQ(m_d.outlines.size(), 1u);
  // The prism's outline number is kept in outlines and is extruded at both ends.
  LONG k = m_d.outlines[0].number;
  EXPECT_EQ(log[1], "ExtrudeOutline([0 0 0], [0 0 2], " + std::to_string(k) + ", " + std::to_string(k) + ", 0)");
  // An outline the control refuses is not extruded.
  m_d.DrawPrismBetween3D(&m_3d, {}, XYZ(0, 0, 0), XYZ(0, 0, 2));
  // An empty corner list defines no outline, so nothing is extruded.
  EXPECT_TRUE(CallsOf(ParseCalls(Log3D()), "ExtrudeOutline").empty());
  // The square hangs from (x, y); the extrusion runs from the larger height.
  m_d.DrawSquareBlock3D(&m_3d, 1, 2, 0, 3, 2, true);
  log = Log3D();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "DefineOutline(4, [-0 2 -2 2 -2 0 -0 0])");
  EXPECT_EQ(log[1].rfind("ExtrudeOutline([0 0 3], [0 0 0], ", 0), 0u) << log[1];
  // With the last flag false, nothing is sent.
  m_d.DrawSquareBlock3D(&m_3d, 1, 2, 0, 3, 2, false);
  EXPECT_TRUE(Log3D().empty());
}

TEST_F(SketchTest, PlanePolygonsAndAreaOutlinesDrawTheirCornersAsOnePolygon) {
  // The plane sits at z 1 with x and y as axes, so the corner (2, 1) goes out as (2, 1, 1).
  CSBPolygon polygon(CSBPunkt(0, 0, 1), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  for (XY p : {XY(0.0, 0.0), XY(2.0, 0.0), XY(2.0, 1.0)}) {
    CSBDPunkt d(p.x, p.y, 0, 0);
    polygon.m_Punkte.Add(d);
  }
  m_d.DrawPlanePolygon3D(&m_3d, polygon);
  EXPECT_EQ(Log3D(), Lines{"DrawPolygon(3, [0 0 1 2 0 1 2 1 1], 1)"});
  double xs[] = {0, 3, 3, 0}, ys[] = {0, 0, 1, 1};
  // This plane at z 2 uses x and z as its axes: local (3, 1) becomes (3, 0, 3).
  CSBVieleck area(CSBEbene(CSBPunkt(0, 0, 2), CSBVektor(1, 0, 0), CSBVektor(0, 0, 1)), xs, ys, 4);
  m_d.DrawAreaOutline3D(&m_3d, area);
  EXPECT_EQ(Log3D(), Lines{"DrawPolygon(4, [0 0 2 3 0 2 3 0 3 0 0 3], 1)"});
  // Without corners nothing is drawn.
  m_d.DrawAreaOutline3D(&m_3d, CSBVieleck());
  EXPECT_TRUE(Log3D().empty());
}

TEST_F(SketchTest, RestraintSymbolsPointAlongTheFlaggedAxes) {
  m_d.style.symbolSize = 2;
  // A flag along y with symbol size 2 draws an arrow of length 2 pointing down the axis onto (1,
  // 1, 1).
  m_d.DrawRestraintSymbol3D(&m_3d, XYZ(1, 1, 1), true, XYZ(0, 1, 0));
  Lines log = Log3D();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "SetStyle(0, 1, \"Arial\", 16, 1)");   // the current style first
  EXPECT_EQ(log[1], "DrawArrow([1 1 1], [0 -1 0], [0 1 0], 2, 1)");
  // Square frames across the arrow at 0.2, 0.5 and 1.3 below the point,
  // as wide on either side.
  auto frames = CallsOf(ParseCalls(log), "DrawPolygon");
  ASSERT_EQ(frames.size(), 3u);
  const double depths[3] = {0.2, 0.5, 1.3};
  for (size_t i = 0; i < 3; i++) {
    ASSERT_EQ(frames[i].n[0], 4);
    for (size_t p = 0; p < 4; p++) {
      // For frame i, each corner lies depths[i] below the point in y and depths[i] off it in x and
      // in z.
      EXPECT_NEAR(frames[i].n[1 + 3 * p + 1], 1 - depths[i], 1e-6) << i;
      EXPECT_NEAR(std::fabs(frames[i].n[1 + 3 * p] - 1), depths[i], 1e-6) << i;
      EXPECT_NEAR(std::fabs(frames[i].n[1 + 3 * p + 2] - 1), depths[i], 1e-6) << i;
    }
  }
  // Two axes; without a symbol size the text height; off: nothing.
  m_d.style.symbolSize = 0;
  m_d.DrawRestraintSymbol3D(&m_3d, XYZ(0, 0, 0), true, XYZ(1, 0, 1));
  // Axes x and z combine into the one direction (-1, 0, -1); without a symbol size, the length is
  // the text height 1.
  EXPECT_EQ(Log3D()[1], "DrawArrow([0 0 0], [-1 0 -1], [1 0 1], 1, 1)");
  m_d.DrawRestraintSymbol3D(&m_3d, XYZ(0, 0, 0), false, XYZ(1, 0, 1));
  EXPECT_TRUE(Log3D().empty());
}

TEST_F(SketchTest, PointMarks3DCrossThePointAndClampTheTextSize) {
  m_d.style = SketchCallerStyle(0.5f);
  // Size 3 crosses (1, 2, 3) with polylines reaching 3 each way.
  m_d.MarkPoint3D(&m_3d, XYZ(1, 2, 3), 3, true, true, 0x00FF00, "A");
  EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f));
  Lines log = Log3D();
  auto calls = ParseCalls(log);
  auto strokes = CallsOf(calls, "DrawPolyline");
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_TRUE(NumbersNear(strokes[0].n, {2, -2, 2, 3, 4, 2, 3}));
  EXPECT_TRUE(NumbersNear(strokes[2].n, {2, 1, 2, 0, 1, 2, 6}));
  // With axis colours, each stroke takes its own colour.
  EXPECT_EQ(CountInColour(calls, "DrawPolyline", 0x4040C0), 1);
  EXPECT_EQ(CountInColour(calls, "DrawPolyline", 0x40C040), 1);
  EXPECT_EQ(CountInColour(calls, "DrawPolyline", 0xC04040), 1);
  auto labels = CallsOf(calls, "DrawLabel");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].texts, std::vector<std::string>{"(1.00,2.00,3.00)"});
  EXPECT_EQ(labels[1].texts, std::vector<std::string>{"A"});
  // The label text is sent with the size 3 as its text size.
  EXPECT_NE(std::find(log.begin(), log.end(), "SetStyle(0, 1, \"Arial\", 3, 1)"), log.end());
  EXPECT_EQ(log.back(), "SetStyle(1193046, 1, \"Arial\", 12, 0.5)");   // the caller's style, sent back

  // The size as a whole number is a short text size: 1 .. 32767.
  struct Case {
    double size;
    double textSize;
  } cases[] = {{7.9, 7}, {0.5, 1}, {-5, 1}, {40000, 32767}, {1e300, 32767}};
  for (const Case& k : cases) {
    // The size is cut to a whole number and clamped: 7.9 gives 7, 0.5 and -5 give 1, and 40000 and
    // 1e300 give 32767.
    m_d.MarkPoint3D(&m_3d, XYZ(0, 0, 0), k.size, false, true, 0x00FF00, "");
    bool found = false;
    // The text-size SetStyle is the one with font Arial and colour 0.
    for (const LoggedCall& s : CallsOf(ParseCalls(Log3D()), "SetStyle"))
      if (s.texts == std::vector<std::string>{"Arial"} && s.n[0] == 0) {
        EXPECT_EQ(s.n[2], k.textSize) << k.size;
        found = true;
      }
    EXPECT_TRUE(found) << k.size;
  }
  // One colour for all strokes without axis colours; no label text
  // without the label; lists mark every point.
  m_d.MarkPoints3D(&m_3d, {XYZ(0, 0, 0), XYZ(1, 0, 0)}, 1, false, false, 0x00FF00, "");
  calls = ParseCalls(Log3D());
  // Without axis colours, all six strokes of the two points take the given colour.
  EXPECT_EQ(CountInColour(calls, "DrawPolyline", 0x00FF00), 6);
  EXPECT_TRUE(CallsOf(calls, "DrawLabel").empty());
}

TEST_F(SketchTest, RedAndSpacePointMarksUseTheirSizes) {
  m_d.style.textHeight = 0.4f;
  m_d.MarkPoint3DRed(&m_3d, XYZ(0, 0, 0), "R");
  auto calls = ParseCalls(Log3D());
  auto strokes = CallsOf(calls, "DrawPolyline");
  ASSERT_EQ(strokes.size(), 3u);
  // The half-length is 5 x 0.4 = 2.
  EXPECT_TRUE(NumbersNear(strokes[0].n, {2, -2, 0, 0, 2, 0, 0}));   // 5 x text height on either side
  EXPECT_EQ(CountInColour(calls, "DrawPolyline", 0x40C040), 1);    // axis colours
  auto labels = CallsOf(calls, "DrawLabel");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].texts, std::vector<std::string>{"R"});
  m_d.MarkSpacePoint3D(&m_3d, CSBPunkt(1, 1, 1));
  calls = ParseCalls(Log3D());
  strokes = CallsOf(calls, "DrawPolyline");
  ASSERT_EQ(strokes.size(), 3u);
  // The space point's strokes reach 1 each way, here in y from 0 to 2, and carry no label.
  EXPECT_TRUE(NumbersNear(strokes[1].n, {2, 1, 0, 1, 1, 2, 1}));
  EXPECT_TRUE(CallsOf(calls, "DrawLabel").empty());
}

TEST_F(SketchTest, FaceFigure3DStacksSevenDiscs) {
  m_d.style = SketchCallerStyle(0.5f);
  m_d.style.solid = false;
  DrawStyle caller = m_d.style;
  m_d.DrawFaceFigure3D(&m_3d, XYZ(0, 0, 1), 10, true, true);
  // The caller's solid = false also comes back.
  EXPECT_EQ(m_d.style, caller);
  Lines log = Log3D();
  ASSERT_GE(log.size(), 3u);
  // The true flags open a scene with a white background and close it at the end.
  EXPECT_EQ(log[0], "BeginScene(0, 1, 1)");
  EXPECT_EQ(log[1], "SetBackColor(16777215)");
  EXPECT_EQ(log.back(), "EndScene()");
  auto calls = ParseCalls(log);
  auto outlines = CallsOf(calls, "DefineOutline");
  auto extrusions = CallsOf(calls, "ExtrudeOutline");
  ASSERT_EQ(outlines.size(), 7u);
  ASSERT_EQ(extrusions.size(), 7u);
  // Solid discs of the 2D figure's diameters, each from the centre's plane
  // forward to its layer.
  const double radii[7] = {2.25, 2.25, 5, 3, 3.5, 1, 1};
  const double fronts[7] = {0.02, 0.02, 0.03, 0.06, 0.09, 0.1, 0.1};
  for (size_t i = 0; i < 7; i++) {
    // Each disc's outline has 36 points, and its first x is the radius of the matching 2D circle.
    EXPECT_EQ(outlines[i].n[0], 36) << i;
    EXPECT_NEAR(outlines[i].n[1], radii[i], 1e-5) << i;
    EXPECT_NEAR(extrusions[i].n[2], 1, 1e-6) << i;
    // Each extrusion starts in the centre's plane z 1 and ends at 1 plus its layer, so later discs
    // lie in front of earlier ones.
    EXPECT_NEAR(extrusions[i].n[5], 1 + fronts[i], 1e-6) << i;
    EXPECT_GT(extrusions[i].n[6], 0) << i;
  }
  // The sixth disc is the eye at (-2.4, 2).
  EXPECT_TRUE(NumbersNear({extrusions[5].n[0], extrusions[5].n[1]}, {-2.4, 2}, 1e-5));
  EXPECT_EQ(CountInColour(calls, "ExtrudeOutline", 0x3CA0FC), 2);
  EXPECT_EQ(CountInColour(calls, "ExtrudeOutline", 0xC04040), 2);
  m_d.DrawFaceFigure3D(&m_3d, XYZ(0, 0, 1), 10, false, false);
  log = Log3D();
  // With both flags false, the figure opens no scene of its own.
  EXPECT_EQ(std::count(log.begin(), log.end(), "BeginScene(0, 1, 1)"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "EndScene()"), 0);
}

TEST_F(SketchTest, PolyFieldScenesAndLabels) {
  m_d.style.color = 0x112233;
  std::vector<XYZVector> polygons = {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(0, 1, 0)},
                                     {XYZ(0, 0, 1), XYZ(1, 0, 1), XYZ(0, 1, 1)}};
  m_d.DrawPolyFieldScene3D(&m_3d, polygons, true, false);
  Lines log = Log3D();
  ASSERT_EQ(log.size(), 4u);
  // The body goes out in the current colour 0x112233 with no font, and each polygon is filled.
  EXPECT_EQ(log[0], "SetStyle(1122867, 1, \"\", 0, 0)");   // the body in the current colour
  EXPECT_EQ(log[1], "DrawPolygon(3, [0 0 0 1 0 0 0 1 0], 1)");
  // Afterwards the style with font Arial and size 16 is sent back.
  EXPECT_EQ(log[3], "SetStyle(1122867, 1, \"Arial\", 16, 1)");
  m_d.DrawPolyFieldScene3D(&m_3d, polygons, false, true);
  // The other pair of flags draws four polylines for the two triangles.
  EXPECT_EQ(CallsOf(ParseCalls(Log3D()), "DrawPolyline").size(), 4u);
  DrawLabel3DAt(&m_3d, XYZ(1, 2, 3), "L");
  EXPECT_EQ(Log3D(), Lines{"DrawLabel([1 2 3], \"L\")"});
}

// Every drawer: a null control draws nothing, input that is no number
// draws nothing, and the caller's style comes back (also on the control).
TEST_F(SketchTest, MarkerAndBlockDrawersGuardAndHandTheStyleBack) {
  const double nan = kMarkerNaN, inf = kMarkerInf;
  std::vector<CSketchDrawer::GroupedBar> bars = {MarkerBar(1, 0, 1, "a"), MarkerBar(2, 3, 2, "b")};
  struct Case2D {
    const char* name;
    std::function<void(CPlotwerk2D*)> draw;
    bool sends;   // the control ends in the caller's style
  } cases2D[] = {
      {"parabola", [&](CPlotwerk2D* c) { m_d.DrawParabola2D(c, XY(0.0, 0.0), XY(1.0, 1.0), XY(2.0, 0.0), 5); }, false},
      {"parabola nan",
       [&](CPlotwerk2D* c) { m_d.DrawParabola2D(c, XY(0.0, 0.0), XY(1.0, nan), XY(2.0, 0.0), 5); }, false},
      {"load", [&](CPlotwerk2D* c) { m_d.DrawSlantedPointLoad2D(c, XY(0.0, 0.0), 1, 1, 1, 0.3, 4, "P", -1); }, true},
      {"load inf", [&](CPlotwerk2D* c) { m_d.DrawSlantedPointLoad2D(c, XY(0.0, 0.0), 1, inf, 1, 0.3, 4, "P", -1); },
       true},
      {"bolt", [&](CPlotwerk2D* c) { m_d.DrawBolt2D(c, 16, false, XY(0.0, 0.0), XY(3.0, 1.0), 0.16); }, false},
      {"bolt nan", [&](CPlotwerk2D* c) { m_d.DrawBolt2D(c, 16, false, XY(0.0, 0.0), XY(3.0, 1.0), nan); }, false},
      {"trapezoid", [&](CPlotwerk2D* c) { m_d.DrawValueTrapezoid2D(c, XY(0.0, 0.0), XY(3.0, 1.0), 1, 2, 0, 0, 0.2); },
       true},
      {"trapezoid nan",
       [&](CPlotwerk2D* c) { m_d.DrawValueTrapezoid2D(c, XY(0.0, 0.0), XY(3.0, 1.0), nan, 2, 0, 0, 0.2); }, true},
      {"bars", [&](CPlotwerk2D* c) { m_d.DrawGroupedBars2D(c, XY(0.0, 0.0), XY(3.0, 1.0), bars, 1, 2, 0, 0, 0.2); },
       true},
      {"bars inf",
       [&](CPlotwerk2D* c) { m_d.DrawGroupedBars2D(c, XY(0.0, 0.0), XY(inf, 1.0), bars, 1, 2, 0, 0, 0.2); }, true},
      {"marker", [&](CPlotwerk2D* c) { m_d.DrawMarkerArrow2D(c, XY(0.0, 0.0), 1, 45, "M"); }, true},
      {"marker nan", [&](CPlotwerk2D* c) { m_d.DrawMarkerArrow2D(c, XY(0.0, 0.0), 1, nan, "M"); }, true},
      {"text", [&](CPlotwerk2D* c) { m_d.DrawRotatedText2D(c, 20, XY(0.0, 0.0), "t", 3); }, false},
      {"wedge", [&](CPlotwerk2D* c) { m_d.DrawSquareWedge2D(c, XY(0.0, 0.0), 20, 1); }, false},
      {"mark", [&](CPlotwerk2D* c) { m_d.MarkPoint2D(c, XY(0.0, 0.0), 1, true, 0xFF, "m"); }, true},
      {"mark inf", [&](CPlotwerk2D* c) { m_d.MarkPoint2D(c, XY(0.0, 0.0), inf, true, 0xFF, "m"); }, true},
      {"marks", [&](CPlotwerk2D* c) { m_d.MarkPoints2D(c, {XY(0.0, 0.0), XY(1.0, 1.0)}, 1, true, 0xFF, "m"); }, true},
      {"curve", [&](CPlotwerk2D* c) { m_d.DrawValueCurve2D(c, XY(0.0, 0.0), XY(3.0, 1.0), 0, {{0, 1, 1}, {1, 2, 2}}, 0, 0); },
       false},
      {"curve nan",
       [&](CPlotwerk2D* c) { m_d.DrawValueCurve2D(c, XY(nan, 0.0), XY(3.0, 1.0), 0, {{0, 1, 1}, {1, 2, 2}}, 0, 0); },
       false},
      {"face", [&](CPlotwerk2D* c) { DrawFaceFigure2D(c, 0, 0, 1, false, false); }, false},
      {"face nan", [&](CPlotwerk2D* c) { DrawFaceFigure2D(c, 0, 0, nan, false, false); }, false},
  };
  // Each case runs with a null control and then with the real one, and the style must be the
  // caller's after both.
  for (auto& [name, draw, sends] : cases2D) {
    m_d.style = SketchCallerStyle(0.5f);
    draw(nullptr);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    draw(&m_2d);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    Lines log = Log2D();
    // A name with a space marks input that is no number and must log nothing; a plain name must
    // log something.
    bool plain = std::string(name).find(' ') == std::string::npos;
    EXPECT_EQ(log.empty(), !plain) << name;
    // Drawers marked sends leave the control in the caller's style: 0x123456 with its own line and
    // fill numbers.
    if (plain && sends) {
      EXPECT_EQ(MarkerLastStyle(log), "SetStyle(1193046, 2, 5, 0)") << name;
    }
  }

  CSBPolygon polygon(CSBPunkt(0, 0, 0), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  for (XY p : {XY(0.0, 0.0), XY(1.0, 0.0), XY(0.0, 1.0)}) {
    CSBDPunkt corner(p.x, p.y, 0, 0);
    polygon.m_Punkte.Add(corner);
  }
  struct Case3D {
    const char* name;
    std::function<void(CPlotwerk3D*)> draw;
  } cases3D[] = {
      {"range", [&](CPlotwerk3D* c) { ExtrudeOutlineRange3D(c, 1, 1, XYZ(0, 0, 0), XYZ(0, 0, 1)); }},
      {"prism", [&](CPlotwerk3D* c) { m_d.DrawPrismBetween3D(c, {XY(0.0, 0.0), XY(1.0, 0.0), XY(0.0, 1.0)}, XYZ(0, 0, 0), XYZ(0, 0, 1)); }},
      {"block", [&](CPlotwerk3D* c) { m_d.DrawSquareBlock3D(c, 0, 0, 0, 1, 1, true); }},
      {"polygon", [&](CPlotwerk3D* c) { m_d.DrawPlanePolygon3D(c, polygon); }},
      {"restraint", [&](CPlotwerk3D* c) { m_d.DrawRestraintSymbol3D(c, XYZ(0, 0, 0), true, XYZ(0, 1, 0)); }},
      {"restraint nan", [&](CPlotwerk3D* c) { m_d.DrawRestraintSymbol3D(c, XYZ(0, nan, 0), true, XYZ(0, 1, 0)); }},
      {"mark", [&](CPlotwerk3D* c) { m_d.MarkPoint3D(c, XYZ(0, 0, 0), 1, true, true, 0xFF, "m"); }},
      {"mark nan", [&](CPlotwerk3D* c) { m_d.MarkPoint3D(c, XYZ(0, 0, 0), nan, true, true, 0xFF, "m"); }},
      {"marks", [&](CPlotwerk3D* c) { m_d.MarkPoints3D(c, {XYZ(0, 0, 0)}, 1, true, true, 0xFF, "m"); }},
      {"red", [&](CPlotwerk3D* c) { m_d.MarkPoint3DRed(c, XYZ(0, 0, 0), "r"); }},
      {"space", [&](CPlotwerk3D* c) { m_d.MarkSpacePoint3D(c, CSBPunkt(0, 0, 0)); }},
      {"face", [&](CPlotwerk3D* c) { m_d.DrawFaceFigure3D(c, XYZ(0, 0, 0), 1, false, false); }},
      {"face inf", [&](CPlotwerk3D* c) { m_d.DrawFaceFigure3D(c, XYZ(0, 0, 0), inf, true, true); }},
      {"scene", [&](CPlotwerk3D* c) { m_d.DrawPolyFieldScene3D(c, {{XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(0, 1, 0)}}, false, false); }},
      {"label", [&](CPlotwerk3D* c) { DrawLabel3DAt(c, XYZ(0, 0, 0), "l"); }},
  };
  for (auto& [name, draw] : cases3D) {
    m_d.style = SketchCallerStyle(0.5f);
    draw(nullptr);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    draw(&m_3d);
    EXPECT_EQ(m_d.style, SketchCallerStyle(0.5f)) << name;
    bool plain = std::string(name).find(' ') == std::string::npos;
    EXPECT_EQ(Log3D().empty(), !plain) << name;
  }
  // Drops the outlines that the prism case registered.
  m_d.outlines.clear();
}

TEST_F(SketchTest, MarkersMakeAPicture) {
  // Extents -1..31 by -2..15, with texts at 3 % of the height.
  m_d.SetupSketch2D(&m_2d, -1, -2, 31, 15, 3, nullptr, true, true);
  m_d.SetStyle2D(&m_2d, 0, 0, 0xC0E0F0, 0);
  m_d.DrawParabola2D(&m_2d, XY(0.0, 0.0), XY(3.0, 4.0), XY(6.0, 0.0), 24);
  m_d.DrawSlantedPointLoad2D(&m_2d, XY(8.0, 1.0), 1, 3, 1, -0.5, 0, "P", -1);
  m_d.DrawBolt2D(&m_2d, 20, false, XY(10.0, 1.0), XY(14.0, 3.0), 0.8);
  m_d.DrawValueTrapezoid2D(&m_2d, XY(17.0, 0.0), XY(22.0, 3.0), 2.5, 4, 0, 0, 0.4);
  std::vector<CSketchDrawer::GroupedBar> bars = {MarkerBar(1, 0, 2, "a"), MarkerBar(1, 0, 3.5, "b"),
                                                 MarkerBar(2, 0, 1.2, "c"), MarkerBar(2, 0, 2.8, "d"),
                                                 MarkerBar(3, 0, 4, "e")};
  m_d.DrawGroupedBars2D(&m_2d, XY(24.5, 0.0), XY(29.5, 4.0), bars, 1, 2, 3, 4.5, 0.35);
  m_d.style.textHeight = 0.5f;
  m_d.DrawMarkerArrow2D(&m_2d, XY(2.0, 9.0), 1, 60, "A");
  m_d.DrawRotatedText2D(&m_2d, 30, XY(4.0, 8.0), "gedreht", 0);
  m_d.DrawSquareWedge2D(&m_2d, XY(9.0, 9.0), 45, 1.2);
  m_d.MarkPoints2D(&m_2d, {XY(11.0, 8.0), XY(13.0, 9.5)}, 0.8, true, 0x4040C0, "p");
  m_d.SetFill2D(&m_2d, 0xF0D0B0, 0);
  FloatTripleVector curve;
  for (int i = 0; i <= 10; i++) {
    // v = -x(10 - x) / 5 runs from 0 down to -5 at x 5, so the negated ordinates form an arch.
    float x = static_cast<float>(i), v = -static_cast<float>(x * (10 - x) / 5);
    curve.push_back({x, v, v});
  }
  m_d.DrawValueCurve2D(&m_2d, XY(16.0, 6.0), XY(24.0, 10.0), 0, curve, 0, 0);
  DrawFaceFigure2D(&m_2d, 27.5, 8.5, 3.5, false, false);
  XYVector zigzag;
  MakeZigzagPoints(&zigzag, XY(1.0, 13.0), XY(15.0, 14.0), 9, 0.4);
  // Joins the zigzag's points pairwise with lines.
  for (size_t i = 0; i + 1 < zigzag.size(); i++)
    m_d.DrawLine2D(&m_2d, zigzag[i].x, zigzag[i].y, zigzag[i + 1].x, zigzag[i + 1].y);
  m_d.FinishSketch2D(&m_2d);
  // The picture is only saved; no call is compared.
  SavePicture(m_2d, "sketch-markers-2d");
}

TEST_F(SketchTest, Blocks3DMakeAPicture) {
  // One scene holds every 3D block and mark and is closed by FinishSketch3D.
  m_d.SetView3D(&m_3d, true, true, true);
  m_d.style.textHeight = 0.12f;
  m_d.SetColor3D(&m_3d, 0x808080, true);
  m_d.DrawSquareBlock3D(&m_3d, 0.5, 1, 0, 0.8, 1, true);
  m_d.SetColor3D(&m_3d, 0x40A0C0, true);
  m_d.DrawPrismBetween3D(&m_3d, {XY(0.0, 0.0), XY(0.6, 0.0), XY(0.3, 0.5)}, XYZ(1.5, 0, 0), XYZ(1.5, 0, 1.2));
  m_d.SetColor3D(&m_3d, 0, false);
  m_d.style.symbolSize = 0.4;
  m_d.DrawRestraintSymbol3D(&m_3d, XYZ(2.8, 0.8, 0.5), true, XYZ(0, 1, 0));
  m_d.MarkPoint3D(&m_3d, XYZ(0.5, 1.5, 0.4), 0.3, true, true, 0, "");
  m_d.MarkPoint3DRed(&m_3d, XYZ(2.8, 1.6, 0.5), "");
  m_d.SetColor3D(&m_3d, 0x30A030, false);
  m_d.DrawPolyFieldScene3D(&m_3d, {{XYZ(0, -0.5, 0), XYZ(3.5, -0.5, 0), XYZ(3.5, -0.5, 1.5), XYZ(0, -0.5, 1.5)}},
                           false, false);
  double xs[] = {0, 1, 1.3, 0}, ys[] = {0, 0, 0.8, 1};
  m_d.SetColor3D(&m_3d, 0xC04040, false);
  m_d.DrawAreaOutline3D(&m_3d, CSBVieleck(CSBEbene(CSBPunkt(0, 0, 1.6), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0)), xs, ys, 4));
  m_d.DrawFaceFigure3D(&m_3d, XYZ(2, 2.2, 0.5), 0.9, false, false);
  DrawLabel3DAt(&m_3d, XYZ(0.5, 1.6, 0.8), "Block");
  m_d.FinishSketch3D(&m_3d);
  // The picture is only saved; no call is compared.
  SavePicture(m_3d, "sketch-blocks-3d");
}
