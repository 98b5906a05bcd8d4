// The variables page of the main input dialogs: it shows the
// variable-definition grid (CVarDefGrid) while the setting "bPagix" is off
// and the Pagix editor window (CPagixSubDlg) while it is on, reading the
// setting at every update. The main dialog constructs it as a page, hands
// it the position (SetData) and calls UpdateEditor to store (TRUE) or show
// (FALSE) the position's variables.
//
// Template 509: the grid placeholder "Custom1" (11050, "MFCGridCtrl") only;
// the editor window is a child made from template 11623. Texts: "QOR
// Eingabe", "borvik_i_common", section "DlgVarDef".
#pragma once

#include <ResizeCtrl.h>
#include <VarDefGrid.h>
#include <afxwin.h>

#include "PagixSubDlg.h"

class CBaseData;

constexpr UINT IDD_DLG_VARDEF = 509;
constexpr int IDC_VARDEF_GRID = 11050;

class CDlgVarDef : public CDialog {
  DECLARE_DYNAMIC(CDlgVarDef)
 public:
  explicit CDlgVarDef(CWnd* parent = NULL);
  // Detaches its editor window from the position's Pagix document.
  ~CDlgVarDef() override;

  // Binds the page, its grid and its editor window to the position, and
  // tells the position's Pagix document which editor shows it (a position
  // bound before loses this page's editor).
  void SetData(CBaseData* data);
  CBaseData* GetData() const { return m_pData; }
  // Stores (TRUE) or shows (FALSE) the variables through the editor that
  // the setting "bPagix" names now; showing also brings that editor to the
  // front. Returns the page's own data exchange result.
  BOOL UpdateEditor(BOOL save);
  // Registers the two editors with the resizer on the first call, places
  // them for the client rectangle and shares the grid's width among its
  // columns.
  void LayoutControls();

  BOOL OnInitDialog() override;
  BOOL DestroyWindow() override;

  CVarDefGrid m_Grid;
  CPagixSubDlg m_PagixDlg;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter and Escape leave the page open.
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 private:
  CResizeCtrl m_Resizer;
  CBaseData* m_pData = nullptr;   // not owned

  DECLARE_MESSAGE_MAP()
};
