// The sketches of a lintel: the wall with the opening and the lintel
// resting on its bearings beside the lintel's cross-section (2D), and the
// wall body with the lintel (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <algorithm>
#include <cmath>

void CWadeData::DrawSturSketch2D() {
  WadeSturSketch s;
  GetSturSketch(&s);
  WadeSturPoints p;
  CalcSturSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(3);
  const WadeSturItem* entry = stur.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->lns, entry->name) : CString();
  DrawSketchFrame2D(kind, p[30], p[31], entry != nullptr, title, [&](CSketchDrawer& d, CPlotwerk2D* g) {
    const double unit = s.unitSize;
    // Wall, then the opening blanked with a strip below the wall.
    DrawWadeHatchedRect2D(d, g, p[0], p[2], s.materialFlag ? s.masonryAltColor : s.masonryColor2D, s.hatchColor2D,
                          0xFFFFFF, unit, -1);
    d.SetStyle2D(g, 0xFFFFFF, 4, 0xFFFFFF, 0);
    d.DrawRect2D(g, p[4].x, p[4].y - s.pierWidth, p[6].x, p[6].y);
    DrawWadeHatchedRect2D(d, g, p[8], p[10], s.masonryColor2D, s.hatchColor2D, 0, unit, -1);
    DrawWadeOpeningEdges2D(d, g, p.data());
    DrawWadeBearingChain2D(d, g, p[12], p[13], p[14], p[15], s.bearingText, 8, s.spanText, 9);
    // The height drawn downwards with its line at the points: its text
    // stands right of the line, off the wall.
    d.DrawDimension2D(g, p[17], p[16], 0.001, 0, s.heightText, 11, 0, nullptr);
    // Cross-section with its two pairs of bars, moved right where the gap
    // before it would not hold the height's text (a quarter of a text
    // height and half a tick off its line, a quarter before the section):
    // a tall lintel's texts, of their least height in a low pane, stood on
    // the section's edge. Past the frame, the control shows the drawing
    // smaller and the frame draws it again with texts of that height.
    // Where the height's text, turned along its line and longer than it,
    // reaches down into the row of the width's text below the section (a
    // long span's small section), the width's text starts past it too, and
    // the effective depth's line stands past the width's text where its
    // own text reaches down there: centred on the section, they ran into
    // each other.
    // The load's arrows at least a text height long, one and a half times
    // their heads (two thirds of a text height): shorter, the heads shrank
    // to the arrows, a few pixels in a low pane; twice as long, the views'
    // names above them reached past the frame.
    const double th = d.style.textHeight, arrow = std::max(1.5 * unit, th);
    const double widthText = d.TextWidth2D(g, s.widthText), row = p[24].y;
    auto reachesRow = [&](XY a, XY b, const CString& text) { return (a.y + b.y - d.TextWidth2D(g, text)) / 2 < row; };
    WadeSturPoints q = p;
    double shift = p[16].x + 1.75 * th - p[18].x;
    if (reachesRow(p[16], p[17], s.heightText))
      shift = std::max(shift, p[16].x + 1.75 * th + widthText / 2 - (p[18].x + p[21].x) / 2);
    // The width's text starts half a text height past the span's where
    // their rows meet (a tall, narrow lintel in a low pane: "1.01 m" stood
    // on "0.24 m").
    if (std::fabs(p[13].y - row) < 1.5 * th)
      shift = std::max(shift, (p[13].x + p[14].x + d.TextWidth2D(g, s.spanText)) / 2 + 0.5 * th -
                                  ((p[18].x + p[21].x) / 2 - widthText / 2));
    if (shift > 0)
      for (int i = 18; i <= 27; ++i) q[i].x += shift;
    if (reachesRow(q[26], q[27], s.depthText))
      q[26].x = q[27].x = std::max(q[26].x, (q[18].x + q[21].x + widthText) / 2 + 0.25 * th);
    q[29].x = (q[19].x + q[20].x) / 2;
    DrawWadeHatchedRect2D(d, g, q[18], q[20], s.masonryColor2D, s.hatchColor2D, 0, unit, -1);
    d.DrawRebars2D(g, q[22], 2, s.barDiameter);
    d.DrawRebars2D(g, q[23], 2, s.barDiameter);
    d.DrawDimension2D(g, q[24], q[25], 0, -0.001, s.widthText, 10, 0, nullptr);
    d.DrawDimension2D(g, q[27], q[26], 0.001, 0, s.depthText, 12, 0, nullptr);
    // The load the lintel carries, on the wall's top over the lintel's
    // length; the views' names stand above its label.
    d.DrawLineLoad2D(g, XY(p[9].x, p[1].y), XY(p[10].x, p[1].y), 1.0, arrow, 1.0, 1.0, 0, 0, s.loadText, "", -1);
    XY front = p[28], section = q[29];
    front.y = section.y = std::max(p[28].y, p[1].y + arrow + 2.5 * th);
    DrawWadeViewTitles2D(d, g, front, "Frontansicht (XZ-Ansicht)", section, "Querschnitt (YZ-Ansicht)");
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Z", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
  }, 3.5);   // the bearings' texts may stand a row below the span's (2.75 text heights), clear of the symbols' arrow heads
}

void CWadeData::DrawSturSketch3D() {
  WadeSturSketch s;
  GetSturSketch(&s);
  WadeSturPoints p;
  CalcSturSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(3);
  const bool dimensions = steu.bemassung3d != 0;
  DrawSketchFrame3D(kind, p[30], p[31], stur.Current() != nullptr, [&](CSketchDrawer& d, CPlotwerk3D* g) {
    const double b = s.width, e = s.offset3D;
    DrawMasonryBody3D(g, p[0], p[2], 0, -b, p[4], XY(p[6].x, p[6].y + 0.001), s.masonryColor3D, s.hatchColor3D,
                      s.unitSize, XYZ(1, 1, 0), -1, -1, -1, false);
    if (!s.materialFlag) {
      d.SetPen3D(g, s.concreteColor3D, 0);
      d.DrawPrism3D(g, XYVector{XY(p[8].x, p[8].y - e), p[9], p[10], XY(p[11].x, p[11].y - e)}, e, -b - e);
    } else {
      // The masonry lintel is part of the wall: a frame of chains shows
      // where it lies.
      DrawWadeLintelFrame3D(d, g, p.data(), e, b);
    }
    if (dimensions) {
      // In the lintel's front face: the bearings and the span below the
      // wall, the lintel's height right of the wall with its extension
      // lines to the lintel's end, its width left of the wall at its top.
      DrawWadeLintelDimensions3D(d, g, p.data(), 12, 16, p[10].x, e, b, s.bearingText, s.spanText, s.heightText,
                                 s.widthText, p[26].y, s.depthText);
    }
    if (steu.lasten3d) DrawWadeLintelLoad3D(d, g, p[9].x, p[10].x, p[1].y, b, 1.5 * s.unitSize, s.loadText);
  });
}
