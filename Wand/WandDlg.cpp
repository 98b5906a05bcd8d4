#include "WandDlg.h"

IMPLEMENT_DYNAMIC(CWandDlg, CDialog)

CWandDlg::CWandDlg() { m_data.SetMainDlg(this); }

CWandDlg::~CWandDlg() { m_data.SetMainDlg(nullptr); }
