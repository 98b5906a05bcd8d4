// The module state of the module that compiles this file (CMake target
// qorafx_module, hidden visibility): every plug-in, the program and each test
// program has its own copy of AfxGetStaticModuleState. See afxapp.h.
#include "afxapp.h"

namespace {

struct StaticModuleState {
  // The application's state when this module is the program, else a new one.
  AFX_MODULE_STATE* state = AfxCreateModuleState(reinterpret_cast<const void*>(&AfxGetStaticModuleState));
  // Runs when the library is unloaded (or at exit).
  ~StaticModuleState() { AfxReleaseModuleState(state); }
};

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
  static StaticModuleState s;
  return s.state;
}
