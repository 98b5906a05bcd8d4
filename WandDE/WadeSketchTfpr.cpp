// The sketches of a partial-area pressure: the wall with its loaded area
// beside the section with the load plate, each with its dimensions (2D),
// and the wall and the load plate as two bodies with their dimensions (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <algorithm>

void CWadeData::DrawTfprSketch2D() {
  WadeTfprSketch s;
  GetTfprSketch(&s);
  WadeTfprPoints p;
  CalcTfprSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(8);
  const WadeTfprItem* entry = tfpr.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->ltp, entry->name) : CString();
  DrawSketchFrame2D(kind, p[64], p[65], entry != nullptr, title, [&](CSketchDrawer& d, CPlotwerk2D* g) {
    const bool side = s.directionFlag;
    auto area = [&](int first) {
      d.SetStyle2D(g, 0xC0C0C0, 3, 0xC0C0C0, 1);
      d.DrawPolygon2D(g, XYVector{p[first], p[first + 1], p[first + 2], p[first + 3]});
      d.SetPen2D(g, 0, 0);
      d.DrawLine2D(g, p[first].x, p[first].y, p[first + 1].x, p[first + 1].y);
      d.DrawLine2D(g, p[first + 1].x, p[first + 1].y, p[first + 2].x, p[first + 2].y);
      d.DrawLine2D(g, p[first + 2].x, p[first + 2].y, p[first + 3].x, p[first + 3].y);
      d.DrawLine2D(g, p[first].x, p[first].y, p[first + 3].x, p[first + 3].y);
    };
    // The wall with the loaded area.
    DrawWadeHatchedRect2D(d, g, p[0], p[2], s.masonryColor2D, s.hatchColor2D, 0xFFFFFF, s.margin, -1);
    area(4);
    const double th = d.style.textHeight;
    // The load's length in the row of the edge distance, its text centred
    // on its line; a row lower where the two texts would come within half a
    // text height of each other (a short load in a small picture ran
    // "0.60 m" and "0.20 m" together), and beyond the edge distance's text.
    const double wl = d.TextWidth2D(g, s.loadLengthText), we = d.TextWidth2D(g, s.edgeDistanceText);
    const double lengthMid = (p[34].x + p[35].x) / 2, edgeMid = (p[40].x + p[41].x) / 2;
    const bool lengthBelow = g && std::fabs(lengthMid - edgeMid) < (wl + we) / 2 + th / 2;
    d.DrawDimension2D(g, p[34], p[35], 0, -0.001, lengthBelow ? CString() : s.loadLengthText, 39, 0, nullptr);
    if (lengthBelow) {
      const double left = lengthMid >= edgeMid ? std::max(lengthMid - wl / 2, edgeMid + we / 2 + 0.5 * th)
                                               : std::min(lengthMid - wl / 2, edgeMid - we / 2 - 0.5 * th - wl);
      d.DrawText2D(g, left, p[34].y - 2.5 * th, 0, s.loadLengthText, 39);
    }
    // The load's width right of the wall's end, its text right of its line,
    // away from the wall; in the plan its extension lines run from the
    // load's edge across the wall, so that it does not read as the wall's
    // thickness (the section gives that).
    // Where the gap before the section has no room for its text (a long
    // wall drawn small, its texts at their least height), it stands left
    // of the wall instead, its text away from the wall.
    const bool widthRight = side || p[36].x + 1.75 * th < p[42].x;
    if (widthRight)
      d.DrawDimension2D(g, p[37], p[36], 0.001, 0, s.loadWidthText, 40, 0, nullptr);
    else
      d.DrawDimension2D(g, XY(p[0].x - (p[36].x - p[2].x), p[36].y), XY(p[0].x - (p[36].x - p[2].x), p[37].y), 0.001,
                        0, s.loadWidthText, 40, 0, nullptr);
    // In the side view too: beside the wall's face the width read as a
    // part of the wall.
    for (int i : {36, 37})
      DrawWadeExtensionLine2D(d, g, XY(widthRight ? p[6].x : p[4].x, p[i].y),
                              XY(widthRight ? p[i].x + 0.25 * th : p[0].x - (p[i].x - p[2].x) - 0.25 * th, p[i].y));
    if (side) {
      // The side view's eccentricity left of the wall, its text away from
      // the wall, extension lines joining it to the load's middle (from the
      // load's edge) and to the wall's axis (from the wall's end): without
      // them it measured nothing to be seen. Right of the wall the line to
      // the load's middle would run through the width's text, which stands
      // centred on it.
      const double xl = p[0].x - (p[36].x - p[2].x);
      d.DrawDimension2D(g, XY(xl, p[39].y), XY(xl, p[38].y), 0.001, 0, s.eccentricityText, 41, 0, nullptr);
      DrawWadeExtensionLine2D(d, g, XY(p[4].x, p[39].y), XY(xl - 0.25 * th, p[39].y));
      DrawWadeExtensionLine2D(d, g, XY(p[0].x, p[38].y), XY(xl - 0.25 * th, p[38].y));
    }
    d.DrawDimension2D(g, p[40], p[41], 0, -0.001, s.edgeDistanceText, 42, 0, nullptr);
    // The section with the load plate.
    DrawWadeHatchedRect2D(d, g, p[42], p[44], s.masonryColor2D, s.hatchColor2D, 0, s.margin, 1.5 * s.wallThickness);
    area(46);
    // The wall's thickness below the section (the side view's right of
    // it); the plate's extent in a row just above the plate, its text
    // beside the force's arrow; in the cross-section the eccentricity from
    // the wall's axis (an extension line up from the wall's top) to the
    // load's (the arrow) a row higher, its text beyond the wall's axis. The
    // force points down at the middle of the plate and ends where the rows
    // begin, half a text height above the upper row's line, clear of its
    // ticks (onto the plate, its shaft ran through both rows' lines), two
    // text heights long, its head two thirds of one (a tenth of the arrow
    // showed a few pixels); its label above the arrow, the views' names
    // above the label.
    const XY plate((p[47].x + p[48].x) / 2, p[47].y);
    const double rowB = plate.y + 0.6 * th;
    double rows = rowB;
    if (side) {
      d.DrawDimension2D(g, p[56], p[57], -0.001, 0, s.wallThicknessText, 43, 0, nullptr);
      DrawWadeDimensionBesideArrow2D(d, g, XY(p[47].x, rowB), XY(p[48].x, rowB), plate.x, 1, s.loadLengthText, 39);
    } else {
      d.DrawDimension2D(g, p[54], p[55], 0, -0.001, s.wallThicknessText, 43, 0, nullptr);
      const double axis = p[42].x + s.wallThickness / 2;
      const int away = s.eccentricity >= 0 ? 1 : -1;
      DrawWadeDimensionBesideArrow2D(d, g, XY(p[47].x, rowB), XY(p[48].x, rowB), plate.x, away, s.loadWidthText, 40);
      if (s.eccentricity != 0) {
        const double rowE = rowB + 1.6 * th;
        DrawWadeExtensionLine2D(d, g, XY(axis, p[43].y), XY(axis, rowE + 0.25 * th));
        DrawWadeDimensionBesideArrow2D(d, g, XY(std::min(axis, plate.x), rowE), XY(std::max(axis, plate.x), rowE),
                                       axis, -away, s.eccentricityText, 41);
        rows = rowE;
      }
    }
    const XY tip(plate.x, rows + 0.5 * th);
    const double arrow = 2 * th, top = tip.y + arrow;
    d.DrawPointLoad2D(g, tip, 1.0, arrow, 1.0, 0, 0, s.forceText, 100 * th / 1.5 / arrow, false, SKETCH_TEXT_CENTRE);
    const double aboveForce = top + (s.forceText.IsEmpty() ? 0.5 : 1.5) * th;
    XY front = p[62], section = p[63];
    front.y = section.y = std::max(p[62].y, aboveForce + th);
    DrawWadeViewTitles2D(d, g, front, side ? "Seitenansicht (XZ-Ansicht)" : "Draufsicht (XY-Ansicht)", section,
                         side ? "Schnitt (XY-Ansicht)" : "Schnitt (YZ-Ansicht)");
    d.DrawAxisSymbol2D(g, 9, false, "X", false, side ? "Z" : "Y", 10);
    d.DrawAxisSymbol2D(g, 10, false, side ? "X" : "Y", false, side ? "Y" : "Z", 10);
  });
}

void CWadeData::DrawTfprSketch3D() {
  WadeTfprSketch s;
  GetTfprSketch(&s);
  WadeTfprPoints p;
  CalcTfprSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(8);
  const bool loads = steu.lasten3d != 0;
  DrawSketchFrame3D(kind, p[64], p[65], tfpr.Current() != nullptr, [&](CSketchDrawer& d, CPlotwerk3D* g) {
    // The wall stands upright, its crown at y = 0, its length along x and
    // its thickness across z (the plan's y, its front face at z = 0); the
    // column stands on the crown over the loaded area of the plan.
    const double D = s.dimOffset, th = d.style.textHeight;
    const double W = p[1].y, length = p[2].x, height = 1.5 * W, column = 2 * D;
    auto z = [&](double y) { return y - W; };
    const double x0 = p[4].x, x1 = p[6].x, zf = z(p[5].y), zb = z(p[4].y);
    d.SetPen3D(g, 0xC04040, 0);
    d.DrawPrism3D(g, XYVector{XY(x0, 0.0), XY(x0, column), XY(x1, column), XY(x1, 0.0)}, zf, zb);
    d.SetPen3D(g, 0x4040C0, 0);
    d.DrawPrism3D(g, XYVector{XY(0.0, -height), XY(0.0, 0.0), XY(length, 0.0), XY(length, -height)}, 0, -W);
    // The dimensions stand off the wall's faces, each along the edge it
    // measures (on the crown and before its front face, their texts found
    // no room beside their lines and stood far off, tied to them): the
    // edge distance behind the wall's back edge, its extension lines on to
    // the column's back; the column's length and width above its top's
    // back and right edges (behind the column its text stood on the
    // column's faces); the eccentricity from the
    // wall's axis (drawn along the crown) to the column's above the axis'
    // end right of the column; the wall's thickness right of its right
    // end. Each text stands on its line's side away from what it measures.
    // A column small beside a long wall (its texts many times longer than
    // its lines) leaves them room only off the force's arrow: the column's
    // rows stand two offsets above its top, its width placed first (its
    // text slides along its line towards the front, off the arrow), then
    // its length (in line left of its line), then the edge distance along
    // its long line; the eccentricity three quarters of the way from the
    // column's row to the wall's end, beyond the width's text (a D above the
    // column, right beside it, those texts stood off their lines, tied to
    // them; halfway, a column across the wall in a low pane left the width's
    // text, slid off the force's arrow, and the eccentricity's no room).
    const double back = -W - D, right = x1 + D, up = column + 2 * D;
    d.DrawDimension3D(g, XYZ(x1, up, zf), XYZ(x1, up, zb), XYZ(0, column - up, 0), s.loadWidthText);
    d.DrawDimension3D(g, XYZ(x0, up, zb), XYZ(x1, up, zb), XYZ(0, column - up, 0), s.loadLengthText);
    d.DrawDimension3D(g, XYZ(0, 0, back), XYZ(x0, 0, back), XYZ(0, 0, zb - back), s.edgeDistanceText);
    const double axis = z(p[38].y), load = z(p[39].y);
    if (axis != load) {
      const double xe = std::max(right + 2 * th, (right + 3 * length) / 4);
      d.DrawDimension3D(g, XYZ(xe, up, axis), XYZ(xe, up, load), XYZ(0, -up, 0), s.eccentricityText);
      d.DrawLine3D(g, XYZ(0, 0, axis), XYZ(xe, 0, axis));
    }
    d.DrawDimension3D(g, XYZ(length + D, 0, 0), XYZ(length + D, 0, -W), XYZ(-D, 0, 0), s.wallThicknessText);
    // The force over the middle of the column's top, where the menu's
    // "Lasten einzeichnen" is ticked; in the loads' colour, its label at
    // the tail. It points down at the column from two offsets above the
    // column's dimension rows, its head a third of its length (an offset):
    // onto the column's top its head lay on the top face, drawn in its own
    // colour, and was not to be seen, and its shaft ran through the
    // column's length's line; a fifth, the head was four or five pixels
    // beside a long wall in the narrow panes. The rows' texts keep a few
    // pixels off it (against its head a text read as the force's).
    if (loads) {
      d.SetPen3D(g, d.style.loadColor, 0);
      d.DrawPointLoad3D(g, XYZ((x0 + x1) / 2, up + 2 * D, (zf + zb) / 2), 1.0, 3 * D, 1.0, XYZ(0, -1, 0), s.forceText,
                        100.0 / 3);
    }
  });
}
