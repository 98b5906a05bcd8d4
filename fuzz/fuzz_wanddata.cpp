// The masonry-wall reader: the input is a position document in the current
// folder ("pos.qrx"). A masonry-wall data object reads it (input sections,
// older layouts, exchanged material names, module code) and writes it back
// (the engine's class list, the wall picture beside it); from then on a read
// after a write gives what was written. The wall sketch's record and points
// of whatever was read are finite numbers.
#include <WandData.h>
#include <qrdom.h>

#include "qorfuzz.h"

#include <cmath>

namespace fuzz_wanddata {

bool SameMaterial(const WandMateRecord& a, const WandMateRecord& b) {
  return a.festigkeit == b.festigkeit && a.endkriechzahl_idx == b.endkriechzahl_idx && a.fug40 == b.fug40 &&
         a.moertelgruppe == b.moertelgruppe;
}

bool SameEC(const WandMateEC& a, const WandMateEC& b) {
  return a.indexGrp == b.indexGrp && a.indexKlasse == b.indexKlasse && a.indexMrt == b.indexMrt &&
         a.nameGrp == b.nameGrp && a.nameKlasse == b.nameKlasse && a.nameMrt == b.nameMrt;
}

}  // namespace fuzz_wanddata

QOR_FUZZ_TARGET(wanddata) {
  QorFuzzScratch scratch;   // the current folder
  int doc = scratch.OpenDoc("pos.qrx", data, size);
  if (!doc) return 0;
  {
    CWandData first;
    first.m_hDoc = doc;
    first.ReadData(doc);
    first.WriteData(doc);

    CWandData second;
    second.m_hDoc = doc;
    second.ReadData(doc);
    second.WriteData(doc);
    CWandData third;
    third.m_hDoc = doc;
    third.ReadData(doc);
    if (third.m_strModuleName != second.m_strModuleName || third.m_nNorm != second.m_nNorm ||
        third.bPartialSafety != second.bPartialSafety || third.steu.berart != second.steu.berart ||
        third.steu.eignung != second.steu.eignung || third.nago.vereinfacht != second.nago.vereinfacht ||
        third.ausgUserVorgabe != second.ausgUserVorgabe || third.nPutz != second.nPutz)
      QOR_FUZZ_FAIL();
    if (!SameMaterial(third.geso.mate, second.geso.mate) || !SameMaterial(third.gesu.mate, second.gesu.mate) ||
        !SameMaterial(third.nago.mate, second.nago.mate))
      QOR_FUZZ_FAIL();
    if (!SameEC(third.mateEC, second.mateEC) || !SameEC(third.geso.mateEC, second.geso.mateEC))
      QOR_FUZZ_FAIL();
    if (third.geso.kind != kWandStoreyAbove || third.gesu.kind != kWandStoreyBelow) QOR_FUZZ_FAIL();
    WandSketch sketch;
    third.GatherSketchData(sketch);
    WandSketchPoints points;
    CWandData::CalcSketchPoints(points, sketch);
    for (const XY& p : points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) QOR_FUZZ_FAIL();
    if (!std::isfinite(sketch.maxHorizLoad) || !std::isfinite(sketch.maxVertLoad)) QOR_FUZZ_FAIL();
  }
  QRDOM_CloseDoc(doc);
  return 0;
}
