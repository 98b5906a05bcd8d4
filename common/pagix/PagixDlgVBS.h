// The Pagix editor's macro dialog: the maker's and the user's macro file and
// the document's own macro text, each edited in the script library. The
// files are written as soon as they are edited; the document's macro is
// kept only when the dialog closes with OK.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_VBS = 104;
constexpr int IDC_PAGIX_QOR_MACRO_FILE = 1009;
constexpr int IDC_PAGIX_USER_MACRO_FILE = 1010;
constexpr int IDC_PAGIX_EDIT_QOR = 1011;
constexpr int IDC_PAGIX_EDIT_USER = 1012;
constexpr int IDC_PAGIX_EDIT_DOCUMENT = 1013;
constexpr int IDC_PAGIX_BROWSE_QOR = 1014;
constexpr int IDC_PAGIX_VBS_HELP = 1015;
constexpr int IDC_PAGIX_VBS_SCRIPT_HELP = 1016;

class CPagixDlgVBS : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgVBS)
 public:
  explicit CPagixDlgVBS(CWnd* parent = NULL);

  CString m_strQorMacroFile;
  CString m_strUserMacroFile;
  CString m_strMacroText;      // the document's own macro
  int m_nSession = 0;          // the document's macro session, not owned

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The two file buttons edit the paths as last exchanged with the fields.
  afx_msg void OnEditQorFile();
  afx_msg void OnEditUserFile();
  afx_msg void OnEditDocument();
  afx_msg void OnBrowseQorFile();
  afx_msg void OnHelp();
  afx_msg void OnScriptHelp();
  DECLARE_MESSAGE_MAP()
};
