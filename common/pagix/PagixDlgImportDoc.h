// The open-file dialog with which the Pagix editor inserts another Pagix
// document, a user template or a library part. Below the file list it
// shows a read-only preview of the chosen position file. On confirming, the
// part selected in the preview, or with nothing selected the whole text
// after the document's input values were asked for, becomes the text to
// insert (m_Text, RTF); the editor takes it from there, never from the
// clipboard. A file that is no position or holds no Pagix text gives no
// text.
#pragma once

#include <OleRichEditCtrl.h>
#include <TextChunks.h>
#include <afxdlgs.h>

class CPagixSubDlg;

constexpr int IDC_PAGIX_IMPORT_PREVIEW = 4677;

class CPagixDlgImportDoc : public CFileDialog {
  DECLARE_DYNAMIC(CPagixDlgImportDoc)
 public:
  CPagixDlgImportDoc(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                     DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                     CWnd* pParentWnd = NULL);

  INT_PTR DoModal() override;

  CString m_strPath;                   // the chosen path
  COleRichEditCtrl m_Preview;          // read-only view of the selected file
  BOOL m_bSelectOnly = FALSE;          // choose a file only, import nothing
  CPagixSubDlg* m_pOwner = nullptr;    // the editor that asks for input values, not owned
  CTextChunks m_Text;                  // what the editor inserts; empty: nothing

  BOOL OnInitDialog() override;
  void OnFileNameChange() override;
  BOOL OnFileNameOK() override;
};

// The element holding the Pagix text of a position document: "input" /
// "Pagix", or "input" itself for an old standalone Pagix file (program
// "Pagix", version below 2.099); 0 when there is none.
int FindPagixTextElement(int doc);
// Reads the Pagix text of the position file at `path` into `text` (one
// block). FALSE, `text` empty, when there is none.
BOOL ReadPagixTextOfFile(const char* path, CTextChunks& text);
