/*
 * Builds and runs the symbol palette: a template generated at start-up with one push button per
 * symbol in two groups, plus a height field with a spin control. OnInitDialog points each button
 * at the target editor, gives it the Symbol font and its character, and puts the window where it
 * last stood. OnDestroy stores the position and the height increase. Cancel only hides the window
 * and tells the owner it is no longer wanted.
 */
#include "PagixDlgSymbol.h"

#include "PagixSubDlg.h"
#include "PagixTexts.h"

#include <FontCache.h>
#include <RegSettings.h>
#include <linguor.h>

#include <vector>

IMPLEMENT_DYNAMIC(CPagixDlgSymbol, CDialog)

BEGIN_MESSAGE_MAP(CPagixDlgSymbol, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace pagixdlgsymbol {

constexpr int kGreekCount = 52;
constexpr int kPerRow = 13;
constexpr short kCell = 14;
// 52 / 13 gives four full rows of Greek buttons. The special rows round up, so any remainder gets
// a row of its own.
constexpr int kGreekRows = kGreekCount / kPerRow;
constexpr int kSpecialRows = (kSymbolButtonCount - kGreekCount + kPerRow - 1) / kPerRow;
constexpr short kGreekTop = 5;
// The Greek group starts at 5 and the special group at 5 + 14 + 4 * 14 + 6 = 81.
constexpr short kSpecialTop = kGreekTop + 14 + kGreekRows * kCell + 6;
constexpr short kHeightTop = kSpecialTop + 14 + kSpecialRows * kCell + 8;

std::vector<QOR_DLGITEM> MakeSymbolItems() {
  std::vector<QOR_DLGITEM> items;
  items.push_back({0xFFFF, "Button", "Griechische Buchstaben", 5, kGreekTop, 194, short(12 + kGreekRows * kCell),
                   BS_GROUPBOX, 0});
  items.push_back({0xFFFF, "Button", "Sonderzeichen", 5, kSpecialTop, 194, short(12 + kSpecialRows * kCell),
                   BS_GROUPBOX, 0});
  for (int i = 0; i < kSymbolButtonCount; ++i) {
    const bool greek = i < kGreekCount;
    const int slot = greek ? i : i - kGreekCount;
    const short top = greek ? kGreekTop : kSpecialTop;
    // Buttons sit on a 14-unit grid: slot 14 of a group lands in column 1, row 1, at x = 25 and y
    // = top + 24.
    items.push_back({UINT(IDC_SYMBOL_FIRST + i), "Button", "", short(11 + (slot % kPerRow) * kCell),
                     short(top + 10 + (slot / kPerRow) * kCell), kCell, kCell, BS_PUSHBUTTON | WS_TABSTOP, 0});
  }
  items.push_back({0xFFFF, "Static", "Texthöhe der Sonderzeichen vergrößern um ", 5, short(kHeightTop + 2), 150, 10,
                   SS_LEFT, 0});
  items.push_back({IDC_SYMBOL_HEIGHT, "Edit", "", 155, kHeightTop, 25, 12,
                   ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0});
  items.push_back({IDC_SYMBOL_SPIN, UPDOWN_CLASSA, "", 180, kHeightTop, 10, 12,
                   UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0});
  return items;
}

// Built once at static initialisation and kept alive, since the template points into this vector's
// storage.
const std::vector<QOR_DLGITEM> kSymbolItems = MakeSymbolItems();
const QOR_DLGTEMPLATE kSymbolTemplate = {IDD_PAGIX_SYMBOL,
                                         "  Sonderzeichen einfügen",
                                         0,
                                         0,
                                         204,
                                         short(kHeightTop + 18),
                                         WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                         0,
                                         "MS Sans Serif",
                                         8,
                                         kSymbolItems.data(),
                                         kSymbolItems.size()};
AfxDialogTemplateRegistrar s_symbolTemplate(AfxGetStaticModuleState(), kSymbolTemplate);

// The stored increase; a value the spin control cannot show reads as the
// default.
int StoredHeightIncrease() {
  int value = 2;
  CRegSettings::GetGlobal().GetInt("Pagix", "symbolH", &value, 2);
  // Values outside 0..32, the spin control's range, fall back to 2.
  return value < 0 || value > 32 ? 2 : value;
}

}  // namespace pagixdlgsymbol

CPagixDlgSymbol::CPagixDlgSymbol(CWnd* parent) : CDialog(IDD_PAGIX_SYMBOL, parent) {}

CString CPagixDlgSymbol::ButtonText(int index) {
  unsigned code = 0;
  // Buttons 0..25 get a..z and 26..51 get A..Z. The ones after that get consecutive codes from
  // 0xA1, and the last one gets '^'.
  if (index < 26)
    code = 'a' + index;
  else if (index < 52)
    code = 'A' + (index - 26);
  else if (index < kSymbolButtonCount - 1)
    code = 0xA1 + (index - 52);
  else
    code = '^';
  char text[3] = {};
  if (code < 0x80) {
    text[0] = char(code);
  } else {
    text[0] = char(0xC0 | (code >> 6));
    text[1] = char(0x80 | (code & 0x3F));
  }
  return CString(text);
}

void CPagixDlgSymbol::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SYMBOL_SPIN, m_Spin);
  DDX_Text(pDX, IDC_SYMBOL_HEIGHT, m_nHeightIncrease);
  for (int i = 0; i < kSymbolButtonCount; ++i) DDX_Control(pDX, IDC_SYMBOL_FIRST + i, m_Buttons[i]);
}

BOOL CPagixDlgSymbol::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "DlgSymbol", m_hWnd);

  // Without a target that was set, the buttons get the owner's editor as their target.
  if (!m_pTarget && m_pOwner) m_pTarget = &m_pOwner->m_Editor;
  CFont* font = GetFontCache().GetFont("Symbol", FALSE, FALSE, 18, FW_NORMAL);
  for (int i = 0; i < kSymbolButtonCount; ++i) {
    CBtnInsertSymbol& button = m_Buttons[i];
    button.SetTarget(m_pTarget);
    button.SetOwner(this);
    if (font) button.SetFont(font);
    button.SetWindowText(ButtonText(i));
  }

  int x = 300, y = 200;
  CRegSettings& settings = CRegSettings::GetGlobal();
  settings.GetInt("Pagix", "symbolDlgPosX", &x, 300);
  settings.GetInt("Pagix", "symbolDlgPosY", &y, 200);
  // Only the position is restored, and SWP_NOSIZE keeps the template size. 300, 200 apply when
  // nothing is stored.
  SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The range is set before UpdateData pushes the value into the edit.
  m_Spin.SetRange(0, 32);
  m_nHeightIncrease = pagixdlgsymbol::StoredHeightIncrease();
  UpdateData(FALSE);
  return TRUE;
}

void CPagixDlgSymbol::OnCancel() {
  if (m_pOwner) m_pOwner->SetSymbolWindowWanted(FALSE);
  // Hiding instead of ending the dialog keeps the window and its buttons for the next time it is
  // shown.
  ShowWindow(SW_HIDE);
}

void CPagixDlgSymbol::OnDestroy() {
  // Takes the edit's current number into m_nHeightIncrease before it is stored as "symbolH".
  UpdateData(TRUE);
  CRect rect;
  GetWindowRect(&rect);
  CRegSettings& settings = CRegSettings::GetGlobal();
  settings.SetInt("Pagix", "symbolDlgPosX", rect.left);
  settings.SetInt("Pagix", "symbolDlgPosY", rect.top);
  settings.SetInt("Pagix", "symbolH", m_nHeightIncrease);
  CDialog::OnDestroy();
}
