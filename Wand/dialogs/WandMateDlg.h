// The DIN material dialog: the masonry of one storey described by the
// classes and kinds of the DIN masonry norms, with the base value of the
// permissible compressive stress and the compressive strength worked out
// from them. It edits the storey's WandMateRecord in a working copy of the
// data object and copies it back on OK. The opener picks this dialog or the
// Eurocode material dialog by the norm.
#pragma once

#include "DlgBaseWand.h"

#include <ComboItemList.h>
#include <WandData.h>

class CWandMateGrid2;

class CWandMateGrid1 : public CQORGridCtrlWand {
 public:
  // The list rows of the grid, in row order.
  static constexpr int kListRows[] = {1, 2, 3, 4, 5, 6, 8, 9, 14};

  void SetVerifiedStorey(bool verified) { m_bVerified = verified; }
  // Also hands the record to the second grid when that is known.
  void SetRecord(WandMateRecord* record);
  void SetSecondGrid(CWandMateGrid2* grid) { m_pSecond = grid; }

  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnComboSelected(int row, int col, int index) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  // The source lists of every list row.
  void FillLists();
  // Lists, labels, shown and editable rows (and the second grid and the
  // dialog's joint check box) for the present choices.
  void UpdateRows();
  // The row case of the present choices (0 to 8): which rows show and
  // which are editable.
  int RowCase() const;
  // The current list of a list row (an empty list for another row).
  const CComboItemList& CurrentList(int row) const;

 private:
  // Shows a list row's stored value as every grid does (CComboItemList's
  // Select forms): its entry; a value the list does not hold marked as not
  // in the list, which no store reads back, so the value stays until the
  // person picks an entry; a 0 that no entry holds (none chosen) as an
  // empty cell; a disabled row blank.
  void ShowListValue(int row);
  WandMateRecord* m_pRecord = nullptr;   // not owned
  CWandMateGrid2* m_pSecond = nullptr;   // not owned
  bool m_bVerified = false;
  CComboItemList m_current[15];          // by row; list rows only
  // The unit strength classes of DIN 1053-100 (m_unitClasses) and of DIN
  // 1053-1 Table 4a, which has no 10 and 16 (m_unitClassesTable4a).
  CComboItemList m_unitClasses, m_unitClassesTable4a, m_masonryClasses, m_slabNorms, m_cGrades, m_bGrades, m_stoneShort, m_stoneFull,
      m_unitShort, m_unitFull, m_quality, m_mortarShort, m_mortarFull, m_mortarGroups, m_lightMortars, m_creep;
};

// Recipe masonry with light mortar: the two norm checks.
class CWandMateGrid2 : public CQORGridCtrlWand {
 public:
  void SetRecord(WandMateRecord* record) { m_pRecord = record; }
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;

 private:
  WandMateRecord* m_pRecord = nullptr;   // not owned
};

class CWandMateDlg : public CDlgBaseWand {
 public:
  explicit CWandMateDlg(CWnd* parent = NULL);

  // The storey edited (the opener sets one; none: the verified storey).
  bool m_bVerified = false;
  bool m_bBelow = false;
  bool m_bAbove = false;
  int m_nJoint40 = 0;   // check box "Fugendicke größer als 40mm"

  // Saving: the dialog's controls, both grids, then the joint check box
  // into the storey's record.
  void UpdatePageData(BOOL save);
  // The cell of the first grid the dialog opens on (shown rows only).
  void SetStartCell(int row, int col) {
    m_nStartRow = row;
    m_nStartCol = col;
  }
  CWandData& GetWorkingCopy() { return m_copy; }

  CWandMateGrid1 m_Grid1;
  CWandMateGrid2 m_Grid2;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  WandMateRecord* StoreyRecord();
  CWandData m_copy;
  int m_nStartRow = -1, m_nStartCol = -1;
};

// The cell of a material pop-up that shows a record value ("mate/<name>" in
// the DIN pop-up's first grid, "mateEC/<name>" in the Eurocode pop-up's
// grid); false for a value neither shows in a cell of its own.
bool WandMaterialCell(const CString& key, int* row, int* col);

// Runs the material dialog of the page's storey (the storey-above and
// storey-below pages by their class, any other page the verified storey):
// the Eurocode material dialog with the norms 35 and 36, else the DIN
// material dialog; then repaints the page. Nothing without a data object.
void RunWandMaterialDialog(CWnd* page, CWandData* data);
