// Message maps and command routing of CCmdTarget, CCmdUI, and the message
// pump helpers of CWinThread.
#include "afxwin.h"

// ---------------------------------------------------------------- CCmdTarget

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root of every message-map chain: a lone end marker and a NULL base link, so the walk in
  // OnCmdMsg always terminates here.
  static const AFX_MSGMAP_ENTRY entries[] = {{AfxEntryEnd, 0, 0, 0, 0, NULL, NULL}};
  static const AFX_MSGMAP map = {NULL, &entries[0]};
  return &map;
}

// Classes with their own map override this to return a map whose base link leads back, eventually,
// to GetThisMessageMap.
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Same pattern as the message map: an empty sink table with no base ends the event-sink chain.
const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap() {
  static const AFX_EVENTSINKMAP_ENTRY entries[] = {{0, 0, 0, NULL, NULL}};
  static const AFX_EVENTSINKMAP map = {NULL, &entries[0]};
  return &map;
}

const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const { return GetThisEventSinkMap(); }

// The high word of nCode selects the entry kind and the low word is the notification code, while
// CN_UPDATE_COMMAND_UI is compared whole first. Any other high word is rejected before any map is
// searched.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT kind;
  UINT code = LOWORD(nCode);
  UINT message = WM_COMMAND;
  if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    kind = AfxEntryUpdateCommandUI;
    code = CN_UPDATE_COMMAND_UI;
  } else {
    switch (HIWORD(nCode)) {
      case 0: kind = AfxEntryCommand; break;
      case WM_NOTIFY: kind = AfxEntryNotify; message = WM_NOTIFY; break;
      case WM_REFLECT_BASE + WM_COMMAND: kind = AfxEntryReflectCommand; break;
      case WM_REFLECT_BASE + WM_NOTIFY: kind = AfxEntryReflectNotify; message = WM_NOTIFY; break;
      default: return FALSE;
    }
  }
  AFX_NOTIFY* notify = NULL;
  if (kind == AfxEntryNotify || kind == AfxEntryReflectNotify) {
    notify = static_cast<AFX_NOTIFY*>(pExtra);
    // Notification codes are 32-bit; compare them whole when the header is there.
    if (notify && notify->pNMHDR) code = notify->pNMHDR->code;
  }
  const bool reflected = kind == AfxEntryReflectCommand || kind == AfxEntryReflectNotify;
  LRESULT dummy = 0;
  AFX_MSGCALL call{message, 0, 0, nID, code, pExtra, &dummy};
  if (notify) {
    call.pExtra = notify->pNMHDR;
    if (notify->pResult) call.pResult = notify->pResult;
  }
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nKind != AfxEntryEnd; ++e) {
      if (e->nKind != kind) continue;
      // When a notify header is present the 32-bit codes are compared in full; otherwise only the
      // low words are compared.
      if (notify && notify->pNMHDR ? e->nCode != code : LOWORD(e->nCode) != LOWORD(code)) continue;
      // Reflected entries match on code alone, because the message comes back to the control
      // itself and nID is not checked against a range.
      if (!reflected && (nID < e->nID || nID > e->nLastID)) continue;
      // A probe: the first matching entry is reported without being called. DoUpdate uses this to
      // learn whether any command handler exists.
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
      }
      // An _EX handler that returns FALSE lets the search go on.
      if (e->pfn(this, call)) return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------- event sinks

bool afx_detail::EventVtMatchesKind(unsigned char vt, const QorEventArg& arg) {
  // Only the low six bits of the type byte are compared, so flag bits above them are ignored;
  // types outside the six listed never match.
  switch (vt & 0x3F) {
    case 2: return arg.kind == QorEventArg::I2;
    case 3: return arg.kind == QorEventArg::I4;
    case 4: return arg.kind == QorEventArg::R4;
    case 5: return arg.kind == QorEventArg::R8;
    case 8: return arg.kind == QorEventArg::BSTR;
    case 0x0B: return arg.kind == QorEventArg::BOOL_;
    default: return false;
  }
}

// -------------------------------------------------------------------- CCmdUI

void CCmdUI::Enable(BOOL bOn) {
  // Without a control only the flag is recorded, so DoUpdate still learns that a handler chose the
  // state.
  if (m_pOther) {
    // A control that loses the enabled state must not keep the focus.
    if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
      // Asks the parent dialog to move focus to its next control before the disable happens.
      if (HWND parent = ::GetParent(m_pOther->m_hWnd)) ::SendMessageA(parent, WM_NEXTDLGCTL, 0, 0);
    }
    m_pOther->EnableWindow(bOn);
  }
  // Set even when there is no control, which stops DoUpdate from overriding the handler's choice.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pOther) m_pOther->SetWindowText(lpszText);
}

// The flag is cleared before asking the handlers so it shows whether this update called Enable. If
// none did and bDisableIfNoHndler is set, the item is enabled exactly when a command handler
// exists.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  m_bEnableChanged = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, NULL);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{NULL};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}

// ---------------------------------------------------------- the message pump

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = AfxGetMainWnd();
  // The tree rooted at the main window gets the first chance to translate the message.
  if (CWnd::WalkPreTranslateTree(AfxSafeHwnd(pMainWnd), pMsg)) return TRUE;
  // A modeless window outside the main window's tree: the main window
  // still sees the message last.
  if (pMainWnd && pMainWnd->m_hWnd && pMsg->hwnd) {
    CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
    CWnd* pTop = pWnd ? pWnd->GetTopLevelParent() : NULL;
    // The main window's PreTranslateMessage runs last for messages to windows whose top-level
    // parent is not the main window.
    if (AfxSafeHwnd(pTop) != pMainWnd->m_hWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  MSG msg{};
  // Does not wait: FALSE both for an empty queue and for WM_QUIT, which the caller must tell apart
  // to stop its loop.
  if (!::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) || msg.message == WM_QUIT) return FALSE;
  if (!PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return TRUE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* pThread = AfxGetThread()) return pThread->PreTranslateMessage(pMsg);
  // With no thread object, only the window tree is walked, with no main window as root.
  return CWnd::WalkPreTranslateTree(NULL, pMsg);
}

BOOL AfxPumpMessage() {
  // Without a thread, a copy of the pump loop uses AfxPreTranslateMessage in place of the thread's
  // override.
  if (CWinThread* pThread = AfxGetThread()) return pThread->PumpMessage();
  MSG msg{};
  if (!::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) || msg.message == WM_QUIT) return FALSE;
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return TRUE;
}
