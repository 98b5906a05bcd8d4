// The control page of the main dialog.
#pragma once

#include "DlgBaseWand.h"

#include <WandData.h>

// The control page (tab 1): so far its template and the exchange of the
// norm and the options with the data object; its buttons come with the
// output, fire and safety-factor dialogs.
class CWandSteuDlg : public CWandPageDlg {
 public:
  explicit CWandSteuDlg(CWnd* parent = NULL);

  // The norm through the radio index (codes 9, 10, 35, 36), the options,
  // then the partial-safety flag that follows the norm.
  BOOL UpdateData(BOOL save);

  int m_nNormRadio = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
