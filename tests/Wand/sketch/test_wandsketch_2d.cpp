// The 2D wall sketch and the horizontal-load sketch, read back through the
// sketch control's call log and its view.
#include <textlayout.h>
#include "wandsketchtest.h"

#include <pictora.h>
#include <SketchDrawer.h>

#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

using WandSketch2D = WandSketchTest;

namespace wand_sketch_2d_test {

const std::set<long> kDimensionCodes = {1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22};
const std::set<long> kHorizontalCodes = {24, 25, 26, 27, 28, 29};
const std::set<long> kVerticalCodes = {30, 34, 37, 38};

std::set<long> Union(std::initializer_list<std::set<long>> sets) {
  std::set<long> all;
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  return all;
}

// The drawing calls carrying an element code.
std::vector<DrawnCall> CodedCalls(const LoggedCalls& calls, long code) {
  std::vector<DrawnCall> found;
  for (const DrawnCall& d : DrawnCalls(calls))
    if (d.code == code) found.push_back(d);
  return found;
}

}  // namespace wand_sketch_2d_test

using namespace wand_sketch_2d_test;

// Each switch of the control options brings its elements and codes; the
// other codes stay away. Code 39 (support below) never shows, nor 21/23
// (right slab above absent).
TEST_F(WandSketch2D, ElementCodesFollowTheSwitches) {
  FillWandSketchPosition(*data);
  data->gesu.last_auflg = 9;
  const struct {
    int dims, horizontal, vertical;
    std::set<long> codes;
  } cases[] = {
      {1, 1, 1, Union({kDimensionCodes, kHorizontalCodes, kVerticalCodes})},
      {1, 0, 0, kDimensionCodes},
      {0, 1, 0, kHorizontalCodes},
      {0, 0, 1, kVerticalCodes},
      {0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dims << c.horizontal << c.vertical);
    data->steu.bemassung2d = c.dims;
    data->steu.hlasten2d = c.horizontal;
    data->steu.vlasten2d = c.vertical;
    data->Draw2D(0);
    const LoggedCalls calls = Log2D();
    EXPECT_EQ(WandCodes(calls), c.codes);
    // The captions stay; the thickness and width texts go with the
    // dimension lines.
    std::vector<std::string> texts;
    for (const LoggedCall& t : CallsOf(calls, "DrawText")) texts.push_back(t.texts.at(0));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Seitenansicht"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Frontansicht"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), " Dicke=24.0 cm") != texts.end(), c.dims != 0);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), " Breite=1.50 m") != texts.end(), c.dims != 0);
  }
}

// A shear wall under partial safety shows its wind in the front view (at
// the verified wall's left edge); otherwise the wind stays in the side view,
// also under the Eurocodes, whose pages hide the shear-wall choice (their
// engine puts the wind on the face).
TEST_F(WandSketch2D, ShearWallWindInTheFrontView) {
  FillWandSketchPosition(*data);
  data->nago.scheibe = 1;
  const struct {
    int norm;
    bool front;
  } cases[] = {{10, true}, {0, false}, {36, false}, {35, false}};
  for (const auto& c : cases) {
    data->m_nNorm = c.norm;
    data->UpdateNormFlag();
    const WandSketchPoints p = Points();
    data->Draw2D(0);
    std::vector<DrawnCall> wind = CodedCalls(Log2D(), 24);
    // (the side view's wind also writes its value, under the same code)
    wind.erase(std::remove_if(wind.begin(), wind.end(), [](const DrawnCall& call) { return call.op != "DrawLineLoad"; }),
               wind.end());
    ASSERT_EQ(wind.size(), 1u) << c.norm;
    ASSERT_EQ(wind[0].op, "DrawLineLoad");
    const XY at = c.front ? p[103] : p[100];
    EXPECT_NEAR(wind[0].n[0], at.x, 1e-6) << c.norm;
    EXPECT_NEAR(wind[0].n[1], at.y, 1e-6) << c.norm;
  }
  // The front view's wind is drawn also without horizontal loads.
  data->steu.hlasten2d = 0;
  data->m_nNorm = 10;
  data->UpdateNormFlag();
  data->Draw2D(0);
  EXPECT_EQ(WandCodes(Log2D()), Union({kDimensionCodes, kVerticalCodes, {24}}));
}

// Without a storey below its height, thickness and width are not
// dimensioned and the foundation block takes the wall's place in both
// views.
TEST_F(WandSketch2D, NoStoreyBelow) {
  FillWandSketchPosition(*data);
  data->gesu.wand_hoehe = 0;
  const WandSketchPoints p = Points();
  data->Draw2D(0);
  const LoggedCalls calls = Log2D();
  const std::set<long> codes = WandCodes(calls);
  for (long gone : {10L, 11L, 12L, 37L, 38L}) EXPECT_EQ(codes.count(gone), 0u) << gone;
  // The block's outline in the side view, in the slab colour.
  bool block = false;
  for (const DrawnCall& d : DrawnCalls(calls))
    if (d.op == "DrawPolygon" && d.n.size() == 13 && d.n[0] == 6 && std::fabs(d.n[1] - p[17].x) < 1e-6 &&
        d.colour == 0x808080)
      block = true;
  EXPECT_TRUE(block);
  // The front view's block spans the verified wall's width down to the
  // block's floor (where the front view stands: it moves right where the
  // texts before it ask for room).
  bool front = false;
  for (const DrawnCall& d : DrawnCalls(calls))
    if (d.op == "DrawRectangle" && d.colour == 0x808080 && d.n[0] >= p[51].x - 1e-6 &&
        std::fabs(d.n[2] - d.n[0] - (p[52].x - p[51].x)) < 1e-6 && std::fabs(d.n[1] - p[19].y) < 1e-6 && d.n[3] == 0)
      front = true;
  EXPECT_TRUE(front);
}

// The title names the storey's kind and is drawn at size 25; the view is
// fitted around points 123 and 124.
TEST_F(WandSketch2D, TitleAndView) {
  FillWandSketchPosition(*data);
  const struct {
    int kind;
    const char* title;
  } cases[] = {{0, "Nachzuweisendes Geschoss: Dachgeschoss"},
               {1, "Nachzuweisendes Geschoss: Zwischengeschoss"},
               {2, "Nachzuweisendes Geschoss: Kellergeschoss"},
               {7, "Nachzuweisendes Geschoss"}};
  double textHeight = 0;
  for (const auto& c : cases) {
    data->nago.geschossart = c.kind;
    data->Draw2D(0);
    const LoggedCalls calls = Log2D();
    const LoggedCalls titles = CallsOf(calls, "SetTitle");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back().texts.at(0), c.title);
    EXPECT_EQ(titles.back().n.back(), 25);
    for (const LoggedCall& text : CallsOf(calls, "DrawText"))
      if (text.texts.at(0) == "Seitenansicht") textHeight = text.n.at(3);
  }
  // The points of the storey drawn last (no earth against a storey of
  // kind 7), its rows of dimensions apart by its texts' height.
  const WandSketchPoints p = Points(textHeight);
  double x1, y1, x2, y2;
  m_2d.GetExtents(&x1, &y1, &x2, &y2);
  // (The text height as the log writes it, to seven digits.)
  const double e = 1e-2;
  EXPECT_LE(x1, p[123].x + e);
  EXPECT_LE(y1, p[123].y + e);
  EXPECT_GE(x2, p[124].x - e);
  EXPECT_GE(y2, p[124].y - e);
  // Fitted to the window's aspect, not more than needed in both directions.
  EXPECT_TRUE(std::fabs(x1 - p[123].x) < e || std::fabs(y1 - p[123].y) < e);
}

// In the document's picture the dimension lines and loads are black and the
// walls grey.
TEST_F(WandSketch2D, PictureModeColours) {
  FillWandSketchPosition(*data);
  const struct {
    bool picture;
    long accent, units;
  } cases[] = {{false, 0xC04040, 0xE1}, {true, 0, 0x808080}};
  for (const auto& c : cases) {
    data->bDrawToPicture = c.picture;
    data->graph2D = c.picture ? nullptr : &m_2d;
    data->pictureGraph = c.picture ? &m_2d : nullptr;
    data->Draw2D(0);
    const LoggedCalls calls = Log2D();
    for (long code : {1L, 27L, 28L, 30L, 37L}) {
      const std::vector<DrawnCall> coded = CodedCalls(calls, code);
      ASSERT_FALSE(coded.empty()) << code;
      EXPECT_EQ(coded.back().colour, c.accent) << code;
    }
    bool units = false;
    for (const LoggedCall& s : CallsOf(calls, "SetStyle")) units = units || s.n[0] == c.units;
    EXPECT_TRUE(units);
  }
}

// Without a control the record is still gathered, and nothing is drawn.
TEST_F(WandSketch2D, NoControlDrawsNothing) {
  FillWandSketchPosition(*data);
  data->graph2D = nullptr;
  data->Draw2D(0);
  data->DrawSideView2D(nullptr, Points(), WandSketch{}, true, true);
  data->DrawHobeDraft(nullptr);
  EXPECT_TRUE(Log2D().empty());
}

// A width typed as 2500 m draws the front wall as one block, so that a
// redraw stays small; negative sizes are drawn as entered.
TEST_F(WandSketch2D, HugeAndNegativeSizes) {
  FillWandSketchPosition(*data);
  data->nago.breite = 2500;
  data->Draw2D(0);
  EXPECT_LT(CallsOf(Log2D(), "DrawRectangle").size(), 20000u);
  data->nago.breite = 1.5;
  data->nago.hoehe = -2.5;
  data->Draw2D(0);
  const LoggedCalls calls = Log2D();
  EXPECT_FALSE(CallsOf(calls, "DrawRectangle").empty());
  for (const LoggedCall& c : calls)
    for (double v : c.n) EXPECT_TRUE(std::isfinite(v)) << c.op;
}

// The horizontal-load sketch: the side view only, doubled text, title at
// size 16, the horizontal loads whatever "hlasten2d" says and never the
// vertical ones.
TEST_F(WandSketch2D, HorizontalLoadSketch) {
  FillWandSketchPosition(*data);
  data->Draw2D(0);
  const LoggedCalls wall = Log2D();
  data->steu.hlasten2d = 0;
  data->steu.vlasten2d = 1;
  data->DrawHobeDraft(&m_2d);
  const LoggedCalls hobe = Log2D();
  EXPECT_EQ(WandCodes(hobe), kHorizontalCodes);
  const LoggedCalls titles = CallsOf(hobe, "SetTitle");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back().texts.at(0), "Nachzuweisendes Geschoss: Kellergeschoss");
  EXPECT_EQ(titles.back().n.back(), 16);
  // The dimension of the earth height: text height twice that of the wall
  // sketch (both drawn on the same control); a text longer than the
  // height stands below the floor, drawn on its own.
  const auto earthText = [](const LoggedCalls& calls) {
    for (const LoggedCall& c : CallsOf(calls, "DrawDimension"))
      if (!c.texts.empty() && c.texts[0] == "1.20 m") return c.n.at(6);
    for (const LoggedCall& c : CallsOf(calls, "DrawText"))
      if (!c.texts.empty() && c.texts[0] == "1.20 m") return c.n.at(3);
    return -1.0;
  };
  ASSERT_GT(earthText(wall), 0);
  const WandSketchPoints p = Points();
  // Extents: the farther slab ends and the walls' foot and head; the
  // setup may widen them to the window's aspect only.
  double x1, y1, x2, y2;
  m_2d.GetExtents(&x1, &y1, &x2, &y2);
  EXPECT_LE(x1, std::min(p[4].x, p[31].x) + 1e-9);
  EXPECT_GE(x2, std::max(p[11].x, p[38].x) - 1e-9);
  EXPECT_LE(y1, p[16].y + 1e-9);
  EXPECT_GE(y2, p[43].y - 1e-9);
  // Twice the text height the setup gives for these extents.
  CSketchDrawer drawer;
  drawer.InitStyles();
  double setup = 0;
  setup = drawer.SetupSketch2D(&m_2d, std::min(p[4].x, p[31].x), p[16].y, std::max(p[11].x, p[38].x), p[43].y, 4,
                               &setup, true, true);
  EXPECT_NEAR(earthText(hobe), 2 * setup, 1e-6);
  // No captions or front view.
  for (const LoggedCall& t : CallsOf(hobe, "DrawText")) EXPECT_NE(t.texts.at(0), "Frontansicht");
}

namespace wand_sketch_2d_test {

// The colour of a pixel of an uncompressed BMP (24 or 32 bits); -1 when
// the file is none or the pixel lies outside.
long BmpPixel(const std::string& osPath, int x, int y) {
  FILE* f = std::fopen(osPath.c_str(), "rb");
  if (!f) return -1;
  std::vector<unsigned char> b;
  unsigned char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) b.insert(b.end(), chunk, chunk + n);
  std::fclose(f);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return -1;
  auto u32 = [&b](size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (unsigned(b[at + 3]) << 24); };
  const size_t offset = u32(10);
  const int width = static_cast<int>(u32(18));
  const int rawHeight = static_cast<int>(u32(22));
  const int bpp = b[28] | (b[29] << 8);
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  if ((bpp != 24 && bpp != 32) || x < 0 || y < 0 || x >= width || y >= height) return -1;
  const size_t stride = (static_cast<size_t>(width) * (bpp / 8) + 3) / 4 * 4;
  const size_t row = rawHeight < 0 ? static_cast<size_t>(y) : static_cast<size_t>(height - 1 - y);
  const size_t at = offset + row * stride + static_cast<size_t>(x) * (bpp / 8);
  if (at + 2 >= b.size()) return -1;
  return static_cast<long>(RGB(b[at + 2], b[at + 1], b[at]));
}

// A colour as rendered: each channel within a few steps of the expected.
bool ColourNear(long actual, COLORREF expected) {
  if (actual < 0) return false;
  const COLORREF a = static_cast<COLORREF>(actual);
  return std::abs(int(GetRValue(a)) - int(GetRValue(expected))) <= 4 &&
         std::abs(int(GetGValue(a)) - int(GetGValue(expected))) <= 4 &&
         std::abs(int(GetBValue(a)) - int(GetBValue(expected))) <= 4;
}

// The pixel of a drawing point in a control's saved picture.
long PixelAt(CPlotwerk2D& control, const std::string& bmp, XY point) {
  double px = 0, py = 0;
  control.ToPicture(point.x, point.y, &px, &py);
  return BmpPixel(bmp, static_cast<int>(px), static_cast<int>(py));
}

}  // namespace wand_sketch_2d_test

// The pictures for a person, by the paths the program writes them to (the
// position document lies in the picture folder): the 2D sketch of the
// output ("…2D.emf"), the document's wall picture "wand.emf" and the
// horizontal-load sketch, each also as PNG. Pixel checks on filled areas:
// the earth and the front view's upper ring beam.
TEST_F(WandSketch2D, PicturesForAPerson) {
  const std::string dir = QorTestPictureDir("murcheck");
  if (dir.empty()) GTEST_SKIP() << "outside CTest";
  FillWandSketchPosition(*data);
  const int doc = QRDOM_CreateDoc(QorFromOsPath(dir + "wandskizze.qrx").c_str());
  ASSERT_NE(doc, 0);
  data->m_hDoc = doc;

  // The output's 2D picture: its name, written into the working folder.
  CString name;
  data->GetDraftFileName2D(name, &m_2d, TRUE);
  EXPECT_EQ(std::string(name), "wandskizze2D.emf");
  ASSERT_TRUE(std::filesystem::exists(QorToOsPath(name)));
  std::filesystem::copy_file(QorToOsPath(name), dir + "wandskizze2D.emf",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(m_2d.SavePng(QorFromOsPath(dir + "wandskizze2D.png").c_str()));
  ASSERT_TRUE(m_2d.SaveBitmap(QorFromOsPath(dir + "wandskizze2D.bmp").c_str()));
  WandSketch s;
  data->GatherSketchData(s);
  const WandSketchPoints p = Points();
  // The earth 2 m into the fill, clear of the dimension text standing in it.
  EXPECT_TRUE(ColourNear(PixelAt(m_2d, dir + "wandskizze2D.bmp", XY(p[93].x + 2.0, 0.6)),
                         s.colors[kWandColorEarth]));
  EXPECT_TRUE(ColourNear(PixelAt(m_2d, dir + "wandskizze2D.bmp", XY(p[44].x, (p[145].y + p[146].y) / 2)), 0x64B4));

  data->WriteData(doc);
  EXPECT_TRUE(std::filesystem::exists(dir + "wand.emf"));
  data->bDrawToPicture = true;
  data->pictureGraph = &m_2d;
  data->Draw2D(0);
  data->bDrawToPicture = false;
  data->pictureGraph = nullptr;
  EXPECT_TRUE(m_2d.SavePng(QorFromOsPath(dir + "wand.png").c_str()));

  data->DrawHobeDraft(&m_2d);
  EXPECT_TRUE(m_2d.SaveEmf(QorFromOsPath(dir + "wandhorizontallasten.emf").c_str()));
  EXPECT_TRUE(m_2d.SavePng(QorFromOsPath(dir + "wandhorizontallasten.png").c_str()));
  data->m_hDoc = 0;
  QRDOM_CloseDoc(doc);
}

// The sketch, its picture form and the horizontal-load sketch: every text
// inside the picture, showing on white, no two on the same ground (the
// wall's height stands left of the earth's, not beside it on the earth).
TEST_F(WandSketch2D, TextsStandApartInsideThePicture) {
  FillWandSketchPosition(*data);
  const std::vector<std::string> placed = {};
  data->Draw2D(0);
  EXPECT_EQ(textlayout::Faults(m_2d), placed) << "sketch";
  data->bDrawToPicture = true;
  data->pictureGraph = &m_2d;
  data->Draw2D(0);
  data->bDrawToPicture = false;
  data->pictureGraph = nullptr;
  EXPECT_EQ(textlayout::Faults(m_2d), placed) << "picture";
  data->DrawHobeDraft(&m_2d);
  EXPECT_EQ(textlayout::Faults(m_2d), std::vector<std::string>{}) << "horizontal loads";
}

// A ring beam shows in both views under a slab of its storey; one whose slab
// is on the right only adds its insulation strip, in the front view only
// together with its beam.
TEST_F(WandSketch2D, RingBeamsAndTheirInsulationInBothViews) {
  const struct {
    bool above;
    int ring, left, right;
    bool beam, strip;
  } cases[] = {
      {true, 1, 1, 1, true, false},   {true, 1, 0, 1, true, true},  {true, 1, 0, 0, false, false},
      {true, 0, 0, 1, false, false},  {false, 1, 1, 0, true, false}, {false, 1, 0, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.above << c.ring << c.left << c.right);
    FillWandSketchPosition(*data);
    for (auto* storey : {&data->geso, &data->gesu}) storey->ringbalken = 0;
    auto& storey = c.above ? data->geso : data->gesu;
    storey.ringbalken = c.ring;
    storey.decke_l_vorhanden = c.left;
    storey.decke_r_vorhanden = c.right;
    const WandSketchPoints p = Points();
    WandSketch sketch;
    data->GatherSketchData(sketch);
    data->Draw2D(0);
    const std::vector<DrawnCall> drawn = DrawnCalls(Log2D());
    // The front view may stand further right than its points (where the
    // thickness text needs the room): there its rectangles are matched by
    // their heights and widths.
    auto rectangle = [&](int from, int to, int colour, bool front = false) {
      return std::any_of(drawn.begin(), drawn.end(), [&](const DrawnCall& d) {
        const double dx = front && d.n.size() >= 4 ? d.n[0] - p[from].x : 0;
        return d.op == "DrawRectangle" && d.n.size() >= 4 && d.colour == long(sketch.colors[colour]) &&
               dx >= 0 && std::fabs(d.n[0] - dx - p[from].x) < 1e-9 &&
               std::fabs(d.n[1] - p[from].y) < 1e-9 && std::fabs(d.n[2] - dx - p[to].x) < 1e-9 &&
               std::fabs(d.n[3] - p[to].y) < 1e-9;
      });
    };
    // Side view, then front view: beam and strip.
    const int rows[2][4][2] = {{{133, 135}, {137, 139}, {145, 146}, {147, 148}},
                               {{125, 127}, {129, 131}, {141, 142}, {143, 144}}};
    const auto& r = rows[c.above ? 0 : 1];
    EXPECT_EQ(rectangle(r[0][0], r[0][1], kWandColorRingBeam), c.beam);
    EXPECT_EQ(rectangle(r[1][0], r[1][1], kWandColorInsulation), c.strip);
    EXPECT_EQ(rectangle(r[2][0], r[2][1], kWandColorRingBeam, true), c.beam);
    EXPECT_EQ(rectangle(r[3][0], r[3][1], kWandColorInsulation, true), c.strip);
  }
}

// A new wall with only its geometry entered: the front view shows no width
// of a storey above that is not there (a bare "b" above the wall), and the
// verified wall's thickness and width mark its faces without a line across
// its masonry (their texts stand beside the wall), still pickable.
TEST_F(WandSketch2D, NewWallShowsItsOwnMeasuresOnly) {
  data->nago.hoehe = 2.75;
  data->nago.dicke = 24;
  data->nago.breite = 1.25;
  for (const bool picture : {false, true}) {
    SCOPED_TRACE(picture ? "picture" : "sketch");
    data->bDrawToPicture = picture;
    data->pictureGraph = picture ? &m_2d : nullptr;
    data->Draw2D(0);
    data->bDrawToPicture = false;
    data->pictureGraph = nullptr;
    const LoggedCalls calls = Log2D();
    const WandSketchPoints p = Points();
    for (const PlotTextBox& box : m_2d.GetLayout().texts) EXPECT_NE(box.text, "b");
    for (const auto& [a, b] : {std::pair{p[75], p[76]}, std::pair{p[87], p[88]}}) {
      for (const DrawnCall& d : DrawnCalls(calls)) {
        if ((d.op != "DrawLine" && d.op != "DrawDimension") || d.n.size() < 4) continue;
        if (std::fabs(d.n[1] - a.y) > 1e-6 || std::fabs(d.n[3] - a.y) > 1e-6) continue;
        const double from = std::min(d.n[0], d.n[2]), to = std::max(d.n[0], d.n[2]);
        EXPECT_FALSE(from < a.x + 1e-6 && to > b.x - 1e-6)
            << d.op << " from " << from << " to " << to << " across the wall at " << a.x << ".." << b.x;
      }
    }
    const std::set<long> codes = WandCodes(calls);
    EXPECT_TRUE(codes.count(2) && codes.count(3));
    EXPECT_EQ(textlayout::LayoutFaults(m_2d), std::vector<std::string>{});
  }
  const std::string dir = QorTestPictureDir("murcheck");
  if (!dir.empty()) {
    EXPECT_TRUE(m_2d.SavePng(QorFromOsPath(dir + "wandskizze2D-neu.png").c_str()));
  }
}

// A wall whose thickness and width are not entered shows their symbols
// beside its faces, off the face's line as the values' texts stand: the
// symbol's glyphs begin right of the line the face ticks mark.
TEST_F(WandSketch2D, BareThicknessAndWidthSymbolsStandOffTheWall) {
  data->nago.hoehe = 2.75;
  data->nago.dicke = 0;
  data->nago.breite = 0;
  data->Draw2D(0);
  Log2D();
  const WandSketchPoints p = Points();
  for (const auto& [symbol, face] : {std::pair{"t", p[76]}, std::pair{"b", p[88]}}) {
    double px = 0, py = 0;
    m_2d.ToPicture(face.x, face.y, &px, &py);
    int found = 0;
    for (const PlotTextBox& box : m_2d.GetLayout().texts) {
      if (box.text.find(symbol) == std::string::npos || box.text.find_first_not_of(' ') != box.text.find(symbol) ||
          box.text.size() != box.text.find(symbol) + 1)
        continue;
      found++;
      const double left = std::min({box.corners[0], box.corners[2], box.corners[4], box.corners[6]});
      EXPECT_GE(left, px + 2) << symbol << " stands on the face's line at " << px;
    }
    EXPECT_EQ(found, 1) << symbol;
  }
}

// A top storey (the page zeroes the storey above's height) without slabs
// above has nothing on its wall: both views drew the wall above without
// height, a line along the wall's top as wide as that wall's entered
// width or thickness.
TEST_F(WandSketch2D, TopStoreyHasNothingOnItsWall) {
  data->nago.geschossart = 0;
  data->nago.hoehe = 2.75;
  data->nago.dicke = 24;
  data->nago.breite = 1;
  data->geso.wand_dicke = 36.5;   // typed before the storey became the top one
  data->geso.wand_breite = 2;
  for (CSize size : {CSize(600, 400), CSize(306, 672)}) {
    SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
    m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    data->Draw2D(0);
    const std::vector<DrawnCall> drawn = DrawnCalls(Log2D());
    // The verified wall in either view: its joints' ground, as high as the
    // storey and as wide as the wall (front) or as thick (side).
    for (const double across : {1.0, 0.24}) {
      SCOPED_TRACE(across);
      std::vector<double> wall;
      for (const DrawnCall& d : drawn)
        if (d.op == "DrawRectangle" && d.n.size() >= 4 && std::fabs(std::fabs(d.n[2] - d.n[0]) - across) < 1e-9 &&
            std::fabs(std::fabs(d.n[3] - d.n[1]) - 2.75) < 1e-9)
          wall = d.n;
      ASSERT_EQ(wall.size(), 4u);
      double left = 0, right = 0, top = 0, y = 0;
      m_2d.ToPicture(std::min(wall[0], wall[2]), std::max(wall[1], wall[3]), &left, &top);
      m_2d.ToPicture(std::max(wall[0], wall[2]), 0, &right, &y);
      int beyond = 0;
      for (const PlotLine& l : m_2d.GetLayout().lines) {
        const double from = std::min(l.x0, l.x1), to = std::max(l.x0, l.x1);
        if (std::fabs(l.y0 - top) < 1.5 && std::fabs(l.y1 - top) < 1.5 && to > left && from < right &&
            (from < left - 1.5 || to > right + 1.5))
          beyond++;
      }
      EXPECT_EQ(beyond, 0) << "lines along the top of the wall at " << left << ".." << right << " reach past it";
    }
  }
}
