// Imported values and their refresh from the source position.
#include "ImportData.h"

#include <DomHelpers.h>
#include <linguor.h>
#include <qrdom.h>
#include <qwinpath.h>

namespace {

// More entries than any position holds: a count beyond it is not trusted.
constexpr int kMaxImportValues = 100000;

CString TranslateImport(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "ImportData", text));
}

}  // namespace

CImportData::ImpVal::ImpVal(const ImpVal& other)
    : varPath(other.varPath), desc(other.desc), varName(other.varName), value(other.value),
      unit(other.unit) {}

CImportData::ImpVal& CImportData::ImpVal::operator=(const ImpVal& other) {
  varPath = other.varPath;
  desc = other.desc;
  varName = other.varName;
  value = other.value;
  unit = other.unit;
  return *this;
}

void CImportData::ImpVal::ReadData(int elem) {
  varPath = QRDOM_GetString(elem, "varPath");
  desc = QRDOM_GetString(elem, "desc");
  varName = QRDOM_GetString(elem, "varName");
  value = QRDOM_GetDouble(elem, "value");
  unit = QRDOM_GetString(elem, "unit");
}

void CImportData::ImpVal::WriteData(int elem) const {
  QRDOM_SetString(elem, "varPath", varPath);
  QRDOM_SetString(elem, "desc", desc);
  QRDOM_SetString(elem, "varName", varName);
  QRDOM_SetDouble(elem, "value", value);
  QRDOM_SetString(elem, "unit", unit);
}

int CImportData::ImpVal::Update() {
  CString fileName;
  CStringArray segments;
  SplitImportPath(varPath, fileName, segments);
  message.Empty();
  if (fileName.IsEmpty()) return 0;

  int doc = 0;
  if (CImportData::IsSourceName(fileName.Left(fileName.GetLength() - 4))) doc = QRDOM_OpenDoc(fileName);
  if (!doc) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    message.Format(TranslateImport("Datei '%s' nicht gefunden (alter Wert %s=%.2lf %s)."), fileName.GetString(),
                   varName.GetString(), value, unit.GetString());
#pragma GCC diagnostic pop
    return 1;
  }

  int result = 2;
  int elem = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "exports");
  for (int i = 0; elem && i < segments.GetSize(); ++i)
    elem = QRDOM_FindFirstChildWithAttr(elem, "desc", segments[i]);
  // A value whose text is no number is not taken: value and unit stay.
  double read = 0.0;
  const bool number = elem && (QorQrdomReadNumber(elem, "val", &read) || !QorHasAttr(elem, "val"));
  if (number) {
    value = read;
    unit = QRDOM_GetString(elem, "unit");
    result = 0;
  } else if (elem) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    message.Format(TranslateImport("Datei '%s': Element \"%s\", Attribut \"val\": \"%s\" ist keine Zahl (alter Wert %s=%.2lf %s)."),
                   fileName.GetString(), QRDOM_GetElementName(elem), QRDOM_GetString(elem, "val"),
                   varName.GetString(), value, unit.GetString());
#pragma GCC diagnostic pop
    QRDOM_CloseDoc(doc);
    return 2;
  }
  QRDOM_CloseDoc(doc);

  if (result == 2) {
    // Without a segment after the file name the value has no description of
    // its own: the message names the variable.
    CString missing = segments.GetSize() ? segments[segments.GetSize() - 1] : varName;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    message.Format(TranslateImport("Datei '%s': Variable '%s' nicht gefunden (alter Wert:%.2lf %s)."),
                   fileName.GetString(), missing.GetString(), value, unit.GetString());
#pragma GCC diagnostic pop
  }
  return result;
}

CImportData::~CImportData() = default;

bool CImportData::IsSourceName(const CString& name) {
  // The platform's plain-name rule; an empty name stays a name (of ".qrx").
  return name.IsEmpty() || QorIsPlainFileName(name);
}

void CImportData::ReadData(int elem) {
  if (!elem) return;
  int count = QRDOM_GetInt(elem, "numOfValues");
  if (count < 0 || count > kMaxImportValues) count = 0;
  m_values.RemoveAll();
  m_values.SetSize(count);
  for (int child = QRDOM_FindFirstChild(elem, "value"); child; child = QRDOM_FindNextChild(child, "value")) {
    int idx = QRDOM_GetInt(child, "idx");
    if (idx >= 0 && idx < count) m_values[idx].ReadData(child);
  }
}

void CImportData::WriteData(int elem) const {
  if (!elem) return;
  for (int i = 0; i < m_values.GetSize(); ++i) {
    int child = QRDOM_AddChildElement(elem, "value");
    QRDOM_SetInt(child, "idx", i);
    m_values[i].WriteData(child);
  }
}

void SplitImportPath(const CString& varPath, CString& fileName, CStringArray& segments) {
  fileName.Empty();
  if (varPath.IsEmpty()) return;
  int start = 0;
  int end = varPath.Find('\\');
  fileName = (end < 0 ? varPath : varPath.Left(end)) + ".qrx";
  while (end >= 0) {
    start = end + 1;
    end = varPath.Find('\\', start);
    segments.Add(end < 0 ? varPath.Mid(start) : varPath.Mid(start, end - start));
  }
}
