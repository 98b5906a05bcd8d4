// The Pagix editor's database import: a tree of every material of the
// material databases and every profile of the profile databases, and the
// values of the chosen entry, of which the user ticks those to insert as a
// formula table. The ticks are remembered per database path in the Pagix
// data (at most the first 32 values of a path).
//
// The tree's leaves carry an index into the dialog's own key list (0 for a
// folder), so no item data outlives the dialog.
#pragma once

#include <PagixSubData.h>
#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "PagixMatGrid.h"

constexpr UINT IDD_PAGIX_MAT = 11512;
constexpr int IDC_PAGIX_MAT_TREE = 11561;
constexpr int IDC_PAGIX_MAT_GRID = 11562;

class CPagixMatDlg : public CDialog {
  DECLARE_DYNAMIC(CPagixMatDlg)
 public:
  explicit CPagixMatDlg(CWnd* parent = NULL);

  CTreeCtrl m_Tree;
  CPagixMatGrid m_Grid;
  CString m_strHeading;                 // the table heading
  CPagixSubData* m_pData = nullptr;     // the document, not owned
  HTREEITEM m_hSelected = NULL;
  // The values of the grid are RTF already (profiles) rather than plain
  // text (materials).
  BOOL m_bRtfValues = FALSE;

  BOOL OnInitDialog() override;
  // FALSE: the items into the grid; TRUE: the ticks back, and with a
  // database path chosen its tick mask into the Pagix data.
  void ExchangeData(BOOL save);
  // The number of database keys the dialog holds (leaves of the tree).
  size_t GetKeyCount() const { return m_keys.size(); }

  // The table rows and cells for the ticked items (RTF), empty when none.
  void BuildTable(int* rows, CStringArray& texts) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void AddKey(const CString& path, const CString& key);
  void FillMaterials();
  void FillProfiles();
  void ShowEntry(HTREEITEM item);
  CString Text(const char* text) const;

  std::vector<CString> m_keys;
};

// Column widths of the inserted table, twips.
inline constexpr int kPagixMatTableWidths[] = {4535, 1701, 397, 1134, 1304};
