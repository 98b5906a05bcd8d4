#include "GeneralDlgs.h"
#include "DialogTexts.h"

#include "MenuCreator.h"
#include "TreePaths.h"

#include <BaseData.h>
#include <HostPaths.h>
#include <RegSettings.h>
#include <VarDef.h>
#include <linguor.h>

namespace {

constexpr UINT kStatic = 0xFFFF;   // labels and frames without an id of their own

using qordlg::kApp;
using qordlg::kDictionary;
const char kAllgSection[] = "dlgAllg";

const QOR_DLGITEM kAllgItems[] = {
    {kStatic, "Button", "Freie Textzeile", 7, 7, 236, 30, BS_GROUPBOX, 0},
    {IDC_ALLG_FREETEXT, "Edit", "", 14, 19, 222, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 0},
    {kStatic, "Button", "Erste Seitennummer", 7, 42, 236, 30, BS_GROUPBOX, 0},
    {IDC_ALLG_PAGE, "Edit", "", 14, 54, 50, 12, ES_NUMBER | WS_TABSTOP | WS_BORDER, 0},
    {IDC_ALLG_SPIN, UPDOWN_CLASSA, "", 64, 54, 10, 12, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0},
    {IDC_ALLG_PAGEBREAK, "Button", "Seitenumbruch nach Vortexttabellen einfügen", 7, 78, 236, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_ALLG_THICKLINES, "Button", "Höhere Strichstärke bei Grafiken", 7, 92, 236, 10, BS_AUTOCHECKBOX | WS_TABSTOP,
     0, TRUE},
    {IDOK, "Button", "OK", 7, 110, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 73, 110, 60, 14, WS_TABSTOP, 0},
    {IDC_ALLG_HELP, "Button", "Hilfe", 183, 110, 60, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kAllgTemplate = {IDD_DLG_ALLG, "Allgemeine Einstellungen", 0, 0, 250, 131,
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                       kAllgItems, std::size(kAllgItems)};

const QOR_DLGITEM kShortInfoItems[] = {
    {kStatic, "Static", "", 7, 7, 186, 36, SS_ETCHEDFRAME, 0},
    {IDC_SHORT_INFO_TEXT, "Static", "Informationen werden hier ausgegeben", 14, 14, 172, 24, SS_LEFT, 0},
    {IDOK, "Button", "OK", 70, 50, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kShortInfoTemplate = {IDD_SHORT_INFO, "Information", 0, 0, 200, 71,
                                            WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                            kShortInfoItems, std::size(kShortInfoItems)};

const QOR_DLGITEM kImpValItems[] = {
    {kStatic, "Static",
     "Die folgenden übernommenen Werte sind nicht mehr verfügbar. Entfernen Sie die Verweise mit \"Alle entfernen\" "
     "oder einzeln mit der rechten Maustaste.",
     7, 7, 236, 24, SS_LEFT, 0},
    {IDC_IMPVAL_TREE, WC_TREEVIEWA, "", 7, 34, 236, 100,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {kStatic, "Static",
     "HINWEIS: Falls Sie diese Verweise entfernen, erhalten die Variablen den Wert 0. Andernfalls wird mit den "
     "zuletzt gültigen Werten gerechnet.",
     7, 138, 236, 24, SS_LEFT, 0},
    {IDOK, "Button", "OK", 7, 166, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 73, 166, 60, 14, WS_TABSTOP, 0},
    {IDC_IMPVAL_REMOVE_ALL, "Button", "Alle entfernen", 183, 166, 60, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kImpValTemplate = {IDD_IMPVAL_WARNING, "Wertübernahme", 0, 0, 250, 187,
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                         kImpValItems, std::size(kImpValItems)};

const QOR_DLGTEMPLATE kTemplates[] = {kAllgTemplate, kShortInfoTemplate, kImpValTemplate};
AfxDialogTemplateRegistrar s_generalTemplates(AfxGetStaticModuleState(), kTemplates);

}  // namespace

// ------------------------------------------------------------------ CDlgAllg

BEGIN_MESSAGE_MAP(CDlgAllg, CDialog)
  ON_BN_CLICKED(IDC_ALLG_HELP, &CDlgAllg::OnHelp)
END_MESSAGE_MAP()

CDlgAllg::CDlgAllg(CWnd* parent) : CDialog(IDD_DLG_ALLG, parent) {}

void CDlgAllg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ALLG_SPIN, m_Spin);
  DDX_Text(pDX, IDC_ALLG_PAGE, m_nPage);
  DDX_Text(pDX, IDC_ALLG_FREETEXT, m_strFreeText);
  DDX_Check(pDX, IDC_ALLG_PAGEBREAK, m_bPageBreak);
  DDX_Check(pDX, IDC_ALLG_THICKLINES, m_bThickLines);
}

BOOL CDlgAllg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(kApp, kDictionary, kAllgSection, m_hWnd);
  if (m_pData) {
    m_nPage = m_pData->m_nPage;
    m_strFreeText = m_pData->m_strFreeText;
    m_bPageBreak = m_pData->m_VarDef.bPageBreak;
    m_bThickLines = m_pData->m_bThickLines ? TRUE : FALSE;
    UpdateData(FALSE);
  }
  m_Spin.SetRange(0, 16960);
  if (CWnd* thick = GetDlgItem(IDC_ALLG_THICKLINES)) thick->ShowWindow(m_bOfferThickLines ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CDlgAllg::OnOK() {
  if (m_pData) {
    if (!UpdateData(TRUE)) return;   // a page number that is no number: the dialog stays open
    m_pData->m_nPage = m_nPage;
    m_pData->m_strFreeText = m_strFreeText;
    m_pData->m_VarDef.bPageBreak = m_bPageBreak;
    m_pData->m_bThickLines = m_bOfferThickLines && m_bThickLines;
  }
  CDialog::OnOK();
}

void CDlgAllg::OnHelp() {
  CString language;
  CRegSettings::GetGlobal().GetString("LOC", "QOR Eingabe", &language, "deutsch", "software\\QOR");
  if (language == "französisch")
    ShellOpenInExeDir(kFrenchHelpFile, "editgen.htm");
  else
    ShellOpenInProgDir(LOC_Translate(kApp, kDictionary, kAllgSection, "help\\Ausgabesteuerung Allgemeines.pdf"));
}

// ------------------------------------------------------------------ CShortInfoDlg

BEGIN_MESSAGE_MAP(CShortInfoDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CShortInfoDlg::CShortInfoDlg(CWnd* parent) : CDialog(IDD_SHORT_INFO, parent) {}

BOOL CShortInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_SHORT_INFO_TEXT, m_strText);
  SetTimer(static_cast<UINT_PTR>(m_nTimerId), static_cast<UINT>(m_nTime < 0 ? 0 : m_nTime), NULL);
  return FALSE;
}

void CShortInfoDlg::OnTimer(UINT_PTR nIDEvent) {
  CDialog::OnTimer(nIDEvent);
  if (nIDEvent == static_cast<UINT_PTR>(m_nTimerId)) {
    KillTimer(nIDEvent);
    CDialog::OnOK();
  }
}

// ------------------------------------------------------------------ CDlgImpValWarning

BEGIN_MESSAGE_MAP(CDlgImpValWarning, CDialog)
  ON_WM_CONTEXTMENU()
  ON_BN_CLICKED(IDC_IMPVAL_REMOVE_ALL, &CDlgImpValWarning::OnRemoveAll)
  ON_NOTIFY(NM_RCLICK, IDC_IMPVAL_TREE, &CDlgImpValWarning::OnTreeRClick)
END_MESSAGE_MAP()

CDlgImpValWarning::CDlgImpValWarning(CWnd* parent) : CDialog(IDD_IMPVAL_WARNING, parent) {}

void CDlgImpValWarning::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMPVAL_TREE, m_Tree);
}

BOOL CDlgImpValWarning::OnInitDialog() {
  CDialog::OnInitDialog();
  FillTree();
  return TRUE;
}

void CDlgImpValWarning::FillTree() {
  if (!m_Tree.m_hWnd) return;
  for (INT_PTR i = 0; i < m_arPaths.GetSize(); ++i) {
    if (m_arPaths[i].IsEmpty()) continue;
    HTREEITEM item = NULL;
    if (InsertTreeItemByPath(&item, m_arPaths[i], &m_Tree, NULL, TRUE) && item)
      m_Tree.SetItemData(item, static_cast<DWORD_PTR>(i + 1));
  }
  // Every source position's group is opened, not only the first one's:
  // the whole tree is collected (the root stands first in the list and is
  // no item of its own).
  CArray<HTREEITEM, HTREEITEM> items;
  CollectTreeItems(TVI_ROOT, &m_Tree, &items, TRUE);
  HTREEITEM first = NULL;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (items[i] == TVI_ROOT) continue;
    m_Tree.Expand(items[i], TVE_EXPAND);
    if (!first) first = items[i];
  }
  if (first) m_Tree.SelectItem(first);
  m_Tree.Invalidate();
}

void CDlgImpValWarning::OnTreeRClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (pResult) *pResult = 0;   // the context menu message follows
}

void CDlgImpValWarning::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
  HTREEITEM selected = m_Tree.m_hWnd ? m_Tree.GetSelectedItem() : NULL;
  if (!selected) return;
  CMenuCreator menu;
  menu.AddEntry("Übernahme entfernen", 1);
  if (menu.Popup(point.x, point.y, m_hWnd) != 1) return;
  CArray<HTREEITEM, HTREEITEM> items;
  CollectTreeItems(selected, &m_Tree, &items, TRUE);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const DWORD_PTR data = m_Tree.GetItemData(items[i]);
    if (data > 0 && data <= static_cast<DWORD_PTR>(m_arPaths.GetSize())) m_arPaths[static_cast<INT_PTR>(data - 1)].Empty();
  }
  m_Tree.DeleteAllItems();
  FillTree();
}

void CDlgImpValWarning::OnRemoveAll() {
  for (INT_PTR i = 0; i < m_arPaths.GetSize(); ++i) m_arPaths[i].Empty();
  OnOK();
}
