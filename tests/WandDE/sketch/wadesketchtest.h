// A wall-details data object drawing on a plain 2D and 3D sketch control
// whose call logs are on, read back through calllog.h, with counts over
// the logged calls.
#pragma once

#include <WadeData.h>

#include <calllog.h>
#include <sketchcontrolstest.h>

#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qortest.h>
#include <qwinpath.h>
#include <textlayout.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The element codes of the calls of one operation, in order.
inline std::vector<long> WadeCodesOf(const std::vector<DrawnCall>& drawn, const std::string& op) {
  std::vector<long> codes;
  for (const DrawnCall& d : drawn)
    if (d.op == op) codes.push_back(d.code);
  return codes;
}

inline int WadeCount(const LoggedCalls& calls, const std::string& op) {
  int n = 0;
  for (const LoggedCall& c : calls) n += c.op == op;
  return n;
}

inline int WadeRefused(const LoggedCalls& calls) {
  int n = 0;
  for (const LoggedCall& c : calls) n += c.refused;
  return n;
}

inline bool WadeNear(double a, double b, double tolerance = 1e-6) { return std::fabs(a - b) <= tolerance; }

class WadeSketchTest : public SketchDataTest<CWadeData> {
 protected:
  // One vault entry with its load in the middle: 24 cm thick, 1 m wide.
  void SetOneVault() {
    data->woel.entries.assign(1, WadeWoelItem{});
    WadeWoelItem& woel = data->woel.entries[0];
    woel.b = 24;
    woel.lw = 1.0;
    woel.md = 1;
    woel.yd = 0.9;
    woel.me = 1;
    woel.pe = 12.5;
    woel.ye = 1.2;
    woel.xe = 0.2;
  }
  WadeSketchTest() : SketchDataTest(CSize(900, 500), CSize(800, 400), CSize(600, 400)) {}
  // The calls logged since the last look.
  LoggedCalls Log2D() { return ParseCalls(TakeLog(m_2d)); }
  // The calls logged since the last look that the control shows: those
  // after its last Clear (a sketch whose drawing reached past its frame is
  // drawn again with larger texts).
  LoggedCalls Shown2D() {
    LoggedCalls calls = Log2D();
    for (size_t i = calls.size(); i-- > 0;)
      if (calls[i].op == "Clear") return LoggedCalls(calls.begin() + static_cast<std::ptrdiff_t>(i) + 1, calls.end());
    return calls;
  }
  LoggedCalls Log3D() { return ParseCalls(TakeLog(m_3d)); }
  // Each of the 3D picture's labels of loads (by their texts, every one
  // there) stands within a text height of its arrow.
  void ExpectLoadLabelsAtTheirArrows(const std::vector<std::string>& loads, const std::string& name,
                                     bool tiesAllowed = true) {
    ExpectLoadLabelsAtTheirArrowsIn(m_3d.GetLayout(), loads, name, tiesAllowed);
  }
  // Each label of `loads` stands once in `layout`, within a text height of
  // its arrow; where not `tiesAllowed`, a line that ties it there counts
  // only where it is no longer than the text is high.
  static void ExpectLoadLabelsAtTheirArrowsIn(const PlotLayout& layout, const std::vector<std::string>& loads,
                                              const std::string& name, bool tiesAllowed = true) {
    for (const std::string& text : loads) {
      int found = 0;
      for (const PlotTextBox& box : layout.texts) {
        if (box.text != text) continue;
        found++;
        const double height = std::hypot(box.corners[6] - box.corners[0], box.corners[7] - box.corners[1]);
        const double pixels = textlayout::PixelsFromArrow(layout, box, tiesAllowed ? 1e300 : height);
        EXPECT_LE(pixels, height) << name << ": \"" << text << "\" stands " << std::lround(std::min(pixels, 1e6))
                                  << " pixels from its arrow";
      }
      EXPECT_EQ(found, 1) << name << ": \"" << text << "\"";
    }
  }
  // The same for the 2D picture's labels of loads.
  void ExpectLoadLabelsAtTheirArrows2D(const std::vector<std::string>& loads, const std::string& name) {
    ExpectLoadLabelsAtTheirArrowsIn(m_2d.GetLayout(), loads, name);
  }
  // Writes the control's picture into <build>/test-pictures/murdetail/ for
  // a person to look at; nothing outside CTest.
  template <class Control> void SavePicture(Control& control, const std::string& name) {
    std::string dir = QorTestPictureDir("murdetail");
    if (dir.empty()) return;
    std::string path = QorFromOsPath(dir + name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".emf") == 0) {
      EXPECT_TRUE(m_2d.SaveEmf(path.c_str())) << path;
    } else {
      EXPECT_TRUE(control.SavePng(path.c_str())) << path;
    }
  }
};
