/*
 * A modal dialog showing, in one grid of seven value rows, the effective widths of the wall and
 * slabs for the storey above, the verified storey and the storey below. On opening, the dialog
 * copies the position into m_copy and binds the grid to that copy. kRows maps each grid row to a
 * record field through Width, and Enabled decides whether a slab row is editable. OK saves the
 * cells into the copy, and CopyBack writes the copy into the position.
 */
#include "WandAlleBreitenDlg.h"

#include <linguor.h>

namespace wand_alle_breiten_dlg {

using namespace wandres;
constexpr char kSection[] = "WandAlleBreiten";

const QOR_DLGITEM kItems[] = {
    {IDC_ALLE_BREITEN_GRID, "MFCGridCtrl", "", 7, 7, 200, 112, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 127, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 63, 127, 50, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_ALLE_BREITEN, "Alle wirksamen Breiten setzen", 0, 0, 214, 148,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// Row 1..7: the storey (nullptr: above, "n": verified, "u": below), the
// field and whether it is the left (1) or right (2) slab.
struct WidthRow {
  // An empty label marks a row that continues the storey named above it.
  const char* label;
  const char* symbol;
  char storey;   // 'o' above, 'n' verified, 'u' below
  int slab;      // 0 wall, 1 left, 2 right
};
// Entry i belongs to grid row i + 1, because row 0 is the hidden header. For example, grid row 4
// is the verified storey's wall.
const WidthRow kRows[] = {
    {"Geschoss oberhalb", "Wand", 'o', 0}, {"", "Decke links", 'o', 1}, {"", "Decke rechts", 'o', 2},
    {"Nachzuw. Geschoss", "Wand", 'n', 0}, {"Geschoss unterhalb", "Wand", 'u', 0}, {"", "Decke links", 'u', 1},
    {"", "Decke rechts", 'u', 2},
};

// 'n' ignores slab, and any storey other than 'o' means the storey below. For example, row 6,
// {'u', 1}, gives gesu.decke_l_breite.
CDouble& Width(CWandData& d, const WidthRow& r) {
  if (r.storey == 'n') return d.nago.breite;
  WandGesXRecord& s = r.storey == 'o' ? d.geso : d.gesu;
  if (r.slab == 1) return s.decke_l_breite;
  if (r.slab == 2) return s.decke_r_breite;
  return s.wand_breite;
}

// Wall rows are always editable. Slab rows follow their storey's vorhanden flag for that side.
bool Enabled(CWandData& d, const WidthRow& r) {
  if (r.slab == 0) return true;
  WandGesXRecord& s = r.storey == 'o' ? d.geso : d.gesu;
  return (r.slab == 1 ? s.decke_l_vorhanden : s.decke_r_vorhanden) != 0;
}

}  // namespace wand_alle_breiten_dlg


void CWandAlleBreitenGrid01::InitGrid() {
  // Eight rows are the hidden header plus seven values. Three columns hold label, symbol and
  // width, and the first two are read-only.
  LayoutColumns(8, 3, {30, 20, 15}, wand_alle_breiten_dlg::kSection, "Alle wirksamen Breiten", 2);
  for (int row = 1; row <= 7; ++row) SetLabel(row, wand_alle_breiten_dlg::kSection, wand_alle_breiten_dlg::kRows[row - 1].label, wand_alle_breiten_dlg::kRows[row - 1].symbol);
  // AttachGrid sets m_pData before InitGrid, so the enabling here already sees the data.
  UpdateEnabling();
}

void CWandAlleBreitenGrid01::InitRow(int row) {
  // Row 0 is the header and gets no value cell.
  if (row >= 1) SetValueCell(row, 2, CT_CDOUBLE, "%.3lf m");
}

void CWandAlleBreitenGrid01::ExchangeData(BOOL save) {
  if (!HasData()) return;
  for (int row = 1; row <= 7; ++row) {
    // Disabled rows are neither filled nor saved, so the width of an absent slab keeps its stored
    // value.
    if (!IsCellEnabled(row, 2)) continue;
    CDouble& width = wand_alle_breiten_dlg::Width(*m_pData, wand_alle_breiten_dlg::kRows[row - 1]);
    if (save) StoreWandValue(width, GetCDouble(row, 2));
    else SetCDouble(row, 2, width);
  }
  if (save) UpdateEnabling();
  InvalidateGrid();
}

void CWandAlleBreitenGrid01::UpdateEnabling() {
  if (!HasData()) return;
  for (int row = 1; row <= 7; ++row) {
    const bool on = wand_alle_breiten_dlg::Enabled(*m_pData, wand_alle_breiten_dlg::kRows[row - 1]);
    EnableCellEx(row, 2, on, !on);
  }
  InvalidateGrid();
}

CWandAlleBreitenDlg::CWandAlleBreitenDlg(CWnd* parent) : CDlgBaseWand(wandres::IDD_WAND_ALLE_BREITEN, parent) {}

void CWandAlleBreitenDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_ALLE_BREITEN_GRID, m_Grid);
}

BOOL CWandAlleBreitenDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_alle_breiten_dlg::kSection, m_hWnd);
  // Without a position nothing is copied, and the grid gets null, so it stays empty.
  if (m_pData) m_copy = *m_pData;
  AttachGrid(&m_Grid, m_pData ? &m_copy : nullptr);
  return TRUE;
}

void CWandAlleBreitenDlg::OnOK() {
  CDlgBaseWand::UpdateData(TRUE);
  m_Grid.ExchangeData(TRUE);
  // CopyBack does nothing when there is no position.
  CopyBack(m_pData, m_copy);
  EndDialog(IDOK);
}
