/*
 * Runs the search dialog and holds the helper it shares with the replace dialog. DoDataExchange
 * maps the options and the search text onto the members. PagixUpdateDirectionButtons runs at start
 * and on each click of "Gesamter Text", and it greys the direction buttons while that box is
 * ticked.
 */
#include "PagixDlgSearch.h"

#include "PagixTexts.h"

#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgSearch, CDialog)

BEGIN_MESSAGE_MAP(CPagixDlgSearch, CDialog)
  ON_BN_CLICKED(IDC_PAGIX_WHOLE_TEXT, &CPagixDlgSearch::OnWholeText)
END_MESSAGE_MAP()

namespace pagixdlgsearch {

// The hint static carries WS_GROUP to end the radio group that begins at Aufwärts.
const QOR_DLGITEM kItems[] = {
    {0xFFFF, "Static", "Suchtext", 7, 9, 40, 8, SS_LEFT, 0},
    {IDC_PAGIX_SEARCH_TEXT, "Edit", "", 50, 7, 165, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_MATCH_CASE, "Button", "Groß/Kleinschreibung", 7, 26, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_WHOLE_WORD, "Button", "Nur ganze Wörter", 7, 39, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_WHOLE_TEXT, "Button", "Gesamter Text", 7, 52, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {0xFFFF, "Button", "Richtung", 120, 23, 95, 40, BS_GROUPBOX, 0},
    {IDC_PAGIX_UP, "Button", "Aufwärts", 127, 34, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_PAGIX_DOWN, "Button", "Abwärts", 127, 47, 80, 10, BS_AUTORADIOBUTTON, 0},
    {0xFFFF, "Static", "Hinweis: 'Weitersuchen' mit der Taste F3.", 7, 70, 208, 8, SS_LEFT | WS_GROUP, 0},
    {IDOK, "Button", "Suchen", 110, 84, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 165, 84, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_SEARCH, "Suchen", 0, 0, 222, 104, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgsearch

void PagixUpdateDirectionButtons(CDialog& dialog) {
  // Pulls every control into the members first, so the members match what is shown. The tick
  // itself is then read straight from the control, which works for either dialog class.
  dialog.UpdateData(TRUE);
  const BOOL wholeText = dialog.IsDlgButtonChecked(IDC_PAGIX_WHOLE_TEXT) == BST_CHECKED;
  // A button that is not found is skipped.
  for (int id : {IDC_PAGIX_UP, IDC_PAGIX_DOWN})
    if (CWnd* button = dialog.GetDlgItem(id)) button->EnableWindow(!wholeText);
}

CPagixDlgSearch::CPagixDlgSearch(CWnd* parent) : CDialog(IDD_PAGIX_SEARCH, parent) {}

void CPagixDlgSearch::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PAGIX_MATCH_CASE, m_bMatchCase);
  // With the default 0, Aufwärts starts checked.
  DDX_Radio(pDX, IDC_PAGIX_UP, m_nDirection);
  DDX_Text(pDX, IDC_PAGIX_SEARCH_TEXT, m_strSearch);
  DDX_Check(pDX, IDC_PAGIX_WHOLE_WORD, m_bWholeWord);
  DDX_Check(pDX, IDC_PAGIX_WHOLE_TEXT, m_bWholeText);
}

BOOL CPagixDlgSearch::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgSearch", m_hWnd);
  PagixUpdateDirectionButtons(*this);
  GotoDlgCtrl(GetDlgItem(IDC_PAGIX_SEARCH_TEXT));
  // FALSE keeps the focus on the search text instead of the first tab stop.
  return FALSE;
}

void CPagixDlgSearch::OnWholeText() { PagixUpdateDirectionButtons(*this); }
