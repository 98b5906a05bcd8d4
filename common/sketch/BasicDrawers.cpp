// The basic drawers: circles, rectangles, polygons, wedges, masonry-filled
// rectangles, texts and point loads in 2D; extruded outlines, cylinders,
// point lists, support pyramids and point loads in 3D.
#include "AngleHelpers.h"
#include "NumericHelpers.h"
#include "PlaneGeometry.h"
#include "SketchDrawer.h"

#include <cmath>

void CSketchDrawer::DrawCircle2D(CPlotwerk2D* c, double x, double y, double d) {
  if (!c) return;
  SketchStyleGuard2D guard(*this, c);
  COLORREF colour = style.color;
  style.color = style.fillColor;
  ApplyStyle2D(c);
  c->DrawArc(x, y, x + 0.5 * d, y, x + 0.5 * d, y);
  style.color = colour;
  style.fillStyle = 3;
  ApplyStyle2D(c);
  c->DrawArc(x, y, x + 0.5 * d, y, x + 0.5 * d, y);
}

void CSketchDrawer::DrawRect2D(CPlotwerk2D* c, double x1, double y1, double x2, double y2) {
  if (!c) return;
  if (style.fillStyle != 3) {
    c->SetStyle(static_cast<LONG>(style.fillColor), style.lineStyle, style.fillStyle, style.flag2D);
    c->DrawRectangle(x1, y1, x2, y2);
  }
  c->SetStyle(static_cast<LONG>(style.color), style.lineStyle, 3, style.flag2D);
  c->DrawRectangle(x1, y1, x2, y2);
  ApplyStyle2D(c);
}

void CSketchDrawer::DrawPolygon2D(CPlotwerk2D* c, XYVector points) {
  if (!c) return;
  // Arrays as long as the list: no point is cut.
  std::vector<double> xs(points.size()), ys(points.size());
  for (size_t i = 0; i < points.size(); i++) {
    xs[i] = points[i].x;
    ys[i] = points[i].y;
  }
  LONG n = static_cast<LONG>(points.size());
  BOOL flag = style.flag2D ? TRUE : FALSE;
  if (style.fillStyle != 3) {
    c->SetStyle(static_cast<LONG>(style.fillColor), style.lineStyle, style.fillStyle, flag);
    c->DrawPolygon(n, xs.data(), ys.data());
  }
  c->SetStyle(static_cast<LONG>(style.color), style.lineStyle, 3, flag);
  c->DrawPolygon(n, xs.data(), ys.data());
}

void CSketchDrawer::DrawWedge2D(CPlotwerk2D* c, XY tip, double angle, double length, double width) {
  if (!c) return;
  double a = DegToRad(angle), h = width / 2;
  XYVector points = {
      tip,
      XY(tip.x - CalcCos(a, length) + CalcSin(a, h), tip.y - CalcSin(a, length) - CalcCos(a, h)),
      XY(tip.x - CalcCos(a, length) - CalcSin(a, h), tip.y - CalcSin(a, length) + CalcCos(a, h)),
  };
  DrawPolygon2D(c, points);
}

void CSketchDrawer::DrawMasonryRect2D(CPlotwerk2D* c, XY corner1, XY corner2, COLORREF stoneColour,
                                      COLORREF jointColour, COLORREF frameColour, double courseHeight,
                                      double stoneLength) {
  if (!c) return;
  SketchStyleGuard2D guard(*this, c);
  style.color = style.fillColor = jointColour;
  style.lineStyle = 0;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  DrawRect2D(c, corner1.x, corner1.y, corner2.x, corner2.y);
  double length = stoneLength > 0 ? stoneLength : 2 * courseHeight;
  XYPairVector stones =
      BuildBondUnits(corner1.x, corner1.y, corner2.x, corner2.y, courseHeight, length, 0.05 * courseHeight);
  style.color = jointColour;
  style.lineStyle = 0;
  ApplyStyle2D(c);
  style.fillColor = stoneColour;
  style.fillStyle = 0;
  ApplyStyle2D(c);
  for (const XYPair& s : stones) DrawRect2D(c, s.p1.x, s.p1.y, s.p2.x, s.p2.y);
  style.color = frameColour;
  style.fillColor = jointColour;
  style.lineStyle = 0;
  style.fillStyle = 3;
  ApplyStyle2D(c);
  DrawRect2D(c, corner1.x, corner1.y, corner2.x, corner2.y);
}

void CSketchDrawer::DrawText2D(CPlotwerk2D* c, double x, double y, LONG flags, CString text, LONG code) {
  if (!c) return;
  double w = c->GetTextWidth(style.textHeight, text);
  if (flags & SKETCH_TEXT_RIGHT) x -= w;
  if (flags & SKETCH_TEXT_CENTRE) x -= 0.5 * w;
  DrawTextAt2D(c, x, y, text, code);
}

void CSketchDrawer::DrawTextAt2D(CPlotwerk2D* c, double x, double y, CString text, LONG code) {
  DrawRotatedText2D(c, 0, XY(x, y), text, code);
}

void CSketchDrawer::DrawPointLoad2D(CPlotwerk2D* c, double x, double y, double reference, double size, double value,
                                    double angle, LONG code, CString label, double headPercent, bool doubleArrow,
                                    LONG flags) {
  if (!c) return;
  double s0 = size * (headPercent < 0 ? 10 : headPercent) / 100;
  if (!(value > 0)) return;
  double length = reference > 0 ? value / reference * size : value;
  length = std::max(1.5 * s0, length);
  if (angle == -1) angle = 0;
  double a = DegToRad(angle);
  float u = static_cast<float>(s0 * std::sin(a)), v = static_cast<float>(-s0 * std::cos(a));
  double t = length + (doubleArrow ? s0 : 0);
  double h = style.textHeight;
  double px = x, py = y;
  if (angle == 0) {
    py = y + t;
  } else if (angle == 90) {
    double w = c->GetTextWidth(h, label);
    px = x - (w + t);
    py = y - 0.5 * h;
  } else if (angle == 180) {
    double w = c->GetTextWidth(h, label);
    px = x - 0.5 * w;
    py = y - (h + t);
  } else if (angle == 270) {
    px = x + t;
    py = y - 0.5 * h;
  }
  SketchStyleGuard2D guard(*this, c);
  SetElementCode2D(c, code);
  style.color = style.fillColor = style.loadColor;
  style.lineStyle = 0;
  style.fillStyle = 0;
  c->SetStyle(static_cast<LONG>(style.loadColor), 0, 0, style.flag2D);
  c->DrawPointLoad(static_cast<float>(x), static_cast<float>(y), u, v, static_cast<float>(t), "");
  if (doubleArrow) {
    XY back = GetPolarPoint(x, y, DegToRad(angle + 90), s0);
    c->DrawPointLoad(static_cast<float>(back.x), static_cast<float>(back.y), u, v, static_cast<float>(t - s0), "");
  }
  if (!label.IsEmpty()) DrawText2D(c, px, py, flags, label, code);
  c->SetElementCode(0, 0);
  ApplyStyle2D(c);
}

// ----------------------------------------------------------------- 3D

void CSketchDrawer::ExtrudeOutline3D(CPlotwerk3D* c, XYVector outline, double height1, double height2) {
  if (!c || outline.empty()) return;
  size_t n = outline.size();
  if (outline[n - 1].x == outline[0].x && outline[n - 1].y == outline[0].y) n--;
  if (n == 0) return;
  std::vector<float> xy;
  for (size_t i = 0; i < n; i++) {
    xy.push_back(static_cast<float>(-outline[i].x));
    xy.push_back(static_cast<float>(outline[i].y));
  }
  LONG k = c->DefineOutline(static_cast<LONG>(n), xy.data());
  if (!style.solid) k = -k;
  float from[3] = {0, 0, static_cast<float>(std::max(height1, height2))};
  float to[3] = {0, 0, static_cast<float>(std::min(height1, height2))};
  c->ExtrudeOutline(from, to, k, k, 0);
}

void CSketchDrawer::DrawCylinder3D(CPlotwerk3D* c, XYZ from, XYZ to, float diameter, LONG segments) {
  if (!c || diameter == 0) return;
  float r = 0.5f * std::fabs(diameter);
  LONG m = style.solid ? segments : segments / 2;
  // An outline needs three points.
  if (m < 3) return;
  std::vector<float> xy;
  for (LONG k = 0; k < m; k++) {
    double angle = 2.0 * k * 3.141592653589793 / m;
    xy.push_back(static_cast<float>(r * std::cos(angle)));
    xy.push_back(static_cast<float>(r * std::sin(angle)));
  }
  LONG k0 = c->DefineOutline(m, xy.data());
  if (!style.solid) k0 = -k0;
  float f[3] = {static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z)};
  float t[3] = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z)};
  c->ExtrudeOutline(f, t, k0, k0, 0);
}

void CSketchDrawer::DrawPolyline3D(CPlotwerk3D* c, std::vector<XYZVector> lists) {
  if (!c) return;
  for (const XYZVector& list : lists) DrawPolylineImpl3D(c, list, false);
}

void CSketchDrawer::DrawPolylineImpl3D(CPlotwerk3D* c, XYZVector points, bool separateStrokes) {
  if (!c) return;
  if (!separateStrokes) {
    if (points.empty()) return;
    std::vector<float> xyz;
    for (const XYZ& p : points) xyz.insert(xyz.end(), {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    c->DrawPolygon(static_cast<short>(std::min<size_t>(points.size(), 32767)), xyz.data(), TRUE);
    return;
  }
  for (size_t i = 0; i + 1 < points.size(); i++) {
    float xyz[6] = {static_cast<float>(points[i].x),     static_cast<float>(points[i].y),
                    static_cast<float>(points[i].z),     static_cast<float>(points[i + 1].x),
                    static_cast<float>(points[i + 1].y), static_cast<float>(points[i + 1].z)};
    c->DrawPolyline(2, xyz);
  }
}

void CSketchDrawer::DrawSupportPyramid3D(CPlotwerk3D* c, XYZ apex, double size) {
  if (!c) return;
  double x = apex.x, y = apex.y, z = apex.z, s = size, h = 0.5 * size;
  DrawPolyline3D(c, {
                        {apex, XYZ(x - h, y - s, z + h), XYZ(x + h, y - s, z + h)},
                        {apex, XYZ(x - h, y - s, z - h), XYZ(x + h, y - s, z - h)},
                        {apex, XYZ(x - h, y - s, z - h), XYZ(x - h, y - s, z + h)},
                        {apex, XYZ(x + h, y - s, z - h), XYZ(x + h, y - s, z + h)},
                    });
}

void CSketchDrawer::DrawPointLoad3D(CPlotwerk3D* c, XYZ point, double reference, double size, double value,
                                    XYZ direction, CString label, double headPercent) {
  if (!c || value == 0) return;
  double s0 = size * (headPercent < 0 ? 20 : headPercent) / 100;
  float p[3] = {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
  float d[3] = {static_cast<float>(direction.x), static_cast<float>(direction.y), static_cast<float>(direction.z)};
  c->DrawPointLoad(p, d, static_cast<float>(s0), static_cast<float>(size), label);
}
