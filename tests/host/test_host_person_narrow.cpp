// A person at an X display (hostperson.h) at a frame too narrow for the
// main dialog beside the preview, which shows one at a time behind its tabs
// "Eingabe" and "Vorschau": each tab opens at its page's origin after the
// wheel scrolled another; the tab strips stay in view while their panes
// scroll; each window comes back as the person left it.
#include <GridCtrl.h>
#include <Host.h>
#include <HostWindows.h>
#include <PlauCtrlV2.h>
#include <commctrl.h>
#include <qorxdisplay.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <windows.h>

#include "hostperson.h"
#include "positions.h"
#include "qortest.h"
#include "windowgrab.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hostperson {
namespace {

// Where the main dialog lies in its pane: minus the offset the pane is
// scrolled to.
POINT DialogInPane(HWND main) {
  POINT at{0, 0};
  ::ClientToScreen(main, &at);
  ::ScreenToClient(::GetParent(main), &at);
  return at;
}

// The storey page, wider than its pane in a frame the person made narrower
// than the page (which shows the page and the preview one at a time),
// scrolled sideways by the wheel; each other tab then opens at its page's
// origin (the offset was carried over: "Geschoss oberhalb" opened 186 pixels
// to the right). Two turns: more scroll the tab to click out of view.
TEST_F(HostPersonSmallScreen, EachTabOpensAtItsOrigin) {
  const std::string file = m_dir.Os("wand.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, "M2 Aussenwand Wind.qrx", "M2", 0);
  Person& p = m_person;
  auto scrolled = std::make_shared<POINT>(POINT{0, 0});
  p.steps.push_back([&p] {   // the frame made narrower at its corner, as a window manager does
    XResizeWindow(p.hand, QorXWindowId(p.screen, p.frame), 800, 700);
    XSync(p.hand, False);
  });
  p.steps.push_back([&p] { ClickTabNamed(p, "Nachzuweisendes Geschoss"); });
  for (int i = 0; i < 2; ++i)
    p.steps.push_back([&p] {
      HWND main = hosttest::MainDialogOf(p.frame);
      int x = 0, y = 0;
      RECT r{};
      ::GetClientRect(::GetParent(main), &r);
      if (p.RootPoint(::GetParent(main), POINT{r.right / 2, r.bottom / 2}, &x, &y)) {
        CXTestPerson(p.hand).Click({x, y}, 7);   // the sideways wheel, right
        XSync(p.hand, False);
      }
    });
  p.steps.push_back([&p, scrolled] {
    HWND main = hosttest::MainDialogOf(p.frame);
    *scrolled = DialogInPane(main);
    HWND tabs = HostTabControls(main)[0];
    RECT tab{}, pane{};
    for (int i = 0; i < static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); ++i)
      if (HostTabCaption(tabs, i) == "Geschoss oberhalb")
        ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    ::MapWindowPoints(tabs, ::GetParent(main), reinterpret_cast<POINT*>(&tab), 2);
    ::GetClientRect(::GetParent(main), &pane);
    if ((tab.left + tab.right) / 2 < 0 || (tab.left + tab.right) / 2 >= pane.right)
      p.faults += "the wheel scrolled \"Geschoss oberhalb\" out of view\n";
    ClickTabNamed(p, "Geschoss oberhalb");
  });
  p.steps.push_back([&p] {
    const POINT at = DialogInPane(hosttest::MainDialogOf(p.frame));
    if (at.x != 0 || at.y != 0)
      p.faults += "\"Geschoss oberhalb\" opened at " + std::to_string(at.x) + "," + std::to_string(at.y) + "\n";
    p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
  });
  ASSERT_NE(Edit(file, 30), "");   // cancelled: nothing changed
  EXPECT_LT(scrolled->x, 0) << "the wheel did not scroll the storey page";
  EXPECT_EQ(p.faults, "");
}


// Where a person sees the middle of a tab of that window's tab strip, and
// whether a click there reaches the tab strip: "" when it does.
std::string TabShown(HWND window, int tab, POINT* at) {
  HWND tabs = HostTabControls(window)[0];
  RECT r{};
  ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
  *at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  POINT screen = *at;
  ::ClientToScreen(tabs, &screen);
  RECT pane{};
  ::GetClientRect(::GetParent(window), &pane);
  ::MapWindowPoints(::GetParent(window), NULL, reinterpret_cast<POINT*>(&pane), 2);
  const std::string name = "\"" + HostTabCaption(tabs, tab) + "\"";
  if (!::PtInRect(&pane, screen)) return name + " scrolled out of its pane\n";
  if (::WindowFromPoint(screen) != tabs) return name + " covered: a click there reaches " + ControlName(::WindowFromPoint(screen)) + "\n";
  return "";
}

// A frame the person made low and narrow: the main dialog's pane scrolls,
// the preview fits its pane without bars. The wheel turned down over the
// main dialog's page: each tab strip stays at its pane's top, where a click
// picks a tab ("Steuerwerte", then "2D - Ansicht"); only the page under the
// strip moved.
TEST_F(HostPersonSmallScreen, TabStripsStayInViewWhileTheirPanesScroll) {
  const std::string file = m_dir.Os("wand.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, "M2 Aussenwand Wind.qrx", "M2", 0);
  Person& p = m_person;
  auto pageMoved = std::make_shared<POINT>(POINT{0, 0});
  p.steps.push_back([&p] {   // the frame made smaller at its corner, as a window manager does
    XResizeWindow(p.hand, QorXWindowId(p.screen, p.frame), 900, 380);
    XSync(p.hand, False);
  });
  for (int i = 0; i < 2; ++i)
    p.steps.push_back([&p] {
      HWND pane = ::GetParent(hosttest::MainDialogOf(p.frame));
      RECT r{};
      ::GetClientRect(pane, &r);
      int x = 0, y = 0;
      if (p.RootPoint(pane, POINT{r.right / 2, r.bottom / 2}, &x, &y)) {
        CXTestPerson(p.hand).Click({x, y}, 5);   // the wheel, down
        XSync(p.hand, False);
      }
    });
  p.steps.push_back([&p, pageMoved] {
    HWND main = hosttest::MainDialogOf(p.frame);
    *pageMoved = DialogInPane(main);
    HWND tabs = HostTabControls(main)[0];
    for (int i = 0; i < static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); ++i)
      if (HostTabCaption(tabs, i) == "Steuerwerte") {
        POINT at{};
        const std::string shown = TabShown(main, i, &at);
        p.faults += shown;
        if (shown.empty()) p.Click(tabs, at);
      }
  });
  p.steps.push_back([&p] {
    HWND main = hosttest::MainDialogOf(p.frame);
    HWND tabs = HostTabControls(main)[0];
    const int chosen = static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    if (HostTabCaption(tabs, chosen) != "Steuerwerte") p.faults += "the click picked \"" + HostTabCaption(tabs, chosen) + "\"\n";
    // The preview's pane, as low as the frame leaves it, shows the preview
    // whole, laid out to it.
    HWND pane = ::GetParent(hosttest::PreviewOf(p.frame));
    if (::GetWindowLongA(pane, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) p.faults += "the preview's pane scrolls\n";
    // Too narrow for the page beside the preview, the frame shows the
    // preview behind its tab "Vorschau".
    HWND frameTabs = ::GetDlgItem(p.frame, CHostFrame::kFrameTabsId);
    RECT r{};
    if (!frameTabs || !::IsWindowVisible(frameTabs) || !::SendMessageA(frameTabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)))
      p.faults += "the frame shows no tab \"Vorschau\"\n";
    else
      p.Click(frameTabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  });
  p.steps.push_back([&p] {
    HWND preview = hosttest::PreviewOf(p.frame);
    if (const POINT at = DialogInPane(preview); at.x != 0 || at.y != 0) p.faults += "the preview moved in its pane\n";
    if (HostTabControls(preview).empty()) {
      p.faults += "the preview does not show\n";
      p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
      return;
    }
    HWND tabs = HostTabControls(preview)[0];
    for (int i = 0; i < static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); ++i)
      if (HostTabCaption(tabs, i) == "2D - Ansicht") {
        POINT at{};
        const std::string shown = TabShown(preview, i, &at);
        if (!shown.empty()) p.faults += "preview: " + shown;
        if (shown.empty()) p.Click(tabs, at);
      }
  });
  p.steps.push_back([&p] {
    HWND tabs = HostTabControls(hosttest::PreviewOf(p.frame))[0];
    const int chosen = static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    if (HostTabCaption(tabs, chosen) != "2D - Ansicht") p.faults += "the preview's click picked \"" + HostTabCaption(tabs, chosen) + "\"\n";
    p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
  });
  Edit(file, 30);
  EXPECT_LT(pageMoved->y, 0) << "the wheel did not scroll the page";
  EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
}


// The controls of a window that lie beyond `view` (screen coordinates)
// sideways, each named; the shown ones only, the pages' controls too.
std::string CutSideways(HWND window, const RECT& view) {
  std::string cut;
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    char name[64] = {};
    ::GetClassNameA(c, name, sizeof name);
    if (std::string(name) == "#32770") {   // a page: its controls
      cut += CutSideways(c, view);
      continue;
    }
    RECT r{};
    ::GetWindowRect(c, &r);
    if (r.left < view.left || r.right > view.right)
      cut += ControlName(c) + " at " + std::to_string(r.left - view.left) + ".." + std::to_string(r.right - view.left) +
             " of " + std::to_string(view.right - view.left) + "\n";
  }
  return cut;
}

// A person's step that makes the frame as small as it lets them (the least
// size it gives the window manager) where `width` or `height` is 0, and
// that wide or high otherwise.
void ResizeToTheLeast(Person& p, unsigned width, unsigned height) {
  p.steps.push_back([&p, width, height] {
    const Window xwin = QorXWindowId(p.screen, p.frame);
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(p.hand, xwin, &hints, &supplied) || !(hints.flags & PMinSize)) {
      p.faults += "the frame gives no least size\n";
      return;
    }
    XResizeWindow(p.hand, xwin, width ? width : static_cast<unsigned>(hints.min_width),
                  height ? height : static_cast<unsigned>(hints.min_height));
    XSync(p.hand, False);
  });
}

// The frame made as narrow as it lets a person make it (the least size it
// gives the window manager): the input shows every control of its pages
// whole sideways, "Zusatzfunktionen" in the row of tabs and the grids' list
// cells with their values, and the strip the frame's tabs and buttons.
TEST_F(HostPersonSmallScreen, EveryControlIsWholeAtTheLeastWidth) {
  for (const char* example : {"M1 Kellerwand Erddruck.qrx", "M4 Flachsturz Fenster.qrx"}) {
    SCOPED_TRACE(example);
    const std::string file = m_dir.Os("wand.qrx");
    hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, example,
                           std::string(example).substr(0, 2), 0);
    Person& p = NewPerson();
    ResizeToTheLeast(p, 0, 600);
    p.steps.push_back([&p] {
      HWND main = hosttest::MainDialogOf(p.frame);
      RECT view{};
      ::GetClientRect(::GetParent(main), &view);
      ::MapWindowPoints(::GetParent(main), NULL, reinterpret_cast<POINT*>(&view), 2);
      p.faults += CutSideways(main, view);
      RECT frame{};
      ::GetClientRect(p.frame, &frame);
      ::MapWindowPoints(p.frame, NULL, reinterpret_cast<POINT*>(&frame), 2);
      for (int id : {static_cast<int>(CHostFrame::kFrameTabsId), IDOK, IDCANCEL})
        if (RECT r{}; ::GetWindowRect(::GetDlgItem(p.frame, id), &r) && (r.left < frame.left || r.right > frame.right))
          p.faults += ControlName(::GetDlgItem(p.frame, id)) + " cut by the frame\n";
      p.seen.push_back("least width " + std::to_string(frame.right - frame.left));
      p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
    });
    Edit(file, 30);
    EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
  }
}

// The screen rectangles of the 2D sketches in the preview, at any depth.
std::vector<RECT> SketchesOf(HWND preview) {
  std::vector<RECT> found;
  std::function<void(HWND)> walk = [&](HWND parent) {
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char name[32] = {};
      ::GetClassNameA(c, name, sizeof name);
      RECT r{};
      if (std::string(name) == "QorPlotwerk2D" && ::GetWindowRect(c, &r)) found.push_back(r);
      walk(c);
    }
  };
  walk(preview);
  return found;
}

// The steps of a person who makes the frame as low as it lets them (its
// least height, `width` wide): the preview keeps its sketches at their least
// height (272 pixels) and its pane scrolls, as the main dialog's does; they
// were fitted into some 90 pixels, where their texts met and stood smaller
// than a person reads.
void SketchesAtTheLeastHeight(Person& p, unsigned width) {
  ResizeToTheLeast(p, width, 0);
  p.steps.push_back([&p] {
    HWND preview = hosttest::PreviewOf(p.frame);
    const std::vector<RECT> sketches = SketchesOf(preview);
    for (const RECT& r : sketches)
      if (r.bottom - r.top < 272) p.faults += "a sketch " + std::to_string(r.bottom - r.top) + " pixels high\n";
    if (sketches.empty()) p.faults += "no sketch in the preview\n";
    RECT pane{}, frame{};
    ::GetClientRect(::GetParent(preview), &pane);
    ::GetClientRect(p.frame, &frame);
    p.seen.push_back("frame " + std::to_string(frame.bottom) + " high, the preview's pane " +
                     std::to_string(pane.bottom));
    if (!(::GetWindowLongA(::GetParent(preview), GWL_STYLE) & WS_VSCROLL))
      p.faults += "the preview's pane does not scroll\n";
    p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
  });
}

// Beside the masonry wall's dialog the preview is some 310 pixels wide: in
// a frame as high as the screen (1272 x 760) it keeps its sketches 640
// pixels high, the preview's pane scrolling to their foot where it is
// lower, since the wall's views below each other need that height for their
// dimensions (in a 318 pixel sketch the views shrank to a few pixels
// between texts that met). Made half as
// high (1272 x 420), the dialog's pane scrolls too and its bar leaves the
// preview less than the row of its tabs beside their view's bar: the frame
// shows one window at a time (the last tab's edge lay under the preview's
// bar, 2 pixels past its view). Each tab of the preview shows whole in its
// pane's view.
TEST_F(HostPersonSmallScreen, TheNarrowPreviewKeepsItsSketchesHigh) {
  const std::string file = m_dir.Os("wand.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, "M1 Innenwand Obergeschoss.qrx",
                         "M1", 0);
  for (const unsigned height : {760u, 420u}) {
    SCOPED_TRACE(height);
    Person& p = NewPerson();
    p.steps.push_back([&p, height] {
      XResizeWindow(p.hand, QorXWindowId(p.screen, p.frame), 1272, height);
      XSync(p.hand, False);
    });
    p.steps.push_back([&p, height] {
      const bool stacked = ::IsWindowVisible(::GetDlgItem(p.frame, CHostFrame::kFrameTabsId));
      if (stacked != (height == 420)) p.faults += stacked ? "one window at a time\n" : "both windows side by side\n";
      HWND preview = hosttest::PreviewOf(p.frame);
      const std::vector<RECT> sketches = SketchesOf(preview);
      for (const RECT& r : sketches) {
        if (!stacked && r.right - r.left >= 400) p.faults += "a sketch " + std::to_string(r.right - r.left) + " pixels wide\n";
        if (!stacked && r.bottom - r.top < 640) p.faults += "a sketch " + std::to_string(r.bottom - r.top) + " pixels high\n";
      }
      if (sketches.empty()) p.faults += "no sketch in the preview\n";
      RECT view{};
      ::GetClientRect(::GetParent(preview), &view);
      ::MapWindowPoints(::GetParent(preview), NULL, reinterpret_cast<POINT*>(&view), 2);
      for (const RECT& r : sketches)
        if (r.bottom > view.bottom && !(::GetWindowLongA(::GetParent(preview), GWL_STYLE) & WS_VSCROLL))
          p.faults += "the preview's pane does not scroll to its sketch's foot\n";
      for (HWND tabs : HostTabControls(preview))
        for (int i = 0, count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); i < count; ++i) {
          RECT r{};
          ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
          ::MapWindowPoints(tabs, NULL, reinterpret_cast<POINT*>(&r), 2);
          if (r.left < view.left || r.right > view.right)
            p.faults += "\"" + HostTabCaption(tabs, i) + "\" at " + std::to_string(r.left - view.left) + ".." +
                        std::to_string(r.right - view.left) + " in a view " + std::to_string(view.right - view.left) +
                        " wide\n";
        }
      p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
    });
    Edit(file, 30);
    EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
  }
}

// Beside the dialog on a 1280 x 800 screen.
TEST_F(HostPersonSmallScreen, TheSketchesKeepTheirLeastHeightInALowFrame) {
  for (const char* example : {"M1 Kellerwand Erddruck.qrx", "M9 Teilflaeche Stuetze.qrx"}) {
    SCOPED_TRACE(example);
    const std::string file = m_dir.Os("wand.qrx");
    hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, example,
                           std::string(example).substr(0, 2), 0);
    Person& p = NewPerson();
    SketchesAtTheLeastHeight(p, 1200);
    Edit(file, 30);
    EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
  }
}

// The preview's tab strip after the frame grew while the preview's pane was
// scrolled: a frame made low (the pane scrolls), the wheel turned down
// three notches over the preview, then the frame made higher. Each tab of
// the strip shows whole at the pane's top, where a click reaches it, and is
// drawn there: the row of tabs is no band of the pane's grey (it was left
// where the content had been scrolled to, above the pane).
TEST_F(HostPersonSmallScreen, ThePreviewsTabsStayWholeWhenTheFrameGrowsScrolled) {
  const std::string file = m_dir.Os("wand.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, "M1 Kellerwand Erddruck.qrx", "M1", 0);
  Person& p = NewPerson();
  auto resize = [&p](unsigned width, unsigned height) {
    p.steps.push_back([&p, width, height] {
      XResizeWindow(p.hand, QorXWindowId(p.screen, p.frame), width, height);
      XSync(p.hand, False);
    });
  };
  resize(1272, 194);
  p.steps.push_back([&p] {   // "Vorschau" where the frame shows one window at a time
    HWND frameTabs = ::GetDlgItem(p.frame, CHostFrame::kFrameTabsId);
    RECT r{};
    if (frameTabs && ::IsWindowVisible(frameTabs) && ::SendMessageA(frameTabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)))
      p.Click(frameTabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  });
  for (int i = 0; i < 3; ++i)
    p.steps.push_back([&p] {
      HWND pane = ::GetParent(hosttest::PreviewOf(p.frame));
      RECT r{};
      ::GetClientRect(pane, &r);
      int x = 0, y = 0;
      if (p.RootPoint(pane, POINT{r.right / 2, r.bottom * 2 / 3}, &x, &y)) {
        CXTestPerson(p.hand).Click({x, y}, 5);   // the wheel, down
        XSync(p.hand, False);
      }
    });
  auto scrolled = std::make_shared<int>(0);
  p.steps.push_back([&p, scrolled] {
    *scrolled = -DialogInPane(hosttest::PreviewOf(p.frame)).y;
    XResizeWindow(p.hand, QorXWindowId(p.screen, p.frame), 1272, 330);
    XSync(p.hand, False);
  });
  p.steps.push_back([&p] {
    HWND preview = hosttest::PreviewOf(p.frame), pane = ::GetParent(preview);
    HWND tabs = HostTabControls(preview).empty() ? NULL : HostTabControls(preview)[0];
    if (!tabs) {
      p.faults += "the preview shows no tab strip\n";
      p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
      return;
    }
    RECT view{};
    ::GetClientRect(pane, &view);
    ::MapWindowPoints(pane, NULL, reinterpret_cast<POINT*>(&view), 2);
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    RECT row{view.right, view.bottom, view.left, view.top};
    for (int i = 0; i < count; ++i) {
      POINT at{};
      p.faults += TabShown(preview, i, &at);
      RECT r{};
      ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      ::MapWindowPoints(tabs, NULL, reinterpret_cast<POINT*>(&r), 2);
      if (r.top < view.top || r.bottom > view.bottom || r.left < view.left || r.right > view.right)
        p.faults += "\"" + HostTabCaption(tabs, i) + "\" at " + std::to_string(r.left - view.left) + "," +
                    std::to_string(r.top - view.top) + ".." + std::to_string(r.right - view.left) + "," +
                    std::to_string(r.bottom - view.top) + ", outside its pane's view\n";
      row = RECT{std::min(row.left, r.left), std::min(row.top, r.top), std::max(row.right, r.right),
                 std::max(row.bottom, r.bottom)};
    }
    // Drawn: the captions' dark glyphs in the row as the server shows it.
    const Window x = QorXWindowId(p.screen, p.frame);
    XWindowAttributes wa{};
    if (x && XGetWindowAttributes(p.hand, x, &wa) && row.right > row.left && row.bottom > row.top) {
      RECT inFrame = row;
      ::MapWindowPoints(NULL, p.frame, reinterpret_cast<POINT*>(&inFrame), 2);
      const int left = std::max(0, static_cast<int>(inFrame.left)), top = std::max(0, static_cast<int>(inFrame.top));
      const windowgrab::Pixels part = p.eyes->Grab(x, wa, left, top, static_cast<int>(inFrame.right) - left,
                                                   static_cast<int>(inFrame.bottom) - top);
      const auto dark = std::count_if(part.begin(), part.end(), [](uint32_t c) {
        return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) < 3 * 96;
      });
      if (dark < 50) p.faults += "the row of tabs shows no captions (" + std::to_string(dark) + " dark pixels)\n";
    }
    p.seen.push_back("the preview's pane " + std::to_string(view.bottom - view.top) + " high, scrolled " +
                     std::to_string(-DialogInPane(preview).y));
    p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
  });
  Edit(file, 30);
  EXPECT_GT(*scrolled, 0) << "the wheel did not scroll the preview";
  EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
}

// The person at a screen of 1024 x 768, too narrow for the main dialog
// beside the preview: the frame shows one at a time, behind its tabs
// "Eingabe" and "Vorschau".
struct NarrowCase;

class HostPersonNarrowScreen : public HostPerson {
 public:
  static void SetUpTestSuite() { UseServer(1024, 768); }

 protected:
  // The case's example as "MODULE.qrx" in the test's folder, and a person
  // who has done nothing yet: the file's path.
  std::string StartCase(const NarrowCase& c);
};

// The printout the preview shows on "Vorschau Ausgabe"; NULL on its other
// pages.
HWND ShownPrintout(HWND preview) {
  std::function<HWND(HWND)> find = [&](HWND parent) -> HWND {
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      if (!::IsWindowVisible(c)) continue;
      char name[64] = {};
      ::GetClassNameA(c, name, sizeof name);
      if (std::string(name) == "QorRichTextBox") return c;
      if (HWND inner = find(c)) return inner;
    }
    return NULL;
  };
  return find(preview);
}

// The page a window shows, also while its pane is hidden.
std::string ChosenTab(HWND window) {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (char name[64] = {}; ::GetClassNameA(c, name, sizeof name) && strcasecmp(name, WC_TABCONTROLA) == 0 &&
                            (::GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE))
      return HostTabCaption(c, static_cast<int>(::SendMessageA(c, TCM_GETCURSEL, 0, 0)));
  return "";
}

std::string Named(HWND control) {
  char name[64] = {};
  ::GetClassNameA(control, name, sizeof name);
  return std::string(name) + " " + std::to_string(::GetDlgCtrlID(control));
}

// What the person expects the frame to show: which window, each window's
// page, and the focus each window had when the person left it (NULL:
// anywhere in the window).
struct NarrowModel {
  bool preview = false;
  std::string mainTab, previewTab;
  HWND focus[2] = {NULL, NULL};
  CCellID cell[2];   // the focus cell of a grid that had the focus
  bool editing[2] = {false, false};   // the grid's cell editor had it
  LONG printoutAt = -1;   // where the printout was scrolled to (-1: not yet shown)
};

// One thing the person does in the narrow frame: "main:CAPTION" (a tab of
// the main dialog), "preview:CAPTION" (a tab of the preview), "frame:0" or
// "frame:1" ("Eingabe", "Vorschau"), "cell" (a click into the first cell to
// edit of the page shown), "printout" (a click into the printout).
void NarrowAct(Person& p, NarrowModel& m, const std::string& action) {
  const std::string kind = action.substr(0, action.find(':')), what = action.substr(action.find(':') + 1);
  HWND main = hosttest::MainDialogOf(p.frame), preview = hosttest::PreviewOf(p.frame);
  auto clickTab = [&](HWND window, const std::string& caption) {
    HWND tabs = HostTabControls(window)[0];
    for (int i = 0; i < static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)); ++i)
      if (HostTabCaption(tabs, i) == caption) {
        RECT r{};
        ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        p.Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        return;
      }
    p.faults += action + ": no such tab\n";
  };
  if (kind == "main") {
    clickTab(main, what);
    m.mainTab = what;
  } else if (kind == "preview") {
    clickTab(preview, what);
    m.previewTab = what;
    m.printoutAt = -1;   // the printout is made anew
  } else if (kind == "frame") {
    const int shown = m.preview ? 1 : 0;
    m.focus[shown] = ::GetFocus();
    // A cell's editor closes as the focus leaves and opens again on the
    // same cell when the person comes back.
    m.editing[shown] = GridOf(::GetParent(m.focus[shown])) != nullptr;
    if (m.editing[shown]) m.focus[shown] = ::GetParent(m.focus[shown]);
    if (CGridCtrl* grid = GridOf(m.focus[shown])) m.cell[shown] = grid->GetFocusCell();
    HWND tabs = ::GetDlgItem(p.frame, CHostFrame::kFrameTabsId);
    RECT r{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, what == "1" ? 1 : 0, reinterpret_cast<LPARAM>(&r));
    p.Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    m.preview = what == "1";
  } else if (kind == "cell") {
    std::vector<HWND> grids;
    CollectGrids(main, grids);
    for (HWND g : grids) {
      CGridCtrl* grid = GridOf(g);
      for (int r = grid->GetFixedRowCount(); r < grid->GetRowCount(); ++r)
        for (int c = grid->GetFixedColumnCount(); c < grid->GetColumnCount(); ++c)
          if (grid->IsCellEditable(r, c) && grid->IsCellVisible(r, c) && !dynamic_cast<CGridCellCombo*>(grid->GetCell(r, c))) {
            RECT cell{};
            grid->GetCellRect(r, c, &cell);
            p.Click(g, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            return;
          }
    }
    p.faults += action + ": no cell to click\n";
  } else if (kind == "printout") {
    if (HWND printout = ShownPrintout(preview)) p.ClickMiddle(printout);
    else p.faults += action + ": no printout shown\n";
  }
}

// Which of "Eingabe" and "Vorschau" is chosen shows plainly: the chosen
// button mostly in the selection's colour, the other hardly at all. The
// server may show the frame's last painting a little later than the
// program made it (a loaded machine): the person looks again, up to
// `looks` times, before calling it a fault.
void LookAtFrameButtons(Person& p, bool chosenPreview, const std::string& after, int looks) {
  std::string seen;
  HWND frameTabs = ::GetDlgItem(p.frame, CHostFrame::kFrameTabsId);
  const Window x = QorXWindowId(p.screen, p.frame);
  XWindowAttributes wa{};
  const COLORREF mark = ::GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t rgb = (GetRValue(mark) << 16) | (GetGValue(mark) << 8) | GetBValue(mark);
  for (int i = 0; i < 2 && frameTabs && x && XGetWindowAttributes(p.hand, x, &wa); ++i) {
    RECT r{};
    ::SendMessageA(frameTabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    ::MapWindowPoints(frameTabs, p.frame, reinterpret_cast<POINT*>(&r), 2);
    const windowgrab::Pixels part = p.eyes->Grab(x, wa, r.left, r.top, r.right - r.left, r.bottom - r.top);
    const double share = part.empty() ? 0 : static_cast<double>(std::count(part.begin(), part.end(), rgb)) / part.size();
    const bool chosen = (i == 1) == chosenPreview;
    if (chosen ? share < 0.5 : share > 0.05)
      seen += std::string(i ? "\"Vorschau\"" : "\"Eingabe\"") + (chosen ? " is chosen" : " is not chosen") +
              " but " + std::to_string(static_cast<int>(share * 100)) + "% of it is in the selection's colour\n";
  }
  if (seen.empty()) return;
  if (looks > 1)
    p.Next({[&p, chosenPreview, after, looks] { LookAtFrameButtons(p, chosenPreview, after, looks - 1); }});
  else
    p.faults += "after " + after + ":\n" + seen;
}

// What the person sees after each thing they did: the window they chose,
// on the page they chose, the focus in it (where it was when they left
// it); a turn of the wheel over the printout scrolls it.
void NarrowCheck(Person& p, NarrowModel& m, const std::string& after) {
  HWND main = hosttest::MainDialogOf(p.frame), preview = hosttest::PreviewOf(p.frame);
  CHostFrame* frame = dynamic_cast<CHostFrame*>(CWnd::FromHandlePermanent(p.frame));
  std::string faults;
  if (!frame || !frame->Stacked()) faults += "the frame is not stacked\n";
  HWND shownPane = ::GetParent(m.preview ? preview : main), hiddenPane = ::GetParent(m.preview ? main : preview);
  if (!::IsWindowVisible(shownPane) || ::IsWindowVisible(hiddenPane))
    faults += std::string("the frame shows ") + (m.preview ? "the input" : "the preview") + "\n";
  // The window shown is on the page the person chose last in it (the
  // hidden one may follow a tab of the shown one, unseen).
  if (!m.preview && !m.mainTab.empty() && ChosenTab(main) != m.mainTab)
    faults += "the input is on \"" + ChosenTab(main) + "\"\n";
  if (m.preview && !m.previewTab.empty() && ChosenTab(preview) != m.previewTab)
    faults += "the preview is on \"" + ChosenTab(preview) + "\"\n";
  HWND focus = ::GetFocus();
  const int shown = m.preview ? 1 : 0;
  if (!focus || !::IsChild(shownPane, focus) || !::IsWindowVisible(focus))
    faults += "the focus is on " + (focus ? Named(focus) : std::string("nothing")) + "\n";
  else if (m.focus[shown] && m.editing[shown]) {
    if (focus != QorGridEditor(m.focus[shown]) || GridOf(m.focus[shown])->GetEditCell() != m.cell[shown])
      faults += "the focus came back on " + Named(focus) + ", not the editor of " + Named(m.focus[shown]) + "\n";
  } else if (m.focus[shown] && focus != m.focus[shown])
    faults += "the focus came back on " + Named(focus) + ", not " + Named(m.focus[shown]) + "\n";
  else if (CGridCtrl* grid = GridOf(focus); grid && m.focus[shown] == focus && grid->GetFocusCell() != m.cell[shown])
    faults += "the grid's focus cell moved\n";
  m.focus[shown] = NULL;   // a new step may move it
  LookAtFrameButtons(p, m.preview, after, 50);
  HWND printout = m.preview ? ShownPrintout(preview) : NULL;
  if (printout) {
    const LONG at = ::GetScrollPos(printout, SB_VERT);
    if (m.printoutAt >= 0 && at != m.printoutAt) faults += "the printout is scrolled elsewhere\n";
    // The wheel, turned over the printout, as the person turns it.
    RECT r{};
    ::GetClientRect(printout, &r);
    int x = 0, y = 0;
    if (p.RootPoint(printout, POINT{r.right / 2, r.bottom / 2}, &x, &y)) {
      CXTestPerson(p.hand).Click({x, y}, 5);
      XSync(p.hand, False);
    }
    p.Next({[&p, &m, printout, at] {
      if (::GetScrollPos(printout, SB_VERT) <= at) p.faults += "the wheel does not scroll the printout\n";
      m.printoutAt = ::GetScrollPos(printout, SB_VERT);
    }});
  }
  if (!faults.empty()) p.faults += "after " + after + ":\n" + faults;
}

// The positions the narrow frame is tried with: a Murdetail and a
// Murcheck example, each with an input page.
struct NarrowCase {
  const char* example;
  const char* module;
  const char* page;
};
std::string HostPersonNarrowScreen::StartCase(const NarrowCase& c) {
  const std::string file = m_dir.Os(std::string(c.module) + ".qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, c.example, c.module, 0);
  NewPerson();
  return file;
}

const NarrowCase kNarrowCases[] = {{"M4 Flachsturz Fenster.qrx", "M4", "Flachsturz"},
                                   {"M2 Aussenwand Wind.qrx", "M2", "Geschoss oberhalb"}};

// One at a time on a 1024 x 768 screen: the preview's least height held
// only where its first measure grew later (the frame's first layout came
// before the preview was given its pane and that reset it).
TEST_F(HostPersonNarrowScreen, TheSketchesKeepTheirLeastHeightInALowFrame) {
  const std::string file = StartCase({"M1 Kellerwand Erddruck.qrx", "M1", "Nachzuweisendes Geschoss"});
  SketchesAtTheLeastHeight(m_person, 1024);
  Edit(file, 30);
  EXPECT_EQ(m_person.faults, "") << "the person:\n" << Walk();
}

// The narrow frame driven through the orders of the input's tabs, the
// frame's "Eingabe"/"Vorschau" and the preview's tabs: each window comes
// back as the person left it, page and focus, whatever was done in the
// other; the wheel scrolls the printout; Escape leaves the file byte for
// byte.
TEST_F(HostPersonNarrowScreen, EachWindowComesBackAsItWasLeft) {
  for (const NarrowCase& c : kNarrowCases) {
    SCOPED_TRACE(c.module);
    const std::string file = m_dir.Os(std::string(c.module) + ".qrx");
    hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, c.example, c.module, 0);
    const std::string before = QorReadFile(file);
    const std::string page = std::string("main:") + c.page;
    const std::vector<std::string> actions = {
        page, "cell", "frame:1", "preview:Vorschau Ausgabe", "printout", "frame:0", "main:Ergebnisse", page,
        "frame:1", "preview:Ergebnis Ausgabe", "frame:0", "cell", "frame:1", "preview:Vorschau Ausgabe", "frame:0",
        "main:Ergebnisse", "frame:1", "preview:2D - Ansicht", "preview:Vorschau Ausgabe", "frame:0", page, "frame:1"};
    Person& p = NewPerson();
    NarrowModel model;
    p.steps.push_back([&p, &model] { NarrowCheck(p, model, "opening"); });
    for (const std::string& action : actions) {
      p.steps.push_back([&p, &model, action] { NarrowAct(p, model, action); });
      p.steps.push_back([&p, &model, action] { NarrowCheck(p, model, action); });
    }
    p.steps.push_back([&p] { p.Key(XK_Escape); });
    Edit(file, 60);
    EXPECT_EQ(p.faults, "");
    EXPECT_EQ(QorReadFile(file), before) << "the position changed";
  }
}

// A cell being edited keeps its editor across "Vorschau" and "Eingabe":
// the value typed is taken while the preview shows (its sketch shows it),
// and back on the input the editor is open again on the same cell, with
// the text typed and the caret where it stood, so the next digit typed
// goes on the number. A Murdetail grid cell and a Murcheck field.
TEST_F(HostPersonNarrowScreen, AnOpenEditorKeepsItsTextAndCaret) {
  for (const NarrowCase& c : kNarrowCases) {
    SCOPED_TRACE(c.module);
    const std::string file = StartCase(c);
    const std::string before = QorReadFile(file);
    Person& p = m_person;
    NarrowModel model;
    auto grid = std::make_shared<HWND>(HWND{NULL});
    auto cell = std::make_shared<CCellID>();
    // The editor open on the cell, its text and caret; "" when so.
    auto editorAsLeft = [grid, cell](const std::string& text) {
      HWND focus = ::GetFocus();
      if (!*grid || !focus || focus != QorGridEditor(*grid)) return "the focus is on " + (focus ? Named(focus) : "nothing");
      if (GridOf(*grid)->GetEditCell() != *cell) return std::string("the editor is open on another cell");
      if (hosttest::WindowText(focus) != text) return "the editor shows \"" + hosttest::WindowText(focus) + "\"";
      DWORD from = 0, to = 0;
      ::SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      if (from != text.size() || to != text.size())
        return "the caret stands at " + std::to_string(from) + "-" + std::to_string(to);
      return std::string();
    };
    const std::string page = std::string("main:") + c.page;
    p.steps = {
        [&p, &model, page] { NarrowAct(p, model, page); },
        [&p, &model] { NarrowAct(p, model, "cell"); },
        [&p] { p.Type("0.16"); },
        [&p, grid, cell, editorAsLeft] {
          *grid = ::GetParent(::GetFocus());
          if (CGridCtrl* g = GridOf(*grid)) *cell = g->GetEditCell();
          if (const std::string seen = editorAsLeft("0.16"); !seen.empty()) p.faults += "typed: " + seen + "\n";
        },
        [&p, &model] { NarrowAct(p, model, "frame:1"); },
        [&p, &model] { NarrowAct(p, model, "frame:0"); },
        [&p, editorAsLeft] {
          if (const std::string seen = editorAsLeft("0.16"); !seen.empty()) p.faults += "back on the input: " + seen + "\n";
        },
        [&p] { p.Type("5"); },
        [&p, editorAsLeft] {
          if (const std::string seen = editorAsLeft("0.165"); !seen.empty()) p.faults += "typed on: " + seen + "\n";
        },
        [&p] { p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL)); },
        [&p] { p.Key(XK_n); },   // "Änderungen speichern?" "Nein"
    };
    Edit(file, 60);
    EXPECT_EQ(p.faults, "");
    EXPECT_EQ(QorReadFile(file), before) << "the position changed";
  }
}

// Escape in an editor that "Vorschau" and "Eingabe" closed and opened
// again brings back the value the cell had before the person began to
// type, as it does without the switch: the preview showed the typed value
// meanwhile, the dialog takes the old one back, and Abbrechen then asks
// nothing and leaves the file byte for byte. A cell of each module's input
// page that takes a number.
TEST_F(HostPersonNarrowScreen, EscapeAfterTheSwitchBringsBackTheValueFromBefore) {
  const NarrowCase cases[] = {{"M4 Flachsturz Fenster.qrx", "M4", "Flachsturz"},
                              {"M2 Aussenwand Wind.qrx", "M2", "Geschoss oberhalb"},
                              {"M1 Kellerwand Erddruck.qrx", "M1", "Geschoss oberhalb"},
                              {"M3 Bogen Kellertuer.qrx", "M3", "Gewölbe"},
                              {"M5 Sturz Innentuer.qrx", "M5", "Sturz"},
                              {"M6 Ringbalken Giebel.qrx", "M6", "Ringbalken"},
                              {"M7 Bewehrter Pfeiler.qrx", "M7", "Bewehrtes Mauerwerk"}};
  for (const NarrowCase& c : cases) {
    SCOPED_TRACE(c.module);
    const std::string file = StartCase(c);
    const std::string before = QorReadFile(file);
    Person& p = m_person;
    NarrowModel model;
    struct Seen {
      HWND grid = NULL;
      CCellID cell;
      std::string old;
    };
    auto seen = std::make_shared<Seen>();
    auto cellText = [seen] { return std::string(GridOf(seen->grid)->GetItemText(seen->cell.row, seen->cell.col)); };
    const std::string page = std::string("main:") + c.page;
    p.steps = {
        [&p, &model, page] { NarrowAct(p, model, page); },
        [&p] {   // the first cell that holds a length, a load: a number with decimals
          std::vector<HWND> grids;
          CollectGrids(hosttest::MainDialogOf(p.frame), grids);
          for (HWND g : grids) {
            CGridCtrl* grid = GridOf(g);
            for (int r = grid->GetFixedRowCount(); r < grid->GetRowCount(); ++r)
              for (int c = grid->GetFixedColumnCount(); c < grid->GetColumnCount(); ++c)
                if (grid->IsCellEditable(r, c) && grid->IsCellVisible(r, c) &&
                    !dynamic_cast<CGridCellCombo*>(grid->GetCell(r, c)) &&
                    std::string(grid->GetItemText(r, c)).find('.') != std::string::npos) {
                  RECT cell{};
                  grid->GetCellRect(r, c, &cell);
                  p.Click(g, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                  return;
                }
          }
          p.faults += "no cell with a decimal number\n";
        },
        [&p] { p.Type("1.6"); },
        [&p, seen] {   // the cell keeps its text until the edit ends
          seen->grid = ::GetParent(::GetFocus());
          CGridCtrl* grid = GridOf(seen->grid);
          if (!grid) {
            p.faults += "no cell editor opened\n";
            p.steps.clear();
            p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
            return;
          }
          seen->cell = grid->GetEditCell();
          seen->old = grid->GetItemText(seen->cell.row, seen->cell.col);
          p.seen.push_back("cell \"" + seen->old + "\"");
        },
        [&p, &model] { NarrowAct(p, model, "frame:1"); },
        [&p, seen, cellText] {
          if (cellText() == seen->old) p.faults += "the preview shows the old value \"" + seen->old + "\"\n";
        },
        [&p, &model] { NarrowAct(p, model, "frame:0"); },
        [&p] {
          if (hosttest::WindowText(::GetFocus()) != "1.6") p.faults += "no editor with \"1.6\" open again\n";
          p.Key(XK_Escape);
        },
        [&p, seen, cellText] {
          // A closed cell may show its value with a unit ("2.750 m" for "2.75").
          if (std::strtod(cellText().c_str(), nullptr) != std::strtod(seen->old.c_str(), nullptr))
            p.faults += "after Escape the cell shows \"" + cellText() + "\", not \"" + seen->old + "\"\n";
          CQorUIDriver::Instance().ScriptMessageBoxAnswer(IDNO, "Änderungen speichern?");
          p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL));
        },
    };
    const std::string said = Edit(file, 60);
    EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
    EXPECT_NE(said.find("unchanged"), std::string::npos) << said;
    for (const QorShownMessageBox& box : CQorUIDriver::Instance().MessageBoxes())
      EXPECT_EQ(box.text.find("Änderungen speichern?"), std::string::npos) << "Abbrechen asked: " << box.text;
    EXPECT_EQ(QorReadFile(file), before) << "the position changed";
  }
}

// The tree item whose text holds `words`, and its text; NULL when none.
HTREEITEM TreeItemWith(HWND tree, const std::string& words, std::string* text) {
  std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM item) -> HTREEITEM {
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      char buffer[512] = {};
      TVITEMA tv{};
      tv.mask = TVIF_TEXT;
      tv.hItem = item;
      tv.pszText = buffer;
      tv.cchTextMax = sizeof buffer;
      ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
      if (std::string(buffer).find(words) != std::string::npos) {
        *text = buffer;
        return item;
      }
      ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
      const auto child = reinterpret_cast<HTREEITEM>(
          ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
      if (HTREEITEM found = walk(child)) return found;
    }
    return NULL;
  };
  return walk(reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

// "Zum Eingabefeld springen" from a message the input check shows on
// "Ergebnis Ausgabe" of the preview: the frame shows the input, the
// pop-up that holds the value opens over it with the focus on the value's
// cell, and what the person types lands there. A new M2 under the
// Eurocode's national annex, whose unit weight is not given.
TEST_F(HostPersonNarrowScreen, TheJumpFromTheResultsShowsTheInputAndItsCell) {
  const std::string file = m_dir.Os("M2.qrx");
  std::ostringstream out, err;
  ASSERT_EQ(HostNewPosition(file, "WAND/M2", out, err), 0) << err.str();
  {
    const int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(doc, 0);
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm", 36);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  Person& p = m_person;
  NarrowModel model;
  auto popup = std::make_shared<HWND>(HWND{NULL});
  p.steps = {
      [&p, &model] { NarrowAct(p, model, "frame:1"); },
      [&p, &model] { NarrowAct(p, model, "preview:Ergebnis Ausgabe"); },
      [&p] {
        HWND list = hosttest::PopupOver(p.frame);
        HWND tree = list ? ::GetDlgItem(list, IDC_PLAU_TREE) : NULL;
        std::string text;
        HTREEITEM item = tree ? TreeItemWith(tree, "Mauerwerksgewicht", &text) : NULL;
        if (!item) {
          p.faults += "no message names the unit weight\n";
          p.steps.clear();
          p.Key(XK_Escape);
          return;
        }
        p.seen.push_back("message " + text);
        RECT r{};
        *reinterpret_cast<HTREEITEM*>(&r) = item;
        ::SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        p.Click(tree, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      },
      [&p] { p.ClickMiddle(::GetDlgItem(hosttest::PopupOver(p.frame), IDC_PLAU_JUMP)); },
      [&p, popup] {
        CHostFrame* frame = dynamic_cast<CHostFrame*>(CWnd::FromHandlePermanent(p.frame));
        if (frame && frame->ShowsPreview()) p.faults += "the frame shows the preview under the pop-up\n";
        *popup = hosttest::PopupOver(p.frame);
        CGridCtrl* grid = GridOf(::GetFocus());
        if (!*popup || !grid || !::IsChild(*popup, ::GetFocus())) {
          p.faults += "the focus is not in the pop-up's grid\n";
          return;
        }
        const CCellID cell = grid->GetFocusCell();
        const std::string label = cell.IsValid() ? std::string(grid->GetItemText(cell.row, 0)) : "";
        if (label != "Mauerwerksgewicht") p.faults += "the focus is on the cell of \"" + label + "\"\n";
      },
      [&p] { p.Type("14"); },
      [&p] { p.Key(XK_Return); },
      [&p, popup] {
        if (*popup && ::IsWindow(*popup)) p.ClickMiddle(::GetDlgItem(*popup, IDOK));
      },
      [&p] { p.ClickMiddle(::GetDlgItem(p.frame, IDOK)); },
  };
  Edit(file, 60);
  EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
  bool typed = false;   // the verified storey's material holds the 14
  for (const auto& [key, value] : hosttest::PositionInput(file))
    typed = typed || (key.starts_with("input/nago[0]/mateEC") && key.ends_with("@gWall") && value == "14");
  EXPECT_TRUE(typed) << "the person:\n" << Walk();
}

}  // namespace
}  // namespace hostperson
