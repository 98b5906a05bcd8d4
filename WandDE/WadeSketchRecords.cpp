// The sketch records of the wall-details kinds: the colour head, the
// filling of each record from the kind's current entry (with zeros
// completed in proportion) and the point sets the builders draw from.
#include "WadeData.h"
#include "WadeSketch.h"

#include <DrawingColors.h>
#include <Line2D.h>
#include <PlaneGeometry.h>
#include <TextLists.h>
#include <linguor.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace wade_sketch_records {

constexpr double kSketchValueLimit = 1e9;
constexpr double kTan30 = 0.57735026918962576;   // tan 30 degrees: the spread of a bearing load
constexpr double kTan60 = 1.7320508075688772;    // tan 60 degrees: the edges of an arching triangle

// "<g> kN + <q> kN" or the symbol when the sum is 0; the units per kind of load.
CString PartsLabel(double sum, double g, double q, const char* unit, const char* symbol) {
  if (sum == 0) return symbol;
  return DoubleToString(g, 2) + " " + unit + " + " + DoubleToString(q, 2) + " " + unit;
}

CString SingleLabel(double value, const char* unit, const char* symbol) {
  if (value == 0) return symbol;
  return DoubleToString(value, 2) + " " + unit;
}

// The load a lintel carries as the calculation takes it: the total without
// partial safety, its two parts with it; a vault's load (arch action) is
// taken over and has no label.
template <class Item> CString LintelLoadLabel(Item& entry, bool partialSafety) {
  if (entry.mg != 0) return CString();
  const double g = WadeSketchValue(entry.ggk.GetValue()), q = WadeSketchValue(entry.gqk.GetValue());
  return partialSafety ? PartsLabel(g + q, g, q, "kN/m", "ggk+gqk")
                       : SingleLabel(WadeSketchValue(entry.gq.GetValue()), "kN/m", "q");
}

// One measure of a sketch for completing in proportion: its symbol, its
// share of the reference measure and the record's value, replaced by the
// completed value.
struct ProportionalMeasure {
  const char* symbol;
  double factor;
  double* value;
};

// Completes zero measures in proportion to the reference measure (a
// missing reference counts 0) and writes every completed value back.
void CompleteInProportion(std::initializer_list<ProportionalMeasure> measures, const char* reference) {
  CRatioList ratios;
  for (const ProportionalMeasure& m : measures) ratios.Add(m.symbol, m.factor, *m.value);
  ratios.SetReference(reference);
  ratios.SetUndefinedValue(0);
  for (const ProportionalMeasure& m : measures) *m.value = ratios.GetValue(m.symbol, false);
}

// What a ring beam and a lintel read alike from their entry: span, bearing,
// width, height and depth with their labels, and the material switch. The
// grid's "Höhe" is the entry's d, its "stat. Nutzhöhe" the entry's h; the
// labels are the grid's symbols, which differ with partial safety (the
// old norm's effective depth is `depthSymbol`).
template <class Item, class Sketch>
void ReadBeamMeasures(Item& entry, bool partialSafety, const char* depthSymbol, Sketch* s) {
  s->span = WadeSketchValue(entry.lw.GetValue());
  s->bearing = WadeSketchValue(entry.la.GetValue());
  s->width = WadeSketchValue(entry.b.GetValue());
  s->height = WadeSketchValue(entry.d.GetValue());
  s->depth = WadeSketchValue(entry.h.GetValue());
  s->materialFlag = entry.imat == 1;
  const bool ps = partialSafety;
  s->spanText = WadeSketchLabel(s->span, "lcl");
  s->bearingText = WadeSketchLabel(s->bearing, ps ? "la" : "b");
  s->widthText = WadeSketchLabel(s->width, ps ? "b" : "qb");
  s->heightText = WadeSketchLabel(s->height, ps ? "h" : "qh");
  s->depthText = WadeSketchLabel(s->depth, ps ? "d" : depthSymbol);
}

}  // namespace wade_sketch_records

void FillSketchColors(WadeSketchBase* head) {
  if (!head) return;
  // Drawing-colour table entry k is DrawingColors[k + 1].
  head->masonryColor2D = DrawingColors[1];
  head->masonryColor3D = DrawingColors[2];
  head->masonryAltColor = DrawingColors[3];
  head->hatchColor2D = 0xC0C0C0;
  head->hatchColor3D = 0xC0C0C0;
  head->greyColorA = 0x808080;
  head->greyColorB = 0x808080;
  head->concreteColor2D = DrawingColors[6];
  head->concreteColor3D = DrawingColors[6];
  head->lightGreyColorA = 0xD4D4D4;
  head->lightGreyColorB = 0xD4D4D4;
  head->rebarColor2D = 0;
  head->rebarColor3D = 0x808080;
}

double WadeSketchValue(double value) {
  if (!std::isfinite(value)) return 0;
  return std::clamp(value, -wade_sketch_records::kSketchValueLimit, wade_sketch_records::kSketchValueLimit);
}

CString WadeSketchLabel(double value, const char* symbol) {
  if (value == 0) return symbol;
  return DoubleToString(value, 2) + " m";
}

CString WadeDraftText(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandDEDraft", text));
}

// ---------------------------------------------------------------- reinforced masonry

void CWadeData::GetBemaSketch(WadeBemaSketch* s) {
  if (!s) return;
  FillSketchColors(s);
  s->width = s->height = s->depth = s->normalForce = 0;
  s->normalText = "N";
  s->shearText = "Q";
  s->momentText = "M";
  s->normalArrowText = "N";
  WadeBemaItem* entry = bema.Current();
  if (!entry) return;
  s->width = WadeSketchValue(entry->b.GetValue());
  s->height = WadeSketchValue(entry->d.GetValue());
  s->depth = WadeSketchValue(entry->h.GetValue());
  s->normalForce = WadeSketchValue(entry->n.GetValue());
  {
    auto v = [](CDouble& c) { return WadeSketchValue(c.GetValue()); };
    // The values times `sign` (0 - x keeps a 0 from reading "-0.00").
    auto force = [&](const char* symbol, CDouble& total, CDouble& g, CDouble& q, const char* unit, double sign = 1) {
      auto at = [&](CDouble& c) { return sign < 0 ? 0 - v(c) : v(c); };
      const CString value = bPartialSafety
                                ? wade_sketch_records::PartsLabel(at(g) + at(q), at(g), at(q), unit, "")
                                : wade_sketch_records::SingleLabel(at(total), unit, "");
      return value.IsEmpty() ? CString(symbol) : CString(symbol) + " = " + value;
    };
    if (bPartialSafety) s->normalForce = v(entry->ng) + v(entry->nq);
    s->normalText = force("N", entry->n, entry->ng, entry->nq, "kN");
    s->normalArrowText = force("N", entry->n, entry->ng, entry->nq, "kN", s->normalForce < 0 ? -1 : 1);
    s->shearText = force("Q", entry->q, entry->qg, entry->qq, "kN");
    s->momentText = force("M", entry->m, entry->mg, entry->mq, "kNm");
  }
  // The grid's symbols: the old norm's height d and effective depth h, with
  // partial safety h and d.
  s->widthLabel = WadeSketchLabel(s->width, "b");
  s->heightLabel = WadeSketchLabel(s->height, bPartialSafety ? "h" : "d");
  s->depthLabel = WadeSketchLabel(s->depth, bPartialSafety ? "d" : "h");

  wade_sketch_records::CompleteInProportion({
      {"qb", 1.0, &s->width},
      {"qh", 3.0, &s->height},
      {"qn", 0.85, &s->depth}},
      "qh");

  const double b = s->width, d = s->height, h = s->depth;
  s->viewGap = 2 * b;
  // The bars are as thick as half (a quarter of) the cover below the
  // effective depth, but never thicker than a fifth (tenth) of the width:
  // four bars stand b/4 apart, and a cover completed in proportion (d 3.0,
  // h 0.85 when nothing is entered) would otherwise draw bars wider than the
  // section.
  s->barDiameter = std::min((d - h) / 2, b / 5);
  s->topBarDiameter = std::min((d - h) / 4, b / 10);
  s->halfWidth = b / 2;
  s->viewLength = 1.8 * b;
  s->barSpacing = b / 4;
  s->titleRise = 0.6 * b;
  s->extentMargin = 0.4 * b;
  s->loadLength = 0.4 * b;
  s->barOverhang = 0.9 * 1.8 * b * 0.08;
}

void CalcBemaSketchPoints(WadeBemaPoints* points, WadeBemaSketch s) {
  if (!points) return;
  WadeBemaPoints& p = *points;
  p.fill(XY());
  const double b = s.width, d = s.height, h = s.depth;
  const double L = s.viewLength, x0 = L + 2 * b, m = s.extentMargin, k = s.loadLength;
  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, d);
  p[2] = XY(L, d);
  p[3] = XY(L, 0.0);
  // The bands of the longitudinal view are as thick as the bars.
  const double bandLow = d - h - s.barDiameter / 2, bandHigh = d - h + s.barDiameter / 2;
  p[4] = XY(0.0, bandLow);
  p[5] = XY(0.0, bandHigh);
  p[6] = XY(L, bandHigh);
  p[7] = XY(L, bandLow);
  const double topLow = h - s.topBarDiameter / 2, topHigh = h + s.topBarDiameter / 2;
  p[8] = XY(0.0, topLow);
  p[9] = XY(0.0, topHigh);
  p[10] = XY(L, topHigh);
  p[11] = XY(L, topLow);
  p[12] = XY(L + 1.66 * k, d / 2);
  p[13] = XY(L + 0.33 * k, d / 2 - 0.5 * k);
  p[14] = XY(L + 1.66 * k, d / 2);
  p[15] = XY(L + 1.66 * k, d / 2 - 0.5 * k);
  p[16] = XY(-b / 2, d - h);
  p[17] = XY(-b / 2, d);
  p[18] = XY(x0, 0.0);
  p[19] = XY(x0, d);
  p[20] = XY(x0 + b, d);
  p[21] = XY(x0 + b, 0.0);
  for (int i = 0; i < 4; ++i) p[22 + i] = XY(x0 + b / 8 + i * b / 4, d - h);
  p[26] = XY(x0 + b / 4, h);
  p[27] = XY(x0 + b - b / 4, h);
  p[28] = XY(x0, -b / 2);
  p[29] = XY(x0 + b, -b / 2);
  p[30] = XY(x0 + 1.5 * b, 0.0);
  p[31] = XY(x0 + 1.5 * b, d);
  p[32] = XY(L / 2, d + 0.6 * b);
  p[33] = XY(x0 + b / 2, d + 0.6 * b);
  p[34] = XY(-b / 2 - m, -b / 2 - m);
  p[35] = XY(x0 + 1.5 * b + m, d + 0.6 * b + m);
}

// ---------------------------------------------------------------- flat lintel

void CWadeData::GetFlasSketch(WadeFlasSketch* s) {
  if (!s) return;
  FillSketchColors(s);
  s->clearSpan = s->bearingLength = s->width = s->height = s->depth = s->openingHeight = s->wallHeight = 0;
  s->loadText.Empty();
  WadeFlasItem* entry = flas.Current();
  if (!entry) return;
  s->clearSpan = WadeSketchValue(entry->lw.GetValue());
  s->bearingLength = WadeSketchValue(entry->la.GetValue());
  s->width = WadeSketchValue(entry->b.GetValue());
  s->height = WadeSketchValue(entry->d.GetValue());
  s->depth = WadeSketchValue(entry->h.GetValue());
  s->masonryLintel = entry->imat == 1;
  // The grid's symbols, which differ with partial safety.
  const bool ps = bPartialSafety;
  s->clearSpanLabel = WadeSketchLabel(s->clearSpan, "lcl");
  s->bearingLabel = WadeSketchLabel(s->bearingLength, ps ? "la" : "b");
  s->widthLabel = WadeSketchLabel(s->width, ps ? "b" : "qb");
  s->heightLabel = WadeSketchLabel(s->height, ps ? "h" : "qh");
  s->depthLabel = WadeSketchLabel(s->depth, ps ? "d" : "qs");
  s->loadText = wade_sketch_records::LintelLoadLabel(*entry, bPartialSafety);

  wade_sketch_records::CompleteInProportion({
      {"lw", 1.0, &s->clearSpan},
      {"b", 0.25, &s->bearingLength},
      {"qb", 0.175, &s->width},
      {"qh", 0.5, &s->height},
      {"qn", 0.45, &s->depth}},
      "lw");

  const double T = 0.9 * (s->clearSpan + 2 * s->bearingLength);
  s->wallHeight = T;
  s->openingHeight = 0.33 * T;
  s->hatchSpacing = 0.1 * T;
  s->bearingOffset = s->bearingLength;
  s->dimensionOffset = 0.15 * T;
  s->barDiameter = 0.025 * T;
  s->viewGap = 0.6 * T;
  s->extentMargin = s->bearingLength;
  s->frameOffset = 0.01;
  s->labelRise = 0.1 * T;
  s->chordHeight = 0.13 * T;
  s->shellThickness = 0.13 * T * 0.33;
  s->chordOffset = 0.01;
  // The cross-section is drawn to its own size, the shell and the bars to
  // the wall's (T): a section narrow against the span (0.17 m under 1.50 m)
  // would show the shell's sides meeting and the bars beside it. They are
  // made smaller where they would not fit: the shell at most a sixth of the
  // width thick and at most half the height of the bars' centres above the
  // section's bottom (d - h); each bar at most a tenth of the room between
  // the shell's sides (two pairs, each 1.5 bars from its side and a bar
  // apart) and no thicker than the room from the shell's bottom up to the
  // bars' centres, so that they lie inside the shell with their cover.
  const double b = s->width, cover = s->height - s->depth;
  s->shellThickness = std::max(0.0, std::min({s->shellThickness, b / 6, cover / 2}));
  s->barDiameter =
      std::max(0.0, std::min({s->barDiameter, (b - 2 * s->shellThickness) / 10, cover - s->shellThickness}));
}

void CalcFlasSketchPoints(WadeFlasPoints* points, WadeFlasSketch s) {
  if (!points) return;
  WadeFlasPoints& p = *points;
  p.fill(XY());
  const double lw = s.clearSpan, la = s.bearingLength, b = s.width, d = s.height, h = s.depth, T = s.wallHeight;
  const double W = 4 * la + lw, y0 = s.openingHeight, sh = s.shellThickness, c = s.chordHeight;
  const double x0 = W + 0.6 * T, o = s.dimensionOffset, top = y0 + d + T;
  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, top);
  p[2] = XY(W, top);
  p[3] = XY(W, 0.0);
  p[4] = XY(2 * la, 0.0);
  p[5] = XY(2 * la, y0);
  p[6] = XY(2 * la + lw, y0);
  p[7] = XY(2 * la + lw, 0.0);
  p[8] = XY(la, y0);
  p[9] = XY(la, y0 + d);
  p[10] = XY(3 * la + lw, y0 + d);
  p[11] = XY(3 * la + lw, y0);
  p[12] = XY(la, y0 + c);
  p[13] = XY(3 * la + lw, y0 + c);
  p[14] = XY(la, -o);
  p[15] = XY(2 * la, -o);
  p[16] = XY(2 * la + lw, -o);
  p[17] = XY(3 * la + lw, -o);
  p[18] = XY(W + o, y0);
  p[19] = XY(W + o, y0 + d);
  p[20] = XY(x0, y0);
  p[21] = XY(x0, y0 + d);
  p[22] = XY(x0 + b, y0 + d);
  p[23] = XY(x0 + b, y0);
  p[24] = XY(x0 + 3 * s.barDiameter + sh, y0 + d - h);
  p[25] = XY(x0 + b - 3 * s.barDiameter - sh, y0 + d - h);
  p[26] = XY(x0, y0 + c);
  p[27] = XY(x0 + sh, y0 + c);
  p[28] = XY(x0 + sh, y0 + sh);
  p[29] = XY(x0 + b - sh, y0 + sh);
  p[30] = XY(x0 + b - sh, y0 + c);
  p[31] = XY(x0 + b, y0 + c);
  p[32] = XY(x0, y0 - o);
  p[33] = XY(x0 + b, y0 - o);
  p[34] = XY(x0 - o, y0 + d - h);
  p[35] = XY(x0 - o, y0 + d);
  p[36] = XY(W / 2, top + 2 * o);
  p[37] = XY(x0 + b / 2, top + 2 * o);
  p[38] = XY(-la, -o - la);
  p[39] = XY(x0 + b + la, top + 2 * o + la);
}

// ---------------------------------------------------------------- bearing pressure

void CWadeData::GetPresSketch(WadePresSketch* s) {
  if (!s) return;
  FillSketchColors(s);
  s->wallHeight = s->wallThickness = s->loadLength = s->loadWidth = 0;
  s->loadDepth = s->edgeDistance = s->bearingForce = s->lineLoad = 0;
  WadePresItem* entry = pres.Current();
  if (!entry) return;
  s->wallHeight = WadeSketchValue(entry->hw.GetValue());
  s->wallThickness = WadeSketchValue(entry->dw.GetValue());
  s->loadLength = WadeSketchValue(entry->ll.GetValue());
  s->loadWidth = WadeSketchValue(entry->bl.GetValue());
  s->loadDepth = WadeSketchValue(entry->tl.GetValue());
  s->edgeDistance = WadeSketchValue(entry->a1.GetValue());
  s->bearingForceG = WadeSketchValue(entry->paufg.GetValue());
  s->bearingForceQ = WadeSketchValue(entry->paufq.GetValue());
  s->lineLoadG = WadeSketchValue(entry->plg.GetValue());
  s->lineLoadQ = WadeSketchValue(entry->plq.GetValue());
  s->bearingForce = bPartialSafety ? s->bearingForceG + s->bearingForceQ : WadeSketchValue(entry->pauf.GetValue());
  s->lineLoad = bPartialSafety ? s->lineLoadG + s->lineLoadQ : WadeSketchValue(entry->pl.GetValue());
  s->padLength = WadeSketchValue(entry->kissen_l_inp.GetValue());
  s->padHeight = WadeSketchValue(entry->kissen_h_inp.GetValue());
  s->underpinningLength = WadeSketchValue(entry->unter_l_inp.GetValue());
  s->underpinningHeight = WadeSketchValue(entry->unter_h_inp.GetValue());
  // The data model keeps the page's radio index: 0 in wall direction, 1 across.
  s->bearingAcrossWall = entry->lri == 1;
  s->hasLineLoad = s->lineLoad != 0;
  s->continuousLineLoad = entry->kld == 1;
  s->forceEntered = entry->kae == 0;

  // A size not entered by the symbol its page gives it.
  s->wallHeightLabel = WadeSketchLabel(s->wallHeight, "h");
  s->wallThicknessLabel = WadeSketchLabel(s->wallThickness, "d");
  s->loadLengthLabel = WadeSketchLabel(s->loadLength, "ll");
  s->loadWidthLabel = WadeSketchLabel(s->loadWidth, "bl");
  s->loadDepthLabel = WadeSketchLabel(s->loadDepth, "tl");
  s->edgeDistanceLabel = WadeSketchLabel(s->edgeDistance, "a1");
  if (bPartialSafety) {
    s->bearingForceLabel =
        wade_sketch_records::PartsLabel(s->bearingForce, s->bearingForceG, s->bearingForceQ, "kN", "Agk+Aqk");
    s->lineLoadLabel = wade_sketch_records::PartsLabel(s->lineLoad, s->lineLoadG, s->lineLoadQ, "kN/m", "Llgk+Llqk");
  } else {
    s->bearingForceLabel = wade_sketch_records::SingleLabel(s->bearingForce, "kN", "A");
    s->lineLoadLabel = wade_sketch_records::SingleLabel(s->lineLoad, "kN/m", "Ll");
  }
  if (!s->forceEntered) s->bearingForceLabel.Empty();

  wade_sketch_records::CompleteInProportion({
      {"hw", 3.0, &s->wallHeight},
      {"dw", 0.24, &s->wallThickness},
      {"bl", 0.5, &s->loadLength},
      {"ll", 0.24, &s->loadWidth},
      {"tl", 0, &s->loadDepth},
      {"a1", 0, &s->edgeDistance},
      {"al", 1.0, &s->bearingForce},
      {"zl", 0, &s->lineLoad}},
      "hw");
  ScalePresSketch(s);
}

void ScalePresSketch(WadePresSketch* s) {
  const double hw = s->wallHeight, u = 0.07 * hw;
  s->unit = u;
  s->spreadDepth = std::min(6 * u, hw - s->loadDepth);
  s->dimensionOffset = 1.75 * u;
  s->sideViewGap = 14 * u;
  s->fullWallLength = 1.6 * hw;
  s->topOverhang = 1.2 * u;
  s->extentMargin = 2 * u;
  s->titleRise = 1.5 * u;
  s->frameOffset = 0.01;
  s->loadArrowLength = u;
  s->bearingOverhang = 1.75 * u * 0.75;
}

double PresCutHeight3D(const WadePresSketch& s) {
  // The 3D view's scale is the wall's height: beside a high wall the
  // bearing showed three to five pixels long, its dimension's text beside
  // no line. The recess and the load's spread below it stay above the
  // break (in the upper two thirds of the wall drawn).
  const double span = s.bearingAcrossWall ? s.loadWidth : s.loadLength;
  if (!(span > 0) || span >= 0.07 * s.wallHeight) return 0;
  const double cut = std::max(8.5 * span, 4 * s.loadDepth);
  return cut < 0.8 * s.wallHeight ? cut : 0;
}

void CalcPresSketchPoints(WadePresPoints* points, WadePresSketch s) {
  if (!points) return;
  WadePresPoints& p = *points;
  p.fill(XY());
  const bool f = s.bearingAcrossWall;
  const double hw = s.wallHeight, dw = s.wallThickness, ll = s.loadLength, bl = s.loadWidth;
  const double tl = s.loadDepth, a1 = s.edgeDistance, u = s.unit, e = s.spreadDepth;
  const double lp = s.padLength, hp = s.padHeight;
  const double L = f ? 1.6 * hw : 0.8 * hw;
  const double span = f ? bl : ll;
  const double x0 = f ? (L - ll) / 2 : L - ll - std::min(a1, (L - ll) / 2);
  const double xw = (f ? L : x0 + ll) + 14 * u;
  const double xs = xw + 1.2 * u, xe = xs + dw, Y = hw + 4.25 * u;
  const double mid = x0 + span / 2, under = hw - tl, foot = hw - tl - e;

  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, hw);
  p[2] = XY(0.0, hw);
  p[3] = XY(x0, hw);
  p[4] = XY(x0, hw);
  p[5] = XY(x0, under);
  p[6] = XY(mid, under);
  p[7] = XY(x0 + span, under);
  p[8] = XY(x0 + span, hw);
  p[9] = XY(x0 + span, hw);
  p[10] = XY(L, hw);
  p[11] = XY(L, hw);
  p[12] = XY(L, 0.0);
  p[13] = XY(mid, 0.0);
  p[14] = XY(x0 - e * wade_sketch_records::kTan30, foot);
  p[15] = XY(mid, foot);
  p[16] = XY(x0 + span + e * wade_sketch_records::kTan30, foot);
  p[17] = XY(mid, hw);
  p[18] = XY((p[16].x + p[7].x) / 2, (p[16].y + p[7].y) / 2);
  p[19] = XY(mid - lp / 2, under);
  p[20] = XY(mid + lp / 2, under);
  p[21] = XY(p[19].x, under - hp);
  p[22] = XY(p[20].x, under - hp);
  p[23] = XY(x0, -1.75 * u);
  p[24] = XY(x0 + span, -1.75 * u);
  p[25] = XY(L + 1.75 * u, under);
  p[26] = XY(L + 1.75 * u, hw);
  p[27] = XY(L, -1.75 * u);
  p[28] = XY(xs, 0.0);
  const double x29 = f ? xs - 1.3125 * u : xs + (dw - bl) / 2;
  p[29] = XY(x29, under);
  p[30] = XY(x29, hw);
  p[31] = XY(xw, hw);
  p[32] = XY(xw, hw);
  p[33] = XY(xw + dw + 2.4 * u, hw);
  p[34] = XY(xw + dw + 2.4 * u, hw);
  const double x35 = f ? xs + ll + (ll >= dw ? 1.3125 * u : 0.0) : x29 + bl;
  p[35] = XY(x35, hw);
  p[36] = XY(x35, under);
  p[37] = XY(xe, 0.0);
  p[38] = XY(xs, foot);
  p[39] = XY(xe, foot);
  p[40] = XY(xe, under);
  p[41] = XY(xs, under);
  p[42] = XY(xs, -1.75 * u);
  p[43] = XY(xe, -1.75 * u);
  p[44] = XY(xw - 1.75 * u, 0.0);
  p[45] = XY(xw - 1.75 * u, hw);
  if (f) {
    p[46] = XY(xs, hw + 1.75 * u);
    p[47] = XY(xs + ll, hw + 1.75 * u);
  } else {
    const double x46 = (xs + xe) / 2 - bl / 2;
    p[46] = XY(x46, hw + 1.75 * u);
    p[47] = XY(x46 + bl, hw + 1.75 * u);
  }
  p[48] = XY(f ? L / 2 : (x0 + ll) / 2, Y);
  p[49] = XY((2 * xw + dw + 2.4 * u) / 2, Y);
  p[50] = XY(-2 * u, -1.75 * u - 0.5 * u);
  p[51] = XY(xw + dw + 2.4 * u + 2 * u, Y + 2 * u);

  // A pad longer than the room to the wall end keeps to the wall.
  if (p[20].x > L) {
    p[20].x = L;
    p[22].x = L;
    p[19].x = L - lp;
    p[21].x = L - lp;
  }
  // The right spread line is cut at the wall end; without spread depth
  // there is no line to cut.
  if (!f && e > 0 && p[16].x > L) {
    const double x16 = p[16].x, x7 = p[7].x;
    p[16].x = L;
    if (x16 != x7) p[18] = XY(L, (x16 - L) * e / (x16 - x7) + hw - tl - e);
  }
}

// ---------------------------------------------------------------- partial-area pressure

void CWadeData::GetTfprSketch(WadeTfprSketch* s) {
  if (!s) return;
  FillSketchColors(s);
  s->wallThickness = s->loadWidth = s->loadLength = s->edgeDistance = s->eccentricity = 0;
  WadeTfprItem* entry = tfpr.Current();
  if (!entry) return;
  s->wallThickness = WadeSketchValue(entry->dw.GetValue());
  s->loadWidth = WadeSketchValue(entry->bl.GetValue());
  s->loadLength = WadeSketchValue(entry->ll.GetValue());
  s->edgeDistance = WadeSketchValue(entry->al.GetValue());
  s->eccentricity = WadeSketchValue(entry->el.GetValue());
  s->directionFlag = entry->lri == 1;
  // A size not entered by the symbol its page gives it.
  s->wallThicknessText = WadeSketchLabel(s->wallThickness, "d");
  s->loadWidthText = WadeSketchLabel(s->loadWidth, "b1");
  s->loadLengthText = WadeSketchLabel(s->loadLength, "l1");
  s->edgeDistanceText = WadeSketchLabel(s->edgeDistance, "a1");
  s->eccentricityText = WadeSketchLabel(s->eccentricity, "e");
  // The force as the calculation takes it: its two parts with partial
  // safety, their sum otherwise.
  const double g = WadeSketchValue(entry->paufg.GetValue()), q = WadeSketchValue(entry->paufq.GetValue());
  s->forceText = bPartialSafety ? wade_sketch_records::PartsLabel(g + q, g, q, "kN", "Agk+Aqk")
                                : wade_sketch_records::SingleLabel(g + q, "kN", "A");
  if (entry->kae != 0) s->forceText.Empty();

  wade_sketch_records::CompleteInProportion({
      {"dw", 0.24, &s->wallThickness},
      {"bl", 0.1, &s->loadWidth},
      {"ll", 0.1, &s->loadLength},
      {"al", 1.0, &s->edgeDistance},
      {"el", 0.0, &s->eccentricity}},
      "dw");

  const double dw = s->wallThickness;
  s->margin = dw;
  s->labelLift = dw;
  s->dimOffset = 0.3 * dw;
  s->captionOffset = 0.4 * dw;
  s->viewGap = 0.3 * dw * 4;
}

void CalcTfprSketchPoints(WadeTfprPoints* points, WadeTfprSketch s) {
  if (!points) return;
  WadeTfprPoints& p = *points;
  p.fill(XY());
  const double dw = s.wallThickness, bl = s.loadWidth, ll = s.loadLength, al = s.edgeDistance;
  const double el = s.eccentricity, D = s.dimOffset, G = s.viewGap, T = s.captionOffset;
  double L = al;
  if (al == 0 || al > 5 * dw) L = 5 * dw;
  double W = dw;
  if (dw > 5 * bl) W = 5 * bl;
  if (s.directionFlag) W = 3 * bl;
  const double yL = W / 2 - el - bl / 2;

  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, W);
  p[2] = XY(2 * L, W);
  p[3] = XY(2 * L, 0.0);
  p[4] = XY(L, yL);
  p[5] = XY(L, yL + bl);
  p[6] = XY(L + ll, yL + bl);
  p[7] = XY(L + ll, yL);
  // The load's length below the wall, in line with the edge distance
  // where the load stands inside the wall's face.
  p[34] = XY(L, std::min(yL, 0.0) - D);
  p[35] = XY(L + ll, std::min(yL, 0.0) - D);
  // The load's width and its eccentricity beside the wall's right end,
  // off the wall's fill.
  p[36] = XY(2 * L + D, yL);
  p[37] = XY(2 * L + D, yL + bl);
  p[38] = XY(2 * L + 2.4 * D, W / 2);
  p[39] = XY(2 * L + 2.4 * D, W / 2 - el);
  p[40] = XY(0.0, -D);
  p[41] = XY(L, -D);
  p[42] = XY(2 * L + G, 0.0);
  p[43] = XY(2 * L + G, dw);
  p[44] = XY(2 * L + G + W, dw);
  p[45] = XY(2 * L + G + W, 0.0);
  if (s.directionFlag) {
    p[46] = XY(2 * L + G + L / 2 - ll / 2, dw);
    p[47] = XY(p[46].x, dw + D);
    p[48] = XY(p[46].x + ll, dw + D);
    p[49] = XY(p[48].x, dw);
    p[56] = XY(p[44].x + D, 0.0);
    p[57] = XY(p[56].x, dw);
  } else {
    p[46] = XY(2 * L + G + el + dw / 2 - bl / 2, dw);
    p[47] = XY(p[46].x, dw + D);
    p[48] = XY(p[46].x + bl, dw + D);
    p[49] = XY(p[48].x, dw);
    // The wall's thickness below the section.
    p[54] = XY(p[42].x, -D);
    p[55] = XY(p[45].x, -D);
  }
  // The captions above both views (the drawing raises them above the
  // section's rows of dimensions and the force's label).
  const double captions = std::max(W, dw + D) + 2 * T;
  p[62] = XY(0.0, captions);
  p[63] = XY((p[43].x + p[44].x) / 2, captions);
  p[64] = XY(-s.margin, -s.margin);

  // The upper-right extent reaches past every point drawn, so that both
  // views stay inside the locked view and the texts scale with them.
  static constexpr int kDrawn[] = {0,  1,  2,  3,  4,  5,  6,  7,  34, 35, 36, 37, 38, 39, 40,
                                   41, 42, 43, 44, 45, 46, 47, 48, 49, 54, 55, 56, 57, 62, 63};
  double maxX = p[0].x, maxY = p[0].y;
  for (int i : kDrawn) {
    maxX = std::max(maxX, p[i].x);
    maxY = std::max(maxY, p[i].y);
  }
  p[65] = XY(maxX + s.margin, maxY + s.margin);
}

// ---------------------------------------------------------------- ring beam

void CWadeData::GetRibaSketch(WadeRibaSketch* s) {
  if (!s) return;
  // A record filled before keeps nothing: no entry leaves colours and zeros.
  *s = WadeRibaSketch{};
  FillSketchColors(s);
  WadeRibaItem* entry = riba.Current();
  if (!entry) return;
  wade_sketch_records::ReadBeamMeasures(*entry, bPartialSafety, "qs", s);
  s->insulation = WadeSketchValue(entry->dd.GetValue());
  s->insulationText = WadeSketchLabel(s->insulation, "dd");
  {
    const double wind = WadeSketchValue(entry->q.GetValue()) * WadeSketchValue(entry->bh.GetValue());
    auto v = [](CDouble& c) { return WadeSketchValue(c.GetValue()); };
    if (bPartialSafety) {
      const double g = v(entry->hlg) + v(entry->vlg) / 100, q = v(entry->hlq) + wind + v(entry->vlq) / 100;
      if (g != 0 || q != 0) s->loadText = wade_sketch_records::PartsLabel(g + q, g, q, "kN/m", "");
    } else {
      const double w = wind + v(entry->hl) + v(entry->vl) / 100;
      if (w != 0) s->loadText = wade_sketch_records::SingleLabel(w, "kN/m", "");
    }
  }

  // The insulation is drawn as entered: a band of 0 is no band.
  wade_sketch_records::CompleteInProportion({
      {"lw", 3.0, &s->span},
      {"b", 0.24, &s->bearing},
      {"qb", 0.24, &s->width},
      {"qh", 0.24, &s->height},
      {"qn", 0.19, &s->depth}},
      "lw");

  const double la = s->bearing;
  // A short span is drawn five bearings or beam depths wide (its text gives
  // the span entered): narrower, the plan's texts of bearing and span stood
  // on each other, the load's value on the beam, and in 3D the ring held no
  // room for the span's text.
  s->span = std::max(s->span, 5 * std::max(la, s->height));
  s->unitSize = 1.1 * la;
  s->wallStub = 0.4 * s->span;
  s->wallRun = 2.5 * la;
  s->insulationBand = s->insulation;
  s->viewGap = 2.5 * la;
  s->barDiameter = 0.15 * s->height;
  s->dimOffset = la;
  s->margin = la;
  s->labelOffset3D = 2 * la;
}

void CalcRibaSketchPoints(WadeRibaPoints* points, WadeRibaSketch s) {
  if (!points) return;
  WadeRibaPoints& p = *points;
  p.fill(XY());
  const double k = s.sideViewDoubled ? 2.0 : 1.0;
  const double lw = s.span, la = s.bearing, b = s.width, h = s.height, d = s.depth, dd = s.insulationBand;
  const double stub = s.wallStub, off = s.dimOffset, H = h + stub;
  // Plan: the beam strip 0 <= y <= h over both bearings, the bearing walls
  // rising to H and the outer wall running on past the right bearing.
  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, H);
  p[2] = XY(la, H);
  p[3] = XY(la, h);
  p[4] = XY(la + lw, h);
  p[5] = XY(la + lw, H);
  p[6] = XY(la + lw + s.wallRun, H);
  p[7] = XY(p[6].x, stub);
  p[8] = XY(2 * la + lw, stub);
  p[9] = XY(2 * la + lw, 0.0);
  // The insulation band on the outer faces.
  p[10] = XY(-dd, H);
  p[11] = XY(-dd, -dd);
  p[12] = XY(2 * la + lw + dd, -dd);
  p[13] = XY(p[12].x, stub - dd);
  p[14] = XY(p[6].x, stub - dd);
  p[15] = XY(0.0, -off);
  p[16] = XY(la, -off);
  p[17] = XY(la + lw, -off);
  p[18] = XY(2 * la + lw, -off);
  // Side view: section, insulation strip and the four bars.
  const double x0 = p[6].x + s.viewGap;
  p[19] = XY(x0, 0.0);
  p[20] = XY(x0, k * b);
  p[21] = XY(x0 + k * h, k * b);
  p[22] = XY(x0 + k * h, 0.0);
  p[23] = XY(x0 - k * dd, 0.0);
  p[24] = XY(x0 - k * dd, k * b);
  p[25] = XY(p[22].x - k * d, k * b - k * d);
  p[26] = XY(p[22].x - k * d, k * d);
  p[27] = XY(x0 + k * d, k * d);
  p[28] = XY(x0 + k * d, k * b - k * d);
  p[29] = XY(p[25].x, -off);
  p[30] = XY(p[22].x, -off);
  p[31] = XY(x0, -2 * off);
  p[32] = XY(p[22].x, -2 * off);
  p[33] = XY(p[22].x + off, 0.0);
  p[34] = XY(p[22].x + off, k * b);
  p[35] = XY(p[23].x, k * b + off);
  p[36] = XY(x0, k * b + off);
  // The views' names above the taller of the plan and the side view.
  const double top = std::max(H, k * b) + off;
  p[37] = XY((p[1].x + p[6].x) / 2, top);
  p[38] = XY((p[20].x + p[21].x) / 2, top);
  // The frame reaches below the insulation band where that is wider than
  // the section's rows (the plan's load and dimensions stand below it).
  p[39] = XY(p[11].x - s.margin, std::min(p[31].y, p[11].y) - s.margin);
  p[40] = XY(p[34].x + s.margin, p[37].y + s.margin);
}

// ---------------------------------------------------------------- lintel

void CWadeData::GetSturSketch(WadeSturSketch* s) {
  if (!s) return;
  // A record filled before keeps nothing: no entry leaves colours and zeros.
  *s = WadeSturSketch{};
  FillSketchColors(s);
  WadeSturItem* entry = stur.Current();
  if (!entry) return;
  wade_sketch_records::ReadBeamMeasures(*entry, bPartialSafety, "qd", s);
  s->loadText = wade_sketch_records::LintelLoadLabel(*entry, bPartialSafety);

  wade_sketch_records::CompleteInProportion({
      {"lw", 1.0, &s->span},
      {"b", 0.25, &s->bearing},
      {"qb", 0.175, &s->width},
      {"qh", 0.5, &s->height},
      {"qn", 0.45, &s->depth}},
      "lw");

  const double T = 0.9 * (2 * s->bearing + s->span);
  s->wallHeight = T;
  s->unitSize = 0.1 * T;
  s->openingHeight = 0.33 * T;
  s->dimOffset = 1.5 * s->unitSize;
  s->barDiameter = 0.25 * s->unitSize;
  s->viewGap = 6 * s->unitSize;
  s->offset3D = 0.01;
  s->labelLift = s->unitSize;
  s->pierWidth = s->margin = s->bearing;
}

void CalcSturSketchPoints(WadeSturPoints* points, WadeSturSketch s) {
  if (!points) return;
  WadeSturPoints& p = *points;
  p.fill(XY());
  const double lw = s.span, la = s.bearing, b = s.width, h = s.height, d = s.depth;
  const double pier = s.pierWidth, ho = s.openingHeight, o = s.dimOffset;
  const double H = ho + h + s.wallHeight;
  // Wall, opening and the lintel over both bearings.
  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, H);
  p[2] = XY(2 * (la + pier) + lw, H);
  p[3] = XY(p[2].x, 0.0);
  p[4] = XY(pier + la, 0.0);
  p[5] = XY(p[4].x, ho);
  p[6] = XY(p[4].x + lw, ho);
  p[7] = XY(p[6].x, 0.0);
  p[8] = XY(p[5].x - la, ho);
  p[9] = XY(p[8].x, ho + h);
  p[10] = XY(p[6].x + la, ho + h);
  p[11] = XY(p[10].x, ho);
  // The dimension chain under the lintel and its height beside the wall.
  p[12] = XY(p[8].x, -o);
  p[13] = XY(p[8].x + la, -o);
  p[14] = XY(p[13].x + lw, -o);
  p[15] = XY(p[14].x + la, -o);
  p[16] = XY(p[3].x + o, ho);
  p[17] = XY(p[3].x + o, ho + h);
  // Cross-section with the bar row at the effective depth.
  const double xs = p[3].x + s.viewGap;
  p[18] = XY(xs, ho);
  p[19] = XY(xs, ho + h);
  p[20] = XY(xs + b, ho + h);
  p[21] = XY(xs + b, ho);
  p[22] = XY(xs + 3 * s.barDiameter, ho + h - d);
  p[23] = XY(p[21].x - 3 * s.barDiameter, ho + h - d);
  p[24] = XY(xs, ho - o);
  p[25] = XY(p[21].x, ho - o);
  // The effective depth right of the section: the gap before it holds the
  // lintel's height.
  p[26] = XY(p[21].x + o, ho + h - d);
  p[27] = XY(p[21].x + o, ho + h);
  p[28] = XY((p[1].x + p[2].x) / 2, H + 2 * o);
  p[29] = XY((p[19].x + p[20].x) / 2, H + 2 * o);
  p[30] = XY(p[0].x - s.margin, p[12].y - s.margin);
  p[31] = XY(p[20].x + s.margin, p[28].y + s.margin);
}

// ---------------------------------------------------------------- vault

void CWadeData::GetWoelSketch(WadeWoelSketch* s) {
  if (!s) return;
  // A record filled before keeps nothing: no entry leaves colours and zeros.
  *s = WadeWoelSketch{};
  FillSketchColors(s);
  WadeWoelItem* entry = woel.Current();
  if (!entry) return;
  s->wallThickness = WadeSketchValue(entry->b.GetValue() / 100);
  s->span = WadeSketchValue(entry->lw.GetValue());
  s->bearing = WadeSketchValue(entry->la.GetValue());
  s->ceilingLoadHeight = WadeSketchValue(entry->yd.GetValue());
  s->pointLoadHeight = WadeSketchValue(entry->ye.GetValue());
  s->pointLoadOffset = WadeSketchValue(entry->xe.GetValue());
  s->pointLoad = WadeSketchValue(entry->pe.GetValue());
  s->pointLoadG = WadeSketchValue(entry->egk.GetValue());
  s->pointLoadQ = WadeSketchValue(entry->eqk.GetValue());
  s->ceilingLoadOn = entry->md != 0;
  s->pointLoadOn = entry->me != 0;
  // Each dimension not entered is labelled by the symbol the arch page
  // shows for it.
  // In metres as every other size of the sketch.
  s->thicknessText = s->wallThickness == 0 ? CString("t") : DoubleToString(s->wallThickness, 2) + " m";
  s->spanText = WadeSketchLabel(s->span, "lcl");
  s->bearingText = WadeSketchLabel(s->bearing, "b");
  s->ceilingHeightText = WadeSketchLabel(s->ceilingLoadHeight, "ha");
  s->loadHeightText = WadeSketchLabel(s->pointLoadHeight, "hE");
  s->loadOffsetText = WadeSketchLabel(s->pointLoadOffset, "xMe");
  // The point load as entered: one value under norm 9, its two parts with
  // partial safety, nothing otherwise (also for a load of 0).
  if (m_nNorm == 9) s->loadText = DoubleToString(s->pointLoad, 2) + " kN";
  if (bPartialSafety)
    s->loadText = DoubleToString(s->pointLoadG, 2) + "+" + DoubleToString(s->pointLoadQ, 2) + " kN";
  // The ceiling load likewise per metre, by the symbols of its page where
  // it is 0.
  const double ceiling = WadeSketchValue(entry->pd.GetValue());
  const double ceilingG = WadeSketchValue(entry->agk.GetValue()), ceilingQ = WadeSketchValue(entry->aqk.GetValue());
  if (m_nNorm == 9) s->ceilingLoadText = ceiling == 0 ? CString("a") : DoubleToString(ceiling, 2) + " kN/m";
  if (bPartialSafety)
    s->ceilingLoadText = ceilingG == 0 && ceilingQ == 0
                             ? CString("agk+aqk")
                             : DoubleToString(ceilingG, 2) + "+" + DoubleToString(ceilingQ, 2) + " kN/m";

  wade_sketch_records::CompleteInProportion({
      {"d", 0.175, &s->wallThickness},
      {"lw", 1.0, &s->span},
      {"b", 0.25, &s->bearing},
      {"dh", 2.0, &s->ceilingLoadHeight},
      {"lh", 0.0, &s->pointLoadHeight},
      {"la", 0.0, &s->pointLoadOffset}},
      "lw");

  s->archHeight = wade_sketch_records::kTan60 * (0.5 * s->span + s->bearing / 3);
  s->wallAbove = 1.1 * s->archHeight;
  // The wall reaches above the ceiling slab it carries (a new entry's
  // slab, completed at twice the span, stood above the wall and in the
  // title's band): the slab, a tenth of the wall high, ends below its top.
  if (s->ceilingLoadOn) s->wallAbove = std::max(s->wallAbove, 1.2 * s->ceilingLoadHeight);
  s->openingHeight = 0.3 * s->wallAbove;
  s->beamHeight = s->unitSize = s->labelLift = 0.1 * s->wallAbove;
  s->dimOffset = 1.5 * s->unitSize;
  s->arrowLength = 1.6 * s->unitSize;
  s->viewGap = 6 * s->unitSize;
  s->pierWidth = s->margin = s->bearing;
  s->offset3D = s->outlineOffset = 0.01;
}

void CalcWoelSketchPoints(WadeWoelPoints* points, WadeWoelSketch s) {
  if (!points) return;
  WadeWoelPoints& p = *points;
  p.fill(XY());
  const double lw = s.span, la = s.bearing, t = s.wallThickness, pier = s.pierWidth;
  const double ho = s.openingHeight, hb = s.beamHeight, ah = s.archHeight, o = s.dimOffset;
  const double yd = s.ceilingLoadHeight, ye = s.pointLoadHeight, xe = s.pointLoadOffset;
  const double H = ho + hb + s.wallAbove;
  // Wall, opening and lintel beam.
  p[0] = XY(0.0, 0.0);
  p[1] = XY(0.0, H);
  p[2] = XY(2 * (la + pier) + lw, H);
  p[3] = XY(p[2].x, 0.0);
  p[4] = XY(pier + la, 0.0);
  p[5] = XY(p[4].x, ho);
  p[6] = XY(p[4].x + lw, ho);
  p[7] = XY(p[6].x, 0.0);
  p[8] = XY(pier, ho);
  p[9] = XY(pier, ho + hb);
  p[10] = XY(pier + 2 * la + lw, ho + hb);
  p[11] = XY(p[10].x, ho);
  // The arching triangle: springing a third of the bearing inside each
  // bearing, apex over the middle of the opening.
  const double twoThirds = 0.6666666666666666;
  p[12] = XY(p[9].x + twoThirds * la, ho + hb);
  p[13] = XY(p[10].x - twoThirds * la, ho + hb);
  p[14] = XY(p[5].x + lw / 2, ho + hb + ah);
  // The ceiling slab and the part of it inside the triangle's edge lines.
  p[15] = XY(0.0, ho + hb + yd);
  p[16] = XY(0.0, p[15].y + hb);
  p[17] = XY(p[2].x, p[16].y);
  p[18] = XY(p[2].x, p[15].y);
  const CLine2D slabLow(p[15], p[18]), slabHigh(p[16], p[17]);
  const CLine2D leftEdge(p[12], p[14]), rightEdge(p[13], p[14]);
  p[19] = GetIntersection(slabLow, leftEdge);
  p[20] = GetIntersection(slabHigh, leftEdge);
  p[21] = GetIntersection(slabHigh, rightEdge);
  p[22] = GetIntersection(slabLow, rightEdge);
  // Dimensions, the load heights and the point load.
  p[23] = XY(pier, -o);
  p[24] = XY(pier + la, -o);
  p[25] = XY(p[24].x + lw, -o);
  p[26] = XY(p[25].x + la, -o);
  p[27] = XY(p[3].x + o, ho + hb);
  p[28] = XY(p[27].x, p[27].y + yd);
  p[29] = XY(p[27].x + o, p[27].y);
  p[30] = XY(p[29].x, p[29].y + ye);
  // The point load's offset from the middle is measured above the wall, and
  // above its arrow where that reaches higher (a load near the wall's top),
  // so that the arrow runs into neither the line nor its text.
  const double offsetLine = std::max(H + o, p[30].y + s.arrowLength + 0.5 * o);
  p[31] = XY(p[14].x, offsetLine);
  p[32] = XY(p[14].x + xe, offsetLine);
  p[33] = XY(p[32].x, p[30].y);
  // Side view: wall section and slab section.
  const double xs = p[3].x + s.viewGap;
  p[34] = XY(xs, 0.0);
  p[35] = XY(xs, H);
  p[36] = XY(xs + t, H);
  p[37] = XY(xs + t, 0.0);
  p[38] = XY(xs, p[18].y);
  p[39] = XY(xs, p[17].y);
  p[40] = XY(p[37].x, p[17].y);
  p[41] = XY(p[37].x, p[18].y);
  p[42] = XY(xs, -o);
  p[43] = XY(p[37].x, -o);
  p[44] = XY(p[14].x, H + 2 * o);
  p[45] = XY((p[35].x + p[36].x) / 2, H + 2 * o);
  p[46] = XY(p[0].x - s.margin, p[23].y - s.margin);
  p[47] = XY(p[36].x + s.margin, p[44].y + s.margin);
}
