// A wall-details data object drawing on a plain 2D and 3D sketch control
// whose call logs are on, and a small reader that turns the logged calls
// into operations, numbers and texts.
#pragma once

#include <WadeData.h>

#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qortest.h>
#include <qwinpath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// One logged call: the operation, every number among its arguments in
// order (points of a list included) and its quoted texts.
struct WadeLoggedCall {
  std::string op;
  std::vector<double> n;
  std::vector<std::string> texts;
  bool refused = false;
};

inline WadeLoggedCall ParseWadeCall(const std::string& line) {
  WadeLoggedCall call;
  size_t open = line.find('(');
  call.op = line.substr(0, open);
  if (open == std::string::npos) return call;
  size_t close = line.rfind(')');
  call.refused = line.compare(close + 1, std::string::npos, " refused") == 0;
  size_t i = open + 1;
  while (i < close) {
    char ch = line[i];
    if (ch == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      call.texts.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (ch == '-' || ch == '+' || ch == '.' || (ch >= '0' && ch <= '9')) {
      char* end = nullptr;
      double v = std::strtod(line.c_str() + i, &end);
      size_t used = static_cast<size_t>(end - (line.c_str() + i));
      if (used == 0) {
        i++;
        continue;
      }
      call.n.push_back(v);
      i += used;
    } else {
      i++;
    }
  }
  return call;
}

using WadeCalls = std::vector<WadeLoggedCall>;

inline WadeCalls WadeCallsOf(const WadeCalls& calls, const std::string& op) {
  WadeCalls found;
  for (const WadeLoggedCall& c : calls)
    if (c.op == op) found.push_back(c);
  return found;
}

// A drawing call with the style and element code in force: the colour of
// the last SetStyle (the fill colour for a fill pass, whose fill style is
// not 3) and the code of the last SetElementCode.
struct WadeDrawn {
  std::string op;
  std::vector<double> n;
  std::vector<std::string> texts;
  long colour = -1;
  int fillStyle = -1;
  long code = 0;
};

inline std::vector<WadeDrawn> WadeDrawnCalls(const WadeCalls& calls) {
  std::vector<WadeDrawn> drawn;
  long colour = -1, code = 0;
  int fillStyle = -1;
  for (const WadeLoggedCall& c : calls) {
    if (c.op == "SetStyle" && !c.n.empty()) {
      colour = static_cast<long>(c.n[0]);
      fillStyle = c.n.size() > 2 && c.texts.empty() ? static_cast<int>(c.n[2]) : -1;
    } else if (c.op == "SetElementCode" && !c.n.empty()) {
      code = static_cast<long>(c.n[0]);
    } else if (c.op.rfind("Draw", 0) == 0 || c.op == "ExtrudeOutline") {
      drawn.push_back({c.op, c.n, c.texts, colour, fillStyle, code});
    }
  }
  return drawn;
}

// The element codes of the calls of one operation, in order.
inline std::vector<long> WadeCodesOf(const std::vector<WadeDrawn>& drawn, const std::string& op) {
  std::vector<long> codes;
  for (const WadeDrawn& d : drawn)
    if (d.op == op) codes.push_back(d.code);
  return codes;
}

// The first text of every call of one operation, in order.
inline std::vector<std::string> WadeTextsOf(const WadeCalls& calls, const std::string& op) {
  std::vector<std::string> texts;
  for (const WadeLoggedCall& c : calls)
    if (c.op == op && !c.texts.empty()) texts.push_back(c.texts[0]);
  return texts;
}

inline int WadeCount(const WadeCalls& calls, const std::string& op) {
  int n = 0;
  for (const WadeLoggedCall& c : calls) n += c.op == op;
  return n;
}

inline int WadeRefused(const WadeCalls& calls) {
  int n = 0;
  for (const WadeLoggedCall& c : calls) n += c.refused;
  return n;
}

inline bool WadeNear(double a, double b, double tolerance = 1e-6) { return std::fabs(a - b) <= tolerance; }

class WadeSketchTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 900, 500, NULL, NULL));
    ASSERT_TRUE(m_2d.Create("", WS_CHILD, CRect(0, 0, 800, 400), &m_parent, 100));
    ASSERT_TRUE(m_3d.Create("", WS_CHILD, CRect(0, 0, 600, 400), &m_parent, 101));
    m_2d.EnableCallLog(TRUE);
    m_3d.EnableCallLog(TRUE);
    data = std::make_unique<CWadeData>();
    data->graph2D = &m_2d;
    data->graph3D = &m_3d;
  }
  void TearDown() override {
    data.reset();
    m_3d.DestroyWindow();
    m_2d.DestroyWindow();
    m_parent.DestroyWindow();
    QorTestFolder::TearDown();
  }
  WadeCalls Calls(std::vector<std::string> lines) {
    WadeCalls calls;
    for (const std::string& line : lines) calls.push_back(ParseWadeCall(line));
    return calls;
  }
  // The calls logged since the last look.
  WadeCalls Log2D() {
    WadeCalls calls = Calls(m_2d.GetCallLogLines());
    m_2d.ClearCallLog();
    return calls;
  }
  WadeCalls Log3D() {
    WadeCalls calls = Calls(m_3d.GetCallLogLines());
    m_3d.ClearCallLog();
    return calls;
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

  CWnd m_parent;
  CPlotwerk2D m_2d;
  CPlotwerk3D m_3d;
  std::unique_ptr<CWadeData> data;
};
