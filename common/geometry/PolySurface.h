// A body surface made of planar polygons (point lists with the first point
// not necessarily repeated), with a colour and two flags, for display on the
// 3D sketch control. It moves, triangulates through the control and writes
// itself into a document:
//   <name istriangulated="0|1" rgbcolor="..." reflective="0|1">
//     <polygon><p x=".." y=".." z=".."/>...</polygon>...
//   </name>
#pragma once

#include "PointRecords.h"

#include <vector>

class CPlotwerk3D;

struct PolySurface {
  CPlotwerk3D* control = nullptr;  // triangulates; not owned
  bool istriangulated = false;
  std::vector<XYZVector> polygons;
  int rgbcolor = 0;
  bool reflective = false;

  // Moves every polygon by the offset; returns the number of polygons.
  int Move(XYZ offset);
  // Replaces every polygon by its triangles, each closed (four points, the
  // first repeated). Near-equal successive points (within the point's
  // tolerance, the last compared with the first) are merged first; a
  // polygon that yields no triangle disappears. Without a control nothing
  // changes. Returns the number of polygons.
  int Triangulate();
  // Replaces every child element `name` of the element `parent` by one that
  // holds the surface.
  void WriteData(int parent, const char* name) const;
};
