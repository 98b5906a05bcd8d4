// The sketches of a ring beam: the plan of the beam between its two
// bearings with the insulation band, and the side view of its cross-section
// with four bars at double scale (2D); the beam running round a room on
// its walls, with a gap in the right wall (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace wade_sketch_riba {

// The plan outline of the 3D ring beam: round a room of clear width lw in
// both directions, open in the right wall between h + 0.4 lw and h + 0.6 lw.
std::array<XY, 16> RingOutline3D(const WadeRibaSketch& s) {
  const double lw = s.span, la = s.bearing, h = s.height, e = lw + 3.5 * la;
  return {XY(0.0, 0.0),           XY(0.0, lw + 2 * h),          XY(lw + 2 * la, lw + 2 * h),
          XY(lw + 2 * la, 0.6 * lw + 2 * h), XY(e, 0.6 * lw + 2 * h), XY(e, 0.6 * lw + h),
          XY(lw + la, 0.6 * lw + h), XY(lw + la, lw + h),       XY(la, lw + h),
          XY(la, h),              XY(lw + la, h),               XY(lw + la, h + 0.4 * lw),
          XY(e, h + 0.4 * lw),    XY(e, 0.4 * lw),              XY(lw + 2 * la, 0.4 * lw),
          XY(lw + 2 * la, 0.0)};
}

}  // namespace wade_sketch_riba

void CWadeData::DrawRibaSketch2D() {
  WadeRibaSketch s;
  GetRibaSketch(&s);
  s.sideViewDoubled = true;
  WadeRibaPoints p;
  CalcRibaSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(5);
  const WadeRibaItem* entry = riba.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->lnr, entry->name) : CString();
  double sideGap = 0;   // the gap to the side view the plan's right bearing's text asks for
  const WadeSketchViews2D views = [&](CSketchDrawer& d, CPlotwerk2D* g) {
    auto line = [&](int i, int j) { d.DrawLine2D(g, p[i].x, p[i].y, p[j].x, p[j].y); };
    // Plan: beam and walls in concrete, the insulation band around them.
    d.SetStyle2D(g, 0, 4, s.concreteColor2D, 0);
    d.DrawPolygon2D(g, XYVector(p.begin(), p.begin() + 10));
    d.SetStyle2D(g, 0, 0, s.lightGreyColorA, 1);
    d.DrawPolygon2D(g, XYVector{p[1], p[10], p[11], p[12], p[13], p[14], p[7], p[8], p[9], p[0]});
    d.SetPen2D(g, 0, 1);
    const int edges[][2] = {{0, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {7, 8}, {8, 9}, {9, 0}};
    for (const auto& e : edges) line(e[0], e[1]);
    // The cut edges of the walls.
    d.SetPen2D(g, 0, 2);
    line(10, 2);
    line(14, 6);
    // The horizontal load (the wind on the gable pushing the wall in) on
    // the beam's outer face over its span, as in 3D: its arrows a text
    // height and a half long come from outside and point onto the face,
    // into the ring, its value centred a quarter of a text height below
    // their free ends, and the bearings' and the span's dimensions two text
    // heights below the value, their texts above their line clear of it.
    const double th = d.style.textHeight;
    double row = p[15].y;
    if (!s.loadText.IsEmpty()) {
      const double face = p[11].y, arrow = 1.5 * th, value = face - arrow - 0.25 * th - th;
      d.DrawLineLoad2D(g, XY(p[3].x, face), XY(p[4].x, face), 1.0, arrow, 1.0, 1.0, 180, 0, "", "", -1);
      SketchStyleGuard2D guard(d, g);
      d.SetPen2D(g, d.style.loadColor, 0);
      d.DrawText2D(g, (p[3].x + p[4].x) / 2, value, SKETCH_TEXT_CENTRE, s.loadText, 0);
      row = std::min(row, value - 2 * th);
    }
    d.DrawDimension2D(g, XY(p[15].x, row), XY(p[16].x, row), 0, -0.001, s.bearingText, 18, 0, nullptr);
    d.DrawDimension2D(g, XY(p[16].x, row), XY(p[17].x, row), 0, -0.001, s.spanText, 19, 0, nullptr);
    d.DrawDimension2D(g, XY(p[17].x, row), XY(p[18].x, row), 0, -0.001, s.bearingText, 18, 0, nullptr);
    // Side view: insulation strip, section and the four bars (their
    // diameter is not scaled with the view).
    d.SetStyle2D(g, 0, 0, s.lightGreyColorA, 1);
    d.DrawRect2D(g, p[23].x, p[23].y, p[20].x, p[20].y);
    d.SetStyle2D(g, 0, 1, s.concreteColor2D, 0);
    d.DrawRect2D(g, p[19].x, p[19].y, p[21].x, p[21].y);
    for (int i = 25; i <= 28; ++i) d.DrawRebars2D(g, p[i], 1, s.barDiameter);
    // The two rows below the section keep room for their texts. Where a
    // text is longer than the room between its line's ticks (a long span
    // draws the section small), each text stands centred below its line,
    // a quarter of a text height and half a tick below it, and the lower
    // row half a text height lower, its ticks clear of the upper row's
    // text: the control put the upper text below its line and the lower
    // one above its own, one on the other.
    const double tick = 0.5 * th;
    auto fits = [&](XY a, XY b, const CString& text) {
      return !g || d.TextWidth2D(g, text) + 0.2 * th <= b.x - a.x - tick;
    };
    const bool centred = fits(p[29], p[30], s.depthText) && fits(p[31], p[32], s.heightText);
    const double sectionRow = std::max(-p[29].y, (centred ? 1.75 : 2.25) * th);
    auto dimension = [&](XY a, XY b, const CString& text, LONG code) {
      d.DrawDimension2D(g, a, b, 0, -0.001, centred ? text : CString(), code, 0, nullptr);
      if (centred) return;
      SketchStyleGuard2D guard(d, g);
      d.SetPen2D(g, d.style.annotationColor, 0);
      d.DrawText2D(g, (a.x + b.x - d.TextWidth2D(g, text)) / 2, a.y - 0.25 * th - tick / 2 - th, 0, text, code);
    };
    dimension(XY(p[29].x, -sectionRow), XY(p[30].x, -sectionRow), s.depthText, 22);
    dimension(XY(p[31].x, -2 * sectionRow), XY(p[32].x, -2 * sectionRow), s.heightText, 21);
    d.DrawDimension2D(g, p[33], p[34], -0.001, 0, s.widthText, 20, 0, nullptr);
    d.DrawDimension2D(g, p[35], p[36], 0, -0.001, s.insulationText, 23, 0, nullptr);
    DrawWadeViewTitles2D(d, g, p[37], "Draufsicht (XY-Ansicht)", p[38], "Seitenansicht (YZ-Ansicht)");
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Y", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
    // The right bearing's text, longer than the bearing, stands beyond its
    // line's end: below the load's value, where the plan's row stands as low
    // as the section's rows, the side view keeps a text height clear of it
    // and of its rows' texts.
    const double bearing = d.TextWidth2D(g, s.bearingText);
    if (!g || s.loadText.IsEmpty() || bearing + 0.2 * th <= p[18].x - p[17].x - tick) return;
    double left = p[23].x;
    if (!centred)
      for (const auto& [a, b, text] : {std::tuple{p[29], p[30], s.depthText}, {p[31], p[32], s.heightText}})
        left = std::min(left, (a.x + b.x - d.TextWidth2D(g, text)) / 2);
    const double reach = p[18].x + tick + 0.25 * th + bearing + th;
    sideGap = reach > left ? s.viewGap + reach - left : 0;
  };
  // Below the views the frame keeps room for the section's two rows of
  // dimensions with their texts below their lines (six text heights).
  // Where the side view moves out, a wider drawing may show smaller and its
  // texts larger: a few passes.
  for (int pass = 0; pass < 3; ++pass) {
    sideGap = 0;
    DrawSketchFrame2D(kind, p[39], p[40], entry != nullptr, title, views, 6.0);
    if (!(sideGap > s.viewGap * 1.001)) break;
    s.viewGap = sideGap;
    CalcRibaSketchPoints(&p, s);
  }
}

void CWadeData::DrawRibaSketch3D() {
  WadeRibaSketch s;
  GetRibaSketch(&s);
  WadeRibaPoints p;
  CalcRibaSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(5);
  const bool dimensions = steu.bemassung3d != 0;
  DrawSketchFrame3D(kind, p[39], p[40], riba.Current() != nullptr, [&](CSketchDrawer& d, CPlotwerk3D* g) {
    // The ring beam's texts are twice the frame's height.
    const float t = 2 * d.style.textHeight;
    d.SetTextHeight3D(g, t, 16);
    const double lw = s.span, la = s.bearing, b = s.width, h = s.height, e = lw + 3.5 * la;
    const std::array<XY, 16> outline = wade_sketch_riba::RingOutline3D(s);
    d.SetPen3D(g, s.concreteColor3D, 0);
    d.DrawPrism3D(g, XYVector(outline.begin(), outline.end()), 0, -b);
    // The walls under the beam, each with its courses along its own direction.
    struct Block {
      XY a, b;
      XYZ plane;
    };
    const XYZ alongX(1, 0, 1), alongY(0, 1, 1);
    const Block blocks[] = {
        {XY(0.0, 0.0), XY(lw + 2 * la, h), alongX},
        {XY(lw + la, h), XY(lw + 2 * la, h + 0.4 * lw), alongY},
        {XY(0.0, h), XY(la, lw + h), alongY},
        {XY(0.0, lw + h), XY(lw + 2 * la, lw + 2 * h), alongX},
        {XY(lw + la, 0.6 * lw + h), XY(lw + 2 * la, lw + h), alongY},
        {XY(lw + 2 * la, 0.4 * lw), XY(e, h + 0.4 * lw), alongX},
        {XY(lw + 2 * la, 0.6 * lw + h), XY(e, 0.6 * lw + 2 * h), alongX},
    };
    for (const Block& w : blocks)
      d.DrawMasonryBody3D(g, w.a, w.b, -b, -b - 0.5 * lw, s.masonryColor3D, s.hatchColor3D, s.unitSize, w.plane,
                          -1, -1, -1, false);
    // The horizontal load on the beam's outer face over its span, its
    // arrows a text height and a half long in front of the beam and its
    // value below their free ends: inside the ring a short span left it no
    // room, the walls seen there in its place.
    const bool load = steu.lasten3d && !s.loadText.IsEmpty();
    const double valueHeight = (dimensions ? 1.5 : 1.0) * t, arrow = 1.5 * t;
    const double valueRoom = load ? arrow + 2 * valueHeight : 0;
    if (dimensions) {
      d.SetTextHeight3D(g, 1.5f * t, 16);
      // The bearings' and the span's dimensions below the load's value,
      // their lines reaching up to it.
      const double y = -s.labelOffset3D - valueRoom, x = lw + 2 * la + s.labelOffset3D;
      const XYZ up(0, s.labelOffset3D, 0), left(lw + 2 * la - x, 0, 0);
      d.DrawDimension3D(g, XYZ(0, y, 0), XYZ(la, y, 0), up, s.bearingText);
      d.DrawDimension3D(g, XYZ(la, y, 0), XYZ(lw + la, y, 0), up, s.spanText);
      d.DrawDimension3D(g, XYZ(lw + la, y, 0), XYZ(lw + 2 * la, y, 0), up, s.bearingText);
      d.DrawDimension3D(g, XYZ(x, 0, 0), XYZ(x, h, 0), left, s.heightText);
      // The width along the ring's far right edge, clear of the height's
      // line and of the walls below: its text stands beside it, right of
      // the ring.
      const double yw = lw + 2 * h;
      d.DrawDimension3D(g, XYZ(x, yw, 0), XYZ(x, yw, -b), left, s.widthText);
    }
    if (load) {
      d.SetPen3D(g, d.style.annotationColor, 0);
      const double inset = 0.03 * lw;
      // The heads three fifths of the arrows: a fifth, they were three or
      // four pixels in every pane, a long span's too.
      d.DrawLineLoad3D(g, XYZ(la + inset, 0, 0), XYZ(lw + la - inset, 0, 0), 1.0, arrow, 1.0, 1.0, XYZ(0, 1, 0),
                       s.loadText, "", 60);
    }
  });
}
