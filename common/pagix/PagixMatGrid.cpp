/*
 * Fills a five-column grid with import items, one row per entry of m_Items below a translated
 * heading row 0. Its only editable cell is the check box in column 0; ExchangeData copies data
 * into the grid, or copies the ticks back into the items.
 */
#include "PagixMatGrid.h"

#include "PagixTexts.h"

#include <linguor.h>

// Row 0 carries the headings; the relative widths (10+50+20+15+15) add to 100 before
// AdjustColumnWidths spreads them.
void CPagixMatGrid::InitGrid() {
  InitLayout(1, 5, 1, 0);
  const char* headings[] = {"Aktiv?", "Bezeichnung", "Variable", "Wert", "Einheit"};
  const int widths[] = {10, 50, 20, 15, 15};
  for (int col = 0; col < 5; ++col) {
    SetTextCentered(0, col, LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "MatGrid", headings[col]));
    SetRelColumnWidth(col, widths[col]);
  }
  AdjustColumnWidths();
}

// Grid row r shows item r-1 because row 0 is the heading. Saving stops at whichever ends first,
// the grid rows or the items, so a mismatched row count never indexes past m_Items.
void CPagixMatGrid::ExchangeData(BOOL save) {
  const int count = static_cast<int>(m_Items.GetSize());
  if (save) {
    for (int row = 1; row < GetRowCount() && row <= count; ++row) m_Items[row - 1].active = GetCheck(row, 0);
    return;
  }
  ChangeRowCount(count + 1);
  for (int i = 0; i < count; ++i) {
    const CImportItem& item = m_Items[i];
    const int row = i + 1;
    SetCellType(row, 0, CT_CHECK);
    SetCheck(row, 0, item.active);
    const CString* texts[] = {&item.desc, &item.varName, &item.value, &item.unit};
    for (int col = 1; col <= 4; ++col) {
      SetCellType(row, col, CT_TEXT);
      SetText(row, col, *texts[col - 1]);
      SetCellReadOnly(row, col, TRUE);
    }
  }
  InvalidateGrid();
}
