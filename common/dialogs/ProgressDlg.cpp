#include "ProgressDlg.h"
#include "DialogTexts.h"

#include <linguor.h>

namespace {

using qordlg::kApp;
using qordlg::kDictionary;
const char kProgressSection[] = "ProgressDlg";

const QOR_DLGITEM kProgressItems[] = {
    {IDC_PROGRESS_STATUS, "Static", "", 7, 7, 206, 8, SS_LEFT | SS_NOPREFIX, 0},
    {IDC_PROGRESS_BAR, PROGRESS_CLASSA, "", 7, 19, 172, 10, WS_BORDER, 0},
    {IDC_PROGRESS_PERCENT, "Static", " 0 %", 181, 20, 32, 8, SS_RIGHT | SS_NOPREFIX, 0},
    {IDCANCEL, "Button", "Abbrechen", 82, 37, 56, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kProgressTemplate = {
    IDD_PROGRESS_DLG, "Fortschritt", 0, 0, 220, 58,
    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, "MS Sans Serif", 8,
    kProgressItems, sizeof kProgressItems / sizeof kProgressItems[0]};
AfxDialogTemplateRegistrar s_progressTemplate(AfxGetStaticModuleState(), kProgressTemplate);

const AFX_STRING_ENTRY kProgressStrings[] = {
    {IDS_PROGRESS_CAPTION, "Fortschritt"},
    {IDS_PROGRESS_CALC_DOCUMENT, "Berechne aktuelles Dokument"},
};
AfxStringTableRegistrar s_progressStrings(AfxGetStaticModuleState(), kProgressStrings);

}  // namespace

CProgressDlg::CProgressDlg(UINT captionId)
    : m_nCaptionID(captionId != 0 ? captionId : IDS_PROGRESS_CAPTION) {}

CProgressDlg::~CProgressDlg() {
  if (::IsWindow(m_hWnd)) {
    ReEnableOwner();
    CDialog::DestroyWindow();
  }
}

BOOL CProgressDlg::Create(CWnd* parent) {
  CWnd* owner = CWnd::GetSafeOwner(parent);
  m_hOwner = owner ? owner->GetSafeHwnd() : NULL;
  if (m_hOwner && ::IsWindowEnabled(m_hOwner)) {
    ::EnableWindow(m_hOwner, FALSE);
    m_bOwnerDisabled = true;
  }
  if (!CDialog::Create(IDD, parent)) {
    ReEnableOwner();
    return FALSE;
  }
  return TRUE;
}

void CProgressDlg::ReEnableOwner() {
  if (m_bOwnerDisabled && ::IsWindow(m_hOwner)) ::EnableWindow(m_hOwner, TRUE);
  m_bOwnerDisabled = false;
}

BOOL CProgressDlg::DestroyWindow() {
  ReEnableOwner();
  return CDialog::DestroyWindow();
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS_BAR, m_Progress);
}

BOOL CProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(kApp, kDictionary, kProgressSection, m_hWnd);
  m_Progress.SetRange((short)m_nLower, (short)m_nUpper);
  m_Progress.SetStep(m_nStep);
  m_Progress.SetPos(m_nLower);
  CString caption;
  caption.LoadString(m_nCaptionID);
  SetWindowText(LOC_Translate(kApp, kDictionary, kProgressSection, caption));
  return TRUE;
}

void CProgressDlg::OnCancel() { m_bCancel = TRUE; }

void CProgressDlg::SetRange(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  m_Progress.SetRange((short)lower, (short)upper);
}

void CProgressDlg::SetStep(int step) {
  m_nStep = step;
  m_Progress.SetStep(step);
}

int CProgressDlg::SetPos(int position) {
  PumpMessages();
  int previous = m_Progress.SetPos(position);
  UpdatePercent(position);
  return previous;
}

int CProgressDlg::OffsetPos(int delta) {
  PumpMessages();
  int previous = m_Progress.OffsetPos(delta);
  UpdatePercent(previous + delta);
  return previous;
}

int CProgressDlg::StepIt() {
  PumpMessages();
  int previous = m_Progress.StepIt();
  UpdatePercent(previous + m_nStep);
  return previous;
}

void CProgressDlg::SetStatus(LPCTSTR text) {
  if (::IsWindow(m_hWnd)) SetDlgItemText(IDC_PROGRESS_STATUS, text);
}

BOOL CProgressDlg::CheckCancelButton() {
  PumpMessages();
  BOOL cancel = m_bCancel;
  m_bCancel = FALSE;
  return cancel;
}

void CProgressDlg::PumpMessages() {
  MSG msg;
  while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {   // leave it for the loop that owns the thread
      ::PostQuitMessage((int)msg.wParam);
      return;
    }
    if (!::IsWindow(m_hWnd) || !::IsDialogMessage(m_hWnd, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

void CProgressDlg::UpdatePercent(int position) {
  if (!::IsWindow(m_hWnd)) return;
  // An empty range counts as complete instead of dividing by zero.
  long long width = (long long)m_nUpper - m_nLower;
  long long percent = width == 0 ? 100 : ((long long)position - m_nLower) * 100 / width;
  CString text;
  text.Format("%d%c", (int)(percent == 100 ? 100 : percent % 100), '%');
  CString current;
  GetDlgItemText(IDC_PROGRESS_PERCENT, current);
  if (current != text) SetDlgItemText(IDC_PROGRESS_PERCENT, text);
}
