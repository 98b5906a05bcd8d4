// The masonry-wall engines (wallcalc.h) by the limits and clauses of their
// methods: the conditions of the simplified method, slab rotation, small
// sections, node moments and eccentricities, a check without capacity, the
// arrangements of the variable loads, the earth pressure and the horizontal
// loads with their own factors.
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "wallcalc.h"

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

}  // namespace wallengines
