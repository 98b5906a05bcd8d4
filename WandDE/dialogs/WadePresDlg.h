// The bearing-pressure page (tab "Auflagerpressung", module "M8"): the
// pressure under a support that bears on a wall, with an optional
// underpinning and concrete pad. Grid01 lists the entries; the value grids
// edit the current entry: the wall, its masonry, the output, the masonry of
// the underpinning and the partial safety factors; under the Eurocode norms
// two Eurocode material grids take the places of the masonry grids. Two
// buttons open the pop-ups of the load and of the underpinning and pad; two
// radios choose the bearing direction.
#pragma once

#include "WadeEntryListGrid.h"
#include "WadePresGridForMate.h"
#include "WadeValueGrids.h"
#include "WandMateECGrid.h"

constexpr UINT IDD_WADE_PRES = 10017;
constexpr int IDC_PRES_GRID01 = 28627;
constexpr int IDC_PRES_GRID02 = 28628;
constexpr int IDC_PRES_GRID04 = 28629;
constexpr int IDC_PRES_GRID05 = 28631;
constexpr int IDC_PRES_GRID06 = 28634;
constexpr int IDC_PRES_GRID07 = 28635;
constexpr int IDC_PRES_EC = 28657;
constexpr int IDC_PRES_EC_UNDER = 28658;
constexpr int IDC_PRES_ALONG = 28632;
constexpr int IDC_PRES_ACROSS = 28633;
constexpr int IDC_PRES_LOAD = 28647;
constexpr int IDC_PRES_PAD = 28648;

inline constexpr char kPresSection[] = "WandDEPres";

// The bearing-pressure entries, with a fifth command that inserts an
// all-zero entry.
class CWadePresGrid01 : public CWadeInsertingListGrid<WadePresItem> {
 public:
  explicit CWadePresGrid01(CDlgBaseWade* page)
      : CWadeInsertingListGrid<WadePresItem>(page, &CWadeData::pres, &WadePresItem::lnp, kPresSection, "Pressung",
                                             "Neue Pressung einfügen") {}
  // The cell states and the menu of every row again.
  void RefreshRows() { RefreshCellStates(); BuildMenu(); }
};

class CWadePresValueGrid : public CWadeEntryValueGrid<WadePresItem> {
 public:
  CWadePresValueGrid() : CWadeEntryValueGrid<WadePresItem>(&CWadeData::pres, kPresSection) {}
};

// The wall: thickness, height, unit weight, plaster.
class CWadePresGrid02 : public CWadePresValueGrid {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCellSelecting(int row, int col) override;
  void EnableInput(BOOL enable);
};

// The masonry of the wall.
class CWadePresGrid04 : public CWadePresGridForMate {
 public:
  explicit CWadePresGrid04(CQORGridCtrlWade* underpinning)
      : CWadePresGridForMate(kPresSection, "Material", true, false), m_pUnderpinning(underpinning) {}

 protected:
  bool GetFields(Fields& fields) override;
  void OnMasonryKindChanged() override;

 private:
  CQORGridCtrlWade* m_pUnderpinning;
};

// The masonry of the underpinning: the wall's kind, the class "keine" first.
class CWadePresGrid06 : public CWadePresGridForMate {
 public:
  CWadePresGrid06() : CWadePresGridForMate(kPresSection, "Material für die Untermauerung", false, true) {}

 protected:
  bool GetFields(Fields& fields) override;
};

// Output: system graphic, 2D and 3D sketch, result sketch.
class CWadePresGrid05 : public CWadePressureOutputGrid<WadePresItem> {
 public:
  CWadePresGrid05() : CWadePressureOutputGrid<WadePresItem>(&CWadeData::pres, kPresSection) {}
};

// Partial safety factors: permanent, variable.
class CWadePresGrid07 : public CWadeSafetyGrid<WadePresItem> {
 public:
  CWadePresGrid07() : CWadeSafetyGrid<WadePresItem>(&CWadeData::pres, kPresSection) {}
};

class CWadePresDlg : public CWadePageBase {
 public:
  explicit CWadePresDlg(CWnd* parent = NULL);

  BOOL UpdateData(BOOL save = TRUE) override;
  void UpdateControls() override;
  void ShowNormGrids() override;
  void EnableEntryGrids(BOOL hasEntry) override;
  WadePageTarget LookupTarget(WadePickGrid which) override;
  // The load dialog with that cell focused (-1, -1: none).
  void OpenLoadDlg(int row, int col) override;

  int m_nDirection = 0;   // 0 in wall direction, 1 across the wall
  CWadePresGrid01 m_Grid01{this};
  CWadePresGrid02 m_Grid02;
  CWadePresGrid06 m_Grid06;
  CWadePresGrid04 m_Grid04{&m_Grid06};
  CWadePresGrid05 m_Grid05;
  CWadePresGrid07 m_Grid07;
  CWandMateECGrid m_ECGrid;
  CWandMateECGridUntermauerung m_ECGridUnder;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDirection();
  afx_msg void OnBelastung();
  afx_msg void OnKissen();

  DECLARE_MESSAGE_MAP()
};
