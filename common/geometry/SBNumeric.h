// Numeric helpers of the geometry library: exchanging and ordering values,
// Shell sorts, angle normalisation and readability, right-angle multiples,
// real roots of cubics, decimal rounding and arc segment counts.
#pragma once

void Swap(char& a, char& b);
void Swap(int& a, int& b);
void Swap(double& a, double& b);
// The first holds the larger value afterwards.
void OrderDescending(int& a, int& b);
void OrderDescending(double& a, double& b);
// The first holds the smaller value afterwards.
void OrderAscending(int& a, int& b);
void OrderAscending(double& a, double& b);

// Shell sort in place, ascending unless bAscending is 0; returns 0.
int ShellSort(int* pValues, int n, int bAscending);
int ShellSort(double* pValues, int n, int bAscending);
int ShellSortDescending(int* pValues, int n);
int ShellSortDescending(double* pValues, int n);

// The direction of the angle as an angle in [0, 2 pi], measured in
// g_EbeneXY (the global geometry objects must have been built).
double NormalizeAngle(double dAngle);
// 0 to 3 for the quarter of the circle the normalised angle falls in.
int GetQuadrant(double dAngle);
// False below -60 degrees and strictly between 120 and 300 degrees.
int IsReadableAngle(double dAngle);
// The direction in which a text at this angle reads from left to right.
double GetReadableAngle(double dAngle);
// Whether the angle lies at or just above a multiple of pi/2; dRest gets
// the distance to that multiple.
int IsRightAngleMultiple(double dAngle, double& dRest);

// Real roots of a x^3 + b x^2 + c x + d = 0 (a quadratic or linear equation
// when the leading coefficients are zero); returns the number of roots
// written to pRoots[0..2].
int SolveCubic(double a, double b, double c, double d, double* pRoots);

// floor(10^k * fraction + 0.51) / 10^k + integer part, k taken as an
// unsigned 16-bit number: fractions from 0.49 of the last digit round up.
double RoundToDigits(double x, int nDigits);
double RoundedFmod(double a, double b, int nDigits);
// Rounds dValue to a multiple of 1/nSteps; returns the decimal digits used.
int RoundToFraction(int nSteps, double& dValue);

// Segments for drawing an arc of the sweep with nPerCircle segments per full
// circle; nPerCircle <= 0 asks for |nPerCircle| segments.
int GetArcSegmentCount(double dSweep, int nPerCircle);
