// Moving, rotating, scaling and mirroring point lists in place, and two
// tests on lists of points in space. Angles are radians, counter-clockwise.
// Each operation on an XYVector exists for a C array of points with a count
// too (nothing happens for a count of 0 or less).
#pragma once

#include "PointRecords.h"

// Adds (dx, dy) to every point.
void MovePoints(XYVector* pPoints, double dx, double dy);
void MovePointArray(XY* pPoints, int nCount, double dx, double dy);
// Adds the offset to every point; the points keep their tolerance.
void MovePoints3D(XYZVector* pPoints, XYZ offset);
void MovePointArray3D(XYZ* pPoints, int nCount, XYZ offset);

// Rotates every point about the centre; nothing for an angle of exactly 0.
void RotatePoints(XYVector* pPoints, XY centre, double angle);
void RotatePointArray(XY* pPoints, int nCount, XY centre, double angle);
// Rotates about (0, 0), then moves by (dx, dy).
void RotateAndMove(XYVector* pPoints, double angle, double dx, double dy);
void RotateAndMovePoints(XY* pPoints, int nCount, double angle, double dx, double dy);
// Rotates every point about the x, then the y, then the z axis through the
// origin; angles within 1e-6 of zero are skipped. The points get the
// tolerance XYZ_TOLERANCE.
void RotatePointArray3D(XYZ* pPoints, int nCount, double angleX, double angleY, double angleZ);

// Every point p becomes centre + (p - centre) * factor, per axis.
void ScalePoints(XYVector* pPoints, XY centre, double factor);
void ScalePointsXY(XYVector* pPoints, XY centre, double factorX, double factorY);
void ScalePoints3D(XYZVector* pPoints, XYZ centre, XYZ factors);

// With mirrorX every x becomes sumX - x; with mirrorY every y becomes
// sumY - y. The flag for y comes first.
void MirrorPoints(XYVector* pPoints, double sumX, double sumY, bool mirrorY, bool mirrorX);
void MirrorPointArray(XY* pPoints, int nCount, double sumX, double sumY, bool mirrorY, bool mirrorX);

// Whether the two lists hold the same closed polygon, from any start and in
// either direction. Points match when each axis differs by strictly less
// than the tolerance of the first list's point.
bool IsSamePolygon3D(const XYZVector& first, const XYZVector& second);
// Whether all points lie in the plane of the first three (three points
// always do; fewer never).
bool IsPlanar(const XYZVector& points);
