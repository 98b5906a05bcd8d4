// Every kind's 2D and 3D sketch at the sizes the preview gives its sketch:
// the labels, lines and axis symbols keep a margin of 8 pixels from the
// pane's edge, the 2D axis symbols a readable size, their letters apart and
// clear of the other texts.
#include "wadesketchtest.h"

#include <sketchmargins.h>

namespace {

std::string SizeName(CSize size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

}  // namespace

// The panes: beside the input of a 1024 x 768 screen (298 x 640 and the
// 300 x 640 of a frame a little wider), of a 1280 x 800 screen (450 x 672),
// of wide, low frames (560 x 280, 760 x 330) and of the lowest frame
// (298 x 272); the kinds with one entry each, and a lintel 3.95 m high whose
// tall drawing shrank the axis symbols until "Z" and "X" stood 6 px apart
// and its labels and arrows stood 5 px from the pane's edge; its bearings'
// texts, a row below its span's, met the symbols grown to their least size.
TEST_F(WadeSketchTest, LabelsAndAxisSymbolsKeepAMarginFromThePanesEdge) {
  data->bema.entries.assign(1, BemaEntry());
  data->flas.entries.assign(1, FlasEntry());
  data->pres.entries.assign(1, PresEntry());
  data->tfpr.entries.assign(1, TfprEntry());
  data->riba.entries.assign(1, RibaEntry());
  data->stur.entries.assign(1, SturEntry());
  SetOneVault();
  data->m_nNorm = 36;
  data->bPartialSafety = true;
  auto tallLintel = [&] {
    WadeSturItem& tall = data->stur.entries[0];
    tall.lw = 1.01;
    tall.la = 0.115;
    tall.b = 0.24;
    tall.d = 3.95;
    tall.h = 0.32;
  };
  const struct {
    const char* name;
    void (CWadeData::*draw2D)();
    void (CWadeData::*draw3D)();
    bool tall;
  } kinds[] = {
      {"woel", &CWadeData::DrawWoelSketch2D, &CWadeData::DrawWoelSketch3D, false},
      {"flas", &CWadeData::DrawFlasSketch2D, &CWadeData::DrawFlasSketch3D, false},
      {"stur", &CWadeData::DrawSturSketch2D, &CWadeData::DrawSturSketch3D, false},
      {"riba", &CWadeData::DrawRibaSketch2D, &CWadeData::DrawRibaSketch3D, false},
      {"bema", &CWadeData::DrawBemaSketch2D, &CWadeData::DrawBemaSketch3D, false},
      {"pres", &CWadeData::DrawPresSketch2D, &CWadeData::DrawPresSketch3D, false},
      {"tfpr", &CWadeData::DrawTfprSketch2D, &CWadeData::DrawTfprSketch3D, false},
      {"stur-tall", &CWadeData::DrawSturSketch2D, &CWadeData::DrawSturSketch3D, true},
  };
  const CSize sizes[] = {CSize(298, 640), CSize(300, 640), CSize(450, 672),
                         CSize(560, 280), CSize(760, 330), CSize(298, 272)};
  for (const auto& k : kinds) {
    if (k.tall) tallLintel();
    for (CSize size : sizes) {
      const std::string tag = std::string(k.name) + "-" + SizeName(size);
      SCOPED_TRACE(tag);
      m_2d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      m_3d.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
      (data.get()->*k.draw2D)();
      SavePicture(m_2d, "margins-" + tag + "-2d.png");
      const PlotLayout flat = m_2d.GetLayout();
      for (const std::string& fault : sketchmargins::EdgeFaults(flat, size.cx, size.cy)) ADD_FAILURE() << "2D: " << fault;
      for (const std::string& fault : sketchmargins::AxisFaults2D(flat, size.cx, 2)) ADD_FAILURE() << "2D: " << fault;
      for (const std::string& fault : sketchmargins::AxisTextFaults(textlayout::LayoutFaults(m_2d)))
        ADD_FAILURE() << "2D: " << fault;
      (data.get()->*k.draw3D)();
      SavePicture(m_3d, "margins-" + tag + "-3d.png");
      for (const std::string& fault : sketchmargins::EdgeFaults(m_3d.GetLayout(), size.cx, size.cy))
        ADD_FAILURE() << "3D: " << fault;
    }
  }
}
