/*
 * Copies loads between a QRDOM element and CLoad's fields, keeping the comma text LCGen and its
 * integer list in step: ParseLCGen runs on reading, and FormatLCGen must run before writing.
 * GetRange turns a node, offset and length into a start and end along the member, using the node
 * abscissae. Split cuts a copy down to a stretch and interpolates linearly varying values over
 * that range. Free functions return translated names by index.
 */
#include "Load.h"

#include <linguor.h>
#include <qrdom.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// The index is ltype, and the 14 names cover kinds 0..13, the same range GetRange accepts.
const char* const kLoadTypeNames[] = {
    "Gleichlast",   "Trapezlast",   "Dreieckslast", "Trapezlast 2",         "Temperatur",
    "Zwangsverformung", "Linienmoment", "Linienmoment(Trapez)", "Einzellast", "Einzelmoment",
    "Einzellast/Moment", "Eigengewicht", "Flächenlast", "Linienlast/Moment"};
const char* const kDirectionNames[] = {"X-Richtung", "Y-Richtung", "Z-Richtung"};

CString TranslateLoad(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "Load", text));
}

}  // namespace

CString GetLoadTypeName(int type) {
  return type >= 0 && type < static_cast<int>(std::size(kLoadTypeNames)) ? TranslateLoad(kLoadTypeNames[type])
                                                                        : CString();
}

CString GetDirectionName(int direction) {
  return direction >= 0 && direction < static_cast<int>(std::size(kDirectionNames))
             ? TranslateLoad(kDirectionNames[direction])
             : CString();
}

CLoad::CLoad() = default;

CLoad::~CLoad() = default;

// CArray has no assignment, so the list is copied with Copy. Value has no const overload, hence
// the const_cast.
CLoad& CLoad::operator=(const CLoad& other) {
  if (this == &other) return *this;
  lc = other.lc;
  ltype = other.ltype;
  node = other.node;
  direction = other.direction;
  bHasDirection = other.bHasDirection;
  offset = other.offset;
  length = other.length;
  ey = other.ey;
  ez = other.ez;
  for (int i = 0; i < 6; ++i) Value(i) = const_cast<CLoad&>(other).Value(i);
  LCGen = other.LCGen;
  LCGenList.Copy(other.LCGenList);
  desc = other.desc;
  return *this;
}

// Any other index, including a negative one, gives val5.
CDouble& CLoad::Value(int i) {
  switch (i) {
    case 0: return val0;
    case 1: return val1;
    case 2: return val2;
    case 3: return val3;
    case 4: return val4;
    default: return val5;
  }
}

void CLoad::ReadData(int elem) {
  lc = QRDOM_GetInt(elem, "lc");
  LCGen = QRDOM_GetString(elem, "LCGen");
  // Parsing right after reading keeps LCGenList matching the text.
  ParseLCGen();
  desc = QRDOM_GetString(elem, "desc");
  ltype = QRDOM_GetInt(elem, "ltype");
  node = QRDOM_GetInt(elem, "node");
  direction = QRDOM_GetInt(elem, "direction");
  bHasDirection = QRDOM_GetInt(elem, "bHasDirection");
  offset = ReadCDouble(elem, "offset");
  length = ReadCDouble(elem, "length");
  ey = ReadCDouble(elem, "ey");
  ez = ReadCDouble(elem, "ez");
  for (int i = 0; i < 6; ++i) {
    CString name;
    name.Format("val%d", i);
    Value(i) = ReadCDouble(elem, name);
  }
}

void CLoad::WriteData(int elem) {
  QRDOM_SetInt(elem, "lc", lc);
  // This writes the text, not the list, so call FormatLCGen after editing LCGenList.
  QRDOM_SetString(elem, "LCGen", LCGen);
  QRDOM_SetString(elem, "desc", desc);
  QRDOM_SetInt(elem, "ltype", ltype);
  QRDOM_SetInt(elem, "node", node);
  QRDOM_SetInt(elem, "direction", direction);
  QRDOM_SetInt(elem, "bHasDirection", bHasDirection);
  WriteCDouble(elem, "offset", &offset);
  WriteCDouble(elem, "length", &length);
  WriteCDouble(elem, "ey", &ey);
  WriteCDouble(elem, "ez", &ez);
  for (int i = 0; i < 6; ++i) {
    CString name;
    name.Format("val%d", i);
    WriteCDouble(elem, name, &Value(i));
  }
}

// Each part up to a comma converted as the C library's integer conversion
// does (leading blanks, non-numbers 0), saturating at the int range.
void CLoad::ParseLCGen() {
  // For example, "4, 7,x" gives 4, 7, 0; ",5" gives 0, 5; "1," gives just 1; and empty text gives
  // an empty list.
  LCGenList.RemoveAll();
  CString rest = LCGen;
  while (!rest.IsEmpty()) {
    const int comma = rest.Find(',');
    const CString part = comma < 0 ? rest : rest.Left(comma);
    long long v = strtoll(part, nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    LCGenList.Add(static_cast<int>(v));
    if (comma < 0) break;
    rest = rest.Mid(comma + 1);
    rest.Trim(" ");
  }
}

void CLoad::FormatLCGen() {
  LCGen.Empty();
  for (INT_PTR i = 0; i < LCGenList.GetSize(); ++i) {
    CString part;
    // For example, the list 3, -1 gives "3,-1", and an empty list gives empty text.
    part.Format(i == 0 ? "%d" : ",%d", LCGenList[i]);
    LCGen += part;
  }
}

void CLoad::GetRange(const CArray<double, double>& nodes, double& start, double& end) {
  // An ltype outside 0..13 leaves start and end untouched, while kinds 11 and 12 give 0 to 0. For
  // example, nodes {0, 4}, node 1, offset 0.5 and length 2 give 4.5 to 6.5 for kind 0, and 7.5 as
  // the end for kind 2 with val0 1.
  if (ltype < 0 || ltype > 13) return;
  if (ltype == 11 || ltype == 12) {
    start = end = 0.0;
    return;
  }
  if (node < 0 || node >= nodes.GetSize()) throw std::invalid_argument("CLoad::GetRange: node");
  start = nodes[node] + offset.GetValue();
  switch (ltype) {
    case 0: case 1: case 4: case 6: case 7:
      end = start + length.GetValue();
      break;
    case 2:
      end = start + length.GetValue() + val0.GetValue();
      break;
    case 3:
      end = start + length.GetValue() + val0.GetValue() + val1.GetValue();
      break;
    default:
      end = start;
      break;
  }
}

// Throws if GetRange rejects the node. For example, a range 0..4 with val0 2, val1 6, a 1 and b 3
// gives 3 and 5. A zero-length range keeps the values. Kinds 5 and 8..13 only show a message and
// leave the target a full copy.
void CLoad::Split(CLoad& target, const CArray<double, double>& nodes, double a, double b) {
  target = *this;
  switch (ltype) {
    case 0: case 4: case 6:
      target.node = 0;
      target.offset = a;
      target.length = b - a;
      break;
    case 1: case 2: case 3: case 7: {
      double d = 0.0, g = 0.0;
      GetRange(nodes, d, g);
      target.node = 0;
      target.offset = a;
      target.length = b - a;
      if (g != d) {
        const double v0 = val0.GetValue(), v1 = val1.GetValue();
        target.val0 = v0 + (v1 - v0) * (a - d) / (g - d);
        target.val1 = v0 + (v1 - v0) * (b - d) / (g - d);
      }
      break;
    }
    case 5: case 8: case 9: case 10: case 11: case 12: case 13:
      AfxMessageBox("Cload::Split() Eigengewicht kann nicht aufgeteilt werden!", MB_OK);
      break;
    default:
      break;
  }
}

// Returns the largest magnitude among the six values, or 0 when all are zero.
double CLoad::GetMaxAbsValue() {
  double m = 0.0;
  for (int i = 0; i < 6; ++i) m = std::max(m, std::fabs(Value(i).GetValue()));
  return m;
}

void CLoad::SetParser(CQORParser* parser) {
  // All ten CDouble fields end up sharing the same parser.
  for (CDouble* d : {&offset, &length, &ey, &ez}) d->m_pParser = parser;
  for (int i = 0; i < 6; ++i) Value(i).m_pParser = parser;
}
