// The user-interface sink of the platform. Every message box is recorded
// and answered by the scripted UI driver (CQorUIDriver), which tests and the
// host set up; without a script a person answers when one is present
// (a display, qwindisplay.h), else the box answers its default button. The
// window system grows on this driver (dialogs, menus, file dialogs).
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"
#include "qwinres.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// ------------------------------------------------------------ message boxes

// Buttons (MB_TYPEMASK).
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
// Icons (MB_ICONMASK).
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_USERICON 0x00000080u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
// Default button (MB_DEFMASK).
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
// Modality and other flags; recorded, otherwise without effect.
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_NOFOCUS 0x00008000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000u
#define MB_TOPMOST 0x00040000u
#define MB_RIGHT 0x00080000u
#define MB_RTLREADING 0x00100000u
#define MB_SERVICE_NOTIFICATION 0x00200000u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u
#define MB_MODEMASK 0x00003000u
#define MB_MISCMASK 0x0000C000u

// Dialog and message-box results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Shows a message box: records (owner, caption, text, flags, answer) and
// returns the first scripted answer that fits the text; else, with a person
// present (QorPersonPresent), the button the person chooses in a message-box
// window; else the default button of the box (MB_DEFBUTTONn of its buttons;
// a default button beyond the last button, or the Help button, gives the
// first button). A NULL caption is "Error", as on Windows; a NULL text is "".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
#define MessageBox MessageBoxA

// The button a box of these flags answers when nobody picks one.
int QorMessageBoxDefaultAnswer(UINT type);

// Sounds: accepted and ignored.
BOOL Beep(DWORD frequency, DWORD duration);
BOOL MessageBeep(UINT type);

// ------------------------------------------------------------ resource kinds

// Resource kinds (RT_DIALOG, RT_STRING, ...) are declared with the resources.

// ---------------------------------------------------------------- UI driver

// One dialog as it was shown (modal or modeless).
struct QorShownDialog {
  HINSTANCE module;
  UINT templateId;
  std::string caption;
  bool modal;
  int result;      // the EndDialog result once ended (0 before)
  bool scripted;   // a script or a default answer drove it
};

// One popup menu as it was shown (TrackPopupMenu).
struct QorShownMenu {
  HWND owner;
  int x, y;
  UINT flags;
  // One line per item, indented two spaces per depth: "A >", "  x [1]",
  // "----", "B [3] (checked)" ...
  std::vector<std::string> lines;
  UINT result;     // the command returned / posted, 0 for cancel
};

// One folder browser as it was shown (SHBrowseForFolder).
struct QorShownFolderBrowser {
  HWND owner;
  std::string title;
  UINT flags;
  std::string root;
  std::string result;   // "" for cancel
};

// One file dialog as it was shown (GetOpenFileNameA, GetSaveFileNameA).
struct QorShownFileDialog {
  HWND owner;
  bool save;               // a save dialog
  std::string title;       // lpstrTitle, "" when none
  std::string filter;      // the filter pairs as "text|pattern|...||", "" when none
  std::string initialDir;  // lpstrInitialDir, "" when none
  std::string fileName;    // the initial file name in lpstrFile
  std::string defExt;      // lpstrDefExt, "" when none
  DWORD flags;
  std::string result;      // the accepted path, "" for cancel
};

// Actions a script runs inside a dialog (with the dialog's handle).
using QorDialogScript = std::function<void(HWND dialog)>;

// One message box as it was shown.
struct QorShownMessageBox {
  HWND owner;
  std::string caption;
  std::string text;
  UINT type;     // the flags as passed: buttons, icon, default button, ...
  int answer;    // what MessageBox returned
  bool scripted; // the answer came from the script, not the default button
};

// The scripted UI driver: one per process, used on the UI thread only
// (Instance() throws std::logic_error on another thread, see
// QorCheckUIThread). Tests and the host script the answers before the code
// under test runs; everything shown is recorded. QorPlatformResetForTests()
// resets it.
class CQorUIDriver {
 public:
  static CQorUIDriver& Instance();

  // Queues an answer for a coming message box. Boxes take the first queued
  // answer whose `textContains` is empty or occurs in the box's text; the
  // answer is consumed. The answer is returned as scripted, so a test that
  // scripts a button the box lacks sees that button come back.
  void ScriptMessageBoxAnswer(int answer, const char* textContains = NULL);
  // Answers still queued (a test can check that all were consumed).
  size_t PendingMessageBoxAnswers() const;

  // The message boxes shown since the last ClearRecords/Reset, in order.
  const std::vector<QorShownMessageBox>& MessageBoxes() const { return m_boxes; }

  void ClearRecords();   // forgets what was shown (boxes, dialogs, menus, browsers, file dialogs); the scripts stay
  // Forgets every script, record and default answer and sets the clock to 0.
  void Reset();

  // Used by MessageBoxA.
  int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

  // ---- dialogs (qwinuidlg.cpp)
  // For the next modal dialog that matches (templateId 0 = any;
  // captionContains NULL/"" = any; module NULL = any): runs `actions` inside
  // the dialog after WM_INITDIALOG. Consumed on use. Without a script the
  // dialog ends IDCANCEL when its loop runs dry.
  void ScriptDialog(QorDialogScript actions, UINT templateId = 0, const char* captionContains = NULL,
                    HINSTANCE module = NULL);
  // The host's default answer for a modal dialog that has no script
  // (template id within a module, module NULL = any module): ends it with
  // `result` right after WM_INITDIALOG. Stays set until Reset.
  void SetDialogDefaultAnswer(UINT templateId, int result, HINSTANCE module = NULL);
  const std::vector<QorShownDialog>& Dialogs() const { return m_dialogs; }
  size_t PendingDialogScripts() const { return m_dialogScripts.size(); }

  // Used by the dialog manager: records a dialog shown and returns a record
  // number (stays valid across ClearRecords: a cleared record is ignored);
  // marks it modal, sets its result when it ends.
  size_t RecordDialog(HINSTANCE module, UINT templateId, const char* caption, bool modal);
  void MarkDialogModal(size_t record);
  void UpdateDialogCaption(size_t record, const char* caption);   // as shown, after WM_INITDIALOG
  void SetDialogResult(size_t record, int result, bool scripted);
  // Takes the first script that matches a modal dialog; false when none.
  bool TakeDialogScript(HINSTANCE module, UINT templateId, const char* caption, QorDialogScript* actions);
  // The default answer for (module, template id): a module's own answer
  // before an any-module one.
  bool DialogDefaultAnswer(HINSTANCE module, UINT templateId, int* result) const;

  // ---- virtual clock (qwinuidlg.cpp)
  DWORD ClockNow() const { return static_cast<DWORD>(m_clock); }
  ULONGLONG ClockNow64() const { return m_clock; }   // without the 49.7-day wrap
  // Time passes with the message loop running: what is posted is dispatched
  // first, then the clock stops at each due timer in order and dispatches it
  // (WM_TIMER or its TIMERPROC) followed by whatever that posted, so a
  // periodic timer fires once per period crossed. Ends at now + ms.
  void AdvanceClock(DWORD ms);
  // Used by the timer code: sets the clock (never backwards).
  void SetClock(ULONGLONG now) { if (now > m_clock) m_clock = now; }

  // ---- menus (TrackPopupMenu; implemented with the menus)
  void ScriptMenuCommand(UINT id);         // the next menu returns this command
  // The next menu picks the item of this text path ("A\\x", & ignored); 0
  // when not found or disabled.
  void ScriptMenuItem(const char* path);
  void ScriptMenuCancel();                 // the next menu returns 0
  size_t PendingMenuScripts() const { return m_menuScripts.size(); }
  const std::vector<QorShownMenu>& Menus() const { return m_menus; }
  // Used by TrackPopupMenu(Ex): takes the next menu script, records the menu
  // and returns the chosen command (0 = cancel / no script).
  UINT ShowPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);

  // ---- folder browser (SHBrowseForFolder; implemented with the browser)
  // The next folder browser picks `path` (NULL = cancel); `actions` run with
  // the browser window after BFFM_INITIALIZED.
  void ScriptFolderChoice(const char* path, std::function<void(HWND browser)> actions = {});
  size_t PendingFolderScripts() const { return m_folderScripts.size(); }
  const std::vector<QorShownFolderBrowser>& FolderBrowsers() const { return m_folderBrowsers; }

  // ---- file dialogs (GetOpenFileNameA, GetSaveFileNameA; commdlg.h)
  // The next file dialog takes this path (NULL = cancel). A dialog that
  // refuses a choice (a missing file, "No" to replacing) takes the next one.
  void ScriptFileChoice(const char* path);
  size_t PendingFileScripts() const { return m_fileScripts.size(); }
  const std::vector<QorShownFileDialog>& FileDialogs() const { return m_fileDialogs; }
  // Used by the file dialogs: takes the next choice (FALSE: none left;
  // *cancel for a scripted cancel), records a dialog, sets its result.
  BOOL TakeFileScript(std::string* path, bool* cancel);
  size_t RecordFileDialog(const QorShownFileDialog& shown);
  void SetFileDialogResult(size_t record, const std::string& result);

  // Script entries, public so that the implementing files can use them.
  struct MenuScript {
    enum Kind { COMMAND, ITEM, CANCEL } kind;
    UINT id;
    std::string path;
  };
  struct FolderScript {
    bool cancel;
    std::string path;
    std::function<void(HWND browser)> actions;
  };
  // Used by SHBrowseForFolder: takes the next folder script (FALSE: none),
  // records a browser (its index in FolderBrowsers()) and fills in its result.
  BOOL TakeFolderScript(FolderScript* script);
  size_t RecordFolderBrowser(const QorShownFolderBrowser& shown);
  void SetFolderBrowserResult(size_t record, const std::string& result);
  struct DialogScript {
    QorDialogScript actions;
    UINT templateId;
    std::string captionContains;
    HINSTANCE module;
  };
  struct DialogDefault {
    UINT templateId;
    HINSTANCE module;
    int result;
  };

 private:
  CQorUIDriver() = default;
  struct ScriptedAnswer {
    int answer;
    std::string textContains;
  };
  std::vector<ScriptedAnswer> m_answers;
  std::vector<QorShownMessageBox> m_boxes;
  // dialogs and clock
  std::deque<DialogScript> m_dialogScripts;
  std::vector<DialogDefault> m_dialogDefaults;
  std::vector<QorShownDialog> m_dialogs;
  size_t m_dialogBase = 0;   // record number of m_dialogs[0]
  ULONGLONG m_clock = 0;
  // menus
  std::deque<MenuScript> m_menuScripts;
  std::vector<QorShownMenu> m_menus;
  // folder browser
  std::deque<FolderScript> m_folderScripts;
  std::vector<QorShownFolderBrowser> m_folderBrowsers;
  // file dialogs: the queued choices (cancel: a scripted cancel)
  struct FileScript {
    bool cancel;
    std::string path;
  };
  std::deque<FileScript> m_fileScripts;
  std::vector<QorShownFileDialog> m_fileDialogs;
};

// ------------------------------------------------------ person-like actions

// They act as a person would: the control's state changes and its
// notifications reach the parent exactly as for a real click or key. Each
// returns FALSE (and changes nothing) for a missing, hidden or disabled
// control or an index out of range.

// Clicks a button (push, check box, radio, auto radio): BM_CLICK.
BOOL QorClick(HWND dialog, int controlId);
// Edit: focus, WM_SETTEXT, EN_UPDATE/EN_CHANGE. Combo box with an edit part:
// the text and CBN_EDITUPDATE/CBN_EDITCHANGE.
BOOL QorTypeText(HWND dialog, int controlId, const char* text);
// CB_SETCURSEL, then CBN_SELCHANGE and CBN_CLOSEUP.
BOOL QorPickComboItem(HWND dialog, int controlId, int index);
// LB_SETCURSEL, then LBN_SELCHANGE.
BOOL QorPickListItem(HWND dialog, int controlId, int index);
// TCN_SELCHANGING (a TRUE answer refuses: FALSE), TCM_SETCURSEL, TCN_SELCHANGE.
BOOL QorPickTab(HWND dialog, int controlId, int index);
// Selects a tree item by mouse (TVN_SELCHANGING/TVN_SELCHANGED with
// TVC_BYMOUSE); NM_DBLCLK follows when `doubleClick`.
BOOL QorPickTreeItem(HWND dialog, int controlId, HTREEITEM item, bool doubleClick = false);
// Posts WM_KEYDOWN, WM_CHAR (for keys that make a character) and WM_KEYUP to
// `window` (NULL = the focus window) and pumps them, so Escape, Enter and Tab
// reach the dialog through IsDialogMessage as on Windows.
// `modifiers` (QOR_KEY_SHIFT, QOR_KEY_CONTROL, QOR_KEY_ALT) read as down
// (GetKeyState) while the key's messages run, as when a person holds them;
// Alt makes the messages WM_SYSKEYDOWN / WM_SYSCHAR / WM_SYSKEYUP. When the
// key-down is consumed before dispatch (an accelerator), its character is
// dropped, as TranslateMessage would not have made it. FALSE for unknown
// modifier bits.
#define QOR_KEY_SHIFT 0x1u
#define QOR_KEY_CONTROL 0x2u
#define QOR_KEY_ALT 0x4u
BOOL QorPressKey(HWND window, UINT vk, UINT modifiers = 0);
// What GetKeyState/GetAsyncKeyState report for a key (Shift, Ctrl, Alt, ...).
BOOL QorSetKeyState(UINT vk, bool down);

// ------------------------------------------------------ person-like mouse

// The mouse at a point of `window`'s client area, as a person's hand: the
// button messages (with MK_SHIFT / MK_CONTROL from the key states and the
// button itself while it is down) are posted to the window and pumped, so
// everything they cause runs before the call returns. The button reads as
// down (GetKeyState(VK_LBUTTON / VK_RBUTTON)) between down and up. FALSE
// (nothing sent) for a missing, hidden or disabled window.
BOOL QorMouseDown(HWND window, int x, int y, bool right = false);
BOOL QorMouseUp(HWND window, int x, int y, bool right = false);
// Down and up at the same point.
BOOL QorMouseClick(HWND window, int x, int y, bool right = false);
// Left button: down, up, WM_LBUTTONDBLCLK, up, as Windows sends a double click.
BOOL QorMouseDoubleClick(HWND window, int x, int y);
// WM_MOUSEMOVE to the point (the buttons that are down in wParam).
BOOL QorMouseMove(HWND window, int x, int y);
// The wParam of a mouse message: MK_LBUTTON, MK_RBUTTON, MK_MBUTTON,
// MK_SHIFT and MK_CONTROL from the key states (GetKeyState). The person-like
// mouse here and a display's hardware input both send it.
WPARAM QorMouseKeyFlags();

#pragma GCC visibility pop
