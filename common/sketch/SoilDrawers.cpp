// Further 2D drawers: polylines, bar rows, section profiles, support
// reactions, area loads, the soil sketch with its outline points and the
// split and half diagrams.
#include "AngleHelpers.h"
#include "NumberHelpers.h"
#include "NumericHelpers.h"
#include "PlaneGeometry.h"
#include "PointListTransform.h"
#include "SketchDrawer.h"
#include "TextLists.h"
#include "linguor.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace soildrawers {

// Fill of the load band in DrawAreaLoad2D; the three half colours below mark, in HalfDiagram, the
// base and level lines, the line at a third and the line at two thirds.
constexpr COLORREF kAreaLoadFill = 0xFFDAB5;
constexpr COLORREF kHalfRed = 0x4040C0;
constexpr COLORREF kHalfPink = 0xFF3787;
constexpr COLORREF kHalfGreen = 0x40C040;
constexpr int kArcSegments = 16;

// Every label in this file goes through this one lookup, so the metre and load units, the degree
// sign and the reaction letters share one translation context.
CString Tr(const char* text) { return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "Sketch", text)); }

// True for an empty list; false as soon as any value is NaN or infinite.
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The parabola through three points of increasing x, as strokes between
// kArcSegments + 1 points, each point mapped by `place` first.
template <class Place>
void DrawParabolaArc(CPlotwerk2D* c, XY p1, XY p2, XY p3, Place place) {
  // Strictly increasing x is required, so equal or reversed x draws nothing. HalfDiagram always
  // passes w/6 or w/2 as the middle x with w > 0, so its arcs pass this test.
  if (!(p1.x < p2.x && p2.x < p3.x)) return;
  XYVector points;
  MakeParabolaPoints(p1, p2.x, p2.y, p3.x, p3.y, kArcSegments, &points);
  // Written as i + 1 < size so that an empty point list does not wrap the unsigned index; fewer
  // than two points draw nothing.
  for (size_t i = 0; i + 1 < points.size(); i++) {
    XY a = place(points[i]), b = place(points[i + 1]);
    c->DrawLine(a.x, a.y, b.x, b.y);
  }
}

// 0 for a result that is no number.
double NumberOrZero(double v) { return std::isfinite(v) ? v : 0; }

// The load line shortened by `cut` at both ends (not when it is too short
// for that).
void ShortLine(XY a, XY b, double cut, XY* out) {
  // A zero length gives f = 0 below, so the division is never reached.
  double length = GetDistance(a, b.x, b.y);
  // The cut is made only on lines longer than four cuts: length 10 with cut 2 gives f = 0.2 and
  // keeps 20 % to 80 %; length 8 with cut 2 keeps the whole line.
  double f = length > 4 * cut ? cut / length : 0;
  out[0] = XY(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
  out[1] = XY(b.x - f * (b.x - a.x), b.y - f * (b.y - a.y));
}

}  // namespace soildrawers

// ------------------------------------------------------------- polyline

void DrawPolyline2D(CPlotwerk2D* c, XYVector points) {
  if (!c) return;
  for (size_t i = 0; i + 1 < points.size(); i++) {
    const XY& a = points[i];
    const XY& b = points[i + 1];
    // A segment with a non-finite end is skipped alone, so one bad point leaves a gap of two
    // segments and drawing goes on after it.
    if (!soildrawers::Finite({a.x, a.y, b.x, b.y})) continue;
    c->DrawLine(a.x, a.y, b.x, b.y);
  }
}

// -------------------------------------------------------------- bar row

void CSketchDrawer::DrawBarRow2D(CPlotwerk2D* c, LONG kind, COLORREF fillColour, XY start,
                                 std::vector<double> distances, double a, double b, double diameter,
                                 double leftOverhang, double rightOverhang) {
  using namespace soildrawers;
  if (!c || !Finite({start.x, start.y, a, b, diameter, leftOverhang, rightOverhang})) return;
  // Kind 1 turns every level downwards from start.y; any other kind builds upwards.
  const double sign = kind == 1 ? -1 : 1;
  auto level = [&](double h) { return start.y + sign * h; };
  // The overhang strokes reach from level a down to a − cut. For example, a = 10 and b = 4 give
  // cut = 4 + 1.5 = 5.5, so a stroke runs from 10 to 4.5.
  const double cut = b + 0.25 * std::fabs(a - b);
  std::vector<double> xs;
  double x = start.x;
  // Bars sit at running sums of the distances from start.x, at most kMaxSectionCount of them.
  // Summing stops at the first non-finite distance or sum, so start.x 0 with distances {5, 10,
  // NaN, 3} gives bars at 5 and 15 only.
  const size_t n = std::min(distances.size(), static_cast<size_t>(kMaxSectionCount));
  xs.reserve(n);
  for (size_t i = 0; i < n && std::isfinite(distances[i]); i++) {
    x += distances[i];
    if (!std::isfinite(x)) break;
    xs.push_back(x);
  }
  // Without any bar, the right end of the band falls back to start.x.
  const double lastX = xs.empty() ? start.x : xs.back();
  SketchStyleGuard2D guard(*this, c);
  auto stroke = [&](double sx) {
    style.color = 0;
    style.lineStyle = 1;
    ApplyStyle2D(c);
    c->DrawLine(sx, level(a), sx, level(a - cut));
  };
  // A negative overhang still draws its stroke, on the other side of start.x, but std::max below
  // keeps it from widening the band.
  if (leftOverhang != 0) stroke(start.x - leftOverhang);
  for (double bx : xs) {
    style.color = 0;
    style.lineStyle = 0;
    style.fillColor = fillColour;
    style.fillStyle = 0;
    ApplyStyle2D(c);
    // Each bar is a circle in fillColour, a line up to level a, and then a circle of a fifth of
    // the diameter in fill colour 0 over the first one.
    DrawCircle2D(c, bx, start.y, diameter);
    style.lineStyle = 1;
    ApplyStyle2D(c);
    c->DrawLine(bx, start.y, bx, level(a));
    style.lineStyle = 0;
    style.fillColor = 0;
    ApplyStyle2D(c);
    DrawCircle2D(c, bx, start.y, 0.2 * diameter);
  }
  if (rightOverhang != 0) stroke(lastX + rightOverhang);
  style.color = 0;
  style.lineStyle = 0;
  style.fillColor = fillColour;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  // The band between levels a − b and a: bars at 5 and 15 with overhangs 2 and −1 make it run from
  // x −2 to 15.
  DrawRect2D(c, start.x - std::max(0.0, leftOverhang), level(a - b), lastX + std::max(0.0, rightOverhang), level(a));
}

// ------------------------------------------------------ section profile

void CSketchDrawer::DrawSectionProfile2D(CPlotwerk2D* c, LONG kind, COLORREF colour, XY origin, double width,
                                         double height, double web, double flange, double padWidth,
                                         XYVector outline) {
  using namespace soildrawers;
  if (!c || !Finite({origin.x, origin.y, width, height, web, flange, padWidth})) return;
  // Rejects zero and negative sizes.
  if (!(width > 0) || !(height > 0)) return;
  for (const XY& p : outline)
    if (!Finite({p.x, p.y})) return;
  // upsideDown and mirrored are applied by place below; bit 0x1 also chooses the angle shape at
  // the next test.
  const bool upsideDown = (kind & 0x1) != 0, mirrored = (kind & 0x10) != 0;
  // Web and flange are taken by size only, so a negative thickness gives the same shape.
  const double w = width, h = height, t = std::fabs(web), f = std::fabs(flange);
  // Built upright on the origin; the flange on top.
  XYVector section;
  if (kind & 0x1) {
    // An angle: the leg on the left of the origin, the flange to the right.
    section = {XY(-0.5 * t, 0.0), XY(0.5 * t, 0.0), XY(0.5 * t, h - f), XY(w - 0.5 * t, h - f), XY(w - 0.5 * t, h),
               XY(-0.5 * t, h)};
  } else {
    // A T with haunches of half the flange thickness under the flange.
    const double k = 0.5 * f;
    // Ten corners, from the web's foot round to the left haunch. For example, w 20, h 30, t 2 and
    // f 4 give k = 2, the web's straight part ends at y 24 and the haunch meets the flange's
    // underside at x 3.
    section = {XY(-0.5 * t, 0.0),        XY(0.5 * t, 0.0),     XY(0.5 * t, h - f - k), XY(0.5 * t + k, h - f),
               XY(0.5 * w, h - f),       XY(0.5 * w, h),       XY(-0.5 * w, h),        XY(-0.5 * w, h - f),
               XY(-0.5 * t - k, h - f), XY(-0.5 * t, h - f - k)};
  }
  // The pad on top of the flange: its thickness follows the outline's
  // height (a twentieth of the section without an outline).
  const double outlineHeight = outline.empty() ? 0 : GetMaxY(outline) - GetMinY(outline);
  // An outline 8 high gives a pad 2 thick; without an outline, h 30 gives 1.5.
  const double padThickness = outlineHeight > 0 ? 0.25 * outlineHeight : 0.05 * h;
  // A pad width of zero or less falls back to half the section width.
  const double pw = padWidth > 0 ? padWidth : 0.5 * w;
  // Centred on the flange.
  const double padX = ((kind & 0x1) ? 0.5 * (w - t) : 0.0) - 0.5 * pw;
  XYVector pad = {XY(padX, h), XY(padX + pw, h), XY(padX + pw, h + padThickness), XY(padX, h + padThickness)};
  const double axisX = padX + 0.5 * pw;
  // The axis reaches from a tenth of h under the base to a tenth of h above the top of the
  // outline.
  XYVector axis = {XY(axisX, -0.1 * h), XY(axisX, h + padThickness + outlineHeight + 0.1 * h)};
  // Points are mirrored and flipped about the local origin before they are moved, so mirroring
  // acts about origin.x and not about the shifted points.
  auto place = [&](XYVector* points) {
    for (XY& p : *points) {
      if (mirrored) p.x = -p.x;
      if (upsideDown) p.y = -p.y;
      p.x += origin.x;
      p.y += origin.y;
    }
  };
  place(&section);
  place(&pad);
  place(&axis);
  SketchStyleGuard2D guard(*this, c);
  style.color = 0;
  style.lineStyle = 0;
  style.fillColor = colour;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawPolygon2D(c, section);
  style.fillColor = 0;
  ApplyStyle2D(c);
  DrawPolygon2D(c, pad);
  // The axis is drawn last among the three, in the section's colour and line style 1.
  style.color = colour;
  style.lineStyle = 1;
  ApplyStyle2D(c);
  c->DrawLine(axis[0].x, axis[0].y, axis[1].x, axis[1].y);
  if (outline.empty()) return;
  // The outline stands on the pad (hangs under it upside down), its own
  // x = 0 on the pad's middle.
  ScalePoints(&outline, XY(0.0, 0.0), mirrored ? -1 : 1);
  const double top = h + padThickness;
  // The outline's x = 0 goes onto the placed axis, on the mirrored side when mirrored.
  XY at(origin.x + (mirrored ? -axisX : axisX), 0);
  // Upright, the outline's lowest point is put on the pad's top; upside down, its highest point
  // goes under it. With top 31.5, an outline spanning y 0 to 8 and origin.y 0, the upright outline
  // spans 31.5 to 39.5 and the flipped one −39.5 to −31.5.
  at.y = upsideDown ? origin.y - top - GetMaxY(outline) : origin.y + top - GetMinY(outline);
  MovePoints(&outline, at.x, at.y);
  style.color = 0;
  style.lineStyle = 0;
  style.fillColor = colour;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawPolygon2D(c, outline);
}

// ---------------------------------------------------- support reactions

void CSketchDrawer::DrawSupportReactions2D(CPlotwerk2D* c, XY point, double arrowLength, double headSize,
                                           double size, bool labels, bool fromLeft, bool fromAbove,
                                           bool momentOneWay, bool fromRight, bool fromBelow, bool momentOtherWay) {
  using namespace soildrawers;
  if (!c) return;
  // −1 asks for a default from the text height: text height 2.5 gives arrows 5 long and heads
  // 1.875.
  const double s = size == -1 ? style.textHeight : size;
  const double L = arrowLength == -1 ? 2 * s : arrowLength;
  const double head = headSize == -1 ? 0.75 * s : headSize;
  // Checked after the defaults, so a non-finite text height stops the call whenever a default is
  // taken from it.
  if (!Finite({point.x, point.y, s, L, head})) return;
  const double x = point.x, y = point.y;
  SketchStyleGuard2D guard(*this, c);
  if (labels) {
    c->FitView();
    style.textSize = 16;
    style.textHeight = static_cast<float>(s);
  }
  style.color = style.arrowColor;
  style.fillColor = style.arrowColor;
  style.lineStyle = 0;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  const CString P = Tr("P"), H = Tr("H"), M = Tr("M");
  auto letter = [&](const CString& text, double lx, double ly, bool rightAligned) {
    if (!labels) return;
    // A right-aligned label is moved left by its width, so it ends at lx, left of the arrow coming
    // from the left.
    double w = rightAligned ? c->GetTextWidth(style.textHeight, text) : 0;
    DrawTextAt2D(c, lx - w, ly, text, 0);
  };
  if (fromLeft) {
    // Each reaction arrow starts L away from the point on its side and runs to the point.
    DrawArrowHead2D(c, XY(x - L, y), point, head, 0);
    letter(H, x - L - 0.2 * s, y - 0.5 * s, true);
  }
  if (fromAbove) {
    DrawArrowHead2D(c, XY(x, y + L), point, head, 0);
    letter(P, x + 0.3 * s, y + L - s, false);
  }
  if (fromRight) {
    DrawArrowHead2D(c, XY(x + L, y), point, head, 0);
    letter(H, x + L + 0.2 * s, y - 0.5 * s, false);
  }
  if (fromBelow) {
    DrawArrowHead2D(c, XY(x, y - L), point, head, 0);
    letter(P, x + 0.3 * s, y - L, false);
  }
  // Moment arcs of 0.6 L about the point: the one way over the top from 30
  // to 150 degrees with the head at 150, the other way under it from 330
  // to 210 degrees with the head at 210. The arcs end at the head's base.
  const double r = 0.6 * std::fabs(L);
  // The angle whose chord equals the head length, so the arc stops where the head begins. L 5 and
  // head 1.875 give r 3 and turn = 2·asin(0.3125) ≈ 36.4°; std::min caps it at 180° when the head
  // is longer than the diameter.
  const double turn = r > 0 ? 2 * std::asin(std::min(1.0, std::fabs(head) / (2 * r))) : 0;
  auto arc = [&](double fromDeg, double toDeg, double tipDeg, double baseDeg) {
    XY s1 = GetPolarPoint(x, y, DegToRad(fromDeg), r), s2 = GetPolarPoint(x, y, DegToRad(toDeg), r);
    // The arc is drawn with fill style 3 and the head with fill style 0.
    style.fillStyle = 3;
    ApplyStyle2D(c);
    c->DrawArc(x, y, s1.x, s1.y, s2.x, s2.y);
    style.fillStyle = 0;
    ApplyStyle2D(c);
    DrawArrowHead2D(c, GetPolarPoint(x, y, DegToRad(baseDeg), r), GetPolarPoint(x, y, DegToRad(tipDeg), r), head, 0);
  };
  const double turnDeg = RadToDeg(turn);
  if (momentOneWay) {
    // With the turn of 36.4°, this arc runs from 30° to about 113.6°, and the head spans 113.6° to
    // 150°.
    arc(30, 150 - turnDeg, 150, 150 - turnDeg);
    double w = c->GetTextWidth(style.textHeight, M);
    // M is centred over the point, 0.2 s above the top of the arc; the other M below sits 1.2 s
    // under the arc.
    letter(M, x - 0.5 * w, y + r + 0.2 * s, false);
  }
  if (momentOtherWay) {
    arc(210 + turnDeg, 330, 210, 210 + turnDeg);
    double w = c->GetTextWidth(style.textHeight, M);
    letter(M, x - 0.5 * w, y - r - 1.2 * s, false);
  }
}

// ------------------------------------------------------------ area load

void CSketchDrawer::DrawAreaLoad2D(CPlotwerk2D* c, XY start, XY end, double reference, double size, double value1,
                                   double value2, double angle, LONG code, CString label1, CString label2,
                                   double headPercent) {
  using namespace soildrawers;
  if (!c || !Finite({start.x, start.y, end.x, end.y, reference, size, value1, value2, angle, headPercent})) return;
  // Ends that agree to four decimals make no line to draw along.
  if (IsEqualRounded(start.x, end.x, 4) && IsEqualRounded(start.y, end.y, 4)) return;
  if (value1 == 0 && value2 == 0) return;
  // Puts the line left to right; values and labels are swapped with the ends so that each stays at
  // its own end.
  if (end.x < start.x) {
    std::swap(start, end);
    std::swap(value1, value2);
    std::swap(label1, label2);
  }
  // A negative percentage gives the default 35 % of size, for example 3.5 for size 10.
  const double head = size * (headPercent < 0 ? 35 : headPercent) / 100;
  // With a positive reference, the largest magnitude stands 0.6 × size high: reference 20, size 10
  // and value 10 give 3. Otherwise the raw magnitude is used; the sign is dropped in either case.
  auto ordinate = [&](double v) { return reference > 0 ? std::fabs(v) / reference * 0.6 * size : std::fabs(v); };
  const double L = GetDistance(start, end.x, end.y), off = 0.2 * size;
  const double o1 = ordinate(value1), o2 = ordinate(value2), om = 0.5 * (o1 + o2);
  // Built along the x axis from the start: two halves of the band, the
  // upper corners shifted by 0.2 x size in the direction of the angle.
  XY shift(0.0, 0.0);
  // Only the upper corners take the shift, so a non-zero angle makes the band lean while its foot
  // stays on the line.
  if (angle != 0) shift = GetPolarPoint(0, 0, DegToRad(angle), off);
  // Two quadrilaterals split at mid-length, each listed foot left, foot right, top right, top
  // left; they meet at the mean height om.
  XYVector band = {XY(0.0, off),
                   XY(0.5 * L, off),
                   XY(0.5 * L + shift.x, off + om + shift.y),
                   XY(shift.x, off + o1 + shift.y),
                   XY(0.5 * L, off),
                   XY(L, off),
                   XY(L + shift.x, off + o2 + shift.y),
                   XY(0.5 * L + shift.x, off + om + shift.y)};
  // Four arrows from the upper edge at 0, 1/3, 2/3 and the whole length to
  // the line.
  XYVector arrows;
  for (int i = 0; i < 4; i++) {
    double u = L * i / 3.0;
    // The arrow's tail lies on the sloping upper edge, linear from o1 to o2.
    double o = o1 + (o2 - o1) * i / 3.0;
    arrows.push_back(XY(u + shift.x, off + o + shift.y));
    arrows.push_back(XY(u, 0.0));
  }
  const double th = style.textHeight;
  const double w2 = c->GetTextWidth(th, label2);
  // label1 starts at the left end and label2 ends at L; std::max keeps both above a band whose top
  // is lifted by the shift.
  XYVector labels = {XY(0.0, off + o1 + 0.25 * th + std::max(0.0, shift.y)),
                     XY(L - w2, off + o2 + 0.25 * th + std::max(0.0, shift.y))};
  // Band, arrows and labels must all turn by this same angle about the start, or they would part.
  const double turn = GetLineAngle(start.x, start.y, end.x, end.y);
  RotateAndMove(&band, turn, start.x, start.y);
  RotateAndMove(&arrows, turn, start.x, start.y);
  RotateAndMove(&labels, turn, start.x, start.y);

  SketchStyleGuard2D guard(*this, c);
  if (code != 0) {
    // A non-zero code tags the shapes drawn next; it is reset to 0 at the end, so later drawings
    // are not tagged.
    c->SetElementCode(code, 2);
  } else {
    c->SetElementCode(0, 0);
  }
  style.color = style.loadColor;
  style.lineStyle = 0;
  style.fillColor = kAreaLoadFill;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  // The first four corners form the left half and the last four the right half.
  DrawPolygon2D(c, XYVector(band.begin(), band.begin() + 4));
  DrawPolygon2D(c, XYVector(band.begin() + 4, band.end()));
  style.fillColor = style.loadColor;
  ApplyStyle2D(c);
  // Arrows are stored as tail and tip pairs, hence the step of 2.
  for (size_t i = 0; i < arrows.size(); i += 2) DrawArrowHead2D(c, arrows[i], arrows[i + 1], head, 0);
  const double degrees = RadToDeg(turn);
  if (!label1.IsEmpty()) DrawRotatedText2D(c, degrees, labels[0], label1, code);
  if (!label2.IsEmpty()) DrawRotatedText2D(c, degrees, labels[1], label2, code);
  c->SetElementCode(0, 0);
}

// ---------------------------------------------------------- soil sketch

bool CalcSoilSketchPoints(double a, double wallHeight, double wallWidth, double soilHeight, double soilWidth,
                          double slope, SoilSketchPoints* out) {
  using namespace soildrawers;
  if (!out) return false;
  *out = SoilSketchPoints();
  if (!Finite({a, wallHeight, wallWidth, soilHeight, soilWidth, slope})) return false;
  // The soil may have zero height, but a, the wall's height and the wall's width must be positive.
  if (!(a > 0) || !(wallHeight > 0) || !(wallWidth > 0) || soilHeight < 0) return false;
  // Slopes of ±90° or steeper are drawn flat.
  if (std::fabs(slope) >= 3.141592653589793 / 2) slope = 0;
  const double w = wallWidth, H = wallHeight, hs = soilHeight;
  // Without a positive soil width the soil reaches 0.8 a past the wall: w 50 and a 300 give xr
  // 290.
  const double xr = w + (soilWidth > 0 ? soilWidth : 0.8 * a);
  const XY S(w, hs);
  // The sloped surface runs from the wall until it is 0.2 a higher (lower
  // for a falling slope, at most down to 0) or reaches the far edge.
  XY E(xr, hs + CalcTan(slope, xr - w));
  XY K = E;
  bool knee = false;
  // Example: a 300, hs 100 and a rising slope of 30° give levelY 160; the slope reaches it at x ≈
  // 50 + 60 / tan 30° ≈ 153.9, which is short of 290, so the knee is (153.9, 160) and E becomes
  // (290, 160).
  if (slope != 0) {
    const double levelY = slope > 0 ? hs + 0.2 * a : std::max(0.0, hs - 0.2 * a);
    XY cross = GetIntersection(CLine2D(S, XY(S.x + CalcCos(slope, 1), S.y + CalcSin(slope, 1))),
                               CLine2D(XY(w, levelY), XY(xr, levelY)));
    // The knee counts only strictly between the wall and the far edge; otherwise the slope runs on
    // to the far edge unbroken.
    if (std::isfinite(cross.x) && cross.x > S.x && cross.x < xr) {
      K = XY(cross.x, levelY);
      E = XY(xr, levelY);
      knee = true;
    }
  }
  // Only an unbroken falling slope can end below 0; it is cut off at ground level.
  if (E.y < 0) E.y = 0;
  out->wall = {XY(0.0, 0.0), XY(w, 0.0), XY(w, H), XY(0.0, H)};
  // The soil is outlined from the wall's foot along the ground, up the far edge, back over the
  // surface and down to the slope start.
  out->soil = {XY(w, 0.0), XY(xr, 0.0), E};
  if (knee) out->soil.push_back(K);
  out->soil.push_back(S);
  // A ground strip 0.1 a deep, starting 0.2 a left of the wall.
  out->ground = {XY(-0.2 * a, -0.1 * a), XY(xr, -0.1 * a), XY(xr, 0.0), XY(-0.2 * a, 0.0)};
  out->slopeStart = S;
  out->loadSize = 0.08 * a;
  // The loads: on the slope and on the level part, or on the two halves
  // of a surface without a knee.
  const XY split = knee ? K : XY(0.5 * (S.x + E.x), 0.5 * (S.y + E.y));
  ShortLine(S, split, 0.02 * a, out->load1);
  ShortLine(split, E, 0.02 * a, out->load2);
  const double top = std::max({H, hs, E.y, K.y});
  // The margins take in the ground strip, which starts at −0.2 a and lies 0.1 a deep.
  out->extentLow = XY(-0.3 * a, -0.2 * a);
  out->extentHigh = XY(xr + 0.1 * a, top + 0.2 * a);
  return true;
}

XYPair CSketchDrawer::DrawSoilSketch2D(CPlotwerk2D* c, double wallHeight, double wallWidth, double soilHeight,
                                       double soilWidth, double slope, double load1, double load2, double textSize,
                                       bool dimensions, bool loads) {
  using namespace soildrawers;
  XYPair frame;
  if (!c || !Finite({slope, load1, load2, textSize})) return frame;
  // The sketch's scale is its largest size: heights 400 and 300 with widths 50 and 200 give a =
  // 400.
  const double a = std::max({wallHeight, soilHeight, wallWidth + std::max(0.0, soilWidth)});
  SoilSketchPoints pts;
  if (!CalcSoilSketchPoints(a, wallHeight, wallWidth, soilHeight, soilWidth, DegToRad(slope), &pts)) return frame;
  SketchStyleGuard2D guard(*this, c);
  // The frame as SetupSketch2D makes it, keeping the fitted corners.
  c->Clear();
  style.color = 0xFFFFFF;
  style.lineStyle = 4;
  ApplyStyle2D(c);
  // A diagonal across the extents in line style 4 gives FitView the whole sketch to fit; the
  // fitted window's corners then come back in frame.
  c->DrawLine(pts.extentLow.x, pts.extentLow.y, pts.extentHigh.x, pts.extentHigh.y);
  c->FitView();
  c->SetZoomWindow(0, 0, 0, 0);
  FitExtentsToWindow(c, &frame.p1, &frame.p2, true);
  style.textSize = 16;
  // Text height is 4 × textSize per cent of the frame's height: a frame 500 high with textSize 1
  // gives 20.
  style.textHeight = static_cast<float>(4 * textSize * std::fabs(frame.p2.y - frame.p1.y) / 100);
  ApplyStyle2D(c);

  style.color = 0;
  style.lineStyle = 0;
  style.fillColor = SoilSketchPoints::kWallColour;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawPolygon2D(c, pts.wall);
  // The soil alone has its own line colour and fill style 1.
  style.color = 0xC04040;
  style.fillColor = SoilSketchPoints::kSoilColour;
  style.fillStyle = 1;
  ApplyStyle2D(c);
  DrawPolygon2D(c, pts.soil);
  style.color = 0;
  style.fillColor = SoilSketchPoints::kGroundColour;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawPolygon2D(c, pts.ground);

  if (dimensions) {
    const CString m = Tr(" m");
    const double xd = -0.1 * a, yd = wallHeight + 0.05 * a;
    // Values are divided by 100 and shown with two decimals before the metre unit.
    DrawAutoDimension2D(c, xd, 0, xd, wallHeight, DoubleToString(wallHeight / 100, 2) + m, 0, 0, 0);
    DrawAutoDimension2D(c, 0, yd, wallWidth, yd, DoubleToString(wallWidth / 100, 2) + m, 0, 0, 0);
    const XY S = pts.slopeStart;
    // The angle is marked at the slope start, against a level leg 0.2 a long.
    DrawAngleMark2D(c, S.x, S.y, S.x + 0.2 * a, S.y, DegToRad(slope), DoubleToString(slope, 2) + Tr(" °"), 0);
  }
  if (loads) {
    // The larger load's band stands 0.6 × loadSize high and the other is scaled to it. Each load
    // passes the same value at both ends, so its band is uniform, at angle 0, untagged and with
    // one label.
    const double reference = std::max(std::fabs(load1), std::fabs(load2));
    const CString unit = Tr(" kN/m²");
    DrawAreaLoad2D(c, pts.load1[0], pts.load1[1], reference, pts.loadSize, load1, load1, 0, 0,
                   DoubleToString(load1, 2) + unit, CString(), -1);
    DrawAreaLoad2D(c, pts.load2[0], pts.load2[1], reference, pts.loadSize, load2, load2, 0, 0,
                   DoubleToString(load2, 2) + unit, CString(), -1);
  }
  return frame;
}

// ------------------------------------------------- split and half diagrams

namespace soildrawers {

// The corners of the two halves, their four heights and two bulges, and the two arrow sizes.
struct SplitParts {
  XY leftLow, leftHigh, rightLow, rightHigh;
  double r1, r2, r3, r4, e1, e2, arrow1, arrow2;
};

SplitParts SplitDiagram(XY corner1, XY corner2, double v1, double v2, double v3, double v4, double e1, double e2,
                        double reference, double size, bool arrows1, bool arrows2) {
  SplitParts p;
  const double W = corner2.x - corner1.x, H = corner2.y - corner1.y;
  p.leftLow = corner1;
  p.leftHigh = XY(corner1.x + 0.5 * W, corner2.y);
  // The right half starts three quarters of the way across, leaving a quarter-width gap after the
  // left half.
  p.rightLow = XY(corner1.x + 0.75 * W, corner1.y);
  p.rightHigh = corner2;
  // r1 and r3 are values over the reference, and r2 and r4 are relative differences from it, all
  // times the height. A zero reference gives infinity or NaN, which become 0.
  p.r1 = NumberOrZero(v1 / reference) * H;
  p.r2 = NumberOrZero((v2 - reference) / reference) * H;
  p.r3 = NumberOrZero(v3 / reference) * H;
  p.r4 = NumberOrZero((v4 - reference) / reference) * H;
  // The larger |e| bulges 0.05 |W|: W 200, e1 4 and e2 −2 give scale 2.5, so the bulges are 10 and
  // −5. Both e zero gives 0 here.
  const double scale = NumberOrZero(0.05 * std::fabs(W) / std::max(std::fabs(e1), std::fabs(e2)));
  p.e1 = NumberOrZero(e1 * scale);
  p.e2 = NumberOrZero(e2 * scale);
  p.arrow1 = arrows1 ? 0.75 * size : 0;
  // Without arrows2, the size is negative, which HalfDiagram takes as no sag arrows.
  p.arrow2 = arrows2 ? 0.5 * size : -1 * size;
  return p;
}

}  // namespace soildrawers

void CSketchDrawer::DrawSplitDiagram2D(CPlotwerk2D* c, XY corner1, XY corner2, double v1, double v2, double v3,
                                       double v4, double e1, double e2, double reference, double size, bool arrows1,
                                       bool arrows2) {
  using namespace soildrawers;
  // Only the corners and size are checked; the values go through NumberOrZero.
  if (!c || !Finite({corner1.x, corner1.y, corner2.x, corner2.y, size})) return;
  SplitParts p = SplitDiagram(corner1, corner2, v1, v2, v3, v4, e1, e2, reference, size, arrows1, arrows2);
  // The left half is mirrored, so its u runs from its outer end.
  DrawHalfDiagram2D(c, p.leftLow, p.leftHigh, p.r1, p.r2, p.e1, p.arrow1, p.arrow2, true);
  DrawHalfDiagram2D(c, p.rightLow, p.rightHigh, p.r3, p.r4, p.e2, p.arrow1, p.arrow2, false);
}

void CSketchDrawer::DrawSplitDiagram2DVariant(CPlotwerk2D* c, XY corner1, XY corner2, double v1, double v2,
                                              double v3, double v4, double e1, double e2, double reference,
                                              double size, bool arrows1, bool arrows2) {
  using namespace soildrawers;
  if (!c || !Finite({corner1.x, corner1.y, corner2.x, corner2.y, size})) return;
  SplitParts p = SplitDiagram(corner1, corner2, v1, v2, v3, v4, e1, e2, reference, size, arrows1, arrows2);
  DrawHalfDiagram2DVariant(c, p.leftLow, p.leftHigh, p.r1, p.r2, p.e1, p.arrow1, p.arrow2, 0);
  // In the variant, the right half gets a level line at the left half's first height r1.
  DrawHalfDiagram2DVariant(c, p.rightLow, p.rightHigh, p.r3, p.r4, p.e2, p.arrow1, p.arrow2, p.r1);
}

namespace soildrawers {

// The half diagram in local coordinates u (0 .. w along the part, from its
// outer end when mirrored) and v (up from the base), then placed.
void HalfDiagram(CSketchDrawer& d, CPlotwerk2D* c, XY corner1, XY corner2, double h1, double h2, double bulge,
                 double arrow1, double arrow2, bool mirrored, double level) {
  if (!c || !Finite({corner1.x, corner1.y, corner2.x, corner2.y, h1, h2, bulge, arrow1, arrow2, level})) return;
  const double x0 = std::min(corner1.x, corner2.x), x1 = std::max(corner1.x, corner2.x);
  const double w = x1 - x0, y0 = corner1.y;
  if (!(w > 0)) return;
  // A zero bulge is drawn as a sag of 0.001, so the sag arrows still have a side.
  if (bulge == 0) bulge = 0.001;
  auto place = [&](XY p) { return XY(mirrored ? x1 - p.x : x0 + p.x, y0 + p.y); };
  auto line = [&](XY a, XY b) {
    XY pa = place(a), pb = place(b);
    c->DrawLine(pa.x, pa.y, pb.x, pb.y);
  };
  // The upper curve: up to h1 at a third, over to h2 at two thirds (its
  // middle lifted by a tenth of the difference), down to the base at the
  // end; the sag under the base.
  const XY A(0.0, 0.0), B(w / 3, h1), C(2 * w / 3, h2), D(w, 0.0);
  // Guide points lie at 0.9 of the heights. For example, w 60, h1 10 and h2 20 give B (20, 10), C
  // (40, 20), ab (10, 9), bc (30, 16) and cd (50, 18).
  const XY ab(w / 6, 0.9 * h1), bc(0.5 * w, 0.5 * (h1 + h2) + 0.1 * std::fabs(h2 - h1)), cd(5 * w / 6, 0.9 * h2);
  auto curve = [&](double u) {
    auto through = [](XY p, XY q, XY r, double x) {
      // GetParabolaPoint is given x as an offset from the first point.
      XY pt = GetParabolaPoint(p.x, p.y, q.x, q.y, r.x, r.y, x - p.x);
      return pt.y;
    };
    if (u <= B.x) return through(A, ab, B, u);
    if (u <= C.x) return through(B, bc, C, u);
    return through(C, cd, D, u);
  };
  SketchStyleGuard2D guard(d, c);
  d.style.lineStyle = 0;
  d.style.fillStyle = 3;
  d.style.color = kHalfRed;
  d.ApplyStyle2D(c);
  // The base line reaches 5 % beyond both ends.
  line(XY(-0.05 * w, 0.0), XY(1.05 * w, 0.0));
  if (level != 0) line(XY(0.0, level), XY(w, level));
  d.style.color = kHalfPink;
  d.ApplyStyle2D(c);
  line(XY(B.x, 0.0), B);
  d.style.color = kHalfGreen;
  d.ApplyStyle2D(c);
  line(XY(C.x, 0.0), C);
  d.style.color = 0;
  d.ApplyStyle2D(c);
  DrawParabolaArc(c, A, ab, B, place);
  DrawParabolaArc(c, B, bc, C, place);
  DrawParabolaArc(c, C, cd, D, place);
  // The sag parabola through (0, 0), (w/2, −bulge) and (w, 0) is the same curve as the formula
  // used for the sag arrows.
  DrawParabolaArc(c, A, XY(0.5 * w, -bulge), D, place);
  d.style.fillStyle = 0;
  d.style.fillColor = d.style.color;
  d.ApplyStyle2D(c);
  // From the curve down to 0.02 w above the base, in two rows of three
  // steps (the two halves); up from 0.05 w under the sag to 0.01 w under
  // it, in one row of six steps.
  if (arrow1 > 0) {
    for (int i = 0; i < 6; i++) {
      // Arrows stand at the middles of the six sixths: u = w/12, 3w/12, … 11w/12.
      double u = (i + 0.5) * w / 6;
      // The tips stop 0.02 w off the base, on the side given by the sign of h1 + h2.
      d.DrawArrowHead2D(c, place(XY(u, curve(u))), place(XY(u, 0.02 * w * (h1 + h2 >= 0 ? 1 : -1))), arrow1, 0);
    }
  }
  if (arrow2 > 0) {
    for (int i = 0; i < 6; i++) {
      double u = (i + 0.5) * w / 6;
      // Zero at both ends and −bulge at u = w/2.
      double sag = -bulge * (1 - std::pow(2 * u / w - 1, 2));
      double sign = bulge >= 0 ? 1 : -1;
      // The arrows come from 0.05 w beyond the sag and stop 0.01 w beyond it, on the side away
      // from the base.
      d.DrawArrowHead2D(c, place(XY(u, sag - sign * 0.05 * w)), place(XY(u, sag - sign * 0.01 * w)), arrow2, 0);
    }
  }
}

}  // namespace soildrawers

void CSketchDrawer::DrawHalfDiagram2D(CPlotwerk2D* c, XY corner1, XY corner2, double h1, double h2, double bulge,
                                      double arrow1, double arrow2, bool mirrored) {
  // Always without a level line; the mirroring is chosen by the caller.
  soildrawers::HalfDiagram(*this, c, corner1, corner2, h1, h2, bulge, arrow1, arrow2, mirrored, 0);
}

void CSketchDrawer::DrawHalfDiagram2DVariant(CPlotwerk2D* c, XY corner1, XY corner2, double h1, double h2,
                                             double bulge, double arrow1, double arrow2, double level) {
  // Never mirrored; a non-zero level adds its line.
  soildrawers::HalfDiagram(*this, c, corner1, corner2, h1, h2, bulge, arrow1, arrow2, false, level);
}
