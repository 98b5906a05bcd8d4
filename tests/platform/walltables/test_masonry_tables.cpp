// Masonry strength tables: corner rows and columns, steps, and what the
// tables do not hold.
#include <MasonryTables.h>

#include <gtest/gtest.h>

namespace {

struct Case {
  int norm, kind;
  double x;
  int mortarType, mortarGroup, regular, quality;
  bool second;
  double fk;  // for norm 9: sigma0
};

TEST(MasonryTables, TableCornersStepsAndFallbacks) {
  const Case cases[] = {
      // norm 9, recipe masonry: table corners, thin bed and light columns
      {9, 1, 2, 0, 0, 1, 0, false, 0.3},
      {9, 1, 60, 0, 4, 1, 0, false, 5.0},
      {9, 1, 12, 0, 4, 1, 0, false, 1.9},
      {9, 1, 2, 0, 3, 1, 0, false, 0.0},
      {9, 1, 28, 1, 0, 1, 0, false, 3.7},
      {9, 1, 60, 2, 1, 1, 0, false, 0.0},
      {9, 1, 20, 2, 1, 1, 0, false, 1.1},
      {9, 1, 16, 0, 1, 1, 0, false, 0.0},   // classes not in the table: no value,
      {9, 1, 10, 0, 1, 1, 0, false, 0.0},   // never another row's
      {9, 1, 10, 1, 0, 1, 0, false, 0.0},
      {9, 1, 10, 2, 1, 1, 0, false, 0.0},
      {9, 1, 12, 2, 2, 1, 0, false, 0.0},   // no such light mortar
      {9, 1, 12, 0, 5, 1, 0, false, 0.0},
      // norm 9, by suitability test
      {9, 0, 1, 0, 0, 1, 0, false, 0.35},
      {9, 0, 9, 0, 0, 1, 0, false, 3.15},
      {9, 0, 10, 0, 0, 1, 0, false, 0.0},
      {9, 0, 11, 0, 0, 1, 0, false, 3.52},
      {9, 0, 25, 0, 0, 1, 0, false, 7.5},
      {9, 0, 26, 0, 0, 1, 0, false, 0.0},
      {9, 2, 12, 0, 0, 1, 0, false, 0.0},
      // other norms, regular masonry
      {10, 1, 2, 0, 0, 1, 0, false, 0.9},
      {36, 1, 60, 0, 4, 1, 0, false, 15.5},
      {36, 1, 36, 0, 1, 1, 0, false, 0.0},
      {35, 1, 10, 2, 0, 1, 0, false, 2.7},
      {35, 1, 60, 2, 1, 1, 0, false, 0.0},
      {10, 1, 3, 0, 2, 1, 0, false, 0.0},   // class not in the table: no value
      {36, 1, 14, 2, 0, 1, 0, false, 0.0},
      {10, 2, 10, 2, 2, 1, 0, false, 0.0},  // no such light mortar
      {10, 0, 5.34, 0, 0, 1, 0, false, 5.34},
      {10, 3, 12, 0, 0, 1, 0, false, 0.0},
      // thin bed steps
      {10, 1, 2, 1, 0, 1, 0, false, 1.8},
      {10, 1, 16, 1, 0, 1, 0, false, 8.5},
      {10, 1, 20, 1, 0, 1, 0, false, 10.0},
      {10, 1, 28, 1, 0, 1, 0, false, 11.6},
      {10, 1, 2, 1, 0, 1, 0, true, 2.8},
      {10, 1, 16, 1, 0, 1, 0, true, 6.0},
      {10, 1, 20, 1, 0, 1, 0, true, 7.5},
      {10, 1, 14, 1, 0, 1, 0, false, 0.0},  // classes not in the table: not the
      {10, 1, 20.5, 1, 0, 1, 0, false, 0.0},  // next step's value
      {10, 1, 17, 1, 0, 1, 0, true, 0.0},
      // natural stone: thresholds, column fallback; a stone weaker than its
      // quality class's first row has none (not the N1 row)
      {10, 0, 49.9, 0, 3, 0, 0, false, 3.6},
      {10, 0, 20, 0, 0, 0, 0, false, 0.6},
      {10, 0, 19.9, 0, 3, 0, 0, false, 0.0},
      {10, 1, 19.9, 0, 1, 0, 1, false, 0.0},
      {10, 1, 5, 0, 2, 0, 2, false, 0.0},
      {10, 1, 50, 0, 3, 0, 0, false, 4.2},
      {10, 1, 99, 0, 2, 0, 2, false, 7.5},
      {10, 1, 100, 0, 3, 0, 2, false, 12.0},
      {10, 1, 4.9, 0, 1, 0, 3, false, 0.0},
      {10, 1, 5, 0, 1, 0, 3, false, 2.0},
      {10, 1, 1000, 0, 4, 0, 3, false, 9.0},  // IIIa takes the I column
      {10, 1, 1000, 0, 3, 0, 4, false, 0.0},  // unknown quality class
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "norm " << c.norm << " kind " << c.kind << " x " << c.x
                                    << " mortar " << c.mortarType << "/" << c.mortarGroup
                                    << " regular " << c.regular << " quality " << c.quality);
    const char* second = c.second ? "" : nullptr;
    double s0 = GetMauerwerkSigma0(c.norm, c.kind, c.x, c.mortarType, c.mortarGroup, c.regular,
                                   c.quality, second);
    double fk = GetMauerwerkDruckfestigkeit(c.norm, c.kind, c.x, c.mortarType, c.mortarGroup,
                                            c.regular, c.quality, second);
    double expectedSigma0 = c.norm == 9 ? c.fk : c.fk / 2.67;
    EXPECT_NEAR(s0, expectedSigma0, 1e-12);
    EXPECT_NEAR(fk, expectedSigma0 * 2.67, 1e-12);
  }
}

}  // namespace
