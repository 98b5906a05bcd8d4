// A fixture for the preview window: a host window holding a main dialog of a
// masonry-wall position and the preview window made for it.
#pragma once

#include <WandDlg.h>
#include <WandPreviewDlg.h>
#include <qortest.h>

#include <gtest/gtest.h>

class WandPreviewFixture : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, NULL,
                                NULL));
    m_main = new CWandDlg;
    ASSERT_TRUE(m_main->Create(wandres::IDD_WAND_MAIN, &m_host));
    m_preview = CreateWandPreviewDlg(&m_host, Data());
    ASSERT_NE(m_preview, nullptr);
  }
  void TearDown() override {
    if (::IsWindow(m_host.m_hWnd)) m_host.DestroyWindow();   // takes both windows with it
    QorTestFolder::TearDown();
  }
  CWandData& Data() { return m_main->GetData(); }

  CWnd m_host;
  CWandDlg* m_main = nullptr;   // deletes itself with its window
  CWandPreviewDlg* m_preview = nullptr;
};
