// CDialog: dialogs from the modules' templates, modeless and modal.
#include "afxwinint.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// -------------------------------------------------------------- templates

AfxDialogTemplateRegistrar::AfxDialogTemplateRegistrar(AFX_MODULE_STATE* pState, const QOR_DLGTEMPLATE& tmpl)
    : AfxDialogTemplateRegistrar(pState, &tmpl, 1) {}

AfxDialogTemplateRegistrar::AfxDialogTemplateRegistrar(AFX_MODULE_STATE* pState, const QOR_DLGTEMPLATE* templates,
                                                       size_t count) {
  for (size_t i = 0; i < count; ++i)
    pState->RegisterResource(RT_DIALOG, templates[i].id, &templates[i], sizeof(QOR_DLGTEMPLATE));
}

const QOR_DLGTEMPLATE* AfxFindDialogTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) {
  UINT id;
  if (IS_INTRESOURCE(lpszTemplateName))
    id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
  else if (lpszTemplateName[0] == '#')
    id = static_cast<UINT>(std::strtoul(lpszTemplateName + 1, NULL, 10));
  else
    return NULL;   // templates have numeric ids only
  if (id == 0) return NULL;
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_DIALOG);
  AFX_MODULE_STATE* pState = AfxModuleStateFromHandle(hInst);
  if (!pState) return NULL;
  size_t size = 0;
  const void* data = pState->LookupResource(RT_DIALOG, id, &size);
  if (!data || size != sizeof(QOR_DLGTEMPLATE)) return NULL;
  if (phInst) *phInst = hInst;
  return static_cast<const QOR_DLGTEMPLATE*>(data);
}

// ------------------------------------------------------------------ CDialog

namespace {

// A modal dialog, or one without an owner, that its WM_INITDIALOG neither
// showed nor moved opens centred over its owner (on the screen without
// one), as the class library does: templates place their pop-ups at (0, 0),
// which would be the owner's corner.
void AfxCenterAfterInitDialog(CDialog* pDlg, const RECT& rectOld, DWORD dwStyleOld) {
  HWND hWnd = pDlg->GetSafeHwnd();
  if (!hWnd || (dwStyleOld & WS_VISIBLE)) return;
  if (::GetWindowLongA(hWnd, GWL_STYLE) & (WS_VISIBLE | WS_CHILD)) return;
  RECT rect{};
  ::GetWindowRect(hWnd, &rect);
  if (rect.left != rectOld.left || rect.top != rectOld.top) return;
  HWND hWndOwner = ::GetWindow(hWnd, GW_OWNER);
  if (hWndOwner && ::IsWindowEnabled(hWndOwner)) return;   // a modeless tool window keeps its place
  pDlg->CenterWindow();
}

}  // namespace

INT_PTR AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (nMsg != WM_INITDIALOG) return FALSE;
  CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
  if (!pDlg) return TRUE;
  RECT rectOld{};
  ::GetWindowRect(hWnd, &rectOld);
  const DWORD dwStyleOld = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
  pDlg->PreInitDialog();
  const BOOL focusDefault = pDlg->OnInitDialog();
  if (::IsWindow(hWnd)) AfxCenterAfterInitDialog(pDlg, rectOld, dwStyleOld);
  return focusDefault;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
  if (IS_INTRESOURCE(lpszTemplateName))
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
  HINSTANCE hInst = NULL;
  const QOR_DLGTEMPLATE* pTemplate = AfxFindDialogTemplate(lpszTemplateName, &hInst);
  if (!pTemplate) return FALSE;
  return CreateIndirect(pTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(const QOR_DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  // Without a parent the dialog belongs to the main window (if any).
  if (!pParentWnd) pParentWnd = AfxGetMainWnd();
  m_pParentWnd = pParentWnd;
  m_bModal = FALSE;
  return CreateDlgIndirect(lpDialogTemplate, pParentWnd, hInst);
}

BOOL CDialog::InitModalIndirect(const QOR_DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return lpDialogTemplate != NULL;
}

BOOL CDialog::CreateDlgIndirect(const QOR_DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  if (!lpDialogTemplate || m_hWnd) return FALSE;
  if (!hInst) hInst = AfxGetResourceHandle();
  AfxWndInternals::HookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, AfxSafeHwnd(pParentWnd), &AfxDlgProc, 0);
  if (!AfxWndInternals::UnhookWindowCreate()) {
    PostNcDestroy();   // no window was made
    return FALSE;
  }
  return hWnd != NULL && m_hWnd == hWnd;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE hInst = NULL;
  const QOR_DLGTEMPLATE* pTemplate = m_lpDialogTemplate;
  if (pTemplate)
    hInst = AfxGetResourceHandle();
  else
    pTemplate = AfxFindDialogTemplate(m_lpszTemplateName, &hInst);
  if (!pTemplate || m_hWnd) return -1;

  HWND hWndOwner = AfxSafeHwnd(CWnd::GetSafeOwner(m_pParentWnd));
  // The control the dialog was opened from gets the focus back when it
  // closes (disabling the owner takes the focus from it).
  HWND hWndFocus = ::GetFocus();
  BOOL bEnableOwner = FALSE;
  if (hWndOwner && ::IsWindowEnabled(hWndOwner)) {
    ::EnableWindow(hWndOwner, FALSE);
    bEnableOwner = TRUE;
  }
  m_bModal = TRUE;
  m_nModalResult = -1;
  if (CreateDlgIndirect(pTemplate, CWnd::FromHandle(hWndOwner), hInst)) {
    HWND hWnd = m_hWnd;
    m_nModalResult = ::QorRunModalLoop(hWnd, [](MSG* pMsg) { return AfxPreTranslateMessage(pMsg); });
    // Enable the owner before the dialog goes, so that the activation
    // returns to it (as Windows does).
    if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
    bEnableOwner = FALSE;
    if (::IsWindow(hWnd)) {
      ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
      ::DestroyWindow(hWnd);
    }
  }
  if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
  if (!::GetFocus() && hWndFocus && ::IsWindow(hWndFocus) && ::IsWindowVisible(hWndFocus)) ::SetFocus(hWndFocus);
  m_bModal = FALSE;
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

void CDialog::PreInitDialog() {}

BOOL CDialog::OnInitDialog() {
  // Loading the controls cannot fail for the user; a failure is a fault of
  // the exchange code (a missing control), and the dialog ends with -1.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnSetFont(CFont* /*pFont*/) {}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl && pWndCtrl->m_hWnd)
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg->hwnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
