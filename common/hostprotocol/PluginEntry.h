// The host entry both plug-ins export as interfaceFunc, up to the point where
// the plug-in's own code takes over: the action table with every action's
// argument count and declared types, the checks of a parameter document
// against it (count, types, the action name's exact letter case), the
// message for an action the plug-in does not offer, and the resolution of
// pointer arguments from their tokens. Each plug-in runs the chosen action
// itself; the two actions that are the same for every plug-in
// (PreTranslateMessage, RegisterShowRtfTip) are here too.
//
// Pointer arguments arrive as tokens of the host's token table; each one is
// resolved as the type its declared type text names. A token that does not
// resolve as that type (unknown, released, of another type) refuses the call
// with 0 before anything is touched.
#pragma once

#include <ExportToStruct.h>
#include <afx.h>

#include <functional>

class CWnd;

constexpr int kPluginMaxParams = 4;

// The host actions, in the order in which their names are compared.
enum class PluginAction {
  PreTranslateMessage,
  CreateInputDlg,
  CreatePreviewDlg,
  SetData,
  GetData,
  CreateEmptyDoc,
  SilentCalc,
  Annotation,
  PosAnnotation,
  RegisterShowRtfTip,
  CanExportTo,
  Export,
};

// The arguments of one call as read from the parameter document.
struct PluginArguments {
  CString types[kPluginMaxParams];
  int values[kPluginMaxParams] = {};

  // The object behind a pointer argument. `ok` turns false for a token that
  // does not resolve as the argument's declared type; token 0 is NULL.
  template <class T> T* Pointer(int index, bool& ok) const {
    return static_cast<T*>(Resolve(index, ok));
  }

 private:
  void* Resolve(int index, bool& ok) const;
};

// Reads the action of the parameter document and checks its arguments
// against the action table; on success runs `run` with the action and its
// arguments and returns its result. A wrong count says "Wrong number of
// parameters!", a wrong or missing type "Type mismatch!" (0 either way); an
// action name that matches no row exactly (letter case included) gives 0,
// with "Funktion '%s' nicht implementiert!" when the document asks for it
// ("NotImplementedWarning"). The caller switches to its module state first,
// so the boxes carry the plug-in's name.
int DispatchPluginAction(int paramDoc, const std::function<int(PluginAction, const PluginArguments&)>& run);

// What a plug-in does for the host's actions; the framework unpacks and
// checks their arguments (RunPluginAction). The actions on the main dialog
// get their window only once it has passed the class test: for any other
// window "SetData", "GetData", "Annotation" and "PosAnnotation" do nothing
// (1) and "CreateEmptyDoc" and "CreatePreviewDlg" give 0. Their defaults
// answer as for a plug-in whose dialogs do not exist yet: nothing is created
// (0), the exchanges do nothing (1) and no empty document is made (0).
class CPluginActions {
 public:
  virtual ~CPluginActions() = default;
  // The class test of the actions on the main dialog.
  virtual bool IsMainDialog(CWnd* wnd) const = 0;
  virtual int SilentCalc(int doc) = 0;
  // Fills the programs and modules a position can be exported to.
  virtual int CanExportTo(vecExportToStruct* targets) = 0;
  virtual int Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) = 0;
  // "CreateInputDlg": makes the main dialog as a child of `parent` (the
  // resolved token, possibly none) and answers its window token; 0 when
  // none was made.
  virtual int CreateInputDlg(CWnd* /*parent*/) { return 0; }
  // "CreatePreviewDlg": makes the preview window of `mainDlg` (a window that
  // passed the class test) as a child of `parent` (none: a top-level
  // window) and answers its window token; 0 when none was made.
  virtual int CreatePreviewDlg(CWnd* /*parent*/, CWnd* /*mainDlg*/) { return 0; }
  // "SetData" and "GetData": the main dialog `mainDlg` (class test passed)
  // takes the position from, or gives it to, the document `doc`.
  virtual int SetMainData(CWnd* /*mainDlg*/, int /*doc*/) { return 1; }
  virtual int GetMainData(CWnd* /*mainDlg*/, int /*doc*/) { return 1; }
  // "CreateEmptyDoc" for the main dialog `mainDlg` (class test passed).
  virtual int CreateEmptyDoc(CWnd* /*mainDlg*/) { return 0; }
  // "Annotation" (`position` false) and "PosAnnotation" (true) for the main
  // dialog `mainDlg` (class test passed); `text` is the resolved token,
  // possibly none.
  virtual int Annotate(CWnd* /*mainDlg*/, CString* /*text*/, int /*value*/, bool /*position*/) { return 1; }
};

// Runs one checked action of the plug-in: a pointer argument whose token is
// refused gives 0 before anything is touched.
int RunPluginAction(CPluginActions& plugin, PluginAction action, const PluginArguments& args);
// DispatchPluginAction with RunPluginAction on the plug-in's actions.
int DispatchPluginAction(int paramDoc, CPluginActions& plugin);

// "PreTranslateMessage": the message to the application object of the
// current module; 0 for a refused token or no message.
int RunPluginPreTranslateMessage(const PluginArguments& args);
// "RegisterShowRtfTip": keeps the callback for the pages; 1, or 0 for a
// refused token.
int RunPluginRegisterShowRtfTip(const PluginArguments& args);

// Calls an engine entry through CCalcDLL and keeps the library loaded from
// its first call until the plug-in is unloaded (one per library file and
// entry): loading and releasing it for every position would cost more than
// its calculation. One that did not load is tried again on the next call,
// and says so again.
void CallKeptEngine(const char* library, const char* entry, int doc, int flag);
