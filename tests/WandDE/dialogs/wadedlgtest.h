// The fixture of the wall-details dialog tests: a main dialog made as the
// host makes it, a position document in the test's folder handed over to
// it, and the person-like steps on its tabs and grids.
#pragma once

#include <WadeDlg.h>

#include <MateHandler.h>

#include <DlgSimpleImportVal.h>
#include <GridCtrl.h>
#include <qrdom.h>
#include <plotwerk2d.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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

  // Scripts the next value take-over ("Lastübernahme") dialog: it chooses
  // the value N = 12.5 kN of the position Pos2 (variable "Pos2_N") and ends
  // with `answer`.
  static void ScriptTakeOver(int answer) {
    CQorUIDriver::Instance().ScriptDialog(
        [answer](HWND hwnd) {
          auto* dlg = dynamic_cast<CDlgSimpleImportVal*>(CWnd::FromHandlePermanent(hwnd));
          ASSERT_NE(dlg, nullptr);
          // Titled by the command that opened it.
          CString title;
          dlg->GetWindowText(title);
          EXPECT_STREQ(title, "Lastübernahme");
          dlg->m_Value.varPath = "Pos2\\N";
          dlg->m_Value.desc = "N";
          dlg->m_Value.varName = "Pos2_N";
          dlg->m_Value.value = 12.5;
          dlg->m_Value.unit = "kN";
          dlg->EndDialog(answer);
        },
        IDD_SIMPLE_IMPORT_VAL);
  }

  // A cell whose click marks a sketch element, filled or not.
  struct SketchMark {
    CQORGridCtrl* grid;
    int row, col;
    LONG element;
    bool filled;
  };
  // Clicks each cell with a 2D sketch on `parent` attached to the data
  // object and checks the element the click marks.
  void ExpectSketchMarks(CWnd& parent, std::initializer_list<SketchMark> marks) {
    CPlotwerk2D sketch;
    ASSERT_TRUE(sketch.Create("", WS_CHILD, CRect(0, 0, 200, 100), &parent, 4711));
    Data().graph2D = &sketch;
    for (const SketchMark& m : marks) {
      if (!QorGridClickCell(m.grid->m_hWnd, m.row, m.col)) {
        ADD_FAILURE() << "no click on row " << m.row << ", column " << m.col;
        break;
      }
      EXPECT_EQ(Data().m_nMarkedElement, m.element) << m.row << "," << m.col;
      EXPECT_EQ(Data().m_bMarkedFilled, m.filled) << m.row << "," << m.col;
    }
    Data().graph2D = nullptr;
  }

  // Runs the ring beam's load dialog through its page's button with
  // `actions` inside.
  void RunRibaLoadDialog(std::function<void(CWadeRibaLastDlg&, HWND)> actions) {
    bool shown = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND hwnd) {
          auto* dlg = dynamic_cast<CWadeRibaLastDlg*>(CWnd::FromHandlePermanent(hwnd));
          ASSERT_NE(dlg, nullptr);
          shown = true;
          actions(*dlg, hwnd);
        },
        IDD_WADE_RIBA_LAST);
    ASSERT_TRUE(QorClick(Riba().m_hWnd, IDC_RIBA_LOADS));
    EXPECT_TRUE(shown);
  }

  CWadeWoelDlg& Woel() { return m_dlg->m_WoelDlg; }
  CWadeSturDlg& Stur() { return m_dlg->m_SturDlg; }
  CWadeFlasDlg& Flas() { return m_dlg->m_FlasDlg; }
  CWadeRibaDlg& Riba() { return m_dlg->m_RibaDlg; }
  CWadeData& Data() { return m_dlg->GetData(); }

  CWadeDlg* m_dlg = nullptr;
  std::vector<int> m_docs;
};

// The dialog with the staged material database, for the pages whose
// material grids list concretes and steels.
class WadeMaterialDialogTest : public WadeDialogTest {
 protected:
  void SetUp() override {
    WadeDialogTest::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(QorPrivateStage() + "/bin/host").c_str());
    CreateMateHandler();
  }
  void TearDown() override {
    WadeDialogTest::TearDown();
    DestroyMateHandler();
    QorSetModuleFileNameForTests(NULL);
  }
  // Picks the option of that text in a list cell, as a person would.
  static bool PickText(CQORGridCtrl& grid, int row, int col, const char* text) {
    CStringArray options;
    grid.GetComboOptions(row, col, options);
    for (int i = 0; i < options.GetSize(); ++i)
      if (options[i] == text) return QorGridPickComboItem(grid.m_hWnd, row, col, i) != FALSE;
    ADD_FAILURE() << "no option " << text << " in row " << row;
    return false;
  }
  static std::vector<std::string> Options(CQORGridCtrl& grid, int row, int col) {
    CStringArray options;
    grid.GetComboOptions(row, col, options);
    std::vector<std::string> texts;
    for (int i = 0; i < options.GetSize(); ++i) texts.push_back(std::string(options[i]));
    return texts;
  }
  // The position document's first entry element of the section.
  int FirstEntryElement(const char* section) {
    const int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(Data().m_hDoc), "input");
    return QRDOM_FindFirstChild(QRDOM_FindFirstChild(input, section), "gruppe");
  }
};
