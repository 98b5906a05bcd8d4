#include "MasonryTables.h"

#include <cmath>
#include <cstddef>

namespace {

const double kFactor = 2.67;

// Norm code 9: sigma0 by unit class; columns I, II, IIa, III, IIIa, thin bed,
// LM21, LM36.
const double kClasses9[] = {2, 4, 6, 8, 12, 20, 28, 36, 48, 60};
const double kSigma0Table9[][8] = {
    {0.3, 0.5, 0.5, 0.0, 0.0, 0.6, 0.5, 0.5},  // 2
    {0.4, 0.7, 0.8, 0.9, 0.0, 1.1, 0.7, 0.8},  // 4
    {0.5, 0.9, 1.0, 1.2, 0.0, 1.5, 0.7, 0.9},  // 6
    {0.6, 1.0, 1.2, 1.4, 0.0, 2.0, 0.8, 1.0},  // 8
    {0.8, 1.2, 1.6, 1.8, 1.9, 2.2, 0.9, 1.1},  // 12
    {1.0, 1.6, 1.9, 2.4, 3.0, 3.2, 0.9, 1.1},  // 20
    {0.0, 1.8, 2.3, 3.0, 3.5, 3.7, 0.9, 1.1},  // 28
    {0.0, 0.0, 0.0, 3.5, 4.0, 0.0, 0.0, 0.0},  // 36
    {0.0, 0.0, 0.0, 4.0, 4.5, 0.0, 0.0, 0.0},  // 48
    {0.0, 0.0, 0.0, 4.5, 5.0, 0.0, 0.0, 0.0},  // 60
};

// Other norm codes: fk by unit class; columns I, II, IIa, III, IIIa, LM21,
// LM36 (thin bed follows a step of its own).
const double kClassesFk[] = {2, 4, 6, 8, 10, 12, 16, 20, 28, 36, 48, 60};
const double kFkTable[][7] = {
    {0.9, 1.5, 1.5, 0.0, 0.0, 1.5, 1.5},    // 2
    {1.2, 2.2, 2.5, 2.8, 0.0, 2.2, 2.5},    // 4
    {1.5, 2.8, 3.1, 3.7, 0.0, 2.2, 2.8},    // 6
    {1.8, 3.1, 3.7, 4.4, 0.0, 2.5, 3.1},    // 8
    {2.2, 3.4, 4.4, 5.0, 0.0, 2.7, 3.3},    // 10
    {2.5, 3.7, 5.0, 5.6, 6.0, 2.8, 3.4},    // 12
    {2.8, 4.4, 5.5, 6.6, 7.7, 2.8, 3.4},    // 16
    {3.1, 5.0, 6.0, 7.5, 9.4, 2.8, 3.4},    // 20
    {0.0, 5.6, 7.2, 9.4, 11.0, 2.8, 3.4},   // 28
    {0.0, 0.0, 0.0, 11.0, 12.5, 0.0, 0.0},  // 36
    {0.0, 0.0, 0.0, 12.5, 14.0, 0.0, 0.0},  // 48
    {0.0, 0.0, 0.0, 14.0, 15.5, 0.0, 0.0},  // 60
};

// Thin-bed steps: the first bound that x does not exceed gives the value;
// above the last bound the final value.
struct Step {
  double upTo;
  double value;
};
const Step kThinBed[] = {{2, 1.8}, {4, 3.4}, {6, 4.7}, {8, 6.2}, {10, 6.6}, {12, 6.9}, {16, 8.5}, {20, 10.0}, {1e300, 11.6}};
const Step kThinBedSecond[] = {{4, 2.8}, {6, 3.7}, {8, 4.4}, {10, 5.0}, {12, 5.6}, {16, 6.0}, {1e300, 7.5}};

// Natural stone: rows by quality class from the threshold x reaches;
// columns I, II, IIa, III. A stone weaker than its class's first row has
// no row.
struct StoneRow {
  int qualityClass;
  double from;
  double values[4];
};
const StoneRow kStoneRows[] = {
    {0, 20, {0.6, 1.5, 2.4, 3.6}},   {0, 50, {0.9, 1.8, 2.7, 4.2}},
    {1, 20, {1.2, 2.7, 4.2, 5.4}},   {1, 50, {1.8, 3.3, 4.8, 6.0}},
    {2, 20, {1.5, 4.5, 6.0, 7.5}},   {2, 50, {2.1, 6.0, 7.5, 10.5}},  {2, 100, {3.0, 7.5, 9.0, 12.0}},
    {3, 5, {1.2, 2.0, 2.5, 3.0}},    {3, 10, {1.8, 3.0, 3.6, 4.5}},   {3, 20, {3.6, 6.0, 7.5, 9.0}},
    {3, 50, {6.0, 10.5, 12.0, 15.0}}, {3, 100, {9.0, 13.5, 16.5, 21.0}},
};

// The row of x among the classes (compared for equality); -1 for a class
// the table does not list (it has no value, not another row's).
template <std::size_t N>
int ClassRow(const double (&classes)[N], double x) {
  for (std::size_t i = 0; i < N; ++i)
    if (classes[i] == x) return static_cast<int>(i);
  return -1;
}

// The table column of a mortar: normal groups 0..4, then thin bed (only when
// the table has a column for it), then LM21 / LM36; -1 for none.
int MortarColumn(int mortarType, int mortarGroup, bool thinBedColumn) {
  if (mortarType == 0 && mortarGroup >= 0 && mortarGroup <= 4) return mortarGroup;
  if (mortarType == 1 && thinBedColumn) return 5;
  int light = thinBedColumn ? 6 : 5;
  if (mortarType == 2 && (mortarGroup == 0 || mortarGroup == 1)) return light + mortarGroup;
  return -1;
}

template <std::size_t N>
double StepValue(const Step (&steps)[N], double x) {
  for (const Step& s : steps)
    if (x <= s.upTo) return s.value;
  return steps[N - 1].value;
}

double Sigma0Norm9(int masonryKind, double x, int mortarType, int mortarGroup) {
  if (masonryKind == 1) {
    const int column = MortarColumn(mortarType, mortarGroup, true), row = ClassRow(kClasses9, x);
    return column < 0 || row < 0 ? 0.0 : kSigma0Table9[row][column];
  }
  if (masonryKind == 0) {
    if (x >= 1 && x <= 9) return 0.35 * x;
    if (x >= 11 && x <= 13) return 0.32 * x;
    if (x >= 16 && x <= 25) return 0.30 * x;
  }
  return 0.0;
}

double FkRegular(int masonryKind, double x, int mortarType, int mortarGroup, bool secondScale) {
  if (masonryKind == 0) return x;
  const int row = ClassRow(kClassesFk, x);
  if (masonryKind != 1 || row < 0) return 0.0;
  if (mortarType == 1) return secondScale ? StepValue(kThinBedSecond, x) : StepValue(kThinBed, x);
  const int column = MortarColumn(mortarType, mortarGroup, false);
  return column < 0 ? 0.0 : kFkTable[row][column];
}

double FkNaturalStone(double x, int mortarGroup, int qualityClass) {
  int column = mortarGroup >= 1 && mortarGroup <= 3 ? mortarGroup : 0;
  const double* row = nullptr;
  for (const StoneRow& r : kStoneRows)
    if (r.qualityClass == qualityClass && x >= r.from) row = r.values;  // ascending: highest wins
  return row ? row[column] : 0.0;
}

}  // namespace

double GetMauerwerkSigma0(int norm, int masonryKind, double x, int mortarType, int mortarGroup,
                          int regularMasonry, int qualityClass, const char* secondThinBedScale) {
  if (norm == 9) return Sigma0Norm9(masonryKind, x, mortarType, mortarGroup);
  double fk = regularMasonry
                  ? FkRegular(masonryKind, x, mortarType, mortarGroup, secondThinBedScale != nullptr)
                  : FkNaturalStone(x, mortarGroup, qualityClass);
  return fk / kFactor;
}

double GetMauerwerkDruckfestigkeit(int norm, int masonryKind, double x, int mortarType,
                                   int mortarGroup, int regularMasonry, int qualityClass,
                                   const char* secondThinBedScale) {
  return kFactor * GetMauerwerkSigma0(norm, masonryKind, x, mortarType, mortarGroup, regularMasonry,
                                      qualityClass, secondThinBedScale);
}

std::vector<QorMasonryClassValue> GetMauerwerkUnitClassValues(int norm, int mortarType, int mortarGroup,
                                                              const char* secondThinBedScale) {
  std::vector<QorMasonryClassValue> classes;
  auto add = [&](double unitClass) {
    const double value = norm == 9 ? GetMauerwerkSigma0(norm, 1, unitClass, mortarType, mortarGroup, 1, 0, secondThinBedScale)
                                   : GetMauerwerkDruckfestigkeit(norm, 1, unitClass, mortarType, mortarGroup, 1, 0,
                                                                 secondThinBedScale);
    if (value > 0) classes.push_back({unitClass, value});
  };
  if (norm == 9)
    for (double c : kClasses9) add(c);
  else
    for (double c : kClassesFk) add(c);
  return classes;
}

std::vector<QorMasonryClassValue> GetNaturalStoneStrengthValues(int norm, int mortarGroup, int qualityClass,
                                                                double least) {
  std::vector<QorMasonryClassValue> strengths;
  if (norm == 9) return strengths;
  std::vector<double> from{least};
  for (const StoneRow& r : kStoneRows)
    if (r.qualityClass == qualityClass && r.from > least) from.push_back(r.from);
  for (double fbk : from) {
    const double value = GetMauerwerkDruckfestigkeit(norm, 1, fbk, 0, mortarGroup, 0, qualityClass, nullptr);
    if (value > 0 && (strengths.empty() || value != strengths.back().value)) strengths.push_back({fbk, value});
  }
  return strengths;
}

double GetSlabSupportShare(int farEnd) { return farEnd == 0 ? 1.0 : farEnd == 1 ? 0.5 : 0.375; }


QorPartialAreaPlace QorPartialAreaOnWall(double d, double l1, double b1, double e, bool lengthAcross) {
  constexpr double kTolerance = 1e-4;
  QorPartialAreaPlace place{QorFaceBreach::None, lengthAcross ? l1 : b1, 0.0};
  place.reach = std::fabs(e) + place.across / 2;
  if (place.across - d > kTolerance)
    place.breach = QorFaceBreach::WiderThanWall;
  else if (place.reach - d / 2 > kTolerance)
    place.breach = QorFaceBreach::BeyondFace;
  return place;
}
