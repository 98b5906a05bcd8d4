// The Rich Textbox's window, class "QorRichTextBox": the control's model
// behind the window, its text as the window text, its back colour, and a
// repaint count for refreshes. A document taller than the window scrolls:
// a vertical bar shows while it does not fit (arrows, page, thumb), the
// wheel moves it three lines a notch, and the keys Up/Down a line,
// PageUp/PageDown a page, Home/End (with Ctrl or not) to its top and its
// last page; it shows the focus. Registered when the library is loaded.
#include "qorrichtextboxwnd.h"

#include <qwinctl_impl.h>

#include "qorrichpaint.h"

#include <algorithm>

using namespace qorctl;

namespace {

const LONG kLine = 16;   // pixels a line of the bar's arrows moves
// Posted by a paint that changed the bar: the bar is painted with the
// window's frame, which the painting round under way has already drawn
// (and what it marks for painting meanwhile is validated with it).
const UINT kPaintBar = WM_USER + 0x7F0;

// The area the document is painted into, at the top of its scroll range.
RECT TextArea(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return RECT{client.left + 2, client.top + 2, client.right - 2, client.bottom};
}

// Sets the vertical bar to the document's height: shown while the document
// is taller than the window (the narrower text then laid out again), the
// position kept in range. Returns the position; `changed` tells whether
// the bar came, went or changed.
LONG UpdateBar(HWND hwnd, const CQorRichDoc& doc, bool* changed) {
  SCROLLINFO was{sizeof was, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &was);
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  HDC dc = GetDC(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  LONG height = QorRichDocHeight(dc, doc, TextArea(hwnd)) + 2;
  const bool shown = (GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
  const bool needed = height > client.bottom;
  if (needed != shown) {
    ShowScrollBar(hwnd, SB_VERT, needed);
    GetClientRect(hwnd, &client);
    height = QorRichDocHeight(dc, doc, TextArea(hwnd)) + 2;
  }
  ReleaseDC(hwnd, dc);
  *changed = style != GetWindowLongA(hwnd, GWL_STYLE);
  if (!needed) return 0;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, static_cast<int>(std::max<LONG>(0, height - 1)),
                static_cast<UINT>(std::max<LONG>(1, client.bottom)), 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  SCROLLINFO now{sizeof now, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &now);
  *changed = *changed || now.nMax != was.nMax || now.nPage != was.nPage || now.nPos != was.nPos;
  return now.nPos;
}


// Moves the document to `pos` (kept in range by the bar) and repaints.
void ScrollTo(HWND hwnd, LONG pos) {
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL)) return;
  const int before = GetScrollPos(hwnd, SB_VERT);
  SetScrollPos(hwnd, SB_VERT, static_cast<int>(std::clamp<LONG>(pos, 0, INT_MAX)), TRUE);
  if (GetScrollPos(hwnd, SB_VERT) != before) InvalidateRect(hwnd, NULL, TRUE);
}

// Where a bar request moves the document (ScrollTo keeps it in range);
// false for a request that does not move it.
bool ScrollTarget(HWND hwnd, int request, LONG* to) {
  RECT client;
  GetClientRect(hwnd, &client);
  const LONG page = std::max<LONG>(kLine, client.bottom - kLine);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &si);
  switch (request) {
    case SB_LINEUP: *to = si.nPos - kLine; return true;
    case SB_LINEDOWN: *to = si.nPos + kLine; return true;
    case SB_PAGEUP: *to = si.nPos - page; return true;
    case SB_PAGEDOWN: *to = si.nPos + page; return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: *to = si.nTrackPos; return true;
    case SB_TOP: *to = 0; return true;
    case SB_BOTTOM: *to = si.nMax; return true;
    default: return false;
  }
}

LRESULT Handle(HWND hwnd, CQorRichTextBox* box, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs && cs->lpszName) box->SetText(cs->lpszName);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      box->SetText(text ? text : "");
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(box->GetPlainText().size());
    case WM_GETTEXT:
      return QorCopyTextOut(box->GetPlainText(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_PAINT: {
      CQorRichDoc doc;
      std::string rtf = box->GetTextRTF();
      QorReadRtf(rtf.data(), rtf.size(), &doc);
      // The bar follows the document here, where its height is known; a
      // bar that came, went or changed is painted with the window's frame
      // in the next round (kPaintBar).
      bool changed = false;
      const LONG top = UpdateBar(hwnd, doc, &changed);
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(box->GetBackColor());
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      RECT area = TextArea(hwnd);
      area.top -= top;
      QorPaintRichDoc(dc, doc, area, box->GetBackColor());
      // Tab reaches the box: while it has the focus it shows it, inside its
      // border, as the sketch controls do.
      if (GetFocus() == hwnd) {
        RECT focus = client;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
      }
      EndPaint(hwnd, &ps);
      if (changed) PostMessageA(hwnd, kPaintBar, 0, 0);
      return 0;
    }
    case kPaintBar:
      InvalidateWithFrame(hwnd, TRUE);
      return 0;
    case WM_VSCROLL:
      if (LONG to = 0; ScrollTarget(hwnd, LOWORD(wParam), &to)) ScrollTo(hwnd, to);
      return 0;
    case WM_MOUSEWHEEL: {
      const LONG to = GetScrollPos(hwnd, SB_VERT) - 3 * kLine * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      ScrollTo(hwnd, to);
      return 0;
    }
    case WM_KEYDOWN: {
      int request = -1;
      switch (wParam) {
        case VK_UP: request = SB_LINEUP; break;
        case VK_DOWN: request = SB_LINEDOWN; break;
        case VK_PRIOR: request = SB_PAGEUP; break;
        case VK_NEXT: request = SB_PAGEDOWN; break;
        case VK_HOME: request = SB_TOP; break;
        case VK_END: request = SB_BOTTOM; break;
        default: return DefWindowProcA(hwnd, msg, wParam, lParam);
      }
      SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(request, 0), 0);
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, NULL, FALSE);   // the focus rectangle comes or goes
      return 0;
    case WM_SIZE:
      InvalidateRect(hwnd, NULL, TRUE);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_richtextboxwndClassAtom = RegisterControlClass(QOR_RICHTEXTBOX_CLASS, Proc<CQorRichTextBox, Handle>);

}  // namespace

CQorRichTextBox* QorRichTextBoxOf(HWND hwnd) {
  char name[64] = {};
  if (!IsWindow(hwnd) || !GetClassNameA(hwnd, name, sizeof name)) return nullptr;
  if (QorCompareNoCase(name, QOR_RICHTEXTBOX_CLASS) != 0) return nullptr;
  return qorctl::State<CQorRichTextBox>(hwnd);
}
