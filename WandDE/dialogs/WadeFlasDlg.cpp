#include "WadeThinPages.h"

WADE_THIN_PAGE_TEMPLATE(wade_flas_dlg, IDD_WADE_FLAS, "Flachsturz")

CWadeFlasDlg::CWadeFlasDlg(CWnd* parent) : CWadeThinPage(IDD_WADE_FLAS, "WandDEFlas", parent) {}
