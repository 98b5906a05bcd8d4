#include "WadeTfprDlg.h"

#include "WadeSections.h"

#include <GridCtrl.h>

namespace wade_tfpr_dlg {

constexpr UINT kStatic = 0xFFFF;

// Laid out as the lintel page: list, direction, partial safety factors and
// output on the left, geometry and loads in the middle, material on the
// right.
const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Teilflächenpressung", 3, 4, 126, 58, BS_GROUPBOX, 0},
    {IDC_TFPR_GRID01, GRIDCTRL_CLASSNAME, "", 7, 17, 117, 42, WS_TABSTOP, 0},
    {kStatic, "Button", "Auflagerung", 3, 64, 126, 34, BS_GROUPBOX, 0},
    {IDC_TFPR_IN_PLANE, "Button", "in Wandebene", 9, 74, 118, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_TFPR_ACROSS, "Button", "senkrecht zur Wandebene", 9, 85, 118, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_TFPR_GRID06, GRIDCTRL_CLASSNAME, "", 3, 110, 126, 26, WS_TABSTOP, 0},
    {IDC_TFPR_GRID05, GRIDCTRL_CLASSNAME, "", 3, 148, 126, 60, WS_TABSTOP, 0},
    {IDC_TFPR_GRID02, GRIDCTRL_CLASSNAME, "", 134, 16, 181, 66, WS_TABSTOP, 0},
    {IDC_TFPR_GRID03, GRIDCTRL_CLASSNAME, "", 134, 96, 181, 80, WS_TABSTOP, 0},
    {IDC_TFPR_GRID04, GRIDCTRL_CLASSNAME, "", 320, 16, 170, 90, WS_TABSTOP, 0},
    {IDC_TFPR_EC, GRIDCTRL_CLASSNAME, "", 320, 16, 170, 147, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_TFPR, "", 0, 0, 649, 238, WS_CHILD | DS_CONTROL, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

struct GeometryRow {
  const char* label;
  const char* symbol;
  CDouble WadeTfprItem::*field;
  int element;   // of the 2D sketch
};
const GeometryRow kGeometryRows[] = {
    {"Dicke der Wand", "d", &WadeTfprItem::dw, 43}, {"Länge der Last", "l1", &WadeTfprItem::ll, 39},
    {"Breite der Last", "b1", &WadeTfprItem::bl, 40}, {"Lastabstand", "a1", &WadeTfprItem::al, 42},
    {"Exzentrizität", "e", &WadeTfprItem::el, 41}};

const char* const kLoadLabels[] = {"Auflagerkraft",         "Auflagerkraft ständig", "Auflagerkraft veränd.",
                                   "Gewölbe aus Position:", "Gewölbe Bezeichnung:", "Auflager"};


}  // namespace wade_tfpr_dlg

// ---------------------------------------------------------------- Grid02

void CWadeTfprGrid02::InitGrid() {
  InitValueLayout(6, 3, {47, 12, 47}, kTfprSection, "Geometrie");
  for (int row = 1; row <= 5; ++row) {
    SetText(row, 0, WadeDlgText(kTfprSection, wade_tfpr_dlg::kGeometryRows[row - 1].label));
    SetText(row, 1, wade_tfpr_dlg::kGeometryRows[row - 1].symbol);
  }
}

void CWadeTfprGrid02::InitRow(int row) {
  if (row < 1 || row > 5) return;
  SetCellTypeFormat(row, 2, CT_CDOUBLE, "%.3lf m");
  for (int col = 0; col <= 2; ++col) SetCellReadOnly(row, col, TRUE);
}

void CWadeTfprGrid02::ExchangeData(BOOL save) {
  WadeTfprItem* e = Entry();
  if (!e) return;
  if (!save) {
    for (int row = 1; row <= 5; ++row) SetCDoubleEx(row, 2, &(e->*wade_tfpr_dlg::kGeometryRows[row - 1].field), TRUE);
  } else {
    bool changed = false;
    for (int row = 1; row <= 5; ++row)
      changed = changed || IsCDoubleChanged(row, 2, e->*wade_tfpr_dlg::kGeometryRows[row - 1].field);
    if (changed) {
      for (int row = 1; row <= 5; ++row) GetCDoubleEx(row, 2, &(e->*wade_tfpr_dlg::kGeometryRows[row - 1].field));
      RefreshDrafts();
    }
  }
  InvalidateGrid(TRUE);
}

void CWadeTfprGrid02::OnCellSelecting(int row, int col) {
  CQORGridCtrl::OnCellSelecting(row, col);
  MarkElement(col == 2 && row >= 1 && row <= 5 ? wade_tfpr_dlg::kGeometryRows[row - 1].element : 0, false);
}

void CWadeTfprGrid02::EnableInput(BOOL enable) {
  for (int row = 1; row <= 5; ++row) {
    EnableCell(row, 2, enable);
    if (!enable) SetItemText(row, 2, "");
  }
}

// ---------------------------------------------------------------- Grid03

void CWadeTfprGrid03::InitGrid() {
  InitLayout(6, 3, 0, 0);
  const int widths[] = {47, 12, 47};
  for (int col = 0; col < 3; ++col) SetRelColumnWidth(col, widths[col]);
  SetGroupCaption(0, WadeDlgText(kTfprSection, "Belastung"));
  const char* const symbols[] = {"", "Agk", "Aqk", "", "", nullptr};
  for (int row = 0; row <= 5; ++row) {
    SetText(row, 0, WadeDlgText(kTfprSection, wade_tfpr_dlg::kLoadLabels[row]));
    SetText(row, 1, symbols[row] ? CString(symbols[row]) : WadeDlgText(kTfprSection, "(l/r)"));
  }
  m_sources.RemoveAll();
  m_sources.AddItem(0, WadeDlgText(kTfprSection, "eingeben"));
  m_sources.AddItem(1, WadeDlgText(kTfprSection, "übernehmen"));
  m_sides.RemoveAll();
  m_sides.AddItem(0, WadeDlgText(kTfprSection, "links"));
  m_sides.AddItem(1, WadeDlgText(kTfprSection, "rechts"));
  for (int row = 0; row <= 5; ++row) InitRow(row);
  m_sources.FillGridCombo(this, 0, 2, -1);
  m_sides.FillGridCombo(this, 5, 2, -1);
  FillVaultPositions();
  FillVaultElements();
  RemoveAllMenuItems();
  AddTakeOverMenu(1, 2, 2, kTfprSection);
  AdjustColumnWidths();
}

void CWadeTfprGrid03::InitRow(int row) {
  if (row < 0 || row > 5) return;
  if (row == 1 || row == 2)
    SetCellTypeFormat(row, 2, CT_CDOUBLE, "%.2lf kN");
  else
    SetCellTypeFormat(row, 2, CT_COMBOLIST, NULL);
  MakeLabelsReadOnly(row, 2);
}

void CWadeTfprGrid03::ShowRows() {
  WadeTfprItem* e = Entry();
  if (!e) return;
  const BOOL entered = e->kae == 0;
  ShowRow(0, TRUE);
  for (int row = 1; row <= 2; ++row) ShowRow(row, entered);
  for (int row = 3; row <= 5; ++row) ShowRow(row, !entered);
  InvalidateGrid(TRUE);
}

void CWadeTfprGrid03::FillVaultPositions() {
  m_positions.RemoveAll();
  if (m_pData) m_pData->FindWoelPositions(m_positions);
  if (m_positions.GetCount() == 0) m_positions.AddItem(-1, WadeDlgText(kTfprSection, "keine definiert"));
  // A stored source that the folder no longer offers stays shown until the
  // person picks another.
  WadeTfprItem* e = Entry();
  if (e && !e->posname.IsEmpty() && m_positions.GetIndexByText(e->posname, -1) < 0)
    m_positions.AddItem(m_positions.GetCount(), e->posname);
  m_positions.FillGridComboText(this, 3, 2, e ? e->posname : CString());
}

void CWadeTfprGrid03::ReadPositionVaults(const CString& posname) {
  if (!m_pData) return;
  // Whatever happens, the list afterwards holds the vaults of this source
  // only: none when it cannot be read or has no vaults.
  WadeEntryList<WadeWoelItem> vaults;
  ReadWadeSourceVaults(posname, vaults);
  for (WadeWoelItem& vault : vaults.entries) vault.BindParser(&m_pData->m_Parser);
  m_pData->woel = vaults;
}

void CWadeTfprGrid03::FillVaultElements() {
  m_vaults.RemoveAll();
  if (m_pData) {
    const std::vector<WadeWoelItem>& vaults = m_pData->woel.entries;
    for (size_t i = 0; i < vaults.size(); ++i) {
      CString text;
      text.Format("%d:%s", vaults[i].lfw, vaults[i].name.GetString());
      m_vaults.AddItem(static_cast<int>(i), vaults[i].lfw, 0.0, text);
    }
  }
  if (m_vaults.GetCount() == 0) m_vaults.AddItem(-1, WadeDlgText(kTfprSection, "keine definiert"));
  WadeTfprItem* e = Entry();
  // A stored vault of a stored source that the list lacks stays shown until
  // the person picks another.
  if (e && !e->posname.IsEmpty() && e->ngfs != -1 && m_vaults.GetIndexById(e->ngfs, -1) < 0) {
    CString text;
    text.Format("%d", e->ngfs);
    m_vaults.AddItem(m_vaults.GetCount(), e->ngfs, 0.0, text);
  }
  m_vaults.FillGridCombo(this, 4, 2, -1);
  if (e) m_vaults.SelectById(this, 4, 2, e->ngfs, " ");
}

void CWadeTfprGrid03::ExchangeData(BOOL save) {
  WadeTfprItem* e = Entry();
  if (!e) return;
  if (save) {
    // The sketches write the force at its arrow (none for a force taken
    // over): a changed force or source draws them anew, so that they do not
    // go on showing the force from before.
    const int source = e->kae;
    const bool forceChanged = IsCDoubleChanged(1, 2, e->paufg) || IsCDoubleChanged(2, 2, e->paufq);
    // Only a choice is stored; a cell without one keeps its field.
    m_sources.GetSelectedId(this, 0, 2, e->kae);
    GetCDoubleEx(1, 2, &e->paufg);
    GetCDoubleEx(2, 2, &e->paufq);
    const CString before = e->posname;
    if (IsCellEnabled(3, 2)) {
      // "keine definiert" (and no choice) names no position.
      const int index = GetComboIndex(3, 2);
      e->posname = m_positions.GetIdByIndex(index, -1) == -1 ? CString() : m_positions.GetTextByIndex(index, CString());
    }
    if (IsRowVisible(4)) m_vaults.GetSelectedId(this, 4, 2, e->ngfs);
    if (IsRowVisible(5)) m_sides.GetSelectedId(this, 5, 2, e->aufnr);
    if (e->kae == 1) {
      ReadPositionVaults(e->posname);
      // Another source: its first vault, as the list then shows it.
      if (e->posname != before) e->ngfs = m_pData->woel.entries.empty() ? -1 : m_pData->woel.entries.front().lfw;
      FillVaultElements();
    }
    ShowRows();
    if (forceChanged || e->kae != source) RefreshDrafts();
  } else {
    FillVaultElements();
    m_sources.SelectById(this, 0, 2, e->kae, " ");
    SetCDoubleEx(1, 2, &e->paufg, TRUE);
    SetCDoubleEx(2, 2, &e->paufq, TRUE);
    m_positions.SelectByText(this, 3, 2, e->posname, " ");
    m_vaults.SelectById(this, 4, 2, e->ngfs, " ");
    m_sides.SelectById(this, 5, 2, e->aufnr, " ");
    FillVaultPositions();
    FillVaultElements();
    ShowRows();
  }
  InvalidateGrid(TRUE);
}

void CWadeTfprGrid03::EnableInput(BOOL enable) {
  for (int row = 0; row <= 5; ++row) {
    EnableCell(row, 2, enable);
    if (!enable) SetItemText(row, 2, "");
  }
  InvalidateGrid(TRUE);
}

void CWadeTfprGrid03::OnComboSelected(int /*row*/, int /*col*/, int /*index*/) {
  ExchangeData(TRUE);
  FillVaultPositions();
  FillVaultElements();
  ShowRows();
  ExchangeData(FALSE);
}

void CWadeTfprGrid03::OnCellChanged(int row, int col, preDefCellType type) {
  if (row == 1 || row == 2) CQORGridCtrlWade::OnCellChanged(row, col, type);
}

void CWadeTfprGrid03::OnMenuCommand(int row, int col, UINT id) {
  if (id == 6) TakeOverValue(row, col);
}

// ---------------------------------------------------------------- Grid04

bool CWadeTfprGrid04::GetFields(Fields& f) {
  WadeTfprItem* e = m_pData ? m_pData->tfpr.Current() : nullptr;
  if (!e) return false;
  f.masonryKind = &e->nach;
  f.strengthClass = &e->sfk;
  f.mortarType = &e->ma;
  f.mortarGroup = &e->mg;
  f.unitType = &e->ksf;
  f.strength = &e->fk;
  f.stress = &e->sigma0;
  return true;
}

void CWadeTfprGrid04::OnMasonryKindChanged() {
  if (!m_pSafetyGrid) return;
  m_pSafetyGrid->ExchangeData(TRUE);
  m_pSafetyGrid->ExchangeData(FALSE);
}

// ---------------------------------------------------------------- page

BEGIN_MESSAGE_MAP(CWadeTfprDlg, CWadePageBase)
  ON_BN_CLICKED(IDC_TFPR_IN_PLANE, &CWadeTfprDlg::OnDirection)
  ON_BN_CLICKED(IDC_TFPR_ACROSS, &CWadeTfprDlg::OnDirection)
END_MESSAGE_MAP()

CWadeTfprDlg::CWadeTfprDlg(CWnd* parent) : CWadePageBase(IDD_WADE_TFPR, parent) {}

void CWadeTfprDlg::DoDataExchange(CDataExchange* pDX) {
  CWadePageBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TFPR_GRID01, m_Grid01);
  DDX_Control(pDX, IDC_TFPR_GRID02, m_Grid02);
  DDX_Control(pDX, IDC_TFPR_GRID03, m_Grid03);
  DDX_Control(pDX, IDC_TFPR_GRID04, m_Grid04);
  DDX_Control(pDX, IDC_TFPR_GRID05, m_Grid05);
  DDX_Control(pDX, IDC_TFPR_GRID06, m_Grid06);
  DDX_Control(pDX, IDC_TFPR_EC, m_ECGrid);
  DDX_Radio(pDX, IDC_TFPR_IN_PLANE, m_nDirection);
}

BOOL CWadeTfprDlg::OnInitDialog() {
  CWadePageBase::OnInitDialog();
  WadeDlgTranslateWindow(kTfprSection, m_hWnd);
  AttachGrid(&m_Grid01, m_pData);
  AttachGrid(&m_Grid02, m_pData);
  AttachGrid(&m_Grid03, m_pData);
  AttachGrid(&m_Grid04, m_pData);
  AttachGrid(&m_Grid05, m_pData);
  AttachGrid(&m_Grid06, m_pData);
  AttachGrid(&m_ECGrid, m_pData);
  LinkGrids(&m_Grid01, &m_Grid02, &m_Grid03, &m_Grid04, &m_Grid05, &m_Grid06);
  return FALSE;
}

BOOL CWadeTfprDlg::UpdateData(BOOL save) {
  if (!m_hWnd) return FALSE;
  WadeTfprItem* current = m_pData ? m_pData->tfpr.Current() : nullptr;
  // The radios show the current entry's direction; they store it only when
  // clicked.
  if (!save && current) m_nDirection = current->lri;
  const BOOL result = CWadePageBase::UpdateData(save);
  m_Grid01.ExchangeData(save);
  m_Grid02.ExchangeData(save);
  m_Grid03.ExchangeData(save);
  m_Grid04.ExchangeData(save);
  m_Grid05.ExchangeData(save);
  m_Grid06.ExchangeData(save);
  current = m_pData ? m_pData->tfpr.Current() : nullptr;
  m_ECGrid.SetRecord(current ? &current->mateEC : nullptr);
  m_ECGrid.ExchangeData(save);
  ShowNormGrids();
  return result;
}

void CWadeTfprDlg::ShowNormGrids() {
  if (!m_hWnd || !m_pData) return;
  const bool eurocode = m_pData->m_nNorm == 35 || m_pData->m_nNorm == 36;
  m_Grid06.ShowWindow(m_pData->bPartialSafety && !eurocode ? SW_SHOW : SW_HIDE);
  m_ECGrid.ShowWindow(eurocode ? SW_SHOW : SW_HIDE);
  m_Grid04.ShowWindow(eurocode ? SW_HIDE : SW_SHOW);
}

void CWadeTfprDlg::EnableEntryGrids(BOOL hasEntry) {
  if (!m_hWnd || !m_pData) return;
  m_Grid02.EnableInput(hasEntry);
  m_Grid03.EnableInput(hasEntry);
  m_Grid04.EnableInput(hasEntry);
  m_Grid05.EnableInput(hasEntry);
  // The partial safety factors too: a new entry takes them at once.
  m_Grid06.EnableInput(hasEntry);
  if (hasEntry) {
    // The cells show the current entry again.
    m_Grid02.ExchangeData(FALSE);
    m_Grid03.ExchangeData(FALSE);
    m_Grid05.ExchangeData(FALSE);
    m_Grid06.ExchangeData(FALSE);
  }
}

void CWadeTfprDlg::UpdateControls() {
  if (!m_hWnd || !m_pData) return;
  const BOOL entries = !m_pData->tfpr.entries.empty();
  m_Grid02.EnableInput(entries);
  m_Grid03.EnableInput(entries);
  m_Grid04.EnableInput(entries);
  m_Grid05.EnableInput(entries);
  m_Grid06.EnableInput(entries);
  if (entries) {
    m_Grid02.ExchangeData(FALSE);
    m_Grid03.ExchangeData(FALSE);
    m_Grid05.ExchangeData(FALSE);
    m_Grid06.ExchangeData(FALSE);
  }
  ShowNormGrids();
  if (WadeTfprItem* e = m_pData->tfpr.Current()) {
    m_nDirection = e->lri;
    CWnd::UpdateData(FALSE);
  }
}

void CWadeTfprDlg::OnDirection() {
  UpdateData(TRUE);
  WadeTfprItem* e = m_pData ? m_pData->tfpr.Current() : nullptr;
  if (!e) return;
  e->lri = m_nDirection;
  m_pData->RefreshDrafts(0);
  UpdateData(FALSE);
}

WadePageTarget CWadeTfprDlg::LookupTarget(WadePickGrid which) {
  WadePageTarget target;
  if (which == WadePickGrid::TfprGrid02) target.grid = &m_Grid02;
  if (which == WadePickGrid::MateECGrid) target.grid = &m_ECGrid;
  return target;
}
