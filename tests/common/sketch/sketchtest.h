// A 400 x 200 2D control and a 3D control with their call logs on, and a
// drawing context with default styles.
#pragma once

#include <SketchDrawer.h>
#include <calllog.h>
#include <sketchcontrolstest.h>
#include <gtest/gtest.h>
#include <qortest.h>
#include <qwinpath.h>

#include <cmath>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// How many calls of `op` were made while the colour last sent with SetStyle
// was `colour`.
inline int CountInColour(const std::vector<LoggedCall>& calls, const std::string& op, long colour) {
  long current = -1;
  int count = 0;
  for (const LoggedCall& c : calls) {
    if (c.op == "SetStyle" && !c.n.empty()) current = static_cast<long>(c.n[0]);
    if (c.op == op && current == colour) count++;
  }
  return count;
}

// The numbers of a call against expected values within a tolerance.
inline ::testing::AssertionResult NumbersNear(const std::vector<double>& got, const std::vector<double>& want,
                                              double tolerance = 1e-3) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " numbers, expected " << want.size();
  for (size_t i = 0; i < got.size(); i++)
    if (!(std::fabs(got[i] - want[i]) <= tolerance))
      return ::testing::AssertionFailure() << "number " << i << " is " << got[i] << ", expected " << want[i];
  return ::testing::AssertionSuccess();
}

// A caller's style that differs from the defaults in every field the 2D
// drawers change, with the given text height; a drawer must hand it back.
inline DrawStyle SketchCallerStyle(float textHeight) {
  DrawStyle s;
  s.color = 0x123456;
  s.lineStyle = 2;
  s.fillColor = 0x654321;
  s.fillStyle = 5;
  s.flag2D = 0;
  s.textHeight = textHeight;
  s.textSize = 12;
  return s;
}

class SketchTest : public SketchControlsTest {
 protected:
  SketchTest() : SketchControlsTest(CSize(500, 300), CSize(400, 200), CSize(300, 200)) {}
  void SetUp() override {
    SketchControlsTest::SetUp();
    m_d.InitStyles();
  }
  // The calls logged since the last look.
  Lines Log2D() { return TakeLog(m_2d); }
  Lines Log3D() { return TakeLog(m_3d); }
  // Saves a control's picture as <build>/test-pictures/plotwerk/<name>.png
  // for a person to look at; nothing outside CTest.
  template <class Control>
  void SavePicture(Control& control, const char* name) {
    std::string dir = QorTestPictureDir("plotwerk");
    if (dir.empty()) return;
    std::string path = QorFromOsPath(dir + name + ".png");
    EXPECT_TRUE(control.SavePng(path.c_str())) << path;
  }
  CSketchDrawer m_d;
};
