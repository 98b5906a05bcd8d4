// The sketch records of a wall-details position: the data of one 2D or 3D
// input sketch, built afresh from the current entry of one verification
// kind on every drawing, and the point functions that turn a record into
// the fixed point set its builders draw from. The last two points of every
// set are the lower-left and the upper-right corner of the 2D drawing.
//
// Sizes are metres. A zero input is completed in proportion to the others
// (the label then shows the value's symbol); every size of a drawing (text,
// offsets, margins) is a multiple of one unit of the completed values, so
// the sketch scales with its input.
#pragma once

#include <BaseData.h>
#include <PointRecords.h>
#include <afx.h>

#include <array>
#include <functional>

class CSketchDrawer;
class CPlotwerk2D;
class CPlotwerk3D;

// The colour head of every sketch record.
struct WadeSketchBase {
  COLORREF masonryColor2D = 0;
  COLORREF masonryColor3D = 0;
  COLORREF masonryAltColor = 0;
  COLORREF hatchColor2D = 0;
  COLORREF hatchColor3D = 0;
  COLORREF greyColorA = 0;
  COLORREF greyColorB = 0;
  COLORREF concreteColor2D = 0;
  COLORREF concreteColor3D = 0;
  COLORREF lightGreyColorA = 0;
  COLORREF lightGreyColorB = 0;
  COLORREF rebarColor2D = 0;
  COLORREF rebarColor3D = 0;
};

// Sets the head from the drawing-colour table as it stands (masonry from
// its entries 0 to 2, concrete from entry 5) and the fixed greys.
void FillSketchColors(WadeSketchBase* head);

// Reinforced masonry: a longitudinal view and the cross-section.
struct WadeBemaSketch : WadeSketchBase {
  double width = 0;         // b
  double height = 0;        // d
  double depth = 0;         // h, the effective depth
  double normalForce = 0;   // N; only its sign is drawn
  CString widthLabel, heightLabel, depthLabel;
  // The forces at their arrows by their symbols with their values, as the
  // calculation takes them: "N = 50.00 kN", with partial safety
  // "N = 30.00 kN + 20.00 kN"; the bare symbol for 0.
  CString normalText = "N", shearText = "Q", momentText = "M";
  // The normal force's text at an arrow that points the force's way (the
  // 3D's, turned into the end face for a pressure): its magnitude, "N =
  // 50.00 kN" for -50; a minus at the turned arrow said the opposite force.
  CString normalArrowText = "N";
  double viewGap = 0;          // 2 b
  double barDiameter = 0;      // (d - h) / 2
  double topBarDiameter = 0;   // (d - h) / 4
  double halfWidth = 0;        // b / 2
  double viewLength = 0;       // 1.8 b
  double barSpacing = 0;       // b / 4
  double titleRise = 0;        // 0.6 b
  double extentMargin = 0;     // 0.4 b
  double loadLength = 0;       // 0.4 b
  double barOverhang = 0;      // 0.144 b
};

// Flat lintel: the wall with the opening and the lintel, and the lintel's
// cross-section.
struct WadeFlasSketch : WadeSketchBase {
  double clearSpan = 0;       // lw
  double bearingLength = 0;   // la
  double width = 0;           // b
  double height = 0;          // d
  double depth = 0;           // h
  double openingHeight = 0;   // 0.33 T
  double wallHeight = 0;      // T = 0.9 (lw + 2 la)
  CString clearSpanLabel, bearingLabel, widthLabel, heightLabel, depthLabel;
  bool masonryLintel = false;   // material code 1
  double hatchSpacing = 0;      // 0.1 T
  double bearingOffset = 0;     // la
  double dimensionOffset = 0;   // 0.15 T
  double barDiameter = 0;       // 0.025 T, less in a narrow section
  double viewGap = 0;           // 0.6 T
  double extentMargin = 0;      // la
  double frameOffset = 0;       // 0.01
  double labelRise = 0;         // 0.1 T
  double chordHeight = 0;       // 0.13 T
  double shellThickness = 0;    // 0.0429 T, less in a narrow section
  double chordOffset = 0;       // 0.01
  // The load the lintel carries, as the lintel's (WadeSturSketch::loadText).
  CString loadText;
};

// Bearing pressure: the wall's front view with the recess, the bearing, the
// pad and the 30-degree spread, and the section through the wall.
struct WadePresSketch : WadeSketchBase {
  double wallHeight = 0;      // hw
  double wallThickness = 0;   // dw
  double loadLength = 0;      // ll, the bearing's length
  double loadWidth = 0;       // bl, the bearing's width
  double loadDepth = 0;       // tl, the recess
  double edgeDistance = 0;    // a1
  double bearingForce = 0;    // A (with partial safety: its two parts added)
  double lineLoad = 0;        // B (the same)
  double padLength = 0;
  double padHeight = 0;
  double underpinningLength = 0;   // the masonry of its own below the pad
  double underpinningHeight = 0;
  double bearingForceG = 0, bearingForceQ = 0;
  double lineLoadG = 0, lineLoadQ = 0;
  CString wallHeightLabel, wallThicknessLabel, loadLengthLabel, loadWidthLabel, loadDepthLabel,
      edgeDistanceLabel, bearingForceLabel, lineLoadLabel;
  bool bearingAcrossWall = false;    // "senkrecht zur Wandrichtung"
  bool hasLineLoad = false;
  bool continuousLineLoad = false;   // "Linienlast durchgehend"
  bool forceEntered = false;         // not taken over from another verification
  double unit = 0;              // u = 0.07 hw
  double spreadDepth = 0;       // min(6 u, hw - tl)
  double dimensionOffset = 0;   // 1.75 u
  double sideViewGap = 0;       // 14 u
  double fullWallLength = 0;    // 1.6 hw
  double topOverhang = 0;       // 1.2 u
  double extentMargin = 0;      // 2 u
  double titleRise = 0;         // 1.5 u
  double frameOffset = 0;       // 0.01
  double loadArrowLength = 0;   // u
  double bearingOverhang = 0;   // 1.3125 u
};

// Partial-area pressure: the wall with the loaded area and the section with
// the load plate.
struct WadeTfprSketch : WadeSketchBase {
  double wallThickness = 0;   // dw
  double loadWidth = 0;       // bl, across the wall
  double loadLength = 0;      // ll, along the wall
  double edgeDistance = 0;    // al
  double eccentricity = 0;    // el
  CString wallThicknessText, loadWidthText, loadLengthText, edgeDistanceText, eccentricityText;
  bool directionFlag = false;   // "lri" 1: the load's side view
  double margin = 0;            // dw
  double dimOffset = 0;         // 0.3 dw
  double captionOffset = 0;     // 0.4 dw
  double viewGap = 0;           // 1.2 dw
  double labelLift = 0;         // dw
  // The force on the load plate: "<g> kN + <q> kN" with partial safety, its
  // sum otherwise, the symbol for 0; empty for a force taken over.
  CString forceText;
};

// Ring beam: the plan between its two bearings with the insulation band,
// and the side view of the cross-section with four bars. The beam carries
// horizontal loads: its height h lies across the wall in plan, its width b
// is vertical.
struct WadeRibaSketch : WadeSketchBase {
  double span = 0;         // lw
  double bearing = 0;      // la
  double width = 0;        // b, vertical
  double height = 0;       // h, across the wall
  double depth = 0;        // d, the effective depth
  double insulation = 0;   // dd
  CString spanText, bearingText, widthText, heightText, depthText, insulationText;
  bool materialFlag = false;      // material code 1
  bool sideViewDoubled = false;   // the side view at twice the scale
  double unitSize = 0;        // 1.1 la, the units of the 3D walls
  double wallStub = 0;        // 0.4 lw, the transverse walls shown
  double wallRun = 0;         // 2.5 la, the outer wall beyond the right bearing
  double insulationBand = 0;  // dd
  double viewGap = 0;         // 2.5 la
  double barDiameter = 0;     // 0.15 h
  double dimOffset = 0;       // la
  double margin = 0;          // la
  double labelOffset3D = 0;   // 2 la
  // The horizontal load the beam carries across its span as the calculation
  // takes it (the wind qwk times the load height, the horizontal load and a
  // hundredth of the vertical one): the total, or "<g> kN/m + <q> kN/m"
  // with partial safety; empty where it is 0.
  CString loadText;
};

// Lintel: the wall with the opening and the lintel resting on its
// bearings, and the lintel's cross-section with its bars.
struct WadeSturSketch : WadeSketchBase {
  double span = 0;            // lw
  double bearing = 0;         // la
  double width = 0;           // b
  double height = 0;          // h
  double depth = 0;           // d, the effective depth
  double openingHeight = 0;   // 0.33 T
  double wallHeight = 0;      // T = 0.9 (2 la + lw), the masonry above the lintel
  CString spanText, bearingText, widthText, heightText, depthText;
  bool materialFlag = false;   // material code 1
  double unitSize = 0;         // 0.1 T: hatch spacing (2D), unit size (3D)
  double pierWidth = 0;        // la, the wall beyond each bearing
  double dimOffset = 0;        // 1.5 unitSize
  double barDiameter = 0;      // 0.25 unitSize
  double viewGap = 0;          // 6 unitSize
  double margin = 0;           // la
  double offset3D = 0;         // 0.01
  double labelLift = 0;        // unitSize
  // The load the lintel carries, drawn on the wall above it: "<g> kN/m +
  // <q> kN/m" with partial safety, the total otherwise, the symbol for 0;
  // empty for the load of a vault taken over.
  CString loadText;
};

// Vault: the wall over an opening with its lintel beam, the 60-degree
// arching triangle, the optional ceiling slab and point load, and the
// wall's side view.
struct WadeWoelSketch : WadeSketchBase {
  double wallThickness = 0;       // t, entered in cm
  double span = 0;                // lw
  double bearing = 0;             // la
  double ceilingLoadHeight = 0;   // yd, above the lintel beam
  double pointLoadHeight = 0;     // ye, above the lintel beam
  double pointLoadOffset = 0;     // xe, from the middle of the opening
  double archHeight = 0;          // tan 60 (lw / 2 + la / 3)
  double openingHeight = 0;       // 0.3 wallAbove
  double beamHeight = 0;          // 0.1 wallAbove: lintel beam and slab
  double wallAbove = 0;           // 1.1 archHeight
  double pointLoad = 0, pointLoadG = 0, pointLoadQ = 0;
  CString thicknessText, spanText, bearingText, ceilingHeightText, loadHeightText, loadOffsetText, loadText;
  // The ceiling load as the point load's value, per metre: "<g>+<q> kN/m",
  // its symbols where it is 0.
  CString ceilingLoadText;
  bool ceilingLoadOn = false;
  bool pointLoadOn = false;
  double unitSize = 0;        // beamHeight
  double pierWidth = 0;       // la
  double dimOffset = 0;       // 1.5 unitSize
  double arrowLength = 0;     // 1.6 unitSize
  double viewGap = 0;         // 6 unitSize
  double margin = 0;          // la
  double offset3D = 0;        // 0.01
  double outlineOffset = 0;   // 0.01
  double labelLift = 0;       // unitSize
};

using WadeBemaPoints = std::array<XY, 36>;
using WadeFlasPoints = std::array<XY, 40>;
using WadePresPoints = std::array<XY, 52>;
using WadeTfprPoints = std::array<XY, 66>;
using WadeRibaPoints = std::array<XY, 41>;
using WadeSturPoints = std::array<XY, 32>;
using WadeWoelPoints = std::array<XY, 48>;

void CalcBemaSketchPoints(WadeBemaPoints* points, WadeBemaSketch sketch);
void CalcFlasSketchPoints(WadeFlasPoints* points, WadeFlasSketch sketch);
// The sizes the bearing's sketches take from the wall's height (the unit u
// and what is measured in it), for the height in `sketch`.
void ScalePresSketch(WadePresSketch* sketch);
// The wall's height the 3D sketch draws: where the bearing along the wall
// is shorter than a unit, a wall eight and a half times as high as the
// bearing is long (four times the recess at least), cut with a break mark
// (0: the whole wall).
double PresCutHeight3D(const WadePresSketch& sketch);
void CalcPresSketchPoints(WadePresPoints* points, WadePresSketch sketch);
void CalcTfprSketchPoints(WadeTfprPoints* points, WadeTfprSketch sketch);
void CalcRibaSketchPoints(WadeRibaPoints* points, WadeRibaSketch sketch);
void CalcSturSketchPoints(WadeSturPoints* points, WadeSturSketch sketch);
void CalcWoelSketchPoints(WadeWoelPoints* points, WadeWoelSketch sketch);

// What the common 2D and 3D sketch frame needs of one verification kind.
struct WadeSketchKind {
  int tab;                    // main dialog tab
  const char* titlePrefix;    // "Flachsturz ("
  const char* message;        // shown when the kind has no current entry
  const char* axisTitles[3];  // 3D axes
  SketchMenuFlags menu2D;
  SketchMenuFlags menu3D;
};

// The row of a main dialog tab; null for tabs without sketches yet.
const WadeSketchKind* FindWadeSketchKind(int tab);
// The kind's translated title prefix, the entry's number, ":", its name
// and ")".
CString WadeSketchTitle(const WadeSketchKind& kind, int number, const CString& name);

// The drawing a kind puts inside the frame.
using WadeSketchViews2D = std::function<void(CSketchDrawer&, CPlotwerk2D*)>;
// The content of a result diagram: drawer, result control, text height.
using WadeResultContent = std::function<void(CSketchDrawer&, CPlotwerk2D*, double)>;
using WadeSketchViews3D = std::function<void(CSketchDrawer&, CPlotwerk3D*)>;

// A sketch value: a number that is no number counts as 0, and a value is
// kept within +-1e9 m so that no product of the drawing overflows.
double WadeSketchValue(double value);
// Two decimals and " m", or the symbol for a value of exactly 0.
CString WadeSketchLabel(double value, const char* symbol);
// A sketch's font factor: one that is no number or below 0 counts as 1,
// as the menu's "verringern" has it; it is kept within the sketch values'
// bound.
double WadeFontFactor(double factor);
// A masonry-hatched rectangle of at most kWadeMaxCourses courses of at
// most as many units: a course height or unit length far below the
// rectangle's size (a degenerate entry) is raised to that count.
constexpr double kWadeMaxCourses = 100;
void DrawWadeHatchedRect2D(CSketchDrawer& d, CPlotwerk2D* g, XY corner1, XY corner2, COLORREF unitColour,
                           COLORREF jointColour, COLORREF outlineColour, double courseHeight, double unitLength);
// A sketch text through the sketch dictionary section.
CString WadeDraftText(const char* text);

// What the lintel and the flat-lintel sketches draw alike from the first
// twelve points of their point sets (wall corners 0 to 3, opening 4 to 7,
// lintel 8 to 11). In 2D the wall's cut edges (heavy) round the opening
// and the opening's jambs (thin); in 3D the frame of chains that shows
// where a masonry lintel lies in a wall `width` deep: the outline round
// wall, opening and lintel at the front and the back, `offset` out from the
// faces, and the side faces that close it.
void DrawWadeOpeningEdges2D(CSketchDrawer& d, CPlotwerk2D* g, const XY* points);
// The names of a 2D sketch's two views (translated), each centred over its
// view at `left` and `right`; where they would meet, both move apart (by
// half the overlap each, a text height between them).
void DrawWadeViewTitles2D(CSketchDrawer& d, CPlotwerk2D* g, XY left, const char* leftText, XY right,
                          const char* rightText);
// An extension line from what a dimension measures to beyond its line, in
// the dimensions' colour.
void DrawWadeExtensionLine2D(CSketchDrawer& d, CPlotwerk2D* g, XY from, XY to);
// A horizontal dimension from `a` to `b` (one height) beside or crossed by
// a vertical line at `x` (a load's arrow, an axis): its text stands above
// its line, centred where that keeps it a third of a text height clear of
// the line, else beside the line on the side `side` (1 right, -1 left).
void DrawWadeDimensionBesideArrow2D(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, double x, int side,
                                    const CString& text, LONG code);
// Where that dimension's text begins (its left end, drawing units).
double WadeTextLeftBesideArrow2D(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, double x, int side,
                                 const CString& text);
// A lintel's bearings and span as one chain of dimensions below the wall,
// from `a` over `b` and `c` to `e` (left to right, one height), the
// bearings with `bearing` and code `bearingCode`, the span with `span` and
// `spanCode`. A bearing's text stands below its line; where, centred on a
// short bearing (a tall drawing's texts are large beside it), it would
// reach within half a text height of the span's text, the span's text
// stands below its line and both bearings' texts a row lower, centred on
// their bearings and apart from each other; true where they do.
bool DrawWadeBearingChain2D(CSketchDrawer& d, CPlotwerk2D* g, XY a, XY b, XY c, XY e, const CString& bearing,
                            LONG bearingCode, const CString& span, LONG spanCode);
void DrawWadeLintelFrame3D(CSketchDrawer& d, CPlotwerk3D* g, const XY* points, double offset, double width);
// The load a lintel (or flat lintel) carries, as in its front view: a line
// load of arrows `arrow` long on the wall's top at height `top` from x1 to
// x2, in the middle of the wall's width, labelled with its value; in the
// colour of the loads.
void DrawWadeLintelLoad3D(CSketchDrawer& d, CPlotwerk3D* g, double x1, double x2, double top, double width,
                          double arrow, const CString& label);
// The dimensions of a lintel (or flat lintel) in its front face, `offset`
// before the wall: its bearings and span below the wall (points
// below..below+3), its height right of the wall (points height, height+1)
// with extension lines to the lintel's end at x = `lintelEnd`, its width
// left of the wall at its top (p[9]), and its effective depth from its top
// down to `depthLow` left of the wall, its extension lines to the lintel's
// left end (p[8]).
void DrawWadeLintelDimensions3D(CSketchDrawer& d, CPlotwerk3D* g, const XY* points, int below, int height,
                                double lintelEnd, double offset, double width, const CString& bearingText,
                                const CString& spanText, const CString& heightText, const CString& widthText,
                                double depthLow, const CString& depthText);
