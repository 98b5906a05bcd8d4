/*
 * Runs the replace dialog. DoDataExchange maps the five checkboxes, the direction radio pair and
 * both texts onto the public members. The shared PagixUpdateDirectionButtons greys the direction
 * buttons while "Gesamter Text" is ticked; it runs at start and on each click of that box. The
 * caller sets the members before DoModal and reads them after OK.
 */
#include "PagixDlgReplace.h"

#include "PagixTexts.h"

#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgReplace, CDialog)

BEGIN_MESSAGE_MAP(CPagixDlgReplace, CDialog)
  ON_BN_CLICKED(IDC_PAGIX_WHOLE_TEXT, &CPagixDlgReplace::OnWholeText)
END_MESSAGE_MAP()

namespace pagixdlgreplace {

// Aufwärts opens a group with WS_GROUP and the hint static opens the next one. DDX_Radio therefore
// sees just the two direction buttons and maps Aufwärts to 0 and Abwärts to 1.
const QOR_DLGITEM kItems[] = {
    {0xFFFF, "Static", "Suchtext", 7, 9, 45, 8, SS_LEFT, 0},
    {IDC_PAGIX_SEARCH_TEXT, "Edit", "", 55, 7, 160, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {0xFFFF, "Static", "Ersetzen mit:", 7, 25, 45, 8, SS_LEFT, 0},
    {IDC_PAGIX_REPLACE_TEXT, "Edit", "", 55, 23, 160, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_MATCH_CASE, "Button", "Groß/Kleinschreibung", 7, 42, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_WHOLE_WORD, "Button", "Nur ganze Wörter", 7, 55, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_WHOLE_TEXT, "Button", "Gesamter Text", 7, 68, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_ASK, "Button", "Nachfragen", 7, 81, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_REPLACE_ALL, "Button", "Alle ersetzen", 7, 94, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {0xFFFF, "Button", "Richtung", 120, 40, 95, 40, BS_GROUPBOX, 0},
    {IDC_PAGIX_UP, "Button", "Aufwärts", 127, 51, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_PAGIX_DOWN, "Button", "Abwärts", 127, 64, 80, 10, BS_AUTORADIOBUTTON, 0},
    {0xFFFF, "Static", "Hinweis: 'Nochmal Ersetzen' mit der Taste Alt-F3.", 7, 110, 208, 8, SS_LEFT | WS_GROUP, 0},
    {IDOK, "Button", "Suchen", 110, 124, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 165, 124, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_REPLACE, "Ersetzen", 0, 0, 222, 144, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   0, "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgreplace

CPagixDlgReplace::CPagixDlgReplace(CWnd* parent) : CDialog(IDD_PAGIX_REPLACE, parent) {}

void CPagixDlgReplace::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PAGIX_REPLACE_ALL, m_bReplaceAll);
  DDX_Check(pDX, IDC_PAGIX_WHOLE_TEXT, m_bWholeText);
  DDX_Check(pDX, IDC_PAGIX_MATCH_CASE, m_bMatchCase);
  DDX_Check(pDX, IDC_PAGIX_ASK, m_bAsk);
  // DDX_Radio counts from IDC_PAGIX_UP, so the default m_nDirection of 1 checks Abwärts.
  DDX_Radio(pDX, IDC_PAGIX_UP, m_nDirection);
  DDX_Text(pDX, IDC_PAGIX_SEARCH_TEXT, m_strSearch);
  DDX_Text(pDX, IDC_PAGIX_REPLACE_TEXT, m_strReplace);
  DDX_Check(pDX, IDC_PAGIX_WHOLE_WORD, m_bWholeWord);
}

BOOL CPagixDlgReplace::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgReplace", m_hWnd);
  // Runs after the base OnInitDialog has pushed the members into the controls, so the tick it
  // reads matches m_bWholeText.
  PagixUpdateDirectionButtons(*this);
  GotoDlgCtrl(GetDlgItem(IDC_PAGIX_SEARCH_TEXT));
  // FALSE because the focus is already on the search text; TRUE would move it to the first tab
  // stop.
  return FALSE;
}

void CPagixDlgReplace::OnWholeText() { PagixUpdateDirectionButtons(*this); }
