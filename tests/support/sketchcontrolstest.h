// Fixtures for tests that read the sketch controls back through their call
// logs: a hidden parent window with a 2D sketch control and, when the
// fixture gives it a size, a 3D one, both logging their calls; and the same
// with a data object that draws on them.
#pragma once

#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qortest.h>
#include <qrdom.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SketchControlsTest : public QorTestFolder {
 protected:
  // The sizes of the parent, the 2D control and the 3D control (an empty
  // size: no 3D control); the controls sit at the parent's top left.
  SketchControlsTest(CSize parent, CSize sketch2D, CSize sketch3D)
      : m_parentSize(parent), m_size2D(sketch2D), m_size3D(sketch3D) {}

  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, m_parentSize.cx,
                                  m_parentSize.cy, NULL, NULL));
    ASSERT_TRUE(m_2d.Create("", WS_CHILD, CRect(0, 0, m_size2D.cx, m_size2D.cy), &m_parent, 100));
    m_2d.EnableCallLog(TRUE);
    if (m_size3D.cx > 0 && m_size3D.cy > 0) {
      ASSERT_TRUE(m_3d.Create("", WS_CHILD, CRect(0, 0, m_size3D.cx, m_size3D.cy), &m_parent, 101));
      m_3d.EnableCallLog(TRUE);
    }
  }
  void TearDown() override {
    m_3d.DestroyWindow();
    m_2d.DestroyWindow();
    m_parent.DestroyWindow();
    QorTestFolder::TearDown();
  }

  // The lines a control logged since the last look.
  template <class Control> static std::vector<std::string> TakeLog(Control& control) {
    std::vector<std::string> lines = control.GetCallLogLines();
    control.ClearCallLog();
    return lines;
  }

  CWnd m_parent;
  CPlotwerk2D m_2d;
  CPlotwerk3D m_3d;

 private:
  CSize m_parentSize, m_size2D, m_size3D;
};

// A data object of type Data drawing on the fixture's controls (graph2D,
// and graph3D where there is a 3D control); gone before the controls go.
template <class Data> class SketchDataTest : public SketchControlsTest {
 protected:
  using SketchControlsTest::SketchControlsTest;

  void SetUp() override {
    SketchControlsTest::SetUp();
    if (HasFatalFailure()) return;
    data = std::make_unique<Data>();
    data->graph2D = &m_2d;
    if (m_3d.GetSafeHwnd()) data->graph3D = &m_3d;
  }
  void TearDown() override {
    data.reset();
    SketchControlsTest::TearDown();
  }

#ifdef QOR_EXAMPLES_DIR
  // Reads a shipped example (its file name in examples/) into `data`; call
  // it under ASSERT_NO_FATAL_FAILURE.
  void ReadExample(const std::string& file) {
    const int doc = QRDOM_OpenDoc(QorFromOsPath(std::string(QOR_EXAMPLES_DIR "/") + file).c_str());
    ASSERT_NE(doc, 0) << file;
    data->ReadData(doc);
    QRDOM_CloseDoc(doc);
  }
#endif

  std::unique_ptr<Data> data;
};
