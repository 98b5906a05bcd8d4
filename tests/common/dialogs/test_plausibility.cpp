// Plausibility messages, their dialog and its jump to the input field; the
// older text dialog; selecting tabs of the main dialog.
#include <MainDlgBase.h>
#include <PlauCtrlV2.h>
#include <PlausibilitaetDlg.h>
#include <QORTabCtrl.h>

#include <BaseData.h>
#include <ProgDB.h>

#include <qwinui.h>

#include "qorsnapshot.h"
#include "qortest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT IDD_TEST_MAIN = 9100;
constexpr int IDC_TABS = 100;
constexpr int IDC_PLAIN_TABS = 101;
constexpr int IDC_PRESS = 200;

const QOR_DLGITEM kMainItems[] = {
    {IDC_TABS, WC_TABCONTROLA, "", 0, 0, 200, 20, WS_TABSTOP, 0},
    {IDC_PLAIN_TABS, WC_TABCONTROLA, "", 0, 30, 200, 20, WS_TABSTOP, 0},
    {IDC_PRESS, "Button", "Belastung", 0, 60, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kMainTemplate = {IDD_TEST_MAIN, "Haupt", 0, 0, 210, 90, WS_POPUP | WS_CAPTION, 0,
                                       "MS Sans Serif", 8, kMainItems, 3};
AfxDialogTemplateRegistrar s_mainTemplate(AfxGetStaticModuleState(), kMainTemplate);

class CTestMainDlg : public CMainDlgBase {
 public:
  CTestMainDlg() : CMainDlgBase(IDD_TEST_MAIN) {}
  void ShowCurrentPage() override { ++pagesShown; }
  CQORTabCtrl m_tabs;
  CTabCtrl m_plain;
  int pagesShown = 0;
  int presses = 0;
  CBaseData* pages = nullptr;   // what the question before a save checks

 protected:
  CBaseData* PagesData() override { return pages; }
  CString NoNumberWords() const override { return "ist keine Zahl"; }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_TABS, m_tabs);
    DDX_Control(pDX, IDC_PLAIN_TABS, m_plain);
  }
  afx_msg void OnPress() { ++presses; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestMainDlg, CMainDlgBase)
  ON_BN_CLICKED(IDC_PRESS, &CTestMainDlg::OnPress)
END_MESSAGE_MAP()

class Plausibility : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(main.Create(IDD_TEST_MAIN));
    for (int id = 0; id < 4; ++id) {
      main.m_tabs.AddTab(id, "T");
      main.m_plain.InsertItem(id, "P");
    }
    main.m_tabs.SetCurSelId(1);
    main.m_plain.SetCurSel(1);
    main.pagesShown = 0;
  }
  void TearDown() override {
    main.DestroyWindow();
    QorTestFolder::TearDown();
  }
  // Runs the dialog on the list; `inside` sees it after its initialisation.
  INT_PTR Run(CPlauCtrlV2& list, std::function<void(HWND)> inside, CPlauCtrlV2::plauMessage* chosen = nullptr) {
    CQorUIDriver::Instance().ScriptDialog(inside, IDD_PLAU_DLG);
    CPlauCtrlV2::CPlauDlg dlg(nullptr);
    dlg.SetMessages(&list);
    INT_PTR result = dlg.DoModal();
    if (chosen) *chosen = dlg.GetSelectedMessage();
    return result;
  }
  static std::string Text(HWND dlg, int id) {
    char text[64] = "";
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
  }
  static bool Visible(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != FALSE; }
  static bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
  static HTREEITEM Root(HWND dlg) {
    return (HTREEITEM)SendMessage(GetDlgItem(dlg, IDC_PLAU_TREE), TVM_GETNEXTITEM, TVGN_ROOT, 0);
  }
  static int CountItems(HWND dlg) {
    int n = 0;
    HWND tree = GetDlgItem(dlg, IDC_PLAU_TREE);
    for (HTREEITEM i = Root(dlg); i; i = (HTREEITEM)SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)i))
      ++n;
    return n;
  }

  CTestMainDlg main;
};

TEST_F(Plausibility, CountsAndButtonsFollowErrorsAndWarnings) {
  struct Case {
    std::vector<int> kinds;
    std::string errors, warnings;
    bool cancelShown, startShown;
  } cases[] = {
      {{CPlauCtrlV2::kError, CPlauCtrlV2::kWarning, CPlauCtrlV2::kWarning}, "1", "2", true, false},
      {{CPlauCtrlV2::kWarning, CPlauCtrlV2::kWarning}, "0", "2", false, true},
      {{}, "0", "0", false, true},
  };
  for (const Case& c : cases) {
    CPlauCtrlV2 list;
    int n = 0;
    for (int kind : c.kinds) list.AddGridMessage(kind, CString("M") + std::to_string(n++).c_str(), -1, nullptr, -1, -1);
    Run(list, [&](HWND dlg) {
      EXPECT_EQ(Text(dlg, IDC_PLAU_ERRORS), c.errors);
      EXPECT_EQ(Text(dlg, IDC_PLAU_WARNINGS), c.warnings);
      EXPECT_EQ(Visible(dlg, IDCANCEL), c.cancelShown);
      EXPECT_EQ(Visible(dlg, IDC_PLAU_START), c.startShown);
      EXPECT_FALSE(Visible(dlg, IDOK));
      EXPECT_EQ(CountItems(dlg), static_cast<int>(c.kinds.size()));
    });
  }
}

TEST_F(Plausibility, EqualTextsShareAnItemAndTheLaterMessageWins) {
  CPlauCtrlV2 list;
  list.AddGridMessage(CPlauCtrlV2::kError, "Wand", -1, nullptr, -1, -1);
  list.AddGridMessage(CPlauCtrlV2::kWarning, "WAND", 2, nullptr, 3, 4);
  CPlauCtrlV2::plauMessage chosen;
  EXPECT_EQ(Run(list,
                [](HWND dlg) {
                  EXPECT_EQ(CountItems(dlg), 1);
                  EXPECT_TRUE(Enabled(dlg, IDC_PLAU_JUMP));
                  EXPECT_TRUE(QorClick(dlg, IDC_PLAU_JUMP));
                },
                &chosen),
            IDOK);
  EXPECT_EQ(chosen.kind, CPlauCtrlV2::kWarning);
  EXPECT_EQ(chosen.row, 3);
}

TEST_F(Plausibility, GroupItemsAndMessagesWithoutTargetKeepTheJumpDisabled) {
  CPlauCtrlV2 list;
  list.AddControlMessage(CPlauCtrlV2::kWarning, "Nur Steuerelement", -1, &main, true);
  list.AddGridMessage(CPlauCtrlV2::kWarning, "Gruppe\\Wert", 1, nullptr, -1, -1);
  EXPECT_FALSE(CPlauCtrlV2::HasTarget(list.GetMessageAt(0)));
  EXPECT_EQ(Run(list,
                [](HWND dlg) {
                  EXPECT_FALSE(Enabled(dlg, IDC_PLAU_JUMP)) << "first message has no target";
                  HWND tree = GetDlgItem(dlg, IDC_PLAU_TREE);
                  HTREEITEM group = (HTREEITEM)SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)Root(dlg));
                  HTREEITEM leaf = (HTREEITEM)SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)group);
                  EXPECT_TRUE(QorPickTreeItem(dlg, IDC_PLAU_TREE, leaf));
                  EXPECT_TRUE(Enabled(dlg, IDC_PLAU_JUMP));
                  EXPECT_TRUE(QorPickTreeItem(dlg, IDC_PLAU_TREE, group, true));   // double click
                  EXPECT_FALSE(Enabled(dlg, IDC_PLAU_JUMP)) << "a group item carries no message";
                }),
            IDCANCEL)
      << "the double click on the group did not end the dialog";
  main.m_tabs.SetCurSelId(3);
  list.m_pMainDlg = &main;
  list.m_pTabCtrl = &main.m_tabs;
  list.GotoMessageTarget(list.GetMessageAt(0));
  EXPECT_EQ(main.presses, 0);
  EXPECT_EQ(main.m_tabs.GetCurSelId(), 3);
}

TEST_F(Plausibility, JumpSelectsTheTabAndPressesTheControl) {
  CPlauCtrlV2 list;
  CWnd* button = main.GetDlgItem(IDC_PRESS);
  list.AddControlMessage(CPlauCtrlV2::kError, "Belastung fehlt", 2, button, true);
  list.GotoMessageTarget(list.GetMessageAt(0));
  EXPECT_EQ(main.presses, 0) << "without main dialog and tab control nothing happens";

  list.m_pMainDlg = &main;
  list.m_pTabCtrl = &main.m_tabs;
  list.GotoMessageTarget(list.GetMessageAt(0));
  EXPECT_EQ(main.m_tabs.GetCurSelId(), 2);
  EXPECT_EQ(main.pagesShown, 1);
  EXPECT_EQ(main.presses, 1);
  EXPECT_EQ(GetFocus(), button->GetSafeHwnd());
  EXPECT_THROW(list.GetMessageAt(1), std::out_of_range);
  EXPECT_THROW(list.GetMessageAt(-1), std::out_of_range);
}

// Two inputs that are no number and one other error: the question before a
// save names both inputs, not only the first; "Nein" goes to the first one.
class TwoNumbersThatAreNone : public CBaseData {
 public:
  CTestMainDlg* main = nullptr;
  bool CheckInput(CStringArray&, int) override { return true; }
  bool CheckPlausibility(CPlauCtrlV2* list, int) override {
    list->m_pMainDlg = main;
    list->m_pTabCtrl = &main->m_tabs;
    list->AddControlMessage(CPlauCtrlV2::kError, "NAGE Stockwerksh\xc3\xb6he h: \"nan\" ist keine Zahl", 2,
                            main->GetDlgItem(IDC_PRESS), true);
    list->AddGridMessage(CPlauCtrlV2::kError, "NAGE Wanddicke fehlt", 1, nullptr, -1, -1);
    list->AddControlMessage(CPlauCtrlV2::kError, "NAGE Dicke t: \"1e400\" ist keine Zahl", 3, nullptr, false);
    return false;
  }
};

TEST_F(Plausibility, TheQuestionBeforeASaveNamesEveryInputThatIsNoNumber) {
  TwoNumbersThatAreNone data;
  data.main = &main;
  main.pages = &data;
  CQorUIDriver& ui = CQorUIDriver::Instance();
  ui.ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(main.SendMessage(kQorAskBeforeSave), 1);
  ASSERT_EQ(ui.MessageBoxes().size(), 1u);
  const std::string question = ui.MessageBoxes()[0].text;
  EXPECT_NE(question.find("h: \"nan\" ist keine Zahl"), std::string::npos) << question;
  EXPECT_NE(question.find("t: \"1e400\" ist keine Zahl"), std::string::npos) << question;
  EXPECT_EQ(question.find("Wanddicke"), std::string::npos) << question;
  EXPECT_EQ(main.m_tabs.GetCurSelId(), 2) << "Nein goes to the first input named";
  EXPECT_EQ(main.presses, 1);

  ui.ScriptMessageBoxAnswer(IDYES);
  EXPECT_EQ(main.SendMessage(kQorAskBeforeSave), 0) << "Ja saves as typed";
  main.pages = nullptr;
}

TEST_F(Plausibility, SelectTabByIdOrIndex) {
  struct Case {
    bool qor;
    int tab;
    int shown;
  } cases[] = {{true, 1, 0}, {true, 0, 1}, {true, 2, 1}, {false, 1, 0}, {false, 0, 1}, {false, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.qor) + " " + std::to_string(c.tab));
    main.m_tabs.SetCurSelId(c.tab == 0 ? 0 : 1);
    main.m_plain.SetCurSel(c.tab == 0 ? 0 : 1);
    main.pagesShown = 0;
    main.SelectTab(c.tab, c.qor ? static_cast<CTabCtrl*>(&main.m_tabs) : &main.m_plain);
    EXPECT_EQ(main.pagesShown, c.shown);
    EXPECT_EQ(c.qor ? main.m_tabs.GetCurSelId() : main.m_plain.GetCurSel(), c.tab);
  }
}

TEST_F(Plausibility, OlderDialogShowsEveryTextWithTheErrorIcon) {
  CStringArray texts;
  texts.Add("Wand zu dünn");
  texts.Add("wand zu dünn");
  texts.Add("Last fehlt");
  CPlausibilitaetDlg dlg(nullptr);
  dlg.SetMessages(&texts);
  for (const auto& m : dlg.GetMessages()) {
    EXPECT_EQ(m.kind, 1);
    EXPECT_EQ(m.image, 0);
  }
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND d) {
        EXPECT_EQ(CountItems(d), 2);
        EXPECT_FALSE(Visible(d, IDC_PLAU_JUMP));
        EXPECT_EQ(Text(d, IDC_PLAU_ERRORS), "");
      },
      IDD_PLAU_DLG);
  dlg.DoModal();
}

// Each message shows its kind's icon before its text: the error icon (a
// red disc) and the warning icon (a yellow triangle), drawn from the
// dialog's image list.
TEST_F(Plausibility, MessagesShowTheirErrorAndWarningIcons) {
  CPlauCtrlV2 list;
  list.AddGridMessage(CPlauCtrlV2::kError, "NAGE Stockwerkshöhe nicht definiert", -1, nullptr, -1, -1);
  list.AddGridMessage(CPlauCtrlV2::kWarning, "GESO Last fehlt", -1, nullptr, -1, -1);
  std::vector<QorDrawRecord> drawing;
  int rowHeight = 0;
  Run(list, [&](HWND dlg) {
    HWND tree = GetDlgItem(dlg, IDC_PLAU_TREE);
    rowHeight = static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0));
    QorClearDrawing(tree);
    RedrawWindow(tree, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    drawing = QorWindowDrawing(tree);
    const std::string dir = QorTestPictureDir("dialogs");
    if (!dir.empty()) {
      EXPECT_TRUE(QorSnapshotWindow(dlg, dir + "plausibility.png"));
    }
  });
  EXPECT_GE(rowHeight, 24);   // the icons' height
  std::vector<std::string> icons;
  for (const QorDrawRecord& r : drawing)
    if (r.op == "ImageList_Draw") icons.push_back(r.args.substr(0, r.args.find(' ')));
  EXPECT_EQ(icons, (std::vector<std::string>{"0", "1"}));
  auto drawn = [&](const char* op, COLORREF colour) {
    return std::any_of(drawing.begin(), drawing.end(),
                       [&](const QorDrawRecord& r) { return r.op == op && r.color == colour; });
  };
  EXPECT_TRUE(drawn("Ellipse", RGB(200, 30, 30)));
  EXPECT_TRUE(drawn("Polygon", RGB(240, 190, 30)));
}

}  // namespace
