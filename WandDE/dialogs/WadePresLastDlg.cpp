#include "WadePresLastDlg.h"

#include "WadeDlg.h"
#include "WadeSections.h"

#include <DlgSimpleImportVal.h>
#include <GridCtrl.h>

namespace wade_pres_last_dlg {

// The grid is wide enough that its longest label, "zusätz. Linienlast
// veränderlich", shows whole in the label column (42 % of the grid).
const QOR_DLGITEM kItems[] = {
    {IDC_PRES_LAST_GRID01, GRIDCTRL_CLASSNAME, "", 7, 16, 250, 150, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 151, 173, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 207, 173, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_PRES_LAST, "Belastung", 0, 0, 264, 194,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// Rows 1 to 15: label, symbol, display format (null: a list or the check).
struct LoadRow {
  const char* label;
  const char* symbol;
  const char* format;
  CDouble WadePresItem::*field;
};
const LoadRow kRows[] = {
    {"Breite der Last", "bl", "%.3lf m", &WadePresItem::bl},
    {"Länge der Last", "ll", "%.3lf m", &WadePresItem::ll},
    {"Tiefe der Last", "tl", "%.3lf m", &WadePresItem::tl},
    {"Randabstand", "a1", "%.3lf m", &WadePresItem::a1},
    {"Auflagerkraft", "", nullptr, nullptr},
    {"Auflagerkraft", "A", "%.2lf kN", &WadePresItem::pauf},
    {"Auflagerkraft ständig", "Agk", "%.2lf kN", &WadePresItem::paufg},
    {"Auflagerkraft veränderlich", "Aqk", "%.2lf kN", &WadePresItem::paufq},
    {nullptr, "", nullptr, nullptr},
    {"Auflager", "Aufl", nullptr, nullptr},
    {"zusätzliche Linienlast", "Ll", "%.2lf kN/m", &WadePresItem::pl},
    {"zusätz. Linienlast ständig", "Llgk", "%.2lf kN/m", &WadePresItem::plg},
    {"zusätz. Linienlast veränderlich", "Llqk", "%.2lf kN/m", &WadePresItem::plq},
    {"Linienlast durchgehend", "", nullptr, nullptr},
    {"Erhöhungsfaktor", "beta", "%.3lf", &WadePresItem::beta},
};
const LoadRow& Row(int row) { return kRows[row - 1]; }

// The word of the source kind in the message.
const char* const kSourceWords[] = {"Gewölbes", "Sturzes", "Flachsturzes"};

}  // namespace wade_pres_last_dlg

// ---------------------------------------------------------------- grid

void CWadePresLastGrid01::InitGrid() {
  namespace w = wade_pres_last_dlg;
  SetGroupHeaderFlag(TRUE);
  InitValueLayout(16, 3, {42, 10, 48}, kPresLastSection, "Belastung");
  for (int row = 1; row <= 15; ++row) {
    if (w::Row(row).label) SetText(row, 0, WadeDlgText(kPresLastSection, w::Row(row).label));
    SetText(row, 1, w::Row(row).symbol);
  }
  for (int row = 1; row <= 15; ++row) InitRow(row);
  if (WadePresItem* e = Entry()) {
    m_nOpenedKind = e->kae;
    m_strOpenedPosition = e->posname;
  }
  // Every opening takes the forces of a source over again.
  ImportSupportForces();
  m_sources.RemoveAll();
  m_sources.AddItem(0, WadeDlgText(kPresLastSection, "eingeben"));
  m_sources.AddItem(1, WadeDlgText(kPresLastSection, "übernehmen aus Gewölbe"));
  m_sources.AddItem(2, WadeDlgText(kPresLastSection, "übernehmen aus Sturz"));
  m_sources.AddItem(3, WadeDlgText(kPresLastSection, "übernehmen aus Flachsturz"));
  m_sources.FillGridCombo(this, 5, 2, -1);
  m_sides.RemoveAll();
  m_sides.AddItem(0, WadeDlgText(kPresLastSection, "links"));
  m_sides.AddItem(1, WadeDlgText(kPresLastSection, "rechts"));
  m_sides.FillGridCombo(this, 10, 2, -1);
  RemoveAllMenuItems();
  AddTakeOverMenu(6, 2, 8, kPresLastSection);
  AddTakeOverMenu(11, 2, 13, kPresLastSection);
  AdjustColumnWidths();
}

void CWadePresLastGrid01::InitRow(int row) {
  if (row < 1 || row > 15) return;
  if (row == 5 || row == 9 || row == 10)
    SetCellTypeFormat(row, 2, CT_COMBOLIST, NULL);
  else if (row == 14)
    SetCellTypeFormat(row, 2, CT_CHECK, NULL);
  else
    SetCellTypeFormat(row, 2, CT_CDOUBLE, wade_pres_last_dlg::Row(row).format);
  MakeLabelsReadOnly(row, 2);
  if (row == 9) {
    SetCellTypeFormat(9, 0, CT_COMBOLIST, NULL);
    SetCellReadOnly(9, 0, FALSE);
  }
}

bool CWadePresLastGrid01::KeepsStoredSource() const {
  WadePresItem* e = m_pData ? m_pData->pres.Current() : nullptr;
  return e && !e->posname.IsEmpty() && e->kae == m_nOpenedKind && e->posname == m_strOpenedPosition;
}

void CWadePresLastGrid01::ShowRows() {
  WadePresItem* e = Entry();
  if (!e) return;
  const int norm = m_pData->m_nNorm;
  const bool eurocode = norm == 35 || norm == 36;
  const bool extended = m_pData->bPartialSafety || eurocode;
  const bool entered = e->kae == 0;
  // The loaded area (its width, length and depth) and its distance from the
  // wall end are read by the calculation under every norm: the rows show
  // under every norm. The forces show in the form the norm's calculation
  // takes them (one working value, or permanent and variable parts).
  const bool shown[] = {true,                true,                true,     true,     true,      entered && norm == 9,
                        entered && extended, entered && extended, !entered, !entered, norm == 9,
                        extended,            extended,            true,     false};
  for (int row = 1; row <= 15; ++row) ShowRow(row, shown[row - 1]);
  InvalidateGrid(TRUE);
}

void CWadePresLastGrid01::FillElementList() {
  WadePresItem* e = Entry();
  m_elements.RemoveAll();
  const CString posname = e ? e->posname : CString();
  const int id = m_positions.GetIdByText(posname, -1);
  if (id != -1) m_elements = m_positions.GetSubList(id);
  if (m_elements.GetCount() == 0) m_elements.AddItem(-1, WadeDlgText(kPresLastSection, "keine definiert"));
  // A stored element of the stored source that the list lacks stays shown
  // until another is picked.
  if (e && KeepsStoredSource() && e->ngfs != -1 && m_elements.GetIndexById(e->ngfs, -1) < 0) {
    CString text;
    text.Format("%d", e->ngfs);
    m_elements.AddItem(m_elements.GetCount(), e->ngfs, 0.0, text);
  }
  m_elements.FillGridCombo(this, 9, 2, -1);
  if (e) m_elements.SelectById(this, 9, 2, e->ngfs, " ");
}

void CWadePresLastGrid01::ExchangeData(BOOL save) {
  namespace w = wade_pres_last_dlg;
  WadePresItem* e = Entry();
  if (!e) return;
  const int valueRows[] = {1, 2, 4, 3, 6, 7, 8, 11, 12, 13, 15};
  if (!save) {
    if (m_positions.GetCount() == 0) {
      if (e->kae == 2)
        m_pData->FindSturPositions(m_positions);
      else if (e->kae == 3)
        m_pData->FindFlasPositions(m_positions);
      else
        m_pData->FindWoelPositions(m_positions);
      if (KeepsStoredSource() && m_positions.GetIndexByText(e->posname, -1) < 0) {
        // The stored source, gone from the folder, with no elements.
        CComboItemList none;
        none.AddItem(-1, WadeDlgText(kPresLastSection, "keine definiert"));
        const int id = m_positions.GetCount();
        m_positions.AddItem(id, e->posname);
        m_positions.SetSubList(id, none);
      }
      m_positions.FillGridComboText(this, 9, 0, e->posname);
    }
    FillElementList();
    for (int row : valueRows) SetCDoubleEx(row, 2, &(e->*w::Row(row).field), TRUE);
    m_sources.SelectById(this, 5, 2, e->kae, " ");
    ShowRows();
    m_positions.SelectByText(this, 9, 0, e->posname, " ");
    m_elements.SelectById(this, 9, 2, e->ngfs, " ");
    m_sides.SelectById(this, 10, 2, e->aufnr, " ");
    SetCheckEx(14, 2, &e->kld);
  } else {
    for (int row : valueRows) GetCDoubleEx(row, 2, &(e->*w::Row(row).field));
    // Only a choice is stored; a cell without one, or a row not shown,
    // keeps its field.
    m_sources.GetSelectedId(this, 5, 2, e->kae);
    if (IsCellEnabled(9, 0)) {
      // "keine definiert" (and no choice) names no position.
      const int index = GetComboIndex(9, 0);
      e->posname = m_positions.GetIdByIndex(index, -1) == -1 ? CString() : m_positions.GetTextByIndex(index, CString());
    }
    if (IsRowVisible(9)) m_elements.GetSelectedId(this, 9, 2, e->ngfs);
    if (IsRowVisible(10)) m_sides.GetSelectedId(this, 10, 2, e->aufnr);
    GetCheckEx(14, 2, &e->kld);
  }
  InvalidateGrid(TRUE);
}

void CWadePresLastGrid01::OnCheckChanged(int row, int /*col*/) {
  if (row != 14) return;
  ExchangeData(TRUE);
  ShowRows();
  ExchangeData(FALSE);
}

void CWadePresLastGrid01::OnComboSelected(int row, int /*col*/, int /*index*/) {
  if (row != 5 && row != 9 && row != 10) return;
  ExchangeData(TRUE);
  ImportSupportForces();
  m_positions.RemoveAll();
  ExchangeData(FALSE);
  if (WadePresItem* e = Entry()) {
    const CString before = e->posname;
    ExchangeData(TRUE);
    if (e->posname != before) FillElementList();
  }
  ShowRows();
}

void CWadePresLastGrid01::OnCellChanged(int row, int col, preDefCellType type) {
  if (col == 2 && row != 5 && row != 9 && row != 10 && row != 14) CQORGridCtrlWade::OnCellChanged(row, col, type);
}

void CWadePresLastGrid01::OnMenuCommand(int row, int col, UINT id) {
  if (id == 6) OnTakeOverValue(row, col);
}

void CWadePresLastGrid01::ImportSupportForces() {
  namespace w = wade_pres_last_dlg;
  WadePresItem* e = Entry();
  if (!e || e->kae == 0) return;
  // Any way in which the forces cannot be taken over leaves them and makes
  // OK ask, also a source that cannot be opened or was never calculated.
  const int kind = e->kae;
  CString word;
  if (kind >= 1 && kind <= 3) word = WadeDlgText(kPresLastSection, w::kSourceWords[kind - 1]);
  double forces[6] = {0, 0, 0, 0, 0, 0};
  if (ReadWadeSourceForces(e->posname, kind, e->ngfs, forces)) {
    const int side = e->aufnr != 0 ? 3 : 0;
    e->pauf = CDouble(forces[side], &m_pData->m_Parser);
    e->paufg = CDouble(forces[side + 1], &m_pData->m_Parser);
    e->paufq = CDouble(forces[side + 2], &m_pData->m_Parser);
    m_strPending.Empty();
    return;
  }
  m_strPending = WadeDlgText(kPresLastSection, "Fehler beim Importieren des ") + word +
                 WadeDlgText(kPresLastSection, ". Die zu importierende Position muß zuerst\n") +
                 WadeDlgText(kPresLastSection,
                             "gerechnet werden. Bitte öffnen Sie die Position und führen Sie die Berechnung durch.\n") +
                 WadeDlgText(kPresLastSection, "Speichern Sie sie anschließend und versuchen Sie es erneut...\n\n") +
                 WadeDlgText(kPresLastSection, "Soll dieser Dialog ohne zu speichern abgebrochen werden?");
}

void CWadePresLastGrid01::OnTakeOverValue(int row, int col) {
  if (!m_pData) return;
  CDlgSimpleImportVal dialog;
  dialog.m_pData = m_pData;
  dialog.m_strTitle = "Lastübernahme";   // the command's words
  if (dialog.DoModal() != IDOK) return;
  ExchangeData(TRUE);
  dialog.ApplyTo(m_pData);
  CDouble value(GetCDouble(row, col).GetValue(), &m_pData->m_Parser);
  value.SetText(dialog.m_Value.varName);
  SetCDouble(row, col, value);
  GotoCell(row, col);
  m_pData->RefreshDrafts(0);
  // The value stays registered with the position also when the pop-up is
  // cancelled.
  if (CWadeDlg* main = m_pData->GetMainDlg()) {
    dialog.ApplyTo(&main->GetData());
    main->m_VarDefDlg.UpdateEditor(FALSE);
  }
}

// ---------------------------------------------------------------- dialog

CWadePresLastDlg::CWadePresLastDlg(CWnd* parent)
    : CDlgBaseWade(IDD_WADE_PRES_LAST, parent), m_pCopy(std::make_unique<CWadeData>()) {}

void CWadePresLastDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWade::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PRES_LAST_GRID01, m_Grid01);
}

BOOL CWadePresLastDlg::OnInitDialog() {
  CDlgBaseWade::OnInitDialog();
  WadeDlgTranslateWindow(kPresLastSection, m_hWnd);
  if (m_pData) *m_pCopy = *m_pData;
  AttachGrid(&m_Grid01, m_pCopy.get());
  if (m_nFocusFlag >= 0 && m_nFocusRow >= 0 && m_nFocusCol >= 0) {
    m_Grid01.GotoCell(m_nFocusRow, m_nFocusCol);
    return FALSE;
  }
  return TRUE;
}

void CWadePresLastDlg::OnOK() {
  CWnd::UpdateData(TRUE);
  m_Grid01.ExchangeData(TRUE);
  // The question follows the source the entry has now: forces typed in
  // again need no source.
  WadePresItem* e = m_pCopy->pres.Current();
  if (!m_Grid01.PendingMessage().IsEmpty() && e && e->kae != 0) {
    if (AfxMessageBox(m_Grid01.PendingMessage(), MB_ICONERROR | MB_YESNO) == IDYES) CDlgBaseWade::OnCancel();
    return;
  }
  if (m_pData) {
    *m_pData = *m_pCopy;
    m_pData->UpdateVariables();
  }
  CDlgBaseWade::OnOK();
}
