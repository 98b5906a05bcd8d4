// A person at an X display (hostperson.h) with a pop-up open: the pop-up
// owns the input until it closes. A click behind it (on the frame's empty
// spot, on the button that opened it, on the frame's OK) does nothing and
// is not kept for later; the pop-up stays over the frame; no second copy
// opens; the pop-up's "Abbrechen" then leaves the frame open, the focus on
// the button that opened it, and the position as it was.
#include <commctrl.h>
#include <qorxdisplay.h>
#include <windows.h>

#include "hostperson.h"
#include "positions.h"
#include "qortest.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <strings.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hostperson {
namespace {

// Whether the X server stacks the window over the other.
bool StackedOver(Person& p, HWND upper, HWND lower) {
  const Window up = QorXWindowId(p.screen, upper), low = QorXWindowId(p.screen, lower);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!up || !low || !XQueryTree(p.hand, DefaultRootWindow(p.hand), &root, &parent, &children, &count)) return false;
  int upAt = -1, lowAt = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == up) upAt = static_cast<int>(i);
    if (children[i] == low) lowAt = static_cast<int>(i);
  }
  XFree(children);
  return upAt > lowAt && lowAt >= 0;
}

// A client point of the window whose screen point lies outside the
// pop-up, searched from the middle outwards; false when the pop-up covers
// it all.
bool UncoveredPoint(HWND window, HWND popup, POINT* point) {
  RECT r{}, cover{};
  ::GetClientRect(window, &r);
  ::GetWindowRect(popup, &cover);
  const POINT middle{r.right / 2, r.bottom / 2};
  for (int dy = 0; dy <= r.bottom / 2; dy += 2)
    for (int dx = 0; dx <= r.right / 2; dx += 2)
      for (const POINT at : {POINT{middle.x - dx, middle.y - dy}, POINT{middle.x + dx, middle.y + dy}}) {
        POINT screen = at;
        ::ClientToScreen(window, &screen);
        if (!::PtInRect(&cover, screen)) {
          *point = at;
          return true;
        }
      }
  return false;
}

// The frame's own empty spot beside its buttons: the strip left of OK.
POINT FrameQuietPoint(HWND frame) {
  RECT ok{};
  ::GetWindowRect(::GetDlgItem(frame, IDOK), &ok);
  POINT at{ok.left - 40, (ok.top + ok.bottom) / 2};
  ::ScreenToClient(frame, &at);
  return at;
}

// The button's pop-up, pressed on behind: the frame's empty spot, the
// button again, the frame's OK; each time the one pop-up must stay open
// over the frame and the frame stay open; then the pop-up's "Abbrechen".
void PressBehind(Person& p, HWND button, const std::string& name) {
  auto popup = std::make_shared<HWND>(HWND{NULL});
  auto check = [&p, popup, name](const std::string& after) {
    return [&p, popup, name, after] {
      const std::vector<HWND> open = hosttest::PopupsOver(p.frame);
      if (!p.frame) p.faults += name + ": after " + after + " the edit ended\n";
      else if (open.size() != 1 || open[0] != *popup)
        p.faults += name + ": after " + after + " " + std::to_string(open.size()) + " pop-ups are open\n";
      else if (!StackedOver(p, *popup, p.frame))
        p.faults += name + ": after " + after + " the pop-up lies behind the frame\n";
    };
  };
  p.Next({
      [&p, button, name] {
        p.seen.push_back(name);
        p.ClickMiddle(button);
      },
      [&p, popup, name] {
        *popup = hosttest::PopupOver(p.frame);
        if (!*popup) p.faults += name + ": no pop-up opened\n";
      },
      [&p, popup] {
        if (*popup) p.Click(p.frame, FrameQuietPoint(p.frame));
      },
      check("a click on the frame's empty spot"),
      [&p, popup, button, name] {
        POINT at{};
        if (!*popup || !::IsWindow(button)) return;
        if (UncoveredPoint(button, *popup, &at)) p.Click(button, at);
        else p.seen.push_back(name + ": the pop-up covers its button");
      },
      check("a second click on the button"),
      [&p, popup] {
        if (*popup) p.ClickMiddle(::GetDlgItem(p.frame, IDOK));
      },
      check("a click on the frame's OK"),
      [&p, popup, name] {
        HWND cancel = *popup && ::IsWindow(*popup) ? ::GetDlgItem(*popup, IDCANCEL) : NULL;
        if (cancel) p.ClickMiddle(cancel);
        else if (*popup) p.faults += name + ": the pop-up has no \"Abbrechen\"\n";
      },
      [&p, button, name] {
        if (!p.frame) p.faults += name + ": the pop-up's \"Abbrechen\" ended the edit\n";
        else if (::GetFocus() != button)
          p.faults += name + ": after the pop-up closed the focus is on " +
                      (::GetFocus() ? ControlName(::GetFocus()) : std::string("nothing")) +
                      ", not on the button that opened it\n";
        CloseWithOk(p);   // whatever else is still open
      },
  });
}

class HostPersonPopups : public HostPerson, public ::testing::WithParamInterface<std::string> {};

// Every input button of every page of a module's example.
TEST_P(HostPersonPopups, APopupOwnsTheInputUntilItCloses) {
  const std::string file = m_dir.Os("pos.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, GetParam(), GetParam().substr(0, 2), 0);
  const auto before = hosttest::PositionInput(file);
  ASSERT_FALSE(before.empty());
  Person& p = m_person;
  p.steps.push_back([&p] {
    EachTab(p, 0, [&p](const std::string& caption) {
      std::vector<std::function<void()>> next;
      for (HWND button : hosttest::PageInputButtons(hosttest::MainDialogOf(p.frame)))
        next.push_back([&p, button, caption] { PressBehind(p, button, caption + " / " + hosttest::WindowText(button)); });
      p.Next(std::move(next));
    });
  });
  // The walk ends with the frame's OK, which saves what the pop-ups'
  // "Abbrechen" left: the position as it was.
  ASSERT_EQ(Edit(file, 120), "") << "the person:\n" << Walk();
  EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
  size_t popups = 0;
  for (const std::string& s : p.seen) popups += s.find(" / ") != std::string::npos;
  EXPECT_GT(popups, 0u) << Walk();
  EXPECT_EQ(hosttest::InputChanges(before, hosttest::PositionInput(file)), "") << "the person:\n" << Walk();
}

INSTANTIATE_TEST_SUITE_P(Murcheck, HostPersonPopups,
                         ::testing::Values("M2 Aussenwand Wind.qrx"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return hosttest::ExampleTestName(info.param);
                         });
INSTANTIATE_TEST_SUITE_P(Murdetail, HostPersonPopups,
                         ::testing::Values("M3 Bogen Kellertuer.qrx", "M4 Flachsturz Fenster.qrx",
                                           "M5 Sturz Innentuer.qrx", "M6 Ringbalken Giebel.qrx",
                                           "M7 Bewehrter Pfeiler.qrx", "M8 Auflager Unterzug.qrx",
                                           "M9 Teilflaeche Stuetze.qrx"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return hosttest::ExampleTestName(info.param);
                         });

}  // namespace
}  // namespace hostperson
