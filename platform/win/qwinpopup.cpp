// What the popup windows share: their font, text measuring, a line with its
// mnemonic underlined, showing above the others and keeping on the screen.
#include "qwinpopup.h"

#include "qwingdiint.h"

#include <algorithm>
#include <cctype>

namespace qorpopup {

HFONT Font() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }


SIZE TextSize(const std::string& text, bool prefix) {
  std::string shown = prefix ? QorStripPrefixes(text) : text;
  SIZE size{0, 0};
  HDC dc = GetDC(NULL);
  HGDIOBJ old = SelectObject(dc, Font());
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  if (shown.empty()) {
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    size.cy = tm.tmHeight;
  }
  SelectObject(dc, old);
  ReleaseDC(NULL, dc);
  return size;
}

void DrawMnemonicLine(HDC dc, const RECT& rect, const std::string& text, COLORREF color) {
  size_t at = std::string::npos;
  std::string shown = QorStripPrefixes(text, &at);
  COLORREF oldColor = SetTextColor(dc, color);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT r = rect;
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (at != std::string::npos) {
    SIZE before{}, letter{};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(at), &before);
    GetTextExtentPoint32A(dc, shown.c_str() + at, 1, &letter);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    int top = rect.top + (rect.bottom - rect.top - tm.tmHeight) / 2;
    int y = top + tm.tmAscent + 1;
    RECT line{rect.left + before.cx, y, rect.left + before.cx + letter.cx, y + 1};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &line, brush);
    DeleteObject(brush);
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
}

char Mnemonic(const std::string& text) {
  size_t at = std::string::npos;
  std::string shown = QorStripPrefixes(text, &at);
  if (at == std::string::npos) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(shown[at])));
}

RECT KeepOnScreen(RECT rect) {
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  int dx = 0, dy = 0;
  if (rect.right > width) dx = width - rect.right;
  if (rect.left + dx < 0) dx = -rect.left;
  if (rect.bottom > height) dy = height - rect.bottom;
  if (rect.top + dy < 0) dy = -rect.top;
  OffsetRect(&rect, dx, dy);
  return rect;
}

void ShowAt(HWND popup, const RECT& screen) {
  SetWindowPos(popup, HWND_TOPMOST, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

POINT ScreenPointOf(const MSG& msg) {
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  if (msg.message == WM_MOUSEWHEEL) return p;   // already on the screen
  ClientToScreen(msg.hwnd, &p);
  return p;
}

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

void* StateOf(HWND hwnd, UINT msg, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  return reinterpret_cast<void*>(GetWindowLongPtrA(hwnd, 0));
}

Paint::Paint(HWND window, HBRUSH back) : m_window(window) {
  dc = BeginPaint(window, &m_ps);
  GetClientRect(window, &client);
  FillRect(dc, &client, back);
  m_oldFont = SelectObject(dc, Font());
  SetBkMode(dc, TRANSPARENT);
}

Paint::~Paint() {
  SelectObject(dc, m_oldFont);
  EndPaint(m_window, &m_ps);
}

}  // namespace qorpopup
