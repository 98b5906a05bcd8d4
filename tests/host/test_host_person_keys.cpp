// A person at an X display (hostperson.h) at the keyboard: typing after a
// click into a cell replaces its value and Enter goes down a column; Tab
// reaches every input of each page and the frame's OK, and changes
// nothing; Escape after Return asks before it discards; OK names an input
// that is no number; keys go where the focus shows, and a key no control
// takes rings the bell.
#include <GridCtrl.h>
#include <HostWindows.h>
#include <commctrl.h>
#include <qorxdisplay.h>
#include <qwinui.h>
#include <windows.h>

#include "hostperson.h"
#include "positions.h"
#include "windowgrab.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hostperson {
namespace {

// ---------------------------------------------------------------- typing

// The shown grid with the slab columns "links" and "rechts".
HWND SlabGrid(HWND main) {
  std::vector<HWND> grids;
  CollectGrids(main, grids);
  for (HWND grid : grids) {
    CGridCtrl* g = GridOf(grid);
    if (g->GetColumnCount() == 4 && g->GetRowCount() > 4 && std::string(g->GetItemText(0, 2)) == "links" &&
        std::string(g->GetItemText(0, 3)) == "rechts")
      return grid;
  }
  return NULL;
}

POINT CellMiddle(HWND grid, int row, int col) {
  RECT r{};
  GridOf(grid)->GetCellRect(row, col, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Finds the page with the slab grid, tab by tab, then does `then` on it.
void ToSlabGrid(Person& p, int tab, std::function<void(HWND)> then) {
  HWND main = hosttest::MainDialogOf(p.frame);
  if (HWND grid = SlabGrid(main)) {
    then(grid);
    return;
  }
  HWND tabs = HostTabControls(main)[0];
  if (tab >= static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0))) {
    p.faults += "no page shows the slabs\n";
    p.ClickMiddle(::GetDlgItem(p.frame, IDOK));
    return;
  }
  RECT r{};
  ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
  p.Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  p.Next({[&p, tab, then] { ToSlabGrid(p, tab + 1, then); }});
}



// On a masonry wall's slabs ("links", "rechts"): the span typed, Enter, the
// thickness typed goes below it, not beside it; Enter again, and a click
// into the cell whose editor Enter opened, on the right of its number,
// then a typed number replaces the old one (it was typed into it: "1" and
// "2" gave 12). The right slab stays as it was.
TEST_F(HostPerson, TypingAfterAClickReplacesAndEnterGoesDownTheColumn) {
  const std::string file = m_dir.Os("wand.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, "M1 Innenwand Obergeschoss.qrx", "M1",
                         0);
  const auto before = hosttest::PositionInput(file);
  Person& p = m_person;
  p.steps.push_back([&p] {
    ToSlabGrid(p, 0, [&p](HWND grid) {
      p.Next({
          [&p, grid] { p.Click(grid, CellMiddle(grid, 2, 2)); },   // the left span
          [&p] { p.Type("4\n"); },
          [&p] { p.Type("24\n"); },                                 // the left thickness
          [&p, grid] {
            CGridCtrl* g = GridOf(grid);
            if (g->GetEditCell() != CCellID(4, 2)) p.faults += "Enter went elsewhere than down to the width\n";
            HWND editor = QorGridEditor(grid);
            RECT r{};
            ::GetClientRect(editor, &r);
            p.Click(editor, POINT{r.right - 3, r.bottom / 2});   // right of the number
          },
          [&p] { p.Type("2\n"); },
          [&p] { p.ClickMiddle(::GetDlgItem(p.frame, IDOK)); },
      });
    });
  });
  ASSERT_EQ(Edit(file, 30), "");
  EXPECT_EQ(p.faults, "");
  std::string changes = hosttest::InputChanges(before, hosttest::PositionInput(file));
  // The one storey's slab that the page shows.
  const size_t at = changes.find("@decke_l_");
  ASSERT_NE(at, std::string::npos) << changes;
  const std::string element = changes.substr(0, at).substr(changes.substr(0, at).rfind('\n') + 1);
  EXPECT_EQ(changes, element + "@decke_l_breite: 1 -> 2\n" + element + "@decke_l_dicke: 20 -> 24\n" + element +
                         "@decke_l_spannw: 3.5 -> 4\n");
}

// ---------------------------------------------------------------- the keyboard

// The page's controls that Tab must reach: every shown grid with a cell to
// edit, and every other control of the shown pages that takes the focus.
std::vector<HWND> TabTargets(HWND main) {
  std::vector<HWND> targets, grids;
  CollectGrids(main, grids);
  for (HWND grid : grids) {
    CCellID first;
    if (::IsWindowEnabled(grid) && GridOf(grid)->FindNextEditableCell(first, TRUE)) targets.push_back(grid);
  }
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(page) || GridOf(page)) continue;
    for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (!GridOf(c) && ::IsWindowVisible(c) && ::IsWindowEnabled(c) && (::GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP))
        targets.push_back(c);
  }
  return targets;
}

// Tab, one press a step, round the frame's tab order: past "OK" and on
// until the focus is back where it started, or `left` presses are done;
// notes each window the focus reached (a grid for its cell editor).
struct TabWalk {
  std::set<HWND> reached;
  int presses = 0;
  bool ok = false;
  HWND start = NULL;      // the window Tab started from
  bool look = false;      // whether the person looks where each press put the focus
  HWND before = NULL;     // where the focus was before the last press
  windowgrab::Pixels shown;   // the frame as the server showed it then
};

// The frame's pixels as the person's connection to the server gets them.
windowgrab::Pixels FramePixels(Person& p) {
  const Window frame = p.screen ? QorXWindowId(p.screen, p.frame) : 0;
  XWindowAttributes wa{};
  if (!frame || !XGetWindowAttributes(p.hand, frame, &wa)) return windowgrab::Pixels();
  return p.eyes->Grab(frame, wa, 0, 0, wa.width, wa.height);
}

// Tab on from "OK" until the focus is back where it started: the round.
void TabToOk(Person& p, std::shared_ptr<TabWalk> walk, int left) {
  HWND focus = ::GetFocus();
  HWND here = focus && ::GetParent(focus) && GridOf(::GetParent(focus)) ? ::GetParent(focus) : focus;
  if (!walk->start) walk->start = here;
  else if (walk->ok && here == walk->start) return;
  if (focus && focus == ::GetDlgItem(p.frame, IDOK)) walk->ok = true;
  for (HWND w = focus; w && w != p.frame; w = ::GetParent(w)) walk->reached.insert(w);
  // Where the focus went, it shows: a Tab that moved it left the screen as
  // it was only when nothing there draws the focus.
  windowgrab::Pixels shown = walk->look ? FramePixels(p) : windowgrab::Pixels();
  if (walk->before && focus != walk->before && !shown.empty() && shown == walk->shown)
    p.faults += "Tab from " + ControlName(walk->before) + " to " + (focus ? ControlName(focus) : "nowhere") +
                " showed nothing\n";
  walk->before = focus;
  walk->shown = std::move(shown);
  if (left <= 0) return;
  p.Key(XK_Tab);
  ++walk->presses;
  p.Next({[&p, walk, left] { TabToOk(p, walk, left - 1); }});
}

// Each tab of the main dialog in turn: its page's first input clicked
// (or, without a grid, the tab itself), Escape, then Tab round the frame
// and back; every input of the page and the frame's "OK" must be reached,
// in a bounded number of presses. Last the frame's OK.
void TabThroughTabs(Person& p) {
  auto pages = std::make_shared<int>(0);
  EachTab(p, 0, [&p, pages](const std::string& caption) {
    auto walk = std::make_shared<TabWalk>();
    // Round the first two pages (the variables' grid, the control page's
    // buttons) the person looks at each stop; the frame's own controls are
    // the same on every page.
    walk->look = (*pages)++ < 2;
    auto targets = std::make_shared<std::vector<HWND>>();
    auto clicked = std::make_shared<bool>(false);
    p.Next({
        [&p, targets, clicked] {
          HWND main = hosttest::MainDialogOf(p.frame);
          *targets = TabTargets(main);
          std::vector<HWND> grids;
          CollectGrids(main, grids);
          for (HWND grid : grids) {   // the first cell that takes input
            CCellID first;
            if (!::IsWindowEnabled(grid) || !GridOf(grid)->FindNextEditableCell(first, TRUE)) continue;
            if (!GridOf(grid)->IsCellVisible(first.row, first.col) ||
                !Reaches(grid, CellMiddle(grid, first.row, first.col)))
              continue;
            p.Click(grid, CellMiddle(grid, first.row, first.col));
            *clicked = true;
            return;
          }
        },
        [&p, clicked] {   // the cell's editor ends
          if (*clicked && QorGridEditor(::GetFocus() ? ::GetParent(::GetFocus()) : NULL)) p.Key(XK_Escape);
        },
        [&p, walk, targets] { TabToOk(p, walk, 60 + 6 * static_cast<int>(targets->size())); },
        [&p, walk, targets, caption] {
          CloseWithOk(p);
          if (!walk->ok) p.faults += "\"" + caption + "\": " + std::to_string(walk->presses) + " Tabs never reached OK\n";
          for (HWND target : *targets)
            if (!walk->reached.count(target)) p.faults += "\"" + caption + "\": Tab passed over " + ControlName(target) + "\n";
        },
    });
  });
}

struct KeyRow {
  std::string name, example, module;
  hosttest::PositionKind kind;
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

class HostPersonKeys : public HostPersonSmallScreen, public ::testing::WithParamInterface<KeyRow> {};

// The frame opens with the focus on a control that shows. Tab from the
// first cell of each page reaches every input of the page
// and goes on to the frame's buttons; the focus alone chooses no entry of a
// list (the lintel list's empty row became current and OK saved it) and
// changes nothing: OK saves the position as it was.
TEST_P(HostPersonKeys, TabReachesEveryInputAndOkAndChangesNothing) {
  const KeyRow& row = GetParam();
  const std::string file = m_dir.Os("pos.qrx");
  hosttest::MakePosition(file, row.kind, QOR_EXAMPLES_DIR, row.example, row.module, 0);
  const auto before = hosttest::PositionInput(file);
  m_person.steps.push_back([this] {
    // Where keys go when the frame opens: a control the person sees (it
    // was the first page's grid, hidden behind the page the position opens on).
    HWND focus = ::GetFocus();
    if (!focus || !::IsWindowVisible(focus)) m_person.faults += "the frame opens with the focus on a hidden control\n";
    TabThroughTabs(m_person);
  });
  ASSERT_EQ(Edit(file, 180), "") << "the person:\n" << Walk();
  EXPECT_EQ(m_person.faults, "") << "the person:\n" << Walk();
  EXPECT_EQ(hosttest::InputChanges(before, hosttest::PositionInput(file)), "") << "the person:\n" << Walk();
}

// Every example, and a new lintel (whose list holds only its empty row).
std::vector<KeyRow> KeyRows() {
  std::vector<KeyRow> rows;
  for (const std::string& e : hosttest::ExampleNames())
    rows.push_back({hosttest::ExampleTestName(e), e, e.substr(0, 2), hosttest::PositionKind::kExample});
  rows.push_back({"New_M4", hosttest::ExampleOf("M4"), "M4", hosttest::PositionKind::kNew});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Positions, HostPersonKeys, ::testing::ValuesIn(KeyRows()),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return info.param.name; });

// A value typed into a grid's last cell and taken with Return: the focus
// leaves the grid, and the Escape that follows (meant for the cell) does
// not discard the value without a question; "Abbrechen" in the question
// goes back to the windows, whose OK then saves the value.
TEST_F(HostPerson, EscapeAfterReturnAsksBeforeItDiscards) {
  const std::string file = m_dir.Os("wand.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, "M1 Innenwand Obergeschoss.qrx", "M1",
                         0);
  const auto before = hosttest::PositionInput(file);
  Person& p = m_person;
  auto asked = std::make_shared<bool>(false);
  std::function<void(int)> escape = [&p, asked, &escape](int left) {
    if (HWND box = hosttest::PopupOver(p.frame)) {
      *asked = hosttest::WindowText(box) == "borvik2005";
      HWND back = ::GetDlgItem(box, IDCANCEL);
      if (!back) {
        p.faults += "the question has no way back\n";
        return;
      }
      p.ClickMiddle(back);
      p.Next({[&p] { p.ClickMiddle(::GetDlgItem(p.frame, IDOK)); }});
      return;
    }
    p.seen.push_back("focus " + (::GetFocus() ? ControlName(::GetFocus()) : std::string("none")));
    if (left == 0) {
      p.faults += "Escape neither asked nor ended the edit\n";
      p.ClickMiddle(::GetDlgItem(p.frame, IDOK));
      return;
    }
    p.Key(XK_Escape);
    p.Next({[&escape, left] { escape(left - 1); }});
  };
  p.steps.push_back([&p, &escape] {
    ToSlabGrid(p, 0, [&p, &escape](HWND grid) {
      CCellID last;
      GridOf(grid)->FindPrevEditableCell(last, TRUE);
      p.Next({
          [&p, grid, last] { p.Click(grid, CellMiddle(grid, last.row, last.col)); },
          [&p] { p.Type("3\n"); },
          [&escape] { escape(3); },
      });
    });
  });
  ASSERT_EQ(Edit(file, 30), "") << "the person:\n" << Walk();
  EXPECT_EQ(p.faults, "");
  EXPECT_TRUE(*asked) << Walk();
  const std::string changes = hosttest::InputChanges(before, hosttest::PositionInput(file));
  EXPECT_NE(changes, "") << "the value typed was lost";
}


// ---------------------------------------------------------------- input that is no number

// The cell of a shown grid in the row labelled `label`, its last column.
bool LabelledCell(HWND main, const std::string& label, HWND* grid, CCellID* cell) {
  std::vector<HWND> grids;
  CollectGrids(main, grids);
  for (HWND g : grids) {
    CGridCtrl* control = GridOf(g);
    for (int r = control->GetFixedRowCount(); r < control->GetRowCount(); ++r)
      for (int c = 0; c + 1 < control->GetColumnCount(); ++c)
        if (std::string(control->GetItemText(r, c)) == label) {
          *grid = g;
          *cell = CCellID(r, control->GetColumnCount() - 1);
          return true;
        }
  }
  return false;
}

struct NoNumberRow {
  std::string name, example, module, tab, label;
  std::string symbol;   // the page's beside the label
};

void PrintTo(const NoNumberRow& row, std::ostream* os) { *os << row.name; }

class HostPersonNoNumber : public HostPersonSmallScreen, public ::testing::WithParamInterface<NoNumberRow> {};

// "abc" typed into a number cell, then OK: the plug-in names the input
// that is no number before anything is saved, as its page does (caption and
// symbol, never the document's key); "Nein" goes back to the
// windows (nothing saved), the next OK asks again and "Ja" saves it as typed.
TEST_P(HostPersonNoNumber, OkNamesAnInputThatIsNoNumber) {
  const NoNumberRow& row = GetParam();
  const std::string file = m_dir.Os("pos.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, row.example, row.module, 0);
  const auto before = hosttest::PositionInput(file);
  Person& p = m_person;
  auto answer = [&p](int button) {
    HWND popup = hosttest::PopupOver(p.frame);
    if (!popup) {
      p.faults += "OK asked nothing\n";
      return;
    }
    if (HWND b = ::GetDlgItem(popup, button)) p.ClickMiddle(b);
    else p.faults += "the question has no button " + std::to_string(button) + "\n";
  };
  p.steps.push_back([&p, row, answer] {
    ClickTabNamed(p, row.tab);
    p.Next({
        [&p, row] {
          HWND grid = NULL;
          CCellID cell;
          if (!LabelledCell(hosttest::MainDialogOf(p.frame), row.label, &grid, &cell)) {
            p.faults += "no cell \"" + row.label + "\"\n";
            return;
          }
          p.Click(grid, CellMiddle(grid, cell.row, cell.col));
        },
        [&p] { p.Type("abc\n"); },
        [&p] { p.ClickMiddle(::GetDlgItem(p.frame, IDOK)); },
        [answer] { answer(IDNO); },
        [&p] {
          if (hosttest::PopupOver(p.frame)) p.faults += "the question stayed open\n";
          p.ClickMiddle(::GetDlgItem(p.frame, IDOK));
        },
        [answer] { answer(IDYES); },
    });
  });
  ASSERT_EQ(Edit(file, 60), "") << p.faults;
  EXPECT_EQ(p.faults, "");
  std::vector<std::string> questions;
  for (const QorShownMessageBox& box : CQorUIDriver::Instance().MessageBoxes()) questions.push_back(box.text);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find("ist keine Zahl"), std::string::npos) << questions[0];
  EXPECT_NE(questions[0].find("\"abc\""), std::string::npos) << questions[0];
  EXPECT_NE(questions[0].find(GetParam().label + " " + GetParam().symbol + ": \"abc\""), std::string::npos) << questions[0];
  EXPECT_EQ(questions[0].find("(\""), std::string::npos) << questions[0];
  const std::string changes = hosttest::InputChanges(before, hosttest::PositionInput(file));
  EXPECT_NE(changes.find("-> abc\n"), std::string::npos) << changes;
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, HostPersonNoNumber,
    ::testing::Values(NoNumberRow{"Murcheck", "M1 Innenwand Obergeschoss.qrx", "M1", "Nachzuweisendes Geschoss", "Stockwerkshöhe", "h"},
                      NoNumberRow{"Murdetail", "M5 Sturz Innentuer.qrx", "M5", "Sturz", "lichte Weite", "lcl"}),
    [](const ::testing::TestParamInfo<NoNumberRow>& info) { return info.param.name; });


// ---------------------------------------------------------------- where keys go

// The bells the X server rang since the last call, as the person hears
// them (the server's bell events on the person's own connection).
int BellsRung(Display* hand) {
  XSync(hand, False);
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(hand, &opcode, &event, &error, &major, &minor)) return -1;
  int bells = 0;
  while (XPending(hand)) {
    XEvent ev;
    XNextEvent(hand, &ev);
    if (ev.type == event && reinterpret_cast<XkbAnyEvent*>(&ev)->xkb_type == XkbBellNotify) ++bells;
  }
  return bells;
}

// Where the focus is, and whether the person sees it: a shown control
// inside the pane's view.
std::string FocusSeen(HWND frame) {
  HWND focus = ::GetFocus();
  if (!focus) return "no focus";
  HWND main = hosttest::MainDialogOf(frame);
  RECT r{}, pane{};
  ::GetWindowRect(focus, &r);
  ::GetWindowRect(::GetParent(main), &pane);
  RECT both{};
  if (!::IsWindowVisible(focus) || !::IntersectRect(&both, &r, &pane)) return ControlName(focus) + " out of view";
  return "";
}

// The person at a masonry wall (its page's first input, "Geschossart",
// beside the main dialog's command button "Zusatzfunktionen", which lies
// beyond the pane's right edge at 1280 x 800) and at a lintel (the main
// dialog's first control is its tab control): the frame opens with the
// focus on the shown page's first input, which shows. Then Tab onto a push
// button of the page: a letter typed there, which no control takes, rings
// the bell and does nothing else; Space still presses the button (its
// pop-up opens).
struct OpeningRow {
  std::string name, example, module;
};

void PrintTo(const OpeningRow& row, std::ostream* os) { *os << row.name; }

class HostPersonOpening : public HostPersonSmallScreen, public ::testing::WithParamInterface<OpeningRow> {};

TEST_P(HostPersonOpening, KeysGoWhereTheFocusShowsAndAreNeverLostSilently) {
  const OpeningRow& row = GetParam();
  const std::string file = m_dir.Os("pos.qrx");
  hosttest::MakePosition(file, hosttest::PositionKind::kExample, QOR_EXAMPLES_DIR, row.example, row.module, 0);
  const auto before = hosttest::PositionInput(file);
  XkbSelectEvents(m_hand, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  Person& p = m_person;
  auto bells = std::make_shared<int>(0);
  auto popup = std::make_shared<bool>(false);
  std::function<void(int)> toButton = [&p, &toButton, bells](int left) {
    HWND focus = ::GetFocus();
    HWND main = hosttest::MainDialogOf(p.frame);
    if (focus && ::IsChild(main, focus) && ::GetParent(focus) != main &&
        (::SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
      p.seen.push_back("on " + ControlName(focus));
      BellsRung(p.hand);
      p.Next({[&p] { p.Type("q"); },
              [&p, bells] {
                *bells = BellsRung(p.hand);
                if (hosttest::PopupOver(p.frame)) p.faults += "the letter opened a pop-up\n";
                p.Key(XK_space);
              }});
      return;
    }
    if (left == 0) {
      p.faults += "Tab reached no push button of the page\n";
      return;
    }
    p.Key(XK_Tab);
    p.Next({[&toButton, left] { toButton(left - 1); }});
  };
  p.steps.push_back([&p, &toButton] {
    if (const std::string seen = FocusSeen(p.frame); !seen.empty()) p.faults += "at opening: " + seen + "\n";
    HWND focus = ::GetFocus();
    HWND main = hosttest::MainDialogOf(p.frame);
    if (focus && ::GetParent(focus) == main) p.faults += "at opening the focus is on the main dialog's " + ControlName(focus) + "\n";
    toButton(40);
  });
  p.steps.push_back([&p, popup] {
    HWND box = hosttest::PopupOver(p.frame);
    *popup = box != NULL;
    if (box) {
      HWND cancel = ::GetDlgItem(box, IDCANCEL);
      p.ClickMiddle(cancel ? cancel : ::GetDlgItem(box, IDOK));
    }
  });
  p.steps.push_back([&p] { p.ClickMiddle(::GetDlgItem(p.frame, IDCANCEL)); });
  Edit(file, 60);
  EXPECT_EQ(p.faults, "") << "the person:\n" << Walk();
  EXPECT_EQ(*bells, 1) << "the letter typed on the button rang no bell\n" << Walk();
  EXPECT_TRUE(*popup) << "Space no longer pressed the button\n" << Walk();
  EXPECT_EQ(hosttest::InputChanges(before, hosttest::PositionInput(file)), "");
}

INSTANTIATE_TEST_SUITE_P(Plugins, HostPersonOpening,
                         ::testing::Values(OpeningRow{"Murcheck", "M2 Aussenwand Wind.qrx", "M2"},
                                           OpeningRow{"Murdetail", "M8 Auflager Unterzug.qrx", "M8"}),
                         [](const ::testing::TestParamInfo<OpeningRow>& info) { return info.param.name; });

}  // namespace
}  // namespace hostperson
