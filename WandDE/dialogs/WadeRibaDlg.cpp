#include "WadeThinPages.h"

WADE_THIN_PAGE_TEMPLATE(wade_riba_dlg, IDD_WADE_RIBA, "Ringbalken")

CWadeRibaDlg::CWadeRibaDlg(CWnd* parent) : CWadeThinPage(IDD_WADE_RIBA, "WandDERiba", parent) {}
