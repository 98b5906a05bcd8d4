#include <ProgressDlg.h>

#include "qortest.h"

#include <cstdlib>
#include <string>

namespace {

class ProgressDlgTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_owner = CreateWindowExA(0, "Static", "Haupt", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL,
                              NULL, NULL, NULL);
    ASSERT_NE(m_owner, nullptr);
  }
  static std::string Text(HWND dialog, int id) {
    char text[128] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  static std::string Caption(HWND window) {
    char text[128] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  CWnd* Parent() { return CWnd::FromHandle(m_owner); }
  HWND m_owner = NULL;
};

TEST_F(ProgressDlgTest, StepsShowTheirPercentage) {
  CProgressDlg dlg(IDS_PROGRESS_CALC_DOCUMENT);
  ASSERT_TRUE(dlg.Create(Parent()));
  EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
  EXPECT_EQ(Caption(dlg.m_hWnd), "Berechne aktuelles Dokument");
  EXPECT_EQ(Text(dlg.m_hWnd, IDC_PROGRESS_PERCENT), " 0 %");
  ASSERT_FALSE(CQorUIDriver::Instance().Dialogs().empty());
  EXPECT_EQ(CQorUIDriver::Instance().Dialogs().back().templateId, (UINT)IDD_PROGRESS_DLG);
  EXPECT_FALSE(CQorUIDriver::Instance().Dialogs().back().modal);

  dlg.SetRange(0, 4);
  dlg.SetStep(1);
  EXPECT_EQ(dlg.StepIt(), 0);
  dlg.StepIt();
  EXPECT_EQ(dlg.StepIt(), 2);
  EXPECT_EQ(Text(dlg.m_hWnd, IDC_PROGRESS_PERCENT), "75%");
  EXPECT_EQ(SendDlgItemMessageA(dlg.m_hWnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0), 3);
  EXPECT_EQ(dlg.OffsetPos(1), 3);
  EXPECT_EQ(Text(dlg.m_hWnd, IDC_PROGRESS_PERCENT), "100%");
  dlg.SetStatus("Phase 2");
  EXPECT_EQ(Text(dlg.m_hWnd, IDC_PROGRESS_STATUS), "Phase 2");
  dlg.DestroyWindow();
}

TEST_F(ProgressDlgTest, PercentageOfPositions) {
  struct Case { int lower, upper, position; const char* expected; } cases[] = {
      {0, 100, 100, "100%"}, {0, 100, 150, "50%"}, {0, 100, 0, "0%"}, {10, 20, 15, "50%"},
      // an empty range counts as done instead of dividing by zero
      {5, 5, 5, "100%"}, {5, 5, 0, "100%"},
  };
  CProgressDlg dlg;
  ASSERT_TRUE(dlg.Create(Parent()));
  EXPECT_EQ(Caption(dlg.m_hWnd), "Fortschritt");   // the default caption
  for (const Case& c : cases) {
    dlg.SetRange(c.lower, c.upper);
    dlg.SetPos(c.position);
    EXPECT_EQ(Text(dlg.m_hWnd, IDC_PROGRESS_PERCENT), c.expected)
        << c.lower << ".." << c.upper << " at " << c.position;
  }
}

TEST_F(ProgressDlgTest, CancelIsNotedOnceAndTheWindowStays) {
  CProgressDlg dlg;
  ASSERT_TRUE(dlg.Create(Parent()));
  EXPECT_FALSE(dlg.CheckCancelButton());
  ASSERT_TRUE(QorClick(dlg.m_hWnd, IDCANCEL));
  EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
  EXPECT_TRUE(dlg.CheckCancelButton());
  EXPECT_FALSE(dlg.CheckCancelButton());
  // Escape waiting in the queue reaches the dialog through the pump
  PostMessageA(GetDlgItem(dlg.m_hWnd, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(dlg.CheckCancelButton());
  EXPECT_TRUE(IsWindow(dlg.m_hWnd));
}

TEST_F(ProgressDlgTest, OwnerIsDisabledWhileShown) {
  {
    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create(Parent()));
    EXPECT_FALSE(IsWindowEnabled(m_owner));
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_TRUE(IsWindowEnabled(m_owner));
  }
  {
    CProgressDlg dlg;   // destroyed with the object
    ASSERT_TRUE(dlg.Create(Parent()));
    EXPECT_FALSE(IsWindowEnabled(m_owner));
  }
  EXPECT_TRUE(IsWindowEnabled(m_owner));

  // an owner that was disabled before stays disabled
  EnableWindow(m_owner, FALSE);
  CProgressDlg dlg;
  ASSERT_TRUE(dlg.Create(Parent()));
  dlg.DestroyWindow();
  EXPECT_FALSE(IsWindowEnabled(m_owner));
}

TEST_F(ProgressDlgTest, TextsAreTranslated) {
  QorWriteFile(m_dir.Os("loc/english/borvik_i_common.dic"),
               "[ProgressDlg]\nAbbrechen\tCancel\nBerechne aktuelles Dokument\tCalculating\n");
  setenv("QOR_LOC_DIR", m_dir.Win("loc").c_str(), 1);
  HKEY key = NULL;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\LOC", 0, NULL, 0, KEY_ALL_ACCESS,
                            NULL, &key, NULL), ERROR_SUCCESS);
  RegSetValueExA(key, "QOR Eingabe", 0, REG_SZ, reinterpret_cast<const BYTE*>("english"), 8);
  RegCloseKey(key);
  CProgressDlg dlg(IDS_PROGRESS_CALC_DOCUMENT);
  ASSERT_TRUE(dlg.Create(Parent()));
  unsetenv("QOR_LOC_DIR");
  EXPECT_EQ(Caption(dlg.m_hWnd), "Calculating");
  EXPECT_EQ(Caption(GetDlgItem(dlg.m_hWnd, IDCANCEL)), "Cancel");
}

}  // namespace
