#include "PagixDlgInputVal.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgInputVal, CDialog)

namespace pagixdlginputval {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 130, 120, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 185, 120, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_INPUTVAL, "Eingabeparameter", 0, 0, 240, 140, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlginputval

CPagixDlgInputVal::CPagixDlgInputVal(CWnd* parent) : CDialog(IDD_PAGIX_INPUTVAL, parent) {}
