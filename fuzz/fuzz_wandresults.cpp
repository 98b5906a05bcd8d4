// The masonry-wall results as the result diagrams take them: the input is a
// position document ("pos.qrx") whose "result" the data object reads. Every
// diagram is built from it (no bar, strip or scale value that is no number,
// scales above 0), drawn on a result sketch control by every result code,
// and exported with every picture wanted into the scratch folder.
#include <WandData.h>
#include <WandResultDiagrams.h>
#include <plotwerk2d.h>
#include <qrdom.h>

#include "qorfuzz.h"

#include <cmath>

namespace fuzz_wandresults {

void CheckBars(const WandBarDiagram& d) {
  if (!std::isfinite(d.scale) || !(d.scale > 0)) QOR_FUZZ_FAIL();
  for (const DiagramBar& row : d.rows)
    if (!std::isfinite(row.value) || row.valueText.IsEmpty()) QOR_FUZZ_FAIL();
}

}  // namespace fuzz_wandresults

QOR_FUZZ_TARGET(wandresults) {
  QorFuzzScratch scratch;   // the current folder
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  {
    CWandData d;
    d.m_hDoc = doc;
    d.ReadData(doc);
    d.ReadResultItems(QRDOM_GetRootElement(doc));
    const double thickness = d.nago.dicke.GetValue();
    for (int kind = 0; kind < 3; ++kind)
      for (int position = 1; position <= 4; ++position)
        CheckBars(WandStressDiagram(d.results, d.bPartialSafety, kind, position));
    CheckBars(WandNormalForceDiagram(d.results.normalForce));
    for (int position = 1; position <= 3; ++position)
      CheckBars(WandEccentricityDiagram(d.results, thickness, position));
    const WandStripDiagram load = WandLoadAboveDiagram(d.results.load);
    if (!std::isfinite(load.lower) || !std::isfinite(load.upper)) QOR_FUZZ_FAIL();
    for (const DiagramStrip& strip : load.strips)
      if (!std::isfinite(strip.value)) QOR_FUZZ_FAIL();

    CPlotwerk2D control;
    if (control.Create("", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0)) {
      d.graphResult = &control;
      for (const WandResultPictureRow& row : kWandResultPictures) {
        d.DrawResultGraphic(row.maskedCode | 1);
        d.steu.*row.wanted = 1;
      }
      d.ExportResultDrafts();
      d.graphResult = nullptr;
      control.DestroyWindow();
    }
  }
  QRDOM_CloseDoc(doc);
  return 0;
}
