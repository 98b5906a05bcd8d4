// The reinforced-masonry page (tab "Bewehrtes Mauerwerk", module "M7"):
// Grid01 lists the members; the value grids edit the current one: its
// cross-section, internal forces (by the norm: N, Q, M or their permanent
// and variable parts), masonry and reinforcing steel, output and partial
// safety factors; under the Eurocode norms the Eurocode material grid
// takes the place of the material grid. Two radios choose between a wall
// loaded in its plane ("Scheibe") and across it ("Platte").
#pragma once

#include "WadeDinMateGrid.h"
#include "WadeEntryListGrid.h"
#include "WadeValueGrids.h"
#include "WandMateECGrid.h"

constexpr UINT IDD_WADE_BEMA = 10019;
constexpr int IDC_BEMA_GRID01 = 28620;
constexpr int IDC_BEMA_GRID02 = 28622;
constexpr int IDC_BEMA_GRID03 = 28623;
constexpr int IDC_BEMA_GRID04 = 28624;
constexpr int IDC_BEMA_GRID05 = 28621;
constexpr int IDC_BEMA_GRID06 = 28627;
constexpr int IDC_BEMA_EC = 28656;
constexpr int IDC_BEMA_SCHEIBE = 28625;
constexpr int IDC_BEMA_PLATTE = 28626;

inline constexpr char kBemaSection[] = "WandDEBema";

extern const WadeDinMateLayout kWadeBemaMateLayout;

// The members, with a fifth command that inserts a reset member.
class CWadeBemaGrid01 : public CWadeInsertingListGrid<WadeBemaItem> {
 public:
  explicit CWadeBemaGrid01(CDlgBaseWade* page)
      : CWadeInsertingListGrid<WadeBemaItem>(page, &CWadeData::bema, &WadeBemaItem::lfb, kBemaSection, "Mauerwerk",
                                             "Neues Mauerwerk einfügen") {}

 protected:
  void ResetEntry(WadeBemaItem& entry) override { entry.Reset(); }
};

class CWadeBemaValueGrid : public CWadeEntryValueGrid<WadeBemaItem> {
 public:
  CWadeBemaValueGrid() : CWadeEntryValueGrid<WadeBemaItem>(&CWadeData::bema, kBemaSection) {}
};

// Cross-section: width, depth, effective depth.
class CWadeBemaGrid02 : public CWadeBemaValueGrid {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int, int, preDefCellType) override { ExchangeData(TRUE); }
  void OnCellSelecting(int row, int col) override;
};

// Internal forces: N, Q, M under norm 9, their permanent and variable parts
// under the norms with partial safety factors.
class CWadeBemaGrid03 : public CWadeBemaValueGrid {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellChanged(int, int, preDefCellType) override { ExchangeData(TRUE); }
  void OnCellSelecting(int row, int col) override;
  void OnMenuCommand(int row, int col, UINT id) override;
  void ShowNormRows();
};

// Masonry and reinforcing steel.
class CWadeBemaGrid04 : public CWadeDinMateGridOf<WadeBemaItem> {
 public:
  CWadeBemaGrid04()
      : CWadeDinMateGridOf<WadeBemaItem>(kWadeBemaMateLayout, &CWadeData::bema, &WadeBemaItem::mauer,
                                         &WadeBemaItem::kd2) {}

 protected:
  void UpdateStrengthLabels() override;
};

// Output: bending and shear texts, system graphic, sketches.
class CWadeBemaGrid05 : public CWadeOutputGrid<WadeBemaItem> {
 public:
  CWadeBemaGrid05();
};

// Partial safety factors: permanent, variable.
class CWadeBemaGrid06 : public CWadeSafetyGrid<WadeBemaItem> {
 public:
  CWadeBemaGrid06() : CWadeSafetyGrid<WadeBemaItem>(&CWadeData::bema, kBemaSection) {}
};

class CWadeBemaDlg : public CWadePageBase {
 public:
  explicit CWadeBemaDlg(CWnd* parent = NULL);

  BOOL UpdateData(BOOL save = TRUE) override;
  void UpdateControls() override;
  void ShowNormGrids() override;
  void EnableEntryGrids(BOOL hasEntry) override;
  WadePageTarget LookupTarget(WadePickGrid which) override;

  int m_nSystem = 1;   // 0 "Scheibe", 1 "Platte"
  CWadeBemaGrid01 m_Grid01{this};
  CWadeBemaGrid02 m_Grid02;
  CWadeBemaGrid03 m_Grid03;
  CWadeBemaGrid04 m_Grid04;
  CWadeBemaGrid05 m_Grid05;
  CWadeBemaGrid06 m_Grid06;
  CWandMateECGrid m_ECGrid;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnScheibePlatte();
  // The value grids enabled, or disabled with their value cells emptied.
  void EnableValueGrids(BOOL enable, bool withGrid06);

  DECLARE_MESSAGE_MAP()
};
