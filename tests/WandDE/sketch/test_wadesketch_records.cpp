// The sketch records and point sets of reinforced masonry, flat lintel,
// bearing pressure and partial-area pressure: values read from the current
// entry, zeros completed in proportion with the symbol as label, and the
// points the builders draw from. Pure functions: no window is involved.
#include <WadeData.h>

#include <DrawingColors.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

class WadeSketchRecords : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    data = std::make_unique<CWadeData>();
  }
  void TearDown() override {
    data.reset();
    QorTestFolder::TearDown();
  }
  std::unique_ptr<CWadeData> data;
};

std::string Text(const CString& s) { return std::string(static_cast<const char*>(s)); }

constexpr double kTol = 1e-6;

}  // namespace

TEST_F(WadeSketchRecords, ColourHeadFollowsTheDrawingColourTable) {
  DrawingColors[1] = 0x000011;
  DrawingColors[2] = 0x000022;
  DrawingColors[3] = 0x000033;
  DrawingColors[6] = 0x000066;
  WadeSketchBase head;
  FillSketchColors(&head);
  const COLORREF want[] = {0x11,     0x22,     0x33,     0xC0C0C0, 0xC0C0C0, 0x808080, 0x808080,
                           0x66,     0x66,     0xD4D4D4, 0xD4D4D4, 0,        0x808080};
  const COLORREF got[] = {head.masonryColor2D,  head.masonryColor3D,   head.masonryAltColor, head.hatchColor2D,
                          head.hatchColor3D,    head.greyColorA,       head.greyColorB,      head.concreteColor2D,
                          head.concreteColor3D, head.lightGreyColorA,  head.lightGreyColorB, head.rebarColor2D,
                          head.rebarColor3D};
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(got[i], want[i]) << "field " << i;
  ResetDrawingColors();
}

TEST_F(WadeSketchRecords, BemaCompletesZerosAndPlacesTheBars) {
  struct Case {
    double b, d, h;
    const char *wl, *hl, *dl;
    double eb, ed, eh;
  } cases[] = {
      {0.30, 0.50, 0.45, "0.30 m", "0.50 m", "0.45 m", 0.30, 0.50, 0.45},
      {0, 0.60, 0, "b", "0.60 m", "h", 0.20, 0.60, 0.17},
      {0, 0, 0, "b", "d", "h", 1.0, 3.0, 0.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wl);
    data->bema.entries.assign(1, WadeBemaItem{});
    data->bema.entries[0].b = c.b;
    data->bema.entries[0].d = c.d;
    data->bema.entries[0].h = c.h;
    WadeBemaSketch s;
    data->GetBemaSketch(&s);
    EXPECT_EQ(Text(s.widthLabel), c.wl);
    EXPECT_EQ(Text(s.heightLabel), c.hl);
    EXPECT_EQ(Text(s.depthLabel), c.dl);
    EXPECT_NEAR(s.width, c.eb, kTol);
    EXPECT_NEAR(s.height, c.ed, kTol);
    EXPECT_NEAR(s.depth, c.eh, kTol);
    // Half (a quarter of) the cover, but no thicker than a fifth (tenth) of
    // the width: the completed zeros (cover 2.15 on a width of 1.0) drew
    // four bars that overran each other and the section.
    EXPECT_NEAR(s.barDiameter, std::min((c.ed - c.eh) / 2, c.eb / 5), kTol);
    EXPECT_NEAR(s.topBarDiameter, std::min((c.ed - c.eh) / 4, c.eb / 10), kTol);
    EXPECT_LT(4 * s.barDiameter, c.eb);
    WadeBemaPoints p;
    CalcBemaSketchPoints(&p, s);
    EXPECT_NEAR(p[5].y - p[4].y, s.barDiameter, kTol);      // the bands as thick as the bars
    EXPECT_NEAR(p[9].y - p[8].y, s.topBarDiameter, kTol);
    // Four bottom bars at d - h, two top bars at h, across the section.
    const double x0 = 1.8 * c.eb + 2 * c.eb;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(p[22 + i].y, c.ed - c.eh, kTol);
      EXPECT_NEAR(p[22 + i].x, x0 + c.eb / 8 + i * c.eb / 4, kTol);
    }
    EXPECT_NEAR(p[26].y, c.eh, kTol);
    EXPECT_NEAR(p[27].x, x0 + 0.75 * c.eb, kTol);
    EXPECT_NEAR(p[34].x, -0.5 * c.eb - 0.4 * c.eb, kTol);
    EXPECT_NEAR(p[35].x, x0 + 1.5 * c.eb + 0.4 * c.eb, kTol);
    EXPECT_NEAR(p[35].y, c.ed + 0.6 * c.eb + 0.4 * c.eb, kTol);
  }
  // The first case in figures: bars of 0.025 at 0.05, top bars of 0.0125.
  data->bema.entries[0].b = 0.30;
  data->bema.entries[0].d = 0.50;
  data->bema.entries[0].h = 0.45;
  WadeBemaSketch s;
  data->GetBemaSketch(&s);
  EXPECT_NEAR(s.barDiameter, 0.025, kTol);
  EXPECT_NEAR(s.topBarDiameter, 0.0125, kTol);
}

TEST_F(WadeSketchRecords, FlasWallOpeningAndLintel) {
  data->flas.entries.assign(1, WadeFlasItem{});
  WadeFlasItem& e = data->flas.entries[0];
  e.lw = 1.01;
  e.la = 0.115;
  e.b = 0.115;
  e.d = 0.24;
  e.h = 0.20;
  WadeFlasSketch s;
  data->GetFlasSketch(&s);
  EXPECT_NEAR(s.wallHeight, 1.116, kTol);
  EXPECT_FALSE(s.masonryLintel);
  WadeFlasPoints p;
  CalcFlasSketchPoints(&p, s);
  EXPECT_NEAR(p[3].x, 1.47, kTol);                            // the wall shown
  EXPECT_NEAR(p[24].y - p[20].y, 0.04, kTol);                 // bars above the lintel bottom
  EXPECT_NEAR(p[6].x - p[5].x, 1.01, kTol);                   // the opening
  EXPECT_NEAR(p[10].x - p[9].x, 1.01 + 2 * 0.115, kTol);      // the lintel over both bearings
  EXPECT_NEAR(p[1].y, s.openingHeight + 0.24 + 1.116, kTol);  // masonry above the lintel

  // The labels show the values as typed, rounded half away from zero:
  // 0.175 and 0.365 (stored just below) as 0.18 m and 0.37 m.
  e.b = 0.175;
  e.d = 0.365;
  e.h = 0.2;
  data->GetFlasSketch(&s);
  EXPECT_EQ(Text(s.widthLabel), "0.18 m");
  EXPECT_EQ(Text(s.heightLabel), "0.37 m");

  // Only the clear span given: the rest in proportion, the symbols as labels.
  e = WadeFlasItem{};
  e.lw = 1.0;
  e.imat = 1;
  data->GetFlasSketch(&s);
  EXPECT_EQ(Text(s.clearSpanLabel), "1.00 m");
  EXPECT_EQ(Text(s.bearingLabel), "b");
  EXPECT_EQ(Text(s.widthLabel), "qb");
  EXPECT_EQ(Text(s.heightLabel), "qh");
  EXPECT_EQ(Text(s.depthLabel), "qs");
  EXPECT_NEAR(s.bearingLength, 0.25, kTol);
  EXPECT_NEAR(s.width, 0.175, kTol);
  EXPECT_NEAR(s.height, 0.5, kTol);
  EXPECT_NEAR(s.depth, 0.45, kTol);
  EXPECT_TRUE(s.masonryLintel);
}

// The cross-section's two pairs of bars lie inside the U-shell, above its
// bottom and clear of its sides and of each other, and the shell's sides do
// not meet, however narrow the section against the span (the example's
// 0.17 m under 1.50 m drew the bars beside the section).
TEST_F(WadeSketchRecords, FlasBarsLieInsideTheSection) {
  const struct {
    double lw, la, b, d, h;
  } cases[] = {
      {1.50, 0.15, 0.17, 0.25, 0.22},   // the example
      {1.01, 0.115, 0.115, 0.24, 0.20},
      {3.00, 0.20, 0.115, 0.24, 0.21},  // a long span over a narrow section
      {1.00, 0, 0, 0, 0},               // the rest in proportion
      {0.80, 0.10, 0.365, 0.50, 0.40},  // a wide section
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lw << " " << c.b << " " << c.d << " " << c.h);
    data->flas.entries.assign(1, WadeFlasItem{});
    WadeFlasItem& e = data->flas.entries[0];
    e.lw = c.lw;
    e.la = c.la;
    e.b = c.b;
    e.d = c.d;
    e.h = c.h;
    WadeFlasSketch s;
    data->GetFlasSketch(&s);
    WadeFlasPoints p;
    CalcFlasSketchPoints(&p, s);
    const double sh = s.shellThickness, r = s.barDiameter / 2;
    ASSERT_GT(sh, 0);
    ASSERT_GT(r, 0);
    // The shell's inner outline inside the section, its sides apart.
    EXPECT_LT(p[27].x, p[30].x);
    EXPECT_GT(p[28].y, p[20].y);
    EXPECT_LT(p[28].y, p[21].y);
    // Bars at p[24] and p[25], each a pair a diameter either side.
    const double centres[] = {p[24].x - 2 * r, p[24].x + 2 * r, p[25].x - 2 * r, p[25].x + 2 * r};
    for (double x : centres) {
      EXPECT_GE(x - r, p[27].x - 1e-9);   // clear of the shell's left side
      EXPECT_LE(x + r, p[30].x + 1e-9);   // and its right one
    }
    EXPECT_LE(centres[1] + r, centres[2] - r + 1e-9);   // the pairs apart
    EXPECT_GE(p[24].y - r, p[28].y - 1e-9);             // on the shell's bottom
    EXPECT_LE(p[24].y + r, p[21].y);                     // below the section's top
    EXPECT_NEAR(p[24].y, p[25].y, kTol);
  }
}

TEST_F(WadeSketchRecords, PresBearingInBothDirections) {
  data->pres.entries.assign(1, WadePresItem{});
  WadePresItem& e = data->pres.entries[0];
  e.hw = 2.50;
  e.dw = 0.24;
  e.ll = 0.20;
  e.bl = 0.24;
  e.tl = 0.10;
  e.a1 = 0.05;
  e.lri = 0;   // in wall direction
  WadePresSketch s;
  data->GetPresSketch(&s);
  EXPECT_NEAR(s.unit, 0.175, kTol);
  EXPECT_NEAR(s.spreadDepth, 1.05, kTol);
  EXPECT_NEAR(s.loadLength, 0.20, kTol);
  EXPECT_NEAR(s.loadWidth, 0.24, kTol);
  WadePresPoints p;
  CalcPresSketchPoints(&p, s);
  EXPECT_NEAR(p[10].x, 2.00, kTol);   // 0.8 hw
  EXPECT_NEAR(p[5].x, 1.75, kTol);
  EXPECT_NEAR(p[7].x, 1.95, kTol);
  // The spread line would end at 2.556; it is cut at the wall end, on the line.
  EXPECT_NEAR(p[16].x, 2.00, kTol);
  EXPECT_NEAR(p[18].x, 2.00, kTol);
  EXPECT_NEAR(p[18].y, 2.40 - 0.05 / std::tan(M_PI / 6), kTol);
  EXPECT_NEAR(p[14].x, 1.75 - 1.05 * std::tan(M_PI / 6), kTol);

  e.lri = 1;   // across the wall
  data->GetPresSketch(&s);
  EXPECT_TRUE(s.bearingAcrossWall);
  CalcPresSketchPoints(&p, s);
  EXPECT_NEAR(p[10].x, 4.00, kTol);   // 1.6 hw
  EXPECT_NEAR(p[5].x, 1.90, kTol);
  EXPECT_NEAR(p[7].x, 2.14, kTol);
  EXPECT_NEAR(p[16].x, 2.14 + 1.05 * std::tan(M_PI / 6), kTol);   // not cut
  // The section: from 1.3125 u in front of the wall face to ll into it.
  EXPECT_NEAR(p[28].x - p[29].x, 1.3125 * 0.175, kTol);
  EXPECT_NEAR(p[35].x - p[28].x, 0.20, kTol);
}

TEST_F(WadeSketchRecords, PresLabelsAndCompletion) {
  data->pres.entries.assign(1, WadePresItem{});
  WadePresItem& e = data->pres.entries[0];
  WadePresSketch s;
  data->GetPresSketch(&s);
  EXPECT_NEAR(s.wallHeight, 3.0, kTol);
  EXPECT_NEAR(s.wallThickness, 0.24, kTol);
  EXPECT_NEAR(s.loadLength, 0.5, kTol);
  EXPECT_NEAR(s.loadWidth, 0.24, kTol);
  EXPECT_NEAR(s.bearingForce, 1.0, kTol);
  EXPECT_EQ(s.loadDepth, 0);
  EXPECT_EQ(s.edgeDistance, 0);
  EXPECT_FALSE(s.hasLineLoad);
  const std::string labels = Text(s.wallHeightLabel + "|" + s.wallThicknessLabel + "|" + s.loadLengthLabel + "|" +
                                  s.loadWidthLabel + "|" + s.loadDepthLabel + "|" + s.edgeDistanceLabel + "|" +
                                  s.bearingForceLabel + "|" + s.lineLoadLabel);
  // Sizes not entered by their pages' symbols: the wall page's h and d, the
  // load pop-up's ll, bl, tl and a1 (the wall's stood as "hw", "dw").
  EXPECT_EQ(labels, "h|d|ll|bl|tl|a1|A|Ll");

  e.pauf = 12;
  e.pl = 3;
  data->GetPresSketch(&s);
  EXPECT_EQ(Text(s.bearingForceLabel), "12.00 kN");
  EXPECT_EQ(Text(s.lineLoadLabel), "3.00 kN/m");
  EXPECT_TRUE(s.hasLineLoad);

  // Partial safety: the two parts; a force taken over shows no label.
  data->bPartialSafety = true;
  e.paufg = 10;
  e.paufq = 5;
  data->GetPresSketch(&s);
  EXPECT_EQ(Text(s.bearingForceLabel), "10.00 kN + 5.00 kN");
  EXPECT_EQ(Text(s.lineLoadLabel), "Llgk+Llqk");
  EXPECT_FALSE(s.hasLineLoad);
  EXPECT_NEAR(s.bearingForce, 15, kTol);
  e.kae = 2;
  data->GetPresSketch(&s);
  EXPECT_FALSE(s.forceEntered);
  EXPECT_EQ(Text(s.bearingForceLabel), "");
}

TEST_F(WadeSketchRecords, PresRecessAsDeepAsTheWallHasNoSpread) {
  data->pres.entries.assign(1, WadePresItem{});
  WadePresItem& e = data->pres.entries[0];
  e.hw = 2.5;
  e.tl = 3.0;
  e.ll = 0.2;
  e.a1 = 0;
  WadePresSketch s;
  data->GetPresSketch(&s);
  EXPECT_LT(s.spreadDepth, 0);
  WadePresPoints p;
  CalcPresSketchPoints(&p, s);
  for (const XY& q : p) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  // No cut of the spread line: point 18 stays the middle of 16 and 7.
  EXPECT_NEAR(p[18].x, (p[16].x + p[7].x) / 2, kTol);
}

TEST_F(WadeSketchRecords, TfprDrawnLengthAndThickness) {
  struct Case {
    double dw, bl, ll, al, el;
    int lri;
    double L, W, section;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 1.0, 0.24, 0.24},       // everything completed
      {0.30, 0, 0, 0, 0, 0, 1.25, 0.30, 0.30},   // al from dw, below 5 dw
      {0.30, 0, 0, 2.0, 0, 0, 1.5, 0.30, 0.30},  // al beyond 5 dw
      {0.49, 0.08, 0.1, 1, 0, 0, 1, 0.40, 0.49}, // thickness drawn as 5 bl
      {0.49, 0.08, 0.1, 1, 0, 1, 1, 0.24, 0.49}, // side view: 3 bl wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dw * 100 + c.al + c.lri);
    data->tfpr.entries.assign(1, WadeTfprItem{});
    WadeTfprItem& e = data->tfpr.entries[0];
    e.dw = c.dw;
    e.bl = c.bl;
    e.ll = c.ll;
    e.al = c.al;
    e.el = c.el;
    e.lri = c.lri;
    WadeTfprSketch s;
    data->GetTfprSketch(&s);
    WadeTfprPoints p;
    CalcTfprSketchPoints(&p, s);
    EXPECT_NEAR(p[4].x, c.L, kTol);
    EXPECT_NEAR(p[2].x, 2 * c.L, kTol);
    EXPECT_NEAR(p[1].y, c.W, kTol);
    EXPECT_NEAR(p[43].y, c.section, kTol);
    // Every drawn point lies inside the extents.
    for (int i : {0, 2, 6, 36, 37, 44, 48, 56, 57, 62, 63}) {
      EXPECT_LT(p[i].x, p[65].x) << i;
      EXPECT_LT(p[i].y, p[65].y) << i;
    }
  }
  WadeTfprSketch s;
  data->tfpr.entries.assign(1, WadeTfprItem{});
  data->GetTfprSketch(&s);
  EXPECT_NEAR(s.wallThickness, 0.24, kTol);
  EXPECT_NEAR(s.loadWidth, 0.1, kTol);
  EXPECT_NEAR(s.loadLength, 0.1, kTol);
  EXPECT_NEAR(s.edgeDistance, 1.0, kTol);
  EXPECT_EQ(s.eccentricity, 0);
  // By the page's symbols d, b1, l1, a1, e (the record's keys stood there).
  EXPECT_EQ(Text(s.wallThicknessText + "|" + s.loadWidthText + "|" + s.loadLengthText + "|" + s.edgeDistanceText +
                 "|" + s.eccentricityText),
            "d|b1|l1|a1|e");
  // The section view starts at 2 L + G = 2.288, past 2: the extent follows
  // the points (the section's right edge plus the margin; the captions
  // above the section's plate, dw + D = 0.312, plus 2 T).
  WadeTfprPoints p;
  CalcTfprSketchPoints(&p, s);
  EXPECT_NEAR(p[65].x, 2.0 + 0.288 + 0.24 + 0.24, kTol);
  EXPECT_NEAR(p[65].y, 0.312 + 2 * 0.096 + 0.24, kTol);
  EXPECT_NEAR(p[64].x, -0.24, kTol);
}

TEST_F(WadeSketchRecords, NoEntryOrIndexOutsideKeepsZeros) {
  WadeBemaSketch s;
  data->GetBemaSketch(&s);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(Text(s.widthLabel), "");
  data->bema.entries.assign(2, WadeBemaItem{});
  data->bema.entries[0].b = 0.3;
  for (int active : {-1, 2}) {
    data->bema.active = active;
    data->GetBemaSketch(&s);
    EXPECT_EQ(s.width, 0) << active;
  }
}

TEST_F(WadeSketchRecords, FormulaValueThatIsNoNumberCountsAsZero) {
  data->bema.entries.assign(1, WadeBemaItem{});
  data->bema.entries[0].b = std::numeric_limits<double>::quiet_NaN();
  data->bema.entries[0].d = std::numeric_limits<double>::infinity();
  data->bema.entries[0].h = 0.45;
  WadeBemaSketch s;
  data->GetBemaSketch(&s);
  EXPECT_EQ(Text(s.widthLabel), "b");
  EXPECT_EQ(Text(s.heightLabel), "d");
  EXPECT_TRUE(std::isfinite(s.width) && std::isfinite(s.height));
  EXPECT_NEAR(s.height, 0.45 * 3.0 / 0.85, kTol);
}

TEST_F(WadeSketchRecords, RibaLabelsFollowPartialSafetyAndZerosScaleWithTheSpan) {
  // Only the span given: the rest in proportion to it, the labels the grid's symbols.
  struct Case {
    bool partialSafety;
    const char *bearing, *width, *height, *depth;
  } cases[] = {{false, "b", "qb", "qh", "qs"}, {true, "la", "b", "h", "d"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partialSafety);
    data->bPartialSafety = c.partialSafety;
    data->riba.entries.assign(1, WadeRibaItem{});
    data->riba.entries[0].lw = 2.5;
    WadeRibaSketch s;
    data->GetRibaSketch(&s);
    EXPECT_EQ(Text(s.spanText), "2.50 m");
    EXPECT_EQ(Text(s.bearingText), c.bearing);
    EXPECT_EQ(Text(s.widthText), c.width);
    EXPECT_EQ(Text(s.heightText), c.height);
    EXPECT_EQ(Text(s.depthText), c.depth);
    EXPECT_EQ(Text(s.insulationText), "dd");
    EXPECT_NEAR(s.span, 2.5, kTol);
    EXPECT_NEAR(s.bearing, 0.2, kTol);
    EXPECT_NEAR(s.width, 0.2, kTol);
    EXPECT_NEAR(s.height, 0.2, kTol);
    EXPECT_NEAR(s.depth, 0.19 / 3.0 * 2.5, kTol);
    EXPECT_EQ(s.insulation, 0);   // not completed: no band
    EXPECT_NEAR(s.wallStub, 1.0, kTol);
    EXPECT_NEAR(s.barDiameter, 0.03, kTol);
  }
  // Nothing given: the factors themselves, the span 3.
  data->riba.entries.assign(1, WadeRibaItem{});
  WadeRibaSketch s;
  data->GetRibaSketch(&s);
  EXPECT_EQ(Text(s.spanText), "lcl");
  EXPECT_NEAR(s.span, 3.0, kTol);
  EXPECT_NEAR(s.bearing, 0.24, kTol);
  EXPECT_NEAR(s.depth, 0.19, kTol);
  // No entry at the active index: colours and zeros only, also in a
  // record filled before.
  data->riba.active = 1;
  data->GetRibaSketch(&s);
  EXPECT_EQ(s.span, 0);
  EXPECT_EQ(s.wallStub, 0);
  EXPECT_EQ(Text(s.spanText), "");
  EXPECT_EQ(s.concreteColor2D, DrawingColors[6]);
}

TEST_F(WadeSketchRecords, RibaPlanAndSideViewSingleAndDoubled) {
  data->riba.entries.assign(1, WadeRibaItem{});
  WadeRibaItem& e = data->riba.entries[0];
  e.lw = 4.0;
  e.la = 0.3;
  e.b = 0.30;   // vertical
  e.d = 0.24;   // across the wall
  e.h = 0.20;   // effective depth
  e.dd = 0.06;
  e.imat = 1;
  WadeRibaSketch s;
  data->GetRibaSketch(&s);
  EXPECT_EQ(Text(s.heightText), "0.24 m");
  EXPECT_EQ(Text(s.depthText), "0.20 m");
  EXPECT_EQ(Text(s.insulationText), "0.06 m");
  EXPECT_TRUE(s.materialFlag);
  EXPECT_FALSE(s.sideViewDoubled);
  EXPECT_NEAR(s.barDiameter, 0.036, kTol);
  EXPECT_NEAR(s.unitSize, 0.33, kTol);
  EXPECT_NEAR(s.labelOffset3D, 0.6, kTol);

  // The plan does not depend on the side view's scale; the side view does.
  struct Point {
    int i;
    double x, y;
  };
  const Point plan[] = {{1, 0, 1.84},     {3, 0.3, 0.24},   {4, 4.3, 0.24},  {6, 5.05, 1.84},
                        {8, 4.6, 1.6},    {11, -0.06, -0.06}, {12, 4.66, -0.06}, {13, 4.66, 1.54},
                        {14, 5.05, 1.54}, {17, 4.3, -0.3},  {18, 4.6, -0.3}, {19, 5.8, 0},
                        {31, 5.8, -0.6},  {37, 2.525, 2.14}};
  const Point single[] = {{21, 6.04, 0.30}, {23, 5.74, 0},    {25, 5.84, 0.10}, {27, 6.0, 0.20},
                          {34, 6.34, 0.30}, {36, 5.8, 0.60},  {38, 5.92, 2.14}, {39, -0.36, -0.9},
                          {40, 6.64, 2.44}};
  const Point doubled[] = {{21, 6.28, 0.60}, {23, 5.68, 0},    {25, 5.88, 0.20}, {27, 6.2, 0.40},
                           {34, 6.58, 0.60}, {36, 5.8, 0.90},  {38, 6.04, 2.14}, {39, -0.36, -0.9},
                           {40, 6.88, 2.44}};
  for (bool twice : {false, true}) {
    SCOPED_TRACE(twice);
    s.sideViewDoubled = twice;
    WadeRibaPoints p;
    CalcRibaSketchPoints(&p, s);
    for (const Point& q : plan) {
      EXPECT_NEAR(p[q.i].x, q.x, kTol) << "P" << q.i;
      EXPECT_NEAR(p[q.i].y, q.y, kTol) << "P" << q.i;
    }
    for (const Point& q : twice ? doubled : single) {
      EXPECT_NEAR(p[q.i].x, q.x, kTol) << "P" << q.i;
      EXPECT_NEAR(p[q.i].y, q.y, kTol) << "P" << q.i;
    }
  }
}

TEST_F(WadeSketchRecords, SturDefaultLintelAndLabels) {
  // Nothing given: the factors themselves, every size a multiple of them.
  data->stur.entries.assign(1, WadeSturItem{});
  WadeSturSketch s;
  data->GetSturSketch(&s);
  EXPECT_EQ(Text(s.spanText), "lcl");
  EXPECT_EQ(Text(s.bearingText), "b");
  EXPECT_EQ(Text(s.depthText), "qd");
  const double values[][2] = {{s.span, 1.0},          {s.bearing, 0.25},      {s.width, 0.175},
                              {s.height, 0.5},        {s.depth, 0.45},        {s.wallHeight, 1.35},
                              {s.unitSize, 0.135},    {s.openingHeight, 0.4455}, {s.dimOffset, 0.2025},
                              {s.barDiameter, 0.03375}, {s.viewGap, 0.81},    {s.pierWidth, 0.25}};
  for (size_t i = 0; i < std::size(values); ++i) EXPECT_NEAR(values[i][0], values[i][1], kTol) << "value " << i;
  WadeSturPoints p;
  CalcSturSketchPoints(&p, s);
  const struct {
    int i;
    double x, y;
  } points[] = {{1, 0, 2.2955},        {2, 2.0, 2.2955},      {4, 0.5, 0},          {6, 1.5, 0.4455},
                {8, 0.25, 0.4455},     {10, 1.75, 0.9455},    {12, 0.25, -0.2025},  {15, 1.75, -0.2025},
                {16, 2.2025, 0.4455},  {20, 2.985, 0.9455},   {22, 2.91125, 0.4955}, {23, 2.88375, 0.4955},
                {26, 3.1875, 0.4955},  {28, 1.0, 2.7005},     {29, 2.8975, 2.7005}, {30, -0.25, -0.4525},
                {31, 3.235, 2.9505}};
  for (const auto& q : points) {
    EXPECT_NEAR(p[q.i].x, q.x, kTol) << "P" << q.i;
    EXPECT_NEAR(p[q.i].y, q.y, kTol) << "P" << q.i;
  }

  // Partial safety names the symbols as its grid does; entered values show as such.
  data->bPartialSafety = true;
  data->stur.entries[0].lw = 1.26;
  data->stur.entries[0].imat = 1;
  data->GetSturSketch(&s);
  EXPECT_EQ(Text(s.spanText), "1.26 m");
  EXPECT_EQ(Text(s.bearingText), "la");
  EXPECT_EQ(Text(s.widthText), "b");
  EXPECT_EQ(Text(s.heightText), "h");
  EXPECT_EQ(Text(s.depthText), "d");
  EXPECT_TRUE(s.materialFlag);
  EXPECT_NEAR(s.bearing, 0.315, kTol);
  // No entry at the active index: a record filled before is cleared.
  data->stur.active = 3;
  data->GetSturSketch(&s);
  EXPECT_EQ(s.span, 0);
  EXPECT_EQ(s.unitSize, 0);
  EXPECT_EQ(Text(s.spanText), "");
}

TEST_F(WadeSketchRecords, WoelArchTriangleAndCrossedSlabStrip) {
  // A 24 cm wall over 1 m: the rest completed; the slab lies above the
  // triangle's apex, so its strip between the edge lines is crossed.
  data->woel.entries.assign(1, WadeWoelItem{});
  data->woel.entries[0].b = 24;
  data->woel.entries[0].lw = 1.0;
  WadeWoelSketch s;
  data->GetWoelSketch(&s);
  EXPECT_EQ(Text(s.thicknessText), "0.24 m");
  EXPECT_EQ(Text(s.spanText), "1.00 m");
  EXPECT_EQ(Text(s.bearingText), "b");
  EXPECT_EQ(Text(s.ceilingHeightText), "ha");
  EXPECT_EQ(Text(s.loadHeightText), "hE");
  EXPECT_EQ(Text(s.loadOffsetText), "xMe");
  EXPECT_NEAR(s.wallThickness, 0.24, kTol);
  EXPECT_NEAR(s.bearing, 0.25, kTol);
  EXPECT_NEAR(s.ceilingLoadHeight, 2.0, kTol);
  EXPECT_EQ(s.pointLoadHeight, 0);
  const double tan60 = std::tan(60 * std::acos(-1.0) / 180);
  const double ah = tan60 * (0.5 + 0.25 / 3);
  EXPECT_NEAR(s.archHeight, ah, kTol);
  EXPECT_NEAR(s.wallAbove, 1.1 * ah, kTol);
  EXPECT_NEAR(s.beamHeight, 0.11 * ah, kTol);
  EXPECT_NEAR(s.openingHeight, 0.33 * ah, kTol);

  WadeWoelPoints p;
  CalcWoelSketchPoints(&p, s);
  const double ho = 0.33 * ah, hb = 0.11 * ah, base = ho + hb;
  EXPECT_NEAR(p[12].x, 0.25 + 0.25 * 2 / 3, kTol);
  EXPECT_NEAR(p[13].x, 1.75 - 0.25 * 2 / 3, kTol);
  EXPECT_NEAR(p[14].x, 1.0, kTol);
  EXPECT_NEAR(p[14].y, base + ah, kTol);
  // P19 and P20 on the left edge, P21 and P22 on the right one, at the
  // slab's lower and upper face.
  const double low = base + 2.0, high = low + hb;
  const struct {
    int i;
    double x, y;
  } strip[] = {{19, p[12].x + (low - base) / tan60, low},
               {20, p[12].x + (high - base) / tan60, high},
               {21, p[13].x - (high - base) / tan60, high},
               {22, p[13].x - (low - base) / tan60, low}};
  for (const auto& q : strip) {
    EXPECT_NEAR(p[q.i].x, q.x, kTol) << "P" << q.i;
    EXPECT_NEAR(p[q.i].y, q.y, kTol) << "P" << q.i;
  }
  EXPECT_GT(p[19].x, p[22].x);   // crossed above the apex
  // Side view 0.24 wide after the gap, extents round both views.
  EXPECT_NEAR(p[36].x - p[35].x, 0.24, kTol);
  EXPECT_NEAR(p[34].x, 2.0 + 0.66 * ah, kTol);
  EXPECT_NEAR(p[47].x, p[36].x + 0.25, kTol);
  EXPECT_NEAR(p[46].y, -0.165 * ah - 0.25, kTol);
}

// The point load's and the ceiling load's values as entered: one value
// under norm 9, the two parts with partial safety (the ceiling load's
// symbols where it is 0), nothing otherwise.
TEST_F(WadeSketchRecords, WoelLoadTextsByNorm) {
  data->woel.entries.assign(1, WadeWoelItem{});
  WadeWoelItem& e = data->woel.entries[0];
  e.pe = 12.5;
  e.egk = 5;
  e.eqk = 7.5;
  e.pd = 9.5;
  e.agk = 6;
  e.aqk = 4;
  struct Case {
    int norm;
    bool partialSafety;
    bool ceilingLoad;   // entered, or left at 0
    const char* text;
    const char* ceilingText;
  } cases[] = {{9, false, true, "12.50 kN", "9.50 kN/m"},      {10, true, true, "5.00+7.50 kN", "6.00+4.00 kN/m"},
               {1, false, true, "", ""},                       {9, false, false, "12.50 kN", "a"},
               {10, true, false, "5.00+7.50 kN", "agk+aqk"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.norm) + (c.ceilingLoad ? "" : ", no ceiling load"));
    data->m_nNorm = c.norm;
    data->bPartialSafety = c.partialSafety;
    e.pd = c.ceilingLoad ? 9.5 : 0;
    e.agk = c.ceilingLoad ? 6 : 0;
    e.aqk = c.ceilingLoad ? 4 : 0;
    WadeWoelSketch s;
    data->GetWoelSketch(&s);
    EXPECT_EQ(Text(s.loadText), c.text);
    EXPECT_EQ(Text(s.ceilingLoadText), c.ceilingText);
  }
}
