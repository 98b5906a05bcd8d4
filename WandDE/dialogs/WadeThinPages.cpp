#include "WadeThinPages.h"

BOOL CWadeThinPage::OnInitDialog() {
  CWadePageBase::OnInitDialog();
  WadeDlgTranslateWindow(m_section, m_hWnd);
  return FALSE;
}
