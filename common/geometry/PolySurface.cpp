// The polygon surface: moving, triangulation through the 3D sketch control
// and writing into a document.
#include "PolySurface.h"

#include "PointListTransform.h"

#include <afxcoll.h>
#include <plotwerk3d.h>
#include <qrdom.h>

#include <cmath>

namespace {

// Removes each point's successor (the first for the last point) while it
// lies strictly within the point's tolerance on every axis.
void MergeNearPoints(XYZVector& points) {
  for (size_t i = 0; i < points.size() && points.size() > 1;) {
    const size_t next = (i + 1) % points.size();
    const XYZ &p = points[i], &q = points[next];
    if (std::fabs(q.x - p.x) < p.tolerance && std::fabs(q.y - p.y) < p.tolerance && std::fabs(q.z - p.z) < p.tolerance)
      points.erase(points.begin() + static_cast<long>(next));
    else
      i++;
  }
}

}  // namespace

int PolySurface::Move(XYZ offset) {
  for (XYZVector& polygon : polygons) MovePoints3D(&polygon, offset);
  return static_cast<int>(polygons.size());
}

int PolySurface::Triangulate() {
  // Without a control every polygon would vanish: keep the surface as it is.
  if (!control) return static_cast<int>(polygons.size());
  std::vector<XYZVector> triangles;
  for (XYZVector& polygon : polygons) {
    MergeNearPoints(polygon);
    CArray<float, float> floats;
    const int n = XYZVectorToFloatArray(polygon, &floats);
    if (n < 3) continue;
    const long nFloats = control->Triangulate(n, floats.GetData());
    if (nFloats <= 0) continue;
    CArray<float, float> result;
    result.SetSize(nFloats);
    control->GetTriangulation(result.GetData());
    XYZVector corners;
    FloatArrayToXYZVector(&result, &corners);
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
      triangles.push_back(MakeXYZVector(corners[i], corners[i + 1], corners[i + 2], corners[i]));
  }
  polygons = std::move(triangles);
  istriangulated = true;
  return static_cast<int>(polygons.size());
}

void PolySurface::WriteData(int parent, const char* name) const {
  // An empty name would make the deletion take every child of the parent.
  if (!name || !*name) return;
  QRDOM_DeleteAllElements(parent, name);
  const int elem = QRDOM_AddChildElement(parent, name);
  if (!elem) return;
  QRDOM_SetInt(elem, "istriangulated", istriangulated ? 1 : 0);
  QRDOM_SetInt(elem, "rgbcolor", rgbcolor);
  QRDOM_SetInt(elem, "reflective", reflective ? 1 : 0);
  for (const XYZVector& polygon : polygons) {
    const int poly = QRDOM_AddChildElement(elem, "polygon");
    if (!poly) continue;
    for (const XYZ& p : polygon) {
      const int pe = QRDOM_AddChildElement(poly, "p");
      QRDOM_SetDouble(pe, "x", p.x);
      QRDOM_SetDouble(pe, "y", p.y);
      QRDOM_SetDouble(pe, "z", p.z);
    }
  }
}
