// The preview's result page: the diagram of the selected result item and
// the commands of its context menu, chosen by a person.
#include "wandpreviewtest.h"
#include "wandsketchtest.h"

#include <WandDlg.h>
#include <WandPreviewDlg.h>
#include <qwinui.h>

#include <algorithm>

namespace wand_preview_results_test {

class WandPreviewResults : public WandPreviewFixture {
 protected:
  void SetUp() override {
    WandPreviewFixture::SetUp();
    if (HasFatalFailure()) return;
    m_preview->SelectTab(3, FALSE);
    Sketch().EnableCallLog(TRUE);
    // Results of a normal-force and a load-from-above check, the
    // normal-force item selected.
    Data().results.normalForce = {true, 100, 300, 50, 400, 2.0, 0.75};
    Data().results.load = {20, 40, 5, 1};
    Data().selectedResultCode = 0x400;
    Data().lastDrawnResultCode = -1;
  }
  CPlotwerk2D& Sketch() { return m_preview->m_PageResu.m_Sketch; }
  std::vector<std::string> Lines(const char* prefix) {
    std::vector<std::string> found;
    for (const std::string& line : Sketch().GetCallLogLines())
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    Sketch().ClearCallLog();
    return found;
  }
  void Choose(const char* text, LONG id) {
    Sketch().AddMenuItem(text, id, TRUE, FALSE);
    Sketch().ClearCallLog();
    CQorUIDriver::Instance().ScriptMenuItem(text);
    ASSERT_TRUE(QorMouseClick(Sketch().m_hWnd, 5, 5, true));
  }
};

}  // namespace wand_preview_results_test

using namespace wand_preview_results_test;

// The two entries the framework does not handle toggle their switches on
// the result page itself and redraw; the framework's entries still toggle
// theirs; an unknown command changes and draws nothing.
TEST_F(WandPreviewResults, MenuEntriesToggleTheirPictureSwitches) {
  Data().RefreshDrafts(0);
  EXPECT_EQ(Lines("SetTitle("), (std::vector<std::string>{"SetTitle(\"Normalkraft\", 36, 25)"}));
  WandSteuRecord& steu = Data().steu;
  struct Case {
    const char* text;
    LONG id;
    int WandSteuRecord::* field;
  } cases[] = {
      {"Normalkraftgrafik in Ergebnisdokument übernehmen", 1047, &WandSteuRecord::skizzeresult_norm},
      {"Auflastgrafik in Ergebnisdokument übernehmen", 1048, &WandSteuRecord::skizzeresult_auflast},
      {"Grafik für Druck (Kopf) in Ergebnisdokument übernehmen", 1043, &WandSteuRecord::skizzeresult_druck_kopf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int round = 0; round < 2; ++round) {
      const int before = steu.*c.field;
      Choose(c.text, c.id);
      EXPECT_EQ(steu.*c.field, before == 0 ? 1 : 0);
      // Redrawn, the normal-force entry's check mark following its switch.
      EXPECT_EQ(Data().lastDrawnResultCode, 0x400);
      const std::vector<std::string> entry = Lines("AddMenuItem(\"Normalkraftgrafik");
      ASSERT_EQ(entry.size(), 1u);
      EXPECT_EQ(entry[0].back() == ')' && entry[0][entry[0].size() - 2] == '1', steu.skizzeresult_norm == 1)
          << entry[0];
    }
  }
  const int norm = steu.skizzeresult_norm, load = steu.skizzeresult_auflast;
  Choose("Unbekannt", 1049);
  EXPECT_EQ(steu.skizzeresult_norm, norm);
  EXPECT_EQ(steu.skizzeresult_auflast, load);
  EXPECT_TRUE(Lines("SetTitle(").empty());
}
