// The "ComboBox" and "ListBox" classes, sharing one list of items (text and
// item data). Sorted lists (CBS_SORT / LBS_SORT) order ADDSTRING by ASCII
// case-insensitive comparison; INSERTSTRING never sorts. FINDSTRING matches
// a prefix, FINDSTRINGEXACT the whole text, both without ASCII case, starting
// after the given index and wrapping around.
//
// Owner-drawn lists without CBS_HASSTRINGS / LBS_HASSTRINGS keep the
// ADDSTRING / INSERTSTRING argument as item data, find by it and hand it out
// as their "text", as Windows does; they are never sorted here.
//
// Programmatic messages never notify (CB_SETCURSEL, LB_SETCURSEL, ...); the
// selection notifications come from user input (the UI driver's picks).
// A combo box's text is its edit part (CBS_SIMPLE / CBS_DROPDOWN), which
// selecting an item overwrites and typing into selects the item of that
// text (or none); a drop-list's text is always the selected
// item's and WM_SETTEXT answers CB_ERR.
#include "qwinctl_impl.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace qorctl;

namespace {

struct Item {
  std::string text;
  LPARAM data = 0;
  bool selected = false;   // multiple-selection list boxes
};

struct ListState {
  std::vector<Item> items;
  int cur = -1;       // selection (single) or caret (multiple)
  int anchor = -1;
  int top = 0;
  bool dropped = false;
  int droppedWidth = -1;
  int itemHeight = 13;
  int fieldHeight = 18;
  size_t editLimit = 0x7FFFFFFE;
  bool noStrings = false;   // owner-drawn without HASSTRINGS: the "string" is item data
  DWORD editSelStart = 0, editSelEnd = 0;
};

bool ValidIndex(const ListState* st, WPARAM index) {
  return static_cast<int>(index) >= 0 && static_cast<size_t>(static_cast<int>(index)) < st->items.size();
}

const char* TextArg(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text ? text : "";
}

// Where ADDSTRING puts a text: at the end, or after its equals in a sorted list.
int AddIndex(const ListState* st, bool sorted, LPARAM lParam) {
  if (!sorted || st->noStrings) return static_cast<int>(st->items.size());
  std::string text = TextArg(lParam);
  auto it = std::upper_bound(st->items.begin(), st->items.end(), text,
                             [](const std::string& t, const Item& item) { return QorCompareNoCase(t, item.text) < 0; });
  return static_cast<int>(it - st->items.begin());
}

int Insert(ListState* st, int index, LPARAM lParam) {
  Item item;
  if (st->noStrings) item.data = lParam;
  else item.text = TextArg(lParam);
  st->items.insert(st->items.begin() + index, item);
  if (st->cur >= index) ++st->cur;
  if (st->anchor >= index) ++st->anchor;
  return index;
}

int Delete(ListState* st, WPARAM index) {
  if (!ValidIndex(st, index)) return -1;
  int i = static_cast<int>(index);
  st->items.erase(st->items.begin() + i);
  if (st->cur == i) st->cur = -1;
  else if (st->cur > i) --st->cur;
  if (st->anchor == i) st->anchor = -1;
  else if (st->anchor > i) --st->anchor;
  return static_cast<int>(st->items.size());
}

int Find(const ListState* st, WPARAM start, LPARAM lParam, bool exact) {
  int count = static_cast<int>(st->items.size());
  if (count == 0) return -1;
  std::string text = st->noStrings ? std::string() : TextArg(lParam);
  int first = static_cast<int>(start);
  if (first < -1 || first >= count) first = -1;
  for (int n = 1; n <= count; ++n) {
    const Item& item = st->items[static_cast<size_t>((first + n) % count)];
    bool match = st->noStrings ? item.data == lParam
                 : exact       ? QorCompareNoCase(item.text, text) == 0
                               : StartsWithNoCase(item.text, text);
    if (match) return (first + n) % count;
  }
  return -1;
}

int GetText(const ListState* st, WPARAM index, LPARAM buffer) {
  if (!ValidIndex(st, index) || !buffer) return -1;
  if (st->noStrings) {
    memcpy(reinterpret_cast<void*>(buffer), &st->items[index].data, sizeof(LPARAM));
    return sizeof(LPARAM);
  }
  const std::string& text = st->items[index].text;
  memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

// ----------------------------------------------------------------- ComboBox

DWORD ComboKind(HWND hwnd) { return Style(hwnd) & 3; }

// The text of the selection field after the selection changed.
void SyncComboText(HWND hwnd, ListState* st) {
  StoreWindowText(hwnd, st->cur >= 0 ? st->items[static_cast<size_t>(st->cur)].text : std::string());
  st->editSelStart = st->editSelEnd = 0;
  InvalidateRect(hwnd, NULL, TRUE);
}

LRESULT ShowDropDown(HWND hwnd, ListState* st, bool show) {
  if (ComboKind(hwnd) == CBS_SIMPLE || st->dropped == show) return TRUE;
  st->dropped = show;
  NotifyCommand(hwnd, show ? CBN_DROPDOWN : CBN_CLOSEUP);
  return TRUE;
}

LRESULT ComboHandle(HWND hwnd, ListState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      LONG style = reinterpret_cast<const CREATESTRUCTA*>(lParam)->style;
      st->noStrings = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !(style & CBS_HASSTRINGS);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case CB_ADDSTRING:
      return Insert(st, AddIndex(st, (Style(hwnd) & CBS_SORT) != 0, lParam), lParam);
    case CB_INSERTSTRING: {
      int index = static_cast<int>(wParam);
      if (index == -1) index = static_cast<int>(st->items.size());
      if (index < 0 || static_cast<size_t>(index) > st->items.size()) return CB_ERR;
      return Insert(st, index, lParam);
    }
    case CB_DELETESTRING: {
      bool wasSelected = static_cast<int>(wParam) == st->cur;
      int result = Delete(st, wParam);
      if (wasSelected && result >= 0 && ComboKind(hwnd) == CBS_DROPDOWNLIST) SyncComboText(hwnd, st);
      return result;
    }
    case CB_RESETCONTENT:
      st->items.clear();
      st->cur = -1;
      SyncComboText(hwnd, st);
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(st->items.size());
    case CB_GETCURSEL:
      return st->cur;
    case CB_SETCURSEL:
      st->cur = ValidIndex(st, wParam) ? static_cast<int>(wParam) : -1;
      SyncComboText(hwnd, st);
      return st->cur >= 0 ? st->cur : CB_ERR;
    case CB_GETLBTEXT:
      return GetText(st, wParam, lParam);
    case CB_GETLBTEXTLEN:
      if (!ValidIndex(st, wParam)) return CB_ERR;
      return st->noStrings ? sizeof(LPARAM) : static_cast<LRESULT>(st->items[wParam].text.size());
    case CB_FINDSTRING:
      return Find(st, wParam, lParam, false);
    case CB_FINDSTRINGEXACT:
      return Find(st, wParam, lParam, true);
    case CB_SELECTSTRING: {
      int found = Find(st, wParam, lParam, false);
      if (found < 0) return CB_ERR;
      st->cur = found;
      SyncComboText(hwnd, st);
      return found;
    }
    case CB_SETITEMDATA:
      if (!ValidIndex(st, wParam)) return CB_ERR;
      st->items[wParam].data = lParam;
      return CB_OKAY;
    case CB_GETITEMDATA:
      return ValidIndex(st, wParam) ? st->items[wParam].data : CB_ERR;
    case CB_SHOWDROPDOWN:
      return ShowDropDown(hwnd, st, wParam != 0);
    case CB_GETDROPPEDSTATE:
      return st->dropped ? TRUE : FALSE;
    case CB_LIMITTEXT:
      st->editLimit = wParam == 0 ? 0x7FFFFFFE : wParam;
      return TRUE;
    case CB_GETEDITSEL:
      if (ComboKind(hwnd) == CBS_DROPDOWNLIST) return CB_ERR;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = st->editSelStart;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = st->editSelEnd;
      return MAKELRESULT(st->editSelStart, st->editSelEnd);
    case CB_SETEDITSEL: {
      if (ComboKind(hwnd) == CBS_DROPDOWNLIST) return CB_ERR;
      DWORD length = static_cast<DWORD>(WindowText(hwnd).size());
      short start = static_cast<short>(LOWORD(lParam)), end = static_cast<short>(HIWORD(lParam));
      st->editSelStart = start < 0 ? 0 : std::min<DWORD>(static_cast<DWORD>(start), length);
      st->editSelEnd = end < 0 ? length : std::min<DWORD>(static_cast<DWORD>(end), length);
      if (start < 0) st->editSelStart = st->editSelEnd;
      return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
      st->droppedWidth = static_cast<int>(wParam);
      return st->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
      if (st->droppedWidth >= 0) return st->droppedWidth;
      RECT rc;
      GetWindowRect(hwnd, &rc);
      return rc.right - rc.left;
    }
    case CB_GETDROPPEDCONTROLRECT:
      if (!lParam) return CB_ERR;
      GetWindowRect(hwnd, reinterpret_cast<RECT*>(lParam));
      return TRUE;
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(lParam) <= 0 || static_cast<int>(lParam) > 255) return CB_ERR;
      (static_cast<int>(wParam) == -1 ? st->fieldHeight : st->itemHeight) = static_cast<int>(lParam);
      return CB_OKAY;
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? st->fieldHeight : st->itemHeight;
    case CB_GETTOPINDEX:
      return st->top;
    case CB_SETTOPINDEX:
      if (!ValidIndex(st, wParam)) return CB_ERR;
      st->top = static_cast<int>(wParam);
      return CB_OKAY;
    case WM_SETTEXT:
      if (ComboKind(hwnd) == CBS_DROPDOWNLIST) return CB_ERR;
      StoreWindowText(hwnd, CutUtf8(TextArg(lParam), st->editLimit));
      st->editSelStart = st->editSelEnd = 0;
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    case QOR_CTLM_TYPETEXT: {
      if (ComboKind(hwnd) == CBS_DROPDOWNLIST) return FALSE;
      std::string typed = CutUtf8(TextArg(lParam), st->editLimit);
      StoreWindowText(hwnd, typed);
      st->editSelStart = st->editSelEnd = static_cast<DWORD>(typed.size());
      // The list follows the typed text: its item when there is one, else none.
      st->cur = st->noStrings ? -1 : Find(st, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed.c_str()), true);
      NotifyCommand(hwnd, CBN_EDITUPDATE);
      if (IsWindow(hwnd)) NotifyCommand(hwnd, CBN_EDITCHANGE);
      return TRUE;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (ComboKind(hwnd) == CBS_DROPDOWNLIST ? 0 : DLGC_HASSETSEL);
    case WM_SETFOCUS:
      NotifyCommand(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (st->dropped) {
        ShowDropDown(hwnd, st, false);
        if (!Alive(hwnd, st)) return 0;
      }
      NotifyCommand(hwnd, CBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// ------------------------------------------------------------------ ListBox

bool MultiSel(HWND hwnd) { return (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

void SelectRange(ListState* st, int first, int last, bool select) {
  if (first > last) std::swap(first, last);
  int count = static_cast<int>(st->items.size());
  for (int i = std::max(first, 0); i <= last && i < count; ++i) st->items[static_cast<size_t>(i)].selected = select;
}

LRESULT ListHandle(HWND hwnd, ListState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  bool multi = MultiSel(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      LONG style = reinterpret_cast<const CREATESTRUCTA*>(lParam)->style;
      st->noStrings = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case LB_ADDSTRING: {
      int index = AddIndex(st, (Style(hwnd) & LBS_SORT) != 0, lParam);
      InvalidateRect(hwnd, NULL, TRUE);
      return Insert(st, index, lParam);
    }
    case LB_INSERTSTRING: {
      int index = static_cast<int>(wParam);
      if (index == -1) index = static_cast<int>(st->items.size());
      if (index < 0 || static_cast<size_t>(index) > st->items.size()) return LB_ERR;
      InvalidateRect(hwnd, NULL, TRUE);
      return Insert(st, index, lParam);
    }
    case LB_DELETESTRING:
      InvalidateRect(hwnd, NULL, TRUE);
      return Delete(st, wParam);
    case LB_RESETCONTENT:
      st->items.clear();
      st->cur = st->anchor = -1;
      st->top = 0;
      InvalidateRect(hwnd, NULL, TRUE);
      return LB_OKAY;
    case LB_GETCOUNT:
      return static_cast<LRESULT>(st->items.size());
    case LB_GETCURSEL:
      return st->cur;
    case LB_SETCURSEL:
      if (multi) return LB_ERR;
      st->cur = ValidIndex(st, wParam) ? static_cast<int>(wParam) : -1;
      InvalidateRect(hwnd, NULL, TRUE);
      return st->cur >= 0 ? st->cur : LB_ERR;
    case LB_GETTEXT:
      return GetText(st, wParam, lParam);
    case LB_GETTEXTLEN:
      if (!ValidIndex(st, wParam)) return LB_ERR;
      return st->noStrings ? sizeof(LPARAM) : static_cast<LRESULT>(st->items[wParam].text.size());
    case LB_FINDSTRING:
      return Find(st, wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
      return Find(st, wParam, lParam, true);
    case LB_SELECTSTRING: {
      if (multi) return LB_ERR;
      int found = Find(st, wParam, lParam, false);
      if (found >= 0) st->cur = found;
      return found;
    }
    case LB_SETITEMDATA:
      if (!ValidIndex(st, wParam)) return LB_ERR;
      st->items[wParam].data = lParam;
      return LB_OKAY;
    case LB_GETITEMDATA:
      return ValidIndex(st, wParam) ? st->items[wParam].data : LB_ERR;
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      int index = static_cast<int>(lParam);
      if (index == -1) {
        SelectRange(st, 0, static_cast<int>(st->items.size()) - 1, wParam != 0);
      } else {
        if (!ValidIndex(st, static_cast<WPARAM>(index))) return LB_ERR;
        st->items[static_cast<size_t>(index)].selected = wParam != 0;
        st->cur = st->anchor = index;
      }
      InvalidateRect(hwnd, NULL, TRUE);
      return LB_OKAY;
    }
    case LB_GETSEL:
      if (!ValidIndex(st, wParam)) return LB_ERR;
      return multi ? (st->items[wParam].selected ? 1 : 0) : (static_cast<int>(wParam) == st->cur ? 1 : 0);
    case LB_GETSELCOUNT:
      if (!multi) return LB_ERR;
      return std::count_if(st->items.begin(), st->items.end(), [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!multi) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      for (size_t i = 0; i < st->items.size() && n < static_cast<int>(wParam) && out; ++i)
        if (st->items[i].selected) out[n++] = static_cast<int>(i);
      return n;
    }
    case LB_SELITEMRANGE:
      if (!multi) return LB_ERR;
      SelectRange(st, LOWORD(lParam), HIWORD(lParam), wParam != 0);
      return LB_OKAY;
    case LB_SELITEMRANGEEX: {
      if (!multi) return LB_ERR;
      int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
      SelectRange(st, first, last, first <= last);
      return LB_OKAY;
    }
    case LB_SETCARETINDEX:
      if (!ValidIndex(st, wParam)) return LB_ERR;
      st->cur = static_cast<int>(wParam);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return st->cur >= 0 ? st->cur : 0;
    case LB_SETANCHORINDEX:
      if (!ValidIndex(st, wParam)) return LB_ERR;
      st->anchor = static_cast<int>(wParam);
      return LB_OKAY;
    case LB_GETANCHORINDEX:
      return st->anchor;
    case LB_GETTOPINDEX:
      return st->top;
    case LB_SETTOPINDEX:
      if (!ValidIndex(st, wParam) && !(wParam == 0 && st->items.empty())) return LB_ERR;
      st->top = static_cast<int>(wParam);
      return LB_OKAY;
    case LB_SETITEMHEIGHT:
      if (static_cast<int>(lParam) <= 0 || static_cast<int>(lParam) > 255) return LB_ERR;
      st->itemHeight = static_cast<int>(lParam);
      return LB_OKAY;
    case LB_GETITEMHEIGHT:
      return st->itemHeight;
    case LB_GETITEMRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lParam);
      if (!rc || (!ValidIndex(st, wParam) && !(wParam == 0 && st->items.empty()))) return LB_ERR;
      RECT client;
      GetClientRect(hwnd, &client);
      int y = (static_cast<int>(wParam) - st->top) * st->itemHeight;
      SetRect(rc, 0, y, client.right, y + st->itemHeight);
      return LB_OKAY;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      NotifyCommand(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyCommand(hwnd, LBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_combo = RegisterControlClass(WC_COMBOBOXA, Proc<ListState, ComboHandle>);
[[maybe_unused]] const ATOM s_list = RegisterControlClass(WC_LISTBOXA, Proc<ListState, ListHandle>);

}  // namespace
