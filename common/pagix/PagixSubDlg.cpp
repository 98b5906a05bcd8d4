#include "PagixSubDlg.h"

#include "PagixTexts.h"

#include <linguor.h>


IMPLEMENT_DYNAMIC(CPagixSubDlg, CDialog)

namespace pagixsubdlg {

const QOR_DLGTEMPLATE kSubDlgTemplate = {IDD_PAGIX_SUBDLG, "", 0, 0, 400, 250, WS_CHILD | DS_CONTROL, 0,
                                         "MS Sans Serif", 8, NULL, 0};
AfxDialogTemplateRegistrar s_subDlgTemplate(AfxGetStaticModuleState(), kSubDlgTemplate);

}  // namespace pagixsubdlg

CPagixSubDlg::CPagixSubDlg() : CDialog(IDD_PAGIX_SUBDLG, NULL) {}

BOOL CPagixSubDlg::ExchangeData(BOOL /*save*/) { return TRUE; }

BOOL CPagixSubDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "SubDlg", m_hWnd);
  return TRUE;
}
