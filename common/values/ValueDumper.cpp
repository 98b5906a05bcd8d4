#include "ValueDumper.h"

#include "HostPaths.h"

#include <afxapp.h>
#include <qwinpath.h>
#include <qwinui.h>

#include <cstdio>
#include <string>

#include "TextLists.h"

namespace {

const int kRuleWidth = 46;

CString Index(size_t i) {
  CString text;
  text.Format("[%d]", static_cast<int>(i));
  return text;
}

CString ListLine(size_t i, CString value) { return Index(i) + " " + value; }
CString IndexColumn(size_t i) { return FitText(Index(i), 5, 0, ' ', false, false); }
CString Column(CString text, int width) { return FitText(text, width, 0, ' ', false, false); }

CString Point2(double x, double y, int decimals = 4) {
  return "(" + DoubleToString(x, decimals) + "," + DoubleToString(y, decimals) + ")";
}

CString Point3(double x, double y, double z, int xDecimals = 4) {
  return "(" + DoubleToString(x, xDecimals) + "," + DoubleToString(y, 4) + "," + DoubleToString(z, 4) + ")";
}

CString Hex(CString digits, int width) { return "0x" + FitText(digits, width, 1, '0', false, false); }

}  // namespace

CValueDumper::CValueDumper() { ResetFlags(); }

void CValueDumper::ResetFlags() {
  m_first = true;
  m_collect = false;
  m_file = false;
  m_header = true;
}

void CValueDumper::SetCollectFlags() {
  m_first = false;
  m_collect = true;
  m_file = false;
  m_header = true;
}

void CValueDumper::SetFileOutput(CString fileName) {
  m_fileName = fileName;
  m_first = false;
  m_collect = false;
  m_file = true;
  m_header = false;
}

void CValueDumper::AddLine(CString line, bool emit) {
  if (!emit) return;
  if (m_collect) m_lines.Add(line);
  // The dump file gets the line behind a log time stamp; a file that stays
  // locked loses it.
  if (m_file && !m_fileName.IsEmpty()) WriteLogLine(m_fileName, line);
}

void CValueDumper::ShowLines() {
  if (!m_collect) return;
  CString all;
  for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) all += m_lines[i];
  AfxMessageBox(all, MB_OK);
}

void CValueDumper::Header(const char* label, char rule) {
  CString title;
  title.Format("%c%c%c Dump of %s ", rule, rule, rule, label);
  AddLine("\n" + FitText(title, kRuleWidth, 0, rule, false, false) + "\n", m_header);
}

void CValueDumper::Footer(char rule) {
  if (m_header) Line(CString(rule, kRuleWidth));
  ShowLines();
}

void CValueDumper::DumpIntArray(const CArray<int, int>& values) {
  Header("a CArray<int,int>");
  for (INT_PTR i = 0; i < values.GetSize(); ++i) Line(ListLine(i, IntToString(values[i], 10)));
  Footer();
}

void CValueDumper::DumpFloatArray(const CArray<float, float>& values) {
  Header("a CArray<float,float>");
  for (INT_PTR i = 0; i < values.GetSize(); ++i) Line(ListLine(i, DoubleToString(values[i], 2)));
  Footer();
}

void CValueDumper::DumpDoubleArray(const CArray<double, double>& values) {
  Header("a CArray<double,double>");
  for (INT_PTR i = 0; i < values.GetSize(); ++i) Line(ListLine(i, DoubleToString(values[i], 2)));
  Footer();
}

void CValueDumper::DumpStringArray(const CStringArray& values) {
  Header("CStringArray");
  for (INT_PTR i = 0; i < values.GetSize(); ++i) Line(ListLine(i, values[i]));
  Footer();
}

void CValueDumper::DumpInt(int value) {
  Header("an integer");
  Line(IntToString(value, 10));
  Footer();
}

void CValueDumper::DumpUINT(UINT value) {
  Header("a UINT");
  Line(IntToString(static_cast<int>(value), 10));
  Footer();
}

void CValueDumper::DumpDWORD(DWORD value) {
  Header("a DWORD");
  Line(IntToString(static_cast<int>(value), 10));
  Footer();
}

void CValueDumper::DumpDouble(double value) {
  Header("a double");
  Line(DoubleToString(value, 4));
  Footer();
}

void CValueDumper::DumpString(CString value) {
  Header("a string");
  Line(value);
  Footer();
}

void CValueDumper::DumpXY(XY value) {
  Header("a XY");
  Line(" XY.x = " + DoubleToString(value.x, 2));
  Line(" XY.y = " + DoubleToString(value.y, 2));
  Footer();
}

void CValueDumper::DumpXYZ(XYZ value) {
  Header("a XYZ");
  Line(" XYZ.x = " + DoubleToString(value.x, 2));
  Line(" XYZ.y = " + DoubleToString(value.y, 2));
  Line(" XYZ.z = " + DoubleToString(value.z, 2));
  Footer();
}

void CValueDumper::DumpXYPair(XYPair value) {
  Header("a XYPair");
  Line("    p1(x,y)               p2(x,y)");
  Line(Column(Point2(value.p1.x, value.p1.y), 19) + "   " + Column(Point2(value.p2.x, value.p2.y), 19));
  Footer();
}

void CValueDumper::DumpXYZChain(XYZChain value) {
  Header("a XYZChain");
  Line(" pkt (x,y,z):   " + Column(Point3(value.pkt.x, value.pkt.y, value.pkt.z), 25));
  Line(" post(x,y,z):   " + Column(Point3(value.post.x, value.post.y, value.post.z), 25));
  Footer();
}

void CValueDumper::DumpINTVector(INTVector values) {
  Header("INTVector");
  for (size_t i = 0; i < values.size(); ++i) Line(ListLine(i, IntToString(values[i], 10)));
  Footer();
}

void CValueDumper::DumpDWVector(DWVector values) {
  Header("DWVector");
  for (size_t i = 0; i < values.size(); ++i) Line(ListLine(i, Hex(IntToString(static_cast<int>(values[i]), 16), 8)));
  Footer();
}

void CValueDumper::DumpINT64Vector(INT64Vector values) {
  Header("INT64Vector");
  for (size_t i = 0; i < values.size(); ++i) Line(ListLine(i, Hex(Int64ToString(values[i], 16), 16)));
  Footer();
}

void CValueDumper::DumpDBLVector(DBLVector values) {
  Header("DBLVector");
  for (size_t i = 0; i < values.size(); ++i) Line(ListLine(i, DoubleToString(values[i], 2)));
  Footer();
}

void CValueDumper::DumpSTRVector(STRVector values) {
  Header("STRVector");
  for (size_t i = 0; i < values.size(); ++i) Line(ListLine(i, values[i]));
  Footer();
}

void CValueDumper::DumpINTINTVector(INTINTVector values) {
  Header("an INTINTVector");
  Line("         p1(x,y)                      ");
  for (size_t i = 0; i < values.size(); ++i) {
    CString point;
    point.Format("(%d,%d)", values[i].first, values[i].second);
    Line(IndexColumn(i) + Column(point, 19));
  }
  Footer();
}

void CValueDumper::DumpXYVector(XYVector values) {
  Header("a XYVector");
  Line("         p1(x,y)                      ");
  for (size_t i = 0; i < values.size(); ++i) Line(IndexColumn(i) + Column(Point2(values[i].x, values[i].y), 19));
  Footer();
}

void CValueDumper::DumpXYZVector(XYZVector values) {
  Header("a XYZVector");
  Line("         p1(x,y,z)                      ");
  for (size_t i = 0; i < values.size(); ++i)
    Line(IndexColumn(i) + Column(Point3(values[i].x, values[i].y, values[i].z), 19));
  Footer();
}

void CValueDumper::DumpXYPairVector(XYPairVector values) {
  Header("a XYPairVector");
  Line("         p1(x,y)               p2(x,y)");
  for (size_t i = 0; i < values.size(); ++i) {
    const XYPair& p = values[i];
    Line(IndexColumn(i) + Column(Point2(p.p1.x, p.p1.y), 19) + "   " + Column(Point2(p.p2.x, p.p2.y), 19));
  }
  Footer();
}

void CValueDumper::DumpfXZZVector(fXZZVector values) {
  Header("an fXZZVector");
  Line("         p1(x,zmin,zmax)                      ");
  for (size_t i = 0; i < values.size(); ++i)
    Line(IndexColumn(i) + Column(Point3(values[i].x, values[i].zmin, values[i].zmax), 26));
  Footer();
}

void CValueDumper::DumpXYZChainVector(XYZChainVector values) {
  Header("a XYZChainVector");
  for (size_t i = 0; i < values.size(); ++i) {
    const XYZChain& c = values[i];
    Line(IndexColumn(i) + " pkt (x,y,z):   " + Column(Point3(c.pkt.x, c.pkt.y, c.pkt.z, 2), 25) + "\n     " +
         " post(x,y,z):   " + Column(Point3(c.post.x, c.post.y, c.post.z, 2), 25));
  }
  Footer();
}

void CValueDumper::DumpXYZVectorVector(XYZVectorVector values) {
  Header("a XYZVectorVector", '=');
  for (size_t i = 0; i < values.size(); ++i) {
    AddLine(IndexColumn(i), true);
    DumpXYZVector(values[i]);
  }
  Footer('=');
}
