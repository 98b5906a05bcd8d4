// Messages: sending, the thread queue, the pump, timers on the virtual
// clock, key states, DefWindowProc and control events.
#include "qwinwnd_internal.h"

#include "qwinbase.h"
#include "qwingdi.h"
#include "qwinmenu.h"
#include "qwinui.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

namespace qorwnd {
namespace {

// One scheduled timer: `due` is an absolute virtual-clock time that Fire moves on by `elapse`, and
// `seq` orders timers that share a `due` by when they were last set.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  ULONGLONG due;
  TIMERPROC proc;
  uint64_t seq;
};

// All queue, timer, key and registration state of the UI thread, shared by every function here;
// ResetMessages clears all of it except `registered`, `timerSeq` and `nextThreadTimer`.
struct MessageState {
  std::deque<MSG> queue;
  bool quit = false;
  int quitCode = 0;
  LONG msgTime = 0;
  DWORD msgPos = 0;
  std::vector<Timer> timers;
  uint64_t timerSeq = 0;
  UINT_PTR nextThreadTimer = 0x7F00;
  std::array<bool, 256> keys{};
  std::map<std::string, UINT> registered;
};

MessageState& State() {
  static auto* state = new MessageState;
  return *state;
}

// At most this many messages per pump call: a handler that keeps posting to
// itself stops here instead of hanging the test.
const int kPumpLimit = 100000;
const UINT kTimerMinimum = 10;          // as Windows' USER_TIMER_MINIMUM
const UINT kTimerMaximum = 0x7FFFFFFF;

POINT CursorNow() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return p;
}

MSG MakeMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The time stamp comes from the driver's virtual clock; the point starts at 0,0 and keeps that
  // value if GetCursorPos does not fill it.
  MSG m{hwnd, msg, wParam, lParam, CQorUIDriver::Instance().ClockNow(), CursorNow()};
  return m;
}

bool Matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) {
  // A handle of -1 selects only thread messages (null hwnd), a null handle selects all messages,
  // and any other handle selects only that window's; a 0,0 filter accepts every message number,
  // otherwise the range is inclusive.
  if (hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
    if (m.hwnd) return false;
  } else if (hwnd && m.hwnd != hwnd) {
    return false;
  }
  return (filterMin == 0 && filterMax == 0) || (m.message >= filterMin && m.message <= filterMax);
}

// The earliest timer due at or before `limit` (ties in the order they were set).
Timer* NextDue(ULONGLONG limit) {
  // On a tie, a timer that was set or reset later has a larger seq, so it fires after the others.
  Timer* best = nullptr;
  for (Timer& t : State().timers)
    if (t.due <= limit && (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq))) best = &t;
  return best;
}

void Fire(Timer* t) {
  // The clock jumps to the due time first, so the WM_TIMER stamp and any clock reading in the
  // handler show that moment.
  CQorUIDriver::Instance().SetClock(t->due);
  MSG m = MakeMsg(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
  // Moved on before dispatch, because the handler may kill this timer or add another, after which
  // `t` may no longer point at a live timer.
  t->due += t->elapse;
  State().msgTime = static_cast<LONG>(m.time);   // as if taken from the queue now
  State().msgPos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
  if (!m.hwnd && !m.lParam)
    State().queue.push_back(m);   // a thread timer without a procedure goes through the queue
  else
    DispatchMessageA(&m);
}

int PumpAll() {
  const std::function<BOOL(MSG*)>* filter = CurrentModalFilter();
  std::function<BOOL(MSG*)> none;
  int count = 0;
  while (count < kPumpLimit && PumpOne(filter ? *filter : none)) ++count;
  return count;
}


}  // namespace

// Without a window procedure the message falls to DefWindowProcA; an unknown handle yields 0.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  WNDPROC proc = w->proc;
  return proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

void DropKeyCharacter(const MSG& keyDown) {
  // Only characters at the front of the queue that are for the same window and carry the same
  // lParam are dropped; the first message that does not match ends the loop.
  if (keyDown.message != WM_KEYDOWN && keyDown.message != WM_SYSKEYDOWN) return;
  MessageState& s = State();
  // Every byte of the key's character (a UTF-8 character comes as several).
  while (!s.queue.empty()) {
    const MSG& next = s.queue.front();
    if (next.hwnd != keyDown.hwnd || (next.message != WM_CHAR && next.message != WM_SYSCHAR) ||
        next.lParam != keyDown.lParam)
      break;
    s.queue.pop_front();
  }
}

void PurgeWindow(HWND hwnd) {
  MessageState& s = State();
  s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                s.queue.end());
  s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 s.timers.end());
}

bool PumpOne(const std::function<BOOL(MSG*)>& preTranslate) {
  MessageState& s = State();
  if (s.queue.empty()) return false;
  MSG m = s.queue.front();
  s.queue.pop_front();
  // Recorded before any filtering, so GetMessageTime and GetMessagePos inside the handler describe
  // this message.
  s.msgTime = static_cast<LONG>(m.time);
  s.msgPos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
  // A filter that returns true has consumed the message; dialog navigation comes next, then
  // ordinary translation and dispatch.
  if (preTranslate && preTranslate(&m)) return true;
  if (m.hwnd) {
    HWND dialog = RootDialog(m.hwnd);
    if (dialog && IsDialogMessageA(dialog, &m)) return true;
  }
  TranslateMessage(&m);
  DispatchMessageA(&m);
  return true;
}

bool NextTimerDue(ULONGLONG* due) {
  Timer* t = NextDue(~0ull);
  if (t && due) *due = t->due;
  return t != nullptr;
}

int RunTimersUntil(ULONGLONG now) {
  int fired = 0;
  // Each firing pushes that timer's due on by at least kTimerMinimum, so the loop ends: with due
  // 100, elapse 10 and now 135, it fires at 100, 110, 120 and 130 and returns 4.
  while (Timer* t = NextDue(now)) {
    Fire(t);
    ++fired;
  }
  return fired;
}

void AdvanceClock(DWORD ms) {
  CQorUIDriver& driver = CQorUIDriver::Instance();
  ULONGLONG target = driver.ClockNow64() + ms;
  // Messages already posted run at the present time before any timer, and after each firing the
  // queue is drained again. Example: at clock 1000 with ms 50, a timer due 1020 every 30 fires at
  // 1020 and 1050, and the clock then rests at 1050.
  PumpAll();
  while (Timer* t = NextDue(target)) {
    Fire(t);
    PumpAll();
  }
  // Set even when no timer fired, so the clock always ends exactly ms later.
  driver.SetClock(target);
}

void ResetMessages() {
  MessageState& s = State();
  s.queue.clear();
  s.quit = false;
  s.quitCode = 0;
  s.msgTime = 0;
  s.msgPos = 0;
  s.timers.clear();
  s.keys.fill(false);
}

}  // namespace qorwnd

using namespace qorwnd;

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // Each top-level window gets the message in turn; a broadcast always returns 0.
    std::vector<HWND> tops = TopLevel();
    for (HWND top : tops) Send(top, msg, wParam, lParam);
    return 0;
  }
  return Send(hwnd, msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!QorCheckUIThread()) return FALSE;   // the queue is the UI thread's alone
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : TopLevel()) State().queue.push_back(MakeMsg(top, msg, wParam, lParam));
    return TRUE;
  }
  // A null handle posts a thread message; a handle naming no known window fails without queuing.
  if (hwnd && !Find(hwnd)) return FALSE;
  State().queue.push_back(MakeMsg(hwnd, msg, wParam, lParam));
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!QorCheckUIThread()) return FALSE;
  if (threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_PARAMETER);   // one UI thread: no other queue exists
    return FALSE;
  }
  // Queued with no window, so a PeekMessageA filtered to one window never returns it.
  State().queue.push_back(MakeMsg(NULL, msg, wParam, lParam));
  return TRUE;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!QorCheckUIThread()) return FALSE;
  MessageState& s = State();
  // The first matching message in queue order wins; with PM_REMOVE it is taken out, and its time
  // and position become the current message's.
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
    MSG m = *it;
    if (remove & PM_REMOVE) {
      s.queue.erase(it);
      s.msgTime = static_cast<LONG>(m.time);
      s.msgPos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
    }
    if (msg) *msg = m;
    return TRUE;
  }
  // A pending quit is reported only when no queued message matches; PM_REMOVE clears it, so it is
  // seen once.
  bool quitInRange = (filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax);
  if (s.quit && quitInRange) {
    if (msg) *msg = MakeMsg(NULL, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
    if (remove & PM_REMOVE) s.quit = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  MSG m{};
  // An empty queue reads as WM_QUIT with code 0, so a GetMessageA loop ends when the queue runs
  // dry instead of waiting.
  if (!PeekMessageA(&m, hwnd, filterMin, filterMax, PM_REMOVE)) m = MakeMsg(NULL, WM_QUIT, 0, 0);
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

// Characters come with the key (QorPressKey posts WM_CHAR itself), so
// nothing is generated here.
BOOL TranslateMessage(const MSG* msg) {
  return msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer that has a procedure calls it directly, with the message time as the last argument,
  // and never reaches the window procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    if (msg->hwnd && !FindQuiet(msg->hwnd)) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(msg->time));
    return 0;
  }
  if (!msg->hwnd) return 0;
  if (!Find(msg->hwnd)) return 0;
  if (ScrollBarTrackMessage(*msg)) return 0;   // a scroll bar holds the mouse
  LRESULT result = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // After the handler returns, the window's pending update and erase are cleared whether or not it
  // validated.
  if (msg->message == WM_PAINT)
    if (Window* w = FindQuiet(msg->hwnd)) w->updatePending = w->erasePending = false;
  return result;
}

void PostQuitMessage(int exitCode) {
  State().quit = true;
  State().quitCode = exitCode;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// Names are keyed through Fold, so names that fold alike share one id; ids count up from 0xC000 in
// order of first registration (the first name gets 0xC000, the second 0xC001).
UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& registered = State().registered;
  std::string key = Fold(name);
  auto it = registered.find(key);
  if (it != registered.end()) return it->second;
  UINT id = 0xC000 + static_cast<UINT>(registered.size());
  registered[key] = id;
  return id;
}

// Both return what was recorded for the last message taken by PumpOne, by PeekMessageA with
// PM_REMOVE, or by a firing timer.
LONG GetMessageTime() { return State().msgTime; }
DWORD GetMessagePos() { return State().msgPos; }

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindQuiet(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      DisplayTopLevelChanged(hwnd);   // a caption the display shows
      return TRUE;
    case WM_GETTEXT:
      return QorCopyTextOut(w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      // A nonzero low word of lParam asks for a repaint with the new font.
      if (LOWORD(lParam)) InvalidateRect(hwnd, NULL, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    case WM_SETREDRAW:
      w->redraw = wParam != 0;
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT:
      ValidateRect(hwnd, NULL);
      return 0;
    case WM_NCPAINT:
      PaintNonClient(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // A class without a background brush paints nothing here, yet the erase is still reported as
      // done.
      if (w->cls && w->cls->wc.hbrBackground)
        EraseBackground(hwnd, reinterpret_cast<HDC>(wParam), w->cls->wc.hbrBackground);
      return 1;
    case WM_WINDOWPOSCHANGED:
      WindowPosChangedDefault(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return ScrollBarHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        ScrollBarButtonDown(hwnd, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NOTIFYFORMAT:
      return 1;   // NFR_ANSI
    case WM_MOUSEACTIVATE:
      return 1;   // MA_ACTIVATE
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // Edit and list-box colors use the window color; every other kind uses the button face.
      return reinterpret_cast<LRESULT>(
          GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
    // The WM_HELP sent by the F1 handling below arrives here too and so climbs to the parent; a
    // window without a parent answers 0.
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_HELP:
      // A child passes these on to its parent.
      return w->parent ? Send(w->parent, msg, wParam, lParam) : 0;
    case WM_RBUTTONUP: {
      // A right click asks for the window's context menu (at the screen point).
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &at);
      Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
      return 0;
    }
    case WM_KEYUP:
      // The menu key asks for the context menu when it is let go; -1,-1:
      // from the keyboard, the window places it itself.
      if (wParam == VK_APPS) Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
      return 0;
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
      // GetKeyState also counts either side's shift key as Shift.
      if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {   // Shift+F10, the other way to the context menu
        Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
        return 0;
      }
      if (msg == WM_SYSKEYDOWN) return 0;
      if (wParam == VK_F1) {
        POINT pos{0, 0};
        GetCursorPos(&pos);
        // The help request carries the control id and the cursor position, and it is sent to this
        // window.
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, static_cast<int>(w->ctrlId), hwnd, 0, pos};
        Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off; a close then runs through WM_CLOSE, which
      // by default destroys the window.
      if ((wParam & 0xFFF0) == SC_CLOSE) Send(hwnd, WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

// ----------------------------------------------------------------- timers

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !Find(hwnd)) return 0;
  // Values below 10 become 10; the due time counts from the current virtual clock.
  elapse = std::clamp(elapse, kTimerMinimum, kTimerMaximum);
  DisplayFollowRealTime();   // a timer set long after the loop last woke is due from now
  MessageState& s = State();
  ULONGLONG due = CQorUIDriver::Instance().ClockNow64() + elapse;
  // A window's timer matches by handle and id, a thread timer only by a nonzero id, so
  // SetTimer(NULL, 0, ...) always makes a new timer.
  auto it = std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && (hwnd || id != 0);
  });
  if (it != s.timers.end()) {
    it->elapse = elapse;
    it->due = due;
    it->proc = proc;
    // A reset timer keeps its place in the vector but takes a new seq, so among equal due times it
    // now fires last.
    it->seq = ++s.timerSeq;
    return hwnd ? (id ? id : 1) : id;
  }
  // A thread timer ignores the id it was given and takes the next one from nextThreadTimer.
  if (!hwnd) id = s.nextThreadTimer++;
  s.timers.push_back({hwnd, id, elapse, due, proc, ++s.timerSeq});
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  MessageState& s = State();
  auto it = std::find_if(s.timers.begin(), s.timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == s.timers.end()) {
    // The error code tells apart a window that is gone from a timer that is merely unknown.
    SetLastError(hwnd && !FindQuiet(hwnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  s.timers.erase(it);
  // A WM_TIMER of this timer still in the queue is dropped, as on Windows.
  s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                               [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; }),
                s.queue.end());
  return TRUE;
}

// ------------------------------------------------------------- key states

SHORT GetKeyState(int vk) {
  auto& keys = State().keys;
  // Key codes outside 0-255 read as up.
  if (vk < 0 || vk > 255) return 0;
  bool down = keys[static_cast<size_t>(vk)];
  // The generic Shift, Control and Alt codes read as down when either side's key is down: with
  // VK_LSHIFT set, GetKeyState(VK_SHIFT) returns 0x8000, which is negative as a SHORT.
  if (vk == VK_SHIFT) down = down || keys[VK_LSHIFT] || keys[VK_RSHIFT];
  if (vk == VK_CONTROL) down = down || keys[VK_LCONTROL] || keys[VK_RCONTROL];
  if (vk == VK_MENU) down = down || keys[VK_LMENU] || keys[VK_RMENU];
  return down ? static_cast<SHORT>(0x8000) : 0;
}

// There is no separate asynchronous state; both functions read the same table.
SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL QorSetKeyState(UINT vk, bool down) {
  if (vk > 255) return FALSE;
  State().keys[vk] = down;
  return TRUE;
}

// --------------------------------------------------------- pump, events

int QorPumpMessages() { return QorCheckUIThread() ? PumpAll() : 0; }

LRESULT QorRaiseControlEvent(HWND control, LONG dispid, std::vector<QorEventArg>& args) {
  Window* w = Find(control);
  // Only a control with a parent raises events; the event lives on this stack only for the length
  // of the Send, and args is passed by reference so the parent can change it.
  if (!w || !w->parent) return 0;
  QOR_CONTROLEVENT event{control, static_cast<UINT>(w->ctrlId), dispid, &args};
  return Send(w->parent, WM_QOR_CONTROLEVENT, w->ctrlId, reinterpret_cast<LPARAM>(&event));
}
