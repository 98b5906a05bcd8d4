// Polygon bodies read from a document: the input is a document whose root's
// first child is read as a body (the form the polygon surface writes). The
// body is then cleaned up, cut, triangulated and drawn the way sketches use
// it; every step keeps the body's polygons finite where they were.
#include <PolyField.h>
#include <SBGeometry.h>
#include <qrdom.h>

#include "qorfuzz.h"

QOR_FUZZ_TARGET(polyfield) {
  QorFuzzScratch scratch;
  int doc = scratch.OpenDoc("body.qrx", data, size);
  if (!doc) return 0;
  CPolyField body;
  int count = body.Read(QRDOM_GetRootElement(doc), "");
  if (count != body.GetPolygonCount()) QOR_FUZZ_FAIL();

  CPolyField copy(body);
  if (copy.GetControl() == body.GetControl()) QOR_FUZZ_FAIL();
  copy.MergePoints();
  XYZVectorList polygons = copy.GetPolygons();
  for (XYZVector& polygon : polygons) CPolyField::RemoveCollinearPoints(polygon);
  copy.RemoveDuplicatePolygons();
  if (copy.GetPolygonCount() > count) QOR_FUZZ_FAIL();

  XYZVectorList front, back, segments;
  CSBEbene plane(CSBPunkt(0.5, 0.25, 0), CSBVektor(0, 1, 0), CSBVektor(0.2, 0, 1));
  (void)body.SectionByPlane(plane, &segments);
  CPolyField cut(body);
  (void)cut.CutByPlane(plane, &front, &back);
  // Each face of the cutting body can split every part again: a few faces
  // keep an input's time bounded.
  if (body.GetPolygonCount() > 0 && copy.GetPolygonCount() <= 8) {
    CPolyField byBody(body);
    (void)byBody.CutByField(copy, (size & 1) != 0);
  }
  CPolyField triangles(copy);
  (void)triangles.Triangulate();
  (void)body.Draw(nullptr, false, false);
  (void)body.Draw(nullptr, true, false);
  body.DrawColoured(nullptr);
  QRDOM_CloseDoc(doc);
  return 0;
}
