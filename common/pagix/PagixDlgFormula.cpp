/*
 * Shows the formula grid over three lists that the caller sets. OnInitDialog hands the lists to
 * the grid, builds it and fills its cells from them. OnOK writes the cells back before closing, so
 * Cancel leaves the lists as they were.
 */
#include "PagixDlgFormula.h"

#include "PagixTexts.h"

#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgFormula, CDialog)

namespace pagixdlgformula {

const QOR_DLGITEM kItems[] = {
    {IDC_PAGIX_FORMULA_GRID, GRIDCTRL_CLASSNAME, "", 7, 7, 386, 185, WS_TABSTOP | WS_BORDER, 0},
    {IDOK, "Button", "OK", 288, 200, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 343, 200, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_FORMULA, "Übersicht Formeln", 0, 0, 400, 220,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgformula

CPagixDlgFormula::CPagixDlgFormula(CWnd* parent) : CDialog(IDD_PAGIX_FORMULA, parent) {}

void CPagixDlgFormula::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGIX_FORMULA_GRID, m_Grid);
}

BOOL CPagixDlgFormula::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgFormula", m_hWnd);
  // The three pointers must be set before DoModal, since the grid receives them only here.
  m_Grid.SetLists(m_pFormulas, m_pExportValues, m_pInputValues);
  m_Grid.InitGrid();
  m_Grid.ExchangeData(FALSE);
  return TRUE;
}

void CPagixDlgFormula::OnOK() {
  // The cells go back into the lists before the dialog ends; the grid is the only control in the
  // exchange.
  m_Grid.ExchangeData(TRUE);
  CDialog::OnOK();
}
