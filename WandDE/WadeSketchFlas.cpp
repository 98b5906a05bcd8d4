// The sketches of a flat lintel: the wall with the opening, the lintel and
// its tension chord and the dimension chain beside the lintel's
// cross-section (2D), and the wall body with the lintel (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <algorithm>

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
    DrawWadeOpeningEdges2D(d, g, p.data());
    // Dimension chain and lintel height.
    // (The bearings' texts a row below the span's where they would meet it.)
    DrawWadeBearingChain2D(d, g, p[14], p[15], p[16], p[17], s.bearingLabel, 13, s.clearSpanLabel, 14);
    // The height drawn downwards with its line at the points: its text
    // stands right of the line, off the wall (upwards it stood between the
    // line and the wall's edge, touching it).
    d.DrawDimension2D(g, p[19], p[18], 0.001, 0, s.heightLabel, 16, 0, nullptr);
    // Cross-section with the U-shell and its two bars, moved right where
    // the gap before it would not hold the height's text (a quarter of a
    // text height and half a tick off its line, a quarter before the
    // section) and the half of the section's width text that reaches past
    // its left edge: the load's label above the wall makes the drawing
    // taller and its texts larger, and in the lowest pane "0.25 m" and
    // "0.18 m" met. Past the frame, the control shows the drawing smaller
    // and the frame draws it again with texts of that height.
    const double th = d.style.textHeight;
    WadeFlasPoints q = p;
    const double widthOver = std::max(0.0, (d.TextWidth2D(g, s.widthLabel) - (p[33].x - p[32].x)) / 2);
    if (const double shift = p[18].x + 1.75 * th + widthOver - p[20].x; shift > 0) {
      for (int i = 20; i <= 35; ++i) q[i].x += shift;
      q[37].x += shift;
    }
    if (s.masonryLintel) {
      DrawWadeHatchedRect2D(d, g, q[20], q[22], s.masonryColor2D, s.hatchColor2D, 0, course, -1);
    } else {
      d.SetStyle2D(g, 0, 0, s.concreteColor2D, 0);
      d.DrawRect2D(g, q[20].x, q[20].y, q[22].x, q[22].y);
    }
    d.SetStyle2D(g, 0, 0, s.concreteColor2D, 0);
    d.DrawPolygon2D(g, XYVector{q[20], q[26], q[27], q[28], q[29], q[30], q[31], q[23]});
    d.DrawRebars2D(g, q[24], 2, s.barDiameter);
    d.DrawRebars2D(g, q[25], 2, s.barDiameter);
    d.DrawDimension2D(g, q[32], q[33], 0, -0.001, s.widthLabel, 15, 0, nullptr);
    // The section's height stands right of it: in the gap left of it its
    // text met the front view's height.
    const double o = q[32].x - q[34].x;
    d.DrawDimension2D(g, XY(q[33].x + o, q[34].y), XY(q[33].x + o, q[35].y), -0.001, 0, s.depthLabel, 17, 0,
                      nullptr);
    // The load the lintel carries, on the wall's top over the lintel's
    // length as the lintel's; the views' names stand above its label.
    // Its arrows at least a text height long, one and a half times their
    // heads (two thirds of a text height): shorter, the heads shrank to the
    // arrows, a few pixels in a low pane.
    const double arrow = std::max(1.5 * s.hatchSpacing, th);
    d.DrawLineLoad2D(g, XY(p[9].x, p[1].y), XY(p[10].x, p[1].y), 1.0, arrow, 1.0, 1.0, 0, 0, s.loadText, "", -1);
    XY front = p[36], section = q[37];
    front.y = section.y = std::max(p[36].y, p[1].y + arrow + 2.5 * th);
    DrawWadeViewTitles2D(d, g, front, "Frontansicht (XZ-Ansicht)", section, "Querschnitt (YZ-Ansicht)");
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Z", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
  }, 3.25);   // as the lintel's: room for the bearings' row below the span's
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
      DrawWadeLintelFrame3D(d, g, p.data(), e, b);
    }
    d.SetPen3D(g, s.concreteColor3D, 0);
    d.DrawPrism3D(g, XYVector{XY(p[8].x, p[8].y - e2), p[12], p[13], XY(p[11].x, p[11].y - e2)}, e2, -b - e2);
    d.SetPen3D(g, 0, 0);
    d.DrawLine3D(g, XYZ(p[12].x, p[12].y, e2 + 0.001), XYZ(p[13].x, p[13].y, e2 + 0.001));
    d.DrawLine3D(g, XYZ(p[12].x, p[12].y, -b - e2 - 0.001), XYZ(p[13].x, p[13].y, -b - e2 - 0.001));
    if (dimensions) {
      // In the lintel's front face: the bearings and the clear span below
      // the wall, the lintel's height right of the wall with its extension
      // lines to the lintel's end, its width left of the wall at its top.
      DrawWadeLintelDimensions3D(d, g, p.data(), 14, 18, p[11].x, e, b, s.bearingLabel, s.clearSpanLabel,
                                 s.heightLabel, s.widthLabel, p[34].y, s.depthLabel);
    }
    if (steu.lasten3d) DrawWadeLintelLoad3D(d, g, p[9].x, p[10].x, p[1].y, b, 1.5 * s.hatchSpacing, s.loadText);
  });
}
