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
#include <WadeDlg.h>
#include <dialogs/WadeMainLink.h>
#include <dialogs/WadePreviewDlg.h>
#include <qorhandles.h>
#include <qrdom.h>

#define MURDETAIL_EXPORT extern "C" __attribute__((visibility("default")))

MURDETAIL_EXPORT int interfaceFunc(int paramDoc);
MURDETAIL_EXPORT void WADE_Calc(int doc, int flag);
#undef MURDETAIL_EXPORT

namespace murdetail_entry {

// The wall-details modules a position can be exported to.
const char* const kExportModules[] = {"M3", "M4", "M5", "M6", "M7", "M8", "M9"};

// The plug-in's part of the host actions; the framework unpacks their
// arguments.
class CMurdetailActions : public CPluginActions {
 public:
  bool IsMainDialog(CWnd* wnd) const override { return wnd && IsClassName(wnd, "CWadeDlg"); }
  int SilentCalc(int doc) override;
  int CanExportTo(vecExportToStruct* targets) override;
  int Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) override;
  int CreateInputDlg(CWnd* parent) override;
  int CreatePreviewDlg(CWnd* parent, CWnd* mainDlg) override;
  int SetMainData(CWnd* mainDlg, int doc) override;
  int GetMainData(CWnd* mainDlg, int doc) override;
  int CreateEmptyDoc(CWnd* mainDlg) override;
  int Annotate(CWnd* mainDlg, CString* text, int value, bool position) override;
};

int CMurdetailActions::SilentCalc(int doc) {
  CWadeData data;
  data.m_hDoc = doc;
  data.ReadData(doc);
  data.SilentCalc();
  return 1;
}

int CMurdetailActions::CanExportTo(vecExportToStruct* targets) {
  targets->clear();
  for (const char* module : kExportModules) targets->push_back({"WAND", module});
  return 1;
}

// Writes the position as another wall-details module. A target that is no
// wall-details module gets nothing written: the position would otherwise be
// saved over the target under its old module code.
int CMurdetailActions::Export(int sourceDoc, const CString& prog, const CString& module, const CString& targetPath) {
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

// "CreatePreviewDlg": the preview window of the main dialog's position, a
// child of the host's window, recorded in the data object; the host gets
// its window token.
int CMurdetailActions::CreatePreviewDlg(CWnd* parent, CWnd* mainDlg) {
  CWadeData* data = WadeMainDataOf(mainDlg);
  if (!data) return 0;
  CWadePreviewDlg* preview = CreateWadePreviewDlg(parent, *data);
  return preview ? QorWindowToken(preview->GetSafeHwnd()) : 0;
}

// ---------------------------------------------------------------- main dialog

// The main dialog behind a window argument: null for another window, also
// for the main dialog of another copy of the plug-in.
CWadeDlg* MainDialog(CWnd* wnd) {
  if (!wnd || !IsClassName(wnd, "CWadeDlg")) return nullptr;
  return dynamic_cast<CWadeDlg*>(wnd);
}

// A new main dialog as a child of the host's window; its window's token.
int CMurdetailActions::CreateInputDlg(CWnd* parent) {
  CWadeDlg* dialog = new CWadeDlg(NULL);
  if (!dialog->Create(IDD_WADE_MAIN, NULL)) {
    delete dialog;
    return 0;
  }
  if (parent && parent->GetSafeHwnd()) ::SetParent(dialog->m_hWnd, parent->m_hWnd);
  return QorWindowToken(dialog->m_hWnd);
}

// The exchanges with the main dialog; the main dialog of another copy of
// the plug-in passes the class test but is none of ours: nothing to do.
int CMurdetailActions::SetMainData(CWnd* mainDlg, int doc) {
  if (CWadeDlg* dialog = MainDialog(mainDlg)) dialog->HandOverDocument(doc);
  return 1;
}

int CMurdetailActions::GetMainData(CWnd* mainDlg, int doc) {
  if (CWadeDlg* dialog = MainDialog(mainDlg)) dialog->FetchDocument(doc);
  return 1;
}

int CMurdetailActions::CreateEmptyDoc(CWnd* mainDlg) {
  CWadeDlg* dialog = MainDialog(mainDlg);
  return dialog ? dialog->CreateEmptyDoc() : 0;
}

int CMurdetailActions::Annotate(CWnd* mainDlg, CString* text, int value, bool position) {
  CWadeDlg* dialog = MainDialog(mainDlg);
  if (!dialog || !text) return 1;
  if (position)
    dialog->PosAnnotation(*text, value);
  else
    dialog->Annotation(*text, value);
  return 1;
}

}  // namespace murdetail_entry

int interfaceFunc(int paramDoc) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  static murdetail_entry::CMurdetailActions actions;
  return DispatchPluginAction(paramDoc, actions);
}

void WADE_Calc(int doc, int flag) {
  if (!QRDOM_DoesPathExist(doc, "info")) return;
  int norm = QRDOM_GetIntByPath(doc, "info", "norm", -999999);
  // A partial-area position is computed by the code its pages show
  // (DIN 1053-100) whatever other code it holds: the engine says which
  // code was asked for.
  norm = WadeComputedNorm(QRDOM_GetString(QRDOM_GetRootElement(doc), "modulename"), norm);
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
