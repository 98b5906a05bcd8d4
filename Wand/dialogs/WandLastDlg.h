// The storey load dialog: the loads that the slabs of the storey above or
// below bring onto the verified wall, either exactly as area loads on the
// slabs or approximately as line loads at the supports, and further loads
// and fixed-end moments. It edits the storey record of a working copy of
// the data object and copies it back on OK.
#pragma once

#include "DlgBaseWand.h"

#include <WandData.h>

class CWandLastDlg;

// The common part of the three load grids: the storey record and the
// dialog (for the single-value takeover).
class CWandLastGridBase : public CQORGridCtrlWand {
 public:
  void OnMenuCommand(int row, int col, UINT id) override;

  WandGesXRecord* m_pRecord = nullptr;   // not owned
  CWandLastDlg* m_pDlg = nullptr;        // not owned

 protected:
  bool Ready() const { return HasData() && m_pRecord; }
  // A column of slab loads: editable while `enable`, else emptied and its
  // two fields set to 0.
  void EnableSlabColumn(int col, bool enable, CDouble& first, CDouble& second);
};

// Exact slab loads (area loads, left and right slab).
class CWandLastGrid1 : public CWandLastGridBase {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
};

// Approximate support loads (line loads, left and right slab).
class CWandLastGrid2 : public CWandLastGridBase {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
};

// Further loads and fixed-end moments; its values reach the record when
// the dialog stores.
class CWandLastGrid3 : public CWandLastGridBase {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
};

class CWandLastDlg : public CDlgBaseWand {
 public:
  explicit CWandLastDlg(CWnd* parent = NULL);

  // Which storey the dialog serves (the opener sets one).
  void SetStorey(bool below) {
    m_bBelow = below;
    m_bAbove = !below;
  }
  // The cell selected when the dialog opens: grid 1 exact, 2 approximate,
  // 3 further loads; another grid number selects nothing.
  void SetStartCell(int grid, int row, int col) {
    m_nGrid = grid;
    m_nRow = row;
    m_nCol = col;
  }
  // Storing: the remembered list index into the record, the grids, then
  // the dialog's controls (the list index last). Loading the other way
  // round; with the module "M1" the approximate loads are forced.
  BOOL UpdatePageData(BOOL save);
  // The controls shown for the storey's slabs and the chosen way of
  // entering the loads; a storey without slab has no slab loads.
  void UpdateLayout();
  bool IsBelow() const { return m_bBelow; }
  // True when the storey has a left or right slab with a span.
  bool HasSlab() const;
  CWandData* GetMainData() const { return m_pData; }

  CWandLastGrid1 m_Grid1;
  CWandLastGrid2 m_Grid2;
  CWandLastGrid3 m_Grid3;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnListChanged();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_bBelow = false;
  bool m_bAbove = false;
  int m_nListIndex = 0;
  int* m_pLastErmittlung = nullptr;   // the working copy's, not owned
  int m_nGrid = -1, m_nRow = -1, m_nCol = -1;
  CWandData m_copy;
  WandGesXRecord* m_pRecord = nullptr;   // the working copy's storey
};
