// The ring-beam page (tab "Ringbalken", module "M6"): the ring-beam entries
// of the position. Grid01 lists the entries and chooses the current one;
// the value grids edit it in place: geometry, material (or, under the
// Eurocode norms, the Eurocode material grid), output and partial safety
// factors. The loads are edited in the load dialog behind "Belastung",
// which works on a copy of the position and brings it back on OK.
#pragma once

#include "WadeBeamGrids.h"

#include <memory>

constexpr UINT IDD_WADE_RIBA = 10016;
constexpr UINT IDD_WADE_RIBA_LAST = 10021;
constexpr int IDC_RIBA_GRID01 = 28615;
constexpr int IDC_RIBA_GRID02 = 28616;
constexpr int IDC_RIBA_GRID04 = 28617;
constexpr int IDC_RIBA_GRID05 = 28619;
constexpr int IDC_RIBA_GRID06 = 28645;
constexpr int IDC_RIBA_GRID_EC = 28618;
constexpr int IDC_RIBA_LOADS = 28646;
constexpr int IDC_RIBA_LAST_GRID = 28618;

inline constexpr char kRibaSection[] = "WandDERiba";
inline constexpr char kRibaLastSection[] = "WandDERibaLast";

class CWadeRibaGrid01 : public CWadeBeamListGrid<WadeRibaItem> {
 public:
  explicit CWadeRibaGrid01(CDlgBaseWade* page)
      : CWadeBeamListGrid<WadeRibaItem>(page, &CWadeData::riba, &WadeRibaItem::lnr, kRibaSection, "Ringbalken",
                                        false) {}
};

// Geometry: span, bearing, cross-section, insulation.
class CWadeRibaGrid02 : public CWadeBeamGeometryGrid<WadeRibaItem> {
 public:
  CWadeRibaGrid02();
};

// Material under the DIN norms.
class CWadeRibaGrid04 : public CWadeDinMateGridOf<WadeRibaItem> {
 public:
  CWadeRibaGrid04()
      : CWadeDinMateGridOf<WadeRibaItem>(kWadeRibaMateLayout, &CWadeData::riba, &WadeRibaItem::mat,
                                         &WadeRibaItem::kde) {}
};

class CWadeRibaGrid05 : public CWadeBeamOutputGrid<WadeRibaItem> {
 public:
  CWadeRibaGrid05() : CWadeBeamOutputGrid<WadeRibaItem>(&CWadeData::riba, kRibaSection) {}
};

class CWadeRibaGrid06 : public CWadeSafetyGrid<WadeRibaItem> {
 public:
  CWadeRibaGrid06() : CWadeSafetyGrid<WadeRibaItem>(&CWadeData::riba, kRibaSection) {}
};

class CWadeRibaDlg : public CWadeBeamPage {
 public:
  explicit CWadeRibaDlg(CWnd* parent = NULL);

  WadePageTarget LookupTarget(WadePickGrid which) override;

  CWadeRibaGrid01 m_Grid01{this};
  CWadeRibaGrid02 m_Grid02;
  CWadeRibaGrid04 m_Grid04;
  CWadeRibaGrid05 m_Grid05;
  CWadeRibaGrid06 m_Grid06;
  CWandMateECGrid m_GridEC;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // "Belastung": the load dialog on the position; the page is not reloaded.
  afx_msg void OnBelastung();

  std::vector<CQORGridCtrlWade*> ExchangeOrder() override {
    return {&m_Grid01, &m_Grid02, &m_Grid04, &m_Grid05, &m_Grid06};
  }
  CWadeDinMateGrid& DinGrid() override { return m_Grid04; }
  CWandMateECGrid& EurocodeGrid() override { return m_GridEC; }
  CQORGridCtrl& SafetyGrid() override { return m_Grid06; }
  WadeMateEC* CurrentMateEC() override;
  bool HasEntries() override { return m_pData && !m_pData->riba.entries.empty(); }
  void EnableValueGrids(BOOL enable, bool withSafety) override;

  DECLARE_MESSAGE_MAP()
};

// The loads of the current ring-beam entry, on the working copy.
class CWadeRibaLastGrid01 : public CQORGridCtrlWade {
 public:
  CWadeRibaLastGrid01() { SetGroupHeaderFlag(TRUE); }

  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCheckChanged(int, int) override { ExchangeData(TRUE); }
  void OnMenuCommand(int row, int col, UINT id) override;
  // Horizontal and vertical load under the old norm, their permanent and
  // variable parts under the norms with partial safety factors.
  void ShowNormRows();

 private:
  WadeRibaItem* Entry() { return m_pData ? m_pData->riba.Current() : nullptr; }
};

// "Belastung": edits a working copy of the whole position; OK copies it
// back, "Abbrechen" discards it.
class CWadeRibaLastDlg : public CDlgBaseWade {
 public:
  explicit CWadeRibaLastDlg(CWnd* parent = NULL);
  ~CWadeRibaLastDlg() override;

  CWadeData& WorkingCopy() { return *m_pCopy; }

  CWadeRibaLastGrid01 m_Grid;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::unique_ptr<CWadeData> m_pCopy;
};
