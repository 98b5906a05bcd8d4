// CToolBar, accelerators and CButtonST in a dialog, driven as a person
// would: toolbar layout and states, a pressed button reaching the dialog's
// command handler, tooltip requests in both forms, keys with modifiers
// through the dialog's accelerator table, a picture button's bitmap.
#include <afxbtnst.h>
#include <afxcmn.h>
#include <afxext.h>
#include <afxwin.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test_toolbar_mfc {

// The command ids fall inside the two ON_COMMAND_RANGE spans of CBarDlg's map (11500 to 11560 and
// 40000 to 40060), so one handler logs all of them.
enum {
  IDD_BARS = 7401,
  IDR_FIRSTBAR = 7402,
  IDR_SECONDBAR = 7403,
  IDR_BROKENBAR = 7404,
  IDR_WIDEIDBAR = 7405,
  IDR_KEYS = 7406,
  IDC_BAREDIT = 4677,
  IDC_PICTURE = 1000,
  ID_CUT = 11529,
  ID_COPY = 11535,
  ID_BOLD = 11503,
  ID_ITALIC = 11504,
  ID_STYLEBOX = 11522,
  ID_LEFT = 11506,
  ID_RIGHT = 11509,
  ID_PRINTOUT = 40044,
};

// Each 0 becomes a separator, so the first bar has 8 items with separators at indices 0, 3 and 6,
// and ID_CUT starts after a 6-pixel gap.
const UINT kFirstBar[] = {0, ID_CUT, ID_COPY, 0, ID_BOLD, ID_ITALIC, 0, ID_PRINTOUT};
const UINT kSecondBar[] = {0, ID_STYLEBOX, 0, ID_LEFT, ID_RIGHT};
// The second id, 0x10000, is one past 0xFFFF and does not fit in 16 bits; the test expects loading
// this bar to fail.
const UINT kWideIdBar[] = {ID_CUT, 0x10000};
const AfxToolBarRegistrar s_firstBar(AfxGetStaticModuleState(), IDR_FIRSTBAR, kFirstBar);
const AfxToolBarRegistrar s_secondBar(AfxGetStaticModuleState(), IDR_SECONDBAR, kSecondBar);
const AfxToolBarRegistrar s_wideIdBar(AfxGetStaticModuleState(), IDR_WIDEIDBAR, kWideIdBar);
const struct BrokenBarRegistrar {
  // Two 4-byte UINTs make 8 bytes; registering 8 - 2 = 6 bytes leaves one and a half ids.
  BrokenBarRegistrar() {   // half an id: no whole number of ids
    static const UINT ids[] = {ID_CUT, ID_COPY};
    AfxGetStaticModuleState()->RegisterResource(RT_TOOLBAR, IDR_BROKENBAR, ids, sizeof ids - 2);
  }
} s_brokenBar;

// Ctrl+F5 and a plain S have no entry here, so the key test expects them to produce no command.
const ACCEL kKeys[] = {
    {FVIRTKEY | FNOINVERT, VK_F5, 11544},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_F5, 40052},
    {FVIRTKEY | FNOINVERT, VK_F9, 40034},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_RETURN, 40001},
    {FVIRTKEY | FALT | FNOINVERT, '0', 40036},
    {FVIRTKEY | FALT | FNOINVERT, '9', 40048},
    {FVIRTKEY | FALT | FNOINVERT, 'S', 40051},
};
// OnInitDialog loads this table by IDR_KEYS.
const AfxAcceleratorRegistrar s_keys(AfxGetStaticModuleState(), IDR_KEYS, kKeys);

// The edit control takes the keys in the accelerator test, and the BS_BITMAP button receives a
// bitmap in the picture test.
const QOR_DLGITEM kBarItems[] = {
    {IDC_BAREDIT, "Edit", "", 5, 40, 200, 60, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, 0},
    {IDC_PICTURE, "Button", "drucken", 5, 110, 75, 11, BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kBarTemplate = {IDD_BARS, "Leisten", 0, 0, 300, 140, WS_POPUP | WS_VISIBLE, 0,
                                      "MS Sans Serif", 8, kBarItems, std::size(kBarItems)};
const AfxDialogTemplateRegistrar s_barTemplate(AfxGetStaticModuleState(), kBarTemplate);

// ID_ITALIC has no entry, so its tooltip request gets an empty text.
const std::map<UINT, std::string> kTipTexts = {
    {ID_CUT, "[Strg-X] Ausschneiden"},
    {ID_COPY, "[Strg-C] Kopieren Zwischenablage"},
    {ID_BOLD, std::string(74, '-') + "Einf\xC3\xBCgen"},   // the ü lies across the 80-byte field's end
};

// Two toolbars over an editor; commands, tooltip requests and keys are logged.
class CBarDlg : public CDialog {
 public:
  CBarDlg() : CDialog(IDD_BARS) {}
  CToolBar m_first, m_second;
  CButtonST m_picture;
  // Stays NULL until OnInitDialog loads the table, and PreTranslateMessage skips the table while
  // it is NULL.
  HACCEL m_hAccel = NULL;
  // Chooses whether WindowProc answers the notify-format query with Unicode or ANSI, which decides
  // the tooltip request form the hover test expects.
  bool m_wide = false;
  std::vector<std::string> log;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The bar is created with an empty rectangle; RepositionBars below gives it its real place and
    // size.
    if (!m_first.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                          AFX_IDW_TOOLBAR) ||
        !m_first.LoadToolBar(IDR_FIRSTBAR))
      return FALSE;
    m_first.SetBarStyle(m_first.GetBarStyle() | CBRS_ALIGN_TOP | CBRS_TOOLTIPS);
    // Its id, AFX_IDW_TOOLBAR + 1, lies within the control bar id range, so RepositionBars stacks
    // this bar under the first one.
    if (!m_second.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0),
                           AFX_IDW_TOOLBAR + 1) ||
        !m_second.LoadToolBar(IDR_SECONDBAR))
      return FALSE;
    m_second.SetBarStyle(m_second.GetBarStyle() | CBRS_ALIGN_TOP | CBRS_TOOLTIPS);
    // Makes Bold and Italic check boxes, so pressing one toggles its checked state.
    for (UINT id : {ID_BOLD, ID_ITALIC}) m_first.SetButtonStyle(m_first.CommandToIndex(id), TBBS_CHECKBOX);
    m_first.GetToolBarCtrl().EnableButton(ID_PRINTOUT, FALSE);
    // Lays out every bar with an id in the control bar range along the client area's top edge.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    m_hAccel = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_KEYS));
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // Runs before the dialog's own handling, so a key in the table becomes a command and never
    // reaches the edit control as a character.
    if (m_hAccel && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
  }

 protected:
  // Called during CDialog's initialization; it connects m_picture to the IDC_PICTURE button.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_PICTURE, m_picture); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only the NF_QUERY form is answered here; everything else goes to CDialog.
    if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY) return m_wide ? NFR_UNICODE : NFR_ANSI;
    return CDialog::WindowProc(message, wParam, lParam);
  }
  afx_msg void OnBarCommand(UINT nID) { log.push_back("cmd " + std::to_string(nID)); }
  afx_msg void OnPicture() { log.push_back("picture"); }
  // Logs which form of request arrived and the id from idFrom, then answers with the matching text
  // or an empty one.
  afx_msg BOOL OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    log.push_back((pNMHDR->code == TTN_NEEDTEXTW ? "tipW " : "tipA ") + std::to_string(pNMHDR->idFrom));
    auto it = kTipTexts.find(static_cast<UINT>(pNMHDR->idFrom));
    QorSetToolTipText(pNMHDR, it == kTipTexts.end() ? "" : it->second.c_str());
    *pResult = 0;
    // TRUE stops routing, so the other _EX entries in the map never see this request.
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarDlg, CDialog)
  ON_COMMAND_RANGE(11500, 11560, &CBarDlg::OnBarCommand)
  ON_COMMAND_RANGE(40000, 40060, &CBarDlg::OnBarCommand)
  ON_BN_CLICKED(IDC_PICTURE, &CBarDlg::OnPicture)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CBarDlg::OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CBarDlg::OnToolTipText)
END_MESSAGE_MAP()

class ToolBars : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    // Creates the dialog modeless so each test can work on its windows directly.
    ASSERT_TRUE(dlg.Create(IDD_BARS));
  }
  void TearDown() override {
    // Destroys the dialog before the base TearDown runs, so the windows are gone first.
    dlg.DestroyWindow();
    QorTestFolder::TearDown();
  }
  // Maps a command id to its index and returns that button's rectangle.
  CRect Item(CToolBar& bar, UINT id) {
    CRect r;
    bar.GetItemRect(bar.CommandToIndex(id), &r);
    return r;
  }
  CBarDlg dlg;
};

TEST_F(ToolBars, LoadedBarsStackAtTheTopWithTheirButtons) {
  CToolBar& first = dlg.m_first;
  EXPECT_EQ(first.GetDlgCtrlID(), AFX_IDW_TOOLBAR);
  EXPECT_EQ(first.GetToolBarCtrl().GetButtonCount(), 8);
  EXPECT_EQ(first.GetCount(), 8);
  EXPECT_EQ(first.GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_TOOLTIPS), (DWORD)(CBRS_ALIGN_TOP | CBRS_TOOLTIPS));
  EXPECT_TRUE(first.GetStyle() & TBSTYLE_FLAT);
  // Flat separators are 6 pixels, buttons 23 x 22 two pixels below the top.
  EXPECT_EQ(Item(first, ID_CUT), CRect(6, 2, 29, 24));
  EXPECT_EQ(Item(first, ID_COPY), CRect(29, 2, 52, 24));
  EXPECT_EQ(Item(first, ID_BOLD), CRect(58, 2, 81, 24));
  EXPECT_EQ(first.GetItemID(3), 0u);
  EXPECT_EQ(first.GetButtonStyle(3), (UINT)TBBS_SEPARATOR);
  // The bars lie one below the other across the client area.
  CRect client, one, two;
  dlg.GetClientRect(&client);
  first.GetWindowRect(&one);
  dlg.m_second.GetWindowRect(&two);
  dlg.ScreenToClient(&one);
  dlg.ScreenToClient(&two);
  // Each bar is 26 pixels high, so the second one starts at 26 and ends at 52.
  EXPECT_TRUE(one == CRect(0, 0, client.Width(), 26)) << one.left << "," << one.top << "," << one.right << "," << one.bottom;
  EXPECT_TRUE(two == CRect(0, 26, client.Width(), 52)) << two.left << "," << two.top << "," << two.right << "," << two.bottom;
  // The room left, asked without moving anything.
  CRect left;
  // reposQuery only reports the room left below the bars (from 52 down) and moves nothing.
  dlg.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &left);
  EXPECT_EQ(left, CRect(0, 52, client.Width(), client.Height()));
  // A hidden bar takes no room.
  dlg.m_second.ShowWindow(SW_HIDE);
  dlg.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &left);
  EXPECT_EQ(left.top, 26);
}

TEST_F(ToolBars, StylesStatesAndAPlaceholderTurnedIntoRoom) {
  CToolBar& first = dlg.m_first;
  CToolBarCtrl& ctrl = first.GetToolBarCtrl();
  int bold = first.CommandToIndex(ID_BOLD);
  EXPECT_EQ(first.GetButtonStyle(bold), (UINT)TBBS_CHECKBOX);
  ctrl.CheckButton(ID_BOLD, TRUE);
  // CheckButton on the control shows up in the bar's style as TBBS_CHECKED.
  EXPECT_EQ(first.GetButtonStyle(bold), (UINT)(TBBS_CHECKBOX | TBBS_CHECKED));
  EXPECT_TRUE(ctrl.IsButtonChecked(ID_BOLD));
  EXPECT_EQ(first.GetButtonStyle(first.CommandToIndex(ID_PRINTOUT)), (UINT)TBBS_DISABLED);
  EXPECT_FALSE(ctrl.IsButtonEnabled(ID_PRINTOUT));
  // The style box's placeholder becomes a separator 90 pixels wide that keeps
  // its id; what follows moves along.
  CToolBar& second = dlg.m_second;
  int box = second.CommandToIndex(ID_STYLEBOX);
  second.SetButtonInfo(box, ID_STYLEBOX, TBBS_SEPARATOR, 90);
  // A leading 6-pixel separator plus the 90-pixel one give 6 to 96, and the next separator puts
  // LEFT at 102.
  EXPECT_EQ(Item(second, ID_STYLEBOX), CRect(6, 2, 96, 24));
  EXPECT_EQ(Item(second, ID_LEFT).left, 102);
  UINT id = 0, style = 0;
  int image = 0;
  second.GetButtonInfo(box, id, style, image);
  EXPECT_EQ(id, (UINT)ID_STYLEBOX);
  EXPECT_EQ(style, (UINT)TBBS_SEPARATOR);
  // For a separator, the image argument returns its width.
  EXPECT_EQ(image, 90);
  // Malformed resources leave the buttons as they were.
  EXPECT_FALSE(second.LoadToolBar(IDR_BROKENBAR));
  EXPECT_FALSE(second.LoadToolBar(IDR_WIDEIDBAR));
  EXPECT_FALSE(second.LoadToolBar(9999));
  // The broken bar, the bar with the wide id and the missing resource 9999 all fail, and the
  // second bar keeps its 5 items.
  EXPECT_EQ(second.GetToolBarCtrl().GetButtonCount(), 5);
}

TEST_F(ToolBars, PressedButtonsReachTheDialogsCommandHandlers) {
  CToolBar& first = dlg.m_first;
  EXPECT_TRUE(QorPressToolBarButton(first.m_hWnd, ID_CUT));
  EXPECT_TRUE(QorPressToolBarButton(first.m_hWnd, ID_BOLD));
  EXPECT_TRUE(first.GetToolBarCtrl().IsButtonChecked(ID_BOLD));   // the check state follows the press
  // A disabled button sends no command and the press reports FALSE, so the log holds three
  // entries, not four.
  EXPECT_FALSE(QorPressToolBarButton(first.m_hWnd, ID_PRINTOUT));  // disabled
  EXPECT_TRUE(QorPressToolBarButton(dlg.m_second.m_hWnd, ID_RIGHT));
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"cmd 11529", "cmd 11503", "cmd 11509"}));
}

TEST_F(ToolBars, ToolTipsAskTheDialogByCommandIdInBothForms) {
  struct Row {
    bool wide;
    UINT id;
    std::string shown;
  } rows[] = {
      {false, ID_CUT, "[Strg-X] Ausschneiden"},
      {true, ID_COPY, "[Strg-C] Kopieren Zwischenablage"},
      {false, ID_BOLD, std::string(74, '-') + "Einf"},   // 79 bytes would split the ü: cut before it
      {true, ID_BOLD, std::string(74, '-') + "Einf\xC3\xBCgen"},   // the wide field holds it all
      {false, ID_ITALIC, ""},
  };
  for (const Row& row : rows) {
    // Switches the answer to the notify-format query before each hover, so the dialog logs tipW or
    // tipA.
    dlg.m_wide = row.wide;
    dlg.log.clear();
    EXPECT_EQ(QorHoverToolBarButton(dlg.m_first.m_hWnd, row.id), row.shown) << row.id;
    EXPECT_EQ(dlg.log, (std::vector<std::string>{(row.wide ? "tipW " : "tipA ") + std::to_string(row.id)}));
  }
  // Without CBRS_TOOLTIPS the bar's tooltip stays quiet.
  dlg.m_first.SetBarStyle(dlg.m_first.GetBarStyle() & ~CBRS_TOOLTIPS);
  dlg.log.clear();
  EXPECT_EQ(QorHoverToolBarButton(dlg.m_first.m_hWnd, ID_CUT), "");
  EXPECT_TRUE(dlg.log.empty());
}

TEST_F(ToolBars, PictureButtonKeepsItsBitmapAndClicks) {
  CButtonST& picture = dlg.m_picture;
  EXPECT_TRUE(picture.IsKindOf(RUNTIME_CLASS(CButton)));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(16, 14, 1, 24, NULL));
  // SetBitmap returns the previous bitmap, which is NULL for a fresh button.
  EXPECT_EQ(picture.SetBitmap((HBITMAP)bitmap.GetSafeHandle()), (HBITMAP)NULL);
  EXPECT_EQ(picture.GetBitmap(), (HBITMAP)bitmap.GetSafeHandle());
  EXPECT_EQ((HBITMAP)picture.SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0), (HBITMAP)bitmap.GetSafeHandle());
  EXPECT_TRUE(QorClick(dlg.m_hWnd, IDC_PICTURE));
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"picture"}));
  // Removes the bitmap from the button before the local CBitmap is destroyed at the end of the
  // test.
  picture.SetBitmap(NULL);
}

// ------------------------------------------------------------ accelerators

TEST(ToolBarKeys, KeysWithModifiersBecomeCommandsThroughTheTable) {
  // Resets the platform before and after the test, since this test does not use the fixture.
  QorPlatformResetForTests();
  struct Row {
    UINT vk;
    UINT modifiers;
    std::string logged;   // "" for none
  } rows[] = {
      {VK_F5, 0, "cmd 11544"},
      {VK_F5, QOR_KEY_SHIFT, "cmd 40052"},
      {VK_F5, QOR_KEY_CONTROL, ""},
      {VK_F9, 0, "cmd 40034"},
      {VK_RETURN, QOR_KEY_CONTROL, "cmd 40001"},
      {'0', QOR_KEY_ALT, "cmd 40036"},
      {'9', QOR_KEY_ALT, "cmd 40048"},
      {'S', QOR_KEY_ALT, "cmd 40051"},
      {'S', 0, ""},
  };
  CBarDlg dlg;
  std::string typed;
  std::vector<std::string> logged;
  // The script runs against the dialog that DoModal shows below, and ends it with IDOK.
  CQorUIDriver::Instance().ScriptDialog(
      [&](HWND hwnd) {
        HWND edit = ::GetDlgItem(hwnd, IDC_BAREDIT);
        ::SetFocus(edit);
        for (const Row& row : rows) {
          dlg.log.clear();
          EXPECT_TRUE(QorPressKey(edit, row.vk, row.modifiers));
          // Records the first logged command or "" for each key, and checks that no key logged
          // more than one.
          logged.push_back(dlg.log.empty() ? "" : dlg.log.front());
          EXPECT_LE(dlg.log.size(), 1u);
        }
        // 0x80 is none of the modifier flags the other rows use, and QorPressKey reports it as
        // failed.
        EXPECT_FALSE(QorPressKey(edit, VK_F5, 0x80));   // an unknown modifier
        char text[64] = "";
        ::GetWindowTextA(edit, text, sizeof text);
        typed = text;
        ::EndDialog(hwnd, IDOK);
      },
      IDD_BARS);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(logged.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(logged[i], rows[i].logged) << i;
  // Only the plain S reached the editor: the keys taken by the table made no
  // characters (no line break from Ctrl+Enter).
  EXPECT_EQ(typed, "s");
  QorPlatformResetForTests();
}

}  // namespace test_toolbar_mfc
