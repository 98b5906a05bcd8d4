// What the masonry-wall engines' tests share (test_wallengines and its
// test_wallengines_*.cpp): a position written through the masonry-wall
// data object, calculated by the engine of its family and read back through
// the data object's result reader; four significant digits; the slabs and
// thicknesses the tests set on the standard wall.
#pragma once

#include <WandData.h>
#include <gtest/gtest.h>
#include <lapisdat.h>
#include <qorrichdoc.h>
#include <qorrtfx.h>
#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mcengine.h"
#include "mcfixture.h"
#include "qortest.h"

namespace wallengines {

inline int NormOf(MdFamily family) { return McNormOf(family); }

// One position written through the data object, calculated by the engine
// of the family and read back through the data object's result reader.
class WallCalc {
 public:
  WallCalc(MdFamily family, const char* module, const std::function<void(CWandData&)>& change = {},
           const std::function<void(int root)>& edit = {}, int norm = 0) {
    m_doc = QRDOM_CreateDoc("");
    CWandData d;
    McStandardWall(d, norm ? norm : NormOf(family), module);
    if (change) change(d);
    d.WriteData(m_doc);
    int root = QRDOM_GetRootElement(m_doc);
    if (edit) edit(root);
    McCalcRun(m_doc, 0, family);
    data.ReadResults(m_doc);
    int result = QRDOM_FindFirstChild(root, "result");
    abbruch = result ? QRDOM_GetIntWithDefault(result, "abbruch", -1, 1) : -1;
    message = result ? QRDOM_GetString(result, "message") : "";
    blocks = result ? QRDOM_GetFirstChild(result) != 0 : false;
  }
  ~WallCalc() { QRDOM_CloseDoc(m_doc); }
  WallCalc(const WallCalc&) = delete;
  WallCalc& operator=(const WallCalc&) = delete;

  int Doc() const { return m_doc; }
  // The printout as the RTF reader gives its text (paragraphs by "\n").
  std::string PlainText() const { return PrintoutText(m_doc); }
  // The printout the engine wrote ("rtf" of "result").
  std::string Printout() const { return PrintoutRtf(m_doc); }

  // The same of any calculated document.
  static std::string PrintoutRtf(int doc) {
    int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result");
    int length = result ? QRDOM_GetBinDataLength(result, "rtf") : 0;
    std::string rtf(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0) QRDOM_GetBinData(result, "rtf", rtf.data());
    return rtf;
  }
  static std::string PrintoutText(int doc) {
    std::string rtf = PrintoutRtf(doc);
    CQorRichDoc rich;
    EXPECT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &rich));
    return rich.PlainText(0, rich.Length(), "\n");
  }
  const WandResultRecord& R() const { return data.results; }
  // The largest utilisation of every compression case read back.
  double Worst() const {
    double u = 0;
    for (const WandStressPosition& p : R().stress)
      for (const WandStressCase& c : p.cases)
        if (c.present) u = std::max(u, c.ausnutzung);
    for (const WandResistanceCheck& c : R().compression)
      if (c.present) u = std::max(u, c.ausnutzung);
    return u;
  }

  // The largest utilisation the engine wrote: every "ausnutz…" attribute
  // below "result", as the host's summary line reads them; 1000 for a check
  // without capacity, which names its condition ("versagen") instead.
  double LargestWritten() const {
    double u = 0;
    std::vector<int> stack{QRDOM_FindFirstChild(QRDOM_GetRootElement(m_doc), "result")};
    while (!stack.empty()) {
      const int e = stack.back();
      stack.pop_back();
      if (!e) continue;
      if (*QRDOM_GetString(e, "versagen")) u = std::max(u, 1000.0);
      for (int a = QRDOM_GetFirstAttrHandle(e); a; a = QRDOM_GetNextAttrHandle(a)) {
        const char* name = QRDOM_GetAttrNameByHandle(a);
        if (std::string(name).rfind("ausnutz", 0) == 0) u = std::max(u, QRDOM_GetDouble(e, name));
      }
      for (int c = QRDOM_GetFirstChild(e); c; c = QRDOM_GetNextChild(c)) stack.push_back(c);
    }
    return u;
  }
  // The largest utilisation the printout names ("größte Ausnutzung"): 1000
  // where it names a check without capacity instead; -1 without one.
  double PrintedLargest() const {
    const std::string text = PlainText(), row = "größte Ausnutzung\t";
    if (text.find("größte Ausnutzung: keine Tragfähigkeit") != std::string::npos) return 1000.0;
    const size_t at = text.rfind(row);
    return at == std::string::npos ? -1 : std::stod(text.substr(at + row.size()));
  }

  CWandData data;
  int abbruch = -1;
  std::string message;
  bool blocks = false;

 private:
  int m_doc = 0;
};

class WallEngines : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    QRTONEMate_ResetForTests();
  }
};

inline void ExpectFour(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 5e-5 * std::max(std::fabs(expected), 1e-9)) << what;
}

// A slab on the right of the storey below (the one the wall stands on):
// 5 m, 22 cm, 1 m wide, g 7 and q 3 kN/m², its far end as given.
inline void SlabBelow(CWandData& d, int farEnd) {
  d.gesu.decke_r_vorhanden = 1;
  d.gesu.decke_r_spannw = 5.0;
  d.gesu.decke_r_dicke = 22.0;
  d.gesu.decke_r_breite = 1.0;
  d.gesu.decke_r_ende = farEnd;
  d.gesu.last_genau_gr = 7.0;
  d.gesu.last_genau_qr = 3.0;
}

// Slabs on both sides at the head: the 4.5 m slab of the fixture on the
// left, a second one on the right with the same loads.
inline void InnerWall(CWandData& d, double rightSpan = 4.5) {
  WandGesXRecord& o = d.geso;
  o.decke_r_vorhanden = 1;
  o.decke_r_spannw = rightSpan;
  o.decke_r_dicke = 20.0;
  o.decke_r_breite = 1.0;
  o.decke_r_ende = 1;
  o.last_genau_gr = 6.5;
  o.last_genau_qr = 2.0;
}

inline void Thickness(CWandData& d, double cm) {
  d.nago.dicke = cm;
  d.nago.a = cm;
}

// The in-plane load W (kN) at 2.5 m above the foot as each norm's pages
// give it. DIN 1053-100: a shear wall ("Beanspr.") under wind on its end
// face, w = q·0.8·B = 8q kN/m over the 0.5 m above the lower edge 2.25 m,
// W = 4q at mid-height of the loaded part; the Eurocodes' M2: the point
// load of "Scheibenlasten" (wind pressure), with the hidden "Beanspr." left
// a plate; DIN 1053-1 (no shear wall): the stored choice and point load.
inline std::function<void(CWandData&)> InPlane(MdFamily family, double load) {
  if (family == MdFamily::B)
    return [=](CWandData& d) {
      d.nago.scheibe = 1;
      d.hobe.wind_vorhanden = 1;
      d.hobe.wind_staudruck = load / 4;
      d.hobe.wind_belabreite = 10.0;
      d.hobe.wind_unterkante = 2.25;
    };
  return [=](CWandData& d) {
    d.nago.scheibe = family == MdFamily::A ? 1 : 0;
    d.hobe.scheibe_Wd = load;
    d.hobe.scheibe_Wdz = 2.5;
  };
}

// A value read back from the results, and what it should be.
struct Value {
  const char* what;
  std::function<double(const WandResultRecord&)> get;
  double expected;
};

inline const WandStressCase& S(const WandResultRecord& r, int pos, int kind) { return r.stress[pos].cases[kind]; }

}  // namespace wallengines
