// Which sketch the data object draws for a tab of the main dialog, and the
// result diagram's bookkeeping.
#include "wadesketchtest.h"

#include <WadeDlg.h>
#include <WadePreviewDlg.h>

#include <qrdom.h>

#include <initializer_list>

namespace {

std::vector<std::string> DispatchTitles(const LoggedCalls& calls) { return TextsOf(calls, "SetTitle"); }

}  // namespace

TEST_F(WadeSketchTest, TabPicksTheKindAndOtherTabsKeepTheLast) {
  WadeBemaItem bema;
  bema.lfb = 1;
  bema.name = "Q";
  data->bema.entries.push_back(bema);
  WadeFlasItem flas;
  flas.lns = 12;
  flas.name = "A";
  data->flas.entries.push_back(flas);

  // Never a verification tab since construction: nothing.
  for (int tab : {-1, 0, 1, 9}) {
    data->DrawSketchOfTab(tab, false);
    data->DrawSketchOfTab(tab, true);
  }
  EXPECT_TRUE(Log2D().empty());
  EXPECT_TRUE(Log3D().empty());
  EXPECT_EQ(data->lastSketchSection, 0);

  data->DrawSketchOfTab(4, false);
  EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Flachsturz (12:A)"});
  // Control tab, variables, results, no tab: still the flat lintel.
  for (int tab : {1, 0, 9, -1, 10}) {
    data->DrawSketchOfTab(tab, false);
    EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Flachsturz (12:A)"}) << tab;
  }
  data->DrawSketchOfTab(6, true);
  LoggedCalls scene = Log3D();
  EXPECT_EQ(CallsOf(scene, "SetAxisTitles")[0].texts, (std::vector<std::string>{"Y", "-Z", "X"}));
  EXPECT_EQ(data->lastSketchSection, 6);
  Log2D();
  // Vault, lintel and ring beam: each tab its own kind.
  data->DrawSketchOfTab(2, false);
  EXPECT_EQ(data->lastSketchSection, 2);
  EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Bitte definieren Sie ein Gewölbe..."});
  data->riba.entries.assign(1, WadeRibaItem{});
  data->riba.entries[0].lnr = 4;
  data->riba.entries[0].name = "R";
  data->DrawSketchOfTab(5, false);
  EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Ringbalken (4:R)"});
  data->DrawSketchOfTab(5, true);
  EXPECT_EQ(WadeCount(Log3D(), "BeginScene"), 1);
  data->stur.entries.assign(1, WadeSturItem{});
  data->stur.entries[0].lns = 2;
  data->stur.entries[0].name = "S";
  data->DrawSketchOfTab(3, false);
  EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Sturz (2:S)"});
}

TEST_F(WadeSketchTest, ResultGraphicRecordsTheDrawnCode) {
  struct Step {
    int code;
    int lastDrawn;
  } steps[] = {
      {-1, -1},                    // no item
      {0x05000100, 0x05000100},    // the first bending item
      {0x050001FF, 0x05000100},    // the same item, another low byte
      {0x05000000, 0x05000000},    // the section item
      {0x07020000, 0x07020000},    // partial-area pressure, second entry
      {0x7F000000, 0x7F000000},    // an unknown section still counts as drawn
      {-1, 0x7F000000},
  };
  for (const Step& s : steps) {
    data->DrawResultGraphic(s.code);
    EXPECT_EQ(data->lastDrawnResultCode, s.lastDrawn) << std::hex << s.code;
  }
}

namespace {

// The main dialog as the host makes it, showing a position of the module.
class WadeSketchDialogTest : public WadeSketchTest {
 protected:
  void SetUp() override {
    WadeSketchTest::SetUp();
    m_dlg = new CWadeDlg(NULL);
    ASSERT_TRUE(m_dlg->Create(IDD_WADE_MAIN, NULL));
  }
  void TearDown() override {
    if (m_dlg && ::IsWindow(m_dlg->m_hWnd)) m_dlg->DestroyWindow();   // deletes itself
    if (m_doc) QRDOM_CloseDoc(m_doc);
    WadeSketchTest::TearDown();
  }
  // A reinforced-masonry position with one entry, handed over to the dialog,
  // whose data object then draws on the fixture's controls.
  CWadeData& HandOverBema(const char* name = "Q") {
    CWadeData position;
    position.m_strProgName = "WAND";
    position.m_strModuleName = "M7";
    position.m_nNorm = 9;
    WadeBemaItem entry;
    entry.lfb = 1;
    entry.name = name;
    entry.skizze2d = 1;
    entry.skizze3d = 1;
    entry.b = 0.3;
    entry.d = 0.5;
    entry.h = 0.45;
    position.bema.entries.push_back(entry);
    m_doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
    position.WriteData(m_doc);
    m_dlg->HandOverDocument(m_doc);
    CWadeData& data = m_dlg->GetData();
    data.graph2D = &m_2d;
    data.graph3D = &m_3d;
    return data;
  }
  CWadeDlg* m_dlg = nullptr;
  int m_doc = 0;
};

}  // namespace

TEST_F(WadeSketchDialogTest, MainDialogTabPicksTheKind) {
  CWadeData& data = HandOverBema();
  ASSERT_EQ(data.GetMainDlg(), m_dlg);
  m_dlg->m_Tab.SetCurSelId(kWadeTabBema);
  Log2D();
  data.Draw2D(0);
  EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Bewehrtes Mauerwerk (1:Q)"});
  data.Draw3D(0);
  EXPECT_EQ(WadeCount(Log3D(), "EndScene"), 1);
  // The control tab keeps the reinforced masonry.
  m_dlg->m_Tab.SetCurSelId(kWadeTabSteu);
  data.Draw2D(0);
  EXPECT_EQ(DispatchTitles(Log2D()), std::vector<std::string>{"Bewehrtes Mauerwerk (1:Q)"});
  // A data object without main dialog draws nothing.
  this->data->bema = data.bema;
  this->data->lastSketchSection = kWadeTabBema;
  this->data->Draw2D(0);
  this->data->Draw3D(0);
  EXPECT_TRUE(Log2D().empty());
  EXPECT_TRUE(Log3D().empty());
}

TEST_F(WadeSketchDialogTest, RefreshWithoutPreviewPageInvalidatesTheSketchWindows) {
  CWadeData& data = HandOverBema();
  m_dlg->m_Tab.SetCurSelId(kWadeTabBema);
  CPlotwerk2D result;
  ASSERT_TRUE(result.Create("", WS_CHILD, CRect(0, 0, 200, 100), &m_parent, 102));
  data.graphResult = &result;
  for (CWnd* w : std::initializer_list<CWnd*>{&m_2d, &m_3d, &result}) QorResetWindowStats(w->m_hWnd);
  Log2D();
  Log3D();

  // No preview: nothing at all.
  data.RefreshDrafts(0);
  EXPECT_EQ(QorWindowStats(m_2d.m_hWnd).invalidations, 0);

  // A preview that shows no page draws nothing but invalidates all three.
  CWadePreviewDlg preview;
  data.SetPreviewDlg(&preview);
  data.RefreshDrafts(0);
  EXPECT_TRUE(Log2D().empty());
  EXPECT_TRUE(Log3D().empty());
  for (CWnd* w : std::initializer_list<CWnd*>{&m_2d, &m_3d, &result}) {
    const QorWindowCounters stats = QorWindowStats(w->m_hWnd);
    EXPECT_EQ(stats.invalidations, 1);
    EXPECT_EQ(stats.erases, 1);
  }
  // The preview gone: its pointers are cleared and a refresh does nothing.
  data.ForgetWindows(nullptr, &preview);
  EXPECT_EQ(data.graph2D, nullptr);
  data.RefreshDrafts(0);
  EXPECT_EQ(QorWindowStats(m_2d.m_hWnd).invalidations, 1);
  result.DestroyWindow();
}

TEST_F(WadeSketchDialogTest, ExportWritesTheEntrySketches) {
  HandOverBema("G1");
  m_dlg->ExportSketchPictures();
  for (const char* name : {"pos_G12D.emf", "pos_G13D.bmp"}) {
    const std::string content = QorReadFile(m_dir.Os(name));
    EXPECT_GT(content.size(), 100u) << name;
  }
  // The 2D picture is the entry's sketch: its dimension "0.30 m" stands in
  // the picture's wide text.
  const std::string wide("0\0.\0003\0000\0 \0m\0", 12);
  EXPECT_NE(QorReadFile(m_dir.Os("pos_G12D.emf")).find(wide), std::string::npos);
}
