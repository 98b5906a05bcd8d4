#include "AngleHelpers.h"

#include <cmath>

double CalcSin(double angle, double factor) { return factor * std::sin(angle); }
double CalcCos(double angle, double factor) { return factor * std::cos(angle); }
double CalcTan(double angle, double factor) { return factor * std::sin(angle) / std::cos(angle); }
double CalcCot(double angle, double factor) { return factor * std::cos(angle) / std::sin(angle); }

double CalcAtan(double dx, double dy) {
  if (std::floor(dx * 1e10 + 0.5) / 1e10 == 0) return QUARTER_TURN;
  return std::atan(dy / dx);
}

double CalcAngleFromAdjacent(double a, double c) {
  if (a == 0) return QUARTER_TURN;
  return std::atan(std::sqrt(c * c - a * a) / a);
}

double CalcAngleFromOpposite(double a, double c) {
  const double s = std::sqrt(c * c - a * a);
  if (s == 0) return QUARTER_TURN;
  return std::atan(a / s);
}

double CalcHypot(double a, double b) { return std::sqrt(a * a + b * b); }
double CalcCathetus(double a, double c) { return std::sqrt(c * c - a * a); }

double CalcHypotByAngle(double angle, double a) {
  const double t = CalcTan(angle, a);
  return std::sqrt(a * a + t * t);
}

double CalcHypotByAngleCot(double angle, double a) {
  const double t = CalcCot(angle, a);
  return std::sqrt(a * a + t * t);
}

XY GetDirectionXY(double degrees) {
  const double r = degrees * DEG_TO_RAD;
  return XY(std::sin(r), -std::cos(r));
}

XYZ GetDirectionXYZ(double degrees) {
  const double r = degrees * DEG_TO_RAD;
  return XYZ(std::sin(r), -std::cos(r), 0);
}
