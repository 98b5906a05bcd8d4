// Further 3D drawers: extrusions of held and registered outlines, square
// blocks, plane polygons and area outlines, the restraint symbol, point
// marks, the face figure, polygon-body scenes and labels.
#include "GeoConvert.h"
#include <TextLists.h>
#include "PolyField.h"
#include "SBFlaeche.h"
#include "SketchDrawer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace block3ddrawers {
// Axis colours of the point marks: x red, y green, z blue.
constexpr COLORREF kMarkAxisColours[3] = {0x4040C0, 0x40C040, 0xC04040};
constexpr COLORREF kMarkRed = 0x4040C0;

bool AllFiniteBlock(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool FiniteBlockPoint(const XYZ& p) { return AllFiniteBlock({p.x, p.y, p.z}); }

struct BlockFloats {
  float v[3];
  explicit BlockFloats(const XYZ& p)
      : v{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)} {}
};

XYZ BlockAdd(const XYZ& p, const XYZ& d, double f) { return XYZ(p.x + f * d.x, p.y + f * d.y, p.z + f * d.z); }

XYZ BlockCross(const XYZ& a, const XYZ& b) {
  return XYZ(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

XYZ BlockUnit(const XYZ& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > 0 ? XYZ(v.x / l, v.y / l, v.z / l) : XYZ(0, 0, 0);
}
}  // namespace block3ddrawers

// ------------------------------------------------ extrusions and blocks

void ExtrudeOutlineRange3D(CPlotwerk3D* c, LONG firstOutline, LONG lastOutline, XYZ from, XYZ to) {
  using namespace block3ddrawers;
  if (!c) return;
  BlockFloats f(from), t(to);
  c->ExtrudeOutline(f.v, t.v, firstOutline, lastOutline, 0);
}

void CSketchDrawer::DrawPrismBetween3D(CPlotwerk3D* c, XYVector outline, XYZ from, XYZ to) {
  if (!c) return;
  LONG k = RegisterOutline3D(c, std::move(outline));
  // An outline the control refused has no number to extrude.
  if (k == 0) return;
  ExtrudeOutlineBetween3D(c, from, to, k, k);
}

void CSketchDrawer::DrawSquareBlock3D(CPlotwerk3D* c, double x, double y, double height1, double height2,
                                      double side, bool draw) {
  if (!c || !draw) return;
  double h = 0.5 * side;
  DrawPrism3D(c, XYVector{XY(x - h, y), XY(x + h, y), XY(x + h, y - side), XY(x - h, y - side)}, height1,
              height2);
}

// ----------------------------------------------------- polygons in space

void CSketchDrawer::DrawPlanePolygon3D(CPlotwerk3D* c, CSBPolygon polygon) {
  if (!c) return;
  DrawPolylineImpl3D(c, PolygonToXYZVector(polygon), false);
}

void CSketchDrawer::DrawAreaOutline3D(CPlotwerk3D* c, CSBVieleck area) {
  if (!c) return;
  XYZVector corners;
  for (int i = 0; i < area.GetEckenzahl(); i++) {
    CSBPunkt p = area.GetEckpunkt(i);
    corners.push_back(XYZ(p.x, p.y, p.z));
  }
  DrawPolylineImpl3D(c, corners, false);
}

// ------------------------------------------------------ restraint symbol

void CSketchDrawer::DrawRestraintSymbol3D(CPlotwerk3D* c, XYZ point, bool draw, XYZ axisFlags) {
  using namespace block3ddrawers;
  if (!c || !draw || !FiniteBlockPoint(point) || !FiniteBlockPoint(axisFlags)) return;
  ApplyStyle3D(c);
  XYZ direction(axisFlags.x != 0 ? -1 : 0, axisFlags.y != 0 ? -1 : 0, axisFlags.z != 0 ? -1 : 0);
  XYZ counter(axisFlags.x != 0 ? 1 : 0, axisFlags.y != 0 ? 1 : 0, axisFlags.z != 0 ? 1 : 0);
  double s = style.symbolSize > 0 ? style.symbolSize : style.textHeight;
  BlockFloats p(point), d(direction), k(counter);
  c->DrawArrow(p.v, d.v, k.v, static_cast<float>(s), TRUE);
  // Square frames across the arrow's axis (downwards when no axis is
  // flagged, as the control draws such an arrow), each as wide on either
  // side as it stands away from the point.
  XYZ u = BlockUnit(direction);
  if (u.x == 0 && u.y == 0 && u.z == 0) u = XYZ(0, -1, 0);
  XYZ reference = std::fabs(u.y) > 0.9 ? XYZ(1, 0, 0) : XYZ(0, 1, 0);
  XYZ a = BlockUnit(BlockCross(u, reference)), b = BlockCross(u, a);
  std::vector<XYZVector> frames;
  for (double t : {0.1, 0.25, 0.65}) {
    XYZ centre = BlockAdd(point, u, t * s);
    double h = t * s;
    frames.push_back({BlockAdd(BlockAdd(centre, a, -h), b, -h), BlockAdd(BlockAdd(centre, a, h), b, -h),
                      BlockAdd(BlockAdd(centre, a, h), b, h), BlockAdd(BlockAdd(centre, a, -h), b, h)});
  }
  DrawPolyline3D(c, frames);
}

// ------------------------------------------------------------ point marks

void CSketchDrawer::MarkPoint3D(CPlotwerk3D* c, XYZ point, double size, bool axisColours, bool label,
                                COLORREF colour, CString text) {
  using namespace block3ddrawers;
  if (!c || !FiniteBlockPoint(point) || !std::isfinite(size)) return;
  SketchStyleGuard3D guard(*this, c);
  const XYZ axes[3] = {XYZ(1, 0, 0), XYZ(0, 1, 0), XYZ(0, 0, 1)};
  for (int i = 0; i < 3; i++) {
    style.color = axisColours ? kMarkAxisColours[i] : colour;
    ApplyStyle3D(c);
    BlockFloats from(BlockAdd(point, axes[i], -size)), to(BlockAdd(point, axes[i], size));
    float stroke[6] = {from.v[0], from.v[1], from.v[2], to.v[0], to.v[1], to.v[2]};
    c->DrawPolyline(2, stroke);
  }
  BlockFloats at(point);
  if (label) {
    const CString coordinates = "(" + DoubleToString(point.x, 2) + "," + DoubleToString(point.y, 2) + "," +
                                DoubleToString(point.z, 2) + ")";
    // The control's text size is a short: the whole part of the size,
    // kept within 1 .. 32767.
    double whole = std::clamp(std::trunc(size), 1.0, 32767.0);
    style.color = 0;
    style.fontFace = "Arial";
    style.textSize = static_cast<int>(whole);
    style.textHeight = static_cast<float>(size / 3);
    ApplyStyle3D(c);
    c->DrawLabel(at.v, coordinates);
  }
  if (!text.IsEmpty()) c->DrawLabel(at.v, text);
}

void CSketchDrawer::MarkPoints3D(CPlotwerk3D* c, XYZVector points, double size, bool axisColours, bool label,
                                 COLORREF colour, CString text) {
  if (!c) return;
  for (const XYZ& p : points) MarkPoint3D(c, p, size, axisColours, label, colour, text);
}

void CSketchDrawer::MarkPoint3DRed(CPlotwerk3D* c, XYZ point, CString text) {
  MarkPoint3D(c, point, 5.0 * style.textHeight, true, false, block3ddrawers::kMarkRed, text);
}

void CSketchDrawer::MarkSpacePoint3D(CPlotwerk3D* c, CSBPunkt point) {
  MarkPoint3D(c, XYZ(point.x, point.y, point.z), 1.0, true, false, block3ddrawers::kMarkRed, CString());
}

// ------------------------------------------------------------ face figure

void CSketchDrawer::DrawFaceFigure3D(CPlotwerk3D* c, XYZ centre, double size, bool beginScene, bool endScene) {
  using namespace block3ddrawers;
  if (!c || !FiniteBlockPoint(centre) || !std::isfinite(size)) return;
  if (beginScene) {
    c->BeginScene(FALSE, TRUE, TRUE);
    SetBackColor3D(c, static_cast<COLORREF>(-1));
  }
  {
    SketchStyleGuard3D guard(*this, c);
    // The discs of the 2D face; each reaches from the centre's plane
    // forward to its layer, so that a disc drawn over another in 2D stands
    // in front of it.
    struct Disc {
      double dx, dy, diameter;
      COLORREF colour;
      double front;
    } discs[7] = {
        {-0.34, 0.34, 0.45, 0, 0.002},        {0.34, 0.34, 0.45, 0, 0.002},
        {0, 0, 1, 0x3CA0FC, 0.003},           {0, -0.1, 0.6, 0x4040C0, 0.006},
        {0, 0.07, 0.7, 0x3CA0FC, 0.009},      {-0.24, 0.2, 0.2, 0xC04040, 0.010},
        {0.24, 0.2, 0.2, 0xC04040, 0.010},
    };
    style.solid = true;
    for (const Disc& k : discs) {
      style.color = k.colour;
      ApplyStyle3D(c);
      XYZ back(centre.x + k.dx * size, centre.y + k.dy * size, centre.z);
      XYZ front(back.x, back.y, centre.z + k.front * size);
      DrawCylinder3D(c, back, front, static_cast<float>(k.diameter * size), 36);
    }
  }
  if (endScene) c->EndScene();
}

// ------------------------------------------------------- polygon bodies

void CSketchDrawer::DrawPolyFieldScene3D(CPlotwerk3D* c, std::vector<XYZVector> polygons, bool reflective,
                                         bool edgesOnly) {
  if (!c) return;
  CPolyField body(c, style.color, reflective);
  body.AddPolygons(std::move(polygons));
  body.Draw(c, edgesOnly, false);
  // The body sent a style of its own: the control gets the drawer's back.
  ApplyStyle3D(c);
}

void DrawLabel3DAt(CPlotwerk3D* c, XYZ point, CString text) {
  if (!c) return;
  block3ddrawers::BlockFloats at(point);
  c->DrawLabel(at.v, text);
}

void DrawLabel3DEndingAt(CPlotwerk3D* c, XYZ point, CString text) {
  if (!c) return;
  block3ddrawers::BlockFloats at(point);
  c->DrawLabelEndingAt(at.v, text);
}

void DrawLoadValue3D(CPlotwerk3D* c, XYZ freeEnd, CString text, bool endingAt) {
  if (!c) return;
  block3ddrawers::BlockFloats at(freeEnd);
  c->DrawLoadValue(at.v, text, endingAt ? TRUE : FALSE);
}
