#include "WandNagoDlg.h"

#include "WandGesXDlg.h"
#include "WandHobeDlg.h"
#include "WandMateDlg.h"

#include <WandData.h>
#include <WandDlg.h>
#include <linguor.h>

namespace wand_nago_dlg {

using namespace wandres;
constexpr char kSection[] = "WandNago";

const QOR_DLGITEM kItems[] = {
    {kNoId, "Static", "Geschossart:", 4, 5, 50, 8, 0, 0},
    {IDC_NAGO_KIND, "ComboBox", "", 56, 3, 86, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
    {IDC_NAGO_LOADING_LABEL, "Static", "Beanspr.:", 150, 5, 36, 8, 0, 0},
    {IDC_NAGO_LOADING, "ComboBox", "", 188, 3, 110, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
    {IDC_NAGO_SIMPLIFIED, "Button", "vereinfachtes Verfahren", 310, 4, 110, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_NAGO_GRID_GEOMETRY, "MFCGridCtrl", "", 0, 20, 205, 62, WS_TABSTOP, 0},
    {IDC_NAGO_GRID_SYSTEM, "MFCGridCtrl", "", 210, 20, 205, 80, WS_TABSTOP, 0},
    {IDC_NAGO_GRID_OTHER, "MFCGridCtrl", "", 420, 20, 208, 120, WS_TABSTOP, 0},
    {IDC_NAGO_MATERIAL, "Button", "Material", 0, 145, 60, 14, WS_TABSTOP, 0},
    {IDC_NAGO_HOBE, "Button", "Horizontale Belastung", 65, 145, 90, 14, WS_TABSTOP, 0},
    {IDC_NAGO_SCHEIBE, "Button", "Scheibenlasten", 160, 145, 70, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_NAGO, "", 0, 0, 631, 161, WS_CHILD | DS_CONTROL, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace wand_nago_dlg


// ------------------------------------------------------------ geometry grid

void CWandNagoGrid01::InitGrid() {
  LayoutColumns(5, 3, {47, 18, 20}, wand_nago_dlg::kSection, "Geometrie", 2);
  SetLabel(1, wand_nago_dlg::kSection, "Stockwerkshöhe", "h");
  SetLabel(2, wand_nago_dlg::kSection, "Dicke der Wand", "t");
  SetLabel(3, wand_nago_dlg::kSection, "Breite der Wand", "b");
  SetLabel(4, wand_nago_dlg::kSection, "Ausschnitt");
}

void CWandNagoGrid01::InitRow(int row) {
  if (row == 1 || row == 3) SetValueCell(row, 2, CT_CDOUBLE, "%.3lf m");
  if (row == 2) SetValueCell(row, 2, CT_CDOUBLE, "%.1lf cm");
  if (row == 4) SetValueCell(row, 2, CT_CHECK);
}

void CWandNagoGrid01::ExchangeData(BOOL save) {
  if (!HasData() || m_bBusy) return;
  m_bBusy = true;
  WandNagoRecord& r = m_pData->nago;
  if (save) {
    const CDouble h = GetCDouble(1, 2), t = GetCDouble(2, 2), b = GetCDouble(3, 2);
    const int opening = GetCheck(4, 2) ? 1 : 0;
    if (h != r.hoehe || t != r.dicke || b != r.breite || opening != r.ausschnitt) {
      StoreWandValue(r.hoehe, h);
      StoreWandValue(r.dicke, t);
      StoreWandValue(r.breite, b);
      r.ausschnitt = opening;
      m_pData->RefreshDrafts(0);
      // γ and β shown as the norm's follow the thickness and width.
      if (auto* page = dynamic_cast<CWandNagoDlg*>(GetParent())) page->ShowNormFactors();
    }
  } else {
    SetCDouble(1, 2, r.hoehe);
    SetCDouble(2, 2, r.dicke);
    SetCDouble(3, 2, r.breite);
    SetCheck(4, 2, r.ausschnitt != 0);
  }
  InvalidateGrid();
  m_bBusy = false;
}

void CWandNagoGrid01::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }
void CWandNagoGrid01::OnCheckChanged(int, int) { ExchangeData(TRUE); }

void CWandNagoGrid01::OnCellSelecting(int row, int col) {
  SelectAndMark(row, col, col == 2 && row >= 1 && row <= 3 ? row : 0);
}

// -------------------------------------------------------------- system grid

namespace wand_nago_dlg {

constexpr double kFactorEps = 1e-9;

// The values the engines take for a safety value, long-term factor or
// reduction of 0 (or less), from the input as it stands; -1 where the
// calculation does not use the value.
// γ of the detailed method under DIN 1053-1: 2.5 for a cross-section below
// 0.1 m², else 2.0.
double NormGamma(CWandData& d) {
  if (IsWandModuleM1(d.m_strModuleName)) return -1.0;
  const double area = d.nago.dicke.GetValue() / 100.0 * d.nago.breite.GetValue();
  return area < 0.1 ? 2.5 : 2.0;
}
// The reduction ρ2 of the buckling length: partly fixed by flat-bearing
// solid slabs that bear on the whole thickness (t < 24 cm) or at least
// 17.5 cm deep.
double NormBeta(CWandData& d, bool flat, double bearing) {
  const double t = d.nago.dicke.GetValue() / 100.0, a = bearing / 100.0;
  const bool bears = t < 0.24 - kFactorEps ? a >= t - kFactorEps : a >= 0.175 - kFactorEps;
  if (!flat || !bears) return 1.0;
  return t <= 0.175 + kFactorEps ? 0.75 : t <= 0.25 + kFactorEps ? 0.90 : 1.00;
}
constexpr double kNormEta = 0.85;

}  // namespace wand_nago_dlg

void CWandNagoGrid02::LoadFactors() {
  if (HasData()) LoadFactors(m_pData->nago.flaechig != 0, m_pData->nago.a.GetValue());
}

void CWandNagoGrid02::LoadFactors(bool flat, double bearing) {
  if (!HasData()) return;
  WandNagoRecord& r = m_pData->nago;
  using namespace wand_nago_dlg;
  SetWandFactorCell(*this, 3, 2, r.gamma, "%.3lf", NormGamma(*m_pData));
  SetWandFactorCell(*this, 4, 2, r.eta, "%.3lf", kNormEta);
  SetWandFactorCell(*this, 5, 2, r.beta, "%.3lf", NormBeta(*m_pData, flat, bearing));
  InvalidateGrid();
}

void CWandNagoGrid02::InitGrid() {
  LayoutColumns(6, 3, {47, 18, 20}, wand_nago_dlg::kSection, "System", 2);
  SetLabel(1, wand_nago_dlg::kSection, "n-seitig gehalten", "n");
  SetLabel(2, wand_nago_dlg::kSection, "Abstand", "abst");
  SetLabel(3, wand_nago_dlg::kSection, "Sicherheitsbeiwert");
  SetLabel(4, wand_nago_dlg::kSection, "Langzeitfaktor");
  SetLabel(5, wand_nago_dlg::kSection, "Abminderung");
  SetSymbolText(3, 1, "g", TRUE);
  SetSymbolText(4, 1, "h", TRUE);
  SetSymbolText(5, 1, "b", TRUE);
}

void CWandNagoGrid02::InitRow(int row) {
  if (row == 1) {
    SetValueCell(row, 2, CT_COMBOLIST);
    CStringArray options;
    SetComboOptions(row, 2, WandOptions(options, wand_nago_dlg::kSection, {"1", "2", "3", "4"}));
  }
  if (row == 2) SetValueCell(row, 2, CT_CDOUBLE, "%.3lf m");
  if (row >= 3 && row <= 5) SetValueCell(row, 2, CT_CDOUBLE, "%.3lf");
}

void CWandNagoGrid02::ExchangeData(BOOL save) {
  if (!HasData() || m_bBusy) return;
  m_bBusy = true;
  WandNagoRecord& r = m_pData->nago;
  if (save) {
    const int index = GetComboIndex(1, 2);
    if (index >= 0) r.nseitig = index + 1;
    if (IsCellEnabled(2, 2) && IsRowVisible(2)) StoreWandValue(r.abst, GetCDouble(2, 2));
    StoreWandValue(r.gamma, GetCDouble(3, 2));
    StoreWandValue(r.eta, GetCDouble(4, 2));
    StoreWandValue(r.beta, GetCDouble(5, 2));
    LoadFactors();
  } else {
    SetComboIndex(1, 2, r.nseitig - 1);
    LoadFactors();
    UpdateRows();
  }
  InvalidateGrid();
  m_bBusy = false;
}

void CWandNagoGrid02::UpdateRows() {
  if (!HasData()) return;
  const bool ec = IsWandEurocodeNorm(m_pData->m_nNorm);
  const int index = GetComboIndex(1, 2);
  const bool distance = !((index == 0 || index == 1) && !IsWandModuleM1(m_pData->m_strModuleName));
  ShowRow(2, distance);
  if (distance) SetCDouble(2, 2, m_pData->nago.abst);
  else SetText(2, 2, "");
  // γ is the detailed method's (DIN 1053-1): the simplified one uses none.
  ShowRow(3, !m_pData->bPartialSafety && !ec && wand_nago_dlg::NormGamma(*m_pData) >= 0);
  ShowRow(4, m_pData->bPartialSafety && !ec);
  ShowRow(5, !ec);
  InvalidateGrid();
}

void CWandNagoGrid02::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }

void CWandNagoGrid02::OnComboSelected(int row, int, int) {
  if (row != 1) return;
  ExchangeData(TRUE);
  UpdateRows();
}

// ------------------------------------------------------ other-settings grid

void CWandNagoGrid03::InitGrid() {
  LayoutColumns(10, 2, {55, 25}, wand_nago_dlg::kSection, "Sonstiges", 1);
  SetLabel(1, wand_nago_dlg::kSection, "Flächig aufgelagerte Massivdecken");
  SetLabel(2, wand_nago_dlg::kSection, "Pfeiler mit mehr als 35% Lochanteil");
  SetLabel(3, wand_nago_dlg::kSection, "mittige Auflagerkrafteinleitung");
  SetLabel(4, wand_nago_dlg::kSection, "bei Außenwänden: Mauerwerk");
  SetLabel(5, wand_nago_dlg::kSection, "Deckenauflagertiefe");
  SetLabel(6, wand_nago_dlg::kSection, "Steinhöhe (nur bei Elementmauerwerk)");
  SetLabel(7, wand_nago_dlg::kSection, "Steinlänge (nur bei Elementmauerwerk)");
  SetLabel(8, wand_nago_dlg::kSection, "Überbindemaß (nur bei Elementmauerwerk)");
  SetLabel(9, wand_nago_dlg::kSection, "Stoßfuge vermörtelt");
}

void CWandNagoGrid03::InitRow(int row) {
  if (row >= 1 && row <= 3) SetValueCell(row, 1, CT_CHECK);
  if (row == 9) SetValueCell(row, 1, CT_CHECK);
  if (row == 4) {
    SetValueCell(row, 1, CT_COMBOLIST);
    CStringArray options;
    SetComboOptions(row, 1, WandOptions(options, wand_nago_dlg::kSection, {"einschalig", "zweischalig"}));
  }
  if (row >= 5 && row <= 8) SetValueCell(row, 1, CT_CDOUBLE, "%.2lf cm");
}

namespace wand_nago_dlg {

// The choice of "bei Außenwänden: Mauerwerk" the calculation takes for the
// record's "mauerwerk": two-leaf for 2, single-leaf for anything else (0,
// nothing chosen, included).
int MasonryLeavesIndex(int mauerwerk) { return mauerwerk == 2 ? 1 : 0; }

}  // namespace wand_nago_dlg

void CWandNagoGrid03::ExchangeData(BOOL save) {
  if (!HasData() || m_bBusy) return;
  m_bBusy = true;
  WandNagoRecord& r = m_pData->nago;
  if (save) {
    r.flaechig = GetCheck(1, 1) ? 1 : 0;
    r.pfeiler = GetCheck(2, 1) ? 1 : 0;
    r.auflagerkrafteinleitung = GetCheck(3, 1) ? 1 : 0;
    // A record without a choice (0) is computed single-leaf and shows so:
    // it keeps its 0 until another choice is made.
    const int index = GetComboIndex(4, 1);
    if (index >= 0 && index != wand_nago_dlg::MasonryLeavesIndex(r.mauerwerk)) r.mauerwerk = index + 1;
    StoreWandValue(r.a, GetCDouble(5, 1));
    StoreWandValue(r.hu, GetCDouble(6, 1));
    StoreWandValue(r.lu, GetCDouble(7, 1));
    StoreWandValue(r.lol, GetCDouble(8, 1));
    r.stossfuge = GetCheck(9, 1) ? 1 : 0;
  } else {
    SetCheck(1, 1, r.flaechig != 0);
    SetCheck(2, 1, r.pfeiler != 0);
    SetCheck(3, 1, r.auflagerkrafteinleitung != 0);
    SetComboIndex(4, 1, wand_nago_dlg::MasonryLeavesIndex(r.mauerwerk));
    SetCDouble(5, 1, r.a);
    SetCDouble(6, 1, r.hu);
    SetCDouble(7, 1, r.lu);
    SetCDouble(8, 1, r.lol);
    SetCheck(9, 1, r.stossfuge != 0);
    UpdateRows();
  }
  InvalidateGrid();
  m_bBusy = false;
}

// β shown as the norm's follows the slabs' bearing as it is typed.
void CWandNagoGrid03::OnCellChanged(int row, int, preDefCellType) {
  if (row == 5)
    if (auto* page = dynamic_cast<CWandNagoDlg*>(GetParent())) page->ShowNormFactors();
}
void CWandNagoGrid03::OnCheckChanged(int row, int) {
  if (row == 1)
    if (auto* page = dynamic_cast<CWandNagoDlg*>(GetParent())) page->ShowNormFactors();
}

void CWandNagoGrid03::UpdateRows() {
  if (!HasData()) return;
  const bool ec = IsWandEurocodeNorm(m_pData->m_nNorm);
  const bool m1 = IsWandModuleM1(m_pData->m_strModuleName);
  // Flat-bearing solid slabs set the reduction ρ2 of the buckling length
  // under every norm (DIN 1053-1 6.7.2, DIN 1053-100 8.7.2, DIN EN 1996
  // 5.5.1.2), which the DIN pages show as "Abminderung" "0 → …": the
  // switch shows wherever the calculation reads it.
  ShowRow(1, TRUE);
  ShowRow(2, TRUE);
  ShowRow(5, TRUE);
  ShowRow(3, !ec || !m1);
  ShowRow(4, m1);
  for (int row = 6; row <= 9; ++row) ShowRow(row, ec && !m1);
  InvalidateGrid();
}

// --------------------------------------------------------------------- page

BEGIN_MESSAGE_MAP(CWandNagoDlg, CDlgBaseWand)
  ON_CBN_SELCHANGE(wandres::IDC_NAGO_KIND, &CWandNagoDlg::OnKindChanged)
  ON_CBN_SELCHANGE(wandres::IDC_NAGO_LOADING, &CWandNagoDlg::OnLoadingChanged)
  ON_BN_CLICKED(wandres::IDC_NAGO_SIMPLIFIED, &CWandNagoDlg::OnSimplified)
  ON_BN_CLICKED(wandres::IDC_NAGO_MATERIAL, &CWandNagoDlg::OnMaterial)
  ON_BN_CLICKED(wandres::IDC_NAGO_HOBE, &CWandNagoDlg::OnHobe)
  ON_BN_CLICKED(wandres::IDC_NAGO_SCHEIBE, &CWandNagoDlg::OnScheibe)
END_MESSAGE_MAP()

CWandNagoDlg::CWandNagoDlg(CWnd* parent) : CWandPageDlg(wandres::IDD_WAND_NAGO, parent) {}

void CWandNagoDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_NAGO_GRID_GEOMETRY, m_Grid01);
  DDX_Control(pDX, wandres::IDC_NAGO_GRID_SYSTEM, m_Grid02);
  DDX_Control(pDX, wandres::IDC_NAGO_GRID_OTHER, m_Grid03);
  if (!m_pData) return;
  DDX_CBIndex(pDX, wandres::IDC_NAGO_KIND, m_pData->nago.geschossart);
  DDX_CBIndex(pDX, wandres::IDC_NAGO_LOADING, m_pData->nago.scheibe);
  DDX_Check(pDX, wandres::IDC_NAGO_SIMPLIFIED, m_pData->nago.vereinfacht);
}

BOOL CWandNagoDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_nago_dlg::kSection, m_hWnd);
  AttachGrid(&m_Grid01, m_pData);
  AttachGrid(&m_Grid02, m_pData);
  AttachGrid(&m_Grid03, m_pData);
  LinkGrids(&m_Grid01, &m_Grid02, &m_Grid03);
  CComboBox* kind = static_cast<CComboBox*>(GetDlgItem(wandres::IDC_NAGO_KIND));
  CComboBox* loading = static_cast<CComboBox*>(GetDlgItem(wandres::IDC_NAGO_LOADING));
  if (kind) {
    kind->ResetContent();
    for (const char* text : {"Dachgeschoss", "Zwischengeschoss", "Kellergeschoss"}) kind->AddString(WandText(wand_nago_dlg::kSection, text));
  }
  if (loading) {
    loading->ResetContent();
    for (const char* text : {"Plattenbeanspruchung", "Scheibenbeanspruchung"}) loading->AddString(WandText(wand_nago_dlg::kSection, text));
  }
  return TRUE;
}

void CWandNagoDlg::ShowNormFactors() {
  CDouble bearing = m_Grid03.GetCDouble(5, 1);
  m_Grid02.LoadFactors(m_Grid03.GetCheck(1, 1) != FALSE, bearing.GetValue());
}

BOOL CWandNagoDlg::UpdateData(BOOL save) {
  const BOOL result = CDlgBaseWand::UpdateData(save);
  m_Grid01.ExchangeData(save);
  m_Grid02.ExchangeData(save);
  m_Grid03.ExchangeData(save);
  if (m_pData) {
    const bool ec = IsWandEurocodeNorm(m_pData->m_nNorm);
    const int loading = m_pData->bPartialSafety && !ec ? SW_SHOW : SW_HIDE;
    for (int id : {wandres::IDC_NAGO_LOADING_LABEL, wandres::IDC_NAGO_LOADING})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(loading);
    if (CWnd* button = GetDlgItem(wandres::IDC_NAGO_SCHEIBE))
      button->ShowWindow(ec && !IsWandModuleM1(m_pData->m_strModuleName) ? SW_SHOW : SW_HIDE);
  }
  return result;
}

void CWandNagoDlg::UpdateControls() {
  UpdateData(TRUE);
  if (CWnd* check = GetDlgItem(wandres::IDC_NAGO_SIMPLIFIED)) check->ShowWindow(SW_HIDE);
}

void CWandNagoDlg::OnSimplified() { UpdateData(TRUE); }

void CWandNagoDlg::OnLoadingChanged() {
  UpdateData(TRUE);
  if (m_pData) m_pData->RefreshDrafts(0);
}

// The neighbouring storeys' wall heights follow the storey kind: a storey
// that the kind removes gets the height 0, the height it had is kept in
// "wand_hoehe_SAVE" and given back when the kind allows the storey again.
// A pick of the kind shown changes nothing.
void CWandNagoDlg::OnKindChanged() {
  const int was = m_pData ? m_pData->nago.geschossart : -1;
  UpdateData(TRUE);
  if (!m_pData || m_pData->nago.geschossart == was) return;
  CWandData& d = *m_pData;
  CWandDlg* main = d.GetMainDlg();
  auto refill = [main](bool below) {
    if (!main) return;
    if (below) main->m_GesuDlg.UpdateData(FALSE, TRUE);
    else main->m_GesoDlg.UpdateData(FALSE, TRUE);
  };
  if (d.gesu.wand_hoehe > 0.001) d.gesu.wand_hoehe_SAVE = d.gesu.wand_hoehe;
  if (d.geso.wand_hoehe > 0.001) d.geso.wand_hoehe_SAVE = d.geso.wand_hoehe;
  auto restore = [&refill](WandGesXRecord& storey, bool below) {
    if (storey.wand_hoehe_SAVE > 0.001) {
      StoreWandValue(storey.wand_hoehe, storey.wand_hoehe_SAVE);
      refill(below);
    }
  };
  switch (d.nago.geschossart) {
    case 2:
      d.gesu.wand_hoehe = 0.0;
      refill(true);
      restore(d.geso, false);
      break;
    case 0:
      d.geso.wand_hoehe = 0.0;
      refill(false);
      restore(d.gesu, true);
      break;
    default:
      restore(d.gesu, true);
      restore(d.geso, false);
      break;
  }
  d.RefreshDrafts(0);
}

void CWandNagoDlg::OnMaterial() { RunWandMaterialDialog(this, m_pData); }
void CWandNagoDlg::OnHobe() { OpenHobeDialog(-1, -1, -1); }
void CWandNagoDlg::OnScheibe() { OpenScheibeDialog(); }

void CWandNagoDlg::OpenHobeDialog(int grid, int row, int col) {
  if (!m_pData) return;
  CWandHobeDlg dlg(this);
  dlg.SetData(m_pData);
  dlg.SetStartCell(grid, row, col);
  dlg.DoModal();
  m_pData->RefreshDrafts(0);
}

void CWandNagoDlg::OpenScheibeDialog() {
  if (!m_pData) return;
  CWandHobeScheibeDlg dlg(this);
  dlg.SetData(m_pData);
  dlg.SetStartCell(0, 0, 0);
  dlg.DoModal();
  m_pData->RefreshDrafts(0);
}
