#include "WandSteuDlg.h"

#include <linguor.h>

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
    {kNoId, "Button", "Ausgabesteuerung", 160, 2, 150, 62, BS_GROUPBOX, 0},
    {IDC_STEU_GENERAL, "Button", "Allgemeines", 166, 12, 64, 14, WS_TABSTOP | WS_DISABLED, 0},
    {IDC_STEU_OUTPUT, "Button", "Ergebnisgrafiken", 232, 12, 64, 14, WS_TABSTOP | WS_DISABLED, 0},
    {IDC_STEU_SKETCH_2D, "Button", "2D Skizze", 166, 30, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_STEU_SKETCH_3D, "Button", "3D Skizze", 166, 42, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_STEU_ECCENTRICITY, "Button", "Ausmitten", 232, 30, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_STEU_KIND_GROUP, "Button", "Nachweisart", 314, 2, 150, 62, BS_GROUPBOX, 0},
    {IDC_STEU_DESIGN, "Button", "Bemessung", 320, 12, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_RECHECK, "Button", "Nachrechnen", 390, 12, 70, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_SUITABILITY_GROUP, "Button", "", 318, 24, 142, 36, BS_GROUPBOX, 0},
    {IDC_STEU_SUITABILITY, "Button", "Eignungsprüfung", 322, 32, 68, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_RECIPE, "Button", "Rezeptmauerwerk", 390, 32, 68, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_NO_SHEAR, "Button", "ohne Schubnachw.", 322, 46, 68, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
    {IDC_STEU_SHEAR, "Button", "mit Schubnachweis", 390, 46, 68, 10, BS_AUTORADIOBUTTON, 0},
    {IDC_STEU_OTHER_GROUP, "Button", "Sonstiges", 4, 68, 150, 36, BS_GROUPBOX, 0},
    {IDC_STEU_FIRE, "Button", "Brandschutz", 10, 80, 56, 14, WS_TABSTOP | WS_DISABLED, 0},
    {IDC_STEU_SAFETY, "Button", "Teilsicherheitsbeiwerte", 70, 80, 80, 14, WS_TABSTOP | WS_DISABLED, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_STEU, "", 0, 0, 468, 124, WS_CHILD | DS_CONTROL, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace wand_steu_dlg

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
  const BOOL result = ExchangeRadioValue(save, &m_pData->m_nNorm, &m_nNormRadio, 9, 10, 35, 36);
  m_pData->UpdateNormFlag();
  return result;
}
