/*
 * Edits one storey's Eurocode material record (WandMateEC) directly in the data object, in a grid
 * of list rows and number rows. The mortar and class lists only offer what the chosen group, and
 * for classes the chosen mortar, allows. m_mortarAt and m_classAt map each list option to a
 * library index, so the grid stores options and ExchangeData turns them into the record's indices
 * and back. Picking a group, mortar or class reloads the dependent lists and overwrites the record
 * with the library's values. OK keeps the record as edited, and Cancel restores the copy taken
 * when the dialog opened.
 */
#include "WandMateECDlg.h"

#include "DlgBaseWand.h"

#include <ComboItemList.h>
#include <HostPaths.h>
#include <MasonryUnits.h>
#include <WandData.h>
#include <lapisdat.h>
#include <linguor.h>

namespace wand_mate_ec_dlg {

using namespace wandres;
constexpr char kDictionary[] = "borvik_i_stabb";
constexpr char kSection[] = "AusgDlg";

const QOR_DLGITEM kItems[] = {
    {IDC_MATE_EC_GRID, "MFCGridCtrl", "", 8, 11, 278, 134, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 8, 155, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 64, 155, 50, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_MATE_EC, "Materialwerte", 0, 0, 299, 179,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

CString EcText(const char* text) { return LOC_Translate(kApp, kDictionary, kSection, text); }

// Target 0, 1 and 2 follow the title order of OnInitDialog (storey above, verified storey, storey
// below); any other target, or no data, gives null.
WandMateEC* TargetRecord(CWandData* data, int target) {
  if (!data) return nullptr;
  switch (target) {
    case 0: return &data->geso.mateEC;
    case 1: return &data->nago.mateEC;
    case 2: return &data->gesu.mateEC;
    default: return nullptr;
  }
}

}  // namespace wand_mate_ec_dlg

namespace wandcheck {

// Only the last group of the library counts as the person's own group; with a count of 0 the last
// index is -1, which the first test rejects.
bool IsUserMasonryGroup(int group) { return group >= 0 && group == QRTONEMate_GetGrpsNo() - 1; }

// --------------------------------------------------------------------- grid

void CWandMateECGrid::LoadGroupLists(int group) {
  CString name;
  CStringArray mortars, classes;
  GetMateGrpLists(group, name, mortars, classes);
  const bool own = IsUserMasonryGroup(group);
  m_mortarAt = MateOfferedMortars(group, own);
  // Classes depend on the record's present mortar, so this must run again whenever indexMrt
  // changes; without a record mortar 0 is used.
  m_classAt = MateOfferedClasses(group, m_pMate ? m_pMate->indexMrt : 0, own);
  m_arMortars.RemoveAll();
  m_arClasses.RemoveAll();
  for (int m : m_mortarAt) m_arMortars.Add(MateNameAt(mortars, m));
  for (int k : m_classAt) m_arClasses.Add(MateNameAt(classes, k));
  // Before the window exists or the rows are added, only the option arrays are filled, which is
  // why OnInitDialog calls this both before and after InitGrid.
  if (!m_hWnd || GetRowCount() < kEntryCount) return;
  SetComboOptions(kMortar, 1, m_arMortars);
  SetComboOptions(kClass, 1, m_arClasses);
  // The mortar and class entries are bound again to the option fields, not to the record, so that
  // ExchangeData can translate options into library indices.
  SetEntry(kMortar, GetText(kMortar, 0), m_pMate ? &m_nMortarOption : nullptr, &m_arMortars);
  SetEntry(kClass, GetText(kClass, 0), m_pMate ? &m_nClassOption : nullptr, &m_arClasses);
  InvalidateGrid();
}

void CWandMateECGrid::OnComboSelected(int row, int col, int index) {
  CSimpleGrid::OnComboSelected(row, col, index);
  if (!m_pMate) return;
  WandMateEC& mate = *m_pMate;
  // An index outside its list (nothing picked, a library without groups)
  // changes nothing. A group takes its first mortar and the first class
  // that mortar has an fk for; another mortar keeps the class where it has
  // one.
  switch (row) {
    case kGroup: {
      if (index < 0 || index >= m_arGroups.GetSize()) return;
      mate.indexGrp = index;
      // Option 0 of each offered list, falling back to index 0 when the group offers nothing.
      mate.indexMrt = MateIndexAt(MateOfferedMortars(index, IsUserMasonryGroup(index)), 0, 0);
      mate.indexKlasse = MateIndexAt(MateOfferedClasses(index, mate.indexMrt, IsUserMasonryGroup(index)), 0, 0);
      LoadGroupLists(index);
      // The own group takes its name from the person, so the library name is dropped.
      if (IsUserMasonryGroup(index)) mate.nameGrp.Empty();
      ShowRow(kGroupName, IsUserMasonryGroup(index));
      break;
    }
    case kMortar: {
      if (index < 0 || index >= m_arMortars.GetSize()) return;
      mate.indexMrt = MateIndexAt(m_mortarAt, index, mate.indexMrt);
      const std::vector<int> classes =
          MateOfferedClasses(mate.indexGrp, mate.indexMrt, IsUserMasonryGroup(mate.indexGrp));
      // A class the new mortar does not offer is replaced by the first class it offers.
      if (MateOptionOf(classes, mate.indexKlasse) < 0) mate.indexKlasse = MateIndexAt(classes, 0, mate.indexKlasse);
      // The class list depends on the mortar, so it is rebuilt here.
      LoadGroupLists(mate.indexGrp);
      break;
    }
    case kClass:
      if (index < 0 || index >= m_arClasses.GetSize()) return;
      mate.indexKlasse = MateIndexAt(m_classAt, index, mate.indexKlasse);
      break;
    default: return;
  }
  // GetMateECValues overwrites the whole record, name included, so a typed name of the own group
  // is kept aside and put back.
  const CString typedName = mate.nameGrp;
  GetMateECValues(mate.indexGrp, mate.indexKlasse, mate.indexMrt, mate);
  if (IsUserMasonryGroup(mate.indexGrp)) mate.nameGrp = typedName;
  ExchangeData(FALSE);
  InvalidateGrid();
}

void CWandMateECGrid::OnCellChanged(int row, int col, preDefCellType type) {
  CSimpleGrid::OnCellChanged(row, col, type);
  // The typed group name goes into the record at once, before any later reload by GetMateECValues
  // can read it.
  if (m_pMate && row == kGroupName) m_pMate->nameGrp = GetText(row, 1);
  if (m_pMate && row == kFbtcal) {
    // The typed value at once with its meaning.
    ExchangeData(TRUE);
    ExchangeData(FALSE);
  }
}

BOOL CWandMateECGrid::ExchangeData(BOOL save) {
  // Runs only once the fbtcal row exists, since SetEntry rebinds that row.
  if (!save && m_pMate && GetEntryCount() > kFbtcal) {
    // Without a typed value the calculation takes 0.020 times the unit
    // strength class (the smallest share of DIN EN 1996-1-1/NA, NDP 3.6.2,
    // as the record names no unit type): the cell says so, as the wall
    // details' material grid does. Only the display format changes.
    using wand_mate_ec_dlg::EcText;
    CString format = "%.2lf N/mm²";
    // The negated test treats 0, negative values and NaN alike as no typed value.
    if (!(m_pMate->fbtcal > 0)) {
      auto literal = [](CString text) {
        // Doubling % keeps a translated text from being read as a format code; %%lg becomes the
        // value's own %lg.
        text.Replace("%", "%%");
        return text;
      };
      // Example: nameKlasse "12" gives 12, and the cell shows the typed value followed by "= Norm:
      // 0.240 N/mm²".
      const double unitClass = atof(m_pMate->nameKlasse);
      if (unitClass > 0)
        format.Format("%%lg = %s %.3f N/mm²", literal(EcText("Norm:")).GetString(), 0.020 * unitClass);
      else
        format.Format("%%lg (%s)", literal(EcText("keine Steinfestigkeitsklasse")).GetString());
    }
    SetEntry(kFbtcal, EcText("char. Steinzugfestigkeit fbt,cal"), &m_pMate->fbtcal, format);
  }
  // The mortar and class rows hold options; the record the library's
  // indices. An index no option stands for shows its name marked as not in
  // the list and stays as it is.
  if (!save && m_pMate) {
    // Options are worked out before the base exchange so the combos show them; an index no option
    // stands for gives -1.
    m_nMortarOption = MateOptionOf(m_mortarAt, m_pMate->indexMrt);
    m_nClassOption = MateOptionOf(m_classAt, m_pMate->indexKlasse);
  }
  const BOOL done = CSimpleGrid::ExchangeData(save);
  // Without a record, or before the class row exists, the option mapping below is skipped.
  if (!m_pMate || GetEntryCount() <= kClass) return done;
  if (save) {
    // Saving maps the chosen options back to the library indices.
    m_pMate->indexMrt = MateIndexAt(m_mortarAt, m_nMortarOption, m_pMate->indexMrt);
    m_pMate->indexKlasse = MateIndexAt(m_classAt, m_nClassOption, m_pMate->indexKlasse);
  } else {
    const struct {
      int row, option;
      const CString& name;
    } lists[] = {{kMortar, m_nMortarOption, m_pMate->nameMrt}, {kClass, m_nClassOption, m_pMate->nameKlasse}};
    for (const auto& l : lists) {
      // Only a row whose record index no option stands for gets its name shown as not in the list.
      if (l.option >= 0) continue;
      int vr, vc;
      GetEntryCells(l.row, NULL, NULL, &vr, &vc);
      SetComboText(vr, vc, CComboItemList::NotInListText(l.name));
    }
  }
  return done;
}

// ------------------------------------------------------------------- dialog

BEGIN_MESSAGE_MAP(CWandMateECDlg, CDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CWandMateECDlg::CWandMateECDlg(CWnd* parent) : CDialog(wandres::IDD_WAND_MATE_EC, parent) {}

void CWandMateECDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_MATE_EC_GRID, m_Grid);
}

BOOL CWandMateECDlg::OnInitDialog() {
  using wand_mate_ec_dlg::EcText;
  static const char* const kTitles[] = {"Materialwerte für Geschoss oberhalb",
                                        "Materialwerte für nachzuweisendes Geschoss",
                                        "Materialwerte für Geschoss unterhalb"};
  m_pMate = wand_mate_ec_dlg::TargetRecord(m_pData, m_nTarget);
  // Kept for OnCancel, because list choices write into the record at once.
  if (m_pMate) m_saved = *m_pMate;
  m_Grid.m_pData = m_pData;
  m_Grid.m_pMate = m_pMate;
  m_Grid.m_arGroups.RemoveAll();
  for (int group = 0; m_pData && group < m_pData->mateGroupCount; ++group) {
    CString name;
    CStringArray mortars, classes;
    GetMateGrpLists(group, name, mortars, classes);
    m_Grid.m_arGroups.Add(name);
  }
  // The base call runs DoDataExchange, which attaches m_Grid to its control, so grid calls that
  // need the window come after it.
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wand_mate_ec_dlg::kDictionary, wand_mate_ec_dlg::kSection, m_hWnd);
  if (m_nTarget >= 0 && m_nTarget < 3) SetWindowText(EcText(kTitles[m_nTarget]));
  // No rows exist yet, so this fills only m_arMortars and m_arClasses for the combo rows added
  // below.
  if (m_pMate) m_Grid.LoadGroupLists(m_pMate->indexGrp);

  WandMateEC* r = m_pMate;
  // The rows must be added in the order of the kGroup to kESlab constants, which ShowRow and
  // WandMateECEntry address by number; a null record binds each row to nothing.
  m_Grid.AddComboList(EcText("Material"), r ? &r->indexGrp : nullptr, m_Grid.m_arGroups);
  m_Grid.AddText(EcText("Materialname"), r ? &r->nameGrp : nullptr);
  // The mortar and class rows are bound to their options (LoadGroupLists).
  m_Grid.AddComboList(EcText("Mörtelgruppe"), nullptr, m_Grid.m_arMortars);
  m_Grid.AddComboList(EcText("Steinfestigkeitsklasse"), nullptr, m_Grid.m_arClasses);
  const struct {
    const char* label;
    const char* format;
    double WandMateEC::*field;
  } numbers[] = {
      {"Steinrohdichte", "%.2lf kg/m³", &WandMateEC::Rohdichte},
      {"char. Druckfestigkeit fk", "%.2lf N/mm²", &WandMateEC::fk},
      {"Haftscherfestigkeit fvk0", "%.2lf N/mm²", &WandMateEC::fvk0},
      {"char. Steinzugfestigkeit fbt,cal", "%.2lf N/mm²", &WandMateEC::fbtcal},
      {"Mauerwerksgewicht", "%.2lf kN/m³", &WandMateEC::gWall},
      {"Putzgewicht", "%.2lf kN/m²", &WandMateEC::gStucco},
      {"Endkriechzahl phi", "%.2lf", &WandMateEC::phi},
      {"Elastizitätsmodul Wand", "%.2lf N/mm²", &WandMateEC::E},
      {"Elastizitätsmodul Decke", "%.2lf N/mm²", &WandMateEC::EDecke},
  };
  for (const auto& n : numbers) m_Grid.AddDouble(EcText(n.label), r ? &(r->*n.field) : nullptr, n.format, 1.0);
  m_Grid.InitGrid();
  // Now that the rows exist, this loads the options into the combo cells and binds the mortar and
  // class rows.
  if (m_pMate) m_Grid.LoadGroupLists(m_pMate->indexGrp);
  m_Grid.SetRelColumnWidth(0, 10);
  m_Grid.SetRelColumnWidth(1, 15);
  m_Grid.AdjustColumnWidths();

  // Rows by target and design kind: the neighbouring storeys show group,
  // mortar, the weights their walls bear with and the slab's modulus; the
  // verified storey in design shows group, mortar and the weights; in a
  // check all values; the slab's modulus only for the neighbours.
  using G = CWandMateECGrid;
  const bool neighbour = m_nTarget != 1;
  const bool design = m_pData && m_pData->steu.berart == 0;
  // Example: target 0 hides class to phi and E except the two weights, and keeps the slab's
  // modulus; target 1 in a check shows all of these rows.
  for (int row = G::kClass; row <= G::kE; ++row) {
    bool shown = !neighbour && !design;
    if ((neighbour || design) && (row == G::kWallWeight || row == G::kStuccoWeight)) shown = true;
    if (!shown) m_Grid.ShowRow(row, FALSE);
  }
  if (!neighbour) m_Grid.ShowRow(G::kESlab, FALSE);
  m_Grid.ShowRow(G::kGroupName, r && IsUserMasonryGroup(r->indexGrp));
  m_Grid.ExchangeData(FALSE);
  UpdateData(FALSE);
  // Returns FALSE when GotoShownCell has placed the focus, so that the dialog does not move it to
  // the first control.
  return GotoShownCell(m_Grid, m_nStartRow, m_nStartCol) ? FALSE : TRUE;
}

// Maps a record field name to its grid entry by exact, case-sensitive match; any other name gives
// -1.
int WandMateECEntry(const CString& name) {
  using G = CWandMateECGrid;
  static const struct {
    const char* name;
    int entry;
  } kEntries[] = {{"indexGrp", G::kGroup},        {"nameGrp", G::kGroupName},  {"indexMrt", G::kMortar},
                  {"indexKlasse", G::kClass},     {"Rohdichte", G::kDensity},  {"fk", G::kFk},
                  {"fvk0", G::kFvk0},             {"fbtcal", G::kFbtcal},      {"gWall", G::kWallWeight},
                  {"gStucco", G::kStuccoWeight},  {"phi", G::kPhi},            {"E", G::kE},
                  {"EDecke", G::kESlab}};
  for (const auto& e : kEntries)
    if (name == e.name) return e.entry;
  return -1;
}

void CWandMateECDlg::OnOK() {
  // The grid saves first, so the chosen options become library indices before the dialog closes.
  m_Grid.ExchangeData(TRUE);
  UpdateData(TRUE);
  CDialog::OnOK();
}

void CWandMateECDlg::OnCancel() {
  // List choices load into the record at once; Cancel takes them back.
  if (m_pMate) *m_pMate = m_saved;
  CDialog::OnCancel();
}

BOOL CWandMateECDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
  // Opens the help file next to the executable, then lets the base class handle the request as
  // well.
  ShellOpenInExeDir("wand.chm");
  return CDialog::OnHelpInfo(pHelpInfo);
}

}  // namespace wandcheck
