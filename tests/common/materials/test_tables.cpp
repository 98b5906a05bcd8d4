// Angle gauges, timber factors and program versions.
#include <LookupTables.h>
#include <ProgDB.h>

#include <qwinproc.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

TEST(AngleGauges, KeyFromTheDigitsOfTheName) {
  struct Case {
    const char* name;
    double d1, d2, w1, w2, w3;
  } cases[] = {
      {"L 20 x 3", 4.3, 4.3, 12, 0, 12},           {"L30x5", 11, 11, 17, 0, 17},
      {"80 x 10", 23, 23, 45, 0, 45},              {"L 110x10", 25, 25, 45, 70, 45},
      {"L 75 x 50 x 7", 23, 13, 40, 0, 30},        {"130x65x10", 25, 21, 50, 90, 36},
      {"L 250 x 90 x 10", 28, 25, 105, 156, 60},   {"L 200 x 100 x 14", 28, 25, 65, 150, 55},
      {"L 20 x 5", 0, 0, 0, 0, 0},                 // key 205: not listed
      {"Winkel", 0, 0, 0, 0, 0},                   // no digits: key 0
      {"L 100 x 50 x 10", 0, 0, 0, 0, 0},          // listed without values
      {"L 99999 x 99999 x 99999", 0, 0, 0, 0, 0},  // beyond any key
  };
  for (const Case& c : cases) {
    double d1 = -1, d2 = -1, w1 = -1, w2 = -1, w3 = -1;
    GetAngleGauges(c.name, &d1, &d2, &w1, &w2, &w3);
    EXPECT_EQ(d1, c.d1) << c.name;
    EXPECT_EQ(d2, c.d2) << c.name;
    EXPECT_EQ(w1, c.w1) << c.name;
    EXPECT_EQ(w2, c.w2) << c.name;
    EXPECT_EQ(w3, c.w3) << c.name;
  }
  EXPECT_TRUE(IsAngleGaugeKey(1005010));
  EXPECT_FALSE(HasAngleGaugeValues(1005010));
  EXPECT_FALSE(IsAngleGaugeKey(205));
  EXPECT_TRUE(IsAngleGaugeKey(20010014));
  EXPECT_TRUE(HasAngleGaugeValues(203));
}

TEST(TimberFactor, ByWoodKindAndNorm) {
  struct Case {
    const char* wood;
    double a;
    int norm;
    double b;
    double factor;
  } cases[] = {
      {"NH", 350, 3, 7, 0.8},
      {"NH", 280, 3, 2, 0.65 * std::sqrt(450.0 / 280.0)},
      {"NH", 280, 32, 4, 0.65 * std::sqrt(450.0 / 280.0) * std::sqrt(0.5)},
      {"BS", 290, 3, 2, 0.7},
      {"BS", 450, 32, 2, 0.55},
      {"LH", 449, 3, 2, 0.7},
      {"LH", 500, 3, 2, 0.55},
      {"FSH", 480, 32, 9, 0.7},
      {"FSH", 400, 32, 2, 0.65 * std::sqrt(450.0 / 400.0)},
      {"nh", 350, 3, 2, 0.65 * std::sqrt(450.0 / 350.0)},
      {"NH", 100, 9, 2, 0.8},
      {"BS", 100, 9, 2, 0.7},
      {"LH", 450, 9, 2, 0.5},
      {"LH", 451, 9, 2, 0.7},
      {"nh", 350, 9, 2, 0},
      {"FSH", 480, 9, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(GetTimberFactor(c.wood, c.a, c.norm, c.b), c.factor) << c.wood << " " << c.a << " " << c.norm;
}

class ProgVersion : public QorTestFolder {};

TEST_F(ProgVersion, FirstEntryOfProgramAndModule) {
  std::filesystem::create_directories(m_dir.Os("bin"));
  QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
  CProgDB db;
  auto add = [&](const char* prog, const char* module, double version) {
    CProgDB::ProgEntry entry;
    entry.shortProgName = prog;
    entry.shortModuleName = module;
    entry.progVersion = version;
    db.AddProgram(prog, module, entry);
  };
  add("WAND", "M1", 2.5);
  add("WAND", "", 1.5);
  add("BORVIK Werkhaus", "", 4.0);
  struct Case {
    const char* prog;
    const char* module;
    double version;
  } cases[] = {
      {"WAND", "M1", 2.5},     {"QR-WAND", "M1", 2.5},   {"QR-WAND", "", 1.5},
      {"wand", "M1", -1},      {"WAND", "m1", -1},       {"DECK", "", -1},
      {"borvik werkhaus", "", -1},                        // compared with case
      {"BORVIK Werkhaus", "", 4.0},
      {"RTFPOS", "", 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(GetProgVersion(db, c.prog, c.module), c.version) << c.prog;
}

}  // namespace
