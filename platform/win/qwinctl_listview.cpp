// The "SysListView32" class in report view: columns (format, width, title),
// items with an image, a parameter, states and one text per column, the
// three image lists, extended styles, selection and focus. As on Windows,
// every state change, programmatic ones included, is announced with
// LVN_ITEMCHANGING (a non-zero answer refuses it) and LVN_ITEMCHANGED;
// insertions and deletions with LVN_INSERTITEM, LVN_DELETEITEM and
// LVN_DELETEALLITEMS (a non-zero answer spares the per-item notes). A list
// destroyed with its items sends nothing: its parent may be half destroyed.
//
// Geometry: a header of kHeaderHeight pixels (none with LVS_NOCOLUMNHEADER),
// rows of kRowHeight pixels from the top index on (the painting draws them
// there); an item spans the sum of the column widths. While the items do
// not fit, a vertical scroll bar shows and moves the top index (a row at a
// time, a page, the thumb), as the wheel and the keys do; scrolled to the
// end, the last row shows whole. While the columns are wider than the list,
// a horizontal bar shows (the rows' area loses its height) and shifts the
// header, the rows and the hit tests by the scrolled pixels, as the
// sideways wheel and Shift with the wheel do; scrolled to the end, the last
// column's right edge shows. Clicks: the left button selects the item under the
// point alone (nothing on empty space with LVS_SINGLESEL off clears the
// selection), focuses it and sends NM_CLICK; a double click sends
// NM_DBLCLK; the right button release sends NM_RCLICK and, when that is
// answered 0, WM_CONTEXTMENU.
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace qorctl;

namespace {

constexpr int kHeaderHeight = 18;
constexpr int kRowHeight = 16;
constexpr int kScrollLine = 16;   // pixels a sideways line step moves

struct Column {
  int fmt = LVCFMT_LEFT;
  int width = 0;
  std::string title;
};

struct ListViewItem {
  std::vector<std::string> texts;   // one per column (at least one)
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;
  int indent = 0;
};

struct ListViewState {
  std::vector<Column> columns;
  std::vector<ListViewItem> items;
  HIMAGELIST images[3] = {NULL, NULL, NULL};
  DWORD exStyle = 0;
  COLORREF back = RGB(255, 255, 255);
  int top = 0;
  int scrollX = 0;   // pixels the columns are scrolled to the left
  int selectionMark = -1;
};

int HeaderHeight(HWND hwnd) { return (Style(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight; }

int CountPerPage(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, (client.bottom - client.top - HeaderHeight(hwnd)) / kRowHeight);
}

int TotalWidth(const ListViewState* st) {
  long long width = 0;
  for (const Column& c : st->columns) width += c.width;
  return static_cast<int>(std::min<long long>(width, INT_MAX));
}

// Shows the vertical bar while the items need more rows than the list
// shows whole and the horizontal one while the columns are wider than it,
// each bar's room counted while it shows (one bar can make the other
// needed); keeps the top index where the last row ends the list at most and
// the columns scrolled no further than shows the last one's end, and sets
// the bars to them.
void UpdateBar(HWND hwnd, ListViewState* st) {
  const int count = static_cast<int>(std::min<size_t>(st->items.size(), INT_MAX));
  const int total = TotalWidth(st);
  RECT client;
  for (int pass = 0; pass < 4; ++pass) {
    GetClientRect(hwnd, &client);
    const bool wide = total > client.right, shownWide = (Style(hwnd) & WS_HSCROLL) != 0;
    if (wide != shownWide) {
      ShowScrollBar(hwnd, SB_HORZ, wide);
      continue;
    }
    const bool tall = count > CountPerPage(hwnd), shownTall = (Style(hwnd) & WS_VSCROLL) != 0;
    if (tall == shownTall) break;
    ShowScrollBar(hwnd, SB_VERT, tall);
  }
  GetClientRect(hwnd, &client);
  const int page = CountPerPage(hwnd);
  const int scrollX = st->scrollX;
  st->top = std::clamp(st->top, 0, std::max(0, count - page));
  st->scrollX = std::clamp(st->scrollX, 0, std::max(0, total - static_cast<int>(client.right)));
  if (st->scrollX != scrollX) InvalidateRect(hwnd, NULL, TRUE);
  if (Style(hwnd) & WS_VSCROLL) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1, static_cast<UINT>(page), st->top, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  }
  if (Style(hwnd) & WS_HSCROLL) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, total - 1, static_cast<UINT>(client.right), st->scrollX, 0};
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
  }
}

// Moves the top index (kept in range) and repaints.
void ScrollTo(HWND hwnd, ListViewState* st, int top) {
  const int before = st->top;
  st->top = top;
  UpdateBar(hwnd, st);
  if (st->top != before) InvalidateRect(hwnd, NULL, TRUE);
}

// Moves the columns sideways (kept in range) and repaints.
void ScrollSideways(HWND hwnd, ListViewState* st, int x) {
  const int before = st->scrollX;
  st->scrollX = x;
  UpdateBar(hwnd, st);
  if (st->scrollX != before) InvalidateRect(hwnd, NULL, TRUE);
}

LRESULT NotifyItem(HWND hwnd, UINT code, int item, UINT newState, UINT oldState, UINT changed, LPARAM param) {
  NMLISTVIEW nm = {};
  nm.iItem = item;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.lParam = param;
  return NotifyParent(hwnd, &nm.hdr, code);
}

// Changes the states under `mask` of one item; FALSE when refused or gone.
bool ChangeState(HWND hwnd, ListViewState* st, int index, UINT state, UINT mask) {
  if (!InRange(index, st->items.size())) return false;
  const UINT old = st->items[static_cast<size_t>(index)].state;
  const UINT next = (old & ~mask) | (state & mask);
  if (next == old) return true;
  const LPARAM param = st->items[static_cast<size_t>(index)].param;
  if (NotifyItem(hwnd, LVN_ITEMCHANGING, index, next, old, LVIF_STATE, param) != 0) return false;
  if (!Alive(hwnd, st) || !InRange(index, st->items.size())) return false;
  st->items[static_cast<size_t>(index)].state = next;
  // Only one item has the focus; a single-selection list has one selection.
  if ((next & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
    for (size_t i = 0; i < st->items.size(); ++i)
      if (static_cast<int>(i) != index && (st->items[i].state & LVIS_FOCUSED)) {
        if (!ChangeState(hwnd, st, static_cast<int>(i), 0, LVIS_FOCUSED) || !Alive(hwnd, st)) return false;
      }
  if ((next & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (Style(hwnd) & LVS_SINGLESEL))
    for (size_t i = 0; i < st->items.size(); ++i)
      if (static_cast<int>(i) != index && (st->items[i].state & LVIS_SELECTED)) {
        if (!ChangeState(hwnd, st, static_cast<int>(i), 0, LVIS_SELECTED) || !Alive(hwnd, st)) return false;
      }
  NotifyItem(hwnd, LVN_ITEMCHANGED, index, next, old, LVIF_STATE, param);
  InvalidateRect(hwnd, NULL, FALSE);
  return Alive(hwnd, st);
}

// LVM_SETITEMSTATE: index -1 is every item.
BOOL SetItemState(HWND hwnd, ListViewState* st, int index, const LVITEMA* lv) {
  if (!lv) return FALSE;
  if (index == -1) {
    for (size_t i = 0; i < st->items.size(); ++i) {
      ChangeState(hwnd, st, static_cast<int>(i), lv->state, lv->stateMask);
      if (!Alive(hwnd, st)) return FALSE;
    }
    return TRUE;
  }
  return ChangeState(hwnd, st, index, lv->state, lv->stateMask) ? TRUE : FALSE;
}

std::string* TextOf(ListViewState* st, int item, int sub) {
  if (!InRange(item, st->items.size()) || sub < 0) return nullptr;
  ListViewItem& it = st->items[static_cast<size_t>(item)];
  const size_t needed = std::max<size_t>(1, st->columns.size());
  if (static_cast<size_t>(sub) >= needed) return nullptr;
  if (it.texts.size() < needed) it.texts.resize(needed);
  return &it.texts[static_cast<size_t>(sub)];
}

BOOL SetItem(HWND hwnd, ListViewState* st, const LVITEMA* lv) {
  if (!lv || !InRange(lv->iItem, st->items.size())) return FALSE;
  if (lv->mask & LVIF_TEXT) {
    std::string* text = TextOf(st, lv->iItem, lv->iSubItem);
    if (!text) return FALSE;
    *text = lv->pszText && lv->pszText != LPSTR_TEXTCALLBACKA ? lv->pszText : "";
  }
  if (lv->iSubItem != 0) return TRUE;
  ListViewItem& it = st->items[static_cast<size_t>(lv->iItem)];
  if (lv->mask & LVIF_IMAGE) it.image = lv->iImage;
  if (lv->mask & LVIF_PARAM) it.param = lv->lParam;
  if (lv->mask & LVIF_INDENT) it.indent = lv->iIndent;
  if (lv->mask & LVIF_STATE) return ChangeState(hwnd, st, lv->iItem, lv->state, lv->stateMask) ? TRUE : FALSE;
  InvalidateRect(hwnd, NULL, FALSE);
  return TRUE;
}

BOOL GetItem(ListViewState* st, LVITEMA* lv) {
  if (!lv) return FALSE;
  if (lv->mask & LVIF_TEXT) {
    std::string* text = TextOf(st, lv->iItem, lv->iSubItem);
    if (!text) return FALSE;
    QorCopyTextOut(*text, lv->pszText, lv->cchTextMax);
  }
  if (!InRange(lv->iItem, st->items.size())) return FALSE;
  const ListViewItem& it = st->items[static_cast<size_t>(lv->iItem)];
  if (lv->mask & LVIF_IMAGE) lv->iImage = it.image;
  if (lv->mask & LVIF_PARAM) lv->lParam = it.param;
  if (lv->mask & LVIF_INDENT) lv->iIndent = it.indent;
  if (lv->mask & LVIF_STATE) lv->state = it.state & lv->stateMask;
  return TRUE;
}

LRESULT InsertItem(HWND hwnd, ListViewState* st, const LVITEMA* lv) {
  if (!lv || lv->iSubItem != 0 || lv->iItem < 0) return -1;
  const int index = std::min(lv->iItem, static_cast<int>(st->items.size()));
  ListViewItem it;
  it.texts.resize(std::max<size_t>(1, st->columns.size()));
  if ((lv->mask & LVIF_TEXT) && lv->pszText && lv->pszText != LPSTR_TEXTCALLBACKA) it.texts[0] = lv->pszText;
  if (lv->mask & LVIF_IMAGE) it.image = lv->iImage;
  if (lv->mask & LVIF_PARAM) it.param = lv->lParam;
  if (lv->mask & LVIF_INDENT) it.indent = lv->iIndent;
  const UINT state = (lv->mask & LVIF_STATE) ? lv->state & lv->stateMask : 0;
  st->items.insert(st->items.begin() + index, std::move(it));
  if (st->selectionMark >= index) ++st->selectionMark;
  NotifyItem(hwnd, LVN_INSERTITEM, index, 0, 0, 0, st->items[static_cast<size_t>(index)].param);
  if (!Alive(hwnd, st)) return -1;
  if (state) ChangeState(hwnd, st, index, state, lv->stateMask);
  if (!Alive(hwnd, st)) return -1;
  UpdateBar(hwnd, st);
  InvalidateRect(hwnd, NULL, FALSE);
  return index;
}

BOOL DeleteItem(HWND hwnd, ListViewState* st, int index) {
  if (!InRange(index, st->items.size())) return FALSE;
  NotifyItem(hwnd, LVN_DELETEITEM, index, 0, 0, 0, st->items[static_cast<size_t>(index)].param);
  if (!Alive(hwnd, st) || !InRange(index, st->items.size())) return FALSE;
  st->items.erase(st->items.begin() + index);
  if (st->selectionMark == index) st->selectionMark = -1;
  else if (st->selectionMark > index) --st->selectionMark;
  UpdateBar(hwnd, st);
  InvalidateRect(hwnd, NULL, TRUE);
  return TRUE;
}

BOOL DeleteAll(HWND hwnd, ListViewState* st) {
  if (st->items.empty()) return TRUE;
  const bool spared = NotifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0) != 0;
  if (!Alive(hwnd, st)) return FALSE;
  if (!spared)
    for (size_t i = 0; i < st->items.size(); ++i) {
      NotifyItem(hwnd, LVN_DELETEITEM, static_cast<int>(i), 0, 0, 0, st->items[i].param);
      if (!Alive(hwnd, st)) return FALSE;
    }
  st->items.clear();
  st->top = 0;
  st->selectionMark = -1;
  UpdateBar(hwnd, st);
  InvalidateRect(hwnd, NULL, TRUE);
  return TRUE;
}

LRESULT InsertColumn(HWND hwnd, ListViewState* st, int index, const LVCOLUMNA* lc) {
  if (!lc || index < 0) return -1;
  const int at = std::min(index, static_cast<int>(st->columns.size()));
  Column c;
  if (lc->mask & LVCF_FMT) c.fmt = lc->fmt;
  if (lc->mask & LVCF_WIDTH) c.width = std::max(0, lc->cx);
  if ((lc->mask & LVCF_TEXT) && lc->pszText) c.title = lc->pszText;
  const bool wasEmpty = st->columns.empty();
  st->columns.insert(st->columns.begin() + at, std::move(c));
  // The items' texts follow their columns; the first column made takes the
  // texts the items had without columns.
  if (!wasEmpty)
    for (ListViewItem& it : st->items) {
      if (it.texts.size() < st->columns.size() - 1) it.texts.resize(st->columns.size() - 1);
      it.texts.insert(it.texts.begin() + at, std::string());
    }
  UpdateBar(hwnd, st);
  InvalidateRect(hwnd, NULL, TRUE);
  return at;
}

BOOL DeleteColumn(HWND hwnd, ListViewState* st, int index) {
  if (!InRange(index, st->columns.size())) return FALSE;
  st->columns.erase(st->columns.begin() + index);
  for (ListViewItem& it : st->items) {
    if (static_cast<size_t>(index) < it.texts.size()) it.texts.erase(it.texts.begin() + index);
    if (it.texts.empty()) it.texts.resize(1);
  }
  UpdateBar(hwnd, st);
  InvalidateRect(hwnd, NULL, TRUE);
  return TRUE;
}

BOOL Column(HWND hwnd, ListViewState* st, int index, LVCOLUMNA* lc, bool set) {
  if (!lc || !InRange(index, st->columns.size())) return FALSE;
  struct Column& c = st->columns[static_cast<size_t>(index)];
  if (set) {
    if (lc->mask & LVCF_FMT) c.fmt = lc->fmt;
    if (lc->mask & LVCF_WIDTH) c.width = std::max(0, lc->cx);
    if ((lc->mask & LVCF_TEXT) && lc->pszText) c.title = lc->pszText;
    UpdateBar(hwnd, st);
    InvalidateRect(hwnd, NULL, TRUE);
    return TRUE;
  }
  if (lc->mask & LVCF_FMT) lc->fmt = c.fmt;
  if (lc->mask & LVCF_WIDTH) lc->cx = c.width;
  if (lc->mask & LVCF_TEXT) QorCopyTextOut(c.title, lc->pszText, lc->cchTextMax);
  if (lc->mask & LVCF_SUBITEM) lc->iSubItem = index;
  return TRUE;
}

// The next item from `start` (exclusive; -1 starts before the first) that
// has every state in `flags`.
LRESULT NextItem(ListViewState* st, int start, UINT flags) {
  UINT wanted = 0;
  if (flags & LVNI_SELECTED) wanted |= LVIS_SELECTED;
  if (flags & LVNI_FOCUSED) wanted |= LVIS_FOCUSED;
  const int count = static_cast<int>(st->items.size());
  if (flags & LVNI_ABOVE) {
    for (int i = std::min(start, count) - 1; i >= 0; --i)
      if ((st->items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
    return -1;
  }
  for (int i = start < -1 ? 0 : start + 1; i < count; ++i)
    if ((st->items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

BOOL ItemRect(HWND hwnd, ListViewState* st, int index, RECT* rect) {
  if (!rect || !InRange(index, st->items.size())) return FALSE;
  const int y = HeaderHeight(hwnd) + (index - st->top) * kRowHeight;
  *rect = {-st->scrollX, y, TotalWidth(st) - st->scrollX, y + kRowHeight};
  return TRUE;
}

int HitTest(HWND hwnd, ListViewState* st, LVHITTESTINFO* info) {
  info->flags = LVHT_NOWHERE;
  info->iItem = -1;
  info->iSubItem = 0;
  const int y = info->pt.y - HeaderHeight(hwnd);
  const int x = info->pt.x + st->scrollX;   // in the columns' own place
  if (y < 0 || info->pt.x < 0 || x >= TotalWidth(st)) return -1;
  const long long index = st->top + y / kRowHeight;
  if (index >= static_cast<long long>(st->items.size())) return -1;
  info->iItem = static_cast<int>(index);
  info->flags = LVHT_ONITEMLABEL;
  int left = 0;
  for (size_t c = 0; c < st->columns.size(); ++c) {
    if (x < left + st->columns[c].width) {
      info->iSubItem = static_cast<int>(c);
      break;
    }
    left += st->columns[c].width;
  }
  return info->iItem;
}

BOOL EnsureVisible(HWND hwnd, ListViewState* st, int index) {
  if (!InRange(index, st->items.size())) return FALSE;
  const int page = CountPerPage(hwnd);
  int top = st->top;
  if (index < top) top = index;
  else if (index >= top + page) top = index - page + 1;
  ScrollTo(hwnd, st, top);
  InvalidateRect(hwnd, NULL, FALSE);
  return TRUE;
}

LRESULT NotifyActivate(HWND hwnd, UINT code, int item, int sub, POINT pt) {
  NMITEMACTIVATE nm = {};
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.ptAction = pt;
  return NotifyParent(hwnd, &nm.hdr, code);
}

// Selects `item` alone (-1: nothing), each change announced; false when
// a notification destroyed the list.
bool SelectOnly(HWND hwnd, ListViewState* st, int item) {
  for (size_t i = 0; i < st->items.size(); ++i)
    if (static_cast<int>(i) != item && (st->items[i].state & LVIS_SELECTED)) {
      ChangeState(hwnd, st, static_cast<int>(i), 0, LVIS_SELECTED);
      if (!Alive(hwnd, st)) return false;
    }
  if (item >= 0) {
    ChangeState(hwnd, st, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (!Alive(hwnd, st)) return false;
    st->selectionMark = item;
  }
  return true;
}

// Up/Down, PgUp/PgDn and Home/End move the selection from the focused
// item, which is scrolled into view. Left/Right scroll the columns
// sideways by a line step while the horizontal bar shows (a report view's
// rows span all columns, so there is no item to the side to move to).
LRESULT KeyDown(HWND hwnd, ListViewState* st, WPARAM vk, LPARAM lParam) {
  if (vk == VK_LEFT || vk == VK_RIGHT) {
    if (Style(hwnd) & WS_HSCROLL) SendMessageA(hwnd, WM_HSCROLL, vk == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
    return 0;
  }
  const int count = static_cast<int>(st->items.size());
  if (count == 0) return DefWindowProcA(hwnd, WM_KEYDOWN, vk, lParam);
  int from = -1;
  for (int i = 0; i < count; ++i)
    if (st->items[static_cast<size_t>(i)].state & LVIS_FOCUSED) from = i;
  const int page = std::max(1, CountPerPage(hwnd) - 1);
  int to = from;
  switch (vk) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return DefWindowProcA(hwnd, WM_KEYDOWN, vk, lParam);
  }
  to = std::clamp(to, 0, count - 1);
  if (!SelectOnly(hwnd, st, to)) return 0;
  SendMessageA(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(to), FALSE);
  return 0;
}

LRESULT Mouse(HWND hwnd, ListViewState* st, UINT msg, LPARAM lParam) {
  LVHITTESTINFO info = {};
  info.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int item = HitTest(hwnd, st, &info);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      SetFocus(hwnd);
      if (!Alive(hwnd, st)) return 0;
      // The clicked item alone is selected; a click on empty space clears
      // the selection.
      if (!SelectOnly(hwnd, st, item)) return 0;
      if (msg == WM_LBUTTONDOWN) NotifyActivate(hwnd, NM_CLICK, item, info.iSubItem, info.pt);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      NotifyActivate(hwnd, NM_DBLCLK, item, info.iSubItem, info.pt);
      return 0;
    case WM_RBUTTONUP: {
      if (NotifyActivate(hwnd, NM_RCLICK, item, info.iSubItem, info.pt) != 0 || !Alive(hwnd, st)) return 0;
      SendContextMenuAt(hwnd, info.pt);
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT Handle(HWND hwnd, ListViewState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      return PaintListView(hwnd, st->back, HeaderHeight(hwnd), kRowHeight, st->scrollX);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, NULL, TRUE);   // its focus frame
      return 0;
    case WM_SIZE:
      UpdateBar(hwnd, st);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_VSCROLL: {
      const int page = CountPerPage(hwnd);
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_VERT, &si);
      int top = st->top;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = si.nTrackPos; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = INT_MAX; break;
        default: return 0;
      }
      ScrollTo(hwnd, st, top);
      return 0;
    }
    case WM_HSCROLL: {
      RECT client;
      GetClientRect(hwnd, &client);
      const int page = std::max(kScrollLine, static_cast<int>(client.right) - kScrollLine);
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_HORZ, &si);
      int x = st->scrollX;
      switch (LOWORD(wParam)) {
        case SB_LINELEFT: x -= kScrollLine; break;
        case SB_LINERIGHT: x += kScrollLine; break;
        case SB_PAGELEFT: x -= page; break;
        case SB_PAGERIGHT: x += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = si.nTrackPos; break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = INT_MAX; break;
        default: return 0;
      }
      ScrollSideways(hwnd, st, x);
      return 0;
    }
    case WM_MOUSEHWHEEL:
      // Three steps a notch, to the right for a positive turn.
      ScrollSideways(hwnd, st, st->scrollX + 3 * kScrollLine * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case LVM_GETBKCOLOR:
      return st->back;
    case LVM_SETBKCOLOR:
      st->back = static_cast<COLORREF>(lParam);
      return TRUE;
    case LVM_GETIMAGELIST:
      return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(st->images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
      if (wParam > LVSIL_STATE) return 0;
      HIMAGELIST previous = st->images[wParam];
      st->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(st->items.size());
    case LVM_GETITEMA:
      return GetItem(st, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMA:
      return SetItem(hwnd, st, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_INSERTITEMA:
      return InsertItem(hwnd, st, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_DELETEITEM:
      return DeleteItem(hwnd, st, IndexArg(wParam));
    case LVM_DELETEALLITEMS:
      return DeleteAll(hwnd, st);
    case LVM_GETNEXTITEM: {
      const int start = IndexArg(wParam);
      return start == kNoIndex ? -1 : NextItem(st, start, static_cast<UINT>(lParam));
    }
    case LVM_GETITEMRECT:
      return ItemRect(hwnd, st, IndexArg(wParam), reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST:
      return lParam ? HitTest(hwnd, st, reinterpret_cast<LVHITTESTINFO*>(lParam)) : -1;
    case LVM_ENSUREVISIBLE:
      return EnsureVisible(hwnd, st, IndexArg(wParam));
    case LVM_GETCOLUMNA:
      return Column(hwnd, st, IndexArg(wParam), reinterpret_cast<LVCOLUMNA*>(lParam), false);
    case LVM_SETCOLUMNA:
      return Column(hwnd, st, IndexArg(wParam), reinterpret_cast<LVCOLUMNA*>(lParam), true);
    case LVM_INSERTCOLUMNA:
      return InsertColumn(hwnd, st, IndexArg(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN:
      return DeleteColumn(hwnd, st, IndexArg(wParam));
    case LVM_GETCOLUMNWIDTH: {
      const int index = IndexArg(wParam);
      return InRange(index, st->columns.size()) ? st->columns[static_cast<size_t>(index)].width : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
      const int index = IndexArg(wParam);
      if (!InRange(index, st->columns.size())) return FALSE;
      int width = static_cast<int>(static_cast<short>(LOWORD(lParam)));
      if (width < 0) {
        // Autosize: the widest text of the column (and its title), each
        // measured as the paint draws it.
        int widest = width == LVSCW_AUTOSIZE_USEHEADER
                         ? ListViewColumnWidthFor(hwnd, st->columns[static_cast<size_t>(index)].title, true)
                         : 0;
        for (const ListViewItem& it : st->items)
          if (static_cast<size_t>(index) < it.texts.size())
            widest = std::max(widest, ListViewColumnWidthFor(hwnd, it.texts[static_cast<size_t>(index)], false));
        width = std::min(widest, 32767);
      }
      st->columns[static_cast<size_t>(index)].width = width;
      UpdateBar(hwnd, st);
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case LVM_GETTOPINDEX:
      return st->top;
    case LVM_GETCOUNTPERPAGE:
      return CountPerPage(hwnd);
    case LVM_SETITEMSTATE:
      return SetItemState(hwnd, st, IndexArg(wParam), reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMSTATE: {
      const int index = IndexArg(wParam);
      return InRange(index, st->items.size()) ? st->items[static_cast<size_t>(index)].state & static_cast<UINT>(lParam) : 0;
    }
    case LVM_GETITEMTEXTA: {
      LVITEMA* lv = reinterpret_cast<LVITEMA*>(lParam);
      std::string* text = lv ? TextOf(st, IndexArg(wParam), lv->iSubItem) : nullptr;
      if (!text) {
        if (lv && lv->pszText && lv->cchTextMax > 0) lv->pszText[0] = '\0';
        return 0;
      }
      return QorCopyTextOut(*text, lv->pszText, lv->cchTextMax);
    }
    case LVM_SETITEMTEXTA: {
      const LVITEMA* lv = reinterpret_cast<const LVITEMA*>(lParam);
      std::string* text = lv ? TextOf(st, IndexArg(wParam), lv->iSubItem) : nullptr;
      if (!text) return FALSE;
      *text = lv->pszText && lv->pszText != LPSTR_TEXTCALLBACKA ? lv->pszText : "";
      InvalidateRect(hwnd, NULL, FALSE);
      return TRUE;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(st->items.begin(), st->items.end(), [](const ListViewItem& it) { return (it.state & LVIS_SELECTED) != 0; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = st->exStyle;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      st->exStyle = (st->exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return st->exStyle;
    case LVM_GETSELECTIONMARK:
      return st->selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int previous = st->selectionMark;
      const int index = IndexArg(lParam);
      st->selectionMark = InRange(index, st->items.size()) ? index : -1;
      return previous;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return Mouse(hwnd, st, msg, lParam);
    case WM_KEYDOWN:
      return KeyDown(hwnd, st, wParam, lParam);
    case WM_MOUSEWHEEL: {
      // With Shift, and a horizontal bar, the wheel turns the columns
      // sideways (down to the right).
      if ((GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) && (Style(hwnd) & WS_HSCROLL)) {
        ScrollSideways(hwnd, st, st->scrollX - 3 * kScrollLine * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
      }
      // Three rows a notch.
      const int rows = -3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      ScrollTo(hwnd, st, st->top + rows);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_listviewClassAtom = RegisterControlClass(WC_LISTVIEWA, Proc<ListViewState, Handle>);

}  // namespace

BOOL QorPickListViewItem(HWND list, int item, bool doubleClick) {
  if (!IsWindow(list) || !IsWindowEnabled(list) || !IsWindowVisible(list)) return FALSE;
  if (!InRange(item, static_cast<size_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)))) return FALSE;
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
  RECT rect;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect))) return FALSE;
  // The row's visible start: its left may be scrolled out of the list.
  const int x = std::max(static_cast<int>(rect.left), 0) + 2, y = (rect.top + rect.bottom) / 2;
  return doubleClick ? QorMouseDoubleClick(list, x, y) : QorMouseClick(list, x, y);
}
