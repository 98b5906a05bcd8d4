#include <cairo.h>
#include <gtest/gtest.h>
#include <plotwerk2d.h>
#include <qortest.h>
#include <qwinui.h>

#include <cmath>
#include <sys/stat.h>

#include "plottest.h"
#include "plotshared.h"

#include <textlayout.h>

#include <algorithm>

namespace {

// A 400 x 200 control whose view is (0, 0)-(40, 20): 10 pixels per unit,
// the world point (x, y) at pixel (10x, 200 - 10y).
class Plot2DTest : public PlotControlTest<CPlotwerk2D, 400, 200, IDC_PLOT2D> {
 protected:
  void Frame() {
    m_plot.SetStyle(0xFFFFFF, 4, 3, TRUE);
    m_plot.DrawLine(0, 0, 40, 20);
    m_plot.FitView();
  }
  std::vector<double> View() {
    std::vector<double> v(4);
    m_plot.GetExtents(&v[0], &v[1], &v[2], &v[3]);
    return v;
  }
  // The mouse at a point in drawing units (10 pixels a unit, y up), as a person's hand.
  void Mouse(UINT msg, double x, double y) {
    int px = static_cast<int>(10 * x), py = static_cast<int>(200 - 10 * y);
    switch (msg) {
      case WM_LBUTTONDOWN: EXPECT_TRUE(QorMouseDown(m_plot.m_hWnd, px, py)); break;
      case WM_LBUTTONUP: EXPECT_TRUE(QorMouseUp(m_plot.m_hWnd, px, py)); break;
      default: EXPECT_TRUE(QorMouseMove(m_plot.m_hWnd, px, py)); break;
    }
  }
  BmpImage SavedBmp() {
    EXPECT_TRUE(m_plot.SaveBitmap("pic.bmp"));
    BmpImage image;
    EXPECT_TRUE(ReadBmp(QorReadFile(m_dir.Os("pic.bmp")), &image));
    return image;
  }
};

// A slim arrow head outlined with its tip at the drawing's right end, the
// view fitted with the margin: its ink stays as far from the right edge as
// a line's at the left end from the left edge (the mitre at its sharp tip
// reached 2 pixels further, 6 pixels from the edge).
TEST_F(Plot2DTest, AnArrowsTipKeepsTheMarginAsALineDoes) {
  m_plot.SetStyle(0, 0, 0, TRUE);
  m_plot.DrawLine(0, 0, 0, 20);
  const double head[2][3] = {{36, 40, 36}, {9, 10, 11}};
  m_plot.DrawPolygon(3, head[0], head[1]);
  m_plot.FitView();
  const BmpImage image = SavedBmp();
  ASSERT_GT(image.width, 0);
  // The columns from each edge that hold no ink.
  auto clear = [&](bool fromRight) {
    for (int i = 0; i < image.width; i++) {
      const int x = fromRight ? image.width - 1 - i : i;
      for (int y = 0; y < image.height; y++)
        if ((image.At(x, y) & 0xFF) < 0xF0) return i;
    }
    return image.width;
  };
  EXPECT_GE(clear(true), clear(false));
}

TEST_F(Plot2DTest, TheViewFitsEverythingDrawnAndFollowsLockAndZoom) {
  m_plot.SetStyle(0xFFFFFF, 4, 3, TRUE);   // invisible strokes and marks count
  m_plot.DrawLine(0, 0, 10, 5);
  m_plot.DrawPoint(20, -3, 5);             // a mark counts by its centre
  m_plot.DrawArc(0, 0, 1, 0, 0, 1);        // quarter circle: stays inside
  m_plot.FitView();
  EXPECT_EQ(View(), (std::vector<double>{0, -3, 20, 5}));

  m_plot.LockView(TRUE);
  m_plot.DrawLine(-100, -100, 100, 100);
  m_plot.Refresh();
  m_plot.Reposition(0, 0, 300, 150);
  EXPECT_EQ(View(), (std::vector<double>{0, -3, 20, 5}));
  m_plot.LockView(FALSE);
  m_plot.Refresh();
  EXPECT_EQ(View(), (std::vector<double>{-100, -100, 100, 100}));

  m_plot.SetZoomWindow(3, 4, 1, 2);
  EXPECT_EQ(View(), (std::vector<double>{1, 2, 3, 4}));
  m_plot.SetZoomWindow(0, 0, 0, 0);
  EXPECT_EQ(View(), (std::vector<double>{-100, -100, 100, 100}));

  // Clear empties the drawing: nothing left to fit, the view stays.
  m_plot.Clear();
  EXPECT_EQ(m_plot.GetPrimitiveCount(), 0);
  m_plot.FitView();
  EXPECT_EQ(View(), (std::vector<double>{-100, -100, 100, 100}));
}

TEST_F(Plot2DTest, BadInputIsRefusedAndNoted) {
  const double nan = std::nan(""), inf = INFINITY;
  const double xs[2] = {0, nan}, ys[2] = {0, 1};
  Frame();
  m_plot.ClearCallLog();
  m_plot.DrawPolygon(-1, xs, ys);
  m_plot.DrawPolygon(2, nullptr, nullptr);
  m_plot.DrawPolygon(2, xs, ys);
  m_plot.DrawLine(0, 0, inf, 1);
  m_plot.DrawText(1, 1, 0, -2, "x");
  m_plot.DrawPointLoad(1, 1, 0, -1, nan, "");
  m_plot.SetZoomWindow(1, 1, 1, 5);
  m_plot.DrawPolygon(0, nullptr, nullptr);   // no points: accepted, draws nothing
  m_plot.DrawText(50, 50, 0, 1, nullptr);    // a null text is empty
  EXPECT_EQ(m_plot.GetCallLogLines(),
            (std::vector<std::string>{"DrawPolygon(-1, []) refused", "DrawPolygon(2, []) refused",
                                      "DrawPolygon(2, [0 0; nan 1]) refused", "DrawLine(0, 0, inf, 1) refused",
                                      "DrawText(1, 1, 0, -2, \"x\") refused",
                                      "DrawPointLoad(1, 1, 0, -1, nan, \"\") refused",
                                      "SetZoomWindow(1, 1, 1, 5) refused", "DrawPolygon(0, [])",
                                      "DrawText(50, 50, 0, 1, \"\")"}));
  EXPECT_EQ(m_plot.GetPrimitiveCount(), 2);
  m_plot.FitView();
  EXPECT_EQ(View(), (std::vector<double>{0, 0, 50, 51}));
}

TEST_F(Plot2DTest, TextWidthsCountCodePoints) {
  EXPECT_DOUBLE_EQ(m_plot.GetTextWidth(11, "ab"), 12);
  EXPECT_DOUBLE_EQ(m_plot.GetTextWidth(11, "\xC3\xA4" "b"), 12);
  EXPECT_EQ(m_plot.GetTextWidth(11, nullptr), 0);
  EXPECT_EQ(m_plot.GetTextWidth(std::nan(""), "ab"), 0);
}

// A dimension's text reads from left to right or from bottom to top
// whichever way its points run, and its box stays where the text stands:
// on the left of the direction from the first point to the second, its
// middle three quarters of the text height from the line.
TEST_F(Plot2DTest, DimensionTextsReadFromLeftToRightOrBottomToTop) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
  } cases[] = {
      {"to the right", 10, 10, 30, 10}, {"to the left", 30, 10, 10, 10},  {"upwards", 20, 4, 20, 16},
      {"downwards", 20, 16, 20, 4},     {"rising", 10, 5, 30, 15},        {"back down", 30, 15, 10, 5},
      {"falling", 10, 15, 30, 5},       {"back up", 30, 5, 10, 15},       {"steep down", 18, 16, 22, 4},
  };
  for (const Case& k : cases) {
    m_plot.Clear();
    Frame();
    m_plot.SetStyle(0, 0, 3, TRUE);
    m_plot.DrawDimension(k.x1, k.y1, k.x2, k.y2, 0, 0, 1, 0.5, "\xCE\xB5m", 2, FALSE, 0);
    const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
    ASSERT_EQ(boxes.size(), 1u) << k.name;
    const double* c = boxes[0].corners;
    const double dx = c[2] - c[0], dy = c[3] - c[1];   // along the text, y downwards
    EXPECT_TRUE(dx > 1e-6 || (std::fabs(dx) <= 1e-6 && dy < 0)) << k.name;
    const double len = std::hypot(k.x2 - k.x1, k.y2 - k.y1);
    const double lx = -(k.y2 - k.y1) / len, ly = (k.x2 - k.x1) / len;   // the left of the direction
    const double mx = (k.x1 + k.x2) / 2 + 0.75 * lx, my = (k.y1 + k.y2) / 2 + 0.75 * ly;
    // Half a pixel: glyphs a little wider than the box are set smaller
    // and stand on its lower edge.
    EXPECT_NEAR((c[0] + c[2] + c[4] + c[6]) / 4, 10 * mx, 0.5) << k.name;
    EXPECT_NEAR((c[1] + c[3] + c[5] + c[7]) / 4, 200 - 10 * my, 0.5) << k.name;
  }
}

// A dimension along a filled wall (a bearing under a pier) writes its text
// on the free side of its line, as on the left where nothing is drawn; a
// capital wider than 6/11 of its height keeps the full height.
TEST_F(Plot2DTest, ADimensionTextTakesTheFreeSideOfItsLine) {
  for (const bool wall : {false, true}) {
    m_plot.Clear();
    Frame();
    if (wall) {
      m_plot.SetStyle(0x404040, 0, 0, TRUE);
      m_plot.DrawRectangle(10, 11, 30, 18);
    }
    m_plot.SetStyle(0, 0, 3, TRUE);
    m_plot.DrawDimension(10, 10, 30, 10, 0, 0, 2, 0.5, "M", 2, FALSE, 0);
    const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const double* c = boxes[0].corners;
    // The line at y 100 of the picture (y downwards), 10 pixels a unit.
    EXPECT_EQ((c[1] + c[5]) / 2 > 100, wall);
    EXPECT_NEAR(std::hypot(c[6] - c[0], c[7] - c[1]), 20, 1e-6);
    EXPECT_EQ(textlayout::LayoutFaults(m_plot), std::vector<std::string>{});
  }
}

// A title at the top keeps its band clear of the drawing: a text at the
// top of the view no longer lies under it; a centred title (a message)
// keeps no band. Texts at the view's edges stay inside the picture.
TEST_F(Plot2DTest, ATitleAtTheTopKeepsItsBandClearOfTheDrawing) {
  for (short placement : {36, 4}) {
    m_plot.Clear();
    Frame();
    m_plot.SetStyle(0, 0, 3, TRUE);
    m_plot.DrawText(15, 18, 0, 2, "Frontansicht");   // up to the view's top edge
    m_plot.DrawText(32, 0, 0, 2, "Breite=0.24 m");   // past its right edge
    m_plot.DrawText(0, 0, 90, 2, "0.45 m");          // turned, past its left edge
    m_plot.SetTitle("Sturz (2:S)", placement, 25);
    m_plot.FitView();
    const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes.back().text, "Sturz (2:S)");
    const double top = std::min({boxes[0].corners[1], boxes[0].corners[3], boxes[0].corners[5], boxes[0].corners[7]});
    if (placement == 36) {
      EXPECT_EQ(textlayout::Faults(m_plot), std::vector<std::string>{});
      EXPECT_GE(top, 25 + 8 - 1e-9);
    } else {
      EXPECT_LT(top, 25 + 8);
    }
  }
}

// A title wider than the picture is broken into lines that fit, every
// word kept: before its parenthesis where both parts fit, else between
// words; the band at the top grows by the lines, the drawing below it, and
// a centred message is broken the same way, its lines in the middle.
TEST_F(Plot2DTest, ATitleWiderThanThePictureTakesMoreLines) {
  const struct {
    const char* title;
    short placement;
    std::vector<std::string> lines;   // empty: any that fit
  } cases[] = {
      {"Sturz: Bemessung (Fenster Achse 3)", 36, {"Sturz: Bemessung", "(Fenster Achse 3)"}},
      {"Nachzuweisendes Geschoss: Zwischengeschoss links oben", 36, {}},
      {"Keine Ergebnisse: die Position ist noch nicht berechnet", 4, {}},
  };
  // A picture tall enough for the title at its size.
  m_plot.SetWindowPos(NULL, 0, 0, 400, 400, SWP_NOZORDER | SWP_NOMOVE);
  for (const auto& c : cases) {
    m_plot.Clear();
    Frame();
    // A text up to the view's top edge, under a title at the top.
    const bool top = c.placement == 36;
    m_plot.SetStyle(0, 0, 3, TRUE);
    if (top) m_plot.DrawText(15, 18, 0, 2, "Frontansicht");
    m_plot.SetTitle(c.title, c.placement, 25);
    m_plot.FitView();
    const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
    std::vector<std::string> lines;
    std::string joined;
    for (size_t i = top ? 1 : 0; i < boxes.size(); i++) {
      joined += (lines.empty() ? "" : " ") + boxes[i].text;
      lines.push_back(boxes[i].text);
    }
    EXPECT_GE(lines.size(), 2u) << c.title;
    EXPECT_EQ(joined, c.title);
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    EXPECT_EQ(textlayout::Faults(m_plot), std::vector<std::string>{}) << c.title;
    if (top) {
      const double* f = boxes[0].corners;
      EXPECT_GE(std::min({f[1], f[3], f[5], f[7]}), static_cast<double>(lines.size()) * (25 + 4) + 4 - 1e-9);
    }
  }
}

// In a low picture a title at the top keeps at most a fifth of its height,
// shown smaller (down to 13 pixels) and broken anew at that size; where it
// fits at its size it keeps it, and a centred message keeps its size.
TEST_F(Plot2DTest, ATitleInALowPictureIsShownSmaller) {
  const struct {
    int width, height;
    short placement;
    double least, most;   // the title's text height shown, in pixels
  } cases[] = {
      {400, 400, 36, 25, 25}, {400, 200, 36, 13, 24}, {300, 120, 36, 13, 13}, {400, 200, 4, 25, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " placement " +
                 std::to_string(c.placement));
    m_plot.SetWindowPos(NULL, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOMOVE);
    m_plot.Clear();
    Frame();
    m_plot.SetTitle("Nachzuweisendes Geschoss: Kellergeschoss", c.placement, 25);
    m_plot.FitView();
    const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
    ASSERT_FALSE(boxes.empty());
    std::string joined;
    double lowest = 0;
    for (const PlotTextBox& box : boxes) {
      const double* f = box.corners;
      const double height = std::max({f[1], f[3], f[5], f[7]}) - std::min({f[1], f[3], f[5], f[7]});
      EXPECT_GE(height, c.least - 1e-9) << box.text;
      EXPECT_LE(height, c.most + 1e-9) << box.text;
      lowest = std::max({lowest, f[1], f[3], f[5], f[7]});
      joined += (joined.empty() ? "" : " ") + box.text;
    }
    EXPECT_EQ(joined, "Nachzuweisendes Geschoss: Kellergeschoss");
    EXPECT_EQ(textlayout::Faults(m_plot), std::vector<std::string>{});
    if (c.placement == 36 && c.least < c.most) {
      EXPECT_LE(lowest, 0.2 * c.height);
    }
  }
}

// A title at the top names the whole drawing: where the picture shows the
// drawing's largest level text (a view's caption) larger than the title's
// size, the title stands as large (at 1920 x 1080 the captions stood half
// as high again as the sketch's title), in the lines it has at its size,
// none wider than the picture within its margins. A turned text, a white
// one and a centred message leave it at its size.
TEST_F(Plot2DTest, ATitleStandsAsLargeAsTheDrawingsCaptions) {
  enum Shown { kKept, kCaption, kWidth };   // the title at its size, the caption's, the width's
  const char* const shortTitle = "Flachsturz (1:Flachsturz Fenster)";
  const char* const longTitle = "Nachzuweisendes Geschoss: Zwischengeschoss";
  const struct {
    const char* name;
    int width, height;
    short placement;
    double angle;
    LONG colour;
    double caption;   // its height in drawing units (the view 40 x 20)
    const char* title;
    Shown shown;
  } cases[] = {
      {"large pane", 1100, 900, 36, 0, 0, 1.2, shortTitle, kCaption},
      {"caption smaller than the title", 400, 400, 36, 0, 0, 1, shortTitle, kKept},
      {"turned caption", 1100, 900, 36, 90, 0, 1.2, shortTitle, kKept},
      {"white text", 1100, 900, 36, 0, 0xFFFFFF, 1.2, shortTitle, kKept},
      {"centred message", 1100, 900, 4, 0, 0, 1.2, shortTitle, kKept},
      // 8 pixels a unit: the caption 40 pixels high; the title, in three
      // lines at 25 pixels, as large as its longest line fits.
      {"narrow pane", 320, 900, 36, 0, 0, 5, longTitle, kWidth},
  };
  const double m = CPlotwerk2D::kEdgeMargin;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_plot.SetWindowPos(NULL, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOMOVE);
    m_plot.Clear();
    Frame();
    m_plot.SetStyle(c.colour, 0, 3, TRUE);
    m_plot.DrawText(2, 10, c.angle, c.caption, "Frontansicht");
    m_plot.SetTitle(c.title, c.placement, 25);
    m_plot.FitView();
    double caption = 0, title = 0, widest = 0;
    size_t lines = 0;
    for (const PlotTextBox& box : m_plot.GetTextBoxes()) {
      const double* f = box.corners;
      const double high = std::max({f[1], f[3], f[5], f[7]}) - std::min({f[1], f[3], f[5], f[7]});
      const double wide = std::max({f[0], f[2], f[4], f[6]}) - std::min({f[0], f[2], f[4], f[6]});
      if (box.text == "Frontansicht") {
        caption = c.angle == 0 ? high : wide;
      } else {
        title = std::max(title, high);
        widest = std::max(widest, m_plot.GetTextWidth(high, box.text.c_str()));
        lines++;
      }
    }
    ASSERT_GT(lines, 0u);
    EXPECT_LE(widest, c.width - 2 * m + 1e-6);
    switch (c.shown) {
      case kKept:
        EXPECT_DOUBLE_EQ(title, 25);
        break;
      case kCaption:
        EXPECT_GT(caption, 25);
        EXPECT_GE(title, caption - 1e-6);
        EXPECT_LE(title, 1.1 * caption);
        break;
      case kWidth:
        EXPECT_EQ(lines, 3u);
        EXPECT_GT(title, 25);
        EXPECT_LT(title, caption);
        EXPECT_GE(widest, c.width - 2 * m - 1);
        break;
    }
  }
}

// The picture keeps every glyph inside the box the control lays the text
// out by: wide digits, an umlaut and descenders, level and turned.
// The control keeps its margin from the picture's edges only for what the
// drawing shows: a frame of no line, a white line or a white dot at the
// view's edge shows nothing, and a drawing clear of the margin keeps its
// size and place (10 pixels a unit); a black frame line to the view's
// corners is shown smaller, within the margin.
TEST_F(Plot2DTest, OnlyWhatTheDrawingShowsKeepsTheMarginFromTheEdges) {
  const double m = CPlotwerk2D::kEdgeMargin;
  const struct {
    const char* name;
    LONG colour, lineStyle, fillStyle;
    bool dot;
    double left, right;   // the inner line's ends in pixels
  } cases[] = {
      {"no line, no fill", 0xFFFFFF, 4, 3, false, 50, 350},
      {"no line, a fill style", 0xFFFFFF, 4, 0, false, 50, 350},
      {"a white line", 0xFFFFFF, 0, 3, false, 50, 350},
      {"a white dot", 0xFFFFFF, 0, 0, true, 50, 350},
      // The height within the margins limits the scale: (200 - 2m) / 20.
      {"a black line", 0, 0, 3, false, 200 - 15 * (200 - 2 * m) / 20, 200 + 15 * (200 - 2 * m) / 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_plot.Clear();
    m_plot.SetStyle(c.colour, c.lineStyle, c.fillStyle, TRUE);
    if (c.dot) {
      m_plot.DrawArc(0.05, 10, 0.1, 10, 0.1, 10);   // a full circle at the left edge
      m_plot.DrawArc(39.95, 10, 40, 10, 40, 10);    // and at the right
      m_plot.SetStyle(0xFFFFFF, 4, 3, TRUE);
    }
    m_plot.DrawLine(0, 0, 40, 20);
    m_plot.SetStyle(0, 0, 3, TRUE);
    m_plot.DrawLine(5, 10, 35, 10);
    m_plot.FitView();
    double x0 = 0, x1 = 0, y = 0;
    m_plot.ToPicture(5, 10, &x0, &y);
    m_plot.ToPicture(35, 10, &x1, &y);
    EXPECT_NEAR(x0, c.left, 0.01);
    EXPECT_NEAR(x1, c.right, 0.01);
  }
}

TEST_F(Plot2DTest, GlyphsStayInsideTheirTextBoxes) {
  Frame();
  m_plot.SetStyle(0, 0, 3, TRUE);
  m_plot.DrawText(2, 14, 0, 3, "0.261 MN/m\xC2\xB2");
  m_plot.DrawText(2, 4, 0, 3, "\xC3\x84gypten 22.2 %");
  m_plot.DrawText(36, 2, 90, 3, "Wg 1.50 m");
  const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  BmpImage image = SavedBmp();
  int inked = 0;
  for (int y = 0; y < 200; y++) {
    for (int x = 0; x < 400; x++) {
      if (image.At(x, y) == 0xFFFFFFu) continue;
      inked++;
      bool inside = false;
      for (const PlotTextBox& b : boxes) {
        double xmin = std::min({b.corners[0], b.corners[2], b.corners[4], b.corners[6]});
        double xmax = std::max({b.corners[0], b.corners[2], b.corners[4], b.corners[6]});
        double ymin = std::min({b.corners[1], b.corners[3], b.corners[5], b.corners[7]});
        double ymax = std::max({b.corners[1], b.corners[3], b.corners[5], b.corners[7]});
        inside = inside || (x >= xmin - 1 && x <= xmax && y >= ymin - 1 && y <= ymax);
      }
      EXPECT_TRUE(inside) << "ink at " << x << ", " << y;
      if (!inside) return;
    }
  }
  EXPECT_GT(inked, 300);
  SaveTestPicture(m_plot, "texts-in-their-boxes");
}

// A label drawn over a dark hatched fill (a masonry wall's section) stays
// readable: its glyphs stand on the picture's background colour, within
// the label's box, while the fill around the box stays as it was. In EMF
// the text over the fill is written on an opaque background box; a text
// on the bare background is not.
TEST_F(Plot2DTest, ALabelOverADarkHatchKeepsItsContrast) {
  Frame();
  m_plot.SetStyle(0x4A3A2A, 0, 0, TRUE);   // a dark slate solid fill
  m_plot.DrawRectangle(2, 2, 38, 18);
  m_plot.SetStyle(0x101010, 0, 1, TRUE);   // and a dark diagonal hatch over it
  m_plot.DrawRectangle(2, 2, 38, 18);
  m_plot.SetStyle(0xC04040, 0, 3, TRUE);   // the blue of the dimension texts
  m_plot.DrawText(8, 8, 0, 2.5, "0.24 m");
  m_plot.DrawText(1, 19, 0, 1, "frei");  // on the bare background
  const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  BmpImage image = SavedBmp();
  SaveTestPicture(m_plot, "label-over-hatch");
  const PlotTextBox& b = boxes[0];
  const int x0 = static_cast<int>(std::ceil(std::min({b.corners[0], b.corners[2], b.corners[4], b.corners[6]})));
  const int x1 = static_cast<int>(std::max({b.corners[0], b.corners[2], b.corners[4], b.corners[6]}));
  const int y0 = static_cast<int>(std::ceil(std::min({b.corners[1], b.corners[3], b.corners[5], b.corners[7]})));
  const int y1 = static_cast<int>(std::max({b.corners[1], b.corners[3], b.corners[5], b.corners[7]}));
  ASSERT_TRUE(x0 > 25 && x1 < 375 && y0 > 25 && y1 < 175) << x0 << " " << x1 << " " << y0 << " " << y1;
  auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  auto light = [&](uint32_t p) { return channel(p, 0) >= 0xD0 && channel(p, 8) >= 0xD0 && channel(p, 16) >= 0xD0; };
  // The text's own pixels: near its blue (0x4040C0 as RGB).
  auto text = [&](uint32_t p) {
    return channel(p, 16) < 0x70 && channel(p, 8) < 0x70 && channel(p, 0) > 0x90;
  };
  int glyph = 0, framed = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      if (!text(image.At(x, y))) continue;
      glyph++;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; dy++)
        for (int dx = -2; dx <= 2 && !near; dx++) near = light(image.At(x + dx, y + dy));
      framed += near ? 1 : 0;
    }
  EXPECT_GT(glyph, 40);
  EXPECT_GE(framed, glyph * 95 / 100) << framed << " of " << glyph << " glyph pixels stand by a light one";
  // Outside the box the fill is untouched: no light pixel just beside it.
  for (int x = x0; x <= x1; x++) {
    EXPECT_FALSE(light(image.At(x, y0 - 2))) << x;
    EXPECT_FALSE(light(image.At(x, y1 + 2))) << x;
  }

  ASSERT_TRUE(m_plot.SaveEmf("hatch.emf"));
  const auto records = EmfRecordsWithFirstWord(QorReadFile(m_dir.Os("hatch.emf")));
  std::vector<uint32_t> modes;   // the background mode in force at each text
  uint32_t mode = 0;
  for (const auto& [type, first] : records) {
    if (type == 18) mode = first;   // EMR_SETBKMODE
    if (type == 84) modes.push_back(mode);   // EMR_EXTTEXTOUTW
  }
  EXPECT_EQ(modes, (std::vector<uint32_t>{2, 1}));   // OPAQUE over the fill, TRANSPARENT beside it
}

// A text on the bare background is drawn without an outline: a line that
// runs through its box stays whole beside the glyphs (an outline in the
// background colour would cut a gap into it around every glyph).
TEST_F(Plot2DTest, ATextBesideEveryFillIsNotOutlined) {
  Frame();
  m_plot.SetStyle(0x000000, 0, 3, TRUE);
  m_plot.DrawLine(2, 10, 38, 10);          // the line through the text's box at pixel row 100
  m_plot.SetStyle(0xC04040, 0, 3, TRUE);
  m_plot.DrawText(8, 9, 0, 2.5, "0.24 m");   // its box from row 115 up to row 90
  m_plot.SetStyle(0x4A3A2A, 0, 0, TRUE);
  m_plot.DrawRectangle(2, 14, 38, 18);     // a fill elsewhere
  BmpImage image = SavedBmp();
  SaveTestPicture(m_plot, "text-on-bare-background");
  auto light = [](uint32_t p) { return (p & 0xFF) >= 0xD0 && ((p >> 8) & 0xFF) >= 0xD0 && ((p >> 16) & 0xFF) >= 0xD0; };
  int gaps = 0;
  for (int x = 30; x < 370; x++) gaps += light(image.At(x, 100)) ? 1 : 0;
  EXPECT_EQ(gaps, 0) << "light pixels on the line through the text";
}

TEST_F(Plot2DTest, AClickReportsTheTopmostCodedPrimitive) {
  Frame();
  m_plot.SetStyle(0, 0, 3, TRUE);
  m_plot.SetElementCode(7, 2);
  m_plot.DrawRectangle(10, 5, 20, 15);   // inside counts, unfilled too
  m_plot.SetElementCode(8, 2);
  m_plot.DrawLine(15, 1, 15, 19);        // on top of the rectangle
  m_plot.SetElementCode(0, 0);
  m_plot.DrawRectangle(1, 1, 39, 19);    // uncoded: never reported
  Mouse(WM_LBUTTONDOWN, 12, 10);
  Mouse(WM_LBUTTONUP, 12, 10);
  Mouse(WM_LBUTTONDOWN, 15.2, 10);       // within 4 pixels of the line
  Mouse(WM_LBUTTONUP, 15.2, 10);
  Mouse(WM_LBUTTONDOWN, 30, 10);         // nothing coded there
  Mouse(WM_LBUTTONUP, 30, 10);
  EXPECT_EQ(m_parent.events, (std::vector<std::string>{"element 7 at 12 10", "element 8 at 15.2 10"}));
}

TEST_F(Plot2DTest, ADragFromADraggableElementReportsTheMove) {
  Frame();
  m_plot.SetElementCode(9, 3);
  m_plot.DrawLine(20, 0, 20, 20);
  m_plot.SetElementCode(4, 0);
  m_plot.DrawLine(30, 0, 30, 20);
  // Position events off: a pick but no drag.
  Mouse(WM_LBUTTONDOWN, 20, 10);
  Mouse(WM_LBUTTONUP, 24, 10);
  m_plot.EnablePositionEvents(TRUE);
  Mouse(WM_LBUTTONDOWN, 20, 10);
  Mouse(WM_MOUSEMOVE, 22, 10);
  Mouse(WM_LBUTTONUP, 24, 9);
  Mouse(WM_LBUTTONDOWN, 30, 10);   // mode 0: picked, not dragged
  Mouse(WM_LBUTTONUP, 33, 10);
  EXPECT_EQ(m_parent.events, (std::vector<std::string>{"element 9 at 20 10", "element 9 at 20 10", "drag 4 -1",
                                                       "element 4 at 30 10"}));
}

TEST_F(Plot2DTest, TheContextMenuRunsThroughTheDriverAndEndsWithClear) {
  m_plot.AddMenuItem("Schrift (100%)\\(+) erh\xC3\xB6hen", 40, TRUE, FALSE);
  m_plot.AddMenuItem("-------", 2048, FALSE, FALSE);
  m_plot.AddMenuItem("Lasten", 100, TRUE, TRUE);
  m_plot.AddMenuItem("Auflager", 140, FALSE, FALSE);
  CQorUIDriver::Instance().ScriptMenuItem("Schrift (100%)\\(+) erh\xC3\xB6hen");
  EXPECT_TRUE(QorMouseClick(m_plot.m_hWnd, 10, 10, true));
  CQorUIDriver::Instance().ScriptMenuItem("Auflager");   // disabled: nothing chosen
  EXPECT_TRUE(QorMouseClick(m_plot.m_hWnd, 10, 10, true));
  EXPECT_EQ(m_parent.events, std::vector<std::string>{"menu2d 40"});
  const auto& menus = CQorUIDriver::Instance().Menus();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].lines.size(), 5u);
  m_plot.Clear();
  EXPECT_TRUE(QorMouseClick(m_plot.m_hWnd, 10, 10, true));
  EXPECT_EQ(CQorUIDriver::Instance().Menus().size(), 2u);
}

TEST_F(Plot2DTest, RestylingByCodeShowsInThePicture) {
  Frame();
  m_plot.SetStyle(0x0000FF, 0, 0, TRUE);   // red, filled
  m_plot.SetElementCode(5, 2);
  m_plot.DrawRectangle(10.05, 5, 20, 15);   // the left edge on pixel column 100
  m_plot.SetElementCode(0, 0);
  m_plot.SetStyle(0x00FF00, 4, 0, TRUE);   // green fill, no line
  m_plot.DrawArc(30, 10, 33, 10, 33, 10);
  BmpImage before = SavedBmp();
  ASSERT_EQ(before.width, 400);
  ASSERT_EQ(before.height, 200);
  EXPECT_EQ(before.At(150, 100), Rgb(0x0000FF));
  EXPECT_EQ(before.At(300, 100), Rgb(0x00FF00));
  EXPECT_EQ(before.At(50, 50), 0xFFFFFFu);
  m_plot.SetElementStyle(5, 0xFF0000, 0, 3);   // blue outline, no fill
  BmpImage after = SavedBmp();
  EXPECT_EQ(after.At(150, 100), 0xFFFFFFu);
  EXPECT_EQ(after.At(100, 100), Rgb(0xFF0000));
}

TEST_F(Plot2DTest, TextInABoxIsFramedAQuarterOfItsHeightAway) {
  // "ab" 2 high is 24/11 wide; its frame reaches 0.5 beyond it on every
  // side, turned with the text.
  const double w = 24.0 / 11;
  struct Case {
    double angle;
    std::vector<double> view;
  } cases[] = {{0, {9.5, 4.5, 10 + w + 0.5, 7.5}}, {90, {7.5, 4.5, 10.5, 5 + w + 0.5}}};
  for (const Case& c : cases) {
    m_plot.Clear();
    m_plot.DrawTextInBox(10, 5, c.angle, 2, "ab");
    m_plot.FitView();
    std::vector<double> view = View();
    for (size_t i = 0; i < 4; i++) EXPECT_NEAR(view[i], c.view[i], 1e-9) << c.angle << " " << i;
    EXPECT_EQ(m_plot.GetPrimitiveCount(), 1);
  }
  m_plot.ClearCallLog();
  m_plot.DrawTextInBox(1, 1, 0, -2, "x");
  m_plot.DrawTextInBox(1, std::nan(""), 0, 2, "x");
  m_plot.DrawTextInBox(1, 1, 0, 2, nullptr);
  EXPECT_EQ(m_plot.GetCallLogLines(),
            (std::vector<std::string>{"DrawTextInBox(1, 1, 0, -2, \"x\") refused",
                                      "DrawTextInBox(1, nan, 0, 2, \"x\") refused", "DrawTextInBox(1, 1, 0, 2, \"\")"}));
  EXPECT_EQ(m_plot.GetPrimitiveCount(), 2);

  // In the picture: the frame in the line colour, never filled, and a click
  // on it reports the element.
  m_plot.Clear();
  Frame();
  m_plot.SetStyle(0x0000FF, 0, 0, TRUE);   // red, a fill that the frame ignores
  m_plot.SetElementCode(4, 2);
  m_plot.DrawTextInBox(10.05, 5.05, 0, 4, "AB");   // frame x 9.05 .. 11.05 + 48/11, y 4.05 .. 10.05
  m_plot.SetElementCode(0, 0);
  BmpImage image = SavedBmp();
  EXPECT_EQ(image.At(90, 130), Rgb(0x0000FF));    // the frame's left side
  EXPECT_EQ(image.At(95, 130), 0xFFFFFFu);        // between frame and text
  EXPECT_EQ(image.At(120, 99), Rgb(0x0000FF));    // the frame's top
  Mouse(WM_LBUTTONDOWN, 9, 5);
  Mouse(WM_LBUTTONUP, 9, 5);
  EXPECT_EQ(m_parent.events, std::vector<std::string>{"element 4 at 9 5"});
  SaveTestPicture(m_plot, "text-in-box");
}

TEST_F(Plot2DTest, PngAndEmfHoldTheDrawing) {
  Frame();
  m_plot.SetStyle(0x0000FF, 0, 0, TRUE);
  m_plot.DrawRectangle(10, 5, 20, 15);
  m_plot.DrawArc(30, 10, 33, 10, 33, 10);
  m_plot.DrawText(1, 1, 0, 2, "Text");
  ASSERT_TRUE(m_plot.SavePng("pic.png"));
  cairo_surface_t* png = cairo_image_surface_create_from_png(m_dir.Os("pic.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 400);
  const unsigned char* data = cairo_image_surface_get_data(png);
  uint32_t px;
  memcpy(&px, data + 100 * cairo_image_surface_get_stride(png) + 4 * 150, 4);
  EXPECT_EQ(px & 0xFFFFFF, Rgb(0x0000FF));
  cairo_surface_destroy(png);

  ASSERT_TRUE(m_plot.SaveEmf("pic.emf"));
  std::vector<uint32_t> types = EmfRecordTypes(QorReadFile(m_dir.Os("pic.emf")));
  ASSERT_FALSE(types.empty());
  auto count = [&](uint32_t t) { return std::count(types.begin(), types.end(), t); };
  EXPECT_EQ(count(43), 1);              // EMR_RECTANGLE: the background
  EXPECT_GE(count(3) + count(86), 1);   // EMR_POLYGON(16): the rectangle
  EXPECT_EQ(count(42), 1);              // EMR_ELLIPSE: the circle
  EXPECT_GE(count(83) + count(84), 1);  // EMR_EXTTEXTOUTA/W: the text
}

// An office suite reads the text of an EMF record by the record's kind: the
// wide record carries the characters themselves, whatever its code page.
TEST_F(Plot2DTest, EmfTextIsWrittenAsUtf16) {
  Frame();
  m_plot.DrawText(1, 1, 0, 2, "Innentür Größe");
  m_plot.DrawText(1, 5, 0, 2, "ψ2 = 0.77 ‰ \xF0\x9D\x9C\x8E");  // a character beyond U+FFFF
  m_plot.DrawText(1, 9, 0, 2, "a\xFF" "b");                         // an invalid byte
  ASSERT_TRUE(m_plot.SaveEmf("text.emf"));
  const std::string emf = QorReadFile(m_dir.Os("text.emf"));
  std::vector<uint32_t> types = EmfRecordTypes(emf);
  EXPECT_EQ(std::count(types.begin(), types.end(), 83u), 0);  // no single-byte text record
  EXPECT_EQ(EmfWideTexts(emf), (std::vector<std::u16string>{u"Innentür Größe", u"ψ2 = 0.77 ‰ \U0001D70E",
                                                             u"a\uFFFDb"}));
}

// A text holding a byte that is no UTF-8 (an old document's text) is set
// with a replacement character in its place, and what is drawn after it,
// in the same picture and in later ones, still shows and measures as
// before: the text once left the picture's and the measuring drawing
// context broken, so that nothing drawn after it showed and every later
// text of the process measured 0 pixels wide.
TEST_F(Plot2DTest, ATextWithABadByteBreaksNothingAfterIt) {
  Frame();
  m_plot.DrawText(1, 1, 0, 2, "ab");
  const std::vector<PlotTextBox> before = m_plot.GetTextBoxes();
  ASSERT_EQ(before.size(), 1u);
  m_plot.DrawText(1, 5, 0, 2, "a\xFF" "b");
  m_plot.SetStyle(0x0000FF, 0, 0, TRUE);   // red, filled
  m_plot.DrawRectangle(10.05, 5, 20, 15);
  const BmpImage image = SavedBmp();
  EXPECT_EQ(image.At(150, 100), Rgb(0x0000FF));
  const std::vector<PlotTextBox> boxes = m_plot.GetTextBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (int i = 0; i < 8; i++) EXPECT_NEAR(boxes[0].corners[i], before[0].corners[i], 1e-9) << i;
  const double wide = std::hypot(boxes[1].corners[2] - boxes[1].corners[0], boxes[1].corners[3] - boxes[1].corners[1]);
  EXPECT_GT(wide, std::hypot(before[0].corners[2] - before[0].corners[0], before[0].corners[3] - before[0].corners[1]));
}

TEST_F(Plot2DTest, FarOffButFiniteDrawingsStillSave) {
  Frame();
  m_plot.SetStyle(0, 0, 0, TRUE);
  m_plot.DrawLine(1, 1, 1e300, -1e300);
  m_plot.DrawText(2, 2, 0, 1e200, "huge");
  m_plot.DrawArc(3, 3, 1e250, 3, 1e250, 3);
  m_plot.DrawRectangle(10, 5, 20, 15);
  m_plot.SetZoomWindow(10, 5, 10.000001, 5.000001);
  EXPECT_TRUE(m_plot.SavePng("far.png"));
  EXPECT_TRUE(m_plot.SaveEmf("far.emf"));
  EXPECT_FALSE(EmfRecordTypes(QorReadFile(m_dir.Os("far.emf"))).empty());
}

TEST_F(Plot2DTest, AFailedSaveReturnsFalseAndLeavesNothing) {
  Frame();
  QorWriteFile(m_dir.Os("old.emf"), "old");
  chmod(m_dir.Os("old.emf").c_str(), 0444);
  EXPECT_FALSE(m_plot.SaveEmf("old.emf"));
  EXPECT_EQ(QorReadFile(m_dir.Os("old.emf")), "old");
  EXPECT_FALSE(m_plot.SaveEmf("missing\\pic.emf"));
  EXPECT_FALSE(m_plot.SavePng(""));
  EXPECT_FALSE(m_plot.SaveBitmap(nullptr));
  CFileFind find;
  int files = 0;
  for (BOOL more = find.FindFile(m_dir.Win("*").c_str()); more;) {
    more = find.FindNextFile();
    if (!find.IsDots()) files++;
  }
  EXPECT_EQ(files, 1);
}

// The same picture saved again leaves its file alone (the same file, not a
// new one renamed over it); a changed picture replaces it.
TEST_F(Plot2DTest, AnUnchangedPictureIsNotWrittenAgain) {
  Frame();
  m_plot.DrawRectangle(10, 5, 20, 15);
  auto inode = [&](const char* name) {
    struct stat st;
    return stat(m_dir.Os(name).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  ASSERT_TRUE(m_plot.SaveEmf("same.emf"));
  const std::string first = QorReadFile(m_dir.Os("same.emf"));
  const auto before = inode("same.emf");
  ASSERT_TRUE(m_plot.SaveEmf("same.emf"));
  EXPECT_EQ(inode("same.emf"), before);
  m_plot.DrawLine(1, 1, 30, 20);
  ASSERT_TRUE(m_plot.SaveEmf("same.emf"));
  EXPECT_NE(QorReadFile(m_dir.Os("same.emf")), first);
}

// The results page saves the sketches' pictures each time it opens: a
// picture whose drawing and size are those of what its file still holds
// is not rendered again; a changed drawing, another size, a file changed or
// removed since is rendered and written.
TEST_F(Plot2DTest, AnUnchangedPictureIsRenderedOnce) {
  Frame();
  m_plot.DrawRectangle(10, 5, 20, 15);
  m_plot.DrawText(1, 1, 0, 2, "Wand");
  ASSERT_TRUE(m_plot.SaveEmf("once.emf"));
  const std::string first = QorReadFile(m_dir.Os("once.emf"));
  const struct {
    const char* what;
    std::function<void()> change;
    bool rendered;
  } steps[] = {
      {"nothing changed", [] {}, false},
      {"the file changed", [&] { QorWriteFile(m_dir.Os("once.emf"), "other"); }, true},
      {"the file removed", [&] { std::remove(m_dir.Os("once.emf").c_str()); }, true},
      {"nothing changed again", [] {}, false},
      {"the drawing changed", [&] { m_plot.DrawLine(1, 1, 30, 20); }, true},
      {"another size", [&] { m_plot.SetWindowPos(nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const size_t before = plotwerk::PicturesRendered();
    ASSERT_TRUE(m_plot.SaveEmf("once.emf"));
    EXPECT_EQ(plotwerk::PicturesRendered() - before, step.rendered ? 1u : 0u);
    const std::string now = QorReadFile(m_dir.Os("once.emf"));
    EXPECT_FALSE(EmfRecordTypes(now).empty());
    if (std::string(step.what).starts_with("the file")) {
      EXPECT_EQ(now, first);
    }
  }
}

// A save draws the picture once: where there is nothing to compare with,
// its calls are summed as they are drawn; where the file may still hold it,
// the summed calls are kept and played onto the picture when they differ.
// A picture played so is the picture drawn straight.
TEST_F(Plot2DTest, ASaveDrawsThePictureOnce) {
  int drawings = 0;
  plotwerk::Colour fill = 0x2080C0;
  auto draw = [&](plotwerk::Canvas& canvas, int width, int height) {
    ++drawings;
    canvas.Background(0xFFFFFF);
    const double box[] = {10, 10, width - 10.0, 10, width - 10.0, height - 10.0, 10, height - 10.0};
    canvas.Path(box, 4, true, {0x000000, 0}, {fill, 0});
    canvas.Arc(width / 2.0, height / 2.0, 30, 0, 3.14, false, {0x0000FF, 1}, {0, plotwerk::kFillNone});
    canvas.Text(20, 60, 15, 14, 60, "Wand 1", 0x000000);
  };
  auto save = [&](const char* name) {
    drawings = 0;
    EXPECT_TRUE(plotwerk::SavePicture(m_plot.m_hWnd, m_dir.Win(name).c_str(), plotwerk::PictureFormat::Png, draw));
    EXPECT_EQ(drawings, 1) << name;
    return QorReadFile(m_dir.Os(name));
  };
  const size_t rendered = plotwerk::PicturesRendered();
  const std::string first = save("once.png");
  save("once.png");
  EXPECT_EQ(plotwerk::PicturesRendered() - rendered, 1u);
  fill = 0x40C040;
  const std::string played = save("once.png");
  EXPECT_EQ(plotwerk::PicturesRendered() - rendered, 2u);
  EXPECT_NE(played, first);
  EXPECT_EQ(played, save("straight.png"));
}

TEST(Plot2DWithoutWindow, DoesNothingAndAnswersZero) {
  CPlotwerk2D plot;
  plot.EnableCallLog(TRUE);
  plot.DrawLine(0, 0, 1, 1);
  plot.FitView();
  double x = 5;
  plot.GetExtents(&x, nullptr, nullptr, nullptr);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(plot.GetTextWidth(11, "ab"), 0);
  EXPECT_FALSE(plot.SaveEmf("x.emf"));
  EXPECT_TRUE(plot.GetCallLog().empty());
  EXPECT_EQ(CPlotwerk2D::FromWnd(&plot), nullptr);
  EXPECT_EQ(CPlotwerk2D::FromWnd(nullptr), nullptr);
}

TEST_F(Plot2DTest, AWindowOfTheClassIsAControlAndOthersAreNot) {
  EXPECT_EQ(CPlotwerk2D::FromWnd(&m_plot), &m_plot);
  EXPECT_EQ(CPlotwerk2D::FromWnd(&m_parent), nullptr);
  HWND other = ::CreateWindowEx(0, QOR_PLOTWERK2D_CLASS, "", WS_CHILD, 0, 0, 10, 10, m_parent.m_hWnd, NULL,
                                AfxGetInstanceHandle(), NULL);
  CPlotwerk2D* temporary = CPlotwerk2D::FromWnd(CWnd::FromHandle(other));
  ASSERT_NE(temporary, nullptr);
  EXPECT_DOUBLE_EQ(temporary->GetTextWidth(11, "a"), 6);
}

}  // namespace
