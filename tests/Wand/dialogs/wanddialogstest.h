// The fixture of the Murcheck dialog tests: a main dialog in a host window
// holding a complete position, with the help texts it asked for.
#pragma once

#include <afxwin.h>

#include <Catalogue.h>
#include <CommonResults.h>
#include <DlgSimpleImportVal.h>
#include <PlauCtrlV2.h>
#include <ImportValSources.h>
#include <ProgDB.h>
#include <TreePaths.h>
#include <VarDef.h>
#include <WandAlleBreitenDlg.h>
#include <WandData.h>
#include <WandDlg.h>
#include <WandDlgIds.h>
#include <WandFireDlg.h>
#include <WandHobeDlg.h>
#include <WandLastDlg.h>
#include <WandMateDlg.h>
#include <WandMateECDlg.h>
#include <WandSteuAusgDlg.h>
#include <WandTeilsicherDlg.h>

#include <MasonryTables.h>
#include <MasonryUnits.h>
#include <lapisdat.h>
#include <qrdom.h>
#include <qwinshell.h>
#include <qwincmnctl.h>
#include <qwinui.h>

#include "qorsnapshot.h"
#include "qortest.h"
#include "wandtestposition.h"
#include "wandtestunits.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>


namespace wand_dialogs_test {

using namespace wandres;

inline std::vector<std::string> g_helpTexts;
inline void RecordHelp(const char* name) { g_helpTexts.push_back(name ? name : ""); }

// A main dialog in a host window, holding a complete position of the given
// norm and module.
class WandDialogs : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    g_helpTexts.clear();
    SetShowRtfTipCallback(&RecordHelp);
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, NULL, NULL));
  }
  void TearDown() override {
    Close();
    m_host.DestroyWindow();
    SetShowRtfTipCallback(nullptr);
    QorTestFolder::TearDown();
  }
  // Destroys the dialog (it deletes itself) and closes the document.
  void Close() {
    if (m_dlg) m_dlg->DestroyWindow();
    m_dlg = nullptr;
    if (m_doc) QRDOM_CloseDoc(m_doc);
    m_doc = 0;
    CQorUIDriver::Instance().ClearRecords();
  }

  // Makes the dialog and hands it a position (`fill` may change it first).
  template <class Fill>
  void Open(int norm, const char* module, Fill fill) {
    CWandData d;
    d.m_strProgName = "WAND";
    d.m_strModuleName = module;
    FillCompleteWandPosition(d, norm);
    fill(d);
    m_doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
    d.WriteData(m_doc);
    m_dlg = new CWandDlg;
    ASSERT_TRUE(m_dlg->Create(IDD_WAND_MAIN, &m_host));
    m_dlg->ShowWindow(SW_SHOW);   // the host shows the window it embeds
    m_dlg->MoveWindow(0, 0, 960, 420);
    ASSERT_EQ(m_dlg->HostSetData(m_doc), 1);
  }
  void Open(int norm = 10, const char* module = "M2") {
    Open(norm, module, [](CWandData&) {});
  }
  CWandData& Data() { return m_dlg->GetData(); }
  // The position as the host reads it back.
  double Stored(const char* path, const char* attr) {
    EXPECT_EQ(m_dlg->HostGetData(m_doc), 1);
    return QRDOM_GetDoubleByPath(m_doc, path, attr, -999, 0);
  }
  int CurrentTab() { return m_dlg->m_Tab.GetCurSel(); }
  static bool Shown(CWnd& wnd) { return wnd.m_hWnd && wnd.IsWindowVisible(); }
  static bool Shown(CWnd& page, int id) {
    CWnd* control = page.GetDlgItem(id);
    return control && (control->GetStyle() & WS_VISIBLE);
  }

  CWnd m_host;
  CWandDlg* m_dlg = nullptr;
  int m_doc = 0;
};

}  // namespace wand_dialogs_test
