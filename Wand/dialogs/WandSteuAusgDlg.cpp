#include "WandSteuAusgDlg.h"

#include <linguor.h>

namespace wand_steu_ausg_dlg {

using namespace wandres;
constexpr char kSection[] = "WandSteuAusg";

const QOR_DLGITEM kItems[] = {
    {IDC_STEU_AUSG_GRID, "MFCGridCtrl", "", 7, 7, 178, 210, WS_TABSTOP, 0},
    {kNoId, "Static", "Vorgabe:", 7, 224, 40, 8, 0, 0},
    {IDC_STEU_AUSG_PRESET, "ComboBox", "", 50, 222, 135, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 240, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 63, 240, 50, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_STEU_AUSG, "Ausgabe", 0, 0, 192, 260,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// Result-graphic rows of the DIN norms (rows 1-15); a second text is joined
// to the first with a tab.
struct GraphicRow {
  const char* first;
  const char* second;
  int WandSteuRecord::*field;
};
const GraphicRow kGraphicRows[] = {
    {"Ergebnisgrafik für Spannung", ", Kopf", &WandSteuRecord::skizzeresult_spann_kopf},
    {"Ergebnisgrafik für Spannung", ", Fuß", &WandSteuRecord::skizzeresult_spann_fuss},
    {"Ergebnisgrafik für Spannung", ", Mitte", &WandSteuRecord::skizzeresult_spann_mitte},
    {"Ergebnisgrafik für Schub", ", Kopf", &WandSteuRecord::skizzeresult_schub_kopf},
    {"Ergebnisgrafik für Schub", ", Fuß", &WandSteuRecord::skizzeresult_schub_fuss},
    {"Ergebnisgrafik für Schub", ", Mitte", &WandSteuRecord::skizzeresult_schub_mitte},
    {"Ergebnisgrafik für Druck", ", Kopf", &WandSteuRecord::skizzeresult_druck_kopf},
    {"Ergebnisgrafik für Druck", ", Fuß", &WandSteuRecord::skizzeresult_druck_fuss},
    {"Ergebnisgrafik für Druck", ", Mitte", &WandSteuRecord::skizzeresult_druck_mitte},
    {"Ergebnisgrafik für Druck", ", Zusatz", &WandSteuRecord::skizzeresult_druck_zusatz},
    {"Ergebnisgrafik für Normalkraft", nullptr, &WandSteuRecord::skizzeresult_norm},
    {"Ergebnisgrafik für Auflast", nullptr, &WandSteuRecord::skizzeresult_auflast},
    {"Ergebnisgrafik für Ausmitten, Kopf", nullptr, &WandSteuRecord::skizzeresult_ausm_kopf},
    {"Ergebnisgrafik für Ausmitten, Fuß", nullptr, &WandSteuRecord::skizzeresult_ausm_fuss},
    {"Ergebnisgrafik für Ausmitten, Mitte", nullptr, &WandSteuRecord::skizzeresult_ausm_mitte},
};
constexpr int kGraphicRowCount = static_cast<int>(std::size(kGraphicRows));

// Output rows of the Eurocode norms (rows 1-8).
struct OutputRow {
  const char* label;
  int CWandData::*field;
};
const OutputRow kOutputRows[] = {
    {"SystemGrafik", &CWandData::systemPlot},
    {"Eingabeprotokoll", &CWandData::system},
    {"Materialwerte", &CWandData::material},
    {"char. Schnittgrößen", &CWandData::schnittgrChar},
    {"Design-Schnittgrößen", &CWandData::schnittgrDesign},
    {"Ausgabe der Druckbeanspruchung", &CWandData::bemessN},
    {"Ausgabe der Schubbeanspruchung", &CWandData::bemessQ},
    {"Ausgabe der Gebrauchstauglichkeit", &CWandData::gebrauchsT},
};
constexpr int kOutputRowCount = static_cast<int>(std::size(kOutputRows));

// What the presets 1-3 set: the twelve result graphics from stress head to
// imposed load (the eccentricity graphics are left alone), then the
// Eurocode output parts; no preset touches the serviceability output.
struct Preset {
  int graphics, material, system, schnittgrChar, schnittgrDesign, bemessN, bemessQ, systemPlot;
};
const Preset kPresets[] = {
    {0, 0, 1, 0, 0, 1, 1, 0},   // minimal
    {0, 0, 1, 0, 1, 1, 1, 1},   // optimal
    {1, 1, 1, 1, 1, 1, 1, 1},   // maximal
};
constexpr int kPresetGraphics = 12;
const char* const kPresetTexts[] = {"benutzerdef.", "minimal", "optimal", "maximal"};

}  // namespace wand_steu_ausg_dlg

// --------------------------------------------------------------------- grid

void CWandSteuAusgGrid01::InitGrid() {
  using namespace wand_steu_ausg_dlg;
  const bool eurocode = HasData() && IsWandEurocodeNorm(m_pData->m_nNorm);
  LayoutColumns(eurocode ? kOutputRowCount + 1 : kGraphicRowCount + 1, 2, {60, 20}, kSection,
                "Übernahme in Ergebnisdokument", 1);
  if (eurocode) {
    for (int row = 1; row <= kOutputRowCount; ++row) SetText(row, 0, WandText(kSection, kOutputRows[row - 1].label));
    return;
  }
  for (int row = 1; row <= kGraphicRowCount; ++row) {
    const GraphicRow& r = kGraphicRows[row - 1];
    // The position follows its graphic's name after a comma, as the
    // eccentricity graphics' labels read (a tab would stand as a gap
    // before the comma).
    CString label = WandText(kSection, r.first);
    if (r.second) label += WandText(kSection, r.second);
    SetText(row, 0, label);
  }
}

void CWandSteuAusgGrid01::InitRow(int row) {
  if (row >= 1) SetValueCell(row, 1, CT_CHECK);
}

void CWandSteuAusgGrid01::ExchangeData(BOOL save) {
  if (!HasData()) return;
  using namespace wand_steu_ausg_dlg;
  auto exchange = [this, save](int row, int& field) {
    if (save)
      field = GetCheck(row, 1) ? 1 : 0;
    else
      SetCheck(row, 1, field ? TRUE : FALSE);
  };
  if (IsWandEurocodeNorm(m_pData->m_nNorm)) {
    for (int row = 1; row <= kOutputRowCount && row < GetRowCount(); ++row)
      exchange(row, m_pData->*kOutputRows[row - 1].field);
    if (!save && IsWandModuleM1(m_pData->m_strModuleName)) {
      ShowRow(7, FALSE);   // no shear and no serviceability output for M1
      ShowRow(8, FALSE);
    }
  } else {
    for (int row = 1; row <= kGraphicRowCount && row < GetRowCount(); ++row)
      exchange(row, m_pData->steu.*kGraphicRows[row - 1].field);
  }
  InvalidateGrid();
}

void CWandSteuAusgGrid01::OnCheckChanged(int row, int col) {
  CQORGridCtrlWand::OnCheckChanged(row, col);
  if (!HasData()) return;
  m_pData->ausgVorgabe = CWandSteuAusgDlg::kUserDefined;
  if (m_pDlg) m_pDlg->UpdateData(FALSE);
}

// ------------------------------------------------------------------- dialog

BEGIN_MESSAGE_MAP(CWandSteuAusgDlg, CDlgBaseWand)
  ON_CBN_SELCHANGE(wandres::IDC_STEU_AUSG_PRESET, &CWandSteuAusgDlg::OnPresetSelected)
END_MESSAGE_MAP()

CWandSteuAusgDlg::CWandSteuAusgDlg(CWnd* parent) : CDlgBaseWand(wandres::IDD_WAND_STEU_AUSG, parent) {}

void CWandSteuAusgDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_STEU_AUSG_GRID, m_Grid);
  DDX_CBIndex(pDX, wandres::IDC_STEU_AUSG_PRESET, m_copy.ausgVorgabe);
}

BOOL CWandSteuAusgDlg::OnInitDialog() {
  using namespace wand_steu_ausg_dlg;
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, kSection, m_hWnd);
  if (m_pData) {
    m_copy = *m_pData;
    m_copy.m_strModuleName = m_pData->m_strModuleName;
    m_copy.m_nNorm = m_pData->m_nNorm;
  }
  AttachGrid(&m_Grid, m_pData ? &m_copy : nullptr);
  if (CComboBox* list = static_cast<CComboBox*>(GetDlgItem(wandres::IDC_STEU_AUSG_PRESET))) {
    list->ResetContent();
    for (const char* text : kPresetTexts) list->AddString(WandText(kSection, text));
  }
  ApplyPreset(m_copy.ausgVorgabe, FALSE);
  m_Grid.m_pDlg = this;
  return TRUE;
}

void CWandSteuAusgDlg::ApplyPreset(int preset, BOOL apply) {
  using namespace wand_steu_ausg_dlg;
  if (apply && preset >= kMinimal && preset < kPresetCount) {
    const Preset& p = kPresets[preset - kMinimal];
    for (int i = 0; i < kPresetGraphics; ++i) m_copy.steu.*kGraphicRows[i].field = p.graphics;
    m_copy.material = p.material;
    m_copy.system = p.system;
    m_copy.schnittgrChar = p.schnittgrChar;
    m_copy.schnittgrDesign = p.schnittgrDesign;
    m_copy.bemessN = p.bemessN;
    m_copy.bemessQ = p.bemessQ;
    m_copy.systemPlot = p.systemPlot;
  }
  if (CComboBox* list = static_cast<CComboBox*>(GetDlgItem(wandres::IDC_STEU_AUSG_PRESET)))
    list->SetCurSel(preset >= 0 && preset < kPresetCount ? preset : -1);
  m_Grid.ExchangeData(FALSE);
}

void CWandSteuAusgDlg::OnPresetSelected() {
  CComboBox* list = static_cast<CComboBox*>(GetDlgItem(wandres::IDC_STEU_AUSG_PRESET));
  if (list) ApplyPreset(list->GetCurSel(), TRUE);
}

void CWandSteuAusgDlg::OnOK() {
  CDlgBaseWand::UpdateData(TRUE);
  m_Grid.ExchangeData(TRUE);
  if (m_copy.ausgVorgabe == kUserDefined) m_copy.ausgUserVorgabe = 0;
  CopyBack(m_pData, m_copy);
  EndDialog(IDOK);
}
