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

void RoundTripClick(HWND window) {
  if (!::IsWindow(window)) return;
  RECT r{};
  ::GetClientRect(window, &r);
  LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageA(window, WM_LBUTTONUP, 0, at);
}

std::string RoundTripText(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// Buttons that do not open an input pop-up: the command menu, the result
// document's and the output program's commands.
const std::set<std::string> kRoundTripNotInputButtons = {"Zusatzfunktionen", "Ergebnisdokument erzeugen",
                                                         "Dateien öffnen", "bearbeiten", "drucken"};

// The visible, enabled push buttons on the shown pages of the main dialog.
std::vector<HWND> RoundTripPageButtons(HWND main) {
  std::vector<HWND> buttons;
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(page)) continue;
    for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char name[32] = {};
      ::GetClassNameA(c, name, sizeof name);
      if (strcasecmp(name, "Button") != 0 || !::IsWindowVisible(c) || !::IsWindowEnabled(c)) continue;
      LONG type = ::GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK;
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
      if (kRoundTripNotInputButtons.count(RoundTripText(c))) continue;
      buttons.push_back(c);
    }
  }
  return buttons;
}

// Closes whatever pop-up is open with OK (a question with "Nein", a box
// without OK with its cancel button), until none is left.
void RoundTripCloseWithOk(RoundTripScript& s, int tries = 0) {
  HWND popup = hosttest::PopupOver(s.frame);
  if (!popup) return;
  ASSERT_LT(tries, 10) << "the pop-up \"" << RoundTripText(popup) << "\" does not close";
  s.seen.push_back("pop-up " + RoundTripText(popup));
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
    if (RoundTripText(c) == "Zusatzfunktionen" && ::IsWindowVisible(c)) button = c;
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
    for (HWND button : RoundTripPageButtons(hosttest::MainDialogOf(s.frame))) {
      next.push_back([&s, button] {
        s.seen.push_back("button " + RoundTripText(button));
        RoundTripClick(button);
      });
      next.push_back([&s] { RoundTripCloseWithOk(s); });
    }
    next.push_back([&s, tab] { RoundTripVisitTab(s, tab + 1); });
    for (auto it = next.rbegin(); it != next.rend(); ++it) s.steps.push_front(std::move(*it));
  });
}

// ---------------------------------------------------------------- the positions

// The input of a position, one entry per attribute: "input/nago[0]/mate[0]@fk".
std::map<std::string, std::string> RoundTripInput(const std::string& file) {
  std::map<std::string, std::string> values;
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  if (!doc) return values;
  std::function<void(int, const std::string&)> walk = [&](int elem, const std::string& path) {
    for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a))
      values[path + "@" + QRDOM_GetAttrNameByHandle(a)] = QRDOM_GetStringByHandle(a);
    std::map<std::string, int> seen;
    for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) {
      std::string name = QRDOM_GetElementName(c);
      walk(c, path + "/" + name + "[" + std::to_string(seen[name]++) + "]");
    }
  };
  int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
  if (input) walk(input, "input");
  QRDOM_CloseDoc(doc);
  return values;
}

// Every value that differs, one line each.
std::string RoundTripChanges(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after) {
  // The names of the sketch pictures the results page writes for the
  // result document (the page is part of the walk); no engine reads them.
  const std::set<std::string> pictures = {"input/steu[0]@skizze2d_datei", "input/steu[0]@skizze3d_datei"};
  // The load-combination settings: every save of a position that a plug-in
  // read writes them, their defaults where the file had none (as the
  // examples, written without reading). No engine of the wall programs
  // reads them; a stored one that changes still counts.
  const std::string combinations = "input/lastUeberlagerung[";
  std::string changes;
  for (const auto& [key, value] : before) {
    if (pictures.count(key)) continue;
    auto it = after.find(key);
    if (it == after.end()) changes += key + ": " + value + " -> (gone)\n";
    else if (it->second != value) changes += key + ": " + value + " -> " + it->second + "\n";
  }
  for (const auto& [key, value] : after)
    if (!before.count(key) && !key.starts_with(combinations)) changes += key + ": (none) -> " + value + "\n";
  return changes;
}

// Copies every attribute of the example's input below `from` onto the
// elements of the same path of `to` (added where missing), leaving the
// partial safety factors of the control values ("teil_*", "gamma_*") as the
// new position has them (0: by the norm): what a person types into a new
// position.
void RoundTripFillIn(int from, int to) {
  const bool control = std::string(QRDOM_GetElementName(from)) == "steu";
  for (int a = QRDOM_GetFirstAttrHandle(from); a; a = QRDOM_GetNextAttrHandle(a)) {
    const std::string name = QRDOM_GetAttrNameByHandle(a);
    if (control && (name.starts_with("teil_") || name.starts_with("gamma_"))) continue;
    QRDOM_SetString(to, name.c_str(), QRDOM_GetStringByHandle(a));
  }
  std::map<std::string, int> seen;
  for (int c = QRDOM_GetFirstChild(from); c; c = QRDOM_GetNextChild(c)) {
    std::string name = QRDOM_GetElementName(c);
    int index = seen[name]++;
    if (name == "annotations") continue;
    int target = QRDOM_FindFirstChild(to, name.c_str());
    for (int i = 0; target && i < index; ++i) {
      int next = QRDOM_GetNextChild(target);
      while (next && name != QRDOM_GetElementName(next)) next = QRDOM_GetNextChild(next);
      target = next;
    }
    if (!target) target = QRDOM_AddChildElement(to, name.c_str());
    RoundTripFillIn(c, target);
  }
}

const char* const kRoundTripExamples[] = {
    "M1 Innenwand Obergeschoss.qrx", "M1 Kellerwand Erddruck.qrx", "M2 Aussenwand Wind.qrx",
    "M2 Giebelwand Wind.qrx",        "M3 Bogen Kellertuer.qrx",    "M4 Flachsturz Fenster.qrx",
    "M5 Sturz Innentuer.qrx",        "M6 Ringbalken Giebel.qrx",   "M7 Bewehrter Pfeiler.qrx",
    "M8 Auflager Unterzug.qrx",      "M9 Teilflaeche Stuetze.qrx",
};

// The example of a module (the first of its two for M1 and M2).
std::string RoundTripExampleOf(const std::string& module) {
  for (const char* e : kRoundTripExamples)
    if (std::string(e).starts_with(module + " ")) return e;
  return "";
}

enum class RoundTripKind { kExample, kNew, kNorm };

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
  for (const char* e : kRoundTripExamples) {
    std::string name = "Example_";
    for (char c : std::string(e).substr(0, std::string(e).size() - 4)) name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
    add({name, RoundTripKind::kExample, e, std::string(e).substr(0, 2)});
  }
  for (int m = 1; m <= 9; ++m) {
    std::string module = "M" + std::to_string(m);
    add({"New_" + module, RoundTripKind::kNew, RoundTripExampleOf(module), module});
    for (int norm : {9, 10, 35, 36})
      add({"Norm" + std::to_string(norm) + "_" + module, RoundTripKind::kNorm, RoundTripExampleOf(module), module,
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
    const std::string example = (fs::path(QOR_EXAMPLES_DIR) / row.example).string();
    if (row.kind == RoundTripKind::kNew) {
      std::ostringstream out, err;
      EXPECT_EQ(HostNewPosition(file, "WAND/" + row.module, out, err), 0) << err.str();
      int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
      int source = QRDOM_OpenDoc(QorFromOsPath(example).c_str());
      EXPECT_TRUE(doc && source);
      if (doc && source) {
        RoundTripFillIn(QRDOM_FindFirstChild(QRDOM_GetRootElement(source), "input"),
                        QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"));
        EXPECT_TRUE(QRDOM_SaveDoc(doc));
      }
      if (source) QRDOM_CloseDoc(source);
      if (doc) QRDOM_CloseDoc(doc);
      // The person calculates what they typed: the plug-in writes the
      // position in its own layout (a Eurocode unit list of the design kind
      // typed in, say).
      std::ostringstream calcOut, calcErr;
      RunHost({"calc", file}, calcOut, calcErr);
      return file;
    }
    fs::copy_file(example, file);
    if (row.kind == RoundTripKind::kNorm) {
      int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
      EXPECT_NE(doc, 0);
      QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm", row.norm);
      EXPECT_TRUE(QRDOM_SaveDoc(doc));
      QRDOM_CloseDoc(doc);
      // Calculated under that norm, so that the plug-in writes it in its
      // own layout (a partial-area position keeps the code it asked for).
      std::ostringstream calcOut, calcErr;
      RunHost({"calc", file}, calcOut, calcErr);
    }
    return file;
  }

  // The verdict of `calc` on a copy: its report with the copy's name.
  std::string Verdict(const std::string& file) {
    fs::create_directories(m_dir.Os("calc"));
    const std::string copy = m_dir.Os("calc/pos.qrx");
    fs::remove(copy);
    fs::remove(m_dir.Os("calc/pos.rtf"));
    fs::copy_file(file, copy);
    std::ostringstream out, err;
    int code = RunHost({"calc", "--force", copy}, out, err);
    return "exit " + std::to_string(code) + "\n" + out.str() + err.str();
  }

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
  const auto before = RoundTripInput(file);
  ASSERT_FALSE(before.empty());
  const std::string verdictBefore = Verdict(file);

  std::vector<std::string> seen;
  const std::string failed = Edit(file, row.clickThrough, &seen);
  ASSERT_EQ(failed, "");
  std::string walk;
  for (const std::string& s : seen) walk += "  " + s + "\n";

  const std::string changes = RoundTripChanges(before, RoundTripInput(file));
  const std::string verdictAfter = Verdict(file);
  EXPECT_EQ(changes, "") << "the person:\n" << walk;
  EXPECT_EQ(verdictAfter, verdictBefore) << "the person:\n" << walk;
  if (row.clickThrough) {
    EXPECT_GT(seen.size(), 3u) << walk;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, HostRoundTrip, ::testing::ValuesIn(RoundTripRows()),
                         [](const ::testing::TestParamInfo<RoundTripRow>& info) { return info.param.name; });

}  // namespace
