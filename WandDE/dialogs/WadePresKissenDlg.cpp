#include "WadePresKissenDlg.h"

#include <GridCtrl.h>
#include <WadeMaterials.h>

namespace wade_pres_kissen_dlg {

const QOR_DLGITEM kItems[] = {
    {IDC_PRES_KISSEN_GRID01, GRIDCTRL_CLASSNAME, "", 7, 16, 196, 50, WS_TABSTOP, 0},
    {IDC_PRES_KISSEN_GRID02, GRIDCTRL_CLASSNAME, "", 7, 78, 196, 72, WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 97, 158, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 153, 158, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WADE_PRES_KISSEN, "Untermauerung & Betonkissen", 0, 0, 210, 179,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

struct SizeRow {
  const char* label;
  const char* symbol;
  CDouble WadePresItem::*field;
};
const SizeRow kUnderpinningRows[] = {{"Länge", "l", &WadePresItem::unter_l_inp},
                                     {"Höhe", "h", &WadePresItem::unter_h_inp}};
const SizeRow kPadRows[] = {{"Länge", "l", &WadePresItem::kissen_l_inp},
                            {"Breite", "b", &WadePresItem::kissen_b_inp},
                            {"Höhe", "h", &WadePresItem::kissen_h_inp}};

WadePresItem* KissenEntry(CWadeData* data) { return data ? data->pres.Current() : nullptr; }

// Heading "gewählt" over the values and the labels of the size rows.
template <size_t N> void LayOutSizes(CQORGridCtrl& grid, int rows, const char* title, const SizeRow (&sizes)[N]) {
  grid.InitLayout(rows, 3, 1, 0);
  const int widths[] = {30, 10, 30};
  for (int col = 0; col < 3; ++col) grid.SetRelColumnWidth(col, widths[col]);
  grid.SetTextCentered(0, 2, WadeDlgText(kPresKissenSection, "gewählt"));
  grid.SetGroupCaption(0, WadeDlgText(kPresKissenSection, title));
  for (size_t i = 0; i < N; ++i) {
    grid.SetText(static_cast<int>(i) + 1, 0, WadeDlgText(kPresKissenSection, sizes[i].label));
    grid.SetText(static_cast<int>(i) + 1, 1, sizes[i].symbol);
  }
}

}  // namespace wade_pres_kissen_dlg

// ---------------------------------------------------------------- Grid01

void CWadePresKissenGrid01::InitGrid() {
  SetGroupHeaderFlag(TRUE);
  wade_pres_kissen_dlg::LayOutSizes(*this, 3, "Untermauerung", wade_pres_kissen_dlg::kUnderpinningRows);
  AdjustColumnWidths();
}

void CWadePresKissenGrid01::InitRow(int row) {
  if (row < 1 || row > 2) return;
  SetCellTypeFormat(row, 2, CT_CDOUBLE, "%.3lf m");
  MakeLabelsReadOnly(row, 2);
}

void CWadePresKissenGrid01::ExchangeData(BOOL save) {
  WadePresItem* e = wade_pres_kissen_dlg::KissenEntry(m_pData);
  if (!e) return;
  for (int row = 1; row <= 2; ++row) {
    CDouble& field = e->*wade_pres_kissen_dlg::kUnderpinningRows[row - 1].field;
    if (save)
      GetCDoubleEx(row, 2, &field);
    else
      SetCDouble(row, 2, field);
  }
  InvalidateGrid(TRUE);
}

// ---------------------------------------------------------------- Grid02

void CWadePresKissenGrid02::InitGrid() {
  SetGroupHeaderFlag(TRUE);
  wade_pres_kissen_dlg::LayOutSizes(*this, 5, "Betonkissen", wade_pres_kissen_dlg::kPadRows);
  SetText(4, 0, WadeDlgText(kPresKissenSection, "Betongüte"));
  for (int row = 1; row <= 4; ++row) InitRow(row);
  // The normal-concrete grades of the database under "DIN 1045-1".
  CStringArray concretes, steels;
  GetConcreteSteelNames(1, true, concretes, steels);
  m_grades.RemoveAll();
  m_grades.AddItems(concretes);
  m_grades.FillGridCombo(this, 4, 2, -1);
  AdjustColumnWidths();
}

void CWadePresKissenGrid02::InitRow(int row) {
  if (row < 1 || row > 4) return;
  if (row == 4)
    SetCellTypeFormat(row, 2, CT_COMBOLIST, NULL);
  else
    SetCellTypeFormat(row, 2, CT_CDOUBLE, "%.3lf m");
  MakeLabelsReadOnly(row, 2);
}

void CWadePresKissenGrid02::ExchangeData(BOOL save) {
  WadePresItem* e = wade_pres_kissen_dlg::KissenEntry(m_pData);
  if (!e) return;
  for (int row = 1; row <= 3; ++row) {
    CDouble& field = e->*wade_pres_kissen_dlg::kPadRows[row - 1].field;
    if (save)
      GetCDoubleEx(row, 2, &field);
    else
      SetCDouble(row, 2, field);
  }
  if (save) {
    // A grade the database lacks stays as it was until another is chosen.
    if (IsCellEnabled(4, 2) && GetComboIndex(4, 2) >= 0) m_grades.GetSelectedText(this, 4, 2, e->kissen_name);
  } else if (m_grades.GetIndexByText(e->kissen_name, -1) >= 0) {
    m_grades.SelectByText(this, 4, 2, e->kissen_name, " ");
  } else {
    SetComboIndex(4, 2, -1);
    SetText(4, 2, e->kissen_name);
  }
  InvalidateGrid(TRUE);
}

// ---------------------------------------------------------------- dialog

CWadePresKissenDlg::CWadePresKissenDlg(CWnd* parent)
    : CDlgBaseWade(IDD_WADE_PRES_KISSEN, parent), m_pCopy(std::make_unique<CWadeData>()) {}

void CWadePresKissenDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBaseWade::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PRES_KISSEN_GRID01, m_Grid01);
  DDX_Control(pDX, IDC_PRES_KISSEN_GRID02, m_Grid02);
}

BOOL CWadePresKissenDlg::OnInitDialog() {
  CDlgBaseWade::OnInitDialog();
  WadeDlgTranslateWindow(kPresKissenSection, m_hWnd);
  if (m_pData) *m_pCopy = *m_pData;
  AttachGrid(&m_Grid01, m_pCopy.get());
  AttachGrid(&m_Grid02, m_pCopy.get());
  LinkGrids(&m_Grid01, &m_Grid02);
  return TRUE;
}

void CWadePresKissenDlg::OnOK() {
  CWnd::UpdateData(TRUE);
  m_Grid01.ExchangeData(TRUE);
  m_Grid02.ExchangeData(TRUE);
  if (m_pData) {
    *m_pData = *m_pCopy;
    m_pData->UpdateVariables();
  }
  CDlgBaseWade::OnOK();
}
