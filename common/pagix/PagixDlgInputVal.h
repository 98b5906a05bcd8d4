// The input values a Pagix template asks for before it is used.
#pragma once

#include <afxwin.h>
#include <PagixSubData.h>

constexpr UINT IDD_PAGIX_INPUTVAL = 11622;

class CPagixDlgInputVal : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgInputVal)
 public:
  explicit CPagixDlgInputVal(CWnd* parent = NULL);

  // The values edited, not owned; set before the dialog opens.
  CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>* m_pValues = nullptr;
};
