/*
 * Lists the caller's input values in a grid. OnInitDialog adds one double row per value, bound to
 * that value's val field. OnOK writes the cells back before closing.
 */
#include "PagixDlgInputVal.h"

#include "PagixTexts.h"

#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgInputVal, CDialog)

namespace pagixdlginputval {

const QOR_DLGITEM kItems[] = {
    {IDC_PAGIX_INPUTVAL_GRID, GRIDCTRL_CLASSNAME, "", 7, 7, 228, 105, WS_TABSTOP | WS_BORDER, 0},
    {IDOK, "Button", "OK", 130, 120, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 185, 120, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_INPUTVAL, "Eingabeparameter", 0, 0, 242, 140,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// "%.2lf [unit]"; a "%" of the unit is shown as it is.
CString DisplayFormat(const CString& unit) {
  CString escaped = unit;
  // Doubling "%" keeps the unit out of the format syntax: the unit "%" gives "%.2lf [%%]", which
  // shows 12.5 as "12.50 [%]".
  escaped.Replace("%", "%%");
  CString format;
  format.Format("%%.2lf [%s]", escaped.GetString());
  return format;
}

}  // namespace pagixdlginputval

CPagixDlgInputVal::CPagixDlgInputVal(CWnd* parent) : CDialog(IDD_PAGIX_INPUTVAL, parent) {}

void CPagixDlgInputVal::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGIX_INPUTVAL_GRID, m_Grid);
}

BOOL CPagixDlgInputVal::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgInputVal", m_hWnd);
  if (m_pValues) {
    for (INT_PTR i = 0; i < m_pValues->GetSize(); ++i) {
      CPagixSubData::CVariableDef& value = (*m_pValues)[i];
      // Each row holds the address of an element of *m_pValues, so the array must not grow or
      // shrink while the dialog is open.
      m_Grid.AddDouble(value.desc, &value.val, pagixdlginputval::DisplayFormat(value.unit), 1.0);
    }
  }
  m_Grid.InitGrid();
  m_Grid.ExchangeData(FALSE);
  // The description gets three quarters of the width and the value one quarter.
  m_Grid.SetRelColumnWidth(0, 75);
  m_Grid.SetRelColumnWidth(1, 25);
  m_Grid.AdjustColumnWidths();
  return TRUE;
}

void CPagixDlgInputVal::OnOK() {
  m_Grid.ExchangeData(TRUE);
  CDialog::OnOK();
}
