#include "WadeWoelDlg.h"

#include <GridCtrl.h>

namespace wade_woel_dlg {

constexpr UINT kStatic = 0xFFFF;

const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Gewölbewirkung", 3, 4, 126, 81, BS_GROUPBOX, 0},
    {IDC_WOEL_GRID01, GRIDCTRL_CLASSNAME, "", 7, 17, 117, 66, WS_TABSTOP, 0},
    {IDC_WOEL_GRID02, GRIDCTRL_CLASSNAME, "", 135, 16, 156, 37, WS_TABSTOP, 0},
    {IDC_WOEL_GRID03, GRIDCTRL_CLASSNAME, "", 135, 66, 156, 25, WS_TABSTOP, 0},
    {IDC_WOEL_GRID04, GRIDCTRL_CLASSNAME, "", 296, 16, 198, 131, WS_TABSTOP, 0},
    {IDC_WOEL_GRID05, GRIDCTRL_CLASSNAME, "", 5, 104, 122, 59, WS_TABSTOP, 0},
    {IDC_WOEL_GRID06, GRIDCTRL_CLASSNAME, "", 135, 104, 156, 24, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_WOEL, "", 0, 0, 525, 171, WS_CHILD | DS_CONTROL, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// One row of a value grid: label, symbol (rich text when it starts with a
// backslash) and the display format of its value.
struct ValueRow {
  const char* label;
  const char* symbol;
  const char* format;
};

const ValueRow kGeometryRows[] = {
    {"Wanddicke", "t", "%.1lf cm"}, {"lichte Weite", "lcl", "%.3lf m"}, {"Auflagerbreite", "b", "%.3lf m"}};
const ValueRow kWeightRows[] = {{"spez. Gewicht der Wand", "\\symbol g\\symbol0 \\sub w", "%.2lf kN/m³"},
                                {"Putzgewicht", "pg", "%.2lf kN/m²"}};
// The load grid, rows 1 to 11: group, label, symbol, format (null: a check).
struct LoadRow {
  const char* group;
  const char* label;
  const char* symbol;
  const char* format;
};
const LoadRow kLoadRows[] = {
    {"Deckenlast", "berücksichtigen", "", nullptr},
    {"", "Auflagerlast", "a", "%.2lf kN/m"},
    {"", "Auflagerlast g", "agk", "%.2lf kN/m"},
    {"", "Auflagerlast q", "aqk", "%.2lf kN/m"},
    {"", "Angriffshöhe", "ha", "%.3lf m"},
    {"Einzellast", "berücksichtigen", "", nullptr},
    {"", "Einzellast", "E", "%.2lf kN"},
    {"", "Einzellast g", "Egk", "%.2lf kN"},
    {"", "Einzellast q", "Eqk", "%.2lf kN"},
    {"", "Angriffshöhe", "hE", "%.3lf m"},
    {"", "Abstand zur Mitte", "xMe", "%.3lf m"},
};

const WadeOutputRow<WadeWoelItem> kOutputRows[] = {{"in textueller Form", &WadeWoelItem::mp},
                                                    {"in grafischer Form", &WadeWoelItem::mg},
                                                    {"2D Skizze", &WadeWoelItem::skizze2d},
                                                    {"3D Skizze", &WadeWoelItem::skizze3d},
                                                    {"Ergebnisskizze System", &WadeWoelItem::skizzeresult_system}};

// The number fields of the load grid by row (rows 1 and 6 are the checks).
CDouble* LoadField(WadeWoelItem& e, int row) {
  switch (row) {
    case 2: return &e.pd;
    case 3: return &e.agk;
    case 4: return &e.aqk;
    case 5: return &e.yd;
    case 7: return &e.pe;
    case 8: return &e.egk;
    case 9: return &e.eqk;
    case 10: return &e.ye;
    case 11: return &e.xe;
    default: return nullptr;
  }
}

// Label and symbol of the rows of a three-column value grid.
template <size_t N>
void SetValueLabels(CQORGridCtrl& grid, const ValueRow (&rows)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const int row = static_cast<int>(i) + 1;
    grid.SetText(row, 0, WadeDlgText(kWoelSection, rows[i].label));
    if (rows[i].symbol[0] == '\\')
      grid.SetRichText(row, 1, rows[i].symbol);
    else
      grid.SetText(row, 1, rows[i].symbol);
  }
}

}  // namespace wade_woel_dlg


// ---------------------------------------------------------------- Grid02

void CWadeWoelGrid02::InitGrid() {
  InitValueLayout(4, 3, {55, 15, 30}, kWoelSection, "Geometrie");
  wade_woel_dlg::SetValueLabels(*this, wade_woel_dlg::kGeometryRows);
}

void CWadeWoelGrid02::InitRow(int row) {
  if (row < 1 || row > 3) return;
  SetCellTypeFormat(row, 2, CT_CDOUBLE, wade_woel_dlg::kGeometryRows[row - 1].format);
  MakeLabelsReadOnly(row, 2);
}

void CWadeWoelGrid02::ExchangeData(BOOL save) {
  WadeWoelItem* e = Entry();
  if (!e) return;
  CDouble* fields[] = {&e->b, &e->lw, &e->la};
  if (!save) {
    for (int row = 1; row <= 3; ++row) SetCDoubleEx(row, 2, fields[row - 1], TRUE);
  } else {
    bool changed = false;
    for (int row = 1; row <= 3; ++row) changed = changed || IsCDoubleChanged(row, 2, *fields[row - 1]);
    if (changed) {
      for (int row = 1; row <= 3; ++row) GetCDoubleEx(row, 2, fields[row - 1]);
      RefreshDrafts();
    }
  }
  InvalidateGrid(TRUE);
}

void CWadeWoelGrid02::OnCellSelecting(int row, int col) {
  CQORGridCtrl::OnCellSelecting(row, col);
  const int elements[] = {0, 3, 2, 1};
  MarkElement(col == 2 && row >= 1 && row <= 3 ? elements[row] : 0, false);
}

// ---------------------------------------------------------------- Grid03

void CWadeWoelGrid03::InitGrid() {
  InitValueLayout(3, 3, {55, 15, 30}, kWoelSection, "Eigengewicht");
  wade_woel_dlg::SetValueLabels(*this, wade_woel_dlg::kWeightRows);
  RemoveAllMenuItems();
  AddTakeOverMenu(1, 2, 2, kWoelSection);
}

void CWadeWoelGrid03::InitRow(int row) {
  if (row < 1 || row > 2) return;
  SetCellTypeFormat(row, 2, CT_CDOUBLE, wade_woel_dlg::kWeightRows[row - 1].format);
  MakeLabelsReadOnly(row, 2);
}

void CWadeWoelGrid03::ExchangeData(BOOL save) {
  WadeWoelItem* e = Entry();
  if (!e) return;
  if (!save) {
    SetCDoubleEx(1, 2, &e->gamma_w, TRUE);
    SetCDoubleEx(2, 2, &e->putz, TRUE);
  } else {
    GetCDoubleEx(1, 2, &e->gamma_w);
    GetCDoubleEx(2, 2, &e->putz);
  }
  InvalidateGrid(TRUE);
}

void CWadeWoelGrid03::OnMenuCommand(int row, int col, UINT id) {
  if (id == 6) TakeOverValue(row, col);
}

// ---------------------------------------------------------------- Grid04

void CWadeWoelGrid04::InitGrid() {
  InitValueLayout(12, 4, {25, 35, 10, 30}, kWoelSection, "zusätzliche Lasten");
  for (int row = 1; row <= 11; ++row) {
    const wade_woel_dlg::LoadRow& r = wade_woel_dlg::kLoadRows[row - 1];
    SetText(row, 0, WadeDlgText(kWoelSection, r.group));
    SetText(row, 1, WadeDlgText(kWoelSection, r.label));
    SetText(row, 2, r.symbol);
  }
  RemoveAllMenuItems();
  AddTakeOverMenu(2, 3, 4, kWoelSection);
  AddTakeOverMenu(7, 3, 9, kWoelSection);
}

void CWadeWoelGrid04::InitRow(int row) {
  if (row < 1 || row > 11) return;
  const wade_woel_dlg::LoadRow& r = wade_woel_dlg::kLoadRows[row - 1];
  if (r.format)
    SetCellTypeFormat(row, 3, CT_CDOUBLE, r.format);
  else
    SetCellTypeFormat(row, 3, CT_CHECK, NULL);
  MakeLabelsReadOnly(row, 3);
}

void CWadeWoelGrid04::SetDependentCells(bool reload) {
  const BOOL ceiling = GetCheck(1, 3);
  const BOOL single = GetCheck(6, 3);
  for (int row = 2; row <= 11; ++row) {
    if (row == 6) continue;
    const BOOL on = row < 6 ? ceiling : single;
    EnableCell(row, 3, on);
    if (!on) SetItemText(row, 3, "");
  }
  ShowNormRows();
  if (reload) ExchangeData(FALSE);
}

void CWadeWoelGrid04::ShowNormRows() {
  const bool oldNorm = m_pData && m_pData->m_nNorm == 9;
  const bool partialSafety = m_pData && m_pData->bPartialSafety;
  ShowRow(2, oldNorm);
  ShowRow(7, oldNorm);
  for (int row : {3, 4, 8, 9}) ShowRow(row, partialSafety);
}

void CWadeWoelGrid04::ExchangeData(BOOL save) {
  WadeWoelItem* e = Entry();
  if (!e) return;
  if (!save) {
    SetCheckEx(1, 3, &e->md);
    SetCheckEx(6, 3, &e->me);
    for (int row = 2; row <= 11; ++row)
      if (CDouble* field = wade_woel_dlg::LoadField(*e, row)) SetCDoubleEx(row, 3, field, TRUE);
    SetDependentCells(false);
  } else {
    bool changed = IsIntChanged(1, 3, e->md) || IsIntChanged(6, 3, e->me);
    for (int row = 2; row <= 11 && !changed; ++row)
      if (CDouble* field = wade_woel_dlg::LoadField(*e, row)) changed = IsCDoubleChanged(row, 3, *field);
    if (changed) {
      GetCheckEx(1, 3, &e->md);
      GetCheckEx(6, 3, &e->me);
      for (int row = 2; row <= 11; ++row)
        if (CDouble* field = wade_woel_dlg::LoadField(*e, row)) GetCDoubleEx(row, 3, field);
      RefreshDrafts();
    }
    SetDependentCells(true);
  }
  InvalidateGrid(TRUE);
}

void CWadeWoelGrid04::EnableInput(BOOL enable) {
  SetCellReadOnly(1, 3, !enable);
  SetCellReadOnly(6, 3, !enable);
  if (enable) {
    SetDependentCells(true);
    return;
  }
  SetCheck(1, 3, FALSE);
  SetCheck(6, 3, FALSE);
  for (int row = 2; row <= 11; ++row) {
    if (row == 6) continue;
    EnableCell(row, 3, FALSE);
    SetItemText(row, 3, "");
  }
}

void CWadeWoelGrid04::OnCellSelecting(int row, int col) {
  CQORGridCtrl::OnCellSelecting(row, col);
  int element = 0;
  if (col == 3) {
    switch (row) {
      case 5: element = 4; break;
      case 7: element = 7; break;
      case 10: element = 5; break;
      case 11: element = 6; break;
      default: break;
    }
  }
  MarkElement(element, element == 7);
}

void CWadeWoelGrid04::OnMenuCommand(int row, int col, UINT id) {
  if (id == 6) TakeOverValue(row, col);
}

// ---------------------------------------------------------------- Grid05

CWadeWoelGrid05::CWadeWoelGrid05()
    : CWadeOutputGrid<WadeWoelItem>(&CWadeData::woel, kWoelSection, wade_woel_dlg::kOutputRows) {}

// ---------------------------------------------------------------- page

CWadeWoelDlg::CWadeWoelDlg(CWnd* parent) : CWadePageBase(IDD_WADE_WOEL, parent) {}

void CWadeWoelDlg::DoDataExchange(CDataExchange* pDX) {
  CWadePageBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WOEL_GRID01, m_Grid01);
  DDX_Control(pDX, IDC_WOEL_GRID02, m_Grid02);
  DDX_Control(pDX, IDC_WOEL_GRID03, m_Grid03);
  DDX_Control(pDX, IDC_WOEL_GRID04, m_Grid04);
  DDX_Control(pDX, IDC_WOEL_GRID05, m_Grid05);
  DDX_Control(pDX, IDC_WOEL_GRID06, m_Grid06);
}

BOOL CWadeWoelDlg::OnInitDialog() {
  CWadePageBase::OnInitDialog();
  WadeDlgTranslateWindow(kWoelSection, m_hWnd);
  AttachGrid(&m_Grid01, m_pData);
  AttachGrid(&m_Grid02, m_pData);
  AttachGrid(&m_Grid03, m_pData);
  AttachGrid(&m_Grid04, m_pData);
  AttachGrid(&m_Grid05, m_pData);
  AttachGrid(&m_Grid06, m_pData);
  LinkGrids(&m_Grid01, &m_Grid02, &m_Grid03, &m_Grid04, &m_Grid05, &m_Grid06);
  return FALSE;
}

BOOL CWadeWoelDlg::UpdateData(BOOL save) {
  if (!m_hWnd) return FALSE;
  const BOOL result = CWadePageBase::UpdateData(save);
  m_Grid01.ExchangeData(save);
  m_Grid02.ExchangeData(save);
  m_Grid03.ExchangeData(save);
  m_Grid04.ExchangeData(save);
  m_Grid05.ExchangeData(save);
  m_Grid06.ExchangeData(save);
  ShowNormGrids();
  return result;
}

void CWadeWoelDlg::ShowNormGrids() {
  if (m_Grid06.m_hWnd) m_Grid06.ShowWindow(m_pData && m_pData->bPartialSafety ? SW_SHOW : SW_HIDE);
  if (m_Grid04.m_hWnd) m_Grid04.ShowNormRows();
}

void CWadeWoelDlg::EnableValueGrids(BOOL enable, bool withGrid06) {
  if (!m_hWnd || !m_pData) return;
  auto column = [enable](CQORGridCtrl& grid, int col, int lastRow) {
    grid.EnableColumn(col, enable);
    if (!enable)
      for (int row = 1; row <= lastRow; ++row) grid.SetItemText(row, col, "");
  };
  column(m_Grid02, 2, 3);
  column(m_Grid03, 2, 2);
  m_Grid04.EnableInput(enable);
  for (int row = 1; row <= 5; ++row) {
    m_Grid05.SetCellReadOnly(row, 1, !enable);
    if (!enable) m_Grid05.SetCheck(row, 1, FALSE);
  }
  if (withGrid06) m_Grid06.EnableInput(enable);
  if (enable) {
    // The cells show the current entry again.
    m_Grid02.ExchangeData(FALSE);
    m_Grid03.ExchangeData(FALSE);
    m_Grid05.ExchangeData(FALSE);
    if (withGrid06) m_Grid06.ExchangeData(FALSE);
  }
}

void CWadeWoelDlg::UpdateControls() {
  if (!m_pData) return;
  EnableValueGrids(!m_pData->woel.entries.empty(), true);
  ShowNormGrids();
}

void CWadeWoelDlg::EnableEntryGrids(BOOL hasEntry) { EnableValueGrids(hasEntry, true); }

WadePageTarget CWadeWoelDlg::LookupTarget(WadePickGrid which) {
  WadePageTarget target;
  switch (which) {
    case WadePickGrid::WoelGrid02: target.grid = &m_Grid02; break;
    case WadePickGrid::WoelGrid03: target.grid = &m_Grid03; break;
    case WadePickGrid::WoelGrid04: target.grid = &m_Grid04; break;
    default: break;
  }
  return target;
}
