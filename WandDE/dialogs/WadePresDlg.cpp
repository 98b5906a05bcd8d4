#include "WadeThinPages.h"

WADE_THIN_PAGE_TEMPLATE(wade_pres_dlg, IDD_WADE_PRES, "Auflagerpressung")

CWadePresDlg::CWadePresDlg(CWnd* parent) : CWadeThinPage(IDD_WADE_PRES, "WandDEPres", parent) {}
