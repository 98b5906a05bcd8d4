// The open-file dialog with which the Pagix editor inserts another Pagix
// document, a user template or a library part. On OK it holds the text to
// insert (m_Text, RTF); the editor takes it from there.
#pragma once

#include <afxdlgs.h>
#include <TextChunks.h>

class CPagixSubDlg;

class CPagixDlgImportDoc : public CFileDialog {
  DECLARE_DYNAMIC(CPagixDlgImportDoc)
 public:
  CPagixDlgImportDoc(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                     DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                     CWnd* pParentWnd = NULL);

  // On OK the Pagix text of the chosen position file; empty when the file
  // is no position or holds no Pagix text.
  INT_PTR DoModal() override;

  CString m_strPath;                   // the chosen path
  BOOL m_bSelectOnly = FALSE;          // choose a file only, import nothing
  CPagixSubDlg* m_pOwner = nullptr;    // the editor that asks for input values, not owned
  CTextChunks m_Text;                  // what the editor inserts; empty: nothing
};

// Reads the Pagix text of the position file at `path` into `text` (one
// block): "input"/"Pagix" "rtfData", or "input" itself for an old
// standalone Pagix file. FALSE, `text` empty, when there is none.
BOOL ReadPagixTextOfFile(const char* path, CTextChunks& text);
