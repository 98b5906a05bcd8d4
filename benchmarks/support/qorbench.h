// Helpers shared by the benchmark programs.
#pragma once

#include <algorithm>
#include <vector>

// The median of a run's pass times (the upper one of an even count).
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
