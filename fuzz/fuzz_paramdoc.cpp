// The plug-ins' action dispatch: the input is a parameter document, handed
// to Murdetail's and then to Murcheck's interfaceFunc (the plug-ins
// themselves, each loaded once). Before each call the target registers its
// own objects under fixed tokens (a target vector, three texts, a message, a
// callback, a window object), so that inputs can reach the actions' work as
// well as their refusals. The dispatch answers 0 or 1, or the token of a
// window it made (the main dialog), which is destroyed again; a refused call
// changes none of the objects; the texts are never changed; a filled target
// vector holds the plug-in's modules (seven, two).
#include <ExportToStruct.h>
#include <afxwin.h>
#include <qorhandles.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include "qorfuzz.h"

#include <memory>
#include <vector>

namespace fuzz_paramdoc {

// The fixed tokens the seeds use.
constexpr int32_t kFirstToken = 1000;   // vector, prog, module, path, message, callback, window

typedef int (*InterfaceFunc)(int);

InterfaceFunc LoadEntry(const char* path) {
  HMODULE module = LoadLibraryA(QorFromOsPath(path).c_str());
  return module ? reinterpret_cast<InterfaceFunc>(GetProcAddress(module, "interfaceFunc")) : nullptr;
}

void Tip(const char*) {}

// One call of one plug-in's entry with the document; false when the
// answer or the objects break the rules above.
bool CallOnce(QorFuzzScratch& scratch, InterfaceFunc entry, int doc, size_t modules, const char* lastModule) {
  vecExportToStruct targets{{"X", "Y"}};
  CString prog = "wand", module = "m5", path = scratch.Win("export.qrx").c_str();
  MSG msg{};
  CWnd window;
  QorTokenSetNextForTests(kFirstToken);
  std::vector<std::unique_ptr<CQorScopedToken>> tokens;
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_EXPORT_VECTOR, &targets));
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_CSTRING, &prog));
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_CSTRING, &module));
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_CSTRING, &path));
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_MSG, &msg));
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_SHOWRTFTIP, reinterpret_cast<void*>(&Tip)));
  tokens.push_back(std::make_unique<CQorScopedToken>(QOR_TOKEN_CWND, &window));
  if (tokens.front()->Token() != kFirstToken) return false;

  const CString oldPath = path;
  int result = entry(doc);
  if (result != 0 && result != 1) {
    // A dialog the call made answers as its window's token.
    CWnd* made = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, result));
    if (!made || !made->GetSafeHwnd()) return false;
    ::DestroyWindow(made->m_hWnd);
    if (QorTokenResolve(QOR_TOKEN_CWND, result)) return false;   // the token died with the window
    result = 1;
  }

  if (prog != "wand" || module != "m5" || path != oldPath) return false;
  bool untouched = targets.size() == 1 && targets[0].prog == "X";
  bool filled = targets.size() == modules && targets[0].prog == "WAND" && targets.back().module == lastModule;
  return untouched || (filled && result == 1);
}

}  // namespace fuzz_paramdoc

QOR_FUZZ_TARGET(paramdoc) {
  // The scratch folder first: the plug-ins log their loading into the
  // program folder, which is then the scratch folder's.
  QorFuzzScratch scratch;
  static InterfaceFunc murdetail = LoadEntry(QOR_MURDETAIL_PATH);
  static InterfaceFunc murcheck = LoadEntry(QOR_MURCHECK_PATH);
  if (!murdetail || !murcheck) QOR_FUZZ_FAIL();
  int doc = scratch.OpenDoc("param.qrx", data, size);
  if (!doc) return 0;
  bool ok = CallOnce(scratch, murdetail, doc, 7, "M9") && CallOnce(scratch, murcheck, doc, 2, "M2");
  QRDOM_CloseDoc(doc);
  if (!ok) QOR_FUZZ_FAIL();
  return 0;
}
