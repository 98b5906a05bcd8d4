// One load acting on a member ("load" element): its load case, kind, place
// along the member, direction, up to six values, and the load cases
// generated from it.
#pragma once

#include <afx.h>
#include <CDouble.h>

class CLoad {
 public:
  CLoad();
  CLoad(const CLoad& other) = default;
  CLoad& operator=(const CLoad& other);
  CLoad(CLoad&&) noexcept = default;
  CLoad& operator=(CLoad&&) noexcept = default;
  virtual ~CLoad();

  void ReadData(int elem);
  void WriteData(int elem);

  // The LCGen text into the list and back ("%d", then ",%d").
  void ParseLCGen();
  void FormatLCGen();

  // Reach along the member from the node abscissae; throws
  // std::invalid_argument for a node outside them.
  void GetRange(const CArray<double, double>& nodes, double& start, double& end);
  // The target becomes this load cut to the stretch from a to b.
  void Split(CLoad& target, const CArray<double, double>& nodes, double a, double b);
  double GetMaxAbsValue();
  void SetParser(CQORParser* parser);

  int lc = 0;
  int ltype = 0;
  int node = 0;
  int direction = 0;
  int bHasDirection = 0;
  CDouble offset, length, ey, ez;
  CDouble val0, val1, val2, val3, val4, val5;
  CString LCGen;
  CArray<int, int> LCGenList;
  CString desc;

 private:
  CDouble& Value(int i);
};

// Names of the load kinds (0..13) and directions (0..2), translated; "" outside.
CString GetLoadTypeName(int type);
CString GetDirectionName(int direction);
