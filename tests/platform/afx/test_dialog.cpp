#include <afxwin.h>
#include <afxfixture.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum {
  IDD_ASK = 9100,        // the fixture module has a template of this id too
  IDD_TIMED = 9101,
  IDD_PAGE = 9102,
  IDD_SHARED = 9150,
  IDD_MISSING = 9199,
  IDC_VALUE = 1001,
  IDC_THIRD = 3,
};

const QOR_DLGITEM kAskItems[] = {
    {IDC_VALUE, "Edit", "", 5, 5, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 5, 25, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Cancel", 50, 25, 40, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_THIRD, "Button", "Third", 95, 25, 40, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kDialogTemplates[] = {
    {IDD_ASK, "Test dialog", 0, 0, 140, 45, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "MS Sans Serif", 8, kAskItems,
     sizeof kAskItems / sizeof kAskItems[0]},
    {IDD_TIMED, "Timed", 0, 0, 100, 30, WS_POPUP | WS_CAPTION, 0, "MS Sans Serif", 8, NULL, 0},
    {IDD_PAGE, "", 0, 0, 100, 30, WS_CHILD | DS_CONTROL, 0, "MS Sans Serif", 8, NULL, 0},
};
AfxDialogTemplateRegistrar s_dialogTemplates(AfxGetStaticModuleState(), kDialogTemplates);

class CAskDlg : public CDialog {
 public:
  explicit CAskDlg(CWnd* parent = NULL) : CDialog(IDD_ASK, parent) {}
  int m_value = 5;
  std::vector<std::string> log;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_VALUE, m_value); }
  BOOL OnInitDialog() override {
    log.push_back("init");
    return CDialog::OnInitDialog();
  }
  void OnOK() override {
    log.push_back("ok");
    CDialog::OnOK();
  }
  void OnCancel() override {
    log.push_back("cancel");
    CDialog::OnCancel();
  }
  afx_msg void OnThird() { EndDialog(IDC_THIRD); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskDlg, CDialog)
  ON_BN_CLICKED(IDC_THIRD, &CAskDlg::OnThird)
END_MESSAGE_MAP()

// Ends itself when its timer fires.
class CTimedDlg : public CDialog {
 public:
  CTimedDlg() : CDialog(IDD_TIMED) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(1, 500);
    return TRUE;
  }
  afx_msg void OnTimer(UINT_PTR id) {
    KillTimer(id);
    EndDialog(7);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimedDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

using DialogTest = QorTestFolder;

TEST_F(DialogTest, ScriptedClicksEndAModalDialogWithTheirId) {
  struct Case {
    int control;
    int expected;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {IDOK, IDOK, {"init", "ok"}},
      {IDCANCEL, IDCANCEL, {"init", "cancel"}},
      {IDC_THIRD, IDC_THIRD, {"init"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    CQorUIDriver& driver = CQorUIDriver::Instance();
    driver.Reset();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    bool ownerEnabledInside = true;
    driver.ScriptDialog(
        [&](HWND dialog) {
          ownerEnabledInside = owner.IsWindowEnabled();
          QorTypeText(dialog, IDC_VALUE, "42");
          QorClick(dialog, c.control);
        },
        IDD_ASK);
    CAskDlg dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), c.expected);
    EXPECT_EQ(dlg.log, c.log);
    EXPECT_EQ(dlg.m_value, c.control == IDOK ? 42 : 5);   // only OK saves
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);   // destroyed after the loop
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_TRUE(driver.Dialogs()[0].modal);
    EXPECT_EQ(driver.Dialogs()[0].result, c.expected);
  }
}

TEST_F(DialogTest, WithoutScriptTheDialogEndsCancelled) {
  CAskDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.log, std::vector<std::string>{"init"});   // closed, not cancelled through OnCancel
}

TEST_F(DialogTest, KeysReachOnOKAndOnCancelThroughTheDialogManager) {
  CQorUIDriver::Instance().ScriptDialog([](HWND) { QorPressKey(NULL, VK_ESCAPE); });
  CAskDlg escaped;
  EXPECT_EQ(escaped.DoModal(), IDCANCEL);
  EXPECT_EQ(escaped.log, (std::vector<std::string>{"init", "cancel"}));

  CQorUIDriver::Instance().ScriptDialog([](HWND) { QorPressKey(NULL, VK_RETURN); });
  CAskDlg entered;
  EXPECT_EQ(entered.DoModal(), IDOK);
  EXPECT_EQ(entered.log, (std::vector<std::string>{"init", "ok"}));
}

TEST_F(DialogTest, AFailedExchangeKeepsTheDialogOpen) {
  CQorUIDriver& driver = CQorUIDriver::Instance();
  HWND focusAfterFailure = NULL;
  driver.ScriptDialog([&](HWND dialog) {
    QorTypeText(dialog, IDC_VALUE, "abc");
    QorClick(dialog, IDOK);
    focusAfterFailure = ::GetFocus() == ::GetDlgItem(dialog, IDC_VALUE) ? dialog : NULL;
    QorTypeText(dialog, IDC_VALUE, "12");
    QorClick(dialog, IDOK);
  });
  CAskDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_value, 12);
  EXPECT_NE(focusAfterFailure, nullptr);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].text, "Please enter an integer.");
}

TEST_F(DialogTest, ADialogEndsItselfWhenTheClockPassesItsTimer) {
  bool endedEarly = true;
  CQorUIDriver::Instance().ScriptDialog([&](HWND dialog) {
    CQorUIDriver::Instance().AdvanceClock(400);
    endedEarly = ::QorDialogEnded(dialog, NULL);
    CQorUIDriver::Instance().AdvanceClock(200);
  });
  CTimedDlg dlg;
  EXPECT_EQ(dlg.DoModal(), 7);
  EXPECT_FALSE(endedEarly);
}

TEST_F(DialogTest, ModelessDialogsLoadTheirControls) {
  CAskDlg dlg;
  dlg.m_value = 17;
  ASSERT_TRUE(dlg.Create(IDD_ASK));
  CString text;
  dlg.GetDlgItemText(IDC_VALUE, text);
  EXPECT_EQ(text, "17");
  EXPECT_EQ(dlg.log, std::vector<std::string>{"init"});
  EXPECT_STREQ(dlg.GetRuntimeClass()->m_lpszClassName, "CDialog");   // no run-time class of its own
  EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
  CRect units(0, 0, 4, 8);
  dlg.MapDialogRect(&units);
  EXPECT_EQ(units, CRect(0, 0, 6, 13));

  // The dialog's own click reaches its map; a modeless EndDialog hides it.
  dlg.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QorClick(dlg.m_hWnd, IDC_THIRD));
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, TemplatesBelongToTheirModule) {
  CDialog ours(IDD_ASK);
  ASSERT_TRUE(ours.Create(IDD_ASK));
  CString caption;
  ours.GetWindowText(caption);
  EXPECT_EQ(caption, "Test dialog");
  EXPECT_EQ(AfxFixtureDialogCaption(IDD_ASK), "Fixture dialog");
  EXPECT_EQ(AfxFixtureDialogCaption(IDD_TIMED), "<none>");   // only the program has it

  // The platform's templates serve every module that lacks its own.
  static const QOR_DLGTEMPLATE shared = {IDD_SHARED, "Shared", 0, 0, 50, 20, WS_POPUP, 0, NULL, 0, NULL, 0};
  static AfxDialogTemplateRegistrar registrar(AfxGetPlatformModuleState(), shared);
  EXPECT_EQ(AfxFixtureDialogCaption(IDD_SHARED), "Shared");

  // Default answers of the host are kept per module.
  AFX_MODULE_STATE* fixture = AfxFixtureModuleState();
  CQorUIDriver::Instance().SetDialogDefaultAnswer(IDD_ASK, IDC_THIRD, fixture->m_hCurrentInstanceHandle);
  EXPECT_EQ(AfxFixtureDoModal(IDD_ASK), IDC_THIRD);
  CAskDlg mine;
  EXPECT_EQ(mine.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, AMissingTemplateFailsCleanly) {
  CDialog dlg(IDD_MISSING);
  EXPECT_FALSE(dlg.Create(IDD_MISSING));
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_TRUE(CQorUIDriver::Instance().Dialogs().empty());
}

// An application that sees every message of the modal loop first.
class CKeyWatchApp : public CWinApp {
 public:
  CKeyWatchApp() : CWinApp("Watch") {}
  std::vector<UINT> keys;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) keys.push_back(static_cast<UINT>(pMsg->wParam));
    return CWinApp::PreTranslateMessage(pMsg);
  }
};

TEST_F(DialogTest, TheMainWindowOwnsDialogsWithoutParent) {
  CKeyWatchApp app;
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
  app.m_pMainWnd = &main;

  CDialog page(IDD_PAGE);
  ASSERT_TRUE(page.Create(IDD_PAGE));   // a child page: the main window is its parent
  EXPECT_EQ(page.GetParent(), &main);
  EXPECT_EQ(CWnd::GetSafeOwner(NULL), &main);

  bool mainEnabledInside = true;
  CQorUIDriver::Instance().ScriptDialog([&](HWND) {
    mainEnabledInside = main.IsWindowEnabled();
    QorPressKey(NULL, VK_ESCAPE);   // the application sees it, then the dialog
  });
  CAskDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "cancel"}));
  EXPECT_FALSE(mainEnabledInside);
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(app.keys, std::vector<UINT>{VK_ESCAPE});
  app.m_pMainWnd = NULL;
}

// A plug-in's module has no main window: a dialog opened without a parent
// belongs to the active window (the host's frame, or the pop-up open over
// it), which takes no input while the dialog is open.
TEST_F(DialogTest, TheActiveWindowOwnsDialogsWithoutParentOrMainWindow) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
  ASSERT_EQ(AfxGetMainWnd(), nullptr);
  frame.SetActiveWindow();
  EXPECT_EQ(CWnd::GetSafeOwner(NULL), &frame);

  bool frameEnabledInside = true;
  HWND ownerInside = NULL;
  CQorUIDriver::Instance().ScriptDialog([&](HWND dialog) {
    frameEnabledInside = frame.IsWindowEnabled();
    ownerInside = ::GetWindow(dialog, GW_OWNER);
    ::EndDialog(dialog, IDCANCEL);
  });
  CAskDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(frameEnabledInside);
  EXPECT_EQ(ownerInside, frame.m_hWnd);
  EXPECT_TRUE(frame.IsWindowEnabled());

  // A message box alike.
  frame.SetActiveWindow();
  CQorUIDriver::Instance().ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(AfxMessageBox("Sicher?", MB_YESNO), IDNO);
  ASSERT_FALSE(CQorUIDriver::Instance().MessageBoxes().empty());
  EXPECT_EQ(CQorUIDriver::Instance().MessageBoxes().back().owner, frame.m_hWnd);
}

// A modal pop-up whose template puts it at (0, 0) opens centred over its
// owner, wherever the owner stands, also when the owner is a page (the
// owner is then the page's top-level window); a modeless one keeps its
// place beside an enabled owner, and one that its OnInitDialog moved stays
// where it went.
class CMovedAskDlg : public CAskDlg {
 public:
  explicit CMovedAskDlg(CWnd* parent) : CAskDlg(parent) {}

 protected:
  BOOL OnInitDialog() override {
    CAskDlg::OnInitDialog();
    SetWindowPos(NULL, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
  }
};

TEST_F(DialogTest, PopUpsOpenCentredOverTheirOwner) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 200, 600,
                             400, NULL, NULL));
  CDialog page(IDD_PAGE, &owner);
  ASSERT_TRUE(page.Create(IDD_PAGE, &owner));
  page.SetWindowPos(NULL, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  auto centre = [](HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const POINT ownerCentre = centre(owner.m_hWnd);
  for (CWnd* parent : {static_cast<CWnd*>(&owner), static_cast<CWnd*>(&page)}) {
    POINT at{};
    CQorUIDriver::Instance().ScriptDialog([&](HWND dialog) {
      at = centre(dialog);
      QorClick(dialog, IDCANCEL);
    });
    CAskDlg dlg(parent);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_NEAR(at.x, ownerCentre.x, 1) << (parent == &owner ? "owner" : "page");
    EXPECT_NEAR(at.y, ownerCentre.y, 1) << (parent == &owner ? "owner" : "page");
  }
  {
    RECT r{};
    CQorUIDriver::Instance().ScriptDialog([&](HWND dialog) {
      ::GetWindowRect(dialog, &r);
      QorClick(dialog, IDCANCEL);
    });
    CMovedAskDlg moved(&owner);
    EXPECT_EQ(moved.DoModal(), IDCANCEL);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 9);
  }
  CAskDlg modeless(&owner);
  ASSERT_TRUE(modeless.Create(IDD_ASK, &owner));
  RECT r{}, client{};
  modeless.GetWindowRect(&r);
  owner.GetClientRect(&client);
  owner.ClientToScreen(&client);
  EXPECT_EQ(r.left, client.left);   // the template's (0, 0) in the owner's client area
  EXPECT_EQ(r.top, client.top);
  modeless.DestroyWindow();
  page.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace
