// RTF table rows, header tables, renumbering, the template merge and the
// plain text of RTF fragments.
#include <PagixRichEditCtrl.h>
#include <qortest.h>

#include <gtest/gtest.h>

namespace {

using Row = COleRichEditCtrl::CRtfTableRow;

CTextChunks Chunks(const char* text) {
  CTextChunks c;
  c.SetText(text);
  return c;
}

TEST(TextChunks, AppendMergeCopy) {
  CTextChunks a;
  a.Append("ab", 2);
  memcpy(a.Alloc(3), "cde", 3);
  a.Append(nullptr, 0);
  EXPECT_EQ(a.GetCount(), 3);
  a.Merge();
  ASSERT_EQ(a.GetCount(), 1);
  EXPECT_EQ(a.GetChunkSize(0), 5);
  EXPECT_EQ(std::string(static_cast<const char*>(a.GetChunk(0)), 5), "abcde");
  CTextChunks b;
  b.Copy(a);
  a.Clear();
  EXPECT_EQ(b.GetText(), "abcde");
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetChunk(0), nullptr);
  b.ResetReadPosition(0);
  EXPECT_EQ(static_cast<const char*>(b.AdvanceReadPosition(0, 3)), static_cast<const char*>(b.GetChunk(0)));
  EXPECT_EQ(static_cast<const char*>(b.AdvanceReadPosition(0, 99)), static_cast<const char*>(b.GetChunk(0)) + 3);
  EXPECT_EQ(static_cast<const char*>(b.AdvanceReadPosition(0, 1)), static_cast<const char*>(b.GetChunk(0)) + 5);
}

TEST(RtfTableRows, BuildParseAndWriteBack) {
  CArray<int, int> widths;
  widths.Add(1000);
  widths.Add(2000);
  CStringArray texts;
  texts.Add("a");
  texts.Add("");
  texts.Add("c");
  CString rtf;
  COleRichEditCtrl::BuildTableRtf(2, 2, widths, texts, rtf);
  EXPECT_NE(rtf.Find("\\cellx1000\\cellx3000\\pard\\intbl a\\cell\\cell\\row"), -1) << rtf.GetString();
  EXPECT_NE(rtf.Find("\\pard\\intbl c\\cell\\cell\\row\\par}"), -1) << rtf.GetString();
  EXPECT_EQ(rtf.Find("{\\rtf1\\ansi\\ansicpg1252{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}"), 0);

  CArray<Row, const Row&> rows;
  ASSERT_EQ(COleRichEditCtrl::ParseTableRows(rtf.GetString(), rows), 2);
  for (int r = 0; r < 2; ++r) {
    const Row& row = rows[r];
    EXPECT_EQ(row.cellCount, 2);
    EXPECT_EQ(row.cellRight[1], 3000);
    EXPECT_EQ(row.rowDefinition, "\\trgaph28\\trpaddl28\\trpaddr28\\trpaddfl3\\trpaddfr3");
    EXPECT_EQ(rtf.Mid(row.start, 6), "\\trowd");
    EXPECT_EQ(rtf.Mid(row.end - 4, 4), "\\row");
  }
  EXPECT_EQ(rows[0].cellTexts[0], " a");
  EXPECT_EQ(rows[0].cellTexts[1], "");
  // A row written and parsed again keeps its edges and texts.
  CString one;
  ASSERT_TRUE(rows[1].ToRtf(one));
  CArray<Row, const Row&> again;
  ASSERT_EQ(COleRichEditCtrl::ParseTableRows(one.GetString(), again), 1);
  EXPECT_EQ(again[0].cellRight[0], 1000);
  EXPECT_EQ(again[0].cellTexts[0], rows[1].cellTexts[0]);
  EXPECT_EQ(again[0].cellTexts[1], rows[1].cellTexts[1]);
}

TEST(RtfTableRows, RefusedAndCutTexts) {
  struct Case {
    const char* rtf;
    int rows;
  } cases[] = {
      {"\\trowd\\cellx10\\pard\\intbl\\nestcell x\\cell\\row", -1},
      {"\\trowd\\cellx10\\pard\\intbl a\\cell\\row\\trowd", 1},        // ends at a row start
      {"\\trowd\\cellx10\\pard\\intbl a\\cell\\row\\trowd\\cellx5", 1},  // no \intbl
      {"\\trowd\\cellx10\\cellx20\\pard\\intbl a\\cell b", 0},          // the second cell never ends
      {"\\trowd\\cellx10\\pard\\intbl a\\cell", 0},                    // no \row
      {"no table", 0},
  };
  for (const Case& c : cases) {
    CArray<Row, const Row&> rows;
    EXPECT_EQ(COleRichEditCtrl::ParseTableRows(c.rtf, rows), c.rows) << c.rtf;
  }
}

const char kPagix[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset0 Arial;}"
    "{\\f2\\froman\\fcharset2{\\*\\panose 05050102010706020507}Symbol;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}\r\n"
    "{\\stylesheet{ Normal;}{\\s1 heading 1;}}\r\n"
    "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\s1\\f0\\fs20\\cf1 a\\cf2 x = 1\\cb1\\f1 b\\f2 "
    "c\\fs24 /*hidden*/\\ulwave w\\ulnone [Seitenumbruch]\\trowd\\cellx100\\pard\\intbl z\\cell\\row\\par\r\n}";

TEST(RtfHeaderTables, EntriesNamesAndNumbers) {
  CString text(kPagix);
  CPagixRichEditCtrl::CRtfFontTable fonts;
  int start = 0, end = 0;
  fonts.ParseTable(text, "\\fonttbl", start, end);
  ASSERT_EQ(fonts.GetCount(), 3);
  EXPECT_EQ(fonts.names[0], "Arial");
  EXPECT_EQ(fonts.names[1], "Arial_");
  EXPECT_EQ(fonts.names[2], "Symbol");
  EXPECT_EQ(fonts.numbers[2], 2);
  EXPECT_EQ(text.Mid(start, 8), "\\fonttbl");
  EXPECT_EQ(text[end], '}');
  EXPECT_EQ(fonts.NextFreeNumber(), 3);

  CPagixRichEditCtrl::CRtfColorTable colors;
  colors.ParseTable(text, "\\colortbl", start, end);
  ASSERT_EQ(colors.GetCount(), 3);
  EXPECT_EQ(colors.names[0], "default");
  EXPECT_EQ(colors.names[2], "\\red7\\green13\\blue255");
  EXPECT_EQ(text.Mid(end - 1, 1), "}");

  CPagixRichEditCtrl::CRtfStyleTable styles;
  styles.ParseTable(text, "\\stylesheet", start, end);
  ASSERT_EQ(styles.GetCount(), 2);
  EXPECT_EQ(styles.names[1], "heading 1");
  EXPECT_EQ(styles.numbers[0], 0);
  EXPECT_EQ(styles.NextFreeNumber(), 2);

  CPagixRichEditCtrl::CRtfFontTable none;
  none.ParseTable(CString("{\\rtf1 x}"), "\\fonttbl", start, end);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);

  // Many equal names: each gets one "_" more; a table reads a bounded
  // number of entries and still ends where the table ends.
  std::string many = "{\\colortbl ;";
  for (int i = 0; i < 5000; ++i) many += "\\red1;";
  many += "}x";
  CPagixRichEditCtrl::CRtfColorTable repeated;
  repeated.ParseTable(CString(many.c_str()), "\\colortbl", start, end);
  ASSERT_EQ(repeated.GetCount(), CPagixRichEditCtrl::CRtfTableMap::kMaxEntries);
  EXPECT_EQ(repeated.names[3], "\\red1__");
  EXPECT_EQ(static_cast<size_t>(end), many.size() - 1);
  // A name holding a NUL ends there.
  CPagixRichEditCtrl::CRtfColorTable nul;
  nul.ParseTable(CString("{\\colortbl a\0b;a\0c;}", 20), "\\colortbl", start, end);
  ASSERT_EQ(nul.GetCount(), 2);
  EXPECT_EQ(nul.names[1], "a_");
}

TEST(RenumberControlWords, RewritesWholeNumbersOutsideTheSkippedRange) {
  CArray<int, int> from, to;
  from.Add(1);
  from.Add(1234);
  from.Add(1);   // the last equal entry counts
  to.Add(7);
  to.Add(5);
  to.Add(9);
  struct Case {
    const char* in;
    int skipFrom, skipTo;
    const char* out;
  } cases[] = {
      {"\\f1 \\f1234 \\f12 \\fs24 \\f", -1, -1, "\\f9 \\f5 \\f12 \\fs24 \\f"},
      {"a\\\\f1 b\\\\\\f1", -1, -1, "a\\\\f1 b\\\\\\f9"},   // an escaped backslash is text
      {"\\f1{\\f1}\\f1", 3, 7, "\\f9{\\f1}\\f9"},
  };
  for (const Case& c : cases) {
    CTextChunks text = Chunks(c.in);
    EXPECT_EQ(RenumberControlWords(from, to, "\\f", text, c.skipFrom, c.skipTo), 1);
    EXPECT_EQ(text.GetText(), c.out) << c.in;
  }
}

class MergeTemplate : public QorTestFolder {};

TEST_F(MergeTemplate, NumbersFollowTheTemplate) {
  QorWriteFile(m_dir.Os("vorlage.rtf"),
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}{\\f3\\fswiss\\fcharset0 Arial;}}"
               "{\\colortbl ;\\red1\\green1\\blue1;\\red2\\green2\\blue2;\\red3\\green3\\blue3;\\red4\\green4\\blue4;"
               "\\red7\\green13\\blue255;}{\\stylesheet{ Normal;}{\\s4 heading 1;}}\\pard x\\par}");
  CTextChunks text = Chunks(kPagix);
  MergeRtfIntoTemplate(m_dir.Win("vorlage.rtf").c_str(), text);
  CString out = text.GetText();
  EXPECT_EQ(out.Find("{\\*\\generator Msftedit"), 0) << out.GetString();
  EXPECT_NE(out.Find("\\viewkind1"), -1);
  // Formula colour 2 is the template's 5; black is new: the template's count (6).
  EXPECT_NE(out.Find("\\cf6 a\\cf5 x = 1\\cb6"), -1) << out.GetString();
  // Both Arial fonts are the template's 3; Symbol is new: the first free number (1).
  EXPECT_NE(out.Find("\\f3\\fs20"), -1) << out.GetString();
  EXPECT_NE(out.Find("\\f3 b\\f1 c\\fs24"), -1) << out.GetString();
  EXPECT_NE(out.Find("\\s4\\f3"), -1) << out.GetString();
  EXPECT_NE(out.Find("\\v hidden\\v0 "), -1);
  EXPECT_EQ(out.Find("ulwave"), -1);
  EXPECT_NE(out.Find("\\page \\trowd\\trkeep\\cellx100"), -1) << out.GetString();
  EXPECT_EQ(out.Right(6), "\\par\r\n");   // the document's closing brace is gone
}

TEST_F(MergeTemplate, UnreadableTemplateMergesAgainstEmptyTables) {
  CTextChunks text = Chunks(kPagix);
  MergeRtfIntoTemplate(m_dir.Win("fehlt.rtf").c_str(), text);
  CString out = text.GetText();
  // Every entry is new: colours and fonts from 0, styles from 1.
  EXPECT_NE(out.Find("\\cf1 a\\cf2 x = 1\\cb1"), -1) << out.GetString();
  EXPECT_NE(out.Find("\\s2\\f0\\fs20"), -1) << out.GetString();
  EXPECT_NE(out.Find("\\f0 b\\f1 c"), -1) << out.GetString();   // "Arial_" is "Arial" again
}

TEST(RtfToPlainText, StripsWordsBracketsAndMarkers) {
  struct Case {
    const char* rtf;
    const char* plain;
  } cases[] = {
      {"\\f1\\fs20 x = 2,50 [kN]\\par\r\n", "x = 2,50 "},
      {"a\\cell b\\cell\\row", "a b"},
      {"/*hidden*/ \\{", "hidden {"},
      {"\\b{fett}", "{fett}"},
      {"a\\\\b", "a\\"},
      // Escaped characters are one character each, the unit keeps its rest.
      {"L\\'e4nge l = 2 [kN/m\\'b2]", "L\xC3\xA4nge l = 2 "},
      {"\\u8364?\\u-4?x \\u252\\'fc!", "\xE2\x82\xAC\xEF\xBF\xBCx \xC3\xBC!"},
  };
  for (const Case& c : cases) {
    CString out;
    RtfToPlainText(out, c.rtf, 0, nullptr);
    EXPECT_EQ(out, c.plain) << c.rtf;
  }
  // Letters in a Symbol run become Greek names; "V" is sigma too.
  CArray<int, int> runs;
  runs.Add(0);
  runs.Add(-4);   // Symbol from position 4
  runs.Add(8);    // ... to 8
  runs.Add(19);
  CString out;
  RtfToPlainText(out, "s = sV + s [s]", 100, nullptr);
  EXPECT_EQ(out, "s = sV + s ");
  RtfToPlainText(out, "ss = sV + s", 0, &runs);
  EXPECT_EQ(out, "ss = sigmasigma + s");
  // The run begins after the boundary's own place, and only there.
  RtfToPlainText(out, "s s", 4, &runs);
  EXPECT_EQ(out, "s sigma");
  RtfToPlainText(out, "s s", 8, &runs);
  EXPECT_EQ(out, "sigma s");
}

TEST(FormulaChars, ClassesAndTrim) {
  struct Case {
    const char* in;
    EFormulaCharClass cls;
    BOOL fromEnd;
    const char* out;
  } cases[] = {
      {"  12,5 kN", kNumberChars, FALSE, "12,5"},
      {"Länge l ", kNameChars, TRUE, "l"},
      {"a*b = 3", kExpressionChars, FALSE, "a*b "},
      {"#.## x", kResultChars, FALSE, "#.##"},
      {"   ", kNameChars, FALSE, ""},
  };
  for (const Case& c : cases) {
    CString s = c.in;
    TrimToCharClass(s, c.cls, c.fromEnd);
    EXPECT_EQ(s, c.out) << c.in;
  }
  EXPECT_STREQ(GreekLetterName('V'), "sigma");
  EXPECT_STREQ(GreekLetterName('j'), "phi");
  EXPECT_EQ(GreekLetterName('1'), nullptr);
}

}  // namespace
