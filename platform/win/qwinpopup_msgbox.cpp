// A message box for a person: a captioned window (owned by the owner's
// top-level window, centred on it or on the screen) with the icon of its
// MB_ICON* flag, the text wrapped into lines and the buttons of its
// MB_TYPEMASK, the default one focused. A button, Enter (the focused
// button), Escape or the close box (Cancel, or OK when it is the only
// button) or a button's letter answers; the owner stays disabled meanwhile.
#include "qwinpopup.h"

#include "qwinctl_impl.h"
#include "qwingdiint.h"
#include "qwindisplay.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qorpopup {
namespace {

const int kMargin = 12;
const int kIconSize = 32;
const int kTextWidth = 420;   // longer lines wrap
const int kButtonWidth = 75;
const int kButtonHeight = 23;
const int kButtonGap = 6;
const int kStrip = kButtonHeight + 2 * 10;   // the grey band of the buttons

struct Box {
  UINT type = 0;
  std::string text;
  RECT textRect{};
  std::vector<HWND> buttons;
  int cancelAnswer = 0;   // what Escape and the close box answer, 0: nothing
  int answer = 0;
  bool done = false;
};

// The captions of the buttons as the system shows them.
const char* Caption(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Abbrechen";
    case IDABORT: return "&Abbrechen";
    case IDRETRY: return "&Wiederholen";
    case IDIGNORE: return "&Ignorieren";
    case IDYES: return "&Ja";
    case IDNO: return "&Nein";
    case IDTRYAGAIN: return "&Wiederholen";
    case IDCONTINUE: return "&Weiter";
    case IDHELP: return "Hilfe";
    default: return "";
  }
}

void Answer(Box* box, int id) {
  if (id == IDHELP || id == 0) return;   // help leaves the box open
  box->answer = id;
  box->done = true;
}

// The icon of the box's MB_ICON* flag (MB_ICONHAND is IDI_HAND, ...).
void PaintIcon(HDC dc, UINT icon) {
  RECT r{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  switch (icon) {
    case MB_ICONHAND: QorPaintStockIcon(dc, r, 32513); break;
    case MB_ICONQUESTION: QorPaintStockIcon(dc, r, 32514); break;
    case MB_ICONEXCLAMATION: QorPaintStockIcon(dc, r, 32515); break;
    case MB_ICONASTERISK: QorPaintStockIcon(dc, r, 32516); break;
    default: break;
  }
}

bool HasIcon(UINT type) {
  UINT icon = type & MB_ICONMASK;
  return icon == MB_ICONHAND || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION || icon == MB_ICONASTERISK;
}

const UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;

LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Box* box = static_cast<Box*>(StateOf(hwnd, msg, lParam));
  if (!box) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      Paint p(hwnd, GetSysColorBrush(COLOR_WINDOW));
      RECT strip = p.client;
      strip.top = p.client.bottom - kStrip;
      FillRect(p.dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
      PaintIcon(p.dc, box->type & MB_ICONMASK);
      SetTextColor(p.dc, GetSysColor(COLOR_WINDOWTEXT));
      // Not clipped to the text's lines: an underscore of the last line
      // lies below them.
      RECT text = box->textRect;
      DrawTextA(p.dc, box->text.c_str(), static_cast<int>(box->text.size()), &text, kTextFormat | DT_NOCLIP);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) Answer(box, LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      Answer(box, box->cancelAnswer);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrA(hwnd, 0, 0);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_boxClass = qorctl::RegisterControlClass("QorMessageBox", BoxProc, 0);

// The button that has the focus, else the default one.
int FocusedButton(const Box& box, int defaultId) {
  HWND focus = GetFocus();
  for (HWND b : box.buttons)
    if (b == focus) return GetDlgCtrlID(b);
  return defaultId;
}

void FocusButton(Box* box, size_t index) {
  for (size_t i = 0; i < box->buttons.size(); ++i)
    SendMessageA(box->buttons[i], BM_SETSTYLE, i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  SetFocus(box->buttons[index]);
}

// The keys of the box: Enter and Space press the focused button, Escape
// cancels where the box can be cancelled, Tab and the arrows move between
// the buttons, a button's letter presses it.
BOOL BoxKey(Box* box, HWND window, const MSG& msg, int defaultId) {
  (void)window;   // every key is the box's while it is shown: its owner is disabled
  if (msg.message == WM_KEYDOWN) {
    size_t at = 0;
    HWND focus = GetFocus();
    while (at < box->buttons.size() && box->buttons[at] != focus) ++at;
    size_t n = box->buttons.size();
    switch (msg.wParam) {
      case VK_RETURN:
      case VK_SPACE: Answer(box, FocusedButton(*box, defaultId)); break;
      case VK_ESCAPE: Answer(box, box->cancelAnswer); break;
      case VK_TAB:
      case VK_RIGHT:
      case VK_DOWN: {
        bool back = msg.wParam == VK_TAB ? GetKeyState(VK_SHIFT) < 0 : false;
        FocusButton(box, at >= n ? 0 : (at + (back ? n - 1 : 1)) % n);
        break;
      }
      case VK_LEFT:
      case VK_UP: FocusButton(box, at >= n ? 0 : (at + n - 1) % n); break;
      default: break;
    }
    return TRUE;
  }
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    char wanted = static_cast<char>(std::tolower(static_cast<int>(msg.wParam & 0xFF)));
    for (HWND b : box->buttons)
      if (Mnemonic(Caption(GetDlgCtrlID(b))) == wanted) Answer(box, GetDlgCtrlID(b));
    return TRUE;
  }
  return IsKeyMessage(msg.message) ? TRUE : FALSE;
}

}  // namespace

int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  Box box;
  box.type = type;
  box.text = text;
  int ids[4] = {};
  int count = MessageBoxButtons(type, ids);
  if (type & MB_HELP) ids[count++] = IDHELP;
  for (int i = 0; i < count; ++i)
    if (ids[i] == IDCANCEL) box.cancelAnswer = IDCANCEL;
  if ((type & MB_TYPEMASK) == MB_OK) box.cancelAnswer = IDOK;
  int defaultId = QorMessageBoxDefaultAnswer(type);

  // The text's lines, then the window around them and the buttons.
  RECT textRect{0, 0, kTextWidth, 0};
  HDC dc = GetDC(NULL);
  HGDIOBJ oldFont = SelectObject(dc, Font());
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, kTextFormat | DT_CALCRECT);
  SelectObject(dc, oldFont);
  ReleaseDC(NULL, dc);
  bool icon = HasIcon(type);
  int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
  int textHeight = textRect.bottom - textRect.top;
  int textTop = icon && textHeight < kIconSize ? kMargin + (kIconSize - textHeight) / 2 : kMargin + (icon ? 8 : 0);
  box.textRect = RECT{textLeft, textTop, textLeft + (textRect.right - textRect.left), textTop + textHeight};
  int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  int clientWidth = std::max({box.textRect.right + kMargin, buttonsWidth + 2 * kMargin, 180});
  int clientHeight = std::max<int>(box.textRect.bottom, icon ? kMargin + kIconSize : 0) + kMargin + 8 + kStrip;

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  HWND root = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : NULL;
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (root && IsWindowVisible(root)) GetWindowRect(root, &around);
  int x = (around.left + around.right - width) / 2, y = (around.top + around.bottom - height) / 2;
  RECT place = KeepOnScreen(RECT{x, y, x + width, y + height});

  HWND focusBefore = GetFocus();
  HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, "QorMessageBox", caption.c_str(), style,
                                place.left, place.top, width, height, root, NULL, NULL, &box);
  if (!window) return defaultId;
  int bx = clientWidth - kMargin - buttonsWidth, by = clientHeight - kStrip + 10;
  size_t defaultIndex = 0;
  for (int i = 0; i < count; ++i) {
    HWND button = CreateWindowExA(0, "Button", Caption(ids[i]), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  bx + i * (kButtonWidth + kButtonGap), by, kButtonWidth, kButtonHeight, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids[i])), NULL, NULL);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    if (ids[i] == defaultId) defaultIndex = box.buttons.size();
    box.buttons.push_back(button);
  }
  bool disabled = root && IsWindowEnabled(root);
  if (disabled) EnableWindow(root, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  if (!box.buttons.empty()) FocusButton(&box, defaultIndex);
  QorRunLoopUntil([&] { return box.done || !IsWindow(window); },
                  [&](MSG* msg) { return BoxKey(&box, window, *msg, defaultId); });
  if (disabled && IsWindow(root)) EnableWindow(root, TRUE);
  if (IsWindow(window)) DestroyWindow(window);
  if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
  // A box that went away unanswered (the display closed) answers as Escape
  // would, else its default button.
  if (!box.done) return box.cancelAnswer ? box.cancelAnswer : defaultId;
  return box.answer;
}

}  // namespace qorpopup
