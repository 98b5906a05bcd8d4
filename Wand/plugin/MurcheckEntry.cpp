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
#include <qrdom.h>

#define MURCHECK_EXPORT extern "C" __attribute__((visibility("default")))

MURCHECK_EXPORT int interfaceFunc(int paramDoc);
MURCHECK_EXPORT void WAND_Calc(int doc, int flag);

namespace murcheck_entry {

// The class test of the actions on the main dialog.
bool IsMainDialog(CWnd* wnd) { return wnd && IsClassName(wnd, "CWandDlg"); }

int SilentCalc(int doc) {
  CWandData data;
  data.m_hDoc = doc;
  data.ReadData(doc);
  data.SilentCalc();
  return 1;
}

int CanExportTo(vecExportToStruct* targets) {
  targets->clear();
  targets->push_back({"WAND", "M1"});
  targets->push_back({"WAND", "M2"});
  return 1;
}

// Writes the position as the simplified ("M1") or the detailed ("M2")
// method; program and module are compared without regard to letter case. A
// target of another program or module gets nothing written: the position
// would otherwise be saved over it under its old module code.
int Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) {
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
    data.WriteData(doc);
  }
  BOOL saved = QRDOM_SaveDocAs(doc, targetPath);
  QRDOM_CloseDoc(doc);   // the document was made for the export only
  return saved ? 1 : 0;
}

int Run(PluginAction action, const PluginArguments& args) {
  bool ok = true;
  switch (action) {
    case PluginAction::PreTranslateMessage:
      return RunPluginPreTranslateMessage(args);
    // The masonry-wall dialogs are not built yet: nothing is created, and
    // no window the host holds is a main dialog, so the actions on it do
    // nothing (the class test fails: 1, for "CreateEmptyDoc" 0).
    case PluginAction::CreateInputDlg:
    case PluginAction::CreatePreviewDlg:
      return 0;
    case PluginAction::SetData:
    case PluginAction::GetData:
    case PluginAction::Annotation:
    case PluginAction::PosAnnotation: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      if (action == PluginAction::Annotation || action == PluginAction::PosAnnotation)
        args.Pointer<CString>(1, ok);
      if (!ok) return 0;
      if (!IsMainDialog(dlg)) return 1;   // another window: nothing to do
      return 1;   // the exchange with the main dialog comes with its pages
    }
    case PluginAction::CreateEmptyDoc: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      if (!ok || !IsMainDialog(dlg)) return 0;
      return 0;   // the empty document of the main dialog comes with its pages
    }
    case PluginAction::SilentCalc:
      return SilentCalc(args.values[0]);
    case PluginAction::RegisterShowRtfTip:
      return RunPluginRegisterShowRtfTip(args);
    case PluginAction::CanExportTo: {
      vecExportToStruct* targets = args.Pointer<vecExportToStruct>(0, ok);
      if (!ok || !targets) return 0;
      return CanExportTo(targets);
    }
    case PluginAction::Export: {
      CString* prog = args.Pointer<CString>(1, ok);
      CString* module = args.Pointer<CString>(2, ok);
      CString* path = args.Pointer<CString>(3, ok);
      if (!ok || !prog || !module || !path) return 0;
      return Export(args.values[0], *prog, *module, *path);
    }
  }
  return 0;
}

}  // namespace murcheck_entry

int interfaceFunc(int paramDoc) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return DispatchPluginAction(paramDoc, murcheck_entry::Run);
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
