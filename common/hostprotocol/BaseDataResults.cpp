// The generic results of a position ("result" of the position document), the
// result document's name and fingerprint, showing and opening it, and the
// sketch pictures for it.
#include "BaseData.h"

#include "BaseDataImpl.h"
#include "OutsidePrograms.h"

#include <linguor.h>
#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <DomHelpers.h>
#include <qrdom.h>
#include <qorrichtextboxwnd.h>
#include <qwinfile.h>
#include <qwinpath.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace basedata;

namespace {

// Largest "dataLength" whose values (7 floats a point, 4 bytes each) still
// fit a binary attribute's int length.
constexpr int kMaxResultPoints = INT_MAX / 28;

// Whether an existing file can be opened for appending; never creates it.
bool CanOpenForAppending(const CString& path) {
  if (!FileExists(path)) return false;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- CResult

CBaseData::CResult::CResult(const CResult& other) { CopyFrom(other); }

CBaseData::CResult& CBaseData::CResult::operator=(const CResult& other) {
  if (this != &other) {
    // The drawing state starts fresh, as in a copy.
    const CResult fresh;
    work1 = fresh.work1;
    work2 = fresh.work2;
    std::copy(std::begin(fresh.work4), std::end(fresh.work4), work4);
    std::copy(std::begin(fresh.work5), std::end(fresh.work5), work5);
    std::copy(std::begin(fresh.work7), std::end(fresh.work7), work7);
    workFlag = fresh.workFlag;
    workValue = fresh.workValue;
    rangeMin = fresh.rangeMin;
    rangeMax = fresh.rangeMax;
    workVector1.clear();
    workVector2.clear();
    CopyFrom(other);
  }
  return *this;
}

void CBaseData::CResult::CopyFrom(const CResult& other) {
  values.Copy(other.values);
  extremePositions.Copy(other.extremePositions);
  poi.Copy(other.poi);
  title = other.title;
  path = other.path;
  unit = other.unit;
  minimum = other.minimum;
  maximum = other.maximum;
  xAtMinimum = other.xAtMinimum;
  xAtMaximum = other.xAtMaximum;
  drawOffset = other.drawOffset;
  drawScale = other.drawScale;
  bAbsolut = other.bAbsolut;
  lengthMatchesNodes = other.lengthMatchesNodes;
  type = other.type;
  nDefault = other.nDefault;
  lkNr = other.lkNr;
  resType = other.resType;
  nDigits = other.nDigits;
  work3 = other.work3;
  work6 = other.work6;
}

int CBaseData::CResult::ValuesPerPoint(int type) {
  switch (type) {
    case 0: return 2;
    case 1: return 7;
    case 2:
    case 3: return 3;
    default: return 0;
  }
}

int CBaseData::CResult::GetPointCount() const {
  int vpp = ValuesPerPoint(type);
  return vpp ? static_cast<int>(values.GetSize()) / vpp : 0;
}

void CBaseData::CResult::FindExtremes() {
  if (type != 0 && type != 2 && type != 3) return;
  minimum = 1e10f;
  maximum = -1e10f;
  int vpp = ValuesPerPoint(type);
  int n = GetPointCount();
  for (int i = 0; i < n; ++i) {
    float x = values[i * vpp];
    for (int k = 1; k < vpp; ++k) {
      float y = values[i * vpp + k];
      if (y < minimum) {
        minimum = y;
        xAtMinimum = x;
      }
      if (y > maximum) {
        maximum = y;
        xAtMaximum = x;
      }
    }
  }
  extremePositions.Add(xAtMinimum);
  extremePositions.Add(xAtMaximum);
  if (std::fabs(maximum - minimum) < 1e-4f || (minimum < 0 && maximum < 0) || (minimum > 0 && maximum > 0)) {
    if (maximum < 0)
      maximum = 0;
    else
      minimum = 0;
  }
}

void CBaseData::CResult::PrepareCurve() {
  int n = GetPointCount();
  if (type == 0 && n > 0) {
    CArray<float, float> newValues;
    CArray<int, int> newPoi;
    for (int i = 0; i + 1 < n; ++i) {
      if (i < poi.GetSize()) newPoi.Add(poi[i]);
      float x0 = values[2 * i], y0 = values[2 * i + 1];
      float x1 = values[2 * i + 2], y1 = values[2 * i + 3];
      newValues.Add(x0);
      newValues.Add(y0);
      if ((y0 < -1e-4f && y1 > 1e-4f) || (y0 > 1e-4f && y1 < -1e-4f)) {
        newValues.Add(x0 + (x1 - x0) * std::fabs(y0) / std::fabs(y1 - y0));
        newValues.Add(0.0f);
        newPoi.Add(0);
      }
    }
    if (poi.GetSize() > 1) newPoi.Add(poi[poi.GetSize() - 1]);
    newValues.Add(values[2 * (n - 1)]);
    newValues.Add(values[2 * (n - 1) + 1]);
    if (newValues.GetSize() > values.GetSize()) {
      values.Copy(newValues);
      if (poi.GetSize() > 0 && newPoi.GetSize() > 0) poi.Copy(newPoi);
    }
  } else if (type == 2 && values.GetSize() > 3 && n > 0) {
    double b = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
      double y1 = values[3 * i + 1], y2 = values[3 * i + 2];
      b = std::max({b, std::fabs(y1), std::fabs(y2)});
      sum += std::fabs(y1 - y2);
    }
    if (b / 100 > sum / n) {
      for (int i = 0; i < n; ++i) {
        if (values[3 * i + 1] < 0)
          values[3 * i + 2] = 0;
        else
          values[3 * i + 1] = 0;
      }
    }
  }
}

void CBaseData::CResult::Thin() {
  if (type != 0 && type != 2) return;
  int vpp = ValuesPerPoint(type);
  int n = GetPointCount();
  if (n < 3) return;
  double range = maximum - minimum;
  double xRange = values[(n - 1) * vpp] - values[0];
  if (!(range > 0) || !(std::fabs(xRange) > 0)) return;
  CArray<float, float> kept;
  for (int k = 0; k < vpp; ++k) kept.Add(values[k]);
  int last = 0;   // index of the last kept point
  for (int i = 1; i + 1 < n; ++i) {
    double xa = values[last * vpp], xi = values[i * vpp], xb = values[(i + 1) * vpp];
    double relStep = std::fabs(xi - xa) / std::fabs(xRange);
    bool drop = xb != xa;
    for (int k = 1; k < vpp && drop; ++k) {
      double ya = values[last * vpp + k], yi = values[i * vpp + k], yb = values[(i + 1) * vpp + k];
      double onLine = ya + (yb - ya) * (xi - xa) / (xb - xa);
      double rel = std::fabs(onLine - yi) / range;
      drop = (rel < 1e-6 && relStep < 1e-6) || rel < relStep / 10;
    }
    if (!drop) {
      for (int k = 0; k < vpp; ++k) kept.Add(values[i * vpp + k]);
      last = i;
    }
  }
  for (int k = 0; k < vpp; ++k) kept.Add(values[(n - 1) * vpp + k]);
  values.Copy(kept);
}

void CBaseData::CResult::ExtendRange(float v) {
  rangeMin = std::min(rangeMin, v);
  rangeMax = std::max(rangeMax, v);
}

void CBaseData::CResult::WriteData(int parentElement) const {
  if (!parentElement) return;
  int element = parentElement;
  int start = 0;
  CString rest = path;
  // Each path segment becomes a group; a path with more segments than the
  // reader takes keeps the rest, backslashes and all, in the last group's
  // title, so what is written always reads back.
  for (int depth = 1; start <= rest.GetLength(); ++depth) {
    int end = depth < kMaxResultDepth ? rest.Find('\\', start) : -1;
    if (end < 0) end = rest.GetLength();
    CString part = rest.Mid(start, end - start);
    CString name = QRDOM_MakeValidElementName(part);
    int child = QorFindOrAddChild(element, name);
    if (!child) return;
    QRDOM_SetString(child, "title", part);
    element = child;
    start = end + 1;
  }
  int perPoint = type == 0 ? 2 : type == 1 ? 7 : 3;
  QRDOM_SetString(element, "unit", unit);
  QRDOM_SetInt(element, "nDigits", nDigits);
  QRDOM_SetInt(element, "dataLength", static_cast<int>(values.GetSize()) / perPoint);
  QRDOM_SetBinData(element, "data", static_cast<int>(values.GetSize() * sizeof(float)), values.GetData(), 0);
  QRDOM_SetInt(element, "type", type);
  QRDOM_SetInt(element, "resType", resType);
}

// ---------------------------------------------------------------- reading

void CBaseData::ReadResults(int doc) {
  m_results.RemoveAll();
  m_strResultMessage.Empty();
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  int result = root ? QRDOM_FindFirstChild(root, "result") : 0;
  if (!result) return;
  m_strResultMessage = QRDOM_GetString(result, "message");
  int nNode = QRDOM_GetInt(result, "nNode");
  int nElem = QRDOM_GetInt(result, "nElem");
  for (int child = QRDOM_GetFirstChild(result); child; child = QRDOM_GetNextChild(child))
    ReadResultElement(child, CString(), nNode, nElem, 1);
}

void CBaseData::ReadResultsQuietly(int doc) {
  try {
    ReadResults(doc);
  } catch (const CResultDocumentError&) {
    // Outside the driver a faulty "result" ends the read; what was read stays.
  }
}

void CBaseData::ReadResultElement(int elem, const CString& path, int nNode, int nElem, int depth) {
  if (depth > kMaxResultDepth) throw CResultDocumentError("result groups nested too deep");
  CResult record;
  record.type = QRDOM_GetInt(elem, "type");
  int perPoint = CResult::ValuesPerPoint(record.type);
  if (perPoint == 0) return;   // type -1 or unknown: the element and all below it are skipped
  record.nDefault = QRDOM_GetInt(elem, "default");
  record.nDigits = QRDOM_GetIntWithDefault(elem, "nDigits", 2, 0);

  bool titleFound = false, lengthFound = false, dataFound = false;
  int points = 0;     // "dataLength"
  bool hasValues = false;
  for (int attr = QRDOM_GetFirstAttrHandle(elem); attr; attr = QRDOM_GetNextAttrHandle(attr)) {
    CString name = QRDOM_GetAttrNameByHandle(attr);
    if (name == "title") {
      record.title = QRDOM_GetStringByHandle(attr);
      titleFound = true;
    } else if (name == "unit") {
      record.unit = QRDOM_GetStringByHandle(attr);
      if (record.unit == "-") record.unit.Empty();
    } else if (name == "bAbsolut") {
      record.bAbsolut = QRDOM_GetIntByHandle(attr);
    } else if (name == "dataLength") {
      points = QRDOM_GetIntByHandle(attr);
      if (points < 0 || points > kMaxResultPoints) throw CResultDocumentError("impossible dataLength");
      lengthFound = true;
      record.lengthMatchesNodes = points == nNode;
      hasValues = points > 0;
      record.values.RemoveAll();
      record.poi.RemoveAll();
      if (!hasValues) break;
    } else if (name == "data" || name == "poi") {
      if (!hasValues) throw CResultDocumentError("data before dataLength");
      bool isData = name == "data";
      int needed = points * (isData ? perPoint : 1);
      int length = QRDOM_GetBinDataLengthByHandle(attr);
      if (length / 4 < needed) throw CResultDocumentError("data shorter than dataLength");
      std::vector<unsigned char> bytes(static_cast<size_t>(length));
      QRDOM_GetBinDataByHandle(attr, bytes.data());
      if (isData) {
        record.values.SetSize(needed);
        memcpy(record.values.GetData(), bytes.data(), static_cast<size_t>(needed) * 4);
      } else {
        record.poi.SetSize(needed);
        memcpy(record.poi.GetData(), bytes.data(), static_cast<size_t>(needed) * 4);
      }
      dataFound = true;
    } else if (name == "lkNr") {
      record.lkNr = QRDOM_GetIntByHandle(attr);
    } else if (name == "resType") {
      record.resType = QRDOM_GetIntByHandle(attr);
    }
  }
  record.path = path.IsEmpty() ? record.title : path + "\\" + record.title;

  if (titleFound && lengthFound && dataFound) {
    // An item with points of interest only has its values as zeros.
    if (record.values.GetSize() == 0) record.values.SetSize(static_cast<INT_PTR>(points) * perPoint);
    record.FindExtremes();
    if (record.resType == -1) record.PrepareCurve();
    m_results.Add(record);
    return;
  }
  for (int child = QRDOM_GetFirstChild(elem); child; child = QRDOM_GetNextChild(child))
    ReadResultElement(child, record.path, nNode, nElem, depth + 1);
}

// ---------------------------------------------------------------- output

CString CBaseData::GetRtfFileName() {
  if (!m_hDoc) return CString();
  return QorResultDocumentPath(QRDOM_GetCompleteFileName(m_hDoc)).c_str();
}

void CBaseData::GetOutputFingerprint(CFingerPrint& fp) {
  CString rtf = GetRtfFileName();
  fp.Clear();
  if (!rtf.IsEmpty()) fp.FromFile(rtf);
}

namespace {

int InfoElement(int doc) {
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  return root ? QRDOM_FindFirstChild(root, "info") : 0;
}

}  // namespace

bool CBaseData::IsOutputChanged() {
  CFingerPrint stored, current;
  stored.ReadAttr(InfoElement(m_hDoc), "output_fingerprint");
  GetOutputFingerprint(current);
  return stored != current;
}

void CBaseData::StoreOutputFingerprint() {
  int info = InfoElement(m_hDoc);
  if (!info) return;
  CFingerPrint fp;
  CString rtf = GetRtfFileName();
  if (CanOpenForAppending(rtf)) fp.FromFile(rtf);
  fp.WriteAttr(info, "output_fingerprint");
}

void CBaseData::ClearOutputFingerprint() {
  if (int info = InfoElement(m_hDoc)) CFingerPrint().WriteAttr(info, "output_fingerprint");
}

bool CBaseData::HasVarDefContent() {
  if (IntSetting("bPagix")) return !m_Pagix.IsEmpty();
  return m_VarDef.GetEntryCount() > 0;
}

void CBaseData::OpenOutput() {
  Calculate(1, 1);
  CString rtf = GetRtfFileName();
  if (FileExists(rtf)) OpenResultDocument(rtf);
}

void CBaseData::RecalcAndOpenOutput() {
  ClearInputFingerprint();
  OpenOutput();
}

void CBaseData::ShowOutput(CWnd* window) {
  if (!window || !::IsWindow(window->GetSafeHwnd())) return;
  Calculate(1, 1);
  CString rtf = GetRtfFileName();
  if (FileExists(rtf)) {
    if (CQorRichTextBox* box = QorRichTextBoxOf(window->GetSafeHwnd())) {
      LoadRichTextFile(box, rtf);
      window->Invalidate();
    }
  } else {
    window->SetWindowText(LOC_Translate(kApp, kDictionary, kSection, "\n\nAusgabedatei nicht vorhanden!"));
  }
}

namespace {

// The picture name for the result document: its file name up to the first
// "." followed by the suffix; empty when the path has no file name.
CString DraftFileName(const CString& rtf, const char* suffix) {
  int slash = rtf.ReverseFind('\\');
  CString file = rtf.Mid(slash + 1);
  int dot = file.Find('.');
  CString stem = dot >= 0 ? file.Left(dot) : file;
  if (stem.IsEmpty()) return CString();
  return stem + suffix;
}

}  // namespace

void CBaseData::GetDraftFileName2D(CString& name, CPlotwerk2D* control, BOOL doExport) {
  name.Empty();
  if (!doExport) return;
  name = DraftFileName(GetRtfFileName(), "2D.emf");
  if (name.IsEmpty()) return;
  Draw2D(0);
  if (control) control->SaveEmf(name);
}

void CBaseData::GetDraftFileName3D(CString& name, CPlotwerk3D* control, BOOL doExport) {
  name.Empty();
  if (!doExport) return;
  name = DraftFileName(GetRtfFileName(), "3D.bmp");
  if (name.IsEmpty()) return;
  Draw3D(0);
  if (control) control->SaveBitmap(name);
}
