#include "PagixDlgSearch.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgSearch, CDialog)

namespace pagixdlgsearch {

const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 110, 70, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 165, 70, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_SEARCH, "Suchen", 0, 0, 220, 90, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgsearch

CPagixDlgSearch::CPagixDlgSearch(CWnd* parent) : CDialog(IDD_PAGIX_SEARCH, parent) {}
