// The call log of a sketch control: every operation called on a control
// window, with its dispatch id and arguments, kept while a test has
// switched the log on.
#pragma once

#include <wintypes.h>

#include <string>
#include <vector>

struct PlotCall {
  std::string op;       // the operation's name, "SetStyle"
  LONG dispid;          // its dispatch id (0 for operations without one)
  std::string args;     // "4210880, 0, 3, 1"; texts in double quotes
  bool refused;         // bad arguments: nothing was drawn
  // "SetStyle(4210880, 0, 3, 1)", with " refused" appended when refused.
  std::string Line() const { return op + "(" + args + ")" + (refused ? " refused" : ""); }
};

// A text as a picture of the control's size draws it (tests): the corners
// of the box its glyphs take in pixels (x, y pairs, counter-clockwise from
// the lower left one before turning; y downwards; as high as the font's
// cell after a text too long for its box was set smaller), its colour and
// the height of its capitals.
struct PlotTextBox {
  std::string text;
  double corners[8];
  LONG colour;
  double capital = 0;   // the height of its capitals (an "H") in pixels
};

// A stroked line of such a picture, from (x0, y0) to (x1, y1) in pixels.
struct PlotLine {
  double x0, y0, x1, y1;
};

// A filled area of such a picture (solid or hatched, not in the
// background colour): its outline in pixels (x, y pairs) and its colour.
struct PlotArea {
  std::vector<double> outline;
  LONG colour;
};

// What a picture of the control's size draws, in drawing order within
// each kind (tests): texts, lines (every edge of every stroked path, arcs
// as short chords) and filled areas.
struct PlotLayout {
  std::vector<PlotTextBox> texts;
  std::vector<PlotLine> lines;
  std::vector<PlotArea> areas;
};

namespace plotwerk {

// Pixels both sketch controls keep free at every edge of their pictures:
// no label, line or arrow stands at the pane's border.
constexpr double kEdgeMargin = 8;

// Builds the argument text of one call: integers as written, doubles in
// their shortest form of ten digits, floats of seven, texts in quotes.
class ArgText {
 public:
  ArgText& I(long long v);
  ArgText& D(double v);
  ArgText& F(float v);
  ArgText& S(const char* v);
  ArgText& Pairs(const double* x, const double* y, LONG n);   // "[x y; x y]"
  ArgText& Floats(const float* v, LONG n);                    // "[a b c]"
  std::string Take() { return std::move(m_text); }

 private:
  void Sep() {
    if (!m_text.empty()) m_text += ", ";
  }
  std::string m_text;
};

}  // namespace plotwerk
