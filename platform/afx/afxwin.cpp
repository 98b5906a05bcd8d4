// CWnd: the handle map, AfxWndProc, creation, message processing and the
// thin wrappers of the Win32 window functions.
#include "afxwinint.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

// CScrollBar gets runtime class information here, which lets the DYNAMIC_DOWNCAST in
// AfxScrollBarFromHandle tell a CScrollBar wrapper from a plain CWnd.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

const CWnd CWnd::wndTop(HWND_TOP);
// Like wndTop, these constants hold special insert-after handles rather than windows. They are
// built with the HWND constructor, which never enters the permanent map, so ~CWnd leaves them
// alone.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// Class-name keys of the factory map are lower-cased, so a lookup ignores ASCII case. A null name
// becomes the empty key.
std::string LowerAscii(const char* text) { return QorToAsciiLower(text ? text : ""); }

// The message being processed by AfxWndProc, for Default().
thread_local MSG t_lastMsg{};
// A CWnd waiting for its window in CreateEx / CreateDlgIndirect.
thread_local CWnd* t_pWndInit = NULL;

// A static registrar for CScrollBar under the class name "ScrollBar". AfxScrollBarFromHandle can
// only succeed for a wrapper that FromHandle built as a CScrollBar.
const AfxTemporaryWrapperRegistrar<CScrollBar> s_scrollBarWrapper("ScrollBar");

}  // namespace

namespace {

// The handle map: permanent wrappers (not owned), temporary wrappers (owned,
// deleted when their window is destroyed), and the procedures that
// subclassing replaced, so that a window whose wrapper was detached still
// reaches its own procedure. One UI thread.
struct HandleMapState {
  // Wrappers put here by Attach. The map does not own them, and the destruction of their window
  // only clears their m_hWnd.
  std::unordered_map<HWND, CWnd*> permanent;
  // Wrappers that FromHandle makes on demand. The map owns them, and they are freed by
  // DeleteTemporaries, by ReleaseModule or when their window is destroyed.
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  // The procedures that Subclass replaced, keyed by window. AfxWndProc uses them to forward
  // messages for a window that no longer has a permanent wrapper.
  std::unordered_map<HWND, WNDPROC> superProcs;
  // Several factories may register under one lower-cased name. FromHandle calls back(), the newest
  // one, and ReleaseModule strips the factories whose code lies in a module being released.
  std::map<std::string, std::vector<CWnd* (*)()>> wrapperFactories;   // the last registered wins
  // A nonzero cookie means the destroy listener is in place; 0 means it is not registered yet.
  int listenerCookie = 0;

  // Called whenever a handle enters either map, so that OnWindowDestroyed will later clear that
  // handle. If the listener call returns 0, the next call tries to register again.
  void EnsureDestroyListener() {
    if (listenerCookie == 0) listenerCookie = QorAddWindowDestroyListener(&AfxWndInternals::OnWindowDestroyed);
  }
  // The map is swapped out first. The wrappers are then destroyed from the local copy, and
  // anything their destructors add to the temporary map stays there for the next round.
  void DeleteTemporaries() {
    std::unordered_map<HWND, std::unique_ptr<CWnd>> doomed;
    doomed.swap(temporary);
    // m_hWnd is cleared before the unique_ptrs die at the end of scope, so ~CWnd sees no window
    // and destroys nothing.
    for (auto& entry : doomed) entry.second->m_hWnd = NULL;
  }
  // The procedure to hand messages on to for hWnd (NULL: DefWindowProc).
  WNDPROC SuperProc(HWND hWnd) const {
    auto it = superProcs.find(hWnd);
    return it == superProcs.end() ? NULL : it->second;
  }
};

// Built on the first call, so registrars in other translation units that run during static
// start-up find the state ready, whatever the initialization order.
HandleMapState& Handles() {
  static HandleMapState* state = new HandleMapState;   // outlives static destructors
  return *state;
}

// Set while UpdateData runs: control notifications to that window are
// dropped (loading a control must not run the handlers of its changes).
thread_local HWND t_hWndLockoutNotify = NULL;

// Runs during CreateWindowExA, through the hook armed by HookWindowCreate, with that CWnd as
// context. Clearing t_pWndInit is what UnhookWindowCreate later reads as proof that the hook
// fired.
void CreateHook(HWND hWnd, void* context) {
  CWnd* pWnd = static_cast<CWnd*>(context);
  t_pWndInit = NULL;
  // If the handle cannot be attached (the wrapper already has a window, or the window already has
  // a wrapper), the window keeps its class procedure.
  if (!pWnd->Attach(hWnd)) return;
  pWnd->PreSubclassWindow();
  // Subclass comes last, so PreSubclassWindow sees the window already attached but still running
  // on its old procedure.
  AfxWndInternals::Subclass(pWnd, hWnd);
}

// Registers ResetForTests with the test reset hook, so each test starts with empty maps and
// cleared thread state.
const QorTestResetRegistrar s_winTestReset(&AfxWndInternals::ResetForTests);

}  // namespace

// Called by the destroy listener for each destroyed window, and clears all three records for it. A
// permanent wrapper survives with m_hWnd set to NULL; a temporary wrapper is deleted here.
void AfxWndInternals::OnWindowDestroyed(HWND hWnd) {
  HandleMapState& s = Handles();
  s.superProcs.erase(hWnd);
  auto perm = s.permanent.find(hWnd);
  if (perm != s.permanent.end()) {
    perm->second->m_hWnd = NULL;
    s.permanent.erase(perm);
  }
  auto temp = s.temporary.find(hWnd);
  if (temp != s.temporary.end()) {
    // The pointer is moved out and the entry erased before the wrapper is destroyed at the end of
    // scope, so the map is already consistent if its destructor reaches the map. Clearing m_hWnd
    // keeps ~CWnd from acting on the handle.
    std::unique_ptr<CWnd> wnd = std::move(temp->second);
    s.temporary.erase(temp);
    wnd->m_hWnd = NULL;
  }
}

// Permanent wrappers belong to their owners, so here they are only detached; temporary wrappers
// are deleted.
void AfxWndInternals::ResetForTests() {
  HandleMapState& s = Handles();
  s.DeleteTemporaries();
  for (auto& entry : s.permanent) entry.second->m_hWnd = NULL;
  s.permanent.clear();
  s.superProcs.clear();
  t_lastMsg = MSG{};
  t_pWndInit = NULL;
  t_hWndLockoutNotify = NULL;
}

// Returns a reference, so a caller can set the lockout window for this thread and later restore
// it.
HWND& AfxWndInternals::LockoutNotifyWindow() { return t_hWndLockoutNotify; }

// SetWindowLongPtrA returns the previous procedure. Subclassing a window twice returns AfxWndProc
// itself, which is not recorded, so the earlier entry stays and forwarding never loops back into
// AfxWndProc.
void AfxWndInternals::Subclass(CWnd* pWnd, HWND hWnd) {
  HandleMapState& s = Handles();
  WNDPROC old = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old && old != &AfxWndProc) s.superProcs[hWnd] = old;
  // The wrapper takes its copy from the map. DefWindowProc forwards to that procedure, and a NULL
  // copy means DefWindowProcA.
  pWnd->m_pfnSuper = s.SuperProc(hWnd);
}

// The old procedure is put back only while AfxWndProc is still installed; if another procedure was
// set on top since, restoring would remove that one. When nothing is restored, the superProcs
// entry stays, and AfxWndProc keeps forwarding the window's messages to the old procedure after
// Detach.
void AfxWndInternals::Unsubclass(CWnd* pWnd) {
  HandleMapState& s = Handles();
  HWND hWnd = pWnd->m_hWnd;
  WNDPROC super = s.SuperProc(hWnd);
  if (super && ::IsWindow(hWnd) &&
      reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == &AfxWndProc) {
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
    s.superProcs.erase(hWnd);
  }
  // Whichever way the branch went, this wrapper stops forwarding.
  pWnd->m_pfnSuper = NULL;
}

// Arms the hook for the next window created on this thread, with pWnd as context. Each call must
// be followed by UnhookWindowCreate right after the single creation call.
void AfxWndInternals::HookWindowCreate(CWnd* pWnd) {
  t_pWndInit = pWnd;
  QorSetWindowCreateHook(&CreateHook, pWnd);
}

// Returns TRUE only when CreateHook ran and cleared t_pWndInit. Example: if CreateWindowExA fails
// before any window exists, t_pWndInit still holds the wrapper, the result is FALSE, and CreateEx
// then runs PostNcDestroy itself.
BOOL AfxWndInternals::UnhookWindowCreate() {
  BOOL fired = t_pWndInit == NULL;
  t_pWndInit = NULL;
  QorSetWindowCreateHook(NULL, NULL);
  return fired;
}

// Only a permanent wrapper can handle the notification; a child without one is not offered it. The
// dummy lets OnChildNotify always write its result somewhere.
BOOL AfxWndInternals::SendChildNotify(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
  if (!pChild) return FALSE;
  LRESULT dummy = 0;
  return pChild->OnChildNotify(message, wParam, lParam, pResult ? pResult : &dummy);
}

// Keys are lower-cased, so "ScrollBar" and "SCROLLBAR" share one list. push_back makes the newest
// registration the one that FromHandle uses.
void AfxRegisterTemporaryWrapper(LPCSTR lpszWndClassName, CWnd* (*pfnNew)()) {
  Handles().wrapperFactories[LowerAscii(lpszWndClassName)].push_back(pfnNew);
}

// Removes whatever points into the code of hModule: factories, temporary wrappers, recorded
// procedures and the permanent wrappers' copies of them. It then releases the module's window
// classes.
void AfxWndInternals::ReleaseModule(HINSTANCE hModule) {
  HandleMapState& s = Handles();
  auto inModule = [hModule](const void* code) { return QorCodeInModule(code, hModule) != FALSE; };
  for (auto it = s.wrapperFactories.begin(); it != s.wrapperFactories.end();) {
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](CWnd* (*pfn)()) { return inModule(reinterpret_cast<const void*>(pfn)); }),
               list.end());
    // A class name whose factories all came from this module loses its entry, so FromHandle falls
    // back to a plain CWnd for it.
    it = list.empty() ? s.wrapperFactories.erase(it) : std::next(it);
  }
  // Temporary wrappers may be of the module's classes: they go now, not at
  // the next idle time.
  s.DeleteTemporaries();
  // Once a procedure is dropped, AfxWndProc sends messages for a wrapperless window to
  // DefWindowProcA instead of into the module.
  for (auto it = s.superProcs.begin(); it != s.superProcs.end();)
    it = inModule(reinterpret_cast<const void*>(it->second)) ? s.superProcs.erase(it) : std::next(it);
  // These windows keep AfxWndProc as their procedure; with m_pfnSuper cleared, their wrappers fall
  // through to DefWindowProcA.
  for (auto& [hWnd, pWnd] : s.permanent)
    if (pWnd->m_pfnSuper && inModule(reinterpret_cast<const void*>(pWnd->m_pfnSuper))) pWnd->m_pfnSuper = NULL;
  QorReleaseModuleWindowClasses(hModule);
}

// The cast yields NULL when the window's wrapper is not a CScrollBar, for example a permanent
// plain CWnd attached to a scroll bar.
CScrollBar* AfxScrollBarFromHandle(HWND hWnd) {
  return hWnd ? DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandle(hWnd)) : NULL;
}

// ------------------------------------------------------------------ CRect

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept {
  // Copies are taken because this may be either argument. Example: (0,0,10,10) and (5,5,20,20)
  // give (5,5,10,10). (0,0,10,10) and (10,0,20,10) give an empty r, so this becomes empty and the
  // result is FALSE.
  const CRect a(lpRect1), b(lpRect2);   // either may be this
  CRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
  if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  *this = r;
  return TRUE;
}

// An empty input is ignored rather than stretching the result to include it. Example: (0,0,0,0)
// and (5,5,10,10) give (5,5,10,10), not (0,0,10,10). Two empty inputs give an empty rectangle and
// FALSE.
BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept {
  const CRect a(lpRect1), b(lpRect2);
  if (a.IsRectEmpty() && b.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  if (a.IsRectEmpty()) {
    *this = b;
  } else if (b.IsRectEmpty()) {
    *this = a;
  } else {
    SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom);
  }
  return TRUE;
}

// ------------------------------------------------------------ AfxWndProc

namespace {

// The module a window belongs to: the live module state of its instance.
// The platform's state is never made current (it is searched after the
// current module anyway), and a window of an unloaded or unknown module
// keeps the caller's state.
AFX_MODULE_STATE* AfxWindowModuleState(HWND hWnd) {
  // The instance stored with the window at creation picks the module. A NULL result, whether there
  // was no instance or no matching state, means the scope below makes no switch.
  HINSTANCE hInst = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(hWnd, GWLP_HINSTANCE));
  AFX_MODULE_STATE* pState = hInst ? AfxModuleStateFromHandle(hInst) : NULL;
  return pState == AfxGetPlatformModuleState() ? NULL : pState;
}

// Makes a window's module current for one message, when it has one.
class AfxWindowModuleScope {
 public:
  // m_bSwitched records whether a switch happened, so the destructor restores the state only in
  // that case, putting back what AfxSetModuleState returned.
  explicit AfxWindowModuleScope(AFX_MODULE_STATE* pState)
      : m_bSwitched(pState != NULL), m_pPrevState(pState ? AfxSetModuleState(pState) : NULL) {}
  ~AfxWindowModuleScope() {
    if (m_bSwitched) AfxSetModuleState(m_pPrevState);
  }
  // A copy would restore the previous state twice.
  AfxWindowModuleScope(const AfxWindowModuleScope&) = delete;
  AfxWindowModuleScope& operator=(const AfxWindowModuleScope&) = delete;

 private:
  bool m_bSwitched;
  AFX_MODULE_STATE* m_pPrevState;
};

}  // namespace

// Messages for every subclassed window enter here. A window without a permanent wrapper, for
// example one that Detach left with AfxWndProc installed, goes to its recorded procedure or to
// DefWindowProcA.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) {
    if (WNDPROC super = Handles().SuperProc(hWnd))
      return ::CallWindowProcA(super, hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
  }
  // Each message runs under the module of the window's instance: a page of a
  // plug-in that the host drives (a click, a tab change) finds the plug-in's
  // templates, strings and classes although no export of the plug-in
  // switched to them. The caller's state comes back afterwards.
  AfxWindowModuleScope moduleScope(AfxWindowModuleState(hWnd));
  // Saving and restoring lets messages nest. A SendMessage made from a handler re-enters here, and
  // once it returns, Default() in the outer handler still sees the outer message.
  const MSG previous = t_lastMsg;
  // time and pt are zero. Default and the reflection helpers read only hwnd, message, wParam and
  // lParam.
  t_lastMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
  LRESULT result = 0;
  try {
    result = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    // As in MFC: the user is told (a CUserException means he has been
    // already), the message counts as failed.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
    // A result of -1 from WM_CREATE makes the creation fail; any other failed message answers 0.
    result = nMsg == WM_CREATE ? -1 : 0;
  }
  // A WM_NCDESTROY handler that did not call CWnd::OnNcDestroy: detach here.
  if (nMsg == WM_NCDESTROY) {
    // The wrapper is looked up again because the handler may have detached it already.
    // PostNcDestroy may delete the wrapper, so nothing touches it afterwards.
    if (CWnd* still = CWnd::FromHandlePermanent(hWnd)) {
      still->Detach();
      still->PostNcDestroy();
    }
  }
  t_lastMsg = previous;
  return result;
}

// ------------------------------------------------------------- handle map

CWnd::CWnd() = default;

// Sets the handle without Attach, so the constants hold their special handles without entering the
// permanent map.
CWnd::CWnd(HWND hWndConstant) : m_hWnd(hWndConstant) {}

// Only the wrapper that the permanent map points to owns the window. A temporary wrapper or a
// constant leaves its handle alone.
CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    HWND hWnd = m_hWnd;
    // Let go first, so that no message reaches the half-destroyed object.
    AfxWndInternals::Unsubclass(this);
    Detach();
    // The window is destroyed only after Detach, so its WM_DESTROY and WM_NCDESTROY find no
    // wrapper and never reach this half-destroyed object's handlers.
    if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
  }
}

// Off the UI thread this returns NULL for every handle, so callers there see every window as
// unwrapped.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd || !QorCheckUIThread()) return NULL;   // the handle maps are the UI thread's
  HandleMapState& s = Handles();
  auto it = s.permanent.find(hWnd);
  return it == s.permanent.end() ? NULL : it->second;
}

// The lookup order is the permanent wrapper, then an existing temporary one, then a new temporary
// one from the newest factory for the class, or else a plain CWnd. A temporary wrapper lives only
// until DeleteTempMap, ReleaseModule or the window's destruction, so callers must not keep the
// pointer beyond that.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return NULL;
  if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
  // A dead handle gets NULL rather than a wrapper that the destroy listener would never clear.
  if (!::IsWindow(hWnd)) return NULL;
  HandleMapState& s = Handles();
  auto it = s.temporary.find(hWnd);
  if (it != s.temporary.end()) return it->second.get();
  // The empty initial string means a failed GetClassNameA looks up the empty key.
  char className[256] = "";
  ::GetClassNameA(hWnd, className, sizeof className);
  auto factory = s.wrapperFactories.find(LowerAscii(className));
  CWnd* pWnd = factory != s.wrapperFactories.end() ? factory->second.back()() : new CWnd;
  // Set directly rather than through Attach, so the wrapper stays out of the permanent map.
  pWnd->m_hWnd = hWnd;
  s.temporary[hWnd].reset(pWnd);
  s.EnsureDestroyListener();
  return pWnd;
}

// Off the UI thread this does nothing, and the map is left to the UI thread.
void CWnd::DeleteTempMap() {
  if (QorCheckUIThread()) Handles().DeleteTemporaries();
}

// Fails for a NULL handle, a wrapper that already has a window, a dead handle, or a window that
// already has a permanent wrapper; each window has at most one permanent wrapper.
BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd || !::IsWindow(hWndNew) || FromHandlePermanent(hWndNew)) return FALSE;
  HandleMapState& s = Handles();
  s.permanent[hWndNew] = this;
  s.EnsureDestroyListener();
  m_hWnd = hWndNew;
  return TRUE;
}

// The map entry is removed only when it points at this object, so a temporary wrapper or a
// constant that shares the handle leaves the map untouched. m_hWnd is cleared in every case except
// the off-thread return.
HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd && !QorCheckUIThread()) return NULL;   // the map stays as it is: still attached
  if (hWnd) {
    HandleMapState& s = Handles();
    auto it = s.permanent.find(hWnd);
    if (it != s.permanent.end() && it->second == this) s.permanent.erase(it);
  }
  m_hWnd = NULL;
  return hWnd;
}

// Attach runs before PreSubclassWindow, so an override can use m_hWnd while messages still go to
// the old procedure until Subclass.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  AfxWndInternals::Subclass(this, hWnd);
  return TRUE;
}

// A NULL parent or a missing control gives FALSE without touching this wrapper.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : NULL;
  return hWndControl && SubclassWindow(hWndControl);
}

// Unsubclass runs before Detach because it reads m_hWnd.
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return NULL;
  AfxWndInternals::Unsubclass(this);
  return Detach();
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------- creation

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The default class is registered once per instance by AfxRegisterWndClass, with CS_DBLCLKS and
  // DefWindowProcA as its procedure.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
  return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* /*pContext*/) {
  // Only child windows are made with Create (as in MFC).
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, NULL);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // The rectangle becomes a position and a size: (10,20,110,70) gives x 10, y 20, width 100 and
  // height 50. The control id travels in the menu slot.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, AfxSafeHwnd(pParentWnd),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) return FALSE;   // one window per wrapper
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  // Like every other field here, this can be changed by an override of PreCreateWindow.
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // A refusal calls PostNcDestroy as if a window had come and gone, so a wrapper that cleans up
  // there does so on both paths.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  // Armed just before the call, so CreateHook attaches and subclasses the new window inside
  // CreateWindowExA, and its creation messages already reach the wrapper.
  AfxWndInternals::HookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // If the hook fired, a window existed, and any failed creation already passed WM_NCDESTROY
  // through AfxWndProc. Calling PostNcDestroy only when no window was made keeps it from running
  // twice.
  if (!AfxWndInternals::UnhookWindowCreate()) PostNcDestroy();   // no window was made
  return hWnd != NULL;
}

// The destruction passes through AfxWndProc, where WM_NCDESTROY detaches the wrapper.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// The name is built from the instance and every argument, so equal arguments share one class and
// different ones get their own. The set keeps each string alive for the life of the process,
// because callers keep the returned pointer.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::set<std::string>* names = new std::set<std::string>;
  HINSTANCE hInst = AfxGetInstanceHandle();
  char name[128];
  std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  LPCTSTR stored = names->insert(name).first->c_str();
  WNDCLASS wc{};
  // A class this instance already registered is reused. If RegisterClassA fails, the name is still
  // returned, and window creation with it then fails.
  if (::GetClassInfoA(hInst, stored, &wc)) return stored;
  wc.style = nClassStyle;
  wc.lpfnWndProc = &::DefWindowProcA;
  wc.hInstance = hInst;
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = stored;
  ::RegisterClassA(&wc);
  return stored;
}

// A NULL hInstance is filled in, which writes into the caller's struct. A class already registered
// under that name counts as success, even if its fields differ.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
  if (!lpWndClass->hInstance) lpWndClass->hInstance = AfxGetInstanceHandle();
  WNDCLASS existing{};
  if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  return ::RegisterClassA(lpWndClass) != 0;
}

// ------------------------------------------------------ message processing

const MSG* CWnd::GetCurrentMessage() { return &t_lastMsg; }

// A message that no handler takes falls to DefWindowProc, which forwards it to the replaced
// procedure or to DefWindowProcA.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// WM_COMMAND, WM_NOTIFY and control events go to their own routers. Every other message is looked
// up in the message maps from the most derived class to its bases, and the first matching handler
// that returns nonzero wins.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR || !OnNotify(wParam, lParam, &result)) return FALSE;
    *pResult = result;
    return TRUE;
  }
  if (message == WM_QOR_CONTROLEVENT) {
    QOR_CONTROLEVENT* pEvent = reinterpret_cast<QOR_CONTROLEVENT*>(lParam);
    if (!pEvent || !OnControlEvent(pEvent, &result)) return FALSE;
    *pResult = result;
    return TRUE;
  }
  // All WM_CTLCOLORxxx meet in the WM_CTLCOLOR entry, the kind in nCode.
  UINT key = message;
  UINT code = 0;
  // Example: WM_CTLCOLOREDIT is WM_CTLCOLORMSGBOX plus 1, so it is looked up as WM_CTLCOLOR with
  // code 1. The reflected range is folded the same way.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    key = WM_CTLCOLOR;
    code = message - WM_CTLCOLORMSGBOX;
  } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
    key = WM_REFLECT_BASE + WM_CTLCOLOR;
    code = message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX;
  }
  AFX_MSGCALL call{message, wParam, lParam, 0, code, NULL, &result};
  // A map without pfnGetBaseMap ends the chain.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nKind != AfxEntryEnd; ++e) {
      // A registered message is matched against the value its pointer holds at dispatch time, and
      // against the raw message, not the folded key. The value 0, a message not yet registered,
      // never matches.
      bool match = (e->nKind == AfxEntryMessage && e->nMessage == key) ||
                   (e->nKind == AfxEntryRegisteredMessage && e->pnMessage && *e->pnMessage != 0 &&
                    *e->pnMessage == message);
      // A handler that returns FALSE lets the search go on to later entries and base maps.
      if (match && e->pfn(this, call)) {
        *pResult = result;
        return TRUE;
      }
    }
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Replays the message that AfxWndProc is handling, so On handlers can call it without their
// parameters. Outside any message it sends whatever t_lastMsg holds, which is all zero after a
// reset.
LRESULT CWnd::Default() { return DefWindowProc(t_lastMsg.message, t_lastMsg.wParam, t_lastMsg.lParam); }

// The order is the lockout check, then the control's own wrapper by reflection, then command
// routing by id.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // Replacing the code makes menu and accelerator commands route as CN_COMMAND.
    nCode = CN_COMMAND;   // a menu (0) or an accelerator (1)
  } else {
    // Returning TRUE swallows the notification as handled, so neither reflection nor the parent's
    // handlers see changes made while the window's data is loaded.
    if (t_hWndLockoutNotify && t_hWndLockoutNotify == m_hWnd) return TRUE;
    if (AfxWndInternals::SendChildNotify(hWndCtrl, WM_COMMAND, wParam, lParam, NULL)) return TRUE;
  }
  return OnCmdMsg(nID, nCode, NULL, NULL);
}

// lParam is never NULL here, because OnWndMsg checks it before calling.
BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = pNMHDR->hwndFrom;
  // The id of the window itself when it is one (as MFC), else idFrom.
  UINT nID = ::IsWindow(hWndCtrl) ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl)) : static_cast<UINT>(pNMHDR->idFrom);
  if (t_hWndLockoutNotify && t_hWndLockoutNotify == m_hWnd) return TRUE;
  if (AfxWndInternals::SendChildNotify(hWndCtrl, WM_NOTIFY, static_cast<WPARAM>(nID), lParam, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  // The notification code goes in the low word and WM_NOTIFY in the high word, which keeps
  // notifications apart from WM_COMMAND codes for the same id.
  return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

// Searches the event sink maps for entries with this dispatch id whose id range includes the
// sender. Each entry's pfn returns FALSE when the arguments do not fit its parameters. The
// arguments are worked on as a copy, and the caller's list changes only when by-reference values
// are written back.
BOOL CWnd::OnControlEvent(QOR_CONTROLEVENT* pEvent, LRESULT* pResult) {
  if (!pEvent->args) return FALSE;
  UINT nID = pEvent->idFrom;
  std::vector<QorEventArg> args = *pEvent->args;
  for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
    for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->dispid != pEvent->dispid || nID < e->nCtlID || nID > e->nLastID) continue;
      BOOL handled = FALSE;
      if (!e->pfn(this, nID, args, e->pvtsParams, &handled)) continue;   // parameters do not fit
      // By-reference parameters go back to the control that raised it.
      bool byRef = false;
      // A single type byte with bit 0x40 set is enough to send the whole list back.
      for (const char* v = e->pvtsParams; v && *v; ++v) byRef = byRef || (*v & 0x40);
      if (byRef) *pEvent->args = args;
      *pResult = 1;
      if (handled) return TRUE;   // a BOOL handler's FALSE lets the search go on
    }
  }
  // With the zeroed result that OnWndMsg passes, this is TRUE once any entry accepted the
  // arguments, even if every BOOL handler returned FALSE, and FALSE when none did.
  return *pResult == 1;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the child's wrapper. WM_COMMAND and WM_NOTIFY become commands with id 0 and
// WM_REFLECT_BASE added to the message in the high word. The other listed messages go through the
// message map as WM_REFLECT_BASE plus the message.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      int nCode = HIWORD(wParam);
      if (!OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) return FALSE;
      if (pResult) *pResult = 1;
      return TRUE;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      AFX_NOTIFY notify{pResult, pNMHDR};
      return OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_PARENTNOTIFY:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      LRESULT dummy = 0;
      // For colour messages, OnWndMsg then folds the reflected value into WM_REFLECT_BASE +
      // WM_CTLCOLOR.
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult ? pResult : &dummy);
    }
    default:
      return FALSE;
  }
}

// Passes the message the parent is handling to the child's permanent wrapper; the default handlers
// below use it.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  return AfxWndInternals::SendChildNotify(hWndChild, t_lastMsg.message, t_lastMsg.wParam, t_lastMsg.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  LRESULT dummy = 0;
  return OnChildNotify(t_lastMsg.message, t_lastMsg.wParam, t_lastMsg.lParam, pResult ? pResult : &dummy);
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

// The property of a window that holds its tooltip (EnableToolTips).
static const char kToolTipProp[] = "QorToolTipWindow";

// Walks from the message's window up through its parents and gives each permanent wrapper its
// PreTranslateMessage. It stops after hWndStop, or at the top when hWndStop is not among the
// ancestors.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Mouse input over a window with tooltips on (EnableToolTips) reaches its
  // tooltip first, which shows the hovered control's tip to a person.
  if ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) || pMsg->message == WM_MOUSELEAVE) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
      HWND tip = static_cast<HWND>(::GetPropA(hWnd, kToolTipProp));
      if (tip && ::IsWindow(tip)) {
        ::SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
        // Only the nearest window with a tooltip relays the message.
        break;
      }
    }
  }
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // The check comes after the wrapper's turn, so hWndStop itself still gets PreTranslateMessage.
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// ------------------------------------------------------- default handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
// Default runs first, so the last message reaches the replaced procedure. The superProcs entry
// then goes, leaving AfxWndProc nothing to forward to, and PostNcDestroy runs last because it may
// delete this.
void CWnd::OnNcDestroy() {
  Default();
  Handles().superProcs.erase(m_hWnd);
  m_pfnSuper = NULL;
  Detach();
  PostNcDestroy();
}
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
// A child with a permanent wrapper may answer its own colour message by reflection, and its result
// is then the brush; otherwise default processing picks the brush.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT result = 0;
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
// For scroll messages lParam is the scroll bar control. It is 0 for the window's own scroll bars,
// which go straight to Default.
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
  if (t_lastMsg.lParam && ReflectLastMsg(reinterpret_cast<HWND>(t_lastMsg.lParam))) return;
  Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
  if (t_lastMsg.lParam && ReflectLastMsg(reinterpret_cast<HWND>(t_lastMsg.lParam))) return;
  Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
// hwndItem names the owner-drawn control; reflection lets that control draw itself.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
  Default();
}
// WM_MEASUREITEM carries no window handle, so the control is found by its id. Id 0 goes straight
// to Default.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT) {
  if (nIDCtl != 0) {
    HWND hWndChild = ::GetDlgItem(m_hWnd, nIDCtl);
    if (hWndChild && ReflectLastMsg(hWndChild)) return;
  }
  Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }

// --------------------------------------------------------------- wrappers

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

// Children are visited in Z order, each one before its own children. With bOnlyPerm, only
// permanent wrappers receive the message, but the recursion still reaches deeper levels through
// temporary wrappers. The IsWindow check skips a child that a handler destroyed.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      if (CWnd* pWnd = FromHandlePermanent(hChild)) pWnd->SendMessage(message, wParam, lParam);
    } else {
      ::SendMessageA(hChild, message, wParam, lParam);
    }
    if (bDeep && ::IsWindow(hChild)) {
      CWnd* pChild = FromHandle(hChild);
      if (pChild) pChild->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
  }
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
// The buffer is sized to the reported length plus one for the terminator. ReleaseBuffer takes the
// number of characters actually copied.
void CWnd::GetWindowText(CString& rString) const {
  int length = ::GetWindowTextLengthA(m_hWnd);
  int copied = ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(length), length + 1);
  rString.ReleaseBuffer(copied);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

// NULL when there is no such control; otherwise the wrapper may be temporary.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id.
int CWnd::SetDlgCtrlID(int nID) {
  return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID)));
}
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}
// The string is empty when the control does not exist. The text is read through the child's
// wrapper, so a temporary wrapper is made if it has none.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  HWND hWnd = ::GetDlgItem(m_hWnd, nID);
  if (hWnd) FromHandle(hWnd)->GetWindowText(rString);
  return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
// Returns the first checked id in the inclusive range, or 0 when none is checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
    if (::IsDlgButtonChecked(m_hWnd, nID)) return nID;
  return 0;
}
// A NULL caption becomes the application name.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Returns FALSE and touches nothing when the style would not change. Example: style 0x3 with
// remove 0x1 and add 0x4 gives 0x6. A nonzero nFlags then adds a SetWindowPos that keeps size,
// position and Z order.
BOOL ModifyStyleIndex(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, index));
  DWORD newStyle = (style & ~dwRemove) | dwAdd;
  if (style == newStyle) return FALSE;
  ::SetWindowLongA(hWnd, index, static_cast<LONG>(newStyle));
  if (nFlags) ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleIndex(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleIndex(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, AfxSafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT is two POINTs in a row, so mapping two points converts both corners.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Centres over pAlternateOwner, or else over the parent for a child and the owner for a pop-up.
// The result is clamped into the screen, or into the parent's client area for a child. A pop-up
// whose centre window is missing, hidden or minimised is centred on the screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  const bool child = (GetStyle() & WS_CHILD) != 0;
  HWND hWndCenter = AfxSafeHwnd(pAlternateOwner);
  if (!hWndCenter) hWndCenter = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  CRect rcArea(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  CRect rcCenter = rcArea;
  if (child) {
    // Within the parent's client area, in its client coordinates.
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    if (hWndCenter == hWndParent) {
      rcCenter = rcArea;
    } else {
      ::GetWindowRect(hWndCenter, &rcCenter);
      ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<LPPOINT>(&rcWindow), 2);
  } else if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter)) {
    ::GetWindowRect(hWndCenter, &rcCenter);
  }
  // Example: a centre area of (0,0,800,600) and a 200 by 100 window give x 300 and y 250.
  int x = (rcCenter.left + rcCenter.right) / 2 - rcWindow.Width() / 2;
  int y = (rcCenter.top + rcCenter.bottom) / 2 - rcWindow.Height() / 2;
  // Keep it inside the area.
  if (x + rcWindow.Width() > rcArea.right) x = rcArea.right - rcWindow.Width();
  if (x < rcArea.left) x = rcArea.left;
  if (y + rcWindow.Height() > rcArea.bottom) y = rcArea.bottom - rcWindow.Height();
  if (y < rcArea.top) y = rcArea.top;
  ::SetWindowPos(m_hWnd, NULL, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, prgnUpdate ? NULL : lpRectUpdate, NULL, flags);
}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageA(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0); }

// These return wrappers from FromHandle, which may be temporary and so must not be stored.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, AfxSafeHwnd(pWndNewParent))); }
// An owner set with SetOwner is used only while its window exists; otherwise the parent stands in.
CWnd* CWnd::GetOwner() const {
  if (m_hWndOwner && ::IsWindow(m_hWndOwner)) return FromHandle(m_hWndOwner);
  return GetParent();
}
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = AfxSafeHwnd(pOwnerWnd); }

// Chooses the owner for a modal window: pParent, else the main window, else the active window,
// then raised to a top-level window. pWndTop receives the outermost ancestor.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
  HWND hWnd = AfxSafeHwnd(pParent);
  if (!hWnd) hWnd = AfxSafeHwnd(AfxGetMainWnd());
  // A plug-in's module has no main window of its own: the thread's active
  // window (the host's frame, or the pop-up the person works in) stands for
  // it, so that a dialog opened without a parent still owns the input.
  if (!hWnd) hWnd = ::GetActiveWindow();
  // A child owns nothing: take its top-level parent.
  while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  HWND hWndTop = hWnd;
  // GetParent of a top-level window returns its owner, so hWndTop climbs the owner chain too.
  for (HWND h = hWnd; h; h = ::GetParent(h)) hWndTop = h;
  // Without a parent, the main window's active pop-up (an open modal dialog).
  if (!pParent && hWnd) hWnd = ::GetLastActivePopup(hWnd);
  if (pWndTop) *pWndTop = hWndTop;
  return FromHandle(hWnd);
}

// Climbs GetParent up to the last window that has none.
CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return NULL;
  HWND hWnd = m_hWnd;
  for (HWND h = ::GetParent(hWnd); h; h = ::GetParent(h)) hWnd = h;
  return FromHandle(hWnd);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, AfxSafeHwnd(pWnd)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, AfxSafeHwnd(pWndCtl), bPrevious));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, AfxSafeHwnd(pWndCtl), bPrevious));
}
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }

namespace {
// Depth-first in Z order: each child, then all its descendants, then the next sibling. The first
// match wins, so a deeper window under an earlier child beats a later direct child.
HWND FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm) {
  for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // With bOnlyPerm, a match without a permanent wrapper is skipped, but its descendants are
    // still searched.
    if (::GetDlgCtrlID(h) == nID && (!bOnlyPerm || CWnd::FromHandlePermanent(h))) return h;
    if (HWND found = FindDescendant(h, nID, bOnlyPerm)) return found;
  }
  return NULL;
}
}  // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  return FromHandle(FindDescendant(m_hWnd, nID, bOnlyPerm));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// The window's tooltip: a popup owned by it, made on the first switch-on,
// with one tool that stands for every descendant control, so that hovering
// a control asks this window with TTN_NEEDTEXT (TTF_IDISHWND, the tooltip
// window as the sender, its id 0). Off deactivates it.
BOOL CWnd::EnableToolTips(BOOL bEnable) {
  // The flag is stored even when there is no window yet.
  m_bToolTips = bEnable;
  // Without a window, the stored flag is the only thing that changes.
  if (!::IsWindow(m_hWnd)) return TRUE;
  HWND tip = static_cast<HWND>(::GetPropA(m_hWnd, kToolTipProp));
  // Switching tooltips off before any tooltip exists creates none.
  if (!::IsWindow(tip)) {
    if (!bEnable) return TRUE;
    // The tooltip is owned by this window, so Windows destroys it together with this window.
    tip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, WS_POPUP, 0, 0, 0, 0, m_hWnd, NULL, NULL, NULL);
    if (!tip) return FALSE;
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_QOR_CHILDREN;
    info.hwnd = m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    info.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    ::SetPropA(m_hWnd, kToolTipProp, tip);
  }
  ::SendMessageA(tip, TTM_ACTIVATE, bEnable, 0);
  return TRUE;
}
