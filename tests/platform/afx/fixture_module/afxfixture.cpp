// afxwin.h first: it brings the Win32 names that CString's members are
// declared under.
#include <afxwin.h>

#include "afxfixture.h"

namespace {

// Same id 101 as the test program's table, different text.
const AFX_STRING_ENTRY kStrings[] = {
    {101, "fixture 101"},
    {202, "fixture 202"},
};
AfxStringTableRegistrar s_strings(AfxGetStaticModuleState(), kStrings);

class CFixtureApp : public CWinApp {
 public:
  CFixtureApp() : CWinApp("Fixture App") {}
};
CFixtureApp theApp;   // built while the library loads, no state switched

}  // namespace

// A class whose name the test program uses too, for a class of its own.
class CSharedName : public CObject {
  DECLARE_DYNCREATE(CSharedName)
 public:
  CSharedName() = default;
};
IMPLEMENT_DYNCREATE(CSharedName, CObject)

AFX_MODULE_STATE* AfxFixtureModuleState() { return AfxGetStaticModuleState(); }

CString AfxFixtureLoadString(UINT id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CString text;
  return text.LoadString(id) ? text : CString("<missing>");
}

namespace {

// Same template id as a dialog of the test program, another caption.
const QOR_DLGITEM kItems[] = {
    {IDOK, "Button", "OK", 5, 5, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {9100, "Fixture dialog", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, 0,
                                   "MS Sans Serif", 8, kItems, 1};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

}  // namespace

CString AfxFixtureDialogCaption(UINT id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CDialog dlg(id);
  if (!dlg.Create(id)) return "<none>";
  CString caption;
  dlg.GetWindowText(caption);
  dlg.DestroyWindow();
  return caption;
}

int AfxFixtureDoModal(UINT id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CDialog dlg(id);
  return static_cast<int>(dlg.DoModal());
}

namespace {

// A modeless page of the module whose WM_APP handler loads string 101 into
// its caption and answers the module state it ran under.
class CFixtureStringPage : public CDialog {
 public:
  CFixtureStringPage() : CDialog(9100) {}
  void PostNcDestroy() override { delete this; }

 protected:
  LRESULT OnLoadCaption(WPARAM, LPARAM) {
    CString text;
    SetWindowText(text.LoadString(101) ? text : CString("<missing>"));
    return reinterpret_cast<LRESULT>(AfxGetModuleState());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFixtureStringPage, CDialog)
  ON_MESSAGE(WM_APP, &CFixtureStringPage::OnLoadCaption)
END_MESSAGE_MAP()

}  // namespace

HWND AfxFixtureCreateStringPage() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CFixtureStringPage* page = new CFixtureStringPage;
  if (!page->Create(9100)) {
    delete page;
    return NULL;
  }
  return page->GetSafeHwnd();
}
