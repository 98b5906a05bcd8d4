#include "PagixDlgVBS.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgVBS, CDialog)

namespace pagixdlgvbs {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 150, 120, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 205, 120, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_VBS, "Visual Basic Scripting", 0, 0, 260, 140, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgvbs

CPagixDlgVBS::CPagixDlgVBS(CWnd* parent) : CDialog(IDD_PAGIX_VBS, parent) {}
