#include "Line2D.h"

#include "AngleHelpers.h"

// -------------------------------------------------------------- CLine2D

CLine2D::CLine2D() : p1(0.0, 0.0), p2(1.0, 1.0) { Recompute(); }
CLine2D::CLine2D(double x1, double y1, double x2, double y2) : p1(x1, y1), p2(x2, y2) { Recompute(); }
CLine2D::CLine2D(XY a, XY b) : p1(a), p2(b) { Recompute(); }

void CLine2D::Recompute() {
  angle = CalcAtan(p2.x - p1.x, p2.y - p1.y);
  slope = CalcTan(angle, 1);
  intercept = p1.y - slope * p1.x;
}

void CLine2D::SetP1(double x, double y) {
  p1 = XY(x, y);
  Recompute();
}

void CLine2D::SetP1(XY a, XY) {
  p1 = a;
  Recompute();
}

void CLine2D::SetP2(double x, double y) {
  p2 = XY(x, y);
  Recompute();
}

double CLine2D::GetY(double x) const { return slope * x + intercept; }
double CLine2D::GetX(double y) const { return (y - intercept) / slope; }
double CLine2D::GetXWithSlope(double otherSlope, double y) const { return (y - intercept) / otherSlope; }
XY CLine2D::GetPointAtX(double x) const { return XY(x, GetY(x)); }
XY CLine2D::GetPointAtY(double y) const { return XY(GetX(y), y); }
double CLine2D::GetInterceptThrough(double x, double y) const { return y - slope * x; }

XY CLine2D::Intersect(CLine2D other) const {
  const double x = (other.intercept - intercept) / (slope - other.slope);
  return XY(x, slope * x + intercept);
}

XY CLine2D::Intersect(XY a, XY b) const {
  const double c = CalcTan(CalcAtan(b.x - a.x, b.y - a.y), 1);
  const double x = (a.y - a.x * c - intercept) / (slope - c);
  return XY(x, slope * x + intercept);
}

CLine2D CLine2D::GetParallel(double distance) const {
  const double dx = -CalcSin(angle, distance), dy = CalcCos(angle, distance);
  return CLine2D(p1.x + dx, p1.y + dy, p2.x + dx, p2.y + dy);
}

CLine2D CLine2D::GetShifted(double dx, double dy) const {
  return CLine2D(p1.x + dx, p1.y + dy, p2.x + dx, p2.y + dy);
}

CLine2D CLine2D::GetPerpendicular(double x, double y) const {
  const double halfPi = 1.5707963267948966;
  const double perpendicular = angle >= 0 ? angle + halfPi : angle - halfPi;
  double y2 = y + CalcTan(perpendicular, 1);
  // A perpendicular to a horizontal line would put its second point near
  // 1.6e16; the height is capped (no lower cap: downward slopes stay).
  if (y2 > 294967296.0) y2 = 294967296.0;
  return CLine2D(x, y, x + 1, y2);
}

// -------------------------------------------------------------- XYZChain

XYZChain::XYZChain() : pkt(0, 0, 0), post(1, 1, 1) {}

XYZChain::XYZChain(const XYZ& first, const XYZ& second) : pkt(first), post(second) {
  pkt.tolerance = first.tolerance;
  post.tolerance = second.tolerance;
}

void XYZChain::SetPkt(const XYZ& p) { pkt = p; }
void XYZChain::SetPkt(const XYZ& p, const XYZ&) { pkt = p; }
void XYZChain::SetPost(const XYZ& p) { post = p; }

XYZ XYZChain::GetPointAtPercent(double percent) const {
  const double f = percent / 100;
  return XYZ(f * (post.x - pkt.x) + pkt.x, f * (post.y - pkt.y) + pkt.y, f * (post.z - pkt.z) + pkt.z);
}

// -------------------------------------------------------------- CRatioList

void CRatioList::RemoveAll() {
  m_entries.clear();
  m_reference = -1;
  m_allUndefined = true;
  m_undefined = 0;
}

void CRatioList::Add(CString name, double factor, double value) {
  m_entries.push_back({name, factor, value});
  if (!IsUndefined(value)) m_allUndefined = false;
}

int CRatioList::SetReference(CString name) {
  const int pos = FindName(name);
  if (pos >= 0 && !IsUndefined(m_entries[pos].value)) m_reference = pos;
  return m_reference;
}

int CRatioList::FindName(CString name) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].name == name) return static_cast<int>(i);
  return -1;
}

int CRatioList::FirstUndefinedWithFactor() const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (!IsUndefined(m_entries[i].factor) && IsUndefined(m_entries[i].value)) return static_cast<int>(i);
  return -1;
}

int CRatioList::ResolveFirstUndefined() {
  const int pos = FirstUndefinedWithFactor();
  if (pos >= 0) m_entries[pos].value = m_entries[pos].factor;
  m_allUndefined = false;
  return pos;
}

int CRatioList::FindReference(int excluded) {
  if (m_entries.empty()) return -1;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    if (static_cast<int>(i) != excluded && !IsUndefined(e.factor) && !IsUndefined(e.value)) return static_cast<int>(i);
  }
  m_entries[0].value = m_entries[0].factor;
  return 0;
}

double CRatioList::GetValue(CString name, bool alwaysDerive) {
  if (m_allUndefined && FirstUndefinedWithFactor() >= 0) ResolveFirstUndefined();
  const int pos = FindName(name);
  if (pos < 0) return -1;
  if (!alwaysDerive && !IsUndefined(m_entries[pos].value)) return m_entries[pos].value;
  int ref = m_reference;
  if (ref < 0)
    ref = m_reference = FindReference(pos);
  else if (ref == pos)
    ref = FindReference(pos);
  if (ref < 0) return -1;
  return m_entries[pos].factor / m_entries[ref].factor * m_entries[ref].value;
}

double CRatioList::GetValueWithReference(CString name, CString referenceName, bool alwaysDerive) {
  const int refPos = FindName(referenceName);
  if (refPos < 0) return -1;  // unknown reference: nothing to derive from, list unchanged
  const int previous = m_reference;
  if (!IsUndefined(m_entries[refPos].value)) m_reference = refPos;
  const double v = GetValue(name, alwaysDerive);
  if (previous >= 0 && !IsUndefined(m_entries[previous].value)) m_reference = previous;
  return v;
}

double CRatioList::GetValueWithLargerReference(CString name, CString reference1, CString reference2) {
  const double v1 = GetValueWithReference(name, reference1, false);
  const double v2 = GetValueWithReference(name, reference2, false);
  return v1 > v2 ? v1 : v2;
}

CString CRatioList::GetNameAt(int position) {
  if (position < 0 || position >= static_cast<int>(m_entries.size())) return CString();
  if (!IsUndefined(m_entries[position].value)) {
    m_reference = position;
    return m_entries[position].name;
  }
  // An undefined entry names its reference; without one it names itself.
  if (m_reference < 0) return m_entries[position].name;
  return m_entries[m_reference].name;
}
