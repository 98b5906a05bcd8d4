// The variables page (grid or Pagix editor by the setting "bPagix"), the
// conversion of a read position's variables into its Pagix text while an
// editor is attached, and the symbol button with its window.
#include <BaseData.h>
#include <BtnInsertSymbol.h>
#include <DlgVarDef.h>
#include <OleRichEditCtrl.h>
#include <PagixDlgSymbol.h>
#include <PagixSubData.h>
#include <RegSettings.h>
#include <VarDef.h>
#include <qortest.h>
#include <qrdom.h>
#include <qwinui.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PagePosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

// A top-level window that hosts the page or the controls.
HWND MakeHost(const char* className) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, NULL, NULL, NULL, NULL);
}

void SetPagix(int on) { CRegSettings::GetGlobal().SetInt("", "bPagix", on); }

class DlgVarDefTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_host = MakeHost("QorVarDefHost");
    auto* variable = new CVarDef::CVarDefVariable;
    variable->desc = "Breite";
    variable->varName = "b";
    variable->val = 2.0;
    m_position.m_VarDef.AddEntry(variable);
    m_page.SetData(&m_position);
    ASSERT_TRUE(m_page.Create(IDD_DLG_VARDEF, CWnd::FromHandle(m_host)));
    m_page.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (m_page.m_hWnd) m_page.DestroyWindow();
    DestroyWindow(m_host);
    QorTestFolder::TearDown();
  }
  bool Shown(CWnd& wnd) { return wnd.m_hWnd && (wnd.GetStyle() & WS_VISIBLE); }

  HWND m_host = NULL;
  PagePosition m_position;
  CDlgVarDef m_page;
};

TEST_F(DlgVarDefTest, TheSettingChoosesTheEditorAtEveryUpdate) {
  EXPECT_EQ(m_position.m_Pagix.GetEditor(), &m_page.m_PagixDlg);
  EXPECT_EQ(m_page.m_PagixDlg.GetData(), &m_position.m_Pagix);
  EXPECT_EQ(m_page.m_Grid.GetData(), &m_position);

  SetPagix(0);
  EXPECT_TRUE(m_page.UpdateEditor(FALSE));
  EXPECT_TRUE(Shown(m_page.m_Grid));
  EXPECT_FALSE(Shown(m_page.m_PagixDlg));
  EXPECT_EQ(m_page.m_Grid.GetRowCount(), 3);
  EXPECT_EQ(m_page.m_Grid.GetText(1, 1), "Breite");

  // Switched on: the next showing brings the editor to the front, and a
  // storing update goes to the editor, not to the grid.
  SetPagix(1);
  m_page.m_Grid.SetText(1, 1, "Höhe");
  EXPECT_TRUE(m_page.UpdateEditor(TRUE));
  EXPECT_EQ(static_cast<CVarDef::CVarDefVariable*>(m_position.m_VarDef.GetEntry(0))->desc, "Breite");
  EXPECT_TRUE(m_page.UpdateEditor(FALSE));
  EXPECT_FALSE(Shown(m_page.m_Grid));
  EXPECT_TRUE(Shown(m_page.m_PagixDlg));
  // The editor follows the page while the setting is on.
  m_page.ShowWindow(SW_HIDE);
  EXPECT_FALSE(Shown(m_page.m_PagixDlg));
  m_page.ShowWindow(SW_SHOW);
  EXPECT_TRUE(Shown(m_page.m_PagixDlg));

  SetPagix(0);
  EXPECT_TRUE(m_page.UpdateEditor(TRUE));
  EXPECT_EQ(static_cast<CVarDef::CVarDefVariable*>(m_position.m_VarDef.GetEntry(0))->desc, "Höhe");
  m_page.UpdateEditor(FALSE);
  EXPECT_TRUE(Shown(m_page.m_Grid));
  EXPECT_FALSE(Shown(m_page.m_PagixDlg));
}

TEST_F(DlgVarDefTest, APageThatGoesOrTurnsToAnotherPositionDetachesItsEditor) {
  PagePosition other;
  m_page.SetData(&other);
  EXPECT_EQ(m_position.m_Pagix.GetEditor(), nullptr);
  EXPECT_EQ(other.m_Pagix.GetEditor(), &m_page.m_PagixDlg);
  {
    CDlgVarDef second;
    second.SetData(&m_position);
    EXPECT_EQ(m_position.m_Pagix.GetEditor(), &second.m_PagixDlg);
  }
  EXPECT_EQ(m_position.m_Pagix.GetEditor(), nullptr);
  m_page.SetData(&m_position);
}

TEST_F(DlgVarDefTest, EnterAndEscapeLeaveThePageOpen) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    m_page.SetFocus();
    QorPressKey(m_page.m_hWnd, key);
    EXPECT_TRUE(IsWindow(m_page.m_hWnd)) << key;
    EXPECT_TRUE(Shown(m_page)) << key;
  }
}

TEST_F(DlgVarDefTest, SizingPlacesBothEditorsInsideTheMargins) {
  m_page.MoveWindow(0, 0, 500, 300);
  CRect grid, editor;
  m_page.m_Grid.GetWindowRect(&grid);
  m_page.m_PagixDlg.GetWindowRect(&editor);
  m_page.ScreenToClient(&grid);
  m_page.ScreenToClient(&editor);
  EXPECT_EQ(grid, CRect(5, 5, 495, 295));
  EXPECT_EQ(editor, CRect(5, 1, 495, 295));
  m_page.MoveWindow(0, 0, 300, 200);
  m_page.m_Grid.GetWindowRect(&grid);
  m_page.ScreenToClient(&grid);
  EXPECT_EQ(grid, CRect(5, 5, 295, 195));
  // Laying out again registers nothing twice.
  m_page.LayoutControls();
  m_page.m_Grid.GetWindowRect(&grid);
  m_page.ScreenToClient(&grid);
  EXPECT_EQ(grid, CRect(5, 5, 295, 195));
}

TEST_F(DlgVarDefTest, ReadingConvertsTheVariablesOnlyForAnAttachedEditor) {
  int doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
  ASSERT_NE(doc, 0);
  m_position.WriteData(doc);
  SetPagix(1);

  PagePosition alone;   // no editor attached
  alone.m_hDoc = doc;
  alone.ReadData(doc);
  EXPECT_EQ(alone.m_VarDef.GetEntryCount(), 1);
  EXPECT_TRUE(alone.m_Pagix.IsEmpty());

  m_position.SetDefaults();
  m_position.m_hDoc = doc;
  m_position.ReadData(doc);
  EXPECT_FALSE(m_position.m_Pagix.IsEmpty());
  EXPECT_EQ(m_position.m_Pagix.converted, 1);
  EXPECT_NE(m_position.m_Pagix.GetText().GetText().Find("Breite"), -1);

  // With the setting off nothing is converted.
  SetPagix(0);
  m_position.SetDefaults();
  m_position.ReadData(doc);
  EXPECT_TRUE(m_position.m_Pagix.IsEmpty());
  m_position.m_hDoc = 0;
  QRDOM_CloseDoc(doc);
}

// The symbol button in a symbol window over a rich-edit control.
class SymbolButtonTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    setenv("QOR_COMMON_DATA_DIR", m_dir.OsPath().c_str(), 1);
    m_host = MakeHost("QorSymbolHost");
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200), CWnd::FromHandle(m_host), 9));
    m_symbols.m_pTarget = &m_edit;
    ASSERT_TRUE(m_symbols.Create(IDD_PAGIX_SYMBOL, CWnd::FromHandle(m_host)));
    m_symbols.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    m_symbols.DestroyWindow();
    m_edit.DestroyWindow();
    DestroyWindow(m_host);
    unsetenv("QOR_COMMON_DATA_DIR");
    QorTestFolder::TearDown();
  }
  void Load(const char* rtf) {
    CTextChunks text;
    text.SetText(rtf);
    m_edit.SetRtf(text, FALSE);
  }
  // Face and height (twips) of the character at a position.
  std::pair<CString, LONG> FormatAt(long pos) {
    m_edit.SetSel(pos, pos + 1);
    DWORD mask = 0, effects = 0;
    CString face;
    LONG height = 0;
    m_edit.GetCharFormat(&mask, &effects, NULL, NULL, &face, &height, FALSE);
    return {face, height};
  }
  void Click() { ASSERT_TRUE(QorClick(m_symbols.m_hWnd, kButton)); }

  static constexpr int kButton = 11570;
  HWND m_host = NULL;
  COleRichEditCtrl m_edit;
  CPagixDlgSymbol m_symbols;
  CBtnInsertSymbol& m_button = m_symbols.m_Buttons[0];   // "a", control 11570
};

TEST_F(SymbolButtonTest, SymbolIsLargerByTheIncreaseAndTypingGoesOnInArial) {
  Load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 abc def\\par}");
  EXPECT_EQ(m_symbols.GetHeightIncrease(), 2);
  m_edit.SetSel(3, 3);
  Click();
  CString text;
  m_edit.GetWindowText(text);
  EXPECT_EQ(text.Left(8), "abca def");
  EXPECT_EQ(FormatAt(3), std::make_pair(CString("Symbol"), LONG(240)));
  // The caret after the symbol types 10-point Arial.
  RichEditReplaceSelection(m_edit, "x");
  EXPECT_EQ(FormatAt(4), std::make_pair(CString("Arial"), LONG(200)));
  EXPECT_EQ(FormatAt(2), std::make_pair(CString("Arial"), LONG(200)));

  // The increase is read from the window's field when pressed.
  ASSERT_TRUE(QorTypeText(m_symbols.m_hWnd, IDC_SYMBOL_HEIGHT, "4"));
  m_edit.SetSel(0, 0);
  Click();
  EXPECT_EQ(m_symbols.GetHeightIncrease(), 4);
  EXPECT_EQ(FormatAt(0), std::make_pair(CString("Symbol"), LONG(280)));
}

TEST_F(SymbolButtonTest, SelectionIsReplacedAtItsFirstCharactersHeight) {
  Load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 a\\fs28 bc\\fs20  d\\par}");
  m_edit.SetSel(0, 3);   // 10 and 14 points
  Click();
  CString text;
  m_edit.GetWindowText(text);
  EXPECT_EQ(text.Left(3), "a d");
  EXPECT_EQ(FormatAt(0), std::make_pair(CString("Symbol"), LONG(240)));
}

TEST_F(SymbolButtonTest, WithoutTargetNothingHappens) {
  Load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 abc\\par}");
  m_button.SetTarget(nullptr);
  m_edit.SetSel(1, 1);
  Click();
  CString text;
  m_edit.GetWindowText(text);
  EXPECT_EQ(text, "abc\r\n");
}

}  // namespace
