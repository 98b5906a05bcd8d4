// The frame every 2D and 3D input sketch of a wall-details position
// follows: the drawing extents from the kind's point set, the text height
// from the control's size and the font factor, the context menu, and either
// the kind's message (no current entry) or its title and views.
#include "WadeData.h"
#include "WadeSketch.h"

#include <SketchDrawer.h>
#include <TextLists.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace wade_sketch_frame {

constexpr SketchMenuFlags kMenu2D{.textSize = true, .sketchIntoOutput = true};
constexpr SketchMenuFlags kMenu3D{.dimensions = true, .textSize = true, .sketchIntoOutput = true};
// The kinds whose 3D sketch draws loads switched by "lasten3d" offer that
// switch in their menu too.
constexpr SketchMenuFlags kMenu3DLoads{.dimensions = true, .textSize = true, .loads = true,
                                       .sketchIntoOutput = true};

// Rows of the kinds drawn so far.
const WadeSketchKind kKinds[] = {
    {2, "Gewölbewirkung (", "Bitte definieren Sie ein Gewölbe...", {"X", "-Z", "Y"}, kMenu2D, kMenu3DLoads},
    {3, "Sturz (", "Bitte definieren Sie einen Sturz...", {"X", "-Z", "Y"}, kMenu2D, kMenu3D},
    {5, "Ringbalken (", "Bitte definieren Sie einen Ringbalken...", {"X", "-Z", "Y"}, kMenu2D, kMenu3D},
    {4, "Flachsturz (", "Bitte definieren Sie einen Flachsturz...", {"X", "-Z", "Y"}, kMenu2D, kMenu3D},
    {6, "Bewehrtes Mauerwerk (", "Bitte definieren Sie einen Querschnitt...", {"Y", "-Z", "X"}, kMenu2D, kMenu3D},
    {7, "Auflagerpressung (", "Bitte definieren Sie ein Auflager...", {"X", "-Z", "-Y"}, kMenu2D, kMenu3DLoads},
    {8, "Teilflächenpressung (", "Bitte definieren Sie eine Teilflächenpressung...", {"X", "-Z", "Y"}, kMenu2D,
     kMenu3DLoads},
};

// A corner of the masonry lintel's 3D frame: the sketch point and the
// direction it is pushed out by the frame offset.
struct LintelFramePoint {
  int point;
  double dx, dy;
};

constexpr LintelFramePoint kLintelFrameOutline[] = {{0, -1, -1}, {1, -1, 1}, {2, 1, 1}, {3, 1, -1},
                                                    {7, -1, -1}, {6, -1, 0}, {11, 1, 0}, {10, 1, 0},
                                                    {9, -1, 0},  {8, -1, 0}, {5, 1, 0},  {4, 1, -1}};
// The edges whose side faces close the frame, as positions in the outline.
constexpr std::pair<int, int> kLintelFrameSides[] = {{0, 1}, {3, 2}, {1, 2}, {0, 11}, {3, 4}, {11, 10}, {5, 4}};

XYZ LintelFrameCorner(const XY* p, const LintelFramePoint& f, double e, double z) {
  return XYZ(p[f.point].x + f.dx * e, p[f.point].y + f.dy * e, z);
}

// A view's name as two lines: the view, then the axes in brackets
// ("Frontansicht", "(XZ-Ansicht)"); a name without them stays one line.
std::vector<CString> ViewTitleLines(const CString& title) {
  const int at = title.Find(" (");
  if (at <= 0) return {title};
  return {title.Left(at), title.Mid(at + 1)};
}

}  // namespace wade_sketch_frame

const WadeSketchKind* FindWadeSketchKind(int tab) {
  for (const WadeSketchKind& kind : wade_sketch_frame::kKinds)
    if (kind.tab == tab) return &kind;
  return nullptr;
}

CString WadeSketchTitle(const WadeSketchKind& kind, int number, const CString& name) {
  return WadeDraftText(kind.titlePrefix) + IntToString(number, 10) + ":" + name + ")";
}

double WadeFontFactor(double factor) {
  factor = WadeSketchValue(factor);
  return factor >= 0 ? factor : 1.0;
}

void DrawWadeHatchedRect2D(CSketchDrawer& d, CPlotwerk2D* g, XY corner1, XY corner2, COLORREF unitColour,
                           COLORREF jointColour, COLORREF outlineColour, double courseHeight, double unitLength) {
  const double height = std::fabs(corner2.y - corner1.y), width = std::fabs(corner2.x - corner1.x);
  if (courseHeight > 0 && height / courseHeight > kWadeMaxCourses) courseHeight = height / kWadeMaxCourses;
  const double length = unitLength > 0 ? unitLength : 2 * courseHeight;
  if (length > 0 && width / length > kWadeMaxCourses) unitLength = width / kWadeMaxCourses;
  d.DrawHatchedRect2D(g, corner1, corner2, unitColour, jointColour, outlineColour, courseHeight, unitLength);
}

void DrawWadeOpeningEdges2D(CSketchDrawer& d, CPlotwerk2D* g, const XY* p) {
  d.SetPen2D(g, 0, 3);
  const int cut[][2] = {{4, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 7}};
  for (const auto& l : cut) d.DrawLine2D(g, p[l[0]].x, p[l[0]].y, p[l[1]].x, p[l[1]].y);
  d.SetPen2D(g, 0, 0);
  d.DrawLine2D(g, p[4].x, p[4].y, p[5].x, p[5].y);
  d.DrawLine2D(g, p[6].x, p[6].y, p[7].x, p[7].y);
}

void DrawWadeViewTitles2D(CSketchDrawer& d, CPlotwerk2D* g, XY left, const char* leftText, XY right,
                          const char* rightText) {
  using wade_sketch_frame::ViewTitleLines;
  const CString a = WadeDraftText(leftText), b = WadeDraftText(rightText);
  const double th = d.style.textHeight, pitch = 1.25 * th;
  std::vector<CString> linesA{a}, linesB{b};
  auto widest = [&](const std::vector<CString>& lines) {
    double w = 0;
    for (const CString& line : lines) w = std::max(w, d.TextWidth2D(g, line));
    return w;
  };
  // How far the names reach into each other (a text height kept between
  // them) with their middles at `middleA` and `middleB`; names that stand
  // at other heights, clear of each other, never meet.
  auto overlap = [&](double middleA, double middleB) {
    const double tallest = static_cast<double>(std::max(linesA.size(), linesB.size()));
    if (std::fabs(right.y - left.y) >= tallest * pitch) return 0.0;
    return (widest(linesA) + widest(linesB)) / 2 + th - (middleB - middleA);
  };
  // The room for the names, in drawing units at the view of the whole
  // drawing so far (the axis symbols after the names fit the view to it
  // and to the names): within the pane's sides and the margin every label
  // keeps, or, in a pane wider than the drawing, as far beyond them as the
  // view, grown to hold the names and centred again, keeps its scale and
  // shows them inside that margin; none without a window.
  double paneLow = -HUGE_VAL, paneHigh = HUGE_VAL, drawnLow = 0, drawnHigh = 0, shown = HUGE_VAL, room = HUGE_VAL;
  RECT rc = {0, 0, 0, 0};
  if (g && g->GetSafeHwnd()) g->GetClientRect(&rc);
  if (rc.right > 0) {
    g->FitView();
    double y0 = 0, y1 = 0, p0 = 0, p1 = 0, y = 0;
    g->GetExtents(&drawnLow, &y0, &drawnHigh, &y1);
    g->ToPicture(0, left.y, &p0, &y);
    g->ToPicture(1, left.y, &p1, &y);
    if (const double scale = p1 - p0; scale > 0) {
      const double margin = CPlotwerk2D::kEdgeMargin + 1;
      paneLow = (margin - p0) / scale;
      paneHigh = (rc.right - margin - p0) / scale;
      shown = rc.right / scale;
      room = (rc.right - 2 * margin) / scale;
    }
  }
  // Each name centred over its view, moved in from the side it would reach
  // past and apart from the other where they meet, as far as the room
  // between them and the sides allows; false where they do not fit so.
  double atA = left.x, atB = right.x;
  auto place = [&](double low, double high) {
    const double wa = widest(linesA), wb = widest(linesB);
    if (wa > high - low || wb > high - low) return false;
    atA = std::clamp(left.x, low + wa / 2, high - wa / 2);
    atB = std::clamp(right.x, low + wb / 2, high - wb / 2);
    if (const double need = overlap(atA, atB); need > 0) {
      const double roomA = atA - wa / 2 - low, roomB = high - wb / 2 - atB;
      if (roomA + roomB < need) return false;
      const double moveA = std::min(roomA, std::max(need / 2, need - roomB));
      atA -= moveA;
      atB += need - moveA;
    }
    // The view grown to hold the names keeps its scale, and centred on
    // them and the drawing shows the names inside the margin.
    const double from = std::min({drawnLow, atA - wa / 2, atB - wb / 2});
    const double to = std::max({drawnHigh, atA + wa / 2, atB + wb / 2});
    if (to - from > shown) return false;
    const double middle = (from + to) / 2, names[] = {atA - wa / 2, atB - wb / 2, atA + wa / 2, atB + wb / 2};
    return std::all_of(std::begin(names), std::end(names),
                       [&](double x) { return std::fabs(x - middle) <= room / 2 * (1 + 1e-9); });
  };
  // Names that do not fit side by side on one line (a narrow control,
  // whose texts keep their least height beside a small drawing) take two:
  // the view's name above its axes, moved apart from their views' middles
  // where they meet. On one line the control would show the drawing
  // smaller to hold them, and the texts raised to their least height again
  // would reach further out.
  if (!place(std::min(paneLow, drawnHigh - room), std::max(paneHigh, drawnLow + room)) &&
      !place(paneLow, paneHigh)) {
    linesA = ViewTitleLines(a);
    linesB = ViewTitleLines(b);
    const double shift = std::max(0.0, overlap(left.x, right.x) / 2);
    atA = left.x - shift;
    atB = right.x + shift;
  }
  auto draw = [&](XY at, const std::vector<CString>& lines) {
    // The last line at the anchor, the ones before it above.
    for (size_t i = 0; i < lines.size(); ++i)
      d.DrawText2D(g, XY(at.x, at.y + static_cast<double>(lines.size() - 1 - i) * pitch), SKETCH_TEXT_CENTRE,
                   lines[i], nullptr);
  };
  draw(XY(atA, left.y), linesA);
  draw(XY(atB, right.y), linesB);
}

void DrawWadeLintelDimensions3D(CSketchDrawer& d, CPlotwerk3D* g, const XY* p, int below, int height,
                                double lintelEnd, double e, double b, const CString& bearingText,
                                const CString& spanText, const CString& heightText, const CString& widthText,
                                double depthLow, const CString& depthText) {
  const double o = p[height].x - p[3].x;
  auto at = [&](int i) { return XYZ(p[i].x, p[i].y, e); };
  const XYZ up(0, p[0].y - p[below].y, 0);
  d.DrawDimension3D(g, at(below), at(below + 1), up, bearingText);
  d.DrawDimension3D(g, at(below + 1), at(below + 2), up, spanText);
  d.DrawDimension3D(g, at(below + 2), at(below + 3), up, bearingText);
  // The effective depth from the lintel's top down, as the section of the
  // 2D sketch gives it, left of the wall with its extension lines to the
  // lintel's left end: in a second column right of the wall its text, longer
  // than its line in a low pane, was moved beyond the height's line.
  // It stands half the wall's thickness further out, so that its text
  // keeps off the wall's side face seen beside it (a short span's narrow
  // wall drew the line on that face and moved the text off its line).
  const double top = p[height + 1].y, xd = p[0].x - o - 0.5 * b;
  d.DrawDimension3D(g, XYZ(xd, depthLow, e), XYZ(xd, top, e), XYZ(p[8].x - xd, 0, 0), depthText);
  d.DrawDimension3D(g, at(height), at(height + 1), XYZ(lintelEnd - p[height].x, 0, 0), heightText);
  // The wall's thickness at its foot, clear of the depth's column at the
  // lintel.
  d.DrawDimension3D(g, XYZ(p[0].x - o, p[0].y, 0), XYZ(p[0].x - o, p[0].y, -b), XYZ(o, 0, 0), widthText);
}

void DrawWadeExtensionLine2D(CSketchDrawer& d, CPlotwerk2D* g, XY from, XY to) {
  if (!g) return;
  SketchStyleGuard2D guard(d, g);
  d.SetPen2D(g, d.style.annotationColor, 0);
  d.DrawLine2D(g, from.x, from.y, to.x, to.y);
}

double WadeTextLeftBesideArrow2D(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, double x, int side,
                                 const CString& text) {
  const double th = d.style.textHeight, w = d.TextWidth2D(g, text), clear = th / 3;
  double left = (a.x + b.x - w) / 2;
  if (left < x + clear && left + w > x - clear) left = side > 0 ? x + clear : x - clear - w;
  return left;
}

void DrawWadeDimensionBesideArrow2D(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, double x, int side,
                                    const CString& text, LONG code) {
  if (!g) return;
  d.DrawDimension2D(g, a, b, 0, -0.001, CString(), code, 0, nullptr);
  const double th = d.style.textHeight, left = WadeTextLeftBesideArrow2D(d, g, a, b, x, side, text);
  SketchStyleGuard2D guard(d, g);
  d.SetPen2D(g, d.style.annotationColor, 0);
  d.DrawText2D(g, left, a.y + 0.25 * th, 0, text, code);
}

bool DrawWadeBearingChain2D(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, XY c, XY e, const CString& bearing,
                            LONG bearingCode, const CString& span, LONG spanCode) {
  const double th = d.style.textHeight, gap = th / 2;
  const double wb = d.TextWidth2D(g, bearing), ws = d.TextWidth2D(g, span);
  // The span's text centred on its line; the bearings' centred on theirs
  // where that keeps them a quarter of a text height from it.
  const double spanLeft = (b.x + c.x - ws) / 2, spanRight = (b.x + c.x + ws) / 2;
  double left = (a.x + b.x - wb) / 2, right = (c.x + e.x - wb) / 2;
  const bool clear = left + wb <= spanLeft - gap / 2 && right >= spanRight + gap / 2;
  d.DrawDimension2D(g, a, b, 0, -0.001, clear ? bearing : CString(), bearingCode, 0, nullptr);
  d.DrawDimension2D(g, b, c, 0, -0.001, clear ? span : CString(), spanCode, 0, nullptr);
  d.DrawDimension2D(g, c, e, 0, -0.001, clear ? bearing : CString(), bearingCode, 0, nullptr);
  if (clear || !g) return false;
  // Else the span's text below its line (a quarter of a text height from
  // it, half a tick more where it and a tenth of its height at either end
  // are longer than the room between the ticks) and the bearings' a row
  // below it, a quarter of a text height lower, centred on their bearings,
  // moved apart where they would come within `gap` of each other. (Left to
  // the control, the span's text stood above its line where the drawing
  // above it was open, the bearings' row two rows from their lines.)
  const double apart = left + wb + gap - right;
  if (apart > 0) {
    left -= apart / 2;
    right += apart / 2;
  }
  const double tick = 0.5 * th, spanBelow = ws + 0.2 * th <= c.x - b.x - tick ? 0.25 * th : 0.25 * th + tick / 2;
  const double spanFoot = a.y - spanBelow - th, below = spanFoot - 0.25 * th - th;
  SketchStyleGuard2D guard(d, g);
  d.SetPen2D(g, d.style.annotationColor, 0);
  d.DrawText2D(g, spanLeft, spanFoot, 0, span, spanCode);
  d.DrawText2D(g, left, below, 0, bearing, bearingCode);
  d.DrawText2D(g, right, below, 0, bearing, bearingCode);
  return true;
}

void DrawWadeLintelLoad3D(CSketchDrawer& d, CPlotwerk3D* g, double x1, double x2, double top, double width,
                          double arrow, const CString& label) {
  d.SetPen3D(g, d.style.loadColor, 0);
  // The heads two fifths of the arrow: a fifth, they were three or four
  // pixels in every pane up to 1366 x 768's.
  d.DrawLineLoad3D(g, XYZ(x1, top, -width / 2), XYZ(x2, top, -width / 2), 1.0, arrow, 1.0, 1.0, XYZ(0, -1, 0), label,
                   "", 40);
}

void DrawWadeLintelFrame3D(CSketchDrawer& d, CPlotwerk3D* g, const XY* p, double e, double width) {
  using wade_sketch_frame::kLintelFrameOutline;
  using wade_sketch_frame::LintelFrameCorner;
  const double back = -width - e;
  std::vector<XYZVector> chains;
  for (double z : {e, back}) {
    XYZVector outline;
    for (const auto& f : kLintelFrameOutline) outline.push_back(LintelFrameCorner(p, f, e, z));
    chains.push_back(outline);
  }
  for (const auto& [i, j] : wade_sketch_frame::kLintelFrameSides) {
    const auto& a = kLintelFrameOutline[i];
    const auto& c = kLintelFrameOutline[j];
    chains.push_back(XYZVector{LintelFrameCorner(p, a, e, e), LintelFrameCorner(p, c, e, e),
                               LintelFrameCorner(p, c, e, back), LintelFrameCorner(p, a, e, back)});
  }
  d.SetPen3D(g, 0x1FFFFFF, 0);
  d.DrawPolyline3D(g, chains);
}

CPlotwerk2D* CWadeData::SketchControl2D() const {
  return graph2D && graph2D->GetSafeHwnd() ? graph2D : nullptr;
}

CPlotwerk3D* CWadeData::SketchControl3D() const {
  return graph3D && graph3D->GetSafeHwnd() ? graph3D : nullptr;
}

void CWadeData::DrawSketchFrame2D(const WadeSketchKind& kind, XY lowerLeft, XY upperRight, bool hasEntry,
                                  const CString& title, const WadeSketchViews2D& views, double rowsBelow) {
  CPlotwerk2D* g = SketchControl2D();
  if (!g) return;
  const XY low = lowerLeft, high = upperRight;
  // The views' axis symbols stand in the frame's lower corners, a tenth of
  // its smaller side in size: the frame reaches down by one and a half
  // times that and `rowsBelow` text heights (two and a half: a dimension's
  // line and its text), so that they stand below
  // the views' dimensions and their texts (which may stand below their
  // lines) instead of on them (the texts keep the height the views' own
  // frame gives them).
  double symbols = hasEntry ? 0.15 * std::min(std::fabs(high.x - low.x), std::fabs(high.y - low.y)) : 0;
  // The texts' least height in drawing units, raised where a round's
  // drawing reached past its frame.
  double least = 0;
  for (int round = 0; round < 6; ++round) {
    CSketchDrawer drawer;
    drawer.InitStyles();
    // The texts are a share of the frame's height, and of three quarters of its width
    // where the frame is lower than that (the ring beam's long plan): they
    // grow with the drawing in a pane with room above and below it, as a
    // squarer frame's do, where the frame's own height kept them at their
    // least height.
    double h = 0;
    h = drawer.SetupSketch2D(g, low.x, low.y, high.x, high.y, 4 * WadeFontFactor(steu.schriftgrad2d), &h, true,
                             true, 0.75 * std::fabs(high.x - low.x));
    // The larger frame shows smaller: the texts keep their least height in
    // it. Their room in the frame grows with them, so the frame is measured
    // again until the height it asks for is the one it was laid out for (a
    // few rounds: the texts take a small share of the picture).
    for (int grow = 0; grow < 8; ++grow) {
      lowerLeft.y = low.y - (hasEntry ? symbols + rowsBelow * h : 0);
      upperRight.y = high.y + h;
      const double frame = std::max(least, drawer.LeastTextHeight2D(g, lowerLeft, upperRight));
      if (!(frame > h)) break;
      h = frame * 1.001;
      drawer.style.textHeight = static_cast<float>(h);
      drawer.ApplyStyle2D(g);
    }
    drawer.ResetExtents2D(g, lowerLeft, upperRight, 0xFFFFFF, 0);
    g->LockView(TRUE);
    // A blank dimension at the lower-left corner gives the control the
    // dimension settings the sketch's own dimensions use.
    g->DrawDimension(lowerLeft.x, lowerLeft.y, lowerLeft.x, lowerLeft.y, 0, 0, 0, 0, " ", 2, FALSE, 0);
    CreateDraftMenu2D(g, steu, kind.menu2D);
    if (!hasEntry) {
      DrawSketchMessage2D(g, WadeDraftText(kind.message));
      drawer.FinishSketch2D(g);
      return;
    }
    drawer.DrawTitle2D(g, title, 36, false, 25);
    views(drawer, g);
    drawer.FinishSketch2D(g);
    // The control shows the whole drawing: where texts beside the views
    // reach past the frame (a narrow control, whose texts of their least
    // height are long beside the drawing), it shows smaller than the frame
    // the texts were measured for, and the sketch is drawn again with the
    // texts of the height the whole drawing asks for.
    const double raised = drawer.RaisedLeastTextHeight2D(g, h);
    // The symbols take their size from the view the control shows, which is
    // wider than the frame in a pane wider than the drawing, and their
    // letters' height from the texts: where their arrows, measured on the
    // shown width and the views' own height (the room below adds to the
    // shown height as it grows), are longer than the room kept for them, the
    // room grows to their length and a quarter of a text height (their
    // heads' width) and the sketch is drawn again (a tall drawing's symbols,
    // grown to their letters, met the bearings' texts below its views).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    g->GetExtents(&x0, &y0, &x1, &y1);
    const double shown = std::min(std::fabs(x1 - x0), std::fabs(high.y - low.y));
    const double text = std::max(raised, h);
    const double arrow = CSketchDrawer::AxisSymbolSize2D(0.1 * shown, text).arrow;
    const bool grown = arrow > symbols * 1.001;
    if (grown) symbols = arrow + 0.25 * text;
    if (!(raised > 0) && !grown) return;
    least = std::max({least, raised, h});
  }
}

void CWadeData::DrawSketchFrame3D(const WadeSketchKind& kind, XY lowerLeft, XY upperRight, bool hasEntry,
                                  const WadeSketchViews3D& body) {
  CPlotwerk3D* g = SketchControl3D();
  if (!g) return;
  CPlotwerk2D* measure = SketchControl2D();
  CSketchDrawer drawer;
  drawer.InitStyles();
  double h = 0;
  // The 2D control is set up on the frame as for the 2D sketch; the 3D
  // texts take the frame's share of a text, not the least height the 2D
  // control would raise it to for the frame's scale there: the 3D control
  // shows the bodies at a scale of its own and keeps its labels at their
  // least height itself (a narrow pane's 3D labels stood half as high again
  // as the bodies leave them room).
  const double percent = 4 * WadeFontFactor(steu.schriftgrad3d);
  drawer.SetupSketch2D(measure, lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, percent, &h, false, true);
  h = std::fabs(upperRight.y - lowerLeft.y) * percent * 0.01;
  drawer.SetTextHeight3D(g, static_cast<float>(h), 16);
  drawer.SetView3D(g, false, true, true);
  if (measure) measure->LockView(FALSE);
  SetBackColor3D(g, 0xFFFFFF);
  CreateDraftMenu3D(g, steu, kind.menu3D);
  if (hasEntry) {
    body(drawer, g);
    drawer.SetAxisTitles3D(g, TRUE, kind.axisTitles[0], kind.axisTitles[1], kind.axisTitles[2]);
  }
  drawer.FinishSketch3D(g);
}
