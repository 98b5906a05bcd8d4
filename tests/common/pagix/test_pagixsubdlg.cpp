// The Pagix editor window inside a host window on a position: its controls,
// toolbars, keys, format state, zoom, data exchange and calculation, and
// the menus and insert commands, driven as a person would.
#include <BaseData.h>
#include <PagixCommands.h>
#include <PagixSubData.h>
#include <PagixSubDlg.h>
#include <RegSettings.h>
#include <VarDef.h>
#include <qortest.h>
#include <qrdom.h>
#include <qwinui.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_pagixsubdlg {

using namespace pagixcmd;

class EditorPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

constexpr UINT kHostTemplateId = 7911;
const QOR_DLGTEMPLATE kHostTemplate = {kHostTemplateId, "Position", 0, 0, 520, 320, WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                       0, "MS Sans Serif", 8, NULL, 0};
const AfxDialogTemplateRegistrar s_hostTemplate(AfxGetStaticModuleState(), kHostTemplate);

// The position's input dialog in small: it holds the editor window.
class CEditorHostDlg : public CDialog {
 public:
  explicit CEditorHostDlg(CPagixSubDlg& editor) : CDialog(kHostTemplateId), m_editor(editor) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (!m_editor.Create(IDD_PAGIX_SUBDLG, this)) return FALSE;
    m_editor.MoveWindow(0, 0, 760, 500);
    m_editor.ShowWindow(SW_SHOW);
    return TRUE;
  }
  BOOL DestroyWindow() override {
    if (m_editor.m_hWnd) m_editor.DestroyWindow();
    return CDialog::DestroyWindow();
  }

 private:
  CPagixSubDlg& m_editor;
};

class PagixEditorTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_position.m_Pagix.m_pOwner = &m_position;
    m_editor.SetData(&m_position.m_Pagix);
  }
  // Runs `body` with the editor shown inside its host dialog's modal loop,
  // where keys pass the accelerator table as they do for a person.
  void Run(const std::function<void()>& body) {
    CEditorHostDlg host(m_editor);
    Driver().ScriptDialog(
        [&](HWND dialog) {
          Driver().ClearRecords();
          body();
          ::EndDialog(dialog, IDOK);
        },
        kHostTemplateId);
    ASSERT_EQ(host.DoModal(), IDOK);
  }
  static CQorUIDriver& Driver() { return CQorUIDriver::Instance(); }
  // The template ids of the modal dialogs shown since the last clearing.
  static std::vector<UINT> ShownTemplates() {
    std::vector<UINT> ids;
    for (const QorShownDialog& shown : Driver().Dialogs())
      if (shown.modal) ids.push_back(shown.templateId);
    return ids;
  }
  HWND Bar1() const { return m_editor.m_FirstToolBar.m_hWnd; }
  HWND Bar2() const { return m_editor.m_SecondToolBar.m_hWnd; }
  HWND Text() const { return m_editor.m_Editor.m_hWnd; }

  EditorPosition m_position;
  CPagixSubDlg m_editor;
};

TEST_F(PagixEditorTest, DialogCommandsOpenTheirDialogsFromButtonsKeysAndMenus) {
  struct Row {
    const char* how;
    std::function<void()> act;
    UINT templateId;
  } rows[] = {
      {"search", [&] { QorPressToolBarButton(Bar1(), kSearch); }, 11510},
      {"replace", [&] { QorPressToolBarButton(Bar1(), kReplace); }, 11511},
      {"new table", [&] { QorPressToolBarButton(Bar1(), kNewTable); }, 11503},
      {"change table",
       [&] {
         // The table editor changes a selected table only.
         CArray<int, int> widths;
         widths.Add(1000);
         m_editor.m_Editor.InsertTable(1, 1, widths, CStringArray());
         m_editor.m_Editor.SetSel(0, -1);
         QorPressToolBarButton(Bar1(), kChangeTable);
       },
       11503},
      {"settings", [&] { QorPressToolBarButton(Bar1(), kSettings); }, 103},
      {"formulas", [&] { QorPressToolBarButton(Bar1(), kFormulaOverview); }, 11505},
      {"macros", [&] { QorPressToolBarButton(Bar2(), kMacros); }, 104},
      {"Alt+M", [&] { QorPressKey(Text(), 'M', QOR_KEY_ALT); }, 11512},
  };
  Run([&] {
    for (const Row& row : rows) {
      Driver().ClearRecords();
      row.act();
      EXPECT_EQ(ShownTemplates(), std::vector<UINT>{row.templateId}) << row.how;
    }
  });
}

}  // namespace test_pagixsubdlg
