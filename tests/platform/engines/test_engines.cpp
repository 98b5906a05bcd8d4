// The wall-details engines: the worked examples of docs/engines.md, read
// back as the wall-details data object reads them, the direction of every
// verification's response to its inputs, the entries that cannot be
// computed, the modules and the result document of flag 1.
#include <CalcDLL.h>
#include <gtest/gtest.h>
#include <qorrichdoc.h>
#include <qorrtfx.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>

#include "mdfixture.h"
#include "mdresults.h"
#include "qortest.h"

namespace {

// One position of the kind with its standard entry, changed by `change`.
struct Calc {
  Calc(const std::string& module, MdFamily family, const MdValues& change = {}, int norm = 0)
      : pos(module, norm ? norm : MdNormOf(family)) {
    entry = MdStandardEntry(pos, module, "P1", change);
    pos.Run(family);
    results = MdReadResults(pos.Doc());
  }
  const MdResultEntry& First() const { return results.entries.at(0); }
  double Get(const std::string& block, const std::string& key) const { return First().Get(block, key); }

  MdPosition pos;
  int entry;
  MdResults results;
};

void ExpectFour(double actual, double expected, const std::string& what) {
  // Four significant digits: the relative difference stays below 5e-5
  // (the expected values are given to six).
  EXPECT_NEAR(actual, expected, 5e-5 * std::max(std::fabs(expected), 1e-9)) << what;
}

// ------------------------------------------------------------ worked examples

struct Expected {
  const char* module;
  MdFamily family;
  std::vector<std::tuple<const char*, const char*, double>> values;  // block ("" = on the gruppe), key, value
};

// docs/engines.md, "Worked examples" (computed by hand, independently of
// the engines).
const std::vector<Expected>& WorkedExamples() {
  static const std::vector<Expected> kExamples = {
      {"M3", MdFamily::A,
       {{"system", "syslen", 1.6}, {"system", "xm", 0.8}, {"system", "max_m", 10.1148}, {"system", "a", 16.0527},
        {"system", "b", 16.0527}, {"system", "agk", 10.7002}, {"system", "aqk", 5.35248}, {"system", "z", 11.5696}}},
      {"M3", MdFamily::B,
       {{"system", "max_m", 14.1763}, {"system", "a", 22.474}, {"system", "bgk", 10.7002}, {"system", "bqk", 5.35248},
        {"system", "z", 16.2153}}},
      {"M3", MdFamily::E, {{"system", "max_m", 14.1763}, {"system", "a", 22.474}, {"system", "z", 16.2153}}},
      {"M5", MdFamily::A,
       {{"system", "syslen", 1.33667}, {"system", "max_m", 2.68002}, {"system", "a", 8.02},
        {"system", "z", 25.2754}, {"bemessung", "erf_as", 0.505508}, {"bemessung", "ausnutz_stein", 0.374536},
        {"bemessung", "vorh_tau", 0.246979}, {"bemessung", "zul_tau", 0.11}, {"bemessung", "zul_q", 3.57197},
        {"bemessung", "ausnutz_fuge", 2.24526}, {"bemessung", "ausnutz_a", 0.191591},
        {"bemessung", "ausnutz", 2.24526}}},
      {"M5", MdFamily::B,
       {{"system", "max_m", 3.75202}, {"system", "a", 11.228}, {"system", "z", 20.9793},
        {"bemessung", "erf_as", 0.482523}, {"bemessung", "ausnutz_stein", 0.508922},
        {"bemessung", "vorh_tau", 0.358748}, {"bemessung", "zul_tau", 0.1152}, {"bemessung", "zul_q", 3.60550},
        {"bemessung", "ausnutz_a", 0.230466}, {"bemessung", "ausnutz", 3.11413}}},
      {"M5", MdFamily::E,
       {{"system", "syslen", 1.375}, {"system", "max_m", 3.97031}, {"system", "a", 11.55},
        {"bemessung", "erf_as", 0.514649}, {"bemessung", "ausnutz_stein", 0.538531},
        {"bemessung", "zul_tau", 0.1152}, {"bemessung", "ausnutz_a", 0.202558}, {"bemessung", "ausnutz", 3.22886}}},
      {"M4", MdFamily::A,
       {{"system", "max_m", 10.4228}, {"system", "a", 16.8227}, {"system", "z", 87.9288},
        {"bemessung", "erf_as", 1.75858}, {"bemessung", "quer", 29.4397}, {"bemessung", "vrdct", 18.8665},
        {"bemessung", "vrdmax", 200.386}, {"bemessung", "erf_asw", 2.8384}, {"bemessung", "vrdsy", 29.4397},
        {"bemessung", "ausnutz", 0.30095}}},
      {"M4", MdFamily::B,
       {{"system", "max_m", 14.5921}, {"system", "a", 23.5135}, {"bemessung", "erf_as", 1.66339},
        {"bemessung", "vrdct", 16.4532}, {"bemessung", "vrdmax", 110.448}, {"bemessung", "erf_asw", 2.68037},
        {"bemessung", "ausnutz", 0.40894}}},
      {"M4", MdFamily::E,
       {{"system", "syslen", 1.65}, {"system", "max_m", 15.4435}, {"system", "a", 24.1274},
        {"bemessung", "erf_as", 1.77077}, {"bemessung", "vrdmax", 109.803}, {"bemessung", "vrdsy", 24.1274},
        {"bemessung", "ausnutz", 0.432798}}},
      {"M6", MdFamily::A,
       {{"system", "syslen", 4.13333}, {"system", "max_m", 4.16433}, {"system", "a", 4.03},
        {"bemessung", "erf_as", 0.779377}, {"bemessung", "ausnutz_stein", 0.339484},
        {"bemessung", "vorh_tau", 0.071832}, {"bemessung", "ausnutz_fuge", 0.653018},
        {"bemessung", "ausnutz", 0.653018}}},
      {"M6", MdFamily::B,
       {{"system", "max_m", 6.2465}, {"system", "a", 6.045}, {"system", "z", 34.7929},
        {"bemessung", "erf_as", 0.800238}, {"bemessung", "ausnutz_stein", 0.494242},
        {"bemessung", "ausnutz_fuge", 0.974265}}},
      {"M6", MdFamily::E,
       {{"system", "syslen", 4.2}, {"system", "max_m", 6.44963}, {"bemessung", "erf_as", 0.829748},
        {"bemessung", "ausnutz", 0.994158}}},
      {"M7", MdFamily::A,
       {{"biegung", "normalkraft", 87.5}, {"biegung", "moment", 105}, {"biegung", "erf_as", 1.62474},
        {"biegung", "e_mauer", 1.21348}, {"biegung", "e_stahl", 5}, {"biegung", "hoehe", 1.0},
        {"biegung", "nutzhoehe", 0.9}, {"schub", "quer", 20}, {"schub", "vorh_tau", 0.125},
        {"schub", "zul_tau", 0.151667}, {"schub", "ausnutz", 0.824176}}},
      {"M7", MdFamily::B,
       {{"biegung", "normalkraft", 69}, {"biegung", "moment", 72}, {"biegung", "erf_as", 1.24278},
        {"biegung", "e_mauer", 3.35638}, {"biegung", "e_stahl", 10}, {"schub", "quer", 30},
        {"schub", "vorh_tau", 0.1875}, {"schub", "zul_tau", 0.137953}, {"schub", "ausnutz", 1.35916}}},
      {"M7", MdFamily::E, {{"biegung", "erf_as", 1.24278}, {"schub", "zul_tau", 0.137953}}},
      {"M8", MdFamily::A,
       {{"unter", "a", 60}, {"unter", "nrdc", 112.32}, {"unter", "ausnutz", 0.534188}, {"unter", "l_erf", 0.160256},
        {"hoeher", "verteilbreite", 0.588675}, {"hoeher", "nrdc", 169.538}, {"hoeher", "l_erf", 0.208333},
        {"hoeher", "l_gew", 0.8}, {"hoeher", "h_gew", 0.25}, {"halbe", "verteilbreite", 1.52169},
        {"halbe", "nedc", 69.1682}, {"halbe", "nrdc", 438.246}, {"halbe", "ausnutz", 0.15783},
        {"kissen", "nrdc", 224.64}, {"kissen", "ausnutz", 0.267094}, {"kissen", "b_gew", 0.24}}},
      {"M8", MdFamily::B,
       {{"unter", "a", 84}, {"unter", "nrdc", 152.51}, {"unter", "ausnutz", 0.550782}, {"unter", "l_erf", 0.165235},
        {"halbe", "nedc", 96.377}, {"halbe", "nrdc", 519.089}, {"halbe", "l_erf", 0.282525}}},
      {"M8", MdFamily::E,
       {{"unter", "nrdc", 176.256}, {"halbe", "nedc", 96.377}, {"halbe", "nrdc", 574.042},
        {"halbe", "l_erf", 0.255479}}},
      {"M9", MdFamily::A,
       {{"", "a", 55}, {"", "flaeche", 0.04}, {"", "sigma_d", 1.375}, {"", "sigma_r", 2.0826},
        {"", "ausnutzung", 0.660232}}},
      {"M9", MdFamily::B, {{"", "a", 76.5}, {"", "sigma_d", 1.9125}, {"", "sigma_r", 2.35733}, {"", "ausnutzung", 0.811298}}},
      {"M9", MdFamily::E, {{"", "sigma_r", 2.35733}, {"", "ausnutzung", 0.811298}}},
  };
  return kExamples;
}

const char* FamilyName(MdFamily f) { return f == MdFamily::A ? "a" : f == MdFamily::B ? "b" : "e"; }

class EngineExamples : public QorTestFolder {};

TEST_F(EngineExamples, EveryKindAndFamilyGivesTheWorkedExample) {
  for (const Expected& ex : WorkedExamples()) {
    Calc run(ex.module, ex.family);
    std::string what = std::string(ex.module) + "/" + FamilyName(ex.family);
    ASSERT_EQ(run.results.abbruch, 0) << what << ": " << run.results.message;
    ASSERT_EQ(run.results.entries.size(), 1u) << what;
    EXPECT_EQ(run.First().nr, 1) << what;
    EXPECT_EQ(run.First().bez, "P1") << what;
    for (const auto& [block, key, value] : ex.values) {
      ASSERT_FALSE(std::isnan(run.Get(block, key))) << what << " " << block << "/" << key << " missing";
      ExpectFour(run.Get(block, key), value, what + " " + block + "/" + key);
    }
  }
}

TEST_F(EngineExamples, ResultCarriesItsHeaderAndThePrintout) {
  Calc run("m5", MdFamily::B);  // the module code in any letter case
  EXPECT_TRUE(run.results.present);
  EXPECT_EQ(run.results.abbruch, 0);
  EXPECT_EQ(run.results.message, "");
  EXPECT_EQ(run.results.nElem, 1);
  ASSERT_EQ(run.results.entries.size(), 1u);
  const std::string& rtf = run.results.rtf;
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_NE(rtf.find("Sturz 1 \"P1\""), std::string::npos);
  EXPECT_NE(rtf.find("Nachweis nicht erf\\'fcllt!"), std::string::npos);  // ü in cp1252
  EXPECT_NE(rtf.find("Systeml\\'e4nge L"), std::string::npos);
  EXPECT_NE(rtf.find("kein gepr\\'fcfter Nachweis"), std::string::npos);
  for (unsigned char ch : rtf) EXPECT_LT(ch, 0x80);  // 7-bit RTF
}

TEST_F(EngineExamples, NamesAreEscapedInThePrintout) {
  MdPosition pos("M9", 10);
  int e = pos.Entry("tfpr", "Größe {x}\\y \xff", TfprValues());
  pos.Material(e, "mateEC", {{"fk", 3.2}});
  pos.Run(MdFamily::B);
  MdResults r = MdReadResults(pos.Doc());
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].bez, "Größe {x}\\y \xff");
  EXPECT_NE(r.rtf.find("Gr\\'f6\\'dfe \\{x\\}\\\\y \\'ff"), std::string::npos) << r.rtf;
}

// Reinforced masonry away from the worked example: a moment of the other
// sign is designed alike; a tension force without moment leaves no
// compression zone and the steel takes the tension alone.
TEST_F(EngineExamples, ReinforcedMasonryTakesEitherSignAndTension) {
  Calc plus("M7", MdFamily::A), minus("M7", MdFamily::A, {{"m", -60}});
  EXPECT_DOUBLE_EQ(minus.Get("biegung", "erf_as"), plus.Get("biegung", "erf_as"));
  Calc tension("M7", MdFamily::A, {{"n", -50}, {"m", 0}});
  ASSERT_EQ(tension.results.abbruch, 0) << tension.results.message;
  // N = -87.5, Ms = -87.5·0.4 = -35, zl = 0.95·0.9 = 0.855:
  // As = (-35/0.855 + 87.5)/1000/500·10⁴ = 0.931287 cm²
  ExpectFour(tension.Get("biegung", "erf_as"), 0.931287, "erf_as");
  EXPECT_EQ(tension.Get("biegung", "e_mauer"), 0.0);
  EXPECT_EQ(tension.Get("biegung", "e_stahl"), 5.0);
  // No compression: zul_tau is the bond strength alone (III: 0.11).
  ExpectFour(tension.Get("schub", "zul_tau"), 0.11, "zul_tau");
  ExpectFour(tension.Get("schub", "ausnutz"), 0.125 / 0.11, "ausnutz");
}

// ------------------------------------------------------------ monotony

// The utilisation a kind reports, and the value of its whole verification.
double Utilisation(const Calc& run) {
  const MdResultEntry& e = run.First();
  if (e.blocks.count("bemessung")) return e.Get("bemessung", "ausnutz");
  if (e.blocks.count("schub")) return e.Get("schub", "ausnutz");
  if (e.blocks.count("unter")) return e.Get("unter", "ausnutz");
  return e.Get("", "ausnutzung");
}

struct Change {
  const char* module;
  MdValues lower, higher;  // the second gives the higher utilisation
  const char* why;
};

class EngineMonotony : public QorTestFolder {};

TEST_F(EngineMonotony, MoreLoadAndWeakerMaterialGiveHigherUtilisation) {
  const Change kChanges[] = {
      {"M5", {{"ggk", 8}}, {{"ggk", 12}}, "more permanent load"},
      {"M5", {{"zul_btr", 8}}, {{"zul_btr", 5}}, "weaker unit class"},
      {"M5", {{"mgruppe", 4}}, {{"mgruppe", 1}}, "weaker mortar group"},
      {"M4", {{"gw", 22}}, {{"gw", 30}}, "heavier lintel"},
      {"M6", {{"q", 0.5}}, {{"q", 0.8}}, "more wind"},
      {"M6", {{"zul_btr", 8}}, {{"zul_btr", 5}}, "weaker unit class"},
      {"M7", {{"qq", 10}}, {{"qq", 20}}, "more shear"},
      {"M7", {{"mgruppe", 4}, {"fk", 28}}, {{"mgruppe", 2}, {"fk", 28}}, "weaker mortar group"},
      {"M7", {{"fk", 12}}, {{"fk", 8}}, "weaker units (in-plane shear limit)"},
      {"M8", {{"paufg", 30}}, {{"paufg", 40}}, "more support force"},
      {"M8", {{"sigma0", 1.6}}, {{"sigma0", 1.2}}, "weaker masonry"},
      {"M9", {{"paufq", 10}}, {{"paufq", 15}}, "more variable load"},
      {"M9", {{"fk", 4.0}}, {{"fk", 3.2}}, "weaker masonry"},
      {"M9", {{"al", 0.6}}, {{"al", 0.0}}, "load at the edge"},
  };
  for (const Change& c : kChanges) {
    Calc low(c.module, MdFamily::B, c.lower), high(c.module, MdFamily::B, c.higher);
    ASSERT_EQ(low.results.abbruch, 0) << c.module << " " << c.why << ": " << low.results.message;
    ASSERT_EQ(high.results.abbruch, 0) << c.module << " " << c.why << ": " << high.results.message;
    EXPECT_LT(Utilisation(low), Utilisation(high)) << c.module << ": " << c.why;
  }
  // Family A: the mortar group sets the permissible shear stress.
  Calc strong("M7", MdFamily::A, {{"mgruppe", 4}}), weak("M7", MdFamily::A, {{"mgruppe", 1}});
  EXPECT_LT(Utilisation(strong), Utilisation(weak));
}

TEST_F(EngineMonotony, LongerSpanGivesMomentAsSquareOfTheSystemLength) {
  for (const char* module : {"M5", "M6"}) {
    for (MdFamily family : {MdFamily::A, MdFamily::B}) {
      Calc shortSpan(module, family, {{"lw", 1.0}}), longSpan(module, family, {{"lw", 2.0}});
      double l1 = shortSpan.Get("system", "syslen"), l2 = longSpan.Get("system", "syslen");
      ExpectFour(longSpan.Get("system", "max_m") / shortSpan.Get("system", "max_m"), (l2 / l1) * (l2 / l1),
                 std::string(module) + " moment ratio");
      ExpectFour(longSpan.Get("system", "a") / shortSpan.Get("system", "a"), l2 / l1,
                 std::string(module) + " support ratio");
    }
  }
}

TEST_F(EngineMonotony, EurocodeWithAndWithoutAnnexDifferByTheLongTermFactorOnly) {
  for (const char* module : {"M5", "M6"}) {
    Calc ec(module, MdFamily::E, {}, 35), na(module, MdFamily::E, {}, 36);
    // Actions and system: the same.
    for (const char* key : {"syslen", "max_m", "a", "b", "agk", "aqk"})
      EXPECT_DOUBLE_EQ(ec.Get("system", key), na.Get("system", key)) << module << " " << key;
    // fd = zeta·fk/1.5 with zeta 1 (35) and 0.85 (36): what stands on fd
    // linearly scales by 1/0.85; the joint does not depend on it.
    ExpectFour(na.Get("bemessung", "ausnutz_stein") * 0.85, ec.Get("bemessung", "ausnutz_stein"), module);
    EXPECT_DOUBLE_EQ(na.Get("bemessung", "zul_tau"), ec.Get("bemessung", "zul_tau")) << module;
    EXPECT_GT(na.Get("bemessung", "erf_as"), ec.Get("bemessung", "erf_as")) << module;
  }
  Calc ec5("M5", MdFamily::E, {}, 35), na5("M5", MdFamily::E, {}, 36);
  ExpectFour(na5.Get("bemessung", "ausnutz_a") * 0.85, ec5.Get("bemessung", "ausnutz_a"), "ausnutz_a");
  Calc ec("M8", MdFamily::E, {}, 35), na("M8", MdFamily::E, {}, 36);
  for (const char* block : {"unter", "halbe"})
    ExpectFour(na.Get(block, "nrdc") / 0.85, ec.Get(block, "nrdc"), std::string(block) + " nrdc");
  EXPECT_EQ(ec.results.message, "");
  EXPECT_EQ(na.results.message, "");
}

TEST_F(EngineMonotony, OtherNormCodesRunAsTheAnnexAndSaySo) {
  Calc n36("M5", MdFamily::E, {}, 36), n15("M5", MdFamily::E, {}, 15);
  EXPECT_EQ(n15.results.abbruch, 0);
  EXPECT_NE(n15.results.message.find("Norm 15 wie Norm 36"), std::string::npos) << n15.results.message;
  EXPECT_DOUBLE_EQ(n15.Get("bemessung", "erf_as"), n36.Get("bemessung", "erf_as"));
  MdPosition noInfo("M5", MdPosition::kNoInfo);
  int e = noInfo.Entry("stur", "S", LintelValues());
  MasonryEC(noInfo, e);
  noInfo.Run(MdFamily::E);
  MdResults r = MdReadResults(noInfo.Doc());
  EXPECT_NE(r.message.find("Norm -999999 wie Norm 36"), std::string::npos) << r.message;
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_DOUBLE_EQ(r.entries[0].Get("bemessung", "erf_as"), n36.Get("bemessung", "erf_as"));
}

// ------------------------------------------------------------ entries that cannot be computed

struct Broken {
  const char* module;
  MdFamily family;
  const char* key;
  double value;  // NAN: not finite; INFINITY: removed
  const char* named;
};

class EngineAbort : public QorTestFolder {};

TEST_F(EngineAbort, AnEntryThatCannotBeComputedGetsNoBlocksAndIsNamed) {
  const Broken kBroken[] = {
      {"M3", MdFamily::A, "lw", 0, "'lw'"},
      {"M3", MdFamily::B, "b", -24, "'b'"},
      {"M3", MdFamily::A, "pd", 0, "'pd'"},
      {"M3", MdFamily::E, "gamma_w", NAN, "'gamma_w'"},
      {"M5", MdFamily::B, "h", 0, "'h'"},
      {"M5", MdFamily::B, "h", 0.3, "'h'"},  // above the depth
      {"M5", MdFamily::A, "gq", 0, "'gq'"},
      {"M5", MdFamily::B, "zul_bts", 0, "'zul_bts'"},
      {"M5", MdFamily::B, "ggk", INFINITY, "'ggk'"},
      {"M5", MdFamily::B, "ma", 3, "Mörtel"},
      {"M4", MdFamily::B, "woelidx", 1, "Gewölbe-Kopie"},
      {"M4", MdFamily::B, "la", 0, "'la'"},
      {"M6", MdFamily::B, "q", 0, "'q'"},
      {"M6", MdFamily::A, "bh", NAN, "'bh'"},
      {"M7", MdFamily::B, "d", 0, "'d'"},
      {"M7", MdFamily::A, "q", 0, "Querkraft"},
      {"M7", MdFamily::E, "fkStahl", 0, "'fkStahl'"},
      {"M8", MdFamily::B, "hw", 0, "'hw'"},
      {"M8", MdFamily::B, "bl", 0.3, "Wanddicke"},
      {"M8", MdFamily::A, "sigma0", 0, "'sigma0'"},
      {"M8", MdFamily::E, "fk", 0, "'mateEC fk'"},
      {"M9", MdFamily::B, "el", 0.12, "'el'"},
      {"M9", MdFamily::B, "dw", 0, "'dw'"},
      {"M9", MdFamily::B, "paufg", NAN, "'paufg'"},
  };
  for (const Broken& b : kBroken) {
    std::string what = std::string(b.module) + "/" + FamilyName(b.family) + " " + b.key;
    MdPosition pos(b.module, MdNormOf(b.family));
    int entry = MdStandardEntry(pos, b.module, "Kaputt");
    int target = entry;
    // Material strengths of family E live in the Eurocode record.
    if (b.family == MdFamily::E && (std::string(b.key) == "fkStahl" || std::string(b.key) == "fk"))
      target = QRDOM_FindFirstChild(entry, "mateEC");
    if (std::isinf(b.value))
      QRDOM_DeleteAttr(target, b.key);
    else
      MdPosition::Set(target, b.key, b.value);
    pos.Run(b.family);
    MdResults r = MdReadResults(pos.Doc());
    EXPECT_EQ(r.abbruch, 1) << what;
    ASSERT_EQ(r.entries.size(), 1u) << what;
    EXPECT_TRUE(r.entries[0].blocks.empty()) << what;
    EXPECT_TRUE(r.entries[0].plain.empty()) << what;
    EXPECT_NE(r.message.find("\"Kaputt\""), std::string::npos) << what << ": " << r.message;
    EXPECT_NE(r.message.find(b.named), std::string::npos) << what << ": " << r.message;
    EXPECT_NE(r.rtf.find("Abbruch"), std::string::npos) << what;
  }
}

TEST_F(EngineAbort, OneFailingEntryLeavesTheOthersTheirResults) {
  MdPosition pos("M5", 10);
  for (const char* name : {"S1", "S2", "S3"}) {
    int e = pos.Entry("stur", name, LintelValues());
    MasonryEC(pos, e);
    if (std::string(name) == "S2") MdPosition::Set(e, "b", 0);
    MdPosition::Set(e, "lns", name[1] - '0');
  }
  pos.Run(MdFamily::B);
  MdResults r = MdReadResults(pos.Doc());
  EXPECT_EQ(r.abbruch, 1);
  EXPECT_EQ(r.message, "Sturz 2 \"S2\": Wert 'b' = 0 <= 0");
  ASSERT_EQ(r.entries.size(), 3u);
  EXPECT_EQ(r.nElem, 3);
  for (int i : {0, 2}) {
    EXPECT_EQ(r.entries[i].nr, i + 1);
    ExpectFour(r.entries[i].Get("bemessung", "erf_as"), 0.482523, r.entries[i].bez);
  }
  EXPECT_EQ(r.entries[1].nr, 2);
  EXPECT_TRUE(r.entries[1].blocks.empty());
}

TEST_F(EngineAbort, BadDocumentsEndWithAMessageOrNothing) {
  {  // unknown module
    MdPosition pos("M1", 10);
    pos.Run(MdFamily::B);
    MdResults r = MdReadResults(pos.Doc());
    EXPECT_EQ(r.abbruch, 1);
    EXPECT_EQ(r.message, "Unbekanntes Modul 'M1'");
  }
  {  // missing section; an older result is replaced
    MdPosition pos("M7", 10);
    int old = QRDOM_AddChildElement(QRDOM_GetRootElement(pos.Doc()), "result");
    QRDOM_AddChildElement(QRDOM_AddChildElement(old, "bema"), "gruppe");
    pos.Run(MdFamily::B);
    MdResults r = MdReadResults(pos.Doc());
    EXPECT_EQ(r.abbruch, 1);
    EXPECT_EQ(r.message, "Bewehrtes Mauerwerk: Abschnitt 'bema' fehlt");
    EXPECT_TRUE(r.entries.empty());
    int root = QRDOM_GetRootElement(pos.Doc());
    EXPECT_EQ(QRDOM_FindNextChild(QRDOM_FindFirstChild(root, "result"), "result"), 0);
  }
  {  // an empty section computes nothing and fails nothing
    MdPosition pos("M9", 10);
    QRDOM_AddChildElement(QRDOM_FindFirstChild(QRDOM_GetRootElement(pos.Doc()), "input"), "tfpr");
    pos.Run(MdFamily::B);
    MdResults r = MdReadResults(pos.Doc());
    EXPECT_EQ(r.abbruch, 0);
    EXPECT_TRUE(r.entries.empty());
  }
  // A handle that is no document: nothing happens.
  int closed = QRDOM_CreateDoc("");
  QRDOM_CloseDoc(closed);
  MdCalcRun(closed, 0, MdFamily::A);
  MdCalcRun(0, 1, MdFamily::E);
  MdCalcRun(-5, 0, MdFamily::B);
}

// ------------------------------------------------------------ the modules

class EngineModules : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    // The program's folder is the staged bin/, where the modules lie.
    QorSetModuleFileNameForTests(QorFromOsPath(QorTestBinDir() + "/../../stage/bin/host").c_str());
  }
};

// Bound and called as the calculation binding does it, by the names that
// WADE_Calc of the plug-in uses.
TEST_F(EngineModules, EachModuleIsBoundByItsNameAndExportsItsEntryOnly) {
  struct Module {
    const char* library;
    const char* entry;
    const char* other;
    MdFamily family;
  };
  const Module kModules[] = {{"mdcalc_a.dll", "WADE_Calc", "WADEN_Calc", MdFamily::A},
                             {"mdcalc_b.dll", "WADEN_Calc", "WADE_Calc", MdFamily::B},
                             {"MDCALC_E.DLL", "WADEN_Calc", "WADE_Calc", MdFamily::E}};
  for (const Module& m : kModules) {
    Calc direct("M7", m.family);
    MdPosition pos("M7", MdNormOf(m.family));
    int e = pos.Entry("bema", "P1", BemaValues());
    MasonryEC(pos, e);
    {
      CCalcDLL calc(m.library, m.entry);
      ASSERT_NE(calc.GetLibrary(), nullptr) << m.library;
      ASSERT_NE(calc.GetEntry(), nullptr) << m.library;
      EXPECT_EQ(GetProcAddress(calc.GetLibrary(), m.other), nullptr) << m.library;
      EXPECT_EQ(GetProcAddress(calc.GetLibrary(), "_Z9MdCalcRunii8MdFamily"), nullptr) << m.library;
      EXPECT_EQ(GetProcAddress(calc.GetLibrary(), "QRDOM_GetDouble"), nullptr) << m.library;
      calc.Call(pos.Doc(), 1);
    }
    MdResults r = MdReadResults(pos.Doc());
    ASSERT_EQ(r.entries.size(), 1u) << m.library;
    EXPECT_EQ(r.entries[0].blocks, direct.First().blocks) << m.library;
    EXPECT_EQ(r.rtf, direct.results.rtf) << m.library;
  }
  EXPECT_TRUE(CQorUIDriver::Instance().MessageBoxes().empty());
}

}  // namespace

class EngineOutput : public QorTestFolder {
 protected:
  // Plain text of RTF as the RTF reader gives it; fails on text that is no
  // RTF.
  static std::string Plain(const std::string& rtf) {
    CQorRichDoc doc;
    EXPECT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc)) << rtf;
    return doc.PlainText(0, doc.Length(), "\n");
  }
};

// Flag 1 (no report library entry named): the engine writes the result
// document beside the position file through the report library's document
// calls, with the report template's tables; flag 0 leaves the file alone.
TEST_F(EngineOutput, FlagOneWritesThePrintoutAsTheResultDocument) {
  QorWriteFile(m_dir.Os("vorlage.rtf"), "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Vorlagenschrift;}}}");
  QORRTFX_Settings("sets/Vorlage", const_cast<char*>(m_dir.Win("vorlage.rtf").c_str()), 0);
  MdPosition pos("M9", 10);
  MdStandardEntry(pos, "M9", "Größe 1");
  ASSERT_TRUE(QRDOM_SaveDocAs(pos.Doc(), m_dir.Win("Pos1.QRX").c_str()));
  MdCalcRun(pos.Doc(), 0, MdFamily::B);
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("pos1.rtf")));
  QorWriteFile(m_dir.Os("pos1.rtf"), "older");
  MdCalcRun(pos.Doc(), 1, MdFamily::B);
  MdResults r = MdReadResults(pos.Doc());
  ASSERT_EQ(r.abbruch, 0) << r.message;
  std::string written = QorReadFile(m_dir.Os("pos1.rtf"));
  EXPECT_NE(written.find("Vorlagenschrift"), std::string::npos) << written;
  std::string printout = Plain(r.rtf);
  EXPECT_NE(printout.find("Teilflächenpressung 1 \"Größe 1\""), std::string::npos) << printout;
  EXPECT_NE(Plain(written).find(printout), std::string::npos) << Plain(written) << "\n----\n" << printout;

  // A name without ".qrx" has no result document.
  MdPosition other("M9", 10);
  ASSERT_TRUE(QRDOM_SaveDocAs(other.Doc(), m_dir.Win("pos2.dat").c_str()));
  MdCalcRun(other.Doc(), 1, MdFamily::B);
  EXPECT_EQ(QorReadFile(m_dir.Os("pos2.dat")).find("{\\rtf1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("pos2.rtf")));
}
