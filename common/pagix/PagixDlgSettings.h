// The Pagix editor's settings: the formula messages, the load-transfer
// protocol and the document's first page number.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_SETTINGS = 103;

class CPagixDlgSettings : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgSettings)
 public:
  explicit CPagixDlgSettings(CWnd* parent = NULL);

  int m_bGenErrors = 0;
  int m_bVariableOverwritten = 0;
  int m_bUnknownVar = 0;
  int m_bLtCmd = 0;
  int m_bLtHide = 0;
  int m_nStartPage = 0;
};
