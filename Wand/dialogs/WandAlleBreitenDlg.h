// The effective-widths dialog of the additional functions: every effective
// width of the three storeys in one grid, edited on a working copy that OK
// copies back.
#pragma once

#include "DlgBaseWand.h"

#include <WandData.h>

class CWandAlleBreitenGrid01 : public CQORGridCtrlWand {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  // The slab rows are editable exactly while their storey has that slab.
  void UpdateEnabling();
};

class CWandAlleBreitenDlg : public CDlgBaseWand {
 public:
  explicit CWandAlleBreitenDlg(CWnd* parent = NULL);

  CWandAlleBreitenGrid01 m_Grid;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CWandData m_copy;
};
