#include "BrowseForFolder.h"

#include <cstring>

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, int titleId) {
  std::memset(&m_bi, 0, sizeof m_bi);
  std::memset(m_szPath, 0, sizeof m_szPath);
  m_bi.hwndOwner = owner;
  m_bi.pidlRoot = root;
  m_bi.pszDisplayName = m_szPath;
  m_bi.lpszTitle = m_szTitle;
  m_bi.lpfn = BrowseCallback;
  m_bi.lParam = (LPARAM)this;
  if (titleId > 0) SetTitle(titleId);
}

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, const CString& title)
    : CBrowseForFolder(owner, root, 0) {
  SetTitle(title);
}

void CBrowseForFolder::SetOwner(HWND owner) {
  if (!m_hwnd) m_bi.hwndOwner = owner;
}

void CBrowseForFolder::SetRoot(LPCITEMIDLIST root) {
  if (!m_hwnd) m_bi.pidlRoot = root;
}

void CBrowseForFolder::SetTitle(const CString& title) {
  if (m_hwnd) return;
  m_szTitle = title;
  m_bi.lpszTitle = m_szTitle;
}

BOOL CBrowseForFolder::SetTitle(int titleId) {
  if (m_hwnd || titleId <= 0) return FALSE;
  CString title;
  if (!title.LoadString((UINT)titleId)) return FALSE;
  SetTitle(title);
  return TRUE;
}

void CBrowseForFolder::SetFlags(UINT flags) {
  if (!m_hwnd) m_bi.ulFlags = flags;
}

BOOL CBrowseForFolder::SelectFolder() {
  BOOL chosen = FALSE;
  LPITEMIDLIST item = ::SHBrowseForFolderA(&m_bi);
  if (item) {
    m_strPath.Empty();
    if (::SHGetPathFromIDListA(item, m_szPath)) {
      m_strPath = m_szPath;
      chosen = TRUE;
    }
    ::CoTaskMemFree(item);
  }
  m_hwnd = NULL;
  return chosen;
}

void CBrowseForFolder::SetSelection(LPCITEMIDLIST item) const {
  if (m_hwnd) ::SendMessage(m_hwnd, BFFM_SETSELECTIONA, FALSE, (LPARAM)item);
}

void CBrowseForFolder::SetSelection(const CString& path) const {
  if (m_hwnd) ::SendMessage(m_hwnd, BFFM_SETSELECTIONA, TRUE, (LPARAM)(LPCTSTR)path);
}

void CBrowseForFolder::SetStatusText(const CString& text) const {
  if (m_hwnd) ::SendMessage(m_hwnd, BFFM_SETSTATUSTEXTA, 0, (LPARAM)(LPCTSTR)text);
}

void CBrowseForFolder::EnableOK(BOOL enable) const {
  if (m_hwnd) ::SendMessage(m_hwnd, BFFM_ENABLEOK, 0, (LPARAM)enable);
}

int CALLBACK CBrowseForFolder::BrowseCallback(HWND hwnd, UINT msg, LPARAM param, LPARAM data) {
  CBrowseForFolder* self = reinterpret_cast<CBrowseForFolder*>(data);
  self->m_hwnd = hwnd;
  if (msg == BFFM_INITIALIZED)
    self->OnInit();
  else if (msg == BFFM_SELCHANGED)
    self->OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(param));
  return 0;
}

CProjectBrowser::CProjectBrowser(const CString& title, CString startFolder)
    : CBrowseForFolder(NULL, NULL, 0), m_strTitle(title) {
  if (!startFolder.IsEmpty() && startFolder.Right(1) != "\\") startFolder += '\\';
  SetFlags(BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_RETURNFSANCESTORS);
  if (CWnd* main = AfxGetMainWnd()) SetOwner(main->GetSafeHwnd());
  SetTitle(m_strTitle);
  if (!startFolder.IsEmpty()) {
    m_pidlStart = PathToPIDL(startFolder);
    SetRoot(m_pidlStart);
  }
}

CProjectBrowser::~CProjectBrowser() {
  if (m_pidlStart) ::CoTaskMemFree(m_pidlStart);
}

LPITEMIDLIST PathToPIDL(const char* path) {
  LPITEMIDLIST item = NULL;
  IShellFolder* desktop = NULL;
  WCHAR wide[MAX_PATH];
  if (path && SUCCEEDED(::SHGetDesktopFolder(&desktop)) &&
      ::MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, MAX_PATH) > 0) {
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(NULL, NULL, wide, &eaten, &item, NULL))) item = NULL;
  }
  if (desktop) desktop->Release();
  if (!item) AfxMessageBox("Fehler beim Erzeugen der ItemIDList", MB_OK);
  return item;
}
