// The window table, window classes, creation and destruction, window state,
// geometry and the links between windows.
#include "qwinwnd_internal.h"

#include "qwinbase.h"
#include "qwindisplay.h"
#include "qwinhandle.h"
#include "qwinui.h"
#include "qwingdi.h"
#include "qwingdiint.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qorwnd {

HWND g_focus = NULL;
HWND g_active = NULL;
HWND g_capture = NULL;

std::string Fold(const char* s) { return QorToAsciiLower(s ? s : ""); }

namespace {

// ------------------------------------------------------------ class registry

struct ClassRegistry {
  std::mutex mutex;
  std::map<std::pair<HINSTANCE, std::string>, std::shared_ptr<WindowClass>> local;   // (instance, folded name)
  std::map<std::string, std::shared_ptr<WindowClass>> global;                          // folded name
  ATOM nextAtom = 0xC000;
};

ClassRegistry& Classes() {
  static ClassRegistry* registry = new ClassRegistry;   // used during static init of other files
  return *registry;
}

std::shared_ptr<WindowClass> MakeClass(const WNDCLASSEXA& wc, bool system, ClassRegistry& reg) {
  auto cls = std::make_shared<WindowClass>();
  cls->wc = wc;
  cls->name = wc.lpszClassName;
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) cls->menuName = wc.lpszMenuName;
  cls->wc.lpszClassName = cls->name.c_str();
  if (!cls->menuName.empty()) cls->wc.lpszMenuName = cls->menuName.c_str();
  cls->atom = reg.nextAtom++;
  cls->system = system;
  cls->extra.assign(static_cast<size_t>(std::max(0, wc.cbClsExtra)), 0);
  return cls;
}

std::shared_ptr<WindowClass> LookupClass(HINSTANCE instance, LPCSTR name) {
  ClassRegistry& reg = Classes();
  std::lock_guard<std::mutex> lock(reg.mutex);
  if (name && IS_INTRESOURCE(name)) {   // an atom
    ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [key, cls] : reg.local)
      if (cls->atom == atom) return cls;
    for (auto& [key, cls] : reg.global)
      if (cls->atom == atom) return cls;
    return nullptr;
  }
  std::string folded = Fold(name);
  auto it = reg.local.find({instance, folded});
  if (it != reg.local.end()) return it->second;
  auto git = reg.global.find(folded);
  return git != reg.global.end() ? git->second : nullptr;
}

// ------------------------------------------------------------- window table

std::unordered_map<int32_t, std::unique_ptr<Window>>& Table() {
  static auto* table = new std::unordered_map<int32_t, std::unique_ptr<Window>>;
  return *table;
}

struct DestroyListeners {
  std::map<int, std::function<void(HWND)>> list;
  int next = 1;
};
DestroyListeners& Listeners() {
  static auto* listeners = new DestroyListeners;
  return *listeners;
}

thread_local QorWindowCreateHook t_createHook = nullptr;
thread_local void* t_createContext = nullptr;

HWND g_desktop = NULL;

int32_t IdOf(HWND hwnd) {
  uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  return v > 0 && v <= static_cast<uintptr_t>(INT32_MAX) ? static_cast<int32_t>(v) : 0;
}

HWND NewHandle() {
  auto& table = Table();
  for (;;) {
    int32_t id = QorNextObjectId();
    // 1 is HWND_BOTTOM and 0xFFFF HWND_BROADCAST: never a window.
    if (id < 2 || id == 0xFFFF || table.count(id)) continue;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
  }
}

DWORD ThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

// The UI thread: the first thread that used the window system (0: none yet).
std::atomic<DWORD> g_uiThread{0};
// Asked on every window look-up (thousands of times a paint): in the static
// TLS block, read without the call a dynamic look-up of a shared library's
// thread-local costs. The library is loaded with the program, never opened
// later, so its block is there from the start.
thread_local DWORD t_threadId __attribute__((tls_model("initial-exec"))) = 0;

// Whether this is the UI thread, recording it on first use; no error code.
bool OnUIThread() {
  if (!t_threadId) t_threadId = ThreadId();
  DWORD ui = g_uiThread.load(std::memory_order_acquire);
  if (ui == t_threadId) return true;
  return ui == 0 && g_uiThread.compare_exchange_strong(ui, t_threadId);
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool IsDescendant(HWND ancestor, HWND hwnd) {
  for (Window* w = FindQuiet(hwnd); w && w->parent; w = FindQuiet(w->parent))
    if (w->parent == ancestor) return true;
  return false;
}

HWND RootOf(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  while (w && w->parent) w = FindQuiet(w->parent);
  return w ? w->hwnd : NULL;
}

void Unlink(Window& w) {
  auto& list = Siblings(w);
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

// Places w in its sibling list after `after` (HWND_TOP, HWND_BOTTOM or a sibling).
void LinkAfter(Window& w, HWND after) {
  Unlink(w);
  auto& list = Siblings(w);
  if (after == HWND_BOTTOM) {
    list.push_back(w.hwnd);
    return;
  }
  auto it = std::find(list.begin(), list.end(), after);
  if (after == HWND_TOP || it == list.end())
    list.insert(list.begin(), w.hwnd);
  else
    list.insert(it + 1, w.hwnd);
}

// A child's place in its parent, as it was or is, becomes invalid there:
// what a shown, moved or resized child now covers and what a hidden, moved
// or destroyed one uncovers is painted again (the parent and every window
// over that part). Top-level windows are the display's.
void InvalidateInParent(const Window& w, const RECT& place) {
  if (!w.parent || place.right <= place.left || place.bottom <= place.top) return;
  Window* parent = FindQuiet(w.parent);
  if (!parent || parent->destroying) return;
  InvalidateRect(w.parent, &place, TRUE);
}

void SendSizeMove(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  RECT client = ClientRectOf(*w);
  WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
  w = FindQuiet(hwnd);
  if (!w) return;
  RECT ins = ClientInsets(w->style, w->exStyle);
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + ins.left, w->rect.top + ins.top));
}

// The last steps of a window's destruction, after its WM_NCDESTROY.
void Finalize(HWND hwnd) {
  auto& table = Table();
  auto it = table.find(IdOf(hwnd));
  if (it == table.end()) return;
  std::unique_ptr<Window> w = std::move(it->second);
  table.erase(it);
  Unlink(*w);
  for (auto& [id, other] : table) {
    if (other->owner == hwnd) other->owner = NULL;
    if (other->lastFocus == hwnd) other->lastFocus = NULL;
  }
  if (g_focus == hwnd) g_focus = NULL;
  if (g_active == hwnd) g_active = NULL;
  if (g_capture == hwnd) g_capture = NULL;
  if (w->cls) w->cls->windows--;
  PurgeWindow(hwnd);
  if (w->ownedFont) DeleteObject(w->ownedFont);
  w.reset();
  std::vector<std::function<void(HWND)>> listeners;
  for (auto& [cookie, fn] : Listeners().list) listeners.push_back(fn);
  for (auto& fn : listeners) fn(hwnd);
}

void SendDestroyTree(HWND hwnd) {
  Send(hwnd, WM_DESTROY, 0, 0);
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND child : children)
    if (FindQuiet(child)) SendDestroyTree(child);
}

void SendNcDestroyTree(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND child : children) SendNcDestroyTree(child);
  if (!FindQuiet(hwnd)) return;
  Send(hwnd, WM_NCDESTROY, 0, 0);
  Finalize(hwnd);
}

void MarkDestroying(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  w->destroying = true;
  for (HWND child : w->children) MarkDestroying(child);
}

// Sets GWL_STYLE / GWL_EXSTYLE with WM_STYLECHANGING / WM_STYLECHANGED.
DWORD SetStyle(HWND hwnd, int index, DWORD value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  STYLESTRUCT ss{old, value};
  Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  w = FindQuiet(hwnd);
  if (!w) return old;
  (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
  Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return old;
}

template <typename T>
bool ExtraAccess(std::vector<uint8_t>& bytes, int index, T* get, const T* set) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > bytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  if (get) std::memcpy(get, bytes.data() + index, sizeof(T));
  if (set) std::memcpy(bytes.data() + index, set, sizeof(T));
  return true;
}

// Indexes whose value is a pointer (a procedure, an instance, a window):
// only the LONG_PTR calls take them; a LONG would cut the pointer to 32 bits.
bool PointerIndex(const Window& w, int index) {
  return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT ||
         (w.isDialog && index == DWLP_DLGPROC);
}

LONG_PTR WindowLong(HWND hwnd, int index, bool set, LONG_PTR value, bool wide) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (!wide && PointerIndex(*w, index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // A dialog's LRESULT and user slots are LONG_PTR wide: a LONG goes in
  // sign-extended, never leaving the old upper half behind.
  if (w->isDialog && (index == DWLP_MSGRESULT || index == DWLP_USER)) wide = true;
  LONG_PTR old = 0;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE:
      old = static_cast<LONG_PTR>(static_cast<LONG>(index == GWL_STYLE ? w->style : w->exStyle));
      if (set) SetStyle(hwnd, index, static_cast<DWORD>(value));
      return old;
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      if (set) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      if (set) w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
      if (set && !w->parent) {
        HWND owner = reinterpret_cast<HWND>(value);
        w->owner = owner && FindQuiet(owner) ? RootOf(owner) : NULL;
      }
      return old;
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->ctrlId);
      if (set) w->ctrlId = static_cast<UINT_PTR>(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      if (set) w->userData = value;
      return old;
    default:
      break;
  }
  if (wide) {
    LONG_PTR setValue = value;
    if (!ExtraAccess<LONG_PTR>(w->extra, index, &old, set ? &setValue : nullptr)) return 0;
  } else {
    LONG old32 = 0, set32 = static_cast<LONG>(value);
    if (!ExtraAccess<LONG>(w->extra, index, &old32, set ? &set32 : nullptr)) return 0;
    old = old32;
  }
  return old;
}


// The screen: 1280 x 1024 without a display, the display's own size with one.
const int kDefaultScreenWidth = 1280;
const int kDefaultScreenHeight = 1024;
int g_screenWidth = kDefaultScreenWidth;
int g_screenHeight = kDefaultScreenHeight;

}  // namespace

RECT ClientRectOf(const Window& w) {
  RECT ins = ClientInsets(w.style, w.exStyle);
  RECT r{0, 0, std::max(0, Width(w.rect) - ins.left - ins.right), std::max(0, Height(w.rect) - ins.top - ins.bottom)};
  return r;
}


Window* FindQuiet(HWND hwnd) {
  if (!OnUIThread()) return nullptr;
  auto& table = Table();
  auto it = table.find(IdOf(hwnd));
  return it == table.end() ? nullptr : it->second.get();
}

Window* Find(HWND hwnd) {
  if (!QorCheckUIThread()) return nullptr;
  Window* w = FindQuiet(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::vector<HWND>& TopLevel() {
  static auto* list = new std::vector<HWND>;
  return *list;
}

std::vector<HWND>& Siblings(const Window& w) {
  if (w.parent) {
    if (Window* p = FindQuiet(w.parent)) return p->children;
  }
  return TopLevel();
}

RECT ClientInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = 3;
  else if (style & WS_BORDER)
    frame = 1;
  RECT r{frame, frame, frame, frame};
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += 18;
  int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  r.left += edge;
  r.top += edge;
  r.right += edge;
  r.bottom += edge;
  if (style & WS_VSCROLL) r.right += 17;
  if (style & WS_HSCROLL) r.bottom += 17;
  return r;
}

POINT ClientOrigin(const Window& w) {
  RECT ins = ClientInsets(w.style, w.exStyle);
  POINT p{w.rect.left + ins.left, w.rect.top + ins.top};
  if (w.parent)
    if (Window* parent = FindQuiet(w.parent)) {
      POINT o = ClientOrigin(*parent);
      p.x += o.x;
      p.y += o.y;
    }
  return p;
}

HWND Desktop() {
  if (!g_desktop) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "#32769";
    QorRegisterSystemClass(wc);
    auto w = std::make_unique<Window>();
    w->hwnd = NewHandle();
    w->cls = LookupClass(NULL, "#32769");
    if (w->cls) w->cls->windows++;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->rect = {0, 0, g_screenWidth, g_screenHeight};
    w->proc = DefWindowProcA;
    w->thread = ThreadId();
    g_desktop = w->hwnd;
    Table()[IdOf(g_desktop)] = std::move(w);
  }
  return g_desktop;
}

HWND NormParent(HWND hwnd) {
  if (hwnd == HWND_MESSAGE || (hwnd && hwnd == g_desktop)) return NULL;
  return hwnd;
}

void ResetWindowSystem() {
  QorSetScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
  for (int pass = 0; pass < 4 && !TopLevel().empty(); ++pass) {
    std::vector<HWND> windows = TopLevel();
    for (HWND hwnd : windows) DestroyWindow(hwnd);
  }
  // Whatever survived (a window procedure that refuses to die) is dropped.
  auto& table = Table();
  for (auto it = table.begin(); it != table.end();) {
    if (it->first == IdOf(g_desktop)) {
      it->second->children.clear();
      ++it;
    } else {
      if (it->second->cls) it->second->cls->windows--;
      it = table.erase(it);
    }
  }
  TopLevel().clear();
  g_focus = g_active = g_capture = NULL;
  t_createHook = nullptr;
  t_createContext = nullptr;
  ResetMessages();
  ClassRegistry& reg = Classes();
  std::lock_guard<std::mutex> lock(reg.mutex);
  for (auto it = reg.local.begin(); it != reg.local.end();)
    it = it->second->system ? std::next(it) : reg.local.erase(it);
  for (auto it = reg.global.begin(); it != reg.global.end();)
    it = it->second->system ? std::next(it) : reg.global.erase(it);
}

}  // namespace qorwnd

using namespace qorwnd;

// ------------------------------------------------------------- window classes

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
      !*wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ClassRegistry& reg = Classes();
  std::lock_guard<std::mutex> lock(reg.mutex);
  std::string folded = Fold(wc->lpszClassName);
  bool global = (wc->style & CS_GLOBALCLASS) != 0;
  if (global ? reg.global.count(folded) != 0 : reg.local.count({wc->hInstance, folded}) != 0) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = MakeClass(*wc, false, reg);
  if (global)
    reg.global[folded] = cls;
  else
    reg.local[{wc->hInstance, folded}] = cls;
  return cls->atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, NULL};
  return RegisterClassExA(&ex);
}

ATOM QorRegisterSystemClass(const WNDCLASSEXA& wc) {
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
  ClassRegistry& reg = Classes();
  std::lock_guard<std::mutex> lock(reg.mutex);
  std::string folded = Fold(wc.lpszClassName);
  if (reg.global.count(folded)) return 0;
  WNDCLASSEXA copy = wc;
  copy.cbSize = sizeof(WNDCLASSEXA);
  copy.style |= CS_GLOBALCLASS;
  auto cls = MakeClass(copy, true, reg);
  reg.global[folded] = cls;
  return cls->atom;
}

BOOL QorCodeInModule(const void* code, HINSTANCE module) {
  Dl_info info{};
  return code && module && dladdr(code, &info) && info.dli_fbase == reinterpret_cast<void*>(module) ? TRUE : FALSE;
}

void QorReleaseModuleWindowClasses(HINSTANCE module) {
  if (!module) return;
  auto inModule = [module](WNDPROC proc) { return QorCodeInModule(reinterpret_cast<const void*>(proc), module); };
  {
    ClassRegistry& reg = Classes();
    std::lock_guard<std::mutex> lock(reg.mutex);
    auto release = [&](auto& map) {
      for (auto it = map.begin(); it != map.end();) {
        WindowClass& cls = *it->second;
        if (cls.wc.hInstance == module || inModule(cls.wc.lpfnWndProc)) {
          if (inModule(cls.wc.lpfnWndProc)) cls.wc.lpfnWndProc = DefWindowProcA;   // windows left keep the record
          it = map.erase(it);
        } else {
          ++it;
        }
      }
    };
    release(reg.local);
    release(reg.global);
  }
  for (auto& [id, w] : Table())
    if (inModule(w->proc)) w->proc = DefWindowProcA;
}

BOOL QorCheckUIThread() {
  if (OnUIThread()) return TRUE;
  SetLastError(ERROR_INVALID_THREAD_ID);
  return FALSE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  ClassRegistry& reg = Classes();
  std::lock_guard<std::mutex> lock(reg.mutex);
  std::string folded = Fold(className && !IS_INTRESOURCE(className) ? className : "");
  auto it = reg.local.find({instance, folded});
  if (it != reg.local.end()) {
    if (it->second->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    reg.local.erase(it);
    return TRUE;
  }
  auto git = reg.global.find(folded);
  if (git != reg.global.end() && !git->second->system && git->second->wc.hInstance == instance) {
    if (git->second->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    reg.global.erase(git);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wc) {
  auto cls = LookupClass(instance, className);
  if (!cls || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = cls->wc;
  return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc) {
  WNDCLASSEXA ex{};
  if (!wc || !GetClassInfoExA(instance, className, &ex)) return FALSE;
  *wc = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance,
                  ex.hIcon, ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  return QorCopyTextOut(w->cls->name, buffer, size);
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  const WNDCLASSEXA& wc = w->cls->wc;
  switch (index) {
    case GCW_ATOM: return w->cls->atom;
    case GCL_STYLE: return wc.style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(wc.cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(wc.cbClsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(wc.hInstance);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(wc.hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(wc.hIconSm);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(wc.hCursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(wc.hbrBackground);
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(wc.lpszMenuName);
    default: break;
  }
  ULONG_PTR value = 0;
  return ExtraAccess<ULONG_PTR>(w->cls->extra, index, &value, nullptr) ? value : 0;
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  WNDCLASSEXA& wc = w->cls->wc;
  ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  switch (index) {
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    case GCLP_WNDPROC: wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value); break;
    case GCLP_HICON: wc.hIcon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: wc.hIconSm = reinterpret_cast<HICON>(value); break;
    case GCLP_HCURSOR: wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCW_ATOM:
    case GCL_CBWNDEXTRA:
    case GCL_CBCLSEXTRA:
    case GCLP_HMODULE:
    case GCLP_MENUNAME:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    default: {
      ULONG_PTR v = static_cast<ULONG_PTR>(value);
      if (!ExtraAccess<ULONG_PTR>(w->cls->extra, index, nullptr, &v)) return 0;
    }
  }
  return old;
}

// ------------------------------------------------------- creation, destroy

void QorSetWindowCreateHook(QorWindowCreateHook hook, void* context) {
  t_createHook = hook;
  t_createContext = hook ? context : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (!QorCheckUIThread()) return NULL;
  Desktop();
  parent = NormParent(parent);
  if (parent && !Find(parent)) return NULL;
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return NULL;
  }
  std::shared_ptr<WindowClass> cls = LookupClass(instance, className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return NULL;
  }
  DWORD createStyle = style;
  if (!(style & (WS_CHILD | WS_POPUP))) {   // overlapped windows always have a caption
    style |= WS_CAPTION | WS_CLIPSIBLINGS;
    exStyle |= WS_EX_WINDOWEDGE;
  }
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  width = std::max(0, width);
  height = std::max(0, height);

  auto entry = std::make_unique<Window>();
  Window& w = *entry;
  w.hwnd = NewHandle();
  w.cls = cls;
  w.instance = instance;
  w.style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w.exStyle = exStyle;
  w.rect = {x, y, x + width, y + height};
  w.proc = cls->wc.lpfnWndProc;
  w.extra.assign(static_cast<size_t>(std::max(0, cls->wc.cbWndExtra)), 0);
  w.thread = ThreadId();
  w.isDialog = Fold(cls->name.c_str()) == "#32770";
  if (windowName && !IS_INTRESOURCE(windowName)) w.text = windowName;
  if (style & WS_CHILD) {
    w.parent = parent;
    w.ctrlId = reinterpret_cast<UINT_PTR>(menu);
  } else {
    w.owner = parent ? RootOf(parent) : NULL;
  }
  HWND hwnd = w.hwnd;
  cls->windows++;
  Table()[IdOf(hwnd)] = std::move(entry);
  Window* created = FindQuiet(hwnd);
  // Children join at the bottom of the z-order (creation order = tab order),
  // top-level windows at the top.
  LinkAfter(*created, created->parent ? HWND_BOTTOM : HWND_TOP);

  if (QorWindowCreateHook hook = t_createHook) {
    void* context = t_createContext;
    t_createHook = nullptr;
    t_createContext = nullptr;
    hook(hwnd, context);
    if (!FindQuiet(hwnd)) return NULL;
  }

  CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(createStyle),
                   windowName, className, exStyle};
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (FindQuiet(hwnd)) {
      MarkDestroying(hwnd);
      SendNcDestroyTree(hwnd);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  if (!FindQuiet(hwnd)) return NULL;
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  if (!FindQuiet(hwnd)) return NULL;
  SendSizeMove(hwnd);
  if (createStyle & WS_VISIBLE)
    ShowWindow(hwnd, (createStyle & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                     : (createStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                   : SW_SHOW);
  Window* done = FindQuiet(hwnd);
  if (!done) return NULL;
  if (done->parent && !(done->exStyle & WS_EX_NOPARENTNOTIFY))
    Send(done->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, done->ctrlId), reinterpret_cast<LPARAM>(hwnd));
  return FindQuiet(hwnd) ? hwnd : NULL;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (hwnd == g_desktop) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  // Owned pop-ups go first, as on Windows.
  std::vector<HWND> owned;
  for (auto& [id, other] : Table())
    if (other->owner == hwnd && !other->destroying) owned.push_back(other->hwnd);
  for (HWND o : owned) DestroyWindow(o);
  w = FindQuiet(hwnd);
  if (!w || w->destroying) return TRUE;
  if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->ctrlId), reinterpret_cast<LPARAM>(hwnd));
    w = FindQuiet(hwnd);
    if (!w || w->destroying) return TRUE;
  }
  DisplayTopLevelDestroyed(hwnd);
  w = FindQuiet(hwnd);
  if (!w || w->destroying) return TRUE;
  if (w->style & WS_VISIBLE) InvalidateInParent(*w, w->rect);
  w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  if (g_focus && (g_focus == hwnd || IsDescendant(hwnd, g_focus))) g_focus = NULL;
  MarkDestroying(hwnd);
  SendDestroyTree(hwnd);
  SendNcDestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindQuiet(hwnd) ? TRUE : FALSE; }

// --------------------------------------------------------- state and text

BOOL IsWindowVisible(HWND hwnd) {
  for (Window* w = FindQuiet(hwnd); w; w = w->parent ? FindQuiet(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return FindQuiet(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable ? !wasDisabled : wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    Send(hwnd, WM_CANCELMODE, 0, 0);
    w = FindQuiet(hwnd);
    if (!w) return wasDisabled;
    w->style |= WS_DISABLED;
    if (g_focus && (g_focus == hwnd || IsDescendant(hwnd, g_focus))) SetFocus(NULL);
  }
  Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = cmdShow != SW_HIDE;
  DWORD oldState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  DWORD state = oldState;
  switch (cmdShow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: state = WS_MINIMIZE; break;
    case SW_SHOWMAXIMIZED: state = WS_MAXIMIZE; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: state = 0; break;
    default: break;
  }
  if (show != static_cast<bool>(wasVisible)) {
    Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!FindQuiet(hwnd)) return wasVisible;
    SetWindowPos(hwnd, NULL, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    w = FindQuiet(hwnd);
    if (!w) return wasVisible;
    // A hidden child gives the focus to its parent.
    if (!show && g_focus && (g_focus == hwnd || IsDescendant(hwnd, g_focus)))
      SetFocus(w->parent ? w->parent : w->owner);
  }
  w = FindQuiet(hwnd);
  if (w && state != oldState) {
    w->style = (w->style & ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE)) | state;
    RECT client = ClientRectOf(*w);
    WPARAM kind = state == WS_MINIMIZE ? SIZE_MINIMIZED : state == WS_MAXIMIZE ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
  }
  w = FindQuiet(hwnd);
  if (w && show && !w->parent && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE &&
      cmdShow != SW_SHOWMINNOACTIVE)
    g_active = hwnd;
  return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!Find(hwnd)) return FALSE;
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  if (!Find(hwnd) || !buffer || size <= 0) return 0;
  return static_cast<int>(Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(WindowLong(hwnd, index, false, 0, false)); }
LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(WindowLong(hwnd, index, true, value, false));
}
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return WindowLong(hwnd, index, false, 0, true); }
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) { return WindowLong(hwnd, index, true, value, true); }

namespace {
std::string PropName(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return Fold(name);
}
}  // namespace

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  Window* w = Find(hwnd);
  if (!w || !name) return FALSE;
  w->props[PropName(name)] = data;
  return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
  Window* w = FindQuiet(hwnd);
  if (!w || !name) return NULL;
  auto it = w->props.find(PropName(name));
  return it == w->props.end() ? NULL : it->second;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
  Window* w = FindQuiet(hwnd);
  if (!w || !name) return NULL;
  auto it = w->props.find(PropName(name));
  if (it == w->props.end()) return NULL;
  HANDLE data = it->second;
  w->props.erase(it);
  return data;
}

DWORD GetCurrentThreadId() { return ThreadId(); }

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return w->thread;
}

BOOL SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  std::shared_ptr<QorRegionObject> r = region ? QorGdiGetAs<QorRegionObject>(region) : nullptr;
  if (region && !r) return FALSE;
  const bool had = w->hasRegion;
  const RECT was = w->region;
  w->hasRegion = r != nullptr;
  if (r) w->region = r->box;
  if (region) DeleteObject(region);   // the system owns the region once set
  // What the window covered before and now is painted again.
  if (redraw && (had != w->hasRegion || !EqualRect(&was, &w->region))) {
    if (HWND parent = w->parent; parent && FindQuiet(parent)) {
      RECT place = w->rect;
      InvalidateRect(parent, &place, TRUE);
    }
    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  return TRUE;
}

int GetWindowRgnBox(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !w->hasRegion) return ERROR;
  if (rect) *rect = w->region;
  return IsRectEmpty(&w->region) ? NULLREGION : SIMPLEREGION;
}

// ------------------------------------------------------------- geometry

namespace {
// Internal WINDOWPOS flags: the client area kept its size / position.
const UINT kNoClientSize = 0x0800;
const UINT kNoClientMove = 0x1000;
}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w || hwnd == g_desktop) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = Width(w->rect);
    wp.cy = Height(w->rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    w = FindQuiet(hwnd);
    if (!w) return FALSE;
  }
  RECT oldRect = w->rect;
  RECT oldClient = ClientRectOf(*w);
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  std::vector<HWND> oldOrder;
  if (!(wp.flags & SWP_NOZORDER)) oldOrder = Siblings(*w);
  w->rect = {wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
  if (!(wp.flags & SWP_NOZORDER)) {
    HWND after = wp.hwndInsertAfter;
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      if (!w->parent) {
        if (after == HWND_TOPMOST)
          w->exStyle |= WS_EX_TOPMOST;
        else
          w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      }
      after = HWND_TOP;
    }
    if (after == HWND_TOP || after == HWND_BOTTOM || (after != hwnd && FindQuiet(after)))
      LinkAfter(*w, after);
  }
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  const bool isVisible = (w->style & WS_VISIBLE) != 0;
  if (!(wp.flags & SWP_NOREDRAW) && w->parent && (wasVisible || isVisible)) {
    const bool moved = !EqualRect(&oldRect, &w->rect);
    if (wasVisible != isVisible || moved) {
      if (wasVisible) InvalidateInParent(*w, oldRect);
      if (isVisible) InvalidateInParent(*w, w->rect);
    } else if (!(wp.flags & SWP_NOZORDER) && Siblings(*w) != oldOrder) {
      InvalidateInParent(*w, w->rect);   // raised over or put under its siblings
    }
  }
  RECT newClient = ClientRectOf(*w);
  if (newClient.right == oldClient.right && newClient.bottom == oldClient.bottom) wp.flags |= kNoClientSize;
  if (w->rect.left == oldRect.left && w->rect.top == oldRect.top) wp.flags |= kNoClientMove;
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  DisplayTopLevelChanged(hwnd);
  return TRUE;
}

// Used by DefWindowProc for WM_WINDOWPOSCHANGED.
void qorwnd::WindowPosChangedDefault(HWND hwnd, const WINDOWPOS* wp) {
  Window* w = FindQuiet(hwnd);
  if (!w || !wp) return;
  if (!(wp->flags & kNoClientSize)) {
    RECT client = ClientRectOf(*w);
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    w = FindQuiet(hwnd);
    if (!w) return;
  }
  if (!(wp->flags & kNoClientMove)) {
    RECT ins = ClientInsets(w->style, w->exStyle);
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + ins.left, w->rect.top + ins.top));
  }
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  RECT ins = ClientInsets(w->style, w->exStyle);
  POINT origin = ClientOrigin(*w);
  LONG left = origin.x - ins.left, top = origin.y - ins.top;
  *rect = {left, top, left + Width(w->rect), top + Height(w->rect)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ClientRectOf(*w);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  from = NormParent(from);
  to = NormParent(to);
  if (from) {
    Window* w = Find(from);
    if (!w) return 0;
    a = ClientOrigin(*w);
  }
  if (to) {
    Window* w = Find(to);
    if (!w) return 0;
    b = ClientOrigin(*w);
  }
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = Find(hwnd);
  if (!w || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = {-1, -1};
  placement->ptMaxPosition = {-1, -1};
  placement->rcNormalPosition = w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  if (!Find(hwnd)) return FALSE;
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECT& r = placement->rcNormalPosition;
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return IsWindow(hwnd);
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

HWND DeepestAt(HWND hwnd, POINT screen) {
  Window* w = FindQuiet(hwnd);
  if (!w) return NULL;
  for (HWND child : w->children) {
    Window* c = FindQuiet(child);
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
    RECT r;
    GetWindowRect(child, &r);
    if (c->hasRegion) {   // only its region takes the mouse
      RECT in = c->region;
      OffsetRect(&in, r.left, r.top);
      IntersectRect(&r, &r, &in);
    }
    if (Contains(r, screen)) return DeepestAt(child, screen);
  }
  return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT point) {
  for (HWND top : TopLevel()) {
    Window* w = FindQuiet(top);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(top, &r);
    if (Contains(r, point)) return DeepestAt(top, point);
  }
  return NULL;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Window* p = Find(parent);
  if (!p) return NULL;
  RECT client = ClientRectOf(*p);
  if (!Contains(client, point)) return NULL;
  for (HWND child : p->children) {
    Window* c = FindQuiet(child);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (Contains(c->rect, point)) return child;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT ins = ClientInsets(style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), exStyle);
  rect->left -= ins.left;
  rect->top -= ins.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->right += ins.right;
  rect->bottom += ins.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return g_screenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return g_screenHeight;
    case SM_CYFULLSCREEN: return g_screenHeight - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION:
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME: return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXMAXIMIZED: return g_screenWidth + 8;
    case SM_CYMAXIMIZED: return g_screenHeight + 8;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

// ---------------------------------------------------------- relationships

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return NULL;
  if (w->parent) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : NULL;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = Find(hwnd);
  if (!w || hwnd == g_desktop) return NULL;
  newParent = NormParent(newParent);
  if (newParent && (!Find(newParent) || newParent == hwnd || IsDescendant(hwnd, newParent))) {
    if (FindQuiet(newParent)) SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  HWND old = w->parent ? w->parent : Desktop();
  w = FindQuiet(hwnd);
  if (w->style & WS_VISIBLE) InvalidateInParent(*w, w->rect);
  Unlink(*w);
  w->parent = newParent;
  if (newParent) w->owner = NULL;
  LinkAfter(*w, HWND_TOP);
  if (w->style & WS_VISIBLE) InvalidateInParent(*w, w->rect);
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Find(hwnd);
  if (!w) return NULL;
  if (cmd == GW_CHILD) {
    const std::vector<HWND>& list = hwnd == g_desktop ? TopLevel() : w->children;
    return list.empty() ? NULL : list.front();
  }
  if (cmd == GW_OWNER) return w->parent ? NULL : w->owner;
  if (cmd == GW_ENABLEDPOPUP) {
    for (HWND top : TopLevel()) {
      Window* t = FindQuiet(top);
      if (t && t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return top;
    }
    return NULL;
  }
  if (hwnd == g_desktop) return NULL;
  const std::vector<HWND>& list = Siblings(*w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return NULL;
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? NULL : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? NULL : *(it - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return NULL;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) return TopLevel().empty() ? NULL : TopLevel().front();
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Find(hwnd);
  if (!w || hwnd == g_desktop) return NULL;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : Desktop();
    case GA_ROOT: return RootOf(hwnd);
    case GA_ROOTOWNER: {
      HWND root = RootOf(hwnd);
      for (HWND owner = GetWindow(root, GW_OWNER); owner; owner = GetWindow(root, GW_OWNER)) root = owner;
      return root;
    }
    default: return NULL;
  }
}

HWND GetLastActivePopup(HWND hwnd) {
  if (!Find(hwnd)) return NULL;
  HWND popup = GetWindow(hwnd, GW_ENABLEDPOPUP);
  return popup ? popup : hwnd;
}

BOOL IsChild(HWND parent, HWND hwnd) { return parent && IsDescendant(parent, hwnd) ? TRUE : FALSE; }

HWND GetDesktopWindow() { return Desktop(); }

namespace {
void Collect(HWND hwnd, std::vector<HWND>& out) {
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  for (HWND child : w->children) {
    out.push_back(child);
    Collect(child, out);
  }
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  std::vector<HWND> all;
  parent = NormParent(parent);
  if (parent) {
    if (!Find(parent)) return FALSE;
    Collect(parent, all);
  } else {
    for (HWND top : TopLevel()) {
      all.push_back(top);
      Collect(top, all);
    }
  }
  for (HWND hwnd : all)
    if (FindQuiet(hwnd) && !proc(hwnd, param)) break;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  std::vector<HWND> tops = TopLevel();
  bool any = false;
  for (HWND hwnd : tops) {
    Window* w = FindQuiet(hwnd);
    if (!w || w->thread != threadId) continue;
    any = true;
    if (!proc(hwnd, param)) return FALSE;
  }
  return any ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  if (!proc || !QorCheckUIThread()) return FALSE;
  std::vector<HWND> tops = TopLevel();
  for (HWND hwnd : tops)
    if (FindQuiet(hwnd) && !proc(hwnd, param)) return FALSE;
  return TRUE;
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  if (parent == HWND_MESSAGE) return NULL;
  parent = NormParent(parent);
  Window* p = parent ? Find(parent) : nullptr;
  if (parent && !p) return NULL;
  const std::vector<HWND> list = p ? p->children : TopLevel();
  auto it = list.begin();
  if (childAfter) {
    it = std::find(list.begin(), list.end(), childAfter);
    if (it == list.end()) return NULL;
    ++it;
  }
  std::shared_ptr<WindowClass> byAtom =
      className && IS_INTRESOURCE(className) ? LookupClass(NULL, className) : nullptr;
  std::string cls = className && !IS_INTRESOURCE(className) ? Fold(className) : "";
  std::string name = windowName ? Fold(windowName) : "";
  for (; it != list.end(); ++it) {
    Window* w = FindQuiet(*it);
    if (!w) continue;
    if (byAtom && w->cls != byAtom) continue;
    if (!cls.empty() && (!w->cls || Fold(w->cls->name.c_str()) != cls)) continue;
    if (windowName && Fold(w->text.c_str()) != name) continue;
    return *it;
  }
  return NULL;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) { return FindWindowExA(NULL, NULL, className, windowName); }

// ------------------------------------------------------ focus, activation

HWND SetFocus(HWND hwnd) {
  HWND old = g_focus;
  if (hwnd) {
    Window* w = Find(hwnd);
    if (!w) return NULL;
    if (hwnd == old) return old;
  } else if (!old) {
    return NULL;
  }
  if (old && FindQuiet(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && !FindQuiet(hwnd)) return FindQuiet(old) ? old : NULL;
  g_focus = hwnd;
  if (hwnd) {
    HWND root = RootOf(hwnd);
    if (root) g_active = root;
    // Each dialog on the way up remembers the control that had the focus.
    for (Window* p = FindQuiet(FindQuiet(hwnd)->parent); p; p = p->parent ? FindQuiet(p->parent) : nullptr)
      if (p->isDialog) p->lastFocus = hwnd;
    Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return FindQuiet(old) ? old : NULL;
}

HWND GetFocus() { return FindQuiet(g_focus) ? g_focus : NULL; }
HWND GetActiveWindow() { return FindQuiet(g_active) ? g_active : NULL; }
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (!Find(hwnd)) return NULL;
  HWND root = RootOf(hwnd);
  if (root != old) {
    if (old) Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(root));
    g_active = root;
    if (FindQuiet(root)) Send(root, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || IsWindow(hwnd) ? TRUE : FALSE; }

HWND SetCapture(HWND hwnd) {
  HWND old = FindQuiet(g_capture) ? g_capture : NULL;
  if (!Find(hwnd)) return old;
  if (old && old != hwnd) Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  g_capture = hwnd;
  return old;
}

BOOL ReleaseCapture() {
  HWND old = FindQuiet(g_capture) ? g_capture : NULL;
  g_capture = NULL;
  if (old) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return FindQuiet(g_capture) ? g_capture : NULL; }

// --------------------------------------------------------- common controls

void InitCommonControls() {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }

// ------------------------------------------------- extensions of the system

int32_t QorWindowId(HWND hwnd) { return FindQuiet(hwnd) ? IdOf(hwnd) : 0; }

HWND QorWindowFromId(int32_t id) {
  if (id <= 0) return NULL;
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
  return FindQuiet(hwnd) ? hwnd : NULL;
}

int QorAddWindowDestroyListener(std::function<void(HWND)> listener) {
  DestroyListeners& l = Listeners();
  int cookie = l.next++;
  l.list[cookie] = std::move(listener);
  return cookie;
}

void QorRemoveWindowDestroyListener(int cookie) { Listeners().list.erase(cookie); }

QorWindowCounters QorWindowStats(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  return w ? w->counters : QorWindowCounters{};
}

void QorResetWindowStats(HWND hwnd) {
  if (Window* w = FindQuiet(hwnd)) w->counters = QorWindowCounters{};
}

BOOL QorIsRedrawOff(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  return w && !w->redraw ? TRUE : FALSE;
}

UINT QorDialogTemplateId(HWND dialog) {
  Window* w = FindQuiet(dialog);
  return w && w->isDialog ? w->templateId : 0;
}

HINSTANCE QorWindowInstance(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  return w ? w->instance : NULL;
}

std::vector<HWND> QorAllWindows() {
  std::vector<HWND> all;
  if (!QorCheckUIThread()) return all;
  for (HWND top : TopLevel()) {
    all.push_back(top);
    Collect(top, all);
  }
  return all;
}

void QorSetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  g_screenWidth = width;
  g_screenHeight = height;
  if (Window* desktop = FindQuiet(g_desktop)) desktop->rect = {0, 0, width, height};
}
