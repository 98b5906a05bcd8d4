// The X display under a private Xvfb server: dialogs appear as X windows,
// the server shows what the renderer paints, and input made with XTest (as
// a person's hand) reaches the windows as their messages.
#include <windows.h>

#include <qorxdisplay.h>
#include <qwinrender.h>

#include <gtest/gtest.h>
#include "qortest.h"
#include "xtestperson.h"
#include "xvfbserver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum { IDC_VALUE = 1001, IDC_CHECK = 1002, IDC_APPLY = 1003, IDC_LABEL = 1004 };

const QOR_DLGITEM kItems[] = {
    {IDC_LABEL, "Static", "Wall length [m]", 7, 9, 60, 8, 0, 0},
    {IDC_VALUE, "Edit", "", 70, 7, 60, 14, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {IDC_CHECK, "Button", "Reinforced", 7, 26, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {IDC_APPLY, "Button", "Apply", 7, 44, 40, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 50, 44, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Cancel", 93, 44, 40, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
// A resizable dialog (WS_THICKFRAME), so that a resize by the window manager
// reaches it.
const QOR_DLGTEMPLATE kDialog = {100, "Wall \xC3\xA4nderung", 40, 30, 140, 64,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, "MS Sans Serif", 8, kItems,
                                 std::size(kItems)};

// What the dialog saw.
struct DialogLog {
  std::vector<int> clicked;            // BN_CLICKED ids
  std::vector<POINT> sizes;            // WM_SIZE client sizes
  UINT timer = 0;                      // > 0: WM_INITDIALOG sets a timer that ends the dialog with 42
  std::function<void(HWND)> onTimer;   // the test's step in a modal loop
};
DialogLog g_log;

INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      if (g_log.timer) SetTimer(dialog, 1, g_log.timer, NULL);
      if (g_log.onTimer) SetTimer(dialog, 2, 20, NULL);
      return TRUE;
    case WM_TIMER:
      if (wParam == 1) EndDialog(dialog, 42);
      if (wParam == 2 && g_log.onTimer) g_log.onTimer(dialog);
      return TRUE;
    case WM_SIZE:
      g_log.sizes.push_back(POINT{LOWORD(lParam), HIWORD(lParam)});
      return FALSE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        g_log.clicked.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// A window that records its mouse messages; the class asks for double clicks.
struct PadMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  POINT at;
};
std::vector<PadMessage> g_pad;
int g_padMinWidth = 0;   // a pad refuses to be narrower (WM_WINDOWPOSCHANGING)

LRESULT CALLBACK PadProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGING) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (pos->cx < g_padMinWidth) pos->cx = g_padMinWidth;
  }
  if ((msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg == WM_MOUSEWHEEL)
    g_pad.push_back({hwnd, msg, wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}});
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class XDisplay : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    s_server = new CXvfbServer;
    QorStartXvfbWithXTest(*s_server, &s_why);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }

  void SetUp() override {
    if (s_server->Display().empty()) {
      if (CXvfbServer::Required()) FAIL() << "CI=true, and the display tests' X server did not start: " << s_why;
      GTEST_SKIP() << s_why;
    }
    QorPlatformResetForTests();
    g_log = DialogLog{};
    g_pad.clear();
    g_padMinWidth = 0;
    setenv("DISPLAY", s_server->Display().c_str(), 1);
    std::string why;
    m_display = QorOpenXDisplay(&why);
    ASSERT_TRUE(m_display) << why;
    QorSetDisplay(m_display.get());
    m_x = XOpenDisplay(s_server->Display().c_str());
    ASSERT_TRUE(m_x);
    m_person = std::make_unique<CXTestPerson>(m_x);
  }

  void TearDown() override {
    if (!m_display) return;
    QorSetDisplay(nullptr);
    m_display.reset();
    if (m_x) XCloseDisplay(m_x);
    QorPlatformResetForTests();
  }

  // Runs the message loop until `done` or `ms` have passed; true when done.
  bool RunUntil(const std::function<bool()>& done, int ms = 5000) {
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    UINT_PTR tick = SetTimer(NULL, 0, 10, NULL);   // wakes the wait to look at the deadline
    QorRunLoopUntil([&] { return done() || Clock::now() > deadline; });
    KillTimer(NULL, tick);
    return done();
  }

  Window XOf(HWND hwnd) { return static_cast<Window>(QorXWindowId(m_display.get(), hwnd)); }
  bool Viewable(HWND hwnd) {
    XWindowAttributes wa{};
    return XOf(hwnd) && XGetWindowAttributes(m_x, XOf(hwnd), &wa) && wa.map_state == IsViewable;
  }
  // A point of a control (its client coordinates) on the X screen, found
  // through where X has its top-level window.
  CXTestPerson::Point OnScreen(HWND control, int x = -1, int y = -1) {
    RECT r;
    GetClientRect(control, &r);
    POINT p{x < 0 ? r.right / 2 : x, y < 0 ? r.bottom / 2 : y};
    ClientToScreen(control, &p);
    HWND top = GetAncestor(control, GA_ROOT);
    POINT inside{0, 0};
    ClientToScreen(top, &inside);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, XOf(top), DefaultRootWindow(m_x), 0, 0, &rootX, &rootY, &child);
    return CXTestPerson::Point{static_cast<int>(rootX + p.x - inside.x), static_cast<int>(rootY + p.y - inside.y)};
  }
  std::string Property(Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(m_x, w, XInternAtom(m_x, name, False), 0, 1024, False, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    std::string value = data ? std::string(reinterpret_cast<char*>(data), count) : "";
    if (data) XFree(data);
    return value;
  }
  // The window manager's functions and decorations a window asks for
  // (_MOTIF_WM_HINTS fields 1 and 2); {-1, -1} when it asks nothing.
  std::pair<long, long> MotifHints(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::pair<long, long> hints{-1, -1};
    Atom atom = XInternAtom(m_x, "_MOTIF_WM_HINTS", False);
    if (XGetWindowProperty(m_x, w, atom, 0, 5, False, atom, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count >= 3) {
      const long* fields = reinterpret_cast<const long*>(data);
      hints = {fields[1], fields[2]};
    }
    if (data) XFree(data);
    return hints;
  }
  HWND ShowDialog() {
    HWND dialog = CreateDialogIndirectParamA(NULL, &kDialog, NULL, DialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(RunUntil([&] { return Viewable(dialog); }));
    return dialog;
  }
  // Whether the server shows the window as the renderer paints it.
  bool ServerShowsRendering(HWND top, const std::string& png) {
    if (!QorXWindowToPng(m_display.get(), top, png.c_str())) return false;
    cairo_surface_t* shown = cairo_image_surface_create_from_png(png.c_str());
    int w = cairo_image_surface_get_width(shown), h = cairo_image_surface_get_height(shown);
    POINT inside{0, 0};
    ClientToScreen(top, &inside);
    RECT frame;
    GetWindowRect(top, &frame);
    cairo_surface_t* painted = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(painted);
    cairo_translate(cr, frame.left - inside.x, frame.top - inside.y);
    QorPaintWindow(top, cr, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(painted);
    bool same = w > 0 && h > 0;
    for (int y = 0; same && y < h; ++y)
      for (int x = 0; same && x < w; ++x) {
        auto pixel = [&](cairo_surface_t* s) {
          return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                   y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
        };
        same = pixel(shown) == pixel(painted);
      }
    cairo_surface_destroy(shown);
    cairo_surface_destroy(painted);
    return same;
  }

  static CXvfbServer* s_server;
  static std::string s_why;
  std::unique_ptr<CQorDisplay> m_display;
  Display* m_x = nullptr;
  std::unique_ptr<CXTestPerson> m_person;
};

CXvfbServer* XDisplay::s_server = nullptr;
std::string XDisplay::s_why;

TEST_F(XDisplay, DialogIsAnXWindowWithItsCaptionAndPaintedPixels) {
  HWND dialog = ShowDialog();
  Window w = XOf(dialog);
  ASSERT_TRUE(w);
  EXPECT_EQ(Property(w, "_NET_WM_NAME"), "Wall \xC3\xA4nderung");
  EXPECT_EQ(Property(w, "WM_NAME"), "Wall \xE4nderung");
  // The X window is the dialog's inside, where the dialog has it.
  XWindowAttributes wa{};
  XGetWindowAttributes(m_x, w, &wa);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(wa.width, client.right);
  EXPECT_EQ(wa.height, client.bottom);
  EXPECT_FALSE(wa.override_redirect);

  std::string dir = QorTestPictureDir("display");
  std::string png = (dir.empty() ? std::string("/tmp/") : dir) + "dialog.png";
  EXPECT_TRUE(ServerShowsRendering(dialog, png));
  // A changed control repaints on the server.
  SetDlgItemTextA(dialog, IDC_VALUE, "3,25");
  CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
  EXPECT_TRUE(ServerShowsRendering(dialog, png));

  SetWindowTextA(dialog, "Pier");
  RunUntil([&] { return Property(w, "_NET_WM_NAME") == "Pier"; });
  EXPECT_EQ(Property(w, "WM_NAME"), "Pier");
  ShowWindow(dialog, SW_HIDE);
  EXPECT_TRUE(RunUntil([&] { return !Viewable(dialog); }));
  DestroyWindow(dialog);
  EXPECT_EQ(XOf(dialog), 0u);
}

TEST_F(XDisplay, ClickTypeAndTab) {
  HWND dialog = ShowDialog();
  // A click on a button is its BN_CLICKED; one on a label reaches nothing.
  m_person->Click(OnScreen(GetDlgItem(dialog, IDC_APPLY)));
  EXPECT_TRUE(RunUntil([] { return !g_log.clicked.empty(); }));
  m_person->Click(OnScreen(GetDlgItem(dialog, IDC_LABEL)));
  m_person->Click(OnScreen(GetDlgItem(dialog, IDC_CHECK)));
  EXPECT_TRUE(RunUntil([] { return g_log.clicked.size() == 2; }));
  EXPECT_EQ(g_log.clicked, (std::vector<int>{IDC_APPLY, IDC_CHECK}));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECK), BST_CHECKED);

  // Typing goes to the focus window, an umlaut as its UTF-8 bytes, also
  // one composed with a dead key.
  HWND edit = GetDlgItem(dialog, IDC_VALUE);
  SetFocus(edit);
  m_person->Type("12,5 \xC3\xA4");
  m_person->Key(XK_dead_diaeresis);
  m_person->Key(XK_o);
  char text[64] = "";
  EXPECT_TRUE(RunUntil([&] {
    GetWindowTextA(edit, text, sizeof(text));
    return std::string(text) == "12,5 \xC3\xA4\xC3\xB6";
  })) << text;
  // Tab and Shift+Tab move the focus through the dialog.
  m_person->Key(XK_Tab);
  EXPECT_TRUE(RunUntil([&] { return GetFocus() == GetDlgItem(dialog, IDC_CHECK); }));
  m_person->Key(XK_Tab, true);
  EXPECT_TRUE(RunUntil([&] { return GetFocus() == edit; }));
  // An edit that wants all keys (as a grid's cell editor, which ends its
  // edit on the character) gets Tab's character from Tab and from Shift+Tab
  // (ISO_Left_Tab, a symbol with no text of its own in X).
  static int tabs = 0;
  static WNDPROC editProc = nullptr;
  tabs = 0;
  editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
        if (msg == WM_CHAR && wParam == '\t') ++tabs;
        return CallWindowProcA(editProc, w, msg, wParam, lParam);
      })));
  m_person->Key(XK_Tab);
  EXPECT_TRUE(RunUntil([&] { return tabs == 1; }));
  m_person->Key(XK_Tab, true);
  EXPECT_TRUE(RunUntil([&] { return tabs == 2; })) << "Shift+Tab typed no Tab";
  EXPECT_EQ(GetFocus(), edit);
  SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc));
  DestroyWindow(dialog);
}

// A person ends a modal dialog: Escape, the window manager's close, or a
// timer that runs in real time while the dialog waits.
TEST_F(XDisplay, ModalDialogEndsByThePersonOrItsTimer) {
  struct Case {
    const char* name;
    std::function<void(XDisplay*, HWND)> act;   // once the dialog is on the screen
    UINT timer;
    INT_PTR result;
  };
  const Case cases[] = {
      {"Escape", [](XDisplay* t, HWND d) {
         t->m_person->MoveTo(t->OnScreen(d));
         t->m_person->Key(XK_Escape);
       }, 0, IDCANCEL},
      {"window manager's close", [](XDisplay* t, HWND d) {
         XEvent ev{};
         ev.xclient.type = ClientMessage;
         ev.xclient.window = t->XOf(d);
         ev.xclient.message_type = XInternAtom(t->m_x, "WM_PROTOCOLS", False);
         ev.xclient.format = 32;
         ev.xclient.data.l[0] = static_cast<long>(XInternAtom(t->m_x, "WM_DELETE_WINDOW", False));
         ev.xclient.data.l[1] = CurrentTime;
         XSendEvent(t->m_x, t->XOf(d), False, NoEventMask, &ev);
         XFlush(t->m_x);
       }, 0, IDCANCEL},
      {"timer", nullptr, 150, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log = DialogLog{};
    g_log.timer = c.timer;
    bool acted = false;
    if (c.act)
      g_log.onTimer = [&](HWND dialog) {
        if (acted || !Viewable(dialog)) return;
        acted = true;
        c.act(this, dialog);
      };
    auto start = Clock::now();
    INT_PTR result = DialogBoxIndirectParamA(NULL, &kDialog, NULL, DialogProc, 0);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_EQ(result, c.result);
    EXPECT_LT(ms, 3000);
    if (c.timer) {
      EXPECT_GE(ms, c.timer - 1);   // the timers' clock counts whole milliseconds
    }
  }
}

// The window manager resizes and moves a window: the window takes the new
// place as its own (WM_SIZE, GetWindowRect), and the server shows it
// painted at the new size.
TEST_F(XDisplay, ResizeAndMoveByTheWindowManager) {
  HWND dialog = ShowDialog();
  g_log.sizes.clear();
  XResizeWindow(m_x, XOf(dialog), 300, 160);
  XFlush(m_x);
  ASSERT_TRUE(RunUntil([] { return !g_log.sizes.empty(); }));
  EXPECT_EQ(g_log.sizes.back().x, 300);
  EXPECT_EQ(g_log.sizes.back().y, 160);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 300);
  XMoveWindow(m_x, XOf(dialog), 400, 333);
  XFlush(m_x);
  POINT inside{0, 0};
  EXPECT_TRUE(RunUntil([&] {
    inside = POINT{0, 0};
    ClientToScreen(dialog, &inside);
    return inside.x == 400 && inside.y == 333;
  })) << inside.x << "," << inside.y;
  EXPECT_EQ(g_log.sizes.size(), 1u);   // a move is no resize
  // The program's own move and resize reach X.
  RECT frame;
  GetWindowRect(dialog, &frame);
  MoveWindow(dialog, 120, 90, frame.right - frame.left - 40, frame.bottom - frame.top - 20, TRUE);
  XWindowAttributes wa{};
  EXPECT_TRUE(RunUntil([&] {
    XGetWindowAttributes(m_x, XOf(dialog), &wa);
    return wa.width == 260 && wa.height == 140;
  })) << wa.width << "x" << wa.height;
  inside = POINT{0, 0};
  ClientToScreen(dialog, &inside);
  EXPECT_EQ(wa.x, inside.x);
  EXPECT_EQ(wa.y, inside.y);
  std::string dir = QorTestPictureDir("display");
  EXPECT_TRUE(ServerShowsRendering(dialog, (dir.empty() ? std::string("/tmp/") : dir) + "resized.png"));
  DestroyWindow(dialog);
}

// A window a person may resize is told to the window manager as growing no
// larger than the screen with its sizing frame, as on Windows (a person
// dragged the edit frame far past the screen's edge); the program sees the
// work area the window manager reports for the current desktop.
TEST_F(XDisplay, TheScreenBoundsAResizableWindowAndGivesTheWorkArea) {
  HWND dialog = ShowDialog();
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(m_x, XOf(dialog), &hints, &supplied));
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_TRUE(hints.flags & PMaxSize);
  EXPECT_EQ(hints.max_width, width + 8 - (window.right - window.left - client.right));
  EXPECT_EQ(hints.max_height, height + 8 - (window.bottom - window.top - client.bottom));
  DestroyWindow(dialog);

  // A panel of 40 pixels at the foot and one of 50 at the left of the
  // second desktop, the current one.
  const Window root = DefaultRootWindow(m_x);
  const Atom workArea = XInternAtom(m_x, "_NET_WORKAREA", False);
  const Atom current = XInternAtom(m_x, "_NET_CURRENT_DESKTOP", False);
  long areas[8] = {0, 0, width, height - 40, 50, 0, width - 50, height};
  long desktop = 1;
  XChangeProperty(m_x, root, workArea, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(areas), 8);
  XChangeProperty(m_x, root, current, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&desktop), 1);
  XSync(m_x, False);
  QorSetDisplay(nullptr);
  m_display.reset();
  std::string why;
  m_display = QorOpenXDisplay(&why);
  XDeleteProperty(m_x, root, workArea);
  XDeleteProperty(m_x, root, current);
  XSync(m_x, False);
  ASSERT_TRUE(m_display) << why;
  QorSetDisplay(m_display.get());
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.left, 50);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, width);
  EXPECT_EQ(area.bottom, height);
}

// The window manager changes the work area while the program runs (a panel
// appears or goes, the person switches desktops): what the program opens or
// places afterwards goes by the new area. A property it cannot read (of
// another type or format, too few numbers) leaves the area it had.
TEST_F(XDisplay, TheWorkAreaFollowsTheWindowManagersChanges) {
  HWND dialog = ShowDialog();   // a window of the program's to ask whether it is settled
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const Window root = DefaultRootWindow(m_x);
  const Atom workArea = XInternAtom(m_x, "_NET_WORKAREA", False);
  const Atom current = XInternAtom(m_x, "_NET_CURRENT_DESKTOP", False);
  const Atom settle = XInternAtom(m_x, "_QOR_SETTLE", False);
  long asked = 0;
  // Every event sent before the question is handled once the answer comes.
  auto settled = [&] {
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = XOf(dialog);
    ask.xclient.message_type = settle;
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = ++asked;
    XSendEvent(m_x, XOf(dialog), False, NoEventMask, &ask);
    XFlush(m_x);
    return RunUntil([&] {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      XGetWindowProperty(m_x, XOf(dialog), settle, 0, 2, False, AnyPropertyType, &type, &format, &count, &after, &data);
      const bool answered = data && format == 32 && count == 2 && reinterpret_cast<const long*>(data)[0] == asked;
      if (data) XFree(data);
      return answered;
    });
  };
  const struct {
    const char* name;
    Atom property, type;
    int format;
    std::vector<long> values;
    RECT area;
  } cases[] = {
      {"a panel at the foot", workArea, XA_CARDINAL, 32, {0, 0, width, height - 40, 50, 0, width - 50, height},
       {0, 0, width, height - 40}},
      {"the second desktop", current, XA_CARDINAL, 32, {1}, {50, 0, width, height}},
      {"of another type", workArea, XA_INTEGER, 32, {0, 0, 100, 100}, {50, 0, width, height}},
      {"of 16 bits", workArea, XA_CARDINAL, 16, {0, 0, 100, 100, 0, 0, 100, 100}, {50, 0, width, height}},
      {"three numbers", workArea, XA_CARDINAL, 32, {0, 0, 100}, {50, 0, width, height}},
      {"the panels gone", workArea, XA_CARDINAL, 32, {0, 0, width, height, 0, 0, width, height},
       {0, 0, width, height}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<short> shorts(c.values.begin(), c.values.end());
    const void* data = c.format == 16 ? static_cast<const void*>(shorts.data()) : c.values.data();
    XChangeProperty(m_x, root, c.property, c.type, c.format, PropModeReplace, static_cast<const unsigned char*>(data),
                    static_cast<int>(c.values.size()));
    EXPECT_TRUE(settled());
    RECT area{};
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(std::vector<LONG>({area.left, area.top, area.right, area.bottom}),
              std::vector<LONG>({c.area.left, c.area.top, c.area.right, c.area.bottom}));
  }
  XDeleteProperty(m_x, root, workArea);
  XDeleteProperty(m_x, root, current);
  XSync(m_x, False);
  DestroyWindow(dialog);
}

// A window disabled under its open pop-up takes no move or resize the
// window manager makes (a person dragging its title bar or border, as on
// Windows, where its frame takes no input): the manager is told so by the
// window's hints, and one that moves or resizes it all the same finds it
// keeping its place and size, laying out nothing, and X told them back.
// Enabled again, it follows.
TEST_F(XDisplay, ADisabledWindowKeepsItsPlaceAndSize) {
  HWND dialog = ShowDialog();
  RECT before;
  GetWindowRect(dialog, &before);
  XWindowAttributes was{};
  XGetWindowAttributes(m_x, XOf(dialog), &was);
  // What the window manager may do with it: it is told first, a manager
  // that goes by it offers no move or resize (at the size it has).
  auto fixedSize = [&] {
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(m_x, XOf(dialog), &hints, &supplied);
    return (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
           hints.min_height == hints.max_height && hints.max_width == was.width && hints.max_height == was.height;
  };
  const long kMove = 4;
  EXPECT_FALSE(fixedSize());
  EXPECT_TRUE(MotifHints(XOf(dialog)).first & kMove);
  EnableWindow(dialog, FALSE);
  XSync(m_x, False);
  EXPECT_TRUE(RunUntil([&] { return fixedSize() && !(MotifHints(XOf(dialog)).first & kMove); }));
  g_log.sizes.clear();
  XMoveResizeWindow(m_x, XOf(dialog), was.x + 70, was.y + 40, static_cast<unsigned>(was.width + 90),
                    static_cast<unsigned>(was.height + 50));
  XFlush(m_x);
  XWindowAttributes wa{};
  EXPECT_TRUE(RunUntil([&] {
    XGetWindowAttributes(m_x, XOf(dialog), &wa);
    return wa.x == was.x && wa.y == was.y && wa.width == was.width && wa.height == was.height;
  })) << wa.x << "," << wa.y << " " << wa.width << "x" << wa.height;
  RECT after;
  GetWindowRect(dialog, &after);
  EXPECT_TRUE(EqualRect(&before, &after)) << after.left << "," << after.top << " " << after.right - after.left << "x"
                                          << after.bottom - after.top;
  EXPECT_TRUE(g_log.sizes.empty());
  EnableWindow(dialog, TRUE);
  EXPECT_TRUE(RunUntil([&] { return !fixedSize() && (MotifHints(XOf(dialog)).first & kMove); }));
  XResizeWindow(m_x, XOf(dialog), static_cast<unsigned>(was.width + 90), static_cast<unsigned>(was.height));
  XFlush(m_x);
  ASSERT_TRUE(RunUntil([] { return !g_log.sizes.empty(); }));
  EXPECT_EQ(g_log.sizes.back().x, was.width + 90);
  DestroyWindow(dialog);
}

// A window manager that iconifies a window whose frame offers no minimise
// button (some draw one on every dialog) or one that is disabled under its
// pop-up (taken along with the pop-up) unmaps it: it is shown again, as on
// Windows such a window cannot be minimised and, gone from a screen without
// a task bar, would leave the person nothing to answer. One with a minimise
// button stays iconified; one the program hides stays hidden. The test's
// own connection is the manager.
TEST_F(XDisplay, OnlyAWindowThatCanBeMinimisedStaysIconified) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PadProc;
  wc.lpszClassName = "QorTestIconPad";
  ASSERT_TRUE(RegisterClassExA(&wc));
  HWND dialog = ShowDialog();   // no minimise box
  HWND frame = CreateWindowExA(0, "QorTestIconPad", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, NULL,
                               NULL, NULL, NULL);
  HWND hidden = CreateWindowExA(0, "QorTestIconPad", "Hidden", WS_POPUP | WS_CAPTION | WS_VISIBLE, 90, 90, 200, 100,
                                NULL, NULL, NULL, NULL);
  ASSERT_TRUE(RunUntil([&] { return Viewable(frame) && Viewable(hidden); }));
  auto iconify = [&](HWND w) {
    XUnmapWindow(m_x, XOf(w));
    XFlush(m_x);
  };
  iconify(dialog);
  iconify(frame);
  EXPECT_TRUE(RunUntil([&] { return Viewable(dialog); })) << "a dialog without a minimise box";
  // The frame keeps its minimise box; disabled, it is shown again all the same.
  EXPECT_FALSE(Viewable(frame)) << "an enabled window with a minimise box";
  EnableWindow(frame, FALSE);
  XMapWindow(m_x, XOf(frame));
  XFlush(m_x);
  ASSERT_TRUE(RunUntil([&] { return Viewable(frame); }));
  iconify(frame);
  EXPECT_TRUE(RunUntil([&] { return Viewable(frame); })) << "a disabled window";
  ShowWindow(hidden, SW_HIDE);
  RunUntil([] { return false; }, 200);
  EXPECT_FALSE(Viewable(hidden)) << "a window the program hid";
  DestroyWindow(hidden);
  DestroyWindow(frame);
  DestroyWindow(dialog);
}

// Under a window manager that gives a window another size before it maps
// it (a frame as tall as the screen under a title bar), the window is painted
// once, at that size: not first at its own size and again at the manager's.
// The test's own connection is the manager: it takes the map request,
// resizes the window and maps it.
TEST_F(XDisplay, AWindowIsFirstPaintedAtTheSizeTheWindowManagerGivesIt) {
  const Window root = DefaultRootWindow(m_x);
  XSelectInput(m_x, root, SubstructureRedirectMask);
  XSync(m_x, False);
  bool managed = false;
  auto manage = [&] {
    while (XPending(m_x)) {
      XEvent ev;
      XNextEvent(m_x, &ev);
      if (ev.type == MapRequest) {
        XResizeWindow(m_x, ev.xmaprequest.window, 260, 120);
        XMapWindow(m_x, ev.xmaprequest.window);
        XFlush(m_x);
        managed = true;
      } else if (ev.type == ConfigureRequest) {
        XWindowChanges changes{ev.xconfigurerequest.x, ev.xconfigurerequest.y, ev.xconfigurerequest.width,
                               ev.xconfigurerequest.height, 0, None, 0};
        XConfigureWindow(m_x, ev.xconfigurerequest.window, ev.xconfigurerequest.value_mask & (CWX | CWY | CWWidth | CWHeight),
                         &changes);
        XFlush(m_x);
      }
    }
  };
  const unsigned long before = QorGetPaintCounters().trees;
  HWND dialog = CreateDialogIndirectParamA(NULL, &kDialog, NULL, DialogProc, 0);
  ShowWindow(dialog, SW_SHOW);
  EXPECT_TRUE(RunUntil([&] {
    manage();
    return managed && Viewable(dialog);
  }));
  // Whatever is left to paint, painted.
  RunUntil([&] {
    manage();
    return false;
  }, 200);
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 260);
  EXPECT_EQ(client.bottom, 120);
  EXPECT_EQ(QorGetPaintCounters().trees - before, 1u);
  std::string dir = QorTestPictureDir("display");
  EXPECT_TRUE(ServerShowsRendering(dialog, (dir.empty() ? std::string("/tmp/") : dir) + "managed.png"));
  DestroyWindow(dialog);
  XSelectInput(m_x, root, NoEventMask);
  XSync(m_x, False);
}

// The system's own pop-ups take the person's input on the display: a popup
// menu picked by a click, a message box answered by a key.
TEST_F(XDisplay, MenuAndMessageBoxTakeThePersonsInput) {
  auto shownPopup = [](HWND except) {
    for (HWND top = GetTopWindow(NULL); top; top = GetWindow(top, GW_HWNDNEXT))
      if (top != except && IsWindowVisible(top)) return top;
    return HWND(NULL);
  };
  std::function<void()> step;
  g_log.onTimer = [&](HWND) {
    std::function<void()> current = step;   // a step ends itself (step = nullptr)
    if (current) current();
  };
  HWND dialog = ShowDialog();
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 101, "&First");
  AppendMenuA(menu, MF_STRING, 102, "&Second");
  // The lower half of the menu is its second item.
  step = [&] {
    HWND popup = shownPopup(dialog);
    if (!popup || !Viewable(popup)) return;
    step = nullptr;
    XWindowAttributes wa{};
    XGetWindowAttributes(m_x, XOf(popup), &wa);
    EXPECT_TRUE(wa.override_redirect);
    RECT client;
    GetClientRect(popup, &client);
    std::string dir = QorTestPictureDir("display");
    if (!dir.empty()) {
      EXPECT_TRUE(QorXWindowToPng(m_display.get(), popup, (dir + "menu.png").c_str()));
    }
    m_person->Click(OnScreen(popup, client.right / 2, client.bottom * 3 / 4));
  };
  POINT at{0, 0};
  ClientToScreen(dialog, &at);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, at.x + 20, at.y + 20, 0, dialog, NULL), 102);
  DestroyMenu(menu);

  std::string caption;
  std::pair<long, long> boxHints{-1, -1};
  step = [&] {
    HWND box = shownPopup(dialog);
    if (!box || !Viewable(box)) return;
    step = nullptr;
    caption = Property(XOf(box), "_NET_WM_NAME");
    boxHints = MotifHints(XOf(box));
    std::string dir = QorTestPictureDir("display");
    if (!dir.empty()) {
      EXPECT_TRUE(QorXWindowToPng(m_display.get(), box, (dir + "messagebox.png").c_str()));
    }
    m_person->Key(XK_Return);
  };
  EXPECT_EQ(MessageBoxA(dialog, "Save the position?", "Wall", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(caption, "Wall");
  // A message box can be moved and closed, never minimised, maximised or
  // resized (Motif functions: 2 resize, 4 move, 8 minimise, 16 maximise,
  // 32 close; decorations: 32 minimise, 64 maximise buttons).
  EXPECT_EQ(boxHints.first, 4 | 32);
  EXPECT_EQ(boxHints.second & (4 | 32 | 64), 0);
  DestroyWindow(dialog);
}

// The frame's buttons and actions follow the window's styles: a resizable
// dialog without minimise and maximise boxes gets neither, a main window
// (WS_OVERLAPPEDWINDOW) gets both.
TEST_F(XDisplay, FrameButtonsFollowTheStyles) {
  HWND dialog = ShowDialog();   // WS_CAPTION | WS_SYSMENU | WS_THICKFRAME
  HWND main = CreateWindowExA(0, "Static", "main", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, NULL, NULL, NULL, NULL);
  ShowWindow(main, SW_SHOW);
  ASSERT_TRUE(RunUntil([&] { return Viewable(main); }));
  EXPECT_EQ(MotifHints(XOf(dialog)).first, 2 | 4 | 32);
  EXPECT_EQ(MotifHints(XOf(dialog)).second & (32 | 64), 0);
  EXPECT_EQ(MotifHints(XOf(main)).first, 2 | 4 | 8 | 16 | 32);
  EXPECT_EQ(MotifHints(XOf(main)).second & (32 | 64), 32 | 64);
  DestroyWindow(main);
  DestroyWindow(dialog);
}

// A window that refuses the size the window manager gives it keeps its own,
// and X is told so.
TEST_F(XDisplay, RefusedSizeGoesBackToX) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PadProc;
  wc.lpszClassName = "QorTestPad";
  ASSERT_TRUE(RegisterClassExA(&wc));
  HWND top = CreateWindowExA(0, "QorTestPad", "Pad", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 100, 100,
                             320, 240, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(RunUntil([&] { return Viewable(top); }));
  RECT client;
  GetClientRect(top, &client);
  g_padMinWidth = 320;
  XResizeWindow(m_x, XOf(top), 150, 100);
  XFlush(m_x);
  XWindowAttributes wa{};
  EXPECT_TRUE(RunUntil([&] {
    XGetWindowAttributes(m_x, XOf(top), &wa);
    RECT now;
    GetClientRect(top, &now);
    return now.bottom == 100 && wa.width == client.right && wa.height == 100;
  })) << wa.width << "x" << wa.height;
  GetClientRect(top, &client);
  EXPECT_EQ(client.right, wa.width);
  DestroyWindow(top);
}

// Mouse messages: the deepest window under the pointer in client
// coordinates, double clicks only for classes that ask for them, the wheel
// to the focus window, everything to the capture window while it has it.
TEST_F(XDisplay, MouseMessages) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PadProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = "QorTestPad";
  wc.style = CS_DBLCLKS;
  ASSERT_TRUE(RegisterClassExA(&wc));
  wc.lpszClassName = "QorTestPlainPad";
  wc.style = 0;
  ASSERT_TRUE(RegisterClassExA(&wc));
  HWND top = CreateWindowExA(0, "QorTestPad", "Pads", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 320, 240, NULL,
                             NULL, NULL, NULL);
  HWND dbl = CreateWindowExA(0, "QorTestPad", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, NULL, NULL, NULL);
  HWND plain = CreateWindowExA(0, "QorTestPlainPad", "", WS_CHILD | WS_VISIBLE, 150, 10, 100, 100, top, NULL, NULL,
                               NULL);
  ASSERT_TRUE(RunUntil([&] { return Viewable(top); }));
  auto messages = [](HWND hwnd, UINT first, UINT last) {
    std::vector<UINT> out;
    for (const PadMessage& m : g_pad)
      if (m.hwnd == hwnd && m.msg >= first && m.msg <= last && m.msg != WM_MOUSEMOVE) out.push_back(m.msg);
    return out;
  };
  for (HWND pad : {dbl, plain}) {
    m_person->Click(OnScreen(pad, 20, 30));
    m_person->Click(OnScreen(pad, 20, 30));
  }
  ASSERT_TRUE(RunUntil([&] { return messages(plain, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK).size() == 4; }));
  EXPECT_EQ(messages(dbl, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  EXPECT_EQ(messages(plain, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  const PadMessage* down = nullptr;
  for (const PadMessage& m : g_pad)
    if (m.hwnd == plain && m.msg == WM_LBUTTONDOWN) down = &m;
  ASSERT_TRUE(down);
  EXPECT_EQ(down->at.x, 20);
  EXPECT_EQ(down->at.y, 30);
  POINT cursor;
  GetCursorPos(&cursor);
  POINT expected{20, 30};
  ClientToScreen(plain, &expected);
  EXPECT_EQ(cursor.x, expected.x);
  EXPECT_EQ(cursor.y, expected.y);

  // Right button and wheel.
  g_pad.clear();
  SetFocus(plain);
  m_person->Click(OnScreen(dbl, 5, 5), 3);
  m_person->Click(OnScreen(dbl, 5, 5), 5);
  ASSERT_TRUE(RunUntil([&] { return !messages(plain, WM_MOUSEWHEEL, WM_MOUSEWHEEL).empty(); }));
  EXPECT_EQ(messages(dbl, WM_RBUTTONDOWN, WM_RBUTTONUP), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
  for (const PadMessage& m : g_pad)
    if (m.msg == WM_MOUSEWHEEL) {
      EXPECT_EQ(static_cast<short>(HIWORD(m.wParam)), -WHEEL_DELTA);
    }

  // A drag: moves with the button held (MK_LBUTTON), the last at the end.
  g_pad.clear();
  m_person->Drag(OnScreen(dbl, 20, 20), OnScreen(dbl, 60, 70));
  ASSERT_TRUE(RunUntil([&] { return messages(dbl, WM_LBUTTONUP, WM_LBUTTONUP).size() == 1; }));
  const PadMessage* lastMove = nullptr;
  for (const PadMessage& m : g_pad)
    if (m.hwnd == dbl && m.msg == WM_MOUSEMOVE && (m.wParam & MK_LBUTTON)) lastMove = &m;
  ASSERT_TRUE(lastMove);
  EXPECT_EQ(lastMove->at.x, 60);
  EXPECT_EQ(lastMove->at.y, 70);

  // An open pop-up (a menu) with the capture gets a press outside every
  // window of the program, in its own coordinates, so it can close.
  HWND menu = CreateWindowExA(0, "QorTestPad", "", WS_POPUP | WS_BORDER, 600, 500, 100, 80, top, NULL, NULL, NULL);
  ShowWindow(menu, SW_SHOWNA);
  ASSERT_TRUE(RunUntil([&] { return Viewable(menu); }));
  g_pad.clear();
  SetCapture(menu);
  RunUntil([] { return false; }, 100);   // the loop takes the pointer for the pop-up
  CXTestPerson::Point outside = OnScreen(menu, 0, 0);
  outside.x -= 60;
  outside.y -= 70;
  m_person->Click(outside);
  ASSERT_TRUE(RunUntil([&] { return messages(menu, WM_LBUTTONUP, WM_LBUTTONUP).size() == 1; }));
  for (const PadMessage& m : g_pad)
    if (m.msg == WM_LBUTTONDOWN) {
      EXPECT_TRUE(m.at.x == -60 && m.at.y == -70) << m.at.x << "," << m.at.y;
    }
  ReleaseCapture();
  DestroyWindow(top);
}

// Pop-ups without a caption (menus, drop-downs, tool tips) are placed by
// the program and never framed; a dialog tells the window manager its owner.
TEST_F(XDisplay, PopupsAndOwnedWindows) {
  HWND dialog = ShowDialog();
  HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP | WS_BORDER, 500, 400, 120, 80, dialog, NULL,
                               NULL, NULL);
  ShowWindow(popup, SW_SHOWNA);
  HWND owned = CreateDialogIndirectParamA(NULL, &kDialog, dialog, DialogProc, 0);
  SetWindowPos(owned, NULL, 700, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(owned, SW_SHOW);
  ASSERT_TRUE(RunUntil([&] { return Viewable(popup) && Viewable(owned); }));
  XWindowAttributes wa{};
  XGetWindowAttributes(m_x, XOf(popup), &wa);
  EXPECT_TRUE(wa.override_redirect);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(m_x, XOf(popup), DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
  EXPECT_EQ(x, 501);   // inside the border
  EXPECT_EQ(y, 401);
  Window transientFor = 0;
  EXPECT_TRUE(XGetTransientForHint(m_x, XOf(owned), &transientFor));
  EXPECT_EQ(transientFor, XOf(dialog));
  // While the owned dialog is modal, a click on its owner does nothing there
  // but makes the dialog active again.
  // The keyboard focus goes into the dialog (its last focused control) and
  // typing reaches it.
  EnableWindow(dialog, FALSE);
  SetFocus(GetDlgItem(dialog, IDC_VALUE));
  SetActiveWindow(popup);
  m_person->Click(OnScreen(GetDlgItem(dialog, IDC_APPLY)));
  EXPECT_TRUE(RunUntil([&] { return GetActiveWindow() == owned; }));
  RunUntil([] { return false; }, 100);   // the release too
  EXPECT_TRUE(g_log.clicked.empty());
  EXPECT_EQ(GetFocus(), GetDlgItem(owned, IDC_VALUE));
  m_person->Type("7");
  char text[16] = "";
  EXPECT_TRUE(RunUntil([&] { return GetDlgItemTextA(owned, IDC_VALUE, text, sizeof(text)) == 1; })) << text;
  DestroyWindow(dialog);
  EXPECT_EQ(XOf(popup), 0u);
  EXPECT_EQ(XOf(owned), 0u);
}

// The server goes away while a modal dialog waits: the loop ends, the
// program lives on and can open a display again.
TEST_F(XDisplay, LostServerEndsTheModalLoop) {
  QorSetDisplay(nullptr);
  m_display.reset();
  CXvfbServer own;
  std::string why;
  ASSERT_TRUE(own.Start(&why)) << why;
  setenv("DISPLAY", own.Display().c_str(), 1);
  m_display = QorOpenXDisplay(&why);
  ASSERT_TRUE(m_display) << why;
  QorSetDisplay(m_display.get());
  g_log.onTimer = [&](HWND) { own.Stop(); };
  EXPECT_EQ(DialogBoxIndirectParamA(NULL, &kDialog, NULL, DialogProc, 0), IDCANCEL);
  EXPECT_FALSE(m_display->WaitForInput(0));
  QorSetDisplay(nullptr);
  m_display.reset();
  setenv("DISPLAY", s_server->Display().c_str(), 1);
  m_display = QorOpenXDisplay(&why);
  ASSERT_TRUE(m_display) << why;
  QorSetDisplay(m_display.get());
  EXPECT_TRUE(m_display->WaitForInput(0));
}

}  // namespace
