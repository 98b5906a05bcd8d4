// The input checks of a wall-details position: messages, their order,
// kinds, tabs and cells, the norm-dependent rules, the tolerances and the
// name-uniqueness rule.
#include <WadeData.h>

#include <PlauCtrlV2.h>
#include <VarDefEntries.h>
#include <lapisdat.h>

#include "ksunits.h"
#include "qortest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

WadeWoelItem Arch(const char* name) {
  WadeWoelItem e;
  e.name = name;
  e.b = 24.0;  // cm
  e.lw = 3.0;
  e.la = 0.3;
  e.gamma_w = 18.0;
  return e;
}

template <class Item> Item Lintel(const char* name) {
  Item e;
  e.name = name;
  e.lw = 2.0;
  e.la = 0.2;
  e.b = 0.24;
  e.d = 0.3;
  e.h = 0.25;
  e.gq = 10.0;
  // A new entry's kind is lightweight concrete ("imat" 0): a typed LC20;
  // as masonry its unit strength class 12.
  e.zul_btr = 20.0;
  e.zul_bts = 500.0;
  e.fk = 12.0;
  e.mateEC.art = 1;
  e.mateEC.fk = 5.0;
  e.mateEC.fbtcal = 0.384;  // the shear's bound by the units
  e.mateEC.fvk0 = 0.22;
  e.mateEC.fkBeton = 20.0;
  e.mateEC.fkStahl = 500.0;
  e.mateEC.nameBeton = "C20/25";
  e.mateEC.nameStahl = "B500B";
  return e;
}

WadeRibaItem RingBeam(const char* name) {
  WadeRibaItem e;
  e.name = name;
  e.lw = 4.0;
  e.la = 0.2;
  e.b = 0.24;
  e.d = 0.3;
  e.h = 0.25;
  e.q = 0.5;
  e.bh = 3.0;
  e.zul_btr = 20.0;
  e.zul_bts = 500.0;
  e.fk = 12.0;
  e.mateEC.art = 1;
  e.mateEC.fk = 5.0;
  e.mateEC.fbtcal = 0.384;
  e.mateEC.fvk0 = 0.22;
  e.mateEC.fkStahl = 500.0;
  e.mateEC.nameStahl = "B500B";
  return e;
}

WadeBemaItem Masonry(const char* name) {
  WadeBemaItem e;
  e.name = name;
  e.b = 0.24;
  e.d = 0.3;
  e.h = 0.25;
  e.zul_btr = 5.0;
  e.zul_bts = 500.0;
  e.fk = 12.0;  // the unit strength class the shear's bound takes
  e.mateEC.art = 1;
  e.mateEC.fk = 5.0;
  e.mateEC.fbtcal = 0.384;
  e.mateEC.fvk0 = 0.22;
  e.mateEC.fkStahl = 500.0;
  e.mateEC.nameStahl = "B500B";
  return e;
}

WadePresItem Bearing(const char* name) {
  WadePresItem e;
  e.name = name;
  e.dw = 0.24;
  e.hw = 2.5;
  e.gamma_w = 18.0;
  e.bl = 0.2;
  e.ll = 0.2;
  e.kissen_l_inp = 0.4;
  e.kissen_b_inp = 0.2;
  e.kissen_h_inp = 0.2;
  e.pauf = 50.0;
  e.mateEC.fk = 5.0;
  e.mateEC2.fk = 5.0;
  return e;
}

WadeTfprItem PartialArea(const char* name) {
  WadeTfprItem e;
  e.name = name;
  e.dw = 0.24;
  e.bl = 0.2;
  e.paufg = 20.0;
  e.paufq = 10.0;
  e.mateEC.art = 1;
  e.ll = 0.2;
  e.mateEC.fk = 5.0;
  return e;
}

class WadePlausibility : public QorTestFolder {
 protected:
  // The messages as "E|W tab row,column text", control messages as
  // "... tab button text".
  std::vector<std::string> Check(bool* result = nullptr) {
    CPlauCtrlV2 list;
    list.AddControlMessage(CPlauCtrlV2::kError, "stale", 1, nullptr, false);
    bool ok = data.CheckPlausibility(&list, 0);
    if (result) *result = ok;
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetMessageCount(); ++i) {
      CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
      EXPECT_EQ(m.grid, nullptr);
      EXPECT_EQ(m.control, nullptr);
      char where[64];
      if (m.click)
        snprintf(where, sizeof where, "%d button", m.tabId);
      else
        snprintf(where, sizeof where, "%d %d,%d", m.tabId, m.row, m.col);
      texts.push_back(std::string(m.kind == CPlauCtrlV2::kError ? "E " : "W ") + where + " " + m.text.GetString());
    }
    return texts;
  }
  void Norm(int norm) {
    data.m_nNorm = norm;
    data.UpdateNormFlag();
  }

  CWadeData data;
};

TEST_F(WadePlausibility, ValidEntriesOfEveryKindPass) {
  data.woel.entries = {Arch("W1")};
  data.stur.entries = {Lintel<WadeSturItem>("S1")};
  data.flas.entries = {Lintel<WadeFlasItem>("F1")};
  data.riba.entries = {RingBeam("R1")};
  data.bema.entries = {Masonry("B1")};
  data.pres.entries = {Bearing("P1")};
  data.tfpr.entries = {PartialArea("T1")};
  for (int norm : {9, 10, 35}) {
    SCOPED_TRACE(norm);
    Norm(norm);
    bool ok = false;
    EXPECT_EQ(Check(&ok), std::vector<std::string>{});
    EXPECT_TRUE(ok);
  }
}

// 0 is a value not entered; below 0 where the input table starts above it
// (a wall's thickness, a strength) the value is out of its range and named
// with the bound, as above it.
TEST_F(WadePlausibility, ZeroValuesAreUndefinedAndNegativeOnesOutOfRangeInKindOrder) {
  Norm(9);
  WadeWoelItem arch = Arch("W1");
  arch.lw = 0.0;
  arch.b = -0.1;
  data.woel.entries = {arch};
  WadeSturItem lintel = Lintel<WadeSturItem>("S1");
  lintel.h = 0.0;
  lintel.mg = 1;
  lintel.gw = 0.0;
  lintel.nrw = -1;
  lintel.zul_bts = 0.0;
  data.stur.entries = {lintel};
  WadeBemaItem masonry = Masonry("B1");
  masonry.zul_btr = -1.0;
  data.bema.entries = {masonry};
  WadeTfprItem partial = PartialArea("T1");
  partial.bl = 0.0;
  data.tfpr.entries = {partial};
  bool ok = true;
  EXPECT_EQ(Check(&ok), (std::vector<std::string>{
                            "E 2 2,2 WOEL lichte Weite lcl nicht definiert in Gewölbe \"W1\"",
                            "E 2 1,2 WOEL Wanddicke t = -0.1 cm kleiner als 1 cm in Gewölbe \"W1\"",
                            "E 3 5,3 STUR Querschnitt stat. Nutzhöhe qd nicht definiert in Sturz \"S1\"",
                            "E 3 4,2 STUR spez. Gewicht d.Sturzes γSt nicht definiert in Sturz \"S1\"",
                            "E 3 3,2 STUR Übernahme aus Gewölbeposition ungültig in Sturz \"S1\"",
                            "E 3 12,1 STUR Material: fyk nicht definiert in Sturz \"S1\"",
                            "E 6 8,1 BEMA Material: Druckfestigkeit βR = -1 MN/m² kleiner als 0.5 MN/m² in Bewehrtes Mauerwerk "
                            "\"B1\"",
                            "E 8 3,2 TFPR Breite der Last b1 nicht definiert in Teilflächenpressung \"T1\"",
                        }));
  EXPECT_FALSE(ok);
}

// A value not entered is named as its page shows it, caption and symbol,
// under the norm's symbols: the reinforced masonry's effective depth is d
// on the Eurocode's page, h on the old DIN's.
TEST_F(WadePlausibility, AValueNotEnteredIsNamedByItsPagesCaptionAndSymbol) {
  for (const auto& [norm, expected] : {std::pair<int, const char*>{36, "E 6 3,3 BEMA stat. Nutzhöhe d nicht definiert in Bewehrtes Mauerwerk \"P 1\""},
                                       std::pair<int, const char*>{9, "E 6 3,3 BEMA stat. Nutzhöhe h nicht definiert in Bewehrtes Mauerwerk \"P 1\""}}) {
    SCOPED_TRACE(norm);
    Norm(norm);
    WadeBemaItem masonry = Masonry("P 1");
    masonry.h = 0.0;
    data.bema.entries = {masonry};
    const std::vector<std::string> messages = Check();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], expected);
  }
  // The masonry's strength as its material grid names it, fk under partial
  // safety factors (before, "Material: Druckfestigkeit" alone), and the
  // entry by its page's tab (before, "in Mauerwerk").
  Norm(10);
  WadeBemaItem masonry = Masonry("P 1");
  masonry.zul_btr = 0.0;
  data.bema.entries = {masonry};
  const std::vector<std::string> messages = Check();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "E 6 8,1 BEMA Material: Druckfestigkeit fk nicht definiert in Bewehrtes Mauerwerk \"P 1\""),
            messages.end())
      << ::testing::PrintToString(messages);
}

// A negative value of a quantity the input table does not bound (a
// support force) says what it must be, in its unit; 0 is not entered.
TEST_F(WadePlausibility, ANegativeSupportForceSaysItMustBePositive) {
  Norm(10);
  WadeTfprItem partial = PartialArea("T1");
  partial.paufg = -40.0;
  partial.paufq = 0.0;
  data.tfpr.entries = {partial};
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "E 8 -1,-1 TFPR Auflagerkraft ständig Agk = -40 kN muss größer als 0 sein in Teilflächenpressung \"T1\"",
                         "E 8 -1,-1 TFPR Auflagerkraft veränd. Aqk nicht definiert in Teilflächenpressung \"T1\"",
                     }));
}

// Values no wall detail can have are refused, each named by its page's
// caption with its key, the value and the bound it passes: an effective
// depth beyond the section's height or beyond any length, a strength beyond
// what masonry or concrete can have, a factor below the norm's, a choice
// outside its list. Without the check each came out met (zul_btr 1e10:
// 0.00; M9's fk 99: 0.03, M8's β 99: 0.33).
// The partial-area pressure's η and k0 need no range: no page holds them
// and the engine takes the norm's.
TEST_F(WadePlausibility, ValuesBeyondTheirRangeAreRefusedByName) {
  struct Case {
    const char* what;
    int norm;
    std::function<void(CWadeData&)> set;
    std::vector<std::string> messages;
  } cases[] = {
      {"lintel depth 1e10 m", 9, [](CWadeData& d) { d.stur.entries[0].h = 1e10; },
       {"E 3 5,3 STUR Querschnitt stat. Nutzhöhe qd = 1e+10 m größer als 100 m in Sturz \"S1\"",
        "E 3 5,3 STUR Querschnitt stat. Nutzhöhe qd = 10000000000.000 m größer als Querschnitt Höhe qh = 0.300 m in "
        "Sturz \"S1\""}},
      // As the cells show them, three decimals; past the height by less
      // than the last place, as many more as show it (before, "%g").
      {"ring-beam depth beyond its height", 9, [](CWadeData& d) { d.riba.entries[0].h = 0.35; },
       {"E 5 5,3 RIBA Querschnitt stat. Nutzhöhe qs = 0.350 m größer als Querschnitt Höhe qh = 0.300 m in "
        "Ringbalken \"R1\""}},
      {"ring-beam depth just beyond its height", 9, [](CWadeData& d) { d.riba.entries[0].h = 0.3000004; },
       {"E 5 5,3 RIBA Querschnitt stat. Nutzhöhe qs = 0.3000004 m größer als Querschnitt Höhe qh = 0.3000000 m in "
        "Ringbalken \"R1\""}},
      {"masonry section 150 m high", 9, [](CWadeData& d) { d.bema.entries[0].d = 150.0; },
       {"E 6 2,3 BEMA Höhe d = 150 m größer als 100 m in Bewehrtes Mauerwerk \"B1\""}},
      {"flat-lintel span 1e10 m", 9, [](CWadeData& d) { d.flas.entries[0].lw = 1e10; },
       {"E 4 1,3 FLAS lichte Weite lcl = 1e+10 m größer als 100 m in Flachsturz \"F1\""}},
      {"masonry unit class 75.5", 10, [](CWadeData& d) { d.bema.entries[0].fk = 75.5; },
       {"E 6 -1,-1 BEMA Material: Festigkeitsklasse = 75.5 größer als 75 in Bewehrtes Mauerwerk \"B1\""}},
      {"lintel zul_btr 1e10", 9, [](CWadeData& d) { d.stur.entries[0].zul_btr = 1e10; },
       {"E 3 9,1 STUR Material: Druckfestigkeit = 1e+10 MN/m² größer als 100 MN/m² in Sturz \"S1\""}},
      {"Eurocode masonry fk 1e10", 35, [](CWadeData& d) { d.bema.entries[0].mateEC.fk = 1e10; },
       {"E 6 6,1 BEMA Material (Eurocode): char. Druckfestigkeit fk = 1e+10 MN/m² größer als 30 "
        "MN/m² in Bewehrtes Mauerwerk \"B1\""}},
      {"arch span 1e10 m", 9, [](CWadeData& d) { d.woel.entries[0].lw = 1e10; },
       {"E 2 2,2 WOEL lichte Weite lcl = 1e+10 m größer als 100 m in Gewölbe \"W1\""}},
      {"bearing wall 1e10 m thick", 9, [](CWadeData& d) { d.pres.entries[0].dw = 1e10; },
       {"E 7 1,2 PRES Wand: Dicke d = 1e+10 m größer als 100 m in Auflagerpressung \"P1\""}},
      {"bearing wall 1e-9 m high", 9, [](CWadeData& d) { d.pres.entries[0].hw = 1e-9; },
       {"E 7 2,2 PRES Wand: Höhe h = 1e-09 m kleiner als 0.1 m in Auflagerpressung \"P1\""}},
      {"plaster weight -5", 9, [](CWadeData& d) { d.pres.entries[0].putz = -5.0; },
       {"E 7 -1,-1 PRES Wand: Putzgewicht pg = -5 kN/m² kleiner als 0 kN/m² in Auflagerpressung \"P1\""}},
      {"partial-area load 1e10 m wide", 10, [](CWadeData& d) { d.tfpr.entries[0].bl = 1e10; },
       {"E 8 3,2 TFPR Breite der Last b1 = 1e+10 m größer als 100 m in Teilflächenpressung \"T1\""}},
      {"partial-area γG 0.01", 10, [](CWadeData& d) { d.tfpr.entries[0].gamma_g = 0.01; },
       {"E 8 -1,-1 TFPR Teilsicherheitsbeiwert γG = 0.01 kleiner als 1.35 in Teilflächenpressung \"T1\""}},
      {"Eurocode fbt,cal 1e10", 36, [](CWadeData& d) { d.stur.entries[0].mateEC.fbtcal = 1e10; },
       {"E 3 8,1 STUR Material (Eurocode): char. Steinzugfestigkeit fbt,cal = 1e+10 MN/m² größer "
        "als 2.4 MN/m² in Sturz \"S1\""}},
      {"lintel load from the arch 2", 9, [](CWadeData& d) { d.stur.entries[0].mg = 2; },
       {"E 3 4,2 STUR spez. Gewicht d.Sturzes γSt nicht definiert in Sturz \"S1\"",
        "E 3 -1,-1 STUR Last aus Gewölbewirkung = 2 steht nicht zur Wahl (0 nein, 1 ja) in Sturz \"S1\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.woel.entries = {Arch("W1")};
    data.stur.entries = {Lintel<WadeSturItem>("S1")};
    data.flas.entries = {Lintel<WadeFlasItem>("F1")};
    data.riba.entries = {RingBeam("R1")};
    data.bema.entries = {Masonry("B1")};
    data.pres.entries = {Bearing("P1")};
    data.tfpr.entries = {PartialArea("T1")};
    Norm(c.norm);
    c.set(data);
    bool ok = true;
    EXPECT_EQ(Check(&ok), c.messages);
    EXPECT_FALSE(ok);
  }
  // The bounds themselves pass.
  data.tfpr.entries = {PartialArea("T1")};
  data.stur.entries = {Lintel<WadeSturItem>("S1")};
  data.bema.entries = {Masonry("B1")};
  data.tfpr.entries[0].k0 = 1.0;
  data.tfpr.entries[0].eta = 1.0;
  data.stur.entries[0].h = data.stur.entries[0].d.GetValue();
  data.bema.entries[0].mateEC.fk = 5.0;
  Norm(10);
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // The bearing's increase factor shows on no page and no engine reads it
  // (they form β by the clause): a stored one is not judged either.
  data.pres.entries = {Bearing("P1")};
  data.pres.entries[0].beta = 99.0;
  for (int norm : {9, 10}) {
    Norm(norm);
    EXPECT_EQ(Check(), std::vector<std::string>{}) << norm;
  }
}

TEST_F(WadePlausibility, ArchLoadLimitsFollowTheDerivedSpanAndHeight) {
  // Clear span 3.0, bearing width 0.3: L = 3.2, H = 2.7733...
  struct Case {
    double ye, xe, yd;
    std::vector<std::string> expected;
  } cases[] = {
      {3.02, -1.6, 2.77, {}},
      {3.03, -1.6, 2.77, {"W 2 10,3 WOEL Angriffshöhe der Einzellast zu hoch in Gewölbe \"W1\""}},
      {3.02, -1.61, 2.77, {"W 2 11,3 WOEL Abstand der Einzellasten zu groß in Gewölbe \"W1\""}},
      {3.02, -1.6, 2.78, {"W 2 5,3 WOEL Angriffshöhe der Deckenlast zu hoch in Gewölbe \"W1\""}},
  };
  Norm(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ye + c.xe + c.yd);
    WadeWoelItem arch = Arch("W1");
    arch.me = 1;
    arch.pe = 10.0;
    arch.ye = c.ye;
    arch.xe = c.xe;
    arch.md = 1;
    arch.pd = 5.0;
    arch.yd = c.yd;
    data.woel.entries = {arch};
    bool ok = false;
    EXPECT_EQ(Check(&ok), c.expected);
    EXPECT_TRUE(ok);   // warnings alone pass
  }
}

TEST_F(WadePlausibility, LoadRulesApplyOnlyWithNorm9) {
  WadeWoelItem arch = Arch("W1");
  arch.me = 1;
  arch.md = 1;   // both loads missing
  data.woel.entries = {arch};
  WadeFlasItem flat = Lintel<WadeFlasItem>("F1");
  flat.gq = 0.0;
  data.flas.entries = {flat};
  WadeBemaItem masonry = Masonry("B1");
  masonry.kb = 1;
  masonry.ks = 1;
  data.bema.entries = {masonry};
  WadePresItem bearing = Bearing("P1");
  bearing.pauf = 0.0;
  data.pres.entries = {bearing};
  Norm(9);
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "E 2 7,3 WOEL Einzellast E nicht definiert in Gewölbe \"W1\"",
                         "E 2 2,3 WOEL Deckenlast: Auflagerlast a nicht definiert in Gewölbe \"W1\"",
                         "E 4 5,2 FLAS Gesamtlast q nicht definiert in Flachsturz \"F1\"",
                         "E 6 1,2 BEMA Keine Normalkraft oder Moment definiert in Bewehrtes Mauerwerk \"B1\"",
                         "E 6 2,2 BEMA Keine Querkraft definiert in Bewehrtes Mauerwerk \"B1\"",
                         "E 7 button PRES Auflagerkraft A nicht definiert in Auflagerpressung \"P1\"",
                     }));
  Norm(10);
  EXPECT_EQ(Check(), std::vector<std::string>{});
  // A moment of 0.001 is a load.
  Norm(9);
  data.woel.entries.clear();
  data.flas.entries.clear();
  data.pres.entries.clear();
  data.bema.entries[0].m = 0.001;
  data.bema.entries[0].q = -2.0;
  EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(WadePlausibility, NamesMustDifferIgnoringCaseExceptForLintels) {
  Norm(9);
  data.flas.entries = {Lintel<WadeFlasItem>("Sturz A"), Lintel<WadeFlasItem>("sturz a")};
  data.stur.entries = {Lintel<WadeSturItem>("S"), Lintel<WadeSturItem>("S")};
  data.tfpr.entries = {PartialArea("T"), PartialArea("X"), PartialArea("t")};
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "E 4 -1,-1 FLAS Unterpositionsnamen müssen unterschiedlich sein",
                         "E 4 -1,-1 FLAS Unterpositionsnamen müssen unterschiedlich sein",
                         "E 8 -1,-1 TFPR Unterpositionsnamen müssen unterschiedlich sein",
                         "E 8 -1,-1 TFPR Unterpositionsnamen müssen unterschiedlich sein",
                     }));
}

TEST_F(WadePlausibility, RingBeamReportsWindPressureBeforeLoadingHeight) {
  Norm(9);
  WadeRibaItem beam = RingBeam("R1");
  beam.q = 0.0;
  beam.bh = 0.0;
  data.riba.entries = {beam};
  EXPECT_EQ(Check(), std::vector<std::string>{"E 5 button RIBA Windstaudruck qwk nicht definiert in Ringbalken \"R1\""});
  data.riba.entries[0].q = 0.5;
  EXPECT_EQ(Check(), std::vector<std::string>{"E 5 button RIBA Belastungshöhe nicht definiert in Ringbalken \"R1\""});
}

TEST_F(WadePlausibility, BearingWidthsHaveATolerance) {
  Norm(10);
  struct Case {
    int lri;
    double bl, ll, pad;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 0.24005, 0.5, 0.2, {}},
      {0, 0.2402, 0.5, 0.2, {"E 7 button PRES Wanddicke kleiner als die Auflagerbreite in Auflagerpressung \"P1\""}},
      {1, 0.5, 0.24005, 0.2, {}},
      {1, 0.2, 0.2402, 0.2, {"E 7 button PRES Wanddicke kleiner als die Auflagerlänge in Auflagerpressung \"P1\""}},
      {0, 0.2, 0.2, 0.25,
       {"E 7 button PRES Wanddicke kleiner als die Breite des Betonpolsters in Auflagerpressung \"P1\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bl + c.ll + c.pad);
    WadePresItem bearing = Bearing("P1");
    bearing.lri = c.lri;
    bearing.bl = c.bl;
    bearing.ll = c.ll;
    bearing.kissen_b_inp = c.pad;
    data.pres.entries = {bearing};
    EXPECT_EQ(Check(), c.expected);
  }
  // Without a pad (no length) its width is read by nothing.
  WadePresItem bearing = Bearing("P1");
  bearing.kissen_l_inp = 0.0;
  bearing.kissen_b_inp = 0.25;
  data.pres.entries = {bearing};
  EXPECT_EQ(Check(), std::vector<std::string>{});
}

// A partial-area load stands on its wall: its centre lies e from the axis
// across the wall whichever way it lies, so it reaches |e| + b1/2 ("lri" 0)
// or |e| + l1/2 ("lri" 1, the length across) from the axis, at most d/2 (a
// 24 cm load 2 cm off the axis of a 24 cm wall hangs 2 cm over the face).
// Flush with the face, or within the tolerance, it stands on the wall; a
// millimetre past, at either face, it does not.
TEST_F(WadePlausibility, APartialAreaLoadMustStandOnItsWall) {
  Norm(10);
  struct Case {
    int lri;
    double dw, bl, ll, el;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 0.24, 0.24, 0.2, 0.02,
       {"E 8 5,2 TFPR Exzentrizität e = 0.020 m mit Breite der Last b1 = 0.240 m: die Last reicht über die Wandseite "
        "hinaus, |e| + b1/2 = 0.140 m ist größer als d/2 = 0.120 m in Teilflächenpressung \"T1\""}},
      {0, 0.24, 0.2, 0.2, -0.03,
       {"E 8 5,2 TFPR Exzentrizität e = -0.030 m mit Breite der Last b1 = 0.200 m: die Last reicht über die Wandseite "
        "hinaus, |e| + b1/2 = 0.130 m ist größer als d/2 = 0.120 m in Teilflächenpressung \"T1\""}},
      {0, 0.30, 0.24, 0.2, 0.02, {}},
      {0, 0.28, 0.24, 0.2, -0.02, {}},
      {0, 0.24, 0.24, 0.2, 0.00005, {}},
      {1, 0.24, 0.5, 0.24, 0.1,
       {"E 8 5,2 TFPR Exzentrizität e = 0.100 m mit Länge der Last l1 = 0.240 m: die Last reicht über die Wandseite "
        "hinaus, |e| + l1/2 = 0.220 m ist größer als d/2 = 0.120 m in Teilflächenpressung \"T1\""}},
      {0, 0.30, 0.2, 0.2, 0.05, {}},
      {0, 0.30, 0.2, 0.2, -0.05, {}},
      {0, 0.30, 0.2, 0.2, 0.051,
       {"E 8 5,2 TFPR Exzentrizität e = 0.051 m mit Breite der Last b1 = 0.200 m: die Last reicht über die Wandseite "
        "hinaus, |e| + b1/2 = 0.151 m ist größer als d/2 = 0.150 m in Teilflächenpressung \"T1\""}},
      {1, 0.30, 0.4, 0.2, 0.05, {}},
      {1, 0.30, 0.4, 0.2, -0.05, {}},
      {1, 0.30, 0.4, 0.2, -0.051,
       {"E 8 5,2 TFPR Exzentrizität e = -0.051 m mit Länge der Last l1 = 0.200 m: die Last reicht über die Wandseite "
        "hinaus, |e| + l1/2 = 0.151 m ist größer als d/2 = 0.150 m in Teilflächenpressung \"T1\""}},
      {1, 0.24, 0.2, 0.30, 0.0,
       {"E 8 2,2 TFPR Länge der Last l1 = 0.300 m: quer zur Wand größer als die Dicke der Wand d = 0.240 m in "
        "Teilflächenpressung \"T1\""}},
      // The decimal rule of the cells (0.0305 is 0.031 with three decimals,
      // though its double lies below; before, "e = 0.030" and "0.150 m ist
      // größer als d/2 = 0.150 m"); past the bound by less than the last
      // place, as many more places as show it.
      {0, 0.30, 0.24, 0.2, 0.0305,
       {"E 8 5,2 TFPR Exzentrizität e = 0.031 m mit Breite der Last b1 = 0.240 m: die Last reicht über die Wandseite "
        "hinaus, |e| + b1/2 = 0.151 m ist größer als d/2 = 0.150 m in Teilflächenpressung \"T1\""}},
      {0, 0.30, 0.24, 0.2, 0.0302,
       {"E 8 5,2 TFPR Exzentrizität e = 0.030 m mit Breite der Last b1 = 0.240 m: die Last reicht über die Wandseite "
        "hinaus, |e| + b1/2 = 0.1502 m ist größer als d/2 = 0.1500 m in Teilflächenpressung \"T1\""}},
      // Wider than the wall by 0.15 mm, centred: the engine refuses it, and
      // so does the check (one rule; before, the check judged the width in
      // the wall's plane by the faces alone and passed it).
      {0, 0.24, 0.24015, 0.2, 0.0,
       {"E 8 3,2 TFPR Breite der Last b1 = 0.2402 m: quer zur Wand größer als die Dicke der Wand d = 0.2400 m in "
        "Teilflächenpressung \"T1\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lri) + " " + std::to_string(c.dw) + " " + std::to_string(c.el));
    WadeTfprItem load = PartialArea("T1");
    load.lri = c.lri;
    load.dw = c.dw;
    load.bl = c.bl;
    load.ll = c.ll;
    load.el = c.el;
    data.tfpr.entries = {load};
    EXPECT_EQ(Check(), c.expected);
  }
}

// The record's stored steel and concrete strengths are not read (the
// engine takes them by the grades' names): S1's steel strength 0.01 and
// S2's strengths 0 are not judged, S2's missing names are.
TEST_F(WadePlausibility, EurocodeChecksTheMaterialRecordInsteadOfPermissibleValues) {
  WadeSturItem lintel = Lintel<WadeSturItem>("S1");
  lintel.zul_btr = 0.0;
  lintel.zul_bts = 0.0;
  lintel.mateEC.fk = 0.009;
  lintel.mateEC.fkStahl = 0.01;
  WadeSturItem concrete = Lintel<WadeSturItem>("S2");
  concrete.mateEC.art = 2;
  concrete.mateEC.fkBeton = 0.0;
  concrete.mateEC.fkStahl = 0.0;
  concrete.mateEC.nameBeton = "";
  concrete.mateEC.nameStahl = "";
  data.stur.entries = {lintel, concrete};
  // The underpinning's record is judged where an underpinning is entered
  // (P1), never without one (P2, as a new position has it: before, it was
  // refused for the record's fk).
  WadePresItem bearing = Bearing("P1");
  bearing.unter_l_inp = 0.8;
  bearing.unter_h_inp = 0.25;
  bearing.mateEC2.fk = 0.0;
  WadePresItem plain = Bearing("P2");
  plain.mateEC2.indexGrp = 0;
  plain.mateEC2.fk = 0.0;
  data.pres.entries = {bearing, plain};
  WadeTfprItem partial = PartialArea("T1");
  partial.kae = 0;
  partial.paufq = 0.0;
  partial.mateEC.fk = 0.0;
  data.tfpr.entries = {partial};

  Norm(36);
  EXPECT_TRUE(data.IsEurocode());
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "E 3 6,1 STUR Material (Eurocode): char. Druckfestigkeit fk nicht definiert in Sturz \"S1\"",
                         "E 3 6,1 STUR Material (Eurocode): char. Druckfestigkeit fk = 0.009 MN/m² "
                         "kleiner als 0.5 MN/m² in Sturz \"S1\"",
                         "E 3 10,1 STUR Beton nicht definiert in Sturz \"S2\"",
                         "E 3 11,1 STUR Stahl nicht definiert in Sturz \"S2\"",
                         "E 7 6,1 PRES Material für die Untermauerung (Eurocode): char. Druckfestigkeit fk nicht definiert",
                         "E 8 -1,-1 TFPR Auflagerkraft veränd. Aqk nicht definiert in Teilflächenpressung \"T1\"",
                         "E 8 6,1 TFPR Material (Eurocode): char. Druckfestigkeit fk nicht definiert in Teilflächenpressung \"T1\"",
                     }));
  Norm(9);
  EXPECT_FALSE(data.IsEurocode());
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "E 3 9,1 STUR Material: Druckfestigkeit nicht definiert in Sturz \"S1\"",
                         "E 3 12,1 STUR Material: fyk nicht definiert in Sturz \"S1\"",
                     }));
}

// The Eurocode grid shows the concrete and the steel by their names only,
// and the engine takes their strengths by those names: a row left empty is
// not defined whatever strength the record keeps, a name the grade table
// does not hold is named at its row (a lightweight class also with its
// density class, an ordinary class not in the lightweight list).
TEST_F(WadePlausibility, EurocodeConcreteAndSteelAreCheckedByTheNamesTheGridShows) {
  const struct {
    int art;
    const char* concrete;
    const char* steel;
    std::vector<std::string> expected;
  } cases[] = {
      {2, "C20/25", "B500B", {}},
      {0, "LC20/22 D1.6", "B500A", {}},
      {2, "", "B500B", {"E 3 10,1 STUR Beton nicht definiert in Sturz \"S1\""}},
      {2, "C20/25", "", {"E 3 11,1 STUR Stahl nicht definiert in Sturz \"S1\""}},
      {2, "C20/25", "BSt 500 S", {"E 3 11,1 STUR Stahl \"BSt 500 S\" unbekannt (B500A, B500B) in Sturz \"S1\""}},
      {0, "C20/25", "B500B",
       {"E 3 10,1 STUR Beton \"C20/25\" ist Normalbeton, die Materialart Leichtbeton (LC12/13, LC16/18, LC20/22, "
        "LC25/28, LC30/33, LC35/38, LC40/44, LC45/50, LC50/55) in Sturz \"S1\""}},
      {2, "C55/67", "B500B",
       {"E 3 10,1 STUR Beton \"C55/67\" steht nicht in der Liste des Normalbetons (C12/15, C16/20, C20/25, C25/30, "
        "C30/37, C35/45, C40/50, C45/55, C50/60) in Sturz \"S1\""}},
      // Masonry needs no concrete: its name is never asked for.
      {1, "C99", "B500B", {}},
  };
  Norm(36);
  for (const auto& c : cases) {
    WadeSturItem lintel = Lintel<WadeSturItem>("S1");
    lintel.mateEC.art = c.art;
    lintel.mateEC.nameBeton = c.concrete;
    lintel.mateEC.nameStahl = c.steel;
    data.stur.entries = {lintel};
    EXPECT_EQ(Check(), c.expected) << c.art << " " << c.concrete << " " << c.steel;
  }
}

// A Eurocode masonry record names the group, class and mortar of the
// library's entry its indices pick (here group KS 0, the own group 1;
// classes 8, 12; mortars NM IIa, NM III): a name that contradicts it is
// refused at the row that shows it, naming both, for a member's record, the
// bearing's underpinning and reinforced masonry alike; "nan" is no class.
// Reinforced masonry is masonry whatever kind its record keeps (its grid
// hides the kind's row, the engine takes it as masonry): before, kind 2
// asked it for a concrete ("Beton nicht definiert").
TEST_F(WadePlausibility, EurocodeMasonryNamesAreThoseOfTheirLibraryRecord) {
  ASSERT_TRUE(LoadKsTestUnits("5.0"));
  ASSERT_TRUE(QRTONEMate_Start("EC", 1));
  data.masonryGroupCount = QRTONEMate_GetGrpsNo();
  const std::string against = " widerspricht dem Datensatz der Mauersteinbibliothek (";
  const struct {
    int group;
    const char *groupName, *className, *mortarName;
    int row;
    std::string expected;  // "": no message
  } cases[] = {
      {0, "KS", "12", "NM III", 0, ""},
      {0, "KS", "28", "NM III", 5, "Festigkeitsklasse \"28\"" + against + "KS, Festigkeitsklasse 12)"},
      {0, "Mz", "12", "NM III", 2, "Mauerwerk \"Mz\"" + against + "Gruppe \"KS\")"},
      {0, "KS", "12", "NM IIa", 4, "Mörtel \"NM IIa\"" + against + "KS, NM III)"},
      {0, "KS", "nan", "NM III", 5, "Festigkeitsklasse \"nan\" ist keine Festigkeitsklasse (keine Zahl größer als 0)"},
      {1, "KS", "12", "NM III", 3,
       "Mauerwerk \"KS\" ist eine Gruppe der Mauersteinbibliothek, der Datensatz die eigene Gruppe \"Benutzerdefiniert\""},
      {1, "Eigener Stein", "12", "NM III", 0, ""},
  };
  Norm(36);
  for (const auto& c : cases) {
    auto pick = [&c](WadeMateEC& r) {
      r.indexGrp = c.group;
      r.indexKlasse = 1;
      r.indexMrt = 1;
      r.nameGrp = c.groupName;
      r.nameKlasse = c.className;
      r.nameMrt = c.mortarName;
    };
    WadeSturItem lintel = Lintel<WadeSturItem>("S1");
    pick(lintel.mateEC);
    WadePresItem bearing = Bearing("P1");
    bearing.unter_l_inp = 0.8;
    bearing.unter_h_inp = 0.25;
    pick(bearing.mateEC2);
    WadeBemaItem masonry = Masonry("B1");
    masonry.mateEC.art = 2;
    pick(masonry.mateEC);
    data.stur.entries = {lintel};
    data.bema.entries = {masonry};
    data.pres.entries = {bearing};
    std::vector<std::string> expected;
    const std::string cell = std::to_string(c.row) + ",1 ";
    if (!c.expected.empty())
      expected = {"E 3 " + cell + "STUR Material (Eurocode): " + c.expected + " in Sturz \"S1\"",
                  "E 6 " + cell + "BEMA Material (Eurocode): " + c.expected + " in Bewehrtes Mauerwerk \"B1\"",
                  "E 7 " + cell + "PRES Material (Eurocode): " + c.expected + " in Auflagerpressung \"P1\""};
    EXPECT_EQ(Check(), expected) << c.group << " " << c.groupName << "/" << c.className << "/" << c.mortarName;
  }
  data.stur.entries.clear();
  data.bema.entries.clear();
  data.pres.entries.clear();
  QRTONEMate_ResetForTests();
}

// The DIN material grid's concrete class (row 2) belongs to the kind of row
// 1 ("imat" 0 lightweight concrete, 2 concrete), for lintel, flat lintel and
// ring beam; masonry and an empty class ask nothing of it. The strength of
// row 9 is the class's fck; typed without a class it lies within the classes
// the concrete's rules hold for (C12/15 to C50/60, LC12/13 to LC50/55): at
// each bound it passes, one step past it is refused with the range, as the
// engine refuses it. The bearing pad's grade is one of its pop-up's
// normal-concrete classes.
TEST_F(WadePlausibility, DinConcreteNamesAndThePadGradeBelongToTheirKind) {
  const std::string normal = "(C12/15, C16/20, C20/25, C25/30, C30/37, C35/45, C40/50, C45/55, C50/60)";
  const std::string light = "(LC12/13, LC16/18, LC20/22, LC25/28, LC30/33, LC35/38, LC40/44, LC45/50, LC50/55)";
  const std::string normalRange = "liegt außerhalb der Festigkeitsklassen, für die die Bemessungsregeln des "
                                  "Normalbetons gelten (C12/15 bis C50/60: fck 12 bis 50 MN/m²)";
  const std::string lightRange = "liegt außerhalb der Festigkeitsklassen, für die die Bemessungsregeln des "
                                 "Leichtbetons gelten (LC12/13 bis LC50/55: fck 12 bis 50 MN/m²)";
  const struct {
    int imat;
    const char* name;
    double strength;
    int row;               // the grid row the message leads to
    std::string expected;  // "" none; the lintel's, the flat lintel's and the ring beam's alike
  } cases[] = {
      {2, "LC20/22", 20, 2, "Beton \"LC20/22\" ist Leichtbeton, die Materialart Normalbeton " + normal},
      {0, "C20/25", 20, 2, "Beton \"C20/25\" ist Normalbeton, die Materialart Leichtbeton " + light},
      {2, "C55/67", 55, 2, "Beton \"C55/67\" steht nicht in der Liste des Normalbetons " + normal},
      {2, "C20/25", 20, 0, ""},
      {0, "LC25/28 D1.6", 25, 0, ""},
      {1, "KS 12", 5, 0, ""},
      {2, "C20/25", 90, 9, "Material: Druckfestigkeit = 90 MN/m²: widerspricht der Bezeichnung \"C20/25\" (fck = 20 MN/m²)"},
      {2, "", 90, 9, "Material: Druckfestigkeit = 90 MN/m²: " + normalRange},
      {2, "", 50, 0, ""},
      {2, "", 50.001, 9, "Material: Druckfestigkeit = 50.001 MN/m²: " + normalRange},
      {2, "", 12, 0, ""},
      {2, "", 11.999, 9, "Material: Druckfestigkeit = 11.999 MN/m²: " + normalRange},
      {0, "", 50, 0, ""},
      {0, "", 50.001, 9, "Material: Druckfestigkeit = 50.001 MN/m²: " + lightRange},
      {0, "", 11.999, 9, "Material: Druckfestigkeit = 11.999 MN/m²: " + lightRange},
      // Masonry, whose strength row also serves concrete, up to the
      // strongest masonry.
      {1, "", 30, 0, ""},
      {1, "", 90, 9, "Material: Druckfestigkeit = 90 MN/m²: ist größer als 30 MN/m², die größte Druckfestigkeit von Mauerwerk"},
  };
  for (int norm : {9, 10}) {
    Norm(norm);
    for (const auto& c : cases) {
      WadeSturItem lintel = Lintel<WadeSturItem>("S1");
      WadeFlasItem flat = Lintel<WadeFlasItem>("F1");
      WadeRibaItem ring = RingBeam("R1");
      lintel.imat = flat.imat = ring.imat = c.imat;
      lintel.mat = flat.mat = ring.mat = c.name;
      lintel.zul_btr = flat.zul_btr = ring.zul_btr = c.strength;
      data.stur.entries = {lintel};
      data.flas.entries = {flat};
      data.riba.entries = {ring};
      std::vector<std::string> expected;
      const std::string cell = std::to_string(c.row) + ",1 ";
      if (!c.expected.empty())
        expected = {"E 3 " + cell + "STUR " + c.expected + " in Sturz \"S1\"",
                    "E 4 " + cell + "FLAS " + c.expected + " in Flachsturz \"F1\"",
                    "E 5 " + cell + "RIBA " + c.expected + " in Ringbalken \"R1\""};
      EXPECT_EQ(Check(), expected) << norm << " " << c.imat << " " << c.name << " " << c.strength;
    }
  }
  data.stur.entries.clear();
  data.flas.entries.clear();
  data.riba.entries.clear();
  WadePresItem pad = Bearing("P1");
  pad.kissen_name = "C55/67";
  data.pres.entries = {pad};
  EXPECT_EQ(Check(), std::vector<std::string>{"E 7 button PRES Betongüte des Betonkissens \"C55/67\" steht nicht in "
                                              "der Liste des Normalbetons " + normal + " in Auflagerpressung \"P1\""});
  data.pres.entries.front().kissen_name = "C30/37";
  EXPECT_EQ(Check(), std::vector<std::string>{});
}

// A text that is no number is named by the caption of the row it was typed
// into: "abc" in M5's "Höhe" (key "d", symbol h on the page) is the
// section's height, not "Wert \"d\"".
TEST_F(WadePlausibility, ATextThatIsNoNumberIsNamedByItsCaption) {
  Norm(10);
  data.m_strModuleName = "M5";
  WadeSturItem lintel = Lintel<WadeSturItem>("S1");
  lintel.BindParser(&data.m_Parser);
  lintel.d.SetText("abc");
  ASSERT_TRUE(lintel.d.IsNoNumber());
  data.stur.entries = {lintel};
  bool named = false;
  for (const std::string& m : Check())
    named = named || m.find("STUR Querschnitt Höhe h: \"abc\" ist keine Zahl in Sturz \"S1\"") != std::string::npos;
  EXPECT_TRUE(named);
}

// A typed text that is no finite number ("nan", "inf", "1e400") is named as
// no number, as "abc" is, and only so: never as a value not entered or out
// of range, in an entry's number, its material's or a variable of the
// variables page. A negative length is out of its range. Before, "nan"
// passed the check (the engine aborted), "1e400" was "= inf m größer als
// 100 m", "-1" "Lichte Weite nicht definiert", and a variable took any of
// them.
TEST_F(WadePlausibility, ATypedTextThatIsNoFiniteNumberIsNamedAsNoNumberAlone) {
  data.m_strModuleName = "M5";
  for (const char* text : {"nan", "inf", "-inf", "1e400", "abc"}) {
    SCOPED_TRACE(text);
    const std::string typed = std::string("\"") + text + "\" ist keine Zahl";
    Norm(36);
    WadeSturItem lintel = Lintel<WadeSturItem>("S1");
    lintel.BindParser(&data.m_Parser);
    lintel.lw.SetText(text);
    data.stur.entries = {lintel};
    EXPECT_EQ(Check(), std::vector<std::string>{"E 3 -1,-1 STUR lichte Weite lcl: " + typed + " in Sturz \"S1\""});
    lintel.lw = 2.0;
    lintel.mateEC.fk.SetText(text);
    data.stur.entries = {lintel};
    EXPECT_EQ(Check(), std::vector<std::string>{"E 3 -1,-1 STUR Material (Eurocode): char. Druckfestigkeit fk: " + typed +
                                                " in Sturz \"S1\""});
    Norm(9);
    lintel.mateEC.fk = 5.0;
    lintel.zul_btr.SetText(text);
    data.stur.entries = {lintel};
    EXPECT_EQ(Check(), std::vector<std::string>{"E 3 -1,-1 STUR Material: Druckfestigkeit: " + typed + " in Sturz \"S1\""});
    data.stur.entries = {Lintel<WadeSturItem>("S1")};
    auto* variable = new CVarDef::CVarDefVariable;
    variable->desc = "Lichte Breite";
    variable->varName = "b_licht";
    variable->val.SetText(text);
    data.m_VarDef.AddEntry(variable);
    EXPECT_EQ(Check(), std::vector<std::string>{"E 0 -1,-1 Vortexttabelle Lichte Breite b_licht: " + typed});
    data.m_VarDef.RemoveAll();
  }
  data.stur.entries[0].lw = -1.0;
  EXPECT_EQ(Check(), std::vector<std::string>{"E 3 1,3 STUR lichte Weite lcl = -1 m kleiner als 0.001 m in Sturz \"S1\""});
}

TEST_F(WadePlausibility, FormulasAreEvaluatedAtTheCheck) {
  Norm(9);
  WadeWoelItem arch = Arch("W1");
  arch.lw.SetText("2*0");
  data.woel.entries = {arch};
  EXPECT_EQ(Check(), std::vector<std::string>{"E 2 2,2 WOEL lichte Weite lcl nicht definiert in Gewölbe \"W1\""});
}

}  // namespace
