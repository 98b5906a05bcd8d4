// The Pagix editor's replace dialog: search text, replacement and options.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_REPLACE = 11511;

class CPagixDlgReplace : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgReplace)
 public:
  explicit CPagixDlgReplace(CWnd* parent = NULL);

  BOOL m_bReplaceAll = FALSE;
  BOOL m_bWholeText = TRUE;    // replace in the whole text from its start
  BOOL m_bMatchCase = FALSE;
  BOOL m_bAsk = FALSE;         // ask before each replacement
  int m_nDirection = 1;        // 0 upwards, 1 downwards
  CString m_strSearch;
  CString m_strReplace;
  BOOL m_bWholeWord = FALSE;
};
