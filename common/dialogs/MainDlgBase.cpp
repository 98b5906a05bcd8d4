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

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>


IMPLEMENT_DYNCREATE(CMainDlgBase, CDialog)

BEGIN_MESSAGE_MAP(CMainDlgBase, CDialog)
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(kQorAskBeforeSave, &CMainDlgBase::OnAskBeforeSave)
END_MESSAGE_MAP()

namespace {

// Where a message's input stands on the pages: its tab, then its control's
// place top to bottom and left to right, then its cell's row and column. A
// message that leads to no control comes after those of its tab.
struct PagePlace {
  int tab = -1, none = 1;
  LONG top = 0, left = 0;
  int row = -1, col = -1;
  bool operator<(const PagePlace& o) const {
    return std::tie(tab, none, top, left, row, col) < std::tie(o.tab, o.none, o.top, o.left, o.row, o.col);
  }
};

PagePlace PlaceOf(const CPlauCtrlV2::plauMessage& m) {
  PagePlace p;
  p.tab = m.tabId;
  CWnd* control = m.grid ? static_cast<CWnd*>(m.grid) : m.control;
  if (control && ::IsWindow(control->GetSafeHwnd())) {
    CRect rect;
    control->GetWindowRect(&rect);
    p.none = 0;
    p.top = rect.top;
    p.left = rect.left;
    p.row = m.row;
    p.col = m.col;
  }
  return p;
}

}  // namespace

// Before a save: every input the input check names as no number is named
// in one question, in the order the pages show them; "Ja" saves them as
// typed, "Nein" (the default: Return keeps the file as it was) goes to the
// first one's input.
LRESULT CMainDlgBase::OnAskBeforeSave(WPARAM, LPARAM) {
  const CString words = NoNumberWords();
  CBaseData* data = words.IsEmpty() ? nullptr : PagesData();
  if (!data) return 0;
  CPlauCtrlV2 list;
  data->CheckPlausibility(&list, 0);
  std::vector<std::pair<PagePlace, int>> named;
  for (int i = 0; i < list.GetMessageCount(); ++i) {
    const CPlauCtrlV2::plauMessage m = list.GetMessageAt(i);
    if (m.text.Find(words) >= 0) named.push_back({PlaceOf(m), i});
  }
  if (named.empty()) return 0;
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  CString question;
  for (const auto& n : named) question += list.GetMessageAt(n.second).text + "\n";
  question += "\nSo speichern, wie eingegeben? (Nein: zurück zum Eingabefeld)";
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) return 0;
  list.GotoMessageTarget(list.GetMessageAt(named.front().second));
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
