#include "WadeThinPages.h"

WADE_THIN_PAGE_TEMPLATE(wade_stur_dlg, IDD_WADE_STUR, "Sturz")

CWadeSturDlg::CWadeSturDlg(CWnd* parent) : CWadeThinPage(IDD_WADE_STUR, "WandDEStur", parent) {}
