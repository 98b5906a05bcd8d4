// The data object of a wall-details position: the control record, two
// control switches, one list of entries per verification kind, the result
// lists, and the windows that show the position. A position serves one
// module code, and the module code decides which kind of entries it keeps:
//
//   kind                  section  tab  module
//   arch                  "woel"   2    "M3"
//   lintel                "stur"   3    "M5"
//   flat lintel           "flas"   4    "M4"
//   ring beam             "riba"   5    "M6"
//   reinforced masonry    "bema"   6    "M7"
//   bearing pressure      "pres"   7    "M8"
//   partial-area pressure "tfpr"   8    "M9"
//
// Lintels and flat lintels that take their load from an arch of another
// position carry a copy of that arch in their own arch list, so that the
// calculation finds everything in one document.
#pragma once

#include "WadeItems.h"
#include "WadeResults.h"
#include "WadeSketch.h"

#include <BaseData.h>
#include <SteuRecord.h>

#include <string>
#include <vector>

class CComboItemList;
class CWadeDlg;
class CWadePreviewDlg;
class CPlotwerk2D;
class CPlotwerk3D;

// The layout version of the documents this plug-in writes (its program
// descriptions name it as their progVersion).
constexpr double kWadeLayoutVersion = 2020.02;

// The entries of one verification kind; the current entry is the one at
// `active` when that is a valid position.
template <class T> struct WadeEntryList {
  int active = 0;
  std::vector<T> entries;

  T* Current() {
    return active >= 0 && static_cast<size_t>(active) < entries.size() ? &entries[active] : nullptr;
  }
  void Clear() {
    active = 0;
    entries.clear();
  }
};

// Where a pick in the 2D sketch leads on the main dialog.
enum class WadePickGrid {
  None,
  WoelGrid02,
  WoelGrid03,
  WoelGrid04,
  SturGrid02,
  SturGrid03,
  SturGrid04,
  FlasGrid02,
  FlasGrid03,
  FlasGrid04,
  RibaGrid02,
  RibaGrid04,
  BemaGrid02,
  BemaGrid03,
  PresGrid02,
  TfprGrid02,
  PresLoadDialog,   // the bearing-pressure load dialog, opened at the cell
  MateECGrid,       // the page's Eurocode material grid
  MateECGrid2,      // the page's second Eurocode material grid (the underpinning's)
  BemaGrid04,
};

struct WadePickTarget {
  int tab = -1;
  WadePickGrid grid = WadePickGrid::None;
  int row = -1;
  int column = -1;
};

// The target of a sketch element type (1 to 43); the partial-safety flag
// moves a few load rows down by one. Types without a target give tab -1.
WadePickTarget LookupWadePickTarget(int type, bool partialSafety);
// Load elements are marked filled.
bool IsWadeLoadElement(int type);

class CWadeData : public CBaseData {
 public:
  CWadeData();
  ~CWadeData() override;
  CWadeData(const CWadeData&) = delete;
  CWadeData& operator=(const CWadeData& other);

  // ---- overrides of the position data object
  void UpdateVariables() override;
  void ReadResults(int doc) override;
  void ReadData(int doc) override { ReadDocument(doc); }
  void WriteData(int doc) override;
  void SetDefaults() override;
  bool CheckInput(CStringArray& messages, int flag) override;
  // The input checks: one message per broken rule of every entry; true when
  // no message is an error (warnings do not count).
  bool CheckPlausibility(CPlauCtrlV2* list, int flag) override;
  // A pick in the 2D sketch: marks the element and, with a main dialog,
  // leads to the input of the picked value.
  virtual void OnDraftSelect(CWnd* sketch, int type, int ignored);

  // Reads the position: false without "input", else the partial-safety flag.
  bool ReadDocument(int doc);
  // After reading: every number of the control record, of the entries and
  // of the variables whose text in the file is no finite number (or no
  // whole number where a whole one is read) into m_unreadableNumbers, named
  // as its page names it, with the entry and where it stands in the file,
  // and into numbersThatAreNone: a calculation refuses the position and
  // writes nothing back.
  void NoteNumbersThatAreNone(int doc, int input);
  // Puts the texts of numbersThatAreNone back where a save wrote the value
  // they were read as.
  void KeepNumbersThatAreNone(int root);
  // Fills the result lists from "result" for the module's own kind.
  void ReadResultLists(int root, const CString& moduleName);
  void AddResultItem(int code, const CString& path, const std::vector<std::vector<CString>>& rows, int icon,
                     bool visible, const CString& text);

  // ---- small members
  CWadeDlg* GetMainDlg() const { return mainDialog; }
  CWadePreviewDlg* GetPreviewDlg() const { return previewDialog; }
  void SetMainDlg(CWadeDlg* dlg) { mainDialog = dlg; }
  void SetPreviewDlg(CWadePreviewDlg* dlg) { previewDialog = dlg; }
  // The one place that lets go of the windows, called by a window that is
  // going away with itself: the main dialog pointer is cleared when it is
  // `mainDlg`; the preview pointer and the pointers to its 2D, 3D and
  // result sketch controls when the preview is `preview`. A window that is
  // no longer the recorded one (a preview made again since) clears nothing,
  // and null arguments match nothing.
  void ForgetWindows(const CWadeDlg* mainDlg, const CWadePreviewDlg* preview);
  bool UpdateNormFlag();
  // The norm a new position starts in: the one of the user's norm family
  // ("defaultNorm" of the settings) that the control page offers, DIN
  // 1053-100 for the DIN family (and for a family the page has no norm
  // of), DIN EN 1996/NAD for both Eurocode families.
  static int NewPositionNorm();
  // Makes `norm` the position's norm with its load-combination norm and
  // partial-safety flag, as a template takes the norm of the settings.
  void StartInNorm(int norm);
  // Norm codes 15, 35 and 36: the Eurocode's engine computes the position
  // from its Eurocode records (SIA 266 as DIN EN 1996-1-1 with its annex).
  bool IsEurocode() const;

  // ---- sketches of the current entry of each kind
  // What the preview shows, drawn again: its 3D page the 3D sketch, its 2D
  // page the 2D sketch, its result page the selected result diagram; then
  // the three sketch windows are invalidated. Nothing without a preview.
  void RefreshDrafts(int flag) override;
  // The sketch of the kind the main dialog's tab shows (or showed last);
  // nothing without a main dialog. The argument is not used.
  void Draw2D(int flag) override;
  void Draw3D(int flag) override;
  // The id of the main dialog's selected tab; -1 without one.
  int MainDialogTab() const;
  // A tab id of the main dialog: a verification tab (2 to 8) becomes the
  // sketched kind, any other keeps the last one; then its 2D or 3D sketch.
  void DrawSketchOfTab(int selectedTab, bool threeD);
  // The result diagram of a result item code (-1: none); a code whose
  // diagram is shown (its low byte aside) draws nothing.
  void DrawResultGraphic(int code);
  // For every entry of the module's kind, the result diagrams whose picture
  // switch is set, each saved by the result control as an EMF picture under
  // a bare name (the result document's name without ".rtf", a suffix, the
  // zero-based entry index, ".emf") that the entry keeps; a picture that
  // cannot be saved leaves no file of that name and an empty name. Then the
  // input fingerprint is cleared. Nothing without a result document name or
  // a result control.
  void ExportResultDrafts() override;
  // The frame of every result diagram on the result control: cleared, the
  // text height from "schriftgrad2d", extents from the corners; then, for an
  // index with a result record and an entry, the content and the title
  // (translated title, " (", the entry's name, ")"). Nothing without a
  // result control. With `besideText`, the frame reaches right over that
  // text written half a text height right of x = besideFrom.
  void DrawResultFrame(const char* title, XY lowerLeft, XY upperRight, int index, size_t records,
                       const CString* entryName, const WadeResultContent& content, double besideFrom = 0,
                       const CString& besideText = CString());
  // The result diagrams of one entry (zero-based index) on the result control.
  void DrawWoelSystemResult(int index);
  void DrawSturSystemResult(int index);
  void DrawFlasSystemResult(int index);
  void DrawRibaSystemResult(int index);
  void DrawFlasDesignResult(int index);
  void DrawSturDesignResult(int index);
  void DrawRibaDesignResult(int index);
  void DrawBemaShearResult(int index);
  void DrawPresResult(int index);
  void DrawTfprResult(int index);
  void DrawBemaBendingResult(int index);
  void GetBemaSketch(WadeBemaSketch* sketch);
  void GetFlasSketch(WadeFlasSketch* sketch);
  void GetPresSketch(WadePresSketch* sketch);
  void GetTfprSketch(WadeTfprSketch* sketch);
  void GetRibaSketch(WadeRibaSketch* sketch);
  void GetSturSketch(WadeSturSketch* sketch);
  void GetWoelSketch(WadeWoelSketch* sketch);
  void DrawBemaSketch2D();
  void DrawBemaSketch3D();
  void DrawFlasSketch2D();
  void DrawFlasSketch3D();
  void DrawPresSketch2D();
  void DrawPresSketch3D();
  void DrawTfprSketch2D();
  void DrawTfprSketch3D();
  void DrawRibaSketch2D();
  void DrawRibaSketch3D();
  void DrawSturSketch2D();
  void DrawSturSketch3D();
  void DrawWoelSketch2D();
  void DrawWoelSketch3D();
  // The frame of every sketch: nothing without a control window; the
  // kind's message (2D) or an empty scene (3D) without an entry. Below the
  // views' frame the 2D sketch keeps `rowsBelow` text heights for their
  // dimensions' texts above the axis symbols.
  void DrawSketchFrame2D(const WadeSketchKind& kind, XY lowerLeft, XY upperRight, bool hasEntry,
                         const CString& title, const WadeSketchViews2D& views, double rowsBelow = 2.5);
  void DrawSketchFrame3D(const WadeSketchKind& kind, XY lowerLeft, XY upperRight, bool hasEntry,
                         const WadeSketchViews3D& body);
  // The preview's sketch controls when their windows exist, else null.
  CPlotwerk2D* SketchControl2D() const;
  CPlotwerk3D* SketchControl3D() const;

  // ---- position finders
  // Whether a position file's norm suits this position's (norm 9 takes any
  // but 10 and 15; other norms only their own).
  bool IsNormCompatible(CString path) const;
  // The arch, lintel or flat-lintel entries of the position files of the
  // current folder: one item per position, its entries as the sub-list.
  void FindWoelPositions(CComboItemList& list) const;
  void FindSturPositions(CComboItemList& list) const;
  void FindFlasPositions(CComboItemList& list) const;
  void ClearResultLists();
  void ClearWoelList() { woel.Clear(); }
  void ClearSturList() { stur.Clear(); }
  void ClearFlasList() { flas.Clear(); }
  CString TranslateData(const char* text) const;
  // Whether the position's module code is the given one (letter case aside).
  bool IsModule(const char* code) const { return m_strModuleName.CompareNoCase(code) == 0; }

  // ---- members, in order
  bool bPartialSafety = false;   // norm 10, 15, 35 or 36
  SteuRecord steu{"steu"};
  int eignung = 0;
  int schubnachweis = 0;
  // A partial-area position ("M9") is computed by norm code 10 whatever
  // other code it asked for (15 aside): the code asked for, 0 when it is
  // the one used. Kept in the document as "normwahl" of the section "tfpr",
  // so that the printout can name both.
  int normAsked = 0;
  WadeEntryList<WadeWoelItem> woel;
  WadeEntryList<WadeSturItem> stur;
  WadeEntryList<WadeFlasItem> flas;
  WadeEntryList<WadeRibaItem> riba;
  WadeEntryList<WadeBemaItem> bema;
  WadeEntryList<WadePresItem> pres;
  WadeEntryList<WadeTfprItem> tfpr;
  WadeResultLists resultLists;
  // A text of the position's file that a number was read from while it is
  // no finite number ("abc", "nan", "inf", "1e400") or, for a whole
  // number, no whole number: where it stands (the element's path below the
  // root, the n-th of its name among its siblings for an entry's "gruppe")
  // and the text, so that a save puts it back where the value in its stead
  // is still what it was read as (NoteNumbersThatAreNone).
  struct NumberThatIsNone {
    std::string element, attribute, text;
    int entry = 0;
  };
  std::vector<NumberThatIsNone> numbersThatAreNone;
  CPlotwerk2D* graph2D = nullptr;       // preview windows, not owned
  CPlotwerk3D* graph3D = nullptr;
  CPlotwerk2D* graphResult = nullptr;
  int lastSketchSection = 0;            // last verification tab whose sketch was drawn
  int masonryGroupCount = 0;            // groups of the masonry-unit library
  CWadeDlg* mainDialog = nullptr;       // not owned
  CWadePreviewDlg* previewDialog = nullptr;   // not owned

 private:
  // For lintels and flat lintels whose load comes from an arch: the arch
  // entries of their source positions into this position's arch list.
  template <class Item> void CopySourceArches(std::vector<Item>& entries);
};

// True for the norm codes that use partial safety factors (10, 15, 35, 36).
bool IsWadePartialSafetyNorm(int norm);

// The norm code a position of the module is computed by and its pages show:
// a partial-area position ("M9") by DIN 1053-100 (10) whatever other code
// it holds or asks for, SIA 266 (15) aside; any other position by its own.
int WadeComputedNorm(const CString& module, int norm);
