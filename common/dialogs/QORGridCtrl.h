// The input grid of every table of both plug-ins: typed cells (integer,
// double, check box, combo boxes, push button, formula number, radio
// button, rich text) with their formats and display factors, enabling and
// read-only marking, the Ex value operations for dependent inputs, the
// layout by relative column widths with an optional group-header grid and
// row marking, the hook operations that derived grids override, focus and
// Tab handling between grids, and the cell context menu.
//
// A typed cell has a record keyed by row x 65536 + column, formed in 64 bits
// so that no two cells share one. An operation on a cell outside the grid
// does nothing and answers as for a cell of another kind.
#pragma once

#include <GridCtrl.h>

#include "CDouble.h"
#include "QORGridCells.h"

#include <vector>

class CQORGridCtrl : public CGridCtrl {
  DECLARE_DYNCREATE(CQORGridCtrl)
 public:
  // Cell kinds; 8 is no kind of the grid.
  typedef int preDefCellType;
  enum {
    CT_TEXT = 0,
    CT_INT = 1,
    CT_DOUBLE = 2,
    CT_CHECK = 3,
    CT_COMBO = 4,
    CT_COMBOLIST = 5,
    CT_BUTTON = 6,
    CT_CDOUBLE = 7,
    CT_RADIO = 9,
    CT_RICH = 10,
  };

  // The record of a typed cell; owns its CDouble.
  struct cellInfo {
    cellInfo(int r, int c) : row(r), col(c) {}
    ~cellInfo() { delete pCDouble; }
    cellInfo(const cellInfo&) = delete;
    cellInfo& operator=(const cellInfo&) = delete;
    int row, col;
    preDefCellType type = CT_DOUBLE;
    CString strInputFormat;
    CString strDisplayFormat;
    double dFactor = 1.0;
    CDouble* pCDouble = NULL;
    CGridNumberFormat inputFormat, displayFormat;   // the two formats, parsed
  };

  // A context-menu entry for a range of cells (bounds included).
  struct menuItem {
    int nRowFrom, nColFrom, nRowTo, nColTo;
    CString strText;
    UINT nID;
    BOOL bCheck;
  };

  CQORGridCtrl();
  ~CQORGridCtrl() override;

  // ---- kinds and formats
  preDefCellType GetCellType(int row, int col);
  preDefCellType SetCellType(int row, int col, preDefCellType type);
  void SetCellFormat(int row, int col, LPCTSTR inputFormat, LPCTSTR displayFormat, double factor);
  void SetCellTypeFormat(int row, int col, preDefCellType type, LPCTSTR displayFormat);
  const cellInfo* GetCellInfo(int row, int col) const;

  // ---- values by kind (setters return the previous value)
  CString GetText(int row, int col);
  CString SetText(int row, int col, LPCTSTR text);
  int GetInt(int row, int col);
  int SetInt(int row, int col, int value);
  double GetDouble(int row, int col);
  double SetDouble(int row, int col, double value);
  CDouble GetCDouble(int row, int col);
  CDouble SetCDouble(int row, int col, const CDouble& value);
  // A formula cell whose text is no number (shown marked).
  BOOL IsNoNumberCell(int row, int col);
  BOOL GetCheck(int row, int col);
  BOOL SetCheck(int row, int col, BOOL check);
  BOOL GetRadio(int row, int col);
  BOOL SetRadio(int row, int col, BOOL radio);
  CString GetComboText(int row, int col);
  CString SetComboText(int row, int col, LPCTSTR text);
  int GetComboIndex(int row, int col);
  int SetComboIndex(int row, int col, int index);
  int GetComboOptions(int row, int col, CStringArray& options);
  void SetComboOptions(int row, int col, const CStringArray& options);
  void SetComboOptions(int row, int col, const CStringArray* options);
  CString GetButtonText(int row, int col);
  CString SetButtonText(int row, int col, LPCTSTR text);
  CString GetRichText(int row, int col);
  CString SetRichText(int row, int col, LPCTSTR text);
  void SetRichHeaderText(int row, int col, LPCTSTR text);

  // ---- values that respect disabled cells
  int GetIntEx(int row, int col, int* value, BOOL onlyEnabled = TRUE);
  double GetDoubleEx(int row, int col, double* value, BOOL onlyEnabled = TRUE);
  int GetCheckEx(int row, int col, int* value, BOOL onlyEnabled = TRUE);
  bool GetCheckEx(int row, int col, bool* value, BOOL onlyEnabled = TRUE);
  int GetRadioEx(int row, int col, int* value, BOOL onlyEnabled = TRUE);
  bool GetRadioEx(int row, int col, bool* value, BOOL onlyEnabled = TRUE);
  int GetComboIndexEx(int row, int col, int* value, BOOL onlyEnabled = TRUE);
  CString GetComboTextEx(int row, int col, CString* value, BOOL onlyEnabled = TRUE);
  CString GetTextEx(int row, int col, CString* value, BOOL onlyEnabled = TRUE);
  CDouble GetCDoubleEx(int row, int col, CDouble* value, BOOL onlyEnabled = TRUE);
  CDouble GetCDoubleEx(int row, int col, CDouble oldValue);
  void SetIntEx(int row, int col, const int* value, BOOL onlyEnabled = TRUE);
  void SetDoubleEx(int row, int col, const double* value, BOOL onlyEnabled = TRUE);
  void SetComboTextEx(int row, int col, const CString* value, BOOL onlyEnabled = TRUE);
  void SetTextEx(int row, int col, const CString* value, BOOL onlyEnabled = TRUE);
  void SetCDoubleEx(int row, int col, const CDouble* value, BOOL onlyEnabled = TRUE);
  CDouble SetCDoubleEx(int row, int col, CDouble* value, BOOL clear);
  void SetCheckEx(int row, int col, const int* value, BOOL onlyEnabled = TRUE);
  void SetCheckEx(int row, int col, const bool* value, BOOL onlyEnabled = TRUE);
  void SetRadioEx(int row, int col, const int* value, BOOL onlyEnabled = TRUE);
  void SetRadioEx(int row, int col, const bool* value, BOOL onlyEnabled = TRUE);
  int SetComboIndexEx(int row, int col, int index, BOOL onlyEnabled = TRUE);

  // ---- change tests
  BOOL IsIntChanged(int row, int col, int oldValue, BOOL onlyEnabled = TRUE);
  BOOL IsDoubleChanged(int row, int col, double oldValue, BOOL onlyEnabled = TRUE);
  BOOL IsCDoubleChanged(int row, int col, CDouble oldValue, BOOL onlyEnabled = TRUE);
  BOOL IsTextChanged(int row, int col, CString oldValue, BOOL onlyEnabled = TRUE);

  // ---- appearance
  void SetCellAlign(int row, int col, int align);
  void SetTextCentered(int row, int col, LPCTSTR text);
  void SetCellColors(int row, int col, COLORREF text, COLORREF back);
  void SetCellTextColor(int row, int col, COLORREF text);
  void SetCellFont(int row, int col, LPCTSTR face, BOOL italic, BOOL underline, int height, int weight);
  void SetCellFontStyle(int row, int col, BOOL underline, BOOL italic, BOOL bold);
  CString SetSymbolText(int row, int col, LPCTSTR text, BOOL symbol);
  void SetSymbolTextCentered(int row, int col, LPCTSTR text, BOOL symbol);

  // ---- enabling and read-only
  void EnableCell(int row, int col, BOOL enable);
  void EnableCellEx(int row, int col, BOOL enable, BOOL clear);
  void EnableColumn(int col, BOOL enable);
  void EnableRow(int row, BOOL enable);
  void EnableGrid(BOOL enable);
  void EnableGridEx(int keyColumns, BOOL enable);
  void SetCellReadOnly(int row, int col, BOOL readOnly);
  void SetColumnReadOnly(int col, BOOL readOnly);
  BOOL IsCellEnabled(int row, int col);
  BOOL IsCellReadOnly(int row, int col) { return !IsCellEnabled(row, col); }

  // ---- layout
  void InitLayout(int rows, int cols, int fixedRows, int fixedCols);
  void ChangeRowCount(int rows);
  void AddRow() { ChangeRowCount(m_nLayoutRows + 1); }
  void RemoveLastRow() { ChangeRowCount(m_nLayoutRows - 1); }
  void SetRelColumnWidth(int col, int width);
  void ShowColumn(int col, BOOL show, BOOL adjust = TRUE);
  BOOL IsColumnVisible(int col) const;
  void ShowRow(int row, BOOL show);
  BOOL IsRowVisible(int row) const { return GetRowHeight(row) > 0; }
  BOOL IsCellShown(int row, int col);
  void AdjustColumnWidths();
  // Rows a pixel or so taller together than the grid's window give up a
  // pixel each, so that no bar stands beside rows that all show.
  void FitRowsToWindow();
  void SetGroupCaption(int col, LPCTSTR text);
  void MarkRow(int row);
  int GetMarkedRow() const { return m_nMarkedRow; }
  void InvalidateGrid(BOOL erase = TRUE);
  int GetGroupHeaderHeight();
  int GetTotalRowHeight();
  void SetGroupHeaderText(int col, LPCTSTR text);
  CGridCtrl* GetGroupHeader() { return m_GroupHeader.m_hWnd ? &m_GroupHeader : NULL; }
  void SetGroupHeaderFlag(BOOL set) { m_bGroupHeader = set; }
  int GetRelColumnWidth(int col) const;
  const std::vector<CQORGridCtrl*>& GetLinkedGrids() const { return m_arLinkedGrids; }
  void AddLinkedGrid(CQORGridCtrl* grid);

  // ---- hooks and context menu
  void GotoCell(int row, int col);
  void AddMenuItem(int rowFrom, int colFrom, int rowTo, int colTo, LPCTSTR text, UINT id, BOOL check = FALSE);
  void AddMenuItem(LPCTSTR text, UINT id, BOOL check = FALSE);
  void RemoveAllMenuItems() { m_arMenuItems.clear(); }
  void AddRowMenu(int lastCol = -1);
  const std::vector<menuItem>& GetMenuItems() const { return m_arMenuItems; }
  // Whether a Tab from the previous grid enters this one backwards.
  void SetEnteredBackwards(BOOL backwards) { m_bEnteredBackwards = backwards ? 1 : 0; }
  // True while the focus cell moves without a choice of the person: the grid
  // took the focus (Tab from another control) or a key moved the focus
  // cell. OnCellSelecting then shows the cell; an entry list chooses no row.
  bool IsFocusMove() const { return m_bFocusEntry || IsMovingByKey(); }

  // Overrides of the kit's virtual operations.
  void OnCheckChanged(int row, int col) override;
  void OnComboSelected(int row, int col, int index) override;
  void OnButtonClicked(int row, int col) override;
  void OnCellSelecting(int row, int col) override;
  void OnKeyDone(int row, int col, UINT key) override;
  CString GetCellTipText(int row, int col) override;
  void OnEditCell(int row, int col, CPoint point, UINT nChar) override;
  void OnEndEditCell(int row, int col, CString text) override;
  BOOL OnTabOut(int row, int col, BOOL shift) override;
  void OnDraw(CDC* pDC) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;

  // The grid's own virtual operations, in slot order.
  virtual void InitGrid();
  virtual void OnCellChanged(int row, int col, preDefCellType type);
  virtual void OnCellEditStarted(int row, int col, preDefCellType type);
  virtual void OnCellClicked(int row, int col);
  virtual void InitRow(int row);
  virtual void OnMenuCommand(int row, int col, UINT id);

  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

 protected:
  cellInfo* FindInfo(int row, int col) const;
  cellInfo* FindInfo(int row, int col, preDefCellType type) const;
  void RemoveInfo(int row, int col);
  // Forgets the records of cells the grid no longer has.
  void RemoveInfoOutside();
  void SetUnderline(int row, int col, BOOL underline);
  // A formula cell's text from its number: the value in the display format,
  // underlined for a formula; a formula that is no number as its own text,
  // in red.
  void ShowCDouble(int row, int col, cellInfo& info);
  // The fixed cells' text, here and in the group header: black, grey for a
  // disabled grid.
  void ColourFixedText(BOOL enable);
  void LeaveLinks();
  template <class Cell>
  Cell* CellAs(int row, int col) {
    return dynamic_cast<Cell*>(GetCell(row, col));
  }
  // Runs a handler of the kit with m_bMouseAction set, so that the hooks it
  // calls know the mouse caused them.
  template <class Handler>
  void AsMouseAction(Handler handler) {
    m_bMouseAction = 1;
    handler();
    m_bMouseAction = 0;
  }
  // The cell as a `Cell` when it is of the kind `type`, else NULL.
  template <class Cell>
  Cell* CellOfType(int row, int col, preDefCellType type) {
    return FindInfo(row, col, type) ? CellAs<Cell>(row, col) : NULL;
  }
  // The check and radio accessors: the state of the box cell of the kind
  // `type` (FALSE for another cell); setting it redraws the cell and
  // answers the previous state (FALSE for another cell).
  template <class Cell>
  BOOL GetBoxState(int row, int col, preDefCellType type) {
    EndEditing();
    Cell* cell = CellOfType<Cell>(row, col, type);
    return cell ? cell->IsOn() : FALSE;
  }
  template <class Cell>
  BOOL SetBoxState(int row, int col, preDefCellType type, BOOL on) {
    Cell* cell = CellOfType<Cell>(row, col, type);
    if (!cell) return FALSE;
    BOOL previous = cell->SetOn(on);
    RedrawCell(row, col);
    return previous;
  }
  // A combo cell: of the kind CT_COMBO or CT_COMBOLIST.
  bool IsComboCell(int row, int col);
  CGridCellCombo* ComboCell(int row, int col) {
    return IsComboCell(row, col) ? CellAs<CGridCellCombo>(row, col) : NULL;
  }

  // fields, in order
  CMap<LONGLONG, LONGLONG, cellInfo*, cellInfo*> m_mapCellInfo;
  std::vector<menuItem> m_arMenuItems;
  int m_nLayoutRows = -1, m_nLayoutCols = -1, m_nLayoutFixedRows = -1, m_nLayoutFixedCols = -1;
  int m_nMarkedRow = -1;
  std::vector<int> m_arRelWidths, m_arColVisible, m_arSavedHeights;
  CGridCtrl m_GroupHeader;
  CStringArray m_arGroupCaptions;
  RECT m_rcHeader{};
  int m_bLaidOut = 0;
  int m_bGroupHeader = 0;
  int m_bInEndEdit = 0;
  std::vector<CQORGridCtrl*> m_arLinkedGrids;
  BYTE m_bEntered = 0, m_bEnteredBackwards = 0, m_bMouseAction = 0, m_bFocusEntry = 0;
  // The in-place edit under way: its cell, the text the cell showed before
  // it and the text its editor opened with. An edit that ends on that text
  // (nothing typed, nothing picked) changes nothing.
  CCellID m_editStartCell;
  CString m_strShownBeforeEdit, m_strEditorStartText;

  DECLARE_MESSAGE_MAP()
};

// The formula cell among the input grids on `page` (its direct children)
// that shows a text that is no number, `formula`: the grid, with the cell's
// row and column; null when no grid shows it. The input checks lead there.
CQORGridCtrl* FindNoNumberCell(CWnd* page, const CString& formula, int& row, int& col);
