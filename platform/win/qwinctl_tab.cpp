// The "SysTabControl32" class. Tabs sit in one row from the top left (the
// bottom with TCS_BOTTOM), each 20 pixels high and as wide as its caption
// in the control's font plus 12 (plus the image width when it has an image), unless
// TCM_SETITEMSIZE fixes them (TCS_FIXEDWIDTH). The display area
// (TCM_ADJUSTRECT) is the window less 4 pixels on each side and the row.
//
// The first tab inserted into an empty control becomes the selection, as on
// Windows; inserting at an index beyond the count appends; inserting or
// deleting before the selection keeps the same tab selected; deleting the
// selected tab leaves none selected. TCM_SETCURSEL never notifies;
// TCN_SELCHANGING / TCN_SELCHANGE come from user input (a click on a tab,
// TCM_SETCURFOCUS without TCS_BUTTONS, the UI driver's pick).
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

using namespace qorctl;

namespace {

const int kTabRowHeight = 20;
const int kMargin = 2;
const int kBorder = 4;

struct Tab {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

struct TabState {
  std::vector<Tab> tabs;
  int cur = -1;
  int focus = -1;
  HIMAGELIST images = NULL;
  int fixedWidth = 0;
  int fixedHeight = 0;
  int padding = 6;   // beside each caption, on either side (TCM_SETPADDING)
};

bool Valid(const TabState* st, int index) { return InRange(index, st->tabs.size()); }

int RowHeight(const TabState* st) { return st->fixedHeight > 0 ? st->fixedHeight : kTabRowHeight; }

// The width of a caption in the control's font (the dialog font when it
// has none), by the letters of the text.
int CaptionWidth(HWND hwnd, const std::string& text) {
  LOGFONTA lf{};
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  if (!font || !GetObjectA(font, sizeof lf, &lf)) GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  return static_cast<int>(std::min<int64_t>(QorTextWidth(lf, text.data(), text.size()), 32767));
}

int TabWidth(HWND hwnd, const TabState* st, const Tab& tab) {
  if ((Style(hwnd) & TCS_FIXEDWIDTH) && st->fixedWidth > 0) return st->fixedWidth;
  int width = CaptionWidth(hwnd, tab.text) + 2 * st->padding;
  int cx = 0, cy = 0;
  if (tab.image >= 0 && st->images && ImageList_GetIconSize(st->images, &cx, &cy)) width += cx + 3;
  return width;
}

RECT ItemRect(HWND hwnd, const TabState* st, size_t index) {
  int x = kMargin;
  for (size_t i = 0; i < index; ++i) x += TabWidth(hwnd, st, st->tabs[i]);
  RECT rc;
  int top = kMargin;
  if (Style(hwnd) & TCS_BOTTOM) {
    RECT client;
    GetClientRect(hwnd, &client);
    top = client.bottom - kMargin - RowHeight(st);
  }
  SetRect(&rc, x, top, x + TabWidth(hwnd, st, st->tabs[index]), top + RowHeight(st));
  return rc;
}

void AdjustRect(HWND hwnd, const TabState* st, bool larger, RECT* rc) {
  int row = RowHeight(st) + kBorder;
  bool bottom = (Style(hwnd) & TCS_BOTTOM) != 0;
  int sign = larger ? -1 : 1;
  rc->left += sign * kBorder;
  rc->right -= sign * kBorder;
  rc->top += sign * (bottom ? kBorder : row);
  rc->bottom -= sign * (bottom ? row : kBorder);
}

void CopyItemOut(const Tab& tab, TCITEMA* item) {
  if (item->mask & TCIF_TEXT) QorCopyTextOut(tab.text, item->pszText, item->cchTextMax);
  if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
  if (item->mask & TCIF_PARAM) item->lParam = tab.param;
  if (item->mask & TCIF_STATE) item->dwState = tab.state & item->dwStateMask;
}

void CopyItemIn(const TCITEMA* item, Tab* tab) {
  if (item->mask & TCIF_TEXT) tab->text = item->pszText ? item->pszText : "";
  if (item->mask & TCIF_IMAGE) tab->image = item->iImage;
  if (item->mask & TCIF_PARAM) tab->param = item->lParam;
  if (item->mask & TCIF_STATE) tab->state = (tab->state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
}

// A person selecting a tab: TCN_SELCHANGING (non-zero refuses), the
// selection, TCN_SELCHANGE.
bool UserSelect(HWND hwnd, TabState* st, int index) {
  if (!Valid(st, index)) return false;
  if (index == st->cur) return true;
  if (NotifyCode(hwnd, TCN_SELCHANGING) != 0 || !Alive(hwnd, st)) return false;
  st->cur = st->focus = index;
  InvalidateRect(hwnd, NULL, TRUE);
  NotifyCode(hwnd, TCN_SELCHANGE);
  return true;
}

int HitTest(HWND hwnd, const TabState* st, POINT pt, UINT* flags) {
  for (size_t i = 0; i < st->tabs.size(); ++i) {
    RECT rc = ItemRect(hwnd, st, i);
    if (PtInRect(&rc, pt)) {
      if (flags) *flags = st->tabs[i].image >= 0 && st->images ? TCHT_ONITEM : TCHT_ONITEMLABEL;
      return static_cast<int>(i);
    }
  }
  if (flags) *flags = TCHT_NOWHERE;
  return -1;
}

LRESULT Handle(HWND hwnd, TabState* st, UINT msg, WPARAM wParam, LPARAM lParam) {
  int index = IndexArg(wParam);   // the tab messages' index, converted once
  switch (msg) {
    case WM_PAINT:
      return PaintTabs(hwnd);
    case TCM_INSERTITEMA: {
      const TCITEMA* item = reinterpret_cast<const TCITEMA*>(lParam);
      if (!item || index < 0) return -1;
      if (static_cast<size_t>(index) > st->tabs.size()) index = static_cast<int>(st->tabs.size());
      Tab tab;
      CopyItemIn(item, &tab);
      st->tabs.insert(st->tabs.begin() + index, tab);
      if (st->tabs.size() == 1) {
        st->cur = st->focus = 0;
      } else {
        if (st->cur >= index) ++st->cur;
        if (st->focus >= index) ++st->focus;
      }
      InvalidateRect(hwnd, NULL, TRUE);
      return index;
    }
    case TCM_DELETEITEM: {
      if (!Valid(st, index)) return FALSE;
      st->tabs.erase(st->tabs.begin() + index);
      if (st->cur == index) st->cur = -1;
      else if (st->cur > index) --st->cur;
      if (st->focus == index) st->focus = -1;
      else if (st->focus > index) --st->focus;
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      st->tabs.clear();
      st->cur = st->focus = -1;
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(st->tabs.size());
    case TCM_GETITEMA: {
      TCITEMA* item = reinterpret_cast<TCITEMA*>(lParam);
      if (!item || !Valid(st, index)) return FALSE;
      CopyItemOut(st->tabs[static_cast<size_t>(index)], item);
      return TRUE;
    }
    case TCM_SETITEMA: {
      const TCITEMA* item = reinterpret_cast<const TCITEMA*>(lParam);
      if (!item || !Valid(st, index)) return FALSE;
      CopyItemIn(item, &st->tabs[static_cast<size_t>(index)]);
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case TCM_GETCURSEL:
      return st->cur;
    case TCM_SETCURSEL: {
      if (index != -1 && !Valid(st, index)) return -1;
      int previous = st->cur;
      st->cur = index;
      if (index >= 0) st->focus = index;
      if (previous != index) InvalidateRect(hwnd, NULL, TRUE);
      return previous;
    }
    case TCM_GETCURFOCUS:
      return st->focus;
    case TCM_SETCURFOCUS: {
      if (!Valid(st, index)) return 0;
      if (Style(hwnd) & TCS_BUTTONS) st->focus = index;
      else UserSelect(hwnd, st, index);
      return 0;
    }
    case TCM_GETITEMRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lParam);
      if (!rc || !Valid(st, index)) return FALSE;
      *rc = ItemRect(hwnd, st, static_cast<size_t>(index));
      return TRUE;
    }
    case TCM_ADJUSTRECT:
      if (lParam) AdjustRect(hwnd, st, wParam != 0, reinterpret_cast<RECT*>(lParam));
      return 0;
    case TCM_SETIMAGELIST: {
      HIMAGELIST previous = st->images;
      st->images = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, NULL, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(st->images);
    case TCM_HITTEST: {
      TCHITTESTINFO* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      return HitTest(hwnd, st, info->pt, &info->flags);
    }
    case TCM_SETPADDING:
      st->padding = std::clamp(static_cast<int>(static_cast<short>(LOWORD(lParam))), 0, 64);
      InvalidateRect(hwnd, NULL, TRUE);
      return 0;
    case TCM_SETITEMSIZE: {
      int oldWidth = st->fixedWidth > 0 ? st->fixedWidth : (st->tabs.empty() ? 0 : TabWidth(hwnd, st, st->tabs[0]));
      LRESULT previous = MAKELRESULT(oldWidth, RowHeight(st));
      st->fixedWidth = static_cast<short>(LOWORD(lParam));
      st->fixedHeight = static_cast<short>(HIWORD(lParam));
      InvalidateRect(hwnd, NULL, TRUE);
      return previous;
    }
    case TCM_SETITEMEXTRA:
      return st->tabs.empty() ? TRUE : FALSE;
    case TCM_GETROWCOUNT:
      return 1;
    case TCM_HIGHLIGHTITEM:
      if (!Valid(st, index)) return FALSE;
      if (LOWORD(lParam)) st->tabs[static_cast<size_t>(index)].state |= TCIS_HIGHLIGHTED;
      else st->tabs[static_cast<size_t>(index)].state &= ~static_cast<DWORD>(TCIS_HIGHLIGHTED);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The class takes double clicks: a press that follows the last one
      // quickly on the same spot comes as one, and picks the tab under it
      // as any press does (the first press's page may have sent the
      // selection elsewhere meanwhile).
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int hit = HitTest(hwnd, st, pt, NULL);
      if (hit >= 0) {
        if (!(Style(hwnd) & TCS_FOCUSNEVER)) {
          SetFocus(hwnd);
          if (!Alive(hwnd, st)) return 0;
        }
        UserSelect(hwnd, st, hit);
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:   // the selected tab shows the focus
      InvalidateRect(hwnd, NULL, FALSE);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN: {
      // Left/Right pick the neighbour tab, Home/End the first and last;
      // Ctrl+Tab and Ctrl+Shift+Tab the next and previous, round the ends.
      int count = static_cast<int>(st->tabs.size());
      if (count == 0) return DefWindowProcA(hwnd, msg, wParam, lParam);
      int from = st->cur >= 0 ? st->cur : 0;
      int to = from;
      switch (wParam) {
        case VK_LEFT: to = std::max(0, from - 1); break;
        case VK_RIGHT: to = std::min(count - 1, from + 1); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        case VK_TAB:
          if (GetKeyState(VK_CONTROL) >= 0) return 0;
          to = (from + (GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1)) % count;
          break;
        default: return DefWindowProcA(hwnd, msg, wParam, lParam);   // F1 asks for help
      }
      UserSelect(hwnd, st, to);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCHITTEST: {
      // Only the tabs themselves take the mouse: a press on the display area
      // goes through to the page lying over it (or the dialog beneath).
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &pt);
      return HitTest(hwnd, st, pt, NULL) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_tabClassAtom = RegisterControlClass(WC_TABCONTROLA, Proc<TabState, Handle>);

}  // namespace
