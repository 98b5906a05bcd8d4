// The Pagix editor's settings: the formula messages, the load-transfer
// protocol (per user, under "Pagix") and the document's first page number.
// The messages about overwritten and undefined variables apply only while
// errors are written into the document.
#pragma once

#include <afxwin.h>

constexpr UINT IDD_PAGIX_SETTINGS = 103;
constexpr int IDC_PAGIX_GEN_ERRORS = 1007;
constexpr int IDC_PAGIX_VAR_OVERWRITTEN = 1008;
constexpr int IDC_PAGIX_UNKNOWN_VAR = 1009;
constexpr int IDC_PAGIX_LT_CMD = 1023;
constexpr int IDC_PAGIX_LT_HIDE = 1024;
constexpr int IDC_PAGIX_START_PAGE = 1025;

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

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Takes the values and writes the five settings.
  void OnOK() override;
  afx_msg void OnGenErrors();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateMessageChecks();
};
