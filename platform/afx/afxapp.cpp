#include "afxapp.h"
#include "afxwinint.h"

#include <qwinbase.h>
#include <qwinres.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

// Every live module state, so that an instance handle finds its module.
struct ModuleList {
  std::mutex mutex;
  std::vector<AFX_MODULE_STATE*> states;
};
ModuleList& Modules() {
  static ModuleList* list = new ModuleList;  // outlives the modules' static destructors
  return *list;
}

thread_local AFX_MODULE_STATE* t_currentState = NULL;

const QorTestResetRegistrar s_appTestReset([] { t_currentState = NULL; });

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

link_map* MainProgramMap() {
  link_map* map = NULL;
  if (void* self = dlopen(NULL, RTLD_LAZY)) {
    if (dlinfo(self, RTLD_DI_LINKMAP, &map) != 0) map = NULL;
    dlclose(self);
  }
  return map;
}

// Load address and file name of the object that holds `address`; whether it
// is the main program.
struct ModuleIdentity {
  HINSTANCE base = NULL;
  std::string name;
  bool mainProgram = false;
};

ModuleIdentity IdentifyMainProgram() {
  ModuleIdentity id;
  id.mainProgram = true;
  Dl_info info{};
  if (link_map* map = MainProgramMap(); map && dladdr(map->l_ld, &info))
    id.base = reinterpret_cast<HINSTANCE>(info.dli_fbase);
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  id.name = n > 0 ? BaseName(std::string(path, n)) : std::string();
  return id;
}

ModuleIdentity IdentifyModule(const void* address) {
  Dl_info info{};
  link_map* map = NULL;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return {};
  if (map == MainProgramMap()) return IdentifyMainProgram();
  ModuleIdentity id;
  id.base = reinterpret_cast<HINSTANCE>(info.dli_fbase);
  id.name = info.dli_fname ? BaseName(info.dli_fname) : std::string();
  return id;
}

// The resource name of a numeric id: "#n" (ids beyond 16 bits included).
std::string ResourceName(UINT id) { return "#" + std::to_string(id); }

}  // namespace

// ------------------------------------------------------------ module states

AFX_MODULE_STATE::AFX_MODULE_STATE(HINSTANCE hInstance, const char* moduleName)
    : m_hCurrentInstanceHandle(hInstance), m_hCurrentResourceHandle(hInstance), m_strModuleName(moduleName) {
  ModuleList& list = Modules();
  std::lock_guard<std::mutex> lock(list.mutex);
  list.states.push_back(this);
}

AFX_MODULE_STATE::~AFX_MODULE_STATE() {
  {
    ModuleList& list = Modules();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.states.erase(std::remove(list.states.begin(), list.states.end(), this), list.states.end());
  }
  // The module's tables go with it; a library loaded later at the same
  // address must not see them, and nothing may call into its code.
  QorUnregisterModuleResources(m_hCurrentResourceHandle);
  AfxWndInternals::ReleaseModule(m_hCurrentInstanceHandle);
}

// Resources live in the Win32 resource table (qwinres.h), keyed by the
// module's resource handle, so FindResource/LoadString/LoadIcon... see them.
void AFX_MODULE_STATE::RegisterResource(LPCSTR kind, UINT id, const void* data, size_t size) {
  if (!kind) return;
  QorRegisterResource(m_hCurrentResourceHandle, kind, ResourceName(id).c_str(), data, size);
}

const void* AFX_MODULE_STATE::LookupResource(LPCSTR kind, UINT id, size_t* size) const {
  if (!kind) return NULL;
  return QorLookupResource(m_hCurrentResourceHandle, kind, ResourceName(id).c_str(), size);
}

void AFX_MODULE_STATE::RegisterStrings(const AFX_STRING_ENTRY* entries, size_t count) {
  for (size_t i = 0; i < count; ++i)
    RegisterResource(RT_STRING, entries[i].id, entries[i].text, std::strlen(entries[i].text));
}

const char* AFX_MODULE_STATE::LookupString(UINT id) const {
  return static_cast<const char*>(LookupResource(RT_STRING, id));
}

void AFX_MODULE_STATE::AddRuntimeClass(CRuntimeClass* pClass) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_classes.push_back(pClass);
}

CRuntimeClass* AFX_MODULE_STATE::LookupRuntimeClass(LPCSTR lpszClassName) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (CRuntimeClass* p : m_classes)
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  return NULL;
}

AFX_MODULE_STATE* AfxGetAppModuleState() {
  static AFX_MODULE_STATE* state = [] {
    ModuleIdentity id = IdentifyMainProgram();
    return new AFX_MODULE_STATE(id.base, id.name.c_str());
  }();
  return state;
}

AFX_MODULE_STATE* AfxGetPlatformModuleState() {
  static AFX_MODULE_STATE* state = [] {
    ModuleIdentity id = IdentifyModule(reinterpret_cast<const void*>(&AfxGetPlatformModuleState));
    return new AFX_MODULE_STATE(id.base, id.name.c_str());
  }();
  return state;
}

// The platform library's own classes (CObject, CException, CWinApp, ...)
// register here.
AFX_MODULE_STATE* AfxGetStaticModuleState() { return AfxGetPlatformModuleState(); }

AFX_MODULE_STATE* AfxCreateModuleState(const void* addressInModule) {
  ModuleIdentity id = IdentifyModule(addressInModule);
  if (id.mainProgram) return AfxGetAppModuleState();
  return new AFX_MODULE_STATE(id.base, id.name.c_str());
}

void AfxReleaseModuleState(AFX_MODULE_STATE* pState) {
  if (pState == AfxGetAppModuleState() || pState == AfxGetPlatformModuleState()) return;
  if (t_currentState == pState) t_currentState = NULL;
  delete pState;
}

AFX_MODULE_STATE* AfxGetModuleState() { return t_currentState ? t_currentState : AfxGetAppModuleState(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pState) {
  AFX_MODULE_STATE* previous = t_currentState;
  t_currentState = pState;
  return previous;
}

AFX_MODULE_STATE* AfxModuleStateFromHandle(HINSTANCE hInstance) {
  ModuleList& list = Modules();
  std::lock_guard<std::mutex> lock(list.mutex);
  for (AFX_MODULE_STATE* p : list.states)
    if (p->m_hCurrentInstanceHandle == hInstance) return p;
  return NULL;
}

// --------------------------------------------------------------- resources

const char* AfxFindStringResource(UINT id) {
  if (const char* text = AfxGetModuleState()->LookupString(id)) return text;
  return AfxGetPlatformModuleState()->LookupString(id);
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType) {
  AFX_MODULE_STATE* current = AfxGetModuleState();
  UINT id;
  if (IS_INTRESOURCE(lpszName))
    id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszName));
  else if (lpszName && lpszName[0] == '#')
    id = static_cast<UINT>(std::strtoul(lpszName + 1, NULL, 10));
  else
    return current->m_hCurrentResourceHandle;
  if (!current->LookupResource(lpszType, id)) {
    AFX_MODULE_STATE* platform = AfxGetPlatformModuleState();
    if (platform->LookupResource(lpszType, id)) return platform->m_hCurrentResourceHandle;
  }
  return current->m_hCurrentResourceHandle;
}

// ------------------------------------------------------------- application

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR lpszAppName, AFX_MODULE_STATE* pModuleState) : m_pModuleState(pModuleState) {
  m_strExeName = pModuleState->m_strModuleName;
  int dot = m_strExeName.ReverseFind('.');
  if (dot > 0) m_strExeName = m_strExeName.Left(dot);
  m_strAppName = lpszAppName ? CString(lpszAppName) : m_strExeName;
  m_pszAppName = m_strAppName;
  m_pszExeName = m_strExeName;
  m_hInstance = pModuleState->m_hCurrentInstanceHandle;
  pModuleState->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
  if (m_pModuleState->m_pCurrentWinApp == this) m_pModuleState->m_pCurrentWinApp = NULL;
}

// A message box belongs to the window the person works in (the safe owner
// without a parent), which takes no input until it is answered.
static HWND MessageBoxOwner() { return AfxSafeHwnd(CWnd::GetSafeOwner(NULL)); }

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
  return MessageBoxA(MessageBoxOwner(), lpszPrompt, m_pszAppName, nType);
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
CWinThread* AfxGetThread() { return AfxGetApp(); }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : NULL;
}

LPCTSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszAppName : "";
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, 0);
  return MessageBoxA(MessageBoxOwner(), lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  const char* text = AfxFindStringResource(nIDPrompt);
  if (!text) text = "";
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(text, nType, nIDPrompt);
  return MessageBoxA(MessageBoxOwner(), text, "", nType);
}
