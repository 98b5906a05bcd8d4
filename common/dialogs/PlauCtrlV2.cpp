#include "PlauCtrlV2.h"
#include "DialogTexts.h"

#include "MainDlgBase.h"
#include "QORGridCtrl.h"
#include "TreePaths.h"

#include <FontCache.h>
#include <afxcoll.h>
#include <linguor.h>

namespace {

using qordlg::kApp;
using qordlg::kDictionary;
const char kPlauSection[] = "PlauCtrlV2";

const QOR_DLGITEM kPlauItems[] = {
    {IDC_PLAU_MESSAGES_LABEL, "Static", "Meldung(en)", 7, 7, 120, 8, SS_LEFT, 0},
    {IDC_PLAU_TREE, WC_TREEVIEWA, "", 7, 18, 306, 150,
     TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PLAU_ERRORS, "Edit", "", 7, 174, 24, 12, ES_READONLY | ES_RIGHT | WS_BORDER, 0},
    {IDC_PLAU_ERRORS_LABEL, "Static", "Fehler", 35, 176, 40, 8, SS_LEFT, 0},
    {IDC_PLAU_WARNINGS, "Edit", "", 80, 174, 24, 12, ES_READONLY | ES_RIGHT | WS_BORDER, 0},
    {IDC_PLAU_WARNINGS_LABEL, "Static", "Warnung(en)", 108, 176, 60, 8, SS_LEFT, 0},
    {IDC_PLAU_JUMP, "Button", "Zum Eingabefeld springen", 7, 194, 100, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 113, 194, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 169, 194, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PLAU_START, "Button", "Berechnung starten", 225, 194, 88, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kPlauTemplate = {
    IDD_PLAU_DLG, "Plausibilitätskontrolle", 0, 0, 320, 215,
    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8,
    kPlauItems, sizeof kPlauItems / sizeof kPlauItems[0]};
AfxDialogTemplateRegistrar s_plauTemplate(AfxGetStaticModuleState(), kPlauTemplate);

void ShowItem(CWnd* dialog, int id, bool show) {
  if (CWnd* item = dialog->GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableItem(CWnd* dialog, int id, bool enable) {
  if (CWnd* item = dialog->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

UINT GetPlauDialogTemplateId() { return kPlauTemplate.id; }

// ---------------------------------------------------------------- the list

namespace {

// A message of the kind on the tab, with the error icon for an error and the
// other icon for any other kind; it points at nothing yet.
CPlauCtrlV2::plauMessage NewMessage(int kind, const CString& text, int tabId) {
  CPlauCtrlV2::plauMessage m;
  m.image = kind == CPlauCtrlV2::kError ? 0 : 1;
  m.kind = kind;
  m.text = text;
  m.tabId = tabId;
  return m;
}

}  // namespace

void CPlauCtrlV2::AddGridMessage(int kind, CString text, int tabId, CQORGridCtrl* grid, int row, int col) {
  plauMessage m = NewMessage(kind, text, tabId);
  m.grid = grid;
  m.row = row;
  m.col = col;
  m_messages.push_back(m);
}

void CPlauCtrlV2::AddControlMessage(int kind, CString text, int tabId, CWnd* control, bool click, int row, int col) {
  plauMessage m = NewMessage(kind, text, tabId);
  m.control = control;
  m.click = click;
  m.row = row;
  m.col = col;
  m_messages.push_back(m);
}

CPlauCtrlV2::plauMessage CPlauCtrlV2::GetMessageAt(int index) const {
  if (index < 0 || index >= GetMessageCount()) AfxThrowCollectionIndex("CPlauCtrlV2::GetMessageAt");
  return m_messages[static_cast<size_t>(index)];
}

int CPlauCtrlV2::CountKind(int kind) const {
  int count = 0;
  for (const plauMessage& m : m_messages)
    if (m.kind == kind) ++count;
  return count;
}

BOOL CPlauCtrlV2::HasTarget(const plauMessage& m) {
  return m.tabId >= 0 || m.grid != nullptr || m.row >= 0 || m.col >= 0;
}

void CPlauCtrlV2::GotoMessageTarget(plauMessage message) {
  if (!HasTarget(message) || !m_pMainDlg || !m_pTabCtrl) return;
  m_pMainDlg->SelectTab(message.tabId, m_pTabCtrl);
  if (message.grid) message.grid->GotoCell(message.row, message.col);
  if (message.control && ::IsWindow(message.control->GetSafeHwnd())) {
    message.control->SetFocus();
    if (message.click) {
      // The pop-up the button opens starts on the message's cell.
      if (!message.grid) m_pMainDlg->SetJumpCell(message.row, message.col);
      if (CWnd* parent = message.control->GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(message.control->GetDlgCtrlID(), 0), 0);
      m_pMainDlg->SetJumpCell(-1, -1);
    }
  }
  if (::IsWindow(m_pMainDlg->GetSafeHwnd())) m_pMainDlg->Invalidate(TRUE);
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CPlauCtrlV2::CPlauDlg, CDialog)
  ON_BN_CLICKED(IDC_PLAU_START, &CPlauCtrlV2::CPlauDlg::OnStartCalculation)
  ON_BN_CLICKED(IDOK, &CPlauCtrlV2::CPlauDlg::OnJumpToTarget)
  ON_BN_CLICKED(IDC_PLAU_JUMP, &CPlauCtrlV2::CPlauDlg::OnJumpToTarget)
  ON_NOTIFY(NM_DBLCLK, IDC_PLAU_TREE, &CPlauCtrlV2::CPlauDlg::OnTreeDblClk)
  ON_NOTIFY(TVN_SELCHANGED, IDC_PLAU_TREE, &CPlauCtrlV2::CPlauDlg::OnSelChangedTree)
END_MESSAGE_MAP()

CPlauCtrlV2::CPlauDlg::CPlauDlg(CWnd* parent) : CDialog(IDD_PLAU_DLG, parent) {}

CPlauCtrlV2::CPlauDlg::~CPlauDlg() { delete m_pImages; }

void CPlauCtrlV2::CPlauDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PLAU_TREE, m_tree);
}

const CPlauCtrlV2::plauMessage* CPlauCtrlV2::CPlauDlg::MessageOfItem(HTREEITEM item) const {
  if (!item || !m_pList) return nullptr;
  // Item data: message index + 1; 0 marks a group item.
  DWORD_PTR data = m_tree.GetItemData(item);
  if (data == 0 || data > m_pList->m_messages.size()) return nullptr;
  return &m_pList->m_messages[data - 1];
}

BOOL CPlauCtrlV2::CPlauDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(kApp, kDictionary, kPlauSection, m_hWnd);
  SetWindowText(LOC_Translate(kApp, kDictionary, kPlauSection, "Plausibilitätskontrolle v.2.0"));
  m_tree.DeleteAllItems();
  if (!m_pImages) {
    m_pImages = new CImageList;
    m_pImages->Create(24, 24, ILC_COLOR8, 0, 4);
    m_pImages->Add(::LoadIcon(NULL, IDI_ERROR));
    m_pImages->Add(::LoadIcon(NULL, IDI_WARNING));
  }
  m_tree.SetImageList(m_pImages, TVSIL_NORMAL);

  HTREEITEM previous = NULL;
  HTREEITEM first = NULL;
  int errors = 0, warnings = 0;
  if (m_pList) {
    for (size_t i = 0; i < m_pList->m_messages.size(); ++i) {
      const plauMessage& m = m_pList->m_messages[i];
      HTREEITEM item = NULL;
      if (!InsertTreeItemByPath(&item, m.text, &m_tree, previous, TRUE) || !item) continue;
      m_tree.SetItemData(item, static_cast<DWORD_PTR>(i + 1));
      m_tree.SetItemImage(item, m.image % 2, m.image % 2);
      if (!first) first = item;
      previous = item;
    }
    errors = m_pList->CountErrors();
    warnings = m_pList->CountWarnings();
  }
  if (first) {
    m_tree.SelectItem(first);
    m_tree.EnsureVisible(first);
  }
  RedrawTree(&m_tree);
  UpdateData(FALSE);

  ShowItem(this, IDC_PLAU_JUMP, true);
  EnableItem(this, IDC_PLAU_JUMP, false);
  ShowItem(this, IDOK, false);
  for (int id : {IDCANCEL, IDC_PLAU_ERRORS, IDC_PLAU_ERRORS_LABEL, IDC_PLAU_WARNINGS, IDC_PLAU_WARNINGS_LABEL})
    ShowItem(this, id, true);
  SetDlgItemInt(IDC_PLAU_ERRORS, static_cast<UINT>(errors), FALSE);
  SetDlgItemInt(IDC_PLAU_WARNINGS, static_cast<UINT>(warnings), FALSE);
  ShowItem(this, IDCANCEL, errors > 0);
  ShowItem(this, IDC_PLAU_START, errors == 0);
  if (const plauMessage* m = MessageOfItem(m_tree.GetSelectedItem()))
    if (HasTarget(*m)) EnableItem(this, IDC_PLAU_JUMP, true);
  UpdateData(FALSE);
  if (CWnd* label = GetDlgItem(IDC_PLAU_MESSAGES_LABEL)) GetFontCache().SetBoldFont(label);
  return TRUE;
}

void CPlauCtrlV2::CPlauDlg::OnSelChangedTree(NMHDR* nm, LRESULT* result) {
  HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(nm)->itemNew.hItem;
  const plauMessage* m = MessageOfItem(item);
  EnableItem(this, IDC_PLAU_JUMP, m && HasTarget(*m));
  *result = 0;
  UpdateData(FALSE);
}

void CPlauCtrlV2::CPlauDlg::OnTreeDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  OnJumpToTarget();
}

void CPlauCtrlV2::CPlauDlg::OnJumpToTarget() {
  const plauMessage* m = MessageOfItem(m_tree.GetSelectedItem());
  if (!m) return;   // nothing or a group item selected: the dialog stays open
  m_selected = *m;
  EndDialog(IDOK);
}

void CPlauCtrlV2::CPlauDlg::OnStartCalculation() { EndDialog(IDC_PLAU_START); }
