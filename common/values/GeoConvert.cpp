// Conversions between point records and the spatial geometry objects.
#include "GeoConvert.h"

#include "SBFlaeche.h"

namespace {

XYZ ToXYZ(const CSBPunkt& p) { return XYZ(p.x, p.y, p.z); }

}  // namespace

CSBPunkt MakeCSBPunkt(XYZ p) { return CSBPunkt(p.x, p.y, p.z); }

CSBGerade MakeCSBGerade(XYZ p1, XYZ p2) { return CSBGerade(MakeCSBPunkt(p1), MakeCSBPunkt(p2)); }

CSBEbene MakeCSBEbene(XYZ p1, XYZ p2, XYZ p3) {
  return CSBEbene(MakeCSBPunkt(p1), MakeCSBPunkt(p2), MakeCSBPunkt(p3));
}

XYZVector EbeneToXYZVector(const CSBEbene& ebene) {
  return {ToXYZ(ebene.m_Ursprung), ToXYZ(ebene.m_Ursprung + ebene.m_Vektor1),
          ToXYZ(ebene.m_Ursprung + ebene.m_Vektor2)};
}

XYZVector GeradeToXYZVector(const CSBGerade& gerade) {
  return {ToXYZ(gerade.m_Punkt), ToXYZ(gerade.m_Punkt + gerade.m_Richtung)};
}

CSBVieleck MakeCSBVieleck(XYZVector points) {
  if (points.size() < 3) return CSBVieleck();
  const CSBEbene ebene(MakeCSBPunkt(points[0]), MakeCSBPunkt(points[1]), MakeCSBPunkt(points[2]));
  CSBPunktArray punkte;
  for (const XYZ& p : points) {
    CSBPunkt q = MakeCSBPunkt(p);
    punkte.Add(q);
  }
  return CSBVieleck(ebene, punkte);
}

XYZVector PolygonToXYZVector(const CSBPolygon& polygon) {
  CSBPunktArray punkte;
  polygon.GetPunkte(punkte, 1);
  XYZVector result;
  for (INT_PTR i = 0; i < punkte.GetSize(); i++) result.push_back(ToXYZ(punkte[i]));
  return result;
}
