// The position data object: construction, variables, start tabs,
// annotations, norms, colours, fingerprints and the reading and writing of
// the program-independent part of the position document.
#include "BaseData.h"

#include "BaseDataImpl.h"
#include "Catalogue.h"
#include "DrawingColors.h"

#include <CDouble.h>
#include <NormNames.h>
#include <linguor.h>
#include <DomHelpers.h>
#include <qrdom.h>
#include <qwinbase.h>

#include <xxhash.h>

#include <algorithm>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

using namespace basedata;

// ---------------------------------------------------------------- CFingerPrint

bool CFingerPrint::operator==(const CFingerPrint& other) const {
  // Byte-for-byte comparison of all kSize bytes, so two cleared prints compare equal.
  return memcmp(data, other.data, kSize) == 0;
}

// True when every byte is zero, which is what Clear and each failed read leave behind.
bool CFingerPrint::IsZero() const {
  for (unsigned char b : data)
    if (b) return false;
  return true;
}

void CFingerPrint::Clear() { memset(data, 0, kSize); }

// An element of 0 or a failed QRDOM_GetFingerPrint both leave the print all zero.
void CFingerPrint::FromElement(int elem) {
  Clear();
  if (elem && !QRDOM_GetFingerPrint(elem, data)) Clear();
}

namespace {

// What a reader takes of a source position (its load-transfer rows and its
// imported values): everything but the source's bookkeeping ("info": its
// fingerprints, its identity, who saved it), the result and its document,
// which the take-over does not read, and the files it read.
constexpr const char* kSourceLeavesOut[] = {"info", "result", "results", "rtfFiles", kCalcReads};

}  // namespace

// Collects the files named by the load sources (GetLoadSourceFiles) and by each vardef value of
// type "6" whose import path names a source position, without duplicates and in order of first
// appearance. Left(GetLength() - 4) drops a four-character extension before IsSourceName judges
// the stem. A root of 0 hands input 0 to GetLoadSourceFiles and adds no imported values.
std::vector<std::string> PositionSourceFiles(int root) {
  std::vector<std::string> files;
  const int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  GetLoadSourceFiles(input, files);
  const int vardef = input ? QRDOM_FindFirstChild(input, "vardef") : 0;
  for (int value = vardef ? QRDOM_FindFirstChildWithAttr(vardef, "type", "6") : 0; value;
       value = QRDOM_FindNextChildWithAttr(value, "type", "6")) {
    CString file;
    CStringArray segments;
    SplitImportPath(QRDOM_GetString(value, "varPath"), file, segments);
    if (file.IsEmpty() || !CImportData::IsSourceName(file.Left(file.GetLength() - 4))) continue;
    const std::string name = file.GetString();
    if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
  }
  return files;
}

// Only a name of at least five characters, ending in ".qrx" in any case and with a stem
// IsSourceName accepts, is opened. It is looked up beside the file of root's document: a document
// at d/x.qrx and the name n.qrx give d/n.qrx, and without a slash or backslash in the own path the
// name is used as given. Every failure returns false with data all zero.
bool SourcePositionPrint(int root, const std::string& name, unsigned char (&data)[CFingerPrint::kSize]) {
  memset(data, 0, CFingerPrint::kSize);
  if (name.size() < 5 || !CImportData::IsSourceName(name.substr(0, name.size() - 4).c_str()) ||
      CString(name.substr(name.size() - 4).c_str()).CompareNoCase(".qrx") != 0)
    return false;
  const char* own = root ? QRDOM_GetCompleteFileName(QRDOM_GetDocument(root)) : nullptr;
  std::string path = own ? own : "";
  const size_t slash = path.find_last_of("\\/");
  path = slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
  const int doc = QRDOM_OpenDoc(path.c_str());
  const int sourceRoot = doc ? QRDOM_GetRootElement(doc) : 0;
  const bool read =
      sourceRoot && QorQrdomFingerPrintLeavingOut(sourceRoot, kSourceLeavesOut, std::size(kSourceLeavesOut), data);
  // The document is closed whether or not the fingerprint could be taken.
  if (doc) QRDOM_CloseDoc(doc);
  if (!read) memset(data, 0, CFingerPrint::kSize);
  return read;
}

namespace {

// The position's fingerprint and, after it, each file its last calculation
// read: its path, the fingerprint it was read with and, judging its state
// (`now`), the one it has now (else the same again); then each source
// position it took loads or values from, by what it took of it
// (SourcePositionPrint) then and now. Also without such files the bytes
// differ from the position's own fingerprint, so a position calculated
// before the files were counted is calculated once more.
void PositionPrint(int root, bool now, unsigned char (&data)[CFingerPrint::kSize]) {
  memset(data, 0, CFingerPrint::kSize);
  // Without a root or an input element, and when the own fingerprint fails, the print stays all
  // zero.
  if (!root || !QRDOM_FindFirstChild(root, "input")) return;
  unsigned char own[CFingerPrint::kSize];
  if (!QorQrdomFingerPrintLeavingOut(root, kCalcLeavesOut, std::size(kCalcLeavesOut), own)) return;
  // Each string is closed with a NUL, so neighbouring parts cannot run together into the same
  // bytes.
  std::string bytes(reinterpret_cast<const char*>(own), sizeof own);
  bytes.append(kCalcReads).push_back('\0');
  const int reads = QRDOM_FindFirstChild(root, kCalcReads);
  for (int file = reads ? QRDOM_FindFirstChild(reads, "file") : 0; file; file = QRDOM_FindNextChild(file, "file")) {
    const char* path = QRDOM_GetString(file, "path");
    CFingerPrint read, current;
    read.ReadAttr(file, "fingerprint");
    current = read;
    // A file that can no longer be fingerprinted gets a zero current print, which differs from the
    // stored one and so changes the result.
    if (now && !QorFingerPrintOfFileNow(path, current.data)) current.Clear();
    bytes.append(path ? path : "").push_back('\0');
    bytes.append(reinterpret_cast<const char*>(read.data), CFingerPrint::kSize);
    bytes.append(reinterpret_cast<const char*>(current.data), CFingerPrint::kSize);
  }
  for (int source = reads ? QRDOM_FindFirstChild(reads, kCalcSource) : 0; source;
       source = QRDOM_FindNextChild(source, kCalcSource)) {
    const char* path = QRDOM_GetString(source, "path");
    CFingerPrint read, current;
    read.ReadAttr(source, "fingerprint");
    current = read;
    // SourcePositionPrint zeroes current when the source cannot be read, with the same effect.
    if (now) SourcePositionPrint(root, path ? path : "", current.data);
    bytes.append(kCalcSource).push_back('\0');
    bytes.append(path ? path : "").push_back('\0');
    bytes.append(reinterpret_cast<const char*>(read.data), CFingerPrint::kSize);
    bytes.append(reinterpret_cast<const char*>(current.data), CFingerPrint::kSize);
  }
  QorFingerPrintOfBytes(bytes.data(), bytes.size(), data);
}

}  // namespace

// Uses the present prints of the read files and sources, while FromPositionAsRead repeats the
// stored ones; the two results therefore agree as long as nothing that was read has changed since
// it was recorded.
void CFingerPrint::FromPosition(int root) { PositionPrint(root, true, data); }

void CFingerPrint::FromPositionAsRead(int root) { PositionPrint(root, false, data); }

void CFingerPrint::FromFile(const char* path) {
  Clear();
  if (!QRDOM_GetFingerPrintOfFile(path, data)) Clear();
}

void CFingerPrint::FromBytes(const std::string& bytes) { QorFingerPrintOfBytes(bytes.data(), bytes.size(), data); }

// Only a binary attribute of exactly kSize bytes is taken; any other length, or a short read,
// leaves the print zero.
void CFingerPrint::ReadAttr(int elem, const char* attr) {
  Clear();
  if (!elem || QRDOM_GetBinDataLength(elem, attr) != kSize) return;
  if (QRDOM_GetBinData(elem, attr, data) != kSize) Clear();
}

void CFingerPrint::WriteAttr(int elem, const char* attr) const {
  if (elem) QRDOM_SetBinData(elem, attr, kSize, data, 0);
}

// ---------------------------------------------------------------- construction

CBaseData::CBaseData() {
  // Start tabs are kept per document handle (m_hDoc); 17 only sizes the hash table.
  m_startTabs.InitHashTable(17);
  m_LUData.Init();
  // m_LKData and m_Pagix get a pointer back to this object and m_VarDef one to m_Pagix, before
  // anything else uses them.
  m_LKData.m_pOwner = this;
  m_Pagix.m_pOwner = this;
  m_VarDef.m_pPagix = &m_Pagix;
  // Colours come from the settings and are then copied into the shared DrawingColors table, as
  // ApplyDraftColors also does.
  m_Colors.LoadFromSettings();
  m_Colors.CopyToDrawingColors();
}

CBaseData::~CBaseData() = default;

bool CBaseData::CheckPlausibility(CPlauCtrlV2* /*list*/, int /*flag*/) { return true; }

void CBaseData::ResetInfoValues() {
  m_strComment.Empty();
  m_strOwner.Empty();
  m_strCreationDate.Empty();
  m_strLastUser.Empty();
  m_nErrors = 0;
  m_nMaterialGroup = 0;
  m_nNorm = 0;
  m_nCountryCode = 0;
  m_nLKNorm = 0;
  m_bIsTemplate = 0;
  m_bBIMCenter = false;
}

// Copies the same fields that ResetInfoValues clears, except m_bIsTemplate, which keeps its value.
void CBaseData::CopyInfoValues(const CBaseData& other) {
  m_strComment = other.m_strComment;
  m_strOwner = other.m_strOwner;
  m_strCreationDate = other.m_strCreationDate;
  m_strLastUser = other.m_strLastUser;
  m_nErrors = other.m_nErrors;
  m_nMaterialGroup = other.m_nMaterialGroup;
  m_nNorm = other.m_nNorm;
  m_nCountryCode = other.m_nCountryCode;
  m_nLKNorm = other.m_nLKNorm;
  m_bBIMCenter = other.m_bBIMCenter;
}

// The position's parser is emptied, and its m_pParent is set to the global parser.
void CBaseData::SetDefaults() {
  selectedResultCode = -1;
  m_strResultMessage.Empty();
  m_Parser.RemoveAllVariables();
  m_Parser.m_pParent = &GetGlobalParser();
  m_VarDef.RemoveAll();
  m_Pagix.Clear();
  m_nPage = 1;
  m_strFreeText.Empty();
}

// Rebuilds the parser's variables from the variable definitions. The loop runs only as far as both
// names and values reach, and a missing description or unit becomes an empty string. With the
// Pagix setting on, the Pagix import values are refreshed afterwards.
void CBaseData::UpdateVariables() {
  m_Parser.RemoveAllVariables();
  int pagix = IntSetting("bPagix");
  CStringArray names, descriptions, units;
  CArray<double, double> values;
  m_VarDef.GetVariables(names, descriptions, units, values, 0);
  for (INT_PTR i = 0; i < names.GetSize() && i < values.GetSize(); ++i) {
    m_Parser.AddVariable(names[i], i < descriptions.GetSize() ? descriptions[i].GetString() : "",
                         i < units.GetSize() ? units[i].GetString() : "", values[i]);
  }
  if (pagix) m_Pagix.UpdateImportValues(0);
}

// ---------------------------------------------------------------- start tabs

int CBaseData::GetStartTab(int defaultTab) {
  // The order matters. With bAlwaysPagixTab set the answer is always 0 and the bJustLoaded mark
  // stays. Otherwise the first call after loading removes the mark and gives defaultTab, and later
  // calls give the tab last stored by SetStartTab for this document, or defaultTab.
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  int justLoaded = root ? QRDOM_GetInt(root, "bJustLoaded") : 0;
  if (IntSetting("bAlwaysPagixTab")) return 0;
  if (justLoaded) {
    QRDOM_DeleteAttr(root, "bJustLoaded");
    return defaultTab;
  }
  int tab = defaultTab;
  if (m_startTabs.Lookup(m_hDoc, tab)) return tab;
  return defaultTab;
}

void CBaseData::SetStartTab(int tab) { m_startTabs[m_hDoc] = tab; }

// ---------------------------------------------------------------- annotations

int CBaseData::InitAnnotations(int count, const TabAnnotation* records) {
  // Returns 1 for a count below 1 and count + 1 otherwise, even when records is null and the list
  // therefore stays empty. The records fix which tabs and keys GetAnnotation, SetAnnotation,
  // ReadAnnotations and WriteAnnotations know.
  m_annotations.clear();
  if (count < 1) return 1;
  if (records) m_annotations.assign(records, records + count);
  return count + 1;
}

TabAnnotation CBaseData::MakeTabAnnotation(int tab, CString key, CString text) {
  TabAnnotation a;
  a.tab = tab;
  a.key = key;
  a.text = text;
  return a;
}

// The first record of the tab wins; an unknown tab yields an empty text.
void CBaseData::GetAnnotation(int tab, CString& text) const {
  for (const TabAnnotation& a : m_annotations) {
    if (a.tab == tab) {
      text = a.text;
      return;
    }
  }
  text.Empty();
}

// An unknown tab is ignored, and no record is added.
void CBaseData::SetAnnotation(int tab, CString text) {
  for (TabAnnotation& a : m_annotations) {
    if (a.tab == tab) {
      a.text = text;
      return;
    }
  }
}

// Each record is stored as an attribute named by its key on one "annotations" child, which is
// reused when present. Returns the number of records, or 0 when there are none or there is no
// input element.
int CBaseData::WriteAnnotations(int inputElement) {
  if (m_annotations.empty() || !inputElement) return 0;
  int element = QRDOM_FindFirstChild(inputElement, "annotations");
  if (!element) element = QRDOM_AddChildElement(inputElement, "annotations");
  for (const TabAnnotation& a : m_annotations) QRDOM_SetString(element, a.key, a.text);
  return static_cast<int>(m_annotations.size());
}

// Fills only the records set up by InitAnnotations, by key. Returns 0 and changes nothing when
// there is no "annotations" element.
int CBaseData::ReadAnnotations(int inputElement) {
  int element = inputElement ? QRDOM_FindFirstChild(inputElement, "annotations") : 0;
  if (!element) return 0;
  for (TabAnnotation& a : m_annotations) a.text = QRDOM_GetString(element, a.key);
  return static_cast<int>(m_annotations.size());
}

// ---------------------------------------------------------------- norms, colours

namespace {

// The code of the default norm family ("DIN" when the setting is empty);
// false for a family without a code.
bool NormOfFamily(int codeDin, int codeEc, int codeSia, int codeEcna, int* code) {
  // The family name is compared case-insensitively, so "ec" selects codeEc; a family outside the
  // four leaves *code untouched.
  CString family = CRegSettings::GetGlobal().m_strDefaultNorm;
  if (family.IsEmpty()) family = "DIN";
  const struct {
    const char* name;
    int code;
  } kFamilies[] = {{"DIN", codeDin}, {"EC", codeEc}, {"SIA", codeSia}, {"ECNA", codeEcna}};
  for (const auto& f : kFamilies) {
    if (family.CompareNoCase(f.name) == 0) {
      *code = f.code;
      return true;
    }
  }
  return false;
}

}  // namespace

bool CBaseData::NormOfUserFamily(int codeDin, int codeEc, int codeSia, int codeEcna, int* code) {
  return NormOfFamily(codeDin, codeEc, codeSia, codeEcna, code);
}

// Acts only on templates with a known family. Returns whether the norm code changed, so an
// unchanged selection returns false just like a refusal.
bool CBaseData::SelectNorm(int codeDin, int codeEc, int codeSia, int codeEcna) {
  int code = 0;
  if (!m_bIsTemplate || !NormOfFamily(codeDin, codeEc, codeSia, codeEcna, &code)) return false;
  bool changed = code != m_nNorm;
  m_nNorm = code;
  return changed;
}

bool CBaseData::SelectLKNorm(int codeDin, int codeEc, int codeSia, int codeEcna) {
  int code = 0;
  if (!m_bIsTemplate || !NormOfFamily(codeDin, codeEc, codeSia, codeEcna, &code)) return false;
  bool changed = code != m_nLKNorm;
  m_nLKNorm = code;
  return changed;
}

CString CBaseData::GetNormName(int norm) { return ::GetNormName(norm, FALSE); }

void CBaseData::ApplyDraftColors() {
  m_Colors.LoadFromSettings();
  m_Colors.CopyToDrawingColors();
}

CString GetVortextTitle() {
  // The label follows the bPagix setting and is translated before use.
  const char* text = IntSetting("bPagix") ? "Pagix Vortext" : "Vortexttabelle";
  return CString(LOC_Translate(kApp, kDictionary, kSection, text));
}

// ---------------------------------------------------------------- reading

int CBaseData::NoteUnreadableNumbers(int doc, const CString& source) {
  // Takes the pending notes of doc, turns each into a message and returns how many were added. top
  // is the first path segment, so "result/x" gives "result". For the position's own document
  // (empty source), results and variable values are skipped, the latter because
  // NoteVariablesThatAreNone reports them with their names. Blank display switches are skipped for
  // every document, and a source name prefixes the message with "Pos. ".
  int added = 0;
  for (const QorUnreadableNumber& n : QorQrdomTakeUnreadableNumbers(doc)) {
    const std::string top = n.element.substr(0, n.element.find('/'));
    // The position's own variables are named when it is read.
    if (source.IsEmpty() && (top == "result" || top == "results" || IsVariableNumberNote(n))) continue;
    if (IsBlankDisplaySwitchNote(n)) continue;
    CString text;
    if (!source.IsEmpty()) text.Format("Pos. %s: ", source.GetString());
    text.AppendFormat("Element \"%s\", Attribut \"%s\": \"%s\" ist keine %s", n.element.c_str(),
                      n.attribute.c_str(), n.text.c_str(), n.integer ? "ganze Zahl" : "Zahl");
    // A backslash would nest the message in the plausibility list.
    text.Replace('\\', '/');
    m_unreadableNumbers.Add(text);
    ++added;
  }
  return added;
}

// Reports each variable or formula whose "val" attribute holds a text that QorNumberTextIsNone
// calls no number. Older "var" rows count unless they are headers; newer rows count only as
// "entry" of type kVariable or kFormula; a "val" child element skips the row. The label joins
// description and symbol with a space, or uses whichever one is present.
void CBaseData::NoteVariablesThatAreNone(int input) {
  const int vardef = input ? QRDOM_FindFirstChild(input, "vardef") : 0;
  for (int entry = vardef ? QRDOM_GetFirstChild(vardef) : 0; entry; entry = QRDOM_GetNextChild(entry)) {
    // Today's layout ("entry": variables and formulas) and the older one
    // ("var": variables and headers).
    const CString element = QRDOM_GetElementName(entry);
    const bool older = element == "var";
    if (older ? QRDOM_GetInt(entry, "bHeader") != 0
              : element != "entry" || (QRDOM_GetInt(entry, "type") != CVarDef::kVariable &&
                                       QRDOM_GetInt(entry, "type") != CVarDef::kFormula))
      continue;
    CString stored;
    if (QRDOM_FindFirstChild(entry, "val") || !QorNumberTextIsNone(entry, "val", &stored)) continue;
    CString what = QRDOM_GetString(entry, older ? "name" : "desc");
    const CString symbol = QRDOM_GetString(entry, older ? "shortName" : "varName");
    if (!symbol.IsEmpty()) what += (what.IsEmpty() ? "" : " ") + symbol;
    CString text;
    text.Format("%s %s: \"%s\" ist keine Zahl (in der Datei: Element \"input/vardef/%s\", Attribut \"val\")",
                GetVortextTitle().GetString(), what.GetString(), stored.GetString(), element.GetString());
    // A backslash would nest the message in the plausibility list.
    text.Replace('\\', '/');
    m_unreadableNumbers.Add(text);
  }
}

bool IsBlankDisplaySwitchNote(const QorUnreadableNumber& n) {
  // The switches of the sketches, graphics and output parts, and every
  // value of the output records ("input/ausg", "input/ausgEC").
  if (n.attribute.rfind("skizze", 0) != 0 && n.attribute.rfind("ausg", 0) != 0 && n.element.rfind("input/ausg", 0) != 0)
    return false;
  // Only empty or whitespace-only text counts as blank, so a switch with a real but unreadable
  // value is still reported.
  return n.text.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool IsVariableNumberNote(const QorUnreadableNumber& n) {
  // Matches the value attribute of both vardef layouts exactly; deeper elements do not count.
  return (n.element == "input/vardef/entry" || n.element == "input/vardef/var") && n.attribute == "val";
}

void CBaseData::ReadData(int doc) {
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  if (!root) return;
  // What was read of the document before is no concern of this reading.
  QorQrdomTakeUnreadableNumbers(doc);
  m_unreadableNumbers.RemoveAll();
  m_strProgName = QRDOM_GetString(root, "progname");
  m_strModuleName = QRDOM_GetString(root, "modulename");
  m_dVersion = QRDOM_GetDouble(root, "version");
  if (m_strProgName == "ZOLT" && m_dVersion == 12.0) m_dVersion = 7.0;

  if (CProgDB::ProgEntry* program = GetProgDB().GetProgram(m_strProgName, m_strModuleName)) {
    // A file from a newer program version only produces a warning; reading goes on.
    if (m_dVersion > program->progVersion) {
      CString text;
      text.Format(TranslateFormat(
                                "Die einzulesende Datei ist mit der Version %.2lf\ndes Programms QR-%s "
                                "erstellt worden.\nDas Programm liegt jedoch in Version %.2lf vor.\n\nEs "
                                "wird versucht, die Datei einzulesen, Sie sollten jedoch alle\nanderen "
                                "geöffneten Positionen sichern und die Eingaben dieser\nPosition "
                                "überprüfen!"),
                  m_dVersion, m_strProgName.GetString(), program->progVersion);
      AfxMessageBox(text, MB_OK);
    }
  }

  // Without an "info" element, only program name, module and version are taken, and everything
  // else keeps its previous value.
  if (!QRDOM_FindFirstChild(root, "info")) return;

  int input = QRDOM_FindFirstChild(root, "input");
  if (input) {
    m_nPage = QRDOM_GetInt(input, "nPage");
    m_strFreeText = QRDOM_GetString(input, "freeText");
    m_strPosDesc = QRDOM_GetString(input, "posDesc");
    m_bThickLines = QRDOM_GetInt(input, "dickeLinie") != 0;
  }
  if (int info = QRDOM_FindFirstChild(root, "info")) {
    m_strComment = QRDOM_GetString(info, "comment");
    m_strOwner = QRDOM_GetString(info, "owner");
    m_strCreationDate = QRDOM_GetString(info, "creationdate");
    m_strLastUser = QRDOM_GetString(info, "lastuser");
    m_nErrors = QRDOM_GetInt(info, "errors");
    m_nMaterialGroup = QRDOM_GetInt(info, "materialgroup");
    m_nNorm = QRDOM_GetInt(info, "norm");
    m_nCountryCode = QRDOM_GetInt(info, "laendercode");
    m_nLKNorm = QRDOM_GetInt(info, "lknorm");
    m_bIsTemplate = QRDOM_GetInt(info, "bIsTemplate");
    m_bBIMCenter = QRDOM_GetInt(info, "BIMCenter") != 0;
  }
  // Called even when input is 0, as are the other readers below.
  m_VarDef.ReadData(input);
  NoteVariablesThatAreNone(input);
  if (int pagix = input ? QRDOM_FindFirstChild(input, "Pagix") : 0) m_Pagix.ReadData(pagix);
  // A position edited with the variables grid so far starts its Pagix text
  // from the variable definitions once an editor shows it.
  if (IntSetting("bPagix") && m_VarDef.GetEntryCount() > 0 && m_Pagix.IsEmpty() && m_Pagix.GetEditor())
    m_VarDef.ConvertToPagix(m_Pagix);
  m_LKData.ReadData(input);
  // The LK norm read from info is handed over after the LK data are read, and the LU data get
  // their owner again before UpdateLoads.
  m_LKData.SetNorm(m_nLKNorm);
  m_LUData.ReadData(input);
  m_LUData.m_pOwner = this;
  m_LUData.UpdateLoads();

  ReadResultsQuietly(doc);

  // Annotation texts are replaced only when the file has the element; otherwise they stay as they
  // were.
  if (input && QRDOM_FindFirstChild(input, "annotations")) ReadAnnotations(input);

  if (int colors = QRDOM_FindFirstChild(root, "colors")) {
    const struct {
      const char* name;
      int entry;
    } kColors[] = {{"rgb4", 11}, {"rgb5", 9}, {"rgb6", 2}, {"rgb7", 6}, {"rgb8", 12}, {"rgb9", 8}};
    // Each of the six attributes goes to its own fixed slot of the shared DrawingColors table.
    for (const auto& c : kColors) DrawingColors[c.entry] = static_cast<COLORREF>(QRDOM_GetInt(colors, c.name));
  }
}

// ---------------------------------------------------------------- writing

int CBaseData::WriteBaseInLayout(int doc, double layoutVersion) {
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  if (!root) return 0;
  if (int old = QRDOM_FindFirstChild(root, "input")) QorClearElement(old);
  CBaseData::WriteData(doc);
  if (QRDOM_GetDouble(root, "version") < layoutVersion) {
    CString version;
    version.Format("%.2lf", layoutVersion);
    QRDOM_SetString(root, "version", version);
    if (m_dVersion < layoutVersion) m_dVersion = layoutVersion;
  }
  return root;
}

void CBaseData::WriteData(int doc) {
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  if (!root) return;
  QRDOM_SetString(root, "progname", m_strProgName);
  QRDOM_SetString(root, "modulename", m_strModuleName);
  CProgDB::ProgEntry* program = GetProgDB().GetProgram(m_strProgName, m_strModuleName);
  // A program known to the database overwrites m_dVersion with its own version, so saving a file
  // read from an older version stamps the current one.
  if (program) m_dVersion = program->progVersion;
  CString version;
  version.Format("%.2lf", m_dVersion);
  QRDOM_SetString(root, "version", version);

  int info = QorFindOrAddChild(root, "info");
  QRDOM_SetString(info, "comment", m_strComment);
  QRDOM_SetString(info, "owner", m_strOwner);
  QRDOM_SetString(info, "creationdate", m_strCreationDate);
  QRDOM_SetString(info, "lastuser", m_strLastUser);
  QRDOM_SetInt(info, "errors", m_nErrors);
  QRDOM_SetInt(info, "materialgroup", m_nMaterialGroup);
  QRDOM_SetInt(info, "norm", m_nNorm);
  QRDOM_SetInt(info, "laendercode", m_nCountryCode);
  QRDOM_SetInt(info, "lknorm", m_nLKNorm);
  QRDOM_SetInt(info, "bModularisieren", 1);
  // Saved files are always marked as neither a template nor BIMCenter, and the BIMCenter member is
  // reset to match; m_bIsTemplate itself is left as it is.
  QRDOM_SetInt(info, "bIsTemplate", 0);
  QRDOM_SetInt(info, "BIMCenter", 0);
  m_bBIMCenter = false;
  if (program) QRDOM_SetString(info, "progDesc", program->progNameUntranslated);

  int input = QorFindOrAddChild(root, "input");
  m_VarDef.WriteData(input);
  int exports = QorFindOrAddChild(root, "exports");
  m_VarDef.WriteExports(exports);
  // The Pagix text is written only in mode 1, and it shares the exports element with the variable
  // exports.
  if (m_Pagix.GetMode() == 1) m_Pagix.WriteData(QorFindOrAddChild(input, "Pagix"), exports);
  QRDOM_SetInt(input, "nPage", m_nPage);
  QRDOM_SetString(input, "freeText", m_strFreeText);
  QRDOM_SetString(input, "posDesc", m_strPosDesc);
  QRDOM_SetInt(input, "dickeLinie", m_bThickLines ? 1 : 0);
  m_LKData.WriteData(input);
  m_LUData.WriteData(input);
  WriteAnnotations(input);
}

// ---------------------------------------------------------------- free helpers

void CopyVarDefAndPagix(int sourceElement, int targetElement) {
  // For each of "vardef" and "Pagix" present in the source, the target's element of that name is
  // deleted and replaced by a deep copy. One that is missing in the source leaves the target's
  // element as it is.
  if (!sourceElement || !targetElement) return;
  for (const char* name : {"vardef", "Pagix"}) {
    int source = QRDOM_FindFirstChild(sourceElement, name);
    if (!source) continue;
    if (int old = QRDOM_FindFirstChild(targetElement, name)) QRDOM_DeleteElement(old);
    int copy = QRDOM_AddChildElement(targetElement, name);
    QRDOM_CloneElementTree(source, copy);
  }
}

// Appends ticks to the array without clearing it. Nothing is added for non-finite input or a > b,
// and a range under 1e-8 gives the single tick a.
void GetScaleTicks(double a, double b, int minCount, CArray<double, double>& ticks) {
  if (!std::isfinite(a) || !std::isfinite(b) || a > b) return;
  if (std::fabs(b - a) < 1e-8) {
    ticks.Add(a);
    return;
  }
  double range = b - a;
  if (!std::isfinite(range)) return;
  // The step starts at the power of ten of the range, with the logarithm truncated toward zero,
  // and is halved until at least minCount steps fit. For example, a = 0, b = 2 and minCount 5 give
  // 1, then 0.5, then 0.25 with 8 steps.
  double step = std::pow(10.0, std::trunc(std::log10(range)));
  // Halving stops where the ticks would outnumber any axis.
  constexpr double kMaxTicks = 100000;
  while (range / step < minCount && range / step < kMaxTicks) step /= 2;
  // Tick numbers beyond the int range would be saturated into wrong ticks.
  double low = a / step - 0.5, high = b / step + 0.5;
  if (low <= INT_MIN || high >= INT_MAX || high - low > 4 * kMaxTicks) return;
  int first = SaturatingDoubleToInt(low);
  int last = SaturatingDoubleToInt(high);
  // The ticks are the integer multiples of step from first to last.
  for (long long i = first; i <= last; ++i) ticks.Add(static_cast<double>(i) * step);
}
