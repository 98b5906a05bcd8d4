#include "WadeBeamGrids.h"

BOOL CWadeBeamPage::UpdateData(BOOL save) {
  if (!m_hWnd) return FALSE;
  const BOOL result = CWadePageBase::UpdateData(save);
  for (CQORGridCtrlWade* grid : ExchangeOrder())
    if (grid) grid->ExchangeData(save);
  // The Eurocode grid is pointed at the current entry's record at every
  // exchange and holds none without an entry, so it never edits a record
  // that moved or was erased.
  CWandMateECGrid& eurocode = EurocodeGrid();
  if (eurocode.m_hWnd) {
    WadeMateEC* record = CurrentMateEC();
    // Cells that showed another record are not stored into this one.
    const bool same = record == eurocode.GetRecord();
    eurocode.SetRecord(record);
    if (record) eurocode.ExchangeData(save && same ? TRUE : FALSE);
  }
  ShowNormGrids();
  return result;
}

void CWadeBeamPage::ShowNormGrids() {
  if (!m_hWnd || !m_pData) return;
  const bool eurocode = m_pData->m_nNorm == 35 || m_pData->m_nNorm == 36;
  CQORGridCtrl& safety = SafetyGrid();
  if (safety.m_hWnd) safety.ShowWindow(m_pData->bPartialSafety && !eurocode ? SW_SHOW : SW_HIDE);
  if (EurocodeGrid().m_hWnd) EurocodeGrid().ShowWindow(eurocode ? SW_SHOW : SW_HIDE);
  if (DinGrid().m_hWnd) DinGrid().ShowWindow(eurocode ? SW_HIDE : SW_SHOW);
}

void CWadeBeamPage::UpdateControls() {
  if (!m_hWnd || !m_pData) return;
  EnableValueGrids(HasEntries(), true);
  ShowNormGrids();
}
