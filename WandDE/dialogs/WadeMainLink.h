// What the preview window asks of the main dialog that owns its data object.
// The main dialog is optional for the preview (a data object without one,
// or one that is going away); every call then does nothing and answers
// FALSE or null.
#pragma once

#include <afx.h>

class CWadeData;
class CWnd;
class CPlotwerk2D;

// The main dialog's UpdateData(save): every page stores (TRUE) or loads.
BOOL WadeMainUpdateData(CWadeData& data, BOOL save);
// The main dialog selects its results tab (9); that calculates when the
// results page was not shown.
void WadeMainSelectResultsTab(CWadeData& data);
// The control page's UpdateData(save): the sketch options that the
// preview's menu commands change are stored before and loaded after.
BOOL WadeMainUpdateControlPage(CWadeData& data, BOOL save);
// The data object of a window that passed the class test of the host
// actions (a main dialog); null for any other window.
CWadeData* WadeMainDataOf(CWnd* mainDlg);
// The main dialog's results page takes the preview's result sketch (null:
// lets go of it) and the data object's result lists.
void WadeMainTakeResultSketch(CWadeData& data, CPlotwerk2D* sketch);
