// The storey pages (tabs 3 and 4): the wall of the storey above or below the
// verified wall, its slabs left and right, the ring beam and (below only)
// the fixing in a foundation, edited in place in WandGesXRecord. One page
// class serves both; the storey-above and storey-below pages differ in
// their template, control ids and run-time class, by which the common code
// tells them apart.
#pragma once

#include "DlgBaseWand.h"

struct WandGesXRecord;
class CWandGesXDlg;

// The common part of the four storey grids: the record and the page.
class CWandGesXGridBase : public CQORGridCtrlWand {
 public:
  WandGesXRecord* m_pRecord = nullptr;   // not owned
  CWandGesXDlg* m_pPage = nullptr;       // wall and slab grids only
  // The sketch element code of the storey's first element (10 below, 17
  // above); the grids' codes follow from it.
  int SketchBase() const;

 protected:
  bool Ready() const { return HasData() && m_pRecord; }
};

class CWandGesXGrid1 : public CWandGesXGridBase {   // the wall
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnCellSelecting(int row, int col) override;
  // The thickness is read-only and empty while the wall has no height.
  void UpdateEnabling();
};

class CWandGesXGrid2 : public CWandGesXGridBase {   // the slabs
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnCheckChanged(int row, int col) override;
  void OnComboSelected(int row, int col, int index) override;
  void OnButtonClicked(int row, int col) override;
  void OnCellSelecting(int row, int col) override;
  // Rows 2 to 5 of a side are editable exactly while its slab exists.
  void UpdateEnabling();

 private:
  void Load();
};

class CWandGesXGrid3 : public CWandGesXGridBase {   // the foundation
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
};

class CWandGesXGrid4 : public CWandGesXGridBase {   // the ring beam
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnCheckChanged(int row, int col) override;
  // Selecting a ring-beam cell neither marks a row nor clears the linked
  // grids' selection.
  void OnCellSelecting(int, int) override {}
  void UpdateEnabling();

 private:
  void Load();
};

#define QOR_WAND_STOREY_GRID(name, base)   \
  class name : public base {                \
    DECLARE_DYNCREATE(name)                 \
  };
QOR_WAND_STOREY_GRID(CWandGesoGrid1, CWandGesXGrid1)
QOR_WAND_STOREY_GRID(CWandGesoGrid2, CWandGesXGrid2)
QOR_WAND_STOREY_GRID(CWandGesoGrid3, CWandGesXGrid3)
QOR_WAND_STOREY_GRID(CWandGesoGrid4, CWandGesXGrid4)
QOR_WAND_STOREY_GRID(CWandGesuGrid1, CWandGesXGrid1)
QOR_WAND_STOREY_GRID(CWandGesuGrid2, CWandGesXGrid2)
QOR_WAND_STOREY_GRID(CWandGesuGrid3, CWandGesXGrid3)
QOR_WAND_STOREY_GRID(CWandGesuGrid4, CWandGesXGrid4)
#undef QOR_WAND_STOREY_GRID

class CWandGesXDlg : public CWandPageDlg {
  DECLARE_DYNAMIC(CWandGesXDlg)
 public:
  ~CWandGesXDlg() override;
  CWandGesXDlg(const CWandGesXDlg&) = delete;
  CWandGesXDlg& operator=(const CWandGesXDlg&) = delete;

  // Exchanges the four grids, enables them and, with `withVisibility`,
  // decides whether the foundation grid shows; then the page's controls.
  BOOL UpdateData(BOOL save, BOOL withVisibility);
  void UpdateControls();
  virtual void UpdatePageData(BOOL /*save*/) {}
  // The foundation grid shows for the storey below without wall and slabs.
  void UpdateFoundation();
  bool IsBelow() const;
  WandGesXRecord* Record() const;
  // Runs the storey's load dialog on the data object with that cell
  // selected first (grid 1 exact, 2 approximate, 3 further loads; -1 none);
  // afterwards the sketches and the page are redrawn.
  void OpenLoadDialog(int grid, int row, int col);

  CWandGesXGrid1* m_pGrid1;
  CWandGesXGrid2* m_pGrid2;
  CWandGesXGrid3* m_pGrid3;
  CWandGesXGrid4* m_pGrid4;

 protected:
  CWandGesXDlg(UINT templateId, bool below, CWnd* parent);
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnMaterial();
  afx_msg void OnLoad();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateRingBeam();
  const int* m_ids;   // wall, slab, foundation, ring-beam grid controls
};

class CWandGesoDlg : public CWandGesXDlg {
  DECLARE_DYNCREATE(CWandGesoDlg)
 public:
  explicit CWandGesoDlg(CWnd* parent = NULL);
};

class CWandGesuDlg : public CWandGesXDlg {
  DECLARE_DYNCREATE(CWandGesuDlg)
 public:
  explicit CWandGesuDlg(CWnd* parent = NULL);
};
