// Which sketch the data object draws: the verification tab the main dialog
// shows (or the last one it showed) picks the kind; the preview's page
// picks 2D, 3D or the result diagram.
#include "WadeData.h"

namespace wade_data_sketches {

struct KindBuilders {
  int tab;
  void (CWadeData::*draw2D)();
  void (CWadeData::*draw3D)();
};

// Ring beam, lintel and vault join with their sketches.
constexpr KindBuilders kBuilders[] = {
    {4, &CWadeData::DrawFlasSketch2D, &CWadeData::DrawFlasSketch3D},
    {6, &CWadeData::DrawBemaSketch2D, &CWadeData::DrawBemaSketch3D},
    {7, &CWadeData::DrawPresSketch2D, &CWadeData::DrawPresSketch3D},
    {8, &CWadeData::DrawTfprSketch2D, &CWadeData::DrawTfprSketch3D},
};

constexpr int kFirstSketchTab = 2;
constexpr int kLastSketchTab = 8;

}  // namespace wade_data_sketches

void CWadeData::DrawSketchOfTab(int selectedTab, bool threeD) {
  // The control tab, the variables and the results keep the last kind.
  if (selectedTab >= wade_data_sketches::kFirstSketchTab && selectedTab <= wade_data_sketches::kLastSketchTab)
    lastSketchSection = selectedTab;
  for (const auto& kind : wade_data_sketches::kBuilders)
    if (kind.tab == lastSketchSection) {
      (this->*(threeD ? kind.draw3D : kind.draw2D))();
      return;
    }
}

void CWadeData::DrawResultGraphic(int code) {
  if (code == -1) return;
  const int key = code & ~0xFF;
  if (key == lastDrawnResultCode) return;
  // The diagrams of each section follow with the result diagrams; the code
  // counts as drawn either way.
  lastDrawnResultCode = key;
}
