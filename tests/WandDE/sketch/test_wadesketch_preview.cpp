// The sketches in the preview window of a main dialog: each preview page
// draws its own picture, and a click on a dimension of the 2D sketch leads
// the main dialog to the value's page and marks the dimension.
#include "wadesketchtest.h"

#include <WadeDlg.h>
#include <WadePreviewDlg.h>

#include <qrdom.h>
#include <qwinui.h>

#include <algorithm>
#include <initializer_list>

namespace {

class WadeSketchPreviewTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_dlg = new CWadeDlg(NULL);
    ASSERT_TRUE(m_dlg->Create(IDD_WADE_MAIN, NULL));
    CWadeData position;
    position.m_strProgName = "WAND";
    position.m_strModuleName = "M7";
    position.m_nNorm = 9;
    WadeBemaItem entry;
    entry.lfb = 1;
    entry.name = "Q";
    entry.b = 0.3;
    entry.d = 0.5;
    entry.h = 0.45;
    position.bema.entries.push_back(entry);
    m_doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
    position.WriteData(m_doc);
    m_dlg->HandOverDocument(m_doc);
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, NULL,
                                NULL));
    m_preview = CreateWadePreviewDlg(&m_host, m_dlg->GetData());
    ASSERT_NE(m_preview, nullptr);
    m_preview->SetWindowPos(NULL, 0, 0, 880, 480, SWP_NOZORDER);
    m_dlg->m_Tab.SetCurSelId(kWadeTabBema);
    Sketch2D().EnableCallLog(TRUE);
    Sketch3D().EnableCallLog(TRUE);
  }
  void TearDown() override {
    if (::IsWindow(m_host.m_hWnd)) m_host.DestroyWindow();   // takes the preview with it
    if (m_dlg && ::IsWindow(m_dlg->m_hWnd)) m_dlg->DestroyWindow();
    if (m_doc) QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  CPlotwerk2D& Sketch2D() { return m_preview->m_Page2D.m_Sketch; }
  CPlotwerk3D& Sketch3D() { return m_preview->m_Page3D.m_Sketch; }
  CPlotwerk2D& SketchResult() { return m_preview->m_PageResu.m_Sketch; }
  LoggedCalls Log2D() {
    LoggedCalls calls = ParseCalls(Sketch2D().GetCallLogLines());
    Sketch2D().ClearCallLog();
    return calls;
  }
  LoggedCalls Log3D() {
    LoggedCalls calls = ParseCalls(Sketch3D().GetCallLogLines());
    Sketch3D().ClearCallLog();
    return calls;
  }
  // The preview's tab without its page switch (which would calculate for
  // the output page).
  void ShowPage(int page) { ::SendMessage(m_preview->m_Tab.m_hWnd, TCM_SETCURSEL, page, 0); }

  CWadeDlg* m_dlg = nullptr;
  int m_doc = 0;
  CWnd m_host;
  CWadePreviewDlg* m_preview = nullptr;
};

}  // namespace

TEST_F(WadeSketchPreviewTest, EachPreviewPageDrawsItsPicture) {
  CWadeData& data = m_dlg->GetData();
  for (int page : {0, 1, 2, 3}) {
    SCOPED_TRACE(page);
    ShowPage(page);
    Log2D();
    Log3D();
    for (CWnd* w : std::initializer_list<CWnd*>{&Sketch2D(), &Sketch3D(), &SketchResult()})
      QorResetWindowStats(w->m_hWnd);
    data.selectedResultCode = 0x05000100;
    data.lastDrawnResultCode = -1;
    data.RefreshDrafts(0);
    const LoggedCalls two = Log2D(), three = Log3D();
    EXPECT_EQ(TextsOf(two, "SetTitle"),
              page == 1 ? std::vector<std::string>{"Bewehrtes Mauerwerk (1:Q)"} : std::vector<std::string>{});
    EXPECT_EQ(WadeCount(three, "EndScene"), page == 0 ? 1 : 0);
    EXPECT_EQ(data.lastDrawnResultCode, page == 3 ? 0x05000100 : -1);
    // All three invalidated (the page drawn may invalidate itself too).
    for (CWnd* w : std::initializer_list<CWnd*>{&Sketch2D(), &Sketch3D(), &SketchResult()})
      EXPECT_GE(QorWindowStats(w->m_hWnd).erases, 1);
  }
}

TEST_F(WadeSketchPreviewTest, ClickOnADimensionLeadsToItsValue) {
  m_preview->SelectTab(1, TRUE);
  ASSERT_TRUE(Sketch2D().IsWindowVisible());
  // The width dimension (code 24) runs under the section from x0 = 3.6 b
  // to x0 + b at y = -b / 2; its middle in pixels of the fitted view.
  double fx = 0, fy = 0;
  Sketch2D().ToPicture(3.6 * 0.3 + 0.15, -0.15, &fx, &fy);
  const int px = static_cast<int>(fx), py = static_cast<int>(fy);
  m_dlg->m_Tab.SetCurSelId(kWadeTabSteu);
  Log2D();
  EXPECT_TRUE(QorMouseDown(Sketch2D().m_hWnd, px, py));
  EXPECT_TRUE(QorMouseUp(Sketch2D().m_hWnd, px, py));
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabBema);
  bool marked = false;
  for (const LoggedCall& c : Log2D())
    marked |= c.op == "SetElementStyle" && c.n.size() >= 2 && c.n[0] == 24 && c.n[1] == 0x4040C0;
  EXPECT_TRUE(marked);
}

// The person turns the 3D sketch by dragging it; "store view" from its menu
// keeps the turned view with the position.
TEST_F(WadeSketchPreviewTest, ATurnedViewIsTheOneStored) {
  ShowPage(0);
  m_dlg->GetData().RefreshDrafts(0);   // the sketch and its menu
  HWND sketch = Sketch3D().m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(sketch));
  std::vector<float> before(static_cast<size_t>(Sketch3D().GetViewSize()));
  Sketch3D().GetView(before.data());
  ASSERT_TRUE(QorMouseDown(sketch, 100, 100));
  ASSERT_TRUE(QorMouseMove(sketch, 140, 90));
  ASSERT_TRUE(QorMouseUp(sketch, 140, 90));
  CQorUIDriver::Instance().ScriptMenuCommand(10);
  ASSERT_TRUE(QorMouseClick(sketch, 5, 5, true));
  EXPECT_EQ(CQorUIDriver::Instance().PendingMenuScripts(), 0u);
  const std::vector<float>& stored = m_dlg->GetData().steu.perspektive3d;
  ASSERT_EQ(stored.size(), before.size());
  EXPECT_FLOAT_EQ(stored[1], before[1] + 20);
  EXPECT_FLOAT_EQ(stored[2], before[2] - 5);
}
