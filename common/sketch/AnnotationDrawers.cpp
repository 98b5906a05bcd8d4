// Annotation of the sketches: straight and rotation arrows, dimensions,
// rebar groups, the coordinate-axis symbol and rectangles with one
// emphasised edge; lines and line loads in 2D and 3D; hinge symbols.
#include "AngleHelpers.h"
#include "NumberHelpers.h"
#include "NumericHelpers.h"
#include "PlaneGeometry.h"
#include "SketchDrawer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr LONG kPickColour = 0xC04040;

bool SamePoint4(double x1, double y1, double x2, double y2) {
  return IsEqualRounded(x1, x2, 4) && IsEqualRounded(y1, y2, 4);
}
}  // namespace

// ------------------------------------------------------------- arrows

void CSketchDrawer::DrawArrowHead2D(CPlotwerk2D* c, XY from, XY tip, double headLength, LONG code) {
  if (!c) return;
  // A component that rounds to 0 becomes tiny, so the direction is always
  // defined.
  double dy = tip.y - from.y;
  if (IsEqualRounded(dy, 0, 4)) dy = 0.0001;
  double dx = tip.x - from.x, base = 0;
  if (IsEqualRounded(dx, 0, 4))
    dx = 0.0001;
  else if (dx < 0)
    base = 3.141592653589793;
  double a = CalcAtan(dx, dy) + base, s = headLength, w = headLength / 3;
  XYVector head = {
      tip,
      XY(tip.x - CalcCos(a, s) + CalcSin(a, w), tip.y - CalcSin(a, s) - CalcCos(a, w)),
      XY(tip.x - CalcCos(a, s) - CalcSin(a, w), tip.y - CalcSin(a, s) + CalcCos(a, w)),
  };
  if (code != 0) {
    c->SetElementCode(code, 2);
    c->SetStyle(kPickColour, 0, 3, TRUE);
  }
  c->DrawLine(from.x, from.y, tip.x, tip.y);
  DrawPolygon2D(c, head);
  if (code != 0) {
    c->SetElementCode(0, 0);
    ApplyStyle2D(c);
  }
}

void CSketchDrawer::DrawRotationArrow2D(CPlotwerk2D* c, XY centre, XY start, double angle, double headPercent,
                                        LONG code) {
  if (!c) return;
  double r = GetDistance(centre, start.x, start.y);
  double a0 = GetLineAngle(centre.x, centre.y, start.x, start.y);
  double aEnd = a0 + DegToRad(angle);
  double s = r * (headPercent < 0 ? 60 : headPercent) / 100;
  XY end = GetPolarPoint(centre.x, centre.y, aEnd, r);
  XY base = GetPolarPoint(centre.x, centre.y, aEnd - CalcAtan(r, s), r);
  SketchStyleGuard2D guard(*this, c);
  style.fillStyle = 3;
  ApplyStyle2D(c);
  // The arc ends at the base of the head; only shaft and head carry the code.
  c->DrawArc(centre.x, centre.y, start.x, start.y, base.x, base.y);
  if (code != -1) {
    c->SetElementCode(code, code != 0 ? 2 : 0);
    if (code != 0)
      c->SetStyle(kPickColour, 0, 3, TRUE);
    else
      ApplyStyle2D(c);
  }
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawArrowHead2D(c, base, end, s, 0);
  if (code != -1) {
    c->SetElementCode(0, 0);
    ApplyStyle2D(c);
  }
}

// --------------------------------------------------------- dimensions

void CSketchDrawer::DrawDimension2D(CPlotwerk2D* c, double x1, double y1, double x2, double y2, double offset,
                                    double offset2, CString text, LONG code, double tickSize, short lastValue) {
  if (!c || (x1 == x2 && y1 == y2)) return;
  if (tickSize <= 0) tickSize = 0.5 * style.textHeight;
  // A negative offset: the points move left by 1 + |offset| and the line is
  // drawn one unit to their right, |offset| left of the given points. The
  // control's right is +x only for points that run upwards: points given
  // top to bottom are taken bottom to top, else the line would land two
  // units further left.
  if (offset < 0) {
    if (y2 < y1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    x1 -= 1 - offset;
    x2 -= 1 - offset;
    offset = 1.0;
  }
  SketchStyleGuard2D guard(*this, c);
  c->SetElementCode(code, code != 0 ? 2 : 0);
  style.color = style.annotationColor;
  style.lineStyle = 0;
  ApplyStyle2D(c);
  c->DrawDimension(x1, y1, x2, y2, offset, offset2, style.textHeight, tickSize, text, 2, FALSE, lastValue);
  c->SetElementCode(0, 0);
}

// ------------------------------------------------------------- rebars

void CSketchDrawer::DrawRebars2D(CPlotwerk2D* c, XY centre, LONG layout, double diameter) {
  if (!c) return;
  double x = centre.x, y = centre.y, d = diameter, s = 1.5 * diameter;
  XYVector bars;
  switch (layout) {
    case 1: bars = {XY(x, y)}; break;
    case 2: bars = {XY(x - d, y), XY(x + d, y)}; break;
    case 3: bars = {XY(x - d, y - d), XY(x + d, y - d), XY(x, y + d)}; break;
    case 4: bars = {XY(x - d, y - d), XY(x + d, y - d), XY(x - d, y + d), XY(x + d, y + d)}; break;
    case 5:
      bars = {XY(x - s, y - d), XY(x, y - d), XY(x + s, y - d), XY(x - d, y + d), XY(x + d, y + d)};
      break;
    case 6:
      bars = {XY(x - s, y - d), XY(x, y - d), XY(x + s, y - d), XY(x - s, y + d), XY(x, y + d), XY(x + s, y + d)};
      break;
    case 7:
      bars = {XY(x - d, y - s), XY(x + d, y - s), XY(x - s, y), XY(x, y),
              XY(x + s, y),     XY(x - d, y + s), XY(x + d, y + s)};
      break;
    case 8:
      bars = {XY(x - s, y - s), XY(x, y - s), XY(x + s, y - s), XY(x - s, y),
              XY(x, y),         XY(x + s, y), XY(x - d, y + s), XY(x + d, y + s)};
      break;
    default:
      for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) bars.push_back(XY(x + i * s, y + j * s));
  }
  SketchStyleGuard2D guard(*this, c);
  style.color = 0;
  style.lineStyle = 0;
  style.fillColor = 0;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  for (const XY& bar : bars) DrawCircle2D(c, bar.x, bar.y, d);
}

void CSketchDrawer::DrawCircle2DAt(CPlotwerk2D* c, XY centre, double diameter) {
  DrawCircle2D(c, centre.x, centre.y, diameter);
}

// -------------------------------------------------------- axis symbol

CSketchDrawer::AxisSymbolSize CSketchDrawer::AxisSymbolSize2D(double size, double textHeight) {
  // The letters stand as high as the sketch's texts at least: a small
  // symbol's own share of its size would leave them unreadable.
  const double letter = std::max(0.35 * size, textHeight);
  // Arrows kAxisArrowLetters letters long where the symbol's share of the
  // view is shorter, up to one and a half times that share (the room the
  // sketches' frames keep for the symbol below their views' texts): in a
  // narrow or tall drawing (a tenth of its width) the symbol shrank until
  // its letters stood a few pixels apart.
  const double arrow = std::max(size, std::min(kAxisArrowLetters * letter, 1.5 * size));
  // A symbol in a corner stands at the view's edges: the control keeps its
  // margin from the pane's border beyond them.
  return {arrow, letter, 0};
}

void CSketchDrawer::DrawAxisSymbol2D(CPlotwerk2D* c, LONG position, bool firstReversed, CString firstLetter,
                                     bool secondReversed, CString secondLetter, LONG sizePercent) {
  if (!c) return;
  c->FitView();
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  c->GetExtents(&xmin, &ymin, &xmax, &ymax);
  const AxisSymbolSize size =
      AxisSymbolSize2D(std::min(std::fabs(ymin - ymax), std::fabs(xmin - xmax)) * sizePercent / 100.0, style.textHeight);
  const double L = size.arrow, hL = size.letter;
  const double head = 0.25 * L;
  const double inset = size.inset;
  // The first arrow's letter stands below its tip, the second's beside its
  // tip on the side away from the first arrow: the arrow between them keeps
  // them apart at any size (on the same side they met in a small symbol),
  // and both stay within the square the arrows span.
  const double w1 = c->GetTextWidth(hL, firstLetter), w2 = c->GetTextWidth(hL, secondLetter);
  const double gap = 0.25 * hL + head / 3;   // clear of the arrow's head
  double x = 0, y = 0;
  if (position & 0x1) x = xmin + inset;
  if (position & 0x2) x = xmax - inset;
  if (position & 0x20) x = GetMiddle(xmin, xmax);
  if (position & 0x8) y = ymin + inset;
  if (position & 0x4) y = ymax - inset;
  if (position & 0x10) y = GetMiddle(ymin, ymax);
  if (position & 0x1) x += firstReversed ? L : gap + w2;
  if (position & 0x2) x -= firstReversed ? gap + w2 : L;
  if ((position & 0x4) && secondReversed) y -= L;
  if ((position & 0x8) && !secondReversed) y += L;
  if (position & 0x20) x += firstReversed ? 0.5 * L : -0.5 * L;
  if (position & 0x10) y += secondReversed ? -0.5 * L : 0.5 * L;
  XY origin(x, y);
  XY h(firstReversed ? x - L : x + L, y);
  XY v(x, secondReversed ? y + L : y - L);
  const double e = secondReversed ? -0.1 * L : 0.1 * L + 1.2 * hL;   // clear of the arrow below it
  XY firstAt(firstReversed ? h.x : h.x - w1, h.y - e);
  XY secondAt(firstReversed ? v.x + gap : v.x - gap - w2, secondReversed ? v.y - hL : v.y);
  SketchStyleGuard2D guard(*this, c);
  style.color = 0x808080;
  style.lineStyle = 0;
  style.fillColor = 0x808080;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  style.textSize = 16;
  style.textHeight = static_cast<float>(hL);
  ApplyStyle2D(c);
  DrawArrowHead2D(c, origin, h, head, 0);
  DrawArrowHead2D(c, origin, v, head, 0);
  DrawTextAt2D(c, firstAt.x, firstAt.y, firstLetter, 0);
  DrawTextAt2D(c, secondAt.x, secondAt.y, secondLetter, 0);
}

// --------------------------------------------------- edged rectangle

void CSketchDrawer::DrawEdgedRect2D(CPlotwerk2D* c, XY corner1, XY corner2, LONG side) {
  if (!c) return;
  SketchStyleGuard2D guard(*this, c);
  style.color = 0;
  style.lineStyle = 4;
  ApplyStyle2D(c);
  style.fillColor = 0;
  style.fillStyle = 1;
  ApplyStyle2D(c);
  double x1 = corner1.x, y1 = corner1.y, x2 = corner2.x, y2 = corner2.y;
  DrawRect2D(c, x1, y1, x2, y2);
  style.lineStyle = 0;
  ApplyStyle2D(c);
  switch (side) {
    case 1: c->DrawLine(x1, y1, x1, y2); break;
    case 2: c->DrawLine(x2, y1, x2, y2); break;
    case 4: c->DrawLine(x1, y2, x2, y2); break;
    case 8: c->DrawLine(x1, y1, x2, y1); break;
    default: break;
  }
}

// ---------------------------------------------------- lines and loads

void CSketchDrawer::DrawLine2D(CPlotwerk2D* c, double x1, double y1, double x2, double y2) {
  if (c) c->DrawLine(x1, y1, x2, y2);
}

void CSketchDrawer::DrawLine3D(CPlotwerk3D* c, XYZ from, XYZ to) {
  if (!c) return;
  float xyz[6] = {static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z),
                  static_cast<float>(to.x),   static_cast<float>(to.y),   static_cast<float>(to.z)};
  c->DrawPolyline(2, xyz);
}

void CSketchDrawer::DrawLineLoad2D(CPlotwerk2D* c, double x1, double y1, double x2, double y2, double reference,
                                   double size, double value1, double value2, double angle, LONG code,
                                   CString label1, CString label2, double headPercent) {
  if (!c) return;
  double s0 = size * (headPercent < 0 ? 10 : headPercent) / 100;
  double q1 = std::max(0.0, value1), q2 = std::max(0.0, value2);
  if (q1 == 0 && q2 == 0) return;
  if (SamePoint4(x1, y1, x2, y2)) return;
  if (reference > 0) {
    q1 = q1 / reference * size;
    q2 = q2 / reference * size;
  }
  q1 = std::max(1.5 * s0, q1);
  q2 = std::max(1.5 * s0, q2);
  if (angle == -1) angle = RadToDeg(CalcAtan(x2 - x1, y2 - y1));
  double a = DegToRad(angle);
  double u = s0 * std::sin(a), v = -s0 * std::cos(a);
  // Heads shorter than two thirds of the text height are lengthened to it:
  // the control writes the labels one and a half heads high, so that they
  // stand as high as the sketch's other texts.
  double m = style.textHeight / 1.5;
  if (v != 0 && std::fabs(v) < m) v = m * -std::cos(a);
  if (u != 0 && std::fabs(u) < m) u = m * std::sin(a);
  SketchStyleGuard2D guard(*this, c);
  SetElementCode2D(c, code);
  style.color = style.fillColor = style.loadColor;
  style.lineStyle = 0;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  c->DrawLineLoad(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                  static_cast<float>(u), static_cast<float>(v), static_cast<float>(q1), static_cast<float>(q2),
                  label1, label2);
  SetElementCode2D(c, 0);
}

void CSketchDrawer::DrawLineLoad3D(CPlotwerk3D* c, XYZ from, XYZ to, double reference, double size, double value1,
                                   double value2, XYZ direction, CString label1, CString label2,
                                   double headPercent) {
  if (!c || (value1 == 0 && value2 == 0)) return;
  if (SamePoint4(from.x, from.y, to.x, to.y)) return;
  double s0 = size * (headPercent < 0 ? 20 : headPercent) / 100;
  double q1 = value1, q2 = value2;
  if (reference > 0) {
    q1 = q1 / reference * size;
    q2 = q2 / reference * size;
  }
  q1 = std::max(1.5 * s0, q1);
  q2 = std::max(1.5 * s0, q2);
  float f[3] = {static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z)};
  float t[3] = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z)};
  float d[3] = {static_cast<float>(direction.x), static_cast<float>(direction.y), static_cast<float>(direction.z)};
  c->DrawLineLoad(f, t, d, static_cast<float>(s0), static_cast<float>(q1), static_cast<float>(q2), 2, label1,
                  label2);
}

// ------------------------------------------------------------- hinges

void CSketchDrawer::DrawHingeSymbol2D(CPlotwerk2D* c, XY centre, double size) {
  if (!c) return;
  SketchStyleGuard2D guard(*this, c);
  style.color = 0;
  style.lineStyle = 0;
  ApplyStyle2D(c);
  style.fillColor = 0;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawCircle2D(c, centre.x, centre.y, 0.2 * size);
  DrawWedge2D(c, XY(centre.x, centre.y - 0.12 * size), 90, 0.75 * size, 0.75 * size);
}

void CSketchDrawer::DrawHingeSymbol3D(CPlotwerk3D* c, XY position, double z1, double z2, double size) {
  if (!c) return;
  SketchStyleGuard3D guard(*this, c);
  style.color = 0;
  style.lineStyle = 0;
  ApplyStyle3D(c);
  double x = position.x, y = position.y;
  DrawCylinder3D(c, XYZ(x, y, z1), XYZ(x, y, z2), static_cast<float>(0.2 * size), 28);
  DrawSupportPyramid3D(c, XYZ(x, y - 0.12 * size, z1), 0.75 * size);
  DrawSupportPyramid3D(c, XYZ(x, y - 0.12 * size, z2), 0.75 * size);
}
