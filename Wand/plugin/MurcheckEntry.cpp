// The two exports of the plug-in: interfaceFunc, through which a host drives
// it with parameter documents, and WAND_Calc, the engine entry that picks the
// calculation engine of the position's design code. The action table, the
// checks of a call and the tokens are the framework's (PluginEntry.h); the
// actions are run here.
#include "MurcheckApp.h"

#include <ClassNames.h>
#include <ExportToStruct.h>
#include <PluginEntry.h>
#include <WandData.h>
#include <WandDlg.h>
#include <WandPreviewDlg.h>
#include <qorhandles.h>
#include <qrdom.h>

#define MURCHECK_EXPORT extern "C" __attribute__((visibility("default")))

MURCHECK_EXPORT int interfaceFunc(int paramDoc);
MURCHECK_EXPORT void WAND_Calc(int doc, int flag);
#undef MURCHECK_EXPORT

namespace murcheck_entry {

// The plug-in's part of the host actions; the framework unpacks their
// arguments.
class CMurcheckActions : public CPluginActions {
 public:
  // A main dialog whose window does not exist (any more) has nothing to
  // exchange and counts as another window.
  bool IsMainDialog(CWnd* wnd) const override {
    return wnd && ::IsWindow(wnd->GetSafeHwnd()) && IsClassName(wnd, "CWandDlg");
  }
  int SilentCalc(int doc) override;
  int CanExportTo(vecExportToStruct* targets) override;
  int Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) override;
  int CreateInputDlg(CWnd* parent) override;
  int CreatePreviewDlg(CWnd* parent, CWnd* mainDlg) override;
  int SetMainData(CWnd* mainDlg, int doc) override { return Main(mainDlg).HostSetData(doc); }
  int GetMainData(CWnd* mainDlg, int doc) override { return Main(mainDlg).HostGetData(doc); }
  int CreateEmptyDoc(CWnd* mainDlg) override { return Main(mainDlg).HostCreateEmptyDoc(); }
  int Annotate(CWnd* mainDlg, CString* text, int value, bool position) override {
    return Main(mainDlg).HostAnnotation(text, value, position);
  }

 private:
  // A window that passed the class test.
  static CWandDlg& Main(CWnd* mainDlg) { return *static_cast<CWandDlg*>(mainDlg); }
};

// "CreatePreviewDlg": the preview window of the main dialog's position, a
// child of the host's window, recorded in the data object; the host gets
// its window token. A window that is no main dialog creates nothing.
int CMurcheckActions::CreatePreviewDlg(CWnd* parent, CWnd* mainDlg) {
  if (!IsMainDialog(mainDlg)) return 0;
  CWandPreviewDlg* preview = CreateWandPreviewDlg(parent, static_cast<CWandDlg*>(mainDlg)->GetData());
  return preview ? QorWindowToken(preview->GetSafeHwnd()) : 0;
}

int CMurcheckActions::SilentCalc(int doc) {
  CWandData data;
  data.m_hDoc = doc;
  // Nothing reads the wall picture or the results page's lists: a
  // calculation without a screen leaves the folder to the position and its
  // result documents, and shows no page.
  data.bWriteWallPicture = false;
  data.bReadResultItems = false;
  data.ReadData(doc);
  data.SilentCalc();
  return 1;
}

int CMurcheckActions::CanExportTo(vecExportToStruct* targets) {
  targets->clear();
  targets->push_back({"WAND", "M1"});
  targets->push_back({"WAND", "M2"});
  return 1;
}

// Writes the position as the simplified ("M1") or the detailed ("M2")
// method; program and module are compared without regard to letter case. A
// target of another program or module gets nothing written: the position
// would otherwise be saved over it under its old module code.
int CMurcheckActions::Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) {
  CString key = prog + module;
  key.MakeUpper();
  int simplified = -1;
  if (key == "WANDM1") simplified = 1;
  else if (key == "WANDM2") simplified = 0;
  if (simplified < 0) return 0;

  int doc = QRDOM_CreateDoc(targetPath);
  if (!doc) return 0;
  {
    CWandData data;
    data.m_hDoc = doc;
    data.ReadData(sourceDoc);
    data.nago.vereinfacht = simplified;
    data.m_strModuleName = simplified ? "M1" : "M2";
    // The simplified method knows only the line loads at the supports: the
    // area loads are carried into them.
    if (simplified) {
      data.geso.ChangeLoadMode(1);
      data.gesu.ChangeLoadMode(1);
    }
    data.WriteData(doc);
  }
  BOOL saved = QRDOM_SaveDocAs(doc, targetPath);
  QRDOM_CloseDoc(doc);   // the document was made for the export only
  return saved ? 1 : 0;
}

// ---- the actions on the main dialog

// The main dialog, a child window of the host's window; the host gets the
// window's token. Its template is a child page, which needs its parent from
// the start: without a parent window nothing is created (0).
int CMurcheckActions::CreateInputDlg(CWnd* parent) {
  if (!parent || !::IsWindow(parent->GetSafeHwnd())) return 0;
  CWandDlg* dlg = new CWandDlg;
  dlg->m_bSelfDelete = false;
  if (!dlg->Create(wandres::IDD_WAND_MAIN, parent)) {
    delete dlg;
    return 0;
  }
  dlg->m_bSelfDelete = true;
  ::SetParent(dlg->m_hWnd, parent->m_hWnd);
  return QorWindowToken(dlg->m_hWnd);
}

}  // namespace murcheck_entry

int interfaceFunc(int paramDoc) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  static murcheck_entry::CMurcheckActions actions;
  return DispatchPluginAction(paramDoc, actions);
}

void WAND_Calc(int doc, int flag) {
  if (!QRDOM_DoesPathExist(doc, "info")) return;
  int norm = QRDOM_GetIntByPath(doc, "info", "norm", -999999);
  const char* library = "mccalc_e.dll";
  const char* entry = "WAND_Calc";
  if (norm == 9) {
    library = "mccalc_a.dll";
  } else if (norm == 10) {
    library = "mccalc_b.dll";
    entry = "WANDN_Calc";
  }
  CallKeptEngine(library, entry, doc, flag);
}
