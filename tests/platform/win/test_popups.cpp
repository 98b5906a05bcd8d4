// The windows shown to a person: message boxes, popup menus, combo
// drop-down lists and tooltips, driven through a stand-in display whose
// input is a script of steps (one step each time the loop waits for the
// person), routed as the X display routes it: mouse input to the capture
// window or the window under the pointer, keys to the focus window.
#include <windows.h>

#include <gtest/gtest.h>
#include "qortest.h"
#include "qwindisplay.h"
#include "qwinrender.h"
#include "win_test_support.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class FakeDisplay : public CQorDisplay {
 public:
  std::deque<std::function<void()>> steps;
  std::vector<HWND> shown;   // visible top-level windows, in the order they first showed

  bool WaitForInput(int timeoutMs) override {
    if (steps.empty()) return false;   // the person is done: the display goes away
    auto step = std::move(steps.front());
    steps.pop_front();
    lastTimeout = timeoutMs;
    step();
    return true;
  }
  void TopLevelChanged(HWND window) override {
    bool visible = IsWindowVisible(window) != FALSE;
    auto it = std::find(shown.begin(), shown.end(), window);
    if (visible && it == shown.end()) shown.push_back(window);
    if (!visible && it != shown.end()) shown.erase(it);
  }
  void TopLevelDestroyed(HWND window) override { std::erase(shown, window); }

  // The shown window of a class, NULL when none.
  HWND Shown(const char* className) const {
    for (HWND w : shown) {
      char name[64] = {};
      GetClassNameA(w, name, sizeof name);
      if (std::string(name) == className) return w;
    }
    return NULL;
  }
  int lastTimeout = 0;
};

// Mouse input at a screen point as the display posts it.
void PostMouse(UINT msg, POINT screen) {
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(screen);
  if (!target) return;
  POINT p = screen;
  ScreenToClient(target, &p);
  WPARAM keys = msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
  PostMessageA(target, msg, keys, MAKELPARAM(p.x, p.y));
}

// A key as the display posts it: to the focus window (else the last shown one).
void PostKey(FakeDisplay& display, UINT vk, char ch = 0, bool alt = false) {
  HWND target = GetFocus();
  if (!target && !display.shown.empty()) target = display.shown.back();
  PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 0);
  if (ch) PostMessageA(target, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(ch), 0);
  PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, 0);
}

POINT CentreOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<MSG> g_seen;   // what the owner windows received

LRESULT CALLBACK PopupOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_NOTIFY:
      g_seen.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    QorPlatformResetForTests();
    g_seen.clear();
    QorSetDisplay(&display);
    WNDCLASSA wc{};   // the test reset forgets it
    wc.lpfnWndProc = PopupOwnerProc;
    wc.lpszClassName = "QorPopupTestOwner";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner = CreateWindowExA(0, "QorPopupTestOwner", "Position", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 360,
                            NULL, NULL, NULL, NULL);
    ASSERT_TRUE(owner);
  }
  void TearDown() override {
    QorSetDisplay(NULL);
    QorPlatformResetForTests();
  }

  // The shown windows painted at their places into one picture of the
  // screen's area `area`.
  void Picture(const char* name, RECT area) {
    std::string dir = QorTestPictureDir("popups");
    if (dir.empty()) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.right - area.left, area.bottom - area.top);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.35, 0.45, 0.55);
    cairo_paint(cr);
    for (HWND w : display.shown) {
      RECT r;
      GetWindowRect(w, &r);
      cairo_save(cr);
      cairo_translate(cr, r.left - area.left, r.top - area.top);
      EXPECT_TRUE(QorPaintWindow(w, cr, NULL));
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(surface, (dir + name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
  }

  // Runs the loop until the steps are used up.
  void RunSteps() { QorRunLoopUntil([] { return false; }); }

  void Step(std::function<void()> step) { display.steps.push_back(std::move(step)); }
  void ClickAt(std::function<POINT()> where) {
    auto at = std::make_shared<POINT>();
    Step([at, where] {
      *at = where();
      PostMouse(WM_MOUSEMOVE, *at);
      PostMouse(WM_LBUTTONDOWN, *at);
    });
    Step([at] { PostMouse(WM_LBUTTONUP, *at); });
  }
  void Key(UINT vk, char ch = 0, bool alt = false) {
    Step([this, vk, ch, alt] { PostKey(display, vk, ch, alt); });
  }

  std::vector<UINT> Seen(UINT msg) const {
    std::vector<UINT> out;
    for (const MSG& m : g_seen)
      if (m.message == msg) out.push_back(static_cast<UINT>(m.wParam));
    return out;
  }

  FakeDisplay display;
  HWND owner = NULL;
  CQorUIDriver& ui = CQorUIDriver::Instance();
};

std::string TextOf(HWND w) {
  char text[128] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// ------------------------------------------------------------ message boxes

TEST_F(Popups, MessageBoxIsAWindowWithItsButtonsAndEndsByAClick) {
  std::vector<std::string> buttons;
  bool ownerDisabled = false;
  RECT box{}, ownerRect{};
  ClickAt([&] {
    HWND w = display.Shown("QorMessageBox");
    EXPECT_TRUE(w);
    GetWindowRect(w, &box);
    GetWindowRect(owner, &ownerRect);
    ownerDisabled = !IsWindowEnabled(owner);
    for (HWND b = GetWindow(w, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) buttons.push_back(TextOf(b));
    Picture("messagebox.png", RECT{box.left - 20, box.top - 20, box.right + 20, box.bottom + 20});
    return CentreOf(GetDlgItem(w, IDNO));
  });
  int answer = MessageBoxA(owner,
                           "Die Position wurde geändert. Sollen die Änderungen gespeichert werden, bevor die "
                           "Position geschlossen wird?\nSonst gehen sie verloren.",
                           "Murdetail", MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Ja", "&Nein", "Abbrechen"}));
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Centred on its owner.
  EXPECT_NEAR((box.left + box.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((box.top + box.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
  ASSERT_EQ(ui.MessageBoxes().size(), 1u);
  EXPECT_EQ(ui.MessageBoxes()[0].answer, IDNO);
  EXPECT_FALSE(ui.MessageBoxes()[0].scripted);
  EXPECT_FALSE(display.Shown("QorMessageBox"));
}

// The text's last line keeps the underscores that lie below it.
TEST_F(Popups, MessageBoxShowsTheUnderscoresOfItsLastLine) {
  int dark[2] = {0, 0};
  const char* texts[2] = {"   ", "___"};
  for (int i = 0; i < 2; ++i) {
    ClickAt([&, i] {
      HWND w = display.Shown("QorMessageBox");
      EXPECT_TRUE(w);
      dark[i] = w ? DarkPixels(w) : 0;
      return CentreOf(GetDlgItem(w, IDOK));
    });
    EXPECT_EQ(MessageBoxA(owner, texts[i], "Titel", MB_OK), IDOK);
  }
  EXPECT_GT(dark[1], dark[0] + 6);
}

TEST_F(Popups, MessageBoxKeysAnswerAsOnWindows) {
  struct Case {
    UINT type;
    std::vector<std::pair<UINT, char>> keys;
    int answer;
  };
  const Case cases[] = {
      {MB_YESNOCANCEL, {{VK_ESCAPE, 0}}, IDCANCEL},
      {MB_OK | MB_ICONHAND, {{VK_ESCAPE, 0}}, IDOK},                 // OK alone: Escape answers OK
      {MB_YESNO | MB_DEFBUTTON2, {{VK_RETURN, '\r'}}, IDNO},          // Enter: the default button
      {MB_YESNO, {{VK_ESCAPE, 0}, {'J', 'j'}}, IDYES},                // no Cancel: Escape does nothing
      {MB_OKCANCEL | MB_ICONEXCLAMATION, {{VK_TAB, '\t'}, {VK_RETURN, '\r'}}, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, {{VK_RIGHT, 0}, {VK_LEFT, 0}, {VK_SPACE, ' '}}, IDRETRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (auto [vk, ch] : c.keys) Key(vk, ch);
    EXPECT_EQ(MessageBoxA(owner, "Text", "Titel", c.type), c.answer);
    EXPECT_TRUE(display.steps.empty());
    display.steps.clear();
  }
}

TEST_F(Popups, AScriptedMessageBoxShowsNoWindow) {
  ui.ScriptMessageBoxAnswer(IDYES);
  EXPECT_EQ(MessageBoxA(owner, "Text", "Titel", MB_YESNO), IDYES);
  EXPECT_TRUE(ui.MessageBoxes()[0].scripted);
  EXPECT_FALSE(display.Shown("QorMessageBox"));
  // Without a person the default button answers, as always.
  QorSetDisplay(NULL);
  EXPECT_EQ(MessageBoxA(owner, "Text", "Titel", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

// ------------------------------------------------------------ popup menus

class PopupMenus : public Popups {
 protected:
  // &Öffnen\tStrg+O [1], ----, &Zuletzt > (a.qrx [11] checked, b.qrx [12]),
  // &Beenden [2] grayed, &Hilfe [3]
  void SetUp() override {
    Popups::SetUp();
    menu = CreatePopupMenu();
    recent = CreatePopupMenu();
    AppendMenuA(recent, MF_STRING | MF_CHECKED, 11, "a.qrx");
    AppendMenuA(recent, MF_STRING, 12, "b.qrx");
    AppendMenuA(menu, MF_STRING, 1, "&\xC3\x96" "ffnen\tStrg+O");
    AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Zuletzt");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 2, "&Beenden");
    AppendMenuA(menu, MF_STRING, 3, "&Hilfe");
  }
  void TearDown() override {
    DestroyMenu(menu);
    Popups::TearDown();
  }

  // The screen point of item `index` of a menu window (the items stand one
  // under the other, separators 8 pixels high, the others equally high).
  static POINT ItemPoint(HWND window, int index, const std::vector<bool>& separators) {
    RECT r;
    GetWindowRect(window, &r);
    int seps = static_cast<int>(std::count(separators.begin(), separators.end(), true));
    int items = static_cast<int>(separators.size()) - seps;
    int height = (r.bottom - r.top - 6 - 8 * seps) / items;
    int y = r.top + 3;
    for (int i = 0; i < index; ++i) y += separators[static_cast<size_t>(i)] ? 8 : height;
    return POINT{r.left + 30, y + height / 2};
  }
  HWND MenuWindow(size_t level) const {
    std::vector<HWND> menus;
    for (HWND w : display.shown) {
      char name[16] = {};
      GetClassNameA(w, name, sizeof name);
      if (std::string(name) == "#32768") menus.push_back(w);
    }
    return level < menus.size() ? menus[level] : NULL;
  }

  const std::vector<bool> kRoot{false, true, false, false, false};
  const std::vector<bool> kRecent{false, false};
  HMENU menu = NULL, recent = NULL;
};

TEST_F(PopupMenus, AClickPicksAnItemAndTheOwnerGetsItsCommand) {
  ClickAt([&] { return ItemPoint(MenuWindow(0), 4, kRoot); });
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 150, 150, 0, owner, NULL));
  MSG msg;
  while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(Seen(WM_COMMAND), std::vector<UINT>{3});
  ASSERT_EQ(ui.Menus().size(), 1u);
  EXPECT_EQ(ui.Menus()[0].result, 3u);
  EXPECT_FALSE(MenuWindow(0));
  EXPECT_FALSE(GetCapture());
  // The menu loop's messages, in order.
  std::vector<UINT> order;
  for (const MSG& m : g_seen)
    if (order.empty() || order.back() != m.message) order.push_back(m.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
                                      WM_EXITMENULOOP, WM_COMMAND}));
}

TEST_F(PopupMenus, KeysWalkIntoTheSubmenuAndPick) {
  RECT area{};
  Key(VK_DOWN);
  Key(VK_DOWN);    // over the separator to "Zuletzt"
  Key(VK_RIGHT);   // opens it, "a.qrx" highlighted
  Key(VK_DOWN);
  Step([&] {
    RECT a, b;
    GetWindowRect(MenuWindow(0), &a);
    GetWindowRect(MenuWindow(1), &b);
    EXPECT_GE(b.left, a.right - 8);   // beside its item
    UnionRect(&area, &a, &b);
    InflateRect(&area, 20, 20);
    Picture("menu.png", area);
  });
  Key(VK_RETURN, '\r');
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 12);
  // The submenu was announced to the owner before it showed.
  std::vector<UINT> inits = Seen(WM_INITMENUPOPUP);
  EXPECT_EQ(inits, (std::vector<UINT>{static_cast<UINT>(reinterpret_cast<UINT_PTR>(menu)),
                                      static_cast<UINT>(reinterpret_cast<UINT_PTR>(recent))}));
}

TEST_F(PopupMenus, HoverOpensTheSubmenuAndItsItemsTakeClicks) {
  Step([&] { PostMouse(WM_MOUSEMOVE, ItemPoint(MenuWindow(0), 2, kRoot)); });
  ClickAt([&] {
    EXPECT_TRUE(MenuWindow(1));
    return ItemPoint(MenuWindow(1), 0, kRecent);
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 11);
}

TEST_F(PopupMenus, MnemonicsEscapeAndAClickOutside) {
  struct Case {
    std::function<void()> input;
    UINT command;
  };
  // 'z' opens "Zuletzt", 'b' picks "b.qrx"; a grayed item takes no click;
  // Escape closes the submenu first, then the menu; a click beside it cancels.
  Key('Z', 'z');
  Key('B', 'b');
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 12);

  ClickAt([&] { return ItemPoint(MenuWindow(0), 3, kRoot); });
  Key(VK_RIGHT);   // nothing to open on "Beenden"
  Key(VK_ESCAPE);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 0);
  EXPECT_TRUE(display.steps.empty());

  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RIGHT);
  Key(VK_ESCAPE);   // back in the root menu, "Zuletzt" still highlighted
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN, '\r');
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 3);

  ClickAt([] { return POINT{20, 20}; });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 0);
  EXPECT_EQ(display.steps.size(), 1u);   // the press ended it; the release is left
  EXPECT_FALSE(GetCapture());
}

TEST_F(PopupMenus, AlignedAndKeptOnTheScreen) {
  RECT placed{};
  Step([&] { GetWindowRect(MenuWindow(0), &placed); });
  Key(VK_ESCAPE);
  TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, 300, 300, 0, owner, NULL);
  EXPECT_EQ(placed.right, 300);
  EXPECT_EQ(placed.bottom, 300);
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  Step([&] { GetWindowRect(MenuWindow(0), &placed); });
  Key(VK_ESCAPE);
  TrackPopupMenu(menu, TPM_RETURNCMD, width - 5, height - 5, 0, owner, NULL);
  EXPECT_EQ(placed.right, width);
  EXPECT_EQ(placed.bottom, height);
}

TEST_F(PopupMenus, AScriptedMenuShowsNoWindowAndSendsTheSameMessages) {
  ui.ScriptMenuCommand(12);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, NULL), 12);
  EXPECT_TRUE(display.shown.size() == 1);   // the owner only
  EXPECT_EQ(Seen(WM_ENTERMENULOOP).size(), 1u);
  EXPECT_EQ(Seen(WM_EXITMENULOOP).size(), 1u);
  EXPECT_EQ(Seen(WM_UNINITMENUPOPUP).size(), 1u);
}

// ------------------------------------------------------------ combo boxes

const int kCombo = 10;
const int kRowHeight = 18;   // the list's rows (taller than the font's lines)
std::vector<int> g_comboCodes;   // CBN_* codes from the combo, in order

INT_PTR CALLBACK ComboDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    HWND combo = GetDlgItem(dialog, kCombo);
    for (int i = 0; i < static_cast<int>(lParam); ++i)
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("Mauerwerk " + std::to_string(i + 1)).c_str()));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(combo, CB_SETITEMHEIGHT, 0, kRowHeight);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    if (LOWORD(wParam) == kCombo) g_comboCodes.push_back(HIWORD(wParam));
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

const QOR_DLGITEM kComboItems[] = {
    {kCombo, "ComboBox", "", 7, 7, 100, 80, CBS_DROPDOWNLIST | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 40, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 50, 40, 40, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kComboDialog = {0, "Baustoff", 20, 20, 140, 60, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      0, "MS Sans Serif", 8, kComboItems, std::size(kComboItems)};

class ComboBoxes : public Popups {
 protected:
  void SetUp() override {
    Popups::SetUp();
    g_comboCodes.clear();
  }
  HWND Dialog() const { return display.Shown("#32770"); }
  HWND Combo() const { return GetDlgItem(Dialog(), kCombo); }
  HWND List() const { return display.Shown("ComboLBox"); }
  // The screen point of row `row` of the open list.
  POINT Row(int row) const {
    RECT r;
    GetWindowRect(List(), &r);
    return POINT{r.left + 20, r.top + 1 + row * kRowHeight + kRowHeight / 2};
  }
  POINT Field() const {
    RECT r;
    GetWindowRect(Combo(), &r);
    return POINT{r.left + 20, r.top + 8};
  }
  int selectionAtEnd = -1;
};

TEST_F(ComboBoxes, AClickOpensTheListAndAClickPicks) {
  bool opened = false;
  HWND capture = NULL;
  ClickAt([&] { return Field(); });
  ClickAt([&] {
    opened = List() != NULL;
    capture = GetCapture();
    RECT combo, list;
    GetWindowRect(Combo(), &combo);
    GetWindowRect(List(), &list);
    EXPECT_EQ(list.left, combo.left);
    EXPECT_GT(list.top, combo.top);
    EXPECT_LT(list.top, combo.top + 30);
    return Row(3);
  });
  Step([&] { selectionAtEnd = static_cast<int>(SendMessageA(Combo(), CB_GETCURSEL, 0, 0)); });
  Key(VK_ESCAPE);   // the list is closed: Escape is the dialog's again
  EXPECT_EQ(DialogBoxIndirectParamA(NULL, &kComboDialog, owner, ComboDialogProc, 5), IDCANCEL);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(capture != NULL);
  EXPECT_EQ(selectionAtEnd, 3);
  EXPECT_EQ(g_comboCodes, (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboBoxes, KeysOpenMovePickAndEscapeClosesOnlyTheList) {
  // The combo has the focus (the first tab stop).
  Key(VK_F4);
  Step([&] {
    EXPECT_TRUE(List());
    RECT dialog, list;
    GetWindowRect(Dialog(), &dialog);
    GetWindowRect(List(), &list);
    UnionRect(&dialog, &dialog, &list);
    InflateRect(&dialog, 20, 20);
    Picture("combo.png", dialog);
  });
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN, '\r');   // picks "Mauerwerk 4"; the dialog stays
  Step([&] { selectionAtEnd = static_cast<int>(SendMessageA(Combo(), CB_GETCURSEL, 0, 0)); });
  Key(VK_DOWN, 0, true);   // Alt+Down opens
  Key(VK_UP);
  Key(VK_ESCAPE);          // closes the list unpicked; the dialog stays
  Key(VK_UP);              // closed: steps the selection
  Key(VK_RETURN, '\r');    // the dialog's default button
  EXPECT_EQ(DialogBoxIndirectParamA(NULL, &kComboDialog, owner, ComboDialogProc, 5), IDOK);
  EXPECT_EQ(selectionAtEnd, 3);
  EXPECT_EQ(g_comboCodes,
            (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_DROPDOWN,
                              CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxes, ALongListScrollsAndAClickOutsideCancels) {
  Key(VK_F4);
  Key(VK_END);
  Key(VK_RETURN, '\r');
  Step([&] { selectionAtEnd = static_cast<int>(SendMessageA(Combo(), CB_GETCURSEL, 0, 0)); });
  ClickAt([&] { return Field(); });
  ClickAt([&] {
    RECT r;
    GetWindowRect(Dialog(), &r);
    return POINT{r.right - 10, r.bottom - 10};   // beside the list
  });
  Step([&] { EXPECT_FALSE(List()); });
  Key(VK_ESCAPE);
  EXPECT_EQ(DialogBoxIndirectParamA(NULL, &kComboDialog, owner, ComboDialogProc, 30), IDCANCEL);
  EXPECT_EQ(selectionAtEnd, 29);
  EXPECT_EQ(std::count(g_comboCodes.begin(), g_comboCodes.end(), CBN_SELENDCANCEL), 1);
}

// An open list is as tall as its items, up to the rows its combo's height
// leaves below the field; a longer list scrolls in those rows.
TEST_F(ComboBoxes, AListIsAsTallAsItsItems) {
  RECT combo{};
  const struct {
    int items;
    bool bar;   // the list shows fewer rows than it has items
  } cases[] = {{1, false}, {2, false}, {5, false}, {30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    int height = 0;
    Key(VK_F4);
    Step([&] {
      ASSERT_TRUE(List());
      RECT list{};
      GetWindowRect(List(), &list);
      GetWindowRect(Combo(), &combo);
      height = list.bottom - list.top;
    });
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_EQ(DialogBoxIndirectParamA(NULL, &kComboDialog, owner, ComboDialogProc, c.items), IDCANCEL);
    const int below = combo.bottom - combo.top - kRowHeight;   // the room the template gives the list
    if (c.bar) {
      EXPECT_GT(height, 5 * kRowHeight);
      EXPECT_LE(height, below + 2);
    } else {
      EXPECT_EQ(height, c.items * kRowHeight + 2);
    }
  }
}

TEST_F(ComboBoxes, WithoutAPersonTheDropDownIsOnlyAState) {
  QorSetDisplay(NULL);
  HWND dialog = CreateDialogIndirectParamA(NULL, &kComboDialog, owner, ComboDialogProc, 5);
  ASSERT_TRUE(dialog);
  HWND combo = GetDlgItem(dialog, kCombo);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(FindWindowA("ComboLBox", NULL));
  EXPECT_FALSE(GetCapture());
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(g_comboCodes, (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP}));
  DestroyWindow(dialog);
}

// ------------------------------------------------------------ tooltips

TEST_F(Popups, ATooltipShowsAfterTheHoverDelayAndHidesOnAClick) {
  HWND button = CreateWindowExA(0, "Button", "Berechnen", WS_CHILD | WS_VISIBLE, 10, 10, 100, 24, owner,
                                reinterpret_cast<HMENU>(5), NULL, NULL);
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, WS_POPUP, 0, 0, 0, 0, owner, NULL, NULL, NULL);
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(button);
  info.lpszText = const_cast<char*>("Startet die Berechnung");
  ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
  bool early = true, shown = false, hidden = false;
  RECT tipRect{}, buttonRect{};
  Step([&] { PostMouse(WM_MOUSEMOVE, CentreOf(button)); });
  Step([&] { early = IsWindowVisible(tip) != FALSE; });
  Step([&] { std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(display.lastTimeout, 0, 1000))); });
  Step([&] {
    shown = IsWindowVisible(tip) != FALSE;
    GetWindowRect(tip, &tipRect);
    GetWindowRect(button, &buttonRect);
    PostMouse(WM_LBUTTONDOWN, CentreOf(button));
  });
  Step([&] { hidden = !IsWindowVisible(tip); });
  RunSteps();
  EXPECT_FALSE(early);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(QorGetToolTipText(tip), "Startet die Berechnung");
  EXPECT_GT(tipRect.top, buttonRect.top);   // below the pointer
  EXPECT_GT(tipRect.right - tipRect.left, 50);
}

}  // namespace
