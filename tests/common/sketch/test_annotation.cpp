/*
 * Checks the 2D and 3D annotation drawers of CSketchDrawer by reading back the calls they log on
 * the SketchTest controls. Most cases set m_d.style to a caller's style, draw, take the log with
 * Log2D or Log3D, and parse it with ParseCalls, CallsOf and CountInColour. They then compare the
 * numbers, the SetElementCode calls that bracket coded parts, the colour each primitive was drawn
 * in, and whether m_d.style equals the caller's style afterwards. Taking a log also empties it, so
 * a bare Log2D() before a draw drops earlier calls from the next check. The last test draws whole
 * sketches and saves them as pictures.
 */
#include "sketchtest.h"

#include <functional>

namespace {

// The caller's style for these tests: text height 1, and a load colour of 0x00AA00 that line loads
// are expected to be drawn in.
DrawStyle AnnotationCallerStyle() {
  DrawStyle s = SketchCallerStyle(1.0f);
  s.loadColor = 0x00AA00;
  return s;
}

// With head size 1 the head is one unit long and a third of a unit wide on each side; for "up" the
// tip is at y = 5, the base at 4, and the corners at x = ±0.3333. Each case has a zero x or y
// component in its direction. The first corner lies right of the direction of travel: +x going up,
// +y going left, -y going right.
TEST_F(SketchTest, ArrowHeadsPointAlongTheShaftEvenWhenAComponentVanishes) {
  struct Case {
    const char* name;
    XY from, tip;
    std::vector<double> head;   // the three corners
  } cases[] = {
      {"up", XY(0.0, 0.0), XY(0.0, 5.0), {0, 5, 0.3333, 4, -0.3333, 4}},
      {"left", XY(0.0, 0.0), XY(-4.0, 0.0), {-4, 0, -3, 0.3333, -3, -0.3333}},
      {"right", XY(1.0, 1.0), XY(3.0, 1.0), {3, 1, 2, 0.6667, 2, 1.3333}},
  };
  for (const Case& k : cases) {
    m_d.DrawArrowHead2D(&m_2d, k.from, k.tip, 1, 0);
    auto calls = ParseCalls(Log2D());
    auto lines = CallsOf(calls, "DrawLine");
    auto polygons = CallsOf(calls, "DrawPolygon");
    ASSERT_EQ(lines.size(), 1u) << k.name;
    EXPECT_TRUE(NumbersNear(lines[0].n, {k.from.x, k.from.y, k.tip.x, k.tip.y})) << k.name;
    ASSERT_FALSE(polygons.empty()) << k.name;
    // The polygon's first number is its point count; the three corners follow.
    std::vector<double> head(polygons[0].n.begin() + 1, polygons[0].n.end());
    EXPECT_TRUE(NumbersNear(head, k.head)) << k.name;
    // Code 0 sends no element code at all.
    EXPECT_EQ(CallsOf(calls, "SetElementCode").size(), 0u) << k.name;
  }
  // A code brackets shaft and head and picks the shaft's colour.
  m_d.style = AnnotationCallerStyle();
  // With code 12 the log opens with the code and a style in 12599360 (0xC04040), the colour the
  // dimension test counts. It closes by clearing the code and then restoring the caller's style:
  // 1193046 is 0x123456, with line style 2 and fill style 5.
  m_d.DrawArrowHead2D(&m_2d, XY(0.0, 0.0), XY(1.0, 0.0), 0.2, 12);
  Lines log = Log2D();
  // Needs at least the opening code and style, the shaft, the closing code and the restore.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "SetElementCode(12, 2)");
  EXPECT_EQ(log[1], "SetStyle(12599360, 0, 3, 1)");
  EXPECT_EQ(ParseCall(log[2]).op, "DrawLine");
  EXPECT_EQ(log[log.size() - 2], "SetElementCode(0, 0)");
  EXPECT_EQ(log.back(), "SetStyle(1193046, 2, 5, 0)");
  EXPECT_EQ(m_d.style, AnnotationCallerStyle());
}

// Code -1 sends no SetElementCode, code 0 sends two clearing calls, and any other code is set and
// later cleared. In every case no code call comes before the arc.
TEST_F(SketchTest, RotationArrowsCodeOnlyTheHead) {
  struct Case {
    LONG code;
    Lines codes;   // the SetElementCode calls
  } cases[] = {
      {-1, {}},
      {0, {"SetElementCode(0, 0)", "SetElementCode(0, 0)"}},
      {29, {"SetElementCode(29, 2)", "SetElementCode(0, 0)"}},
  };
  for (const Case& k : cases) {
    m_d.style = AnnotationCallerStyle();
    // Head percent -1 draws a head, so the arc stops short of its end point.
    m_d.DrawRotationArrow2D(&m_2d, XY(0.0, 0.0), XY(2.0, 0.0), 90, -1, k.code);
    Lines log = Log2D(), codes;
    for (const std::string& line : log)
      if (ParseCall(line).op == "SetElementCode") codes.push_back(line);
    EXPECT_EQ(codes, k.codes) << k.code;
    // The arc comes before any code; it ends short of the end point (0, 2).
    auto calls = ParseCalls(log);
    size_t arc = 0;
    while (arc < calls.size() && calls[arc].op != "DrawArc") arc++;
    ASSERT_LT(arc, calls.size());
    for (size_t i = 0; i < arc; i++) EXPECT_NE(calls[i].op, "SetElementCode");
    // n[5] is the arc end's y; a 90-degree turn of (2, 0) about (0, 0) would end at y = 2.
    EXPECT_LT(calls[arc].n[5], 2 - 0.1);
    EXPECT_EQ(m_d.style, AnnotationCallerStyle()) << k.code;
  }
  // Head percent 0: no head, the arc runs to the end point.
  m_d.DrawRotationArrow2D(&m_2d, XY(0.0, 0.0), XY(2.0, 0.0), 90, 0, -1);
  auto arcs = CallsOf(ParseCalls(Log2D()), "DrawArc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(NumbersNear(arcs[0].n, {0, 0, 2, 0, 0, 2}));
}

// With offset -0.001 the drawer moves both points left to x = 2 - 1 - 0.001 = 0.999 and passes
// offset 1. The control's line therefore lands at 0.999 + 1 = 1.999, just left of the given
// points. The text height 1 comes from the caller's style.
TEST_F(SketchTest, DimensionsWithANegativeOffsetStandLeftOfTheirPoints) {
  m_d.style = AnnotationCallerStyle();
  m_d.DrawDimension2D(&m_2d, 2, 0, 2, 3, -0.001, 0, "3.00", 13, 0, 0);
  Lines log = Log2D();
  auto dims = CallsOf(ParseCalls(log), "DrawDimension");
  ASSERT_EQ(dims.size(), 1u);
  // x1 y1 x2 y2 offset offset2 text height, tick, then 2, FALSE, last value.
  EXPECT_TRUE(NumbersNear(dims[0].n, {0.999, 0, 0.999, 3, 1, 0, 1, 0.5, 2, 0, 0}, 1e-9));
  EXPECT_EQ(log.front(), "SetElementCode(13, 2)");
  // The dimension is drawn in 0xC04040, and the caller's style comes back afterwards.
  EXPECT_EQ(CountInColour(ParseCalls(log), "DrawDimension", 0xC04040), 1);
  EXPECT_EQ(m_d.style, AnnotationCallerStyle());

  // The control draws that line at x = 1.999 and nothing back at the
  // shifted points, whether the points run upwards or downwards.
  for (double y1 : {0.0, 3.0}) {
    // Starts from an empty control so that the extents hold only this dimension. y1 = 0 and y1 = 3
    // run the same points upwards and then downwards.
    m_2d.Clear();
    m_d.DrawDimension2D(&m_2d, 2, y1, 2, 3 - y1, -0.001, 0, "", 0, 0, 0);
    m_2d.FitView();
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    m_2d.GetExtents(&xmin, &ymin, &xmax, &ymax);
    // The extents stay near x = 2; nothing was drawn near the shifted x = 0.999.
    EXPECT_GT(xmin, 1.4) << y1;
    EXPECT_LT(xmin, 1.999) << y1;
    EXPECT_GT(xmax, 1.999) << y1;
    EXPECT_LT(xmax, 2.6) << y1;
  }

  // Equal points draw nothing.
  Log2D();
  // The bare Log2D() just above emptied the log, so this checks only the zero-length call.
  m_d.DrawDimension2D(&m_2d, 1, 1, 1, 1, 1, 0, "x", 0, 0, 0);
  EXPECT_TRUE(Log2D().empty());
  EXPECT_EQ(m_d.style, AnnotationCallerStyle());
}

// Codes 1 to 9 draw that many bars, and code 0 draws nine as code 9 does. Every arc is drawn in
// colour 0, and the style is handed back after each layout.
TEST_F(SketchTest, RebarLayoutsPlaceTheirBarsAndKeepTheCallersFill) {
  // Bars per layout code; a circle is two arcs.
  const int bars[] = {9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (LONG code = 0; code <= 9; code++) {
    m_d.style = AnnotationCallerStyle();
    m_d.DrawRebars2D(&m_2d, XY(10.0, 20.0), code, 2);
    auto calls = ParseCalls(Log2D());
    EXPECT_EQ(static_cast<int>(CallsOf(calls, "DrawArc").size()), 2 * bars[code]) << code;
    EXPECT_EQ(CountInColour(calls, "DrawArc", 0), 2 * bars[code]) << code;
    // Nested circles hand the caller's style back, not black fill.
    EXPECT_EQ(m_d.style, AnnotationCallerStyle()) << code;
    if (code == 0 || code == 9) {
      auto arcs = CallsOf(calls, "DrawArc");
      // For nine bars of diameter 2 the spacing is 3, so the grid runs from (10 - 3, 20 - 3) to
      // (13, 23). arcs[16] is the first arc of the ninth bar.
      EXPECT_TRUE(NumbersNear({arcs[0].n[0], arcs[0].n[1]}, {7, 17}));     // spacing 1.5 d
      EXPECT_TRUE(NumbersNear({arcs[16].n[0], arcs[16].n[1]}, {13, 23}));
    }
  }
  // Three bars of diameter 1 about the origin; arcs[4] starts the third bar, at (0, 1).
  m_d.DrawRebars2D(&m_2d, XY(0.0, 0.0), 3, 1);
  auto arcs = CallsOf(ParseCalls(Log2D()), "DrawArc");
  ASSERT_EQ(arcs.size(), 6u);
  EXPECT_TRUE(NumbersNear({arcs[4].n[0], arcs[4].n[1]}, {0, 1}));
}

// Each flag value puts the symbol in a different place within the extents (0, 0)-(10, 4). In the
// cases 9 and 10 it stands at the bottom left and bottom right, in 0x30 at the centre, and in 5 at
// the top left. Reversed arrows point the other way from the same origin.
TEST_F(SketchTest, AxisSymbolsSitInTheCornerTheFlagsName) {
  struct Case {
    LONG flags;
    bool firstReversed, secondReversed;
    XY origin, firstTip, secondTip;
  } cases[] = {
      // Extents (0, 0)-(10, 4): L = 0.4 at 10 %; in a corner the symbol
      // stands at the edges (the control keeps the pane's margin), in the
      // left one with the second letter left of its arrow (`z` further in:
      // the letter's width, a quarter of its height and the head's half
      // width).
      {0, false, false, XY(0.0, 0.0), XY(0.4, 0.0), XY(0.0, -0.4)},
      {9, false, false, XY(-1, 0.4), XY(-1 + 0.4, 0.4), XY(-1, 0.0)},
      {10, false, false, XY(9.6, 0.4), XY(10.0, 0.4), XY(9.6, 0.0)},
      {0x30, false, false, XY(4.8, 2.2), XY(5.2, 2.2), XY(4.8, 1.8)},
      {0x30, true, true, XY(5.2, 1.8), XY(4.8, 1.8), XY(5.2, 2.2)},
      {0x5, true, true, XY(0.4, 3.6), XY(0.0, 3.6), XY(0.4, 4.0)},
  };
  // Texts of the sketch smaller than the symbol's letters.
  DrawStyle caller = AnnotationCallerStyle();
  // A text height below the letters' 0.14, so the letters keep 0.14.
  caller.textHeight = 0.1f;
  const double z = 0.25 * 0.14 + 0.1 / 3 + m_2d.GetTextWidth(0.14, "Z");   // clear of the head, 0.1 long
  for (Case k : cases) {
    for (XY* at : {&k.origin, &k.firstTip, &k.secondTip})
      if (at->x < 0) at->x += 1 + z;
    m_2d.Clear();
    // The rectangle fixes the extents that the symbol is placed against, and the Log2D below drops
    // its call from the checks.
    m_2d.DrawRectangle(0, 0, 10, 4);
    Log2D();
    m_d.style = caller;
    m_d.DrawAxisSymbol2D(&m_2d, k.flags, k.firstReversed, "X", k.secondReversed, "Z", 10);
    auto calls = ParseCalls(Log2D());
    auto lines = CallsOf(calls, "DrawLine");
    ASSERT_EQ(lines.size(), 2u) << k.flags;
    EXPECT_TRUE(NumbersNear(lines[0].n, {k.origin.x, k.origin.y, k.firstTip.x, k.firstTip.y})) << k.flags;
    EXPECT_TRUE(NumbersNear(lines[1].n, {k.origin.x, k.origin.y, k.secondTip.x, k.secondTip.y})) << k.flags;
    // Two heads, each filled and outlined, are drawn in grey 0x808080.
    EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0x808080), 4) << k.flags;   // two heads, fill and outline
    auto texts = CallsOf(calls, "DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[0].n[3], 0.14, 1e-6);   // letters 0.35 L high
    EXPECT_EQ(m_d.style, caller) << k.flags;
  }
  // The letters stand as high as the sketch's texts at least.
  m_d.style = AnnotationCallerStyle();
  // The caller's text height 1 is above 0.14, so the second letter takes height 1.
  m_d.DrawAxisSymbol2D(&m_2d, 9, false, "X", false, "Z", 10);
  auto texts = CallsOf(ParseCalls(Log2D()), "DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[1].n[3], AnnotationCallerStyle().textHeight, 1e-6);
}

// For the rectangle (1, 2)-(4, 5): side 1 emphasises the edge at x = 1, side 2 the edge at x = 4,
// side 4 the edge at y = 5 and side 8 the edge at y = 2. Side 3, with two bits set, and side 0
// emphasise none.
TEST_F(SketchTest, EdgedRectanglesEmphasiseOneNamedSide) {
  struct Case {
    LONG side;
    std::vector<double> edge;   // empty: none
  } cases[] = {
      {1, {1, 2, 1, 5}}, {2, {4, 2, 4, 5}}, {4, {1, 5, 4, 5}}, {8, {1, 2, 4, 2}}, {3, {}}, {0, {}},
  };
  for (const Case& k : cases) {
    m_d.style = AnnotationCallerStyle();
    m_d.DrawEdgedRect2D(&m_2d, XY(1.0, 2.0), XY(4.0, 5.0), k.side);
    Lines log = Log2D();
    auto lines = CallsOf(ParseCalls(log), "DrawLine");
    if (k.edge.empty()) {
      EXPECT_TRUE(lines.empty()) << k.side;
    } else {
      ASSERT_EQ(lines.size(), 1u) << k.side;
      EXPECT_TRUE(NumbersNear(lines[0].n, k.edge)) << k.side;
    }
    // The first and third calls are the same fixed styles whatever the side.
    EXPECT_EQ(log[0], "SetStyle(0, 4, 5, 0)");
    EXPECT_EQ(log[2], "SetStyle(0, 4, 1, 0)");
    EXPECT_EQ(m_d.style, AnnotationCallerStyle()) << k.side;
  }
}

// No style or element code calls surround either line. In 3D the line becomes a polyline of two
// points: its count, then the six coordinates.
TEST_F(SketchTest, LinesGoStraightToTheControlAndLeaveTheStyle) {
  m_d.DrawLine2D(&m_2d, 1, 2, 3, 4);
  EXPECT_EQ(Log2D(), (Lines{"DrawLine(1, 2, 3, 4)"}));
  m_d.DrawLine3D(&m_3d, XYZ(1, 2, 3), XYZ(4, 5, 6));
  auto calls = ParseCalls(Log3D());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, "DrawPolyline");
  EXPECT_TRUE(NumbersNear(calls[0].n, {2, 1, 2, 3, 4, 5, 6}));
}

// Loads with no positive value or with a near-zero length log nothing at all. In "scaled" the end
// q2 = 10 becomes 10 / 10 x 2 = 2, and the zero end is raised to 0.3; reference 0 passes the
// values unscaled. The load vector (u, v) is two thirds of the text height long, turned by the
// angle. At 30 degrees it is 2/3 x (sin 30, -cos 30) = (0.3333, -0.5774), and angle -1 gives the
// same as 0. Size 20 lengthens it to 2.
TEST_F(SketchTest, LineLoadsScaleTheirOrdinatesAndSkipWhatHasNoLoadOrLength) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, reference, size, q1, q2, angle, head;
    std::vector<double> load;   // x1 y1 x2 y2 u v q1 q2; empty: nothing drawn
  } cases[] = {
      {"negative and zero", 0, 0, 4, 0, 1, 1, -5, 0, 0, -1, {}},
      {"scaled", 0, 0, 4, 0, 10, 2, 0, 10, 0, -1, {0, 0, 4, 0, 0, -2.0 / 3, 0.3, 2}},
      {"own direction", 0, 0, 4, 0, 1, 1, 1, 1, -1, -1, {0, 0, 4, 0, 0, -2.0 / 3, 1, 1}},
      {"right to left", 4, 0, 0, 0, 1, 1, 1, 1, -1, -1, {4, 0, 0, 0, 0, -2.0 / 3, 1, 1}},
      {"raised to two thirds of the text", 0, 0, 4, 0, 0, 2, 1, 1, 30, -1, {0, 0, 4, 0, 1.0 / 3, -0.5774, 1, 1}},
      {"long arrow kept", 0, 0, 4, 0, 0, 20, 5, 5, 0, -1, {0, 0, 4, 0, 0, -2, 5, 5}},
      {"no length", 1, 2, 1.00004, 2.00001, 1, 1, 1, 1, 0, -1, {}},
  };
  for (const Case& k : cases) {
    m_d.style = AnnotationCallerStyle();
    m_d.DrawLineLoad2D(&m_2d, k.x1, k.y1, k.x2, k.y2, k.reference, k.size, k.q1, k.q2, k.angle, 4, "a", "b",
                       k.head);
    Lines log = Log2D();
    auto loads = CallsOf(ParseCalls(log), "DrawLineLoad");
    if (k.load.empty()) {
      EXPECT_TRUE(log.empty()) << k.name;
    } else {
      ASSERT_EQ(loads.size(), 1u) << k.name;
      EXPECT_TRUE(NumbersNear(loads[0].n, k.load)) << k.name;
      EXPECT_EQ(loads[0].texts, (std::vector<std::string>{"a", "b"})) << k.name;
      EXPECT_EQ(CountInColour(ParseCalls(log), "DrawLineLoad", 0x00AA00), 1) << k.name;
      EXPECT_EQ(log.front(), "SetElementCode(4, 2)") << k.name;
      // After the closing code exactly three calls remain.
      EXPECT_EQ(log[log.size() - 4], "SetElementCode(0, 0)") << k.name;
    }
    EXPECT_EQ(m_d.style, AnnotationCallerStyle()) << k.name;
  }
}

// The numbers are the two points, the direction, 0.4, both ordinates and a final 2. With reference
// 1 and size 2, values 1 and 2 become 2 and 4. A negative value pulls both ordinates to the same
// 0.6. Zero loads and a member along z alone draw nothing.
TEST_F(SketchTest, LineLoadsIn3DKeepNegativeValuesAtTheSmallestOrdinate) {
  struct Case {
    const char* name;
    XYZ from, to;
    double q1, q2;
    std::vector<double> numbers;   // empty: nothing
  } cases[] = {
      {"negative", XYZ(0, 0, 0), XYZ(4, 0, 0), -5, 0, {0, 0, 0, 4, 0, 0, 0, -1, 0, 0.4, 0.6, 0.6, 2}},
      {"scaled", XYZ(0, 0, 0), XYZ(4, 0, 0), 1, 2, {0, 0, 0, 4, 0, 0, 0, -1, 0, 0.4, 2, 4, 2}},
      {"zero", XYZ(0, 0, 0), XYZ(4, 0, 0), 0, 0, {}},
      {"along z only", XYZ(0, 0, 0), XYZ(0, 0, 5), 1, 1, {}},
  };
  for (const Case& k : cases) {
    m_d.style = AnnotationCallerStyle();
    m_d.DrawLineLoad3D(&m_3d, k.from, k.to, 1, 2, k.q1, k.q2, XYZ(0, -1, 0), "p", "q", -1);
    auto calls = ParseCalls(Log3D());
    if (k.numbers.empty()) {
      EXPECT_TRUE(calls.empty()) << k.name;
    } else {
      ASSERT_EQ(calls.size(), 1u) << k.name;
      EXPECT_EQ(calls[0].op, "DrawLineLoad");
      EXPECT_TRUE(NumbersNear(calls[0].n, k.numbers)) << k.name;
    }
    EXPECT_EQ(m_d.style, AnnotationCallerStyle());
  }
}

TEST_F(SketchTest, HingeSymbolsAreBlackAndHandTheStyleBack) {
  m_d.style = AnnotationCallerStyle();
  m_d.DrawHingeSymbol2D(&m_2d, XY(0.0, 0.0), 10);
  auto calls = ParseCalls(Log2D());
  auto arcs = CallsOf(calls, "DrawArc");
  ASSERT_EQ(arcs.size(), 2u);
  // Centre (0, 0), with both start and end at (1, 0).
  EXPECT_TRUE(NumbersNear(arcs[0].n, {0, 0, 1, 0, 1, 0}));
  auto polygons = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(polygons.size(), 2u);   // filled, then outlined
  // A triangle of three points hangs below the circle: its apex is at (0, -1.2) and its base at y
  // = -8.7, 7.5 wide.
  EXPECT_TRUE(NumbersNear(polygons[0].n, {3, 0, -1.2, 3.75, -8.7, -3.75, -8.7}));
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0), 2);
  EXPECT_EQ(m_d.style, AnnotationCallerStyle());

  m_d.DrawHingeSymbol3D(&m_3d, XY(1.0, 2.0), 3, 3, 10);
  auto calls3 = ParseCalls(Log3D());
  auto extrusions = CallsOf(calls3, "ExtrudeOutline");
  ASSERT_EQ(extrusions.size(), 1u);
  EXPECT_TRUE(NumbersNear({extrusions[0].n[0], extrusions[0].n[1], extrusions[0].n[2], extrusions[0].n[3],
                           extrusions[0].n[4], extrusions[0].n[5]},
                          {1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(CallsOf(calls3, "DrawPolygon").size(), 8u);   // two pyramids of four faces
  // The last style sent restores the caller's colour 0x123456 (1193046).
  EXPECT_EQ(CallsOf(calls3, "SetStyle").back().n[0], 1193046);
  EXPECT_EQ(m_d.style, AnnotationCallerStyle());
}

// With a null control nothing is drawn, and neither the style nor savedStyle may change.
// savedStyle is reset to the defaults first, so that any write to it shows.
TEST_F(SketchTest, DrawersWithoutAControlLeaveTheStyleAlone) {
  std::vector<std::function<void(CSketchDrawer&)>> draws = {
      [](CSketchDrawer& d) { d.DrawArrowHead2D(nullptr, XY(0.0, 0.0), XY(1.0, 1.0), 1, 3); },
      [](CSketchDrawer& d) { d.DrawRotationArrow2D(nullptr, XY(0.0, 0.0), XY(1.0, 0.0), 90, -1, 3); },
      [](CSketchDrawer& d) { d.DrawDimension2D(nullptr, 0, 0, 1, 0, -1, 0, "", 0, 0, 0); },
      [](CSketchDrawer& d) { d.DrawRebars2D(nullptr, XY(0.0, 0.0), 4, 1); },
      [](CSketchDrawer& d) { d.DrawCircle2DAt(nullptr, XY(0.0, 0.0), 1); },
      [](CSketchDrawer& d) { d.DrawAxisSymbol2D(nullptr, 9, false, "X", false, "Z", 10); },
      [](CSketchDrawer& d) { d.DrawEdgedRect2D(nullptr, XY(0.0, 0.0), XY(1.0, 1.0), 1); },
      [](CSketchDrawer& d) { d.DrawLineLoad2D(nullptr, 0, 0, 1, 0, 1, 1, 1, 1, -1, 2, "", "", -1); },
      [](CSketchDrawer& d) { d.DrawHingeSymbol2D(nullptr, XY(0.0, 0.0), 1); },
      [](CSketchDrawer& d) { d.DrawHingeSymbol3D(nullptr, XY(0.0, 0.0), 0, 1, 1); },
  };
  for (size_t i = 0; i < draws.size(); i++) {
    m_d.style = AnnotationCallerStyle();
    // Reset so that a write by the drawer shows against the defaults.
    m_d.savedStyle = DrawStyle();
    draws[i](m_d);
    EXPECT_EQ(m_d.style, AnnotationCallerStyle()) << i;
    EXPECT_EQ(m_d.savedStyle, DrawStyle()) << i;
  }
}

// Draws a section with dimensions, rebars and arrows, a beam with loads and hinges in 2D, and the
// same beam in 3D, and saves each as a picture.
TEST_F(SketchTest, AnnotationLoadsAndHingesMakePictures) {
  m_d.SetupSketch2D(&m_2d, -1, -2, 11, 6, 4, nullptr, true, true);
  m_d.SetStyle2D(&m_2d, 0, 0, 0xC0E0F0, 3);   // the frame leaves the pen white and hidden
  m_d.DrawEdgedRect2D(&m_2d, XY(0.0, 0.0), XY(8.0, 3.0), 4);
  m_d.DrawDimension2D(&m_2d, 0, 0, 8, 0, 0, -0.001, "8.00", 0, 0, 0);
  m_d.DrawDimension2D(&m_2d, 0, 0, 0, 3, -0.001, 0, "3.00", 0, 0, 0);
  m_d.DrawRebars2D(&m_2d, XY(2.0, 1.5), 4, 0.3);
  m_d.DrawRebars2D(&m_2d, XY(6.0, 1.5), 8, 0.3);
  m_d.DrawRotationArrow2D(&m_2d, XY(4.0, 1.5), XY(5.0, 1.5), 180, -1, 29);
  m_d.DrawArrowHead2D(&m_2d, XY(9.0, 0.0), XY(9.0, 3.0), 0.5, 0);
  m_d.DrawAxisSymbol2D(&m_2d, 9, false, "X", false, "Z", 10);
  m_d.DrawAxisSymbol2D(&m_2d, 10, false, "Y", false, "Z", 10);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "sketch-annotation-2d");

  m_d.SetupSketch2D(&m_2d, -1, -3, 11, 6, 4, nullptr, true, true);
  m_d.SetStyle2D(&m_2d, 0, 0, 0, 3);
  m_d.DrawLine2D(&m_2d, 0, 0, 10, 0);
  m_d.DrawLineLoad2D(&m_2d, 0, 0, 10, 0, 10, 2, 4, 10, 0, 0, "4", "10", -1);
  m_d.DrawLineLoad2D(&m_2d, 0, 3, 10, 5, 1, 1, 1, 1, -1, 0, "q", "", -1);
  m_d.DrawHingeSymbol2D(&m_2d, XY(0.0, 0.0), 1.5);
  m_d.DrawHingeSymbol2D(&m_2d, XY(10.0, 0.0), 1.5);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "sketch-loads-hinges-2d");

  m_d.SetView3D(&m_3d, true, true, true);
  m_d.SetColor3D(&m_3d, 0xC04040, true);   // the 2D frame left the style white
  m_d.DrawLine3D(&m_3d, XYZ(0, 0, 0), XYZ(4, 0, 0));
  m_d.DrawHingeSymbol3D(&m_3d, XY(0.0, 0.0), 0, 2, 1);
  m_d.DrawHingeSymbol3D(&m_3d, XY(4.0, 0.0), 0, 2, 1);
  m_d.DrawLineLoad3D(&m_3d, XYZ(0, 1, 1), XYZ(4, 1, 1), 1, 1, 1, 2, XYZ(0, -1, 0), "1", "2", -1);
  m_d.FinishSketch3D(&m_3d);
  SavePicture(m_3d, "sketch-loads-hinges-3d");
}

}  // namespace
