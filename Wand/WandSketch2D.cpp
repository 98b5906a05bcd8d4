// The 2D sketches of a masonry-wall position: the side view (a section
// across the wall with the storeys above and below, slabs, supports, earth
// and loads) beside the front view, and the horizontal-load sketch (the side
// view alone with the horizontal loads). Every dimension line and load
// carries the element code that leads back to its input.
#include "WandData.h"
#include "WandSketch.h"

#include <SketchDrawer.h>
#include <TextLists.h>
#include <linguor.h>
#include <plotwerk2d.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace wand_sketch_2d {

// A masonry face needing more units than this is drawn as one block in its
// unit colour: a width typed in the wrong unit must not make every
// keystroke's redraw build a million units.
constexpr double kMaxFaceUnits = 20000;

// Load and dimension codes of the side and front views.
enum : LONG {
  kCodeHeight = 1, kCodeThickness = 2, kCodeWidth = 3,
  kCodeEarthHeight = 27, kCodeEarthPressure = 28, kCodeSurcharge = 29,
  kCodeWind = 24, kCodeGeneral = 25, kCodeGeneralHeight = 26,
};

CString DraftText(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandDraft", text));
}

// "Nachzuweisendes Geschoss" with the kind of the verified storey.
CString StoreyTitle(int storeyKind) {
  static const char* const kSuffixes[] = {": Dachgeschoss", ": Zwischengeschoss", ": Kellergeschoss"};
  CString title = DraftText("Nachzuweisendes Geschoss");
  if (storeyKind >= 0 && storeyKind < 3) title += DraftText(kSuffixes[storeyKind]);
  return title;
}

// The text factor of the options: one that is no number or negative counts
// as 1.
double FontFactor(double factor) { return std::isfinite(factor) && factor >= 0 ? std::min(factor, 1e6) : 1.0; }

CString Metres(double value) { return DoubleToString(value, 2) + " m"; }

// A masonry-hatched rectangle, or one block in the unit colour when the face
// would need more than kMaxFaceUnits units.
void DrawMasonry(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, COLORREF units, COLORREF joints, double course,
                 double unitLength) {
  const double length = unitLength > 0 ? unitLength : 2 * course;
  const double courses = course > 0 ? std::ceil(std::fabs(b.y - a.y) / course) : 0;
  const double perCourse = length > 0 ? std::ceil(std::fabs(b.x - a.x) / length) : 0;
  if (courses * perCourse > kMaxFaceUnits) {
    d.SaveStyle();
    d.SetStyle2D(g, 0, 0, units, 0);
    d.DrawRect2D(g, a.x, a.y, b.x, b.y);
    d.RestoreStyle2D(g);
    return;
  }
  d.DrawHatchedRect2D(g, a, b, units, joints, 0, course, unitLength);
}

// A rectangle filled in a colour, then outlined.
void DrawFilledRect(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, COLORREF fill) {
  d.SetFill2D(g, fill, 0);
  d.DrawRect2D(g, a.x, a.y, b.x, b.y);
  d.SetFill2D(g, 0, 1);
  d.DrawRect2D(g, a.x, a.y, b.x, b.y);
}

void DrawFilledPolygon(CSketchDrawer& d, CPlotwerk2D* g, const XYVector& outline, COLORREF fill) {
  d.SetFill2D(g, fill, 0);
  d.DrawPolygon2D(g, outline);
  d.SetFill2D(g, 0, 1);
  d.DrawPolygon2D(g, outline);
}

// A ring beam or its insulation strip: a rectangle between two sketch
// points, filled without an outline when its switch is on.
struct RingBeamRect {
  bool shown;
  int from, to;
  COLORREF fill;
};

void DrawRingBeams(CSketchDrawer& d, CPlotwerk2D* g, const WandSketchPoints& p,
                   std::initializer_list<RingBeamRect> rects) {
  d.SetPen2D(g, 0, 0);
  for (const RingBeamRect& r : rects) {
    if (!r.shown) continue;
    d.SetFill2D(g, r.fill, 0);
    d.DrawRect2D(g, p[r.from].x, p[r.from].y, p[r.to].x, p[r.to].y);
  }
}

// A storey's outline in the side view: the slab points only where the slab
// is.
XYVector StoreyOutline(const WandSketchPoints& p, int first, bool leftSlab, bool rightSlab) {
  XYVector outline;
  outline.push_back(p[first]);
  outline.push_back(p[first + 1]);
  if (leftSlab) {
    outline.push_back(p[first + 2]);
    outline.push_back(p[first + 3]);
  }
  for (int i = first + 4; i <= first + 9; ++i) outline.push_back(p[i]);
  if (rightSlab) {
    outline.push_back(p[first + 10]);
    outline.push_back(p[first + 11]);
  }
  outline.push_back(p[first + 12]);
  outline.push_back(p[first + 13]);
  return outline;
}

// A measure's text beside the wall's face: a bare symbol (a size not
// entered) gets the blank that the values' texts begin with, so that it
// stands off the face's line as they do.
CString FaceText(const CString& label) { return label.Left(1) == " " ? label : " " + label; }

// Dimension and load lines in black for the document's picture.
void AccentsToBlack(CSketchDrawer& d, CPlotwerk2D* g) {
  d.SetColor2D(g, 0, false);
  d.style.annotationColor = 0;
  d.style.loadColor = 0;
}

void DrawVerticalDimension(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, const CString& text, LONG code) {
  d.DrawDimension2D(g, a, b, -0.001, 0, text, code, 0, nullptr);
}

void DrawHorizontalDimension(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, const CString& text, LONG code) {
  d.DrawDimension2D(g, a, b, 0, -0.001, text, code, 0, nullptr);
}

// Whether a dimension's text finds room along its line between its ticks
// (the control's ticks half a text height long, a tenth of the height kept
// from either).
bool FitsAlong(CPlotwerk2D* g, double textHeight, const CString& text, double length) {
  return g->GetTextWidth(textHeight, text) + 0.7 * textHeight <= length;
}

// Whether the left span's text stands beyond the line's left end (see
// DrawSpans).
bool LeftSpanBeyond(CPlotwerk2D* g, double th, bool leftShown, bool rightShown, XY a, XY m, XY b,
                    const CString& left, const CString& right) {
  const double wl = g->GetTextWidth(th, left), wr = g->GetTextWidth(th, right);
  return leftShown && rightShown && (a.x + m.x + wl) / 2 > (m.x + b.x - wr) / 2 && !FitsAlong(g, th, left, m.x - a.x);
}

// A slab's two spans on one line, the left from a to m, the right from m to
// b. Where their texts, centred between the ticks, would meet (a short span
// beside a long one), the one that finds no room between its ticks stands
// on the line's prolongation beyond its outer end, above the line as the
// texts between the ticks (centred on it, it met the value of the load from
// above under the line): a metre's span's text reached into its
// neighbour's. The left text beyond ends no further right than `leftEnd`
// (clear of the slab's thickness text below the slab at its end).
void DrawSpans(CSketchDrawer& d, CPlotwerk2D* g, bool leftShown, bool rightShown, XY a, XY m, XY b,
               const CString& left, const CString& right, LONG leftCode, LONG rightCode, double leftEnd = HUGE_VAL) {
  const double th = d.style.textHeight;
  const double wl = g->GetTextWidth(th, left), wr = g->GetTextWidth(th, right);
  const bool meet = leftShown && rightShown && (a.x + m.x + wl) / 2 > (m.x + b.x - wr) / 2;
  const bool leftBeyond = LeftSpanBeyond(g, th, leftShown, rightShown, a, m, b, left, right);
  const bool rightBeyond = meet && !leftBeyond && !FitsAlong(g, th, right, b.x - m.x);
  if (leftShown) DrawHorizontalDimension(d, g, a, m, leftBeyond ? CString() : left, leftCode);
  if (rightShown) DrawHorizontalDimension(d, g, m, b, rightBeyond ? CString() : right, rightCode);
  if (leftBeyond)
    d.DrawText2D(g, std::min(a.x - 0.5 * th, leftEnd), a.y + 0.25 * th, SKETCH_TEXT_RIGHT, left, leftCode);
  if (rightBeyond) d.DrawText2D(g, b.x + 0.5 * th, b.y + 0.25 * th, 0, right, rightCode);
}

// Where a vertical dimension's text stands: along its line between the
// ticks (where the control puts it), or, as technical drawings have a text
// that finds no room between its extension lines, on the line's
// prolongation below its lower or above its upper end, turned along it;
// or along the line on its right (where a neighbour's text on its left
// side would meet it).
enum class TextPlace { kAlong, kBelow, kAbove, kRight };

// The bottom and top of a vertical dimension's text from a (below) to b.
std::pair<double, double> VerticalTextSpan(CPlotwerk2D* g, double textHeight, const CString& text, XY a, XY b,
                                           TextPlace place) {
  const double w = g->GetTextWidth(textHeight, text);
  if (place == TextPlace::kBelow) return {a.y - 0.5 * textHeight - w, a.y - 0.5 * textHeight};
  if (place == TextPlace::kAbove) return {b.y + 0.5 * textHeight, b.y + 0.5 * textHeight + w};
  return {(a.y + b.y - w) / 2, (a.y + b.y + w) / 2};
}

// A vertical dimension, its text where `place` puts it.
void DrawVerticalDimensionAt(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, const CString& text, LONG code,
                             TextPlace place) {
  if (place == TextPlace::kAlong) {
    DrawVerticalDimension(d, g, a, b, text, code);
    return;
  }
  const double th = d.style.textHeight;
  DrawVerticalDimension(d, g, a, b, "", code);
  // Turned to read upwards, its box centred on the line, or on the right a
  // text height off the line, clear of the ticks.
  const double x = a.x + (place == TextPlace::kRight ? 2 : 0.5) * th;
  d.DrawRotatedText2D(g, 90, XY(x, VerticalTextSpan(g, th, text, a, b, place).first), text, code);
}

// The storeys' heights, one above the other in the column left of the
// views (below, verified, above; a storey not drawn left out). Where a text
// is longer than the room between its ticks in a narrow pane (the views
// one below the other, the pane's height to spare), the lowest text stands
// below the column and the highest above it, and the texts between have
// the neighbours' storeys too: along their lines they reached past the
// storeys' ends into each other.
struct StoreyHeight {
  int from, to, key;
  LONG code;
  TextPlace place;
};
std::vector<StoreyHeight> StoreyHeights(CPlotwerk2D* g, double textHeight, const WandSketchPoints& p,
                                        const WandSketch& s) {
  std::vector<StoreyHeight> heights;
  if (!s.bNoStoreyBelow) heights.push_back({59, 60, kWandDimGsuH, 10, TextPlace::kAlong});
  heights.push_back({61, 62, kWandDimHng, kCodeHeight, TextPlace::kAlong});
  if (p[64].y > p[63].y) heights.push_back({63, 64, kWandDimGsoH, 17, TextPlace::kAlong});
  bool crowded = false;
  for (const StoreyHeight& h : heights)
    crowded = crowded || !FitsAlong(g, textHeight, s.dimLabels[h.key], p[h.to].y - p[h.from].y);
  if (crowded && heights.size() > 1 && s.frontBelow) {
    heights.front().place = TextPlace::kBelow;
    heights.back().place = TextPlace::kAbove;
  }
  // Beside each other (the lowest panes, no height to spare) of two texts
  // that would meet on the line's left the storey below's or above's
  // stands on its right, clear of the ticks (the verified storey's keeps
  // the left; not with earth under a general load, whose values take that
  // room beside a wall without a left slab; the earth's value alone keeps
  // clear of it; with wind, the line stands left of the wind's value,
  // Draw2DViews):
  // the texts above and below the column shrank the drawing, whose labels
  // then reached the pane's edge.
  if (crowded && !s.frontBelow && !(s.bErd && s.bAllg))
    for (size_t i = 1; i < heights.size(); i++) {
      StoreyHeight &lower = heights[i - 1], &upper = heights[i];
      if (lower.place == TextPlace::kAlong && upper.place == TextPlace::kAlong &&
          VerticalTextSpan(g, textHeight, s.dimLabels[lower.key], p[lower.from], p[lower.to], lower.place).second +
                  0.25 * textHeight >
              VerticalTextSpan(g, textHeight, s.dimLabels[upper.key], p[upper.from], p[upper.to], upper.place).first)
        (lower.key == kWandDimHng ? upper : lower).place = TextPlace::kRight;
    }
  return heights;
}

// Where a left slab's thickness text stands: a text longer than the
// thickness of the lower slab below it, in the storey below (beside the
// slab, the slab's edges ran through it, and it met the upper slab's text
// in a low storey); the upper slab's above it where the earth's height
// stands beside its line (whose ticks ran through it) or where, its line
// over the earth, the text along it would reach down to the rows above the
// ground that the earth's values take; either only where the slab's span's
// text in the row beyond leaves it room.
TextPlace SlabThicknessPlace(CPlotwerk2D* g, double textHeight, const WandSketchPoints& p, const WandSketch& s,
                             bool upper, bool horizontalLoads) {
  const int from = upper ? 69 : 65, to = upper ? 70 : 66;
  const CString& text = s.dimLabels[upper ? kWandDimGsoDl : kWandDimGsuDl];
  if (FitsAlong(g, textHeight, text, p[to].y - p[from].y)) return TextPlace::kAlong;
  if (upper && s.gsoThicknessAbove) return TextPlace::kAbove;
  if (!upper && s.gsuThicknessBelow) return TextPlace::kBelow;
  if (upper && !(s.bErd && horizontalLoads &&
                 (std::fabs(p[105].x - p[from].x) < 3 * textHeight ||
                  (p[from].x > p[94].x &&
                   VerticalTextSpan(g, textHeight, text, p[from], p[to], TextPlace::kAlong).first <
                       s.erd_hoehe + 1.5 * textHeight))))
    return TextPlace::kAlong;
  const TextPlace place = upper ? TextPlace::kAbove : TextPlace::kBelow;
  const auto [low, high] = VerticalTextSpan(g, textHeight, text, p[from], p[to], place);
  const XY& spanA = p[upper ? 81 : 79];
  const XY& spanB = p[upper ? 84 : 83];
  const double half = g->GetTextWidth(textHeight, s.dimLabels[upper ? kWandDimGsoWl : kWandDimGsuWl]) / 2;
  const double centre = (spanA.x + spanB.x) / 2, x = p[from].x;
  const bool meets = x + 0.75 * textHeight > centre - half && x - 0.75 * textHeight < centre + half &&
                     high > spanA.y - 1.5 * textHeight && low < spanA.y + 1.5 * textHeight;
  return meets ? TextPlace::kAlong : place;
}

// Where a right slab's thickness text stands: below each other (the texts
// in one column right of the wall's thickness text, the pane's height to
// spare), the lower slab's, longer than the thickness, below the slab
// (beside the slabs, the two slabs' texts met in a low storey; above the
// upper slab, the values of the loads right of the wall above reach its
// column); else along its line, right of it.
TextPlace RightSlabThicknessPlace(CPlotwerk2D* g, double textHeight, const WandSketchPoints& p, const WandSketch& s,
                                  bool upper) {
  if (upper || FitsAlong(g, textHeight, s.dimLabels[kWandDimGsuDr], p[68].y - p[67].y)) return TextPlace::kAlong;
  if (s.frontBelow) return TextPlace::kBelow;
  // Beside each other, below the slab only where the upper slab's text,
  // along its line in the same column, would meet it (a low storey).
  if (!s.bGsoSlabR) return TextPlace::kAlong;
  const double upperLow =
      VerticalTextSpan(g, textHeight, s.dimLabels[kWandDimGsoDr], p[71], p[72], TextPlace::kAlong).first;
  const double lowerHigh =
      VerticalTextSpan(g, textHeight, s.dimLabels[kWandDimGsuDr], p[67], p[68], TextPlace::kAlong).second;
  return lowerHigh + 0.25 * textHeight > upperLow ? TextPlace::kBelow : TextPlace::kAlong;
}

// A right slab's thickness, drawn downwards with its line at the points and
// its text right of the line (away from the slab's end and its support), or
// on the line's prolongation where RightSlabThicknessPlace puts it.
void DrawRightSlabThickness(CSketchDrawer& d, CPlotwerk2D* g, XY top, XY bottom, const CString& text, LONG code,
                            TextPlace place) {
  if (place == TextPlace::kAlong) {
    d.DrawDimension2D(g, top, bottom, 0.001, 0, text, code, 0, nullptr);
    return;
  }
  const double th = d.style.textHeight;
  d.DrawDimension2D(g, top, bottom, 0.001, 0, "", code, 0, nullptr);
  d.DrawRotatedText2D(g, 90, XY(bottom.x + 0.5 * th, VerticalTextSpan(g, th, text, bottom, top, place).first), text,
                      code);
}

// Whether the earth's or the general load's height, from the floor up in
// its column left of the earth, has its text below the floor: where it
// would reach past the height's ends into the next column's line and
// extension lines, unless the slab below reaches under the column.
bool HeightTextBelowFloor(CPlotwerk2D* g, double textHeight, const WandSketchPoints& p, const WandSketch& s, XY a,
                          XY b, const CString& text) {
  const bool slabBelow = s.bGsuSlabL && p[79].x < a.x;
  return !(g->GetTextWidth(textHeight, text) + 0.2 * textHeight <= b.y - a.y || slabBelow);
}

// How low and how high the side view's texts on its vertical dimension
// lines' prolongations reach.
std::pair<double, double> TextsBeyondEnds(CPlotwerk2D* g, double textHeight, const WandSketchPoints& p,
                                          const WandSketch& s, bool dimensions, bool horizontalLoads) {
  double low = HUGE_VAL, high = -HUGE_VAL;
  auto take = [&](const std::pair<double, double>& span) {
    low = std::min(low, span.first);
    high = std::max(high, span.second);
  };
  if (dimensions) {
    for (const StoreyHeight& h : StoreyHeights(g, textHeight, p, s))
      if (h.place != TextPlace::kAlong)
        take(VerticalTextSpan(g, textHeight, s.dimLabels[h.key], p[h.from], p[h.to], h.place));
    for (const auto& [shown, upper, from, to, key] : {std::tuple{s.bGsuSlabL, false, 65, 66, kWandDimGsuDl},
                                                       std::tuple{s.bGsoSlabL, true, 69, 70, kWandDimGsoDl}})
      if (const TextPlace place = SlabThicknessPlace(g, textHeight, p, s, upper, horizontalLoads);
          shown && place != TextPlace::kAlong)
        take(VerticalTextSpan(g, textHeight, s.dimLabels[key], p[from], p[to], place));
  }
  if (dimensions)
    for (const auto& [shown, upper, from, to, key] : {std::tuple{s.bGsuSlabR, false, 67, 68, kWandDimGsuDr},
                                                       std::tuple{s.bGsoSlabR, true, 71, 72, kWandDimGsoDr}})
      if (const TextPlace place = RightSlabThicknessPlace(g, textHeight, p, s, upper);
          shown && place != TextPlace::kAlong)
        take(VerticalTextSpan(g, textHeight, s.dimLabels[key], p[from], p[to], place));
  if (horizontalLoads)
    for (const auto& [shown, from, to, value] :
         {std::tuple{s.bErd, 105, 106, s.erd_hoehe}, std::tuple{s.bAllg, 107, 108, s.allg_angriff}})
      if (shown && HeightTextBelowFloor(g, textHeight, p, s, p[from], p[to], Metres(value)))
        take(VerticalTextSpan(g, textHeight, Metres(value), p[from], p[to], TextPlace::kBelow));
  return {low, high};
}

// The verified wall's faces marked at a and b by a dimension's slanted
// ticks, without its line: the measure's text stands beside the wall, and
// a line across the wall ran over its masonry.
void DrawFaceTicks(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, LONG code) {
  const DrawStyle caller = d.style;
  const double t = 0.25 * d.style.textHeight;
  g->SetElementCode(code, code != 0 ? 2 : 0);
  d.SetPen2D(g, d.style.annotationColor, 0);
  for (const XY& at : {a, b}) d.DrawLine2D(g, at.x - t, at.y - t, at.x + t, at.y + t);
  g->SetElementCode(0, 0);
  d.style = caller;
  d.ApplyStyle2D(g);
}

// A left slab's thickness line (points from, to) and the load at the wall's
// left face whose label, written left of its arrow, its text may reach.
struct LeftLabel {
  bool slab;
  int from, to, load;
  double* left;
  double* base;
  const CString& dim;
  bool shown;
  double sum;
  const CString& label;
};

// How far above its point a vertical load's arrow ends (where its label
// stands): as the side view draws it, its length in proportion to the
// largest load shown, at least one and a half heads.
double LoadTail(const WandSketch& s, bool horizontalLoads, bool verticalLoads, double value) {
  double most = 0;
  if (horizontalLoads) most = std::max(most, s.maxHorizLoad);
  if (verticalLoads) most = std::max(most, s.maxVertLoad);
  const double arrow = s.sizes[6], head = 0.1 * arrow;
  return std::max(1.5 * head, most > 0 ? value / most * arrow : value);
}

// How deep a slab end's support reaches below the slab, by its kind
// (2 clamped: its block a unit deep; 1 hinged: the hinge's symbol; else
// none).
double SlabEndSupportDepth(const WandSketch& s, int end) {
  return end == 2 ? s.sizes[0] : end == 1 ? s.sizes[1] : 0;
}

// The top of the values of the storey below's right slab loads, which stand
// at their arrows' tails over the floor (-HUGE_VAL where none is shown).
double FloorValuesTop(const WandSketchPoints& p, const WandSketch& s, bool horizontalLoads, bool verticalLoads,
                      double th) {
  double top = -HUGE_VAL;
  if (verticalLoads)
    for (const auto& [index, point] : {std::pair{kWandLoadExactRight, 118}, std::pair{kWandLoadNearRight, 121}})
      if (s.gsuLoadShown[index] && !s.gsuLoadLabels[index].IsEmpty())
        top = std::max(top, p[point].y + LoadTail(s, horizontalLoads, true, s.gsuLoads[index].sum) + th);
  return top;
}

// Where the verified wall's thickness text stands (its base line): at half
// the wall's height, lower where the right slab above, or its end's support
// where the text reaches past the slab's end, comes down to it (in a low
// storey it lay on the slab); above the values over the floor `floorTop`
// where they reach it and the storey has the room under the slab above.
double WallThicknessBase(CSketchDrawer& d, CPlotwerk2D* g, const WandSketchPoints& p, const WandSketch& s,
                         double th, double floorTop) {
  double y = p[76].y, ceiling = p[25].y;
  if (s.bGsoSlabR) {
    const double w = d.TextWidth2D(g, FaceText(s.dimLabels[kWandDimDng]));
    const double support =
        p[76].x + w + 0.25 * th > p[38].x ? SlabEndSupportDepth(s, s.gso_er) : 0;
    ceiling = std::min(p[38].y - support, p[37].y) - 0.25 * th;
    if (y + th > ceiling) y = std::max(ceiling - th, 0.25 * th);
  }
  if (const double over = floorTop + 0.25 * th; y < over && over + th <= ceiling) y = over;
  return y;
}

// Where the value of the load from the storey above stands (its base
// line's centre): on the wall's axis, a tenth of a text height above the
// upper wall's top, or above its arrow's tail where that ends higher, and
// a quarter of a text height above the left near load's value raised into
// its row or higher (the value, wider than the wall, reaches over its left
// face: the two met over a long left slab, and the raised value's arrow,
// drawn on up the face, ran through it). Without a wall above (a top
// storey), it stands above the near loads' values at their arrows' tails
// whose rows it would meet (larger texts in a low pane laid it on them).
XY FromAboveValueAt(const WandSketchPoints& p, const WandSketch& s, bool horizontalLoads, double textHeight) {
  const double tail = p[115].y + LoadTail(s, horizontalLoads, true, s.gsoLoads[kWandLoadSupport].sum);
  double y = std::max(p[42].y, tail) + 0.1 * textHeight;
  for (const auto& [load, at] : {std::pair{kWandLoadNearLeft, 113}, std::pair{kWandLoadNearRight, 114}}) {
    if (!s.gsoLoadShown[load] || s.gsoLoadLabels[load].IsEmpty() || (at == 113 && s.gsoLabelBase > p[113].y))
      continue;
    const double base = p[at].y + LoadTail(s, horizontalLoads, true, s.gsoLoads[load].sum);
    if (std::fabs(y - base) < 1.25 * textHeight) y = base + 1.25 * textHeight;
  }
  if (const double raised = s.gsoLabelBase; raised > p[113].y && raised + 1.25 * textHeight > y)
    y = raised + 1.25 * textHeight;
  return XY(p[115].x, y);
}

// A box in drawing units, and whether two boxes meet.
struct Box {
  double x0, y0, x1, y1;
};
bool Meets(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The box of a level text of that height and width whose base line ends at
// `at` (written right-aligned there; the control sets its glyphs within
// that height above the base line), a quarter of its height wider at either
// end.
Box RightAlignedBox(XY at, double w, double textHeight) {
  return {at.x - w - 0.25 * textHeight, at.y, at.x + 0.25 * textHeight, at.y + textHeight};
}

// Where the wind's value stands, for a text of that height and width: turned
// along the arrows' tails (`at` the start of its base line), left of them
// and centred on their height. In the pop-up, a value longer than its band
// stands level beside it left of the tails (`at` its base line's right
// end): centred on a band of room for it, else above the slab that ends the
// band and its clamped end, where the pop-up draws nothing (turned along a
// short band it reached onto the slab and the earth).
struct WindValuePlace {
  bool level;
  XY at;
};
WindValuePlace WindValueAt(const WandSketchPoints& p, const WandSketch& s, double th, double w) {
  const double x = p[100].x - s.sizes[6] - 0.25 * th;
  const double low = std::min(p[100].y, p[101].y), high = std::max(p[100].y, p[101].y);
  if (!s.popUp || w + 0.5 * th <= high - low) return {false, XY(x, (low + high - w) / 2)};
  if (high - low >= 1.5 * th) return {true, XY(x, (low + high - th) / 2)};
  return {true, XY(x, (s.bGsoSlabL ? p[70].y + s.sizes[0] : high) + 0.25 * th)};
}

// The room the wind's value takes where it stands (`WindValueAt`).
Box WindValueBox(CPlotwerk2D* g, const WandSketchPoints& p, const WandSketch& s, double th) {
  const double w = g->GetTextWidth(th, WandWindLabel(s));
  const WindValuePlace wind = WindValueAt(p, s, th, w);
  if (wind.level) return RightAlignedBox(wind.at, w, th);
  return {wind.at.x - 1.25 * th, wind.at.y, wind.at.x + 0.25 * th, wind.at.y + w};
}

// Whether the side view draws the wind's arrows: on a wall that takes no
// shear wall's wind, or on any wall without partial safety.
bool WindArrowsDrawn(const WandSketch& s, bool partialSafety) { return s.bWind && (s.bNoScheibe || !partialSafety); }

// Whether the wind's value stands at its arrows: not where the storey
// below's loads, drawn with the vertical loads, stand left of the wall at
// its foot and take its band.
bool WindValueDrawn(const WandSketch& s, bool verticalLoads) {
  return !(verticalLoads && (s.gsuLoadShown[kWandLoadExactLeft] || s.gsuLoadShown[kWandLoadNearLeft]));
}

// The side view's general load's point and the length of the surcharge's
// arrows. A general load over a surcharge less than three units but at
// least two above the ground has its arrow at the wall, as a higher one
// has, over the surcharge's arrows, which end a unit below it: left of
// them, where the points put it, it stood over the row above the ground,
// whose room by the surcharge's arrows their value needs where the slab
// above leaves it no other.
struct GeneralAndSurcharge {
  XY general;
  double surchargeArrow;
};
GeneralAndSurcharge GeneralAndSurcharge2D(const WandSketchPoints& p, const WandSketch& s) {
  const double u = s.sizes[0];
  if (s.bAllg && s.bErdAuflast && p[102].x < p[99].x && s.allg_angriff >= s.erd_hoehe + 2 * u)
    return {XY(p[99].x, p[102].y), std::min(s.sizes[6], p[102].y - u - p[98].y)};
  return {p[102], s.sizes[6]};
}

// Where the earth's and the surcharge's values stand, each right-aligned at
// its point (its base line's right end), above the ground: in the filled
// earth they lay on an area. The earth's stands over its top arrow, ending
// half a text height short of its head (of the surcharge's arrows where
// they stand there); the surcharge's over its arrows' free ends, ending by
// the arrow at the wall (a row above the earth's value where it would meet
// it), else left of them above the earth's value. Where
// the general load's arrow, the wind's arrows and value, the slab above,
// its thickness and its end's support, the wall above or the heights'
// lines take those places, each stands further left in the row above the
// ground, the surcharge's left of the earth's, or in the row above, and the
// earth's, last, over the surcharge's. Where neither place by the
// surcharge's arrows is free (the general load's arrow over them, the slab
// above), the surcharge's value takes the row above the ground beside its
// arrows and the earth's stands left of it. `reach` is how far from the
// wall the earth would reach for the row to hold the values so (the
// earth's alone beside the surcharge's arrows otherwise), with a quarter
// of a text height to spare. The horizontal loads' pop-up puts a
// value that finds no place there above the left slab above, where it
// draws nothing, as it does the wind's; the side view leaves it out (a
// text drawn over the others read as neither), and it reads in 3D and on
// the page. Where the slab comes down so close to the ground that the row
// holds no place for the earth's value, the side view writes it at the
// ground's left end, centred on the ground, which carries the earth's code
// as its arrows do (`atGround`; `room` the room it takes left of the
// earth, which the earth's columns keep), where Draw2DViews keeps that
// room; else (below each other, where it is not kept) under the earth's
// bottom, whose edge carries the code (`underEarth`), right-aligned at the
// earth's end over the foundation or as little further right as the
// earth's columns ask for. `top` is the top of the earth, the surcharge's
// arrows and the values beside them.
struct EarthValues {
  XY earth, surcharge;
  bool earthShown = false, surchargeShown = false, underSlab = false, atGround = false, underEarth = false;
  double top = 0, reach = 0, room = 0;
};
EarthValues EarthValuePlaces(CPlotwerk2D* g, double textHeight, const WandSketchPoints& p, const WandSketch& s,
                             bool windShown, bool windValue) {
  const double th = textHeight, u = s.sizes[0], arrow = s.sizes[6], e = s.erd_hoehe;
  // The top of the earth and of the surcharge's arrows, raised by the
  // values beside them below.
  EarthValues at;
  const GeneralAndSurcharge loads = GeneralAndSurcharge2D(p, s);
  const double tails = p[98].y + loads.surchargeArrow;
  at.top = s.bErdAuflast ? tails : e;
  if (!(th > 0 && std::isfinite(th))) return at;
  std::vector<Box> taken;
  // The surcharge's arrows and the general load's (their heads, two thirds
  // of a text height long at least, half as wide).
  const double half = std::max(0.1 * arrow, th / 4);
  if (s.bErdAuflast) taken.push_back({p[98].x - half, p[98].y, p[99].x + half, tails});
  const XY& general = loads.general;
  if (s.bAllg) taken.push_back({general.x - arrow, general.y - half, general.x, general.y + half});
  // The wind's arrows and their value, turned along their tails or, in the
  // pop-up, level beside them or above the slab.
  const double low = std::min(p[100].y, p[101].y), high = std::max(p[100].y, p[101].y);
  if (windShown) {
    taken.push_back({p[100].x - arrow, low, p[100].x, high});
    if (windValue) taken.push_back(WindValueBox(g, p, s, th));
  }
  // The left slab above's end's support: a clamped end's block a unit
  // below it, a hinge's symbol its size.
  if (s.bGsoSlabL && (s.gso_el == 1 || s.gso_el == 2)) {
    const double below = s.gso_el == 2 ? u : s.sizes[1];
    taken.push_back({p[31].x - below, p[31].y - below, p[31].x + below, p[31].y});
  }
  // The left slabs' thicknesses, their texts where they stand.
  for (const auto& [shown, upper, from, to, key] : {std::tuple{s.bGsuSlabL, false, 65, 66, kWandDimGsuDl},
                                                     std::tuple{s.bGsoSlabL, true, 69, 70, kWandDimGsoDl}}) {
    if (!shown) continue;
    const double x = p[from].x;
    taken.push_back({x - 0.5 * th, p[from].y - 0.25 * th, x + 0.5 * th, p[to].y + 0.25 * th});
    const auto [a, b] = VerticalTextSpan(g, th, s.dimLabels[key], p[from], p[to],
                                         SlabThicknessPlace(g, th, p, s, upper, true));
    taken.push_back({x - 1.5 * th, a, x + 1.5 * th, b});
  }
  // The general load's and the earth's heights' lines with their ticks,
  // and the wall above.
  if (s.bAllg) taken.push_back({p[107].x - 1.5 * th, -HUGE_VAL, p[107].x + 0.5 * th, p[108].y});
  taken.push_back({p[105].x - 1.5 * th, -HUGE_VAL, p[105].x + 0.5 * th, p[106].y});
  // Their upper ticks, half a dimension text high (the pop-up's texts are
  // twice the dimensions' height).
  const double tick = 0.25 * (s.popUp ? th / 2 : th);
  for (int i : {106, 108})
    if (i == 106 || s.bAllg) taken.push_back({p[i].x - tick, p[i].y - tick, p[i].x + tick, p[i].y + tick});
  taken.push_back({p[109].x, p[109].y, p[111].x, HUGE_VAL});
  // A storey's height's text on the right of its line.
  double rightText = -HUGE_VAL;
  for (const StoreyHeight& h : StoreyHeights(g, th, p, s))
    if (h.place == TextPlace::kRight) {
      const auto [low, high] = VerticalTextSpan(g, th, s.dimLabels[h.key], p[h.from], p[h.to], h.place);
      taken.push_back({p[h.from].x + 0.75 * th, low, p[h.from].x + 2.25 * th, high});
      rightText = std::max(rightText, p[h.from].x + 2.25 * th);
    }
  // Right of the storeys' heights' line and its ticks; under the left slab
  // above (and its end's support), below it.
  const double leftmost = p[61].x + 0.25 * th;
  const double slabEnd = s.bGsoSlabL ? p[31].x - s.sizes[1] : HUGE_VAL, slab = s.bGsoSlabL ? p[69].y : HUGE_VAL;
  auto free = [&](XY at, double w) {
    const Box b = RightAlignedBox(at, w, th);
    return b.x0 >= leftmost && !(b.x1 > slabEnd && at.y + th > slab) &&
           std::none_of(taken.begin(), taken.end(), [&](const Box& o) { return Meets(b, o); });
  };
  // The first free place of a list, else the first free one of the row at
  // `row` going left from `from` in steps of a quarter of a text height (a
  // few hundred at most: sizes typed in the wrong unit must not make a
  // redraw take millions).
  auto place = [&](std::initializer_list<XY> places, double row, double from, double w, XY* at) {
    for (const XY& c : places)
      if (free(c, w)) {
        *at = c;
        return true;
      }
    const double step = 0.25 * th, steps = std::min(400.0, std::floor((from - w - step - leftmost) / step));
    for (int i = 0; i <= steps; ++i)
      if (free(XY(from - i * step, row), w)) {
        *at = XY(from - i * step, row);
        return true;
      }
    return false;
  };
  const double wE = g->GetTextWidth(th, WandEarthLabel(s));
  const double wS = s.bErdAuflast ? g->GetTextWidth(th, WandSurchargeLabel(s)) : 0;
  const double ground = e + 0.25 * th;
  // Left of the surcharge's arrows, and of the general load's arrow over
  // them where it reaches down into the row.
  double nearest = s.bErdAuflast ? p[98].x - half - 0.25 * th : p[97].x - 0.5 * th;
  if (s.bErdAuflast && s.bAllg && general.x > p[98].x && general.y - half < ground + th)
    nearest = std::min(nearest, general.x - arrow - 0.25 * th);

  // The surcharge's value over its arrows, or a row higher beside the
  // earth's value, or left of its arrows there.
  const double left = p[98].x - half - 0.5 * th;
  const XY over(p[99].x - 0.25 * th, tails + 0.25 * th);
  const bool crowded = s.bErdAuflast && !free(over, wS) && !free(XY(over.x, ground + 1.25 * th), wS) &&
                       !free(XY(left, ground + 1.25 * th), wS);
  // The ground's row from its left end (the storeys' heights' line or a
  // height's text on its right, or the general load's line where it
  // crosses the row) to the values' left end.
  double rowEnd = std::max(leftmost, rightText);
  if (s.bAllg && p[108].y > ground) rowEnd = std::max(rowEnd, p[107].x + 0.5 * th);
  const double valuesEnd = nearest - wE - 0.25 * th - (crowded ? wS + 0.75 * th : 0);
  at.reach = (p[95].x - p[94].x) + rowEnd - valuesEnd + 0.25 * th;

  if (crowded) {
    at.surchargeShown = place({}, ground, nearest, wS, &at.surcharge);
    if (at.surchargeShown) {
      taken.push_back(RightAlignedBox(at.surcharge, wS, th));
      at.top = std::max(at.top, at.surcharge.y + th);
    }
  }
  // Under a left slab above that leaves the row no room by the arrows, at
  // the ground's end (below).
  const bool underSlab = !s.popUp && ground + th > slab;
  at.earthShown = !underSlab && place({}, ground, at.surchargeShown ? at.surcharge.x - wS - 0.75 * th : nearest,
                                       wE, &at.earth);
  if (at.earthShown) {
    taken.push_back(RightAlignedBox(at.earth, wE, th));
    at.top = std::max(at.top, at.earth.y + th);
  }
  if (s.bErdAuflast && !crowded) {
    const double above = (at.earthShown ? at.earth.y : ground) + 1.25 * th;
    // Over its arrows, a row above the earth's value where it would meet
    // it (left of them, above the earth's, it stood further from its
    // arrows than from the earth's).
    XY raised = over;
    if (at.earthShown && Meets(RightAlignedBox(over, wS, th), RightAlignedBox(at.earth, wE, th)))
      raised.y = std::max(over.y, above);
    at.surchargeShown =
        place({raised, XY(left, above)}, ground,
              at.earthShown ? at.earth.x - wE - 0.75 * th : nearest, wS, &at.surcharge) ||
        place({}, above, left, wS, &at.surcharge);
    if (at.surchargeShown) {
      taken.push_back(RightAlignedBox(at.surcharge, wS, th));
      at.top = std::max(at.top, at.surcharge.y + th);
    }
    // Last, a row over the surcharge's value (their units tell them apart).
    if (!at.earthShown && !underSlab && at.surchargeShown) {
      const XY over(at.surcharge.x, at.surcharge.y + 1.25 * th);
      if (free(over, wE)) {
        at.earth = over;
        at.earthShown = true;
        at.top = std::max(at.top, over.y + th);
      }
    }
  }
  if (underSlab) {
    // At the ground's left end, a quarter of its height clear of the earth,
    // or up to three quarters further left, clear of the slab end's
    // support above. The earth reaches past the support (under the slab,
    // the value met it) and past the slab's thickness line, which stays at
    // the slab's end with its text above the slab.
    at.underSlab = true;
    at.room = wE + 1.25 * th;
    at.reach = p[95].x - std::min({p[94].x, p[31].x - SlabEndSupportDepth(s, s.gso_el) - 0.25 * th,
                                   p[69].x - 0.75 * th});
    for (int i = 0; i <= 6 && !at.atGround && s.earthValueRoom > 0; ++i) {
      const XY end(p[94].x - (0.5 + 0.125 * i) * th, e - 0.5 * th);
      if (free(end, wE)) {
        at.earth = end;
        at.earthShown = at.atGround = true;
      }
    }
    // Under the earth, which reaches down beside the foundation where no
    // slab lies below; a part of it under the earth at least.
    if (!at.atGround && s.bNoStoreyBelow && !s.bGsuSlabL && !s.bGsuSlabR)
      for (int i = 0; i <= 400 && !at.underEarth; ++i) {
        const XY under(p[19].x + i * 0.25 * th, p[19].y - 1.25 * th);
        if (under.x - wE >= p[19].x) break;
        if (free(under, wE)) {
          at.earth = under;
          at.earthShown = at.underEarth = true;
        }
      }
  }
  if (s.popUp && s.bGsoSlabL) {
    // Above the left slab above, in rows up from the wind's value's.
    double base = p[70].y + u + 0.25 * th + (windShown && windValue ? 1.25 * th : 0);
    const double right = std::min(p[100].x - arrow, p[31].x) - 0.25 * th;
    if (!at.earthShown) {
      at.earth = XY(right, base);
      at.earthShown = true;
      base += 1.25 * th;
    }
    if (s.bErdAuflast && !at.surchargeShown) {
      at.surcharge = XY(right, base);
      at.surchargeShown = true;
    }
  }
  return at;
}

// Where the general load's value stands (its arrow stood bare), for its
// arrow's head at `head`: level over the shaft (its base line's right end),
// ending at the head, else under it, else in those rows further towards the
// tail, clear of the wind's arrows and value, the earth with its arrows and
// values, the heights' lines, the slab above and the floor. Where the
// storey has no such room (y HUGE_VAL), the side view leaves it out, as it
// does the earth's, and it reads in 3D and on the page.
XY GeneralValueAt(CPlotwerk2D* g, double th, const WandSketchPoints& p, const WandSketch& s, XY head,
                  const EarthValues& earth, bool windShown, bool windValue, double w) {
  const XY none(head.x, HUGE_VAL);
  if (!(th > 0 && std::isfinite(th))) return none;
  const double arrow = s.sizes[6], half = std::max(0.1 * arrow, th / 4);
  const double floor = s.bErd ? std::max(s.erd_hoehe, earth.top) : 0;
  const double ceiling = s.bGsoSlabL ? p[31].y - SlabEndSupportDepth(s, s.gso_el)
                                     : std::min(p[31].y, s.hng);
  std::vector<Box> taken;
  // Its own arrow's head, the floor (the storey below, the earth), the slab
  // above with its end's support, the wall.
  taken.push_back({head.x - 2 * half, head.y - half, head.x, head.y + half});
  taken.push_back({-HUGE_VAL, -HUGE_VAL, HUGE_VAL, floor});
  taken.push_back({-HUGE_VAL, ceiling, HUGE_VAL, HUGE_VAL});
  taken.push_back({p[1].x, -HUGE_VAL, HUGE_VAL, HUGE_VAL});
  // The wind's arrows and value.
  if (windShown) {
    const double low = std::min(p[100].y, p[101].y), high = std::max(p[100].y, p[101].y);
    taken.push_back({p[100].x - arrow, low - half, p[100].x, high + half});
    if (windValue) taken.push_back(WindValueBox(g, p, s, th));
  }
  // The earth's values, its surcharge's arrows, the heights' lines with
  // their ticks.
  if (s.bErdAuflast) taken.push_back({p[98].x - half, p[98].y, p[99].x + half, p[98].y + arrow});
  if (earth.earthShown) taken.push_back(RightAlignedBox(earth.earth, g->GetTextWidth(th, WandEarthLabel(s)), th));
  if (earth.surchargeShown)
    taken.push_back(RightAlignedBox(earth.surcharge, g->GetTextWidth(th, WandSurchargeLabel(s)), th));
  for (int i : {105, 107})
    taken.push_back({p[i].x - 1.5 * th, -HUGE_VAL, p[i].x + 0.5 * th, p[i + 1].y + 0.25 * th});
  taken.push_back({p[61].x - 1.5 * th, -HUGE_VAL, p[61].x + 0.25 * th, HUGE_VAL});
  for (double x = head.x; x >= head.x - arrow; x -= 0.25 * th)
    for (double y : {head.y + half, head.y - half - th}) {
      const Box b = RightAlignedBox(XY(x, y), w, th);
      if (std::none_of(taken.begin(), taken.end(), [&](const Box& o) { return Meets(b, o); })) return XY(x, y);
    }
  return none;
}

// The menu of the 2D sketches: dimension lines, font size, horizontal and
// vertical loads, the sketch into the output.
constexpr SketchMenuFlags kMenu2D{.dimensions = true, .textSize = true, .horizontalLoads = true,
                                  .verticalLoads = true, .sketchIntoOutput = true};

}  // namespace wand_sketch_2d

void CWandData::Draw2D(int /*flag*/) {
  using namespace wand_sketch_2d;
  CPlotwerk2D* g = bDrawToPicture ? pictureGraph : graph2D;
  if (!g) return;
  // Every dimension stays, in any pane. In a control taller than wide the
  // views stand beside each other or the front view below the side view,
  // whichever the control shows larger with all their texts (a frame
  // measured on the views alone chose the arrangement in which the texts,
  // long beside a narrow pane, left the views a fraction of it); below each
  // other wins only clearly.
  const bool dimensions = steu.bemassung2d != 0;
  const double beside = Draw2DViews(g, dimensions, false);
  RECT rc = {0, 0, 0, 0};
  if (g->GetSafeHwnd()) g->GetClientRect(&rc);
  if (rc.bottom - rc.top > rc.right - rc.left && !(Draw2DViews(g, dimensions, true) > 1.05 * beside))
    Draw2DViews(g, dimensions, false);
}

double CWandData::Draw2DViews(CPlotwerk2D* g, bool dimensions, bool frontBelow) {
  using namespace wand_sketch_2d;
  WandSketch s;
  GatherSketchData(s);
  WandSketchPoints p;
  CalcSketchPoints(p, s);

  CSketchDrawer d;
  d.InitStyles();
  // The frame keeps room beside the views (the heights' texts, the wall's
  // width): the control moves the drawing in from its edges rather than
  // shrinking it, and the texts keep the height of the frame as shown.
  d.frameFilled = false;
  // Below each other, the texts keep the share of the views' height they
  // have beside each other (of the frame's height there), not of the
  // taller frame.
  const double sideHeight = std::fabs(p[124].y - p[123].y);
  if (frontBelow) {
    s.frontBelow = true;
    CalcSketchPoints(p, s);
  }
  // The texts' height follows the frame, and the frame reaches past the
  // texts that stand outside the views (the wall's width right of its line;
  // the heights' texts left of theirs, the captions above the views; below
  // each other, the side view's texts right of it): the frame is measured
  // again with the texts of the last height until the height holds. Beside
  // each other, the wall's thickness is written right of the side view's
  // wall, towards the front view: where the room between the views is
  // shorter than the text, the front view moves right until the text ends a
  // unit before it.
  const double u = s.sizes[0];
  const CString* labels = s.dimLabels;
  // The texts' least height in drawing units, raised where a round's
  // drawing reached past its frame; the last round's text height and the
  // least height its drawing showed.
  double least = 0, lastHeight = 0, lastShown = 0;
  for (int round = 0; round < 6; ++round) {
    d.InitStyles();
    XY lowerLeft, upperRight;
    double textHeight = 0;
    for (int pass = 0; pass < 8; ++pass) {
      lowerLeft = p[123];
      upperRight = p[124];
      if (textHeight > 0) {
        auto reach = [&](double x, const CString& label) {
          upperRight.x = std::max(upperRight.x, x + g->GetTextWidth(textHeight, label) + u);
        };
        if (dimensions) {
          reach(p[88].x, FaceText(labels[kWandDimBng]));
          lowerLeft.x = std::min(lowerLeft.x, p[61].x - 2 * textHeight);
          if (s.frontBelow) {
            reach(p[76].x, FaceText(labels[kWandDimDng]));
            if (s.bGsuSlabR) reach(p[67].x, labels[kWandDimGsuDr]);
            if (s.bGsoSlabR) reach(p[71].x, labels[kWandDimGsoDr]);
          }
        }
        upperRight.y = std::max(upperRight.y, p[91].y + 2 * textHeight);
      }
      const double was = textHeight;
      double percent = FontFactor(steu.schriftgrad2d) * 4;
      if (const double frame = std::fabs(upperRight.y - lowerLeft.y); s.frontBelow && frame > sideHeight)
        percent *= sideHeight / frame;
      textHeight = d.SetupSketch2D(g, lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, percent, &textHeight,
                                   true, true);
      if (textHeight < least) {
        textHeight = least;
        d.style.textHeight = static_cast<float>(least);
        d.ApplyStyle2D(g);
      }
      bool again = !(std::fabs(textHeight - was) <= 1e-3 * textHeight);
      if (dimensions) {
        const double textEnd = p[76].x + g->GetTextWidth(textHeight, FaceText(labels[kWandDimDng])) + u;
        // The right slabs' thicknesses stand right of the text below each
        // other, and beside each other where their texts, turned along
        // their short lines, reach the text's row (a wall low in the pane):
        // at the slab's end they ran through it.
        double turned = 0;
        if (s.bGsuSlabR) turned = std::max(turned, g->GetTextWidth(textHeight, labels[kWandDimGsuDr]));
        if (s.bGsoSlabR) turned = std::max(turned, g->GetTextWidth(textHeight, labels[kWandDimGsoDr]));
        const bool right = s.frontBelow || turned / 2 + textHeight > (p[52].y - p[51].y) / 2;
        again = again || right != s.thicknessRight || !(std::fabs(textEnd - s.thicknessTextEnd) <= 1e-3 * u);
        s.thicknessRight = right;
        s.thicknessTextEnd = textEnd;
        // The side view's caption stands higher where the upper wall's
        // thickness text reaches under it, or the left span's above, written
        // beyond its line's left end (a short span in a low pane).
        if (!s.captionsHigh) {
          const double caption = p[91].x + g->GetTextWidth(textHeight, DraftText("Seitenansicht"));
          const double thickness = (p[77].x + p[78].x - g->GetTextWidth(textHeight, labels[kWandDimGsoD])) / 2;
          const double span = p[81].x - 0.75 * textHeight - g->GetTextWidth(textHeight, labels[kWandDimGsoWl]);
          if ((s.gso_h > 0 && !WandDimRepeats(s, kWandDimGsoD) && caption + 0.25 * textHeight > thickness &&
               2 * (p[91].y - p[77].y) < 3.5 * textHeight) ||
              (LeftSpanBeyond(g, textHeight, s.bGsoSlabL, s.bGsoSlabR, p[81], p[84], p[82], labels[kWandDimGsoWl],
                              labels[kWandDimGsoWr]) &&
               caption + 0.25 * textHeight > span && p[91].y - p[81].y < 1.5 * textHeight)) {
            s.captionsHigh = true;
            again = true;
          }
        }
        // The left slabs' thicknesses stand left of the label of a load at
        // the wall's left face where their turned texts reach it. Below each
        // other (a narrow pane, whose label reaches past a short slab's end)
        // the label stands above the text instead: the line moved left of it
        // widened the drawing, which then showed smaller and the label longer
        // beside it, until the views took a fraction of the pane.
        double heightsLeft = HUGE_VAL;
        bool thicknessAbove = false, thicknessBelow = false;
        for (const LeftLabel& l : {LeftLabel{s.bGsuSlabL, 65, 66, 120, &s.gsuThicknessLeft, &s.gsuLabelBase,
                                             labels[kWandDimGsuDl], s.gsuLoadShown[kWandLoadNearLeft],
                                             s.gsuLoads[kWandLoadNearLeft].sum, s.gsuLoadLabels[kWandLoadNearLeft]},
                                   LeftLabel{s.bGsoSlabL, 69, 70, 113, &s.gsoThicknessLeft, &s.gsoLabelBase,
                                             labels[kWandDimGsoDl], s.gsoLoadShown[kWandLoadNearLeft],
                                             s.gsoLoads[kWandLoadNearLeft].sum, s.gsoLoadLabels[kWandLoadNearLeft]}}) {
          double at = HUGE_VAL, base = -HUGE_VAL;
          if (l.slab && l.shown && steu.vlasten2d != 0 && !l.label.IsEmpty()) {
            const double w = g->GetTextWidth(textHeight, l.label);
            const XY& load = p[l.load];
            const double bottom = load.y + LoadTail(s, steu.hlasten2d != 0, true, l.sum);
            // The lower slab's label at the wall's face stands above the
            // earth lying there (and its surcharge), its arrow drawn on to
            // it, or where the storey has no room for it between the earth
            // and the slab above (the wind's and the general load's arrows
            // kept clear), below the slab at the wall below: within the
            // earth it lay on the earth and on its own arrow.
            const bool atEarth = l.load == 120 && s.bErd && steu.hlasten2d != 0;
            const double earthTop =
                atEarth ? EarthValuePlaces(g, textHeight, p, s, WindArrowsDrawn(s, bPartialSafety),
                                           WindValueDrawn(s, true))
                              .top
                        : 0;
            if (atEarth && bottom < earthTop + 0.25 * textHeight) {
              const double over = earthTop + 0.25 * textHeight, top = over + 1.25 * textHeight;
              const double ceiling = s.bGsoSlabL ? p[69].y : p[62].y, head = 0.1 * s.sizes[6];
              bool clear = top <= ceiling;
              if (WindArrowsDrawn(s, bPartialSafety) && p[101].y > p[100].y)
                clear = clear && (p[100].y - head > top || p[101].y + head < over - 0.25 * textHeight);
              if (s.bAllg) clear = clear && (p[102].y - head > top || p[102].y + head < over - 0.25 * textHeight);
              // Below, clear of the slab end's support.
              const double support = SlabEndSupportDepth(s, s.gsu_el);
              base = clear ? over : p[4].y - support - 1.25 * textHeight;
              // Below the slab, the slab's thickness, where it stands beside
              // the slab and its text reaches the value's row, stands left
              // of the value (beside each other only: a narrow pane, whose
              // texts are long beside the drawing, would show it smaller).
              const double right = std::min(load.x, p[5].x - 0.25 * textHeight);
              const TextPlace place = SlabThicknessPlace(g, textHeight, p, s, false, true);
              const auto [low, high] = VerticalTextSpan(g, textHeight, l.dim, p[65], p[66], place);
              if (!clear && !s.frontBelow && ((low < base + 1.25 * textHeight && high > base - 0.25 * textHeight &&
                              p[65].x + 1.5 * textHeight > right - w) ||
                             *l.left < HUGE_VAL))
                at = right - w - 1.75 * textHeight;
              // Views above each other: the value goes below the thickness's
              // text where the two would meet (the narrow panes have the
              // height to spare, not the width).
              if (!clear && s.frontBelow && low < base + 1.25 * textHeight && high > base - 0.25 * textHeight &&
                  p[65].x + 0.75 * textHeight > right - w && p[65].x - 0.75 * textHeight < right)
                base = low - 1.25 * textHeight;
            } else {
              const TextPlace place = SlabThicknessPlace(g, textHeight, p, s, l.load == 113, steu.hlasten2d != 0);
              const auto [low, high] = VerticalTextSpan(g, textHeight, l.dim, p[l.from], p[l.to], place);
              const double x = p[l.from].x;
              // The control writes a text that fits on the less crowded
              // side of its line: it is kept clear of the label on either.
              const bool meets = x - 1.5 * textHeight < load.x && x + 1.5 * textHeight > load.x - w &&
                                 low < bottom + 1.25 * textHeight && high > bottom - 0.25 * textHeight;
              // Below each other, the storey below's label raised over its
              // slab's thickness text along the line would reach the slab
              // above, or its end's support (a short slab, whose text
              // reaches up the storey): the text stands below the slab and
              // the label at its tail (raised, it lay on the slab above).
              if (l.load == 120 && s.frontBelow && !FitsAlong(g, textHeight, l.dim, p[66].y - p[65].y)) {
                const auto [alongLow, alongHigh] =
                    VerticalTextSpan(g, textHeight, l.dim, p[65], p[66], TextPlace::kAlong);
                const double support =
                    s.bGsoSlabL && load.x - w - 0.25 * textHeight < p[31].x ? SlabEndSupportDepth(s, s.gso_el) : 0;
                const double ceiling = (s.bGsoSlabL ? p[69].y : p[62].y) - support;
                thicknessBelow = x - 1.5 * textHeight < load.x && x + 1.5 * textHeight > load.x - w &&
                                 alongLow < bottom + 1.25 * textHeight && alongHigh > bottom - 0.25 * textHeight &&
                                 alongHigh + 1.5 * textHeight > ceiling;
              }
              // Once moved, the line stays left of the label (the label
              // above the text) as long as it is drawn, so that the rounds
              // settle.
              if (s.frontBelow && !(l.load == 120 && thicknessBelow) && (meets || *l.base > -HUGE_VAL)) {
                base = std::max(bottom, high + 0.25 * textHeight);
                // Raised, a label reaching left to the storeys' heights'
                // line (a short slab) stands above the line's end where its
                // row meets the line or its text (it lay on the text).
                for (const StoreyHeight& h : StoreyHeights(g, textHeight, p, s)) {
                  const auto [below, above] =
                      VerticalTextSpan(g, textHeight, s.dimLabels[h.key], p[h.from], p[h.to], h.place);
                  if (load.x - w - 0.25 * textHeight < p[h.from].x + 0.25 * textHeight &&
                      std::min(below, p[h.from].y) < base + 1.25 * textHeight &&
                      std::max(above, p[h.to].y) > base - 0.25 * textHeight)
                    base = std::max(above, p[h.to].y) + 0.25 * textHeight;
                }
              }
              else if (!s.frontBelow && (meets || *l.left < HUGE_VAL))
                at = load.x - w - 1.75 * textHeight;
              // A label reaching over its slab's clamped end, whose block
              // stands a unit above the slab, stands on the block (it lay on
              // it).
              const bool upperSlab = l.load == 113;
              const XY& end = p[upperSlab ? 31 : 4];
              const double block = p[upperSlab ? 30 : 3].y + u + 0.1 * textHeight;
              if ((upperSlab ? s.gso_el : s.gsu_el) == 2 && load.x - w - 0.25 * textHeight < end.x &&
                  std::max(bottom, base) < block)
                base = block;
              if (s.frontBelow) {
                // Below each other, the label stands between the storeys'
                // heights' line, its ticks and texts, and the wall's face
                // (raised over them, its arrow ran through the texts above).
                heightsLeft = std::min(heightsLeft, load.x - w - textHeight);
                // The storey below's, at its tail, keeps the upper left
                // slab's thickness text above that slab where the text along
                // its line would reach down to it (the left near load's value
                // above, raised over the text, keeps it clear of the spans).
                if (l.load == 120 && s.bGsoSlabL && s.gsoLoadShown[kWandLoadNearLeft] &&
                    !s.gsoLoadLabels[kWandLoadNearLeft].IsEmpty()) {
                  const double row = std::max(bottom, base), x = p[69].x;
                  const auto [upperLow, upperHigh] =
                      VerticalTextSpan(g, textHeight, labels[kWandDimGsoDl], p[69], p[70], TextPlace::kAlong);
                  thicknessAbove = x - 1.5 * textHeight < load.x && x + 1.5 * textHeight > load.x - w &&
                                   upperLow < row + 1.25 * textHeight && upperHigh > row - 0.25 * textHeight &&
                                   !FitsAlong(g, textHeight, labels[kWandDimGsoDl], p[70].y - p[69].y);
                }
              }
            }
          }
          if (l.load == 120) {
            again = again || thicknessAbove != s.gsoThicknessAbove;
            s.gsoThicknessAbove = thicknessAbove;
            again = again || thicknessBelow != s.gsuThicknessBelow;
            s.gsuThicknessBelow = thicknessBelow;
          }
          again = again || !(std::fabs(at - *l.left) <= 1e-3 * u || (at == HUGE_VAL && *l.left == HUGE_VAL));
          again = again || !(std::fabs(base - *l.base) <= 1e-3 * u || (base == -HUGE_VAL && *l.base == -HUGE_VAL));
          *l.left = at;
          *l.base = base;
        }
        // The upper right slab's thickness line stands right of the value
        // of the load at the wall's right face above where its text along
        // the line would meet it (beside a long left slab the short right
        // one ended under the value).
        double rightOfValue = -HUGE_VAL;
        if (s.bGsoSlabR && steu.vlasten2d != 0 && s.gsoLoadShown[kWandLoadNearRight] &&
            !s.gsoLoadLabels[kWandLoadNearRight].IsEmpty()) {
          const double base = p[114].y + LoadTail(s, steu.hlasten2d != 0, true, s.gsoLoads[kWandLoadNearRight].sum);
          const auto [low, high] = VerticalTextSpan(g, textHeight, labels[kWandDimGsoDr], p[71], p[72],
                                                    RightSlabThicknessPlace(g, textHeight, p, s, true));
          if (low < base + 1.25 * textHeight && high > base - 0.25 * textHeight)
            rightOfValue =
                p[114].x + g->GetTextWidth(textHeight, s.gsoLoadLabels[kWandLoadNearRight]) + 0.25 * textHeight;
        }
        again = again || !(std::fabs(rightOfValue - s.gsoThicknessRight) <= 1e-3 * u ||
                           (rightOfValue == -HUGE_VAL && s.gsoThicknessRight == -HUGE_VAL));
        s.gsoThicknessRight = rightOfValue;
        // Beside each other, a storey's height written right of the
        // heights' line has the line stand that far left of the wind's value
        // (turned along the arrows' tails, it took that room).
        if (!s.frontBelow && WindArrowsDrawn(s, bPartialSafety))
          for (const StoreyHeight& h : StoreyHeights(g, textHeight, p, s))
            if (h.place == TextPlace::kRight)
              heightsLeft = std::min(heightsLeft, WindValueBox(g, p, s, textHeight).x0 - 2.25 * textHeight);
        // The line and its texts stand left of the value of the load from
        // the storey above (without a left slab above the wall stands by the
        // line, and the value, centred on the wall's axis, lay on the upper
        // storey's height's text).
        if (steu.vlasten2d != 0 && s.gsoLoadShown[kWandLoadSupport] &&
            !s.gsoLoadLabels[kWandLoadSupport].IsEmpty()) {
          double clear = 0.75 * textHeight;
          for (const StoreyHeight& h : StoreyHeights(g, textHeight, p, s))
            if (h.place == TextPlace::kRight) clear = 2.25 * textHeight;
          heightsLeft = std::min(
              heightsLeft, p[115].x - g->GetTextWidth(textHeight, s.gsoLoadLabels[kWandLoadSupport]) / 2 - clear);
        }
        // Beside each other, a height's text on the line's right stands left
        // of the room of the surcharge's value over its arrows (in the lowest
        // wide pane, the drawing smaller for the value above, the earth's and
        // the surcharge's values found none by their arrows).
        if (!s.frontBelow && s.bErd && s.bErdAuflast && steu.hlasten2d != 0)
          for (const StoreyHeight& h : StoreyHeights(g, textHeight, p, s))
            if (h.place == TextPlace::kRight)
              heightsLeft = std::min(heightsLeft, p[99].x - 2.75 * textHeight -
                                                      std::max(g->GetTextWidth(textHeight, WandSurchargeLabel(s)),
                                                               g->GetTextWidth(textHeight, WandEarthLabel(s))));
        again = again || !(std::fabs(heightsLeft - s.heightsLeft) <= 1e-3 * u ||
                           (heightsLeft == HUGE_VAL && s.heightsLeft == HUGE_VAL));
        s.heightsLeft = heightsLeft;
        if (!s.frontBelow) {
          // The front view stands right of the text, and of the slabs'
          // thicknesses moved to its end (and of the shear wall's wind). A
          // slab ending beyond it keeps its thickness at its end, in the
          // room before the front view, which widens where that text, right
          // of its line, finds too little room there (the control then wrote
          // a text more than two units high left of its line, on the slab).
          double end = textEnd, slabText = -HUGE_VAL;
          for (const auto& [shown, at] : {std::pair{s.bGsuSlabR, p[67].x}, std::pair{s.bGsoSlabR, p[71].x}})
            if (shown && right && at <= s.thicknessTextEnd + 1e-3 * u)
              end = std::max(end, at + 1.5 * textHeight + u);
            else if (shown)
              slabText = std::max(slabText, at + 1.5 * textHeight);
          const bool shearWind = s.bWind && s.bScheibe && bPartialSafety;
          double frontLeft = p[51].x;
          for (int i : {45, 47, 49, 53, 55, 57}) frontLeft = std::min(frontLeft, p[i].x);
          const double lacking = std::max(end - (shearWind ? frontLeft - s.sizes[6] : frontLeft), slabText - frontLeft);
          if (lacking > 0 && std::isfinite(lacking)) {
            s.frontShift += lacking;
            again = true;
          }
        }
      }
      if (!s.frontBelow) {
        // Beside each other, the front view stands far enough right for
        // the two captions, which the side view's left end and the front
        // view's right end carry, to stand a unit apart.
        const double captions = g->GetTextWidth(textHeight, DraftText("Seitenansicht")) +
                                g->GetTextWidth(textHeight, DraftText("Frontansicht")) + u;
        if (const double lacking = captions - (p[92].x - p[91].x); lacking > 1e-3 * u && std::isfinite(lacking)) {
          s.frontShift += lacking;
          again = true;
        }
      }
      const EarthValues earthValues = s.bErd && steu.hlasten2d != 0
                                          ? EarthValuePlaces(g, textHeight, p, s, WindArrowsDrawn(s, bPartialSafety),
                                                             WindValueDrawn(s, steu.vlasten2d != 0))
                                          : EarthValues();
      // The captions and the frame clear the texts beyond the dimension
      // lines' ends and the earth's value under the earth.
      auto [low, high] = TextsBeyondEnds(g, textHeight, p, s, dimensions, steu.hlasten2d != 0);
      if (earthValues.underEarth) low = std::min(low, earthValues.earth.y - 0.25 * textHeight);
      for (const auto& [now, was] : {std::pair{low, &s.textsLow}, std::pair{high, &s.textsHigh}}) {
        again = again || !(std::fabs(now - *was) <= 1e-3 * u || (std::isinf(now) && now == *was));
        *was = now;
      }
      // The value of the load from the storey above stands above the upper
      // wall's top, under the spans' line and its ticks (a quarter of a text
      // height long below it).
      const bool fromAbove = steu.vlasten2d != 0 && s.gsoLoadShown[kWandLoadSupport] &&
                             !s.gsoLoadLabels[kWandLoadSupport].IsEmpty();
      double room =
          fromAbove ? FromAboveValueAt(p, s, steu.hlasten2d != 0, textHeight).y + 1.25 * textHeight - p[42].y : 0;
      // So does the left near load's value raised over the upper slab's
      // thickness text, its arrow drawn on up to it.
      if (s.gsoLabelBase > p[113].y) room = std::max(room, s.gsoLabelBase + 1.25 * textHeight - p[42].y);
      // So do the upper slabs' line loads' values at their arrows' tails,
      // which reach over a top storey's wall (with no wall above, the
      // spans' line ran through them).
      for (const auto& [load, at] : {std::pair{kWandLoadExactLeft, 109}, std::pair{kWandLoadExactRight, 111}})
        if (steu.vlasten2d != 0 && s.gsoLoadShown[load] && !s.gsoLoadLabels[load].IsEmpty())
          room = std::max(room, p[at].y + LoadTail(s, steu.hlasten2d != 0, true, s.gsoLoads[load].sum) +
                                    1.25 * textHeight - p[42].y);
      again = again || !(std::fabs(room - s.fromAboveRoom) <= 1e-3 * u);
      s.fromAboveRoom = room;
      // The earth reaches as far as the row above the ground needs for its
      // value and the surcharge's (in a narrow pane, whose texts are long
      // beside the drawing, its nine units left the earth's value no room by
      // its arrows, and it stood over the surcharge's value), where that is
      // half as far again at most, once so far three quarters more: in the
      // lowest panes, whose texts are units high, the values asked for ever
      // more, the drawing shrank to a fraction of the pane, and its texts
      // met.
      // Where the slab above leaves the row no room for the earth's value,
      // the room for it at the ground's end is kept left of the earth.
      // That room is kept beside each other only, 45 units at most, 50 once
      // kept (below each other, in the narrow panes, the value asked for
      // ever more room as the drawing shrank, and the drawing shrank to a
      // point); else the value stands under the earth. The earth under the
      // slab reaches past its end for the value only.
      double valueRoom = earthValues.room;
      if (s.frontBelow || !(valueRoom <= (s.earthValueRoom > 0 ? 50 : 45) * u)) valueRoom = 0;
      again = again || !(std::fabs(valueRoom - s.earthValueRoom) <= 1e-3 * u);
      s.earthValueRoom = valueRoom;
      double reach = earthValues.reach;
      const double earth = (s.frontBelow ? 9 : 17) * u;
      if (earthValues.underSlab ? valueRoom == 0 : !(reach <= (s.earthReach > earth ? 1.75 : 1.5) * earth))
        reach = 0;
      again = again || !(std::fabs(reach - s.earthReach) <= 1e-3 * u);
      s.earthReach = reach;
      s.textHeight = textHeight;
      if (!again) break;
      CalcSketchPoints(p, s);
    }
    d.ResetExtents2D(g, lowerLeft, upperRight, 0xFFFFFF, 25);
    g->LockView(TRUE);
    // A blank dimension at the lower-left corner gives the control the
    // dimension settings the sketch's own dimensions use.
    g->DrawDimension(lowerLeft.x, lowerLeft.y, lowerLeft.x, lowerLeft.y, 0, 0, 0, 0, " ", 2, FALSE, 0);
    CreateDraftMenu2D(g, steu, kMenu2D);
    if (bDrawToPicture) {
      d.SetColor2D(g, 0, false);
      d.style.loadColor = 0;
    }
    d.DrawTitle2D(g, StoreyTitle(nago.geschossart), 36, false, 25);
    d.SetPen2D(g, 0, 0);
    DrawSideView2D(g, p, s, steu.hlasten2d != 0, steu.vlasten2d != 0);

    // Front view: slabs and the foundation block filled and outlined, walls
    // as masonry.
    const COLORREF* c = s.colors;
    if (s.bGsuSlabR) DrawFilledRect(d, g, p[47], p[48], c[kWandColorSlab]);
    if (s.bNoStoreyBelow)
      DrawFilledRect(d, g, XY(p[51].x, p[45].y), XY(p[52].x, p[44].y), c[kWandColorSlab]);
    else
      DrawMasonry(d, g, p[45], p[46], c[kWandColorNeighbourUnits], c[kWandColorJoints], u, -1);
    if (s.bGsuSlabL) DrawFilledRect(d, g, p[49], p[50], c[kWandColorSlab]);
    if (s.bGsoSlabR) DrawFilledRect(d, g, p[55], p[56], c[kWandColorSlab]);
    DrawMasonry(d, g, p[51], p[52], c[kWandColorUnits], c[kWandColorJoints], u, -1);
    if (s.bGsoSlabL) DrawFilledRect(d, g, p[57], p[58], c[kWandColorSlab]);
    // A top storey has no wall above (the page zeroes its height): drawn
    // without height it was a line along the wall's top.
    if (s.gso_h > 0) DrawMasonry(d, g, p[53], p[54], c[kWandColorNeighbourUnits], c[kWandColorJoints], u, -1);
    // A shear wall under partial safety carries its wind in the front view.
    if (s.bWind && s.bScheibe && bPartialSafety)
      d.DrawLineLoad2D(g, p[103], p[104], 1.0, s.sizes[6], 1.0, 1.0, 90, kCodeWind, "", "", 10);

    // Ring beams of the front view; seen from the front, the insulation
    // covers the ring beam.
    DrawRingBeams(d, g, p, {{s.bGsoRingBeam, 145, 146, c[kWandColorRingBeam]},
                            {s.bGsoRingBeam && s.bGsoRingBeamRight, 147, 148, c[kWandColorInsulation]},
                            {s.bGsuRingBeam, 141, 142, c[kWandColorRingBeam]},
                            {s.bGsuRingBeam && s.bGsuRingBeamRight, 143, 144, c[kWandColorInsulation]}});
    RefreshSketch2D(g);

    if (dimensions) {
      if (bDrawToPicture) AccentsToBlack(d, g);
      const CString* t = s.dimLabels;
      const double th = d.style.textHeight;
      for (const StoreyHeight& h : StoreyHeights(g, th, p, s))
        DrawVerticalDimensionAt(d, g, p[h.from], p[h.to], t[h.key], h.code, h.place);
      const bool hl = steu.hlasten2d != 0;
      if (s.bGsuSlabL)
        DrawVerticalDimensionAt(d, g, p[65], p[66], t[kWandDimGsuDl], 15, SlabThicknessPlace(g, th, p, s, false, hl));
      // The right slabs' thicknesses run downwards with their line at the
      // points: their texts stand right of the line, away from the slab's
      // end and its support.
      if (s.bGsuSlabR)
        DrawRightSlabThickness(d, g, p[68], p[67], t[kWandDimGsuDr], 16, RightSlabThicknessPlace(g, th, p, s, false));
      if (s.bGsoSlabL)
        DrawVerticalDimensionAt(d, g, p[69], p[70], t[kWandDimGsoDl], 22, SlabThicknessPlace(g, th, p, s, true, hl));
      if (s.bGsoSlabR)
        DrawRightSlabThickness(d, g, p[72], p[71], t[kWandDimGsoDr], 23, RightSlabThicknessPlace(g, th, p, s, true));
      if (!s.bNoStoreyBelow && !WandDimRepeats(s, kWandDimGsuD))
        DrawHorizontalDimension(d, g, p[73], p[74], t[kWandDimGsuD], 11);
      // The verified wall's thickness and width: their faces marked, their
      // text beside the wall, the thickness's where WallThicknessBase puts it.
      XY a = p[75], b = p[76];
      a.y = b.y = WallThicknessBase(d, g, p, s, th, FloorValuesTop(p, s, hl, steu.vlasten2d != 0, th));
      DrawFaceTicks(d, g, a, b, kCodeThickness);
      d.DrawText2D(g, b, 1, FaceText(t[kWandDimDng]), nullptr);
      if (s.gso_h > 0 && !WandDimRepeats(s, kWandDimGsoD))
        DrawHorizontalDimension(d, g, p[77], p[78], t[kWandDimGsoD], 18);
      // The lower left span's text beyond its end stands left of the slab's
      // thickness text below the slab where that reaches down to its row.
      double spanEnd = HUGE_VAL;
      if (s.bGsuSlabL && SlabThicknessPlace(g, th, p, s, false, hl) == TextPlace::kBelow &&
          VerticalTextSpan(g, th, t[kWandDimGsuDl], p[65], p[66], TextPlace::kBelow).first < p[79].y + 1.25 * th &&
          p[65].x - 0.75 * th < p[79].x - 0.5 * th &&
          p[65].x + 0.75 * th > p[79].x - 0.5 * th - g->GetTextWidth(th, t[kWandDimGsuWl]))
        spanEnd = p[65].x - th;
      DrawSpans(d, g, s.bGsuSlabL, s.bGsuSlabR, p[79], p[83], p[80], t[kWandDimGsuWl], t[kWandDimGsuWr], 13, 14,
                spanEnd);
      DrawSpans(d, g, s.bGsoSlabL, s.bGsoSlabR, p[81], p[84], p[82], t[kWandDimGsoWl], t[kWandDimGsoWr], 20, 21);
      if (!s.bNoStoreyBelow && !WandDimRepeats(s, kWandDimGsuB))
        DrawHorizontalDimension(d, g, p[85], p[86], t[kWandDimGsuB], 12);
      DrawFaceTicks(d, g, p[87], p[88], kCodeWidth);
      // A tenth of a text height off the face besides its blank: a bare "b"
      // in a sketch shown smaller within the pane's margin came within 2
      // pixels of the face's line.
      d.DrawText2D(g, XY(p[88].x + 0.1 * d.style.textHeight, p[88].y), 1, FaceText(t[kWandDimBng]), nullptr);
      // The width of the storey above only where there is one (its height,
      // as its thickness): a new wall showed a bare "b" above it.
      if (s.gso_h > 0 && !WandDimRepeats(s, kWandDimGsoB))
        DrawHorizontalDimension(d, g, p[89], p[90], t[kWandDimGsoB], 19);
    }

    d.DrawText2D(g, p[91], 1, DraftText("Seitenansicht"), nullptr);
    d.DrawText2D(g, p[92], 2, DraftText("Frontansicht"), nullptr);
    // The control shows the whole drawing, its texts whole too: where they
    // reach past the frame (a narrow control, whose texts of their least
    // height are long beside the drawing), it shows smaller than the frame
    // the texts were measured for, and the sketch is drawn again with the
    // texts of the height the whole drawing asks for.
    g->FitView();
    d.FinishSketch2D(g);
    least = d.RaisedLeastTextHeight2D(g, textHeight);
    // The drawing widens with its texts, in a low pane nearly as fast as
    // they grow (the values', the thicknesses' and the captions' rows
    // beside the slabs): raised by the need alone, the texts crept up on
    // it and six rounds ended short of it. From the second round on, the
    // next height is where the line through the last two rounds' heights
    // and needs meets the need, a twentieth beyond.
    const double shown = d.LeastTextHeightShown2D(g);
    if (least > 0 && lastHeight > 0 && textHeight > lastHeight) {
      const double rise = (shown - lastShown) / (textHeight - lastHeight);
      if (rise > 0 && rise < 0.98)
        least = std::max(least, std::min(textHeight + 1.05 * (shown - textHeight) / (1 - rise), 1.25 * shown));
    }
    lastHeight = textHeight;
    lastShown = shown;
    if (!(least > 0)) break;
  }
  const double shown = d.LeastTextHeightShown2D(g);
  return shown > 0 ? 1 / shown : 0;
}

void CWandData::DrawSideView2D(CPlotwerk2D* g, WandSketchPoints p, WandSketch s, bool horizontalLoads,
                               bool verticalLoads) {
  using namespace wand_sketch_2d;
  if (!g) return;
  CSketchDrawer d;
  d.InitStyles();
  d.SetPen2D(g, 0, 0);
  const double u = s.sizes[0];
  const COLORREF* c = s.colors;

  // The storey below and its wall, or the foundation block.
  DrawFilledPolygon(d, g, StoreyOutline(p, 1, s.bGsuSlabL, s.bGsuSlabR), c[kWandColorSlab]);
  DrawMasonry(d, g, p[15], p[9], c[kWandColorNeighbourUnits], c[kWandColorJoints], u, 1.5 * s.gsu_d);
  if (s.bNoStoreyBelow) {
    d.SetPen2D(g, 0, 4);
    DrawFilledPolygon(d, g, XYVector(p.begin() + 17, p.begin() + 23), c[kWandColorSlab]);
    d.SetPen2D(g, 0, 0);
    d.DrawLine2D(g, p[18].x, p[18].y, p[19].x, p[19].y);
    d.DrawLine2D(g, p[19].x, p[19].y, p[20].x, p[20].y);
    d.DrawLine2D(g, p[20].x, p[20].y, p[21].x, p[21].y);
    if (!s.bGsuSlabL) d.DrawLine2D(g, p[17].x, p[17].y, p[18].x, p[18].y);
    if (!s.bGsuSlabR) d.DrawLine2D(g, p[21].x, p[21].y, p[22].x, p[22].y);
  }
  // The verified wall, the storey above and its wall.
  DrawMasonry(d, g, p[23], p[26], c[kWandColorUnits], c[kWandColorJoints], u, 1.5 * s.dng);
  // A top storey keeps its slabs above, and no wall there.
  if (s.gso_h > 0 || s.bGsoSlabL || s.bGsoSlabR)
    DrawFilledPolygon(d, g, StoreyOutline(p, 28, s.bGsoSlabL, s.bGsoSlabR), c[kWandColorSlab]);
  if (s.gso_h > 0)
    DrawMasonry(d, g, p[28], p[43], c[kWandColorNeighbourUnits], c[kWandColorJoints], u, 1.5 * s.gso_d);

  // Slab ends: clamped (a block with a black edge on the wall's side) or
  // hinged.
  struct SlabEnd {
    bool present;
    int kind;
    XY a, b;
    LONG side;
    int hinge;
  };
  const SlabEnd ends[] = {
      {s.bGsuSlabL, s.gsu_el, XY(p[4].x - u, p[4].y - u), XY(p[4].x, p[3].y + u), 2, 4},
      {s.bGsoSlabL, s.gso_el, XY(p[31].x - u, p[31].y - u), XY(p[31].x, p[30].y + u), 2, 31},
      {s.bGsuSlabR, s.gsu_er, XY(p[11].x, p[11].y - u), XY(p[11].x + u, p[12].y + u), 1, 11},
      {s.bGsoSlabR, s.gso_er, XY(p[38].x, p[38].y - u), XY(p[38].x + u, p[39].y + u), 1, 38},
  };
  for (const SlabEnd& end : ends)
    if (end.present && end.kind == 2) d.DrawEdgedRect2D(g, end.a, end.b, end.side);
  for (const SlabEnd& end : ends)
    if (end.present && end.kind == 1) d.DrawHingeSymbol2D(g, p[end.hinge], s.sizes[1]);

  s.maxLoad = 0;
  if (horizontalLoads) s.maxLoad = std::max(s.maxLoad, s.maxHorizLoad);
  if (verticalLoads) s.maxLoad = std::max(s.maxLoad, s.maxVertLoad);
  const double m = s.maxLoad, arrow = s.sizes[6];
  d.SetTextHeight2D(g, static_cast<float>(s.textHeight), 16);
  if (bDrawToPicture) {
    d.style.annotationColor = 0;
    d.style.loadColor = 0;
  }

  // The earth's and the general load's heights, from the floor up, in
  // columns left of the earth: a text longer than its height stands below
  // the floor on its line, beyond the lower extension line, where it would
  // reach past the height's ends into the next column's line and extension
  // lines (left of its line it met the storeys' heights' ticks);
  // where the slab below reaches under the column, beside the line.
  auto drawHeight = [&](XY a, XY b, const CString& text, LONG code) {
    DrawVerticalDimensionAt(d, g, a, b, text, code,
                            HeightTextBelowFloor(g, d.style.textHeight, p, s, a, b, text) ? TextPlace::kBelow
                                                                                           : TextPlace::kAlong);
  };
  if (horizontalLoads) {
    // Where the earth's values stand, for them and for the general load's
    // value that keeps clear of them.
    const bool wind = WindArrowsDrawn(s, bPartialSafety), windValue = WindValueDrawn(s, verticalLoads);
    const EarthValues earthValues = s.bErd ? EarthValuePlaces(g, s.textHeight, p, s, wind, windValue) : EarthValues();
    if (s.bErd) {
      XYVector earth = {p[93], p[94], p[95], p[23], p[17]};
      if (!s.bGsuSlabL) earth.push_back(p[19]);
      d.SetStyle2D(g, 0, 3, c[kWandColorEarth], 0);
      d.DrawPolygon2D(g, earth);
      if (earthValues.underEarth) {
        g->SetElementCode(kCodeEarthPressure, 2);
        d.DrawLine2D(g, p[93].x, p[93].y, p[19].x, p[19].y);
        g->SetElementCode(0, 0);
      }
      d.SetPen2D(g, c[kWandColorGround], 1);
      if (earthValues.atGround) g->SetElementCode(kCodeEarthPressure, 2);
      d.DrawLine2D(g, p[94].x, p[94].y, p[95].x, p[95].y);
      if (earthValues.atGround) g->SetElementCode(0, 0);
      d.SetPen2D(g, 0xC04040, 0);
      drawHeight(p[105], p[106], Metres(s.erd_hoehe), kCodeEarthHeight);
      d.DrawLineLoad2D(g, p[96], p[97], m, arrow, s.bErdAuflast ? 2 * m : m, s.bErdAuflast ? m : 0, 90,
                       kCodeEarthPressure, "", "", 10);
      const GeneralAndSurcharge loads = GeneralAndSurcharge2D(p, s);
      if (s.bErdAuflast)
        d.DrawLineLoad2D(g, p[98], p[99], m, loads.surchargeArrow, m, m, 0, kCodeSurcharge, "", "", 10);
      const COLORREF was = d.style.color;
      d.SetColor2D(g, d.style.loadColor, false);
      const EarthValues& at = earthValues;
      if (at.earthShown)
        d.DrawText2D(g, at.earth.x, at.earth.y, SKETCH_TEXT_RIGHT, WandEarthLabel(s), kCodeEarthPressure);
      if (at.surchargeShown)
        d.DrawText2D(g, at.surcharge.x, at.surcharge.y, SKETCH_TEXT_RIGHT, WandSurchargeLabel(s), kCodeSurcharge);
      d.SetColor2D(g, was, false);
    }
    if (wind && m > 0) {
      d.DrawLineLoad2D(g, p[100], p[101], m, arrow, m, m, 90, kCodeWind, "", "", 10);
      // The pressure's value turned along the arrows' tails, left of them
      // and centred on their height, between them and the heights'
      // dimensions: level above or beside the arrows it met the slabs'
      // load texts and the heights' lines in narrow panes. Where the loads
      // of the storey below stand left of the wall at its foot, their texts
      // take that band, and the value reads in 3D and on the page only.
      if (windValue) {
        const CString label = WandWindLabel(s);
        const WindValuePlace place = WindValueAt(p, s, d.style.textHeight, d.TextWidth2D(g, label));
        if (place.level)
          d.DrawText2D(g, place.at.x, place.at.y, SKETCH_TEXT_RIGHT, label, kCodeWind);
        else
          d.DrawRotatedText2D(g, 90, place.at, label, kCodeWind);
      }
    }
    if (s.bAllg) {
      const XY head = GeneralAndSurcharge2D(p, s).general;
      d.DrawPointLoad2D(g, head, m, arrow, m, 90, kCodeGeneral, "", 10, false, 0x20);
      // Its value level beside its arrow, clear of the earth's values.
      const CString general = WandGeneralLoadLabel(s);
      const XY at = GeneralValueAt(g, s.textHeight, p, s, head, earthValues, wind && m > 0, windValue,
                                   d.TextWidth2D(g, general));
      if (at.y < HUGE_VAL) {
        const COLORREF was = d.style.color;
        d.SetColor2D(g, d.style.loadColor, false);
        d.DrawText2D(g, at.x, at.y, SKETCH_TEXT_RIGHT, general, kCodeGeneral);
        d.SetColor2D(g, was, false);
      }
      drawHeight(p[107], p[108], Metres(s.allg_angriff), kCodeGeneralHeight);
    }
    // A white dot left of the last dimension line (the general load's, or
    // the heights' beyond the earth) keeps it inside the control's fitted
    // view (unfilled: filled in the earth's colour, a text over it lay on
    // an area).
    d.SetStyle2D(g, 0xFFFFFF, 4, 0xFFFFFF, 3);
    d.DrawCircle2D(g, std::min(p[107].x, p[61].x) - 3 * u, 0, 0.0001);
  }
  if (bDrawToPicture) AccentsToBlack(d, g);

  if (verticalLoads) {
    struct VerticalLoad {
      bool shown;
      const WandSketchLoad& load;
      const CString& label;
      int from, to;   // a line load from..to; a point load at from (to -1)
      LONG code;
      LONG flags;
    };
    const VerticalLoad loads[] = {
        {s.gsoLoadShown[0], s.gsoLoads[0], s.gsoLoadLabels[0], 109, 110, 30, 0},
        {s.gsoLoadShown[1], s.gsoLoads[1], s.gsoLoadLabels[1], 111, 112, 31, 0},
        {s.gsoLoadShown[2], s.gsoLoads[2], s.gsoLoadLabels[2], 113, -1, 32, 2},
        {s.gsoLoadShown[3], s.gsoLoads[3], s.gsoLoadLabels[3], 114, -1, 33, 1},
        {s.gsoLoadShown[4], s.gsoLoads[4], s.gsoLoadLabels[4], 115, -1, 34, 0x20},
        {s.gsuLoadShown[0], s.gsuLoads[0], s.gsuLoadLabels[0], 116, 117, 35, 0},
        {s.gsuLoadShown[1], s.gsuLoads[1], s.gsuLoadLabels[1], 118, 119, 36, 0},
        {s.gsuLoadShown[2], s.gsuLoads[2], s.gsuLoadLabels[2], 120, -1, 37, 2},
        {s.gsuLoadShown[3], s.gsuLoads[3], s.gsuLoadLabels[3], 121, -1, 38, 1},
        {s.gsuLoadShown[4], s.gsuLoads[4], s.gsuLoadLabels[4], 122, -1, 39, 0x20},
    };
    // Where a slab's line load's value stands (its base line): at its
    // arrows' tails. A left slab's stands over its arrows, ending a quarter
    // of its height off the wall's left face, where it ends clear of the
    // slab's thickness line and text at the slab's end; else right of the
    // wall as the right slab's is, a text height and a quarter above the
    // right slab's value where it would meet it.
    const double th = d.style.textHeight;
    auto leftOfWall = [&](const VerticalLoad& o) {
      const int line = o.from == 109 ? 69 : 65;
      return p[o.from].x - 0.5 * th - d.TextWidth2D(g, o.label) >= p[line].x + 0.5 * th;
    };
    auto lineValueBase = [&](const VerticalLoad& o) {
      double y = p[o.from].y + LoadTail(s, horizontalLoads, verticalLoads, o.load.sum);
      for (const VerticalLoad& r : loads)
        if ((o.from == 109 || o.from == 116) && !leftOfWall(o) && r.shown && r.from == o.from + 2) {
          const double right = p[r.from].y + LoadTail(s, horizontalLoads, verticalLoads, r.load.sum);
          if (std::fabs(y - right) < 1.25 * th) y = right + 1.25 * th;
        }
      return y;
    };
    // The storey below's right slab loads' values, at their arrows' tails
    // over the floor, stand below the slab right of the wall below where
    // they would meet the wall's thickness text (a low storey in the pane
    // has no room for both).
    auto underFloor = [&](const VerticalLoad& o) {
      if (steu.bemassung2d == 0 || !(o.from == 118 || o.from == 121) || o.label.IsEmpty()) return false;
      const double value = p[o.from].y + LoadTail(s, horizontalLoads, verticalLoads, o.load.sum);
      const double thickness =
          WallThicknessBase(d, g, p, s, th, FloorValuesTop(p, s, horizontalLoads, verticalLoads, th));
      return value < thickness + 1.25 * th && value + 1.25 * th > thickness;
    };
    auto drawUnderFloor = [&](const VerticalLoad& o) {
      // Where it reaches past the slab's end, a sum stands in two rows, from
      // its "+" on under the first part, where both end short of the end;
      // else it goes below the end's support (a row there stood far from its
      // arrows).
      const double x = p[10].x + 0.25 * th;
      const auto reaches = [&](const CString& text) { return x + d.TextWidth2D(g, text) + 0.25 * th > p[11].x; };
      const int plus = o.label.Find('+');
      const CString first = plus > 0 ? o.label.Left(plus) : o.label, second = plus > 0 ? o.label.Mid(plus) : "";
      const bool rows = reaches(o.label) && plus > 0 && !reaches(first) && !reaches(second);
      const double support = reaches(o.label) && !rows ? SlabEndSupportDepth(s, s.gsu_er) : 0;
      const COLORREF was = d.style.color;
      d.SetColor2D(g, d.style.loadColor, false);
      if (rows) {
        d.DrawText2D(g, x, p[10].y - 1.05 * th, 0, first, o.code);
        d.DrawText2D(g, x, p[10].y - 2.25 * th, 0, second, o.code);
      } else {
        d.DrawText2D(g, x, p[10].y - support - 1.05 * th, 0, o.label, o.code);
      }
      d.SetColor2D(g, was, false);
    };
    for (const VerticalLoad& l : loads) {
      if (!l.shown) continue;
      if (l.to >= 0) {
        // A load on a left slab runs from the wall's left face: its value
        // stands over its own arrows where it has the room (right of the
        // wall, over the right slab's value, it read as the right slab's
        // load), else where the right slab's would, a quarter of its
        // height off the wall's right face (written from the left face it
        // ran across the wall).
        const bool left = l.from == 109 || l.from == 116;
        const bool under = underFloor(l);
        d.DrawLineLoad2D(g, p[l.from], p[l.to], m, arrow, l.load.sum, l.load.sum, 0, l.code,
                         left || under ? "" : l.label, "", -1);
        if (under) drawUnderFloor(l);
        if (left) {
          const COLORREF was = d.style.color;
          d.SetColor2D(g, d.style.loadColor, false);
          if (leftOfWall(l))
            d.DrawText2D(g, p[l.from].x - 0.25 * th, lineValueBase(l), SKETCH_TEXT_RIGHT, l.label, l.code);
          else
            d.DrawText2D(g, p[l.from == 109 ? 111 : 118].x + 0.25 * th, lineValueBase(l), 0, l.label, l.code);
          d.SetColor2D(g, was, false);
        }
      } else if (l.from == 115) {
        // The load from the storey above: its value above the upper wall's
        // top, centred on the wall's axis, its arrow drawn on up the axis to
        // it (right of the upper wall it stood over the right slab's value
        // and read as that slab's load). Draw2DViews keeps the room.
        d.DrawPointLoad2D(g, p[l.from], m, arrow, l.load.sum, 0, l.code, "", -1, false, 0);
        const XY at = FromAboveValueAt(p, s, horizontalLoads, th);
        const COLORREF was = d.style.color;
        d.SetColor2D(g, d.style.loadColor, false);
        g->SetElementCode(l.code, 2);
        d.SetPen2D(g, d.style.loadColor, 0);
        d.DrawLine2D(g, at.x, p[l.from].y + LoadTail(s, horizontalLoads, verticalLoads, l.load.sum), at.x, at.y);
        g->SetElementCode(0, 0);
        d.DrawText2D(g, at.x, at.y, SKETCH_TEXT_CENTRE, l.label, l.code);
        d.SetColor2D(g, was, false);
      } else if (l.flags == 0x20) {
        // A load on the verified wall's axis: its label stands right of the
        // wall at the arrow's tail (the drawer's arrow length), off the
        // masonry and the arrow.
        d.DrawPointLoad2D(g, p[l.from], m, arrow, l.load.sum, 0, l.code, "", -1, false, 0);
        const double tail = LoadTail(s, horizontalLoads, verticalLoads, l.load.sum);
        const double half = s.dng / 2;
        // It stands a text height and a quarter above the values of the
        // storey's slab loads right of the wall that it would meet.
        double y = p[l.from].y + tail;
        for (const VerticalLoad& o : loads) {
          if (!o.shown || o.to < 0 || !(o.from == 116 || o.from == 118)) continue;
          if (const double other = lineValueBase(o); std::fabs(y - other) < 1.25 * th) y = other + 1.25 * th;
        }
        const COLORREF was = d.style.color;
        d.SetColor2D(g, d.style.loadColor, false);
        d.DrawText2D(g, p[l.from].x + half + 0.5 * u, y, 1, l.label, l.code);
        d.SetColor2D(g, was, false);
      } else if (const double base = l.from == 120 ? s.gsuLabelBase : l.from == 113 ? s.gsoLabelBase : -HUGE_VAL;
                 base > -HUGE_VAL) {
        // A label raised above the left slab's thickness text: the arrow
        // drawn on up to it.
        d.DrawPointLoad2D(g, p[l.from], m, arrow, l.load.sum, 0, l.code, "", -1, false, 0);
        const XY& at = p[l.from];
        const COLORREF was = d.style.color;
        d.SetColor2D(g, d.style.loadColor, false);
        if (base > at.y) {
          // The drawn-on part carries the load's code, as its arrow does, in
          // a solid pen (the horizontal loads leave an invisible one).
          g->SetElementCode(l.code, 2);
          d.SetPen2D(g, d.style.loadColor, 0);
          d.DrawLine2D(g, at.x, at.y + LoadTail(s, horizontalLoads, verticalLoads, l.load.sum), at.x, base);
          g->SetElementCode(0, 0);
          d.DrawText2D(g, at.x, base, l.flags, l.label, l.code);
        } else {
          // Below the slab, right-aligned a quarter of its height left of
          // the wall below.
          d.DrawText2D(g, std::min(at.x, p[5].x - 0.25 * s.textHeight), base, SKETCH_TEXT_RIGHT, l.label, l.code);
        }
        d.SetColor2D(g, was, false);
      } else if (underFloor(l)) {
        d.DrawPointLoad2D(g, p[l.from], m, arrow, l.load.sum, 0, l.code, "", -1, false, 0);
        drawUnderFloor(l);
      } else {
        d.DrawPointLoad2D(g, p[l.from], m, arrow, l.load.sum, 0, l.code, l.label, -1, false, l.flags);
      }
    }
  }

  // Ring beams of the side view, with the insulation strip of one whose
  // slab is on the right only.
  DrawRingBeams(d, g, p, {{s.bGsoRingBeam, 133, 135, c[kWandColorRingBeam]},
                          {s.bGsoRingBeamRight, 137, 139, c[kWandColorInsulation]},
                          {s.bGsuRingBeam, 125, 127, c[kWandColorRingBeam]},
                          {s.bGsuRingBeamRight, 129, 131, c[kWandColorInsulation]}});
  RefreshSketch2D(g);
}

void CWandData::DrawHobeDraft(CPlotwerk2D* g) {
  using namespace wand_sketch_2d;
  WandSketch s;
  GatherSketchData(s);
  WandSketchPoints p;
  CalcSketchPoints(p, s);
  // From the outer end of the farther left slab to that of the farther
  // right one, from the foot of the wall below to the head of the wall
  // above.
  const XY lowerLeft(std::min(p[4].x, p[31].x), p[16].y);
  const XY upperRight(std::max(p[11].x, p[38].x), p[43].y);
  if (!g) return;

  CSketchDrawer d;
  d.InitStyles();
  double textHeight = 0;
  textHeight = d.SetupSketch2D(g, lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y,
                               FontFactor(steu.schriftgrad2d) * 4, &textHeight, true, true);
  d.ResetExtents2D(g, lowerLeft, upperRight, 0xFFFFFF, 25);
  g->LockView(TRUE);
  g->DrawDimension(lowerLeft.x, lowerLeft.y, lowerLeft.x, lowerLeft.y, 0, 0, 0, 0, " ", 2, FALSE, 0);
  CreateDraftMenu2D(g, steu, kMenu2D);
  // The dialog's sketch has doubled text and no menu of its own.
  s.textHeight = 2 * textHeight;
  s.popUp = true;
  g->Clear();
  CreateDraftMenu2D(g, steu, SketchMenuFlags{});
  d.DrawTitle2D(g, StoreyTitle(nago.geschossart), 36, false, 16);
  d.SetPen2D(g, 0, 0);
  DrawSideView2D(g, p, s, true, false);
  d.FinishSketch2D(g);
}
