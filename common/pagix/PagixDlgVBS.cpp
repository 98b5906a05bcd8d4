/*
 * Builds the macro dialog from a template table in dialog units, registers it under IDD_PAGIX_VBS
 * and translates its controls when it opens. The two path fields are exchanged with
 * m_strQorMacroFile and m_strUserMacroFile. Their edit buttons hand a path to the script library
 * with m_nSession, and the document button hands it m_strMacroText. The browse button replaces the
 * maker's path with one picked in a file dialog. The two help buttons open topics of help files in
 * the program folder.
 */
#include "PagixDlgVBS.h"

#include "PagixTexts.h"

#include <HostPaths.h>
#include <PagixSubData.h>
#include <afxdlgs.h>
#include <linguor.h>
#include <qrscript.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixDlgVBS, CDialog)

BEGIN_MESSAGE_MAP(CPagixDlgVBS, CDialog)
  ON_BN_CLICKED(IDC_PAGIX_EDIT_QOR, &CPagixDlgVBS::OnEditQorFile)
  ON_BN_CLICKED(IDC_PAGIX_EDIT_USER, &CPagixDlgVBS::OnEditUserFile)
  ON_BN_CLICKED(IDC_PAGIX_EDIT_DOCUMENT, &CPagixDlgVBS::OnEditDocument)
  ON_BN_CLICKED(IDC_PAGIX_BROWSE_QOR, &CPagixDlgVBS::OnBrowseQorFile)
  ON_BN_CLICKED(IDC_PAGIX_VBS_HELP, &CPagixDlgVBS::OnHelp)
  ON_BN_CLICKED(IDC_PAGIX_VBS_SCRIPT_HELP, &CPagixDlgVBS::OnScriptHelp)
END_MESSAGE_MAP()

namespace pagixdlgvbs {

// Controls in dialog units. Labels and the group box, which no code addresses, use 0xFFFF as their
// ID. The OK and Abbrechen buttons use IDOK and IDCANCEL, so CDialog's own handlers end the
// dialog.
const QOR_DLGITEM kItems[] = {
    {0xFFFF, "Static",
     "Hier können Sie eigene Funktionen in 'Visual Basic Script' definieren. Diese können in Pagix-Formeln über "
     "'@Funktion(parameter1,...)' aufgerufen werden.",
     7, 7, 296, 20, SS_LEFT, 0},
    {0xFFFF, "Button", "Sie haben Zugriff auf Funktionen aus folgenden Dateien", 7, 32, 296, 70, BS_GROUPBOX, 0},
    {0xFFFF, "Static", "QOR Makrodatei", 14, 47, 70, 8, SS_LEFT, 0},
    {IDC_PAGIX_QOR_MACRO_FILE, "Edit", "", 86, 45, 140, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_BROWSE_QOR, "Button", "...", 229, 45, 14, 12, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_EDIT_QOR, "Button", "Bearbeiten", 246, 45, 50, 12, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {0xFFFF, "Static", "Benutzer Makrodatei", 14, 64, 70, 8, SS_LEFT, 0},
    {IDC_PAGIX_USER_MACRO_FILE, "Edit", "", 86, 62, 157, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_EDIT_USER, "Button", "Bearbeiten", 246, 62, 50, 12, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {0xFFFF, "Static", "Aktuelles Dokument", 14, 81, 70, 8, SS_LEFT, 0},
    {IDC_PAGIX_EDIT_DOCUMENT, "Button", "Bearbeiten", 246, 79, 50, 12, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_VBS_HELP, "Button", "Hilfe", 7, 110, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_VBS_SCRIPT_HELP, "Button", "Visual Basic Script Hilfe", 60, 110, 90, 14, BS_PUSHBUTTON | WS_TABSTOP,
     0},
    {IDOK, "Button", "OK", 198, 110, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 253, 110, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_VBS, "Visual Basic Scripting", 0, 0, 310, 132,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace pagixdlgvbs

CPagixDlgVBS::CPagixDlgVBS(CWnd* parent) : CDialog(IDD_PAGIX_VBS, parent) {}

void CPagixDlgVBS::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PAGIX_QOR_MACRO_FILE, m_strQorMacroFile);
  DDX_Text(pDX, IDC_PAGIX_USER_MACRO_FILE, m_strUserMacroFile);
}

BOOL CPagixDlgVBS::OnInitDialog() {
  CDialog::OnInitDialog();
  // Translation runs after the base initialization, when the template's controls exist, and uses
  // the section "DlgVBS".
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgVBS", m_hWnd);
  return TRUE;
}

void CPagixDlgVBS::OnEditQorFile() { EditMacroFile(m_nSession, m_strQorMacroFile, NULL, -1, -1); }

void CPagixDlgVBS::OnEditUserFile() { EditMacroFile(m_nSession, m_strUserMacroFile, NULL, -1, -1); }

void CPagixDlgVBS::OnEditDocument() {
  // When the script library returns null, the document's macro becomes empty; otherwise the
  // returned text is copied into the CString at once.
  const char* edited = QRSCRIPT_EditMacro(m_nSession, m_strMacroText, "", -1, -1);
  m_strMacroText = edited ? edited : "";
}

void CPagixDlgVBS::OnBrowseQorFile() {
  // The fields are read first, so a path typed but not yet exchanged decides the starting folder.
  UpdateData(TRUE);
  CCurDir keep;
  const CString filter =
      LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "DlgVBS", "Visual BasicScript Dateien|*.bas;*.vbs||");
  CFileDialog dlg(TRUE, "*.bas", NULL, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, this);
  // The starting folder is the path up to its last backslash: "C:\m\a.bas" gives "C:\m". A name
  // without a backslash leaves the file dialog's own default folder.
  const int slash = m_strQorMacroFile.ReverseFind('\\');
  const CString folder = slash < 0 ? CString() : m_strQorMacroFile.Left(slash);
  if (!folder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = folder.GetString();
  if (dlg.DoModal() == IDOK) {
    m_strQorMacroFile = dlg.GetPathName();
    // Writes the chosen path into its field; the user field gets back the value read at the start.
    UpdateData(FALSE);
  }
}

void CPagixDlgVBS::OnHelp() { ShellOpenInExeDir("qr-pagix.chm", "/Visual_Basic_Script.htm"); }

void CPagixDlgVBS::OnScriptHelp() { ShellOpenInExeDir("script56.chm", "/html/vsgrpfeatures.htm"); }
