// The sketch record of a masonry-wall position (gathering with zero sizes
// completed in proportion, loads, labels, flags) and its point set.
#include <WandData.h>

#include <DrawingColors.h>

#include "wandsketchtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace wand_sketch_data_test {

constexpr double kTol = 1e-9;

// The storeys of the sketch tests (u = 0.3) with a thickness for the
// absent right slab above.
void FillStoreys(CWandData& d) {
  FillWandSketchStoreys(d);
  d.geso.decke_r_dicke = 20;
}

WandSketch Gather(CWandData& d) {
  WandSketch s;
  d.GatherSketchData(s);
  return s;
}

WandSketchPoints PointsOf(CWandData& d) {
  WandSketchPoints p;
  CWandData::CalcSketchPoints(p, Gather(d));
  return p;
}

void ExpectPoint(const WandSketchPoints& p, int index, double x, double y) {
  SCOPED_TRACE("point " + std::to_string(index));
  EXPECT_NEAR(p[index].x, x, kTol);
  EXPECT_NEAR(p[index].y, y, kTol);
}

}  // namespace wand_sketch_data_test

using namespace wand_sketch_data_test;

// An empty position: the verified height becomes 3 m, thicknesses and wall
// widths follow from it, neighbouring heights, spans and slab widths stay 0,
// and a storey without slabs has no slab thickness.
TEST(WandSketchData, EmptyPositionIsCompletedInProportion) {
  CWandData d;
  const WandSketch s = Gather(d);
  EXPECT_DOUBLE_EQ(s.hng, 3);
  for (double thickness : {s.dng, s.gso_d, s.gsu_d}) EXPECT_NEAR(thickness, 0.175, kTol);
  for (double width : {s.bng, s.gso_b, s.gsu_b}) EXPECT_NEAR(width, 2, kTol);
  for (double zero : {s.gso_h, s.gsu_h, s.gso_wl, s.gso_wr, s.gsu_wl, s.gsu_wr, s.gso_bl, s.gso_br, s.gsu_bl,
                      s.gsu_br, s.gso_dl, s.gso_dr, s.gsu_dl, s.gsu_dr, s.gsoShift, s.gsuShift})
    EXPECT_EQ(zero, 0);
  EXPECT_TRUE(s.bNoStoreyBelow);
  EXPECT_NEAR(s.sizes[0], 0.12, kTol);
  EXPECT_NEAR(s.sizes[8], 17 * 0.12, kTol);
  // A size not entered is labelled with its page's symbol, never with an
  // internal key.
  const char* const symbols[kWandDimCount] = {"h", "t",  "b",  "h",  "t",  "b",  "ll", "dl", "bl", "lr", "dr",
                                              "br", "h", "t",  "b",  "ll", "dl", "bl", "lr", "dr", "br"};
  for (int k = 0; k < kWandDimCount; ++k) EXPECT_EQ(std::string(s.dimLabels[k]), symbols[k]) << WandSketchDimKey(k);
  EXPECT_FALSE(s.bWind || s.bAllg || s.bErd || s.bErdAuflast);
  EXPECT_EQ(s.maxLoad, 0);
  EXPECT_EQ(s.maxHorizLoad, 0);
  EXPECT_EQ(s.maxVertLoad, 0);

  WandSketchPoints p;
  CWandData::CalcSketchPoints(p, s);
  // The front view's centre: X = 0.175, plus 6u and half the widest width.
  ExpectPoint(p, 44, 0.175 + 0.72 + 1, 0);
  // No slabs: the upper outline collapses onto the wall's axis and head.
  for (int i = 29; i <= 40; ++i) ExpectPoint(p, i, 0.0875, 3);
  // No storey below: the wall below stands on the foundation block's floor.
  ExpectPoint(p, 15, 0, -0.36);
  ExpectPoint(p, 19, -0.24, -0.36);
  // The frame's corner 3u left of the heights' line, which stands 9u left
  // of the wall (6u and room for the slabs' thickness texts).
  ExpectPoint(p, 123, 0.0875 - 0.72 - 0.36 - 0.36, -0.72);
}

TEST(WandSketchData, ColoursAndPictureGreys) {
  CWandData d;
  const COLORREF keep12 = DrawingColors[12], keep13 = DrawingColors[13];
  DrawingColors[12] = 0x1E5584;
  DrawingColors[13] = 0x11E5584;
  WandSketch s = Gather(d);
  const COLORREF screen[kWandColorCount] = {0x808080, 0xE1,     0x9191DC, 0xC0C0C0,  0x1E5584,
                                            0x40C040, 0x808080, 0xE1,     0x9191DC,  0xC0C0C0,
                                            0x11E5584, 0x64B4,  0x64B4,   0xD4D4D4,  0xC0C0C0};
  for (int i = 0; i < kWandColorCount; ++i) EXPECT_EQ(s.colors[i], screen[i]) << "slot " << i;
  d.bDrawToPicture = true;
  s = Gather(d);
  EXPECT_EQ(s.colors[kWandColorUnits], 0x808080u);
  EXPECT_EQ(s.colors[kWandColorNeighbourUnits], 0xD4D4D4u);
  EXPECT_EQ(s.colors[kWandColorEarth], 0xD8D8D8u);
  EXPECT_EQ(s.colors[kWandColor3DTable], 0x11E5584u);
  DrawingColors[12] = keep12;
  DrawingColors[13] = keep13;
}

TEST(WandSketchData, DimensionTextsOfEnteredValues) {
  CWandData d;
  FillStoreys(d);
  const WandSketch s = Gather(d);
  const struct {
    int key;
    const char* text;
  } cases[] = {
      {kWandDimHng, "2.50 m"},      {kWandDimDng, " Dicke=24.0 cm"}, {kWandDimBng, " Breite=1.50 m"},
      {kWandDimGsoH, "2.60 m"},     {kWandDimGsoD, "30.0 cm"},       {kWandDimGsuD, "36.5 cm"},
      {kWandDimGsuDr, "22.0 cm"},   {kWandDimGsuWr, "5.00 m"},       {kWandDimGsoBl, "1.00 m"},
      {kWandDimGsoWr, "lr"},        {kWandDimGsoBr, "br"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(s.dimLabels[c.key]), c.text) << WandSketchDimKey(c.key);
}

// Which loads show: the exact pair or the near pair by the storey's way of
// load taking, each beside its slab of the document; below, never the
// support and nothing without a wall height.
TEST(WandSketchData, LoadLabelsAndVisibility) {
  CWandData d;
  FillStoreys(d);
  d.geso.last_ermittlung = 0;
  d.geso.last_genau_gl = 12.5;
  d.geso.last_genau_ql = 3;
  d.geso.last_genau_qr = 4;   // right slab above absent
  d.geso.last_nahe_gl = 5;    // near loads not taken
  d.geso.last_auflg = 7;
  d.gesu.last_ermittlung = 1;
  d.gesu.last_genau_gl = 10;
  d.gesu.last_nahe_gl = 6;
  d.gesu.last_nahe_qr = 2;
  d.gesu.last_auflg = 9;
  WandSketch s = Gather(d);
  const bool aboveShown[] = {true, false, false, false, true};
  // Each with its unit: the slab's exact loads per square metre, the near
  // and bearing loads per metre of wall.
  const char* aboveLabels[] = {"12.5+3.0 kN/m²", "4.0 kN/m²", "5.0 kN/m", "", "7.0 kN/m"};
  const bool belowShown[] = {false, false, true, true, false};
  const char* belowLabels[] = {"10.0 kN/m²", "", "6.0 kN/m", "2.0 kN/m", "9.0 kN/m"};
  for (int i = 0; i < kWandLoadCount; ++i) {
    EXPECT_EQ(s.gsoLoadShown[i], aboveShown[i]) << i;
    EXPECT_EQ(std::string(s.gsoLoadLabels[i]), aboveLabels[i]) << i;
    EXPECT_EQ(s.gsuLoadShown[i], belowShown[i]) << i;
    EXPECT_EQ(std::string(s.gsuLoadLabels[i]), belowLabels[i]) << i;
  }
  EXPECT_DOUBLE_EQ(s.gsoLoads[0].sum, 15.5);
  EXPECT_DOUBLE_EQ(s.maxVertLoad, 15.5);
  EXPECT_DOUBLE_EQ(s.maxHorizLoad, 18);

  // No wall below: none of its loads shows, and it is drawn as a stub.
  d.gesu.wand_hoehe = 0;
  s = Gather(d);
  EXPECT_TRUE(s.bNoStoreyBelow);
  for (bool shown : s.gsuLoadShown) EXPECT_FALSE(shown);
  // A slab that is there but spans nothing counts as absent; its loads go
  // by the document's flag alone.
  d.geso.decke_l_spannw = 0;
  s = Gather(d);
  EXPECT_FALSE(s.bGsoSlabL);
  EXPECT_EQ(s.gso_wl, 0);
  EXPECT_TRUE(s.gsoLoadShown[kWandLoadExactLeft]);
}

TEST(WandSketchData, HorizontalLoadFlags) {
  struct Case {
    const char* name;
    int norm, storeyKind;
    double earthHeight, general, generalG, generalQ, surcharge, surchargeG, surchargeQ;
    bool wind, allg, erd, erdAuflast;
    double maxHoriz;
  };
  const Case cases[] = {
      {"basement", 0, 2, 1.2, 2, 0, 0, 5, 0, 0, true, true, true, true, 18},
      {"earth only in a basement", 0, 1, 1.2, 2, 0, 0, 5, 0, 0, true, true, false, true, 5},
      {"earth up to the wall's head hides the wind", 0, 2, 2.5, 2, 0, 0, 0, 0, 0, false, true, true, false, 18},
      {"partial safety adds the parts", 10, 2, 1.2, 99, 1.5, 0.5, 99, 0, 0, true, true, true, false, 18},
      {"partial safety: parts of zero hide", 10, 1, 1.2, 30, 0, 0, 40, 3, 2, true, false, false, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWandData d;
    FillStoreys(d);
    d.m_nNorm = c.norm;
    d.UpdateNormFlag();
    d.nago.geschossart = c.storeyKind;
    d.hobe.erd_hoehe = c.earthHeight;
    d.hobe.allg_horiz = c.general;
    d.hobe.allg_horizg = c.generalG;
    d.hobe.allg_horizq = c.generalQ;
    d.hobe.erd_auflast = c.surcharge;
    d.hobe.erd_auflastg = c.surchargeG;
    d.hobe.erd_auflastq = c.surchargeQ;
    const WandSketch s = Gather(d);
    EXPECT_EQ(s.bWind, c.wind);
    EXPECT_EQ(s.bAllg, c.allg);
    EXPECT_EQ(s.bErd, c.erd);
    EXPECT_EQ(s.bErdAuflast, c.erdAuflast);
    EXPECT_DOUBLE_EQ(s.maxHorizLoad, c.maxHoriz);
    EXPECT_DOUBLE_EQ(s.erd_hoehe, c.erd ? c.earthHeight : 0);
    EXPECT_DOUBLE_EQ(s.allg_angriff, c.allg ? 2.0 : 0);
  }
}

// A number that is no number counts as 0 and is completed like one.
TEST(WandSketchData, NonFiniteValuesCountAsZero) {
  CWandData d;
  FillStoreys(d);
  d.nago.hoehe = std::numeric_limits<double>::quiet_NaN();
  d.nago.dicke = std::numeric_limits<double>::infinity();
  d.hobe.wind_staudruck = std::numeric_limits<double>::infinity();
  const WandSketch s = Gather(d);
  // The reference is the first other entry with a value: the wall width
  // 1.5 m (factor 2).
  EXPECT_NEAR(s.hng, 3.0 / 2 * 1.5, kTol);
  EXPECT_NEAR(s.dng, 0.175 / 2 * 1.5, kTol);
  EXPECT_EQ(std::string(s.dimLabels[kWandDimHng]), "h");
  EXPECT_FALSE(s.bWind);
  WandSketchPoints p;
  CWandData::CalcSketchPoints(p, s);
  for (const XY& point : p) EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

TEST(WandSketchData, StepsShiftsAndRingBeams) {
  CWandData d;
  FillStoreys(d);
  WandSketch s = Gather(d);
  EXPECT_EQ(s.gsuStepL, 0);
  EXPECT_NEAR(s.gsuStepR, 0.04, kTol);
  EXPECT_EQ(s.gsuShift, 0);
  EXPECT_NEAR(s.gsoShift, 0.03, kTol);   // left slab above only
  EXPECT_TRUE(s.bGsoRingBeam);
  EXPECT_FALSE(s.bGsoRingBeamRight);
  EXPECT_NEAR(s.gsoRingBeamH, 0.2, kTol);
  EXPECT_FALSE(s.bGsuRingBeam);

  // Right slab below only, ring beam with insulation.
  d.gesu.decke_l_vorhanden = 0;
  d.gesu.ringbalken = 1;
  d.gesu.h_ringbalken = 25;
  d.gesu.daemmung = 6;
  s = Gather(d);
  EXPECT_NEAR(s.gsuShift, -(0.24 - 0.365) / 2, kTol);
  EXPECT_TRUE(s.bGsuRingBeam && s.bGsuRingBeamRight);
  EXPECT_NEAR(s.gsuInsulation, 0.06, kTol);
  // A ring beam needs a slab of the document.
  d.gesu.decke_r_vorhanden = 0;
  EXPECT_FALSE(Gather(d).bGsuRingBeam);
}

// Points of the full position, worked out by hand: x0 = 0, the wall below's
// axis 0.12, the upper wall's axis 0.09 (flush right), xJ = 0.24, xF = 7.92;
// the heights' dimension line left of the earth and its dimensions, at
// x0 - 26 u (u = 0.3).
TEST(WandSketchPoints, FullPosition) {
  CWandData d;
  FillStoreys(d);
  const WandSketchPoints p = PointsOf(d);
  const struct {
    int index;
    double x, y;
  } expected[] = {
      {4, -2.88, -0.18},  {11, 5.12, -0.22},   {15, -0.0625, -2.58}, {16, 0.3025, -2.58}, {19, -0.6625, -1.12},
      {21, 0.9025, -0.22}, {28, -0.06, 2.5},   {29, 0.24, 2.5},      {31, -3.88, 2.3},    {38, 0.12, 2.3},
      {41, 0.24, 2.5},    {43, 0.24, 5.1},     {44, 7.92, 0},        {45, 6.92, -2.58},   {52, 8.67, 2.5},
      {57, 7.42, 2.3},    {59, -7.8, -2.58},   {64, -7.8, 5.1},     {67, 6.02, -0.22},   {73, -0.0625, -3.93},
      {77, -0.06, 6.45},  {84, 0.12, 5.55},    {91, -7.8, 7.35},    {92, 8.92, 7.35},    {93, -5.1, 0},
      {94, -5.1, 1.2},    {96, -0.15, 0.15},   {97, -0.15, 1.05},    {98, -0.6, 1.35},    {99, -0.15, 1.35},
      {100, -0.75, 2.35}, {101, -0.75, 2.15},  {102, -1.5, 2.0},     {103, 7.17, 2.35},   {104, 7.17, 2.15},
      {106, -6.0, 1.2},   {108, -6.9, 2.0},    {113, -0.21, 2.5},    {115, 0.09, 3.85},   {117, -2.88, 0},
      {119, 5.12, 0},     {121, 0.39, 0},      {122, 0.12, 0},       {123, -8.7, -4.83}, {124, 11.17, 8.25},
      {133, -0.06, 2.5},  {135, 0.24, 2.3},    {145, 7.32, 2.5},     {146, 8.52, 2.3},
  };
  for (const auto& e : expected) ExpectPoint(p, e.index, e.x, e.y);
}

// The general load stands above the surcharge arrows only when there is a
// surcharge and the load acts 3u or more above the earth.
TEST(WandSketchPoints, GeneralLoadPlace) {
  const struct {
    double surcharge, height, x;
  } cases[] = {{5, 2.0, -1.5}, {5, 2.2, -0.15}, {0, 2.5, -0.9}};
  for (const auto& c : cases) {
    CWandData d;
    FillStoreys(d);
    d.hobe.erd_auflast = c.surcharge;
    d.hobe.allg_angriff = c.height;
    ExpectPoint(PointsOf(d), 102, c.x, c.height);
  }
}

// The lower ring beam with the slab on the right only: its insulation on
// the left face, and in the front view the verified wall's width.
TEST(WandSketchPoints, LowerRingBeamWithInsulation) {
  CWandData d;
  FillStoreys(d);
  d.gesu.wand_dicke = 24;
  d.gesu.decke_l_vorhanden = 0;
  d.gesu.ringbalken = 1;
  d.gesu.h_ringbalken = 25;
  d.gesu.daemmung = 6;
  const WandSketchPoints p = PointsOf(d);
  ExpectPoint(p, 125, 0.06, 0);
  ExpectPoint(p, 127, 0.24, -0.25);
  ExpectPoint(p, 129, 0.06, 0);
  ExpectPoint(p, 131, 0, -0.25);
  const double xF = p[44].x;
  ExpectPoint(p, 141, xF - 0.75, 0);
  ExpectPoint(p, 142, xF + 0.75, -0.25);
  ExpectPoint(p, 144, xF + 0.75, -0.25);
  // Without the left slab below the earth region reaches the block's floor.
  ExpectPoint(p, 93, -17 * 0.3, p[19].y);
}

// The result dispatch remembers the masked code it was given last, also a
// code without a diagram, and skips a repeat.
TEST(WandResultDispatch, RemembersTheMaskedCode) {
  CWandData d;
  EXPECT_EQ(d.lastDrawnResultCode, -1);
  const struct {
    int code, remembered;
  } steps[] = {{0x311, 0x310}, {0x31F, 0x310}, {0x900, 0x900}, {0x400, 0x400}, {-1, 0xFFF0}};
  for (const auto& step : steps) {
    d.DrawResultGraphic(step.code);
    EXPECT_EQ(d.lastDrawnResultCode, step.remembered) << std::hex << step.code;
  }
}
