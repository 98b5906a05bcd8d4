// The Pagix editor's special-character window: 145 buttons that insert
// Greek letters and special characters of the font "Symbol" into the Pagix
// text, and the number of points by which inserted characters are set
// larger than the text around them (edit 1001 with its spin control 1003).
//
// The window is modeless and belongs to the editor window, which creates it
// on the first request and afterwards only shows and hides it. It opens
// where it was left last time ("symbolDlgPosX"/"symbolDlgPosY" under
// "Pagix") and stores that place and the height increase ("symbolH") when it
// is destroyed with the editor.
#pragma once

#include "BtnInsertSymbol.h"

#include <afxcmn.h>
#include <afxwin.h>

class COleRichEditCtrl;
class CPagixSubDlg;

constexpr UINT IDD_PAGIX_SYMBOL = 11513;
constexpr int IDC_SYMBOL_HEIGHT = 1001;
constexpr int IDC_SYMBOL_SPIN = 1003;
// The character buttons: 26 lower-case and 26 upper-case Greek letters, the
// character codes 0xA1 to 0xFC and "^".
constexpr int IDC_SYMBOL_FIRST = 11570;
constexpr int kSymbolButtonCount = 145;

class CPagixDlgSymbol : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgSymbol)
 public:
  explicit CPagixDlgSymbol(CWnd* parent = NULL);

  // Points added to the height of an inserted special character.
  int GetHeightIncrease() const { return m_nHeightIncrease; }
  void SetHeightIncrease(int points) { m_nHeightIncrease = points; }

  // The character of button i (0 .. 144) as UTF-8: the Symbol font's code
  // points are the Latin-1 ones.
  static CString ButtonText(int index);

  CSpinButtonCtrl m_Spin;
  int m_nHeightIncrease = 2;
  CBtnInsertSymbol m_Buttons[kSymbolButtonCount];
  CPagixSubDlg* m_pOwner = nullptr;        // the editor window, not owned
  // The text the buttons insert into (not owned): the owner's editor
  // unless set before creation.
  COleRichEditCtrl* m_pTarget = nullptr;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter does not close the window.
  void OnOK() override {}
  // Escape and the close box hide the window; the owner forgets that it is
  // wanted.
  void OnCancel() override;
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
};
