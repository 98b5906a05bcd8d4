// The Pagix editor's table editor: the rows of the table being edited, the
// number of columns and rows, the total width and how it is changed. The
// first row's columns are drawn in a 2D sketch control in which the user
// picks a column (and deletes it or inserts one beside it from the
// control's menu) or a border (and drags it). Layouts are saved to and
// loaded from table templates (".ttp").
#pragma once

#include <OleRichEditCtrl.h>
#include <afxwin.h>
#include <plotwerk2d.h>

constexpr UINT IDD_PAGIX_GRID = 11503;
constexpr int IDC_PAGIX_GRID_WIDTH_TEXT = 1016;
constexpr int IDC_PAGIX_GRID_NEW_WIDTH = 1017;
constexpr int IDC_PAGIX_GRID_WIDTH_MODE = 1018;
constexpr int IDC_PAGIX_GRID_APPLY_WIDTH = 1019;
constexpr int IDC_PAGIX_GRID_APPLY = 1021;
constexpr int IDC_PAGIX_GRID_HELP = 1022;
constexpr int IDC_PAGIX_GRID_SKETCH = 11522;
constexpr int IDC_PAGIX_GRID_COLS = 11549;
constexpr int IDC_PAGIX_GRID_ROWS = 11550;
constexpr int IDC_PAGIX_GRID_SAVE = 11555;
constexpr int IDC_PAGIX_GRID_LOAD = 11556;

class CPagixGridDlg : public CDialog {
  DECLARE_DYNAMIC(CPagixGridDlg)
 public:
  explicit CPagixGridDlg(CWnd* parent = NULL);

  // The table being edited, owned; rows marked deleted leave the text when
  // the table is written back.
  CArray<COleRichEditCtrl::CRtfTableRow, const COleRichEditCtrl::CRtfTableRow&> m_Rows;
  CString m_strWidthText;      // the current total width
  double m_dNewWidth = 16.0;   // the total width wanted, cm
  int m_nWidthMode = 0;        // 0 all columns, 1 the first, 2 the last
  int m_nCols = 0;
  int m_nRows = 0;
  CPlotwerk2D m_Sketch;
  int m_nSelected = 0;         // element last picked in the sketch

  BOOL OnInitDialog() override;
  // Draws the table and shows its width and counts.
  void DrawTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnApplyCounts();
  afx_msg void OnApplyWidth();
  afx_msg void OnSaveTemplate();
  afx_msg void OnLoadTemplate();
  afx_msg void OnHelp();
  // Events of the sketch control.
  void OnSketchDrag(double dx, double dy);
  void OnSketchPick(long element, double x, double y, BOOL shift, BOOL control);
  void OnSketchMenu(long command);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

 private:
  void Highlight();
  int FirstRowColumns() const;
  CString Text(const char* text) const;
};

// Writes the rows back into `rtf`, from the last row to the first: a row
// taken from the text replaces its old text (a deleted one is removed), a
// new row goes in front of `anchor` ("\par}" for a new table, the last "}"
// otherwise; `fromEnd` searches it from the end).
void PagixWriteTableRows(const CArray<COleRichEditCtrl::CRtfTableRow, const COleRichEditCtrl::CRtfTableRow&>& rows,
                         CString& rtf, const char* anchor, bool fromEnd);
