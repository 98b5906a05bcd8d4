// The Pagix editor's search dialog: the search text and the search options.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_SEARCH = 11510;

class CPagixDlgSearch : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgSearch)
 public:
  explicit CPagixDlgSearch(CWnd* parent = NULL);

  BOOL m_bMatchCase = FALSE;
  int m_nDirection = 0;        // 0 upwards, 1 downwards
  CString m_strSearch;
  BOOL m_bWholeWord = FALSE;
  BOOL m_bWholeText = TRUE;    // search the whole text from its start
};
