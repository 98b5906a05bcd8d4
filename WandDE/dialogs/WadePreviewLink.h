// What the main dialog asks of the preview window: which of its tabs shows.
// The preview window is optional (the host may not have made one, or it is
// gone); every call does nothing without one.
#pragma once

#include <afx.h>

class CWadeData;

// Selects a tab of the preview (0 3D, 1 2D, 2 output, 3 results); with
// `redraw` its page is drawn again.
void WadePreviewSelectTab(CWadeData& data, int tab, BOOL redraw);
// Leaving the results tab: the preview shows again the tab it showed before
// its results tab, drawn again.
void WadePreviewSelectRemembered(CWadeData& data);
// The main dialog is going away: the preview forgets its data object.
void WadePreviewForgetData(CWadeData& data);
