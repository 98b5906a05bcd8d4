// Checks on a sketch picture's edges and axis symbols, read from what the
// sketch controls draw (GetLayout, in pixels): every text, line and filled
// area keeps kEdgeMargin pixels from the picture's edge, and a 2D axis
// symbol (its arrows' heads and letters, drawn in grey) keeps a readable
// size with its two letters apart.
#pragma once

#include <plotlog.h>
#include <textlayout.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

namespace sketchmargins {

// Pixels every label, line and area keeps from the picture's edge.
constexpr double kEdgeMargin = 8.0;
// Rounding of turned boxes and of anti-aliased line ends.
constexpr double kSlack = 0.5;
// The colour of the axis symbols.
constexpr LONG kAxisColour = 0x808080;
// The least extent of a 2D axis symbol along each of its arrows, from its
// origin to the tip, and the least room between its two letters, in
// pixels.
constexpr double kLeastAxisArrow = 24.0;
constexpr double kLeastLetterGap = 6.0;

// How far the point stands inside the picture (negative: outside).
inline double Inside(double x, double y, int width, int height) {
  return std::min({x, y, width - x, height - y});
}

inline std::string Px(double v) { return std::to_string(std::lround(v)); }

// The texts, lines and areas nearer the picture's edge than kEdgeMargin,
// one line each with how near they come.
inline std::vector<std::string> EdgeFaults(const PlotLayout& layout, int width, int height) {
  std::vector<std::string> faults;
  for (const PlotTextBox& box : layout.texts) {
    if (box.text.find_first_not_of(' ') == std::string::npos) continue;
    double least = 1e300;
    for (int c = 0; c < 4; c++) least = std::min(least, Inside(box.corners[2 * c], box.corners[2 * c + 1], width, height));
    if (least < kEdgeMargin - kSlack) faults.push_back("\"" + box.text + "\" stands " + Px(least) + " px from the edge");
  }
  for (const PlotLine& line : layout.lines) {
    const double least = std::min(Inside(line.x0, line.y0, width, height), Inside(line.x1, line.y1, width, height));
    if (least < kEdgeMargin - kSlack)
      faults.push_back("a line at " + Px(line.x0) + "," + Px(line.y0) + " - " + Px(line.x1) + "," + Px(line.y1) +
                       " stands " + Px(least) + " px from the edge");
  }
  for (const PlotArea& area : layout.areas) {
    double least = 1e300;
    for (size_t i = 0; i + 1 < area.outline.size(); i += 2)
      least = std::min(least, Inside(area.outline[i], area.outline[i + 1], width, height));
    if (least < kEdgeMargin - kSlack)
      faults.push_back("an area near " + Px(area.outline[0]) + "," + Px(area.outline[1]) + " stands " + Px(least) +
                       " px from the edge");
  }
  return faults;
}

// The texts of a picture that give a length (a number and " m" or " cm",
// with what stands before it: "Dicke=24.0 cm"), sorted: the dimensions a
// person reads the sketch for.
inline bool IsDimensionText(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  for (const std::string unit : {" m", " cm"})
    if (t.size() > unit.size() + 1 && t.compare(t.size() - unit.size(), unit.size(), unit) == 0 &&
        std::isdigit(static_cast<unsigned char>(t[t.size() - unit.size() - 1])))
      return true;
  return false;
}

inline std::vector<std::string> DimensionTexts(const PlotLayout& layout) {
  std::vector<std::string> texts;
  for (const PlotTextBox& box : layout.texts)
    if (IsDimensionText(box.text)) texts.push_back(box.text);
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The dimensions of `reference` (a picture of a larger pane) that `layout`
// leaves out, each as often as it is missing.
inline std::vector<std::string> MissingDimensions(const PlotLayout& reference, const PlotLayout& layout) {
  const std::vector<std::string> want = DimensionTexts(reference), have = DimensionTexts(layout);
  std::vector<std::string> missing;
  std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
  return missing;
}

struct Bounds {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void Add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  bool Empty() const { return x0 > x1; }
};

inline Bounds BoundsOf(const PlotTextBox& box) {
  Bounds b;
  for (int c = 0; c < 4; c++) b.Add(box.corners[2 * c], box.corners[2 * c + 1]);
  return b;
}

// Pixels between two boxes (0 where they meet).
inline double Apart(const Bounds& a, const Bounds& b) {
  const double dx = std::max({0.0, b.x0 - a.x1, a.x0 - b.x1}), dy = std::max({0.0, b.y0 - a.y1, a.y0 - b.y1});
  return std::hypot(dx, dy);
}

// The faults of the 2D axis symbols in the picture's left and right halves:
// each two letters and two arrows' heads, the arrows at least
// kLeastAxisArrow long, the two letters kLeastLetterGap apart; `count`
// symbols in all.
inline std::vector<std::string> AxisFaults2D(const PlotLayout& layout, int width, int count) {
  std::vector<std::string> faults;
  int found = 0;
  for (int half = 0; half < 2; half++) {
    auto inHalf = [&](double x) { return half == 0 ? x < width / 2.0 : x >= width / 2.0; };
    std::vector<const PlotTextBox*> letters;
    for (const PlotTextBox& box : layout.texts)
      if (box.colour == kAxisColour && inHalf(box.corners[0])) letters.push_back(&box);
    std::vector<std::pair<double, double>> tips;
    for (const PlotArea& area : layout.areas) {
      if (area.colour != kAxisColour || area.outline.size() != 6 || !inHalf(area.outline[0])) continue;
      tips.push_back(textlayout::HeadTip(area));
    }
    if (letters.empty() && tips.empty()) continue;
    found++;
    const std::string name = half == 0 ? "the left axis symbol" : "the right axis symbol";
    if (letters.size() != 2 || tips.size() != 2) {
      faults.push_back(name + " has " + std::to_string(letters.size()) + " letters and " +
                       std::to_string(tips.size()) + " arrows");
      continue;
    }
    // One arrow runs along x, the other along y from the same origin: the
    // horizontal one is as long as the tips stand apart across, the
    // vertical one as they stand apart down.
    const double arrows = std::min(std::fabs(tips[0].first - tips[1].first), std::fabs(tips[0].second - tips[1].second));
    if (arrows < kLeastAxisArrow) faults.push_back(name + "'s arrows are " + Px(arrows) + " px long");
    const double gap = Apart(BoundsOf(*letters[0]), BoundsOf(*letters[1]));
    if (gap < kLeastLetterGap)
      faults.push_back(name + "'s \"" + letters[0]->text + "\" and \"" + letters[1]->text + "\" stand " + Px(gap) +
                       " px apart");
  }
  if (found != count) faults.push_back(std::to_string(found) + " axis symbols where " + std::to_string(count) + " belong");
  return faults;
}

// The views' captions (level texts naming a view: "Seitenansicht",
// "Frontansicht", "(XZ-Ansicht)") that the picture shows taller than the
// smallest of the title's lines (level texts, each a part of `title`), one
// line each, or a line where no title stands: the title names the whole
// sketch and stands at least as large as the captions below it.
inline std::vector<std::string> CaptionsLargerThanTheTitle(const PlotLayout& layout, const std::string& title) {
  auto level = [](const PlotTextBox& box) { return std::fabs(box.corners[1] - box.corners[3]) < 0.01; };
  auto height = [](const PlotTextBox& box) {
    const double* c = box.corners;
    return std::max({c[1], c[3], c[5], c[7]}) - std::min({c[1], c[3], c[5], c[7]});
  };
  auto caption = [&](const PlotTextBox& box) {
    return level(box) && box.text.find("nsicht") != std::string::npos && title.find(box.text) == std::string::npos;
  };
  double least = HUGE_VAL;
  for (const PlotTextBox& box : layout.texts)
    if (level(box) && !caption(box) && box.text.find_first_not_of(' ') != std::string::npos &&
        title.find(box.text) != std::string::npos)
      least = std::min(least, height(box));
  if (least == HUGE_VAL) return {"no title \"" + title + "\""};
  std::vector<std::string> faults;
  for (const PlotTextBox& box : layout.texts)
    if (caption(box) && height(box) > least + kSlack)
      faults.push_back("\"" + box.text + "\" stands " + Px(height(box)) + " px high, the title " + Px(least) + " px");
  return faults;
}

}  // namespace sketchmargins
