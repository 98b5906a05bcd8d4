// The two exports of the plug-in: interfaceFunc, through which a host drives
// it with parameter documents, and WADE_Calc, the engine entry that picks the
// calculation engine of the position's design code. The action table, the
// checks of a call and the tokens are the framework's (PluginEntry.h); the
// actions are run here.
#include "MurdetailApp.h"

#include <ClassNames.h>
#include <ExportToStruct.h>
#include <PluginEntry.h>
#include <WadeData.h>
#include <qrdom.h>

#define MURDETAIL_EXPORT extern "C" __attribute__((visibility("default")))

MURDETAIL_EXPORT int interfaceFunc(int paramDoc);
MURDETAIL_EXPORT void WADE_Calc(int doc, int flag);

namespace murdetail_entry {

// The wall-details modules a position can be exported to.
const char* const kExportModules[] = {"M3", "M4", "M5", "M6", "M7", "M8", "M9"};

// The class test of the actions on the main dialog.
bool IsMainDialog(CWnd* wnd) { return wnd && IsClassName(wnd, "CWadeDlg"); }

int SilentCalc(int doc) {
  CWadeData data;
  data.m_hDoc = doc;
  data.ReadData(doc);
  data.SilentCalc();
  return 1;
}

int CanExportTo(vecExportToStruct* targets) {
  targets->clear();
  for (const char* module : kExportModules) targets->push_back({"WAND", module});
  return 1;
}

// Writes the position as another wall-details module. A target that is no
// wall-details module gets nothing written: the position would otherwise be
// saved over the target under its old module code.
int Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) {
  CString key = prog + module;
  key.MakeUpper();
  const char* newModule = nullptr;
  for (const char* code : kExportModules)
    if (key == CString("WAND") + code) newModule = code;
  if (!newModule) return 0;

  int doc = QRDOM_CreateDoc(targetPath);
  if (!doc) return 0;
  {
    CWadeData data;
    data.m_hDoc = doc;
    data.ReadData(sourceDoc);
    data.m_strModuleName = newModule;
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
    // The wall-details dialogs do not exist yet: nothing is created, no
    // window is a main dialog, so the actions on it do nothing (the class
    // test fails: 1, for "CreateEmptyDoc" 0).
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
      return 1;   // the exchange with the main dialog comes with the dialogs
    }
    case PluginAction::CreateEmptyDoc: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      if (!ok || !IsMainDialog(dlg)) return 0;
      return 0;   // the empty document of the main dialog comes with the dialogs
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

}  // namespace murdetail_entry

int interfaceFunc(int paramDoc) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return DispatchPluginAction(paramDoc, murdetail_entry::Run);
}

void WADE_Calc(int doc, int flag) {
  if (!QRDOM_DoesPathExist(doc, "info")) return;
  int norm = QRDOM_GetIntByPath(doc, "info", "norm", -999999);
  const char* library = "mdcalc_e.dll";
  const char* entry = "WADEN_Calc";
  if (norm == 9) {
    library = "mdcalc_a.dll";
    entry = "WADE_Calc";
  } else if (norm == 10) {
    library = "mdcalc_b.dll";
  }
  CallKeptEngine(library, entry, doc, flag);
}
