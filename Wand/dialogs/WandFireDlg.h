// The fire-protection dialog of the Eurocode norms: the fire-resistance
// rating the wall must reach, the fire criterion and the number of plastered
// sides, edited in one list grid straight on the position (nothing reaches it
// before OK). F1 opens the module's help file.
#pragma once

#include "WandDlgIds.h"

#include <SimpleGrid.h>
#include <afxwin.h>

class CWandData;

class CWandFireDlg : public CDialog {
 public:
  explicit CWandFireDlg(CWnd* parent = NULL);

  // The position edited; the opener sets it before the dialog runs. Without
  // one the dialog shows an empty grid and OK changes nothing.
  void SetData(CWandData* data) { m_pData = data; }

  CSimpleGrid m_Grid;
  CStringArray m_arRatings;     // "kein Brandschutznachweis", "R30" .. "R180"
  CStringArray m_arCriteria;    // R, REI, REIM

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  DECLARE_MESSAGE_MAP()

 private:
  CWandData* m_pData = nullptr;   // not owned
};
