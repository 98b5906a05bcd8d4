// `edit` driven by the hand of a person at an X display, for the tests
// test_host_person*.cpp: the host's edit frame runs in the test's own
// process on a private Xvfb server, and every action is XTest pointer and
// key input that the X display turns into the windows' input, as for the
// staged program. Where to click comes from the windows themselves (the
// same process), so no twin is needed; each action runs once the program
// has taken the one before (its loop waits with no message left). The
// tests skip when Xvfb is not installed.
//
// Here: the person and the display they sit at, the ways to find and reach
// the windows that every test shares, the walk over the main dialog's tabs,
// and the fixtures: a screen of the X server's default size, one of
// 1280 x 800. Each test suite starts its own server, once for its tests.
#pragma once

#include <GridCtrl.h>
#include <Host.h>
#include <HostWindows.h>
#include <commctrl.h>
#include <qorxdisplay.h>
#include <qwindisplay.h>
#include <qwinpath.h>
#include <windows.h>

#include "editframe.h"
#include "positions.h"
#include "qortest.h"
#include "windowgrab.h"
#include "xtestperson.h"
#include "xvfbserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hostperson {

using Clock = std::chrono::steady_clock;

inline std::string PersonProgram() { return QorPrivateStage() + "/bin/borvik2005"; }

// ---------------------------------------------------------------- the person

// What the person does: steps of one action each, run one at a time once
// the program has taken the step before; a step may add further steps.
struct Person {
  std::deque<std::function<void()>> steps;
  HWND frame = NULL;              // the host's frame once shown
  CQorDisplay* screen = nullptr;  // the X display the program shows its windows on
  Display* hand = nullptr;        // the person's own connection to the server
  windowgrab::CWindowGrab* eyes = nullptr;   // the pictures `hand` takes of the screen
  std::vector<std::string> seen;  // what the person did, for messages
  std::string faults;             // what did not go as a person expects
  int sample = 0;                 // 0: every list every way; else one way a list, turned on by this
  int lists = 0;                  // the lists met so far

  // Adds steps to be done next, in this order.
  void Next(std::vector<std::function<void()>> next) {
    for (auto it = next.rbegin(); it != next.rend(); ++it) steps.push_front(std::move(*it));
  }
  // The root-window point of a client point of a window shown on the
  // display: the X window of its top-level window shows that window's
  // client area.
  bool RootPoint(HWND window, POINT client, int* x, int* y) {
    HWND top = window;
    while (top && !QorXWindowId(screen, top)) top = ::GetParent(top);
    if (!top) return false;
    POINT at = client, origin{0, 0};
    ::ClientToScreen(window, &at);
    ::ClientToScreen(top, &origin);
    Window child = 0;
    return XTranslateCoordinates(hand, QorXWindowId(screen, top), DefaultRootWindow(hand), at.x - origin.x,
                                 at.y - origin.y, x, y, &child);
  }
  // A click; one that would fall on the last one's spot soon after it
  // (which a person's hand does not do without meaning a double click) lands
  // a few pixels beside it.
  void Click(HWND window, POINT client) {
    int x = 0, y = 0;
    if (!RootPoint(window, client, &x, &y)) {
      faults += "no place on the screen for a click\n";
      return;
    }
    if (std::abs(x - m_lastX) <= 2 && std::abs(y - m_lastY) <= 2 && Clock::now() - m_lastClick < std::chrono::seconds(1)) {
      RECT r{};
      ::GetClientRect(window, &r);
      const int aside = client.x + 4 < r.right ? 4 : -4;
      x += aside;
    }
    CXTestPerson(hand).Click({x, y});
    XSync(hand, False);
    m_lastX = x;
    m_lastY = y;
    m_lastClick = Clock::now();
  }
  void ClickMiddle(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    Click(window, POINT{r.right / 2, r.bottom / 2});
  }
  void Key(KeySym key) {
    CXTestPerson(hand).Key(key);
    XSync(hand, False);
  }
  void Type(const std::string& text) {
    CXTestPerson(hand).Type(text);
    XSync(hand, False);
  }

 private:
  int m_lastX = -100, m_lastY = -100;
  Clock::time_point m_lastClick;
};

// The X display with the person at it: when the program has taken all
// input, the person's next step runs. The program's display is asked, as
// the display tests ask the staged program (_QOR_SETTLE, a client message
// sent on the person's connection behind the step's input), and answers
// once every event before the question is handled and painted and no
// posted message is left; asked twice, so that what the program's own
// requests made the server send back (the Expose and focus of a window it
// has just shown) is taken too, and a timer due within kQuietMs fires
// first. With no window of the program on the screen to ask, a short wait
// that brings nothing to do stands for the answer. The loop ends when the
// person is done or takes too long.
class CPersonDisplay : public CQorDisplay {
 public:
  CPersonDisplay(std::unique_ptr<CQorDisplay> screen, Person& person, int seconds)
      : m_screen(std::move(screen)), m_person(person), m_deadline(Clock::now() + std::chrono::seconds(seconds)) {
    m_person.screen = m_screen.get();
  }
  ~CPersonDisplay() override { m_person.screen = nullptr; }

  bool WaitForInput(int timeoutMs) override {
    // While a question is out its answer is written within one wait: a
    // slice of a millisecond (the display answers only in a wait that may
    // last) keeps the person from sitting idle behind it.
    const int most = m_asked ? 1 : kSliceMs;
    const int slice = timeoutMs < 0 ? most : std::min(timeoutMs, most);
    const auto start = Clock::now();
    if (!m_screen->WaitForInput(slice)) return false;
    MSG msg;
    if (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
      m_quiet = Clock::duration::zero();
      return true;
    }
    if (!Settled(timeoutMs, Clock::now() - start)) return true;
    if (m_person.steps.empty()) return false;
    if (Clock::now() > m_deadline) {
      m_person.faults += "the person ran out of time\n";
      return false;
    }
    auto step = std::move(m_person.steps.front());
    m_person.steps.pop_front();
    step();
    Ask();
    return true;
  }
  void TopLevelChanged(HWND window) override {
    m_screen->TopLevelChanged(window);
    char caption[256] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    if (::IsWindowVisible(window) && std::string(caption).ends_with(" - borvik2005")) m_person.frame = window;
  }
  void TopLevelDestroyed(HWND window) override {
    m_screen->TopLevelDestroyed(window);
    if (m_person.frame == window) m_person.frame = NULL;
  }
  void Bell() override { m_screen->Bell(); }

 private:
  static constexpr int kSliceMs = 5;
  static constexpr int kQuietMs = 10;

  // The X window of a top-level window of the program's to ask: the
  // frame's, else the active window's; 0 when neither is on the screen.
  HWND Askable() const {
    for (HWND top : {m_person.frame, ::GetActiveWindow()})
      if (top && QorXWindowId(m_screen.get(), top)) return top;
    return NULL;
  }
  // Sends the question; none (and the short wait stands for it) when no
  // window of the program is on the screen.
  void Ask() {
    m_asked = 0;
    m_askedTop = Askable();
    m_askedWindow = m_askedTop ? QorXWindowId(m_screen.get(), m_askedTop) : 0;
    if (!m_askedWindow || !m_person.hand) return;
    if (!m_settleAtom) m_settleAtom = XInternAtom(m_person.hand, "_QOR_SETTLE", False);
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = m_askedWindow;
    ask.xclient.message_type = m_settleAtom;
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = m_asked = ++s_asked;
    XSendEvent(m_person.hand, m_askedWindow, False, NoEventMask, &ask);
    XFlush(m_person.hand);
  }
  // Whether the question is answered (the window's _QOR_SETTLE property
  // holds its number).
  bool Answered() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_person.hand, m_askedWindow, m_settleAtom, 0, 2, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success)
      return false;
    const bool answered = data && format == 32 && count == 2 && reinterpret_cast<const long*>(data)[0] == m_asked;
    if (data) XFree(data);
    return answered;
  }
  // Whether the program has taken everything the person did (the loop's
  // wait found nothing to do for `waited`; a timer is due in `timeoutMs`).
  bool Settled(int timeoutMs, Clock::duration waited) {
    if (m_asked && QorXWindowId(m_screen.get(), m_askedTop) != m_askedWindow)
      m_asked = 0;   // the asked window left the screen: asked anew below
    if (!m_asked) {
      // Nobody to ask: the short quiet wait.
      if (!Askable()) {
        m_quiet += waited;
        if (m_quiet < std::chrono::milliseconds(kQuietMs)) return false;
        m_quiet = Clock::duration::zero();
        m_answers = 0;
        return true;
      }
      Ask();
      return false;
    }
    if (!Answered()) return false;
    if (++m_answers < 2 || (timeoutMs >= 0 && timeoutMs <= kQuietMs)) {
      if (m_answers >= 2) m_answers = 0;   // the timer first, then both questions again
      Ask();
      return false;
    }
    m_answers = 0;
    m_asked = 0;
    return true;
  }
  std::unique_ptr<CQorDisplay> m_screen;
  Person& m_person;
  Clock::time_point m_deadline;
  Clock::duration m_quiet = Clock::duration::zero();
  Atom m_settleAtom = 0;
  HWND m_askedTop = NULL;
  Window m_askedWindow = 0;
  long m_asked = 0;    // the number of the question out, 0: none
  int m_answers = 0;   // answers since the last step
  inline static long s_asked = 0;
};

// ---------------------------------------------------------------- windows

inline CGridCtrl* GridOf(HWND window) { return dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(window)); }

// The shown grids below a window, in window order.
inline void CollectGrids(HWND window, std::vector<HWND>& grids) {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    if (GridOf(c)) grids.push_back(c);
    else CollectGrids(c, grids);
  }
}

// The window a click at a screen point inside the top-level window reaches:
// the deepest shown, enabled child under it, passing over those that let
// clicks through (WM_NCHITTEST answers HTTRANSPARENT, as a tab control
// does outside its tabs).
inline HWND ClickTarget(HWND top, POINT screen) {
  HWND current = top;
  for (;;) {
    HWND next = NULL;
    for (HWND c = ::GetWindow(current, GW_CHILD); c && !next; c = ::GetWindow(c, GW_HWNDNEXT)) {
      RECT r{};
      ::GetWindowRect(c, &r);
      if (!::IsWindowVisible(c) || !::IsWindowEnabled(c) || !::PtInRect(&r, screen)) continue;
      if (::SendMessageA(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT) next = c;
    }
    if (!next) return current;
    current = next;
  }
}

inline HWND TopOf(HWND window) { return ::GetAncestor(window, GA_ROOT); }

// Whether a click at a client point of a window reaches that window or a
// window over it (a grid's cell editor).
inline bool Reaches(HWND window, POINT client) {
  ::ClientToScreen(window, &client);
  HWND target = ClickTarget(TopOf(window), client);
  return target == window || ::IsChild(window, target);
}

// A control as messages name it: its class, id and text.
inline std::string ControlName(HWND control) {
  char name[32] = {};
  ::GetClassNameA(control, name, sizeof name);
  return std::string(name) + " " + std::to_string(::GetDlgCtrlID(control)) + " \"" + hosttest::WindowText(control) + "\"";
}

// ---------------------------------------------------------------- the tabs

// The main dialog's tab of that caption clicked.
inline void ClickTabNamed(Person& p, const std::string& caption) {
  HWND main = hosttest::MainDialogOf(p.frame);
  HWND tabs = HostTabControls(main)[0];
  const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (HostTabCaption(tabs, i) == caption) {
      RECT r{};
      ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      p.Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      return;
    }
  p.faults += "no tab \"" + caption + "\"\n";
}

// Closes whatever pop-up is open with OK (a question with "Nein", a box
// without OK with its cancel button), until none is left.
inline void CloseWithOk(Person& p, int tries = 0) {
  HWND popup = hosttest::PopupOver(p.frame);
  if (!popup) return;
  if (tries >= 10) {
    p.faults += "the pop-up \"" + hosttest::WindowText(popup) + "\" does not close\n";
    return;
  }
  HWND button = ::GetDlgItem(popup, IDOK);
  if (!button || !::IsWindowVisible(button)) button = ::GetDlgItem(popup, IDNO);
  if (!button || !::IsWindowVisible(button)) button = ::GetDlgItem(popup, IDCANCEL);
  if (!button) {
    p.faults += "the pop-up \"" + hosttest::WindowText(popup) + "\" has no button to close it\n";
    return;
  }
  p.ClickMiddle(button);
  p.Next({[&p, tries] { CloseWithOk(p, tries + 1); }});
}

// Every shown tab of the main dialog from `tab` on: the tab clicked, a
// question its page asks when it opens closed, then `page` adds the steps
// for the page (told its caption); last the frame's OK.
inline void EachTab(Person& p, int tab, std::function<void(const std::string&)> page) {
  HWND main = hosttest::MainDialogOf(p.frame);
  HWND tabs = main ? HostTabControls(main)[0] : NULL;
  const int count = tabs ? static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
  if (tab >= count) {
    p.ClickMiddle(::GetDlgItem(p.frame, IDOK));
    return;
  }
  RECT r{};
  ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
  if (r.right <= r.left) {   // a hidden page
    EachTab(p, tab + 1, page);
    return;
  }
  const std::string caption = HostTabCaption(tabs, tab);
  p.seen.push_back("tab " + caption);
  p.Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  p.Next({
      [&p] { CloseWithOk(p); },
      [page, caption] { page(caption); },
      [&p, tab, page] { EachTab(p, tab + 1, page); },
  });
}

// ---------------------------------------------------------------- the fixtures

// The person at a screen of the server's default size: a server of each
// screen size starts once for the test program, for the first suite that
// needs it, and serves the later suites of that size too (an Xvfb start
// costs a second of work; every edit ends with its windows, so a suite
// finds the screen as the one before found it); the person's own
// connection to it is made for each test.
class HostPerson : public QorTestFolder {
 public:
  static void SetUpTestSuite() { UseServer(1600, 1200); }
  static void TearDownTestSuite() { s_server = nullptr; }

 protected:
  void SetUp() override {
    if (s_server->Display().empty()) {
      if (CXvfbServer::Required()) FAIL() << "CI=true, and the display tests' X server did not start: " << s_why;
      GTEST_SKIP() << s_why;
    }
    QorTestFolder::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(PersonProgram()).c_str());
    m_hand = XOpenDisplay(s_server->Display().c_str());
    ASSERT_TRUE(m_hand);
    m_person.hand = m_hand;
    m_eyes = std::make_unique<windowgrab::CWindowGrab>(m_hand);
    m_person.eyes = m_eyes.get();
  }
  void TearDown() override {
    m_eyes.reset();
    if (m_hand) XCloseDisplay(m_hand);
    if (!s_server->Display().empty()) QorTestFolder::TearDown();
  }

  // Opens the position in the edit frame on the server; the person does
  // their steps, the last of which ends the edit. "" when the edit saved.
  std::string Edit(const std::string& file, int seconds) {
    setenv("DISPLAY", s_server->Display().c_str(), 1);
    std::ostringstream out, err;
    const int code = HostEditPosition(
        file,
        [&](std::string* why) -> std::unique_ptr<CQorDisplay> {
          std::unique_ptr<CQorDisplay> screen = QorOpenXDisplay(why);
          if (!screen) return nullptr;
          return std::make_unique<CPersonDisplay>(std::move(screen), m_person, seconds);
        },
        out, err);
    unsetenv("DISPLAY");
    EXPECT_TRUE(m_person.steps.empty()) << "the edit ended before the person did";
    return code == 0 && out.str().find("  saved") != std::string::npos ? "" : out.str() + err.str();
  }

  // A person who has done nothing yet, at the test's display.
  Person& NewPerson() {
    m_person = Person{};
    m_person.hand = m_hand;
    m_person.eyes = m_eyes.get();
    return m_person;
  }

  std::string Walk() const {
    std::string walk;
    for (const std::string& s : m_person.seen) walk += "  " + s + "\n";
    return walk;
  }

  // The suite's server: the program's of that screen size, started now
  // when it is not running yet (again when it did not start before).
  static void UseServer(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<CXvfbServer>> servers;
    std::unique_ptr<CXvfbServer>& server = servers[{width, height}];
    if (!server) server = std::make_unique<CXvfbServer>(width, height);
    if (server->Display().empty()) QorStartXvfbWithXTest(*server, &s_why);
    s_server = server.get();
  }

  inline static CXvfbServer* s_server = nullptr;
  inline static std::string s_why;
  Display* m_hand = nullptr;
  std::unique_ptr<windowgrab::CWindowGrab> m_eyes;
  Person m_person;
};

// The person at a screen of 1280 x 800, where pages scroll in their pane.
class HostPersonSmallScreen : public HostPerson {
 public:
  static void SetUpTestSuite() { UseServer(1280, 800); }
};

}  // namespace hostperson
