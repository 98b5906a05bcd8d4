#include "WandSteuDlg.h"

#include "WandFireDlg.h"
#include "WandSteuAusgDlg.h"
#include "WandTeilsicherDlg.h"

#include <GeneralDlgs.h>
#include <NormPictures.h>
#include <linguor.h>

#include <algorithm>
#include <iterator>

// ------------------------------------------------------------- control page

namespace wand_steu_dlg {

using namespace wandres;
constexpr char kSection[] = "WandSteu";

const QOR_DLGITEM kItems[] = {
    {IDC_STEU_NORM_GROUP, "Button", "Vorschrift", 4, 2, 150, 62, BS_GROUPBOX, 0},
    {IDC_STEU_NORM_DIN_OLD, "Button", "DIN1053 (alt)", 10, 12, 78, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_NORM_DIN_100, "Button", "DIN1053-100", 10, 24, 78, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_NORM_EC, "Button", "DIN EN 1996", 10, 36, 78, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_NORM_EC_NAD, "Button", "DIN EN 1996/NAD", 10, 48, 78, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_NORM_LIST, "ComboBox", "", 90, 12, 60, 40, CBS_DROPDOWNLIST | WS_DISABLED, 0, TRUE},
    {IDC_STEU_PICTURE_DIN, "Static", MAKEINTRESOURCE(IDB_WAND_NORM_DIN), 90, 8, 60, 54, SS_BITMAP | SS_CENTERIMAGE, 0},
    {IDC_STEU_PICTURE_EC, "Static", MAKEINTRESOURCE(IDB_WAND_NORM_EC), 90, 8, 60, 54, SS_BITMAP | SS_CENTERIMAGE, 0},
    {IDC_STEU_PICTURE_SIA, "Static", MAKEINTRESOURCE(IDB_WAND_NORM_SIA), 90, 8, 60, 54, SS_BITMAP | SS_CENTERIMAGE, 0},
    {kNoId, "Button", "Ausgabesteuerung", 160, 2, 150, 62, BS_GROUPBOX, 0},
    {IDC_STEU_GENERAL, "Button", "Allgemeines", 166, 12, 64, 14, WS_TABSTOP, 0},
    {IDC_STEU_OUTPUT, "Button", "Ergebnisgrafiken", 232, 12, 64, 14, WS_TABSTOP, 0},
    {IDC_STEU_SKETCH_2D, "Button", "2D Skizze", 166, 30, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_STEU_SKETCH_3D, "Button", "3D Skizze", 166, 42, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_STEU_ECCENTRICITY, "Button", "Ausmitten", 232, 30, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_STEU_KIND_GROUP, "Button", "Nachweisart", 314, 2, 154, 62, BS_GROUPBOX, 0},
    {IDC_STEU_DESIGN, "Button", "Bemessung", 320, 12, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_RECHECK, "Button", "Nachrechnen", 390, 12, 70, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_SUITABILITY_GROUP, "Button", "", 318, 24, 148, 36, BS_GROUPBOX, 0},
    {IDC_STEU_SUITABILITY, "Button", "Eignungsprüfung", 320, 32, 72, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_RECIPE, "Button", "Rezeptmauerwerk", 392, 32, 72, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_NO_SHEAR, "Button", "ohne Schubnachw.", 320, 46, 72, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_SHEAR, "Button", "mit Schubnachweis", 392, 46, 72, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_OTHER_GROUP, "Button", "Sonstiges", 4, 68, 150, 36, BS_GROUPBOX, 0},
    {IDC_STEU_FIRE, "Button", "Brandschutz", 10, 80, 56, 14, WS_TABSTOP, 0},
    {IDC_STEU_SAFETY, "Button", "Teilsicherheitsbeiwerte", 70, 80, 80, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_STEU, "", 0, 0, 468, 124, WS_CHILD | DS_CONTROL, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The norm pictures, registered in this module.
struct NormPictureRegistrar {
  NormPictureRegistrar() {
    RegisterNormPictures(AfxGetStaticModuleState(), IDB_WAND_NORM_DIN, IDB_WAND_NORM_EC, IDB_WAND_NORM_SIA);
  }
};
const NormPictureRegistrar s_normPictures;

// The norm codes of the four radio buttons, in their order.
constexpr int kNormCodes[] = {9, 10, 35, 36};

bool IsRadioNorm(int norm) { return std::find(std::begin(kNormCodes), std::end(kNormCodes), norm) != std::end(kNormCodes); }

// The DIN verification choices and sketch switches, shown for the DIN norms only.
const int kDinOnly[] = {IDC_STEU_SKETCH_2D, IDC_STEU_SKETCH_3D, IDC_STEU_ECCENTRICITY, IDC_STEU_SUITABILITY,
                        IDC_STEU_RECIPE,    IDC_STEU_SHEAR,     IDC_STEU_NO_SHEAR,     IDC_STEU_SUITABILITY_GROUP};

}  // namespace wand_steu_dlg

BEGIN_MESSAGE_MAP(CWandSteuDlg, CWandPageDlg)
  ON_BN_CLICKED(wandres::IDC_STEU_NORM_DIN_OLD, &CWandSteuDlg::OnNormChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_NORM_DIN_100, &CWandSteuDlg::OnNormChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_NORM_EC, &CWandSteuDlg::OnNormChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_NORM_EC_NAD, &CWandSteuDlg::OnNormChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_DESIGN, &CWandSteuDlg::OnOptionChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_RECHECK, &CWandSteuDlg::OnOptionChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_SKETCH_2D, &CWandSteuDlg::OnOptionChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_SKETCH_3D, &CWandSteuDlg::OnOptionChanged)
  ON_BN_CLICKED(wandres::IDC_STEU_GENERAL, &CWandSteuDlg::OnGeneral)
  ON_BN_CLICKED(wandres::IDC_STEU_OUTPUT, &CWandSteuDlg::OnOutputOptions)
  ON_BN_CLICKED(wandres::IDC_STEU_FIRE, &CWandSteuDlg::OnFireProtection)
  ON_BN_CLICKED(wandres::IDC_STEU_SAFETY, &CWandSteuDlg::OnPartialSafetyFactors)
END_MESSAGE_MAP()

CWandSteuDlg::CWandSteuDlg(CWnd* parent) : CWandPageDlg(wandres::IDD_WAND_STEU, parent) {}

void CWandSteuDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Radio(pDX, wandres::IDC_STEU_NORM_DIN_OLD, m_nNormRadio);
  if (!m_pData) return;
  WandSteuRecord& s = m_pData->steu;
  DDX_Radio(pDX, wandres::IDC_STEU_DESIGN, s.berart);
  DDX_Radio(pDX, wandres::IDC_STEU_SUITABILITY, s.eignung);
  DDX_Radio(pDX, wandres::IDC_STEU_NO_SHEAR, s.schubnachweis);
  DDX_Check(pDX, wandres::IDC_STEU_ECCENTRICITY, s.ausgabe_ausm);
  DDX_Check(pDX, wandres::IDC_STEU_SKETCH_2D, s.skizze2d);
  DDX_Check(pDX, wandres::IDC_STEU_SKETCH_3D, s.skizze3d);
}

BOOL CWandSteuDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_steu_dlg::kSection, m_hWnd);
  return TRUE;
}

BOOL CWandSteuDlg::UpdateData(BOOL save) {
  if (!m_pData) return CDlgBaseWand::UpdateData(save);
  BOOL result = ExchangeRadioValue(save, &m_pData->m_nNorm, &m_nNormRadio, 9, 10, 35, 36);
  if (!save && !wand_steu_dlg::IsRadioNorm(m_pData->m_nNorm)) {
    // A code no radio button stands for (15 from a template) checks none of
    // them, so saving keeps the code until the user picks a norm.
    m_nNormRadio = -1;
    result = CDlgBaseWand::UpdateData(FALSE);
  }
  m_pData->UpdateNormFlag();
  ShowNormControls();
  return result;
}

void CWandSteuDlg::ShowNormControls() {
  if (!m_hWnd || !m_pData) return;
  const bool eurocode = IsWandEurocodeNorm(m_pData->m_nNorm);
  auto show = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  for (int id : wand_steu_dlg::kDinOnly) show(id, !eurocode);
  show(wandres::IDC_STEU_FIRE, eurocode);
  show(wandres::IDC_STEU_SAFETY, m_pData->bPartialSafety && !eurocode);
  show(wandres::IDC_STEU_OTHER_GROUP, m_pData->bPartialSafety);
  if (CWnd* output = GetDlgItem(wandres::IDC_STEU_OUTPUT))
    output->SetWindowText(WandText(wand_steu_dlg::kSection, eurocode ? "Ausgabesteuerung" : "Ergebnisgrafiken"));
}

void CWandSteuDlg::UpdateControls() {
  UpdateData(FALSE);
  OnNormChanged();
  if (m_pData) m_pData->RefreshDrafts(0);
}

void CWandSteuDlg::OnNormChanged() {
  const int before = m_pData ? m_pData->m_nNorm : 0;
  UpdateData(TRUE);
  if (m_pData) {
    // The picture of the norm family; none for a code without a radio.
    const int norm = m_pData->m_nNorm;
    auto show = [this](int id, bool on) {
      if (CWnd* picture = GetDlgItem(id)) picture->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    show(wandres::IDC_STEU_PICTURE_DIN, norm == 9 || norm == 10);
    show(wandres::IDC_STEU_PICTURE_EC, norm == 35 || norm == 36);
    show(wandres::IDC_STEU_PICTURE_SIA, false);
  }
  // Whatever was calculated before was calculated for another norm; the
  // page shown again, or the radio already chosen clicked, changes none.
  if (m_pData && m_pData->m_nNorm != before) m_pData->ClearInputFingerprint();
}

void CWandSteuDlg::OnOptionChanged() {
  UpdateData(TRUE);
  if (m_pData) m_pData->RefreshDrafts(0);
}

void CWandSteuDlg::OnGeneral() {
  CDlgAllg dialog(this);
  dialog.m_pData = m_pData;
  dialog.DoModal();
}

void CWandSteuDlg::OnOutputOptions() {
  if (!m_pData) return;
  CWandSteuAusgDlg dialog(this);
  dialog.SetData(m_pData);
  dialog.DoModal();
  m_pData->RefreshDrafts(0);
}

void CWandSteuDlg::OnFireProtection() {
  if (!m_pData) return;
  CWandFireDlg dialog(this);
  dialog.SetData(m_pData);
  dialog.DoModal();
  m_pData->RefreshDrafts(0);
}

void CWandSteuDlg::OnPartialSafetyFactors() {
  if (!m_pData) return;
  CWandTeilsicherDlg dialog(this);
  dialog.SetData(m_pData);
  dialog.DoModal();
}
