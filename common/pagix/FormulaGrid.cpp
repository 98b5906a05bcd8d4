/*
 * Fills and reads the formula overview grid: row 0 holds the headings, and row i+1 shows formula
 * i. Showing builds each row's cell types and read-only flags from the formula array, then sets
 * the ticks, descriptions and units from the export and input lists. Storing clears both lists and
 * refills them from the ticked rows. A tick change opens or closes that row's description and unit
 * cells through UpdateRowEditing.
 */
#include "FormulaGrid.h"

#include "PagixTexts.h"

#include <linguor.h>

#include <algorithm>
#include <string>

namespace formula_grid {

CString Heading(const char* text) {
  return CString(LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "FormulaGrid", text));
}

// A shown result as a number: the decimal comma reads as a point.
double ResultNumber(const CString& result) {
  // For example, "3,25" becomes "3.25" and reads as 3.25; text that holds no number gives 0.
  std::string s = result.GetString();
  std::replace(s.begin(), s.end(), ',', '.');
  return strtod(s.c_str(), nullptr);
}

}  // namespace formula_grid

void CFormulaGrid::InitGrid() {
  using formula_grid::Heading;
  InitLayout(1, kColumns, 1, 0);
  const char* headings[kColumns] = {"Bezeichnung", "Variable", "Ausdruck", "Ergebnis", "Einheit", "Export", "Eingabe"};
  // Relative weights adding up to 70: the description and the expression get 20 each, the variable
  // 10, and the other columns 5 each.
  const int widths[kColumns] = {20, 10, 20, 5, 5, 5, 5};
  for (int col = 0; col < kColumns; ++col) {
    SetTextCentered(0, col, Heading(headings[col]));
    SetRelColumnWidth(col, widths[col]);
  }
  AdjustColumnWidths();
}

void CFormulaGrid::UpdateRowEditing(int row) {
  // Either tick is enough to open the row.
  const BOOL open = GetCheck(row, kColExport) || GetCheck(row, kColInput);
  SetCellReadOnly(row, kColDesc, !open);
  SetCellReadOnly(row, kColUnit, !open);
}

void CFormulaGrid::OnCheckChanged(int row, int col) {
  CQORGridCtrl::OnCheckChanged(row, col);
  // The heading row and any row outside the grid are passed over.
  if (row < 1 || row >= GetRowCount()) return;
  UpdateRowEditing(row);
  InvalidateGrid();
}

void CFormulaGrid::ExchangeData(BOOL save) {
  if (!m_pFormulas) return;
  const int count = static_cast<int>(m_pFormulas->GetSize());
  if (save) {
    // Both lists must exist; otherwise neither one is cleared.
    if (!m_pExports || !m_pInputs) return;
    m_pExports->RemoveAll();
    m_pInputs->RemoveAll();
    // Rows past the formula count are ignored; a row ticked in both columns goes into both lists.
    for (int row = 1; row < GetRowCount() && row <= count; ++row) {
      CPagixSubData::CVariableDef value;
      value.desc = GetText(row, kColDesc);
      value.varName = GetText(row, kColVar);
      value.val = GetDouble(row, kColResult);
      value.unit = GetText(row, kColUnit);
      if (GetCheck(row, kColExport)) m_pExports->Add(value);
      if (GetCheck(row, kColInput)) m_pInputs->Add(value);
    }
    return;
  }

  // One heading row plus one row per formula.
  ChangeRowCount(count + 1);
  for (int i = 0; i < count; ++i) {
    const CPagixRichEditCtrl::CFormula& f = (*m_pFormulas)[i];
    const int row = i + 1;
    for (int col : {kColDesc, kColVar, kColExpr, kColUnit}) SetCellType(row, col, CT_TEXT);
    CString format;
    // Decimals are clamped to 0..15: for example, 3 gives "%.3lf", and 20 gives "%.15lf".
    format.Format("%%.%dlf", std::clamp(f.decimals, 0, 15));
    SetCellTypeFormat(row, kColResult, CT_DOUBLE, format);
    SetCellType(row, kColExport, CT_CHECK);
    SetCellType(row, kColInput, CT_CHECK);
    SetCellReadOnly(row, kColVar, TRUE);
    SetCellReadOnly(row, kColExpr, TRUE);
    SetCellReadOnly(row, kColResult, TRUE);
    // This row shows no variable name, and its description and unit stay closed.
    if (f.kind == 3) {
      // An evaluation defines no variable: nothing to export.
      SetCellReadOnly(row, kColExport, TRUE);
      SetCellReadOnly(row, kColDesc, TRUE);
      SetCellReadOnly(row, kColUnit, TRUE);
    } else {
      SetText(row, kColVar, f.name);
      // Every list entry with the formula's name ticks the column and copies its description and
      // unit, so the last match wins, and the inputs, ticked after the exports, override them.
      auto tick = [&](const CVariableList* list, int col) {
        if (!list) return;
        for (int k = 0; k < list->GetSize(); ++k) {
          const CPagixSubData::CVariableDef& value = (*list)[k];
          if (value.varName != f.name) continue;
          SetCheck(row, col, TRUE);
          SetText(row, kColDesc, value.desc);
          SetText(row, kColUnit, value.unit);
        }
      };
      tick(m_pExports, kColExport);
      tick(m_pInputs, kColInput);
      // Runs after both lists have ticked the row, so its open state matches the ticks.
      UpdateRowEditing(row);
    }
    SetText(row, kColExpr, f.expression);
    SetDouble(row, kColResult, formula_grid::ResultNumber(f.result));
  }
  InvalidateGrid();
}
