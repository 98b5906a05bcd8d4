#include "WadeRibaDlg.h"

#include "WadeDlg.h"

#include <DlgSimpleImportVal.h>
#include <GridCtrl.h>

namespace wade_riba_dlg {

constexpr UINT kStatic = 0xFFFF;

// Laid out like the lintel page, with the button in place of its loading
// grid.
const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Ringbalken", 3, 4, 126, 58, BS_GROUPBOX, 0},
    {IDC_RIBA_GRID01, GRIDCTRL_CLASSNAME, "", 7, 17, 117, 42, WS_TABSTOP, 0},
    {IDC_RIBA_GRID02, GRIDCTRL_CLASSNAME, "", 134, 16, 181, 72, WS_TABSTOP, 0},
    {IDC_RIBA_LOADS, "Button", "Belastung", 134, 95, 70, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_RIBA_GRID04, GRIDCTRL_CLASSNAME, "", 320, 18, 170, 143, WS_TABSTOP, 0},
    {IDC_RIBA_GRID05, GRIDCTRL_CLASSNAME, "", 3, 111, 126, 72, WS_TABSTOP, 0},
    {IDC_RIBA_GRID06, GRIDCTRL_CLASSNAME, "", 3, 75, 126, 24, WS_TABSTOP, 0},
    {IDC_RIBA_GRID_EC, GRIDCTRL_CLASSNAME, "", 320, 16, 170, 147, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_RIBA, "", 0, 0, 649, 238, WS_CHILD | DS_CONTROL, 0,
                                   "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The grid's caption row lies above the grid: room for it below the title.
const QOR_DLGITEM kLastItems[] = {
    {IDC_RIBA_LAST_GRID, GRIDCTRL_CLASSNAME, "", 7, 20, 186, 112, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 37, 139, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 103, 139, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kLastTemplate = {IDD_WADE_RIBA_LAST, "Belastung", 0, 0, 200, 160,
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                       kLastItems, std::size(kLastItems)};
AfxDialogTemplateRegistrar s_lastTemplate(AfxGetStaticModuleState(), kLastTemplate);

// The load rows 1 to 9: label, symbol, display format (null: the check).
struct RibaLoadRow {
  const char* label;
  const char* symbol;
  const char* format;
  CDouble WadeRibaItem::*field;
};
const RibaLoadRow kLoadRows[] = {
    {"Windstaudruck", "qwk", "%.2lf kN/m²", &WadeRibaItem::q},
    {"Belastungshöhe", "", "%.2lf m", &WadeRibaItem::bh},
    {"Horizontallast", "", "%.2lf kN/m", &WadeRibaItem::hl},
    {"Vertikallast", "", "%.2lf kN/m", &WadeRibaItem::vl},
    {"Horizontallast ständig", "", "%.2lf kN/m", &WadeRibaItem::hlg},
    {"Horizontallast veränderl.", "", "%.2lf kN/m", &WadeRibaItem::hlq},
    {"Vertikallast ständig", "", "%.2lf kN/m", &WadeRibaItem::vlg},
    {"Vertikallast veränderl.", "", "%.2lf kN/m", &WadeRibaItem::vlq},
    {"mit Ringankerfunktion", "", nullptr, nullptr},
};

}  // namespace wade_riba_dlg

// ---------------------------------------------------------------- Grid02

CWadeRibaGrid02::CWadeRibaGrid02()
    : CWadeBeamGeometryGrid<WadeRibaItem>(&CWadeData::riba, kRibaSection,
                                          {{"System", "lichte Weite", "lcl", &WadeRibaItem::lw, 19},
                                           {"", "Auflagerbreite", "t", &WadeRibaItem::la, 18},
                                           {"Querschnitt", "Breite", "qb", &WadeRibaItem::b, 20},
                                           {"", "Höhe", "qh", &WadeRibaItem::d, 21},
                                           {"", "stat. Nutzhöhe", "qs", &WadeRibaItem::h, 22},
                                           {"Dämmung", "Dicke", "dd", &WadeRibaItem::dd, 23}},
                                          "qs") {}

// ---------------------------------------------------------------- page

BEGIN_MESSAGE_MAP(CWadeRibaDlg, CWadeBeamPage)
  ON_BN_CLICKED(IDC_RIBA_LOADS, &CWadeRibaDlg::OnBelastung)
END_MESSAGE_MAP()

CWadeRibaDlg::CWadeRibaDlg(CWnd* parent) : CWadeBeamPage(IDD_WADE_RIBA, parent) {}

void CWadeRibaDlg::DoDataExchange(CDataExchange* pDX) {
  CWadeBeamPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RIBA_GRID01, m_Grid01);
  DDX_Control(pDX, IDC_RIBA_GRID02, m_Grid02);
  DDX_Control(pDX, IDC_RIBA_GRID04, m_Grid04);
  DDX_Control(pDX, IDC_RIBA_GRID05, m_Grid05);
  DDX_Control(pDX, IDC_RIBA_GRID06, m_Grid06);
  DDX_Control(pDX, IDC_RIBA_GRID_EC, m_GridEC);
}

BOOL CWadeRibaDlg::OnInitDialog() {
  CWadeBeamPage::OnInitDialog();
  WadeDlgTranslateWindow(kRibaSection, m_hWnd);
  AttachGrid(&m_Grid01, m_pData);
  AttachGrid(&m_Grid02, m_pData);
  AttachGrid(&m_Grid04, m_pData);
  AttachGrid(&m_Grid05, m_pData);
  AttachGrid(&m_Grid06, m_pData);
  AttachGrid(&m_GridEC, m_pData);
  m_GridEC.SetRecord(CurrentMateEC());
  LinkGrids(&m_Grid01, &m_Grid02, &m_Grid04, &m_Grid05, &m_Grid06);
  return FALSE;
}

WadeMateEC* CWadeRibaDlg::CurrentMateEC() {
  WadeRibaItem* e = m_pData ? m_pData->riba.Current() : nullptr;
  return e ? &e->mateEC : nullptr;
}

void CWadeRibaDlg::EnableValueGrids(BOOL enable, bool withSafety) {
  if (!m_hWnd || !m_pData) return;
  m_Grid02.EnableInput(enable);
  m_Grid04.EnableInput(enable);
  m_Grid05.EnableInput(enable);
  if (withSafety) m_Grid06.EnableInput(enable);
  if (enable) {
    // The cells show the current entry again.
    m_Grid02.ExchangeData(FALSE);
    m_Grid05.ExchangeData(FALSE);
    if (withSafety) m_Grid06.ExchangeData(FALSE);
  }
}

WadePageTarget CWadeRibaDlg::LookupTarget(WadePickGrid which) {
  WadePageTarget target;
  switch (which) {
    case WadePickGrid::RibaGrid02: target.grid = &m_Grid02; break;
    case WadePickGrid::RibaGrid04: target.grid = &m_Grid04; break;
    case WadePickGrid::MateECGrid: target.grid = &m_GridEC; break;
    default: break;
  }
  return target;
}

void CWadeRibaDlg::OnBelastung() {
  CWadeRibaLastDlg dialog;
  dialog.SetData(m_pData);
  const INT_PTR result = dialog.DoModal();
  // The position's entries may have been replaced by the copy's: the
  // Eurocode grid follows the current entry's record (its cells stay).
  if (m_GridEC.m_hWnd) m_GridEC.SetRecord(CurrentMateEC());
  // The sketches write the beam's load at its arrows: loads taken with OK
  // draw them anew, so that they do not go on showing the loads from before.
  if (result == IDOK && m_pData) m_pData->RefreshDrafts(0);
}

// ---------------------------------------------------------------- load grid

void CWadeRibaLastGrid01::InitGrid() {
  InitValueLayout(10, 3, {57, 12, 37}, kRibaLastSection, "Belastung");
  for (int row = 1; row <= 9; ++row) {
    SetText(row, 0, WadeDlgText(kRibaLastSection, wade_riba_dlg::kLoadRows[row - 1].label));
    SetText(row, 1, wade_riba_dlg::kLoadRows[row - 1].symbol);
  }
}

void CWadeRibaLastGrid01::InitRow(int row) {
  if (row > 1) return;
  for (int r = 1; r <= 9; ++r) {
    const char* format = wade_riba_dlg::kLoadRows[r - 1].format;
    if (r < GetRowCount()) SetCellTypeFormat(r, 2, format ? CT_CDOUBLE : CT_CHECK, format);
    if (r < GetRowCount()) MakeLabelsReadOnly(r, 2);
  }
  AdjustColumnWidths();
  ShowNormRows();
  RemoveAllMenuItems();
  AddTakeOverMenu(1, 2, 1, kRibaLastSection);
  AddTakeOverMenu(3, 2, 8, kRibaLastSection);
}

void CWadeRibaLastGrid01::ShowNormRows() {
  if (!m_pData || GetRowCount() < 10) return;
  const bool oldNorm = m_pData->m_nNorm == 9;
  ShowRow(3, oldNorm);
  ShowRow(4, oldNorm);
  for (int row = 5; row <= 8; ++row) ShowRow(row, m_pData->bPartialSafety);
}

void CWadeRibaLastGrid01::ExchangeData(BOOL save) {
  WadeRibaItem* e = Entry();
  if (!e) return;
  if (save) {
    for (int row = 1; row <= 8; ++row) GetCDoubleEx(row, 2, &(e->*wade_riba_dlg::kLoadRows[row - 1].field));
    GetCheckEx(9, 2, &e->kra);
    ShowNormRows();
  } else {
    for (int row = 1; row <= 8; ++row) SetCDouble(row, 2, e->*wade_riba_dlg::kLoadRows[row - 1].field);
    SetCheck(9, 2, e->kra ? TRUE : FALSE);
  }
  InvalidateGrid(TRUE);
}

// A value of another position taken over into the working copy's load: the
// value becomes a variable of the copy and of the position itself, and the
// cell's formula.
void CWadeRibaLastGrid01::OnMenuCommand(int row, int col, UINT id) {
  if (id != 6 || !m_pData) return;
  CDlgSimpleImportVal dialog;
  dialog.m_pData = m_pData;
  dialog.m_strTitle = "Lastübernahme";   // the command's words
  if (dialog.DoModal() != IDOK) return;
  ExchangeData(TRUE);
  dialog.ApplyTo(m_pData);
  CDouble value = GetCDouble(row, col);
  value.m_pParser = &m_pData->m_Parser;
  value.SetText(dialog.m_Value.varName);
  SetCDouble(row, col, value);
  GotoCell(row, col);
  RefreshDrafts();
  if (CWadeDlg* main = m_pData->GetMainDlg()) {
    dialog.ApplyTo(&main->GetData());
    main->m_VarDefDlg.UpdateEditor(FALSE);
  }
}

// ---------------------------------------------------------------- load dialog

CWadeRibaLastDlg::CWadeRibaLastDlg(CWnd* parent)
    : CDlgBaseWade(IDD_WADE_RIBA_LAST, parent), m_pCopy(std::make_unique<CWadeData>()) {}

CWadeRibaLastDlg::~CWadeRibaLastDlg() = default;

void CWadeRibaLastDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWade::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RIBA_LAST_GRID, m_Grid);
}

BOOL CWadeRibaLastDlg::OnInitDialog() {
  CDlgBaseWade::OnInitDialog();
  WadeDlgTranslateWindow(kRibaLastSection, m_hWnd);
  if (m_pData) *m_pCopy = *m_pData;
  AttachGrid(&m_Grid, m_pCopy.get());
  // The dialog manager puts the focus on the grid, which frames its first cell.
  return TRUE;
}

void CWadeRibaLastDlg::OnOK() {
  CWnd::UpdateData(TRUE);
  m_Grid.ExchangeData(TRUE);
  if (m_pData) {
    *m_pData = *m_pCopy;
    // The position's numbers are bound to its own parser; its variables
    // follow its (possibly extended) imported values.
    m_pData->UpdateVariables();
  }
  CDlgBaseWade::OnOK();
}
