/*
 * Shared helpers for the wall dialogs and their grids: text translation in the program's
 * dictionary, a common layout and labelling for value grids, binding a grid to its data object,
 * and the round trip of a pop-up's working copy. A dialog gives its grid a data object through
 * AttachGrid, which builds and fills the cells. On OK the grid's ExchangeData(TRUE) writes the
 * cells back, with StoreWandValue keeping each field's parser. CopyBack then copies the working
 * copy into the position. TakeOverWandValue puts an imported variable into a cell as a formula.
 */
#include "DlgBaseWand.h"

#include <DlgSimpleImportVal.h>
#include <GridFormats.h>
#include <WandData.h>
#include <WandDlg.h>
#include <linguor.h>

CString WandText(const char* section, const char* text) {
  return LOC_Translate(wandres::kApp, wandres::kDictionary, section, text);
}

// Left(2) returns the whole string when it is shorter, so "m" gives "M", which is not "M1", and
// the result is false.
bool IsWandModuleM1(const CString& module) {
  CString head = module.Left(2);
  head.MakeUpper();
  return head == "M1";
}

void CQORGridCtrlWand::LayoutColumns(int rows, int cols, std::initializer_list<int> widths, const char* section,
                                     const char* group, int readOnlyColumns) {
  InitLayout(rows, cols, 1, 0);
  ShowRow(0, FALSE);
  int col = 0;
  for (int width : widths) SetRelColumnWidth(col++, width);
  // The count is capped at cols. For example, readOnlyColumns 2 with 3 columns locks columns 0 and
  // 1, and 5 with 3 columns locks only 0 to 2.
  for (int c = 0; c < readOnlyColumns && c < cols; ++c) SetColumnReadOnly(c, TRUE);
  if (group) SetGroupCaption(0, WandText(section, group));
  AdjustColumnWidths();
}

void CQORGridCtrlWand::SetLabel(int row, const char* section, const char* label, const char* symbol) {
  // A null or empty label or symbol leaves its cell untouched, which is how the continuation rows
  // of a table stay blank.
  if (label && *label) SetText(row, 0, WandText(section, label));
  if (symbol && *symbol) SetText(row, 1, WandText(section, symbol));
}

void CQORGridCtrlWand::SetValueCell(int row, int col, preDefCellType kind, const char* format) {
  // A null format is passed on as an empty string, never as a null pointer.
  SetCellTypeFormat(row, col, kind, format ? format : "");
}

void CQORGridCtrlWand::SelectAndMark(int row, int col, int code) {
  CQORGridCtrl::OnCellSelecting(row, col);
  // The framework's selection happens even without data; only the sketch mark needs the data
  // object.
  if (!m_pData) return;
  m_pData->MarkDraftElement(m_pData->graph2D, code, false, RGB(0x40, 0x40, 0xC0));
}

void CDlgBaseWand::SetData(CBaseData* data) { m_pData = dynamic_cast<CWandData*>(data); }

void CDlgBaseWand::AttachGrid(CQORGridCtrlWand* grid, CWandData* data) {
  if (!grid) return;
  grid->m_pData = data;
  // m_pData is set first because ExchangeData reads it. InitGrid must run before the fill so the
  // cells exist. With null data the grid is built but left empty.
  grid->InitGrid();
  grid->ExchangeData(FALSE);
}

void StoreWandValue(CDouble& field, const CDouble& value) {
  // The parser is taken before the assignment and set again after it, so the field ends bound to
  // its own parser if it had one, otherwise to the value's.
  CQORParser* parser = field.m_pParser ? field.m_pParser : value.m_pParser;
  field = value;
  if (parser) field.m_pParser = parser;
}

CStringArray* WandOptions(CStringArray& options, const char* section, std::initializer_list<const char*> texts) {
  // Cleared first, so calling this again on the same array replaces the options instead of
  // appending to them.
  options.RemoveAll();
  for (const char* text : texts) options.Add(WandText(section, text));
  return &options;
}

void CopyBack(CWandData* position, const CWandData& copy) {
  if (!position) return;
  *position = copy;
  position->UpdateVariables();
}

bool TakeOverWandValue(CQORGridCtrlWand* grid, CWnd* dialog, CWandData* position, int row, int col) {
  if (!grid || !grid->m_pData) return false;
  CWandData* copy = grid->m_pData;
  CDlgSimpleImportVal import(dialog);
  import.m_pData = position;
  import.m_strTitle = "Lastübernahme";   // the command's words
  if (import.DoModal() != IDOK) return false;
  // The grid's cells are saved into the working copy before the import is applied, so edits typed
  // before the takeover are kept.
  grid->ExchangeData(TRUE);
  import.ApplyTo(copy);
  CDouble value = grid->GetCDouble(row, col);
  value.SetText(import.m_Value.varName);
  // Binding to the working copy's parser lets the formula resolve the variable just registered
  // there.
  value.m_pParser = &copy->m_Parser;
  grid->SetCDouble(row, col, value);
  grid->GotoCell(row, col);
  copy->RefreshDrafts(0);
  if (!position) return true;
  import.ApplyTo(position);
  if (CWandDlg* mainDlg = position->GetMainDlg()) mainDlg->m_VarDefDlg.UpdateEditor(FALSE);
  return true;
}

bool GotoShownCell(CQORGridCtrl& grid, int row, int col) {
  if (!grid.m_hWnd || !grid.IsValid(row, col) || !grid.IsRowVisible(row)) return false;
  grid.GotoCell(row, col);
  return true;
}

void SetWandFactorCell(CQORGridCtrl& grid, int row, int col, const CDouble& value, const char* format,
                       double normValue) {
  CDouble shown = value;
  CString display = format;
  // !(x > 0) is true for 0, for negatives and for NaN. So a factor of 0 with a norm value shows
  // both, and a norm value below 0 keeps the plain format.
  if (normValue >= 0.0 && !(shown.GetValue() > 0.0)) {
    CString norm = CGridNumberFormat(format, true).PrintDouble(normValue);
    // The norm text goes into a printf-style format, so any '%' in it is doubled to print
    // literally.
    norm.Replace("%", "%%");
    display = "%.0lf → " + norm;
  }
  grid.SetCellFormat(row, col, "%lf", display, 1.0);
  grid.SetCDouble(row, col, value);
}
