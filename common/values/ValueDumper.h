// Debug dumps of values and containers as lines of text: a header naming the
// type, one line per element and a closing line. Three switches decide
// whether the lines are collected (and shown in a message box), appended to
// a dump file, and whether header and closing line are written, so a dump
// call can stay in the code with its output off.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>
#include <wintypes.h>

#include <utility>
#include <vector>

#include "Line2D.h"
#include "PointRecords.h"
#include "ValueLists.h"

typedef std::vector<DWORD> DWVector;
typedef std::vector<LONGLONG> INT64Vector;
typedef std::vector<std::pair<int, int>> INTINTVector;
struct fXZZ {
  float x;
  float zmin;
  float zmax;
};
typedef std::vector<fXZZ> fXZZVector;
typedef std::vector<XYZVector> XYZVectorVector;

class CValueDumper {
 public:
  CValueDumper();

  // Presets of the switches (first, collect, file, header):
  // reset on/off/off/on, collect off/on/off/on, file output off/off/on/off.
  void ResetFlags();
  void SetCollectFlags();
  void SetFileOutput(CString fileName);

  // With emit set: collects the line and/or appends it to the dump file.
  void AddLine(CString line, bool emit);
  // When collecting: all lines collected so far in one OK message box.
  void ShowLines();

  void DumpIntArray(const CArray<int, int>& values);
  void DumpFloatArray(const CArray<float, float>& values);
  void DumpDoubleArray(const CArray<double, double>& values);
  void DumpStringArray(const CStringArray& values);
  void DumpInt(int value);
  void DumpUINT(UINT value);
  void DumpDWORD(DWORD value);
  void DumpDouble(double value);
  void DumpString(CString value);
  void DumpXY(XY value);
  void DumpXYZ(XYZ value);
  void DumpXYPair(XYPair value);
  void DumpXYZChain(XYZChain value);
  void DumpINTVector(INTVector values);
  void DumpDWVector(DWVector values);
  void DumpINT64Vector(INT64Vector values);
  void DumpDBLVector(DBLVector values);
  void DumpSTRVector(STRVector values);
  void DumpINTINTVector(INTINTVector values);
  void DumpXYVector(XYVector values);
  void DumpXYZVector(XYZVector values);
  void DumpXYPairVector(XYPairVector values);
  void DumpfXZZVector(fXZZVector values);
  void DumpXYZChainVector(XYZChainVector values);
  void DumpXYZVectorVector(XYZVectorVector values);

  const CStringArray& GetLines() const { return m_lines; }
  bool IsCollecting() const { return m_collect; }
  bool IsFileOutput() const { return m_file; }
  bool IsHeaderOn() const { return m_header; }
  CString GetFileName() const { return m_fileName; }

 private:
  void Header(const char* label, char rule = '-');
  void Footer(char rule = '-');
  void Line(CString text) { AddLine(text + "\n", true); }

  bool m_first;
  bool m_collect;
  bool m_file;
  bool m_header;
  CStringArray m_lines;
  CString m_fileName;
};
