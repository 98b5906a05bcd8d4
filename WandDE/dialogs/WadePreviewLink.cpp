// The main dialog's requests to the preview window, which need not exist:
// without one they do nothing.
#include "WadePreviewLink.h"

#include "WadePreviewDlg.h"

#include <WadeData.h>

void WadePreviewSelectTab(CWadeData& data, int tab, BOOL redraw) {
  if (CWadePreviewDlg* preview = data.GetPreviewDlg()) preview->SelectTab(tab, redraw);
}

void WadePreviewSelectRemembered(CWadeData& data) {
  if (CWadePreviewDlg* preview = data.GetPreviewDlg()) preview->SelectTab(preview->GetRememberedTab(), TRUE);
}

void WadePreviewUpdateData(CWadeData& data, BOOL save) {
  CWadePreviewDlg* preview = data.GetPreviewDlg();
  if (preview && preview->GetSafeHwnd()) preview->UpdateData(save);
}

void WadePreviewForgetData(CWadeData& data) {
  CWadePreviewDlg* preview = data.GetPreviewDlg();
  if (!preview) return;
  data.ForgetWindows(nullptr, preview);
  preview->SetData(nullptr);
}
