// The Pagix editor's table editor: the rows of the table being edited, the
// number of columns and rows, the total width and how it is changed.
#pragma once

#include <afxwin.h>
#include <OleRichEditCtrl.h>

constexpr UINT IDD_PAGIX_GRID = 11503;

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
  int m_nSelected = 0;         // element last picked in the sketch
};
