// The Pagix editor's search dialog: the search text and the search options.
// "Gesamter Text" searches the whole text from its start downwards; the
// direction buttons apply only while it is not ticked.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_SEARCH = 11510;
constexpr int IDC_PAGIX_SEARCH_TEXT = 11557;
constexpr int IDC_PAGIX_MATCH_CASE = 11558;
constexpr int IDC_PAGIX_WHOLE_WORD = 11559;
constexpr int IDC_PAGIX_UP = 11560;
constexpr int IDC_PAGIX_DOWN = 11561;
constexpr int IDC_PAGIX_WHOLE_TEXT = 11562;

class CPagixDlgSearch : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgSearch)
 public:
  explicit CPagixDlgSearch(CWnd* parent = NULL);

  BOOL m_bMatchCase = FALSE;
  int m_nDirection = 0;        // 0 upwards, 1 downwards
  CString m_strSearch;
  BOOL m_bWholeWord = FALSE;
  BOOL m_bWholeText = TRUE;    // search the whole text from its start

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnWholeText();
  DECLARE_MESSAGE_MAP()
};

// Takes the values from the controls and enables the direction buttons
// only while "Gesamter Text" is not ticked; shared by both dialogs.
void PagixUpdateDirectionButtons(CDialog& dialog);
