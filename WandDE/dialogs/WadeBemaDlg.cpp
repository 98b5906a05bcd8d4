#include "WadeThinPages.h"

WADE_THIN_PAGE_TEMPLATE(wade_bema_dlg, IDD_WADE_BEMA, "Bewehrtes Mauerwerk")

CWadeBemaDlg::CWadeBemaDlg(CWnd* parent) : CWadeThinPage(IDD_WADE_BEMA, "WandDEBema", parent) {}
