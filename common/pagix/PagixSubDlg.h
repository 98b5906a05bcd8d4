// The editor window of a position's Pagix document, a child of the
// variables page (CDlgVarDef) shown instead of the variables grid when the
// setting "bPagix" is on. It holds two toolbars, the formula-aware text
// control, an accelerator table, the context and insert menus, the
// special-character window and the commands that open the editor's
// dialogs. It works on the position's CPagixSubData and, through its
// owner, on the position itself.
//
// Template 11623: the command button 1000 (hidden: the window always lives
// inside a position's input dialog); the text control 4677 is made at
// creation. Texts: "QOR Eingabe", "borvik_i_Pagix", section "SubDlg".
#pragma once

#include <PagixRichEditCtrl.h>
#include <ResizeCtrl.h>
#include <afxbtnst.h>
#include <afxext.h>
#include <afxwin.h>

#include "PagixCommands.h"
#include "PagixDlgSymbol.h"

class CPagixSubData;
class CBaseData;

constexpr UINT IDD_PAGIX_SUBDLG = 11623;

class CPagixSubDlg : public CDialog {
  DECLARE_DYNAMIC(CPagixSubDlg)
 public:
  class CFirstToolBar : public CToolBar {};
  // Owns the style, text-height and zoom boxes and hands their
  // notifications on to the editor window.
  class CSecondToolBar : public CToolBar {
   public:
    CComboBox m_StyleBox;
    CComboBox m_HeightBox;
    CComboBox m_ZoomBox;

   protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  };

  CPagixSubDlg();
  ~CPagixSubDlg() override;

  // The position's Pagix data (not owned).
  void SetData(CPagixSubData* data) { m_pData = data; }
  CPagixSubData* GetData() const { return m_pData; }
  // The position that owns the Pagix data; NULL without data or owner.
  CBaseData* GetPosition() const;

  // TRUE stores the editor's text into the Pagix data, FALSE loads it from
  // there (and calculates it); returns TRUE.
  virtual BOOL ExchangeData(BOOL save);
  // Calculates the document in the editor behind a progress window, and
  // takes over the values named by the text's $C_LT commands.
  void CalculateDocument();
  // Reads the format of the selection into the members, the toolbar check
  // states and the style and height boxes.
  void UpdateFormatState();
  // Sets the editor's zoom from the zoom box ("Seitenbreite": the page
  // width of 650 pixels is 100 %).
  void ApplyZoom();

  // Menus and insert commands.
  void ShowContextMenu(int x, int y);
  void ShowInsertMenu(int x, int y);
  // Inserts another Pagix document: 0 from the project folder, 1 a user
  // template, 2 a library part.
  void InsertDocument(int source);
  void SaveSelectionAsBlock();
  void InsertLoadTransferProtocol();
  // Asks for the input values of `data` and writes them into its text;
  // unless forced only for a position document marked as a template.
  void AskInputValues(BOOL force, CPagixSubData* data);
  void ShowSymbolDialog();
  void InsertPageBreak();
  void TakeOverSingleValue();
  void TakeOverLoads();
  // A text of the window translated (section "SubDlg").
  static CString Text(const char* text);
  // Selects style n (0 "Standard", 1..9 "Überschrift n").
  void ApplyStyle(int n);

  // The symbol window clears the wish when the user closes it.
  void SetSymbolWindowWanted(BOOL wanted) { m_bSymbolWanted = wanted; }
  BOOL IsSymbolWindowWanted() const { return m_bSymbolWanted; }
  BOOL IsSymbolWindowCreated() const { return m_bSymbolCreated; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL DestroyWindow() override;

  // The commands that open the editor's dialogs (PagixSubDlgDialogs.cpp).
  afx_msg void OnSearch();
  afx_msg void OnReplace();
  afx_msg void OnNewTable();
  afx_msg void OnChangeTable();
  afx_msg void OnFormulaOverview();
  afx_msg void OnMacros();
  afx_msg void OnSettings();
  afx_msg void OnFindNext();
  afx_msg void OnReplaceAgain();
  afx_msg void OnDatabaseImport();

  CButtonST m_btnCommand;
  CButtonST m_btnSecond;
  int m_nStartIndent = 0;     // twips
  int m_nOffset = 0;          // first-line offset, twips
  int m_nLineSpacing = 0;     // 0 single, 1 one and a half, 2 double, 255 mixed
  CPagixRichEditCtrl m_Editor;
  CFirstToolBar m_FirstToolBar;
  CSecondToolBar m_SecondToolBar;
  BOOL m_bBold = FALSE, m_bItalic = FALSE, m_bUnderline = FALSE, m_bSubscript = FALSE, m_bSuperscript = FALSE;
  BOOL m_bSymbolFont = FALSE;
  BOOL m_bFormulaColour = FALSE;
  int m_nStyle = 0;           // -1 mixed, 0 "Standard", 1..9 headings
  int m_nAlignment = 0;       // -1 mixed, 0 left, 1 centred, 2 right, 3 justified
  int m_nNumbering = 0;       // 0 none, 1 bullets, 2..6 numbers and letters
  BOOL m_bEmbedded = TRUE;    // lives inside a position's input dialog
  HACCEL m_hAccel = NULL;
  CPagixDlgSymbol m_SymbolDlg;

 protected:
  // Enter and Escape do not close the window.
  void OnOK() override {}
  void OnCancel() override {}
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnCommandButton();
  DECLARE_MESSAGE_MAP()

 private:
  void LayoutControls();
  void CreateToolBars();
  void CreateBox(CComboBox& box, UINT id, int width, DWORD style);
  // Runs a command of the editor's own tables; FALSE for other ids.
  BOOL RunCommand(UINT id);
  void SetCharEffect(DWORD mask, DWORD effect, BOOL on);
  void SetAlignmentIndex(int index);
  void ShowLineSpacingMenu();
  void ShowNumberingMenu();
  void ApplyNumbering(int numbering, WORD tab);
  void Indent(int delta);
  void SetHeightFromBox();
  void RecalculateWithInput();
  void CalculateAndOpen();
  void ShowHelp();
  BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
  void TakeOverCommands();
  BOOL IsButtonChecked(UINT id) const;
  void CheckButton(UINT id, BOOL check);

  CPagixSubData* m_pData = nullptr;
  BOOL m_bSymbolCreated = FALSE;
  BOOL m_bSymbolWanted = FALSE;
  CResizeCtrl m_Resizer;
};
