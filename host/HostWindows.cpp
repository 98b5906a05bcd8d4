#include "HostWindows.h"

#include "Host.h"

#include <Catalogue.h>
#include <FileIdentification.h>
#include <GridCtrl.h>

#include <commctrl.h>
#include <qorhandles.h>
#include <qrdom.h>
#include <qwinfileerrors.h>
#include <qwinui.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

namespace {

// The help-text callback of the plug-ins' pages: nobody sees them here.
void QuietRtfTip(const char*) {}

// The frame's strip of buttons below the windows.
constexpr int kStripHeight = 44;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
constexpr int kGap = 8;
// The least width the preview's pane keeps: its row of four tabs at their
// least room beside the captions (kTabPaddingLeast), which the masonry
// wall's dialog leaves it on a 1280 pixel screen.
constexpr int kPreviewLeast = 310;
// The least height of the preview's sketches: in a lower frame the preview's
// pane scrolls, as the main dialog's does, rather than fitting them into a
// few rows where their texts of the least readable height meet.
constexpr int kSketchLeast = 272;
// A preview narrower than kNarrowPreview (beside the masonry wall's dialog on
// a 1280 or 1366 pixel screen) keeps its sketches kNarrowSketchLeast pixels
// high: the wall's two views stand below each other there, and their
// dimensions, of the least readable height, need that height to stand
// apart (in a frame half as high they met, and the views shrank to a few
// pixels between them).
constexpr int kNarrowPreview = 400;
constexpr int kNarrowSketchLeast = 640;
// The width of a stacked frame's tabs "Eingabe" and "Vorschau" at the left
// of its strip of buttons.
constexpr int kFrameTabsWidth = 180;
// The room beside each tab's caption, on either side: the tab control's own,
// and the least a strip wider than its pane's view is narrowed to.
constexpr int kTabPadding = 6;
constexpr int kTabPaddingLeast = 2;

// A drop-down combo box's closed height: its window reaches down over its
// list, which opens as a pop-up of its own.
constexpr int kClosedCombo = 21;
// The raised edge below a tab control's row of tabs, which stays with the
// row when the pane scrolls.
constexpr int kStripEdge = 2;
// How far the pane scrolls for a line of the bars' arrows and a wheel notch's third.
constexpr int kPaneLine = 24;
constexpr UINT kLastNcMouseMessage = 0x00AD;   // WM_NCXBUTTONDBLCLK

// How much wider and higher the main dialog has to be for each of its pages
// (the dialogs among its children) to show its controls whole. The main
// dialog lays its pages out in its own frame, and a page's template may be
// larger than the main dialog's: the host gives the dialog the room its
// pages ask for, as a host's pane would, instead of cutting grids off at the
// edge. A drop-down combo box counts with its closed height.
SIZE PagesOverflow(HWND main) {
  constexpr int kMargin = 4;
  SIZE grow{0, 0};
  for (HWND page = ::GetWindow(main, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(page, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0) continue;
    RECT client{};
    ::GetClientRect(page, &client);
    for (HWND control = ::GetWindow(page, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
      if (!(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)) continue;
      RECT r{};
      ::GetWindowRect(control, &r);
      ::MapWindowPoints(NULL, page, reinterpret_cast<POINT*>(&r), 2);
      ::GetClassNameA(control, name, sizeof name);
      if (strcasecmp(name, "ComboBox") == 0) r.bottom = std::min<LONG>(r.bottom, r.top + kClosedCombo);
      grow.cx = std::max<LONG>(grow.cx, r.right + kMargin - client.right);
      grow.cy = std::max<LONG>(grow.cy, r.bottom + kMargin - client.bottom);
    }
  }
  return grow;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHostPane, CWnd)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEHWHEEL()
END_MESSAGE_MAP()

// The pane and what it holds are control parents: their controls take part
// in the frame's one tab order (the page's inputs, the preview's, "OK").
BOOL CHostPane::MakePane(CWnd* frame) {
  if (!Create(AfxRegisterWndClass(0, NULL, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "",
              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), frame, 0))
    return FALSE;
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  return TRUE;
}

void CHostPane::SetContent(HWND content, SIZE size) {
  if (content) ::SetWindowLongA(content, GWL_EXSTYLE, ::GetWindowLongA(content, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  m_content = content;
  m_size = size;
  m_offset = {0, 0};
  Update();
}

void CHostPane::SetContentSize(SIZE size) { m_size = size; }

void CHostPane::Update() {
  if (m_updating || !m_hWnd || !m_content || !::IsWindow(m_content)) return;
  m_updating = true;
  CRect whole;
  GetWindowRect(&whole);
  // A bar takes room from the other side, which may then need its bar too.
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  bool horizontal = m_size.cx > whole.Width();
  bool vertical = m_size.cy > whole.Height() - (horizontal ? bar : 0);
  horizontal = m_size.cx > whole.Width() - (vertical ? bar : 0);
  const DWORD before = GetStyle();
  ::ShowScrollBar(m_hWnd, SB_HORZ, horizontal);
  ::ShowScrollBar(m_hWnd, SB_VERT, vertical);
  CRect client;
  GetClientRect(&client);
  m_offset.x = std::clamp(static_cast<int>(m_offset.x), 0, std::max(0, static_cast<int>(m_size.cx) - client.Width()));
  m_offset.y = std::clamp(static_cast<int>(m_offset.y), 0, std::max(0, static_cast<int>(m_size.cy) - client.Height()));
  auto bars = [&](int which, bool shown, int size, int page, int pos) {
    if (!shown) return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, size - 1, static_cast<UINT>(page), pos, 0};
    ::SetScrollInfo(m_hWnd, which, &si, TRUE);
  };
  bars(SB_HORZ, horizontal, m_size.cx, client.Width(), m_offset.x);
  bars(SB_VERT, vertical, m_size.cy, client.Height(), m_offset.y);
  UnpinTabStrips();   // the content lays itself out with its strips in their places
  ::SetWindowPos(m_content, NULL, -m_offset.x, -m_offset.y, std::max(static_cast<int>(m_size.cx), client.Width()),
                 std::max(static_cast<int>(m_size.cy), client.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
  PinTabStrips();
  // The bars are the pane's frame: painted again when they come, go or
  // their thumbs move (against the offset the content was placed at last,
  // whoever set the new one).
  const bool moved = m_placed.x != m_offset.x || m_placed.y != m_offset.y;
  m_placed = m_offset;
  if (before != GetStyle() || moved) {
    CRect place = whole;
    GetParent()->ScreenToClient(&place);
    GetParent()->InvalidateRect(&place, TRUE);
  }
  m_updating = false;
}

void CHostPane::LayOutContent() {
  if (m_updating || !m_content || !::IsWindow(m_content)) return;
  m_updating = true;
  UnpinTabStrips();
  RECT client{};
  ::GetClientRect(m_content, &client);
  ::SendMessageA(m_content, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  PinTabStrips();
  m_updating = false;
}

void CHostPane::UnpinTabStrips() {
  for (HWND window : m_clipped)
    if (::IsWindow(window)) ::SetWindowRgn(window, NULL, TRUE);
  m_clipped.clear();
  for (const Pinned& p : m_pinned)
    if (::IsWindow(p.window))
      ::SetWindowPos(p.window, NULL, p.natural.left, p.natural.top, p.natural.right - p.natural.left,
                     p.natural.bottom - p.natural.top, SWP_NOZORDER | SWP_NOACTIVATE);
  m_pinned.clear();
}

int CHostPane::StripBottom() const {
  int bottom = 0;
  for (HWND tabs : m_content ? HostTabControls(m_content) : std::vector<HWND>()) {
    RECT item{}, t{};
    if (!::SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item))) continue;
    ::GetWindowRect(tabs, &t);
    ::MapWindowPoints(NULL, m_content, reinterpret_cast<POINT*>(&t), 2);
    for (const Pinned& p : m_pinned)
      if (p.window == tabs) t = p.natural;
    bottom = std::max(bottom, static_cast<int>(t.top + item.bottom + kStripEdge));
  }
  return bottom;
}

void CHostPane::PinTabStrips() {
  if ((m_offset.x == 0 && m_offset.y == 0) || !m_content) return;
  CRect client;
  GetClientRect(&client);
  auto inContent = [&](HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(NULL, m_content, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  for (HWND tabs : HostTabControls(m_content)) {
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    RECT last{};
    if (count <= 0 || !::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last)))
      continue;
    const RECT strip = inContent(tabs);
    // The row of tabs with the raised edge beneath it, in the content.
    const LONG rowBottom = strip.top + last.bottom + kStripEdge;
    // The controls in the row beside the tabs ("Zusatzfunktionen") stay in
    // the row too.
    std::vector<HWND> row{tabs};
    for (HWND c = ::GetWindow(m_content, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      if (c == tabs || !::IsWindowVisible(c)) continue;
      const RECT r = inContent(c);
      if (r.bottom <= rowBottom && r.bottom > strip.top) row.push_back(c);
    }
    // Sideways the tabs follow the page only as far as shows their last
    // one (a row wider than the pane); the controls beside them follow it
    // all the way, so that they are reached too.
    const int right = strip.left + last.right;
    const int dx = m_offset.x - std::min(static_cast<int>(m_offset.x), std::max(0, right - client.Width()));
    const int dy = m_offset.y;
    for (HWND window : row) {
      const RECT natural = inContent(window);
      m_pinned.push_back({window, natural});
      RECT moved = natural;
      if (window == tabs) {   // its row moves; its body keeps its bottom and right edges
        moved.left = std::min(natural.left + dx, natural.right);
        moved.top = natural.top + dy;
        moved.bottom = std::max(natural.bottom, rowBottom + dy);
      } else {
        ::OffsetRect(&moved, 0, dy);
      }
      // A control beside the tabs that the page's sideways offset brings
      // over the pinned row ("bearbeiten" in a narrow preview) stays above
      // the tab control, where the click on it goes.
      ::SetWindowPos(window, window == tabs ? NULL : HWND_TOP, moved.left, moved.top, moved.right - moved.left,
                     moved.bottom - moved.top, (window == tabs ? SWP_NOZORDER : 0) | SWP_NOACTIVATE);
    }
    // What scrolls under the row shows only below it.
    const LONG below = rowBottom + dy;
    for (HWND c = ::GetWindow(m_content, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      if (std::find(row.begin(), row.end(), c) != row.end() || !::IsWindowVisible(c)) continue;
      const RECT r = inContent(c);
      if (r.top >= below || r.bottom <= strip.top + dy) continue;
      ::SetWindowRgn(c, ::CreateRectRgn(0, std::min(below - r.top, r.bottom - r.top), r.right - r.left, r.bottom - r.top), TRUE);
      m_clipped.push_back(c);
    }
  }
}

void CHostPane::ScrollTo(int x, int y) {
  m_offset = {x, y};
  Update();
}

void CHostPane::ScrollIntoView(HWND window) {
  if (!m_content || !::IsWindow(window) || (window != m_content && !::IsChild(m_content, window))) return;
  RECT r{};
  ::GetWindowRect(window, &r);
  char name[32] = {};
  ::GetClassNameA(window, name, sizeof name);
  if (strcasecmp(name, "ComboBox") == 0) r.bottom = std::min<LONG>(r.bottom, r.top + kClosedCombo);
  ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  // A window of a tab strip counts where the content laid it out (the tab
  // control's top-left shows, with the page from its origin).
  for (const Pinned& p : m_pinned)
    if (p.window == window) {
      r = p.natural;
      ::OffsetRect(&r, -m_offset.x, -m_offset.y);
    }
  CRect client;
  GetClientRect(&client);
  // In the content's coordinates: where the window lies, and the offset
  // that shows it with the least movement.
  auto axis = [](LONG from, LONG to, int offset, int room) {
    from += offset;
    to += offset;
    // One larger than the room shows its top-left: moved only when that
    // edge is out of view.
    if (to - from > room) return from < offset || from > offset + room ? static_cast<int>(from) : offset;
    if (from < offset) return static_cast<int>(from);
    if (to > offset + room) return static_cast<int>(to) - room;
    return offset;
  };
  // Below the tab strip that stays at the pane's top (when the pane
  // scrolls).
  const int band = StripBottom();
  int y = axis(r.top, r.bottom, m_offset.y, client.Height());
  if (y > 0 && r.top + m_offset.y >= band && r.top + m_offset.y < y + band && r.bottom - r.top <= client.Height() - band)
    y = std::max(0, static_cast<int>(r.top + m_offset.y) - band);
  ScrollTo(axis(r.left, r.right, m_offset.x, client.Width()), y);
}

void CHostPane::Scroll(int bar, UINT code) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!::GetScrollInfo(m_hWnd, bar, &si)) return;
  int pos = si.nPos;
  const int page = std::max(kPaneLine, static_cast<int>(si.nPage) - kPaneLine);
  if (m_pageArrows && code == SB_LINEUP) code = SB_PAGEUP;
  if (m_pageArrows && code == SB_LINEDOWN) code = SB_PAGEDOWN;
  switch (code) {
    case SB_LINEUP: pos -= kPaneLine; break;
    case SB_LINEDOWN: pos += kPaneLine; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  ScrollTo(bar == SB_HORZ ? pos : m_offset.x, bar == SB_VERT ? pos : m_offset.y);
}

void CHostPane::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Update();
}

void CHostPane::OnVScroll(UINT code, UINT, CScrollBar*) { Scroll(SB_VERT, code); }
void CHostPane::OnHScroll(UINT code, UINT, CScrollBar*) { Scroll(SB_HORZ, code); }

// The wheel scrolls the page while it is taller than the pane (controls
// that scroll themselves take it first); with Shift, or while the page is
// only wider than the pane, it scrolls sideways; the sideways wheel scrolls
// sideways. Where the pane has no bar for it, it goes on to the frame.
BOOL CHostPane::OnMouseWheel(UINT flags, short delta, CPoint at) {
  const bool sideways = (flags & MK_SHIFT) || !(GetStyle() & WS_VSCROLL);
  if (!WheelScroll(sideways, -delta)) return CWnd::OnMouseWheel(flags, delta, at);
  return TRUE;
}

void CHostPane::OnMouseHWheel(UINT flags, short delta, CPoint at) {
  if (!WheelScroll(true, delta)) CWnd::OnMouseHWheel(flags, delta, at);
}

bool CHostPane::WheelScroll(bool sideways, int delta) {
  if (!(GetStyle() & (sideways ? WS_HSCROLL : WS_VSCROLL))) return false;
  const int step = 3 * kPaneLine * delta / WHEEL_DELTA;
  ScrollTo(m_offset.x + (sideways ? step : 0), m_offset.y + (sideways ? 0 : step));
  return true;
}

BEGIN_MESSAGE_MAP(CHostFrame, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_GETMINMAXINFO()
  ON_BN_CLICKED(IDOK, &CHostFrame::OnOkButton)
  ON_BN_CLICKED(IDCANCEL, &CHostFrame::OnCancelButton)
  ON_NOTIFY(TCN_SELCHANGE, CHostFrame::kFrameTabsId, &CHostFrame::OnFrameTab)
  ON_WM_ENABLE()
  ON_MESSAGE(WM_CANCELMODE, &CHostFrame::OnCancelMode)
END_MESSAGE_MAP()

BOOL CHostFrame::MakeFrame(const char* caption) {
  m_frame = true;
  if (!CreateEx(0, AfxRegisterWndClass(0, NULL, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), caption,
                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1200, 900, NULL, NULL))
    return FALSE;
  const struct {
    int id;
    const char* text;
    DWORD style;
  } buttons[] = {{IDOK, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, "Abbrechen", BS_PUSHBUTTON}};
  for (const auto& b : buttons)
    if (!::CreateWindowExA(0, "BUTTON", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style, 0, 0, kButtonWidth,
                           kButtonHeight, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), NULL, NULL))
      return FALSE;
  if (!m_pane.MakePane(this) || !m_previewPane.MakePane(this)) return FALSE;
  m_previewPane.ScrollPagesByArrows();
  // The tabs of a stacked frame, hidden until the frame is too narrow.
  // Buttons: the one chosen shows pressed in and in the selection's
  // colours (a tab's raised edge alone hardly tells which is chosen).
  m_tabs = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_BUTTONS, 0, 0,
                             kFrameTabsWidth,
                             kButtonHeight, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrameTabsId)), NULL,
                             NULL);
  if (!m_tabs) return FALSE;
  const char* captions[] = {"Eingabe", "Vorschau"};
  for (int i = 0; i < 2; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(captions[i]);
    ::SendMessageA(m_tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // The control as large as its row of tabs: it has no page below them.
  RECT last{};
  ::SendMessageA(m_tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
  m_tabsSize = {last.right > 0 ? last.right + 2 : kFrameTabsWidth, last.bottom > 0 ? last.bottom + 2 : kButtonHeight};
  return TRUE;
}

// The tab control of a window's pages (its style says it is shown, also
// while the window's pane is hidden); NULL when it has none.
static HWND PagesTabs(HWND window) {
  for (HWND child = window ? ::GetWindow(window, GW_CHILD) : NULL; child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (strcasecmp(name, WC_TABCONTROLA) == 0 && (::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) return child;
  }
  return NULL;
}

static int ChosenPage(HWND window) {
  HWND tabs = PagesTabs(window);
  return tabs ? static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

static HWND FirstPageInput(HWND main);

void CHostFrame::ShowPreview(bool preview) {
  if (preview != m_showPreview) {
    const int left = m_showPreview ? 1 : 0;
    m_leftPage[left] = ChosenPage(left ? m_preview : m_main);
  }
  m_showPreview = preview;
  if (m_tabs) ::SendMessageA(m_tabs, TCM_SETCURSEL, preview ? 1 : 0, 0);
  Layout();
}

// The person chose "Eingabe" or "Vorschau": the window comes back as they
// left it. A tab of the other window may have turned its page meanwhile
// (the preview's "Ergebnis Ausgabe" takes the main dialog to its results,
// the main dialog's results take the preview to its result page and back
// to the page it remembers), which the person, seeing only the other
// window, did not choose: the page they left is chosen again, as a click
// on its tab chooses it, and the focus goes back where it was.
void CHostFrame::OnFrameTab(NMHDR*, LRESULT* result) {
  const bool preview = ::SendMessageA(m_tabs, TCM_GETCURSEL, 0, 0) == 1;
  if (result) *result = 0;
  if (preview == m_showPreview) return;
  ShowPreview(preview);
  HWND window = preview ? m_preview : m_main;
  const int page = m_leftPage[preview ? 1 : 0];
  if (HWND tabs = PagesTabs(window); tabs && page >= 0 && ChosenPage(window) != page)
    QorPickTab(window, ::GetDlgCtrlID(tabs), page);
  FocusShown();
}

// A window is told to cancel its modes before it is disabled, while the
// focus still lies where the pop-up was opened from.
LRESULT CHostFrame::OnCancelMode(WPARAM, LPARAM) {
  m_focusBeforeDisabled = ::GetFocus();
  return Default();
}

void CHostFrame::OnEnable(BOOL enable) {
  Default();
  HWND focus = m_focusBeforeDisabled;
  m_focusBeforeDisabled = NULL;
  if (!enable && m_stacked && m_showPreview && focus && m_main && ::IsChild(m_main, focus)) {
    ShowPreview(false);
    m_leftFocus[0] = focus;
  }
}

void CHostFrame::FocusShown(HWND window) {
  HWND shown = m_showPreview ? m_preview : m_main;
  if (!shown || !::IsWindow(shown)) return;
  auto usable = [shown](HWND w) {
    return w && ::IsWindow(w) && ::IsChild(shown, w) && ::IsWindowVisible(w) && ::IsWindowEnabled(w);
  };
  HWND to = usable(window) ? window : m_leftFocus[m_showPreview ? 1 : 0];
  // A cell editor the person left open is open again, as they left it.
  if (!usable(to) && !m_showPreview && to && to == m_cellEditor.editor && ReopenCellEditor()) {
    m_focus = ::GetFocus();
    return;
  }
  if (!usable(to)) to = m_showPreview ? ::GetNextDlgTabItem(shown, NULL, FALSE) : FirstPageInput(shown);
  if (!usable(to)) to = shown;
  ::SetFocus(to);
  m_focus = ::GetFocus();
}

// The focus in a grid's cell editor: its grid and cell, a text editor's
// text and selection, as they stand after the message the person's input
// was (the message that takes the focus away closes the editor).
void CHostFrame::NoteCellEditor(HWND focus) {
  if (!focus || !m_main || !::IsChild(m_main, focus)) return;
  HWND grid = ::GetParent(focus);
  CGridCtrl* cells = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(grid));
  if (!cells) {   // a list editor's own edit field
    grid = ::GetParent(grid);
    cells = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(grid));
  }
  if (!cells || !cells->IsEditingAny()) return;
  HWND editor = QorGridEditor(grid);
  if (editor != focus && !::IsChild(editor, focus)) return;
  m_cellEditor = CellEditor{focus, grid, cells->GetEditCell().row, cells->GetEditCell().col};
  char name[32] = {};
  ::GetClassNameA(editor, name, sizeof name);
  m_cellEditor.text = editor == focus && strcasecmp(name, "Edit") == 0;
  if (!m_cellEditor.text) return;
  CWnd::FromHandle(editor)->GetWindowText(m_cellEditor.typed);
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(CWnd::FromHandlePermanent(editor)))
    m_cellEditor.before = edit->InitText();
  ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&m_cellEditor.from),
                 reinterpret_cast<LPARAM>(&m_cellEditor.to));
}

// The cell editor noted last, opened again on its cell as Backspace opens
// it, with the text and the selection it had; a list editor's grid takes
// the focus on its cell. False when its grid is gone or hidden. The cell
// holds the text typed (taken when the editor closed), but the edit goes
// on: Escape brings back the text the cell had before it began, and the
// dialog takes that back as it took the typed one.
bool CHostFrame::ReopenCellEditor() {
  const CellEditor left = m_cellEditor;
  CGridCtrl* cells = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(left.grid));
  if (!cells || !::IsWindowVisible(left.grid) || !::IsWindowEnabled(left.grid) || !cells->IsValid(left.row, left.col))
    return false;
  cells->SetFocus();
  cells->SetFocusCell(left.row, left.col);
  if (!left.text) return true;
  cells->OnEditCell(left.row, left.col, CPoint(-1, -1), VK_BACK);
  HWND editor = QorGridEditor(left.grid);
  if (!editor || ::GetFocus() != editor) return true;
  ::SetWindowTextA(editor, left.typed);
  ::SendMessageA(editor, EM_SETSEL, left.from, left.to);
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(CWnd::FromHandlePermanent(editor))) edit->SetInitText(left.before);
  return true;
}

void CHostFrame::SetPanes(HWND main, HWND preview) {
  m_main = main;
  m_preview = preview;
  RECT r{};
  ::GetWindowRect(main, &r);
  // The dialog already has the size its largest page needs (PagesOverflow).
  m_mainSize = {r.right - r.left, r.bottom - r.top};
  // The frame's first place and size: the screen's work area, the same for
  // every module (the dialog and the preview at their own widths made a
  // frame of some odd width on a wide screen, 1571 pixels for one module and
  // 1715 for another), and no more (at the screen's size the strip with OK
  // lay under a panel at the screen's foot); Layout gives the preview what
  // the dialog leaves, and the pages and the sketches use the height.
  RECT area{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  ::SetWindowPos(m_hWnd, NULL, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_NOZORDER);
  m_pane.SetContent(main, m_mainSize);
  // The preview takes its pane's width and height: it fits its sketches,
  // its printout and its buttons to the room it gets.
  m_previewPane.SetContent(preview, {0, 0});
  Layout();
}

// The main dialog's pane takes the dialog's width (the room its widest page
// needs), with the room of its vertical bar where the dialog is taller than
// the pane, so that no page scrolls sideways; the preview's pane takes the
// rest of the width, at least kPreviewLeast pixels (a frame narrower than
// the dialog and that scrolls the dialog sideways). Both take the height
// above the buttons; the preview fits itself to its pane. The tab strips
// are fitted to what their panes show.
// The preview's height less that of its lowest 2D sketch (the sketches and
// the result diagram, below its own row of choices), as the preview laid
// them out for its size: the tabs and bars around them; -1 where it holds
// no sketch control.
int PreviewAroundSketches(HWND preview) {
  int sketch = INT_MAX;
  std::function<void(HWND)> walk = [&](HWND parent) {
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char name[32] = {};
      ::GetClassNameA(c, name, sizeof name);
      RECT r{};
      if (std::strcmp(name, "QorPlotwerk2D") == 0 && ::GetWindowRect(c, &r) && r.bottom > r.top)
        sketch = std::min(sketch, static_cast<int>(r.bottom - r.top));
      walk(c);
    }
  };
  walk(preview);
  RECT client{};
  if (sketch == INT_MAX || !::GetClientRect(preview, &client) || client.bottom <= sketch) return -1;
  return static_cast<int>(client.bottom) - sketch;
}

void CHostFrame::Layout() {
  if (!m_frame || !m_main || !::IsWindow(m_main)) return;
  // Measured once, where the preview has laid out its sketches.
  // Measured at each layout, as the preview laid out its sketches for the
  // size it had (its first layout, from its template, has less around them).
  if (m_preview && ::IsWindow(m_preview))
    if (const int around = PreviewAroundSketches(m_preview); around >= 0)
      m_previewAround = std::max(m_previewAround, around);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  int width = client.right, height = std::max(0, static_cast<int>(client.bottom) - kStripHeight);
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  int need = static_cast<int>(m_mainSize.cx) + (m_mainSize.cy > height ? bar : 0);
  // The preview's least width is its view's: a pane that scrolls its
  // sketches of their least height (a low frame) has its vertical bar
  // beside that view, which the row of tabs cannot reach under.
  const bool previewScrolls = m_previewAround >= 0 && m_previewAround + kNarrowSketchLeast > height;
  const int previewLeast = kPreviewLeast + (previewScrolls ? bar : 0);
  // Too narrow for both side by side: one at a time, at the whole size.
  m_stacked = need + previewLeast > width;
  int mainWidth = m_stacked ? width : std::max(0, std::min(need, width - previewLeast));
  const int previewLeft = m_stacked ? 0 : mainWidth, previewWidth = m_stacked ? width : std::max(0, width - mainWidth);
  const bool showMain = !m_stacked || !m_showPreview, showPreview = !m_stacked || m_showPreview;
  m_previewPane.SetContentSize(
      {0, m_previewAround < 0 ? 0 : m_previewAround + (previewWidth < kNarrowPreview ? kNarrowSketchLeast : kSketchLeast)});
  ::SetWindowPos(m_pane.GetSafeHwnd(), NULL, 0, 0, mainWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (showMain ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  m_pane.Update();
  FitTabStrips(m_main, m_pane.GetSafeHwnd());
  ::SetWindowPos(m_previewPane.GetSafeHwnd(), NULL, previewLeft, 0, previewWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (showPreview ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  m_previewPane.Update();
  FitTabStrips(m_preview, m_previewPane.GetSafeHwnd());
  if (m_tabs) {
    ::SendMessageA(m_tabs, TCM_SETCURSEL, m_stacked && m_showPreview ? 1 : 0, 0);
    ::SetWindowPos(m_tabs, NULL, kGap, height + (kStripHeight - m_tabsSize.cy) / 2, m_tabsSize.cx, m_tabsSize.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | (m_stacked ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  int x = width - kGap - kButtonWidth, y = height + (kStripHeight - kButtonHeight) / 2;
  for (int id : {IDCANCEL, IDOK}) {
    if (HWND button = ::GetDlgItem(m_hWnd, id))
      ::SetWindowPos(button, NULL, x, y, kButtonWidth, kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    x -= kGap + kButtonWidth;
  }
}

// A row of tabs wider than its pane shows from the strip's left edge (the
// preview beside a wide dialog) gets less room beside each caption, down to
// kTabPaddingLeast pixels a side, so that every tab shows whole; a wider
// pane gives the tab control's own room back. The pane places the content
// again for the new row (its pinned strip).
void CHostFrame::FitTabStrips(HWND content, HWND pane) {
  if (!content || !::IsWindow(content) || !pane) return;
  RECT view{};
  ::GetClientRect(pane, &view);
  bool changed = false;
  // Also before the frame shows: the strips' own style says they are shown.
  for (HWND tabs = ::GetWindow(content, GW_CHILD); tabs; tabs = ::GetWindow(tabs, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(tabs, name, sizeof name);
    if (strcasecmp(name, WC_TABCONTROLA) != 0 || !(::GetWindowLongA(tabs, GWL_STYLE) & WS_VISIBLE)) continue;
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) continue;
    RECT strip{}, origin{};
    ::GetWindowRect(tabs, &strip);
    ::GetWindowRect(content, &origin);
    const int left = strip.left - origin.left;   // in the content, as it is laid out
    const int room = std::min(static_cast<int>(view.right), static_cast<int>(origin.right - origin.left)) - left;
    RECT last{};
    ::SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(kTabPadding, 3));
    for (int padding = kTabPadding;; --padding) {
      ::SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(padding, 3));
      ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
      if (last.right <= room || padding == kTabPaddingLeast) break;
    }
    changed = changed || last.right > 0;
  }
  if (changed && pane == m_pane.GetSafeHwnd()) m_pane.Update();
  if (changed && pane == m_previewPane.GetSafeHwnd()) {
    m_previewPane.Update();
    // The preview places its buttons by its row of tabs, which the new room
    // beside the captions made wider or narrower than it laid out; its
    // strip, which that layout puts back at the preview's top, stays pinned
    // where the pane is scrolled.
    m_previewPane.LayOutContent();
  }
}

void CHostFrame::FollowFocus(UINT lastMessage, HWND lastWindow) {
  auto followTab = [](HWND window, int& seen, CHostPane& pane) {
    if (!window || !::IsWindow(window)) return;
    const std::vector<HWND> tabs = HostTabControls(window);
    const int chosen = tabs.empty() ? -1 : static_cast<int>(::SendMessageA(tabs[0], TCM_GETCURSEL, 0, 0));
    if (chosen != seen && seen != -1 && pane.GetSafeHwnd()) pane.ScrollToOrigin();
    seen = chosen;
  };
  followTab(m_main, m_mainTab, m_pane);
  followTab(m_preview, m_previewTab, m_previewPane);
  HWND focus = ::GetFocus();
  NoteCellEditor(focus);
  if (focus == m_focus) return;
  m_focus = focus;
  // A stacked frame shows the main dialog when the focus went into it
  // from the preview (a jump to an input from the preview's list or
  // sketch). A focus the hidden preview took (a page switch of the main
  // dialog turned the preview to its printout, which takes the focus) goes
  // back into the main dialog, to the control the person used: the frame
  // goes on showing the page they chose.
  if (m_stacked && focus) {
    if (m_main && ::IsChild(m_main, focus) && m_showPreview) ShowPreview(false);
    if (m_preview && ::IsChild(m_preview, focus) && !m_showPreview) {
      FocusShown(lastWindow);
      focus = m_focus;
      if (!focus || !::IsChild(m_main, focus)) ShowPreview(true);
    }
  }
  // The control each window of a stacked frame had the focus on, which it
  // gets back when the person chooses it again.
  if (focus && m_main && ::IsChild(m_main, focus)) m_leftFocus[0] = focus;
  if (focus && m_preview && ::IsChild(m_preview, focus)) m_leftFocus[1] = focus;
  // A click on a control the person sees gave it the focus (or its
  // editor); the page stays where it is. A focus that went elsewhere (a
  // jump to an input from a pop-up that the click opened) may lie out of
  // view.
  const bool mouse = (lastMessage >= WM_MOUSEFIRST && lastMessage <= WM_MOUSELAST) ||
                     (lastMessage >= WM_NCMOUSEMOVE && lastMessage <= kLastNcMouseMessage);
  const bool clicked = mouse && (!lastWindow || lastWindow == focus || (focus && ::IsChild(lastWindow, focus)) ||
                                 (focus && ::IsChild(focus, lastWindow)));
  if (!clicked && focus && m_main && ::IsChild(m_main, focus)) m_pane.ScrollIntoView(focus);
  if (!clicked && focus && m_preview && ::IsChild(m_preview, focus)) m_previewPane.ScrollIntoView(focus);
}

void CHostFrame::RouteWheel(MSG* msg) {
  if (!msg || (msg->message != WM_MOUSEWHEEL && msg->message != WM_MOUSEHWHEEL) || !m_pane.GetSafeHwnd()) return;
  HWND pane = m_pane.GetSafeHwnd();
  // A stacked frame that shows the preview keeps the hidden pane at the
  // same place: the wheel is the preview's (its printout scrolls).
  if (!::IsWindowVisible(pane) || msg->hwnd == pane || ::IsChild(pane, msg->hwnd)) return;
  RECT r{};
  ::GetWindowRect(pane, &r);
  const POINT at{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
  if (::PtInRect(&r, at)) msg->hwnd = pane;
}

void CHostFrame::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (type != SIZE_MINIMIZED) Layout();
}

// Closing the frame is cancelling: the host ends its loop and destroys the
// windows itself, after it has looked at them.
void CHostFrame::OnClose() {
  if (!m_frame) {
    CWnd::OnClose();
    return;
  }
  End(IDCANCEL);
}

// The least size a person can make the frame: as wide as the main dialog
// with the pane's vertical bar (a frame that shows it alone, behind
// "Eingabe", cuts no control of its pages sideways: the row of tabs with
// "Zusatzfunktionen", the grids' list cells), no narrower than the strip of
// buttons needs, and no wider than the screen's work area, where it opens.
void CHostFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (!m_frame) return;
  const int strip = std::max(kPreviewLeast, static_cast<int>(m_tabsSize.cx) + kGap) + 2 * kButtonWidth + 3 * kGap;
  RECT least{0, 0, std::max(strip, static_cast<int>(m_mainSize.cx) + ::GetSystemMetrics(SM_CXVSCROLL)),
             kStripHeight + 150};
  ::AdjustWindowRectEx(&least, static_cast<DWORD>(GetStyle()), FALSE, 0);
  RECT area{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  info->ptMinTrackSize = {std::min(least.right - least.left, area.right - area.left), least.bottom - least.top};
}

CProgDB::ProgEntry* HostPlugInProgram(const CString& prog, const CString& module, std::string& why) {
  CProgDB::ProgEntry* entry = GetProgDB().GetProgram(prog, module);
  std::string label = std::string(prog.GetString()) + "/" + module.GetString();
  if (!entry) {
    why = "unknown program " + label;
    return nullptr;
  }
  if (entry->progType != CProgDB::kTypeModule || entry->DLLName.IsEmpty() || !entry->IsInstalled()) {
    why = "no plug-in for " + label;
    return nullptr;
  }
  return entry;
}

std::string HostParentFolder(const std::string& osPath) {
  size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}

std::string HostAbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX + 1];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

std::string HostWhyNotWritten(const std::string& os, const std::string& file, const char* what) {
  const std::string folder = HostParentFolder(os);
  if (access(folder.c_str(), W_OK) != 0)
    return std::string(": the folder cannot be written (") + strerror(errno) + ")";
  // A file without its owner's write bit is refused, for the administrator
  // too, as Windows refuses a read-only file.
  struct stat st;
  if (!file.empty() && stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::string(": ") + what + " is a folder";
  if (!file.empty() && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      (!(st.st_mode & S_IWUSR) || access(file.c_str(), W_OK) != 0))
    return std::string(": ") + what + " is read-only";
  // Else what the replacement ran into: a full disk, an exceeded quota, an
  // input/output error.
  if (const int error = file.empty() ? 0 : QorLastReplacementError(file.c_str())) {
    // The document library's refusal at its limits, or the system's.
    if (error == EFBIG)
      return std::string(": ") + what + " would be too large (a position file holds at most 16 MiB and 262,144 "
             "elements and attributes)";
    return std::string(": ") + what + " cannot be written (" + strerror(error) + ")";
  }
  return "";
}

std::string HostCheckPositionPath(const std::string& file, int& code) {
  // As calc judges the files it is named: a path that names nothing is a
  // usage error; anything there (a link to none, a pipe, a file that may not
  // be read) is a file that fails.
  code = kHostUsage;
  struct stat link;
  if (lstat(file.c_str(), &link) != 0) return std::strerror(errno);
  code = kHostPositionFailed;
  if (file.find('\\') != std::string::npos) return "a path holding \"\\\" cannot be used";
  return HostEntryProblem(file);
}

std::string HostPositionProgram(const std::string& winPath, CString& prog, CString& module,
                                CProgDB::ProgEntry*& entry, int& code) {
  code = kHostPositionFailed;
  // Judged as calc, list and convert judge it: a file cut short or beyond
  // any position's size is unreadable, whatever program it names.
  if (std::string problem = HostJudgeFile(QorToOsPath(winPath.c_str()), prog, module); !problem.empty())
    return problem;
  const std::string label = std::string(prog.GetString()) + "/" + module.GetString();
  std::string why;
  entry = HostPlugInProgram(prog, module, why);
  return entry ? "" : label + "  no plug-in";
}

std::string HostDamagedWhy(int doc) {
  const int root = QRDOM_GetRootElement(doc);
  if (!QRDOM_FindFirstChild(root, "info")) return "damaged: no \"info\" element";
  if (!QRDOM_FindFirstChild(root, "input")) return "damaged: no \"input\" element";
  return "";
}

int HostOpenPosition(const std::string& winPath, std::string& why) {
  int doc = QRDOM_OpenDoc(winPath.c_str());
  if (!doc) {
    why = std::string("unreadable: ") + QorQrdomLoadError();
    return 0;
  }
  why = HostDamagedWhy(doc);
  if (!why.empty()) {
    QRDOM_CloseDoc(doc);
    return 0;
  }
  return doc;
}

void HostEnterPositionFolder(const std::string& winPath) {
  size_t slash = winPath.rfind('\\');
  if (slash != std::string::npos) SetCurrentDirectoryA(slash == 0 ? "\\" : winPath.substr(0, slash).c_str());
}

std::vector<HWND> HostTabControls(HWND window) {
  std::vector<HWND> found;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (strcasecmp(name, WC_TABCONTROLA) == 0 && ::IsWindowVisible(child)) found.push_back(child);
  }
  return found;
}

std::string HostTabCaption(HWND tabs, int index) {
  char buffer[256] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  ::SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

CHostWindows::CHostWindows(CProgDB::ProgEntry& entry, const char* frameCaption) : m_entry(entry) {
  CQorUIDriver::Instance().Reset();
  m_entry.RegisterShowRtfTip(QuietRtfTip);
  if (!m_entry.libraryHandle || !m_entry.interfaceEntry) {
    m_error = "the plug-in " + std::string(m_entry.DLLName.GetString()) + " does not load";
    return;
  }
  if (frameCaption ? !m_host.MakeFrame(frameCaption)
                   : !m_host.CreateEx(0, AfxRegisterWndClass(0, NULL, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                      "borvik2005", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, NULL, NULL)) {
    m_error = "no host window";
    return;
  }
  // A frame holds the main dialog and the preview in its scrolling panes.
  CWnd* parent = frameCaption ? static_cast<CWnd*>(&m_host.Pane()) : &m_host;
  m_main = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, m_entry.CreateInputDlg(parent)));
  if (!m_main) {
    m_error = "the plug-in made no input dialog";
    return;
  }
  m_mainHwnd = m_main->GetSafeHwnd();
  SIZE grow = PagesOverflow(m_mainHwnd);
  if (grow.cx > 0 || grow.cy > 0) {
    RECT r{};
    ::GetWindowRect(m_mainHwnd, &r);
    ::SetWindowPos(m_mainHwnd, NULL, 0, 0, r.right - r.left + std::max<LONG>(grow.cx, 0),
                   r.bottom - r.top + std::max<LONG>(grow.cy, 0), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  ::ShowWindow(m_mainHwnd, SW_SHOW);   // the host shows the window it embeds
  BOOL flag = TRUE;
  CWnd* previewParent = frameCaption ? static_cast<CWnd*>(&m_host.PreviewPane()) : &m_host;
  CWnd* preview =
      static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, m_entry.CreatePreviewDlg(previewParent, m_main, &flag)));
  if (!preview) {
    m_error = "the plug-in made no preview window";
    m_main = nullptr;
    return;
  }
  m_previewHwnd = preview->GetSafeHwnd();
  RECT r{};
  ::GetWindowRect(m_previewHwnd, &r);
  if (r.right - r.left < 200 || r.bottom - r.top < 150)
    ::SetWindowPos(m_previewHwnd, NULL, 0, 0, 760, 500, SWP_NOZORDER | SWP_NOMOVE);
  ::ShowWindow(m_previewHwnd, SW_SHOW);
  if (frameCaption) m_host.SetPanes(m_mainHwnd, m_previewHwnd);
}

// The first input of the page the main dialog shows, in its tab order: a
// grid, an edit field, a list, a check box of the page, not a push button
// and not the main dialog's own controls (its tab control, its command
// button). NULL when the page has none.
static HWND FirstPageInput(HWND main) {
  HWND first = ::GetNextDlgTabItem(main, NULL, FALSE);
  for (HWND c = first; c && ::IsChild(main, c);) {
    const LRESULT code = ::SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if (::GetParent(c) != main && ::IsWindowVisible(c) && !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
      return c;
    c = ::GetNextDlgTabItem(main, c, FALSE);
    if (c == first) break;
  }
  return NULL;
}

void CHostWindows::ShowFrame() {
  m_host.Layout();
  m_host.ShowWindow(SW_SHOW);
  ::SetActiveWindow(m_host.GetSafeHwnd());
  if (!m_mainHwnd) return;
  // The keys the person types first go where they see the focus: into the
  // first input of the page shown (a grid frames its first cell), not to
  // the dialog's first control, which may lie out of the pane's view.
  ::SetFocus(m_mainHwnd);
  if (HWND input = FirstPageInput(m_mainHwnd)) {
    ::SetFocus(input);
    if (::IsWindow(input) && (::SendMessageA(input, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
      ::SendMessageA(input, EM_SETSEL, 0, -1);
  }
}

CHostWindows::~CHostWindows() {
  // The windows belong to the host once returned; destroying them ends them.
  if (m_previewHwnd && ::IsWindow(m_previewHwnd)) ::DestroyWindow(m_previewHwnd);
  if (m_mainHwnd && ::IsWindow(m_mainHwnd)) ::DestroyWindow(m_mainHwnd);
  if (m_host.GetSafeHwnd()) m_host.DestroyWindow();
}
