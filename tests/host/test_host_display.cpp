// `borvik2005 edit` as a person uses it: the staged program on a private
// Xvfb server, driven by XTest input (the person's hand) on the X windows it
// shows, the pictures taken from the server (what the person sees). Where
// to click comes from a twin of the frame made in the test's process from
// the same position (same plug-in, same layout, no display). Skipped when
// Xvfb is not installed.
#include <GridCtrl.h>
#include <HostWindows.h>
#include <ProgDB.h>
#include <commctrl.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qorrichdoc.h>
#include <qwinui.h>
#include <windows.h>

#include "hostprocess.h"
#include "pagetexts.h"
#include "qortest.h"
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
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string Program() { return QorPrivateStage() + "/bin/borvik2005"; }

bool Within(int ms, const std::function<bool()>& done) {
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

HWND TabsOf(HWND window) {
  std::vector<HWND> tabs = HostTabControls(window);
  return tabs.empty() ? NULL : tabs[0];
}

std::vector<std::string> TabCaptions(HWND tabs) {
  std::vector<std::string> captions;
  int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) captions.push_back(HostTabCaption(tabs, i));
  return captions;
}

// A picture of an X window as the server shows it.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const Shot& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
  // The pixels of a rectangle, to compare a part of two pictures.
  std::vector<uint32_t> Part(const RECT& r) const {
    std::vector<uint32_t> part;
    for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(height, static_cast<int>(r.bottom)); ++y)
      for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(width, static_cast<int>(r.right)); ++x)
        part.push_back(pixels[static_cast<size_t>(y) * width + x]);
    return part;
  }
  bool Save(const std::string& path) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < height; ++y)
      std::memcpy(data + y * stride, pixels.data() + static_cast<size_t>(y) * width, width * sizeof(uint32_t));
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
  }
};

// An X error (a picture asked of a frame the program has closed: an input
// ended the edit early) fails the test where it is noticed, rather than
// ending the test program by Xlib's default handler.
int HostDisplayIgnoreXError(Display*, XErrorEvent*) { return 0; }

HWND PageControl(HWND main, int id);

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
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    m_twin.reset();
    if (m_twinDoc) QRDOM_CloseDoc(m_twinDoc);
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
    XGetWindowAttributes(m_x, m_frame, &wa);
    RECT client{};
    ::GetClientRect(m_twin->FrameWindow(), &client);
    ASSERT_EQ(wa.width, client.right);
    ASSERT_EQ(wa.height, client.bottom);
    Settle();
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
    Settle();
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
    Settle();
    return popup;
  }

  bool Ended() {
    if (m_pid <= 0) return true;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
    m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    XImage* image = XGetImage(m_x, window, 0, 0, wa.width, wa.height, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = wa.width;
    shot.height = wa.height;
    shot.pixels.resize(static_cast<size_t>(wa.width) * wa.height);
    for (int y = 0; y < wa.height; ++y) {
      uint32_t* row = shot.pixels.data() + static_cast<size_t>(y) * wa.width;
      if (image->bits_per_pixel == 32) {   // the server's usual 24-bit depth: rows of 32-bit pixels
        std::memcpy(row, image->data + static_cast<size_t>(y) * image->bytes_per_line, wa.width * sizeof(uint32_t));
        for (int x = 0; x < wa.width; ++x) row[x] &= 0xFFFFFF;
      } else {
        for (int x = 0; x < wa.width; ++x) row[x] = XGetPixel(image, x, y) & 0xFFFFFF;
      }
    }
    XDestroyImage(image);
    return shot;
  }
  // Waits until the picture has not changed for a while: the program has
  // painted what the last input caused.
  Shot Settle() {
    Shot last = Take();
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      Shot now = Take();
      if (now == last) return now;
      last = std::move(now);
    }
    return last;
  }
  // Waits until that part of the picture differs from `from` (the program
  // has taken the input, however slow the machine), then until it settles.
  Shot SettleChanged(const Shot& from, const RECT& part) {
    const std::vector<uint32_t> was = from.Part(part);
    Within(20000, [&] { return Take().Part(part) != was; });
    return Settle();
  }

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
    Settle();
    CXTestPerson(m_x).Type(text);
    Key(XK_Return);
    Settle();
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
      Settle();
    }
    Key(XK_Home);
    for (int i = 0; i < index; ++i) Key(XK_Down);
    Key(XK_Return);
    Settle();
  }
  // The tab of that caption on a window of the twin: picked in the twin, and
  // where to click it in the frame.
  POINT Tab(HWND window, const std::string& caption) {
    HWND tabs = TabsOf(window);
    std::vector<std::string> captions = TabCaptions(tabs);
    for (size_t i = 0; i < captions.size(); ++i)
      if (captions[i] == caption) {
        RECT r{};
        ::SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        QorPickTab(window, ::GetDlgCtrlID(tabs), static_cast<int>(i));
        return InFrame(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      }
    ADD_FAILURE() << "no tab " << caption;
    return POINT{0, 0};
  }
  // Clicks the tab of that caption; when that switches the page, waits
  // until the frame's tab strip shows the switch.
  Shot ClickTab(HWND window, const std::string& caption) {
    HWND tabs = TabsOf(window);
    const LRESULT was = ::SendMessageA(tabs, TCM_GETCURSEL, 0, 0);
    const Shot before = Take();
    Click(Tab(window, caption));
    if (::SendMessageA(tabs, TCM_GETCURSEL, 0, 0) != was) return SettleChanged(before, TabStrip(window));
    return Settle();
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
        Shot shot = ClickTab(window, caption);
        EXPECT_GT(shot.width, 0);
        for (const std::string& fault : pagetexts::PageTextFaults(window))
          ADD_FAILURE() << prefix << " " << kind << " \"" << caption << "\": " << fault;
        if (!keep.empty()) {
          std::string name = prefix + "-" + kind + "-" + std::to_string(n) + ".png";
          EXPECT_TRUE(shot.Save(keep + name)) << name;
        }
      }
    }
  }

  static CXvfbServer* s_server;
  static std::string s_why;
  Display* m_x = nullptr;
  pid_t m_pid = -1;
  int m_exit = -1;
  Window m_frame = 0;
  std::unique_ptr<CHostWindows> m_twin;
  int m_twinDoc = 0;
};

CXvfbServer* HostDisplay::s_server = nullptr;
std::string HostDisplay::s_why;

constexpr int kNormDin100 = 28522;   // Murdetail's "DIN 1053 - 100" on "Steuerwerte"

HWND PageControl(HWND main, int id) {
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT))
    if (::IsWindowVisible(page))
      if (HWND c = ::GetDlgItem(page, id); c && ::IsWindowVisible(c)) return c;
  return NULL;
}

int NormOf(const std::string& file) {
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  if (!doc) return -1;
  int norm = QRDOM_GetIntByPath(doc, "info", "norm", -2);
  QRDOM_CloseDoc(doc);
  return norm;
}

// A person picks a tab by mouse, goes to a norm by keys (Tab, Tab, Space)
// and presses OK: the position holds the norm.
TEST_F(HostDisplay, EditByTheHandOfAPerson) {
  std::string file = m_dir.Os("sturz.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M5 Sturz Innentuer.qrx", file);
  ASSERT_EQ(NormOf(file), 36);
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(fs::exists(m_dir.Os(".sturz.qrx.lock")));

  ClickTab(m_twin->MainWindow(), "Steuerwerte");
  Key(XK_Tab);   // "DIN 1053 (alt)"
  Key(XK_Tab);   // "DIN 1053 - 100"
  Key(XK_space);
  Settle();
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("WAND/M5  saved"), std::string::npos) << QorReadFile(Out());
  EXPECT_EQ(NormOf(file), 10);
  EXPECT_FALSE(fs::exists(m_dir.Os(".sturz.qrx.lock")));
}

// A click on a page's control and on a sketch element: the norm's radio
// button, then the opening's width in the 2D sketch, which leads the main
// dialog to the lintel's page (its tab strip changes).
TEST_F(HostDisplay, ClickInPagesAndSketches) {
  std::string file = m_dir.Os("sturz.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M5 Sturz Innentuer.qrx", file);
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  const Shot steu = ClickTab(main, "Steuerwerte");
  HWND radio = PageControl(main, kNormDin100);
  ASSERT_NE(radio, nullptr);
  // The pages lie under their tab control, which on Windows lets a click
  // outside its tabs through to them (WM_NCHITTEST answers HTTRANSPARENT).
  RECT rr{};
  ::GetWindowRect(radio, &rr);
  LRESULT hit = ::SendMessageA(TabsOf(main), WM_NCHITTEST, 0, MAKELPARAM((rr.left + rr.right) / 2, (rr.top + rr.bottom) / 2));
  ASSERT_EQ(hit, HTTRANSPARENT) << "the tab control takes the clicks meant for its pages";

  Click(InFrame(radio));
  Settle();
  ClickTab(m_twin->PreviewWindow(), "2D - Ansicht");
  {
    HWND previewTabs = TabsOf(m_twin->PreviewWindow());
    std::vector<std::string> captions = TabCaptions(previewTabs);
    auto at = std::find(captions.begin(), captions.end(), "2D - Ansicht");
    ASSERT_NE(at, captions.end());
    ASSERT_TRUE(QorPickTab(m_twin->PreviewWindow(), ::GetDlgCtrlID(previewTabs), static_cast<int>(at - captions.begin())));
  }
  HWND sketch = NULL;
  for (HWND page = ::GetWindow(m_twin->PreviewWindow(), GW_CHILD); page && !sketch; page = ::GetWindow(page, GW_HWNDNEXT))
    if (::IsWindowVisible(page) && ::GetWindow(page, GW_CHILD)) sketch = ::GetWindow(page, GW_CHILD);
  ASSERT_NE(sketch, nullptr);
  RECT area{};
  ::GetClientRect(sketch, &area);
  // The dimension of the opening's width lies below the front view's
  // middle; where exactly, the twin tells: the first point down that line
  // whose click leads the twin's main dialog to another page.
  HWND twinTabs = TabsOf(main);
  const LRESULT before = ::SendMessageA(twinTabs, TCM_GETCURSEL, 0, 0);
  int pickY = -1;
  for (int y = area.bottom * 70 / 100; y < area.bottom && pickY < 0; y += 2) {
    QorMouseClick(sketch, area.right / 2, y);
    if (::SendMessageA(twinTabs, TCM_GETCURSEL, 0, 0) != before) pickY = y;
  }
  ASSERT_GE(pickY, 0) << "no element below the front view's middle leads to a page";
  RECT strip = TabStrip(main);
  Click(InFrame(sketch, area.right / 2, pickY));
  const Shot picked = SettleChanged(steu, strip);
  EXPECT_NE(picked.Part(strip), steu.Part(strip)) << "the pick left the page as it was";
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(NormOf(file), 10);
}

// Murdetail's lintel page: "DIN EN 1996/NAD" on "Steuerwerte", and the
// grids of "Sturz": the list of lintels, "Geometrie", "Belastung" and the
// Eurocode's "Materialwerte".
constexpr int kWadeNormEcNad = 28524;
constexpr int kSturList = 28605, kSturGeometry = 28606, kSturLoads = 28607, kSturMaterialEc = 28655;

std::string AttributeOf(const std::string& file, const char* path, const char* attr) {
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

// The README's worked example as a new user follows it: a new lintel
// position, every field the README names typed or picked in the edit frame
// by the hand of a person, OK, then calc gives the README's verdict.
TEST_F(HostDisplay, TheReadmesWorkedExample) {
  const std::string file = m_dir.Os("sturz.qrx");
  ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, "WAND/M5"}, Out()), 0) << QorReadFile(Out());
  const std::string name = "Sturz Innentür";
  CXTestPerson(m_x).MapKeysFor(name);   // the "ü" on a key before the program starts
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  // "Steuerwerte": "DIN EN 1996/NAD", in the frame and in the twin.
  ClickTab(main, "Steuerwerte");
  ClickRadio(main, kWadeNormEcNad);
  ASSERT_FALSE(HasFatalFailure());
  ClickTab(main, "Sturz");
  auto grid = [&](int id) {
    HWND g = PageControl(main, id);
    EXPECT_NE(g, nullptr) << "grid " << id;
    return g;
  };
  auto cellPoint = [&](HWND g, int row, int col) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    RECT r{};
    if (control) control->GetCellRect(row, col, &r);
    return InFrame(g, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // A number or name typed into a cell and taken with Return.
  auto type = [&](int id, int row, int col, const std::string& text) {
    HWND g = grid(id);
    if (!g) return;
    const POINT p = cellPoint(g, row, col);
    EXPECT_TRUE(QorGridTypeText(g, row, col, text.c_str())) << id << " " << row << " " << text;
    Click(p);
    Settle();
    CXTestPerson(m_x).Type(text);
    Key(XK_Return);
    Settle();
  };
  // A choice in a cell's list, by its text: the cell clicked as often as the
  // twin needs to open its list (a click on a cell that is not the focus
  // cell only makes it the focus cell), which drops down at once under the
  // person's click; Home, Down to the choice, Return. The list's cell stays
  // open with the choice until the next click elsewhere ends it.
  auto pick = [&](int id, int row, int col, const std::string& choice) {
    HWND g = grid(id);
    if (!g) return;
    const POINT p = cellPoint(g, row, col);
    // The editor of that cell (the one a pick before left open is another's).
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    ASSERT_NE(control, nullptr);
    auto open = [&] { return control->GetEditCell() == CCellID(row, col) ? QorGridEditor(g) : NULL; };
    int clicks = 0;
    while (!open() && clicks < 2) {
      QorGridClickCell(g, row, col);
      ++clicks;
    }
    HWND editor = open();
    ASSERT_NE(editor, nullptr) << "no list in grid " << id << " row " << row;
    int index = -1;
    std::string options;
    const int count = static_cast<int>(::SendMessageA(editor, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = "";
      ::SendMessageA(editor, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      if (choice == text && index < 0) index = i;
      options += std::string(" \"") + text + "\"";
    }
    ASSERT_GE(index, 0) << "no \"" << choice << "\" in the list of grid " << id << " row " << row << ":" << options;
    EXPECT_TRUE(QorPickComboItem(g, IDC_INPLACE_CONTROL, index)) << "grid " << id << " row " << row;
    for (int i = 0; i < clicks; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(600));   // no double click
      Click(p);
      Settle();
    }
    Key(XK_Home);
    for (int i = 0; i < index; ++i) Key(XK_Down);
    Key(XK_Return);
    Settle();
  };
  // "Sturz": the lintel's "Bezeichnung", then its row.
  type(kSturList, 1, 3, name);
  {
    HWND list = grid(kSturList);
    ASSERT_NE(list, nullptr);
    const POINT row = cellPoint(list, 1, 2);
    QorGridClickCell(list, 1, 2);
    Click(row);
    Settle();
  }
  // "Geometrie": lichte Weite, Auflagerlänge, Breite, Höhe, stat. Nutzhöhe.
  const char* geometry[] = {"1.01", "0.115", "0.24", "0.365", "0.32"};
  for (int row = 1; row <= 5; ++row) type(kSturGeometry, row, 3, geometry[row - 1]);
  // "Belastung": ständig, veränderlich.
  type(kSturLoads, 6, 2, "3.5");
  type(kSturLoads, 7, 2, "1.5");
  // "Materialwerte": "Materialart" "Mauerwerk"; of the masonry-unit library
  // the "Mörtelgruppe" and "Steinfestigkeitsklasse" of "HLz A/B" (the
  // "Mauerwerk" a masonry kind shows first), which fill in fk and fvk0;
  // "Stahl"; then fbt,cal typed.
  pick(kSturMaterialEc, 1, 1, "Mauerwerk");
  pick(kSturMaterialEc, 4, 1, "NM III");
  pick(kSturMaterialEc, 5, 1, "10");
  pick(kSturMaterialEc, 11, 1, "B500B");
  type(kSturMaterialEc, 8, 1, "0.384");
  if (HWND g = grid(kSturMaterialEc)) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(std::string(control->GetItemText(2, 1)), "HLz A/B");
  }
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(Take().Save(keep + "M5-readme-example.png"));
  }
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("WAND/M5  saved"), std::string::npos) << QorReadFile(Out());
  // What the person entered is in the position.
  EXPECT_EQ(AttributeOf(file, "info", "norm"), "36");
  const char* entry = "input/stur/gruppe";
  EXPECT_EQ(AttributeOf(file, entry, "name"), name);
  EXPECT_EQ(AttributeOf(file, entry, "lw"), "1.01");
  EXPECT_EQ(AttributeOf(file, entry, "h"), "0.32");
  EXPECT_EQ(AttributeOf(file, entry, "ggk"), "3.5");
  EXPECT_EQ(AttributeOf(file, "input/stur/gruppe/mateEC", "art"), "1");
  const char* material = "input/stur/gruppe/mateEC";
  EXPECT_EQ(AttributeOf(file, material, "nameGrp"), "HLz A/B");
  EXPECT_EQ(AttributeOf(file, material, "nameMrt"), "NM III");
  EXPECT_EQ(AttributeOf(file, material, "nameKlasse"), "10");
  EXPECT_EQ(AttributeOf(file, material, "fk"), "5");
  EXPECT_EQ(AttributeOf(file, material, "fvk0"), "0.22");
  EXPECT_EQ(AttributeOf(file, material, "fbtcal"), "0.384");
  EXPECT_EQ(AttributeOf(file, material, "nameStahl"), "B500B");
  EXPECT_EQ(AttributeOf(file, material, "fkStahl"), "500");
  // calc in the position's folder, as the README runs it (the test's folder is current).
  const std::string calcOut = m_dir.Os("calc.txt");
  EXPECT_EQ(hosttest::RunProcess({Program(), "calc", "."}, calcOut), 0) << QorReadFile(calcOut);
  EXPECT_NE(QorReadFile(calcOut).find("[1/1] sturz.qrx  WAND/M5  calculated  met, largest utilisation 0.44  -> sturz.rtf"),
            std::string::npos)
      << QorReadFile(calcOut);
}

// After a pick in a grid's list, whose editor stays open on its cell, one
// click on the arrow of the list below opens that list: the open editor's
// window, which reaches down over the room of its own list, takes no click
// below its field. The person picks "KS L" there by the keys.
TEST_F(HostDisplay, AfterAPickTheNextListOpensOnTheFirstClick) {
  const std::string file = m_dir.Os("sturz.qrx");
  ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, "WAND/M5"}, Out()), 0) << QorReadFile(Out());
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Steuerwerte");
  ClickRadio(main, kWadeNormEcNad);
  ASSERT_FALSE(HasFatalFailure());
  ClickTab(main, "Sturz");
  HWND list = PageControl(main, kSturList), material = PageControl(main, kSturMaterialEc);
  ASSERT_TRUE(list && material);
  auto cell = [&](HWND g, int row, int col, int fromRight = -1) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    RECT r{};
    if (control) control->GetCellRect(row, col, &r);
    return InFrame(g, fromRight < 0 ? (r.left + r.right) / 2 : r.right - fromRight, (r.top + r.bottom) / 2);
  };
  // A lintel, and its row.
  ASSERT_TRUE(QorGridTypeText(list, 1, 3, "S1"));
  Click(cell(list, 1, 3));
  Settle();
  CXTestPerson(m_x).Type("S1\n");
  Settle();
  QorGridClickCell(list, 1, 2);
  Click(cell(list, 1, 2));
  Settle();
  // "Materialart": its list opens on the first click; "Mauerwerk" clicked.
  CGridCtrl* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(material));
  ASSERT_NE(grid, nullptr);
  for (int i = 0; i < 2 && !(grid->GetEditCell() == CCellID(1, 1) && QorGridEditor(material)); ++i)
    QorGridClickCell(material, 1, 1);
  HWND editor = QorGridEditor(material);
  ASSERT_NE(editor, nullptr);
  int index = -1;
  const int count = static_cast<int>(::SendMessageA(editor, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count && index < 0; ++i) {
    char text[64] = "";
    ::SendMessageA(editor, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (std::string(text) == "Mauerwerk") index = i;
  }
  ASSERT_GE(index, 0);
  const int current = static_cast<int>(::SendMessageA(editor, CB_GETCURSEL, 0, 0));
  Click(cell(material, 1, 1));
  Settle();
  // The list drops below the cell, a row per entry.
  RECT field = InFrameRect(editor);
  Click(POINT{(field.left + field.right) / 2, static_cast<LONG>(field.top) + 21 + 8 + 13 * index});
  Settle();
  ASSERT_TRUE(QorPickComboItem(material, IDC_INPLACE_CONTROL, index));
  ASSERT_NE(current, index) << "the new lintel's material is masonry already";
  // One click on the arrow of "Mauerwerk" below, then Down and Return.
  Click(cell(material, 2, 1, 8));
  Settle();
  Key(XK_Down);
  Key(XK_Return);
  Settle();
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(AttributeOf(file, "input/stur/gruppe/mateEC", "art"), "1");
  EXPECT_EQ(AttributeOf(file, "input/stur/gruppe/mateEC", "nameGrp"), "KS L");
}

// Murcheck's "Steuerwerte": "Ausmitten", "DIN EN 1996/NAD" and the group of
// the DIN choices (suitability test, shear) that the Eurocode hides.
constexpr int kWandEccentricity = 28166;
constexpr int kWandNormEcNad = 28020;
constexpr int kWandSuitabilityGroup = 28023;

// Escape, or closing the window by the window manager's message, after a
// change leave the file byte for byte; pictures of a masonry wall's pages.
// The changes show on the screen: "Ausmitten" ticked, and after "DIN EN
// 1996/NAD" the place of the DIN choices it hides shows the bare page.
TEST_F(HostDisplay, EscapeAndCloseLeaveTheFile) {
  std::string file = m_dir.Os("wand.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M2 Aussenwand Wind.qrx", file);
  const std::string before = QorReadFile(file);
  StartEdit(file, "WAND", "M2");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Steuerwerte");
  HWND tick = PageControl(main, kWandEccentricity);
  ASSERT_NE(tick, nullptr);
  ASSERT_EQ(::SendMessageA(tick, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  const RECT box = InFrameRect(tick);
  const Shot unticked = Take();
  Click(InFrame(tick));
  const Shot ticked = SettleChanged(unticked, box);
  EXPECT_NE(ticked.Part(box), unticked.Part(box)) << "the tick does not show";
  Key(XK_Escape);
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("WAND/M2  unchanged"), std::string::npos) << QorReadFile(Out());
  EXPECT_EQ(QorReadFile(file), before);

  m_twin.reset();
  QRDOM_CloseDoc(m_twinDoc);
  m_twinDoc = 0;
  StartEdit(file, "WAND", "M2");
  ASSERT_FALSE(HasFatalFailure());
  main = m_twin->MainWindow();
  ClickTab(main, "Steuerwerte");
  HWND ec = PageControl(main, kWandNormEcNad), group = PageControl(main, kWandSuitabilityGroup);
  ASSERT_NE(ec, nullptr);
  ASSERT_NE(group, nullptr);
  RECT place = InFrameRect(group);
  InflateRect(&place, -1, -1);
  const Shot din = Take();
  const std::vector<uint32_t> wasThere = din.Part(place);
  ASSERT_NE(std::count(wasThere.begin(), wasThere.end(), wasThere.front()), static_cast<long>(wasThere.size()));
  Click(InFrame(ec));
  const Shot eurocode = SettleChanged(din, place);
  const std::vector<uint32_t> now = eurocode.Part(place);
  EXPECT_EQ(std::count(now.begin(), now.end(), now.front()), static_cast<long>(now.size()))
      << "the hidden DIN choices still show";
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(eurocode.Save(keep + "M2-steuerwerte-eurocode.png"));
  }
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = m_frame;
  close.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(m_x, m_frame, False, NoEventMask, &close);
  XFlush(m_x);
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(QorReadFile(file), before);
  EXPECT_FALSE(fs::exists(m_dir.Os(".wand.qrx.lock")));
}

// The input check's list belongs to the frame it was opened from: on the
// display it is transient for the frame (WM_TRANSIENT_FOR), so the window
// manager keeps it in front of the frame, and the frame cannot cover it.
TEST_F(HostDisplay, InputCheckListBelongsToTheFrame) {
  std::string file = m_dir.Os("wand.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M2 Aussenwand Wind.qrx", file);
  {
    // A wall without thickness: the input check refuses it.
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(doc, 0);
    int geso = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "geso");
    ASSERT_NE(geso, 0);
    QRDOM_SetString(geso, "wand_dicke", "0");
    QRDOM_SaveDoc(doc);
    QRDOM_CloseDoc(doc);
  }
  StartEdit(file, "WAND", "M2");
  ASSERT_FALSE(HasFatalFailure());
  Click(Tab(m_twin->MainWindow(), "Ergebnisse"));   // the results page calculates
  Window list = 0;
  auto findList = [&] {
    list = FindTopLevel([](const std::string& name) { return name.starts_with("Plausibilit"); });
    return list != 0;
  };
  ASSERT_TRUE(Within(20000, findList)) << QorReadFile(Out());
  Window owner = 0;
  EXPECT_TRUE(XGetTransientForHint(m_x, list, &owner));
  EXPECT_EQ(owner, m_frame);
}

// The edit frame on a 1280 x 800 screen, where the masonry wall's storey
// page is wider than the pane that holds it and the frame gives the preview
// less than its own width. The twin's pane is moved as
// the program's is (the same wheel turns, the same focus to follow), so
// that where it shows a cell is where the person clicks it.
class HostDisplaySmallScreen : public HostDisplay {
 public:
  static void SetUpTestSuite() {
    XSetErrorHandler(HostDisplayIgnoreXError);
    s_server = new CXvfbServer(1280, 800);
    QorStartXvfbWithXTest(*s_server, &s_why);
  }

 protected:
  CHostPane& Pane() { return m_twin->Frame().Pane(); }
  // Where the twin shows a grid's cell, in the frame.
  POINT Cell(HWND grid, int row, int col) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(grid));
    RECT r{};
    if (control) control->GetCellRect(row, col, &r);
    return InFrame(grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Where a tab of a window lies in the frame, without picking it in the twin.
  POINT TabAt(HWND window, const std::string& caption) {
    HWND tabs = TabsOf(window);
    std::vector<std::string> captions = TabCaptions(tabs);
    auto at = std::find(captions.begin(), captions.end(), caption);
    EXPECT_NE(at, captions.end()) << caption;
    RECT r{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(at - captions.begin()), reinterpret_cast<LPARAM>(&r));
    return InFrame(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The pane's horizontal scroll bar in the frame.
  RECT Bar() {
    RECT client{}, whole = InFrameRect(Pane().GetSafeHwnd());
    ::GetClientRect(Pane().GetSafeHwnd(), &client);
    return RECT{whole.left, whole.top + client.bottom, whole.left + client.right, whole.bottom};
  }
  // Turns the wheel over the pane: button 4/5 up/down, 6/7 (the sideways
  // wheel) left/right, with Shift held or not; the twin's pane takes the
  // same turns.
  void Turn(unsigned button, int notches, bool shift = false) {
    const POINT at = InFrame(Pane().GetSafeHwnd());
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, m_frame, DefaultRootWindow(m_x), at.x, at.y, &rootX, &rootY, &child);
    POINT screen{at.x, at.y};
    ::ClientToScreen(m_twin->FrameWindow(), &screen);
    const bool sideways = button >= 6;
    const short delta = button == 4 || button == 7 ? WHEEL_DELTA : -WHEEL_DELTA;
    const KeyCode shiftKey = XKeysymToKeycode(m_x, XK_Shift_L);
    for (int i = 0; i < notches; ++i) {
      const POINT was = Pane().Offset();
      const Shot before = Take();
      if (shift) XTestFakeKeyEvent(m_x, shiftKey, True, 0);
      CXTestPerson(m_x).Click({rootX, rootY}, button);
      if (shift) XTestFakeKeyEvent(m_x, shiftKey, False, 0);
      XFlush(m_x);
      ::SendMessageA(Pane().GetSafeHwnd(), sideways ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                     MAKEWPARAM(shift ? MK_SHIFT : 0, static_cast<WORD>(delta)), MAKELPARAM(screen.x, screen.y));
      const POINT now = Pane().Offset();
      if (now.x != was.x || now.y != was.y) SettleChanged(before, InFrameRect(Pane().GetSafeHwnd()));
    }
    Settle();
  }
  // Moves the twin's focus as the program's moved and lets its pane follow.
  void TwinFocus(HWND control) {
    ::SetFocus(control);
    m_twin->Frame().FollowFocus(WM_KEYDOWN);
  }
  void Type(const std::string& text) {
    CXTestPerson(m_x).Type(text);
    Settle();
  }
  // The wall example, and the value of an attribute of its verified storey.
  std::string Wall() {
    const std::string file = m_dir.Os("wand.qrx");
    fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M1 Innenwand Obergeschoss.qrx", file);
    return file;
  }
};

constexpr int kNagoGeometry = 28026, kNagoOther = 28028, kNagoMaterial = 28025;

// The storey page is wider than the pane: the wheel (also with the focus
// in the preview), Shift with the wheel and the sideways wheel scroll it
// to each input, which a click and typing then reach; Tab walks every grid
// of the page (not only the first), and the pane follows the focus, its
// bar included.
TEST_F(HostDisplaySmallScreen, WheelAndTabReachEveryInputOfTheStoreyPage) {
  const std::string file = Wall();
  ASSERT_EQ(AttributeOf(file, "input/nago", "pfeiler"), "0");
  ASSERT_EQ(AttributeOf(file, "input/nago", "auflagerkrafteinleitung"), "0");
  StartEdit(file, "WAND", "M1");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Nachzuweisendes Geschoss");
  HWND geometry = PageControl(main, kNagoGeometry), other = PageControl(main, kNagoOther);
  ASSERT_TRUE(geometry && other);
  ASSERT_TRUE(::GetWindowLongA(Pane().GetSafeHwnd(), GWL_STYLE) & WS_HSCROLL) << "the page fits: nothing to scroll";

  ClickTab(m_twin->PreviewWindow(), "2D - Ansicht");   // the focus in the preview
  Turn(5, 3);
  ASSERT_GT(Pane().Offset().x, 0);
  Click(Cell(other, 5, 1));   // "Deckenauflagertiefe", at the right end
  Settle();
  Type("17");
  Turn(4, 3, true);
  ASSERT_EQ(Pane().Offset().x, 0);
  Click(Cell(geometry, 1, 2));   // "Stockwerkshöhe"
  Settle();
  Type("3.1\n");
  Turn(7, 3);
  Click(Cell(other, 3, 1));   // "mittige Auflagerkrafteinleitung"
  Settle();
  Turn(6, 3);
  ASSERT_EQ(Pane().Offset().x, 0);
  Click(Cell(geometry, 3, 2));   // "Breite der Wand"
  Settle();
  Type("1.2\n");

  // Tab from the first cell, in step with the twin, until the focus is on
  // "Deckenauflagertiefe": the way leads through the system grid.
  CGridCtrl* otherGrid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(other));
  ASSERT_NE(otherGrid, nullptr);
  Click(Cell(geometry, 1, 2));
  Settle();
  QorGridClickCell(geometry, 1, 2);
  TwinFocus(geometry);
  int tabs = 0;
  bool system = false;
  while (tabs < 30 && !(::GetFocus() == other && otherGrid->GetFocusCell() == CCellID(5, 1))) {
    Key(XK_Tab);
    QorPressKey(::GetFocus(), VK_TAB);
    m_twin->Frame().FollowFocus(WM_KEYDOWN);
    system = system || ::GetFocus() == PageControl(main, 28027);
    ++tabs;
  }
  ASSERT_EQ(::GetFocus(), other) << "Tab never reached the further settings";
  EXPECT_TRUE(system);
  Settle();
  // The pane followed: the twin's place of "Pfeiler mit mehr als 35%
  // Lochanteil" is where the person finds it.
  Click(Cell(other, 2, 1));
  Settle();
  Click(Cell(other, 5, 1));
  Settle();
  Type("19");
  // Tab on to "Material", at the page's left edge: the page and its bar
  // follow.
  const Shot right = Take();
  Key(XK_Tab);
  TwinFocus(PageControl(main, kNagoMaterial));
  const Shot left = SettleChanged(right, InFrameRect(Pane().GetSafeHwnd()));
  EXPECT_TRUE(left.Part(Bar()) != right.Part(Bar())) << "the bar shows the page where it was";
  Click(Cell(geometry, 2, 2));   // "Dicke der Wand"
  Settle();
  Type("30\n");
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(Take().Save(keep + "M1-small-screen-storey.png"));
  }
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(AttributeOf(file, "input/nago", "a"), "19");
  EXPECT_EQ(AttributeOf(file, "input/nago", "hoehe"), "3.1");
  EXPECT_EQ(AttributeOf(file, "input/nago", "breite"), "1.2");
  EXPECT_EQ(AttributeOf(file, "input/nago", "dicke"), "30");
  EXPECT_EQ(AttributeOf(file, "input/nago", "auflagerkrafteinleitung"), "1");
  EXPECT_EQ(AttributeOf(file, "input/nago", "pfeiler"), "1");
}

// "abc" typed as the support depth: "Ergebnisse" calculates nothing but
// names it in the input check; "Zum Eingabefeld springen" (Return) leads
// to its cell, scrolled into view; OK keeps the text, and calc refuses the
// position, naming it.
TEST_F(HostDisplaySmallScreen, ATextThatIsNoNumberIsNamedAndTheJumpShowsItsCell) {
  const std::string file = Wall();
  StartEdit(file, "WAND", "M1");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Nachzuweisendes Geschoss");
  HWND geometry = PageControl(main, kNagoGeometry), other = PageControl(main, kNagoOther);
  ASSERT_TRUE(geometry && other);
  Turn(5, 3);
  Click(Cell(other, 5, 1));
  Settle();
  Type("abc");
  Turn(4, 3, true);
  Click(Cell(geometry, 1, 2));   // ends the cell's editing
  Settle();
  Click(TabAt(main, "Ergebnisse"));
  Window list = 0;
  ASSERT_TRUE(Within(20000, [&] {
    list = FindTopLevel([](const std::string& name) { return name.starts_with("Plausibilit"); });
    return list != 0;
  })) << "the results page calculated on the old support depth";
  Settle();
  Key(XK_Return);   // the one message, selected: "Zum Eingabefeld springen"
  TwinFocus(other);
  Settle();
  Click(Cell(other, 2, 1));   // "Pfeiler …", beside the cell the jump showed
  Settle();
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(AttributeOf(file, "input/nago/a", "exp"), "abc");
  EXPECT_EQ(AttributeOf(file, "input/nago", "pfeiler"), "1");
  const std::string calcOut = m_dir.Os("calc.txt");
  EXPECT_EQ(hosttest::RunProcess({Program(), "calc", file}, calcOut), 1);
  EXPECT_NE(QorReadFile(calcOut).find("NAGE Wert \"a\": \"abc\" ist keine Zahl"), std::string::npos)
      << QorReadFile(calcOut);
}

// "Ergebnisdokument erzeugen" and the preview's "bearbeiten" hand the
// written result document to the desktop's opener (QOR_OPENER), and no
// box says an error.
TEST_F(HostDisplaySmallScreen, TheResultDocumentOpensWithTheDesktopsOpener) {
  const std::string file = Wall();
  const std::string opened = m_dir.Os("opened.txt"), opener = m_dir.Os("opener");
  QorWriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened + "'\n");
  fs::permissions(opener, fs::perms::owner_all);
  setenv("QOR_OPENER", opener.c_str(), 1);
  StartEdit(file, "WAND", "M1");
  unsetenv("QOR_OPENER");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  Click(TabAt(main, "Ergebnisse"));
  Settle();
  HWND create = NULL;
  for (HWND page = ::GetWindow(main, GW_CHILD); page && !create; page = ::GetWindow(page, GW_HWNDNEXT))
    create = ::GetDlgItem(page, 53346);
  ASSERT_NE(create, nullptr);
  Click(InFrame(create));
  const std::string rtf = m_dir.Os("wand.rtf");
  auto lines = [&] { return fs::exists(opened) ? QorReadFile(opened) : std::string(); };
  EXPECT_TRUE(Within(20000, [&] { return lines() == rtf + "\n"; })) << lines();
  ClickTab(m_twin->PreviewWindow(), "Vorschau Ausgabe");
  HWND edit = NULL;
  for (HWND c = ::GetWindow(m_twin->PreviewWindow(), GW_CHILD); c && !edit; c = ::GetWindow(c, GW_HWNDNEXT))
    if (::GetDlgCtrlID(c) == 28006) edit = c;
  ASSERT_NE(edit, nullptr);
  Click(InFrame(edit));
  EXPECT_TRUE(Within(20000, [&] { return lines() == rtf + "\n" + rtf + "\n"; })) << lines();
  Settle();
  Window root = DefaultRootWindow(m_x), parent = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<std::string> shown;
  if (XQueryTree(m_x, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      XWindowAttributes wa{};
      if (XFetchName(m_x, children[i], &name) && name) {
        if (XGetWindowAttributes(m_x, children[i], &wa) && wa.map_state == IsViewable) shown.push_back(name);
        XFree(name);
      }
    }
    if (children) XFree(children);
  }
  EXPECT_EQ(shown.size(), 1u) << "a box besides the frame: " << (shown.empty() ? "" : shown.back());
  Key(XK_Escape);
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
}

// Without its X server a display test is a skip that CTest counts as one
// (the program ends with 77), and under CI (CI=true, where
// scripts/install-deps.sh installs Xvfb) a failure. Here the Xvfb on the
// PATH is a program that does not come up.
class HostDisplayWithoutServer : public QorTestFolder {};

TEST_F(HostDisplayWithoutServer, SkipsAsASkipAndFailsUnderCi) {
  const std::string bin = m_dir.Os("bin");
  fs::create_directories(bin);
  QorWriteFile(bin + "/Xvfb", "#!/bin/sh\nexit 1\n");
  fs::permissions(bin + "/Xvfb", fs::perms::owner_all);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
  const std::string ci = getenv("CI") ? getenv("CI") : "";
  const bool hadCi = getenv("CI") != nullptr;
  const struct {
    const char* ci;   // nullptr: not set
    int code;
    const char* says;
  } runs[] = {{nullptr, 77, "[  SKIPPED ]"}, {"false", 77, "[  SKIPPED ]"}, {"true", 1, "[  FAILED  ]"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.ci ? run.ci : "CI not set");
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    run.ci ? setenv("CI", run.ci, 1) : unsetenv("CI");
    // The child runs the one case whole, whatever shard this process is.
    const char* total = getenv("GTEST_TOTAL_SHARDS");
    const std::string keepTotal = total ? total : "", keepIndex = total ? getenv("GTEST_SHARD_INDEX") : "";
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    const int code = hosttest::RunProcess({self, "--gtest_filter=HostDisplay.EditByTheHandOfAPerson"}, m_dir.Os("run.txt"));
    setenv("PATH", path.c_str(), 1);
    hadCi ? setenv("CI", ci.c_str(), 1) : unsetenv("CI");
    if (total) {
      setenv("GTEST_TOTAL_SHARDS", keepTotal.c_str(), 1);
      setenv("GTEST_SHARD_INDEX", keepIndex.c_str(), 1);
    }
    const std::string said = QorReadFile(m_dir.Os("run.txt"));
    EXPECT_EQ(code, run.code) << said;
    EXPECT_NE(said.find(run.says), std::string::npos) << said;
    EXPECT_NE(said.find("Xvfb did not start"), std::string::npos) << said;
  }
}

// Murcheck's verified storey: its grids (geometry, system, other settings),
// its "Material" button and the grids of the DIN and the Eurocode material
// pop-ups; the control page's norm radios.
constexpr int kWandNormDinOld = 28017, kWandNormDin100 = 28018, kWandNormEc = 28019;
constexpr int kWandNagoGeometry = 28026, kWandNagoSystem = 28027, kWandNagoOther = 28028;
constexpr int kWandNagoMaterial = 28025, kWandMaterialDinGrid = 11065, kWandMaterialEcGrid = 28168;
constexpr int kWandFireProtection = 28161, kWandGesoMaterial = 28151, kWandGesuMaterial = 28140;

std::string RtfPlainText(const std::string& file) {
  const std::string rtf = QorReadFile(file);
  CQorRichDoc doc;
  if (!QorReadRtf(rtf.data(), rtf.size(), &doc)) return "";
  return doc.PlainText(0, doc.Length(), "\n");
}

// A new masonry wall of each module under each norm, entered by a person
// until `calc` accepts it: it starts in a norm its control page shows as
// chosen (DIN 1053-100, the default family's); the person picks the norm,
// types the geometry, the held sides and the support depth into the
// verified storey's grids and the material into the pop-up of that norm:
// the DIN one a masonry strength class and the unit weights, the Eurocode
// one a mortar and the unit weights (the hidden record of the other norm
// keeps the new position's 0). A 24 cm wall, 2.75 m high, 1 m wide, held at
// head and foot, no loads but its own: (14·0.24 + 0.5)·2.75 = 10.615 kN.
// By hand:
// - M1, DIN EN 1996/NAD: NEd = 1.35·10.615 = 14.33 kN at the foot; the
//   weakest class of HLz A/B in NM IIa, class 4, fk 2.4, fd =
//   0.85·2.4/1.5 = 1.36 MN/m²; Φs = 0.85 − 0.0011·(2.75/0.24)² = 0.705577,
//   NRd = Φs·0.24·fd = 230.30 kN: 0.06.
// - M2, DIN EN 1996 (no annex, ζ 1): NEd 14.33 kN at the foot, the weakest
//   class of HLz A/B in NM IIa, class 4, fd = 2.4/1.5 = 1.6 MN/m²; Φi =
//   1 − 2·0.05 = 0.9 (the least eccentricity 0.05 t): NRd = 0.9·0.24·1600
//   = 345.60 kN: 0.04.
// - M1, DIN 1053-100: masonry strength class 5.0 by suitability test, fk =
//   5.0, fd = 0.85·5/1.5 = 2.8333 MN/m², Φ2 = 0.705577, NRd = 479.79 kN,
//   NEd 14.33 kN: 0.03.
// - M2, DIN 1053-1: the same class, σ0 = 0.35·5 = 1.75 MN/m², zul σ =
//   2.67·1.75/2.0 = 2.3362 MN/m² (γ 2.0 for A = 0.24 m²), vorh σ at the foot
//   10.615/0.24 = 0.0442 MN/m²: 0.02.
// - M1, DIN EN 1996 (no annex, ζ 1): fd = 2.4/1.5 = 1.6 MN/m², Φs =
//   0.705577, NRd = 0.705577·0.24·1600 = 270.94 kN, NEd 14.33 kN: 0.05.
// - M2, DIN EN 1996/NAD (ζ 0.85): fd = 0.85·2.4/1.5 = 1.36 MN/m², Φi = 0.9
//   at the foot, NRd = 0.9·0.24·1360 = 293.76 kN, NEd 14.33 kN: 0.05.
// - M1, DIN 1053-1: σ0 = 1.75 MN/m²; hk/d = 2.75/0.24 = 11.458 > 10, k2 =
//   (25 − 11.458)/15 = 0.9028, k1 = k3 = 1; zul σD = 0.9028·1.75 = 1.5799
//   MN/m², vorh σ at the foot 0.0442 MN/m²: 0.03.
// - M2, DIN 1053-100: fd = 0.85·5/1.5 = 2.8333 MN/m²; at the foot
//   centrically NRd = 0.24·2833.3 = 680.00 kN; with the unintended
//   eccentricity hk/450 = 0.00611 m, Φ = 1 − 2·0.00611/0.24 = 0.9491, NRd =
//   645.37 kN, NEd 14.33 kN: 0.02.
TEST_F(HostDisplay, ANewWallOfEachNormIsEnteredThroughItsDialogs) {
  const struct Case {
    const char* module;
    int radio;   // 0: the norm the new position starts in
    const char* norm;
    bool eurocode;
    const char* verdict;
    std::vector<const char*> printout;
  } cases[] = {
      {"M1", kWandNormEcNad, "36", true, "met, largest utilisation 0.06",
       {"DIN EN 1996-3 mit nationalem Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "14.00 kN/m³", "NEd\t14.33 kN",
        "230.30 kN"}},
      {"M2", kWandNormEc, "35", true, "met, largest utilisation 0.04",
       {"DIN EN 1996-1-1 ohne nationalen Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "NEd\t14.33 kN", "345.60 kN"}},
      {"M1", 0, "10", false, "met, largest utilisation 0.03",
       {"DIN 1053-100, vereinfachtes Verfahren", "Druckfestigkeit fk (Tabellenwert)\t5.000 MN/m²", "NEd\t14.33 kN",
        "NRd = Φ·A·fd\t479.79 kN"}},
      {"M2", kWandNormDinOld, "9", false, "met, largest utilisation 0.02",
       {"DIN 1053-1, genaueres Verfahren", "σ0 (Tabellenwert)\t1.750 MN/m²", "zul σ\t2.3362 MN/m²", "vorh σ\t0.0442 MN/m²"}},
      {"M1", kWandNormEc, "35", true, "met, largest utilisation 0.05",
       {"DIN EN 1996-3 ohne nationalen Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "fd = ζ·fk/γM\t1.6000 MN/m²",
        "NEd\t14.33 kN", "270.94 kN"}},
      {"M2", kWandNormEcNad, "36", true, "met, largest utilisation 0.05",
       {"DIN EN 1996-1-1 mit nationalem Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "fd = ζ·fk/γM\t1.3600 MN/m²",
        "NEd\t14.33 kN", "293.76 kN"}},
      {"M1", kWandNormDinOld, "9", false, "met, largest utilisation 0.03",
       {"DIN 1053-1, vereinfachtes Verfahren", "σ0 (Tabellenwert)\t1.750 MN/m²", "k2 = (25 − hk/t)/15\t0.9028", "zul σD = k·σ0\t1.5799 MN/m²",
        "vorh σ\t0.0442 MN/m²"}},
      {"M2", 0, "10", false, "met, largest utilisation 0.02",
       {"DIN 1053-100, genaueres Verfahren", "Druckfestigkeit fk (Tabellenwert)\t5.000 MN/m²", "NRd = Φ·A·fd\t680.00 kN",
        "Φ\t0.9491", "NRd = Φ·A·fd\t645.37 kN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " norm " + c.norm);
    std::string name = std::string("neu-") + c.module + "-" + c.norm;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::string file = m_dir.Os(name + ".qrx");
    ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, std::string("WAND/") + c.module}, Out()), 0)
        << QorReadFile(Out());
    StartEdit(file, "WAND", c.module);
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    HWND frame = m_twin->FrameWindow();
    ClickTab(main, "Steuerwerte");
    HWND din100 = PageControl(main, kWandNormDin100);
    ASSERT_NE(din100, nullptr);
    EXPECT_EQ(::SendMessageA(din100, BM_GETCHECK, 0, 0), BST_CHECKED) << "a new position shows no chosen norm";
    if (c.radio) {
      ClickRadio(main, c.radio);
      ASSERT_FALSE(HasFatalFailure());
    }

    ClickTab(main, "Nachzuweisendes Geschoss");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 1, 2, "2.75");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 2, 2, "24");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 3, 2, "1");
    PickInCell(frame, m_frame, PageControl(main, kWandNagoSystem), 1, 2, "2");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoOther), 5, 1, "24");

    // "Material": the norm's pop-up, in the frame and in the twin, whose
    // pop-up tells where its cells lie.
    HWND material = PageControl(main, kWandNagoMaterial);
    ASSERT_NE(material, nullptr);
    const Window popup = OpenMaterialPopup(material);
    ASSERT_NE(popup, 0u) << "no material pop-up";
    bool scripted = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          scripted = true;
          if (c.eurocode) {
            // Rows: group 0, mortar 2, wall weight 8, plaster 9.
            HWND grid = ::GetDlgItem(dialog, kWandMaterialEcGrid);
            PickInCell(dialog, popup, grid, 2, 1, "NM IIa");
            TypeInCell(dialog, popup, grid, 8, 1, "14");
            TypeInCell(dialog, popup, grid, 9, 1, "0.5");
          } else {
            // Rows: strength class 1, wall weight 12, plaster 13.
            HWND grid = ::GetDlgItem(dialog, kWandMaterialDinGrid);
            PickInCell(dialog, popup, grid, 1, 2, "5.0");
            TypeInCell(dialog, popup, grid, 12, 2, "14");
            TypeInCell(dialog, popup, grid, 13, 2, "0.5");
          }
          if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
            EXPECT_TRUE(Take(popup).Save(keep + name + "-material.png"));
          }
          ClickIn(popup, InWindow(dialog, ::GetDlgItem(dialog, IDOK)));
          EXPECT_TRUE(Within(20000, [&] { return MaterialPopupShown() == 0; })) << "the pop-up stays";
          QorClick(dialog, IDCANCEL);
        },
        0, "Material");
    QorClick(::GetParent(material), kWandNagoMaterial);
    EXPECT_TRUE(scripted);
    Settle();
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
      EXPECT_TRUE(Take().Save(keep + name + ".png"));
    }
    Click(InFrame(::GetDlgItem(frame, IDOK)));
    ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
    EXPECT_NE(QorReadFile(Out()).find(std::string("WAND/") + c.module + "  saved"), std::string::npos)
        << QorReadFile(Out());
    EXPECT_EQ(AttributeOf(file, "info", "norm"), c.norm);
    EXPECT_EQ(AttributeOf(file, "input/nago", "hoehe"), "2.75");
    EXPECT_EQ(AttributeOf(file, "input/nago", "dicke"), "24");
    EXPECT_EQ(AttributeOf(file, "input/nago", "breite"), "1");
    EXPECT_EQ(AttributeOf(file, "input/nago", "nseitig"), "2");
    EXPECT_EQ(AttributeOf(file, "input/nago", "a"), "24");
    const char* ec = "input/nago/mateEC/mateEC";
    EXPECT_EQ(AttributeOf(file, ec, "gWall"), c.eurocode ? "14" : "0");
    EXPECT_EQ(AttributeOf(file, "input/nago/mate", "mauergewicht"), c.eurocode ? "0" : "14");
    if (c.eurocode) {
      EXPECT_EQ(AttributeOf(file, ec, "nameMrt"), "NM IIa");
      EXPECT_EQ(AttributeOf(file, ec, "gStucco"), "0.5");
    } else {
      EXPECT_EQ(AttributeOf(file, "input/nago/mate", "festigkeit"), "5");
      EXPECT_EQ(AttributeOf(file, "input/nago/mate", "putzgewicht"), "0.5");
    }

    const std::string calcOut = m_dir.Os("calc.txt");
    EXPECT_EQ(hosttest::RunProcess({Program(), "calc", file}, calcOut), 0) << QorReadFile(calcOut);
    EXPECT_NE(QorReadFile(calcOut).find(name + ".qrx  WAND/" + c.module + "  calculated  " + c.verdict),
              std::string::npos)
        << QorReadFile(calcOut);
    const std::string printout = RtfPlainText(m_dir.Os(name + ".rtf"));
    for (const char* shown : c.printout) EXPECT_NE(printout.find(shown), std::string::npos) << shown << "\n" << printout;
    EXPECT_EQ(printout.find("teil_"), std::string::npos);
    EXPECT_EQ(printout.find("unbekannte Norm"), std::string::npos);
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

// A position saved with the norm code 0 (no norm) is calculated by the
// engine as DIN EN 1996/NAD; its control page shows that norm chosen with
// the Eurocode's controls, OK without a change leaves the file byte for
// byte, and `calc` gives it the verdict of the same position under that
// norm.
TEST_F(HostDisplay, APositionOfNoNormShowsTheNormItIsCalculatedBy) {
  const std::string file = m_dir.Os("ohne-norm.qrx"), named = m_dir.Os("mit-norm.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M2 Giebelwand Wind.qrx", named);
  ASSERT_EQ(AttributeOf(named, "info", "norm"), "36");
  fs::copy_file(named, file);
  {
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(doc, 0);
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm", 0);
    QRDOM_SaveDoc(doc);
    QRDOM_CloseDoc(doc);
  }
  // The first OK completes what the example lacks (the load combinations),
  // the second one must leave the file as it finds it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const std::string before = QorReadFile(file);
    StartEdit(file, "WAND", "M2");
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    ClickTab(main, "Steuerwerte");
    HWND ec = PageControl(main, kWandNormEcNad), fire = PageControl(main, kWandFireProtection);
    ASSERT_NE(ec, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(::SendMessageA(ec, BM_GETCHECK, 0, 0), BST_CHECKED) << "the page shows no norm";
    EXPECT_TRUE(::IsWindowVisible(fire));
    EXPECT_FALSE(::IsWindowVisible(PageControl(main, kWandSuitabilityGroup)));
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty() && pass == 0) {
      EXPECT_TRUE(Take().Save(keep + "M2-norm-0-steuerwerte.png"));
    }
    Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
    ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
    EXPECT_EQ(AttributeOf(file, "info", "norm"), "0");
    if (pass == 1) {
      EXPECT_EQ(QorReadFile(file), before);
    }
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }

  auto verdict = [&](const std::string& position) {
    const std::string out = m_dir.Os("calc.txt");
    EXPECT_EQ(hosttest::RunProcess({Program(), "calc", position}, out), 0) << QorReadFile(out);
    const std::string said = QorReadFile(out);
    const size_t from = said.find("  calculated  "), to = said.find("  -> ", from);
    return from == std::string::npos || to == std::string::npos ? said : said.substr(from, to - from);
  };
  const std::string asNamed = verdict(named);
  EXPECT_NE(asNamed.find("calculated  met"), std::string::npos) << asNamed;
  EXPECT_EQ(verdict(file), asNamed);
}

// Every shipped example in the edit frame of a 1280 x 800 screen: a
// picture of every page of both windows (M5-Sturz-eingabe-N.png,
// M5-Sturz-vorschau-N.png), and every text of every page (labels, axis and
// dimension texts of the sketches included) inside its control, apart from
// the others, readable in size and without glyph boxes at the size the
// person sees, where the preview's panes differ from `show`'s fixed-size
// pictures.
TEST_F(HostDisplaySmallScreen, EachModulesPagesShowTheirTextsWhole) {
  // Every shipped example, by its module and first word ("M1-Kellerwand").
  std::map<std::string, fs::path> examples;
  std::set<std::string> modules;
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    const std::string name = e.path().stem().string();
    if (e.path().extension() != ".qrx" || name.size() < 4 || name[0] != 'M') continue;
    examples[name.substr(0, 2) + "-" + name.substr(3, name.find(' ', 3) - 3)] = e.path();
    modules.insert(name.substr(0, 2));
  }
  ASSERT_EQ(modules.size(), 9u);
  for (const auto& [prefix, example] : examples) {
    SCOPED_TRACE(prefix);
    const std::string file = m_dir.Os(prefix + ".qrx");
    fs::copy_file(example, file);
    StartEdit(file, "WAND", prefix.substr(0, 2).c_str());
    ASSERT_FALSE(HasFatalFailure());
    PicturePages(prefix);
    Key(XK_Escape);
    EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

// Murcheck's material pop-ups at the size a 1280 x 800 screen gives: the
// DIN one (DIN 1053-1 and DIN 1053-100, where the partial-safety rows
// show) and the Eurocode one, of each storey, show every text whole
// (M2-Aussenwand-material-nago.png, ...), of examples and of a new
// position. Each opens from its page's "Material" button and closes with
// Abbrechen.
TEST_F(HostDisplaySmallScreen, MurchecksMaterialPopUpsShowTheirTextsWhole) {
  struct Set {
    const char* path;
    const char* attr;
    const char* value;
  };
  const struct {
    const char* example;
    const char* prefix;
    int grid;
    std::vector<Set> set;   // the longest labels and entries the rows have
  } cases[] = {
      {"M1 Innenwand Obergeschoss.qrx", "M1-Innenwand", kWandMaterialDinGrid, {}},
      {"M2 Aussenwand Wind.qrx", "M2-Aussenwand", kWandMaterialDinGrid, {}},
      // Without suitability test: "Mauerwerksfestigkeitsklasse", a class
      // the list lacks shown as not in it.
      {"M2 Aussenwand Wind.qrx", "M2-Rezept", kWandMaterialDinGrid,
       {{"input/steu", "eignung", "0"}, {"input/nago/mate", "festigkeit", "12.5"}}},
      // Light mortar (the second grid), the creep number of light concrete
      // units; natural stone.
      {"M2 Aussenwand Wind.qrx", "M2-Leichtmoertel", kWandMaterialDinGrid,
       {{"input/nago/mate", "moertel", "2"},
        {"input/nago/mate", "moertelgruppe", "0"},
        {"input/nago/mate", "endkriechzahl_idx", "2"}}},
      {"M2 Aussenwand Wind.qrx", "M2-Naturstein", kWandMaterialDinGrid,
       {{"input/nago/mate", "gesteinsart", "0"}, {"input/nago/mate", "moertel", "0"}}},
      {"M2 Giebelwand Wind.qrx", "M2-Giebelwand", kWandMaterialEcGrid, {}},
      {nullptr, "M1-neu", kWandMaterialDinGrid, {}},   // a new position
  };
  const struct {
    const char* tab;
    const char* name;
    int button;
  } storeys[] = {{"Nachzuweisendes Geschoss", "nago", kWandNagoMaterial},
                 {"Geschoss oberhalb", "geso", kWandGesoMaterial},
                 {"Geschoss unterhalb", "gesu", kWandGesuMaterial}};
  const std::string keep = QorTestPictureDir("display");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    const std::string file = m_dir.Os(std::string(c.prefix) + ".qrx");
    if (c.example) {
      fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / c.example, file);
    } else {
      ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, "WAND/M1"}, Out()), 0) << QorReadFile(Out());
    }
    if (!c.set.empty()) {
      int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
      ASSERT_NE(doc, 0);
      for (const Set& one : c.set) {
        int element = QRDOM_GetRootElement(doc);
        for (std::string rest = one.path; element && !rest.empty();) {
          const size_t slash = rest.find('/');
          element = QRDOM_FindFirstChild(element, rest.substr(0, slash).c_str());
          rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        ASSERT_NE(element, 0) << one.path;
        QRDOM_SetString(element, one.attr, one.value);
      }
      QRDOM_SaveDoc(doc);
      QRDOM_CloseDoc(doc);
    }
    StartEdit(file, "WAND", std::string(c.prefix).substr(0, 2).c_str());
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    for (const auto& storey : storeys) {
      SCOPED_TRACE(storey.tab);
      ClickTab(main, storey.tab);
      HWND material = PageControl(main, storey.button);
      ASSERT_NE(material, nullptr);
      const Window popup = OpenMaterialPopup(material);
      ASSERT_NE(popup, 0u) << "no material pop-up";
      bool scripted = false;
      CQorUIDriver::Instance().ScriptDialog(
          [&](HWND dialog) {
            scripted = true;
            EXPECT_NE(::GetDlgItem(dialog, c.grid), nullptr);
            for (const std::string& fault : pagetexts::PageTextFaults(dialog)) ADD_FAILURE() << fault;
            if (!keep.empty()) {
              EXPECT_TRUE(Take(popup).Save(keep + c.prefix + "-material-" + storey.name + ".png"));
            }
            ClickIn(popup, InWindow(dialog, ::GetDlgItem(dialog, IDCANCEL)));
            EXPECT_TRUE(Within(20000, [&] { return MaterialPopupShown() == 0; })) << "the pop-up stays";
            QorClick(dialog, IDCANCEL);
          },
          0, "Material");
      QorClick(::GetParent(material), storey.button);
      EXPECT_TRUE(scripted);
      Settle();
    }
    Key(XK_Escape);
    EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

}  // namespace
