// The sketches of a reinforced-masonry member: a longitudinal view with the
// bar bands and the three loads beside the cross-section with its bars
// (2D), and the member as a body with its bars and load arrows (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The screen directions (right, up) of the scene's x, y and z axes as the
// control paints them: a parallel projection turned by its view's azimuth
// about y and tilted by its elevation.
struct ScreenAxes {
  double xr, xu, yu, zr, zu;
};

ScreenAxes ScreenAxesOf(CPlotwerk3D* g) {
  float view[CPlotwerk3D::kViewSize] = {CPlotwerk3D::kViewMarker, 30, 20, 1, 0, 0, 0, 0};
  if (g && g->GetViewSize() == CPlotwerk3D::kViewSize) g->GetView(view);
  const double az = view[1] * M_PI / 180, el = view[2] * M_PI / 180;
  const double ca = std::cos(az), sa = std::sin(az), ce = std::cos(el), se = std::sin(el);
  return {ca, sa * se, ce, sa, -ca * se};
}

// How far along the member's axis (+z from the end face's middle, the face
// `width` along x and `height` along y) the axis leaves the end face as the
// picture shows it: at once where the face is seen edge-on (from straight
// above or from the side), never where it is seen square (the member's
// larger side then).
double AxisLeavesEndFace(const ScreenAxes& a, double width, double height) {
  const double most = std::max(width, height);
  if (std::hypot(a.zr, a.zu) < 1e-6) return most;
  if (std::fabs(a.xr * a.yu) < 1e-6) return 0;
  // The axis's screen direction in the face's terms: z = u x + v y.
  const double u = a.zr / a.xr, v = (a.zu - u * a.xu) / a.yu;
  double t = most;
  if (std::fabs(u) > 1e-6) t = std::min(t, 0.5 * width / std::fabs(u));
  if (std::fabs(v) > 1e-6) t = std::min(t, 0.5 * height / std::fabs(v));
  return t;
}

}  // namespace

void CWadeData::DrawBemaSketch2D() {
  WadeBemaSketch s;
  GetBemaSketch(&s);
  WadeBemaPoints p;
  CalcBemaSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(6);
  const WadeBemaItem* entry = bema.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->lfb, entry->name) : CString();
  // The room below the views reaches from the section's width line (half
  // a width below the views) four and a half text heights down: the
  // forces' three rows of values stand there, clear of the axis symbols
  // below them (with a long value in a low pane, the moment's row stood on
  // the left symbol).
  const XY lowerLeft(p[34].x, std::max(p[34].y, p[28].y));
  DrawSketchFrame2D(kind, lowerLeft, p[35], entry != nullptr, title, [&](CSketchDrawer& d, CPlotwerk2D* g) {
    // The loads' symbols are laid out on the arrows' length, at least one
    // and a half text heights where the gap before the section holds them
    // (their names stand that far apart), the shear force's name a quarter
    // of a text height off the member: on the member's own scale in a low
    // pane, it met the normal force's name and stood on the member's edge.
    const double th = d.style.textHeight, L = p[3].x, mid = p[12].y;
    const double off = 0.25 * th + d.TextWidth2D(g, "Q") / 2;
    const double k =
        std::max(s.loadLength, std::min(1.5 * th, (p[18].x - L - off - 0.25 * th - d.TextWidth2D(g, "M")) / 1.93));
    const double xq = L + std::max(0.33 * k, off);
    const XY force(xq + 1.33 * k, mid), shear(xq, mid - 0.5 * k), turn(xq + 1.33 * k, mid - 0.5 * k);
    // Longitudinal view, open to the left.
    d.SetStyle2D(g, 0, 4, s.masonryColor2D, 0);
    d.DrawRect2D(g, p[0].x, p[0].y, p[2].x, p[2].y);
    d.SetPen2D(g, 0, 3);
    d.DrawLine2D(g, p[0].x, p[0].y, p[1].x, p[1].y);
    d.SetPen2D(g, 0, 0);
    d.DrawLine2D(g, p[1].x, p[1].y, p[2].x, p[2].y);
    d.DrawLine2D(g, p[2].x, p[2].y, p[3].x, p[3].y);
    d.DrawLine2D(g, p[3].x, p[3].y, p[0].x, p[0].y);
    // Bars need room between the effective depth and the section height.
    const bool bars = s.barDiameter > 0;
    if (bars) {
      d.SetStyle2D(g, 0, 0, 0, 0);
      d.DrawRect2D(g, p[4].x, p[4].y, p[6].x, p[6].y);
      d.SetStyle2D(g, 0, 0, 0, 0);
      d.DrawRect2D(g, p[8].x, p[8].y, p[10].x, p[10].y);
    }
    // The normal force's arrow starts right of the shear force's: its name
    // stands above the middle of its shaft, clear of the shear arrow. Both
    // heads are two thirds of a text height long, half the arrow at most (a
    // tenth of the arrow, they were a pixel or two in every pane).
    const double headPercent = 100 * std::min(std::max(0.1 * k, th / 1.5), 0.5 * k) / k;
    d.DrawPointLoad2D(g, force, 1.0, k, 1.0, 90, 27, "", headPercent, false, SKETCH_TEXT_CENTRE);
    d.DrawText2D(g, force.x - 0.5 * k, force.y + 0.25 * th, SKETCH_TEXT_CENTRE, "N", 27);
    d.DrawPointLoad2D(g, shear, 1.0, k, 1.0, 0, 28, "Q", headPercent, false, SKETCH_TEXT_CENTRE);
    d.SetPen2D(g, 0xC04040, 0);
    d.DrawRotationArrow2D(g, force, turn, 180, -1, 29);
    d.DrawTextAt2D(g, force.x + 0.6 * k, force.y, "M", 29);
    // The forces' values below the view, each by the symbol at its arrow:
    // beside the arrows inside the member their texts ran into each other.
    // Where the effective depth's text, turned along its line left of the
    // view, reaches down beside them (longer than a flat section's depth),
    // they stand right of its line; where they reach down beside the
    // section's width text, they end half a text height left of it where
    // that keeps them right of the depth's line: centred on the view, they
    // ran into those texts.
    {
      double y = std::min(p[0].y, p[3].y) - 0.5 * th, x = (p[0].x + p[2].x) / 2;
      double widest = 0;
      for (const CString* text : {&s.normalText, &s.shearText, &s.momentText})
        widest = std::max(widest, d.TextWidth2D(g, *text));
      const double depthTextFoot = (p[16].y + p[17].y - d.TextWidth2D(g, s.depthLabel)) / 2;
      const double leftmost = depthTextFoot < y ? p[16].x + 0.25 * th + widest / 2 : -1e300;
      const bool besideWidth = y - 3.75 * th < p[28].y + 1.25 * th && y > p[28].y;
      const double rightmost =
          besideWidth ? (p[28].x + p[29].x - d.TextWidth2D(g, s.widthLabel)) / 2 - 0.5 * th - widest / 2 : 1e300;
      x = std::max(std::min(x, rightmost), leftmost);
      for (const auto& [text, code] : {std::pair<const CString&, LONG>{s.normalText, 27}, {s.shearText, 28},
                                       {s.momentText, 29}}) {
        y -= 1.25 * th;
        d.DrawText2D(g, x, y, SKETCH_TEXT_CENTRE, text, code);
      }
    }
    d.SetPattern2D(g, 0);
    d.DrawDimension2D(g, p[16], p[17], -0.001, 0, s.depthLabel, 26, 0, nullptr);
    // Cross-section.
    d.SetStyle2D(g, 0, 0, s.masonryColor2D, 0);
    d.DrawRect2D(g, p[18].x, p[18].y, p[20].x, p[20].y);
    if (bars) {
      d.SetStyle2D(g, s.rebarColor2D, 0, s.rebarColor2D, 0);
      for (int i = 22; i <= 25; ++i) d.DrawCircle2DAt(g, p[i], s.barDiameter);
      d.SetStyle2D(g, s.rebarColor2D, 0, s.rebarColor2D, 0);
      d.DrawCircle2DAt(g, p[26], s.topBarDiameter);
      d.DrawCircle2DAt(g, p[27], s.topBarDiameter);
    }
    d.DrawDimension2D(g, p[28], p[29], 0, -0.001, s.widthLabel, 24, 0, nullptr);
    d.DrawDimension2D(g, p[30], p[31], -0.001, 0, s.heightLabel, 25, 0, nullptr);
    DrawWadeViewTitles2D(d, g, p[32], "Längsschnitt (XZ-Ansicht)", p[33], "Querschnitt (YZ-Ansicht)");
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Z", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
  }, 4.5);
}

void CWadeData::DrawBemaSketch3D() {
  WadeBemaSketch s;
  GetBemaSketch(&s);
  WadeBemaPoints p;
  CalcBemaSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(6);
  const bool dimensions = steu.bemassung3d != 0;
  DrawSketchFrame3D(kind, p[34], p[35], bema.Current() != nullptr, [&](CSketchDrawer& d, CPlotwerk3D* g) {
    const double b = s.width, dd = s.height, h = s.depth, L = s.viewLength, k = s.loadLength;
    const double x0 = L + 2 * b, e = s.barOverhang;
    // The section's x and y, z along the member with the end face at 0.
    d.SetColor3D(g, s.masonryColor3D, false);
    d.DrawPrism3D(g, XYVector{p[18], p[19], p[20], p[21]}, 0, -L);
    if (s.barDiameter > 0) {
      d.SetColor3D(g, s.rebarColor3D, false);
      for (int i = 22; i <= 25; ++i)
        d.DrawCylinder3D(g, XYZ(p[i].x, p[i].y, e), XYZ(p[i].x, p[i].y, -L - e),
                         static_cast<float>(s.barDiameter), 20);
      for (int i = 26; i <= 27; ++i)
        d.DrawCylinder3D(g, XYZ(p[i].x, p[i].y, e), XYZ(p[i].x, p[i].y, -L - e),
                         static_cast<float>(s.topBarDiameter), 20);
    }
    if (dimensions) {
      d.DrawDimension3D(g, XYZ(p[28].x, p[28].y, 0), XYZ(p[29].x, p[29].y, 0), XYZ(0, p[18].y - p[28].y, 0),
                        s.widthLabel);
      // The height and the effective depth left of the member's far end:
      // beside the end face they took the place the loads' values need
      // there, left of the end face they lay on the member's side face.
      d.DrawDimension3D(g, XYZ(x0 - 0.5 * b, 0, -L), XYZ(x0 - 0.5 * b, dd, -L), XYZ(0.5 * b, 0, 0),
                        s.heightLabel);
      const double xd = x0 - 1.5 * b;
      d.DrawDimension3D(g, XYZ(xd, dd, -L), XYZ(xd, dd - h, -L), XYZ(x0 - xd, 0, 0), s.depthLabel);
    }
    const XY c(x0 + b / 2, dd / 2);
    // The normal force's arrow reaches past the end face's side as the
    // picture shows it, the moment's double arrow stands right of the
    // section's side above it: their values stand beside their ends, clear
    // of the face.
    // Above a flat section the moment's arrow stands at least half an
    // arrow's length over the middle: within the section's height, its
    // value met the normal force's in a narrow pane and stood off, tied.
    const double n = 2.2 * k, ym = c.y + std::min(2 * k, std::max(0.4 * dd, 0.5 * k)), xm = x0 + b;
    // In the loads' colour, with the dimensions drawn or not. The heads are
    // nearly half a load length long (a fifth, they were two to four pixels
    // in the panes beside the input). The normal force's, seen along the
    // member and so shortened, is lengthened to show as long as the shear
    // force's, seen square to the member, under the control's view (a
    // fixed three quarters showed half as long in a view a person turned
    // towards the end face), half its arrow at most; never shorter than the
    // others' (seen from above, the shear force's is a dot).
    const ScreenAxes axes = ScreenAxesOf(g);
    const double head = 0.45 * k;
    const double normalHead =
        std::min(std::max(head, head * std::fabs(axes.yu) / std::max(std::hypot(axes.zr, axes.zu), 0.1)), 0.5 * n);
    // The normal force's arrow on the member's axis, its near end a tenth of
    // a load length beyond where the axis leaves the end face as the picture
    // shows it and beyond the bars' ends: from near the face's middle its
    // shaft lay on the face.
    const double nearEnd = std::max(AxisLeavesEndFace(axes, b, dd), e) + 0.1 * k;
    d.SetPen3D(g, d.style.loadColor, 0);
    // A pressure's arrow points into the end face: its value is the
    // magnitude, the arrow gives the sign.
    if (s.normalForce > 0)
      d.DrawPointLoad3D(g, XYZ(c.x, c.y, nearEnd + n), 1.0, n, 1.0, XYZ(0, 0, 1), s.normalArrowText,
                        normalHead / n * 100);
    else if (s.normalForce < 0)
      d.DrawPointLoad3D(g, XYZ(c.x, c.y, nearEnd), 1.0, n, 1.0, XYZ(0, 0, -1), s.normalArrowText,
                        normalHead / n * 100);
    // The shear force on its line through the section's middle before the
    // end face, moved along that line to above the section, its tip one and
    // a half load lengths over the section's top, pointing down at it: over
    // the face its value found no room at its free end and its shaft was
    // drawn on up across the face (centred on the middle, its head lay on a
    // pressure's there); a load length over the top, its tip touched the
    // member's top face as the picture shows it.
    d.DrawPointLoad3D(g, XYZ(c.x, dd + 1.5 * k, 0.2 * k + e), 1.0, k, 1.0, XYZ(0, -1, 0), s.shearText,
                      head / k * 100);
    // The moment as a double arrow on its line before the end face, its
    // heads at the section's side pointing at it: across the face (as the
    // picture shows it) its shaft and heads lay on the face among the bars
    // and the other arrows. The second head stands a head's length behind
    // the first.
    d.DrawPointLoad3D(g, XYZ(xm, ym, 0.7 * k + e), 1.0, 1.6 * k, 1.0, XYZ(-1, 0, 0), s.momentText,
                      head / (1.6 * k) * 100);
    d.DrawPointLoad3D(g, XYZ(xm + head, ym, 0.7 * k + e), 1.0, k, 1.0, XYZ(-1, 0, 0), "", head / k * 100);
  });
}
