// The rows of a long table of cases dealt into groups, each group a test of
// its own, so that a program's shards (GoogleTest deals the tests to them
// in turn) share the table's work evenly: the rows by their weight (the
// panes each is drawn at), the heaviest first, each to the group that has
// the least weight so far (the first of them on a tie). Every row is in one
// group; within a group the rows keep the table's order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace rowgroups {

// The rows of group `group` of `groups`, given each row's weight.
inline std::vector<size_t> RowsOfGroup(const std::vector<size_t>& weights, int groups, int group) {
  std::vector<size_t> order(weights.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return weights[a] > weights[b]; });
  std::vector<size_t> load(static_cast<size_t>(std::max(groups, 1)), 0);
  std::vector<size_t> rows;
  for (size_t row : order) {
    const size_t least = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    load[least] += weights[row];
    if (least == static_cast<size_t>(group)) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The same of a table whose rows name their panes (`panes`).
template <class Row, size_t N> std::vector<size_t> RowsOfGroup(const Row (&table)[N], int groups, int group) {
  std::vector<size_t> weights;
  for (const Row& row : table) weights.push_back(row.panes.size());
  return RowsOfGroup(weights, groups, group);
}

}  // namespace rowgroups
