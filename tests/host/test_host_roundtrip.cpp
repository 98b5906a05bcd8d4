// The round trip through the host's `edit`, as a property of the whole
// system: a position opened in the edit frame and closed with OK without a
// change keeps every input value and its verdict; so does a person who
// clicks through every page of the main dialog and every pop-up its pages'
// buttons open, closing each with OK. One table over every example, a new
// position of every module filled in with the example's figures, and every
// example under each norm code (9, 10, 35, 36).
//
// The edit runs in the test's process with a stand-in display whose person
// plays posted clicks, through the plug-ins' own paths (the host's frame,
// "SetData", the pages, "GetData"). The input is compared attribute by
// attribute, the verdict by `calc` on a copy before and after.
#include <Host.h>
#include <HostWindows.h>
#include <commctrl.h>
#include <qrdom.h>
#include <qwindisplay.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinui.h>
#include <windows.h>

#include "editframe.h"
#include "hostprocess.h"
#include "positions.h"
#include "qortest.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string RoundTripProgram() { return QorPrivateStage() + "/bin/borvik2005"; }

// ---------------------------------------------------------------- the person

using RoundTripScript = hosttest::Script;
using CRoundTripDisplay = hosttest::CScriptedDisplay;

using hosttest::WindowText;

void RoundTripClick(HWND window) {
  if (!::IsWindow(window)) return;
  RECT r{};
  ::GetClientRect(window, &r);
  LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageA(window, WM_LBUTTONUP, 0, at);
}

// Closes whatever pop-up is open with OK (a question with "Nein", a box
// without OK with its cancel button), until none is left.
void RoundTripCloseWithOk(RoundTripScript& s, int tries = 0) {
  HWND popup = hosttest::PopupOver(s.frame);
  if (!popup) return;
  ASSERT_LT(tries, 10) << "the pop-up \"" << WindowText(popup) << "\" does not close";
  s.seen.push_back("pop-up " + WindowText(popup));
  HWND button = ::GetDlgItem(popup, IDOK);
  if (!button || !::IsWindowVisible(button)) button = ::GetDlgItem(popup, IDNO);
  if (!button || !::IsWindowVisible(button)) button = ::GetDlgItem(popup, IDCANCEL);
  if (button) RoundTripClick(button);
  else ::PostMessageA(popup, WM_CLOSE, 0, 0);
  s.steps.push_front([&s, tries] { RoundTripCloseWithOk(s, tries + 1); });
}

// Every tab of the preview in turn (the output tab takes the main dialog's
// input and builds the result document).
void RoundTripVisitPreviewTab(RoundTripScript& s, int tab) {
  HWND preview = hosttest::PreviewOf(s.frame);
  if (!preview) return;
  HWND tabs = HostTabControls(preview)[0];
  int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  if (tab >= count) return;
  RECT r{};
  ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageA(tabs, WM_LBUTTONUP, 0, at);
  s.seen.push_back("preview tab " + HostTabCaption(tabs, tab));
  s.steps.push_front([&s, tab] { RoundTripVisitPreviewTab(s, tab + 1); });
  s.steps.push_front([&s] { RoundTripCloseWithOk(s); });
}

// The masonry wall's command menu ("Zusatzfunktionen", a button of the main
// dialog itself): its first command opens the pop-up of all effective
// widths, picked with the keys (Down, Enter) as a person may; the other
// commands change the position by intent and are left alone.
void RoundTripVisitCommandMenu(RoundTripScript& s) {
  HWND main = hosttest::MainDialogOf(s.frame);
  HWND button = NULL;
  for (HWND c = ::GetWindow(main, GW_CHILD); c && !button; c = ::GetWindow(c, GW_HWNDNEXT))
    if (WindowText(c) == "Zusatzfunktionen" && ::IsWindowVisible(c)) button = c;
  if (!button) return;
  s.seen.push_back("button Zusatzfunktionen");
  RoundTripClick(button);
  s.steps.push_front([&s] { RoundTripCloseWithOk(s); });
  s.steps.push_front([&s] {
    HWND menu = hosttest::PopupOver(s.frame);
    ASSERT_NE(menu, nullptr) << "no command menu";
    s.seen.push_back("menu, first command");
    for (UINT key : {VK_DOWN, VK_RETURN}) {
      ::PostMessageA(menu, WM_KEYDOWN, key, 1);
      ::PostMessageA(menu, WM_KEYUP, key, 0xC0000001);
    }
  });
}

// Every tab of the main dialog in turn; on each, every input button, each
// pop-up closed with OK. Steps are added as the pages show what they hold.
// Then the command menu's pop-up and the preview's tabs.
void RoundTripVisitTab(RoundTripScript& s, int tab) {
  HWND main = hosttest::MainDialogOf(s.frame);
  ASSERT_NE(main, nullptr);
  HWND tabs = HostTabControls(main)[0];
  int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  if (tab >= count) {
    s.steps.push_front([&s] { RoundTripVisitPreviewTab(s, 0); });
    RoundTripVisitCommandMenu(s);
    return;
  }
  RECT r{};
  ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
  ::PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  ::PostMessageA(tabs, WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  s.seen.push_back("tab " + HostTabCaption(tabs, tab));
  s.steps.push_front([&s, tab] {
    RoundTripCloseWithOk(s);   // a page that asks when it opens
    std::vector<std::function<void()>> next;
    for (HWND button : hosttest::PageInputButtons(hosttest::MainDialogOf(s.frame))) {
      next.push_back([&s, button] {
        s.seen.push_back("button " + WindowText(button));
        RoundTripClick(button);
      });
      next.push_back([&s] { RoundTripCloseWithOk(s); });
    }
    next.push_back([&s, tab] { RoundTripVisitTab(s, tab + 1); });
    for (auto it = next.rbegin(); it != next.rend(); ++it) s.steps.push_front(std::move(*it));
  });
}

// ---------------------------------------------------------------- the positions

using RoundTripKind = hosttest::PositionKind;

struct RoundTripRow {
  std::string name;   // the test's name
  RoundTripKind kind;
  std::string example;
  std::string module;
  int norm = 0;
  bool clickThrough = false;
};

void PrintTo(const RoundTripRow& row, std::ostream* os) { *os << row.name; }

std::vector<RoundTripRow> RoundTripRows() {
  std::vector<RoundTripRow> rows;
  auto add = [&rows](RoundTripRow row) {
    for (bool walk : {false, true}) {
      row.clickThrough = walk;
      RoundTripRow r = row;
      r.name += walk ? "_EveryPageAndPopup" : "_Ok";
      rows.push_back(r);
    }
  };
  for (const std::string& e : hosttest::ExampleNames())
    add({hosttest::ExampleTestName(e), RoundTripKind::kExample, e, e.substr(0, 2)});
  for (int m = 1; m <= 9; ++m) {
    std::string module = "M" + std::to_string(m);
    add({"New_" + module, RoundTripKind::kNew, hosttest::ExampleOf(module), module});
    for (int norm : {9, 10, 35, 36})
      add({"Norm" + std::to_string(norm) + "_" + module, RoundTripKind::kNorm, hosttest::ExampleOf(module), module,
           norm});
  }
  return rows;
}

class HostRoundTrip : public QorTestFolder, public ::testing::WithParamInterface<RoundTripRow> {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(RoundTripProgram()).c_str());
  }

  // The position of the row in the test's folder.
  std::string Make(const RoundTripRow& row) {
    std::string file = m_dir.Os("pos.qrx");
    hosttest::MakePosition(file, row.kind, QOR_EXAMPLES_DIR, row.example, row.module, row.norm);
    return file;
  }

  std::string Verdict(const std::string& file) { return hosttest::PositionVerdict(file, m_dir.Os("calc")); }

  // Opens the position in the edit frame; the person does what the row
  // says and ends with OK.
  std::string Edit(const std::string& file, bool clickThrough, std::vector<std::string>* seen) {
    RoundTripScript s;
    if (clickThrough) s.steps.push_back([&s] { RoundTripVisitTab(s, 0); });
    s.steps.push_back([&s] { RoundTripClick(::GetDlgItem(s.frame, IDOK)); });
    std::ostringstream out, err;
    int code = HostEditPosition(
        file, [&](std::string*) { return std::unique_ptr<CQorDisplay>(new CRoundTripDisplay(s)); }, out, err);
    *seen = s.seen;
    EXPECT_TRUE(s.steps.empty()) << "the edit ended before the person did";
    return code == 0 && out.str().find("  saved") != std::string::npos ? "" : out.str() + err.str();
  }
};

TEST_P(HostRoundTrip, OkWithoutAChangeKeepsTheInputAndTheVerdict) {
  const RoundTripRow& row = GetParam();
  const std::string file = Make(row);
  const auto before = hosttest::PositionInput(file);
  ASSERT_FALSE(before.empty());
  const std::string verdictBefore = Verdict(file);

  std::vector<std::string> seen;
  const std::string failed = Edit(file, row.clickThrough, &seen);
  ASSERT_EQ(failed, "");
  std::string walk;
  for (const std::string& s : seen) walk += "  " + s + "\n";

  const std::string changes = hosttest::InputChanges(before, hosttest::PositionInput(file));
  const std::string verdictAfter = Verdict(file);
  EXPECT_EQ(changes, "") << "the person:\n" << walk;
  EXPECT_EQ(verdictAfter, verdictBefore) << "the person:\n" << walk;
  if (row.clickThrough) {
    EXPECT_GT(seen.size(), 3u) << walk;
  }
}

// A calculated example opened and closed with OK at once stays as its
// calculation left it, byte for byte, and so its result document stays
// current: the control page shown again (its norm radios set from the
// position) is no change of norm that would ask for a new calculation.
TEST_F(HostRoundTrip, ACalculatedExampleClosedWithOkStaysCalculated) {
  namespace fs = std::filesystem;
  for (const std::string& example : hosttest::ExampleNames()) {
    SCOPED_TRACE(example);
    const std::string file = m_dir.Os("calculated.qrx");
    fs::remove(file);
    fs::remove(m_dir.Os("calculated.rtf"));
    fs::copy_file(std::string(QOR_EXAMPLES_DIR) + "/" + example, file);
    std::ostringstream out, err;
    ASSERT_EQ(RunHost({"calc", file}, out, err), 0) << out.str() << err.str();
    const std::string calculated = QorReadFile(file);

    std::vector<std::string> seen;
    ASSERT_EQ(Edit(file, false, &seen), "");
    EXPECT_EQ(QorReadFile(file), calculated) << "OK without a change rewrote the position";
    std::ostringstream listed, listErr;
    RunHost({"list", m_dir.Os("")}, listed, listErr);
    EXPECT_NE(listed.str().find("calculated.qrx  WAND/" + example.substr(0, 2) + "  2020.02  calculated"),
              std::string::npos)
        << listed.str();
  }
}

// An example as shipped, opened and closed with OK at once, is written back
// byte for byte: the examples hold everything the plug-ins write on OK (the
// masonry walls' load combinations among it), so a look at one leaves no
// change behind.
TEST_F(HostRoundTrip, AnExampleClosedWithOkStaysAsShipped) {
  namespace fs = std::filesystem;
  for (const std::string& example : hosttest::ExampleNames()) {
    SCOPED_TRACE(example);
    const std::string file = m_dir.Os("shipped.qrx");
    fs::remove(file);
    fs::copy_file(std::string(QOR_EXAMPLES_DIR) + "/" + example, file);
    const std::string shipped = QorReadFile(file);

    std::vector<std::string> seen;
    ASSERT_EQ(Edit(file, false, &seen), "");
    EXPECT_EQ(QorReadFile(file), shipped) << "OK without a change rewrote the example";
  }
}

// A new position of each module, opened as `new` made it and closed with OK
// at once, is written back byte for byte: `new` writes what the plug-in
// writes on OK (a simplified-method wall says so, as its module does).
TEST_F(HostRoundTrip, ANewPositionClosedWithOkStaysAsMade) {
  namespace fs = std::filesystem;
  for (int m = 1; m <= 9; ++m) {
    const std::string module = "M" + std::to_string(m);
    SCOPED_TRACE(module);
    const std::string file = m_dir.Os("new" + module + ".qrx");
    std::ostringstream out, err;
    ASSERT_EQ(HostNewPosition(file, "WAND/" + module, out, err), 0) << err.str();
    const std::string made = QorReadFile(file);

    std::vector<std::string> seen;
    ASSERT_EQ(Edit(file, false, &seen), "");
    EXPECT_EQ(QorReadFile(file), made) << "OK without a change rewrote the new position";
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, HostRoundTrip, ::testing::ValuesIn(RoundTripRows()),
                         [](const ::testing::TestParamInfo<RoundTripRow>& info) { return info.param.name; });

}  // namespace
