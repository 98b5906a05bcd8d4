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
