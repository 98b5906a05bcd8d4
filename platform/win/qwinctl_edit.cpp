// The "Edit" class. The text is the window text; positions and the limit
// count bytes of the UTF-8 text, as the ANSI Windows edit counts TCHARs,
// but cuts never split a character.
//
// Notifications as on Windows: WM_SETTEXT sends EN_UPDATE and EN_CHANGE to
// a single-line edit's parent (a multi-line edit stays silent), typing and
// EM_REPLACESEL send them to both; EN_SETFOCUS / EN_KILLFOCUS follow the
// focus; EN_MAXTEXT reports typing cut at the limit.
//
// A person's input: a click puts the caret at the character under the
// pointer (Shift: extends the selection), a drag selects, a double click
// selects the word; Left/Right/Home/End (Ctrl: by words, to the ends) move
// the caret and select with Shift, Up/Down move between the lines of a
// multi-line edit; Delete and Backspace remove, Ctrl+A selects all and
// Ctrl+C/X/V (Ctrl+Insert, Shift+Delete, Shift+Insert) copy, cut and paste
// through the clipboard. Characters come as WM_CHAR bytes of their UTF-8
// form; the lead byte of a sequence waits for its continuation bytes, so the
// text never holds half a character.
#include "qwinctl_impl.h"
#include "qwinctl_paint.h"
#include "qwinbase.h"

#include <algorithm>
#include <cstring>

using namespace qorctl;

namespace {

const size_t kDefaultLimit = 30000;
const size_t kMaxLimit = 0x7FFFFFFE;

struct EditState {
  size_t selStart = 0;
  size_t selEnd = 0;
  bool caretAtStart = false;   // the caret is at selStart (a selection made leftwards)
  size_t limit = kDefaultLimit;
  bool modified = false;
  char passwordChar = 0;
  Utf8Typing typing;   // a character typed as several WM_CHAR bytes
  bool dragging = false;   // the left button went down in the edit and selects
  int scrollX = 0;
  int topLine = 0;
};

size_t Caret(const EditState* state) { return state->caretAtStart ? state->selStart : state->selEnd; }
size_t Anchor(const EditState* state) { return state->caretAtStart ? state->selEnd : state->selStart; }

EditLook Look(const EditState* state) {
  EditLook look;
  look.selStart = state->selStart;
  look.selEnd = state->selEnd;
  look.caret = Caret(state);
  look.scrollX = state->scrollX;
  look.topLine = state->topLine;
  look.passwordChar = state->passwordChar;
  return look;
}

bool Multiline(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }

void Changed(HWND hwnd) {
  NotifyCommand(hwnd, EN_UPDATE);
  if (IsWindow(hwnd)) NotifyCommand(hwnd, EN_CHANGE);
}

// What the style does to typed text: case folding (ASCII) and digits only.
std::string Filter(HWND hwnd, const std::string& text) {
  DWORD style = Style(hwnd);
  std::string out;
  for (char c : text) {
    if ((style & ES_NUMBER) && !(c >= '0' && c <= '9')) continue;
    if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  return out;
}

// Replaces the selection with `text` as typing does, keeping the limit.
// Returns whether the text changed; the caret ends after the insertion.
bool Replace(HWND hwnd, EditState* state, const std::string& typed, bool* cut) {
  std::string text = WindowText(hwnd);
  size_t start = state->selStart < text.size() ? state->selStart : text.size();
  size_t end = state->selEnd < text.size() ? state->selEnd : text.size();
  size_t room = text.size() - (end - start) < state->limit ? state->limit - (text.size() - (end - start)) : 0;
  std::string insert = CutUtf8(typed, room);
  *cut = insert.size() < typed.size();
  if (insert.empty() && start == end) return false;
  text.replace(start, end - start, insert);
  StoreWindowText(hwnd, text);
  state->selStart = state->selEnd = start + insert.size();
  state->caretAtStart = false;
  return true;
}

LRESULT GetSel(EditState* state, WPARAM wParam, LPARAM lParam) {
  if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state->selStart);
  if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state->selEnd);
  if (state->selStart > 0xFFFF || state->selEnd > 0xFFFF) return -1;
  return MAKELRESULT(state->selStart, state->selEnd);
}

void SetSel(HWND hwnd, EditState* state, LONG_PTR start, LONG_PTR end) {
  const std::string text = WindowText(hwnd);
  size_t length = text.size();
  state->caretAtStart = false;
  if (start < 0) {  // -1: no selection; the caret stays at the selection's end
    state->selStart = state->selEnd;
    return;
  }
  size_t s = static_cast<size_t>(start) < length ? static_cast<size_t>(start) : length;
  size_t e = end < 0 || static_cast<size_t>(end) > length ? length : static_cast<size_t>(end);
  // Places are bytes of the UTF-8 text: one inside a character goes back to
  // the character's start, so typing never splits a character.
  s = QorUtf8CutLength(text.data(), length, s);
  e = QorUtf8CutLength(text.data(), length, e);
  state->selStart = s < e ? s : e;
  state->selEnd = s < e ? e : s;
  state->caretAtStart = e < s;   // the caret goes to the second position given
}

int LineCount(const std::string& text) {
  int lines = 1;
  for (char c : text)
    if (c == '\n') ++lines;
  return lines;
}

void ScrollToCaret(HWND hwnd, EditState* state);

LRESULT Type(HWND hwnd, EditState* state, const std::string& typed) {
  if (Style(hwnd) & ES_READONLY) return FALSE;
  // Typing replaces the whole text, as selecting all and typing does.
  state->selStart = 0;
  state->selEnd = WindowText(hwnd).size();
  bool cut = false;
  bool changed = Replace(hwnd, state, Filter(hwnd, typed), &cut);
  if (changed) {
    state->modified = true;
    Changed(hwnd);
  }
  if (cut && IsWindow(hwnd)) NotifyCommand(hwnd, EN_MAXTEXT);
  if (Alive(hwnd, state)) ScrollToCaret(hwnd, state);
  return TRUE;
}

// ------------------------------------------------------------ caret moves

bool Shift() { return GetKeyState(VK_SHIFT) < 0; }
bool Control() { return GetKeyState(VK_CONTROL) < 0; }

// The position one character before / after `pos` (a CR LF pair is one).
size_t Prev(const std::string& text, size_t pos) {
  if (pos == 0) return 0;
  pos = std::min(pos, text.size());
  if (pos >= 2 && text[pos - 1] == '\n' && text[pos - 2] == '\r') return pos - 2;
  return QorUtf8CutLength(text.data(), text.size(), pos - 1);
}

size_t Next(const std::string& text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
  uint32_t cp = 0;
  return pos + std::max<size_t>(1, QorUtf8Decode(text.data() + pos, text.size() - pos, &cp));
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Word moves: Ctrl+Left to the start of the word before, Ctrl+Right to the
// start of the next word; words are runs of characters between blanks.
size_t WordLeft(const std::string& text, size_t pos) {
  pos = std::min(pos, text.size());
  while (pos > 0 && IsSpace(text[pos - 1])) --pos;
  while (pos > 0 && !IsSpace(text[pos - 1])) --pos;
  return pos;
}

size_t WordRight(const std::string& text, size_t pos) {
  while (pos < text.size() && !IsSpace(text[pos])) ++pos;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  return pos;
}

// Keeps the caret in view: a single-line edit scrolls sideways, a
// multi-line edit by lines too.
int VisibleLines(HWND hwnd, const EditLayout& layout) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return std::max(1, static_cast<int>((client.bottom - layout.Area().top) / layout.LineHeight()));
}

// A multi-line edit's own vertical scroll bar (WS_VSCROLL) shows its lines.
void UpdateScrollBar(HWND hwnd, EditState* state, const EditLayout& layout) {
  if (!Multiline(hwnd) || !(Style(hwnd) & WS_VSCROLL)) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = layout.LineCount() - 1;
  si.nPage = static_cast<UINT>(VisibleLines(hwnd, layout));
  si.nPos = state->topLine;
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void ScrollToCaret(HWND hwnd, EditState* state) {
  std::string text = WindowText(hwnd);
  EditLook look = Look(state);
  look.scrollX = 0;
  EditLayout layout(hwnd, text, look);
  RECT area = layout.Area();
  int width = std::max<int>(1, area.right - area.left);
  int x = layout.PointOf(Caret(state)).x - area.left;
  int widest = 0;
  for (int line = 0; line < layout.LineCount(); ++line) widest = std::max(widest, layout.TextWidth(line));
  int scroll = state->scrollX;
  if (x < scroll) scroll = std::max(0, x - width / 4);
  if (x >= scroll + width) scroll = x - width + 1 + width / 4;
  scroll = std::clamp(scroll, 0, std::max(0, widest + 1 - width));
  int top = state->topLine;
  if (Multiline(hwnd)) {
    int visible = VisibleLines(hwnd, layout);
    int line = layout.LineOf(Caret(state));
    if (line < top) top = line;
    if (line >= top + visible) top = line - visible + 1;
  }
  state->scrollX = scroll;
  state->topLine = top;
  UpdateScrollBar(hwnd, state, layout);
  InvalidateRect(hwnd, NULL, TRUE);
}

// Scrolls a multi-line edit by lines (WM_VSCROLL, the wheel), the caret
// staying where it is.
void ScrollLines(HWND hwnd, EditState* state, UINT code, int lines) {
  std::string text = WindowText(hwnd);
  EditLook look = Look(state);
  EditLayout layout(hwnd, text, look);
  int visible = VisibleLines(hwnd, layout);
  int top = state->topLine;
  switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= visible; break;
    case SB_PAGEDOWN: top += visible; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = layout.LineCount(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(hwnd, SB_VERT, &si)) top = si.nTrackPos;
      break;
    }
    default: top += lines; break;
  }
  top = std::clamp(top, 0, std::max(0, layout.LineCount() - visible));
  if (top == state->topLine) return;
  state->topLine = top;
  UpdateScrollBar(hwnd, state, layout);
  InvalidateRect(hwnd, NULL, TRUE);
}

// Puts the caret at `pos`; `extend` keeps the anchor, so the selection runs
// from it to the caret.
void MoveCaret(HWND hwnd, EditState* state, size_t pos, bool extend) {
  size_t anchor = extend ? Anchor(state) : pos;
  state->selStart = std::min(anchor, pos);
  state->selEnd = std::max(anchor, pos);
  state->caretAtStart = pos < anchor;
  ScrollToCaret(hwnd, state);
}

size_t HitPos(HWND hwnd, EditState* state, LPARAM lParam) {
  std::string text = WindowText(hwnd);
  EditLook look = Look(state);
  EditLayout layout(hwnd, text, look);
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return layout.Hit(pt);
}

// The caret one line up or down, at the same x as far as the line reaches.
size_t LineMove(HWND hwnd, EditState* state, int lines) {
  std::string text = WindowText(hwnd);
  EditLook look = Look(state);
  EditLayout layout(hwnd, text, look);
  int line = layout.LineOf(Caret(state)) + lines;
  if (line < 0) return 0;
  if (line >= layout.LineCount()) return text.size();
  POINT pt = layout.PointOf(Caret(state));
  pt.y = layout.PointOf(layout.LineStart(line)).y + layout.LineHeight() / 2;
  return layout.Hit(pt);
}

// Home / End: the current line's ends (Ctrl: the text's).
size_t LineEdge(HWND hwnd, EditState* state, bool end) {
  std::string text = WindowText(hwnd);
  if (!Multiline(hwnd) || Control()) return end ? text.size() : 0;
  EditLook look = Look(state);
  EditLayout layout(hwnd, text, look);
  int line = layout.LineOf(Caret(state));
  return end ? layout.LineEnd(line) : layout.LineStart(line);
}

void SelectWordAt(HWND hwnd, EditState* state, size_t pos) {
  std::string text = WindowText(hwnd);
  pos = std::min(pos, text.size());
  bool blank = pos < text.size() ? IsSpace(text[pos]) : (pos > 0 && IsSpace(text[pos - 1]));
  size_t start = pos, end = pos;
  while (start > 0 && IsSpace(text[start - 1]) == blank && text[start - 1] != '\n') --start;
  while (end < text.size() && IsSpace(text[end]) == blank && text[end] != '\r' && text[end] != '\n') ++end;
  state->selStart = start;
  state->selEnd = end;
  state->caretAtStart = false;
  ScrollToCaret(hwnd, state);
}

// ------------------------------------------------------------ clipboard

void Copy(HWND hwnd, EditState* state) {
  if (state->selEnd <= state->selStart || state->passwordChar) return;   // a password is never copied
  std::string text = WindowText(hwnd);
  size_t end = std::min(state->selEnd, text.size());
  if (state->selStart >= end) return;
  std::string part = text.substr(state->selStart, end - state->selStart);
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, part.size() + 1);
  if (char* bytes = mem ? static_cast<char*>(GlobalLock(mem)) : nullptr) {
    std::memcpy(bytes, part.c_str(), part.size() + 1);
    GlobalUnlock(mem);
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
}

// The clipboard's text; a single-line edit takes it up to its first line
// break.
std::string ClipboardText(HWND hwnd) {
  std::string text;
  if (!OpenClipboard(hwnd)) return text;
  HANDLE mem = GetClipboardData(CF_TEXT);
  if (const char* bytes = mem ? static_cast<const char*>(GlobalLock(mem)) : nullptr) {
    text = bytes;
    GlobalUnlock(mem);
  }
  CloseClipboard();
  if (!Multiline(hwnd)) text = text.substr(0, text.find_first_of("\r\n"));
  if (!QorUtf8Valid(text.data(), text.size())) text.clear();
  return text;
}

// ------------------------------------------------------------ typing

// Replaces the selection as typing does: marks the edit modified, tells the
// parent, reports a cut at the limit.
void TypeOver(HWND hwnd, EditState* state, const std::string& typed) {
  bool cut = false;
  bool changed = Replace(hwnd, state, typed, &cut);
  if (changed) {
    state->modified = true;
    Changed(hwnd);
  }
  if (!Alive(hwnd, state)) return;
  if (cut) NotifyCommand(hwnd, EN_MAXTEXT);
  if (Alive(hwnd, state)) ScrollToCaret(hwnd, state);
}

// Deletes the selection, or the character before (back) or after the caret.
void Delete(HWND hwnd, EditState* state, bool back) {
  if (state->selStart == state->selEnd) {
    std::string text = WindowText(hwnd);
    size_t pos = std::min(state->selStart, text.size());
    if (back) state->selStart = Prev(text, pos);
    else state->selEnd = Next(text, pos);
    if (state->selStart == state->selEnd) return;
  }
  TypeOver(hwnd, state, std::string());
}

LRESULT Char(HWND hwnd, EditState* state, WPARAM ch) {
  switch (ch) {   // the control characters of Ctrl+A, C, V, X
    case 0x01:
      state->typing.Reset();
      MoveCaret(hwnd, state, 0, false);
      MoveCaret(hwnd, state, WindowText(hwnd).size(), true);
      return 0;
    case 0x03:
      Copy(hwnd, state);
      return 0;
    case 0x16:
      if (!(Style(hwnd) & ES_READONLY)) TypeOver(hwnd, state, Filter(hwnd, ClipboardText(hwnd)));
      return 0;
    case 0x18:
      Copy(hwnd, state);
      if (!(Style(hwnd) & ES_READONLY) && !state->passwordChar) TypeOver(hwnd, state, std::string());
      return 0;
    default:
      break;
  }
  if (Style(hwnd) & ES_READONLY) return 0;
  if (ch == VK_BACK) {
    state->typing.Reset();
    Delete(hwnd, state, true);
    return 0;
  }
  if (ch == '\r' && Multiline(hwnd)) {
    state->typing.Reset();
    TypeOver(hwnd, state, Filter(hwnd, "\r\n"));
    return 0;
  }
  if (ch < 0x20 || ch == 0x7F) return 0;
  std::string typed = state->typing.Take(ch);
  if (!typed.empty()) TypeOver(hwnd, state, Filter(hwnd, typed));
  return 0;
}

LRESULT KeyDown(HWND hwnd, EditState* state, WPARAM vk, LPARAM lParam) {
  std::string text = WindowText(hwnd);
  size_t caret = std::min(Caret(state), text.size());
  bool shift = Shift(), control = Control();
  bool selection = state->selEnd > state->selStart;
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
      bool left = vk == VK_LEFT;
      size_t to = control ? (left ? WordLeft(text, caret) : WordRight(text, caret))
                : (!shift && selection) ? (left ? state->selStart : state->selEnd)
                : left ? Prev(text, caret) : Next(text, caret);
      MoveCaret(hwnd, state, to, shift);
      return 0;
    }
    case VK_UP:
    case VK_DOWN:
      if (!Multiline(hwnd)) return KeyDown(hwnd, state, vk == VK_UP ? VK_LEFT : VK_RIGHT, lParam);
      MoveCaret(hwnd, state, LineMove(hwnd, state, vk == VK_UP ? -1 : 1), shift);
      return 0;
    case VK_HOME:
    case VK_END:
      MoveCaret(hwnd, state, LineEdge(hwnd, state, vk == VK_END), shift);
      return 0;
    case VK_DELETE:
      if (shift) return Char(hwnd, state, 0x18);
      if (!(Style(hwnd) & ES_READONLY)) Delete(hwnd, state, false);
      return 0;
    case VK_INSERT:
      if (control) return Char(hwnd, state, 0x03);
      if (shift) return Char(hwnd, state, 0x16);
      return 0;
    default:
      return DefWindowProcA(hwnd, WM_KEYDOWN, vk, lParam);   // F1 asks for help
  }
}

// ------------------------------------------------------------ mouse

LRESULT Mouse(HWND hwnd, EditState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, state)) return 0;
      }
      if (msg == WM_LBUTTONDBLCLK) {
        SelectWordAt(hwnd, state, HitPos(hwnd, state, lParam));
        return 0;
      }
      MoveCaret(hwnd, state, HitPos(hwnd, state, lParam), (wParam & MK_SHIFT) != 0);
      state->dragging = true;
      SetCapture(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (state->dragging && (wParam & MK_LBUTTON)) MoveCaret(hwnd, state, HitPos(hwnd, state, lParam), true);
      return 0;
    case WM_LBUTTONUP:
      if (state->dragging) {
        state->dragging = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT Handle(HWND hwnd, EditState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      return PaintEdit(hwnd, Look(state));
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
      state->selStart = state->selEnd = 0;
      state->caretAtStart = false;
      state->scrollX = state->topLine = 0;
      state->typing.Reset();
      ScrollToCaret(hwnd, state);
      state->modified = false;
      InvalidateRect(hwnd, NULL, TRUE);
      if (!Multiline(hwnd)) Changed(hwnd);
      return result;
    }
    case QOR_CTLM_TYPETEXT:
      return Type(hwnd, state, reinterpret_cast<const char*>(lParam));
    case WM_CHAR:
      return Char(hwnd, state, wParam);
    case WM_KEYDOWN:
      return KeyDown(hwnd, state, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      return Mouse(hwnd, state, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
      state->dragging = false;
      return 0;
    case WM_VSCROLL:
      if (Multiline(hwnd)) ScrollLines(hwnd, state, LOWORD(wParam), 0);
      return 0;
    case WM_MOUSEWHEEL:
      // Three lines a notch; a single-line edit leaves the wheel to its parent.
      if (!Multiline(hwnd)) return DefWindowProcA(hwnd, msg, wParam, lParam);
      ScrollLines(hwnd, state, SB_ENDSCROLL, -3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case WM_COPY:
      Copy(hwnd, state);
      return 0;
    case WM_CUT:
      return Char(hwnd, state, 0x18);
    case WM_PASTE:
      return Char(hwnd, state, 0x16);
    case WM_CLEAR: {
      bool cut = false;
      if (!(Style(hwnd) & ES_READONLY) && Replace(hwnd, state, std::string(), &cut)) Changed(hwnd);
      return 0;
    }
    case EM_GETSEL:
      return GetSel(state, wParam, lParam);
    case EM_SETSEL:
      SetSel(hwnd, state, static_cast<LONG_PTR>(static_cast<int>(wParam)), static_cast<LONG_PTR>(static_cast<int>(lParam)));
      ScrollToCaret(hwnd, state);
      return 0;
    case EM_REPLACESEL: {
      bool cut = false;
      const char* text = reinterpret_cast<const char*>(lParam);
      if (Replace(hwnd, state, text ? text : "", &cut)) Changed(hwnd);
      if (cut && IsWindow(hwnd)) NotifyCommand(hwnd, EN_MAXTEXT);
      return 0;
    }
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS: {
      // Where a character is painted, and the character at a point.
      std::string text = WindowText(hwnd);
      EditLook look = Look(state);
      EditLayout layout(hwnd, text, look);
      if (msg == EM_POSFROMCHAR) {
        if (wParam > text.size()) return -1;
        POINT pt = layout.PointOf(wParam);
        return MAKELRESULT(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
      }
      size_t pos = layout.Hit(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return MAKELRESULT(static_cast<WORD>(std::min<size_t>(pos, 0xFFFF)), static_cast<WORD>(layout.LineOf(pos)));
    }
    case EM_LIMITTEXT:
      state->limit = wParam == 0 || wParam > kMaxLimit ? kMaxLimit : wParam;
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(state->limit);
    case EM_SETREADONLY: {
      DWORD style = Style(hwnd);
      style = wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
      SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
      InvalidateRect(hwnd, NULL, TRUE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      state->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return Multiline(hwnd) ? LineCount(WindowText(hwnd)) : 1;
    case EM_SETPASSWORDCHAR:
      state->passwordChar = static_cast<char>(wParam);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<unsigned char>(state->passwordChar);
    case EM_CANUNDO:
      return FALSE;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multiline(hwnd) && (Style(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      InvalidateRect(hwnd, NULL, TRUE);   // the caret and the selection show
      NotifyCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->typing.Reset();
      state->dragging = false;
      InvalidateRect(hwnd, NULL, TRUE);
      NotifyCommand(hwnd, EN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

LRESULT Create(HWND hwnd, EditState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE && (Style(hwnd) & ES_PASSWORD)) state->passwordChar = '*';
  return Handle(hwnd, state, msg, wParam, lParam);
}

[[maybe_unused]] const ATOM s_editClassAtom = RegisterControlClass(WC_EDITA, Proc<EditState, Create>);

}  // namespace
