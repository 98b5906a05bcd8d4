// The fixture of the display tests of `borvik2005 edit` (test_host_display
// and its test_host_display_*.cpp): the staged program on a private Xvfb
// server, driven by XTest input (the person's hand) on the X windows it
// shows, the pictures taken from the server (what the person sees). Where
// to click comes from a twin of the frame made in the test's process from
// the same position (same plug-in, same layout, no display). Skipped when
// Xvfb is not installed.
#pragma once

#include <GridCtrl.h>
#include <HostWindows.h>
#include <ProgDB.h>
#include <commctrl.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinpng.h>
#include <qwinproc.h>
#include <qorrichdoc.h>
#include <qwinui.h>
#include <windows.h>

#include "hostprocess.h"
#include "pagetexts.h"
#include "qortest.h"
#include "windowgrab.h"
#include "xtestperson.h"

#include <qwindisplay.h>
#include "xvfbserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace hostdisplay {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
using windowgrab::Pixels;

inline std::string Program() { return QorPrivateStage() + "/bin/borvik2005"; }

inline bool Within(int ms, const std::function<bool()>& done) {
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline HWND TabsOf(HWND window) {
  std::vector<HWND> tabs = HostTabControls(window);
  return tabs.empty() ? NULL : tabs[0];
}

inline std::vector<std::string> TabCaptions(HWND tabs) {
  std::vector<std::string> captions;
  int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) captions.push_back(HostTabCaption(tabs, i));
  return captions;
}

// A picture of an X window as the server shows it: its pixels 0xRRGGBB,
// row after row.
struct Shot {
  int width = 0, height = 0;
  Pixels pixels;
  bool operator==(const Shot& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
  // The pixels of a rectangle, row after row, to compare a part of two
  // pictures.
  Pixels Part(const RECT& r) const {
    const int left = std::max(0, static_cast<int>(r.left)), top = std::max(0, static_cast<int>(r.top));
    const int right = std::min(width, static_cast<int>(r.right)), bottom = std::min(height, static_cast<int>(r.bottom));
    if (right <= left || bottom <= top) return Pixels();
    const size_t across = static_cast<size_t>(right - left);
    Pixels part(across * (bottom - top));
    for (int y = top; y < bottom; ++y)
      std::memcpy(part.data() + (y - top) * across, pixels.data() + static_cast<size_t>(y) * width + left,
                  across * sizeof(uint32_t));
    return part;
  }
  // Encoded from the pixels themselves (no surface to fill for it).
  bool Save(const std::string& path) const {
    if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    const std::string png =
        QorEncodePng(reinterpret_cast<const unsigned char*>(pixels.data()), width, height, width * 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return !png.empty() && out.write(png.data(), static_cast<std::streamsize>(png.size())) && out.flush();
  }
};

// An X error (a picture asked of a frame the program has closed: an input
// ended the edit early) fails the test where it is noticed, rather than
// ending the test program by Xlib's default handler.
inline int HostDisplayIgnoreXError(Display*, XErrorEvent*) { return 0; }

inline HWND PageControl(HWND main, int id);

class HostDisplay : public QorTestFolder {
 public:
  static void SetUpTestSuite() {
    XSetErrorHandler(HostDisplayIgnoreXError);
    s_server = new CXvfbServer;
    QorStartXvfbWithXTest(*s_server, &s_why);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }

 protected:
  void SetUp() override {
    if (s_server->Display().empty()) {
      if (CXvfbServer::Required()) FAIL() << "CI=true, and the display tests' X server did not start: " << s_why;
      GTEST_SKIP() << s_why;
    }
    QorTestFolder::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(Program()).c_str());
    m_x = XOpenDisplay(s_server->Display().c_str());
    ASSERT_TRUE(m_x);
    m_grab = std::make_unique<windowgrab::CWindowGrab>(m_x);
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    m_twin.reset();
    if (m_twinDoc) QRDOM_CloseDoc(m_twinDoc);
    m_grab.reset();
    if (m_x) XCloseDisplay(m_x);
    if (!s_server->Display().empty()) QorTestFolder::TearDown();
  }

  std::string Out() { return m_dir.Os("out.txt"); }

  // Starts `borvik2005 edit FILE` on the server and waits for its frame;
  // makes the twin of the frame in this process.
  void StartEdit(const std::string& file, const char* prog, const char* module) {
    std::string display = s_server->Display();
    setenv("DISPLAY", display.c_str(), 1);
    m_pid = hosttest::SpawnProcess({Program(), "edit", file}, Out());
    unsetenv("DISPLAY");
    ASSERT_GT(m_pid, 0);
    ASSERT_TRUE(Within(20000, [&] { return (m_frame = FindFrame()) != 0 || Ended(); })) << QorReadFile(Out());
    ASSERT_NE(m_frame, 0u) << QorReadFile(Out());

    std::string why;
    CProgDB::ProgEntry* entry = HostPlugInProgram(prog, module, why);
    ASSERT_NE(entry, nullptr) << why;
    m_twinDoc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(m_twinDoc, 0);
    // The twin lays out on the same screen as the editor, which takes the
    // X server's size.
    {
      Display* probe = XOpenDisplay(s_server->Display().c_str());
      ASSERT_NE(probe, nullptr);
      QorSetScreenSize(DisplayWidth(probe, DefaultScreen(probe)), DisplayHeight(probe, DefaultScreen(probe)));
      XCloseDisplay(probe);
    }
    m_twin = std::make_unique<CHostWindows>(*entry, "twin - borvik2005");
    ASSERT_TRUE(m_twin->Ok()) << m_twin->Error();
    ASSERT_EQ(entry->SetData(m_twin->Main(), m_twinDoc), 1);
    m_twin->ShowFrame();
    XWindowAttributes wa{};
    // A frame gone already has no size (the server answers BadWindow and
    // leaves `wa` as it was): its program has ended, and how is said.
    ASSERT_TRUE(XGetWindowAttributes(m_x, m_frame, &wa))
        << "the frame went away" << (ExitCode(5000) == -2 ? ", its program still runs" : "") << "\n"
        << QorReadFile(Out());
    RECT client{};
    ::GetClientRect(m_twin->FrameWindow(), &client);
    ASSERT_EQ(wa.width, client.right);
    ASSERT_EQ(wa.height, client.bottom);
    WaitSettled();
  }

  // The viewable top-level X window whose name ends " - borvik2005".
  Window FindFrame() {
    return FindTopLevel([](const std::string& name) { return name.ends_with(" - borvik2005"); });
  }
  // The first viewable top-level X window whose name (Latin-1) is one
  // `named` takes; 0 when there is none.
  Window FindTopLevel(const std::function<bool(const std::string&)>& named) {
    Window root = DefaultRootWindow(m_x), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(m_x, root, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes wa{};
        if (XFetchName(m_x, children[i], &name) && name) {
          if (named(name) && XGetWindowAttributes(m_x, children[i], &wa) && wa.map_state == IsViewable)
            found = children[i];
          XFree(name);
        }
      }
      if (children) XFree(children);
    }
    return found;
  }

  // A radio button of a page of the main dialog, picked in the twin and
  // clicked by the person in the frame.
  void ClickRadio(HWND main, int id) {
    HWND radio = PageControl(main, id);
    ASSERT_NE(radio, nullptr);
    const POINT at = InFrame(radio);
    ASSERT_TRUE(QorMouseClick(radio, at.x - InFrame(radio, 0, 0).x, at.y - InFrame(radio, 0, 0).y));
    Click(at);
    WaitSettled();
  }
  // Answers the question a message box of the edit asks (a window of its
  // own beside the frame) by the letter of a button ('j', 'n'); false when
  // none shows within 20 s.
  bool Answer(char letter) {
    Window box = 0;
    if (!Within(20000, [&] {
          return (box = FindTopLevel([](const std::string& name) { return !name.ends_with(" - borvik2005"); })) != 0;
        }))
      return false;
    WaitSettled();
    CXTestPerson(m_x).Type(std::string(1, letter));
    return true;
  }
  // The input check's list ("Plausibilitäten") once shown, 0 while none is.
  Window InputCheckShown() {
    return FindTopLevel([](const std::string& title) { return title.starts_with("Plausibilit"); });
  }
  // "Ergebnisse" clicked in the frame (not in the twin, whose results page
  // would calculate); true once the input check's list shows.
  bool OpenInputCheck() {
    HWND tabs = TabsOf(m_twin->MainWindow());
    const std::vector<std::string> captions = TabCaptions(tabs);
    const auto at = std::find(captions.begin(), captions.end(), "Ergebnisse");
    if (at == captions.end()) return false;
    RECT r{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(at - captions.begin()), reinterpret_cast<LPARAM>(&r));
    Click(InFrame(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    const bool shown = Within(20000, [&] { return InputCheckShown() != 0; });
    Settle();
    return shown;
  }
  // The material pop-up's X window once shown, 0 while none is.
  Window MaterialPopupShown() {
    return FindTopLevel([](const std::string& title) { return title.starts_with("Material"); });
  }
  // Clicks a page's "Material" button; the pop-up it opens (0 when none
  // shows within 20 s).
  Window OpenMaterialPopup(HWND button) {
    Click(InFrame(button));
    Window popup = 0;
    Within(20000, [&] { return (popup = MaterialPopupShown()) != 0; });
    WaitSettled();
    return popup;
  }

  bool Ended() {
    if (m_pid <= 0) return true;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
    m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A program ended by a signal (a crash, or a kill from outside the test)
    // says so after its output, which the tests' failures show.
    if (WIFSIGNALED(status)) {
      const int signal = WTERMSIG(status);
      std::ofstream(Out(), std::ios::app) << "[ended by signal " << signal << ": " << strsignal(signal) << "]\n";
    }
    m_pid = -1;
    return true;
  }
  // Waits for the edit to end; its exit code, -2 when it did not.
  int ExitCode(int ms = 20000) { return Within(ms, [&] { return Ended(); }) ? m_exit : -2; }

  // What the server shows of the frame, or of another window of the edit.
  Shot Take(Window window = 0) {
    if (!window) window = m_frame;
    Shot shot;
    XWindowAttributes wa{};
    if (!XGetWindowAttributes(m_x, window, &wa)) return shot;
    shot.pixels = m_grab->Grab(window, wa, 0, 0, wa.width, wa.height);
    if (shot.pixels.empty()) return shot;
    shot.width = wa.width;
    shot.height = wa.height;
    return shot;
  }
  // The pixels of a rectangle of the frame (or of another window of the
  // edit) as the server shows them, in the order of Shot::Part: only that
  // part is fetched.
  Pixels TakePart(const RECT& r, Window window = 0) {
    if (!window) window = m_frame;
    XWindowAttributes wa{};
    if (!XGetWindowAttributes(m_x, window, &wa)) return Pixels();
    const int left = std::max(0, static_cast<int>(r.left)), top = std::max(0, static_cast<int>(r.top));
    const int right = std::min(wa.width, static_cast<int>(r.right)), bottom = std::min(wa.height, static_cast<int>(r.bottom));
    if (right <= left || bottom <= top) return Pixels();
    return m_grab->Grab(window, wa, left, top, right - left, bottom - top);
  }
  // Whether the program has handled every input sent before and painted
  // what it caused: the frame is asked (_QOR_SETTLE, a client message
  // behind the input on this connection) and the program's display answers
  // once its queue is empty, nothing is due and nothing is left to paint.
  // Asked twice, so that what the program's own requests made the server
  // send back (the Expose of a window it has just shown) is handled too; a
  // timer due within 100 ms is waited for. False when the frame is gone or
  // no answer came within `ms`.
  bool AwaitIdle(int ms = 30000) {
    const Atom settle = XInternAtom(m_x, "_QOR_SETTLE", False);
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (int answered = 0; answered < 2;) {
      XEvent ask{};
      ask.xclient.type = ClientMessage;
      ask.xclient.window = m_frame;
      ask.xclient.message_type = settle;
      ask.xclient.format = 32;
      ask.xclient.data.l[0] = ++s_settleAsked;
      XSendEvent(m_x, m_frame, False, NoEventMask, &ask);
      XFlush(m_x);
      long due = -1;
      for (int wait = 1;; wait = std::min(wait + 1, 5)) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_x, m_frame, settle, 0, 2, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) != Success)
          return false;   // the frame is gone
        const long* answer = reinterpret_cast<const long*>(data);
        const bool now = data && format == 32 && count == 2 && answer[0] == s_settleAsked;
        if (now) due = answer[1];
        if (data) XFree(data);
        if (now) break;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      }
      if (due >= 0 && due <= 100) {
        std::this_thread::sleep_for(std::chrono::milliseconds(due + 5));
        continue;
      }
      ++answered;
    }
    return true;
  }
  // Waits until the program has painted what the last input caused (the
  // answer above; a program that gives none, having ended or being stuck,
  // until the picture has not changed for a while).
  Shot Settle() {
    if (AwaitIdle()) return Take();
    return SettleByPictures();
  }
  // The same without the picture, for the steps here that do not look at
  // it (one whole frame fewer to fetch after each input).
  void WaitSettled() {
    if (!AwaitIdle()) SettleByPictures();
  }
  // Waits until two pictures 60 ms apart agree (at most 6 s).
  Shot SettleByPictures() {
    Shot last = Take();
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      Shot now = Take();
      if (now == last) return now;
      last = std::move(now);
    }
    return last;
  }
  // Waits until that part of the picture differs from `was` (its pixels
  // before the input, TakePart's: the program has taken the input, however
  // slow the machine), then until it settles.
  Shot SettleChanged(const Pixels& was, const RECT& part) {
    Within(20000, [&] {
      AwaitIdle(2000);
      return TakePart(part) != was;
    });
    return Settle();
  }
  Shot SettleChanged(const Shot& from, const RECT& part) { return SettleChanged(from.Part(part), part); }

  // A point of a window of the twin, in the frame's client coordinates.
  POINT InFrame(HWND control, int x = -1, int y = -1) {
    RECT r{};
    ::GetClientRect(control, &r);
    POINT p{x < 0 ? r.right / 2 : x, y < 0 ? r.bottom / 2 : y};
    ::ClientToScreen(control, &p);
    ::ScreenToClient(m_twin->FrameWindow(), &p);
    return p;
  }
  // A window of the twin's rectangle in the frame's client coordinates.
  RECT InFrameRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(NULL, m_twin->FrameWindow(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  void Click(POINT inFrame) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, m_frame, DefaultRootWindow(m_x), inFrame.x, inFrame.y, &rootX, &rootY, &child);
    CXTestPerson(m_x).Click({rootX, rootY});
  }
  void Key(KeySym sym) { CXTestPerson(m_x).Key(sym); }

  // The same for a window of its own (a pop-up): `base` is the twin's
  // window whose client area the X window `shown` shows.
  POINT InWindow(HWND base, HWND control, int x = -1, int y = -1) {
    RECT r{};
    ::GetClientRect(control, &r);
    POINT p{x < 0 ? r.right / 2 : x, y < 0 ? r.bottom / 2 : y};
    ::ClientToScreen(control, &p);
    ::ScreenToClient(base, &p);
    return p;
  }
  void ClickIn(Window shown, POINT p) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, shown, DefaultRootWindow(m_x), p.x, p.y, &rootX, &rootY, &child);
    CXTestPerson(m_x).Click({rootX, rootY});
  }
  POINT CellIn(HWND base, HWND grid, int row, int col) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(grid));
    RECT r{};
    if (control) control->GetCellRect(row, col, &r);
    return InWindow(base, grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A number typed into a grid cell after a click and taken with Return,
  // in the twin and by the person.
  void TypeInCell(HWND base, Window shown, HWND grid, int row, int col, const std::string& text) {
    ASSERT_NE(grid, nullptr);
    const POINT p = CellIn(base, grid, row, col);
    EXPECT_TRUE(QorGridTypeText(grid, row, col, text.c_str())) << row << " " << text;
    ClickIn(shown, p);
    WaitSettled();
    CXTestPerson(m_x).Type(text);
    Key(XK_Return);
    WaitSettled();
  }
  // An entry of a cell's list by its text: the cell clicked as often as
  // the twin needs to open its list, Home, Down to the entry, Return.
  void PickInCell(HWND base, Window shown, HWND grid, int row, int col, const std::string& choice) {
    ASSERT_NE(grid, nullptr);
    const POINT p = CellIn(base, grid, row, col);
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(grid));
    ASSERT_NE(control, nullptr);
    auto open = [&] { return control->GetEditCell() == CCellID(row, col) ? QorGridEditor(grid) : NULL; };
    int clicks = 0;
    while (!open() && clicks < 2) {
      QorGridClickCell(grid, row, col);
      ++clicks;
    }
    HWND editor = open();
    ASSERT_NE(editor, nullptr) << "no list in row " << row;
    int index = -1;
    std::string options;
    const int count = static_cast<int>(::SendMessageA(editor, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = "";
      ::SendMessageA(editor, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      if (choice == text && index < 0) index = i;
      options += std::string(" \"") + text + "\"";
    }
    ASSERT_GE(index, 0) << "no \"" << choice << "\" in the list of row " << row << ":" << options;
    EXPECT_TRUE(QorPickComboItem(grid, IDC_INPLACE_CONTROL, index)) << "row " << row;
    for (int i = 0; i < clicks; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(600));   // no double click
      ClickIn(shown, p);
      WaitSettled();
    }
    Key(XK_Home);
    for (int i = 0; i < index; ++i) Key(XK_Down);
    Key(XK_Return);
    WaitSettled();
  }
  // The tab of that caption on a window of the twin: picked in the twin, and
  // where to click it in the frame. The twin's frame follows the pick as
  // the program's does after the click (a pane whose tab changed goes back
  // to its origin).
  POINT Tab(HWND window, const std::string& caption) {
    HWND tabs = TabsOf(window);
    std::vector<std::string> captions = TabCaptions(tabs);
    for (size_t i = 0; i < captions.size(); ++i)
      if (captions[i] == caption) {
        RECT r{};
        ::SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        const POINT at = InFrame(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        if (m_twin) m_twin->Frame().FollowFocus(WM_LBUTTONDOWN);   // the tab chosen before
        QorPickTab(window, ::GetDlgCtrlID(tabs), static_cast<int>(i));
        if (m_twin) m_twin->Frame().FollowFocus(WM_LBUTTONUP);
        return at;
      }
    ADD_FAILURE() << "no tab " << caption;
    return POINT{0, 0};
  }
  // Clicks the tab of that caption; when that switches the page, waits
  // until the frame's tab strip shows the switch (only the strip is taken
  // before the click: the twin has picked the tab, the frame not yet).
  Shot ClickTab(HWND window, const std::string& caption) {
    HWND tabs = TabsOf(window);
    const LRESULT was = ::SendMessageA(tabs, TCM_GETCURSEL, 0, 0);
    const POINT at = Tab(window, caption);
    if (::SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == was) {
      Click(at);
      return Settle();
    }
    const RECT strip = TabStrip(window);
    const Pixels before = TakePart(strip);
    Click(at);
    return SettleChanged(before, strip);
  }
  // Where the tab strip of a window of the twin lies in the frame.
  RECT TabStrip(HWND window) {
    HWND tabs = TabsOf(window);
    RECT item{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    RECT r{};
    ::GetClientRect(tabs, &r);
    POINT a = InFrame(tabs, 0, 0);
    return RECT{a.x, a.y, a.x + r.right, a.y + item.bottom + 2};
  }

  // Brings the tab of that caption on a window of the twin into the
  // frame's view before PicturePages clicks it: nothing here, where the
  // frame shows the main dialog whole; a fixture whose pane is narrower
  // than the main dialog scrolls it there.
  virtual void ShowTab(HWND window, const std::string& caption) {}
  // Checks of the frame's layout on each page PicturePages shows: nothing
  // here.
  virtual void CheckShownPage(const std::string& what) {}

  // Pictures of each page of the main dialog and of the preview, taken from
  // the server after clicking their tabs. The texts of each page are
  // checked on the twin, whose windows have the frame's layout, as `show`'s
  // pictures are checked: no text may be cut, overlap another, shrink below
  // a readable size or show a glyph box in the pane the person sees.
  void PicturePages(const std::string& prefix) {
    std::string keep = QorTestPictureDir("display");
    for (HWND window : {m_twin->MainWindow(), m_twin->PreviewWindow()}) {
      const char* kind = window == m_twin->MainWindow() ? "eingabe" : "vorschau";
      int n = 0;
      for (const std::string& caption : TabCaptions(TabsOf(window))) {
        RECT r{};
        HWND tabs = TabsOf(window);
        ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&r));
        ++n;
        if (r.right <= r.left) continue;   // a hidden page
        ShowTab(window, caption);
        Shot shot = ClickTab(window, caption);
        EXPECT_GT(shot.width, 0);
        for (const std::string& fault : pagetexts::PageTextFaults(window))
          ADD_FAILURE() << prefix << " " << kind << " \"" << caption << "\": " << fault;
        CheckShownPage(prefix + " " + kind + " \"" + caption + "\"");
        if (!keep.empty()) {
          std::string name = prefix + "-" + kind + "-" + std::to_string(n) + ".png";
          EXPECT_TRUE(shot.Save(keep + name)) << name;
        }
        // A page that opens a box (the input-check list of a new
        // position's results page): pictured and closed with Escape (its
        // texts are checked with the frame's boxes, in the test's process).
        const Window popup = FindTopLevel([](const std::string& name) { return !name.ends_with(" - borvik2005"); });
        if (popup) {
          if (!keep.empty()) {
            std::string name = prefix + "-" + kind + "-" + std::to_string(n) + "-box.png";
            EXPECT_TRUE(Take(popup).Save(keep + name)) << name;
          }
          Key(XK_Escape);
          EXPECT_TRUE(Within(20000, [&] {
            return FindTopLevel([](const std::string& name) { return !name.ends_with(" - borvik2005"); }) == 0;
          })) << "the box stays";
          WaitSettled();
        }
      }
    }
  }

  inline static CXvfbServer* s_server = nullptr;
  inline static std::string s_why;
  inline static long s_settleAsked = 0;   // the number of the last settle question
  Display* m_x = nullptr;
  pid_t m_pid = -1;
  int m_exit = -1;
  Window m_frame = 0;
  std::unique_ptr<windowgrab::CWindowGrab> m_grab;   // the pictures m_x takes
  std::unique_ptr<CHostWindows> m_twin;
  int m_twinDoc = 0;
};

inline HWND PageControl(HWND main, int id) {
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT))
    if (::IsWindowVisible(page))
      if (HWND c = ::GetDlgItem(page, id); c && ::IsWindowVisible(c)) return c;
  return NULL;
}

// The value of an attribute of the element at `path` of a position file.
inline std::string AttributeOf(const std::string& file, const char* path, const char* attr) {
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  if (!doc) return "?";
  int element = QRDOM_GetRootElement(doc);
  std::string rest = path;
  while (element && !rest.empty()) {
    size_t slash = rest.find('/');
    element = QRDOM_FindFirstChild(element, rest.substr(0, slash).c_str());
    rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
  }
  const char* value = element ? QRDOM_GetString(element, attr) : nullptr;
  std::string text = value ? value : "-";
  QRDOM_CloseDoc(doc);
  return text;
}

// Murcheck's "Steuerwerte": "Ausmitten", "DIN EN 1996/NAD" and the group of
// the DIN choices (suitability test, shear) that the Eurocode hides.
constexpr int kWandEccentricity = 28166;
constexpr int kWandNormEcNad = 28020;
constexpr int kWandSuitabilityGroup = 28023;

// Murcheck's verified storey: its grids (geometry, system, other settings),
// its "Material" button and the grids of the DIN and the Eurocode material
// pop-ups; the control page's norm radios.
constexpr int kWandNormDinOld = 28017, kWandNormDin100 = 28018, kWandNormEc = 28019;
constexpr int kWandNagoGeometry = 28026, kWandNagoSystem = 28027, kWandNagoOther = 28028;
constexpr int kWandNagoMaterial = 28025, kWandMaterialDinGrid = 11065, kWandMaterialEcGrid = 28168;
constexpr int kWandFireProtection = 28161, kWandGesoMaterial = 28151, kWandGesuMaterial = 28140;

}  // namespace hostdisplay
