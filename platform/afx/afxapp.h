// Modules, their resources, the application object and AfxMessageBox.
//
// Module states. Every module (a plug-in, the program, a test program)
// compiles platform/afx/afxstatic.cpp (CMake target qorafx_module) with
// hidden visibility; its AfxGetStaticModuleState() returns the state of the
// module that calls it, created on first call (a function-local static, so
// static objects of any translation unit may use it during start-up):
//  - In the program (the main executable) that state is the application
//    module state, AfxGetAppModuleState(), which is also the current state of
//    every thread that has not switched. The program's own resources, classes
//    and application object therefore work without AFX_MANAGE_STATE.
//  - A shared library (plug-in) gets a state of its own, destroyed when the
//    library is unloaded. Its exports switch to it with
//    AFX_MANAGE_STATE(AfxGetStaticModuleState()) for the length of the call,
//    so its resource ids and class names never meet those of other modules.
//  - The shared platform libraries (qorafx itself) keep their classes and
//    resources in AfxGetPlatformModuleState(), which is never current and is
//    searched after the current module. A further shared platform library
//    defines AfxGetStaticModuleState() to return AfxGetPlatformModuleState()
//    instead of compiling afxstatic.cpp.
// The application object (CWinApp) registers itself in the module that
// constructs it: the constructor's default argument AfxGetStaticModuleState()
// is evaluated in the code of the derived class, i.e. in the plug-in, even
// while the plug-in's static objects are built and no state is switched.
//
// Resources are kept per module by (kind, id); ids are unique only per kind
// and per module. Strings come from C++ tables:
//   static const AFX_STRING_ENTRY s[] = {{101, "Text"}, ...};
//   static AfxStringTableRegistrar r(AfxGetStaticModuleState(), s);
// Lookups search the current module, then the platform's resources.
#pragma once

#include <wintypes.h>
#include <qwinui.h>

#include "afxstr.h"
#include "afxobj.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CWnd;
class CWinApp;

// The toolbar resource kind of the class library.
#define RT_TOOLBAR MAKEINTRESOURCE(241)

struct AFX_STRING_ENTRY {
  UINT id;
  const char* text;
};

struct AFX_API AFX_MODULE_STATE {
  AFX_MODULE_STATE(HINSTANCE hInstance, const char* moduleName);
  ~AFX_MODULE_STATE();
  AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
  AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

  CWinApp* m_pCurrentWinApp = NULL;
  HINSTANCE m_hCurrentInstanceHandle;   // identifies the module: its load address
  HINSTANCE m_hCurrentResourceHandle;   // the same module
  CString m_strModuleName;              // file name, e.g. "Murdetail.so"

  // Resources. `kind` is MAKEINTRESOURCE(n) (RT_STRING, RT_DIALOG, ...) or a
  // name ("RTF"; letter case does not matter, "#6" is kind 6). The data must
  // outlive the module state (static tables). A later registration of the
  // same (kind, id) replaces the earlier one.
  void RegisterResource(LPCSTR kind, UINT id, const void* data, size_t size);
  const void* LookupResource(LPCSTR kind, UINT id, size_t* size = NULL) const;

  // String tables (kind RT_STRING).
  void RegisterStrings(const AFX_STRING_ENTRY* entries, size_t count);
  const char* LookupString(UINT id) const;

  // Run-time classes of this module (AFX_CLASSINIT).
  void AddRuntimeClass(CRuntimeClass* pClass);
  CRuntimeClass* LookupRuntimeClass(LPCSTR lpszClassName) const;

 private:
  mutable std::mutex m_mutex;
  std::vector<CRuntimeClass*> m_classes;
};

// The current module state of this thread (default: the application's).
AFX_API AFX_MODULE_STATE* AfxGetModuleState();
// Makes `pState` current on this thread (NULL: the default) and returns what
// was set before (NULL when it was the default). Used by AFX_MANAGE_STATE.
AFX_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pState);
// The program's module state, which lives in qorafx.
AFX_API AFX_MODULE_STATE* AfxGetAppModuleState();
// The classes and resources of the shared platform libraries.
AFX_API AFX_MODULE_STATE* AfxGetPlatformModuleState();
// The live module state of that instance handle, NULL when none.
AFX_API AFX_MODULE_STATE* AfxModuleStateFromHandle(HINSTANCE hInstance);

// Used by afxstatic.cpp: the state of the module that holds `addressInModule`
// (the application's state for the program, a new one for a library), and
// its release when the library is unloaded.
AFX_API AFX_MODULE_STATE* AfxCreateModuleState(const void* addressInModule);
AFX_API void AfxReleaseModuleState(AFX_MODULE_STATE* pState);

// Switches the current module state for the life of the object; the previous
// state comes back when the scope is left, by return or by exception.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) : m_pPrevState(AfxSetModuleState(pNewState)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_pPrevState); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_pPrevState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p);

// Registers a string table in a module at static-initialisation time.
struct AfxStringTableRegistrar {
  AfxStringTableRegistrar(AFX_MODULE_STATE* pState, const AFX_STRING_ENTRY* entries, size_t count) {
    pState->RegisterStrings(entries, count);
  }
  template <size_t N>
  AfxStringTableRegistrar(AFX_MODULE_STATE* pState, const AFX_STRING_ENTRY (&entries)[N])
      : AfxStringTableRegistrar(pState, entries, N) {}
};

// The current module's instance and resource handles (its load address).
AFX_API HINSTANCE AfxGetInstanceHandle();
AFX_API HINSTANCE AfxGetResourceHandle();
// The module that holds resource (lpszType, lpszName): the current module, or
// the platform when only the platform has it; the current module's handle
// when neither has it.
AFX_API HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// ------------------------------------------------------------- application

struct AFX_MSGMAP;
struct AFX_EVENTSINKMAP;
struct AFX_CMDHANDLERINFO;

// The base of objects that receive commands: message maps and event sink
// maps (afxwin.h).
class AFX_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

  // Calls the message map's handler of a command (nCode: see CN_COMMAND in
  // afxwin.h), searching this class's map, then its bases'. TRUE when a
  // handler took it; with pHandlerInfo, only tells whether one exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;
};

// A thread of the user interface. There is no message loop of its own: the
// window system dispatches messages synchronously.
class AFX_API CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread() = default;

  CWnd* m_pMainWnd = NULL;
  CWnd* m_pActiveWnd = NULL;

  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  virtual int Run() { return ExitInstance(); }
  virtual BOOL OnIdle(LONG /*lCount*/) { return FALSE; }
  // TRUE when the message was handled and must not be dispatched. The
  // default offers it to the windows from its target up to the main window
  // (CWnd::WalkPreTranslateTree).
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Takes one posted message, pre-translates and dispatches it; FALSE when
  // the queue is empty or the message is WM_QUIT.
  virtual BOOL PumpMessage();
};

// The application object of a module. The constructor registers it in
// pModuleState (see the note at the top); the destructor takes it out.
// Without an application name, m_pszAppName is the module's file name
// without extension ("Murdetail"), like m_pszExeName.
class AFX_API CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCTSTR lpszAppName = NULL, AFX_MODULE_STATE* pModuleState = AfxGetStaticModuleState());
  ~CWinApp() override;

  // Shows AfxMessageBox's boxes: caption m_pszAppName.
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  AFX_MODULE_STATE* GetModuleState() const { return m_pModuleState; }

  LPCTSTR m_pszAppName;
  LPCTSTR m_pszExeName;
  HINSTANCE m_hInstance;

 private:
  CString m_strAppName;
  CString m_strExeName;
  AFX_MODULE_STATE* m_pModuleState;
};

// The current module's application object, NULL when it has none.
AFX_API CWinApp* AfxGetApp();
AFX_API CWinThread* AfxGetThread();
// The current application's main window, NULL when none.
AFX_API CWnd* AfxGetMainWnd();
AFX_API LPCTSTR AfxGetAppName();   // "" without application object

// Controls and the rich-edit window class are always available.
inline void AfxEnableControlContainer() {}
inline BOOL AfxInitRichEdit() { return TRUE; }
inline BOOL AfxInitRichEdit2() { return TRUE; }

// Shows the hourglass while it lives; nothing to show here.
class CWaitCursor {
 public:
  CWaitCursor() {}
  ~CWaitCursor() {}
  void Restore() {}
};

// A message box through the UI driver, caption = the current application's
// m_pszAppName ("" when the module has no application object). The string
// form takes the text from the current module's string table ("" when the
// string is missing).
AFX_API int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
