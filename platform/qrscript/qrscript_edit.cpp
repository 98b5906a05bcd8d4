// The macro editor: a modal dialog with the macro text in a multi-line edit
// field, the error above it and the caret at the error's position. Like
// every dialog of the platform it runs under the scripted UI driver.
#include "qrscript.h"

#include "qrscript_impl.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace qrs {

namespace qrscript_edit {

const QOR_DLGITEM kEditItems[] = {
    {QRSCRIPT_EDIT_ERROR, "Static", "", 7, 7, 386, 18, SS_LEFT, 0, FALSE},
    {QRSCRIPT_EDIT_TEXT, "Edit", "", 7, 28, 386, 200,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL | WS_HSCROLL |
         WS_BORDER | WS_TABSTOP,
     0, FALSE},
    {IDOK, "Button", "OK", 282, 236, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, FALSE},
    {IDCANCEL, "Button", "Abbrechen", 343, 236, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0, FALSE},
};

const QOR_DLGTEMPLATE kEditDialog = {
    QRSCRIPT_EDIT_DIALOG, QRSCRIPT_EDIT_CAPTION, 0, 0, 400, 257,
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8,
    kEditItems, sizeof(kEditItems) / sizeof(kEditItems[0])};

struct EditState {
  const std::string* text;
  std::string message;
  size_t caret;          // byte offset of the error position
  std::string result;    // the edited text on OK
};

// The byte offset of a 1-based line and column (characters) in text; the
// end of the line or text when they lie beyond it.
size_t OffsetOf(const std::string& text, int line, int column) {
  size_t i = 0;
  for (int l = 1; l < line && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++l;
    } else if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++l;
    }
  }
  for (int c = 1; c < column && i < text.size() && text[i] != '\n' && text[i] != '\r'; ++c) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      EditState* state = reinterpret_cast<EditState*>(lParam);
      HWND edit = GetDlgItem(dialog, QRSCRIPT_EDIT_TEXT);
      SendMessageA(edit, EM_LIMITTEXT, kMaxSource, 0);
      SetWindowTextA(edit, state->text->c_str());
      SetDlgItemTextA(dialog, QRSCRIPT_EDIT_ERROR, state->message.c_str());
      SetFocus(edit);
      SendMessageA(edit, EM_SETSEL, state->caret, static_cast<LPARAM>(state->caret));
      SendMessageA(edit, EM_SCROLLCARET, 0, 0);
      return FALSE;   // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        EditState* state = reinterpret_cast<EditState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        HWND edit = GetDlgItem(dialog, QRSCRIPT_EDIT_TEXT);
        int len = GetWindowTextLengthA(edit);
        std::string text(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
        int got = GetWindowTextA(edit, text.data(), len + 1);
        text.resize(static_cast<size_t>(got > 0 ? got : 0));
        state->result = std::move(text);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace qrscript_edit

// Runs the editor; `out` receives the edited text on OK, the given one
// otherwise.
void EditMacroText(const std::string& text, const char* error, int line, int column, std::string* out) {
  qrscript_edit::EditState state;
  state.text = &text;
  if (error && *error) {
    state.message = ValidUtf8(error);
    if (line > 0) {
      char where[64];
      snprintf(where, sizeof where, " (Zeile %d, Spalte %d)", line, column > 0 ? column : 1);
      state.message += where;
    }
  }
  state.caret = line > 0 ? qrscript_edit::OffsetOf(text, line, column > 0 ? column : 1) : 0;
  INT_PTR r = DialogBoxIndirectParamA(NULL, &qrscript_edit::kEditDialog, GetActiveWindow(),
                                      qrscript_edit::EditDialogProc, reinterpret_cast<LPARAM>(&state));
  *out = r == IDOK ? std::move(state.result) : text;
}

}  // namespace qrs
