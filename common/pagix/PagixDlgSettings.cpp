/*
 * Edits five on/off settings kept globally under "Pagix", plus the start page. OnInitDialog loads
 * each setting into its member through the kSettings table, and OnOK saves them back in the same
 * order. UpdateMessageChecks enables the two message boxes only while error messages are on. The
 * start page goes through DDX only, so the caller sets it before the dialog and reads it after.
 */
#include "PagixDlgSettings.h"

#include "PagixTexts.h"

#include <RegSettings.h>
#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgSettings, CDialog)

BEGIN_MESSAGE_MAP(CPagixDlgSettings, CDialog)
  ON_BN_CLICKED(IDC_PAGIX_GEN_ERRORS, &CPagixDlgSettings::OnGenErrors)
END_MESSAGE_MAP()

namespace pagixdlgsettings {

const QOR_DLGITEM kItems[] = {
    {IDC_PAGIX_GEN_ERRORS, "Button", "Fehlermeldungen im Dokument eintragen", 7, 7, 250, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_VAR_OVERWRITTEN, "Button", "Vorhandene Variable wird mit einem neuen Wert überschrieben", 17, 20, 240,
     10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_UNKNOWN_VAR, "Button", "Nicht definierte Variable wird benutzt", 17, 33, 240, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_PAGIX_LT_CMD, "Button",
     "Lastübernahmeprotokoll über die Zwischenablage kopierbar. Übernahmen werden im Zieldokument automatisch "
     "eingefügt.",
     7, 50, 250, 18, BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, 0},
    {IDC_PAGIX_LT_HIDE, "Button", "Lastübernahmeprotokoll in der Ausgabe ausblenden", 7, 72, 250, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {0xFFFF, "Static", "Anfangsseitennummer:", 7, 90, 80, 8, SS_LEFT, 0},
    {IDC_PAGIX_START_PAGE, "Edit", "", 90, 88, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 150, 108, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 205, 108, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_SETTINGS,
                                   "QR-Pagix Einstellungen",
                                   0,
                                   0,
                                   262,
                                   128,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   0,
                                   "MS Sans Serif",
                                   8,
                                   kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The registry name and default of one setting. Its position in kSettings must match the member
// order used in OnInitDialog and OnOK.
struct Setting {
  const char* name;
  int def;
};
// The three message settings default to on and both load-transfer settings to off, for when no
// value is stored yet.
const Setting kSettings[] = {
    {"bGenErrors", 1}, {"bVariableOverwritten", 1}, {"bUnknownVar", 1}, {"ltCmd", 0}, {"ltHide", 0}};

}  // namespace pagixdlgsettings

CPagixDlgSettings::CPagixDlgSettings(CWnd* parent) : CDialog(IDD_PAGIX_SETTINGS, parent) {}

void CPagixDlgSettings::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PAGIX_GEN_ERRORS, m_bGenErrors);
  DDX_Check(pDX, IDC_PAGIX_VAR_OVERWRITTEN, m_bVariableOverwritten);
  DDX_Check(pDX, IDC_PAGIX_UNKNOWN_VAR, m_bUnknownVar);
  DDX_Check(pDX, IDC_PAGIX_LT_CMD, m_bLtCmd);
  DDX_Check(pDX, IDC_PAGIX_LT_HIDE, m_bLtHide);
  DDX_Text(pDX, IDC_PAGIX_START_PAGE, m_nStartPage);
}

BOOL CPagixDlgSettings::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgSettings", m_hWnd);
  // Same order as kSettings: members[2] is loaded as "bUnknownVar" with the default 1.
  int* members[] = {&m_bGenErrors, &m_bVariableOverwritten, &m_bUnknownVar, &m_bLtCmd, &m_bLtHide};
  const CRegSettings& settings = CRegSettings::GetGlobal();
  for (size_t i = 0; i < std::size(members); ++i)
    settings.GetInt("Pagix", pagixdlgsettings::kSettings[i].name, members[i], pagixdlgsettings::kSettings[i].def);
  UpdateData(FALSE);
  // Runs after UpdateData(FALSE), so the boxes it enables match the loaded m_bGenErrors.
  UpdateMessageChecks();
  return TRUE;
}

void CPagixDlgSettings::UpdateMessageChecks() {
  // Reads the controls first, so m_bGenErrors follows the click that led to this call.
  UpdateData(TRUE);
  for (int id : {IDC_PAGIX_VAR_OVERWRITTEN, IDC_PAGIX_UNKNOWN_VAR})
    if (CWnd* check = GetDlgItem(id)) check->EnableWindow(m_bGenErrors != 0);
}

void CPagixDlgSettings::OnGenErrors() { UpdateMessageChecks(); }

void CPagixDlgSettings::OnOK() {
  // A start page that fails the number check keeps the dialog open and writes nothing.
  if (!UpdateData(TRUE)) return;
  const int values[] = {m_bGenErrors, m_bVariableOverwritten, m_bUnknownVar, m_bLtCmd, m_bLtHide};
  const CRegSettings& settings = CRegSettings::GetGlobal();
  // All five settings are written, whether or not they changed.
  for (size_t i = 0; i < std::size(values); ++i) settings.SetInt("Pagix", pagixdlgsettings::kSettings[i].name, values[i]);
  // EndDialog instead of the base OnOK, which would run the exchange a second time.
  EndDialog(IDOK);
}
