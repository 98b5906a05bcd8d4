// The internet classes are a shared platform library: their run-time
// classes belong to the platform's classes, which every module finds after
// its own.
#include <afxapp.h>

AFX_MODULE_STATE* AfxGetStaticModuleState() { return AfxGetPlatformModuleState(); }
