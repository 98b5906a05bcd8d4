#include "PagixMatDlg.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixMatDlg, CDialog)

namespace pagixmatdlg {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 290, 200, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 345, 200, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_MAT, "Datenbank Import", 0, 0, 400, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixmatdlg

CPagixMatDlg::CPagixMatDlg(CWnd* parent) : CDialog(IDD_PAGIX_MAT, parent) {}
