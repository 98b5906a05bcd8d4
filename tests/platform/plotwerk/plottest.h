// Test support for the sketch controls: a parent window that records the
// controls' events, and readers for the pictures they save.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <qortest.h>
#include <qwinpath.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

enum { IDC_PLOT2D = 600, IDC_PLOT3D = 601 };

class CPlotParent : public CWnd {
 public:
  std::vector<std::string> events;

 protected:
  void OnDrag(double dx, double dy);
  void OnElement(LONG code, double x, double y, BOOL a, BOOL b);
  void OnMenu2D(LONG id);
  void OnMenu3D(LONG id);
  void OnView3D();
  DECLARE_EVENTSINK_MAP()
};

// A test of one sketch control: a shown parent and the control, `width` x
// `height` at its top left, with its call log on; in a test folder.
template <class Control, int width, int height, int id>
class PlotControlTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, NULL, NULL));
    ASSERT_TRUE(m_plot.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_parent, id));
    m_plot.EnableCallLog(TRUE);
  }
  CPlotParent m_parent;
  Control m_plot;
};

// The Windows path of the picture `name` in <build>/test-pictures/plotwerk/
// (the folder made), for a look at what a test drew; empty outside CTest.
std::string TestPicturePath(const std::string& name);

// Saves the control's picture as <build>/test-pictures/plotwerk/<name>.png for
// a person to look at; nothing when the build folder is not known.
template <class Control>
void SaveTestPicture(Control& control, const char* name) {
  std::string path = TestPicturePath(std::string(name) + ".png");
  if (!path.empty()) {
    EXPECT_TRUE(control.SavePng(path.c_str())) << path;
  }
}

// A 24-bit bottom-up BMP as the controls write it.
struct BmpImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;   // 0x00RRGGBB, top row first
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
bool ReadBmp(const std::string& bytes, BmpImage* image);

// The record types of an EMF file in order; empty when it is no EMF.
std::vector<uint32_t> EmfRecordTypes(const std::string& bytes);

// The records of an EMF file in order, each as its type and its first
// parameter (0 for a record without one); empty when it is no EMF.
std::vector<std::pair<uint32_t, uint32_t>> EmfRecordsWithFirstWord(const std::string& bytes);

// The texts of an EMF file's wide text records (EMR_EXTTEXTOUTW) as their
// UTF-16 code units, in order; empty when it is no EMF.
std::vector<std::u16string> EmfWideTexts(const std::string& bytes);

// 0x00RRGGBB of a COLORREF.
inline uint32_t Rgb(uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
