#include "PagixDlgFormula.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgFormula, CDialog)

namespace pagixdlgformula {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 290, 200, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 345, 200, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_FORMULA, "Übersicht Formeln", 0, 0, 400, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgformula

CPagixDlgFormula::CPagixDlgFormula(CWnd* parent) : CDialog(IDD_PAGIX_FORMULA, parent) {}
