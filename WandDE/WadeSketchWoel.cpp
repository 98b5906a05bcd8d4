// The sketches of a vault: the wall over the opening with its lintel beam,
// the 60-degree arching triangle, the optional ceiling slab and point load,
// and the wall's side view (2D); the wall body with the beam, the slab and
// the outline of wall, opening and triangle (3D).
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>

#include <algorithm>
#include <utility>

namespace wade_sketch_woel {

// A corner of the 3D outline: the sketch point and the direction it is
// pushed out by the outline offset (the triangle's corners stay).
struct WoelOutlinePoint {
  int point;
  double dx, dy;
};

constexpr WoelOutlinePoint kWoelOutline[] = {{0, -1, -1}, {1, -1, 1}, {2, 1, 1},  {3, 1, -1}, {7, -1, -1},
                                             {6, -1, 0},  {11, 1, 0}, {10, 1, 0}, {13, 0, 0}, {14, 0, 0},
                                             {12, 0, 0},  {9, -1, 0}, {8, -1, 0}, {5, 1, 0},  {4, 1, -1}};
// The edges whose side faces close the outline, as positions in it.
constexpr std::pair<int, int> kWoelSides[] = {{0, 1}, {3, 2}, {1, 2}, {0, 14}, {3, 4}, {14, 13}, {5, 4}};

XYZ WoelOutlineCorner(const WadeWoelPoints& p, const WoelOutlinePoint& f, double e, double z) {
  return XYZ(p[f.point].x + f.dx * e, p[f.point].y + f.dy * e, z);
}

// Whether the point load's height stands left of the wall (as far out as
// the slab's right of it) in 2D and 3D: where the gap between its line and
// the slab's holds no text with its ticks clear (two text heights).
bool WoelLoadHeightLeft(const WadeWoelPoints& p, const WadeWoelSketch& s, double textHeight) {
  return s.ceilingLoadOn && p[29].x < p[27].x + 2 * textHeight;
}

}  // namespace wade_sketch_woel

void CWadeData::DrawWoelSketch2D() {
  WadeWoelSketch s;
  GetWoelSketch(&s);
  WadeWoelPoints p;
  CalcWoelSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(2);
  const WadeWoelItem* entry = woel.Current();
  const CString title = entry ? WadeSketchTitle(kind, entry->lfw, entry->name) : CString();
  bool bearingsBelow = false;   // the bearings' texts a row below the span's
  double sideGap = 0;           // the gap to the side view the heights' texts ask for
  const WadeSketchViews2D views = [&](CSketchDrawer& d, CPlotwerk2D* g) {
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
    // The point load's head as long as the loads' elsewhere (two thirds of
    // a text height: a tenth of the arrow showed a pixel or two in every
    // pane), its arrow up to twice that long where it stays below its
    // value's row (a fifth of a text height over the offset's line).
    const double head = std::max(0.1 * s.arrowLength, d.style.textHeight / 1.5);
    const double arrow =
        std::max(s.arrowLength, std::min(2 * head, p[31].y + 0.2 * d.style.textHeight - p[33].y));
    if (s.pointLoadOn)
      d.DrawPointLoad2D(g, p[33], 1.0, arrow, 1.0, 0, 7, "", 100 * head / arrow, false, SKETCH_TEXT_CENTRE);
    // The bearings and the span as one chain, as the lintels': the
    // bearings' texts a row below the span's where they would meet it (in
    // the lowest pane "0.15 m", "1.50 m" and "0.15 m" ran together).
    bearingsBelow = DrawWadeBearingChain2D(d, g, p[23], p[24], p[25], p[26], s.bearingText, 1, s.spanText, 2);
    if (s.ceilingLoadOn) d.DrawDimension2D(g, p[27], p[28], -0.001, 0, s.ceilingHeightText, 4, 0, nullptr);
    // The last height right of the wall, whose text may stand on its right
    // (where the gap to the wall is too narrow for it): a quarter of a text
    // height from the line, beyond the tick where it is longer than the
    // line, and as far from the side view.
    double heights = s.ceilingLoadOn ? p[27].x : p[3].x;
    if (s.pointLoadOn) {
      // The load's height stands beside the slab's; where the gap between
      // their lines holds no text with its ticks clear (two text heights), it
      // stands left of the wall instead, as far out, its text away from it.
      double x = p[29].x;
      if (wade_sketch_woel::WoelLoadHeightLeft(p, s, d.style.textHeight)) x = p[0].x - (p[27].x - p[3].x);
      else heights = x;
      d.DrawDimension2D(g, XY(x, p[29].y), XY(x, p[30].y), -0.001, 0, s.loadHeightText, 5, 0, nullptr);
      // The offset's text on the middle's side of the arrow, so that the
      // load's value stands at the arrow on its other side.
      if (s.pointLoadOffset != 0)
        DrawWadeDimensionBesideArrow2D(d, g, p[31], p[32], p[33].x, s.pointLoadOffset > 0 ? -1 : 1,
                                       s.loadOffsetText, 6);
      else
        d.DrawDimension2D(g, p[31], p[32], 0, -0.001, s.loadOffsetText, 6, 0, nullptr);
    }
    sideGap = heights > p[3].x ? heights - p[3].x + 2 * d.style.textHeight : 0;
    // The ceiling load's value right of the wall at the slab's end, its
    // foot over the slab's underside (the line of the slab's height ends
    // there): past that height's text where the text, longer than its
    // line, reaches above it, and past the point load's height where that
    // stands right and reaches up to it; the side view moves out as far as
    // it asks.
    if (s.ceilingLoadOn) {
      const double th = d.style.textHeight, foot = p[28].y + 0.25 * th;
      double left = p[3].x + 0.25 * th;
      if ((p[27].y + p[28].y + d.TextWidth2D(g, s.ceilingHeightText)) / 2 > p[28].y) left = p[27].x + 1.5 * th;
      if (s.pointLoadOn && heights == p[29].x && p[30].y > foot) left = p[29].x + 1.5 * th;
      // A sum ("6.00+4.00 kN/m") stands in two rows, "+ q" under the
      // first part, as the other sketches write a long sum: in one row it
      // moved the side view out so far that the narrow panes showed the
      // drawing much smaller, its bearings' row on the axes' symbol.
      const int plus = s.ceilingLoadText.Find('+');
      const int unit = s.ceilingLoadText.Find(' ');
      CString first = s.ceilingLoadText, second;
      if (plus > 0 && unit > plus) {
        first = s.ceilingLoadText.Left(plus) + s.ceilingLoadText.Mid(unit);
        second = "+ " + s.ceilingLoadText.Mid(plus + 1);
      }
      d.SetPen2D(g, d.style.loadColor, 0);
      if (second.IsEmpty()) {
        d.DrawText2D(g, left, foot, 0, first, 0);
      } else {
        d.DrawText2D(g, left, foot + 1.2 * th, 0, first, 0);
        d.DrawText2D(g, left, foot, 0, second, 0);
      }
      d.SetPen2D(g, 0, 0);
      const double width = std::max(d.TextWidth2D(g, first), second.IsEmpty() ? 0.0 : d.TextWidth2D(g, second));
      sideGap = std::max(sideGap, left + width + th - p[3].x);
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
    // The views' names stand above the point load's offset and its text
    // (a text height above the line, a quarter of one away from it).
    // The point load's value stands on the offset's row over the arrow, or
    // beside it away from the offset's text (at the arrow's tail,
    // inside the wall, it stood on the hatch and the slab; a row of its own
    // above made the drawing a row taller, its views smaller, and in the
    // lowest panes the bearings' row below met the axis symbols). The
    // arrow's shaft is drawn on from its tail in the wall up to that row,
    // so that the value stands at its arrow, not apart from it under the
    // views' names; the names keep half a text height above it.
    double titles = p[44].y;
    if (s.pointLoadOn) {
      const double th = d.style.textHeight, w = d.TextWidth2D(g, s.loadText);
      double left = p[33].x - w / 2;
      // Up to the value's foot (the offset's text keeps clear of it).
      const double shaftEnd = p[31].y + 0.2 * th;
      if (s.pointLoadOffset > 0) left = p[33].x + 0.25 * th;
      if (s.pointLoadOffset < 0) left = p[33].x - 0.25 * th - w;
      if (const double tail = p[33].y + arrow; tail < shaftEnd) {
        d.SetPen2D(g, d.style.loadColor, 0);
        d.DrawLine2D(g, p[33].x, tail, p[33].x, shaftEnd);
        d.SetPen2D(g, 0, 0);
      }
      d.DrawText2D(g, left, p[31].y + 0.25 * th, 0, s.loadText, 7);
      titles = std::max(titles, p[31].y + 1.65 * th);
    }
    DrawWadeViewTitles2D(d, g, XY(p[44].x, titles), "Frontansicht (XZ-Ansicht)", XY(p[45].x, titles),
                         "Seitenansicht (YZ-Ansicht)");
    d.DrawAxisSymbol2D(g, 9, false, "X", false, "Z", 10);
    d.DrawAxisSymbol2D(g, 10, false, "Y", false, "Z", 10);
  };
  // The frame keeps two and a half text heights below the views for their
  // dimensions; where the bearings' texts took a row below the span's (a
  // tall drawing, as with a high point load, in a low pane), the sketch is
  // drawn again with a row more, so that the axis symbol in the corner
  // stands below them, not on them. Kept for every sketch, that row left
  // the shipped example's drawing smaller in the preview where its
  // bearings' texts stand on the span's row. Where the texts, large beside
  // such a drawing, leave the heights' texts no room before the side view,
  // it moves out as far as they ask (a wider drawing may show smaller and
  // its texts larger: a few passes).
  double rowsBelow = 2.5;
  for (int pass = 0; pass < 5; ++pass) {
    DrawSketchFrame2D(kind, p[46], p[47], entry != nullptr, title, views, rowsBelow);
    const bool lower = bearingsBelow && rowsBelow < 3.5, wider = sideGap > s.viewGap * 1.001;
    if (!lower && !wider) break;
    if (lower) rowsBelow = 3.5;
    if (wider) {
      s.viewGap = sideGap;
      CalcWoelSketchPoints(&p, s);
    }
  }
}

void CWadeData::DrawWoelSketch3D() {
  WadeWoelSketch s;
  GetWoelSketch(&s);
  WadeWoelPoints p;
  CalcWoelSketchPoints(&p, s);
  const WadeSketchKind& kind = *FindWadeSketchKind(2);
  const bool loads = steu.lasten3d != 0, dimensions = steu.bemassung3d != 0;
  DrawSketchFrame3D(kind, p[46], p[47], woel.Current() != nullptr, [&](CSketchDrawer& d, CPlotwerk3D* g) {
    const double t = s.wallThickness, e = s.outlineOffset, o3 = s.offset3D;
    const double zf = e + o3, zb = -t - o3 - e, zl = s.labelLift + zf;
    DrawMasonryBody3D(g, p[0], p[2], 0, -t, p[4], XY(p[6].x, p[6].y + 0.001), s.masonryColor3D, s.hatchColor3D,
                      s.unitSize, XYZ(1, 1, 0), -1, -1, -1, false);
    d.SetPen3D(g, s.greyColorA, 0);
    d.DrawPrism3D(g, XYVector{XY(p[8].x, p[8].y - e), p[9], p[10], XY(p[11].x, p[11].y - e)}, o3, -t - o3);
    if (s.ceilingLoadOn) {
      d.DrawPrism3D(g,
                    XYVector{XY(p[15].x - e, p[15].y), XY(p[16].x - e, p[16].y), XY(p[17].x + e, p[17].y),
                             XY(p[18].x + e, p[18].y)},
                    o3, -t - o3);
      d.SetPen3D(g, 0xC04040, 0);
      d.DrawPrism3D(g, XYVector{p[19], p[20], p[21], p[22]}, zf, zb);
    }
    using wade_sketch_woel::WoelOutlineCorner;
    std::vector<XYZVector> chains;
    for (double z : {zf, zb}) {
      XYZVector outline;
      for (const auto& f : wade_sketch_woel::kWoelOutline) outline.push_back(WoelOutlineCorner(p, f, e, z));
      chains.push_back(outline);
    }
    for (const auto& [i, j] : wade_sketch_woel::kWoelSides) {
      const auto& a = wade_sketch_woel::kWoelOutline[i];
      const auto& c = wade_sketch_woel::kWoelOutline[j];
      chains.push_back(XYZVector{WoelOutlineCorner(p, a, e, zf), WoelOutlineCorner(p, c, e, zf),
                                 WoelOutlineCorner(p, c, e, zb), WoelOutlineCorner(p, a, e, zb)});
    }
    d.SetPen3D(g, 0x1FFFFFF, 0);
    d.DrawPolyline3D(g, chains);
    // The load before the dimensions, so that its label takes its place at
    // the arrow before their texts are placed, in their colour (after them
    // it took theirs; without them the outline frame's grey).
    if (loads && s.pointLoadOn) {
      d.SetPen3D(g, d.style.loadColor, 0);
      // Its head nearly half the arrow: a fifth, it was three to five pixels
      // in the panes beside the input and the low frame's.
      d.DrawPointLoad3D(g, XYZ(p[33].x, p[33].y, zl), 1.0, s.arrowLength, 1.0, XYZ(0, -1, 0), s.loadText, 45);
    }
    // The ceiling load's value at the slab's right end, as in the front
    // view (left of the wall the picture keeps no room for it), where it
    // finds a clear place; before the dimensions, as the point load's
    // (after them it stood a row and more off the slab's height).
    if (loads && s.ceilingLoadOn) {
      d.SetPen3D(g, d.style.loadColor, 0);
      DrawLabel3DAt(g, XYZ(p[17].x + e, p[17].y, zf), s.ceilingLoadText);
    }
    if (dimensions) {
      // In the wall's front face, as the front view draws them: the
      // bearings and the span below the wall, the heights right of it.
      auto at = [&](int i) { return XYZ(p[i].x, p[i].y, 0); };
      const XYZ up(0, p[0].y - p[23].y, 0);
      d.DrawDimension3D(g, at(23), at(24), up, s.bearingText);
      d.DrawDimension3D(g, at(24), at(25), up, s.spanText);
      d.DrawDimension3D(g, at(25), at(26), up, s.bearingText);
      if (s.ceilingLoadOn) d.DrawDimension3D(g, at(27), at(28), XYZ(p[3].x - p[27].x, 0, 0), s.ceilingHeightText);
      // Where the point load's height stands: right of the wall beside the
      // slab's, left of the wall where their lines stand close, there half
      // the wall's thickness further out, its text clear of the wall's side
      // face seen beside it. A height of 0 (a load on the beam) has no line
      // beside the face: its symbol stays at the dimensions' distance (half
      // a thickness out, in a low pane with the ceiling load's value right
      // of the wall, it met the axes' corner and moved off its point).
      double loadX = p[29].x;
      if (wade_sketch_woel::WoelLoadHeightLeft(p, s, d.style.textHeight))
        loadX = p[0].x - (p[27].x - p[3].x) - (s.pointLoadHeight > 0 ? 0.5 * t : 0);
      const bool loadRight = s.pointLoadOn && loadX > p[3].x;
      if (s.pointLoadOn) {
        // The load's height and offset stand where the front view measures
        // them: the height right of the wall beside the slab's (left of the
        // wall where their lines stand close), the offset above the wall and
        // the load's arrow; where the arrow ends below the wall's top (its
        // label then stands at the arrow drawn on above the wall), two text
        // heights higher, beside that label. Each text stands at its line.
        const double face = loadRight ? p[3].x : p[0].x;
        d.DrawDimension3D(g, XYZ(loadX, p[29].y, 0), XYZ(loadX, p[30].y, 0), XYZ(face - loadX, 0, 0),
                          s.loadHeightText);
        // The offset from the opening's middle to the load, above the wall
        // in the load's plane, its extension lines down to the wall's top;
        // none for an offset of 0, as in the front view: its bare symbol
        // stood at the middle, on the load's arrow.
        const bool drawnOn = loads && p[30].y + s.arrowLength < p[35].y;
        const double above = p[31].y + (drawnOn ? 2 * d.style.textHeight : 0);
        if (s.pointLoadOffset != 0)
          d.DrawDimension3D(g, XYZ(p[31].x, above, zl), XYZ(p[32].x, above, zl), XYZ(0, p[1].y - above, 0),
                            s.loadOffsetText);
      }
      // The wall's thickness at its top, beside the end of its top face,
      // its text away from the wall: right of the wall, or left of it where
      // the load's height stands right (its line and text took the room
      // there). At the foot left of the wall the text met the axes' symbol
      // in the lower left corner (a wide or short drawing in a low pane)
      // and stood far off its line; at the opening's height the heights'
      // lines took the room beside it, and at the top left corner the load's
      // height with the slab close below the wall's top (a short span).
      const double face = loadRight ? p[1].x : p[2].x, x = loadRight ? face - s.dimOffset : face + s.dimOffset;
      d.DrawDimension3D(g, XYZ(x, p[1].y, 0), XYZ(x, p[1].y, -t), XYZ(face - x, 0, 0), s.thicknessText);
    }
  });
}
