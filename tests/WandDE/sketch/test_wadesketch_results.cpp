// The result diagrams of a wall-details position, drawn from result lists
// filled here, read back through the result control's call log; their
// choice by result item code and their export as pictures.
#include "wadesketchtest.h"
#include <textlayout.h>

#include <qrdom.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>

namespace wade_result_tests {

constexpr long kRed = 0xFF5A5A;
constexpr long kGreen = 0x40C040;

WadeSystemResult System(double a, double b, double z) {
  WadeSystemResult s;
  s.present = true;
  s.syslen = 2.4;
  s.xm = 1.2;
  s.max_m = 7.5;
  s.a = a;
  s.b = b;
  s.agk = 8.0;
  s.aqk = 4.5;
  s.bgk = 8.5;
  s.bqk = 4.25;
  s.z = z;
  return s;
}

WadeDesignResult Design(double as, double asw, double fuge, double stein, double supportA, double supportB) {
  WadeDesignResult d;
  d.present = true;
  d.erf_as = as;
  d.erf_asw = asw;
  d.ausnutz_fuge = fuge;
  d.ausnutz_stein = stein;
  d.ausnutz_a = supportA;
  d.ausnutz_b = supportB;
  return d;
}

// A concrete member's shear: VEd 16.80 kN, VRd,c 16.45 kN, VRd,max 155.44 kN.
WadeDesignResult ConcreteShear(WadeDesignResult d) {
  d.quer = 16.8;
  d.vrdct = 16.45;
  d.vrdmax = 155.44;
  return d;
}

WadeShearResult Shear(double zul, double vorh, double ausnutz) {
  WadeShearResult s;
  s.present = true;
  s.zul_tau = zul;
  s.vorh_tau = vorh;
  s.ausnutz = ausnutz;
  return s;
}

WadeBendingResult Bending(double em, double es, double hoehe, double nutzhoehe) {
  WadeBendingResult b;
  b.present = true;
  b.e_mauer = em;
  b.e_stahl = es;
  b.hoehe = hoehe;
  b.nutzhoehe = nutzhoehe;
  return b;
}

WadePressureResult Bearing(double nedc, double nrdc, double ausnutz) {
  WadePressureResult p;
  p.present = true;
  p.nedc = nedc;
  p.nrdc = nrdc;
  p.ausnutz = ausnutz;
  return p;
}

template <class Item> void Name(std::vector<Item>& entries, size_t count) {
  entries.resize(count);
  for (size_t i = 0; i < count; i++) entries[i].name = ("E" + std::to_string(i + 1)).c_str();
}

// Fills `records` result records and `entries` named entries ("E1", ...)
// of every kind with values that give every bar and text.
void FillAllKinds(CWadeData& d, size_t records, size_t entries) {
  WadeResultLists& r = d.resultLists;
  WadeWoelResult woel;
  woel.system = System(12.5, 13.0, 0);
  r.woel.assign(records, woel);
  WadeBeamResult beam;
  beam.system = System(12.5, 13.0, 4.2);
  beam.design = Design(2.26, 0.8, 0.6, 0.4, 0.7, 1.2);
  r.stur.assign(records, beam);
  r.flas.assign(records, beam);
  r.riba.assign(records, beam);
  WadeBemaResult bema;
  bema.bending = Bending(-3.5, 10, 0.3, 0.25);
  bema.shear = Shear(0.30, 0.15, 0.5);
  r.bema.assign(records, bema);
  WadePresResult pres;
  pres.unter = Bearing(120, 150, 0.8);
  pres.hoeher = Bearing(120, 200, 0.6);
  pres.halbe = Bearing(90, 180, 0.5);
  pres.kissen = Bearing(120, 240, 0.5);
  r.pres.assign(records, pres);
  WadeTfprResult tfpr;
  tfpr.sigma_r = 1.2;
  tfpr.sigma_d = 0.6;
  tfpr.ausnutzung = 0.5;
  r.tfpr.assign(records, tfpr);
  Name(d.woel.entries, entries);
  Name(d.stur.entries, entries);
  Name(d.flas.entries, entries);
  Name(d.riba.entries, entries);
  Name(d.bema.entries, entries);
  Name(d.pres.entries, entries);
  Name(d.tfpr.entries, entries);
}

struct Diagram {
  void (CWadeData::*draw)(int);
  const char* title;
  const char* picture;
  // Two texts the diagram itself puts on the same ground (its bars or
  // columns narrower than their labels at the default text size).
  const char* placedApart = nullptr;
};

const Diagram kDiagrams[] = {
    {&CWadeData::DrawWoelSystemResult, "Gewölbewirkung: System", "woel-system"},
    {&CWadeData::DrawSturSystemResult, "Sturz: System", "stur-system"},
    {&CWadeData::DrawFlasSystemResult, "Flachsturz: System", "flas-system"},
    {&CWadeData::DrawRibaSystemResult, "Ringbalken: System", "riba-system"},
    {&CWadeData::DrawFlasDesignResult, "Flachsturz: Bemessung", "flas-design"},
    {&CWadeData::DrawSturDesignResult, "Sturz: Bemessung", "stur-design"},
    {&CWadeData::DrawRibaDesignResult, "Ringbalken: Bemessung", "riba-design"},
    {&CWadeData::DrawBemaShearResult, "Bewehrtes Mauerwerk: Schub", "bema-shear"},
    {&CWadeData::DrawPresResult, "Auflagerpressung", "pres"},
    {&CWadeData::DrawTfprResult, "Teilflächenpressung", "tfpr"},
    {&CWadeData::DrawBemaBendingResult, "Bewehrtes Mauerwerk: Biegung", "bema-bending"},
};

bool WadeFileThere(const std::string& osPath) { return std::filesystem::exists(osPath); }

// The first text of every DrawText call.
std::vector<std::string> TextsDrawn(const LoggedCalls& calls) { return TextsOf(calls, "DrawText"); }

bool HasText(const LoggedCalls& calls, const std::string& text) {
  const std::vector<std::string> texts = TextsDrawn(calls);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool AnyTextHolds(const LoggedCalls& calls, const std::string& part) {
  for (const LoggedCall& c : calls)
    for (const std::string& t : c.texts)
      if (t.find(part) != std::string::npos) return true;
  return false;
}

// The filled bars of a bar diagram: the fill passes of rectangles in the
// red or green bar colour, in drawing order (lower-left x, y, upper x, y).
std::vector<std::vector<double>> Bars(const LoggedCalls& calls) {
  std::vector<std::vector<double>> bars;
  for (const DrawnCall& d : DrawnCalls(calls))
    if (d.op == "DrawRectangle" && d.fillStyle == 0 && (d.colour == kRed || d.colour == kGreen)) bars.push_back(d.n);
  return bars;
}

double BarHeight(const std::vector<double>& bar) { return std::fabs(bar[3] - bar[1]); }

// Arrow heads: filled three-point polygons.
int ArrowHeads(const LoggedCalls& calls) {
  int n = 0;
  for (const DrawnCall& d : DrawnCalls(calls))
    n += d.op == "DrawPolygon" && d.fillStyle == 0 && !d.n.empty() && d.n[0] == 3;
  return n;
}

}  // namespace wade_result_tests

class WadeResultDiagram : public WadeSketchTest {
 protected:
  void SetUp() override {
    WadeSketchTest::SetUp();
    ASSERT_TRUE(m_result.Create("", WS_CHILD, CRect(0, 0, 800, 400), &m_parent, 102));
    m_result.EnableCallLog(TRUE);
    data->graphResult = &m_result;
  }
  void TearDown() override {
    if (data) data->graphResult = nullptr;
    m_result.DestroyWindow();
    WadeSketchTest::TearDown();
  }
  LoggedCalls LogResult() {
    LoggedCalls calls = ParseCalls(m_result.GetCallLogLines());
    m_result.ClearCallLog();
    return calls;
  }
  LoggedCalls Draw(void (CWadeData::*draw)(int), int index) {
    LogResult();
    (data.get()->*draw)(index);
    return LogResult();
  }
  CPlotwerk2D m_result;
};

// Every diagram: its title with the entry's name on a cleared, locked
// control; an index past the records or past the entries leaves the
// cleared frame without title; no control, nothing.
TEST_F(WadeResultDiagram, EveryDiagramFramedAndTitledByItsEntry) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 2, 1);
  for (const Diagram& k : kDiagrams) {
    LoggedCalls calls = Draw(k.draw, 0);
    EXPECT_EQ(TextsOf(calls, "SetTitle"), std::vector<std::string>{std::string(k.title) + " (E1)"}) << k.title;
    EXPECT_GE(WadeCount(calls, "Clear"), 1) << k.title;
    const LoggedCalls locks = CallsOf(calls, "LockView");
    ASSERT_FALSE(locks.empty()) << k.title;
    EXPECT_EQ(locks.back().n, std::vector<double>{1}) << k.title;
    EXPECT_EQ(WadeRefused(calls), 0) << k.title;
    EXPECT_FALSE(AnyTextHolds(calls, "8847373")) << k.title;
    SavePicture(m_result, std::string("result-") + k.picture + ".png");
    // Its texts inside the picture, showing on white and apart.
    EXPECT_EQ(textlayout::Faults(m_result),
              k.placedApart ? std::vector<std::string>{k.placedApart} : std::vector<std::string>{})
        << k.title;

    // Second record, no second entry; third record missing; a negative index.
    for (int index : {1, 2, -1}) {
      calls = Draw(k.draw, index);
      EXPECT_TRUE(TextsOf(calls, "SetTitle").empty()) << k.title << index;
      EXPECT_TRUE(TextsDrawn(calls).empty()) << k.title << index;
      EXPECT_GE(WadeCount(calls, "Clear"), 1) << k.title << index;
    }
  }
  data->graphResult = nullptr;
  for (const Diagram& k : kDiagrams) EXPECT_TRUE(Draw(k.draw, 0).empty()) << k.title;
}

// In the preview's pane of a 1280 x 800 screen (its sketch control 450
// pixels wide and tall) and in its least pane (306 pixels) every diagram
// lays itself out for the control:
// the title and every text whole inside the picture, at their least height
// and apart, under either norm's support texts (the long "Agk=… kN + Aqk=…
// kN" of the newer norms), also with a long entry name and two-digit
// values.
TEST_F(WadeResultDiagram, EveryDiagramFitsANarrowPane) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  data->woel.entries[0].name = data->stur.entries[0].name = data->flas.entries[0].name = "Pfeiler Achse 3";
  data->riba.entries[0].name = data->bema.entries[0].name = data->pres.entries[0].name = "Pfeiler Achse 3";
  data->tfpr.entries[0].name = "Pfeiler Achse 3";
  for (auto* system : {&data->resultLists.woel[0].system, &data->resultLists.stur[0].system,
                       &data->resultLists.flas[0].system, &data->resultLists.riba[0].system}) {
    system->agk = system->bgk = 11.02;
    system->a = system->b = 16.47;
  }
  for (const SIZE size : {SIZE{450, 672}, SIZE{306, 672}}) {
    m_result.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    for (int norm : {9, 10})
      for (const Diagram& k : kDiagrams) {
        data->m_nNorm = norm;
        const LoggedCalls calls = Draw(k.draw, 0);
        EXPECT_EQ(textlayout::Faults(m_result), std::vector<std::string>{})
            << k.title << ", norm " << norm << ", " << size.cx << " pixels wide";
        if (norm == 10 && size.cx == 450) SavePicture(m_result, std::string("result-") + k.picture + "-narrow.png");
        // Where the support texts do not fit side by side on one line
        // each, they stand over two, every word kept.
        if (norm == 10 && size.cx == 306 && k.draw == &CWadeData::DrawSturSystemResult) {
          for (const char* line : {"Agk=11.02 kN +", "Aqk=4.50 kN", "Bgk=11.02 kN +", "Bqk=4.25 kN"})
            EXPECT_TRUE(HasText(calls, line)) << line;
          SavePicture(m_result, "result-stur-system-least.png");
        }
      }
  }
}

// Support texts: norm 9 the reactions, other norms their permanent and
// variable parts, each support its own (A left, B right, the ring beam's
// too) in kN as the printout writes them; the ring beam draws end arrows
// for a tension force other than 0.
TEST_F(WadeResultDiagram, SystemSupportTextsByNormAndKind) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  data->resultLists.riba[0].system.z = 0;
  const std::string gk = "Agk=8.00 kN + Aqk=4.50 kN", bgk = "Bgk=8.50 kN + Bqk=4.25 kN";
  struct Case {
    void (CWadeData::*draw)(int);
    int norm;
    std::string left, right;
  } cases[] = {
      {&CWadeData::DrawWoelSystemResult, 9, "A=12.50 kN", "B=13.00 kN"},
      {&CWadeData::DrawWoelSystemResult, 10, gk, bgk},
      {&CWadeData::DrawSturSystemResult, 9, "A=12.50 kN", "B=13.00 kN"},
      {&CWadeData::DrawFlasSystemResult, 35, gk, bgk},
      {&CWadeData::DrawRibaSystemResult, 9, "A=12.50 kN", "B=13.00 kN"},
      {&CWadeData::DrawRibaSystemResult, 10, gk, bgk},
  };
  for (const Case& c : cases) {
    data->m_nNorm = c.norm;
    LoggedCalls calls = Draw(c.draw, 0);
    std::vector<std::string> supports;
    for (const std::string& t : TextsDrawn(calls))
      if (t.rfind("A", 0) == 0 || t.rfind("B", 0) == 0) supports.push_back(t);
    EXPECT_EQ(supports, (std::vector<std::string>{c.left, c.right})) << c.norm;
    EXPECT_TRUE(HasText(calls, "max M=7.50 kNm")) << c.norm;
    EXPECT_FALSE(AnyTextHolds(calls, "KN")) << c.norm;
    // Two support arrows, and no end arrows without a tension force.
    EXPECT_EQ(ArrowHeads(calls), 2) << c.norm;
  }
  for (double z : {4.2, kWadeNotSet}) {
    data->resultLists.riba[0].system.z = z;
    EXPECT_EQ(ArrowHeads(Draw(&CWadeData::DrawRibaSystemResult, 0)), 4) << z;
  }
  // Only the ring beam draws end arrows.
  EXPECT_EQ(ArrowHeads(Draw(&CWadeData::DrawSturSystemResult, 0)), 2);
}

// The text factor scales every diagram text and the room above the drawing.
TEST_F(WadeResultDiagram, FontFactorScalesTheDiagramTexts) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  data->m_nNorm = 9;
  auto heightOf = [&](double factor) {
    data->steu.schriftgrad2d = factor;
    for (const LoggedCall& c : Draw(&CWadeData::DrawWoelSystemResult, 0))
      if (c.op == "DrawText" && !c.texts.empty() && c.texts[0] == "A=12.50 kN") return c.n[3];
    return -1.0;
  };
  const double single = heightOf(1.0);
  ASSERT_GT(single, 0);
  EXPECT_NEAR(heightOf(2.0), 2 * single, 1e-6 * single);
}

// A value the result does not hold shows as "-"; without a system length,
// position or moment there is no beam; a record without its block draws
// frame and title only.
TEST_F(WadeResultDiagram, MissingSystemValuesShowADashOrNoBeam) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  data->m_nNorm = 9;
  WadeSystemResult& s = data->resultLists.stur[0].system;
  s.b = kWadeNotSet;
  LoggedCalls calls = Draw(&CWadeData::DrawSturSystemResult, 0);
  EXPECT_TRUE(HasText(calls, "B=- kN"));
  EXPECT_TRUE(HasText(calls, "A=12.50 kN"));

  for (double WadeSystemResult::*field : {&WadeSystemResult::syslen, &WadeSystemResult::xm, &WadeSystemResult::max_m}) {
    WadeSystemResult broken = System(12.5, 13.0, 0);
    broken.*field = kWadeNotSet;
    data->resultLists.stur[0].system = broken;
    calls = Draw(&CWadeData::DrawSturSystemResult, 0);
    EXPECT_TRUE(TextsDrawn(calls).empty());
    EXPECT_EQ(TextsOf(calls, "SetTitle"), std::vector<std::string>{"Sturz: System (E1)"});
    EXPECT_EQ(WadeRefused(calls), 0);
  }
  data->resultLists.stur[0].system = WadeSystemResult{};
  calls = Draw(&CWadeData::DrawSturSystemResult, 0);
  EXPECT_TRUE(TextsDrawn(calls).empty());
  EXPECT_EQ(TextsOf(calls, "SetTitle").size(), 1u);
}

// Design areas: required reinforcement, then utilisations; a row only for
// a value above 0; the flat lintel's second area also without rows, the
// lintel's only with a utilisation.
TEST_F(WadeResultDiagram, DesignBarsAndAreas) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  struct Case {
    void (CWadeData::*draw)(int);
    WadeDesignResult design;
    std::vector<std::string> texts;   // captions and bar texts, in order
    size_t bars;
  } cases[] = {
      {&CWadeData::DrawFlasDesignResult, Design(2.26, 0.8, 0.6, 0.4, 0.7, 1.2),
       {"Biegung", "2.26", "erf. As (cm²)", "Ausnutzungsgrad bei Schub", "0.70", "Auflager A", "1.20", "Auflager B"},
       3},
      {&CWadeData::DrawFlasDesignResult, Design(0, 0.8, 0.6, 0.4, 0, 0), {"Biegung", "Ausnutzungsgrad bei Schub"}, 0},
      // Without the bearings' utilisations the flat lintel's shear area
      // shows VEd against VRd,c and VRd,max (16.80/16.45, 16.80/155.44).
      {&CWadeData::DrawFlasDesignResult, ConcreteShear(Design(0.74, 1.85, 0, 0, kWadeNotSet, kWadeNotSet)),
       {"Biegung", "0.74", "erf. As (cm²)", "Ausnutzungsgrad bei Schub", "1.02", "VEd/VRd,c", "0.11", "VEd/VRd,max"},
       3},
      {&CWadeData::DrawSturDesignResult, Design(2.26, 0.8, 0.6, 0.4, 0.7, 1.2),
       {"Biegung", "2.26", "erf. As (cm²)", "0.80", "erf. asw (cm²", "Ausnutzungsgrad bei Schub", "0.60", "Fuge", "0.40",
        "Stein"},
       4},
      {&CWadeData::DrawSturDesignResult, Design(2.26, 0, 0, 0, 0.7, 1.2), {"Biegung", "2.26", "erf. As (cm²)"}, 1},
      {&CWadeData::DrawRibaDesignResult, Design(2.26, 0.8, 0.6, 0.4, 0.7, 1.2),
       {"Biegung", "2.26", "erf. As (cm²)", "0.80", "erf. Schubbew.(cm²)"}, 2},
      // A missing value adds no row.
      {&CWadeData::DrawRibaDesignResult, Design(kWadeNotSet, 0.8, 0, 0, 0, 0),
       {"Biegung", "0.80", "erf. Schubbew.(cm²)"}, 1},
  };
  for (const Case& c : cases) {
    data->resultLists.flas[0].design = c.design;
    data->resultLists.stur[0].design = c.design;
    data->resultLists.riba[0].design = c.design;
    LoggedCalls calls = Draw(c.draw, 0);
    std::vector<std::string> texts;
    for (const std::string& t : TextsDrawn(calls))
      if (!t.empty() && t != "0" && t != "1") texts.push_back(t);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(Bars(calls).size(), c.bars);
    EXPECT_EQ(WadeRefused(calls), 0);
  }
}

// Shear: the stresses scaled by 0.95 over the larger one, with their values
// in MN/m²; no stress bars when neither stress is above 0 or both are
// missing.
TEST_F(WadeResultDiagram, ShearBarsScaledByTheLargerStress) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  LoggedCalls calls = Draw(&CWadeData::DrawBemaShearResult, 0);
  for (const char* text : {"0.30 MN/m²", "0.15 MN/m²", "0.50", "zul. tau", "vorh. tau", "Ausnutz."})
    EXPECT_TRUE(HasText(calls, text)) << text;
  std::vector<std::vector<double>> bars = Bars(calls);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_NEAR(BarHeight(bars[0]) / BarHeight(bars[1]), 2.0, 1e-9);
  // Both stress bars against the utilisation bar: 0.95 and 0.475 of the
  // height that 1 has, where the utilisation 0.5 stands at half of it.
  EXPECT_NEAR(BarHeight(bars[0]) / BarHeight(bars[2]), 0.95 / 0.5, 1e-9);

  struct Case {
    WadeShearResult shear;
    size_t bars;
  } cases[] = {
      {Shear(0, 0, 0.5), 1},
      {Shear(kWadeNotSet, kWadeNotSet, 0.5), 1},
      {Shear(0.3, kWadeNotSet, 0), 1},
      {Shear(0, 0, 0), 0},
  };
  for (const Case& c : cases) {
    data->resultLists.bema[0].shear = c.shear;
    calls = Draw(&CWadeData::DrawBemaShearResult, 0);
    EXPECT_EQ(Bars(calls).size(), c.bars);
    EXPECT_EQ(WadeRefused(calls), 0);
    EXPECT_FALSE(AnyTextHolds(calls, "8847373"));
  }
}

// A utilisation just above 1 reads above 1 in every diagram that shows one
// (1.0001953125: "1.0002", before "1.00"): the lintel's joint, stone and
// bearings, reinforced masonry's shear, the bearing pressure's blocks, the
// partial-area pressure.
TEST_F(WadeResultDiagram, AUtilisationJustAboveOneReadsAboveOne) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  const double u = 1.0001953125;
  WadeResultLists& r = data->resultLists;
  r.stur[0].design = Design(2.26, 0.8, u, u, u, u);
  r.flas[0].design = Design(2.26, 0.8, u, u, u, u);
  r.bema[0].shear = Shear(0.30, 0.15, u);
  r.pres[0].unter = Bearing(120, 150, u);
  r.tfpr[0].ausnutzung = u;
  const struct {
    void (CWadeData::*draw)(int);
    const char* text;
    int count;   // texts "1.0002"
  } cases[] = {
      {&CWadeData::DrawSturDesignResult, "1.0002", 2},   {&CWadeData::DrawFlasDesignResult, "1.0002", 2},
      {&CWadeData::DrawBemaShearResult, "1.0002", 1},    {&CWadeData::DrawPresResult, "1.0002", 1},
      {&CWadeData::DrawTfprResult, "Ausnutzung = 1.0002", 1},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> texts = TextsDrawn(Draw(c.draw, 0));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), c.text), c.count) << ::testing::PrintToString(texts);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1.00"), 0) << ::testing::PrintToString(texts);
  }
}

// Bearing pressure: per group resistance, force and utilisation, a spacer
// before every further group with a force; each utilisation row narrows
// the gap by 1; every force against the largest one.
TEST_F(WadeResultDiagram, BearingPressureRowsGapsAndScale) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  WadePresResult& r = data->resultLists.pres[0];
  struct Case {
    std::function<void(WadePresResult&)> fill;
    size_t rows;
    double gap;
  } cases[] = {
      {[](WadePresResult& p) { p = WadePresResult{}, p.unter = Bearing(120, 150, 0.8); }, 3, 4},
      {[](WadePresResult& p) {
         p.unter = Bearing(120, 150, 0.8);
         p.hoeher = Bearing(120, 200, 0.6);
         p.halbe = Bearing(90, 180, 0.5);
         p.kissen = Bearing(120, 240, 0.5);
       },
       15, 1},
      // No utilisations: the full gap; a group without force has no spacer.
      {[](WadePresResult& p) {
         p = WadePresResult{};
         p.unter = Bearing(120, 150, 0);
         p.hoeher = Bearing(0, 200, 0);
       },
       3, 5},
  };
  for (const Case& c : cases) {
    c.fill(r);
    std::vector<std::vector<double>> bars = Bars(Draw(&CWadeData::DrawPresResult, 0));
    ASSERT_EQ(bars.size(), c.rows);
    if (bars.size() > 1) {
      EXPECT_NEAR(bars[0][2] - bars[0][0], 10, 1e-9);
      EXPECT_NEAR(bars[1][0] - bars[0][0], 10 + c.gap, 1e-9);
    }
  }

  // The largest force lies in the pad: every force bar scales by it.
  r = WadePresResult{};
  r.unter = Bearing(60, 100, 0);
  r.kissen = Bearing(50, 400, 0);
  LoggedCalls calls = Draw(&CWadeData::DrawPresResult, 0);
  std::vector<std::vector<double>> bars = Bars(calls);
  ASSERT_EQ(bars.size(), 5u);   // unter: NRd, NEd; spacer; kissen: NRd, NEd
  EXPECT_NEAR(BarHeight(bars[0]) / BarHeight(bars[4]), 100.0 / 50.0, 1e-9);
  EXPECT_NEAR(BarHeight(bars[3]) / BarHeight(bars[1]), 400.0 / 60.0, 1e-9);
  EXPECT_EQ(BarHeight(bars[2]), 0);
  // The members and forces as the page and the printout name them.
  for (const char* text : {"unter Last", "Betonkissen", "NRd", "NEd", "400.00 kN", "50.00 kN"})
    EXPECT_TRUE(HasText(calls, text)) << text;
  for (const char* text : {"Schwelle", "Nrd", "Ned", "Ausn."}) EXPECT_FALSE(AnyTextHolds(calls, text)) << text;
  EXPECT_FALSE(HasText(calls, "400.00"));

  // The blocks of a current engine hold the members apart: the pad's
  // concrete and the masonry under it each get a group; the underpinning's
  // group is named by the member whose resistance it shows (the example's
  // 343.23 kN of the wall below, against 438.45 kN of the underpinning).
  struct Split {
    double underpinning, wallBelow;
    const char* shown;
    const char* hidden;
    const char* label;
  } splits[] = {{438.451, 343.231, "343.23 kN", "438.45 kN", "Wand darunter"},
                {300.0, 343.231, "300.00 kN", "343.23 kN", "Untermauerung"}};
  for (const Split& split : splits) {
    SCOPED_TRACE(split.label);
    r = WadePresResult{};
    r.unter = Bearing(84, 176.26, kWadeNotSet);
    r.hoeher = Bearing(84, std::min(split.underpinning, split.wallBelow), 0.244733);
    r.hoeher.nrdc_untermauerung = split.underpinning;
    r.hoeher.ausnutz_untermauerung = 84 / split.underpinning;
    r.hoeher.nrdc_wand = split.wallBelow;
    r.hoeher.ausnutz_wand = 84 / split.wallBelow;
    r.halbe = Bearing(96.38, 530.45, 0.181688);
    r.kissen = Bearing(84, 400.0, 0.21);
    r.kissen.nedc_beton = 84;
    r.kissen.nrdc_beton = 489.6;
    r.kissen.ausnutz_beton = 0.171569;
    r.kissen.nrdc_mauerwerk = 400.0;
    r.kissen.ausnutz_mauerwerk = 0.21;
    calls = Draw(&CWadeData::DrawPresResult, 0);
    // unter: NRd, NEd; then four groups of three, each after a spacer.
    EXPECT_EQ(Bars(calls).size(), 2u + 4 * 4);
    for (const char* text : {"Betonkissen", "489.60 kN", "0.17", "unter Betonkissen", "400.00 kN", "0.21", "Ausnutzung",
                             split.label, split.shown, "84.00 kN"})
      EXPECT_TRUE(HasText(calls, text)) << text;
    EXPECT_FALSE(HasText(calls, split.hidden));
    EXPECT_FALSE(AnyTextHolds(calls, "höherw"));
  }

  // Nothing filled: no rows and nothing refused.
  r = WadePresResult{};
  calls = Draw(&CWadeData::DrawPresResult, 0);
  EXPECT_TRUE(Bars(calls).empty());
  EXPECT_EQ(WadeRefused(calls), 0);
}

TEST_F(WadeResultDiagram, PartialAreaPressureTexts) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  // The stresses with their unit, as the shear diagram gives them, under
  // the printout's symbols: σRd, σEd under the Eurocode, zul. σ, vorh. σ
  // under DIN.
  data->m_nNorm = 36;
  for (const char* text : {"σRd = 1.20 MN/m²", "σEd = 0.60 MN/m²", "Ausnutzung = 0.50"})
    EXPECT_TRUE(HasText(Draw(&CWadeData::DrawTfprResult, 0), text)) << text;
  data->m_nNorm = 10;
  LoggedCalls calls = Draw(&CWadeData::DrawTfprResult, 0);
  for (const char* text : {"zul. σ = 1.20 MN/m²", "vorh. σ = 0.60 MN/m²", "Ausnutzung = 0.50"})
    EXPECT_TRUE(HasText(calls, text)) << text;
  std::vector<std::vector<double>> bars = Bars(calls);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_NEAR(BarHeight(bars[0]) / BarHeight(bars[1]), 2.0, 1e-9);
  EXPECT_NEAR(bars[1][0] - bars[0][0], 15 + 6, 1e-9);
  data->resultLists.tfpr[0] = WadeTfprResult{};
  EXPECT_TRUE(Bars(Draw(&CWadeData::DrawTfprResult, 0)).empty());
}

// Bending: the reinforcement band at the effective depth and the strain
// texts; without a height, an effective depth, a strain or the block only
// the section.
TEST_F(WadeResultDiagram, BendingBandStrainsAndSectionOnly) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 1);
  auto band = [](const LoggedCalls& calls) {
    std::vector<std::vector<double>> bands;
    for (const DrawnCall& d : DrawnCalls(calls))
      if (d.op == "DrawPolygon" && d.fillStyle == 0 && d.colour == 0) bands.push_back(d.n);
    return bands;
  };
  struct Level {
    double hoehe, nutzhoehe, ys;
  } levels[] = {{0.3, 0.3, 0}, {0.3, 0.15, 50}, {0.4, 0.3, 25}};
  for (const Level& l : levels) {
    data->resultLists.bema[0].bending = Bending(-3.5, 10, l.hoehe, l.nutzhoehe);
    LoggedCalls calls = Draw(&CWadeData::DrawBemaBendingResult, 0);
    std::vector<std::vector<double>> bands = band(calls);
    ASSERT_EQ(bands.size(), 1u) << l.ys;
    // Count, then x, y pairs: (0, ys - 2), (0, ys + 2), ...
    EXPECT_NEAR(bands[0][2], l.ys - 2, 1e-9);
    EXPECT_NEAR(bands[0][4], l.ys + 2, 1e-9);
    EXPECT_TRUE(AnyTextHolds(calls, "εm = -3.50 ‰"));
    EXPECT_TRUE(AnyTextHolds(calls, "εs = 10.00 ‰"));
  }

  WadeBendingResult cases[] = {Bending(-3.5, 10, 0, 0.25),  Bending(-3.5, 10, 0.3, 0), Bending(0, 0, 0.3, 0.25),
                               Bending(kWadeNotSet, 10, 0.3, 0.25), Bending(-3.5, 10, kWadeNotSet, 0.25),
                               WadeBendingResult{}};
  for (const WadeBendingResult& b : cases) {
    data->resultLists.bema[0].bending = b;
    LoggedCalls calls = Draw(&CWadeData::DrawBemaBendingResult, 0);
    EXPECT_TRUE(band(calls).empty());
    EXPECT_FALSE(AnyTextHolds(calls, "ε"));
    EXPECT_EQ(WadeRefused(calls), 0);
    int sections = 0;
    for (const DrawnCall& d : DrawnCalls(calls)) sections += d.op == "DrawPolygon" && d.colour == 0x4040C0;
    EXPECT_EQ(sections, 1);
    std::vector<std::vector<double>> edges;
    for (const LoggedCall& c : CallsOf(calls, "DrawLine"))
      if (c.n.size() == 4 && c.n[0] >= 0 && c.n[2] >= 0) edges.push_back(c.n);
    EXPECT_EQ(edges, (std::vector<std::vector<double>>{{0, 0, 0, 100}, {0, 100, 120, 100}, {120, 100, 120, 0},
                                                        {120, 0, 0, 0}}));
    EXPECT_EQ(TextsOf(calls, "SetTitle").size(), 1u);
  }
}

// The result item code picks section, entry and view; a code whose key is
// shown draws nothing; every other code counts as drawn.
TEST_F(WadeResultDiagram, DispatchByResultItemCode) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 2, 2);
  data->bema.entries[0].kb = 0;
  data->bema.entries[0].ks = 1;
  data->bema.entries[1].kb = 1;
  data->bema.entries[1].ks = 1;
  struct Step {
    int code;
    std::string title;   // empty: no title
    int lastDrawn;
  } steps[] = {
      {-1, "", -1},
      {0x01000000, "Gewölbewirkung: System (E1)", 0x01000000},
      {0x01020101, "Gewölbewirkung: System (E2)", 0x01020100},
      {0x010201FF, "", 0x01020100},   // the same item, another low byte
      {0x02010200, "Sturz: Bemessung (E1)", 0x02010200},
      {0x02010100, "Sturz: System (E1)", 0x02010100},
      {0x02000000, "Sturz: System (E1)", 0x02000000},
      {0x03020200, "Flachsturz: Bemessung (E2)", 0x03020200},
      {0x03020000, "Flachsturz: System (E2)", 0x03020000},
      {0x04010200, "Ringbalken: Bemessung (E1)", 0x04010200},
      {0x04010100, "Ringbalken: System (E1)", 0x04010100},
      {0x05000000, "Bewehrtes Mauerwerk: Biegung (E1)", 0x05000000},   // bending text off: drawn all the same
      {0x05020000, "Bewehrtes Mauerwerk: Biegung (E2)", 0x05020000},
      {0x05010300, "Bewehrtes Mauerwerk: Biegung (E1)", 0x05010300},
      {0x05020400, "Bewehrtes Mauerwerk: Schub (E2)", 0x05020400},
      {0x05030000, "", 0x05030000},   // no third entry
      {0x06020000, "Auflagerpressung (E2)", 0x06020000},
      {0x07010000, "Teilflächenpressung (E1)", 0x07010000},
      {0x07050000, "", 0x07050000},   // past the records
      {0x08010000, "", 0x08010000},
  };
  for (const Step& s : steps) {
    LogResult();
    data->DrawResultGraphic(s.code);
    const std::vector<std::string> titles = TextsOf(LogResult(), "SetTitle");
    EXPECT_EQ(titles, s.title.empty() ? std::vector<std::string>{} : std::vector<std::string>{s.title})
        << std::hex << s.code;
    EXPECT_EQ(data->lastDrawnResultCode, s.lastDrawn) << std::hex << s.code;
  }
  // The entry item draws the block its result holds, bending first,
  // whatever the output switches say; without either block nothing, yet the
  // code counts as shown.
  data->bema.entries[0].ks = 0;
  data->resultLists.bema[0].bending.present = false;
  data->DrawResultGraphic(0x05010000);
  EXPECT_EQ(TextsOf(LogResult(), "SetTitle"), std::vector<std::string>{"Bewehrtes Mauerwerk: Schub (E1)"});
  data->resultLists.bema[0].shear.present = false;
  data->lastDrawnResultCode = -1;
  data->DrawResultGraphic(0x05010000);
  EXPECT_TRUE(LogResult().empty());
  EXPECT_EQ(data->lastDrawnResultCode, 0x05010000);
  // No result control: the code is recorded all the same.
  data->graphResult = nullptr;
  data->DrawResultGraphic(0x06010000);
  EXPECT_EQ(data->lastDrawnResultCode, 0x06010000);
}

// Export: per entry of the module's kind the diagrams whose switch is set,
// saved under bare names in the current folder and kept in the entry; the
// input fingerprint cleared.
TEST_F(WadeResultDiagram, ExportSavesTheChosenDiagramsByBareName) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 2, 2);
  int doc = QRDOM_CreateDoc(m_dir.Win("Pos.qrx").c_str());
  int root = QRDOM_GetRootElement(doc);
  int info = QRDOM_AddChildElement(root, "info");
  QRDOM_SetString(QRDOM_AddChildElement(root, "input"), "x", "1");
  data->m_hDoc = doc;
  auto fingerprintCleared = [&] {
    CFingerPrint stored;
    stored.ReadAttr(info, "input_fingerprint");
    return stored == CFingerPrint();
  };

  for (const char* module : {"M7", "m7"}) {
    for (const char* file : {"pos_biegung1.emf", "pos_schub1.emf"}) std::remove(m_dir.Os(file).c_str());
    data->m_strModuleName = module;
    data->StoreInputFingerprint();
    ASSERT_FALSE(fingerprintCleared());
    data->bema.entries[0].skizzeresult_biegung_dateiname = "older.emf";
    data->bema.entries[1].skizzeresult_biegung = 1;
    data->bema.entries[1].skizzeresult_schub = 1;
    LogResult();
    data->ExportResultDrafts();
    LoggedCalls calls = LogResult();
    EXPECT_EQ(TextsOf(calls, "SaveEmf"), (std::vector<std::string>{"pos_biegung1.emf", "pos_schub1.emf"}));
    EXPECT_EQ(TextsOf(calls, "SetTitle"), (std::vector<std::string>{"Bewehrtes Mauerwerk: Biegung (E2)",
                                                                        "Bewehrtes Mauerwerk: Schub (E2)"}));
    EXPECT_TRUE(WadeFileThere(m_dir.Os("pos_biegung1.emf"))) << module;
    EXPECT_TRUE(WadeFileThere(m_dir.Os("pos_schub1.emf"))) << module;
    EXPECT_EQ(data->bema.entries[1].skizzeresult_biegung_dateiname, "pos_biegung1.emf");
    EXPECT_EQ(data->bema.entries[1].skizzeresult_schub_dateiname, "pos_schub1.emf");
    EXPECT_EQ(data->bema.entries[0].skizzeresult_biegung_dateiname, "older.emf");   // switch off: kept
    EXPECT_TRUE(fingerprintCleared()) << module;
    // The export draws directly: the shown code stays.
    EXPECT_EQ(data->lastDrawnResultCode, -1);
  }

  // A module of each table row: the names and the diagram behind them.
  struct Row {
    const char* module;
    std::function<void(CWadeData&)> switchOn;
    std::vector<std::string> saved;
  } rows[] = {
      {"M3", [](CWadeData& d) { d.woel.entries[0].skizzeresult_system = 1; }, {"pos_system0.emf"}},
      {"M4",
       [](CWadeData& d) {
         d.flas.entries[1].skizzeresult_system = 1;
         d.flas.entries[1].skizzeresult_bemessung = 1;
       },
       {"pos_system1.emf", "pos_bemessung1.emf"}},
      {"M5", [](CWadeData& d) { d.stur.entries[0].skizzeresult_bemessung = 1; }, {"pos_bemessung0.emf"}},
      {"M6", [](CWadeData& d) { d.riba.entries[1].skizzeresult_system = 1; }, {"pos_system1.emf"}},
      {"M8", [](CWadeData& d) { d.pres.entries[0].skizzeresult_pres = 1; }, {"pos_pres0.emf"}},
      {"M9", [](CWadeData& d) { d.tfpr.entries[1].skizzeresult_pres = 1; }, {"pos_pres1.emf"}},
  };
  for (const Row& r : rows) {
    data->m_strModuleName = r.module;
    r.switchOn(*data);
    LogResult();
    data->ExportResultDrafts();
    EXPECT_EQ(TextsOf(LogResult(), "SaveEmf"), r.saved) << r.module;
    for (const std::string& name : r.saved) EXPECT_TRUE(WadeFileThere(m_dir.Os(name))) << name;
  }

  // Another module: nothing saved, the fingerprint cleared all the same.
  data->m_strModuleName = "M2";
  data->StoreInputFingerprint();
  LogResult();
  data->ExportResultDrafts();
  EXPECT_TRUE(LogResult().empty());
  EXPECT_TRUE(fingerprintCleared());

  // No result document name: nothing, the fingerprint kept.
  data->m_strModuleName = "M7";
  data->StoreInputFingerprint();
  data->m_hDoc = 0;
  data->ExportResultDrafts();
  EXPECT_TRUE(LogResult().empty());
  data->m_hDoc = doc;
  EXPECT_FALSE(fingerprintCleared());
  QRDOM_CloseDoc(doc);
  data->m_hDoc = 0;
}

// A picture that cannot be saved leaves neither the older picture of its
// name nor the name in the entry; the others are saved. An entry without
// a result record is saved as the empty frame.
TEST_F(WadeResultDiagram, ExportFailureDropsTheOlderPicture) {
  using namespace wade_result_tests;
  FillAllKinds(*data, 1, 2);
  int doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
  data->m_hDoc = doc;
  data->m_strModuleName = "M8";
  data->pres.entries[1].skizzeresult_pres = 1;
  data->ExportResultDrafts();
  EXPECT_TRUE(WadeFileThere(m_dir.Os("pos_pres1.emf")));
  EXPECT_EQ(data->pres.entries[1].skizzeresult_pres_dateiname, "pos_pres1.emf");

  // A control without a window saves nothing.
  CPlotwerk2D unsaved;
  data->graphResult = &unsaved;
  data->ExportResultDrafts();
  EXPECT_FALSE(WadeFileThere(m_dir.Os("pos_pres1.emf")));
  EXPECT_TRUE(data->pres.entries[1].skizzeresult_pres_dateiname.IsEmpty());
  data->graphResult = &m_result;
  QRDOM_CloseDoc(doc);
  data->m_hDoc = 0;
}
