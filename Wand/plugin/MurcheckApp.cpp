#include "MurcheckApp.h"

CMurcheckApp::CMurcheckApp() : CWinApp(NULL) {
  AfxEnableControlContainer();
  // The handle is not kept: the library stays loaded for the process.
  if (!LoadLibraryA("MSFTEDIT.DLL"))
    AfxMessageBox("Could not load the RichControl Dll.", MB_ICONWARNING | MB_OK);
}
