// The wall details' load arrows at the panes a person meets: each value
// stands at its arrow, clear of the views' names, and every arrow keeps its
// head.
#include "wadesketchtest.h"

#include <SketchDrawer.h>
#include <qrdom.h>
#include <textlines3d.h>
#include <qwinpath.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The panes beside the input at 1024 x 768, 1280 x 800 and 1366 x 768, of
// the half-high and the low frames, and a large one.
const CSize kPanes[] = {CSize(298, 640), CSize(310, 670), CSize(450, 672), CSize(450, 398), CSize(433, 318),
                        CSize(416, 272), CSize(760, 330), CSize(560, 280), CSize(1000, 700)};

std::string PaneName(CSize size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

double BoxHeight(const PlotTextBox& box) {
  return std::hypot(box.corners[6] - box.corners[0], box.corners[7] - box.corners[1]);
}

double Top(const PlotTextBox& box) {
  return std::min({box.corners[1], box.corners[3], box.corners[5], box.corners[7]});
}
double Bottom(const PlotTextBox& box) {
  return std::max({box.corners[1], box.corners[3], box.corners[5], box.corners[7]});
}

}  // namespace

class WadeLoadArrowTest : public WadeSketchTest {
 protected:
  void Open(const char* file) {
    ASSERT_NO_FATAL_FAILURE(ReadExample(file));
  }
  void Size(CSize size) {
    m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    m_3d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
  }
};

// The vault's point load: its value stood on the row above the wall under
// the views' names, some 60 to 100 pixels from its arrow in the triangle.
TEST_F(WadeLoadArrowTest, VaultPointLoadValueStandsAtItsArrowClearOfTheTitles) {
  Open("M3 Bogen Kellertuer.qrx");
  for (CSize size : kPanes) {
    SCOPED_TRACE(PaneName(size));
    Size(size);
    data->DrawSketchOfTab(2, false);
    const PlotLayout layout = m_2d.GetLayout();
    const PlotTextBox* value = nullptr;
    for (const PlotTextBox& box : layout.texts)
      if (box.text == "20.00 kN") value = &box;
    ASSERT_NE(value, nullptr);
    const double height = BoxHeight(*value);
    EXPECT_LE(textlayout::PixelsFromArrow(layout, *value), 0.5 * height);
    for (const char* title : {"(XZ-Ansicht)", "(YZ-Ansicht)", "Frontansicht (XZ-Ansicht)"})
      for (const PlotTextBox& box : layout.texts) {
        if (box.text == title) {
          EXPECT_GE(Top(*value) - Bottom(box), 0.35 * height) << title;
        }
      }
    for (const std::string& fault : textlayout::LayoutFaults(m_2d))
      EXPECT_EQ(fault.find("20.00 kN"), std::string::npos) << fault;
    if (size.cx == 433 || size.cx == 298) SavePicture(m_2d, "sketch-woel-load-" + PaneName(size) + ".png");
  }
}

// A load off the opening's middle: its value stood beyond the offset's
// text, some 20 to 45 pixels from its arrow, where that text was wider than
// the offset.
TEST_F(WadeLoadArrowTest, VaultPointLoadValueStandsAtItsArrowBesideItsOffset) {
  SetOneVault();
  data->m_nNorm = 9;
  for (double offset : {0.05, 0.2, -0.3, 0.6}) {
    SCOPED_TRACE(offset);
    data->woel.entries[0].xe = offset;
    for (CSize size : {CSize(298, 640), CSize(450, 398), CSize(416, 272), CSize(1000, 700)}) {
      SCOPED_TRACE(PaneName(size));
      Size(size);
      data->DrawWoelSketch2D();
      const PlotLayout layout = m_2d.GetLayout();
      int values = 0;
      for (const PlotTextBox& box : layout.texts) {
        if (box.text != "12.50 kN") continue;
        values++;
        EXPECT_LE(textlayout::PixelsFromArrow(layout, box), 0.5 * BoxHeight(box));
      }
      EXPECT_EQ(values, 1);
      EXPECT_EQ(textlayout::LayoutFaults(m_2d), std::vector<std::string>{});
      if (size.cx == 450 && offset == 0.2) SavePicture(m_2d, "sketch-woel-load-offset.png");
    }
  }
}

// The lintels' line loads: five arrows, each with its head; in a low pane
// the heads, lengthened to the label's height, outgrew their arrows and
// were left out.
TEST_F(WadeLoadArrowTest, LintelLoadArrowsKeepTheirHeads) {
  for (const auto& [file, tab] : {std::pair{"M5 Sturz Innentuer.qrx", 3}, {"M4 Flachsturz Fenster.qrx", 4}}) {
    SCOPED_TRACE(file);
    Open(file);
    for (CSize size : kPanes) {
      SCOPED_TRACE(PaneName(size));
      Size(size);
      data->DrawSketchOfTab(tab, false);
      const PlotLayout layout = m_2d.GetLayout();
      LONG colour = -1;
      for (const PlotTextBox& box : layout.texts)
        if (box.text.find(" kN/m") != std::string::npos) colour = box.colour;
      ASSERT_NE(colour, -1);
      int heads = 0;
      for (const PlotArea& area : layout.areas) heads += area.outline.size() == 6 && area.colour == colour;
      EXPECT_EQ(heads, 5);
      if (tab == 3 && size.cx == 416) SavePicture(m_2d, "sketch-stur-load-" + PaneName(size) + ".png");
    }
  }
}

// Every module's load values in one colour, in 2D and 3D: the bearing's and
// the partial area's 3D values stood in black among the others' blue.
TEST_F(WadeLoadArrowTest, EveryLoadValueIsDrawnInTheLoadsColour) {
  const std::pair<const char*, int> examples[] = {
      {"M3 Bogen Kellertuer.qrx", 2},    {"M4 Flachsturz Fenster.qrx", 4},  {"M5 Sturz Innentuer.qrx", 3},
      {"M6 Ringbalken Giebel.qrx", 5},   {"M7 Bewehrter Pfeiler.qrx", 6}, {"M8 Auflager Unterzug.qrx", 7},
      {"M9 Teilflaeche Stuetze.qrx", 8}};
  Size(CSize(450, 672));
  for (const auto& [file, tab] : examples) {
    SCOPED_TRACE(file);
    Open(file);
    for (bool in3D : {false, true}) {
      data->DrawSketchOfTab(tab, in3D);
      int values = 0;
      for (const PlotTextBox& box : (in3D ? m_3d.GetLayout() : m_2d.GetLayout()).texts) {
        if (box.text.find(" kN") == std::string::npos) continue;
        values++;
        EXPECT_EQ(textlayout::Hex(box.colour), textlayout::Hex(DrawStyle().loadColor))
            << (in3D ? "3D" : "2D") << " \"" << box.text << "\"";
      }
      EXPECT_GT(values, 0) << (in3D ? "3D" : "2D");
    }
  }
}

// The 3D sketch gives every dimension the 2D sketch gives (the lintels'
// effective depth, in the section of the 2D sketch, was missing in 3D), at
// a pane of either kind.
TEST_F(WadeLoadArrowTest, The3DSketchGivesEveryDimensionOfThe2D) {
  const std::pair<const char*, int> examples[] = {{"M3 Bogen Kellertuer.qrx", 2}, {"M4 Flachsturz Fenster.qrx", 4},
                                                  {"M5 Sturz Innentuer.qrx", 3}, {"M8 Auflager Unterzug.qrx", 7},
                                                  {"M9 Teilflaeche Stuetze.qrx", 8}};
  auto dimensions = [](const PlotLayout& layout) {
    std::set<std::string> texts;
    for (const PlotTextBox& box : layout.texts)
      if (box.text.size() > 2 && box.text.compare(box.text.size() - 2, 2, " m") == 0) texts.insert(box.text);
    return texts;
  };
  for (const auto& [file, tab] : examples) {
    SCOPED_TRACE(file);
    Open(file);
    for (CSize size : {CSize(450, 398), CSize(310, 670)}) {
      SCOPED_TRACE(PaneName(size));
      Size(size);
      data->DrawSketchOfTab(tab, false);
      const std::set<std::string> in2D = dimensions(m_2d.GetLayout());
      data->DrawSketchOfTab(tab, true);
      const std::set<std::string> in3D = dimensions(m_3d.GetLayout());
      std::vector<std::string> missing;
      std::set_difference(in2D.begin(), in2D.end(), in3D.begin(), in3D.end(), std::back_inserter(missing));
      EXPECT_EQ(missing, std::vector<std::string>{});
      EXPECT_EQ(textlayout::LayoutFaults(m_3d), std::vector<std::string>{});
      if (tab == 3 || tab == 4) {
        EXPECT_EQ(textlines3d::TextsOffTheirLines(m_3d), std::vector<std::string>{});
        SavePicture(m_3d, "sketch-lintel-3d-" + std::to_string(tab) + "-" + PaneName(size) + ".png");
      }
    }
  }
}

// Each module's loads point the same way in its 2D views as in 3D, read
// from the arrows' directions the sketches hand the controls (2D: the
// views' axes, x and y, as the 3D axes they show). The ring beam's plan
// drew the wind on the gable inside the ring pointing out of the building,
// its 3D the same load in front of the beam pointing into it.
TEST_F(WadeLoadArrowTest, EveryLoadPointsTheSameWayIn2DAsIn3D) {
  const struct {
    const char* file;
    int tab;
    int x, y;   // the 3D axes (0 x, 1 y, 2 z) of the 2D views' x and y
  } examples[] = {{"M3 Bogen Kellertuer.qrx", 2, 0, 1},    {"M4 Flachsturz Fenster.qrx", 4, 0, 1},
                  {"M5 Sturz Innentuer.qrx", 3, 0, 1},     {"M6 Ringbalken Giebel.qrx", 5, 0, 1},
                  {"M7 Bewehrter Pfeiler.qrx", 6, 2, 1},   {"M8 Auflager Unterzug.qrx", 7, 0, 1},
                  {"M9 Teilflaeche Stuetze.qrx", 8, 0, 1}};
  // The directions, as "dx dy" in tenths, of the loads drawn.
  auto directions = [](const LoggedCalls& calls, bool in3D, int x, int y) {
    std::set<std::string> found;
    for (const LoggedCall& c : calls) {
      const bool line = c.op == "DrawLineLoad", point = c.op == "DrawPointLoad";
      if ((!line && !point) || c.refused) continue;
      double dx = 0, dy = 0;
      if (in3D) {
        const size_t at = line ? 6 : 3;
        dx = c.n.at(at + static_cast<size_t>(x));
        dy = c.n.at(at + static_cast<size_t>(y));
      } else {
        const size_t at = line ? 4 : 2;
        dx = c.n.at(at);
        dy = c.n.at(at + 1);
      }
      const double length = std::hypot(dx, dy);
      if (length < 1e-9) continue;   // across the 2D views (the 3D moment's arrow)
      found.insert(std::to_string(std::lround(10 * dx / length)) + " " + std::to_string(std::lround(10 * dy / length)));
    }
    return found;
  };
  Size(CSize(450, 672));
  for (const auto& e : examples) {
    SCOPED_TRACE(e.file);
    Open(e.file);
    Log2D();
    data->DrawSketchOfTab(e.tab, false);
    const std::set<std::string> in2D = directions(Shown2D(), false, e.x, e.y);
    Log3D();
    data->DrawSketchOfTab(e.tab, true);
    const std::set<std::string> in3D = directions(Log3D(), true, e.x, e.y);
    EXPECT_FALSE(in2D.empty());
    EXPECT_EQ(in2D, in3D);
  }
}

// The ring beam's load as a person sees it, with short spans and an
// insulation band: in 2D its arrows come from outside onto the outer face
// (the lowest edge of the plan) and point up into the ring, as in 3D, where
// the ring lies behind the beam's front, up the picture; its value stands
// at its arrows.
TEST_F(WadeLoadArrowTest, RingBeamsLoadComesFromOutsideOntoItsOuterFace) {
  const struct {
    double span, insulation;   // 0: as the example enters it
  } cases[] = {{0, 0}, {1, 0}, {0.001, 0}, {0, 0.12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.span) + " m, insulation " + std::to_string(c.insulation) + " m");
    Open("M6 Ringbalken Giebel.qrx");
    if (c.span > 0) data->riba.Current()->lw = c.span;
    if (c.insulation > 0) data->riba.Current()->dd = c.insulation;
    for (CSize size : {CSize(298, 640), CSize(450, 672), CSize(433, 318), CSize(560, 280)}) {
      SCOPED_TRACE(PaneName(size));
      Size(size);
      for (bool in3D : {false, true}) {
        SCOPED_TRACE(in3D ? "3D" : "2D");
        data->DrawSketchOfTab(5, in3D);
        const PlotLayout layout = in3D ? m_3d.GetLayout() : m_2d.GetLayout();
        const LONG load = static_cast<LONG>(DrawStyle().loadColor);
        double face = -1e300;
        for (const PlotArea& area : layout.areas)
          if (area.colour != load && area.outline.size() > 6)
            for (size_t i = 1; i < area.outline.size(); i += 2) face = std::max(face, area.outline[i]);
        int heads = 0;
        for (const PlotArea& area : layout.areas) {
          if (area.colour != load || area.outline.size() != 6) continue;
          heads++;
          const auto [tx, ty] = textlayout::HeadTip(area);
          const double* o = area.outline.data();
          const double base = (o[1] + o[3] + o[5] - ty) / 2;
          EXPECT_LT(ty, base - 1) << "the head at " << std::lround(tx) << " points down";
          if (!in3D) {
            EXPECT_NEAR(ty, face, 1.5) << "the head at " << std::lround(tx) << " is off the outer face";
          }
        }
        EXPECT_GE(heads, 2);
        if (!in3D) {
          ExpectLoadLabelsAtTheirArrows2D({"1.95 kN/m"}, "ring beam");
          EXPECT_EQ(textlayout::LayoutFaults(m_2d), std::vector<std::string>{});
          if (c.insulation > 0 && size.cx == 450) SavePicture(m_2d, "sketch-riba-load-insulated.png");
        }
      }
    }
  }
}

// The bearing's line load runs along the wall in 3D where it does in the
// side view: a continuous one on both sides of the bearing, one that stops
// at the bearing left of it and again from its far edge to the wall's end.
// In 3D a continuous one ended at the bearing and the part beyond the
// bearing was left out along the wall.
TEST_F(WadeLoadArrowTest, BearingLineLoadRunsAlongTheWallAsInTheSideView) {
  // The stretches along the wall, in millimetres, that the line loads
  // drawn cover, joined where they meet.
  auto stretches = [](const LoggedCalls& calls, bool in3D) {
    std::vector<std::pair<long, long>> drawn;
    for (const LoggedCall& c : calls) {
      if (c.op != "DrawLineLoad" || c.refused) continue;
      const double a = c.n.at(0), b = c.n.at(in3D ? 3 : 2);
      drawn.emplace_back(std::lround(1000 * std::min(a, b)), std::lround(1000 * std::max(a, b)));
    }
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::pair<long, long>> covered;
    for (const auto& d : drawn) {
      if (!covered.empty() && d.first <= covered.back().second)
        covered.back().second = std::max(covered.back().second, d.second);
      else
        covered.push_back(d);
    }
    return covered;
  };
  Size(CSize(1008, 670));
  for (int continuous : {1, 0})
    for (int across : {0, 1})
      for (double edge : {0.5, 0.0}) {
        SCOPED_TRACE(std::string(continuous ? "continuous" : "stopping") + (across ? ", across" : ", along") +
                     ", a1 " + std::to_string(edge));
        Open("M8 Auflager Unterzug.qrx");
        WadePresItem& pres = *data->pres.Current();
        pres.plg = 10;
        pres.plq = 5;
        pres.kld = continuous;
        pres.lri = across;
        pres.a1 = edge;
        Log2D();
        data->DrawSketchOfTab(7, false);
        const std::vector<std::pair<long, long>> in2D = stretches(Shown2D(), false);
        Log3D();
        data->DrawSketchOfTab(7, true);
        EXPECT_FALSE(in2D.empty());
        EXPECT_EQ(stretches(Log3D(), true), in2D);
      }
}
