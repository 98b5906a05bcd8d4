// The UI driver's dialog part and clock, and the person-like actions.
#include "qwinwnd_internal.h"

#include "qwinctl.h"
#include "qwinui.h"

#include <cstring>

// ------------------------------------------------------------------ dialogs

void CQorUIDriver::ScriptDialog(QorDialogScript actions, UINT templateId, const char* captionContains,
                                HINSTANCE module) {
  // A null caption filter is kept as an empty string, which TakeDialogScript treats as matching
  // any caption.
  m_dialogScripts.push_back({std::move(actions), templateId, captionContains ? captionContains : "", module});
}

void CQorUIDriver::SetDialogDefaultAnswer(UINT templateId, int result, HINSTANCE module) {
  // At most one default exists per template and module pair: a second call for the same pair
  // replaces the result instead of adding an entry.
  for (DialogDefault& d : m_dialogDefaults)
    if (d.templateId == templateId && d.module == module) {
      d.result = result;
      return;
    }
  m_dialogDefaults.push_back({templateId, module, result});
}

size_t CQorUIDriver::RecordDialog(HINSTANCE module, UINT templateId, const char* caption, bool modal) {
  m_dialogs.push_back({module, templateId, caption ? caption : "", modal, 0, false});
  // Record handles are m_dialogBase plus the position in m_dialogs, so with a base of 10 the third
  // record is 12; a null caption is stored as empty.
  return m_dialogBase + m_dialogs.size() - 1;
}

void CQorUIDriver::MarkDialogModal(size_t record) {
  // Handles below the base or past the last record are ignored, so a stale handle never touches
  // another record.
  if (record >= m_dialogBase && record - m_dialogBase < m_dialogs.size()) m_dialogs[record - m_dialogBase].modal = true;
}

void CQorUIDriver::UpdateDialogCaption(size_t record, const char* caption) {
  if (record >= m_dialogBase && record - m_dialogBase < m_dialogs.size())
    m_dialogs[record - m_dialogBase].caption = caption ? caption : "";
}

void CQorUIDriver::SetDialogResult(size_t record, int result, bool scripted) {
  if (record < m_dialogBase || record - m_dialogBase >= m_dialogs.size()) return;
  QorShownDialog& shown = m_dialogs[record - m_dialogBase];
  shown.result = result;
  // The scripted mark only goes from false to true, so a later unscripted result keeps a dialog
  // marked as scripted.
  shown.scripted = shown.scripted || scripted;
}

bool CQorUIDriver::TakeDialogScript(HINSTANCE module, UINT templateId, const char* caption, QorDialogScript* actions) {
  // Scripts are tried in the order they were added; the first match is handed out and erased, so
  // each script answers exactly one dialog.
  for (auto it = m_dialogScripts.begin(); it != m_dialogScripts.end(); ++it) {
    // A template id of 0 and a null module act as wildcards that match any dialog.
    if (it->templateId && it->templateId != templateId) continue;
    if (it->module && it->module != module) continue;
    // A caption filter needs a non-null caption that contains it; strstr compares bytes, so case
    // matters.
    if (!it->captionContains.empty() && (!caption || !std::strstr(caption, it->captionContains.c_str()))) continue;
    if (actions) *actions = std::move(it->actions);
    m_dialogScripts.erase(it);
    return true;
  }
  return false;
}

bool CQorUIDriver::DialogDefaultAnswer(HINSTANCE module, UINT templateId, int* result) const {
  // An entry for exactly this non-null module wins at once; otherwise the first entry with a null
  // module answers. Example: entries {7, null, 1} and {7, M, 2} give 2 for module M, and 1 for any
  // other module or a null one.
  const DialogDefault* any = nullptr;
  for (const DialogDefault& d : m_dialogDefaults) {
    if (d.templateId != templateId) continue;
    if (d.module == module && module) {
      if (result) *result = d.result;
      return true;
    }
    if (!d.module && !any) any = &d;
  }
  if (any && result) *result = any->result;
  return any != nullptr;
}

void CQorUIDriver::AdvanceClock(DWORD ms) { qorwnd::AdvanceClock(ms); }

// ------------------------------------------------------ person-like actions

namespace {

using namespace qorwnd;

// A control of the dialog by id: a direct child first, then anywhere inside
// (controls on pages).
HWND Control(HWND dialog, int id) {
  // Direct children are searched before any grandchild, so a control on the dialog itself hides
  // one with the same id on a page; below that the search goes depth-first in child order.
  Window* d = FindQuiet(dialog);
  if (!d) return NULL;
  for (HWND child : d->children)
    if (Window* c = FindQuiet(child); c && static_cast<int>(c->ctrlId) == id) return child;
  for (HWND child : d->children)
    if (HWND found = Control(child, id)) return found;
  return NULL;
}

// A person reaches only a visible control whose windows are all enabled.
HWND Reachable(HWND dialog, int id) {
  // IsWindowVisible already covers every ancestor; the walk below then rejects the control if it
  // or any window up to the top-level one has WS_DISABLED.
  HWND control = Control(dialog, id);
  if (!control || !IsWindowVisible(control)) return NULL;
  for (Window* w = FindQuiet(control); w; w = w->parent ? FindQuiet(w->parent) : nullptr)
    if (w->style & WS_DISABLED) return NULL;
  return control;
}

void Command(HWND control, int code) {
  // Sends WM_COMMAND to the parent as the control itself would, with the id and code in wParam and
  // the control's handle in lParam; a control without a parent sends nothing.
  Window* w = FindQuiet(control);
  if (w && w->parent)
    Send(w->parent, WM_COMMAND, MAKEWPARAM(w->ctrlId, code), reinterpret_cast<LPARAM>(control));
}

LRESULT Notify(HWND control, UINT code) {
  // The NMHDR lives on the stack and is only valid during the send; the parent's answer is
  // returned so a caller can read a veto.
  Window* w = FindQuiet(control);
  if (!w || !w->parent) return 0;
  NMHDR nm{control, w->ctrlId, code};
  return Send(w->parent, WM_NOTIFY, w->ctrlId, reinterpret_cast<LPARAM>(&nm));
}

// The character a key makes with the current modifier states; -1 for none.
int CharOf(UINT vk) {
  // Caps Lock plays no part: only Shift and Control are read here.
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // Ctrl gives a control code, Shift the capital, otherwise the lower case: with Ctrl 'C' gives 3,
  // with Shift 'C', alone 'C' + 32 = 'c'.
  if (vk >= 'A' && vk <= 'Z') return static_cast<int>(ctrl ? vk - 'A' + 1 : shift ? vk : vk + 32);
  if (vk >= '0' && vk <= '9') return ctrl ? -1 : static_cast<int>(vk);
  // Number-pad digits give their digit whatever the modifiers.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_RETURN: return ctrl ? '\n' : '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return ctrl ? -1 : '\t';
    case VK_BACK: return ctrl ? 0x7F : 0x08;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    default: return -1;
  }
}

}  // namespace

BOOL QorClick(HWND dialog, int controlId) {
  // Only a reachable control is clicked; the result says whether it was reached, not what the
  // click did.
  HWND button = Reachable(dialog, controlId);
  if (!button) return FALSE;
  Send(button, BM_CLICK, 0, 0);
  return TRUE;
}

BOOL QorTypeText(HWND dialog, int controlId, const char* text) {
  HWND control = Reachable(dialog, controlId);
  if (!control) return FALSE;
  // Focus handlers may destroy the control, so it is checked again before typing; a null text
  // types nothing.
  SetFocus(control);
  if (!IsWindow(control)) return FALSE;
  return QorControlTypeText(control, text ? text : "");
}

BOOL QorPickComboItem(HWND dialog, int controlId, int index) {
  HWND combo = Reachable(dialog, controlId);
  // The index must lie in 0 .. count - 1 as the combo box itself reports it.
  if (!combo || index < 0 || index >= static_cast<int>(Send(combo, CB_GETCOUNT, 0, 0))) return FALSE;
  Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // The notifications follow the order of a pick from the drop-down: the selection change, then
  // the close.
  Command(combo, CBN_SELCHANGE);
  Command(combo, CBN_CLOSEUP);
  return TRUE;
}

BOOL QorPickListItem(HWND dialog, int controlId, int index) {
  HWND list = Reachable(dialog, controlId);
  if (!list || index < 0 || index >= static_cast<int>(Send(list, LB_GETCOUNT, 0, 0))) return FALSE;
  // Multiple- and extended-selection lists add the item to the selection and move the caret to it;
  // other lists replace their single selection. Both then report LBN_SELCHANGE.
  if (GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    Send(list, LB_SETSEL, TRUE, index);
    Send(list, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
  } else {
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  Command(list, LBN_SELCHANGE);
  return TRUE;
}

BOOL QorPickTab(HWND dialog, int controlId, int index) {
  HWND tab = Reachable(dialog, controlId);
  if (!tab || index < 0 || index >= static_cast<int>(Send(tab, TCM_GETITEMCOUNT, 0, 0))) return FALSE;
  if (static_cast<int>(Send(tab, TCM_GETCURSEL, 0, 0)) == index) return TRUE;   // the current tab: nothing happens
  // A nonzero answer to TCN_SELCHANGING vetoes the change: the pick fails and the old tab stays.
  if (Notify(tab, TCN_SELCHANGING)) return FALSE;
  // The parent's handler may have destroyed the tab control.
  if (!IsWindow(tab)) return FALSE;
  Send(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  Notify(tab, TCN_SELCHANGE);
  return TRUE;
}

BOOL QorPickTreeItem(HWND dialog, int controlId, HTREEITEM item, bool doubleClick) {
  HWND tree = Reachable(dialog, controlId);
  // Selection goes through QorTreeSelectByUser marked as by mouse; the double-click notification
  // follows only if the tree survived the selection.
  if (!tree || !QorTreeSelectByUser(tree, item, TVC_BYMOUSE)) return FALSE;
  if (doubleClick && IsWindow(tree)) Notify(tree, NM_DBLCLK);
  return TRUE;
}

BOOL QorPressKey(HWND window, UINT vk, UINT modifiers) {
  // Only Shift, Control and Alt are accepted; any other bit fails the whole press before anything
  // is sent.
  if (modifiers & ~static_cast<UINT>(QOR_KEY_SHIFT | QOR_KEY_CONTROL | QOR_KEY_ALT)) return FALSE;
  if (modifiers) {
    // The modifier keys read as down for the length of the press.
    const UINT keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    const UINT flags[] = {QOR_KEY_SHIFT, QOR_KEY_CONTROL, QOR_KEY_ALT};
    bool was[3];
    for (int i = 0; i < 3; ++i) {
      was[i] = GetKeyState(static_cast<int>(keys[i])) < 0;
      if (modifiers & flags[i]) QorSetKeyState(keys[i], true);
    }
    // The inner call, with no modifiers, sends the key itself; afterwards each modifier is put
    // back as it was rather than released, so one already held stays down.
    BOOL result = QorPressKey(window, vk, 0);
    for (int i = 0; i < 3; ++i) QorSetKeyState(keys[i], was[i]);
    return result;
  }
  // Without a window the key goes to the focus, or failing that to the active window.
  HWND target = window ? window : GetFocus() ? GetFocus() : GetActiveWindow();
  if (!target || !IsWindow(target) || vk == 0 || vk > 255) return FALSE;
  bool alt = GetKeyState(VK_MENU) < 0;
  int ch = CharOf(vk);
  // The down lParam is a repeat count of 1, plus bit 29 when Alt is down, which also turns every
  // message into its WM_SYS form.
  LPARAM down = 1 | (alt ? (1 << 29) : 0);
  // The up lParam adds bit 30 (the key was down) and bit 31 (it is being released) to the repeat
  // count of 1.
  LPARAM up = static_cast<LPARAM>(0xC0000001u | (alt ? (1u << 29) : 0u));
  PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down);
  // Keys that make no character, such as the arrows, post no character message.
  if (ch >= 0) PostMessageA(target, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch), down);
  PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
  // The key reads as down while its messages run.
  bool wasDown = GetKeyState(static_cast<int>(vk)) < 0;
  // The messages are only queued above; setting the state before the pump is what lets their
  // handlers see the key down, and the old state returns afterwards.
  QorSetKeyState(vk, true);
  QorPumpMessages();
  QorSetKeyState(vk, wasDown);
  return TRUE;
}
