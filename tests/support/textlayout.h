// Checks on the texts of a sketch picture, read from the boxes the sketch
// controls draw their texts in (GetTextBoxes): every text lies inside the
// picture, no two texts share any ground, every text shows against the
// white background, stands at least kLeastHeight pixels high and holds no
// control character (drawn as a glyph box). Blank texts (a lone " " that sets up a view) are not
// looked at.
#pragma once

#include <plotlog.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace textlayout {

// Pixels a box may reach past the picture's edge or into another box
// (rounding of turned boxes).
constexpr double kSlack = 0.5;
// The least height of a text's box, in pixels, that a person reads.
constexpr double kLeastHeight = 8.0;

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

// Faults of a control's picture at the control's size.
template <class Control> std::vector<std::string> Faults(const Control& control) {
  RECT rc = {0, 0, 0, 0};
  if (control.m_hWnd) ::GetClientRect(control.m_hWnd, &rc);
  int width = rc.right - rc.left, height = rc.bottom - rc.top;
  if (width <= 0 || height <= 0) width = 600, height = 400;   // the controls' picture without a client area
  return Faults(control.GetTextBoxes(), width, height);
}

}  // namespace textlayout
