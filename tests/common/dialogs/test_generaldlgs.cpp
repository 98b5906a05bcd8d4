// The output settings, the short information window, the imported-value
// warning, and the class-name test.
#include <BaseData.h>
#include <ClassNames.h>
#include <GeneralDlgs.h>
#include <MainDlgBase.h>
#include <QORTabCtrl.h>
#include <RegSettings.h>
#include <TreePaths.h>

#include <qwinshell.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GeneralPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

class GeneralDlgs : public QorTestFolder {
 protected:
  GeneralPosition pos;
};

TEST_F(GeneralDlgs, OutputSettingsShowAndTakeTheDataObjectsValues) {
  pos.m_nPage = 3;
  pos.m_strFreeText = "Bauvorhaben Nord";
  pos.m_VarDef.bPageBreak = TRUE;
  pos.m_bThickLines = true;
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dlg) {
        char text[64] = "";
        ::GetDlgItemTextA(dlg, IDC_ALLG_FREETEXT, text, sizeof text);
        EXPECT_STREQ(text, "Bauvorhaben Nord");
        EXPECT_EQ(::GetDlgItemInt(dlg, IDC_ALLG_PAGE, NULL, TRUE), 3u);
        EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_ALLG_PAGEBREAK), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg, IDC_ALLG_THICKLINES)));   // not offered
        HWND spin = ::GetDlgItem(dlg, IDC_ALLG_SPIN);
        QorClickSpin(spin, true, 2);
        EXPECT_EQ(::GetDlgItemInt(dlg, IDC_ALLG_PAGE, NULL, TRUE), 5u);
        QorTypeText(dlg, IDC_ALLG_FREETEXT, "Süd");
        QorClick(dlg, IDC_ALLG_PAGEBREAK);
        QorClick(dlg, IDOK);
      },
      IDD_DLG_ALLG);
  CDlgAllg dlg;
  dlg.m_pData = &pos;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(pos.m_nPage, 5);
  EXPECT_EQ(pos.m_strFreeText, "Süd");
  EXPECT_FALSE(pos.m_VarDef.bPageBreak);
  EXPECT_FALSE(pos.m_bThickLines);   // not offered: written FALSE
}

TEST_F(GeneralDlgs, OutputSettingsPageNumbersTypedBeyondTheSpinAndBadOnes) {
  // 20000 typed is taken over; the spin stops at 16960.
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dlg) {
        QorTypeText(dlg, IDC_ALLG_PAGE, "16959");
        QorClickSpin(::GetDlgItem(dlg, IDC_ALLG_SPIN), true, 3);
        EXPECT_EQ(::GetDlgItemInt(dlg, IDC_ALLG_PAGE, NULL, TRUE), 16960u);
        QorTypeText(dlg, IDC_ALLG_PAGE, "20000");
        QorClick(dlg, IDC_ALLG_THICKLINES);
        QorClick(dlg, IDOK);
      },
      IDD_DLG_ALLG);
  CDlgAllg offered;
  offered.m_pData = &pos;
  offered.m_bOfferThickLines = TRUE;
  EXPECT_EQ(offered.DoModal(), IDOK);
  EXPECT_EQ(pos.m_nPage, 20000);
  EXPECT_TRUE(pos.m_bThickLines);

  // A page number that is no number: OK is refused, the dialog stays open.
  CQorUIDriver::Instance().ScriptDialog(
      [](HWND dlg) {
        QorTypeText(dlg, IDC_ALLG_PAGE, "zwölf");
        QorClick(dlg, IDOK);
        EXPECT_TRUE(::IsWindow(dlg));
        QorClick(dlg, IDCANCEL);
      },
      IDD_DLG_ALLG);
  CDlgAllg bad;
  bad.m_pData = &pos;
  EXPECT_EQ(bad.DoModal(), IDCANCEL);
  EXPECT_EQ(pos.m_nPage, 20000);

  // Without a data object nothing is written.
  CQorUIDriver::Instance().ScriptDialog([](HWND dlg) { QorClick(dlg, IDOK); }, IDD_DLG_ALLG);
  CDlgAllg empty;
  EXPECT_EQ(empty.DoModal(), IDOK);
}

TEST_F(GeneralDlgs, OutputSettingsHelpByLanguage) {
  CQorUIDriver::Instance().ScriptDialog([](HWND dlg) {
    QorClick(dlg, IDC_ALLG_HELP);
    QorClick(dlg, IDCANCEL);
  }, IDD_DLG_ALLG);
  CDlgAllg german;
  german.DoModal();
  CRegSettings::GetGlobal().SetString("LOC", "QOR Eingabe", "französisch", "software\\QOR");
  CQorUIDriver::Instance().ScriptDialog([](HWND dlg) {
    QorClick(dlg, IDC_ALLG_HELP);
    QorClick(dlg, IDCANCEL);
  }, IDD_DLG_ALLG);
  CDlgAllg french;
  french.DoModal();
  const auto& calls = QorShellCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].file.find("help\\Ausgabesteuerung Allgemeines.pdf"), std::string::npos);
  EXPECT_NE(calls[1].file.find(kFrenchHelpFile), std::string::npos);
  EXPECT_EQ(calls[1].parameters, "editgen.htm");
}

// 0 ms closes at the first timer message, which comes after the window
// system's minimum of 10 ms.
TEST_F(GeneralDlgs, ShortInfoClosesItselfWhenItsTimeHasPassed) {
  for (int ms : {0, 1500}) {
    CQorUIDriver::Instance().ScriptDialog(
        [ms](HWND dlg) {
          char text[64] = "";
          ::GetDlgItemTextA(dlg, IDC_SHORT_INFO_TEXT, text, sizeof text);
          EXPECT_STREQ(text, "Gespeichert");
          const DWORD due = ms > 10 ? static_cast<DWORD>(ms) : 10;
          CQorUIDriver::Instance().AdvanceClock(due - 1);
          EXPECT_TRUE(::IsWindow(dlg));
          CQorUIDriver::Instance().AdvanceClock(1);
        },
        IDD_SHORT_INFO);
    CShortInfoDlg dlg;
    dlg.SetInfo("Gespeichert", ms);
    EXPECT_EQ(dlg.DoModal(), IDOK) << ms;
  }
  CQorUIDriver::Instance().ScriptDialog([](HWND) { CQorUIDriver::Instance().AdvanceClock(1000); }, IDD_SHORT_INFO);
  ShowShortInfo("Kurz", 1000);   // returns once closed
}

TEST_F(GeneralDlgs, ClassNamesCompareExactly) {
  CQORTabCtrl tabs;
  CTabCtrl plain;
  EXPECT_TRUE(IsClassName(&tabs, "CQORTabCtrl"));
  EXPECT_FALSE(IsClassName(&tabs, "cqortabctrl"));
  EXPECT_FALSE(IsClassName(&plain, "CQORTabCtrl"));
  EXPECT_TRUE(IsClassName(&plain, "CTabCtrl"));
  EXPECT_FALSE(IsClassName(nullptr, "CTabCtrl"));
  CMainDlgBase main;
  EXPECT_TRUE(IsClassName(&main, "CMainDlgBase"));
}

// The imported-value warning, run with the given paths; `inside` acts.
INT_PTR RunWarning(CDlgImpValWarning& dlg, std::function<void(HWND, CDlgImpValWarning&)> inside) {
  CDlgImpValWarning* self = &dlg;
  CQorUIDriver::Instance().ScriptDialog([self, inside](HWND hwnd) { inside(hwnd, *self); }, IDD_IMPVAL_WARNING);
  return dlg.DoModal();
}

// Values taken over from three source positions: every group is open, the
// deeper levels too, and the first source's group is selected.
TEST_F(GeneralDlgs, ImportedValuesOfEverySourceAreShownOpen) {
  CDlgImpValWarning dlg;
  for (const char* path : {"Pos 1\\Wand\\h", "Pos 2\\d", "Pos 3\\Decke\\Feld\\q"}) dlg.m_arPaths.Add(path);
  RunWarning(dlg, [](HWND hwnd, CDlgImpValWarning& self) {
    CTreeCtrl& tree = self.m_Tree;
    EXPECT_EQ(tree.GetCount(), 9u);
    std::vector<std::string> open;
    CArray<HTREEITEM, HTREEITEM> items;
    CollectTreeItems(TVI_ROOT, &tree, &items, FALSE);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
      if (tree.ItemHasChildren(items[i]) && (tree.GetItemState(items[i], TVIS_EXPANDED) & TVIS_EXPANDED))
        open.push_back(tree.GetItemText(items[i]).GetString());
    EXPECT_EQ(open, (std::vector<std::string>{"Pos 1", "Pos 2", "Pos 3", "Wand", "Decke", "Feld"}));
    ASSERT_NE(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Pos 1");
    QorClick(hwnd, IDCANCEL);
  });
}

TEST_F(GeneralDlgs, ImportedValuesRemovedByGroupOrAll) {
  CDlgImpValWarning dlg;
  for (const char* path : {"Pos 1\\Wand\\h", "", "pos 1\\Wand\\b", "Pos 2\\d"}) dlg.m_arPaths.Add(path);
  const INT_PTR answer = RunWarning(dlg, [](HWND hwnd, CDlgImpValWarning& self) {
    CTreeCtrl& tree = self.m_Tree;
    HTREEITEM first = tree.GetRootItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tree.GetItemText(first), "Pos 1");   // paths sharing a first segment share a group
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_TRUE(tree.GetItemState(first, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(tree.GetCount(), 6u);
    // Right click on the group, "Übernahme entfernen".
    CQorUIDriver::Instance().ScriptMenuCommand(1);
    ASSERT_TRUE(QorRightClickTreeItem(tree.m_hWnd, first));
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Pos 2");
    QorClick(hwnd, IDOK);
  });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(dlg.m_arPaths[0], "");
  EXPECT_EQ(dlg.m_arPaths[2], "");
  EXPECT_EQ(dlg.m_arPaths[3], "Pos 2\\d");

  // A dismissed menu removes nothing; "Alle entfernen" empties every path.
  CDlgImpValWarning all;
  all.m_arPaths.Add("A\\x");
  all.m_arPaths.Add("B\\y");
  EXPECT_EQ(RunWarning(all,
                       [](HWND hwnd, CDlgImpValWarning& self) {
                         ASSERT_TRUE(QorRightClickTreeItem(self.m_Tree.m_hWnd, self.m_Tree.GetRootItem()));
                         EXPECT_EQ(self.m_Tree.GetCount(), 4u);
                         QorClick(hwnd, IDC_IMPVAL_REMOVE_ALL);
                       }),
            IDOK);
  EXPECT_EQ(all.m_arPaths[0] + all.m_arPaths[1], "");

  // Only empty paths: an empty tree.
  CDlgImpValWarning none;
  none.m_arPaths.Add("");
  EXPECT_EQ(RunWarning(none,
                       [](HWND hwnd, CDlgImpValWarning& self) {
                         EXPECT_EQ(self.m_Tree.GetCount(), 0u);
                         QorClick(hwnd, IDCANCEL);
                       }),
            IDCANCEL);
}

}  // namespace
