// The sketches of a vault: the wall over the opening with its lintel beam,
// the 60-degree arching triangle, the optional ceiling slab and point load,
// and the wall's side view (2D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

void CWadeData::DrawWoelSketch2D() {
  WadeWoelSketch s;
  GetWoelSketch(&s);
  WadeWoelPoints p;
  CalcWoelSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(2);
  const WadeWoelItem* entry = woel.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->lfw, entry->name) : CString();
  DrawSketchFrame2D(kind, p[46], p[47], entry != nullptr, title, [&](CSketchDrawer& d, CPlotwerk2D* g) {
    auto line = [&](int i, int j) { d.DrawLine2D(g, p[i].x, p[i].y, p[j].x, p[j].y); };
    const double unit = s.unitSize;
    DrawWadeHatchedRect2D(d, g, p[0], p[2], s.masonryColor2D, s.hatchColor2D, 0xFFFFFF, unit, -1);
    d.SetStyle2D(g, 0xFFFFFF, 4, 0xFFFFFF, 0);
    d.DrawRect2D(g, p[4].x, p[4].y - s.pierWidth, p[6].x, p[6].y);
    // Lintel beam, ceiling slab and the slab's part inside the triangle.
    d.SetStyle2D(g, 0, 0, s.greyColorA, 0);
    d.DrawRect2D(g, p[8].x, p[8].y, p[10].x, p[10].y);
    if (s.ceilingLoadOn) {
      d.DrawRect2D(g, p[15].x, p[15].y, p[17].x, p[17].y);
      d.SetStyle2D(g, 0, 0, 0xC04040, 0);
      d.DrawPolygon2D(g, XYVector{p[19], p[20], p[21], p[22]});
    }
    // The arching triangle.
    d.SetStyle2D(g, 0xC0C0C0, 3, 0xC0C0C0, 1);
    d.DrawPolygon2D(g, XYVector{p[12], p[13], p[14]});
    d.SetPen2D(g, 0xC0C0C0, 0);
    line(12, 14);
    line(13, 14);
    d.SetPen2D(g, 0, 3);
    const int cut[][2] = {{4, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 7}};
    for (const auto& l : cut) line(l[0], l[1]);
    d.SetPen2D(g, 0, 0);
    const int edges[][2] = {{4, 5}, {5, 8}, {8, 9}, {9, 12}, {7, 6}, {6, 11}, {11, 10}, {10, 13}, {12, 13}};
    for (const auto& l : edges) line(l[0], l[1]);
    if (s.pointLoadOn) d.DrawPointLoad2D(g, p[33], 1.0, s.arrowLength, 1.0, 0, 7, "", -1, false, SKETCH_TEXT_CENTRE);
    d.DrawDimension2D(g, p[23], p[24], 0, -0.001, s.bearingText, 1, 0, nullptr);
    d.DrawDimension2D(g, p[24], p[25], 0, -0.001, s.spanText, 2, 0, nullptr);
    d.DrawDimension2D(g, p[25], p[26], 0, -0.001, s.bearingText, 1, 0, nullptr);
    if (s.ceilingLoadOn) d.DrawDimension2D(g, p[27], p[28], -0.001, 0, s.ceilingHeightText, 4, 0, nullptr);
    if (s.pointLoadOn) {
      d.DrawDimension2D(g, p[29], p[30], -0.001, 0, s.loadHeightText, 5, 0, nullptr);
      d.DrawDimension2D(g, p[31], p[32], 0, -0.001, s.loadOffsetText, 6, 0, nullptr);
    }
    // Side view with the slab's section.
    DrawWadeHatchedRect2D(d, g, p[34], p[36], s.masonryColor2D, s.hatchColor2D, 0xFFFFFF, unit, -1);
    if (s.ceilingLoadOn) {
      d.SetStyle2D(g, 0, 0, s.greyColorA, 0);
      d.DrawRect2D(g, p[38].x, p[38].y, p[40].x, p[40].y);
    }
    d.SetPen2D(g, 0, 3);
    line(34, 37);
    line(35, 36);
    d.SetPen2D(g, 0, 0);
    line(34, 35);
    line(36, 37);
    d.DrawDimension2D(g, p[42], p[43], 0, -0.001, s.thicknessText, 3, 0, nullptr);
    d.DrawText2D(g, p[44], SKETCH_TEXT_CENTRE, WadeDraftText("Frontansicht (XZ-Ansicht)"), nullptr);
    d.DrawText2D(g, p[45], SKETCH_TEXT_CENTRE, WadeDraftText("Seitenansicht (YZ-Ansicht)"), nullptr);
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Z", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
  });
}
