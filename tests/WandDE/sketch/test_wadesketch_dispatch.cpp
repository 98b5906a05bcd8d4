// Which sketch the data object draws for a tab of the main dialog, and the
// result diagram's bookkeeping.
#include "wadesketchtest.h"

namespace {

std::vector<std::string> DispatchTitles(const WadeCalls& calls) { return WadeTextsOf(calls, "SetTitle"); }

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
  WadeCalls scene = Log3D();
  EXPECT_EQ(WadeCallsOf(scene, "SetAxisTitles")[0].texts, (std::vector<std::string>{"Y", "-Z", "X"}));
  EXPECT_EQ(data->lastSketchSection, 6);
  Log2D();
  // Vault, lintel and ring beam draw nothing yet, but become the kind.
  for (int tab : {2, 3, 5}) {
    data->DrawSketchOfTab(tab, false);
    data->DrawSketchOfTab(tab, true);
    EXPECT_EQ(data->lastSketchSection, tab);
    EXPECT_TRUE(Log2D().empty()) << tab;
    EXPECT_TRUE(Log3D().empty()) << tab;
  }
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
