// Helpers shared by the tests of the materials library.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

// The names of a string array, for comparisons.
inline std::vector<std::string> List(const CStringArray& names) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(names[i].GetString());
  return out;
}
