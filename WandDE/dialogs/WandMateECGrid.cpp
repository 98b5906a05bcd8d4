#include "WandMateECGrid.h"

#include "WadeMaterials.h"

#include <ComboItemList.h>
#include <MasonryUnits.h>
#include <linguor.h>

#include <cstdlib>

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
    {"char. Steinzugfestigkeit fbt,cal", CQORGridCtrl::CT_CDOUBLE, "%.3lf MN/m²"},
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
  // The labels ("char. Steinzugfestigkeit fbt,cal") take the larger part:
  // the values are short numbers and names.
  SetRelColumnWidth(0, 16);
  SetRelColumnWidth(1, 9);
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
  CStringArray mortars, classes;
  GetMateGrpLists(group, name, mortars, classes);
  m_mortarAt = OfferedMortars(group);
  m_classAt = OfferedClasses(group, m_pRecord ? m_pRecord->indexMrt : 0);
  for (int m : m_mortarAt) m_mortars.Add(MateNameAt(mortars, m));
  for (int k : m_classAt) m_classes.Add(MateNameAt(classes, k));
  if (m_pData && m_pRecord) GetConcreteSteelNames(m_pData->m_nNorm, m_pRecord->art != 0, m_concretes, m_steels);
  SetComboOptions(1, 1, m_kinds);
  SetComboOptions(2, 1, m_groups);
  SetComboOptions(4, 1, m_mortars);
  SetComboOptions(5, 1, m_classes);
  SetComboOptions(10, 1, m_concretes);
  SetComboOptions(11, 1, m_steels);
  InvalidateGrid(TRUE);
}

std::vector<int> CWandMateECGrid::OfferedMortars(int group) const {
  return MateOfferedMortars(group, IsLastGroup(group));
}

std::vector<int> CWandMateECGrid::OfferedClasses(int group, int mortar) const {
  return MateOfferedClasses(group, mortar, IsLastGroup(group));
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
    ShowChoice(1, r.art, CString(), false);
    ShowChoice(2, r.indexGrp, CString(), false);
    ShowChoice(4, MateOptionOf(m_mortarAt, r.indexMrt), r.nameMrt, true);
    ShowChoice(5, MateOptionOf(m_classAt, r.indexKlasse), r.nameKlasse, true);
    SetText(3, 1, r.nameGrp);
    SetCDouble(6, 1, r.fk);
    SetCDouble(7, 1, r.fvk0);
    ShowFbtcal();
    SetCDouble(9, 1, r.E);
    SetComboText(10, 1, r.nameBeton);
    SetComboText(11, 1, r.nameStahl);
  } else {
    // Only a choice is stored: a cell that shows no option keeps its field.
    auto chosen = [this](int row, int& field) {
      if (const int index = GetComboIndex(row, 1); index >= 0) field = index;
    };
    chosen(1, r.art);
    chosen(2, r.indexGrp);
    // The mortar and class options stand for the library's indices.
    int mortar = -1, klasse = -1;
    chosen(4, mortar);
    chosen(5, klasse);
    r.indexMrt = MateIndexAt(m_mortarAt, mortar, r.indexMrt);
    r.indexKlasse = MateIndexAt(m_classAt, klasse, r.indexKlasse);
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

void CWandMateECGrid::ShowChoice(int row, int index, const CString& name, bool namedChoice) {
  CStringArray options;
  const int count = GetComboOptions(row, 1, options);
  // A mortar or class whose name the record does not hold was never chosen
  // (the library's values fill the name with the choice): the cell stays
  // empty rather than showing the list's first entry.
  if (namedChoice && name.IsEmpty()) {
    SetComboText(row, 1, "");
  } else if (index >= 0 && index < count && (!namedChoice || options[index] == name)) {
    SetComboIndex(row, 1, index);
  } else {
    // Marked also when an option has the name: the record's index is none.
    CString stored = name;
    if (stored.IsEmpty()) stored.Format("%d", index);
    SetComboText(row, 1, CComboItemList::NotInListText(stored));
  }
}

void CWandMateECGrid::OnComboSelected(int row, int col, int index) {
  CQORGridCtrl::OnComboSelected(row, col, index);
  if (!m_pRecord || !m_pData) return;
  WadeMateEC& r = *m_pRecord;
  const int picked = row;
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
      r.indexKlasse = -1;
      if (IsLastGroup(index)) r.nameGrp.Empty();
      row = 4;
      index = 0;
      [[fallthrough]];
    case 4:
    case 5: {
      if (row == 4) {
        r.indexMrt = MateIndexAt(m_mortarAt, index, 0);
        // The class stays where the new mortar has an fk for it, else the
        // first class that has one.
        const std::vector<int> classes = OfferedClasses(r.indexGrp, r.indexMrt);
        if (MateOptionOf(classes, r.indexKlasse) < 0) r.indexKlasse = MateIndexAt(classes, 0, 0);
      } else {
        r.indexKlasse = MateIndexAt(m_classAt, index, r.indexKlasse);
      }
      const CString ownName = r.nameGrp;
      const CDouble typedFbtcal = r.fbtcal;
      GetMateECValues(r.indexGrp, r.indexKlasse, r.indexMrt, r);
      if (IsLastGroup(r.indexGrp)) r.nameGrp = ownName;
      // The unit's tensile strength depends on the unit, not on the mortar:
      // another mortar group keeps the value typed for it.
      if (picked == 4) r.fbtcal = typedFbtcal;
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
  // A typed fbt,cal shows at once whether the engines take it or the
  // norm's value.
  if (m_pRecord && row == 8 && col == 1) {
    m_pRecord->fbtcal = GetCDouble(8, 1);
    ShowFbtcal();
  }
}

void CWandMateECGrid::ShowFbtcal() {
  using namespace wand_mate_ec_grid;
  if (!m_pRecord) return;
  WadeMateEC& r = *m_pRecord;
  CString format = kEcRows[7].format;
  if (!(CDouble(r.fbtcal).GetValue() > 0)) {
    // The engines take the smallest share of the unit strength class that
    // the annex gives (the record names no unit type).
    // The texts become part of a display format: a '%' in them is doubled.
    auto literal = [](CString text) {
      text.Replace("%", "%%");
      return text;
    };
    // Short enough for the value column with the unit: the value taken as
    // the Murcheck grids show one ("0 → 0.240 MN/m²"), and the class the
    // row above lacks.
    const double unitClass = atof(r.nameKlasse);
    if (unitClass > 0)
      format.Format("%%lg → %.3f MN/m²", 0.020 * unitClass);
    else
      format.Format("%%lg (%s)", literal(EcText("keine Klasse")).GetString());
  }
  SetCellFormat(8, 1, "%lf", format, 1.0);
  SetCDouble(8, 1, r.fbtcal);
}
