// The editor's commands that open its dialogs: search and replace, tables,
// the formula overview, macros, settings and the database import.
#include "PagixSubDlg.h"

#include <PagixSubData.h>

#include "PagixDlgFormula.h"
#include "PagixDlgReplace.h"
#include "PagixDlgSearch.h"
#include "PagixDlgSettings.h"
#include "PagixDlgVBS.h"
#include "PagixGridDlg.h"
#include "PagixMatDlg.h"

void CPagixSubDlg::OnSearch() {
  if (!m_pData) return;
  CPagixDlgSearch dlg(this);
  dlg.m_bMatchCase = m_pData->bCase;
  dlg.m_bWholeWord = m_pData->bWord;
  dlg.m_nDirection = m_pData->bDirection;
  dlg.m_strSearch = m_pData->searchStr;
  dlg.DoModal();
}

void CPagixSubDlg::OnReplace() {
  if (!m_pData) return;
  CPagixDlgReplace dlg(this);
  dlg.m_bMatchCase = m_pData->bCase;
  dlg.m_bWholeWord = m_pData->bWord;
  dlg.m_nDirection = m_pData->bDirection;
  dlg.m_strSearch = m_pData->searchStr;
  dlg.m_strReplace = m_pData->replaceStr;
  dlg.DoModal();
}

void CPagixSubDlg::OnFindNext() {}

void CPagixSubDlg::OnReplaceAgain() {}

void CPagixSubDlg::OnNewTable() {
  if (!m_pData) return;
  CPagixGridDlg dlg(this);
  dlg.DoModal();
}

void CPagixSubDlg::OnChangeTable() {
  if (!m_pData) return;
  CPagixGridDlg dlg(this);
  dlg.DoModal();
}

void CPagixSubDlg::OnFormulaOverview() {
  if (!m_pData) return;
  CPagixFormulaArray formulas;
  CPagixDlgFormula dlg(this);
  dlg.m_pFormulas = &formulas;
  dlg.m_pExportValues = &m_pData->exportValues;
  dlg.m_pInputValues = &m_pData->inputValues;
  dlg.DoModal();
  m_Editor.SetFocus();
}

void CPagixSubDlg::OnMacros() {
  if (!m_pData) return;
  CPagixDlgVBS dlg(this);
  GetPagixMacroFileNames(dlg.m_strQorMacroFile, dlg.m_strUserMacroFile);
  dlg.m_strMacroText = m_pData->macroText;
  dlg.m_nSession = m_pData->scriptSession;
  dlg.DoModal();
}

void CPagixSubDlg::OnSettings() {
  if (!m_pData) return;
  CPagixDlgSettings dlg(this);
  dlg.m_nStartPage = m_pData->iPage;
  dlg.DoModal();
}

void CPagixSubDlg::OnDatabaseImport() {
  if (!m_pData) return;
  CPagixMatDlg dlg(this);
  dlg.m_pData = m_pData;
  dlg.DoModal();
}
