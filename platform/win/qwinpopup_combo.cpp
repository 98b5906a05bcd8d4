// The drop-down list of a combo box ("ComboLBox"): a top-level window below
// the combo's field (above it when the screen ends), as wide as the combo's
// dropped width, showing a window of the combo's items that the wheel and
// the keys scroll. It holds the mouse capture while open: the pointer
// highlights, a release over an item picks it, a press outside the list
// cancels. The outcome goes to the combo (QOR_CBM_DROPPICK), which closes
// the list and notifies its parent.
#include "qwinpopup.h"

#include "qwinctl_impl.h"

#include <algorithm>

namespace qorpopup {
namespace {

const int kMaxRows = 12;
const int kMaxListRows = 40;   // however tall the combo
const int kBarWidth = 12;   // the scroll indicator of a long list

struct Drop {
  HWND combo = NULL;
  int count = 0;
  int rows = 1;
  int itemHeight = 15;
  int hot = -1;
  int top = 0;
};

std::string ItemText(HWND combo, int index) {
  LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return text.c_str();
}

void ScrollTo(HWND hwnd, Drop* d, int top) {
  top = std::clamp(top, 0, std::max(0, d->count - d->rows));
  if (top == d->top) return;
  d->top = top;
  InvalidateRect(hwnd, NULL, TRUE);
}

void SetHot(HWND hwnd, Drop* d, int index) {
  index = d->count ? std::clamp(index, 0, d->count - 1) : -1;
  if (index >= 0 && index < d->top) ScrollTo(hwnd, d, index);
  if (index >= d->top + d->rows) ScrollTo(hwnd, d, index - d->rows + 1);
  if (index == d->hot) return;
  d->hot = index;
  InvalidateRect(hwnd, NULL, TRUE);
}

// The item under a client point, -1 for none (outside, the scroll bar).
int ItemAt(HWND hwnd, const Drop* d, POINT p) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (d->count > d->rows) client.right -= kBarWidth;
  if (!PtInRect(&client, p)) return -1;
  int index = d->top + (p.y - 1) / d->itemHeight;
  return index >= 0 && index < d->count ? index : -1;
}

void PaintList(HWND hwnd, Drop* d) {
  Paint p(hwnd, GetSysColorBrush(COLOR_WINDOW));
  HDC dc = p.dc;
  RECT client = p.client;
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  HFONT comboFont = reinterpret_cast<HFONT>(SendMessageA(d->combo, WM_GETFONT, 0, 0));
  if (comboFont) SelectObject(dc, comboFont);
  int right = client.right - 1 - (d->count > d->rows ? kBarWidth : 0);
  for (int row = 0; row < d->rows && d->top + row < d->count; ++row) {
    int index = d->top + row;
    RECT r{1, 1 + row * d->itemHeight, right, 1 + (row + 1) * d->itemHeight};
    bool hot = index == d->hot;
    if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{r.left + 3, r.top, r.right - 2, r.bottom};
    std::string item = ItemText(d->combo, index);
    DrawTextA(dc, item.c_str(), static_cast<int>(item.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (d->count > d->rows) {   // where the shown rows lie in the list
    RECT bar{right, 1, client.right - 1, client.bottom - 1};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    int height = bar.bottom - bar.top;
    RECT thumb{bar.left + 2, bar.top + height * d->top / d->count, bar.right - 2,
               bar.top + height * (d->top + d->rows) / d->count};
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

void Finish(HWND hwnd, Drop* d, int index, bool picked) {
  SendMessageA(d->combo, QOR_CBM_DROPPICK, static_cast<WPARAM>(index), picked ? TRUE : FALSE);
  (void)hwnd;
}

LRESULT CALLBACK DropProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Drop* d = static_cast<Drop*>(StateOf(hwnd, msg, lParam));
  if (!d) return DefWindowProcA(hwnd, msg, wParam, lParam);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_PAINT:
      PaintList(hwnd, d);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      if (int index = ItemAt(hwnd, d, p); index >= 0) SetHot(hwnd, d, index);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      RECT client;
      GetClientRect(hwnd, &client);
      if (!PtInRect(&client, p)) {
        Finish(hwnd, d, -1, false);   // a press outside the list closes it
      } else if (int index = ItemAt(hwnd, d, p); index >= 0) {
        SetHot(hwnd, d, index);
      } else if (d->count > d->rows) {   // the scroll bar pages
        ScrollTo(hwnd, d, d->top + (p.y < client.bottom / 2 ? -d->rows : d->rows));
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (int index = ItemAt(hwnd, d, p); index >= 0) Finish(hwnd, d, index, true);
      return 0;
    case WM_MOUSEWHEEL:
      ScrollTo(hwnd, d, d->top - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the list closes unpicked. (The
      // combo ignores this while it closes the list itself.)
      if (reinterpret_cast<HWND>(lParam) != hwnd) Finish(hwnd, d, -1, false);
      return 0;
    case QOR_LBM_DROPKEY: {
      int page = std::max(1, d->rows - 1);
      switch (wParam) {
        case VK_UP: SetHot(hwnd, d, d->hot < 0 ? 0 : d->hot - 1); break;
        case VK_DOWN: SetHot(hwnd, d, d->hot + 1); break;
        case VK_PRIOR: SetHot(hwnd, d, d->hot - page); break;
        case VK_NEXT: SetHot(hwnd, d, d->hot + page); break;
        case VK_HOME: SetHot(hwnd, d, 0); break;
        case VK_END: SetHot(hwnd, d, d->count - 1); break;
        default: break;
      }
      return d->hot;
    }
    case QOR_LBM_DROPHOT:
      return d->hot;
    case WM_NCDESTROY:
      SetWindowLongPtrA(hwnd, 0, 0);
      delete d;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_dropClass = qorctl::RegisterControlClass("ComboLBox", DropProc, CS_SAVEBITS);

}  // namespace

HWND OpenDropDown(HWND combo, int width, int itemHeight, int fieldBottom) {
  auto* d = new Drop;
  d->combo = combo;
  d->count = static_cast<int>(std::max<LRESULT>(0, SendMessageA(combo, CB_GETCOUNT, 0, 0)));
  d->itemHeight = std::max<int>(itemHeight, TextSize("Ag").cy + 2);
  RECT combRect;
  GetWindowRect(combo, &combRect);
  // The rows the combo's own height leaves below its field (a dialog
  // template and the grid's in-place list size the drop-down so); a combo
  // no taller than its field shows up to kMaxRows. A list with fewer items
  // is as tall as they are: no empty room below the last.
  int room = (combRect.bottom - combRect.top - fieldBottom) / d->itemHeight;
  d->rows = std::clamp(std::min(room >= 1 ? room : kMaxRows, d->count), 1, kMaxListRows);
  // No taller than the screen holds below the field or above it.
  const int fits = std::max<int>(GetSystemMetrics(SM_CYSCREEN) - combRect.top - fieldBottom, combRect.top) - 2;
  d->rows = std::max(1, std::min(d->rows, fits / d->itemHeight));
  int height = d->rows * d->itemHeight + 2;
  RECT r{combRect.left, combRect.top + fieldBottom, combRect.left + std::max(width, 20), combRect.top + fieldBottom + height};
  if (r.bottom > GetSystemMetrics(SM_CYSCREEN)) OffsetRect(&r, 0, combRect.top - r.bottom);   // above the field
  r = KeepOnScreen(r);
  d->hot = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  if (d->hot >= d->count) d->hot = -1;
  d->top = std::clamp(d->hot - d->rows / 2, 0, std::max(0, d->count - d->rows));
  HWND root = GetAncestor(combo, GA_ROOT);
  HWND list = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, root, NULL, NULL, d);
  if (!list) return NULL;   // (a window that got as far as WM_NCCREATE freed `d` on WM_NCDESTROY)
  ShowAt(list, r);
  SetCapture(list);
  return list;
}

}  // namespace qorpopup
