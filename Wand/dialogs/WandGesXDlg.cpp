/*
 * Builds the two storey pages, for the storey above and the storey below the verified wall, from
 * one page class and four grid classes. Each page has its own in-memory template and control ids,
 * and its constructor allocates the grid subclasses that match its storey. OnInitDialog hands
 * every grid the storey's record from the data object. From then on the grids write edits straight
 * into that record and refresh the sketches only on real changes. Enabling is derived from the
 * record: the wall height gates the thickness, each slab's present flag gates its side, and the
 * slabs gate the ring beam. The page's UpdateData runs the four grid exchanges, then their
 * enabling, then the foundation grid's visibility.
 */
#include "WandGesXDlg.h"

#include "WandLastDlg.h"
#include "WandMateDlg.h"

#include <ClassNames.h>
#include <WandData.h>
#include <linguor.h>

namespace wand_gesx_dlg {

using namespace wandres;
// Section under which the grids' and the page's texts are looked up for translation.
constexpr char kSection[] = "WandGesX";

// Wall, slab, foundation and ring-beam grid; material and load button.
constexpr int kAboveIds[] = {IDC_GESO_GRID_WALL, IDC_GESO_GRID_SLAB, IDC_GESO_GRID_FOUNDATION, IDC_GESO_GRID_RING,
                         IDC_GESO_MATERIAL, IDC_GESO_LOAD};
// Same order as kAboveIds, which m_ids and the layout macro index: 0 wall, 1 slab, 2 foundation, 3
// ring beam, 4 material, 5 load.
constexpr int kBelowIds[] = {IDC_GESU_GRID_WALL, IDC_GESU_GRID_SLAB, IDC_GESU_GRID_FOUNDATION, IDC_GESU_GRID_RING,
                         IDC_GESU_MATERIAL, IDC_GESU_LOAD};

// In the order the page shows them, column by column, which is the Tab
// order: the wall grid and the ring-beam grid under it, the slab grid and
// the foundation grid under it, then the buttons.
#define QOR_WAND_STOREY_ITEMS(ids, wide)                                                                  \
  {ids[0], "MFCGridCtrl", "", 0, 4, 160 + (wide), 49, WS_TABSTOP, 0},                                      \
      {ids[3], "MFCGridCtrl", "", 0, 51 + (wide), 160 + (wide), 51, WS_TABSTOP, 0},                       \
      {ids[1], "MFCGridCtrl", "", 163 + (wide), 4, 217, 94, WS_TABSTOP, 0},                               \
      {ids[2], "MFCGridCtrl", "", 163 + (wide), 100, 217, 25, WS_TABSTOP, 0},                             \
      {kNoId, "Button", "", 383 + (wide), 0, 89, 43, BS_GROUPBOX, 0},                                     \
      {ids[4], "Button", "Material", 390 + (wide), 9, 75, 14, WS_TABSTOP, 0},                \
      {ids[5], "Button", "Belastung", 390 + (wide), 25, 75, 14, WS_TABSTOP, 0}

// On the storey-above page, `wide` moves the slab grids, the group box and the buttons one dialog
// unit to the right and the ring-beam grid one unit down. That page's template is accordingly 474
// units wide instead of 472.
const QOR_DLGITEM kAboveItems[] = {QOR_WAND_STOREY_ITEMS(kAboveIds, 1)};
const QOR_DLGITEM kBelowItems[] = {QOR_WAND_STOREY_ITEMS(kBelowIds, 0)};
#undef QOR_WAND_STOREY_ITEMS

const QOR_DLGTEMPLATE kAboveTemplate = {IDD_WAND_GESO, "", 0, 0, 474, 128, WS_CHILD | DS_CONTROL, 0,
                                        "MS Sans Serif", 8, kAboveItems, std::size(kAboveItems)};
const QOR_DLGTEMPLATE kBelowTemplate = {IDD_WAND_GESU, "", 0, 0, 472, 128, WS_CHILD | DS_CONTROL, 0,
                                        "MS Sans Serif", 8, kBelowItems, std::size(kBelowItems)};
// Both templates are registered with this module's state at static initialisation, before any page
// is created.
AfxDialogTemplateRegistrar s_aboveTemplate(AfxGetStaticModuleState(), kAboveTemplate);
AfxDialogTemplateRegistrar s_belowTemplate(AfxGetStaticModuleState(), kBelowTemplate);

}  // namespace wand_gesx_dlg


// Each page gets its own run-time classes for its four grids; the storey-above and storey-below
// classes add nothing to their bases but the DYNCREATE information.
IMPLEMENT_DYNCREATE(CWandGesoGrid1, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesoGrid2, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesoGrid3, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesoGrid4, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesuGrid1, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesuGrid2, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesuGrid3, CQORGridCtrl)
IMPLEMENT_DYNCREATE(CWandGesuGrid4, CQORGridCtrl)
IMPLEMENT_DYNAMIC(CWandGesXDlg, CDialog)
IMPLEMENT_DYNCREATE(CWandGesoDlg, CWandGesXDlg)
IMPLEMENT_DYNCREATE(CWandGesuDlg, CWandGesXDlg)

// Both pages' buttons: each page has only its own.
BEGIN_MESSAGE_MAP(CWandGesXDlg, CDlgBaseWand)
  ON_BN_CLICKED(wandres::IDC_GESO_MATERIAL, &CWandGesXDlg::OnMaterial)
  ON_BN_CLICKED(wandres::IDC_GESU_MATERIAL, &CWandGesXDlg::OnMaterial)
  ON_BN_CLICKED(wandres::IDC_GESO_LOAD, &CWandGesXDlg::OnLoad)
  ON_BN_CLICKED(wandres::IDC_GESU_LOAD, &CWandGesXDlg::OnLoad)
END_MESSAGE_MAP()

int CWandGesXGridBase::SketchBase() const { return m_pRecord && m_pRecord->kind == kWandStoreyBelow ? 10 : 17; }

// ---------------------------------------------------------------- wall grid

void CWandGesXGrid1::InitGrid() {
  // Row 0 carries the caption and rows 1 to 3 the height, thickness and width, whose values sit in
  // column 2.
  LayoutColumns(4, 3, {33, 8, 27}, wand_gesx_dlg::kSection, "Wand", 2);
  SetLabel(1, wand_gesx_dlg::kSection, "Höhe", "h");
  SetLabel(2, wand_gesx_dlg::kSection, "Dicke", "t");
  SetLabel(3, wand_gesx_dlg::kSection, "wirksame Breite", "b");
}

void CWandGesXGrid1::InitRow(int row) {
  // Height and width show metres with three decimals; the thickness shows centimetres with one.
  if (row == 1 || row == 3) SetValueCell(row, 2, CT_CDOUBLE, "%.3lf m");
  if (row == 2) SetValueCell(row, 2, CT_CDOUBLE, "%.1lf cm");
}

// With save, compares the grid with the record and writes only if something differs; without save,
// fills the grid from the record.
void CWandGesXGrid1::ExchangeData(BOOL save) {
  if (!Ready()) return;
  WandGesXRecord& r = *m_pRecord;
  if (save) {
    const CDouble h = GetCDouble(1, 2), t = GetCDouble(2, 2), b = GetCDouble(3, 2);
    // A disabled thickness cell is empty, so it takes no part in the comparison and is not stored.
    const bool thickness = IsCellEnabled(2, 2) != FALSE;
    const bool heightChanged = h != r.wand_hoehe;
    if (heightChanged || (thickness && t != r.wand_dicke) || b != r.wand_breite) {
      StoreWandValue(r.wand_hoehe, h);
      if (thickness) StoreWandValue(r.wand_dicke, t);
      StoreWandValue(r.wand_breite, b);
      // The foundation grid's visibility depends on the storey-below wall height, so a new height
      // makes the page decide it again.
      if (heightChanged && m_pPage) {
        m_pPage->m_pGrid2->UpdateEnabling();
        m_pPage->UpdateFoundation();
      }
      m_pData->RefreshDrafts(0);
    }
    // Runs after every save, changed or not; with a positive height it also reloads the grid from
    // the record.
    UpdateEnabling();
  } else {
    SetCDouble(1, 2, r.wand_hoehe);
    // Skipped while the height is zero or less, so the thickness cell stays empty.
    if (IsCellEnabled(2, 2)) SetCDouble(2, 2, r.wand_dicke);
    SetCDouble(3, 2, r.wand_breite);
  }
  InvalidateGrid();
}

void CWandGesXGrid1::UpdateEnabling() {
  if (!Ready()) return;
  // Example: a height of 0.000 m makes the thickness read-only and empty. Entering 2.750 m enables
  // it, and the reload below shows the stored thickness, which the load had skipped while the cell
  // was disabled.
  if (m_pRecord->wand_hoehe <= 0.0) {
    EnableCellEx(2, 2, FALSE, TRUE);
  } else {
    EnableCell(2, 2, TRUE);
    // Loads without saving, so this does not recurse back into UpdateEnabling.
    ExchangeData(FALSE);
  }
  InvalidateGrid();
}

void CWandGesXGrid1::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }

void CWandGesXGrid1::OnCellSelecting(int row, int col) {
  // Value cells mark sketch elements counted from SketchBase. On the storey-above page, height,
  // thickness and width mark 17, 18 and 19; on the storey-below page they mark 10, 11 and 12.
  // Every other cell passes 0.
  SelectAndMark(row, col, col == 2 && row >= 1 && row <= 3 ? SketchBase() + row - 1 : 0);
}

// ---------------------------------------------------------------- slab grid

void CWandGesXGrid2::InitGrid() {
  // Seven rows (left/right header, five values, copy buttons) in four columns. Columns 0 and 1
  // hold label and symbol and are read-only; column 2 is the left slab, column 3 the right.
  InitLayout(7, 4, 1, 0);
  int col = 0;
  for (int width : {27, 8, 20, 20}) SetRelColumnWidth(col++, width);
  SetColumnReadOnly(0, TRUE);
  SetColumnReadOnly(1, TRUE);
  const bool below = m_pRecord && m_pRecord->kind == kWandStoreyBelow;
  SetGroupCaption(0, WandText(wand_gesx_dlg::kSection, below ? "Decke des Geschosses unterhalb"
                                              : "Decke des nachzuweisenden Geschosses"));
  SetTextCentered(0, 2, WandText(wand_gesx_dlg::kSection, "links"));
  SetTextCentered(0, 3, WandText(wand_gesx_dlg::kSection, "rechts"));
  SetLabel(1, wand_gesx_dlg::kSection, "vorhanden");
  SetLabel(2, wand_gesx_dlg::kSection, "Spannweite", "ll/lr");
  SetLabel(3, wand_gesx_dlg::kSection, "Dicke", "dl/dr");
  SetLabel(4, wand_gesx_dlg::kSection, "wirksame Breite", "bl/br");
  SetLabel(5, wand_gesx_dlg::kSection, "abliegendes Ende");
  AdjustColumnWidths();
  UpdateEnabling();
}

void CWandGesXGrid2::InitRow(int row) {
  for (int col = 2; col <= 3; ++col) {
    if (row == 1) SetValueCell(row, col, CT_CHECK);
    if (row == 2 || row == 4) SetValueCell(row, col, CT_CDOUBLE, "%.3lf m");
    if (row == 3) SetValueCell(row, col, CT_CDOUBLE, "%.1lf cm");
    if (row == 5) {
      SetValueCell(row, col, CT_COMBOLIST);
      CStringArray options;
      SetComboOptions(row, col, WandOptions(options, wand_gesx_dlg::kSection, {"frei", "gelenkig", "eingespannt"}));
    }
  }
  // Each copy button sits in its source column: '>>' under the left slab copies it to the right,
  // '<<' under the right slab copies it to the left.
  if (row == 6) {
    SetValueCell(row, 2, CT_BUTTON);
    SetButtonText(row, 2, ">>");
    SetValueCell(row, 3, CT_BUTTON);
    SetButtonText(row, 3, "<<");
  }
}

namespace wand_gesx_dlg {

// One side's slab fields.
struct SlabSide {
  // References into the record, so writes through a SlabSide land directly in the storey's fields.
  int& present;
  CDouble& span;
  CDouble& thickness;
  CDouble& width;
  int& end;
};

// Column 2 selects the left slab; any other column, in practice 3, selects the right.
SlabSide Side(WandGesXRecord& r, int col) {
  if (col == 2) return {r.decke_l_vorhanden, r.decke_l_spannw, r.decke_l_dicke, r.decke_l_breite, r.decke_l_ende};
  return {r.decke_r_vorhanden, r.decke_r_spannw, r.decke_r_dicke, r.decke_r_breite, r.decke_r_ende};
}

}  // namespace wand_gesx_dlg

// Fills the grid from the record. Only the present check box is always set; disabled cells keep
// their empty look.
void CWandGesXGrid2::Load() {
  for (int col = 2; col <= 3; ++col) {
    wand_gesx_dlg::SlabSide s = wand_gesx_dlg::Side(*m_pRecord, col);
    SetCheck(1, col, s.present != 0);
    if (IsCellEnabled(2, col)) SetCDouble(2, col, s.span);
    if (IsCellEnabled(3, col)) SetCDouble(3, col, s.thickness);
    if (IsCellEnabled(4, col)) SetCDouble(4, col, s.width);
    if (IsCellEnabled(5, col)) SetComboIndex(5, col, s.end);
  }
  InvalidateGrid();
}

void CWandGesXGrid2::ExchangeData(BOOL save) {
  if (!Ready()) return;
  if (!save) {
    Load();
    return;
  }
  WandGesXRecord& r = *m_pRecord;
  // Two passes: the first only detects a difference, so the sketches are refreshed only when the
  // record really changes.
  bool changed = false;
  for (int col = 2; col <= 3; ++col) {
    wand_gesx_dlg::SlabSide s = wand_gesx_dlg::Side(r, col);
    if ((GetCheck(1, col) ? 1 : 0) != s.present) changed = true;
    if (IsCellEnabled(2, col) && GetCDouble(2, col) != s.span) changed = true;
    if (IsCellEnabled(3, col) && GetCDouble(3, col) != s.thickness) changed = true;
    if (IsCellEnabled(4, col) && GetCDouble(4, col) != s.width) changed = true;
    if (IsCellEnabled(5, col) && GetComboIndex(5, col) != s.end) changed = true;
  }
  if (changed) {
    for (int col = 2; col <= 3; ++col) {
      wand_gesx_dlg::SlabSide s = wand_gesx_dlg::Side(r, col);
      // Values of a side whose slab is absent sit in disabled cells and are left untouched, so
      // they come back when the slab is ticked again.
      s.present = GetCheck(1, col) ? 1 : 0;
      if (IsCellEnabled(2, col)) StoreWandValue(s.span, GetCDouble(2, col));
      if (IsCellEnabled(3, col)) StoreWandValue(s.thickness, GetCDouble(3, col));
      if (IsCellEnabled(4, col)) StoreWandValue(s.width, GetCDouble(4, col));
      // A negative combo index is not stored, so the end condition keeps its last value.
      if (IsCellEnabled(5, col) && GetComboIndex(5, col) >= 0) s.end = GetComboIndex(5, col);
    }
    m_pData->RefreshDrafts(0);
  }
  UpdateEnabling();
}

// Enabling follows the record's present flags, not the check boxes, so it must run after a save.
// The final Load then shows the values of cells that were just enabled.
void CWandGesXGrid2::UpdateEnabling() {
  if (!Ready()) return;
  for (int col = 2; col <= 3; ++col) {
    const bool present = wand_gesx_dlg::Side(*m_pRecord, col).present != 0;
    for (int row = 2; row <= 5; ++row) EnableCellEx(row, col, present, !present);
  }
  Load();
}

void CWandGesXGrid2::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }
void CWandGesXGrid2::OnComboSelected(int, int, int) { ExchangeData(TRUE); }

// A slab appearing or vanishing changes the ring-beam grid's enabling and the foundation grid's
// visibility, so the page refreshes both after the save.
void CWandGesXGrid2::OnCheckChanged(int, int) {
  ExchangeData(TRUE);
  if (m_pPage) {
    m_pPage->UpdateControls();
    m_pPage->UpdateFoundation();
  }
}

void CWandGesXGrid2::OnButtonClicked(int row, int col) {
  // Starts from the stored record so the copy is made from saved values; an absent source slab
  // copies nothing.
  if (row != 6 || !Ready()) return;
  Load();
  const int from = col == 2 ? 2 : 3;
  const int to = from == 2 ? 3 : 2;
  if (!GetCheck(1, from)) return;
  // The target's cells become editable first, so that the store takes them.
  for (int r = 2; r <= 5; ++r) EnableCell(r, to, TRUE);
  SetCheck(1, to, TRUE);
  SetCDouble(2, to, GetCDouble(2, from));
  SetCDouble(3, to, GetCDouble(3, from));
  SetCDouble(4, to, GetCDouble(4, from));
  SetComboIndex(5, to, GetComboIndex(5, from));
  InvalidateGrid();
  // Stores the copied side and refreshes the sketches; enabling is then rebuilt from the record,
  // where the target side is now present.
  ExchangeData(TRUE);
  UpdateEnabling();
}

void CWandGesXGrid2::OnCellSelecting(int row, int col) {
  int code = 0;
  // Span and thickness cells mark elements after the base, span before thickness and left before
  // right. Above this gives left span 20, right span 21, left thickness 22 and right thickness 23;
  // below the same four run from 13 to 16.
  if ((row == 2 || row == 3) && (col == 2 || col == 3)) code = SketchBase() + 3 + (row - 2) * 2 + (col - 2);
  SelectAndMark(row, col, code);
  // This also re-runs the slab enabling, which reloads this grid from the record.
  if (m_pPage) m_pPage->UpdateFoundation();
}

// ---------------------------------------------------------- foundation grid

void CWandGesXGrid3::InitGrid() {
  // Two rows: the caption and the fixing percentage, an integer in column 2.
  LayoutColumns(2, 3, {45, 10, 15}, wand_gesx_dlg::kSection, "Fundament", 2);
  SetLabel(1, wand_gesx_dlg::kSection, "Einspannung im Fundament in %", "einsp");
}

void CWandGesXGrid3::InitRow(int row) {
  if (row == 1) SetValueCell(row, 2, CT_INT);
}

void CWandGesXGrid3::ExchangeData(BOOL save) {
  if (!Ready()) return;
  if (save) {
    const int value = GetInt(1, 2);
    // The fixing is written without refreshing the sketches.
    if (value != m_pRecord->wand_einspannung) m_pRecord->wand_einspannung = value;
  } else {
    SetInt(1, 2, m_pRecord->wand_einspannung);
  }
  InvalidateGrid();
}

void CWandGesXGrid3::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }

// ----------------------------------------------------------- ring-beam grid

void CWandGesXGrid4::InitGrid() {
  // Rows 1 to 3 hold whether a ring beam holds the wall, its height and the insulation thickness;
  // their symbols in column 1 are rich text with subscripts.
  LayoutColumns(4, 3, {45, 8, 17}, wand_gesx_dlg::kSection, "Ringbalken", 2);
  SetLabel(1, wand_gesx_dlg::kSection, "Halterung durch Ringbalken");
  SetLabel(2, wand_gesx_dlg::kSection, "Höhe des Ringbalkens");
  SetLabel(3, wand_gesx_dlg::kSection, "Dicke der Dämmung");
  SetRichText(2, 1, "h\\sub u");
  SetRichText(3, 1, "d\\sub d");
}

void CWandGesXGrid4::InitRow(int row) {
  if (row == 1) SetValueCell(row, 2, CT_CHECK);
  if (row == 2 || row == 3) SetValueCell(row, 2, CT_CDOUBLE, "%.1lf cm");
}

void CWandGesXGrid4::Load() {
  SetCheck(1, 2, m_pRecord->ringbalken != 0);
  if (IsCellEnabled(2, 2)) SetCDouble(2, 2, m_pRecord->h_ringbalken);
  if (IsCellEnabled(3, 2)) SetCDouble(3, 2, m_pRecord->daemmung);
  InvalidateGrid();
}

void CWandGesXGrid4::ExchangeData(BOOL save) {
  if (!Ready()) return;
  if (!save) {
    Load();
    return;
  }
  WandGesXRecord& r = *m_pRecord;
  // Differences are collected before the store, because the store itself brings the record in line
  // with the grid.
  const bool changed = IsIntChanged(1, 2, r.ringbalken) || IsCDoubleChanged(2, 2, r.h_ringbalken) ||
                       IsCDoubleChanged(3, 2, r.daemmung);
  if (IsCellEnabled(1, 2)) r.ringbalken = GetCheck(1, 2) ? 1 : 0;
  if (IsCellEnabled(2, 2)) StoreWandValue(r.h_ringbalken, GetCDouble(2, 2));
  if (IsCellEnabled(3, 2)) StoreWandValue(r.daemmung, GetCDouble(3, 2));
  if (changed) m_pData->RefreshDrafts(0);
  UpdateEnabling();
}

// Example: with the ring beam ticked and only the right slab present, height and insulation are
// both enabled. With a left slab as well, only the height is enabled. With no slab, neither is,
// whatever the check box says.
void CWandGesXGrid4::UpdateEnabling() {
  if (!Ready()) return;
  const WandGesXRecord& r = *m_pRecord;
  const bool slab = r.decke_l_vorhanden || r.decke_r_vorhanden;
  EnableGridEx(2, slab);
  if (slab) {
    const bool ring = r.ringbalken == 1;
    EnableCellEx(2, 2, ring, !ring);
    // The insulation thickness applies only with a ring beam and a slab on the right side alone.
    const bool insulation = ring && r.decke_r_vorhanden && !r.decke_l_vorhanden;
    EnableCellEx(3, 2, insulation, !insulation);
  } else {
    EnableCellEx(2, 2, FALSE, TRUE);
    EnableCellEx(3, 2, FALSE, TRUE);
  }
  Load();
}

void CWandGesXGrid4::OnCellChanged(int, int, preDefCellType) { ExchangeData(TRUE); }
void CWandGesXGrid4::OnCheckChanged(int, int) { ExchangeData(TRUE); }

// --------------------------------------------------------------------- page

CWandGesXDlg::CWandGesXDlg(UINT templateId, bool below, CWnd* parent)
    : CWandPageDlg(templateId, parent),
      m_pGrid1(below ? static_cast<CWandGesXGrid1*>(new CWandGesuGrid1) : new CWandGesoGrid1),
      m_pGrid2(below ? static_cast<CWandGesXGrid2*>(new CWandGesuGrid2) : new CWandGesoGrid2),
      m_pGrid3(below ? static_cast<CWandGesXGrid3*>(new CWandGesuGrid3) : new CWandGesoGrid3),
      m_pGrid4(below ? static_cast<CWandGesXGrid4*>(new CWandGesuGrid4) : new CWandGesoGrid4),
      m_ids(below ? wand_gesx_dlg::kBelowIds : wand_gesx_dlg::kAboveIds) {}

// The page owns the four grids its constructor allocated.
CWandGesXDlg::~CWandGesXDlg() {
  delete m_pGrid1;
  delete m_pGrid2;
  delete m_pGrid3;
  delete m_pGrid4;
}

CWandGesoDlg::CWandGesoDlg(CWnd* parent) : CWandGesXDlg(wandres::IDD_WAND_GESO, false, parent) {}
CWandGesuDlg::CWandGesuDlg(CWnd* parent) : CWandGesXDlg(wandres::IDD_WAND_GESU, true, parent) {}

// Decided from the run-time class name, not from the constructor's `below` argument, which only
// picks the grid classes and control ids.
bool CWandGesXDlg::IsBelow() const { return IsClassName(this, "CWandGesuDlg"); }

WandGesXRecord* CWandGesXDlg::Record() const {
  if (!m_pData) return nullptr;
  // Both pages edit the storey's record in the shared data object in place. Without data the grids
  // get no record and stay inert, since Ready() fails.
  return IsBelow() ? &m_pData->gesu : &m_pData->geso;
}

void CWandGesXDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWand::DoDataExchange(pDX);
  // m_ids[0] to m_ids[3] bind this page's own grid controls to the subclasses the constructor
  // created.
  DDX_Control(pDX, m_ids[0], *m_pGrid1);
  DDX_Control(pDX, m_ids[1], *m_pGrid2);
  DDX_Control(pDX, m_ids[2], *m_pGrid3);
  DDX_Control(pDX, m_ids[3], *m_pGrid4);
}

BOOL CWandGesXDlg::OnInitDialog() {
  CDlgBaseWand::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_gesx_dlg::kSection, m_hWnd);
  WandGesXRecord* record = Record();
  // Only the wall and slab grids get the page pointer, as only they call back into the page; the
  // other two keep nullptr.
  for (CWandGesXGridBase* grid : {static_cast<CWandGesXGridBase*>(m_pGrid1), static_cast<CWandGesXGridBase*>(m_pGrid2),
                                  static_cast<CWandGesXGridBase*>(m_pGrid3), static_cast<CWandGesXGridBase*>(m_pGrid4)})
    grid->m_pRecord = record;
  m_pGrid1->m_pPage = this;
  m_pGrid2->m_pPage = this;
  AttachGrid(m_pGrid1, m_pData);
  AttachGrid(m_pGrid2, m_pData);
  AttachGrid(m_pGrid3, m_pData);
  AttachGrid(m_pGrid4, m_pData);
  LinkGrids(m_pGrid1, m_pGrid2, m_pGrid3, m_pGrid4);
  // Loads every grid, derives the enabling and decides whether the foundation grid shows.
  UpdateData(FALSE, TRUE);
  return TRUE;
}

void CWandGesXDlg::UpdateRingBeam() {
  m_pGrid4->UpdateEnabling();
  // With a Eurocode norm and module M1, the whole ring-beam grid is disabled after its own
  // enabling has run.
  if (m_pData && IsWandEurocodeNorm(m_pData->m_nNorm) && IsWandModuleM1(m_pData->m_strModuleName))
    m_pGrid4->EnableGrid(FALSE);
}

void CWandGesXDlg::UpdateControls() {
  m_pGrid1->UpdateEnabling();
  m_pGrid2->UpdateEnabling();
  UpdateRingBeam();
}

BOOL CWandGesXDlg::UpdateData(BOOL save, BOOL withVisibility) {
  // All four exchanges run before UpdateControls, so the enabling reflects the record after any
  // save.
  m_pGrid1->ExchangeData(save);
  m_pGrid2->ExchangeData(save);
  m_pGrid3->ExchangeData(save);
  m_pGrid4->ExchangeData(save);
  UpdateControls();
  if (withVisibility) UpdateFoundation();
  // The dialog's own DDX runs last, in the same direction.
  return CDlgBaseWand::UpdateData(save);
}

void CWandGesXDlg::UpdateFoundation() {
  m_pGrid2->UpdateEnabling();
  // The foundation grid's window may not exist yet; then only the slab enabling runs.
  if (!m_pData || !m_pGrid3->m_hWnd) return;
  // Both pages read the storey-below record, but only the storey-below page can show its
  // foundation grid.
  WandGesXRecord& below = m_pData->gesu;
  const bool left = below.decke_l_vorhanden && below.decke_l_spannw > 0.0;
  const bool right = below.decke_r_vorhanden && below.decke_r_spannw > 0.0;
  // Example: on the storey-below page, a wall height of 0 with a left slab of span 4.50 m hides
  // the grid. Untick that slab, and with no right slab of positive span the grid shows.
  const bool show = IsBelow() && below.wand_hoehe <= 0.0 && !left && !right;
  m_pGrid3->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CWandGesXDlg::OnMaterial() { RunWandMaterialDialog(this, m_pData); }
// Passing -1 for grid, row and column opens the load dialog with no cell preselected.
void CWandGesXDlg::OnLoad() { OpenLoadDialog(-1, -1, -1); }

void CWandGesXDlg::OpenLoadDialog(int grid, int row, int col) {
  if (!m_pData) return;
  CWandLastDlg dlg(this);
  dlg.SetData(m_pData);
  dlg.SetStorey(IsBelow());
  dlg.SetStartCell(grid, row, col);
  dlg.DoModal();
  // The sketches are redrawn whatever DoModal returned.
  m_pData->RefreshDrafts(0);
  if (m_hWnd) InvalidateRect(NULL, TRUE);
}
