// Dimensions of hexagon bolts and nuts M12 to M36 (millimetres), in two
// sets: ordinary bolts (hexagon head after ISO 4014, nut after ISO 4032,
// style 1) and structural bolting assemblies for preloading (HV set after
// EN 14399-4). The values are the standards' public nominal sizes: thread
// diameter d, head height k, width across flats s, width across corners e
// (minimum) and nut height m (maximum). The 3D bolt body and the 2D bolt
// drawer both take their sizes from here.
#pragma once

struct BoltDimensions {
  int size;   // nominal size: M12 is 12
  double d, k, s, e, m;
};

constexpr int kBoltSizeCount = 8;

// The row of a nominal size: 12, 16, 20, 22, 24, 27, 30 or 36, or the row
// number 0 to 7 itself; -1 for any other value.
int BoltRow(int size);
// The dimensions of a row in the first (ordinary) or second (HV) set; null
// for a row outside 0..7.
const BoltDimensions* GetBoltDimensions(int row, bool secondSet);
