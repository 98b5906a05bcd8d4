// A person at an X display (hostperson.h) opens and closes lists: a list
// of a cell opened and closed without a pick of another entry (by Escape,
// by a second click on its arrow, by a click outside it, by picking the
// entry it shows) changes nothing: every list cell and list box of every
// page and of every pop-up the pages' buttons open (a list box: Murcheck's
// "Geschossart"), each of the four ways, then OK: every input attribute and
// the verdict of `calc` are as before. Over the examples, a new position of
// every module and each module's example under a norm its examples do not
// use.
#include <GridCtrl.h>
#include <commctrl.h>
#include <qwinpopup.h>
#include <windows.h>

#include "hostperson.h"
#include "positions.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hostperson {
namespace {

// ---------------------------------------------------------------- the lists

// A cell's drop-down arrow, in the grid's client coordinates.
POINT ArrowOf(HWND grid, int row, int col) {
  RECT r{};
  GridOf(grid)->GetCellRect(row, col, &r);
  return POINT{r.right - ::GetSystemMetrics(SM_CXVSCROLL) / 2, (r.top + r.bottom) / 2};
}

// A list a person opens: a list cell of a grid, or a page's own list box
// (a drop-down combo box such as "Geschossart").
struct ListCell {
  HWND grid;
  int row, col;
  HWND box = NULL;
  std::string Name() const {
    if (box) return "list " + std::to_string(::GetDlgCtrlID(box)) + " \"" + hosttest::WindowText(box) + "\"";
    CGridCtrl* g = GridOf(grid);
    std::string label = g ? std::string(g->GetItemText(row, 0)) : "";
    return "grid " + std::to_string(::GetDlgCtrlID(grid)) + " (" + std::to_string(row) + "," + std::to_string(col) +
           ") \"" + label + "\"";
  }
  // The window the arrow lies in, and the arrow in its client coordinates.
  HWND Window() const { return box ? box : grid; }
  POINT Arrow() const {
    if (!box) return ArrowOf(grid, row, col);
    // The closed box: its field's height (the window reaches over the list).
    RECT r{};
    ::GetClientRect(box, &r);
    const int field = static_cast<int>(::SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    return POINT{r.right - ::GetSystemMetrics(SM_CXVSCROLL) / 2, std::min<int>(r.bottom, field) / 2};
  }
  // The combo box that shows the list while it is open.
  HWND Editor() const { return box ? box : QorGridEditor(grid); }
  // A list a person can open now: a combo cell, editable, shown in the grid
  // and not covered; a list box shown and enabled.
  bool Open() const {
    if (box) return ::IsWindowVisible(box) && ::IsWindowEnabled(box) && Reaches(box, Arrow());
    CGridCtrl* g = GridOf(grid);
    if (!g || !::IsWindowVisible(grid) || !::IsWindowEnabled(grid) || !g->IsValid(row, col)) return false;
    if (!dynamic_cast<CGridCellCombo*>(g->GetCell(row, col)) || !g->IsCellEditable(row, col)) return false;
    if (g->GetRowHeight(row) <= 0 || g->GetColumnWidth(col) <= 0 || !g->IsCellVisible(row, col)) return false;
    return Reaches(grid, ArrowOf(grid, row, col));
  }
};

// The shown drop-down list boxes below a window (not a grid's editor).
void CollectListBoxes(HWND window, std::vector<HWND>& boxes) {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c) || GridOf(c)) continue;
    char name[32] = {};
    ::GetClassNameA(c, name, sizeof name);
    if (strcasecmp(name, "ComboBox") == 0 && (::GetWindowLongA(c, GWL_STYLE) & 3) == CBS_DROPDOWNLIST) boxes.push_back(c);
    else CollectListBoxes(c, boxes);
  }
}

// The list cells below a window that a person can open.
std::vector<ListCell> ListCells(HWND window) {
  std::vector<HWND> grids;
  CollectGrids(window, grids);
  std::vector<ListCell> cells;
  for (HWND grid : grids) {
    CGridCtrl* g = GridOf(grid);
    for (int r = g->GetFixedRowCount(); r < g->GetRowCount(); ++r)
      for (int c = g->GetFixedColumnCount(); c < g->GetColumnCount(); ++c)
        if (ListCell cell{grid, r, c}; cell.Open()) cells.push_back(cell);
  }
  std::vector<HWND> boxes;
  CollectListBoxes(window, boxes);
  for (HWND box : boxes)
    if (ListCell list{NULL, -1, -1, box}; list.Open()) cells.push_back(list);
  return cells;
}

// A point of a window where a click does nothing: on the window's own
// background, a dialog's or a static text's, looked for from its bottom
// right.
bool QuietPoint(HWND window, POINT* point) {
  RECT r{};
  ::GetClientRect(window, &r);
  for (int y = r.bottom - 4; y > 4; y -= 6)
    for (int x = r.right - 4; x > 4; x -= 6) {
      POINT at{x, y};
      ::ClientToScreen(window, &at);
      HWND hit = ClickTarget(TopOf(window), at);
      char name[32] = {};
      ::GetClassNameA(hit, name, sizeof name);
      if (hit && (::IsChild(window, hit) || hit == window) &&
          (std::string(name) == "#32770" || (std::string(name) == "Static" && !(::GetWindowLongA(hit, GWL_STYLE) & SS_NOTIFY)))) {
        *point = POINT{x, y};
        return true;
      }
    }
  return false;
}

HWND OpenDropDown() {
  HWND list = ::FindWindowA("ComboLBox", NULL);
  return list && ::IsWindowVisible(list) ? list : NULL;
}

// Where in the open drop-down list the entry of that index lies (client
// coordinates of the list): found by asking the list which entry the
// pointer would highlight, row by row from the top, where each entry's rows
// begin (below the last entry the highlight stays where it was).
bool EntryPoint(HWND list, int index, POINT* point) {
  RECT r{};
  ::GetClientRect(list, &r);
  std::map<int, int> top;   // entry -> its first row
  int last = -2;
  for (int y = 1; y < r.bottom - 1; ++y) {
    ::SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(8, y));
    const int hot = static_cast<int>(::SendMessageA(list, QOR_LBM_DROPHOT, 0, 0));
    if (hot != last && !top.count(hot)) top[hot] = y;
    last = hot;
  }
  if (!top.count(index)) return false;
  int height = r.bottom;
  for (auto it = top.begin(); std::next(it) != top.end(); ++it) height = std::min(height, std::next(it)->second - it->second);
  *point = POINT{8, top[index] + std::min(height, 12) / 2};
  return true;
}

// The ways of closing a cell's list without picking another entry.
enum class Close { kEscape, kArrow, kOutside, kShownEntry };
const char* const kCloseNames[] = {"Escape", "second click on the arrow", "click outside", "the entry shown"};

// Opens the cell's list with a click on its arrow, then closes it the way
// given, in the window `within` (the page's dialog or the pop-up).
void OpenAndClose(Person& p, const ListCell& cell, Close way, HWND within) {
  auto clicked = std::make_shared<bool>(false);
  p.Next({
      [&p, cell] {
        // Another cell's editor left open over this cell (an open list's
        // field reaches over the cells below it) ends with Escape first.
        if (cell.box || !cell.Open()) return;
        POINT arrow = ArrowOf(cell.grid, cell.row, cell.col);
        ::ClientToScreen(cell.grid, &arrow);
        HWND over = ClickTarget(TopOf(cell.grid), arrow);
        if (over != cell.grid && over == QorGridEditor(cell.grid) && GridOf(cell.grid)->GetEditCell() != CCellID(cell.row, cell.col))
          p.Key(XK_Escape);
      },
      [&p, cell, way, clicked] {
        if (!cell.Open()) return;   // hidden or disabled by now
        p.seen.push_back(cell.Name() + ": " + kCloseNames[static_cast<int>(way)]);
        p.Click(cell.Window(), cell.Arrow());
        *clicked = true;
      },
      [&p, cell, way, within, clicked] {
        if (!*clicked) return;
        HWND list = OpenDropDown();
        if (!list) {
          p.faults += cell.Name() + ": a click on the arrow opened no list\n";
          return;
        }
        switch (way) {
          case Close::kEscape: p.Key(XK_Escape); break;
          case Close::kArrow: p.Click(cell.Window(), cell.Arrow()); break;
          case Close::kOutside: {
            POINT quiet{};
            if (!QuietPoint(within, &quiet)) {
              p.faults += cell.Name() + ": no place outside the list to click\n";
              p.Key(XK_Escape);
              return;
            }
            p.Click(within, quiet);
            break;
          }
          case Close::kShownEntry: {
            const int shown = static_cast<int>(::SendMessageA(cell.Editor(), CB_GETCURSEL, 0, 0));
            POINT entry{};
            if (shown < 0 || !EntryPoint(list, shown, &entry)) {   // the cell shows none of its entries
              p.Key(XK_Escape);
              return;
            }
            p.Click(list, entry);
            break;
          }
        }
      },
      [&p, cell] {
        if (OpenDropDown()) p.faults += cell.Name() + ": the list stayed open\n";
      },
  });
}

// Every list cell below the window, each closed every way, or, where the
// person samples, one way each in turn (the person's count of lists
// decides which).
void EveryList(Person& p, HWND window, HWND within) {
  std::vector<std::function<void()>> next;
  for (const ListCell& cell : ListCells(window)) {
    for (int way = 0; way < 4; ++way) {
      if (p.sample && way != (p.lists + p.sample) % 4) continue;
      next.push_back([&p, cell, way, within] { OpenAndClose(p, cell, static_cast<Close>(way), within); });
    }
    ++p.lists;
  }
  p.Next(std::move(next));
}


// Every tab of the main dialog in turn: the page's lists, then each input
// button's pop-up with its lists, closed with OK; last the frame's OK.
void VisitTabs(Person& p) {
  EachTab(p, 0, [&p](const std::string&) {
    HWND main = hosttest::MainDialogOf(p.frame);
    std::vector<std::function<void()>> next;
    next.push_back([&p, main] { EveryList(p, main, main); });
    for (HWND button : hosttest::PageInputButtons(main)) {
      next.push_back([&p, button] {
        p.seen.push_back("button " + hosttest::WindowText(button));
        p.ClickMiddle(button);
      });
      next.push_back([&p] {
        if (HWND popup = hosttest::PopupOver(p.frame)) EveryList(p, popup, popup);
      });
      next.push_back([&p] { CloseWithOk(p); });
    }
    p.Next(std::move(next));
  });
}

// ---------------------------------------------------------------- the tests

struct ListRow {
  std::string name;
  hosttest::PositionKind kind;
  std::string example, module;
  int norm = 0;
  int sample = 0;   // as Person::sample
};

void PrintTo(const ListRow& row, std::ostream* os) { *os << row.name; }

// The examples, every list closed every way; a new position of every
// module and each module's example under a norm family (DIN 1053-1, DIN
// 1053-100, the Eurocode) that none of its examples uses, every list closed
// one way, the ways taken in turn (the same grids as the examples' show,
// with other rows and values).
std::vector<ListRow> ListRows() {
  using hosttest::PositionKind;
  std::vector<ListRow> rows;
  for (const std::string& e : hosttest::ExampleNames())
    rows.push_back({hosttest::ExampleTestName(e), PositionKind::kExample, e, e.substr(0, 2)});
  const struct {
    const char* module;
    int norm;
  } others[] = {{"M1", 10}, {"M2", 9}, {"M3", 36}, {"M4", 35}, {"M5", 9}, {"M6", 36}, {"M7", 35}, {"M8", 10}, {"M9", 36}};
  for (const auto& o : others) {
    const std::string module = o.module;
    rows.push_back({"New_" + module, PositionKind::kNew, hosttest::ExampleOf(module), module, 0, 1});
    rows.push_back({"Norm" + std::to_string(o.norm) + "_" + module, PositionKind::kNorm, hosttest::ExampleOf(module),
                    module, o.norm, 3});
  }
  return rows;
}

class HostPersonLists : public HostPerson, public ::testing::WithParamInterface<ListRow> {};

TEST_P(HostPersonLists, AListClosedWithoutAnotherEntryChangesNothing) {
  const ListRow& row = GetParam();
  const std::string file = m_dir.Os("pos.qrx");
  hosttest::MakePosition(file, row.kind, QOR_EXAMPLES_DIR, row.example, row.module, row.norm);
  const auto before = hosttest::PositionInput(file);
  ASSERT_FALSE(before.empty());
  const std::string verdictBefore = hosttest::PositionVerdict(file, m_dir.Os("calc"));

  m_person.sample = row.sample;
  m_person.steps.push_back([this] { VisitTabs(m_person); });
  ASSERT_EQ(Edit(file, 120), "") << "the person:\n" << Walk();
  EXPECT_EQ(m_person.faults, "") << "the person:\n" << Walk();
  size_t lists = 0;
  for (const std::string& s : m_person.seen) lists += s.starts_with("grid ");
  EXPECT_GT(lists, 0u) << Walk();

  EXPECT_EQ(hosttest::InputChanges(before, hosttest::PositionInput(file)), "") << "the person:\n" << Walk();
  EXPECT_EQ(hosttest::PositionVerdict(file, m_dir.Os("calc")), verdictBefore) << "the person:\n" << Walk();
}

INSTANTIATE_TEST_SUITE_P(Positions, HostPersonLists, ::testing::ValuesIn(ListRows()),
                         [](const ::testing::TestParamInfo<ListRow>& info) { return info.param.name; });

}  // namespace
}  // namespace hostperson
