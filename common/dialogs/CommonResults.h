// The results page of both main dialogs (template 6552): the data object's
// result items as a tree of result groups; picking an item shows its table,
// its path and the position's result text, hands its help text to the host
// and has the data object draw the item's result diagram. "Ergebnisdokument
// erzeugen" saves the result diagrams and builds and opens the document.
//
// CommonResultItem and the result lists are the members the page reads;
// the plug-ins' data objects fill them when they read results.
#pragma once

#include "DlgBase.h"

#include <ProgDB.h>
#include <afxcmn.h>

#include <vector>

class CBaseData;
class CPlotwerk2D;

// One node of the results tree.
struct CommonResultItem {
  int id = 0;                                  // tree item data; the data object's current result item
  CString path;                                // group path, levels separated by backslashes
  CString text;                                // help text handed to the host
  int icon = 0;                                // icon id of the program catalogue
  bool visible = false;                        // scrolled into view when the tree is filled
  std::vector<std::vector<CString>> rows;      // the table: rows of cells
};

// The data object's result lists: the result text, then the items. The
// plug-in's data object derives its own lists (one per verification kind)
// from it and hands the results page this part.
struct CommonResultLists {
  CString strResultText;
  std::vector<CommonResultItem> items;

  // Appends one item. An empty text takes the text of the last item (the
  // first item keeps its empty text).
  void AddResultItem(int id, const CString& path, const std::vector<std::vector<CString>>& rows, int icon,
                     bool visible, const CString& text);
  // Empties the text and the items.
  void ClearItems();
};

// The host's help-text callback (registered with "RegisterShowRtfTip");
// null until a host registers one.
void SetShowRtfTipCallback(TYPE_SHOWRTFTIP callback);
TYPE_SHOWRTFTIP GetShowRtfTipCallback();

constexpr UINT IDD_COMMON_RESULTS = 6552;
constexpr int IDC_RESULTS_CREATE_DOC = 53346;
constexpr int IDC_RESULTS_TREE = 53034;
constexpr int IDC_RESULTS_LIST = 22058;
constexpr int IDC_RESULTS_PATH = 11082;
constexpr int IDC_RESULTS_TEXT = 11126;
constexpr int IDC_RESULTS_OPEN_FILES = 11127;

class CCommonResultsDlg : public CDlgBase {
 public:
  explicit CCommonResultsDlg(CWnd* parent = NULL);
  ~CCommonResultsDlg() override = default;

  void SetData(CBaseData* data) override { m_pData = data; }
  virtual void UpdatePageData(BOOL /*save*/) {}

  // Set by the main dialog when the preview window is made (not owned).
  void SetResultLists(CommonResultLists* lists) { m_pResults = lists; }
  void SetResultSketch(CPlotwerk2D* sketch) { m_pResultSketch = sketch; }
  CPlotwerk2D* GetResultSketch() const { return m_pResultSketch; }
  void SetActive(BOOL active) { m_bActive = active != FALSE; }

  // Rebuilds the tree from the result lists (nothing without them).
  void FillTree(BOOL expand);
  // The no-results state (only with a result sketch window).
  void RefreshTree();
  // Shows or hides "Dateien öffnen" and keeps the files it opens.
  void SetDocumentFiles(BOOL show, const std::vector<CString>& files);
  // Fills the table, the result text and the path from the item.
  void ShowResultTable(const CommonResultItem& item);

  CTreeCtrl m_Tree;
  CListCtrl m_List;
  CString m_strPath;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnCreateDocument();
  afx_msg void OnSelChangedTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnOpenFiles();
  DECLARE_MESSAGE_MAP()

 private:
  void Redraw();

  CBaseData* m_pData = NULL;
  CommonResultLists* m_pResults = NULL;
  CPlotwerk2D* m_pResultSketch = NULL;
  bool m_bActive = false;
  std::vector<CString> m_arDocFiles;
};
