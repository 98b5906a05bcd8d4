/*
 * A modal fire-protection dialog whose grid has three entries: fire rating, criterion and number
 * of plastered sides. The entries are bound by pointer directly to the position's fields. The
 * option texts are translated in the constructor, using a dictionary shared with other programs'
 * output dialogs. OnInitDialog binds them and fills the grid, and OK saves the grid into the bound
 * fields. F1 opens the program's help file.
 */
#include "WandFireDlg.h"

#include <HostPaths.h>
#include <WandData.h>
#include <linguor.h>

namespace wand_fire_dlg {

using namespace wandres;
// The fire texts are shared with the other programs' output dialogs.
constexpr char kDictionary[] = "borvik_i_stabb";
constexpr char kSection[] = "AusgDlg";

const QOR_DLGITEM kItems[] = {
    {IDC_FIRE_GRID, "MFCGridCtrl", "", 7, 7, 242, 84, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 100, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 63, 100, 50, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_FIRE, "Brandschutz", 0, 0, 259, 121,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

CString FireText(const char* text) { return LOC_Translate(kApp, kDictionary, kSection, text); }

}  // namespace wand_fire_dlg

BEGIN_MESSAGE_MAP(CWandFireDlg, CDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CWandFireDlg::CWandFireDlg(CWnd* parent) : CDialog(wandres::IDD_WAND_FIRE, parent) {
  using wand_fire_dlg::FireText;
  // The list positions follow this order, so the first option sits at position 0 and precedes R30.
  for (const char* rating : {"kein Brandschutznachweis", "R30", "R60", "R90", "R120", "R180"})
    m_arRatings.Add(FireText(rating));
  for (const char* criterion : {"R  - Wand ist tragend", "REI - Wand ist tragend und raumabschließend",
                                "REIM - Wand ist tragend und Brandwand"})
    m_arCriteria.Add(FireText(criterion));
}

void CWandFireDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_FIRE_GRID, m_Grid);
}

BOOL CWandFireDlg::OnInitDialog() {
  using wand_fire_dlg::FireText;
  CDialog::OnInitDialog();
  // The controls are translated with the fire dictionary and section, not the wall dictionary.
  LOC_HWNDTranslate(wandres::kApp, wand_fire_dlg::kDictionary, wand_fire_dlg::kSection, m_hWnd);
  // Without a position the entries stay unbound: nothing is shown or kept.
  m_Grid.AddComboList(FireText("Brandschutzdauer"), m_pData ? &m_pData->rating : nullptr, m_arRatings);
  m_Grid.AddComboList(FireText("Brandschutzkriterium"), m_pData ? &m_pData->criteria : nullptr, m_arCriteria);
  m_Grid.AddInt(FireText("Anzahl verputzter Seiten"), m_pData ? &m_pData->nPutz : nullptr);
  m_Grid.InitGrid();
  // The relative widths are set after InitGrid, and AdjustColumnWidths applies them before the
  // fields fill the cells.
  m_Grid.SetRelColumnWidth(0, 10);
  m_Grid.SetRelColumnWidth(1, 15);
  m_Grid.AdjustColumnWidths();
  m_Grid.ExchangeData(FALSE);
  UpdateData(FALSE);
  return TRUE;
}

void CWandFireDlg::OnOK() {
  // The grid is saved into the bound fields before the dialog's own exchange and the base OnOK
  // close it.
  m_Grid.ExchangeData(TRUE);
  UpdateData(TRUE);
  CDialog::OnOK();
}

BOOL CWandFireDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
  // The help file is opened from the executable's directory, and the base handler still runs
  // afterwards.
  ShellOpenInExeDir("wand.chm");
  return CDialog::OnHelpInfo(pHelpInfo);
}
