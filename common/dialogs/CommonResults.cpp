#include "CommonResults.h"
#include "DialogTexts.h"

#include "TreePaths.h"

#include <BaseData.h>
#include <Catalogue.h>
#include <ProgDB.h>
#include <linguor.h>
#include <qwinshell.h>

namespace {

using qordlg::kApp;
using qordlg::kDictionary;
const char kResultsSection[] = "CommonResultsDlg";

constexpr int kRowIcon = 519;

const QOR_DLGITEM kResultItems[] = {
    {IDC_RESULTS_TREE, WC_TREEVIEWA, "", 4, 4, 150, 180,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {IDC_RESULTS_PATH, "Edit", "", 160, 4, 236, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER, 0},
    {IDC_RESULTS_LIST, WC_LISTVIEWA, "", 160, 20, 236, 110, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0},
    {IDC_RESULTS_TEXT, "Edit", "", 160, 134, 236, 50,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER, 0, TRUE},
    {IDC_RESULTS_CREATE_DOC, "Button", "Ergebnisdokument erzeugen", 4, 190, 150, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_RESULTS_OPEN_FILES, "Button", "Dateien öffnen", 160, 190, 100, 14, BS_PUSHBUTTON | WS_TABSTOP, 0, TRUE},
};
const QOR_DLGTEMPLATE kResultTemplate = {IDD_COMMON_RESULTS, "", 0, 0, 400, 210, WS_CHILD | DS_CONTROL, 0,
                                         "MS Sans Serif", 8, kResultItems, std::size(kResultItems)};
AfxDialogTemplateRegistrar s_resultTemplate(AfxGetStaticModuleState(), kResultTemplate);

TYPE_SHOWRTFTIP g_showRtfTip = NULL;
const QorTestResetRegistrar s_commonResultsTestReset([] { g_showRtfTip = NULL; });

CString Translate(const char* text) { return LOC_Translate(kApp, kDictionary, kResultsSection, text); }

}  // namespace

// ---------------------------------------------------------------- result lists

void CommonResultLists::AddResultItem(int id, const CString& path, const std::vector<std::vector<CString>>& rows,
                                      int icon, bool visible, const CString& text) {
  CommonResultItem item;
  item.id = id;
  item.path = path;
  item.text = text;
  if (item.text.IsEmpty() && !items.empty()) item.text = items.back().text;
  item.icon = icon;
  item.visible = visible;
  item.rows = rows;
  items.push_back(std::move(item));
}

void CommonResultLists::ClearItems() {
  strResultText.Empty();
  items.clear();
}

void SetShowRtfTipCallback(TYPE_SHOWRTFTIP callback) { g_showRtfTip = callback; }
TYPE_SHOWRTFTIP GetShowRtfTipCallback() { return g_showRtfTip; }

BEGIN_MESSAGE_MAP(CCommonResultsDlg, CDlgBase)
  ON_BN_CLICKED(IDC_RESULTS_CREATE_DOC, &CCommonResultsDlg::OnCreateDocument)
  ON_NOTIFY(TVN_SELCHANGED, IDC_RESULTS_TREE, &CCommonResultsDlg::OnSelChangedTree)
  ON_BN_CLICKED(IDC_RESULTS_OPEN_FILES, &CCommonResultsDlg::OnOpenFiles)
END_MESSAGE_MAP()

CCommonResultsDlg::CCommonResultsDlg(CWnd* parent) : CDlgBase(IDD_COMMON_RESULTS, parent) {}

void CCommonResultsDlg::DoDataExchange(CDataExchange* pDX) {
  CDlgBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RESULTS_TREE, m_Tree);
  DDX_Control(pDX, IDC_RESULTS_LIST, m_List);
  DDX_Text(pDX, IDC_RESULTS_PATH, m_strPath);
}

BOOL CCommonResultsDlg::OnInitDialog() {
  CDlgBase::OnInitDialog();
  LOC_HWNDTranslate(kApp, kDictionary, kResultsSection, m_hWnd);
  SetDlgItemText(IDC_RESULTS_CREATE_DOC, Translate("Ergebnisdokument erzeugen"));
  CImageList* images = CImageList::FromHandle(GetProgDB().GetImageList());
  m_Tree.SetImageList(images, TVSIL_NORMAL);
  m_Tree.SetImageList(images, TVSIL_STATE);
  return FALSE;
}

void CCommonResultsDlg::FillTree(BOOL expand) {
  if (!m_pResults || !m_Tree.m_hWnd) return;
  m_Tree.DeleteAllItems();
  CProgDB& catalogue = GetProgDB();
  HTREEITEM previous = NULL;
  for (const CommonResultItem& result : m_pResults->items) {
    HTREEITEM item = NULL;
    if (!InsertTreeItemByPath(&item, result.path, &m_Tree, previous, TRUE) || !item) continue;
    const int image = catalogue.GetImageIndex(result.icon);
    m_Tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(result.id)));
    m_Tree.SetItemImage(item, image, image);
    if (result.path.Find('\\') < 0) {
      m_Tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD);
      m_Tree.EnsureVisible(item);
      if (expand) m_Tree.SetItemState(item, TVIS_EXPANDED, TVIS_EXPANDED);
    }
    if (result.visible) m_Tree.EnsureVisible(item);
    previous = item;
  }
  m_Tree.SelectItem(m_Tree.GetRootItem());
  m_Tree.SetBkColor(RGB(255, 255, 255));
  m_Tree.Invalidate();
  UpdateData(FALSE);
}

void CCommonResultsDlg::RefreshTree() {
  if (!m_pResultSketch || !m_Tree.m_hWnd) return;
  m_Tree.DeleteAllItems();
  m_Tree.InsertItem(Translate("Keine Rechenergebnisse"));
  ShowNoResultsText(m_pResultSketch);
}

void CCommonResultsDlg::SetDocumentFiles(BOOL show, const std::vector<CString>& files) {
  m_arDocFiles = files;
  if (CWnd* button = GetDlgItem(IDC_RESULTS_OPEN_FILES)) button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCommonResultsDlg::OnOpenFiles() {
  for (const CString& file : m_arDocFiles) ::ShellExecuteA(NULL, "open", file, NULL, NULL, SW_SHOWNORMAL);
}

void CCommonResultsDlg::Redraw() {
  if (!m_pData || !m_bActive) return;
  m_pData->RefreshDrafts(0);
  m_pData->Draw2D(0);
  m_pData->Draw3D(0);
}

void CCommonResultsDlg::OnSelChangedTree(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  if (!m_pResults) return;
  HTREEITEM selected = m_Tree.GetSelectedItem();
  if (!selected) return;
  const int id = static_cast<int>(m_Tree.GetItemData(selected));
  for (const CommonResultItem& result : m_pResults->items) {
    if (result.id != id) continue;
    ShowResultTable(result);
    if (TYPE_SHOWRTFTIP callback = GetShowRtfTipCallback()) callback(result.text);
    break;
  }
  if (m_pData && id != m_pData->selectedResultCode) {
    m_pData->selectedResultCode = id;
    Redraw();
  }
  UpdateData(FALSE);
}

void CCommonResultsDlg::ShowResultTable(const CommonResultItem& result) {
  const int columns = result.rows.empty() ? 0 : static_cast<int>(result.rows.front().size());
  CProgDB& catalogue = GetProgDB();
  m_List.SetImageList(CImageList::FromHandle(catalogue.GetImageList()), LVSIL_SMALL);
  m_List.DeleteAllItems();
  // Every column of the previous table goes, however many there were.
  while (m_List.DeleteColumn(0)) {
  }
  for (int col = 0; col < columns; ++col) {
    const CString title = col == 0 ? Translate("Größe") : col == 1 ? Translate("Wert") : CString(" ");
    m_List.InsertColumn(col, title, LVCFMT_LEFT, col == 0 ? 170 : 150);
  }
  const int image = catalogue.GetImageIndex(kRowIcon);
  for (size_t row = 0; row < result.rows.size(); ++row) {
    const std::vector<CString>& cells = result.rows[row];
    if (columns == 0) break;
    const int index = m_List.InsertItem(static_cast<int>(row), cells.empty() ? "" : cells[0].GetString(), image);
    for (int col = 1; col < columns && static_cast<size_t>(col) < cells.size(); ++col)
      m_List.SetItemText(index, col, cells[static_cast<size_t>(col)]);
  }

  if (m_pResults) {
    CString& text = m_pResults->strResultText;
    text.Remove('\r');
    text.Replace("\n", "\r\n");
    text.Replace("{\\par \\pard}", "\r\n");
    if (CWnd* edit = GetDlgItem(IDC_RESULTS_TEXT)) {
      edit->ShowWindow(text.IsEmpty() ? SW_HIDE : SW_SHOW);
      edit->SetWindowText(text);
    }
  }
  m_strPath = result.path;
  UpdateData(FALSE);
}

void CCommonResultsDlg::OnCreateDocument() {
  UpdateData(TRUE);
  if (!m_pData) return;
  const int remembered = m_pData->selectedResultCode;
  m_pData->ExportResultDrafts();
  m_pData->OpenOutput();
  m_pData->selectedResultCode = -1;
  m_pData->lastDrawnResultCode = -1;
  if (remembered != -1) {
    m_pData->selectedResultCode = remembered;
    Redraw();
  }
}
