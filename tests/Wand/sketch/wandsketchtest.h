// A masonry-wall data object drawing on a plain 600 x 400 2D sketch control
// whose call log is on, a reader of the logged calls, and a position with
// every kind of element: storeys above and below, slabs, ring beam, wind,
// general load, earth with surcharge and vertical loads.
#pragma once

#include <WandData.h>

#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qortest.h>
#include <qwinpath.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

// One logged call: its operation, the numbers among its arguments in order
// and its quoted texts.
struct WandLoggedCall {
  std::string op;
  std::vector<double> n;
  std::vector<std::string> texts;
};

inline WandLoggedCall ParseWandCall(const std::string& line) {
  WandLoggedCall call;
  const size_t open = line.find('(');
  call.op = line.substr(0, open);
  if (open == std::string::npos) return call;
  const size_t close = line.rfind(')');
  size_t i = open + 1;
  while (i < close) {
    const char ch = line[i];
    if (ch == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      call.texts.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (ch == '-' || ch == '+' || ch == '.' || (ch >= '0' && ch <= '9')) {
      char* end = nullptr;
      const double v = std::strtod(line.c_str() + i, &end);
      const size_t used = static_cast<size_t>(end - (line.c_str() + i));
      if (used == 0) {
        ++i;
        continue;
      }
      call.n.push_back(v);
      i += used;
    } else {
      ++i;
    }
  }
  return call;
}

using WandCalls = std::vector<WandLoggedCall>;

inline WandCalls WandCallsOf(const WandCalls& calls, const std::string& op) {
  WandCalls found;
  for (const WandLoggedCall& c : calls)
    if (c.op == op) found.push_back(c);
  return found;
}

// The element codes the drawing gave its elements (SetElementCode other
// than 0).
inline std::set<long> WandCodes(const WandCalls& calls) {
  std::set<long> codes;
  for (const WandLoggedCall& c : WandCallsOf(calls, "SetElementCode"))
    if (!c.n.empty() && c.n[0] != 0) codes.insert(static_cast<long>(c.n[0]));
  return codes;
}

// A drawing call with the colour of the SetStyle before it and the element
// code in force.
struct WandDrawn {
  std::string op;
  std::vector<double> n;
  long colour = -1;
  long code = 0;
};

inline std::vector<WandDrawn> WandDrawnCalls(const WandCalls& calls) {
  std::vector<WandDrawn> drawn;
  long colour = -1, code = 0;
  for (const WandLoggedCall& c : calls) {
    if (c.op == "SetStyle" && !c.n.empty()) colour = static_cast<long>(c.n[0]);
    else if (c.op == "SetElementCode" && !c.n.empty()) code = static_cast<long>(c.n[0]);
    else if (c.op.rfind("Draw", 0) == 0) drawn.push_back({c.op, c.n, colour, code});
  }
  return drawn;
}

// The position of the sketch tests (u = 0.3 m).
inline void FillWandSketchPosition(CWandData& d) {
  d.nago.geschossart = 2;
  d.nago.hoehe = 2.5;
  d.nago.dicke = 24;
  d.nago.breite = 1.5;
  d.geso.wand_hoehe = 2.6;
  d.geso.wand_dicke = 30;
  d.geso.wand_breite = 1.2;
  d.geso.decke_l_vorhanden = 1;
  d.geso.decke_l_spannw = 4;
  d.geso.decke_l_dicke = 20;
  d.geso.decke_l_breite = 1;
  d.geso.decke_l_ende = 2;
  d.geso.ringbalken = 1;
  d.geso.h_ringbalken = 20;
  d.geso.last_genau_gl = 12.5;
  d.geso.last_genau_ql = 3;
  d.geso.last_auflg = 7;
  d.gesu.wand_hoehe = 2.4;
  d.gesu.wand_dicke = 36.5;
  d.gesu.wand_breite = 2;
  d.gesu.decke_l_vorhanden = d.gesu.decke_r_vorhanden = 1;
  d.gesu.decke_l_spannw = 3;
  d.gesu.decke_l_dicke = 18;
  d.gesu.decke_l_breite = 1.1;
  d.gesu.decke_l_ende = 1;
  d.gesu.decke_r_spannw = 5;
  d.gesu.decke_r_dicke = 22;
  d.gesu.decke_r_breite = 0.9;
  d.gesu.last_ermittlung = 1;
  d.gesu.last_nahe_gl = 6;
  d.gesu.last_nahe_qr = 2;
  d.hobe.wind_vorhanden = 1;
  d.hobe.wind_staudruck = 0.8;
  d.hobe.wind_unterkante = 1.0;
  d.hobe.allg_vorhanden = 1;
  d.hobe.allg_horiz = 2;
  d.hobe.allg_angriff = 2.0;
  d.hobe.erd_vorhanden = 1;
  d.hobe.erd_gewicht = 18;
  d.hobe.erd_hoehe = 1.2;
  d.hobe.erd_auflast = 5;
}

class WandSketchTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 900, 500, NULL, NULL));
    ASSERT_TRUE(m_2d.Create("", WS_CHILD, CRect(0, 0, 600, 400), &m_parent, 100));
    m_2d.EnableCallLog(TRUE);
    data = std::make_unique<CWandData>();
    data->graph2D = &m_2d;
  }
  void TearDown() override {
    data.reset();
    m_2d.DestroyWindow();
    m_parent.DestroyWindow();
    QorTestFolder::TearDown();
  }
  // The calls logged since the last look.
  WandCalls Log2D() {
    WandCalls calls;
    for (const std::string& line : m_2d.GetCallLogLines()) calls.push_back(ParseWandCall(line));
    m_2d.ClearCallLog();
    return calls;
  }
  WandSketchPoints Points() {
    WandSketch s;
    data->GatherSketchData(s);
    WandSketchPoints p;
    CWandData::CalcSketchPoints(p, s);
    return p;
  }

  CWnd m_parent;
  CPlotwerk2D m_2d;
  std::unique_ptr<CWandData> data;
};
