// The output dialog of the control page: which result graphics (DIN norms)
// or which output parts (Eurocode norms) go into the result document, with
// presets; edited on a working copy that OK copies back.
#pragma once

#include "DlgBaseWand.h"

#include <WandData.h>

class CWandSteuAusgDlg;

// One check box per output switch; the rows follow the working copy's norm.
class CWandSteuAusgGrid01 : public CQORGridCtrlWand {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  // A ticked or unticked box makes the choice the user's own: the preset
  // list shows "benutzerdef.".
  void OnCheckChanged(int row, int col) override;

  CWandSteuAusgDlg* m_pDlg = nullptr;   // not owned
};

class CWandSteuAusgDlg : public CDlgBaseWand {
 public:
  explicit CWandSteuAusgDlg(CWnd* parent = NULL);

  // Presets in list order: user-defined, minimal, optimal, maximal.
  enum { kUserDefined, kMinimal, kOptimal, kMaximal, kPresetCount };
  // With `apply`, a preset 1-3 writes its switches into the working copy;
  // then the list shows the preset and the grid the switches.
  void ApplyPreset(int preset, BOOL apply);
  CWandData& GetWorkingCopy() { return m_copy; }

  CWandSteuAusgGrid01 m_Grid;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPresetSelected();
  DECLARE_MESSAGE_MAP()

 private:
  CWandData m_copy;
};
