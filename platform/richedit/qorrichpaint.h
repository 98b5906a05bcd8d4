// Painting of a rich-text document through the GDI: what the rich-edit
// control and the Rich Textbox show in their WM_PAINT, and where a point of
// the painted text lies in the document (the control's clicks).
#pragma once

#include "qorrichdoc.h"

#include <windows.h>

// What the rich-edit control shows besides the text: its selection
// highlighted, and the caret on an empty selection while it has the focus.
struct QorRichLook {
  LONG selStart = 0;
  LONG selEnd = 0;
  bool caret = false;
};

// Paints the document into `area` of the DC on `back`: paragraph by
// paragraph with their alignment and indents, words wrapped at the right
// edge (a word wider than a whole line broken where the line ends), each run
// in its face, size, weight, slant, underline and colours; tabs step to the
// paragraph's next tab stop (then every half inch), and a "label, tab,
// value" paragraph whose value does not fit at its stop sets the value in a
// column at the right, the label wrapped left of it; table cells stand side
// by side at their edges, a table wider than the area narrowed to it with
// each column kept as wide as its widest word where the others leave room.
// Lines below the area are left out.
void QorPaintRichDoc(HDC dc, const CQorRichDoc& doc, const RECT& area, COLORREF back, const QorRichLook* look = nullptr);

// The height the document takes laid out at the width of `area`, from the
// area's top to the foot of its last line (its bottom is not looked at).
LONG QorRichDocHeight(HDC dc, const CQorRichDoc& doc, const RECT& area);

// The character position nearest to a point of the area, laid out as
// QorPaintRichDoc paints it: the boundary between two characters closest to
// the point on the line at its height (the first line above the text, the
// last one below it).
LONG QorRichCharFromPoint(HDC dc, const CQorRichDoc& doc, const RECT& area, POINT pt);

// The top-left corner of the place before the character at `pos`, and the
// height of its line; false when that line lies below the area.
bool QorRichPointOfChar(HDC dc, const CQorRichDoc& doc, const RECT& area, LONG pos, POINT* pt, LONG* height = nullptr);
