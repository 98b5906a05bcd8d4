// The two bases of the wall-details dialogs: the dialog base CDlgBaseWade
// (pages, pop-ups, the preview window and its pages), which gives a dialog
// its data object, and the grid base CQORGridCtrlWade, which binds an input
// grid to the data object and exchanges its cells with it.
//
// Every text of these dialogs passes Linguor with "QOR Eingabe", the
// dictionary "borvik_i_wand" and a section per dialog (WadeDlgText).
#pragma once

#include <DlgBase.h>
#include <QORGridCtrl.h>
#include <WadeData.h>

#include <initializer_list>

class CDlgBaseWade;

// Application and dictionary of the wall-details dialogs.
inline constexpr char kWadeDlgApp[] = "QOR Eingabe";
inline constexpr char kWadeDlgDictionary[] = "borvik_i_wand";

// A text of the dialogs, translated in the dialog's section.
CString WadeDlgText(const char* section, const char* text);
// The window's text and the texts of its controls, translated in the section.
void WadeDlgTranslateWindow(const char* section, HWND window);
// Hands the (translated) name of a help text to the host's help callback;
// nothing while the host has registered none.
void WadeShowHelp(const char* section, const char* rtfName);

// The colour a marked element of the 2D sketch gets back when the mark
// moves on (the sketch's colour of pickable elements).
constexpr COLORREF kWadePickableColour = 0xC04040;

// An input grid of the wall-details dialogs.
class CQORGridCtrlWade : public CQORGridCtrl {
 public:
  CQORGridCtrlWade() = default;
  ~CQORGridCtrlWade() override = default;

  // Rows, columns and headings.
  void InitGrid() override = 0;
  // A changed cell is stored at once: the framework's selection behaviour
  // for the cell, then ExchangeData(TRUE); nothing with the no-store flag.
  void OnCellChanged(int row, int col, preDefCellType type) override;
  // Cell kinds and formats of one row.
  void InitRow(int row) override = 0;
  // TRUE: the cells into the data object; FALSE: the cells from it.
  virtual void ExchangeData(BOOL save) = 0;

  CWadeData* GetWadeData() const { return m_pData; }
  void SetWadeData(CWadeData* data) { m_pData = data; }
  bool IsNoStore() const { return m_bNoStore; }
  void SetNoStore(bool noStore) { m_bNoStore = noStore; }

 protected:
  // The layout of a value grid: no fixed rows or columns, the relative
  // column widths, row 0 hidden and the title as the group caption of
  // column 0, translated in the section.
  void InitValueLayout(int rows, int cols, std::initializer_list<int> widths, const char* section, const char* title);
  // Makes the cells of a row before `valueCol` read-only labels.
  void MakeLabelsReadOnly(int row, int valueCol);
  // Registers the value take-over ("Lastübernahme", command 6) for a cell
  // range, translated in the section.
  void AddTakeOverMenu(int rowFrom, int col, int rowTo, const char* section);
  // The value take-over of one cell: the single-value dialog picks a value
  // of another position; on OK the grid stores, the value becomes one of
  // the position's variables and the cell's formula, and the variables page
  // and the sketches follow.
  void TakeOverValue(int row, int col);
  // Marks the sketch element of the selected cell (0 only removes the mark).
  void MarkElement(int element, bool filled);
  // The sketches after a change of a value.
  void RefreshDrafts();

  CWadeData* m_pData = nullptr;   // not owned
  bool m_bNoStore = false;
};

// What a pick in the sketch or a plausibility message leads to on a page.
struct WadePageTarget {
  CQORGridCtrl* grid = nullptr;   // the grid holding the cell, or null
  bool loadDialog = false;        // the page's load dialog, opened at the cell
};

// The base of every wall-details page, pop-up and preview window.
class CDlgBaseWade : public CDlgBase {
 public:
  explicit CDlgBaseWade(UINT templateId, CWnd* parent = NULL);
  ~CDlgBaseWade() override = default;

  // The data object (not owned; a wall-details data object, any other is
  // taken as none); the main dialog sets it before any window exists.
  void SetData(CBaseData* data) override;
  CWadeData* GetData() const { return m_pData; }

  // Binds the grid to the data object, lays it out and fills it.
  void AttachGrid(CQORGridCtrlWade* grid, CWadeData* data);

  // A page's exchange with the data object: its controls and grids store
  // (TRUE) or load (FALSE). Here: the dialog's own data exchange.
  virtual BOOL UpdateData(BOOL save = TRUE);
  // Enables the page's input by the data object (after a document came in).
  virtual void UpdateControls() {}
  // Shows the grids that depend on the norm.
  virtual void ShowNormGrids() {}
  // The value grids of an entry-list page follow the chosen row: enabled
  // for an entry, disabled and emptied for the empty row.
  virtual void EnableEntryGrids(BOOL /*hasEntry*/) {}
  // Where a sketch pick or a plausibility message leads on this page; the
  // page answers for the grids it has (null otherwise).
  virtual WadePageTarget LookupTarget(WadePickGrid /*which*/) { return {}; }
  // Opens the page's load dialog at a cell (pages with a load dialog).
  virtual void OpenLoadDlg(int /*row*/, int /*col*/) {}

  // The focus request of the bearing-pressure load dialog.
  int m_nFocusFlag = -1;
  int m_nFocusRow = -1;
  int m_nFocusCol = -1;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);

  CWadeData* m_pData = nullptr;   // not owned

  DECLARE_MESSAGE_MAP()
};

// A page of the main dialog: Enter and Escape close nothing.
class CWadePageBase : public CDlgBaseWade {
 public:
  using CDlgBaseWade::CDlgBaseWade;

 protected:
  void OnOK() override {}
  void OnCancel() override {}
};
