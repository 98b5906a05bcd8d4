#include "PagixTableLayout.h"

#include <PagixSubData.h>
#include <plotwerk2d.h>
#include <qrdom.h>

#include <climits>

namespace pagix_table {

namespace {

constexpr double kTwipsPerCm = 1440.0 / 2.54;
constexpr int kOneCm = 567;
constexpr int kNarrowest = 50;
constexpr COLORREF kGridGrey = RGB(192, 192, 192);

int Twips(double cm) { return int(cm * kTwipsPerCm + 0.5); }
double Cm(int twips) { return twips / 1440.0 * 2.54; }

// Gives the row n cells: edges and texts cut, or padded with the last text.
void ResizeRow(COleRichEditCtrl::CRtfTableRow& row, int n) {
  row.cellCount = n;
  row.cellRight.SetSize(n);
  row.cellTexts.SetSize(n);
}

}  // namespace

int LiveRowCount(const CRowArray& rows) {
  int m = 0;
  while (m < rows.GetSize() && !rows[m].deleted) ++m;
  return m;
}

double TotalWidthCm(const CRowArray& rows) {
  if (rows.IsEmpty() || rows[0].cellRight.IsEmpty()) return 0;
  return Cm(rows[0].cellRight[rows[0].cellRight.GetSize() - 1]);
}

void DrawTable(CPlotwerk2D& sketch, const CRowArray& rows) {
  sketch.Clear();
  if (rows.IsEmpty() || rows[0].cellRight.IsEmpty()) return;
  const CArray<int, int>& edges = rows[0].cellRight;
  const int n = static_cast<int>(edges.GetSize());
  auto x = [&edges](int j) { return j == 0 ? 0.0 : Cm(edges[j - 1]); };
  const int m = LiveRowCount(rows);
  const double h = m * 0.5;
  const double xn = x(n);
  const double u = xn * 0.125;

  sketch.SetElementCode(GridLinesId(n), 0);
  sketch.SetStyle(kGridGrey, 3, 0, TRUE);
  for (int e = 1; e < m; ++e) sketch.DrawLine(0, e * 0.5, xn, e * 0.5);
  for (int j = 1; j < n; ++j) sketch.DrawLine(x(j), 0, x(j), h);

  const double outer[4][4] = {{0, 0, 0, h}, {xn, 0, xn, h}, {0, h, xn, h}, {0, 0, xn, 0}};
  for (int k = 0; k < 4; ++k) {
    sketch.SetElementCode(OuterLineId(n, k), 0);
    sketch.SetStyle(0, 0, 0, TRUE);
    sketch.DrawLine(outer[k][0], outer[k][1], outer[k][2], outer[k][3]);
  }

  for (int j = 1; j <= n; ++j) {
    const double c = (x(j - 1) + x(j)) / 2;
    sketch.SetElementCode(j, 0);
    sketch.SetStyle(0, 0, 3, TRUE);
    sketch.DrawLine(c, h, c, h + 0.3 * u);
    sketch.SetStyle(0, 0, 3, TRUE);
    sketch.DrawArc(c, h + 0.4 * u, c + 0.1 * u, h + 0.4 * u, c + 0.1 * u, h + 0.4 * u);
    sketch.SetStyle(0, 4, 3, TRUE);
    sketch.DrawRectangle(x(j - 1), 0, x(j), h);
  }

  for (int k = 1; k < n; ++k) {
    const double xk = x(k);
    sketch.SetElementCode(n + k, 3);
    sketch.SetStyle(0, 0, 0, TRUE);
    sketch.DrawLine(xk, 0, xk, -0.5 * u);
    sketch.DrawLine(xk - 0.1 * u, -0.4 * u, xk + 0.1 * u, -0.4 * u);
    for (int side : {-1, 1}) {
      const double tip = xk + side * 0.1 * u;
      const double back = xk + side * 0.05 * u;
      sketch.DrawLine(tip, -0.4 * u, back, -0.45 * u);
      sketch.DrawLine(tip, -0.4 * u, back, -0.35 * u);
    }
  }

  sketch.SetElementCode(0, 0);
  sketch.FitView();
  sketch.SetStyle(0, 0, 0, FALSE);
  for (int j = 1; j <= n; ++j)
    sketch.DrawDimension(x(j - 1), -u, x(j), -u, 0, -1.0, 0.2 * u, 0.1 * u, "", 2, FALSE, 0);
  sketch.DrawDimension(0, -u - 0.5, xn, -u - 0.5, 0, -1.0, 0.2 * u, 0.1 * u, "", 2, FALSE, 0);
}

BOOL DragBorder(CRowArray& rows, int k, double dxCm) {
  if (rows.IsEmpty()) return FALSE;
  const CArray<int, int>& first = rows[0].cellRight;
  if (k < 1 || k >= first.GetSize()) return FALSE;
  const int d = Twips(dxCm);
  const int moved = first[k - 1] + d;
  const int left = k == 1 ? 0 : first[k - 2];
  if (moved < left || moved > first[k]) return FALSE;
  for (INT_PTR r = 0; r < rows.GetSize(); ++r)
    if (rows[r].cellRight.GetSize() >= k) rows[r].cellRight[k - 1] += d;
  return TRUE;
}

BOOL ApplyColumnCommand(CRowArray& rows, int command) {
  if (rows.IsEmpty() || command < 1001 || command > 3999 || command % 1000 == 0) return FALSE;
  const int kind = command / 1000;
  const int s = command % 1000;
  if (s > rows[0].cellRight.GetSize()) return FALSE;
  if (kind == 1 && rows[0].cellRight.GetSize() == 1) return FALSE;
  for (INT_PTR r = 0; r < rows.GetSize(); ++r) {
    COleRichEditCtrl::CRtfTableRow& row = rows[r];
    if (row.cellRight.GetSize() < s) continue;
    row.cellTexts.SetSize(row.cellRight.GetSize());
    const int right = row.cellRight[s - 1];
    const int width = right - (s == 1 ? 0 : row.cellRight[s - 2]);
    if (kind == 1) {
      row.cellRight.RemoveAt(s - 1);
      row.cellTexts.RemoveAt(s - 1);
      --row.cellCount;
    } else if (kind == 2) {
      row.cellRight.InsertAt(s - 1, right - width / 2);
      row.cellTexts.InsertAt(s - 1, CString(" "));
      ++row.cellCount;
    } else {
      row.cellRight.InsertAt(s, right);
      row.cellRight[s - 1] = right - width / 2;
      row.cellTexts.InsertAt(s, CString());
      ++row.cellCount;
    }
  }
  return TRUE;
}

void ApplyCounts(CRowArray& rows, int rowCount, int columnCount) {
  if (rows.IsEmpty()) return;
  if (rowCount > 0) {
    while (rows.GetSize() < rowCount) {
      COleRichEditCtrl::CRtfTableRow row = rows[rows.GetSize() - 1];
      for (INT_PTR i = 0; i < row.cellTexts.GetSize(); ++i) row.cellTexts[i] = " ";
      row.start = -1;
      row.end = -1;
      row.deleted = 0;
      rows.Add(row);
    }
    for (INT_PTR r = 0; r < rows.GetSize(); ++r) rows[r].deleted = r < rowCount ? 0 : 1;
  }
  const int e = static_cast<int>(rows[0].cellRight.GetSize());
  if (columnCount > 0 && columnCount != e) {
    for (INT_PTR r = 0; r < rows.GetSize(); ++r) {
      COleRichEditCtrl::CRtfTableRow& row = rows[r];
      const int have = static_cast<int>(row.cellRight.GetSize());
      const int last = have > 0 ? row.cellRight[have - 1] : 0;
      ResizeRow(row, columnCount);
      for (int j = have; j < columnCount; ++j) {
        row.cellRight[j] = last + (j - have + 1) * kOneCm;
        row.cellTexts[j] = " ";
      }
    }
  }
}

int ChangeTotalWidth(CRowArray& rows, double widthCm, int mode) {
  if (rows.IsEmpty() || rows[0].cellRight.IsEmpty()) return 0;
  const int w = Twips(widthCm);
  if (Cm(w) <= 0.1) return 0;
  const int t = rows[0].cellRight[rows[0].cellRight.GetSize() - 1];
  const int d = w - t;
  // Every row is checked first, so that a refusal leaves the table as it
  // was.
  for (INT_PTR r = 0; r < rows.GetSize(); ++r) {
    const CArray<int, int>& edges = rows[r].cellRight;
    const INT_PTR n = edges.GetSize();
    if (n == 0) continue;
    if (mode == 1 && edges[0] + d < kNarrowest) return 1;
    if (mode == 2 && edges[n - 1] + d < (n > 1 ? edges[n - 2] : 0) + kNarrowest) return 2;
  }
  if (mode == 0 && t <= 0) return 0;
  for (INT_PTR r = 0; r < rows.GetSize(); ++r) {
    CArray<int, int>& edges = rows[r].cellRight;
    const INT_PTR n = edges.GetSize();
    if (n == 0) continue;
    if (mode == 0) {
      for (INT_PTR i = 0; i < n; ++i) edges[i] = int(static_cast<long long>(edges[i]) * w / t);
    } else if (mode == 1) {
      for (INT_PTR i = 0; i < n; ++i) edges[i] += d;
    } else if (mode == 2) {
      edges[n - 1] += d;
    }
  }
  return 0;
}

BOOL SaveTemplate(const char* path, int columns, int rows, const CRowArray& table) {
  PagixTableProp prop;
  prop.nCol = columns;
  prop.nRow = rows;
  prop.colWidths.RemoveAll();
  prop.nWidth = 0;
  if (!table.IsEmpty()) {
    const CArray<int, int>& edges = table[0].cellRight;
    for (INT_PTR i = 0; i < edges.GetSize() && i < columns; ++i)
      prop.colWidths.Add(edges[i] - (i == 0 ? 0 : edges[i - 1]));
    if (!edges.IsEmpty()) prop.nWidth = edges[edges.GetSize() - 1];
  }
  const int doc = QRDOM_CreateDoc(path);
  if (!doc) return FALSE;
  prop.WriteData(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "table"));
  const BOOL saved = QRDOM_SaveDoc(doc);
  QRDOM_CloseDoc(doc);
  return saved;
}

BOOL LoadTemplate(const char* path, CRowArray& table, int* columns, int* rows) {
  const int doc = QRDOM_OpenDoc(path);
  if (!doc) return FALSE;
  PagixTableProp prop;
  const int root = QRDOM_GetRootElement(doc);
  const int element = root ? QRDOM_FindFirstChild(root, "table") : 0;
  BOOL ok = element && prop.ReadData(element);
  QRDOM_CloseDoc(doc);
  // Every width positive, and the edges they add up to within int.
  long long total = 0;
  for (INT_PTR i = 0; ok && i < prop.colWidths.GetSize(); ++i) {
    ok = prop.colWidths[i] > 0;
    total += prop.colWidths[i];
  }
  if (!ok || total > INT_MAX) return FALSE;
  *columns = prop.nCol;
  *rows = prop.nRow;
  const int n = static_cast<int>(prop.colWidths.GetSize());
  for (INT_PTR r = 0; r < table.GetSize(); ++r) {
    COleRichEditCtrl::CRtfTableRow& row = table[r];
    ResizeRow(row, n);
    int edge = 0;
    for (int i = 0; i < n; ++i) {
      edge += prop.colWidths[i];
      row.cellRight[i] = edge;
      if (row.cellTexts[i].IsEmpty()) row.cellTexts[i] = " ";
    }
  }
  return TRUE;
}

}  // namespace pagix_table
