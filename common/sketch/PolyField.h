// A body of planar polygons in space for the 3D sketch control: read from a
// document (the form PolySurface::WriteData writes), built from simple
// solids (lofts, extrusions, prisms, beams, arrow bars, bolts, crane
// wheels), moved, mirrored, rotated, scaled, cut by planes and drawn. Points
// are XYZ records; a point's tolerance says when two points are equal.
//
// A body without a control of its own given owns a windowless 3D control
// (it triangulates, and drawing into it does nothing); each body, copies
// included, owns its own, and a control given from outside is never owned.
#pragma once

#include "PointRecords.h"
#include "afxstr.h"

#include <memory>
#include <vector>

class CPlotwerk3D;
class CSBEbene;
class CSBPunkt;

typedef std::vector<XYZVector> XYZVectorList;

class CPolyField {
 public:
  // The colour of a body that has none of its own: the control's current
  // colour stays in force.
  static constexpr COLORREF kNoColour = 0xFEFFFFFF;
  // The colours of DrawColoured, polygon i in colour i modulo 8.
  static const COLORREF kColouredFaces[8];
  // A polygon of more points than this cannot be drawn (the control's point
  // count is a short).
  static constexpr size_t kMaxDrawnPoints = 32767;
  // From this count on, the cuts by a body drop duplicate polygons.
  static constexpr size_t kCutDuplicateLimit = 151;

  explicit CPolyField(CPlotwerk3D* control = nullptr, COLORREF rgbcolor = kNoColour, bool reflective = false);
  CPolyField(const CPolyField& other);
  CPolyField& operator=(const CPolyField& other);
  ~CPolyField();
  // Copies every field; a control the other body owns is not shared: this
  // body then uses its own.
  void CopyFrom(const CPolyField& other);

  // A null control: the body's own windowless one.
  void SetControl(CPlotwerk3D* control);
  CPlotwerk3D* GetControl() const { return m_control; }
  COLORREF GetColor() const { return m_rgbcolor; }
  void SetColor(COLORREF colour) { m_rgbcolor = colour; }
  bool IsReflective() const { return m_reflective; }
  bool IsTriangulated() const { return m_triangulated; }
  int GetPolygonCount() const { return static_cast<int>(m_polygons.size()); }
  XYZVectorList GetPolygons() const { return m_polygons; }
  const XYZVectorList& Polygons() const { return m_polygons; }
  bool IsEmpty() const { return m_polygons.empty(); }

  void Clear();
  void AddPolygon(XYZVector polygon);
  void AddPolygons(XYZVectorList polygons);
  void Append(const CPolyField& other);
  // Nothing for a non-finite offset.
  void AppendMoved(const CPolyField& other, XYZ offset);
  // Nothing for an index out of range.
  void RemovePolygon(int index);
  // Removes first..last; nothing when first is negative, first > last or
  // last is not below the count.
  void RemovePolygons(int first, int last);
  // Removes every polygon that is the same closed polygon as an earlier kept
  // one (IsSamePolygon3D); candidates are found through a grid over the
  // first points, so the cost grows with the count, not its square.
  void RemoveDuplicatePolygons();
  // From a closed polygon of at least three points (a repeated first point
  // at the end counts as closing it), every point that lies on the segment
  // from its kept predecessor to its successor.
  static void RemoveCollinearPoints(XYZVector& polygon);
  // From every polygon, each point equal to the point before it within the
  // later point's tolerance (a repeated first point at the end stays).
  void MergePoints();

  // Transformations; a non-finite argument changes nothing.
  void MirrorX(double a);
  void MirrorY(double a);
  void Move(XYZ offset);
  // About the x axis, then y, then z through the origin (radians).
  void Rotate(double ax, double ay, double az);
  // About the origin, per axis.
  void Scale(double fx, double fy, double fz);

  // Solids; each empties the body first and answers the polygon count (0
  // with the body empty for input it cannot build).
  // The side faces between two rows of equal counts (or one of a single
  // point), face i = (bottom i, top i, top i+1, bottom i+1) with indices
  // modulo each row's count, then both rows closed by repeating their first
  // point as end faces. An empty row builds nothing.
  int SetLoft(XYZVector bottom, XYZVector top);
  // The sections placed square to the axis at its two ends: section x runs
  // along u and y along v, where v is the global z made square to the axis
  // (for an axis along z: the global y) and u = v x axis, so an axis along
  // +z keeps x and y as they are.
  int SetExtrusion(XYZ from, XYZ to, XYVector startSection, XYVector endSection);
  int SetPrism(XYZ from, XYZ to, XYVector section);
  // The rectangle of +-width/2 (along u) by +-height/2 (along v).
  int SetBeam(XYZ from, XYZ to, double width, double height);
  // A bar of square section (side `size`) from one point to the other and,
  // with `second`, a copy of it whose start is moved 0.1 x length and whose
  // end is moved 0.2 x length along the direction; the colour becomes
  // 0x4040C0.
  int SetArrowBar(XYZ from, XYZ to, double size, bool second, XYZ direction, double length);
  // A bolt along the axis from `from` towards `to`, built backwards from
  // the start point: a 12-sided shank of diameter d over 0.2 h, a 6-sided
  // part of 1.4 d to 0.7 h and a 12-sided part of 1.7 d to 1.0 h. Nothing
  // for d <= 0, h <= 0 or no control.
  int SetBolt(XYZ from, XYZ to, double d, double h);
  // A bolt of nominal size (12 .. 36 or the row 0 .. 7; BoltTable.h) in the
  // first or second set: a hexagon head of height k behind `from`, a
  // 12-sided shank from `from` to `to` and on through the nut, a hexagon
  // nut of height m beyond `to`; scaled by diameter / d (no scaling for a
  // diameter that is not positive). Nothing for another size or no control.
  int SetBoltBySize(int size, bool secondSet, XYZ from, XYZ to, double diameter);
  // Crane-wheel bodies from the profile catalogue: the extents of the
  // profile `name` (then `name` + " rolle") in the series "Rollen" (the
  // flange: "Spurkranz"), divided by the unit factor, as a cylinder of
  // `sides` sides (at least 3) with the width as diameter and the height as
  // length along the axis from `from` towards `to`. Nothing when the
  // catalogue holds no such profile.
  int SetRoller(CString name, XYZ from, XYZ to, double unitFactor, int sides);
  int SetWheelFlange(CString name, XYZ from, XYZ to, double unitFactor, int sides);

  // Cuts. A plane whose vectors span no plane, or that is not finite, cuts
  // nothing. The body's points are merged first when it is not triangulated.
  // Splits one polygon by the plane into the part on the side of the
  // plane's normal (vector 1 x vector 2) and the part behind it; points
  // within their tolerance of the plane belong to both. Answers 1 when the
  // polygon crosses the plane, 0 when it lies on one side (its whole self
  // then goes to that side's part; a polygon in the plane goes to neither).
  static int SplitPolygonByPlane(const XYZVector& polygon, const CSBEbene& plane, XYZVector* front,
                                 XYZVector* back);
  // Replaces every polygon that crosses the plane by its two parts; the
  // parts in front and behind (whole polygons included) are also collected
  // when lists are given. Answers the polygon count.
  int CutByPlane(const CSBEbene& plane, XYZVectorList* front = nullptr, XYZVectorList* back = nullptr);
  // The segments in which the polygons cross the plane (two points each).
  int SectionByPlane(const CSBEbene& plane, XYZVectorList* segments) const;
  // Cuts by the plane of every face of the other body (through its first
  // three points; fewer, or collinear ones, cut nothing). With
  // `eachFromOriginal` each face cuts a fresh copy of the body as it was and
  // all parts are collected; otherwise the faces cut one after the other. A
  // result of kCutDuplicateLimit polygons or more drops its duplicates.
  int CutByField(const CPolyField& other, bool eachFromOriginal);
  // Cuts by the plane of one polygon.
  int CutByPolygon(XYZVector polygon);

  // Replaces every polygon by its triangles (through the control); a
  // polygon that gives none disappears. Answers the polygon count.
  int Triangulate();

  // Reads the body from the first child element `name` of `parent` (the
  // form PolySurface::WriteData writes). The body is emptied first; a
  // missing element leaves it empty with its flags unchanged; missing
  // attributes read 0. Answers the polygon count.
  int Read(int parent, CString name);

  // Draws into the control (null: the body's own). With edgesOnly every
  // polygon as strokes between consecutive points (not back to the first),
  // else as closed polygons. A polygon of more than kMaxDrawnPoints points,
  // or with a non-finite coordinate, is not drawn; with report each one
  // shows a message box. Answers 0.
  int Draw(CPlotwerk3D* control, bool edgesOnly, bool report);
  // Every polygon filled, in the colours of kColouredFaces.
  void DrawColoured(CPlotwerk3D* control);

 private:
  void Attach(CPlotwerk3D* control);

  CPlotwerk3D* m_control = nullptr;
  std::unique_ptr<CPlotwerk3D> m_own;
  bool m_triangulated = false;
  XYZVectorList m_polygons;
  COLORREF m_rgbcolor = kNoColour;
  bool m_reflective = false;
};

// Point-list helpers.
void AssignPolygonList(XYZVectorList* target, const XYZVectorList& source);
// Keeps the first of equal values, in order; answers the remaining count.
int RemoveDuplicateInts(std::vector<int>* values);
// Removes every later point whose x, y and z each differ from a kept
// earlier point's by less than the later point's tolerance; answers the
// remaining count. Candidates come from a grid, not from every pair.
int RemoveDuplicatePoints3D(XYZVector* points);
void SwapCSBPunkt(CSBPunkt* a, CSBPunkt* b);
// The triangles of a planar polygon through the control's triangulation,
// appended to the output (three points each); answers their number.
int TriangulatePolygon3D(CPlotwerk3D* control, const XYZVector& polygon, XYZVectorList* triangles);
int TriangulatePolygons3D(CPlotwerk3D* control, const XYZVectorList& polygons, XYZVectorList* triangles);
