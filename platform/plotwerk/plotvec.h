// Vector arithmetic of the 3D sketch control, shared by its triangulation
// and its window.
#pragma once

#include <cmath>
#include <numbers>

namespace plotwerk {

constexpr double kPi = std::numbers::pi;

struct V3 {
  double x, y, z;
};

inline V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 Add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 Mul(V3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Len(V3 a) { return std::sqrt(Dot(a, a)); }
// The unit vector of a, or zero for a zero vector.
inline V3 Unit(V3 a) {
  double l = Len(a);
  return l > 0 ? Mul(a, 1 / l) : V3{0, 0, 0};
}

}  // namespace plotwerk
