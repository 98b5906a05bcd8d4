// The windows the system shows for a person (not a public header): the
// message box, the popup menu, the combo box's drop-down list and the
// tooltip. They exist only while a person is present (QorPersonPresent);
// without one the UI driver's scripts and default answers stand in for
// them. Each is a top-level WS_POPUP window that paints itself through the
// GDI like the standard controls.
#pragma once

#include "windows.h"

#include <string>

// Private messages of the combo box's drop-down list (class-defined range).
#define QOR_CBM_DROPPICK 0x7F40   // combo: wParam the picked index, lParam TRUE = picked, FALSE = cancelled
#define QOR_LBM_DROPKEY 0x7F41    // drop-down list: wParam a virtual key (up, down, pages, home, end); returns the highlighted index
#define QOR_LBM_DROPHOT 0x7F42    // drop-down list: the highlighted index

namespace qorpopup {

// The font of menus, message boxes, drop-downs and tooltips.
HFONT Font();
// The size of a line of `text` in that font ("&" mnemonics left out when
// `prefix`).
SIZE TextSize(const std::string& text, bool prefix = false);
// One line of text in `rect`, vertically centred, left aligned; the
// mnemonic letter ("&x") underlined.
void DrawMnemonicLine(HDC dc, const RECT& rect, const std::string& text, COLORREF color);
// The lower-case mnemonic letter of a text ("&x"), 0 when none.
char Mnemonic(const std::string& text);
// Shows `popup` at the screen rectangle, above the other windows, without
// taking the activation or the focus.
void ShowAt(HWND popup, const RECT& screen);
// `rect` moved (not resized) so that it lies on the screen where it can.
RECT KeepOnScreen(RECT rect);
// The point of a mouse message in screen coordinates (the message's
// coordinates are relative to its window's client area, also outside it).
POINT ScreenPointOf(const MSG& msg);
bool IsMouseMessage(UINT msg);
bool IsKeyMessage(UINT msg);
// The state pointer a popup window keeps at offset 0 of its extra bytes:
// taken from CreateWindowEx's lpParam on WM_NCCREATE, then read.
void* StateOf(HWND hwnd, UINT msg, LPARAM lParam);

// One WM_PAINT of a popup: the client area filled with `back`, the popups'
// font selected, transparent text; EndPaint when it goes.
class Paint {
 public:
  Paint(HWND window, HBRUSH back);
  ~Paint();
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;
  HDC dc = NULL;
  RECT client{};

 private:
  HWND m_window;
  PAINTSTRUCT m_ps{};
  HGDIOBJ m_oldFont = NULL;
};

// The buttons of a message box of these flags, left to right; their count
// (qwinui.cpp).
int MessageBoxButtons(UINT type, int ids[3]);
// The person's answer to a message box (qwinpopup_msgbox.cpp).
int RunMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
// The person's pick from a popup menu (qwinpopup_menu.cpp): the command, 0
// for cancel. `notify`: the owner gets WM_INITMENUPOPUP for each submenu
// opened and WM_MENUSELECT for each item highlighted.
UINT RunPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner, bool notify);
// The drop-down list of a combo box (qwinpopup_combo.cpp): shown below the
// combo's field (`fieldBottom` pixels below the combo's top), `width` wide,
// the combo's selection highlighted; it takes the mouse capture and tells
// the combo the outcome with QOR_CBM_DROPPICK.
HWND OpenDropDown(HWND combo, int width, int itemHeight, int fieldBottom);

}  // namespace qorpopup
