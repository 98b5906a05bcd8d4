// The vault page (tab "Gewölbe", module "M3"): the arch-action entries of
// the position. Grid01 lists the entries and chooses the current one;
// Grid02 to Grid06 edit the current entry in place: geometry, self weight,
// additional loads, output options and partial safety factors.
#pragma once

#include "WadeEntryListGrid.h"
#include "WadeValueGrids.h"

constexpr UINT IDD_WADE_WOEL = 10005;
constexpr int IDC_WOEL_GRID01 = 25752;
constexpr int IDC_WOEL_GRID02 = 28534;
constexpr int IDC_WOEL_GRID03 = 28536;
constexpr int IDC_WOEL_GRID04 = 28537;
constexpr int IDC_WOEL_GRID05 = 28532;
constexpr int IDC_WOEL_GRID06 = 28533;

inline constexpr char kWoelSection[] = "WandDEWoel";

class CWadeWoelDlg;

// The vault entries.
class CWadeWoelGrid01 : public CWadeEntryListGrid<WadeWoelItem> {
 public:
  explicit CWadeWoelGrid01(CDlgBaseWade* page)
      : CWadeEntryListGrid<WadeWoelItem>(page, &CWadeData::woel, &WadeWoelItem::lfw, kWoelSection, "Gewölbe") {}
};

// The value grids work on the current vault entry and do nothing without one.
class CWadeWoelValueGrid : public CWadeEntryValueGrid<WadeWoelItem> {
 public:
  CWadeWoelValueGrid() : CWadeEntryValueGrid<WadeWoelItem>(&CWadeData::woel, kWoelSection) {}
};

// Geometry: wall thickness, clear span, bearing width.
class CWadeWoelGrid02 : public CWadeWoelValueGrid {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int, int, preDefCellType) override { ExchangeData(TRUE); }
  void OnCellSelecting(int row, int col) override;
};

// Self weight: unit weight of the wall, plaster.
class CWadeWoelGrid03 : public CWadeWoelValueGrid {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnMenuCommand(int row, int col, UINT id) override;
};

// Additional loads: the ceiling load and the single load, each with its
// switch; the rows of the norm are shown.
class CWadeWoelGrid04 : public CWadeWoelValueGrid {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int, int, preDefCellType) override { ExchangeData(TRUE); }
  void OnCheckChanged(int, int) override { ExchangeData(TRUE); }
  void OnCellSelecting(int row, int col) override;
  void OnMenuCommand(int row, int col, UINT id) override;
  // Rows 2 to 5 follow the check of row 1, rows 7 to 11 that of row 6; then
  // the rows of the norm are shown; with `reload` the cells load again.
  void SetDependentCells(bool reload);
  // The switches editable and the value cells enabled (or all disabled and
  // emptied).
  void EnableInput(BOOL enable);
  // The load rows of the norm: the total loads under norm 9, their
  // permanent and variable parts with partial safety factors. With or
  // without an entry alike, so that the rows stay where they are when the
  // first entry is made.
  void ShowNormRows();
};

// Output: text, graphics, 2D and 3D sketches, result sketch.
class CWadeWoelGrid05 : public CWadeOutputGrid<WadeWoelItem> {
 public:
  CWadeWoelGrid05();
};

// Partial safety factors: permanent, variable.
class CWadeWoelGrid06 : public CWadeSafetyGrid<WadeWoelItem> {
 public:
  CWadeWoelGrid06() : CWadeSafetyGrid<WadeWoelItem>(&CWadeData::woel, kWoelSection) {}
};

class CWadeWoelDlg : public CWadePageBase {
 public:
  explicit CWadeWoelDlg(CWnd* parent = NULL);

  BOOL UpdateData(BOOL save = TRUE) override;
  void UpdateControls() override;
  void ShowNormGrids() override;
  void EnableEntryGrids(BOOL hasEntry) override;
  WadePageTarget LookupTarget(WadePickGrid which) override;

  CWadeWoelGrid01 m_Grid01{this};
  CWadeWoelGrid02 m_Grid02;
  CWadeWoelGrid03 m_Grid03;
  CWadeWoelGrid04 m_Grid04;
  CWadeWoelGrid05 m_Grid05;
  CWadeWoelGrid06 m_Grid06;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // The value grids enabled, or disabled with their value cells emptied.
  void EnableValueGrids(BOOL enable, bool withGrid06);
};
