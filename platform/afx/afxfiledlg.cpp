/*
 * Shows the system open or save dialog through CFileDialog, whose OPENFILENAME points into buffers
 * and strings that the object owns. The constructor fills m_ofn once. DoModal either makes a
 * single plain dialog call or, when OFN_ENABLEHOOK is set, hosts the derived dialog inside a frame
 * and repeats the call until OnFileNameOK accepts the name. The name accessors split whatever path
 * is left in the file buffer.
 */
#include "afxdlgs.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace afxfiledlg {
// Longer than MAX_PATH: a Linux path may be.
constexpr size_t kPathBuffer = 4096;
// The file dialog's own window does nothing itself.
INT_PTR CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
}  // namespace afxfiledlg

// The size and style arguments are ignored. m_ofn points into m_fileName, m_fileTitle, m_strDefExt
// and m_filter, so none of them may be resized or reassigned while the dialog uses it.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/, BOOL /*bVistaStyle*/)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_fileName(afxfiledlg::kPathBuffer, '\0'),
      m_fileTitle(afxfiledlg::kPathBuffer, '\0') {
  m_pParentWnd = pParentWnd;
  // Zeroing first leaves every field that is not set below NULL or 0.
  memset(&m_ofn, 0, sizeof m_ofn);
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = dwFlags;
  m_ofn.lpstrFile = m_fileName.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
  m_ofn.lpstrFileTitle = m_fileTitle.data();
  m_ofn.nMaxFileTitle = static_cast<DWORD>(m_fileTitle.size());
  if (lpszDefExt) {
    m_strDefExt = lpszDefExt;
    // The extension is copied into the member so the pointer stays valid after the caller's string
    // is gone.
    m_ofn.lpstrDefExt = m_strDefExt.GetString();
  }
  if (lpszFileName) QorCopyTextOut(lpszFileName, m_fileName.data(), static_cast<int>(m_fileName.size()));
  if (lpszFilter && *lpszFilter) {
    // A filter such as "Text|*.txt|All|*.*" becomes pairs of zero-ended strings.
    m_filter.assign(lpszFilter, lpszFilter + strlen(lpszFilter));
    for (char& c : m_filter)
      if (c == '|') c = '\0';
    // Two zeros end the list, also when the text lacks the final "||".
    m_filter.push_back('\0');
    m_filter.push_back('\0');
    m_ofn.lpstrFilter = m_filter.data();
  }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd);
  m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : NULL;
  if (!(m_ofn.Flags & OFN_ENABLEHOOK)) {
    // Without a hook the dialog is shown once, and its result alone decides between IDOK and
    // IDCANCEL.
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
  }

  // The file dialog's window and, inside it, the derived dialog's own.
  // Its confirming and cancelling buttons stand where a derived dialog may
  // rename them (the driver's script confirms, not a click).
  static const QOR_DLGITEM frameItems[] = {
      {IDOK, "Button", "", 170, 160, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {IDCANCEL, "Button", "Cancel", 225, 160, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
  };
  static const QOR_DLGTEMPLATE frameTemplate = {0, "", 0, 0, 280, 180, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                                                "MS Sans Serif", 8, frameItems, 2};
  static const QOR_DLGTEMPLATE childTemplate = {0, "", 0, 150, 280, 30, WS_CHILD | DS_CONTROL, 0,
                                                "MS Sans Serif", 8, NULL, 0};
  const char* caption = m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? m_ofn.lpstrTitle
                        : m_bOpenFileDialog                   ? "Open"
                                                              : "Save As";
  HWND frame = ::CreateDialogIndirectParamA(NULL, &frameTemplate, m_ofn.hwndOwner, afxfiledlg::FrameProc, 0);
  // If the frame cannot be created, the dialog counts as cancelled.
  if (!frame) return IDCANCEL;
  ::SetWindowTextA(frame, caption);
  ::SetDlgItemTextA(frame, IDOK, m_bOpenFileDialog ? "&Open" : "&Save");
  BOOL ok = FALSE;
  if (CreateIndirect(&childTemplate, CWnd::FromHandle(frame))) {
    ShowWindow(SW_SHOW);
    // Each name the user picks calls OnFileNameChange and then OnFileNameOK. FALSE accepts the
    // name, and anything else shows the dialog again. Cancelling ends the loop with ok still
    // FALSE.
    while (m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn)) {
      OnFileNameChange();
      if (!OnFileNameOK()) {
        ok = TRUE;
        break;
      }
    }
    // The child is destroyed before the frame that contains it.
    DestroyWindow();
  }
  ::DestroyWindow(frame);
  return ok ? IDOK : IDCANCEL;
}

void CFileDialog::OnFileNameChange() {}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : ""); }

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  int slash = path.ReverseFind('\\');
  // Splits only at backslashes, and a path without one is returned whole.
  return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // For example, "a.tar.gz" gives "gz", and a name without a dot gives an empty string.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // Everything before the last dot, so ".profile" gives an empty title and "notes" stays whole.
  return dot < 0 ? name : name.Left(dot);
}
