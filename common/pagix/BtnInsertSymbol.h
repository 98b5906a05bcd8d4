// One button of the special-character window: shows one character of the
// font "Symbol" and, when pressed, inserts it at the caret of the Pagix
// text in that font, larger by the window's height increase, and switches
// the caret back to "Arial" at the previous size so that typing goes on in
// the normal font.
#pragma once

#include <afxwin.h>

class COleRichEditCtrl;
class CPagixDlgSymbol;

class CBtnInsertSymbol : public CButton {
  DECLARE_DYNAMIC(CBtnInsertSymbol)
 public:
  CBtnInsertSymbol() = default;

  // The text the character goes into, and the window whose height increase
  // applies (both not owned).
  void SetTarget(COleRichEditCtrl* target) { m_pTarget = target; }
  void SetOwner(CPagixDlgSymbol* owner) { m_pOwner = owner; }

  // BN_CLICKED, reflected: inserts the button's character; nothing without
  // a target.
  afx_msg void OnClicked();

 private:
  COleRichEditCtrl* m_pTarget = nullptr;
  CPagixDlgSymbol* m_pOwner = nullptr;

  DECLARE_MESSAGE_MAP()
};
