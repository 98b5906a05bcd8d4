// Conversions between point records and the spatial geometry objects. The
// XYZ tolerance is not carried into the geometry objects; points coming back
// get the tolerance XYZ_TOLERANCE.
#pragma once

#include "PointRecords.h"
#include "SBGeometry.h"

CSBPunkt MakeCSBPunkt(XYZ p);
// The line with point p1 and direction p2 - p1.
CSBGerade MakeCSBGerade(XYZ p1, XYZ p2);
// The plane with origin p1 and the vectors p2 - p1 and p3 - p1.
CSBEbene MakeCSBEbene(XYZ p1, XYZ p2, XYZ p3);

// Origin, origin + vector 1, origin + vector 2.
XYZVector EbeneToXYZVector(const CSBEbene& ebene);
// The line's point and the point plus the direction.
XYZVector GeradeToXYZVector(const CSBGerade& gerade);

class CSBPolygon;
class CSBVieleck;

// The polygon face in the plane through points 0, 1 and 2 (origin point 0)
// with all points as its vertices; the empty face for fewer than 3 points.
CSBVieleck MakeCSBVieleck(XYZVector points);
// The polygon's outline in global coordinates, each arc edge by its end
// points only.
XYZVector PolygonToXYZVector(const CSBPolygon& polygon);
