#include "WandMateDlg.h"

#include "WandMateECDlg.h"

#include <ClassNames.h>
#include <WandDlg.h>
#include <MasonryTables.h>
#include <linguor.h>

#include <iterator>
#include <string>

namespace wand_mate_dlg {

using namespace wandres;
constexpr char kSection[] = "WandMate";

constexpr int kRecipeGridHeight = 34;   // dialog units
const QOR_DLGITEM kItems[] = {
    {IDC_MATE_GRID, "MFCGridCtrl", "", 6, 0, 268, 190, WS_TABSTOP, 0},
    {IDC_MATE_GRID_RECIPE, "MFCGridCtrl", "", 6, 193, 351, kRecipeGridHeight, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 287, 7, 66, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 287, 24, 66, 14, WS_TABSTOP, 0},
    {IDC_MATE_JOINT40, "Button", "Fugendicke größer als 40mm", 287, 41, 66, 27,
     BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, 0},
    {IDC_MATE_EDITOR, "Button", "Materialeditor", 287, 72, 66, 14, WS_TABSTOP | WS_DISABLED, 0, TRUE},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_MATE, "Material für nachzuweisendes Geschoss", 0, 0, 364, 235,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

using M = WandMateRecord;

// The field of each list row.
int M::*ListField(int row) {
  switch (row) {
    case 1: return &M::festigkeit;
    case 2: return &M::norm;
    case 3: return &M::betonguete;
    case 4: return &M::gesteinsart;
    case 5: return &M::steinart;
    case 6: return &M::gueteklasse;
    case 8: return &M::moertel;
    case 9: return &M::moertelgruppe;
    case 14: return &M::endkriechzahl_idx;
    default: return nullptr;
  }
}

// The number rows: field and display format (null: none).
struct NumberRow {
  int row;
  CDouble M::*field;
  const char* format;
};
const NumberRow kNumberRows[] = {
    {7, &M::fbk, nullptr},
    {10, &M::fk, "%.3f MN/m²"},
    {11, &M::sigma0, "%.3f MN/m²"},
    {12, &M::mauergewicht, "%.3f kN/m³"},
    {13, &M::putzgewicht, "%.3f kN/m²"},
};

constexpr char kSymbolFbk[] = "f\\sub bk";
constexpr char kSymbolFk[] = "f\\sub k";
constexpr char kSymbolSigma0[] = "\\fs20\\symbol s\\symbol0 \\sub \\fs20 0\\sub0";
constexpr char kSymbolCreep[] = "\\symbol j \\symbol0\\sub  unend.";

// Rows 1 to 13 by row case: 'e' shown and editable, 'r' shown read-only
// and empty, '-' hidden. In design (cases 3 to 5) the writer works out σ0
// and fk of the verified storey from the strength class; the engine designs
// the unit strength class of prescribed artificial units (3) and the stone
// strength of natural stone (4), so their rows are hidden, and masonry by
// suitability test (5) shows its class. The verified storey
// shows its mortar also for masonry by suitability test (cases 2, 5): the
// bed joints' shear strength (DIN 1053-1 Table 5, DIN 1053-100 Table 5)
// depends on the mortar kind and group for every masonry, and the test
// gives the compressive strength only. The neighbouring storeys (cases 6
// to 8) show their unit weights: the engines load the walls above and below
// with them, as the Eurocode pop-up shows them.
constexpr const char* kRowStates[9] = {
    "eeeeerreeeeee", "reeeeeeeeeeee", "eeeeee-ee-eee", "-eeeerreeeeee", "-eeeee-eee-ee",
    "eeeee--ee--ee", "eeeeerreeeeee", "reeeeeeeeeeee", "eeeee-----eee",
};

// Rows that need the partial safety factors to show.
bool NeedsPartialSafety(int row) { return row == 4 || row == 6 || row == 7 || row == 10; }

// The rows whose change recomputes the strength values.
bool RecomputesStrength(int row) { return row == 1 || (row >= 5 && row <= 9); }

// A non-zero unit kind selects the second thin-bed scale.
const char* ThinBedScale(int steinart) { return steinart ? "second" : nullptr; }

void AddNumbered(CComboItemList& list, std::initializer_list<const char*> texts, double idFactor) {
  for (const char* text : texts) {
    const double value = atof(text);
    list.AddItem(static_cast<int>(value * idFactor + 0.5), value, text);
  }
}

void AddTranslated(CComboItemList& list, std::initializer_list<std::pair<int, const char*>> items) {
  for (const auto& [id, text] : items) list.AddItem(id, static_cast<double>(id), WandText(kSection, text));
}

WandMateRecord* StoreyRecord(CWandData* data, bool below, bool above) {
  if (!data) return nullptr;
  if (below) return &data->gesu.mate;
  if (above) return &data->geso.mate;
  return &data->nago.mate;
}

}  // namespace wand_mate_dlg

// --------------------------------------------------------- material grid

void CWandMateGrid1::SetRecord(WandMateRecord* record) {
  m_pRecord = record;
  if (m_pSecond) m_pSecond->SetRecord(record);
}

const CComboItemList& CWandMateGrid1::CurrentList(int row) const {
  static const CComboItemList kNone;
  return wand_mate_dlg::ListField(row) ? m_current[row] : kNone;
}

void CWandMateGrid1::FillLists() {
  using wand_mate_dlg::AddNumbered;
  using wand_mate_dlg::AddTranslated;
  for (CComboItemList* list : {&m_unitClasses, &m_unitClassesTable4a, &m_masonryClasses, &m_slabNorms, &m_cGrades, &m_bGrades, &m_stoneShort,
                               &m_stoneFull, &m_unitShort, &m_unitFull, &m_quality, &m_mortarShort, &m_mortarFull,
                               &m_mortarGroups, &m_lightMortars, &m_creep})
    list->RemoveAll();
  AddNumbered(m_unitClasses, {"2.0", "4.0", "6.0", "8.0", "10.0", "12.0", "16.0", "20.0", "28.0", "36.0", "48.0", "60.0"},
              10);
  AddNumbered(m_unitClassesTable4a, {"2.0", "4.0", "6.0", "8.0", "12.0", "20.0", "28.0", "36.0", "48.0", "60.0"}, 10);
  AddNumbered(m_masonryClasses, {"1.0", "1.2", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "6.0", "7.0", "9.0", "11.0",
                                 "13.0", "16.0", "20.0", "25.0"},
              10);
  m_slabNorms.AddItem(6, 6.0, "DIN 1045");
  m_slabNorms.AddItem(0, 0.0, "EC2");
  m_slabNorms.AddItem(1, 1.0, "DIN 1045-1");
  for (const char* grade : {"12/15", "16/20", "20/25", "25/30", "30/37", "35/45", "40/50", "45/55", "50/60"})
    m_cGrades.AddItem(atoi(grade), atoi(grade), grade);
  AddNumbered(m_bGrades, {"15", "25", "35", "45", "55"}, 1);
  AddTranslated(m_stoneShort, {{1, "künstlicher Stein"}});
  AddTranslated(m_stoneFull, {{0, "Naturstein"}, {1, "künstlicher Stein"}});
  AddTranslated(m_unitShort, {{0, "Vollstein"}});
  AddTranslated(m_unitFull, {{0, "Vollstein"}, {1, "Lochstein"}, {2, "Hohlblockstein"}});
  int id = 0;
  for (const char* quality : {"N1", "N2", "N3", "N4"}) m_quality.AddItem(id, id, quality), ++id;
  AddTranslated(m_mortarShort, {{0, "Normal"}});
  AddTranslated(m_mortarFull, {{0, "Normal"}, {1, "Dünnbett"}, {2, "Leicht"}});
  id = 0;
  for (const char* group : {"I", "II", "IIa", "III", "IIIa"}) m_mortarGroups.AddItem(id, id, group), ++id;
  m_lightMortars.AddItem(0, 0.0, "LM 21");
  m_lightMortars.AddItem(1, 1.0, "LM 36");
  const struct {
    const char* text;
    double value;
  } creep[] = {{"Mauerziegel", 1.0}, {"Kalksandsteine", 1.5}, {"Leichtbetonsteine", 2.0}, {"Betonsteine", 1.0},
               {"Porenbetonsteine", 1.5}};
  id = 0;
  for (const auto& c : creep) m_creep.AddItem(id++, c.value, WandText(wand_mate_dlg::kSection, c.text));
  // The lists that never change, and a start for the others.
  m_current[1] = m_unitClasses;
  m_current[2] = m_slabNorms;
  m_current[3] = m_cGrades;
  m_current[4] = m_stoneFull;
  m_current[5] = m_unitFull;
  m_current[6] = m_quality;
  m_current[8] = m_mortarFull;
  m_current[9] = m_mortarGroups;
  m_current[14] = m_creep;
}

void CWandMateGrid1::InitGrid() {
  using wand_mate_dlg::kSection;
  FillLists();
  LayoutColumns(16, 3, {31, 12, 33}, kSection, "Material", 2);
  SetLabel(1, kSection, "Stein-/Mauerw.festigk.");
  SetLabel(2, kSection, "Norm der Decken");
  SetLabel(3, kSection, "Betongüte der Decke", "B");
  SetLabel(4, kSection, "Gesteinsart", "GA");
  SetLabel(5, kSection, "Steinart (für Schub)", "SA");
  SetLabel(6, kSection, "Güteklasse", "GK");
  SetLabel(7, kSection, "Gesteinsfestigkeit");
  SetRichText(7, 1, wand_mate_dlg::kSymbolFbk);
  SetLabel(8, kSection, "Mörtelart", "M");
  SetLabel(9, kSection, "Mörtelgruppe", "MG");
  SetLabel(12, kSection, "Mauerwerksgewicht", "Mgw");
  SetLabel(13, kSection, "Putzgewicht", "Pgw");
  SetLabel(14, kSection, "Endkriechzahl");
  SetLabel(15, kSection, "Endkriechzahl (numerisch)");
  const CString creep = WandText(kSection, wand_mate_dlg::kSymbolCreep);
  SetRichText(14, 1, creep);
  SetRichText(15, 1, creep);
  UpdateRows();
  ExchangeData(FALSE);
  AdjustColumnWidths();
}

void CWandMateGrid1::InitRow(int row) {
  if (wand_mate_dlg::ListField(row)) SetValueCell(row, 2, CT_COMBOLIST);
  for (const auto& n : wand_mate_dlg::kNumberRows)
    if (n.row == row) SetValueCell(row, 2, CT_CDOUBLE, n.format);
  if (row == 15) SetValueCell(row, 2, CT_CDOUBLE, "%.2f");
}

int CWandMateGrid1::RowCase() const {
  if (!m_pRecord || !m_pData) return 0;
  const int k = m_pData->steu.berart, e = m_pData->steu.eignung, g = m_pRecord->gesteinsart;
  if (e != 0 && e != 1) return 0;
  if (!m_bVerified) return e == 0 ? 8 : g == 0 ? 7 : g == 1 ? 6 : 0;
  if (k == 1) return e == 0 ? 2 : g == 0 ? 1 : 0;
  if (k == 0) return e == 0 ? 5 : g == 0 ? 4 : g == 1 ? 3 : 0;
  return 0;
}

void CWandMateGrid1::UpdateRows() {
  if (!m_pRecord || !m_pData) return;
  using wand_mate_dlg::kSection;
  WandMateRecord& r = *m_pRecord;
  const bool partial = m_pData->bPartialSafety;
  const int e = m_pData->steu.eignung, mortar = r.moertel;
  // Without partial safety factors the masonry is of artificial stone.
  if (!partial) r.gesteinsart = 1;
  const bool artificialOrTested = r.gesteinsart == 1 || e == 0;
  bool natural = r.gesteinsart == 0;
  const bool fullCreep = m_bVerified && partial && m_pData->nago.vereinfacht == 0;
  const int rowCase = RowCase();
  if (partial) {
    if (e != 1) {
      r.gesteinsart = 1;
      natural = false;
    }
    if (CWnd* parent = m_hWnd ? GetParent() : nullptr)
      if (CWnd* box = parent->GetDlgItem(wandres::IDC_MATE_JOINT40))
        box->ShowWindow(e == 1 && r.gesteinsart == 0 ? SW_SHOW : SW_HIDE);
  }

  if (e == 1) {
    // Without partial safety factors (DIN 1053-1) the classes of Table 4a:
    // its lookup took a class 10 or 16 for class 2.
    m_current[1] = partial ? m_unitClasses : m_unitClassesTable4a;
    SetLabel(1, kSection, "Steinfestigkeitsklasse", "S");
  } else if (e == 0) {
    m_current[1] = m_masonryClasses;
    SetLabel(1, kSection, "Mauerwerksfestigkeitsklasse", "MF");
  }
  const bool bGrades = r.norm == 6;
  m_current[3] = bGrades ? m_bGrades : m_cGrades;
  SetText(3, 1, bGrades ? "B" : "C");
  if (e == 0 && artificialOrTested) {
    m_current[4] = m_stoneShort;
    m_current[5] = m_unitFull;
  } else {
    m_current[4] = m_stoneFull;
    m_current[5] = e == 1 && natural && partial ? m_unitShort : m_unitFull;
  }
  SetLabel(10, kSection, "Druckfestigkeit");
  SetRichText(10, 1, wand_mate_dlg::kSymbolFk);
  SetLabel(11, kSection, "Druckspannung");
  SetRichText(11, 1, wand_mate_dlg::kSymbolSigma0);
  if (!partial || artificialOrTested) m_current[8] = m_mortarFull;
  else if (natural) m_current[8] = m_mortarShort;
  if (mortar == 0) m_current[9] = m_mortarGroups;
  else if (mortar == 2) m_current[9] = m_lightMortars;

  for (int row : kListRows) m_current[row].FillGridCombo(this, row, 2, -1);

  std::string states = wand_mate_dlg::kRowStates[rowCase];
  // The strength the norm computes with takes the place of both: σ0 under
  // DIN 1053-1, fk under the partial safety factors.
  // fk shows as the more open of the two ('e' before 'r' before '-').
  if (partial) {
    auto openness = [](char state) { return state == 'e' ? 2 : state == 'r' ? 1 : 0; };
    if (openness(states[10]) > openness(states[9])) states[9] = states[10];
    states[10] = '-';
  }
  for (int row = 1; row <= 13; ++row) {
    char state = states[static_cast<size_t>(row - 1)];
    if (wand_mate_dlg::NeedsPartialSafety(row) && !partial) state = '-';
    ShowRow(row, state != '-');
    // A hidden row is not stored either: its field stays as it is.
    if (state == 'e') EnableCell(row, 2, TRUE);
    else EnableCellEx(row, 2, FALSE, state == 'r');
  }
  for (int row = 14; row <= 15; ++row) {
    ShowRow(row, fullCreep);
    EnableCell(row, 2, fullCreep);
  }
  if (IsRowVisible(9)) {
    const bool groups = mortar == 0 || mortar == 2;
    if (groups) EnableCell(9, 2, TRUE);
    else EnableCellEx(9, 2, FALSE, TRUE);
  }
  // The stored choices, once the rows are enabled as they now show.
  for (int row : kListRows) ShowListValue(row);
  if (m_pSecond && m_pSecond->m_hWnd)
    m_pSecond->ShowWindow(mortar == 2 && e == 1 && m_bVerified ? SW_SHOW : SW_HIDE);
  InvalidateGrid();
}

void CWandMateGrid1::ShowListValue(int row) {
  if (!m_pRecord || !wand_mate_dlg::ListField(row)) return;
  const int id = m_pRecord->*wand_mate_dlg::ListField(row);
  // The final creep numbers are chosen by id (their values are the creep
  // numbers); the other lists hold their ids as values, the strength
  // classes in tenths.
  if (row == 14) m_current[row].SelectById(this, row, 2, id, " ");
  else m_current[row].SelectByValue(this, row, 2, row == 1 ? id / 10.0 : id, " ");
}

void CWandMateGrid1::ExchangeData(BOOL save) {
  if (!m_pRecord || !HasData()) return;
  WandMateRecord& r = *m_pRecord;
  if (save) {
    for (int row : kListRows)
      if (row != 14) m_current[row].GetSelectedId(this, row, 2, r.*wand_mate_dlg::ListField(row));
    for (const auto& n : wand_mate_dlg::kNumberRows)
      if (IsCellEnabled(n.row, 2)) StoreWandValue(r.*n.field, GetCDouble(n.row, 2));
    if (IsCellEnabled(14, 2)) {
      // A new final creep number brings its value; the same one leaves a
      // typed value alone.
      const int id = m_current[14].GetIdByIndex(GetComboIndex(14, 2), -1);
      if (id != -1 && id != r.endkriechzahl_idx) {
        r.endkriechzahl_idx = id;
        r.endkriechzahl = m_current[14].GetValueByIndex(GetComboIndex(14, 2), 0.0);
        SetCDouble(15, 2, r.endkriechzahl);
      }
    }
    if (IsCellEnabled(15, 2)) StoreWandValue(r.endkriechzahl, GetCDouble(15, 2));
    UpdateRows();
  } else {
    for (int row : kListRows) ShowListValue(row);
    for (const auto& n : wand_mate_dlg::kNumberRows) SetCDoubleEx(n.row, 2, &(r.*n.field));
    SetCDoubleEx(15, 2, &r.endkriechzahl);
  }
  InvalidateGrid();
}

void CWandMateGrid1::OnComboSelected(int row, int, int) {
  if (!m_pRecord || !HasData()) return;
  ExchangeData(TRUE);
  WandMateRecord& r = *m_pRecord;
  if (wand_mate_dlg::RecomputesStrength(row) && (!m_bVerified || m_pData->steu.berart == 1)) {
    const bool artificial = r.gesteinsart != 0;
    const double strength = artificial ? r.festigkeit / 10.0 : r.fbk.GetValue();
    const int mortar = artificial ? r.moertel : 0;
    const int norm = m_pData->m_nNorm, e = m_pData->steu.eignung;
    const char* scale = wand_mate_dlg::ThinBedScale(r.steinart);
    r.sigma0 = GetMauerwerkSigma0(norm, e, strength, mortar, r.moertelgruppe, r.gesteinsart, r.gueteklasse, scale);
    r.fk = GetMauerwerkDruckfestigkeit(norm, e, strength, mortar, r.moertelgruppe, r.gesteinsart, r.gueteklasse,
                                       scale);
  }
  ExchangeData(FALSE);
}

void CWandMateGrid1::OnCellChanged(int row, int col, preDefCellType) { OnComboSelected(row, col, -1); }

// ---------------------------------------------------------- recipe grid

void CWandMateGrid2::InitGrid() {
  // The dialog gives the grid, its caption included, a few pixels less than
  // three rows of the usual height: the rows share its height, so the second
  // one is not cut at the foot and no scroll bar shows.
  if (CWnd* parent = m_hWnd ? GetParent() : nullptr) {
    CRect place(0, 0, 0, wand_mate_dlg::kRecipeGridHeight);
    ::MapDialogRect(parent->m_hWnd, &place);
    const int share = (place.Height() - 1) / 3;   // the caption's line
    CGridDefaultCell* cell = GetDefaultCell(FALSE, FALSE);
    if (cell && share > 0 && share < cell->GetHeight()) cell->SetHeight(share);
  }
  LayoutColumns(3, 2, {55, 20}, wand_mate_dlg::kSection, "Rezeptmauerwerk - Mörtel Leicht", 1);
  SetLabel(1, wand_mate_dlg::kSection, "Mauerwerk nach DIN 105 Teile 1 bis 4");
  SetLabel(2, wand_mate_dlg::kSection, "Kalksandsteine nach DIN 106 Teil 1");
}

void CWandMateGrid2::InitRow(int row) {
  if (row == 1 || row == 2) SetValueCell(row, 1, CT_CHECK);
}

void CWandMateGrid2::ExchangeData(BOOL save) {
  if (!m_pRecord || !HasData()) return;
  int* fields[] = {&m_pRecord->din105_1bis4, &m_pRecord->din106_1};
  for (int row = 1; row <= 2; ++row) {
    if (save) *fields[row - 1] = GetCheck(row, 1) ? 1 : 0;
    else SetCheck(row, 1, *fields[row - 1] != 0);
  }
  InvalidateGrid();
}

// ----------------------------------------------------------------- dialog

CWandMateDlg::CWandMateDlg(CWnd* parent) : CDlgBaseWand(wandres::IDD_WAND_MATE, parent) {}

void CWandMateDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_MATE_GRID, m_Grid1);
  DDX_Control(pDX, wandres::IDC_MATE_GRID_RECIPE, m_Grid2);
  DDX_Check(pDX, wandres::IDC_MATE_JOINT40, m_nJoint40);
}

WandMateRecord* CWandMateDlg::StoreyRecord() {
  return m_pData ? wand_mate_dlg::StoreyRecord(&m_copy, m_bBelow, m_bAbove) : nullptr;
}

BOOL CWandMateDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_mate_dlg::kSection, m_hWnd);
  if (m_pData) {
    m_copy = *m_pData;
    m_copy.m_strModuleName = m_pData->m_strModuleName;
    m_copy.m_nNorm = m_pData->m_nNorm;
  }
  const char* title = m_bBelow   ? "Material für das Geschoss unterhalb"
                      : m_bAbove ? "Material für das Geschoss oberhalb"
                                 : "Material für nachzuweisendes Geschoss";
  WandMateRecord* record = StoreyRecord();
  m_Grid1.SetRecord(record);
  m_Grid2.SetRecord(record);
  if (record) m_nJoint40 = record->fug40;
  m_Grid1.SetVerifiedStorey(!m_bBelow && !m_bAbove);
  SetWindowText(WandText(wand_mate_dlg::kSection, title));
  CWandData* copy = m_pData ? &m_copy : nullptr;
  AttachGrid(&m_Grid1, copy);
  AttachGrid(&m_Grid2, copy);
  LinkGrids(&m_Grid1, &m_Grid2);
  m_Grid1.SetSecondGrid(&m_Grid2);
  // Storing the cells as loaded runs the row update once, which also
  // decides whether the second grid shows.
  m_Grid1.ExchangeData(TRUE);
  if (CWnd* box = GetDlgItem(wandres::IDC_MATE_JOINT40))
    box->ShowWindow(m_pData && m_pData->nago.mate.gesteinsart == 0 && m_pData->bPartialSafety ? SW_SHOW : SW_HIDE);
  UpdatePageData(FALSE);
  return GotoShownCell(m_Grid1, m_nStartRow, m_nStartCol) ? FALSE : TRUE;
}

void CWandMateDlg::UpdatePageData(BOOL save) {
  CDlgBaseWand::UpdateData(save);
  m_Grid1.ExchangeData(save);
  m_Grid2.ExchangeData(save);
  if (WandMateRecord* record = StoreyRecord()) record->fug40 = m_nJoint40;
}

void CWandMateDlg::OnOK() {
  if (m_pData) {
    UpdatePageData(TRUE);
    CopyBack(m_pData, m_copy);
  }
  EndDialog(IDOK);
}

// ----------------------------------------------------------------- opener

bool WandMaterialCell(const CString& key, int* row, int* col) {
  static const struct {
    const char* name;
    int row;
  } kDin[] = {{"fbk", 7}, {"fk", 10}, {"sigma0", 11}, {"mauergewicht", 12}, {"putzgewicht", 13}};
  if (key.Left(5) == "mate/") {
    for (const auto& d : kDin)
      if (key.Mid(5) == d.name) {
        *row = d.row;
        *col = 2;
        return true;
      }
    return false;
  }
  if (key.Left(7) != "mateEC/") return false;
  const int entry = wandcheck::WandMateECEntry(key.Mid(7));
  if (entry < 0) return false;
  wandcheck::CWandMateECGrid().GetEntryCells(entry, nullptr, nullptr, row, col);
  return true;
}

void RunWandMaterialDialog(CWnd* page, CWandData* data) {
  if (!data) return;
  const bool above = page && IsClassName(page, "CWandGesoDlg");
  const bool below = page && IsClassName(page, "CWandGesuDlg");
  // A jump to an input of the pop-up ("Zum Eingabefeld springen") opens it
  // on that input's cell.
  int row = -1, col = -1;
  if (CWandDlg* main = data->GetMainDlg()) main->TakeJumpCell(&row, &col);
  if (IsWandEurocodeNorm(data->m_nNorm)) {
    wandcheck::CWandMateECDlg dlg(page);
    dlg.SetData(data);
    dlg.m_nTarget = above ? 0 : below ? 2 : 1;
    dlg.SetStartCell(row, col);
    dlg.DoModal();
  } else {
    CWandMateDlg dlg(page);
    dlg.SetData(data);
    dlg.SetStartCell(row, col);
    dlg.m_bAbove = above;
    dlg.m_bBelow = below;
    dlg.m_bVerified = !above && !below;
    dlg.DoModal();
  }
  if (page && page->m_hWnd) page->InvalidateRect(NULL, TRUE);
}
