// The single-value take-over dialog (template 536).
#include "DlgSimpleImportVal.h"

#include <BaseData.h>
#include <DialogTexts.h>
#include <HostPaths.h>
#include <TreePaths.h>
#include <linguor.h>

namespace dlg_simple_import_val {

constexpr UINT kStatic = 0xFFFF;   // frames without an id of their own
constexpr char kSection[] = "DlgSimpleImportVal";

const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Bitte wählen Sie eine Position", 7, 7, 150, 165, BS_GROUPBOX, 0},
    {importval::IDC_POSITION_LIST, WC_LISTVIEWA, "", 14, 19, 136, 146,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {kStatic, "Button", "Bitte wählen Sie den gewünschten Wert", 164, 7, 169, 165, BS_GROUPBOX, 0},
    {importval::IDC_VALUE_TREE, WC_TREEVIEWA, "", 171, 19, 155, 146,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 179, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 73, 179, 60, 14, WS_TABSTOP, 0},
    {importval::IDC_HELP_BUTTON, "Button", "Hilfe", 273, 179, 60, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_SIMPLE_IMPORT_VAL, "Wertübernahme", 0, 0, 340, 200,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace dlg_simple_import_val

BEGIN_MESSAGE_MAP(CDlgSimpleImportVal, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, importval::IDC_POSITION_LIST, &CDlgSimpleImportVal::OnPositionChanged)
  ON_NOTIFY(NM_DBLCLK, importval::IDC_VALUE_TREE, &CDlgSimpleImportVal::OnTreeDblClk)
  ON_BN_CLICKED(importval::IDC_HELP_BUTTON, &CDlgSimpleImportVal::OnHelp)
END_MESSAGE_MAP()

CDlgSimpleImportVal::CDlgSimpleImportVal(CWnd* parent) : CDialog(IDD_SIMPLE_IMPORT_VAL, parent) {}

void CDlgSimpleImportVal::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, importval::IDC_VALUE_TREE, m_Tree);
  DDX_Control(pDX, importval::IDC_POSITION_LIST, m_List);
}

BOOL CDlgSimpleImportVal::OnInitDialog() {
  using dlg_simple_import_val::kSection;
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qordlg::kApp, qordlg::kDictionary, kSection, m_hWnd);
  if (!m_strTitle.IsEmpty()) SetWindowText(LOC_Translate(qordlg::kApp, qordlg::kDictionary, kSection, m_strTitle));
  m_mapPositions.InitHashTable(513);
  m_mapItems.InitHashTable(513);
  importval::SetupPositionList(m_List, kSection);
  // The remembered choice is read before the list fills: selecting its row
  // reports the change, which stores the position again.
  const CString lastPosition = LastImportPosition;
  const CString lastPath = LastImportValuePath;
  importval::FillPositionList(m_List, m_mapPositions, importval::SourceFolder(m_pData), lastPosition, m_pData);
  importval::SayWhenNoPositions(m_List, m_Tree, kSection);
  const CString selected = importval::SingleSelectedPosition(m_List);
  if (!selected.IsEmpty()) FillTree(selected + ".qrx");
  if (!lastPath.IsEmpty()) {
    HTREEITEM item = NULL;
    SelectTreeItemByPath(&item, lastPath, &m_Tree, TRUE);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CDlgSimpleImportVal::FillTree(const CString& shownFile) {
  importval::FillValueTree(m_Tree, m_mapItems, m_arFileValues, importval::SourceFolder(m_pData), shownFile,
                           dlg_simple_import_val::kSection);
  m_strShownFile = shownFile;
}

void CDlgSimpleImportVal::SelectPosition(const CString& name) {
  if (importval::SelectPositionRow(m_List, m_mapPositions, name) >= 0) FillTree(name + ".qrx");
}

void CDlgSimpleImportVal::OnPositionChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  const CString selected = importval::SingleSelectedPosition(m_List);
  if (selected.IsEmpty()) return;
  LastImportPosition = selected;
  FillTree(selected + ".qrx");
}

void CDlgSimpleImportVal::OnTreeDblClk(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  UpdateData(TRUE);
  OnOK();
}

void CDlgSimpleImportVal::OnOK() {
  UpdateData(TRUE);
  HTREEITEM item = m_Tree.m_hWnd ? m_Tree.GetSelectedItem() : NULL;
  const CImportData::ImpVal* value = importval::ValueOfItem(m_Tree, item, m_arFileValues);
  if (!value) {
    // Nothing chosen yet: the dialog stays open and says what it waits for.
    AfxMessageBox(LOC_Translate(qordlg::kApp, qordlg::kDictionary, dlg_simple_import_val::kSection,
                                "Bitte wählen Sie den gewünschten Wert"),
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_Value = *value;
  GetTreeItemPath(&LastImportValuePath, &item, &m_Tree);
  m_Value.varName = importval::MakeVarName(m_strShownFile, value->varName);
  EndDialog(IDOK);
}

void CDlgSimpleImportVal::OnHelp() { ShellOpenInExeDir("Grundlagen.chm"); }

void CDlgSimpleImportVal::ApplyTo(CBaseData* position) {
  if (!position) return;
  AddImportValue(position, m_Value);
  position->UpdateVariables();
}
