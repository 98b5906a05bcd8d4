#include "PagixGridDlg.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixGridDlg, CDialog)

namespace pagixgriddlg {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 190, 180, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 245, 180, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_GRID, "Tabelle", 0, 0, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixgriddlg

CPagixGridDlg::CPagixGridDlg(CWnd* parent) : CDialog(IDD_PAGIX_GRID, parent) {}
