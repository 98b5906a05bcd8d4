// The Pagix editor's formula overview: every formula of the text with its
// variable, expression, result and unit, and which variables the document
// exports and asks for as input values. OK makes both lists anew from the
// ticked rows; Cancel leaves them.
#pragma once

#include <PagixFormulas.h>
#include <PagixSubData.h>
#include <afxwin.h>

#include "FormulaGrid.h"

constexpr UINT IDD_PAGIX_FORMULA = 11505;
constexpr int IDC_PAGIX_FORMULA_GRID = 11556;

class CPagixDlgFormula : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgFormula)
 public:
  explicit CPagixDlgFormula(CWnd* parent = NULL);

  CFormulaGrid m_Grid;
  // Set by the command before the dialog opens; not owned.
  CPagixFormulaArray* m_pFormulas = nullptr;
  CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>* m_pExportValues = nullptr;
  CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>* m_pInputValues = nullptr;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
