#include "PagixDlgSettings.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgSettings, CDialog)

namespace pagixdlgsettings {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 150, 100, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 205, 100, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_SETTINGS, "QR-Pagix Einstellungen", 0, 0, 260, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgsettings

CPagixDlgSettings::CPagixDlgSettings(CWnd* parent) : CDialog(IDD_PAGIX_SETTINGS, parent) {}
