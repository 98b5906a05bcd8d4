// The control page of the main dialog.
#pragma once

#include "DlgBaseWand.h"

#include <WandData.h>

// The control page (tab 1): the norm, the kind of verification and the
// output switches, edited on the position itself; the buttons open the
// general settings, the output, the fire-protection and the
// partial-safety-factor dialogs.
class CWandSteuDlg : public CWandPageDlg {
 public:
  explicit CWandSteuDlg(CWnd* parent = NULL);

  // The norm through the radio index (codes 9, 10, 35, 36; another code
  // checks no radio button and is kept), the options, then the
  // partial-safety flag that follows the norm and the controls it shows.
  BOOL UpdateData(BOOL save);
  // For a position just read: the page from the data, the norm handling,
  // the sketches.
  void UpdateControls();

  int m_nNormRadio = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Shows the controls of the norm set and names the output button.
  void ShowNormControls();
  // Saves the page and clears the input fingerprint.
  afx_msg void OnNormChanged();
  afx_msg void OnOptionChanged();
  afx_msg void OnGeneral();
  afx_msg void OnOutputOptions();
  afx_msg void OnFireProtection();
  afx_msg void OnPartialSafetyFactors();
  DECLARE_MESSAGE_MAP()
};
