// The edit frame on a 1280 x 800 screen (hostdisplay.h): the pane that
// scrolls to every input, the jump to a cell the input check names, the
// result document handed to the desktop's opener, and every page's,
// pop-up's and message box's texts whole at that size.

#include "editframe.h"
#include "hostdisplay.h"

#include <Host.h>
#include <qwinfileerrors.h>

#include <sstream>

namespace hostdisplay {
namespace {

// The edit frame on a 1280 x 800 screen, where the main dialog's pane shows
// the masonry wall's widest page whole and the preview takes the rest. The
// twin's pane is moved as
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
      // The pane's place in the frame stays as its content scrolls.
      const RECT shown = InFrameRect(Pane().GetSafeHwnd());
      const Pixels before = TakePart(shown);
      if (shift) XTestFakeKeyEvent(m_x, shiftKey, True, 0);
      CXTestPerson(m_x).Click({rootX, rootY}, button);
      if (shift) XTestFakeKeyEvent(m_x, shiftKey, False, 0);
      XFlush(m_x);
      ::SendMessageA(Pane().GetSafeHwnd(), sideways ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                     MAKEWPARAM(shift ? MK_SHIFT : 0, static_cast<WORD>(delta)), MAKELPARAM(screen.x, screen.y));
      const POINT now = Pane().Offset();
      if (now.x != was.x || now.y != was.y) SettleChanged(before, shown);
    }
    WaitSettled();
  }
  // A point of the main dialog (where `at` finds it in the frame), brought
  // into the pane by turns of the sideways wheel as a person brings it: the
  // preview beside it is shown whole and leaves the dialog's pane narrower
  // than the dialog.
  POINT InView(const std::function<POINT()>& at) {
    for (int turn = 0; turn < 30; ++turn) {
      const RECT pane = InFrameRect(Pane().GetSafeHwnd());
      RECT client{};
      ::GetClientRect(Pane().GetSafeHwnd(), &client);
      const POINT p = at();
      if (p.x >= pane.left + 4 && p.x < pane.left + client.right - 4) return p;
      Turn(p.x < pane.left + 4 ? 6 : 7, 1);
    }
    return at();
  }
  // Clicks a tab of the main dialog, brought into view, without picking it
  // in the twin (the results page would calculate there too); the twin's
  // pane goes back to its origin as the program's does for the page the
  // tab opens.
  void ClickMainTab(HWND main, const std::string& caption) {
    Click(InView([&] { return TabAt(main, caption); }));
    Pane().ScrollToOrigin();
  }
  // A tab of the main dialog beyond the pane's edge is brought into view
  // by the sideways wheel before PicturePages clicks it.
  void ShowTab(HWND window, const std::string& caption) override {
    if (window == m_twin->MainWindow()) InView([&] { return TabAt(window, caption); });
  }
  // Each page at 1280 x 800: the main dialog's pane has no sideways bar,
  // and every tab of both windows' strips draws its whole caption inside the
  // part of its pane the person sees (the calls the strip's painting makes,
  // each text measured in the strip's font).
  void CheckShownPage(const std::string& what) override {
    EXPECT_FALSE(::GetWindowLongA(Pane().GetSafeHwnd(), GWL_STYLE) & WS_HSCROLL)
        << what << ": the main dialog's pane scrolls sideways";
    CheckPreviewFits(what);
    for (HWND window : {m_twin->MainWindow(), m_twin->PreviewWindow()}) {
      HWND tabs = TabsOf(window), pane = ::GetParent(window);
      ASSERT_TRUE(tabs && pane);
      RECT view{};
      ::GetClientRect(pane, &view);
      std::vector<std::string> captions = TabCaptions(tabs), drawn;
      QorClearDrawing(tabs);
      ::RedrawWindow(tabs, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
      HDC dc = ::GetDC(tabs);
      HFONT font = reinterpret_cast<HFONT>(::SendMessageA(tabs, WM_GETFONT, 0, 0));
      HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
      for (const QorDrawRecord& record : QorWindowDrawing(tabs)) {
        int x = 0, y = 0;
        std::string text;
        if (!pagetexts::RecordedText(record, &x, &y, &text) || text.empty()) continue;
        SIZE size{};
        ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        POINT from{x, y}, to{x + static_cast<int>(size.cx), y + static_cast<int>(size.cy)};
        ::MapWindowPoints(tabs, pane, &from, 1);
        ::MapWindowPoints(tabs, pane, &to, 1);
        if (from.x < view.left || to.x > view.right || from.y < view.top || to.y > view.bottom)
          ADD_FAILURE() << what << ": the tab \"" << text << "\" is drawn at " << from.x << "-" << to.x << " in its pane's "
                        << view.left << "-" << view.right;
        drawn.push_back(text);
      }
      ::SelectObject(dc, old);
      ::ReleaseDC(tabs, dc);
      for (size_t i = 0; i < captions.size(); ++i) {
        RECT r{};
        ::SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        if (r.right > r.left && std::find(drawn.begin(), drawn.end(), captions[i]) == drawn.end())
          ADD_FAILURE() << what << ": the tab \"" << captions[i] << "\" is not drawn whole";
      }
    }
  }
  // The preview fits its pane: the pane has no bar, every control the
  // preview shows (its buttons, the page's sketch or printout, their
  // children) lies whole inside the pane's view, and no button covers a tab.
  void CheckPreviewFits(const std::string& what) {
    HWND preview = m_twin->PreviewWindow(), pane = m_twin->Frame().PreviewPane().GetSafeHwnd();
    const LONG style = ::GetWindowLongA(pane, GWL_STYLE);
    EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL)) << what << ": the preview's pane scrolls";
    RECT view{};
    ::GetClientRect(pane, &view);
    HWND tabs = TabsOf(preview);
    std::vector<RECT> items;
    for (int i = 0, n = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
      RECT r{};
      ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      ::MapWindowPoints(tabs, pane, reinterpret_cast<POINT*>(&r), 2);
      items.push_back(r);
    }
    std::function<void(HWND)> inside = [&](HWND parent) {
      for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(c)) continue;
        RECT r{};
        ::GetWindowRect(c, &r);
        ::MapWindowPoints(NULL, pane, reinterpret_cast<POINT*>(&r), 2);
        std::ostringstream name;
        name << what << ": the preview's " << pagetexts::ClassOf(c) << " " << ::GetDlgCtrlID(c);
        if (r.left < view.left || r.top < view.top || r.right > view.right || r.bottom > view.bottom)
          ADD_FAILURE() << name.str() << " lies at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                        << " in its pane's " << view.right << " x " << view.bottom;
        if (parent == preview && c != tabs)
          for (const RECT& item : items)
            if (RECT both{}; pagetexts::ClassOf(c) == "Button" && ::IntersectRect(&both, &r, &item))
              ADD_FAILURE() << name.str() << " covers a tab";
        inside(c);
      }
    };
    inside(preview);
  }
  // The part of a window of the preview that its pane shows, in the frame.
  RECT ShownInPreview(HWND window) {
    HWND pane = m_twin->Frame().PreviewPane().GetSafeHwnd();
    RECT view{}, r = InFrameRect(window), both{};
    ::GetClientRect(pane, &view);
    ::MapWindowPoints(pane, m_twin->FrameWindow(), reinterpret_cast<POINT*>(&view), 2);
    ::IntersectRect(&both, &r, &view);
    return both;
  }
  // A control of the preview, narrower than the preview, brought whole into
  // its pane's view by clicks on the pane's bar arrows (each moves a pane's
  // width), as a person brings it; the twin's pane takes the same clicks.
  POINT InPreviewView(HWND control) {
    CHostPane& pane = m_twin->Frame().PreviewPane();
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    for (int click = 0; click < 10; ++click) {
      const RECT r = InFrameRect(control), shown = ShownInPreview(control);
      if (::EqualRect(&r, &shown)) break;
      RECT client{};
      ::GetClientRect(pane.GetSafeHwnd(), &client);
      const bool right = shown.right < r.right;
      const RECT place = InFrameRect(pane.GetSafeHwnd());
      const Pixels before = TakePart(place);
      Click(InFrame(pane.GetSafeHwnd(), right ? client.right - bar / 2 : bar / 2, client.bottom + bar / 2));
      ::SendMessageA(pane.GetSafeHwnd(), WM_HSCROLL, right ? SB_LINEDOWN : SB_LINEUP, 0);
      SettleChanged(before, place);
    }
    return InFrame(control);
  }
  // Moves the twin's focus as the program's moved and lets its pane follow.
  void TwinFocus(HWND control) {
    ::SetFocus(control);
    m_twin->Frame().FollowFocus(WM_KEYDOWN);
  }
  void Type(const std::string& text) {
    CXTestPerson(m_x).Type(text);
    WaitSettled();
  }
  // The wall example, and the value of an attribute of its verified storey.
  std::string Wall() {
    const std::string file = m_dir.Os("wand.qrx");
    fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M1 Innenwand Obergeschoss.qrx", file);
    return file;
  }
};

constexpr int kNagoGeometry = 28026, kNagoOther = 28028, kNagoMaterial = 28025;

// The storey page, whole in its pane at 1280 x 800: the wheel (also with
// the focus in the preview), Shift with the wheel and the sideways wheel
// leave it in place, and a click and typing reach each input; Tab walks
// every grid of the page (not only the first), and the pane follows the
// focus.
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
  ASSERT_FALSE(::GetWindowLongA(Pane().GetSafeHwnd(), GWL_STYLE) & WS_HSCROLL) << "the page is cut at the pane's edge";

  ClickTab(m_twin->PreviewWindow(), "2D - Ansicht");   // the focus in the preview
  Turn(5, 3);   // the page fits: the wheel leaves it where it is
  ASSERT_EQ(Pane().Offset().x, 0);
  Click(InView([&] { return Cell(other, 5, 1); }));   // "Deckenauflagertiefe", at the right end
  WaitSettled();
  Type("17");
  Turn(4, 6, true);
  ASSERT_EQ(Pane().Offset().x, 0);
  Click(Cell(geometry, 1, 2));   // "Stockwerkshöhe"
  WaitSettled();
  Type("3.1\n");
  Turn(7, 3);
  Click(InView([&] { return Cell(other, 3, 1); }));   // "mittige Auflagerkrafteinleitung"
  WaitSettled();
  Turn(6, 6);
  ASSERT_EQ(Pane().Offset().x, 0);
  Click(Cell(geometry, 3, 2));   // "Breite der Wand"
  WaitSettled();
  Type("1.2\n");

  // Tab from the first cell, in step with the twin, until the focus is on
  // "Deckenauflagertiefe": the way leads through the system grid.
  CGridCtrl* otherGrid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(other));
  ASSERT_NE(otherGrid, nullptr);
  Click(Cell(geometry, 1, 2));
  WaitSettled();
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
  WaitSettled();
  // The pane followed: the twin's place of "Pfeiler mit mehr als 35%
  // Lochanteil" is where the person finds it.
  Click(Cell(other, 2, 1));
  WaitSettled();
  Click(Cell(other, 5, 1));
  WaitSettled();
  Type("19");
  // Tab on to "Material", at the page's left edge: the page stays whole.
  const RECT pane = InFrameRect(Pane().GetSafeHwnd());
  const Pixels right = TakePart(pane);
  Key(XK_Tab);
  TwinFocus(PageControl(main, kNagoMaterial));
  SettleChanged(right, pane);
  EXPECT_EQ(Pane().Offset().x, 0);
  Click(Cell(geometry, 2, 2));   // "Dicke der Wand"
  WaitSettled();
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
// to its cell, scrolled into view; OK names it again and, answered "Ja",
// keeps the text, and calc refuses the position, naming it.
TEST_F(HostDisplaySmallScreen, ATextThatIsNoNumberIsNamedAndTheJumpShowsItsCell) {
  const std::string file = Wall();
  StartEdit(file, "WAND", "M1");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Nachzuweisendes Geschoss");
  HWND geometry = PageControl(main, kNagoGeometry), other = PageControl(main, kNagoOther);
  ASSERT_TRUE(geometry && other);
  Turn(5, 3);
  Click(InView([&] { return Cell(other, 5, 1); }));
  WaitSettled();
  Type("abc");
  Turn(4, 6, true);
  Click(Cell(geometry, 1, 2));   // ends the cell's editing
  WaitSettled();
  ClickMainTab(main, "Ergebnisse");
  Window list = 0;
  ASSERT_TRUE(Within(20000, [&] {
    list = FindTopLevel([](const std::string& name) { return name.starts_with("Plausibilit"); });
    return list != 0;
  })) << "the results page calculated on the old support depth";
  WaitSettled();
  Key(XK_Return);   // the one message, selected: "Zum Eingabefeld springen"
  TwinFocus(other);
  WaitSettled();
  Click(Cell(other, 2, 1));   // "Pfeiler …", beside the cell the jump showed
  WaitSettled();
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  EXPECT_TRUE(Answer('j')) << "OK saved the text that is no number without a question";
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(AttributeOf(file, "input/nago/a", "exp"), "abc");
  EXPECT_EQ(AttributeOf(file, "input/nago", "pfeiler"), "1");
  const std::string calcOut = m_dir.Os("calc.txt");
  EXPECT_EQ(hosttest::RunProcess({Program(), "calc", file}, calcOut), 1);
  EXPECT_NE(QorReadFile(calcOut).find("NAGE Nachzuweisendes Geschoss: Deckenauflagertiefe: \"abc\" ist keine Zahl"), std::string::npos)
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
  ClickMainTab(main, "Ergebnisse");
  WaitSettled();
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
  Click(InPreviewView(edit));   // whole in the preview, which fits its pane
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(Take().Save(keep + "M1-small-screen-bearbeiten.png"));
  }
  EXPECT_TRUE(Within(20000, [&] { return lines() == rtf + "\n" + rtf + "\n"; })) << lines();
  WaitSettled();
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

// "Vorschau Ausgabe" shows the whole printout, of the M8 and the M1
// example: the wheel over it (real turns of the server's wheel)
// scrolls it down to its last page, where more turns change nothing;
// Ctrl+Home goes back to its top, Ctrl+End and PageDown/Down reach the
// end. (The page showed only the printout's first screen, and the wheel
// scrolled the pane sideways.)
TEST_F(HostDisplaySmallScreen, ThePrintoutPreviewScrollsToItsLastPage) {
  const struct {
    const char* example;
    const char* module;
  } cases[] = {{"M8 Auflager Unterzug.qrx", "M8"}, {"M1 Innenwand Obergeschoss.qrx", "M1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const std::string file = m_dir.Os(std::string(c.module) + "-printout.qrx");
    fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / c.example, file);
    StartEdit(file, "WAND", c.module);
    ASSERT_FALSE(HasFatalFailure());
    HWND preview = m_twin->PreviewWindow(), text = NULL;
    ClickTab(preview, "Vorschau Ausgabe");
    for (HWND page = ::GetWindow(preview, GW_CHILD); page && !text; page = ::GetWindow(page, GW_HWNDNEXT))
      for (HWND control = ::GetWindow(page, GW_CHILD); control && !text; control = ::GetWindow(control, GW_HWNDNEXT))
        if (::IsWindowVisible(control) && pagetexts::ClassOf(control) == "QorRichTextBox") text = control;
    ASSERT_NE(text, nullptr);
    const RECT shown = ShownInPreview(text);   // the pane shows the preview's left part
    const Shot top = Settle();
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
      EXPECT_TRUE(top.Save(keep + c.module + "-printout-top.png"));
    }
    // Turned until the picture stays: the last page is reached in a
    // bounded number of notches.
    const POINT centre{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, m_frame, DefaultRootWindow(m_x), centre.x, centre.y, &rootX, &rootY, &child);
    // Only the printout's part is taken after each notch.
    Pixels last = top.Part(shown);
    int moved = 0;
    for (int notch = 0; notch < 200; ++notch) {
      CXTestPerson(m_x).Click({rootX, rootY}, 5);
      XFlush(m_x);
      // Changed within a while, or at the end.
      if (!Within(moved ? 3000 : 20000, [&] {
            AwaitIdle(2000);
            return TakePart(shown) != last;
          }))
        break;
      ++moved;
      WaitSettled();
      last = TakePart(shown);
    }
    ASSERT_GT(moved, 0) << "the wheel does not scroll the printout";
    const Pixels end = last;
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
      EXPECT_TRUE(Take().Save(keep + c.module + "-printout-end.png"));
    }
    // Its last page: the keys that go to the end change nothing there.
    for (KeySym key : {XK_Next, XK_Down}) {
      Key(key);
      EXPECT_EQ(Settle().Part(shown), end) << "the wheel stopped before the end";
    }
    CXTestPerson(m_x).Key(XK_Home, false, true);
    EXPECT_EQ(SettleChanged(end, shown).Part(shown), top.Part(shown)) << "Ctrl+Home";
    Key(XK_Next);
    EXPECT_NE(SettleChanged(top, shown).Part(shown), top.Part(shown)) << "PageDown";
    CXTestPerson(m_x).Key(XK_End, false, true);
    EXPECT_TRUE(Within(20000, [&] {
      AwaitIdle(2000);
      return TakePart(shown) == end;
    })) << "Ctrl+End";
    Key(XK_Escape);
    EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

// Every shipped example and a new position of each module in the edit
// frame of a 1280 x 800 screen: a picture of every page of both windows (M5-Sturz-eingabe-N.png,
// M5-Sturz-vorschau-N.png), and every text of every page (labels, axis and
// dimension texts of the sketches included) inside its control, apart from
// the others, readable in size and without glyph boxes at the size the
// person sees, where the preview's panes differ from `show`'s fixed-size
// pictures. Under the sanitizers every other position.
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
  // And a new position of each module, as `new` makes it ("M5-neu").
  for (const std::string& module : modules) examples[module + "-neu"] = fs::path();
  // The lintel's masonry under DIN EN 1996/NAD without a typed fbt,cal: the
  // value the class gives, and without a class the cell says so, each whole
  // with its unit ("0 (keine Steinfes..." was cut by its column).
  const std::map<std::string, std::vector<std::pair<const char*, const char*>>> edits = {
      {"M5-fbtcal-Norm", {{"fbtcal", "0"}}},
      {"M5-fbtcal-ohne-Klasse", {{"fbtcal", "0"}, {"nameKlasse", ""}, {"indexKlasse", "-1"}}}};
  for (const auto& [prefix, sets] : edits) examples[prefix] = examples.at("M5-Sturz");
  size_t index = 0;
  for (const auto& [prefix, example] : examples) {
    if (!QorTakesCase(index++, 2)) continue;
    SCOPED_TRACE(prefix);
    const std::string file = m_dir.Os(prefix + ".qrx");
    if (example.empty())
      ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, "WAND/" + prefix.substr(0, 2)}, Out()), 0);
    else
      fs::copy_file(example, file);
    if (auto edit = edits.find(prefix); edit != edits.end()) {
      int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
      ASSERT_NE(doc, 0);
      int element = QRDOM_GetRootElement(doc);
      for (const char* name : {"input", "stur", "gruppe", "mateEC"}) element = element ? QRDOM_FindFirstChild(element, name) : 0;
      ASSERT_NE(element, 0);
      for (const auto& [attr, value] : edit->second) QRDOM_SetString(element, attr, value);
      QRDOM_SaveDoc(doc);
      QRDOM_CloseDoc(doc);
    }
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
      // fbt,cal 0 without a unit strength class: the cell says so whole.
      {"M2 Giebelwand Wind.qrx", "M2-Giebelwand-ohne-Klasse", kWandMaterialEcGrid,
       {{"input/nago/mateEC/mateEC", "nameKlasse", ""},
        {"input/geso/mateEC", "nameKlasse", ""},
        {"input/gesu/mateEC", "nameKlasse", ""}}},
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
      InView([&] { return InFrame(material); });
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
      WaitSettled();
    }
    Key(XK_Escape);
    EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

// The boxes the edit frame shows, at the size a 1280 x 800 screen gives:
// the input-check list of a support depth that is no number, the question
// whether to save it as typed, the box of a save that failed (a full disk)
// and the question before changes are discarded, each with every text
// whole (the box's own lines wrapped inside it, its buttons' captions).
// The edit runs in the test's process, so that the boxes are windows of
// its own; a stand-in display plays the person's steps.
TEST_F(HostDisplaySmallScreen, TheFramesBoxesShowTheirTextsWhole) {
  const std::string file = Wall();
  QorSetScreenSize(1280, 800);
  hosttest::Script s;
  std::vector<std::string> checked;   // the boxes seen, by caption
  auto post = [](HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
  };
  auto tab = [&](const std::string& caption) {
    HWND tabs = TabsOf(hosttest::MainDialogOf(s.frame));
    ASSERT_NE(tabs, nullptr);
    const std::vector<std::string> captions = TabCaptions(tabs);
    const auto at = std::find(captions.begin(), captions.end(), caption);
    ASSERT_NE(at, captions.end()) << caption;
    QorPickTab(::GetParent(tabs), ::GetDlgCtrlID(tabs), static_cast<int>(at - captions.begin()));
  };
  // The box shown over the frame: its texts checked, then `button` clicked.
  auto box = [&](const char* what, int button) {
    s.steps.push_back([&, what, button] {
      HWND shown = hosttest::PopupOver(s.frame);
      ASSERT_NE(shown, nullptr) << "no " << what;
      char caption[128] = {};
      ::GetWindowTextA(shown, caption, sizeof caption);
      checked.push_back(caption);
      for (const std::string& fault : pagetexts::BoxTextFaults(shown)) ADD_FAILURE() << what << ": " << fault;
      HWND b = ::GetDlgItem(shown, button);
      ASSERT_NE(b, nullptr) << what << " has no button " << button;
      post(b);
    });
  };
  s.steps.push_back([&] { tab("Nachzuweisendes Geschoss"); });
  s.steps.push_back([&] {
    HWND other = PageControl(hosttest::MainDialogOf(s.frame), kNagoOther);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(QorGridTypeText(other, 5, 1, "abc"));
  });
  s.steps.push_back([&] { tab("Ergebnisse"); });
  box("input-check list", IDCANCEL);
  s.steps.push_back([&] {
    QorFailClosesForTests(ENOSPC);
    post(::GetDlgItem(s.frame, IDOK));
  });
  box("question before saving a text that is no number", IDYES);
  box("failed save", IDOK);
  s.steps.push_back([&] {
    QorFailClosesForTests(0);
    post(::GetDlgItem(s.frame, IDCANCEL));
  });
  box("question before the changes are discarded", IDNO);
  std::ostringstream out, err;
  EXPECT_EQ(HostEditPosition(
                file, [&](std::string*) { return std::unique_ptr<CQorDisplay>(new hosttest::CScriptedDisplay(s)); },
                out, err),
            0)
      << err.str();
  QorFailClosesForTests(0);
  EXPECT_TRUE(s.steps.empty()) << s.steps.size() << " steps left";
  EXPECT_EQ(checked.size(), 4u);
  EXPECT_NE(out.str().find("unchanged"), std::string::npos) << out.str() << err.str();
}

}  // namespace
}  // namespace hostdisplay
