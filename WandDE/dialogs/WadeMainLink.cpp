// The preview window's requests, answered by the main dialog that the data
// object records; without one they do nothing.
#include "WadeMainLink.h"

#include "WadeDlg.h"

#include <ClassNames.h>

BOOL WadeMainUpdateData(CWadeData& data, BOOL save) {
  CWadeDlg* main = data.GetMainDlg();
  return main ? main->UpdateData(save) : FALSE;
}

void WadeMainSelectResultsTab(CWadeData& data) {
  if (CWadeDlg* main = data.GetMainDlg()) main->SelectTab(kWadeTabResults, &main->m_Tab);
}

BOOL WadeMainUpdateControlPage(CWadeData& data, BOOL save) {
  CWadeDlg* main = data.GetMainDlg();
  return main ? main->m_SteuDlg.UpdateData(save) : FALSE;
}

CWadeData* WadeMainDataOf(CWnd* mainDlg) {
  if (!mainDlg || !IsClassName(mainDlg, "CWadeDlg")) return nullptr;
  CWadeDlg* main = dynamic_cast<CWadeDlg*>(mainDlg);
  return main ? &main->GetData() : nullptr;
}

void WadeMainTakeResultSketch(CWadeData& data, CPlotwerk2D* sketch) {
  CWadeDlg* main = data.GetMainDlg();
  if (!main) return;
  main->m_ResultsDlg.SetResultSketch(sketch);
  main->m_ResultsDlg.SetResultLists(&data.resultLists);
}
