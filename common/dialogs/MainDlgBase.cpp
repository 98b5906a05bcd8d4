#include "MainDlgBase.h"

#include "PlauCtrlV2.h"
#include "QORTabCtrl.h"

#include <BaseData.h>
#include <ProgDB.h>

#include <ClassNames.h>
#include <FileCopy.h>
#include <HostPaths.h>
#include <Registry.h>
#include <qrdom.h>
#include <qwinpath.h>


IMPLEMENT_DYNCREATE(CMainDlgBase, CDialog)

BEGIN_MESSAGE_MAP(CMainDlgBase, CDialog)
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(kQorAskBeforeSave, &CMainDlgBase::OnAskBeforeSave)
END_MESSAGE_MAP()

// Before a save: every input the input check names as no number is named
// in one question; "Ja" saves them as typed, "Nein" goes to the first one's
// input.
LRESULT CMainDlgBase::OnAskBeforeSave(WPARAM, LPARAM) {
  const CString words = NoNumberWords();
  CBaseData* data = words.IsEmpty() ? nullptr : PagesData();
  if (!data) return 0;
  CPlauCtrlV2 list;
  data->CheckPlausibility(&list, 0);
  int first = -1;
  CString named;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    const CString text = list.GetMessageAt(i).text;
    if (text.Find(words) < 0) continue;
    if (first < 0) first = i;
    named += text + "\n";
  }
  if (first < 0) return 0;
  const CString question = named + "\nSo speichern, wie eingegeben? (Nein: zurück zum Eingabefeld)";
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) return 0;
  list.GotoMessageTarget(list.GetMessageAt(first));
  return 1;
}

void CMainDlgBase::OnDestroy() { CDialog::OnDestroy(); }

void CMainDlgBase::OnShowWindow(BOOL /*bShow*/, UINT /*nStatus*/) { Default(); }

void CMainDlgBase::SelectTab(int tabId, CTabCtrl* tabs) {
  if (tabs && ::IsWindow(tabs->GetSafeHwnd())) {
    if (IsClassName(tabs, "CQORTabCtrl")) {
      CQORTabCtrl* qorTabs = static_cast<CQORTabCtrl*>(tabs);
      if (tabId == qorTabs->GetCurSelId() && tabId != 0) return;
      qorTabs->SetCurSelId(tabId);
    } else {
      if (tabId == tabs->GetCurSel() && tabId != 0) return;
      tabs->SetCurSel(tabId);
    }
  }
  ShowCurrentPage();
}

void CMainDlgBase::GetInitialSize(int* width, int* height) const {
  if (width) *width = m_nInitialWidth;
  if (height) *height = m_nInitialHeight;
}

BOOL CMainDlgBase::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rect;
  GetWindowRect(&rect);
  m_nInitialWidth = rect.Width();
  m_nInitialHeight = rect.Height();
  return FALSE;
}

CString GetDefaultInputPath(const char* programName, const char* moduleCode) {
  const bool hasModule = moduleCode && *moduleCode;
  if (!QorIsPlainFileName(programName) || (hasModule && !QorIsPlainFileName(moduleCode))) return CString();
  CString path = GetCommonDataDir() + "\\Vorlagen\\QR-";
  CString folder;
  CRegistry registry;
  if (registry.Connect(HKEY_CURRENT_USER) && registry.Open("software\\QOR\\INI\\start")) {
    if (!registry.GetStringValue("VorlagenDir", &folder)) folder.Empty();
    registry.Close();
  }
  if (!folder.IsEmpty()) path = folder + "\\QR-";
  path += programName;
  if (hasModule) path += CString("_") + moduleCode;
  path += " Vorbelegung.qrx";
  return path;
}

int OpenDefaultInputDoc(const char* programName, const char* moduleCode, const char* targetPath) {
  const CString source = GetDefaultInputPath(programName, moduleCode);
  if (source.IsEmpty() || !targetPath || !*targetPath) return 0;
  CFileStatus status;
  if (!CFile::GetStatus(source, status) || (status.m_attribute & CFile::directory)) return 0;

  // The copy goes to a fresh file beside the target and replaces it only
  // when complete, so a failed copy leaves the target as it was.
  CString folder = targetPath;
  const int slash = folder.ReverseFind('\\');
  folder = slash >= 0 ? folder.Left(slash + 1) : CString(".");
  char temporary[MAX_PATH + 1] = "";
  if (folder.IsEmpty()) folder = "\\";
  if (!::GetTempFileNameA(folder, "qrv", 0, temporary)) return 0;
  if (!CopyFileBuffered(temporary, source) || !SetFileReadOnly(temporary, false) ||
      !::MoveFileExA(temporary, targetPath, MOVEFILE_REPLACE_EXISTING)) {
    ::DeleteFileA(temporary);
    return 0;
  }
  return QRDOM_OpenDoc(targetPath);
}
