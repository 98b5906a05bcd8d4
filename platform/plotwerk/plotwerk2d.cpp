// The 2D sketch control: display list, view, picking, events, menu and
// pictures.
#include "plotwerk2d.h"
#include "plotvec.h"

#include "plotshared.h"
#include "qwinbase.h"
#include "qwinctl_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using plotwerk::Colour;
using plotwerk::Finite;

namespace {

enum Kind : uint8_t { kLine, kPolygon, kRect, kText, kTextBox, kDimension, kPointLoad, kLineLoad, kArc, kPoint, kArrow };

struct Prim {
  Kind kind;
  int8_t lineStyle;
  int8_t fillStyle;
  bool flag;
  Colour colour;
  LONG code;
  LONG mode;
  uint32_t first;    // into State::coords
  uint32_t count;
  int32_t text;      // into State::texts, -1 none
  int32_t text2;
};

using plotwerk::TextWidth;

// Receives a primitive's shapes in drawing units.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  // A path through n points (x, y pairs); `fillable` when the primitive's
  // fill applies, `solid` when it is always filled in the line colour (an
  // arrow head).
  virtual void Path(const double* xy, size_t n, bool closed, bool fillable, bool solid) = 0;
  virtual void Arc(double cx, double cy, double r, double a0, double a1, bool full) = 0;
  virtual void Text(double x, double y, double angle, double height, const std::string& text) = 0;
  // A location that counts for the extents and picks without a size.
  virtual void Mark(double x, double y, double size) = 0;
};

}  // namespace

struct CPlotwerk2D::State {
  std::vector<Prim> prims;
  std::vector<double> coords;
  std::vector<std::string> texts;
  // current style and element code
  Colour colour = 0;
  int lineStyle = 0;
  int fillStyle = 3;
  BOOL flag = TRUE;
  LONG code = 0;
  LONG mode = 0;
  // extents of all drawn and the view
  bool hasExtents = false;
  double ext[4] = {0, 0, 0, 0};
  double view[4] = {0, 0, 1, 1};
  bool locked = false;
  bool zoomed = false;
  double preZoom[4] = {0, 0, 1, 1};
  std::string title;
  short titlePlacement = 0;
  short titleSize = 0;
  // The title's lines and the size they are shown at, as fitted to a
  // picture of titleLinesWidth x titleLinesHeight pixels (-1: not fitted
  // yet).
  mutable std::vector<std::string> titleLines;
  mutable double titleShownSize = 0;
  mutable int titleLinesWidth = -1;
  mutable int titleLinesHeight = -1;
  // ... and for the primitives counted, the drawing begun and the view they
  // were fitted with (a title at the top is raised to the drawing's level
  // texts, TitleLines).
  mutable size_t titleLinesPrims = static_cast<size_t>(-1);
  mutable unsigned long titleLinesClears = 0;
  mutable double titleLinesView[4] = {0, 0, 0, 0};
  // The bounds of what the drawing shows (ShownBounds), kept for the
  // primitives counted and the drawing begun (clears) they were taken of.
  unsigned long clears = 0;
  mutable bool shownAny = false;
  mutable double shown[4] = {0, 0, 0, 0};
  mutable size_t shownPrims = static_cast<size_t>(-1);
  mutable unsigned long shownClears = 0;
  std::vector<plotwerk::MenuEntry> menu;
  BOOL positionEvents = FALSE;
  plotwerk::CallLog log;
  // a pressed left button
  bool down = false;
  LONG downMode = 0;
  double downX = 0, downY = 0;
};

namespace {

using State = CPlotwerk2D::State;

const std::string& TextOf(const State& s, int32_t index) {
  static const std::string kEmpty;
  return index < 0 ? kEmpty : s.texts[static_cast<size_t>(index)];
}

// What of a dimension's text Shapes gives: the text where it stands, none,
// or its box on either side of the line (as the others crowd one).
enum class DimensionText { kPlaced, kNone, kBothSides };
void Shapes(const State& s, const Prim& p, ShapeSink& sink, DimensionText texts = DimensionText::kPlaced);

// How much of the rest of the drawing a text's box would lie on: the
// stroked lines that run into it and the filled areas that reach into it,
// in drawing units. The box: `origin` and the unit vectors along (a) and
// across (b) it, `w` along and `h` across. Texts and dimensions are left
// out (they are the ones being placed).
class CrowdSink : public ShapeSink {
 public:
  CrowdSink(const double origin[2], const double a[2], const double b[2], double w, double h)
      : m_ox(origin[0]), m_oy(origin[1]), m_ax(a[0]), m_ay(a[1]), m_bx(b[0]), m_by(b[1]), m_w(w), m_h(h) {}
  const Prim* prim = nullptr;
  int hits = 0;
  void Path(const double* xy, size_t n, bool closed, bool fillable, bool solid) override {
    const bool stroked = plotwerk::LineShown(prim->lineStyle) && prim->colour != 0xFFFFFF;
    const bool filled = closed && n >= 3 &&
                        (solid ? stroked : fillable && plotwerk::FillShown(prim->fillStyle) && prim->colour != 0xFFFFFF);
    if (!stroked && !filled) return;
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); i++) {
      const size_t j = (i + 1) % n;
      if (Crosses(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1])) hits++;
    }
    if (!filled) return;
    // The box's centre inside the area.
    const double cx = m_ox + m_ax * m_w / 2 + m_bx * m_h / 2, cy = m_oy + m_ay * m_w / 2 + m_by * m_h / 2;
    if (plotwerk::InOutline(xy, n, cx, cy)) hits++;
  }
  void Arc(double cx, double cy, double r, double a0, double a1, bool full) override {
    if (!plotwerk::LineShown(prim->lineStyle)) return;
    const int k = 12;
    for (int i = 0; i < k; i++) {
      const double t0 = a0 + (a1 - a0) * i / k, t1 = a0 + (a1 - a0) * (i + 1) / k;
      if (Crosses(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1))) {
        hits++;
        return;
      }
    }
  }
  // Another text's box counts as a filled area.
  void Text(double x, double y, double angle, double height, const std::string& text) override {
    const double w = TextWidth(height, text), a = angle * plotwerk::kPi / 180, ca = std::cos(a), sa = std::sin(a);
    const double box[8] = {x, y, x + w * ca, y + w * sa, x + w * ca - height * sa, y + w * sa + height * ca,
                           x - height * sa, y + height * ca};
    Prim solid = *prim;
    solid.lineStyle = 0;
    solid.fillStyle = 0;
    solid.colour = 0;
    const Prim* was = prim;
    prim = &solid;
    Path(box, 4, true, true, false);
    prim = was;
  }
  void Mark(double, double, double) override {}

 private:
  // Whether the segment runs into the box (Liang-Barsky in the box's frame).
  bool Crosses(double x0, double y0, double x1, double y1) const {
    const double u0 = (x0 - m_ox) * m_ax + (y0 - m_oy) * m_ay, v0 = (x0 - m_ox) * m_bx + (y0 - m_oy) * m_by;
    const double du = (x1 - m_ox) * m_ax + (y1 - m_oy) * m_ay - u0, dv = (x1 - m_ox) * m_bx + (y1 - m_oy) * m_by - v0;
    const double p[4] = {-du, du, -dv, dv}, q[4] = {u0, m_w - u0, v0, m_h - v0};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; i++) {
      if (p[i] == 0) {
        if (q[i] <= 0) return false;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    return t1 > t0;
  }
  double m_ox, m_oy, m_ax, m_ay, m_bx, m_by, m_w, m_h;
};

// How crowded a box of the dimension `self` is by the primitives of the
// drawing: its own lines, the others' shapes, another dimension's text on
// either side of its line.
int Crowding(const State& s, const Prim& self, const double origin[2], const double a[2], const double b[2], double w,
             double h) {
  CrowdSink sink(origin, a, b, w, h);
  for (const Prim& q : s.prims) {
    sink.prim = &q;
    Shapes(s, q, sink, &q == &self ? DimensionText::kNone : DimensionText::kBothSides);
  }
  return sink.hits;
}

// The shapes of one primitive.
void Shapes(const State& s, const Prim& p, ShapeSink& sink, DimensionText texts) {
  const double* c = s.coords.data() + p.first;
  switch (p.kind) {
    case kLine:
      sink.Path(c, 2, false, false, false);
      break;
    case kPolygon:
      sink.Path(c, p.count / 2, true, true, false);
      break;
    case kRect: {
      double r[8] = {c[0], c[1], c[2], c[1], c[2], c[3], c[0], c[3]};
      sink.Path(r, 4, true, true, false);
      break;
    }
    case kText:
      sink.Text(c[0], c[1], c[2], c[3], TextOf(s, p.text));
      break;
    case kTextBox: {
      // The frame keeps a quarter of the text height around the text.
      const std::string& text = TextOf(s, p.text);
      double m = c[3] / 4, w = TextWidth(c[3], text), h = c[3];
      double ca = std::cos(c[2] * plotwerk::kPi / 180), sa = std::sin(c[2] * plotwerk::kPi / 180);
      const double local[8] = {-m, -m, w + m, -m, w + m, h + m, -m, h + m};
      double box[8];
      for (int i = 0; i < 4; i++) {
        box[2 * i] = c[0] + local[2 * i] * ca - local[2 * i + 1] * sa;
        box[2 * i + 1] = c[1] + local[2 * i] * sa + local[2 * i + 1] * ca;
      }
      sink.Path(box, 4, true, false, false);
      sink.Text(c[0], c[1], c[2], c[3], text);
      break;
    }
    case kDimension: {
      double dx = c[2] - c[0], dy = c[3] - c[1];
      double len = std::hypot(dx, dy);
      if (len == 0) {
        sink.Mark(c[0], c[1], 0);
        break;
      }
      // A positive offset puts the line to the right of the direction from
      // the first to the second point (n), the side the callers shift
      // their points for. The extension lines reach from the line back
      // towards the points by at most the overhang and as far beyond it:
      // callers may hand over shifted points, which the lines must not run
      // back to.
      double ux = dx / len, uy = dy / len, nx = uy, ny = -ux;
      double off = c[4], tick = c[7] > 0 ? c[7] : 0, th = c[6] > 0 ? c[6] : 0;
      double over = c[5] > 0 ? c[5] : tick;
      double q1x = c[0] + nx * off, q1y = c[1] + ny * off, q2x = c[2] + nx * off, q2y = c[3] + ny * off;
      double sgn = off < 0 ? -1 : 1;
      double back = std::min(std::fabs(off), over) * sgn, ahead = over * sgn;
      double e1[4] = {q1x - nx * back, q1y - ny * back, q1x + nx * ahead, q1y + ny * ahead};
      double e2[4] = {q2x - nx * back, q2y - ny * back, q2x + nx * ahead, q2y + ny * ahead};
      double line[4] = {q1x, q1y, q2x, q2y};
      if (off != 0 && over > 0) {
        sink.Path(e1, 2, false, false, false);
        sink.Path(e2, 2, false, false, false);
      }
      sink.Path(line, 2, false, false, false);
      if (tick > 0) {
        double tx = (ux + nx) * tick / 2, ty = (uy + ny) * tick / 2;
        double t1[4] = {q1x - tx, q1y - ty, q1x + tx, q1y + ty};
        double t2[4] = {q2x - tx, q2y - ty, q2x + tx, q2y + ty};
        sink.Path(t1, 2, false, false, false);
        sink.Path(t2, 2, false, false, false);
      }
      // The text stands on the line's left, a quarter of its height away;
      // a text longer than the room between the ticks stands beyond the
      // ends of the ticks and extension lines on that side instead, so that
      // none runs through it. Where the rest of the drawing crowds the left
      // (the wall a dimension runs along) more than the right, it stands on
      // the right. It reads from left to right or from bottom to top: along
      // a line drawn the other way it is turned half round, its box kept
      // where it was (the baseline then runs on the far side of the box).
      const std::string& text = TextOf(s, p.text);
      if (th > 0 && !text.empty() && texts != DimensionText::kNone) {
        double w = TextWidth(th, text);
        double cx = (q1x + q2x) / 2, cy = (q1y + q2y) / 2;
        // The gap on the left (-n) and on the right (+n): a negative
        // offset's extension lines reach `over` beyond the line on the
        // left, back by at most the offset on the right; a positive one's
        // the other way round.
        double gap[2] = {th * 0.25, th * 0.25};
        // (Between the ticks it keeps a tenth of its height from either.)
        if (w + 0.2 * th > len - tick) {
          gap[0] += std::max(tick / 2, off < 0 && over > 0 ? over : (off > 0 ? std::min(off, over) : 0.0));
          gap[1] += std::max(tick / 2, off > 0 && over > 0 ? over : (off < 0 ? std::min(-off, over) : 0.0));
        }
        double side = -1;   // -1 left, 1 right
        if (texts == DimensionText::kBothSides) {
          for (int k = 0; k < 2; k++) {
            const double sg = k == 0 ? -1 : 1;
            sink.Text(cx - ux * w / 2 + sg * nx * (gap[k] + (k == 0 ? 0 : th)),
                      cy - uy * w / 2 + sg * ny * (gap[k] + (k == 0 ? 0 : th)), std::atan2(uy, ux) * 180 / plotwerk::kPi,
                      th, text);
          }
          break;
        }
        {
          const double along[2] = {ux, uy};
          int crowd[2];
          for (int k = 0; k < 2; k++) {
            const double sg = k == 0 ? -1 : 1;
            const double origin[2] = {cx - ux * w / 2 + sg * nx * gap[k], cy - uy * w / 2 + sg * ny * gap[k]};
            const double across[2] = {sg * nx, sg * ny};
            crowd[k] = Crowding(s, p, origin, along, across, w, th);
          }
          if (crowd[1] < crowd[0]) side = 1;
        }
        const double g = gap[side < 0 ? 0 : 1];
        const double eps = 1e-9;
        bool backwards = ux < -eps || (std::fabs(ux) <= eps && uy < 0);
        // The box's near and far edges from the line, along n.
        const double nearEdge = side * g, farEdge = side * (g + th);
        // The text's up is -n reading along the line, +n reading against it.
        if (backwards) {
          const double base = side < 0 ? farEdge : nearEdge;
          sink.Text(cx + ux * w / 2 + nx * base, cy + uy * w / 2 + ny * base,
                    std::atan2(-uy, -ux) * 180 / plotwerk::kPi, th, text);
        } else {
          const double base = side < 0 ? nearEdge : farEdge;
          sink.Text(cx - ux * w / 2 + nx * base, cy - uy * w / 2 + ny * base,
                    std::atan2(uy, ux) * 180 / plotwerk::kPi, th, text);
        }
      }
      break;
    }
    case kPointLoad: {
      double x = c[0], y = c[1], u = c[2], v = c[3], t = c[4];
      double s0 = std::hypot(u, v);
      double dx = s0 > 0 ? u / s0 : 0, dy = s0 > 0 ? v / s0 : -1;
      double shaft[4] = {x, y, x - dx * t, y - dy * t};
      if (t > 0) sink.Path(shaft, 2, false, false, false); else sink.Mark(x, y, 0);
      if (s0 > 0) {
        double px = -dy * s0 * 0.3, py = dx * s0 * 0.3;
        double head[6] = {x, y, x - dx * s0 + px, y - dy * s0 + py, x - dx * s0 - px, y - dy * s0 - py};
        sink.Path(head, 3, true, false, true);
      }
      const std::string& label = TextOf(s, p.text);
      if (!label.empty() && s0 > 0) sink.Text(x - dx * t, y - dy * t, 0, s0 * 1.5, label);
      break;
    }
    case kLineLoad: {
      double x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3], u = c[4], v = c[5], q1 = c[6], q2 = c[7];
      double s0 = std::hypot(u, v);
      double dx = s0 > 0 ? u / s0 : 0, dy = s0 > 0 ? v / s0 : -1;
      double a1x = x1 - dx * q1, a1y = y1 - dy * q1, a2x = x2 - dx * q2, a2y = y2 - dy * q2;
      double outline[8] = {x1, y1, x2, y2, a2x, a2y, a1x, a1y};
      sink.Path(outline, 4, true, false, false);
      const int kArrows = 5;
      for (int i = 0; i < kArrows; i++) {
        double f = static_cast<double>(i) / (kArrows - 1);
        double bx = x1 + (x2 - x1) * f, by = y1 + (y2 - y1) * f, q = q1 + (q2 - q1) * f;
        double shaft[4] = {bx, by, bx - dx * q, by - dy * q};
        sink.Path(shaft, 2, false, false, false);
        // A head longer than its arrow (lengthened for the label's height
        // in a low pane) is scaled down to the arrow, never left out.
        const double h = std::fabs(q) >= s0 ? s0 : 0.6 * std::fabs(q);
        if (h > 0) {
          double px = -dy * h * 0.3, py = dx * h * 0.3;
          double head[6] = {bx, by, bx - dx * h + px, by - dy * h + py, bx - dx * h - px, by - dy * h - py};
          sink.Path(head, 3, true, false, true);
        }
      }
      double th = s0 > 0 ? s0 * 1.5 : 0;
      if (th > 0 && !TextOf(s, p.text).empty()) sink.Text(a1x, a1y, 0, th, TextOf(s, p.text));
      if (th > 0 && !TextOf(s, p.text2).empty()) sink.Text(a2x, a2y, 0, th, TextOf(s, p.text2));
      break;
    }
    case kArc: {
      double r = std::hypot(c[2] - c[0], c[3] - c[1]);
      bool full = c[2] == c[4] && c[3] == c[5];
      double a0 = std::atan2(c[3] - c[1], c[2] - c[0]);
      double a1 = std::atan2(c[5] - c[1], c[4] - c[0]);
      if (a1 <= a0) a1 += 2 * plotwerk::kPi;
      sink.Arc(c[0], c[1], r, a0, full ? a0 + 2 * plotwerk::kPi : a1, full);
      break;
    }
    case kPoint:
      sink.Mark(c[0], c[1], c[2]);
      break;
    case kArrow: {
      double x = c[0], y = c[1], dx = c[2], dy = c[3];
      double len = std::hypot(dx, dy);
      double shaft[4] = {x, y, x + dx, y + dy};
      sink.Path(shaft, 2, false, false, false);
      if (len > 0) {
        double h = c[4] > 0 ? c[4] : 0.2 * len;
        double ux = dx / len, uy = dy / len, px = -uy * h * 0.3, py = ux * h * 0.3;
        double tx = x + dx, ty = y + dy, bx = tx - ux * h, by = ty - uy * h;
        LONG side = static_cast<LONG>(c[5]);
        double head[6] = {tx, ty, side == 2 ? bx : bx + px, side == 2 ? by : by + py,
                          side == 1 ? bx : bx - px, side == 1 ? by : by - py};
        if (c[7] != 0) sink.Path(head, 3, true, false, true);
        else sink.Path(head, 3, false, false, false);
      }
      break;
    }
  }
}

// The bounding box of shapes.
class ExtentSink : public ShapeSink {
 public:
  bool any = false;
  double box[4] = {0, 0, 0, 0};
  void Add(double x, double y) {
    if (!any) {
      box[0] = box[2] = x;
      box[1] = box[3] = y;
      any = true;
      return;
    }
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  }
  void Path(const double* xy, size_t n, bool, bool, bool) override {
    for (size_t i = 0; i < n; i++) Add(xy[2 * i], xy[2 * i + 1]);
  }
  void Arc(double cx, double cy, double r, double a0, double a1, bool full) override {
    if (full) {
      Add(cx - r, cy - r);
      Add(cx + r, cy + r);
      return;
    }
    Add(cx + r * std::cos(a0), cy + r * std::sin(a0));
    Add(cx + r * std::cos(a1), cy + r * std::sin(a1));
    for (int k = -4; k <= 8; k++) {   // the axis crossings inside the sweep
      double a = k * plotwerk::kPi / 2;
      if (a > a0 && a < a1) Add(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  void Text(double x, double y, double angle, double height, const std::string& text) override {
    double w = TextWidth(height, text);
    double ca = std::cos(angle * plotwerk::kPi / 180), sa = std::sin(angle * plotwerk::kPi / 180);
    Add(x, y);
    Add(x + w * ca, y + w * sa);
    Add(x - height * sa, y + height * ca);
    Add(x + w * ca - height * sa, y + w * sa + height * ca);
  }
  void Mark(double x, double y, double) override { Add(x, y); }
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether the shapes come within `tol` of a point, or hold it inside.
class HitSink : public ShapeSink {
 public:
  HitSink(double x, double y, double tol) : m_x(x), m_y(y), m_tol(tol) {}
  bool hit = false;
  void Path(const double* xy, size_t n, bool closed, bool, bool) override {
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0) && n > 0; i++) {
      size_t j = (i + 1) % n;
      if (SegmentDistance(m_x, m_y, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]) <= m_tol) hit = true;
    }
    if (n == 1 && std::hypot(m_x - xy[0], m_y - xy[1]) <= m_tol) hit = true;
    if (closed && n >= 3 && plotwerk::InOutline(xy, n, m_x, m_y)) hit = true;
  }
  void Arc(double cx, double cy, double r, double a0, double a1, bool full) override {
    double d = std::hypot(m_x - cx, m_y - cy);
    if (full) {
      if (d <= r + m_tol) hit = true;
      return;
    }
    if (std::fabs(d - r) > m_tol) return;
    double a = std::atan2(m_y - cy, m_x - cx);
    while (a < a0) a += 2 * plotwerk::kPi;
    if (a <= a1 + (r > 0 ? m_tol / r : 0)) hit = true;
  }
  void Text(double x, double y, double angle, double height, const std::string& text) override {
    double w = TextWidth(height, text);
    double ca = std::cos(angle * plotwerk::kPi / 180), sa = std::sin(angle * plotwerk::kPi / 180);
    double lx = (m_x - x) * ca + (m_y - y) * sa, ly = -(m_x - x) * sa + (m_y - y) * ca;
    if (lx >= -m_tol && lx <= w + m_tol && ly >= -m_tol && ly <= height + m_tol) hit = true;
  }
  void Mark(double x, double y, double size) override {
    if (std::hypot(m_x - x, m_y - y) <= m_tol + std::fabs(size) / 2) hit = true;
  }

 private:
  double m_x, m_y, m_tol;
};

// Drawing units to picture pixels: the view fitted into the picture below
// `top` pixels (the title's band), its proportions kept, centred; where
// what the drawing shows (`shown`, drawing units) would come nearer the
// picture's edges than CPlotwerk2D::kEdgeMargin pixels (a quarter of a
// smaller picture), shown smaller where it is wider or higher than the
// room within the margins, and moved in, so that no label, line or arrow
// stands at the pane's border.
struct Xform {
  double s = 1, cx = 0, cy = 0, w = 0, h = 0, top = 0, dx = 0, dy = 0;
  Xform(const double view[4], int width, int height, double band = 0, const double* shown = nullptr)
      : w(width), h(std::max(1.0, height - band)), top(std::max(0.0, std::min(band, height - 1.0))) {
    double vw = view[2] - view[0], vh = view[3] - view[1];
    cx = (view[0] + view[2]) / 2;
    cy = (view[1] + view[3]) / 2;
    if (vw > 0 && vh > 0) s = std::min(w / vw, h / vh);
    else if (vw > 0) s = w / vw;
    else if (vh > 0) s = h / vh;
    if (!(s > 0) || !Finite(s)) s = 1;
    if (!shown) return;
    const double margin = std::min({CPlotwerk2D::kEdgeMargin, width / 4.0, height / 4.0});
    const double x0 = margin, x1 = width - margin, y0 = std::max(top, margin), y1 = height - margin;
    const double sw = shown[2] - shown[0], sh = shown[3] - shown[1];
    if (sw > 0 && sw * s > x1 - x0 && x1 > x0) s = (x1 - x0) / sw;
    if (sh > 0 && sh * s > y1 - y0 && y1 > y0) s = (y1 - y0) / sh;
    const double left = X(shown[0]), right = X(shown[2]), upper = Y(shown[3]), lower = Y(shown[1]);
    if (left < x0) dx = x0 - left;
    else if (right > x1) dx = x1 - right;
    if (upper < y0) dy = y0 - upper;
    else if (lower > y1) dy = y1 - lower;
  }
  double X(double x) const { return w / 2 + dx + (x - cx) * s; }
  double Y(double y) const { return top + h / 2 + dy - (y - cy) * s; }
  double WorldX(double px) const { return cx + (px - dx - w / 2) / s; }
  double WorldY(double py) const { return cy - (py - dy - top - h / 2) / s; }
};

// A title at the top of the picture keeps a band of its lines' height and
// a margin above, between and below them clear of the drawing; a centred
// one (placement 4 or 5, a message on its own) keeps none.
bool TitleCentred(const State& s) { return s.titlePlacement == 4 || s.titlePlacement == 5; }
// The room a title leaves at either side of the picture and above it, in
// pixels: the margin every label keeps from the pane's edge.
constexpr double kTitleMargin = CPlotwerk2D::kEdgeMargin;
// The title's lines at `size` pixels between margins `room` pixels apart:
// the whole title where it fits, else two lines before its last
// parenthesis ("Sturz: System" above "(Pfeiler Achse 3)") where both fit,
// else broken between words into lines that fit (a word wider than the
// room keeps a line of its own).
std::vector<std::string> BreakTitle(const std::string& title, double size, double room) {
  if (title.empty() || size <= 0 || TextWidth(size, title) <= room) return {title};
  if (const size_t open = title.rfind(" ("); open != std::string::npos && open > 0) {
    std::string head = title.substr(0, open), tail = title.substr(open + 1);
    if (TextWidth(size, head) <= room && TextWidth(size, tail) <= room) return {std::move(head), std::move(tail)};
  }
  std::vector<std::string> lines;
  std::string line;
  for (size_t at = 0; at <= title.size();) {
    const size_t end = std::min(title.find(' ', at), title.size());
    const std::string word = title.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && TextWidth(size, line + " " + word) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = line.empty() ? word : line + " " + word;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}
// A title at the top keeps at most this share of the picture's height: in
// a low pane a title of two or three lines at its size took half the
// height, and the drawing below it was shown so small that its texts of
// their least height met. It is shown smaller there, down to the least
// height of a sketch's texts.
constexpr double kTitleShare = 0.2;
constexpr double kLeastTitlePixels = 13;
double BandOf(size_t lines, double size) { return static_cast<double>(lines) * (size + 4.0) + kTitleMargin; }
// The height of the largest level text the drawing shows (the views'
// captions, values and labels written along x), in drawing units; 0 where
// it shows none.
double LargestLevelText(const State& s) {
  double largest = 0;
  for (const Prim& p : s.prims) {
    if ((p.kind != kText && p.kind != kTextBox) || p.colour == 0xFFFFFF) continue;
    const double* c = s.coords.data() + p.first;
    if (c[2] == 0 && TextOf(s, p.text).find_first_not_of(' ') != std::string::npos) largest = std::max(largest, c[3]);
  }
  return largest;
}
const double* ShownBounds(const State& s);
// The title's lines in a picture of `width` x `height` pixels, whole at
// the size they are shown at (titleShownSize). Fitted once a size, drawing
// and view.
const std::vector<std::string>& TitleLines(const State& s, int width, int height) {
  if (s.titleLinesWidth == width && s.titleLinesHeight == height && s.titleLinesPrims == s.prims.size() &&
      s.titleLinesClears == s.clears && std::equal(s.view, s.view + 4, s.titleLinesView))
    return s.titleLines;
  s.titleLinesWidth = width;
  s.titleLinesHeight = height;
  s.titleLinesPrims = s.prims.size();
  s.titleLinesClears = s.clears;
  std::copy(s.view, s.view + 4, s.titleLinesView);
  const double room = width - 2 * kTitleMargin;
  double size = s.titleSize;
  s.titleLines = BreakTitle(s.title, size, room);
  if (!TitleCentred(s) && !s.title.empty())
    while (size > kLeastTitlePixels && BandOf(s.titleLines.size(), size) > kTitleShare * height) {
      size = std::max(kLeastTitlePixels, size - 1);
      s.titleLines = BreakTitle(s.title, size, room);
    }
  // The title names the whole drawing: at the top it stands as large as
  // the drawing's level texts (its views' captions) where the picture shows
  // them larger than its size (a large pane: at 1920 x 1080 the captions
  // stood half as high again as the title), in the lines it has at its
  // size, each within the picture's width, and within kTitleShare of the
  // picture's height. Measured with the band of its size, which the raised
  // band makes smaller still, the texts stay no larger than it.
  if (!TitleCentred(s) && !s.title.empty() && size == s.titleSize) {
    if (const double level = LargestLevelText(s); level > 0) {
      const size_t lines = s.titleLines.size();
      double raised = level * Xform(s.view, width, height, BandOf(lines, size), ShownBounds(s)).s;
      for (const std::string& line : s.titleLines)
        if (const double unit = TextWidth(1.0, line); unit > 0) raised = std::min(raised, room / unit);
      raised = std::min(raised, (kTitleShare * height - kTitleMargin) / static_cast<double>(lines) - 4.0);
      if (raised > size && Finite(raised)) size = raised;
    }
  }
  s.titleShownSize = size;
  return s.titleLines;
}
double TitleBand(const State& s, int width, int height) {
  if (s.title.empty() || s.titleSize <= 0 || TitleCentred(s)) return 0;
  const size_t lines = TitleLines(s, width, height).size();
  return BandOf(lines, s.titleShownSize);
}
// The bounds of what the drawing shows, in drawing units: the lines
// stroked and the areas filled in a colour other than the white of the
// background, and the texts but blank ones; false when it shows nothing.
// The frames the sketches fit the view to (a line of no style, a white dot
// beside a dimension) show nothing and count not: counted, a drawing that
// fills its frame was shown smaller by the margin at every edge, and its
// texts of a fixed height met.
class ShownSink : public ExtentSink {
 public:
  const Prim* prim = nullptr;
  bool Stroked() const { return plotwerk::LineShown(prim->lineStyle) && prim->colour != 0xFFFFFF; }
  bool Filled() const { return plotwerk::FillShown(prim->fillStyle) && prim->colour != 0xFFFFFF; }
  void Path(const double* xy, size_t n, bool closed, bool fillable, bool solid) override {
    if (Stroked() || (closed && n >= 3 && !solid && fillable && Filled())) ExtentSink::Path(xy, n, closed, fillable, solid);
  }
  void Arc(double cx, double cy, double r, double a0, double a1, bool full) override {
    if (Stroked() || (full && Filled())) ExtentSink::Arc(cx, cy, r, a0, a1, full);
  }
  void Text(double x, double y, double angle, double height, const std::string& text) override {
    if (prim->colour != 0xFFFFFF && text.find_first_not_of(' ') != std::string::npos)
      ExtentSink::Text(x, y, angle, height, text);
  }
  void Mark(double, double, double) override {}
};
const double* ShownBounds(const State& s) {
  if (s.shownPrims != s.prims.size() || s.shownClears != s.clears) {
    ShownSink sink;
    for (const Prim& p : s.prims) {
      sink.prim = &p;
      Shapes(s, p, sink);
    }
    s.shownAny = sink.any;
    std::copy(sink.box, sink.box + 4, s.shown);
    s.shownPrims = s.prims.size();
    s.shownClears = s.clears;
  }
  return s.shownAny ? s.shown : nullptr;
}
Xform ViewXform(const State& s, int width, int height) {
  return Xform(s.view, width, height, TitleBand(s, width, height), ShownBounds(s));
}

class RenderSink : public ShapeSink {
 public:
  RenderSink(plotwerk::Canvas& canvas, const Xform& xf) : m_canvas(canvas), m_xf(xf) {}
  const Prim* prim = nullptr;
  void Path(const double* xy, size_t n, bool closed, bool fillable, bool solid) override {
    m_buf.resize(2 * n);
    for (size_t i = 0; i < n; i++) {
      m_buf[2 * i] = m_xf.X(xy[2 * i]);
      m_buf[2 * i + 1] = m_xf.Y(xy[2 * i + 1]);
    }
    plotwerk::Fill fill = {prim->colour, solid ? 0 : (fillable ? prim->fillStyle : plotwerk::kFillNone)};
    if (solid && !plotwerk::LineShown(prim->lineStyle)) fill.style = plotwerk::kFillNone;
    m_canvas.Path(m_buf.data(), n, closed, {prim->colour, prim->lineStyle}, fill);
  }
  void Arc(double cx, double cy, double r, double a0, double a1, bool full) override {
    m_canvas.Arc(m_xf.X(cx), m_xf.Y(cy), r * m_xf.s, a0, a1, full, {prim->colour, prim->lineStyle},
                 {prim->colour, full ? prim->fillStyle : plotwerk::kFillNone});
  }
  void Text(double x, double y, double angle, double height, const std::string& text) override {
    m_canvas.Text(m_xf.X(x), m_xf.Y(y), angle, height * m_xf.s, TextWidth(height, text) * m_xf.s, text,
                  prim->colour);
  }
  void Mark(double x, double y, double size) override {
    if (!plotwerk::LineShown(prim->lineStyle)) return;
    double half = std::max(0.5, std::fabs(size) * m_xf.s / 2);
    double px = m_xf.X(x), py = m_xf.Y(y);
    double sq[8] = {px - half, py - half, px + half, py - half, px + half, py + half, px - half, py + half};
    m_canvas.Path(sq, 4, true, {prim->colour, plotwerk::kLineNone}, {prim->colour, 0});
  }

 private:
  plotwerk::Canvas& m_canvas;
  const Xform& m_xf;
  std::vector<double> m_buf;
};

void Render(const State& s, plotwerk::Canvas& canvas, int width, int height) {
  canvas.Background(0xFFFFFF);
  Xform xf = ViewXform(s, width, height);
  RenderSink sink(canvas, xf);
  for (const Prim& p : s.prims) {
    sink.prim = &p;
    Shapes(s, p, sink);
  }
  if (!s.title.empty() && s.titleSize > 0) {
    // Each line centred; the lines 4 pixels apart, from the top or, for a
    // centred title, as a block in the middle.
    const std::vector<std::string>& lines = TitleLines(s, width, height);
    const double size = s.titleShownSize;
    const double block = static_cast<double>(lines.size()) * (size + 4) - 4;
    double y = TitleCentred(s) ? (height - block) / 2.0 + size : size + kTitleMargin;
    for (const std::string& line : lines) {
      const double w = TextWidth(size, line);
      canvas.Text((width - w) / 2.0, y, 0, size, w, line, 0);
      y += size + 4;
    }
  }
}

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!Finite(v)) return false;
  return true;
}

LRESULT Handle(HWND hwnd, State* s, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK Proc2D(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return qorctl::Proc<State, Handle>(hwnd, msg, wParam, lParam);
}

const ATOM s_class2D = qorctl::RegisterControlClass(QOR_PLOTWERK2D_CLASS, Proc2D);
const AfxTemporaryWrapperRegistrar<CPlotwerk2D> s_wrapper2D(QOR_PLOTWERK2D_CLASS);

// The topmost coded primitive at a client point; 0 when none.
const Prim* PickAt(HWND hwnd, const State& s, int px, int py, double* wx, double* wy) {
  int width, height;
  plotwerk::PictureSize(hwnd, &width, &height);
  Xform xf = ViewXform(s, width, height);
  *wx = xf.WorldX(px);
  *wy = xf.WorldY(py);
  double tol = 4 / xf.s;
  for (size_t i = s.prims.size(); i-- > 0;) {
    const Prim& p = s.prims[i];
    if (p.code == 0) continue;
    HitSink hit(*wx, *wy, tol);
    Shapes(s, p, hit);
    if (hit.hit) return &p;
  }
  return nullptr;
}

LRESULT Handle(HWND hwnd, State* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN: {
      double x, y;
      const Prim* p = PickAt(hwnd, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &x, &y);
      s->down = true;
      s->downX = x;
      s->downY = y;
      s->downMode = p ? p->mode : 0;
      if (p) {
        LONG code = p->code;
        QorRaiseControlEvent(hwnd, 3, {QorEventArg::Int(code), QorEventArg::Real(x), QorEventArg::Real(y),
                                       QorEventArg::Bool(false), QorEventArg::Bool(false)});
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!s->down) return 0;
      s->down = false;
      int width, height;
      plotwerk::PictureSize(hwnd, &width, &height);
      Xform xf = ViewXform(*s, width, height);
      double x = xf.WorldX(GET_X_LPARAM(lParam)), y = xf.WorldY(GET_Y_LPARAM(lParam));
      if (s->downMode == 3 && s->positionEvents && (x != s->downX || y != s->downY))
        QorRaiseControlEvent(hwnd, 2, {QorEventArg::Real(x - s->downX), QorEventArg::Real(y - s->downY)});
      return 0;
    }
    case WM_RBUTTONUP: {
      LONG command = plotwerk::TrackMenu(hwnd, s->menu, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (command != 0) QorRaiseControlEvent(hwnd, 7, {QorEventArg::Int(command)});
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, NULL, FALSE);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      plotwerk::PaintControl(hwnd, dc, [&](plotwerk::Canvas& canvas, int width, int height) {
        Render(*s, canvas, width, height);
      });
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CPlotwerk2D, CWnd)

CPlotwerk2D::State* CPlotwerk2D::Impl() const {
  return plotwerk::IsControlWindow(m_hWnd, &m_hWndChecked, QOR_PLOTWERK2D_CLASS) ? qorctl::State<State>(m_hWnd) : nullptr;
}

CPlotwerk2D* CPlotwerk2D::FromWnd(CWnd* pWnd) {
  CPlotwerk2D* control = dynamic_cast<CPlotwerk2D*>(pWnd);
  return control && control->Impl() ? control : nullptr;
}

BOOL CPlotwerk2D::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  (void)s_class2D;
  if (!pParentWnd) dwStyle = (dwStyle & ~WS_CHILD) | WS_POPUP;
  return CreateEx(0, QOR_PLOTWERK2D_CLASS, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

namespace {

// A primitive in the current style: BeginPrim, the coordinates pushed onto
// State::coords, EndPrim. Refused primitives never get here.
void BeginPrim(State* s, Kind kind) {
  Prim p;
  p.kind = kind;
  p.lineStyle = static_cast<int8_t>(std::clamp(s->lineStyle, -1, 100));
  p.fillStyle = static_cast<int8_t>(std::clamp(s->fillStyle, -1, 100));
  p.flag = s->flag != 0;
  p.colour = s->colour;
  p.code = s->code;
  p.mode = s->mode;
  p.first = static_cast<uint32_t>(s->coords.size());
  p.count = 0;
  p.text = -1;
  p.text2 = -1;
  s->prims.push_back(p);
}

void EndPrim(State* s, const char* text = nullptr, const char* text2 = nullptr) {
  Prim& p = s->prims.back();
  p.count = static_cast<uint32_t>(s->coords.size() - p.first);
  if (text && *text) {
    p.text = static_cast<int32_t>(s->texts.size());
    s->texts.emplace_back(text);
  }
  if (text2 && *text2) {
    p.text2 = static_cast<int32_t>(s->texts.size());
    s->texts.emplace_back(text2);
  }
  ExtentSink box;
  Shapes(*s, p, box);
  if (!box.any) return;
  if (!s->hasExtents) {
    std::copy(box.box, box.box + 4, s->ext);
    s->hasExtents = true;
    return;
  }
  s->ext[0] = std::min(s->ext[0], box.box[0]);
  s->ext[1] = std::min(s->ext[1], box.box[1]);
  s->ext[2] = std::max(s->ext[2], box.box[2]);
  s->ext[3] = std::max(s->ext[3], box.box[3]);
}

void AddPrim(State* s, Kind kind, std::initializer_list<double> coords, const char* text = nullptr,
             const char* text2 = nullptr) {
  BeginPrim(s, kind);
  s->coords.insert(s->coords.end(), coords);
  EndPrim(s, text, text2);
}

void FitViewTo(State* s) {
  if (s->hasExtents) std::copy(s->ext, s->ext + 4, s->view);
  s->zoomed = false;
}

}  // namespace

namespace {
unsigned long g_drawings = 0;   // drawings begun by every 2D control
}  // namespace

unsigned long CPlotwerk2D::GetDrawingCount() { return g_drawings; }

void CPlotwerk2D::Clear() {
  State* s = Impl();
  if (!s) return;
  ++g_drawings;
  ++s->clears;
  PLOT_LOG("Clear", 1, );
  s->prims.clear();
  s->coords.clear();
  s->texts.clear();
  s->hasExtents = false;
  s->title.clear();
  s->titleLinesWidth = -1;
  s->menu.clear();
}

void CPlotwerk2D::LockView(BOOL bLock) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("LockView", 2, .I(bLock));
  s->locked = bLock != FALSE;
}

void CPlotwerk2D::DrawLine(double x1, double y1, double x2, double y2) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x1, y1, x2, y2});
  PLOT_LOG_CHECKED(ok, "DrawLine", 3, .D(x1).D(y1).D(x2).D(y2));
  if (!ok) return;
  AddPrim(s, kLine, {x1, y1, x2, y2});
}

void CPlotwerk2D::DrawPolygon(LONG n, const double* x, const double* y) {
  State* s = Impl();
  if (!s) return;
  bool ok = n >= 0 && (n == 0 || (x && y));
  for (LONG i = 0; ok && i < n; i++) ok = Finite(x[i]) && Finite(y[i]);
  if (!ok) {
    PLOT_LOG_REFUSED("DrawPolygon", 5, .I(n).Pairs(n >= 0 ? x : nullptr, y, n));
    return;
  }
  PLOT_LOG("DrawPolygon", 5, .I(n).Pairs(x, y, n));
  if (n == 0) return;
  BeginPrim(s, kPolygon);
  for (LONG i = 0; i < n; i++) {
    s->coords.push_back(x[i]);
    s->coords.push_back(y[i]);
  }
  EndPrim(s);
}

void CPlotwerk2D::DrawRectangle(double x1, double y1, double x2, double y2) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x1, y1, x2, y2});
  PLOT_LOG_CHECKED(ok, "DrawRectangle", 6, .D(x1).D(y1).D(x2).D(y2));
  if (!ok) return;
  AddPrim(s, kRect, {x1, y1, x2, y2});
}

void CPlotwerk2D::DrawText(double x, double y, double angle, double height, LPCTSTR text) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x, y, angle, height}) && height >= 0;
  PLOT_LOG_CHECKED(ok, "DrawText", 7, .D(x).D(y).D(angle).D(height).S(text));
  if (!ok) return;
  AddPrim(s, kText, {x, y, angle, height}, text);
}

void CPlotwerk2D::DrawTextInBox(double x, double y, double angle, double height, LPCTSTR text) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x, y, angle, height}) && height >= 0;
  PLOT_LOG_CHECKED(ok, "DrawTextInBox", 9, .D(x).D(y).D(angle).D(height).S(text));
  if (!ok) return;
  AddPrim(s, kTextBox, {x, y, angle, height}, text);
}

void CPlotwerk2D::DrawDimension(double x1, double y1, double x2, double y2, double offset, double offset2,
                                double textHeight, double tickSize, LPCTSTR text, short s1, BOOL b, short s2) {
  State* s = Impl();
  if (!s) return;
  if (!AllFinite({x1, y1, x2, y2, offset, offset2, textHeight, tickSize})) {
    PLOT_LOG_REFUSED("DrawDimension", 11,
                     .D(x1).D(y1).D(x2).D(y2).D(offset).D(offset2).D(textHeight).D(tickSize).S(text).I(s1).I(b).I(s2));
    return;
  }
  PLOT_LOG("DrawDimension", 11,
           .D(x1).D(y1).D(x2).D(y2).D(offset).D(offset2).D(textHeight).D(tickSize).S(text).I(s1).I(b).I(s2));
  AddPrim(s, kDimension, {x1, y1, x2, y2, offset, offset2, textHeight, tickSize}, text);
}

void CPlotwerk2D::Refresh() {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("Refresh", 15, );
  if (!s->locked) FitViewTo(s);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void CPlotwerk2D::Reposition(short left, short top, short width, short height) {
  State* s = Impl();
  if (!s) return;
  bool ok = width >= 0 && height >= 0;
  PLOT_LOG_CHECKED(ok, "Reposition", 16, .I(left).I(top).I(width).I(height));
  if (!ok) return;
  ::MoveWindow(m_hWnd, left, top, width, height, TRUE);
  if (!s->locked) FitViewTo(s);
}

void CPlotwerk2D::EnablePositionEvents(BOOL bEnable) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("EnablePositionEvents", 17, .I(bEnable));
  s->positionEvents = bEnable;
}

void CPlotwerk2D::SetElementCode(LONG code, LONG mode) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("SetElementCode", 21, .I(code).I(mode));
  s->code = code;
  s->mode = mode;
}

void CPlotwerk2D::DrawPointLoad(float x, float y, float u, float v, float length, LPCTSTR label) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x, y, u, v, length});
  PLOT_LOG_CHECKED(ok, "DrawPointLoad", 22, .F(x).F(y).F(u).F(v).F(length).S(label));
  if (!ok) return;
  AddPrim(s, kPointLoad, {x, y, u, v, length}, label);
}

void CPlotwerk2D::DrawLineLoad(float x1, float y1, float x2, float y2, float u, float v, float q1, float q2,
                               LPCTSTR label1, LPCTSTR label2) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x1, y1, x2, y2, u, v, q1, q2});
  PLOT_LOG_CHECKED(ok, "DrawLineLoad", 23, .F(x1).F(y1).F(x2).F(y2).F(u).F(v).F(q1).F(q2).S(label1).S(label2));
  if (!ok) return;
  AddPrim(s, kLineLoad, {x1, y1, x2, y2, u, v, q1, q2}, label1, label2);
}

void CPlotwerk2D::DrawArc(double cx, double cy, double sx, double sy, double ex, double ey) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({cx, cy, sx, sy, ex, ey});
  PLOT_LOG_CHECKED(ok, "DrawArc", 24, .D(cx).D(cy).D(sx).D(sy).D(ex).D(ey));
  if (!ok) return;
  AddPrim(s, kArc, {cx, cy, sx, sy, ex, ey});
}

void CPlotwerk2D::DrawPoint(double x, double y, double size) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x, y, size});
  PLOT_LOG_CHECKED(ok, "DrawPoint", 29, .D(x).D(y).D(size));
  if (!ok) return;
  AddPrim(s, kPoint, {x, y, size});
}

void CPlotwerk2D::SetTitle(LPCTSTR text, short placement, short size) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("SetTitle", 30, .S(text).I(placement).I(size));
  s->title = text ? text : "";
  s->titlePlacement = placement;
  s->titleSize = size;
  s->titleLinesWidth = -1;
}

double CPlotwerk2D::GetTextWidth(double height, LPCTSTR text) {
  State* s = Impl();
  if (!s) return 0;
  PLOT_LOG("GetTextWidth", 31, .D(height).S(text));
  if (!Finite(height) || height <= 0 || !text) return 0;
  return TextWidth(height, text);
}

void CPlotwerk2D::SetZoomWindow(double x1, double y1, double x2, double y2) {
  State* s = Impl();
  if (!s) return;
  bool zeros = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0;
  bool ok = zeros || (AllFinite({x1, y1, x2, y2}) && x1 != x2 && y1 != y2);
  PLOT_LOG_CHECKED(ok, "SetZoomWindow", 34, .D(x1).D(y1).D(x2).D(y2));
  if (!ok) return;
  if (zeros) {
    if (s->zoomed) std::copy(s->preZoom, s->preZoom + 4, s->view);
    s->zoomed = false;
    return;
  }
  if (!s->zoomed) std::copy(s->view, s->view + 4, s->preZoom);
  s->view[0] = std::min(x1, x2);
  s->view[1] = std::min(y1, y2);
  s->view[2] = std::max(x1, x2);
  s->view[3] = std::max(y1, y2);
  s->zoomed = true;
}

void CPlotwerk2D::SetStyle(LONG colour, LONG lineStyle, LONG fillStyle, BOOL flag) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("SetStyle", 35, .I(colour).I(lineStyle).I(fillStyle).I(flag));
  s->colour = static_cast<Colour>(colour) & 0xFFFFFF;
  s->lineStyle = static_cast<int>(std::clamp<LONG>(lineStyle, -1, 100));
  s->fillStyle = static_cast<int>(std::clamp<LONG>(fillStyle, -1, 100));
  s->flag = flag;
}

void CPlotwerk2D::SetElementStyle(LONG code, LONG colour, LONG lineStyle, LONG fillStyle) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("SetElementStyle", 37, .I(code).I(colour).I(lineStyle).I(fillStyle));
  for (Prim& p : s->prims) {
    if (p.code != code) continue;
    p.colour = static_cast<Colour>(colour) & 0xFFFFFF;
    p.lineStyle = static_cast<int8_t>(std::clamp<LONG>(lineStyle, -1, 100));
    p.fillStyle = static_cast<int8_t>(std::clamp<LONG>(fillStyle, -1, 100));
  }
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CPlotwerk2D::SaveEmf(LPCTSTR path) {
  State* s = Impl();
  if (!s) return FALSE;
  PLOT_LOG("SaveEmf", 38, .S(path));
  return plotwerk::SaveRendered(m_hWnd, *s, path, plotwerk::PictureFormat::Emf, Render);
}

BOOL CPlotwerk2D::SavePng(LPCTSTR path) {
  State* s = Impl();
  if (!s) return FALSE;
  PLOT_LOG("SavePng", 0, .S(path));
  return plotwerk::SaveRendered(m_hWnd, *s, path, plotwerk::PictureFormat::Png, Render);
}

BOOL CPlotwerk2D::SaveBitmap(LPCTSTR path) {
  State* s = Impl();
  if (!s) return FALSE;
  PLOT_LOG("SaveBitmap", 0, .S(path));
  return plotwerk::SaveRendered(m_hWnd, *s, path, plotwerk::PictureFormat::Bmp, Render);
}

void CPlotwerk2D::DrawArrow(double x, double y, double dx, double dy, double headSize, LONG side, LONG reserved,
                            BOOL filled) {
  State* s = Impl();
  if (!s) return;
  bool ok = AllFinite({x, y, dx, dy, headSize});
  PLOT_LOG_CHECKED(ok, "DrawArrow", 45, .D(x).D(y).D(dx).D(dy).D(headSize).I(side).I(reserved).I(filled));
  if (!ok) return;
  AddPrim(s, kArrow, {x, y, dx, dy, headSize, static_cast<double>(side), static_cast<double>(reserved),
                      filled ? 1.0 : 0.0});
}

void CPlotwerk2D::GetExtents(double* xmin, double* ymin, double* xmax, double* ymax) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("GetExtents", 51, );
  if (xmin) *xmin = s->view[0];
  if (ymin) *ymin = s->view[1];
  if (xmax) *xmax = s->view[2];
  if (ymax) *ymax = s->view[3];
}

void CPlotwerk2D::AddMenuItem(LPCTSTR text, LONG id, BOOL enabled, BOOL ticked) {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("AddMenuItem", 53, .S(text).I(id).I(enabled).I(ticked));
  s->menu.push_back({text ? text : "", id, enabled, ticked});
}

void CPlotwerk2D::FitView() {
  State* s = Impl();
  if (!s) return;
  PLOT_LOG("FitView", 55, );
  FitViewTo(s);
}

void CPlotwerk2D::EnableCallLog(BOOL bOn) {
  State* s = Impl();
  if (s) s->log.Enable(bOn);
}

std::vector<PlotCall> CPlotwerk2D::GetCallLog() const {
  State* s = Impl();
  return s ? s->log.calls : std::vector<PlotCall>();
}

std::vector<std::string> CPlotwerk2D::GetCallLogLines() const { return plotwerk::CallLines(GetCallLog()); }

void CPlotwerk2D::ClearCallLog() {
  State* s = Impl();
  if (s) s->log.calls.clear();
}

void CPlotwerk2D::ToPicture(double x, double y, double* px, double* py) const {
  State* s = Impl();
  if (!s) return;
  int width, height;
  plotwerk::PictureSize(m_hWnd, &width, &height);
  const Xform xf = ViewXform(*s, width, height);
  if (px) *px = xf.X(x);
  if (py) *py = xf.Y(y);
}

std::vector<PlotTextBox> CPlotwerk2D::GetTextBoxes() const { return GetLayout().texts; }

PlotLayout CPlotwerk2D::GetLayout() const {
  State* s = Impl();
  if (!s) return {};
  int width, height;
  plotwerk::PictureSize(m_hWnd, &width, &height);
  plotwerk::LayoutRecorder recorder;
  Render(*s, recorder, width, height);
  return recorder.layout;
}

LONG CPlotwerk2D::GetPrimitiveCount() const {
  State* s = Impl();
  return s ? static_cast<LONG>(s->prims.size()) : 0;
}
