// Angle gauges, timber factors and program versions.
#include <LookupTables.h>
#include <ProgDB.h>

#include <qwinproc.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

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
      // Equal legs: one gauge line up to 100 mm, two from 110 mm on.
      {"L 25 x 4", 6.4, 6.4, 15, 0, 15},           {"L 65 x 7", 21, 21, 35, 0, 35},
      {"L 100 x 12", 25, 25, 55, 0, 55},           {"L 120 x 12", 25, 25, 50, 80, 50},
      {"L 160 x 17", 28, 28, 60, 115, 60},         {"L 200 x 24", 28, 28, 65, 150, 65},
      // Unequal legs: each leg's values, the second leg's as d2 and w3.
      {"L 40 x 20 x 3", 11, 4.3, 22, 0, 12},       {"L 45 x 30 x 5", 13, 11, 25, 0, 17},
      {"L 100 x 50 x 10", 25, 13, 55, 0, 30},      {"L 150 x 100 x 14", 28, 25, 60, 105, 55},
      {"L 130 x 65 x 12", 25, 21, 50, 90, 36},     {"L 250 x 90 x 16", 28, 25, 105, 156, 60},
      {"L 180 x 90 x 10", 28, 25, 65, 135, 50},
      {"L 20 x 5", 0, 0, 0, 0, 0},                 // key 205: not listed
      {"Winkel", 0, 0, 0, 0, 0},                   // no digits: key 0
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
  EXPECT_FALSE(IsAngleGaugeKey(205));
  EXPECT_TRUE(IsAngleGaugeKey(20010014));
}

TEST(AngleGauges, EveryListedKeyHasItsValues) {
  // Every key the table lists gives holes and gauge lines; a hole stays
  // inside the gauge distance of its leg, and the holes of two lines do not
  // overlap.
  int listed = 0;
  for (int key = 0; key <= 20010014; ++key) {
    if (!IsAngleGaugeKey(key)) continue;
    ++listed;
    double d1 = 0, d2 = 0, w1 = 0, w2 = 0, w3 = 0;
    GetAngleGauges(std::to_string(key).c_str(), &d1, &d2, &w1, &w2, &w3);
    EXPECT_TRUE(d1 > 0 && d2 > 0 && w1 > 0 && w3 > 0) << key;
    EXPECT_LT(d1 / 2, w1) << key;
    EXPECT_LT(d2 / 2, w3) << key;
    EXPECT_TRUE(w2 == 0 || w2 - w1 >= d1) << key;
  }
  EXPECT_EQ(listed, 113);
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
