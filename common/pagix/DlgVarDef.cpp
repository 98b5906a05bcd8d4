/*
 * Implements the variables page: its dialog template is registered with the module state, and each
 * update or show reads the "bPagix" setting anew through PagixOn. UpdateEditor routes the data
 * exchange either to the variable grid or to the Pagix editor window. SetData binds the position
 * to both editors and registers the editor window with the position's Pagix document; the
 * destructor undoes this through SetData(nullptr). OnInitDialog sets up the grid before it creates
 * the editor window as a child, and LayoutControls registers both with the resizer only once.
 */
#include "DlgVarDef.h"

#include <BaseData.h>
#include <DialogTexts.h>
#include <PagixSubData.h>
#include <RegSettings.h>
#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CDlgVarDef, CDialog)

namespace dlgvardef {

const QOR_DLGITEM kVarDefItems[] = {
    {IDC_VARDEF_GRID, "MFCGridCtrl", "Custom1", 5, 5, 390, 240, WS_TABSTOP | WS_BORDER, 0},
};
const QOR_DLGTEMPLATE kVarDefTemplate = {IDD_DLG_VARDEF, "", 0, 0, 400, 250, WS_CHILD | DS_CONTROL, 0,
                                         "MS Sans Serif", 8, kVarDefItems, std::size(kVarDefItems)};
// A namespace-scope object, so the registration runs while the module's statics are constructed,
// before any page is made.
AfxDialogTemplateRegistrar s_varDefTemplate(AfxGetStaticModuleState(), kVarDefTemplate);

bool PagixOn() {
  int value = 0;
  // The default 0 means that a missing setting shows the grid.
  CRegSettings::GetIntSetting("", "bPagix", &value, 0);
  return value != 0;
}

}  // namespace dlgvardef

BEGIN_MESSAGE_MAP(CDlgVarDef, CDialog)
  ON_WM_SHOWWINDOW()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgVarDef::CDlgVarDef(CWnd* parent) : CDialog(IDD_DLG_VARDEF, parent) {}

CDlgVarDef::~CDlgVarDef() { SetData(nullptr); }

void CDlgVarDef::SetData(CBaseData* data) {
  // The old position is detached only while its document still names this page's editor, so an
  // editor set there by another page stays; rebinding the same position detaches nothing.
  if (m_pData && m_pData != data && m_pData->m_Pagix.GetEditor() == &m_PagixDlg) m_pData->m_Pagix.SetEditor(nullptr);
  m_pData = data;
  m_Grid.SetData(data);
  m_PagixDlg.SetData(data ? &data->m_Pagix : nullptr);
  if (data) data->m_Pagix.SetEditor(&m_PagixDlg);
}

BOOL CDlgVarDef::UpdateEditor(BOOL save) {
  // Only the editor the setting names now exchanges data, so switching the setting between a show
  // and a store leaves the other editor's edits unsaved.
  const bool pagix = dlgvardef::PagixOn();
  if (pagix)
    m_PagixDlg.ExchangeData(save);
  else
    m_Grid.ExchangeData(save);
  if (!save) {
    if (m_Grid.m_hWnd) m_Grid.ShowWindow(pagix ? SW_HIDE : SW_SHOW);
    if (m_PagixDlg.m_hWnd) m_PagixDlg.ShowWindow(pagix ? SW_SHOW : SW_HIDE);
  }
  // The page's own exchange runs after the editor's and gives the result.
  return UpdateData(save);
}

BOOL CDlgVarDef::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qordlg::kApp, qordlg::kDictionary, "DlgVarDef", m_hWnd);
  m_Grid.InitGrid();
  // The editor window is a child of this page and has no window before this call.
  m_PagixDlg.Create(IDD_PAGIX_SUBDLG, this);
  return TRUE;
}

void CDlgVarDef::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VARDEF_GRID, m_Grid);
}

BOOL CDlgVarDef::DestroyWindow() {
  if (m_Grid.m_hWnd) m_Grid.DestroyWindow();
  if (m_PagixDlg.m_hWnd) m_PagixDlg.DestroyWindow();
  return CDialog::DestroyWindow();
}

void CDlgVarDef::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (dlgvardef::PagixOn() && m_PagixDlg.m_hWnd) m_PagixDlg.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDlgVarDef::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_hWnd) LayoutControls();
}

void CDlgVarDef::LayoutControls() {
  if (!m_hWnd) return;
  CWnd* grid = GetDlgItem(IDC_VARDEF_GRID);
  // Registration happens only on the first call that finds the grid; later calls just place the
  // registered windows.
  if (m_Resizer.GetCount() == 0 && grid) {
    m_Resizer.Add(grid->m_hWnd, 0, 0, 100, 100, 5, 5, -5, -5);
    // The same anchors as the grid; only the second offset differs, 1 against 5.
    if (m_PagixDlg.m_hWnd) m_Resizer.Add(m_PagixDlg.m_hWnd, 0, 0, 100, 100, 5, 1, -5, -5);
  }
  CRect client;
  GetClientRect(&client);
  m_Resizer.Resize(&client);
  // Column widths follow the grid's new size.
  if (m_Grid.m_hWnd) m_Grid.AdjustColumnWidths();
}
