// The preview window of a masonry-wall position beside its main dialog,
// driven as a person and the main dialog drive it: tabs, help texts,
// buttons, the output page, the remembered tab, the redraw of each tab,
// the sketches' menu commands and clicks, the stored 3D view, the layout
// and the window going away.
#include "wandpreviewtest.h"
#include "wandsketchtest.h"

#include <CommonResults.h>
#include <ResizeCtrl.h>
#include <WandDlg.h>
#include <WandPreviewDlg.h>
#include <qorsnapshot.h>
#include <qrdom.h>
#include <qwinui.h>

#include <algorithm>

namespace wand_preview_test {

std::vector<std::string> g_help;
void RecordHelp(const char* name) { g_help.push_back(name ? name : "<null>"); }

class WandPreview : public WandPreviewFixture {
 protected:
  void SetUp() override {
    WandPreviewFixture::SetUp();
    if (HasFatalFailure()) return;
    SetShowRtfTipCallback(&RecordHelp);
    m_preview->m_Page2D.m_Sketch.EnableCallLog(TRUE);
    m_preview->m_PageResu.m_Sketch.EnableCallLog(TRUE);
    g_help.clear();
  }
  void TearDown() override {
    WandPreviewFixture::TearDown();
    SetShowRtfTipCallback(nullptr);
  }
  HWND Preview() const { return m_preview->GetSafeHwnd(); }
  static bool Shown(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
  std::vector<bool> PagesShown() {
    return {Shown(m_preview->m_Page3D), Shown(m_preview->m_Page2D), Shown(m_preview->m_PageRTF),
            Shown(m_preview->m_PageResu)};
  }
  LoggedCalls Log(CPlotwerk2D& sketch) {
    LoggedCalls calls = ParseCalls(sketch.GetCallLogLines());
    sketch.ClearCallLog();
    return calls;
  }
  // A command of a sketch control's context menu, chosen by a person.
  template <class Sketch> void RunMenuCommand(Sketch& sketch, const char* text, LONG id) {
    sketch.AddMenuItem(text, id, TRUE, FALSE);
    CQorUIDriver::Instance().ScriptMenuItem(text);
    ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, 5, 5, true));
  }
};

}  // namespace wand_preview_test

using namespace wand_preview_test;

TEST_F(WandPreview, CreationRecordsTheWindowAndItsControls) {
  EXPECT_EQ(Data().GetPreviewDlg(), m_preview);
  EXPECT_EQ(Data().graph2D, &m_preview->m_Page2D.m_Sketch);
  EXPECT_EQ(Data().graph3D, &m_preview->m_Page3D.m_Sketch);
  EXPECT_EQ(Data().graphResult, &m_preview->m_PageResu.m_Sketch);
  EXPECT_EQ(::GetParent(Preview()), m_host.m_hWnd);
  EXPECT_EQ(QorDialogTemplateId(Preview()), 9506u);
  ASSERT_EQ(m_preview->m_Tab.GetItemCount(), 4);
  for (int i = 0; i < 4; ++i) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(m_preview->m_Tab.GetItem(i, &item));
    EXPECT_STREQ(text, GetWandPreviewCaption(i));
  }
  EXPECT_EQ(m_preview->GetCurTab(), 0);
  EXPECT_EQ(m_preview->GetTabBeforeResults(), 0);
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(Shown(*m_preview->GetDlgItem(wandres::IDC_WAND_PREVIEW_FRAME)));
  EXPECT_NE(m_preview->m_BtnEdit.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
  EXPECT_NE(m_preview->m_BtnPrint.SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
}

// Every tab by mouse: its page alone, its help text (the 3D tab the 2D
// tab's), the buttons on the output tab only; the output tab shows that
// there is no result document yet, on the settings' background.
TEST_F(WandPreview, TabsShowTheirPageHelpAndButtons) {
  const struct {
    int tab;
    const char* help;
  } cases[] = {{1, "Wand2DDlg.rtf"}, {2, "WandRtfDlg.rtf"}, {0, "Wand2DDlg.rtf"}};
  for (const auto& c : cases) {
    g_help.clear();
    ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, c.tab)) << c.tab;
    std::vector<bool> expected(4, false);
    expected[static_cast<size_t>(c.tab)] = true;
    EXPECT_EQ(PagesShown(), expected) << c.tab;
    EXPECT_EQ(g_help, std::vector<std::string>{c.help}) << c.tab;
    EXPECT_EQ(Shown(m_preview->m_BtnEdit), c.tab == 2) << c.tab;
    EXPECT_EQ(Shown(m_preview->m_BtnPrint), c.tab == 2) << c.tab;
    if (c.tab == 2) {
      EXPECT_EQ(m_preview->m_PageRTF.m_RichText.GetText(), "\n\nAusgabedatei nicht vorhanden!");
      EXPECT_EQ(m_preview->m_PageRTF.m_RichText.GetModel()->GetBackColor(), RGB(255, 255, 255));
    }
  }
  // Mouse choices are not remembered.
  EXPECT_EQ(m_preview->GetTabBeforeResults(), 0);
}

// With a result document the output page shows it, and the input typed in
// the main dialog is stored first.
TEST_F(WandPreview, OutputTabShowsTheResultDocument) {
  int doc = QRDOM_CreateDoc(m_dir.Win("Wand1.qrx").c_str());
  Data().m_hDoc = doc;
  QorWriteFile(m_dir.Os("wand1.rtf"), "{\\rtf1\\ansi Nachweis der Wand\\par}");
  ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, 2));
  EXPECT_NE(std::string(m_preview->m_PageRTF.m_RichText.GetText()).find("Nachweis der Wand"), std::string::npos);
  Data().m_hDoc = 0;
  QRDOM_CloseDoc(doc);
}

// SelectTab remembers the tab it leaves unless that is the result tab, does
// nothing for the tab shown, and leaves the main dialog alone without
// switchMainDialog.
TEST_F(WandPreview, SelectTabRemembersTheTabLeft) {
  const int mainTab = m_main->m_Tab.GetCurSel();
  m_preview->SelectTab(1, FALSE);
  EXPECT_EQ(m_preview->GetTabBeforeResults(), 0);
  m_preview->SelectTab(3, FALSE);
  EXPECT_EQ(m_preview->GetTabBeforeResults(), 1);
  EXPECT_EQ(m_main->m_Tab.GetCurSel(), mainTab);
  m_preview->SelectTab(1, FALSE);
  EXPECT_EQ(m_preview->GetTabBeforeResults(), 1);
  // The tab shown: no help text, no redraw.
  g_help.clear();
  Log(m_preview->m_Page2D.m_Sketch);
  m_preview->SelectTab(1, TRUE);
  EXPECT_TRUE(g_help.empty());
  EXPECT_TRUE(Log(m_preview->m_Page2D.m_Sketch).empty());
}

// The result tab chosen in the preview moves the main dialog to its results
// tab, which calculates.
TEST_F(WandPreview, ResultTabMovesTheMainDialog) {
  FillWandSketchPosition(Data());
  ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, 3));
  EXPECT_EQ(m_main->m_Tab.GetCurSel(), CWandDlg::kTabResults);
  EXPECT_EQ(m_preview->GetCurTab(), 3);
  EXPECT_TRUE(Shown(m_preview->m_PageResu));
}

// What a redraw draws per tab: the 2D sketch on tab 1, the result diagram's
// code on tab 3, nothing on tab 2; without a preview nothing at all.
TEST_F(WandPreview, RefreshDraftsDrawsTheTabShown) {
  FillWandSketchPosition(Data());
  CPlotwerk2D& sketch = m_preview->m_Page2D.m_Sketch;
  m_preview->SelectTab(1, FALSE);
  Log(sketch);
  Data().RefreshDrafts(0);
  EXPECT_FALSE(CallsOf(Log(sketch), "SetTitle").empty());

  m_preview->SelectTab(2, FALSE);
  Log(sketch);
  Data().RefreshDrafts(0);
  EXPECT_TRUE(Log(sketch).empty());

  m_preview->SelectTab(3, FALSE);
  Data().selectedResultCode = 0x312;
  Data().lastDrawnResultCode = -1;
  Data().RefreshDrafts(0);
  EXPECT_EQ(Data().lastDrawnResultCode, 0x310);

  m_preview->SelectTab(1, FALSE);
  Log(sketch);
  CWandPreviewDlg* keep = Data().GetPreviewDlg();
  Data().SetPreviewDlg(nullptr);
  Data().RefreshDrafts(0);
  EXPECT_TRUE(Log(sketch).empty());
  Data().SetPreviewDlg(keep);
}

// A menu command changes the options of its own view and redraws; the
// font size of the 2D page is "schriftgrad2d" alone, that of the 3D page
// "schriftgrad3d" alone; an unknown command changes and draws nothing.
TEST_F(WandPreview, MenuCommandsChangeTheirViewsOptions) {
  FillWandSketchPosition(Data());
  CPlotwerk2D& sketch = m_preview->m_Page2D.m_Sketch;
  ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, 1));
  const double font2D = Data().steu.schriftgrad2d, font3D = Data().steu.schriftgrad3d;
  Log(sketch);
  RunMenuCommand(sketch, "(+) erhöhen", 40);
  EXPECT_GT(Data().steu.schriftgrad2d, font2D);
  EXPECT_EQ(Data().steu.schriftgrad3d, font3D);
  EXPECT_FALSE(CallsOf(Log(sketch), "SetTitle").empty());
  const int dims = Data().steu.bemassung2d;
  RunMenuCommand(sketch, "Bemaßung zeichnen", 30);
  EXPECT_NE(Data().steu.bemassung2d, dims);
  Log(sketch);
  const int hlasten = Data().steu.hlasten2d;
  RunMenuCommand(sketch, "Unbekannt", 9999);
  EXPECT_EQ(Data().steu.hlasten2d, hlasten);
  EXPECT_TRUE(CallsOf(Log(sketch), "SetTitle").empty());

  ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, 0));
  const double after2D = Data().steu.schriftgrad2d;
  RunMenuCommand(m_preview->m_Page3D.m_Sketch, "(+) erhöhen", 40);
  EXPECT_GT(Data().steu.schriftgrad3d, font3D);
  EXPECT_EQ(Data().steu.schriftgrad2d, after2D);
}

// Without a main dialog the control page is left out; the command applies.
TEST_F(WandPreview, MenuCommandWithoutMainDialog) {
  ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, 1));
  const int dims = Data().steu.bemassung2d;
  Data().SetMainDlg(nullptr);
  RunMenuCommand(m_preview->m_Page2D.m_Sketch, "Bemaßung zeichnen", 30);
  EXPECT_NE(Data().steu.bemassung2d, dims);
  Data().SetMainDlg(m_main);
}

// "Perspektive merken", saved with the position and read again, then
// "Perspektive wiederherstellen" after a turn gives back the stored view;
// an empty record leaves the control's view.
TEST_F(WandPreview, StoredViewSurvivesTheDocument) {
  CPlotwerk3D& sketch = m_preview->m_Page3D.m_Sketch;
  float view[CPlotwerk3D::kViewSize];
  sketch.GetView(view);
  view[1] = 30.0f;
  view[3] = 2.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, view));
  RunMenuCommand(sketch, "Perspektive merken", 10);
  ASSERT_EQ(Data().steu.perspektive3d.size(), size_t(CPlotwerk3D::kViewSize));
  EXPECT_EQ(Data().steu.perspektive3d[1], 30.0f);

  int doc = QRDOM_CreateDoc(m_dir.Win("wand.qrx").c_str());
  Data().m_hDoc = doc;
  Data().WriteData(doc);
  Data().steu.perspektive3d.clear();
  float turned[CPlotwerk3D::kViewSize];
  std::copy(view, view + CPlotwerk3D::kViewSize, turned);
  turned[1] = 120.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, turned));
  Data().ReadData(doc);   // the view comes back with the document
  sketch.GetView(turned);
  EXPECT_EQ(turned[1], 30.0f);

  turned[1] = 75.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, turned));
  RunMenuCommand(sketch, "Perspektive wiederherstellen", 20);
  sketch.GetView(turned);
  EXPECT_EQ(turned[1], 30.0f);

  Data().steu.perspektive3d.clear();
  turned[1] = 75.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, turned));
  CWandPreviewDlg::RestoreView3D(m_preview);
  CWandPreviewDlg::RestoreView3D(nullptr);
  sketch.GetView(turned);
  EXPECT_EQ(turned[1], 75.0f);
  // A stored record the control refuses leaves its view.
  Data().steu.perspektive3d.assign(3, 1.0f);
  CWandPreviewDlg::RestoreView3D(m_preview);
  sketch.GetView(turned);
  EXPECT_EQ(turned[1], 75.0f);
  Data().m_hDoc = 0;
  QRDOM_CloseDoc(doc);
}

// A view a person turns by a drag is drawn again for it: the texts and the
// loads' values take their places for the view shown. Turned by 20 degrees
// beside the input at 1280 x 800, the basement wall's earth value stood right
// of the wall, read as a load from the right, and the heights within the
// earth's outline, until the next redraw. Zoomed by the wheel, it is drawn
// again too.
TEST_F(WandPreview, ATurnedViewIsDrawnForIt) {
  const int doc = QRDOM_OpenDoc(QorFromOsPath(QOR_EXAMPLES_DIR "/M1 Kellerwand Erddruck.qrx").c_str());
  ASSERT_NE(doc, 0);
  Data().ReadData(doc);
  QRDOM_CloseDoc(doc);
  CPlotwerk3D& sketch = m_preview->m_Page3D.m_Sketch;
  m_preview->SelectTab(0, FALSE);
  sketch.SetWindowPos(NULL, 0, 0, 306, 672, SWP_NOZORDER | SWP_NOMOVE);
  Data().RefreshDrafts(0);
  ASSERT_TRUE(HorizontalValuesOffTheirArrows(sketch, Data(), 2.5).empty());
  Data().RefreshDrafts(0);
  sketch.EnableCallLog(TRUE);
  float before[CPlotwerk3D::kViewSize], view[CPlotwerk3D::kViewSize];
  sketch.GetView(before);
  auto scenes = [&] {
    const size_t begun = CallsOf(ParseCalls(sketch.GetCallLogLines()), "BeginScene").size();
    sketch.ClearCallLog();
    return begun;
  };
  scenes();
  ASSERT_TRUE(QorMouseDown(sketch.m_hWnd, 150, 300));
  ASSERT_TRUE(QorMouseMove(sketch.m_hWnd, 190, 300));
  EXPECT_EQ(scenes(), 0u);   // no redraw while the drag goes on
  ::UpdateWindow(sketch.m_hWnd);
  ASSERT_TRUE(QorMouseUp(sketch.m_hWnd, 190, 300));
  EXPECT_EQ(scenes(), 1u);
  // Painted again: the picture turned while the drag went on is stale.
  EXPECT_TRUE(::GetUpdateRect(sketch.m_hWnd, nullptr, FALSE));
  sketch.GetView(view);
  EXPECT_FLOAT_EQ(view[1], before[1] + 20);
  for (const std::string& fault : HorizontalValuesOffTheirArrows(sketch, Data(), 2.5)) ADD_FAILURE() << fault;
  scenes();
  PostMessageA(sketch.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(150, 300));
  QorPumpMessages();
  EXPECT_EQ(scenes(), 1u);
  sketch.EnableCallLog(FALSE);
}

// A click on the verified wall's height in the 2D sketch marks it and leads
// to its cell on the verified-storey page.
TEST_F(WandPreview, ClickOnADimensionLeadsToItsCell) {
  FillWandSketchPosition(Data());
  ASSERT_TRUE(QorPickTab(Preview(), wandres::IDC_WAND_PREVIEW_TAB, 1));
  CPlotwerk2D& sketch = m_preview->m_Page2D.m_Sketch;
  sketch.Clear();
  sketch.SetElementCode(1, 2);
  sketch.DrawRectangle(0, 0, 10, 10);
  sketch.SetElementCode(0, 0);
  sketch.FitView();
  Log(sketch);
  CRect client;
  sketch.GetClientRect(&client);
  ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, client.Width() / 2, client.Height() / 2));
  EXPECT_EQ(m_main->m_Tab.GetCurSel(), CWandDlg::kTabNago);
  int row = -1, column = -1;
  ASSERT_TRUE(m_main->m_NagoDlg.m_Grid01.GetFocusCellEx(row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(Data().m_nMarkedElement, 1);
  bool marked = false;
  for (const LoggedCall& c : CallsOf(Log(sketch), "SetElementStyle"))
    marked = marked || (c.n.size() >= 2 && c.n[0] == 1 && c.n[1] == 0x4040C0);
  EXPECT_TRUE(marked);
}

// A larger window: the tab control and the pages follow, each control fills
// its page but for the margin.
TEST_F(WandPreview, LayoutFollowsTheWindowSize) {
  m_preview->SetWindowPos(NULL, 0, 0, 1000, 600, SWP_NOZORDER | SWP_NOMOVE);
  CRect tabs, frame, page, control;
  GetWindowRectInParent(Preview(), m_preview->m_Tab.m_hWnd, &tabs);
  EXPECT_EQ(tabs, CRect(2, 2, 998, 598));
  GetWindowRectInParent(Preview(), m_preview->GetDlgItem(wandres::IDC_WAND_PREVIEW_FRAME)->m_hWnd, &frame);
  EXPECT_EQ(frame, CRect(4, 23, 996, 596));
  CWnd* pages[] = {&m_preview->m_Page3D, &m_preview->m_Page2D, &m_preview->m_PageRTF, &m_preview->m_PageResu};
  for (CWnd* p : pages) {
    GetWindowRectInParent(Preview(), p->m_hWnd, &page);
    EXPECT_EQ(page, frame);
  }
  const struct {
    CWnd* page;
    CWnd* control;
  } controls[] = {{&m_preview->m_Page2D, &m_preview->m_Page2D.m_Sketch},
                  {&m_preview->m_Page3D, &m_preview->m_Page3D.m_Sketch},
                  {&m_preview->m_PageRTF, &m_preview->m_PageRTF.m_RichText},
                  {&m_preview->m_PageResu, &m_preview->m_PageResu.m_Sketch}};
  for (const auto& c : controls) {
    GetWindowRectInParent(c.page->m_hWnd, c.control->m_hWnd, &control);
    EXPECT_EQ(control, CRect(2, 2, 990, 571));
  }
}

// The window going first: the data object forgets it and its controls.
// The main dialog going first: the window lets go of the data object.
// The main dialog's results page gets the result sketch with the window:
// refreshing its tree without results shows that state in the tree and on
// the sketch. The page lets go of the sketch with the window.
TEST_F(WandPreview, TheResultsPageShowsTheNoResultsStateOnTheResultSketch) {
  CPlotwerk2D& sketch = m_preview->m_PageResu.m_Sketch;
  ASSERT_EQ(m_main->m_ResuDlg.GetResultSketch(), &sketch);
  sketch.EnableCallLog(TRUE);
  m_main->m_ResuDlg.RefreshTree();
  const std::vector<std::string> log = sketch.GetCallLogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "SetTitle(\"Es liegen keine Rechenergebnisse vor...\", 5, 15)"),
            log.end());
  HTREEITEM root = m_main->m_ResuDlg.m_Tree.GetRootItem();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(m_main->m_ResuDlg.m_Tree.GetItemText(root)), "Keine Rechenergebnisse");
  m_preview->DestroyWindow();
  EXPECT_EQ(m_main->m_ResuDlg.GetResultSketch(), nullptr);
}

TEST_F(WandPreview, WindowAndDataObjectLetGoOfEachOther) {
  m_preview->DestroyWindow();
  EXPECT_EQ(Data().GetPreviewDlg(), nullptr);
  EXPECT_EQ(Data().graph2D, nullptr);
  EXPECT_EQ(Data().graph3D, nullptr);
  EXPECT_EQ(Data().graphResult, nullptr);
  Data().RefreshDrafts(0);

  m_preview = CreateWandPreviewDlg(&m_host, Data());
  ASSERT_NE(m_preview, nullptr);
  const HWND preview = Preview();
  m_main->DestroyWindow();   // the main dialog and its data object go
  ASSERT_TRUE(::IsWindow(preview));
  EXPECT_EQ(m_preview->GetWandData(), nullptr);
  ASSERT_TRUE(QorPickTab(preview, wandres::IDC_WAND_PREVIEW_TAB, 2));
  m_preview->DestroyWindow();
}
