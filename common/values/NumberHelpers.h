// Free functions on plain numbers and on lists of numbers and points.
// Lists given by value are copies; lists given by pointer change in place.
#pragma once

#include <wintypes.h>

#include "PointRecords.h"
#include "ValueLists.h"

// The value at x of a table of count points (xs ascending): 0 for x <= 0 or
// x at or below xs[0], the last y from the last x on, linear in between.
double InterpolateLinear(int count, const double* xs, const double* ys, double x);
// Whether a and b agree after rounding to that many decimals.
bool IsEqualRounded(double a, double b, int decimals);
// x to the power n by repeated multiplication; 1 for n <= 0.
double PowerN(double x, int n);
double NotNegative(double x);
double DivideByOneMinus(double a, double b);
// Low byte (50 + 2i) mod 256, high byte (250 - 2i) mod 256.
WORD MakeRampWord(unsigned i);

// Values compare at four decimals.
int FindValue(DBLVector list, double value);
void RemoveValue(DBLVector* list, double value);
int FindInt(const INTVector* list, int value);
void GetDistinctX(XYVector points, DBLVector* target);
void GetDistinctY(XYVector points, DBLVector* target);
void CopyPairList(fXYVector source, fXYVector* target);
void ReversePairList(fXYVector* list);

// Extremes; an empty list gives 0.
int GetMaxOfIntVector(INTVector list);
double GetMaxOfDblVector(DBLVector list);
double GetMaxX(XYVector points);
double GetMaxY(XYVector points);
float GetMaxXf(fXYVector points);
float GetMaxYf(fXYVector points);
int GetMinOfIntVector(INTVector list);
double GetMinOfDblVector(DBLVector list);
double GetMinX(XYVector points);
double GetMinY(XYVector points);
float GetMinXf(fXYVector points);
float GetMinYf(fXYVector points);
