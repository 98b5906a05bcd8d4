#include "WadeThinPages.h"

WADE_THIN_PAGE_TEMPLATE(wade_tfpr_dlg, IDD_WADE_TFPR, "Teilflächenpressung")

CWadeTfprDlg::CWadeTfprDlg(CWnd* parent) : CWadeThinPage(IDD_WADE_TFPR, "WandDETfpr", parent) {}
