#include "PagixDlgSymbol.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgSymbol, CDialog)

namespace pagixdlgsymbol {

const QOR_DLGITEM kSymbolItems[] = {
    {0xFFFF, "Static", "Texthöhe der Sonderzeichen vergrößern um ", 5, 7, 150, 10, SS_LEFT, 0},
    {IDC_SYMBOL_HEIGHT, "Edit", "", 155, 5, 25, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0},
    {IDC_SYMBOL_SPIN, UPDOWN_CLASSA, "", 180, 5, 10, 12,
     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0},
};
const QOR_DLGTEMPLATE kSymbolTemplate = {IDD_PAGIX_SYMBOL,
                                         "  Sonderzeichen einfügen",
                                         0,
                                         0,
                                         220,
                                         24,
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                         0,
                                         "MS Sans Serif",
                                         8,
                                         kSymbolItems,
                                         std::size(kSymbolItems)};
AfxDialogTemplateRegistrar s_symbolTemplate(AfxGetStaticModuleState(), kSymbolTemplate);

}  // namespace pagixdlgsymbol

CPagixDlgSymbol::CPagixDlgSymbol(CWnd* parent) : CDialog(IDD_PAGIX_SYMBOL, parent) {}

void CPagixDlgSymbol::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SYMBOL_SPIN, m_Spin);
  DDX_Text(pDX, IDC_SYMBOL_HEIGHT, m_nHeightIncrease);
}
