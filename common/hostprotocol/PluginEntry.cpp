#include "PluginEntry.h"

#include "CalcDLL.h"
#include "ParamDoc.h"

#include <CommonResults.h>
#include <qorhandles.h>
#include <qrdom.h>
#include <qwinproc.h>

#include <afxwin.h>

#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace plugin_entry {

// One action: its name, argument count and declared types; an empty type
// accepts any declared type.
struct ActionSignature {
  PluginAction action;
  const char* name;
  int count;
  std::array<const char*, kPluginMaxParams> types;
};

const ActionSignature kActions[] = {
    {PluginAction::PreTranslateMessage, "PreTranslateMessage", 1, {"MSG*"}},
    {PluginAction::CreateInputDlg, "CreateInputDlg", 1, {"CWnd*"}},
    {PluginAction::CreatePreviewDlg, "CreatePreviewDlg", 3, {"CWnd*", "CWnd*", "BOOL"}},
    {PluginAction::SetData, "SetData", 2, {"CWnd*", "int"}},
    {PluginAction::GetData, "GetData", 2, {"CWnd*", "int"}},
    {PluginAction::CreateEmptyDoc, "CreateEmptyDoc", 1, {"CWnd*"}},
    {PluginAction::SilentCalc, "SilentCalc", 1, {"int"}},
    {PluginAction::Annotation, "Annotation", 3, {"CWnd*", "CString*", "BOOL"}},
    {PluginAction::PosAnnotation, "PosAnnotation", 3, {"CWnd*", "CString*", "BOOL"}},
    {PluginAction::RegisterShowRtfTip, "RegisterShowRtfTip", 1, {"TYPE_SHOWRTFTIP"}},
    {PluginAction::CanExportTo, "CanExportTo", 2, {"vecExportToStruct*", ""}},
    {PluginAction::Export, "Export", 4, {"int", "CString*", "CString*", "CString*"}},
};

}  // namespace plugin_entry

void* PluginArguments::Resolve(int index, bool& ok) const {
  QorTokenType type = QorTokenTypeFromText(types[index]);
  if (values[index] == 0) return nullptr;
  void* object = QorTokenResolve(type, values[index]);
  if (!object) ok = false;
  return object;
}

int DispatchPluginAction(int paramDoc, const std::function<int(PluginAction, const PluginArguments&)>& run) {
  CString action = GetParamDocAction(paramDoc);
  for (const plugin_entry::ActionSignature& signature : plugin_entry::kActions) {
    if (action != signature.name) continue;
    if (GetParamDocNumOfParams(paramDoc) != signature.count) {
      AfxMessageBox("Wrong number of parameters!", MB_OK);
      return 0;
    }
    PluginArguments args;
    for (int i = 0; i < signature.count; ++i) {
      GetParamDocParam(paramDoc, i, &args.types[i], &args.values[i]);
      // A missing parameter reads as an empty type and fails here too.
      if (args.types[i].IsEmpty() || (*signature.types[i] && args.types[i] != signature.types[i])) {
        AfxMessageBox("Type mismatch!", MB_OK);
        return 0;
      }
    }
    return run(signature.action, args);
  }
  int root = QRDOM_GetRootElement(paramDoc);
  if (root && QRDOM_GetIntWithDefault(root, "NotImplementedWarning", 0, 0)) {
    CString message;
    message.Format("Funktion '%s' nicht implementiert!", action.GetString());
    AfxMessageBox(message, MB_OK);
  }
  return 0;
}

int RunPluginPreTranslateMessage(const PluginArguments& args) {
  bool ok = true;
  MSG* msg = args.Pointer<MSG>(0, ok);
  if (!ok || !msg) return 0;
  CWinApp* app = AfxGetApp();
  return app ? app->CWinThread::PreTranslateMessage(msg) : 0;
}

int RunPluginRegisterShowRtfTip(const PluginArguments& args) {
  bool ok = true;
  void* callback = args.Pointer<void>(0, ok);
  if (!ok) return 0;
  SetShowRtfTipCallback(reinterpret_cast<TYPE_SHOWRTFTIP>(callback));
  return 1;
}

void CallKeptEngine(const char* library, const char* entry, int doc, int flag) {
  static std::map<std::string, std::unique_ptr<CCalcDLL>> engines;
  std::unique_ptr<CCalcDLL>& engine = engines[QorLibraryPath(library) + '\n' + entry];
  if (!engine || !engine->GetEntry()) engine = std::make_unique<CCalcDLL>(library, entry);
  engine->Call(doc, flag);
}

int RunPluginAction(CPluginActions& plugin, PluginAction action, const PluginArguments& args) {
  bool ok = true;
  switch (action) {
    case PluginAction::PreTranslateMessage:
      return RunPluginPreTranslateMessage(args);
    case PluginAction::CreateInputDlg: {
      CWnd* parent = args.Pointer<CWnd>(0, ok);
      if (!ok) return 0;
      return plugin.CreateInputDlg(parent);
    }
    case PluginAction::CreatePreviewDlg: {
      // The preview belongs to a main dialog of this plug-in: another window,
      // a destroyed one or an unknown token makes nothing.
      CWnd* parent = args.Pointer<CWnd>(0, ok);
      CWnd* mainDlg = args.Pointer<CWnd>(1, ok);
      if (!ok || !plugin.IsMainDialog(mainDlg)) return 0;
      return plugin.CreatePreviewDlg(parent, mainDlg);
    }
    case PluginAction::SetData:
    case PluginAction::GetData:
    case PluginAction::Annotation:
    case PluginAction::PosAnnotation: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      CString* text = nullptr;
      if (action == PluginAction::Annotation || action == PluginAction::PosAnnotation)
        text = args.Pointer<CString>(1, ok);
      if (!ok) return 0;
      if (!plugin.IsMainDialog(dlg)) return 1;   // another window: nothing to do
      if (action == PluginAction::SetData) return plugin.SetMainData(dlg, args.values[1]);
      if (action == PluginAction::GetData) return plugin.GetMainData(dlg, args.values[1]);
      return plugin.Annotate(dlg, text, args.values[2], action == PluginAction::PosAnnotation);
    }
    case PluginAction::CreateEmptyDoc: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      if (!ok || !plugin.IsMainDialog(dlg)) return 0;
      return plugin.CreateEmptyDoc(dlg);
    }
    case PluginAction::SilentCalc:
      return plugin.SilentCalc(args.values[0]);
    case PluginAction::RegisterShowRtfTip:
      return RunPluginRegisterShowRtfTip(args);
    case PluginAction::CanExportTo: {
      vecExportToStruct* targets = args.Pointer<vecExportToStruct>(0, ok);
      if (!ok || !targets) return 0;
      return plugin.CanExportTo(targets);
    }
    case PluginAction::Export: {
      CString* prog = args.Pointer<CString>(1, ok);
      CString* module = args.Pointer<CString>(2, ok);
      CString* path = args.Pointer<CString>(3, ok);
      if (!ok || !prog || !module || !path) return 0;
      return plugin.Export(args.values[0], *prog, *module, *path);
    }
  }
  return 0;
}

int DispatchPluginAction(int paramDoc, CPluginActions& plugin) {
  return DispatchPluginAction(paramDoc, [&plugin](PluginAction action, const PluginArguments& args) {
    return RunPluginAction(plugin, action, args);
  });
}
