// The special-character window: its buttons, the place it opens at and the
// height increase it keeps between editor sessions.
#include <OleRichEditCtrl.h>
#include <PagixDlgSymbol.h>
#include <RegSettings.h>
#include <qortest.h>
#include <qwincmnctl.h>
#include <qwinui.h>

#include <gtest/gtest.h>

namespace test_pagixdlgsymbol {

class SymbolWindowTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "QorSymbolWindowHost";
    RegisterClassA(&wc);
    m_host = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200), CWnd::FromHandle(m_host), 9));
  }
  void TearDown() override {
    m_edit.DestroyWindow();
    DestroyWindow(m_host);
    QorTestFolder::TearDown();
  }
  void Open(CPagixDlgSymbol& window) {
    window.m_pTarget = &m_edit;
    ASSERT_TRUE(window.Create(IDD_PAGIX_SYMBOL, CWnd::FromHandle(m_host)));
    window.ShowWindow(SW_SHOW);
  }
  static CPoint TopLeft(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect.TopLeft();
  }
  static int Stored(const char* name) {
    int value = -100;
    CRegSettings::GetGlobal().GetInt("Pagix", name, &value, -100);
    return value;
  }

  HWND m_host = NULL;
  COleRichEditCtrl m_edit;
};

TEST_F(SymbolWindowTest, ButtonsShowTheirCharacterAndInsertIntoTheEditorsText) {
  CPagixDlgSymbol window;
  Open(window);
  const struct {
    int index;
    const char* text;
  } cases[] = {{0, "a"}, {25, "z"}, {26, "A"}, {51, "Z"}, {52, "\xC2\xA1"}, {143, "\xC3\xBC"}, {144, "^"}};
  for (const auto& c : cases) {
    CString text;
    window.m_Buttons[c.index].GetWindowText(text);
    EXPECT_EQ(text, c.text) << c.index;
    EXPECT_EQ(window.m_Buttons[c.index].GetDlgCtrlID(), IDC_SYMBOL_FIRST + c.index);
  }
  LOGFONT face = {};
  ASSERT_NE(window.m_Buttons[7].GetFont(), nullptr);
  window.m_Buttons[7].GetFont()->GetLogFont(&face);
  EXPECT_STREQ(face.lfFaceName, "Symbol");

  ASSERT_TRUE(QorClick(window.m_hWnd, IDC_SYMBOL_FIRST + 144));
  ASSERT_TRUE(QorClick(window.m_hWnd, IDC_SYMBOL_FIRST + 52));
  CString text;
  m_edit.GetWindowText(text);
  EXPECT_EQ(text.Left(3), "^\xC2\xA1");
  window.DestroyWindow();
}

TEST_F(SymbolWindowTest, TheNextEditorOpensTheWindowWhereItWasLeftWithItsIncrease) {
  {
    CPagixDlgSymbol window;
    Open(window);
    EXPECT_EQ(TopLeft(window), CPoint(300, 200));
    EXPECT_EQ(window.GetHeightIncrease(), 2);
    // The spin control stops at 32.
    ASSERT_TRUE(QorClickSpin(window.m_Spin.m_hWnd, true, 40));
    window.MoveWindow(120, 80, 100, 100);
    window.DestroyWindow();
    EXPECT_EQ(Stored("symbolDlgPosX"), 120);
    EXPECT_EQ(Stored("symbolDlgPosY"), 80);
    EXPECT_EQ(Stored("symbolH"), 32);
  }
  CPagixDlgSymbol again;
  Open(again);
  EXPECT_EQ(TopLeft(again), CPoint(120, 80));
  EXPECT_EQ(again.GetHeightIncrease(), 32);
  ASSERT_TRUE(QorClickSpin(again.m_Spin.m_hWnd, false, 40));
  again.DestroyWindow();
  EXPECT_EQ(Stored("symbolH"), 0);
}

TEST_F(SymbolWindowTest, AStoredIncreaseOutsideTheSpinRangeReadsAsTwo) {
  for (int stored : {-1, 0, 32, 33, 1000}) {
    CRegSettings::GetGlobal().SetInt("Pagix", "symbolH", stored);
    CPagixDlgSymbol window;
    Open(window);
    EXPECT_EQ(window.GetHeightIncrease(), stored < 0 || stored > 32 ? 2 : stored) << stored;
    window.DestroyWindow();
  }
}

TEST_F(SymbolWindowTest, EnterKeepsTheWindowAndEscapeHidesIt) {
  CPagixDlgSymbol window;
  Open(window);
  window.GetDlgItem(IDC_SYMBOL_HEIGHT)->SetFocus();
  QorPressKey(NULL, VK_RETURN);
  EXPECT_TRUE(window.IsWindowVisible());
  window.GetDlgItem(IDC_SYMBOL_HEIGHT)->SetFocus();
  QorPressKey(NULL, VK_ESCAPE);
  EXPECT_TRUE(IsWindow(window.m_hWnd));
  EXPECT_FALSE(window.IsWindowVisible());
  window.DestroyWindow();
}

}  // namespace test_pagixdlgsymbol
