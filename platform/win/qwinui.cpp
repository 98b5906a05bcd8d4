#include "qwinui.h"

#include "qwinbase.h"
#include "qwindisplay.h"
#include "qwinpopup.h"
#include "qwinwnd_internal.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The buttons of each MB_TYPEMASK value, left to right.
struct ButtonSet {
  int count;
  int ids[3];
};
const ButtonSet kButtons[] = {
    {1, {IDOK}},                          // MB_OK
    {2, {IDOK, IDCANCEL}},                // MB_OKCANCEL
    {3, {IDABORT, IDRETRY, IDIGNORE}},    // MB_ABORTRETRYIGNORE
    {3, {IDYES, IDNO, IDCANCEL}},         // MB_YESNOCANCEL
    {2, {IDYES, IDNO}},                   // MB_YESNO
    {2, {IDRETRY, IDCANCEL}},             // MB_RETRYCANCEL
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},  // MB_CANCELTRYCONTINUE
};

// Windows left over are destroyed first (their messages may still reach the
// driver), then the driver forgets everything.
const QorTestResetRegistrar s_uiTestReset([] {
  qorwnd::ResetWindowSystem();
  CQorUIDriver::Instance().Reset();
});

}  // namespace

namespace qorpopup {
// The buttons of a box of these flags, left to right; their count.
int MessageBoxButtons(UINT type, int ids[3]) {
  UINT buttons = type & MB_TYPEMASK;
  const ButtonSet& set = buttons < sizeof(kButtons) / sizeof(kButtons[0]) ? kButtons[buttons] : kButtons[0];
  std::copy(set.ids, set.ids + set.count, ids);
  return set.count;
}
}  // namespace qorpopup

int QorMessageBoxDefaultAnswer(UINT type) {
  UINT buttons = type & MB_TYPEMASK;
  const ButtonSet& set = buttons < sizeof(kButtons) / sizeof(kButtons[0]) ? kButtons[buttons] : kButtons[0];
  int index = static_cast<int>((type & MB_DEFMASK) >> 8);
  return index < set.count ? set.ids[index] : set.ids[0];
}

CQorUIDriver& CQorUIDriver::Instance() {
  // No return channel for a failure: a call from another thread is a
  // program error, reported as one.
  if (!QorCheckUIThread()) throw std::logic_error("the UI driver is used from a thread other than the UI thread");
  static CQorUIDriver* driver = new CQorUIDriver;  // outlives other modules' static destructors
  return *driver;
}

void CQorUIDriver::ScriptMessageBoxAnswer(int answer, const char* textContains) {
  m_answers.push_back({answer, textContains ? textContains : ""});
}

size_t CQorUIDriver::PendingMessageBoxAnswers() const { return m_answers.size(); }

void CQorUIDriver::ClearRecords() {
  m_boxes.clear();
  m_dialogBase += m_dialogs.size();
  m_dialogs.clear();
  m_menus.clear();
  m_folderBrowsers.clear();
  m_fileDialogs.clear();
}

void CQorUIDriver::Reset() {
  ClearRecords();
  m_answers.clear();
  m_dialogScripts.clear();
  m_dialogDefaults.clear();
  m_clock = 0;
  m_menuScripts.clear();
  m_folderScripts.clear();
  m_fileScripts.clear();
}

int CQorUIDriver::ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  QorShownMessageBox box{owner, caption ? caption : "Error", text ? text : "", type, 0, false};
  box.answer = QorMessageBoxDefaultAnswer(type);
  for (auto it = m_answers.begin(); it != m_answers.end(); ++it) {
    if (it->textContains.empty() || box.text.find(it->textContains) != std::string::npos) {
      box.answer = it->answer;
      box.scripted = true;
      m_answers.erase(it);
      break;
    }
  }
  // Nobody scripted this box: the person answers when one is present.
  if (!box.scripted && QorPersonPresent()) box.answer = qorpopup::RunMessageBox(owner, box.text, box.caption, type);
  m_boxes.push_back(box);
  return box.answer;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!QorCheckUIThread()) return 0;
  return CQorUIDriver::Instance().ShowMessageBox(owner, text, caption, type);
}

// The sounds ring the display's bell for the person at it; without one
// nobody hears them.
BOOL Beep(DWORD, DWORD) {
  if (CQorDisplay* display = QorGetDisplay()) display->Bell();
  return TRUE;
}
BOOL MessageBeep(UINT) { return Beep(0, 0); }
