#include "sketchtest.h"

namespace {

TEST_F(SketchTest, CirclesRectanglesAndPolygonsFillThenOutline) {
  m_d.SetStyle2D(nullptr, 0x11, 0, 0x22, 3);
  m_d.DrawCircle2D(&m_2d, 1, 2, 4);
  EXPECT_EQ(Log2D(), (Lines{"SetStyle(34, 0, 3, 1)", "DrawArc(1, 2, 3, 2, 3, 2)", "SetStyle(17, 0, 3, 1)",
                            "DrawArc(1, 2, 3, 2, 3, 2)", "SetStyle(17, 0, 3, 1)", "SetStyle(17, 0, 3, 1)"}));
  EXPECT_EQ(m_d.style.color, 0x11u);

  m_d.DrawRect2D(&m_2d, 0, 0, 1, 1);
  EXPECT_EQ(Log2D(), (Lines{"SetStyle(17, 0, 3, 1)", "DrawRectangle(0, 0, 1, 1)", "SetStyle(17, 0, 3, 1)"}));
  m_d.style.fillStyle = 0;
  m_d.DrawRect2D(&m_2d, 0, 0, 1, 1);
  EXPECT_EQ(Log2D(), (Lines{"SetStyle(34, 0, 0, 1)", "DrawRectangle(0, 0, 1, 1)", "SetStyle(17, 0, 3, 1)",
                            "DrawRectangle(0, 0, 1, 1)", "SetStyle(17, 0, 0, 1)"}));

  m_d.DrawPolygon2D(&m_2d, {});
  EXPECT_EQ(Log2D(), (Lines{"SetStyle(34, 0, 0, 1)", "DrawPolygon(0, [])", "SetStyle(17, 0, 3, 1)",
                            "DrawPolygon(0, [])"}));
  EXPECT_EQ(m_d.style.fillStyle, 0);   // the control is left without fill, the style is not

  // No cut at 1000 points.
  XYVector many;
  for (int i = 0; i < 1500; i++) many.push_back(XY(double(i), double(i % 7)));
  m_d.DrawPolygon2D(&m_2d, many);
  Lines log = Log2D();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1].substr(0, 18), "DrawPolygon(1500, ");

  m_d.style.fillStyle = 3;
  m_d.DrawWedge2D(&m_2d, XY(0.0, 0.0), 0, 2, 1);
  EXPECT_EQ(Log2D(), (Lines{"SetStyle(17, 0, 3, 1)", "DrawPolygon(3, [0 0; -2 -0.5; -2 0.5])"}));
}

TEST_F(SketchTest, TextsAreAlignedByTheirWidth) {
  m_d.SetTextHeight2D(nullptr, 11, 16);   // "ab": 12 wide
  m_d.DrawText2D(&m_2d, 100, 5, 0x22, "ab", 0);
  m_d.DrawText2D(&m_2d, 100, 5, 1, "ab", 0);
  m_d.style.flag2D = 0;
  m_d.DrawText2D(&m_2d, 100, 5, 0x20, "ab", 31);
  EXPECT_EQ(Log2D(), (Lines{
                         "GetTextWidth(11, \"ab\")", "SetElementCode(0, 0)", "SetStyle(0, 0, 3, 1)",
                         "DrawText(82, 5, 0, 11, \"ab\")", "SetElementCode(0, 0)",
                         "GetTextWidth(11, \"ab\")", "SetElementCode(0, 0)", "SetStyle(0, 0, 3, 1)",
                         "DrawText(100, 5, 0, 11, \"ab\")", "SetElementCode(0, 0)",
                         "GetTextWidth(11, \"ab\")", "SetElementCode(31, 2)", "SetStyle(12599360, 0, 3, 1)",
                         "DrawText(94, 5, 0, 11, \"ab\")", "SetElementCode(0, 0)",
                     }));
  EXPECT_EQ(m_d.style.flag2D, 0);
}

TEST_F(SketchTest, PointLoadsScaleTheirLengthAndPlaceTheLabel) {
  // value, reference, size, angle, double arrow: expected DrawPointLoad calls and label position.
  struct Case {
    const char* name;
    double value, reference, size, angle;
    bool twice;
    Lines loads;
    const char* text;   // the DrawText call, "" for none
  } cases[] = {
      {"scaled", 1, 1, 2, 0, false, {"DrawPointLoad(0, 0, 0, -0.2, 2, \"\")"}, "DrawText(0, 2, 0, 1, \"x\")"},
      {"raised to 1.5 heads", 0.1, 1, 2, 0, false, {"DrawPointLoad(0, 0, 0, -0.2, 0.3, \"\")"},
       "DrawText(0, 0.3, 0, 1, \"x\")"},
      {"angle -1 as 0", 1, 1, 2, -1, false, {"DrawPointLoad(0, 0, 0, -0.2, 2, \"\")"}, "DrawText(0, 2, 0, 1, \"x\")"},
      {"45: label at the point", 1, 1, 2, 45, false, {"DrawPointLoad(0, 0, 0.1414214, -0.1414214, 2, \"\")"},
       "DrawText(0, 0, 0, 1, \"x\")"},
      {"90", 1, 1, 2, 90, false, {"DrawPointLoad(0, 0, 0.2, -1.224647e-17, 2, \"\")"},
       "DrawText(-2.545454545, -0.5, 0, 1, \"x\")"},
      {"no reference", 3, 0, 2, 180, false, {"DrawPointLoad(0, 0, 2.449294e-17, 0.2, 3, \"\")"},
       "DrawText(-0.2727272727, -4, 0, 1, \"x\")"},
      {"double arrow", 1, 1, 2, 0, true,
       {"DrawPointLoad(0, 0, 0, -0.2, 2.2, \"\")", "DrawPointLoad(1.224647e-17, 0.2, 0, -0.2, 2, \"\")"},
       "DrawText(0, 2.2, 0, 1, \"x\")"},
      {"zero", 0, 1, 2, 0, false, {}, ""},
      {"negative", -1, 1, 2, 0, false, {}, ""},
  };
  for (const Case& c : cases) {
    m_d.InitStyles();
    m_d.DrawPointLoad2D(&m_2d, 0, 0, c.reference, c.size, c.value, c.angle, 0, "x", -1, c.twice, 0);
    Lines loads, texts;
    for (const std::string& line : Log2D()) {
      if (line.rfind("DrawPointLoad", 0) == 0) loads.push_back(line);
      if (line.rfind("DrawText", 0) == 0) texts.push_back(line);
    }
    EXPECT_EQ(loads, c.loads) << c.name;
    EXPECT_EQ(texts, *c.text ? Lines{c.text} : Lines{}) << c.name;
  }
  // With a code: tagged and the style put back.
  m_d.InitStyles();
  m_d.DrawPointLoad2D(&m_2d, 0, 0, 1, 2, 1, 90, 27, "", -1, false, 0x20);
  EXPECT_EQ(Log2D(), (Lines{"GetTextWidth(1, \"\")", "SetElementCode(27, 2)", "SetStyle(12599360, 0, 3, 1)", "SetStyle(12599360, 0, 0, 1)",
                            "DrawPointLoad(0, 0, 0.2, -1.224647e-17, 2, \"\")", "SetElementCode(0, 0)",
                            "SetStyle(12599360, 0, 0, 1)", "SetStyle(0, 0, 3, 1)", "SetStyle(0, 0, 3, 1)"}));
}

TEST_F(SketchTest, MasonryRectanglesLayStonesTwiceAsLongAsHigh) {
  m_d.DrawMasonryRect2D(&m_2d, XY(0.0, 0.0), XY(1.0, 0.2), 0x0000E1, 0xC0C0C0, 0, 0.1, 0);
  Lines log = Log2D();
  Lines rects;
  for (const std::string& line : log)
    if (line.rfind("DrawRectangle", 0) == 0) rects.push_back(line);
  ASSERT_GE(rects.size(), 4u);
  EXPECT_EQ(rects[0], "DrawRectangle(0, 0, 1, 0.2)");   // joint background, filled
  EXPECT_EQ(rects[2], "DrawRectangle(0, 0, 0.2, 0.1)");   // first stone: 2 x the course height
  EXPECT_EQ(rects[4], "DrawRectangle(0.205, 0, 0.405, 0.1)");   // joint 5 % of the course
  EXPECT_EQ(rects.back(), "DrawRectangle(0, 0, 1, 0.2)");
  EXPECT_EQ(log.back(), "SetStyle(0, 0, 3, 1)");   // restored twice
  EXPECT_EQ(m_d.style.fillStyle, 3);
}

TEST_F(SketchTest, ExtrusionsNegateXAndRunFromTheLargerHeight) {
  m_d.ExtrudeOutline3D(&m_3d, {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0), XY(0.0, 0.0)}, 5, 2);
  m_d.ExtrudeOutline3D(&m_3d, {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0)}, 2, 5);
  m_d.ExtrudeOutline3D(&m_3d, {XY(3.0, 3.0), XY(3.0, 3.0)}, 2, 5);   // closed: one point left
  m_d.ExtrudeOutline3D(&m_3d, {XY(3.0, 3.0)}, 2, 5);                 // one point closing on itself
  m_d.ExtrudeOutline3D(&m_3d, {}, 2, 5);
  EXPECT_EQ(Log3D(), (Lines{"DefineOutline(3, [-0 0 -1 0 -1 1])", "ExtrudeOutline([0 0 5], [0 0 2], 1, 1, 0)",
                            "DefineOutline(3, [-0 0 -1 0 -1 1])", "ExtrudeOutline([0 0 5], [0 0 2], 2, 2, 0)",
                            "DefineOutline(1, [-3 3])", "ExtrudeOutline([0 0 5], [0 0 2], 3, 3, 0)"}));
  m_d.style.solid = false;
  m_d.ExtrudeOutline3D(&m_3d, {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0)}, 1, 0);
  m_d.DrawCylinder3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 1), -0.02f, 28);
  Lines log = Log3D();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "ExtrudeOutline([0 0 1], [0 0 0], -4, -4, 0)");
  EXPECT_EQ(log[2].substr(0, 34), "DefineOutline(14, [0.01 0 0.009009");   // radius 0.01, 14 points
  EXPECT_EQ(log[3], "ExtrudeOutline([0 0 0], [0 0 1], -5, -5, 0)");
  // Diameter 0 and too few outline points draw nothing.
  m_d.DrawCylinder3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 1), 0, 28);
  m_d.DrawCylinder3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 1), 1, 5);   // 2 points when not solid
  EXPECT_TRUE(Log3D().empty());
}

TEST_F(SketchTest, PolylinesPyramidsAndPointLoadsIn3D) {
  XYZVector three = {XYZ(0, 0, 0), XYZ(1, 0, 0), XYZ(1, 1, 0)};
  m_d.DrawPolylineImpl3D(&m_3d, three, true);
  m_d.DrawPolylineImpl3D(&m_3d, {XYZ(0, 0, 0)}, true);
  m_d.DrawPolylineImpl3D(&m_3d, {}, false);
  m_d.DrawPolyline3D(&m_3d, {three});
  EXPECT_EQ(Log3D(), (Lines{"DrawPolyline(2, [0 0 0 1 0 0])", "DrawPolyline(2, [1 0 0 1 1 0])",
                            "DrawPolygon(3, [0 0 0 1 0 0 1 1 0], 1)"}));
  m_d.DrawSupportPyramid3D(&m_3d, XYZ(0, 0, 0), 2);
  EXPECT_EQ(Log3D(), (Lines{"DrawPolygon(3, [0 0 0 -1 -2 1 1 -2 1], 1)", "DrawPolygon(3, [0 0 0 -1 -2 -1 1 -2 -1], 1)",
                            "DrawPolygon(3, [0 0 0 -1 -2 -1 -1 -2 1], 1)", "DrawPolygon(3, [0 0 0 1 -2 -1 1 -2 1], 1)"}));
  m_d.DrawPointLoad3D(&m_3d, XYZ(1, 2, 3), 1, 2, -3, XYZ(0, 0, 1), "N", -1);
  m_d.DrawPointLoad3D(&m_3d, XYZ(1, 2, 3), 1, 2, 0, XYZ(0, 0, 1), "N", -1);
  EXPECT_EQ(Log3D(), (Lines{"DrawPointLoad([1 2 3], [0 0 1], 0.4, 2, \"N\")"}));
}

TEST(SketchDrawersWithoutControl, DrawNothing) {
  CSketchDrawer d;
  d.InitStyles();
  d.DrawCircle2D(nullptr, 0, 0, 1);
  d.DrawMasonryRect2D(nullptr, XY(0.0, 0.0), XY(1.0, 1.0), 1, 2, 3, 0.1, -1);
  d.DrawPointLoad2D(nullptr, 0, 0, 1, 1, 1, 0, 5, "x", -1, true, 0);
  d.ExtrudeOutline3D(nullptr, {XY(0.0, 0.0), XY(1.0, 0.0), XY(1.0, 1.0)}, 0, 1);
  EXPECT_EQ(d.RegisterOutline3D(nullptr, {XY(0.0, 0.0)}), 0);
  EXPECT_TRUE(d.outlines.empty());
  EXPECT_EQ(d.TextWidth2D(nullptr, "abc"), 0);
  EXPECT_EQ(d.FittedWidth2D(nullptr), 0);
  EXPECT_EQ(ViewUpperRight2D(nullptr).x, 0);
  EXPECT_EQ(d.style.color, 0u);   // nothing saved and restored
}

TEST_F(SketchTest, RegisteredOutlinesKeepTheirPoints) {
  m_3d.BeginScene(FALSE, TRUE, TRUE);
  LONG k = m_d.RegisterOutline3D(&m_3d, {XY(0.0, 0.0), XY(2.0, 0.0), XY(2.0, 1.0)});
  EXPECT_EQ(k, 1);
  ASSERT_EQ(m_d.outlines.size(), 1u);
  EXPECT_EQ(m_d.outlines[0].points.size(), 3u);
  ExtrudeOutlineBetween3D(&m_3d, XYZ(0, 0, 0), XYZ(0, 0, 1), k, -1);
  Lines log = Log3D();
  EXPECT_EQ(log.back(), "ExtrudeOutline([0 0 0], [0 0 1], 1, 1, 0)");
  EXPECT_EQ(m_3d.GetSceneObjectCount(), 1);
}

}  // namespace

namespace {
// A style that differs from the defaults in every field a drawer changes.
DrawStyle DrawerCallerStyle() {
  DrawStyle s = SketchCallerStyle(0.7f);
  s.loadColor = 0x00AA00;
  return s;
}
}  // namespace

TEST_F(SketchTest, SavingDrawersHandTheCallersStyleBack) {
  struct Case {
    const char* name;
    void (*draw)(CSketchDrawer&, CPlotwerk2D*);
  } cases[] = {
      {"circle", [](CSketchDrawer& d, CPlotwerk2D* c) { d.DrawCircle2D(c, 1, 1, 2); }},
      {"masonry", [](CSketchDrawer& d, CPlotwerk2D* c) {
         d.DrawMasonryRect2D(c, XY(0.0, 0.0), XY(4.0, 2.0), 0x1, 0x2, 0x3, 0.5, 1);
       }},
      {"point load", [](CSketchDrawer& d, CPlotwerk2D* c) {
         d.DrawPointLoad2D(c, 0, 0, 1, 2, 1, 0, 7, "F", -1, true, 0);
       }},
  };
  for (const Case& k : cases) {
    for (CPlotwerk2D* control : {&m_2d, static_cast<CPlotwerk2D*>(nullptr)}) {
      m_d.style = DrawerCallerStyle();
      k.draw(m_d, control);
      EXPECT_EQ(m_d.style, DrawerCallerStyle()) << k.name << (control ? "" : " without control");
    }
    // The control gets the caller's style last, twice.
    Lines log = Log2D();
    ASSERT_GE(log.size(), 2u) << k.name;
    EXPECT_EQ(log[log.size() - 1], "SetStyle(1193046, 2, 5, 0)") << k.name;
    EXPECT_EQ(log[log.size() - 2], log[log.size() - 1]) << k.name;
  }
}
