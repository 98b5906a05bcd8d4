// The page of the lintel and the flat lintel: the entry list, geometry,
// loading (directly or through arch action), material (or, under the
// Eurocode norms, the Eurocode material grid), output and partial safety
// factors of the current entry. The two pages differ in their entry kind,
// section, control ids and a few texts and reactions, which their grids
// carry.
#pragma once

#include "WadeBeamGrids.h"

// The control ids of a lintel page.
struct WadeLintelIds {
  int grid01, grid02, grid03, grid04, grid05, grid06, eurocode;
};

// The grids that a sketch pick or an input check addresses on the page.
struct WadeLintelTargets {
  WadePickGrid geometry, loading, material;
};

template <class Item, class Grid01, class Grid02, class Grid03, class Grid04, class Grid05, class Grid06>
class CWadeLintelPage : public CWadeBeamPage {
 public:
  using ListMember = WadeEntryList<Item> CWadeData::*;

  CWadeLintelPage(UINT templateId, CWnd* parent, const char* section, ListMember list, WadeLintelIds ids,
                  WadeLintelTargets targets)
      : CWadeBeamPage(templateId, parent), m_section(section), m_list(list), m_ids(ids), m_targets(targets) {}

  WadePageTarget LookupTarget(WadePickGrid which) override {
    WadePageTarget target;
    if (which == m_targets.geometry) target.grid = &m_Grid02;
    else if (which == m_targets.loading) target.grid = &m_Grid03;
    else if (which == m_targets.material) target.grid = &m_Grid04;
    else if (which == WadePickGrid::MateECGrid) target.grid = &m_GridEC;
    return target;
  }

  Grid01 m_Grid01{this};
  Grid02 m_Grid02;
  Grid03 m_Grid03;
  Grid04 m_Grid04;
  Grid05 m_Grid05;
  Grid06 m_Grid06;
  CWandMateECGrid m_GridEC;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CWadeBeamPage::DoDataExchange(pDX);
    DDX_Control(pDX, m_ids.grid01, m_Grid01);
    DDX_Control(pDX, m_ids.grid02, m_Grid02);
    DDX_Control(pDX, m_ids.grid03, m_Grid03);
    DDX_Control(pDX, m_ids.grid04, m_Grid04);
    DDX_Control(pDX, m_ids.grid05, m_Grid05);
    DDX_Control(pDX, m_ids.grid06, m_Grid06);
    DDX_Control(pDX, m_ids.eurocode, m_GridEC);
  }
  BOOL OnInitDialog() override {
    CWadeBeamPage::OnInitDialog();
    WadeDlgTranslateWindow(m_section, m_hWnd);
    for (CQORGridCtrlWade* grid : ExchangeOrder()) AttachGrid(grid, m_pData);
    AttachGrid(&m_GridEC, m_pData);
    m_GridEC.SetRecord(CurrentMateEC());
    LinkGrids(&m_Grid01, &m_Grid02, &m_Grid03, &m_Grid04, &m_Grid05, &m_Grid06);
    return FALSE;
  }

  std::vector<CQORGridCtrlWade*> ExchangeOrder() override {
    return {&m_Grid01, &m_Grid02, &m_Grid03, &m_Grid04, &m_Grid05, &m_Grid06};
  }
  CWadeDinMateGrid& DinGrid() override { return m_Grid04; }
  CWandMateECGrid& EurocodeGrid() override { return m_GridEC; }
  CQORGridCtrl& SafetyGrid() override { return m_Grid06; }
  WadeMateEC* CurrentMateEC() override {
    Item* e = m_pData ? (m_pData->*m_list).Current() : nullptr;
    return e ? &e->mateEC : nullptr;
  }
  bool HasEntries() override { return m_pData && !(m_pData->*m_list).entries.empty(); }
  void EnableValueGrids(BOOL enable, bool withSafety) override {
    if (!m_hWnd || !m_pData) return;
    m_Grid02.EnableInput(enable);
    m_Grid03.EnableInput(enable);
    m_Grid04.EnableInput(enable);
    m_Grid05.EnableInput(enable);
    if (withSafety) m_Grid06.EnableInput(enable);
    if (enable) {
      // The cells show the current entry again.
      m_Grid02.ExchangeData(FALSE);
      m_Grid03.ExchangeData(FALSE);
      m_Grid05.ExchangeData(FALSE);
      if (withSafety) m_Grid06.ExchangeData(FALSE);
    }
  }

  const char* m_section;
  ListMember m_list;
  WadeLintelIds m_ids;
  WadeLintelTargets m_targets;
};
