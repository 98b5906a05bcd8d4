// The table editor's layout operations: counts, column commands, width
// changes, border drags, templates, and the sketch they draw.
#include <PagixTableLayout.h>
#include <plotwerk2d.h>
#include <qortest.h>
#include <qrdom.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace test_pagixtablelayout {

using pagix_table::CRowArray;

// A table of `rows` rows with the given right edges and texts "r,c".
CRowArray MakeTable(int rows, std::vector<int> edges) {
  CRowArray table;
  for (int r = 0; r < rows; ++r) {
    COleRichEditCtrl::CRtfTableRow row;
    row.cellCount = static_cast<int>(edges.size());
    for (size_t c = 0; c < edges.size(); ++c) {
      row.cellRight.Add(edges[c]);
      CString text;
      text.Format("%d,%d", r, static_cast<int>(c));
      row.cellTexts.Add(text);
    }
    row.start = 100 * r;
    row.end = 100 * r + 50;
    table.Add(row);
  }
  return table;
}

std::vector<int> Edges(const CRowArray& table, int row) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < table[row].cellRight.GetSize(); ++i) out.push_back(table[row].cellRight[i]);
  return out;
}
std::vector<CString> Texts(const CRowArray& table, int row) {
  std::vector<CString> out;
  for (INT_PTR i = 0; i < table[row].cellTexts.GetSize(); ++i) out.push_back(table[row].cellTexts[i]);
  return out;
}

TEST(PagixTableLayout, CountsAddOneCentimetreColumnsAndMarkRowsBeyondTheCount) {
  CRowArray table = MakeTable(2, {1000, 3000});
  pagix_table::ApplyCounts(table, 0, 4);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(Edges(table, r), (std::vector<int>{1000, 3000, 3567, 4134}));
    EXPECT_EQ(table[r].cellCount, 4);
    EXPECT_EQ(Texts(table, r)[3], " ");
  }
  // Rows 5 -> 3 -> 5: the cut rows stay in the array, marked, and come back.
  pagix_table::ApplyCounts(table, 5, 0);
  ASSERT_EQ(table.GetSize(), 5);
  EXPECT_EQ(table[4].start, -1);
  EXPECT_EQ(Texts(table, 4), (std::vector<CString>{" ", " ", " ", " "}));
  pagix_table::ApplyCounts(table, 3, 0);
  ASSERT_EQ(table.GetSize(), 5);
  EXPECT_EQ(pagix_table::LiveRowCount(table), 3);
  EXPECT_EQ(table[3].deleted + table[4].deleted, 2);
  pagix_table::ApplyCounts(table, 5, 2);
  EXPECT_EQ(pagix_table::LiveRowCount(table), 5);
  EXPECT_EQ(Edges(table, 4), (std::vector<int>{1000, 3000}));
}

TEST(PagixTableLayout, ColumnCommandsDeleteAndSplitTheSelectedColumn) {
  const struct {
    int command;
    std::vector<int> edges;
    std::vector<CString> texts;
  } cases[] = {
      {1001, {2000, 3000}, {"0,1", "0,2"}},                     // column 2 starts at the left edge
      {1003, {1000, 2000}, {"0,0", "0,1"}},                     // the table narrows
      {2002, {1000, 1500, 2000, 3000}, {"0,0", " ", "0,1", "0,2"}},
      {3002, {1000, 1500, 2000, 3000}, {"0,0", "0,1", "", "0,2"}},
      {2001, {500, 1000, 2000, 3000}, {" ", "0,0", "0,1", "0,2"}},
  };
  for (const auto& c : cases) {
    CRowArray table = MakeTable(2, {1000, 2000, 3000});
    ASSERT_TRUE(pagix_table::ApplyColumnCommand(table, c.command)) << c.command;
    for (int r = 0; r < 2; ++r) EXPECT_EQ(Edges(table, r), c.edges) << c.command;
    EXPECT_EQ(Texts(table, 0), c.texts) << c.command;
    EXPECT_EQ(table[1].cellCount, static_cast<int>(c.edges.size())) << c.command;
  }
  CRowArray one = MakeTable(1, {1000});
  EXPECT_FALSE(pagix_table::ApplyColumnCommand(one, 1001));
  EXPECT_FALSE(pagix_table::ApplyColumnCommand(one, 2002));
  EXPECT_EQ(Edges(one, 0), (std::vector<int>{1000}));
}

TEST(PagixTableLayout, TotalWidthChangesAllRowsOrNone) {
  // 16 cm = 9071 twips.
  CRowArray table = MakeTable(2, {2268, 4535, 9071});
  EXPECT_EQ(pagix_table::ChangeTotalWidth(table, 12.0, 0), 0);
  EXPECT_EQ(Edges(table, 1), (std::vector<int>{1700, 3401, 6803}));
  EXPECT_NEAR(pagix_table::TotalWidthCm(table), 12.0, 0.01);

  CRowArray last = MakeTable(2, {1000, 2000});
  EXPECT_EQ(pagix_table::ChangeTotalWidth(last, 5.0, 2), 0);
  EXPECT_EQ(Edges(last, 1), (std::vector<int>{1000, 2835}));
  EXPECT_EQ(pagix_table::ChangeTotalWidth(last, 4.0, 1), 0);
  EXPECT_EQ(Edges(last, 0), (std::vector<int>{433, 2268}));

  // A refusal in the second row leaves the first one unchanged too.
  CRowArray mixed = MakeTable(2, {1000, 2000});
  mixed[1].cellRight[0] = 1950;
  EXPECT_EQ(pagix_table::ChangeTotalWidth(mixed, 2000 / 1440.0 * 2.54 - 0.01, 2), 2);
  EXPECT_EQ(Edges(mixed, 0), (std::vector<int>{1000, 2000}));
  EXPECT_EQ(pagix_table::ChangeTotalWidth(mixed, 0.5, 1), 1);
  EXPECT_EQ(Edges(mixed, 0), (std::vector<int>{1000, 2000}));

  // Mode 0 on a table without width changes nothing.
  CRowArray flat = MakeTable(1, {0, 0});
  EXPECT_EQ(pagix_table::ChangeTotalWidth(flat, 10.0, 0), 0);
  EXPECT_EQ(Edges(flat, 0), (std::vector<int>{0, 0}));
}

TEST(PagixTableLayout, ADragMovesTheBorderInEveryRowUnlessItCrossesANeighbour) {
  CRowArray table = MakeTable(2, {1000, 2000, 3000});
  EXPECT_TRUE(pagix_table::DragBorder(table, 2, 0.5));   // 283.46 twips -> 283
  EXPECT_EQ(Edges(table, 1), (std::vector<int>{1000, 2283, 3000}));
  EXPECT_FALSE(pagix_table::DragBorder(table, 2, 2.0));
  EXPECT_FALSE(pagix_table::DragBorder(table, 1, -2.0));
  EXPECT_FALSE(pagix_table::DragBorder(table, 3, -0.1));   // the outer border is no inner one
  EXPECT_EQ(Edges(table, 0), (std::vector<int>{1000, 2283, 3000}));
}

class PagixTableTemplateTest : public QorTestFolder {};

TEST_F(PagixTableTemplateTest, ATemplateKeepsTheFirstRowsWidthsAndBadOnesChangeNothing) {
  CRowArray table = MakeTable(2, {2835, 3685});
  table[1].cellTexts[1] = "";
  const std::string path = m_dir.Win("t.ttp");
  ASSERT_TRUE(pagix_table::SaveTemplate(path.c_str(), 2, 2, table));
  int doc = QRDOM_OpenDoc(path.c_str());
  ASSERT_NE(doc, 0);
  EXPECT_STREQ(QRDOM_GetElementName(QRDOM_GetRootElement(doc)), "root");
  int element = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "table");
  EXPECT_EQ(QRDOM_GetInt(element, "colWidth_0"), 2835);
  EXPECT_EQ(QRDOM_GetInt(element, "colWidth_1"), 850);
  EXPECT_EQ(QRDOM_GetInt(element, "nWidth"), 3685);
  EXPECT_EQ(QRDOM_GetInt(element, "numOfDefaultText"), 0);
  QRDOM_CloseDoc(doc);

  CRowArray other = MakeTable(2, {500, 1000, 1500});
  int columns = 0, rows = 0;
  ASSERT_TRUE(pagix_table::LoadTemplate(path.c_str(), other, &columns, &rows));
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(Edges(other, 1), (std::vector<int>{2835, 3685}));
  EXPECT_EQ(other[1].cellCount, 2);

  // Without "table", with counts out of bounds or widths of 0: unchanged.
  const char* bad[] = {
      "<root/>",
      "<root><table nCol=\"0\" nRow=\"2\" q.t=\"ii\"/></root>",
      "<root><table nCol=\"2\" nRow=\"2\" colWidth_0=\"100\" colWidth_1=\"0\" q.t=\"iiii\"/></root>",
      "<root><table nCol=\"1\" nRow=\"1\" colWidth_0=\"-5\" q.t=\"iii\"/></root>",
      "<root><table nCol=\"2\" nRow=\"1\" colWidth_0=\"2000000000\" colWidth_1=\"2000000000\" q.t=\"iiii\"/></root>",
      "no document"};
  // The same record with good widths loads: the refusals above are the
  // widths' and counts' own.
  QorWriteFile(m_dir.Os("good.ttp"),
               "<root><table nCol=\"2\" nRow=\"2\" colWidth_0=\"100\" colWidth_1=\"50\" q.t=\"iiii\"/></root>");
  CRowArray good = MakeTable(1, {500, 1000});
  ASSERT_TRUE(pagix_table::LoadTemplate(m_dir.Win("good.ttp").c_str(), good, &columns, &rows));
  EXPECT_EQ(Edges(good, 0), (std::vector<int>{100, 150}));
  for (const char* text : bad) {
    QorWriteFile(m_dir.Os("bad.ttp"), text);
    CRowArray kept = MakeTable(1, {500, 1000});
    EXPECT_FALSE(pagix_table::LoadTemplate(m_dir.Win("bad.ttp").c_str(), kept, &columns, &rows)) << text;
    EXPECT_EQ(Edges(kept, 0), (std::vector<int>{500, 1000})) << text;
  }
}

// What was drawn for each element id: the number of primitives and the
// first line's coordinates.
struct SketchElements {
  std::map<long, int> primitives;
  std::map<long, std::vector<double>> firstLine;
};

SketchElements ReadSketch(const CPlotwerk2D& sketch) {
  SketchElements out;
  long element = 0;
  for (const PlotCall& call : sketch.GetCallLog()) {
    if (call.op == "SetElementCode") {
      element = atol(call.args.c_str());
    } else if (call.op == "DrawLine" || call.op == "DrawRectangle" || call.op == "DrawArc" ||
               call.op == "DrawDimension") {
      ++out.primitives[element];
      if (call.op == "DrawLine" && !out.firstLine.count(element)) {
        double v[4] = {};
        sscanf(call.args.c_str(), "%lf, %lf, %lf, %lf", &v[0], &v[1], &v[2], &v[3]);
        out.firstLine[element].assign(v, v + 4);
      }
    }
  }
  return out;
}

TEST_F(PagixTableTemplateTest, TheSketchDrawsEachElementUnderItsId) {
  CPlotwerk2D sketch;
  ASSERT_TRUE(sketch.Create("", 0, CRect(0, 0, 400, 200), NULL, 11522));
  sketch.EnableCallLog(TRUE);
  // Three columns of 2, 1.5 and 0.5 cm, three rows of which the last is cut.
  CRowArray table = MakeTable(3, {1134, 1984, 2268});
  table[2].deleted = 1;
  pagix_table::DrawTable(sketch, table);
  SketchElements drawn = ReadSketch(sketch);
  const int n = 3;
  // Columns: tick, circle, rectangle; borders: a line and the shaft and four heads of the
  // double arrow; outer lines one each; grid lines: 1 horizontal and 2
  // vertical; element 0: 3 + 1 dimension lines.
  const std::map<long, int> expected = {{1, 3}, {2, 3}, {3, 3}, {4, 6}, {5, 6}, {6, 1}, {7, 1},
                                        {8, 1}, {9, 1}, {10, 3}, {0, 4}};
  EXPECT_EQ(drawn.primitives, expected);
  const double x2 = 1984 / 1440.0 * 2.54, u = 2268 / 1440.0 * 2.54 * 0.125;
  ASSERT_EQ(drawn.firstLine[n + 2].size(), 4u);
  EXPECT_NEAR(drawn.firstLine[n + 2][0], x2, 1e-6);
  EXPECT_NEAR(drawn.firstLine[n + 2][3], -0.5 * u, 1e-6);
  EXPECT_NEAR(drawn.firstLine[2 * n + 2][1], 1.0, 1e-6);   // the top at 2 live rows * 0.5

  const std::string pictures = QorTestPictureDir("pagix");
  if (!pictures.empty()) {
    sketch.FitView();
    sketch.Refresh();
    EXPECT_TRUE(sketch.SavePng((pictures + "table_editor_sketch.png").c_str()));
  }
  sketch.DestroyWindow();
}

TEST_F(PagixTableTemplateTest, TheShippedTemplateLoads) {
  const std::string shipped =
      QorTestBinDir() + "/../../stage/Vorlagen/Tabellenvorlagen/Drei Spalten 16 cm.ttp";
  CRowArray table = MakeTable(2, {500, 1000});
  int columns = 0, rows = 0;
  ASSERT_TRUE(pagix_table::LoadTemplate(shipped.c_str(), table, &columns, &rows)) << shipped;
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(Edges(table, 1), (std::vector<int>{4535, 6803, 9071}));
}

}  // namespace test_pagixtablelayout
