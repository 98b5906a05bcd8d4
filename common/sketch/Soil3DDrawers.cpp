// Further 3D drawers: rods, lines as cylinders, nets and axis grids, axis
// arrows, tapered bodies and boxes, and the soil sketch in 3D.
#include "NumericHelpers.h"
#include "SBGeometry.h"
#include "SketchDrawer.h"
#include "TextLists.h"
#include "linguor.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace soil3ddrawers {

constexpr LONG kRodSegments = 28;

CString Tr3D(const char* text) { return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "Sketch", text)); }

bool Finite3D(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool FinitePoint(const XYZ& p) { return Finite3D({p.x, p.y, p.z}); }

XYZ Along(const XYZ& a, const XYZ& b, double t) {
  return XYZ(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

void Stroke(CPlotwerk3D* c, const XYZ& a, const XYZ& b) {
  float xyz[6] = {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z),
                  static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.z)};
  c->DrawPolyline(2, xyz);
}

// A caller's count of strokes: 0 for 0 or less, at most the library's cap.
LONG StrokeCount(LONG n) { return n <= 0 ? 0 : std::min<LONG>(n, CSketchDrawer::kMaxSectionCount); }

// One stage of a tapered body: from the fraction tHigh of the way (nearer
// the end) to tLow, with the sizes at its two ends.
struct TaperStage {
  double tHigh, tLow, sizeHigh, sizeLow;
};

// The stages from the end towards the start: they end at 50, 25, 12.5 ...
// per cent of the way while that is at least 1 % and the step count
// allows; the last one reaches the start. The first stage starts with the
// second size; every further boundary has s1 + sqrt(fraction) x (s2 - s1),
// at most s2; the start has s1 (at most s2).
std::vector<TaperStage> TaperStages(double s1, double s2, LONG steps) {
  std::vector<TaperStage> stages;
  if (steps <= 0) return stages;
  std::vector<double> ends;
  for (double percent = 50; percent >= 1 && static_cast<LONG>(ends.size()) < steps; percent /= 2)
    ends.push_back(percent / 100);
  auto size = [&](double f) { return std::min(s1 + std::sqrt(f) * (s2 - s1), s2); };
  double tHigh = 1, sizeHigh = s2;
  for (size_t i = 0; i < ends.size(); i++) {
    const bool last = i + 1 == ends.size();
    const double tLow = last ? 0 : ends[i];
    const double sizeLow = last ? std::min(s1, s2) : size(ends[i]);
    stages.push_back({tHigh, tLow, sizeHigh, sizeLow});
    tHigh = tLow;
    sizeHigh = sizeLow;
  }
  return stages;
}

// Extrudes each stage between two outlines that `outline` builds for its
// two sizes; outline numbers negated when the body is not solid.
template <class Outline>
void ExtrudeStages(CPlotwerk3D* c, bool solid, const XYZ& start, const XYZ& end,
                   const std::vector<TaperStage>& stages, Outline outline) {
  for (const TaperStage& s : stages) {
    std::vector<float> high = outline(s.sizeHigh), low = outline(s.sizeLow);
    LONG kHigh = c->DefineOutline(static_cast<LONG>(high.size() / 2), high.data());
    LONG kLow = c->DefineOutline(static_cast<LONG>(low.size() / 2), low.data());
    if (kHigh == 0 || kLow == 0) continue;
    if (!solid) {
      kHigh = -kHigh;
      kLow = -kLow;
    }
    XYZ a = Along(start, end, s.tHigh), b = Along(start, end, s.tLow);
    float from[3] = {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z)};
    float to[3] = {static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.z)};
    c->ExtrudeOutline(from, to, kHigh, kLow, 0);
  }
}

}  // namespace soil3ddrawers

// ---------------------------------------------------- rods and cylinders

void CSketchDrawer::DrawRod3D(CPlotwerk3D* c, XYZ from, XYZ to, double diameter) {
  using namespace soil3ddrawers;
  if (!c || !FinitePoint(from) || !FinitePoint(to) || !std::isfinite(diameter)) return;
  DrawCylinder3D(c, from, to, static_cast<float>(diameter), kRodSegments);
}

void CSketchDrawer::DrawLineAsCylinder3D(CPlotwerk3D* c, CSBGerade line, double diameter) {
  using namespace soil3ddrawers;
  XYZ from(line.m_Punkt.x, line.m_Punkt.y, line.m_Punkt.z);
  XYZ to(from.x + line.m_Richtung.x, from.y + line.m_Richtung.y, from.z + line.m_Richtung.z);
  if (!c || !FinitePoint(from) || !FinitePoint(to) || !std::isfinite(diameter)) return;
  if (diameter >= 0)
    DrawCylinder3D(c, from, to, static_cast<float>(diameter), kRodSegments);
  else
    Stroke(c, from, to);
}

// ---------------------------------------------------- nets and axis grids

void DrawQuadNet3D(CPlotwerk3D* c, XYZ p1, XYZ p2, XYZ p3, XYZ p4, LONG n) {
  using namespace soil3ddrawers;
  const LONG count = StrokeCount(n);
  if (!c || count == 0 || !FinitePoint(p1) || !FinitePoint(p2) || !FinitePoint(p3) || !FinitePoint(p4)) return;
  const double steps = static_cast<double>(count);
  for (LONG i = 0; i <= count; i++) Stroke(c, Along(p1, p2, i / steps), Along(p4, p3, i / steps));
  for (LONG i = 0; i <= count; i++) Stroke(c, Along(p1, p4, i / steps), Along(p2, p3, i / steps));
}

void DrawAxisGrid3D(CPlotwerk3D* c, XYZ corner, double dx, double dy, double dz, LONG n) {
  using namespace soil3ddrawers;
  const LONG count = StrokeCount(n);
  if (!c || count == 0 || !FinitePoint(corner) || !Finite3D({dx, dy, dz})) return;
  const double steps = static_cast<double>(count);
  auto at = [&](double x, double y, double z) { return XYZ(corner.x + x, corner.y + y, corner.z + z); };
  for (LONG i = 0; i <= count; i++) {
    const double f = i / steps;
    Stroke(c, at(0, f * dy, f * dz), at(dx, f * dy, f * dz));
  }
  for (LONG i = 0; i <= count; i++) {
    const double f = i / steps;
    Stroke(c, at(f * dx, 0, f * dz), at(f * dx, dy, f * dz));
  }
  for (LONG i = 0; i <= count; i++) {
    const double f = i / steps;
    Stroke(c, at(f * dx, f * dy, 0), at(f * dx, f * dy, dz));
  }
}

// ------------------------------------------------------------ axis arrow

void CSketchDrawer::DrawAxisArrow3D(CPlotwerk3D* c, XYZ point, XYZ axes, double size) {
  using namespace soil3ddrawers;
  if (!c || !FinitePoint(point) || !std::isfinite(size)) return;
  SketchStyleGuard3D guard(*this, c);
  style.color = style.arrowColor;
  ApplyStyle3D(c);
  float at[3] = {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
  float direction[3] = {axes.x != 0 ? -1.0f : 0.0f, axes.y != 0 ? -1.0f : 0.0f, axes.z != 0 ? -1.0f : 0.0f};
  float counter[3] = {-direction[0], -direction[1], -direction[2]};
  c->DrawArrow(at, direction, counter, static_cast<float>(-size), TRUE);
}

// ------------------------------------------------------- tapered bodies

void CSketchDrawer::DrawTaperedBody3D(CPlotwerk3D* c, XYZ start, XYZ end, float d1, float d2, LONG segments,
                                      LONG steps) {
  using namespace soil3ddrawers;
  if (!c || !FinitePoint(start) || !FinitePoint(end) || !Finite3D({d1, d2})) return;
  const double r1 = 0.5 * std::fabs(d1), r2 = 0.5 * std::fabs(d2);
  if (r1 == 0 && r2 == 0) return;
  LONG n = std::min<LONG>(segments, kMaxSectionCount);
  if (!style.solid) n /= 2;
  if (n < 3) return;
  ExtrudeStages(c, style.solid, start, end, TaperStages(r1, r2, steps), [n](double radius) {
    std::vector<float> xy;
    xy.reserve(2 * static_cast<size_t>(n));
    for (LONG k = 0; k < n; k++) {
      double angle = 2.0 * k * 3.141592653589793 / n;
      xy.push_back(static_cast<float>(radius * std::cos(angle)));
      xy.push_back(static_cast<float>(radius * std::sin(angle)));
    }
    return xy;
  });
}

void CSketchDrawer::DrawTaperedBox3D(CPlotwerk3D* c, XYZ start, XYZ end, double w1, double w2, double height,
                                     LONG steps) {
  using namespace soil3ddrawers;
  if (!c || !FinitePoint(start) || !FinitePoint(end) || !Finite3D({w1, w2, height})) return;
  const double h = 0.5 * std::fabs(height);
  if (h == 0 || (w1 == 0 && w2 == 0)) return;
  ExtrudeStages(c, style.solid, start, end, TaperStages(std::fabs(w1), std::fabs(w2), steps), [h](double width) {
    const float x = static_cast<float>(0.5 * width), y = static_cast<float>(h);
    return std::vector<float>{-x, -y, x, -y, x, y, -x, y, -x, -y};
  });
}

// ---------------------------------------------------------- soil sketch

void DrawSoilSketch3D(CPlotwerk3D* c, CPlotwerk2D* c2d, double wallHeight, double wallWidth, double soilHeight,
                      double soilWidth, double slope, double load1, double load2, double textSize, bool dimensions,
                      bool loads) {
  using namespace soil3ddrawers;
  if (!c || !Finite3D({slope, load1, load2, textSize})) return;
  const double a = std::max({wallHeight, soilHeight, wallWidth + std::max(0.0, soilWidth)});
  SoilSketchPoints pts;
  if (!CalcSoilSketchPoints(a, wallHeight, wallWidth, soilHeight, soilWidth, DegToRad(slope), &pts)) return;
  CSketchDrawer d;
  d.InitStyles();
  // The text height as the 2D sketch finds it; the frame's own height
  // without a 2D control.
  const XY lo = pts.extentLow, hi = pts.extentHigh;
  double textHeight = 4 * textSize * std::fabs(hi.y - lo.y) / 100;
  if (c2d) textHeight = d.SetupSketch2D(c2d, lo.x, lo.y, hi.x, hi.y, 4 * textSize, nullptr, false, true);
  d.SetTextHeight3D(c, static_cast<float>(textHeight), 16);
  d.SetView3D(c, false, true, true);
  if (c2d) c2d->LockView(FALSE);
  SetBackColor3D(c, 0xFFFFFF);

  // Outlines become prisms along z (DrawPrism3D hands x negated and
  // extrudes towards smaller z, which the control mirrors back): the
  // sketch's x and y are the scene's.
  const double depth = 0.8 * a;
  d.SetColor3D(c, SoilSketchPoints::kWallColour, true);
  d.DrawPrism3D(c, pts.wall, 0, depth);
  d.SetColor3D(c, SoilSketchPoints::kSoilColour, true);
  d.DrawPrism3D(c, pts.soil, 0, depth);
  d.SetColor3D(c, SoilSketchPoints::kGroundColour, true);
  d.DrawPrism3D(c, pts.ground, 0, depth);
  if (dimensions) {
    const CString m = Tr3D(" m");
    const double off = 0.05 * a;
    d.DrawText3D(c, XYZ(-off, 0, depth), XYZ(-off, wallHeight, depth), DoubleToString(wallHeight / 100, 2) + m);
    d.DrawText3D(c, XYZ(0, wallHeight + off, depth), XYZ(wallWidth, wallHeight + off, depth),
                 DoubleToString(wallWidth / 100, 2) + m);
  }
  if (loads) {
    const double largest = std::max(std::fabs(load1), std::fabs(load2));
    const CString unit = Tr3D(" kN/m²");
    auto row = [&](const XY* line, double value) {
      std::vector<XYZF> arrows;
      for (int i = 0; i < 4; i++) {
        double f = i / 3.0;
        XYZ p(line[0].x + f * (line[1].x - line[0].x), line[0].y + f * (line[1].y - line[0].y), 0.5 * depth);
        arrows.push_back(XYZF(p, static_cast<float>(std::fabs(value))));
      }
      d.DrawLoadArrows3D(c, arrows, largest, pts.loadSize, XYZ(0, -1, 0), DoubleToString(value, 2) + unit, -1);
    };
    row(pts.load1, load1);
    row(pts.load2, load2);
  }
}
