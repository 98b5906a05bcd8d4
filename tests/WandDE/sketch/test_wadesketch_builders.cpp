// The 2D and 3D builders of reinforced masonry, flat lintel, bearing
// pressure and partial-area pressure, read back from the controls' call
// logs: the frame, the pickable elements under their codes, colours, the
// switches of the control record and the bodies of the 3D scene in order.
#include "wadesketchentries.h"

#include <sketchmargins.h>
#include <textlayout.h>
#include <textlines3d.h>

#include <DrawingColors.h>
#include <qrdom.h>

#include <algorithm>
#include <limits>

using namespace wadesketchentries;


TEST_F(WadeSketchTest, FrameWithoutEntryShowsTheMessageOrAnEmptyScene) {
  struct Kind {
    void (CWadeData::*draw2D)();
    void (CWadeData::*draw3D)();
    const char* message;
  } kinds[] = {
      {&CWadeData::DrawBemaSketch2D, &CWadeData::DrawBemaSketch3D, "Bitte definieren Sie einen Querschnitt..."},
      {&CWadeData::DrawFlasSketch2D, &CWadeData::DrawFlasSketch3D, "Bitte definieren Sie einen Flachsturz..."},
      {&CWadeData::DrawPresSketch2D, &CWadeData::DrawPresSketch3D, "Bitte definieren Sie ein Auflager..."},
      {&CWadeData::DrawTfprSketch2D, &CWadeData::DrawTfprSketch3D,
       "Bitte definieren Sie eine Teilflächenpressung..."},
      {&CWadeData::DrawRibaSketch2D, &CWadeData::DrawRibaSketch3D, "Bitte definieren Sie einen Ringbalken..."},
      {&CWadeData::DrawSturSketch2D, &CWadeData::DrawSturSketch3D, "Bitte definieren Sie einen Sturz..."},
      {&CWadeData::DrawWoelSketch2D, &CWadeData::DrawWoelSketch3D, "Bitte definieren Sie ein Gewölbe..."},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.message);
    (data.get()->*k.draw2D)();
    LoggedCalls log = Log2D();
    EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{k.message});
    EXPECT_EQ(WadeCount(log, "DrawText"), 0);
    ASSERT_GE(log.size(), 2u);   // finished after the message
    EXPECT_EQ(log[log.size() - 2].op, "Refresh");
    EXPECT_EQ(log.back().op, "SetZoomWindow");
    (data.get()->*k.draw3D)();
    log = Log3D();
    EXPECT_EQ(WadeCount(log, "BeginScene"), 1);
    EXPECT_EQ(log.back().op, "EndScene");
    EXPECT_EQ(WadeCount(log, "ExtrudeOutline") + WadeCount(log, "DrawText") + WadeCount(log, "SetAxisTitles"), 0);
  }
  // An index outside the list, below as above, reads nothing.
  data->bema.entries.assign(1, BemaEntry());
  for (int active : {-1, 1}) {
    data->bema.active = active;
    data->DrawBemaSketch2D();
    EXPECT_EQ(TextsOf(Log2D(), "SetTitle"), Texts{"Bitte definieren Sie einen Querschnitt..."}) << active;
  }
}

TEST_F(WadeSketchTest, FrameTitleMenusAndExtents) {
  data->flas.entries.assign(1, FlasEntry());
  data->steu.schriftgrad2d = 1.5;
  data->DrawFlasSketch2D();
  LoggedCalls log = Log2D();
  EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Flachsturz (12:A)"});
  const LoggedCalls titles = CallsOf(log, "SetTitle");
  EXPECT_EQ(titles[0].n, (std::vector<double>{36, 25}));
  Texts menu = TextsOf(log, "AddMenuItem");
  EXPECT_FALSE(Has(menu, "Bemaßung zeichnen"));
  EXPECT_TRUE(Has(menu, "Schriftgröße (150%)\\zurücksetzen"));
  EXPECT_TRUE(Has(menu, "Skizze in Ausgabedokument übernehmen"));
  // The view is locked on the extents, then the blank dimension at the
  // lower-left corner (-la, -0.15 T - la), lowered by 0.15 of the frame's
  // smaller side (its height, 2.45648) for the axis symbols and by three
  // and a quarter text heights for the texts of the dimensions above them
  // (the bearings' may stand a row below the span's).
  auto lock = std::find_if(log.begin(), log.end(), [](const LoggedCall& c) { return c.op == "LockView"; });
  while (lock != log.end() && lock->n != std::vector<double>{1})
    lock = std::find_if(lock + 1, log.end(), [](const LoggedCall& c) { return c.op == "LockView"; });
  ASSERT_NE(lock, log.end());
  ASSERT_EQ((lock + 1)->op, "DrawDimension");
  EXPECT_EQ((lock + 1)->texts, Texts{" "});
  EXPECT_NEAR((lock + 1)->n[0], -0.115, 1e-6);
  auto dimension = std::find_if(lock + 2, log.end(), [](const LoggedCall& c) { return c.op == "DrawDimension"; });
  ASSERT_NE(dimension, log.end());
  EXPECT_NEAR((lock + 1)->n[1], -0.15 * 1.116 - 0.115 - 0.15 * 2.45648 - 3.25 * dimension->n[6], 1e-6);

  data->DrawFlasSketch3D();
  log = Log3D();
  menu = TextsOf(log, "AddMenuItem");
  EXPECT_TRUE(Has(menu, "Perspektive merken"));
  EXPECT_TRUE(Has(menu, "Bemaßung zeichnen"));
  EXPECT_FALSE(Has(menu, "Lasten einzeichnen"));
  EXPECT_EQ(CallsOf(log, "BeginScene")[0].n, (std::vector<double>{0, 1, 1}));
  EXPECT_EQ(CallsOf(log, "SetAxisTitles")[0].texts, (Texts{"X", "-Z", "Y"}));
  // The 3D text height is measured on the 2D control, which unlocks its view.
  EXPECT_EQ(CallsOf(Log2D(), "LockView").back().n, std::vector<double>{0});
}

TEST_F(WadeSketchTest, BemaSketch2D) {
  DrawingColors[1] = 0x102030;
  data->bema.entries.assign(1, BemaEntry());
  data->DrawBemaSketch2D();
  LoggedCalls log = Log2D();
  std::vector<DrawnCall> drawn = DrawnCalls(log);
  EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Bewehrtes Mauerwerk (3:W1)"});
  EXPECT_EQ(TextsOf(log, "DrawDimension"), (Texts{" ", "0.45 m", "0.30 m", "0.50 m"}));
  EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), (Codes{0, 26, 24, 25}));
  EXPECT_EQ(WadeCodesOf(drawn, "DrawPointLoad"), (Codes{27, 28}));
  EXPECT_EQ(ColoursOf(drawn, "DrawPointLoad"), (std::vector<long>{0xC04040, 0xC04040}));
  Texts texts = TextsOf(log, "DrawText");
  for (const char* t : {"N", "Q", "M", "Längsschnitt (XZ-Ansicht)", "Querschnitt (YZ-Ansicht)", "X", "Y"})
    EXPECT_TRUE(Has(texts, t)) << t;
  for (const DrawnCall& d : drawn)
    if (d.op == "DrawText" && d.texts[0] == "M") {
      EXPECT_EQ(d.code, 29);
    }
  // Masonry filled in its colour (view and section), two black bar bands,
  // six bars as filled circles, one rotation arc.
  int masonry = 0, bands = 0;
  for (const DrawnCall& d : drawn)
    if (d.op == "DrawRectangle" && d.fillStyle == 0) {
      masonry += d.colour == 0x102030;
      bands += d.colour == 0;
    }
  EXPECT_EQ(masonry, 2);
  EXPECT_EQ(bands, 2);
  EXPECT_EQ(WadeCount(log, "DrawArc"), 1 + 6 * 2);

  // An effective depth at the section height leaves no room for bars.
  data->bema.entries[0].h = 0.50;
  data->DrawBemaSketch2D();
  log = Log2D();
  drawn = DrawnCalls(log);
  bands = 0;
  for (const DrawnCall& d : drawn) bands += d.op == "DrawRectangle" && d.fillStyle == 0 && d.colour == 0;
  EXPECT_EQ(bands, 0);
  EXPECT_EQ(WadeCount(log, "DrawArc"), 1);
  EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), (Codes{0, 26, 24, 25}));
  EXPECT_EQ(WadeCodesOf(drawn, "DrawPointLoad"), (Codes{27, 28}));
  ResetDrawingColors();
}

TEST_F(WadeSketchTest, BemaSketch3D) {
  data->bema.entries.assign(1, BemaEntry());
  data->DrawBemaSketch3D();
  LoggedCalls log = Log3D();
  std::vector<DrawnCall> drawn = DrawnCalls(log);
  // The body first, then four bottom and two top bars.
  std::vector<long> bodies = ColoursOf(drawn, "ExtrudeOutline");
  ASSERT_EQ(bodies.size(), 7u);
  EXPECT_EQ(bodies[0], static_cast<long>(DrawingColors[2]));
  for (size_t i = 1; i < 7; ++i) EXPECT_EQ(bodies[i], 0x808080);
  EXPECT_EQ(TextsOf(log, "DrawText"), (Texts{"0.30 m", "0.50 m", "0.45 m"}));
  EXPECT_EQ(TextsOf(log, "DrawPointLoad"), (Texts{"N = 10.00 kN", "Q", "M", ""}));
  EXPECT_EQ(CallsOf(log, "SetAxisTitles")[0].texts, (Texts{"Y", "-Z", "X"}));

  struct Case {
    double n;
    int dimensions;
    double h;
    Texts loads;
    int texts, bodies;
  } cases[] = {
      // The forces by their symbols with their values (Q and M not entered).
      {-5, 1, 0.45, {"N = 5.00 kN", "Q", "M", ""}, 3, 7},
      {0, 1, 0.45, {"Q", "M", ""}, 3, 7},
      {10, 0, 0.45, {"N = 10.00 kN", "Q", "M", ""}, 0, 7},
      {10, 1, 0.55, {"N = 10.00 kN", "Q", "M", ""}, 3, 1},   // no room for bars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    data->bema.entries[0].n = c.n;
    data->bema.entries[0].h = c.h;
    data->steu.bemassung3d = c.dimensions;
    data->DrawBemaSketch3D();
    log = Log3D();
    EXPECT_EQ(TextsOf(log, "DrawPointLoad"), c.loads);
    EXPECT_EQ(WadeCount(log, "DrawText"), c.texts);
    EXPECT_EQ(WadeCount(log, "ExtrudeOutline"), c.bodies);
    EXPECT_EQ(WadeRefused(log), 0);
  }
  // The 3D normal force points out of the end face for a tension, into it
  // for a pressure, whose value beside it is then the magnitude (a minus
  // at the turned arrow said the opposite force); the 2D arrow keeps its
  // direction whatever the value, and the value its sign. Q and M keep
  // their arrows' directions in 3D too, and their values' signs.
  const struct {
    bool partialSafety;
    double n, ng, nq, q, m;
    Texts loads3D;
    const char* normal2D;
  } forces[] = {
      {false, 10, 0, 0, 0, 0, {"N = 10.00 kN", "Q", "M", ""}, "N = 10.00 kN"},
      {false, -5, 0, 0, -8, -6, {"N = 5.00 kN", "Q = -8.00 kN", "M = -6.00 kNm", ""}, "N = -5.00 kN"},
      {true, 0, -40, -10, 0, 0, {"N = 40.00 kN + 10.00 kN", "Q", "M", ""}, "N = -40.00 kN + -10.00 kN"},
      {true, 0, -40, 0, 0, 0, {"N = 40.00 kN + 0.00 kN", "Q", "M", ""}, "N = -40.00 kN + 0.00 kN"},
      {true, 0, -40, 30, 0, 0, {"N = 40.00 kN + -30.00 kN", "Q", "M", ""}, "N = -40.00 kN + 30.00 kN"},
      {true, 0, 40, -10, 0, 0, {"N = 40.00 kN + -10.00 kN", "Q", "M", ""}, "N = 40.00 kN + -10.00 kN"},
  };
  std::vector<double> arrow2D;
  for (const auto& f : forces) {
    SCOPED_TRACE(f.normal2D);
    data->bPartialSafety = f.partialSafety;
    WadeBemaItem& e = data->bema.entries[0];
    e.n = f.n;
    e.ng = f.ng;
    e.nq = f.nq;
    e.q = f.q;
    e.m = f.m;
    e.h = 0.45;
    data->DrawBemaSketch3D();
    log = Log3D();
    EXPECT_EQ(TextsOf(log, "DrawPointLoad"), f.loads3D);
    const LoggedCalls loads = CallsOf(log, "DrawPointLoad");
    ASSERT_EQ(loads.size(), 4u);
    const double pressure = f.partialSafety ? f.ng + f.nq : f.n;
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_GE(loads[i].n.size(), 6u);
      const std::vector<double> directions[] = {{0, 0, pressure > 0 ? 1.0 : -1.0}, {0, -1, 0}, {-1, 0, 0}, {-1, 0, 0}};
      EXPECT_EQ(std::vector<double>(loads[i].n.begin() + 3, loads[i].n.begin() + 6), directions[i]) << i;
    }
    data->DrawBemaSketch2D();
    log = Log2D();
    EXPECT_TRUE(Has(TextsOf(log, "DrawText"), f.normal2D));
    EXPECT_EQ(Has(TextsOf(log, "DrawText"), f.loads3D[0]), f.loads3D[0] == f.normal2D);
    const LoggedCall normal = CallsOf(log, "DrawPointLoad")[0];
    if (arrow2D.empty()) arrow2D = normal.n;
    EXPECT_EQ(normal.n, arrow2D);
  }
  data->bPartialSafety = false;
}

TEST_F(WadeSketchTest, FlasSketch2D) {
  DrawingColors[1] = 0x111111;
  DrawingColors[3] = 0x333333;
  DrawingColors[6] = 0x666666;
  data->flas.entries.assign(1, FlasEntry());
  for (int imat : {0, 1}) {
    SCOPED_TRACE(imat);
    data->flas.entries[0].imat = imat;
    data->DrawFlasSketch2D();
    LoggedCalls log = Shown2D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), (Codes{0, 13, 14, 13, 16, 15, 17}));
    EXPECT_EQ(TextsOf(log, "DrawDimension")[2], "1.01 m");
    Texts texts = TextsOf(log, "DrawText");
    EXPECT_TRUE(Has(texts, "Frontansicht (XZ-Ansicht)"));
    EXPECT_TRUE(Has(texts, "Querschnitt (YZ-Ansicht)"));
    // The wall in its colour (the alternative one beside a masonry lintel),
    // the tension chord in concrete, the U-shell as a concrete polygon.
    int wallUnits = 0, altUnits = 0, concreteRects = 0;
    for (const DrawnCall& d : drawn) {
      if (d.op == "DrawRectangle" && d.fillStyle == 0) {
        wallUnits += d.colour == 0x111111;
        altUnits += d.colour == 0x333333;
        concreteRects += d.colour == 0x666666;
      }
    }
    if (imat == 1) {
      EXPECT_GT(altUnits, 0);
      EXPECT_GT(wallUnits, 0);        // the lintel hatched like masonry
      EXPECT_EQ(concreteRects, 1);    // only the chord
    } else {
      EXPECT_EQ(altUnits, 0);
      EXPECT_EQ(concreteRects, 3);    // lintel, chord, section
    }
    std::vector<long> polygons = ColoursOf(drawn, "DrawPolygon");
    EXPECT_EQ(std::count(polygons.begin(), polygons.end(), 0x666666), 1);
    EXPECT_EQ(WadeCount(log, "DrawArc"), 4 * 2);   // two pairs of bars
  }
  ResetDrawingColors();
}

TEST_F(WadeSketchTest, FlasSketch3D) {
  data->flas.entries.assign(1, FlasEntry());
  data->DrawFlasSketch3D();
  LoggedCalls log = Log3D();
  std::vector<DrawnCall> drawn = DrawnCalls(log);
  // Concrete lintel: the masonry body, then the lintel and the chord as
  // concrete prisms; no frame of chains.
  std::vector<long> bodies = ColoursOf(drawn, "ExtrudeOutline");
  ASSERT_GE(bodies.size(), 2u);
  const long concrete = static_cast<long>(DrawingColors[6]);
  EXPECT_EQ(bodies[bodies.size() - 2], concrete);
  EXPECT_EQ(bodies.back(), concrete);
  EXPECT_EQ(WadeCount(log, "DrawPolygon"), 0);
  // The chord's top line on both faces, and each of the six dimensions'
  // line with its two extension lines.
  EXPECT_EQ(WadeCount(log, "DrawPolyline"), 2 + 6 * 3);
  EXPECT_EQ(TextsOf(log, "DrawText").size(), 6u);

  // Masonry lintel: nine closed chains in the frame colour, one chord prism.
  data->flas.entries[0].imat = 1;
  data->steu.bemassung3d = 0;
  data->DrawFlasSketch3D();
  log = Log3D();
  drawn = DrawnCalls(log);
  std::vector<long> chains = ColoursOf(drawn, "DrawPolygon");
  EXPECT_EQ(chains, std::vector<long>(9, 0x1FFFFFF));
  EXPECT_EQ(CallsOf(log, "DrawPolygon")[0].n[0], 12);
  EXPECT_EQ(CallsOf(log, "DrawPolygon")[2].n[0], 4);
  EXPECT_EQ(ColoursOf(drawn, "ExtrudeOutline").back(), concrete);
  EXPECT_EQ(WadeCount(log, "DrawText"), 0);
}

TEST_F(WadeSketchTest, RibaSketch2D) {
  DrawingColors[6] = 0x666666;
  data->riba.entries.assign(1, RibaEntry());
  data->DrawRibaSketch2D();
  LoggedCalls log = Log2D();
  std::vector<DrawnCall> drawn = DrawnCalls(log);
  EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Ringbalken (4:R)"});
  EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), (Codes{0, 18, 19, 18, 22, 21, 20, 23}));
  // The section's depth and height, longer than their lines here, stand
  // below them as texts of their own.
  EXPECT_EQ(TextsOf(log, "DrawDimension"), (Texts{" ", "0.30 m", "4.00 m", "0.30 m", "", "", "0.30 m", "0.06 m"}));
  Texts texts = TextsOf(log, "DrawText");
  EXPECT_TRUE(Has(texts, "0.20 m"));
  EXPECT_TRUE(Has(texts, "0.24 m"));
  EXPECT_TRUE(Has(texts, "Draufsicht (XY-Ansicht)"));
  EXPECT_TRUE(Has(texts, "Seitenansicht (YZ-Ansicht)"));
  // Plan in concrete, insulation band in light grey.
  std::vector<long> polygons = ColoursOf(drawn, "DrawPolygon");
  EXPECT_EQ(std::count(polygons.begin(), polygons.end(), 0x666666), 1);
  EXPECT_EQ(std::count(polygons.begin(), polygons.end(), 0xD4D4D4), 1);
  // The side view at double scale: the section 2 h wide and 2 b high.
  bool section = false;
  for (const DrawnCall& d : drawn)
    if (d.op == "DrawRectangle" && d.colour == 0x666666 && d.n.size() >= 4) {
      section = true;
      EXPECT_NEAR(std::abs(d.n[2] - d.n[0]), 0.48, 1e-6);
      EXPECT_NEAR(std::abs(d.n[3] - d.n[1]), 0.60, 1e-6);
    }
  EXPECT_TRUE(section);
  ResetDrawingColors();

  // No entry: the message and nothing of the sketch.
  data->riba.entries.clear();
  data->DrawRibaSketch2D();
  log = Log2D();
  EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Bitte definieren Sie einen Ringbalken..."});
  EXPECT_EQ(WadeCodesOf(DrawnCalls(log), "DrawDimension"), Codes{0});
}

TEST_F(WadeSketchTest, RibaSketch3D) {
  data->riba.entries.assign(1, RibaEntry());
  const long concrete = static_cast<long>(DrawingColors[6]);
  for (int dimensions : {1, 0}) {
    SCOPED_TRACE(dimensions);
    data->steu.bemassung3d = dimensions;
    data->DrawRibaSketch3D();
    LoggedCalls log = Log3D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    // The beam first, as one concrete prism of the sixteen-corner ring.
    std::vector<long> bodies = ColoursOf(drawn, "ExtrudeOutline");
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.front(), concrete);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), concrete), 1);
    EXPECT_EQ(TextsOf(log, "DrawText"),
              dimensions ? (Texts{"0.30 m", "4.00 m", "0.30 m", "0.24 m", "0.30 m"}) : Texts{});
    EXPECT_EQ(CallsOf(log, "SetAxisTitles")[0].texts, (Texts{"X", "-Z", "Y"}));
    // The labels at 1.5 times the doubled text height of the frame.
    const LoggedCalls styles = CallsOf(log, "SetStyle");
    ASSERT_FALSE(styles.empty());
    ASSERT_GE(styles[0].n.size(), 4u);
    const double frameHeight = styles[0].n[3];
    double height = 0;
    for (const LoggedCall& c : log) {
      if (c.op == "SetStyle" && c.n.size() >= 4) height = c.n[3];
      if (c.op == "DrawText") {
        EXPECT_NEAR(height, 3 * frameHeight, 1e-6);
      }
    }
  }
  // In a narrow pane too the frame gives the 3D texts its share (4 % of its
  // height), not the least height the 2D control raises a text to for the
  // frame's scale there: the 3D control shows the bodies at a scale of its
  // own and keeps its labels at their least height itself. Tripled, that
  // least height made the labels a third of the ring's width, and they
  // stood far off at the ends of long lines.
  WadeRibaSketch s;
  data->GetRibaSketch(&s);
  WadeRibaPoints p;
  CalcRibaSketchPoints(&p, s);
  const double share = 0.04 * std::fabs(p[40].y - p[39].y);
  for (CSize size : {CSize(298, 640), CSize(760, 330)}) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    m_3d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    data->DrawRibaSketch3D();
    const LoggedCalls styles = CallsOf(Log3D(), "SetStyle");
    ASSERT_FALSE(styles.empty());
    EXPECT_NEAR(styles[0].n[3], share, 1e-6 * share);
  }
}

TEST_F(WadeSketchTest, SturSketch2DAnd3D) {
  DrawingColors[1] = 0x111111;
  DrawingColors[3] = 0x333333;
  data->stur.entries.assign(1, SturEntry());
  for (int imat : {0, 1}) {
    SCOPED_TRACE(imat);
    data->stur.entries[0].imat = imat;
    data->DrawSturSketch2D();
    LoggedCalls log = Log2D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Sturz (2:S)"});
    EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), (Codes{0, 8, 9, 8, 11, 10, 12}));
    EXPECT_EQ(TextsOf(log, "DrawDimension")[2], "1.26 m");
    // The wall in the alternative colour under a masonry lintel only; lintel
    // and section always in the masonry colour.
    int wallUnits = 0, altUnits = 0;
    for (const DrawnCall& d : drawn) {
      if (d.op == "DrawRectangle" && d.fillStyle == 0) {
        wallUnits += d.colour == 0x111111;
        altUnits += d.colour == 0x333333;
      }
    }
    EXPECT_GT(wallUnits, 0);
    EXPECT_EQ(altUnits > 0, imat == 1);
    EXPECT_EQ(WadeCount(log, "DrawArc"), 4 * 2);   // two pairs of bars

    data->DrawSturSketch3D();
    log = Log3D();
    drawn = DrawnCalls(log);
    // Concrete lintel: a prism after the wall; masonry lintel: nine chains.
    const std::vector<long> bodies = ColoursOf(drawn, "ExtrudeOutline");
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back() == static_cast<long>(DrawingColors[6]), imat == 0);
    EXPECT_EQ(ColoursOf(drawn, "DrawPolygon"), imat ? std::vector<long>(9, 0x1FFFFFF) : std::vector<long>{});
    EXPECT_EQ(TextsOf(log, "DrawText"), (Texts{"0.24 m", "1.26 m", "0.24 m", "0.45 m", "0.50 m", "0.20 m"}));
    // The lintel's height stands at the lintel: its line from the lintel's
    // lower to its upper edge, its extension lines on to the lintel's end
    // (it stood beside the wall, tied to nothing).
    WadeSturSketch s;
    data->GetSturSketch(&s);
    WadeSturPoints p;
    CalcSturSketchPoints(&p, s);
    const LoggedCalls texts = CallsOf(log, "DrawText");
    ASSERT_EQ(texts.size(), 6u);
    const LoggedCall& height = texts[4];
    ASSERT_GE(height.n.size(), 6u);
    EXPECT_NEAR(height.n[1], p[8].y, 1e-5);
    EXPECT_NEAR(height.n[4], p[9].y, 1e-5);
    int extensions = 0;
    for (const LoggedCall& line : CallsOf(log, "DrawPolyline")) {
      if (line.n.size() < 7) continue;
      for (int end : {1, 4})
        for (double y : {p[8].y, p[9].y})
          extensions += WadeNear(line.n[end], p[10].x, 1e-5) && WadeNear(line.n[end + 1], y, 1e-5) &&
                        WadeNear(line.n[5 - end], height.n[0], 1e-5);
    }
    EXPECT_EQ(extensions, 2);
  }
  ResetDrawingColors();
}

TEST_F(WadeSketchTest, WoelSketch2DSwitchesCeilingAndPointLoad) {
  data->woel.entries.assign(1, WadeWoelItem{});
  WadeWoelItem& e = data->woel.entries[0];
  e.lfw = 1;
  e.name = "G";
  e.b = 24;
  e.lw = 1.0;
  e.pe = 12.5;
  e.ye = 1.5;
  e.xe = 0.2;
  struct Case {
    int md, me;
    Codes codes;
    int slabStrips;
  } cases[] = {{0, 0, {0, 1, 2, 1, 3}, 0}, {1, 0, {0, 1, 2, 1, 4, 3}, 1}, {1, 1, {0, 7, 1, 2, 1, 4, 5, 6, 3, 7}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.md * 10 + c.me);
    e.md = c.md;
    e.me = c.me;
    data->DrawWoelSketch2D();
    LoggedCalls log = Shown2D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Gewölbewirkung (1:G)"});
    std::vector<long> codes;
    for (const DrawnCall& d : drawn)
      if (d.op == "DrawDimension" || (d.code == 7 && (codes.empty() || codes.back() != 7))) codes.push_back(d.code);
    EXPECT_EQ(codes, c.codes);   // the point load's value (7) last, above its offset
    EXPECT_EQ(TextsOf(log, "DrawDimension").back(), "0.24 m");
    std::vector<long> polygons = ColoursOf(drawn, "DrawPolygon");
    EXPECT_EQ(std::count(polygons.begin(), polygons.end(), 0xC04040), c.slabStrips);
    EXPECT_EQ(std::count(polygons.begin(), polygons.end(), 0xC0C0C0), 2);   // the triangle, fill and edge
  }
  // 3D: the slab strip's prism with the ceiling load, the load arrow only
  // with "lasten3d", labelled as the norm has it.
  data->m_nNorm = 9;
  for (int loads : {0, 1}) {
    SCOPED_TRACE(loads);
    data->steu.lasten3d = loads;
    data->DrawWoelSketch3D();
    LoggedCalls log = Log3D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    std::vector<long> bodies = ColoursOf(drawn, "ExtrudeOutline");
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), 0xC04040), 1);
    EXPECT_EQ(ColoursOf(drawn, "DrawPolygon"), std::vector<long>(9, 0x1FFFFFF));
    EXPECT_EQ(CallsOf(log, "DrawPolygon")[0].n[0], 15);
    EXPECT_EQ(WadeCount(log, "DrawPointLoad"), loads);
    EXPECT_EQ(TextsOf(log, "DrawPointLoad"), loads ? Texts{"12.50 kN"} : Texts{});
    EXPECT_TRUE(Has(TextsOf(log, "AddMenuItem"), "Lasten einzeichnen"));
  }
  data->woel.entries.clear();
  data->DrawWoelSketch2D();
  EXPECT_EQ(TextsOf(Log2D(), "SetTitle"), Texts{"Bitte definieren Sie ein Gewölbe..."});
}

TEST_F(WadeSketchTest, PresSketch2D) {
  struct Case {
    int lri, norm, kld, kae;
    double pl;
    Codes dimensions, loads;
  } cases[] = {
      // In wall direction: ll along the wall; a1 > 0 gives the line load on
      // both sides. The edge distance, which every norm's spread takes, under
      // every norm.
      // The loaded area's width across the wall too, under every norm.
      {0, 9, 0, 0, 15, {0, 32, 31, 33, 34, 35, 30}, {38, 38, 36}},
      {0, 10, 0, 0, 15, {0, 32, 31, 33, 34, 35, 30}, {38, 38, 36}},
      {0, 35, 0, 0, 15, {0, 32, 31, 33, 34, 35, 30}, {38, 38, 36}},
      // Across the wall, continuous line load, force taken over.
      {1, 9, 1, 3, 15, {0, 32, 30, 33, 34, 35, 31}, {38, 37}},
      // No line load.
      {0, 9, 0, 0, 0, {0, 32, 31, 33, 34, 35, 30}, {36}},
  };
  data->pres.entries.assign(1, PresEntry());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lri * 1000 + c.norm * 10 + c.kld);
    WadePresItem& e = data->pres.entries[0];
    e.lri = c.lri;
    e.kld = c.kld;
    e.kae = c.kae;
    e.pl = c.pl;
    e.plg = c.pl / 3;
    e.plq = c.pl - c.pl / 3;
    e.paufg = 80;
    e.paufq = 40;
    data->m_nNorm = c.norm;
    data->bPartialSafety = IsWadePartialSafetyNorm(c.norm);
    data->DrawPresSketch2D();
    LoggedCalls log = Shown2D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), c.dimensions);
    Codes loads = WadeCodesOf(drawn, "DrawLineLoad");
    Codes points = WadeCodesOf(drawn, "DrawPointLoad");
    loads.insert(loads.end(), points.begin(), points.end());
    EXPECT_EQ(loads, c.loads);
    Texts texts = TextsOf(log, "DrawText");
    EXPECT_TRUE(Has(texts, "Seitenansicht (XZ-Ansicht)"));
    EXPECT_TRUE(Has(texts, "Schnitt (YZ-Ansicht)"));
    EXPECT_EQ(Has(texts, "120.00 kN"), c.kae == 0 && c.norm == 9);
    EXPECT_EQ(Has(texts, "80.00 kN + 40.00 kN"), c.kae == 0 && c.norm != 9);
    // The spread zone in grey hatch, in the view and in the section.
    int spread = 0;
    for (const DrawnCall& d : drawn)
      spread += (d.op == "DrawPolygon" || d.op == "DrawRectangle") && d.colour == 0xC0C0C0 && d.fillStyle == 1;
    EXPECT_EQ(spread, 2);
  }
  // A recess as deep as the wall: no spread zone, nothing refused.
  data->pres.entries[0].tl = 3.0;
  data->DrawPresSketch2D();
  LoggedCalls log = Log2D();
  int spread = 0;
  for (const DrawnCall& d : DrawnCalls(log))
    spread += (d.op == "DrawPolygon" || d.op == "DrawRectangle") && d.colour == 0xC0C0C0 && d.fillStyle == 1;
  EXPECT_EQ(spread, 0);
  EXPECT_EQ(WadeRefused(log), 0);
}

// The bearing force's label stands above the wall's top however deep the
// recess its arrow points into, and above a line load's arrows and labels:
// with the arrow a unit long from the recess's floor, a recess a unit deep
// or deeper set the label on the top edge or into the masonry, and a line
// load's arrows (two units long) ran through it.
TEST_F(WadeSketchTest, PresForceLabelStandsAboveTheWallOverADeepRecess) {
  data->pres.entries.assign(1, PresEntry());
  WadePresItem& e = data->pres.entries[0];
  e.hw = 2.5;   // a unit of 0.175 m
  e.dw = 0.24;
  e.ll = 0.3;
  e.bl = 0.24;
  e.kae = 0;
  e.pauf = 60;
  data->m_nNorm = 9;
  data->bPartialSafety = false;
  for (double depth : {0.0, 0.1, 0.175, 0.25, 0.6})
  for (double lineLoad : {0.0, 15.0}) {
    SCOPED_TRACE(testing::Message() << "recess " << depth << ", line load " << lineLoad);
    e.tl = depth;
    e.pl = lineLoad;
    data->DrawPresSketch2D();
    SavePicture(m_2d, "sketch-pres-recess-" + std::to_string(static_cast<int>(depth * 1000)) + "-" +
                          std::to_string(static_cast<int>(lineLoad)) + "-2d.png");
    for (const std::string& fault : textlayout::LayoutFaults(m_2d))
      EXPECT_EQ(fault.find("60.00 kN"), std::string::npos) << fault;
  }
}

TEST_F(WadeSketchTest, PresSketch3D) {
  data->pres.entries.assign(1, PresEntry());
  struct Case {
    int lri, kld, loads, dimensions;
    int pointLoads, lineLoads, texts;
  } cases[] = {
      {0, 0, 1, 1, 1, 2, 5},   // line load on both sides of the recess
      {1, 0, 1, 1, 1, 2, 5},   // across: on both sides of the bearing
      {1, 1, 1, 0, 1, 2, 0},   // continuous: up to the bearing's far edge and beyond
      {0, 0, 0, 1, 0, 0, 5},   // "lasten3d" off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lri * 100 + c.kld * 10 + c.loads);
    data->pres.entries[0].lri = c.lri;
    data->pres.entries[0].kld = c.kld;
    data->steu.lasten3d = c.loads;
    data->steu.bemassung3d = c.dimensions;
    data->DrawPresSketch3D();
    LoggedCalls log = Log3D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    EXPECT_EQ(WadeCount(log, "DrawPointLoad"), c.pointLoads);
    EXPECT_EQ(WadeCount(log, "DrawLineLoad"), c.lineLoads);
    EXPECT_EQ(WadeCount(log, "DrawText"), c.texts);
    // After the masonry body: bearing and pad in concrete, then the frame.
    std::vector<long> bodies = ColoursOf(drawn, "ExtrudeOutline");
    ASSERT_GE(bodies.size(), 3u);
    const long concrete = static_cast<long>(DrawingColors[6]);
    EXPECT_EQ(std::vector<long>(bodies.end() - 3, bodies.end()), (std::vector<long>{concrete, concrete, 0x1FFFFFF}));
    EXPECT_TRUE(Has(TextsOf(log, "AddMenuItem"), "Lasten einzeichnen"));
    EXPECT_EQ(CallsOf(log, "SetAxisTitles")[0].texts, (Texts{"X", "-Z", "-Y"}));
  }
}

TEST_F(WadeSketchTest, TfprSketch2DAnd3D) {
  data->tfpr.entries.assign(1, TfprEntry());
  struct Case {
    int lri;
    Codes dimensions;
    Texts captions;
    Texts axes;   // after the force's symbol (no force entered)
  } cases[] = {
      {0,
       {0, 39, 40, 42, 43, 40, 41},
       {"Draufsicht (XY-Ansicht)", "Schnitt (YZ-Ansicht)"},
       {"A", "X", "Y", "Y", "Z"}},
      {1,
       {0, 39, 40, 41, 42, 43, 39},
       {"Seitenansicht (XZ-Ansicht)", "Schnitt (XY-Ansicht)"},
       {"A", "X", "Z", "X", "Y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lri);
    data->tfpr.entries[0].lri = c.lri;
    data->DrawTfprSketch2D();
    LoggedCalls log = Log2D();
    std::vector<DrawnCall> drawn = DrawnCalls(log);
    EXPECT_EQ(TextsOf(log, "SetTitle"), Texts{"Teilflächenpressung (2:T)"});
    EXPECT_EQ(WadeCodesOf(drawn, "DrawDimension"), c.dimensions);
    Texts texts = TextsOf(log, "DrawText");
    for (const std::string& t : c.captions) EXPECT_TRUE(Has(texts, t)) << t;
    Texts letters;
    for (const std::string& t : texts)
      if (t.size() == 1) letters.push_back(t);
    EXPECT_EQ(letters, c.axes);
    // Loaded area and load plate in grey hatch with a black outline.
    std::vector<long> polygons = ColoursOf(drawn, "DrawPolygon");
    EXPECT_GE(std::count(polygons.begin(), polygons.end(), 0xC0C0C0), 2);

    data->DrawTfprSketch3D();
    log = Log3D();
    drawn = DrawnCalls(log);
    EXPECT_EQ(ColoursOf(drawn, "ExtrudeOutline"), (std::vector<long>{0xC04040, 0x4040C0}));
    EXPECT_EQ(TextsOf(log, "DrawText"), (Texts{"0.12 m", "0.20 m", "0.60 m", "0.03 m", "0.30 m"}));
    EXPECT_TRUE(Has(TextsOf(log, "AddMenuItem"), "Lasten einzeichnen"));
  }
}

TEST_F(WadeSketchTest, BadInputDrawsWithoutRefusedCalls) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {-1.0, 1e300, -1e300, nan, 1e-12}) {
    SCOPED_TRACE(v);
    data->bema.entries.assign(1, WadeBemaItem{});
    data->bema.entries[0].b = v;
    data->bema.entries[0].d = 0.5;
    data->bema.entries[0].h = v;
    data->flas.entries.assign(1, FlasEntry());
    data->flas.entries[0].lw = v;
    data->flas.entries[0].d = -v;
    data->pres.entries.assign(1, PresEntry());
    data->pres.entries[0].hw = v;
    data->pres.entries[0].kissen_l_inp = 1e300;
    data->tfpr.entries.assign(1, TfprEntry());
    data->tfpr.entries[0].dw = v;
    data->tfpr.entries[0].al = -v;
    data->steu.schriftgrad2d = v;
    for (auto draw : {&CWadeData::DrawBemaSketch2D, &CWadeData::DrawBemaSketch3D, &CWadeData::DrawFlasSketch2D,
                      &CWadeData::DrawFlasSketch3D, &CWadeData::DrawPresSketch2D, &CWadeData::DrawPresSketch3D,
                      &CWadeData::DrawTfprSketch2D, &CWadeData::DrawTfprSketch3D}) {
      (data.get()->*draw)();
      EXPECT_EQ(WadeRefused(Log2D()), 0);
      EXPECT_EQ(WadeRefused(Log3D()), 0);
    }
  }
}

TEST_F(WadeSketchTest, NoControlWindowDrawsNothing) {
  data->bema.entries.assign(1, BemaEntry());
  CPlotwerk2D no2D;
  CPlotwerk3D no3D;
  data->graph2D = &no2D;
  data->graph3D = &no3D;
  data->DrawBemaSketch2D();
  data->DrawBemaSketch3D();
  data->graph2D = nullptr;
  data->graph3D = nullptr;
  data->DrawPresSketch2D();
  data->DrawPresSketch3D();
  EXPECT_TRUE(Log2D().empty());
  EXPECT_TRUE(Log3D().empty());
  // With the 3D control alone the scene is drawn; nothing measures the text.
  data->graph3D = &m_3d;
  data->DrawBemaSketch3D();
  EXPECT_EQ(WadeCount(Log3D(), "EndScene"), 1);
  EXPECT_TRUE(Log2D().empty());
}
