#include <QORTabCtrl.h>

#include "qortest.h"

#include <string>

namespace {

const QOR_DLGITEM kTabItems[] = {
    {100, WC_TABCONTROLA, "", 0, 0, 200, 100, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTabDialog = {0, "Haupt", 0, 0, 210, 110, WS_POPUP | WS_CAPTION, 0,
                                    "MS Sans Serif", 8, kTabItems, 1};

int g_tabNotifications = 0;

INT_PTR CountingDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_NOTIFY) ++g_tabNotifications;
  return FALSE;
}

// A main dialog's tab control with the tabs 0 to 9 ("T0" ... "T9").
class TabCtrlTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    g_tabNotifications = 0;
    m_dialog = CreateDialogIndirectParamA(NULL, &kTabDialog, NULL, CountingDialogProc, 0);
    ASSERT_NE(m_dialog, nullptr);
    ASSERT_TRUE(m_tabs.SubclassDlgItem(100, CWnd::FromHandle(m_dialog)));
    for (int id = 0; id < 10; ++id) {
      CString caption;
      caption.Format("T%d", id);
      EXPECT_EQ(m_tabs.AddTab(id, caption), id);
    }
  }
  // The captions in control order.
  std::string Captions() {
    std::string out;
    for (int i = 0; i < m_tabs.GetItemCount(); ++i) {
      char text[32] = "";
      TCITEM item = {};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      m_tabs.GetItem(i, &item);
      out += std::string(i ? " " : "") + text;
    }
    return out;
  }
  HWND m_dialog = NULL;
  CQORTabCtrl m_tabs;
};

TEST_F(TabCtrlTest, IsCreatableByItsClassName) {
  CRuntimeClass* cls = RUNTIME_CLASS(CQORTabCtrl);
  EXPECT_STREQ(cls->m_lpszClassName, "CQORTabCtrl");
  CObject* made = cls->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTabCtrl)));
  delete made;
  EXPECT_TRUE(m_tabs.IsKindOf(RUNTIME_CLASS(CQORTabCtrl)));
}

TEST_F(TabCtrlTest, HiddenTabsKeepTheIdsOfTheOthers) {
  m_tabs.HideTab(2);
  m_tabs.HideTab(4);
  EXPECT_EQ(m_tabs.GetItemCount(), 8);
  EXPECT_EQ(Captions(), "T0 T1 T3 T5 T6 T7 T8 T9");
  EXPECT_EQ(m_tabs.GetTabItems()[5].nTabIndex, 3);
  EXPECT_EQ(m_tabs.GetTabItems()[2].nTabIndex, -1);
  EXPECT_FALSE(m_tabs.IsTabVisible(2));
  EXPECT_TRUE(m_tabs.IsTabVisible(5));

  m_tabs.SetCurSel(3);
  EXPECT_EQ(m_tabs.GetCurSelId(), 5);
  EXPECT_EQ(m_tabs.SetCurSelId(7), 5);
  EXPECT_EQ(m_tabs.GetCurSel(), 5);
  EXPECT_EQ(m_tabs.FindTab(7), 7);
  EXPECT_EQ(m_tabs.FindTabByIndex(5), 7);

  // hiding a hidden tab rebuilds the same tabs; showing one puts it back in place
  m_tabs.HideTab(4);
  EXPECT_EQ(Captions(), "T0 T1 T3 T5 T6 T7 T8 T9");
  m_tabs.ShowTab(2);
  EXPECT_EQ(Captions(), "T0 T1 T2 T3 T5 T6 T7 T8 T9");
  EXPECT_EQ(m_tabs.GetTabItems()[5].nTabIndex, 4);
  // selecting by id never notifies the dialog
  EXPECT_EQ(g_tabNotifications, 0);
}

TEST_F(TabCtrlTest, UnknownAndHiddenIds) {
  m_tabs.SetCurSelId(6);
  EXPECT_FALSE(m_tabs.IsTabVisible(42));
  EXPECT_EQ(m_tabs.SetCurSelId(42), -1);   // unknown: the selection stays
  EXPECT_EQ(m_tabs.GetCurSelId(), 6);
  m_tabs.HideTab(42);                      // nothing happens
  EXPECT_EQ(m_tabs.GetItemCount(), 10);
  EXPECT_EQ(m_tabs.FindTab(42), -1);

  // a hidden tab leaves the control without selection, and no hidden
  // record passes for the selected one
  m_tabs.HideTab(8);
  m_tabs.SetCurSelId(3);
  EXPECT_EQ(m_tabs.SetCurSelId(8), 3);
  EXPECT_EQ(m_tabs.GetCurSel(), -1);
  EXPECT_EQ(m_tabs.GetCurSelId(), -1);
}

}  // namespace
