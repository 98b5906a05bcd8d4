#include "WandMateECGrid.h"

#include "WadeMaterials.h"

#include <MasonryUnits.h>
#include <linguor.h>

namespace wand_mate_ec_grid {

constexpr int kRows = 12;

CString EcText(const char* text) { return LOC_Translate("QOR Eingabe", "borvik_i_stabb", "AusgDlg", text); }

struct EcRow {
  const char* label;
  CQORGridCtrl::preDefCellType type;
  const char* format;
};

const EcRow kEcRows[kRows - 1] = {
    {"Materialart", CQORGridCtrl::CT_COMBOLIST, ""},
    {"Mauerwerk", CQORGridCtrl::CT_COMBOLIST, ""},
    {"Mauerwerksname", CQORGridCtrl::CT_TEXT, ""},
    {"Mörtelgruppe", CQORGridCtrl::CT_COMBOLIST, ""},
    {"Steinfestigkeitsklasse", CQORGridCtrl::CT_COMBOLIST, ""},
    {"char. Druckfestigkeit fk", CQORGridCtrl::CT_CDOUBLE, "%.2lf MN/m²"},
    {"Haftscherfestigkeit fvk0", CQORGridCtrl::CT_CDOUBLE, "%.2lf MN/m²"},
    {"char. Steinzugfestigkeit fbt,cal", CQORGridCtrl::CT_CDOUBLE, "%.2lf MN/m²"},
    {"Elastizitätsmodul", CQORGridCtrl::CT_CDOUBLE, "%.2lf MN/m²"},
    {"Beton", CQORGridCtrl::CT_COMBOLIST, ""},
    {"Stahl", CQORGridCtrl::CT_COMBOLIST, ""},
};

}  // namespace wand_mate_ec_grid

CWandMateECGrid::CWandMateECGrid() {
  SetNoStore(true);
  SetGroupHeaderFlag(TRUE);
}

void CWandMateECGrid::InitLayoutWithTitle(const char* title) {
  using namespace wand_mate_ec_grid;
  InitLayout(kRows, 2, 0, 0);
  SetRelColumnWidth(0, 10);
  SetRelColumnWidth(1, 15);
  ShowRow(0, FALSE);
  SetGroupCaption(0, EcText(title));
  for (int row = 1; row < kRows; ++row) SetText(row, 0, EcText(kEcRows[row - 1].label));
  AdjustColumnWidths();
  m_kinds.RemoveAll();
  m_kinds.Add("Leichtbeton");
  m_kinds.Add("Mauerwerk");
  m_kinds.Add("Normalbeton");
  m_groups.RemoveAll();
  const int groups = m_pData ? m_pData->masonryGroupCount : 0;
  for (int g = 0; g < groups; ++g) {
    CString name;
    CStringArray mortars, classes;
    GetMateGrpLists(g, name, mortars, classes);
    m_groups.Add(name);
  }
}

void CWandMateECGrid::InitGrid() { InitLayoutWithTitle("Materialwerte"); }

void CWandMateECGridUntermauerung::InitGrid() { InitLayoutWithTitle("Materialwerte für Untermauerung"); }

void CWandMateECGrid::InitRow(int row) {
  using namespace wand_mate_ec_grid;
  if (row < 1 || row >= kRows) return;
  SetCellTypeFormat(row, 1, kEcRows[row - 1].type, kEcRows[row - 1].format);
  MakeLabelsReadOnly(row, 1);
}

void CWandMateECGrid::SetRecord(WadeMateEC* record) {
  m_pRecord = record;
  for (int row = 1; row < GetRowCount(); ++row) {
    if (!record) SetText(row, 1, "");
    EnableCell(row, 1, record != nullptr);
  }
  if (m_hWnd) EnableWindow(record != nullptr);
  InvalidateGrid(TRUE);
}

bool CWandMateECGrid::IsLastGroup(int group) const { return m_pData && group + 1 == m_pData->masonryGroupCount; }

void CWandMateECGrid::FillLists(int group) {
  m_mortars.RemoveAll();
  m_classes.RemoveAll();
  m_concretes.RemoveAll();
  m_steels.RemoveAll();
  CString name;
  GetMateGrpLists(group, name, m_mortars, m_classes);
  if (m_pData && m_pRecord) GetConcreteSteelNames(m_pData->m_nNorm, m_pRecord->art != 0, m_concretes, m_steels);
  SetComboOptions(1, 1, m_kinds);
  SetComboOptions(2, 1, m_groups);
  SetComboOptions(4, 1, m_mortars);
  SetComboOptions(5, 1, m_classes);
  SetComboOptions(10, 1, m_concretes);
  SetComboOptions(11, 1, m_steels);
  InvalidateGrid(TRUE);
}

void CWandMateECGrid::ShowRows(int group) {
  if (!m_pData || !m_pRecord) return;
  WadeMateEC& r = *m_pRecord;
  // These modules verify masonry only: the kind is masonry before the rows
  // are chosen, so the first load already shows the masonry rows.
  if (m_pData->IsModule("M7") || m_pData->IsModule("M8") || m_pData->IsModule("M9")) r.art = 1;
  for (int row = 1; row <= 11; ++row) ShowRow(row, TRUE);
  if (r.art == 1) {
    ShowRow(10, FALSE);
    ShowRow(11, FALSE);
  } else {
    for (int row = 3; row <= 9; ++row) ShowRow(row, FALSE);
  }
  ShowRow(2, r.art == 1);
  ShowRow(3, r.art == 1 && IsLastGroup(group));
  if (m_pData->IsModule("M4") || m_pData->IsModule("M5") || m_pData->IsModule("M6")) {
    ShowRow(9, FALSE);
    ShowRow(11, TRUE);
  } else if (m_pData->IsModule("M7")) {
    for (int row : {1, 9, 10}) ShowRow(row, FALSE);
    ShowRow(11, TRUE);
    r.art = 1;
  } else if (m_pData->IsModule("M8") || m_pData->IsModule("M9")) {
    for (int row : {1, 7, 8, 9, 10, 11}) ShowRow(row, FALSE);
    r.art = 1;
  }
}

void CWandMateECGrid::ExchangeData(BOOL save) {
  if (!m_pRecord) return;
  WadeMateEC& r = *m_pRecord;
  if (!save) {
    FillLists(r.indexGrp);
    ShowRows(r.indexGrp);
    SetComboIndex(1, 1, r.art);
    SetComboIndex(2, 1, r.indexGrp);
    SetComboIndex(4, 1, r.indexMrt);
    SetComboIndex(5, 1, r.indexKlasse);
    SetText(3, 1, r.nameGrp);
    SetCDouble(6, 1, r.fk);
    SetCDouble(7, 1, r.fvk0);
    SetCDouble(8, 1, r.fbtcal);
    SetCDouble(9, 1, r.E);
    SetComboText(10, 1, r.nameBeton);
    SetComboText(11, 1, r.nameStahl);
  } else {
    r.art = GetComboIndex(1, 1);
    r.indexGrp = GetComboIndex(2, 1);
    r.indexMrt = GetComboIndex(4, 1);
    r.indexKlasse = GetComboIndex(5, 1);
    GetTextEx(3, 1, &r.nameGrp, FALSE);
    GetCDoubleEx(6, 1, &r.fk, FALSE);
    GetCDoubleEx(7, 1, &r.fvk0, FALSE);
    GetCDoubleEx(8, 1, &r.fbtcal, FALSE);
    GetCDoubleEx(9, 1, &r.E, FALSE);
    GetComboTextEx(10, 1, &r.nameBeton, FALSE);
    GetComboTextEx(11, 1, &r.nameStahl, FALSE);
  }
  InvalidateGrid(TRUE);
}

void CWandMateECGrid::OnComboSelected(int row, int col, int index) {
  CQORGridCtrl::OnComboSelected(row, col, index);
  if (!m_pRecord || !m_pData) return;
  WadeMateEC& r = *m_pRecord;
  switch (row) {
    case 1:
      r.art = index;
      FillLists(r.indexGrp);
      ShowRows(r.indexGrp);
      return;
    case 2:
      FillLists(index);
      r.indexGrp = index;
      r.indexMrt = 0;
      r.indexKlasse = 0;
      if (IsLastGroup(index)) r.nameGrp.Empty();
      row = 4;
      index = 0;
      [[fallthrough]];
    case 4:
    case 5: {
      if (row == 4) r.indexMrt = index;
      else r.indexKlasse = index;
      const CString ownName = r.nameGrp;
      GetMateECValues(r.indexGrp, r.indexKlasse, r.indexMrt, r);
      if (IsLastGroup(r.indexGrp)) r.nameGrp = ownName;
      ExchangeData(FALSE);
      return;
    }
    case 10:
    case 11: {
      const CString name = GetComboText(row, 1);
      double values[3] = {0, 0, 0};
      const bool normal = GetComboIndex(1, 1) != 0;
      if (row == 10) {
        GetConcreteValues(m_pData->m_nNorm, normal, name, values);
        r.nameBeton = name;
        r.fkBeton = values[0];
        r.gamma_g_Beton = values[1];
        r.gamma_a_Beton = values[2];
      } else {
        GetSteelValues(m_pData->m_nNorm, normal, name, values);
        r.nameStahl = name;
        r.fkStahl = values[0];
        r.gamma_g_Stahl = values[1];
        r.gamma_a_Stahl = values[2];
      }
      return;
    }
    default:
      return;
  }
}

void CWandMateECGrid::OnCellChanged(int row, int col, preDefCellType) {
  if (m_pRecord && row == 3 && col == 1) m_pRecord->nameGrp = GetText(3, 1);
}
