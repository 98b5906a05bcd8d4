// The input values a Pagix template asks for before it is used: one row per
// value with its description and the value shown with two decimals and its
// unit in brackets. OK takes the cells into the values; Cancel leaves them.
#pragma once

#include <PagixSubData.h>
#include <SimpleGrid.h>
#include <afxwin.h>

constexpr UINT IDD_PAGIX_INPUTVAL = 11622;
constexpr int IDC_PAGIX_INPUTVAL_GRID = 11622;

class CPagixDlgInputVal : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgInputVal)
 public:
  explicit CPagixDlgInputVal(CWnd* parent = NULL);

  CSimpleGrid m_Grid;
  // The values edited, not owned; set before the dialog opens.
  CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>* m_pValues = nullptr;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
