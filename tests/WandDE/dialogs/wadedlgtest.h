// The fixture of the wall-details dialog tests: a main dialog made as the
// host makes it, a position document in the test's folder handed over to
// it, and the person-like steps on its tabs and grids.
#pragma once

#include <WadeDlg.h>

#include <GridCtrl.h>
#include <qrdom.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WadeDialogTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_dlg = new CWadeDlg(NULL);
    ASSERT_TRUE(m_dlg->Create(IDD_WADE_MAIN, NULL));
    m_dlg->SetWindowPos(NULL, 0, 0, 820, 330, SWP_NOZORDER);
    m_dlg->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (m_dlg && ::IsWindow(m_dlg->m_hWnd)) m_dlg->DestroyWindow();   // deletes itself
    for (int doc : m_docs) QRDOM_CloseDoc(doc);
    QorTestFolder::TearDown();
  }

  // A position document "<name>" of the module and norm in the test's
  // folder, filled by `fill`, handed over to the dialog.
  template <class Fill>
  int HandOver(const char* module, int norm, Fill fill, const char* name = "pos.qrx") {
    CWadeData data;
    data.m_strProgName = "WAND";
    data.m_strModuleName = module;
    data.m_nNorm = norm;
    fill(data);
    const int doc = QRDOM_CreateDoc(m_dir.Win(name).c_str());
    data.WriteData(doc);
    m_docs.push_back(doc);
    m_dlg->HandOverDocument(doc);
    return doc;
  }
  int HandOver(const char* module, int norm) {
    return HandOver(module, norm, [](CWadeData&) {});
  }
  // The dialog's data written into its document and read back.
  void Fetch(CWadeData& out) {
    m_dlg->FetchDocument(m_dlg->GetData().m_hDoc);
    out.ReadData(m_dlg->GetData().m_hDoc);
  }

  // The ids of the visible tabs, in order.
  std::vector<int> VisibleTabs() {
    std::vector<int> ids;
    for (const CQORTabCtrl::tabItem& item : m_dlg->m_Tab.GetTabItems())
      if (item.bVisible) ids.push_back(item.nID);
    return ids;
  }
  // Picks the tab of the id as a person would.
  bool PickTab(int id) {
    const std::vector<int> ids = VisibleTabs();
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id) return QorPickTab(m_dlg->m_hWnd, IDC_WADE_TABS, static_cast<int>(i)) != FALSE;
    return false;
  }
  // Right click on a cell and the command of its menu.
  static bool MenuCommand(CQORGridCtrl& grid, int row, int col, UINT id) {
    CQorUIDriver::Instance().ScriptMenuCommand(id);
    return QorGridRightClickCell(grid.m_hWnd, row, col) != FALSE;
  }
  static bool Type(CQORGridCtrl& grid, int row, int col, const char* text) {
    return QorGridTypeText(grid.m_hWnd, row, col, text) != FALSE;
  }

  CWadeWoelDlg& Woel() { return m_dlg->m_WoelDlg; }
  CWadeData& Data() { return m_dlg->GetData(); }

  CWadeDlg* m_dlg = nullptr;
  std::vector<int> m_docs;
};
