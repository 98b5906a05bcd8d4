#include "BoltTable.h"

namespace bolt_table {
// ISO 4014 (head: k nominal, s, e min of product grade A up to M24, B
// above) and ISO 4032 (nut m max).
constexpr BoltDimensions kOrdinary[kBoltSizeCount] = {
    {12, 12, 7.5, 18, 20.03, 10.8},  {16, 16, 10, 24, 26.75, 14.8},   {20, 20, 12.5, 30, 33.53, 18},
    {22, 22, 14, 34, 37.72, 19.4},   {24, 24, 15, 36, 39.98, 21.5},   {27, 27, 17, 41, 45.2, 23.8},
    {30, 30, 18.7, 46, 50.85, 25.6}, {36, 36, 22.5, 55, 60.79, 31},
};
// EN 14399-4: bolt head k nominal, s, e min; nut m max.
constexpr BoltDimensions kPreloaded[kBoltSizeCount] = {
    {12, 12, 8, 22, 23.91, 10}, {16, 16, 10, 27, 29.56, 13}, {20, 20, 13, 32, 35.03, 16},
    {22, 22, 14, 36, 39.55, 18}, {24, 24, 15, 41, 45.2, 20},  {27, 27, 17, 46, 50.85, 22},
    {30, 30, 19, 50, 55.37, 24}, {36, 36, 23, 60, 66.44, 29},
};
}  // namespace bolt_table

int BoltRow(int size) {
  if (size >= 0 && size < kBoltSizeCount) return size;
  for (int i = 0; i < kBoltSizeCount; i++)
    if (bolt_table::kOrdinary[i].size == size) return i;
  return -1;
}

const BoltDimensions* GetBoltDimensions(int row, bool secondSet) {
  if (row < 0 || row >= kBoltSizeCount) return nullptr;
  return secondSet ? &bolt_table::kPreloaded[row] : &bolt_table::kOrdinary[row];
}
