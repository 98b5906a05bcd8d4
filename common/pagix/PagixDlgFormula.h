// The Pagix editor's formula overview: every formula of the text with its
// variable, expression, result and unit, and which variables the document
// exports and asks for as input values.
#pragma once

#include <afxwin.h>
#include <PagixFormulas.h>
#include <PagixSubData.h>

constexpr UINT IDD_PAGIX_FORMULA = 11505;

class CPagixDlgFormula : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgFormula)
 public:
  explicit CPagixDlgFormula(CWnd* parent = NULL);

  // Set by the command before the dialog opens; not owned.
  CPagixFormulaArray* m_pFormulas = nullptr;
  CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>* m_pExportValues = nullptr;
  CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>* m_pInputValues = nullptr;
};
