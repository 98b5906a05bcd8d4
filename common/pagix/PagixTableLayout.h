// The table editor's layout operations on the rows of a table parsed from
// the Pagix text: the sketch of the first row's columns in a 2D sketch
// control, dragging an inner border, deleting and inserting columns,
// setting the row and column counts, changing the total width, and table
// templates (".ttp" documents with one "table" element).
//
// Edges are the cells' right edges in twips from the table's left edge; the
// sketch is drawn in cm.
#pragma once

#include <OleRichEditCtrl.h>
#include <afxcoll.h>

class CPlotwerk2D;

namespace pagix_table {

using CRowArray = CArray<COleRichEditCtrl::CRtfTableRow, const COleRichEditCtrl::CRtfTableRow&>;

// Element ids of the sketch, n the column count of the first row: 1..n the
// columns, n + k the right border of column k (k < n), 2n..2n + 3 the outer
// lines (left, right, top, bottom), 2n + 4 the grid lines.
inline int OuterLineId(int columns, int which) { return 2 * columns + which; }
inline int GridLinesId(int columns) { return 2 * columns + 4; }

// The number of leading rows not marked deleted.
int LiveRowCount(const CRowArray& rows);
// The first row's last edge in cm; 0 without rows.
double TotalWidthCm(const CRowArray& rows);

// Clears the sketch and draws the table (nothing but a redraw without
// rows). The caller redraws afterwards.
void DrawTable(CPlotwerk2D& sketch, const CRowArray& rows);

// Moves the right edge of column k (1-based, an inner border) of every row
// by dx cm; FALSE, with nothing moved, when the first row's edge would cross
// a neighbouring edge or fall below 0.
BOOL DragBorder(CRowArray& rows, int k, double dxCm);

// The context-menu commands on column s (1-based): 1000 + s deletes it,
// 2000 + s inserts a column to its left, 3000 + s one to its right, each
// half as wide as s was. FALSE for another command, a column the first row
// lacks, or deleting the only column.
BOOL ApplyColumnCommand(CRowArray& rows, int command);

// "Jetzt ändern": the row count (0: unchanged) by appending copies of the
// last row with blank cells and marking rows beyond the count deleted, then
// the column count (0: unchanged) by cutting or by appending 1 cm columns.
void ApplyCounts(CRowArray& rows, int rowCount, int columnCount);

// "Gesamtbreite jetzt ändern" to `widthCm`: mode 0 scales every edge, mode
// 1 widens or narrows the first column, mode 2 the last. Every row is
// checked before any changes: 0 done (or nothing to do), 1 the first column
// and 2 the last column of some row would be narrower than 50 twips.
int ChangeTotalWidth(CRowArray& rows, double widthCm, int mode);

// A template: the column and row counts and the first row's column widths.
// FALSE when the document cannot be written.
BOOL SaveTemplate(const char* path, int columns, int rows, const CRowArray& table);
// Applies a template's widths to every row and gives its counts; FALSE,
// with the table unchanged, for a missing or damaged document, one without
// "table", with counts out of bounds or a width of 0 or less.
BOOL LoadTemplate(const char* path, CRowArray& table, int* columns, int* rows);

}  // namespace pagix_table
