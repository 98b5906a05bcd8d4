// The load pop-up of the bearing-pressure page ("Belastung"): size and
// place of the load, the support forces (typed in, or taken over from the
// result of a vault, lintel or flat lintel of another position), the
// additional line load. It edits a working copy of the position and copies
// it back on OK only; a take-over that failed makes OK ask first.
#pragma once

#include "DlgBaseWade.h"

#include <ComboItemList.h>

#include <memory>

constexpr UINT IDD_WADE_PRES_LAST = 10022;
constexpr int IDC_PRES_LAST_GRID01 = 28648;

inline constexpr char kPresLastSection[] = "WandDEPresLast";

class CWadePresLastGrid01 : public CQORGridCtrlWade {
 public:
  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnCheckChanged(int row, int col) override;
  void OnComboSelected(int row, int col, int index) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void OnMenuCommand(int row, int col, UINT id) override;

  // The rows of the norm and of the force source.
  void ShowRows();
  // The elements of the chosen source position into row 9, column 2.
  void FillElementList();
  // The support forces of the current entry from the calculated source
  // element; on failure the forces stay and the pending message is set.
  void ImportSupportForces();
  // "Lastübernahme" on a force or line-load cell.
  void OnTakeOverValue(int row, int col);

  const CString& PendingMessage() const { return m_strPending; }
  const CComboItemList& Positions() const { return m_positions; }
  const CComboItemList& Elements() const { return m_elements; }

 private:
  WadePresItem* Entry() { return m_pData ? m_pData->pres.Current() : nullptr; }
  // The stored source is offered also when the folder lacks it, while the
  // entry still names the source it had when the dialog opened.
  bool KeepsStoredSource() const;

  CComboItemList m_sources, m_positions, m_elements, m_sides;
  CString m_strPending;
  int m_nOpenedKind = 0;
  CString m_strOpenedPosition;
};

class CWadePresLastDlg : public CDlgBaseWade {
 public:
  explicit CWadePresLastDlg(CWnd* parent = NULL);

  CWadeData& WorkingCopy() { return *m_pCopy; }

  CWadePresLastGrid01 m_Grid01;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::unique_ptr<CWadeData> m_pCopy;
};
