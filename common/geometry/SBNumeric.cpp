// Numeric helpers of the geometry library.
#include "SBNumeric.h"

#include "SBGeometry.h"

#include <wintypes.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

template <class T>
void OrderDown(T& a, T& b) {
  if (a < b) std::swap(a, b);
}

template <class T>
void OrderUp(T& a, T& b) {
  if (a > b) std::swap(a, b);
}

template <class T>
int ShellSortT(T* pValues, int n, int bAscending) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; i++) {
      const T v = pValues[i];
      int j = i;
      for (; j >= gap && (bAscending ? pValues[j - gap] > v : pValues[j - gap] < v); j -= gap)
        pValues[j] = pValues[j - gap];
      pValues[j] = v;
    }
  }
  return 0;
}

// Cube root with the sign applied separately.
double CubeRoot(double v) {
  const double r = std::pow(std::fabs(v), 1.0 / 3.0);
  return v < 0 ? -r : r;
}

}  // namespace

void Swap(char& a, char& b) { std::swap(a, b); }
void Swap(int& a, int& b) { std::swap(a, b); }
void Swap(double& a, double& b) { std::swap(a, b); }
void OrderDescending(int& a, int& b) { OrderDown(a, b); }
void OrderDescending(double& a, double& b) { OrderDown(a, b); }
void OrderAscending(int& a, int& b) { OrderUp(a, b); }
void OrderAscending(double& a, double& b) { OrderUp(a, b); }

int ShellSort(int* pValues, int n, int bAscending) { return ShellSortT(pValues, n, bAscending); }
int ShellSort(double* pValues, int n, int bAscending) { return ShellSortT(pValues, n, bAscending); }
int ShellSortDescending(int* pValues, int n) { return ShellSort(pValues, n, 0); }
int ShellSortDescending(double* pValues, int n) { return ShellSort(pValues, n, 0); }

double NormalizeAngle(double dAngle) {
  double w = 0;
  CSBVektor(std::cos(dAngle), std::sin(dAngle), 0).GetWinkelInEbene(w, g_EbeneXY);
  return w;
}

int GetQuadrant(double dAngle) {
  const double w = NormalizeAngle(dAngle);
  if (w < std::numbers::pi / 2) return 0;
  if (w < std::numbers::pi) return 1;
  if (w < 3 * std::numbers::pi / 2) return 2;
  return 3;
}

int IsReadableAngle(double dAngle) {
  if (dAngle < -std::numbers::pi / 3) return 0;
  return !(dAngle > 2 * std::numbers::pi / 3 && dAngle < 5 * std::numbers::pi / 3);
}

double GetReadableAngle(double dAngle) {
  if (!IsReadableAngle(dAngle)) dAngle += std::numbers::pi;
  return NormalizeAngle(dAngle);
}

int IsRightAngleMultiple(double dAngle, double& dRest) {
  double ganz;
  const double f = std::modf(dAngle / (std::numbers::pi / 2), &ganz);
  dRest = std::fabs(f * std::numbers::pi / 2);
  return dRest <= SB_EPS;
}

int SolveCubic(double a, double b, double c, double d, double* pRoots) {
  if (std::fabs(a) > SB_EPS) {
    const double B = b / a, C = c / a, D = d / a;
    const double p = C - B * B / 3;
    const double q = 2 * B * B * B / 27 - B * C / 3 + D;
    const double delta = q * q / 4 + p * p * p / 27;
    if (delta < 0) {
      const double arg = (-q / 2) / std::sqrt(std::fabs(p * p * p) / 27);
      const double phi = std::acos(std::clamp(arg, -1.0, 1.0));
      const double m = std::sqrt(std::fabs(p) / 3);
      pRoots[0] = 2 * m * std::cos(phi / 3) - B / 3;
      pRoots[1] = -2 * m * std::cos(phi / 3 - std::numbers::pi / 3) - B / 3;
      pRoots[2] = -2 * m * std::cos(phi / 3 + std::numbers::pi / 3) - B / 3;
      return 3;
    }
    if (delta == 0) {
      const double s = -q / 2 >= 0 ? 1.0 : -1.0;
      const double k = std::pow(std::fabs(-q / 2), 1.0 / 3.0);
      pRoots[0] = 2 * k * s - B / 3;
      pRoots[1] = pRoots[2] = -k * s - B / 3;
      return 3;
    }
    const double u = -q / 2 + std::sqrt(delta), v = -q / 2 - std::sqrt(delta);
    pRoots[0] = CubeRoot(u) + CubeRoot(v) - B / 3;
    return 1;
  }
  if (std::fabs(b) > SB_EPS) {
    const double P = c / b, Q = d / b;
    const double r = P * P / 4 - Q;
    if (!(r >= 0)) return 0;
    pRoots[0] = -P / 2 + std::sqrt(r);
    pRoots[1] = -P / 2 - std::sqrt(r);
    return 2;
  }
  if (std::fabs(c) > SB_EPS) {
    pRoots[0] = -d / c;
    return 1;
  }
  return 0;
}

double RoundToDigits(double x, int nDigits) {
  const double scale = std::pow(10.0, static_cast<uint16_t>(nDigits));
  double ganz;
  const double f = std::modf(x, &ganz);
  return std::floor(scale * f + 0.51) / scale + ganz;
}

double RoundedFmod(double a, double b, int nDigits) {
  return RoundToDigits(std::fmod(RoundToDigits(a, nDigits), RoundToDigits(b, nDigits)), nDigits);
}

int RoundToFraction(int nSteps, double& dValue) {
  const int k = SaturatingDoubleToInt(std::ceil(std::log10(static_cast<double>(nSteps)) - 1e-6));
  const double s = 1.0 / nSteps;
  const double betrag = std::fabs(dValue);
  const double e = s * std::trunc(betrag / s);
  const double r = betrag - e + 1e-6 >= s / 2 ? e + s : e;
  dValue = RoundToDigits(r, k) * (dValue < 0 ? -1.0 : 1.0);
  return k;
}

int GetArcSegmentCount(double dSweep, int nPerCircle) {
  if (nPerCircle <= 0) return nPerCircle == INT_MIN ? INT_MAX : -nPerCircle;
  const int m = SaturatingDoubleToInt(dSweep / (2 * std::numbers::pi) * nPerCircle);
  return std::fabs(dSweep - (2 * std::numbers::pi / nPerCircle) * m) > SB_EPS && m < INT_MAX ? m + 1 : m;
}
