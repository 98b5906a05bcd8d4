// The masonry-wall engines and input check against values no real wall can
// have: refused, never a lower utilisation; plate shear under DIN 1053-1
// without the units' class.
#include <PlauCtrlV2.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "boundsprobe.h"
#include "ksunits.h"
#include "rangeprobe.h"
#include "wallcalc.h"

namespace wallengines {
namespace {

MdFamily FamilyOf(int norm) { return norm == 9 ? MdFamily::A : norm == 10 ? MdFamily::B : MdFamily::E; }

// The input check's messages of the standard wall as changed.
std::vector<std::string> CheckTexts(MdFamily family, const char* module, const std::function<void(CWandData&)>& change,
                                    int norm = 0) {
  CWandData d;
  McStandardWall(d, norm ? norm : NormOf(family), module);
  change(d);
  CPlauCtrlV2 list;
  d.CheckPlausibility(&list, 0);
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetMessageCount(); ++i) texts.push_back(list.GetMessageAt(i).text.GetString());
  return texts;
}

// Both modules under every norm: each value the input table bounds, moved
// just outside its range, is refused by the engine or lowers no
// utilisation (before the bounds, the Eurocode modulus 50 MN/m² gave met
// 0.20 where the record's 5000 gives more, a wall weight of 1e-320 kN/m³
// took the wall's own weight away). The modulus also inside the range of
// every unit kind but outside that of the record's calcium silicate units
// (800·fk to 1250·fk with fk 5): 3000 and 13000 MN/m² (before, 3000 lowered
// the M2's utilisation).
TEST_F(WallEngines, NoValueOutsideItsRangeLowersAUtilisation) {
  int probed = 0;
  for (const char* module : {"M1", "M2"}) {
    for (int norm : {9, 10, 35, 36}) {
      auto make = [&]() {
        CWandData d;
        McStandardWall(d, norm, module);
        const int doc = QRDOM_CreateDoc("");
        d.WriteData(doc);
        return doc;
      };
      auto close = [](int doc) { QRDOM_CloseDoc(doc); };
      probed += boundsprobe::ExpectNoUtilisationFalls(
          make, close, [norm](int doc) { McCalcRun(doc, 0, FamilyOf(norm)); },
          std::string(module) + " norm " + std::to_string(norm), {{"mateEC/E", {3000.0, 13000.0}}});
    }
  }
  EXPECT_GT(probed, 300);
}

// The Eurocode modulus against the record's fk 5.0 and its unit kind (DIN
// EN 1996-1-1/NA NDP 3.7.2): calcium silicate units ("KS") 800·fk = 4000
// to 1250·fk = 6250 MN/m²; a unit of the user's own (no group name) the
// range over every kind, 500·fk = 2500 to 2700·fk = 13500; always at least
// 500·0.5 = 250 MN/m² of the weakest masonry. A modulus of another kind
// (2500, aerated concrete's, gave the calcium silicate wall met 0.25; 8000
// above any it can have) or a slip below (50, 1) or above is refused by the
// input check and the engine, naming the value and the bound; a unit
// weight below the lightest masonry's (3.5 kN/m³) and a velocity pressure
// below the smallest (0.48 kN/m²) alike. At the bounds the wall is
// computed (before, the floors 4 kN/m³ and 0.5 kN/m² refused real units and
// the inland wind of zone 1).
TEST_F(WallEngines, ASlipInTheModulusOrTheWeightIsRefused) {
  auto own = [](double modulus) {
    return [=](CWandData& d) {
      d.nago.mateEC.nameGrp = "";
      d.nago.mateEC.E = modulus;
    };
  };
  auto wind = [](double q) {
    return [=](CWandData& d) {
      d.hobe.wind_vorhanden = 1;
      d.hobe.wind_staudruck = q;
      d.hobe.wind_belabreite = 1.0;
    };
  };
  const struct {
    const char* what;
    std::function<void(CWandData&)> change;
    const char* bound;  // nullptr: computed
  } cases[] = {
      {"E 2500", [](CWandData& d) { d.nago.mateEC.E = 2500.0; }, "kleiner als 800·fk = 4000 MN/m² (Kalksandstein"},
      {"E 3900", [](CWandData& d) { d.nago.mateEC.E = 3900.0; }, "kleiner als 800·fk = 4000 MN/m²"},
      // One step below the bound: printed with the digits that show it.
      {"E 3999.996", [](CWandData& d) { d.nago.mateEC.E = 3999.996; }, "= 3999.996 MN/m²"},
      {"E 50", [](CWandData& d) { d.nago.mateEC.E = 50.0; }, "kleiner als 250 MN/m²"},
      {"E 1", [](CWandData& d) { d.nago.mateEC.E = 1.0; }, "kleiner als 250 MN/m²"},
      {"E 6300", [](CWandData& d) { d.nago.mateEC.E = 6300.0; }, "größer als 1250·fk = 6250 MN/m²"},
      {"E 8000", [](CWandData& d) { d.nago.mateEC.E = 8000.0; }, "größer als 1250·fk = 6250 MN/m²"},
      {"E 4000", [](CWandData& d) { d.nago.mateEC.E = 4000.0; }, nullptr},
      {"E 6250", [](CWandData& d) { d.nago.mateEC.E = 6250.0; }, nullptr},
      {"own unit E 2400", own(2400.0), "kleiner als 500·fk = 2500 MN/m²"},
      {"own unit E 14000", own(14000.0), "größer als 2700·fk = 13500 MN/m²"},
      {"own unit E 2500", own(2500.0), nullptr},
      {"own unit E 13500", own(13500.0), nullptr},
      {"gWall 1e-320", [](CWandData& d) { d.nago.mateEC.gWall = 1e-320; }, "kleiner als 3.5 kN/m³"},
      {"gWall 3.4", [](CWandData& d) { d.nago.mateEC.gWall = 3.4; }, "kleiner als 3.5 kN/m³"},
      {"gWall 3.5", [](CWandData& d) { d.nago.mateEC.gWall = 3.5; }, nullptr},
      {"wind 0.47", wind(0.47), "kleiner als 0.48 kN/m²"},
      {"wind 0.48", wind(0.48), nullptr},
  };
  for (const auto& c : cases) {
    for (const char* module : {"M1", "M2"}) {
      const std::string what = std::string(c.what) + " " + module;
      bool named = false;
      std::string said;
      for (const std::string& m : CheckTexts(MdFamily::E, module, c.change)) {
        named = named || (c.bound && m.find(c.bound) != std::string::npos);
        said += "\n  " + m;
      }
      EXPECT_EQ(named, c.bound != nullptr) << what << ":" << said;
      WallCalc calc(MdFamily::E, module, c.change);
      if (!c.bound) {
        EXPECT_EQ(calc.abbruch, 0) << what << ": " << calc.message;
        continue;
      }
      EXPECT_EQ(calc.abbruch, 1) << what;
      EXPECT_NE(calc.message.find(c.bound), std::string::npos) << what << ": " << calc.message;
      EXPECT_EQ(calc.Printout().find("Nachweis erf"), std::string::npos) << what;
    }
  }
}

// The final creep coefficient φ∞ of the exact method (M2) at the lowest
// value its norm's table gives the record's unit kind and one step below
// (the grid's last decimal), per norm family: with the German annex (36,
// DIN 1053-1 Table 2's values) clay 0.5, calcium silicate 1.0, aerated
// concrete 0.2, lightweight concrete 1.5, concrete units 1.0, a unit of the
// user's own 0.2 (the lowest of every kind); the EN without it (35, Table
// 3.8) aerated concrete 0.5, lightweight concrete 1.0, a unit of the
// user's own 0.5. None entered is refused too. Below, the input check and
// the engine refuse it naming the kind and the table, also below the lowest
// floor of every kind (0.1; aerated concrete's 0.19 under the annex); at the
// floor the wall is computed. Before, a value below 0.2 said only "kleiner
// als 0.2", and aerated concrete's own φ∞ 0.5 was refused under the
// annex ("φ∞ ab 1") and lightweight concrete's 1.0 to 1.49 under the EN.
// Each record is of the library's own group, named by its kind, with a
// modulus inside its kind's KE·fk (fk 5).
TEST_F(WallEngines, TheCreepCoefficientIsAtLeastTheLowestOfItsUnitKindsTable) {
  const struct {
    int norm;
    const char* group;
    double modulus, floor;
    const char* kind;  // as the message names it; "" a unit of the user's own
  } kinds[] = {
      {36, "HLz 12", 5000.0, 0.5, "Ziegel"},  {36, "KS 12", 5000.0, 1.0, "Kalksandstein"},
      {36, "PP4", 3000.0, 0.2, "Porenbeton"}, {36, "Hbl 2", 5000.0, 1.5, "Leichtbeton"},
      {36, "Vbn 12", 12000.0, 1.0, "Beton"},  {36, "eigener Stein", 5000.0, 0.2, ""},
      {35, "HLz 12", 5000.0, 0.5, "Ziegel"},  {35, "KS 12", 5000.0, 1.0, "Kalksandstein"},
      {35, "PP4", 3000.0, 0.5, "Porenbeton"}, {35, "Hbl 2", 5000.0, 1.0, "Leichtbeton"},
      {35, "Vbn 12", 12000.0, 1.0, "Beton"},  {35, "eigener Stein", 5000.0, 0.5, ""},
  };
  for (const auto& k : kinds) {
    for (double phi : {k.floor, k.floor - 0.01, 0.1, 0.0}) {
      auto change = [&](CWandData& d) {
        d.nago.mateEC.indexGrp = 5;  // the library's own group
        d.nago.mateEC.nameGrp = k.group;
        d.nago.mateEC.E = k.modulus;
        d.nago.mateEC.phi = phi;
      };
      const std::string what = std::string(k.group) + " norm " + std::to_string(k.norm) + " φ∞ " + std::to_string(phi);
      const bool refused = phi < k.floor;
      // Every floor, also below the lowest of all kinds (0.2), is named
      // with its kind and its table.
      const std::string table = k.norm == 35 ? "EN 1996-1-1 Tabelle 3.8" : "DIN 1053-1 Tabelle 2";
      const std::string bound = phi == 0 ? std::string("nicht definiert")
                                         : "kleiner als " + QorValueText(k.floor, "") + " (" +
                                               (*k.kind ? std::string(k.kind) + ", " : std::string()) + "φ∞ ab " +
                                               QorValueText(k.floor, "") + " nach " + table;
      const std::string engineBound = phi == 0 ? std::string("muss größer als 0 sein") : bound;
      bool named = false;
      std::string said;
      for (const std::string& m : CheckTexts(MdFamily::E, "M2", change, k.norm)) {
        named = named || (m.find("Endkriechzahl") != std::string::npos && m.find(bound) != std::string::npos);
        said += "\n  " + m;
      }
      EXPECT_EQ(named, refused) << what << ":" << said;
      WallCalc calc(MdFamily::E, "M2", change, {}, k.norm);
      EXPECT_EQ(calc.abbruch, refused ? 1 : 0) << what << ": " << calc.message;
      if (refused) {
        EXPECT_NE(calc.message.find("Endkriechzahl"), std::string::npos) << what << ": " << calc.message;
        EXPECT_NE(calc.message.find(engineBound), std::string::npos) << what << ": " << calc.message;
      }
    }
  }
}

// Values the engines read without a name, class or grade at their ceiling
// and one step past it (the grid's last decimal): at the ceiling the wall
// is computed and the input check says nothing of the bound; past it both
// refuse the value, printing it with the digits that tell it from the bound.
// The slab's modulus ends at C50/60's Ecm = 37000 MN/m² (DIN EN 1992-1-1
// Table 3.1), the strongest class the slab rules hold for: before, 60000
// was taken, and a stiffer slab halved the wall's utilisation (the M2
// example met 0.24 with 60000 where 30000 gives 0.48).
TEST_F(WallEngines, AValueWithoutANameIsTakenUpToItsCeilingAndNoFurther) {
  const struct {
    const char* what;
    double ceiling, step;
    const char* unit;
    std::function<void(CWandData&, double)> set;
  } cases[] = {
      {"geso EDecke", 37000, 0.01, "MN/m²", [](CWandData& d, double v) { d.geso.mateEC.EDecke = v; }},
      {"gesu EDecke", 37000, 0.01, "MN/m²",
       [](CWandData& d, double v) {
         d.gesu.wand_hoehe = 2.75;
         d.gesu.wand_dicke = 24.0;
         d.gesu.wand_breite = 1.0;
         d.gesu.mateEC.gWall = 14.0;
         d.gesu.mateEC.EDecke = v;
       }},
      {"φ∞", 5, 0.01, "", [](CWandData& d, double v) { d.nago.mateEC.phi = v; }},
      {"gWall", 30, 0.01, "kN/m³", [](CWandData& d, double v) { d.nago.mateEC.gWall = v; }},
      {"wind", 10, 0.01, "kN/m²",
       [](CWandData& d, double v) {
         d.hobe.wind_vorhanden = 1;
         d.hobe.wind_staudruck = v;
         d.hobe.wind_belabreite = 1.0;
       }},
  };
  for (const auto& c : cases) {
    for (const double value : {c.ceiling, c.ceiling + c.step}) {
      const bool past = value > c.ceiling;
      const std::string what = std::string(c.what) + " " + QorValueText(value, c.unit);
      auto change = [&](CWandData& d) { c.set(d, value); };
      const std::string bound = "größer als " + QorValueText(c.ceiling, c.unit);
      const std::string shown = "= " + QorValueText(value, c.unit);
      bool named = false;
      std::string said;
      for (const std::string& m : CheckTexts(MdFamily::E, "M2", change)) {
        named = named || (m.find(bound) != std::string::npos && m.find(shown) != std::string::npos);
        said += "\n  " + m;
      }
      EXPECT_EQ(named, past) << what << ":" << said;
      WallCalc calc(MdFamily::E, "M2", change);
      if (!past) {
        EXPECT_EQ(calc.abbruch, 0) << what << ": " << calc.message;
        continue;
      }
      EXPECT_EQ(calc.abbruch, 1) << what;
      EXPECT_NE(calc.message.find(shown + ": ist " + bound), std::string::npos) << what << ": " << calc.message;
    }
  }
}

// The slab modulus' floor is the softest slab the page means, one of
// reinforced aerated concrete panels (EN 12602: from 250 kg/m³, Ecm =
// 5·(ρm − 150) = 500 MN/m²): a slab of the usual panels (about 2000
// MN/m²) and the floor itself are computed, above and below the wall; one
// step below both refuse it and say what 0 does; 0 is no value and the
// frame takes the slabs without stiffness. Before, the floor 5000 named no
// source and refused the panels. A softer slab draws more of its moment
// into the wall: 2000 gives a larger utilisation than 30000.
TEST_F(WallEngines, TheSlabModulusFloorIsTheSoftestRealSlab) {
  const char* const zero = "(0: Decke ohne Steifigkeit im Rahmen, η = 1)";
  auto above = [](double v) { return [v](CWandData& d) { d.geso.mateEC.EDecke = v; }; };
  auto below = [](double v) {
    return [v](CWandData& d) {
      d.gesu.wand_hoehe = 2.75;
      d.gesu.wand_dicke = 24.0;
      d.gesu.wand_breite = 1.0;
      d.gesu.mateEC.gWall = 14.0;
      d.gesu.decke_r_vorhanden = 1;
      d.gesu.decke_r_spannw = 4.5;
      d.gesu.decke_r_dicke = 20.0;
      d.gesu.decke_r_breite = 1.0;
      d.gesu.decke_r_ende = 1;
      d.gesu.mateEC.EDecke = v;
    };
  };
  const struct {
    const char* what;
    std::function<void(CWandData&)> change;
    bool refused;
  } cases[] = {
      {"above 2000", above(2000.0), false},  {"above 500", above(500.0), false},
      {"above 499.99", above(499.99), true}, {"above 0", above(0.0), false},
      {"below 2000", below(2000.0), false},  {"below 500", below(500.0), false},
      {"below 499.99", below(499.99), true}, {"below 0", below(0.0), false},
  };
  for (const auto& c : cases) {
    bool named = false;
    std::string said;
    for (const std::string& m : CheckTexts(MdFamily::E, "M2", c.change)) {
      named = named || (m.find("E-Modul der Decke = 499.99 MN/m² kleiner als 500 MN/m² " + std::string(zero)) !=
                        std::string::npos);
      said += "\n  " + m;
    }
    EXPECT_EQ(named, c.refused) << c.what << ":" << said;
    WallCalc calc(MdFamily::E, "M2", c.change);
    EXPECT_EQ(calc.abbruch, c.refused ? 1 : 0) << c.what << ": " << calc.message;
    if (c.refused) {
      EXPECT_NE(calc.message.find("= 499.99 MN/m²: ist kleiner als 500 MN/m² " + std::string(zero)), std::string::npos)
          << c.what << ": " << calc.message;
    } else if (std::string(c.what).ends_with(" 0")) {
      EXPECT_NE(calc.PlainText().find("E-Modul der Decke nicht angegeben"), std::string::npos) << c.what;
    }
  }
  WallCalc soft(MdFamily::E, "M2", above(2000.0)), stiff(MdFamily::E, "M2", above(30000.0));
  EXPECT_GT(soft.Worst(), stiff.Worst());
}

// A record's library index off the library's lists (a test library: groups
// 0 "KS" and 1 the own group, classes 0 and 1, mortars 0 and 1) picks
// no entry, so the values the record holds have no source: the input check
// and the engine refuse it by the row's caption, naming the list. Before,
// the check passed indexGrp -1 and 1000001 and the engine aborted with a
// list of its own (0 to 1000000).
TEST_F(WallEngines, ALibraryIndexOffItsListIsRefusedByCaption) {
  const struct {
    const char* key;
    int index;
    const char* caption;
    const char* list;
  } cases[] = {
      {"indexGrp", -1, "Material (Eurocode): Mauerwerk", "(0 bis 1: die Gruppen der Mauersteinbibliothek)"},
      {"indexGrp", 2, "Material (Eurocode): Mauerwerk", "(0 bis 1: die Gruppen der Mauersteinbibliothek)"},
      {"indexGrp", 1000001, "Material (Eurocode): Mauerwerk", "(0 bis 1: die Gruppen der Mauersteinbibliothek)"},
      {"indexKlasse", 2, "Material (Eurocode): Steinfestigkeitsklasse",
       "(0 bis 1: die Steinfestigkeitsklassen der Mauersteinbibliothek)"},
      {"indexMrt", -1, "Material (Eurocode): Mörtelgruppe", "(0 bis 1: die Mörtelgruppen der Mauersteinbibliothek)"},
  };
  ASSERT_TRUE(LoadKsTestUnits("5.0"));
  for (const auto& c : cases) {
    for (const char* module : {"M1", "M2"}) {
      const std::string what = std::string(module) + " " + c.key + " " + std::to_string(c.index);
      auto change = [&](CWandData& d) {
        // The fixture's record as the library's KS 12 in NM IIa.
        d.nago.mateEC.indexGrp = 0;
        d.nago.mateEC.indexKlasse = 1;
        d.nago.mateEC.indexMrt = 0;
        int& index = std::string(c.key) == "indexGrp"      ? d.nago.mateEC.indexGrp
                     : std::string(c.key) == "indexKlasse" ? d.nago.mateEC.indexKlasse
                                                           : d.nago.mateEC.indexMrt;
        index = c.index;
      };
      const std::string value = " = " + std::to_string(c.index);
      bool named = false;
      std::string said;
      for (const std::string& m : CheckTexts(MdFamily::E, module, change)) {
        named = named || m.find(c.caption + value + " steht nicht zur Wahl " + c.list) != std::string::npos;
        said += "\n  " + m;
      }
      EXPECT_TRUE(named) << what << ":" << said;
      WallCalc calc(MdFamily::E, module, change);
      EXPECT_EQ(calc.abbruch, 1) << what;
      EXPECT_NE(calc.message.find(std::string(c.caption) + " (in der Datei: Element 'mateEC', Attribut '" + c.key + "')" +
                                  value + ": steht nicht zur Wahl " + c.list),
                std::string::npos)
          << what << ": " << calc.message;
      EXPECT_EQ(calc.Printout().find("Nachweis erf"), std::string::npos) << what;
    }
  }
}

// The factors the wall's strength is divided by name their source: DIN
// 1053-1 forms βR = 2.67·σ0 and takes γ = 2.0 for walls by its 7.9.1
// (before, "βR = 2.67·σ0" and "γ 2.00" named none), the partial factor γM
// of the exact method its clause (DIN 1053-100 9.9.1, DIN EN 1996-1-1/NA NDP
// 2.4.3; before, a bare "γM").
TEST_F(WallEngines, TheFactorsTheStrengthIsDividedByNameTheirSource) {
  const struct {
    MdFamily family;
    const char* module;
    int norm;  // 0: the family's
    std::vector<std::string> rows;
  } cases[] = {
      {MdFamily::A, "M2", 0, {"βR = 2.67·σ0 (DIN 1053-1 7.9.1)\t3.2040 MN/m²", "γ (DIN 1053-1 7.9.1)\t2.00"}},
      {MdFamily::B, "M2", 0, {"γM (DIN 1053-100 9.9.1)\t1.50"}},
      {MdFamily::E, "M2", 0, {"γM (DIN EN 1996-1-1/NA NDP 2.4.3)\t1.50"}},
      {MdFamily::B, "M1", 0, {"γM (DIN 1053-100 8.9.1)\t1.50"}},
      {MdFamily::E, "M1", 0, {"γM (DIN EN 1996-3/NA NDP 2.3(2)P)\t1.50"}},
      {MdFamily::E, "M1", 35, {"γM (EN 1996-3 2.3(2)P)\t1.50"}},
  };
  for (const auto& c : cases) {
    // The page's γM left at 0: the norm's.
    WallCalc calc(c.family, c.module, [](CWandData& d) { d.steu.teil_nm = 0.0; }, {}, c.norm);
    ASSERT_EQ(calc.abbruch, 0) << c.module << " " << calc.message;
    const std::string text = calc.PlainText();
    for (const std::string& row : c.rows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  }
}

// Plate shear takes no upper limit from the units under any norm that
// has a plate-shear rule (DIN 1053-1 6.9.5, DIN 1053-100 9.9.5, DIN EN
// 1996-1-1/NA NDP 3.6.2 (3): max τ and fvlt bound the in-plane shear), so
// it needs no unit class, and a class given changes nothing. Before, DIN
// 1053-1 bounded it by max τ where a class was given (met turned NOT MET by
// entering more data), DIN 1053-100 and the annex refused it without one
// ("die Schubfestigkeit braucht die Steinfestigkeitsklasse"). The wind's
// plate shear at the foot of the M2 wall (hollow blocks, NM IIa: σ0HS 0.09,
// fvk0 0.18), σ = 65.855/(1.0·0.24) = 0.274396 MN/m²:
// a: zul τ = 0.09 + 0.3·σ = 0.172319, τ = 0.0055: 0.0319175 (class 2
//    before: max τ = 0.02, 0.275);
// b: fvd = (0.18 + 0.6·σ)/1.5 = 0.229758, τ = 1.5·1.32/0.24 = 0.00825:
//    0.0359073 (class 2 before: fvlt = 0.45·0.04·√(1 + σ/0.04) = 0.0504639,
//    0.245225); the whole wall is met by its mid-height, 0.245412;
// e (36): VRd = 0.229758·0.24/1.5 = 36.7613 kN against 1.32: 0.0359073.
// The EN without its annex (35) has one rule for every shear, fvk0 + 0.4·σ
// up to fvlt: without fbt,cal it stays refused; with fbt,cal 0.10 fvlt =
// 0.45·0.10·√(1 + σ/0.10) = 0.0870719, VRd = 9.28767 kN: 0.142124.
TEST_F(WallEngines, PlateShearNeedsNoUnitClass) {
  auto din = [](int unitClass) {
    return [=](CWandData& d) {
      d.nago.mate.festigkeit = unitClass;  // tenths
      d.nago.mate.steinart = 2;
    };
  };
  auto ec = [](double fbtcal) {
    return [=](CWandData& d) {
      d.nago.mateEC.fbtcal = fbtcal;
      d.nago.mateEC.nameKlasse = "";
    };
  };
  const struct {
    MdFamily family;
    int norm;
    std::function<void(CWandData&)> none, given;
    double strength, utilisation;  // zul τ or VRd, and the foot's utilisation
    const char* rule;
  } cases[] = {
      {MdFamily::A, 9, din(0), din(20), 0.172319, 0.0319175, "zul τ = σ0HS + 0.3·σ"},
      {MdFamily::B, 10, din(0), din(20), 0.229758, 0.0359073, "fvd = (fvk0 + 0.6·σ)/γM"},
      {MdFamily::E, 36, ec(0), ec(0.10), 36.7613, 0.0359073, "fvd = (fvk0 + 0.6·σ)/γM"},
      {MdFamily::E, 35, nullptr, ec(0.10), 9.28767, 0.142124, "fvd = min(fvk0 + 0.4·σ; fvlt)/γM"},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.norm);
    auto check = [&](const WallCalc& calc, const std::string& which) {
      ASSERT_EQ(calc.abbruch, 0) << what << which << ": " << calc.message;
      if (c.family == MdFamily::E) {
        ExpectFour(calc.R().shearEC[kWandFoot].resistance, c.strength, what + which + " VRd");
        ExpectFour(calc.R().shearEC[kWandFoot].ausnutzung, c.utilisation, what + which);
      } else {
        ExpectFour(calc.R().shear[kWandFoot].cases[1].zul_tau, c.strength, what + which + " zul τ");
        ExpectFour(calc.R().shear[kWandFoot].cases[1].ausnutzung, c.utilisation, what + which);
      }
      const std::string text = calc.PlainText();
      EXPECT_NE(text.find(c.rule), std::string::npos) << what << which << "\n" << text;
      EXPECT_EQ(text.find("Obergrenze max τ"), std::string::npos) << what << which;
      if (c.norm != 35) {
        EXPECT_EQ(text.find("fvlt = 0.45"), std::string::npos) << what << which;
      }
    };
    check(WallCalc(c.family, "M2", c.given, {}, c.norm), " given");
    if (!c.none) {
      WallCalc refused(c.family, "M2", ec(0), {}, c.norm);
      EXPECT_EQ(refused.abbruch, 1) << what;
      EXPECT_NE(refused.message.find("fbt,cal"), std::string::npos) << what << ": " << refused.message;
      continue;
    }
    WallCalc none(c.family, "M2", c.none, {}, c.norm);
    check(none, " none");
    if (c.family == MdFamily::B) ExpectFour(none.Worst(), 0.245412, "the wall without a class");
  }
}

}  // namespace
}  // namespace wallengines
