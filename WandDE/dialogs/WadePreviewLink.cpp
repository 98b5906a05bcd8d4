// The preview window of this build keeps no tabs of its own yet: the main
// dialog's requests find nothing to select, and the preview holds no
// pointer to the data object that it would have to forget.
#include "WadePreviewLink.h"

#include <WadeData.h>

void WadePreviewSelectTab(CWadeData& data, int /*tab*/, BOOL /*redraw*/) { (void)data.GetPreviewDlg(); }

void WadePreviewSelectRemembered(CWadeData& data) { (void)data.GetPreviewDlg(); }

void WadePreviewForgetData(CWadeData& data) { (void)data.GetPreviewDlg(); }
