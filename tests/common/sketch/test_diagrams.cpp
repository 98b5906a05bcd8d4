#include "sketchtest.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kDiagramNaN = std::numeric_limits<double>::quiet_NaN();
constexpr COLORREF kBarGreen = 0x40C040, kBarRed = 0x4040C0;

DrawStyle DiagramCallerStyle() {
  DrawStyle s = SketchCallerStyle(1.5f);
  return s;
}

// No call was refused and no number that is none was sent (texts, which
// may show such a value, are left out).
::testing::AssertionResult AllSentFinite(const Lines& log) {
  for (const std::string& line : log) {
    std::string numbers;
    bool quoted = false;
    for (char ch : line) {
      if (ch == '"') quoted = !quoted;
      if (!quoted) numbers += ch;
    }
    if (numbers.find("refused") != std::string::npos || numbers.find("nan") != std::string::npos ||
        numbers.find("inf") != std::string::npos)
      return ::testing::AssertionFailure() << line;
  }
  return ::testing::AssertionSuccess();
}

std::vector<LoggedCall> TextsCalled(const std::vector<LoggedCall>& calls, const std::string& text) {
  std::vector<LoggedCall> found;
  for (const LoggedCall& c : CallsOf(calls, "DrawText"))
    if (!c.texts.empty() && c.texts[0] == text) found.push_back(c);
  return found;
}

std::vector<DiagramBar> BarRows(std::vector<double> values, bool withUnit = false) {
  std::vector<DiagramBar> rows;
  for (size_t i = 0; i < values.size(); i++)
    rows.emplace_back(kBarGreen, kBarRed, CString("T") + CString(std::to_string(i).c_str()), values[i], CString(""),
                      CString(withUnit && i == 0 ? "kN" : ""));
  return rows;
}

}  // namespace

// The bars of a frame (0, 0)-(80, 100) standing on y = 100, text height 2.
TEST_F(SketchTest, BarDiagramScalesLaysOutAndColoursItsBars) {
  struct Case {
    const char* name;
    double scale;
    std::vector<double> values;
    double barWidth;
    bool guide;
    std::vector<double> lefts, tops;   // per bar
    int secondRects;                   // rectangles in the second colour
    double guideY;                     // -1: no guide line
  } cases[] = {
      {"S 2", 2, {2, 1.5, 0.01}, 0, true, {5, 30, 55}, {0, 25, 100}, 4, 50},
      {"S 0.5", 0.5, {0.4}, 0, true, {5}, {60}, 0, 0},
      {"negative", 1, {-1, 0.5}, 0, true, {5, 42.5}, {100, 50}, 0, 0},
      {"width 15", 1, {0.5, 1, 1.2}, 15, true, {12.5, 32.5, 52.5}, {50, 0, -20}, 2, 0},
      // Three bars of 30 and gaps of 5 would be 100 wide: they take the
      // frame's 80, 70/3 each, and start at its left side.
      {"width 30", 1, {0.5, 1, 0.5}, 30, true, {0, 85.0 / 3, 170.0 / 3}, {50, 0, 50}, 0, 0},
      {"no guide", 2, {1.5}, 0, false, {5}, {25}, 2, -1},
  };
  for (const Case& k : cases) {
    m_d.style = DiagramCallerStyle();
    m_d.DrawBarDiagram2D(&m_2d, XY(0.0, 0.0), XY(80.0, 100.0), 2, k.scale, BarRows(k.values), "Caption", "Side",
                         k.barWidth, 5, true, k.guide);
    Lines log = Log2D();
    auto calls = ParseCalls(log);
    EXPECT_TRUE(AllSentFinite(log)) << k.name;
    EXPECT_EQ(m_d.style, DiagramCallerStyle()) << k.name;
    // Each bar is a fill and an outline in its colour.
    auto rects = CallsOf(calls, "DrawRectangle");
    ASSERT_EQ(rects.size(), 2 * k.values.size() + k.secondRects) << k.name;
    EXPECT_EQ(CountInColour(calls, "DrawRectangle", kBarRed), k.secondRects) << k.name;
    size_t r = 0;
    for (size_t i = 0; i < k.values.size(); i++) {
      double n = static_cast<double>(k.values.size());
      double b = k.barWidth > 0 ? std::min(k.barWidth, (80 - 5 * (n - 1)) / n) : (80 - 5 * (n + 1)) / n;
      EXPECT_TRUE(NumbersNear(rects[r].n, {k.lefts[i], 100, k.lefts[i] + b, k.tops[i]})) << k.name << " bar " << i;
      r += 2;
      if (k.secondRects && k.tops[i] < (k.guideY < 0 ? 50 : k.guideY)) {
        // The part above 1 runs from the guide level to the bar's end.
        double level = k.guideY < 0 ? 50 : k.guideY;
        EXPECT_TRUE(NumbersNear(rects[r].n, {k.lefts[i], level, k.lefts[i] + b, k.tops[i]})) << k.name;
        r += 2;
      }
    }
    auto grey = CountInColour(calls, "DrawLine", 0xC0C0C0);
    EXPECT_EQ(grey, k.guideY < 0 ? 0 : 1) << k.name;
    EXPECT_EQ(TextsCalled(calls, "1").size(), k.guideY < 0 ? 0u : 1u) << k.name;
    // The base line is drawn before and after the bars; the guide line
    // marks the level of 1.
    int base = 0;
    for (const LoggedCall& c : CallsOf(calls, "DrawLine")) {
      if (NumbersNear(c.n, {0, 100, 80, 100}))
        base++;
      else
        EXPECT_TRUE(NumbersNear(c.n, {0, k.guideY, 80, k.guideY})) << k.name;
    }
    EXPECT_EQ(base, 2) << k.name;
  }
}

// A value wider than its bar stands at its bar's end, beside the bars next
// to it, not below the longest of them: under its bar's left or right edge
// where that keeps it clear, within two steps below its bar's end, and over
// its own bar's width. Each case: the bars' values (of the frame's scale 1).
TEST_F(SketchTest, BarDiagramWideValuesStandAtTheirBars) {
  const std::vector<double> cases[] = {
      {1.0, 0.3, 0.3},        // a long bar left of two short ones
      {0.2, 0.9, 0.25},       // a long bar between two short ones
      {0.3, 0.3, 1.0},        // the long bar on the right
  };
  for (const std::vector<double>& values : cases) {
    std::vector<DiagramBar> rows;
    for (size_t i = 0; i < values.size(); i++)
      rows.emplace_back(kBarGreen, kBarRed, CString(""), values[i],
                        CString(("σ" + std::to_string(i) + " = " + std::to_string(values[i]).substr(0, 4) + " MN/m²").c_str()),
                        CString(""));
    const double h = 2, b = 10;
    m_d.DrawBarDiagram2D(&m_2d, XY(0.0, 0.0), XY(80.0, 100.0), h, 1, rows, "", "", b, 2, true, true);
    auto calls = ParseCalls(Log2D());
    const auto rects = CallsOf(calls, "DrawRectangle");
    ASSERT_EQ(rects.size(), 2 * values.size());
    for (size_t i = 0; i < values.size(); i++) {
      SCOPED_TRACE(testing::Message() << values[0] << " bar " << i);
      const auto found = TextsCalled(calls, static_cast<const char*>(rows[i].valueText));
      ASSERT_EQ(found.size(), 1u);
      const double left = rects[2 * i].n[0], end = rects[2 * i].n[3];
      const double x = found[0].n[0], y = found[0].n[1];
      const double w = m_2d.GetTextWidth(h, rows[i].valueText);
      EXPECT_GT(w, b);
      EXPECT_LE(x, left + 1e-9);
      EXPECT_GE(x + w, left + b - 1e-9);
      EXPECT_LE(y, end - 1.2 * h + 1e-9);
      EXPECT_GE(y, end - 1.2 * h - 2 * 0.6 * h - 1e-9) << "the value stands " << end - y << " below its bar's end";
    }
  }
}

TEST_F(SketchTest, BarDiagramTextsSitByTheUnitFlagAndKeepTheGivenValues) {
  for (bool unit : {false, true}) {
    m_d.DrawBarDiagram2D(&m_2d, XY(0.0, 0.0), XY(80.0, 100.0), 2, 0.5, BarRows({0.4}, unit), "Caption", "Side",
                         XY(0.0, 5.0), true, true);
    auto calls = ParseCalls(Log2D());
    auto value = TextsCalled(calls, "0.40");
    ASSERT_EQ(value.size(), 1u) << unit;
    EXPECT_NEAR(value[0].n[1], 60 - 2.4, 1e-6);
    auto title = TextsCalled(calls, "T0");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].n[1], unit ? 102 : 101, 1e-6);
    if (unit) {
      auto u = TextsCalled(calls, "kN");
      ASSERT_EQ(u.size(), 1u);
      EXPECT_NEAR(u[0].n[1], 100, 1e-6);
    }
    // The side caption is turned by 90 degrees at 0.9 of the text height.
    auto side = TextsCalled(calls, "Side");
    ASSERT_EQ(side.size(), 1u);
    EXPECT_NEAR(side[0].n[0], -2.2, 1e-6);
    EXPECT_NEAR(side[0].n[2], 90, 1e-9);
    EXPECT_NEAR(side[0].n[3], 1.8, 1e-6);
    EXPECT_EQ(TextsCalled(calls, "Caption").size(), 1u);
  }
}

TEST_F(SketchTest, BarDiagramWithoutAScaleOrValuesDrawsFlatBarsAndItsTexts) {
  struct Case {
    const char* name;
    double scale, value;
  } cases[] = {{"scale 0", 0, 0.8}, {"scale -1", -1, 0.8}, {"scale NaN", kDiagramNaN, 0.8},
               {"value NaN", 1, kDiagramNaN}, {"value infinite", 1, std::numeric_limits<double>::infinity()}};
  for (const Case& k : cases) {
    m_d.style = DiagramCallerStyle();
    m_d.DrawBarDiagram2D(&m_2d, XY(0.0, 0.0), XY(80.0, 100.0), 2, k.scale, BarRows({k.value}), "Caption", "Side", 0,
                         5, true, true);
    Lines log = Log2D();
    auto calls = ParseCalls(log);
    EXPECT_TRUE(AllSentFinite(log)) << k.name;
    auto rects = CallsOf(calls, "DrawRectangle");
    ASSERT_EQ(rects.size(), 2u) << k.name;
    EXPECT_NEAR(rects[0].n[3], 100, 1e-9) << k.name;
    EXPECT_EQ(TextsCalled(calls, "T0").size(), 1u) << k.name;
    EXPECT_EQ(TextsCalled(calls, "Caption").size(), 1u) << k.name;
    EXPECT_EQ(m_d.style, DiagramCallerStyle()) << k.name;
  }
  m_d.DrawBarDiagram2D(nullptr, XY(0.0, 0.0), XY(80.0, 100.0), 2, 1, BarRows({1}), "C", "S", 0, 5, true, true);
  // No rows: frame line and captions only.
  m_d.DrawBarDiagram2D(&m_2d, XY(0.0, 0.0), XY(80.0, 100.0), 2, 1, {}, "Caption", "Side", 0, 5, true, true);
  auto calls = ParseCalls(Log2D());
  EXPECT_TRUE(CallsOf(calls, "DrawRectangle").empty());
  EXPECT_EQ(TextsCalled(calls, "Caption").size(), 1u);
}

// The reinforced-masonry graphic's area (150, 0)-(240, 100): xL = 168.
TEST_F(SketchTest, BendingDiagramPlacesZeroLineStrainsAndDimensions) {
  m_d.style = DiagramCallerStyle();
  m_d.DrawBendingDiagram2D(&m_2d, XY(150.0, 0.0), XY(240.0, 100.0), -3.5, 10, 0.3, 0.25, "eps m", "eps s", 3);
  Lines log = Log2D();
  auto calls = ParseCalls(log);
  EXPECT_TRUE(AllSentFinite(log));
  EXPECT_EQ(m_d.style, DiagramCallerStyle());
  // Span 13.5: sx = 72 / 16.2, a = -15.556, zero line at 240 - 15.556.
  const double x0 = 240 - 3.5 * 72 / 16.2, yS = 100.0 / 0.3 * 0.05;
  auto polygons = CallsOf(calls, "DrawPolygon");
  ASSERT_EQ(polygons.size(), 4u);   // fill and outline of each area
  EXPECT_TRUE(NumbersNear(polygons[0].n, {4, x0, 100, x0, yS, 180, yS, 240, 100}));
  EXPECT_TRUE(NumbersNear(polygons[2].n, {4, x0, 0, x0, yS, 180, yS, 168, 0}));
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0xD4D4D4), 1);
  EXPECT_EQ(CountInColour(calls, "DrawPolygon", 0xC0C0C0), 1);
  auto dims = CallsOf(calls, "DrawDimension");
  ASSERT_EQ(dims.size(), 4u);
  EXPECT_EQ(dims[0].texts[0], "eps m");
  EXPECT_TRUE(NumbersNear(std::vector<double>(dims[0].n.begin(), dims[0].n.begin() + 7),
                          {x0, 100, 240, 100, 0, -0.001, 3}));
  // The steel's strain stands beyond the zero line at the steel level,
  // not on the areas either side of its line.
  EXPECT_EQ(dims[1].texts[0], "");
  auto steel = TextsCalled(calls, "eps s");
  ASSERT_EQ(steel.size(), 1u);
  EXPECT_GT(steel[0].n[0], x0);
  EXPECT_NEAR(steel[0].n[1], yS - 1.5, 1e-6);
  EXPECT_EQ(dims[2].texts[0], "0.30 m");
  EXPECT_EQ(dims[3].texts[0], "0.25 m");
  // The effective depth stands 0.1 dx right of the height, from y2 down hD
  // (handed to the control from its lower end up, so that its line stands
  // left of the points).
  EXPECT_NEAR(dims[3].n[0] - dims[2].n[0], 9, 1e-6);
  EXPECT_NEAR(std::min(dims[3].n[1], dims[3].n[3]), 100 - 100.0 / 0.3 * 0.25, 1e-6);
  EXPECT_NEAR(std::max(dims[3].n[1], dims[3].n[3]), 100, 1e-6);

  // Both strains negative: zero line on xL, both strain points right of it.
  m_d.DrawBendingDiagram2D(&m_2d, XY(150.0, 0.0), XY(240.0, 100.0), -1, -2, 0.3, 0.25, "m", "s", 3);
  polygons = CallsOf(ParseCalls(Log2D()), "DrawPolygon");
  ASSERT_EQ(polygons.size(), 4u);
  EXPECT_NEAR(polygons[0].n[1], 168, 1e-6);
  EXPECT_GT(polygons[0].n[5], 168);
  EXPECT_GT(polygons[0].n[7], 168);

  // An area with x2 <= x1 has no height dimensions.
  m_d.DrawBendingDiagram2D(&m_2d, XY(150.0, 0.0), XY(140.0, 100.0), -3.5, 10, 0.3, 0.25, "m", "s", 3);
  for (const LoggedCall& d : CallsOf(ParseCalls(Log2D()), "DrawDimension"))
    EXPECT_TRUE(d.texts[0] == "m" || d.texts[0].empty()) << d.texts[0];
}

TEST_F(SketchTest, BendingDiagramWithoutSectionOrStrainsDrawsNothing) {
  struct Case {
    const char* name;
    double em, es, C, D;
  } cases[] = {{"C 0", -3.5, 10, 0, 0.25},          {"C negative", -3.5, 10, -0.3, 0.25},
               {"D 0", -3.5, 10, 0.3, 0},           {"span 0", 0, 0, 0.3, 0.25},
               {"strain NaN", kDiagramNaN, 10, 0.3, 0.25}, {"D NaN", -3.5, 10, 0.3, kDiagramNaN}};
  for (const Case& k : cases) {
    m_d.style = DiagramCallerStyle();
    m_d.savedStyle = DrawStyle();
    m_d.DrawBendingDiagram2D(&m_2d, XY(150.0, 0.0), XY(240.0, 100.0), k.em, k.es, k.C, k.D, "m", "s", 3);
    EXPECT_TRUE(Log2D().empty()) << k.name;
    EXPECT_EQ(m_d.style, DiagramCallerStyle()) << k.name;
    EXPECT_EQ(m_d.savedStyle, DrawStyle()) << k.name;
  }
  m_d.DrawBendingDiagram2D(nullptr, XY(150.0, 0.0), XY(240.0, 100.0), -3.5, 10, 0.3, 0.25, "m", "s", 3);
}

namespace {
std::vector<DiagramStrip> Strips(std::vector<double> values) {
  std::vector<DiagramStrip> strips;
  for (double v : values) strips.emplace_back(0x0000C0, 0x00C000, 0xC00000, CString("N"), v, CString(""));
  return strips;
}
}  // namespace

// Area (0, 0)-(250, 150): strips hang from y = 150.
TEST_F(SketchTest, StripDiagramLaysOutAndColoursItsStrips) {
  struct Case {
    const char* name;
    double lower, upper;
    std::vector<double> values;
    double width;
    std::vector<double> lefts;
    double w;
    std::vector<COLORREF> colours;
    double bottom0, yUp;
  } cases[] = {
      {"one strip", 50, 100, {100}, 50, {100}, 50, {0x00C000}, 0, 0},
      {"three automatic", 50, 100, {30, 75, 100}, -1, {52.5, 102.5, 152.5}, 45, {0x0000C0, 0x00C000, 0x00C000},
       105, 0},
      {"above upper", 50, 100, {200}, 50, {100}, 50, {0xC00000}, 0, 75},
      {"below lower", 50, 100, {20}, 50, {100}, 50, {0x0000C0}, 120, 0},
  };
  for (const Case& k : cases) {
    m_d.style = DiagramCallerStyle();
    m_d.DrawStripDiagram2D(&m_2d, XY(0.0, 0.0), XY(250.0, 150.0), 4, k.lower, k.upper, Strips(k.values), "", "",
                           k.width, 0);
    Lines log = Log2D();
    auto calls = ParseCalls(log);
    EXPECT_TRUE(AllSentFinite(log)) << k.name;
    EXPECT_EQ(m_d.style, DiagramCallerStyle()) << k.name;
    auto rects = CallsOf(calls, "DrawRectangle");
    ASSERT_EQ(rects.size(), 2 * k.values.size()) << k.name;
    for (size_t i = 0; i < k.values.size(); i++) {
      EXPECT_NEAR(rects[2 * i].n[0], k.lefts[i], 1e-9) << k.name << i;
      EXPECT_NEAR(rects[2 * i].n[2] - rects[2 * i].n[0], k.w, 1e-9) << k.name << i;
      EXPECT_NEAR(rects[2 * i].n[1], 150, 1e-9) << k.name << i;
    }
    EXPECT_NEAR(rects[0].n[3], k.bottom0, 1e-9) << k.name;
    for (COLORREF colour : {0x0000C0, 0x00C000, 0xC00000}) {
      int want = 0;
      for (COLORREF c : k.colours) want += c == colour ? 2 : 0;
      EXPECT_EQ(CountInColour(calls, "DrawRectangle", colour), want) << k.name << " " << colour;
    }
    // The limit lines, labelled with the limits when no text is given.
    auto lines = CallsOf(calls, "DrawLine");
    ASSERT_EQ(lines.size(), 2u) << k.name;
    EXPECT_TRUE(NumbersNear(lines[1].n, {0, k.yUp, 250, k.yUp})) << k.name;
    int limitTexts = 0;
    for (const char* text : {"50.00", "100.00"})
      for (const LoggedCall& t : TextsCalled(calls, text))
        if (t.n[0] == 0) {
          limitTexts++;
          EXPECT_NEAR(t.n[1], text[0] == '1' ? k.yUp : lines[0].n[1], 1e-9) << k.name;
        }
    EXPECT_EQ(limitTexts, 2) << k.name;
  }
}

TEST_F(SketchTest, StripDiagramWithoutALargestValueDrawsFlatStripsAndTexts) {
  for (double upper : {0.0, -10.0, kDiagramNaN}) {
    m_d.style = DiagramCallerStyle();
    m_d.DrawStripDiagram2D(&m_2d, XY(0.0, 0.0), XY(250.0, 150.0), 4, 0, upper, Strips({0, kDiagramNaN}), "min",
                           "max", -1, 0);
    Lines log = Log2D();
    auto calls = ParseCalls(log);
    EXPECT_TRUE(AllSentFinite(log)) << upper;
    auto rects = CallsOf(calls, "DrawRectangle");
    ASSERT_EQ(rects.size(), 4u);
    for (const LoggedCall& r : rects) EXPECT_NEAR(r.n[3], 150, 1e-9);
    EXPECT_EQ(TextsCalled(calls, "min").size(), 1u);
    EXPECT_EQ(TextsCalled(calls, "max").size(), 1u);
    EXPECT_EQ(TextsCalled(calls, "N").size(), 2u);
    EXPECT_EQ(m_d.style, DiagramCallerStyle());
  }
  m_d.DrawStripDiagram2D(nullptr, XY(0.0, 0.0), XY(250.0, 150.0), 4, 0, 1, Strips({1}), "", "", -1, 0);
}

// The callers' area (0, 0)-(200, 50), text height 2.
TEST_F(SketchTest, BeamSystemDrawsCurveReactionsAndGrid) {
  struct Case {
    const char* name;
    double position, moment;
    bool grid, endArrows;
    COLORREF area;
    double secondX;        // the curve's second point
    const char* posText;
  } cases[] = {
      {"middle", 2, 10, true, false, 0x4040C0, 2, "xM=2.00 m"},
      {"at 0", 0, 10, false, true, 0x4040C0, 0, nullptr},
      {"beyond", 10, -10, true, true, 0, 2, "xM=4.00 m"},
      {"negative", 2, -10, false, false, 0, 2, "xM=2.00 m"},
  };
  for (const Case& k : cases) {
    DrawBeamSystem2D(&m_2d, XY(0.0, 0.0), XY(200.0, 50.0), 4, k.position, k.moment, k.grid, k.area, "A=1", "B=2", 2,
                     k.endArrows);
    Lines log = Log2D();
    auto calls = ParseCalls(log);
    EXPECT_TRUE(AllSentFinite(log)) << k.name;
    const bool above = k.moment > 0;
    const double yB = above ? 50 : 0, yC = above ? 0 : 50;
    // The curve: 102 points from A over the apex to B, filled unless the
    // area colour is 0.
    std::vector<LoggedCall> curves;
    for (const LoggedCall& p : CallsOf(calls, "DrawPolygon"))
      if (p.n[0] == 102) curves.push_back(p);
    ASSERT_EQ(curves.size(), k.area ? 2u : 1u) << k.name;
    EXPECT_TRUE(NumbersNear({curves[0].n[1], curves[0].n[2]}, {0, yB})) << k.name;
    EXPECT_NEAR(curves[0].n[3], k.secondX, 1e-6) << k.name;
    EXPECT_NEAR(curves[0].n[203], 200, 1e-6) << k.name;
    EXPECT_NEAR(curves[0].n[204], k.position >= 4 ? yC : yB, 1e-6) << k.name;
    double cx = std::min(k.position, 4.0) * 50;
    bool apex = false;
    for (size_t i = 1; i + 1 < curves[0].n.size(); i += 2)
      if (std::fabs(curves[0].n[i] - cx) < 1e-6 && std::fabs(curves[0].n[i + 1] - yC) < 1e-6) apex = true;
    EXPECT_TRUE(apex) << k.name;
    EXPECT_EQ(CountInColour(calls, "DrawLine", 0xC0C0C0), k.grid ? 20 : 0) << k.name;
    // Texts: the moment beside the apex, the position on the dimension.
    auto moment = TextsCalled(calls, above ? "max M=10.00 kNm" : "max M=-10.00 kNm");
    ASSERT_EQ(moment.size(), 1u) << k.name;
    EXPECT_NEAR(moment[0].n[1], above ? -2.6 : 50.6, 1e-6) << k.name;
    // A maximum on the left support leaves no length to dimension.
    auto dims = CallsOf(calls, "DrawDimension");
    ASSERT_EQ(dims.size(), k.posText ? 1u : 0u) << k.name;
    if (k.posText) {
      EXPECT_EQ(dims[0].texts[0], k.posText) << k.name;
      EXPECT_NEAR(dims[0].n[1], above ? 51 : -2.6, 1e-6) << k.name;
    }
    auto left = TextsCalled(calls, "A=1");
    ASSERT_EQ(left.size(), 1u);
    // The support texts stand below the grid, and below the position's
    // dimension where that runs under the beam: off the moment area.
    EXPECT_NEAR(left[0].n[1], above ? -5.2 : -8, 1e-6) << k.name;
    // Reaction arrows and, when asked, end arrows pointing outwards.
    int ends = 0, reactions = 0;
    for (const LoggedCall& l : CallsOf(calls, "DrawLine")) {
      if (NumbersNear(l.n, {-2, yB, -8, yB}) || NumbersNear(l.n, {202, yB, 208, yB})) ends++;
      if (NumbersNear(l.n, {0, yB - 8, 0, yB - 2}) || NumbersNear(l.n, {200, yB - 8, 200, yB - 2})) reactions++;
    }
    EXPECT_EQ(ends, k.endArrows ? 2 : 0) << k.name;
    EXPECT_EQ(reactions, 2) << k.name;
    // It ends in the default style.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 1], "SetStyle(0, 0, 3, 1)") << k.name;
    EXPECT_EQ(log[log.size() - 2], "SetStyle(0, 0, 3, 1)") << k.name;
  }
  for (double span : {0.0, -4.0, kDiagramNaN}) {
    DrawBeamSystem2D(&m_2d, XY(0.0, 0.0), XY(200.0, 50.0), span, 2, 10, true, 0, "A", "B", 2, true);
    EXPECT_TRUE(Log2D().empty()) << span;
  }
  DrawBeamSystem2D(nullptr, XY(0.0, 0.0), XY(200.0, 50.0), 4, 2, 10, true, 0, "A", "B", 2, true);
}

TEST_F(SketchTest, DiagramPictures) {
  m_d.SetupSketch2D(&m_2d, -20, -20, 110, 120, 4, nullptr, true, true);
  std::vector<DiagramBar> rows = {
      DiagramBar(0x40C040, 0x4040C0, "Schub", 0.6, "", "kN"),
      DiagramBar(0x40C040, 0x4040C0, "Druck", 1.4, "", "kN"),
      DiagramBar(0x40C040, 0x4040C0, "Biegung", 0.005, "", ""),
  };
  m_d.DrawBarDiagram2D(&m_2d, XY(0.0, 0.0), XY(80.0, 100.0), 4, 2, rows, "Ausnutzung", "eta", XY(0.0, 5.0), true,
                       true);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "diagram-bars-2d");

  m_d.SetupSketch2D(&m_2d, -20, -20, 260, 120, 4, nullptr, true, true);
  m_d.SetStyle2D(&m_2d, 0, 0, 0xE0E0E0, 0);
  m_d.DrawRect2D(&m_2d, 100, 0, 130, 100);
  m_d.DrawBendingDiagram2D(&m_2d, XY(150.0, 0.0), XY(240.0, 100.0), -3.5, 10, 0.3, 0.25, "eps m = -3.50 %o",
                           "eps s = 10.00 %o", 4);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "diagram-bending-2d");

  m_d.SetupSketch2D(&m_2d, -20, -20, 270, 170, 4, nullptr, true, true);
  std::vector<DiagramStrip> strips = {DiagramStrip(0x4040C0, 0x40C040, 0x4040C0, "Normalkraft", 80, ""),
                                      DiagramStrip(0x4040C0, 0x40C040, 0x4040C0, "N2", 130, ""),
                                      DiagramStrip(0x4040C0, 0x40C040, 0x4040C0, "N3", 30, "")};
  m_d.DrawStripDiagram2D(&m_2d, XY(0.0, 0.0), XY(250.0, 150.0), 4, 50, 120, strips, "min: 50.00 kN",
                         "max: 120.00 kN", -1, 0);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "diagram-strips-2d");

  m_d.SetupSketch2D(&m_2d, -20, -20, 220, 70, 4, nullptr, true, true);
  DrawBeamSystem2D(&m_2d, XY(0.0, 0.0), XY(200.0, 50.0), 4, 1.5, 25, true, 0x4040C0, "A=12.50 kN", "B=7.50 kN", 3,
                   true);
  m_d.FinishSketch2D(&m_2d);
  SavePicture(m_2d, "diagram-beam-system-2d");
}
