// The grid control kit: a grid window of cells ("MFCGridCtrl"), its cell
// classes made by run-time class, the in-place editors on the platform's
// edit and combo box, and the title tip.
//
// A grid holds rows x columns cell objects; the first rows and columns may
// be fixed (headings). Cells keep text, state word (GVIS_*), DrawText
// format, colours (CLR_DEFAULT: the matching default cell's), an optional
// font and their own coordinates. Four default cells (normal, fixed row,
// fixed column, fixed corner) give the colours and the font of cells that
// have none. The grid draws into the recording device context of the
// window system, scrolls with the window's scroll bars, keeps a focus cell
// and an optional selection, and edits a cell in place.
//
// Beyond the published kit the grid has two switches (Tab handling,
// single-click editing), notification hooks that a derived grid overrides
// (OnCheckChanged, OnComboSelected, OnButtonClicked, OnCellSelecting,
// OnKeyDone, GetCellTipText, OnTabOut, and OnRButtonUp as a virtual that
// the in-place editors also reach), and keyboard navigation over editable
// cells (FindNextEditableCell, FindPrevEditableCell, GetNextEditableCell,
// GetNextCellDown). Cells answer IsEditable and OnSpaceKey.
//
// Keys and clicks move and edit as in a spreadsheet, the same in every
// grid: Tab goes along the row (then to the next row), Enter after an edit
// down the column (then to the top of the next column), the way a page of
// label and value columns is read. A click on a cell selects it with its
// whole text, so that typing replaces the value; a second click places the
// caret, and F2 opens the editor with the caret at the end of the text.
//
// Printing and drag-and-drop exist as operations and do nothing here
// (nothing is set up for them headless). Copy, cut and paste move the
// selected range as tab-separated CF_TEXT through the process clipboard.
#pragma once

#include <afxwin.h>

#include <vector>

class CGridCtrl;

// Cell state bits.
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010
#define GVIS_FIXEDROW 0x0020
#define GVIS_FIXEDCOL 0x0040
#define GVIS_MODIFIED 0x0080

// GV_ITEM mask bits.
#define GVIF_TEXT 0x0001
#define GVIF_IMAGE 0x0002
#define GVIF_PARAM 0x0004
#define GVIF_STATE 0x0008
#define GVIF_BKCLR 0x0010
#define GVIF_FGCLR 0x0020
#define GVIF_FORMAT 0x0040
#define GVIF_FONT 0x0080
#define GVIF_MARGIN 0x0100
#define GVIF_ALL (GVIF_TEXT | GVIF_IMAGE | GVIF_PARAM | GVIF_STATE | GVIF_BKCLR | GVIF_FGCLR | GVIF_FORMAT | GVIF_FONT | GVIF_MARGIN)

// Notifications to the grid's parent (WM_NOTIFY with NM_GRIDVIEW).
#define GVN_FIRST (0U - 880U)
#define GVN_BEGINDRAG (GVN_FIRST - 1)
#define GVN_BEGINLABELEDIT (GVN_FIRST - 2)
#define GVN_ENDLABELEDIT (GVN_FIRST - 3)
#define GVN_SELCHANGING (GVN_FIRST - 4)
#define GVN_SELCHANGED (GVN_FIRST - 5)

// The control id of the in-place editors (children of the grid).
#define IDC_INPLACE_CONTROL 8

// The window class of the grid, registered by the library.
#define GRIDCTRL_CLASSNAME "MFCGridCtrl"
#define TITLETIP_CLASSNAME "ZTitleTip"

// A cell position; (-1, -1) is none.
class CCellID {
 public:
  explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
  int IsValid() const { return row >= 0 && col >= 0; }
  int operator==(const CCellID& other) const { return row == other.row && col == other.col; }
  int operator!=(const CCellID& other) const { return !(*this == other); }
  int row, col;
};

// A block of cells, bounds included; (-1, -1, -1, -1) is empty.
class CCellRange {
 public:
  CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
      : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol) {}
  void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1) {
    m_nMinRow = nMinRow; m_nMinCol = nMinCol; m_nMaxRow = nMaxRow; m_nMaxCol = nMaxCol;
  }
  int IsValid() const { return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol; }
  int InRange(int row, int col) const {
    return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
  }
  int InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  int Count() const { return IsValid() ? (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1) : 0; }
  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }
  int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
  int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }
  CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }
  int operator==(const CCellRange& r) const {
    return m_nMinRow == r.m_nMinRow && m_nMinCol == r.m_nMinCol && m_nMaxRow == r.m_nMaxRow && m_nMaxCol == r.m_nMaxCol;
  }
  int operator!=(const CCellRange& r) const { return !(*this == r); }

 protected:
  int m_nMinRow, m_nMinCol, m_nMaxRow, m_nMaxCol;
};

// One cell's attributes, for GetItem / SetItem.
struct GV_ITEM {
  UINT mask = 0;
  int row = 0, col = 0;
  UINT nState = 0;
  DWORD nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = CLR_DEFAULT;
  COLORREF crFgClr = CLR_DEFAULT;
  LPARAM lParam = 0;
  LOGFONT lfFont{};
  UINT nMargin = 0;
  CString strText;
};

// WM_NOTIFY of the grid: the cell of the notification.
struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};

// GVN_ENDLABELEDIT from an in-place editor to the grid: the cell, the text
// (item.strText) and the key that ended the edit (item.lParam; 0 for none).
struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

// --------------------------------------------------------------- cells

class CGridCellBase : public CObject {
  DECLARE_DYNAMIC(CGridCellBase)
 public:
  CGridCellBase();
  ~CGridCellBase() override;

  virtual void SetText(LPCTSTR szText) = 0;
  virtual void SetImage(int nImage) = 0;
  virtual void SetData(LPARAM lParam) = 0;
  virtual void SetState(DWORD nState) { m_nState = nState; }
  virtual void SetFormat(DWORD nFormat) = 0;
  virtual void SetTextClr(COLORREF clr) = 0;
  virtual void SetBackClr(COLORREF clr) = 0;
  virtual void SetFont(const LOGFONT* plf) = 0;
  virtual void SetMargin(UINT nMargin) = 0;
  virtual void SetGrid(CGridCtrl* pGrid) = 0;
  virtual void SetCoords(int nRow, int nCol) = 0;

  virtual LPCTSTR GetText() const = 0;
  virtual LPCTSTR GetTipText() const { return GetText(); }
  virtual int GetImage() const = 0;
  virtual LPARAM GetData() const = 0;
  virtual DWORD GetState() const { return m_nState; }
  virtual DWORD GetFormat() const = 0;
  virtual COLORREF GetTextClr() const = 0;
  virtual COLORREF GetBackClr() const = 0;
  // The cell's own font, else the default cell's.
  virtual const LOGFONT* GetFont() const = 0;
  virtual UINT GetMargin() const = 0;
  virtual CGridCtrl* GetGrid() const = 0;
  virtual CWnd* GetEditWnd() const = 0;
  virtual CGridCellBase* GetDefaultCell() const;

  virtual BOOL IsDefaultFont() const = 0;
  virtual BOOL IsEditing() const = 0;
  virtual BOOL IsFocused() const { return (m_nState & GVIS_FOCUSED) != 0; }
  virtual BOOL IsFixed() const { return (m_nState & GVIS_FIXED) != 0; }
  virtual BOOL IsFixedCol() const { return (m_nState & GVIS_FIXEDCOL) != 0; }
  virtual BOOL IsFixedRow() const { return (m_nState & GVIS_FIXEDROW) != 0; }
  virtual BOOL IsSelected() const { return (m_nState & GVIS_SELECTED) != 0; }
  virtual BOOL IsReadOnly() const { return (m_nState & GVIS_READONLY) != 0; }
  virtual BOOL IsModified() const { return (m_nState & GVIS_MODIFIED) != 0; }
  virtual BOOL IsDropHighlighted() const { return (m_nState & GVIS_DROPHILITED) != 0; }
  // Whether keyboard navigation may stop at the cell: not read-only.
  virtual BOOL IsEditable() const { return !IsReadOnly(); }
  // The Space key on the focus cell; TRUE when the cell used it.
  virtual BOOL OnSpaceKey() { return FALSE; }

  // Takes over text, image, data, state, format, colours, font and margin.
  virtual void operator=(const CGridCellBase& cell);

  virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
  virtual BOOL GetTextRect(LPRECT pRect);
  virtual BOOL GetTipTextRect(LPRECT pRect) { return GetTextRect(pRect); }
  virtual CSize GetTextExtent(LPCTSTR str, CDC* pDC = NULL);
  virtual CSize GetCellExtent(CDC* pDC);

  virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) { return FALSE; }
  virtual BOOL ValidateEdit(LPCTSTR str) { return TRUE; }
  virtual void EndEdit() {}
  virtual BOOL PrintCell(CDC* pDC, int nRow, int nCol, CRect rect) { return FALSE; }
  virtual void OnEndEdit() {}

  // Mouse on the cell; points are relative to the cell's top left.
  virtual void OnMouseEnter() {}
  virtual void OnMouseOver() {}
  virtual void OnMouseLeave() {}
  virtual void OnClick(CPoint PointCellRelative) {}
  virtual void OnClickDown(CPoint PointCellRelative) {}
  virtual void OnRClick(CPoint PointCellRelative) {}
  virtual void OnDblClick(CPoint PointCellRelative) {}

 protected:
  // Selects the cell's font and the text colour, then draws the text (with
  // `showText`) into the text rectangle of `rect`.
  void DrawCellText(CDC* pDC, CRect rect, COLORREF colour, BOOL showText);

  DWORD m_nState = 0;
};

class CGridCell : public CGridCellBase {
  DECLARE_DYNCREATE(CGridCell)
 public:
  CGridCell();
  ~CGridCell() override;

  void SetText(LPCTSTR szText) override { m_strText = szText ? szText : ""; }
  void SetImage(int nImage) override { m_nImage = nImage; }
  void SetData(LPARAM lParam) override { m_lParam = lParam; }
  void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
  void SetTextClr(COLORREF clr) override { m_crFgClr = clr; }
  void SetBackClr(COLORREF clr) override { m_crBkClr = clr; }
  void SetFont(const LOGFONT* plf) override;
  void SetMargin(UINT nMargin) override { m_nMargin = nMargin; }
  void SetGrid(CGridCtrl* pGrid) override { m_pGrid = pGrid; }
  void SetCoords(int nRow, int nCol) override { m_nRow = nRow; m_nCol = nCol; }

  LPCTSTR GetText() const override { return m_strText; }
  int GetImage() const override { return m_nImage; }
  LPARAM GetData() const override { return m_lParam; }
  DWORD GetFormat() const override;
  COLORREF GetTextClr() const override { return m_crFgClr; }
  COLORREF GetBackClr() const override { return m_crBkClr; }
  const LOGFONT* GetFont() const override;
  UINT GetMargin() const override;
  CGridCtrl* GetGrid() const override { return m_pGrid; }
  CWnd* GetEditWnd() const override { return m_pEditWnd; }
  BOOL IsDefaultFont() const override { return m_plfFont == NULL; }
  BOOL IsEditing() const override { return m_bEditing; }

  int GetRow() const { return m_nRow; }
  int GetCol() const { return m_nCol; }

  BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
  void EndEdit() override;
  void OnEndEdit() override;

 protected:
  // Keeps a just made in-place editor; one whose window could not be made
  // is deleted and the cell stops editing. Returns whether it was kept.
  BOOL KeepEditor(CWnd* editor);

  CString m_strText;
  LPARAM m_lParam = 0;
  int m_nImage = -1;
  DWORD m_nFormat = 0;
  COLORREF m_crFgClr = CLR_DEFAULT;
  COLORREF m_crBkClr = CLR_DEFAULT;
  LOGFONT* m_plfFont = NULL;
  UINT m_nMargin = 0;
  BOOL m_bEditing = FALSE;
  CGridCtrl* m_pGrid = NULL;
  CWnd* m_pEditWnd = NULL;
  int m_nRow = -1, m_nCol = -1;
  friend class CGridCtrl;
  friend class CGridCellBase;
};

// The grid's default cells: the attributes of cells that set none, and the
// default width and height of new rows and columns.
class CGridDefaultCell : public CGridCell {
  DECLARE_DYNCREATE(CGridDefaultCell)
 public:
  CGridDefaultCell();
  void SetFont(const LOGFONT* plf) override;
  const LOGFONT* GetFont() const override { return &m_lfFont; }
  DWORD GetFormat() const override { return m_nFormat; }
  int GetWidth() const { return m_Size.cx; }
  int GetHeight() const { return m_Size.cy; }
  void SetWidth(int nWidth) { m_Size.cx = nWidth; }
  void SetHeight(int nHeight) { m_Size.cy = nHeight; }

 protected:
  CSize m_Size;
  LOGFONT m_lfFont{};
};

// A cell with a box the window system draws (a check box, a radio button)
// and an on/off state: a click in the box or Space toggles it, unless the
// cell is disabled, and the grid's OnCheckChanged follows.
class CGridCellBox : public CGridCell {
  DECLARE_DYNAMIC(CGridCellBox)
 public:
  // Both return the previous value and redraw a cell drawn before.
  BOOL SetOn(BOOL bOn);
  BOOL IsOn() const { return m_bOn; }
  BOOL SetDisabled(BOOL bDisabled = TRUE);
  BOOL GetDisabled() const { return m_bDisabled; }

  BOOL IsEditable() const override { return !m_bDisabled; }
  BOOL OnSpaceKey() override;
  void OnClick(CPoint PointCellRelative) override;
  BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;

  // The box inside the cell rectangle of the last drawing.
  CRect GetBoxPlacement() const { return BoxPlacement(m_Rect, static_cast<int>(GetMargin())); }
  // The box of a check or radio cell in a cell rectangle: a square of the
  // scroll-bar arrow width at the top-left margin less 1 pixel, centred
  // horizontally in a wider cell, 1 pixel smaller at the right and bottom.
  static CRect BoxPlacement(const CRect& cell, int margin);

 protected:
  // DFCS_BUTTONCHECK or DFCS_BUTTONRADIO.
  virtual UINT BoxStyle() const = 0;
  void CopyBoxState(const CGridCellBox& other);
  void Toggle();
  BOOL m_bOn = FALSE;
  BOOL m_bDisabled = FALSE;
  CRect m_Rect;   // of the last drawing, empty before
};

// A check box cell.
class CGridCellCheck : public CGridCellBox {
  DECLARE_DYNCREATE(CGridCellCheck)
 public:
  CGridCellCheck();
  // Returns the previous value and redraws a cell drawn before.
  BOOL SetCheck(BOOL bChecked = TRUE) { return SetOn(bChecked); }
  BOOL GetCheck() const { return m_bOn; }

  CSize GetCellExtent(CDC* pDC) override;
  BOOL GetTextRect(LPRECT pRect) override;
  void operator=(const CGridCellBase& cell) override;

  CRect GetCheckPlacement() const { return GetBoxPlacement(); }

 protected:
  UINT BoxStyle() const override { return DFCS_BUTTONCHECK; }
};

// A combo box cell: an option list and a style (CBS_DROPDOWN with an edit
// field, CBS_DROPDOWNLIST without); editing opens a CInPlaceList.
class CGridCellCombo : public CGridCell {
  DECLARE_DYNCREATE(CGridCellCombo)
 public:
  CGridCellCombo();
  void SetOptions(const CStringArray& ar);
  const CStringArray& GetOptions() const { return m_Strings; }
  void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  DWORD GetStyle() const { return m_dwStyle; }

  BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
  void EndEdit() override;
  BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;
  CSize GetCellExtent(CDC* pDC) override;
  void operator=(const CGridCellBase& cell) override;

 protected:
  CStringArray m_Strings;
  DWORD m_dwStyle = CBS_DROPDOWN;
};

// ------------------------------------------------------ in-place editors

// The text editor over a cell: an Edit window, child of the grid. Enter,
// Tab and Esc (Esc restores the text) end it; the arrow and page keys end
// it when it was opened by a typed character or Ctrl is held; losing the
// focus ends it. Ending sends the grid GVN_ENDLABELEDIT with the text and
// the key, then the window closes itself (posted WM_CLOSE) and deletes
// this object.
class CInPlaceEdit : public CEdit {
  DECLARE_DYNAMIC(CInPlaceEdit)
 public:
  CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, CString sInitText,
               UINT nFirstChar);
  void EndEdit();
  CGridCtrl* m_pGrid;   // the grid that made the editor (not owned)
  // The text Escape brings back: the cell's text when the edit began. An
  // editor opened again on an edit its window's switch interrupted (which
  // took the text typed so far) carries the text from before that edit.
  const CString& InitText() const { return m_sInitText; }
  void SetInitText(const CString& text) { m_sInitText = text; }

 protected:
  void PostNcDestroy() override;
  afx_msg void OnDestroy();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg LRESULT OnGetDlgCode(WPARAM, LPARAM);

  int m_nRow, m_nColumn;
  CString m_sInitText;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows;
  BOOL m_bEnding = FALSE;
  // Opened by a key that moved to the cell (Enter, Tab, an arrow), not by
  // a click or typing: the person has only selected the cell, so their
  // first click into it is the click that selects a cell and takes the
  // whole text (typing then replaces it); a further click places the caret.
  BOOL m_bFirstClickSelects = FALSE;
  DECLARE_MESSAGE_MAP()
};

// The edit field of a CInPlaceList. The platform's combo box keeps its edit
// part inside the combo window, so the list itself handles the field's keys
// and focus; this class carries the field's key rules for the list.
class CComboEdit : public CEdit {
  DECLARE_DYNAMIC(CComboEdit)
 public:
  CComboEdit() = default;
  // Whether a key ends the edit from the field: the arrow and page keys.
  static BOOL IsExitKey(UINT nChar);
};

// The drop-down list over a combo cell: a ComboBox window, child of the
// grid, with the cell's options and style; the list drops 4 lines for up to
// 4 options, else one line per option up to 15 (the drop-down scrolls
// beyond), and is as wide as the widest option plus a scroll bar and a "0",
// at most 200 pixels. Closing the drop-down on an entry other than the one the cell
// shows writes it into the cell and calls the grid's OnComboSelected;
// closing it without a pick (Esc, a click outside the list or on the
// arrow, the entry already shown) changes nothing. Esc in the field puts
// back the cell's text from before the edit, or from the last pick. An
// edit that ends on an entry the arrow keys stepped to in the closed list
// picks it as well.
class CInPlaceList : public CComboBox {
  DECLARE_DYNAMIC(CInPlaceList)
 public:
  CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, COLORREF crFore,
               COLORREF crBack, const CStringArray& Items, CString sInitText, UINT nFirstChar);
  void EndEdit();
  int GetDropDownLines() const { return m_nLines; }
  int GetCorrectDropWidth();
  CGridCtrl* m_pGrid;   // the grid that made the list (not owned)
  CComboEdit m_edit;    // the edit field's rules (no window of its own)

 protected:
  void PostNcDestroy() override;
  afx_msg void OnDestroy();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnDropdown();
  afx_msg void OnCloseUp();
  // Writes the selected entry into the cell and calls the grid's
  // OnComboSelected when it is not the cell's text.
  void PickSelection();
  afx_msg LRESULT OnGetDlgCode(WPARAM, LPARAM);

  int m_nRow, m_nCol;
  CString m_sInitText;
  UINT m_nLastChar = 0;
  BOOL m_bExitOnArrows;
  BOOL m_bEnding = FALSE;
  int m_nLines = 4;
  DECLARE_MESSAGE_MAP()
};

// The title tip: a pop-up owned by the grid that shows a cell's whole text
// when it is wider than the cell. Hidden until shown.
class CTitleTip : public CWnd {
  DECLARE_DYNAMIC(CTitleTip)
 public:
  CTitleTip() = default;
  BOOL Create(CWnd* pParentWnd);
 protected:
  using CWnd::Create;   // the general window form, for derived classes only

 public:
  // Shows the text over rectTitle (client coordinates of the parent).
  void Show(CRect rectTitle, LPCTSTR lpszTitleText, int xoffset = 0, LPRECT lpHoverRect = NULL,
            const LOGFONT* lpLogFont = NULL, COLORREF crTextClr = CLR_DEFAULT, COLORREF crBackClr = CLR_DEFAULT);
  void Hide();
  BOOL IsShown() const { return m_hWnd && IsWindowVisible(); }
  CString GetTipText() const;
};

// ------------------------------------------------------------------ grid

class CGridCtrl : public CWnd {
  DECLARE_DYNCREATE(CGridCtrl)
 public:
  CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  ~CGridCtrl() override;

  // A child window of class "MFCGridCtrl".
  BOOL Create(const RECT& rect, CWnd* parent, UINT nID, DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
  using CWnd::Create;

  // ---- size
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  // Negative counts are refused (FALSE); fixed counts above the counts are
  // clamped to them.
  BOOL SetRowCount(int nRows = 10);
  BOOL SetColumnCount(int nCols = 10);
  BOOL SetFixedRowCount(int nFixedRows = 1);
  BOOL SetFixedColumnCount(int nFixedCols = 1);
  int GetRowHeight(int nRow) const;
  BOOL SetRowHeight(int row, int height);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int col, int width);
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  long GetVirtualWidth() const;
  long GetVirtualHeight() const;
  // Widens the last column of non-zero width so that the columns fill the
  // client width.
  void ExpandLastColumn();
  // The part of the client area that the windows it stands in let show
  // (a pane scrolled sideways cuts a grid at its edge).
  CRect GetShownClientRect();

  // ---- cells
  CGridCellBase* GetCell(int nRow, int nCol) const;
  // Replaces the cell object by a new one of that run-time class, which
  // takes over text, state, format, colours and font.
  BOOL SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass);
  BOOL SetDefaultCellType(CRuntimeClass* pRuntimeClass);
  CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;

  BOOL SetItem(const GV_ITEM* pItem);
  BOOL GetItem(GV_ITEM* pItem);
  BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
  CString GetItemText(int nRow, int nCol) const;
  BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
  LPARAM GetItemData(int nRow, int nCol) const;
  BOOL SetItemState(int nRow, int nCol, UINT state);
  UINT GetItemState(int nRow, int nCol) const;
  BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
  UINT GetItemFormat(int nRow, int nCol) const;
  BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemBkColour(int nRow, int nCol) const;
  BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemFgColour(int nRow, int nCol) const;
  BOOL SetItemFont(int nRow, int nCol, const LOGFONT* lf);
  const LOGFONT* GetItemFont(int nRow, int nCol);
  BOOL IsItemEditing(int nRow, int nCol);

  BOOL IsValid(int nRow, int nCol) const { return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols; }
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  BOOL IsValid(const CCellRange& range) const;
  BOOL IsCellEditable(int nRow, int nCol) const;
  BOOL IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
  BOOL IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }
  BOOL IsCellSelected(int nRow, int nCol) const;
  // The cell lies (at least partly) in the visible part of the window.
  BOOL IsCellVisible(int nRow, int nCol);
  BOOL IsCellVisible(CCellID cell) { return IsCellVisible(cell.row, cell.col); }
  // Shown: its row height and column width are not 0.
  BOOL IsCellShown(int nRow, int nCol) const { return GetRowHeight(nRow) > 0 && GetColumnWidth(nCol) > 0; }

  // ---- focus and selection
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  CCellID SetFocusCell(CCellID cell);
  CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
  int GetFocusRow() const { return m_idCurrentCell.IsValid() ? m_idCurrentCell.row : -1; }
  int GetFocusColumn() const { return m_idCurrentCell.IsValid() ? m_idCurrentCell.col : -1; }
  BOOL GetFocusCellEx(int& nRow, int& nCol) const;
  void SetHandleTabKey(bool bHandle = true) { m_bHandleTabKey = bHandle; }
  bool GetHandleTabKey() const { return m_bHandleTabKey; }
  void SetSingleClickEdit(BOOL bSingle = TRUE) { m_bSingleClickEdit = bSingle; }
  BOOL GetSingleClickEdit() const { return m_bSingleClickEdit; }

  void EnableSelection(BOOL bEnable = TRUE) { ResetSelectedRange(); m_bEnableSelection = bEnable; ResetSelectedRange(); }
  BOOL IsSelectable() const { return m_bEnableSelection; }
  void SetTrackFocusCell(BOOL bTrack) { m_bTrackFocusCell = bTrack; }
  BOOL GetTrackFocusCell() const { return m_bTrackFocusCell; }
  void SetFrameFocusCell(BOOL bFrame) { m_bFrameFocus = bFrame; }
  BOOL GetFrameFocusCell() const { return m_bFrameFocus; }
  void SetRowResize(BOOL bResize = TRUE) { m_bAllowRowResize = bResize; }
  BOOL GetRowResize() const { return m_bAllowRowResize; }
  void SetColumnResize(BOOL bResize = TRUE) { m_bAllowColumnResize = bResize; }
  BOOL GetColumnResize() const { return m_bAllowColumnResize; }
  void EnableTitleTips(BOOL bEnable = TRUE) { m_bTitleTips = bEnable; }
  BOOL GetTitleTips() const { return m_bTitleTips; }
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  BOOL IsEditable() const { return m_bEditable; }
  void SetGridBkColor(COLORREF clr) { m_crGridBkColour = clr; }
  COLORREF GetGridBkColor() const { return m_crGridBkColour; }
  void SetGridLineColor(COLORREF clr) { m_crGridLineColour = clr; }
  COLORREF GetGridLineColor() const { return m_crGridLineColour; }

  void ResetSelectedRange();
  void SetSelectedRange(const CCellRange& Range, BOOL bForceRepaint = FALSE);
  void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE);
  CCellRange GetSelectedRange() const;
  void SelectAllCells();
  int GetSelectedCount() const { return GetSelectedRange().Count(); }

  // ---- geometry and scrolling
  BOOL GetCellOrigin(int nRow, int nCol, LPPOINT p);
  BOOL GetCellRect(int nRow, int nCol, LPRECT pRect);
  BOOL GetCellRect(const CCellID& cell, LPRECT pRect) { return GetCellRect(cell.row, cell.col, pRect); }
  // The cell under a client point; (-1, -1) outside the cells. Fixed cells
  // count unless bAllowFixedCellCheck is FALSE.
  CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE);
  CCellID GetTopleftNonFixedCell(BOOL bForceRecalculation = FALSE);
  CCellRange GetVisibleNonFixedCellRange(LPRECT pRect = NULL);
  void EnsureVisible(CCellID& cell) { EnsureVisible(cell.row, cell.col); }
  void EnsureVisible(int nRow, int nCol);
  void ResetScrollBars();
  int GetScrollPos32(int nBar) const;
  BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE);

  // ---- drawing
  BOOL RedrawCell(int nRow, int nCol, CDC* pDC = NULL);
  BOOL RedrawCell(const CCellID& cell, CDC* pDC = NULL) { return RedrawCell(cell.row, cell.col, pDC); }
  BOOL RedrawRow(int row);
  BOOL RedrawColumn(int col);
  void Refresh();
  void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);

  // ---- title tip (for tests and derived grids)
  CTitleTip* GetTitleTipWnd() { return &m_TitleTip; }

  // ---- virtual operations of the kit, in slot order
  virtual void CutSelectedText();
  virtual CString CopyTextFromGrid();
  virtual BOOL PasteTextToGrid(CCellID cell, const CString& text);
  virtual void OnBeginDrag();
  virtual DWORD OnDragEnter(void* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DWORD OnDragOver(void* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave();
  virtual BOOL OnDrop(void* pDataObject, DWORD dropEffect, CPoint point);
  virtual void OnEditCut();
  virtual void OnEditCopy();
  virtual void OnEditPaste();
  virtual void OnEditSelectAll();
  virtual void OnBeginPrinting(CDC* pDC, void* pInfo);
  virtual void OnPrint(CDC* pDC, void* pInfo);
  virtual void OnEndPrinting(CDC* pDC, void* pInfo);
  virtual void PrintFixedRowCells(int nStartColumn, int nStopColumn, int& row, CRect& rect, CDC* pDC, BOOL& bFirst);
  virtual void PrintColumnHeadings(CDC* pDC, void* pInfo);
  virtual void PrintHeader(CDC* pDC, void* pInfo);
  virtual void PrintFooter(CDC* pDC, void* pInfo);
  virtual void PrintRowButtons(CDC* pDC, void* pInfo);
  virtual void* CreateDragImage(CPoint* pHotSpot);
  virtual void OnFixedColumnClick(CCellID& cell);
  virtual void OnFixedRowClick(CCellID& cell);
  // Hooks: they do nothing here.
  virtual void OnCheckChanged(int nRow, int nCol);
  virtual void OnComboSelected(int nRow, int nCol, int nIndex);
  virtual void OnButtonClicked(int nRow, int nCol);
  virtual void OnCellSelecting(int nRow, int nCol);
  virtual void OnKeyDone(int nRow, int nCol, UINT nChar);
  // The text of a title tip; empty: the cell's own.
  virtual CString GetCellTipText(int nRow, int nCol);
  virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
  virtual void OnEndEditCell(int nRow, int nCol, CString str);
  virtual BOOL ValidateEdit(int nRow, int nCol, LPCTSTR str);
  virtual void EndEditing();
  // Tab or Shift+Tab with Tab handling on, before the focus cell moves;
  // TRUE ends the key's handling. Here TRUE: a plain grid ignores Tab.
  virtual BOOL OnTabOut(int nRow, int nCol, BOOL bShift);
  virtual void OnDraw(CDC* pDC);
  virtual CGridCellBase* CreateCell(int nRow, int nCol);
  virtual void DestroyCell(int nRow, int nCol);
  // The right button released on the grid or on an in-place editor over it.
  virtual void OnRButtonUp(UINT nFlags, CPoint point);

  // ---- keyboard navigation over shown (and editable) non-fixed cells
  BOOL FindNextEditableCell(CCellID& cell, BOOL bEditableOnly = TRUE);
  BOOL FindPrevEditableCell(CCellID& cell, BOOL bEditableOnly = TRUE);
  BOOL GetNextEditableCell(CCellID start, int nRowStep, int nColStep, CCellID& cell, BOOL bEditableOnly = TRUE);
  // Enter's order, the order a page is read in: the next shown editable
  // cell below the start in its column, else the first one from the top of
  // a column further right. FALSE, with the start, after the last.
  BOOL GetNextCellDown(CCellID start, CCellID& cell);
  // The keys that move the current cell: Tab, the arrows, Page Up and Down,
  // Home and End. An in-place edit ended by one of them moves on.
  static BOOL IsCellMoveKey(UINT nChar);

  // The cell of a running in-place edit, (-1, -1) when none.
  CCellID GetEditCell() const { return m_idEditCell; }
  BOOL IsEditingAny() const { return m_idEditCell.IsValid(); }

  // Sends the parent WM_NOTIFY with NM_GRIDVIEW; its answer.
  LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) const;

 protected:
  void SetupDefaultCells();
  void UpdateFixedStates();
  void OnSelecting(const CCellID& currentCell);
  void MoveFocusByKey(CCellID next, UINT nChar);
  // True while the focus cell moves by a key (Tab, the arrows, Enter at the
  // end of an edit): OnCellSelecting then follows the focus, no choice.
  bool IsMovingByKey() const { return m_bMovingByKey; }
  // Enter at the end of an in-place edit: the focus moves to the next cell
  // in Enter's order (GetNextCellDown) and its editor opens; after the last
  // the grid is left as Tab leaves it (OnTabOut from the last cell in Tab's
  // order), or, where Tab would wrap, Enter starts again at the top.
  void MoveOnByEnter();
  CPoint GetPointClicked(int nRow, int nCol, const CPoint& point);
  CRect GetClientNonFixedRect();
  void DrawCell(CDC* pDC, int nRow, int nCol, const CRect& rect, BOOL bErase);
  void ShowTitleTip(CPoint point);
  void EnsureCreated();

 public:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnDestroy();
  // The focus cell's frame shows only while the grid has the keyboard.
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg LRESULT OnGetDlgCode(WPARAM, LPARAM);
  afx_msg LRESULT OnSetFontMsg(WPARAM, LPARAM);
  afx_msg LRESULT OnGetFontMsg(WPARAM, LPARAM);
  afx_msg void OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult);

 protected:
  int m_nRows = 0, m_nCols = 0, m_nFixedRows = 0, m_nFixedCols = 0;
  std::vector<std::vector<CGridCellBase*>> m_cells;   // [row][col]
  std::vector<int> m_arRowHeights, m_arColWidths;
  CRuntimeClass* m_pRtcDefault;
  CGridDefaultCell m_cellDefault, m_cellFixedColDef, m_cellFixedRowDef, m_cellFixedRowColDef;
  HFONT m_hFont = NULL;

  // switches
  bool m_bHandleTabKey = true;
  BOOL m_bSingleClickEdit = FALSE;
  BOOL m_bEnableSelection = TRUE;
  BOOL m_bTrackFocusCell = TRUE;
  BOOL m_bFrameFocus = TRUE;
  BOOL m_bAllowRowResize = TRUE;
  BOOL m_bAllowColumnResize = TRUE;
  BOOL m_bTitleTips = TRUE;
  BOOL m_bEditable = TRUE;
  BOOL m_bAllowDraw = TRUE;
  COLORREF m_crGridBkColour;
  COLORREF m_crGridLineColour;

  // focus, selection, editing
  CCellID m_idCurrentCell;
  CCellID m_SelectionStartCell;
  CCellRange m_SelectedRange;
  CCellID m_idEditCell;

  // mouse
  enum eMouseModes { MOUSE_NOTHING, MOUSE_SELECT_CELLS, MOUSE_PREPARE_EDIT };
  int m_MouseMode = MOUSE_NOTHING;
  bool m_bMovingByKey = false;
  BOOL m_bLMouseButtonDown = FALSE;
  BOOL m_bRMouseButtonDown = FALSE;
  BOOL m_bStartedEdit = FALSE;   // the last button-up opened an editor
  CPoint m_LeftClickDownPoint;
  CCellID m_LeftClickDownCell;

  // scrolling (pixels of the non-fixed area)
  int m_nVScrollMax = 0, m_nHScrollMax = 0;
  BOOL m_bInResetScroll = FALSE;

  CTitleTip m_TitleTip;

  DECLARE_MESSAGE_MAP()
};

// ------------------------------------------------- person-like grid input

// The UI driver's actions on a grid window (a CGridCtrl's handle), acting
// as a person's mouse and keyboard: each returns FALSE and does nothing for
// a window that is no grid or a cell outside it. Points are the cell's
// centre.
BOOL QorGridClickCell(HWND grid, int nRow, int nCol);
BOOL QorGridRightClickCell(HWND grid, int nRow, int nCol);
BOOL QorGridDoubleClickCell(HWND grid, int nRow, int nCol);
// Clicks the cell (which opens its editor in a single-click-edit grid; in
// another grid a second click does), replaces the editor's text by typing
// and presses `endKey` (VK_RETURN, VK_TAB, VK_ESCAPE, an arrow; 0 leaves
// the editor open). FALSE when no editor opened.
BOOL QorGridTypeText(HWND grid, int nRow, int nCol, const char* text, UINT endKey = VK_RETURN);
// Opens the combo cell's list (as QorGridTypeText does) and picks option
// `index` as a person does (CBN_SELCHANGE, CBN_CLOSEUP), then presses
// `endKey` (0: the list stays open). FALSE when no list opened or the index
// is out of range.
BOOL QorGridPickComboItem(HWND grid, int nRow, int nCol, int index, UINT endKey = VK_RETURN);
// The grid's in-place editor window (edit or combo box), NULL when none.
HWND QorGridEditor(HWND grid);
