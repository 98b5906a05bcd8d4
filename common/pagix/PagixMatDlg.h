// The Pagix editor's database import: values of a material or a profile
// chosen from the databases, inserted as a formula table.
#pragma once

#include <afxwin.h>
#include <PagixSubData.h>

constexpr UINT IDD_PAGIX_MAT = 11512;

class CPagixMatDlg : public CDialog {
  DECLARE_DYNAMIC(CPagixMatDlg)
 public:
  explicit CPagixMatDlg(CWnd* parent = NULL);

  CString m_strHeading;                 // the table heading
  CPagixSubData* m_pData = nullptr;     // the document, not owned
};
