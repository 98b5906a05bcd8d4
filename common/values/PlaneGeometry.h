// Points, distances and directions on point records: distance, direction
// angle, polar points, parabola and circle points, line crossings and a
// coplanarity test. Angles are in radians, directions counter-clockwise
// from the positive x axis in [0, 2 pi).
#pragma once

#include "Line2D.h"
#include "PointRecords.h"

double GetDistance(XY p, double x, double y);
XY GetVectorXY(XY p1, XY p2);
XY GetPolarPoint(double x, double y, double angle, double length);
// Straight up gives QUARTER_TURN; straight down and a zero-length line give
// pi + QUARTER_TURN.
double GetLineAngle(double x1, double y1, double x2, double y2);
XY GetIntersection(CLine2D line1, CLine2D line2);
// The parabola through the three points at x = x1 + offset.
XY GetParabolaPoint(double x1, double y1, double x2, double y2, double x3, double y3, double offset);
// Appends p1 and count further parabola points at steps of |x3 - x1| / count
// towards larger x; the target is not cleared.
void MakeParabolaPoints(XY p1, double x2, double y2, double x3, double y3, int count, XYVector* target);
// count points counter-clockwise from (radius, 0); empty for count <= 0.
XYVector MakeCirclePoints(double radius, int count);
XYZ GetPointOnLine3D(XYZ p1, XYZ p2, double percent);
// Whether all points of both lists lie in the plane through the first three
// points of list1 (or, when it has fewer, of list2); false without three.
bool AreCoplanar(XYZVector list1, XYZVector list2);
