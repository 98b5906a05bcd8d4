// The base of each plug-in's main dialog: it keeps the dialog from closing
// on Enter and Escape, fixes the virtual operation through which the page of
// the selected tab is shown, and selects tabs by id (SelectTab), which the
// plausibility jump, the data object and the preview use.
//
// Beside it, the default input templates: position files holding the preset
// input of a program and module, which a new position can start from.
#pragma once

#include <afxwin.h>

class CBaseData;

class CMainDlgBase : public CDialog {
  DECLARE_DYNCREATE(CMainDlgBase)
 public:
  CMainDlgBase() = default;
  explicit CMainDlgBase(UINT templateId, CWnd* parent = NULL) : CDialog(templateId, parent) {}
  ~CMainDlgBase() override = default;

  // Selects the tab (by id on a CQORTabCtrl, else by index) unless it is
  // already selected and not tab 0, then shows the current page.
  void SelectTab(int tabId, CTabCtrl* tabs);
  // Shows the page of the selected tab; empty here.
  virtual void ShowCurrentPage() {}
  void GetInitialSize(int* width, int* height) const;

  int m_nInitialWidth = 0;
  int m_nInitialHeight = 0;

  // The cell of a pop-up that a jump to an input leads to ("Zum
  // Eingabefeld springen" on a message whose button opens the pop-up):
  // set while the jump presses the button; the pop-up's opener takes it
  // (false, and nothing taken, when none is set).
  void SetJumpCell(int row, int col) {
    m_nJumpRow = row;
    m_nJumpCol = col;
  }
  bool TakeJumpCell(int* row, int* col) {
    if (m_nJumpRow < 0 || m_nJumpCol < 0) return false;
    *row = m_nJumpRow;
    *col = m_nJumpCol;
    SetJumpCell(-1, -1);
    return true;
  }

 protected:
  // The position's data brought up to date from the pages, for the
  // question before a save (kQorAskBeforeSave); null: nothing to ask.
  virtual CBaseData* PagesData() { return nullptr; }
  // The words that mark the input check's message of an input that is no
  // number ("ist keine Zahl", translated).
  virtual CString NoNumberWords() const { return CString(); }
  afx_msg LRESULT OnAskBeforeSave(WPARAM, LPARAM);
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnDestroy();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nJumpRow = -1, m_nJumpCol = -1;
};

// The path of the default input template of a program and module:
// "<folder>\QR-<program>[_<module>] Vorbelegung.qrx", the folder being the
// user's "VorlagenDir" (HKEY_CURRENT_USER\software\QOR\INI\start) when set,
// else "<common data>\Vorlagen". Whether the file exists is not looked at.
// Program name and module code must be plain names (no separator, not "."
// or ".."; the module code may be empty), else the path is empty.
CString GetDefaultInputPath(const char* programName, const char* moduleCode);

// Copies the default input template to the target, makes the copy writable
// (its times stay) and opens it as a QRDOM document, which the caller
// closes. 0 when there is no template path, the template is missing or the
// copy fails; the target is then left as it was.
int OpenDefaultInputDoc(const char* programName, const char* moduleCode, const char* targetPath);
