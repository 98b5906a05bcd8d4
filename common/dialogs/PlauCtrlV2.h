// Plausibility messages: errors and warnings in a position's input, each
// possibly pointing at the place it concerns (a tab of the main dialog and a
// cell of one of its grids, or a dialog control). The data object fills the
// list (CBaseData::CheckPlausibility); the calculation driver shows it in
// the modal dialog CPlauCtrlV2::CPlauDlg (template 518) before it
// calculates, and jumps to the chosen message's target.
//
// A backslash in a message text nests the message under group items in the
// dialog's tree. Group items carry no message: with one selected the jump
// stays disabled.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

class CMainDlgBase;
class CQORGridCtrl;

#define IDD_PLAU_DLG 518
#define IDC_PLAU_JUMP 11116
#define IDC_PLAU_TREE 10098
#define IDC_PLAU_ERRORS 11117
#define IDC_PLAU_ERRORS_LABEL 11119
#define IDC_PLAU_WARNINGS 11118
#define IDC_PLAU_WARNINGS_LABEL 11120
#define IDC_PLAU_START 3
#define IDC_PLAU_MESSAGES_LABEL 11137

class CPlauCtrlV2 {
 public:
  static constexpr int kError = 0x2000;
  static constexpr int kWarning = 0x3000;

  struct plauMessage {
    int image = 0;            // 0 error icon (kind 0x2000), 1 any other kind
    int kind = kError;
    CString text;
    int tabId = -1;
    CQORGridCtrl* grid = nullptr;   // not owned
    int row = -1;
    int col = -1;
    CWnd* control = nullptr;        // not owned
    bool click = false;
  };

  class CPlauTreeCtrl : public CTreeCtrl {};

  class CPlauDlg : public CDialog {
   public:
    explicit CPlauDlg(CWnd* parent = NULL);
    ~CPlauDlg() override;

    void SetMessages(CPlauCtrlV2* list) { m_pList = list; }
    plauMessage GetSelectedMessage() const { return m_selected; }

    CPlauTreeCtrl m_tree;

   protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnJumpToTarget();
    afx_msg void OnStartCalculation();
    afx_msg void OnTreeDblClk(NMHDR* nm, LRESULT* result);
    afx_msg void OnSelChangedTree(NMHDR* nm, LRESULT* result);
    DECLARE_MESSAGE_MAP()

   private:
    // The message of a tree item; null for a group item or none.
    const plauMessage* MessageOfItem(HTREEITEM item) const;

    CPlauCtrlV2* m_pList = nullptr;   // not owned
    plauMessage m_selected;
    CImageList* m_pImages = nullptr;  // owned
  };

  CPlauCtrlV2() = default;

  void AddGridMessage(int kind, CString text, int tabId, CQORGridCtrl* grid, int row, int col);
  // A control message that presses a button opening a pop-up may name the
  // pop-up's cell (`row`, `col`): the pop-up starts on it.
  void AddControlMessage(int kind, CString text, int tabId, CWnd* control, bool click, int row = -1, int col = -1);
  void RemoveAllMessages() { m_messages.clear(); }
  // A copy of message `index`; an index outside the list throws as the
  // collections do.
  plauMessage GetMessageAt(int index) const;
  int CountErrors() const { return CountKind(kError); }
  int CountWarnings() const { return CountKind(kWarning); }
  int CountKind(int kind) const;
  int GetMessageCount() const { return static_cast<int>(m_messages.size()); }
  // A tab id, row or column of 0 or more, or a grid.
  static BOOL HasTarget(const plauMessage& message);
  // Selects the tab, goes to the cell, focuses (and presses) the control,
  // then redraws the main dialog; nothing without a target or without the
  // main dialog and its tab control. While a control is pressed, the
  // message's cell is the main dialog's jump cell (CMainDlgBase).
  void GotoMessageTarget(plauMessage message);

  CMainDlgBase* m_pMainDlg = nullptr;   // not owned
  CTabCtrl* m_pTabCtrl = nullptr;       // not owned
  std::vector<plauMessage> m_messages;
};

// The template id both plausibility dialogs use (registered with it).
UINT GetPlauDialogTemplateId();
