// The Eurocode material dialog: a material group, mortar and strength class
// of the masonry-unit library for one storey, with the values the library
// gives for them. A choice in a list loads the library's values into the
// storey's record at once; typed values reach it on OK; Cancel puts the
// record back as it was when the dialog opened.
//
// Murdetail has classes of the same names, so these live in a namespace.
#pragma once

#include "WandDlgIds.h"

#include <SimpleGrid.h>
#include <WandRecords.h>
#include <afxwin.h>

#include <vector>

class CWandData;

namespace wandcheck {

// True for the last group of the masonry-unit library, whose name the user
// types.
bool IsUserMasonryGroup(int group);

class CWandMateECGrid : public CSimpleGrid {
 public:
  // The entries, in row order.
  enum {
    kGroup, kGroupName, kMortar, kClass, kDensity, kFk, kFvk0, kFbtcal, kWallWeight, kStuccoWeight, kPhi, kE,
    kESlab, kEntryCount
  };
  ~CWandMateECGrid() override = default;

  // The mortar and class names the group offers (those with an fk of the
  // library, for the record's mortar) as the options of their rows.
  void LoadGroupLists(int group);
  void OnComboSelected(int row, int col, int index) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  // Also shows what an fbt,cal of 0 stands for: the share of the unit
  // strength class that the calculation then takes.
  BOOL ExchangeData(BOOL save) override;

  CWandData* m_pData = nullptr;     // not owned
  WandMateEC* m_pMate = nullptr;    // the storey's record, not owned
  CStringArray m_arGroups, m_arMortars, m_arClasses;

 private:
  // The library index of each mortar and class option; the rows hold the
  // option, the record the library's index.
  std::vector<int> m_mortarAt, m_classAt;
  int m_nMortarOption = -1, m_nClassOption = -1;
};

class CWandMateECDlg : public CDialog {
 public:
  explicit CWandMateECDlg(CWnd* parent = NULL);

  void SetData(CWandData* data) { m_pData = data; }
  // 0 storey above, 1 verified storey, 2 storey below; any other edits
  // nothing.
  int m_nTarget = 1;
  CWandMateECGrid m_Grid;
  // The cell the dialog opens on (shown rows only).
  void SetStartCell(int row, int col) {
    m_nStartRow = row;
    m_nStartCol = col;
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  DECLARE_MESSAGE_MAP()

 private:
  CWandData* m_pData = nullptr;   // not owned
  WandMateEC* m_pMate = nullptr;  // the target's record, not owned
  WandMateEC m_saved;             // the record at opening, for Cancel
  int m_nStartRow = -1, m_nStartCol = -1;
};

// The grid entry (CWandMateECGrid's order) of a record value by its
// document name ("gWall"); -1 for one the grid does not show.
int WandMateECEntry(const CString& name);

}  // namespace wandcheck
