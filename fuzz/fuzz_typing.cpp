// A person's input to an edit: what a display delivers from the keyboard and
// the mouse (WM_CHAR bytes of any value, keys with Shift and Ctrl, clicks
// and drags anywhere) and what a program sets. The first byte picks the
// style (multi-line, read-only, digits only, password, a short limit), the
// rest is a list of operations, each an operation byte and its arguments.
//
// Expected after every operation: the text stays valid UTF-8 when all that
// was set was valid; the selection lies inside the text, in order, on
// character boundaries; typing never makes the text longer than the limit;
// the caret's place (EM_POSFROMCHAR) lies in the edit's line for every
// position of a single-line edit.
#include <windows.h>

#include "qorfuzz.h"
#include "qorfuzzbytes.h"

#include <string>

namespace fuzz_typing {

constexpr size_t kMaxOperations = 200;

std::string TextOf(HWND edit) {
  int length = GetWindowTextLengthA(edit);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
  return text.c_str();
}

bool OnBoundary(const std::string& text, DWORD pos) {
  return pos == 0 || pos >= text.size() || QorUtf8CutLength(text.data(), text.size(), pos) == pos;
}

const UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_DOWN, VK_HOME,  VK_END, VK_DELETE, VK_BACK,
                      VK_INSERT, VK_RETURN, VK_TAB, 'A',    'C',      'V',    'X',       VK_SPACE};

}  // namespace fuzz_typing

QOR_FUZZ_TARGET(typing) {
  QorFuzzScratch scratch;
  QorFuzzBytes in(data, size);
  const uint8_t kind = in.U8();
  DWORD style = WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL;
  if (kind & 1) style |= ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
  if (kind & 2) style |= ES_READONLY;
  if (kind & 4) style |= ES_NUMBER;
  if (kind & 8) style |= ES_PASSWORD;
  HWND edit = CreateWindowExA(0, "Edit", "", style, 0, 0, 60 + (kind >> 4) * 10, 24 + (kind >> 4) * 6, NULL, NULL,
                              NULL, NULL);
  if (!edit) QOR_FUZZ_FAIL();
  SetFocus(edit);
  size_t limit = 0;
  if (kind & 0x40) {
    limit = 12;
    SendMessageA(edit, EM_LIMITTEXT, limit, 0);
  }
  bool valid = true;   // all the text set from outside was valid UTF-8
  for (size_t op = 0; op < kMaxOperations && !in.Empty(); ++op) {
    size_t before = TextOf(edit).size();
    bool typed = false;
    switch (in.U8() % 8) {
      case 0:
      case 1:   // a byte as the keyboard delivers it
        PostMessageA(edit, WM_CHAR, in.U8(), 1);
        QorPumpMessages();
        typed = true;
        break;
      case 2: {   // a key, with Shift and Ctrl as the argument's bits say
        uint8_t b = in.U8();
        UINT modifiers = (b & 0x40 ? QOR_KEY_SHIFT : 0) | (b & 0x80 ? QOR_KEY_CONTROL : 0);
        QorPressKey(edit, kKeys[b % (sizeof kKeys / sizeof kKeys[0])], modifiers);
        typed = true;
        break;
      }
      case 3: {   // a click, a drag or a double click anywhere about the edit
        int x = static_cast<int8_t>(in.U8()), y = static_cast<int8_t>(in.U8());
        uint8_t how = in.U8() % 3;
        if (how == 0) {
          QorMouseClick(edit, x, y);
        } else if (how == 1) {
          QorMouseDown(edit, x, y);
          QorMouseMove(edit, static_cast<int8_t>(in.U8()), y);
          QorMouseUp(edit, x, y);
        } else {
          QorMouseDoubleClick(edit, x, y);
        }
        break;
      }
      case 4: {   // the program sets a text
        std::string text = in.Text();
        valid = valid && QorUtf8Valid(text.data(), text.size());
        SetWindowTextA(edit, text.c_str());
        break;
      }
      case 5: {   // the program selects
        int a = static_cast<int8_t>(in.U8()), b = static_cast<int8_t>(in.U8());
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
        break;
      }
      case 6:   // the wheel and the scroll messages
        SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<int8_t>(in.U8()) * 40)), 0);
        SendMessageA(edit, WM_VSCROLL, in.U8() % 9, 0);
        break;
      default: {   // the place of a character and the character at a place
        int x = static_cast<int8_t>(in.U8()), y = static_cast<int8_t>(in.U8());
        SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y));
        break;
      }
    }
    const std::string text = TextOf(edit);
    if (valid && !QorUtf8Valid(text.data(), text.size())) QOR_FUZZ_FAIL();
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start > end || end > text.size()) QOR_FUZZ_FAIL();
    if (valid && (!OnBoundary(text, start) || !OnBoundary(text, end))) QOR_FUZZ_FAIL();
    if (typed && limit && text.size() > limit && text.size() > before) QOR_FUZZ_FAIL();
    if (!(style & ES_MULTILINE))
      for (DWORD pos = 0; pos <= text.size(); ++pos) {
        LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, pos, 0);
        if (at == -1 || static_cast<short>(HIWORD(at)) != 1) QOR_FUZZ_FAIL();
      }
  }
  DestroyWindow(edit);
  return 0;
}
