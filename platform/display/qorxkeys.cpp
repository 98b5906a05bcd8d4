// The keyboard's table: X keysyms as virtual-key codes, and the text a
// keysym types when no input method gives it.
#include "qorxdisplay_impl.h"

#include <qwinbase.h>

#include <X11/keysym.h>

namespace qorx {
namespace {

// Virtual-key codes the window headers do not name.
const UINT kVkF13 = 0x7C;
const UINT kVkOem4 = 0xDB;     // [ on US keyboards, ß on German ones
const UINT kVkOem5 = 0xDC;     // backslash; ^ on German keyboards
const UINT kVkOem6 = 0xDD;     // ]; ´ on German keyboards
const UINT kVkOem7 = 0xDE;     // '; Ä on German keyboards
const UINT kVkOem102 = 0xE2;   // the key beside left Shift on ISO keyboards (<>)

// One row of the lookup table: an X keysym, the virtual-key code it reports, and whether the key
// counts as extended.
struct KeyRow {
  KeySym keysym;
  UINT vk;
  bool extended;
};

// KeyFromKeysym searches this table linearly, and only after its range checks fail. The first
// matching keysym wins. Several keysyms share one code: both Shift keys give VK_SHIFT, and right
// Control and right Alt differ from the left ones only by the extended flag.
const KeyRow kKeys[] = {
    {XK_BackSpace, VK_BACK, false},     {XK_Tab, VK_TAB, false},
    {XK_ISO_Left_Tab, VK_TAB, false},   {XK_Return, VK_RETURN, false},
    {XK_Escape, VK_ESCAPE, false},      {XK_space, VK_SPACE, false},
    {XK_Pause, VK_PAUSE, false},        {XK_Scroll_Lock, VK_SCROLL, false},
    {XK_Print, VK_SNAPSHOT, true},      {XK_Caps_Lock, VK_CAPITAL, false},
    {XK_Num_Lock, VK_NUMLOCK, true},    {XK_Home, VK_HOME, true},
    {XK_End, VK_END, true},             {XK_Prior, VK_PRIOR, true},
    {XK_Next, VK_NEXT, true},           {XK_Left, VK_LEFT, true},
    {XK_Up, VK_UP, true},               {XK_Right, VK_RIGHT, true},
    {XK_Down, VK_DOWN, true},           {XK_Insert, VK_INSERT, true},
    {XK_Delete, VK_DELETE, true},       {XK_Menu, VK_APPS, true},
    {XK_Shift_L, VK_SHIFT, false},      {XK_Shift_R, VK_SHIFT, false},
    {XK_Control_L, VK_CONTROL, false},  {XK_Control_R, VK_CONTROL, true},
    {XK_Alt_L, VK_MENU, false},         {XK_Alt_R, VK_MENU, true},
    {XK_Meta_L, VK_MENU, false},        {XK_Super_L, VK_LWIN, true},
    {XK_Super_R, VK_RWIN, true},
    // The keypad: with Num Lock the digits, without it the movement keys
    // (not extended, as on Windows).
    {XK_KP_Enter, VK_RETURN, true},     {XK_KP_Divide, VK_DIVIDE, true},
    {XK_KP_Multiply, VK_MULTIPLY, false}, {XK_KP_Subtract, VK_SUBTRACT, false},
    {XK_KP_Add, VK_ADD, false},         {XK_KP_Decimal, VK_DECIMAL, false},
    {XK_KP_Separator, VK_DECIMAL, false}, {XK_KP_Home, VK_HOME, false},
    {XK_KP_End, VK_END, false},         {XK_KP_Prior, VK_PRIOR, false},
    {XK_KP_Next, VK_NEXT, false},       {XK_KP_Left, VK_LEFT, false},
    {XK_KP_Up, VK_UP, false},           {XK_KP_Right, VK_RIGHT, false},
    {XK_KP_Down, VK_DOWN, false},       {XK_KP_Insert, VK_INSERT, false},
    {XK_KP_Delete, VK_DELETE, false},   {XK_KP_Begin, VK_CLEAR, false},
    // Punctuation (US and German layouts).
    {XK_comma, VK_OEM_COMMA, false},    {XK_period, VK_OEM_PERIOD, false},
    {XK_minus, VK_OEM_MINUS, false},    {XK_equal, VK_OEM_PLUS, false},
    {XK_plus, VK_OEM_PLUS, false},      {XK_semicolon, VK_OEM_1, false},
    {XK_slash, VK_OEM_2, false},        {XK_grave, VK_OEM_3, false},
    {XK_bracketleft, kVkOem4, false},   {XK_backslash, kVkOem5, false},
    {XK_bracketright, kVkOem6, false},  {XK_apostrophe, kVkOem7, false},
    {XK_less, kVkOem102, false},        {XK_numbersign, VK_OEM_2, false},
    {XK_udiaeresis, VK_OEM_1, false},   {XK_odiaeresis, VK_OEM_3, false},
    {XK_adiaeresis, kVkOem7, false},    {XK_ssharp, kVkOem4, false},
    {XK_dead_circumflex, kVkOem5, false}, {XK_dead_acute, kVkOem6, false},
    {XK_asciicircum, kVkOem5, false},
};

}  // namespace

// Letters, digits, keypad digits and F-keys are mapped by arithmetic on their contiguous keysym
// ranges. Every other keysym is looked up in kKeys, and a keysym found nowhere yields KeyInfo{}.
KeyInfo KeyFromKeysym(KeySym keysym) {
  // Both cases of a letter give the uppercase code. For example, XK_q is 16 past XK_a, so it gives
  // 'A' + 16 = 'Q'.
  if (keysym >= XK_a && keysym <= XK_z) return KeyInfo{static_cast<UINT>('A' + (keysym - XK_a)), false};
  if (keysym >= XK_A && keysym <= XK_Z) return KeyInfo{static_cast<UINT>('A' + (keysym - XK_A)), false};
  if (keysym >= XK_0 && keysym <= XK_9) return KeyInfo{static_cast<UINT>('0' + (keysym - XK_0)), false};
  // Keypad digit keysyms are tested before the table, so XK_KP_5 becomes VK_NUMPAD0 + 5. The
  // table's keypad movement rows (XK_KP_Home and the rest) are separate keysyms.
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return KeyInfo{static_cast<UINT>(VK_NUMPAD0 + (keysym - XK_KP_0)), false};
  if (keysym >= XK_F1 && keysym <= XK_F12) return KeyInfo{static_cast<UINT>(VK_F1 + (keysym - XK_F1)), false};
  // F13 through F24 continue from 0x7C, so XK_F24, which is 11 past XK_F13, gives 0x7C + 11 =
  // 0x87.
  if (keysym >= XK_F13 && keysym <= XK_F24) return KeyInfo{static_cast<UINT>(kVkF13 + (keysym - XK_F13)), false};
  for (const KeyRow& row : kKeys)
    if (row.keysym == keysym) return KeyInfo{row.vk, row.extended};
  return KeyInfo{};
}

// Returns the UTF-8 text a keysym types. Enter, Tab, BackSpace, Escape and the keypad operators
// get fixed strings. Keypad digits, Latin-1 keysyms and Unicode keysyms are converted. Any other
// keysym gives an empty string.
std::string TextOfKeysym(KeySym keysym) {
  // Only the Euro case and the range checks below fill out; every other switch case returns its
  // literal directly.
  std::string out;
  switch (keysym) {
    case XK_Return:
    case XK_KP_Enter: return "\r";
    case XK_Tab:
    case XK_ISO_Left_Tab: return "\t";
    case XK_BackSpace: return "\b";
    case XK_Escape: return "\x1b";
    case XK_KP_Space: return " ";
    case XK_KP_Multiply: return "*";
    case XK_KP_Add: return "+";
    case XK_KP_Subtract: return "-";
    case XK_KP_Decimal: return ".";
    case XK_KP_Separator: return ",";
    case XK_KP_Divide: return "/";
    // The Euro keysym lies in neither the Latin-1 range nor the Unicode range below, so it appends
    // U+20AC here.
    case XK_EuroSign: QorUtf8Append(out, 0x20AC); return out;
    default: break;
  }
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return std::string(1, static_cast<char>('0' + (keysym - XK_KP_0)));
  // Latin-1 keysyms are their code points; 0x01000000 + U is Unicode U.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    QorUtf8Append(out, static_cast<unsigned>(keysym));
  else if (keysym >= 0x01000100 && keysym <= 0x0110FFFF)
    QorUtf8Append(out, static_cast<unsigned>(keysym - 0x01000000));
  // Cursor keys, modifiers and F-keys have keysyms above 0xFF and below 0x01000100, so they leave
  // out empty: the key types no text.
  return out;
}

}  // namespace qorx
