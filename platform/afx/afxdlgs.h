// The common dialogs of the class library: CFileDialog over the system's
// file dialogs (commdlg.h), which the scripted UI driver answers.
#pragma once

#include "afxwin.h"

#include <commdlg.h>

#include <vector>

class AFX_API CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // An open or save dialog. The filter is "text|pattern|...||" (the
  // patterns "*.a;*.b"); the file name is the initial one in the name
  // field; the flags are the OFN_ flags as given.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                       CWnd* pParentWnd = NULL, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  ~CFileDialog() override;

  // Shows the dialog (owner: the parent's safe owner); IDOK with a chosen
  // path, else IDCANCEL (CommDlgExtendedError says whether it failed).
  INT_PTR DoModal() override;

  // The chosen path, its file name, the extension without the point ("" when
  // none) and the file name without extension.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;

  // A derived dialog that sets OFN_ENABLEHOOK in m_ofn.Flags gets a window
  // of its own during DoModal, a child of the file dialog's window
  // (GetParent(), with the buttons IDOK and IDCANCEL), and its hooks: OnInitDialog once that window exists,
  // OnFileNameChange when a file is selected (GetPathName() names it) and
  // OnFileNameOK when the selection is confirmed; TRUE from OnFileNameOK
  // refuses the name and the dialog takes the next choice.
  virtual void OnFileNameChange();
  virtual BOOL OnFileNameOK();

  // Callers may set lpstrInitialDir, lpstrTitle, Flags, nFilterIndex before
  // DoModal; lpstrFile points into the dialog's own buffer.
  OPENFILENAME m_ofn;
  BOOL m_bOpenFileDialog;

 protected:
  std::vector<char> m_filter;     // the filter with '|' turned into '\0'
  std::vector<char> m_fileName;   // the buffer of lpstrFile
  std::vector<char> m_fileTitle;  // the buffer of lpstrFileTitle
  CString m_strDefExt;
};
