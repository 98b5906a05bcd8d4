// The Pagix editor's replace dialog: search text, replacement and options.
// "Gesamter Text" replaces in the whole text from its start downwards; the
// direction buttons apply only while it is not ticked.
#pragma once

#include <afxwin.h>

#include "PagixDlgSearch.h"

constexpr UINT IDD_PAGIX_REPLACE = 11511;
constexpr int IDC_PAGIX_REPLACE_TEXT = 11563;
constexpr int IDC_PAGIX_ASK = 11564;
constexpr int IDC_PAGIX_REPLACE_ALL = 11565;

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

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnWholeText();
  DECLARE_MESSAGE_MAP()
};
