// The input checks of a masonry-wall position: which input gives which
// error, the conditions that switch a check off, and the targets.
#include <WandData.h>

#include <PlauCtrlV2.h>
#include <lapisdat.h>
#include <qrdom.h>

#include "qortest.h"
#include "wandtestposition.h"
#include "wandtestunits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A complete position: no message.
void Complete(CWandData& d) { FillCompleteWandPosition(d); }

std::vector<std::string> Texts(CWandData& d, bool* ok = nullptr) {
  CPlauCtrlV2 list;
  list.AddGridMessage(CBaseData::kPlauError, "stale", 1, nullptr, 1, 1);
  bool result = d.CheckPlausibility(&list, 0);
  if (ok) *ok = result;
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
    EXPECT_EQ(m.kind, CBaseData::kPlauError);
    EXPECT_FALSE(CPlauCtrlV2::HasTarget(m)) << m.text.GetString();   // no main dialog
    texts.push_back(m.text.GetString());
  }
  return texts;
}

class WandPlausibility : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    QRTONEMate_ResetForTests();
  }
};

}  // namespace

TEST_F(WandPlausibility, EachMissingValueGivesItsError) {
  typedef std::vector<std::string> Texts_;
  struct Case {
    const char* what;
    std::function<void(CWandData&)> change;
    Texts_ expected;
  } cases[] = {
      {"complete", [](CWandData&) {}, {}},
      // Each value named as its page names it (caption and symbol); a
      // negative one says what it must be, 0 is a value not entered.
      {"negative height", [](CWandData& d) { d.nago.hoehe = -1.0; },
       {"NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h = -1 m muss größer als 0 sein"}},
      {"negative weight (Eurocode)",
       [](CWandData& d) {
         d.m_nNorm = 36;
         d.nago.mateEC.gWall = -14.0;
       },
       {"NAGE Material (Eurocode): Mauerwerksgewicht = -14 kN/m³ muss größer als 0 sein"}},
      {"negative slab span above", [](CWandData& d) { d.geso.decke_l_spannw = -4.5; },
       {"GESO Geschoss oberhalb: Spannweite links ll = -4.5 m muss größer als 0 sein"}},
      // A storey kind out of the list says which value is there; none
      // chosen says so; both by the page's and the list's words.
      {"storey kind unknown",
       [](CWandData& d) { d.nago.geschossart = 7; },
       {"NAGE Nachzuweisendes Geschoss: Geschossart = 7 steht nicht zur Wahl (0 Dachgeschoss, "
        "1 Zwischengeschoss, 2 Kellergeschoss)"}},
      {"geometry",
       [](CWandData& d) {
         d.nago.dicke = 0.0;
         d.nago.breite = 0.0;
         d.nago.a = 0.0;
       },
       {"NAGE Nachzuweisendes Geschoss: Dicke der Wand t nicht definiert",
        "NAGE Nachzuweisendes Geschoss: Breite der Wand b nicht definiert",
        "NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe nicht definiert"}},
      {"E only for the Eurocode",
       [](CWandData& d) {
         d.nago.mateEC.E = 0;
         d.nago.mate.mauergewicht = 0.0;
       },
       {"NAGE Material: Mauerwerksgewicht Mgw nicht definiert"}},
      {"E under the Eurocode",
       [](CWandData& d) {
         d.m_nNorm = 35;
         d.steu.berart = 1;
         d.nago.mateEC.E = 0;
         d.nago.mateEC.fk = 5.0;
         d.nago.mateEC.phi = 1.0;  // the exact method's φ∞ is there
         d.nago.mateEC.fbtcal = 0.2;  // and the shear's fbt,cal
       },
       {"NAGE Material (Eurocode): Elastizitätsmodul nicht definiert"}},
      // The strength the engine computes with where it is taken as entered
      // ("Nachrechnen"): before, 0 passed and stopped the engine.
      {"fk under the Eurocode",
       [](CWandData& d) {
         d.m_nNorm = 35;
         d.steu.berart = 1;
         d.nago.mateEC.E = 4000;
         d.nago.mateEC.fk = 0.0;
         d.nago.mateEC.phi = 1.0;
         d.nago.mateEC.fbtcal = 0.2;
       },
       {"NAGE Material (Eurocode): char. Druckfestigkeit fk nicht definiert"}},
      // The units' tensile strength, which bounds the plate shear (the wind)
      // under the EN without annex: entered, or by the strength class the
      // record names. Before, neither passed and stopped the engine.
      {"fbt,cal under the EN without annex",
       [](CWandData& d) {
         d.m_nNorm = 35;
         d.steu.berart = 1;
         d.nago.mateEC.E = 4000;
         d.nago.mateEC.fk = 5.0;
         d.nago.mateEC.phi = 1.0;
         d.nago.mateEC.fbtcal = 0.0;
         d.nago.mateEC.nameKlasse = "";
       },
       {"NAGE Material (Eurocode): char. Steinzugfestigkeit fbt,cal nicht definiert (keine Steinfestigkeitsklasse gewählt)"}},
      {"fbt,cal by the strength class",
       [](CWandData& d) {
         d.m_nNorm = 35;
         d.steu.berart = 1;
         d.nago.mateEC.E = 4000;
         d.nago.mateEC.fk = 5.0;
         d.nago.mateEC.phi = 1.0;
         d.nago.mateEC.fbtcal = 0.0;
         d.nago.mateEC.nameKlasse = "12";
       },
       {}},
      {"fbt,cal under the annex: the plate shear takes no bound",
       [](CWandData& d) {
         d.m_nNorm = 36;
         d.steu.berart = 1;
         d.nago.mateEC.E = 4000;
         d.nago.mateEC.fk = 5.0;
         d.nago.mateEC.phi = 1.0;
         d.nago.mateEC.fbtcal = 0.0;
         d.nago.mateEC.nameKlasse = "";
       },
       {}},
      {"σ0 under DIN 1053-1",
       [](CWandData& d) {
         d.m_nNorm = 9;
         d.steu.berart = 1;
         d.nago.mate.sigma0 = 0.0;
       },
       {"NAGE Material: Grundwert der zul. Druckspannung σ0 nicht definiert"}},
      {"fk under DIN 1053-100",
       [](CWandData& d) {
         d.m_nNorm = 10;
         d.steu.berart = 1;
         d.nago.mate.fk = -0.0;
       },
       {"NAGE Material: Druckfestigkeit fk nicht definiert"}},
      // Norm 15 is computed as the Eurocode: its record is judged, the DIN
      // record's weight is not (before, the reverse).
      {"norm 15 judges the Eurocode record",
       [](CWandData& d) {
         d.m_nNorm = 15;
         d.nago.mate.mauergewicht = 500.0;
         d.nago.mateEC.gWall = 0.0;
       },
       {"NAGE Material (Eurocode): Mauerwerksgewicht nicht definiert"}},
      // A negative where 0 means none: refused, never passed to the engine.
      {"negative height of the storey above", [](CWandData& d) { d.geso.wand_hoehe = -1.0; },
       {"GESO Geschoss oberhalb: Höhe h = -1 m muss größer als 0 sein"}},
      {"negative β", [](CWandData& d) {
         d.m_nNorm = 9;
         d.nago.beta = -1.0;
       },
       {"NAGE Nachzuweisendes Geschoss: Abminderung β = -1 muss größer als 0 sein"}},
      // Each norm checks the material its dialog shows: the Eurocode's
      // record under the Eurocode, whatever the hidden DIN record holds.
      {"Eurocode weight in its own record",
       [](CWandData& d) {
         d.m_nNorm = 36;
         d.nago.mate.mauergewicht = 0.0;
       },
       {}},
      {"Eurocode weight missing",
       [](CWandData& d) {
         d.m_nNorm = 36;
         d.nago.mateEC.gWall = 0.0;
       },
       {"NAGE Material (Eurocode): Mauerwerksgewicht nicht definiert"}},
      {"DIN weight not in the Eurocode record", [](CWandData& d) { d.nago.mateEC.gWall = 0.0; }, {}},
      // In design the engine takes the moduli of the classes it chooses
      // from: the dialog shows none.
      {"E in design under the Eurocode",
       [](CWandData& d) {
         d.m_nNorm = 36;
         d.steu.berart = 0;
         d.nago.mateEC.E = 0;
       },
       {}},
      {"bracing wall", [](CWandData& d) { d.nago.nseitig = 3; }, {"NAGE Nachzuweisendes Geschoss: Abstand der aussteifenden Wand abst nicht definiert"}},
      // Values no wall can have, named by caption and key with the bound
      // they pass, each in its own unit: thickness and support depth in cm.
      {"a wall 1e10 cm thick", [](CWandData& d) { d.nago.dicke = 1e10; },
       {"NAGE Nachzuweisendes Geschoss: Dicke der Wand t = 1e+10 cm größer als 200 cm"}},
      {"a wall 101 cm thick", [](CWandData& d) { d.nago.dicke = 101.0; }, {}},
      {"a storey 150 m high", [](CWandData& d) { d.nago.hoehe = 150.0; },
       {"NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h = 150 m größer als 100 m"}},
      {"a storey 1e-9 m high", [](CWandData& d) { d.nago.hoehe = 1e-9; },
       {"NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h = 1e-09 m kleiner als 0.1 m"}},
      {"a support depth 1e10 cm",
       [](CWandData& d) { d.nago.a = 1e10; },
       {"NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe = 10000000000.00 cm größer als Nachzuweisendes "
        "Geschoss: Dicke der Wand t = 24.0 cm",
        "NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe = 1e+10 cm größer als 200 cm"}},
      {"a support depth beyond the thickness",
       [](CWandData& d) { d.nago.a = 30.0; },
       {"NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe = 30.00 cm größer als Nachzuweisendes Geschoss: "
        "Dicke der Wand t = 24.0 cm"}},
      // Each as its cell shows it: the thickness with one decimal, the
      // support depth with two, both in cm.
      {"a support depth beyond a thin wall",
       [](CWandData& d) {
         d.nago.dicke = 3.95;
         d.nago.a = 24.0;
       },
       {"NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe = 24.00 cm größer als Nachzuweisendes Geschoss: "
        "Dicke der Wand t = 4.0 cm"}},
      // Past the thickness by less than the cells' places: as many more as
      // show it (before, "24.00 cm größer als … 24.0 cm").
      {"a support depth just beyond the thickness",
       [](CWandData& d) { d.nago.a = 24.004; },
       {"NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe = 24.004 cm größer als Nachzuweisendes Geschoss: "
        "Dicke der Wand t = 24.000 cm"}},
      {"σ0 150", [](CWandData& d) {
         d.m_nNorm = 9;
         d.nago.mate.sigma0 = 150.0;
       },
       {"NAGE Material: Grundwert der zul. Druckspannung σ0 = 150 MN/m² größer als 10.4 MN/m²"}},
      {"plaster weight -5", [](CWandData& d) { d.nago.mate.putzgewicht = -5.0; },
       {"NAGE Material: Putzgewicht Pgw = -5 kN/m² kleiner als 0 kN/m²"}},
      {"γM 0.01", [](CWandData& d) { d.steu.teil_nm = 0.01; },
       {"STEU Teilsicherheitsbeiwerte: γM Mauerwerk = 0.01 kleiner als 1.5"}},
      {"η 99", [](CWandData& d) { d.nago.eta = 99.0; },
       {"NAGE Nachzuweisendes Geschoss: Langzeitfaktor η = 99 größer als 1"}},
      {"slab 1e10 cm thick", [](CWandData& d) { d.geso.decke_l_dicke = 1e10; },
       {"GESO Geschoss oberhalb: Dicke links dl = 1e+10 cm größer als 100 cm"}},
      // A choice outside its list, with its values.
      {"earth pressure 2", [](CWandData& d) { d.hobe.erd_vorhanden = 2; },
       {"HOBE Horizontale Belastung: Erddruck = 2 steht nicht zur Wahl (0 nein, 1 ja)"}},
      {"far end 3", [](CWandData& d) { d.geso.decke_r_ende = 3; },
       {"GESO Geschoss oberhalb: abliegendes Ende rechts = 3 steht nicht zur Wahl (0 frei, "
        "1 gelenkig, 2 eingespannt)"}},
      {"bracing wall on two sides", [](CWandData& d) { d.nago.nseitig = 2; }, {}},
      {"no storey above",
       [](CWandData& d) {
         d.geso.wand_hoehe = 0.0;
         d.geso.wand_dicke = 0.0;
         d.geso.wand_breite = -1.0;
       },
       {}},
      {"storey below's wall",
       [](CWandData& d) {
         d.gesu.wand_dicke = 0.0;
         d.gesu.wand_breite = 0.0;
       },
       {"GESU Geschoss unterhalb: Dicke t nicht definiert",
        "GESU Geschoss unterhalb: wirksame Breite b nicht definiert"}},
      {"slabs above",
       [](CWandData& d) {
         d.geso.decke_l_spannw = 0.0;
         d.geso.decke_r_breite = 0.0;
       },
       {"GESO Geschoss oberhalb: Spannweite links ll nicht definiert",
        "GESO Geschoss oberhalb: wirksame Breite rechts br nicht definiert"}},
      {"external wall",
       [](CWandData& d) {
         d.geso.decke_r_vorhanden = 0;
         d.geso.decke_r_dicke = 0.0;
         d.gesu.decke_r_vorhanden = 0;
       },
       {"GESO Außenwand: links vorhanden, rechts fehlt", "GESU Außenwand: links vorhanden, rechts fehlt"}},
      {"external wall under the Eurocode",
       [](CWandData& d) {
         d.m_nNorm = 35;
         d.geso.decke_r_vorhanden = 0;
       },
       {}},
      {"wind",
       [](CWandData& d) {
         d.hobe.wind_staudruck = 0.0;
         d.hobe.wind_belabreite = 0.0;
       },
       {"HOBE Horizontale Belastung: Windstaudruck nicht definiert",
        "HOBE Horizontale Belastung: Belastungsbreite nicht definiert"}},
      {"no wind", [](CWandData& d) {
         d.hobe.wind_vorhanden = 0;
         d.hobe.wind_staudruck = 0.0;
       }, {}},
      {"negative permanent share", [](CWandData& d) { d.hobe.allg_horizg = -5.0; }, {}},
      {"zero permanent share", [](CWandData& d) { d.hobe.allg_horizg = 0.0; },
       {"HOBE Horizontale Belastung: Horizontallast ständig nicht definiert"}},
      {"old norm",
       [](CWandData& d) {
         d.m_nNorm = 9;
         d.UpdateNormFlag();
         d.hobe.allg_horiz = -5.0;
         d.hobe.allg_horizg = 0.0;
       },
       {"HOBE Horizontale Belastung: Horizontallast = -5 kN/m muss größer als 0 sein"}},
      {"point of action", [](CWandData& d) { d.hobe.allg_angriff = 0.0; }, {"HOBE Horizontale Belastung: Lastangriff über Boden nicht definiert"}},
      {"earth pressure",
       [](CWandData& d) {
         d.hobe.erd_hoehe = 0.0;
         d.hobe.erd_gewicht = 0.0;
         d.hobe.erd_beiwert = 0.0;
       },
       {"HOBE Horizontale Belastung: Anschütthöhe nicht definiert", "HOBE Horizontale Belastung: Erdgewicht nicht definiert",
        "HOBE Horizontale Belastung: Erddruckbeiwert nicht definiert"}},
      {"earth pressure not on a basement",
       [](CWandData& d) {
         d.nago.geschossart = 1;
         d.hobe.erd_hoehe = 0.0;
       },
       {}},
  };
  for (const Case& c : cases) {
    CWandData d;
    Complete(d);
    c.change(d);
    bool ok = false;
    EXPECT_EQ(Texts(d, &ok), c.expected) << c.what;
    EXPECT_EQ(ok, c.expected.empty()) << c.what;
  }
}

// A value of the horizontal loads is bounded and named only under the norms
// whose pages show it and whose engines read it: the shear-wall choice
// under DIN 1053-100 only, the in-plane point loads of "Scheibenlasten"
// under the Eurocodes only (and for M2 only, below), the wind's pressure
// and suction coefficients under the Eurocodes only, its form factor under
// the DIN norms only.
TEST_F(WandPlausibility, HorizontalLoadsAreCheckedUnderTheNormsThatShowThem) {
  const struct {
    const char* what;
    std::function<void(CWandData&)> change;
    std::vector<std::pair<int, bool>> named;  // norm, named there
  } cases[] = {
      {"shear-wall choice", [](CWandData& d) { d.nago.scheibe = 3; }, {{9, false}, {10, true}, {36, false}}},
      {"in-plane load",
       [](CWandData& d) {
         d.nago.scheibe = 1;
         d.hobe.scheibe_G = 1e9;
         d.nago.mate.festigkeit = 120;  // the shear wall's shear limit reads it
       },
       {{9, false}, {10, false}, {36, true}}},
      {"in-plane text", [](CWandData& d) { d.hobe.scheibe_Wd.SetText("abc"); }, {{9, false}, {10, false}, {36, true}}},
      {"pressure coefficient", [](CWandData& d) { d.hobe.wind_druckbeiwert = 5.0; },
       {{9, false}, {10, false}, {36, true}}},
      {"suction text", [](CWandData& d) { d.hobe.wind_sogbeiwert.SetText("abc"); }, {{10, false}, {36, true}}},
      {"form factor", [](CWandData& d) { d.hobe.wind_formfaktor = 5.0; }, {{9, true}, {10, true}, {36, false}}},
  };
  for (const auto& c : cases) {
    for (const auto& [norm, named] : c.named) {
      CWandData base, changed;
      FillCompleteWandPosition(base, norm);
      FillCompleteWandPosition(changed, norm);
      c.change(changed);
      EXPECT_EQ(Texts(changed) != Texts(base), named) << c.what << " " << norm;
    }
  }
  // An M1 shows no in-plane loads under the Eurocodes either.
  for (const char* module : {"M1", "M2"}) {
    CWandData base, changed;
    FillCompleteWandPosition(base, 36);
    FillCompleteWandPosition(changed, 36);
    base.m_strModuleName = changed.m_strModuleName = module;
    changed.hobe.scheibe_G = 1e9;
    changed.hobe.scheibe_Wd.SetText("abc");
    EXPECT_EQ(Texts(changed) != Texts(base), std::string(module) == "M2") << module;
  }
}

// A stored position without its storey kind is not taken for a top storey:
// it reads as none, the list names it, and the engines refuse the written
// value.
TEST_F(WandPlausibility, AStoredPositionWithoutItsStoreyKindIsRefused) {
  CWandData written;
  Complete(written);
  int doc = QRDOM_CreateDoc("");
  written.WriteData(doc);
  int nago = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "nago");
  QRDOM_DeleteAttr(nago, "geschossart");
  CWandData read;
  read.ReadData(doc);
  QRDOM_CloseDoc(doc);
  EXPECT_EQ(read.nago.geschossart, -1);
  EXPECT_EQ(Texts(read), std::vector<std::string>{"Nachzuweisendes Geschoss: keine Geschossart gewählt"});
}

TEST_F(WandPlausibility, ANewPositionListsItsMissingGeometryInOrder) {
  CWandData d;
  std::vector<std::string> texts = Texts(d);
  // Each named as the page and the material pop-up name it.
  std::vector<std::string> expected = {"NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h nicht definiert",
                                       "NAGE Nachzuweisendes Geschoss: Dicke der Wand t nicht definiert",
                                       "NAGE Nachzuweisendes Geschoss: Breite der Wand b nicht definiert",
                                       "NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe nicht definiert",
                                       "NAGE Material: Mauerwerksgewicht Mgw nicht definiert",
                                       // no choice of the sides it is held on yet: missing, as
                                       // every other value not entered
                                       "NAGE Nachzuweisendes Geschoss: n-seitig gehalten n nicht definiert"};
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(d.CheckPlausibility(nullptr, 0));
}

// Under the Eurocode the verified storey's record names the group, class
// and mortar of the library's entry its indices pick (the test units: HLz
// group 0 of clay units, KS group 1, the own group 2; classes 4, 12, 20;
// mortars NM II, NM III): a name that contradicts it is refused naming
// both, as the engine refuses it; "nan" is no class. The DIN norms do not
// read the record.
TEST_F(WandPlausibility, EurocodeMaterialNamesAreThoseOfTheirLibraryRecord) {
  WandEcUnitLibrary units;
  ASSERT_TRUE(units.loaded);
  const std::string against = " widerspricht dem Datensatz der Mauersteinbibliothek (";
  const struct {
    int norm, group;
    const char *groupName, *className, *mortarName;
    std::string expected;  // "": no message
  } cases[] = {
      {36, 0, "HLz", "12", "NM III", ""},
      {36, 0, "hlz", "12", "nm iii", ""},
      {36, 0, "HLz", "28", "NM III", "Festigkeitsklasse \"28\"" + against + "HLz, Festigkeitsklasse 12)"},
      {35, 0, "KS", "12", "NM III", "Mauerwerk \"KS\"" + against + "Gruppe \"HLz\")"},
      {36, 0, "HLz", "12", "NM II", "Mörtel \"NM II\"" + against + "HLz, NM III)"},
      {36, 0, "HLz", "nan", "NM III", "Festigkeitsklasse \"nan\" ist keine Festigkeitsklasse (keine Zahl größer als 0)"},
      {36, 2, "KS", "12", "NM III",
       "Mauerwerk \"KS\" ist eine Gruppe der Mauersteinbibliothek, der Datensatz die eigene Gruppe \"Benutzerdefiniert\""},
      {36, 2, "Eigener Stein", "12", "NM III", ""},
      {10, 0, "HLz", "28", "NM III", ""},
  };
  for (const auto& c : cases) {
    CWandData d;
    Complete(d);
    d.m_nNorm = c.norm;
    d.nago.mateEC.indexGrp = c.group;
    d.nago.mateEC.indexKlasse = 1;
    d.nago.mateEC.indexMrt = 1;
    d.nago.mateEC.nameGrp = c.groupName;
    d.nago.mateEC.nameKlasse = c.className;
    d.nago.mateEC.nameMrt = c.mortarName;
    std::vector<std::string> expected;
    if (!c.expected.empty()) expected = {"NAGE Material (Eurocode): " + c.expected};
    EXPECT_EQ(Texts(d), expected) << c.norm << " " << c.group << " " << c.groupName << "/" << c.className << "/"
                                  << c.mortarName;
  }
}
