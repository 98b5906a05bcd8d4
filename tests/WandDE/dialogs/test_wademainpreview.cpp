// The main dialog and its preview window together, as the host wires them:
// the preview's tabs asking the main dialog to store its pages or show its
// results, the control page's exchange around the sketches' menu commands,
// the main dialog's tab changes and hand-overs moving the preview, and a
// stored 3D view surviving a saved and reopened position.
#include "wadedlgtest.h"

#include <dialogs/WadePreviewDlg.h>

#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qwinui.h>

#include <string>

namespace wade_main_preview_test {

class MainAndPreview : public WadeDialogTest {
 protected:
  void SetUp() override {
    WadeDialogTest::SetUp();
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, NULL,
                                NULL));
    MakePreview();
  }
  void TearDown() override {
    if (::IsWindow(m_host.m_hWnd)) m_host.DestroyWindow();   // takes the preview with it
    WadeDialogTest::TearDown();
  }
  void MakePreview() {
    m_preview = CreateWadePreviewDlg(&m_host, Data());
    ASSERT_NE(m_preview, nullptr);
  }
  bool PickPreviewTab(int tab) {
    return QorPickTab(m_preview->GetSafeHwnd(), IDC_WADE_PREVIEW_TABS, tab) != FALSE;
  }
  // A command of a sketch's own menu, chosen as a person does.
  template <class Sketch>
  static bool SketchMenuCommand(Sketch& sketch, const char* text, long id) {
    sketch.AddMenuItem(text, id, TRUE, FALSE);
    CQorUIDriver::Instance().ScriptMenuItem(text);
    CRect client;
    sketch.GetClientRect(&client);
    return QorMouseClick(sketch.m_hWnd, client.Width() / 2, client.Height() / 2, true) != FALSE;
  }
  static void OneVault(CWadeData& d) {
    WadeWoelItem e;
    e.lfw = 1;
    e.name = "G1";
    e.b = 0.24;
    e.lw = 3.0;
    e.la = 0.3;
    e.gamma_w = 18.0;
    d.woel.entries.push_back(e);
  }
  // The tab whose page alone shows in the preview, -1 for none or several.
  int PreviewPagesShown() {
    CWnd* pages[] = {&m_preview->m_Page3D, &m_preview->m_Page2D, &m_preview->m_PageRTF, &m_preview->m_PageResu};
    int shown = -1;
    for (int i = 0; i < kWadePreviewTabCount; ++i)
      if (pages[i]->GetStyle() & WS_VISIBLE) shown = shown == -1 ? i : -2;
    return shown < 0 ? -1 : shown;
  }
  // A new host window, main dialog and preview, as the host makes them.
  void MakeWindows() {
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, NULL,
                                NULL));
    m_dlg = new CWadeDlg(NULL);
    ASSERT_TRUE(m_dlg->Create(IDD_WADE_MAIN, NULL));
    m_dlg->SetWindowPos(NULL, 0, 0, 820, 330, SWP_NOZORDER);
    m_dlg->ShowWindow(SW_SHOW);
    MakePreview();
  }
  int Checked(int id) { return m_dlg->m_SteuDlg.IsDlgButtonChecked(id); }
  // Whether the preview's 2D sketch shows the text; the texts it shows when
  // it does not.
  testing::AssertionResult Drawn2D(const char* text) {
    std::string texts;
    for (const PlotTextBox& box : m_preview->m_Page2D.m_Sketch.GetTextBoxes()) {
      if (box.text == text) return testing::AssertionSuccess();
      texts += " \"" + box.text + "\"";
    }
    return testing::AssertionFailure() << "drawn:" << texts;
  }

  CWnd m_host;
  CWadePreviewDlg* m_preview = nullptr;
};

// The host's wiring: the data object records both windows and the
// preview's controls, the results page draws into the preview's result
// sketch; a hand-over shows the preview's 2D tab.
TEST_F(MainAndPreview, TheHandOverShowsThePreviewsSketchTab) {
  EXPECT_EQ(Data().GetMainDlg(), m_dlg);
  EXPECT_EQ(Data().GetPreviewDlg(), m_preview);
  EXPECT_EQ(m_dlg->m_ResultsDlg.GetResultSketch(), &m_preview->m_PageResu.m_Sketch);
  EXPECT_EQ(m_preview->GetCurTab(), kWadePreview3D);
  HandOver("M3", 9, OneVault);
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabWoel);
  EXPECT_EQ(m_preview->GetCurTab(), kWadePreview2D);
  EXPECT_TRUE(m_preview->m_Page2D.IsWindowVisible());
}

// A click on an element of the preview's 2D sketch leads the main dialog to
// the element's tab and cell.
TEST_F(MainAndPreview, APickInThePreviewLeadsToTheMainDialogsCell) {
  HandOver("M3", 9, OneVault);
  ASSERT_TRUE(PickTab(kWadeTabSteu));
  ASSERT_EQ(m_preview->GetCurTab(), kWadePreview2D);
  CPlotwerk2D& sketch = m_preview->m_Page2D.m_Sketch;
  sketch.Clear();
  sketch.SetElementCode(3, 2);   // the wall thickness
  sketch.DrawRectangle(0, 0, 10, 10);
  sketch.SetElementCode(0, 0);
  sketch.FitView();
  CRect client;
  sketch.GetClientRect(&client);
  ASSERT_TRUE(QorMouseClick(sketch.m_hWnd, client.Width() / 2, client.Height() / 2));
  EXPECT_EQ(Data().m_nMarkedElement, 3);
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabWoel);
  EXPECT_EQ(m_dlg->m_WoelDlg.m_Grid02.GetFocusCell(), CCellID(1, 2));
}

// The output and result tabs of the preview have the main dialog store
// every page first: a control-page choice not yet stored reaches the data
// object.
TEST_F(MainAndPreview, OutputAndResultTabsStoreTheMainDialogsPages) {
  for (int tab : {kWadePreviewOutput, kWadePreviewResults}) {
    HandOver("M3", 9, OneVault, tab == kWadePreviewOutput ? "out.qrx" : "res.qrx");
    ASSERT_EQ(Data().steu.skizze3d, 1);
    m_dlg->m_SteuDlg.CheckDlgButton(IDC_STEU_SKETCH3D, BST_UNCHECKED);
    ASSERT_TRUE(PickPreviewTab(tab));
    EXPECT_EQ(Data().steu.skizze3d, 0) << tab;
    ASSERT_TRUE(PickPreviewTab(kWadePreview2D));
  }
}

// "Ergebnis Ausgabe" chosen in the preview selects the main dialog's
// results tab, which calculates, and stays there (here without an engine:
// the calculation reports the unknown program); leaving the results tab in
// the main dialog brings back the tab the preview was last led away from.
TEST_F(MainAndPreview, ThePreviewsResultTabLeadsToTheMainDialogsResults) {
  HandOver("M3", 9, OneVault);
  m_preview->SelectTab(kWadePreviewOutput, FALSE);   // leaves the 2D tab
  ASSERT_TRUE(PickPreviewTab(kWadePreviewResults));
  EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabResults);
  EXPECT_TRUE(m_dlg->m_ResultsDlg.IsWindowVisible());
  EXPECT_EQ(m_preview->GetCurTab(), kWadePreviewResults);
  EXPECT_EQ(PreviewPagesShown(), kWadePreviewResults);
  EXPECT_FALSE(m_preview->m_BtnEdit.IsWindowVisible());
  ASSERT_TRUE(PickTab(kWadeTabSteu));
  EXPECT_EQ(m_preview->GetCurTab(), kWadePreview2D);
  EXPECT_EQ(PreviewPagesShown(), kWadePreview2D);
}

// A sketch's menu command: the control page stores first, the command
// toggles the option, the control page loads again. The sketch switches of
// the control page show it: a switch cleared on the page but not stored is
// toggled back on, shown so and written with the position.
TEST_F(MainAndPreview, SketchMenuCommandsGoThroughTheControlPage) {
  const int doc = HandOver("M3", 9, OneVault);
  struct Case {
    int tab;
    int checkBox;
  } cases[] = {{kWadePreview2D, IDC_STEU_SKETCH2D}, {kWadePreview3D, IDC_STEU_SKETCH3D}};
  for (const Case& c : cases) {
    ASSERT_TRUE(PickPreviewTab(c.tab));
    ASSERT_EQ(Checked(c.checkBox), BST_CHECKED);
    m_dlg->m_SteuDlg.CheckDlgButton(c.checkBox, BST_UNCHECKED);
    if (c.tab == kWadePreview2D)
      ASSERT_TRUE(SketchMenuCommand(m_preview->m_Page2D.m_Sketch, "Skizze", 150));
    else
      ASSERT_TRUE(SketchMenuCommand(m_preview->m_Page3D.m_Sketch, "Skizze", 150));
    EXPECT_EQ(Checked(c.checkBox), BST_CHECKED) << c.tab;
  }
  // An unknown command stores the page and changes nothing.
  m_dlg->m_SteuDlg.CheckDlgButton(IDC_STEU_SKETCH3D, BST_UNCHECKED);
  ASSERT_TRUE(SketchMenuCommand(m_preview->m_Page3D.m_Sketch, "Nichts", 999));
  EXPECT_EQ(Data().steu.skizze3d, 0);
  m_dlg->m_SteuDlg.CheckDlgButton(IDC_STEU_SKETCH3D, BST_CHECKED);

  CWadeData back;
  Fetch(back);
  EXPECT_EQ(back.steu.skizze2d, 1);
  EXPECT_EQ(back.steu.skizze3d, 1);
  EXPECT_EQ(doc, Data().m_hDoc);
}

// The main dialog's tab changes with and without a preview: entering the
// results tab puts the preview on its result tab without leading back to
// the main dialog; leaving it brings the preview's earlier tab back. The
// pages exchange the same either way.
TEST_F(MainAndPreview, TabChangesAndHandOversWithAndWithoutAPreview) {
  for (bool withPreview : {true, false}) {
    SCOPED_TRACE(withPreview);
    if (!withPreview) {
      m_preview->DestroyWindow();   // deletes itself
      EXPECT_EQ(m_dlg->m_ResultsDlg.GetResultSketch(), nullptr);
    }
    HandOver("M3", 9, OneVault, withPreview ? "with.qrx" : "without.qrx");
    ASSERT_TRUE(PickTab(kWadeTabSteu));
    m_dlg->m_SteuDlg.CheckDlgButton(IDC_STEU_SKETCH2D, BST_UNCHECKED);
    if (withPreview) m_preview->SelectTab(kWadePreviewOutput, FALSE);
    ASSERT_TRUE(PickTab(kWadeTabResults));
    EXPECT_EQ(m_dlg->m_Tab.GetCurSelId(), kWadeTabResults);
    EXPECT_EQ(Data().steu.skizze2d, 0);   // stored when the page was left
    if (withPreview) {
      EXPECT_EQ(m_preview->GetCurTab(), kWadePreviewResults);
    }
    ASSERT_TRUE(PickTab(kWadeTabWoel));
    if (withPreview) {
      EXPECT_EQ(m_preview->GetCurTab(), kWadePreviewOutput);
      EXPECT_EQ(PreviewPagesShown(), kWadePreviewOutput);
    }
    CWadeData back;
    Fetch(back);
    EXPECT_EQ(back.steu.skizze2d, 0);
    ASSERT_EQ(back.woel.entries.size(), 1u);
    EXPECT_EQ(back.woel.entries[0].name, "G1");
  }
}

// "Perspektive merken" keeps the 3D view with the position: saved, closed
// and handed over again to a new main dialog and preview, the view is back.
TEST_F(MainAndPreview, ARememberedViewSurvivesSavingAndReopening) {
  const int doc = HandOver("M3", 9, OneVault);
  ASSERT_TRUE(PickPreviewTab(kWadePreview3D));
  CPlotwerk3D& sketch = m_preview->m_Page3D.m_Sketch;
  float view[CPlotwerk3D::kViewSize];
  sketch.GetView(view);
  view[1] = 30.0f;
  view[2] = 15.0f;
  view[3] = 2.0f;
  ASSERT_TRUE(sketch.SetView(CPlotwerk3D::kViewSize, view));
  ASSERT_TRUE(SketchMenuCommand(sketch, "Perspektive merken", 10));
  ASSERT_EQ(Data().steu.perspektive3d.size(), size_t(CPlotwerk3D::kViewSize));

  m_dlg->FetchDocument(doc);
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  m_host.DestroyWindow();
  m_dlg->DestroyWindow();
  QRDOM_CloseDoc(doc);
  m_docs.clear();

  MakeWindows();
  const int reopened = QRDOM_OpenDoc(m_dir.Win("pos.qrx").c_str());
  ASSERT_NE(reopened, 0);
  m_docs.push_back(reopened);
  m_dlg->HandOverDocument(reopened);
  float restored[CPlotwerk3D::kViewSize];
  m_preview->m_Page3D.m_Sketch.GetView(restored);
  EXPECT_EQ(restored[1], 30.0f);
  EXPECT_EQ(restored[2], 15.0f);
  EXPECT_EQ(restored[3], 2.0f);
}

// Whichever window goes first, the other one goes on without it: a preview
// without its main dialog touches nothing, a main dialog without its
// preview calculates and exchanges as before. A preview that another one
// replaced takes nothing with it when it goes.
TEST_F(MainAndPreview, EitherWindowMayGoFirst) {
  HandOver("M3", 9, OneVault);
  m_dlg->DestroyWindow();   // deletes itself, and with it the data object
  m_dlg = nullptr;
  EXPECT_EQ(m_preview->GetData(), nullptr);
  EXPECT_EQ(m_preview->m_Page2D.GetData(), nullptr);
  for (int tab : {kWadePreviewResults, kWadePreviewOutput, kWadePreview2D}) ASSERT_TRUE(PickPreviewTab(tab));
  ASSERT_TRUE(SketchMenuCommand(m_preview->m_Page2D.m_Sketch, "Skizze", 150));
  m_host.DestroyWindow();

  MakeWindows();
  HandOver("M3", 9, OneVault, "second.qrx");
  // A second preview takes over; the first one going leaves it in place.
  CWadePreviewDlg* first = m_preview;
  MakePreview();
  first->DestroyWindow();
  EXPECT_EQ(Data().GetPreviewDlg(), m_preview);
  EXPECT_EQ(m_dlg->m_ResultsDlg.GetResultSketch(), &m_preview->m_PageResu.m_Sketch);
  m_preview->DestroyWindow();
  EXPECT_EQ(Data().GetPreviewDlg(), nullptr);
  EXPECT_EQ(Data().graphResult, nullptr);
  EXPECT_EQ(m_dlg->m_ResultsDlg.GetResultSketch(), nullptr);
  ASSERT_TRUE(PickTab(kWadeTabResults));
  ASSERT_TRUE(PickTab(kWadeTabVars));
  m_dlg->CalcAndShow(TRUE);
  CWadeData back;
  Fetch(back);
  EXPECT_EQ(back.woel.entries.size(), 1u);
}

// A lintel's load typed into its page is written at its arrows in the
// sketch the preview shows at once, and taken away when the load comes
// through arch action: the sketch did not follow and showed the load from
// before the change.
TEST_F(MainAndPreview, ALintelsLoadTypedInIsWrittenAtItsArrowsAtOnce) {
  enum { kArch = 1, kTotal = 5, kPermanent = 6 };
  struct Case {
    const char* module;
    int norm, row;
    const char* typed;
    const char* before;
    const char* after;
  };
  const Case cases[] = {{"M4", 9, kTotal, "12", "9.00 kN/m", "12.00 kN/m"},
                        {"M4", 10, kPermanent, "6", "4.00 kN/m + 2.00 kN/m", "6.00 kN/m + 2.00 kN/m"},
                        {"M5", 9, kTotal, "12", "9.00 kN/m", "12.00 kN/m"},
                        {"M5", 36, kPermanent, "6", "4.00 kN/m + 2.00 kN/m", "6.00 kN/m + 2.00 kN/m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " norm " + std::to_string(c.norm));
    if (&c != cases) {   // a main dialog serves one module: new windows
      m_dlg->DestroyWindow();
      m_host.DestroyWindow();
      MakeWindows();
    }
    const bool flat = std::string(c.module) == "M4";
    auto loaded = [](auto& e) {
      e.name = "L1";
      e.lw = 1.5;
      e.gq = 9;
      e.ggk = 4;
      e.gqk = 2;
    };
    HandOver(c.module, c.norm, [&](CWadeData& d) {
      if (flat) {
        d.flas.entries.resize(1);
        loaded(d.flas.entries[0]);
      } else {
        d.stur.entries.resize(1);
        loaded(d.stur.entries[0]);
      }
    }, (std::string(c.module) + std::to_string(c.norm) + ".qrx").c_str());
    ASSERT_EQ(m_preview->GetCurTab(), kWadePreview2D);
    CQORGridCtrl& loads = flat ? static_cast<CQORGridCtrl&>(Flas().m_Grid03) : Stur().m_Grid03;
    EXPECT_TRUE(Drawn2D(c.before));
    ASSERT_TRUE(Type(loads, c.row, 2, c.typed));
    EXPECT_TRUE(Drawn2D(c.after));
    EXPECT_FALSE(Drawn2D(c.before));
    ASSERT_TRUE(QorGridClickCell(loads.m_hWnd, kArch, 2));
    ASSERT_EQ(loads.GetCheck(kArch, 2), TRUE);
    EXPECT_FALSE(Drawn2D(c.after)) << "through arch action";
  }
}

// The ring beam's loads, closed with OK in its load dialog, are written at
// the beam's arrows in the sketch the preview shows: the sketch went on
// showing the loads from before the dialog.
TEST_F(MainAndPreview, ARingBeamsLoadsTakenWithOKAreWrittenAtItsArrows) {
  HandOver("M6", 9, [](CWadeData& d) {
    WadeRibaItem e;
    e.name = "R1";
    e.lw = 4.5;
    e.hl = 4;
    d.riba.entries.push_back(e);
  });
  ASSERT_TRUE(PickTab(kWadeTabRiba));
  ASSERT_EQ(m_preview->GetCurTab(), kWadePreview2D);
  ASSERT_TRUE(Drawn2D("4.00 kN/m"));
  for (int button : {IDCANCEL, IDOK}) {
    ASSERT_NO_FATAL_FAILURE(RunRibaLoadDialog([&](CWadeRibaLastDlg& dlg, HWND hwnd) {
      ASSERT_TRUE(QorGridTypeText(dlg.m_Grid.m_hWnd, 3, 2, "6"));   // "Horizontallast"
      ASSERT_TRUE(QorClick(hwnd, button));
    }));
    EXPECT_EQ(static_cast<bool>(Drawn2D("4.00 kN/m")), button == IDCANCEL) << button;
    EXPECT_EQ(static_cast<bool>(Drawn2D("6.00 kN/m")), button == IDOK) << button;
  }
}

// The partial area's force typed into its page is written at its arrow in
// the sketch the preview shows at once, and taken away when the force is
// taken over from a vault: the sketch went on showing the force from
// before the change.
TEST_F(MainAndPreview, APartialAreasForceTypedInIsWrittenAtItsArrowAtOnce) {
  struct Case {
    int norm;
    const char* before;
    const char* after;
  };
  const Case cases[] = {{10, "100.00 kN + 20.00 kN", "150.00 kN + 20.00 kN"},
                        {36, "100.00 kN + 20.00 kN", "150.00 kN + 20.00 kN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("norm " + std::to_string(c.norm));
    if (&c != cases) {   // a main dialog serves one position: new windows
      m_dlg->DestroyWindow();
      m_host.DestroyWindow();
      MakeWindows();
    }
    HandOver("M9", c.norm, [](CWadeData& d) {
      WadeTfprItem e;
      e.name = "T1";
      e.paufg = 100;
      e.paufq = 20;
      d.tfpr.entries.push_back(e);
    }, ("tfpr" + std::to_string(c.norm) + ".qrx").c_str());
    ASSERT_EQ(m_preview->GetCurTab(), kWadePreview2D);
    CQORGridCtrl& loads = m_dlg->m_TfprDlg.m_Grid03;
    EXPECT_TRUE(Drawn2D(c.before));
    ASSERT_TRUE(Type(loads, 1, 2, "150"));   // "Auflagerkraft ständig"
    EXPECT_TRUE(Drawn2D(c.after));
    EXPECT_FALSE(Drawn2D(c.before));
    ASSERT_TRUE(QorGridPickComboItem(loads.m_hWnd, 0, 2, 1));   // "übernehmen"
    ASSERT_EQ(Data().tfpr.entries[0].kae, 1);
    EXPECT_FALSE(Drawn2D(c.after)) << "taken over";
  }
}

}  // namespace wade_main_preview_test
