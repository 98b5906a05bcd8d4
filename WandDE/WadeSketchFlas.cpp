// The sketches of a flat lintel: the wall with the opening, the lintel and
// its tension chord and the dimension chain beside the lintel's
// cross-section (2D), and the wall body with the lintel (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <utility>

namespace wade_sketch_flas {

// A frame point of the masonry lintel's 3D outline: the sketch point and
// the direction its corner is pushed out by the frame offset.
struct FramePoint {
  int point;
  double dx, dy;
};

constexpr FramePoint kFrameOutline[] = {{0, -1, -1}, {1, -1, 1}, {2, 1, 1}, {3, 1, -1},  {7, -1, -1}, {6, -1, 0},
                                        {11, 1, 0},  {10, 1, 0}, {9, -1, 0}, {8, -1, 0}, {5, 1, 0},   {4, 1, -1}};
// The edges whose side faces close the frame, as positions in the outline.
constexpr std::pair<int, int> kFrameSides[] = {{0, 1}, {3, 2}, {1, 2}, {0, 11}, {3, 4}, {11, 10}, {5, 4}};

XYZ FrameCorner(const WadeFlasPoints& p, const FramePoint& f, double e, double z) {
  return XYZ(p[f.point].x + f.dx * e, p[f.point].y + f.dy * e, z);
}

}  // namespace wade_sketch_flas

void CWadeData::DrawFlasSketch2D() {
  WadeFlasSketch s;
  GetFlasSketch(&s);
  WadeFlasPoints p;
  CalcFlasSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(4);
  const WadeFlasItem* entry = flas.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->lns, entry->name) : CString();
  DrawSketchFrame2D(kind, p[38], p[39], entry != nullptr, title, [&](CSketchDrawer& d, CPlotwerk2D* g) {
    const double la = s.bearingLength, course = s.hatchSpacing;
    // Wall and opening (which also covers the hatch below the opening).
    DrawWadeHatchedRect2D(d, g, p[0], p[2], s.masonryLintel ? s.masonryAltColor : s.masonryColor2D, s.hatchColor2D,
                        0xFFFFFF, course, -1);
    d.SetStyle2D(g, 0xFFFFFF, 4, 0xFFFFFF, 0);
    d.DrawRect2D(g, p[4].x, -la, p[6].x, p[6].y);
    // Lintel and tension chord.
    if (s.masonryLintel) {
      DrawWadeHatchedRect2D(d, g, p[8], p[10], s.masonryColor2D, s.hatchColor2D, 0, course, -1);
    } else {
      d.SetStyle2D(g, 0, 0, s.concreteColor2D, 0);
      d.DrawRect2D(g, p[8].x, p[8].y, p[10].x, p[10].y);
    }
    d.SetStyle2D(g, 0, 0, s.concreteColor2D, 0);
    d.DrawRect2D(g, p[8].x, p[8].y, p[13].x, p[13].y);
    // Edges.
    d.SetPen2D(g, 0, 3);
    const int cut[][2] = {{4, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 7}};
    for (const auto& l : cut) d.DrawLine2D(g, p[l[0]].x, p[l[0]].y, p[l[1]].x, p[l[1]].y);
    d.SetPen2D(g, 0, 0);
    d.DrawLine2D(g, p[4].x, p[4].y, p[5].x, p[5].y);
    d.DrawLine2D(g, p[6].x, p[6].y, p[7].x, p[7].y);
    // Dimension chain and lintel height.
    d.DrawDimension2D(g, p[14], p[15], 0, -0.001, s.bearingLabel, 13, 0, nullptr);
    d.DrawDimension2D(g, p[15], p[16], 0, -0.001, s.clearSpanLabel, 14, 0, nullptr);
    d.DrawDimension2D(g, p[16], p[17], 0, -0.001, s.bearingLabel, 13, 0, nullptr);
    d.DrawDimension2D(g, p[18], p[19], -0.001, 0, s.heightLabel, 16, 0, nullptr);
    // Cross-section with the U-shell and its two bars.
    if (s.masonryLintel) {
      DrawWadeHatchedRect2D(d, g, p[20], p[22], s.masonryColor2D, s.hatchColor2D, 0, course, -1);
    } else {
      d.SetStyle2D(g, 0, 0, s.concreteColor2D, 0);
      d.DrawRect2D(g, p[20].x, p[20].y, p[22].x, p[22].y);
    }
    d.SetStyle2D(g, 0, 0, s.concreteColor2D, 0);
    d.DrawPolygon2D(g, XYVector{p[20], p[26], p[27], p[28], p[29], p[30], p[31], p[23]});
    d.DrawRebars2D(g, p[24], 2, s.barDiameter);
    d.DrawRebars2D(g, p[25], 2, s.barDiameter);
    d.DrawDimension2D(g, p[32], p[33], 0, -0.001, s.widthLabel, 15, 0, nullptr);
    d.DrawDimension2D(g, p[34], p[35], -0.001, 0, s.depthLabel, 17, 0, nullptr);
    d.DrawText2D(g, p[36], SKETCH_TEXT_CENTRE, WadeDraftText("Frontansicht (XZ-Ansicht)"), nullptr);
    d.DrawText2D(g, p[37], SKETCH_TEXT_CENTRE, WadeDraftText("Querschnitt (YZ-Ansicht)"), nullptr);
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Z", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
  });
}

void CWadeData::DrawFlasSketch3D() {
  WadeFlasSketch s;
  GetFlasSketch(&s);
  WadeFlasPoints p;
  CalcFlasSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(4);
  const bool dimensions = steu.bemassung3d != 0;
  DrawSketchFrame3D(kind, p[38], p[39], flas.Current() != nullptr, [&](CSketchDrawer& d, CPlotwerk3D* g) {
    const double b = s.width, e = s.frameOffset, e2 = s.chordOffset;
    DrawMasonryBody3D(g, p[0], p[2], 0, -b, p[4], XY(p[6].x, p[6].y + 0.001), s.masonryColor3D, s.hatchColor3D,
                      s.hatchSpacing, XYZ(1, 1, 0), -1, -1, -1, false);
    if (!s.masonryLintel) {
      d.SetPen3D(g, s.concreteColor3D, 0);
      d.DrawPrism3D(g, XYVector{p[8], p[9], p[10], p[11]}, e, -b - e);
    } else {
      // The masonry lintel is part of the wall: a frame of chains shows where
      // it lies.
      using wade_sketch_flas::FrameCorner;
      std::vector<XYZVector> chains;
      for (double z : {e, -b - e}) {
        XYZVector outline;
        for (const auto& f : wade_sketch_flas::kFrameOutline) outline.push_back(FrameCorner(p, f, e, z));
        chains.push_back(outline);
      }
      for (const auto& [i, j] : wade_sketch_flas::kFrameSides) {
        const auto& a = wade_sketch_flas::kFrameOutline[i];
        const auto& c = wade_sketch_flas::kFrameOutline[j];
        chains.push_back(XYZVector{FrameCorner(p, a, e, e), FrameCorner(p, c, e, e), FrameCorner(p, c, e, -b - e),
                                   FrameCorner(p, a, e, -b - e)});
      }
      d.SetPen3D(g, 0x1FFFFFF, 0);
      d.DrawPolyline3D(g, chains);
    }
    d.SetPen3D(g, s.concreteColor3D, 0);
    d.DrawPrism3D(g, XYVector{XY(p[8].x, p[8].y - e2), p[12], p[13], XY(p[11].x, p[11].y - e2)}, e2, -b - e2);
    d.SetPen3D(g, 0, 0);
    d.DrawLine3D(g, XYZ(p[12].x, p[12].y, e2 + 0.001), XYZ(p[13].x, p[13].y, e2 + 0.001));
    d.DrawLine3D(g, XYZ(p[12].x, p[12].y, -b - e2 - 0.001), XYZ(p[13].x, p[13].y, -b - e2 - 0.001));
    if (dimensions) {
      const double z = s.labelRise + e;
      auto at = [&](int i) { return XYZ(p[i].x, p[i].y, z); };
      d.DrawText3D(g, at(14), at(15), s.bearingLabel);
      d.DrawText3D(g, at(15), at(16), s.clearSpanLabel);
      d.DrawText3D(g, at(16), at(17), s.bearingLabel);
      d.DrawText3D(g, at(18), at(19), s.heightLabel);
      d.DrawText3D(g, XYZ(p[18].x, p[18].y, 0), XYZ(p[18].x, p[18].y, -b), s.widthLabel);
    }
  });
}
