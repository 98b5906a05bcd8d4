// The masonry-wall engines (wallcalc.h) by their joint moments: the sense
// of the moments at head and foot and the middle's course between them,
// entered fixed-end moments, the frame's one sign rule, the head's
// eccentricity that decides ρ2 and an overloaded wall's real quotient.
#include <string>

#include "wallcalc.h"

namespace wallengines {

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

}  // namespace wallengines
