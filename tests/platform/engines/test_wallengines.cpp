// The masonry-wall engines, fed position documents written by the
// masonry-wall data object and read back through its result reader
// (wallcalc.h): the worked examples of docs/engines.md, the direction of
// the utilisation, partial safety factors of a new position, walls that
// cannot be computed, the modules bound by name and the input's ranges.
// The norms' classes and further checks are in test_wallengines_checks.cpp,
// the methods' limits, clauses and printouts in
// test_wallengines_clauses.cpp.
#include <CalcDLL.h>
#include <qwinproc.h>

#include <string>
#include <vector>

#include "ksunits.h"
#include "rangeprobe.h"
#include "wallcalc.h"

namespace wallengines {

// ------------------------------------------------------------ worked examples

TEST_F(WallEngines, WorkedExamplesReadBackToFourDigits) {
  struct Example {
    MdFamily family;
    const char* module;
    std::vector<Value> values;
  };
  const Example examples[] = {
      {MdFamily::A, "M1",
       {{"kopf max N", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).normalkraft; }, 69.74},
        {"kopf min N", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMinN).normalkraft; }, 55.24},
        {"zul sigma", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMaxN).zul_sigma; }, 1.14},
        {"fuss sigma", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMaxN).vorh_sigma; }, 0.334813},
        {"fuss u", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMaxN).ausnutzung; }, 0.293695},
        {"mitte u", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).ausnutzung; }, 0.274296}}},
      {MdFamily::A, "M2",
       {{"kopf M", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).moment; }, 2.1515625},
        {"kopf sigma r", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).vorh_sigma_r; }, 0.514704},
        {"zul sigma", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).zul_sigma; }, 1.602},
        {"zul sigma r", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).zul_sigma_r; }, 2.13066},
        {"mitte M", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).moment; }, 3.340755},
        {"mitte sigma r", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).vorh_sigma_r; },
         0.662805},
        {"mitte u", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).ausnutzung; }, 0.311079},
        {"zent u", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandCentric).ausnutzung; }, 0.208997},
        {"kopf tau", [](const WandResultRecord& r) { return r.shear[kWandHead].cases[1].vorh_tau; }, 0.0055},
        {"kopf zul tau", [](const WandResultRecord& r) { return r.shear[kWandHead].cases[1].zul_tau; }, 0.15905}}},
      {MdFamily::B, "M1",
       {{"kopf N", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).normalkraft; }, 96.324},
        {"zul sigma", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMaxN).zul_sigma; }, 2.076883},
        {"fuss u", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMaxN).ausnutzung; }, 0.221996},
        {"fuss min u", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMinN).ausnutzung; }, 0.132119}}},
      {MdFamily::B, "M2",
       {{"kopf M", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).moment; }, 2.980547},
        {"kopf u", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).ausnutzung; }, 0.190870},
        {"mitte M", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).moment; }, 2.397773},
        {"mitte u", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).ausnutzung; }, 0.245412},
        {"fuss u", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandMaxN).ausnutzung; }, 0.162727},
        {"ungewollt u", [](const WandResultRecord& r) { return S(r, kWandFoot, kWandUnintended).ausnutzung; },
         0.170543},
        {"kopf fvd", [](const WandResultRecord& r) { return r.shear[kWandHead].cases[1].zul_tau; }, 0.212067}}},
      {MdFamily::E, "M1",
       {{"nrd", [](const WandResultRecord& r) { return r.compression[kWandHead].resistance; }, 498.451953},
        {"kopf u", [](const WandResultRecord& r) { return r.compression[kWandHead].ausnutzung; }, 0.193246},
        {"fuss ned", [](const WandResultRecord& r) { return r.compression[kWandFoot].acting; }, 110.65425},
        {"fuss u", [](const WandResultRecord& r) { return r.compression[kWandFoot].ausnutzung; }, 0.221996}}},
      {MdFamily::E, "M2",
       {{"kopf ned", [](const WandResultRecord& r) { return r.compression[kWandHead].acting; }, 81.324},
        {"kopf nrd", [](const WandResultRecord& r) { return r.compression[kWandHead].resistance; }, 182.128669},
        {"kopf u", [](const WandResultRecord& r) { return r.compression[kWandHead].ausnutzung; }, 0.446519},
        {"mitte nrd", [](const WandResultRecord& r) { return r.compression[kWandMiddle].resistance; }, 239.804366},
        {"mitte u", [](const WandResultRecord& r) { return r.compression[kWandMiddle].ausnutzung; }, 0.369005},
        {"fuss u", [](const WandResultRecord& r) { return r.compression[kWandFoot].ausnutzung; }, 0.180808},
        {"mgkk", [](const WandResultRecord& r) { return r.eccentricity[kWandHead].mg; }, 3.669874},
        {"exgk", [](const WandResultRecord& r) { return r.eccentricity[kWandHead].eg; }, 0.0664351},
        {"exqk", [](const WandResultRecord& r) { return r.eccentricity[kWandHead].eq; }, 0.0778753},
        {"mqmk", [](const WandResultRecord& r) { return r.eccentricity[kWandMiddle].mq; }, 1.169596},
        {"vedo", [](const WandResultRecord& r) { return r.shearEC[kWandHead].acting; }, 1.32},
        {"vrdo", [](const WandResultRecord& r) { return r.shearEC[kWandHead].resistance; }, 33.930667}}},
  };
  for (const Example& ex : examples) {
    WallCalc c(ex.family, ex.module);
    std::string name = std::to_string(NormOf(ex.family)) + ex.module;
    ASSERT_EQ(c.abbruch, 0) << name << " " << c.message;
    EXPECT_EQ(c.message, "") << name;
    for (const Value& v : ex.values) ExpectFour(v.get(c.R()), v.expected, name + " " + v.what);
  }
}

// ------------------------------------------------------------ monotony

TEST_F(WallEngines, MoreLoadATallerOrThinnerWallIsMoreUtilised) {
  const std::pair<const char*, std::function<void(CWandData&)>> changes[] = {
      {"more load",
       [](CWandData& d) {
         // Every vertical load half as much again: the same eccentricities.
         for (CDouble* v : {&d.geso.last_genau_gl, &d.geso.last_genau_ql, &d.geso.last_auflg, &d.geso.last_auflq})
           *v = v->GetValue() * 1.5;
       }},
      // Taller, within the simplified method's 12 t of an outer 24 cm wall.
      {"taller", [](CWandData& d) { d.nago.hoehe = 2.85; }},
      {"thinner", [](CWandData& d) {
         d.nago.dicke = 17.5;
         d.nago.a = 17.5;
       }}};
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E}) {
    for (const char* module : {"M1", "M2"}) {
      // The frame of engine e's exact method gives a taller or thinner wall
      // a smaller share of the slab's moment, so its head check may ease;
      // the mid-height check carries the slenderness.
      bool frame = family == MdFamily::E && std::string(module) == "M2";
      auto measure = [frame](const WallCalc& c) { return frame ? c.R().compression[kWandMiddle].ausnutzung : c.Worst(); };
      WallCalc base(family, module);
      ASSERT_EQ(base.abbruch, 0) << base.message;
      for (const auto& [what, change] : changes) {
        WallCalc c(family, module, change);
        ASSERT_EQ(c.abbruch, 0) << what << " " << c.message;
        EXPECT_GT(measure(c), measure(base)) << NormOf(family) << module << " " << what;
      }
    }
  }
}

// ------------------------------------------------------------ factors of a new position

TEST_F(WallEngines, FactorsOfZeroAreTheNormsValuesAndStayStored) {
  auto zero = [](CWandData& d) {
    for (CDouble* f : {&d.steu.teil_g, &d.steu.teil_q, &d.steu.teil_a, &d.steu.teil_nm, &d.steu.teil_nc,
                       &d.steu.teil_ns, &d.steu.teil_am, &d.steu.teil_ac, &d.steu.teil_as})
      *f = 0.0;
  };
  for (const char* module : {"M1", "M2"}) {
    WallCalc set(MdFamily::B, module);
    WallCalc zeroed(MdFamily::B, module, zero);
    ASSERT_EQ(zeroed.abbruch, 0) << zeroed.message;
    // Named as the factors' dialog names them, never by their keys.
    EXPECT_NE(zeroed.message.find("γG ständig 1.35"), std::string::npos) << zeroed.message;
    EXPECT_NE(zeroed.message.find("γS Betonstahl, außergew. 1.00"), std::string::npos) << zeroed.message;
    EXPECT_EQ(zeroed.message.find("teil_"), std::string::npos) << zeroed.message;
    EXPECT_EQ(zeroed.PlainText().find("teil_"), std::string::npos) << zeroed.PlainText();
    // Each action's factor with its source: the table, or entered.
    EXPECT_NE(zeroed.PlainText().find("γG (DIN 1055-100 Tabelle A.3)\t1.35\nγQ (DIN 1055-100 Tabelle A.3)\t1.50"),
              std::string::npos)
        << zeroed.PlainText();
    EXPECT_NE(set.PlainText().find("γG (Eingabe)\t1.35\nγQ (Eingabe)\t1.50"), std::string::npos) << set.PlainText();
    EXPECT_DOUBLE_EQ(zeroed.Worst(), set.Worst()) << module;
    int steu = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(zeroed.Doc()), "input"), "steu");
    EXPECT_EQ(QRDOM_GetDouble(steu, "teil_g"), 0.0);
  }
  // The Eurocode pages show no factors: the engine takes the annex's and
  // never the stored ones, 0 or not.
  auto doubled = [](CWandData& d) {
    for (CDouble* f : {&d.steu.teil_g, &d.steu.teil_q, &d.steu.teil_nm}) *f = 3.0;
  };
  for (const char* module : {"M1", "M2"}) {
    WallCalc set(MdFamily::E, module), zeroed(MdFamily::E, module, zero), raised(MdFamily::E, module, doubled);
    for (const WallCalc* other : {&zeroed, &raised}) {
      ASSERT_EQ(other->abbruch, 0) << other->message;
      EXPECT_EQ(other->message, set.message) << module;
      EXPECT_DOUBLE_EQ(other->Worst(), set.Worst()) << module;
    }
    EXPECT_NE(raised.PlainText().find("γG (DIN EN 1990/NA Tabelle NA.A.1.2(B))\t1.35"), std::string::npos)
        << raised.PlainText();
  }
  EXPECT_NE(WallCalc(MdFamily::E, "M1", {}, {}, 35).PlainText().find("γQ (EN 1990 Tabelle A1.2(B))\t1.50"),
            std::string::npos);
  // Family A works with global safety: the factors do not matter.
  WallCalc a(MdFamily::A, "M2", zero);
  EXPECT_EQ(a.message, "");
}

// Each norm computes with the material record its pages show: the DIN
// "mate" (a: σ0, b: fk) or the Eurocode "mateEC" (e, the unit weights
// included). A value of the other record, or σ0 under b, fk under a, is
// hidden and changes nothing; the shown weight does.
TEST_F(WallEngines, EachNormReadsTheMaterialItsPagesShow) {
  auto hiddenDin = [](CWandData& d) {
    for (WandMateRecord* m : {&d.nago.mate, &d.geso.mate}) {
      m->mauergewicht = 22.0;
      m->putzgewicht = 2.0;
      m->festigkeit = 20;
      m->moertelgruppe = 0;
      m->steinart = 2;
      m->sigma0 = 0.5;
      m->fk = 1.0;
    }
  };
  auto hiddenEc = [](CWandData& d) {
    for (WandMateEC* m : {&d.nago.mateEC, &d.geso.mateEC}) {
      m->gWall = 22.0;
      m->gStucco = 2.0;
      m->fk = 1.0;
      m->fvk0 = 0.02;
      m->fbtcal = 0.1;
    }
  };
  struct Case {
    MdFamily family;
    std::function<void(CWandData&)> hidden;
  } cases[] = {
      {MdFamily::A, hiddenEc},
      {MdFamily::A, [](CWandData& d) { d.nago.mate.fk = 1.0; }},
      {MdFamily::B, hiddenEc},
      {MdFamily::B, [](CWandData& d) { d.nago.mate.sigma0 = 3.0; }},
      {MdFamily::E, hiddenDin},
      // The verified storey's dialog shows no slab modulus, the neighbours'
      // show no wall modulus and no strength.
      {MdFamily::E,
       [](CWandData& d) {
         d.nago.mateEC.EDecke = 5000.0;
         d.geso.mateEC.E = 1000.0;
         d.geso.mateEC.fk = 1.0;
       }},
      // The system grid's γ, η and β are the DIN norms' rows.
      {MdFamily::E,
       [](CWandData& d) {
         d.nago.gamma = 3.0;
         d.nago.eta = 0.5;
         d.nago.beta = 0.5;
       }},
      {MdFamily::B, [](CWandData& d) { d.nago.gamma = 3.0; }},
  };
  for (const Case& c : cases) {
    for (const char* module : {"M1", "M2"}) {
      WallCalc shown(c.family, module), changed(c.family, module, c.hidden);
      ASSERT_EQ(changed.abbruch, 0) << changed.message;
      EXPECT_EQ(changed.PlainText(), shown.PlainText()) << NormOf(c.family) << module;
    }
  }
  // The simplified method's Eurocode page has no "mittige
  // Auflagerkrafteinleitung": its load counts as not centred.
  WallCalc centred(MdFamily::E, "M1", [](CWandData& d) { d.nago.auflagerkrafteinleitung = 1; });
  EXPECT_EQ(centred.PlainText(), WallCalc(MdFamily::E, "M1").PlainText());
  // Under the Eurocode the record's wall weight is the one computed with:
  // 22 in place of 14 kN/m³ adds 8·0.24·2.75 = 5.28 kN of own weight.
  WallCalc ec(MdFamily::E, "M1"), heavier(MdFamily::E, "M1", [](CWandData& d) { d.nago.mateEC.gWall = 22.0; });
  ASSERT_EQ(heavier.abbruch, 0) << heavier.message;
  EXPECT_GT(heavier.Worst(), ec.Worst());
  // Without an entered fbt,cal the Eurocode takes 0.020 times the class
  // the record names (12: 0.24 MN/m²), never the DIN record's class (the
  // shear wall's limit: plate shear takes none).
  WallCalc named(MdFamily::E, "M2", [](CWandData& d) {
    InPlane(MdFamily::E, 5.0)(d);
    d.nago.mateEC.fbtcal = 0.0;
    d.nago.mate.festigkeit = 200;
  });
  ASSERT_EQ(named.abbruch, 0) << named.message;
  EXPECT_NE(named.PlainText().find("fbt,cal = 0.020·fst\t0.2400 MN/m²"), std::string::npos) << named.PlainText();
  // A Eurocode record without a wall weight is refused by name, whatever
  // the DIN record holds.
  WallCalc none(MdFamily::E, "M1", [](CWandData& d) { d.nago.mateEC.gWall = 0.0; });
  EXPECT_EQ(none.abbruch, 1);
  EXPECT_NE(none.message.find("'gWall'"), std::string::npos) << none.message;
}

// The wind load w = q·max(|cp|; |Sog|)·f·B takes what the norm's wind
// grid shows: under the DIN norms the form factor for single members, with
// the pressure and suction coefficients of DIN 1055-4 (+0.8, -0.5) whatever
// the position stores; under the Eurocodes the coefficients, and no form
// factor. The worked wall: q 0.8 kN/m², B 1 m.
TEST_F(WallEngines, TheWindLoadTakesTheCoefficientsItsNormsPagesShow) {
  auto coefficients = [](CWandData& d) {
    d.hobe.wind_druckbeiwert = 1.2;
    d.hobe.wind_sogbeiwert = -1.4;
  };
  auto formFactor = [](CWandData& d) { d.hobe.wind_formfaktor = 1.5; };
  const struct {
    MdFamily family;
    std::function<void(CWandData&)> hidden, shown;
    const char* load;  // the printed wind load with the shown value
  } cases[] = {
      {MdFamily::A, coefficients, formFactor, "Windlast w = q·max(|cp|; |Sog|)·f·B\t0.960 kN/m"},
      {MdFamily::B, coefficients, formFactor, "Windlast w = q·max(|cp|; |Sog|)·f·B\t0.960 kN/m"},
      {MdFamily::E, formFactor, coefficients, "Windlast w = q·max(|cpe|; |Sog|)·B\t1.120 kN/m"},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(NormOf(c.family));
    WallCalc stored(c.family, "M2"), hidden(c.family, "M2", c.hidden), shown(c.family, "M2", c.shown);
    ASSERT_EQ(hidden.abbruch, 0) << what << ": " << hidden.message;
    ASSERT_EQ(shown.abbruch, 0) << what << ": " << shown.message;
    EXPECT_EQ(hidden.PlainText(), stored.PlainText()) << what;
    EXPECT_NE(shown.PlainText().find(c.load), std::string::npos) << what << "\n" << shown.PlainText();
    EXPECT_GT(shown.Worst(), stored.Worst()) << what;
  }
  // A coefficient beyond the Eurocode's range is refused under the
  // Eurocode only, where it is an input.
  auto beyond = [](CWandData& d) { d.hobe.wind_druckbeiwert = 5.0; };
  EXPECT_EQ(WallCalc(MdFamily::B, "M2", beyond).abbruch, 0);
  EXPECT_EQ(WallCalc(MdFamily::E, "M2", beyond).abbruch, 1);
}

// The system grid's factors are read only where it shows them: γ under DIN
// 1053-1 for the exact method, η under DIN 1053-100, β under both DIN
// norms. A text left in one of them (from a position made under another
// norm) refuses nothing elsewhere and changes no result there; where the
// row is shown it is refused by its caption.
TEST_F(WallEngines, TheSystemFactorsAreReadWhereTheirRowsAreShown) {
  const struct {
    const char* key;
    std::vector<std::pair<MdFamily, const char*>> shown;  // family, module ("" both)
  } factors[] = {{"gamma", {{MdFamily::A, "M2"}}},
                 {"eta", {{MdFamily::B, ""}}},
                 {"beta", {{MdFamily::A, ""}, {MdFamily::B, ""}}}};
  for (const auto& f : factors) {
    for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E}) {
      for (const char* module : {"M1", "M2"}) {
        bool shown = false;
        for (const auto& [fam, mod] : f.shown) shown = shown || (fam == family && (!*mod || std::string(mod) == module));
        const std::string what = std::string(f.key) + " " + std::to_string(NormOf(family)) + " " + module;
        WallCalc text(family, module, {}, [&](int root) {
          QRDOM_SetString(QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), "nago"), f.key, "abc");
        });
        EXPECT_EQ(text.abbruch, shown ? 1 : 0) << what << ": " << text.message;
        if (shown) {
          EXPECT_NE(text.message.find("Nachzuweisendes Geschoss"), std::string::npos) << what << ": " << text.message;
        } else {
          EXPECT_EQ(text.PlainText(), WallCalc(family, module).PlainText()) << what;
        }
      }
    }
  }
}

// The Eurocode record's strengths are the masonry-unit library's values for
// its group, class and mortar, or entered; the printout says which.
TEST_F(WallEngines, EurocodeStrengthsAreMarkedAsTheLibrarysValueOrAsEntered) {
  ASSERT_TRUE(LoadKsTestUnits("5.6"));
  // The fixture's record (KS 12 in NM IIa: fk 5.0, E 5000, fvk0 0.18, a
  // typed fbt,cal 0.384) as the library's record 0/1/0; a shear wall, whose
  // limit takes fbt,cal.
  auto picked = [](double fk) {
    return [fk](CWandData& d) {
      InPlane(MdFamily::E, 5.0)(d);
      d.nago.mateEC.indexGrp = 0;
      d.nago.mateEC.indexKlasse = 1;
      d.nago.mateEC.indexMrt = 0;
      d.nago.mateEC.fk = fk;
    };
  };
  WallCalc library(MdFamily::E, "M2", picked(5.0));
  ASSERT_EQ(library.abbruch, 0) << library.message;
  const std::string text = library.PlainText();
  for (const char* row : {"Baustoff\nBibliothekswert: Mauersteinbibliothek Lapisdat, KS, Festigkeitsklasse 12, NM "
                          "IIa; fk nach DIN EN 1996-3/NA Tabelle NA.D.3\nDruckfestigkeit fk (Bibliothekswert)\t5.000 MN/m²",
                          "E-Modul E (Bibliothekswert)\t5000 MN/m²", "fvk0 (Bibliothekswert)\t0.180 MN/m²",
                          "fbt,cal (Eingabe)\t0.3840 MN/m²"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  WallCalc typed(MdFamily::E, "M2", picked(6.0));
  ASSERT_EQ(typed.abbruch, 0) << typed.message;
  EXPECT_NE(typed.PlainText().find("Druckfestigkeit fk (Eingabe)\t6.000 MN/m²"), std::string::npos) << typed.PlainText();
  EXPECT_NE(typed.PlainText().find("E-Modul E (Bibliothekswert)\t5000"), std::string::npos) << typed.PlainText();
  // Without the library nothing is said of the fk's source.
  QRTONEMate_ResetForTests();
  WallCalc unknown(MdFamily::E, "M2", picked(5.0));
  EXPECT_NE(unknown.PlainText().find("Druckfestigkeit fk\t5.000 MN/m²"), std::string::npos) << unknown.PlainText();
  EXPECT_EQ(unknown.PlainText().find("Bibliothekswert"), std::string::npos);
}

// The names of a Eurocode wall's record are those of the library's entry its
// indices pick: a class, group or mortar other than the entry's, or a class
// that is no number, is refused naming both (before, class "8" on the
// class-12 record printed "Festigkeitsklasse 8" and computed with fk 5.0).
TEST_F(WallEngines, EurocodeNamesContradictingTheirRecordAreRefused) {
  ASSERT_TRUE(LoadKsTestUnits("5.6"));
  const std::string against = " widerspricht dem Datensatz der Mauersteinbibliothek (";
  const struct {
    const char *group, *klasse, *mortar;
    std::string expected;  // "": computes
  } cases[] = {
      {"KS", "8", "NM IIa",
       "Festigkeitsklasse \"8\" (in der Datei: Element 'mateEC', Attribut 'nameKlasse')" + against + "KS, Festigkeitsklasse 12)"},
      {"Mz", "12", "NM IIa", "Mauerwerk \"Mz\" (in der Datei: Element 'mateEC', Attribut 'nameGrp')" + against + "Gruppe \"KS\")"},
      {"KS", "12", "NM III", "Mörtel \"NM III\" (in der Datei: Element 'mateEC', Attribut 'nameMrt')" + against + "KS, NM IIa)"},
      {"KS", "nan", "NM IIa", "Festigkeitsklasse \"nan\" (in der Datei: Element 'mateEC', Attribut 'nameKlasse') ist keine"},
      {"KS", "12", "NM IIa", ""},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.group) + "/" + c.klasse + "/" + c.mortar;
    WallCalc r(MdFamily::E, "M2", [&c](CWandData& d) {
      d.nago.mateEC.indexGrp = 0;
      d.nago.mateEC.indexKlasse = 1;
      d.nago.mateEC.indexMrt = 0;
      d.nago.mateEC.nameGrp = c.group;
      d.nago.mateEC.nameKlasse = c.klasse;
      d.nago.mateEC.nameMrt = c.mortar;
    });
    if (c.expected.empty()) {
      EXPECT_EQ(r.abbruch, 0) << what << ": " << r.message;
      EXPECT_NE(r.PlainText().find("Druckfestigkeit fk (Bibliothekswert)\t5.000 MN/m²"), std::string::npos) << what;
      continue;
    }
    EXPECT_EQ(r.abbruch, 1) << what;
    EXPECT_NE(r.message.find("Material (Eurocode): " + c.expected), std::string::npos) << what << ": " << r.message;
  }
}

// ------------------------------------------------------------ walls that cannot be computed

TEST_F(WallEngines, AbortTable) {
  auto attr = [](const char* section, const char* key, double v) {
    return [=](int root) {
      int s = QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), section);
      QRDOM_SetDouble(s, key, v);
    };
  };
  auto text = [](const char* section, const char* key, const char* v) {
    return [=](int root) {
      int s = QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), section);
      QRDOM_SetString(s, key, v);
    };
  };
  struct Case {
    const char* what;
    MdFamily family;
    const char* module;
    std::function<void(CWandData&)> change;
    std::function<void(int)> edit;
    const char* message;
  };
  const Case cases[] = {
      {"no input", MdFamily::B, "M1", {}, [](int root) { QRDOM_DeleteElement(QRDOM_FindFirstChild(root, "input")); },
       "'input' fehlt"},
      {"unknown module", MdFamily::B, "M1", {}, [](int root) { QRDOM_SetString(root, "modulename", "M3"); },
       "Unbekanntes Modul 'M3'"},
      {"thickness 0", MdFamily::A, "M1", [](CWandData& d) { d.nago.dicke = 0.0; }, {},
       "Nachzuweisendes Geschoss: Dicke der Wand (in der Datei: Attribut 'dicke') = 0: muss größer als 0 sein"},
      {"height not a number", MdFamily::E, "M2", {}, attr("nago", "hoehe", NAN), "'hoehe'"},
      // A text that is no number is never read as its leading digits.
      {"height text", MdFamily::B, "M2", {}, text("nago", "hoehe", "abc"),
       "Nachzuweisendes Geschoss: Stockwerkshöhe (in der Datei: Element 'nago', Attribut 'hoehe') ist keine Zahl"},
      {"height with a tail", MdFamily::A, "M1", {}, text("nago", "hoehe", "2.75x"), "(in der Datei: Element 'nago', Attribut 'hoehe')"},
      {"storey kind with a tail", MdFamily::E, "M1", {}, text("nago", "geschossart", "1a"), "(in der Datei: Element 'nago', Attribut 'geschossart')"},
      {"storey kind none", MdFamily::B, "M1", {}, [](int root) {
         QRDOM_DeleteAttr(QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), "nago"), "geschossart");
       }, "Nachzuweisendes Geschoss: Geschossart: nichts gewählt"},
      // A choice is a whole number: never cut to one.
      {"storey kind a fraction", MdFamily::B, "M1", {}, text("nago", "geschossart", "1.5"),
       "Nachzuweisendes Geschoss: Geschossart (in der Datei: Element 'nago', Attribut 'geschossart') ist keine ganze Zahl"},
      {"earth pressure nan", MdFamily::E, "M1", {}, text("hobe", "erd_vorhanden", "nan"),
       "Horizontale Belastung: Erddruck (in der Datei: Element 'hobe', Attribut 'erd_vorhanden') ist keine ganze Zahl"},
      // A choice without a caption of its own is named as its list.
      {"far end a fraction", MdFamily::B, "M2", {}, text("geso", "decke_l_ende", "0.5"),
       "Geschoss oberhalb: abliegendes Ende links (in der Datei: Element 'geso', Attribut 'decke_l_ende') ist keine ganze Zahl"},
      {"sigma0 0", MdFamily::A, "M2", [](CWandData& d) { d.nago.mate.sigma0 = 0.0; }, {}, "'sigma0'"},
      {"fk negative", MdFamily::B, "M1", [](CWandData& d) { d.nago.mate.fk = -5.0; }, {}, "'fk'"},
      {"E 0", MdFamily::E, "M2", [](CWandData& d) { d.nago.mateEC.E = 0; }, {}, "'E'"},
      {"storey kind", MdFamily::B, "M2", [](CWandData& d) { d.nago.geschossart = 5; }, {},
       "Nachzuweisendes Geschoss: Geschossart (in der Datei: Element 'nago', Attribut 'geschossart') = 5: steht nicht zur Wahl (0 Dachgeschoss, "
       "1 Zwischengeschoss, 2 Kellergeschoss)"},
      {"sides 0", MdFamily::A, "M1", [](CWandData& d) { d.nago.nseitig = 0; }, {},
       "Nachzuweisendes Geschoss: n-seitig gehalten (in der Datei: Element 'nago', Attribut 'nseitig') = 0: steht nicht zur Wahl (1 bis 4)"},
      {"held on one side", MdFamily::E, "M1", [](CWandData& d) { d.nago.nseitig = 1; }, {},
       "n-seitig gehalten 1: eine einseitig gehaltene Wand wird nicht nachgewiesen"},
      {"far end", MdFamily::B, "M2", [](CWandData& d) { d.geso.decke_l_ende = 7; }, {},
       "Geschoss oberhalb: abliegendes Ende links (in der Datei: Element 'geso', Attribut 'decke_l_ende') = 7: steht nicht zur Wahl"},
      {"class unknown", MdFamily::E, "M1", [](CWandData& d) { d.nago.mateEC.indexKlasse = -1; }, {},
       "Material (Eurocode): Steinfestigkeitsklasse (in der Datei: Element 'mateEC', Attribut 'indexKlasse') = -1: steht nicht zur Wahl"},
      {"too slender", MdFamily::B, "M2", [](CWandData& d) { d.nago.hoehe = 10.0; }, {}, "Schlankheit"},
      {"bearing deeper than the wall", MdFamily::E, "M2", [](CWandData& d) { d.nago.a = 30.0; }, {},
       "Deckenauflagertiefe a = 0.300 m > Wanddicke t = 0.240 m"},
      // Past the thickness by less than the last place: the places that
      // print the two apart (before, "0.240 m > … 0.240 m").
      {"bearing just deeper than the wall", MdFamily::E, "M2", [](CWandData& d) { d.nago.a = 24.004; }, {},
       "Deckenauflagertiefe a = 0.24004 m > Wanddicke t = 0.24000 m"},
      {"5% rule beyond 5 kN/m²", MdFamily::A, "M2", [](CWandData& d) { d.geso.last_genau_ql = 5.5; }, {},
       "5%-Regel nicht anwendbar"},
      {"section under 0.04 m²", MdFamily::B, "M2", [](CWandData& d) { d.nago.breite = 0.16; }, {}, "0.04 m²"},
      {"span beyond 6 m", MdFamily::A, "M1", [](CWandData& d) { d.geso.decke_l_spannw = 6.5; }, {}, "6.00 m"},
      {"general load in M1", MdFamily::B, "M1",
       [](CWandData& d) {
         d.hobe.allg_vorhanden = 1;
         d.hobe.allg_horizg = 2.0;
         d.hobe.allg_angriff = 1.0;
       },
       {}, "(M2)"},
      {"uplift", MdFamily::B, "M2", [](CWandData& d) { d.geso.last_auflg = -200.0; }, {}, "< 0"},
      {"mortar group", MdFamily::B, "M1",
       [](CWandData& d) {
         d.nago.scheibe = 1;
         d.nago.mate.moertelgruppe = 9;
       },
       {}, "Material: Mörtelgruppe (in der Datei: Element 'mate', Attribut 'moertelgruppe') = 9: steht nicht zur Wahl"},
  };
  for (const Case& c : cases) {
    WallCalc r(c.family, c.module, c.change, c.edit);
    EXPECT_EQ(r.abbruch, 1) << c.what;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
    // Every value is named by the caption its page shows, never by its key alone.
    EXPECT_EQ(r.message.find("' der Datei"), std::string::npos) << c.what << ": " << r.message;
    EXPECT_FALSE(r.blocks) << c.what;
  }
  // A handle that is no document: nothing happens.
  McCalcRun(0, 1, MdFamily::A);
  McCalcRun(-3, 0, MdFamily::E);
}

// Every number and choice of the masonry-wall examples that the input table
// bounds, set beyond its range, is refused by the input check and by the
// engine, naming its caption, the value and the bound; never a verdict
// (before the table σ0 150 gave met 0.00, fk 150 met 0.06, γM 0.01 met
// 0.00, η 99 met 0.06, a slab 1e10 cm thick and "erd_vorhanden" 2 met).
TEST_F(WallEngines, EveryValueBeyondItsRangeIsRefusedByTheCheckAndTheEngine) {
  QRTONEMate_ResetForTests();
  for (const char* name : {"M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx", "M2 Aussenwand Wind.qrx",
                           "M2 Giebelwand Wind.qrx"}) {
    auto engine = [](int doc) {
      const int info = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info");
      const int norm = QRDOM_GetIntWithDefault(info, "norm", 0, 1);
      McCalcRun(doc, 0, norm == 9 ? MdFamily::A : norm == 10 ? MdFamily::B : MdFamily::E);
    };
    rangeprobe::ExpectEveryProbeRefused(std::string(QOR_EXAMPLES_DIR) + "/" + name, engine,
                                        rangeprobe::PlausibilityTexts<CWandData>);
  }
}

// The examples with one value changed: what the engine refuses, the input
// check refuses first, by the page's caption (with the bound and the
// clause for a method's domain); what the engine does not read, neither
// judges. Before, norm 15 showed and judged the DIN record while the engine
// read the Eurocode one (a creep coefficient of 0.01 stopped the engine),
// and a basement wall beyond the approximate method's domain passed the
// check and stopped the engine.
TEST_F(WallEngines, TheCheckRefusesWhatTheEngineRefusesByCaption) {
  QRTONEMate_ResetForTests();
  const struct {
    const char* example;
    int norm;  // 0: the example's
    const char* element;
    const char* key;
    const char* value;
    const char* check;  // a message of the check, "" for none
    bool refused;       // by the engine
  } cases[] = {
      {"M2 Giebelwand Wind.qrx", 15, "nago/mateEC/mateEC", "phi", "0.01",
       "NAGE Material (Eurocode): Endkriechzahl φ∞ = 0.01", true},
      {"M2 Giebelwand Wind.qrx", 15, "nago/mate", "mauergewicht", "500", "", false},
      {"M2 Giebelwand Wind.qrx", 15, "nago/mateEC/mateEC", "gWall", "0",
       "NAGE Material (Eurocode): Mauerwerksgewicht nicht definiert", true},
      {"M2 Giebelwand Wind.qrx", 0, "nago/mateEC/mateEC", "fk", "0",
       "NAGE Material (Eurocode): char. Druckfestigkeit fk nicht definiert", true},
      {"M2 Aussenwand Wind.qrx", 0, "nago/mate", "fk", "0", "NAGE Material: Druckfestigkeit fk nicht definiert", true},
      {"M1 Innenwand Obergeschoss.qrx", 0, "nago/mate", "sigma0", "-0",
       "NAGE Material: Grundwert der zul. Druckspannung σ0 nicht definiert", true},
      {"M1 Innenwand Obergeschoss.qrx", 9, "nago", "beta", "-1",
       "NAGE Nachzuweisendes Geschoss: Abminderung β = -1 muss größer als 0 sein", true},
      {"M2 Aussenwand Wind.qrx", 0, "geso", "wand_hoehe", "-1",
       "GESO Geschoss oberhalb: Höhe h = -1 m muss größer als 0 sein", true},
      {"M1 Kellerwand Erddruck.qrx", 0, "nago", "hoehe", "2.75",
       "NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h = 2.75 m größer als 2.6 m (Näherungsnachweis der Kellerwand, "
       "DIN EN 1996-3/NA 4.5)",
       true},
      {"M1 Kellerwand Erddruck.qrx", 10, "nago", "hoehe", "2.75",
       "(Näherungsnachweis der Kellerwand, DIN 1053-100, wie DIN 1053-1 8.1.2.3)", true},
      {"M1 Kellerwand Erddruck.qrx", 0, "hobe", "erd_auflastg", "6",
       "HOBE Horizontale Belastung: Geländeauflast = 6 kN/m² größer als 5 kN/m²", true},
      {"M1 Kellerwand Erddruck.qrx", 0, "nago", "hoehe", "2.6", "", false},
      // A display switch left empty shows nothing and refuses nothing.
      {"M2 Aussenwand Wind.qrx", 0, "steu", "skizze2d", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.element + "/" + c.key + " = " + c.value);
    const std::string path = m_dir.Os("case_" + std::to_string(&c - cases) + ".qrx");
    const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/" + c.example).c_str());
    ASSERT_NE(doc, 0);
    const int root = QRDOM_GetRootElement(doc);
    if (c.norm) QRDOM_SetInt(QRDOM_FindFirstChild(root, "info"), "norm", c.norm);
    int elem = QRDOM_FindFirstChild(root, "input");
    for (std::string rest = c.element; elem && !rest.empty();) {
      const std::string::size_type slash = rest.find('/');
      elem = QRDOM_FindFirstChild(elem, rest.substr(0, slash).c_str());
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    ASSERT_NE(elem, 0);
    QRDOM_SetString(elem, c.key, c.value);
    const int norm = QRDOM_GetIntWithDefault(QRDOM_FindFirstChild(root, "info"), "norm", 0, 1);
    std::string said;
    for (const std::string& m : rangeprobe::PlausibilityTexts<CWandData>(doc)) said += m + "\n";
    if (*c.check) EXPECT_NE(said.find(c.check), std::string::npos) << said;
    else EXPECT_EQ(said, "");
    McCalcRun(doc, 0, norm == 9 ? MdFamily::A : norm == 10 ? MdFamily::B : MdFamily::E);
    const int result = QRDOM_FindFirstChild(root, "result");
    EXPECT_EQ(QRDOM_GetIntWithDefault(result, "abbruch", -1, 1), c.refused ? 1 : 0) << QRDOM_GetString(result, "message");
    QRDOM_CloseDoc(doc);
  }
}

// Every value the engine reads of every masonry-wall example under every norm
// the file may carry, set to a value that stands for none entered (0, "-0",
// empty, -1): what the input check lets through never stops the engine on
// the value itself, named by where it stands in the file. Before, norm 15
// passed the Eurocode records unjudged (a creep coefficient of 0 aborted in
// the engine), and a DIN strength of 0 reached the engine.
TEST_F(WallEngines, NoValueStopsTheEngineThatTheCheckLetsThrough) {
  // The shipped masonry-unit library, as the program runs: the design kind
  // ("Bemessung") writes the classes of its group for the engine to choose.
  QRTONEMate_ResetForTests();
  const std::string units = QorReadFile(QOR_LAPISDAT_FILE);
  ASSERT_TRUE(QRTONEMate_LoadText(units.data(), units.size()));
  int runs = 0;
  for (const char* name : {"M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx", "M2 Aussenwand Wind.qrx",
                           "M2 Giebelwand Wind.qrx"}) {
    for (int norm : {9, 10, 15, 35, 36}) {
      const std::string path = m_dir.Os(std::to_string(norm) + " " + name);
      const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/" + name).c_str());
      ASSERT_NE(doc, 0);
      QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm", norm);
      ASSERT_TRUE(QRDOM_SaveDocAs(doc, path.c_str()));
      QRDOM_CloseDoc(doc);
      // The engine runs on the position as the calculation writes it
      // (the design kind "Bemessung" completes the strengths first).
      auto calculation = [norm](int d) {
        const int steu = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(d), "input"), "steu");
        if (QRDOM_GetIntWithDefault(steu, "berart", 1, 1) == 0) {
          CWandData data;
          data.ReadDocument(d);
          data.bWriteWallPicture = false;
          data.WriteData(d);
        }
        McCalcRun(d, 0, norm == 9 ? MdFamily::A : norm == 10 ? MdFamily::B : MdFamily::E);
      };
      runs += rangeprobe::ExpectNoValueStopsTheEngineUnchecked(path, calculation, rangeprobe::PlausibilityTexts<CWandData>);
    }
  }
  EXPECT_GT(runs, 1000);
  QRTONEMate_ResetForTests();
}

// A new position of either masonry-wall module under every norm, made as
// the plug-in makes it and filled in as its shipped examples are: every
// value its engine does not read may hold anything without a word of the
// input check (the records of the other norm family, a neighbour's
// strengths, the loads of a switch left off).
TEST_F(WallEngines, ANewPositionFilledInIsNotJudgedByWhatItsEngineDoesNotRead) {
  // The shipped masonry-unit library, as the program runs: the design kind
  // ("Bemessung") writes the classes of its group for the engine to choose.
  QRTONEMate_ResetForTests();
  const std::string units = QorReadFile(QOR_LAPISDAT_FILE);
  ASSERT_TRUE(QRTONEMate_LoadText(units.data(), units.size()));
  int runs = 0;
  for (const char* name : {"M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx", "M2 Aussenwand Wind.qrx",
                           "M2 Giebelwand Wind.qrx"}) {
    for (int norm : {9, 10, 15, 35, 36}) {
      CWandData made;
      made.m_strProgName = "WAND";
      made.m_strModuleName = std::string(name, 2).c_str();
      made.StartNewPosition(norm);
      const int doc = QRDOM_CreateDoc("");
      ASSERT_NE(doc, 0);
      made.bWriteWallPicture = false;
      made.WriteData(doc);
      ASSERT_TRUE(rangeprobe::FillInLikeExample(doc, std::string(QOR_EXAMPLES_DIR) + "/" + name));
      // Written as the plug-in writes what was typed (OK).
      CWandData typed;
      typed.ReadDocument(doc);
      typed.bWriteWallPicture = false;
      typed.WriteData(doc);
      const std::string path = m_dir.Os("new " + std::to_string(norm) + " " + name);
      ASSERT_TRUE(QRDOM_SaveDocAs(doc, path.c_str()));
      QRDOM_CloseDoc(doc);
      auto calculation = [norm](int d) {
        const int steu = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(d), "input"), "steu");
        double berart = 1;
        if (QorQrdomReadNumber(steu, "berart", &berart) && berart == 0) {
          CWandData data;
          data.ReadDocument(d);
          data.bWriteWallPicture = false;
          data.WriteData(d);
        }
        McCalcRun(d, 0, norm == 9 ? MdFamily::A : norm == 10 ? MdFamily::B : MdFamily::E);
      };
      runs += rangeprobe::ExpectNoUnreadValueJudged(path, calculation, rangeprobe::PlausibilityTexts<CWandData>);
    }
  }
  EXPECT_GT(runs, 100);
  QRTONEMate_ResetForTests();
}

// A value the engine does not read is not judged: the standard wall under
// each norm and module, and walls whose switches leave other values unread
// (no wind, a basement without earth pressure and one with it, slabs given
// by their support loads, natural stone of DIN 1053-100, also as a shear
// wall, whose shear limit reads the stone strength and neither the unit
// class nor the unit type, a wall held on three sides), each value beyond its range: where the engine refuses it,
// so does the input check, and where the engine's printout stays as it was,
// the input check says nothing. Before, the verified storey's slab modulus
// (its dialog hides it, the frame takes the neighbours'), the neighbours'
// strengths, a slab's span without the slab, the earth pressure above a
// basement and the safety factor γ of the simplified method refused the
// wall.
TEST_F(WallEngines, AValueTheEngineDoesNotReadIsNotJudged) {
  const struct {
    const char* what;
    int norm;
    const char* module;
    std::function<void(CWandData&)> change;
  } cases[] = {
      {"standard", 9, "M1", {}},
      {"standard", 9, "M2", {}},
      {"standard", 10, "M1", {}},
      {"standard", 10, "M2", {}},
      {"standard", 35, "M2", {}},
      {"standard", 36, "M1", {}},
      {"standard", 36, "M2", {}},
      {"no wind, basement, slab loads", 36, "M2",
       [](CWandData& d) {
         d.hobe.wind_vorhanden = 0;
         d.nago.geschossart = 2;
         d.geso.ChangeLoadMode(1);
       }},
      {"earth pressure", 10, "M2",
       [](CWandData& d) {
         d.nago.geschossart = 2;
         d.hobe.erd_vorhanden = 1;
         d.hobe.erd_hoehe = 1.5;
         d.hobe.erd_gewicht = 19.0;
         d.hobe.erd_beiwert = 0.33;
       }},
      {"natural stone, three sides", 10, "M2",
       [](CWandData& d) {
         d.steu.eignung = 1;
         d.nago.mate.gesteinsart = 0;
         d.nago.mate.gueteklasse = 1;
         d.nago.mate.fbk = 20.0;
         d.nago.nseitig = 3;
         d.nago.abst = 4.0;
       }},
      {"natural stone, shear wall", 10, "M2",
       [](CWandData& d) {
         InPlane(MdFamily::B, 5.0)(d);
         d.steu.eignung = 1;
         d.nago.mate.gesteinsart = 0;
         d.nago.mate.gueteklasse = 1;
         d.nago.mate.fbk = 20.0;
       }},
  };
  for (const auto& c : cases) {
    CWandData d;
    McStandardWall(d, c.norm, c.module);
    // An inner wall (the DIN pages refuse a slab on one side only); values
    // the standard wall leaves at 0 are probed as they stand.
    d.geso.decke_r_vorhanden = 1;
    d.geso.decke_r_spannw = 4.5;
    d.geso.decke_r_dicke = 20.0;
    d.geso.decke_r_breite = 1.0;
    d.geso.decke_r_ende = 1;
    d.geso.last_genau_gr = 6.5;
    d.nago.mateEC.EDecke = 40000.0;
    d.gesu.mateEC.fk = 5.0;
    if (c.change) c.change(d);
    const std::string path = m_dir.Os(std::string(c.module) + "_" + std::to_string(c.norm) + "_" +
                                      std::to_string(&c - cases) + ".qrx");
    const int doc = QRDOM_CreateDoc(path.c_str());
    d.WriteData(doc);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
    SCOPED_TRACE(c.what);
    rangeprobe::ExpectEveryProbeRefused(path, [&c](int doc) { McCalcRun(doc, 0, c.norm == 9 ? MdFamily::A : c.norm == 10 ? MdFamily::B : MdFamily::E); },
                                        rangeprobe::PlausibilityTexts<CWandData>);
  }
}

// ------------------------------------------------------------ the modules

class WallEngineModules : public WallEngines {
 protected:
  void SetUp() override {
    WallEngines::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(QorPrivateStage() + "/bin/host").c_str());
  }
};

TEST_F(WallEngineModules, EachModuleIsBoundByItsNameAndExportsItsEntryOnly) {
  struct Module {
    const char* library;
    const char* entry;
    const char* other;
    MdFamily family;
  };
  const Module kModules[] = {{"mccalc_a.dll", "WAND_Calc", "WANDN_Calc", MdFamily::A},
                             {"mccalc_b.dll", "WANDN_Calc", "WAND_Calc", MdFamily::B},
                             {"MCCALC_E.DLL", "WAND_Calc", "WANDN_Calc", MdFamily::E}};
  for (const Module& m : kModules) {
    WallCalc direct(m.family, "M2");
    WallCalc bound(m.family, "M2");
    {
      CCalcDLL calc(m.library, m.entry);
      ASSERT_NE(calc.GetLibrary(), nullptr) << m.library;
      ASSERT_NE(calc.GetEntry(), nullptr) << m.library;
      EXPECT_EQ(GetProcAddress(calc.GetLibrary(), m.other), nullptr) << m.library;
      EXPECT_EQ(GetProcAddress(calc.GetLibrary(), "_Z9McCalcRunii8MdFamily"), nullptr) << m.library;
      QRDOM_DeleteAllElements(QRDOM_GetRootElement(bound.Doc()), "result");
      calc.Call(bound.Doc(), 0);
    }
    CWandData back;
    back.ReadResults(bound.Doc());
    EXPECT_DOUBLE_EQ(back.results.stress[kWandMiddle].cases[kWandMaxN].ausnutzung,
                     direct.R().stress[kWandMiddle].cases[kWandMaxN].ausnutzung)
        << m.library;
    EXPECT_DOUBLE_EQ(back.results.compression[kWandMiddle].ausnutzung, direct.R().compression[kWandMiddle].ausnutzung)
        << m.library;
  }
}

}  // namespace wallengines
