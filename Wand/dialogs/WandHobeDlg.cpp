/*
 * Builds the horizontal-load dialog and the in-plane load dialog. Both edit a copy of the data
 * object and write it back only on OK. In the horizontal-load dialog, three grids for wind, earth
 * pressure and a general load share one base class driven by a table of rows. Each row gives its
 * label, its format and, through a pointer to member, its record field. A present check box gates
 * the value rows, and each edit is stored in the copy and redrawn in the sketch at once. Which
 * rows show depends on the norm and on partial safety; which grids work depends on the storey kind
 * and the module. The in-plane dialog is a single table-driven grid of eight values.
 */
#include "WandHobeDlg.h"

#include <linguor.h>

namespace wand_hobe_dlg {

using namespace wandres;
// Section under which both dialogs' texts are translated.
constexpr char kSection[] = "WandHobe";

// From top to bottom the grids are wind, general load and earth pressure; the take-over button
// starts disabled.
const QOR_DLGITEM kItems[] = {
    {IDC_HOBE_SKETCH, QOR_PLOTWERK2D_CLASS, "", 7, 7, 240, 266, WS_BORDER, 0},
    {IDC_HOBE_GRID_WIND, "MFCGridCtrl", "", 254, 17, 157, 88, WS_TABSTOP, 0},
    {IDC_HOBE_GRID_GENERAL, "MFCGridCtrl", "", 254, 108, 157, 70, WS_TABSTOP, 0},
    {IDC_HOBE_GRID_EARTH, "MFCGridCtrl", "", 254, 181, 157, 88, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 254, 279, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 310, 279, 50, 14, WS_TABSTOP, 0},
    {IDC_HOBE_TAKEOVER, "Button", "Lastübernahme", 366, 279, 45, 14, WS_TABSTOP | WS_DISABLED, 0, TRUE},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_HOBE, "Horizontale Belastung", 0, 0, 418, 300,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

const QOR_DLGITEM kScheibeItems[] = {
    {IDC_HOBE_SCHEIBE_GRID, "MFCGridCtrl", "", 7, 7, 273, 115, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 129, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 63, 129, 50, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kScheibeTemplate = {IDD_WAND_HOBE_SCHEIBE, "Scheiben-Belastung", 0, 0, 287, 150,
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                          kScheibeItems, std::size(kScheibeItems)};
AfxDialogTemplateRegistrar s_scheibeTemplate(AfxGetStaticModuleState(), kScheibeTemplate);

using R = WandHobeRecord;

}  // namespace wand_hobe_dlg


// ------------------------------------------------------------- load grids

CWandHobeGridBase::CWandHobeGridBase(const char* group, int WandHobeRecord::*present, std::vector<WandHobeRow> rows,
                                     int menuFrom, int menuTo)
    : m_group(group), m_present(present), m_rows(std::move(rows)), m_menuFrom(menuFrom), m_menuTo(menuTo) {}

// The caption row and the present row come before the table, so grid row i+2 shows m_rows[i]; for
// example, the six wind rows make an eight-row grid.
void CWandHobeGridBase::InitGrid() {
  LayoutColumns(static_cast<int>(m_rows.size()) + 2, 2, {45, 25}, wand_hobe_dlg::kSection, m_group, 1);
  SetLabel(1, wand_hobe_dlg::kSection, "vorhanden");
  for (size_t i = 0; i < m_rows.size(); ++i) SetLabel(static_cast<int>(i) + 2, wand_hobe_dlg::kSection, m_rows[i].label);
  UpdateEnabling();
}

void CWandHobeGridBase::InitRow(int row) {
  if (row == 1) SetValueCell(row, 1, CT_CHECK);
  const size_t index = static_cast<size_t>(row - 2);
  if (row >= 2 && index < m_rows.size()) SetValueCell(row, 1, CT_CDOUBLE, m_rows[index].format);
  // Once the last row of the take-over range is set up, the take-over menu entry is attached to
  // rows m_menuFrom to m_menuTo of column 1. That is row 2 only for wind, rows 3 to 6 for earth
  // pressure, and rows 2 to 4 for the general load.
  if (row == m_menuTo) AddMenuItem(m_menuFrom, 1, m_menuTo, 1, WandText(wand_hobe_dlg::kSection, "Lastübernahme"), wandres::ID_WAND_TAKEOVER);
}

void CWandHobeGridBase::ExchangeData(BOOL save) {
  // Without the dialog there is no sketch to redraw, so nothing is exchanged.
  if (!HasData() || !m_pDlg) return;
  WandHobeRecord& r = Record();
  if (save) {
    // The save compares first, then writes the present flag and the enabled values only on a
    // difference, and redraws the sketch from the copy.
    bool changed = (GetCheck(1, 1) ? 1 : 0) != r.*m_present;
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const int row = static_cast<int>(i) + 2;
      if (IsCellEnabled(row, 1) && IsCDoubleChanged(row, 1, r.*(m_rows[i].field))) changed = true;
    }
    if (changed) {
      r.*m_present = GetCheck(1, 1) ? 1 : 0;
      for (size_t i = 0; i < m_rows.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        if (IsCellEnabled(row, 1)) StoreWandValue(r.*(m_rows[i].field), GetCDouble(row, 1));
      }
      m_pDlg->RedrawSketch();
    }
    UpdateEnabling();
  } else {
    // Disabled rows are not filled; enabled ones go through SetWandFactorCell with the row's norm
    // setting.
    SetCheck(1, 1, r.*m_present != 0);
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const int row = static_cast<int>(i) + 2;
      if (IsCellEnabled(row, 1)) SetWandFactorCell(*this, row, 1, r.*(m_rows[i].field), m_rows[i].format, m_rows[i].norm);
    }
    // Row visibility is re-applied after each load.
    UpdateRows();
  }
  InvalidateGrid();
}

void CWandHobeGridBase::UpdateEnabling() {
  if (!HasData()) return;
  // A switched-off grid stays fully disabled whatever its present flag, because every call checks
  // the flag SwitchOff set.
  if (m_bOff) {
    EnableGrid(FALSE);
  } else {
    const bool present = Record().*m_present != 0;
    for (size_t i = 0; i < m_rows.size(); ++i) EnableCellEx(static_cast<int>(i) + 2, 1, present, !present);
  }
  UpdateRows();
  InvalidateGrid();
}

// The state is kept so that later UpdateEnabling calls keep the grid off.
void CWandHobeGridBase::SwitchOff(bool off) {
  m_bOff = off;
  EnableGrid(!off);
}

void CWandHobeGridBase::OnCheckChanged(int, int) {
  ExchangeData(TRUE);
  // Reloads after the save, so rows just enabled by ticking the box show their stored values; the
  // load skips them while they are disabled.
  ExchangeData(FALSE);
}

// A typed value is stored at once; a value that stands for the norm's
// shows that one beside it.
void CWandHobeGridBase::OnCellChanged(int row, int, preDefCellType) {
  ExchangeData(TRUE);
  const size_t index = static_cast<size_t>(row - 2);
  // Only enabled table rows with a norm setting of zero or more are redrawn; the caption and
  // present rows have no table entry.
  if (row < 2 || index >= m_rows.size() || m_rows[index].norm < 0 || !IsCellEnabled(row, 1) || !HasData()) return;
  SetWandFactorCell(*this, row, 1, Record().*(m_rows[index].field), m_rows[index].format, m_rows[index].norm);
}

void CWandHobeGridBase::OnCellSelecting(int row, int col) {
  CQORGridCtrl::OnCellSelecting(row, col);
  if (col != 1 || !m_pDlg || !HasData()) return;
  const size_t index = static_cast<size_t>(row - 2);
  // The present row and cells outside the table mark code 0.
  const int code = row >= 2 && index < m_rows.size() ? m_rows[index].code : 0;
  m_pData->MarkDraftElement(&m_pDlg->m_Sketch, code, true, RGB(0x40, 0x40, 0xC0));
}

// Takes a value of another position into the cell (a formula naming it).
void CWandHobeGridBase::OnMenuCommand(int row, int col, UINT id) {
  if (id != wandres::ID_WAND_TAKEOVER || !m_pDlg || !HasData()) return;
  // The take-over reads from the main data, not from this dialog's copy.
  TakeOverWandValue(this, m_pDlg, m_pDlg->GetMainData(), row, col);
}

CWandHobeGrid01::CWandHobeGrid01()
    : CWandHobeGridBase("Windlast", &WandHobeRecord::wind_vorhanden,
                        {{"Windstaudruck", "%.3lf kN/m²", &WandHobeRecord::wind_staudruck, 24},
                         {"Winddruckbeiwert", "%.3lf", &WandHobeRecord::wind_druckbeiwert, 0},
                         {"Windsogbeiwert", "%.3lf", &WandHobeRecord::wind_sogbeiwert, 0},
                         {"Formfaktor für Einzelbauteile", "%.3lf", &WandHobeRecord::wind_formfaktor, 0, 1.0},
                         {"Wind-Belastungsbreite", "%.3lf m", &WandHobeRecord::wind_belabreite, 0},
                         {"Unterkante über Fußboden", "%.3lf m", &WandHobeRecord::wind_unterkante, 0}},
                        2, 2) {}

// Rows 2 to 7 are pressure, pressure coefficient, suction coefficient, form factor, load width and
// lower edge. With a Eurocode norm the two coefficients show and the form factor is hidden;
// otherwise the reverse.
void CWandHobeGrid01::UpdateRows() {
  const bool ec = IsWandEurocodeNorm(m_pData->m_nNorm);
  ShowRow(5, !ec);
  ShowRow(3, ec);
  ShowRow(4, ec);
}

CWandHobeGrid02::CWandHobeGrid02()
    : CWandHobeGridBase("Erddruck", &WandHobeRecord::erd_vorhanden,
                        {{"Anschütthöhe", "%.3lf m", &WandHobeRecord::erd_hoehe, 27},
                         {"spez. Bodengewicht", "%.3lf kN/m³", &WandHobeRecord::erd_gewicht, 28},
                         {"Auflast", "%.2lf kN/m²", &WandHobeRecord::erd_auflast, 29},
                         {"Auflast ständig", "%.2lf kN/m²", &WandHobeRecord::erd_auflastg, 29},
                         {"Auflast veränderlich", "%.2lf kN/m²", &WandHobeRecord::erd_auflastq, 29},
                         {"Erddruckbeiwert kah", "%.3lf", &WandHobeRecord::erd_beiwert, 0}},
                        3, 6) {}

void CWandHobeGrid02::UpdateRows() {
  // With partial safety the surcharge splits into its permanent and variable rows 5 and 6, and the
  // combined row 4 is hidden.
  const bool partial = m_pData->bPartialSafety;
  ShowRow(4, !partial);
  ShowRow(5, partial);
  ShowRow(6, partial);
}

CWandHobeGrid03::CWandHobeGrid03()
    : CWandHobeGridBase("Allgemeine Last", &WandHobeRecord::allg_vorhanden,
                        {{"Horizontallast", "%.2lf kN/m", &WandHobeRecord::allg_horiz, 25},
                         {"Horizontallast ständig", "%.2lf kN/m", &WandHobeRecord::allg_horizg, 25},
                         {"Horizontallast veränderlich", "%.2lf kN/m", &WandHobeRecord::allg_horizq, 25},
                         {"Lastangriff über Fußboden", "%.3lf m", &WandHobeRecord::allg_angriff, 26}},
                        2, 4) {}

// Same split for the horizontal load: row 2 is the combined value, rows 3 and 4 the permanent and
// variable parts.
void CWandHobeGrid03::UpdateRows() {
  const bool partial = m_pData->bPartialSafety;
  ShowRow(2, !partial);
  ShowRow(3, partial);
  ShowRow(4, partial);
}

// --------------------------------------------------- horizontal-load dialog

BEGIN_EVENTSINK_MAP(CWandHobeDlg, CDialog)
  ON_EVENT(CWandHobeDlg, wandres::IDC_HOBE_SKETCH, 3, CWandHobeDlg::OnSketchClicked,
           VTS_I4 VTS_R8 VTS_R8 VTS_BOOL VTS_BOOL)
END_EVENTSINK_MAP()

CWandHobeDlg::CWandHobeDlg(CWnd* parent) : CDlgBaseWand(wandres::IDD_WAND_HOBE, parent) {}

void CWandHobeDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_HOBE_SKETCH, m_Sketch);
  // On screen the general-load grid lies between the other two, but the earth-pressure grid is
  // m_Grid02. GotoGridCell counts the grids in member order: 1 wind, 2 earth pressure, 3 general
  // load.
  DDX_Control(pDX, wandres::IDC_HOBE_GRID_WIND, m_Grid01);
  DDX_Control(pDX, wandres::IDC_HOBE_GRID_EARTH, m_Grid02);
  DDX_Control(pDX, wandres::IDC_HOBE_GRID_GENERAL, m_Grid03);
}

BOOL CWandHobeDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_hobe_dlg::kSection, m_hWnd);
  if (m_pData) {
    // The grids are attached to this copy, so every edit, and the sketch drawn from it, stays in
    // the copy until OK. Module name and norm are also set on it explicitly, because the row
    // switching and UpdateDialog read them from the copy.
    m_copy = *m_pData;
    m_copy.m_strModuleName = m_pData->m_strModuleName;
    m_copy.m_nNorm = m_pData->m_nNorm;
  }
  CWandData* copy = m_pData ? &m_copy : nullptr;
  for (CWandHobeGridBase* grid : {static_cast<CWandHobeGridBase*>(&m_Grid01), static_cast<CWandHobeGridBase*>(&m_Grid02),
                                  static_cast<CWandHobeGridBase*>(&m_Grid03)}) {
    grid->m_pDlg = this;
    AttachGrid(grid, copy);
  }
  LinkGrids(&m_Grid01, &m_Grid02, &m_Grid03);
  UpdateDialog(FALSE);
  m_Grid01.UpdateEnabling();
  m_Grid02.UpdateEnabling();
  m_Grid03.UpdateEnabling();
  RedrawSketch();
  // A selected cell keeps the focus (FALSE: the dialog does not move it).
  return m_nRow >= 0 && m_nCol >= 0 && GotoGridCell(m_nGrid, m_nRow, m_nCol) ? FALSE : TRUE;
}

void CWandHobeDlg::UpdateDialog(BOOL save) {
  if (m_pData) {
    // The earth-pressure grid shows only when the original data's nago.geschossart equals 2.
    m_Grid02.ShowWindow(m_pData->nago.geschossart == 2 ? SW_SHOW : SW_HIDE);
    // With module M1 the wind and general-load grids are switched off; nothing in this dialog
    // switches them on again.
    if (IsWandModuleM1(m_copy.m_strModuleName)) {
      m_Grid01.SwitchOff(true);
      m_Grid03.SwitchOff(true);
    }
  }
  m_Grid01.ExchangeData(save);
  m_Grid02.ExchangeData(save);
  m_Grid03.ExchangeData(save);
  CDlgBaseWand::UpdateData(save);
}

bool CWandHobeDlg::GotoGridCell(int grid, int row, int col) {
  if (!m_hWnd || !::IsWindow(m_hWnd) || row < 0 || col < 0) return false;
  CWandHobeGridBase* grids[] = {&m_Grid01, &m_Grid02, &m_Grid03};
  // Grid numbers outside 1 to 3 are refused before indexing.
  if (grid < 1 || grid > 3) return false;
  grids[grid - 1]->GotoCell(row, col);
  return true;
}

void CWandHobeDlg::RedrawSketch() {
  // Drawn from the copy, so the sketch shows edits not yet confirmed.
  if (m_pData) m_copy.DrawHobeDraft(&m_Sketch);
}

void CWandHobeDlg::OnOK() {
  UpdateDialog(TRUE);
  // Only OK writes the copy back; cancelling discards every edit.
  CopyBack(m_pData, m_copy);
  EndDialog(IDOK);
}

void CWandHobeDlg::OnSketchClicked(LONG code, double, double, BOOL, BOOL) {
  // Sketch clicks go to the original data object with the clicked element's code.
  if (m_pData) m_pData->OnDraftSelect(&m_Sketch, static_cast<int>(code), this);
}

// ---------------------------------------------------------- in-plane loads

namespace wand_hobe_dlg {

// Eight rows in pairs: a horizontal point load for the permanent, live, wind-pressure and
// wind-suction case, each followed by its distance from the base. Grid row n shows entry n-1.
const struct {
  const char* label;
  const char* format;
  CDouble WandHobeRecord::*field;
} kScheibeRows[] = {
    {"Horizontale Einzellast (ständig)", "%.3lf kN", &R::scheibe_G},
    {"Abstand der obigen Last vom Fußpunkt)", "%.3lf m", &R::scheibe_Gz},
    {"Horizontale Einzellast (Nutzlast)", "%.3lf kN", &R::scheibe_Q},
    {"Abstand der obigen Last vom Fußpunkt)", "%.3lf m", &R::scheibe_Qz},
    {"Horizontale Einzellast (Winddruck)", "%.3lf kN", &R::scheibe_Wd},
    {"Abstand der obigen Last vom Fußpunkt)", "%.3lf m", &R::scheibe_Wdz},
    {"Horizontale Einzellast (Windsog)", "%.3lf kN", &R::scheibe_Ws},
    {"Abstand der obigen Last vom Fußpunkt)", "%.3lf m", &R::scheibe_Wsz},
};

}  // namespace wand_hobe_dlg

void CWandHobeScheibeGrid::InitGrid() {
  // Nine rows: the caption, then the eight table rows with their values in column 1.
  LayoutColumns(9, 2, {45, 25}, wand_hobe_dlg::kSection, "Lasten in Scheibenrichtung", 1);
  int row = 1;
  for (const auto& r : wand_hobe_dlg::kScheibeRows) SetLabel(row++, wand_hobe_dlg::kSection, r.label);
}

void CWandHobeScheibeGrid::InitRow(int row) {
  if (row >= 1 && row <= 8) SetValueCell(row, 1, CT_CDOUBLE, wand_hobe_dlg::kScheibeRows[row - 1].format);
}

void CWandHobeScheibeGrid::ExchangeData(BOOL save) {
  if (!HasData()) return;
  // This is the grid's attached data, which the dialog sets to its copy, so edits reach the
  // original only through CopyBack.
  WandHobeRecord& r = m_pData->hobe;
  if (save) {
    bool changed = false;
    for (int row = 1; row <= 8; ++row)
      if (IsCellEnabled(row, 1) && IsCDoubleChanged(row, 1, r.*(wand_hobe_dlg::kScheibeRows[row - 1].field)))
        changed = true;
    // Without a sketch here, a change is only stored.
    if (changed)
      for (int row = 1; row <= 8; ++row)
        if (IsCellEnabled(row, 1)) StoreWandValue(r.*(wand_hobe_dlg::kScheibeRows[row - 1].field), GetCDouble(row, 1));
  } else {
    // The load fills every row, enabled or not.
    for (int row = 1; row <= 8; ++row) SetCDouble(row, 1, r.*(wand_hobe_dlg::kScheibeRows[row - 1].field));
  }
  InvalidateGrid();
}

void CWandHobeScheibeGrid::OnCheckChanged(int, int) {
  ExchangeData(TRUE);
  ExchangeData(FALSE);
}

void CWandHobeScheibeGrid::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }

CWandHobeScheibeDlg::CWandHobeScheibeDlg(CWnd* parent) : CDlgBaseWand(wandres::IDD_WAND_HOBE_SCHEIBE, parent) {}

void CWandHobeScheibeDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_HOBE_SCHEIBE_GRID, m_Grid);
}

BOOL CWandHobeScheibeDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_hobe_dlg::kSection, m_hWnd);
  if (m_pData) m_copy = *m_pData;
  m_Grid.m_pDlg = this;
  AttachGrid(&m_Grid, m_pData ? &m_copy : nullptr);
  m_Grid.ExchangeData(FALSE);
  CDlgBaseWand::UpdateData(FALSE);
  if (m_nRow >= 0 && m_nCol >= 0 && m_nThird >= 0) {
    // The page's button asks for the grid's origin, the hidden row of its
    // title, where the focus would not show: the first cell to edit takes it.
    CCellID cell(m_nRow, m_nCol);
    CCellID first;
    // A requested cell that is hidden (zero height) or not editable gives way to the first
    // editable cell, if one is found.
    if ((m_Grid.GetRowHeight(cell.row) == 0 || !m_Grid.IsCellEditable(cell)) && m_Grid.FindNextEditableCell(first, TRUE))
      cell = first;
    m_Grid.GotoCell(cell.row, cell.col);
    return FALSE;
  }
  return TRUE;
}

void CWandHobeScheibeDlg::OnOK() {
  m_Grid.ExchangeData(TRUE);
  CDlgBaseWand::UpdateData(TRUE);
  // The original data changes only here; cancelling leaves it untouched.
  CopyBack(m_pData, m_copy);
  EndDialog(IDOK);
}
