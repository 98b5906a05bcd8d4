/*
 * Scalar helpers for ranges, extremes, midpoints, angles, rounding and appending doubles to an MFC
 * CArray. The fixed-count maxima and minima chain the two-argument forms, while the four variadic
 * forms share one template that reads count arguments of one type from a va_list.
 */
#include "NumericHelpers.h"

#include <afxcoll.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "NumberHelpers.h"

bool IsBetween(double a, double b, double c) { return std::min(b, c) <= a && a <= std::max(b, c); }
bool IsOutside(double a, double b, double c) { return !IsBetween(a, b, c); }
bool IsBetweenInt(int a, int b, int c) { return std::min(b, c) <= a && a <= std::max(b, c); }
bool IsOutsideInt(int a, int b, int c) { return !IsBetweenInt(a, b, c); }

bool IsWithinRatio(double a, double reference, double ratio) {
  // For a >= 0 the range is [(1 - ratio) * reference, (1 + ratio) * reference], so reference 10
  // with ratio 0.1 accepts 9 to 11; for a <= 0, reference -10 accepts -11 to -9.
  if (a >= 0 && (1 - ratio) * reference <= a && a <= (1 + ratio) * reference) return true;
  return a <= 0 && (1 + ratio) * reference <= a && a <= (1 - ratio) * reference;
}

double GetMaxOf2(double a, double b) { return a > b ? a : b; }
double GetMaxOf3(double a, double b, double c) { return GetMaxOf2(GetMaxOf2(a, b), c); }
double GetMaxOf4(double a, double b, double c, double d) { return GetMaxOf2(GetMaxOf3(a, b, c), d); }
double GetMaxOf5(double a, double b, double c, double d, double e) { return GetMaxOf2(GetMaxOf4(a, b, c, d), e); }
double GetMinOf2(double a, double b) { return a < b ? a : b; }
double GetMinOf3(double a, double b, double c) { return GetMinOf2(GetMinOf2(a, b), c); }
double GetMinOf4(double a, double b, double c, double d) { return GetMinOf2(GetMinOf3(a, b, c), d); }
double GetMinOf5(double a, double b, double c, double d, double e) { return GetMinOf2(GetMinOf4(a, b, c, d), e); }

namespace {

template <class T, class Better>
T Extreme(int count, va_list args, Better better) {
  // The first value is read before the loop, so a count below 1 still reads one value; va_arg
  // reads type T, so callers must pass doubles to the double forms and ints to the int forms.
  T result = static_cast<T>(va_arg(args, T));
  for (int i = 1; i < count; ++i) {
    const T v = static_cast<T>(va_arg(args, T));
    if (better(v, result)) result = v;
  }
  return result;
}

}  // namespace

double GetMaxOfN(int count, ...) {
  va_list args;
  va_start(args, count);
  const double r = Extreme<double>(count, args, [](double v, double r) { return v > r; });
  va_end(args);
  return r;
}

double GetMinOfN(int count, ...) {
  va_list args;
  va_start(args, count);
  const double r = Extreme<double>(count, args, [](double v, double r) { return v < r; });
  va_end(args);
  return r;
}

int GetMaxIntOfN(int count, ...) {
  va_list args;
  va_start(args, count);
  const int r = Extreme<int>(count, args, [](int v, int r) { return v > r; });
  va_end(args);
  return r;
}

int GetMinIntOfN(int count, ...) {
  va_list args;
  va_start(args, count);
  const int r = Extreme<int>(count, args, [](int v, int r) { return v < r; });
  va_end(args);
  return r;
}

double GetMiddle(double a, double b) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  // Ordering the bounds first makes the result the same in either argument order; for example, 6
  // and 2 give 2 + 4 * 0.5 = 4.
  return lo + (hi - lo) * 0.5;
}

double GetAbsDifference(double a, double b) {
  // Same-sign inputs subtract their magnitudes and all others add them, which gives |a - b|: -3
  // and -5 give 2, while -3 and 5 give 8.
  if ((a < 0 && b < 0) || (a > 0 && b > 0)) return std::fabs(std::fabs(a) - std::fabs(b));
  return std::fabs(a) + std::fabs(b);
}

double DegToRad(double degrees) { return degrees * 0.017453292519943295; }
double RadToDeg(double radians) { return radians * 57.29577951308232; }
double Atan2Int(int y, int x) { return std::atan2(static_cast<double>(y), static_cast<double>(x)); }
double PowInt(int base, int exponent) { return std::pow(static_cast<double>(base), static_cast<double>(exponent)); }

double GetDistance3D(XYZ a, XYZ b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double RoundToDecimals(double x, int decimals) {
  const double f = PowerN(10, decimals);
  // Halves round up: 1.25 at 1 decimal gives floor(12.5 + 0.5) / 10 = 1.3, and -2.5 at 0 decimals
  // gives -2.
  return std::floor(x * f + 0.5) / f;
}

double RoundToMultiple(double a, double step) {
  // For example, with step 3 an a of 8 lies more than 1.5 above 6 and gives 9, while an a of 7
  // gives 6.
  const double c = step * SaturatingDoubleToInt(a / step);
  return a > c + step * 0.5 ? c + step : c;
}

double IntToDouble(int value) { return value; }
int GetSign(int value) { return value < 0 ? -1 : 1; }
bool IsInfinite(double value) { return std::isinf(value); }
double Divide(double a, double b) { return a / b; }

void AddDoubles(CArray<double, double>* array, double v1) { array->Add(v1); }

void AddDoubles(CArray<double, double>* array, double v1, double v2) {
  array->Add(v1);
  array->Add(v2);
}

// The longer overloads call the next shorter one and then add their last value, so the values land
// in argument order.
void AddDoubles(CArray<double, double>* array, double v1, double v2, double v3) {
  AddDoubles(array, v1, v2);
  array->Add(v3);
}

void AddDoubles(CArray<double, double>* array, double v1, double v2, double v3, double v4) {
  AddDoubles(array, v1, v2, v3);
  array->Add(v4);
}
