// The wall's 2D and 3D sketches and its horizontal loads' sketch at the
// sizes the preview gives its sketch: every label, line and area keeps a
// margin of 8 pixels from the pane's edge, and no text meets another that
// it was clear of before.
#include "wandsketchtest.h"

#include <sketchmargins.h>


namespace {

class WandSketchMargins : public SketchDataTest<CWandData> {
 protected:
  WandSketchMargins() : SketchDataTest(CSize(900, 700), CSize(600, 400), CSize(600, 400)) {}
  template <class Control> void SavePicture(Control& control, const std::string& name) {
    const std::string dir = QorTestPictureDir("murcheck");
    if (dir.empty()) return;
    const std::string path = QorFromOsPath(dir + name);
    EXPECT_TRUE(control.SavePng(path.c_str())) << path;
  }
  std::vector<std::string> SizesOfTheMembers();
};

}  // namespace

// The panes beside the input of a 1024 x 768 and a 1280 x 800 screen, of
// wide, low frames and of the lowest frames (below 272 pixels the preview's
// pane scrolls, a narrow one below 640, whose sketch then stands 289 pixels
// wide beside the bar): the title stood 4 pixels from
// the pane's top, the drawing's lines and texts at its sides; in the low
// panes the title took half the height and the side view's texts met; in
// the narrow ones the lower slab's load value, below the slab, met the
// slab's thickness.
TEST_F(WandSketchMargins, LabelsKeepAMarginFromThePanesEdge) {
  FillWandSketchPosition(*data);
  for (CSize size : {CSize(298, 640), CSize(300, 640), CSize(450, 672), CSize(560, 280), CSize(760, 330),
                     CSize(289, 640), CSize(440, 272), CSize(940, 272)}) {
    const std::string tag = std::to_string(size.cx) + "x" + std::to_string(size.cy);
    SCOPED_TRACE(tag);
    m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    m_3d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    const struct {
      const char* name;
      std::function<void()> draw;
    } sketches[] = {{"2d", [&] { data->Draw2D(0); }}, {"hobe", [&] { data->DrawHobeDraft(&m_2d); }}};
    for (const auto& sketch : sketches) {
      sketch.draw();
      SavePicture(m_2d, "margins-" + std::string(sketch.name) + "-" + tag + ".png");
      for (const std::string& fault : sketchmargins::EdgeFaults(m_2d.GetLayout(), size.cx, size.cy))
        ADD_FAILURE() << sketch.name << ": " << fault;
      // No text on a text, a line or a filled area.
      for (const std::string& fault : textlayout::LayoutFaults(m_2d)) ADD_FAILURE() << sketch.name << ": " << fault;
    }
    // Every pane dimensions the wall.
    data->Draw2D(0);
    const PlotLayout layout = m_2d.GetLayout();
    EXPECT_TRUE(std::any_of(layout.texts.begin(), layout.texts.end(), [](const PlotTextBox& box) {
      return box.text.find("Dicke=24.0 cm") != std::string::npos;
    }));
    data->Draw3D(0);
    SavePicture(m_3d, "margins-3d-" + tag + ".png");
    for (const std::string& fault : sketchmargins::EdgeFaults(m_3d.GetLayout(), size.cx, size.cy))
      ADD_FAILURE() << "3D: " << fault;
    // The 3D labels apart, but in the lowest pane, where the wall's width
    // and the general load's height find no clear place on the model.
    if (size.cy >= 280)
      for (const std::string& fault : textlayout::LayoutFaults(m_3d)) ADD_FAILURE() << "3D: " << fault;
  }
}

// The shipped walls in the panes of the screens and of low frames, down to
// one wider than high under a title of one line: no text meets another. In
// a low pane the right slab's thickness, turned along its short line at the
// slab's end, ran through the wall's thickness text.
TEST_F(WandSketchMargins, TheExamplesTextsStandClearOfEachOther) {
  for (const char* file : {"M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx", "M2 Aussenwand Wind.qrx",
                           "M2 Giebelwand Wind.qrx"}) {
    SCOPED_TRACE(file);
    ASSERT_NO_FATAL_FAILURE(ReadExample(file));
    for (CSize size : {CSize(298, 640), CSize(450, 672), CSize(560, 280), CSize(760, 330), CSize(289, 640),
                       CSize(990, 225)}) {
      const std::string tag = std::to_string(size.cx) + "x" + std::to_string(size.cy);
      SCOPED_TRACE(tag);
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->Draw2D(0);
      SavePicture(m_2d, "examples-" + std::string(file).substr(0, 5) + "-" + tag + ".png");
      for (const std::string& fault : sketchmargins::EdgeFaults(m_2d.GetLayout(), size.cx, size.cy))
        ADD_FAILURE() << fault;
      for (const std::string& fault : textlayout::LayoutFaults(m_2d))
        if (fault.find("\" overlaps \"") != std::string::npos) ADD_FAILURE() << fault;
    }
  }
}

// The panes a person meets, each against the same sketch in a large pane:
// beside the input at the default frame of a 1280 x 800 screen (306 x 672)
// and of a 1366 x 768 one (392 x 640), that frame made 420 or 500 pixels
// high (the narrow preview then scrolls, its sketch 289 x 640 beside the
// bar), the lowest (560 x 280, 440 x 272) and wide, low ones. Every
// dimension stands in each: the sketch left its dimensions out where their
// texts would be taller than four units, which the default frame's narrow
// pane already was, and in the frame half as high the views shrank to a
// few pixels between texts that met. The 1366 x 768 screen's pane shows
// the views no smaller than the 1280 x 800 one's.
namespace {
std::string Trimmed(std::string t) {
  t.erase(0, t.find_first_not_of(' '));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}
}  // namespace

// The sizes of the position's members, as the sketch's data gives them: the
// storeys' heights, the slabs' thicknesses and spans where the slab is, the
// walls' thicknesses and widths (a neighbour's only where it differs from
// the verified wall's), those entered as lengths.
std::vector<std::string> WandSketchMargins::SizesOfTheMembers() {
  WandSketch s;
  data->GatherSketchData(s);
  std::vector<int> keys = {kWandDimHng, kWandDimDng, kWandDimBng};
  if (s.gso_h > 0) keys.insert(keys.end(), {kWandDimGsoH, kWandDimGsoD, kWandDimGsoB});
  if (!s.bNoStoreyBelow) keys.insert(keys.end(), {kWandDimGsuH, kWandDimGsuD, kWandDimGsuB});
  if (s.bGsoSlabL) keys.insert(keys.end(), {kWandDimGsoDl, kWandDimGsoWl});
  if (s.bGsoSlabR) keys.insert(keys.end(), {kWandDimGsoDr, kWandDimGsoWr});
  if (s.bGsuSlabL) keys.insert(keys.end(), {kWandDimGsuDl, kWandDimGsuWl});
  if (s.bGsuSlabR) keys.insert(keys.end(), {kWandDimGsuDr, kWandDimGsuWr});
  std::vector<std::string> sizes;
  for (int key : keys) {
    const std::string text = Trimmed(static_cast<const char*>(s.dimLabels[key]));
    if (!WandDimRepeats(s, key) && sketchmargins::IsDimensionText(text)) sizes.push_back(text);
  }
  return sizes;
}

TEST_F(WandSketchMargins, EveryPaneKeepsEveryDimension) {
  const CSize panes[] = {CSize(306, 672), CSize(392, 640), CSize(289, 640), CSize(560, 280),
                         CSize(440, 272), CSize(760, 330), CSize(1243, 299), CSize(298, 640)};
  for (const char* file : {"", "M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx",
                           "M2 Aussenwand Wind.qrx", "M2 Giebelwand Wind.qrx"}) {
    SCOPED_TRACE(*file ? file : "the sketch tests' position");
    if (*file) {
      ASSERT_NO_FATAL_FAILURE(ReadExample(file));
    } else {
      FillWandSketchPosition(*data);
    }
    m_2d.SetWindowPos(NULL, 0, 0, 1000, 900, SWP_NOZORDER | SWP_NOMOVE);
    data->Draw2D(0);
    const PlotLayout large = m_2d.GetLayout();
    SavePicture(m_2d, "panes-" + std::string(*file ? file : "M0 test").substr(0, 5) + "-1000x900.png");
    // The large pane gives every size the sketch has a member for, a
    // neighbouring wall's that only repeats the verified wall's once.
    for (const std::string& want : SizesOfTheMembers()) {
      bool shown = false;
      for (const PlotTextBox& box : large.texts) shown = shown || Trimmed(box.text) == want;
      EXPECT_TRUE(shown) << "\"" << want << "\" not drawn";
    }
    double scale[2] = {0, 0};   // pixels a metre at 1280 x 800 and 1366 x 768
    for (CSize size : panes) {
      const std::string tag = std::to_string(size.cx) + "x" + std::to_string(size.cy);
      SCOPED_TRACE(tag);
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->Draw2D(0);
      if (size == panes[0] || size == panes[1]) {
        double x0 = 0, x1 = 0, y = 0;
        m_2d.ToPicture(0, 0, &x0, &y);
        m_2d.ToPicture(1, 0, &x1, &y);
        scale[size == panes[1]] = std::fabs(x1 - x0);
      }
      SavePicture(m_2d, "panes-" + std::string(*file ? file : "M0 test").substr(0, 5) + "-" + tag + ".png");
      for (const std::string& missing : sketchmargins::MissingDimensions(large, m_2d.GetLayout()))
        ADD_FAILURE() << "\"" << missing << "\" left out";
      // The shipped walls' texts stand apart, off every line and area.
      if (*file)
        for (const std::string& fault : textlayout::LayoutFaults(m_2d)) ADD_FAILURE() << fault;
    }
    // The wider screen's pane shows the views no smaller (beside each other
    // there, M2's stood at half the scale of the narrower pane's).
    EXPECT_GE(scale[1], 0.95 * scale[0]) << "pixels a metre at 1366 x 768 and 1280 x 800";
  }
}

// The wind's arrows carry the pressure's value in every pane and in the
// "Horizontale Belastung" pop-up's sketch, clear of every other text, line
// and area (the 3D sketch had it, the 2D ones showed bare arrows).
TEST_F(WandSketchMargins, TheWindCarriesItsValueInEveryPane) {
  for (const char* file : {"M2 Aussenwand Wind.qrx", "M2 Giebelwand Wind.qrx"}) {
    SCOPED_TRACE(file);
    ASSERT_NO_FATAL_FAILURE(ReadExample(file));
    WandSketch s;
    data->GatherSketchData(s);
    const std::string wind = static_cast<const char*>(WandWindLabel(s));
    ASSERT_GT(s.wind_staudruck, 0);
    auto count = [&] {
      int n = 0;
      for (const PlotTextBox& box : m_2d.GetLayout().texts) n += Trimmed(box.text) == wind;
      return n;
    };
    for (CSize size : {CSize(1000, 900), CSize(306, 672), CSize(289, 640), CSize(440, 272), CSize(560, 280),
                       CSize(1243, 299)}) {
      SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->Draw2D(0);
      EXPECT_EQ(count(), 1) << wind;
      for (const std::string& fault : textlayout::LayoutFaults(m_2d)) ADD_FAILURE() << fault;
    }
    for (CSize size : {CSize(360, 432), CSize(240, 266)}) {
      SCOPED_TRACE("pop-up " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->DrawHobeDraft(&m_2d);
      SavePicture(m_2d, "hobe-" + std::string(file).substr(0, 5) + "-" + std::to_string(size.cx) + ".png");
      EXPECT_EQ(count(), 1) << wind;
      for (const std::string& fault : textlayout::LayoutFaults(m_2d)) ADD_FAILURE() << fault;
    }
  }
}

// Both slabs of a storey carrying the same line load: each value stands
// right of the wall, apart from the other and from the value of a load on
// the wall's axis (the left slab's was written from the wall's left face
// across the wall and onto the right slab's).
TEST_F(WandSketchMargins, TheSlabsLoadsValuesStandApart) {
  FillWandSketchStoreys(*data);
  data->geso.decke_r_vorhanden = 1;
  data->geso.decke_r_spannw = 4.5;
  data->geso.decke_r_dicke = 20;
  data->geso.decke_r_breite = 1;
  data->geso.last_genau_gl = data->geso.last_genau_gr = 12.5;
  data->geso.last_genau_ql = data->geso.last_genau_qr = 3;
  data->geso.last_auflg = 14;
  data->hobe.wind_vorhanden = data->hobe.allg_vorhanden = data->hobe.erd_vorhanden = 0;
  for (CSize size : {CSize(1000, 900), CSize(306, 672), CSize(760, 330)}) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    data->Draw2D(0);
    int values = 0;
    for (const PlotTextBox& box : m_2d.GetLayout().texts) values += Trimmed(box.text) == "12.5+3.0 kN/m²";
    EXPECT_EQ(values, 2);
    for (const std::string& fault : textlayout::LayoutFaults(m_2d)) ADD_FAILURE() << fault;
  }
}

// The basement wall's earth, without and with a surcharge on it (5 kN/m²,
// the permanent part under the partial safety factors of its norm): the
// earth's arrows carry its unit weight and the surcharge's arrows their
// value in every pane and in the "Horizontale Belastung" pop-up's sketch,
// each once, above the earth (in the filled earth a text lay on an area)
// and beside its arrows, clear of every other text, line and area (the 2D
// sketches showed bare arrows). In the narrow preview beside its scroll
// bar the earth's value, as wide as the side view there, finds no room
// left of the surcharge's arrows and stands over the surcharge's. In the
// sketch tests' crowded position, whose general load lies on the row above its earth
// under a slab clamped at its end, the earth's value stands left of the
// surcharge's arrows in the larger panes (the clamped end's block, taken
// for as deep as a hinge's symbol, left it no room); the surcharge's finds
// none.
TEST_F(WandSketchMargins, TheEarthAndItsSurchargeCarryTheirValuesInEveryPane) {
  const struct {
    const char* file;   // "" the sketch tests' position
    double load;        // the surcharge, kN/m²
  } positions[] = {{"", 5}, {"M1 Kellerwand Erddruck.qrx", 0}, {"M1 Kellerwand Erddruck.qrx", 5}};
  for (const auto& position : positions) {
    const bool example = *position.file != 0;
    SCOPED_TRACE(std::string(example ? position.file : "the sketch tests' position") + ", surcharge " +
                 std::to_string(position.load));
    if (example) {
      ASSERT_NO_FATAL_FAILURE(ReadExample(position.file));
    } else {
      FillWandSketchPosition(*data);
    }
    data->hobe.erd_auflast = data->hobe.erd_auflastg = position.load;
    WandSketch s;
    data->GatherSketchData(s);
    ASSERT_TRUE(s.bErd);
    ASSERT_EQ(s.bErdAuflast, position.load > 0);
    const std::string earth = static_cast<const char*>(WandEarthLabel(s));
    const std::string surcharge = static_cast<const char*>(WandSurchargeLabel(s));
    auto check = [&](const std::string& picture, bool earthToo, bool surchargeToo) {
      SavePicture(m_2d, picture);
      const PlotLayout layout = m_2d.GetLayout();
      // The earth's extent in pixels.
      double left = 1e300, right = -1e300, top = 1e300;
      for (const PlotArea& area : layout.areas)
        if (area.colour == static_cast<LONG>(s.colors[kWandColorEarth]))
          for (size_t i = 0; i + 1 < area.outline.size(); i += 2) {
            left = std::min(left, area.outline[i]);
            right = std::max(right, area.outline[i]);
            top = std::min(top, area.outline[i + 1]);
          }
      ASSERT_LT(left, right);
      std::vector<std::string> values;
      if (earthToo) values.push_back(earth);
      if (surchargeToo) values.push_back(surcharge);
      for (const std::string& value : values) {
        std::vector<sketchmargins::Bounds> found;
        for (const PlotTextBox& box : layout.texts)
          if (Trimmed(box.text) == value) found.push_back(sketchmargins::BoundsOf(box));
        ASSERT_EQ(found.size(), 1u) << value;
        const sketchmargins::Bounds& b = found[0];
        const double high = b.y1 - b.y0;
        // Over the earth, in the few rows above the ground that its
        // arrows and the surcharge's take.
        EXPECT_LE(b.y1, top + 1) << value << " stands in the earth";
        EXPECT_LE(top - b.y1, 4 * high) << value << " stands " << std::lround(top - b.y1) << " pixels above the earth";
        EXPECT_GT(b.x1, left) << value << " stands left of the earth";
        EXPECT_LT(b.x0, right) << value << " stands right of the earth";
      }
      // (the crowded position's own faults are the margin test's: here
      // those of the values)
      for (const std::string& fault : textlayout::LayoutFaults(m_2d))
        if (example || fault.find(earth) != std::string::npos || fault.find(surcharge) != std::string::npos)
          ADD_FAILURE() << fault;
    };
    const std::string tag = std::string(example ? "M1" : "M0") + (s.bErdAuflast ? "-earth-surcharge-" : "-earth-");
    if (!example) {
      for (CSize size : {CSize(1000, 900), CSize(760, 330)}) {
        const std::string pane = std::to_string(size.cx) + "x" + std::to_string(size.cy);
        SCOPED_TRACE(pane);
        m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        data->Draw2D(0);
        check(tag + pane + ".png", true, false);
      }
      continue;
    }
    for (CSize size : {CSize(1000, 900), CSize(306, 672), CSize(392, 640), CSize(289, 640), CSize(450, 672),
                       CSize(560, 280), CSize(440, 272), CSize(760, 330), CSize(1243, 299)}) {
      const std::string pane = std::to_string(size.cx) + "x" + std::to_string(size.cy);
      SCOPED_TRACE(pane);
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->Draw2D(0);
      check(tag + pane + ".png", true, s.bErdAuflast);
    }
    for (CSize size : {CSize(360, 432), CSize(240, 266)}) {
      const std::string pane = std::to_string(size.cx) + "x" + std::to_string(size.cy);
      SCOPED_TRACE("pop-up " + pane);
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      data->DrawHobeDraft(&m_2d);
      check(tag + "hobe-" + pane + ".png", true, s.bErdAuflast);
    }
  }
}
