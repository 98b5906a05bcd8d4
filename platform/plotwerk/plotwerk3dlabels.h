// The places of the 3D sketch control's labels (plotwerk3dlabels.cpp): the
// painter (plotwerk3dpaint.cpp) gives the scene's labels, the lines and
// faces it painted and the picture's fit, and draws the texts and lines the
// placing gives back.
#pragma once

#include "plotshared.h"
#include "plotvec.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plotwerk3d {

// A label of the scene: its point and lines in view coordinates.
struct SceneLabel {
  plotwerk::V3 at;
  double angle;      // degrees on screen
  double height;     // drawing units
  std::string text;
  plotwerk::Colour colour;
  // A load's label: `at` is its arrow's free end and `tip` the point the
  // arrow loads (view coordinates). A point load's arrow may be drawn
  // longer, to the label (extend).
  bool load = false, extend = false;
  plotwerk::V3 tip{0, 0, 0};
  // A line load's label: `rest` is the other end of the line through its
  // arrows' free ends.
  bool tail = false;
  plotwerk::V3 rest{0, 0, 0};
  // A text on its base line (a dimension's line): `from` and `to` are the
  // line's ends (view coordinates) and `away` is 1 where the text stands
  // on the side of its up, -1 on the other. It is placed a few pixels
  // beside that line, whatever its drawn height, and tied to it by a line
  // where it has to move further off.
  bool onLine = false;
  plotwerk::V3 from{0, 0, 0}, to{0, 0, 0};
  double away = 1;
  // A label whose text ends at `at` (it starts there otherwise): it is
  // shifted along its text to the left first.
  bool ending = false;
  // A load's value at `at`, the free end of its arrow, which points down
  // the screen: it stands beside the end, or beside the arrow drawn on
  // upwards.
  bool atArrow = false;
};

// A label's box on the picture (lower left corner, along and across the
// text, y downwards) and whether it shares ground with others.
struct LabelBox {
  double x, y, corners[8];
  static LabelBox Of(double x, double y, double angle, double width, double height);
  // Separating axes of two rectangles, with half a pixel of slack.
  // With a gap: whether they come nearer than that many pixels.
  bool Meets(const LabelBox& o, double gap = 0) const;
  // The box grown by `gap` pixels on every side.
  LabelBox Grown(double gap) const;
  bool MeetsAny(const std::vector<LabelBox>& others, double gap = 0) const;
  // The point of the box's rim nearest (px, py), a pixel short of it
  // towards (px, py), and how far that rim point lies.
  double Nearest(double px, double py, double* nx, double* ny) const;
  // Whether the box stands inside the picture, plotwerk::kEdgeMargin from
  // its edges (a picture too small for that: a quarter of its size).
  bool Inside(int width, int height) const;
  static double Margin(int width, int height);
  // The box moved the least way that brings it inside (where it fits).
  LabelBox MovedInside(int width, int height) const;
  // Whether a line from (x0, y0) to (x1, y1) runs through the box, its rim
  // of a pixel left out.
  bool Crosses(double x0, double y0, double x1, double y1) const;
  // Whether a filled outline (x, y pairs) reaches into the box.
  bool OnArea(const std::vector<double>& xy) const;
};

// What the labels keep clear of besides each other: the lines and the
// filled faces of the picture.
struct Drawn {
  std::vector<std::array<double, 4>> lines;
  std::vector<std::array<double, 4>> forces;   // the point loads' arrows' lines and heads' edges, among `lines`
  std::vector<std::vector<double>> areas;
  std::vector<std::array<double, 4>> areaBounds;   // left, top, right, bottom of each area
  void AddArea(const std::vector<double>& xy);
  // What lies wholly beside the box's bounds is passed over unexamined.
  bool Meets(const LabelBox& box) const;
  // Whether the box comes within `gap` pixels of a point load's arrow.
  bool NearForce(const LabelBox& box, double gap) const;
};

// Where a point in view coordinates lies on the picture, in pixels.
struct PictureFit {
  double ox, oy, cx, cy, scale;
  double X(plotwerk::V3 p) const { return ox + (p.x - cx) * scale; }
  double Y(plotwerk::V3 p) const { return oy - (p.y - cy) * scale; }
};

// What the labels add to the picture: the lines that tie them or draw their
// arrows on, then their texts, in the order they are to be drawn.
struct PlacedLabels {
  struct Text {
    double x, y, angle, h, w;
    std::string text;
    plotwerk::Colour colour;
  };
  std::vector<std::pair<std::array<double, 4>, plotwerk::Colour>> lines;
  std::vector<Text> texts;
};

// Places the labels in their order, each as large as `measure` gives
// (height, width in pixels), on a picture `width` x `height` whose lines and
// faces are `drawn` and where `keepOff` is taken.
PlacedLabels PlaceLabels(const std::vector<SceneLabel>& labels,
                         const std::function<std::pair<double, double>(const SceneLabel&)>& measure, const PictureFit& fit,
                         int width, int height, Drawn drawn, std::vector<LabelBox> keepOff);

}  // namespace plotwerk3d
