// The result diagrams of a masonry-wall position: what each diagram shows
// (title, bars or strip, captions, its context-menu entry), built from the
// results alone so that it can be read without drawing, and the picture
// names under which the result document finds them.
#pragma once

#include "WandRecords.h"
#include "WandResults.h"

#include <PointRecords.h>
#include <SketchDrawer.h>
#include <afxstr.h>

#include <vector>

// Diagram colours (COLORREF).
constexpr COLORREF kWandDiagramGreen = 0x40C040;
constexpr COLORREF kWandDiagramRed = 0x4040C0;
constexpr COLORREF kWandDiagramBlue = 0xC04040;
// Texts of the diagrams: values, row titles and the captions over the bars.
constexpr COLORREF kWandDiagramText = 0;

// Diagram kinds of the stress diagram: stress, shear, compression.
enum WandStressDiagramKind { kWandDiagramStress = 0, kWandDiagramShear = 1, kWandDiagramCompression = 2 };

// Entries of the result-diagram menu (CreateResultDraftMenu's flags): the
// stress, shear and compression diagrams take 7 to 16 in the order of
// kWandResultPictures, normal force 17, load from above 18.
constexpr int kWandMenuEntryStressHead = 7;
constexpr int kWandMenuEntryNormalForce = 17;
constexpr int kWandMenuEntryLoadAbove = 18;

// A text written centred above the bars.
struct WandDiagramCaption {
  XY at;
  CString text;
  size_t first = 0, end = 0;   // the rows it stands over (first == end: none)
};

// One bar diagram as it is handed to the drawing library.
struct WandBarDiagram {
  CString title;
  std::vector<DiagramBar> rows;
  double scale = 1;        // the value drawn at the full height
  double barWidth = 15;
  double gap = 10;
  std::vector<WandDiagramCaption> captions;
  int menuEntry = -1;      // entry of the result-diagram menu; -1 none
  double width = 150;      // the bars' area: wide enough for every bar (stress, shear, compression)
  std::vector<size_t> groups;   // the first row of each group of bars (stress, shear, compression)
};

// The strip diagram of the load from above.
struct WandStripDiagram {
  CString title;
  std::vector<DiagramStrip> strips;
  double lower = 0, upper = 0;
  CString lowerText, upperText;
  double stripWidth = 50;
  double gap = 0;          // 0: automatic
  int menuEntry = kWandMenuEntryLoadAbove;
};

// The stress (kind 0), shear (1) or compression (2) diagram at the head (1),
// foot (2), middle (3) or, for compression, of the additional check (4).
// A kind and position without a diagram give an empty title and no bars.
WandBarDiagram WandStressDiagram(const WandResultRecord& results, bool partialSafety, int kind,
                                 int position);
WandBarDiagram WandNormalForceDiagram(const WandNormalForceCheck& check);
WandStripDiagram WandLoadAboveDiagram(const WandLoadFromAbove& load);
// Position 1 head, 2 foot, 3 middle (any other: empty title, values 0);
// the wall thickness in cm.
WandBarDiagram WandEccentricityDiagram(const WandResultRecord& results, double wallThickness, int position);

// A text of the result diagrams in the user's language.
CString WandDiagramText(const char* text);

// The pictures of the result document, in the order they are saved.
enum class WandResultPicture {
  StressHead, StressFoot, StressMiddle,
  ShearHead, ShearFoot, ShearMiddle,
  CompressionHead, CompressionFoot, CompressionMiddle, CompressionAdditional,
  NormalForce, LoadAbove,
  EccentricityHead, EccentricityFoot, EccentricityMiddle,
};
struct WandResultPictureRow {
  WandResultPicture picture;
  const char* suffix;        // of the file name, before ".emf"
  int maskedCode;            // the result kind code that shows it
  int WandSteuRecord::* wanted;   // the switch that asks for it
};
extern const WandResultPictureRow kWandResultPictures[15];

// Whether the results hold what the picture shows (the normal force and the
// load from above always count as there).
bool WandResultPicturePresent(const WandResultRecord& results, WandResultPicture picture);

// The base of the picture names: the result document's path without its
// trailing ".rtf"; empty when it has none.
CString WandResultPictureBase(const CString& resultDocument);
