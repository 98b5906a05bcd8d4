// Free functions on plain numbers: ranges, extremes, angles, rounding and
// appending to arrays of doubles. Pure; nothing is reported.
#pragma once

#include <wintypes.h>

#include "PointRecords.h"

template <class TYPE, class ARG_TYPE> class CArray;

// Bounds in either order, both inclusive.
bool IsBetween(double a, double b, double c);
bool IsOutside(double a, double b, double c);
bool IsBetweenInt(int a, int b, int c);
bool IsOutsideInt(int a, int b, int c);
// a within reference * (1 -+ ratio), the bounds mirrored for a <= 0.
bool IsWithinRatio(double a, double reference, double ratio);

double GetMaxOf2(double a, double b);
double GetMaxOf3(double a, double b, double c);
double GetMaxOf4(double a, double b, double c, double d);
double GetMaxOf5(double a, double b, double c, double d, double e);
double GetMinOf2(double a, double b);
double GetMinOf3(double a, double b, double c);
double GetMinOf4(double a, double b, double c, double d);
double GetMinOf5(double a, double b, double c, double d, double e);
// count values follow; for a count below 1 the one value that follows.
double GetMaxOfN(int count, ...);
double GetMinOfN(int count, ...);
int GetMaxIntOfN(int count, ...);
int GetMinIntOfN(int count, ...);
double GetMiddle(double a, double b);
double GetAbsDifference(double a, double b);

double DegToRad(double degrees);
double RadToDeg(double radians);
double Atan2Int(int y, int x);
double PowInt(int base, int exponent);
double GetDistance3D(XYZ a, XYZ b);

// floor(x * f + 0.5) / f with f = PowerN(10, decimals).
double RoundToDecimals(double x, int decimals);
// The multiple of step toward zero, or the next one up when a lies more
// than half a step above it.
double RoundToMultiple(double a, double step);
double IntToDouble(int value);
int GetSign(int value);
bool IsInfinite(double value);
double Divide(double a, double b);

void AddDoubles(CArray<double, double>* array, double v1);
void AddDoubles(CArray<double, double>* array, double v1, double v2);
void AddDoubles(CArray<double, double>* array, double v1, double v2, double v3);
void AddDoubles(CArray<double, double>* array, double v1, double v2, double v3, double v4);
