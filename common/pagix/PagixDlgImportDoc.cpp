#include "PagixDlgImportDoc.h"

#include <qrdom.h>

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CPagixDlgImportDoc, CFileDialog)

CPagixDlgImportDoc::CPagixDlgImportDoc(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                       LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

INT_PTR CPagixDlgImportDoc::DoModal() {
  m_Text.Clear();
  const INT_PTR result = CFileDialog::DoModal();
  if (result != IDOK) return result;
  m_strPath = GetPathName();
  if (!m_bSelectOnly && GetFileExt().CompareNoCase("qrx") == 0) ReadPagixTextOfFile(m_strPath, m_Text);
  return result;
}

BOOL ReadPagixTextOfFile(const char* path, CTextChunks& text) {
  text.Clear();
  const int doc = QRDOM_OpenDoc(path);
  if (!doc) return FALSE;
  BOOL found = FALSE;
  if (const int root = QRDOM_GetRootElement(doc)) {
    int element = QRDOM_FindFirstChild(root, "input");
    // Old standalone Pagix files keep the text in "input" itself.
    const char* prog = QRDOM_GetString(root, "progname");
    const bool old = prog && strcmp(prog, "Pagix") == 0 && QRDOM_GetDoubleWithDefault(root, "version", 0.0, 0) < 2.099;
    if (element && !old) element = QRDOM_FindFirstChild(element, "Pagix");
    const int length = element ? QRDOM_GetBinDataLength(element, "rtfData") : 0;
    if (length > 0) {
      std::string bytes(static_cast<size_t>(length), '\0');
      const int read = QRDOM_GetBinData(element, "rtfData", bytes.data());
      bytes.resize(strnlen(bytes.data(), static_cast<size_t>(read > 0 ? read : 0)));
      if (!bytes.empty()) {
        text.Append(bytes.data(), static_cast<int>(bytes.size()));
        found = TRUE;
      }
    }
  }
  QRDOM_CloseDoc(doc);
  return found;
}
