/*
 * Checks the drawer's frame operations against logging 2D and 3D controls: sketch set-up and its
 * text height, fitting extents to the window's proportions, resetting extents, titles, element
 * codes, finishing, 3D scene calls, style setters and the diagram record constructors. Each test
 * drives m_d against the fixture's controls and compares the call strings that Log2D and Log3D
 * return. A bare Log2D() call discards what has been logged so far, so each later read holds only
 * the calls made since.
 */
#include <SketchTextHeight.h>

#include <cmath>

#include "sketchtest.h"

namespace {

TEST_F(SketchTest, SetupWithoutControlAnswersZeroAndLeavesTheOutValue) {
  double out = 7;
  // A null control answers 0 and nothing is written through the out pointer, so out keeps its 7.
  EXPECT_EQ(m_d.SetupSketch2D(nullptr, 0, 0, 10, 10, 4, &out, true, true), 0);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(m_d.SetupSketch2D(&m_parent, XY(0.0, 0.0), XY(10.0, 10.0), 4, &out, TRUE, TRUE), 0);   // no 2D control
  EXPECT_EQ(out, 7);
}

TEST_F(SketchTest, SetupMeasuresTheTextOnTheWidenedExtents) {
  for (bool setHeight : {true, false}) {
    // InitStyles runs on each pass so that the text height checked below starts from 1 and not
    // from the previous pass's 5.
    m_d.InitStyles();
    double out = 0;
    // 100 x 50 in a 400 x 200 window: already in proportion, 50 high.
    EXPECT_DOUBLE_EQ(m_d.SetupSketch2D(&m_2d, 0, 0, 100, 50, 10, &out, setHeight, true), 5);
    EXPECT_DOUBLE_EQ(out, 5);
    EXPECT_EQ(m_d.style.color, 0xFFFFFFu);
    EXPECT_EQ(m_d.style.lineStyle, 4);
    // Only with setHeight does the measured 5 reach the style; otherwise the style keeps the 1
    // from InitStyles.
    EXPECT_EQ(m_d.style.textHeight, setHeight ? 5.0f : 1.0f);
  }
  Lines log = Log2D();
  // Only the last three calls of the second pass are checked: a tiny white point at the upper
  // corner, the style sent again, then the clear.
  Lines tail(log.end() - 3, log.end());
  EXPECT_EQ(tail, (Lines{"DrawPoint(100, 50, 0.0001)", "SetStyle(16777215, 4, 3, 1)", "Clear()"}));
  // However small the share, the texts stand 13 pixels high in the pane
  // below the title's band of 37 pixels and above the control's margin of 8
  // (a unit is 155 / 50 pixels): 1 % would give 2 pixels.
  EXPECT_DOUBLE_EQ(m_d.SetupSketch2D(&m_2d, 0, 0, 100, 50, 1, nullptr, true, true), 13.0 * 50 / 155);
  // A 10 x 10 drawing is widened to 20 x 10 in x, so its height stays 10.
  EXPECT_DOUBLE_EQ(GetSketchTextHeight(&m_2d, 10, 10, 10), 1);
  // Without a control, or with a window that is not a 2D control, the height is 0.
  EXPECT_EQ(GetSketchTextHeight(nullptr, 10, 10, 10), 0);
  EXPECT_EQ(GetSketchTextHeight(&m_parent, 10, 10, 10), 0);
}

TEST_F(SketchTest, FitExtentsWidensToTheWindowsProportions) {
  // The window is 400 x 200, so each case is widened around its centre to 2:1. For 0..10 x 0..10
  // the width grows to 20, giving -5..15. For x 3..3 the width becomes 20 around 3, giving -7..13.
  struct Case {
    double x1, y1, x2, y2;
    double want[4];
  } cases[] = {
      {0, 0, 10, 10, {-5, 0, 15, 10}},     // widened in x
      {0, 0, 40, 10, {0, -5, 40, 15}},     // widened in y
      {0, 0, 20, 10, {0, 0, 20, 10}},      // equal proportions
      {0, 5, 20, 5, {0, -0, 20, 10}},      // no height: widened in y around 5
      {3, 0, 3, 10, {-7, 0, 13, 10}},      // no width
      {2, 2, 2, 2, {2, 2, 2, 2}},          // no size: as read
  };
  for (const Case& c : cases) {
    // The control is cleared each time, so the extents read back belong to this case's line alone.
    m_2d.Clear();
    m_2d.DrawLine(c.x1, c.y1, c.x2, c.y2);
    XY lower, upper;
    m_d.FitExtentsToWindow(&m_2d, &lower, &upper, false);
    EXPECT_EQ((std::vector<double>{lower.x, lower.y, upper.x, upper.y}),
              (std::vector<double>(c.want, c.want + 4)))
        << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  }
  // Marking sets two white points and leaves colour and line style.
  m_d.SetPen2D(&m_2d, 0x123456, 1);
  m_2d.Clear();
  m_2d.DrawLine(0, 0, 20, 10);
  // Drops the pen and line calls, so the next read holds only what fitting sends.
  Log2D();
  XY lower, upper;
  m_d.FitExtentsToWindow(&m_2d, &lower, &upper, true);
  // The view is fitted and unlocked before the extents are read. The two points go in white at the
  // lower and upper corners, and then the pen's 0x123456 (1193046) with line style 1 is sent back.
  EXPECT_EQ(Log2D(), (Lines{"FitView()", "LockView(0)", "GetExtents()", "SetStyle(16777215, 4, 3, 1)",
                            "DrawPoint(0, 0, 0.0001)", "DrawPoint(20, 10, 0.0001)", "SetStyle(1193046, 1, 3, 1)"}));
  EXPECT_EQ(m_d.style.color, 0x123456u);
  EXPECT_EQ(m_d.style.lineStyle, 1);
}

TEST_F(SketchTest, AWindowWithoutHeightKeepsTheExtentsAsRead) {
  CPlotwerk2D flat;
  // A window 400 wide and 0 high has no proportion to fit to.
  ASSERT_TRUE(flat.Create("", WS_CHILD, CRect(0, 0, 400, 0), &m_parent, 102));
  flat.DrawLine(0, 0, 10, 10);
  XY lower, upper;
  m_d.FitExtentsToWindow(&flat, &lower, &upper, true);
  EXPECT_EQ(upper.x, 10);
  EXPECT_EQ(upper.y, 10);
  double out = -1;
  // 10 % of the unchanged height 10 gives 1, and the out value must still be a finite number.
  EXPECT_DOUBLE_EQ(m_d.SetupSketch2D(&flat, 0, 0, 10, 10, 10, &out, true, true), 1);
  EXPECT_TRUE(std::isfinite(out));
}

TEST_F(SketchTest, FrameOperationsSendTheirCalls) {
  m_d.ResetExtents2D(&m_2d, 0, 0, 4, 2, 0xFFFFFF);
  m_d.ResetExtents2D(&m_2d, XY(0.0, 0.0), XY(4.0, 2.0), 0x00FF00, 25);
  m_d.InitStyles();
  m_d.DrawTitle2D(&m_2d, "Titel", 36, false, -1);
  m_d.SetElementCode2D(&m_2d, 12);
  m_d.SetElementCode2D(&m_2d, 0);
  m_d.FinishSketch2D(&m_2d);
  // Resetting clears, draws the frame's diagonal in the given colour and fits the view. A title is
  // a rectangle followed by SetTitle. A code above 0 is sent with 2 and switches to 12599360
  // (0xC04040); code 0 is sent as (0, 0) and brings back the style's colour. Finishing refreshes
  // and zeroes the zoom window.
  EXPECT_EQ(Log2D(), (Lines{
                         "Clear()", "SetStyle(16777215, 4, 3, 1)", "DrawLine(0, 0, 4, 2)", "FitView()",
                         "Clear()", "SetStyle(65280, 4, 3, 1)", "SetStyle(65280, 3, 3, 1)", "DrawLine(0, 0, 4, 2)",
                         "FitView()",
                         "SetStyle(16777215, 4, 3, 0)", "DrawRectangle(0, 0, 1, 0)", "SetTitle(\"Titel\", 36, 16)",
                         "SetElementCode(12, 2)", "SetStyle(12599360, 0, 3, 1)",
                         "SetElementCode(0, 0)", "SetStyle(0, 0, 3, 1)",
                         "Refresh()", "SetZoomWindow(0, 0, 0, 0)",
                     }));
  EXPECT_EQ(m_d.style.color, 0u);   // the title leaves the style alone
  // The message sketch stands alone: it clears, frames a unit diagonal, titles in size 4 and
  // finishes.
  DrawSketchMessage2D(&m_2d, "Bitte definieren Sie ein Gewölbe...");
  EXPECT_EQ(Log2D(), (Lines{"Clear()", "SetStyle(16777215, 3, 3, 1)", "DrawLine(0, 0, 1, 1)", "FitView()",
                            "SetStyle(16777215, 4, 3, 0)", "DrawRectangle(0, 0, 1, 0)",
                            "SetTitle(\"Bitte definieren Sie ein Gewölbe...\", 4, 16)", "Refresh()",
                            "SetZoomWindow(0, 0, 0, 0)"}));
}

TEST_F(SketchTest, AWholeSketchKeepsTheFramedViewAndSaves) {
  // The builders' order: set-up, frame with room for the title, locked view,
  // title, a pickable element, finish.
  double h = m_d.SetupSketch2D(&m_2d, 0, 0, 8, 4, 10, nullptr, true, true);
  // 10 % of the height 4 gives 0.4, which the next frame adds above the drawing to make room for
  // the title.
  EXPECT_DOUBLE_EQ(h, 0.4);
  m_d.ResetExtents2D(&m_2d, 0, 0, 8, 4 + h, 0xFFFFFF);
  m_2d.LockView(TRUE);
  m_d.DrawTitle2D(&m_2d, "Sturz (1:S1)", 36, false, 25);
  m_d.SetPen2D(&m_2d, 0, 0);
  m_d.SetElementCode2D(&m_2d, 7);
  m_d.DrawRect2D(&m_2d, 1, 1, 30, 3);   // reaches beyond the frame
  m_d.SetElementCode2D(&m_2d, 0);
  m_d.FinishSketch2D(&m_2d);
  // The locked view stays at 0..8 by 0..4.4, although the rectangle reaches x 30.
  EXPECT_EQ(ViewLowerLeft2D(&m_2d).x, 0);
  EXPECT_DOUBLE_EQ(ViewUpperRight2D(&m_2d).y, 4.4);
  EXPECT_EQ(ViewUpperRight2D(&m_2d).x, 8);
  EXPECT_TRUE(m_2d.SaveEmf("sketch.emf"));
  // The saved file must exist and hold data.
  EXPECT_FALSE(QorReadFile(m_dir.Os("sketch.emf")).empty());
}

TEST_F(SketchTest, ThreeDSceneCallsAndBackground) {
  // A colour of -1 is logged as white, 16777215, and 0x102030 goes out as 1056816.
  SetBackColor3D(&m_3d, static_cast<COLORREF>(-1));
  SetBackColor3D(&m_3d, 0x102030);
  m_d.SetTextHeight3D(&m_3d, 0.5f, 16);
  m_d.SetView3D(&m_3d, false, true, true);
  m_d.SetAxisTitles3D(&m_3d, TRUE, "X", "-Z", "Y");
  m_d.FinishSketch3D(&m_3d);
  EXPECT_EQ(Log3D(), (Lines{"SetBackColor(16777215)", "SetBackColor(1056816)",
                            "SetStyle(0, 1, \"Arial\", 16, 0.5)", "BeginScene(0, 1, 1)",
                            "SetAxisTitles(1, \"X\", \"-Z\", \"Y\")", "EndScene()"}));
}

TEST_F(SketchTest, StyleSettersStoreWithoutAControlAndSendWithOne) {
  // Without a control the style is only stored.
  m_d.SetStyle2D(nullptr, 1, 2, 3, 0);
  EXPECT_EQ(m_d.style.color, 1u);
  EXPECT_EQ(m_d.style.fillColor, 3u);
  m_d.SetColor2D(&m_2d, 0x55, true);
  m_d.SetFill2D(&m_2d, 0x66, 1);
  m_d.SaveStyle();
  m_d.SetTextHeight2D(&m_2d, 3, 20);
  // After SaveStyle the text-height change is sent, and RestoreStyle sends the saved style again
  // and puts its text height of 1 back.
  m_d.RestoreStyle2D(&m_2d);
  EXPECT_EQ(Log2D(), (Lines{"SetStyle(85, 2, 0, 1)", "SetStyle(85, 2, 1, 1)", "SetStyle(85, 2, 1, 1)",
                            "SetStyle(85, 2, 1, 1)"}));
  EXPECT_EQ(m_d.style.textHeight, 1.0f);
  m_d.SetFont3D(&m_3d, "Courier");
  // A null 3D control stores solid = false without any call, so the 3D log holds only the font's
  // style.
  m_d.SetSolid3D(nullptr, false);
  EXPECT_FALSE(m_d.style.solid);
  EXPECT_EQ(Log3D(), (Lines{"SetStyle(85, 1, \"Courier\", 16, 1)"}));
}

TEST(SketchRecords, EmptyValueTextsGetTwoDecimals) {
  // An empty value text is replaced by the value with two decimals; a given text stays as it is.
  EXPECT_EQ(CString("1.50"), DiagramBar(1, 2, "A", 1.5, "", "m").valueText);
  EXPECT_EQ(CString("x"), DiagramBar(1, 2, "A", 1.5, "x", "m").valueText);
  EXPECT_EQ(CString("1.50"), DiagramStrip(1, 2, 3, "A", 1.5, "").valueText);
  // Scale 2 doubles the stored values, yet the range is 3 rather than 3 - 1 = 2. It spans 0 up to
  // the unscaled maximum, just as the mixed series spans 3 - (-1) = 4.
  DiagramSeries positive(1, "p", {1, 3, 2}, 2);
  EXPECT_EQ(positive.values, (std::vector<double>{2, 6, 4}));
  EXPECT_EQ(positive.range, 3);
  DiagramSeries mixed(1, "m", {-1, 3}, 1);
  EXPECT_EQ(mixed.range, 4);
  // An empty series has a minimum and maximum of 0.
  DiagramSeries none(1, "n", {}, 1);
  EXPECT_EQ(none.minimum, 0);
  EXPECT_EQ(none.maximum, 0);
  XYBoxRecord box(1, 2, 3, 4, 5, 6);
  // The box stores its arguments in another order: v[1] holds the third argument and v[2] the
  // second.
  EXPECT_EQ(box.v[1], 3);
  EXPECT_EQ(box.v[2], 2);
}

}  // namespace
