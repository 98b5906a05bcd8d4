// The masonry-wall engines (wallcalc.h) by the limits and clauses of their
// methods: the conditions of the simplified method, slab rotation, small
// sections, node moments and eccentricities, and the printout that shows
// each value with its formula, relation and limit.
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "printoutcheck.h"
#include "wallcalc.h"
#include "wandpagecaptions.h"

namespace wallengines {

// ------------------------------------------------------------ the methods' limits and clauses

// Each condition of the simplified method the input holds, just inside and
// just outside (DIN 1053-1 Table 1, DIN EN 1996-3/NA Table NA.2): outside,
// no family verifies the wall, and the message names the condition.
TEST_F(WallEngines, TheSimplifiedMethodRunsOnlyWithinItsConditions) {
  using Change = std::function<void(CWandData&)>;
  struct Case {
    const char* what;
    std::vector<MdFamily> families;
    Change inside, outside;
    const char* message;
  };
  const std::vector<MdFamily> all = {MdFamily::A, MdFamily::B, MdFamily::E};
  const Case cases[] = {
      {"inner wall under 24 cm: 2.75 m", all,
       [](CWandData& d) {
         InnerWall(d);
         Thickness(d, 17.5);
       },
       [](CWandData& d) {
         InnerWall(d);
         Thickness(d, 17.5);
         d.nago.hoehe = 2.76;
       },
       "lichte Geschosshöhe h = 2.760 m > 2.750 m"},
      {"outer wall of 24 cm: 12 t", all, [](CWandData& d) { d.nago.hoehe = 2.88; },
       [](CWandData& d) { d.nago.hoehe = 2.89; }, "h = 2.890 m > 2.880 m"},
      {"any wall: 11.5 cm", all,
       [](CWandData& d) {
         InnerWall(d);
         Thickness(d, 11.5);
       },
       [](CWandData& d) {
         InnerWall(d);
         Thickness(d, 11.4);
       },
       "Wanddicke t = 0.114 m < 0.115 m"},
      {"single-leaf outer wall: 17.5 cm", {MdFamily::A, MdFamily::B}, [](CWandData& d) { Thickness(d, 17.5); },
       [](CWandData& d) { Thickness(d, 17.0); }, "einschalige Außenwand mit t = 0.170 m < 0.175 m"},
      {"single-leaf outer wall, fk ≥ 1.8: 15 cm", {MdFamily::E}, [](CWandData& d) { Thickness(d, 15.0); },
       [](CWandData& d) { Thickness(d, 14.5); }, "t = 0.145 m < 0.150 m"},
      {"outer leaf of 11.5 cm: 3 kN/m²", all,
       [](CWandData& d) {
         Thickness(d, 11.5);
         d.nago.mauerwerk = 2;
         d.geso.last_genau_ql = 3.0;
       },
       [](CWandData& d) {
         Thickness(d, 11.5);
         d.nago.mauerwerk = 2;
         d.geso.last_genau_ql = 3.1;
       },
       "Nutzlast der Decke links q = 3.10 kN/m² > 3.0 kN/m²"},
      {"imposed load: 5 kN/m²", all, [](CWandData& d) { d.geso.last_genau_ql = 5.0; },
       [](CWandData& d) { d.geso.last_genau_ql = 5.1; }, "q = 5.10 kN/m² > 5.0 kN/m²"},
      {"spans on both sides: 6 m", all, [](CWandData& d) { InnerWall(d, 6.0); },
       [](CWandData& d) { InnerWall(d, 6.1); }, "Deckenstützweite rechts l = 6.10 m > 6.00 m"},
      {"a centred bearing lifts the span limit", {MdFamily::A, MdFamily::B},
       [](CWandData& d) {
         InnerWall(d, 6.5);
         d.nago.auflagerkrafteinleitung = 1;
       },
       [](CWandData& d) { InnerWall(d, 6.5); }, "l = 6.50 m > 6.00 m"},
      // The Eurocode's simplified page has no switch for it: a stored one
      // lifts nothing.
      {"no centred bearing under the Eurocode's simplified method", {MdFamily::E},
       [](CWandData& d) {
         InnerWall(d, 6.0);
         d.nago.auflagerkrafteinleitung = 1;
       },
       [](CWandData& d) {
         InnerWall(d, 6.5);
         d.nago.auflagerkrafteinleitung = 1;
       },
       "l = 6.50 m > 6.00 m"},
  };
  for (const Case& c : cases) {
    for (MdFamily family : c.families) {
      std::string name = std::to_string(NormOf(family)) + " " + c.what;
      WallCalc in(family, "M1", c.inside);
      EXPECT_EQ(in.abbruch, 0) << name << ": " << in.message;
      WallCalc out(family, "M1", c.outside);
      EXPECT_EQ(out.abbruch, 1) << name;
      EXPECT_FALSE(out.blocks) << name;
      EXPECT_NE(out.message.find("vereinfachtes Verfahren nicht anwendbar"), std::string::npos) << name;
      EXPECT_NE(out.message.find(c.message), std::string::npos) << name << ": " << out.message;
    }
  }
  // The exact method has no such conditions: the taller outer wall computes.
  WallCalc exact(MdFamily::B, "M2", [](CWandData& d) { d.nago.hoehe = 2.89; });
  EXPECT_EQ(exact.abbruch, 0) << exact.message;
}

// k3 and Φ1 take the slab's rotation where the wall is its end support
// only: an inner wall of the top storey takes k2 or Φ2 as any inner wall.
TEST_F(WallEngines, TheSlabRotationFactorsApplyToEndSupportsOnly) {
  struct Case {
    const char* what;
    std::function<void(CWandData&)> change;
    double zulA, zulB, nrdE;
  };
  // Top storey, end support: k3 = 0.5 (zul σD = 0.5·1.2), Φ1 = 0.333
  // (0.333·2.833333 = 0.9435, NRd = 0.9435·240 = 226.44 kN). Top storey,
  // inner wall: k = k2 = 0.979167 (1.175), Φ = Φ2 = 0.733018 (2.076883,
  // NRd 498.451953). A bearing of 17 cm on the 24 cm wall is too shallow for
  // ρ2 = 0.9: ρ2 = 1, hk/t = 11.4583, k2 = 0.902778, Φ2 = 0.705573.
  const Case cases[] = {
      {"top storey, end support", [](CWandData& d) { d.nago.geschossart = 0; }, 0.6, 0.9435, 226.44},
      {"top storey, inner wall",
       [](CWandData& d) {
         d.nago.geschossart = 0;
         InnerWall(d);
       },
       1.175, 2.076883, 498.451953},
      {"shallow bearing",
       [](CWandData& d) {
         InnerWall(d);
         d.nago.a = 17.0;
       },
       1.083333, 0.85 * 17.0 / 24.0 * 2.833333 - 0.0011 * 11.458333 * 11.458333 * 2.833333, 0},
  };
  for (const Case& c : cases) {
    WallCalc a(MdFamily::A, "M1", c.change), b(MdFamily::B, "M1", c.change), e(MdFamily::E, "M1", c.change);
    ASSERT_EQ(a.abbruch + b.abbruch + e.abbruch, 0) << c.what << a.message << b.message << e.message;
    ExpectFour(S(a.R(), kWandFoot, kWandMaxN).zul_sigma, c.zulA, std::string(c.what) + " a");
    ExpectFour(S(b.R(), kWandFoot, kWandMaxN).zul_sigma, c.zulB, std::string(c.what) + " b");
    if (c.nrdE > 0) ExpectFour(e.R().compression[kWandFoot].resistance, c.nrdE, std::string(c.what) + " e");
  }
}

// A cross-section under 0.1 m² bears with 0.8 fd (families b and e) or
// k1 = 0.8 (family a, a pier of perforated units), just below the limit
// and not at it.
// A position whose partial factors are not entered (a new one) computes
// with the norm's and lists each once: γG, γQ and γM in their rows with
// their source, the others under the note that names them.
TEST_F(WallEngines, FactorsNotEnteredAreListedOnce) {
  for (const char* module : {"M1", "M2"}) {
    SCOPED_TRACE(module);
    WallCalc calc(MdFamily::B, module, [](CWandData& d) {
      for (CDouble* f : {&d.steu.teil_g, &d.steu.teil_q, &d.steu.teil_a, &d.steu.teil_nm, &d.steu.teil_nc,
                         &d.steu.teil_ns, &d.steu.teil_am, &d.steu.teil_ac, &d.steu.teil_as})
        *f = 0.0;
    });
    ASSERT_EQ(calc.abbruch, 0) << calc.message;
    const std::string text = calc.PlainText();
    auto rows = [&](const std::regex& label) {
      int n = 0;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) n += std::regex_search(line, label);
      return n;
    };
    EXPECT_EQ(rows(std::regex("^γG[^\t]*\t")), 1) << text;
    EXPECT_EQ(rows(std::regex("^γQ[^\t]*\t")), 1) << text;
    EXPECT_EQ(rows(std::regex("^γM( Mauerwerk)?( \\([^)]*\\))?\t")), 1) << text;
    EXPECT_EQ(rows(std::regex("^γA außergewöhnlich\t1.00")), 1) << text;
    EXPECT_NE(text.find("γG (DIN 1055-100 Tabelle A.3)\t1.35"), std::string::npos) << text;
  }
}

TEST_F(WallEngines, SmallSectionsBearWithLessStrength) {
  auto width = [](double b, bool pier) {
    return [=](CWandData& d) {
      d.nago.breite = b;
      d.nago.pfeiler = pier ? 1 : 0;
    };
  };
  // 0.41 × 0.24 = 0.0984 m², 0.42 × 0.24 = 0.1008 m².
  WallCalc b41(MdFamily::B, "M1", width(0.41, false)), b42(MdFamily::B, "M1", width(0.42, false));
  ExpectFour(S(b41.R(), kWandFoot, kWandMaxN).zul_sigma, 0.8 * 2.076883, "b 0.0984 m²");
  ExpectFour(S(b42.R(), kWandFoot, kWandMaxN).zul_sigma, 2.076883, "b 0.1008 m²");
  WallCalc e41(MdFamily::E, "M1", width(0.41, false)), e42(MdFamily::E, "M1", width(0.42, false));
  ExpectFour(e41.R().compression[kWandFoot].resistance, 0.8 * 498.451953 * 0.41, "e 0.0984 m²");
  ExpectFour(e42.R().compression[kWandFoot].resistance, 498.451953 * 0.42, "e 0.1008 m²");
  // k = min(k1 k2, k1 k3) = 0.8·0.95: zul σD = 0.912 for the pier.
  WallCalc a41(MdFamily::A, "M1", width(0.41, true)), a42(MdFamily::A, "M1", width(0.42, true)),
      wall(MdFamily::A, "M1", width(0.41, false));
  ExpectFour(S(a41.R(), kWandFoot, kWandMaxN).zul_sigma, 0.912, "a pier 0.0984 m²");
  ExpectFour(S(a42.R(), kWandFoot, kWandMaxN).zul_sigma, 1.14, "a pier 0.1008 m²");
  ExpectFour(S(wall.R(), kWandFoot, kWandMaxN).zul_sigma, 1.14, "a wall 0.0984 m²");
}

// The exact method's node moments by the 5% rule: M = 0.05 F l, half into
// the wall under an intermediate floor, wholly under the roof slab, the
// eccentricity limited to t/3.
TEST_F(WallEngines, NodeMomentsFollowTheFivePercentRule) {
  // Top storey: the whole 0.05·(14.625 + 4.5)·4.5 = 4.303125 kNm.
  WallCalc top(MdFamily::A, "M2", [](CWandData& d) { d.nago.geschossart = 0; });
  ASSERT_EQ(top.abbruch, 0) << top.message;
  ExpectFour(S(top.R(), kWandHead, kWandMaxN).moment, 4.303125, "top storey");
  // Under a light roof (no wall, no loads above) e = 4.303125/19.125 =
  // 0.225 m > t/3: limited to M = 19.125·0.08 = 1.53 kNm, σR = 4N/(b t) =
  // 0.31875 MN/m²; the printout names the crack measures.
  WallCalc light(MdFamily::A, "M2", [](CWandData& d) {
    d.nago.geschossart = 0;
    d.geso.wand_hoehe = 0.0;
    d.geso.last_auflg = 0.0;
    d.geso.last_auflq = 0.0;
  });
  ASSERT_EQ(light.abbruch, 0) << light.message;
  ExpectFour(S(light.R(), kWandHead, kWandMaxN).moment, 1.53, "limited moment");
  ExpectFour(S(light.R(), kWandHead, kWandMaxN).vorh_sigma_r, 0.31875, "sigma r at t/3");
  EXPECT_NE(light.Printout().find("auf t/3 begrenzt"), std::string::npos);
  // An inner wall between 4.5 m and 3.0 m slabs: the larger of
  // |14.625·4.5 − 9.75·3| = 36.5625 and |14.625 − 9.75|·4.5 = 21.9375, so
  // M_g = 0.5·0.05·36.5625 = 0.9140625, the left slab governing. Both slabs
  // loaded (max N), their imposed loads' difference acts the same way:
  // 0.5·0.05·max(|4.5·4.5 − 3·3|, |4.5 − 3|·4.5) = 0.28125; the left slab
  // loaded alone gives 0.5·0.05·4.5·4.5 = 0.50625, which min N takes.
  WallCalc inner(MdFamily::A, "M2", [](CWandData& d) { InnerWall(d, 3.0); });
  ASSERT_EQ(inner.abbruch, 0) << inner.message;
  ExpectFour(S(inner.R(), kWandHead, kWandMaxN).moment, 1.1953125, "inner wall, both loaded");
  ExpectFour(S(inner.R(), kWandHead, kWandMinN).moment, 1.4203125, "inner wall, the left slab loaded");
  // The slab below (5 m, g 7, q 3, hinged) gives the foot half its moment:
  // 0.5·0.05·17.5·5 = 2.1875 and 0.5·0.05·7.5·5 = 0.9375, design
  // 1.35·2.1875 + 1.5·0.9375 = 4.359375 kNm.
  WallCalc below(MdFamily::B, "M2", [](CWandData& d) { SlabBelow(d, 1); });
  ASSERT_EQ(below.abbruch, 0) << below.message;
  ExpectFour(S(below.R(), kWandFoot, kWandMaxN).moment, 4.359375, "foot");
}

// An outer wall of the top storey under a 5.5 m roof slab alone (no wall
// and no loads above; slab g 6.5, q 2.0 kN/m², hinged far end), worked by
// hand: F_g = ½·6.5·5.5 = 17.875, F_q = ½·2·5.5 = 5.5 kN; the whole node
// moment at the head, M_g = 0.05·17.875·5.5 = 4.915625, M_q = 0.05·5.5·5.5 =
// 1.5125 kNm: e = 0.275 m > t/3 = 0.08 m, so each case's head moment is
// N·0.08; no slab below: the foot 0. Gw = (14·0.24 + 0.5)·2.75 = 10.615 kN,
// hk = 0.9·2.75 = 2.475 m (hk/t = 10.3125). The middle takes the mean of
// the limited head and foot moments, never e = t/3 of its own.
// Norm 9, no wind: head max N 23.375 kN, M = 1.87 kNm, σR = 2·23.375/(3·1·
// (0.12 − 0.08))/1000 = 0.389583 MN/m², /zul σR 2.13066 = 0.182846 (the
// largest); middle max N 23.375 + 10.615/2 = 28.6825, M = 1.87/2 = 0.935,
// e = 0.0325983, f = 10.3125·(1 + 6·0.0325983/0.24)·2.475/1800 = 0.0257355,
// e + f = 0.0583338 > t/6: M = 1.673159, σR = 2·28.6825/(3·(0.12 −
// 0.0583338))/1000 = 0.310083, ausnutzung 0.145534.
// Norm 10 with wind (w = 0.64 kN/m, design 1.5·0.64·2.75²/8 = 0.9075 kNm at
// mid-height): head max N 1.35·17.875 + 1.5·5.5 = 32.38125, M = 2.5905, Φ =
// 1/3, NRd = 1/3·0.24·2833.333 = 226.667, 0.142858; middle min N 17.875 +
// 5.3075 = 23.1825, M = 1.43/2 + 0.9075 = 1.6225, em = 0.0699881 + 2.475/450
// = 0.0754881, Φ2 = 1.14·(1 − 2·0.0754881/0.24) − 0.024·10.3125 = 0.175363,
// NRd = 119.2466, ausnutzung 0.194408 (the largest); middle max N 39.546375,
// M = 2.5905/2 + 0.9075 = 2.20275, 0.186941.
TEST_F(WallEngines, TheMiddleTakesTheLimitedNodeMoments) {
  auto roof = [](bool wind) {
    return [wind](CWandData& d) {
      d.nago.geschossart = 0;
      d.geso.wand_hoehe = 0.0;
      d.geso.last_auflg = 0.0;
      d.geso.last_auflq = 0.0;
      d.geso.decke_l_spannw = 5.5;
      d.hobe.wind_vorhanden = wind ? 1 : 0;
    };
  };
  struct Case {
    MdFamily family;
    bool wind;
    std::vector<Value> values;
    double worst;
  } cases[] = {
      {MdFamily::A, false,
       {{"kopf M", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).moment; }, 1.87},
        {"kopf u", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).ausnutzung; }, 0.182846},
        {"mitte M", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).moment; }, 1.673159},
        {"mitte sigma r", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).vorh_sigma_r; },
         0.310083},
        {"mitte u", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).ausnutzung; }, 0.145534}},
       0.182846},
      {MdFamily::B, true,
       {{"kopf M", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).moment; }, 2.5905},
        {"kopf u", [](const WandResultRecord& r) { return S(r, kWandHead, kWandMaxN).ausnutzung; }, 0.142858},
        {"mitte min M", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMinN).moment; }, 1.6225},
        {"mitte min u", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMinN).ausnutzung; },
         0.194408},
        {"mitte max M", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).moment; }, 2.20275},
        {"mitte max u", [](const WandResultRecord& r) { return S(r, kWandMiddle, kWandMaxN).ausnutzung; },
         0.186941}},
       0.194408},
  };
  for (const Case& c : cases) {
    WallCalc wall(c.family, "M2", roof(c.wind));
    ASSERT_EQ(wall.abbruch, 0) << wall.message;
    for (const Value& v : c.values) ExpectFour(v.get(wall.R()), v.expected, v.what);
    ExpectFour(wall.Worst(), c.worst, "largest utilisation");
    EXPECT_NE(wall.Printout().find("auf t/3 begrenzt"), std::string::npos);
  }
}

// DIN 1053-1 7.9.1 lets the joint gape at most to the centroid under the
// loads' eccentricity e = |M|/N; the deflection f of the mid-height check
// (7.9.2) widens the edge stress, σR = 2N/(3·b·(t/2 − e − f)), without a
// limit of its own short of t/2. The roof wall above (middle min N 23.1825
// kN, the slab's limited moment 0.715 kNm) under wind q 0.8 kN/m² with the
// form factor ff (w = 0.64·ff kN/m, M = w·2.75²/8): e + f passes t/3 = 0.08
// m between ff 0.5 and 0.7 while e stays below it, and the utilisation rises
// smoothly (before, 1000 from ff 0.7 on: the verdict jumped where the clause
// does not). ff 0.7: M = 0.715 + 0.4235 = 1.1385 kNm, e = 0.049110, f =
// 10.3125·(1 + 6e/t)·2.475/1800 = 0.031589, e + f = 0.080699, σR =
// 2·23.1825/(3·(0.12 − 0.080699))/1000 = 0.393249, /2.13066 = 0.184567.
// ff 2.0: e = 0.083037 > t/3 and e + f = 0.126652 ≥ t/2: no compressed
// zone, the case says so with its values in the printout and beside the
// utilisation ("versagen", which the host's summary line prints).
TEST_F(WallEngines, MidHeightDeflectionWidensTheEdgeStressWithoutAJump) {
  const struct {
    double ff, sigmaR, u;
  } kCases[] = {{0.5, 0.333294, 0.156428}, {0.7, 0.393249, 0.184567}, {1.0, 0.538573, 0.252773}};
  auto roof = [](double ff) {
    return [ff](CWandData& d) {
      d.nago.geschossart = 0;
      d.geso.wand_hoehe = 0.0;
      d.geso.last_auflg = 0.0;
      d.geso.last_auflq = 0.0;
      d.geso.decke_l_spannw = 5.5;
      d.hobe.wind_formfaktor = ff;
    };
  };
  for (const auto& k : kCases) {
    WallCalc wall(MdFamily::A, "M2", roof(k.ff));
    ASSERT_EQ(wall.abbruch, 0) << wall.message;
    const std::string what = "ff " + std::to_string(k.ff);
    ExpectFour(S(wall.R(), kWandMiddle, kWandMinN).vorh_sigma_r, k.sigmaR, what + " σR");
    ExpectFour(S(wall.R(), kWandMiddle, kWandMinN).ausnutzung, k.u, what + " utilisation");
    // The edge stress that decides stands in the printout with its
    // permissible value, not only the mean stress N/A.
    const std::string text = wall.PlainText();
    EXPECT_NE(text.find("Anordnung 2: vorh σR = 2·N/(3·b·(t/2 − e))"), std::string::npos) << what;
    EXPECT_NE(text.find("Anordnung 2: zul σR = 1.33·zul σ"), std::string::npos) << what;
  }
  WallCalc gone(MdFamily::A, "M2", roof(2.0));
  ASSERT_EQ(gone.abbruch, 0) << gone.message;
  EXPECT_EQ(S(gone.R(), kWandMiddle, kWandMinN).ausnutzung, 1000.0);
  const std::string why = "Ausmitte e = 0.1267 m ≥ t/2 = 0.1200 m, der Querschnitt hat keine Druckzone";
  EXPECT_NE(gone.PlainText().find("Keine Tragfähigkeit: " + why), std::string::npos) << gone.PlainText();
  EXPECT_NE(gone.PlainText().find("größte Ausnutzung: keine Tragfähigkeit (nicht erfüllt), Wandmitte Anordnung 2: " + why),
            std::string::npos)
      << gone.PlainText();
  const int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(gone.Doc()), "result");
  const int minN = QRDOM_FindFirstChild(
      QRDOM_FindFirstChild(QRDOM_FindFirstChild(result, "spannung"), "mitte"), "m_minn");
  EXPECT_EQ(std::string(QRDOM_GetString(minN, "versagen")), "Wandmitte Anordnung 2: " + why);
}

// Where Φ of families B and E leaves no capacity (an eccentricity its Φ
// does not admit), the case names the condition with its values, in the
// printout and beside the utilisation. The worked wall without the storey
// above's wall and loads, its slab 6 m with g 20, q 5 kN/m², wind 3 kN/m².
// DIN 1053-100, middle min N: N = 60 + 10.615/2 = 65.3075 kN, M = 4.8/2 (the
// head's 12.375 kNm limited to N·t/3) + 1.5·2.4·2.75²/8 = 5.803 kNm, em =
// 0.088857 + 2.475/450 = 0.094357, Φm = 1.14·(1 − 2·em/t) − 0.024·10.3125 =
// −0.0039. Eurocode, head max N (the first of the two without capacity):
// the frame's 49.656 kNm on 103.5 kN, ρ2 = 1 (e > 0.25 t), ei = 0.479768 +
// 2.75/450 = 0.4859 m, Φ = 1 − 2·ei/t = −3.0490.
// The wall without capacity of the two tests below: no storey height or
// load from above of its own, a 6 m slab with heavy loads, wind 3.0 kN/m².
static void MakeHeavyWall(CWandData& d) {
  d.geso.wand_hoehe = 0.0;
  d.geso.last_auflg = 0.0;
  d.geso.last_auflq = 0.0;
  d.geso.decke_l_spannw = 6.0;
  d.geso.last_genau_gl = 20.0;
  d.geso.last_genau_ql = 5.0;
  d.hobe.wind_staudruck = 3.0;
}

TEST_F(WallEngines, NoCapacitySaysWhichConditionFails) {
  auto heavy = MakeHeavyWall;
  const struct {
    MdFamily family;
    std::vector<const char*> elements;  // below "result"
    const char* why;
  } kCases[] = {
      {MdFamily::B, {"spannung", "mitte", "m_minn"}, "Φm = -0.0039 ≤ 0: em = 0.0944 m, hk/t = 10.313, t = 0.240 m"},
      {MdFamily::E, {"druck", "kopf"}, "Φ = 1 − 2·ei/t = -3.0490 ≤ 0: ei = 0.4859 m ≥ t/2 = 0.1200 m"},
  };
  for (const auto& k : kCases) {
    WallCalc wall(k.family, "M2", heavy);
    ASSERT_EQ(wall.abbruch, 0) << wall.message;
    const std::string text = wall.PlainText();
    EXPECT_NE(text.find(std::string("Keine Tragfähigkeit: ") + k.why), std::string::npos) << text;
    // The verdict names the check without capacity instead of a number.
    EXPECT_NE(text.find(std::string("größte Ausnutzung: keine Tragfähigkeit (nicht erfüllt), ")), std::string::npos)
        << text;
    EXPECT_EQ(text.find("größte Ausnutzung\t"), std::string::npos) << text;
    int elem = QRDOM_FindFirstChild(QRDOM_GetRootElement(wall.Doc()), "result");
    for (const char* name : k.elements) elem = QRDOM_FindFirstChild(elem, name);
    ASSERT_NE(elem, 0);
    EXPECT_NE(std::string(QRDOM_GetString(elem, "versagen")).find(k.why), std::string::npos)
        << QRDOM_GetString(elem, "versagen");
  }
}

// A check without capacity has no utilisation: its rows name the condition
// ("Keine Tragfähigkeit: …", then "Ausnutzung  keine Tragfähigkeit"), never
// 1000, in families a, b and e; its element keeps the condition
// ("versagen") and no "ausnutzung" nor a capacity (b: Φ·fd as "zul_sigma",
// which was below 0; e: NRd, VRd), and the results reader shows it
// "unendlich". Family a's "zul_sigma" is the masonry's permissible stress,
// not the section's capacity: it stays. The standard wall (the M2 Aussenwand example's) under each
// family's norm with a wind pressure of 6.0 kN/m², and the walls of the two
// tests above.
TEST_F(WallEngines, NoCapacityIsNamedNeverWrittenAsAThousand) {
  struct Wall {
    std::string what;
    MdFamily family;
    std::unique_ptr<WallCalc> calc;
  };
  std::vector<Wall> walls;
  for (MdFamily family : {MdFamily::A, MdFamily::B, MdFamily::E})
    walls.push_back({"wind 6.0, norm " + std::to_string(NormOf(family)), family,
                       std::make_unique<WallCalc>(
                           family, "M2", nullptr,
                           [](int root) {
                             const int hobe = QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), "hobe");
                             QRDOM_SetDouble(hobe, "wind_staudruck", 6.0);
                           },
                           0)});
  walls.push_back({"roof, ff 2", MdFamily::A, std::make_unique<WallCalc>(MdFamily::A, "M2", [](CWandData& d) {
                       d.nago.geschossart = 0;
                       d.geso.wand_hoehe = 0.0;
                       d.geso.last_auflg = 0.0;
                       d.geso.last_auflq = 0.0;
                       d.geso.decke_l_spannw = 5.5;
                       d.hobe.wind_formfaktor = 2.0;
                     })});
  for (MdFamily family : {MdFamily::B, MdFamily::E})
    walls.push_back({"heavy " + std::to_string(NormOf(family)), family,
                     std::make_unique<WallCalc>(family, "M2", MakeHeavyWall)});
  for (const auto& [what, family, wall] : walls) {
    ASSERT_EQ(wall->abbruch, 0) << what << " " << wall->message;
    const std::string text = wall->PlainText();
    ASSERT_NE(text.find("Keine Tragfähigkeit: "), std::string::npos) << what << "\n" << text;
    EXPECT_EQ(text.find("1000"), std::string::npos) << what << "\n" << text;
    EXPECT_NE(text.find("Ausnutzung\tkeine Tragfähigkeit"), std::string::npos) << what << "\n" << text;
    // Every element below "result": a condition, or a utilisation below 1000.
    int conditions = 0;
    std::vector<int> stack{QRDOM_FindFirstChild(QRDOM_GetRootElement(wall->Doc()), "result")};
    while (!stack.empty()) {
      const int e = stack.back();
      stack.pop_back();
      const bool named = *QRDOM_GetString(e, "versagen") != '\0';
      conditions += named ? 1 : 0;
      for (int a = QRDOM_GetFirstAttrHandle(e); a; a = QRDOM_GetNextAttrHandle(a)) {
        const std::string name = QRDOM_GetAttrNameByHandle(a);
        const bool capacity = name.rfind("nrd", 0) == 0 || name.rfind("vrd", 0) == 0 ||
                              (name == "zul_sigma" && family != MdFamily::A);
        EXPECT_FALSE(named && capacity) << what << ": " << QRDOM_GetElementName(e) << " keeps " << name << " = "
                                        << QRDOM_GetDouble(e, name.c_str()) << " beside its condition";
        if (name.rfind("ausnutz", 0) != 0) continue;
        EXPECT_FALSE(named) << what << ": " << QRDOM_GetElementName(e) << " keeps " << name << " beside its condition";
        EXPECT_LT(QRDOM_GetDouble(e, name.c_str()), 1000.0) << what << ": " << QRDOM_GetElementName(e);
      }
      for (int c = QRDOM_GetFirstChild(e); c; c = QRDOM_GetNextChild(c)) stack.push_back(c);
    }
    EXPECT_GT(conditions, 0) << what;
    // The results page: "unendlich" where the condition stands, no number.
    bool infinite = false;
    for (const CommonResultItem& item : wall->R().items)
      for (const auto& row : item.rows)
        if (row.size() == 2) {
          infinite = infinite || row[1] == "unendlich";
          EXPECT_EQ(std::string(row[1]).find("100000"), std::string::npos) << what;
        }
    EXPECT_TRUE(infinite) << what;
  }
}

// DIN 1053-1 7.9.2 takes the unintended eccentricity at mid-height only
// (within f): a foot whose node moment is limited to t/3 stays at t/3, where
// σR = 2N/(3·b·(t/2 − t/3)) = 4N/(b·t). A 36.5 cm inner wall 2.0 m high, no
// storey above (slabs 4.5 m both sides: F 2·14.625 + 2·4.5 kN), a slab below
// (6 m, hinged, g 10, q 5: F = 30 + 15 kN, M = 0.05·45·6/2 = 6.75 kNm > N·t/3
// = 6.019): foot max N = 38.25 + (14·0.365 + 0.5)·2.0 = 49.47 kN, σR =
// 0.542137, zul σR = 1.33·2.67·1.2/2 = 2.13066, ausnutzung 0.254446 (before:
// e = t/3 + hk/450 > t/3, 1000). Families B and E keep the foot's case with the
// unintended eccentricity (DIN 1053-100 9.9.2, DIN EN 1996-1-1 5.5.1.1).
TEST_F(WallEngines, FamilyATakesTheUnintendedEccentricityAtMidHeightOnly) {
  auto wall = [](CWandData& d) {
    Thickness(d, 36.5);
    d.nago.hoehe = 2.0;
    InnerWall(d);
    d.geso.wand_hoehe = 0.0;
    d.geso.last_auflg = 0.0;
    d.geso.last_auflq = 0.0;
    SlabBelow(d, 1);
    d.gesu.decke_r_spannw = 6.0;
    d.gesu.last_genau_gr = 10.0;
    d.gesu.last_genau_qr = 5.0;
  };
  WallCalc a(MdFamily::A, "M2", wall);
  ASSERT_EQ(a.abbruch, 0) << a.message;
  const WandStressCase& foot = S(a.R(), kWandFoot, kWandMaxN);
  ExpectFour(foot.normalkraft, 49.47, "foot N");
  ExpectFour(foot.vorh_sigma_r, 0.542137, "foot σR");
  ExpectFour(foot.ausnutzung, 0.254446, "foot");
  EXPECT_FALSE(S(a.R(), kWandFoot, kWandUnintended).present);
  EXPECT_LT(a.Worst(), 1.0) << a.PlainText();
  WallCalc b(MdFamily::B, "M2", wall);
  ASSERT_EQ(b.abbruch, 0) << b.message;
  EXPECT_TRUE(S(b.R(), kWandFoot, kWandUnintended).present);
}

// Norm 35 (the EN without the German annex) takes the smaller of the
// annex's Φm and that of the EN's Annex G (DIN EN 1996-1-1 Annex G: Φm =
// A1·exp(−u²/2), A1 = 1 − 2·emk/t, u = (λ − 0.063)/(0.73 − 1.17·emk/t), λ =
// hef/t·√(fk/E)). For a 17.5 cm wall the annex's ρ2 is the EN's 0.75
// (5.5.1.2 (10)), so Annex G is the EN's own. Soft units, E = 550·fk = 2750:
// at mid-height max N 101.7999 kN with MEd 1.582262 kNm (the frame: wall
// 1.786458, wall above 4.608, slab 13.333333, km 2, η 0.5, share 0.090558),
// e = 0.015543, hef = 0.75·2.75 (hef/t 11.7857 ≤ 15: ek 0), em = emk =
// 0.020126; the annex 0.594927, Annex G λ = 11.7857·√(5/2750) = 0.502545, u
// = 0.439545/0.595443 = 0.738182, Φm = 0.769970·exp(−u²/2) = 0.586350: NRd
// = 0.586350·0.175·3333.33 = 342.037 kN (the annex's alone 347.041); norm 36
// keeps the annex with ζ = 0.85: 294.985. Stiff units, the record's E =
// 1000·fk: the annex's Φm is the smaller, norm 35 gives norm 36's NRd /
// 0.85 (250.0205/0.85 = 294.142).
TEST_F(WallEngines, NormThirtyFiveTakesTheSmallerOfTheAnnexAndAnnexG) {
  const struct {
    const char* what;
    double kE;  // E = kE·fk
    double ned, nrd35, nrd36;
    bool annexG;  // Annex G governs
  } kCases[] = {
      {"soft units, Annex G governs", 550, 101.7999, 342.037, 294.985, true},
      {"stiff units, the annex governs", 1000, 101.7999, 294.142, 250.0205, false},
  };
  for (const auto& k : kCases) {
    auto wall = [&](CWandData& d) {
      Thickness(d, 17.5);
      d.nago.mateEC.E = k.kE * 5.0;
      // KE 550 is aerated concrete's (500 to 650): the record names such
      // units.
      if (k.kE < 650) d.nago.mateEC.nameGrp = "PP";
    };
    WallCalc en(MdFamily::E, "M2", wall, {}, 35), na(MdFamily::E, "M2", wall, {}, 36);
    ASSERT_EQ(en.abbruch, 0) << k.what << ": " << en.message;
    ASSERT_EQ(na.abbruch, 0) << k.what << ": " << na.message;
    ExpectFour(en.R().compression[kWandMiddle].acting, k.ned, std::string(k.what) + " NEd");
    ExpectFour(en.R().compression[kWandMiddle].resistance, k.nrd35, std::string(k.what) + " norm 35 NRd");
    ExpectFour(na.R().compression[kWandMiddle].resistance, k.nrd36, std::string(k.what) + " norm 36 NRd");
    EXPECT_EQ(k.annexG, en.R().compression[kWandMiddle].resistance < na.R().compression[kWandMiddle].resistance / 0.85 - 1e-6)
        << k.what;
    // Both values and the rule, with the terms of Annex G (λ, u); NA-Formel
    // and the minimum are the middle's "max N" case.
    const std::string text = en.PlainText();
    for (const char* row : {"max N: Φm nach NA-Formel\t", "max N: λ = hk/t·√(fk/E)\t",
                            "max N: u = (λ − 0.063)/(0.73 − 1.17·emk/t)\t", "max N: Φm nach Anhang G = A1·exp(−u²/2)\t",
                            "max N: Φm = min(NA-Formel; Anhang G)\t"})
      EXPECT_NE(text.find(row), std::string::npos) << k.what << ": " << row << "\n" << text;
    if (k.annexG) {
      // By hand (hef = 0.75·2.75 = 2.0625 m, hef/t = 11.7857, emk = 0.020126 m):
      // λ = 11.7857·√(1/550) = 0.5025, u = (0.5025 − 0.063)/(0.73 − 1.17·0.115006)
      // = 0.7382, Annex G A1·exp(−u²/2) = 0.586350 (with emk unrounded) < the
      // annex's 0.594927.
      for (const char* row : {"max N: Φm nach NA-Formel\t0.5949", "max N: λ = hk/t·√(fk/E)\t0.5025",
                              "max N: u = (λ − 0.063)/(0.73 − 1.17·emk/t)\t0.7382",
                              "max N: Φm nach Anhang G = A1·exp(−u²/2)\t0.5863",
                              "max N: Φm = min(NA-Formel; Anhang G)\t0.5863"})
        EXPECT_NE(text.find(row), std::string::npos) << k.what << ": " << row << "\n" << text;
    }
    // Norm 36 (with the annex) prints the annex's Φm alone.
    EXPECT_EQ(na.PlainText().find("Anhang G"), std::string::npos) << k.what;
  }
}

// The Annex C frame's node moment with the terms it is formed from, so that
// its rise with the wall's modulus can be retraced: the worked example's
// head (walls 8.378182 each, slab 13.333333: share 0.278440, km 0.795718,
// η 0.801071; fixed-end moments 6.5·4.5²/8 = 16.453125 and 2·4.5²/8 =
// 5.0625): Mg = 0.278440·0.801071·16.453125 = 3.669874 kNm, Mq = 1.129192.
TEST_F(WallEngines, TheFramePrintsTheNodeMomentWithItsTerms) {
  WallCalc e(MdFamily::E, "M2");
  ASSERT_EQ(e.abbruch, 0) << e.message;
  const std::string text = e.PlainText();
  for (const char* row : {"Rahmen Wandkopf: Steifigkeitsanteil der Wand\t0.2784",
                          "Rahmen Wandkopf: η = 1 − km/4\t0.8011", "Rahmen Wandkopf: ΔMg = Ml − Mr (ständig)\t16.453 kNm/m",
                          "Rahmen Wandkopf: ΔMq = Ml − Mr (veränderlich)\t5.06",
                          "Rahmen Wandkopf: Mg = Anteil·η·ΔMg·b\t3.670 kNm",
                          "Rahmen Wandkopf: Mq = Anteil·η·ΔMq·b\t1.129 kNm"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  // No slab at the foot: one row says so, no rows of zeros.
  size_t rows = 0;
  for (size_t at = text.find("Rahmen Wandfuß"); at != std::string::npos; at = text.find("Rahmen Wandfuß", at + 1)) ++rows;
  EXPECT_EQ(rows, 1u) << text;
  EXPECT_NE(text.find("Rahmen Wandfuß: keine Decke am Wandfuß, kein Knotenmoment (0)."), std::string::npos) << text;
}

// Each variable action acts with its force and its moment together: the
// imposed load of the slab at the head (its support force in N at every
// section, its moment at the head), of the slab at the foot (its moment at
// the foot only, the slab rests on the wall below) and the load from above
// (in N only), each present or absent, the permanent loads all with γG or
// all with 1.0; the second case is the worst of the arrangements besides max
// N, named by its number ("Anordnung 3", the least N is 55.24). The
// M2 Giebelwand example with its record's E at the top of its kind's range
// (6250, KS fk 5): frame at the head, walls 4·6250·0.24³/12/2.75 =
// 10.472727 each, slab 13.333333, km = 0.636574, η = 0.840856, share =
// 0.305516: Mg = 4.226731, Mq = 1.300533 kNm. The slab's imposed load alone,
// the permanent loads with 1.0: N = 55.24 + 1.5·4.5 = 61.99 kN, M = 4.226731
// + 1.5·1.300533 = 6.177530 kNm, e = 0.099654, ei = 0.105765 (hef = h, ρ2 =
// 1), Φ = 0.118627, NRd = 80.6663 kN, 0.768474 (before: N = 55.24 with the
// whole moment, 4.74). The same with γG 1.35: 0.727; the permanent loads
// alone 0.261; max N 0.494168 at the head, 0.392426 at the middle, where
// 1.35 with the slab's load and none from above governs: 0.410804.
TEST_F(WallEngines, GiebelwandTakesTheSlabsImposedLoadWithItsForce) {
  const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/M2 Giebelwand Wind.qrx").c_str());
  ASSERT_NE(doc, 0);
  const int root = QRDOM_GetRootElement(doc);
  const int nago = QRDOM_FindFirstChild(QRDOM_FindFirstChild(root, "input"), "nago");
  const int container = QRDOM_FindFirstChild(nago, "mateEC");
  ASSERT_NE(container, 0);
  for (int r = QRDOM_FindFirstChild(container, "mateEC"); r; r = QRDOM_FindNextChild(r, "mateEC"))
    QRDOM_SetDouble(r, "E", 6250.0);
  McCalcRun(doc, 0, MdFamily::E);
  CWandData data;
  data.ReadResults(doc);
  const int result = QRDOM_FindFirstChild(root, "result");
  EXPECT_EQ(QRDOM_GetIntWithDefault(result, "abbruch", -1, 1), 0) << QRDOM_GetString(result, "message");
  ExpectFour(data.results.compression[kWandHead].acting, 61.99, "head NEd");
  ExpectFour(data.results.compression[kWandHead].ausnutzung, 0.768474, "head");
  ExpectFour(data.results.compression[kWandMiddle].ausnutzung, 0.410804, "middle");
  const std::string text = WallCalc::PrintoutText(doc);
  for (const char* row : {"Lastanordnung 3: ständige Lasten mit γG = 1.00; veränderlich belastet: Decke am "
                          "Wandkopf rechts; unbelastet: Last von oben\nAnordnung 3: NEd\t61.99 kN",
                          "max N: Ausnutzung\t0.4942", "max N: Ausnutzung\t0.3924"})
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  // No row of the exact method is named "min N": none holds the least N alone.
  EXPECT_EQ(text.find("min N:"), std::string::npos) << text;
  QRDOM_CloseDoc(doc);
}

// The arrangements in every family, with a slab at the head (the standard
// wall), at the foot (the standard wall without its slab at the head, the
// slab of SlabBelow; e: on a 30 cm wall, fixed far end) and at both; the
// position the slab decides. Hand values (a: working loads; b, e: 1.35 and
// 1.5): a, head: the slab's load alone, N = 55.24 + 4.5 = 59.74 kN, M =
// 1.645313 + 0.50625 = 2.151563 kNm, e = 0.036015 ≤ t/6, σR = 0.248917·(1 +
// 6e/t) = 0.473054, /2.13066 = 0.222021 (the mean stress and t/3 hold).
// b, foot: the foot slab's load alone with 1.35: N = 1.35·(40.615 + 10.615)
// = 69.1605, M = 1.35·2.1875 + 1.5·0.9375 = 4.359375, Φ = 1 − 2·0.063033/0.24
// = 0.474725, 0.214242. b, both, middle: the two slabs' loads, none from
// above: N = 1.35·(55.24 + 5.3075) + 1.5·4.5 = 88.489125, M = (2.980547 +
// 4.359375)/2 + 0.9075 = 4.577461, em = 0.051729 + 0.0055, Φm = 0.352937,
// 0.373057. e, head: 1.35 and the head slab's load: N 81.324, M = 1.35·3.669874
// + 1.5·1.129192 = 6.648118, ei = 0.081749 + 0.006111 (ρ2 = 1), Φ =
// 0.267833, 0.446519. Engine e keeps the governing of both cases: at the
// foot max N (0.227861 against 0.224014 of the foot slab's load alone).
TEST_F(WallEngines, EachVariableLoadActsWithItsForceInEveryArrangement) {
  auto noHead = [](CWandData& d) {
    d.geso.decke_l_vorhanden = 0;
    d.geso.last_genau_gl = 0.0;
    d.geso.last_genau_ql = 0.0;
  };
  auto below = [](CWandData& d, MdFamily family) {
    SlabBelow(d, family == MdFamily::E ? 2 : 1);
    if (family != MdFamily::E) return;
    d.gesu.wand_hoehe = 2.75;
    d.gesu.wand_dicke = 30.0;
    d.gesu.wand_breite = 1.0;
    d.gesu.mateEC.EDecke = 30000.0;
  };
  struct Case {
    MdFamily family;
    const char* slabs;  // "head", "foot", "both"
    WandWallPosition at;
    double n, u;  // the governing arrangement besides max N there
  } cases[] = {
      {MdFamily::A, "head", kWandHead, 59.74, 0.222015},   {MdFamily::A, "foot", kWandFoot, 51.23, 0.271683},
      {MdFamily::A, "both", kWandMiddle, 65.0475, 0.531613}, {MdFamily::B, "head", kWandHead, 81.324, 0.172182},
      {MdFamily::B, "foot", kWandFoot, 69.1605, 0.214242},  {MdFamily::B, "both", kWandMiddle, 88.489125, 0.373057},
      {MdFamily::E, "head", kWandHead, 81.324, 0.446519},   {MdFamily::E, "foot", kWandFoot, 84.1605, 0.227861},
      {MdFamily::E, "both", kWandMiddle, 67.2975, 1.684883},
  };
  for (const Case& c : cases) {
    const std::string slabs = c.slabs;
    WallCalc calc(c.family, "M2", [&](CWandData& d) {
      if (slabs == "foot") noHead(d);
      if (slabs != "head") below(d, c.family);
    });
    const std::string what = std::to_string(NormOf(c.family)) + " " + slabs;
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    if (c.family == MdFamily::E) {
      ExpectFour(calc.R().compression[c.at].acting, c.n, what + " NEd");
      ExpectFour(calc.R().compression[c.at].ausnutzung, c.u, what);
    } else {
      ExpectFour(S(calc.R(), c.at, kWandMinN).normalkraft, c.n, what + " N");
      ExpectFour(S(calc.R(), c.at, kWandMinN).ausnutzung, c.u, what);
    }
  }
  // The foot's case with the unintended eccentricity takes its worst
  // arrangement too: b, slab at the foot, its load alone with 1.35: N =
  // 69.1605, M = 4.359375 + 69.1605·2.475/450 = 4.739758, Φ = 0.428894,
  // 0.237137 (max N's 84.1605 kN gives 0.236865).
  WallCalc foot(MdFamily::B, "M2", [&](CWandData& d) {
    noHead(d);
    below(d, MdFamily::B);
  });
  ExpectFour(S(foot.R(), kWandFoot, kWandUnintended).normalkraft, 69.1605, "unintended N");
  ExpectFour(S(foot.R(), kWandFoot, kWandUnintended).ausnutzung, 0.237137, "unintended");
}

// The earth pressure is a permanent action of its own source: at mid-height
// it takes γG,sup whatever factor the structure's permanent loads take (the
// soil is not the structure), each variable load present or absent. A
// basement wall, the standard wall 2.50 m high (hk = 0.9·h = 2.25 m; e:
// the head's eccentricity > 0.25 t, hk = h), no wind, fill he of ρe 19,
// kah 0.33: the triangle's largest moment Mk = 3.139557 kNm (he 1.8),
// 1.170132 (1.2), 0.728755 (1.0); the storey above's wall and slab stay,
// its load from above (30 and 10 kN/m) is there or not. Mid-height, N =
// γ·(Ng + Gw/2) + γQ·Nq with Gw = 9.65 kN, M = M_head/2 + γG·Mk:
// b with load from above, the structure at 1.0 alone: N = 60.065, M =
// 1.645313/2 + 1.35·3.139557 = 5.061058, em = 0.084260 + 0.005, Φm =
// 1.14·(1 − 2·0.089260/0.24) − 0.024·9.375 = 0.067033, NRd = 45.5824 kN,
// 1.317723 (before, the earth with the structure's 1.0: met 0.521025);
// without it: N = 30.065, M = 0.822656 + 1.35·1.170132 = 2.402335, Φm =
// 0.108405, 0.407851 (before 0.276901). e with load from above, the slab's
// load alone: N = 66.815, M = (3.973947 + 1.5·1.222753)/2 + 1.35·1.170132
// = 4.483717, emk = 0.067106 + 0.005556, Φm = 0.199711, 0.491998 (before
// 0.466202); without it, slab 3.0 m (frame Mg 1.283183, Mq 0.394826), he
// 1.0: N = 29.69, M = 1.921529, Φm = 0.222385, 0.196335 (before 0.183999).
// a (working loads, no factors): the earth with the structure as before,
// with load from above 0.846487, without 0.445642.
TEST_F(WallEngines, TheEarthPressureIsAPermanentActionOfItsOwnSource) {
  struct Case {
    MdFamily family;
    bool fromAbove;
    double he, span, u;
  } cases[] = {
      {MdFamily::A, true, 1.8, 4.5, 0.846487},  {MdFamily::A, false, 1.2, 4.5, 0.445642},
      {MdFamily::B, true, 1.8, 4.5, 1.317723},  {MdFamily::B, false, 1.2, 4.5, 0.407851},
      {MdFamily::E, true, 1.2, 4.5, 0.491998},  {MdFamily::E, false, 1.0, 3.0, 0.196335},
  };
  for (const Case& c : cases) {
    WallCalc calc(c.family, "M2", [&](CWandData& d) {
      d.nago.geschossart = 2;
      d.nago.hoehe = 2.5;
      d.hobe.wind_vorhanden = 0;
      d.hobe.erd_vorhanden = 1;
      d.hobe.erd_hoehe = c.he;
      d.hobe.erd_gewicht = 19.0;
      d.hobe.erd_beiwert = 0.33;
      d.geso.decke_l_spannw = c.span;
      if (c.fromAbove) return;
      d.geso.last_auflg = 0.0;
      d.geso.last_auflq = 0.0;
    });
    const std::string what = std::to_string(NormOf(c.family)) + (c.fromAbove ? " with" : " without") + " load from above";
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    const double mid = c.family == MdFamily::E ? calc.R().compression[kWandMiddle].ausnutzung
                                               : std::max(S(calc.R(), kWandMiddle, kWandMinN).ausnutzung,
                                                          S(calc.R(), kWandMiddle, kWandMaxN).ausnutzung);
    ExpectFour(mid, c.u, what);
    // The arrangement names the factor each source took.
    if (c.family == MdFamily::A) continue;
    EXPECT_NE(calc.PlainText().find("ständige Lasten des Tragwerks mit γG = 1.00; Erddruck mit γG = 1.35; veränderlich belastet: "),
              std::string::npos)
        << what << "\n" << calc.PlainText();
  }
}

// A horizontal load bends the wall whichever way it points, and each
// permanent source takes its own factor. The standard wall 2.50 m high, no
// wind, a general load P = ±3 kN at 1.0 m: its largest moment P·1.0·1.5/2.5
// = 1.8 kNm (a; b and e ·1.35 = 2.430), the same for −3 (before: 0, the
// largest moment taken of one sign only). A basement wall with earth of 1.8
// m (ρe 19, kah 0.33) and a permanent load of −4 kN at 1.0 m against it:
// the largest magnitude along the height, the earth at 1.35 and the load at
// 1.0, 2.383 kNm (both at 1.35: 1.880).
TEST_F(WallEngines, EachHorizontalLoadBendsTheWallByItsMagnitudeWithItsOwnFactor) {
  struct Case {
    MdFamily family;
    double p;
    bool earth;
    const char* row;
  } cases[] = {
      {MdFamily::A, 3.0, false, "Moment aus Horizontallasten (größtes)\t1.800 kNm"},
      {MdFamily::A, -3.0, false, "Moment aus Horizontallasten (größtes)\t1.800 kNm"},
      {MdFamily::B, 3.0, false, "Moment aus Horizontallasten (größtes, Bemessung)\t2.430 kNm"},
      {MdFamily::B, -3.0, false, "Moment aus Horizontallasten (größtes, Bemessung)\t2.430 kNm"},
      {MdFamily::E, -3.0, false, "Moment aus Horizontallasten (größtes, Bemessung)\t2.430 kNm"},
      {MdFamily::B, -4.0, true, "Moment aus Horizontallasten (größtes, Bemessung)\t2.383 kNm"},
      {MdFamily::E, -4.0, true, "Moment aus Horizontallasten (größtes, Bemessung)\t2.383 kNm"},
  };
  for (const Case& c : cases) {
    WallCalc calc(c.family, "M2", [&](CWandData& d) {
      d.nago.hoehe = 2.5;
      d.hobe.wind_vorhanden = 0;
      d.hobe.allg_vorhanden = 1;
      d.hobe.allg_horiz = c.p;
      d.hobe.allg_horizg = c.p;
      d.hobe.allg_angriff = 1.0;
      if (!c.earth) return;
      d.nago.geschossart = 2;
      d.hobe.erd_vorhanden = 1;
      d.hobe.erd_hoehe = 1.8;
      d.hobe.erd_gewicht = 19.0;
      d.hobe.erd_beiwert = 0.33;
    });
    const std::string what = std::to_string(NormOf(c.family)) + " P " + std::to_string(c.p) + (c.earth ? " earth" : "");
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    const std::string text = calc.PlainText();
    EXPECT_NE(text.find(c.row), std::string::npos) << what << "\n" << text;
    if (!c.earth) continue;
    EXPECT_NE(text.find("Erddruck mit γG = 1.35; Horizontallast ständig mit γG = 1.00"), std::string::npos)
        << what << "\n" << text;
  }
}

// The outer-wall example as a basement wall 3.00 m high (hk = 2.70 m)
// under earth of 1.8 m, no wind.
// Mid-height, the structure at 1.0, the earth at 1.35, no variable load: N
// = 55.24 + 11.58/2 = 61.03 kN, M = 1.645313/2 + 1.35·3.527983 = 5.585433
// kNm, em = 0.091520 + 0.006 = 0.097519 m, Φm = 1.14·(1 − 2·0.097519/0.24)
// − 0.024·11.25 = −0.0564: no capacity (before: met, 0.89). At 2.50 m:
// 1.317723 (before: met, 0.52).
TEST_F(WallEngines, TheBasementOuterWallTakesTheEarthAtItsOwnFactor) {
  for (const double h : {3.0, 2.5}) {
    const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/M2 Aussenwand Wind.qrx").c_str());
    ASSERT_NE(doc, 0);
    const int root = QRDOM_GetRootElement(doc);
    const int input = QRDOM_FindFirstChild(root, "input");
    const int nago = QRDOM_FindFirstChild(input, "nago"), hobe = QRDOM_FindFirstChild(input, "hobe");
    QRDOM_SetInt(nago, "geschossart", 2);
    QRDOM_SetDouble(nago, "hoehe", h);
    QRDOM_SetInt(hobe, "wind_vorhanden", 0);
    QRDOM_SetDouble(hobe, "wind_staudruck", 0.0);
    QRDOM_SetInt(hobe, "erd_vorhanden", 1);
    QRDOM_SetDouble(hobe, "erd_hoehe", 1.8);
    QRDOM_SetDouble(hobe, "erd_gewicht", 19.0);
    QRDOM_SetDouble(hobe, "erd_beiwert", 0.33);
    McCalcRun(doc, 0, MdFamily::B);
    CWandData data;
    data.ReadResults(doc);
    const int result = QRDOM_FindFirstChild(root, "result");
    const std::string what = "h " + std::to_string(h);
    EXPECT_EQ(QRDOM_GetIntWithDefault(result, "abbruch", -1, 1), 0) << QRDOM_GetString(result, "message");
    const WandStressCase& mid = S(data.results, kWandMiddle, kWandMinN);
    if (h == 3.0) {
      EXPECT_EQ(mid.ausnutzung, kWandNoCapacity) << what;
      const int element = QRDOM_FindFirstChild(
          QRDOM_FindFirstChild(QRDOM_FindFirstChild(result, "spannung"), "mitte"), "m_minn");
      EXPECT_EQ(std::string(QRDOM_GetString(element, "versagen")),
                "Wandmitte Anordnung 2: Φm = -0.0564 ≤ 0: em = 0.0975 m, hk/t = 11.250, t = 0.240 m");
      ExpectFour(mid.normalkraft, 61.03, what + " N");
      ExpectFour(mid.moment, 5.585433, what + " M");
    } else {
      ExpectFour(mid.ausnutzung, 1.317723, what);
    }
    QRDOM_CloseDoc(doc);
  }
}


// The M2 Giebelwand example (its slab on the right at the head) with the
// storey below given a 24 cm wall 2.75 m high; slabs: the slabs at the foot,
// each 20 cm, 1 m wide, hinged, g 6.5 and q 2 kN/m², by side and span.
struct GableFoot {
  double left = 0, right = 0;  // spans, m; 0: no slab on that side
};

static int GableWall(GableFoot slabs, double headEntry = 0) {
  const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/M2 Giebelwand Wind.qrx").c_str());
  if (!doc) return 0;
  const int geso = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "geso");
  if (headEntry != 0) QRDOM_SetDouble(geso, "last_vollg", headEntry);
  const int gesu = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "gesu");
  QRDOM_SetDouble(gesu, "wand_hoehe", 2.75);
  QRDOM_SetDouble(gesu, "wand_dicke", 24.0);
  QRDOM_SetDouble(gesu, "wand_breite", 1.0);
  const struct {
    char side;
    double span;
  } sides[2] = {{'l', slabs.left}, {'r', slabs.right}};
  for (const auto& s : sides) {
    auto set = [&](const char* what, double value) {
      QRDOM_SetDouble(gesu, MdFormat("decke_%c_%s", s.side, what).c_str(), value);
    };
    set("vorhanden", s.span > 0 ? 1 : 0);
    set("spannw", s.span);
    set("dicke", s.span > 0 ? 20.0 : 0.0);
    set("breite", s.span > 0 ? 1.0 : 0.0);
    set("ende", s.span > 0 ? 1 : 0);
    QRDOM_SetDouble(gesu, MdFormat("last_genau_g%c", s.side).c_str(), s.span > 0 ? 6.5 : 0.0);
    QRDOM_SetDouble(gesu, MdFormat("last_genau_q%c", s.side).c_str(), s.span > 0 ? 2.0 : 0.0);
  }
  McCalcRun(doc, 0, MdFamily::E);
  return doc;
}

// The printout's text from the heading "Wandmitte" on.
static std::string MiddleText(const std::string& text) {
  const size_t at = text.find("\nWandmitte\n");
  return at == std::string::npos ? std::string() : text.substr(at);
}

// A joint moment has the sense of the side its slab lies on, at the head and
// at the foot alike, and the middle takes the linear course between the
// head's and the foot's moment: slabs on the same side bend the wall in
// double curvature (their moments nearly cancel at mid-height), on opposite
// sides in single curvature (their magnitudes add, as before); slabs on both
// sides of one joint give their difference, the sense of the side that
// governs. Every arrangement of the variable loads, the worst taken.
// Hand values (the wind always with γQ):
// a, b: the standard wall (its slab on the left at the head, 5% rule, M_g =
// +1.645313, M_q = +0.50625 kNm, half into the wall) on a 5 m slab below
// (g 7, q 3, hinged: half of 0.05·17.5·5 = 2.1875 and of 0.05·7.5·5 =
// 0.9375). Same side (the slab below on the left): max N at mid-height
// 1.35·60.5475 + 1.5·14.5 = 103.489125 kN with |1.35·(1.645313 − 2.1875) +
// 1.5·(0.50625 − 0.9375)|/2 + 1.5·0.605 = 0.689414 + 0.9075 = 1.596914 kNm,
// em = 0.015431 + 0.0055, Φm = min(1.14·0.825576 − 0.2475, 0.825576) =
// 0.693657, b 0.219402 (a with the working loads 0.271081); the worst other
// arrangement: the foot slab's load and the load from above, not the head
// slab's (the head no longer cancels it): b N = 96.739125, M = |1.35·(−0.542188)
// − 1.5·0.9375|/2 + 0.9075 = 1.976602, 0.220173 (a 70.5475 kN, 0.275923).
// Opposite sides (the slab below on the right): the magnitudes add, b
// 0.362312 and the head's and foot's loads without the load from above
// 0.373057 (a 0.496611, 0.531613), as before. Both sides at the foot (5 m on
// the left, 3 m on the right, g 7, q 3): M_g,u = 0.5·0.05·max(|17.5·5 −
// 10.5·3|, 7·5) = +1.4, q on both 0.5·0.05·max(|37.5 − 13.5|, 3·5) = +0.6,
// on the right alone −0.5625: b max N 103.489125 kN with
// |1.35·0.245313 + 1.5·(−0.09375)|/2 + 0.9075 = 1.002773 kNm, 0.203408; the
// worst: every load but the left foot slab's, M = |0.331172 + 1.5·(0.50625
// + 0.5625)|/2 + 0.9075 = 1.874648, 0.227774 (a 0.243868 and 75.0475 kN,
// 0.282359). Both sides at the head (a 3 m slab on the right as well, g 6.5,
// q 2: N_g,head 64.99 kN, M_g = +0.9140625, q on both +0.28125, on the
// right alone −0.5·0.05·3·4.5 = −0.3375) over the 5 m slab on the left
// below: b max N 1.35·70.2975 + 1.5·17.5 = 121.151625 kN, M = |1.35·(0.9140625 −
// 2.1875) + 1.5·(0.28125 − 0.9375)|/2 + 0.9075 = 2.259258, 0.268687; the
// worst: the right slab's load at the head (turning it against the left
// slab below), the foot slab's and the load from above, 114.401625 kN, M =
// |1.35·(−1.2734375) + 1.5·(−0.3375 − 0.9375)|/2 + 0.9075 = 2.723320,
// 0.273957 (a 0.336515, 83.2975 kN 0.346296).
// e: the Giebelwand with its storey below (frame at head and foot alike:
// walls 7.959 MNm/m each, slab 13.333, share 0.272094, η 0.790601, Mg =
// −3.539364, Mq = −1.089035 kNm, hef = h by e_head > 0.25 t). Same side (the
// slab below on the right): max N 103.489125 kN with the wind alone, M =
// 1.5·0.52·2.75²/8 = 0.737344, e = 0.007125, em = 0.013236, Φm = 0.739258,
// NRd = 502.696 kN, 0.205868; the worst: the head slab's load and the load
// from above, not the foot slab's, M = 1.5·1.089035/2 + 0.737344 = 1.554120,
// 0.229105; the head governs the wall, 0.409481 (N 81.324, M 6.411693). The
// permanent moments of head and foot cancel in the middle's eccentricity
// (mgmk 0; mqmk the wind's 0.491563). Opposite sides (on the left): no
// capacity at mid-height, as before (the permanent loads at 1.0 with both
// slabs' loads, N 67.2975 kN, M 5.172916 + 0.737344: Φm = −0.0274). Both
// sides at the foot (4.5 m on the right, 3 m on the left): the foot's slabs
// 20 and 13.333 MNm/m, km = min(33.333/15.918, 2) = 2, η = 0.5, share
// 0.161603; ΔMg = 7.3125 − 16.453125: Mg,u = −0.738578, Mq,u = −0.227255:
// max N M = |1.35·(−2.800785) + 1.5·(−0.861780)|/2 + 0.737344 = 3.274209,
// 0.300544; the worst, every load but the foot's right slab (its left one
// turning the foot the other way), 0.318243.
TEST_F(WallEngines, TheMiddleTakesTheJointMomentsWithTheirSense) {
  struct Case {
    MdFamily family;
    // At the foot: "same" side as the head's, "opposite", "both" sides;
    // "head both": both sides at the head, the foot's on the left.
    const char* slabs;
    double maxN;        // the middle's case max N
    double n, u;        // its worst other arrangement (e: the governing case)
  } cases[] = {
      {MdFamily::A, "same", 0.271081, 70.5475, 0.275923},      {MdFamily::A, "opposite", 0.496611, 65.0475, 0.531613},
      {MdFamily::A, "both", 0.243868, 75.0475, 0.282359},      {MdFamily::A, "head both", 0.336515, 83.2975, 0.346296},
      {MdFamily::B, "same", 0.219402, 96.739125, 0.220173},    {MdFamily::B, "opposite", 0.362312, 88.489125, 0.373057},
      {MdFamily::B, "both", 0.203408, 103.489125, 0.227774},   {MdFamily::B, "head both", 0.268687, 114.401625, 0.273957},
      {MdFamily::E, "same", 0.205868, 103.489125, 0.229105},   {MdFamily::E, "opposite", 1.009996, 67.2975, 1000.0},
      {MdFamily::E, "both", 0.300544, 103.489125, 0.318243},
  };
  for (const Case& c : cases) {
    const std::string slabs = c.slabs, what = std::to_string(NormOf(c.family)) + " " + slabs;
    if (c.family == MdFamily::E) {
      const GableFoot foot = slabs == "same"       ? GableFoot{0, 4.5}
                             : slabs == "opposite" ? GableFoot{4.5, 0}
                                                   : GableFoot{3.0, 4.5};
      const int doc = GableWall(foot);
      ASSERT_NE(doc, 0);
      CWandData data;
      data.ReadResults(doc);
      const int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result");
      ASSERT_EQ(QRDOM_GetIntWithDefault(result, "abbruch", -1, 1), 0) << what;
      const WandResistanceCheck& middle = data.results.compression[kWandMiddle];
      ExpectFour(middle.acting, c.n, what + " NEd");
      if (c.u >= 1000.0)
        EXPECT_EQ(middle.ausnutzung, kWandNoCapacity) << what;
      else
        ExpectFour(middle.ausnutzung, c.u, what);
      const std::string text = MiddleText(WallCalc::PrintoutText(doc));
      const std::string maxRow = "max N: Ausnutzung\t" + MdNumber(c.maxN, 4);
      EXPECT_NE(text.find(maxRow), std::string::npos) << what << ": " << maxRow << "\n" << text;
      if (slabs == "same") {
        // The head governs the wall; the permanent moments cancel at
        // mid-height, the wind's stays.
        ExpectFour(data.results.compression[kWandHead].ausnutzung, 0.409481, "same: head");
        EXPECT_NEAR(data.results.eccentricity[kWandMiddle].mg, 0.0, 1e-9);
        ExpectFour(data.results.eccentricity[kWandMiddle].mq, 0.491563, "same: mqmk");
        EXPECT_NE(text.find("max N: M aus den Knotenmomenten\t0.000 kNm"), std::string::npos) << text;
      }
      QRDOM_CloseDoc(doc);
      continue;
    }
    WallCalc calc(c.family, "M2", [&](CWandData& d) {
      if (slabs == "head both") InnerWall(d, 3.0);
      if (slabs == "opposite" || slabs == "both") SlabBelow(d, 1);
      if (slabs == "both") d.gesu.decke_r_spannw = 3.0;
      if (slabs == "opposite") return;
      d.gesu.decke_l_vorhanden = 1;
      d.gesu.decke_l_spannw = 5.0;
      d.gesu.decke_l_dicke = 22.0;
      d.gesu.decke_l_breite = 1.0;
      d.gesu.decke_l_ende = 1;
      d.gesu.last_genau_gl = 7.0;
      d.gesu.last_genau_ql = 3.0;
    });
    ASSERT_EQ(calc.abbruch, 0) << what << " " << calc.message;
    ExpectFour(S(calc.R(), kWandMiddle, kWandMaxN).ausnutzung, c.maxN, what + " max N");
    ExpectFour(S(calc.R(), kWandMiddle, kWandMinN).normalkraft, c.n, what + " N");
    ExpectFour(S(calc.R(), kWandMiddle, kWandMinN).ausnutzung, c.u, what);
  }
}

// An entered fixed-end moment has no sense the load pop-up states: its joint
// adds its parts by magnitude, at the joint and at mid-height, whatever sign
// it was entered with. e, the standard wall with −10 and 4 kNm/m entered at
// the head beside its slab's 16.453125 and 5.0625 (share 0.278440, η
// 0.801071: Mg = 0.223048·26.453125 = 5.900377, Mq = 0.223048·9.0625 =
// 2.021393) on a 30 cm wall below with its slab on the right (fixed, l 5 m,
// g 7, q 3: Mg,u = −2.082863, Mq,u = −0.892655): mgmk = (5.900377 +
// 2.082863)/2 = 3.991620, mqmk = (2.021393 + 0.892655)/2 + 0.605 = 2.062024;
// the head's max N 1.35·5.900377 + 1.5·2.021393 = 10.998 kNm.
TEST_F(WallEngines, AnEnteredFixedEndMomentAddsByMagnitude) {
  WallCalc e(MdFamily::E, "M2", [](CWandData& d) {
    d.geso.last_vollg = -10.0;
    d.geso.last_vollq = 4.0;
    d.gesu.wand_hoehe = 2.75;
    d.gesu.wand_dicke = 30.0;
    d.gesu.wand_breite = 1.0;
    d.gesu.mateEC.EDecke = 30000.0;
    SlabBelow(d, 2);
  });
  ASSERT_EQ(e.abbruch, 0) << e.message;
  ExpectFour(e.R().eccentricity[kWandMiddle].mg, 3.991620, "mgmk");
  ExpectFour(e.R().eccentricity[kWandMiddle].mq, 2.062024, "mqmk");
  const std::string text = e.PlainText();
  EXPECT_NE(text.find("max N: MEd\t10.998 kNm"), std::string::npos) << text;
  EXPECT_NE(text.find("Ein eingegebenes Volleinspannmoment hat keinen Drehsinn"), std::string::npos);
}

// A fixed-end moment entered in "Zusätzliche Lasten" is a further load at
// its joint: it never takes the slabs' own moments away. The Eurocode frame
// (DIN EN 1996-1-1 C (1): the moments of every member at the joint) adds it
// to the slabs' fixed-end moments by magnitude; the DIN families take the
// larger of the 5 % rule and the wall's share of the entry. The standard
// wall (head: the 4.5 m slab on the left, g 6.5, q 2; the wall above 2.75 m
// × 24 cm) on a wall of the same size whose 5 m slab below (22 cm, hinged,
// g 7, q 3) lies on the same side ('l') or the opposite one ('r'), entries
// at the head or the foot, each sign and size. By hand:
// - a, b: the 5 % rule, half into the wall: head Mg = 0.5·0.05·14.625·4.5 =
//   1.645313, Mq = 0.5·0.05·4.5·4.5 = 0.50625; foot 0.5·0.05·17.5·5 = 2.1875,
//   0.5·0.05·7.5·5 = 0.9375; an entry's share t³/h : Σ t³/h = 0.5, so −10
//   gives 5 > 1.645313 and 1 gives 0.5, the rule's kept (a reads one row,
//   the permanent one).
// - e: walls 4·5000·0.24³/12/2.75 = 8.378182 each; head slab 3·30000·0.2³/
//   12/4.5 = 13.333333: km = 0.795718, η = 0.801071, share 0.278440 (share·η
//   0.223048), fixed-end moments 6.5·4.5²/8 = 16.453125, 2·4.5²/8 = 5.0625;
//   foot slab 3·30000·0.22³/12/5 = 15.972: km 0.953198, η 0.761700, share
//   0.256047 (0.195031), 7·5²/8 = 21.875, 3·5²/8 = 9.375. With an entry M:
//   share·η·(|ΔM slabs| + |M|): head 1 → 0.223048·17.453125 = 3.892924.
// The middle, in the case max N (γG 1.35, γQ 1.5; a 1.0), from the joints'
// design moments (a, b each within N·t/3: head N 69.74 and 96.324 kN, foot
// 80.355 and 110.65425 kN): the linear course |Mh − Mf|/2 where both joints
// have a sense (same side: they nearly cancel), (|Mh| + |Mf|)/2 where an
// entry acts. Before, the
// Eurocode frame took the entry in place of the slabs': 1 kNm/m at the head
// gave Mg = 0.223 and Mq = 0.
TEST_F(WallEngines, AnEnteredFixedEndMomentActsBesideTheSlabs) {
  const struct Case {
    MdFamily family;
    char footSide;
    double headG, headQ, footG, footQ;  // entered, kNm/m
    // The joints' characteristic moments (kNm, magnitudes) and the middle's
    // moment from the joints in the case max N (every load, γG; a the
    // working loads; a, b each joint's eccentricity limited to t/3).
    double mgHead, mqHead, mgFoot, mqFoot, midMaxN;
  } cases[] = {
      {MdFamily::A, 'l', 0, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 0.486719},
      {MdFamily::A, 'r', 0, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 2.638281},
      {MdFamily::A, 'l', 1, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 2.638281},
      {MdFamily::A, 'r', -1, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 2.638281},
      {MdFamily::A, 'l', -10, 0, 0, 0, 5.000000, 0.506250, 2.187500, 0.937500, 4.315625},
      {MdFamily::A, 'r', 0, 0, 40, 0, 1.645313, 0.506250, 20.000000, 0.937500, 4.289981},
      {MdFamily::B, 'l', 0, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 0.689414},
      {MdFamily::B, 'l', 1, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 3.669961},
      {MdFamily::B, 'r', -1, 0, 0, 0, 1.645313, 0.506250, 2.187500, 0.937500, 3.669961},
      {MdFamily::B, 'l', -10, 4, 0, 0, 5.000000, 2.000000, 2.187500, 0.937500, 6.032647},
      {MdFamily::B, 'r', 40, -12, 0, 0, 20.000000, 6.000000, 2.187500, 0.937500, 6.032647},
      {MdFamily::B, 'l', 0, 0, -6, 2, 1.645313, 0.506250, 3.000000, 1.000000, 4.265273},
      {MdFamily::E, 'l', 0, 0, 0, 0, 3.669874, 1.129192, 4.265392, 1.828025, 0.926099},
      {MdFamily::E, 'r', 0, 0, 0, 0, 3.669874, 1.129192, 4.265392, 1.828025, 7.574217},
      {MdFamily::E, 'l', 1, 0, 0, 0, 3.892924, 1.129192, 4.265392, 1.828025, 7.724776},
      {MdFamily::E, 'r', -1, 0, 0, 0, 3.892924, 1.129192, 4.265392, 1.828025, 7.724776},
      {MdFamily::E, 'l', 0.1, 0, 0, 0, 3.692179, 1.129192, 4.265392, 1.828025, 7.589273},
      {MdFamily::E, 'r', -10, 4, 0, 0, 5.900377, 2.021393, 4.265392, 1.828025, 9.748957},
      {MdFamily::E, 'l', 0, 0, -6, 2, 3.669874, 1.129192, 5.435328, 2.218004, 8.656408},
      {MdFamily::E, 'r', 0, 0, 0, -0.5, 3.669874, 1.129192, 4.265392, 1.925520, 7.647338},
  };
  // A printed row's value (its magnitude), from the text's position from.
  auto row = [](const std::string& text, const std::string& label, size_t from = 0) {
    const size_t at = text.find(label + "\t", from);
    return at == std::string::npos ? -1.0 : std::fabs(std::stod(text.substr(at + label.size() + 1)));
  };
  for (const Case& c : cases) {
    const std::string what = MdFormat("%d foot %c, head %g/%g, foot %g/%g", NormOf(c.family), c.footSide, c.headG,
                                      c.headQ, c.footG, c.footQ);
    WallCalc calc(c.family, "M2", [&](CWandData& d) {
      d.gesu.wand_hoehe = 2.75;
      d.gesu.wand_dicke = 24.0;
      d.gesu.wand_breite = 1.0;
      d.gesu.mateEC.EDecke = 30000.0;
      SlabBelow(d, 1);
      if (c.footSide == 'l') {
        std::swap(d.gesu.decke_l_vorhanden, d.gesu.decke_r_vorhanden);
        std::swap(d.gesu.decke_l_spannw, d.gesu.decke_r_spannw);
        std::swap(d.gesu.decke_l_dicke, d.gesu.decke_r_dicke);
        std::swap(d.gesu.decke_l_breite, d.gesu.decke_r_breite);
        std::swap(d.gesu.decke_l_ende, d.gesu.decke_r_ende);
        std::swap(d.gesu.last_genau_gl, d.gesu.last_genau_gr);
        std::swap(d.gesu.last_genau_ql, d.gesu.last_genau_qr);
      }
      if (c.family == MdFamily::A) {
        d.geso.last_voll = c.headG;
        d.gesu.last_voll = c.footG;
      } else {
        d.geso.last_vollg = c.headG;
        d.geso.last_vollq = c.headQ;
        d.gesu.last_vollg = c.footG;
        d.gesu.last_vollq = c.footQ;
      }
    });
    ASSERT_EQ(calc.abbruch, 0) << what << ": " << calc.message;
    const std::string text = calc.PlainText();
    EXPECT_NEAR(row(text, "Moment am Wandkopf, ständig"), c.mgHead, 6e-4) << what;
    EXPECT_NEAR(row(text, "Moment am Wandkopf, veränderlich"), c.mqHead, 6e-4) << what;
    EXPECT_NEAR(row(text, "Moment am Wandfuß, ständig"), c.mgFoot, 6e-4) << what;
    EXPECT_NEAR(row(text, "Moment am Wandfuß, veränderlich"), c.mqFoot, 6e-4) << what;
    EXPECT_NEAR(row(text, "max N: M aus den Knotenmomenten", text.find("\nWandmitte\n")), c.midMaxN, 6e-4) << what;
    if (c.family != MdFamily::E) continue;
    ExpectFour(calc.R().eccentricity[kWandHead].mg, c.mgHead, what + ": mgkk");
    ExpectFour(calc.R().eccentricity[kWandHead].mq, c.mqHead, what + ": mqkk");
    ExpectFour(calc.R().eccentricity[kWandFoot].mg, c.mgFoot, what + ": mgfk");
    ExpectFour(calc.R().eccentricity[kWandFoot].mq, c.mqFoot, what + ": mqfk");
    if (c.headG != 0) {
      // The entry stands in the frame rows as its own line, beside the
      // slabs' difference.
      EXPECT_NE(text.find("Rahmen Wandkopf: Mg,ein (Eingabe, ständig)\t" + MdNumber(c.headG, 3)), std::string::npos)
          << what << "\n" << text;
      EXPECT_NE(text.find("Rahmen Wandkopf: ΔMg = Ml − Mr (ständig)\t16.453"), std::string::npos) << what;
    }
  }
}

// The M2 Giebelwand (share 0.272094, η 0.790601) with 1 kNm/m entered at
// the head beside its slab's 16.453125: Mg = 0.215118·17.453125 = 3.754478,
// Mq = 0.215118·5.0625 = 1.089034; the head with the slab's load and 1.35,
// N = 1.35·55.24 + 1.5·4.5 = 81.324 kN, M = 1.35·3.754478 + 1.5·1.089034 =
// 6.702096, e = 0.082412, ei = e + 2.75/450 = 0.088523, Φ = 1 − 2·ei/0.24 =
// 0.262305, NRd = Φ·0.24·2833.333 = 178.3675 kN: 0.455935 (before, the
// entry took the slab's place: met 0.20). On its slab below on the
// opposite side the wall stays without capacity at mid-height with a small
// entry (before, 0.1 kNm/m made it met 0.37).
TEST_F(WallEngines, AnEnteredFixedEndMomentNeverRelievesTheGiebelwand) {
  const int doc = GableWall({0, 0}, 1.0);
  ASSERT_NE(doc, 0);
  CWandData data;
  data.ReadResults(doc);
  ExpectFour(data.results.compression[kWandHead].ausnutzung, 0.455935, "Giebelwand, 1 kNm/m");
  QRDOM_CloseDoc(doc);
  const int opposite = GableWall({4.5, 0}, 0.1);
  ASSERT_NE(opposite, 0);
  CWandData onSlab;
  onSlab.ReadResults(opposite);
  EXPECT_EQ(onSlab.results.compression[kWandMiddle].ausnutzung, kWandNoCapacity);
  QRDOM_CloseDoc(opposite);
}

// One sign rule for every joint moment and its parts: M left − M right. The
// Giebelwand's slab lies on the right at the head, so its permanent and
// variable fixed-end moments, and the moments the wall takes of them, are
// all negative (before, the permanent difference printed −16.453 beside
// the variable 5.063).
TEST_F(WallEngines, TheFrameRowsTakeOneSignRule) {
  const int doc = GableWall({0, 0});
  ASSERT_NE(doc, 0);
  const std::string text = WallCalc::PrintoutText(doc);
  // Each row of the head's frame that carries a ΔM or an M, by its value.
  const struct {
    const char* row;
    double value;
  } kRows[] = {{"Rahmen Wandkopf: ΔMg", -16.453}, {"Rahmen Wandkopf: ΔMq", -5.063},
               {"Rahmen Wandkopf: Mg", -3.539},   {"Rahmen Wandkopf: Mq", -1.089},
               {"Moment am Wandkopf, ständig", -3.539}, {"Moment am Wandkopf, veränderlich", -1.089}};
  for (const auto& r : kRows) {
    const size_t at = text.find(r.row);
    ASSERT_NE(at, std::string::npos) << r.row << "\n" << text;
    const size_t tab = text.find('\t', at);
    EXPECT_NEAR(std::stod(text.substr(tab + 1)), r.value, 5e-4) << text.substr(at, text.find('\n', at) - at);
  }
  QRDOM_CloseDoc(doc);
}

// Engine e's exact method: ρ2 = 1 once the eccentricity at the head exceeds
// 0.25 t (the worked example: e = 0.0971 m > 0.06 m); with ten times the
// load from above it is 0.0238 m and ρ2 stays 0.90.
TEST_F(WallEngines, EccentricityAtTheHeadDecidesRhoTwo) {
  const char* said = "Ausmitte am Wandkopf > 0.25 t";
  WallCalc base(MdFamily::E, "M2");
  EXPECT_NE(base.Printout().find(said), std::string::npos);
  WallCalc loaded(MdFamily::E, "M2", [](CWandData& d) { d.geso.last_auflg = 200.0; });
  ASSERT_EQ(loaded.abbruch, 0) << loaded.message;
  EXPECT_EQ(loaded.Printout().find(said), std::string::npos);
}

// An overloaded wall prints its real quotient; 1000 stays for a resistance
// that is gone. The weakest masonry, fk 0.5 (< 1.8: Φ1 = 1.6 − 4.5/5 = 0.7
// governs), under 40000 kN/m from above (1.35·39970 more than the
// standard's 110.65425 at the foot): 54070.15/(0.7·0.24·0.85·0.5/1.5·1000)
// = 1135.928.
TEST_F(WallEngines, AnOverloadedWallPrintsItsRealQuotient) {
  WallCalc c(MdFamily::B, "M1", [](CWandData& d) {
    d.nago.mate.fk = 0.5;
    d.geso.last_auflg = 40000.0;
  });
  ASSERT_EQ(c.abbruch, 0) << c.message;
  ExpectFour(S(c.R(), kWandFoot, kWandMaxN).ausnutzung, 1135.928, "real quotient");
  EXPECT_GT(S(c.R(), kWandFoot, kWandMaxN).ausnutzung, 1000.0);
}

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
      // "Bemessung": the plug-in completes the table's value whatever was entered.
      {MdFamily::A, 0, 1.5, "Grundwert der zul. Druckspannung σ0 (Tabellenwert)\t1.600 MN/m²", true},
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
