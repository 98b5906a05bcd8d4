// The position data object: the base of every plug-in's data object. It
// holds what every position has regardless of its program (the document
// handle, the identification, "info", the variable definitions and Pagix
// data, the position's formula parser, load combinations and load
// transfer, the generic results, tab annotations, sketch colours and the
// state of the calculation driver), reads and writes that part of the
// position document, and calculates the position (Calculate, the one place
// where a position is calculated).
//
// Its 24 virtual operations are the contract between the framework and a
// plug-in: the framework calls them, the plug-in overrides those that
// concern its own input.
//
// Result documents: the ".rtf" beside the position file, named from the
// document's file name (QorResultDocumentPath). A document whose name holds
// no ".qrx" has no result document (its name would be the position file
// itself), nor has one whose name another position of its folder shares
// once lower-cased; the driver then deletes and builds nothing.
#pragma once

#include <afx.h>
#include <string>
#include <afxcoll.h>
#include <windows.h>

#include <LKData.h>
#include <LUData.h>
#include <PagixSubData.h>
#include <QORParser.h>
#include <RegSettings.h>
#include <VarDef.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

class CWnd;
class CPlauCtrlV2;
class CPlotwerk2D;
class CPlotwerk3D;
class SteuRecord;

// The annotation of one input tab.
struct TabAnnotation {
  int tab = 0;        // tab index of the main dialog
  CString key;        // attribute name under "annotations"
  CString text;       // the user's annotation
};

// What CBaseData::Calculate reports: four booleans as 32-bit integers.
struct CalcState {
  int bResultOk = 0;        // the engine left "result"/"results" with "abbruch" 0
  int bInputAccepted = 0;   // the input check passed (or was not reached)
  int bNoResult = 0;        // the engine left neither "result" nor "results"
  int bCancelled = 0;       // the plausibility dialog was cancelled
};

// A 16-byte change fingerprint; all zero after construction.
class CFingerPrint {
 public:
  static constexpr int kSize = 16;
  CFingerPrint() = default;
  CFingerPrint(const CFingerPrint&) = default;
  CFingerPrint& operator=(const CFingerPrint&) = default;
  virtual ~CFingerPrint() = default;

  bool operator==(const CFingerPrint& other) const;
  bool operator!=(const CFingerPrint& other) const { return !(*this == other); }
  bool IsZero() const;
  void Clear();

  // The fingerprint of an element / a file (zero when there is none).
  void FromElement(int elem);
  void FromFile(const char* path);
  // Of a file's bytes already read (as FromFile of a file holding them).
  void FromBytes(const std::string& bytes);
  // The fingerprint of what a calculation of the position under `root`
  // reads: the whole position but what the calculation writes as its
  // outcome (kCalcLeavesOut), so that no value a plug-in, an engine or the
  // report library reads, inside "input" or outside it, can be missed. This
  // is the one the driver stores as "input_fingerprint" and every judgement
  // of a position's state compares with it. The files the last calculation
  // read beside the position (kCalcReads: the masonry-unit library, the
  // combination rules, the report template) count with the fingerprints
  // they were read with and have now, so that a change of one makes the
  // position out of date. Zero when there is no root or no "input".
  void FromPosition(int root);
  // As FromPosition, with each file as the calculation read it: what the
  // driver stores after a calculation.
  void FromPositionAsRead(int root);
  // Reads a 16-byte binary attribute; an attribute of any other length (or
  // none) reads as zero.
  void ReadAttr(int elem, const char* attr);
  // Stores the 16 bytes as a binary attribute.
  void WriteAttr(int elem, const char* attr) const;

  unsigned char data[kSize] = {};
};

// The parts of a position that its fingerprint leaves out: what a
// calculation writes as its outcome (its results, the exports of its
// variables, the parts of its result document while it is built, the
// files it read, counted apart), the fingerprints themselves, stored after
// it, and the template mark, whose
// one effect on a calculation (a template takes the norm of the settings)
// the host judges itself, by the norm, and the identity the position keeps
// (kQorPositionIdentity) with the link it is bound to, which name it in
// its result document's mark only. Everything else of the position is read
// by the calculation or may be: a change of it makes the position out of
// date.
inline constexpr const char* kCalcLeavesOut[] = {
    "result",        "results", "exports", "rtfFiles", "info@input_fingerprint", "info@output_fingerprint",
    "info@bIsTemplate", "info@position_identity", "info@position_identity_link", "calcReads",
};

// The element of a position that names the files its last calculation read
// beside it, each a "file" with its "path" (as its reader named it) and the
// "fingerprint" of the bytes read (zero: not there). Written by the driver
// with the input fingerprint; counted by CFingerPrint::FromPosition.
inline constexpr char kCalcReads[] = "calcReads";
// Under kCalcReads: each source position the calculation took loads (load
// transfer) or imported values from, a "source" with its "path" (a file
// name beside the position) and the "fingerprint" of what it took of it
// (SourcePositionPrint; zero: not there). A source that changed since, or
// is gone, makes the position out of date, as its next calculation takes it
// anew.
inline constexpr char kCalcSource[] = "source";

// The source positions a position takes from: the files of its active
// load-transfer rows and of its imported values, each once, file names
// beside it ("B.qrx").
std::vector<std::string> PositionSourceFiles(int root);
// Notes another source position a calculation reads (a file name beside
// the position, "B.qrx": Murdetail's arches, copied from the position their
// entry names), so that the calculation is bound to it as to those of
// PositionSourceFiles. Outside a calculation it does nothing.
void NoteSourcePositionRead(const std::string& name);
// The fingerprint of what a reader takes of its source `name` (a plain
// ".qrx" file name beside the position of `root`): the source position but
// its bookkeeping, its result and its result document. False (and zero)
// for a source that is not there or cannot be read.
bool SourcePositionPrint(int root, const std::string& name, unsigned char (&data)[16]);

// A fault in the "result" element of a position document: data before its
// length, too little data for the length, an impossible length or nesting
// deeper than the reader follows.
class CResultDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Which drawing entries a sketch menu offers, in this order.
struct SketchMenuFlags {
  bool dimensions = false;
  bool textSize = false;
  bool socketHole = false;
  bool groundWater = false;
  bool layers = false;
  bool loads = false;
  bool horizontalLoads = false;
  bool verticalLoads = false;
  bool additionalLoads = false;
  bool supports = false;
  bool sketchIntoOutput = false;
  bool soil = false;
  bool crossSectionStrengthening = false;
  bool transparentFoundation = false;
};

// Number of result diagrams the result-diagram menu offers.
constexpr int kResultMenuFlagCount = 19;

class CBaseData {
 public:
  // Plausibility message kinds.
  static constexpr int kPlauError = 0x2000;
  static constexpr int kPlauWarning = 0x3000;
  // The variables program: this system has none, so no program uses this
  // code; a position of it would take its variable part from the variable
  // definitions even with Pagix on.
  static constexpr const char* kVariablesProgram = "VARIABLEN";
  // Deepest nesting of result groups the result reader follows.
  static constexpr int kMaxResultDepth = 64;

  // One generic result curve or value set read from "result".
  class CResult {
   public:
    CResult() = default;
    // Copies the three arrays, the three strings and the fields named in
    // the copy list; the drawing state starts fresh.
    CResult(const CResult& other);
    CResult& operator=(const CResult& other);

    // Values per point of a type: 2 for 0, 7 for 1, 3 for 2 and 3; 0 for
    // any other type.
    static int ValuesPerPoint(int type);
    int GetPointCount() const;

    // Smallest and largest y, their x positions, then the range made to
    // include zero.
    void FindExtremes();
    // "resType" -1: zero crossings of a pair curve, separated branches of a
    // triple curve.
    void PrepareCurve();
    // Drops interior points on the straight line through their neighbours.
    void Thin();
    void ExtendRange(float v);
    // Writes the record under the parent along its path.
    void WriteData(int parentElement) const;

    CArray<float, float> values;
    CArray<float, float> extremePositions;
    CArray<int, int> poi;
    float minimum = 1e10f, maximum = -1e10f;
    float xAtMinimum = 0, xAtMaximum = 0;
    float drawOffset = 0, drawScale = 1.0f;
    int work1 = 0, work2 = 0;
    int work3 = 1;
    int bAbsolut = 0;
    int lengthMatchesNodes = 0;
    int work4[4] = {0, 0, 0, 0};
    int type = 0;
    int nDefault = 0;
    CString title;
    CString path;
    CString unit;
    int lkNr = -1;
    int resType = -1;
    int work5[3] = {0, 0, 0};
    int nDigits = 3;
    int work6 = 5;
    int work7[4] = {0, 0, 0, 0};
    BOOL workFlag = FALSE;
    double workValue = 0;
    float rangeMin = 0, rangeMax = 0;
    std::vector<float> workVector1, workVector2;

   private:
    void CopyFrom(const CResult& other);
  };

  CBaseData();
  CBaseData(const CBaseData&) = delete;
  CBaseData& operator=(const CBaseData&) = delete;

  // ---- the 24 virtual operations, in slot order
  virtual void UpdateVariables();
  virtual ~CBaseData();
  virtual CalcState Calculate(int withOutput, int drawAfter);
  virtual void SilentCalc();
  virtual void ShowOutput(CWnd* richTextWindow);
  virtual void OpenOutput();
  virtual void RecalcAndOpenOutput();
  // Rebuilds the result list; throws CResultDocumentError for a faulty
  // "result" (the records read so far stay).
  virtual void ReadResults(int doc);
  virtual void ReadData(int doc);
  virtual void WriteData(int doc);
  virtual void SetDefaults();
  // The step of a plug-in's defaults that empties the four "info" strings
  // and zeroes the six "info" integers and "BIMCenter".
  void ResetInfoValues();
  // The same values taken over from another position's data object (its
  // assignment), "bIsTemplate" excepted.
  void CopyInfoValues(const CBaseData& other);
  virtual void RefreshDrafts(int) {}
  virtual void Draw2D(int) {}
  virtual void Draw3D(int) {}
  virtual void Hook14(LPARAM) {}
  virtual void Hook15(LPARAM) {}
  virtual int Hook16(LPARAM, LPARAM) { return 0; }
  virtual void Hook17(LPARAM, LPARAM) {}
  virtual void Hook18(LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM) {}
  virtual void Hook19(LPARAM) {}
  virtual void Hook20(LPARAM, LPARAM) {}
  virtual void ExportResultDrafts() {}
  virtual bool CheckInput(CStringArray& messages, int flag) = 0;
  virtual bool CheckPlausibility(CPlauCtrlV2* list, int flag);

  // ---- start tabs, annotations, norms, colours
  int GetStartTab(int defaultTab);
  void SetStartTab(int tab);
  // Replaces the annotations; returns count + 1 (1 for a count below 1).
  int InitAnnotations(int count, const TabAnnotation* records);
  static TabAnnotation MakeTabAnnotation(int tab, CString key, CString text);
  void GetAnnotation(int tab, CString& text) const;
  void SetAnnotation(int tab, CString text);
  int WriteAnnotations(int inputElement);
  int ReadAnnotations(int inputElement);
  // For a document from a template: the norm of the default norm family.
  bool SelectNorm(int codeDin, int codeEc, int codeSia, int codeEcna);
  // The code of the user's default norm family ("DIN" when none is set);
  // false for a family without a code.
  static bool NormOfUserFamily(int codeDin, int codeEc, int codeSia, int codeEcna, int* code);
  bool SelectLKNorm(int codeDin, int codeEc, int codeSia, int codeEcna);
  static CString GetNormName(int norm);
  void ApplyDraftColors();

  // ---- calculation driver
  int IsCalcNeeded();
  void ClearInputFingerprint();
  void GetInputFingerprint(CFingerPrint& fp);
  void StoreInputFingerprint();
  void StoreVarDefRtf();

  // ---- results and output
  // The result document (QorResultDocumentPath): in the folder the document
  // was opened from, its file name lower-cased with every ".qrx" replaced by
  // ".rtf"; empty when the name holds no ".qrx" or when another position of
  // the folder maps to the same name.
  CString GetRtfFileName();
  void GetOutputFingerprint(CFingerPrint& fp);
  bool IsOutputChanged();
  void StoreOutputFingerprint();
  void ClearOutputFingerprint();
  bool HasVarDefContent();
  void GetDraftFileName2D(CString& name, CPlotwerk2D* control, BOOL doExport);
  void GetDraftFileName3D(CString& name, CPlotwerk3D* control, BOOL doExport);
  virtual void OnResultDraftDrawn(CPlotwerk2D*) {}

  // ---- sketches
  void MarkDraftElement(CPlotwerk2D* control, LONG element, bool filled, COLORREF colour);

  // ---- members, in order
  CArray<CResult, const CResult&> m_results;
  int selectedResultCode = -1;
  CVarDef m_VarDef;
  CPagixSubData m_Pagix;
  CQORParser m_Parser;
  CLKData m_LKData;
  CLUData m_LUData;
  int m_bCalculating = 0;
  int m_hDoc = 0;                       // not owned, never closed here
  CString m_strResultMessage;
  CString m_strPosDesc;
  CMap<int, int, int, int> m_startTabs;
  CString m_strProgName;
  CString m_strModuleName;
  double m_dVersion = 0;
  CString m_strComment, m_strOwner, m_strCreationDate, m_strLastUser;
  int m_nErrors = 0;
  int m_nMaterialGroup = 0;
  int m_nNorm = 0;
  int m_nCountryCode = 0;
  int m_nLKNorm = 0;
  int m_bIsTemplate = 0;
  bool m_bBIMCenter = false;
  SColorSet m_Colors;
  int m_nPage = 1;
  CString m_strFreeText;
  bool m_bThickLines = false;
  LONG m_nMarkedElement = 0;
  bool m_bMarkedFilled = false;
  COLORREF m_markedColour = 0;
  bool m_bListExchangeBusy = false;
  std::vector<TabAnnotation> m_annotations;
  int lastDrawnResultCode = -1;
  bool m_bPlausibilityForm2 = false;
  // Numbers read from the position, or from a source of its load transfer,
  // whose text is no number (they read as 0): one message each, naming the
  // element and the attribute. A calculation refuses the position, without
  // writing anything of the input back, while the list holds any, and
  // empties it; reading the position anew starts it afresh.
  CStringArray m_unreadableNumbers;
  // Takes what the document noted (QorQrdomTakeUnreadableNumbers) into
  // m_unreadableNumbers: for the position itself (source empty) all but its
  // results, for the source position named all of it. The count added.
  int NoteUnreadableNumbers(int doc, const CString& source);
  // The variables and formulas of the variables page whose text in the
  // document is no finite number ("abc", "nan", "inf", "1e400") into
  // m_unreadableNumbers, by description and name ("Vortexttabelle Lichte
  // Breite b_licht: \"1e400\" ist keine Zahl (in der Datei: …)"); the
  // number keeps the text (CDouble). Called by ReadData.
  void NoteVariablesThatAreNone(int input);

  // Holds the preview's sketches while a document is handed over to the
  // windows: the pages and the preview, filled one after another, would each
  // draw the preview's shown sketch anew (and the 3D sketch for the page the
  // preview leaves). While a hold lives, RefreshDrafts only notes that a
  // drawing is due; the last hold's end draws the shown page once.
  class CDraftsHold {
   public:
    explicit CDraftsHold(CBaseData& data) : m_data(data) { ++m_data.m_nDraftsHeld; }
    ~CDraftsHold() {
      if (--m_data.m_nDraftsHeld > 0 || !m_data.m_bDraftsDue) return;
      m_data.m_bDraftsDue = false;
      m_data.RefreshDrafts(0);
    }
    CDraftsHold(const CDraftsHold&) = delete;
    CDraftsHold& operator=(const CDraftsHold&) = delete;

   private:
    CBaseData& m_data;
  };
  // For RefreshDrafts: true while a hold lives, the drawing then noted as due.
  bool DraftsHeld() {
    if (m_nDraftsHeld <= 0) return false;
    m_bDraftsDue = true;
    return true;
  }

 protected:
  // The first step of a plug-in's WriteData: empties "input" in place (the
  // plug-in writes it anew), writes the base part and raises the document's
  // "version" (and m_dVersion) to the plug-in's layout, so that a later read
  // takes that layout's keys. The root element, 0 without a document.
  int WriteBaseInLayout(int doc, double layoutVersion);
  // Reads one result group or item (recursively).
  void ReadResultElement(int elem, const CString& path, int nNode, int nElem, int depth);
  // ReadResults that keeps what it read when the document is faulty.
  void ReadResultsQuietly(int doc);
  // The steps of the driver after the re-entry guard.
  CalcState RunCalculation(int withOutput, int drawAfter);
  // Shows m_unreadableNumbers as the refusal of the input and empties it.
  CalcState RefuseUnreadableNumbers();
  // Set when the last calculation refused the position for its numbers.
  bool m_bNumbersRefused = false;

 private:
  int m_nDraftsHeld = 0;     // CDraftsHold instances alive
  bool m_bDraftsDue = false;  // a RefreshDrafts came while held
};

// ---- sketch menus and messages
void CreateDraftMenu2D(CPlotwerk2D* control, SteuRecord& steu, SketchMenuFlags flags);
void CreateDraftMenu3D(CPlotwerk3D* control, SteuRecord& steu, SketchMenuFlags flags);
void CreateResultDraftMenu(CPlotwerk2D* control, SteuRecord& steu, SketchMenuFlags flags,
                           const bool resultFlags[kResultMenuFlagCount]);
void ShowCalculatingText(CPlotwerk2D* control);
void ShowNoResultsText(CPlotwerk2D* control);

// ---- free helpers
// "Pagix Vortext" with the setting "bPagix" on, else "Vortexttabelle".
CString GetVortextTitle();
struct QorUnreadableNumber;
// Whether a number the document noted is a variable's value ("val" of the
// variables page), which CBaseData::ReadData names itself.
bool IsVariableNumberNote(const QorUnreadableNumber& n);
// Whether a note is of a display switch left empty ("skizze2d", "ausg_gfx",
// the output records' switches: whether a sketch, graphic or part goes into
// the printout): no engine reads it,
// and empty it shows nothing, so it refuses no calculation.
bool IsBlankDisplaySwitchNote(const QorUnreadableNumber& n);
// Replaces "vardef" and "Pagix" of the target by copies of the source's.
void CopyVarDefAndPagix(int sourceElement, int targetElement);
// Tick values for an axis from a to b; none when a > b or a bound is not
// finite.
void GetScaleTicks(double a, double b, int minCount, CArray<double, double>& ticks);
