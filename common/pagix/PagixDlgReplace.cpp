#include "PagixDlgReplace.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgReplace, CDialog)

namespace pagixdlgreplace {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 110, 90, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 165, 90, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_REPLACE, "Ersetzen", 0, 0, 220, 110, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgreplace

CPagixDlgReplace::CPagixDlgReplace(CWnd* parent) : CDialog(IDD_PAGIX_REPLACE, parent) {}
