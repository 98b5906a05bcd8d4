// The grid of the Pagix formula overview: one row per formula of the text
// with its variable, expression and result, and the ticks that put the
// variable into the document's export values ("Export") or its input values
// ("Eingabe") with a description and a unit typed into the row.
#pragma once

#include <PagixFormulas.h>
#include <PagixSubData.h>
#include <QORGridCtrl.h>

class CFormulaGrid : public CQORGridCtrl {
 public:
  using CVariableList = CArray<CPagixSubData::CVariableDef, const CPagixSubData::CVariableDef&>;
  enum { kColDesc, kColVar, kColExpr, kColResult, kColUnit, kColExport, kColInput, kColumns };

  CFormulaGrid() = default;

  // The lists the grid shows and fills (none owned); set before InitGrid.
  void SetLists(const CPagixFormulaArray* formulas, CVariableList* exports, CVariableList* inputs) {
    m_pFormulas = formulas;
    m_pExports = exports;
    m_pInputs = inputs;
  }

  void InitGrid() override;
  // A tick opens or closes the row's description and unit.
  void OnCheckChanged(int row, int col) override;
  // FALSE: a row per formula with the ticks of the lists; TRUE: both lists
  // made anew from the ticked rows, with the results as shown.
  virtual void ExchangeData(BOOL save);

 private:
  void UpdateRowEditing(int row);

  const CPagixFormulaArray* m_pFormulas = nullptr;
  CVariableList* m_pExports = nullptr;
  CVariableList* m_pInputs = nullptr;
};
