/*
 * Helpers on numbers and on lists of numbers and points. Two private helpers carry the shared
 * logic: Rounded turns a scaled value into an int so that values compare by rounding, and Extreme
 * walks a list through an accessor for the max and min functions.
 */
#include "NumberHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales by factor, rounds half up and converts through SaturatingDoubleToInt; with factor 10000,
// 1.23454 gives 12345 and 1.23456 gives 12346, so those two differ at four decimals.
int Rounded(double v, double factor) { return SaturatingDoubleToInt(std::trunc(std::floor(v * factor + 0.5))); }

bool EqualAtFourDecimals(double a, double b) { return Rounded(a, 10000) == Rounded(b, 10000); }

template <class List, class Get>
auto Extreme(const List& list, Get get, bool largest) -> decltype(get(list[0])) {
  // An empty list returns 0 in the accessor's type; otherwise best starts at the first element,
  // and the loop revisits that element without effect.
  if (list.empty()) return 0;
  auto best = get(list[0]);
  for (const auto& e : list) {
    auto v = get(e);
    if (largest ? v > best : v < best) best = v;
  }
  return best;
}

}  // namespace

double InterpolateLinear(int count, const double* xs, const double* ys, double x) {
  // Any x at or below 0 returns 0 first; count must be at least 1 for the xs[count - 1] read.
  if (x <= 0) return 0;
  if (x >= xs[count - 1]) return ys[count - 1];
  // For example, xs {1, 3}, ys {10, 20} and x 2 give 10 + 10 / 2 * 1 = 15.
  for (int i = 0; i + 1 < count; ++i)
    if (xs[i] < x && x <= xs[i + 1]) return ys[i] + (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) * (x - xs[i]);
  return 0;
}

bool IsEqualRounded(double a, double b, int decimals) {
  double f = PowerN(10, decimals);
  return Rounded(a, f) == Rounded(b, f);
}

double PowerN(double x, int n) {
  double result = 1;
  for (int i = 0; i < n; ++i) result *= x;
  return result;
}

double NotNegative(double x) { return x > 0 ? x : 0; }

double DivideByOneMinus(double a, double b) { return a / (1 - b); }

WORD MakeRampWord(unsigned i) {
  // For example, i 10 gives low 70 and high 230, so the word is 70 + 230 * 256 = 58950.
  unsigned low = (50 + 2 * i) % 256, high = (250 - 2 * i) % 256;
  return (WORD)(low | (high << 8));
}

int FindValue(DBLVector list, double value) {
  for (size_t i = 0; i < list.size(); ++i)
    if (EqualAtFourDecimals(list[i], value)) return (int)i;
  return -1;
}

void RemoveValue(DBLVector* list, double value) {
  if (!list) return;
  list->erase(std::remove_if(list->begin(), list->end(), [value](double v) { return EqualAtFourDecimals(v, value); }),
              list->end());
}

int FindInt(const INTVector* list, int value) {
  if (!list) return -1;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == value) return (int)i;
  return -1;
}

// The target is cleared, then the first x of each group that is equal at four decimals is kept, in
// point order; for example, x values 1.00001, 1.00002 and 2 give {1.00001, 2}.
void GetDistinctX(XYVector points, DBLVector* target) {
  target->clear();
  for (const XY& p : points)
    if (FindValue(*target, p.x) < 0) target->push_back(p.x);
}

void GetDistinctY(XYVector points, DBLVector* target) {
  target->clear();
  for (const XY& p : points)
    if (FindValue(*target, p.y) < 0) target->push_back(p.y);
}

void CopyPairList(fXYVector source, fXYVector* target) { *target = source; }

void ReversePairList(fXYVector* list) { std::reverse(list->begin(), list->end()); }

int GetMaxOfIntVector(INTVector list) { return Extreme(list, [](int v) { return v; }, true); }
double GetMaxOfDblVector(DBLVector list) { return Extreme(list, [](double v) { return v; }, true); }
double GetMaxX(XYVector points) { return Extreme(points, [](const XY& p) { return p.x; }, true); }
double GetMaxY(XYVector points) { return Extreme(points, [](const XY& p) { return p.y; }, true); }
float GetMaxXf(fXYVector points) { return Extreme(points, [](const fXY& p) { return p.x; }, true); }
float GetMaxYf(fXYVector points) { return Extreme(points, [](const fXY& p) { return p.y; }, true); }
int GetMinOfIntVector(INTVector list) { return Extreme(list, [](int v) { return v; }, false); }
double GetMinOfDblVector(DBLVector list) { return Extreme(list, [](double v) { return v; }, false); }
double GetMinX(XYVector points) { return Extreme(points, [](const XY& p) { return p.x; }, false); }
double GetMinY(XYVector points) { return Extreme(points, [](const XY& p) { return p.y; }, false); }
float GetMinXf(fXYVector points) { return Extreme(points, [](const fXY& p) { return p.x; }, false); }
float GetMinYf(fXYVector points) { return Extreme(points, [](const fXY& p) { return p.y; }, false); }
