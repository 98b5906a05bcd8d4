// Painting of a rich-text document through the GDI: what the rich-edit
// control and the Rich Textbox show in their WM_PAINT.
#pragma once

#include "qorrichdoc.h"

#include <windows.h>

// Paints the document into `area` of the DC on `back`: paragraph by
// paragraph with their alignment and indents, words wrapped at the right
// edge, each run in its face, size, weight, slant, underline and colours;
// tabs step to the paragraph's next tab stop (then every half inch), table
// cells are spread over the row.
// Lines below the area are left out.
void QorPaintRichDoc(HDC dc, const CQorRichDoc& doc, const RECT& area, COLORREF back);
