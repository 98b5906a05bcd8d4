// The window table, creation and destruction, window state, text, longs and
// properties, focus and capture, the screen; the window classes are in
// qwinwnd_class.cpp, the geometry in qwinwnd_geometry.cpp, the links between
// windows in qwinwnd_tree.cpp.
#include "qwinwnd_internal.h"

#include "qwinbase.h"
#include "qwindisplay.h"
#include "qwinhandle.h"
#include "qwinui.h"
#include "qwingdi.h"
#include "qwingdiint.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include <sys/syscall.h>
#include <unistd.h>

namespace qorwnd {

// The focus, active and capture windows; Finalize clears any of them that names the window being
// freed.
HWND g_focus = NULL;
HWND g_active = NULL;
HWND g_capture = NULL;
// The desktop window, created on first use by Desktop().
HWND g_desktop = NULL;

// Names are compared in ASCII lower case; a null name folds to the empty string.
std::string Fold(const char* s) { return QorToAsciiLower(s ? s : ""); }

namespace {

// ------------------------------------------------------------- window table

std::unordered_map<int32_t, std::unique_ptr<Window>>& Table() {
  // The map is allocated once and never destroyed, so it stays usable during static destruction at
  // program exit. Keys are handle values as IdOf gives them.
  static auto* table = new std::unordered_map<int32_t, std::unique_ptr<Window>>;
  return *table;
}

struct DestroyListeners {
  // Listeners by cookie; cookies come from `next` and are never reused, so removing one never
  // removes a later listener.
  std::map<int, std::function<void(HWND)>> list;
  int next = 1;
};
DestroyListeners& Listeners() {
  static auto* listeners = new DestroyListeners;
  return *listeners;
}

// One pending creation hook per thread, used by the next CreateWindowExA on that thread.
thread_local QorWindowCreateHook t_createHook = nullptr;
thread_local void* t_createContext = nullptr;

int32_t IdOf(HWND hwnd) {
  uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  // Handles are small integers: only values 1 .. INT32_MAX map to a key, and anything else, null
  // included, maps to 0, which no window ever has.
  return v > 0 && v <= static_cast<uintptr_t>(INT32_MAX) ? static_cast<int32_t>(v) : 0;
}

HWND NewHandle() {
  auto& table = Table();
  // Ids come from the shared object counter; an id that is reserved or held by a live window is
  // skipped and another drawn.
  for (;;) {
    int32_t id = QorNextObjectId();
    // 1 is HWND_BOTTOM and 0xFFFF HWND_BROADCAST: never a window.
    if (id < 2 || id == 0xFFFF || table.count(id)) continue;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
  }
}

// The kernel's thread id, so each thread of the process has its own.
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
  // The thread id is cached per thread. While no UI thread is recorded, the first thread to get
  // here claims the role by compare-exchange, and a thread that loses that race is refused.
  if (!t_threadId) t_threadId = ThreadId();
  DWORD ui = g_uiThread.load(std::memory_order_acquire);
  if (ui == t_threadId) return true;
  return ui == 0 && g_uiThread.compare_exchange_strong(ui, t_threadId);
}

}  // namespace

bool IsDescendant(HWND ancestor, HWND hwnd) {
  // The window is not its own descendant, and the walk follows parents only, not owners.
  for (Window* w = FindQuiet(hwnd); w && w->parent; w = FindQuiet(w->parent))
    if (w->parent == ancestor) return true;
  return false;
}

HWND RootOf(HWND hwnd) {
  // Follows parents only, so an owned pop-up is its own root; a dead handle gives NULL.
  Window* w = FindQuiet(hwnd);
  while (w && w->parent) w = FindQuiet(w->parent);
  return w ? w->hwnd : NULL;
}

void Unlink(Window& w) {
  // Removes every occurrence from the parent's child list, or from the top-level list.
  auto& list = Siblings(w);
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

// Places w in its sibling list after `after` (HWND_TOP, HWND_BOTTOM or a sibling).
void LinkAfter(Window& w, HWND after) {
  // Unlinking first keeps the window in its list exactly once. The front of the list is the top of
  // the z-order: [A, B, C] with `after` = B gives [A, B, w, C], and an `after` not in the list
  // puts w at the front like HWND_TOP.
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
  // Empty rectangles and top-level windows invalidate nothing, and a parent being destroyed is
  // skipped as it will not paint again.
  if (!w.parent || place.right <= place.left || place.bottom <= place.top) return;
  Window* parent = FindQuiet(w.parent);
  if (!parent || parent->destroying) return;
  InvalidateRect(w.parent, &place, TRUE);
}

void DropModuleProcedures(HINSTANCE module) {
  // Every window whose procedure lies in the module's code falls back to DefWindowProcA, so later
  // messages no longer call into that module.
  for (auto& [id, w] : Table())
    if (QorCodeInModule(reinterpret_cast<const void*>(w->proc), module)) w->proc = DefWindowProcA;
}

namespace {

void SendSizeMove(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  RECT client = ClientRectOf(*w);
  WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  // The handler may destroy the window, so it is looked up again before the second message.
  Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
  w = FindQuiet(hwnd);
  if (!w) return;
  RECT ins = ClientInsets(w->style, w->exStyle);
  // WM_MOVE carries the client area's origin: the window rectangle's corner plus the insets of its
  // styles, so a left of 100 with a left inset of 3 gives x = 103.
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + ins.left, w->rect.top + ins.top));
}

// The last steps of a window's destruction, after its WM_NCDESTROY.
void Finalize(HWND hwnd) {
  auto& table = Table();
  // The window leaves the table first, so for the rest of the cleanup and in every listener its
  // handle already counts as no window.
  auto it = table.find(IdOf(hwnd));
  if (it == table.end()) return;
  std::unique_ptr<Window> w = std::move(it->second);
  table.erase(it);
  Unlink(*w);
  // Other windows that name it as owner or as their remembered focus forget it, so no entry keeps
  // the freed handle.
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
  // The listeners are copied before any is called, so one may add or remove listeners without
  // upsetting the loop.
  std::vector<std::function<void(HWND)>> listeners;
  for (auto& [cookie, fn] : Listeners().list) listeners.push_back(fn);
  for (auto& fn : listeners) fn(hwnd);
}

void SendDestroyTree(HWND hwnd) {
  // WM_DESTROY goes to a window before its children, top-down; the child list is copied because
  // handlers may change it, and a child destroyed meanwhile is skipped.
  Send(hwnd, WM_DESTROY, 0, 0);
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND child : children)
    if (FindQuiet(child)) SendDestroyTree(child);
}

void SendNcDestroyTree(HWND hwnd) {
  // WM_NCDESTROY runs bottom-up, children before their parent, and each window is freed right
  // after its own message.
  Window* w = FindQuiet(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND child : children) SendNcDestroyTree(child);
  if (!FindQuiet(hwnd)) return;
  Send(hwnd, WM_NCDESTROY, 0, 0);
  Finalize(hwnd);
}

void MarkDestroying(HWND hwnd) {
  // The whole subtree is marked, so a nested DestroyWindow on any part of it returns at once and
  // repaints into a dying parent are skipped.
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
  // The WM_STYLECHANGING handler may rewrite ss.styleNew; that rewritten value is what gets stored
  // and reported in WM_STYLECHANGED.
  STYLESTRUCT ss{old, value};
  Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  w = FindQuiet(hwnd);
  // Destroyed during WM_STYLECHANGING: nothing is stored and the old style is returned.
  if (!w) return old;
  (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
  Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return old;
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
  // A 32-bit call on a pointer index fails with ERROR_INVALID_INDEX and changes nothing.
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
      // The style goes back as a signed LONG widened, so a style with the top bit set, such as
      // WS_POPUP, reads back negative.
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
      // Reads the parent for a child and the owner otherwise; setting only changes a top-level
      // window's owner, to the root of the given window, or to none when that is no window.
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
  // Any other index goes to the window's extra bytes through ExtraAccess, which decides whether it
  // fits; a refused index returns 0.
  if (wide) {
    LONG_PTR setValue = value;
    if (!ExtraAccess<LONG_PTR>(w->extra, index, &old, set ? &setValue : nullptr)) return 0;
  } else {
    // The 32-bit path stores the low 32 bits and sign-extends the old value on return, so an old
    // 0xFFFFFFFF reads back as -1.
    LONG old32 = 0, set32 = static_cast<LONG>(value);
    if (!ExtraAccess<LONG>(w->extra, index, &old32, set ? &set32 : nullptr)) return 0;
    old = old32;
  }
  return old;
}


// The screen: 1280 x 1024 without a display, the display's own size with one.
const int kDefaultScreenWidth = 1280;
const int kDefaultScreenHeight = 1024;
// The screen size and work area; QorSetScreenSize changes them and ResetWindowSystem restores
// these defaults.
int g_screenWidth = kDefaultScreenWidth;
int g_screenHeight = kDefaultScreenHeight;
RECT g_workArea = {0, 0, kDefaultScreenWidth, kDefaultScreenHeight};

}  // namespace


Window* FindQuiet(HWND hwnd) {
  // Off the UI thread every handle looks invalid and no error code is set; Find is the form that
  // sets one.
  if (!OnUIThread()) return nullptr;
  auto& table = Table();
  auto it = table.find(IdOf(hwnd));
  return it == table.end() ? nullptr : it->second.get();
}

Window* Find(HWND hwnd) {
  // Sets ERROR_INVALID_THREAD_ID off the UI thread and ERROR_INVALID_WINDOW_HANDLE for an unknown
  // handle.
  if (!QorCheckUIThread()) return nullptr;
  Window* w = FindQuiet(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::vector<HWND>& TopLevel() {
  // Top-level windows front to back, in the same order LinkAfter keeps for children; like the
  // table it is never freed.
  static auto* list = new std::vector<HWND>;
  return *list;
}

std::vector<HWND>& Siblings(const Window& w) {
  // A window whose parent can no longer be found falls back to the top-level list.
  if (w.parent) {
    if (Window* p = FindQuiet(w.parent)) return p->children;
  }
  return TopLevel();
}

HWND Desktop() {
  // Created on first use with its own class and the screen's size, but linked into no sibling
  // list, so destroying the top-level windows never reaches it.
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
  // HWND_MESSAGE and the desktop both mean no parent, so such windows become top-level.
  if (hwnd == HWND_MESSAGE || (hwnd && hwnd == g_desktop)) return NULL;
  return hwnd;
}

void ResetWindowSystem() {
  // The screen size is reset first, so the desktop and work area return to their defaults.
  QorSetScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
  // Destroying a window may create others, so the top-level list is taken again on each pass, for
  // at most four passes.
  for (int pass = 0; pass < 4 && !TopLevel().empty(); ++pass) {
    std::vector<HWND> windows = TopLevel();
    for (HWND hwnd : windows) DestroyWindow(hwnd);
  }
  // Whatever survived (a window procedure that refuses to die) is dropped.
  auto& table = Table();
  for (auto it = table.begin(); it != table.end();) {
    // The desktop stays with its children forgotten; every other entry is erased and its class
    // count lowered, with no destroy message.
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
  ResetClasses();
}

}  // namespace qorwnd

using namespace qorwnd;

BOOL QorCheckUIThread() {
  if (OnUIThread()) return TRUE;
  SetLastError(ERROR_INVALID_THREAD_ID);
  return FALSE;
}

// ------------------------------------------------------- creation, destroy

void QorSetWindowCreateHook(QorWindowCreateHook hook, void* context) {
  t_createHook = hook;
  // Clearing the hook also drops its context.
  t_createContext = hook ? context : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (!QorCheckUIThread()) return NULL;
  // The desktop must exist before the first window is made.
  Desktop();
  parent = NormParent(parent);
  // An unknown parent fails with the error code Find set.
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
  // The style as asked is kept for CREATESTRUCTA and the show below, while the stored style gains
  // the caption and edge of an overlapped window.
  DWORD createStyle = style;
  if (!(style & (WS_CHILD | WS_POPUP))) {   // overlapped windows always have a caption
    style |= WS_CAPTION | WS_CLIPSIBLINGS;
    exStyle |= WS_EX_WINDOWEDGE;
  }
  // CW_USEDEFAULT in x or width sets that pair to 0, and negative sizes become 0, so the rectangle
  // is never inverted.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  width = std::max(0, width);
  height = std::max(0, height);

  auto entry = std::make_unique<Window>();
  Window& w = *entry;
  w.hwnd = NewHandle();
  w.cls = cls;
  w.instance = instance;
  // The window starts hidden; WS_VISIBLE comes through ShowWindow once the creation messages have
  // run.
  w.style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w.exStyle = exStyle;
  w.rect = {x, y, x + width, y + height};
  w.proc = cls->wc.lpfnWndProc;
  w.extra.assign(static_cast<size_t>(std::max(0, cls->wc.cbWndExtra)), 0);
  w.thread = ThreadId();
  // A window is a dialog when its class is named #32770 in any case.
  w.isDialog = Fold(cls->name.c_str()) == "#32770";
  // An integer-resource name is no text and leaves the caption empty.
  if (windowName && !IS_INTRESOURCE(windowName)) w.text = windowName;
  if (style & WS_CHILD) {
    w.parent = parent;
    // For a child the menu argument is the control id.
    w.ctrlId = reinterpret_cast<UINT_PTR>(menu);
  } else {
    // A top-level window is owned by the root of the given window, never by a child.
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
    // The hook is cleared before it runs, so it fires once and a window created inside it does not
    // trigger it again; a hook that destroys the window fails the creation.
    t_createHook = nullptr;
    t_createContext = nullptr;
    hook(hwnd, context);
    if (!FindQuiet(hwnd)) return NULL;
  }

  CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(createStyle),
                   windowName, className, exStyle};
  // A window refused in WM_NCCREATE gets only WM_NCDESTROY, never WM_DESTROY, and the call fails
  // with ERROR_INVALID_PARAMETER.
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (FindQuiet(hwnd)) {
      MarkDestroying(hwnd);
      SendNcDestroyTree(hwnd);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  if (!FindQuiet(hwnd)) return NULL;
  // A WM_CREATE result of -1 destroys the window the normal way and fails the creation.
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  // Every step after a message checks the handle again, since any handler may have destroyed the
  // window.
  if (!FindQuiet(hwnd)) return NULL;
  SendSizeMove(hwnd);
  if (createStyle & WS_VISIBLE)
    ShowWindow(hwnd, (createStyle & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                     : (createStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                   : SW_SHOW);
  Window* done = FindQuiet(hwnd);
  if (!done) return NULL;
  // The parent hears of the creation last, with the child's id in the high word of wParam.
  if (done->parent && !(done->exStyle & WS_EX_NOPARENTNOTIFY))
    Send(done->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, done->ctrlId), reinterpret_cast<LPARAM>(hwnd));
  return FindQuiet(hwnd) ? hwnd : NULL;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // The desktop can never be destroyed.
  if (hwnd == g_desktop) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A window already on its way out reports success without messages, which ends any recursion
  // started by its handlers.
  if (w->destroying) return TRUE;
  // Owned pop-ups go first, as on Windows.
  std::vector<HWND> owned;
  // Owned windows are collected first and destroyed afterwards, since each destruction changes the
  // table being walked.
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
  // The display is told before any destroy message runs.
  DisplayTopLevelDestroyed(hwnd);
  w = FindQuiet(hwnd);
  if (!w || w->destroying) return TRUE;
  // The place it covered in its parent is repainted, then it is hidden so nothing paints it again.
  if (w->style & WS_VISIBLE) InvalidateInParent(*w, w->rect);
  w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  // A focus inside the dying tree is dropped without WM_KILLFOCUS.
  if (g_focus && (g_focus == hwnd || IsDescendant(hwnd, g_focus))) g_focus = NULL;
  MarkDestroying(hwnd);
  SendDestroyTree(hwnd);
  SendNcDestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindQuiet(hwnd) ? TRUE : FALSE; }

// --------------------------------------------------------- state and text

BOOL IsWindowVisible(HWND hwnd) {
  // Visible only when the window and every ancestor carry WS_VISIBLE; the last lookup makes a dead
  // handle FALSE.
  for (Window* w = FindQuiet(hwnd); w; w = w->parent ? FindQuiet(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return FindQuiet(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindQuiet(hwnd);
  // Only the window's own WS_DISABLED counts, not its ancestors'.
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // No change returns at once with no messages; the result is the previous state, TRUE meaning it
  // was disabled.
  if (enable ? !wasDisabled : wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    // WM_CANCELMODE comes before the style changes, and the focus then leaves the disabled tree.
    Send(hwnd, WM_CANCELMODE, 0, 0);
    w = FindQuiet(hwnd);
    if (!w) return wasDisabled;
    w->style |= WS_DISABLED;
    if (g_focus && (g_focus == hwnd || IsDescendant(hwnd, g_focus))) SetFocus(NULL);
  }
  Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  // The display tells the window manager what a person may do with it now.
  DisplayTopLevelChanged(hwnd);
  return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  // Every command other than SW_HIDE shows the window.
  bool show = cmdShow != SW_HIDE;
  DWORD oldState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  DWORD state = oldState;
  // Only the commands listed change the minimized or maximized state; others, such as SW_SHOW,
  // keep it.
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
  // Messages go out only when the visibility really changes.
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
  // A change of state is reported by WM_SIZE with the client size.
  if (w && state != oldState) {
    w->style = (w->style & ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE)) | state;
    RECT client = ClientRectOf(*w);
    WPARAM kind = state == WS_MINIMIZE ? SIZE_MINIMIZED : state == WS_MAXIMIZE ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
  }
  w = FindQuiet(hwnd);
  // Showing a top-level window makes it active unless the command is a no-activate kind; g_active
  // changes without WM_ACTIVATE.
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
  // The buffer is emptied first, so the caller reads an empty string even when the call fails.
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
  // An integer name becomes '#' and its number, so MAKEINTRESOURCE(5) is "#5"; string names fold
  // case, so "Foo" and "foo" are one property.
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return Fold(name);
}
}  // namespace

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  // Only SetPropA reports a bad handle through Find; GetPropA and RemovePropA use FindQuiet and
  // set no error.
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
  // The thread that created the window; the process id is always this process's.
  return w->thread;
}

BOOL SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // The region must be a known region object, and only its bounding box is kept.
  std::shared_ptr<QorRegionObject> r = region ? QorGdiGetAs<QorRegionObject>(region) : nullptr;
  if (region && !r) return FALSE;
  const bool had = w->hasRegion;
  const RECT was = w->region;
  w->hasRegion = r != nullptr;
  if (r) w->region = r->box;
  // Once set, the region object is deleted here, whether or not a redraw follows.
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
  // A window without a region answers ERROR and leaves rect alone.
  if (!w || !w->hasRegion) return ERROR;
  if (rect) *rect = w->region;
  // An empty box reads as NULLREGION.
  return IsRectEmpty(&w->region) ? NULLREGION : SIMPLEREGION;
}

int GetSystemMetrics(int index) {
  // Fixed sizes except the screen ones, which follow the current screen; an unknown index gives 0.
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return g_screenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return g_screenHeight;
    // SM_CYFULLSCREEN leaves out one caption height: with 1024 rows it is 1006.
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
    case SM_CXMAXTRACK:
    case SM_CXMAXIMIZED: return g_screenWidth + 8;
    case SM_CYMAXTRACK:
    case SM_CYMAXIMIZED: return g_screenHeight + 8;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

// ------------------------------------------------------ focus, activation

HWND SetFocus(HWND hwnd) {
  HWND old = g_focus;
  if (hwnd) {
    Window* w = Find(hwnd);
    if (!w) return NULL;
    // Setting the focus it already has sends no messages.
    if (hwnd == old) return old;
  } else if (!old) {
    return NULL;
  }
  // The old focus hears WM_KILLFOCUS first, with the new window in wParam; if that handler
  // destroys the new window, the call ends with g_focus unchanged.
  if (old && FindQuiet(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && !FindQuiet(hwnd)) return FindQuiet(old) ? old : NULL;
  g_focus = hwnd;
  if (hwnd) {
    HWND root = RootOf(hwnd);
    // The root of the new focus becomes active without WM_ACTIVATE.
    if (root) g_active = root;
    // Each dialog on the way up remembers the control that had the focus.
    for (Window* p = FindQuiet(FindQuiet(hwnd)->parent); p; p = p->parent ? FindQuiet(p->parent) : nullptr)
      if (p->isDialog) p->lastFocus = hwnd;
    Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  // The old focus is returned only while it still exists.
  return FindQuiet(old) ? old : NULL;
}

HWND GetFocus() { return FindQuiet(g_focus) ? g_focus : NULL; }
HWND GetActiveWindow() { return FindQuiet(g_active) ? g_active : NULL; }
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (!Find(hwnd)) return NULL;
  HWND root = RootOf(hwnd);
  // Activation works on roots, so activating a child of the active window sends nothing; otherwise
  // the old window hears WA_INACTIVE naming the new root, then the new root hears WA_ACTIVE naming
  // the old.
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
  // A bad handle leaves the capture as it is and returns the current holder.
  if (!Find(hwnd)) return old;
  if (old && old != hwnd) Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  g_capture = hwnd;
  return old;
}

BOOL ReleaseCapture() {
  HWND old = FindQuiet(g_capture) ? g_capture : NULL;
  // The capture is cleared before the message, so the old holder sees none while handling it.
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
  // Ids of 0 or below never name a window.
  if (id <= 0) return NULL;
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
  return FindQuiet(hwnd) ? hwnd : NULL;
}

int QorAddWindowDestroyListener(std::function<void(HWND)> listener) {
  DestroyListeners& l = Listeners();
  // Cookies start at 1 and only grow, so 0 never names a listener.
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

void QorSetScreenSize(int width, int height) {
  // Non-positive sizes are ignored; a new size also resets the work area to the whole screen and
  // resizes the desktop.
  if (width <= 0 || height <= 0) return;
  g_screenWidth = width;
  g_screenHeight = height;
  g_workArea = {0, 0, width, height};
  if (Window* desktop = FindQuiet(g_desktop)) desktop->rect = {0, 0, width, height};
}

void QorSetWorkArea(const RECT& area) {
  // The area is cut to the screen: {-10, 0, 500, 400} on 1280 x 1024 gives {0, 0, 500, 400}.
  const RECT screen = {0, 0, g_screenWidth, g_screenHeight};
  // An area that leaves no room (a panel's bad report) is the whole screen.
  if (!IntersectRect(&g_workArea, &area, &screen)) g_workArea = screen;
}

BOOL QorSetWorkAreaOfDesktops(const long* current, size_t currentCount, const long* areas, size_t count) {
  if (!areas || count < 4) return FALSE;
  // current[0] picks the desktop; areas hold four values per desktop, x, y, width, height, and an
  // index past the last group uses the first.
  size_t index = current && currentCount > 0 ? static_cast<size_t>(static_cast<unsigned long>(current[0])) : 0;
  if (index >= count / 4) index = 0;
  // Each cardinal holds 32 bits, whatever the width of long; what lies
  // beyond the screen is cut by QorSetWorkArea.
  auto at = [&](size_t i) { return static_cast<long long>(static_cast<int32_t>(areas[4 * index + i])); };
  auto fit = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
  // Right and bottom are summed in 64 bits and clamped to 32: index 1 with {0, 30, 1280, 994}
  // gives {0, 30, 1280, 1024}.
  QorSetWorkArea({fit(at(0)), fit(at(1)), fit(at(0) + at(2)), fit(at(1) + at(3))});
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID pvParam, UINT) {
  // Only SPI_GETWORKAREA is answered; any other action fails with ERROR_INVALID_PARAMETER.
  if (action != SPI_GETWORKAREA || !pvParam) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *static_cast<RECT*>(pvParam) = g_workArea;
  return TRUE;
}
