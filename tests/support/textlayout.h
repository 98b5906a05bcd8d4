// Checks on the texts of a sketch picture, read from what the sketch
// controls draw (GetLayout: the boxes their glyphs take, the lines they
// stroke, the areas they fill): every text lies inside the picture, no two
// texts share any ground, no line runs through a text and no filled area
// lies beneath one, every text shows against the white background, its
// glyphs stand at least kLeastHeight pixels high, its capitals at least
// kLeastCapital, and it holds no control character (drawn as a glyph box).
// Blank texts (a lone " " that sets up a view) are not looked at.
#pragma once

#include <plotlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace textlayout {

// Pixels a box may reach past the picture's edge or into another box
// (rounding of turned boxes).
constexpr double kSlack = 0.5;
// The least height of a text's box, in pixels, that a person reads, and
// the least height of its capitals, as the pictures' font draws them in the
// box (a box of 8 pixels holds capitals of only 5, one of 12 of 7.5): every
// text shows capitals of at least 8 pixels of ink.
constexpr double kLeastHeight = 8.0;
constexpr double kLeastCapital = 8.0;

inline bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Whether two convex boxes overlap by more than kSlack along every axis
// of their edges (separating axes).
inline bool Overlap(const PlotTextBox& a, const PlotTextBox& b) {
  for (const PlotTextBox* box : {&a, &b}) {
    for (int i = 0; i < 4; i++) {
      const int j = (i + 1) % 4;
      double ex = box->corners[2 * j] - box->corners[2 * i], ey = box->corners[2 * j + 1] - box->corners[2 * i + 1];
      const double len = std::hypot(ex, ey);
      if (len == 0) continue;
      const double nx = -ey / len, ny = ex / len;
      double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
      int k = 0;
      for (const PlotTextBox* other : {&a, &b}) {
        for (int c = 0; c < 4; c++) {
          const double d = other->corners[2 * c] * nx + other->corners[2 * c + 1] * ny;
          lo[k] = std::min(lo[k], d);
          hi[k] = std::max(hi[k], d);
        }
        k++;
      }
      if (std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]) <= kSlack) return false;
    }
  }
  return true;
}

// Whether a colour (0x00BBGGRR) stands out against white: one of its
// channels at least a quarter below full.
inline bool Visible(LONG colour) {
  for (int shift : {0, 8, 16})
    if (((colour >> shift) & 0xFF) <= 0xBF) return true;
  return false;
}

// The faults of a picture's texts, one line each; empty when it is sound.
inline std::vector<std::string> Faults(const std::vector<PlotTextBox>& boxes, int width, int height) {
  std::vector<std::string> faults;
  std::vector<const PlotTextBox*> shown;
  for (const PlotTextBox& box : boxes)
    if (!Blank(box.text)) shown.push_back(&box);
  for (const PlotTextBox* box : shown) {
    for (int c = 0; c < 4; c++) {
      const double x = box->corners[2 * c], y = box->corners[2 * c + 1];
      if (x < -kSlack || y < -kSlack || x > width + kSlack || y > height + kSlack) {
        faults.push_back("\"" + box->text + "\" runs past the picture's edge");
        break;
      }
    }
    if (!Visible(box->colour)) faults.push_back("\"" + box->text + "\" does not show on white");
    const double height = std::hypot(box->corners[6] - box->corners[0], box->corners[7] - box->corners[1]);
    if (height < kLeastHeight)
      faults.push_back("\"" + box->text + "\" is " + std::to_string(static_cast<int>(std::lround(height))) +
                       " pixels high");
    else if (box->capital < kLeastCapital)
      faults.push_back("\"" + box->text + "\" has capitals " + std::to_string(box->capital).substr(0, 3) +
                       " pixels high");
    // A tab or another control character has no glyph: the font shows a box.
    if (std::any_of(box->text.begin(), box->text.end(), [](char c) { return c >= 0 && c < ' '; }))
      faults.push_back("\"" + box->text + "\" holds a control character");
  }
  for (size_t i = 0; i < shown.size(); i++)
    for (size_t j = i + 1; j < shown.size(); j++)
      if (Overlap(*shown[i], *shown[j]))
        faults.push_back("\"" + shown[i]->text + "\" overlaps \"" + shown[j]->text + "\"");
  return faults;
}

// A point of the picture in a text box's own frame: along its text from
// the lower left corner and up across it.
struct BoxFrame {
  double x, y, ax, ay, ux, uy, width, height;
  explicit BoxFrame(const PlotTextBox& box)
      : x(box.corners[0]), y(box.corners[1]), width(std::hypot(box.corners[2] - x, box.corners[3] - y)),
        height(std::hypot(box.corners[6] - x, box.corners[7] - y)) {
    ax = width > 0 ? (box.corners[2] - x) / width : 1, ay = width > 0 ? (box.corners[3] - y) / width : 0;
    ux = -ay, uy = ax;   // up, turned a quarter from along (y downwards)
    if ((box.corners[6] - x) * ux + (box.corners[7] - y) * uy < 0) ux = -ux, uy = -uy;
  }
  double Along(double px, double py) const { return (px - x) * ax + (py - y) * ay; }
  double Up(double px, double py) const { return (px - x) * ux + (py - y) * uy; }
};

// The part of the line in a text box's frame that lies within
// uMin <= along <= uMax, vMin <= up <= vMax, as the fractions t0 < t1 of the
// line from its start (Liang-Barsky); false when none does.
inline bool PartInside(const BoxFrame& f, const PlotLine& line, double uMin, double uMax, double vMin, double vMax,
                       double& t0, double& t1) {
  const double u0 = f.Along(line.x0, line.y0), v0 = f.Up(line.x0, line.y0);
  const double du = f.Along(line.x1, line.y1) - u0, dv = f.Up(line.x1, line.y1) - v0;
  const double p[4] = {-du, du, -dv, dv};
  const double q[4] = {u0 - uMin, uMax - u0, v0 - vMin, vMax - v0};
  t0 = 0, t1 = 1;
  for (int i = 0; i < 4; i++) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  return t1 > t0;
}

// How long a piece of the line runs through the box, its rim of kEdge
// pixels left out (a line that grazes a text leaves it readable).
constexpr double kEdge = 1.0;
inline double LengthInside(const PlotTextBox& box, const PlotLine& line) {
  const BoxFrame f(box);
  if (f.width <= 2 * kEdge || f.height <= 2 * kEdge) return 0;
  double t0, t1;
  if (!PartInside(f, line, kEdge, f.width - kEdge, kEdge, f.height - kEdge, t0, t1)) return 0;
  return (t1 - t0) * std::hypot(line.x1 - line.x0, line.y1 - line.y0);
}

// Whether a filled area reaches into the box beyond its rim of kEdge pixels:
// an edge of the area crosses it, or the box lies inside the area.
inline bool Beneath(const PlotTextBox& box, const PlotArea& area) {
  const size_t n = area.outline.size() / 2;
  if (n < 3) return false;
  for (size_t i = 0; i < n; i++) {
    const size_t j = (i + 1) % n;
    if (LengthInside(box, {area.outline[2 * i], area.outline[2 * i + 1], area.outline[2 * j],
                           area.outline[2 * j + 1]}) > 0)
      return true;
  }
  // The box's centre inside the outline (even-odd).
  const double cx = (box.corners[0] + box.corners[4]) / 2, cy = (box.corners[1] + box.corners[5]) / 2;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = area.outline[2 * i], yi = area.outline[2 * i + 1];
    const double xj = area.outline[2 * j], yj = area.outline[2 * j + 1];
    if ((yi > cy) != (yj > cy) && cx < (xj - xi) * (cy - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The box around points (x, y pairs), widened by a margin: what lies
// outside it is neither on nor inside the shape they make. The whole plane
// where a coordinate is not finite (such a shape is always looked at).
struct Bounds {
  double left = -HUGE_VAL, top = -HUGE_VAL, right = HUGE_VAL, bottom = HUGE_VAL;
  Bounds() = default;
  Bounds(const double* xy, size_t points, double margin) {
    if (points == 0 || !std::all_of(xy, xy + 2 * points, [](double v) { return std::isfinite(v); })) return;
    left = right = xy[0], top = bottom = xy[1];
    for (size_t i = 1; i < points; i++) {
      left = std::min(left, xy[2 * i]), right = std::max(right, xy[2 * i]);
      top = std::min(top, xy[2 * i + 1]), bottom = std::max(bottom, xy[2 * i + 1]);
    }
    left -= margin, top -= margin, right += margin, bottom += margin;
  }
  explicit Bounds(const PlotLine& line, double margin = 0) {
    const double xy[4] = {line.x0, line.y0, line.x1, line.y1};
    *this = Bounds(xy, 2, margin);
  }
  bool Meets(const Bounds& o) const { return !(right < o.left || o.right < left || bottom < o.top || o.bottom < top); }
  bool Holds(double x, double y) const { return !(x < left || x > right || y < top || y > bottom); }
};

// The bounds of a text box: its corners and the rectangle of its own frame
// (BoxFrame), a pixel wider; a line or an area outside them never reaches
// into it (LengthInside, Beneath).
inline Bounds BoxBounds(const PlotTextBox& box) {
  const BoxFrame f(box);
  const double w = f.width, h = f.height;
  const double xy[16] = {box.corners[0], box.corners[1], box.corners[2], box.corners[3],
                         box.corners[4], box.corners[5], box.corners[6], box.corners[7],
                         f.x, f.y, f.x + w * f.ax, f.y + w * f.ay, f.x + h * f.ux, f.y + h * f.uy,
                         f.x + w * f.ax + h * f.ux, f.y + w * f.ay + h * f.uy};
  return Bounds(xy, 8, 1);
}

inline std::string Hex(LONG colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06lX", static_cast<unsigned long>(colour));
  return text;
}

// The faults of a picture: its texts' own (above), a line through a text
// (the first such line of each text) and a filled area beneath one.
inline std::vector<std::string> Faults(const PlotLayout& layout, int width, int height) {
  std::vector<std::string> faults = Faults(layout.texts, width, height);
  // Only the lines and areas whose bounds meet a text's are looked at
  // closely: a picture has thousands.
  std::vector<Bounds> lines, areas;
  for (const PlotLine& line : layout.lines) lines.emplace_back(line);
  for (const PlotArea& area : layout.areas) areas.emplace_back(area.outline.data(), area.outline.size() / 2, 0);
  for (const PlotTextBox& box : layout.texts) {
    if (Blank(box.text)) continue;
    const Bounds bounds = BoxBounds(box);
    for (size_t i = 0; i < layout.lines.size(); i++)
      if (const PlotLine& line = layout.lines[i]; bounds.Meets(lines[i]) && LengthInside(box, line) > kSlack) {
        faults.push_back("a line from " + std::to_string(std::lround(line.x0)) + "," +
                         std::to_string(std::lround(line.y0)) + " to " + std::to_string(std::lround(line.x1)) + "," +
                         std::to_string(std::lround(line.y1)) + " runs through \"" + box.text + "\"");
        break;
      }
    for (size_t i = 0; i < layout.areas.size(); i++)
      if (const PlotArea& area = layout.areas[i]; bounds.Meets(areas[i]) && Beneath(box, area)) {
        faults.push_back("\"" + box.text + "\" lies on an area filled in " + Hex(area.colour));
        break;
      }
  }
  return faults;
}

// The size of a control's picture: its client area, 600 x 400 without one.
template <class Control> std::pair<int, int> PictureSize(const Control& control) {
  RECT rc = {0, 0, 0, 0};
  if (control.m_hWnd) ::GetClientRect(control.m_hWnd, &rc);
  int width = rc.right - rc.left, height = rc.bottom - rc.top;
  if (width <= 0 || height <= 0) width = 600, height = 400;
  return {width, height};
}

// Faults of a control's texts at the control's size.
template <class Control> std::vector<std::string> Faults(const Control& control) {
  const auto [width, height] = PictureSize(control);
  return Faults(control.GetTextBoxes(), width, height);
}

// Faults of a control's picture at the control's size: its texts', and
// lines through them and areas beneath them.
template <class Control> std::vector<std::string> LayoutFaults(const Control& control) {
  const auto [width, height] = PictureSize(control);
  return Faults(control.GetLayout(), width, height);
}

// The same of a layout the control gave for its current picture (read
// once for several checks: each GetLayout paints the picture anew).
template <class Control> std::vector<std::string> LayoutFaults(const Control& control, const PlotLayout& layout) {
  const auto [width, height] = PictureSize(control);
  return Faults(layout, width, height);
}

inline double ToSegment(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(px - x0 - t * dx, py - y0 - t * dy);
}

// Pixels between a text's box and a line (0 where the line runs into it).
inline double BoxToLine(const PlotTextBox& box, const PlotLine& line) {
  if (textlayout::LengthInside(box, line) > 0) return 0;
  double best = 1e300;
  for (int i = 0; i < 4; i++) {
    const int j = (i + 1) % 4;
    const double* c = box.corners;
    best = std::min({best, ToSegment(c[2 * i], c[2 * i + 1], line.x0, line.y0, line.x1, line.y1),
                     ToSegment(line.x0, line.y0, c[2 * i], c[2 * i + 1], c[2 * j], c[2 * j + 1]),
                     ToSegment(line.x1, line.y1, c[2 * i], c[2 * i + 1], c[2 * j], c[2 * j + 1])});
  }
  return best;
}

// The tip of a three-cornered arrow head: the corner across its shortest
// side.
inline std::pair<double, double> HeadTip(const PlotArea& head) {
  const double* o = head.outline.data();
  int tip = 0;
  double shortest = 1e300;
  for (int i = 0; i < 3; i++) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    if (const double side = std::hypot(o[2 * j] - o[2 * k], o[2 * j + 1] - o[2 * k + 1]); side < shortest) {
      shortest = side;
      tip = i;
    }
  }
  return {o[2 * tip], o[2 * tip + 1]};
}

// The shafts of the load arrows whose heads are filled in the colour (a
// three-cornered area), each with the line that draws it on beyond its
// free end where there is one: from the head's tip (the corner across its
// shortest side) the longest line, then the lines that go on from its far
// end in its direction (its pieces split at faces' planes, its drawn-on
// part), and a line from there that ties a label to it (no longer than
// `longestTie`: further off, the label no longer reads as at its arrow) or
// runs through the free ends of a row of arrows.
inline std::vector<PlotLine> LoadArrow(const PlotLayout& layout, LONG colour, double longestTie = 1e300) {
  std::vector<PlotLine> arrow;
  // The heads' tips: a line through the free ends of a row of arrows runs
  // from shaft to shaft (no tie).
  std::vector<std::pair<double, double>> tips;
  for (const PlotArea& area : layout.areas)
    if (area.colour == colour && area.outline.size() == 6) tips.push_back(HeadTip(area));
  auto atAFreeEnd = [&](double x, double y) {
    for (const auto& [tx, ty] : tips)
      for (const PlotLine& l : layout.lines)
        for (const auto& [ax, ay, bx, by] : {std::array<double, 4>{l.x0, l.y0, l.x1, l.y1}, {l.x1, l.y1, l.x0, l.y0}})
          if (std::hypot(ax - tx, ay - ty) < 0.5 && std::hypot(bx - x, by - y) < 0.5) return true;
    return false;
  };
  for (const PlotArea& area : layout.areas) {
    if (area.colour != colour || area.outline.size() != 6) continue;
    const auto [tx, ty] = HeadTip(area);
    PlotLine shaft{0, 0, 0, 0};
    double longest = 0;
    for (const PlotLine& l : layout.lines)
      for (const auto& [ax, ay, bx, by] : {std::array<double, 4>{l.x0, l.y0, l.x1, l.y1}, {l.x1, l.y1, l.x0, l.y0}})
        if (std::hypot(ax - tx, ay - ty) < 0.5 && std::hypot(bx - ax, by - ay) > longest) {
          longest = std::hypot(bx - ax, by - ay);
          shaft = {ax, ay, bx, by};
        }
    if (longest == 0) continue;
    // The shaft's pieces (split where it passes a face's plane) and its
    // drawn-on part, each going on from the last one's far end.
    for (bool more = true; more;) {
      arrow.push_back(shaft);
      more = false;
      for (const PlotLine& l : layout.lines)
        for (const auto& [ax, ay, bx, by] : {std::array<double, 4>{l.x0, l.y0, l.x1, l.y1}, {l.x1, l.y1, l.x0, l.y0}})
          if (!more && std::hypot(ax - shaft.x1, ay - shaft.y1) < 0.5 &&
              std::hypot(bx - tx, by - ty) > std::hypot(shaft.x1 - tx, shaft.y1 - ty) + 0.5 &&
              (bx - ax) * (shaft.x1 - tx) + (by - ay) * (shaft.y1 - ty) > 0 &&
              std::fabs((bx - tx) * (shaft.y1 - ty) - (by - ty) * (shaft.x1 - tx)) <
                  0.02 * std::hypot(bx - tx, by - ty) * std::hypot(shaft.x1 - tx, shaft.y1 - ty)) {
            shaft = {ax, ay, bx, by};
            more = true;
          }
    }
    // A line that ties a label placed away from it to the far end, or
    // runs on (in pieces, split where it passes a face's plane) through
    // the free ends of a row of arrows.
    for (const PlotLine& l : layout.lines) {
      if (std::hypot(l.x0 - shaft.x1, l.y0 - shaft.y1) >= 0.5 ||
          std::hypot(l.x1 - tx, l.y1 - ty) <= std::hypot(shaft.x1 - tx, shaft.y1 - ty) + 0.5)
        continue;
      if (std::hypot(l.x1 - l.x0, l.y1 - l.y0) <= longestTie) {
        arrow.push_back(l);
        continue;
      }
      std::vector<PlotLine> pieces{l};
      for (bool found = true; found && pieces.size() < 64 && !atAFreeEnd(pieces.back().x1, pieces.back().y1);) {
        found = false;
        const PlotLine last = pieces.back();
        for (const PlotLine& m : layout.lines)
          for (const auto& [ax, ay, bx, by] : {std::array<double, 4>{m.x0, m.y0, m.x1, m.y1}, {m.x1, m.y1, m.x0, m.y0}})
            if (!found && std::hypot(ax - last.x1, ay - last.y1) < 0.5 &&
                std::hypot(bx - l.x0, by - l.y0) > std::hypot(last.x1 - l.x0, last.y1 - l.y0) + 0.5 &&
                std::fabs((bx - l.x0) * (l.y1 - l.y0) - (by - l.y0) * (l.x1 - l.x0)) <
                    0.02 * std::hypot(bx - l.x0, by - l.y0) * std::hypot(l.x1 - l.x0, l.y1 - l.y0)) {
              pieces.push_back({ax, ay, bx, by});
              found = true;
            }
      }
      const PlotLine& last = pieces.back();
      if (atAFreeEnd(last.x1, last.y1)) arrow.insert(arrow.end(), pieces.begin(), pieces.end());
    }
  }
  return arrow;
}


// Pixels between a load's label and its arrow (drawn in the label's
// colour, see LoadArrow), a line that ties it there counted where it is no
// longer than `longestTie`; a huge number where there is no such arrow.
inline double PixelsFromArrow(const PlotLayout& layout, const PlotTextBox& box, double longestTie = 1e300) {
  double nearest = 1e300;
  for (const PlotLine& line : LoadArrow(layout, box.colour, longestTie)) nearest = std::min(nearest, BoxToLine(box, line));
  return nearest;
}

}  // namespace textlayout
