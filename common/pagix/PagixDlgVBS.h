// The Pagix editor's macro dialog: the maker's and the user's macro file and
// the document's own macro text, each edited in the script library.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_VBS = 104;

class CPagixDlgVBS : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgVBS)
 public:
  explicit CPagixDlgVBS(CWnd* parent = NULL);

  CString m_strQorMacroFile;
  CString m_strUserMacroFile;
  CString m_strMacroText;      // the document's own macro
  int m_nSession = 0;          // the document's macro session, not owned
};
