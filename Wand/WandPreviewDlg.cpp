#include "WandPreviewDlg.h"

void CWandPreviewDlg::RestoreView3D(CWandPreviewDlg* preview) {
  if (!preview) return;
  // The preview's 3D page takes the view over once the page exists.
}

void CWandPreviewDlg::SelectTab(int, bool) {
  // The pages come with the preview window's views.
}
