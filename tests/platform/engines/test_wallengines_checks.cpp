// The masonry-wall engines (wallcalc.h): decimal commas, the norms each
// family computes by, the class the engine chooses, the basement wall under
// earth pressure, shear in the wall's plane and the frame moment of the
// storey below.
#include <functional>
#include <string>
#include <vector>

#include "rangeprobe.h"
#include "wallcalc.h"

namespace wallengines {

// ------------------------------------------------------------ norms, classes, further checks

// Engineers type decimal commas: "2,75" is the height 2.75.
TEST_F(WallEngines, ADecimalCommaReadsAsTheNumber) {
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E}) {
    auto height = [](const char* v) {
      return [=](int root) { QRDOM_SetString(QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), "nago"), "hoehe", v); };
    };
    WallCalc point(family, "M2", {}, height("2.75"));
    WallCalc comma(family, "M2", {}, height("2,75"));
    ASSERT_EQ(point.abbruch, 0) << point.message;
    EXPECT_EQ(comma.abbruch, 0) << comma.message;
    EXPECT_EQ(comma.Worst(), point.Worst());
  }
}

TEST_F(WallEngines, NormFifteenIsComputedAsThirtySixAndSaysSo) {
  WallCalc n36(MdFamily::E, "M2");
  WallCalc n15(MdFamily::E, "M2", {}, {}, 15);
  EXPECT_EQ(n15.abbruch, 0);
  EXPECT_NE(n15.message.find("Norm 15 wie Norm 36"), std::string::npos) << n15.message;
  EXPECT_DOUBLE_EQ(n15.Worst(), n36.Worst());
  // Norm 35 takes the long-term factor 1.0: a higher resistance.
  WallCalc n35(MdFamily::E, "M2", {}, {}, 35);
  EXPECT_LT(n35.Worst(), n36.Worst());
}

// Three classes in the container as the plug-in writes them when the
// engine chooses: the first's fk, then the others' with their modulus E.
std::function<void(int)> EcClasses(double first, std::vector<double> others, double eModulus = 5000.0) {
  return [first, others, eModulus](int root) {
    int input = QRDOM_FindFirstChild(root, "input");
    QRDOM_SetInt(QRDOM_FindFirstChild(input, "steu"), "berart", 0);
    int container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(input, "nago"), "mateEC");
    int e1 = QRDOM_FindFirstChild(container, "mateEC");
    QRDOM_SetDouble(e1, "fk", first);
    QRDOM_SetDouble(e1, "E", 1000.0 * first);
    for (double fk : others) {
      int e = QRDOM_AddChildElement(container, "mateEC");
      for (const char* key : {"indexGrp", "indexKlasse", "indexMrt"}) QRDOM_SetInt(e, key, 0);
      QRDOM_SetDouble(e, "fk", fk);
      QRDOM_SetDouble(e, "E", eModulus);
      QRDOM_SetDouble(e, "gWall", 14.0);
      QRDOM_SetDouble(e, "gStucco", 0.5);
    }
  };
}

TEST_F(WallEngines, EngineChoosesTheWeakestClassThatPasses) {
  WallCalc c(MdFamily::E, "M1", {}, EcClasses(1.0, {2.5, 5.0}));
  ASSERT_EQ(c.abbruch, 0) << c.message;
  // fk 1.0 fails (Φ1 = 1.6 − 4.5/5 = 0.7 for fk < 1.8: NRd = 0.7·0.24·0.85·1.0/1.5·1000 =
  // 95.2 kN < 110.65 kN at the foot), 2.5 passes with half the resistance of 5.0.
  ExpectFour(c.R().compression[kWandFoot].resistance, 498.451953 / 2, "fk 2.5");
  EXPECT_LE(c.Worst(), 1.0);
  EXPECT_NE(c.PlainText().find("Festigkeitsklasse: die kleinste, mit der alle Nachweise erfüllt sind."),
            std::string::npos);
  // With no class that passes the strongest is taken, and the printout says
  // that none passes (it said the class was the smallest that passes all).
  WallCalc none(MdFamily::E, "M1", {}, EcClasses(0.5, {0.8, 1.0}, 800.0));
  ASSERT_EQ(none.abbruch, 0) << none.message;
  EXPECT_GT(none.Worst(), 1.0);
  const std::string text = none.PlainText();
  EXPECT_NE(text.find("Festigkeitsklasse: die größte der Gruppe; mit keiner sind alle Nachweise erfüllt."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("die kleinste, mit der alle"), std::string::npos) << text;
}

// A single-leaf outer wall of 16 cm lies inside the simplified method only
// with fk ≥ 1.8 MN/m² (DIN EN 1996-3/NA Table NA.2): the chooser passes over
// the weaker class instead of giving up, and takes fk 2.5.
TEST_F(WallEngines, AClassOutsideTheMethodIsPassedOver) {
  auto classes = [](int root) {
    int input = QRDOM_FindFirstChild(root, "input");
    QRDOM_SetInt(QRDOM_FindFirstChild(input, "steu"), "berart", 0);
    int container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(input, "nago"), "mateEC");
    QRDOM_SetDouble(QRDOM_FindFirstChild(container, "mateEC"), "fk", 1.5);
    QRDOM_SetDouble(QRDOM_FindFirstChild(container, "mateEC"), "E", 1500.0);
    int e = QRDOM_AddChildElement(container, "mateEC");
    for (const char* key : {"indexGrp", "indexKlasse", "indexMrt"}) QRDOM_SetInt(e, key, 0);
    QRDOM_SetDouble(e, "fk", 2.5);
    QRDOM_SetDouble(e, "E", 2500.0);
    QRDOM_SetDouble(e, "gWall", 14.0);
    QRDOM_SetDouble(e, "gStucco", 0.5);
  };
  WallCalc c(MdFamily::E, "M1", [](CWandData& d) { Thickness(d, 16.0); }, classes);
  ASSERT_EQ(c.abbruch, 0) << c.message;
  // ρ2 = 0.75 (16 cm, a = t): hef/t = 12.890625, Φs = 0.85 − 0.0011·166.1682 =
  // 0.667215 < Φ1 = 0.85: NRd = 0.667215·0.16·0.85·2.5/1.5·1000 = 151.2354 kN.
  ExpectFour(c.R().compression[kWandFoot].resistance, 151.2354, "fk 2.5");
}

// The library lists the classes its tables leave open with strength 0: the
// engine passes over them; with none that has a strength it names 'fk'.
TEST_F(WallEngines, ClassesWithoutStrengthAreNoCandidates) {
  auto classes = [](std::vector<double> strengths) {
    return [strengths](int root) {
      int input = QRDOM_FindFirstChild(root, "input");
      QRDOM_SetInt(QRDOM_FindFirstChild(input, "steu"), "berart", 0);
      int container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(input, "nago"), "mateEC");
      QRDOM_DeleteElement(QRDOM_FindFirstChild(container, "mateEC"));
      for (double fk : strengths) {
        int e = QRDOM_AddChildElement(container, "mateEC");
        for (const char* key : {"indexGrp", "indexKlasse", "indexMrt"}) QRDOM_SetInt(e, key, 0);
        QRDOM_SetDouble(e, "fk", fk);
        QRDOM_SetDouble(e, "E", fk * 1000.0);
        QRDOM_SetDouble(e, "gWall", 14.0);
        QRDOM_SetDouble(e, "gStucco", 0.5);
      }
    };
  };
  WallCalc open(MdFamily::E, "M1", {}, classes({0.0, 5.0, 0.0}));
  ASSERT_EQ(open.abbruch, 0) << open.message;
  ExpectFour(open.R().compression[kWandFoot].resistance, 498.451953, "fk 5.0");
  WallCalc none(MdFamily::E, "M1", {}, classes({0.0, 0.0}));
  EXPECT_EQ(none.abbruch, 1);
  EXPECT_NE(none.message.find("'fk'"), std::string::npos) << none.message;
}

// Design ("Bemessung") of DIN recipe masonry in NM IIa, a new position whose
// page hides the unit strength class of solid units (left at 0) or the
// stone strength of natural stone (N2, left at 0): the engine takes the
// weakest class or stone strength of the norm's table with which every
// check passes, else the strongest, with its σ0 (DIN 1053-1 Table 4a) or fk
// (DIN 1053-100), and names it. The same entered under "Nachrechnen" gives
// the same answer; the table's next weaker one fails; the input check has
// nothing to say, also of a hidden one beyond the tables, which changes
// nothing. The load from above (kN/m, permanent) sets the class; in the
// wall's plane the shear's bound reads the class taken. Before, the engine
// computed with the first row's value of the hidden class ("ohne
// Festigkeitsklasse", "(Eingabe)"), refused the in-plane shear without a
// class and a hidden class beyond the range.
TEST_F(WallEngines, DinDesignTakesTheWeakestUnitClassThatPasses) {
  const struct {
    MdFamily family;
    bool natural;
    double load;
    bool inPlane;
    double klasse, value;        // the class (stone strength) taken and its σ0 (A) or fk (B)
    double weaker, weakerValue;  // the table's next weaker one (0: none)
    bool met;
  } kCases[] = {
      {MdFamily::A, false, 30, false, 2, 0.5, 0, 0, true},
      {MdFamily::A, false, 200, false, 8, 1.2, 6, 1.0, true},
      {MdFamily::A, false, 600, false, 28, 2.3, 0, 0, false},
      {MdFamily::B, false, 30, false, 2, 1.5, 0, 0, true},
      {MdFamily::B, false, 200, false, 8, 3.7, 6, 3.1, true},
      {MdFamily::B, false, 600, false, 28, 7.2, 0, 0, false},
      // The shear of a shear wall (5 kN at 2.5 m) fails with class 2:
      // fbt,cal = 0.032·fst.
      {MdFamily::B, false, 30, true, 4, 2.5, 2, 1.5, true},
      // Natural stone N2: its table's rows from 20 and 50 MN/m² (a weaker
      // stone has no row of N2).
      {MdFamily::B, true, 30, false, 20, 4.2, 0, 0, true},
      {MdFamily::B, true, 200, false, 20, 4.2, 0, 0, true},
      {MdFamily::B, true, 600, false, 50, 4.8, 0, 0, false},
      // As a shear wall the stone strength bounds the shear, fbt,cal =
      // 0.020·fbk.
      {MdFamily::B, true, 30, true, 20, 4.2, 0, 0, true},
  };
  for (const auto& k : kCases) {
    const std::string what = std::to_string(NormOf(k.family)) + (k.natural ? " natural stone" : "") + " load " +
                             MdNumber(k.load, 0) + (k.inPlane ? " in plane" : "");
    auto wall = [&k](int berart, double strength, double value) {
      return [&k, berart, strength, value](CWandData& d) {
        if (k.inPlane) InPlane(k.family, 5.0)(d);
        d.steu.berart = berart;
        d.steu.eignung = 1;
        WandMateRecord& m = d.nago.mate;
        m.gesteinsart = k.natural ? 0 : 1;
        m.steinart = 0;
        if (k.natural) {
          m.gueteklasse = 1;
          m.fbk = strength;
        } else {
          m.festigkeit = static_cast<int>(strength * 10);
        }
        m.moertel = 0;
        m.moertelgruppe = 2;
        (k.family == MdFamily::A ? m.sigma0 : m.fk) = value;
        d.geso.last_auflg = k.load;
      };
    };
    WallCalc design(k.family, "M1", wall(0, 0, 0));
    ASSERT_EQ(design.abbruch, 0) << what << ": " << design.message;
    const std::string text = design.PlainText();
    const std::string klasse = k.natural ? "Gesteinsfestigkeit " + MdNumber(k.klasse, 0) + " MN/m²"
                                         : "Steinfestigkeitsklasse " + MdNumber(k.klasse, 0);
    for (const std::string& row :
         {k.natural ? "Material: Natursteinmauerwerk der Güteklasse N2, Gesteinsfestigkeit " + MdNumber(k.klasse, 1) +
                          " MN/m², Normalmörtel IIa"
                    : "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse " + MdNumber(k.klasse, 0) +
                          ", Normalmörtel IIa",
          klasse + (k.met ? ": die kleinste, mit der alle Nachweise erfüllt sind."
                          : ": die größte der Tabelle; mit keiner sind alle Nachweise erfüllt."),
          (k.family == MdFamily::A ? "Grundwert der zul. Druckspannung σ0 (Tabellenwert)\t"
                                   : "Druckfestigkeit fk (Tabellenwert)\t") +
              MdNumber(k.value, 3) + " MN/m²",
          std::string(k.family == MdFamily::A ? "Tabellenwert: DIN 1053-1 Tabelle 4a (Normalmörtel)"
                      : k.natural             ? "Tabellenwert: DIN 1053-100, Natursteinmauerwerk"
                                              : "Tabellenwert: DIN 1053-100, Tabellenwert für Rezeptmauerwerk")})
      EXPECT_NE(text.find(row), std::string::npos) << what << ": " << row << "\n" << text;
    EXPECT_EQ(text.find("ohne Festigkeitsklasse"), std::string::npos) << what;
    if (k.inPlane) {
      EXPECT_NE(text.find((k.natural ? "Gesteinsfestigkeit fbk\t" : "Steinfestigkeitsklasse fst\t") +
                          MdNumber(k.klasse, 1) + " MN/m²"),
                std::string::npos)
          << what << "\n" << text;
    }
    if (!k.natural) {
      EXPECT_EQ(design.R().strengthValue, k.klasse) << what;
    }
    EXPECT_EQ(design.LargestWritten() <= 1.0, k.met) << what << ": " << design.LargestWritten();
    for (const std::string& said : rangeprobe::PlausibilityTexts<CWandData>(design.Doc()))
      if (said.rfind("NAG", 0) == 0) ADD_FAILURE() << what << ": the input check says " << said;
    // The hidden one is not read: one beyond every table changes nothing,
    // and neither the engine nor the input check refuses it.
    WallCalc hidden(k.family, "M1", wall(0, k.natural ? 1000 : 100, 0));
    ASSERT_EQ(hidden.abbruch, 0) << what << ": " << hidden.message;
    EXPECT_EQ(hidden.Printout(), design.Printout()) << what;
    for (const std::string& said : rangeprobe::PlausibilityTexts<CWandData>(hidden.Doc()))
      if (said.rfind("NAG", 0) == 0) ADD_FAILURE() << what << ": the input check says " << said;
    // The one taken, entered: the same answer.
    WallCalc entered(k.family, "M1", wall(1, k.klasse, k.value));
    ASSERT_EQ(entered.abbruch, 0) << what << ": " << entered.message;
    EXPECT_DOUBLE_EQ(entered.LargestWritten(), design.LargestWritten()) << what;
    if (k.weaker > 0) {
      WallCalc weaker(k.family, "M1", wall(1, k.weaker, k.weakerValue));
      ASSERT_EQ(weaker.abbruch, 0) << what << ": " << weaker.message;
      EXPECT_NE(weaker.PlainText().find("(Tabellenwert)"), std::string::npos) << what;
      EXPECT_GT(weaker.LargestWritten(), 1.0) << what << ": " << k.weaker;
    }
  }
}

// The results page's "Festigkeitsklasse" names the class the masonry has:
// the unit strength class of artificial units (the one designed under
// "Bemessung", else the entered one), the masonry strength class of masonry
// by suitability test. Natural stone has no unit class or unit type: the
// engine names none (the page shows no such item), and a shear wall's shear
// limit takes the stone strength (designed, else entered) with the
// smallest share; a hidden class 0 and a unit type beyond the list are
// neither read nor judged. DIN 1053-1 takes natural stone as artificial;
// the Eurocode writes no class. Before, natural stone showed the entered
// (hidden) class 12 as "Steinfestigkeitsklasse", and a shear wall of it
// read the hidden class and unit type for its shear limit (and was refused
// without them).
// Recipe masonry read as entered ("Nachrechnen"): a unit class (natural
// stone: a stone strength) with no value in the norm's table for the
// mortar is refused by name, by the engine and the input check alike; no
// other row's value stands in for it. The table's neighbours compute.
TEST_F(WallEngines, AStrengthWithoutAValueInTheNormsTableIsRefused) {
  const struct {
    MdFamily family;
    const char* module;
    bool natural;
    double strength;  // unit class, or stone strength in MN/m²
    int mortar, group, quality;
    const char* table;  // the engine's refusal names it; "" computes
  } kCases[] = {
      {MdFamily::A, "M2", false, 10, 0, 1, 0, "DIN 1053-1 Tabelle 4a (Normalmörtel)"},
      {MdFamily::A, "M1", false, 16, 0, 2, 0, "DIN 1053-1 Tabelle 4a (Normalmörtel)"},
      {MdFamily::A, "M2", false, 10, 1, 0, 0, "DIN 1053-1 Tabelle 4b (Dünnbett-, Leichtmörtel)"},
      {MdFamily::A, "M2", false, 12, 0, 1, 0, ""},
      {MdFamily::A, "M2", false, 8, 1, 0, 0, ""},
      {MdFamily::B, "M2", false, 14, 0, 2, 0, "DIN 1053-100, Tabellenwert für Rezeptmauerwerk"},
      {MdFamily::B, "M1", false, 14, 1, 0, 0, "DIN 1053-100, Tabellenwert für Rezeptmauerwerk"},
      {MdFamily::B, "M1", false, 2, 0, 3, 0, "DIN 1053-100, Tabellenwert für Rezeptmauerwerk"},
      {MdFamily::B, "M2", false, 16, 0, 2, 0, ""},
      {MdFamily::B, "M1", false, 16, 1, 0, 0, ""},
      {MdFamily::B, "M2", true, 10, 0, 2, 1, "DIN 1053-100, Natursteinmauerwerk"},
      {MdFamily::B, "M1", true, 19, 0, 2, 0, "DIN 1053-100, Natursteinmauerwerk"},
      {MdFamily::B, "M2", true, 20, 0, 2, 1, ""},
      {MdFamily::B, "M2", true, 5, 0, 2, 3, ""},
  };
  for (const auto& k : kCases) {
    const std::string what = std::to_string(NormOf(k.family)) + " " + k.module + (k.natural ? " natural" : "") +
                             " strength " + MdNumber(k.strength, 0) + " mortar " + std::to_string(k.mortar) + "/" +
                             std::to_string(k.group);
    WallCalc calc(k.family, k.module, [&k](CWandData& d) {
      d.steu.berart = 1;
      d.steu.eignung = 1;
      WandMateRecord& m = d.nago.mate;
      m.gesteinsart = k.natural ? 0 : 1;
      m.gueteklasse = k.quality;
      m.fbk = k.natural ? k.strength : 20.0;
      m.festigkeit = k.natural ? 120 : static_cast<int>(k.strength * 10);
      m.steinart = 0;
      m.moertel = k.mortar;
      m.moertelgruppe = k.group;
    });
    std::string said;
    for (const std::string& text : rangeprobe::PlausibilityTexts<CWandData>(calc.Doc()))
      if (text.find("keinen Wert") != std::string::npos) said += text + "\n";
    if (!*k.table) {
      EXPECT_EQ(calc.abbruch, 0) << what << ": " << calc.message;
      EXPECT_EQ(said, "") << what;
      continue;
    }
    const std::string name = k.natural ? "Material: Gesteinsfestigkeit" : "Material: Stein-/Mauerw.festigk.";
    const std::string value = k.natural ? MdNumber(k.strength, 0) + " MN/m²" : MdNumber(k.strength, 0);
    EXPECT_EQ(calc.abbruch, 1) << what;
    EXPECT_NE(calc.message.find(name + " (in der Datei: Attribut '" + (k.natural ? "fbk" : "festigkeit") + "') = " +
                                value + ": hat mit diesem Mörtel keinen Wert in " + k.table),
              std::string::npos)
        << what << ": " << calc.message;
    EXPECT_EQ(calc.PlainText().find("Tabellenwert)"), std::string::npos) << what;
    EXPECT_EQ(said, "NAGE " + name + " = " + value + " hat mit diesem Mörtel keinen Wert in der Tabelle der Norm\n")
        << what;
  }
}

TEST_F(WallEngines, TheResultsNameOnlyAStrengthClassTheMasonryHas) {
  const struct {
    MdFamily family;
    int berart, eignung;
    bool natural, inPlane;
    const char* page;     // the results page's strength rows ("" none)
    const char* printed;  // a row of the printout
  } kCases[] = {
      {MdFamily::B, 0, 1, true, false, "", "Gesteinsfestigkeit 20 MN/m²: die kleinste"},
      {MdFamily::B, 1, 1, true, false, "", "Gesteinsfestigkeit 20.0 MN/m²"},
      {MdFamily::B, 0, 1, true, true, "", "Gesteinsfestigkeit fbk\t20.0 MN/m²\nfbt,cal = 0.020·fbk\t0.4000 MN/m²"},
      {MdFamily::B, 1, 1, true, true, "", "Gesteinsfestigkeit fbk\t20.0 MN/m²\nfbt,cal = 0.020·fbk\t0.4000 MN/m²"},
      {MdFamily::B, 0, 1, false, false, "Steinfestigkeitsklasse 2.0", "Steinfestigkeitsklasse 2: die kleinste"},
      {MdFamily::B, 1, 1, false, false, "Steinfestigkeitsklasse 12.0", "Vollsteine der Festigkeitsklasse 12"},
      {MdFamily::B, 1, 0, false, false, "Mauerwerksfestigkeitsklasse 12.0", "Mauerwerk nach Eignungsprüfung"},
      {MdFamily::A, 0, 1, true, false, "Steinfestigkeitsklasse 2.0", "Steinfestigkeitsklasse 2: die kleinste"},
      {MdFamily::A, 1, 1, true, false, "Steinfestigkeitsklasse 12.0", "Vollsteine der Festigkeitsklasse 12"},
      {MdFamily::E, 1, 1, true, false, "", "Material: "},
  };
  for (const auto& k : kCases) {
    const std::string what = std::to_string(NormOf(k.family)) + " berart " + std::to_string(k.berart) +
                             " eignung " + std::to_string(k.eignung) + (k.natural ? " natural stone" : "") +
                             (k.inPlane ? " shear wall" : "");
    WallCalc calc(k.family, "M1", [&k](CWandData& d) {
      if (k.inPlane) InPlane(k.family, 5.0)(d);
      d.steu.berart = k.berart;
      d.steu.eignung = k.eignung;
      WandMateRecord& m = d.nago.mate;
      m.gesteinsart = k.natural ? 0 : 1;
      m.gueteklasse = 1;
      m.fbk = 20.0;
      if (k.natural && k.family == MdFamily::B) {
        m.fk = 4.2;
        m.festigkeit = 0;
        m.steinart = 7;
      }
    });
    ASSERT_EQ(calc.abbruch, 0) << what << ": " << calc.message;
    std::string page;
    for (const CommonResultItem& item : calc.R().items)
      if (item.id == 0x900)
        for (const auto& row : item.rows) page += std::string(row[0].GetString()) + " " + row[1].GetString();
    EXPECT_EQ(page, k.page) << what;
    EXPECT_EQ(calc.R().strengthLabel.GetString(), std::string(k.page).substr(0, std::string(k.page).find(' ')))
        << what;
    const std::string text = calc.PlainText();
    EXPECT_NE(text.find(k.printed), std::string::npos) << what << ": " << k.printed << "\n" << text;
    for (const std::string& said : rangeprobe::PlausibilityTexts<CWandData>(calc.Doc()))
      if (said.rfind("NAG", 0) == 0) ADD_FAILURE() << what << ": the input check says " << said;
    // A result stored before, with a class for natural stone, reads as it stands.
    if (!*k.page) {
      QRDOM_SetDouble(QRDOM_AddChildElement(QRDOM_FindFirstChild(QRDOM_GetRootElement(calc.Doc()), "result"), "stein"),
                      "festigkeit", 12);
      CWandData stored;
      stored.ReadResults(calc.Doc());
      EXPECT_EQ(stored.results.strengthLabel.GetString(), std::string("Steinfestigkeitsklasse")) << what;
      EXPECT_EQ(stored.results.strengthValue, 12.0) << what;
    }
  }
}

TEST_F(WallEngines, BasementWallUnderEarthPressure) {
  // A 2.50 m basement wall (the approximation allows 2.60 m).
  auto basement = [](CWandData& d) {
    d.nago.geschossart = 2;
    d.nago.hoehe = 2.5;
    d.hobe.erd_vorhanden = 1;
    d.hobe.erd_hoehe = 2.0;
    d.hobe.erd_gewicht = 19.0;
    d.hobe.erd_beiwert = 0.33;
    d.hobe.erd_auflast = 0.0;
  };
  // Own weight (14·0.24 + 0.5)·2.5 = 9.65 kN; normal force at he/2 = 1 m:
  // 55.24 + 9.65·1.5/2.5 = 61.03 kN/m. Lower bound ρe h he²/(20 t) =
  // 19·2.5·4/(20·0.24) = 39.5833 kN/m.
  WallCalc a(MdFamily::A, "M1", basement);
  ASSERT_EQ(a.abbruch, 0) << a.message;
  ExpectFour(a.R().load.normalkraft, 61.03, "normalkraft");
  ExpectFour(a.R().load.min_n, 39.583333, "min_n");
  ExpectFour(a.R().load.max_n, 0.45 * 0.24 * 1.2 * 1000, "max_n");
  EXPECT_EQ(a.R().load.erlaubt, 1);
  WallCalc e(MdFamily::E, "M2", basement);
  ASSERT_EQ(e.abbruch, 0) << e.message;
  EXPECT_TRUE(e.R().normalForce.present);
  ExpectFour(e.R().normalForce.n1_limd, 39.583333, "n1_limd");
  ExpectFour(e.R().normalForce.n1_rd, 0.24 * 0.85 * 5.0 / 1.5 / 3 * 1000, "n1_rd");
  // A lighter load from above falls below the lower bound: not allowed.
  WallCalc light(MdFamily::A, "M1", [&](CWandData& d) {
    basement(d);
    d.geso.last_auflg = 0.0;
    d.geso.wand_hoehe = 0.0;
  });
  EXPECT_EQ(light.R().load.erlaubt, 0);
  // Each bound stands with the force it bounds, the relation and the share
  // of it that is used (39.5833/61.03 = 0.648588), held or not.
  const std::string text = a.PlainText();
  for (const char* row : {"Untere Grenze: Normalkraft ständig ≥ ρe·h·he²/(20·t)",
                          "Normalkraft ständig ≥ untere Grenze: 61.03 kN/m ≥ 39.58 kN/m (ρe·h·he²/(20·t)) eingehalten",
                          "Ausnutzung untere Grenze/Normalkraft ständig\t0.6486",
                          "Obere Grenze: größte Normalkraft ≤ 0.45·t·σ0",
                          " kN/m ≤ 129.60 kN/m (0.45·t·σ0) eingehalten"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  const std::string lightText = light.PlainText();
  EXPECT_NE(lightText.find("kN/m < 39.58 kN/m (ρe·h·he²/(20·t)) nicht eingehalten"), std::string::npos) << lightText;
  // The check's utilisation stands in its block like every other check's, so
  // a reader that takes the largest "ausnutzung" (the host's verdict) sees it:
  // the larger of lower bound / permanent force and largest force / bound.
  for (const WallCalc* calc : {&a, &e}) {
    int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(calc->Doc()), "result");
    int block = QRDOM_FindFirstChild(result, calc == &a ? "auflast" : "normalkraft");
    ASSERT_NE(block, 0);
    const double permanent = QRDOM_GetDouble(block, calc == &a ? "normalkraft" : "n1_edinf");
    const double lower = QRDOM_GetDouble(block, calc == &a ? "min_n" : "n1_limd");
    ExpectFour(QRDOM_GetDouble(block, "ausnutzung"), lower / permanent, "ausnutzung");
  }
  // The approximation's limits, each just inside and just outside: outside,
  // the simplified method aborts naming the condition, the exact method
  // says the approximation does not apply and keeps the earth pressure in
  // the wall's bending.
  struct Limit {
    const char* what;
    MdFamily family;
    std::function<void(CWandData&)> inside, outside;
    const char* message;
  };
  const Limit limits[] = {
      {"clear height", MdFamily::A, [](CWandData& d) { d.nago.hoehe = 2.6; },
       [](CWandData& d) { d.nago.hoehe = 2.61; }, "h = 2.610 m > 2.60 m"},
      {"thickness", MdFamily::B,
       [](CWandData& d) {
         d.nago.dicke = 24.0;
         d.nago.a = 24.0;
       },
       [](CWandData& d) {
         d.nago.dicke = 23.5;
         d.nago.a = 23.5;
       },
       "t = 0.235 m < 0.240 m"},
      {"fill, DIN", MdFamily::B, [](CWandData& d) { d.hobe.erd_hoehe = 2.5; },
       [](CWandData& d) { d.hobe.erd_hoehe = 2.51; }, "he = 2.510 m > h"},
      {"fill, Eurocode", MdFamily::E, [](CWandData& d) { d.hobe.erd_hoehe = 2.875; },
       [](CWandData& d) { d.hobe.erd_hoehe = 2.9; }, "he = 2.900 m > 1.15 h"},
      {"surcharge", MdFamily::A, [](CWandData& d) { d.hobe.erd_auflast = 5.0; },
       [](CWandData& d) { d.hobe.erd_auflast = 5.1; }, "Geländeauflast p = 5.10"},
  };
  for (const Limit& l : limits) {
    WallCalc in(l.family, "M1", [&](CWandData& d) {
      basement(d);
      l.inside(d);
    });
    EXPECT_EQ(in.abbruch, 0) << l.what << ": " << in.message;
    WallCalc out(l.family, "M1", [&](CWandData& d) {
      basement(d);
      l.outside(d);
    });
    EXPECT_EQ(out.abbruch, 1) << l.what;
    EXPECT_NE(out.message.find("Kellerwand nicht anwendbar"), std::string::npos) << l.what << ": " << out.message;
    EXPECT_NE(out.message.find(l.message), std::string::npos) << l.what << ": " << out.message;
    WallCalc exact(l.family, "M2", [&](CWandData& d) {
      basement(d);
      l.outside(d);
    });
    EXPECT_EQ(exact.abbruch, 0) << l.what << ": " << exact.message;
    if (l.family != MdFamily::E) {
      EXPECT_EQ(exact.R().load.erlaubt, 0) << l.what;
    }
    // The approximation that does not apply writes no utilisation: the
    // largest one written (the host's verdict) is the printout's.
    EXPECT_NEAR(exact.LargestWritten(), exact.PrintedLargest(), 5e-5) << l.what << "\n" << exact.PlainText();
  }
  // A 2.70 m basement wall under DIN 1053-100 lies outside the
  // approximation (h ≤ 2.60 m): its ratio 42.75/61.80 = 0.6917 is printed
  // "nicht anwendbar", and the largest utilisation written is that of the
  // checks that apply, the printout's (before, the host's verdict took
  // 0.69): Kah 0.1, mid-height max N = 1.35·(55.24 + 10.422/2) + 1.5·14.5 =
  // 103.35885 kN, MEd = 2.980547/2 + 2.559842 (earth pressure 1.35·, wind
  // 1.5·, their largest sum along the height) = 4.050115 kNm, em = 0.039185
  // + 2.43/450 = 0.044585, Φm = 1.14·(1 − 2·em/t) − 0.024·10.125 = 0.473443,
  // NEd/NRd = 103.35885/(0.473443·0.24·2833.33) = 0.321049 (the permanent
  // loads with 1.0 take the earth pressure with 1.0 too; before, 60.451 kN
  // with the earth pressure's moment times 1.35 gave 0.349355).
  WallCalc tall(MdFamily::B, "M2", [&](CWandData& d) {
    basement(d);
    d.nago.hoehe = 2.7;
    d.hobe.erd_beiwert = 0.1;
  });
  ASSERT_EQ(tall.abbruch, 0) << tall.message;
  const int block =
      QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(tall.Doc()), "result"), "auflast");
  ASSERT_NE(block, 0);
  EXPECT_EQ(QRDOM_GetDoubleWithDefault(block, "ausnutzung", -1, 1), -1);
  EXPECT_NEAR(tall.LargestWritten(), tall.PrintedLargest(), 5e-5) << tall.PlainText();
  ExpectFour(tall.LargestWritten(), 0.321049, "2.70 m basement wall, DIN 1053-100");
}

// A shear wall is loaded in its plane by what its norm's pages show.
TEST_F(WallEngines, ShearWallInPlane) {
  // DIN 1053-100 9.9.5: VEd = 1.5·5 = 7.5 kN, MEd = 18.75 kNm against the
  // permanent 65.855 kN: e = 0.284716 > b/6, lc = 3(0.5 − e) = 0.645851 m;
  // h/b = 2.75 ≥ 2: c = 1.5; τ = 1.5·7.5/(0.24·lc) = 0.0725787 MN/m²;
  // σDd = 65.855/(0.24·lc) = 0.424860; fbt,cal = 0.032·12 = 0.384, fvlt =
  // 0.45·0.384·√(1 + σDd/0.384) = 0.250793 < fvk0 + 0.4σDd = 0.18 +
  // 0.169944: fvd = 0.250793/1.5 = 0.167196. The block's utilisation is the
  // larger of the shear (0.434094) and the gaping check (e_k = 12.5/65.855
  // = 0.189811 against b/3: 0.569434).
  WallCalc b(MdFamily::B, "M1", InPlane(MdFamily::B, 5.0));
  ASSERT_EQ(b.abbruch, 0) << b.message;
  const WandShearCase& q = b.R().shear[kWandFoot].cases[1];
  EXPECT_TRUE(q.present);
  ExpectFour(q.vorh_tau, 0.0725787, "vorh_tau");
  ExpectFour(q.zul_tau, 0.167196, "fvd");
  ExpectFour(q.ausnutzung, 0.569434, "ausnutzung");
  // Twice the design moment of the gaping limit: the compressed length is gone.
  WallCalc gaping(MdFamily::B, "M1", InPlane(MdFamily::B, 20.0));
  EXPECT_EQ(gaping.R().shear[kWandFoot].cases[1].ausnutzung, 1000.0);
  // Under characteristic loads the joint may gape to the centroid, e ≤ b/3:
  // e = 2.5 W/65.855 (the permanent normal force at the foot) is b/3 at
  // W = 8.7807 kN. Just outside the check fails by the gaping (8.9 kN:
  // e = 0.337864, 1.01359) in both families and the printout says so; the
  // design moment 1.5·8.9·2.5 leaves no compressed length at all (1000).
  for (MdFamily family : {MdFamily::B, MdFamily::E}) {
    for (const auto& loadCase : {std::pair{8.7, false}, std::pair{8.9, true}}) {
      // Named copies: a lambda may not capture a structured binding (clang).
      const double load = loadCase.first;
      const bool fails = loadCase.second;
      WallCalc c(family, family == MdFamily::E ? "M2" : "M1", InPlane(family, load));
      ASSERT_EQ(c.abbruch, 0) << c.message;
      double u = family == MdFamily::E ? c.R().shearEC[kWandFoot].ausnutzung
                                       : c.R().shear[kWandFoot].cases[1].ausnutzung;
      bool said = c.Printout().find("ber den Schwerpunkt") != std::string::npos;
      EXPECT_EQ(said, fails) << NormOf(family) << " " << load;
      if (fails) {
        EXPECT_GE(u, 2.5 * load / 65.855 * 3) << NormOf(family);
      }
    }
  }
  // DIN 1053-100 never reads the point loads, which none of its pages
  // shows; the fixed-end moments of the storey above's "Zusätzliche Lasten"
  // (kNm for a shear wall) act in the plane: 12.5 kNm variable gives the
  // moments above without a shear force (τ 0, the gaping 0.569434 governs).
  WallCalc hidden(MdFamily::B, "M1", [](CWandData& d) {
    InPlane(MdFamily::B, 5.0)(d);
    d.hobe.scheibe_G = 1e9;
    d.hobe.scheibe_Wd = 50.0;
  });
  EXPECT_EQ(hidden.Printout(), b.Printout());
  WallCalc moment(MdFamily::B, "M1", [](CWandData& d) {
    d.nago.scheibe = 1;
    d.geso.last_vollq = 12.5;
  });
  ASSERT_EQ(moment.abbruch, 0) << moment.message;
  EXPECT_EQ(moment.R().shear[kWandFoot].cases[1].vorh_tau, 0.0);
  ExpectFour(moment.R().shear[kWandFoot].cases[1].ausnutzung, 0.569434, "moment");
  // The wind on a shear wall's end face does not also act on its face (M2):
  // no plate shear at the head, no moment of wind at mid-height.
  WallCalc plate(MdFamily::B, "M2"), sheared(MdFamily::B, "M2", [](CWandData& d) { d.nago.scheibe = 1; });
  ASSERT_EQ(sheared.abbruch, 0) << sheared.message;
  EXPECT_TRUE(plate.R().shear[kWandHead].cases[1].present);
  EXPECT_FALSE(sheared.R().shear[kWandHead].cases[1].present);
  EXPECT_NE(plate.PlainText().find("Moment aus Wind"), std::string::npos);
  EXPECT_EQ(sheared.PlainText().find("Moment aus Wind"), std::string::npos);
  EXPECT_NE(sheared.PlainText().find("Wind auf die Stirnfläche"), std::string::npos);
  // The Eurocodes' M2 takes the point loads whatever the hidden "Beanspr."
  // stores (InPlane leaves it a plate); a stored shear wall without loads
  // is a plate. M1 shows no in-plane loads and reads none.
  WallCalc e(MdFamily::E, "M2", InPlane(MdFamily::E, 5.0));
  ASSERT_EQ(e.abbruch, 0) << e.message;
  EXPECT_TRUE(e.R().shearEC[1].present);
  EXPECT_GT(e.R().shearEC[1].resistance, 0);
  WallCalc ePlate(MdFamily::E, "M2"), eStored(MdFamily::E, "M2", [](CWandData& d) { d.nago.scheibe = 1; });
  EXPECT_EQ(eStored.Printout(), ePlate.Printout());
  WallCalc eM1(MdFamily::E, "M1"), eM1Loads(MdFamily::E, "M1", [](CWandData& d) {
    InPlane(MdFamily::A, 5.0)(d);
    d.hobe.scheibe_G = 1e9;
  });
  ASSERT_EQ(eM1Loads.abbruch, 0) << eM1Loads.message;
  EXPECT_EQ(eM1Loads.Printout(), eM1.Printout());
  // DIN 1053-1's pages load the wall as a plate only: a stored shear-wall
  // loading (from a position made under another norm) and its in-plane
  // loads (also ones beyond their range) give the plate's result, printout
  // included: M1 without a shear check, M2 with the plate shear of the wind.
  for (const char* module : {"M1", "M2"}) {
    const bool m1 = std::string(module) == "M1";
    WallCalc aPlate(MdFamily::A, module);
    WallCalc stored(MdFamily::A, module, [&](CWandData& d) {
      InPlane(MdFamily::A, 5.0)(d);
      d.hobe.scheibe_G = 1e9;
    });
    ASSERT_EQ(aPlate.abbruch, 0) << module << ": " << aPlate.message;
    ASSERT_EQ(stored.abbruch, 0) << module << ": " << stored.message;
    EXPECT_EQ(stored.Printout(), aPlate.Printout()) << module;
    EXPECT_EQ(stored.PlainText().find("Wandebene"), std::string::npos) << module;
    EXPECT_EQ(stored.R().shear[kWandFoot].cases[1].present, !m1) << module;
  }
}

// The upper limit of the joints' shear strength is formed from the units:
// max τ = 0.014/0.012/0.010·βNSt (DIN 1053-1 6.9.5), fvlt from fbt,cal
// (DIN 1053-100 9.9.5, DIN EN 1996-1-1/NA NDP 3.6.2 (3)). A material
// without a unit strength class (engine e: neither fbt,cal nor a class
// named) is refused naming what is missing, by the engine and the input
// check alike (before, the DIN input check said nothing), under every norm, never
// computed with σ0HS or fvk0 alone: that stand-in gave engine e
// τ/(fvk0/γM) = 0.0725787/0.12 = 0.6048, met, where a hollow unit with
// fbt,cal 0.10 gives 1.0560. The shear wall of ShearWallInPlane (5 kN at
// 2.5 m) with the smallest class, 2, of hollow blocks, or the record's
// fbt,cal 0.10 (DIN 1053-1 has no shear wall, and its plate shear needs no
// class: PlateShearUnderDin1053Part1NeedsNoUnitClass); natural stone,
// which has no unit class, without its stone strength (fbk 5 and the
// smallest share give fbt,cal = 0.020·5 = 0.10, as e's record):
// b, e: lc = 3·(0.5 − 18.75/65.855) = 0.645851, σDd = 0.424860, τ =
// 1.5·7.5/(0.24·lc) = 0.0725787; b: fbt,cal = 0.020·2 = 0.04, fvlt =
// 0.45·0.04·√(1 + σDd/0.04) = 0.0613625, fvd = 0.0409084: 1.77418; e: fvlt =
// 0.45·0.10·√(1 + σDd/0.10) = 0.103094, fvd = 0.0687294: 1.05601.
TEST_F(WallEngines, ShearWithoutTheUnitsStrengthIsRefused) {
  auto din = [&](MdFamily family, int unitClass) {
    return [=](CWandData& d) {
      InPlane(family, 5.0)(d);
      d.nago.mate.festigkeit = unitClass;  // tenths
      d.nago.mate.steinart = 2;
    };
  };
  auto natural = [&](double fbk) {
    return [=](CWandData& d) {
      InPlane(MdFamily::B, 5.0)(d);
      d.steu.berart = 1;
      d.steu.eignung = 1;
      d.nago.mate.gesteinsart = 0;
      d.nago.mate.gueteklasse = 3;  // N4: its table's rows begin at 5 MN/m²
      d.nago.mate.fbk = fbk;
      d.nago.mate.festigkeit = 120;
      d.nago.mate.steinart = 0;
    };
  };
  auto ec = [&](double fbtcal) {
    return [=](CWandData& d) {
      InPlane(MdFamily::E, 5.0)(d);
      d.nago.mateEC.fbtcal = fbtcal;
      d.nago.mateEC.nameKlasse = "";
    };
  };
  const struct {
    MdFamily family;
    int norm;
    const char* module;
    std::function<void(CWandData&)> none, given;
    const char* names;
    double strength, utilisation;  // with the class or fbt,cal given
    const char* said;              // by the input check
  } cases[] = {
      {MdFamily::B, 10, "M1", din(MdFamily::B, 0), din(MdFamily::B, 20), "Material: Stein-/Mauerw.festigk. (in der Datei: Attribut 'festigkeit') = 0", 0.0409084,
       1.77418, "NAGE Material: Stein-/Mauerw.festigk. nicht definiert (die Schubfestigkeit braucht sie)"},
      {MdFamily::B, 10, "M1", natural(0), natural(5),
       "Material: Gesteinsfestigkeit (in der Datei: Attribut 'fbk') = 0: muss größer als 0 sein (die Schubfestigkeit "
       "braucht die Gesteinsfestigkeit)",
       0.0687294, 1.05601, "NAGE Material: Gesteinsfestigkeit nicht definiert (die Schubfestigkeit braucht sie)"},
      {MdFamily::E, 36, "M2", ec(0), ec(0.10), "Material (Eurocode): char. Steinzugfestigkeit fbt,cal (in der Datei: Attribut 'fbtcal') = 0",
       0.0687294, 1.05601,
       "NAGE Material (Eurocode): char. Steinzugfestigkeit fbt,cal nicht definiert (keine Steinfestigkeitsklasse "
       "gewählt)"},
      {MdFamily::E, 35, "M2", ec(0), ec(0.10), "Material (Eurocode): char. Steinzugfestigkeit fbt,cal (in der Datei: Attribut 'fbtcal') = 0",
       0.0687294, 1.05601,
       "NAGE Material (Eurocode): char. Steinzugfestigkeit fbt,cal nicht definiert (keine Steinfestigkeitsklasse "
       "gewählt)"},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.norm) + " " + c.module;
    WallCalc none(c.family, c.module, c.none, {}, c.norm);
    EXPECT_EQ(none.abbruch, 1) << what;
    EXPECT_NE(none.message.find(c.names), std::string::npos) << what << ": " << none.message;
    EXPECT_EQ(none.PlainText().find("Nachweis erf"), std::string::npos) << what;
    // The input check names it too, from the same answer.
    std::string said;
    for (const std::string& text : rangeprobe::PlausibilityTexts<CWandData>(none.Doc()))
      if (text.rfind("NAG", 0) == 0) said += text + "\n";
    EXPECT_EQ(said, std::string(c.said) + "\n") << what;
    WallCalc given(c.family, c.module, c.given, {}, c.norm);
    ASSERT_EQ(given.abbruch, 0) << what << ": " << given.message;
    if (c.family == MdFamily::E) {
      ExpectFour(given.R().shearEC[kWandFoot].ausnutzung, c.utilisation, what);
      ExpectFour(given.R().shearEC[kWandFoot].resistance, c.strength * 0.24 * 0.645851 / 1.5 * 1000, what);
    } else {
      ExpectFour(given.R().shear[kWandFoot].cases[1].zul_tau, c.strength, what);
      ExpectFour(given.R().shear[kWandFoot].cases[1].ausnutzung, c.utilisation, what);
    }
  }
}

TEST_F(WallEngines, TheStoreyBelowGivesTheFrameMomentAtTheFoot) {
  // A 30 cm wall below and a slab on the right fixed at its far end (l = 5 m,
  // 22 cm, g 7, q 3 kN/m²): walls 4·5000·t³/12/2.75 = 8.378182 and 16.363636,
  // slab 4·30000·0.22³/12/5 = 21.296; km = 21.296/24.741818 = 0.860729,
  // η = 0.784818, share = 8.378182/46.037818 = 0.181985; fixed-end moments
  // 7·5²/12 and 3·5²/12: M_g = 2.082863, M_q = 0.892655 kNm. The slab's
  // modulus is that of the storey below's material.
  auto below = [](CWandData& d) {
    d.gesu.wand_hoehe = 2.75;
    d.gesu.wand_dicke = 30.0;
    d.gesu.wand_breite = 1.0;
    d.gesu.mateEC.EDecke = 30000.0;
    SlabBelow(d, 2);
  };
  WallCalc e(MdFamily::E, "M2", below);
  ASSERT_EQ(e.abbruch, 0) << e.message;
  ExpectFour(e.R().eccentricity[kWandFoot].mg, 2.082863, "mgfk");
  ExpectFour(e.R().eccentricity[kWandFoot].mq, 0.892655, "mqfk");
  WallCalc base(MdFamily::E, "M2");
  EXPECT_GT(e.R().compression[kWandFoot].ausnutzung, base.R().compression[kWandFoot].ausnutzung);
  // The DIN families take the 5% rule: half of 0.05·F·l into the foot,
  // F = 3/8·7·5 = 13.125 and 3/8·3·5 = 5.625: 1.35·1.640625 + 1.5·0.703125.
  WallCalc b(MdFamily::B, "M2", below);
  ExpectFour(b.R().stress[kWandFoot].cases[kWandMaxN].moment, 3.26953125, "foot, 5% rule");
}

// The fixed-end moments the load pop-up shows act under the DIN norms too
// (the global-safety norm's one row, the other's permanent and variable
// parts): the wall takes its stiffness share, t³/h against the wall across
// the joint (1/2 at the standard wall's head), where that exceeds the 5 %
// rule's; the row the norm's pop-up hides changes nothing. The head's
// eccentricity then reaches the t/3 its clause allows.
TEST_F(WallEngines, TheFixedEndMomentsThePopUpShowsActUnderTheDinNorms) {
  WallCalc a(MdFamily::A, "M2", [](CWandData& d) {
    d.geso.last_voll = 40.0;
    d.geso.last_vollg = 90.0;
  });
  ASSERT_EQ(a.abbruch, 0) << a.message;
  EXPECT_NE(a.PlainText().find("Moment am Wandkopf, ständig\t20.000 kNm"), std::string::npos) << a.PlainText();
  WallCalc b(MdFamily::B, "M2", [](CWandData& d) {
    d.geso.last_vollg = 40.0;
    d.geso.last_vollq = 12.0;
    d.geso.last_voll = 90.0;
  });
  ASSERT_EQ(b.abbruch, 0) << b.message;
  const std::string text = b.PlainText();
  EXPECT_NE(text.find("Moment am Wandkopf, ständig\t20.000 kNm"), std::string::npos) << text;
  EXPECT_NE(text.find("Moment am Wandkopf, veränderlich\t6.000 kNm"), std::string::npos) << text;
  EXPECT_NE(text.find("Knotenmoment = max(5%-Regel; Anteil·Volleinspannmoment·b)"), std::string::npos);
  for (MdFamily family : {MdFamily::A, MdFamily::B}) {
    WallCalc base(family, "M2");
    EXPECT_GT((family == MdFamily::A ? a : b).Worst(), base.Worst());
  }
}

}  // namespace wallengines
