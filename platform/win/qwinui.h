// The user-interface sink of the platform: nothing here waits for a person.
// Every message box is recorded and answered by the scripted UI driver
// (CQorUIDriver), which tests and the host set up; without a script a box
// answers its default button. The headless window system grows on this
// driver (dialogs, menus, file dialogs).
#pragma once

#include "wintypes.h"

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
// returns the first scripted answer that fits the text, else the default
// button of the box (MB_DEFBUTTONn of its buttons; a default button beyond
// the last button, or the Help button, gives the first button). A NULL
// caption is "Error", as on Windows; a NULL text is "".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
#define MessageBox MessageBoxA

// The button a box of these flags answers when nobody picks one.
int QorMessageBoxDefaultAnswer(UINT type);

// Sounds: accepted and ignored.
BOOL Beep(DWORD frequency, DWORD duration);
BOOL MessageBeep(UINT type);

// ------------------------------------------------------------ resource kinds

// Resource kinds as FindResource names them; each module keeps its resources
// by (kind, id) (see AFX_MODULE_STATE).
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)

// ---------------------------------------------------------------- UI driver

// One message box as it was shown.
struct QorShownMessageBox {
  HWND owner;
  std::string caption;
  std::string text;
  UINT type;     // the flags as passed: buttons, icon, default button, ...
  int answer;    // what MessageBox returned
  bool scripted; // the answer came from the script, not the default button
};

// The scripted UI driver: one per process, used on the UI thread. Tests and
// the host script the answers before the code under test runs; everything
// shown is recorded. QorPlatformResetForTests() resets it.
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

  void ClearRecords();   // forgets what was shown; the script stays
  void Reset();          // forgets the script and the records

  // Used by MessageBoxA.
  int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

 private:
  CQorUIDriver() = default;
  struct ScriptedAnswer {
    int answer;
    std::string textContains;
  };
  std::vector<ScriptedAnswer> m_answers;
  std::vector<QorShownMessageBox> m_boxes;
};
