// The preview window of a wall-details position, driven as a person and the
// main dialog drive it: tabs and their pages, help texts, the output page's
// background, the buttons, the sketch controls' events, the stored 3D view,
// the layout, and the window going away before or after its data object.
#include <dialogs/WadePreviewDlg.h>
#include <dialogs/WadePreviewLink.h>

#include <CommonResults.h>
#include <RegSettings.h>
#include <WadeData.h>
#include <qorsnapshot.h>
#include <qrdom.h>
#include <qwinshell.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_previewHelp;
void RecordPreviewHelp(const char* name) { g_previewHelp.push_back(name ? name : "<null>"); }

class WadePreview : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    g_previewHelp.clear();
    SetShowRtfTipCallback(&RecordPreviewHelp);
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, NULL,
                                NULL));
    m_preview = CreateWadePreviewDlg(&m_host, m_data);
    ASSERT_NE(m_preview, nullptr);
  }
  void TearDown() override {
    if (::IsWindow(m_host.m_hWnd)) m_host.DestroyWindow();   // takes the preview with it
    SetShowRtfTipCallback(nullptr);
    QorTestFolder::TearDown();
  }
  HWND Preview() const { return m_preview->GetSafeHwnd(); }
  bool Shown(CWnd& wnd) const { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
  // The page windows shown, in tab order.
  std::vector<bool> PagesShown() {
    return {Shown(m_preview->m_Page3D), Shown(m_preview->m_Page2D), Shown(m_preview->m_PageRTF),
            Shown(m_preview->m_PageResu)};
  }
  void Snapshot(const char* name) {
    std::string dir = QorTestPictureDir("dialogs");
    if (dir.empty()) return;
    EXPECT_TRUE(QorSnapshotWindow(Preview(), dir + name + ".png")) << name;
  }

  CWnd m_host;
  CWadeData m_data;
  CWadePreviewDlg* m_preview = nullptr;
};

TEST_F(WadePreview, CreationRecordsTheWindowAndItsControls) {
  EXPECT_EQ(m_data.GetPreviewDlg(), m_preview);
  EXPECT_EQ(m_data.graph2D, &m_preview->m_Page2D.m_Sketch);
  EXPECT_EQ(m_data.graph3D, &m_preview->m_Page3D.m_Sketch);
  EXPECT_EQ(m_data.graphResult, &m_preview->m_PageResu.m_Sketch);
  EXPECT_EQ(::GetParent(Preview()), m_host.m_hWnd);
  EXPECT_TRUE(Shown(*m_preview));
  EXPECT_EQ(m_preview->GetData(), &m_data);
  EXPECT_EQ(m_preview->m_PageResu.GetData(), &m_data);

  // Four tabs, the 3D one shown; the frame and the buttons hidden; the
  // buttons carry their pictures.
  ASSERT_EQ(m_preview->m_Tab.GetItemCount(), 4);
  const char* captions[] = {"3D - Ansicht", "2D - Ansicht", "Vorschau Ausgabe", "Ergebnis Ausgabe"};
  for (int i = 0; i < 4; ++i) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(m_preview->m_Tab.GetItem(i, &item));
    EXPECT_STREQ(text, captions[i]);
  }
  EXPECT_EQ(m_preview->GetCurTab(), 0);
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(Shown(*m_preview->GetDlgItem(IDC_WADE_PREVIEW_FRAME)));
  EXPECT_FALSE(Shown(m_preview->m_BtnEdit));
  EXPECT_FALSE(Shown(m_preview->m_BtnPrint));
  EXPECT_NE(m_preview->m_BtnEdit.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
  EXPECT_NE(m_preview->m_BtnPrint.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
  EXPECT_EQ(g_previewHelp, std::vector<std::string>{"WandDE3DDlg.rtf"});
}

// Every tab by mouse: its page alone, its help text, the buttons on the
// output tab only; the output tab shows the result document (here: that
// there is none) on the background colour of the settings.
TEST_F(WadePreview, TabsShowTheirPageHelpAndButtons) {
  m_preview->m_Page2D.m_Sketch.SetStyle(0x0000FF, 0, 0, TRUE);
  m_preview->m_Page2D.m_Sketch.DrawRectangle(0, 0, 20, 10);
  m_preview->m_Page2D.m_Sketch.FitView();
  m_preview->m_PageResu.m_Sketch.SetStyle(0xC04040, 0, 3, TRUE);
  m_preview->m_PageResu.m_Sketch.DrawLine(0, 0, 10, 5);
  m_preview->m_PageResu.m_Sketch.FitView();
  CPlotwerk3D& sketch3D = m_preview->m_Page3D.m_Sketch;
  const float wall[] = {0, 0, 0, 4, 0, 0, 4, 0, 3, 0, 0, 3};
  sketch3D.BeginScene(FALSE, FALSE, FALSE);
  sketch3D.SetStyle(0x4080C0, TRUE, "Arial", 10, 0.2f);
  sketch3D.DrawPolygon(4, wall, FALSE);
  sketch3D.EndScene();
  Snapshot("preview_3d");

  struct Case {
    int tab;
    const char* help;
    const char* picture;
  } cases[] = {
      {1, "WandDE2DDlg.rtf", "preview_2d"},
      {2, "WandDERtfDlg.rtf", "preview_output"},
      {3, "WandDEResuDlg.rtf", "preview_results"},
      {0, "WandDE3DDlg.rtf", nullptr},
  };
  for (const Case& c : cases) {
    g_previewHelp.clear();
    ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, c.tab)) << c.tab;
    std::vector<bool> expected(4, false);
    expected[static_cast<size_t>(c.tab)] = true;
    EXPECT_EQ(PagesShown(), expected) << c.tab;
    EXPECT_EQ(g_previewHelp, std::vector<std::string>{c.help}) << c.tab;
    EXPECT_EQ(Shown(m_preview->m_BtnEdit), c.tab == 2) << c.tab;
    EXPECT_EQ(Shown(m_preview->m_BtnPrint), c.tab == 2) << c.tab;
    if (c.tab == 2) {
      EXPECT_EQ(m_preview->m_PageRTF.m_RichText.GetText(), "\n\nAusgabedatei nicht vorhanden!");
      EXPECT_EQ(m_preview->m_PageRTF.m_RichText.GetModel()->GetBackColor(), RGB(255, 255, 255));
    }
    if (c.picture) Snapshot(c.picture);
  }
  // Mouse choices do not count as the remembered tab.
  EXPECT_EQ(m_preview->GetRememberedTab(), 0);

  // The background of the output page is the setting "rgb3".
  CRegSettings::GetGlobal().SetInt("", "rgb3", RGB(255, 255, 192));
  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 2));
  EXPECT_EQ(m_preview->m_PageRTF.m_RichText.GetModel()->GetBackColor(), RGB(255, 255, 192));

  // Without a help callback nothing is sent, and tabs still change.
  SetShowRtfTipCallback(nullptr);
  g_previewHelp.clear();
  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 1));
  EXPECT_TRUE(g_previewHelp.empty());
  EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false, false}));
}

// The main dialog's choices: a tab already shown stays as it is; leaving a
// tab other than the result tab remembers it, and the link brings it back.
TEST_F(WadePreview, SelectTabRemembersTheTabLeftButNotTheResultTab) {
  g_previewHelp.clear();
  m_preview->SelectTab(0, TRUE);
  EXPECT_TRUE(g_previewHelp.empty());

  struct Step {
    int tab;
    int remembered;
  } steps[] = {{1, 0}, {3, 1}, {2, 1}, {3, 2}, {0, 2}};
  for (const Step& s : steps) {
    WadePreviewSelectTab(m_data, s.tab, FALSE);
    EXPECT_EQ(m_preview->GetCurTab(), s.tab);
    EXPECT_EQ(m_preview->GetRememberedTab(), s.remembered) << s.tab;
  }
  WadePreviewSelectTab(m_data, 3, FALSE);
  WadePreviewSelectRemembered(m_data);
  EXPECT_EQ(m_preview->GetCurTab(), 0);
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
}

// "Perspektive merken" from the 3D sketch's menu keeps the view in the
// control record; the record goes with the document and the view comes
// back when the document is read. An empty record changes nothing.
TEST_F(WadePreview, StoredViewSurvivesTheDocument) {
  CPlotwerk3D& sketch = m_preview->m_Page3D.m_Sketch;
  float view[CPlotwerk3D::kViewSize];
  sketch.GetView(view);
  view[1] = 30.0f;
  view[2] = 15.0f;
  view[3] = 2.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, view));

  sketch.AddMenuItem("Perspektive merken", 10, TRUE, FALSE);
  CQorUIDriver::Instance().ScriptMenuItem("Perspektive merken");
  CRect client;
  sketch.GetClientRect(&client);
  ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, client.Width() / 2, client.Height() / 2, true));
  ASSERT_EQ(m_data.steu.perspektive3d.size(), size_t(CPlotwerk3D::kViewSize));
  EXPECT_EQ(m_data.steu.perspektive3d[1], 30.0f);
  EXPECT_EQ(m_data.steu.perspektive3d[3], 2.0f);

  // "Perspektive wiederherstellen" brings it back after a turn.
  float turned[CPlotwerk3D::kViewSize];
  std::copy(view, view + CPlotwerk3D::kViewSize, turned);
  turned[1] = 120.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, turned));
  sketch.AddMenuItem("Perspektive wiederherstellen", 20, TRUE, FALSE);
  CQorUIDriver::Instance().ScriptMenuItem("Perspektive wiederherstellen");
  ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, client.Width() / 2, client.Height() / 2, true));
  sketch.GetView(turned);
  EXPECT_EQ(turned[1], 30.0f);

  int doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
  QRDOM_SetString(QRDOM_GetRootElement(doc), "modulename", "M3");
  m_data.m_hDoc = doc;
  m_data.WriteData(doc);

  // Another view now; reading the document brings the stored one back.
  view[1] = 80.0f;
  view[3] = 5.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, view));
  m_data.ReadData(doc);
  float restored[CPlotwerk3D::kViewSize];
  sketch.GetView(restored);
  EXPECT_EQ(restored[1], 30.0f);
  EXPECT_EQ(restored[2], 15.0f);
  EXPECT_EQ(restored[3], 2.0f);

  // A record without a view leaves the control's view alone.
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, view));
  m_data.steu.perspektive3d.clear();
  CWadePreviewDlg::RestoreView3D(m_preview);
  CWadePreviewDlg::RestoreView3D(nullptr);
  sketch.GetView(restored);
  EXPECT_EQ(restored[1], 80.0f);
  QRDOM_CloseDoc(doc);
  m_data.m_hDoc = 0;
}

// The sketches' events: a click on an element marks it through the data
// object; a menu command changes the sketch options of its own view.
TEST_F(WadePreview, SketchEventsReachTheDataObjectAndTheOptions) {
  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 1));
  CPlotwerk2D& sketch = m_preview->m_Page2D.m_Sketch;
  sketch.SetElementCode(9, 2);
  sketch.DrawRectangle(0, 0, 10, 10);
  sketch.SetElementCode(0, 0);
  sketch.FitView();
  CRect client;
  sketch.GetClientRect(&client);
  ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, client.Width() / 2, client.Height() / 2));
  EXPECT_EQ(m_data.m_nMarkedElement, 9);

  const int lasten2d = m_data.steu.lasten2d, lasten3d = m_data.steu.lasten3d;
  sketch.AddMenuItem("Lasten", 100, TRUE, FALSE);
  CQorUIDriver::Instance().ScriptMenuItem("Lasten");
  ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, 5, 5, true));
  EXPECT_NE(m_data.steu.lasten2d, lasten2d);
  EXPECT_EQ(m_data.steu.lasten3d, lasten3d);

  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 0));
  CPlotwerk3D& sketch3D = m_preview->m_Page3D.m_Sketch;
  sketch3D.AddMenuItem("Lasten", 100, TRUE, FALSE);
  CQorUIDriver::Instance().ScriptMenuItem("Lasten");
  ASSERT_TRUE(QorMouseClick(sketch3D.m_hWnd, 5, 5, true));
  EXPECT_NE(m_data.steu.lasten3d, lasten3d);
}

// A larger window: the tab control and the pages follow, each sketch fills
// its page but for the margin.
TEST_F(WadePreview, LayoutFollowsTheWindowSize) {
  m_preview->SetWindowPos(NULL, 0, 0, 1000, 600, SWP_NOZORDER | SWP_NOMOVE);
  CRect client, tabs, page, sketch, frame;
  m_preview->GetClientRect(&client);
  ASSERT_EQ(client.Width(), 1000);
  GetWindowRectInParent(Preview(), m_preview->m_Tab.m_hWnd, &tabs);
  EXPECT_EQ(tabs, CRect(2, 2, 998, 598));
  GetWindowRectInParent(Preview(), m_preview->GetDlgItem(IDC_WADE_PREVIEW_FRAME)->m_hWnd, &frame);
  EXPECT_EQ(frame, CRect(4, 23, 996, 596));
  CWnd* pages[] = {&m_preview->m_Page3D, &m_preview->m_Page2D, &m_preview->m_PageRTF, &m_preview->m_PageResu};
  for (CWnd* p : pages) {
    GetWindowRectInParent(Preview(), p->m_hWnd, &page);
    EXPECT_EQ(page, frame);
  }
  GetWindowRectInParent(m_preview->m_Page2D.m_hWnd, m_preview->m_Page2D.m_Sketch.m_hWnd, &sketch);
  EXPECT_EQ(sketch, CRect(2, 2, 990, 571));
  GetWindowRectInParent(m_preview->m_PageResu.m_hWnd, m_preview->m_PageResu.m_Sketch.m_hWnd, &sketch);
  EXPECT_EQ(sketch, CRect(2, 2, 994, 575));
  GetWindowRectInParent(m_preview->m_PageRTF.m_hWnd, m_preview->m_PageRTF.m_RichText.m_hWnd, &sketch);
  EXPECT_EQ(sketch, CRect(2, 2, 990, 571));
}

// The output tab shows the position's result document in the rich-text box.
TEST_F(WadePreview, OutputTabShowsTheResultDocument) {
  int doc = QRDOM_CreateDoc(m_dir.Win("Pos.qrx").c_str());
  m_data.m_hDoc = doc;
  QorWriteFile(m_dir.Os("pos.rtf"), "{\\rtf1\\ansi Ergebnis der Position\\par}");
  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 2));
  EXPECT_NE(std::string(m_preview->m_PageRTF.m_RichText.GetText()).find("Ergebnis der Position"), std::string::npos);
  QRDOM_CloseDoc(doc);
  m_data.m_hDoc = 0;
}

// "bearbeiten" and "drucken" hand the result document on; a document that
// is not there is reported, and a position without a document sends
// nothing anywhere.
TEST_F(WadePreview, ButtonsHandTheResultDocumentOn) {
  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 2));
  CQorUIDriver& ui = CQorUIDriver::Instance();
  ui.ClearRecords();
  int doc = QRDOM_CreateDoc(m_dir.Win("Pos.qrx").c_str());
  m_data.m_hDoc = doc;
  std::string rtf = m_data.GetRtfFileName().GetString();
  ASSERT_FALSE(rtf.empty());

  ASSERT_TRUE(QorClick(Preview(), IDC_WADE_PREVIEW_PRINT));
  ASSERT_TRUE(QorClick(Preview(), IDC_WADE_PREVIEW_EDIT));
  ASSERT_EQ(ui.MessageBoxes().size(), 2u);
  EXPECT_EQ(ui.MessageBoxes()[0].text, "Datei '" + rtf + "' nicht gefunden!");
  EXPECT_NE(ui.MessageBoxes()[1].text.find(rtf), std::string::npos);
  EXPECT_TRUE(QorShellCalls().empty());

  QorWriteFile(m_dir.Os("pos.rtf"), "{\\rtf1 x}");
  ASSERT_TRUE(QorClick(Preview(), IDC_WADE_PREVIEW_PRINT));
  ASSERT_EQ(QorShellCalls().size(), 1u);
  EXPECT_EQ(QorShellCalls()[0].verb, "print");
  EXPECT_EQ(QorShellCalls()[0].file, rtf);
  QRDOM_CloseDoc(doc);
  m_data.m_hDoc = 0;
}

// Whichever goes first lets go of the other: the preview's window clears
// the data object's pointers; a data object going away leaves the preview
// inert; a second preview takes over and the first one lets go.
TEST_F(WadePreview, WindowAndDataObjectLetGoOfEachOther) {
  CWadePreviewDlg* second = CreateWadePreviewDlg(&m_host, m_data);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_data.GetPreviewDlg(), second);
  EXPECT_EQ(m_preview->GetData(), nullptr);
  EXPECT_EQ(m_preview->m_Page2D.GetData(), nullptr);
  // The first one is inert now: its events and tabs touch nothing.
  ASSERT_TRUE(QorPickTab(Preview(), IDC_WADE_PREVIEW_TABS, 2));
  m_preview->DestroyWindow();   // deletes itself; the data object keeps the second
  EXPECT_EQ(m_data.GetPreviewDlg(), second);
  EXPECT_EQ(m_data.graph2D, &second->m_Page2D.m_Sketch);

  second->DestroyWindow();
  EXPECT_EQ(m_data.GetPreviewDlg(), nullptr);
  EXPECT_EQ(m_data.graph2D, nullptr);
  EXPECT_EQ(m_data.graph3D, nullptr);
  EXPECT_EQ(m_data.graphResult, nullptr);
  CWadePreviewDlg::RestoreView3D(m_data.GetPreviewDlg());
  WadePreviewSelectTab(m_data, 1, TRUE);
  WadePreviewSelectRemembered(m_data);
  WadePreviewUpdateData(m_data, TRUE);
  WadePreviewForgetData(m_data);

  // The data object goes first: the preview forgets it.
  auto data = std::make_unique<CWadeData>();
  CWadePreviewDlg* third = CreateWadePreviewDlg(&m_host, *data);
  ASSERT_NE(third, nullptr);
  WadePreviewForgetData(*data);
  data.reset();
  EXPECT_EQ(third->GetData(), nullptr);
  ASSERT_TRUE(QorPickTab(third->GetSafeHwnd(), IDC_WADE_PREVIEW_TABS, 3));
  ASSERT_TRUE(QorPickTab(third->GetSafeHwnd(), IDC_WADE_PREVIEW_TABS, 2));
  ASSERT_TRUE(QorClick(third->GetSafeHwnd(), IDC_WADE_PREVIEW_PRINT));
  third->m_Page3D.StoreView();
  third->DestroyWindow();
  m_preview = nullptr;
}

}  // namespace
