// The masonry-wall engines' printout (wallcalc.h): each value with its
// formula, relation and limit, the cases named and the input echoed, the
// page's captions, headings kept with their rows.
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "printoutcheck.h"
#include "wallcalc.h"
#include "wandpagecaptions.h"

namespace wallengines {

// The simplified method's conditions as a checker reads them: the
// position's value, its relation and the limit, never a limit in the value
// column as if it were the position's. The standard wall is an outer wall
// of 24 cm, 2.75 m high, under a 4.5 m slab on the left carrying 2.0
// kN/m² (12·t = 2.88 m); an inner wall of 24 cm has no height limit, one of
// 17.5 cm 2.75 m.
TEST_F(WallEngines, SimplifiedConditionsPrintValueRelationAndLimit) {
  const struct {
    const char* what;
    std::function<void(CWandData&)> change;
    std::vector<const char*> rows;
  } kCases[] = {
      {"outer wall",
       {},
       {"Wanddicke t = 0.240 m ≥ 0.175 m (einschalige Außenwand)",
        "lichte Geschosshöhe h = 2.750 m ≤ 2.880 m (Außenwand, t ≥ 0.240 m: 12·t)",
        "Nutzlast der Decke links q = 2.00 kN/m² ≤ 5.00 kN/m²", "Deckenstützweite links l = 4.500 m ≤ 6.000 m"}},
      {"inner wall",
       [](CWandData& d) { InnerWall(d, 5.0); },
       {"Wanddicke t = 0.240 m ≥ 0.115 m", "lichte Geschosshöhe h = 2.750 m: keine Grenze (Innenwand, t ≥ 0.240 m)",
        "Deckenstützweite rechts l = 5.000 m ≤ 6.000 m"}},
      {"thin inner wall",
       [](CWandData& d) {
         InnerWall(d);
         Thickness(d, 17.5);
       },
       {"Wanddicke t = 0.175 m ≥ 0.115 m", "lichte Geschosshöhe h = 2.750 m ≤ 2.750 m (t < 0.240 m)"}},
  };
  for (const auto& k : kCases) {
    WallCalc c(MdFamily::B, "M1", k.change);
    ASSERT_EQ(c.abbruch, 0) << k.what << ": " << c.message;
    const std::string text = c.PlainText();
    for (const char* row : k.rows) EXPECT_NE(text.find(std::string(row) + "\n"), std::string::npos) << k.what << ": " << row << "\n" << text;
    for (const char* limitAsValue : {"größte lichte Geschosshöhe", "größte Nutzlast"})
      EXPECT_EQ(text.find(limitAsValue), std::string::npos) << k.what;
  }
}

// A DIN strength is marked by where it comes from, whatever the design
// kind: recipe masonry of solid units of class 12 in NM IIa has σ0 = 1.6
// MN/m² (DIN 1053-1 Table 4a) and fk = 5.0 MN/m² (DIN 1053-100); entered as
// such under "Nachrechnen" it is the table's value, another value is the
// input; the printout names the design kind.
TEST_F(WallEngines, DinStrengthIsMarkedByWhereItComesFrom) {
  const struct {
    MdFamily family;
    int berart;
    double value;
    const char* row;
    bool table;
  } kCases[] = {
      {MdFamily::A, 1, 1.6, "Grundwert der zul. Druckspannung σ0 (Tabellenwert)\t1.600 MN/m²", true},
      {MdFamily::A, 1, 1.5, "Grundwert der zul. Druckspannung σ0 (Eingabe)\t1.500 MN/m²", false},
      // "Bemessung": the table's value of the class the design takes (class
      // 2 for this wall), whatever was entered.
      {MdFamily::A, 0, 1.5, "Grundwert der zul. Druckspannung σ0 (Tabellenwert)\t0.500 MN/m²", true},
      {MdFamily::B, 1, 5.0, "Druckfestigkeit fk (Tabellenwert)\t5.000 MN/m²", true},
      {MdFamily::B, 1, 4.0, "Druckfestigkeit fk (Eingabe)\t4.000 MN/m²", false},
  };
  for (const auto& k : kCases) {
    const std::string what = std::to_string(NormOf(k.family)) + " berart " + std::to_string(k.berart) + " " +
                             std::to_string(k.value);
    WallCalc c(k.family, "M1", [&k](CWandData& d) {
      d.steu.berart = k.berart;
      d.steu.eignung = 1;
      WandMateRecord& m = d.nago.mate;
      m.gesteinsart = 1;
      m.steinart = 0;
      m.festigkeit = 120;
      m.moertel = 0;
      m.moertelgruppe = 2;
      if (k.family == MdFamily::A)
        m.sigma0 = k.value;
      else
        m.fk = k.value;
    });
    ASSERT_EQ(c.abbruch, 0) << what << ": " << c.message;
    const std::string text = c.PlainText();
    EXPECT_NE(text.find(k.row), std::string::npos) << what << "\n" << text;
    EXPECT_EQ(text.find("Tabellenwert: ") != std::string::npos, k.table) << what;
    EXPECT_NE(text.find(k.berart == 0 ? "Berechnungsart: Bemessung" : "Berechnungsart: Nachrechnen"), std::string::npos)
        << what;
  }
}

// The rows a checker retraces the design values from carry their formula:
// the wall's own weight, the combination of each case, the wind's moment
// and shear force and τ across the wall (worked example b, M2: w = 0.64
// kN/m, h = 2.75 m: VEd = 1.5·0.64·2.75/2 = 1.32 kN, τ = 1.5·1.32/(1.0·0.24)
// = 0.00825 MN/m², MEd = 1.5·0.64·2.75²/8 = 0.9075 kNm) with the plate
// shear strength's rule, and fbt,cal of a shear wall under the clause of
// its share.
TEST_F(WallEngines, DesignValuesAreNamedWithTheirFormula) {
  WallCalc c(MdFamily::B, "M2");
  ASSERT_EQ(c.abbruch, 0) << c.message;
  const std::string text = c.PlainText();
  for (const char* row :
       {"Eigengewicht der Wand Gw = (γw·t + Putz)·h·b\t",
        "max N = γG·Ng + γQ·Nq mit γG·Mg + γQ·Mq (γG = 1.35, γQ = 1.50, alle Lasten)",
        "die ständigen Lasten des Tragwerks alle mit γG oder alle mit γG,inf = 1.0. An jeder Stelle neben max N "
        "(Anordnung 1) die ungünstigste der übrigen 7 Anordnungen, benannt mit ihrer Nummer.",
        "Veränderliche Lasten: Decke am Wandkopf links, Last von oben.", "Moment aus Wind MEd = γQ·w·h²/8\t0.90",
        "VEd = γQ·w·h/2\t1.32 kN", "vorh τ = 1.5·VEd/(b·t)\t0.008", "fvd = (fvk0 + 0.6·σ)/γM"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  WallCalc shearWall(MdFamily::B, "M1", InPlane(MdFamily::B, 5.0));
  ASSERT_EQ(shearWall.abbruch, 0) << shearWall.message;
  const char* fbtcal = "Rechnerische Steinzugfestigkeit nach DIN 1053-100 9.9.5 (Vollsteine)\nSteinfestigkeitsklasse fst\t";
  EXPECT_NE(shearWall.PlainText().find(fbtcal), std::string::npos) << shearWall.PlainText();
  for (const char* bare : {"\nvorh τ\t", "\nQuerkraft VEd\t", "\nEigengewicht der Wand\t"})
    EXPECT_EQ(text.find(bare), std::string::npos) << bare;
}

// A heading stays on one page with its formula lines and the first row
// after them: under "Wandmitte" (its heading and the three lines of Φm's
// rule) every paragraph up to the first row is kept with the next, so the
// heading and its formulas never close a page apart from their rows.
TEST_F(WallEngines, AHeadingKeepsItsFormulasWithTheFirstRow) {
  WallCalc c(MdFamily::E, "M2");
  ASSERT_EQ(c.abbruch, 0) << c.message;
  const std::string rtf = c.Printout();
  const size_t heading = rtf.find("\\b Wandmitte");
  ASSERT_NE(heading, std::string::npos);
  const size_t firstRow = rtf.find("\\pard\\tx", heading);
  ASSERT_NE(firstRow, std::string::npos);
  int paragraphs = 0;
  for (size_t at = rtf.rfind("\\pard", heading); at < firstRow; at = rtf.find("\\pard", at + 1)) {
    EXPECT_EQ(rtf.compare(at, 11, "\\pard\\keepn"), 0) << rtf.substr(at, 80);
    ++paragraphs;
  }
  EXPECT_EQ(paragraphs, 4);
  // The rows themselves flow.
  EXPECT_NE(rtf.compare(firstRow, 11, "\\pard\\keepn"), 0);
}

// The verdict "größte Ausnutzung" stays on the page of the last rows it
// sums up: the two paragraphs before it are kept with it.
TEST_F(WallEngines, TheVerdictStaysOnThePageOfTheRowsItSumsUp) {
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E})
    for (const char* module : {"M1", "M2"}) {
      SCOPED_TRACE(std::string(module) + " " + std::to_string(static_cast<int>(family)));
      WallCalc c(family, module);
      ASSERT_EQ(c.abbruch, 0) << c.message;
      const std::string rtf = c.Printout();
      size_t at = rtf.rfind("\\pard", rtf.rfind("gr\\'f6\\'dfte Ausnutzung"));
      ASSERT_NE(at, std::string::npos);
      for (int kept = 0; kept < 2; ++kept) {
        at = rtf.rfind("\\pard", at - 1);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(rtf.compare(at, 11, "\\pard\\keepn"), 0) << rtf.substr(at, 80);
      }
    }
}

// The printout as a checker reads it: every label in words (no result
// element's name), both normal-force cases named under every norm, the input
// that N and M come from echoed, the fire resistance by its name, one
// notation (labels within 52 characters before the value).
TEST_F(WallEngines, PrintoutNamesItsCasesAndEchoesItsInput) {
  auto basement = [](CWandData& d) {
    d.nago.geschossart = 2;
    d.nago.hoehe = 2.5;
    d.hobe.erd_vorhanden = 1;
    d.hobe.erd_hoehe = 2.0;
    d.hobe.erd_gewicht = 19.0;
    d.hobe.erd_beiwert = 0.33;
  };
  struct Case {
    MdFamily family;
    const char* module;
    std::function<void(CWandData&)> change;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {MdFamily::A, "M2", basement,
       {"Wandnachweis nach DIN 1053-1, genaueres Verfahren (7.9.1, 7.9.2)", "Genaueres Verfahren (M2)", "Geschossart: Kellergeschoss, 2-seitig gehalten",
        "Deckenauflagertiefe a\t0.240 m", "Last von oben, ständig\t30.00 kN/m", "Last von oben, veränderlich\t10.00 kN/m",
        "Decke oben links: l = 4.500 m, Dicke 0.200 m, Breite 1.000 m, anderes Ende gelenkig; die Wand ist Endauflager.",
        "Flächenlast ständig g\t6.50 kN/m²", "Auflagerkraft ständig Fg\t14.63 kN", "Eigengewicht der Wand darüber (γw·t + Putz)·h·b\t10.62 kN",
        "Wichte des Mauerwerks γw\t14.00 kN/m³", "Windstaudruck q\t0.800 kN/m²",
        "Druck- und Sogbeiwert nach DIN 1055-4:1986-08 (geschlossene Baukörper), keine Eingabe",
        "Winddruckbeiwert cp (Luv)\t0.80", "Windsogbeiwert cp (Lee)\t-0.50", "Formfaktor für Einzelbauteile f\t", "Belastungsbreite B\t",
        "Windlast w = q·max(|cp|; |Sog|)·f·B\t0.640 kN/m", "Anschütthöhe he\t2.000 m", "spez. Bodengewicht ρe\t19.00 kN/m³",
        "Anordnung 2: N\t", "max N: N\t", "max N: M\t", "zentrisch: wie max N.", "exzentrisch: wie max N.",
        "Ungewollte Ausmitte: nach DIN 1053-1 7.9.2 nur in halber Wandhöhe"}},
      {MdFamily::E, "M2",
       [](CWandData& d) {
         d.rating = 3;
         d.criteria = 1;
       },
       {"Wandnachweis nach DIN EN 1996-1-1 mit nationalem Anhang (6.1.2.2)",
        "Feuerwiderstand: REI 90 (Wand ist tragend und raumabschließend)",
        "der Brandschutznachweis wird hier nicht geführt", "max N: NEd\t", "Anordnung 7: NEd\t", "max N: NRd = Φ·A·fd\t", "fd = ζ·fk/γM\t",
        "Anordnung 7: Ausnutzung\t", "Ausnutzung (maßgebend)\t", "Wandmitte"}},
      {MdFamily::B, "M1", [](CWandData& d) { InnerWall(d); },
       {"Voraussetzungen des vereinfachten Verfahrens", "Wandart: Innenwand (Decken beidseitig)",
        "Gebäudehöhe ≤ 20 m", "die Wand ist Zwischenauflager (Decken beidseitig).", "max N: NEd\t", "min N: Φ\t", "Knicklänge hk\t2.475 m"}},
  };
  const std::regex spelled("\\b(gamma|sigma|tau|beta|zeta|eta|Phi|rho)\\b");
  for (const Case& c : cases) {
    WallCalc calc(c.family, c.module, c.change);
    const std::string what = std::to_string(NormOf(c.family)) + c.module;
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    const std::string text = calc.PlainText();
    for (const char* t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << what << ": " << t << "\n" << text;
    for (const char* name : {"m_minn", "m_maxn", "zent:", "exzent:", "exzent_ungewollt", "Klasse 3", "Kriterium"})
      EXPECT_EQ(text.find(name), std::string::npos) << what << ": " << name;
    std::smatch m;
    EXPECT_FALSE(std::regex_search(text, m, spelled)) << what << ": " << m.str();
    EXPECT_FALSE(std::regex_search(text, m, std::regex("Norm -?[0-9]"))) << what << ": " << m.str();
    ExpectLabelsBeforeTheValueColumn(text, what);
  }
  WallCalc e(MdFamily::E, "M2");
  int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(e.Doc()), "result");
  EXPECT_EQ(e.Printout().rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(QRDOM_GetIntWithDefault(result, "nElem", -1, 1), 1);
}

// Φ of the exact method is retraced from the rows printed under it: at the
// head e = |M|/N, ei = max(e + hk/450; 0.05·t) (family e) and Φ = 1 − 2·ei/t;
// at mid-height em = e + hk/450 (b; e with ek and the 0.05·t minimum as emk)
// and Φm = min(1.14·(1 − 2·em/t) − 0.024·hk/t; 1 − 2·em/t); NRd = Φ·A·fd.
// A wall stiff enough for hk/t > 15 shows the creep term of family e.
TEST_F(WallEngines, PhiIsRetracedFromTheTermsItsRowsPrint) {
  struct Case {
    MdFamily family;
    double height;  // m
  } cases[] = {{MdFamily::B, 2.75}, {MdFamily::E, 2.75}, {MdFamily::E, 4.5}};
  for (const Case& c : cases) {
    WallCalc calc(c.family, "M2", [&c](CWandData& d) { d.nago.hoehe = c.height; });
    const std::string what = std::to_string(NormOf(c.family)) + " h " + std::to_string(c.height);
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    const std::string text = calc.PlainText();
    // The value of the first row with the label after the heading.
    auto value = [&](const std::string& heading, const std::string& label) {
      size_t at = text.find("\n" + heading + "\n");
      at = at == std::string::npos ? at : text.find("\n" + label + "\t", at);
      EXPECT_NE(at, std::string::npos) << what << ": " << heading << " / " << label << "\n" << text;
      return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + label.size() + 2, nullptr);
    };
    const double t = value("Eingabe", "Dicke der Wand t"), hk = value("Knicklänge", "Knicklänge hk");
    const double fd = value("Baustoff", c.family == MdFamily::E ? "fd = ζ·fk/γM" : "fd = η·fk/γM");
    const bool e = c.family == MdFamily::E;
    // Head: rounding of the printed eccentricities (4 decimals) moves Φ by
    // less than 1e-3.
    const double eHead = value("Wandkopf", "max N: e = |M|/N");
    const double ei = e ? value("Wandkopf", "max N: ei = max(e + hk/450; 0.05·t)") : eHead;
    if (e) {
      EXPECT_NEAR(ei, std::max(eHead + hk / 450, 0.05 * t), 2e-4) << what;
    }
    const double phiHead = value("Wandkopf", "max N: Φ");
    EXPECT_NEAR(phiHead, 1 - 2 * ei / t, 1e-3) << what;
    EXPECT_NEAR(value("Wandkopf", "max N: NRd = Φ·A·fd"), phiHead * t * 1.0 * fd * 1000, 1.0) << what;
    // Mid-height.
    const double eMid = value("Wandmitte", "max N: e = |M|/N");
    const double em = value("Wandmitte", "max N: em = e + hk/450");
    EXPECT_NEAR(em, eMid + hk / 450, 2e-4) << what;
    double emk = em;
    if (e) {
      const double ek = value("Wandmitte", "max N: ek");
      const double phiInf = value("Baustoff", "Endkriechzahl φ∞");
      EXPECT_NEAR(ek, hk / t > 15 ? 0.002 * phiInf * hk / t * std::sqrt(t * em) : 0.0, 2e-4) << what;
      if (hk / t > 15) {
        EXPECT_GT(ek, 0) << what;
      }
      emk = value("Wandmitte", "max N: emk = max(em + ek; 0.05·t)");
      EXPECT_NEAR(emk, std::max(em + ek, 0.05 * t), 2e-4) << what;
    }
    const double phiMid = value("Wandmitte", "max N: Φm");
    EXPECT_NEAR(phiMid, std::min(1.14 * (1 - 2 * emk / t) - 0.024 * hk / t, 1 - 2 * emk / t), 1e-3) << what;
    EXPECT_NEAR(value("Wandmitte", "max N: NRd = Φm·A·fd"), phiMid * t * 1.0 * fd * 1000, 1.0) << what;
  }
}


// The wall's geometry and the horizontal-load pop-up's inputs are named in
// the printout by the captions of the page and the pop-up (the table the
// dialog tests read off the grids), with the formulas' symbols after them,
// under every family: a basement wall of the exact method with wind, earth
// pressure and a general load.
TEST_F(WallEngines, TheWallAndItsHorizontalLoadsAreNamedByThePagesCaptions) {
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E}) {
    WallCalc calc(family, "M2", [](CWandData& d) {
      d.nago.geschossart = 2;
      d.hobe.wind_vorhanden = 1;
      d.hobe.wind_staudruck = 0.8;
      d.hobe.wind_belabreite = 1.0;
      d.hobe.erd_vorhanden = 1;
      d.hobe.erd_hoehe = 1.5;
      d.hobe.erd_gewicht = 19.0;
      d.hobe.erd_beiwert = 0.33;
      d.hobe.erd_auflast = 2.0;
      d.hobe.erd_auflastg = 1.5;
      d.hobe.erd_auflastq = 0.5;
      d.hobe.allg_vorhanden = 1;
      d.hobe.allg_horiz = 0.5;
      d.hobe.allg_horizg = 0.3;
      d.hobe.allg_horizq = 0.2;
      d.hobe.allg_angriff = 1.0;
    });
    const char letter = family == MdFamily::A ? 'A' : family == MdFamily::B ? 'B' : 'E';
    const std::string what(1, letter);
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    const std::string text = "\n" + calc.PlainText();
    for (const WandInputCaption& c : WandInputCaptionTable()) {
      if (!std::strchr(c.families, letter)) continue;
      EXPECT_EQ(std::string(c.printed).rfind(c.caption, 0), 0u) << c.printed;
      EXPECT_NE(text.find("\n" + std::string(c.printed) + "\t"), std::string::npos) << what << ": " << c.printed << "\n" << text;
    }
  }
}

// A checker traces the foot: the storey below is echoed under its own
// heading with each member the joint at the foot takes, the wall below with
// its height and thickness (the frame's "anschließende Wand" stiffness, 4·E·
// 0.3³/12/3.0 = 15.000 MNm/m at E 5000, comes from them) and the slab it
// carries; that slab's support force goes into the wall below, so it is
// never listed among the loads from the storey above, and is printed only
// where the 5 % rule forms the foot's moment from it, named so. Every
// family lays out each section alike: max N, the worst other arrangement
// with its loads, then the governing utilisation (before, DIN 1053-1 and
// DIN 1053-100 printed the arrangement first and no governing row).
TEST_F(WallEngines, ThePrintoutEchoesTheFootsMembersAndLaysOutEverySectionAlike) {
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E}) {
    const std::string what = std::to_string(NormOf(family));
    WallCalc calc(family, "M2", [](CWandData& d) {
      d.gesu.wand_hoehe = 3.0;
      d.gesu.wand_dicke = 30.0;
      d.gesu.wand_breite = 1.0;
      d.gesu.mateEC.EDecke = 30000.0;
      SlabBelow(d, 1);
    });
    ASSERT_EQ(calc.abbruch, 0) << what << ": " << calc.message;
    const std::string text = calc.PlainText();
    // The text under a heading, up to the next of the given ones.
    auto section = [&text](const std::string& heading, std::initializer_list<const char*> next) {
      const size_t at = text.find("\n" + heading + "\n");
      if (at == std::string::npos) return std::string();
      size_t end = std::string::npos;
      for (const char* n : next) end = std::min(end, text.find("\n" + std::string(n) + "\n", at + 1));
      return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    };
    const std::string above = section("Lasten aus dem Geschoss darüber", {"Geschoss darunter (Knoten am Wandfuß)", "Wind"});
    EXPECT_EQ(above.find("Decke unten"), std::string::npos) << what << above;
    EXPECT_NE(above.find("Wand darüber: h = 2.750 m, t = 0.240 m"), std::string::npos) << what << above;
    const std::string below = section("Geschoss darunter (Knoten am Wandfuß)", {"Wind"});
    EXPECT_NE(below.find("Wand darunter: h = 3.000 m, t = 0.300 m, b = 1.000 m"), std::string::npos) << what << text;
    EXPECT_NE(below.find("Decke unten rechts: l = 5.000 m, Dicke 0.220 m"), std::string::npos) << what << below;
    EXPECT_EQ(below.find("Auflagerkraft ständig Fg"), std::string::npos) << what << below;
    EXPECT_EQ(below.find("Fg (in die Wand darunter, für M = 0.05·F·l)\t17.50 kN") != std::string::npos,
              family != MdFamily::E)
        << what << below;
    if (family == MdFamily::E) {
      EXPECT_NE(text.find("anschließende Wand: n = 4, 4·E·t³/(12·h)\t15.000 MNm/m"), std::string::npos) << text;
    }
    const std::string sections[3] = {section("Wandkopf", {"Wandfuß"}), section("Wandfuß", {"Wandmitte"}),
                                     section("Wandmitte", {"Schub senkrecht zur Wand (Wandkopf)"})};
    for (const std::string& sec : sections) {
      const size_t maxN = sec.find("\nmax N: "), other = sec.find("\nLastanordnung "),
                   governing = sec.rfind("\nAusnutzung (maßgebend)\t");
      ASSERT_NE(maxN, std::string::npos) << what << sec;
      ASSERT_NE(other, std::string::npos) << what << sec;
      EXPECT_LT(maxN, other) << what << sec;
      ASSERT_NE(governing, std::string::npos) << what << sec;
      EXPECT_GT(governing, other) << what << sec;
      // The governing row is the section's last, and the largest of its
      // cases' utilisations.
      EXPECT_EQ(sec.find('\n', governing + 1), std::string::npos) << what << sec;
      // A utilisation after its row's tab; a case without capacity 1000.
      auto value = [&sec](size_t tab) {
        return sec.compare(tab + 1, 5, "keine") == 0 ? 1000.0 : std::stod(sec.substr(tab + 1));
      };
      double largest = 0;
      for (size_t at = sec.find("Ausnutzung\t"); at != std::string::npos; at = sec.find("Ausnutzung\t", at + 1))
        largest = std::max(largest, value(sec.find('\t', at)));
      EXPECT_NEAR(value(sec.find('\t', governing)), largest, 5e-5) << what << sec;
    }
  }
}

}  // namespace wallengines
