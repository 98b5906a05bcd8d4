// Finding the host's windows in the edit frame: the main dialog sits in the
// scrolling pane at the frame's left edge, the preview beside it.
#pragma once

#include <HostWindows.h>
#include <qwindisplay.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace hosttest {


// What a scripted person does in the edit frame: steps run one per wait of
// the host's loop, each may add further steps; the frame once it shows.
struct Script {
  std::deque<std::function<void()>> steps;
  HWND frame = NULL;                // the host's frame once shown
  int waits = 0;                    // how often the loop waited
  std::vector<std::string> seen;    // what the person opened, for messages
};

// A stand-in display that plays a script: the loop ends when it runs dry.
class CScriptedDisplay : public CQorDisplay {
 public:
  explicit CScriptedDisplay(Script& script) : m_script(script) {}
  bool WaitForInput(int) override {
    ++m_script.waits;
    if (m_script.steps.empty()) return false;
    auto step = std::move(m_script.steps.front());
    m_script.steps.pop_front();
    step();
    return true;
  }
  void TopLevelChanged(HWND window) override {
    char caption[256] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    if (::IsWindowVisible(window) && std::string(caption).ends_with(" - borvik2005")) m_script.frame = window;
  }
  void TopLevelDestroyed(HWND window) override {
    if (m_script.frame == window) m_script.frame = NULL;
  }

 private:
  Script& m_script;
};

// The main dialog: the window with tabs in the pane at the frame's left edge.
inline HWND MainDialogOf(HWND frame) {
  // A frame of this process: the dialog its pane holds (a stacked frame
  // keeps the hidden one at the same place).
  if (CHostFrame* host = dynamic_cast<CHostFrame*>(CWnd::FromHandlePermanent(frame)))
    return ::GetWindow(host->Pane().GetSafeHwnd(), GW_CHILD);
  for (HWND c = ::GetWindow(frame, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    ::GetWindowRect(c, &r);
    POINT p{r.left, r.top};
    ::ScreenToClient(frame, &p);
    if (p.x != 0 || p.y != 0) continue;
    for (HWND d = ::GetWindow(c, GW_CHILD); d; d = ::GetWindow(d, GW_HWNDNEXT))
      if (!HostTabControls(d).empty()) return d;
  }
  return NULL;
}

// The preview: the window with tabs in the frame's other pane.
inline HWND PreviewOf(HWND frame) {
  if (CHostFrame* host = dynamic_cast<CHostFrame*>(CWnd::FromHandlePermanent(frame)))
    return ::GetWindow(host->PreviewPane().GetSafeHwnd(), GW_CHILD);
  HWND main = MainDialogOf(frame);
  for (HWND c = ::GetWindow(frame, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    for (HWND d = ::GetWindow(c, GW_CHILD); d; d = ::GetWindow(d, GW_HWNDNEXT))
      if (d != main && !HostTabControls(d).empty()) return d;
  return NULL;
}

// The pop-ups open over the frame: the visible top-level windows other
// than it, in the window system's order.
inline std::vector<HWND> PopupsOver(HWND frame) {
  struct Search {
    HWND frame;
    std::vector<HWND> found;
  } search{frame, {}};
  ::EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (w == s->frame || !::IsWindowVisible(w)) return TRUE;
        char name[64] = {};
        ::GetClassNameA(w, name, sizeof name);
        // A drop-down list of a combo box is a top-level window too.
        if (std::string(name) != "ComboLBox") s->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The pop-up open over the frame (the first, when more are open).
inline HWND PopupOver(HWND frame) {
  const std::vector<HWND> popups = PopupsOver(frame);
  return popups.empty() ? NULL : popups.front();
}

}  // namespace hosttest
