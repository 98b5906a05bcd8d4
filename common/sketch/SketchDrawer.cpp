// The drawing context, its styles and the frame of a sketch.
#include "SketchDrawer.h"

#include "TextLists.h"

#include <algorithm>
#include <cmath>

namespace {
bool Finite(double v) { return v - v == 0; }
// The least height of a sketch's texts in the pane, in pixels: the font's
// cell, whose capitals stand 8 pixels high (8.1 in the pictures' font, whose
// capitals take 0.626 of its cell).
constexpr double kLeastTextPixels = 13.0;
// The band a sketch's title (25 pixels, the control's margin above it and
// 4 pixels below) takes above the frame: the frame is shown in the rest of
// the pane, within the control's margin where it reaches the edges. (The
// control raises a title to the views' captions where it shows them larger,
// in panes whose texts stand far above their least height.)
constexpr double kTitleBandPixels = 25.0 + CPlotwerk2D::kEdgeMargin + 4.0;
}  // namespace

void DrawStyle::SetDefaults() {
  flag2D = 1;
  flag3D = true;
  solid = true;
  color = 0;
  lineStyle = 0;
  fillColor = 0;
  fillStyle = 3;
  fontFace = "Arial";
  textHeight = 1.0f;
  textSize = 16;
  symbolSize = 0;
  annotationColor = 0xC04040;
  reserved = 0;
  arrowColor = 0x4040C0;
  loadColor = 0xC04040;
}

DiagramBar::DiagramBar(COLORREF bar, COLORREF second, CString t, double v, CString text, CString u)
    : barColor(bar), secondBarColor(second), title(t), value(v), valueText(text), unit(u) {
  if (valueText.IsEmpty()) valueText = DoubleToString(value, 2);
}

DiagramStrip::DiagramStrip(COLORREF c1, COLORREF c2, COLORREF c3, CString t, double v, CString text)
    : color1(c1), color2(c2), color3(c3), title(t), value(v), valueText(text) {
  if (valueText.IsEmpty()) valueText = DoubleToString(value, 2);
}

DiagramSeries::DiagramSeries(int k, CString t, const std::vector<double>& raw, double s)
    : kind(k), title(t), minimum(0), maximum(0), range(0), scale(s) {
  for (size_t i = 0; i < raw.size(); i++) {
    values.push_back(raw[i] * s);
    if (i == 0 || raw[i] < minimum) minimum = raw[i];
    if (i == 0 || raw[i] > maximum) maximum = raw[i];
  }
  range = minimum >= 0 ? maximum : std::fabs(minimum - maximum);
}

void CSketchDrawer::InitStyles() {
  style.SetDefaults();
  savedStyle.SetDefaults();
}

// ------------------------------------------------------------ style setters

void CSketchDrawer::ApplyStyle2D(CPlotwerk2D* c) {
  if (c) c->SetStyle(static_cast<LONG>(style.color), style.lineStyle, style.fillStyle, style.flag2D);
}

void CSketchDrawer::ApplyStyle3D(CPlotwerk3D* c) {
  if (c)
    c->SetStyle(static_cast<LONG>(style.color), style.flag3D, style.fontFace, static_cast<short>(style.textSize),
                style.textHeight);
}

// Each setter below comes in a 2D and a 3D form that differ only in the
// control the changed style is sent to; the change itself is written once,
// as a template over the control.
namespace {
void Send(CSketchDrawer& d, CPlotwerk2D* c) { d.ApplyStyle2D(c); }
void Send(CSketchDrawer& d, CPlotwerk3D* c) { d.ApplyStyle3D(c); }

template <class Canvas>
void SetStyleOf(CSketchDrawer& d, Canvas* c, COLORREF colour, int lineStyle, COLORREF fillColour, int fillStyle) {
  d.style.color = colour;
  d.style.lineStyle = lineStyle;
  d.style.fillColor = fillColour;
  d.style.fillStyle = fillStyle;
  Send(d, c);
}

template <class Canvas>
void SetColorOf(CSketchDrawer& d, Canvas* c, COLORREF colour, bool alsoFill) {
  d.style.color = colour;
  if (alsoFill) d.style.fillColor = colour;
  Send(d, c);
}

template <class Canvas>
void SetPenOf(CSketchDrawer& d, Canvas* c, COLORREF colour, int lineStyle) {
  d.style.color = colour;
  d.style.lineStyle = lineStyle;
  Send(d, c);
}

template <class Canvas>
void SetFillOf(CSketchDrawer& d, Canvas* c, COLORREF fillColour, int fillStyle) {
  d.style.fillColor = fillColour;
  d.style.fillStyle = fillStyle;
  Send(d, c);
}

template <class Canvas>
void SetTextHeightOf(CSketchDrawer& d, Canvas* c, float height, short size) {
  d.style.textHeight = height;
  d.style.textSize = size;
  Send(d, c);
}

template <class Canvas>
void SetFontOf(CSketchDrawer& d, Canvas* c, const char* face) {
  d.style.fontFace = face ? face : "";
  Send(d, c);
}

template <class Canvas>
void SetFontAndHeightOf(CSketchDrawer& d, Canvas* c, const char* face, float height) {
  d.style.fontFace = face ? face : "";
  d.style.textHeight = height;
  Send(d, c);
}

// The single-field setters: store one value into one field of the style.
template <class Canvas, class Field, class Value>
void SetFieldOf(CSketchDrawer& d, Canvas* c, Field DrawStyle::*field, Value value) {
  d.style.*field = value;
  Send(d, c);
}
}  // namespace

void CSketchDrawer::SetStyle2D(CPlotwerk2D* c, COLORREF colour, int lineStyle, COLORREF fillColour, int fillStyle) {
  SetStyleOf(*this, c, colour, lineStyle, fillColour, fillStyle);
}
void CSketchDrawer::SetStyle3D(CPlotwerk3D* c, COLORREF colour, int lineStyle, COLORREF fillColour, int fillStyle) {
  SetStyleOf(*this, c, colour, lineStyle, fillColour, fillStyle);
}
void CSketchDrawer::SetColor2D(CPlotwerk2D* c, COLORREF colour, bool alsoFill) {
  SetColorOf(*this, c, colour, alsoFill);
}
void CSketchDrawer::SetColor3D(CPlotwerk3D* c, COLORREF colour, bool alsoFill) {
  SetColorOf(*this, c, colour, alsoFill);
}
void CSketchDrawer::SetPen2D(CPlotwerk2D* c, COLORREF colour, int lineStyle) { SetPenOf(*this, c, colour, lineStyle); }
void CSketchDrawer::SetPen3D(CPlotwerk3D* c, COLORREF colour, int lineStyle) { SetPenOf(*this, c, colour, lineStyle); }
void CSketchDrawer::SetFill2D(CPlotwerk2D* c, COLORREF fillColour, int fillStyle) {
  SetFillOf(*this, c, fillColour, fillStyle);
}
void CSketchDrawer::SetFill3D(CPlotwerk3D* c, COLORREF fillColour, int fillStyle) {
  SetFillOf(*this, c, fillColour, fillStyle);
}
void CSketchDrawer::SetTextHeight2D(CPlotwerk2D* c, float height, short size) {
  SetTextHeightOf(*this, c, height, size);
}
void CSketchDrawer::SetTextHeight3D(CPlotwerk3D* c, float height, short size) {
  SetTextHeightOf(*this, c, height, size);
}

void CSketchDrawer::SaveStyle() { savedStyle = style; }

void CSketchDrawer::RestoreStyle2D(CPlotwerk2D* c) {
  style = savedStyle;
  ApplyStyle2D(c);
}
void CSketchDrawer::RestoreStyle3D(CPlotwerk3D* c) {
  style = savedStyle;
  ApplyStyle3D(c);
}

void CSketchDrawer::SetFillColor2D(CPlotwerk2D* c, COLORREF fillColour) {
  SetFieldOf(*this, c, &DrawStyle::fillColor, fillColour);
}
void CSketchDrawer::SetFillColor3D(CPlotwerk3D* c, COLORREF fillColour) {
  SetFieldOf(*this, c, &DrawStyle::fillColor, fillColour);
}
void CSketchDrawer::SetFillStyle2D(CPlotwerk2D* c, int fillStyle) {
  SetFieldOf(*this, c, &DrawStyle::fillStyle, fillStyle);
}
void CSketchDrawer::SetFillStyle3D(CPlotwerk3D* c, int fillStyle) {
  SetFieldOf(*this, c, &DrawStyle::fillStyle, fillStyle);
}
void CSketchDrawer::SetFont2D(CPlotwerk2D* c, const char* face) { SetFontOf(*this, c, face); }
void CSketchDrawer::SetFont3D(CPlotwerk3D* c, const char* face) { SetFontOf(*this, c, face); }
void CSketchDrawer::SetFontAndHeight2D(CPlotwerk2D* c, const char* face, float height) {
  SetFontAndHeightOf(*this, c, face, height);
}
void CSketchDrawer::SetFontAndHeight3D(CPlotwerk3D* c, const char* face, float height) {
  SetFontAndHeightOf(*this, c, face, height);
}
void CSketchDrawer::SetLineStyle2D(CPlotwerk2D* c, int lineStyle) {
  SetFieldOf(*this, c, &DrawStyle::lineStyle, lineStyle);
}
void CSketchDrawer::SetLineStyle3D(CPlotwerk3D* c, int lineStyle) {
  SetFieldOf(*this, c, &DrawStyle::lineStyle, lineStyle);
}
void CSketchDrawer::SetFlag2D(CPlotwerk2D* c, int flag) { SetFieldOf(*this, c, &DrawStyle::flag2D, flag); }
void CSketchDrawer::SetFlag3D(CPlotwerk3D* c, bool flag) { SetFieldOf(*this, c, &DrawStyle::flag3D, flag); }
void CSketchDrawer::SetSolid3D(CPlotwerk3D* c, bool solid) { SetFieldOf(*this, c, &DrawStyle::solid, solid); }

// ------------------------------------------------- element codes, 3D scene

void CSketchDrawer::SetElementCode2D(CPlotwerk2D* c, LONG code) {
  if (!c) return;
  if (code != 0) {
    c->SetElementCode(code, 2);
    c->SetStyle(0xC04040, 0, 3, TRUE);
  } else {
    c->SetElementCode(0, 0);
    ApplyStyle2D(c);
  }
}

void SetBackColor3D(CPlotwerk3D* c, COLORREF colour) {
  if (c) c->SetBackColor(colour == static_cast<COLORREF>(-1) ? 0xFFFFFF : static_cast<LONG>(colour));
}

void CSketchDrawer::SetView3D(CPlotwerk3D* c, bool b1, bool b2, bool b3) {
  if (c) c->BeginScene(b1, b2, b3);
}

void CSketchDrawer::FinishSketch3D(CPlotwerk3D* c) {
  if (c) c->EndScene();
}

void CSketchDrawer::SetAxisTitles3D(CPlotwerk3D* c, BOOL show, CString x, CString y, CString z) {
  if (c) c->SetAxisTitles(show, x, y, z);
}

// ---------------------------------------------------------- the 2D frame

double CSketchDrawer::SetupSketch2D(CPlotwerk2D* c, double x1, double y1, double x2, double y2, double percent,
                                    double* textHeightOut, bool setTextHeight, bool clear, double textFrameHeight) {
  if (!c) return 0;
  if (clear) c->Clear();
  style.color = 0xFFFFFF;
  style.lineStyle = 4;
  ApplyStyle2D(c);
  c->DrawLine(x1, y1, x2, y2);
  c->FitView();
  c->SetZoomWindow(0, 0, 0, 0);
  XY lower, upper;
  FitExtentsToWindow(c, &lower, &upper, true);
  // The texts are a share of the frame's height as the pane shows it. A
  // pane taller than the frame's proportions adds height that the drawing
  // does not fill; texts measured on it would grow against the drawing and
  // run into each other and past its sides. They keep to the frame's own
  // height there, so the picture keeps its proportions in any pane.
  double shown = std::fabs(lower.y - upper.y);
  const double frame = std::max(std::fabs(y1 - y2), Finite(textFrameHeight) ? textFrameHeight : 0.0);
  if (frame > 0 && frame < shown) shown = frame;
  double height = shown * percent * 0.01;
  // However wide the frame (a long row of bars, a wall beside its cross-
  // section), its texts stand at least kLeastTextPixels high in the pane.
  height = std::max(height, LeastTextHeight2D(c, XY(x1, y1), XY(x2, y2)));
  if (clear) c->Clear();
  if (setTextHeight) {
    style.textSize = 16;
    style.textHeight = static_cast<float>(height);
    ApplyStyle2D(c);
  }
  if (textHeightOut) *textHeightOut = height;
  return height;
}

double CSketchDrawer::LeastTextHeight2D(CPlotwerk2D* c, XY lowerLeft, XY upperRight) {
  RECT rc = {0, 0, 0, 0};
  if (c && c->GetSafeHwnd()) c->GetClientRect(&rc);
  const double margin = frameFilled ? CPlotwerk2D::kEdgeMargin : 0.0;
  const double width = rc.right - rc.left - 2 * margin, height = rc.bottom - rc.top - kTitleBandPixels - margin;
  const double dx = std::fabs(upperRight.x - lowerLeft.x), dy = std::fabs(upperRight.y - lowerLeft.y);
  double scale = 0;   // pixels a drawing unit
  if (width > 0 && dx > 0) scale = width / dx;
  if (height > 0 && dy > 0) scale = scale > 0 ? std::min(scale, height / dy) : height / dy;
  return scale > 0 && Finite(scale) ? kLeastTextPixels / scale : 0;
}

// The scale is read from where the control puts the view's corners, so it
// holds for the title's band as drawn (a long title takes more lines in a
// narrow control and leaves the drawing less height than one line would).
double CSketchDrawer::LeastTextHeightShown2D(CPlotwerk2D* c) {
  if (!c) return 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  c->GetExtents(&x0, &y0, &x1, &y1);
  double ax = 0, ay = 0, bx = 0, by = 0;
  c->ToPicture(x0, y0, &ax, &ay);
  c->ToPicture(x1, y1, &bx, &by);
  const double dx = std::fabs(x1 - x0), dy = std::fabs(y1 - y0);
  const double scale = dx > 0 ? std::fabs(bx - ax) / dx : dy > 0 ? std::fabs(by - ay) / dy : 0;
  return scale > 0 && Finite(scale) ? kLeastTextPixels / scale : LeastTextHeight2D(c, XY(x0, y0), XY(x1, y1));
}

double CSketchDrawer::RaisedLeastTextHeight2D(CPlotwerk2D* c, double textHeight) {
  const double shown = LeastTextHeightShown2D(c);
  if (!(shown > textHeight * 1.001)) return 0;
  return shown * std::min(1.25, shown / textHeight) * 1.01;
}

double CSketchDrawer::SetupSketch2D(CWnd* c, XY lowerLeft, XY upperRight, double percent, double* textHeightOut,
                                    BOOL setTextHeight, BOOL clear) {
  return SetupSketch2D(CPlotwerk2D::FromWnd(c), lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, percent,
                       textHeightOut, setTextHeight != FALSE, clear != FALSE);
}

void CSketchDrawer::FitExtentsToWindow(CPlotwerk2D* c, XY* lowerLeft, XY* upperRight, bool mark) {
  if (!c) return;
  c->FitView();
  RECT rc = {0, 0, 0, 0};
  if (c->GetSafeHwnd()) c->GetClientRect(&rc);
  c->LockView(FALSE);
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  c->GetExtents(&xmin, &ymin, &xmax, &ymax);
  double cw = rc.right - rc.left, ch = rc.bottom - rc.top;
  double ew = std::fabs(xmin - xmax), eh = std::fabs(ymin - ymax);
  // A window without width or height, or extents without size, leave the
  // extents as read: the proportions are undefined.
  if (cw > 0 && ch > 0 && (ew > 0 || eh > 0) && Finite(ew) && Finite(eh)) {
    double windowRatio = cw / ch;
    bool wider = eh > 0 && windowRatio > ew / eh;
    if (wider) {
      double grow = (eh * windowRatio - ew) / 2;
      xmin -= grow;
      xmax += grow;
    } else if (eh == 0 || windowRatio < ew / eh) {
      double grow = (ew / windowRatio - eh) / 2;
      ymin -= grow;
      ymax += grow;
    }
  }
  if (mark) {
    COLORREF colour = style.color;
    int lineStyle = style.lineStyle;
    style.color = 0xFFFFFF;
    style.lineStyle = 4;
    ApplyStyle2D(c);
    c->DrawPoint(xmin, ymin, 0.0001);
    c->DrawPoint(xmax, ymax, 0.0001);
    style.color = colour;
    style.lineStyle = lineStyle;
    ApplyStyle2D(c);
  }
  if (lowerLeft) *lowerLeft = XY(xmin, ymin);
  if (upperRight) *upperRight = XY(xmax, ymax);
}

void CSketchDrawer::ResetExtents2D(CPlotwerk2D* c, double x1, double y1, double x2, double y2, COLORREF background) {
  if (!c) return;
  c->Clear();
  style.color = background;
  style.lineStyle = 4;
  ApplyStyle2D(c);
  if (background != 0xFFFFFF) {
    style.lineStyle = 3;
    ApplyStyle2D(c);
  }
  c->DrawLine(x1, y1, x2, y2);
  c->FitView();
}

void CSketchDrawer::ResetExtents2D(CPlotwerk2D* c, XY lowerLeft, XY upperRight, COLORREF background, int) {
  ResetExtents2D(c, lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, background);
}

void CSketchDrawer::DrawTitle2D(CPlotwerk2D* c, CString text, int placement, bool refresh, int size) {
  if (!c) return;
  if (size == -1) size = style.textSize;
  c->SetStyle(0xFFFFFF, 4, 3, FALSE);
  c->DrawRectangle(0, 0, 1, 0);
  c->SetTitle(text, static_cast<short>(placement), static_cast<short>(size));
  if (refresh) c->Refresh();
}

void DrawSketchMessage2D(CPlotwerk2D* c, CString text) {
  if (!c) return;
  CSketchDrawer drawer;
  drawer.InitStyles();
  c->Clear();
  drawer.style.color = 0xFFFFFF;
  drawer.style.lineStyle = 3;
  drawer.ApplyStyle2D(c);
  c->DrawLine(0, 0, 1, 1);
  c->FitView();
  drawer.DrawTitle2D(c, text, 4, false, drawer.style.textSize);
  c->Refresh();
  c->SetZoomWindow(0, 0, 0, 0);
}

void CSketchDrawer::FinishSketch2D(CPlotwerk2D* c) {
  if (!c) return;
  c->Refresh();
  c->SetZoomWindow(0, 0, 0, 0);
}

void RefreshSketch2D(CPlotwerk2D* c) {
  if (c) c->FitView();
}

void ClearSketch2D(CPlotwerk2D* c) {
  if (c) c->Clear();
}

XY CSketchDrawer::FittedLowerLeft2D(CPlotwerk2D* c) {
  XY lower, upper;
  FitExtentsToWindow(c, &lower, &upper, true);
  return lower;
}

XY CSketchDrawer::FittedUpperRight2D(CPlotwerk2D* c) {
  XY lower, upper;
  FitExtentsToWindow(c, &lower, &upper, true);
  return upper;
}

double CSketchDrawer::FittedWidth2D(CPlotwerk2D* c) {
  if (!c) return 0;
  return std::fabs(FittedUpperRight2D(c).x - FittedLowerLeft2D(c).x);
}

double CSketchDrawer::FittedHeight2D(CPlotwerk2D* c) {
  if (!c) return 0;
  return std::fabs(FittedUpperRight2D(c).y - FittedLowerLeft2D(c).y);
}

XY ViewLowerLeft2D(CPlotwerk2D* c) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (c) c->GetExtents(&x0, &y0, &x1, &y1);
  return XY(x0, y0);
}

XY ViewUpperRight2D(CPlotwerk2D* c) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (c) c->GetExtents(&x0, &y0, &x1, &y1);
  return XY(x1, y1);
}

double CSketchDrawer::TextWidth2D(CPlotwerk2D* c, CString text) {
  return c ? c->GetTextWidth(style.textHeight, text) : 0;
}

double CSketchDrawer::TextWidthAt2D(CPlotwerk2D* c, CString text, float height) {
  if (!c) return 0;
  return c->GetTextWidth(height == -1.0f ? style.textHeight : height, text);
}

// ------------------------------------------------------------- the bond

XYPairVector BuildBondUnits(double x1, double y1, double x2, double y2, double courseHeight, double unitLength,
                            double joint) {
  XYPairVector units;
  double c = courseHeight, g = joint;
  if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2) || !Finite(c) || !Finite(unitLength) || !Finite(g))
    return units;
  if (c == 0 || unitLength == 0) return units;
  double u = unitLength < 0 ? 2 * c : unitLength;
  // A course or unit that the joint eats up would never advance.
  if (c < 0 || c + g <= 0 || u + g <= 0) return units;
  double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  double width = std::fabs(xmin - xmax);
  double s0 = xmin + (width - std::trunc(width / u) * u) / 2;
  double s1 = s0 + u / 2;
  if (unitLength > 0 && unitLength > width) s0 = s1 = xmax;
  double bottom = ymin;
  for (LONG k = 0;; k++) {
    double top = std::min(ymax, bottom + c);
    double end = k == 0 ? std::min(xmax, xmin + u) : std::min(xmax, (k % 2) ? s0 : s1);
    units.emplace_back(XY(xmin, bottom), XY(end, top));
    while (end + g < xmax && units.size() < kMaxBondUnits) {
      double start = end + g;
      end = std::min(xmax, start + u);
      units.emplace_back(XY(start, bottom), XY(end, top));
    }
    double next = top + g;
    if (!(next < ymax) || units.size() >= kMaxBondUnits) break;
    bottom = next;
  }
  return units;
}

// ---------------------------------------------------------- 3D outlines

LONG CSketchDrawer::RegisterOutline3D(CPlotwerk3D* c, XYVector points) {
  if (!c) return 0;
  std::vector<float> xy;
  for (const XY& p : points) {
    xy.push_back(static_cast<float>(p.x));
    xy.push_back(static_cast<float>(p.y));
  }
  LONG number = c->DefineOutline(static_cast<LONG>(points.size()), xy.data());
  outlines.push_back({number, points});
  return number;
}

void ExtrudeOutlineBetween3D(CPlotwerk3D* c, XYZ from, XYZ to, LONG outline, LONG second) {
  if (!c) return;
  float f[3] = {static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z)};
  float t[3] = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z)};
  c->ExtrudeOutline(f, t, outline, second == -1 ? outline : second, 0);
}

// ------------------------------------------------------ point-list helpers

void AppendXYVector(XYVector* target, const XYVector& points) {
  if (target) target->insert(target->end(), points.begin(), points.end());
}

void AssignXYVector(XYVector* target, const XYVector& points) {
  if (target) *target = points;
}

void AssignFloatTriples(FloatTripleVector* target, const FloatTripleVector& triples) {
  if (target) *target = triples;
}

size_t ReverseFloatTriples(FloatTripleVector* triples) {
  if (!triples) return 0;
  std::reverse(triples->begin(), triples->end());
  return triples->size();
}

void SwapXY(XY* a, XY* b) {
  if (a && b) std::swap(*a, *b);
}
