// Angles and side lengths turned into lengths, angles and direction vectors.
// Angles are in radians except for the two direction builders (degrees).
// Pure functions: no state, no failure reporting; a square root of a
// negative number comes back as NaN.
#pragma once

#include "PointRecords.h"

// The right angle returned where no tangent can be formed. It is slightly
// below pi/2 on purpose: callers compare against it.
constexpr double QUARTER_TURN = 1.5707963093416042;
constexpr double DEG_TO_RAD = 0.017453292519943295;

double CalcSin(double angle, double factor);
double CalcCos(double angle, double factor);
// factor * sin / cos and factor * cos / sin.
double CalcTan(double angle, double factor);
double CalcCot(double angle, double factor);
// atan(dy / dx), or QUARTER_TURN when dx rounded to 10 decimals is 0.
double CalcAtan(double dx, double dy);
// Angle between side a and hypotenuse c; QUARTER_TURN for a == 0.
double CalcAngleFromAdjacent(double a, double c);
// Angle opposite side a; QUARTER_TURN when the other side is 0.
double CalcAngleFromOpposite(double a, double c);
double CalcHypot(double a, double b);
// The other side of a right triangle with side a and hypotenuse c.
double CalcCathetus(double a, double c);
// Hypotenuse over the side adjacent to (or, Cot, opposite) the angle.
double CalcHypotByAngle(double angle, double a);
double CalcHypotByAngleCot(double angle, double a);
// Direction measured from the negative y axis towards positive x:
// 0 degrees (0, -1), 90 degrees (1, 0).
XY GetDirectionXY(double degrees);
XYZ GetDirectionXYZ(double degrees);
