#include "BtnInsertSymbol.h"

#include "PagixDlgSymbol.h"

#include <OleRichEditCtrl.h>

IMPLEMENT_DYNAMIC(CBtnInsertSymbol, CButton)

BEGIN_MESSAGE_MAP(CBtnInsertSymbol, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &CBtnInsertSymbol::OnClicked)
END_MESSAGE_MAP()

void CBtnInsertSymbol::OnClicked() {
  if (!m_pTarget || !m_pTarget->m_hWnd) return;
  COleRichEditCtrl& target = *m_pTarget;

  // The height of the text at the caret. A selection of mixed heights
  // reports none: its first character's height counts then.
  DWORD mask = 0, effects = 0;
  LONG height = 0;
  target.GetCharFormat(&mask, &effects, NULL, NULL, NULL, &height, FALSE);
  long start = 0, end = 0;
  RichEditGetSel(target, &start, &end);
  if (!(mask & CFM_SIZE) && end > start) {
    target.SetSel(start, start + 1);
    mask = 0;
    target.GetCharFormat(&mask, &effects, NULL, NULL, NULL, &height, FALSE);
    target.SetSel(start, end);
  }

  int increase = 0;
  if (m_pOwner) {
    if (m_pOwner->m_hWnd) m_pOwner->UpdateData(TRUE);
    increase = m_pOwner->GetHeightIncrease();
  }

  CString symbol;
  GetWindowText(symbol);
  RichEditReplaceSelection(target, symbol);
  const long length = symbol.IsEmpty() ? 0 : 1;
  target.SetSel(start, start + length);
  target.SetFontName("Symbol", FALSE);
  target.SetFontSize(height + 20 * increase, FALSE);
  // Typing goes on in "Arial" at the old height. The size is set for the
  // caret alone: the control's word-wise size change would take the
  // symbol back to the old height when it touches a word.
  target.SetSel(start + length, start + length);
  target.SetFontName("Arial", FALSE);
  CHARFORMAT2 caret = {};
  caret.cbSize = sizeof caret;
  caret.dwMask = CFM_SIZE;
  caret.yHeight = height;
  target.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&caret));
}
