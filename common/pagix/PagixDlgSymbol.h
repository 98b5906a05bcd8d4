// The Pagix editor's special-character window: buttons that insert
// characters of the font "Symbol" into the Pagix text, and the number of
// points by which inserted characters are set larger than the text around
// them (edit 1001 with its spin control 1003).
//
// So far the window holds the height increase only; the buttons, the stored
// position and the stored increase come with the special-character issue.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class CPagixSubDlg;

constexpr UINT IDD_PAGIX_SYMBOL = 11513;
constexpr int IDC_SYMBOL_HEIGHT = 1001;
constexpr int IDC_SYMBOL_SPIN = 1003;

class CPagixDlgSymbol : public CDialog {
  DECLARE_DYNAMIC(CPagixDlgSymbol)
 public:
  explicit CPagixDlgSymbol(CWnd* parent = NULL);

  // Points added to the height of an inserted special character.
  int GetHeightIncrease() const { return m_nHeightIncrease; }
  void SetHeightIncrease(int points) { m_nHeightIncrease = points; }

  CSpinButtonCtrl m_Spin;
  int m_nHeightIncrease = 2;
  CPagixSubDlg* m_pOwner = nullptr;   // the editor window, not owned

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
