// The two exports of the plug-in: interfaceFunc, through which a host drives
// it with parameter documents, and WADE_Calc, the engine entry that picks the
// calculation engine of the position's design code.
//
// Pointer arguments arrive as tokens of the host's token table; each one is
// resolved as the type its declared type text names. A token that does not
// resolve as that type (unknown, released, of another type) refuses the call
// with 0 before anything is touched.
#include "MurdetailApp.h"

#include <CalcDLL.h>
#include <ClassNames.h>
#include <CommonResults.h>
#include <ExportToStruct.h>
#include <ParamDoc.h>
#include <WadeData.h>
#include <qorhandles.h>
#include <qrdom.h>
#include <qwinproc.h>

#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#define MURDETAIL_EXPORT extern "C" __attribute__((visibility("default")))

MURDETAIL_EXPORT int interfaceFunc(int paramDoc);
MURDETAIL_EXPORT void WADE_Calc(int doc, int flag);

namespace {

constexpr int kMaxParams = 4;

// One action: its name, argument count and declared types; an empty type
// accepts any declared type.
struct ActionSignature {
  const char* name;
  int count;
  std::array<const char*, kMaxParams> types;
};

enum Action {
  kPreTranslateMessage,
  kCreateInputDlg,
  kCreatePreviewDlg,
  kSetData,
  kGetData,
  kCreateEmptyDoc,
  kSilentCalc,
  kAnnotation,
  kPosAnnotation,
  kRegisterShowRtfTip,
  kCanExportTo,
  kExport,
};

// In the order in which the names are compared.
const ActionSignature kActions[] = {
    {"PreTranslateMessage", 1, {"MSG*"}},
    {"CreateInputDlg", 1, {"CWnd*"}},
    {"CreatePreviewDlg", 3, {"CWnd*", "CWnd*", "BOOL"}},
    {"SetData", 2, {"CWnd*", "int"}},
    {"GetData", 2, {"CWnd*", "int"}},
    {"CreateEmptyDoc", 1, {"CWnd*"}},
    {"SilentCalc", 1, {"int"}},
    {"Annotation", 3, {"CWnd*", "CString*", "BOOL"}},
    {"PosAnnotation", 3, {"CWnd*", "CString*", "BOOL"}},
    {"RegisterShowRtfTip", 1, {"TYPE_SHOWRTFTIP"}},
    {"CanExportTo", 2, {"vecExportToStruct*", ""}},
    {"Export", 4, {"int", "CString*", "CString*", "CString*"}},
};

// The wall-details modules a position can be exported to.
const char* const kExportModules[] = {"M3", "M4", "M5", "M6", "M7", "M8", "M9"};

// The arguments of one call as read from the parameter document.
struct Arguments {
  CString types[kMaxParams];
  int values[kMaxParams] = {};

  // The object behind a pointer argument. `ok` turns false for a token that
  // does not resolve as the argument's declared type; token 0 is NULL.
  template <class T> T* Pointer(int index, bool& ok) const {
    QorTokenType type = QorTokenTypeFromText(types[index]);
    if (values[index] == 0) return nullptr;
    void* object = QorTokenResolve(type, values[index]);
    if (!object) ok = false;
    return static_cast<T*>(object);
  }
};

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

int Run(Action action, const Arguments& args) {
  bool ok = true;
  switch (action) {
    case kPreTranslateMessage: {
      MSG* msg = args.Pointer<MSG>(0, ok);
      if (!ok || !msg) return 0;
      CWinApp* app = AfxGetApp();
      return app ? app->CWinThread::PreTranslateMessage(msg) : 0;
    }
    // The wall-details dialogs do not exist yet: nothing is created, no
    // window is a main dialog, so the actions on it do nothing (the class
    // test fails: 1, for "CreateEmptyDoc" 0).
    case kCreateInputDlg:
    case kCreatePreviewDlg:
      return 0;
    case kSetData:
    case kGetData:
    case kAnnotation:
    case kPosAnnotation: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      if (action == kAnnotation || action == kPosAnnotation) args.Pointer<CString>(1, ok);
      if (!ok) return 0;
      if (!IsMainDialog(dlg)) return 1;   // another window: nothing to do
      return 1;   // the exchange with the main dialog comes with the dialogs
    }
    case kCreateEmptyDoc: {
      CWnd* dlg = args.Pointer<CWnd>(0, ok);
      if (!ok || !IsMainDialog(dlg)) return 0;
      return 0;   // the empty document of the main dialog comes with the dialogs
    }
    case kSilentCalc:
      return SilentCalc(args.values[0]);
    case kRegisterShowRtfTip: {
      void* callback = args.Pointer<void>(0, ok);
      if (!ok) return 0;
      SetShowRtfTipCallback(reinterpret_cast<TYPE_SHOWRTFTIP>(callback));
      return 1;
    }
    case kCanExportTo: {
      vecExportToStruct* targets = args.Pointer<vecExportToStruct>(0, ok);
      if (!ok || !targets) return 0;
      return CanExportTo(targets);
    }
    case kExport: {
      CString* prog = args.Pointer<CString>(1, ok);
      CString* module = args.Pointer<CString>(2, ok);
      CString* path = args.Pointer<CString>(3, ok);
      if (!ok || !prog || !module || !path) return 0;
      return Export(args.values[0], *prog, *module, *path);
    }
  }
  return 0;
}

}  // namespace

int interfaceFunc(int paramDoc) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CString action = GetParamDocAction(paramDoc);
  for (size_t a = 0; a < std::size(kActions); ++a) {
    const ActionSignature& signature = kActions[a];
    if (action != signature.name) continue;
    if (GetParamDocNumOfParams(paramDoc) != signature.count) {
      AfxMessageBox("Wrong number of parameters!", MB_OK);
      return 0;
    }
    Arguments args;
    for (int i = 0; i < signature.count; ++i) {
      GetParamDocParam(paramDoc, i, &args.types[i], &args.values[i]);
      // A missing parameter reads as an empty type and fails here too.
      if (args.types[i].IsEmpty() || (*signature.types[i] && args.types[i] != signature.types[i])) {
        AfxMessageBox("Type mismatch!", MB_OK);
        return 0;
      }
    }
    return Run(static_cast<Action>(a), args);
  }
  int root = QRDOM_GetRootElement(paramDoc);
  if (root && QRDOM_GetIntWithDefault(root, "NotImplementedWarning", 0, 0)) {
    CString message;
    message.Format("Funktion '%s' nicht implementiert!", action.GetString());
    AfxMessageBox(message, MB_OK);
  }
  return 0;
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
  // Each engine stays loaded from its first call until the plug-in is
  // unloaded (one per library file and entry): loading and releasing it for
  // every position would cost more than its calculation. One that did not
  // load is tried again on the next call, and says so again.
  static std::map<std::string, std::unique_ptr<CCalcDLL>> engines;
  std::unique_ptr<CCalcDLL>& engine = engines[QorLibraryPath(library) + '\n' + entry];
  if (!engine || !engine->GetEntry()) engine = std::make_unique<CCalcDLL>(library, entry);
  engine->Call(doc, flag);
}
