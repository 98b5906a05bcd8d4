// The main dialog of this build has no pages yet: the preview's requests find
// nothing to store, load or select, and no window yields a data object.
#include "WadeMainLink.h"

BOOL WadeMainUpdateData(CWadeData& /*data*/, BOOL /*save*/) { return FALSE; }

void WadeMainSelectResultsTab(CWadeData& /*data*/) {}

BOOL WadeMainUpdateControlPage(CWadeData& /*data*/, BOOL /*save*/) { return FALSE; }

CWadeData* WadeMainDataOf(CWnd* /*mainDlg*/) { return nullptr; }

void WadeMainTakeResultSketch(CWadeData& /*data*/, CPlotwerk2D* /*sketch*/) {}
